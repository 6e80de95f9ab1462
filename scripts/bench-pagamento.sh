#!/usr/bin/env bash
# Benchmark, run by hand: the producer payment run posting PRODUTORES and then 10 × PRODUTORES producers
# on one day that already holds many bank movements. Each step runs the program once with the
# server's general log on (to capture its statements), three times timed, and replays the captured
# statements, with their values, three times in one `mariadb` client session; the rows the posting
# wrote are removed between runs. Prints the best of three program and client posting times, the
# EXPLAIN access of the per-producer checks, and exits non-zero when a goal is missed: posting 10 × the
# producers costs at most 12 × as much, and the program's posting at most 1,2 × the client's replay
# (plus 20 ms for the clocks' resolution).
#   bench-pagamento.sh [PRODUTORES] [PROPOSTAS]
# PRODUTORES (default 200); PROPOSTAS (default 100000) the scale given to bench-dados.sh, which seeds
# the proposals, insurers, sellers and products. Environment:
#   QUORVEL_BENCH_MOVIMENTOS  bank movements over three years (default 1000000), of which
#   QUORVEL_BENCH_DIA         this many (default 10000) on the payment day
#   QUORVEL_BENCH_DIR         as for bench-dados.sh; the database is quorvel_bench_pagamento unless
#                             QUORVEL_BENCH_DB says otherwise (dropped and seeded again)
#   BUILD_DIR (default ./build-bench), QUORVEL_JOBS (default 2)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
produtores=${1:-200}
propostas=${2:-100000}
movimentos=${QUORVEL_BENCH_MOVIMENTOS:-1000000}
dia=${QUORVEL_BENCH_DIA:-10000}
for n in "$produtores" "$propostas" "$movimentos" "$dia"; do
    case "$n" in '' | *[!0-9]*) echo "usage: bench-pagamento.sh [PRODUTORES] [PROPOSTAS]" >&2; exit 2 ;; esac
done
[ "$produtores" -ge 1 ] || { echo "at least one producer" >&2; exit 2; }
build=${BUILD_DIR:-$root/build-bench}
export QUORVEL_BENCH_DB=${QUORVEL_BENCH_DB:-quorvel_bench_pagamento}
db=$QUORVEL_BENCH_DB

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${QUORVEL_JOBS:-2}" --target quorvel_bench_pagamento >/dev/null

sock=$(bash "$root/scripts/bench-dados.sh" "$propostas" | sed -n 's/^socket=//p')
work=$(mktemp -d /tmp/quorvel-bench-pagamento.XXXXXX)
trap 'rm -rf "$work"' EXIT
client() { mariadb --socket="$sock" --batch --skip-column-names --default-character-set=utf8mb4 "$@"; }

inicio=2025-11-01 fim=2025-11-30 pagamento=2025-12-10
# The producers 10001.. with five credits each in the period; the bank movements, a crowd of them on
# the payment day.
produtores_ate() { # producers DE..ATE
    client "$db" <<SQL
SET SESSION unique_checks = 0, foreign_key_checks = 0, sql_mode = 'NO_ENGINE_SUBSTITUTION';
INSERT INTO fornecedores (codigo, tipo, cpf, nome, apelido, fantasia, ativo, banco, agencia, cc, tipocc)
SELECT 10000 + seq, 'V', LPAD(10000 + seq, 11, '0'), CONCAT('PRODUTOR BENCH ', seq), CONCAT('PB', seq),
       CONCAT('PB', seq), 'S', '001', '1234', CONCAT('55', seq), 'S'
FROM seq_${1}_to_${2};
INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, parcelas,
                            apolice, proposta, corretora, comissao, premio)
SELECT 1 + CRC32(CONCAT('pp', seq)) % $propostas, '$inicio' + INTERVAL (seq % 30) DAY,
       1 + CRC32(CONCAT('ps', seq)) % $propostas, 1 + seq % 40, 10000 + $1 + seq % ($2 - $1 + 1),
       CONCAT('Pgto Com. Parc. ', 1 + seq % 5), ROUND(50 + (CRC32(CONCAT('pv', seq)) % 50000) / 100, 2), 1 + seq % 5,
       LPAD(CRC32(CONCAT('pa', seq)) % 1000000000, 10, '0'), LPAD(CRC32(CONCAT('pn', seq)) % 1000000000, 9, '0'), 1,
       10, 1000
FROM seq_1_to_$((5 * ($2 - $1 + 1)));
ANALYZE TABLE conta_produtor, fornecedores;
SQL
}
client "$db" <<SQL
SET SESSION unique_checks = 0, foreign_key_checks = 0, sql_mode = 'NO_ENGINE_SUBSTITUTION';
INSERT INTO contascorrente (conta, descricao) VALUES ('BB1', 'BANCO BENCH');
UPDATE parametros SET ContaBanco = 'BB1';
INSERT INTO financeiro (conta, data, historico, tipo, credito, debito, doc)
SELECT 'BB1', IF(seq <= $dia, '$pagamento', '2023-01-01' + INTERVAL (CRC32(CONCAT('fd', seq)) % 1095) DAY),
       CONCAT('MOVIMENTO ', seq), IF(seq % 2 = 0, 'C', 'D'), IF(seq % 2 = 0, ROUND(seq % 9000 / 7, 2), NULL),
       IF(seq % 2 = 0, NULL, ROUND(seq % 9000 / 7, 2)), CONCAT('D', seq)
FROM seq_1_to_$movimentos;
ANALYZE TABLE financeiro;
SQL
if [ -n "${QUORVEL_BENCH_SEM_INDICES:-}" ]; then # the access before the indexes, for comparison
    client "$db" -e "ALTER TABLE financeiro ADD KEY IF NOT EXISTS ix_financeiro_data (data),
                     DROP KEY IF EXISTS ix_financeiro_data_historico"
fi
marca_cp=0
marca_fi=$(client "$db" -e "SELECT COALESCE(MAX(codigo), 0) FROM financeiro")
limpa() {
    client "$db" -e "DELETE FROM lancamento_quitado WHERE pagamento > $marca_cp;
                     DELETE FROM conta_produtor WHERE codigo > $marca_cp; DELETE FROM financeiro WHERE codigo > $marca_fi;
                     DELETE FROM rastro WHERE operador = 'BENCH';"
}
programa() {
    QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= \
        "$build/quorvel_bench_pagamento" "$inicio" "$fim" "$pagamento"
}

# mede N: capture, three timed postings and three replays (the best of each kept); sets ms_programa and ms_cliente.
mede() {
    local log="$work/geral-$1.log"
    limpa
    client -e "SET GLOBAL general_log_file = '$log', general_log = ON"
    programa >/dev/null
    client -e "SET GLOBAL general_log = OFF"
    limpa
    local saida ms vez
    ms_programa="" ms_cliente=""
    for vez in 1 2 3; do
        saida=$(programa)
        ms=$(sed -n 's/^ms=//p' <<<"$saida")
        if [ -z "$ms_programa" ] || [ "$ms" -lt "$ms_programa" ]; then ms_programa=$ms; fi
        echo "$1 produtores: $(head -1 <<<"$saida")"
        limpa
    done
    python3 "$root/scripts/bench-reproducao.py" "$log" >"$work/replay-$1.sql"
    for vez in 1 2 3; do
        ms=$(client "$db" <"$work/replay-$1.sql" | sed -n 's/^replay_ms=//p')
        if [ -z "$ms_cliente" ] || [ "$ms" -lt "$ms_cliente" ]; then ms_cliente=$ms; fi
        limpa
    done
    echo "$1 produtores: melhor de três: programa $ms_programa ms, cliente mariadb (as mesmas instruções numa sessão) $ms_cliente ms"
}

falhou=0
confere() { # confere DESCRIÇÃO CONDIÇÃO-awk
    if awk -v p="$ms_programa" -v c="$ms_cliente" -v a="${ms_pequeno:-0}" "BEGIN { exit !($2) }"; then
        echo "meta: $1: ok"
    else
        echo "meta: $1: NÃO ATINGIDA" >&2
        falhou=1
    fi
}

produtores_ate 1 "$produtores"
marca_cp=$(client "$db" -e "SELECT COALESCE(MAX(codigo), 0) FROM conta_produtor")
mede "$produtores"
ms_pequeno=$ms_programa
confere "$produtores produtores: programa $ms_programa ms ≤ 1,2 × cliente $ms_cliente ms" "p <= 1.2 * c + 20"
grande=$((10 * produtores))
produtores_ate $((produtores + 1)) "$grande"
marca_cp=$(client "$db" -e "SELECT COALESCE(MAX(codigo), 0) FROM conta_produtor")
mede "$grande"
confere "$grande produtores: programa $ms_programa ms ≤ 1,2 × cliente $ms_cliente ms" "p <= 1.2 * c + 20"
confere "$grande produtores custam no máximo 12 × $produtores: $ms_programa ms / $ms_pequeno ms" "p <= 12 * a"

echo
echo "EXPLAIN do movimento do dia já lançado:"
client --column-names "$db" -e "EXPLAIN SELECT 1 FROM financeiro WHERE data = '$pagamento' AND historico = 'Vlr ref pagto PRODUTOR BENCH 1' LIMIT 1"
echo
echo "EXPLAIN do pagamento já feito:"
client --column-names "$db" -e "EXPLAIN SELECT codigo FROM conta_produtor WHERE vendedor = 10001 AND data = '$pagamento' AND historico = 'Pagto de Comissão' LIMIT 1"
exit $falhou

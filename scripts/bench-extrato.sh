#!/usr/bin/env bash
# Benchmark, run by hand: the commission statement import (BRADESCO) settling the same statement lines
# with ENTRADAS / 10 and then ENTRADAS producer-account entries in the database. Each step runs the
# program once with the server's general log on (to capture its statements), three times timed, and
# replays the captured statements, with their values, three times in one `mariadb` client session; the
# rows the import wrote are removed between runs. Prints the best of three program and client times,
# the EXPLAIN access of the per-line checks. Then, at ENTRADAS entries, one run of a large statement
# (QUORVEL_BENCH_LINHAS_GRANDE lines: installments 1 to 5 of each BRADESCO policy). Exits non-zero when
# a goal is missed: the lines may cost at most 1,5 × more at ENTRADAS entries than at ENTRADAS / 10, and
# the large statement must settle in under 3 minutes.
#   bench-extrato.sh [ENTRADAS] [PROPOSTAS]
# ENTRADAS (default 1000000) producer-account entries; PROPOSTAS (default 350000) the scale given to
# bench-dados.sh, which seeds the proposals, insurers, sellers and products (about 3 % of the proposals
# are BRADESCO policies). Environment:
#   QUORVEL_BENCH_LINHAS  statement lines (default 1000), each a BRADESCO policy (insurers 2 and 8)
#   QUORVEL_BENCH_LINHAS_GRANDE  lines of the large statement (default 50000; 0 leaves it out)
#   QUORVEL_BENCH_DIR     as for bench-dados.sh; the database is quorvel_bench_extrato unless
#                         QUORVEL_BENCH_DB says otherwise (dropped and seeded again)
#   BUILD_DIR (default ./build-bench), QUORVEL_JOBS (default 2)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
entradas=${1:-1000000}
propostas=${2:-350000}
linhas=${QUORVEL_BENCH_LINHAS:-1000}
grande=${QUORVEL_BENCH_LINHAS_GRANDE:-50000}
for n in "$entradas" "$propostas" "$linhas" "$grande"; do
    case "$n" in '' | *[!0-9]*) echo "usage: bench-extrato.sh [ENTRADAS] [PROPOSTAS]" >&2; exit 2 ;; esac
done
[ "$entradas" -ge 10 ] || { echo "at least 10 entries" >&2; exit 2; }
build=${BUILD_DIR:-$root/build-bench}
export QUORVEL_BENCH_DB=${QUORVEL_BENCH_DB:-quorvel_bench_extrato}
db=$QUORVEL_BENCH_DB

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${QUORVEL_JOBS:-2}" --target quorvel_bench_extrato >/dev/null

sock=$(bash "$root/scripts/bench-dados.sh" "$propostas" | sed -n 's/^socket=//p')
work=$(mktemp -d /tmp/quorvel-bench-extrato.XXXXXX)
trap 'rm -rf "$work"' EXIT
client() { mariadb --socket="$sock" --batch --skip-column-names --default-character-set=utf8mb4 "$@"; }

# The statement's lines: BRADESCO policies with the producer's rates, installments 1 to 5; the policy's
# commissioned value set. Entries of other policies fill the producer accounts.
enche() { # enche DE ATE: producer-account entries DE..ATE
    client "$db" <<SQL
SET SESSION unique_checks = 0, foreign_key_checks = 0, sql_mode = 'NO_ENGINE_SUBSTITUTION';
INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, parcelas,
                            apolice, proposta, corretora)
SELECT 1 + CRC32(CONCAT('cp', seq)) % $propostas, DATE_ADD('2018-01-01', INTERVAL CRC32(CONCAT('cd', seq)) % 3000 DAY),
       1 + CRC32(CONCAT('cs', seq)) % $propostas, 1 + seq % 40, 1 + seq % 300,
       CONCAT('Pgto Com. Parc. ', 1 + seq % 5), ROUND((CRC32(CONCAT('cv', seq)) % 50000) / 100, 2), 1 + seq % 12,
       LPAD(CRC32(CONCAT('ca', seq)) % 1000000000, 10, '0'), LPAD(CRC32(CONCAT('cn', seq)) % 1000000000, 9, '0'), 1
FROM seq_${1}_to_${2};
ANALYZE TABLE conta_produtor;
SQL
}
client "$db" <<SQL
INSERT INTO contascorrente (conta, descricao) VALUES ('BB1', 'BANCO BENCH');
CREATE TABLE bench_linhas (codigo int AUTO_INCREMENT PRIMARY KEY, apolice varchar(15), parcela int,
                           valor_doc double, perc double);
INSERT INTO bench_linhas (apolice, parcela, valor_doc, perc)
SELECT apolice, 1 + codigo % 5, ROUND(100 + codigo % 900, 2), 10 FROM seguros
WHERE seguradora IN (2, 8) AND apolice IS NOT NULL ORDER BY codigo LIMIT $linhas;
UPDATE seguros S JOIN bench_linhas B ON B.apolice = S.apolice
SET S.com1 = 10, S.com2 = 8, S.com3 = 6, S.com4 = 5, S.com5 = 5, S.desccom = 0,
    S.vlrcomissionado = ROUND(200 + S.codigo % 800, 2);
SQL
if [ "$(client "$db" -e "SELECT COUNT(*) FROM bench_linhas")" -lt "$linhas" ]; then
    echo "fewer than $linhas BRADESCO policies at this scale: raise PROPOSTAS" >&2
    exit 1
fi
if [ -n "${QUORVEL_BENCH_SEM_INDICES:-}" ]; then # the access before the indexes, for comparison
    client "$db" -e "ALTER TABLE conta_produtor DROP KEY IF EXISTS ix_conta_produtor_apolice_parcelas"
fi
marca_cp=0 marca_dr=0
limpa() {
    client "$db" -e "DELETE FROM conta_produtor WHERE codigo > $marca_cp; DELETE FROM docreceber WHERE cod > $marca_dr;
                     DELETE FROM rastro WHERE operador = 'BENCH';"
}
hoje=$(date +%F)
programa() {
    QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= \
        "$build/quorvel_bench_extrato" 2 BB1 "$hoje"
}

# mede ROTULO: capture, three timed runs and three replays (the best of each kept); sets ms_programa and ms_cliente.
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
        echo "$1 entradas: $(head -1 <<<"$saida")"
        limpa
    done
    python3 "$root/scripts/bench-reproducao.py" "$log" >"$work/replay-$1.sql"
    for vez in 1 2 3; do
        ms=$(client "$db" <"$work/replay-$1.sql" | sed -n 's/^replay_ms=//p')
        if [ -z "$ms_cliente" ] || [ "$ms" -lt "$ms_cliente" ]; then ms_cliente=$ms; fi
        limpa
    done
    echo "$1 entradas: melhor de três: programa $ms_programa ms, cliente mariadb (as mesmas instruções numa sessão) $ms_cliente ms"
}

pequeno=$((entradas / 10))
enche 1 "$pequeno"
marca_cp=$(client "$db" -e "SELECT COALESCE(MAX(codigo), 0) FROM conta_produtor")
marca_dr=$(client "$db" -e "SELECT COALESCE(MAX(cod), 0) FROM docreceber")
mede "$pequeno"
ms_pequeno=$ms_programa
enche $((pequeno + 1)) "$entradas"
marca_cp=$(client "$db" -e "SELECT COALESCE(MAX(codigo), 0) FROM conta_produtor")
mede "$entradas"
ms_grande=$ms_programa

echo
echo "EXPLAIN do crédito já gerado da linha:"
client --column-names "$db" -e "EXPLAIN SELECT 1 FROM conta_produtor WHERE apolice = '0000000001' AND parcelas = 1 AND seguradora IN (2, 8) LIMIT 1"
echo
echo "EXPLAIN da apólice da linha:"
client --column-names "$db" -e "EXPLAIN SELECT S.codigo FROM seguros S JOIN fornecedores V ON S.vendedor = V.codigo
  JOIN clientes C ON S.seguradora = C.codigo JOIN produtos P ON S.produto = P.codigo
  JOIN seguros_clientes F ON S.segurado = F.codigo WHERE S.seguradora IN (2, 8) AND S.apolice = '0000000001'
  ORDER BY S.codigo LIMIT 1"
echo
echo "EXPLAIN do documento a receber da linha:"
client --column-names "$db" -e "EXPLAIN SELECT cod, cliente FROM docreceber WHERE cliente IN (2, 8) AND nf = '0000000001' AND parc = 1 ORDER BY cod LIMIT 1"

echo
falhou=0
razao=$(awk -v a="$ms_grande" -v b="$ms_pequeno" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "meta: as mesmas $linhas linhas com $entradas entradas custam no máximo 1,5 × o tempo com $pequeno: $ms_grande ms / $ms_pequeno ms = $razao"
if awk -v a="$ms_grande" -v b="$ms_pequeno" 'BEGIN { exit !(a > 1.5 * b) }'; then
    echo "META NÃO ATINGIDA" >&2
    falhou=1
fi

if [ "$grande" -gt 0 ]; then
    # Installments 1 to 5 of each policy, every (policy, installment) once, in the order of the policies.
    client "$db" <<SQL
DELETE FROM bench_linhas;
INSERT INTO bench_linhas (apolice, parcela, valor_doc, perc)
SELECT S.apolice, P.seq, ROUND(100 + (S.codigo + P.seq) % 900, 2), 10
FROM seguros S JOIN seq_1_to_5 P
WHERE S.seguradora IN (2, 8) AND S.apolice IS NOT NULL ORDER BY S.codigo, P.seq LIMIT $grande;
UPDATE seguros S JOIN (SELECT DISTINCT apolice FROM bench_linhas) B ON B.apolice = S.apolice
SET S.com1 = 10, S.com2 = 8, S.com3 = 6, S.com4 = 5, S.com5 = 5, S.desccom = 0,
    S.vlrcomissionado = ROUND(200 + S.codigo % 800, 2);
SQL
    tem=$(client "$db" -e "SELECT COUNT(*) FROM bench_linhas")
    if [ "$tem" -lt "$grande" ]; then
        echo "only $tem lines of BRADESCO policies at this scale: raise PROPOSTAS" >&2
        exit 1
    fi
    limpa
    saida=$(programa)
    ms=$(sed -n 's/^ms=//p' <<<"$saida")
    limpa
    echo
    echo "extrato de $grande linhas com $entradas entradas: $(head -1 <<<"$saida")"
    echo "meta: $grande linhas em menos de 3 minutos (180000 ms): $ms ms"
    if [ "$ms" -ge 180000 ]; then
        echo "META NÃO ATINGIDA" >&2
        falhou=1
    fi
fi
exit "$falhou"

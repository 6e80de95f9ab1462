#!/usr/bin/env bash
# Times the receivables search on a seeded database: every filter combination of the search tab through
# the program's own path (the statement builder, Sql::executa, every grid row read into the rows the
# grid's model holds) beside the same statements with the values written in through `mariadb --quick
# --batch` (one session kept open, its output to /dev/null); with rows, the ratio and the
# EXPLAIN access of docreceber. The program takes both times, in turn (a sample of the program, then
# one of the client: both meet the machine's load as it is then), each the median of eleven samples
# after one warm-up; a short search is run several times a sample (a sample lasts about a quarter of a
# second). Then the whole unfiltered "V&encidas" command and the rows its reset wrote; the
# searches a clerk does one after another ("&Geral", "V&encidas", "Em &Aberto", "V&encidas", twice),
# each whole command as the screen runs it, until the grid holds its rows, and apart the writing of the
# stored charges it leaves, which the screen does a batch at a time after it; and the rows a reset
# writes right after a "&Geral" search.
# Exits non-zero when a goal is missed: the program above 1,5 × the client where the program takes
# 5 ms or more, a full scan (type ALL) of docreceber in a combination that carries a filter, a search
# of the sequence taking 2 s or more, or a reset after a "&Geral" search that writes a row.
# Run by hand, never by the tests. Environment:
#   QUORVEL_BENCH_DIR      data folder of the benchmark server (default /tmp/quorvel-bench)
#   QUORVEL_BENCH_DB       database (default quorvel_bench_receber); seeded when missing
#   QUORVEL_BENCH_SEMENTE  seed of the pseudo-random values (default 20261214)
#   QUORVEL_BENCH_LINHAS   receivable rows (default 1000000)
#   QUORVEL_BENCH_RESEMEIA=1 drops and seeds the database again
#   QUORVEL_BENCH_CASOS    only these combinations (names as printed, comma-separated; "-" none)
#   QUORVEL_BENCH_SEQUENCIA=0 leaves out the whole commands (the sequence and the resets)
#   QUORVEL_BENCH_CPUS     "server:program" processors (bench-processadores.sh; default the last two)
#   BUILD_DIR              the benchmark's build (default ./build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_bench_receber}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac
semente=${QUORVEL_BENCH_SEMENTE:-20261214}
case "$semente" in '' | *[!0-9]*) echo "the seed is a number" >&2; exit 2 ;; esac
linhas=${QUORVEL_BENCH_LINHAS:-1000000}
case "$linhas" in '' | *[!0-9]*) echo "the row count is a number" >&2; exit 2 ;; esac
build=${BUILD_DIR:-$root/build-bench}
jobs=${QUORVEL_JOBS:-3}

sock=$(QUORVEL_DB_BUFFER_POOL=${QUORVEL_BENCH_POOL:-2G} bash "$root/scripts/db-server.sh" start "$dir")
# Both sides of every comparison on processors of one speed (bench-processadores.sh).
. "$root/scripts/bench-processadores.sh"
fixa_processadores "$dir"
cliente() { mariadb --socket="$sock" --batch --skip-column-names --default-character-set=utf8mb4 "$@"; }

if [ "${QUORVEL_BENCH_RESEMEIA:-0}" = 1 ] || ! cliente -e "SELECT 1 FROM \`$db\`.docreceber LIMIT 1" >/dev/null 2>&1; then
    inicio=$(date +%s)
    cliente -e "DROP DATABASE IF EXISTS \`$db\`"
    QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$root/scripts/migrate.sh"
    # 300 insurers, 20 branches; proposals of 1 to 24 installments; about 80 % settled, 12 % open and
    # overdue, 8 % open and to come; a policy on half the rows, an invoice on a third of the settled;
    # five types. CRC32 of the seed, a tag and the row number gives the same rows on every run.
    cliente "$db" <<SQL
SET SESSION unique_checks = 0, foreign_key_checks = 0, sql_mode = 'NO_ENGINE_SUBSTITUTION';
SET SESSION max_recursive_iterations = 100000000;
SET @s = '$semente';
INSERT INTO clientes (codigo, cnpj_cpf, nome, fantasia, tipo, cadastro)
SELECT seq, LPAD(seq, 14, '0'), CONCAT('SEGURADORA ', seq, ' S/A'), CONCAT('SEGURADORA ', LPAD(seq, 3, '0')), 'S',
       '2015-01-01'
FROM seq_1_to_300;
INSERT INTO empresas (codigo, nome, fantasia, ativo, cadastro)
SELECT seq, CONCAT('FILIAL ', seq), CONCAT('FILIAL ', LPAD(seq, 2, '0')), 'S', '2015-01-01' FROM seq_2_to_20;
INSERT INTO docreceber (cod, cliente, tipo, doc, emissao, vencto, valor, liquido, valoratraso, pgto, valorpago,
                        parc, empresa, nf, docorigem, vendedor, produto)
SELECT seq, 1 + CRC32(CONCAT(@s, 'cl', seq)) % 300,
       ELT(1 + CRC32(CONCAT(@s, 'tp', seq)) % 5, 'OU', 'BB', 'DP', 'CH', 'NF'),
       LPAD(CRC32(CONCAT(@s, 'pr', seq DIV 12)) % 1000000000, 9, '0'),
       DATE_SUB(vencto, INTERVAL 30 * parc DAY), vencto, vl, vl, vl,
       IF(st < 80, DATE_ADD(vencto, INTERVAL LEAST(dias - 1, seq % 10) DAY), NULL),
       IF(st < 80, vl, NULL),
       parc, 1 + CRC32(CONCAT(@s, 'em', seq)) % 20,
       IF(CRC32(CONCAT(@s, 'ap', seq)) % 2 = 0, LPAD(CRC32(CONCAT(@s, 'an', seq DIV 12)) % 10000000000, 10, '0'), NULL),
       IF(st < 80 AND CRC32(CONCAT(@s, 'ft', seq)) % 3 = 0, CONCAT('FAT', LPAD(seq DIV 40, 6, '0')), NULL),
       1 + seq % 300, '01'
FROM (SELECT seq, st, parc, dias, vl,
             IF(st < 92, DATE_SUB(CURDATE(), INTERVAL dias DAY), DATE_ADD(CURDATE(), INTERVAL futuro DAY)) AS vencto
      FROM (SELECT seq, CRC32(CONCAT(@s, 'st', seq)) % 100 AS st, 1 + CRC32(CONCAT(@s, 'pc', seq)) % 24 AS parc,
                   1 + CRC32(CONCAT(@s, 'dv', seq)) % 2500 AS dias, CRC32(CONCAT(@s, 'df', seq)) % 700 AS futuro,
                   1 + ROUND((CRC32(CONCAT(@s, 'vl', seq)) % 500000) / 100, 2) AS vl
            FROM seq_1_to_$linhas) a) b;
ANALYZE TABLE docreceber, clientes, empresas;
SQL
    echo "seeded $linhas receivables in $(($(date +%s) - inicio)) s" >&2
fi
# Migrations added since the seeding (new indexes) are applied first.
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$root/scripts/migrate.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quorvel_bench_receber >/dev/null

work=$(mktemp -d /tmp/quorvel-bench-receber.XXXXXX)
trap 'rm -rf "$work"' EXIT
roda() {
    QT_QPA_PLATFORM=offscreen QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db \
        QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= \
        QUORVEL_BENCH_CLIENTE="mariadb --socket=$sock --quick --batch --force --unbuffered --default-character-set=utf8mb4 $db" \
        "$@"
}
# The combinations beside the client on their processors; then the whole commands, whose times are the
# clerk's own and whose writing goes on beside the next search, with the server on every processor.
QUORVEL_BENCH_SEQUENCIA=0 roda nos_processadores "$build/quorvel_bench_receber" "$work" >"$work/programa.tsv"
if [ "${QUORVEL_BENCH_SEQUENCIA:-1}" != 0 ]; then
    solta_processadores "$dir"
    QUORVEL_BENCH_CASOS=- roda "$build/quorvel_bench_receber" "$work" >>"$work/programa.tsv"
fi

falhas=0
n=0
sequencia_ms=2000
printf '%-14s %8s %10s %10s %6s  %s\n' combination rows program-ms client-ms ratio "EXPLAIN docreceber (type:key)"
while IFS=$'\t' read -r nome qtd ms cms filtrado completa explain; do
    case "$nome" in '#'*) continue ;; esac
    n=$((n + 1))
    razao=$(awk -v p="$ms" -v c="$cms" 'BEGIN { printf "%.2f", p / c }')
    problemas=""
    if awk -v p="$ms" -v c="$cms" 'BEGIN { exit !(p >= 5 && p > 1.5 * c) }'; then
        problemas+=" over 1,5x the client"
    fi
    if [ "$filtrado" = 1 ] && [ "$completa" = 1 ]; then problemas+=" full scan of docreceber"; fi
    printf '%-14s %8s %10s %10s %6s  %s\n' "$nome" "$qtd" "$ms" "$cms" "$razao" "$explain"
    if [ -n "$problemas" ]; then
        echo "  GOAL MISSED:$problemas"
        falhas=$((falhas + 1))
    fi
done <"$work/programa.tsv"
while IFS=$'\t' read -r nome a b c d e; do
    case "$nome" in
    '#vencidas') echo "unfiltered V&encidas command (run again): $a rows listed, $b ms; $c rows held charges before it, the writing after it wrote $d in $e ms" ;;
    '#reset-apos-geral')
        echo "reset right after a &Geral search: $a rows written"
        if [ "$a" != 0 ]; then echo "  GOAL MISSED: the reset wrote rows"; falhas=$((falhas + 1)); fi ;;
    esac
done < <(grep '^#' "$work/programa.tsv")
# The searches one after another as a clerk does them: each whole command under 2 s.
if [ "${QUORVEL_BENCH_SEQUENCIA:-1}" != 0 ]; then
    echo "searches one after another, each the whole command (goal: under ${sequencia_ms} ms each):"
    echo "(ms: the command, until the grid holds its rows; the stored charges it leaves are written after it,"
    echo " a batch at a time while the screen goes on: their rows and the time from the first batch to the last)"
    printf '%5s %-10s %10s %8s %10s %10s %10s\n' round search ms rows "reset" computed writing-ms
    passos=0
    while IFS=$'\t' read -r _ volta busca ms listadas zeradas calculadas gravacao; do
        passos=$((passos + 1))
        printf '%5s %-10s %10s %8s %10s %10s %10s\n' "$volta" "$busca" "$ms" "$listadas" "$zeradas" "$calculadas" "$gravacao"
        if awk -v p="$ms" -v g="$sequencia_ms" 'BEGIN { exit !(p >= g) }'; then
            echo "  GOAL MISSED: ${sequencia_ms} ms or more"
            falhas=$((falhas + 1))
        fi
    done < <(grep '^#sequencia' "$work/programa.tsv")
    if [ "$passos" -eq 0 ]; then
        echo "the benchmark printed no sequence" >&2
        exit 1
    fi
fi
if [ "$n" -eq 0 ] && [ "${QUORVEL_BENCH_CASOS:-}" != - ]; then
    echo "the benchmark printed nothing" >&2
    exit 1
fi
if [ "$falhas" -gt 0 ]; then
    echo "$falhas goal(s) missed"
    exit 1
fi
echo "every goal met"

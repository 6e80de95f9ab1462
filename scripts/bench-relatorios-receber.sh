#!/usr/bin/env bash
# Times the receivables reports of "Re&latório" on a seeded database: the general layout of a "&Geral"
# search by emission period, the general layout of a "&Geral" search by due period (the "Vencimento em"
# report, ordered by due date) and the list layout of the overdue documents, each through the
# program's own path without a window (the grid's statement and rows, each document's note and seller,
# the report rows, the laid-out pages), beside the same statements with the values written in through
# `mariadb --quick --batch` (one session kept open, its output to /dev/null). The program takes
# both times, in turn (a run of the program, then one of the client: both meet the machine's load as it
# is then), each the median of the runs after one warm-up; and the memory per
# listed row, counted by the allocator: the report rows beyond the grid's rows (their values and the
# notes and sellers they keep), the laid-out pages, the grid's own rows; and the growth of the resident
# size from the grid's rows to the pages.
# Then the general layout's preview through the screen (quorvel_bench_previa_receber): the receivables
# window searches "&Geral" over every document (an emission period that holds them all), "Re&latório"
# opens the preview, which is looked at on its first page, taken to its last page and closed; printed are
# the time to the first page painted, the program's peak resident size over what the search holds, the
# time to the last page and what is still resident once the window has closed.
# Exits non-zero when a goal is missed: the program above 1,5 x the client, the report rows above
# 512 bytes per listed row, the preview's first page after 3 s or its peak 100 MB or more over the search.
# Run by hand, never by the tests. Environment:
#   QUORVEL_BENCH_DIR      data folder of the benchmark server (default /tmp/quorvel-bench)
#   QUORVEL_BENCH_DB       database (default quorvel_bench_relatorios_receber); seeded when missing
#   QUORVEL_BENCH_SEMENTE  seed of the pseudo-random values (default 20261214)
#   QUORVEL_BENCH_LINHAS   receivable rows (default 1000000)
#   QUORVEL_BENCH_VEZES    timed runs after the warm-up (default 5)
#   QUORVEL_BENCH_RESEMEIA=1 drops and seeds the database again
#   QUORVEL_BENCH_SO_PREVIA=1 times the preview only
#   QUORVEL_BENCH_PDF=1    also writes the general layout as a PDF file (its time and peak on stderr)
#   QUORVEL_BENCH_QUEBRAR=1 previews the insurer-break layout ("Quebrar/Seguradora") instead
#   QUORVEL_BENCH_CPUS     "server:program" processors (bench-processadores.sh; default the last two)
#   BUILD_DIR              the benchmark's build (default ./build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_bench_relatorios_receber}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac
semente=${QUORVEL_BENCH_SEMENTE:-20261214}
case "$semente" in '' | *[!0-9]*) echo "the seed is a number" >&2; exit 2 ;; esac
linhas=${QUORVEL_BENCH_LINHAS:-1000000}
case "$linhas" in '' | *[!0-9]*) echo "the row count is a number" >&2; exit 2 ;; esac
vezes=${QUORVEL_BENCH_VEZES:-5}
case "$vezes" in '' | *[!0-9]* | 0) echo "the run count is a number above 0" >&2; exit 2 ;; esac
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
    # five types; a client's name as the note of each proposal; 250 sellers (the codes above them name
    # none). CRC32 of the seed, a tag and the row number gives the same rows on every run.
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
INSERT INTO fornecedores (codigo, tipo, nome, apelido)
SELECT seq, 'V', CONCAT('VENDEDOR ', seq), CONCAT('VEND ', LPAD(seq, 3, '0')) FROM seq_1_to_250;
INSERT INTO docreceber (cod, cliente, tipo, doc, emissao, vencto, valor, liquido, valoratraso, pgto, valorpago,
                        parc, empresa, nf, docorigem, vendedor, produto, obs)
SELECT seq, 1 + CRC32(CONCAT(@s, 'cl', seq)) % 300,
       ELT(1 + CRC32(CONCAT(@s, 'tp', seq)) % 5, 'OU', 'BB', 'DP', 'CH', 'NF'),
       LPAD(CRC32(CONCAT(@s, 'pr', seq DIV 12)) % 1000000000, 9, '0'),
       DATE_SUB(vencto, INTERVAL 30 * parc DAY), vencto, vl, vl, vl,
       IF(st < 80, DATE_ADD(vencto, INTERVAL LEAST(dias - 1, seq % 10) DAY), NULL),
       IF(st < 80, vl, NULL),
       parc, 1 + CRC32(CONCAT(@s, 'em', seq)) % 20,
       IF(CRC32(CONCAT(@s, 'ap', seq)) % 2 = 0, LPAD(CRC32(CONCAT(@s, 'an', seq DIV 12)) % 10000000000, 10, '0'), NULL),
       IF(st < 80 AND CRC32(CONCAT(@s, 'ft', seq)) % 3 = 0, CONCAT('FAT', LPAD(seq DIV 40, 6, '0')), NULL),
       1 + seq % 300, '01',
       CONCAT('CLIENTE ', LPAD(CRC32(CONCAT(@s, 'cn', seq DIV 12)) % 100000, 5, '0'), ' DA SILVA')
FROM (SELECT seq, st, parc, dias, vl,
             IF(st < 92, DATE_SUB(CURDATE(), INTERVAL dias DAY), DATE_ADD(CURDATE(), INTERVAL futuro DAY)) AS vencto
      FROM (SELECT seq, CRC32(CONCAT(@s, 'st', seq)) % 100 AS st, 1 + CRC32(CONCAT(@s, 'pc', seq)) % 24 AS parc,
                   1 + CRC32(CONCAT(@s, 'dv', seq)) % 2500 AS dias, CRC32(CONCAT(@s, 'df', seq)) % 700 AS futuro,
                   1 + ROUND((CRC32(CONCAT(@s, 'vl', seq)) % 500000) / 100, 2) AS vl
            FROM seq_1_to_$linhas) a) b;
ANALYZE TABLE docreceber, clientes, empresas, fornecedores;
SQL
    echo "seeded $linhas receivables in $(($(date +%s) - inicio)) s" >&2
fi
# Migrations added since the seeding (new indexes) are applied first.
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$root/scripts/migrate.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quorvel_bench_relatorios_receber quorvel_bench_previa_receber >/dev/null

work=$(mktemp -d /tmp/quorvel-bench-relatorios.XXXXXX)
trap 'rm -rf "$work"' EXIT
falhas=0

# The preview through the screen.
previa() {
    QT_QPA_PLATFORM=offscreen QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db \
        QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= nos_processadores "$build/quorvel_bench_previa_receber" >"$work/previa.tsv"
    printf '%-10s %6s %9s %9s %13s %8s %12s %14s   %s\n' documents pages search-ms search-MB first-page-ms \
        peak-MB last-page-ms after-close-MB load
    local docs pags pms pmb prim pico ult depois picop retido
    IFS=$'\t' read -r docs pags pms pmb prim pico ult depois picop retido <"$work/previa.tsv"
    printf '%-10s %6s %9s %9s %13s %8s %12s %14s   %s\n' "$docs" "$pags" "$pms" "$pmb" "$prim" "$pico" "$ult" \
        "$depois" "$(cut -d' ' -f1-3 /proc/loadavg)"
    echo "(peak-MB: the program's peak resident size from the click on Re&latório until the preview has closed," \
        "over what it held after the search; after-close-MB: resident once the preview has closed, over the same)"
    echo "the search: peak ${picop} MB, held ${retido} MB after it (over what the program held before it)"
    if [ "$picop" -gt "$retido" ]; then echo "  (peak above what the search holds)"; fi
    local problemas=""
    if awk -v p="$prim" 'BEGIN { exit !(p < 0 || p >= 3000) }'; then problemas+=" first page after 3 s"; fi
    if awk -v p="$pico" 'BEGIN { exit !(p >= 100) }'; then problemas+=" preview 100 MB or more over the search"; fi
    if [ -n "$problemas" ]; then
        echo "  GOAL MISSED:$problemas"
        falhas=$((falhas + 1))
    fi
}
if [ "${QUORVEL_BENCH_SO_PREVIA:-0}" = 1 ]; then
    previa
    [ "$falhas" -eq 0 ] && echo "every goal met" || { echo "$falhas goal(s) missed"; exit 1; }
    exit 0
fi

QT_QPA_PLATFORM=offscreen QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db \
    QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= QUORVEL_BENCH_VEZES=$vezes \
    QUORVEL_BENCH_CLIENTE="mariadb --socket=$sock --quick --batch --force --unbuffered --default-character-set=utf8mb4 $db" \
    nos_processadores "$build/quorvel_bench_relatorios_receber" "$work" >"$work/programa.tsv"

n=0
printf '%-16s %8s %6s %10s %10s %6s %8s %8s %8s %8s\n' report rows pages program-ms client-ms ratio rows-B \
    pages-B rss-B grid-B
while IFS=$'\t' read -r nome qtd ms cms linhasb paginasb rss grade paginas; do
    n=$((n + 1))
    razao=$(awk -v p="$ms" -v c="$cms" 'BEGIN { printf "%.2f", p / c }')
    printf '%-16s %8s %6s %10s %10s %6s %8s %8s %8s %8s\n' "$nome" "$qtd" "$paginas" "$ms" "$cms" "$razao" \
        "$linhasb" "$paginasb" "$rss" "$grade"
    problemas=""
    if awk -v p="$ms" -v c="$cms" 'BEGIN { exit !(p > 1.5 * c) }'; then problemas+=" over 1,5x the client"; fi
    if [ "$linhasb" -gt 512 ]; then problemas+=" report rows above 0,5 KB per row"; fi
    if [ -n "$problemas" ]; then
        echo "  GOAL MISSED:$problemas"
        falhas=$((falhas + 1))
    fi
done <"$work/programa.tsv"
echo "(bytes per listed row: rows-B the report rows with their notes and sellers, pages-B the laid-out pages," \
    "rss-B the resident growth from the grid's rows to the pages, grid-B the grid's own rows)"
if [ "$n" -eq 0 ]; then
    echo "the benchmark printed nothing" >&2
    exit 1
fi
echo
previa
if [ "$falhas" -gt 0 ]; then
    echo "$falhas goal(s) missed"
    exit 1
fi
echo "every goal met"

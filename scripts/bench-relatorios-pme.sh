#!/usr/bin/env bash
# Times the company health-plan reports and the audit report on the database seeded by bench-dados.sh,
# through the program's own path and session (quorvel_bench_relatorios_pme), for a user of the branch
# MATRIZ over the whole production period:
#   - the commission report and the audit report of seven months (about 90 000 rows at the 1 M seed):
#     every row read as printing every page reads them and the pages laid out, beside the statement that
#     listed the same rows in one go through `mariadb --quick --batch` (one session kept open, its output
#     to /dev/null), a run of one after a run of the other, each the median of the runs after a warm-up;
#   - the delinquency report, the synthetic and the analytic sales maps and the ABC curve until the first
#     page is laid out;
#   - the commission report through its screen: "Visualizar", the preview's first page painted, its last
#     page, the window closed; the peak resident size over what the program held before the click and
#     what is left once the window has closed.
# Prints the machine's load before and after. Exits non-zero when a goal is missed: a report read whole
# above 1,5 × the client, a first page after 3 s, the preview's peak 100 MB or more.
# Run by hand, never by the tests. Environment:
#   QUORVEL_BENCH_DIR    data folder of the benchmark server (default /tmp/quorvel-bench)
#   QUORVEL_BENCH_DB     database (default quorvel_bench), seeded by bench-dados.sh
#   QUORVEL_BENCH_VEZES  timed runs after the warm-up (default 3)
#   QUORVEL_BENCH_SO     only the reports whose name holds that text
#   QUORVEL_BENCH_FASES=1 also prints on stderr the time of the keys and of the batches of the reports read
#                        whole, and the heap the preview leaves in use
#   QUORVEL_BENCH_CPUS   "server:program" processors (bench-processadores.sh; default the last two)
#   BUILD_DIR            the benchmark's build (default ./build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_bench}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac
vezes=${QUORVEL_BENCH_VEZES:-3}
case "$vezes" in '' | *[!0-9]* | 0) echo "the run count is a number above 0" >&2; exit 2 ;; esac
build=${BUILD_DIR:-$root/build-bench}
jobs=${QUORVEL_JOBS:-2}

sock=$(QUORVEL_DB_BUFFER_POOL=${QUORVEL_BENCH_POOL:-2G} bash "$root/scripts/db-server.sh" start "$dir")
# Both sides of every comparison on processors of one speed (bench-processadores.sh).
. "$root/scripts/bench-processadores.sh"
fixa_processadores "$dir"
if ! mariadb --socket="$sock" -e "SELECT 1 FROM \`$db\`.seguros LIMIT 1" >/dev/null 2>&1; then
    echo "no seeded database $db on $sock: run scripts/bench-dados.sh first" >&2
    exit 1
fi
# Migrations added since the seeding (new indexes) are applied first.
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$root/scripts/migrate.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quorvel_bench_relatorios_pme >/dev/null

work=$(mktemp -d /tmp/quorvel-bench-relatorios-pme.XXXXXX)
trap 'rm -rf "$work"' EXIT
roda() {
    QT_QPA_PLATFORM=offscreen QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db \
        QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= QUORVEL_BENCH_VEZES=$vezes \
        QUORVEL_BENCH_CLIENTE="mariadb --socket=$sock --quick --batch --force --unbuffered --default-character-set=utf8mb4 $db" \
        nos_processadores "$build/quorvel_bench_relatorios_pme" "$work" "$@"
}
carga() { cut -d' ' -f1-3 /proc/loadavg; }

echo "load at the start: $(carga)"
roda >"$work/programa.tsv"
falhas=0
printf '%-16s %8s %7s %14s %11s %10s %6s\n' report rows pages first-page-ms program-ms client-ms ratio
while IFS=$'\t' read -r nome linhas paginas primeira ms cms; do
    razao=-
    problemas=""
    if [ "$cms" != - ]; then
        razao=$(awk -v p="$ms" -v c="$cms" 'BEGIN { printf "%.2f", p / c }')
        if awk -v p="$ms" -v c="$cms" 'BEGIN { exit !(p > 1.5 * c) }'; then problemas+=" over 1,5x the client"; fi
    fi
    if [ "$primeira" -ge 3000 ]; then problemas+=" first page after 3 s"; fi
    printf '%-16s %8s %7s %14s %11s %10s %6s\n' "$nome" "$linhas" "$paginas" "$primeira" "$ms" "$cms" "$razao"
    if [ -n "$problemas" ]; then
        echo "  GOAL MISSED:$problemas"
        falhas=$((falhas + 1))
    fi
done <"$work/programa.tsv"
echo "(first-page-ms: from the call until the first page is laid out; program-ms: every row read and the" \
    "pages laid out; client-ms: the statement that listed the same rows in one go)"

echo
roda --previa >"$work/previa.tsv"
IFS=$'\t' read -r paginas primeira pico ultima depois <"$work/previa.tsv"
printf '%-22s %7s %14s %8s %13s %15s\n' preview pages first-page-ms peak-MB last-page-ms after-close-MB
printf '%-22s %7s %14s %8s %13s %15s\n' "comissao (screen)" "$paginas" "$primeira" "$pico" "$ultima" "$depois"
problemas=""
if awk -v p="$primeira" 'BEGIN { exit !(p < 0 || p >= 3000) }'; then problemas+=" first page after 3 s"; fi
if awk -v p="$pico" 'BEGIN { exit !(p >= 100) }'; then problemas+=" 100 MB or more over what it held"; fi
if [ -n "$problemas" ]; then
    echo "  GOAL MISSED:$problemas"
    falhas=$((falhas + 1))
fi
echo "load at the end: $(carga)"
if [ "$falhas" -gt 0 ]; then
    echo "$falhas goal(s) missed"
    exit 1
fi
echo "every goal met"

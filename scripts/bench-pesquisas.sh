#!/usr/bin/env bash
# Times every search of the built screens on the database seeded by bench-dados.sh: the program's own
# path (the statement the screen builds, bound, rows read into the grid model; best of five) beside
# the same statement with the same values through `mariadb --quick` (best of five), with rows, the
# ratio, the peak memory of the program's first run and the EXPLAIN access of each table
# (table:type:key:rows; "| " between the statements of a search that ran several), and for a search
# by part of a name whether it lists the plain LIKE's rows ("=" in the column LIKE). Exits non-zero when
# a goal is missed: a time or memory goal, a program time above 1,5 × the client's (plus 1 ms for the
# timing's resolution), or rows other than the LIKE's.
# Run by hand, never by the tests. Environment: QUORVEL_BENCH_DIR and QUORVEL_BENCH_DB as for
# bench-dados.sh; BUILD_DIR (default ./build-bench) for the benchmark's build.
#   bench-pesquisas.sh [PART-OF-A-NAME]   only the searches whose name contains that text ("Nome": the
#                                        searches by part of a name, a table of texts typed as people
#                                        type them, 150 ms each at 1,8 M names)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_bench}
build=${BUILD_DIR:-$root/build-bench}
jobs=${QUORVEL_JOBS:-3}

sock=$(bash "$root/scripts/db-server.sh" socket "$dir")
if ! mariadb --socket="$sock" -e "SELECT 1 FROM \`$db\`.seguros LIMIT 1" >/dev/null 2>&1; then
    echo "no seeded database $db on $sock: run scripts/bench-dados.sh first" >&2
    exit 1
fi
# Migrations added since the seeding (new indexes) are applied first.
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$root/scripts/migrate.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quorvel_bench_pesquisas >/dev/null

work=$(mktemp -d /tmp/quorvel-bench-pesquisas.XXXXXX)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db \
    QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD= QUORVEL_BENCH_VEZES=5 "$build/quorvel_bench_pesquisas" "$work" "${1:-}" >"$work/programa.tsv"

# The client's time of N.sql in ms: the wall time of `mariadb --quick` running it (rows read and written
# to /dev/null) less that of the same script without its EXECUTE lines (start, connection, settings),
# each the best of five. (The client's own "(0.002 sec)" stops before --quick reads the rows.) A short
# search runs its EXECUTE lines 20 times in the one client and the difference is divided by 20, so the
# client's start-up noise does not swamp it.
parede_ms() {
    local melhor="" t0 t1 ms
    for _ in 1 2 3 4 5; do
        t0=$(date +%s%N)
        mariadb --socket="$sock" --quick --batch --default-character-set=utf8mb4 "$db" <"$1" >/dev/null
        t1=$(date +%s%N)
        ms=$(((t1 - t0) / 1000))
        if [ -z "$melhor" ] || [ "$ms" -lt "$melhor" ]; then melhor=$ms; fi
    done
    echo "$melhor"
}
cliente_ms() {
    local vezes=$2
    : >"$1.rep"
    : >"$1.base"
    for _ in $(seq 1 "$vezes"); do
        cat "$1" >>"$1.rep"
        grep -v '^EXECUTE' "$1" >>"$1.base"
    done
    local total base
    total=$(parede_ms "$1.rep")
    base=$(parede_ms "$1.base")
    awk -v t="$total" -v b="$base" -v n="$vezes" 'BEGIN { d = (t - b) / 1000 / n; if (d < 0) d = 0; printf "%.1f", d }'
}

falhas=0
n=0
printf '%-40s %8s %10s %10s %6s %8s %4s  %s\n' search rows program-ms client-ms ratio peak-MB LIKE "EXPLAIN (table:type:key:rows)"
while IFS=$'\t' read -r nome linhas ms mb meta_ms meta_mb like explain; do
    n=$((n + 1))
    vezes=1
    if awk -v p="$ms" 'BEGIN { exit !(p < 50) }'; then vezes=20; fi
    melhor=$(cliente_ms "$work/$n.sql" "$vezes")
    razao=$(awk -v p="$ms" -v c="$melhor" 'BEGIN { if (c > 0) printf "%.2f", p / c; else printf "-" }')
    problemas=""
    if awk -v m="$meta_ms" -v p="$ms" 'BEGIN { exit !(m > 0 && p > m) }'; then problemas+=" over ${meta_ms} ms"; fi
    if awk -v m="$meta_mb" -v p="$mb" 'BEGIN { exit !(m > 0 && p > m) }'; then problemas+=" over ${meta_mb} MB"; fi
    if awk -v m="$meta_ms" -v p="$ms" -v c="$melhor" 'BEGIN { exit !(m > 0 && p > 1.5 * c + 1) }'; then
        problemas+=" over 1,5x the client"
    fi
    if [ "$like" = DIFFERS ]; then problemas+=" rows other than the LIKE's"; fi
    printf '%-40s %8s %10s %10s %6s %8s %4s  %s\n' "$nome" "$linhas" "$ms" "$melhor" "$razao" "$mb" "$like" "$explain"
    if [ -n "$problemas" ]; then
        echo "  GOAL MISSED:$problemas"
        falhas=$((falhas + 1))
    fi
done <"$work/programa.tsv"
if [ "$n" -eq 0 ]; then
    echo "the benchmark printed nothing" >&2
    exit 1
fi
if [ "$falhas" -gt 0 ]; then
    echo "$falhas search(es) missed a goal"
    exit 1
fi
echo "every goal met"

#!/usr/bin/env bash
# Workbook reading benchmark, run by hand (never by the test suite): builds the benchmark program in an
# optimised build, writes large .xlsx files once into a cache folder, and reads each one whole as the
# imports do (through the decoder process), printing rows, time and the peak memory of the program and
# of its decoder process, beside the same read inside the program as it was measured before the decoder
# process existed (Release build, same machine, best of two runs):
#   100 000 x 12:  8 913 ms, peak 239 MB
#   300 000 x 12: 32 707 ms, peak 706 MB
# Goals: 100 000 x 12 at most 1,3x the time before; 300 000 x 12 no slower than before and under 150 MB.
#   scripts/bench-planilha.sh            # 100 000 and 300 000 rows x 12 columns
#   LINHAS="50000 1000000" scripts/bench-planilha.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD_DIR" -j"${QUORVEL_JOBS:-3}" --target bench_planilha quorvel_planilha >/dev/null
cache=${BENCH_CACHE:-${TMPDIR:-/tmp}/quorvel-bench-planilha}
mkdir -p "$cache"
colunas=${COLUNAS:-12}
declare -A antes=([100000]=8913 [300000]=32707)
for n in ${LINHAS:-100000 300000}; do
    f="$cache/grande-${n}x${colunas}.xlsx"
    [ -s "$f" ] || /usr/bin/python3 "$root/tests/bench/gera_planilha_grande.py" "$f" "$n" "$colunas"
    linha=$(QUORVEL_PLANILHA_AUXILIAR="$BUILD_DIR/quorvel_planilha" "$BUILD_DIR/tests/bench_planilha" "$f" "$colunas")
    printf '%8s x %-3s (%s KB)  %s\n' "$n" "$colunas" "$(( $(stat -c %s "$f") / 1024 ))" "$linha"
    ms=$(sed -n 's/.*tempo_ms \([0-9]*\).*/\1/p' <<<"$linha")
    mb=$(sed -n 's/.*pico_programa_mb \([0-9]*\).*/\1/p' <<<"$linha")
    if [ "$colunas" = 12 ] && [ -n "${antes[$n]:-}" ]; then
        awk -v ms="$ms" -v a="${antes[$n]}" -v mb="$mb" -v n="$n" 'BEGIN {
            printf "         %s linhas: %.2fx o tempo de antes (%d ms); pico do programa %d MB\n", n, ms / a, a, mb }'
    fi
done

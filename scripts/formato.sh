#!/usr/bin/env bash
# The C++ sources against the repository's .clang-format (clang-format of Debian 12, version 14).
#   formato.sh            lists every file that differs and exits 1 when there is one
#   formato.sh --corrige  formats them in place
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t arquivos < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
else
    mapfile -t arquivos < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
# Another version of clang-format lays some constructs out otherwise: the check speaks only for 14.
versao=$(clang-format --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$versao" != 14 ]; then
    echo "quorvel: clang-format $versao is not 14 (Debian 12's); the format is not checked" >&2
    exit 0
fi
if [ "${1:-}" = --corrige ]; then
    printf '%s\0' "${arquivos[@]}" | xargs -0 -P"$(nproc)" -n 20 clang-format -i --style=file
    exit 0
fi
# --dry-run warns "<file>:<line>:<col>: ... [-Wclang-format-violations]" for each file that differs; each
# batch's names are written at once, so that the parallel batches do not mix their lines.
mapfile -t diferentes < <(printf '%s\0' "${arquivos[@]}" |
    xargs -0 -P"$(nproc)" -n 25 sh -c 'clang-format --style=file --dry-run --ferror-limit=1 "$@" 2>&1 |
        sed -n "s/^\([^:]*\):[0-9]*:[0-9]*: .*clang-format-violations.*\$/\1/p" | sort -u' _ | sort -u)
if [ ${#diferentes[@]} -gt 0 ]; then
    printf 'not formatted as .clang-format says (scripts/formato.sh --corrige):\n' >&2
    printf '  %s\n' "${diferentes[@]}" >&2
    exit 1
fi
echo "quorvel: ${#arquivos[@]} sources formatted as .clang-format says" >&2

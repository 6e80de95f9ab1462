#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB in a temporary folder and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inicio=$SECONDS
bash "$root/scripts/install-deps.sh"
# The sources against .clang-format: a difference fails the run, after the tests have run.
formato=0
bash "$root/scripts/formato.sh" || formato=1
# QUORVEL_SANITIZE=1 builds and runs the same tests under AddressSanitizer and UBSan (slower).
if [ "${QUORVEL_SANITIZE:-0}" = 1 ]; then
    export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
    bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
else
    export BUILD_DIR=${BUILD_DIR:-$root/build-test}
    bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=OFF
fi
echo "quorvel: installing and building took $((SECONDS - inicio)) s" >&2

dbdir=$(mktemp -d /tmp/quorvel-test.XXXXXX)
cleanup() { bash "$root/scripts/db-server.sh" stop "$dbdir" >/dev/null 2>&1 || true; rm -rf "$dbdir"; }
trap cleanup EXIT
QUORVEL_TEST_SOCKET=$(bash "$root/scripts/db-server.sh" start "$dbdir")
export QUORVEL_TEST_SOCKET
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
testes=$SECONDS
rc=0
ctest --output-on-failure -j"${QUORVEL_JOBS:-$(nproc)}" --timeout 900 || rc=$?
echo "quorvel: the tests took $((SECONDS - testes)) s, $((SECONDS - inicio)) s in all" >&2
if [ "$formato" != 0 ]; then
    echo "quorvel: sources not formatted as .clang-format says (listed above; scripts/formato.sh --corrige)" >&2
    [ "$rc" = 0 ] && rc=1
fi
exit $rc

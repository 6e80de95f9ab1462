#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB in a temporary folder and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inicio=$SECONDS
bash "$root/scripts/install-deps.sh"
# The sources against .clang-format: a difference fails the run, after the tests have run.
formato=0
bash "$root/scripts/formato.sh" || formato=1
# QUORVEL_SANITIZE=1 builds and runs the same tests under AddressSanitizer and UBSan (slower). A warning
# of the compiler stops the build (QUORVEL_WERROR).
if [ "${QUORVEL_SANITIZE:-0}" = 1 ]; then
    export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
    bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON
else
    export BUILD_DIR=${BUILD_DIR:-$root/build-test}
    bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=OFF -DQUORVEL_WERROR=ON
fi
echo "quorvel: installing and building took $((SECONDS - inicio)) s" >&2

# The server's folder goes where temporary files go (TMPDIR, else /tmp).
dbdir=$(mktemp -d -p "${TMPDIR:-/tmp}" quorvel-test.XXXXXX)
# On a failed run the server's log is shown before its folder goes: whether it stopped during the tests
# (a log that ends without "Shutdown complete" was killed, as the kernel's out-of-memory killer does),
# and what it said.
cleanup() {
    local rc=$?
    if [ "$rc" != 0 ] && [ -f "$dbdir/error.log" ]; then
        if ! mariadb-admin --socket="$dbdir/mysqld.sock" --connect-timeout=2 ping >/dev/null 2>&1; then
            echo "quorvel: the database server was no longer running at the end of the tests" >&2
        fi
        echo "quorvel: the last lines of the database server's log ($dbdir/error.log):" >&2
        grep -v 'Aborted connection' "$dbdir/error.log" | tail -n 40 >&2 || true
    fi
    bash "$root/scripts/db-server.sh" stop "$dbdir" >/dev/null 2>&1 || true
    bash "$root/scripts/db-server.sh" stop "$dbdir/rc" >/dev/null 2>&1 || true
    rm -rf "$dbdir"
}
trap cleanup EXIT
# The tests' databases are small: the server keeps the buffer pool it always had, leaving the memory to
# the test programs running beside it.
QUORVEL_TEST_SOCKET=$(QUORVEL_DB_BUFFER_POOL=${QUORVEL_DB_BUFFER_POOL:-256M} bash "$root/scripts/db-server.sh" start "$dbdir")
export QUORVEL_TEST_SOCKET
# The station tests registered a second time (<test>_rc) run against a server whose default isolation level
# is READ COMMITTED.
QUORVEL_TEST_SOCKET_RC=$(QUORVEL_DB_ISOLATION=READ-COMMITTED QUORVEL_DB_BUFFER_POOL=${QUORVEL_DB_BUFFER_POOL:-256M} \
    bash "$root/scripts/db-server.sh" start "$dbdir/rc")
export QUORVEL_TEST_SOCKET_RC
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

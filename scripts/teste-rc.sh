#!/usr/bin/env bash
# Runs a test program (the command and its arguments) against a server whose default isolation level is
# READ COMMITTED, as an administrator may set it: QUORVEL_TEST_SOCKET_RC (scripts/test.sh starts one),
# else this user's own, started on first use.
set -euo pipefail
sock=${QUORVEL_TEST_SOCKET_RC:-}
if [ -z "$sock" ]; then
    dir=${TMPDIR:-/tmp}/quorvel-testdb-rc-$(id -un)
    mkdir -p "$dir"
    # Tests run side by side: one starts the server, the others wait for it. The server it starts does not
    # inherit the lock (-o), which would keep every later test waiting while it runs.
    sock=$(QUORVEL_DB_ISOLATION=READ-COMMITTED QUORVEL_DB_BUFFER_POOL=${QUORVEL_DB_BUFFER_POOL:-256M} \
        flock -o "$dir/inicio.lock" bash "$(dirname "$0")/db-server.sh" start "$dir")
fi
QUORVEL_TEST_SOCKET=$sock exec "$@"

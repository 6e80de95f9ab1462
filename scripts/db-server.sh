#!/usr/bin/env bash
# Private MariaDB server on a Unix socket inside a data folder.
#   db-server.sh start DIR   create the folder on first use and start the server (no-op if running)
#   db-server.sh stop DIR    stop it
#   db-server.sh socket DIR  print the socket path
# The server listens on no TCP port. Tables are case-insensitive by name, text is utf8mb4 and the
# zero date is accepted. QUORVEL_DB_BUFFER_POOL sets the InnoDB buffer pool (default 256M).
set -euo pipefail
cmd=${1:?usage: db-server.sh start|stop|socket DIR}
dir=${2:?usage: db-server.sh start|stop|socket DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
pidf="$dir/mysqld.pid"

running() { [ -S "$sock" ] && mariadb-admin --socket="$sock" --connect-timeout=2 ping >/dev/null 2>&1; }

case "$cmd" in
socket) echo "$sock" ;;
start)
    if running; then echo "$sock"; exit 0; fi
    if [ ! -d "$dir/data/mysql" ]; then
        mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
            --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1
    fi
    rm -f "$sock"
    nohup mariadbd --no-defaults --datadir="$dir/data" --socket="$sock" --pid-file="$pidf" \
        --skip-networking --user="$(id -un)" --log-error="$dir/error.log" \
        --lower-case-table-names=1 --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
        --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
        --innodb-buffer-pool-size="${QUORVEL_DB_BUFFER_POOL:-256M}" --innodb-flush-log-at-trx-commit=2 >/dev/null 2>&1 &
    for _ in $(seq 1 120); do
        if running; then echo "$sock"; exit 0; fi
        sleep 0.5
    done
    echo "MariaDB did not start; see $dir/error.log" >&2
    exit 1
    ;;
stop)
    if running; then mariadb-admin --socket="$sock" shutdown || true; fi
    ;;
*) echo "usage: db-server.sh start|stop|socket DIR" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Private MariaDB server on a Unix socket inside a data folder.
#   db-server.sh start DIR   create the folder on first use and start the server (no-op if running)
#   db-server.sh stop DIR    stop it
#   db-server.sh socket DIR  print the socket path
# The server listens on no TCP port. Tables are case-insensitive by name, text is utf8mb4 and the
# zero date is accepted. The InnoDB buffer pool takes a quarter of the machine's memory (of the
# memory its control group may use, when less), at least 128M; QUORVEL_DB_BUFFER_POOL sets it instead
# (256M, 2G). A server already running with less is grown to it. The adaptive hash index is on: the
# searches read most rows by key through a secondary index, and the hash finds a key held in memory
# without walking the tree (a long search of the open receivables a quarter faster). The server's
# temporary files (the on-disk temporary tables of long searches and reports, sort files) go in the
# folder tmp of its own data folder: in the machine's shared temporary folder another program's clean-up
# could take them away under a running statement.
# QUORVEL_DB_ISOLATION (READ-COMMITTED, REPEATABLE-READ) sets the server's default isolation level, as an
# administrator may have set it (the program sets its own per session); a server running is given it.
set -euo pipefail
cmd=${1:?usage: db-server.sh start|stop|socket DIR}
dir=${2:?usage: db-server.sh start|stop|socket DIR}
case "${QUORVEL_DB_ISOLATION:-}" in
    "" | READ-COMMITTED | REPEATABLE-READ | READ-UNCOMMITTED | SERIALIZABLE) ;;
    *) echo "db-server.sh: QUORVEL_DB_ISOLATION: unknown level '$QUORVEL_DB_ISOLATION'" >&2; exit 2 ;;
esac
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
pidf="$dir/mysqld.pid"

running() { [ -S "$sock" ] && mariadb-admin --socket="$sock" --connect-timeout=2 ping >/dev/null 2>&1; }

# The buffer pool in bytes: QUORVEL_DB_BUFFER_POOL, else a quarter of the memory there is.
buffer_pool() {
    local pedido=${QUORVEL_DB_BUFFER_POOL:-} kb limite mb
    if [ -n "$pedido" ]; then
        printf '%s' "$pedido"
        return
    fi
    kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
    limite=$(cat /sys/fs/cgroup/memory.max 2>/dev/null || echo max)
    case "$limite" in '' | max | *[!0-9]*) ;; *) [ $((limite / 1024)) -lt "$kb" ] && kb=$((limite / 1024)) ;; esac
    mb=$((kb / 4 / 1024))
    [ "$mb" -lt 128 ] && mb=128
    printf '%sM' "$mb"
}

case "$cmd" in
socket) echo "$sock" ;;
start)
    pool=$(buffer_pool)
    if running; then
        # Started with less (an older default): grown now, as the server allows while it runs.
        if [ -z "${QUORVEL_DB_BUFFER_POOL:-}" ]; then
            atual=$(mariadb --socket="$sock" --batch --skip-column-names -e "SELECT @@innodb_buffer_pool_size" \
                2>/dev/null || echo 0)
            if [ "${atual:-0}" -lt $((${pool%M} * 1048576)) ] 2>/dev/null; then
                mariadb --socket="$sock" -e "SET GLOBAL innodb_buffer_pool_size = ${pool%M} * 1048576" \
                    >/dev/null 2>&1 || true
            fi
        fi
        mariadb --socket="$sock" -e "SET GLOBAL innodb_adaptive_hash_index = ON" >/dev/null 2>&1 || true
        if [ -n "${QUORVEL_DB_ISOLATION:-}" ]; then
            mariadb --socket="$sock" -e "SET GLOBAL tx_isolation = '$QUORVEL_DB_ISOLATION'" >/dev/null
        fi
        # The temporary folder is set only at start: one started by an older version of this script
        # keeps the machine's until it is stopped and started again.
        tmpdir=$(mariadb --socket="$sock" --batch --skip-column-names -e "SELECT @@tmpdir" 2>/dev/null || true)
        if [ -n "$tmpdir" ] && [ "${tmpdir%/}" != "$dir/tmp" ]; then
            echo "db-server.sh: the server keeps its temporary files in $tmpdir until it is restarted" >&2
        fi
        echo "$sock"
        exit 0
    fi
    if [ ! -d "$dir/data/mysql" ]; then
        mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
            --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1
    fi
    rm -f "$sock"
    mkdir -p "$dir/tmp"
    nohup mariadbd --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$sock" \
        --pid-file="$pidf" --skip-networking --user="$(id -un)" --log-error="$dir/error.log" \
        --lower-case-table-names=1 --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
        --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
        --innodb-buffer-pool-size="$pool" --innodb-flush-log-at-trx-commit=2 \
        --innodb-adaptive-hash-index=ON \
        ${QUORVEL_DB_ISOLATION:+--transaction-isolation="$QUORVEL_DB_ISOLATION"} >/dev/null 2>&1 &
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

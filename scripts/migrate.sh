#!/usr/bin/env bash
# Creates the database if needed and applies db/migrations/NNNN_*.sql in file-name order, each once.
# Applied files are recorded in the table schema_migrations. Connection from the environment:
#   QUORVEL_DB_SOCKET or QUORVEL_DB_HOST (+ QUORVEL_DB_PORT), QUORVEL_DB_NAME, QUORVEL_DB_USER,
#   QUORVEL_DB_PASSWORD (optional; passed to the client through a private file, never on the command line).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
migrations=${QUORVEL_MIGRATIONS:-$here/../db/migrations}
db=${QUORVEL_DB_NAME:?QUORVEL_DB_NAME is not set}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac

cnf=$(mktemp)
chmod 600 "$cnf"
trap 'rm -f "$cnf"' EXIT
{
    echo "[client]"
    [ -n "${QUORVEL_DB_SOCKET:-}" ] && echo "socket=$QUORVEL_DB_SOCKET"
    [ -n "${QUORVEL_DB_HOST:-}" ] && echo "host=$QUORVEL_DB_HOST"
    [ -n "${QUORVEL_DB_PORT:-}" ] && echo "port=$QUORVEL_DB_PORT"
    [ -n "${QUORVEL_DB_USER:-}" ] && echo "user=$QUORVEL_DB_USER"
    # Inside quotes an option file reads \\ and \" as escapes: a password with quotes or backslashes
    # is written escaped, so the server gets it as it is.
    [ -n "${QUORVEL_DB_PASSWORD:-}" ] &&
        printf 'password="%s"\n' "$(printf '%s' "$QUORVEL_DB_PASSWORD" | sed 's/\\/\\\\/g; s/"/\\"/g')"
    echo "default-character-set=utf8mb4"
} >"$cnf"
client() { mariadb --defaults-extra-file="$cnf" --batch --skip-column-names "$@"; }

client -e "CREATE DATABASE IF NOT EXISTS \`$db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
client "$db" -e "CREATE TABLE IF NOT EXISTS schema_migrations (
    arquivo varchar(200) NOT NULL PRIMARY KEY,
    aplicado_em datetime NOT NULL DEFAULT CURRENT_TIMESTAMP) ENGINE=InnoDB"
applied=$(client "$db" -e "SELECT arquivo FROM schema_migrations")
for f in "$migrations"/[0-9][0-9][0-9][0-9]_*.sql; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    if grep -qxF "$name" <<<"$applied"; then continue; fi
    if ! client "$db" <"$f"; then
        echo "migration $name failed" >&2
        exit 1
    fi
    client "$db" -e "INSERT INTO schema_migrations (arquivo) VALUES ('$name')"
done

#!/usr/bin/env bash
# Sets up and starts the program on a local database:
#   installs what is missing, builds, starts a private MariaDB under ~/.local/share/quorvel,
#   creates the database and its account (password generated once, kept in the settings file),
#   applies the schema, creates the first administrator and starts the program.
# QUORVEL_ADMIN names the administrator (default ADMIN); QUORVEL_ADMIN_PASSWORD sets its password,
# otherwise one is generated and printed once. What the newcomer reads last, before the login window,
# is that password and how to start the program again: the compiler's output goes to a log the script
# names (shown whole when the build fails), and the build shows one line of how far it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inicio=$SECONDS
bash "$root/scripts/install-deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build}
mkdir -p "$BUILD_DIR"
registro=$BUILD_DIR/compilacao.log
echo "quorvel: building the program; the compiler's output goes to $registro" >&2
# Each line of the build into the log; on a terminal, ninja's step count on one line that changes in
# place.
andamento() {
    local linha terminal=0
    [ -t 2 ] && terminal=1
    while IFS= read -r linha; do
        printf '%s\n' "$linha" >&3
        if [ "$terminal" = 1 ] && [[ $linha =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            printf '\r\033[Kquorvel: building, step %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >&2
        fi
    done
    [ "$terminal" = 0 ] || printf '\r\033[K' >&2
}
exec 3>"$registro"
if ! bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF 2>&1 | andamento; then
    exec 3>&-
    cat "$registro" >&2
    echo "quorvel: the build failed; its whole output is above and in $registro" >&2
    exit 1
fi
exec 3>&-
echo "quorvel: installing and building took $((SECONDS - inicio)) s" >&2

data=${XDG_DATA_HOME:-$HOME/.local/share}/quorvel
# Qt wants a private runtime folder; a plain login shell (ssh, su) may have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$data/runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
sock=$(bash "$root/scripts/db-server.sh" start "$data")
conf=${QUORVEL_CONFIG:-$HOME/.config/Quorvel/quorvel.ini}
mkdir -p "$(dirname "$conf")"
db=halvix_quorvel_lumitra
user=halvix_cliente

if [ ! -f "$conf" ] || ! grep -q '^senha=' "$conf"; then
    pass=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
    umask 077
    cat >"$conf" <<INI
[banco]
socket=$sock
nome=$db
usuario=$user
senha=$pass

[geral]
pasta_trabalho=$HOME/Quorvel
INI
    chmod 600 "$conf"
fi
# The settings hold the database password: only their owner reads them, also when they already existed.
chmod 600 "$conf"
pass=$(sed -n 's/^senha=//p' "$conf" | head -n1)
# A value the program wrote quoted ("...", with \" and \\ inside) is read as the program reads it.
if [ "${#pass}" -ge 2 ] && [ "${pass:0:1}" = '"' ] && [ "${pass: -1}" = '"' ]; then
    pass=${pass:1:${#pass}-2}
    pass=$(printf '%s' "$pass" | sed 's/\\\(.\)/\1/g')
fi
sed -i "s|^socket=.*|socket=$sock|" "$conf"

# The program's account: created (or its password realigned) by the server's administrator.
cnf=$(mktemp); chmod 600 "$cnf"; trap 'rm -f "$cnf"' EXIT
printf '[client]\nsocket=%s\n' "$sock" >"$cnf"
# The password never becomes SQL text: it travels as hexadecimal digits and the server quotes it.
hex=$(printf '%s' "$pass" | od -An -v -tx1 | tr -d ' \n')
mariadb --defaults-extra-file="$cnf" <<SQL
CREATE DATABASE IF NOT EXISTS \`$db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
SET @senha = CONVERT(UNHEX('$hex') USING utf8mb4);
SET @sql = CONCAT('CREATE USER IF NOT EXISTS ''$user''@''localhost'' IDENTIFIED BY ', QUOTE(@senha));
PREPARE s FROM @sql; EXECUTE s; DEALLOCATE PREPARE s;
SET @sql = CONCAT('ALTER USER ''$user''@''localhost'' IDENTIFIED BY ', QUOTE(@senha));
PREPARE s FROM @sql; EXECUTE s; DEALLOCATE PREPARE s;
SET @senha = NULL, @sql = NULL;
GRANT ALL PRIVILEGES ON \`$db\`.* TO '$user'@'localhost';
SQL
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db bash "$root/scripts/migrate.sh"

# Work folder (as the settings name it) with the listing templates.
work=$(sed -n 's/^pasta_trabalho=//p' "$conf" | head -n1)
work=${QUORVEL_WORK_DIR:-${work:-$HOME/Quorvel}}
mkdir -p "$work"
for t in "$root"/templates/*; do
    [ -e "$t" ] && [ ! -e "$work/$(basename "$t")" ] && cp "$t" "$work/"
done

# First administrator, once.
if [ -x "$BUILD_DIR/quorvel_admin" ]; then
    QUORVEL_CONFIG=$conf "$BUILD_DIR/quorvel_admin" "${QUORVEL_ADMIN:-ADMIN}"
fi

echo "quorvel: starting the program; to start it again (or a second station on this machine): bash $root/scripts/run.sh" >&2
QUORVEL_CONFIG=$conf exec "$BUILD_DIR/quorvel_corretora"

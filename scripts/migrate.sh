#!/usr/bin/env bash
# Creates the database if needed and applies db/migrations/NNNN_*.sql in file-name order, each once.
# Applied files are recorded in the table schema_migrations. Connection from the environment:
#   QUORVEL_DB_SOCKET or QUORVEL_DB_HOST (+ QUORVEL_DB_PORT), QUORVEL_DB_NAME, QUORVEL_DB_USER,
#   QUORVEL_DB_PASSWORD (optional; handed to each client through a pipe, never on the command line nor
#   in a file).
#
# Other stations may be working on the database meanwhile:
# - While it applies migrations, this run holds the named lock "<database>.atualizacao" and the
#   session running a migration's statements holds "<database>.atualizacao-sessao" (also when the run
#   was cut short and the server is still finishing a statement). The program reads them to tell its
#   users that the database is being updated; a second run waits for the first, saying so.
# - A statement waits at most QUORVEL_MIGRATE_LOCK_WAIT seconds (default 5) for a table a station is
#   using, so that the stations' reads queued behind it never wait longer; the migration is then run
#   again after a pause (every migration runs again unchanged), up to QUORVEL_MIGRATE_TENTATIVAS times
#   (default 40).
# - A statement that runs for more than a few seconds shows what it does and how far it is.
# - A long fill is written in its migration after a line
#       -- em lotes: TABELA.COLUNA TAMANHO DESCRIÇÃO
#   as one statement (ending on a line that ends with ';') whose rows are those with COLUNA between
#   COALESCE(@lote_de, <lowest>) and COALESCE(@lote_ate, <highest>). This script runs it over
#   consecutive ranges of TAMANHO values of TABELA.COLUNA (QUORVEL_MIGRATE_LOTE overrides TAMANHO),
#   each in a transaction of its own with its progress (schema_migrations_lotes), and shows how far it
#   is: a run cut short goes on from the last range committed. Run by the plain client, the file fills
#   everything in one statement.
# - Interrupted (Ctrl-C, the terminal closed, a kill), the run stops the server's work on the current
#   statement, which is undone; what was committed stays and the next run goes on from there. Killed
#   outright (kill -9), it leaves its client to finish the statement under way, and its helpers (the
#   progress display, the temporary folder) end with it; killed with its whole process group, it leaves
#   its temporary folder, which the next run removes.
set -euo pipefail

# Started in the background of a non-interactive shell, the run would ignore Ctrl-C (SIGINT), and bash
# cannot trap a signal ignored on entry: the script starts again with SIGINT back to its default.
if [ -n "$(trap -p INT)" ] && [ -z "${QUORVEL_MIGRATE_SINAIS:-}" ]; then
    exec env --default-signal=INT QUORVEL_MIGRATE_SINAIS=1 bash "$0" "$@"
fi
unset QUORVEL_MIGRATE_SINAIS
here=$(cd "$(dirname "$0")" && pwd)
migrations=${QUORVEL_MIGRATIONS:-$here/../db/migrations}
db=${QUORVEL_DB_NAME:?QUORVEL_DB_NAME is not set}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac
espera=${QUORVEL_MIGRATE_LOCK_WAIT:-5}
tentativas=${QUORVEL_MIGRATE_TENTATIVAS:-40}
lote_forcado=${QUORVEL_MIGRATE_LOTE:-}
for n in "$espera" "$tentativas" ${lote_forcado:+"$lote_forcado"}; do
    case "$n" in '' | *[!0-9]*) echo "invalid number: $n" >&2; exit 2 ;; esac
done

# The client's options, read by each client from a pipe (mariadb --defaults-extra-file=<(opcoes)): the
# password never lands in a file.
opcoes() {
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
}
client() { mariadb --defaults-extra-file=<(opcoes) --batch --skip-column-names "$@"; }

# The run's temporary folder. With the server on this machine (reached by its socket) it goes beside the
# server's own temporary files, else in the machine's temporary folder: every run of a server looks in
# the same place. Each run holds a lock on its folder for as long as any of its processes lives. A run
# killed with its whole process group (its watcher with it) leaves its folder behind: the next run
# removes every folder there whose lock nobody holds. The folders are looked at, and a new one is made
# and locked, under a lock of that place, so that no run takes another's new folder for a leftover.
principal=$$
lugar=""
if [ -n "${QUORVEL_DB_SOCKET:-}" ] && [ "${QUORVEL_DB_HOST:-localhost}" = localhost ]; then
    lugar=$(client -e "SELECT @@tmpdir" 2>/dev/null) || lugar=""
fi
lugar=${lugar%%:*}
if [ -z "$lugar" ] || [ ! -d "$lugar" ] || [ ! -w "$lugar" ] || [ ! -x "$lugar" ]; then
    lugar=${TMPDIR:-/tmp}
fi
prefixo="$lugar/quorvel-migrate-$(id -u)"
exec {trava_lugar}>>"$prefixo.trava"
flock "$trava_lugar"
# A folder's lock file is opened as it is, never made again: a run that is ending removes its folder
# itself. A folder without one is a run's that is ending, or one that was cut short while making it: it
# is left for a while.
for deixada in "$prefixo".*; do
    [ -d "$deixada" ] && [ ! -L "$deixada" ] && [ -O "$deixada" ] || continue
    if [ -e "$deixada/trava" ]; then
        flock -n 9 2>/dev/null 9<"$deixada/trava" || continue
    elif [ -z "$(find "$deixada" -maxdepth 0 -mmin +10 2>/dev/null)" ]; then
        continue
    fi
    rm -rf "$deixada" 2>/dev/null || true
done
tmp=$(mktemp -d "$prefixo.XXXXXXXX")
chmod 700 "$tmp"
exec {trava_tmp}>"$tmp/trava"
flock -n "$trava_tmp"
exec {trava_lugar}>&-
# The temporary folder goes when the run ends, however it ends: a watcher of its own removes it once
# the run is gone, also when no trap of the run could (kill -9 of the run alone).
(
    trap '' INT HUP
    while kill -0 "$principal" 2>/dev/null; do sleep 1; done
    rm -rf "$tmp"
) </dev/null >/dev/null 2>&1 &
vigia=$!
cliente_pid=""
observador=""
# A helper of the run (the progress display) ended by the run just after it started may still hold the
# run's traps for an instant: in any process other than the run itself they do nothing but end it, so
# that a helper never removes the folder, ends the others or stops the server's statement of a run going
# on. Whether this is the run itself is read from the system ($BASHPID may still give the run's number
# in a helper just started).
e_a_execucao() {
    local eu _
    read -r eu _ </proc/self/stat
    [ "$eu" = "$principal" ]
}
# (A helper already gone is no failure: the run keeps the status it ends with.)
encerra() {
    e_a_execucao || return 0
    [ -z "$observador" ] || kill "$observador" 2>/dev/null || true
    [ -z "$cliente_pid" ] || kill "$cliente_pid" 2>/dev/null || true
    rm -rf "$tmp"
    kill "$vigia" 2>/dev/null || true
}
trap encerra EXIT

# What the user reads: on a terminal a line that changes in place, elsewhere one line now and then.
terminal=0
[ -t 2 ] && terminal=1
diz() { printf '%s\n' "$*" >&2; }
ultimo_andamento=""
ultimo_instante=-60
andamento() {
    if [ "$terminal" = 1 ]; then
        printf '\r\033[K%s' "$*" >&2
    elif [ "${*//[0-9]/}" != "$ultimo_andamento" ] || [ $((SECONDS - ultimo_instante)) -ge 15 ]; then
        # Written to a file: a line when the news changes, else one every 15 seconds.
        printf '%s\n' "$*" >&2
        ultimo_andamento=${*//[0-9]/}
        ultimo_instante=$SECONDS
    fi
}
fim_andamento() { [ "$terminal" = 1 ] && printf '\r\033[K' >&2 || true; }

client -e "CREATE DATABASE IF NOT EXISTS \`$db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
client "$db" -e "CREATE TABLE IF NOT EXISTS schema_migrations (
    arquivo varchar(200) NOT NULL PRIMARY KEY,
    aplicado_em datetime NOT NULL DEFAULT CURRENT_TIMESTAMP) ENGINE=InnoDB"

pendentes() {
    local aplicadas f nome
    aplicadas=$(client "$db" -e "SELECT arquivo FROM schema_migrations")
    for f in "$migrations"/[0-9][0-9][0-9][0-9]_*.sql; do
        [ -e "$f" ] || continue
        nome=$(basename "$f")
        grep -qxF "$nome" <<<"$aplicadas" || printf '%s\n' "$f"
    done
}
[ -n "$(pendentes)" ] || exit 0

# --- The database is being updated: this run's lock, held by a client session of its own for as long
# as the run lasts (its standard input open), which also answers the run's small questions.
coproc SESSAO { mariadb --defaults-extra-file=<(opcoes) --batch --skip-column-names --unbuffered --force "$db" 2>&1; }
pergunta() {
    printf '%s;\n' "$1" >&"${SESSAO[1]}"
    local r
    IFS= read -r r <&"${SESSAO[0]}" || { echo "lost the database session" >&2; exit 1; }
    printf '%s' "$r"
}

# What the session running a migration is doing, in a few words, or nothing.
consulta_sessao="SELECT IF(P.ID IS NULL, '-', CONCAT_WS('|', P.ID, ROUND(P.TIME_MS / 1000), P.STAGE, \
P.MAX_STAGE, ROUND(P.PROGRESS), P.COMMAND, IFNULL(P.STATE, ''), \
LEFT(REGEXP_REPLACE(IFNULL(P.INFO, ''), '[[:space:]|]+', ' '), 60))) \
FROM (SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao')) AS id) L \
LEFT JOIN information_schema.PROCESSLIST P ON P.ID = L.id"
sessao_atual() { pergunta "$consulta_sessao"; }
descreve() { # ID|SECONDS|STAGE|MAX_STAGE|PROGRESS|COMMAND|STATE|STATEMENT
    local id seg etapa etapas pct comando estado texto s
    IFS='|' read -r id seg etapa etapas pct comando estado texto <<<"$1"
    s="${texto:-$comando} — ${seg} s"
    [ "${etapas:-0}" -gt 1 ] 2>/dev/null && s="$s, etapa $etapa de $etapas"
    [ "${pct:-0}" -gt 0 ] 2>/dev/null && s="$s, $pct %"
    case "$estado" in
    *"metadata lock"*) s="$s, aguardando uma tabela em uso por outra estação" ;;
    *[Ll]ock*) s="$s, aguardando registros em uso por outra estação" ;;
    esac
    printf '%s' "$s"
}

while [ "$(pergunta "SELECT GET_LOCK(CONCAT(DATABASE(), '.atualizacao'), 2)")" != 1 ]; do
    andamento "O banco está sendo atualizado por outra execução; aguardando o fim dela."
done
# A run cut short may have left the server finishing its last statement: wait for it, showing it. A
# session of a run that is gone and that no longer runs anything (its client's machine went off) is
# ended: a migration's session never idles.
while estado=$(sessao_atual) && [ "$estado" != - ]; do
    IFS='|' read -r id seg _ _ _ comando _ <<<"$estado"
    if [ "$comando" = Sleep ] && [ "${seg:-0}" -ge 30 ] 2>/dev/null; then
        client -e "KILL $id" 2>/dev/null || true
        sleep 1
        continue
    fi
    andamento "O banco ainda termina uma atualização interrompida: $(descreve "$estado")"
    sleep 2
done
fim_andamento

# Interrupted: the statement the server is running for this run is stopped (and undone).
interrompe() {
    e_a_execucao || exit 1
    trap - INT TERM HUP
    local id
    id=$(client "$db" -e "SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao'))" 2>/dev/null || true)
    case "$id" in '' | NULL | *[!0-9]*) ;; *) client -e "KILL $id" 2>/dev/null || true ;; esac
    fim_andamento || true
    diz "Atualização interrompida: o comando em andamento foi desfeito; rode de novo para continuar." || true
    exit 130
}
trap interrompe INT TERM HUP

# While a migration's client runs: once a statement has run for 3 seconds, what it does and how far it
# is, every second (on a connection of its own each time). $1 names the migration. It ends when the run
# is gone, even one killed outright.
observa() {
    local estado
    while sleep 1 && kill -0 "$principal" 2>/dev/null; do
        estado=$(client "$db" -e "$consulta_sessao" 2>/dev/null) || continue
        if [ "$estado" != - ] && [ "$(cut -d'|' -f2 <<<"$estado")" -ge 3 ] 2>/dev/null; then
            andamento "  $1: $(descreve "$estado")"
        fi
    done
}

# Runs the SQL of file $1 in a session of its own that holds the session's lock and waits at most
# $espera seconds for a table or a row another station holds; a wait that ran out runs the file again.
# Shows what a statement running for more than 3 seconds does. $2 names the migration for messages.
executa_trecho() {
    local arquivo=$1 nome=$2 tentativa=1 codigo
    while :; do
        mariadb --defaults-extra-file=<(opcoes) --batch --skip-column-names --skip-reconnect \
            --init-command="SET SESSION lock_wait_timeout = $espera, SESSION innodb_lock_wait_timeout = $espera, \
@atualizacao = GET_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao'), 0)" \
            "$db" <"$arquivo" >"$tmp/saida" 2>"$tmp/erro" &
        cliente_pid=$!
        observa "$nome" &
        observador=$!
        codigo=0
        wait "$cliente_pid" || codigo=$?
        kill "$observador" 2>/dev/null || true
        wait "$observador" 2>/dev/null || true
        cliente_pid=""
        observador=""
        fim_andamento
        [ -s "$tmp/saida" ] && cat "$tmp/saida"
        [ "$codigo" = 0 ] && return 0
        if grep -q '^ERROR 1205' "$tmp/erro" && [ "$tentativa" -lt "$tentativas" ]; then
            andamento "  $nome: uma tabela está em uso por outra estação; nova tentativa em instantes ($tentativa de $tentativas)."
            tentativa=$((tentativa + 1))
            sleep 2
            continue
        fi
        fim_andamento
        cat "$tmp/erro" >&2
        return 1
    done
}

# Runs the fill of file $1 (its directive's line, then its statement) range by range. $2 names the
# migration, $3 numbers the fill within it.
executa_lotes() {
    local arquivo=$1 nome=$2 numero=$3 cabecalho tabela coluna tamanho descricao limites menor maior ate de a feito
    IFS= read -r cabecalho <"$arquivo"
    read -r tabela tamanho descricao <<<"${cabecalho#-- em lotes:}"
    coluna=${tabela#*.}
    tabela=${tabela%%.*}
    case "$tabela$coluna" in *[!A-Za-z0-9_]*) echo "$nome: invalid fill directive: $cabecalho" >&2; return 1 ;; esac
    case "$tamanho" in '' | *[!0-9]* | 0) echo "$nome: invalid fill directive: $cabecalho" >&2; return 1 ;; esac
    [ -n "$lote_forcado" ] && tamanho=$lote_forcado
    pergunta "CREATE TABLE IF NOT EXISTS schema_migrations_lotes (arquivo varchar(200) NOT NULL, \
lote int NOT NULL, ate bigint NOT NULL, PRIMARY KEY (arquivo, lote)) ENGINE=InnoDB; SELECT 1" >/dev/null
    limites=$(pergunta "SELECT CONCAT_WS(' ', MIN(\`$coluna\`), MAX(\`$coluna\`)) FROM \`$tabela\`")
    read -r menor maior <<<"$limites"
    [ -n "$menor" ] && [ -n "$maior" ] || return 0 # nothing to fill
    ate=$(pergunta "SELECT IFNULL(MAX(ate), $menor - 1) FROM schema_migrations_lotes WHERE arquivo = '$nome' AND lote = $numero")
    [ "$ate" -ge "$menor" ] && diz "  $descricao: retomando de onde parou."
    while [ "$ate" -lt "$maior" ]; do
        de=$((ate + 1))
        a=$((ate + tamanho))
        {
            cat "$(dirname "$arquivo")/preludio"
            echo "SET @lote_de = $de, @lote_ate = $a;"
            echo "START TRANSACTION;"
            tail -n +2 "$arquivo"
            echo "INSERT INTO schema_migrations_lotes (arquivo, lote, ate) VALUES ('$nome', $numero, $a)"
            echo "    ON DUPLICATE KEY UPDATE ate = VALUES(ate);"
            echo "COMMIT;"
        } >"$tmp/lote.sql"
        executa_trecho "$tmp/lote.sql" "$nome" || return 1
        ate=$a
        [ "$ate" -gt "$maior" ] && feito=$maior || feito=$ate
        andamento "  $descricao: $(((feito - menor + 1) * 100 / (maior - menor + 1))) % ($feito de $maior)"
    done
    fim_andamento
    diz "  $descricao: concluído."
}

# Splits migration $1 into the files of its parts under $2 (001.sql, 002.lotes, ...): plain SQL, and
# each fill's directive line with its statement. Each part runs in a session of its own: the file's
# session settings (its SET NAMES and SET SESSION lines before any DELIMITER) go in "preludio" and
# start every part after the first.
divide() {
    awk -v pasta="$2" '
        function novo(tipo) {
            if (saida != "") close(saida)
            n++
            saida = sprintf("%s/%03d.%s", pasta, n, tipo)
            if (n > 1 && tipo == "sql") printf "%s", preludio > saida
        }
        BEGIN { novo("sql") }
        /^DELIMITER/ { delimitado = 1 }
        !delimitado && !emlote && /^SET (NAMES|SESSION) / { preludio = preludio $0 "\n" }
        /^-- em lotes:/ { novo("lotes"); emlote = 1; print > saida; next }
        { print > saida }
        emlote && /;[[:space:]]*$/ { emlote = 0; novo("sql") }
        END { printf "%s", preludio > (pasta "/preludio") }
    ' "$1"
}

pendentes >"$tmp/pendentes"
while IFS= read -r f; do
    name=${f##*/}
    case "$name" in *[!A-Za-z0-9_.-]*) echo "invalid migration name: $name" >&2; exit 2 ;; esac
    partes=("$f")
    if [[ $'\n'$(<"$f") == *$'\n-- em lotes:'* ]]; then
        diz "Atualizando o banco: $name"
        rm -rf "$tmp/partes"
        mkdir "$tmp/partes"
        divide "$f" "$tmp/partes"
        partes=("$tmp/partes"/[0-9][0-9][0-9].*)
    fi
    numero=0
    for parte in "${partes[@]}"; do
        case "$parte" in
        *.lotes)
            numero=$((numero + 1))
            executa_lotes "$parte" "$name" "$numero" || { echo "migration $name failed" >&2; exit 1; }
            ;;
        *)
            [[ $(<"$parte") =~ [^[:space:]] ]] || continue
            executa_trecho "$parte" "$name" || { echo "migration $name failed" >&2; exit 1; }
            ;;
        esac
    done
    if [ "$numero" = 0 ]; then
        client "$db" -e "INSERT INTO schema_migrations (arquivo) VALUES ('$name')"
    else
        client "$db" -e "START TRANSACTION;
            INSERT INTO schema_migrations (arquivo) VALUES ('$name');
            DELETE FROM schema_migrations_lotes WHERE arquivo = '$name';
            COMMIT"
    fi
done <"$tmp/pendentes"

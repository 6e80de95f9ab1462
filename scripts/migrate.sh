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
# - A statement waits at most QUORVEL_MIGRATE_LOCK_WAIT seconds (default 1) for a table or a row a
#   station is using: while it waits, the server makes every later statement on that table wait behind
#   it, so the stations never wait on it longer. A wait that ran out means something holds the table
#   for longer than the stations' own statements do: a report's preview keeps every table it read from
#   its first read until it closes, another program may keep a transaction open. The run says which
#   table and who holds it (the other sessions' transactions open since before the wait, from
#   information_schema.INNODB_TRX) and asks the server for nothing the stations use until one of them
#   ends (or every 5 minutes, in case the holder was none of them); then the migration runs again (every
#   migration runs again unchanged). An account that may not see the other sessions (no PROCESS
#   privilege) asks each second whether the tables are free, with a lock that waits for nothing and so
#   makes no station wait (LOCK TABLES ... NOWAIT), and runs the migration again as soon as they are;
#   when it cannot ask (rows in use, no LOCK TABLES privilege) it tries again after a pause that grows
#   from 2 to 5 seconds. It goes on until the table is free: QUORVEL_MIGRATE_TENTATIVAS, when set, is
#   the number of tries after which it gives up.
# - It ends saying "Banco atualizado:" and how many migrations it applied, or that none was pending.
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
espera=${QUORVEL_MIGRATE_LOCK_WAIT:-1}
tentativas=${QUORVEL_MIGRATE_TENTATIVAS:-0}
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
    aplicado_em datetime NOT NULL DEFAULT CURRENT_TIMESTAMP) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"

pendentes() {
    local aplicadas f nome
    aplicadas=$(client "$db" -e "SELECT arquivo FROM schema_migrations")
    for f in "$migrations"/[0-9][0-9][0-9][0-9]_*.sql; do
        [ -e "$f" ] || continue
        nome=$(basename "$f")
        grep -qxF "$nome" <<<"$aplicadas" || printf '%s\n' "$f"
    done
}
if [ -z "$(pendentes)" ]; then
    diz "Banco atualizado: nenhuma migração pendente."
    exit 0
fi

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

# What a statement that waited in vain ($1, its text) was waiting for, as its text names it: "tabelas"
# and the tables it changes (ALTER, CREATE/DROP INDEX, CREATE/DROP TRIGGER, DROP/RENAME/TRUNCATE TABLE),
# or "linhas" and those whose rows it writes (INSERT, REPLACE, UPDATE, DELETE); a trigger dropped is
# named by its table, as the server knows it.
alvo_da_espera() {
    local texto achados nome tabelas=() linhas=0
    texto=$(sed -E '/^[[:space:]]*(--|#)/d' <<<"$1" | tr -s '[:space:]' ' ' | tr -d '`')
    achados=$(sed -nE '
        s/^ ?ALTER( ONLINE)?( IGNORE)? TABLE( IF EXISTS)? ([^ ]+).*/\4/Ip; t
        s/^ ?CREATE .*TRIGGER .* (BEFORE|AFTER) (INSERT|UPDATE|DELETE) ON ([^ ]+).*/\3/Ip; t
        s/^ ?DROP TRIGGER( IF EXISTS)? ([^ ]+).*/gatilho:\2/Ip; t
        s/^ ?(CREATE|DROP) .*INDEX .* ON ([^ ]+).*/\2/Ip; t
        s/^ ?(DROP( TEMPORARY)? TABLE( IF EXISTS)?|RENAME TABLE|TRUNCATE( TABLE)?) (.*)/\5/Ip; t
        s/^ ?(INSERT|REPLACE)( LOW_PRIORITY| DELAYED| HIGH_PRIORITY)?( IGNORE)?( INTO)? ([^ (]+).*/linhas:\5/Ip; t
        s/^ ?UPDATE( LOW_PRIORITY)?( IGNORE)? ([^ ]+).*/linhas:\3/Ip; t
        s/^ ?DELETE .*FROM ([^ ]+).*/linhas:\1/Ip' <<<"$texto" | tr ',;' '  ')
    for nome in $achados; do
        case "$nome" in
        linhas:*) linhas=1; nome=${nome#linhas:} ;;
        gatilho:*)
            nome=${nome#gatilho:}
            nome=${nome##*.}
            case "$nome" in '' | *[!A-Za-z0-9_]*) continue ;; esac
            nome=$(client "$db" -e "SELECT EVENT_OBJECT_TABLE FROM information_schema.TRIGGERS \
WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME = '$nome'" 2>/dev/null) || nome=""
            ;;
        esac
        nome=${nome##*.}
        case "$nome" in '' | *[!A-Za-z0-9_]* | [Tt][Oo] | [Rr][Ee][Ss][Tt][Rr][Ii][Cc][Tt] | [Cc][Aa][Ss][Cc][Aa][Dd][Ee]) continue ;; esac
        [[ " ${tabelas[*]} " == *" $nome "* ]] || tabelas+=("$nome")
    done
    if [ "$linhas" = 1 ]; then
        printf 'linhas %s' "${tabelas[*]}"
    else
        printf 'tabelas %s' "${tabelas[*]}"
    fi
}

# The same (a line of alvo_da_espera) as a sentence's subject and verb.
espera_de() {
    local tipo resto tabelas=()
    read -r tipo resto <<<"$1"
    read -ra tabelas <<<"$resto"
    if [ "$tipo" = linhas ] && [ "${#tabelas[@]}" -gt 0 ]; then
        printf 'registros da tabela %s estão em uso por outra estação (ou outro programa)' "${tabelas[0]}"
        return
    fi
    case "${#tabelas[@]}" in
    0) printf 'uma tabela está em uso' ;;
    1) printf 'a tabela %s está em uso' "${tabelas[0]}" ;;
    *) local lista="${tabelas[*]}"; printf 'uma das tabelas %s está em uso' "${lista// /, }" ;;
    esac
    printf ' por uma prévia de relatório aberta (ou outro programa)'
}

# The other sessions' transactions open for at least $espera seconds, one line each:
# ID|TRX|STARTED (seconds since the epoch)|STARTED (hh:mm:ss)|USER|HOST, oldest first (the session of a
# try of this run that the server is still closing left out). Only sessions on this database, or on none:
# a program working on another database of the server holds none of this one's tables, and waiting for
# its transaction to end would only try the table again while its holder is still there. Nothing when
# there are none, or when the account may not see them (PROCESS).
consulta_transacoes="SELECT CONCAT_WS('|', T.trx_mysql_thread_id, T.trx_id, UNIX_TIMESTAMP(T.trx_started), \
DATE_FORMAT(T.trx_started, '%H:%i:%s'), REPLACE(IFNULL(P.USER, '?'), '|', ' '), REPLACE(IFNULL(P.HOST, '?'), '|', ' ')) \
FROM information_schema.INNODB_TRX T LEFT JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id \
WHERE T.trx_started <= NOW() - INTERVAL $espera SECOND AND T.trx_mysql_thread_id <> CONNECTION_ID() \
AND T.trx_mysql_thread_id <> IFNULL(IS_USED_LOCK(CONCAT(DATABASE(), '.atualizacao-sessao')), 0) \
AND (P.DB IS NULL OR P.DB = DATABASE()) \
ORDER BY T.trx_started, T.trx_mysql_thread_id"
transacoes_abertas() { client "$db" -e "$consulta_transacoes" 2>/dev/null || true; }

# The migration $1 waited in vain for what one of the transactions $3 (lines of transacoes_abertas)
# holds ($2 says what): says so, naming them, and waits asking the server for nothing until one of them
# has ended, or for 5 minutes at most (the holder may have been none of them).
aguarda_transacoes() {
    local nome=$1 oque=$2 quem="" id desde usuario maquina chaves agora chave inicio_espera=$SECONDS
    while IFS='|' read -r id _ _ desde usuario maquina; do
        quem="${quem:+$quem; }conexão $id de $usuario em $maquina, aberta desde $desde"
    done <<<"$3"
    diz "  $nome: $oque: $quem. A atualização aguarda, sem deter as estações, e continua assim que ela terminar."
    chaves=$(cut -d'|' -f1-3 <<<"$3")
    while sleep 1 && [ $((SECONDS - inicio_espera)) -lt 300 ]; do
        agora=$(transacoes_abertas | cut -d'|' -f1-3)
        while IFS= read -r chave; do
            grep -qxF -- "$chave" <<<"$agora" || return 0
        done <<<"$chaves"
        andamento "  $nome: aguardando há $((SECONDS - inicio_espera)) s."
    done
}

# The migration $1 waited in vain for the tables $3.. ($2 says what), which an account that may not see
# the other sessions cannot tell who holds: says so, and asks each second whether they are free with a
# lock that waits for nothing (LOCK TABLES ... NOWAIT: it never queues the stations behind it), for 5
# minutes at most. False when it cannot ask (no LOCK TABLES privilege, a name it misread).
aguarda_tabelas() {
    local nome=$1 oque=$2 inicio_espera=$SECONDS tabela travas="" erro
    shift 2
    for tabela in "$@"; do travas="${travas:+$travas, }\`$tabela\` WRITE"; done
    [ -n "$travas" ] || return 1
    diz "  $nome: $oque. A atualização aguarda, sem deter as estações, e continua assim que a tabela for liberada."
    while [ $((SECONDS - inicio_espera)) -lt 300 ]; do
        if erro=$(client "$db" -e "LOCK TABLES $travas NOWAIT; UNLOCK TABLES" 2>&1); then
            return 0
        fi
        case "$erro" in *"ERROR 1205"*) ;; *) return 1 ;; esac
        andamento "  $nome: aguardando há $((SECONDS - inicio_espera)) s."
        sleep 1
    done
}

# Runs the SQL of file $1 in a session of its own that holds the session's lock and waits at most
# $espera seconds for a table or a row another station holds; a wait that ran out runs the file again
# once what held it is gone (see aguarda_transacoes), or after a pause. Shows what a statement running
# for more than 3 seconds does. $2 names the migration for messages.
executa_trecho() {
    local arquivo=$1 nome=$2 tentativa=1 codigo pausa=2 comando linha alvo oque transacoes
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
        if grep -q '^ERROR 1205' "$tmp/erro" && { [ "$tentativas" = 0 ] || [ "$tentativa" -lt "$tentativas" ]; }; then
            # The statement that waited: the client shows it between two lines of dashes, else it is
            # the one at the line the error names.
            comando=$(awk '/^-+$/ { n++; next } n == 1' "$tmp/erro")
            if [ -z "$comando" ]; then
                linha=$(sed -nE 's/^ERROR 1205 .* at line ([0-9]+):.*/\1/p' "$tmp/erro" | head -n 1)
                [ -n "$linha" ] && comando=$(sed -n "${linha}p" "$arquivo")
            fi
            alvo=$(alvo_da_espera "$comando")
            oque=$(espera_de "$alvo")
            transacoes=$(transacoes_abertas)
            if [ -n "$transacoes" ]; then
                aguarda_transacoes "$nome" "$oque" "$transacoes"
                pausa=2
            elif [ "${alvo%% *}" = tabelas ] && aguarda_tabelas "$nome" "$oque" ${alvo#tabelas}; then
                pausa=2
            else
                andamento "  $nome: $oque; nova tentativa em $pausa s (tentativa $tentativa$([ "$tentativas" = 0 ] || printf ' de %s' "$tentativas"))."
                sleep "$pausa"
                pausa=$((pausa * 2 > 5 ? 5 : pausa * 2))
            fi
            tentativa=$((tentativa + 1))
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
lote int NOT NULL, ate bigint NOT NULL, PRIMARY KEY (arquivo, lote)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 \
COLLATE=utf8mb4_unicode_ci; SELECT 1" >/dev/null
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
aplicadas=0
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
    aplicadas=$((aplicadas + 1))
done <"$tmp/pendentes"
if [ "$aplicadas" = 1 ]; then
    diz "Banco atualizado: 1 migração aplicada."
else
    diz "Banco atualizado: $aplicadas migrações aplicadas."
fi

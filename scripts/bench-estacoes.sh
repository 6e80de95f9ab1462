#!/usr/bin/env bash
# Benchmark, run by hand: an office's day on one database. Seeds a database with bench-dados.sh, adds the
# day's registries, BRADESCO policies with their installments, open receivables and payables
# (quorvel_bench_estacoes prepara) and the commission statements (workbooks), then starts STATIONS
# processes, each its own connection, doing mixed work through the cores for MINUTES minutes: company,
# individual and auto-line proposals saved and changed, auto clients, statement imports (the same file on
# several stations now and then), receivables and payables settled in full or in part (bills paid late
# with their interest), cancelled and settled in part again, commission installments of the statements'
# own policies settled and anticipated by hand, the settlements of commission installments cancelled (a
# company proposal's first installment written settled, one settled by a statement or by hand), producer
# advances in cash or by transfer on the days the payment run pays, receipts, the producers' payment run
# (from the account Fluxo de Caixa undoes runs of; over the month so far, over parts of it that overlap,
# paid on a day after its period now and then, and a station's last period run again on another day), F12
# on a credit dated today or a few days after the period, a run posted on a station's own day and that day undone
# later with Del on a Fluxo de Caixa list read some time before (refused when a run was posted or undone on
# the day since the list was read, the day left paid), the month's processing and reports (the
# account statement's and the producer account's balance columns checked against their own rows).
# And what clerks do on screens left open: settlements and notes typed on a document read some time
# before; documents a station typed, deleted some time later from the screen that has shown them since
# their save; company, individual and auto-line proposals of any station opened and saved with a change
# some time later; a station's own company proposals deleted from the screen of its last save; the
# settlement of a document cancelled from a screen that showed it settled some time ago (another station
# may have cancelled it and settled it again since); F12 on the producer account paying a credit of a list
# read some time ago (another station may have paid it since); Excluir (on the list or the raw grid) of a
# credit typed by hand, from a list read some time ago that showed it unpaid, while other stations pay it
# with F12; "Antecipar Comissão" on a company proposal opened some time ago while other stations change
# its commissioned value (the entry must carry the value the screen showed; a second anticipation of a
# contract is refused, "... já tem lançamento na conta do produtor"); cost-centre split lines typed into the
# split of a receivable, a payable or a bank movement, changed or deleted on the Centro de Custo screen,
# and deleted from split grids read some time ago; split lines typed on a screen that showed its document
# settled, while other stations cancel that settlement and settle again; titulars added to company
# proposals opened some time ago while stations delete their proposals, and vehicles written for auto
# clients of a pick list read some time ago while stations delete those clients (their vehicles stay with
# the delete, as the program keeps them); Call Center › Gerar Comissão for the month run again and again,
# with F12 on its credits between the runs (from the list just read, now and then from one read before);
# "Antecipar Comissão" on auto policies opened some time ago while stations correct their premium, rate or
# producer; RE policies come in without their seller, a new producer's credit naming them, "Atualizar
# vendedores" gives them that producer while stations delete such producers with their entry. Each of
# those writes is written only while its rows
# are still as the screen loaded them and refused otherwise ("... foi alterado em outra estação:
# consulte-o de novo."); the bench reads under the rows' locks, just before the write, what other stations
# wrote since (for a credit, its payment key), and a write that went through over it is unexplained.
# New producers, payees and clients are registered and deleted from their screens some time later, while
# other stations write advances, bills and receivables for them, also from pick lists read before the
# deletion: a record with movement is not deleted ("... com Movimentação"), a row for a record that is
# gone is refused ("... não cadastrado: foi excluído em outra estação."), and a row naming a deleted record
# is unexplained. One own day in two of the payment run stands as a day paid before the run kept its keys
# (its keys removed), F3 changes one of its payments now and then, and its undo runs while every station
# types advances on that day. Each station writes down the money its operations moved, the documents,
# records and split lines it deleted, the credits it paid and the advances it typed as it goes. Then
# reconciles: no duplicate credit, settlement, person or number; every document and its remainders adding
# up to the original amount, every settled document paid what it was due; every document deleted from a
# screen gone, with no remainder of it standing and the movements of its settlements netting to zero; no
# row naming a record that is not there (an entry without its producer, a payable without its payee, a
# receivable without its client, a proposal of the day naming a producer, product or lookup row that is
# gone, a titular's link naming a proposal that is gone, a vehicle naming a client that is not there but
# for those a deleted auto client had when it was deleted), every deleted record gone and named by no row;
# no credit paid twice, every payment key naming a debit of its credit's amount; every credit deleted from
# a list gone, with no payment key and no F12 debit of it left; every advance's entry and movement as
# written; the call-center month closed with one run more, each seller's run credits (and the differences
# written over a paid credit) equal to the month's commission at its rate; no auto anticipation credited
# over a policy changed since its screen loaded it; no policy "Atualizar vendedores" gave a producer that is
# gone; every deleted split line gone; no split line typed on a settled document's screen keyed after
# the cancellation of the settlement that screen showed (each cancellation writes down the next line's
# key, read under the document's lock); each entry paid once: no credit with two payments standing (F12's
# key, a settlement naming another payment), every payment the credits less the debits of the entries it
# settled (but for one a station changed with F3), and, after one run more over every day the stations wrote
# entries on, no entry of those days left out of every run (but for a producer's whose entries net a debit);
# every producer's payments of a day equal to that day's bank and
# cash debits in the producer's name (a credit paid with F12, which posts no movement, left out); every
# producer's balance equal to the
# sum of its entries; every account's month figures equal to its movements; every bank and cash account's
# movements of the day equal to the money the stations moved (a cancellation taking back its own
# settlement's movement, nothing for a settlement that posted none).
# Prints operations per minute, errors by kind, the refusals of screens left open by operation, the
# refusals of records in use or gone and of credits paid already by operation, and the reconciliation.
# Exits 1 on a duplicate, an unreconciled balance or an unexplained error (a raw server error, an unknown
# exception, rows an operation reported written and that are not there, a report whose balances do not
# follow from its rows, a write of a screen left open over another station's work, a row written for or
# left naming a deleted record).
#   bench-estacoes.sh STATIONS MINUTES
# Environment: QUORVEL_DB_ISOLATION, the server's global transaction isolation level for the run
# (READ-COMMITTED, as an administrator may set it; default REPEATABLE-READ, the server's own default), set
# on the benchmark server before the stations start, also on a server left running by an earlier run;
# QUORVEL_BENCH_DIR (default /tmp/quorvel-bench) as for bench-dados.sh;
# QUORVEL_BENCH_DB (default quorvel_estacoes, dropped and seeded again); QUORVEL_BENCH_ESCALA, the
# proposals of the seed (default 300000); BUILD_DIR (default ./build-bench); QUORVEL_JOBS (default 3);
# QUORVEL_BENCH_REGISTROS, a folder the stations' records are copied into at the end (default: none kept).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
estacoes=${1:-}
minutos=${2:-}
case "$estacoes$minutos" in '' | *[!0-9]*) echo "usage: bench-estacoes.sh STATIONS MINUTES" >&2; exit 2 ;; esac
[ -n "$estacoes" ] && [ -n "$minutos" ] && [ "$estacoes" -ge 1 ] && [ "$minutos" -ge 1 ] ||
    { echo "usage: bench-estacoes.sh STATIONS MINUTES" >&2; exit 2; }
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_estacoes}
build=${BUILD_DIR:-$root/build-bench}
jobs=${QUORVEL_JOBS:-3}
nivel=${QUORVEL_DB_ISOLATION:-REPEATABLE-READ}
case "$nivel" in
READ-COMMITTED | REPEATABLE-READ | READ-UNCOMMITTED | SERIALIZABLE) ;;
*) echo "QUORVEL_DB_ISOLATION: READ-COMMITTED, REPEATABLE-READ, READ-UNCOMMITTED or SERIALIZABLE" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target quorvel_bench_estacoes quorvel_planilha >/dev/null

echo "Semeando $db (bench-dados.sh ${QUORVEL_BENCH_ESCALA:-300000})"
QUORVEL_BENCH_DIR=$dir QUORVEL_BENCH_DB=$db bash "$root/scripts/bench-dados.sh" "${QUORVEL_BENCH_ESCALA:-300000}" >/dev/null
sock=$(bash "$root/scripts/db-server.sh" socket "$dir")
# The server's global level, which every new session starts with unless it sets its own.
mariadb --socket="$sock" -e "SET GLOBAL tx_isolation = '$nivel'"
echo "Nível de isolamento global do servidor: $(mariadb --socket="$sock" --batch --skip-column-names \
    -e "SELECT @@GLOBAL.tx_isolation")"
export QUORVEL_CONFIG=/nonexistent QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root QUORVEL_DB_PASSWORD=
programa=$build/quorvel_bench_estacoes

work=$(mktemp -d /tmp/quorvel-bench-estacoes.XXXXXX)
# The stations' records kept for a look afterwards, when QUORVEL_BENCH_REGISTROS names a folder.
guarda() {
    if [ -n "${QUORVEL_BENCH_REGISTROS:-}" ]; then
        mkdir -p "$QUORVEL_BENCH_REGISTROS" && cp "$work"/*.out "$work"/*.err "$work"/*.tsv "$QUORVEL_BENCH_REGISTROS"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap guarda EXIT
"$programa" prepara
# The statements: the program writes each file's cells (row, column, text; "#n" a number), a workbook
# each is made of them.
"$programa" extratos "$work"
/usr/bin/python3 - "$work" <<'PY'
import glob, os, sys, openpyxl
for tsv in sorted(glob.glob(os.path.join(sys.argv[1], "*.tsv"))):
    wb = openpyxl.Workbook(); ws = wb.active
    with open(tsv, encoding="utf-8") as f:
        for linha in f:
            r, c, v = linha.rstrip("\n").split("\t", 2)
            ws.cell(int(r), int(c), int(v[1:]) if v.startswith("#") else v)
    wb.save(tsv[:-4] + ".xlsx")
PY

# Every deadlock goes to the server's log with the statements of both transactions.
mariadb --socket="$sock" -e "SET GLOBAL innodb_print_all_deadlocks = ON"
log="$dir/error.log"
inicio_log=$(stat -c %s "$log" 2>/dev/null || echo 0)

echo "Estações: $estacoes, $minutos min"
pids=()
for i in $(seq 1 "$estacoes"); do
    "$programa" estacao "$i" "$minutos" "$work" >"$work/estacao$i.out" 2>"$work/estacao$i.err" &
    pids+=($!)
done
falhas=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "estação $((i + 1)) terminou com erro: $(head -c 400 "$work/estacao$((i + 1)).err")"
        falhas=$((falhas + 1))
    fi
done

cat "$work"/estacao*.out >"$work/todas.tsv"
echo
echo "Operações por minuto (todas as estações):"
printf '  %-34s %9s %9s %9s %10s\n' "operação" "feitas" "recusas" "por min" "ms médio"
awk -F'\t' -v min="$minutos" '
    $1 == "OP" { feitas[$2] += $3; ms[$2] += $4 }
    $1 == "ERRO" { tentadas[$3] += $5 }
    END {
        for (o in ms) {
            n = feitas[o] + tentadas[o]
            printf "  %-34s %9d %9d %9.1f %10.1f\n", o, feitas[o], tentadas[o], n / min, n ? ms[o] / n : 0
        }
    }' "$work/todas.tsv" | sort
awk -F'\t' -v min="$minutos" '
    $1 == "OP" { ok += $3 }
    $1 == "ERRO" { nao += $5 }
    END { printf "  %-34s %9d %9d %9.1f\n", "total", ok, nao, (ok + nao) / min }' "$work/todas.tsv"
echo
echo "Erros por tipo (recusa e programa: mensagens do programa; servidor, excecao, perdido e incoerente: sem"
echo "explicação):"
awk -F'\t' '$1 == "ERRO" { n[$2 "\t" $3 "\t" $4] += $5 } END { for (k in n) printf "  %6d\t%s\n", n[k], k }' \
    "$work/todas.tsv" | sort -t$'\t' -k2,2 -k1,1nr
echo
echo "Recusas de telas antigas (registro alterado em outra estação), por operação:"
awk -F'\t' '$1 == "ERRO" && $2 == "recusa" && $4 ~ /foi alterad[oa] em outra estação/ { n[$3] += $5; t += $5 }
    END { for (o in n) printf "  %-34s %9d\n", o, n[o]; printf "  %-34s %9d\n", "total", t }' "$work/todas.tsv" |
    sort
echo
echo "Recusas de registro em uso, de registro excluído, de crédito já pago e de proposta já antecipada, por operação:"
awk -F'\t' '$1 == "ERRO" && $2 == "recusa" {
        k = $4 ~ /foi excluíd[oa] em outra estação/ ? "registro excluído" : \
            $4 ~ /com Movimentação/ ? "registro em uso" : $4 ~ /já está pago/ ? "crédito já pago" : \
            $4 ~ /já tem lançamento na conta do produtor/ ? "já antecipada" : ""
        if (k != "") n[$3 "\t" k] += $5
    }
    END { for (o in n) { split(o, p, "\t"); printf "  %-34s %-18s %9d\n", p[1], p[2], n[o] } }' \
    "$work/todas.tsv" | sort
awk -F'\t' '$1 == "ERRO" && $2 == "recusa" && $4 ~ /foi excluíd[oa] em outra estação|com Movimentação|já está pago|já tem lançamento na conta do produtor/ {
        t += $5 } END { printf "  %-34s %-18s %9d\n", "total", "", t }' "$work/todas.tsv"
inexplicados=$(awk -F'\t' '$1 == "ERRO" && ($2 == "servidor" || $2 == "excecao" || $2 == "perdido" ||
    $2 == "incoerente") { n += $5 } END { print n + 0 }' "$work/todas.tsv")
brutos=$(awk -F'\t' '$1 == "ERRO" && $2 == "servidor" { n += $5 } END { print n + 0 }' "$work/todas.tsv")
incoerentes=$(awk -F'\t' '$1 == "ERRO" && $2 == "incoerente" { n += $5 } END { print n + 0 }' "$work/todas.tsv")

echo
echo "Deadlocks no servidor (instrução da transação desfeita <- instrução da outra):"
tail -c +"$((inicio_log + 1))" "$log" 2>/dev/null | awk '
    /^\*\*\* \([12]\) TRANSACTION:/ { t = substr($2, 2, 1) }
    /^MariaDB thread id/ {
        getline q; sub(/^ +/, "", q)
        consulta[t] = q ~ /^\*\*\*/ || q == "" ? "(nenhuma instrução em curso)" : substr(q, 1, 110)
    }
    /WE ROLL BACK TRANSACTION \([12]\)/ {
        v = substr($0, index($0, "TRANSACTION (") + 13, 1); o = v == "1" ? "2" : "1"
        n[consulta[v] "\n      <- " consulta[o]]++; total++
    }
    END { for (k in n) printf "  %5d  %s\n", n[k], k; if (!total) print "  nenhum" }'

echo
echo "Reconciliação:"
status=0
"$programa" reconcilia "$work/todas.tsv" >"$work/reconcilia.tsv" || status=$?
awk -F'\t' '{ printf "  %s", $2; for (i = 3; i <= NF; ++i) if ($i != "") printf " | %s", $i; printf "\n" }' \
    "$work/reconcilia.tsv"
echo
echo "Erros sem explicação: $inexplicados (textos do servidor: $brutos; leituras incoerentes: $incoerentes);" \
    "estações que falharam: $falhas"
if [ "$status" -ne 0 ] || [ "$inexplicados" -gt 0 ] || [ "$falhas" -gt 0 ]; then
    echo "RESULTADO: FALHOU"
    exit 1
fi
echo "RESULTADO: OK"

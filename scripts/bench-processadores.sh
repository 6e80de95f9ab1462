# Sourced by the benchmark scripts that set the program beside the plain client. The processors of a
# virtual machine need not run at one speed: on the machine these benchmarks were first run on, two or
# three of eight took half as long again for the same loop, a different few every twenty seconds or
# so. A connection whose server thread, or a program, sat on a slow one was that much slower for as long
# as it lasted, so that the program and the client, each on its own connection, differed by up to 1,5 ×
# for no fault of either. The benchmarks therefore keep the server's threads on one set of processors and
# the program, with the client it starts, on another: whatever speed those processors have at a moment,
# both sides of a comparison meet it.
#   QUORVEL_BENCH_CPUS  "S:P", taskset lists: the server on S, the program on P ("6:7", "4-5:6-7");
#                       default: the last processor but one for the server, the last for the program;
#                       "todos": any processor (as without this file).

# Keeps the server of data folder $1 (every thread, and so the connections' threads to come) on its
# processors; sets BENCH_CPUS to the program's ("" for any processor).
fixa_processadores() {
    local n pedido servidor
    n=$(nproc --all)
    pedido=${QUORVEL_BENCH_CPUS:-}
    if [ -z "$pedido" ]; then
        if [ "$n" -ge 2 ]; then pedido="$((n - 2)):$((n - 1))"; else pedido=todos; fi
    fi
    case "$pedido" in
    todos) solta_processadores "$1"; return ;;
    *[!0-9,:-]* | *:*:* | :* | *:) echo "invalid processor lists: $pedido" >&2; exit 2 ;;
    *:*)
        servidor=${pedido%%:*}
        BENCH_CPUS=${pedido#*:}
        ;;
    *) echo "invalid processor lists: $pedido (server:program)" >&2; exit 2 ;;
    esac
    taskset -a -p -c "$servidor" "$(cat "$1/mysqld.pid")" >/dev/null
    echo "server on processors $servidor, program and client on $BENCH_CPUS"
}

# Puts the server of data folder $1 back on every processor, and the programs run after it ("todos", or
# a sequence whose times are a clerk's own, not a comparison, with work going on beside it on the server).
solta_processadores() {
    taskset -a -p -c "0-$(($(nproc --all) - 1))" "$(cat "$1/mysqld.pid")" >/dev/null
    BENCH_CPUS=
}

# Runs a command on the program's processors.
nos_processadores() {
    if [ -n "${BENCH_CPUS:-}" ]; then taskset -c "$BENCH_CPUS" "$@"; else "$@"; fi
}

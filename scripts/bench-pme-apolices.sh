#!/usr/bin/env bash
# Benchmark, run by hand: F12 of the company contracts grid (policy numbers copied into the producer
# accounts) over 100 000 proposals with policies and 300 000 producer-account entries, on a private
# MariaDB seeded here. Prints the program's time (first run and rerun) beside the plain mariadb
# client's running the same statement, and its EXPLAIN. Goals: first run under 15 s, rerun under 3 s.
#   BUILD_DIR (default ./build-bench), QUORVEL_JOBS (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${QUORVEL_JOBS:-2}" --target quorvel_bench_apolices >/dev/null

dbdir=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
cleanup() { bash "$root/scripts/db-server.sh" stop "$dbdir" >/dev/null 2>&1 || true; rm -rf "$dbdir"; }
trap cleanup EXIT
export QUORVEL_DB_SOCKET
QUORVEL_DB_SOCKET=$(bash "$root/scripts/db-server.sh" start "$dbdir")
export QUORVEL_DB_NAME=quorvel_bench QUORVEL_DB_USER=$(id -un) QUORVEL_DB_PASSWORD=
export QUORVEL_CONFIG="$dbdir/nenhum.ini"
bash "$root/scripts/migrate.sh" >/dev/null
client() { mariadb --socket="$QUORVEL_DB_SOCKET" --batch "$QUORVEL_DB_NAME" "$@"; }

echo "Semeando: 100 000 propostas com apólice (e 10 000 sem), 300 000 lançamentos de produtor"
client >/dev/null <<SQL
INSERT INTO seguros (segurado, tipo, produto, proposta, apolice, seguradora, vendedor, producao)
SELECT 0, IF(seq % 10 = 0, '02', '01'), 1, CONCAT('P', seq), CONCAT('A', seq), 1 + seq % 40, 1 + seq % 300,
       '2024-01-01' + INTERVAL (seq % 365) DAY
FROM seq_1_to_100000;
INSERT INTO seguros (segurado, tipo, produto, proposta, apolice, seguradora, vendedor, producao)
SELECT 0, '01', 1, CONCAT('S', seq), NULL, 1, 1, '2024-01-01' FROM seq_1_to_10000;
-- Three entries per proposal; a third of them already carry the policy.
INSERT INTO conta_produtor (producao, data, vendedor, historico, apolice, credito)
SELECT 1 + seq % 110000, '2024-01-01' + INTERVAL (seq % 365) DAY, 1 + seq % 300, 'Pgto Com. Parc. 1',
       IF(seq % 3 = 0, CONCAT('A', 1 + seq % 110000), NULL), 100
FROM seq_1_to_300000;
ANALYZE TABLE seguros, conta_produtor;
SQL

echo
"$build/quorvel_bench_apolices"

sql="UPDATE conta_produtor C STRAIGHT_JOIN seguros S ON S.codigo = C.producao SET C.apolice = S.apolice
WHERE S.apolice IS NOT NULL AND CHAR_LENGTH(S.apolice) <= 15 AND NOT (C.apolice <=> S.apolice)"
client -e "UPDATE conta_produtor SET apolice = IF(codigo % 3 = 0, CONCAT('A', producao), NULL)"
t0=$(date +%s%N)
client -e "$sql"
t1=$(date +%s%N)
echo "cliente mariadb (a mesma instrução), primeira execução: $(( (t1 - t0) / 1000000 )) ms"
t0=$(date +%s%N)
client -e "$sql"
t1=$(date +%s%N)
echo "cliente mariadb, nova execução: $(( (t1 - t0) / 1000000 )) ms"
echo
echo "EXPLAIN:"
client -e "EXPLAIN $sql"

#!/usr/bin/env bash
# Benchmark, run by hand: the producer account screen's balance recomputation over one producer with
# 20 000 entries in one period (plus a longer history and other producers' entries), on a private
# MariaDB seeded here. Prints the program's time beside the plain mariadb client's doing the same walk
# in one statement, and the EXPLAIN access of the walk and of the balance before the period.
#   BUILD_DIR (default ./build-bench), QUORVEL_JOBS (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${QUORVEL_JOBS:-2}" --target quorvel_bench_saldo >/dev/null

dbdir=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
cleanup() { bash "$root/scripts/db-server.sh" stop "$dbdir" >/dev/null 2>&1 || true; rm -rf "$dbdir"; }
trap cleanup EXIT
export QUORVEL_DB_SOCKET
QUORVEL_DB_SOCKET=$(bash "$root/scripts/db-server.sh" start "$dbdir")
export QUORVEL_DB_NAME=quorvel_bench QUORVEL_DB_USER=$(id -un) QUORVEL_DB_PASSWORD=
export QUORVEL_CONFIG="$dbdir/nenhum.ini"
bash "$root/scripts/migrate.sh" >/dev/null
client() { mariadb --socket="$QUORVEL_DB_SOCKET" --batch "$QUORVEL_DB_NAME" "$@"; }

vendedor=1 inicio=2024-03-01 fim=2024-03-31
echo "Semeando: 20 000 lançamentos do produtor $vendedor em março de 2024, 50 000 anteriores, 100 000 de outros"
client >/dev/null <<SQL
INSERT INTO clientes (codigo, nome, fantasia) VALUES (4, 'BRADESCO SAUDE', 'BRADESCO');
INSERT INTO seguros_clientes (nome) SELECT CONCAT('SEGURADO ', seq) FROM seq_1_to_500;
-- The period: credits of settled installments and a debit every fifth entry, insurer 0 or 4.
INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, debito)
SELECT 0, '$inicio' + INTERVAL (seq % 31) DAY, seq % 500, IF(seq % 3 = 0, 0, 4), $vendedor,
       IF(seq % 5 = 0, 'Pagto de Comissão', 'Pgto Com. Parc. 1'),
       IF(seq % 5 = 0, NULL, ROUND(RAND(seq) * 500, 2)), IF(seq % 5 = 0, ROUND(RAND(seq) * 900, 2), NULL)
FROM seq_1_to_20000;
-- Earlier history of the same producer.
INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, debito)
SELECT 0, '2019-01-01' + INTERVAL (seq % 1880) DAY, 0, 4, $vendedor, 'Pgto Com. Parc. 2',
       ROUND(RAND(seq) * 300, 2), NULL
FROM seq_1_to_50000;
-- Other producers, in and out of the period.
INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, historico, credito, debito)
SELECT 0, '2023-06-01' + INTERVAL (seq % 400) DAY, 0, 4, 2 + seq % 49, 'Pgto Com. Parc. 3',
       ROUND(RAND(seq) * 300, 2), NULL
FROM seq_1_to_100000;
ANALYZE TABLE conta_produtor, clientes, seguros_clientes;
SQL

echo
"$build/quorvel_bench_saldo" "$vendedor" "$inicio" "$fim"

centavos() { echo "CAST(ROUND(CAST(COALESCE($1, 0) AS DECIMAL(20,6)), 2) * 100 AS SIGNED)"; }
walk="SELECT C.codigo, $(centavos C.credito) - $(centavos C.debito) AS liquido
FROM conta_produtor C, clientes S, seguros_clientes P
WHERE C.seguradora = S.codigo AND C.segurado = P.codigo AND C.vendedor = $vendedor
AND C.data BETWEEN '$inicio' AND '$fim'"
antes="SELECT COALESCE(SUM($(centavos credito) - $(centavos debito)), 0) FROM conta_produtor
WHERE vendedor = $vendedor AND data < '$inicio'"

t0=$(date +%s%N)
client -e "SET @anterior = ($antes);
UPDATE conta_produtor X JOIN (SELECT codigo, SUM(liquido) OVER (ORDER BY data, codigo) AS acumulado
                              FROM (SELECT W.*, C2.data FROM ($walk) W JOIN conta_produtor C2 ON C2.codigo = W.codigo) V) T
    ON T.codigo = X.codigo
SET X.saldo = (@anterior + T.acumulado) / 100;"
t1=$(date +%s%N)
echo "cliente mariadb (uma instrução): $(( (t1 - t0) / 1000000 )) ms"

echo
echo "EXPLAIN do percurso:"
client -e "EXPLAIN $walk ORDER BY C.data, C.codigo"
echo
echo "EXPLAIN do saldo anterior:"
client -e "EXPLAIN $antes"

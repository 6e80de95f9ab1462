#!/usr/bin/env bash
# Benchmark, run by hand: the payables search of the consult tab over 500 000 payable documents (10
# branches, 2 000 payees, 5 % still open), every row of the four option tables, with and without
# the branch, on a private MariaDB seeded here. Prints each search's time (sums + the grid's rows), the
# slowest against the 1 s goal, and the EXPLAIN access of the main lists.
#   BUILD_DIR (default ./build-bench), QUORVEL_JOBS (default 2), QUORVEL_BENCH_DOCS (default 500000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
docs=${QUORVEL_BENCH_DOCS:-500000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${QUORVEL_JOBS:-2}" --target quorvel_bench_pagar >/dev/null

dbdir=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
cleanup() { bash "$root/scripts/db-server.sh" stop "$dbdir" >/dev/null 2>&1 || true; rm -rf "$dbdir"; }
trap cleanup EXIT
export QUORVEL_DB_SOCKET
QUORVEL_DB_SOCKET=$(bash "$root/scripts/db-server.sh" start "$dbdir")
export QUORVEL_DB_NAME=quorvel_bench QUORVEL_DB_USER=$(id -un) QUORVEL_DB_PASSWORD=
export QUORVEL_CONFIG="$dbdir/nenhum.ini"
bash "$root/scripts/migrate.sh" >/dev/null
client() { mariadb --socket="$QUORVEL_DB_SOCKET" --batch "$QUORVEL_DB_NAME" "$@"; }

echo "Semeando: $docs documentos a pagar, 2 000 favorecidos, 10 filiais"
t0=$(date +%s)
client >/dev/null <<SQL
INSERT INTO fornecedores (tipo, nome) SELECT IF(seq % 3 = 0, 'F', 'J'), CONCAT('FORNECEDOR ', seq) FROM seq_1_to_2000;
INSERT INTO planocontas (codigo, descricao) SELECT CONCAT('201010', LPAD(seq, 4, '0')), CONCAT('DESPESA ', seq)
FROM seq_1_to_20;
-- Issued over the last seven years, due up to 60 days later; 95 % paid a few days around the due date.
INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa, plconta, Autorizado,
                      percjuros, multa, pgto, valorpago)
SELECT 1 + seq % 2000, 'N', ELT(1 + seq % 4, 'NF', 'DP', 'CH', 'BB'), CONCAT('D', seq),
       (CURDATE() - INTERVAL (seq * 37 % 2555) DAY), (CURDATE() - INTERVAL (seq * 37 % 2555) DAY) + INTERVAL (seq % 61) DAY, 50 + (seq * 7919 % 500000) / 100, 1 + seq % 10,
       CONCAT('2010', LPAD(1 + seq % 20, 4, '0')), IF(seq % 100 = 7, 'S', 'N'),
       IF(seq % 2 = 0, 2, NULL), IF(seq % 2 = 0, 1, NULL),
       IF(seq DIV 10 % 20 = 7, NULL, (CURDATE() - INTERVAL (seq * 37 % 2555) DAY) + INTERVAL (CAST(seq % 61 AS SIGNED) + CAST(seq % 5 AS SIGNED) - 2) DAY),
       IF(seq DIV 10 % 20 = 7, NULL, 50 + (seq * 7919 % 500000) / 100)
FROM seq_1_to_${docs};
ANALYZE TABLE docpagar, fornecedores, planocontas;
SQL
echo "semeado em $(( $(date +%s) - t0 )) s"

echo
"$build/quorvel_bench_pagar" 8 8 || status=$?

echo
echo "EXPLAIN (vencidas da filial):"
client -e "EXPLAIN SELECT F.nome, D.cod FROM fornecedores F, docpagar D WHERE (D.fornecedor=F.codigo)
  AND (D.pgto is null) AND (D.vencto < CURDATE()) AND (D.empresa = 8) ORDER BY D.vencto,nome LIMIT 2000"
echo "EXPLAIN (geral por vencimento, todas as filiais):"
client -e "EXPLAIN SELECT F.nome, D.cod FROM fornecedores F, docpagar D WHERE (D.fornecedor=F.codigo)
  AND (D.vencto between CURDATE() - INTERVAL 1 MONTH AND CURDATE()) ORDER BY D.vencto,nome LIMIT 2000"
echo "EXPLAIN (geral por autorização, todas as filiais):"
client -e "EXPLAIN SELECT sum(D.valor) FROM fornecedores F, docpagar D WHERE (D.fornecedor=F.codigo)
  AND (D.Autorizado = 'S')"
exit "${status:-0}"

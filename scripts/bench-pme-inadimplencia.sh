#!/usr/bin/env bash
# Times the statement of the PME delinquency report ("Relatório - Inadimplência PME") without filters,
# as the screen builds it for a user linked to every branch, over 100 000 company proposals and
# 1 000 000 receivable rows (ten installments each, a tenth of them overdue and unpaid) on a private
# MariaDB server. Prints the best of five runs through the `mariadb` client (rows read with --quick),
# the rows returned and the EXPLAIN access of each table. Exits non-zero above 3 s.
# Run by hand, never by the tests. Environment:
#   QUORVEL_BENCH_DIR  data folder of the benchmark server (default /tmp/quorvel-bench)
#   QUORVEL_BENCH_DB   database name (default quorvel_bench_inadimplencia); dropped and created again
#   QUORVEL_BENCH_POOL InnoDB buffer pool of the benchmark server (default 2G)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${QUORVEL_BENCH_DIR:-/tmp/quorvel-bench}
db=${QUORVEL_BENCH_DB:-quorvel_bench_inadimplencia}
case "$db" in *[!A-Za-z0-9_]*) echo "invalid database name: $db" >&2; exit 2 ;; esac
sock=$(QUORVEL_DB_BUFFER_POOL=${QUORVEL_BENCH_POOL:-2G} bash "$here/db-server.sh" start "$dir")
cliente() { mariadb --socket="$sock" --batch --skip-column-names --default-character-set=utf8mb4 "$@"; }

cliente -e "DROP DATABASE IF EXISTS \`$db\`"
QUORVEL_DB_SOCKET=$sock QUORVEL_DB_NAME=$db QUORVEL_DB_USER=root bash "$here/migrate.sh" >/dev/null
inicio=$(date +%s)
cliente "$db" <<'SQL'
SET SESSION unique_checks = 0, foreign_key_checks = 0;
INSERT INTO empresas (codigo, nome, fantasia, ativo) SELECT seq, CONCAT('FILIAL ', seq), CONCAT('FILIAL ', seq), 'S'
FROM seq_2_to_5;
INSERT INTO usuarios (codigo, nome, senha) VALUES (900, 'BENCH', 'x');
INSERT INTO usuarios_empresa (usuario, filial) SELECT 900, seq FROM seq_1_to_5;
INSERT INTO clientes (codigo, nome, fantasia) SELECT seq, CONCAT('SEGURADORA ', seq), CONCAT('SEGURADORA ', seq)
FROM seq_1_to_40;
INSERT INTO seguros (codigo, tipo, produto, proposta, apolice, seguradora, vendedor, empresa, vlrcomissionado,
                     producao, status_prop)
SELECT seq, '01', 1 + seq % 200, CONCAT('PR', seq), CONCAT('AP', seq), 1 + seq % 40, 1 + seq % 300, 1 + seq % 5,
       1000 + seq % 5000, DATE_SUB('2026-12-01', INTERVAL seq % 1500 DAY), 1 + seq % 9
FROM seq_1_to_100000;
INSERT INTO docreceber (cliente, tipo, doc, nf, parc, emissao, vencto, valor, liquido, pgto, obs, empresa, vendedor, produto)
SELECT 1 + s.seq % 40, 'OU', CONCAT('PR', s.seq), CONCAT('AP', s.seq), p.seq, '2024-01-01',
       DATE_ADD(DATE_SUB(CURDATE(), INTERVAL s.seq % 1500 DAY), INTERVAL 30 * p.seq DAY), 100, 100,
       IF((s.seq + p.seq) % 10 = 0, NULL, DATE_SUB(CURDATE(), INTERVAL 1 DAY)), CONCAT('EMPRESA ', s.seq),
       1 + s.seq % 5, 1 + s.seq % 300, '01'
FROM seq_1_to_100000 s, seq_1_to_10 p;
ANALYZE TABLE seguros, docreceber;
SQL
echo "seeded in $(($(date +%s) - inicio)) s: $(cliente "$db" -e 'SELECT count(*) FROM seguros') proposals," \
     "$(cliente "$db" -e 'SELECT count(*) FROM docreceber') receivables" >&2

# The statement as ConsultaInadimplentesPme builds it for BENCH (branches 1 to 5), values in place.
sql="select C.fantasia,D.obs,D.doc,D.nf,D.emissao,D.vencto,D.valor,D.parc
from clientes C, docreceber D, seguros S
where (D.cliente=S.seguradora) and (D.cliente=C.codigo) and (D.doc=S.proposta) and (D.nf=S.apolice) and (D.vencto<CURDATE()) and (D.pgto is null)
and (S.tipo = '01')
and (S.empresa = 1
or S.empresa = 2
or S.empresa = 3
or S.empresa = 4
or S.empresa = 5
)
order by D.vencto"

melhor=""
for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    linhas=$(mariadb --socket="$sock" --quick --batch --skip-column-names "$db" -e "$sql" | wc -l)
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    if [ -z "$melhor" ] || [ "$ms" -lt "$melhor" ]; then melhor=$ms; fi
done
echo "delinquency statement: $melhor ms (best of 5), $linhas rows"
echo "EXPLAIN (table:type:key:rows):"
cliente "$db" -e "EXPLAIN $sql" | awk -F'\t' '{print "  " $3 ":" $4 ":" $6 ":" $9}'
[ "$melhor" -le 3000 ] || { echo "goal missed: above 3 s" >&2; exit 1; }

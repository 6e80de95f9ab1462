-- Rows that no form writes but the program needs from the first start. Every statement leaves a
-- row that exists already as it is, so the file may run again without changing anything.
SET NAMES utf8mb4;

-- The one parameters row. The firm's data are filled in the parameters form.
INSERT INTO parametros (cnpj, razaosocial, Endereco, Fantasia, Cidade, Estado, recibo, Juros1, Multa1,
                        percImp, ContaCaixa)
SELECT '', 'QUORVEL CORRETORA DE SEGUROS', '', 'QUORVEL CORRETORA', '', '', 0, 0, 0, 0, 'CX'
FROM DUAL
WHERE NOT EXISTS (SELECT 1 FROM parametros);

-- Head office.
INSERT INTO empresas (codigo, nome, fantasia, ativo, cadastro)
VALUES (1, 'QUORVEL CORRETORA DE SEGUROS', 'MATRIZ', 'S', CURDATE())
ON DUPLICATE KEY UPDATE codigo = codigo;

-- States of the federation with their IBGE codes.
INSERT INTO estados (uf, CodUf) VALUES
    ('RO', '11'), ('AC', '12'), ('AM', '13'), ('RR', '14'), ('PA', '15'), ('AP', '16'), ('TO', '17'),
    ('MA', '21'), ('PI', '22'), ('CE', '23'), ('RN', '24'), ('PB', '25'), ('PE', '26'), ('AL', '27'),
    ('SE', '28'), ('BA', '29'), ('MG', '31'), ('ES', '32'), ('RJ', '33'), ('SP', '35'), ('PR', '41'),
    ('SC', '42'), ('RS', '43'), ('MS', '50'), ('MT', '51'), ('GO', '52'), ('DF', '53')
ON DUPLICATE KEY UPDATE uf = uf;

-- Payment forms and document types. "OU" marks the insurers' commission installments, "BB" the bank
-- collection document, "CH"/"CP" the cheques the receivables form checks.
INSERT INTO formapagto (codigo, descricao) VALUES
    ('BB', 'BOLETO BANCÁRIO'),
    ('CC', 'CARTÃO DE CRÉDITO'),
    ('CH', 'CHEQUE'),
    ('CP', 'CHEQUE PRÉ-DATADO'),
    ('DA', 'DÉBITO AUTOMÁTICO'),
    ('DP', 'DUPLICATA'),
    ('EM', 'EM ESPÉCIE'),
    ('NF', 'NOTA FISCAL'),
    ('NP', 'NOTA PROMISSÓRIA'),
    ('OU', 'OUTRO')
ON DUPLICATE KEY UPDATE codigo = codigo;

-- Proposal statuses. Each name begins with its two-digit code and one separator: the forms decide by
-- that prefix. 7 (declined) and 8 (cancelled) end a proposal and, with 10 and 11 (cancelled at the
-- first installment / cancelled installments), are left out of the production and commission runs.
INSERT INTO statusprop (codigo, nome, ativo) VALUES
    (1, '01-AGUARDANDO RETORNO PROCESSO', 'S'),
    (2, '02-PROPOSTA COM PENDÊNCIA', 'S'),
    (3, '03-AGUARDANDO CCB', 'S'),
    (4, '04-AGUARDANDO PAGAMENTO 1ª PARCELA', 'S'),
    (5, '05-AGUARDANDO IMPLANTAÇÃO', 'S'),
    (6, '06-PROCESSO FINALIZADO', 'S'),
    (7, '07-DECLINIO', 'S'),
    (8, '08-PROPOSTA CANCELADA', 'S'),
    (9, '09-PROSPECTO', 'S'),
    (10, '10-CANCELADO 1ª PARCELA', 'S'),
    (11, '11-CANCELADO PARCELAS', 'S'),
    (12, '12-SINISTRO', 'S'),
    (13, '13-ENTREVISTA MÉDICA', 'S')
ON DUPLICATE KEY UPDATE codigo = codigo;

-- Sales origins with fixed codes: the call-center commission run credits the auto/RE sales of
-- origin 16 ("Prospecção") and 18 ("Corretora").
INSERT INTO origemvendas (codigo, descricao, ativo) VALUES
    (16, 'PROSPECÇÃO', 'S'),
    (18, 'CORRETORA', 'S')
ON DUPLICATE KEY UPDATE codigo = codigo;

-- Placeholder rows with code 0. Producer-account entries that belong to no proposal, insured person
-- or insurer carry 0 in those columns and are listed through inner joins with these rows. The code
-- 0 is written explicitly, which needs NO_AUTO_VALUE_ON_ZERO for these statements only.
SET @modo_anterior = @@SESSION.sql_mode;
SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao)
VALUES (0, 0, '0', 0, 0, CURDATE())
ON DUPLICATE KEY UPDATE codigo = codigo;

INSERT INTO seguros_clientes (codigo, nome) VALUES (0, 'N/I')
ON DUPLICATE KEY UPDATE codigo = codigo;

INSERT INTO clientes (codigo, nome, fantasia) VALUES (0, 'N/I', 'N/I')
ON DUPLICATE KEY UPDATE codigo = codigo;

SET SESSION sql_mode = @modo_anterior;

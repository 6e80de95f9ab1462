-- Names are stored without blanks at their ends (NomeGravado, routines/Documentos.h): a name, a
-- nickname, a trade name, the description a registry row is looked up by. The names stored before lose
-- them here; the blanks inside a name stay as they are. A blank is whatever the program takes for one
-- (a space, a tab, a line break, a no-break space and the other Unicode spaces).
-- A name the program looks a row up by (an insurer's or a branch's trade name, a producer's nickname, a
-- product, an item of a lookup table, an account, a user...) is left as it is when without its blanks it
-- would be the name of another row of its table, as the database compares names (letter case, accents
-- and trailing blanks aside): the lookup could no longer tell the two rows apart. Such rows are listed
-- in `nomes_com_brancos` (the table, the column, the row's key and the name as it is stored) for someone
-- to rename by hand, and the update prints them. The insured persons and companies (a large table)
-- go by ranges of codes. Runs again unchanged: each column's list is made again from what is stored.
-- Every text parameter and variable names its collation, the columns' own: declared without one it
-- would take the database's default, and on a database created with another default than
-- scripts/migrate.sh gives (utf8mb4_general_ci, latin1) a comparison with a column stops the statement.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `nomes_com_brancos` (
    `tabela` varchar(30) NOT NULL,
    `coluna` varchar(30) NOT NULL,
    `chave` varchar(20) NOT NULL,
    `nome` varchar(70) NOT NULL,
    PRIMARY KEY (`tabela`, `coluna`, `chave`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- The names of column s_coluna of table s_tabela (key s_chave) without their blanks at the ends; with
-- s_unico, a row whose name would then equal another row's is left and listed instead.
DROP PROCEDURE IF EXISTS sp_apara_nomes$$
CREATE PROCEDURE sp_apara_nomes(IN s_tabela VARCHAR(30) COLLATE utf8mb4_unicode_ci,
                                IN s_chave VARCHAR(30) COLLATE utf8mb4_unicode_ci,
                                IN s_coluna VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_unico BOOLEAN)
BEGIN
    DECLARE brancos VARCHAR(120) COLLATE utf8mb4_unicode_ci DEFAULT
        '[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]';
    DROP TEMPORARY TABLE IF EXISTS nomes_aparar, nomes_aparar_iguais;
    -- The rows with a blank at an end, and their names without them.
    SET @comando = CONCAT(
        'CREATE TEMPORARY TABLE nomes_aparar (',
        'aparado VARCHAR(70) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci NOT NULL, ',
        'repetido TINYINT NOT NULL, PRIMARY KEY (chave), KEY (aparado)) ',
        'SELECT `', s_chave, '` AS chave, `', s_coluna, '` AS original, ',
        'REGEXP_REPLACE(`', s_coluna, '`, ', QUOTE(CONCAT('^', brancos, '+|', brancos, '+$')), ', ''''',
        ') AS aparado, 0 AS repetido FROM `', s_tabela, '` ',
        'WHERE `', s_coluna, '` REGEXP ', QUOTE(CONCAT('^', brancos, '|', brancos, '$')));
    PREPARE comando FROM @comando;
    EXECUTE comando;
    DEALLOCATE PREPARE comando;
    IF s_unico THEN
        -- Another row already has that name (the comparison leaves trailing blanks aside)...
        SET @comando = CONCAT(
            'UPDATE nomes_aparar A SET A.repetido = 1 WHERE EXISTS (SELECT 1 FROM `', s_tabela, '` B ',
            'WHERE B.`', s_coluna, '` = A.aparado AND B.`', s_chave, '` <> A.chave)');
        PREPARE comando FROM @comando;
        EXECUTE comando;
        DEALLOCATE PREPARE comando;
        -- ... or would have it too, once without its own blanks.
        CREATE TEMPORARY TABLE nomes_aparar_iguais (KEY (aparado))
            SELECT aparado FROM nomes_aparar GROUP BY aparado HAVING COUNT(*) > 1;
        UPDATE nomes_aparar A JOIN nomes_aparar_iguais I ON I.aparado = A.aparado SET A.repetido = 1;
    END IF;
    DELETE FROM nomes_com_brancos WHERE tabela = s_tabela AND coluna = s_coluna;
    INSERT INTO nomes_com_brancos (tabela, coluna, chave, nome)
        SELECT s_tabela, s_coluna, chave, original FROM nomes_aparar WHERE repetido = 1;
    -- Only a name still as it was read: one another station changed meanwhile is its own.
    SET @comando = CONCAT(
        'UPDATE `', s_tabela, '` T JOIN nomes_aparar A ON T.`', s_chave, '` = A.chave ',
        'SET T.`', s_coluna, '` = A.aparado ',
        'WHERE A.repetido = 0 AND BINARY T.`', s_coluna, '` = BINARY A.original');
    PREPARE comando FROM @comando;
    EXECUTE comando;
    DEALLOCATE PREPARE comando;
    DROP TEMPORARY TABLE IF EXISTS nomes_aparar, nomes_aparar_iguais;
END$$

-- The procedures the names' triggers call (made by 0020 and 0021), which trimming the insured persons'
-- names below sets off, made again as 0033 makes them, their parameters in the columns' collation: made
-- without it on a database of another default, they could not remove a company proposal's pieces (nor,
-- in latin1, take a name in another alphabet), and the trimming stopped.

-- Adds the pieces of s_nome for row s_codigo (a piece already there stays once).
CREATE OR REPLACE PROCEDURE sp_i_gramas_segurado(
    IN s_codigo INT, IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        INSERT IGNORE INTO seguros_clientes_grama (grama, segurado)
            VALUES (SUBSTRING(s_nome, i, 5), s_codigo);
        SET i = i + 1;
    END WHILE;
END$$

-- Removes the pieces of s_nome for row s_codigo, each through the key.
CREATE OR REPLACE PROCEDURE sp_e_gramas_segurado(
    IN s_codigo INT, IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        DELETE FROM seguros_clientes_grama
            WHERE grama = SUBSTRING(s_nome, i, 5) COLLATE utf8mb4_unicode_nopad_ci AND segurado = s_codigo;
        SET i = i + 1;
    END WHILE;
END$$

-- Adds (s_incluir) or removes the rows of a proposal's name: each distinct piece once (pieces equal in
-- the column's collation are one key), or the empty piece for a name not known.
CREATE OR REPLACE PROCEDURE sp_gramas_proposta(
    IN s_incluir BOOLEAN, IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_seguro INT,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE j INT;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    DECLARE p VARCHAR(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_nopad_ci;
    IF s_nome IS NULL THEN
        IF s_incluir THEN
            INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro) VALUES ('', s_proposta, s_seguro);
        ELSE
            DELETE FROM seguros_empresa_grama WHERE grama = '' AND proposta = s_proposta AND seguro = s_seguro;
        END IF;
    END IF;
    WHILE i <= n DO
        SET p = SUBSTRING(s_nome, i, 5);
        SET j = 1;
        WHILE j < i AND NOT (SUBSTRING(s_nome, j, 5) COLLATE utf8mb4_unicode_nopad_ci = p) DO
            SET j = j + 1;
        END WHILE;
        IF j = i THEN
            IF s_incluir THEN
                INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro) VALUES (p, s_proposta, s_seguro);
            ELSE
                DELETE FROM seguros_empresa_grama WHERE grama = p AND proposta = s_proposta AND seguro = s_seguro;
            END IF;
        END IF;
        SET i = i + 1;
    END WHILE;
END$$

DELIMITER ;

CALL sp_apara_nomes('clientes', 'codigo', 'nome', FALSE);
CALL sp_apara_nomes('clientes', 'codigo', 'fantasia', TRUE);
CALL sp_apara_nomes('empresas', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('empresas', 'codigo', 'fantasia', TRUE);
CALL sp_apara_nomes('fornecedores', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('fornecedores', 'codigo', 'fantasia', FALSE);
CALL sp_apara_nomes('fornecedores', 'codigo', 'apelido', TRUE);
CALL sp_apara_nomes('produtos', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('regiao', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('origemvendas', 'codigo', 'descricao', TRUE);
CALL sp_apara_nomes('canalvendas', 'codigo', 'descricao', TRUE);
CALL sp_apara_nomes('entidades', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('adma', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('statusprop', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('tiposolcall', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('formapagto', 'codigo', 'descricao', TRUE);
CALL sp_apara_nomes('contascorrente', 'conta', 'descricao', TRUE);
CALL sp_apara_nomes('usuarios', 'codigo', 'nome', TRUE);
CALL sp_apara_nomes('incexc', 'codigo', 'nome', FALSE);
CALL sp_apara_nomes('incexc', 'codigo', 'titular', FALSE);
CALL sp_apara_nomes('incexc', 'codigo', 'nomeempresa', FALSE);
DROP PROCEDURE IF EXISTS sp_apara_nomes;

-- The insured persons and companies, callers and auto clients (`seguros_clientes`), range by range.
-- em lotes: seguros_clientes.codigo 20000 nomes dos segurados e empresas sem brancos nas pontas
UPDATE seguros_clientes
SET nome = REGEXP_REPLACE(nome, '^[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]+|[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]+$', ''),
    fantasia = REGEXP_REPLACE(fantasia, '^[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]+|[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]+$', '')
WHERE codigo BETWEEN COALESCE(@lote_de, -2147483648) AND COALESCE(@lote_ate, 2147483647)
    AND (nome REGEXP '^[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]|[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]$'
         OR fantasia REGEXP '^[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]|[[:space:]\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}]$');

-- The names left with their blanks, one line each.
SELECT CONCAT('Nome mantido com brancos nas pontas (sem eles seria igual a outro): ', tabela, '.', coluna,
              ' ', chave, ' "', nome, '"')
FROM nomes_com_brancos
ORDER BY tabela, coluna, chave;

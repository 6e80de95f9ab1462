-- Pieces of the names of the insured persons and companies (`seguros_clientes.nome`), in place of the
-- trigrams of 0017: at every position of a name where three characters or more remain, the next five
-- characters (fewer at the end of the name), with the code of its row (`segurado`). A search for a part
-- of a name of at least three characters reaches the rows holding the text's rarest piece through this
-- key instead of reading every name, and then checks those rows with the same LIKE as before, so it
-- lists exactly what the LIKE does. Five characters tell names apart far better than three: across
-- two common words ("O GOM" of "NASCIMENTO GOMES") a piece is held by a few thousand names of 1,8 M,
-- where each of its trigrams is held by tens of thousands. A text of three or four characters is the
-- start of pieces (a range of the key).
-- The piece column has the name's collation without padding: pieces that differ only in case or
-- accents are one key, as the LIKE finds them, and a trailing space is a character, as it is for the
-- LIKE. The triggers keep the table true whatever writes a name (a screen, an import, a plain SQL
-- client). Runs again unchanged: the fill goes by batches of codes, each committed, and a batch
-- written before is skipped row by row.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros_clientes_grama` (
    `grama` varchar(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_nopad_ci NOT NULL,
    `segurado` int NOT NULL,
    PRIMARY KEY (`grama`, `segurado`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- Adds the pieces of s_nome for row s_codigo (a piece already there stays once).
DROP PROCEDURE IF EXISTS sp_i_gramas_segurado$$
CREATE PROCEDURE sp_i_gramas_segurado(IN s_codigo INT, IN s_nome VARCHAR(70))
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
DROP PROCEDURE IF EXISTS sp_e_gramas_segurado$$
CREATE PROCEDURE sp_e_gramas_segurado(IN s_codigo INT, IN s_nome VARCHAR(70))
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        DELETE FROM seguros_clientes_grama
            WHERE grama = SUBSTRING(s_nome, i, 5) COLLATE utf8mb4_unicode_nopad_ci AND segurado = s_codigo;
        SET i = i + 1;
    END WHILE;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_i$$
DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_a$$
DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_e$$
DROP PROCEDURE IF EXISTS sp_i_trigramas_segurado$$
DROP PROCEDURE IF EXISTS sp_e_trigramas_segurado$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_grama_i$$
CREATE TRIGGER tg_seguros_clientes_grama_i AFTER INSERT ON seguros_clientes FOR EACH ROW
BEGIN
    CALL sp_i_gramas_segurado(NEW.codigo, NEW.nome);
END$$

-- Only a change of the name or of the code touches the pieces; the name is compared byte for byte,
-- since a change the collation ignores (trailing spaces) still changes the pieces.
DROP TRIGGER IF EXISTS tg_seguros_clientes_grama_a$$
CREATE TRIGGER tg_seguros_clientes_grama_a AFTER UPDATE ON seguros_clientes FOR EACH ROW
BEGIN
    IF NOT (BINARY OLD.nome <=> BINARY NEW.nome) OR OLD.codigo <> NEW.codigo THEN
        CALL sp_e_gramas_segurado(OLD.codigo, OLD.nome);
        CALL sp_i_gramas_segurado(NEW.codigo, NEW.nome);
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_grama_e$$
CREATE TRIGGER tg_seguros_clientes_grama_e AFTER DELETE ON seguros_clientes FOR EACH ROW
BEGIN
    CALL sp_e_gramas_segurado(OLD.codigo, OLD.nome);
END$$

-- The rows already there, 50 000 codes a statement (each committed on its own), over the sequence of
-- character positions (a name has at most 70 characters).
DROP PROCEDURE IF EXISTS sp_preenche_gramas_segurados$$
CREATE PROCEDURE sp_preenche_gramas_segurados()
BEGIN
    DECLARE de INT DEFAULT (SELECT MIN(codigo) FROM seguros_clientes);
    WHILE de IS NOT NULL DO
        INSERT IGNORE INTO seguros_clientes_grama (grama, segurado)
        SELECT SUBSTRING(C.nome, P.seq, 5), C.codigo
        FROM seguros_clientes C
        JOIN seq_1_to_68 P ON P.seq <= CHAR_LENGTH(C.nome) - 2
        WHERE C.codigo BETWEEN de AND de + 49999;
        SET de = (SELECT MIN(codigo) FROM seguros_clientes WHERE codigo > de + 49999);
    END WHILE;
END$$

DELIMITER ;

CALL sp_preenche_gramas_segurados();
DROP PROCEDURE sp_preenche_gramas_segurados;
DROP TABLE IF EXISTS seguros_clientes_trigrama;

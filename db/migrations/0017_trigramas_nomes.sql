-- Trigrams of the names of the insured persons and companies (`seguros_clientes.nome`): every run of
-- three characters of a name, with the code of its row (`segurado`). A search for a part of a name of
-- at least three characters reaches the rows holding the text's trigrams through this key instead of
-- reading every name, and then checks those rows with the same LIKE as before, so it lists exactly
-- what the LIKE does. The trigram column has the name's collation: trigrams that differ only in case
-- or accents are one key, and a typed trigram finds them as the LIKE would.
-- The triggers keep the table true whatever writes a name (a screen, an import, a plain SQL client).
-- Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros_clientes_trigrama` (
    `trigrama` varchar(3) NOT NULL,
    `segurado` int NOT NULL,
    PRIMARY KEY (`trigrama`, `segurado`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- Adds the trigrams of s_nome for row s_codigo (a trigram already there stays once).
DROP PROCEDURE IF EXISTS sp_i_trigramas_segurado$$
CREATE PROCEDURE sp_i_trigramas_segurado(IN s_codigo INT, IN s_nome VARCHAR(70))
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        INSERT IGNORE INTO seguros_clientes_trigrama (trigrama, segurado)
            VALUES (SUBSTRING(s_nome, i, 3), s_codigo);
        SET i = i + 1;
    END WHILE;
END$$

-- Removes the trigrams of s_nome for row s_codigo, each through the key.
DROP PROCEDURE IF EXISTS sp_e_trigramas_segurado$$
CREATE PROCEDURE sp_e_trigramas_segurado(IN s_codigo INT, IN s_nome VARCHAR(70))
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        DELETE FROM seguros_clientes_trigrama
            WHERE trigrama = SUBSTRING(s_nome, i, 3) AND segurado = s_codigo;
        SET i = i + 1;
    END WHILE;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_i$$
CREATE TRIGGER tg_seguros_clientes_trigrama_i AFTER INSERT ON seguros_clientes FOR EACH ROW
BEGIN
    CALL sp_i_trigramas_segurado(NEW.codigo, NEW.nome);
END$$

-- Only a change of the name or of the code touches the trigrams; the name is compared byte for byte,
-- since a change the collation ignores (trailing spaces) still changes the trigrams.
DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_a$$
CREATE TRIGGER tg_seguros_clientes_trigrama_a AFTER UPDATE ON seguros_clientes FOR EACH ROW
BEGIN
    IF NOT (BINARY OLD.nome <=> BINARY NEW.nome) OR OLD.codigo <> NEW.codigo THEN
        CALL sp_e_trigramas_segurado(OLD.codigo, OLD.nome);
        CALL sp_i_trigramas_segurado(NEW.codigo, NEW.nome);
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_trigrama_e$$
CREATE TRIGGER tg_seguros_clientes_trigrama_e AFTER DELETE ON seguros_clientes FOR EACH ROW
BEGIN
    CALL sp_e_trigramas_segurado(OLD.codigo, OLD.nome);
END$$

DELIMITER ;

-- The rows already there, over the sequence of character positions (a name has at most 70
-- characters). A large registry takes a while: scripts/migrate.sh runs the statement once for each
-- range of codes, each range committed, showing how far it is, and a run cut short goes on from the
-- last range (the triggers above keep every name written meanwhile). By itself the file fills every
-- row in one statement.
-- em lotes: seguros_clientes.codigo 5000 trigramas dos nomes de segurados e empresas
INSERT IGNORE INTO seguros_clientes_trigrama (trigrama, segurado)
SELECT SUBSTRING(C.nome, P.seq, 3), C.codigo
FROM seguros_clientes C
JOIN seq_1_to_68 P ON P.seq <= CHAR_LENGTH(C.nome) - 2
WHERE C.codigo BETWEEN COALESCE(@lote_de, -2147483648) AND COALESCE(@lote_ate, 2147483647);

-- Pieces of the company names beside the company proposals (`seguros_empresa_nome`): for each proposal,
-- the pieces of its company's name as `seguros_clientes_grama` cuts them (at every position where three
-- characters or more remain, the next five characters), with the proposal's listing key (`proposta`,
-- `seguro`). A search of the company proposals by a part of a name reads the proposals holding the text's
-- rarest piece in listing order and stops at its limit, instead of reading every name holding the piece
-- (persons too) and sorting their proposals. A proposal whose name is not known beside it (NULL) holds
-- one row with an empty piece, read by every such search: its company's own name decides, as it does for
-- every row.
-- The piece column has the name pieces' collation, so a piece matches here what it matches there.
-- The triggers keep the table true whatever writes the proposals' names (which follow every write of a
-- proposal or a company). Each writes and removes its rows by their whole key, a piece repeated in a
-- name once, and reads nothing: saving a proposal locks only its own rows here, so stations saving
-- proposals at once never wait on each other's ranges. Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros_empresa_grama` (
    `grama` varchar(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_nopad_ci NOT NULL,
    `proposta` varchar(20) NOT NULL,
    `seguro` int NOT NULL,
    PRIMARY KEY (`grama`, `proposta`, `seguro`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- Adds (s_incluir) or removes the rows of a proposal's name: each distinct piece once (pieces equal in
-- the column's collation are one key), or the empty piece for a name not known.
DROP PROCEDURE IF EXISTS sp_gramas_proposta$$
CREATE PROCEDURE sp_gramas_proposta(IN s_incluir BOOLEAN, IN s_proposta VARCHAR(20), IN s_seguro INT,
                                    IN s_nome VARCHAR(70))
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

DROP TRIGGER IF EXISTS tg_seguros_empresa_grama_i$$
CREATE TRIGGER tg_seguros_empresa_grama_i AFTER INSERT ON seguros_empresa_nome FOR EACH ROW
BEGIN
    CALL sp_gramas_proposta(TRUE, NEW.proposta, NEW.seguro, NEW.nome);
END$$

-- Only a change of the name or of the key touches the rows, compared byte for byte (a change the
-- collation ignores still changes the pieces).
DROP TRIGGER IF EXISTS tg_seguros_empresa_grama_a$$
CREATE TRIGGER tg_seguros_empresa_grama_a AFTER UPDATE ON seguros_empresa_nome FOR EACH ROW
BEGIN
    IF NOT (BINARY OLD.nome <=> BINARY NEW.nome) OR NOT (BINARY OLD.proposta <=> BINARY NEW.proposta)
       OR OLD.seguro <> NEW.seguro THEN
        CALL sp_gramas_proposta(FALSE, OLD.proposta, OLD.seguro, OLD.nome);
        CALL sp_gramas_proposta(TRUE, NEW.proposta, NEW.seguro, NEW.nome);
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_empresa_grama_e$$
CREATE TRIGGER tg_seguros_empresa_grama_e AFTER DELETE ON seguros_empresa_nome FOR EACH ROW
BEGIN
    CALL sp_gramas_proposta(FALSE, OLD.proposta, OLD.seguro, OLD.nome);
END$$

DELIMITER ;

-- The proposals already there, range by range of their codes when scripts/migrate.sh runs the file
-- (each range committed, a run cut short going on from the last one), in one statement by itself; over
-- the sequence of character positions (a name has at most 70 characters). Then the empty piece of the
-- proposals whose name is not known.
-- em lotes: seguros_empresa_nome.seguro 20000 pedaços dos nomes das empresas nas propostas
INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro)
SELECT SUBSTRING(N.nome, P.seq, 5), N.proposta, N.seguro
FROM seguros_empresa_nome N
JOIN seq_1_to_68 P ON P.seq <= CHAR_LENGTH(N.nome) - 2
WHERE N.seguro BETWEEN COALESCE(@lote_de, -2147483648) AND COALESCE(@lote_ate, 2147483647);

INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro)
SELECT '', proposta, seguro FROM seguros_empresa_nome WHERE nome IS NULL;

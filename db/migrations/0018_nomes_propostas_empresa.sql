-- The company proposals (`seguros` of type '01'; `seguro` is the proposal's code, `segurado` its
-- company's) in listing order (`proposta`, `seguro`) with the name of their company
-- (`seguros_clientes.nome`). A search for a common part of a name reads the first proposals in listing
-- order: from this table it checks each name where it reads the proposal's key, and reaches the
-- proposal and its company only for the rows that may match, instead of two rows read elsewhere for
-- every proposal it passes. A NULL name means "not known here" (no such company when the proposal was
-- written, or the company was removed): such a row always goes on to the company's own name, where the
-- search's LIKE decides, as it does for every row.
-- The name column is the company name's own definition (same collation), so a LIKE on it matches what
-- the same LIKE on the company's name does.
-- The triggers keep the table true whatever writes a proposal or a company (a screen, an import, a
-- plain SQL client). Saving a new company and its proposals, what several stations do at once, locks
-- only the rows written and the one company row read: a new company touches nothing here (no proposal
-- can name a code before it exists; one that did holds NULL), so no station waits on a range another
-- station's insert holds. Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros_empresa_nome` (
    `proposta` varchar(20) NOT NULL,
    `seguro` int NOT NULL,
    `segurado` int NULL,
    `nome` varchar(70) NULL,
    PRIMARY KEY (`proposta`, `seguro`),
    UNIQUE KEY `ix_seguros_empresa_nome_seguro` (`seguro`),
    KEY `ix_seguros_empresa_nome_segurado` (`segurado`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- A proposal's row: removed by its old code, written again while it is a company proposal. Only a
-- change of what the row holds touches it (the proposal number byte for byte, as the key keeps it).
DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_i$$
CREATE TRIGGER tg_seguros_empresa_nome_i AFTER INSERT ON seguros FOR EACH ROW
BEGIN
    IF NEW.tipo = '01' THEN
        INSERT INTO seguros_empresa_nome (proposta, seguro, segurado, nome)
            VALUES (NEW.proposta, NEW.codigo, NEW.segurado,
                    (SELECT nome FROM seguros_clientes WHERE codigo = NEW.segurado));
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_a$$
CREATE TRIGGER tg_seguros_empresa_nome_a AFTER UPDATE ON seguros FOR EACH ROW
BEGIN
    IF OLD.codigo <> NEW.codigo OR NOT (OLD.tipo <=> NEW.tipo) OR NOT (OLD.segurado <=> NEW.segurado)
       OR NOT (BINARY OLD.proposta <=> BINARY NEW.proposta) THEN
        DELETE FROM seguros_empresa_nome WHERE seguro = OLD.codigo;
        IF NEW.tipo = '01' THEN
            INSERT INTO seguros_empresa_nome (proposta, seguro, segurado, nome)
                VALUES (NEW.proposta, NEW.codigo, NEW.segurado,
                        (SELECT nome FROM seguros_clientes WHERE codigo = NEW.segurado));
        END IF;
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_e$$
CREATE TRIGGER tg_seguros_empresa_nome_e AFTER DELETE ON seguros FOR EACH ROW
BEGIN
    DELETE FROM seguros_empresa_nome WHERE seguro = OLD.codigo;
END$$

-- A company renamed: its proposals' rows take the new name. A company given another code or removed:
-- the rows of the old code no longer know their name.
DROP TRIGGER IF EXISTS tg_seguros_clientes_empresa_nome_a$$
CREATE TRIGGER tg_seguros_clientes_empresa_nome_a AFTER UPDATE ON seguros_clientes FOR EACH ROW
BEGIN
    IF OLD.codigo <> NEW.codigo THEN
        UPDATE seguros_empresa_nome SET nome = NULL WHERE segurado = OLD.codigo;
    END IF;
    IF NOT (BINARY OLD.nome <=> BINARY NEW.nome) OR OLD.codigo <> NEW.codigo THEN
        UPDATE seguros_empresa_nome SET nome = NEW.nome WHERE segurado = NEW.codigo;
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_empresa_nome_e$$
CREATE TRIGGER tg_seguros_clientes_empresa_nome_e AFTER DELETE ON seguros_clientes FOR EACH ROW
BEGIN
    UPDATE seguros_empresa_nome SET nome = NULL WHERE segurado = OLD.codigo;
END$$

DELIMITER ;

-- The proposals already there, range by range of their codes when scripts/migrate.sh runs the file
-- (each range committed, a run cut short going on from the last one), in one statement by itself.
-- em lotes: seguros.codigo 20000 nomes das empresas nas propostas
INSERT IGNORE INTO seguros_empresa_nome (proposta, seguro, segurado, nome)
SELECT S.proposta, S.codigo, S.segurado, C.nome
FROM seguros S
LEFT JOIN seguros_clientes C ON C.codigo = S.segurado
WHERE S.tipo = '01'
  AND S.codigo BETWEEN COALESCE(@lote_de, -2147483648) AND COALESCE(@lote_ate, 2147483647);

-- The company proposals (`seguros` of type '01'; `seguro` is the proposal's code) in listing order
-- (`proposta`, `seguro`) with the name of their company (`seguros_clientes.nome` of `segurado`; NULL
-- when there is no such company). A search for a common part of a name reads the first proposals in
-- listing order: from this table it checks each name where it reads the proposal's key, and reaches
-- the proposal and its company only for the names that match, instead of two rows read elsewhere for
-- every proposal it passes.
-- The name column is the company name's own definition (same collation), so a LIKE on it matches what
-- the same LIKE on the company's name does.
-- The triggers keep the table true whatever writes a proposal or a company (a screen, an import, a
-- plain SQL client). Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros_empresa_nome` (
    `proposta` varchar(20) NOT NULL,
    `seguro` int NOT NULL,
    `nome` varchar(70) NULL,
    PRIMARY KEY (`proposta`, `seguro`),
    UNIQUE KEY `ix_seguros_empresa_nome_seguro` (`seguro`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER $$

-- A proposal's row: removed by its old code, written again while it is a company proposal. Only a
-- change of what the row holds touches it (the proposal number byte for byte, as the key keeps it).
DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_i$$
CREATE TRIGGER tg_seguros_empresa_nome_i AFTER INSERT ON seguros FOR EACH ROW
BEGIN
    IF NEW.tipo = '01' THEN
        INSERT INTO seguros_empresa_nome (proposta, seguro, nome)
            VALUES (NEW.proposta, NEW.codigo, (SELECT nome FROM seguros_clientes WHERE codigo = NEW.segurado));
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_a$$
CREATE TRIGGER tg_seguros_empresa_nome_a AFTER UPDATE ON seguros FOR EACH ROW
BEGIN
    IF OLD.codigo <> NEW.codigo OR NOT (OLD.tipo <=> NEW.tipo) OR NOT (OLD.segurado <=> NEW.segurado)
       OR NOT (BINARY OLD.proposta <=> BINARY NEW.proposta) THEN
        DELETE FROM seguros_empresa_nome WHERE seguro = OLD.codigo;
        IF NEW.tipo = '01' THEN
            INSERT INTO seguros_empresa_nome (proposta, seguro, nome)
                VALUES (NEW.proposta, NEW.codigo,
                        (SELECT nome FROM seguros_clientes WHERE codigo = NEW.segurado));
        END IF;
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_empresa_nome_e$$
CREATE TRIGGER tg_seguros_empresa_nome_e AFTER DELETE ON seguros FOR EACH ROW
BEGIN
    DELETE FROM seguros_empresa_nome WHERE seguro = OLD.codigo;
END$$

-- A company's name reaches the rows of its proposals (through the proposals' `segurado` index); a
-- company removed or given another code leaves its old proposals without a name.
DROP TRIGGER IF EXISTS tg_seguros_clientes_empresa_nome_i$$
CREATE TRIGGER tg_seguros_clientes_empresa_nome_i AFTER INSERT ON seguros_clientes FOR EACH ROW
BEGIN
    UPDATE seguros_empresa_nome N JOIN seguros S ON S.codigo = N.seguro
        SET N.nome = NEW.nome WHERE S.segurado = NEW.codigo AND S.tipo = '01';
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_empresa_nome_a$$
CREATE TRIGGER tg_seguros_clientes_empresa_nome_a AFTER UPDATE ON seguros_clientes FOR EACH ROW
BEGIN
    IF OLD.codigo <> NEW.codigo THEN
        UPDATE seguros_empresa_nome N JOIN seguros S ON S.codigo = N.seguro
            SET N.nome = NULL WHERE S.segurado = OLD.codigo AND S.tipo = '01';
    END IF;
    IF NOT (BINARY OLD.nome <=> BINARY NEW.nome) OR OLD.codigo <> NEW.codigo THEN
        UPDATE seguros_empresa_nome N JOIN seguros S ON S.codigo = N.seguro
            SET N.nome = NEW.nome WHERE S.segurado = NEW.codigo AND S.tipo = '01';
    END IF;
END$$

DROP TRIGGER IF EXISTS tg_seguros_clientes_empresa_nome_e$$
CREATE TRIGGER tg_seguros_clientes_empresa_nome_e AFTER DELETE ON seguros_clientes FOR EACH ROW
BEGIN
    UPDATE seguros_empresa_nome N JOIN seguros S ON S.codigo = N.seguro
        SET N.nome = NULL WHERE S.segurado = OLD.codigo AND S.tipo = '01';
END$$

DELIMITER ;

-- The proposals already there.
INSERT IGNORE INTO seguros_empresa_nome (proposta, seguro, nome)
SELECT S.proposta, S.codigo, C.nome
FROM seguros S
LEFT JOIN seguros_clientes C ON C.codigo = S.segurado
WHERE S.tipo = '01';

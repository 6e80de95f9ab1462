SET NAMES utf8mb4;

-- What settled each producer-account entry a payment paid: one row per entry (`lancamento`, its
-- `conta_produtor.codigo`), naming the payment's own debit entry (`pagamento`, the same table's code): a
-- payment run's "Pagto de Comissão" debit (the entry `pagamento_produtor` names), or the debit F12 wrote
-- for a credit (`pagamento_credito`). The payment's debit has a row naming itself: a payment is never an
-- entry another payment takes. A run pays the entries of its period that have no row and writes one for
-- each entry it summed, so that the payment is the credits less the debits of the entries naming it; F12
-- refuses a credit that has one. Deleting the payment's debit deletes the rows naming it: what it settled
-- is unpaid again. Written with the payment, in its transaction.
--
-- The entries paid before this table take their rows here. F12's payments: from `pagamento_credito`.
-- The earlier runs (the debit `pagamento_produtor` names; for a day paid before that table, the
-- producer's "Pagto de Comissão" entry of the day), producer by producer, in the order of their dates
-- (then of their debits): a run paid the entries of a period it did not keep, so each run takes, among
-- the producer's entries no row names yet, dated up to the run's date and written before its debit (a
-- lower code), in date then code order, the first unbroken stretch whose credits less debits (each to
-- the cent) make exactly the run's amount; its debit names itself. A run of 0 (a net debit paid
-- nothing) takes no entry. A run whose amount no such stretch makes (its period had a filter, an entry of
-- it was changed or deleted since, its amount was changed with F3, it paid a credit F12 had paid) keeps
-- no row, nor does its debit: they count in a later run as any unpaid entry does, as they did before.
-- The producers go in ranges of codes. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `lancamento_quitado` (
    `lancamento` int NOT NULL,
    `pagamento` int NOT NULL,
    PRIMARY KEY (`lancamento`),
    KEY `ix_lancamento_quitado_pagamento` (`pagamento`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- F12's payments: the credit, and the debit itself, each naming the debit (both still there).
INSERT IGNORE INTO `lancamento_quitado` (`lancamento`, `pagamento`)
SELECT K.`credito`, K.`debito` FROM `pagamento_credito` K
JOIN `conta_produtor` C ON C.`codigo` = K.`credito`
JOIN `conta_produtor` D ON D.`codigo` = K.`debito`;
INSERT IGNORE INTO `lancamento_quitado` (`lancamento`, `pagamento`)
SELECT K.`debito`, K.`debito` FROM `pagamento_credito` K
JOIN `conta_produtor` C ON C.`codigo` = K.`credito`
JOIN `conta_produtor` D ON D.`codigo` = K.`debito`;

DELIMITER $$

-- The earlier runs of the producers s_de..s_ate, as the header says.
CREATE OR REPLACE PROCEDURE sp_quita_pagamentos_anteriores(IN s_de INT, IN s_ate INT)
BEGIN
    DECLARE v_fim BOOLEAN DEFAULT FALSE;
    DECLARE v_vendedor INT;
    DECLARE v_data DATE;
    DECLARE v_debito INT;
    DECLARE v_valor BIGINT;
    DECLARE v_de INT;
    DECLARE v_ate INT;
    DECLARE pagamentos CURSOR FOR
        SELECT `vendedor`, `data`, `debito`, `valor` FROM quitacao_pagamentos
        ORDER BY `vendedor`, `data`, `debito`;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fim = TRUE;

    DROP TEMPORARY TABLE IF EXISTS quitacao_pagamentos, quitacao_candidatos, quitacao_fins;
    -- The runs whose debit no row names yet, with their amounts in centavos.
    CREATE TEMPORARY TABLE quitacao_pagamentos (PRIMARY KEY (`debito`))
        SELECT C.`vendedor`, C.`data`, C.`codigo` AS `debito`,
               CAST(ROUND(CAST(COALESCE(C.`debito`, 0) AS DECIMAL(20,6)), 2) * 100 AS SIGNED) AS `valor`
        FROM `conta_produtor` C
        WHERE C.`vendedor` BETWEEN s_de AND s_ate
          AND (EXISTS (SELECT 1 FROM `pagamento_produtor` P WHERE P.`lancamento` = C.`codigo`)
               OR (C.`historico` = _utf8mb4'Pagto de Comissão' COLLATE utf8mb4_unicode_ci
                   AND NOT EXISTS (SELECT 1 FROM `pagamento_produtor` P
                                   WHERE P.`vendedor` = C.`vendedor` AND P.`data` = C.`data`)))
          AND NOT EXISTS (SELECT 1 FROM `lancamento_quitado` Q WHERE Q.`lancamento` = C.`codigo`);
    -- A run's candidates, numbered in date then code order, each with the sum of the candidates before it
    -- (`antes`) and up to it (`depois`, also in quitacao_fins, which a statement reads beside them).
    CREATE TEMPORARY TABLE quitacao_candidatos (
        `n` INT NOT NULL PRIMARY KEY,
        `codigo` INT NOT NULL,
        `antes` BIGINT NOT NULL,
        `depois` BIGINT NOT NULL);
    CREATE TEMPORARY TABLE quitacao_fins (
        `n` INT NOT NULL PRIMARY KEY,
        `depois` BIGINT NOT NULL,
        KEY (`depois`, `n`));
    OPEN pagamentos;
    cada_pagamento: LOOP
        FETCH pagamentos INTO v_vendedor, v_data, v_debito, v_valor;
        IF v_fim THEN
            LEAVE cada_pagamento;
        END IF;
        IF v_valor > 0 THEN
            DELETE FROM quitacao_candidatos;
            DELETE FROM quitacao_fins;
            INSERT INTO quitacao_candidatos (`n`, `codigo`, `antes`, `depois`)
                SELECT ROW_NUMBER() OVER (ORDER BY T.`data`, T.`codigo`), T.`codigo`,
                       SUM(T.`centavos`) OVER (ORDER BY T.`data`, T.`codigo` ROWS UNBOUNDED PRECEDING)
                           - T.`centavos`,
                       SUM(T.`centavos`) OVER (ORDER BY T.`data`, T.`codigo` ROWS UNBOUNDED PRECEDING)
                FROM (SELECT C.`codigo`, C.`data`,
                             CAST(ROUND(CAST(COALESCE(C.`credito`, 0) AS DECIMAL(20,6)), 2) * 100 AS SIGNED)
                                 - CAST(ROUND(CAST(COALESCE(C.`debito`, 0) AS DECIMAL(20,6)), 2) * 100
                                        AS SIGNED) AS `centavos`
                      FROM `conta_produtor` C
                      WHERE C.`vendedor` = v_vendedor AND C.`data` <= v_data AND C.`codigo` < v_debito
                        AND NOT EXISTS (SELECT 1 FROM `lancamento_quitado` Q
                                        WHERE Q.`lancamento` = C.`codigo`)) T;
            INSERT INTO quitacao_fins (`n`, `depois`) SELECT `n`, `depois` FROM quitacao_candidatos;
            -- The first candidate that starts a stretch making the amount, and where the shortest one ends.
            SET v_de = (SELECT MIN(A.`n`) FROM quitacao_candidatos A
                        WHERE EXISTS (SELECT 1 FROM quitacao_fins B
                                      WHERE B.`depois` = A.`antes` + v_valor AND B.`n` >= A.`n`));
            IF v_de IS NOT NULL THEN
                SET v_ate = (SELECT MIN(B.`n`) FROM quitacao_fins B
                             WHERE B.`n` >= v_de
                               AND B.`depois` = (SELECT A.`antes` FROM quitacao_candidatos A
                                                 WHERE A.`n` = v_de) + v_valor);
                INSERT INTO `lancamento_quitado` (`lancamento`, `pagamento`)
                    SELECT `codigo`, v_debito FROM quitacao_candidatos WHERE `n` BETWEEN v_de AND v_ate;
                INSERT INTO `lancamento_quitado` (`lancamento`, `pagamento`) VALUES (v_debito, v_debito);
            END IF;
        ELSE
            INSERT INTO `lancamento_quitado` (`lancamento`, `pagamento`) VALUES (v_debito, v_debito);
        END IF;
    END LOOP;
    CLOSE pagamentos;
    DROP TEMPORARY TABLE IF EXISTS quitacao_pagamentos, quitacao_candidatos, quitacao_fins;
END$$

DELIMITER ;

-- em lotes: conta_produtor.vendedor 50 pagamentos anteriores dos produtores
CALL sp_quita_pagamentos_anteriores(COALESCE(@lote_de, -2147483648), COALESCE(@lote_ate, 2147483647));

DROP PROCEDURE IF EXISTS sp_quita_pagamentos_anteriores;

SET NAMES utf8mb4;

-- The cash movement each settlement of a document posted: one row per settled document (`tabela` 'R' a
-- receivable, 'P' a payable; `documento` its `cod`), naming the movement (`financeiro.codigo`) the
-- settlement wrote, or NULL when it posted none (an installment written already paid, a statement line,
-- a manual installment settlement). A cancellation reverses exactly that movement, and nothing when there
-- is none; a settled document without a row was settled before this table and is reversed as it always
-- was. Written by the settlement, emptied by its cancellation. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `baixa_movimento` (
    `tabela` varchar(1) NOT NULL,
    `documento` int NOT NULL,
    `movimento` int DEFAULT NULL,
    PRIMARY KEY (`tabela`, `documento`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The payment run names its producer-account entry ("Pagto de Comissão") beside its bank movement, so
-- that undoing a payment day removes the run's own entries and movements and never an advance written
-- that day with the same description. A producer paid nothing that day has an entry and no movement.
-- The entries of the runs already posted are named once here: the run writes one per producer and date.
ALTER TABLE `pagamento_produtor`
    ADD COLUMN IF NOT EXISTS `lancamento` int DEFAULT NULL,
    MODIFY `movimento` int DEFAULT NULL,
    ADD KEY IF NOT EXISTS `ix_pagamento_produtor_data` (`data`);

UPDATE `pagamento_produtor` P
SET P.`lancamento` = (SELECT MIN(C.`codigo`) FROM `conta_produtor` C
                      WHERE C.`vendedor` = P.`vendedor` AND C.`data` = P.`data`
                        AND C.`historico` = 'Pagto de Comissão')
WHERE P.`lancamento` IS NULL;

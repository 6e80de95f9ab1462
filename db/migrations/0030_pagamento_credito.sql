SET NAMES utf8mb4;

-- The debit that paid a producer's credit with F12 on the account screen: one row per credit paid
-- (`credito`, its `conta_produtor.codigo`), naming the debit written for it (`debito`, the same table's
-- code). A credit is paid once: a second payment, or one asked for from a list read before the first, is
-- refused. Deleting the debit (or the credit) deletes the row, and the credit can be paid again. A credit
-- paid before this table has no row and is taken as unpaid, as it always was. Written beside the debit, in
-- its transaction. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `pagamento_credito` (
    `credito` int NOT NULL,
    `debito` int NOT NULL,
    PRIMARY KEY (`credito`),
    UNIQUE KEY `ix_pagamento_credito_debito` (`debito`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The credits the call-center commission run wrote: one row per credit (`lancamento`, its
-- `conta_produtor.codigo`) with the seller, branch and history text of the run. A run again for that seller,
-- branch and history replaces the credits named here that are still unpaid, and only those: never a debit,
-- never a credit paid since (`pagamento_credito`). A credit written before this table has no row; the run
-- decides about those by the debits of the same seller, branch and history. Deleting the credit deletes
-- its row. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `comissao_callcenter` (
    `lancamento` int NOT NULL,
    `vendedor` int NOT NULL,
    `corretora` int NOT NULL,
    `historico` varchar(50) NOT NULL,
    PRIMARY KEY (`lancamento`),
    KEY `ix_comissao_callcenter_vendedor` (`vendedor`, `corretora`, `historico`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

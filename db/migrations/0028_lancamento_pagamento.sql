SET NAMES utf8mb4;

-- What a producer account entry typed on its screen paid with: the cash movement (`financeiro.codigo`)
-- an entry paid in cash or by transfer wrote, or the payable document (`docpagar.cod`) of the cheque an
-- entry paid by cheque wrote. Deleting the entry takes exactly those (a cheque already paid is kept and
-- the deletion refused). An entry without a row wrote neither, or was written before this table: its
-- deletion takes the entry alone, as it always did. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `lancamento_pagamento` (
    `lancamento` int NOT NULL,
    `movimento` int DEFAULT NULL,
    `docpagar` int DEFAULT NULL,
    PRIMARY KEY (`lancamento`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

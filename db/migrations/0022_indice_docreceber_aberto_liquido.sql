SET NAMES utf8mb4;

-- The totals of the open receivables ("Vencidos R$", "À Vencer R$", "Em Aberto R$") add up the net
-- amounts of the open documents before or after a date: with the amount in the index they are read from
-- it alone instead of from every document's row. Runs again unchanged.
ALTER TABLE `docreceber`
    ADD KEY IF NOT EXISTS `ix_docreceber_aberto_liquido` (`pgto`, `vencto`, `liquido`);

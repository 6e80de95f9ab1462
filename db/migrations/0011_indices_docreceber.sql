-- Indexes the receivables search starts from: the open documents by due date (overdue, to come, open
-- with a due range), the invoice, the amount, and the documents of a type by due date. Runs again
-- unchanged.
SET NAMES utf8mb4;

ALTER TABLE `docreceber`
    ADD KEY IF NOT EXISTS `ix_docreceber_pgto_vencto` (`pgto`, `vencto`),
    ADD KEY IF NOT EXISTS `ix_docreceber_docorigem` (`docorigem`),
    ADD KEY IF NOT EXISTS `ix_docreceber_valor` (`valor`),
    ADD KEY IF NOT EXISTS `ix_docreceber_tipo_vencto` (`tipo`, `vencto`);

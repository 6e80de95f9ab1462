SET NAMES utf8mb4;

-- The receivables search by branch ("Em Aberto", "V&encidas", "À Ve&ncer" with a branch chosen): the
-- open documents of one branch in due-date order, and their totals, read from one index instead of
-- intersecting the branch and payment-date indexes and sorting. It starts with the branch, so the
-- branch-only index it replaces is no longer needed. Runs again unchanged.
ALTER TABLE `docreceber`
    ADD KEY IF NOT EXISTS `ix_docreceber_empresa_pgto_vencto` (`empresa`, `pgto`, `vencto`),
    DROP KEY IF EXISTS `ix_docreceber_empresa`;

-- The open documents of one type, in due-date order (the open-documents search by type). Runs again
-- unchanged.
SET NAMES utf8mb4;

ALTER TABLE `docreceber`
    ADD KEY IF NOT EXISTS `ix_docreceber_tipo_pgto_vencto` (`tipo`, `pgto`, `vencto`);

-- The stored overdue charges of the receivables are reset before every search. This flag marks the
-- rows whose stored charges differ from the reset state (no days, interest or fine; amount with
-- charges equal to the net amount), so the reset finds them through its index instead of rewriting
-- the whole table.
SET NAMES utf8mb4;

ALTER TABLE `docreceber`
    ADD COLUMN IF NOT EXISTS `encargos_pendentes` int AS (
        `juros1` IS NOT NULL OR `multa1` IS NOT NULL OR `atraso` IS NOT NULL
        OR NOT (`valoratraso` <=> `liquido`)) VIRTUAL,
    ADD KEY IF NOT EXISTS `ix_docreceber_encargos_pendentes` (`encargos_pendentes`);

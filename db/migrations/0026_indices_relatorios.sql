SET NAMES utf8mb4;

-- The long listings of the company-plan reports (the commission report, the analytic sales map) read
-- the keys of a period's proposals in production and proposal order, filtered by status, dates, branch,
-- insurer and seller, joined to the registries and with the amounts the commission report adds up: this
-- index holds all of it in that order, so they are read from it alone, without a sort and without
-- reaching each proposal's row.
-- The delinquency report reads the open, overdue installments with what joins them to their proposal
-- and their amount: from this index alone, in due-date order.
-- Runs again unchanged.
ALTER TABLE `seguros`
    ADD KEY IF NOT EXISTS `ix_seguros_tipo_producao_relatorios`
        (`tipo`, `producao`, `proposta`, `codigo`, `status_prop`, `efetivacao`, `empresa`, `seguradora`,
         `vendedor`, `produto`, `segurado`, `vlrcomissionado`, `com2`);
ALTER TABLE `docreceber`
    ADD KEY IF NOT EXISTS `ix_docreceber_aberto_proposta` (`pgto`, `vencto`, `cliente`, `doc`, `nf`, `valor`);

-- Indexes of the payables search: the authorization filter and the amount filter start from them
-- (the other filters already have theirs). Runs again unchanged.
ALTER TABLE docpagar
    ADD KEY IF NOT EXISTS `ix_docpagar_autorizado` (`Autorizado`),
    ADD KEY IF NOT EXISTS `ix_docpagar_valor` (`valor`);

-- Indexes the searches start from. The company proposals' search lists proposals of one type in
-- proposal-number order and stops at its row limit; by company name it reaches the proposals of the
-- matching companies and sorts only their keys (with the columns its joins need). Runs again unchanged.
ALTER TABLE seguros
    ADD KEY IF NOT EXISTS `ix_seguros_tipo_proposta` (`tipo`, `proposta`, `codigo`),
    ADD KEY IF NOT EXISTS `ix_seguros_segurado_tipo_proposta` (`segurado`, `tipo`, `proposta`, `vendedor`, `seguradora`, `produto`);

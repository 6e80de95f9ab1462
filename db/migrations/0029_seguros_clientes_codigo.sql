SET NAMES utf8mb4;

-- The company-plan synthetic map counts a proposal only when its insured person is registered: a
-- look-up per proposal of the whole period. This index holds the codes alone, so that look-up reads a
-- few megabytes instead of reaching each person's row. Runs again unchanged.
ALTER TABLE `seguros_clientes`
    ADD KEY IF NOT EXISTS `ix_seguros_clientes_codigo` (`codigo`);

-- A blank proposal number is handed over ('E') when it is registered: the program writes no status,
-- the column's default gives it. Rows already stored keep their value.
ALTER TABLE `control_propostas` MODIFY `status` varchar(1) NULL DEFAULT 'E';
-- The batch write-off reads the handed-over numbers of every seller.
ALTER TABLE `control_propostas` ADD KEY IF NOT EXISTS `ix_control_propostas_status` (`status`);

-- A row added through its form is active until F12 turns it off: every `ativo` column takes 'S'
-- when an insert leaves it out. Rows already stored keep their value, an empty one included.
ALTER TABLE `empresas` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `fornecedores` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `produtos` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `regiao` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `origemvendas` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `canalvendas` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `entidades` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `adma` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `statusprop` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';
ALTER TABLE `tiposolcall` MODIFY `ativo` varchar(1) NULL DEFAULT 'S';

SET NAMES utf8mb4;

-- Indexes of the checks the commission statement import and the producer payment run make for each
-- line and each producer before writing.
-- The import asks whether a policy's installment already has its producer credit (by policy and
-- installment, with the insurer), which without an index read every producer-account entry per line.
-- The payment run asks whether the day's bank movement of a producer is already posted (by date and
-- description); the date alone read every movement of that day per producer. The date-only index is a
-- prefix of the new one, so it goes. Runs again unchanged.
ALTER TABLE `conta_produtor`
    ADD KEY IF NOT EXISTS `ix_conta_produtor_apolice_parcelas` (`apolice`, `parcelas`, `seguradora`);
ALTER TABLE `financeiro`
    ADD KEY IF NOT EXISTS `ix_financeiro_data_historico` (`data`, `historico`),
    DROP KEY IF EXISTS `ix_financeiro_data`;

SET NAMES utf8mb4;

-- Indexes of the keys that name a cash or bank movement, or a producer-account entry, as an operation's
-- own: the entry's payment typed on the producer account screen, the payment run's movement and entry,
-- the document's settlement. Undoing a day paid before the run kept its keys, and changing the amount of
-- such a day's payment, ask for each movement and entry they found whether a key names it; without these
-- each question read the whole of every key table. Runs again unchanged.
ALTER TABLE `lancamento_pagamento`
    ADD KEY IF NOT EXISTS `ix_lancamento_pagamento_movimento` (`movimento`);
ALTER TABLE `pagamento_produtor`
    ADD KEY IF NOT EXISTS `ix_pagamento_produtor_movimento` (`movimento`),
    ADD KEY IF NOT EXISTS `ix_pagamento_produtor_lancamento` (`lancamento`);
ALTER TABLE `baixa_movimento`
    ADD KEY IF NOT EXISTS `ix_baixa_movimento_movimento` (`movimento`);

SET NAMES utf8mb4;

-- The remainder a partial payment left, beside the settlement's movement: `resto` is the `cod` of the
-- document the settlement wrote for the amount not paid, 0 when it wrote none, NULL for a settlement
-- written before this column (its remainder is found by its number, as it always was). A cancellation
-- that deletes the remainder takes exactly that document. Runs again unchanged.
ALTER TABLE `baixa_movimento`
    ADD COLUMN IF NOT EXISTS `resto` int DEFAULT NULL;

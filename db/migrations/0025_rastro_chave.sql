SET NAMES utf8mb4;

-- Each audit row's own key, numbered in the order the rows were written (the rows there are now in the
-- order the table holds them, which is the order they were written in). The audit report reads its
-- rows a batch at a time by it, and rows of one day and operator keep the order the index of date and
-- operator gave them, which is this key's. Runs again unchanged.
ALTER TABLE `rastro`
    ADD COLUMN IF NOT EXISTS `codigo` int NOT NULL AUTO_INCREMENT PRIMARY KEY;

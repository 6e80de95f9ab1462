SET NAMES utf8mb4;

-- The stored overdue charges of the receivables are what the latest search of any station leaves on
-- them. The search's rule (whether it computes them, up to which date, with which rates, for which
-- client) is kept here with its number among every station's searches, and the number of the latest
-- one written to the end: whichever station writes the charges writes the latest search's, so an older
-- search is never written over a newer one and a station that closes its screen leaves its search to
-- the station writing. One row. Runs again unchanged.
CREATE TABLE IF NOT EXISTS `encargos_alvo` (
    `id` int NOT NULL,
    `ordem` int NOT NULL DEFAULT 0,
    `escrita` int NOT NULL DEFAULT 0,
    `calcula` int NOT NULL DEFAULT 0,
    `referencia` date NULL,
    `juros1` double NULL,
    `multa1` double NULL,
    `cliente` int NULL,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO `encargos_alvo` (`id`) VALUES (1);

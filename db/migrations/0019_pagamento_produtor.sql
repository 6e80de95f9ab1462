-- The producers' payment run's own bank movements: one row per producer and payment date, naming the
-- movement (`financeiro.codigo`) the run wrote for that producer on that date. The run finds its
-- movement here, never by the movement's description, which a producer's advance paid by transfer or
-- in cash shares ("Vlr ref pagto " and the name); the key keeps one movement of the run per producer
-- and date. A row whose movement was deleted or moved to another date since counts as none, and the
-- run's next movement for that producer and date takes its place. Only the run writes it. Runs again
-- unchanged.
SET NAMES utf8mb4;

CREATE TABLE IF NOT EXISTS `pagamento_produtor` (
    `vendedor` int NOT NULL,
    `data` date NOT NULL,
    `movimento` int NOT NULL,
    PRIMARY KEY (`vendedor`, `data`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

SET NAMES utf8mb4;

-- The call-center contact's origin: the entry screen offers the active sales origins whose code fits
-- the contact's one-character column, and the contact screens name the codes 1 to 5 themselves
-- ("Chat", "Contrate", "Me Ligue", "Ligação", "Smartzap"). A new database gets those five, so the
-- first contact can be recorded; an origin that already holds one of these codes is left as it is.
INSERT INTO origemvendas (codigo, descricao, ativo) VALUES
    (1, 'CHAT', 'S'),
    (2, 'CONTRATE', 'S'),
    (3, 'ME LIGUE', 'S'),
    (4, 'LIGAÇÃO', 'S'),
    (5, 'SMARTZAP', 'S')
ON DUPLICATE KEY UPDATE codigo = codigo;

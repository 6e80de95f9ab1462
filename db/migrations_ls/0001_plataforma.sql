-- The second database ("plataforma") into which company proposals are copied: its proposals, persons
-- and holder links, and the insert procedures the copy calls. Applied by scripts/migrate.sh with
-- QUORVEL_MIGRATIONS pointing at this folder. Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

CREATE TABLE IF NOT EXISTS `seguros` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `tipo` varchar(2) NULL,
    `operador` varchar(30) NULL,
    `data_operacao` date NULL,
    `produto` int NULL,
    `proposta` varchar(20) NULL,
    `producao` date NULL,
    `seguradora` int NULL,
    `vendedor` int NULL,
    `status_prop` int NULL,
    `ntitular` varchar(1) NULL,
    `tipoSPG` varchar(1) NULL,
    `v18` int NULL,
    `v23` int NULL,
    `vlrcomissionado` double NULL,
    `segurado` int NULL,
    `vencto1a` date NULL,
    `valor1a` double NULL,
    `vlrparcelas` double NULL,
    `empresa` int NULL,
    `produtor` int NULL,
    `adm_super` int NULL,
    `contrato` varchar(20) NULL,
    `contratoii` varchar(20) NULL,
    `efetivacao` date NULL,
    `acomodacao` varchar(1) NULL,
    `reembolso` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_seguros_proposta_producao` (`proposta`, `producao`),
    KEY `ix_seguros_operador` (`operador`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS `seguros_clientes` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `cnpj_cpf` varchar(14) NULL,
    `nome` varchar(70) NOT NULL,
    `fantasia` varchar(40) NULL,
    `endereco` varchar(70) NULL,
    `bairro` varchar(30) NULL,
    `cep` varchar(8) NULL,
    `cidade` varchar(40) NULL,
    `estado` varchar(2) NULL,
    `email` varchar(40) NULL,
    `home` varchar(40) NULL,
    `fone1` varchar(11) NULL,
    `fone2` varchar(11) NULL,
    `fone3` varchar(11) NULL,
    `contato` varchar(30) NULL,
    `sexo` varchar(1) NULL,
    `dtnasc` date NULL,
    `nacionalidade` varchar(4) NULL,
    `rg` varchar(15) NULL,
    `emissaorg` date NULL,
    `orgaorg` varchar(10) NULL,
    `EstCivil` varchar(1) NULL,
    `profissao` varchar(30) NULL,
    `Aposentado` varchar(1) NULL,
    `TempoServico` varchar(1) NULL,
    `Invalidez` varchar(1) NULL,
    `mae` varchar(50) NULL,
    `peso` varchar(5) NULL,
    `altura` varchar(5) NULL,
    `matricula` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_seguros_clientes_cnpj_cpf` (`cnpj_cpf`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS `seguros_idclientes` (
    `seguro` int NOT NULL,
    `favorecido` int NOT NULL,
    `tipo` varchar(1) NULL,
    `carencia` varchar(1) NULL,
    `convenio` varchar(20) NULL,
    KEY `ix_seguros_idclientes_seguro_favorecido` (`seguro`, `favorecido`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS sp_i_segurados;
DROP PROCEDURE IF EXISTS sp_i_titulares;
DROP PROCEDURE IF EXISTS sp_i_segurospme;

DELIMITER $$

CREATE PROCEDURE sp_i_segurados(
    IN s_cnpj_cpf VARCHAR(14), IN s_nome VARCHAR(70), IN s_fantasia VARCHAR(40),
    IN s_endereco VARCHAR(70), IN s_bairro VARCHAR(30), IN s_cep VARCHAR(8),
    IN s_cidade VARCHAR(40), IN s_estado VARCHAR(2), IN s_email VARCHAR(40), IN s_home VARCHAR(40),
    IN s_fone1 VARCHAR(11), IN s_fone2 VARCHAR(11), IN s_fone3 VARCHAR(11), IN s_contato VARCHAR(30))
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `fantasia`, `endereco`, `bairro`, `cep`, `cidade`, `estado`, `email`,
        `home`, `fone1`, `fone2`, `fone3`, `contato`)
    VALUES (
        s_cnpj_cpf, s_nome, s_fantasia, s_endereco, s_bairro, s_cep, s_cidade, s_estado, s_email,
        s_home, s_fone1, s_fone2, s_fone3, s_contato);
END$$

CREATE PROCEDURE sp_i_titulares(
    IN s_cnpj_cpf VARCHAR(14), IN s_nome VARCHAR(70), IN s_endereco VARCHAR(70),
    IN s_bairro VARCHAR(30), IN s_cep VARCHAR(8), IN s_cidade VARCHAR(40), IN s_estado VARCHAR(2),
    IN s_email VARCHAR(40), IN s_sexo VARCHAR(1), IN s_dtnasc DATE, IN s_nacionalidade VARCHAR(4),
    IN s_rg VARCHAR(15), IN s_emissaorg DATE, IN s_orgaorg VARCHAR(10), IN s_EstCivil VARCHAR(1),
    IN s_profissao VARCHAR(30), IN s_Aposentado VARCHAR(1), IN s_TempoServico VARCHAR(1),
    IN s_Invalidez VARCHAR(1), IN s_mae VARCHAR(50), IN s_peso VARCHAR(5), IN s_altura VARCHAR(5),
    IN s_matricula INT)
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `endereco`, `bairro`, `cep`, `cidade`, `estado`, `email`, `sexo`,
        `dtnasc`, `nacionalidade`, `rg`, `emissaorg`, `orgaorg`, `EstCivil`, `profissao`,
        `Aposentado`, `TempoServico`, `Invalidez`, `mae`, `peso`, `altura`, `matricula`)
    VALUES (
        s_cnpj_cpf, s_nome, s_endereco, s_bairro, s_cep, s_cidade, s_estado, s_email, s_sexo,
        s_dtnasc, s_nacionalidade, s_rg, s_emissaorg, s_orgaorg, s_EstCivil, s_profissao,
        s_Aposentado, s_TempoServico, s_Invalidez, s_mae, s_peso, s_altura, s_matricula);
END$$

CREATE PROCEDURE sp_i_segurospme(
    IN s_tipo VARCHAR(2), IN s_operador VARCHAR(30), IN s_data_operacao DATE, IN s_produto INT,
    IN s_proposta VARCHAR(20), IN s_producao DATE, IN s_seguradora INT, IN s_vendedor INT,
    IN s_status_prop INT, IN s_ntitular VARCHAR(1), IN s_tipoSPG VARCHAR(1), IN s_v18 INT, IN s_v23 INT,
    IN s_vlrcomissionado DOUBLE, IN s_segurado INT, IN s_vencto1a DATE, IN s_valor1a DOUBLE,
    IN s_vlrparcelas DOUBLE, IN s_empresa INT, IN s_produtor INT, IN s_adm_super INT,
    IN s_contrato VARCHAR(20), IN s_contratoii VARCHAR(20), IN s_efetivacao DATE,
    IN s_acomodacao VARCHAR(1), IN s_reembolso INT)
BEGIN
    INSERT INTO seguros (
        `tipo`, `operador`, `data_operacao`, `produto`, `proposta`, `producao`, `seguradora`, `vendedor`,
        `status_prop`, `ntitular`, `tipoSPG`, `v18`, `v23`, `vlrcomissionado`, `segurado`, `vencto1a`,
        `valor1a`, `vlrparcelas`, `empresa`, `produtor`, `adm_super`, `contrato`, `contratoii`,
        `efetivacao`, `acomodacao`, `reembolso`)
    VALUES (
        s_tipo, s_operador, s_data_operacao, s_produto, s_proposta, s_producao, s_seguradora, s_vendedor,
        s_status_prop, s_ntitular, s_tipoSPG, s_v18, s_v23, s_vlrcomissionado, s_segurado, s_vencto1a,
        s_valor1a, s_vlrparcelas, s_empresa, s_produtor, s_adm_super, s_contrato, s_contratoii,
        s_efetivacao, s_acomodacao, s_reembolso);
END$$

DELIMITER ;

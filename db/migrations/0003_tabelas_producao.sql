-- Production tables: proposals and policies of every line, the persons on them, their links,
-- notes, vehicles and claims, blank proposal numbers, inclusion/exclusion requests, call center
-- contacts and goals, and the ranking reports' scratch table.
-- Column names keep the letter case the program uses; MariaDB matches column names in any case
-- and the server runs with lower_case_table_names=1, so table names are matched in any case too.
-- Generated keys (`codigo`, `cod`) come from AUTO_INCREMENT; the program never writes them.
-- Empty dates are stored either as NULL or as the zero date 0000-00-00, which the server accepts.
SET NAMES utf8mb4;

-- Proposals and policies of every product line. A new row is found again by proposal and insurer,\n-- a pair that nothing keeps unique.
CREATE TABLE IF NOT EXISTS `seguros` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `segurado` int NULL,
    `tipo` varchar(2) NULL,
    `operador` varchar(30) NULL,
    `data_operacao` date NULL,
    `produto` int NOT NULL,
    `proposta` varchar(20) NOT NULL,
    `apolice` varchar(20) NULL,
    `seguradora` int NOT NULL,
    `vendedor` int NOT NULL,
    `ntitular` varchar(1) NULL,
    `tipoSPG` varchar(1) NULL,
    `tipoAdesao` varchar(1) NULL,
    `cat_func` varchar(1) NULL,
    `cat_socios` varchar(1) NULL,
    `cat_estagiarios` varchar(1) NULL,
    `cat_menor` varchar(1) NULL,
    `cat_trabalh` varchar(1) NULL,
    `cat_ADMPJ` varchar(1) NULL,
    `rede` varchar(1) NULL,
    `regiao` int NULL,
    `acomodacao` varchar(1) NULL,
    `v18` int NULL,
    `v23` int NULL,
    `v28` int NULL,
    `v33` int NULL,
    `v38` int NULL,
    `v43` int NULL,
    `v48` int NULL,
    `v53` int NULL,
    `v58` int NULL,
    `v59` int NULL,
    `vlrcomissionado` double NULL,
    `perfil` varchar(1) NULL,
    `producao` date NOT NULL,
    `efetivacao` date NULL,
    `vencto1a` date NULL,
    `valor1a` double NULL,
    `pgto1a` date NULL,
    `vlrparcelas` double NULL,
    `reembolso` int NULL,
    `empresa` int NULL,
    `com1` double NULL,
    `com2` double NULL,
    `com3` double NULL,
    `desccom` double NULL,
    `comA` double NULL,
    `descA` double NULL,
    `parcA` int NULL,
    `veiculo` varchar(40) NULL,
    `vencto2a` date NULL,
    `formapgtoA` varchar(2) NULL,
    `Autosn` varchar(1) NULL,
    `Autorn` varchar(1) NULL,
    `Autoen` varchar(1) NULL,
    `Autorea` varchar(1) NULL,
    `endosso` varchar(20) NULL,
    `canalV` int NULL,
    `origemV` int NULL,
    `entidade` int NULL,
    `redeA` varchar(1) NULL,
    `mercadoA` varchar(1) NULL,
    `com4` double NULL,
    `com5` double NULL,
    `produtor` int NULL,
    `administradora` int NULL,
    `dtcancel` date NULL,
    `vlrestorno` double NULL,
    `status_prop` int NULL,
    `com6` double NULL,
    `com7` double NULL,
    `com8` double NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_seguros_proposta_seguradora` (`proposta`, `seguradora`),
    KEY `ix_seguros_seguradora` (`seguradora`),
    KEY `ix_seguros_segurado` (`segurado`),
    KEY `ix_seguros_vendedor` (`vendedor`),
    KEY `ix_seguros_producao` (`producao`),
    KEY `ix_seguros_efetivacao` (`efetivacao`),
    KEY `ix_seguros_apolice` (`apolice`),
    KEY `ix_seguros_tipo_empresa` (`tipo`, `empresa`),
    KEY `ix_seguros_status_prop` (`status_prop`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Persons and companies of the proposals, found again by cnpj_cpf (call-center callers by fone1).\n-- cnpj_cpf is not unique: callers and dependants carry none.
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
    `parentesco` varchar(15) NULL,
    `matricula` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_seguros_clientes_cnpj_cpf` (`cnpj_cpf`),
    KEY `ix_seguros_clientes_fone1` (`fone1`),
    KEY `ix_seguros_clientes_nome` (`nome`),
    KEY `ix_seguros_clientes_matricula` (`matricula`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Titulars of a company contract. A titular may be linked twice, so the pair is not unique.
CREATE TABLE IF NOT EXISTS `seguros_idclientes` (
    `seguro` int NOT NULL,
    `favorecido` int NOT NULL,
    `tipo` varchar(1) NULL,
    `carencia` varchar(1) NULL,
    `convenio` varchar(20) NULL,
    KEY `ix_seguros_idclientes_seguro_favorecido` (`seguro`, `favorecido`),
    KEY `ix_seguros_idclientes_favorecido` (`favorecido`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Dependants of a contract and its titular; repeated links are possible, so not unique.
CREATE TABLE IF NOT EXISTS `seguros_idterceiros` (
    `seguro` int NOT NULL,
    `favorecido` int NOT NULL,
    `terceiro` int NOT NULL,
    `carencia` varchar(1) NULL,
    `convenio` varchar(20) NULL,
    KEY `ix_seguros_idterceiros_seguro_favorecido_terceiro` (`seguro`, `favorecido`, `terceiro`),
    KEY `ix_seguros_idterceiros_terceiro` (`terceiro`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Dated notes on a proposal.
CREATE TABLE IF NOT EXISTS `historico_seguros` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `seguro` int NULL,
    `data` date NOT NULL,
    `hora` varchar(4) NOT NULL,
    `operador` varchar(30) NOT NULL,
    `historico` varchar(50) NOT NULL,
    `operacao` date NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_historico_seguros_seguro` (`seguro`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Vehicles of an auto-line client; the pair (cliente, apolice) identifies a vehicle.
CREATE TABLE IF NOT EXISTS `segurosauto` (
    `chassi` varchar(17) NOT NULL,
    `cliente` int NULL,
    `placa` varchar(7) NULL,
    `modelo` varchar(40) NOT NULL,
    `apolice` varchar(20) NULL,
    `franquia` double NULL,
    `inicio` date NULL,
    `termino` date NULL,
    `vendedor` int NULL,
    `seguradora` int NULL,
    UNIQUE KEY `uk_segurosauto_cliente_apolice` (`cliente`, `apolice`),
    KEY `ix_segurosauto_chassi` (`chassi`),
    KEY `ix_segurosauto_placa` (`placa`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Claims of a policy.
CREATE TABLE IF NOT EXISTS `sinistros` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `seguro` int NULL,
    `data` date NOT NULL,
    `datapgto` date NULL,
    `valorpago` double NULL,
    `tipo` varchar(1) NULL,
    `status` varchar(1) NULL,
    `utilizado` varchar(1) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_sinistros_seguro` (`seguro`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Blank proposal numbers handed to producers.
CREATE TABLE IF NOT EXISTS `control_propostas` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `hora` varchar(5) NOT NULL,
    `vendedor` int NOT NULL,
    `seguradora` int NOT NULL,
    `numero` int NULL,
    `status` varchar(1) NULL,
    `administradora` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_control_propostas_numero` (`numero`),
    KEY `ix_control_propostas_vendedor_seguradora` (`vendedor`, `seguradora`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Requests to include or exclude lives of a company contract.
CREATE TABLE IF NOT EXISTS `incexc` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `tipo` varchar(1) NOT NULL,
    `proposta` varchar(15) NOT NULL,
    `nome` varchar(50) NOT NULL,
    `seguradora` int NULL,
    `valor` double NULL,
    `titular` varchar(50) NULL,
    `cpf` varchar(11) NULL,
    `dtnasc` date NULL,
    `idade` int NULL,
    `status` varchar(1) NULL,
    `ncartao` varchar(30) NULL,
    `nomeempresa` varchar(50) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_incexc_proposta` (`proposta`),
    KEY `ix_incexc_data` (`data`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Call-center contacts.
CREATE TABLE IF NOT EXISTS `callcenter` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `hora` varchar(4) NOT NULL,
    `vendedor` int NOT NULL,
    `cliente` int NOT NULL,
    `produto` int NULL,
    `vidas` int NULL,
    `seguradora` int NULL,
    `tipo` varchar(1) NULL,
    `dataN` date NULL,
    `horaN` varchar(4) NULL,
    `formapagto` varchar(2) NULL,
    `valor` double NULL,
    `proposta` varchar(20) NULL,
    `cpf_cnpj` varchar(14) NULL,
    `obs` varchar(100) NULL,
    `origem` varchar(1) NULL,
    `resultado` varchar(1) NULL,
    `turno` varchar(1) NULL,
    `empresa` int NULL,
    `dataA` date NULL,
    `tiposol` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_callcenter_data_vendedor` (`data`, `vendedor`),
    KEY `ix_callcenter_vendedor` (`vendedor`),
    KEY `ix_callcenter_cliente` (`cliente`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Call-center goals; one row per (month, line).
CREATE TABLE IF NOT EXISTS `metas_callcenter` (
    `referencia` varchar(6) NOT NULL,
    `opcao` varchar(2) NOT NULL,
    `qtd` int NULL,
    `vlrbb` double NULL,
    `vlrcc` double NULL,
    `vlrmeta` double NULL,
    PRIMARY KEY (`referencia`, `opcao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Scratch rows of the ranking and pivot reports, emptied and refilled by each run.
CREATE TABLE IF NOT EXISTS `curvaabc` (
    `vendedor` int NOT NULL,
    `pme` double NULL,
    `indiv` double NULL,
    `adesao` double NULL,
    `auto` double NULL,
    `re` double NULL,
    `consorcio` double NULL,
    `cartao` double NULL,
    `vidas` double NULL,
    `total` double NULL,
    `mes_ano` varchar(15) NOT NULL,
    KEY `ix_curvaabc_vendedor` (`vendedor`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Tables of users and access, of the system (parameters, audit trail) and of the registries.
-- Column names keep the letter case the program uses; MariaDB matches column names in any case
-- and the server runs with lower_case_table_names=1, so table names are matched in any case too.
-- Generated keys (`codigo`, `cod`) come from AUTO_INCREMENT; the program never writes them.
-- Empty dates are stored either as NULL or as the zero date 0000-00-00, which the server accepts.
SET NAMES utf8mb4;

-- Users of the program: login name, password hash and one access level ("0".."5") per business area.
CREATE TABLE IF NOT EXISTS `usuarios` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(30) NOT NULL,
    `senha` varchar(255) NOT NULL,
    `cadastro` varchar(1) NULL,
    `movimentacao` varchar(1) NULL,
    `financeiro` varchar(1) NULL,
    `usuarios` varchar(1) NULL,
    `parametros` varchar(1) NULL,
    `rh` varchar(1) NULL,
    `filial` int NULL,
    `producao` varchar(1) NULL,
    `auto` varchar(1) NULL,
    `pme` varchar(1) NULL,
    `individual` varchar(1) NULL,
    `tabelas` varchar(1) NULL,
    `matriz` varchar(1) NULL,
    `callcenter` varchar(1) NULL,
    `reladesao` varchar(1) NULL,
    `senha_net` varchar(50) NULL,
    `email` varchar(50) NULL,
    `posvenda` varchar(1) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_usuarios_nome` (`nome`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Branches each user may work in; one row per (user, branch).
CREATE TABLE IF NOT EXISTS `usuarios_empresa` (
    `usuario` int NOT NULL,
    `filial` int NOT NULL,
    `opcao` varchar(1) NULL,
    PRIMARY KEY (`usuario`, `filial`),
    KEY `ix_usuarios_empresa_filial` (`filial`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- System parameters: a single row, updated without a where clause.
CREATE TABLE IF NOT EXISTS `parametros` (
    `cnpj` varchar(15) NOT NULL,
    `razaosocial` varchar(70) NOT NULL,
    `Endereco` varchar(50) NOT NULL,
    `Fantasia` varchar(30) NOT NULL,
    `Cidade` varchar(30) NOT NULL,
    `Estado` varchar(2) NOT NULL,
    `ddd` varchar(2) NULL,
    `fone1` varchar(8) NULL,
    `fone2` varchar(8) NULL,
    `fone3` varchar(8) NULL,
    `Mensalidade` varchar(8) NULL,
    `Juros` varchar(8) NULL,
    `Multa` varchar(8) NULL,
    `Seguro` varchar(8) NULL,
    `Tarifa` varchar(8) NULL,
    `Juros1` double NULL,
    `Multa1` double NULL,
    `FinSocial` double NULL,
    `Iss` double NULL,
    `Pis` double NULL,
    `Irpj` double NULL,
    `ContSocial` double NULL,
    `recibo` int NULL,
    `ContaCorrente` varchar(5) NULL,
    `ContaCaixa` varchar(5) NULL,
    `GerarBoletos` varchar(1) NULL,
    `uf` varchar(2) NULL,
    `bairro` varchar(30) NULL,
    `ie` varchar(15) NULL,
    `numero` int NULL,
    `contato` varchar(20) NULL,
    `cep` varchar(8) NULL,
    `ContaBanco` varchar(5) NULL,
    `diasprotesto` int NULL,
    `codigo_uf` varchar(2) NULL,
    `codigo_municipio` varchar(7) NULL,
    `tipo_emissao` varchar(1) NULL,
    `CRT` varchar(1) NULL,
    `formato_danfe` varchar(1) NULL,
    `descmax` double NULL,
    `complemento` varchar(30) NULL,
    `atraso` int NULL,
    `pedido` int NULL,
    `solicitacaoc` int NULL,
    `requisicaom` int NULL,
    `orcamento` int NULL,
    `vlralimentacao` double NULL,
    `vlrtransp` double NULL,
    `vlrepi` double NULL,
    `vlrexames` double NULL,
    `vlrsoldadores` double NULL,
    `vlrcesta` double NULL,
    `vlrplanosaude` double NULL,
    `proposta` int NULL,
    `horaPM` varchar(8) NULL,
    `diasPM` int NULL,
    `vlrsetorpme` double NULL,
    `GerGeralAut` int NULL,
    `GerSetorAut` int NULL,
    `percImp` double NULL,
    `txadm` double NULL,
    `comGA` double NULL,
    `pathcomvend` varchar(60) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Audit trail: one row per audited operation; rows are only appended.
CREATE TABLE IF NOT EXISTS `rastro` (
    `data` date NOT NULL,
    `hora` varchar(10) NOT NULL,
    `operador` varchar(30) NOT NULL,
    `operacao` varchar(1) NOT NULL,
    `rotina` varchar(15) NOT NULL,
    `historico` varchar(70) NOT NULL,
    `favorecido` int NULL,
    `valor` double NULL,
    `obs` varchar(70) NULL,
    KEY `ix_rastro_data_operador` (`data`, `operador`),
    KEY `ix_rastro_operador` (`operador`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Head office and branches.
CREATE TABLE IF NOT EXISTS `empresas` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `cnpj_cpf` varchar(14) NULL,
    `ie_rg` varchar(15) NULL,
    `nome` varchar(70) NOT NULL,
    `contato` varchar(30) NULL,
    `endereco` varchar(70) NULL,
    `bairro` varchar(30) NULL,
    `cidade` varchar(30) NULL,
    `estado` varchar(2) NULL,
    `cep` varchar(8) NULL,
    `fone1` varchar(11) NULL,
    `fone2` varchar(11) NULL,
    `fone3` varchar(11) NULL,
    `email` varchar(60) NULL,
    `homepage` varchar(40) NULL,
    `fantasia` varchar(50) NULL,
    `cadastro` date NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_empresas_cnpj_cpf` (`cnpj_cpf`),
    KEY `ix_empresas_fantasia` (`fantasia`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Insurers and other clients.
CREATE TABLE IF NOT EXISTS `clientes` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `cnpj_cpf` varchar(14) NULL,
    `ie_rg` varchar(15) NULL,
    `nome` varchar(70) NOT NULL,
    `contato` varchar(30) NULL,
    `endereco` varchar(70) NULL,
    `bairro` varchar(30) NULL,
    `cidade` varchar(30) NULL,
    `estado` varchar(2) NULL,
    `cep` varchar(8) NULL,
    `fone1` varchar(11) NULL,
    `fone2` varchar(11) NULL,
    `fone3` varchar(11) NULL,
    `filiacao` varchar(100) NULL,
    `sexo` varchar(1) NULL,
    `dtnasc` date NULL,
    `email` varchar(60) NULL,
    `homepage` varchar(40) NULL,
    `fantasia` varchar(50) NULL,
    `cadastro` date NULL,
    `contacontabil` int NULL,
    `planoconta` varchar(10) NULL,
    `dia` varchar(2) NULL,
    `valorcontrato` double NULL,
    `perc` double NULL,
    `dias` int NULL,
    `naturezareceita` varchar(10) NULL,
    `complemento` varchar(50) NULL,
    `obs` varchar(100) NULL,
    `taxaPME` double NULL,
    `taxaInd` double NULL,
    `tipo` varchar(1) NULL,
    `empresa` int NULL,
    `cpf` varchar(11) NULL,
    `cnpj` varchar(14) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_clientes_cnpj_cpf` (`cnpj_cpf`),
    KEY `ix_clientes_fantasia` (`fantasia`),
    KEY `ix_clientes_nome` (`nome`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Producers (sellers), suppliers and employees.
CREATE TABLE IF NOT EXISTS `fornecedores` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `tipo` varchar(1) NOT NULL,
    `cnpj` varchar(14) NULL,
    `ie` varchar(15) NULL,
    `im` varchar(15) NULL,
    `cpf` varchar(11) NULL,
    `rg` varchar(30) NULL,
    `nome` varchar(70) NULL,
    `endereco` varchar(70) NULL,
    `bairro` varchar(30) NULL,
    `cidade` varchar(30) NULL,
    `estado` varchar(2) NULL,
    `cep` varchar(8) NULL,
    `fone1` varchar(11) NULL,
    `fone2` varchar(11) NULL,
    `fone3` varchar(11) NULL,
    `email` varchar(60) NULL,
    `homepage` varchar(40) NULL,
    `obs` varchar(100) NULL,
    `contato` varchar(30) NULL,
    `empresa` int NULL,
    `fantasia` varchar(50) NULL,
    `dtnasc` date NULL,
    `cnh` varchar(15) NULL,
    `dtcnh` date NULL,
    `funcao` varchar(30) NULL,
    `ctps` varchar(15) NULL,
    `planosaude` varchar(25) NULL,
    `situacao` varchar(1) NULL,
    `apelido` varchar(30) NULL,
    `nfilhos` int NULL,
    `ndependentes` int NULL,
    `dtadmissao` date NULL,
    `dtdemissao` date NULL,
    `pai` varchar(50) NULL,
    `orgaoemissor` varchar(5) NULL,
    `inss_pis` varchar(15) NULL,
    `terceirizado` varchar(1) NULL,
    `sexo` varchar(1) NULL,
    `local_ent` varchar(1) NULL,
    `contacontabil` int NULL,
    `planoconta` varchar(15) NULL,
    `ultvenda` int NULL,
    `mae` varchar(50) NULL,
    `tipocnh` varchar(2) NULL,
    `salario` double NULL,
    `premio` double NULL,
    `departamento` varchar(30) NULL,
    `banco` varchar(30) NULL,
    `agencia` varchar(7) NULL,
    `cc` varchar(9) NULL,
    `tipocc` varchar(1) NULL,
    `com1` double NULL,
    `com2` double NULL,
    `com3` double NULL,
    `com2setorPME` varchar(1) NULL,
    `ramal` int NULL,
    `comR` double NULL,
    `vidaR` double NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_fornecedores_cpf` (`cpf`),
    KEY `ix_fornecedores_cnpj` (`cnpj`),
    KEY `ix_fornecedores_apelido` (`apelido`),
    KEY `ix_fornecedores_nome` (`nome`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Loans to employees.
CREATE TABLE IF NOT EXISTS `emprestimos` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `credito` double NULL,
    `debito` double NULL,
    `saldo` double NULL,
    `funcionario` double NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_emprestimos_funcionario_data` (`funcionario`, `data`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Employee absences.
CREATE TABLE IF NOT EXISTS `faltasfunc` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `qtd` double NULL,
    `funcionario` double NULL,
    `tipo` varchar(2) NULL,
    `obs` varchar(40) NULL,
    `cliente` int NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_faltasfunc_funcionario_data` (`funcionario`, `data`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Employee overtime.
CREATE TABLE IF NOT EXISTS `horasextras` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `data` date NOT NULL,
    `qtd` double NULL,
    `funcionario` double NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_horasextras_funcionario_data` (`funcionario`, `data`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Products, each of one insurer and one product line.
CREATE TABLE IF NOT EXISTS `produtos` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    `tipo` varchar(2) NULL,
    `seguradora` int NULL,
    `comissao` double NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_produtos_seguradora` (`seguradora`),
    KEY `ix_produtos_nome` (`nome`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Monthly production goals per product line; one row per (month, line).
CREATE TABLE IF NOT EXISTS `metas` (
    `referencia` varchar(6) NOT NULL,
    `opcao` varchar(2) NOT NULL,
    `qtd` double NULL,
    PRIMARY KEY (`referencia`, `opcao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Campaign goals per insurer.
CREATE TABLE IF NOT EXISTS `metas_campanha` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `seguradora` int NULL,
    `qtd_propostas` int NULL,
    `vidas` int NULL,
    `vlrcomissao` double NULL,
    PRIMARY KEY (`codigo`),
    KEY `ix_metas_campanha_seguradora` (`seguradora`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Regions (lookup).
CREATE TABLE IF NOT EXISTS `regiao` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sales origins (lookup).
CREATE TABLE IF NOT EXISTS `origemvendas` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `descricao` varchar(50) NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sales channels (lookup).
CREATE TABLE IF NOT EXISTS `canalvendas` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `descricao` varchar(50) NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Entities (lookup).
CREATE TABLE IF NOT EXISTS `entidades` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Plan administrators (lookup).
CREATE TABLE IF NOT EXISTS `adma` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Proposal statuses (lookup); every name begins with its two-digit code.
CREATE TABLE IF NOT EXISTS `statusprop` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Call-center request types (lookup).
CREATE TABLE IF NOT EXISTS `tiposolcall` (
    `codigo` int NOT NULL AUTO_INCREMENT,
    `nome` varchar(40) NOT NULL,
    `ativo` varchar(1) NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- States of the federation (read only).
CREATE TABLE IF NOT EXISTS `estados` (
    `uf` varchar(2) NOT NULL,
    `icms` double NULL,
    `CodUf` varchar(2) NULL,
    PRIMARY KEY (`uf`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Payment forms and document types (read only), keyed by a two-character code.
CREATE TABLE IF NOT EXISTS `formapagto` (
    `codigo` varchar(2) NOT NULL,
    `descricao` varchar(50) NOT NULL,
    `dias` int NULL,
    `comissao` double NULL,
    PRIMARY KEY (`codigo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

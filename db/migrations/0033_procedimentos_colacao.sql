-- The procedures name the collation of their text parameters, the one of the columns they fill and
-- compare with (utf8mb4_unicode_ci). A parameter or variable declared without one takes the default of
-- the database when the procedure is made, and a database its administrator created before the first
-- update has the server's default (utf8mb4_general_ci on Debian, or latin1), not the one
-- scripts/migrate.sh gives the databases it creates itself. There a parameter compared with a column
-- stopped the statement ("Illegal mix of collations", e.g. a company's update by its CNPJ, a company
-- proposal's pieces removed by its number); a latin1 parameter refused any name with a letter latin1
-- lacks ("Incorrect string value"), and every name cut into the pieces of the name searches ("COLLATION
-- 'utf8mb4_unicode_nopad_ci' is not valid for CHARACTER SET 'latin1'": a company proposal of a named
-- company, an insured person renamed or deleted). The procedures are those of 0005, 0020 and 0021,
-- with the same parameters and bodies; on a database of the program's own collation each is what it
-- was. Each is replaced in one statement, so that a station calling it meanwhile waits for it and never
-- finds it missing. Runs again unchanged.
SET NAMES utf8mb4;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';

DELIMITER $$

-- Company health-plan proposal: inserts one row; apolice, efetivacao and pgto1a stay empty.
CREATE OR REPLACE PROCEDURE sp_i_seguros(
    IN s_tipo VARCHAR(2) COLLATE utf8mb4_unicode_ci,
    IN s_operador VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_data_operacao DATE, IN s_produto INT,
    IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_producao DATE, IN s_seguradora INT,
    IN s_vendedor INT, IN s_status_prop INT, IN s_ntitular VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_tipoSPG VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_tipoAdesao VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_func VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_socios VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_estagiarios VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_menor VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_trabalh VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_ADMPJ VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_rede VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_regiao INT,
    IN s_acomodacao VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_v18 INT, IN s_v23 INT, IN s_v28 INT,
    IN s_v33 INT, IN s_v38 INT, IN s_v43 INT, IN s_v48 INT, IN s_v53 INT, IN s_v58 INT, IN s_v59 INT,
    IN s_vlrcomissionado DOUBLE, IN s_perfil VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_segurado INT,
    IN s_vencto1a DATE, IN s_valor1a DOUBLE, IN s_vlrparcelas DOUBLE, IN s_reembolso INT,
    IN s_empresa INT, IN s_com1 DOUBLE, IN s_com2 DOUBLE, IN s_com3 DOUBLE, IN s_com4 DOUBLE,
    IN s_com5 DOUBLE, IN s_desccom DOUBLE, IN s_canalV INT, IN s_origemV INT,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_produtor INT, IN s_administradora INT,
    IN s_com6 DOUBLE, IN s_com7 DOUBLE, IN s_com8 DOUBLE)
BEGIN
    INSERT INTO seguros (
        `tipo`, `operador`, `data_operacao`, `produto`, `proposta`, `producao`, `seguradora`,
        `vendedor`, `status_prop`, `ntitular`, `tipoSPG`, `tipoAdesao`, `cat_func`, `cat_socios`,
        `cat_estagiarios`, `cat_menor`, `cat_trabalh`, `cat_ADMPJ`, `rede`, `regiao`, `acomodacao`,
        `v18`, `v23`, `v28`, `v33`, `v38`, `v43`, `v48`, `v53`, `v58`, `v59`, `vlrcomissionado`,
        `perfil`, `segurado`, `vencto1a`, `valor1a`, `vlrparcelas`, `reembolso`, `empresa`, `com1`,
        `com2`, `com3`, `com4`, `com5`, `desccom`, `canalV`, `origemV`, `formapgtoA`, `produtor`,
        `administradora`, `com6`, `com7`, `com8`)
    VALUES (
        s_tipo, s_operador, s_data_operacao, s_produto, s_proposta, s_producao, s_seguradora,
        s_vendedor, s_status_prop, s_ntitular, s_tipoSPG, s_tipoAdesao, s_cat_func, s_cat_socios,
        s_cat_estagiarios, s_cat_menor, s_cat_trabalh, s_cat_ADMPJ, s_rede, s_regiao, s_acomodacao,
        s_v18, s_v23, s_v28, s_v33, s_v38, s_v43, s_v48, s_v53, s_v58, s_v59, s_vlrcomissionado,
        s_perfil, s_segurado, s_vencto1a, s_valor1a, s_vlrparcelas, s_reembolso, s_empresa, s_com1,
        s_com2, s_com3, s_com4, s_com5, s_desccom, s_canalV, s_origemV, s_formapgtoA, s_produtor,
        s_administradora, s_com6, s_com7, s_com8);
END$$

-- Company health-plan proposal: updates row s_codigo; tipo, segurado, operador, data_operacao,
-- com1..com8 and desccom are fixed at insert and not touched. The placeholder row 0 is never changed.
CREATE OR REPLACE PROCEDURE sp_a_seguros(
    IN s_codigo INT, IN s_produto INT, IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci,
    IN s_apolice VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_seguradora INT, IN s_vendedor INT,
    IN s_status_prop INT, IN s_ntitular VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_tipoSPG VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_tipoAdesao VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_func VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_socios VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_estagiarios VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_menor VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_trabalh VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_cat_ADMPJ VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_rede VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_regiao INT,
    IN s_acomodacao VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_v18 INT, IN s_v23 INT, IN s_v28 INT,
    IN s_v33 INT, IN s_v38 INT, IN s_v43 INT, IN s_v48 INT, IN s_v53 INT, IN s_v58 INT, IN s_v59 INT,
    IN s_vlrcomissionado DOUBLE, IN s_perfil VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_producao DATE,
    IN s_efetivacao DATE, IN s_vencto1a DATE, IN s_valor1a DOUBLE, IN s_pgto1a DATE,
    IN s_vlrparcelas DOUBLE, IN s_reembolso INT, IN s_canalV INT, IN s_origemV INT, IN s_empresa INT,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_produtor INT, IN s_administradora INT)
BEGIN
    UPDATE seguros SET
        `produto` = s_produto, `proposta` = s_proposta, `apolice` = s_apolice,
        `seguradora` = s_seguradora, `vendedor` = s_vendedor, `status_prop` = s_status_prop,
        `ntitular` = s_ntitular, `tipoSPG` = s_tipoSPG, `tipoAdesao` = s_tipoAdesao,
        `cat_func` = s_cat_func, `cat_socios` = s_cat_socios, `cat_estagiarios` = s_cat_estagiarios,
        `cat_menor` = s_cat_menor, `cat_trabalh` = s_cat_trabalh, `cat_ADMPJ` = s_cat_ADMPJ,
        `rede` = s_rede, `regiao` = s_regiao, `acomodacao` = s_acomodacao, `v18` = s_v18,
        `v23` = s_v23, `v28` = s_v28, `v33` = s_v33, `v38` = s_v38, `v43` = s_v43, `v48` = s_v48,
        `v53` = s_v53, `v58` = s_v58, `v59` = s_v59, `vlrcomissionado` = s_vlrcomissionado,
        `perfil` = s_perfil, `producao` = s_producao, `efetivacao` = s_efetivacao,
        `vencto1a` = s_vencto1a, `valor1a` = s_valor1a, `pgto1a` = s_pgto1a,
        `vlrparcelas` = s_vlrparcelas, `reembolso` = s_reembolso, `canalV` = s_canalV,
        `origemV` = s_origemV, `empresa` = s_empresa, `formapgtoA` = s_formapgtoA,
        `produtor` = s_produtor, `administradora` = s_administradora
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Individual and adhesion plan proposal: inserts one row.
CREATE OR REPLACE PROCEDURE sp_i_segurosind(
    IN s_tipo VARCHAR(2) COLLATE utf8mb4_unicode_ci,
    IN s_operador VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_data_operacao DATE, IN s_produto INT,
    IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_producao DATE, IN s_seguradora INT,
    IN s_vendedor INT, IN s_status_prop INT, IN s_rede VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_regiao INT, IN s_acomodacao VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_vlrcomissionado DOUBLE,
    IN s_segurado INT, IN s_valor1a DOUBLE, IN s_reembolso INT, IN s_empresa INT,
    IN s_administradora INT, IN s_efetivacao DATE, IN s_com1 DOUBLE, IN s_com2 DOUBLE, IN s_com3 DOUBLE,
    IN s_desccom DOUBLE, IN s_canalV INT, IN s_origemV INT, IN s_entidade INT,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_produtor INT)
BEGIN
    INSERT INTO seguros (
        `tipo`, `operador`, `data_operacao`, `produto`, `proposta`, `producao`, `seguradora`,
        `vendedor`, `status_prop`, `rede`, `regiao`, `acomodacao`, `vlrcomissionado`, `segurado`,
        `valor1a`, `reembolso`, `empresa`, `administradora`, `efetivacao`, `com1`, `com2`, `com3`,
        `desccom`, `canalV`, `origemV`, `entidade`, `formapgtoA`, `produtor`)
    VALUES (
        s_tipo, s_operador, s_data_operacao, s_produto, s_proposta, s_producao, s_seguradora,
        s_vendedor, s_status_prop, s_rede, s_regiao, s_acomodacao, s_vlrcomissionado, s_segurado,
        s_valor1a, s_reembolso, s_empresa, s_administradora, s_efetivacao, s_com1, s_com2, s_com3,
        s_desccom, s_canalV, s_origemV, s_entidade, s_formapgtoA, s_produtor);
END$$

-- Individual and adhesion plan proposal: updates row s_codigo (never the placeholder row 0).
CREATE OR REPLACE PROCEDURE sp_a_segurosind(
    IN s_codigo INT, IN s_produto INT, IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci,
    IN s_seguradora INT, IN s_vendedor INT, IN s_status_prop INT,
    IN s_rede VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_regiao INT,
    IN s_acomodacao VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_vlrcomissionado DOUBLE,
    IN s_producao DATE, IN s_efetivacao DATE, IN s_valor1a DOUBLE, IN s_reembolso INT,
    IN s_administradora INT, IN s_canalV INT, IN s_origemV INT, IN s_entidade INT, IN s_empresa INT,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_produtor INT,
    IN s_tipo VARCHAR(2) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros SET
        `produto` = s_produto, `proposta` = s_proposta, `seguradora` = s_seguradora,
        `vendedor` = s_vendedor, `status_prop` = s_status_prop, `rede` = s_rede,
        `regiao` = s_regiao, `acomodacao` = s_acomodacao, `vlrcomissionado` = s_vlrcomissionado,
        `producao` = s_producao, `efetivacao` = s_efetivacao, `valor1a` = s_valor1a,
        `reembolso` = s_reembolso, `administradora` = s_administradora, `canalV` = s_canalV,
        `origemV` = s_origemV, `entidade` = s_entidade, `empresa` = s_empresa,
        `formapgtoA` = s_formapgtoA, `produtor` = s_produtor, `tipo` = s_tipo
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Auto-line policy: inserts one row.
CREATE OR REPLACE PROCEDURE sp_i_segurosAuto(
    IN s_tipo VARCHAR(2) COLLATE utf8mb4_unicode_ci,
    IN s_operador VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_data_operacao DATE, IN s_produto INT,
    IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_producao DATE, IN s_seguradora INT,
    IN s_vendedor INT, IN s_status_prop INT, IN s_vlrcomissionado DOUBLE, IN s_segurado INT,
    IN s_empresa INT, IN s_comA DOUBLE, IN s_descA DOUBLE, IN s_parcA INT,
    IN s_veiculo VARCHAR(40) COLLATE utf8mb4_unicode_ci, IN s_vencto1a DATE, IN s_vlrparcelas DOUBLE,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci,
    IN s_Autosn VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_Autorn VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Autoen VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Autorea VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_endosso VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_efetivacao DATE, IN s_canalV INT,
    IN s_origemV INT, IN s_redeA VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mercadoA VARCHAR(1) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros (
        `tipo`, `operador`, `data_operacao`, `produto`, `proposta`, `producao`, `seguradora`,
        `vendedor`, `status_prop`, `vlrcomissionado`, `segurado`, `empresa`, `comA`, `descA`,
        `parcA`, `veiculo`, `vencto1a`, `vlrparcelas`, `formapgtoA`, `Autosn`, `Autorn`, `Autoen`,
        `Autorea`, `endosso`, `efetivacao`, `canalV`, `origemV`, `redeA`, `mercadoA`)
    VALUES (
        s_tipo, s_operador, s_data_operacao, s_produto, s_proposta, s_producao, s_seguradora,
        s_vendedor, s_status_prop, s_vlrcomissionado, s_segurado, s_empresa, s_comA, s_descA,
        s_parcA, s_veiculo, s_vencto1a, s_vlrparcelas, s_formapgtoA, s_Autosn, s_Autorn, s_Autoen,
        s_Autorea, s_endosso, s_efetivacao, s_canalV, s_origemV, s_redeA, s_mercadoA);
END$$

-- Auto-line policy: updates row s_codigo (never the placeholder row 0).
CREATE OR REPLACE PROCEDURE sp_a_segurosauto(
    IN s_codigo INT, IN s_veiculo VARCHAR(40) COLLATE utf8mb4_unicode_ci, IN s_seguradora INT,
    IN s_vendedor INT, IN s_comA DOUBLE, IN s_descA DOUBLE, IN s_parcA INT, IN s_vlrcomissionado DOUBLE,
    IN s_formapgtoA VARCHAR(2) COLLATE utf8mb4_unicode_ci,
    IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_producao DATE, IN s_vlrparcelas DOUBLE,
    IN s_vencto1a DATE, IN s_pgto1a DATE, IN s_status_prop INT, IN s_efetivacao DATE,
    IN s_apolice VARCHAR(20) COLLATE utf8mb4_unicode_ci,
    IN s_Autosn VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_Autorn VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Autoen VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Autorea VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_endosso VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_canalV INT, IN s_origemV INT,
    IN s_redeA VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mercadoA VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_empresa INT, IN s_dtcancel DATE,
    IN s_vlrestorno DOUBLE, IN s_segurado INT)
BEGIN
    UPDATE seguros SET
        `veiculo` = s_veiculo, `seguradora` = s_seguradora, `vendedor` = s_vendedor,
        `comA` = s_comA, `descA` = s_descA, `parcA` = s_parcA,
        `vlrcomissionado` = s_vlrcomissionado, `formapgtoA` = s_formapgtoA, `proposta` = s_proposta,
        `producao` = s_producao, `vlrparcelas` = s_vlrparcelas, `vencto1a` = s_vencto1a,
        `pgto1a` = s_pgto1a, `status_prop` = s_status_prop, `efetivacao` = s_efetivacao,
        `apolice` = s_apolice, `Autosn` = s_Autosn, `Autorn` = s_Autorn, `Autoen` = s_Autoen,
        `Autorea` = s_Autorea, `endosso` = s_endosso, `canalV` = s_canalV, `origemV` = s_origemV,
        `redeA` = s_redeA, `mercadoA` = s_mercadoA, `empresa` = s_empresa, `dtcancel` = s_dtcancel,
        `vlrestorno` = s_vlrestorno, `segurado` = s_segurado
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Company of a company-plan proposal: inserts it; the caller finds it by cnpj_cpf.
CREATE OR REPLACE PROCEDURE sp_i_segurados(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_fantasia VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_home VARCHAR(40) COLLATE utf8mb4_unicode_ci, IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone3 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_contato VARCHAR(30) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `fantasia`, `endereco`, `bairro`, `cep`, `cidade`, `estado`, `email`,
        `home`, `fone1`, `fone2`, `fone3`, `contato`)
    VALUES (
        s_cnpj_cpf, s_nome, s_fantasia, s_endereco, s_bairro, s_cep, s_cidade, s_estado, s_email,
        s_home, s_fone1, s_fone2, s_fone3, s_contato);
END$$

-- Company of a company-plan proposal: updates the row(s) with this cnpj_cpf. An empty number
-- matches nothing (dependants and callers without a number must not be overwritten).
CREATE OR REPLACE PROCEDURE sp_a_segurados(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_fantasia VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_home VARCHAR(40) COLLATE utf8mb4_unicode_ci, IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone3 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_contato VARCHAR(30) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `nome` = s_nome, `fantasia` = s_fantasia, `endereco` = s_endereco, `bairro` = s_bairro,
        `cep` = s_cep, `cidade` = s_cidade, `estado` = s_estado, `email` = s_email, `home` = s_home,
        `fone1` = s_fone1, `fone2` = s_fone2, `fone3` = s_fone3, `contato` = s_contato
    WHERE `cnpj_cpf` = s_cnpj_cpf AND s_cnpj_cpf <> '';
END$$

-- Insured person of an individual plan: inserts it.
CREATE OR REPLACE PROCEDURE sp_i_seguradosind(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `dtnasc`, `endereco`, `bairro`, `cep`, `cidade`, `estado`, `email`,
        `fone1`, `fone2`)
    VALUES (
        s_cnpj_cpf, s_nome, s_dtnasc, s_endereco, s_bairro, s_cep, s_cidade, s_estado, s_email,
        s_fone1, s_fone2);
END$$

-- Insured person of an individual plan: updates the row(s) with this cnpj_cpf (empty matches nothing).
CREATE OR REPLACE PROCEDURE sp_a_seguradosind(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `nome` = s_nome, `dtnasc` = s_dtnasc, `endereco` = s_endereco, `bairro` = s_bairro,
        `cep` = s_cep, `cidade` = s_cidade, `estado` = s_estado, `email` = s_email,
        `fone1` = s_fone1, `fone2` = s_fone2
    WHERE `cnpj_cpf` = s_cnpj_cpf AND s_cnpj_cpf <> '';
END$$

-- Auto-line client: inserts it.
CREATE OR REPLACE PROCEDURE sp_i_seguradosauto(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_fone3 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_rg VARCHAR(15) COLLATE utf8mb4_unicode_ci, IN s_emissaorg DATE,
    IN s_orgaorg VARCHAR(10) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `dtnasc`, `endereco`, `bairro`, `cep`, `cidade`, `estado`, `email`,
        `fone1`, `fone2`, `fone3`, `sexo`, `rg`, `emissaorg`, `orgaorg`)
    VALUES (
        s_cnpj_cpf, s_nome, s_dtnasc, s_endereco, s_bairro, s_cep, s_cidade, s_estado, s_email,
        s_fone1, s_fone2, s_fone3, s_sexo, s_rg, s_emissaorg, s_orgaorg);
END$$

-- Auto-line client: updates the row(s) with this cnpj_cpf (empty matches nothing).
CREATE OR REPLACE PROCEDURE sp_a_seguradosauto(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_fone2 VARCHAR(11) COLLATE utf8mb4_unicode_ci,
    IN s_fone3 VARCHAR(11) COLLATE utf8mb4_unicode_ci, IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_rg VARCHAR(15) COLLATE utf8mb4_unicode_ci, IN s_emissaorg DATE,
    IN s_orgaorg VARCHAR(10) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `nome` = s_nome, `dtnasc` = s_dtnasc, `endereco` = s_endereco, `bairro` = s_bairro,
        `cep` = s_cep, `cidade` = s_cidade, `estado` = s_estado, `email` = s_email,
        `fone1` = s_fone1, `fone2` = s_fone2, `fone3` = s_fone3, `sexo` = s_sexo, `rg` = s_rg,
        `emissaorg` = s_emissaorg, `orgaorg` = s_orgaorg
    WHERE `cnpj_cpf` = s_cnpj_cpf AND s_cnpj_cpf <> '';
END$$

-- Sets the taxpayer number of person s_codigo (never the placeholder row 0).
CREATE OR REPLACE PROCEDURE sp_a_seguradoscpf(
    IN s_codigo INT, IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `cnpj_cpf` = s_cnpj_cpf
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Call-center caller with name, e-mail and telephone only; the caller finds it by fone1.
CREATE OR REPLACE PROCEDURE sp_i_seguradosCC(
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_fone1 VARCHAR(11) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros_clientes (
        `nome`, `email`, `fone1`)
    VALUES (
        s_nome, s_email, s_fone1);
END$$

-- Titular of a company contract: inserts the person.
CREATE OR REPLACE PROCEDURE sp_i_titulares(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_nacionalidade VARCHAR(4) COLLATE utf8mb4_unicode_ci,
    IN s_rg VARCHAR(15) COLLATE utf8mb4_unicode_ci, IN s_emissaorg DATE,
    IN s_orgaorg VARCHAR(10) COLLATE utf8mb4_unicode_ci,
    IN s_EstCivil VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_profissao VARCHAR(30) COLLATE utf8mb4_unicode_ci,
    IN s_Aposentado VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_TempoServico VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Invalidez VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mae VARCHAR(50) COLLATE utf8mb4_unicode_ci, IN s_peso VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_altura VARCHAR(5) COLLATE utf8mb4_unicode_ci, IN s_matricula INT)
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

-- Titular of a company contract: updates person s_codigo (never the placeholder row 0).
CREATE OR REPLACE PROCEDURE sp_a_titulares(
    IN s_codigo INT, IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_endereco VARCHAR(70) COLLATE utf8mb4_unicode_ci,
    IN s_bairro VARCHAR(30) COLLATE utf8mb4_unicode_ci, IN s_cep VARCHAR(8) COLLATE utf8mb4_unicode_ci,
    IN s_cidade VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_estado VARCHAR(2) COLLATE utf8mb4_unicode_ci, IN s_email VARCHAR(40) COLLATE utf8mb4_unicode_ci,
    IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci, IN s_dtnasc DATE,
    IN s_nacionalidade VARCHAR(4) COLLATE utf8mb4_unicode_ci,
    IN s_rg VARCHAR(15) COLLATE utf8mb4_unicode_ci, IN s_emissaorg DATE,
    IN s_orgaorg VARCHAR(10) COLLATE utf8mb4_unicode_ci,
    IN s_EstCivil VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_profissao VARCHAR(30) COLLATE utf8mb4_unicode_ci,
    IN s_Aposentado VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_TempoServico VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_Invalidez VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mae VARCHAR(50) COLLATE utf8mb4_unicode_ci, IN s_peso VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_altura VARCHAR(5) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `cnpj_cpf` = s_cnpj_cpf, `nome` = s_nome, `endereco` = s_endereco, `bairro` = s_bairro,
        `cep` = s_cep, `cidade` = s_cidade, `estado` = s_estado, `email` = s_email, `sexo` = s_sexo,
        `dtnasc` = s_dtnasc, `nacionalidade` = s_nacionalidade, `rg` = s_rg,
        `emissaorg` = s_emissaorg, `orgaorg` = s_orgaorg, `EstCivil` = s_EstCivil,
        `profissao` = s_profissao, `Aposentado` = s_Aposentado, `TempoServico` = s_TempoServico,
        `Invalidez` = s_Invalidez, `mae` = s_mae, `peso` = s_peso, `altura` = s_altura
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Dependant: inserts the person.
CREATE OR REPLACE PROCEDURE sp_i_terceiros(
    IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_dtnasc DATE, IN s_EstCivil VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mae VARCHAR(50) COLLATE utf8mb4_unicode_ci, IN s_peso VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_altura VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_parentesco VARCHAR(15) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO seguros_clientes (
        `cnpj_cpf`, `nome`, `sexo`, `dtnasc`, `EstCivil`, `mae`, `peso`, `altura`, `parentesco`)
    VALUES (
        s_cnpj_cpf, s_nome, s_sexo, s_dtnasc, s_EstCivil, s_mae, s_peso, s_altura, s_parentesco);
END$$

-- Dependant: updates person s_codigo (never the placeholder row 0).
CREATE OR REPLACE PROCEDURE sp_a_terceiros(
    IN s_codigo INT, IN s_cnpj_cpf VARCHAR(14) COLLATE utf8mb4_unicode_ci,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN s_sexo VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_dtnasc DATE, IN s_EstCivil VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_mae VARCHAR(50) COLLATE utf8mb4_unicode_ci, IN s_peso VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_altura VARCHAR(5) COLLATE utf8mb4_unicode_ci,
    IN s_parentesco VARCHAR(15) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_clientes SET
        `cnpj_cpf` = s_cnpj_cpf, `nome` = s_nome, `sexo` = s_sexo, `dtnasc` = s_dtnasc,
        `EstCivil` = s_EstCivil, `mae` = s_mae, `peso` = s_peso, `altura` = s_altura,
        `parentesco` = s_parentesco
    WHERE `codigo` = s_codigo AND `codigo` <> 0;
END$$

-- Sets the waiting-period fields of a dependant's link.
CREATE OR REPLACE PROCEDURE sp_a_seguros_idterceiros(
    IN s_seguro INT, IN s_favorecido INT, IN s_terceiro INT,
    IN s_carencia VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN s_convenio VARCHAR(20) COLLATE utf8mb4_unicode_ci)
BEGIN
    UPDATE seguros_idterceiros SET
        `carencia` = s_carencia, `convenio` = s_convenio
    WHERE `seguro` = s_seguro AND `favorecido` = s_favorecido AND `terceiro` = s_terceiro;
END$$

-- Producer commission schedule: writes the row of the four keys with these rates; generating a
-- row that exists already sets its rates instead of adding a second row for the same keys.
CREATE OR REPLACE PROCEDURE sp_i_compersonalizado(
    IN s_produto INT, IN s_filial INT, IN s_seguradora INT, IN s_vendedor INT, IN s_com1 DOUBLE,
    IN s_com2 DOUBLE, IN s_com3 DOUBLE, IN s_com4 DOUBLE, IN s_com5 DOUBLE, IN s_com6 DOUBLE,
    IN s_com7 DOUBLE, IN s_com8 DOUBLE)
BEGIN
    INSERT INTO com_prod_filial (
        `produto`, `filial`, `seguradora`, `vendedor`, `com1`, `com2`, `com3`, `com4`, `com5`,
        `com6`, `com7`, `com8`)
    VALUES (
        s_produto, s_filial, s_seguradora, s_vendedor, s_com1, s_com2, s_com3, s_com4, s_com5,
        s_com6, s_com7, s_com8)
    ON DUPLICATE KEY UPDATE
        `com1` = s_com1, `com2` = s_com2, `com3` = s_com3, `com4` = s_com4, `com5` = s_com5,
        `com6` = s_com6, `com7` = s_com7, `com8` = s_com8;
END$$

-- Producer commission schedule: sets the eight rates of the row of the four keys.
CREATE OR REPLACE PROCEDURE sp_a_compersonalizado(
    IN s_produto INT, IN s_filial INT, IN s_seguradora INT, IN s_vendedor INT, IN s_com1 DOUBLE,
    IN s_com2 DOUBLE, IN s_com3 DOUBLE, IN s_com4 DOUBLE, IN s_com5 DOUBLE, IN s_com6 DOUBLE,
    IN s_com7 DOUBLE, IN s_com8 DOUBLE)
BEGIN
    UPDATE com_prod_filial SET
        `com1` = s_com1, `com2` = s_com2, `com3` = s_com3, `com4` = s_com4, `com5` = s_com5,
        `com6` = s_com6, `com7` = s_com7, `com8` = s_com8
    WHERE `produto` = s_produto AND `filial` = s_filial AND `seguradora` = s_seguradora
      AND `vendedor` = s_vendedor;
END$$

-- Audit trail: appends one row.
CREATE OR REPLACE PROCEDURE sp_i_rastro(
    IN r_data DATE, IN r_hora VARCHAR(10) COLLATE utf8mb4_unicode_ci,
    IN r_operador VARCHAR(30) COLLATE utf8mb4_unicode_ci,
    IN r_rotina VARCHAR(15) COLLATE utf8mb4_unicode_ci,
    IN r_operacao VARCHAR(1) COLLATE utf8mb4_unicode_ci,
    IN r_historico VARCHAR(70) COLLATE utf8mb4_unicode_ci, IN r_favorecido INT, IN r_valor DOUBLE,
    IN r_obs VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    INSERT INTO rastro (
        `data`, `hora`, `operador`, `rotina`, `operacao`, `historico`, `favorecido`, `valor`, `obs`)
    VALUES (
        r_data, r_hora, r_operador, r_rotina, r_operacao, r_historico, r_favorecido, r_valor, r_obs);
END$$

-- Adds the pieces of s_nome for row s_codigo (a piece already there stays once).
CREATE OR REPLACE PROCEDURE sp_i_gramas_segurado(
    IN s_codigo INT, IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        INSERT IGNORE INTO seguros_clientes_grama (grama, segurado)
            VALUES (SUBSTRING(s_nome, i, 5), s_codigo);
        SET i = i + 1;
    END WHILE;
END$$

-- Removes the pieces of s_nome for row s_codigo, each through the key.
CREATE OR REPLACE PROCEDURE sp_e_gramas_segurado(
    IN s_codigo INT, IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    WHILE i <= n DO
        DELETE FROM seguros_clientes_grama
            WHERE grama = SUBSTRING(s_nome, i, 5) COLLATE utf8mb4_unicode_nopad_ci AND segurado = s_codigo;
        SET i = i + 1;
    END WHILE;
END$$

-- Adds (s_incluir) or removes the rows of a proposal's name: each distinct piece once (pieces equal in
-- the column's collation are one key), or the empty piece for a name not known.
CREATE OR REPLACE PROCEDURE sp_gramas_proposta(
    IN s_incluir BOOLEAN, IN s_proposta VARCHAR(20) COLLATE utf8mb4_unicode_ci, IN s_seguro INT,
    IN s_nome VARCHAR(70) COLLATE utf8mb4_unicode_ci)
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE j INT;
    DECLARE n INT DEFAULT COALESCE(CHAR_LENGTH(s_nome), 0) - 2;
    DECLARE p VARCHAR(5) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_nopad_ci;
    IF s_nome IS NULL THEN
        IF s_incluir THEN
            INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro) VALUES ('', s_proposta, s_seguro);
        ELSE
            DELETE FROM seguros_empresa_grama WHERE grama = '' AND proposta = s_proposta AND seguro = s_seguro;
        END IF;
    END IF;
    WHILE i <= n DO
        SET p = SUBSTRING(s_nome, i, 5);
        SET j = 1;
        WHILE j < i AND NOT (SUBSTRING(s_nome, j, 5) COLLATE utf8mb4_unicode_nopad_ci = p) DO
            SET j = j + 1;
        END WHILE;
        IF j = i THEN
            IF s_incluir THEN
                INSERT IGNORE INTO seguros_empresa_grama (grama, proposta, seguro) VALUES (p, s_proposta, s_seguro);
            ELSE
                DELETE FROM seguros_empresa_grama WHERE grama = p AND proposta = s_proposta AND seguro = s_seguro;
            END IF;
        END IF;
        SET i = i + 1;
    END WHILE;
END$$

DELIMITER ;

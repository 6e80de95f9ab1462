#pragma once
#include "data/RegistroCarregado.h"
#include "data/RegistroSql.h" // ComandoSql
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class ContextoSessao;

// The three ways the registry is opened.
enum class ModoCadastro {
    Produtores,   // Cadastro > Produtores/Vendedores
    Fornecedores, // Financeiro > Fornecedores, and the pick lists
    Funcionarios  // Recursos Humanos > Funcionários
};

// The form's caption in each mode.
QString TituloCadastro(ModoCadastro modo);
// The access-level area whose level sets the form's buttons in each mode.
QString AreaCadastro(ModoCadastro modo);
// How the form names one of its rows in each mode: "O produtor", "O fornecedor", "O funcionário".
QString RegistroDoCadastro(ModoCadastro modo);

// --- Statements -------------------------------------------------------------------------------------

enum class OpcaoPesquisa { Codigo, Nome, Fantasia, Cnpj, Cpf, Geral };

// The search of the search tab. In employee mode a name or trade-name search keeps only rows with a
// `situacao`, and "Geral" lists the employees not dismissed; otherwise "Geral" lists every row by name;
// "Geral" stops at LimiteGeralRegistro rows.
// The other searches have no ordering. `texto` is used as typed.
ComandoSql SqlPesquisaFornecedor(OpcaoPesquisa opcao, const QString& texto, bool funcionario);
// The rows with this CNPJ (or CPF), for the duplicate test of a new row.
ComandoSql SqlFornecedorPorDocumento(bool cnpj, const QString& numero);
// Every inactive row.
ComandoSql SqlFornecedoresInativos();

// A producer is a row whose function (without the blanks typed at its ends) begins with "VEND".
bool EhFuncaoVendedor(const QString& funcao);

// The values of one row as the form holds them.
struct DadosFornecedor {
    QString tipo; // "F" or "J" (first letter of the type combo), or empty
    QString cnpj, ie, im, cpf, rg, orgaoemissor, nome, fantasia, contato, endereco, bairro, cidade, estado,
        cep;
    QString fone1, fone2, fone3, email, homepage, obs;
    QDate dtnasc, dtcnh, dtadmissao, dtdemissao; // invalid = empty field
    QString cnh, tipocnh, funcao, ctps, planosaude, situacao, apelido, pai, mae, inss_pis, sexo, planoconta;
    QString departamento, banco, agencia, cc;
    std::optional<int> nfilhos, ndependentes, ramal; // empty field = no value
    Dinheiro salario, premio;
    Taxa comR;
    Dinheiro vidaR; // an amount per life, typed and stored to the cent
    bool tipocc = false, com2setorPME = false;
    std::optional<int> empresa; // the branch named in the branch combo, when it names one
    // The row as the screen loaded it (data/RegistroCarregado.h): a change is written only while the row
    // is still so. Empty for a new row. `modo` names the row in the refusal.
    RegistroCarregado carregado;
    ModoCadastro modo = ModoCadastro::Fornecedores;
};

// Saves a row with its audit row ("FORNECEDOR", "I" or "A", the name, the row's code) in one
// transaction. A row without a type is refused ("Tipo Obrigatório", the focus on "cbtipo"), nothing
// written. A new row (`codigo` empty) gets its key from the database; an empty date, plan
// account, children or dependants count and an unnamed branch are left to the column's default. A
// changed row is written whole: empty dates as the zero date, empty counts as 0, no branch as 0.
// Salary and bonus are written only when `gravaSalario` (the user may see them); otherwise the stored
// values stay. A change is refused (RegistroAlterado, "O produtor 7 - NOME foi alterado em outra estação:
// consulte-o de novo.", nothing written) when the row is no longer as `dados.carregado` holds it, and so
// is a branch another station deleted since the screen listed it ("Filial 3 não cadastrada: foi excluída
// em outra estação."). Returns the row's code. Throws ErroBanco (nothing written).
int GravaFornecedor(const DadosFornecedor& dados, std::optional<int> codigo, bool gravaSalario,
                    const ContextoSessao& contexto);

// Whether the row is named as producer of a proposal, as supplier of a payable document or as the
// producer of an entry of the producer account (a commission owed, an advance, a payment): the uses
// data/Referencias.h refuses its delete on. Inside the delete's transaction, read under the row's lock
// that those rows' writers meet.
bool FornecedorComMovimentacao(int codigo);

// Deletes a row and writes its audit row ("FORNECEDOR", "E", `historico`, the code, note `obs`) in
// one transaction, unless the row has movement (FornecedorComMovimentacao), also one another station
// writes at this moment: then nothing is written and false is returned. Refused like the change when the row
// is no longer as `carregado` (the row the screen showed) holds it. Throws ErroBanco.
bool ExcluiFornecedor(int codigo, const QString& historico, const QString& obs,
                      const ContextoSessao& contexto,
                      const RegistroCarregado& carregado = RegistroCarregado(),
                      ModoCadastro modo = ModoCadastro::Fornecedores);

// Removes the commission schedule rows (`com_prod_filial`) of these producers (the list of the inactive
// ones), of every branch, insurer and product, in one transaction. A producer another station made active
// again since the list was read keeps its rows (its row is locked and read again). Returns the number of
// rows removed. Throws ErroBanco.
int RemoveComissoesInativos(const QList<int>& codigos);

// Copies the row into the clients (`btCliente`): the document is the CNPJ with the state registration
// when the CNPJ holds text, else the CPF with the RG. When a client with that document exists nothing
// is written and false is returned; otherwise the client row (name, trade name, contact, address,
// phones, e-mail, home page, note) and its audit row ("CLIENTE", "I", the name, 0, 0,
// "Cliente Inserido Via Cad. Fornecedor") are written in one transaction. Throws ErroBanco.
bool CopiaFornecedorEmCliente(const DadosFornecedor& dados, const ContextoSessao& contexto);

// "Atualizar" of the branch tab: gives the producer `produtor` (the producer list's row as it showed it:
// `codigo`, `nome`, `empresa`) the branch whose `empresas.nome` is `filial`, and returns that branch's code.
// Nothing (nothing written) when no branch has that name (also one deleted meanwhile). Refused
// (RegistroAlterado, "O produtor 12 - NOME foi alterado em outra estação: consulte-o de novo.", nothing
// written) when the producer's row no longer holds what the list showed (another station gave it a branch
// since). No audit row. Throws ErroBanco.
std::optional<int> DefineFilialProdutor(const RegistroCarregado& produtor, const QString& filial);
// F12 on the registry's grid: the row `linha` (the grid's row as it showed it) active or inactive, the
// opposite of the `ativo` it showed (AlternaAtivo, data/RegistroSql.h); refused like the change, named as
// the screen's mode names it. Returns the value written. Throws ErroBanco.
QString AlternaAtivoFornecedor(const RegistroCarregado& linha, ModoCadastro modo);

// --- Look-ups of the other forms ------------------------------------------------------------------

// The `nome` of row `codigo`, or nothing when there is none. Throws ErroBanco.
std::optional<QString> NomeDoFornecedor(int codigo);
// The description of plan account `codigo`, or nothing when there is none. Throws ErroBanco.
std::optional<QString> DescricaoDoPlanoConta(const QString& codigo);
// Every column of the rows named `nome` as it is stored (a row just saved, the name typed).
ComandoSql SqlFornecedorPorNome(const QString& nome);
// Every column of row `codigo`.
ComandoSql SqlFornecedorPorCodigo(int codigo);
// The producers (a function holding "VEND") with their branch, by name: the branch tab's grid.
ComandoSql SqlProdutoresFilial();

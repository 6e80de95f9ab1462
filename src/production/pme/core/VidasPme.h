#pragma once
#include "data/Procedimento.h"
#include "data/RegistroCarregado.h"

#include <QDate>
#include <QString>
#include <optional>

class ContextoSessao;

// The lives of a company contract: its titulars (`seguros_idclientes`: contract -> person) and, under
// each titular, the dependants (`seguros_idterceiros`: contract + titular -> person). A person is a row
// of `seguros_clientes`, found again by CPF (a dependant without CPF by name and mother) and shared by
// every contract and line.

// A person as the "Titular" and "Dependentes" panels edit it. A titular uses every field but
// `parentesco`; a dependant only CPF, name, sexo, birth date, marital status, mother, weight, height and
// relationship. Letters are stored as given ("M", "S", ...); an invalid date is an empty one.
struct PessoaVida {
    int codigo = 0;
    QString cpf; // digits only
    QString nome;
    QString endereco;
    QString bairro;
    QString cep; // digits only
    QString cidade;
    QString estado;
    QString email;
    QString sexo; // "M", "F" or empty
    QDate dtnasc;
    QString nacionalidade;
    QString rg;
    QDate emissaorg;
    QString orgaorg;
    QString estCivil; // "S", "C", "V", "D" or empty
    QString profissao;
    QString aposentado;   // "S" or "N"
    QString tempoServico; // "S" or "N"
    QString invalidez;    // "S" or "N"
    QString mae;
    QString peso;
    QString altura;
    QString parentesco;
    int matricula = 0;

    // The person's row as the panel loaded it (production/pme/core/PropostaCarregada.h): a change is
    // written only while it is still so. Empty for a person typed anew.
    RegistroCarregado carregada{};
};

// The waiting-period flag and agreement of a link row, as the "Carência" combo shows them.
struct VinculoVida {
    QString carencia; // the combo text: "SIM" or "NÃO"
    QString convenio;
    // The link's row as the panel loaded it: a change is written only while it is still so.
    RegistroCarregado carregado{};
};

// What a save, a delete or a join answers: an empty `recusa` when it was written (with the person's
// code in `codigo`), otherwise the refusal to show; nothing is written then.
struct ResultadoVida {
    QString recusa;
    int codigo = 0;
    // A save's person and link as it left them: what the panel holds as loaded from then on.
    RegistroCarregado pessoa{}, vinculo{};
    bool gravado() const { return recusa.isEmpty(); }
};

// The statements of the two lists, with one placeholder per value: the titulars of a contract (by
// name) and the dependants of a contract's titular (by birth date).
QString SqlTitularesPme(); // ? = contract
QString SqlTerceirosPme(); // ? = contract, ? = titular

// The person's fields as the procedures that insert and change a titular (sp_i_titulares,
// sp_a_titulares) and a dependant (sp_i_terceiros, sp_a_terceiros) take them; the titular's insert adds
// "s_matricula" and a change puts "s_codigo" first.
Sql::Argumentos ArgumentosTitularPme(const PessoaVida& p);
Sql::Argumentos ArgumentosTerceiroPme(const PessoaVida& p);

// A stored person (with its row as loaded), or no value. Throws ErroBanco.
std::optional<PessoaVida> CarregaPessoaVida(int codigo);
// The first person stored with this CPF (11 digits), or no value. Throws ErroBanco.
std::optional<int> PessoaPorCpf(const QString& cpf);
// The first person whose name and mother are exactly these (letter case and accents as stored).
std::optional<int> PessoaPorNomeMae(const QString& nome, const QString& mae);
// A titular link's carência and convênio ("S"/"N"/empty), with its row as loaded.
std::optional<VinculoVida> VinculoTitular(int contrato, int titular);
// The person and the link of a row of the dependants' list (SqlTerceirosPme) as a panel loads them.
RegistroCarregado PessoaDaListaTerceiros(const QSqlRecord& linha);
RegistroCarregado VinculoDaListaTerceiros(const QSqlRecord& linha);
// Whether `titular` is a titular of `contrato`.
bool EhTitularDoContrato(int contrato, int titular);

// The save of the "Titular" panel, in one transaction with its audit row ("TITULAR", "I"/"A"). The
// person's name is stored and looked up as NomeGravado gives it (the same in the dependants' save).
// New: the person with this CPF is linked unchanged, otherwise stored through sp_i_titulares
// (`matricula` 0); a person already titular of the contract is refused. Change: the person `codigo`
// and its link's carência ("S"/"N") and convênio are rewritten, only while they are still as the panel
// loaded them (`pessoa.carregada`, `vinculo.carregado`): else RegistroAlterado ("O titular X foi
// alterado em outra estação: consulte-o de novo."), nothing written. A new link names the contract and
// the person as the declaration says (data/Referencias.h): a proposal another station deleted since is
// refused (Recusa, "Seguro 12 não cadastrado: foi excluído em outra estação.", nothing written). The
// result holds the person and the link as written. Throws ErroBanco (nothing written).
ResultadoVida GravaTitularPme(int contrato, const PessoaVida& pessoa, const VinculoVida& vinculo, bool novo,
                              const ContextoSessao& sessao);

// The save of the "Dependentes" panel under the titular `titular`, in one transaction with its audit
// row ("TERCEIRO", note = the company's name `empresa`). New: found by CPF, or without CPF by name and
// mother, otherwise stored through sp_i_terceiros; an existing link is refused, and so are the titular's
// own CPF and a CPF stored for a person of another name (TerceiroPorCpf.h: a Recusa on "mecpfT", nothing
// written). Change: the person `codigo` and its link, refused as the titular's ("O dependente X foi
// alterado ...") when either is no longer as loaded. A new link is refused when the proposal is gone or
// the titular was removed from it since (Recusa, "Titular 12 não cadastrado: foi excluído em outra
// estação.", nothing written). The result holds both as written. Throws Recusa (RegistroAlterado among
// them) or ErroBanco.
ResultadoVida GravaTerceiroPme(int contrato, int titular, const PessoaVida& pessoa,
                               const VinculoVida& vinculo, bool novo, const QString& empresa,
                               const ContextoSessao& sessao);

// Del on the titulars list: the titular's link to the contract goes (its dependants' links and the
// person stay), then its audit row ("TITULAR", "E"). One transaction. Only while the link is as the list
// showed it (`vinculo`, VinculoDaListaTitulares): another station's change or deletion of it since is
// refused (RegistroAlterado, "O titular NOME foi alterado em outra estação: consulte-o de novo.", nothing
// written). Throws ErroBanco.
void ExcluiTitularPme(int contrato, int titular, const QString& nome, const QString& cpf,
                      const ContextoSessao& sessao, const RegistroCarregado& vinculo);
// Del on the dependants list: only this dependant's link goes, then its audit row ("TERCEIRO", "E");
// refused as the titular's ("O dependente NOME ...") when the link is no longer as the list showed it
// (`vinculo`, VinculoDaListaTerceiros).
void ExcluiTerceiroPme(int contrato, int titular, int terceiro, const QString& nome, const QString& cpf,
                       const ContextoSessao& sessao, const RegistroCarregado& vinculo);
// The link of a row of the titulars' list (SqlTitularesPme) as the list shows it.
RegistroCarregado VinculoDaListaTitulares(const QSqlRecord& linha);

// F12 "Conjugar Terceiro": the titular `selecionado` becomes a dependant of the titular typed as
// `codigoDigitado`, with the selected titular's own carência and convênio. Refused when the text is no
// whole number, is the selected titular, or is no titular of the contract ("Código não é Titular desta
// Proposta", also one another station removed from it a moment ago: its link is read under a shared lock),
// and when that link exists already, also when another station added it a moment ago (the check runs
// under the dependant's link lock, TravaVinculoDependente). Throws Recusa (the proposal or the person
// gone) or ErroBanco.
ResultadoVida ConjugaTerceiroPme(int contrato, const QString& codigoDigitado, int selecionado);

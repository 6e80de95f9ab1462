#pragma once
#include "data/RegistroCarregado.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class ContextoSessao;

// The dependants of an individual or adhesion proposal ("Terceiro(s)" tab), its history notes and the
// change of an insured person's CPF. Every write runs in one transaction with its audit row; every
// value reaches SQL bound.

// A dependant as the panel of the "Terceiro(s)" tab shows it.
struct TerceiroInd {
    int codigo = 0; // seguros_clientes.codigo of the person whose data the panel holds; 0 for none
    QString cpf;    // digits, or empty
    QString nome;
    QString sexo;   // "MASCULINO", "FEMININO" or empty
    QString dtnasc; // dd/mm/yyyy as typed
    QString mae;
    QString parentesco;
    QString carencia = QStringLiteral("NÃO"); // "SIM" or "NÃO"
    QString convenio;
    // The person's row as the panel loaded it (a row of the list, SqlTerceirosDaProposta): a change is
    // written only while it is still so (production/pme/core/PropostaCarregada.h).
    RegistroCarregado carregado{};
    // Its link to the proposal as the list showed it (VinculoDaListaInd, its key): a change is written only
    // while the person is still a dependant of the proposal.
    RegistroCarregado vinculo{};
    // The proposal's number as the panel shows it ("Proposta:"), named when another station deleted it.
    QString proposta{};
};

enum class CampoTerceiro { Nenhum, DtNasc, Nome, Sexo, Parentesco };

// The required-field check of the dependant's "Gravar", in order (values trimmed): birth date, name,
// sex, relationship. The message of the first empty one and that field; an empty text when all are
// filled. Shown under "Erro de Preenchimento de Campo".
QString ValidaTerceiro(const TerceiroInd& t, CampoTerceiro* campo = nullptr);

// The texts of the stored one-letter codes: "M" gives "MASCULINO", "F" gives "FEMININO", else empty.
QString TextoSexo(const QString& letra);

// The insured person with this CPF (the first), as a dependant: CPF, name, sex, birth date, mother and
// relationship. Throws ErroBanco.
std::optional<TerceiroInd> LocalizaTerceiroPorCpf(const QString& cpf);

enum class ResultadoTerceiro {
    Gravado,
    SemProposta, // no stored individual or adhesion proposal with that code: nothing written
    SemPessoa,   // a change of a person that no longer exists: nothing written
    JaIncluido   // the person is already a dependant of the proposal: nothing written
};

// A new dependant of proposal `seguro`: the person found by CPF (or, without one, by name and mother's
// name), created through sp_i_terceiros when there is none (an existing one is linked unchanged); the
// link with favorecido = the proposal's holder, carencia "S" and the convenio only for "SIM"; then the
// audit row "TERCEIRO" / "I" (history the name, note the CPF). One transaction, which holds the proposal
// locked shared from its start: a deletion of the proposal at the same moment either waits and takes the
// link with it, or comes first and the link is not written (RegistroExcluido, "Proposta 1234 não cadastrada:
// foi excluída em outra estação.", named by `t.proposta`; SemProposta for no proposal at all). The holder's
// own CPF, or a CPF stored for a person of another name, is refused (TerceiroPorCpf.h): a Recusa on "mecpfT",
// nothing written. Throws Recusa or ErroBanco.
ResultadoTerceiro IncluiTerceiro(int seguro, const TerceiroInd& t, const ContextoSessao& sessao);
// A change of the dependant `t.codigo` of proposal `seguro` through sp_a_terceiros (the link's carencia
// and convenio stay), then the audit row "TERCEIRO" / "A". One transaction. Refused (RegistroAlterado,
// "O terceiro X foi alterado em outra estação: consulte-o de novo.", nothing written) when the person is
// no longer as the panel loaded it (`t.carregado`), or no longer linked to the proposal as listed
// (`t.vinculo`: "O terceiro X foi excluído em outra estação."); a proposal deleted since is refused
// (RegistroExcluido, "Proposta 1234 não cadastrada: foi excluída em outra estação."). `gravado` takes the
// person as written. Throws ErroBanco.
ResultadoTerceiro AlteraTerceiro(int seguro, const TerceiroInd& t, const ContextoSessao& sessao,
                                 RegistroCarregado* gravado = nullptr);
// Deletes the link `vinculo` of a dependant to its proposal, as the list showed it (VinculoDaListaInd: its
// proposal, holder and dependant; the person and the other dependants stay), then the audit row
// "TERCEIRO" / "E" (history the dependant's name, note the holder's name). One transaction. Refused
// (RegistroAlterado, "O terceiro NOME foi alterado em outra estação: consulte-o de novo.", nothing
// written) when the link is gone or no longer as listed. Throws ErroBanco.
void ExcluiTerceiro(const RegistroCarregado& vinculo, const ContextoSessao& sessao);
// The link of a row of the dependants' list (SqlTerceirosDaProposta) as the list shows it, with the name
// it shows.
RegistroCarregado VinculoDaListaInd(const QSqlRecord& linha);

// --- CPF change -------------------------------------------------------------------------------------------

enum class ResultadoCpf {
    Alterado,
    SemPessoa,   // no insured person has the old CPF: nothing written
    Invalido,    // the new number is not 11 digits: nothing written
    JaCadastrado // another insured person holds the new number: nothing written
};

// The insured person with `antigo` gets `novo` (11 digits) through sp_a_seguradoscpf, then the audit row
// "SEGURADO" / "A" (history `nomeSegurado`, counterpart the person's code, note "Alteração do C.P.F: " +
// antigo + " - Para: " + novo). One transaction. Throws ErroBanco.
ResultadoCpf AlteraCpfSegurado(const QString& antigo, const QString& novo, const QString& nomeSegurado,
                               const ContextoSessao& sessao);
// Whether `novo` is 11 digits.
bool CpfComOnzeDigitos(const QString& novo);

// The statement of the dependants' list of proposal `seguro`, youngest last (by birth date).
struct ComandoTerceirosInd {
    QString texto;
    QVariantList valores;
};
ComandoTerceirosInd SqlTerceirosDaProposta(int seguro);

// Whether an insured person has this CPF (as stored). Throws ErroBanco.
bool PessoaComCpf(const QString& cpf);

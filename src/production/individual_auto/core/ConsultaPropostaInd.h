#pragma once
#include "production/individual_auto/core/PropostaInd.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class ContextoSessao;

// The individual and adhesion proposals ("02" and "05") as the individual proposal form finds, shows,
// deletes and retypes them. Every value reaches SQL bound.

// --- Search -------------------------------------------------------------------------------------------

enum class OpcaoPesquisaInd { Proposta, Cpf, Geral, Nome };

// Most rows a search shows; a search that reaches it asks for a narrower text.
constexpr int LimitePesquisaInd = 1000;

struct ComandoPesquisaInd {
    QString texto;
    QVariantList valores;
};

// The list of the search tab: proposals of type "02" or "05" whose seller, insurer, product and holder
// exist, ordered by proposal number, with the columns codigo, segurado, operador, data_operacao,
// produto, proposta, seguradora, vendedor, status_prop, producao, efetivacao, apelido, fantasia, nome
// (the product) and nomesegurado. "Proposta" and "CPF" compare the whole text, "Nome" looks for the
// text inside the holder's name (taken literally, without the blanks typed at its ends), "Geral" lists
// them all. At most `limite` rows.
ComandoPesquisaInd SqlPesquisaInd(OpcaoPesquisaInd opcao, const QString& texto,
                                  int limite = LimitePesquisaInd);
// The same list for one proposal number of one insurer (the duplicate check of a new proposal).
ComandoPesquisaInd SqlPropostaDaSeguradora(const QString& proposta, int seguradora);

// --- Loading ------------------------------------------------------------------------------------------

// The stored proposal `codigo` of type "02" or "05" as the form shows it, or no value when there is
// none: every reference by its name (status, region, administrator, entity, channel and origin only
// from active rows), empty or zero dates empty, Taxa "0,00" when not above 0, Valor empty when not
// above 0, Reembolso "0" below 1, the branch from `seguros.empresa`, and the holder; `carregada` and
// `seguradoCarregado` the proposal's and the holder's rows as read (what a change compares). Throws
// ErroBanco.
std::optional<PropostaInd> CarregaPropostaInd(int codigo);

// Copies the insured person `codigo` (or the first one whose CPF is `cpf`) into the holder fields of
// `p`: CPF, name, address, district, city, state, CEP, e-mail, telephones and birth date; by its code,
// also its row as read into `seguradoCarregado`. False, with `p` unchanged, when there is none. Throws
// ErroBanco.
bool CarregaSeguradoInd(int codigo, PropostaInd& p);
bool LocalizaSeguradoPorCpf(const QString& cpf, PropostaInd& p);

// --- Lists and name checks ---------------------------------------------------------------------------

// Names of the insurer's active products of the individual and adhesion lines, sorted. Throws
// ErroBanco.
QStringList ProdutosIndDaSeguradora(int seguradora);
// Names of the active entities, in the table's order. Throws ErroBanco.
QStringList EntidadesAtivas();
// Whether an active entity has this name (without the blanks typed at its ends). Throws ErroBanco.
bool EntidadeCadastrada(const QString& nome);
// Whether some person of the people registry has this nickname ("Produtor", "Repasse"; without the
// blanks typed at its ends). Throws ErroBanco.
bool ApelidoCadastrado(const QString& apelido);

// The code of an individual or adhesion proposal with this number at this insurer (the lowest), or
// no value. Throws ErroBanco.
std::optional<int> PropostaIndExistente(const QString& proposta, int seguradora);

// --- Delete and type switch -----------------------------------------------------------------------------

// Deletes the proposal `codigo` in one transaction: its holder links (`seguros_idclientes`), its
// dependant links (`seguros_idterceiros`), the `seguros` row, then the audit row "ADESÃO" / "E"
// (history the first 30 characters of the holder's name + " " + the first 30 of the insurer's trade
// name, note the holder's CPF). Persons, history notes and receivables stay. False, writing nothing,
// when no proposal "02"/"05" has that code. With the proposal as a screen loaded it (`carregada`), one
// another station changed or deleted since is refused (RegistroAlterado, "A proposta X foi alterada em
// outra estação: consulte-a de novo."), nothing written. Throws ErroBanco (nothing written then).
bool ExcluiPropostaInd(int codigo, const ContextoSessao& sessao,
                       const RegistroCarregado& carregada = RegistroCarregado());

// The type switch of the search list: only "02" or "05" (anything else changes nothing and returns
// false); sets `tipo` and empties `administradora` of proposal `codigo`, only while the proposal is as the
// list showed it (`listada`, the list's row): another station's change since is refused (RegistroAlterado,
// nothing written). Throws ErroBanco.
bool TipoValidoInd(const QString& tipo);
bool TrocaTipoPropostaInd(int codigo, const QString& tipo, const RegistroCarregado& listada);

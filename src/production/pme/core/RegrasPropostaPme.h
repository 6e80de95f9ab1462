#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The rules the company tab of the proposal form runs while its fields are filled, apart from the
// widgets so that they can be run on their own.

// The marital states a life may have, as the lists show them ("S-SOLTEIRO", "C-CASADO", ...).
const QStringList& OpcoesEstadoCivil();

// The city and state a new company gets when its city field is entered empty.
QString CidadePadraoPme();
QString EstadoPadraoPme();

// "Apólice não pode ser Igual a Proposta!": a policy number that is filled and equal to the proposal
// number.
bool ApoliceIgualProposta(const QString& apolice, const QString& proposta);

// Whether the "Repasse" person may be given: only for an insurer whose trade name begins with "AMIL".
bool RepassePermitido(const QString& fantasiaSeguradora);

// The effective date against the production date, both as typed; a blank effective date passes. Throws
// Recusa on field "meefetivacao": "Data Inválida!" (error icon) or an effective date before the
// production date (warning icon).
void VerificaEfetivacao(const QString& producao, const QString& efetivacao);

// The insurer whose trade name is `fantasia` (the registry's SeguradoraPorFantasia). Throws ErroBanco.
std::optional<int> CodigoSeguradoraPme(const QString& fantasia);
// Names of the insurer's active products of the company line ("01"), sorted. Throws ErroBanco.
QStringList ProdutosPmeDaSeguradora(int seguradora);

// The registries the company tab checks a typed name against (without the blanks typed at its ends,
// as the names are stored). Throws ErroBanco.
enum class CadastroPme {
    Administradora, // an active `adma` row by `nome`
    Regiao,         // an active `regiao` row by `nome`
    CanalVenda,     // an active `canalvendas` row by `descricao`
    OrigemVenda,    // an active `origemvendas` row by `descricao`
    FormaPagto,     // a `formapagto` row by `descricao`
    Fornecedor      // a `fornecedores` row by `apelido` ("Produtor" and "Repasse")
};
bool CadastradoPme(CadastroPme cadastro, const QString& texto);

// One lookup list of the form, in the order it is shown.
enum class ListaPme {
    Administradoras, // active, by name
    FormasPagto,     // all, by description
    Status,          // active, by name
    CanaisVenda,     // active, by description
    OrigensVenda,    // active, by description
    Regioes,         // active, in the table's order
    Produtores,      // active producers ("VEND" in their function), in the table's order
    Seguradoras,     // every client's trade name, sorted
    Estados          // every state, sorted
};
QStringList ListaFormPme(ListaPme lista);
// A list in the order of a sorted list box: letters regardless of case, accents after their plain
// letter.
QStringList OrdenaListaPme(QStringList lista);

// A note on the "Histórico" tab of proposal `seguro`: its date, time as four digits (hours and
// minutes, 0000 to 2359: any other is refused with "Hora Inválida!", nothing written), text and
// operator; `operacao` is today. Throws Recusa or ErroBanco.
void IncluiHistoricoPme(int seguro, const QDate& data, const QString& hora, const QString& historico,
                        const QString& operador);

// The statement of the notes of proposal `seguro` shown on the "Histórico" tab, in the order typed.
struct ComandoHistoricoPme {
    QString texto;
    QVariantList valores;
};
ComandoHistoricoPme SqlHistoricoProposta(int seguro);

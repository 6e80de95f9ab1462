#pragma once
// The producers' commission schedule (`com_prod_filial`): per branch, insurer, producer and product,
// the producer's rate in percent on each of the first eight commission installments. The proposal
// forms copy these rates into each new proposal. Rows are written only through the procedures
// sp_i_compersonalizado (insert, or set the rates of an existing row) and sp_a_compersonalizado (set
// the rates of a row).
//
// Plain data and statements (QtCore and QtSql): the schedule form calls them, tests call them without
// a window.

#include "commissions/core/CondicaoSql.h"
#include "data/RegistroCarregado.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

// The eight rates of a schedule row, in percent.
using TaxasComissao = std::array<Taxa, 8>;

// A typed rate refused (MensagemTaxaInvalida or MensagemTaxaNegativa of routines/Digitado.h, naming the
// field's caption, "1ª Com."), the focus on the rate field `indice` (from 0) of the schedule form, named
// "edcom1" to "edcom8".
class ErroTaxaComissao : public Recusa {
public:
    ErroTaxaComissao(const QString& mensagem, int indice);
    const int indice; // 0 for the first rate
};

// The eight typed rates (`textos`, one per installment) read with the decimal comma (Taxa::deTexto); an
// empty text (or only blanks) gives 0. Every text is read before anything is written: the first one that
// is no rate, or is below zero, throws ErroTaxaComissao naming `campos` at its position.
TaxasComissao LeTaxasComissao(const QStringList& textos, const QStringList& campos);

// The captions of the schedule form's rate fields: "1ª Com." to "8ª Com.".
QStringList CamposTaxasComissao();

// The four keys of a schedule row.
struct ChaveComissaoProdutor {
    int seguradora = 0;
    int vendedor = 0;
    int filial = 0;
    int produto = 0;
    bool operator==(const ChaveComissaoProdutor& o) const {
        return seguradora == o.seguradora && vendedor == o.vendedor && filial == o.filial &&
               produto == o.produto;
    }
};

// The list's filter: each code that is given narrows the list.
struct FiltroComissaoProdutor {
    std::optional<int> filial;
    std::optional<int> seguradora;
    std::optional<int> produto;
    std::optional<int> vendedor;
};

using ComandoComissao = CondicaoSql;

// The list statement: the schedule rows with the insurer's trade name (`fantasia`), the producer's
// short name (`apelido`), the product's name (`nome`) and the branch's trade name (`nomefilial`),
// only rows whose insurer, producer, product and branch exist; narrowed by the filter (codes bound as
// integers); ordered by insurer, branch, producer and product names.
ComandoComissao SqlListaComissaoProdutor(const FiltroComissaoProdutor& filtro);

// What the bulk generation covers.
struct GeracaoComissaoProdutor {
    int filial = 0;                    // the branch every generated row gets
    std::optional<int> vendedor;       // one producer's code, or every producer
    std::optional<QString> seguradora; // an insurer's trade name, or every insurer
    std::optional<QString> produto;    // a product's name (among each insurer's products), or all
    TaxasComissao taxas{};
};

// Bulk generation: one sp_i_compersonalizado call per producer (every person whose function contains
// "VEND", or only the one `vendedor` names, when that one's function does) × insurer (not the placeholder row
// 0) × product of that insurer, with the branch and the eight rates; all in one transaction (a failure writes
// nothing). `progresso(feitos, total)` is called once before the first producer (feitos 0) and after each
// producer. Returns the number of calls. Throws ErroBanco.
int GeraComissoesProdutor(const GeracaoComissaoProdutor& geracao,
                          const std::function<void(int feitos, int total)>& progresso = {});

// A row of the list as the list holds it (its keys, the eight rates and the names it shows): what the
// bulk update compares with the stored row.
RegistroCarregado ComissaoProdutorCarregada(const QSqlRecord& linha);
// The rows the list statement shows, in its order, each as ComissaoProdutorCarregada holds it. Throws
// ErroBanco.
QList<RegistroCarregado> LinhasListaComissaoProdutor(const FiltroComissaoProdutor& filtro);
// "O comissionamento de JOAO - ALFA - PLANO A - MATRIZ foi alterado em outra estação: consulte-o de
// novo.", with the row as listed (producer, insurer, product, branch).
QString MensagemComissaoProdutorAlterada(const RegistroCarregado& c);

// Bulk update: sp_a_compersonalizado with the eight rates for every row the list showed (`listadas`), in
// one transaction, only while each is still as the list showed it: another station's change of a rate or
// deletion of a row since refuses the whole update (RegistroAlterado, MensagemComissaoProdutorAlterada,
// nothing written). A row written since that the list never showed is not touched. Returns the number of
// rows. Throws ErroBanco.
int AtualizaComissoesProdutor(const QList<RegistroCarregado>& listadas, const TaxasComissao& taxas);

// Empties the whole schedule, whatever a list shows, with the audit row "COM.PERSON." / "E" /
// "EXCLUSÃO GERAL", in one transaction. Returns the rows deleted. Throws ErroBanco.
int ExcluiComissionamento(const QString& operador);

// The routine label of the schedule's audit rows.
inline const char* const RotinaComissaoProdutor = "COM.PERSON.";

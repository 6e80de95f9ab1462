#pragma once
// The outputs of "Re&latório" on the receivables search tab, and the chart of the "&Gráfico" tab: which
// output a click gives, their titles, the insurer totals (a query of their own), the rows of the
// listing and the layouts (the search grid's rows with each document's note and seller, read once),
// and the chart's three values. Plain data and statements; the forms paint them.

#include "receivables/core/PesquisaReceber.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

// The output of a click, by the first rule that applies: "Agrupar/Seguradora", "Excel",
// "Quebrar/Seguradora", the "&Geral" option, else the list layout.
enum class SaidaRelatorioReceber { TotaisSeguradora, Planilha, QuebraSeguradora, Geral, Lista };
SaidaRelatorioReceber EscolheSaidaRelatorio(bool agrupar, bool excel, bool quebrar,
                                            OpcaoPesquisaReceber opcao);

// "Documentos à Receber" with " - Vencidos", " - à Vencer" or " - em Aberto" by option.
QString TituloDocumentosReceber(OpcaoPesquisaReceber opcao);

// --- Insurer totals ---------------------------------------------------------------------------------

struct TotalSeguradora {
    QString nome; // the insurer's trade name
    Dinheiro valor;
};
struct TotaisSeguradora {
    QString titulo;
    QList<TotalSeguradora> linhas; // by trade name
};
// One line per trade name with the sum of its documents of the option ("liquido", or "valorpago" of
// the documents paid in the period when the payment period's end is filled), restricted by the
// insurer, the branch named exactly, and the due and payment periods whose end is filled; the search's
// other filters do not apply. Refusals: "Cliente não Localizado" (an insurer code that is no number),
// "Data Inválida!" (a period whose end is filled without two valid dates). Throws ErroBanco.
std::variant<TotaisSeguradora, QString> TotaisPorSeguradora(const TextosFiltroReceber& t, const QDate& hoje);

// --- Rows of the listing and the layouts --------------------------------------------------------------

// A grid row with the note (`obs`) and the seller's nickname of its document.
struct LinhaRelatorioReceber {
    const LinhaReceber& linha;
    QString obs;
    QString vendedor; // empty when the document has no seller or the seller is unknown
};
// Documents whose note and seller one statement reads.
constexpr int LoteNotasReceber = 500;
// The grid's rows with each document's note and seller. The rows are the grid's own list (shared, not
// copied). The notes and sellers are read a batch of LoteNotasReceber rows at a time, when a row of the
// batch is first asked for (bound, one statement a batch), and kept: a report shows its first page after
// one batch, not after a million documents' notes; copies of the list share what was read. Each
// distinct note and seller is kept once, and a row names it by its place (a million documents: 8 MB).
class ListaRelatorioReceber {
public:
    ListaRelatorioReceber() = default;
    qsizetype size() const { return m_grade.size(); }
    bool isEmpty() const { return m_grade.isEmpty(); }
    // Row `i` with its note and seller (reads its batch the first time: throws ErroBanco).
    LinhaRelatorioReceber at(qsizetype i) const;
    const QList<LinhaReceber>& grade() const { return m_grade; }

private:
    friend ListaRelatorioReceber LinhasRelatorioReceber(const QList<LinhaReceber>& grade);
    struct Notas;
    QList<LinhaReceber> m_grade;
    std::shared_ptr<Notas> m_notas;
};
// The grid's rows as the reports read them; nothing is read yet.
ListaRelatorioReceber LinhasRelatorioReceber(const QList<LinhaReceber>& grade);

// The listing's cells: (1,1) the title, row 3 the ten headings, from row 4 one row per grid row.
struct CelulaListagem {
    int linha = 0, coluna = 0;
    QVariant valor; // QString, int, double or QDate
};
QList<CelulaListagem> CelulasListagemReceber(OpcaoPesquisaReceber opcao, const ListaRelatorioReceber& linhas);

// --- Layout titles --------------------------------------------------------------------------------------

// The title of the layouts: the option's title, " - " + the branch text when there is one, and under
// "&Geral" (not for the list layout) " Emitidos em ", " Vencimento em ", " Recebidos em " + start + " à "
// + end for each period whose two dates are filled (as typed).
QString TituloLayoutReceber(const TextosFiltroReceber& t, bool comPeriodos);

// The tax line of the general layout: the percentage stored and the amounts from the amount paid.
struct ImpostoReceber {
    QString rotulo; // "Imposto: " + percentage + "% :"
    Dinheiro imposto;
    Dinheiro liquido;
};
ImpostoReceber CalculaImpostoReceber(const Dinheiro& totalPago, const Taxa& percentual);
// A percentage as the tax field shows it ("6,5", "0").
QString TextoPercentual(const Taxa& percentual);

// --- The chart ------------------------------------------------------------------------------------------

struct BarrasReceber {
    Dinheiro totalGeral;   // net amount of the documents due in the period
    Dinheiro totalPago;    // amount paid of those that are settled
    Dinheiro totalReceber; // net amount of those still open
    // Each bar's share of the three bars' sum, in percent (0 when the sum is 0).
    double percentual(int barra) const;
    Dinheiro valor(int barra) const;
};
// The chart's values from the three sums (pure): a negative sum shows as zero.
BarrasReceber CalculaBarrasReceber(const Dinheiro& totalGeral, const Dinheiro& totalPago,
                                   const Dinheiro& totalReceber);
// The three sums over the documents due in the period (of one client when given). What is still to
// receive is what the open documents owe, not the total less what was paid: a settled installment
// paid above or below its net amount, or a remainder, would otherwise count there. Throws ErroBanco.
BarrasReceber BarrasDoPeriodo(const QDate& inicio, const QDate& fim, std::optional<int> cliente);

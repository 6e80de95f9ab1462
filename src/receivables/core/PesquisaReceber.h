#pragma once
// The search of the receivable documents ("&Consulta" tab): the filters as typed, read into values;
// the statements each option and set of filters runs (one pure builder, shared by the form, the tests
// and the benchmark); running them under the lock of the stored charges; the grid's rows; and the
// tab's commands that change the listed documents.
//
// The search does not combine filters freely: each option knows a fixed set of filter combinations
// (the letters E emission range, V due range, P payment range, C insurer, T type), each with its own
// statements, and a set it does not know runs nothing. Every value is bound; the reference date of
// "overdue" is the server's date, read once per search.

#include "finance/DocumentoReceber.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <variant>

// --- Filters --------------------------------------------------------------------------------------

enum class OpcaoPesquisaReceber { Vencidas, AVencer, EmAberto, Geral };

// A date range of the tab; it counts as set when its end field is filled.
struct PeriodoReceber {
    bool definido = false;
    QDate inicio, fim;
};

struct FiltrosReceber {
    OpcaoPesquisaReceber opcao = OpcaoPesquisaReceber::Geral;
    QString documento;             // begins with
    QString apolice;               // begins with
    QString fatura;                // exact (Geral only)
    std::optional<Dinheiro> valor; // exact to the cent (Geral only)
    PeriodoReceber emissao, vencimento, pagamento;
    std::optional<int> cliente;     // insurer code typed
    bool clienteConfirmado = false; // its name is shown (the exit rule found it)
    QString tipo;                   // two-letter code; empty = not set
    std::optional<int> filial;      // branch code of the chosen trade name
    std::optional<int> parcela;
    bool parcelaMaior = false; // ">" checked; otherwise "<"
    bool quebrar = false;      // "Quebrar/Seguradora": insurer first in the grid's order
};

// The fields of the tab as typed.
struct TextosFiltroReceber {
    OpcaoPesquisaReceber opcao = OpcaoPesquisaReceber::Geral;
    QString documento, apolice, fatura, valor;
    QString emissaoInicio, emissaoFim, venctoInicio, venctoFim, pagtoInicio, pagtoFim;
    QString cliente;
    QString nomeCliente; // the insurer's name label
    QString tipo;        // the type list's text ("OU - OUTRO")
    QString filial;      // the branch list's text
    QString parcela;
    bool parcelaMaior = false;
    bool quebrar = false;
};

// The typed fields into values, before any statement runs. A refusal is the message to show:
// "Cliente não Localizado" (insurer code that is no number), "Parcela Inválida!", "Valor Inválido!",
// "Data Inválida!" (a range whose end is filled and one of its dates is no date), "Filial não
// Cadastrada!" (a branch text that names no branch). Throws ErroBanco (the branch look-up).
std::variant<FiltrosReceber, QString> LeFiltrosReceber(const TextosFiltroReceber& t);

// --- Statements -----------------------------------------------------------------------------------

struct SqlReceber {
    QString texto;
    QVariantList valores;
};

enum class RotuloReceber { Vencidos, AVencer, Aberto, Liquidados, Total };

// How a totals statement writes its label.
enum class FormatoTotal {
    VazioSeZero, // the total above zero "#,##0.00", otherwise empty
    ZeroLiteral  // the total above zero "#,##0.00", otherwise "0,00"
};

struct TotalReceber {
    RotuloReceber rotulo;
    SqlReceber sql;
    FormatoTotal formato = FormatoTotal::VazioSeZero;
};

// How "Em Aberto R$" follows from the overdue and to-come totals of the same search.
enum class SomaAberto {
    Nenhuma,
    Positivos, // the sum of the totals above zero; empty when neither is
    Sempre     // the sum, "#,##0.00" even when zero
};

struct PlanoPesquisaReceber {
    bool executa = false;     // false: no case applies, nothing runs (the grid keeps its rows)
    bool limpaTotais = false; // the grid is closed before the statements
    // The overdue charges recomputed before the statements (of one insurer when `clienteRecalculo`).
    bool recalcula = false;
    std::optional<int> clienteRecalculo;
    QList<TotalReceber> totais;
    // The condition after SelectGradeReceber(): where ... order by ..., after the indexes the documents
    // are read through when the server would pick a slower one.
    SqlReceber grade;
    SomaAberto somaAberto = SomaAberto::Nenhuma;
};

// The statements of a search over `hoje` (the server's date).
PlanoPesquisaReceber PlanejaPesquisaReceber(const FiltrosReceber& f, const QDate& hoje);

// --- Grid rows ------------------------------------------------------------------------------------

// One row of the search grid (the columns of SelectGradeReceber()). The grid holds a row per listed
// document and the reports print from these very rows, so a row keeps what it has to and no more: the
// insurer's trade name and the type, repeated down the grid, share one copy of their text.
struct LinhaReceber {
    QString nome; // the insurer's trade name
    QString doc;
    QDate emissao, vencto, pgto;
    std::optional<Dinheiro> valor; // the net amount
    std::optional<Dinheiro> valorpago;
    QString tipo;
    int cod = 0;
    int cliente = 0;
    // The stored overdue charges: days late, amount with charges, interest and fine. They are stored
    // unrounded (the recompute writes what the rates give) and only shown rounded, so they stay the
    // stored doubles here.
    std::optional<double> atraso, valoratraso, juros1, multa1;
    QString nossoNumero;
    QString nf;
    std::optional<int> parc;

    // A column by the name the grid statement gives it (nome, doc, ..., N_numero, cliente, nf, parc);
    // amounts as the doubles the columns hold.
    QVariant valorColuna(const QString& coluna) const;
};
// Texts, dates and plain numbers: a long list of rows grows by moving its memory.
Q_DECLARE_TYPEINFO(LinhaReceber, Q_RELOCATABLE_TYPE);

// SelectGradeReceber() + `condicao`, every row read forward-only. The condition joins each document to
// its client (D.cliente=C.codigo), as every search's does. With `encargos`, the charge columns are
// those the target leaves on the rows, computed in the read, rather than those stored now. Throws
// ErroBanco.
QList<LinhaReceber> LeGradeReceber(const SqlReceber& condicao,
                                   const std::optional<AlvoEncargosReceber>& encargos = std::nullopt);

// --- Running a search -----------------------------------------------------------------------------

struct ResultadoPesquisaReceber {
    bool executou = false;
    bool limpaTotais = false;
    // The labels written, in order (a label may be written twice: the last text stands).
    QList<QPair<RotuloReceber, QString>> rotulos;
    bool temGrade = false;
    SqlReceber grade;
    QList<LinhaReceber> linhas;
    QDate referencia;
    // The unit's overdue and to-come totals of the search (zero when it computed none).
    Dinheiro vencidos, aVencer;
    // What the search leaves in the stored charges, recorded as the latest search's target; the grid's
    // rows show them so already.
    AlvoEncargosReceber encargos;
    int recalculados = 0; // rows whose stored charges were written (none when they held them already)
    int zerados = 0;      // rows whose stored charges were taken off
};

// Whether a search writes the stored charges before it returns, or leaves them to its caller (a screen
// that writes them a batch at a time, GravacaoEncargos over `encargos`).
enum class EncargosDaPesquisa { Grava, Adia };

// Runs a search: its target of the stored charges recorded (the charges reset and, for the overdue
// searches, computed again), and written (GravacaoEncargos::gravaAteOFim; with EncargosDaPesquisa::Adia,
// not here), then the totals and the grid rows, whose charges are the ones the search leaves stored.
// Throws ErroBanco; with EncargosDaPesquisa::Grava also ErroTravaEncargos (another station writing the
// charges).
ResultadoPesquisaReceber ExecutaPesquisaReceber(const FiltrosReceber& f,
                                                EncargosDaPesquisa encargos = EncargosDaPesquisa::Grava);

// A label's text for a total.
QString TextoTotalReceber(const Dinheiro& total, FormatoTotal formato);

// --- The tab's commands ---------------------------------------------------------------------------

// The trade name of a branch code, or of nothing.
std::optional<QString> FantasiaFilial(int codigo);
// The code of the branch with exactly this trade name, without the blanks typed at its ends.
std::optional<int> CodigoFilial(const QString& fantasia);

// Moves the listed documents to branch `filial`: each update with its audit row "DOC. RECEBER"/"A"
// "Nova Filial: " + trade name, note "Filial Anterior: " + `filialAnterior`. One transaction. Refused
// (RegistroAlterado, "O documento X foi alterado em outra estação: consulte-o de novo.", nothing moved)
// when a listed document was changed or deleted by another station since the list showed it, or moved
// out of `filialListada`, the branch the search that listed it named (none: any). Returns the rows moved.
int MudaFilialDocumentos(const QList<LinhaReceber>& linhas, const std::optional<int>& filialListada,
                         int filial, const QString& fantasiaNova, const QString& filialAnterior,
                         const QString& operador);
// The fiscal note of every document of the invoice; with `rastro` the audit row "A"
// "N.F: " + nota + " - Fatura: " + fatura. One transaction. Returns the rows changed.
int VinculaNotaFiscalFatura(const QString& fatura, const QString& nota, bool rastro, const QString& operador);
// The branch of every document whose policy begins with `apolice`; audit "A" "Apólice: " + apolice,
// note the trade name. One transaction. Returns the rows changed.
int FilialDaApolice(const QString& apolice, int filial, const QString& fantasia, const QString& operador);
// Deletes the listed documents, each after its audit row "E" (history the policy typed, counterpart
// the row's client, value its net amount). One transaction. Refused (RegistroAlterado, "O documento X foi
// alterado em outra estação: consulte-o de novo.", nothing deleted) when a listed document was settled,
// changed or deleted by another station since the list showed it. Returns the rows deleted.
int ExcluiDocumentosListados(const QList<LinhaReceber>& linhas, const QString& apolice, const QString& motivo,
                             const QString& operador);
// `parametros.percImp`.
Taxa PercentualImposto();
// "Imposto (%)": `percentual` into `parametros.percImp`, only while the stored rate is still the one the
// field showed (`mostrado`; a stored rate not above 0 shows as 0): another station's rate stored since is
// refused (RegistroAlterado, "O percentual de imposto foi alterado em outra estação: consulte-o de novo."),
// nothing written. Throws ErroBanco.
void GravaPercentualImposto(const Taxa& percentual, const Taxa& mostrado);

// The policy search of "Consulta Seguros" (a name without the blanks typed at its ends).
enum class OpcaoSeguros { Proposta, Nome, Apolice };
SqlReceber SqlPesquisaSeguros(OpcaoSeguros opcao, const QString& texto);

#pragma once
#include "data/RegistroCarregado.h"
#include "finance/MovimentoFinanceiro.h"
#include "ledger/core/PlanoContas.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The cash-flow screen's rules: the list of the cash and bank movements (`financeiro`) of a period, and
// the movements typed by hand with their optional counter-entry, their changes and deletions. Each
// write runs with its audit rows (routine "FINANCEIRO") in one transaction: all or nothing.

// The document number that a counter-entry gets when none was typed: day, month and the year's last
// two digits, a blank, hours, minutes and seconds ("050324 140709" for 05/03/2024 14:07:09).
QString DocumentoAutomatico(const QDateTime& momento);

// The list: the movements dated within the period, of one account when `conta` is given, whose history
// contains `historico` when given (taken literally), in the order date, direction, document, code. A row of
// the account the payment run pays from (ContaPagamentoProdutores) carries the run of its day as read with
// it (`pagamentos_dia`, DiaPagamentoListado).
struct FiltroFluxoCaixa {
    QDate inicio;
    QDate fim;
    QString conta;
    QString historico;
};
ConsultaSql SqlFluxoCaixa(const FiltroFluxoCaixa& filtro);

// Every account, in code order: code and description.
QList<QPair<QString, QString>> ContasDoCaixa(); // throws ErroBanco
// Every distinct history of the ledger, in order.
QStringList HistoricosFinanceiro(); // throws ErroBanco

// A plan code typed into a movement: too short (fewer than 10 characters), not in the chart, or found
// (with its description).
struct PlanoDoMovimento {
    enum Situacao { Invalido, NaoLocalizado, Localizado } situacao = Invalido;
    QString descricao;
};
PlanoDoMovimento VerificaPlanoMovimento(const QString& codigo); // throws ErroBanco
// The description of a chart code, empty when the chart has none.
QString DescricaoPlano(const QString& codigo); // throws ErroBanco

// A movement as the screen types it.
struct LancamentoCaixa {
    int codigo = 0; // the stored movement a change or deletion names
    QString conta;  // account code
    QDate data;
    QString doc;
    QString docorigem;
    QString historico;
    QString planoconta;
    bool entrada = true;   // Entrada ("C") or Saida ("D")
    QString valor;         // the amount as typed
    QString contraPartida; // account of the counter-entry, or empty
    // The stored movement as the screen loaded it (MovimentoCarregado): a change or deletion is written
    // only while the row is still so. Empty for a new movement.
    RegistroCarregado carregado;
};

// What the screen holds as loaded of the movement whose list row (the columns of `financeiro` the list
// reads) it shows.
RegistroCarregado MovimentoCarregado(const QSqlRecord& linha);
// "O lançamento <doc> de <data> da conta <conta> foi alterado em outra estação: consulte-o de novo.",
// with the movement as loaded (no document: "O lançamento de ...").
QString MensagemMovimentoAlterado(const RegistroCarregado& c);

// The outcome of a write: empty `mensagem` when written.
struct ResultadoLancamento {
    QString mensagem;
    QList<int> codigos;          // the movements inserted (a change: the movement changed)
    RegistroCarregado carregado; // a change: the movement as written, what the screen holds as loaded
    bool gravado() const { return mensagem.isEmpty(); }
};

inline QString MensagemDocumentoContraPartida() {
    return QStringLiteral("Preenchimento Obrigatório de Documento para Contra Partida");
}
inline QString MensagemErroInserir() {
    return QStringLiteral("Erro ao Inserir Registro!");
}
inline QString MensagemEstornoNaoAltera() {
    return QStringLiteral("Estorno não pode ser alterado");
}
// An amount that holds no number.
QString MensagemValorInvalido(const QString& texto);

// The audit history of a movement: its account, " - ", its document, a blank and its history.
QString HistoricoRastroMovimento(const LancamentoCaixa& l);
// The audit note: the direction letter, a blank, the date as dd/mm/yyyy, a blank and the plan code.
QString ObsRastroMovimento(QChar letra, const LancamentoCaixa& l);

// Gravar of a new movement: the movement and, when a counter account is given, the counter-entry in it
// (same date, documents, history and plan code, the opposite direction), each with its audit row "I".
// Each names its account as registered, whatever case or accents it was typed in. Refused before
// anything is written: a counter account with no document, an amount with no number. Run again after a
// deadlock with another station; a refused insert comes back with "Erro ao Inserir Registro!" and nothing
// written. A lost connection throws ErroBanco.
ResultadoLancamento InsereLancamentoCaixa(const LancamentoCaixa& l, const QString& operador);

// Gravar of a change: audit row "A", then the row gets the typed values, branch 0 and an empty cost
// centre; the operator columns keep the insertion's. The row and its audit row name the account as
// registered, whatever case or accents it was typed in. Refused with nothing written: a reversal row ("E"),
// and a movement no longer as `l.carregado` holds it (changed or deleted by another station since it
// was loaded: RegistroAlterado, MensagemMovimentoAlterado). Throws ErroBanco.
ResultadoLancamento AlteraLancamentoCaixa(const LancamentoCaixa& l, const QString& operador);

// Excluir: audit row "E" (value the amount shown, note the reason) and the deletion. Refused
// (RegistroAlterado, nothing written) when the movement is no longer as `l.carregado` holds it. Throws
// ErroBanco.
void ExcluiLancamentoCaixa(const LancamentoCaixa& l, const QString& motivo, const QString& operador);

// --- A producer payment day, undone from the list ------------------------------------------------------

// The account whose movements offer the undo.
inline QString ContaPagamentoProdutores() {
    return QStringLiteral("CBP");
}

struct DiaPagamentoDesfeito {
    int lancamentos = 0; // "Pagto de Comissão" entries deleted
    int movimentos = 0;  // payment movements deleted
};

// What the list showed of the payment run of a bank row's day (its row of SqlFluxoCaixa): what the undo of
// that day compares the run with (data/RegistroCarregado.h), nothing of the row itself.
RegistroCarregado DiaPagamentoListado(const QSqlRecord& linha);
// "O pagamento de comissões de <data> foi alterado em outra estação: consulte-o de novo."
QString MensagemDiaPagamentoAlterado(const QDate& data);

// Undoes the producer payment run of `data`, found by the keys the run wrote (PagamentosDoDia): every
// producer's "Pagto de Comissão" entry the run posted that day, and its bank movements in `conta`, each
// deletion with its audit row ("CONTA_PRODUTOR" once, "FINANCEIRO" per movement), in one transaction.
// Advances paid that day, other accounts and dates stay. A day paid before the run kept its keys is
// undone as it always was: its "Pagto de Comissão" entries, and the movements of `conta` on that date
// whose document is the date as yyyymmdd and whose history begins "Vlr ref pagto ", but for the entries
// and movements a key names as another operation's (an advance typed that day with its payment, a
// settlement). `listado`, the run as the list showed it (DiaPagamentoListado): a run another station
// posted or undid on that day since is refused (RegistroAlterado, MensagemDiaPagamentoAlterado, nothing
// written); empty, not compared. Run again after a deadlock with another station. Throws ErroBanco.
DiaPagamentoDesfeito DesfazDiaPagamento(const QString& conta, const QDate& data, const QString& operador,
                                        const RegistroCarregado& listado = RegistroCarregado());

// --- The cost-centre split of a movement ------------------------------------------------------------------

// The split lines of a movement: its document and date, "P" lines for a Saida movement, "R" for Entrada.
ConsultaSql SqlRateioMovimento(const QString& doc, const QDate& data, bool saida);

struct RateioMovimento {
    QDate data;        // the movement's date
    QString historico; // the movement's history
    QString doc;       // the movement's document
    bool saida = false;
    QString sigla; // the line's tag (kept in the audit row only)
    QString valor; // as typed
};
// "Inserir": one split line and its audit row "CENTRO CUSTO"/"I" (history: the tag, " - Pagto " and the
// movement's history) in one transaction. Empty text when written, else the message (an amount with no
// number, no date or no history). `movimento`, the movement split as the screen shows it
// (MovimentoCarregado): one another station changed or deleted since is refused (RegistroAlterado,
// MensagemMovimentoAlterado), nothing written; empty, not compared. Throws RegistroAlterado, ErroBanco.
QString InsereRateioMovimento(const RateioMovimento& r, const QString& operador,
                              const RegistroCarregado& movimento = RegistroCarregado());
// The double click: the line and its audit row "CENTRO CUSTO"/"E" (history the line's, value its
// `saida`, note the reason) in one transaction. `linha`, the line as the split grid shows it
// (LinhaCentroCustoCarregada of finance/LinhaCentroCusto.h): when another station changed or deleted it
// since, nothing is written and the refusal's message comes back (MensagemLinhaCentroCustoAlterada); empty,
// nothing is compared. An empty text when deleted, or when there is no such line (nothing written then).
// Throws ErroBanco.
QString ExcluiRateioMovimento(int codigo, const QString& motivo, const QString& operador,
                              const RegistroCarregado& linha = RegistroCarregado());

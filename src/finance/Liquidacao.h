#pragma once
// The settlement of a document typed on the receivables or the payables screen, and its cancellation:
// the steps the two share. Each screen's core keeps what differs (its checks and messages, its audit
// row, the direction of the cash movement, the remainder of a partial payment) and calls these inside
// its own transaction:
//
//     Transacao t;
//     ConfereContaDaBaixa(conta);
//     const QSqlRecord d = TravaDocumentoEmAberto<ErroBaixaPagar>(TabelaDocumento::Pagar, cod, mostrado);
//     ... (d: the document as stored, locked until the end) ...
//     ... the audit row ...
//     GravaLiquidacao(TabelaDocumento::Pagar, cod, liquidacao);
//     ... GravaMovimento(...), the remainder ...
//     t.commit();

#include "data/RegistroCarregado.h"
#include "finance/DocumentoPorConta.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/MovimentoFinanceiro.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

// The account code (`contascorrente.conta`) of an account description (without the blanks typed at its
// ends); nullopt when none has it.
std::optional<QString> ContaDaDescricao(const QString& descricao); // throws ErroBanco

// The account descriptions for the settlement panel's list, by description when `ordenadas`, else as
// the table gives them. Throws ErroBanco.
QStringList DescricoesContasCorrentes(bool ordenadas);
// The same accounts with their codes: (code, description) pairs, in the same order. Throws ErroBanco.
QList<QPair<QString, QString>> ContasCorrentesDaBaixa(bool ordenadas);
// The description of chart code `codigo`; empty when there is none. Throws ErroBanco.
QString DescricaoDoPlano(const QString& codigo);

// Whether the account code is a registered account. Throws ErroBanco.
bool ContaCorrenteExiste(const QString& conta);

// The account a settlement is typed on, picked by its code from the settlement panel's list: still
// registered. One another station deleted since the list was read is refused (RegistroExcluido, "Conta
// CX4 não cadastrada: foi excluída em outra estação.", the focus on the list "cbconta"); inside a
// transaction it stays locked shared until the transaction ends (data/Referencias.h). An empty code names
// none and passes. Throws ErroBanco.
void ConfereContaDaBaixa(const QString& conta);

// A chart code typed into a settlement: too short (9 characters or fewer), unknown, or found (with its
// description).
struct PlanoDaBaixa {
    enum Situacao { Invalido, NaoLocalizado, Localizado } situacao = Invalido;
    QString descricao;
};
PlanoDaBaixa VerificaPlanoDaBaixa(const QString& codigo); // throws ErroBanco

// What the screen showed of the document a settlement is typed on. The settlement is computed from the
// document as stored, read under its lock; when that is no longer what the screen showed (another station
// changed it meanwhile), the settlement is refused instead of computed from an amount no longer owed.
struct DocumentoMostrado {
    QString doc;     // its number
    int dono = 0;    // the client (receivables) or the payee (payables) code
    Dinheiro devido; // the amount due: a receivable's net amount (its value when the net is empty), a
                     // payable's amount
};

// "O documento X foi alterado em outra estação: consulte-o de novo."
QString MensagemDocumentoAlterado(const QString& doc);

// The check of a change or deletion typed on a document screen (data/RegistroCarregado.h): locks the
// document and refuses (RegistroAlterado, MensagemDocumentoAlterado with the number as loaded) when it is
// no longer as the screen loaded it. Returns the row as stored. Throws ErroBanco.
QSqlRecord ConfereDocumentoCarregado(const RegistroCarregado& c);
// The same check before the screen asks the clerk for anything more (the reason of a deletion or of a
// settlement's cancellation), in a transaction of its own that writes nothing: a document another station
// changed since is refused before a reason is typed for it. The write checks it again. Throws
// RegistroAlterado, ErroBanco.
void ConfereDocumentoAntesDoMotivo(const RegistroCarregado& c);

// Locks document `cod` to the end of the transaction and reads it with that lock: what it reads is the row
// as the last station to commit left it, not as this transaction's first read saw the table. Says whether
// it can be settled: not there, settled already, no longer what the screen showed (`mostrado`, when
// given), or open; `registro` holds the row's columns (empty when there is none). Throws ErroBanco.
enum class SituacaoParaBaixa { NaoLocalizado, Baixado, Alterado, EmAberto };
struct DocumentoParaBaixa {
    SituacaoParaBaixa situacao = SituacaoParaBaixa::NaoLocalizado;
    QSqlRecord registro;
};
DocumentoParaBaixa LeDocumentoParaBaixa(TabelaDocumento tabela, int cod,
                                        const std::optional<DocumentoMostrado>& mostrado = std::nullopt);
// The same, for the situation only.
SituacaoParaBaixa TravaDocumentoParaBaixa(TabelaDocumento tabela, int cod); // throws ErroBanco
// The same for a settlement that goes on only with an open document that is still what the screen
// showed: throws `Erro`, the area's refusal type, with "Documento não Localizado",
// MensagemDocumentoJaBaixado or MensagemDocumentoAlterado; returns the row read under the lock.
template <class Erro>
QSqlRecord TravaDocumentoEmAberto(TabelaDocumento tabela, int cod,
                                  const std::optional<DocumentoMostrado>& mostrado = std::nullopt) {
    DocumentoParaBaixa d = LeDocumentoParaBaixa(tabela, cod, mostrado);
    switch (d.situacao) {
    case SituacaoParaBaixa::NaoLocalizado:
        throw Erro(QStringLiteral("Documento não Localizado"));
    case SituacaoParaBaixa::Baixado:
        throw Erro(MensagemDocumentoJaBaixado(tabela, cod));
    case SituacaoParaBaixa::Alterado:
        throw Erro(MensagemDocumentoAlterado(mostrado->doc));
    case SituacaoParaBaixa::EmAberto:
        break;
    }
    return d.registro;
}

// The settlement columns of a document. Texts are cut to their columns.
struct Liquidacao {
    QString conta;      // bank or cash account
    QString planoconta; // chart code
    QDate pgto;
    Dinheiro valorPago;
    Dinheiro juros;
    Dinheiro desconto;
    QString docorigem;
    // Payables only: the document's observation as shown, and the payment form (its first character).
    QString obs;
    QString pagtoem;
};

// Writes the settlement on document `cod`, as one that posted no cash movement (finance/BaixaMovimento.h)
// until GravaMovimentoDaLiquidacao names its movement. A receivable's settlement note (`obsI`) is emptied
// and its stored overdue charges reset; a payable's cost centre is emptied and its observation and
// payment form written. The account and the chart code are confirmed first, as GravaMovimento confirms
// them: one deleted since is refused (RegistroExcluido naming the panel's field, "cbconta" or
// "edplanoconta"), nothing written. Throws ErroBanco.
void GravaLiquidacao(TabelaDocumento tabela, int cod, const Liquidacao& l);

// Empties the settlement columns of document `cod` (a payable's cost centre too) and its settlement's
// key; the observation and the payment form stay. A receivable open again gets the stored overdue charges
// the latest search gives it (EncargosDoAlvoNoDocReceber). Throws ErroBanco.
void DesfazLiquidacao(TabelaDocumento tabela, int cod);

// The cash movement of a settlement (or of its cancellation, `tipo` the reverse): `valor` into the
// settlement's account on its payment date, with the document's number `doc`, its origin document
// and chart code. The operator is the caller's to fill.
MovimentoFinanceiro MovimentoDaLiquidacao(const Liquidacao& l, TipoMovimento tipo, const Dinheiro& valor,
                                          const QString& historico, const QString& doc);
// Writes movement `m` as the one the settlement of document `cod` posted: its cancellation reverses it.
// Returns the movement's code. Throws ErroBanco.
int GravaMovimentoDaLiquidacao(TabelaDocumento tabela, int cod, const MovimentoFinanceiro& m);

// A settled document as its cancellation reads it, locked to the end of the transaction: its number,
// its payee or client (`dono`) with the name, the settlement columns (account, chart code, payment
// date, amount paid, interest, origin document), and the amount (payables) or the bank collection number
// (receivables). A `pgto` left invalid: the document is not settled.
struct BaixaGravada {
    QString doc;
    int dono = 0;
    QString nome;
    Liquidacao liquidacao;
    Dinheiro valor;
    QString nossoNumero;
};
// Nullopt when there is no document `cod`. Throws ErroBanco.
std::optional<BaixaGravada> LeBaixaGravada(TabelaDocumento tabela, int cod);

// The reversal a cancellation posts of settlement `g` of document `cod`: the movement the settlement
// posted, in the other direction (a receipt's credit by a debit, a payment's debit by a reversal 'E'),
// for its amount and into its account as they stand now; nothing when the settlement posted none or its
// movement is gone. A settlement older than its key (finance/BaixaMovimento.h) is reversed by
// `semChave`, the amount it posted, into the settlement's account. Dated the payment date, with the
// document's number, origin document and chart code and history `historico`; no operator. Returns
// whether a movement was written. Read and written before DesfazLiquidacao. Throws ErroBanco.
bool EstornaMovimentoDaLiquidacao(TabelaDocumento tabela, int cod, const BaixaGravada& g,
                                  const Dinheiro& semChave, const QString& historico);

// The routine label of the cost-centre audit rows.
inline const char* const RotinaCentroCusto = "CENTRO CUSTO";

// One line of a settlement's cost-centre split (money out for a payment, in for a receipt) and its
// audit row "I" with the text `rastro`. One transaction. Returns the line's key. `documento`, the settled
// document as the screen loaded it: written only while its settlement is still so (its number, payment
// date, amount paid and account, and the movement it posted when the document was loaded with it:
// ConfereDocumentoCarregado; a settlement another station cancelled, or cancelled and wrote again, since is
// refused, nothing written); empty, not compared. Throws RegistroAlterado, ErroBanco.
int InsereLinhaDoRateio(const LinhaCentroCusto& l, const QString& rastro, const QString& operador,
                        const RegistroCarregado& documento = RegistroCarregado());
// Deletes the split line `codigo` (a payment's or a receipt's, as `tipo` says) with its audit row "E"
// (the reason as its note). One transaction. False when there is no such line. `linha`, the line as the
// split grid shows it (LinhaCentroCustoCarregada): refused (RegistroAlterado,
// MensagemLinhaCentroCustoAlterada, nothing written) when another station changed or deleted it since;
// empty, nothing is compared. Throws ErroBanco.
bool ExcluiLinhaDoRateio(TipoCentroCusto tipo, int codigo, const QString& motivo, const QString& operador,
                         const RegistroCarregado& linha = RegistroCarregado());
// The check of that deletion before the reason is asked (as ConfereDocumentoAntesDoMotivo). Throws
// RegistroAlterado, ErroBanco.
void ConfereLinhaDoRateioAntesDoMotivo(const RegistroCarregado& linha);

#pragma once
#include "finance/MovimentoFinanceiro.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <optional>

// The writer of the payables (`docpagar`): every row any area inserts, changes or deletes goes
// through here. The settlement typed on the payables screen and its cancellation go through the
// settlement core both document tables share (finance/Liquidacao.h); the remainder of a partial
// payment through finance/DocumentoPorConta.h.
//
// Texts are cut to their columns and bound as they come: a null QString writes NULL, an empty one ''.
// An optional left unset writes NULL. Amounts are Dinheiro and rates Taxa. Each function joins the
// caller's transaction, so a payable and its audit row are written together. A payable naming a payee
// or a branch that is gone is refused (Recusa, "Fornecedor 12 não cadastrado: foi excluído em outra
// estação.", "Filial 3 não cadastrada: ...", nothing written); each is locked shared until the
// transaction ends, so that it is not deleted under the row (data/Referencias.h). A payee 0 and a branch
// left unset name none:
//
//     Transacao t;
//     NovoDocPagar d;
//     d.fornecedor = produtor;
//     d.tipo = QStringLiteral("CH");
//     d.doc = QString::number(cheque);
//     d.emissao = d.vencto = data;
//     d.valor = valor;
//     d.operador = OperadorMovimento::agora(usuario);
//     GravaDocPagar(d);
//     RegistraRastro(...);
//     t.commit();

// The routine label of the payables' audit rows, whichever screen writes or deletes them.
inline const char* const RotinaDocPagar = "DOC. PAGAR";

// A new payable, or the columns the payables screen edits.
struct NovoDocPagar {
    int fornecedor = 0; // the payee (`fornecedores.codigo`)
    bool fixa = false;  // a fixed expense ("S"/"N")
    QString tipo;       // two-letter `formapagto` code
    QString doc;        // 15 characters
    QDate emissao;
    QDate vencto;
    QDate pgtoI; // "Pgto Até"
    Dinheiro valor;
    std::optional<Dinheiro> vlrjuros;     // interest in money
    std::optional<Dinheiro> descontopgto; // discount in money
    std::optional<Taxa> percjuros;        // interest per month
    std::optional<Taxa> multa;            // fine
    QString localcob;                     // 30 characters
    std::optional<int> banco;
    QString ag;            // 10 characters
    QString contaCorrente; // `ContaCorrente`, 5 characters
    std::optional<int> cheque;
    QString obs; // 120 characters
    std::optional<int> empresa;
    // Who inserted it and when (`Operador`, `Data_Operacao`, `Hora_Operacao`); unset: NULL.
    std::optional<OperadorMovimento> operador;
};

// Inserts the payable (not a cash voucher: `vale` "N") and returns its key. Throws ErroBanco.
int GravaDocPagar(const NovoDocPagar& d);

// The columns the payables screen edits, on payable `cod`: payee, type, number, fixed flag, dates,
// place, observation, pay-by date, amount, interest, rates, discount, bank columns; the chart code
// `plconta` emptied and `vale` "N". Dates left empty are written as the zero date. The settlement, the
// authorization, the branch and the operator columns are not touched. Throws ErroBanco.
void AlteraCadastroDocPagar(int cod, const NovoDocPagar& d);

// Deletes payable `cod`. Throws ErroBanco.
void ApagaDocPagar(int cod);

// The authorization of payable `cod` ("S" or "N"), by whom, dated the server's today.
void DefineAutorizacaoDocPagar(int cod, const QString& autorizado, const QString& usuario);

// The overdue columns of the open payables (of one branch when given) on the reference date `hoje`:
// GravaAtrasoVencidosPagar writes days, interest, fine and the amount with them (each amount rounded to
// the cent) on those due before it; ZeraAtrasoAVencerPagar writes no days and no charges on those due
// from it on. Only rows whose stored values differ are written; each returns how many.
int GravaAtrasoVencidosPagar(const QDate& hoje, std::optional<int> filial);
int ZeraAtrasoAVencerPagar(const QDate& hoje, std::optional<int> filial);

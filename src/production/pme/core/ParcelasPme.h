#pragma once
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Commission installments that an insurer owes the broker on a company health-plan contract, kept as
// receivable documents (`docreceber`, type "OU": cliente = insurer, doc = proposal, nf = policy,
// parc = installment number). How many there are, the broker's share of each and whether the first
// one is entered as already received depend on the insurer's trade name.

// Which operation writes the installments: each has its own table of counts and shares.
enum class RegraParcelas {
    Proposta,  // GeraParcelas: the save of a contract and F5 of the contracts grid
    Lote,      // GeraParcelasLote: the batch over the sales map rows
    Importacao // GeraParcelasImportacao: the policy import
};

// The contract as the installment operations read it.
struct ContratoParcelas {
    int seguro = 0;      // seguros.codigo: its holder and dependant links are the contract's lives
    int seguradora = 0;  // clientes.codigo of the insurer
    QString fantasia;    // the insurer's trade name: chooses the rules
    int vendedor = 0;    // fornecedores.codigo of the selling producer
    int empresa = 0;     // empresas.codigo of the branch (not written by the import)
    QString proposta;    // -> doc
    QString apolice;     // -> nf
    QString nomeEmpresa; // -> obs, and the audit history
    Dinheiro valor;      // V, the commissioned value
    QDate primeiroVencto;
    QDate emissao; // the effective date
};

// One installment row as it is stored.
struct ParcelaReceber {
    int parc = 0;
    int cliente = 0;
    int vendedor = 0;
    std::optional<int> empresa; // empty: left NULL (the import)
    QString produto;            // "01", or empty (the import leaves it NULL)
    QString tipo = QStringLiteral("OU");
    QString nf;
    QString doc;
    QDate emissao;
    QDate vencto;
    Dinheiro valor;
    Dinheiro liquido;
    bool quitada = false; // written already settled: valorpago, conta, pgto
    Dinheiro valorPago;
    QString conta;
    QDate pgto;
    QString obs;
};

// Number of installments for the insurer, 0 when the operation has no rule for it.
int QuantidadeParcelas(RegraParcelas regra, const QString& fantasia);
// Whether the operation has a share table for the insurer.
bool TemRegraParcelas(RegraParcelas regra, const QString& fantasia);
// The broker's share of installment n (from 1), in percent of V. `vidas` matters only for HAPVIDA
// (installments 5 on: 50 with 30 lives or more, else 10). No value without a rule.
std::optional<Taxa> PercentualParcela(RegraParcelas regra, const QString& fantasia, int n, int vidas);
// What the first installment carries when it is entered as received: the amount received (V or 0).
// No value when the first installment stays open.
std::optional<Dinheiro> ValorPagoPrimeira(RegraParcelas regra, const QString& fantasia,
                                          const Dinheiro& valor);

// Due date of installment n (from 1): the first due date's day in the month n - 1 months later; where
// that month has no such day, day 28 of it (31/01/2024 gives 28/02/2024, 31/03/2024, 28/04/2024).
// Invalid when the first due date is.
QDate VencimentoParcela(const QDate& primeiro, int n);

// The whole schedule of a contract, in installment order. Empty when the insurer has no rule or the
// first due date or the issue date is missing. `contaBanco` is parametros.ContaBanco.
std::vector<ParcelaReceber> MontaParcelas(RegraParcelas regra, const ContratoParcelas& contrato, int vidas,
                                          const QString& contaBanco);

// --- Writers. Each runs in a Transacao (joining the caller's) and throws ErroBanco on a database
// error, writing nothing then.

struct ResultadoParcelas {
    enum class Situacao {
        Geradas,      // installments written (gravadas of them)
        Atualizadas,  // the contract had them already: branch and product type refreshed
        JaExistentes, // the contract had them already: nothing done (the import)
        SemRegra,     // no rule for the insurer: nothing written, nothing removed
        SemDatas,     // no first due date or no issue date: nothing written, nothing removed
        SemContrato   // the contract code names no company proposal
    };
    Situacao situacao = Situacao::SemRegra;
    int gravadas = 0;
    int removidas = 0; // open installments replaced by GeraParcelasLote
    // A first installment was written settled with no bank account to settle it into:
    // parametros.ContaBanco is empty.
    bool quitadaSemConta = false;
};

// Lives of a contract: its holder links plus its dependant links.
int VidasContrato(int seguro);

// A stored company contract as the installment operations read it (insurer trade name, company
// name, branch, values and dates from the database). No value when the code names no company
// proposal.
std::optional<ContratoParcelas> CarregaContratoParcelas(int codigoSeguro);

// The contract's installments the first time (with one "DOC. RECEBER" audit row each); afterwards
// only their branch and product type are refreshed.
ResultadoParcelas GeraParcelas(const ContratoParcelas& contrato, const QString& usuario);
// Batch generation for a stored contract: an insurer with a rule gets its open installments replaced
// by freshly computed ones; settled installments keep their numbers and are not written again.
ResultadoParcelas GeraParcelasLote(int codigoSeguro, const QString& usuario);
// The policy import: writes the installments once per insurer, proposal and policy, without branch,
// product type or audit rows. `contrato.primeiroVencto` and `contrato.emissao` are the effective date
// read from the workbook.
ResultadoParcelas GeraParcelasImportacao(const ContratoParcelas& contrato);

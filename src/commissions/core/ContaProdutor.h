#pragma once
// The producer account screen: its list, the manual entry with its payment, the grid commands that
// change an entry in place, the receipt and the rows of the printouts and the workbook. Every write
// runs with its audit row in one transaction; typed numbers and dates are checked before anything is
// written (ErroEntradaConta, with the message to show).

#include "commissions/core/PagamentoProdutores.h" // CondicaoSql
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

// Typed input refused; nothing was written. The warning box "Atenção" with the text, the focus left
// where it is.
class ErroEntradaConta : public Recusa {
public:
    explicit ErroEntradaConta(const QString& texto) : Recusa(texto, QString(), Recusa::Icone::Aviso) {}
    QString texto() const { return mensagem(); }
};

// The list's filters.
struct FiltroConta {
    QDate inicio, fim;
    std::optional<int> vendedor;
    QString segurado, historico, proposta, apolice, seguro;
    // A producer and both dates: the balance is computed over the listed rows.
    bool comSaldo() const { return vendedor && inicio.isValid() && fim.isValid(); }
};

// The list: columns codigo, producao, data, segurado, seguradora, vendedor, comissao, desconto, premio,
// taxa, parcelas, apolice, historico, cancelado, corretora, credito, debito, saldo, fantasia, nome, pago,
// proposta, pgtoem, ncheque, conta; ordered by date and code. Throws ErroEntradaConta for a "Seguro"
// filter that is no number.
CondicaoSql SqlListaConta(const FiltroConta& filtro);
QList<QVariantMap> LinhasListaConta(const FiltroConta& filtro);

// The list as the screen shows it. With a producer and both dates (comSaldo): the balance before the
// period and, in each row's `saldo`, its running balance over the listed rows (RecalculaSaldoProdutor's
// rule), all from one read of the account, whatever other stations write meanwhile; those balances are
// then stored. Without them: LinhasListaConta, `saldo` as stored. Throws ErroEntradaConta as
// SqlListaConta does.
struct ContaListada {
    Dinheiro saldoAnterior;
    QList<QVariantMap> linhas;
};
ContaListada ListaConta(const FiltroConta& filtro);
// The payment listing: the producer's debits of the period, by code.
QList<QVariantMap> LinhasPagamentoConta(int vendedor, const QDate& inicio, const QDate& fim);
// Every entry of the producer by date (the raw grid and the workbook): every column, and a credit's
// payment key as the list reads it (`pagopor`).
QList<QVariantMap> LancamentosDoProdutor(int vendedor);

// The manual entry as typed in the panel.
struct EntradaContaProdutor {
    QDate data;
    int vendedor = 0;
    int segurado = 0;
    QString nomeSegurado;
    int seguradora = 0;
    std::optional<int> corretora;
    QString comissao, desconto, taxa, parcelas, premio, valor; // typed texts, empty = not given
    QString apolice, proposta, historico;
    bool credito = false;
    QString pagamento; // "DINHEIRO", "TRANSFERÊNCIA", "CHEQUE" or empty
    QString cheque;
    QString conta; // account code, empty when none
};

// Saves the entry, its audit row ("Crédito"/"Dédito", and " " + the insured's name when there is one)
// and, for a debit, the payment: a "CH" payable for "CHEQUE", the cash
// debit "Vlr ref pagto " + the producer's name for "DINHEIRO" (account "CX" when none is chosen) or
// "TRANSFERÊNCIA". Returns the entry's code. A record picked in the panel that another station deleted
// since is refused naming its field (RegistroExcluido), the account's producer naming none; nothing written.
int GravaLancamentoConta(const EntradaContaProdutor& e, const QString& operador);

// An entry as the screen listed it (a row of the list or of the raw grid): what its change or deletion
// compares the stored row with (data/RegistroCarregado.h), with the credit's payment key the row shows
// (`pagopor`, when it holds one): a credit paid or its payment deleted since is no longer as listed.
RegistroCarregado LancamentoContaCarregado(const QVariantMap& linha);
// "O lançamento <historico> de <data> foi alterado em outra estação: consulte-o de novo.", with the entry
// as loaded.
QString MensagemLancamentoContaAlterado(const RegistroCarregado& carregado);

// The commands on one entry, `codigo`, listed as `carregado` holds it: each is refused
// (RegistroAlterado, nothing written) when the entry is no longer so, changed or deleted by another
// station since it was listed. An empty `carregado` compares nothing.

// Deletes the entry with its audit row ("Crédito"/"Dédito", and " " + the insured's name when it has
// one, as GravaLancamentoConta's). False when gone.
bool ExcluiLancamentoConta(int codigo, const RegistroCarregado& carregado, const QString& operador);
// The raw grid's delete: audit "Exclusao do Crédito" / "Exclusão do Dédito".
bool ExcluiLancamentoBruto(int codigo, const RegistroCarregado& carregado, const QString& operador);

// F2: the entry's policy code.
void AlteraSeguroLancamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                            const QString& operador);
// F3: the amount of a "Pagto de Comissão" entry and of its cash movement. False (nothing done) for
// another kind of entry.
bool AlteraDebitoPagamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                           const QString& operador);
// F5: the entry's date (dd/mm/yyyy).
void AlteraDataLancamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                          const QString& operador);
// F6: policies without a producer take the producer of their first account entry (same insurer and
// proposal), each producer confirmed under its lock: one another station deleted is given to none (the
// policy keeps no producer), and `ausentes` tells him ("Produtor 12 não cadastrado: foi excluído em outra
// estação."). `propostas`: the number of policies changed. Throws ErroBanco.
struct VendedoresAtualizados {
    int propostas = 0;
    QStringList ausentes;
};
VendedoresAtualizados AtualizaVendedoresSeguros();
// F12's check before the payment date is asked: the entry as listed (another station's change or
// deletion since: RegistroAlterado) and not paid already (ErroEntradaConta). Nothing written; the payment
// checks both again. Throws ErroBanco.
void ConfereCreditoAPagar(int codigo, const RegistroCarregado& carregado);
// F12: pays a credit with a debit of the same amount dated `texto` (dd/mm/yyyy), `pgtoem` "T". False
// (nothing done) when the entry is no credit.
bool PagaCreditoConta(int codigo, const RegistroCarregado& carregado, const QString& texto,
                      const QString& operador);

// The receipt's texts.
struct ReciboConta {
    int numero = 0;
    QString titulo, valor, texto, local, nome, cpf;
};
// The text of a form of payment on the receipt.
QString FormaPagamentoRecibo(const QString& pagamento, const QString& cheque);
// "Vuz Eved, 05 de março de 2024".
QString LocalDataRecibo(const QDate& data);
// Takes the next receipt number and writes the audit row "RECIBO", in one transaction. An amount outside
// the range of the amount in words throws ErroEntradaConta with its message and takes no number.
ReciboConta EmiteReciboConta(int vendedor, const QString& valor, const QString& pagamento,
                             const QString& cheque, const QString& historico, const QDate& hoje,
                             const QString& operador);

// "Corrente" for `tipocc` "S", else "Poupança".
QString TipoContaExtrato(const QString& tipocc);
// Adds to each row the bank details of its producer (`vendedor`), for the printouts' page headers:
// produtor_apelido, produtor_banco, produtor_agencia, produtor_cc and produtor_tipocc (as
// TipoContaExtrato).
void AcrescentaDadosProdutor(QList<QVariantMap>& linhas);
// The producer's name, short name, bank details and CPF.
QVariantMap DadosProdutor(int vendedor);

#pragma once
// The commands of the auto-line policy form that write beside the policy: the producer's commission
// paid in advance, the claims and the dated notes of a policy.
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace SeguroAuto {

// The loaded policy and the panel's current texts.
struct Antecipacao {
    int codigo = 0; // the policy; 0 when none is loaded
    int seguradora = 0, vendedor = 0, produto = 0, segurado = 0;
    QString produtoNome, produtor, nomeSegurado, proposta, apolice;
    QString comissao, desconto, parcelas, premio; // as typed
    bool rede = false, mercado = false;
    // The policy's row as the screen loaded it (PropostaCarregada); empty: nothing is compared.
    RegistroCarregado carregado;
};

// Status names compared without their code (from the 4th character).
bool StatusCanceladoOuDeclinado(const QString& status);
bool StatusSinistro(const QString& status);

// The texts checked before anything is written: the message of the first bad one, or nothing.
std::optional<QString> ValidaAntecipacao(const Antecipacao& a);

// Writes the missing anticipation entries of the producer and the general manager's entry, each with
// its audit row "CONTA_PRODUTOR"/"I", in one transaction. Returns how many entries were written.
// The manager is the producer of the parameter "Gerente Geral Auto": when it names no registered
// producer the manager's entry is left out and `aviso` says so (MensagemGerenteGeralAutoAusente).
// Each entry names the policy, its insured person, its insurer and its producer: one another station
// deleted since the screen showed it refuses the whole anticipation (Recusa, "Seguro 12 não cadastrado:
// foi excluído em outra estação.", nothing written; finance/LancamentoProdutor.h). The amounts are
// computed from the panel's texts, which hold the policy as loaded and the clerk's edits not yet saved:
// they stand only while the stored policy is as the screen loaded it (`carregado`) in what the entries
// are computed from and written with (premium, rates, installments, network and market flags, producer,
// status, insurer, product, insured person, numbers); another station's change since refuses the whole
// anticipation (RegistroAlterado, "A proposta 1234 foi alterada em outra estação: consulte-a de novo.",
// nothing written). Call after ValidaAntecipacao accepted. Throws ErroBanco.
int AntecipaComissao(const Antecipacao& a, const QString& operador, int filial, const QDate& hoje,
                     QString* aviso = nullptr);
QString MensagemGerenteGeralAutoAusente();

// A claim; the combos' texts give their first letter (empty stays empty).
struct Sinistro {
    QString data, pagamento, valorPago, tipo, status, utilizado;
    QString proposta{}; // the policy's proposal as the tab shows it, named when another station deleted it
};
// The message of a bad field ("Data Inválida!", or the refusal of "Valor Pago": no amount, or below
// zero), or nothing; then one row. A policy another station deleted since the screen showed it is refused
// (Recusa, "Proposta 1234 não cadastrada: foi excluída em outra estação.", nothing written).
std::optional<QString> GravaSinistro(int seguro, const Sinistro& s);
// The code's display text ("PARCIAL"/"TOTAL", "NEGADO"/"PAGO", "AMBOS"/"PRINCIPAL"/"TERCEIRO").
QString TipoSinistroD(const QString& c);
QString StatusSinistroD(const QString& c);
QString UtilizadoD(const QString& c);

// A note: nothing when the observation is empty; "Data Inválida!" or "Hora Inválida!" when the date or
// the time (hh:mm) is bad; otherwise one row with the time as hhmm, refused as a claim is when the policy
// is gone. True when a row was written.
bool GravaHistorico(int seguro, const QString& observacao, const QString& data, const QString& hora,
                    const QString& operador, const QDate& hoje, QString* erro);

// The policy's notes (data, hora, historico, operador, operacao) and claims (data, tipo, status,
// datapgto, valorpago, utilizado), each in code order, for the form's tabs.
QList<QVariantList> HistoricoDoSeguro(int seguro);
QList<QVariantList> SinistrosDoSeguro(int seguro);

} // namespace SeguroAuto

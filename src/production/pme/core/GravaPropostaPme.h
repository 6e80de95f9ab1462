#pragma once
#include "production/pme/core/ParcelasPme.h"
#include "production/pme/core/PassosGravacaoProposta.h"
#include "production/pme/core/PropostaPme.h"

#include <QString>

class ContextoSessao;

// "new" inserts the proposal (and its company when the CNPJ is not yet known); "change" updates the
// stored proposal `PropostaPme::codigo` and its company.
enum class ModoGravacaoPme { Novo, Alteracao };

// Why nothing was written (the refusal): shown with the error icon for the required-field check, the
// information icon otherwise.
struct ResultadoGravacaoPme : PassosProposta::RecusaGravacao<CampoPme> {
    bool gravado = false;

    int codigo = 0;      // the proposal's code (the new one in mode "new")
    QString codigoTexto; // six digits, for lbcodigo

    // Mode "change" with a policy number and an effective date and status not 8: the installments.
    bool parcelasProcessadas = false;
    ResultadoParcelas parcelas;
    // What the user is told of the installments, in a plain box: that none could be written because the
    // insurer has no rule (MensagemSemRegraParcelas, naming the insurer), or that the first one was
    // written settled into no bank account (MensagemParcelaQuitadaSemConta). Empty otherwise.
    QString avisoParcelas;

    // The proposal's row and its company's as the save left them: what the screen holds as loaded from
    // then on (its next change compares with these).
    RegistroCarregado carregada{};
    RegistroCarregado seguradoCarregado{};
};

// The proposal was saved, but its insurer (by its trade name) has no installment rule: no commission
// installment was generated.
inline QString MensagemSemRegraParcelas(const QString& seguradora) {
    return QStringLiteral("Proposta gravada sem parcelas de comissão: não há regra de parcelas para a "
                          "seguradora %1.")
        .arg(seguradora);
}

// The proposal was saved, and the first commission installment, which its insurer's rule enters as
// received, was written settled with no account: "Conta Corrente - Banco" is empty in the parameters.
inline QString MensagemParcelaQuitadaSemConta() {
    return QStringLiteral("Proposta gravada com a 1ª parcela de comissão quitada sem conta bancária: a "
                          "conta bancária (Conta Corrente - Banco) não está informada nos parâmetros.");
}

// Message when mode "change" is given a CNPJ other than the one of the stored proposal's company.
inline QString MensagemCnpjAlterado() {
    return QStringLiteral("CNPJ não pode ser Alterado! Para outra Empresa inclua uma Nova Proposta.");
}

// The save of the company proposal form ("Gravar"): the required-field check, the lookups of the
// names on the form, then in one transaction the company row (its names stored as NomeGravado gives
// them), the proposal, the producer's rates
// (mode "new"), the blank proposal number, the installments (mode "change"), the status history and
// the "EMPRESARIAL" audit row. A refusal comes back in the result with nothing written; a database
// error throws ErroBanco and leaves nothing written either. A change of a proposal or company that
// another station changed or deleted since the screen loaded them (`carregada`, `seguradoCarregado`)
// throws RegistroAlterado ("A proposta X foi alterada em outra estação: consulte-a de novo.", "O
// estipulante X foi alterado ..."), nothing written.
ResultadoGravacaoPme GravaPropostaPme(const PropostaPme& proposta, ModoGravacaoPme modo,
                                      const ContextoSessao& sessao);

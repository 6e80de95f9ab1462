#pragma once
#include "production/individual_auto/core/ParcelasComissao.h"
#include "production/individual_auto/core/PropostaInd.h"
#include "production/pme/core/PassosGravacaoProposta.h"

#include <QString>

class ContextoSessao;

// "new" inserts the proposal (and its holder when no insured person has the CPF); "change" updates
// the stored proposal `PropostaInd::codigo` and its holder.
enum class ModoGravacaoInd { Novo, Alteracao };

// Why nothing was written (the refusal): shown with the error icon when `erro`, the information icon
// otherwise.
struct ResultadoGravacaoInd : PassosProposta::RecusaGravacao<CampoInd> {
    bool gravado = false;
    bool erro = false;

    int codigo = 0; // the proposal's code (the new one in mode "new")
    // A status beginning "06": what the installments did, and how many rows were written.
    bool parcelasProcessadas = false;
    ParcelasComissao::Resultado parcelas = ParcelasComissao::Resultado::SemEsquema;
    int parcelasGravadas = 0;

    // The proposal's row and its holder's as the save left them: what the screen holds as loaded from
    // then on (its next change compares with these).
    RegistroCarregado carregada{};
    RegistroCarregado seguradoCarregado{};
};

// Message when mode "change" is given a CPF other than the one of the stored proposal's holder.
inline QString MensagemCpfAlterado() {
    return QStringLiteral("C.P.F. não pode ser Alterado! Use Alterar C.P.F. na Consulta.");
}

// The save of the individual proposal form ("Gravar"): the required-field check, the dates, the
// lookups of the names on the form (a name that matches no row refuses the save with its field's
// message), then in one transaction the holder (the name as NomeGravado gives it), the proposal (mode "new"
// with the commission person's rates and the discount), the write-off of a handed-over proposal number with
// its audit row, the status history note, the insurer commission installments of a status beginning "06", and
// the "ADESÃO" audit row. The commission person is the "Repasse" producer when named, else the seller. A
// refusal comes back in the result with nothing written; a database error throws ErroBanco and leaves
// nothing written either. A change of a proposal or holder that another station changed or deleted
// since the screen loaded them (`carregada`, `seguradoCarregado`) throws RegistroAlterado ("A proposta X
// foi alterada em outra estação: consulte-a de novo.", "O segurado X foi alterado ..."), nothing
// written.
ResultadoGravacaoInd GravaPropostaInd(const PropostaInd& proposta, ModoGravacaoInd modo,
                                      const ContextoSessao& sessao);

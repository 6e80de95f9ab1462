#pragma once

class ContextoSessao;

// "Antecipar Comissão": the seller's commission on a company contract credited ahead of the insurer's
// payment, once per contract, as one "ANTECIPAÇÃO PME" entry of the producer account.

enum class SituacaoAntecipacaoPme {
    Permitida,
    NaoLocalizada, // no stored company proposal with this code
    Cancelada,     // status 7 (declined) or 8 (cancelled): "Proposta Cancelada ou Declinada"
    Amil,          // the insurer's trade name is exactly "AMIL": never anticipated, no message
    SemEmpresa,    // the proposal's company has no name: nothing, no message
};

// What the stored proposal `codigo` allows, before the user is asked. Throws ErroBanco.
SituacaoAntecipacaoPme VerificaAntecipacaoPme(int codigo);

// The anticipation of the stored proposal `codigo`, in one transaction that first locks the proposal's
// row, so that two stations never both anticipate it: when the proposal still allows it and no
// producer-account entry of the contract exists (an earlier anticipation, an installment credit, any
// entry with this `producao`), writes the entry (seller, insurer, company, `com1`, the commissioned
// value to the cent, proposal and policy of the stored row; the branch of the sign-in context) and its
// audit row ("CONTA_PRODUTOR", "I"). True when the entry was written. Throws ErroBanco (nothing
// written).
bool AntecipaComissaoPme(int codigo, const ContextoSessao& sessao);

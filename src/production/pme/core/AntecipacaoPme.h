#pragma once

#include "data/RegistroCarregado.h"

#include <QString>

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

// "A proposta <número> já tem lançamento na conta do produtor: nada foi antecipado."
QString MensagemPropostaJaAntecipada(const QString& proposta);

// The anticipation of the stored proposal `codigo`, in one transaction that first locks the proposal's
// row, so that two stations never both anticipate it: when the proposal still allows it and no
// producer-account entry of the contract exists (an earlier anticipation, an installment credit, any
// entry with this `producao`), writes the entry (seller, insurer, company, `com1`, the commissioned
// value to the cent, proposal and policy of the stored row; the branch of the sign-in context) and its
// audit row ("CONTA_PRODUTOR", "I"). `carregada`, the proposal as the screen loaded it: one whose columns
// the entry takes (commissioned value, rate, seller, insurer, company, numbers, status) another station
// changed since, or deleted, is refused (RegistroAlterado, MensagemPropostaAlterada), nothing written;
// empty, not compared. An entry of the contract there already
// is refused (Recusa, MensagemPropostaJaAntecipada). True when the entry was written; false, with nothing
// written, when the proposal is gone or no longer allows it and `carregada` is empty. Throws ErroBanco
// (nothing written).
bool AntecipaComissaoPme(int codigo, const ContextoSessao& sessao,
                         const RegistroCarregado& carregada = RegistroCarregado());

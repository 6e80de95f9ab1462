#pragma once
#include "data/RegistroCarregado.h"

class ContextoSessao;

// Deleting a company proposal: allowed only while none of the contract's commission installments
// (receivables of its insurer, proposal and policy) has been received.

enum class SituacaoExclusaoPme {
    Permitida,      // may be deleted (or, from ExcluiPropostaPme, was deleted)
    SemRegistro,    // no stored company proposal with that code (also the placeholder row 0)
    ParcelaRecebida // "Cliente com Proposta/Apólice já Paga"
};

// Whether proposal `codigo` may be deleted. With the proposal as a screen loaded it (`carregada`,
// PropostaCarregada.h), a proposal another station changed or deleted since is refused first
// (RegistroAlterado, "A proposta X foi alterada em outra estação: consulte-a de novo."). Throws ErroBanco.
SituacaoExclusaoPme VerificaExclusaoPme(int codigo, const RegistroCarregado& carregada = RegistroCarregado());

// Deletes proposal `codigo` in one transaction: the "EMPRESARIAL" / "E" audit row, its dependant and
// titular links and the proposal itself. The persons, the history notes, the open installments and
// the producer-account entries stay. The loaded proposal's check (as VerificaExclusaoPme) and the guard
// run again inside the transaction; nothing is written unless the result is Permitida. Throws
// RegistroAlterado or ErroBanco (nothing written then).
SituacaoExclusaoPme ExcluiPropostaPme(int codigo, const ContextoSessao& sessao,
                                      const RegistroCarregado& carregada = RegistroCarregado());

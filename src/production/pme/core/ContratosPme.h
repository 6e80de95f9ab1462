#pragma once
#include "data/RegistroCarregado.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ContextoSessao;

// Commands of the company contracts search grid that act on stored contracts: the cancellation from a
// date (F3), the installments of the listed contracts (F5) and the policy numbers copied into the
// producer-account entries (F12).

// F3: the contract `codigo` cancelled from `data`: its open installments (`pgto` empty) due on or after
// that day are deleted, the contract gets status 8 and `dtcancel`, and the "DOC. RECEBER"/"E" audit row
// ("Cancelamento da Proposta em " + `textoData`) is written, all in one transaction. False when the
// code names no company contract (nothing written). Only while the contract is as the grid showed it
// (`listada`, the grid's row: production/pme/core/PropostaCarregada.h): another station's change since (a
// cancellation among them) is refused (RegistroAlterado, nothing written). Throws ErroBanco.
bool CancelaContratoPme(int codigo, const QDate& data, const QString& textoData, const ContextoSessao& sessao,
                        const RegistroCarregado& listada);

struct ResultadoAtualizaParcelas {
    int processados = 0;  // contracts passed to the installment generation
    QStringList semRegra; // insurers (trade names) without an installment rule, each once
};

// F5: every company contract (only those whose policy is `apolice` when it is not empty), in proposal
// order, except cancelled ones (status 8) and those without policy or effective date, goes through the
// installment generation, each in its own transaction. Throws ErroBanco (the contracts done before
// keep their installments).
ResultadoAtualizaParcelas AtualizaParcelasPme(const QString& apolice, const QString& usuario);

// F12: one statement that writes into every producer-account entry the policy number of the proposal
// it belongs to (`producao`), where that proposal has a policy that fits the entry's column and differs
// from the entry's. Returns the number of entries changed. Throws ErroBanco.
int AtualizaApolicesContaProdutor();

#pragma once
// The cash movement each settlement of a document posted (`baixa_movimento`): the key a cancellation
// finds it by. Every settlement writes it beside the settlement columns: the one typed on a document
// screen names its movement, the ones that post none (an installment written already paid, a statement
// line, a manual installment settlement) name none. The cancellation reverses exactly the movement named,
// nothing when none is; a settled document without the key was settled before it existed.
//
// A partial payment's settlement names, beside it, the document it wrote for the amount not paid, so that
// a cancellation that removes that remainder takes exactly it.
//
// Written only by the settlement writers of this folder (finance/Liquidacao.h, finance/DocumentoReceber.h,
// finance/DocumentoPagar.h, finance/DocumentoPorConta.h), inside the caller's transaction.

#include "data/RegistroCarregado.h"
#include "finance/DocumentoPorConta.h"
#include "finance/MovimentoFinanceiro.h"
#include "routines/Dinheiro.h"

#include <QString>
#include <QVariant>
#include <optional>

// Document `cod` was settled without a cash movement (replacing what the key held).
void GravaBaixaSemMovimento(TabelaDocumento tabela, int cod);
// The same, only when document `cod` is still open as this statement reads it: a settlement written over
// one already there keeps the first one's key (or its lack of one). Run before the settlement's update.
void GravaBaixaSemMovimentoSeEmAberto(TabelaDocumento tabela, int cod);
// Document `cod`'s settlement posted movement `movimento`.
void GravaBaixaComMovimento(TabelaDocumento tabela, int cod, int movimento);
// The settlement of document `cod` left document `resto` for the amount not paid (a partial payment).
void GravaRestoDaBaixa(TabelaDocumento tabela, int cod, int resto);
// The key goes with the settlement (cancelled) or with the document (deleted).
void ApagaBaixaMovimento(TabelaDocumento tabela, int cod);

// What the settlement of document `cod` posted, read with a locking read (the latest committed key and
// movement), to be reversed by its cancellation.
struct MovimentoDaBaixa {
    enum class Origem {
        SemChave,  // settled before the key existed: reversed as it always was
        Nenhum,    // the settlement posted no movement, or its movement is gone: nothing to reverse
        Movimento, // the movement below, as it stands now
    } origem = Origem::SemChave;
    QString conta;
    TipoMovimento tipo = TipoMovimento::Credito; // the movement's direction: 'C' a credit, else a debit
    Dinheiro valor;                              // its amount, on the side its direction says
};
MovimentoDaBaixa LeMovimentoDaBaixa(TabelaDocumento tabela, int cod); // throws ErroBanco

// The remainder the settlement of document `cod` left, read with a locking read.
struct RestoDaBaixa {
    enum class Origem {
        SemChave,  // settled before the remainder was named: found by its number, as it always was
        Nenhum,    // the settlement left no remainder
        Documento, // the remainder's `cod` below (it may have been deleted since)
    } origem = Origem::SemChave;
    int cod = 0;
};
RestoDaBaixa LeRestoDaBaixa(TabelaDocumento tabela, int cod); // throws ErroBanco

// The settlement document `cod` shows, by the key that settlement wrote (the movement it posted), added to
// `documento`, the document as a screen loads it, as what its writes depend on beside its columns: a
// settlement another station cancelled and wrote again since, with the same date, amount and account,
// posted another movement, and a split line typed for the one shown, or its cancellation, is refused.
// Nothing for an empty `documento` (a document gone). Throws ErroBanco.
void DependeDaBaixaMostrada(RegistroCarregado& documento, TabelaDocumento tabela, int cod);

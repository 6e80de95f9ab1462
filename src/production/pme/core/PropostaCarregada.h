#pragma once
// What a proposal screen loaded, so that its save or its deletion writes only while the rows are still as
// the screen loaded them (data/RegistroCarregado.h): the proposal's row of `seguros`, and the people rows
// of `seguros_clientes` the screen writes back with it (the holder of the proposal, a titular, a
// dependant). Another station may have changed them since (a status, a premium, a rate, a cancellation,
// the holder's address on another contract): a save that wrote back the fields as loaded would undo it.
//
// The screens keep what they loaded beside the fields it filled; the cores check it first thing inside
// the write's transaction and give back the rows as written, which the screen keeps from then on:
//
//     Transacao t;
//     ConferePropostaCarregada(p.carregada);
//     ConferePessoaCarregada(p.seguradoCarregado, QStringLiteral("O estipulante"));
//     ... the procedures, the history, the audit row ...
//     r.carregada = RecarregaRegistro(p.carregada);
//     t.commit();

#include "data/RegistroCarregado.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The proposal's row (`seguros`, by `codigo`) as a screen read it: every column of a "SELECT *", or a grid's
// row (its joined names, which are no columns of the table, are not compared).
RegistroCarregado PropostaCarregada(const QSqlRecord& linha);
// The stored proposal `codigo` as it stands now, every column (empty when there is none). Throws ErroBanco.
RegistroCarregado PropostaGravada(int codigo);
// A person's row (`seguros_clientes`, by `codigo`) as a screen read it.
RegistroCarregado PessoaCarregada(const QSqlRecord& linha);
// The person `codigo` as it stands now, every column (empty when there is none). Throws ErroBanco.
RegistroCarregado PessoaGravada(int codigo);

// "A proposta <número> foi alterada em outra estação: consulte-a de novo."
QString MensagemPropostaAlterada(const QString& proposta);
// "<registro> <nome> foi alterado em outra estação: consulte-o de novo." ("O titular", "O segurado").
QString MensagemPessoaAlterada(const QString& registro, const QString& nome);

// Inside the write's transaction, before it writes: locks the loaded proposal and refuses
// (RegistroAlterado, with MensagemPropostaAlterada of the number as loaded, nothing written) when it is
// gone or no longer as loaded. Nothing to check for an empty `c`. Throws ErroBanco.
void ConferePropostaCarregada(const RegistroCarregado& c);
// The same for a loaded person, named in the refusal as `registro` with the name as loaded.
void ConferePessoaCarregada(const RegistroCarregado& c, const QString& registro);

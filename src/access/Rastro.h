#pragma once
#include "routines/Dinheiro.h"

#include <QString>

class ContextoSessao;

// The audit trail: one row in `rastro` per operation that changes business data (and a few reports).
// The row goes through sp_i_rastro on the program's one connection, so it belongs to the caller's
// transaction when one is open: a save and its audit row are written together or not at all.
//
//   rotina     routine label of the writing form ("LOGIN", "CLIENTE", ...), at most 15 characters
//   operacao   one letter: A alteração, B baixa, C cancelamento, E exclusão, I inclusão, R relatório
//   historico  what was done, at most 70 characters
//   favorecido code of the client, supplier, producer or row concerned; 0 when there is none
//   valor      amount involved; 0 when there is none
//   obs        a note (reason typed by the user, document or tax number), or empty
//
// Date, time (hh:mm:ss, taken just before writing) and operator are filled in here. Texts longer than
// their columns are cut to fit. Throws ErroBanco when the row cannot be written.
void RegistraRastro(const QString& operador, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido = 0, double valor = 0,
                    const QString& obs = QString());
// The same with the amount as money (the row keeps it as exact cents).
void RegistraRastro(const QString& operador, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, const Dinheiro& valor,
                    const QString& obs = QString());
// The same, with the operator of the sign-in context.
void RegistraRastro(const ContextoSessao& contexto, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido = 0, double valor = 0,
                    const QString& obs = QString());
void RegistraRastro(const ContextoSessao& contexto, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, const Dinheiro& valor,
                    const QString& obs = QString());

// The computer's name as the operating system reports it (empty when it cannot).
QString NomeComputador();

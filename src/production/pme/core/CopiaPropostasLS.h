#pragma once
// The copy of company proposals into the second database (data/ConexaoLS.h): each listed proposal with
// its company and its holders, then the re-coding of every proposal the copy ever wrote there. Plain
// statements over two connections (QtCore + QtSql); the sales map screen asks and calls it.
//
// Each proposal is one transaction on the second database: the company and each holder are found by
// `cnpj_cpf` there and inserted (sp_i_segurados, sp_i_titulares) only when missing; the proposal goes
// through sp_i_segurospme (type "01", the copy's operator, the copy's company, s_adm_super 0,
// s_contrato = the policy, s_contratoii empty, of the age bands only v18 and v23) and gets its code from
// LAST_INSERT_ID(); each holder is linked ("P") unless the link exists. A proposal already copied (same
// number and production date, the copy's operator) is skipped. Dependants, history and installments are
// not copied. After the loop, in a transaction of its own, every proposal of the copy's operator gets the
// re-coding values, `produtor` 0 and `adm_super` 0. Every value is bound.

#include "data/ConexaoLS.h"

#include <QList>
#include <QString>
#include <functional>

struct ResultadoCopiaLS {
    int copiadas = 0;
    int jaCopiadas = 0;
    QString erro; // why the run stopped (the proposal in progress rolled back; those before stay)
};

// The connection name the copy uses.
QString ConexaoCopiaLS();

// Copies the proposals `codigos` (seguros.codigo of the main database) over the open connection `ls`.
// `progresso` is called after each proposal with the number done.
ResultadoCopiaLS CopiaPropostasLS(QSqlDatabase ls, const ConfigBancoLS& config, const QList<int>& codigos,
                                  const std::function<void(int)>& progresso = {});

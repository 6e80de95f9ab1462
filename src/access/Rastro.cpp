/*
 * Writes audit rows through the stored procedure sp_i_rastro. Every overload funnels into the
 * first. That one stamps the current date and time, fits each text to its column with Cabe and
 * binds the nine values in the procedure's order. The context overloads take the operator from the
 * session, and the Dinheiro ones convert the amount with paraDouble.
 */
#include "access/Rastro.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"

#include <QDate>
#include <QSysInfo>
#include <QTime>

void RegistraRastro(const QString& operador, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, double valor, const QString& obs) {
    // The time goes as formatted text, while the date is bound as a QDate.
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // Widths are operator 30, routine 15, operation 1, history 70 and note 70; for example,
    // "CANCELAMENTO" passed as operacao is stored as "C".
    Sql::executa(QStringLiteral("CALL sp_i_rastro(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QDate::currentDate(), hora, Cabe(operador, 30), Cabe(rotina, 15), Cabe(operacao, 1),
                  Cabe(historico, 70), favorecido, valor, Cabe(obs, 70)});
}

void RegistraRastro(const ContextoSessao& contexto, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, double valor, const QString& obs) {
    RegistraRastro(contexto.usuario(), rotina, operacao, historico, favorecido, valor, obs);
}

void RegistraRastro(const QString& operador, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, const Dinheiro& valor, const QString& obs) {
    RegistraRastro(operador, rotina, operacao, historico, favorecido, valor.paraDouble(), obs);
}

void RegistraRastro(const ContextoSessao& contexto, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, const Dinheiro& valor, const QString& obs) {
    RegistraRastro(contexto.usuario(), rotina, operacao, historico, favorecido, valor.paraDouble(), obs);
}

QString NomeComputador() {
    // The login passes this as the history text of its LOGIN row.
    return QSysInfo::machineHostName();
}

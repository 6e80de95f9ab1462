/*
 * Writes one audit row through sp_i_rastro, stamped with today's date and the time as HH:mm:ss.
 * The routine is cut to 15 characters, the operation to 1, and the history and note to 70.
 */
#include "RastroPme.h"

#include "Sql.h"

#include <QDate>
#include <QTime>

void RegistraRastroPme(const QString& usuario, const QString& rotina, const QString& operacao,
                       const QString& historico, int favorecido, double valor, const QString& obs) {
    Sql::executa(QStringLiteral("CALL sp_i_rastro(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), usuario,
                  rotina.left(15), operacao.left(1), historico.left(70), favorecido, valor, obs.left(70)});
}

#include "finance/NumeroRecibo.h"

#include "data/Sql.h"

int ProximoRecibo() {
    Sql::executa(QStringLiteral("UPDATE parametros SET recibo = LAST_INSERT_ID(COALESCE(recibo, 0) + 1)"));
    return Sql::valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

QString TextoNumeroRecibo(int numero, const QDate& data) {
    return QStringLiteral("%1/%2").arg(numero, 5, 10, QLatin1Char('0')).arg(data.year());
}

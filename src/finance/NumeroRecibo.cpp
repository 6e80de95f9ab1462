/*
 * Takes receipt numbers from the shared counter and formats them as printed; the formatting
 * functions only pad the number and append the year, reading nothing from the database.
 */
#include "finance/NumeroRecibo.h"

#include "data/Sql.h"

int ProximoRecibo() {
    // LAST_INSERT_ID(expr) stores the new value for this connection, so the SELECT below reads the
    // number this UPDATE wrote, never another station's; IFNULL starts an empty counter at 1.
    const QSqlQuery q =
        Sql::executa(QStringLiteral("UPDATE parametros SET recibo = LAST_INSERT_ID(IFNULL(recibo, 0) + 1)"));
    // No row in `parametros` means there is no counter to raise.
    if (q.numRowsAffected() < 1)
        throw ErroBanco(QStringLiteral("Parâmetros do sistema não encontrados"), QString());
    return Sql::valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

QString NumeroReciboTexto(int numero, int ano) {
    // Width 5, padded with '0': 42 and 2026 give "00042/2026".
    return QStringLiteral("%1/%2").arg(numero, 5, 10, QLatin1Char('0')).arg(ano);
}

QString TituloRecibo(int numero, int ano) {
    return QStringLiteral("RECIBO - Nº: ") + NumeroReciboTexto(numero, ano);
}

QString TextoNumeroRecibo(int numero, const QDate& data) {
    return NumeroReciboTexto(numero, data.year());
}

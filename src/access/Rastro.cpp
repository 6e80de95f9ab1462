#include "access/Rastro.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"

#include <QDate>
#include <QSysInfo>
#include <QTime>

namespace {
// A text cut to its column; never NULL (the driver binds a null QString as NULL).
QString cabe(const QString& s, int n) {
    const QString r = s.left(n);
    return r.isNull() ? QString(QLatin1String("")) : r;
}
} // namespace

void RegistraRastro(const QString& operador, const QString& rotina, const QString& operacao,
                    const QString& historico, int favorecido, double valor, const QString& obs) {
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    Sql::executa(QStringLiteral("CALL sp_i_rastro(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QDate::currentDate(), hora, cabe(operador, 30), cabe(rotina, 15), cabe(operacao, 1),
                  cabe(historico, 70), favorecido, valor, cabe(obs, 70)});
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
    return QSysInfo::machineHostName();
}

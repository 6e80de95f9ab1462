#include "commissions/core/ComissoesSeguro.h"

#include "data/Sql.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

void AlteraComissoesSeguro(int seguro, const QStringList& textos) {
    static const QStringList campos = {QStringLiteral("Com. 1ª"), QStringLiteral("Com. 2ª"),
                                       QStringLiteral("Com. 3ª"), QStringLiteral("Com. 4ª"),
                                       QStringLiteral("Desc. Com")};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QVariantList valores;
    for (int i = 0; i < campos.size(); ++i) {
        const QString t = i < textos.size() ? textos[i].trimmed() : QString();
        bool ok = false;
        const double v = br.toDouble(t, &ok);
        if (!ok || !std::isfinite(v))
            throw ErroComissaoSeguro(QStringLiteral("'%1' não é um valor de ponto flutuante válido no campo %2")
                                         .arg(t, campos[i]));
        valores << v;
    }
    valores << seguro;
    Sql::executa(QStringLiteral("UPDATE seguros SET com1 = ?, com2 = ?, com3 = ?, com4 = ?, desccom = ? "
                                "WHERE codigo = ?"),
                 valores);
}

int PreencheComissoesPme() {
    Transacao t;
    const int n = Sql::executa(QStringLiteral(
                                   "UPDATE seguros SET com1 = 100, com2 = 50, com3 = CASE WHEN seguradora = 2 THEN 50 "
                                   "WHEN seguradora IN (3, 4, 12) THEN 30 ELSE 0 END "
                                   "WHERE tipo = '01' AND com1 IS NULL AND seguradora IN (2, 3, 4, 12, 9, 11)"))
                      .numRowsAffected();
    t.commit();
    return n;
}

int AtualizaDescontosComissao() {
    Transacao t;
    const int n =
        Sql::executa(QStringLiteral(
                         "UPDATE seguros S JOIN clientes C ON C.codigo = S.seguradora SET S.desccom = "
                         "CASE WHEN S.tipo = '01' THEN IF(COALESCE(C.taxaPME, 0) > 0, C.taxaPME, 0) "
                         "ELSE IF(COALESCE(C.taxaInd, 0) > 0, C.taxaInd, 0) END "
                         "WHERE S.tipo IN ('01', '02') AND (COALESCE(C.taxaPME, 0) <> 0 OR COALESCE(C.taxaInd, 0) <> 0)"))
            .numRowsAffected();
    t.commit();
    return n;
}

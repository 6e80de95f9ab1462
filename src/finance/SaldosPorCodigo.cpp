#include "finance/SaldosPorCodigo.h"

#include "data/Sql.h"

#include <algorithm>

namespace {

// Rows per update statement.
constexpr int kLoteSaldos = 500;

} // namespace

void GravaSaldosPorCodigo(const char* tabela, const char* coluna, const QList<QPair<int, Dinheiro>>& dados) {
    // In the order of the key, batch after batch: two writers over the same rows take their locks in
    // one order and wait for each other instead of each holding what the other needs.
    QList<QPair<int, Dinheiro>> saldos = dados;
    std::sort(saldos.begin(), saldos.end(),
              [](const QPair<int, Dinheiro>& a, const QPair<int, Dinheiro>& b) { return a.first < b.first; });
    for (int inicio = 0; inicio < saldos.size(); inicio += kLoteSaldos) {
        const int n = std::min<int>(kLoteSaldos, saldos.size() - inicio);
        QString sql = QStringLiteral("UPDATE %1 FORCE INDEX (PRIMARY) SET %2 = CASE codigo")
                          .arg(QLatin1String(tabela), QLatin1String(coluna));
        sql.reserve(sql.size() + n * 18 + 64);
        QVariantList valores;
        valores.reserve(n * 3);
        for (int i = 0; i < n; ++i) {
            sql += QLatin1String(" WHEN ? THEN ?");
            valores << saldos.at(inicio + i).first << saldos.at(inicio + i).second.paraDouble();
        }
        sql += QLatin1String(" END WHERE codigo IN (?");
        sql += QStringLiteral(",?").repeated(n - 1);
        sql += QLatin1Char(')');
        for (int i = 0; i < n; ++i)
            valores << saldos.at(inicio + i).first;
        Sql::executa(sql, valores);
    }
}

#include "ledger/core/ProcessamentoFinanceiro.h"

#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVector>

namespace {

// The month columns, chosen from a fixed list by the month number: no column name comes from text.
const char* const kDebitos[12] = {"deb1", "deb2", "deb3", "deb4",  "deb5",  "deb6",
                                  "deb7", "deb8", "deb9", "deb10", "deb11", "deb12"};
const char* const kCreditos[12] = {"cred1", "cred2", "cred3", "cred4",  "cred5",  "cred6",
                                   "cred7", "cred8", "cred9", "cred10", "cred11", "cred12"};

struct Soma {
    Dinheiro credito;
    Dinheiro debito;
};

// Month `mes` of year `ano` processed in one transaction.
void processaUmaVez(int mes, const QString& ano, bool plano);

} // namespace

QString NormalizaMes(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,2}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return {};
    const int m = t.toInt();
    if (m < 1 || m > 12)
        return {};
    return QString::number(m);
}

ResultadoProcessamento ProcessaMes(const QString& mesTexto, const QString& anoTexto, bool plano) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoProcessamento r;
    if (mesTexto.trimmed().isEmpty() || anoTexto.trimmed().isEmpty()) {
        r.mensagem = MensagemPreenchaMesAno();
        return r;
    }
    const QString mesNormal = NormalizaMes(mesTexto);
    if (mesNormal.isEmpty()) {
        r.mensagem = MensagemPreenchaMesAno();
        return r;
    }
    static const QRegularExpression quatro(QStringLiteral("^[0-9]{4}$"));
    const QString ano = anoTexto.trimmed();
    if (!quatro.match(ano).hasMatch() || ano.toInt() < 1) {
        r.mensagem = MensagemAnoInvalido();
        r.focoNoAno = true;
        return r;
    }
    // Stations processing at once make the server give up on one of them now and then (a deadlock with
    // another writer of the year rows): the whole unit was rolled back, and it runs again.
    RepeteEmConflito([&] { processaUmaVez(mesNormal.toInt(), ano, plano); });
    r.processado = true;
    return r;
}

namespace {

void processaUmaVez(int mes, const QString& ano, bool plano) {
    const QString deb = QString::fromLatin1(kDebitos[mes - 1]);
    const QString cred = QString::fromLatin1(kCreditos[mes - 1]);
    const QDate inicio(ano.toInt(), mes, 1);
    const QDate fim(ano.toInt(), mes, inicio.daysInMonth());

    Transacao t;
    // One processing at a time: each clears and rewrites every year row of the year (and the whole
    // chart), and creates the rows an account lacks, which two stations finding them missing at once
    // would both try to insert.
    Sql::travaAteFimDaTransacao(QStringLiteral("processamento_financeiro"));
    Sql::executa(
        QStringLiteral("UPDATE contascorrente_saldo SET %1 = 0, %2 = 0 WHERE ano = ?").arg(deb, cred), {ano});
    if (plano)
        Sql::executa(QStringLiteral("UPDATE planocontas SET %1 = 0, %2 = 0").arg(deb, cred));

    // Every account, with its sums of the month (an account without movements gets 0 and 0).
    QSqlQuery contas =
        Sql::executa(QStringLiteral("SELECT c.conta, SUM(f.credito), SUM(f.debito) FROM contascorrente c "
                                    "LEFT JOIN financeiro f ON f.conta = c.conta AND f.data BETWEEN ? AND ? "
                                    "GROUP BY c.conta ORDER BY c.conta"),
                     {inicio, fim});
    QVector<QPair<QString, Soma>> porConta;
    while (contas.next())
        porConta.append({contas.value(0).toString(),
                         {Dinheiro::deColuna(contas.value(1)), Dinheiro::deColuna(contas.value(2))}});
    for (const auto& [conta, soma] : porConta) {
        Sql::executa(
            QStringLiteral("INSERT INTO contascorrente_saldo (conta, ano, %1, %2) VALUES (?, ?, ?, ?) "
                           "ON DUPLICATE KEY UPDATE %1 = VALUES(%1), %2 = VALUES(%2)")
                .arg(deb, cred),
            {conta, ano, soma.debito.paraDouble(), soma.credito.paraDouble()});
    }

    if (plano) {
        QSqlQuery grupos = Sql::executa(
            QStringLiteral(
                "SELECT planoconta, SUM(credito), SUM(debito) FROM financeiro WHERE data BETWEEN ? AND ? "
                "GROUP BY planoconta"),
            {inicio, fim});
        QVector<QPair<QString, Soma>> porCodigo;
        while (grupos.next()) {
            const QString codigo = grupos.value(0).toString();
            if (!codigo.isEmpty())
                porCodigo.append(
                    {codigo, {Dinheiro::deColuna(grupos.value(1)), Dinheiro::deColuna(grupos.value(2))}});
        }
        for (const auto& [codigo, soma] : porCodigo) {
            // Every prefix that is a code of the chart: the levels of 1, 3, 6 and 10 digits, and those of
            // the older scheme of 1, 2, 3, 5 and 8 (a prefix that is no code changes nothing).
            QStringList alvos{codigo};
            for (int n : {6, 5, 3, 2, 1})
                if (n < codigo.size())
                    alvos << codigo.left(n);
            for (const QString& k : alvos)
                Sql::executa(QStringLiteral("UPDATE planocontas SET %1 = COALESCE(%1, 0) + ?, "
                                            "%2 = COALESCE(%2, 0) + ? WHERE codigo = ?")
                                 .arg(deb, cred),
                             {soma.debito.paraDouble(), soma.credito.paraDouble(), k});
        }
    }
    t.commit();
}

} // namespace

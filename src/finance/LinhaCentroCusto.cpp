/*
 * Writes, rewrites and removes rows of the centrocusto table, and builds the loaded-row guard and
 * the changed-elsewhere message that a cost-centre screen uses. GravaCentroCusto inserts a new row
 * and stores its kind as one letter. AlteraCentroCusto rewrites only the tag, date, history and
 * amounts. A screen wraps a listed row with LinhaCentroCustoCarregada so that its change or
 * deletion is checked against the row as loaded, and MensagemLinhaCentroCustoAlterada names that
 * row when the check fails.
 */
#include "finance/LinhaCentroCusto.h"

#include "data/Sql.h"
#include "finance/ValorColuna.h"

int GravaCentroCusto(const LinhaCentroCusto& c) {
    if (!c.data.isValid())
        throw ErroBanco(QStringLiteral("Linha de centro de custo sem data"), QString());
    // A history made only of blanks is refused as missing too.
    if (c.historico.trimmed().isEmpty())
        throw ErroBanco(QStringLiteral("Linha de centro de custo sem histórico"), QString());
    using namespace ValorColuna;
    // The kind's underlying char is the letter stored: Pagamento is written as "P", Manual as "O".
    return static_cast<int>(Sql::insere(
        QStringLiteral("INSERT INTO centrocusto (data, historico, tipo, entrada, saida, favorecido, "
                       "documento, sigla_transp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {c.data, textoObrigatorio(c.historico, 80), QString(QChar::fromLatin1(static_cast<char>(c.tipo))),
         valor(c.entrada), valor(c.saida), inteiro(c.favorecido), texto(c.documento, 15),
         texto(c.siglaTransp, 10)}));
}

void AlteraCentroCusto(int codigo, const LinhaCentroCusto& c) {
    using namespace ValorColuna;
    // An empty tag is written as a null string rather than an empty text; the other texts are cut
    // here with left(), to the widths the insert uses.
    Sql::executa(
        QStringLiteral("UPDATE centrocusto SET sigla_transp = ?, data = ?, historico = ?, entrada = ?, "
                       "saida = ? WHERE codigo = ?"),
        {c.siglaTransp.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                 : QVariant(c.siglaTransp.left(10)),
         c.data, c.historico.left(80), valor(c.entrada), valor(c.saida), codigo});
}

void ExcluiCentroCusto(int codigo) {
    Sql::executa(QStringLiteral("DELETE FROM centrocusto WHERE codigo = ?"), {codigo});
}

RegistroCarregado LinhaCentroCustoCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("centrocusto"), QStringLiteral("codigo"), linha);
}

QString MensagemLinhaCentroCustoAlterada(const RegistroCarregado& c) {
    // A row without a carrier's tag is named by its date alone.
    const QString sigla = c.valor(QStringLiteral("sigla_transp")).toString().trimmed();
    // The date is read through Sql::data and shown as dd/MM/yyyy.
    QString nome =
        QStringLiteral("O lançamento de %1 do centro de custo")
            .arg(Sql::data(c.valor(QStringLiteral("data"))).toString(QStringLiteral("dd/MM/yyyy")));
    if (!sigla.isEmpty())
        nome += QLatin1Char(' ') + sigla;
    return MensagemAlteradoEmOutraEstacao(nome);
}

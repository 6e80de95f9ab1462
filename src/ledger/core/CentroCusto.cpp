/*
 * Provides the cost-centre screen's operations: building the period listing query, listing
 * distinct histories, and inserting, changing and deleting manual entries. Insert and change first
 * run `confere`, which parses the typed amount and refuses a bad amount, date or history. Change
 * and deletion first check through `ConfereCarregado` that the row is still as the screen loaded
 * it. Each write goes into a `Transacao` together with its audit row (`RegistraRastro`) and is
 * committed only after both. `CentroCustoAlterado` runs the same check with no transaction, so a
 * screen can learn of a stale row before asking for a deletion's reason.
 */
#include "ledger/core/CentroCusto.h"

#include "access/Rastro.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "ledger/core/FluxoCaixa.h"

#include <QSqlQuery>
#include <optional>

// The text and `valores` grow together, so each `?` keeps its value. The tag filter is added only
// for a non-empty tag, and BETWEEN includes both dates: 01/03 to 31/03 with tag "SP" binds {01/03,
// 31/03, "SP"}.
ConsultaSql SqlCentroCusto(const QDate& inicio, const QDate& fim, const QString& sigla) {
    ConsultaSql c;
    c.texto = QStringLiteral("SELECT codigo, data, historico, entrada, saida, sigla_transp, tipo, documento "
                             "FROM centrocusto WHERE (data BETWEEN ? AND ?)");
    c.valores = {inicio, fim};
    if (!sigla.isEmpty()) {
        c.texto += QStringLiteral(" AND (sigla_transp = ?)");
        c.valores << sigla;
    }
    c.texto += QStringLiteral(" ORDER BY data, sigla_transp, codigo");
    return c;
}

QStringList HistoricosCentroCusto() {
    // GROUP BY gives each distinct history once, in the order ORDER BY sets.
    return Sql::textos(
        QStringLiteral("SELECT historico FROM centrocusto GROUP BY historico ORDER BY historico"));
}

QString HistoricoRastroCentroCusto(const EntradaCentroCusto& e) {
    return e.sigla + QStringLiteral(" - ") + e.historico;
}

namespace {

// Checks the amount first, then the date, then the history, and returns the first failure's
// message. `valor` is filled before any other check, so after an empty result the caller can
// dereference it. A history of only blanks counts as missing.
QString confere(const EntradaCentroCusto& e, std::optional<Dinheiro>& valor) {
    valor = Dinheiro::deTexto(e.valor);
    if (!valor)
        return MensagemValorInvalido(e.valor);
    if (!e.data.isValid())
        return QStringLiteral("Data Inválida!");
    if (e.historico.trimmed().isEmpty())
        return QStringLiteral("Preencha o Histórico");
    return QString();
}

} // namespace

QString InsereCentroCustoManual(const EntradaCentroCusto& e, const QString& operador, int* codigo) {
    std::optional<Dinheiro> valor;
    if (const QString m = confere(e, valor); !m.isEmpty())
        return m;
    // The transaction opens only after the checks pass, so a refused entry starts no transaction.
    Transacao t;
    LinhaCentroCusto c;
    c.data = e.data;
    c.historico = e.historico;
    c.tipo = TipoCentroCusto::Manual;
    // Only one direction's column gets the amount; the other keeps the value `LinhaCentroCusto`
    // starts with.
    if (e.entrada)
        c.entrada = *valor;
    else
        c.saida = *valor;
    c.siglaTransp = e.sigla;
    const int novo = GravaCentroCusto(c);
    // The audit row records the amount as a double, in the same transaction as the new row.
    RegistraRastro(operador, QString::fromLatin1(RotinaCentroCustoManual), QStringLiteral("I"),
                   HistoricoRastroCentroCusto(e), 0, valor->paraDouble());
    t.commit();
    // The new key reaches the caller only after the commit succeeds.
    if (codigo)
        *codigo = novo;
    return QString();
}

QString AlteraCentroCustoManual(const EntradaCentroCusto& e, const QString& operador,
                                RegistroCarregado* gravado) {
    std::optional<Dinheiro> valor;
    if (const QString m = confere(e, valor); !m.isEmpty())
        return m;
    Transacao t;
    try {
        // `ConfereCarregado` throws `RegistroAlterado` when the stored row no longer matches the
        // loaded copy. Its message is returned before any write, and the transaction is never
        // committed.
        ConfereCarregado(e.carregado, MensagemLinhaCentroCustoAlterada(e.carregado));
    } catch (const RegistroAlterado& r) {
        return r.mensagem();
    }
    // The audit row is written before the change, and both depend on the same commit.
    RegistraRastro(operador, QString::fromLatin1(RotinaCentroCustoManual), QStringLiteral("A"),
                   HistoricoRastroCentroCusto(e), 0, valor->paraDouble());
    LinhaCentroCusto c;
    c.siglaTransp = e.sigla;
    c.data = e.data;
    c.historico = e.historico;
    if (e.entrada)
        c.entrada = *valor;
    else
        c.saida = *valor;
    AlteraCentroCusto(e.codigo, c);
    // The row is read again after the change, so the caller's loaded copy matches what was
    // written. It is handed back only after the commit.
    const RegistroCarregado escrito = RecarregaRegistro(e.carregado);
    t.commit();
    if (gravado)
        *gravado = escrito;
    return QString();
}

QString ExcluiCentroCustoManual(const EntradaCentroCusto& e, const QString& motivo, const QString& operador) {
    // A deletion skips `confere`: an amount that is not a number is audited as a default
    // `Dinheiro` instead of refusing the deletion.
    const Dinheiro valor = Dinheiro::deTexto(e.valor).value_or(Dinheiro());
    Transacao t;
    try {
        ConfereCarregado(e.carregado, MensagemLinhaCentroCustoAlterada(e.carregado));
    } catch (const RegistroAlterado& r) {
        return r.mensagem();
    }
    RegistraRastro(operador, QString::fromLatin1(RotinaCentroCustoExclusao), QStringLiteral("E"),
                   HistoricoRastroCentroCusto(e), 0, valor, motivo);
    ExcluiCentroCusto(e.codigo);
    t.commit();
    return QString();
}

QString CentroCustoAlterado(const RegistroCarregado& c) {
    try {
        // Only checks, with no transaction and no write; the thrown `RegistroAlterado` becomes the
        // returned message.
        ConfereCarregadoAntesDePerguntar(c, MensagemLinhaCentroCustoAlterada(c));
    } catch (const RegistroAlterado& r) {
        return r.mensagem();
    }
    return QString();
}

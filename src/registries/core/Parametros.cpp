/*
 * Turns the single `parametros` row into the form's texts and back. CarregaParametros reads the
 * row together with a snapshot of its columns, and TextosDosParametros formats those values for
 * display. ParametrosDosTextos validates the typed texts field by field and resolves the account
 * descriptions into account codes. GravaParametros then compares the snapshot, confirms the
 * referenced producers and accounts, updates the row and reads it back, all in one transaction.
 * The caller keeps the returned snapshot as what the form holds, so each save is checked against
 * the previous save or load.
 */
#include "registries/core/Parametros.h"

#include "data/Referencias.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QSqlRecord>

namespace {

// The field's text read by its kind: nothing, with the refusal's message in `erro`, when the field does
// not take it. An empty field gives 0.
std::optional<double> taxaParametro(const QString& texto, const QString& rotulo, QString& erro) {
    // A blank field is accepted as 0 before any parsing, so an empty entry never produces a
    // message.
    if (EmBranco(texto))
        return 0.0;
    // A text that Taxa cannot parse and a parsed rate below zero get two different messages;
    // `erro` is only written when the field is refused.
    const std::optional<Taxa> v = Taxa::deTexto(texto);
    if (!v) {
        erro = MensagemTaxaInvalida(texto, rotulo);
        return std::nullopt;
    }
    if (v->paraDouble() < 0) {
        erro = MensagemTaxaNegativa(texto, rotulo);
        return std::nullopt;
    }
    return v->paraDouble();
}

// Same shape as taxaParametro, but the text is read as a typed amount through ValorDigitado rather
// than as a rate.
std::optional<double> valorParametro(const QString& texto, const QString& rotulo, QString& erro) {
    if (EmBranco(texto))
        return 0.0;
    const std::optional<double> v = ValorDigitado(texto);
    if (!v) {
        erro = MensagemValorInvalido(texto, rotulo);
        return std::nullopt;
    }
    if (*v < 0) {
        erro = MensagemValorNegativo(texto, rotulo);
        return std::nullopt;
    }
    return v;
}

// Both TextoParaInteiro and InteiroDigitado must accept the text, and the result must not be
// negative. Every way of failing gets the single invalid-integer message.
std::optional<int> inteiroParametro(const QString& texto, const QString& rotulo, QString& erro) {
    if (EmBranco(texto))
        return 0;
    const std::optional<int> v = TextoParaInteiro(texto);
    if (!v || !InteiroDigitado(texto) || *v < 0) {
        erro = MensagemInteiroInvalido(texto, rotulo);
        return std::nullopt;
    }
    return v;
}

} // namespace

namespace {

// The form's ten columns of the one row.
QSqlQuery leParametros() {
    // The column order here is the index order CarregaParametros reads (0 Juros1 … 9 pathcomvend).
    // The snapshot built from this record is also what GravaParametros compares, so adding a
    // column here changes both.
    return Sql::executa(
        QStringLiteral("SELECT Juros1, Multa1, ContaCaixa, ContaBanco, vlrsetorpme, txadm,"
                       " comGA, GerGeralAut, GerSetorAut, pathcomvend FROM parametros LIMIT 1"));
}

// Those columns as read, of the table's one row (no key).
RegistroCarregado parametrosCarregados(const QSqlRecord& linha) {
    // An empty key list, since the table has one row and no key identifies it.
    return RegistroCarregado(QStringLiteral("parametros"), QStringList(), linha);
}

} // namespace

QString MensagemParametrosAlterados() {
    return QStringLiteral("Os parâmetros foram alterados em outra estação: consulte-os de novo.");
}

ParametrosSistema CarregaParametros() {
    ParametrosSistema p;
    QSqlQuery q = leParametros();
    // An empty table returns default values with an empty `carregado`, so a later save compares
    // nothing.
    if (!q.next())
        return p;
    // The snapshot comes from the same record the values are read from, so the two cannot
    // disagree.
    p.carregado = parametrosCarregados(q.record());
    // Interest and fine stay nullopt for NULL, which TextosDosParametros shows as an empty field.
    // The other columns go through QVariant's conversions, where NULL reads as 0 or an empty
    // string.
    if (!q.value(0).isNull())
        p.juros1 = q.value(0).toDouble();
    if (!q.value(1).isNull())
        p.multa1 = q.value(1).toDouble();
    p.contaCaixa = q.value(2).toString();
    p.contaBanco = q.value(3).toString();
    p.vlrsetorpme = q.value(4).toDouble();
    p.txadm = q.value(5).toDouble();
    p.comGA = q.value(6).toDouble();
    p.gerGeralAut = q.value(7).toInt();
    p.gerSetorAut = q.value(8).toInt();
    p.pathcomvend = q.value(9).toString();
    return p;
}

RegistroCarregado GravaParametros(const ParametrosSistema& p) {
    // The snapshot check, the reference locks and the update share one transaction. A refusal
    // throws before commit, so the update is never committed.
    Transacao t;
    ConfereCarregado(p.carregado, MensagemParametrosAlterados());
    // The producers and accounts the values name, locked shared until they are written: one another
    // station deleted since its field was left is refused, nothing written.
    Referencias::confere(QStringLiteral("parametros"),
                         {{"ContaCaixa", p.contaCaixa, QString(), QStringLiteral("cbcontacaixa")},
                          {"ContaBanco", p.contaBanco, QString(), QStringLiteral("cbcontabanco")},
                          {"GerGeralAut", p.gerGeralAut, QString(), QStringLiteral("edGerGeralAut")},
                          {"GerSetorAut", p.gerSetorAut, QString(), QStringLiteral("edGerSetorAut")}});
    // No WHERE clause: every row is updated. A nullopt interest or fine is written as 0, not NULL.
    Sql::executa(
        QStringLiteral("UPDATE parametros SET juros1 = ?, multa1 = ?, contacaixa = ?, contabanco = ?,"
                       " vlrsetorpme = ?, GerGeralAut = ?, GerSetorAut = ?, txadm = ?, comGA = ?,"
                       " pathcomvend = ?"),
        {p.juros1.value_or(0.0), p.multa1.value_or(0.0), p.contaCaixa, p.contaBanco, p.vlrsetorpme,
         p.gerGeralAut, p.gerSetorAut, p.txadm, p.comGA, p.pathcomvend});
    // Read back inside the same transaction, so the returned snapshot is exactly what this save
    // wrote. If the table is empty, q.next() fails and the snapshot is empty.
    QSqlQuery q = leParametros();
    const RegistroCarregado gravado = q.next() ? parametrosCarregados(q.record()) : RegistroCarregado();
    t.commit();
    return gravado;
}

TextosParametros TextosDosParametros(const ParametrosSistema& p) {
    TextosParametros t;
    // Only a NULL column gives an empty field. A stored 0 is still formatted as a rate.
    t.juros = p.juros1 ? Taxa::deDouble(*p.juros1).formata() : QString();
    t.multa = p.multa1 ? Taxa::deDouble(*p.multa1).formata() : QString();
    t.vlrsetorpme = p.vlrsetorpme > 0 ? FormataValor(p.vlrsetorpme) : QString();
    // The admin rate is shown as a whole percent, and 0 shows as "0". Producer codes below 1, for
    // example 0 meaning none, show as empty fields.
    t.txadm = p.txadm > 0 ? Taxa::deDouble(p.txadm).formataInteira() : QStringLiteral("0");
    t.comGA = p.comGA > 0 ? Taxa::deDouble(p.comGA).formata() : QStringLiteral("0,00");
    t.gerGeralAut = p.gerGeralAut < 1 ? QString() : QString::number(p.gerGeralAut);
    t.gerSetorAut = p.gerSetorAut < 1 ? QString() : QString::number(p.gerSetorAut);
    t.pathcomvend = p.pathcomvend;
    return t;
}

std::optional<ParametrosSistema> ParametrosDosTextos(const TextosParametros& t, QString* erro,
                                                     QString* campo) {
    // Reports a refusal only through the pointers that are non-null. It always returns an empty
    // optional, so each check can return it directly.
    const auto falha = [erro, campo](const QString& mensagem, const char* nome) {
        if (erro)
            *erro = mensagem;
        if (campo)
            *campo = QLatin1String(nome);
        return std::optional<ParametrosSistema>();
    };
    ParametrosSistema p;
    QString mensagem;
    // The fields are checked in a fixed order and the first refusal wins. For example, if both
    // interest and fine are invalid, only "edjuros" is reported.
    const std::optional<double> juros = taxaParametro(t.juros, QStringLiteral("Juros ( % )"), mensagem);
    if (!juros)
        return falha(mensagem, "edjuros");
    const std::optional<double> multa = taxaParametro(t.multa, QStringLiteral("Multa ( % )"), mensagem);
    if (!multa)
        return falha(mensagem, "edmulta");
    const std::optional<double> setor =
        valorParametro(t.vlrsetorpme, QStringLiteral("Valor Setor PME"), mensagem);
    if (!setor)
        return falha(mensagem, "edvlrsetorpme");
    const std::optional<int> txadm = inteiroParametro(t.txadm, QStringLiteral("Taxa Adm. ( % )"), mensagem);
    if (!txadm)
        return falha(mensagem, "edtxadm");
    const std::optional<int> geral =
        inteiroParametro(t.gerGeralAut, QStringLiteral("Gerente Geral Auto"), mensagem);
    if (!geral)
        return falha(mensagem, "edGerGeralAut");
    const std::optional<double> comGA = taxaParametro(t.comGA, QStringLiteral("Comissão (%)"), mensagem);
    if (!comGA)
        return falha(mensagem, "edcomGA");
    const std::optional<int> setorAut =
        inteiroParametro(t.gerSetorAut, QStringLiteral("Gerente Setor Auto"), mensagem);
    if (!setorAut)
        return falha(mensagem, "edGerSetorAut");
    // An empty description gives an empty code without querying. A description with no matching
    // row gives nullopt, taken here from an invalid result of Sql::valor.
    const auto conta = [](const QString& descricao) -> std::optional<QString> {
        if (descricao.isEmpty())
            return QString();
        const QVariant c = Sql::valor(QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ?"),
                                      {NomeGravado(descricao)});
        if (!c.isValid())
            return std::nullopt;
        return c.toString();
    };
    const std::optional<QString> caixa = conta(t.contaCaixa);
    if (!caixa)
        return falha(QStringLiteral("Conta não Cadastrada"), "cbcontacaixa");
    const std::optional<QString> banco = conta(t.contaBanco);
    if (!banco)
        return falha(QStringLiteral("Conta não Cadastrada"), "cbcontabanco");
    // `p` is filled only after every check has passed, so a refused text never yields partial
    // values.
    p.juros1 = *juros;
    p.multa1 = *multa;
    p.vlrsetorpme = *setor;
    p.txadm = *txadm;
    p.gerGeralAut = *geral;
    p.comGA = *comGA;
    p.gerSetorAut = *setorAut;
    p.contaCaixa = *caixa;
    p.contaBanco = *banco;
    p.pathcomvend = t.pathcomvend;
    return p;
}

QStringList DescricoesContasCorrente() {
    return Sql::textos(QStringLiteral("SELECT descricao FROM contascorrente"));
}

// An empty code skips the query. An unknown code gives an empty description from the invalid
// result's toString().
QString DescricaoContaCorrente(const QString& conta) {
    if (conta.isEmpty())
        return QString();
    return Sql::valor(QStringLiteral("SELECT descricao FROM contascorrente WHERE conta = ?"), {conta})
        .toString();
}

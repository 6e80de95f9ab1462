#include "registries/core/Parametros.h"

#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

QString MensagemValorReal(const QString& texto) {
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto);
}

std::optional<double> NumeroRegional(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (const std::optional<Taxa> v = Taxa::deTexto(t))
        return v->paraDouble();
    return std::nullopt;
}

namespace {

QString mensagemInteiro(const QString& texto) {
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
}

std::optional<int> inteiro(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> valor(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0.0;
    return ValorDigitado(texto);
}

} // namespace

ParametrosSistema CarregaParametros() {
    ParametrosSistema p;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT Juros1, Multa1, ContaCaixa, ContaBanco, vlrsetorpme, txadm,"
                                    " comGA, GerGeralAut, GerSetorAut, pathcomvend FROM parametros LIMIT 1"));
    if (!q.next())
        return p;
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

void GravaParametros(const ParametrosSistema& p) {
    Sql::executa(
        QStringLiteral("UPDATE parametros SET juros1 = ?, multa1 = ?, contacaixa = ?, contabanco = ?,"
                       " vlrsetorpme = ?, GerGeralAut = ?, GerSetorAut = ?, txadm = ?, comGA = ?,"
                       " pathcomvend = ?"),
        {p.juros1.value_or(0.0), p.multa1.value_or(0.0), p.contaCaixa, p.contaBanco, p.vlrsetorpme,
         p.gerGeralAut, p.gerSetorAut, p.txadm, p.comGA, p.pathcomvend});
}

TextosParametros TextosDosParametros(const ParametrosSistema& p) {
    TextosParametros t;
    t.juros = p.juros1 ? Taxa::deDouble(*p.juros1).formata() : QString();
    t.multa = p.multa1 ? Taxa::deDouble(*p.multa1).formata() : QString();
    t.vlrsetorpme = p.vlrsetorpme > 0 ? FormataValor(p.vlrsetorpme) : QString();
    t.txadm = p.txadm > 0 ? Taxa::deDouble(p.txadm).formataInteira() : QStringLiteral("0");
    t.comGA = p.comGA > 0 ? Taxa::deDouble(p.comGA).formata() : QStringLiteral("0,00");
    t.gerGeralAut = p.gerGeralAut < 1 ? QString() : QString::number(p.gerGeralAut);
    t.gerSetorAut = p.gerSetorAut < 1 ? QString() : QString::number(p.gerSetorAut);
    t.pathcomvend = p.pathcomvend;
    return t;
}

std::optional<ParametrosSistema> ParametrosDosTextos(const TextosParametros& t, QString* erro,
                                                     QString* campo) {
    const auto falha = [erro, campo](const QString& mensagem, const char* nome) {
        if (erro)
            *erro = mensagem;
        if (campo)
            *campo = QLatin1String(nome);
        return std::optional<ParametrosSistema>();
    };
    ParametrosSistema p;
    const std::optional<double> juros = NumeroRegional(t.juros);
    if (!juros)
        return falha(MensagemValorReal(t.juros), "edjuros");
    const std::optional<double> multa = NumeroRegional(t.multa);
    if (!multa)
        return falha(MensagemValorReal(t.multa), "edmulta");
    const std::optional<double> setor = valor(t.vlrsetorpme);
    if (!setor)
        return falha(MensagemValorReal(t.vlrsetorpme), "edvlrsetorpme");
    const std::optional<int> txadm = inteiro(t.txadm);
    if (!txadm)
        return falha(mensagemInteiro(t.txadm), "edtxadm");
    const std::optional<int> geral = inteiro(t.gerGeralAut);
    if (!geral)
        return falha(mensagemInteiro(t.gerGeralAut), "edGerGeralAut");
    const std::optional<double> comGA = NumeroRegional(t.comGA);
    if (!comGA)
        return falha(MensagemValorReal(t.comGA), "edcomGA");
    const std::optional<int> setorAut = inteiro(t.gerSetorAut);
    if (!setorAut)
        return falha(mensagemInteiro(t.gerSetorAut), "edGerSetorAut");
    const auto conta = [](const QString& descricao) -> std::optional<QString> {
        if (descricao.isEmpty())
            return QString();
        const QVariant c =
            Sql::valor(QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ?"), {descricao});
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

QString DescricaoContaCorrente(const QString& conta) {
    if (conta.isEmpty())
        return QString();
    return Sql::valor(QStringLiteral("SELECT descricao FROM contascorrente WHERE conta = ?"), {conta})
        .toString();
}

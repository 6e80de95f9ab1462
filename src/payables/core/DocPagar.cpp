#include "payables/core/DocPagar.h"

#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "routines/Taxa.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

namespace {

// A text bound into a column, cut to its width (never NULL).
QString cabe(const QString& s, int n) {
    const QString r = s.left(n);
    return r.isNull() ? QString(QLatin1String("")) : r;
}

QVariant inteiroOuNulo(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

QVariant dinheiroOuNulo(const std::optional<Dinheiro>& v) {
    return v ? QVariant(v->paraDouble()) : QVariant(QMetaType(QMetaType::Double));
}

QVariant realOuNulo(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<int> inteiro(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<double> real(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<Dinheiro> dinheiro(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return Dinheiro::deDouble(v.toDouble());
}

DocPagar doRegistro(const QSqlRecord& r) {
    const auto val = [&r](const char* c) { return r.value(QLatin1String(c)); };
    DocPagar d;
    d.cod = val("cod").toInt();
    d.fornecedor = inteiro(val("fornecedor"));
    d.fixa = val("fixa").toString() == QLatin1String("S");
    d.tipo = val("tipo").toString();
    d.doc = val("doc").toString();
    d.emissao = Sql::data(val("emissao"));
    d.vencto = Sql::data(val("vencto"));
    d.pgtoI = Sql::data(val("pgtoI"));
    d.valor = dinheiro(val("valor"));
    d.vlrjuros = dinheiro(val("vlrjuros"));
    d.percjuros = real(val("percjuros"));
    d.multa = real(val("multa"));
    d.descontopgto = dinheiro(val("descontopgto"));
    d.localcob = val("localcob").toString();
    d.obs = val("obs").toString();
    d.banco = inteiro(val("banco"));
    d.ag = val("ag").toString();
    d.contaCorrente = val("ContaCorrente").toString();
    d.cheque = inteiro(val("cheque"));
    d.pgto = Sql::data(val("pgto"));
    d.juros = dinheiro(val("juros"));
    d.desconto = dinheiro(val("desconto"));
    d.valorpago = dinheiro(val("valorpago"));
    d.conta = val("conta").toString();
    d.planoconta = val("planoconta").toString();
    d.docorigem = val("docorigem").toString();
    d.pagtoem = val("pagtoem").toString();
    d.empresa = val("empresa").toInt();
    return d;
}

// The audit text of a document: its number (70 characters at most), a blank and the payee's name.
QString historico(const DocPagar& d) {
    QString nome;
    if (d.fornecedor)
        nome = NomeFornecedor(*d.fornecedor).value_or(QString());
    return d.doc.left(70) + QLatin1Char(' ') + nome;
}

double valorRastro(const DocPagar& d) {
    return d.valor ? d.valor->paraDouble() : 0.0;
}

// A double rounded to the cent in SQL, halves away from zero (DECIMAL rounding), as Dinheiro does.
QString centavos(const QString& expressao) {
    return QStringLiteral("ROUND(CAST(%1 AS DECIMAL(30,10)), 2)").arg(expressao);
}

// The branch condition of the scope, with its value.
void filial(const EscopoPagar& e, QString& texto, QVariantList& valores, const char* prefixo) {
    if (!e.filial)
        return;
    texto += QStringLiteral(" and (%1empresa = ?)").arg(QLatin1String(prefixo));
    valores << *e.filial;
}

Dinheiro soma(const QString& expressao, const QString& condicao, const EscopoPagar& e, const QDate& hoje) {
    QString texto =
        QStringLiteral("select sum(%1) from docpagar where (pgto is null) and ").arg(expressao) + condicao;
    QVariantList valores{hoje};
    filial(e, texto, valores, "");
    const QVariant v = Sql::valor(texto, valores);
    return v.isNull() ? Dinheiro() : Dinheiro::deDouble(v.toDouble());
}

ListaRapidaPagar lista(const EscopoPagar& e, const QString& condicao, bool comData) {
    ListaRapidaPagar l;
    l.condicao = QStringLiteral("where (D.fornecedor=F.codigo) and (D.pgto is null)") + condicao;
    if (comData)
        l.valores << e.hoje;
    filial(e, l.condicao, l.valores, "D.");
    l.condicao += QStringLiteral(" order by D.vencto");
    return l;
}

} // namespace

QStringList FormasPagamentoBaixa() {
    return {QStringLiteral("0-DINHEIRO"),      QStringLiteral("1-SAQUE"),
            QStringLiteral("2-CHEQUE"),        QStringLiteral("3-TRANSFERÊNCIA"),
            QStringLiteral("4-INTERNET"),      QStringLiteral("5-CARTÃO CRÉDITO"),
            QStringLiteral("6-CARTÃO DÉBITO"), QStringLiteral("7-DÉBITO AUTOMÁTICO"),
            QStringLiteral("8-OUTROS")};
}

// --- Reading and checks -----------------------------------------------------------------------------

QStringList TiposDocumentoPagar() {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, descricao FROM formapagto ORDER BY codigo"));
    while (q.next())
        r << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    return r;
}

std::optional<DocPagar> LeDocPagar(int cod) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM docpagar WHERE cod = ?"), {cod});
    if (!q.next())
        return std::nullopt;
    return doRegistro(q.record());
}

std::optional<QString> NomeFornecedor(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<QPair<QString, QString>> PlanoContaFornecedor(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT P.codigo, P.descricao FROM fornecedores F "
                                              "JOIN planocontas P ON P.codigo = F.planoconta "
                                              "WHERE F.codigo = ?"),
                               {codigo});
    if (!q.next())
        return std::nullopt;
    return qMakePair(q.value(0).toString(), q.value(1).toString());
}

bool DocumentoPagarJaLancado(const QString& doc, int fornecedor) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM docpagar WHERE doc = ? AND fornecedor = ? LIMIT 1"),
                       {doc, fornecedor});
}

std::optional<int> DocumentoPagarDoCheque(int banco, const QString& ag, const QString& contaCorrente,
                                          int cheque) {
    const QVariant v = Sql::valor(QStringLiteral("SELECT cod FROM docpagar WHERE banco = ? AND ag = ? AND "
                                                 "ContaCorrente = ? AND cheque = ? ORDER BY cod LIMIT 1"),
                                  {banco, ag, contaCorrente, cheque});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool TipoChequePagar(const QString& tipo) {
    return tipo == QLatin1String("CH") || tipo == QLatin1String("CP");
}

// --- Saves ------------------------------------------------------------------------------------------

int InsereDocPagar(const DocPagar& d, int empresa, const QString& operador) {
    if (!d.fornecedor || d.tipo.trimmed().isEmpty() || !d.emissao.isValid() || !d.vencto.isValid() ||
        !d.valor)
        throw ErroDocPagar(QStringLiteral("Fornecedor, tipo, emissão, vencimento e valor são obrigatórios."));
    const QDateTime agora = QDateTime::currentDateTime();
    Transacao t;
    Sql::executa(
        QStringLiteral("INSERT INTO docpagar (empresa, fornecedor, fixa, tipo, doc, emissao, vencto, pgtoI, "
                       "valor, vlrjuros, descontopgto, percjuros, multa, localcob, banco, cheque, ag, "
                       "ContaCorrente, obs, Operador, Data_Operacao, Hora_Operacao, vale) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
        {empresa,
         *d.fornecedor,
         d.fixa ? QStringLiteral("S") : QStringLiteral("N"),
         cabe(d.tipo, 2),
         cabe(d.doc, 15),
         d.emissao,
         d.vencto,
         Sql::dataOuNulo(d.pgtoI),
         d.valor->paraDouble(),
         dinheiroOuNulo(d.vlrjuros),
         dinheiroOuNulo(d.descontopgto),
         realOuNulo(d.percjuros),
         realOuNulo(d.multa),
         cabe(d.localcob, 30),
         inteiroOuNulo(d.banco),
         inteiroOuNulo(d.cheque),
         cabe(d.ag, 10),
         cabe(d.contaCorrente, 5),
         cabe(d.obs, 120),
         cabe(operador, 30),
         agora.date(),
         agora.time().toString(QStringLiteral("hh:mm:ss"))});
    const int cod = int(Sql::ultimoId());
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("I"), historico(d),
                   *d.fornecedor, valorRastro(d));
    t.commit();
    return cod;
}

bool AlteraDocPagar(const DocPagar& d, const QString& operador) {
    Transacao t;
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM docpagar WHERE cod = ? FOR UPDATE"), {d.cod}))
        return false;
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("A"), historico(d),
                   d.fornecedor.value_or(0), valorRastro(d));
    const auto ouZero = [](const std::optional<Dinheiro>& v) { return v.value_or(Dinheiro()).paraDouble(); };
    Sql::executa(
        QStringLiteral("UPDATE docpagar SET fornecedor = ?, tipo = ?, doc = ?, fixa = ?, emissao = ?, "
                       "vencto = ?, localcob = ?, obs = ?, pgtoI = ?, valor = ?, vlrjuros = ?, "
                       "percjuros = ?, multa = ?, descontopgto = ?, plconta = '', banco = ?, ag = ?, "
                       "ContaCorrente = ?, cheque = ?, vale = 'N' WHERE cod = ?"),
        {d.fornecedor.value_or(0), cabe(d.tipo, 2), cabe(d.doc, 15),
         d.fixa ? QStringLiteral("S") : QStringLiteral("N"), Sql::dataOuZero(d.emissao),
         Sql::dataOuZero(d.vencto), cabe(d.localcob, 30), cabe(d.obs, 120), Sql::dataOuZero(d.pgtoI),
         ouZero(d.valor), ouZero(d.vlrjuros), d.percjuros.value_or(0), d.multa.value_or(0),
         ouZero(d.descontopgto), d.banco.value_or(0), cabe(d.ag, 10), cabe(d.contaCorrente, 5),
         d.cheque.value_or(0), d.cod});
    t.commit();
    return true;
}

void ExcluiDocPagar(const DocPagar& d, const QString& motivo, const QString& operador) {
    Transacao t;
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("E"), historico(d),
                   d.fornecedor.value_or(0), valorRastro(d), motivo);
    Sql::executa(QStringLiteral("DELETE FROM docpagar WHERE cod = ?"), {d.cod});
    t.commit();
}

// --- Overdue columns and the quick lists ----------------------------------------------------------

EscopoPagar EscopoDoUsuario(const QString& usuario, int filialAtual) {
    EscopoPagar e;
    e.hoje = Sql::valor(QStringLiteral("SELECT CURDATE()")).toDate();
    if (NivelAcesso(usuario, QString::fromLatin1(Acesso::Financeiro)) != QLatin1Char('5'))
        e.filial = filialAtual;
    return e;
}

AtrasoPagar CalculaAtrasoPagar(const Dinheiro& valor, std::optional<double> percjuros,
                               std::optional<double> multa, int dias) {
    AtrasoPagar a;
    a.dias = dias;
    a.juros = valor.vezes(Taxa::deDouble(percjuros.value_or(0)).fator() / 30 * dias);
    a.multa = Taxa::deDouble(multa.value_or(0)).sobre(valor);
    a.valorAtraso = valor + a.juros + a.multa;
    return a;
}

int CalcularJurosVencidosPagar(const EscopoPagar& e) {
    // The same operations, in the same order, as CalculaAtrasoPagar, each amount rounded to the cent.
    // Only rows whose stored values differ are written (after the day's first list, none).
    const QString atraso = QStringLiteral("DATEDIFF(?, vencto)");
    const QString juros = centavos(QStringLiteral("COALESCE(valor, 0) * COALESCE(percjuros, 0) / 100 / 30 * "
                                                  "DATEDIFF(?, vencto)"));
    const QString multa = centavos(QStringLiteral("COALESCE(valor, 0) * COALESCE(multa, 0) / 100"));
    const QString atualizado = centavos(QStringLiteral("COALESCE(valor, 0)")) + QStringLiteral(" + ") +
                               juros + QStringLiteral(" + ") + multa;
    QString texto =
        QStringLiteral("UPDATE docpagar SET atraso = %1, juros1 = %2, multa1 = %3, valoratraso = %4 "
                       "WHERE (pgto is null) and (vencto < ?) and not (atraso <=> %1 and "
                       "juros1 <=> %2 and multa1 <=> %3 and valoratraso <=> %4)")
            .arg(atraso, juros, multa, atualizado);
    // Every placeholder so far is the reference date.
    QVariantList valores;
    for (int i = texto.count(QLatin1Char('?')); i > 0; --i)
        valores << e.hoje;
    filial(e, texto, valores, "");
    return Sql::executa(texto, valores).numRowsAffected();
}

int CalcularJurosAVencerPagar(const EscopoPagar& e) {
    QString texto =
        QStringLiteral("UPDATE docpagar SET atraso = 0, juros1 = 0, multa1 = 0, valoratraso = valor "
                       "WHERE (pgto is null) and (vencto >= ?) and not (atraso <=> 0 and "
                       "juros1 <=> 0 and multa1 <=> 0 and valoratraso <=> valor)");
    QVariantList valores{e.hoje};
    filial(e, texto, valores, "");
    return Sql::executa(texto, valores).numRowsAffected();
}

QString SelectGradePagar() {
    return QStringLiteral("select F.nome,D.doc,D.emissao,D.vencto,D.valor,D.tipo,D.localcob,"
                          "D.cod,D.atraso,D.valoratraso,D.juros1,D.multa1,"
                          "D.pgto,D.obs,D.valorpago,D.percjuros,D.multa,D.juros,D.desconto,D.Autorizado,"
                          "D.DataAutorizacao,D.AutorizadoPor "
                          "from fornecedores F, docpagar D ");
}

ListaRapidaPagar ConsultarVencidosPagar(const EscopoPagar& e) {
    Transacao t;
    CalcularJurosVencidosPagar(e);
    ListaRapidaPagar l = lista(e, QStringLiteral(" and (D.vencto < ?)"), true);
    l.vencidos = soma(QStringLiteral("valoratraso"), QStringLiteral("(vencto < ?)"), e, e.hoje);
    t.commit();
    return l;
}

ListaRapidaPagar ConsultarAVencerPagar(const EscopoPagar& e) {
    Transacao t;
    CalcularJurosAVencerPagar(e);
    ListaRapidaPagar l = lista(e, QStringLiteral(" and (D.vencto >= ?)"), true);
    l.vencer = soma(QStringLiteral("valor"), QStringLiteral("(vencto >= ?)"), e, e.hoje);
    t.commit();
    return l;
}

ListaRapidaPagar ConsultarEmAbertoPagar(const EscopoPagar& e) {
    Transacao t;
    CalcularJurosAVencerPagar(e);
    CalcularJurosVencidosPagar(e);
    ListaRapidaPagar l = lista(e, QString(), false);
    l.vencer = soma(QStringLiteral("valor"), QStringLiteral("(vencto >= ?)"), e, e.hoje);
    l.vencidos = soma(QStringLiteral("valor"), QStringLiteral("(vencto < ?)"), e, e.hoje);
    t.commit();
    return l;
}

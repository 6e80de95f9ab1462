#include "data/RegistroCarregado.h"

#include "data/RegistroSql.h"
#include "data/Sql.h"

#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <cmath>

namespace {

// The columns the program rewrites itself behind the screens, which a screen's row may hold as an older
// search left them: no screen writes them back, and another station rewriting them changes nothing the
// screen shows as its own.
// The month totals of a year's row: "deb1" to "deb12" and "cred1" to "cred12".
QSet<QString> totaisDosMeses() {
    QSet<QString> colunas;
    for (int mes = 1; mes <= 12; ++mes)
        colunas << QStringLiteral("deb%1").arg(mes) << QStringLiteral("cred%1").arg(mes);
    return colunas;
}

const QHash<QString, QSet<QString>>& colunasReconstruidas() {
    static const QHash<QString, QSet<QString>> colunas{
        // The receivables' overdue charges: every search of the receivables rebuilds them. With them, the
        // flag the server derives from them and the net amount (`encargos_pendentes`, a generated column):
        // a search that computes or resets the charges turns it over, and the net amount is compared on
        // its own.
        {QStringLiteral("docreceber"),
         {QStringLiteral("atraso"), QStringLiteral("juros1"), QStringLiteral("multa1"),
          QStringLiteral("valoratraso"), QStringLiteral("encargos_pendentes")}},
        // The payables' overdue columns: every quick list of the payables ("Vencidas", "À Vencer", "Em
        // Aberto") rewrites them.
        {QStringLiteral("docpagar"),
         {QStringLiteral("atraso"), QStringLiteral("juros1"), QStringLiteral("multa1"),
          QStringLiteral("valoratraso")}},
        // A movement's running balance in its account: every account statement rewrites it.
        {QStringLiteral("financeiro"), {QStringLiteral("saldoconta")}},
        // A producer-account entry's running balance, rewritten by every listing of a producer's period
        // and by the payment run, and a credit's kind of insurance, filled from its policy by the report
        // of the credits per product.
        {QStringLiteral("conta_produtor"), {QStringLiteral("saldo"), QStringLiteral("tiposeg")}},
        // An employee's loan entry's running balance, rebuilt for the later entries by the delete of an
        // earlier one; the entries themselves are only ever added and deleted.
        {QStringLiteral("emprestimos"), {QStringLiteral("saldo")}},
        // The producers' balance the producers' debit report writes into every row of the people registry
        // each time it runs; no screen shows or writes it.
        {QStringLiteral("fornecedores"), {QStringLiteral("com3")}},
        // An account's month totals of a year, rebuilt from the ledger by each "Processamento
        // Financeiro"; the accounts screen writes only the year's start balance.
        {QStringLiteral("contascorrente_saldo"), totaisDosMeses()},
        // The chart's month totals, rebuilt from the ledger by each "Processamento Financeiro"; the chart
        // screen writes only the description.
        {QStringLiteral("planocontas"), totaisDosMeses()},
    };
    return colunas;
}

bool reconstruida(const QString& tabela, const QString& coluna) {
    const auto t = colunasReconstruidas().constFind(tabela.toLower());
    return t != colunasReconstruidas().constEnd() && t->contains(coluna.toLower());
}

bool inteiro(int tipo) {
    switch (tipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool fracionario(int tipo) {
    return tipo == QMetaType::Double || tipo == QMetaType::Float;
}

// Whether the row `atual`, of a key the screen showed as missing, holds nothing but its key and the columns
// the program rebuilds: a run that totals them created it, no station typed anything into it.
bool soReconstruidas(const RegistroCarregado& c, const QSqlRecord& atual) {
    for (int i = 0; i < atual.count(); ++i) {
        const QString coluna = atual.fieldName(i);
        if (c.chaves().contains(coluna, Qt::CaseInsensitive) || reconstruida(c.tabela(), coluna))
            continue;
        if (!atual.isNull(i))
            return false;
    }
    return true;
}

// The statement of the row: "SELECT * FROM <tabela> WHERE <chave> = ? AND ..."; with no key, the one
// row of a table that holds one.
QString sqlDaLinha(const QString& tabela, const QStringList& chaves) {
    if (chaves.isEmpty())
        return QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(IdentificadorSql(tabela));
    QStringList condicoes;
    for (const QString& c : chaves)
        condicoes << IdentificadorSql(c) + QStringLiteral(" = ?");
    return QStringLiteral("SELECT * FROM %1 WHERE %2")
        .arg(IdentificadorSql(tabela), condicoes.join(QStringLiteral(" AND ")));
}

} // namespace

QString MensagemAlteradoEmOutraEstacao(const QString& registro, bool feminino) {
    return feminino ? QStringLiteral("%1 foi alterada em outra estação: consulte-a de novo.").arg(registro)
                    : QStringLiteral("%1 foi alterado em outra estação: consulte-o de novo.").arg(registro);
}

QString MensagemExcluidoEmOutraEstacao(const QString& registro, bool feminino) {
    return feminino ? QStringLiteral("%1 foi excluída em outra estação.").arg(registro)
                    : QStringLiteral("%1 foi excluído em outra estação.").arg(registro);
}

QString MensagemDoExcluido(const QString& alterado) {
    static const QRegularExpression forma(
        QStringLiteral(
            "^(.+) (foi|foram) alterad(o|a|os|as) em outra estação(?:: consulte-\\w+ de novo)?\\.$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(alterado);
    if (!m.hasMatch())
        return alterado;
    return QStringLiteral("%1 %2 excluíd%3 em outra estação.")
        .arg(m.captured(1), m.captured(2), m.captured(3));
}

RegistroCarregado::RegistroCarregado(const QString& tabela, const QString& chave, const QSqlRecord& linha)
    : RegistroCarregado(tabela, QStringList{chave}, linha) {}

RegistroCarregado::RegistroCarregado(const QString& tabela, const QStringList& chaves,
                                     const QSqlRecord& linha)
    : m_tabela(tabela), m_chaves(chaves), m_linha(linha) {}

RegistroCarregado RegistroCarregado::ausente(const QString& tabela, const QStringList& chaves,
                                             const QVariantList& valores) {
    QSqlRecord chave;
    for (int i = 0; i < chaves.size(); ++i)
        AcrescentaColuna(chave, chaves.at(i), valores.value(i));
    RegistroCarregado c(tabela, chaves, chave);
    c.m_ausente = true;
    return c;
}

QVariantList RegistroCarregado::valoresChave() const {
    QVariantList v;
    for (const QString& c : m_chaves)
        v << m_linha.value(c);
    return v;
}

QVariant RegistroCarregado::valor(const QString& coluna) const {
    const int i = m_linha.indexOf(coluna);
    return i < 0 ? QVariant() : m_linha.value(i);
}

bool MesmoValorLido(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const int ta = a.metaType().id(), tb = b.metaType().id();
    if (inteiro(ta) && inteiro(tb))
        return a.toLongLong() == b.toLongLong();
    if ((inteiro(ta) || fracionario(ta)) && (inteiro(tb) || fracionario(tb))) {
        // A double read as text keeps 15 significant digits at least; read binary, all of them.
        const double x = a.toDouble(), y = b.toDouble();
        return std::fabs(x - y) <= 1e-12 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (ta == QMetaType::QDateTime || tb == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (ta == QMetaType::QDate || tb == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

void AcrescentaColuna(QSqlRecord& registro, const QString& coluna, const QVariant& valor) {
    QSqlField f(coluna, valor.metaType());
    f.setValue(valor);
    registro.append(f);
}

RegistroCarregado CarregaRegistro(const QString& tabela, const QString& chave, const QVariant& valorChave) {
    QSqlQuery q = Sql::executa(sqlDaLinha(tabela, {chave}), {valorChave});
    if (!q.next())
        return RegistroCarregado();
    return RegistroCarregado(tabela, chave, q.record());
}

static QSqlRecord confereLinha(const RegistroCarregado& c, const QString& mensagem) {
    if (c.vazio())
        return QSqlRecord();
    if (c.mostrouAusente()) {
        // Two stations that both showed the row as missing write it one after the other: the second then
        // finds the first one's row and is refused (without the named lock both would find none, and
        // their inserts would deadlock).
        QStringList chave{QStringLiteral("ausente"), c.tabela()};
        for (const QVariant& v : c.valoresChave())
            chave << v.toString();
        Sql::travaAteFimDaTransacao(chave.join(QLatin1Char('\n')));
        QSqlQuery q = Sql::executa(sqlDaLinha(c.tabela(), c.chaves()) + QStringLiteral(" FOR UPDATE"),
                                   c.valoresChave());
        if (!q.next())
            return QSqlRecord();
        // A row holding only what a run rebuilds (the month totals of a year the processing created) is no
        // station's work over what the screen showed.
        const QSqlRecord atual = q.record();
        if (!soReconstruidas(c, atual))
            throw RegistroAlterado(mensagem);
        return atual;
    }
    // A locking read: it waits for a station writing the row and reads what that station committed, not
    // what this transaction's first read saw.
    QSqlQuery q =
        Sql::executa(sqlDaLinha(c.tabela(), c.chaves()) + QStringLiteral(" FOR UPDATE"), c.valoresChave());
    if (!q.next())
        throw RegistroAlterado(MensagemDoExcluido(mensagem));
    const QSqlRecord atual = q.record();
    const QSqlRecord& carregado = c.linha();
    for (int i = 0; i < atual.count(); ++i) {
        const QString coluna = atual.fieldName(i);
        const int j = carregado.indexOf(coluna);
        if (j < 0 || reconstruida(c.tabela(), coluna))
            continue;
        if (!MesmoValorLido(carregado.value(j), atual.value(i)))
            throw RegistroAlterado(mensagem);
    }
    return atual;
}

// --- What the write depends on beside its row ----------------------------------------------------------

void RegistroCarregado::dependeDe(const QString& consulta, const QVariantList& valores,
                                  const QVariant& mostrado) {
    m_dependencias.append({consulta, valores, mostrado});
}

RegistroCarregado RegistroCarregado::soColunas(const QStringList& colunas) const {
    if (m_tabela.isEmpty())
        return RegistroCarregado();
    RegistroCarregado c = *this;
    c.m_linha = QSqlRecord();
    for (int i = 0; i < m_linha.count(); ++i) {
        const QString coluna = m_linha.fieldName(i);
        if (m_chaves.contains(coluna, Qt::CaseInsensitive) || colunas.contains(coluna, Qt::CaseInsensitive))
            c.m_linha.append(m_linha.field(i));
    }
    return c;
}

namespace {

// What `d` gives now: its one value, NULL when it gives no row. `trava`: with a locking read, which waits
// for a station writing those rows and reads what it committed.
QVariant valorDaDependencia(const RegistroCarregado::Dependencia& d, bool trava) {
    QSqlQuery q = Sql::executa(trava ? d.consulta + QStringLiteral(" FOR UPDATE") : d.consulta, d.valores);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

QSqlRecord ConfereCarregado(const RegistroCarregado& c, const QString& mensagem) {
    // The row first: a write of what depends on it (a credit's payment) locks it before those rows too.
    const QSqlRecord atual = c.tabela().isEmpty() ? QSqlRecord() : confereLinha(c, mensagem);
    for (const RegistroCarregado::Dependencia& d : c.dependencias())
        if (!MesmoValorLido(d.mostrado, valorDaDependencia(d, true)))
            throw RegistroAlterado(mensagem);
    return atual;
}

void ConfereCarregadoAntesDePerguntar(const RegistroCarregado& c, const QString& mensagem) {
    // Nothing is written: the transaction ends undone, and the row's lock with it.
    Transacao t;
    ConfereCarregado(c, mensagem);
}

static RegistroCarregado recarregaLinha(const RegistroCarregado& c) {
    if (c.vazio())
        return RegistroCarregado();
    QSqlQuery q = Sql::executa(sqlDaLinha(c.tabela(), c.chaves()), c.valoresChave());
    if (!q.next())
        return c.mostrouAusente() ? RegistroCarregado::ausente(c.tabela(), c.chaves(), c.valoresChave())
                                  : RegistroCarregado();
    return RegistroCarregado(c.tabela(), c.chaves(), q.record());
}

RegistroCarregado RecarregaRegistro(const RegistroCarregado& c) {
    RegistroCarregado r = c.tabela().isEmpty() ? RegistroCarregado() : recarregaLinha(c);
    if (!c.tabela().isEmpty() && r.vazio())
        return r; // deleted: nothing loaded any more
    for (const RegistroCarregado::Dependencia& d : c.dependencias())
        r.dependeDe(d.consulta, d.valores, valorDaDependencia(d, false));
    return r;
}

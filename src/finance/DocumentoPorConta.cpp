#include "finance/DocumentoPorConta.h"

#include "data/Sql.h"
#include "finance/BaixaMovimento.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

bool soDigitos(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A string of decimal digits plus one, without leading zeros, at least two digits ("07" gives "08",
// "99" gives "100"). Works on the text, so no suffix is too long to count.
QString proximo(const QString& digitos) {
    QString s = digitos;
    int i = s.size() - 1;
    for (; i >= 0; --i) {
        if (s[i] == QLatin1Char('9')) {
            s[i] = QLatin1Char('0');
        } else {
            s[i] = QChar(s[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        s.prepend(QLatin1Char('1'));
    while (s.size() > 2 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return s.rightJustified(2, QLatin1Char('0'));
}

} // namespace

std::optional<QString> NumeroDocumentoPorConta(const QString& numero) {
    const int barra = numero.lastIndexOf(QLatin1Char('/'));
    QString r;
    if (barra >= 0 && soDigitos(numero.mid(barra + 1)))
        r = numero.left(barra + 1) + proximo(numero.mid(barra + 1));
    else
        r = numero + QStringLiteral("/01");
    if (r.size() > TamanhoNumeroDocumento)
        return std::nullopt;
    return r;
}

QString MensagemNumeroPorContaLongo(const QString& numero) {
    return QStringLiteral("O documento %1 não pode gerar o documento do restante: o novo número passaria "
                          "de %2 caracteres.")
        .arg(numero)
        .arg(TamanhoNumeroDocumento);
}

namespace {

struct TabelaSql {
    QString tabela, parte; // fixed names
};

TabelaSql tabelaSql(TabelaDocumento tabela) {
    return tabela == TabelaDocumento::Receber
               ? TabelaSql{QStringLiteral("docreceber"), QStringLiteral("cliente")}
               : TabelaSql{QStringLiteral("docpagar"), QStringLiteral("fornecedor")};
}

} // namespace

std::optional<QString> RestanteEmAberto(TabelaDocumento tabela, int cod) {
    const TabelaSql t = tabelaSql(tabela);
    QSqlQuery pago =
        Sql::executa(QStringLiteral("SELECT doc, %1 FROM %2 WHERE cod = ?").arg(t.parte, t.tabela), {cod});
    if (!pago.next())
        return std::nullopt;
    const QVariant parte = pago.value(1);
    const QString sql = QStringLiteral("SELECT pgto FROM %1 WHERE doc = ? AND %2 <=> ? ORDER BY cod LIMIT 1")
                            .arg(t.tabela, t.parte);
    std::optional<QString> numero = NumeroDocumentoPorConta(pago.value(0).toString());
    // Each step makes the number longer or its suffix larger, and the column holds few characters.
    for (int passo = 0; numero && passo < 1000; ++passo) {
        QSqlQuery q = Sql::executa(sql, {*numero, parte});
        if (!q.next())
            return std::nullopt;
        if (!Sql::data(q.value(0)).isValid())
            return numero;
        numero = NumeroDocumentoPorConta(*numero);
    }
    return std::nullopt;
}

QString MensagemDocumentoJaBaixado(TabelaDocumento tabela, int cod) {
    const TabelaSql t = tabelaSql(tabela);
    const QString doc =
        Sql::valor(QStringLiteral("SELECT doc FROM %1 WHERE cod = ?").arg(t.tabela), {cod}).toString();
    const QString baixado = QStringLiteral("O documento %1 já está baixado.").arg(doc);
    const std::optional<QString> resto = RestanteEmAberto(tabela, cod);
    if (!resto)
        return baixado;
    return baixado +
           QStringLiteral("\nO restante do pagamento por conta ficou no documento %1: baixe esse documento.")
               .arg(*resto);
}

namespace {

// The part of a number that its remainders keep: up to its last "/" when only digits follow it, else the
// whole number. Every number NumeroDocumentoPorConta gives from a number keeps that number's part, so two
// remainders can take the same number only when the numbers they continue have the same part.
QString raizDoNumero(const QString& numero) {
    const int barra = numero.lastIndexOf(QLatin1Char('/'));
    return barra >= 0 && soDigitos(numero.mid(barra + 1)) ? numero.left(barra) : numero;
}

// The number column's value in `colunas`, the client's or the payee's (`parte`); NULL when not there.
QVariant parteDasColunas(const QList<QPair<QString, QVariant>>& colunas, const QString& parte) {
    for (const auto& c : colunas)
        if (c.first.compare(parte, Qt::CaseInsensitive) == 0)
            return c.second;
    return QVariant();
}

} // namespace

int GravaDocumentoPorConta(const DocumentoPorConta& d, QString* numero) {
    std::optional<QString> novo = NumeroDocumentoPorConta(d.numeroPago);
    if (!novo)
        throw ErroDocumentoPorConta(MensagemNumeroPorContaLongo(d.numeroPago), QString(),
                                    Recusa::Icone::Aviso);

    // Table and column names are fixed here; the values are bound.
    const bool receber = d.tabela == TabelaDocumento::Receber;
    const TabelaSql tabelaDoc = tabelaSql(d.tabela);
    const QString& tabela = tabelaDoc.tabela;
    const QString colunaDevida = receber ? QStringLiteral("liquido") : QStringLiteral("valor");

    QStringList nomes{QStringLiteral("doc")};
    QStringList marcas{QStringLiteral("?")};
    QVariantList valores{QVariant()};
    for (const auto& c : d.colunas) {
        if (c.first.compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
            continue;
        // Column names come from the program, never from input; keep them to plain identifiers.
        for (const QChar ch : c.first)
            if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_')))
                throw std::invalid_argument("column name");
        nomes << QLatin1Char('`') + c.first + QLatin1Char('`');
        marcas << QStringLiteral("?");
        valores << c.second;
    }

    Transacao t;
    // The number is the first free one among the client's (payee's) documents: a document reopened after
    // a partial payment keeps its remainder, and a second partial payment takes the next number. Chosen
    // under a lock of the numbers' common part, so that two stations never take the same one.
    const QVariant parte = parteDasColunas(d.colunas, tabelaDoc.parte);
    Sql::travaAteFimDaTransacao(QStringLiteral("%1:porconta:%2:").arg(tabela, parte.toString()) +
                                raizDoNumero(*novo).trimmed().toUpper());
    const QString ocupado =
        QStringLiteral("SELECT 1 FROM %1 WHERE doc = ? AND %2 <=> ? LIMIT 1").arg(tabela, tabelaDoc.parte);
    while (Sql::valorConfirmado(ocupado, {*novo, parte}).isValid()) {
        novo = NumeroDocumentoPorConta(*novo);
        if (!novo)
            throw ErroDocumentoPorConta(MensagemNumeroPorContaLongo(d.numeroPago), QString(),
                                        Recusa::Icone::Aviso);
    }
    valores[0] = *novo;
    Sql::executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                 valores);
    const int chave = int(Sql::ultimoId());
    GravaRestoDaBaixa(d.tabela, d.codPago, chave);
    // A settled receivable holds no overdue charges: the amount with them follows its net amount.
    if (d.reduzDevido)
        Sql::executa(
            QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE cod = ?")
                .arg(tabela, colunaDevida, receber ? QStringLiteral(", valoratraso = liquido") : QString()),
            {d.valorPago.paraDouble(), d.codPago});
    t.commit();
    if (numero)
        *numero = *novo;
    return chave;
}

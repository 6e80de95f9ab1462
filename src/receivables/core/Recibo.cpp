/*
 * Builds the texts a numbered receipt prints and issues the receipt. DocumentoParteRecibo,
 * DocumentoFirmaRecibo and LinhaDataRecibo shape the tax numbers and the date line, and
 * NomePorDocumentoRecibo finds the party's name for the dialog. EmiteRecibo spells the amount
 * before anything else, so a refused amount writes nothing. It then reads the firm's name and
 * CNPJ, builds the paragraph with the two parties swapped by direction, and inside one Transacao
 * takes the number, writes the audit rows and, at financial level 5, the cash movement, committing
 * last.
 */
#include "receivables/core/Recibo.h"

#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/NumeroRecibo.h"
#include "routines/Extenso.h"
#include "routines/Recusa.h"

#include <QLocale>

namespace {

// Cuts the text at fixed positions as 12.345.678/0001-99; a text shorter than 14 characters gives
// shorter or empty pieces, but every separator is still written.
QString cnpj(const QString& t) {
    return t.mid(0, 2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('.') + t.mid(5, 3) + QLatin1Char('/') +
           t.mid(8, 4) + QLatin1Char('-') + t.mid(12, 2);
}

} // namespace

QString DocumentoParteRecibo(const QString& t) {
    // Eleven characters or fewer are read as a CPF, so "12345678901" gives "CPF: 123.456.789-01";
    // twelve or more go to the CNPJ cut.
    if (t.size() <= 11)
        return QStringLiteral("CPF: ") + t.mid(0, 3) + QLatin1Char('.') + t.mid(3, 3) + QLatin1Char('.') +
               t.mid(6, 3) + QLatin1Char('-') + t.mid(9, 2);
    return QStringLiteral("CNPJ: ") + cnpj(t);
}

QString DocumentoFirmaRecibo(const QString& t) {
    return cnpj(t);
}

QString LinhaDataRecibo(const QDate& data) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Vuz Eved, ") + data.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
           br.monthName(data.month(), QLocale::LongFormat) + QStringLiteral(" de ") +
           data.toString(QStringLiteral("yyyy"));
}

QString NomePorDocumentoRecibo(const QString& numero, bool entrada) {
    // An empty number looks nothing up and gives an empty name.
    if (numero.isEmpty())
        return QString();
    // A receipt searches the clients; when several share the number, the one with the lowest code
    // wins.
    if (entrada)
        return Sql::valor(
                   QStringLiteral("SELECT nome FROM clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
                   {numero})
            .toString();
    // A payment tries the suppliers' CPF column first, and only when that gives no valid value
    // does it try the CNPJ column; no match on either gives an empty text.
    QVariant n = Sql::valor(
        QStringLiteral("SELECT nome FROM fornecedores WHERE cpf = ? ORDER BY codigo LIMIT 1"), {numero});
    if (!n.isValid())
        n = Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE cnpj = ? ORDER BY codigo LIMIT 1"),
                       {numero});
    return n.toString();
}

ReciboEmitido EmiteRecibo(const DadosRecibo& d, QChar nivelFinanceiro, const QString& operador,
                          const QDate& hoje) {
    // The range first: nothing taken yet. The refusal names the range and puts the focus on the amount.
    QString extenso;
    // The amount is spelled before the transaction and the number are taken, so an amount out of
    // range throws Recusa with nothing numbered or written.
    try {
        extenso = ValorPorExtenso(d.valor.paraDouble());
    } catch (const ErroFaixa& e) {
        throw Recusa(e.faixa(), QStringLiteral("edvalor"), Recusa::Icone::Erro, QStringLiteral("Erro"));
    }
    ReciboEmitido r;
    // The firm's name and CNPJ come from the first parameters row. With no row both are empty, and
    // the isValid check keeps the second column from being read off an unpositioned query.
    QSqlQuery p = Sql::executa(QStringLiteral("SELECT razaosocial, cnpj FROM parametros LIMIT 1"));
    const QString razao = p.next() ? p.value(0).toString() : QString();
    const QString firma = DocumentoFirmaRecibo(p.isValid() ? p.value(1).toString() : QString());
    const QString valor = d.valor.formata();
    r.linhaValor = QStringLiteral("Valor R$ ") + valor;
    const QString parte = DocumentoParteRecibo(d.documento);
    const QString meio = QStringLiteral(", a importância de R$ ") + valor + QStringLiteral(" (") + extenso +
                         QStringLiteral("), referente ao ") + d.referente;
    // On a receipt the party pays the firm, so the firm signs with its CNPJ. On a payment the
    // roles swap: the firm appears in the paragraph and the party signs with its own document.
    if (d.entrada) {
        r.paragrafo = QStringLiteral("Recebi do(a) Sr(a). ") + d.nome + QStringLiteral(", ") + parte + meio;
        r.assinatura = razao;
        r.documentoAssinatura = firma;
    } else {
        r.paragrafo = QStringLiteral("Recebi do(a) Sr(a). ") + razao + QStringLiteral(", ") + firma + meio;
        r.assinatura = d.nome;
        r.documentoAssinatura = parte;
    }
    r.linhaData = LinhaDataRecibo(hoje);
    const QString historico =
        (d.entrada ? HistoricoMovimento::VlrRefRec : HistoricoMovimento::VlrRefPagto) + d.nome;
    // The cash account comes from no list the clerk picked from: one never registered is told plainly
    // before anything is written; the movement's writer tells one deleted while the receipt is written.
    if (nivelFinanceiro == QLatin1Char('5'))
        Referencias::confereNoInicio(QStringLiteral("financeiro"), {{"conta", QStringLiteral("CX")}});
    // Everything from the number onward belongs to this transaction, and commit is reached only
    // after every write below has returned.
    Transacao t;
    r.numero = ProximoRecibo();
    r.numeroTexto = NumeroReciboTexto(r.numero, hoje.year());
    r.titulo = TituloRecibo(r.numero, hoje.year());
    // The audit row keeps at most the first 70 characters of the reference text.
    RegistraRastro(operador, QStringLiteral("RECIBO"), QStringLiteral("I"), historico, 0, d.valor,
                   d.referente.left(70));
    if (nivelFinanceiro == QLatin1Char('5')) {
        MovimentoFinanceiro m;
        m.conta = QStringLiteral("CX");
        m.data = hoje;
        m.doc = r.numeroTexto;
        // A receipt credits the cash account and a payment debits it. The receipt's number text
        // serves as the movement's document.
        m.tipo = d.entrada ? TipoMovimento::Credito : TipoMovimento::Debito;
        m.valor = d.valor;
        m.historico =
            (d.entrada ? HistoricoMovimento::ReciboVlrRefRec : HistoricoMovimento::ReciboVlrRefPagto) +
            d.referente + QStringLiteral(" - ") + d.nome;
        // The operator stamp is taken now, but it carries the receipt's date `hoje`, so a receipt
        // issued with another date keeps both in step.
        OperadorMovimento op = OperadorMovimento::agora(operador);
        op.data = hoje;
        m.operador = op;
        GravaMovimento(m);
        RegistraRastro(operador, QStringLiteral("FINANCEIRO"), QStringLiteral("I"), historico, 0, d.valor);
    }
    t.commit();
    return r;
}

/*
 * Builds what the payables' consult-tab printouts show, apart from painting: the listing titles by
 * search option, the statements that feed the two listings a batch at a time, and one page of
 * lines per document for the payment authorization. The keys statement reads, for every listed
 * row, the columns the listing adds up; the batch statement then fetches the display columns only
 * for the keys of one batch. Authorization pages read each document by key, left-joined to the
 * payee and the checking account, and turn the amount and the payment form into printed lines.
 */
#include "payables/core/ListagensPagar.h"

#include "data/ConfigBanco.h"
#include "data/Sql.h"
#include "routines/Extenso.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>

// EmAberto and Geral both fall to the default and get the plain title.
QString TituloListagemPagar(OpcaoPagar opcao, const QString& conta, const QString& nomeConta) {
    QString titulo;
    switch (opcao) {
    case OpcaoPagar::AVencer:
        titulo = QStringLiteral("Relatório Documentos à Pagar - à Vencer");
        break;
    case OpcaoPagar::Vencidas:
        titulo = QStringLiteral("Relatório Documentos à Pagar - Vencidos");
        break;
    default:
        titulo = QStringLiteral("Relatório Documentos à Pagar");
        break;
    }
    // The account filter being filled decides, not the name: a filled `conta` with an empty
    // `nomeConta` still appends " da Empresa: ".
    if (!conta.isEmpty())
        titulo += QStringLiteral(" da Empresa: ") + nomeConta;
    return titulo;
}

QString TituloListagemPagos(const QString& inicio, const QString& fim, const QString& conta,
                            const QString& nomeConta) {
    QString titulo = QStringLiteral("Documentos Pagos em ") + inicio + QStringLiteral(" à ") + fim;
    if (!conta.isEmpty())
        titulo += QStringLiteral(" - Empresa: ") + nomeConta;
    return titulo;
}

ConsultaEmLotes ConsultaListagemPagarEmLotes(const QString& condicao, const QVariantList& valores,
                                             bool pagos) {
    ConsultaEmLotes c;
    // The grid's tables and condition, so that the keys are its rows in its order.
    c.chaves = (pagos ? QStringLiteral("select D.cod,D.valorpago,D.juros,D.desconto,D.valor ")
                      : QStringLiteral("select D.cod,D.pgto,D.valor,D.valorpago ")) +
               QStringLiteral("from fornecedores F, docpagar D ") + condicao;
    c.valoresChaves = valores;
    // The batch statement has no order line of its own; the listing's order is the keys
    // statement's. `%1` takes the keys of one batch.
    c.lote = QStringLiteral("select D.cod,F.nome,D.doc,D.emissao,D.vencto,D.pgto,D.obs "
                            "from fornecedores F, docpagar D "
                            "where (D.fornecedor=F.codigo) and D.cod in (%1)");
    return c;
}

Dinheiro ValorQueContaPagar(const QVariant& pgto, const QVariant& valor, const QVariant& valorpago) {
    // Settled means `pgto` reads as a valid date: with pgto filled, valor 100 and valorpago 60 the
    // document counts 60; with pgto NULL it counts 100.
    return Dinheiro::deColuna(Sql::data(pgto).isValid() ? valorpago : valor);
}

QString LinhaValorAutorizacao(const Dinheiro& valorPago) {
    const QString linha = QStringLiteral("VALOR R$ ") + valorPago.formata();
    // Zero and negative amounts print only "VALOR R$ ..." with no words.
    if (valorPago <= Dinheiro())
        return linha;
    return linha + QStringLiteral(" (") + ValorPorExtenso(valorPago.paraDouble()) + QLatin1Char(')');
}

QString LinhaFormaPagamento(const QString& pagtoem) {
    static const char* const linhas[] = {"PAGAMENTO EM DINHEIRO",        "PAGAMENTO POR SAQUE",
                                         "PAGAMENTO POR CHEQUE",         "PAGAMENTO POR DOC",
                                         "PAGAMENTO PELA INTERNET",      "PAGAMENTO PELO CARTÃO CRÉDITO",
                                         "PAGAMENTO PELO CARTÃO DÉBITO", "DÉBITO AUTOMÁTICO"};
    // Only a single character from '0' to '7' maps, by its offset from '0': "2" gives "PAGAMENTO
    // POR CHEQUE". An empty text, "8" or "12" gives an empty line.
    if (pagtoem.size() != 1 || pagtoem[0] < QLatin1Char('0') || pagtoem[0] > QLatin1Char('7'))
        return QString();
    return QString::fromUtf8(linhas[pagtoem[0].unicode() - '0']);
}

QList<QVariantMap> LinhasAutorizacaoPagar(const QList<int>& documentos, const QString& emitente) {
    QList<QVariantMap> r;
    for (const int cod : documentos) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT D.vencto, D.pgto, D.doc, F.nome, F.tipo, F.cnpj, F.cpf, D.obs, D.conta, "
                           "C.AgenciaCC, D.docorigem, D.valorpago, D.pagtoem "
                           "FROM docpagar D LEFT JOIN fornecedores F ON F.codigo = D.fornecedor "
                           "LEFT JOIN contascorrente C ON C.conta = D.conta WHERE D.cod = ?"),
            {cod});
        // A key with no row gives no page, so the list returned can be shorter than `documentos`.
        if (!q.next())
            continue;
        QVariantMap l;
        l.insert(QStringLiteral("vencto"), Sql::data(q.value(0)));
        l.insert(QStringLiteral("pgto"), Sql::data(q.value(1)));
        l.insert(QStringLiteral("doc"), q.value(2).toString());
        l.insert(QStringLiteral("nome"), q.value(3).toString());
        // Only a payee of type "J" prints its CNPJ; any other type, or no matching payee (the left
        // join gives NULLs), prints the CPF column.
        l.insert(QStringLiteral("cpfcnpj"),
                 q.value(4).toString() == QLatin1String("J") ? q.value(5).toString() : q.value(6).toString());
        l.insert(QStringLiteral("emitente"), emitente);
        l.insert(QStringLiteral("observacao"), QStringLiteral("REF: ") + q.value(7).toString());
        l.insert(QStringLiteral("conta"), q.value(8).toString());
        l.insert(QStringLiteral("agenciacc"), q.value(9).toString());
        l.insert(QStringLiteral("docorigem"), q.value(10).toString());
        l.insert(QStringLiteral("linhavalor"),
                 LinhaValorAutorizacao(Dinheiro::deDouble(q.value(11).toDouble())));
        l.insert(QStringLiteral("linhapagamento"), LinhaFormaPagamento(q.value(12).toString()));
        r << l;
    }
    return r;
}

QString AssinaturaDiretor() {
    return Configuracao::valor(QStringLiteral("pagar/assinatura_diretor"), "QUORVEL_ASSINATURA_DIRETOR");
}

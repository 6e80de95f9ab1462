#include "payables/core/BaixaPagar.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/DocumentoPorConta.h"
#include "finance/Historicos.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/MovimentoFinanceiro.h"
#include "payables/core/DocPagar.h"
#include "registries/core/Fornecedores.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

QString historicoDoc(const QString& doc, const QString& nome) {
    return doc.left(70) + QLatin1Char(' ') + nome;
}

// The remainder a partial payment of document `doc` left, for a settlement written before its remainder
// was named: a later number of the same payee (the first one no document held when it was written,
// NumeroDocumentoPorConta repeated), for the amount that was not paid; a document under such a number
// with another amount is not taken for it. Read with a locking read, so a remainder another station has
// just settled is seen settled.
std::optional<DocPagar> RestoDaBaixaPagar(const QString& doc, int fornecedor, const Dinheiro& naoPago) {
    if (naoPago <= Dinheiro())
        return std::nullopt;
    // Each step makes the number longer or its suffix larger, and the column holds few characters.
    std::optional<QString> numero = NumeroDocumentoPorConta(doc);
    for (int passo = 0; numero && passo < 1000; ++passo) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT * FROM docpagar WHERE doc = ? AND fornecedor = ? ORDER BY cod FOR UPDATE"),
            {*numero, fornecedor});
        bool algum = false;
        while (q.next()) {
            algum = true;
            const DocPagar d = DocPagarDoRegistro(q.record());
            if (d.valor.value_or(Dinheiro()) == naoPago)
                return d;
        }
        if (!algum)
            return std::nullopt;
        numero = NumeroDocumentoPorConta(*numero);
    }
    return std::nullopt;
}

// The remainder the settlement of document `cod` left, as the settlement named it (locked); one written
// before the remainder was named is found by its number.
std::optional<DocPagar> RestoDaCancelada(int cod, const BaixaGravada& g) {
    const RestoDaBaixa r = LeRestoDaBaixa(TabelaDocumento::Pagar, cod);
    switch (r.origem) {
    case RestoDaBaixa::Origem::Nenhum:
        return std::nullopt;
    case RestoDaBaixa::Origem::Documento: {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT * FROM docpagar WHERE cod = ? FOR UPDATE"), {r.cod});
        if (!q.next())
            return std::nullopt; // deleted since
        return DocPagarDoRegistro(q.record());
    }
    case RestoDaBaixa::Origem::SemChave:
        break;
    }
    return RestoDaBaixaPagar(g.doc, g.dono, g.valor - g.liquidacao.valorPago);
}

QString MensagemRestoPagarBaixado(const QString& resto) {
    return QStringLiteral("O restante do pagamento por conta, documento %1, já está baixado: cancele "
                          "primeiro a baixa desse documento.")
        .arg(resto);
}

} // namespace

static std::optional<QString> baixaDocPagarUmaVez(const BaixaPagar& b, bool geraResto,
                                                  const QString& operador);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
std::optional<QString> BaixaDocPagar(const BaixaPagar& b, bool geraResto, const QString& operador) {
    return RepeteEmConflito([&] { return baixaDocPagarUmaVez(b, geraResto, operador); });
}

static std::optional<QString> baixaDocPagarUmaVez(const BaixaPagar& b, bool geraResto,
                                                  const QString& operador) {
    if (!b.pgto.isValid())
        throw ErroBaixaPagar(QStringLiteral("Data Inválida!"));
    if (b.valorPago <= Dinheiro())
        throw ErroBaixaPagar(QStringLiteral("Informe o Valor Pago"));
    const OperadorMovimento op = OperadorMovimento::agora(operador);

    Transacao t;
    // No account picked; one picked from the panel's list that another station deleted since the list
    // was read is named (locked until the end, and confirmed again by the writers with the chart code).
    if (b.conta.trimmed().isEmpty())
        throw ErroBaixaPagar(QStringLiteral("Conta não Cadastrada"));
    ConfereContaDaBaixa(b.conta);
    ConfereDocumentoCarregado(b.carregado);
    // The settlement is computed from the document as stored, read under its lock: a document another
    // station changed since the screen showed it is refused.
    const DocPagar d =
        DocPagarDoRegistro(TravaDocumentoEmAberto<ErroBaixaPagar>(TabelaDocumento::Pagar, b.cod, b.mostrado));
    const Dinheiro valor = d.valor.value_or(Dinheiro());
    const bool resto = geraResto && valor > b.valorPago;
    // The remainder's number is checked before anything is written.
    if (resto && !NumeroDocumentoPorConta(d.doc))
        throw ErroDocumentoPorConta(MensagemNumeroPorContaLongo(d.doc), QString(), Recusa::Icone::Aviso);
    const QString nome = d.fornecedor ? NomeDoFornecedor(*d.fornecedor).value_or(QString()) : QString();

    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("B"),
                   historicoDoc(d.doc, nome), d.fornecedor.value_or(0), b.valorPago,
                   b.conta + QLatin1Char(' ') + DataParaTexto(b.pgto));
    Liquidacao l;
    l.conta = b.conta;
    l.planoconta = b.planoconta;
    l.pgto = b.pgto;
    l.juros = b.juros.value_or(Dinheiro());
    l.desconto = b.desconto;
    l.valorPago = b.valorPago;
    l.obs = b.obs;
    l.docorigem = b.docorigem;
    l.pagtoem = b.pagtoem;
    GravaLiquidacao(TabelaDocumento::Pagar, b.cod, l);
    // What left the account: the amount paid, interest included.
    MovimentoFinanceiro m = MovimentoDaLiquidacao(l, TipoMovimento::Debito, b.valorPago,
                                                  HistoricoMovimento::VlrRefPagto + nome, d.doc);
    m.operador = op;
    GravaMovimentoDaLiquidacao(TabelaDocumento::Pagar, b.cod, m);

    std::optional<QString> numero;
    if (resto) {
        DocumentoPorConta r;
        r.tabela = TabelaDocumento::Pagar;
        r.codPago = d.cod;
        r.numeroPago = d.doc;
        r.valorPago = b.valorPago;
        r.reduzDevido = false;
        auto& c = r.colunas;
        c.append({QStringLiteral("fornecedor"), d.fornecedor.value_or(0)});
        c.append({QStringLiteral("tipo"), d.tipo.left(2)});
        c.append({QStringLiteral("fixa"), d.fixa ? QStringLiteral("S") : QStringLiteral("N")});
        c.append(
            {QStringLiteral("emissao"), d.emissao.isValid() ? QVariant(b.pgto) : Sql::dataOuZero(QDate())});
        c.append({QStringLiteral("vencto"), d.vencto});
        c.append({QStringLiteral("valor"), (valor - b.valorPago).paraDouble()});
        if (d.vlrjuros)
            c.append({QStringLiteral("vlrjuros"), d.vlrjuros->paraDouble()});
        if (d.percjuros)
            c.append({QStringLiteral("percjuros"), d.percjuros->paraDouble()});
        if (d.multa)
            c.append({QStringLiteral("multa"), d.multa->paraDouble()});
        if (d.descontopgto)
            c.append({QStringLiteral("descontopgto"), d.descontopgto->paraDouble()});
        if (d.pgtoI.isValid())
            c.append({QStringLiteral("pgtoI"), d.pgtoI});
        c.append({QStringLiteral("localcob"), d.localcob.left(30)});
        c.append({QStringLiteral("obs"), b.obs.left(120)});
        // The rest stays with the branch of the paid document, so that the branch's lists show it.
        c.append({QStringLiteral("empresa"), d.empresa});
        c.append({QStringLiteral("vale"), QStringLiteral("N")});
        QString n;
        GravaDocumentoPorConta(r, &n);
        numero = n;
    }
    t.commit();
    return numero;
}

static void cancelaBaixaDocPagarUmaVez(int cod, const QString& motivo, const QString& operador,
                                       const RegistroCarregado& carregado);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
void CancelaBaixaDocPagar(int cod, const QString& motivo, const QString& operador,
                          const RegistroCarregado& carregado) {
    RepeteEmConflito([&] { cancelaBaixaDocPagarUmaVez(cod, motivo, operador, carregado); });
}

static void cancelaBaixaDocPagarUmaVez(int cod, const QString& motivo, const QString& operador,
                                       const RegistroCarregado& carregado) {
    Transacao t;
    // The settlement the screen showed, and no other: one another station cancelled (and perhaps wrote
    // again) since is not this screen's to reverse.
    ConfereDocumentoCarregado(carregado);
    const std::optional<BaixaGravada> g = LeBaixaGravada(TabelaDocumento::Pagar, cod);
    if (!g)
        throw ErroBaixaPagar(QStringLiteral("Documento não Localizado"));
    if (!g->liquidacao.pgto.isValid())
        throw ErroBaixaPagar(QStringLiteral("Documento não está baixado"));
    // A settlement that names no account is not cancelled. The account it was posted to may have been
    // deleted since (its movements stay): the reversal names the account of the movement it reverses all
    // the same.
    if (g->liquidacao.conta.trimmed().isEmpty())
        throw ErroBaixaPagar(QStringLiteral("Conta não Cadastrada"));
    const Dinheiro valor = g->liquidacao.valorPago;
    // A partial payment left the rest as a document of its own; reopening the whole amount while that
    // rest stays open would count the rest twice. Read (and lock) it before anything is written.
    const std::optional<DocPagar> resto = RestoDaCancelada(cod, *g);
    if (resto && resto->pgto.isValid())
        throw ErroBaixaPagar(MensagemRestoPagarBaixado(resto->doc));
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("C"),
                   historicoDoc(g->doc, g->nome), g->dono, valor, motivo);
    // Exactly what the settlement debited goes back in. One posted before its key was kept debited the
    // amount paid less the interest.
    EstornaMovimentoDaLiquidacao(TabelaDocumento::Pagar, cod, *g, valor - g->liquidacao.juros,
                                 HistoricoMovimento::VlrRefCancelDaBaixa + g->nome);
    DesfazLiquidacao(TabelaDocumento::Pagar, cod);
    if (resto)
        ExcluiDocPagar(*resto, motivo, operador);
    t.commit();
}

QString PerguntaCancelaBaixaPagar(int cod) {
    const QString pergunta = QStringLiteral("Deseja cancelar baixa?");
    const std::optional<BaixaGravada> g = LeBaixaGravada(TabelaDocumento::Pagar, cod);
    if (!g || !g->liquidacao.pgto.isValid())
        return pergunta;
    // The remainder as the cancellation finds it (its reads lock nothing past this statement).
    const std::optional<DocPagar> resto = RestoDaCancelada(cod, *g);
    if (!resto || resto->pgto.isValid())
        return pergunta;
    return pergunta + QStringLiteral(" O restante do pagamento por conta, documento %1, em aberto, será "
                                     "excluído.")
                          .arg(resto->doc);
}

// --- Cost-centre split of a payment -----------------------------------------------------------------

QString SqlCentroCustoPagar() {
    return QStringLiteral("select C.codigo,C.data,C.historico,C.saida,C.favorecido,C.documento,C.tipo,F.nome "
                          "from centrocusto C, fornecedores F where (C.favorecido=F.codigo) "
                          "and (C.documento = ?) and (C.tipo = 'P') order by C.codigo");
}

QVariantList ValoresCentroCustoPagar(const QString& documento) {
    return {documento};
}

int InsereCentroCustoPagar(const CentroCustoPagar& c, const QString& operador,
                           const RegistroCarregado& documento) {
    if (!c.data.isValid())
        throw ErroBaixaPagar(QStringLiteral("Data Inválida!"), QString(), Recusa::Icone::Erro,
                             QStringLiteral("Erro"));
    LinhaCentroCusto l;
    l.data = c.data;
    l.historico = HistoricoCentroCusto::Pagto + c.nome;
    l.tipo = TipoCentroCusto::Pagamento;
    l.saida = c.valor;
    l.favorecido = c.fornecedor;
    l.documento = c.documento;
    return InsereLinhaDoRateio(l, (HistoricoCentroCusto::Pagto + c.nome).left(70), operador, documento);
}

bool ExcluiCentroCustoPagar(int codigo, const QString& motivo, const QString& operador,
                            const RegistroCarregado& linha) {
    return ExcluiLinhaDoRateio(TipoCentroCusto::Pagamento, codigo, motivo, operador, linha);
}

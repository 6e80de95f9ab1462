#include "receivables/core/BaixaReceber.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Sql.h"
#include "finance/DocumentoPorConta.h"
#include "finance/DocumentoReceber.h"
#include "finance/Historicos.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/MovimentoFinanceiro.h"
#include "receivables/core/DocReceber.h"
#include "routines/Taxa.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// The audit text of a document: number, client name and bank collection number, joined by blanks.
QString historicoDoc(const QString& doc, const QString& nome, const QString& nossoNumero) {
    return doc + QLatin1Char(' ') + nome + QLatin1Char(' ') + nossoNumero;
}

QString preenchaBaixa() {
    return QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago");
}

} // namespace

// --- The settlement panel's checks -----------------------------------------------------------------

std::optional<Dinheiro> JurosPropostos(const Dinheiro& liquido, const QDate& vencto, const QDate& referencia,
                                       const Taxa& juros1, const Taxa& multa1) {
    if (!vencto.isValid() || !referencia.isValid() || vencto.daysTo(referencia) <= 0)
        return std::nullopt;
    // The interest and the fine of the charges' one formula, summed and then rounded once.
    const Dinheiro j = Dinheiro::deDouble(
        EncargosDoLiquido(liquido, vencto, referencia, juros1.paraDouble(), multa1.paraDouble()));
    if (j <= Dinheiro())
        return std::nullopt;
    return j;
}

Dinheiro JurosGravados(const Dinheiro& valorPago, const Dinheiro& liquido,
                       const std::optional<Dinheiro>& juros, const Dinheiro& desconto) {
    const Dinheiro acima = valorPago + desconto - liquido;
    if (!juros || acima <= Dinheiro())
        return Dinheiro();
    return std::min(acima, *juros);
}

// --- Settlement --------------------------------------------------------------------------------------

static std::optional<QString> baixaDocReceberUmaVez(const BaixaReceber& b, bool geraResto,
                                                    const QString& operador);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
std::optional<QString> BaixaDocReceber(const BaixaReceber& b, bool geraResto, const QString& operador) {
    return RepeteEmConflito([&] { return baixaDocReceberUmaVez(b, geraResto, operador); });
}

static std::optional<QString> baixaDocReceberUmaVez(const BaixaReceber& b, bool geraResto,
                                                    const QString& operador) {
    if (b.conta.trimmed().isEmpty() || b.planoconta.trimmed().isEmpty() || !b.pgto.isValid() ||
        b.valorPago <= Dinheiro())
        throw ErroBaixaReceber(preenchaBaixa());
    const OperadorMovimento op = OperadorMovimento::agora(operador);

    Transacao t;
    // The account picked from the panel's list, still there (locked until the end): one another station
    // deleted since the list was read is named. The writers confirm it again, with the chart code.
    ConfereContaDaBaixa(b.conta);
    // The settlement is computed from the document as stored, read under its lock: a document another
    // station changed since the screen showed it is refused.
    const DocReceber pago = DocReceberDoRegistro(TravaDocumentoEmAberto<ErroBaixaReceber>(
        TabelaDocumento::Receber, b.cod, DocumentoMostrado{b.doc, b.cliente, b.liquido}));
    // The charges typed or proposed come from the due date and the amounts the screen showed: a document
    // whose due date, amounts, number or client another station changed since is refused (one settled
    // since was told so above; its note is no part of the settlement).
    ConfereDocumentoCarregado(
        b.carregado.soColunas({QStringLiteral("doc"), QStringLiteral("cliente"), QStringLiteral("valor"),
                               QStringLiteral("liquido"), QStringLiteral("vencto")}));
    const bool porConta = b.valorPago < pago.liquidoOuValor().value_or(Dinheiro());
    const bool resto = porConta && geraResto;
    // The remainder's number is checked before anything is written.
    if (resto && !NumeroDocumentoPorConta(pago.doc))
        throw ErroDocumentoPorConta(MensagemNumeroPorContaLongo(pago.doc), QString(), Recusa::Icone::Aviso);
    Liquidacao l;
    l.conta = b.conta;
    l.planoconta = b.planoconta;
    l.pgto = b.pgto;
    l.juros = b.juros;
    l.desconto = b.desconto;
    l.valorPago = b.valorPago;
    l.docorigem = b.docorigem;
    GravaLiquidacao(TabelaDocumento::Receber, b.cod, l);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("B"),
                   historicoDoc(b.doc, b.nomeCliente, b.nossoNumero), b.cliente, b.valorPago,
                   QStringLiteral("BAIXA MANUAL"));
    MovimentoFinanceiro m = MovimentoDaLiquidacao(
        l, TipoMovimento::Credito, b.valorPago,
        (porConta ? HistoricoMovimento::VlrRefRecPorConta : HistoricoMovimento::VlrRefRec) + b.nomeCliente,
        b.doc);
    m.operador = op;
    GravaMovimentoDaLiquidacao(TabelaDocumento::Receber, b.cod, m);
    std::optional<QString> numero;
    if (resto)
        numero = GeraDocumentoPorConta(pago, b.valorPago, b.pgto);
    t.commit();
    return numero;
}

static void cancelaBaixaDocReceberUmaVez(int cod, const QString& motivo, const QString& operador,
                                         const RegistroCarregado& carregado);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
void CancelaBaixaDocReceber(int cod, const QString& motivo, const QString& operador,
                            const RegistroCarregado& carregado) {
    RepeteEmConflito([&] { cancelaBaixaDocReceberUmaVez(cod, motivo, operador, carregado); });
}

static void cancelaBaixaDocReceberUmaVez(int cod, const QString& motivo, const QString& operador,
                                         const RegistroCarregado& carregado) {
    Transacao t;
    // The settlement the screen showed, and no other: one another station cancelled (and perhaps wrote
    // again) since is not this screen's to reverse.
    ConfereDocumentoCarregado(carregado);
    const std::optional<BaixaGravada> g = LeBaixaGravada(TabelaDocumento::Receber, cod);
    if (!g)
        throw ErroBaixaReceber(QStringLiteral("Documento não Localizado"), QString(), Recusa::Icone::Erro,
                               QStringLiteral("Erro"));
    if (!g->liquidacao.pgto.isValid())
        throw ErroBaixaReceber(QStringLiteral("Documento não está baixado"), QString(), Recusa::Icone::Erro,
                               QStringLiteral("Erro"));
    const Dinheiro valor = g->liquidacao.valorPago;
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("C"),
                   historicoDoc(g->doc, g->nome, g->nossoNumero), g->dono, valor, motivo);
    // The movement the settlement posted goes back out; one settled without a movement (an installment
    // written paid, a statement line, a manual installment settlement) reverses nothing.
    EstornaMovimentoDaLiquidacao(TabelaDocumento::Receber, cod, *g, valor,
                                 HistoricoMovimento::VlrRefCancelamentoDaBaixa + g->nome);
    DesfazLiquidacao(TabelaDocumento::Receber, cod);
    t.commit();
}

// --- Cost-centre split of a receipt ------------------------------------------------------------------

QString SqlCentroCustoReceber() {
    return QStringLiteral("SELECT * FROM centrocusto WHERE favorecido = ? AND documento = ? AND tipo = 'R' "
                          "ORDER BY codigo");
}

QVariantList ValoresCentroCustoReceber(int cliente, const QString& documento) {
    return {cliente, documento};
}

int InsereCentroCustoReceber(const CentroCustoReceber& c, const QString& operador,
                             const RegistroCarregado& documento) {
    if (!c.data.isValid())
        throw ErroBaixaReceber(QStringLiteral("Data Inválida!"), QString(), Recusa::Icone::Erro,
                               QStringLiteral("Erro"));
    LinhaCentroCusto l;
    l.data = c.data;
    l.historico = HistoricoCentroCusto::Rec + c.nomeCliente;
    l.tipo = TipoCentroCusto::Recebimento;
    l.entrada = c.valor;
    l.favorecido = c.cliente;
    l.documento = c.documento;
    return InsereLinhaDoRateio(
        l, (c.sigla + QStringLiteral(" - ") + HistoricoCentroCusto::Rec + c.nomeCliente).left(70), operador,
        documento);
}

bool ExcluiCentroCustoReceber(int codigo, const QString& motivo, const QString& operador,
                              const RegistroCarregado& linha) {
    return ExcluiLinhaDoRateio(TipoCentroCusto::Recebimento, codigo, motivo, operador, linha);
}

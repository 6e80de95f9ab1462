#include "payables/RelatoriosPagar.h"

#include "payables/core/ListagensPagar.h"
#include "reports/FonteEmLotes.h"

#include <algorithm>

using namespace Relatorio;

namespace {

const Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

Elemento centro(Elemento e) {
    return e.alinhamento(kCentro);
}

// A listing's column: its heading, and the field under it (in `formato`, centred or at the right when
// told), from `x` for `largura` millimetres; on the second line of each document when `abaixo`. A column
// with an expression prints it instead of the field (its items named after the field).
struct ColunaListagem {
    const char* titulo;
    const char* campo;
    double x, largura;
    const char* formato = nullptr;
    Qt::Alignment alinhamento = {};
    bool abaixo = false;
    Expressao expressao = {};
};

// A letter-size listing titled `titulo`, with the standard page header and footer.
Definicao listagem(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::Carta).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.rodapePagina(rodapePadrao(w, QStringLiteral("HALVEN SISTEMAS")));
    return rel;
}

// The headings of `colunas` between two rules (8 points) and their fields in the detail band (`pontos`),
// each as high as a line of the document (`linha`): a long name or note goes on on the lines below. The
// columns `abaixo` make a second line of each document.
void colunasListagem(Definicao& rel, const QList<ColunaListagem>& colunas, double pontos, double linha) {
    const double w = rel.larguraUtil();
    const bool duas =
        std::any_of(colunas.begin(), colunas.end(), [](const ColunaListagem& c) { return c.abaixo; });
    const double regua = duas ? 10.5 : 6.5;
    Banda cabecalho(regua + 0.5);
    Banda detalhe(duas ? 2 * linha : linha);
    cabecalho << Elemento::linha(QPointF(0, 0.5), QPointF(w, 0.5));
    for (const ColunaListagem& c : colunas) {
        cabecalho << Elemento::texto(QString::fromUtf8(c.titulo), {c.x, c.abaixo ? 5.5 : 1.5, c.largura, 4})
                         .negrito()
                         .pontos(8);
        const QRectF ret(c.x, c.abaixo ? linha : 0, c.largura, linha);
        const QString formato = c.formato ? QString::fromLatin1(c.formato) : QString();
        Elemento valor = c.expressao
                             ? Elemento::expressao(c.expressao, ret, formato).nome(QLatin1String(c.campo))
                             : Elemento::campo(QString::fromLatin1(c.campo), ret, formato);
        if (c.alinhamento)
            valor.alinhamento(c.alinhamento);
        detalhe << valor.pontos(pontos);
    }
    cabecalho << Elemento::linha(QPointF(0, regua), QPointF(w, regua));
    rel.cabecalhoColunas(cabecalho);
    rel.detalhe(detalhe);
}

// What each listed document counts, a column of the listing read in batches.
const QString kValorQueConta = QStringLiteral("valorqueconta");

// What a listed document counts (ValorQueContaPagar): an open one its amount, a settled one what was
// paid. The listing read in batches carries it; a list's row has it worked out here.
Dinheiro valorQueConta(const Linha& l) {
    if (l.contains(kValorQueConta))
        return Dinheiro::deColuna(l.value(kValorQueConta));
    return ValorQueContaPagar(l.value(QStringLiteral("pgto")), l.value(QStringLiteral("valor")),
                              l.value(QStringLiteral("valorpago")));
}

// The listed documents' total as the search's totals count them: a bill paid in part once. The listing
// read in batches adds up what each document counts from the kept columns without reading a batch; the
// rows of a list are added up here.
QVariant totalQueConta(const Contexto& ctx) {
    if (ctx.linha().contains(kValorQueConta))
        return ctx.soma(kValorQueConta);
    Dinheiro total;
    const Linhas& linhas = ctx.linhas();
    for (int i = ctx.inicio(); i < ctx.fim(); ++i)
        total += valorQueConta(linhas.at(i));
    return total.paraDouble();
}

} // namespace

Definicao DefinicaoListagemPagar(const QString& titulo) {
    Definicao rel = listagem(titulo);
    const double w = rel.larguraUtil();
    // "Valor R$" is what the document counts in the total below it: a bill paid in part shows what was
    // paid, its remainder the rest, and the column adds up to "Total Geral".
    colunasListagem(rel,
                    {{"Fornecedor", "nome", 0, 42},
                     {"Documento", "doc", 43, 24, nullptr, kCentro},
                     {"Emissão", "emissao", 68, 17, "dd/MM/yyyy", kCentro},
                     {"Valor R$", "valor", 86, 22, "#,##0.00", kDireita, false,
                      [](const Contexto& c) { return QVariant(valorQueConta(c.linha()).paraDouble()); }},
                     {"Vencto", "vencto", 110, 17, "dd/MM/yyyy", kCentro},
                     {"Observação", "obs", 128, w - 128}},
                    8, 7.5);
    rel.resumo(Banda(8) << Elemento::linha(QPointF(0, 1), QPointF(w, 1))
                        << Elemento::texto(QStringLiteral("Total Geral . . . :"), {40, 2, 45, 5}).negrito()
                        << Elemento::expressao(totalQueConta, {79, 2, 29, 5}, QStringLiteral("#,##0.00"))
                               .nome("total")
                               .direita()
                               .negrito());
    return rel;
}

Definicao DefinicaoListagemPagos(const QString& titulo) {
    Definicao rel = listagem(titulo);
    const double w = rel.larguraUtil();
    // The note on a second line of each document, under the supplier.
    colunasListagem(rel,
                    {{"Pagto", "pgto", 0, 15, "dd/MM/yyyy", kCentro},
                     {"Fornecedor", "nome", 16, 54},
                     {"Documento", "doc", 71, 21},
                     {"Vlr Pago", "valorpago", 93, 17, "#,##0.00", kDireita},
                     {"Juros", "juros", 112, 15, "#,##0.00", kDireita},
                     {"Desc", "desconto", 129, 15, "#,##0.00", kDireita},
                     {"Vencto", "vencto", 146, 15, "dd/MM/yyyy", kCentro},
                     {"Valor", "valor", 163, w - 163, "#,##0.00", kDireita},
                     {"Observação", "obs", 16, w - 16, nullptr, {}, true}},
                    7, 5);
    rel.resumo(
        Banda(8)
        << Elemento::linha(QPointF(0, 1), QPointF(w, 1))
        << Elemento::texto(QStringLiteral("Total Geral"), {16, 2, 45, 5}).negrito()
        << Elemento::soma(QStringLiteral("valorpago"), {88, 2, 22, 5}).nome("valorpago").direita().pontos(7)
        << Elemento::soma(QStringLiteral("juros"), {110.5, 2, 16.5, 5}).nome("juros").direita().pontos(7)
        << Elemento::soma(QStringLiteral("desconto"), {127.5, 2, 16.5, 5})
               .nome("desconto")
               .direita()
               .pontos(7)
        << Elemento::soma(QStringLiteral("valor"), {163, 2, w - 163, 5}).nome("valor").direita().pontos(7));
    return rel;
}

Documento DocumentoListagemPagar(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                                 const QDateTime& momento) {
    const qsizetype pgto = linhas->coluna(QStringLiteral("pgto"));
    const qsizetype valor = linhas->coluna(QStringLiteral("valor"));
    const qsizetype valorpago = linhas->coluna(QStringLiteral("valorpago"));
    const QList<FonteEmLotes::Calculada> calculadas{
        {kValorQueConta, [pgto, valor, valorpago](const LinhasEmLotes& l, qsizetype i) {
             return QVariant(
                 ValorQueContaPagar(l.valor(i, pgto), l.valor(i, valor), l.valor(i, valorpago)).paraDouble());
         }}};
    return montaEmLotes(definicao, std::move(linhas), calculadas, momento);
}

Definicao DefinicaoAutorizacaoPagar(const QString& assinatura) {
    Definicao rel;
    rel.papel(Papel::A4).tituloDocumento(QStringLiteral("Autorização de Pagamento"));
    const double w = rel.larguraUtil();
    Banda b(265);
    const auto rotulo = [&b](const char* texto, double x, double y, double largura) {
        b << Elemento::texto(QString::fromUtf8(texto), {x, y, largura, 4}).pontos(7);
    };
    const auto valor = [&b](const char* campo, double x, double y, double largura,
                            const QString& formato = {}) {
        b << Elemento::campo(QString::fromLatin1(campo), {x, y, largura, 5}, formato).negrito().pontos(9);
    };
    b << centro(Elemento::texto(QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO"), {0, 2, w, 10}))
             .negrito()
             .pontos(16);
    // Row 1.
    b << Elemento::moldura({0, 16, w, 12});
    rotulo("VENCIMENTO", 2, 17, 50);
    valor("vencto", 2, 22, 50, QStringLiteral("dd/MM/yyyy"));
    rotulo("DATA DO PAGAMENTO", 65, 17, 50);
    valor("pgto", 65, 22, 50, QStringLiteral("dd/MM/yyyy"));
    rotulo("NÚMERO", 130, 17, 50);
    valor("doc", 130, 22, w - 132);
    // Row 2.
    b << Elemento::moldura({0, 28, w, 12});
    rotulo("FAVORECIDO", 2, 29, 120);
    valor("nome", 2, 34, 125);
    rotulo("CPF/CNPJ", 130, 29, 50);
    valor("cpfcnpj", 130, 34, w - 132);
    // Row 3.
    b << Elemento::moldura({0, 40, w, 12});
    rotulo("EMITENTE", 2, 41, 120);
    valor("emitente", 2, 46, 125);
    rotulo("DATA / AUTORIZAÇÃO", 130, 41, 50);
    valor("pgto", 130, 46, w - 132, QStringLiteral("dd/MM/yyyy"));
    // Row 4.
    b << Elemento::moldura({0, 52, w, 16});
    rotulo("DISCRIMINAÇÃO / OBSERVAÇÃO", 2, 53, 120);
    b << Elemento::campo(QStringLiteral("observacao"), {2, 58, w - 4, 9}).negrito().pontos(9);
    // Row 5.
    b << Elemento::moldura({0, 68, w, 12});
    rotulo("PAGAMENTO", 2, 69, 30);
    rotulo("BANCO", 35, 69, 35);
    valor("conta", 35, 74, 35);
    rotulo("AG / CONTA-CORRENTE", 72, 69, 41);
    valor("agenciacc", 72, 74, 41);
    rotulo("Nº DO DOCUMENTO", 115, 69, 38);
    valor("docorigem", 115, 74, 38);
    rotulo("DATA DO LANÇAMENTO", 155, 69, w - 157);
    valor("pgto", 155, 74, w - 157, QStringLiteral("dd/MM/yyyy"));
    // The amount and the payment form at the left, the deposit receipt's space at the right.
    b << Elemento::moldura({0, 80, w / 2, 60}) << Elemento::moldura({w / 2, 80, w / 2, 60});
    b << Elemento::memo(Expressao([](const Contexto& c) { return c.valor(QStringLiteral("linhavalor")); }),
                        {2, 83, w / 2 - 4, 30})
             .justificado(false)
             .negrito()
             .pontos(9)
             .nome(QStringLiteral("linhavalor"));
    b << Elemento::campo(QStringLiteral("linhapagamento"), {2, 120, w / 2 - 4, 5}).negrito().pontos(9);
    b << centro(Elemento::texto(QStringLiteral("Comprovante de Depósito"), {w / 2, 82, w / 2, 5})).pontos(8);
    // Signature.
    b << Elemento::texto(QStringLiteral("ASSINATURA / DIRETOR:"), {0, 160, 50, 5}).pontos(8);
    b << Elemento::linha(QPointF(52, 165), QPointF(w - 20, 165));
    b << centro(Elemento::texto(assinatura, {52, 166, w - 72, 5}))
             .pontos(8)
             .nome(QStringLiteral("assinatura"));
    rel.detalhe(b);
    rel.imprimeSeVazio(false);
    return rel;
}

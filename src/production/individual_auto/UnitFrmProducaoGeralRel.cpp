#include "production/individual_auto/UnitFrmProducaoGeralRel.h"

#include "access/ContextoSessao.h"
#include "data/CurvaAbc.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* campoData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

Relatorio::Elemento direita(Relatorio::Elemento e) {
    return e.alinhamento(Qt::AlignRight | Qt::AlignVCenter);
}

// Two check boxes of which exactly one is ticked.
void par(QWidget* pai, QCheckBox* a, QCheckBox* b) {
    auto* g = new QButtonGroup(pai);
    g->setExclusive(true);
    g->addButton(a);
    g->addButton(b);
    a->setChecked(true);
}

} // namespace

Relatorio::Linhas LinhasProducaoGeral(const ProducaoGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaProducaoGeral& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("produto"), l.nome},
                                   {QStringLiteral("venda"), l.quantidade},
                                   {QStringLiteral("meta"), l.meta},
                                   {QStringLiteral("percentual"), l.percentual},
                                   {QStringLiteral("valor"), l.valor.paraDouble()},
                                   {QStringLiteral("efetivados"), l.efetivados}};
    return linhas;
}

Relatorio::Definicao DefinicaoProducaoGeral(const ProducaoGeral& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Visualizar Impressão"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(r.titulo, w));
    rel.cabecalhoColunas(Banda(6) << Elemento::texto(QStringLiteral("Produto"), {0, 1, 60, 0}).negrito()
                                  << direita(Elemento::texto(QStringLiteral("VENDA"), {62, 1, 20, 0}).negrito())
                                  << direita(Elemento::texto(QStringLiteral("META"), {84, 1, 20, 0}).negrito())
                                  << direita(Elemento::texto(QStringLiteral("% VENDA/META"), {106, 1, 26, 0}).negrito())
                                  << direita(Elemento::texto(QStringLiteral("VLR VENDA"), {134, 1, 28, 0}).negrito())
                                  << direita(Elemento::texto(QStringLiteral("EFETIVADOS"), {164, 1, w - 164, 0}).negrito())
                                  << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("produto"), {0, 0.5, 60, 0})
                         << direita(Elemento::campo(QStringLiteral("venda"), {62, 0.5, 20, 0}, QStringLiteral("0")))
                         << direita(Elemento::campo(QStringLiteral("meta"), {84, 0.5, 20, 0}, QStringLiteral("0")))
                         << direita(Elemento::campo(QStringLiteral("percentual"), {106, 0.5, 26, 0}, QStringLiteral("0.00")))
                         << direita(Elemento::campo(QStringLiteral("valor"), {134, 0.5, 28, 0}, QStringLiteral("#,##0.00")))
                         << direita(Elemento::campo(QStringLiteral("efetivados"), {164, 0.5, w - 164, 0}, QStringLiteral("0"))));
    const int quantidade = r.quantidade;
    const double total = r.total.paraDouble();
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                        << direita(Elemento::expressao([quantidade](const Contexto&) { return QVariant(quantidade); },
                                                       {62, 1.5, 20, 0}, QStringLiteral("0"))
                                       .nome(QStringLiteral("qtd")))
                        << direita(Elemento::expressao([total](const Contexto&) { return QVariant(total); },
                                                       {134, 1.5, 28, 0}, QStringLiteral("#,##0.00"))
                                       .nome(QStringLiteral("total"))));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

Relatorio::Linhas LinhasCurvaGeral(const CurvaGeral& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaGeral& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("vendedor"), l.codigo},  {QStringLiteral("apelido"), l.apelido},
                                   {QStringLiteral("pme"), l.pme},          {QStringLiteral("indiv"), l.indiv},
                                   {QStringLiteral("adesao"), l.adesao},    {QStringLiteral("auto"), l.autos},
                                   {QStringLiteral("re"), l.re},            {QStringLiteral("consorcio"), l.consorcio},
                                   {QStringLiteral("vidas"), l.vidas},      {QStringLiteral("cartao"), l.cartao},
                                   {QStringLiteral("total"), l.total}};
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaGeral(const CurvaGeral& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Visualizar Impressão"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(r.titulo, w));
    const QStringList campos = {QStringLiteral("pme"),  QStringLiteral("indiv"),     QStringLiteral("adesao"),
                                QStringLiteral("auto"), QStringLiteral("re"),        QStringLiteral("consorcio"),
                                QStringLiteral("vidas"), QStringLiteral("cartao"),   QStringLiteral("total")};
    const QStringList titulos = {QStringLiteral("PME"),  QStringLiteral("INDIVIDUAL"), QStringLiteral("ADESÃO"),
                                 QStringLiteral("AUTO"), QStringLiteral("RE"),         QStringLiteral("CONSÓRCIO"),
                                 QStringLiteral("VIDAS"), QStringLiteral("CARTÃO"),    QStringLiteral("TOTAL")};
    const double xNumeros = 60;
    const double largura = (w - xNumeros) / campos.size();
    Banda cab(6);
    Banda det(5);
    Banda resumo(7);
    const QString f = QStringLiteral("#,##0.00");
    cab << Elemento::texto(QStringLiteral("Produtor"), {0, 1, xNumeros - 2, 0}).negrito();
    det << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, xNumeros - 2, 0});
    resumo << Elemento::linha({0, 0.5}, {w, 0.5}) << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, xNumeros - 2, 0}).negrito();
    for (int i = 0; i < campos.size(); ++i) {
        const double x = xNumeros + i * largura;
        cab << direita(Elemento::texto(titulos[i], {x, 1, largura - 1, 0}).negrito());
        det << direita(Elemento::campo(campos[i], {x, 0.5, largura - 1, 0}, f));
        resumo << direita(Elemento::soma(campos[i], {x, 1.5, largura - 1, 0}, f).nome(campos[i]));
    }
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(resumo);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

TFrmProducaoGeralRel::TFrmProducaoGeralRel(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Produção Geral"));
    auto* conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    meproducaoini = campoData(this, "meproducaoini");
    meproducaofin = campoData(this, "meproducaofin");
    auto* lp = new QHBoxLayout;
    lp->addWidget(meproducaoini);
    lp->addWidget(new QLabel(QStringLiteral("à"), this));
    lp->addWidget(meproducaofin);
    g->addLayout(lp, 0, 1);
    auto* grupoPeriodo = new QGroupBox(QStringLiteral("Opção do Período"), this);
    auto* lgp = new QHBoxLayout(grupoPeriodo);
    rb1 = new QRadioButton(QStringLiteral("Produção"), grupoPeriodo);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("Efetivação"), grupoPeriodo);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb1->setChecked(true);
    lgp->addWidget(rb1);
    lgp->addWidget(rb2);
    g->addWidget(grupoPeriodo, 0, 2);

    const auto linha = [&](int l, const char* rotulo, QComboBox*& combo, T tipo, const char* nome) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        combo = m_filtro->lista(tipo, QLatin1String(nome));
        g->addWidget(combo, l, 1, 1, 2);
    };
    linha(1, "Seguradora", cbseguradora, T::Seguradora, "cbseguradora");
    linha(2, "Filial", cbfilial, T::Filial, "cbfilial");
    linha(3, "Vendedor", cbvendedor, T::Vendedor, "cbvendedor");
    linha(4, "Canal da Venda", cbcanalvenda, T::CanalVenda, "cbcanalvenda");
    linha(5, "Origem da Venda", cborigemvenda, T::OrigemVenda, "cborigemvenda");
    m_filtro->periodo(meproducaoini, meproducaofin);
    raiz->addLayout(g);

    auto* grupoTipo = new QGroupBox(QStringLiteral("Tipo de Relatório"), this);
    auto* lt = new QHBoxLayout(grupoTipo);
    rbgeral = new QRadioButton(QStringLiteral("Geral"), grupoTipo);
    rbgeral->setObjectName(QStringLiteral("rbgeral"));
    rbABC = new QRadioButton(QStringLiteral("Curva ABC"), grupoTipo);
    rbABC->setObjectName(QStringLiteral("rbABC"));
    rbgeral->setChecked(true);
    chValor = new QCheckBox(QStringLiteral("Valor"), grupoTipo);
    chValor->setObjectName(QStringLiteral("chValor"));
    chQtdVidas = new QCheckBox(QStringLiteral("Qtd. Vidas"), grupoTipo);
    chQtdVidas->setObjectName(QStringLiteral("chQtdVidas"));
    chVendedor = new QCheckBox(QStringLiteral("Vendedor"), grupoTipo);
    chVendedor->setObjectName(QStringLiteral("chVendedor"));
    chFilial = new QCheckBox(QStringLiteral("Filial"), grupoTipo);
    chFilial->setObjectName(QStringLiteral("chFilial"));
    par(this, chValor, chQtdVidas);
    par(this, chVendedor, chFilial);
    for (QWidget* w : std::initializer_list<QWidget*>{rbgeral, rbABC, chValor, chQtdVidas, chVendedor, chFilial})
        lt->addWidget(w);
    raiz->addWidget(grupoTipo);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    auto* lb = new QHBoxLayout;
    btrelatorio = new QPushButton(QStringLiteral("Visualizar"), this);
    btrelatorio->setObjectName(QStringLiteral("btrelatorio"));
    btsair = new QPushButton(QStringLiteral("Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    for (QPushButton* b : {btrelatorio, btsair}) {
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    raiz->addLayout(lb);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmProducaoGeralRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(); });
}

void TFrmProducaoGeralRel::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosProducao f;
    f.inicio = m_filtro->inicio();
    f.fim = m_filtro->fim();
    f.textoInicio = m_filtro->textoInicio();
    f.textoFim = m_filtro->textoFim();
    f.efetivacao = rb2->isChecked();
    f.usuario = m_ctx.usuario();
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.canal = m_filtro->codigo(cbcanalvenda);
    f.textoCanal = FiltroRelatorio::texto(cbcanalvenda);
    f.origem = m_filtro->codigo(cborigemvenda);
    f.textoOrigem = FiltroRelatorio::texto(cborigemvenda);

    Gauge1->setValue(0);
    if (rbgeral->isChecked()) {
        const ProducaoGeral r = RelatorioProducaoGeral(f);
        Gauge1->setValue(100);
        Relatorio::visualiza(DefinicaoProducaoGeral(r).monta(LinhasProducaoGeral(r)), this);
        return;
    }
    CurvaGeral r;
    try {
        r = CurvaAbcProducaoGeral(f, chValor->isChecked() ? MedidaCurva::Valor : MedidaCurva::Vidas,
                                  chFilial->isChecked() ? ParteCurva::Filial : ParteCurva::Vendedor);
    } catch (const ErroTravaCurvaAbc&) {
        Mensagens::informa(this, ErroTravaCurvaAbc::mensagem());
        return;
    }
    Gauge1->setValue(100);
    Relatorio::visualiza(DefinicaoCurvaGeral(r).monta(LinhasCurvaGeral(r)), this);
}

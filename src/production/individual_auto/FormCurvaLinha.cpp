#include "production/individual_auto/FormCurvaLinha.h"

#include "access/ContextoSessao.h"
#include "data/CurvaAbc.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

Relatorio::Elemento direita(Relatorio::Elemento e) {
    return e.alinhamento(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

Relatorio::Linhas LinhasCurvaLinha(const CurvaLinha& r) {
    Relatorio::Linhas linhas;
    for (const LinhaCurvaVendedor& l : r.linhas) {
        Relatorio::Linha linha{{QStringLiteral("vendedor"), l.vendedor},
                               {QStringLiteral("nome"), l.nome},
                               {QStringLiteral("valor"), l.valor.paraDouble()}};
        if (r.comVidas)
            linha.insert(QStringLiteral("vidas"), l.vidas);
        linhas << linha;
    }
    return linhas;
}

Relatorio::Definicao DefinicaoCurvaLinha(const CurvaLinha& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(r.titulo, w));
    Banda cab(6);
    Banda det(5);
    Banda resumo(7);
    cab << Elemento::texto(QStringLiteral("Produtor"), {0, 1, 110, 0}).negrito()
        << direita(Elemento::texto(QStringLiteral("VALOR"), {112, 1, 35, 0}).negrito());
    det << Elemento::campo(QStringLiteral("nome"), {0, 0.5, 110, 0})
        << direita(Elemento::campo(QStringLiteral("valor"), {112, 0.5, 35, 0}, QStringLiteral("#,##0.00")));
    resumo << Elemento::linha({0, 0.5}, {w, 0.5}) << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 110, 0}).negrito()
           << direita(Elemento::soma(QStringLiteral("valor"), {112, 1.5, 35, 0}).nome(QStringLiteral("valor")));
    if (r.comVidas) {
        cab << direita(Elemento::texto(QStringLiteral("Nº VIDAS"), {150, 1, w - 150, 0}).negrito());
        det << direita(Elemento::campo(QStringLiteral("vidas"), {150, 0.5, w - 150, 0}, QStringLiteral("0")));
        resumo << direita(Elemento::soma(QStringLiteral("vidas"), {150, 1.5, w - 150, 0}, QStringLiteral("0"))
                              .nome(QStringLiteral("vidas")));
    }
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(resumo);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

FormCurvaLinha::FormCurvaLinha(QWidget* parent, ContextoSessao& ctx, const QString& titulo,
                               const QList<OpcaoLinha>& opcoes, bool comAdministradora)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(titulo);
    auto* conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    meproducaoini = new QLineEdit(this);
    meproducaoini->setObjectName(QStringLiteral("meproducaoini"));
    meproducaofin = new QLineEdit(this);
    meproducaofin->setObjectName(QStringLiteral("meproducaofin"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(meproducaoini);
    lp->addWidget(new QLabel(QStringLiteral("à"), this));
    lp->addWidget(meproducaofin);
    g->addLayout(lp, 0, 1);

    auto* grupoOpcao = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(grupoOpcao);
    rb1 = new QRadioButton(QStringLiteral("Produção"), grupoOpcao);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("Efetivação"), grupoOpcao);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb1->setChecked(true);
    lo->addWidget(rb1);
    lo->addWidget(rb2);
    g->addWidget(grupoOpcao, 0, 2);

    auto* grupoTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* lt = new QHBoxLayout(grupoTipo);
    for (const OpcaoLinha& o : opcoes) {
        auto* rb = new QRadioButton(QString::fromUtf8(o.texto), grupoTipo);
        rb->setObjectName(QLatin1String(o.nome));
        lt->addWidget(rb);
        m_opcoes << qMakePair(rb, o.linha);
    }
    if (!m_opcoes.isEmpty())
        m_opcoes.first().first->setChecked(true);
    g->addWidget(grupoTipo, 1, 0, 1, 3);

    int l = 2;
    const auto linha = [&](const char* rotulo, QComboBox*& combo, T tipo, const char* nome) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        combo = m_filtro->lista(tipo, QLatin1String(nome));
        g->addWidget(combo, l, 1, 1, 2);
        ++l;
    };
    linha("Seguradora", cbseguradora, T::Seguradora, "cbseguradora");
    linha("Filial", cbfilial, T::Filial, "cbfilial");
    if (comAdministradora)
        linha("Administradora", cbadministradora, T::Administradora, "cbadministradora");
    linha("Canal da Venda", cbcanalvenda, T::CanalVenda, "cbcanalvenda");
    linha("Origem da Venda", cborigemvenda, T::OrigemVenda, "cborigemvenda");
    m_filtro->periodo(meproducaoini, meproducaofin);
    raiz->addLayout(g);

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

void FormCurvaLinha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(true); });
}

void FormCurvaLinha::visualizar() {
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
    f.canal = m_filtro->codigo(cbcanalvenda);
    f.textoCanal = FiltroRelatorio::texto(cbcanalvenda);
    f.origem = m_filtro->codigo(cborigemvenda);
    f.textoOrigem = FiltroRelatorio::texto(cborigemvenda);
    if (cbadministradora) {
        f.administradora = m_filtro->codigo(cbadministradora);
        f.textoAdministradora = FiltroRelatorio::texto(cbadministradora);
    }
    LinhaCurva linha = m_opcoes.isEmpty() ? LinhaCurva::Individual : m_opcoes.first().second;
    for (const auto& o : m_opcoes)
        if (o.first->isChecked())
            linha = o.second;
    CurvaLinha r;
    try {
        r = CurvaAbcLinha(f, linha);
    } catch (const ErroTravaCurvaAbc&) {
        Mensagens::informa(this, ErroTravaCurvaAbc::mensagem());
        return;
    }
    Relatorio::visualiza(DefinicaoCurvaLinha(r).monta(LinhasCurvaLinha(r)), this);
}

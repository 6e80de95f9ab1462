#include "production/individual_auto/UnitFrmSegurosAutoRel.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasVendas.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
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

QLineEdit* campoData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QRadioButton* opcao(QGroupBox* g, const char* texto, const char* nome, bool marcado = false) {
    auto* r = new QRadioButton(QString::fromUtf8(texto), g);
    r->setObjectName(QLatin1String(nome));
    r->setChecked(marcado);
    g->layout()->addWidget(r);
    return r;
}

QGroupBox* grupo(QWidget* pai, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    new QHBoxLayout(g);
    return g;
}

PeriodoFiltro periodo(const QLineEdit* ini, const QLineEdit* fim) {
    return {FiltroRelatorio::data(ini), FiltroRelatorio::data(fim), ini->text(), fim->text()};
}

} // namespace

TFrmSegurosAutoRel::TFrmSegurosAutoRel(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Seguros Auto/RE"));
    m_conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, m_conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    auto* gLinha = grupo(this, "Opção do Seguro");
    rbAUTO = opcao(gLinha, "Auto", "rbAUTO", true);
    rbRE = opcao(gLinha, "RE", "rbRE");
    rbConsorcio = opcao(gLinha, "Consórcio", "rbConsorcio");
    rbVidas = opcao(gLinha, "Vidas", "rbVidas");
    raiz->addWidget(gLinha);

    auto* g = new QGridLayout;
    int l = 0;
    const auto rotulo = [&](const char* texto) { g->addWidget(new QLabel(QString::fromUtf8(texto), this), l, 0); };
    const auto datas = [&](const char* texto, QLineEdit*& ini, const char* nIni, QLineEdit*& fim, const char* nFim) {
        rotulo(texto);
        ini = campoData(this, nIni);
        fim = campoData(this, nFim);
        g->addWidget(ini, l, 1);
        g->addWidget(new QLabel(QStringLiteral("à"), this), l, 2);
        g->addWidget(fim, l++, 3);
        m_filtro->periodo(ini, fim, false);
    };
    const auto lista = [&](const char* texto, QComboBox*& combo, T tipo, const char* nome, bool saida = true) {
        rotulo(texto);
        combo = m_filtro->lista(tipo, QLatin1String(nome), nullptr, saida);
        g->addWidget(combo, l++, 1, 1, 3);
    };
    datas("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin");
    datas("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin");
    lista("Status", cbstatus, T::Status, "cbstatus", false);
    lista("Seguradora", cbseguradora, T::Seguradora, "cbseguradora");
    rotulo("Produto");
    cbproduto = new QComboBox(this);
    cbproduto->setObjectName(QStringLiteral("cbproduto"));
    cbproduto->setEditable(true);
    Maiusculas(cbproduto);
    cbproduto->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(cbproduto, l++, 1, 1, 3);
    m_conv->aoSair(cbproduto, [this] {
        bool ok = true;
        ExecutaSlot(this, [&] { ok = confereProduto(true); });
        return ok;
    });
    lista("Filial", cbfilial, T::Filial, "cbfilial");
    lista("Vendedor", cbvendedor, T::Vendedor, "cbvendedor");
    raiz->addLayout(g);

    auto* gOpcao = grupo(this, "Opção");
    rbanalitico = opcao(gOpcao, "Analítico", "rbanalitico", true);
    rbsintetico = opcao(gOpcao, "Sintético", "rbsintetico");
    chexcel = new QCheckBox(QStringLiteral("Excel"), gOpcao);
    chexcel->setObjectName(QStringLiteral("chexcel"));
    gOpcao->layout()->addWidget(chexcel);
    raiz->addWidget(gOpcao);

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

void TFrmSegurosAutoRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] {
        m_filtro->carrega();
        cbproduto->clear();
        cbproduto->addItems(ListaVendas::produtosAtivos());
        cbproduto->setEditText(QString());
    });
}

bool TFrmSegurosAutoRel::confereProduto(bool mostra) {
    const QString t = FiltroRelatorio::texto(cbproduto);
    if (t.isEmpty() || ListaVendas::produtoAtivo(t))
        return true;
    if (mostra) {
        cbproduto->setFocus();
        Mensagens::informa(this, QStringLiteral("Produto não Cadastrado!"));
    }
    return false;
}

FiltroSegurosAuto TFrmSegurosAutoRel::filtro() const {
    FiltroSegurosAuto f;
    f.linha = rbRE->isChecked()          ? LinhaSeguro::RE
              : rbConsorcio->isChecked() ? LinhaSeguro::Consorcio
              : rbVidas->isChecked()     ? LinhaSeguro::Vidas
                                         : LinhaSeguro::Auto;
    f.producao = periodo(meproducaoini, meproducaofin);
    f.efetivacao = periodo(meefetivacaoini, meefetivacaofin);
    f.status = m_filtro->codigo(cbstatus);
    f.textoStatus = FiltroRelatorio::texto(cbstatus);
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.produto = ListaVendas::produtoAtivo(FiltroRelatorio::texto(cbproduto));
    f.textoProduto = FiltroRelatorio::texto(cbproduto);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.usuario = m_ctx.usuario();
    return f;
}

void TFrmSegurosAutoRel::visualizar() {
    if (!m_filtro->confere() || !confereProduto(true))
        return;
    const FiltroSegurosAuto f = filtro();
    if (rbsintetico->isChecked()) {
        const SinteticoVendas s = SinteticoSegurosAuto(f);
        Relatorio::visualiza(DefinicaoSinteticoVendas(s).monta(LinhasRelatorioSintetico(s)), this);
        return;
    }
    const ResumoSegurosAuto resumo = ResumoSegurosAutoAnalitico(f);
    if (chexcel->isChecked()) {
        PlanilhaListagem lista(QStringLiteral("base.xlsx"));
        PreenchePlanilhaSegurosAuto(lista, resumo.titulo,
                                    resumo.qtd > 0 ? LinhasSegurosAuto(f) : QList<LinhaSegurosAuto>());
        if (lista.gera(this))
            Mensagens::informa(this, QStringLiteral("Planilha Gerada!"));
        return;
    }
    if (!Relatorio::confereTamanho(resumo.qtd, this))
        return;
    Relatorio::visualiza(DefinicaoSegurosAuto(resumo).monta(LinhasRelatorioSegurosAuto(LinhasSegurosAuto(f))), this);
}

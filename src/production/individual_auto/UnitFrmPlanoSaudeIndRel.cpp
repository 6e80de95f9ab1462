#include "production/individual_auto/UnitFrmPlanoSaudeIndRel.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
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

TFrmPlanoSaudeIndRel::TFrmPlanoSaudeIndRel(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Plano de Saúde - Individual/Adesão"));
    m_conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, m_conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int l = 0;
    const auto rotulo = [&](const char* texto) { g->addWidget(new QLabel(QString::fromUtf8(texto), this), l, 0); };
    const auto lista = [&](const char* texto, QComboBox*& combo, T tipo, const char* nome, bool saida = true) {
        rotulo(texto);
        combo = m_filtro->lista(tipo, QLatin1String(nome), nullptr, saida);
        g->addWidget(combo, l++, 1, 1, 3);
    };
    const auto datas = [&](const char* texto, QLineEdit*& ini, const char* nIni, QLineEdit*& fim, const char* nFim) {
        rotulo(texto);
        ini = campoData(this, nIni);
        fim = campoData(this, nFim);
        g->addWidget(ini, l, 1);
        g->addWidget(new QLabel(QStringLiteral("à"), this), l, 2);
        g->addWidget(fim, l++, 3);
        m_filtro->periodo(ini, fim, false);
    };
    lista("Produtor", cbvendedor, T::Produtor, "cbvendedor");
    lista("Seguradora", cbseguradora, T::Seguradora, "cbseguradora");
    datas("Cadastro", mecadastroini, "mecadastroini", mecadastrofin, "mecadastrofin");
    datas("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin");
    datas("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin");
    lista("Administradora", cbadministradora, T::Administradora, "cbadministradora");
    rotulo("Entidade");
    cbentidade = new QComboBox(this);
    cbentidade->setObjectName(QStringLiteral("cbentidade"));
    cbentidade->setEditable(true);
    Maiusculas(cbentidade);
    cbentidade->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(cbentidade, l++, 1, 1, 3);
    m_conv->aoSair(cbentidade, [this] {
        bool ok = true;
        ExecutaSlot(this, [&] { ok = confereEntidade(true); });
        return ok;
    });
    lista("Filial", cbfilial, T::Filial, "cbfilial");
    lista("Status", cbstatus, T::Status, "cbstatus", false);
    raiz->addLayout(g);

    auto* gOpcao = grupo(this, "Opção");
    rbanalitico = opcao(gOpcao, "Analítico", "rbanalitico", true);
    rbsintetico = opcao(gOpcao, "Sintético", "rbsintetico");
    chexcel = new QCheckBox(QStringLiteral("Excel"), gOpcao);
    chexcel->setObjectName(QStringLiteral("chexcel"));
    gOpcao->layout()->addWidget(chexcel);
    auto* gTipo = grupo(this, "Tipo");
    rbindividual = opcao(gTipo, "Individual", "rbindividual", true);
    rbadesao = opcao(gTipo, "Adesão", "rbadesao");
    auto* gPgto = grupo(this, "Forma de Pagamento");
    rbgeral = opcao(gPgto, "Geral", "rbgeral", true);
    rbboleto = opcao(gPgto, "Boleto", "rbboleto");
    rbcartao = opcao(gPgto, "Cartão/Boleto a Vista", "rbcartao");
    auto* gOrdem = grupo(this, "Organizar por");
    rbproducao = opcao(gOrdem, "Produção/Proposta", "rbproducao", true);
    rbnome = opcao(gOrdem, "Nome", "rbnome");
    for (QGroupBox* gb : {gOpcao, gTipo, gPgto, gOrdem})
        raiz->addWidget(gb);

    auto* lb = new QHBoxLayout;
    btrelatorio = new QPushButton(QStringLiteral("Visualizar"), this);
    btrelatorio->setObjectName(QStringLiteral("btrelatorio"));
    btrelatorio->setToolTip(QStringLiteral("Relatório"));
    btsair = new QPushButton(QStringLiteral("Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setToolTip(QStringLiteral("Cancelar"));
    for (QPushButton* b : {btrelatorio, btsair}) {
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    raiz->addLayout(lb);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmPlanoSaudeIndRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] {
        const bool soAdesao = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::RelAdesao)) == QLatin1Char('5');
        m_filtro->carrega(!soAdesao);
        if (soAdesao) {
            // Every branch to choose from, none chosen; only adhesion proposals.
            cbfilial->clear();
            cbfilial->addItems(ListaCadastro::itens(ListaCadastro::Tipo::Filial));
            cbfilial->setEditText(QString());
            rbadesao->setChecked(true);
            rbindividual->setEnabled(false);
        } else {
            rbindividual->setEnabled(true);
        }
        cbentidade->clear();
        cbentidade->addItems(ListaVendas::entidades());
        cbentidade->setEditText(QString());
    });
}

bool TFrmPlanoSaudeIndRel::confereEntidade(bool mostra) {
    const QString t = FiltroRelatorio::texto(cbentidade);
    if (t.isEmpty() || ListaVendas::entidade(t))
        return true;
    if (mostra) {
        cbentidade->setFocus();
        Mensagens::informa(this, QStringLiteral("Entidade não Cadastrado!"));
    }
    return false;
}

FiltroMapaVendas TFrmPlanoSaudeIndRel::filtro() const {
    FiltroMapaVendas f;
    f.adesao = rbadesao->isChecked();
    f.pagamento = rbboleto->isChecked()   ? FormaPagamentoFiltro::Boleto
                  : rbcartao->isChecked() ? FormaPagamentoFiltro::CartaoAVista
                                          : FormaPagamentoFiltro::Geral;
    f.cadastro = periodo(mecadastroini, mecadastrofin);
    f.producao = periodo(meproducaoini, meproducaofin);
    f.efetivacao = periodo(meefetivacaoini, meefetivacaofin);
    f.administradora = m_filtro->codigo(cbadministradora);
    f.textoAdministradora = FiltroRelatorio::texto(cbadministradora);
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.entidade = ListaVendas::entidade(FiltroRelatorio::texto(cbentidade));
    f.textoEntidade = FiltroRelatorio::texto(cbentidade);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.status = m_filtro->codigo(cbstatus);
    f.textoStatus = FiltroRelatorio::texto(cbstatus);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.usuario = m_ctx.usuario();
    f.porNome = rbnome->isChecked();
    return f;
}

void TFrmPlanoSaudeIndRel::visualizar() {
    if (!m_filtro->confere() || !confereEntidade(true))
        return;
    const FiltroMapaVendas f = filtro();
    if (rbsintetico->isChecked()) {
        const SinteticoVendas s = SinteticoMapa(f);
        Relatorio::visualiza(DefinicaoSinteticoVendas(s).monta(LinhasRelatorioSintetico(s)), this);
        return;
    }
    const ResumoMapaVendas resumo = ResumoMapa(f);
    if (chexcel->isChecked()) {
        PlanilhaListagem lista(QStringLiteral("adesao.xlsx"));
        if (resumo.qtd > 0)
            PreenchePlanilhaMapa(lista, LinhasMapa(f));
        if (lista.gera(this))
            Mensagens::informa(this, QStringLiteral("Planilha Gerada!"));
        return;
    }
    if (!Relatorio::confereTamanho(resumo.qtd, this))
        return;
    Relatorio::visualiza(DefinicaoMapaVendas(resumo).monta(LinhasRelatorioMapa(LinhasMapa(f))), this);
}

#include "production/individual_auto/UnitFrmPlanoSaudeIndRel.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "production/individual_auto/BandasVendas.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"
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

PeriodoFiltro periodo(const QLineEdit* ini, const QLineEdit* fim) {
    return {FiltroRelatorio::data(ini), FiltroRelatorio::data(fim), ini->text(), fim->text()};
}

} // namespace

TFrmPlanoSaudeIndRel::TFrmPlanoSaudeIndRel(QWidget* parent, ContextoSessao& ctx)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Plano de Saúde - Individual/Adesão"));
    m_conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, m_conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, m_filtro);
    cbvendedor = faixa.lista("Produtor", T::Produtor, "cbvendedor");
    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    faixa.periodo("Cadastro", mecadastroini, "mecadastroini", mecadastrofin, "mecadastrofin", false);
    faixa.periodo("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin", false);
    faixa.periodo("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin", false);
    cbadministradora = faixa.lista("Administradora", T::Administradora, "cbadministradora");
    cbentidade = faixa.cadastrada("Entidade", "cbentidade");
    m_conv->aoSair(cbentidade, [this] {
        bool ok = true;
        ExecutaSlot(this, [&] { ok = confereEntidade(true); });
        return ok;
    });
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    cbstatus = faixa.lista("Status", T::Status, "cbstatus", false);
    raiz->addLayout(faixa.grade());

    auto* gOpcao = CaixaOpcoes(this, "Opção");
    rbanalitico = Opcao(gOpcao, "Analítico", "rbanalitico", true);
    rbsintetico = Opcao(gOpcao, "Sintético", "rbsintetico");
    chexcel = new QCheckBox(QStringLiteral("Excel"), gOpcao);
    chexcel->setObjectName(QStringLiteral("chexcel"));
    gOpcao->layout()->addWidget(chexcel);
    auto* gTipo = CaixaOpcoes(this, "Tipo");
    rbindividual = Opcao(gTipo, "Individual", "rbindividual", true);
    rbadesao = Opcao(gTipo, "Adesão", "rbadesao");
    auto* gPgto = CaixaOpcoes(this, "Forma de Pagamento");
    rbgeral = Opcao(gPgto, "Geral", "rbgeral", true);
    rbboleto = Opcao(gPgto, "Boleto", "rbboleto");
    rbcartao = Opcao(gPgto, "Cartão/Boleto a Vista", "rbcartao");
    auto* gOrdem = CaixaOpcoes(this, "Organizar por");
    rbproducao = Opcao(gOrdem, "Produção/Proposta", "rbproducao", true);
    rbnome = Opcao(gOrdem, "Nome", "rbnome");
    for (QGroupBox* gb : {gOpcao, gTipo, gPgto, gOrdem})
        raiz->addWidget(gb);

    EstiloBarra barra;
    barra.dicas = true;
    BarraRelatorio(this, raiz, btrelatorio, btsair, barra);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmPlanoSaudeIndRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] {
        const bool soAdesao =
            NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::RelAdesao)) == QLatin1Char('5');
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

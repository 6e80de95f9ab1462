#include "production/individual_auto/UnitFrmSegurosAutoRel.h"

#include "access/ContextoSessao.h"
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

TFrmSegurosAutoRel::TFrmSegurosAutoRel(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Seguros Auto/RE"));
    m_conv = new FiltroConvencoes(this);
    m_filtro = new FiltroRelatorio(this, m_conv, ctx.usuario());
    using T = ListaCadastro::Tipo;

    auto* raiz = new QVBoxLayout(this);
    auto* gLinha = CaixaOpcoes(this, "Opção do Seguro");
    rbAUTO = Opcao(gLinha, "Auto", "rbAUTO", true);
    rbRE = Opcao(gLinha, "RE", "rbRE");
    rbConsorcio = Opcao(gLinha, "Consórcio", "rbConsorcio");
    rbVidas = Opcao(gLinha, "Vidas", "rbVidas");
    raiz->addWidget(gLinha);

    FaixaFiltro faixa(this, m_filtro);
    faixa.periodo("Produção", meproducaoini, "meproducaoini", meproducaofin, "meproducaofin", false);
    faixa.periodo("Vigência", meefetivacaoini, "meefetivacaoini", meefetivacaofin, "meefetivacaofin", false);
    cbstatus = faixa.lista("Status", T::Status, "cbstatus", false);
    cbseguradora = faixa.lista("Seguradora", T::Seguradora, "cbseguradora");
    cbproduto = faixa.cadastrada("Produto", "cbproduto");
    m_conv->aoSair(cbproduto, [this] {
        bool ok = true;
        ExecutaSlot(this, [&] { ok = confereProduto(true); });
        return ok;
    });
    cbfilial = faixa.lista("Filial", T::Filial, "cbfilial");
    cbvendedor = faixa.lista("Vendedor", T::Vendedor, "cbvendedor");
    raiz->addLayout(faixa.grade());

    auto* gOpcao = CaixaOpcoes(this, "Opção");
    rbanalitico = Opcao(gOpcao, "Analítico", "rbanalitico", true);
    rbsintetico = Opcao(gOpcao, "Sintético", "rbsintetico");
    chexcel = new QCheckBox(QStringLiteral("Excel"), gOpcao);
    chexcel->setObjectName(QStringLiteral("chexcel"));
    gOpcao->layout()->addWidget(chexcel);
    raiz->addWidget(gOpcao);

    BarraRelatorio(this, raiz, btrelatorio, btsair);

    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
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
    Relatorio::visualiza(DefinicaoSegurosAuto(resumo).monta(LinhasRelatorioSegurosAuto(LinhasSegurosAuto(f))),
                         this);
}

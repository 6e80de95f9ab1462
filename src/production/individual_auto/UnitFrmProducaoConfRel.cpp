#include "production/individual_auto/UnitFrmProducaoConfRel.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/BandasComissao.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/FaixaFiltro.h"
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

namespace RC = RelatoriosComissao;

Relatorio::Definicao DefinicaoProducaoConf(const QString& titulo, bool analitico) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    const QString f = QStringLiteral("#,##0.00");
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    if (!analitico) {
        rel.cabecalhoColunas(
            Banda(6) << Elemento::texto(QStringLiteral("Vendedor(a)"), {0, 1, 100, 0}).negrito()
                     << Elemento::texto(QStringLiteral("VALOR"), {110, 1, 40, 0}).negrito().alinhamento(dir)
                     << Elemento::linha({0, 5.8}, {w, 5.8}));
        rel.detalhe(
            Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0.5, 100, 0})
                     << Elemento::campo(QStringLiteral("valor"), {110, 0.5, 40, 0}, f).alinhamento(dir));
        rel.resumo(Banda(7)
                   << Elemento::linha({0, 0.5}, {w, 0.5})
                   << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 60, 0}).negrito()
                   << Elemento::soma(QStringLiteral("valor"), {110, 1.5, 40, 0}).alinhamento(dir).negrito());
    } else {
        rel.grupo(
            Grupo(QStringList{QStringLiteral("apelido")})
                .cabecalho(
                    Banda(12) << Elemento::texto(QStringLiteral("Vendedor(a):"), {0, 1, 25, 0}).negrito()
                              << Elemento::campo(QStringLiteral("apelido"), {26, 1, 100, 0}).negrito()
                              << Elemento::texto(QStringLiteral("Seguradora"), {0, 6.5, 60, 0})
                              << Elemento::texto(QStringLiteral("Proposta"), {62, 6.5, 35, 0})
                              << Elemento::texto(QStringLiteral("Apólice"), {99, 6.5, 35, 0})
                              << Elemento::texto(QStringLiteral("Parc."), {136, 6.5, 12, 0})
                              << Elemento::texto(QStringLiteral("Valor"), {150, 6.5, 35, 0}).alinhamento(dir)
                              << Elemento::linha({0, 11.5}, {w, 11.5}))
                .rodape(
                    Banda(7) << Elemento::texto(QStringLiteral("Sub-Total:"), {110, 1.5, 38, 0}).negrito()
                             << Elemento::soma(QStringLiteral("valor"), {150, 1.5, 35, 0}).alinhamento(dir)));
        rel.detalhe(
            Banda(5) << Elemento::campo(QStringLiteral("fantasia"), {0, 0.5, 60, 0})
                     << Elemento::campo(QStringLiteral("doc"), {62, 0.5, 35, 0})
                     << Elemento::campo(QStringLiteral("apolice"), {99, 0.5, 35, 0})
                     << Elemento::campo(QStringLiteral("parc"), {136, 0.5, 12, 0})
                     << Elemento::campo(QStringLiteral("valor"), {150, 0.5, 35, 0}, f).alinhamento(dir));
        rel.resumo(Banda(7)
                   << Elemento::linha({0, 0.5}, {w, 0.5})
                   << Elemento::texto(QStringLiteral("Total Geral:"), {110, 1.5, 38, 0}).negrito()
                   << Elemento::soma(QStringLiteral("valor"), {150, 1.5, 35, 0}).alinhamento(dir).negrito());
    }
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

TFrmProducaoConfRel::TFrmProducaoConfRel(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmProducaoConfRel"));
    setWindowTitle(QStringLiteral("Relatório Produção/Confirmação"));
    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, nullptr);
    cbseguradora = faixa.cadastrada("Seguradora", "");
    cbfilial = faixa.cadastrada("Filial", "");
    faixa.periodo("Período", meproducaoini, "", meproducaofin, "");
    auto* tipo = CaixaOpcoes(this, "Tipo de Relatório");
    rbgeral = Opcao(tipo, "Analítico", "");
    rbABC = Opcao(tipo, "Curva ABC", "", true);
    faixa.linhaInteira(tipo);
    raiz->addLayout(faixa.grade());
    EstiloBarra barra{nullptr, nullptr, false, true};
    BarraRelatorio(this, raiz, btrelatorio, btsair, barra);

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
    m_conv->campoPeriodo(meproducaoini, meproducaofin);
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            RC::MsgFilialNaoCadastrada);
    m_conv->campoCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                            RC::MsgSeguradoraNaoCadastrada);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmProducaoConfRel::visualizar);
}

void TFrmProducaoConfRel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] {
        CarregaFiliaisUsuario(cbfilial, m_ctx.usuario());
        EncheListaRelatorio(cbseguradora, ControlePropostas::seguradoras());
    });
    cbseguradora->setFocus();
}

void TFrmProducaoConfRel::visualizar() {
    // Without both dates nothing happens.
    if (isBlankDate(meproducaoini->text()) || isBlankDate(meproducaofin->text()))
        return;
    if (!ValidaDataCampo(meproducaoini) || !ValidaDataCampo(meproducaofin) ||
        !ValidaPeriodo(meproducaoini, meproducaofin))
        return;
    RC::FiltroProducaoConf f;
    f.inicio = TextoParaData(meproducaoini->text());
    f.fim = TextoParaData(meproducaofin->text());
    f.textoInicio = meproducaoini->text();
    f.textoFim = meproducaofin->text();
    f.analitico = rbgeral->isChecked();
    f.filial = cbfilial->currentText();
    f.seguradora = cbseguradora->currentText();
    ExecutaSlot(this, [&] {
        const std::optional<RC::Consulta> consulta =
            ConsultaComissao(this, cbfilial, cbseguradora, [&] { return RC::ConsultaProducaoConf(f); });
        if (!consulta)
            return;
        const RC::Consulta& c = *consulta;
        const Relatorio::Linhas linhas = Relatorio::linhasDe(RC::LinhasProducaoConf(c));
        if (!Relatorio::confereTamanho(linhas.size(), this))
            return;
        Relatorio::visualiza(DefinicaoProducaoConf(c.titulo, f.analitico).monta(linhas), this);
    });
}

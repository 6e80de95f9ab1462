#include "production/individual_auto/UnitFrmComissaoInd.h"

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
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace RC = RelatoriosComissao;

Relatorio::Definicao DefinicaoComissaoInd(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    const QString f = QStringLiteral("#,##0.00");
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        Qt::Alignment alinhamento;
        const char* formato;
    };
    const Qt::Alignment esq = Qt::AlignLeft | Qt::AlignVCenter, dir = Qt::AlignRight | Qt::AlignVCenter,
                        meio = Qt::AlignHCenter | Qt::AlignVCenter;
    const Coluna colunas[] = {{"Nome do Segurado", "nomecliente", 50, esq, nullptr},
                              {"Seguradora", "nomeseguradora", 28, esq, nullptr},
                              {"Vendedor", "nomevendedor", 24, esq, nullptr},
                              {"Nº Proposta", "proposta", 21, esq, nullptr},
                              {"Apólice", "apolice", 21, esq, nullptr},
                              {"Vigência", "efetivacao", 18, meio, nullptr},
                              {"P. Liq.", "comissao", 20, dir, "#,##0.00"},
                              {"Com %", "compct", 13, dir, nullptr},
                              {"Produtor", "produtor", 20, dir, "#,##0.00"},
                              {"Imposto", "imposto", 19, dir, "#,##0.00"},
                              {"Ger. Geral", "gerente", 19, dir, "#,##0.00"},
                              {"Corretora", "corretora", 22, dir, "#,##0.00"}};
    Banda cabecalho = cabecalhoPadrao(titulo, w);
    Banda colunasBanda(8);
    Banda detalhe(5);
    double x = 0;
    QHash<QString, double> posicao;
    for (const Coluna& c : colunas) {
        colunasBanda << Elemento::texto(QString::fromUtf8(c.titulo), {x, 1.5, c.largura - 1, 0})
                            .negrito()
                            .pontos(8)
                            .alinhamento(c.alinhamento);
        detalhe << Elemento::campo(QLatin1String(c.campo), {x, 0.5, c.largura - 1, 0},
                                   c.formato ? QString::fromLatin1(c.formato) : QString())
                       .pontos(8)
                       .alinhamento(c.alinhamento);
        posicao.insert(QLatin1String(c.campo), x);
        x += c.largura;
    }
    colunasBanda << Elemento::linha({0, 0.5}, {w, 0.5}) << Elemento::linha({0, 7.5}, {w, 7.5});
    rel.cabecalhoPagina(cabecalho);
    rel.cabecalhoColunas(colunasBanda);
    rel.detalhe(detalhe);
    const auto soma = [&posicao](const char* campo, double largura) {
        return Elemento::soma(QLatin1String(campo), {posicao.value(QLatin1String(campo)), 2, largura - 1, 0})
            .alinhamento(Qt::AlignRight | Qt::AlignVCenter)
            .pontos(8);
    };
    rel.resumo(Banda(8) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("QTD:"), {0, 2, 12, 0}).negrito().pontos(8)
                        << Elemento::contagem({12, 2, 20, 0}).pontos(8)
                        << Elemento::texto(QStringLiteral("Total . . . :"),
                                           {posicao.value(QStringLiteral("apolice")), 2, 36, 0})
                               .negrito()
                               .pontos(8)
                        << soma("comissao", 20) << soma("produtor", 20) << soma("imposto", 19)
                        << soma("gerente", 19) << soma("corretora", 22));
    rel.rodapePagina(RodapeComissao(w));
    return rel;
}

TFrmComissaoInd::TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmComissaoInd"));
    setWindowTitle(QStringLiteral("Relatório de Comissão Individual/Adesão"));
    auto* raiz = new QVBoxLayout(this);
    FaixaFiltro faixa(this, nullptr);
    faixa.periodo("Produção", meproducaoini, "", meproducaofin, "");
    MascaraData(meproducaoini);
    MascaraData(meproducaofin);
    cbseguradora = faixa.cadastrada("Seguradora", "");
    cbfilial = faixa.cadastrada("Filial", "");
    auto* tipo = CaixaOpcoes(this, "Tipo");
    rbindividual = Opcao(tipo, "Individual", "", true);
    rbadesao = Opcao(tipo, "Adesão", "");
    faixa.linhaInteira(tipo);
    raiz->addLayout(faixa.grade());
    EstiloBarra barra{nullptr, nullptr, true, true};
    BarraRelatorio(this, raiz, btrelatorio, btsair, barra);

    m_conv = new FiltroConvencoes(this);
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            RC::MsgFilialNaoCadastrada);
    m_conv->campoCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                            RC::MsgSeguradoraNaoCadastrada);
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmComissaoInd::visualizar);
}

void TFrmComissaoInd::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] {
        CarregaFiliaisUsuario(cbfilial, m_ctx.usuario());
        EncheListaRelatorio(cbseguradora, ControlePropostas::seguradoras());
    });
    meproducaoini->setFocus();
}

void TFrmComissaoInd::visualizar() {
    if (isBlankDate(meproducaoini->text()) || isBlankDate(meproducaofin->text())) {
        meproducaoini->setFocus();
        Mensagens::informa(this, RC::MsgDigitePeriodo);
        return;
    }
    if (!ValidaDataCampo(meproducaoini) || !ValidaDataCampo(meproducaofin))
        return;
    RC::FiltroComissaoInd f;
    f.inicio = TextoParaData(meproducaoini->text());
    f.fim = TextoParaData(meproducaofin->text());
    f.textoInicio = meproducaoini->text();
    f.textoFim = meproducaofin->text();
    f.adesao = rbadesao->isChecked();
    f.filial = cbfilial->currentText();
    f.seguradora = cbseguradora->currentText();
    f.usuario = m_ctx.usuario();
    ExecutaSlot(this, [&] {
        const std::optional<RC::Consulta> consulta =
            ConsultaComissao(this, cbfilial, cbseguradora, [&] { return RC::ConsultaComissaoInd(f); });
        if (!consulta)
            return;
        const RC::Consulta& c = *consulta;
        const Relatorio::Linhas linhas = Relatorio::linhasDe(RC::LinhasComissaoInd(c, RC::LeParametros()));
        if (!Relatorio::confereTamanho(linhas.size(), this))
            return;
        Relatorio::visualiza(DefinicaoComissaoInd(c.titulo).monta(linhas), this);
    });
}

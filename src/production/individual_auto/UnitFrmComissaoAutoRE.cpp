#include "production/individual_auto/UnitFrmComissaoAutoRE.h"

#include "production/individual_auto/BandasComissao.h"
#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QHash>
#include <QRadioButton>

namespace RC = RelatoriosComissao;

Relatorio::Definicao DefinicaoComissaoAutoRE(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    const QString f = QStringLiteral("#,##0.00");
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    };
    const Coluna colunas[] = {{"Nome do Segurado", "nomecliente", 45, false},
                              {"Seguradora", "nomeseguradora", 26, false},
                              {"Veículo", "veiculo", 26, false},
                              {"Nº Proposta", "proposta", 21, false},
                              {"Vigência", "efetivacao", 18, false},
                              {"P. Liq.", "vlrcomissionado", 20, true},
                              {"Com %", "comA", 13, true},
                              {"Desc. %", "descA", 14, true},
                              {"Comissão", "comissao", 19, true},
                              {"Produtor", "produtor", 19, true},
                              {"Imposto", "imposto", 18, true},
                              {"Ger. Geral", "gerente", 18, true},
                              {"Corretora", "corretora", 20, true}};
    Banda cabecalho = cabecalhoPadrao(titulo, w);
    Banda colunasBanda(7);
    Banda detalhe(5);
    double x = 0;
    QHash<QString, QPair<double, double>> posicao; // x and width of each column
    for (const Coluna& c : colunas) {
        posicao.insert(QLatin1String(c.campo), {x, c.largura - 1});
        const Qt::Alignment a =
            c.valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        colunasBanda << Elemento::texto(QString::fromUtf8(c.titulo), {x, 1, c.largura - 1, 0})
                            .negrito()
                            .pontos(8)
                            .alinhamento(a);
        detalhe << Elemento::campo(QLatin1String(c.campo), {x, 0.5, c.largura - 1, 0},
                                   c.valor ? f : QString())
                       .pontos(8)
                       .alinhamento(a);
        x += c.largura;
    }
    colunasBanda << Elemento::linha({0, 6.5}, {w, 6.5});
    rel.cabecalhoPagina(cabecalho);
    rel.cabecalhoColunas(colunasBanda);
    rel.detalhe(detalhe);
    const auto soma = [&posicao](const char* campo) {
        const QPair<double, double> p = posicao.value(QLatin1String(campo));
        return Elemento::soma(QLatin1String(campo), {p.first, 2, p.second, 0})
            .alinhamento(Qt::AlignRight | Qt::AlignVCenter)
            .pontos(8);
    };
    rel.resumo(Banda(8) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("QTD:"), {0, 2, 12, 0}).negrito().pontos(8)
                        << Elemento::contagem({12, 2, 20, 0}).pontos(8)
                        << Elemento::texto(QStringLiteral("Total . . . :"),
                                           {posicao.value(QStringLiteral("proposta")).first, 2, 36, 0})
                               .negrito()
                               .pontos(8)
                        << soma("vlrcomissionado") << soma("comissao") << soma("produtor") << soma("imposto")
                        << soma("gerente") << soma("corretora"));
    rel.rodapePagina(RodapeComissao(w));
    return rel;
}

TFrmComissaoAutoRE::TFrmComissaoAutoRE(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioComissao(parent, ctx, "TFrmComissaoAutoRE",
                            QStringLiteral("Relatório de Comissão Auto/RE/Consórcio/Vidas")) {
    FaixaFiltro faixa(this, nullptr);
    faixa.periodo("Produção", meproducaoini, "", meproducaofin, "");
    auto* tipo = CaixaOpcoes(this, "Tipo");
    rbAuto = Opcao(tipo, "Auto", "", true);
    rbRE = Opcao(tipo, "RE", "");
    rbConsorcio = Opcao(tipo, "Consórcio", "");
    rbVidas = Opcao(tipo, "Vidas", "");
    faixa.linhaInteira(tipo);
    cbfilial = faixa.cadastrada("Filial", "");
    cbseguradora = faixa.cadastrada("Seguradora", "");
    conclui(faixa, EstiloBarra{nullptr, nullptr, false, true});
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
    VariantePeriodo v;
    v.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(meproducaoini, meproducaofin, v);
}

void TFrmComissaoAutoRE::visualizar() {
    if (!conferePeriodo(true))
        return;
    RC::FiltroComissaoAuto f;
    preenche(f);
    f.ramo = rbRE->isChecked()          ? RC::Ramo::RE
             : rbConsorcio->isChecked() ? RC::Ramo::Consorcio
             : rbVidas->isChecked()     ? RC::Ramo::Vidas
                                        : RC::Ramo::Auto;
    mostra([&] { return RC::ConsultaComissaoAuto(f); },
           [](const RC::Consulta& c) {
               RC::AtualizaCom1(c);
               return RC::LinhasComissaoAuto(c, RC::LeParametros());
           },
           DefinicaoComissaoAutoRE);
}

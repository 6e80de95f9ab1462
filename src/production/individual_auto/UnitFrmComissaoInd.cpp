#include "production/individual_auto/UnitFrmComissaoInd.h"

#include "production/individual_auto/BandasComissao.h"
#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"

#include <QGroupBox>
#include <QHash>
#include <QRadioButton>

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

TFrmComissaoInd::TFrmComissaoInd(QWidget* parent, ContextoSessao& ctx)
    : FormRelatorioComissao(parent, ctx, "TFrmComissaoInd",
                            QStringLiteral("Relatório de Comissão Individual/Adesão")) {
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
    conclui(faixa, EstiloBarra{nullptr, nullptr, true, true});
}

void TFrmComissaoInd::visualizar() {
    if (!conferePeriodo(true))
        return;
    RC::FiltroComissaoInd f;
    preenche(f);
    f.adesao = rbadesao->isChecked();
    mostra([&] { return RC::ConsultaComissaoInd(f); },
           [](const RC::Consulta& c) { return RC::LinhasComissaoInd(c, RC::LeParametros()); },
           DefinicaoComissaoInd);
}

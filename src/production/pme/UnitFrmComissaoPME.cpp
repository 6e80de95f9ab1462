#include "production/pme/UnitFrmComissaoPME.h"

#include "reports/ColunasRelatorio.h"
#include "ui/FiltroRelatorio.h"

#include <QLineEdit>

Relatorio::Linhas LinhasComissaoPme(const ComissaoPme& r) {
    Relatorio::Linhas linhas;
    for (const LinhaComissaoPme& l : r.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("nomecliente"), l.segurado},
                                   {QStringLiteral("nomeseguradora"), l.seguradora},
                                   {QStringLiteral("nomevendedor"), l.vendedor},
                                   {QStringLiteral("proposta"), l.proposta},
                                   {QStringLiteral("apolice"), l.apolice},
                                   {QStringLiteral("efetivacao"), l.vigencia},
                                   {QStringLiteral("valor"), l.valor.paraDouble()},
                                   {QStringLiteral("produtor"), l.produtor.paraDouble()},
                                   {QStringLiteral("imposto"), l.imposto.paraDouble()},
                                   {QStringLiteral("gergeral"), l.gerGeral.paraDouble()},
                                   {QStringLiteral("corretora"), l.corretora.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoComissaoPme(const ComissaoPme& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(
        Banda(16) << Elemento::imagem(logotipo(), {0, 0, 30, 14})
                  << Elemento::memo(r.titulo, {35, 2, w - 35, 12}).negrito().nome(QStringLiteral("titulo")));
    const QList<Coluna> colunas = {{"Nome do Segurado", "nomecliente", 45},
                                   {"Seguradora", "nomeseguradora", 25},
                                   {"Vendedor", "nomevendedor", 22},
                                   {"Nº Proposta", "proposta", 20},
                                   {"Apólice", "apolice", 20},
                                   {"Vigência", "efetivacao", 18, "dd/MM/yyyy"},
                                   {"P. Liq.", "valor", 20, "#,##0.00", true},
                                   Coluna::fixa("Com %", "50,0", 12, true),
                                   {"Produtor", "produtor", 20, "#,##0.00", true},
                                   {"Imposto", "imposto", 18, "#,##0.00", true},
                                   {"Ger. Geral", "gergeral", 18, "#,##0.00", true},
                                   {"Corretora", "corretora", 19, "#,##0.00", true}};
    Banda cab(6), det(5), resumo(7);
    const QHash<QString, double> x = colunasLadoALado(colunas, cab, det);
    resumo << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QTD:"), {0, 1.5, 10, 0}).negrito()
           << Elemento::contagem({10, 1.5, 15, 0}).nome(QStringLiteral("qtd"));
    for (const Coluna& c : colunas) {
        if (c.campo == QLatin1String("valor"))
            resumo << Elemento::texto(QStringLiteral("Total . . . :"), {x.value(c.campo) - 25, 1.5, 24, 0})
                          .negrito()
                          .pontos(7);
        if (c.formato == QLatin1String("#,##0.00"))
            resumo << Elemento::soma(c.campo, {x.value(c.campo), 1.5, c.largura - 1, 0})
                          .pontos(7)
                          .nome(c.campo)
                          .direita();
    }
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(resumo);
    rel.rodapePagina(
        Banda(6)
        << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1, 30, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Data/Hora:"), {60, 1, 18, 0}).pontos(8)
        << Elemento::sistema(Sistema::DataHora, {78, 1, 40, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Pág:"), {150, 1, 10, 0}).pontos(8)
        << Elemento::sistema(Sistema::Pagina, {160, 1, 15, 0}).pontos(8)
        << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 50, 1, 50, 0}).pontos(8).direita());
    return rel;
}

TFrmComissaoPME::TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório de Comissão - Plano de Saúde Empresarial"),
                       false) {
    forma().periodo(QStringLiteral("Produção"), QStringLiteral("meproducaoini"),
                    QStringLiteral("meproducaofin"), &meproducaoini, &meproducaofin);
    listasSeguradoraFilial(false);
    concluiForma();
}

void TFrmComissaoPME::visualizar() {
    if (!m_filtro->confere(QStringLiteral("Digite o Período da Produção!")))
        return;
    const ComissaoPme r = RelatorioComissaoPme(filtros<FiltrosComissaoPme>());
    Relatorio::visualiza(DefinicaoComissaoPme(r).monta(LinhasComissaoPme(r)), this);
}

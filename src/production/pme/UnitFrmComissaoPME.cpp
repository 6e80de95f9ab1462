#include "production/pme/UnitFrmComissaoPME.h"

#include "access/ContextoSessao.h"
#include "production/pme/FormaRelatorioPme.h"
#include "ui/ErrosSlot.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        const char* formato;
        bool direita;
    };
    const QList<Coluna> colunas = {{"Nome do Segurado", "nomecliente", 45, "", false},
                                   {"Seguradora", "nomeseguradora", 25, "", false},
                                   {"Vendedor", "nomevendedor", 22, "", false},
                                   {"Nº Proposta", "proposta", 20, "", false},
                                   {"Apólice", "apolice", 20, "", false},
                                   {"Vigência", "efetivacao", 18, "dd/MM/yyyy", false},
                                   {"P. Liq.", "valor", 20, "#,##0.00", true},
                                   {"Com %", "", 12, "", true},
                                   {"Produtor", "produtor", 20, "#,##0.00", true},
                                   {"Imposto", "imposto", 18, "#,##0.00", true},
                                   {"Ger. Geral", "gergeral", 18, "#,##0.00", true},
                                   {"Corretora", "corretora", 19, "#,##0.00", true}};
    Banda cab(6), det(5), resumo(7);
    double x = 0;
    resumo << Elemento::linha({0, 0.5}, {w, 0.5})
           << Elemento::texto(QStringLiteral("QTD:"), {0, 1.5, 10, 0}).negrito()
           << Elemento::contagem({10, 1.5, 15, 0}).nome(QStringLiteral("qtd"));
    for (const Coluna& c : colunas) {
        const QString campo = QLatin1String(c.campo);
        Elemento t =
            Elemento::texto(QString::fromUtf8(c.titulo), {x, 1, c.largura - 1, 0}).negrito().pontos(7);
        Elemento d =
            campo.isEmpty()
                ? Elemento::texto(QStringLiteral("50,0"), {x, 0.5, c.largura - 1, 0}).pontos(7)
                : Elemento::campo(campo, {x, 0.5, c.largura - 1, 0}, QLatin1String(c.formato)).pontos(7);
        cab << (c.direita ? t.direita() : t);
        det << (c.direita ? d.direita() : d);
        if (campo == QLatin1String("valor"))
            resumo
                << Elemento::texto(QStringLiteral("Total . . . :"), {x - 25, 1.5, 24, 0}).negrito().pontos(7);
        if (QString::fromLatin1(c.formato) == QLatin1String("#,##0.00"))
            resumo << Elemento::soma(campo, {x, 1.5, c.largura - 1, 0}).pontos(7).nome(campo).direita();
        x += c.largura;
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

TFrmComissaoPME::TFrmComissaoPME(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório de Comissão - Plano de Saúde Empresarial"));
    FormaRelatorioPme forma(this, ctx.usuario());
    m_filtro = forma.filtro();
    using T = ListaCadastro::Tipo;
    forma.periodo(QStringLiteral("Produção"), QStringLiteral("meproducaoini"),
                  QStringLiteral("meproducaofin"), &meproducaoini, &meproducaofin);
    cbseguradora =
        forma.lista(QStringLiteral("Seguradora"), T::Seguradora, QStringLiteral("cbseguradora"), false);
    cbfilial = forma.lista(QStringLiteral("Filial"), T::Filial, QStringLiteral("cbfilial"), false);
    forma.botoes(&btrelatorio, &BitBtn1);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmComissaoPME::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(false); });
}

void TFrmComissaoPME::visualizar() {
    if (!m_filtro->confere(QStringLiteral("Digite o Período da Produção!")))
        return;
    FiltrosComissaoPme f;
    f.inicio = m_filtro->inicio();
    f.fim = m_filtro->fim();
    f.textoInicio = m_filtro->textoInicio();
    f.textoFim = m_filtro->textoFim();
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.usuario = m_ctx.usuario();
    const ComissaoPme r = RelatorioComissaoPme(f);
    Relatorio::visualiza(DefinicaoComissaoPme(r).monta(LinhasComissaoPme(r)), this);
}

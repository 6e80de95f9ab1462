/*
 * Builds the two call-center report dialogs and the report layouts they print. Both share the
 * period bar from Periodo and get the current month when shown. The ABC screen does this only on
 * its first show. The ABC screen gathers its options and lists into a FiltroCurvaAbc, and
 * MontaCurvaAbc computes the rows inside ExecutaSlot. It lays them out with
 * DefinicaoCurvaAbcCallCenter. The chart screen checks its own dates, counts contacts by origin
 * and draws them as bars through DefinicaoGraficoOrigem. Each opens the built report over its
 * dialog with Relatorio::visualiza.
 */
#include "callcenter/UnitFrmCallCenterABC.h"

#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/core/Atendimento.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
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

namespace {

// The period bar both screens share; Enter, focus colour and the date checks of a report screen.
QHBoxLayout* Periodo(QWidget* form, QLineEdit*& ini, QLineEdit*& fim, FiltroConvencoes* conv) {
    // Both screens give their period fields the same object names, meproducaoini and
    // meproducaofin.
    ini = new QLineEdit(form);
    ini->setObjectName(QStringLiteral("meproducaoini"));
    fim = new QLineEdit(form);
    fim->setObjectName(QStringLiteral("meproducaofin"));
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Período"), form));
    l->addWidget(ini);
    l->addWidget(new QLabel(QStringLiteral("à"), form));
    l->addWidget(fim);
    l->addStretch();
    // Each field first gets the date conventions, and then the two are tied together as one
    // period.
    conv->campoData(ini);
    conv->campoData(fim);
    // VariantePeriodo keeps its defaults; only limpaEVoltaAoInicio is switched on for this bar.
    VariantePeriodo v;
    v.limpaEVoltaAoInicio = true;
    conv->campoPeriodo(ini, fim, v);
    return l;
}

// Fills the first and last day of today's month. daysInMonth gives the end, so a leap-year
// February runs from day 1 to day 29 and a 30-day month ends on day 30.
void MesCorrente(QLineEdit* ini, QLineEdit* fim) {
    const QDate hoje = QDate::currentDate();
    ini->setText(DataParaTexto(QDate(hoje.year(), hoje.month(), 1)));
    fim->setText(DataParaTexto(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
}

} // namespace

// Portrait A4 layout with one row per producer and its count. segundaColuna adds an "Origem"
// column at x 75 in both the header and the detail band, so the two bands stay in step. The rows
// passed to monta must carry the fields vendedor, qtd and, with the second column, segunda.
Relatorio::Definicao DefinicaoCurvaAbcCallCenter(const QString& titulo, bool segundaColuna) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    // w is the usable width; the QTD column is placed from the right edge (w - 30, 30 wide), so it
    // stays right-aligned whatever the paper.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    Banda cab(7);
    cab << Elemento::linha({0, 0.5}, {w, 0.5})
        << Elemento::texto(QStringLiteral("Produtor"), {0, 1.5, 70, 0}).negrito();
    if (segundaColuna)
        cab << Elemento::texto(QStringLiteral("Origem"), {75, 1.5, 70, 0}).negrito();
    cab << Elemento::texto(QStringLiteral("QTD"), {w - 30, 1.5, 30, 0}).negrito().direita();
    rel.cabecalhoColunas(cab);
    // A long name goes on on a second line of its column.
    Banda det(5);
    det << Elemento::campo(QStringLiteral("vendedor"), {0, 0, 70, 5});
    if (segundaColuna)
        det << Elemento::campo(QStringLiteral("segunda"), {75, 0, 70, 5});
    det << Elemento::campo(QStringLiteral("qtd"), {w - 30, 0.5, 30, 0}, QStringLiteral("#,##0")).direita();
    rel.detalhe(det);
    // The summary adds up qtd under the element name "total", with the same "#,##0" format as the
    // detail rows.
    rel.resumo(Banda(8) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 2, 40, 0}).negrito()
                        << Elemento::soma(QStringLiteral("qtd"), {w - 30, 2, 30, 0}, QStringLiteral("#,##0"))
                               .nome(QStringLiteral("total"))
                               .negrito()
                               .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// Landscape page whose whole content is one title band 170 tall: logo, bold 12-point title and,
// below them, a bar chart 145 tall. Each count becomes a double for the chart.
Relatorio::Definicao DefinicaoGraficoOrigem(const QString& titulo, const QList<BarraOrigem>& barras) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    QList<Barra> serie;
    for (const BarraOrigem& b : barras)
        serie << Barra{b.rotulo, double(b.quantidade)};
    // The chart lambda captures serie by value, so its bars still exist when the report is built
    // after this function has returned.
    rel.titulo(
        Banda(170)
        << Elemento::imagem(logotipo(), {0, 0, 30, 15})
        << Elemento::texto(titulo, {35, 3, w - 70, 0}).negrito().pontos(12).nome(QStringLiteral("titulo"))
        << Elemento::grafico([serie](const Contexto&) { return serie; }, {0, 22, w, 145})
               .preenchimento(Qt::red)
               .legenda(QStringLiteral("Origem"))
               .mostraValores(true)
               .nome(QStringLiteral("grafico")));
    return rel;
}

// Lays out the period, two radio groups, seven filter lists and the buttons. The branch, product,
// insurer and producer lists start without items and are filled on the first show.
TFrmCallCenterABC::TFrmCallCenterABC(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setObjectName(QStringLiteral("TFrmCallCenterABC"));
    setWindowTitle(QStringLiteral("Relatório - Curva ABC Call Center"));
    m_conv = new FiltroConvencoes(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(Periodo(this, meproducaoini, meproducaofin, m_conv));
    auto* grupos = new QHBoxLayout;
    raiz->addLayout(grupos);
    grupos->addWidget(GrupoAtendimento(this, QStringLiteral("Opção"),
                                       {{rbOrigem, "rbOrigem", "Origem"},
                                        {rbVendido, "rbVendido", "Vendido"},
                                        {rbVendidoN, "rbVendidoN", "Não Vendido"},
                                        {rbSeguradora, "rbSeguradora", "Seguradora"}}));
    // Origem is the default option, matching the fallback filtro() uses when no other option is
    // checked.
    rbOrigem->setChecked(true);
    grupos->addWidget(GrupoAtendimento(
        this, QStringLiteral("Período de"),
        {{rbCadastro, "rbCadastro", "Cadastro"}, {rbAgendamento, "rbAgendamento", "Agendamento"}}));
    rbCadastro->setChecked(true);
    auto* filtros = new QGridLayout;
    raiz->addLayout(filtros);
    cbfilial = ListaAtendimento(this, "cbfilial");
    // "SMARTZAP" is one of the origins the filter takes, so it is one of the list's items.
    cborigem =
        ListaAtendimento(this, "cborigem",
                         {QStringLiteral("CHAT"), QStringLiteral("CONTRATE"), QStringLiteral("LIGAÇÃO"),
                          QStringLiteral("ME LIGUE"), QStringLiteral("SMARTZAP")});
    cbresultado = ListaAtendimento(
        this, "cbresultado",
        {QStringLiteral("EM NEGOCIAÇÃO"), QStringLiteral("NÃO VENDIDO"), QStringLiteral("VENDIDO")});
    cbturnoII = ListaAtendimento(this, "cbturnoII", {QStringLiteral("MANHÃ"), QStringLiteral("TARDE")});
    cbprodutoII = ListaAtendimento(this, "cbprodutoII");
    cbcia = ListaAtendimento(this, "cbcia");
    cbvendedor = ListaAtendimento(this, "cbvendedor");
    RotulosAcima(filtros, this,
                 {{"Filial", cbfilial},
                  {"Origem", cborigem},
                  {"Resultado", cbresultado},
                  {"Turno", cbturnoII},
                  {"Produto", cbprodutoII},
                  {"Seguradora", cbcia},
                  {"Vendedor", cbvendedor}},
                 0, 4);
    raiz->addLayout(BotoesAtendimento(this, QStringLiteral("Visualizar"), QStringLiteral("Relatório"),
                                      [this] { visualizar(); }));
    // Each filter list is registered as a Lista field under the same label it shows above it.
    const std::pair<QComboBox*, const char*> listas[] = {
        {cbfilial, "Filial"},     {cborigem, "Origem"},  {cbresultado, "Resultado"}, {cbturnoII, "Turno"},
        {cbprodutoII, "Produto"}, {cbcia, "Seguradora"}, {cbvendedor, "Vendedor"}};
    for (const auto& [lista, rotulo] : listas)
        m_conv->campo(lista, TipoCampo::Lista, QString::fromUtf8(rotulo));
    // At least 640 wide, as tall as the layout asks, and the dialog can't be resized.
    setFixedSize(sizeHint().expandedTo(QSize(640, 0)));
}

// QDialog handles the show first. m_exibido limits the month and the list loading to the first
// show, so a period typed before the dialog was hidden survives showing it again.
void TFrmCallCenterABC::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    // The flag is set before the database reads, so they are not tried again on a later show, even
    // if ExecutaSlot reports a failure.
    m_exibido = true;
    MesCorrente(meproducaoini, meproducaofin);
    ExecutaSlot(this, [this] {
        ItensEmBranco(cbfilial, FiliaisAtendimento());
        ItensEmBranco(cbprodutoII, ProdutosAtivos());
        ItensEmBranco(cbcia, SeguradorasAtendimento());
        ItensEmBranco(cbvendedor, ProdutoresComApelido());
    });
}

// Seguradora is tested first, then Vendido, then Não Vendido; with none of them checked the option
// is Origem. Each list gives its current text, which is empty when nothing is chosen.
FiltroCurvaAbc TFrmCallCenterABC::filtro() const {
    FiltroCurvaAbc f;
    f.inicio = meproducaoini->text();
    f.fim = meproducaofin->text();
    f.agendamento = rbAgendamento->isChecked();
    f.opcao = rbSeguradora->isChecked() ? OpcaoCurvaAbc::Seguradora
              : rbVendido->isChecked()  ? OpcaoCurvaAbc::Vendido
              : rbVendidoN->isChecked() ? OpcaoCurvaAbc::NaoVendido
                                        : OpcaoCurvaAbc::Origem;
    f.filial = cbfilial->currentText();
    f.origem = cborigem->currentText();
    f.resultado = cbresultado->currentText();
    f.turno = cbturnoII->currentText();
    f.produto = cbprodutoII->currentText();
    f.seguradora = cbcia->currentText();
    f.vendedor = cbvendedor->currentText();
    return f;
}

// When MontaCurvaAbc fails inside ExecutaSlot, no report opens. The title and whether the second
// column appears come from the computed curve, not from the screen.
void TFrmCallCenterABC::visualizar() {
    CurvaAbc curva;
    if (!ExecutaSlot(this, [&] { curva = MontaCurvaAbc(filtro()); }))
        return;
    Relatorio::visualiza(DefinicaoCurvaAbcCallCenter(curva.titulo, curva.segundaColuna).monta(curva.linhas),
                         this);
}

// Only the period and three options; there are no filter lists, so m_conv handles just the period
// bar.
TFrmCallCenterGrafco::TFrmCallCenterGrafco(QWidget* pai, ContextoSessao&) : QDialog(pai) {
    setObjectName(QStringLiteral("TFrmCallCenterGrafco"));
    setWindowTitle(QStringLiteral("Gráfico - Call Center por Origem"));
    m_conv = new FiltroConvencoes(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(Periodo(this, meproducaoini, meproducaofin, m_conv));
    raiz->addWidget(GrupoAtendimento(this, QStringLiteral("Opção"),
                                     {{rbGeral, "rbGeral", "Geral"},
                                      {rbVendido, "rbVendido", "Vendido"},
                                      {rbVendidoN, "rbVendidoN", "Não Vendido"}}));
    rbGeral->setChecked(true);
    raiz->addLayout(BotoesAtendimento(this, QStringLiteral("Visualizar"), QStringLiteral("Relatório"),
                                      [this] { visualizar(); }));
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

// Unlike the ABC screen, every show puts the current month back, replacing whatever period was
// typed.
void TFrmCallCenterGrafco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MesCorrente(meproducaoini, meproducaofin);
}

OpcaoGraficoOrigem TFrmCallCenterGrafco::opcao() const {
    return rbVendido->isChecked()    ? OpcaoGraficoOrigem::Vendido
           : rbVendidoN->isChecked() ? OpcaoGraficoOrigem::NaoVendido
                                     : OpcaoGraficoOrigem::Geral;
}

// The period is checked here: blank fields first, then dates that don't parse. Either case shows a
// message and builds nothing.
void TFrmCallCenterGrafco::visualizar() {
    if (isBlankDate(meproducaoini->text()) || isBlankDate(meproducaofin->text())) {
        meproducaoini->setFocus();
        Mensagens::informa(this, QStringLiteral("Preencha o Período!"));
        return;
    }
    const QDate inicio = TextoParaData(meproducaoini->text());
    const QDate fim = TextoParaData(meproducaofin->text());
    if (!inicio.isValid() || !fim.isValid()) {
        (inicio.isValid() ? meproducaofin : meproducaoini)->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    const QList<BarraOrigem> barras = BarrasOrigem(ContagemPorOrigem(inicio, fim, opcao()));
    // The title uses the texts as typed, while the counts use the parsed dates.
    const QString titulo = TituloGraficoOrigem(meproducaoini->text(), meproducaofin->text(), opcao());
    // All the content is in the title band, so monta gets no rows.
    Relatorio::visualiza(DefinicaoGraficoOrigem(titulo, barras).monta({}), this);
}

/*
 * Builds the chart tab's widgets into TFrmReceber's fields and draws the documents of a due period
 * as three bars. The constructor lays out the two due dates, the client code with its name label,
 * the "G&erar" button and an empty chart. The button runs geraGrafico, which reads the period and
 * the optional client, keeps the totals from BarrasDoPeriodo in m_barras, and rebuilds the chart's
 * series and axes from them. instalaConvencoes adds the date rules, the client's exit check and
 * its F10 lookup.
 */
#include "receivables/AbaGraficoReceber.h"

#include "documents/ChassiDocumento.h"
#include "receivables/UnitFrmReceber.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmClientes.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

AbaGraficoReceber::AbaGraficoReceber(TFrmReceber& f) : m_f(f) {
    m_f.tabGrafico = this;
    m_f.layoutGrafico = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    m_f.mevenctoinicial = new QLineEdit(this);
    m_f.mevenctofinal = new QLineEdit(this);
    m_f.edclienteII = new QLineEdit(this);
    // Nine characters, the same limit as edcliente on the Lançamento tab.
    m_f.edclienteII->setMaxLength(9);
    m_f.lbclienteII = new QLabel(this);
    m_f.SpeedButton3 = new QPushButton(QStringLiteral("G&erar"), this);
    m_f.SpeedButton3->setAutoDefault(false);
    linha->addWidget(Rotulo("Vencimento", this));
    linha->addWidget(m_f.mevenctoinicial);
    linha->addWidget(Rotulo("à", this));
    linha->addWidget(m_f.mevenctofinal);
    linha->addWidget(Rotulo("Cliente", this));
    linha->addWidget(m_f.edclienteII);
    linha->addWidget(m_f.lbclienteII, 1);
    linha->addWidget(m_f.SpeedButton3);
    m_f.layoutGrafico->addLayout(linha);
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Gráfico - Documentos à Receber"));
    m_f.Chart1 = new QChartView(grafico, this);
    m_f.layoutGrafico->addWidget(m_f.Chart1, 1);
    // The connection's context is &m_f, so it ends when the screen is destroyed; protegido wraps
    // the call.
    connect(m_f.SpeedButton3, &QPushButton::clicked, &m_f,
            [this] { m_f.protegido([this] { geraGrafico(); }); });
}

// Registered as edclienteII's exit check in instalaConvencoes; its result is what that exit
// returns.
bool AbaGraficoReceber::saiClienteII() {
    return SaiCodigoComNome(&m_f, m_f.edclienteII, m_f.lbclienteII, NomeCliente,
                            QStringLiteral("Cliente não Localizado"), true);
}

void AbaGraficoReceber::geraGrafico() {
    // Cleared first, so after any early return below barras() is empty, even though the chart
    // keeps its earlier bars.
    m_barras = BarrasReceber();
    // A blank date returns with no message and no redraw.
    if (isBlankDate(m_f.mevenctoinicial->text()) || isBlankDate(m_f.mevenctofinal->text()))
        return;
    const QDate inicio = TextoParaData(m_f.mevenctoinicial->text());
    const QDate fim = TextoParaData(m_f.mevenctofinal->text());
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::mostra(&m_f, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    std::optional<int> cliente;
    // With no typed client, cliente stays empty for BarrasDoPeriodo.
    if (!m_f.edclienteII->text().trimmed().isEmpty()) {
        cliente = InteiroDoCampo(m_f.edclienteII->text());
        // Text that InteiroDoCampo cannot read as a number stops here with the not-found message.
        if (!cliente) {
            Mensagens::informa(&m_f, QStringLiteral("Cliente não Localizado"));
            return;
        }
    }
    m_barras = BarrasDoPeriodo(inicio, fim, cliente);
    QChart* grafico = m_f.Chart1->chart();
    // Series and axes are removed before they are rebuilt, so repeated clicks on "G&erar" do not
    // stack old bars or axes.
    grafico->removeAllSeries();
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    // Each bar is its own series: a series writes one text on its bars, and each bar shows its share
    // of the three.
    const char* const nomes[] = {"Total Geral", "Total Pago", "Total à Receber"};
    const QColor cores[] = {QColor(0x00, 0x80, 0x40), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0x00)};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto* eixoX = new QBarCategoryAxis;
    // One empty category: all three series attach to it.
    eixoX->append(QString());
    eixoX->setLabelsVisible(false); // the legend names the bars
    grafico->addAxis(eixoX, Qt::AlignBottom);
    auto* eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("%.2f")); // "#,##0.00": the chart writes numbers in its locale
    grafico->addAxis(eixoY, Qt::AlignLeft);
    grafico->setLocale(br);
    grafico->setLocalizeNumbers(true);
    // The largest of the three values, used to scale the value axis.
    double maior = 0;
    for (int i = 0; i < 3; ++i) {
        // The legend entry carries the amount, e.g. "Total Pago (" + the formatted paid value +
        // ")".
        auto* barra = new QBarSet(QString::fromUtf8(nomes[i]) + QStringLiteral(" (") +
                                  m_barras.valor(i).formata() + QStringLiteral(")"));
        barra->append(m_barras.valor(i).paraDouble());
        barra->setColor(cores[i]);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setBold(true);
        barra->setLabelFont(fonte);
        barra->setLabelColor(Qt::white);
        auto* serie = new QBarSeries;
        serie->append(barra);
        // A fixed text, not a value placeholder: a share of 37.54 becomes "37,5%" with the
        // Brazilian decimal comma.
        serie->setLabelsFormat(br.toString(m_barras.percentual(i), 'f', 1) + QStringLiteral("%"));
        serie->setLabelsVisible(true);
        serie->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        grafico->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        maior = std::max(maior, m_barras.valor(i).paraDouble());
    }
    // Adds 5% headroom so the inside-end labels fit. For example, a largest bar of 2000 gives a
    // top of 2100; when all values are zero the range is 0 to 1, so the axis still has a span.
    eixoY->setRange(0, maior > 0 ? maior * 1.05 : 1);
    // Replaces the constructor's title with the dates as typed.
    grafico->setTitle(QStringLiteral("Gráfico - Documentos à Receber no Périodo de : ") +
                      m_f.mevenctoinicial->text() + QStringLiteral(" à ") + m_f.mevenctofinal->text());
}

void AbaGraficoReceber::instalaConvencoes(FiltroConvencoes* conv) {
    conv->campoData(m_f.mevenctoinicial);
    conv->campoData(m_f.mevenctofinal);
    conv->campoPeriodo(m_f.mevenctoinicial, m_f.mevenctofinal);
    conv->campoDigitos(m_f.edclienteII);
    conv->aoSair(m_f.edclienteII, [this] { return saiClienteII(); });
    // F10 in the client field opens the client registry's lookup.
    ConsultaF10(conv, m_f.edclienteII, [this] { AbreConsulta<TFrmClientes>(&m_f, m_f.contexto()); });
}

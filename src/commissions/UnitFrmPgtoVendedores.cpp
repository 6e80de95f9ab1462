/*
 * Dialog for paying producers. visualizar reads the period and filters, asks for a payment date,
 * and recalculates each producer's balance for the period while a progress bar advances. It then
 * either writes one PDF statement per producer, or computes the payment, posts it when the date
 * was confirmed, and previews the listings or writes the workbook. Each run clears m_pdfs and
 * m_planilha; only the PDF and Excel paths fill them again, for pdfsGerados and planilhaGerada.
 */
#include "commissions/UnitFrmPgtoVendedores.h"

#include "access/ContextoSessao.h"
#include "commissions/FiltroProdutores.h"
#include "commissions/RelatoriosPagamento.h"
#include "commissions/core/CadastrosComissao.h"
#include "finance/RegistrosZero.h"
#include "finance/SaldoProdutor.h"
#include "reports/PdfPorPessoa.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPgtoVendedores::TFrmPgtoVendedores(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmPgtoVendedores"));
    setWindowTitle(QStringLiteral("Relatório - Pagamento dos Produtores"));
    montaTela();

    // The period edits get their conventions first; the three lists are then registered as list
    // fields under their labels.
    m_conv = ConvencoesPeriodoProdutores(this, meinicial, mefinal);
    m_conv->campo(cbvendedor, TipoCampo::Lista, QStringLiteral("Produtor"));
    // saiSeguradora runs when the insurer list is left; it refocuses the list and shows a message
    // before returning false.
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));

    // Only visualizar goes through ConectaSlot; closing needs no error handling and is connected
    // directly.
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    ExecutaSlot(this, [this] { carregaListas(); });
}

TFrmPgtoVendedores::~TFrmPgtoVendedores() = default;

void TFrmPgtoVendedores::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    LinhaPeriodoProdutores(this, g, 0, meinicial, mefinal);
    cbvendedor = ListaEditavel(this, "cbvendedor");
    cbseguradora = ListaEditavel(this, "cbseguradora");
    cbfilial = ListaEditavel(this, "cbfilial");
    LinhaFiltro(this, g, 1, "Produtor", cbvendedor);
    LinhaFiltro(this, g, 2, "Seguradora", cbseguradora);
    LinhaFiltro(this, g, 3, "Filial", cbfilial);
    chbonus = new QCheckBox(QStringLiteral("Bônus de Campanha"), this);
    chAntecipacao = new QCheckBox(QStringLiteral("Antecipação"), this);
    chAntecipacaoN = new QCheckBox(QStringLiteral("Não Antecipação"), this);
    auto* historicos = new QHBoxLayout;
    historicos->addWidget(chbonus);
    historicos->addWidget(chAntecipacao);
    historicos->addWidget(chAntecipacaoN);
    g->addLayout(historicos, 4, 0, 1, 2);
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(opcao);
    rbtela = new QRadioButton(QStringLiteral("Tela"), opcao);
    rbPDF = new QRadioButton(QStringLiteral("PDF"), opcao);
    rbtela->setChecked(true);
    lo->addWidget(rbtela);
    lo->addWidget(rbPDF);
    chExcel = new QCheckBox(QStringLiteral("Excel"), this);
    auto* saida = new QHBoxLayout;
    saida->addWidget(opcao);
    saida->addWidget(chExcel);
    g->addLayout(saida, 5, 0, 1, 2);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    // The calendar takes column 2 across rows 0 to 5, beside all the filter rows.
    g->addWidget(MonthCalendar1, 0, 2, 6, 1);
    raiz->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btrelatorio = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    // Neither button is auto-default, so Enter in a field does not press Visualizar or Sair.
    for (QPushButton* b : {btrelatorio, BitBtn1}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);
}

void TFrmPgtoVendedores::carregaListas() {
    EncheProdutores(cbvendedor);
    cbseguradora->clear();
    cbseguradora->addItems(FantasiasClientesPagamento());
    // The insurer starts blank, and filtro reads a blank insurer as no insurer filter.
    cbseguradora->setCurrentIndex(-1);
    EncheFiliaisUsuario(cbfilial, m_ctx.usuario());
}

// A blank name passes. A lookup that fails inside ExecutaSlot returns false without the "not
// registered" message.
bool TFrmPgtoVendedores::saiSeguradora() {
    const QString texto = cbseguradora->currentText();
    if (texto.isEmpty())
        return true;
    bool existe = false;
    if (!ExecutaSlot(this, [&] { existe = CodigoSeguradoraPorNome(texto).has_value(); }))
        return false;
    if (existe)
        return true;
    cbseguradora->setFocus();
    Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
    return false;
}

// Producer and branch come from CodigoEscolhido. An insurer name with no code throws Recusa
// instead of returning.
std::optional<FiltroPagamento> TFrmPgtoVendedores::filtro() {
    FiltroPagamento f;
    PeriodoEscolhido(meinicial, mefinal, f.inicio, f.fim);
    f.vendedor = CodigoEscolhido(cbvendedor, QStringLiteral("Produtor não Cadastrado!"), false);
    f.filial = CodigoEscolhido(cbfilial, QStringLiteral("Filial não Cadastrada!"), false);
    const QString seguradora = cbseguradora->currentText();
    if (!seguradora.isEmpty()) {
        f.seguradora = CodigoSeguradoraPorNome(seguradora);
        if (!f.seguradora)
            throw Recusa(QStringLiteral("Seguradora não Cadastrada!"));
    }
    f.bonus = chbonus->isChecked();
    f.antecipacao = chAntecipacao->isChecked();
    f.naoAntecipacao = chAntecipacaoN->isChecked();
    return f;
}

void TFrmPgtoVendedores::visualizar() {
    // A blank start or end date ends the run silently.
    if (isBlankDate(meinicial->text()) || isBlankDate(mefinal->text()))
        return;
    const std::optional<FiltroPagamento> f = filtro();
    if (!f)
        return;
    // The names were refused above with their own messages; now every field's kind.
    ConfereCampos(this);
    // The payment date, checked at once: a cancelled dialog pays nothing; a text that is no date stops.
    QString textoData = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The prompt starts with today's date; its result tells whether a payment will be posted.
    const bool confirmada = Mensagens::pedeTexto(this, QStringLiteral("Digite a Data do Pagamento"),
                                                 QStringLiteral("Data do Pagamento"), textoData);
    // When the prompt is cancelled, today's date stays and is used only for titles and PDF names;
    // nothing is posted below.
    QDate dataPagamento = QDate::currentDate();
    if (confirmada) {
        dataPagamento = DataPagamento(textoData);
        if (!dataPagamento.isValid()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                              Mensagens::Icone::Erro);
            return;
        }
    }
    const QString dataTexto = dataPagamento.toString(QStringLiteral("dd/MM/yyyy"));
    m_pdfs.clear();
    m_planilha.clear();

    // GaranteRegistrosZero runs before the producers of the period are listed and recalculated.
    GaranteRegistrosZero();
    const QList<int> produtores = ProdutoresDoPeriodo(*f);
    // With no producers the maximum is still 1, so the bar shows an empty range rather than Qt's
    // busy indicator for a 0 to 0 range.
    Gauge1->setMaximum(qMax(1, int(produtores.size())));
    Gauge1->setValue(0);
    for (int i = 0; i < produtores.size(); ++i) {
        RecalculaSaldoProdutorPagamento(produtores.at(i), f->inicio, f->fim);
        Gauge1->setValue(i + 1);
        // Repaints the bar between producers while keyboard and mouse input stay queued, so the
        // dialog cannot be used during the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    const bool excel = chExcel->isChecked();
    // Any choice other than Tela is PDF.
    if (!rbtela->isChecked()) {
        // "PDF": the statements only, one file per producer of the run; no payment is recorded.
        if (excel)
            return;
        QList<PdfPessoa> pessoas;
        for (const auto& [codigo, apelido] : ProdutoresDoPagamento(*f)) {
            // Each producer gets a copy of the filter narrowed to its own code. The lambda
            // captures that copy, so each statement is built only when its file is written.
            FiltroPagamento dele = *f;
            dele.vendedor = codigo;
            pessoas.append({apelido, codigo, [dele] {
                                return DefinicaoExtratoProdutor().monta(LinhasExtratoProdutores(dele));
                            }});
        }
        const QString pasta = PastaComissoesProdutores();
        // Each file name ends with a space, the payment date as yyyyMMdd and ".PDF"; the written
        // paths are kept in m_pdfs.
        m_pdfs = ExportaPDFPorPessoa(this, pasta,
                                     QLatin1Char(' ') + dataPagamento.toString(QStringLiteral("yyyyMMdd")) +
                                         QStringLiteral(".PDF"),
                                     pessoas);
        return;
    }

    // The amounts first, with the statement from the same moment: the posting compares what it pays with
    // what the clerk reviewed, and tells a producer whose account another station changed meanwhile.
    QList<ProdutorPagamento> pagamento;
    // For Excel the amounts are computed alone. On screen they are computed together with the
    // statement, which is previewed before the posting.
    if (excel) {
        pagamento = CalculaPagamento(*f);
    } else {
        const CalculoComExtrato calculo = CalculaPagamentoComExtrato(*f);
        pagamento = calculo.produtores;
        Relatorio::visualiza(DefinicaoExtratoProdutor().monta(calculo.extrato), this);
    }
    if (confirmada) {
        // The posting sorts the producers it did not pay into three lists: already paid on that
        // date, deleted by another station, and with balances changed since the calculation. Each
        // list that is not empty gets its own message.
        const ResultadoPostagem r = PostaPagamento(pagamento, *f, dataPagamento, m_ctx.usuario());
        // The listings show what was paid.
        pagamento = r.produtores;
        if (!r.pulados.isEmpty())
            Mensagens::informa(this, QStringLiteral("Pagamento já lançado em %1 para:\n%2")
                                         .arg(dataTexto, r.pulados.join(QLatin1Char('\n'))));
        if (!r.excluidos.isEmpty())
            Mensagens::informa(this, QStringLiteral("Excluídos em outra estação depois do cálculo, sem "
                                                    "pagamento lançado:\n%1")
                                         .arg(r.excluidos.join(QLatin1Char('\n'))));
        if (!r.alterados.isEmpty())
            Mensagens::informa(this, MensagemSaldosAlterados(r.alterados));
    }
    // After a posting, the entries it paid; else those it would pay.
    const QDate pago = confirmada ? dataPagamento : QDate();
    // The title names the branch or insurer only when that filter is set, using the text shown in
    // its list.
    const QString titulo = TituloPagamento(dataTexto, f->filial ? cbfilial->currentText() : QString(),
                                           f->seguradora ? cbseguradora->currentText() : QString());
    if (!excel) {
        Relatorio::visualiza(DefinicaoListagemPagamento(titulo).monta(LinhasListagemPagamento(pagamento)),
                             this);
        Relatorio::visualiza(DefinicaoCreditosSeguradora(titulo).monta(LinhasCreditosSeguradora(*f, pago)),
                             this);
        return;
    }
    // The workbook is built on "base.xls": headers in row 1, one row per line from row 2, columns
    // counted from 1.
    PlanilhaListagem lista(QStringLiteral("base.xls"));
    const QStringList cabecalho = CabecalhoPlanilhaPagamento();
    for (int c = 0; c < cabecalho.size(); ++c)
        lista.escreveTexto(1, c + 1, cabecalho.at(c));
    // The rows combine the insurer credits, for the paid date or for none, with the producers'
    // payment amounts.
    const QList<QVariantList> linhas = LinhasPlanilhaPagamento(LinhasCreditosSeguradora(*f, pago), pagamento);
    for (int i = 0; i < linhas.size(); ++i)
        lista.escreveLinha(i + 2, linhas.at(i));
    // m_planilha is set only when the workbook was generated; otherwise it stays empty from the
    // clearing above.
    if (lista.gera(this))
        m_planilha = lista.arquivo();
}

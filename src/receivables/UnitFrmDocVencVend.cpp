/*
 * Builds the overdue-documents-per-seller dialog and its report. The fields gather a period,
 * branch, insurer, seller and installment. filtro() turns them into a FiltroVencidos, stopping at
 * the first refused field. visualizar() then either shows one report for the whole filter on
 * screen, or writes one PDF per seller found, each built from a copy of the filter narrowed to
 * that seller. DefinicaoVencidosVendedor lays out the A4 report, grouped by seller with a page and
 * a total for each.
 */
#include "receivables/UnitFrmDocVencVend.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "reports/PdfPorPessoa.h"
#include "reports/Relatorio.h"
#include "routines/Digitado.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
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
#include <limits>

namespace {

// Used both as the report's document title and as the header text. The window title is a different
// string.
const QString kTitulo = QStringLiteral("Documentos Vencidos por Vendedor(a)");

} // namespace

TFrmDocVencVend::TFrmDocVencVend(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmDocVencVend"));
    setWindowTitle(QStringLiteral("Documentos Vencidos por Vendedor"));
    auto* g = new QGridLayout(this);
    meinicial = CampoData(this, "meinicial");
    mefinal = CampoData(this, "mefinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(meinicial);
    periodo->addWidget(Rotulo("à", this));
    periodo->addWidget(mefinal);
    g->addWidget(Rotulo("Período", this), 0, 0);
    g->addLayout(periodo, 0, 1);
    cbfilial = ListaEditavel(this, "cbfilial", true);
    cbseguradora = ListaEditavel(this, "cbseguradora", true);
    cbvendedor = ListaEditavel(this, "cbvendedor", true);
    edparc = CampoTexto(this, "edparc");
    g->addWidget(Rotulo("Filial", this), 1, 0);
    g->addWidget(cbfilial, 1, 1);
    g->addWidget(Rotulo("Seguradora", this), 2, 0);
    g->addWidget(cbseguradora, 2, 1);
    g->addWidget(Rotulo("Produtor", this), 3, 0);
    g->addWidget(cbvendedor, 3, 1);
    g->addWidget(Rotulo("Parc.", this), 4, 0);
    g->addWidget(edparc, 4, 1);
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(opcao);
    rbtela = new QRadioButton(QStringLiteral("Tela"), opcao);
    rbPDF = new QRadioButton(QStringLiteral("PDF"), opcao);
    // Screen output is the default, so the PDF path needs an explicit choice.
    rbtela->setChecked(true);
    lo->addWidget(rbtela);
    lo->addWidget(rbPDF);
    g->addWidget(opcao, 5, 0, 1, 2);
    btrelatorio = new QPushButton(QStringLiteral("Visualizar"), this);
    btrelatorio->setToolTip(QStringLiteral("Relatório"));
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btrelatorio, BitBtn1}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    g->addLayout(botoes, 6, 0, 1, 2);

    m_conv = new FiltroConvencoes(this);
    DeclaraCampo(meinicial, TipoCampo::Data, QStringLiteral("Período"));
    DeclaraCampo(mefinal, TipoCampo::Data, QStringLiteral("Período"));
    m_conv->campoData(meinicial);
    m_conv->campoData(mefinal);
    // Declares the two dates as a pair, so the conventions treat them together as one period.
    m_conv->campoPeriodo(meinicial, mefinal);
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->campo(cbvendedor, TipoCampo::Lista, QStringLiteral("Produtor"));
    m_conv->campo(edparc, TipoCampo::Inteiro, QStringLiteral("Parc."));
    m_conv->campoDigitos(edparc);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    // The lists are filled inside ExecutaSlot, so a failed read is reported and the dialog still
    // opens. Index -1 leaves each list blank, and blank text means that filter is not applied.
    ExecutaSlot(this, [this] {
        cbvendedor->addItems(VendedoresDaLista());
        cbseguradora->addItems(SeguradorasDaLista());
        for (const FilialUsuario& f : FiliaisUsuario(m_ctx.usuario()))
            cbfilial->addItem(f.fantasia);
        for (QComboBox* c : {cbfilial, cbseguradora, cbvendedor})
            c->setCurrentIndex(-1);
    });
}

TFrmDocVencVend::~TFrmDocVencVend() = default;

std::optional<FiltroVencidos> TFrmDocVencVend::filtro() {
    FiltroVencidos f;
    const bool semInicio = isBlankDate(meinicial->text());
    const bool semFim = isBlankDate(mefinal->text());
    // The dates are checked only when at least one is typed, and then both must be valid. For
    // example, a start date with a blank end leaves fim invalid, so the message appears and the
    // focus goes to mefinal.
    if (!semInicio || !semFim) {
        f.inicio = TextoParaData(meinicial->text());
        f.fim = TextoParaData(mefinal->text());
        if (!f.inicio.isValid() || !f.fim.isValid()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                              Mensagens::Icone::Erro);
            (f.inicio.isValid() ? mefinal : meinicial)->setFocus();
            return std::nullopt;
        }
        // Equal dates pass; only an end before the start is refused.
        if (f.fim < f.inicio) {
            Mensagens::informa(this, QStringLiteral("Data inferior à data inicial de pesquisa!!"));
            mefinal->setFocus();
            return std::nullopt;
        }
    }
    // A refused installment field is thrown rather than returned as nullopt, so it also ends
    // visualizar. A typed number is clamped to int, so 99999999999 becomes 2147483647.
    if (std::optional<Recusa> r = RecusaDoCampo(edparc))
        throw *r;
    // Installments below a bound past the largest number: every installment.
    if (const std::optional<qint64> n = InteiroDigitado(edparc->text()))
        f.parcela = int(qMin<qint64>(*n, std::numeric_limits<int>::max()));
    // The checks run in this array's order, so the first unknown name gets the message and the
    // focus. Blank text leaves that filter as nullopt, and a name that is not found is refused.
    const struct {
        QComboBox* campo;
        std::optional<int> (*busca)(const QString&);
        std::optional<int>* destino;
        const char* mensagem;
    } filtros[] = {{cbseguradora, &SeguradoraVencidos, &f.seguradora, "Seguradora não Cadastrada!"},
                   {cbfilial, &FilialVencidos, &f.filial, "Filial não Cadastrada!"},
                   {cbvendedor, &VendedorVencidos, &f.vendedor, "Vendedor não Cadastrado!"}};
    for (const auto& x : filtros) {
        const QString texto = x.campo->currentText().trimmed();
        if (texto.isEmpty())
            continue;
        *x.destino = x.busca(texto);
        if (!*x.destino) {
            Mensagens::informa(this, QString::fromUtf8(x.mensagem));
            x.campo->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

void TFrmDocVencVend::visualizar() {
    // Cleared before any check, so pdfsGerados() reports only this run and stays empty when the
    // run stops early.
    m_pdfs.clear();
    // PDF output needs an end date, because the file ending is derived from f->fim. A blank start
    // date with a typed end is refused later by filtro().
    if (rbPDF->isChecked() && isBlankDate(mefinal->text())) {
        Mensagens::informa(this, QStringLiteral("Preencha o Período!"));
        mefinal->setFocus();
        return;
    }
    const std::optional<FiltroVencidos> f = filtro();
    if (!f)
        return;
    if (rbtela->isChecked()) {
        // A single report holds every matching seller, with the grouping giving each seller a
        // page.
        Relatorio::visualiza(DefinicaoVencidosVendedor().monta(LinhasVencidosVendedor(*f)), this);
        return;
    }
    QList<PdfPessoa> pessoas;
    for (const auto& [codigo, apelido] : VendedoresVencidos(*f)) {
        // Each seller gets a copy of the filter, captured by value, so every PDF's rows are read
        // for that seller alone when it is built.
        FiltroVencidos dele = *f;
        dele.vendedor = codigo;
        pessoas.append({apelido, codigo, [dele] {
                            return DefinicaoVencidosVendedor().monta(LinhasVencidosVendedor(dele, false));
                        }});
    }
    // With no sellers to list, nothing is exported and no message is shown.
    if (pessoas.isEmpty())
        return;
    const QString pasta = PastaComissoesVendedores();
    m_pdfs = ExportaPDFPorPessoa(this, pasta, TerminacaoVencidos(f->fim), pessoas);
}

Relatorio::Definicao DefinicaoVencidosVendedor() {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(kTitulo);
    const double w = rel.larguraUtil();
    // The client (the document's note) on a second line of each document, under its numbers; a long name
    // goes on on a second line of its column.
    const double x[] = {0, 45, 45, 68, 81, 103, 125};
    const double larg[] = {44, w - 45, 22, 12, 21, 21, w - 125};
    const double y[] = {0, 5, 0, 0, 0, 0, 0};
    const char* cab[] = {"Seguradora", "Cliente", "Proposta", "Parc", "Emissão", "Vencto", "Valor"};
    Banda topo(32);
    topo << Elemento::imagem(logotipo(), {0, 0, 30, 15})
         << Elemento::texto(kTitulo, {35, 4, w - 70, 0})
                .pontos(8)
                .negrito()
                .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
                .nome(QStringLiteral("titulo"))
         << Elemento::linha({0, 20}, {w, 20}) << Elemento::linha({0, 31}, {w, 31});
    // Header captions sit between the rules at 20 and 31. Their top is 21 + 4.5 * y / 5, so
    // Cliente is at 25.5 and the rest at 21. Parc, Emissão and Vencto are centred, and Valor is
    // right-aligned.
    for (int i = 0; i < 7; ++i) {
        Elemento e = Elemento::texto(QString::fromUtf8(cab[i]), {x[i], 21 + 4.5 * y[i] / 5, larg[i], 0})
                         .pontos(8)
                         .negrito();
        if (i >= 3 && i <= 5)
            e.alinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
        if (i == 6)
            e.alinhamento(Qt::AlignRight | Qt::AlignVCenter);
        topo << e;
    }
    rel.cabecalhoPagina(topo);
    // Grouping on vendedor starts a new page per seller, headed by its apelido. The footer puts
    // "Total:" in the Vencto column and the sum of valor under Valor.
    rel.grupo(
        Grupo(QStringList{QStringLiteral("vendedor")})
            .novaPagina()
            .cabecalho(Banda(7) << Elemento::texto(QStringLiteral("Vendedor(a):"), {0, 1, 25, 0}).negrito()
                                << Elemento::campo(QStringLiteral("apelido"), {25, 1, 80, 0}).negrito())
            .rodape(Banda(7) << Elemento::texto(QStringLiteral("Total:"), {x[5], 1, larg[5], 0}).negrito()
                             << Elemento::soma(QStringLiteral("valor"), {x[6], 1, larg[6], 0})
                                    .negrito()
                                    .alinhamento(Qt::AlignRight | Qt::AlignVCenter)
                                    .nome(QStringLiteral("total"))));
    // Takes the element by value and returns the styled copy.
    const auto centro = [](Elemento e) {
        return e.alinhamento(Qt::AlignHCenter | Qt::AlignVCenter).pontos(8);
    };
    // Each field box is 5 high at its column's x and line offset, so the 10-high detail band holds
    // both lines.
    const auto coluna = [&](int i) { return QRectF(x[i], y[i], larg[i], 5); };
    rel.detalhe(Banda(10)
                << Elemento::campo(QStringLiteral("nome"), coluna(0)).pontos(8)
                << Elemento::campo(QStringLiteral("obs"), coluna(1)).pontos(8)
                << Elemento::campo(QStringLiteral("doc"), coluna(2)).pontos(8)
                << centro(Elemento::campo(QStringLiteral("parc"), coluna(3)))
                << centro(Elemento::campo(QStringLiteral("emissao"), coluna(4), QStringLiteral("dd/MM/yyyy")))
                << centro(Elemento::campo(QStringLiteral("vencto"), coluna(5), QStringLiteral("dd/MM/yyyy")))
                << Elemento::campo(QStringLiteral("valor"), coluna(6), QStringLiteral("#,##0.00"))
                       .pontos(8)
                       .alinhamento(Qt::AlignRight | Qt::AlignVCenter));
    // The page footer has a rule, fixed texts at left and right, the print moment and the page
    // number.
    rel.rodapePagina(Banda(6) << Elemento::linha({0, 0.5}, {w, 0.5})
                              << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1.5, 30, 0}).pontos(8)
                              << Elemento::texto(QStringLiteral("Data/Hora:"), {50, 1.5, 18, 0}).pontos(8)
                              << Elemento::expressao(
                                     [](const Contexto& c) {
                                         // The moment comes from the report context, formatted
                                         // with a slash between date and time.
                                         return QVariant(
                                             c.momento().toString(QStringLiteral("dd/MM/yyyy/hh:mm:ss")));
                                     },
                                     {68, 1.5, 40, 0})
                                     .pontos(8)
                              << Elemento::texto(QStringLiteral("Pág:"), {115, 1.5, 10, 0}).pontos(8)
                              << Elemento::sistema(Sistema::Pagina, {125, 1.5, 12, 0}).pontos(8)
                              << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 40, 1.5, 40, 0})
                                     .pontos(8)
                                     .alinhamento(Qt::AlignRight | Qt::AlignVCenter));
    return rel;
}

/*
 * Shows a laid-out report document in a dialog. VistaPaginas scrolls a column of pages, lays each
 * out only when it comes into view, keeps the laid-out ones in a short most-recently-seen list,
 * and paints them scaled by the zoom. JanelaPrevia wraps the view with a toolbar for fit modes,
 * zoom, page navigation and printing. A failure while laying out a page is stored in the view and
 * signalled; the dialog then rejects with the exception kept. The constructor lays out the first
 * visible pages and rethrows at once if that fails.
 */
#include "reports/JanelaPrevia.h"

#include "ui/Mensagens.h"

#include <QAction>
#include <QFile>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace Relatorio {

namespace {

// The pages laid out and kept for painting: those on the screen and a few just left.
constexpr int kPaginasGuardadas = 6;
// These are the zoom bounds; zoomPermitido lowers the upper one further for long documents.
constexpr double kZoomMinimo = 0.1;
constexpr double kZoomMaximo = 10.0;

// The picture Qt's own print preview shows for the same command, when the library has it.
QIcon iconePrevia(const char* nome) {
    // Each size of the bundled preview image that exists is added to the icon. A theme icon of the
    // same name is used instead when the theme provides one.
    const QString base =
        QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/") + QLatin1String(nome);
    QIcon icone;
    for (const char* tamanho : {"-24.png", "-32.png"})
        if (QFile::exists(base + QLatin1String(tamanho)))
            icone.addFile(base + QLatin1String(tamanho));
    return QIcon::fromTheme(QLatin1String(nome), icone);
}

} // namespace

// ---- VistaPaginas ----

VistaPaginas::VistaPaginas(const Documento& doc, QWidget* pai) : QAbstractScrollArea(pai), m_doc(doc) {
    setObjectName(QStringLiteral("paginas"));
    viewport()->setObjectName(QStringLiteral("paginasVisiveis"));
    // With the vertical bar always shown, the viewport's width does not change when scrolling
    // becomes needed or stops being needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // The paint event fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

QSizeF VistaPaginas::tamanhoPx() const {
    // Converts the page size in millimetres to pixels at the viewport's logical DPI. For example,
    // a page 210 mm wide at 96 dpi is about 794 px.
    const double x = viewport()->logicalDpiX() / 25.4;
    const double y = viewport()->logicalDpiY() / 25.4;
    return QSizeF(m_doc.tamanho.width() * x, m_doc.tamanho.height() * y);
}

double VistaPaginas::zoomAjustado() const {
    const QSizeF p = tamanhoPx();
    // An empty page size would divide by zero, so 1 is returned instead.
    if (p.isEmpty())
        return 1;
    // The fit leaves a margin on both sides. Largura fits only the width; Pagina also fits the
    // height, taking the smaller ratio so that the whole page shows.
    const double largura = (viewport()->width() - 2.0 * margem()) / p.width();
    if (m_ajuste == Ajuste::Largura)
        return largura;
    return std::min(largura, (viewport()->height() - 2.0 * margem()) / p.height());
}

double VistaPaginas::zoomPermitido(double zoom) const {
    // The column of pages must stay within what a scroll bar counts.
    const double alturaPx = tamanhoPx().height() + margem();
    // With pages 1000 px tall including the margin, 1000 pages give a limit of about 1073, so
    // kZoomMaximo still applies; a million pages lower it to about 1.07. The outer max keeps the
    // upper bound at or above kZoomMinimo, which std::clamp requires.
    const double limite =
        alturaPx > 0 ? double(INT_MAX / 2) / (alturaPx * std::max<qsizetype>(1, m_doc.paginas.size()))
                     : kZoomMaximo;
    return std::clamp(zoom, kZoomMinimo, std::max(kZoomMinimo, std::min(kZoomMaximo, limite)));
}

void VistaPaginas::defineZoom(double zoom) {
    zoom = zoomPermitido(zoom);
    // The page under the middle of the view is read before the zoom changes, so that the view
    // returns to it afterwards.
    const int pagina = paginaAtual();
    const bool mudou = !qFuzzyCompare(zoom, m_zoom);
    m_zoom = zoom;
    // The bars take their new range before mostraPagina sets the scroll value, which the old range
    // would otherwise clamp.
    atualizaBarras();
    // Only a real change moves the view, lays out pages and signals. A zoom clamped back to its
    // current value does nothing more.
    if (mudou) {
        mostraPagina(pagina);
        preparaVisiveis();
        viewport()->update();
        emit this->mudou();
    }
}

void VistaPaginas::ajusta(Ajuste ajuste) {
    m_ajuste = ajuste;
    // Livre keeps the current zoom. The fit modes compute it from the viewport now and again on
    // each resize.
    if (ajuste != Ajuste::Livre)
        defineZoom(zoomAjustado());
}

void VistaPaginas::amplia(double fator) {
    // Zooming by hand leaves any fit mode, so a later resize keeps the chosen zoom.
    m_ajuste = Ajuste::Livre;
    defineZoom(m_zoom * fator);
}

void VistaPaginas::atualizaBarras() {
    const QSizeF p = tamanhoPx() * m_zoom;
    // The height is each page's rounded-up height plus a margin below it, plus one margin at the
    // top. It is computed in 64 bits because a long document can exceed int, then clamped to
    // INT_MAX for the bar.
    const qint64 altura =
        qint64(m_doc.paginas.size()) * (qint64(std::ceil(p.height())) + margem()) + margem();
    const int largura = int(std::ceil(p.width())) + 2 * margem();
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(altura - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, largura - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, viewport()->width() / 20));
}

int VistaPaginas::paginaAtual() const {
    const qsizetype n = m_doc.paginas.size();
    if (n == 0)
        return 0;
    // Each page takes its rounded-up height plus a margin, the same step used for painting and for
    // the bars. The page counted is the one under the viewport's middle, shifted by half a margin.
    // For example, with a 1000 px page, a margin of 10, a value of 2000 and a viewport of 600, the
    // middle is 2295; 2295 / 1010 gives index 2, which is page 3.
    const double passo = std::ceil(tamanhoPx().height() * m_zoom) + margem();
    const double meio = verticalScrollBar()->value() + viewport()->height() / 2.0 - margem() / 2.0;
    return int(std::clamp<qsizetype>(qsizetype(std::floor(meio / passo)), 0, n - 1)) + 1;
}

void VistaPaginas::mostraPagina(int numero) {
    const qsizetype n = m_doc.paginas.size();
    if (n == 0)
        return;
    // Out-of-range numbers go to the first or last page, and that page's top is placed at the
    // viewport's top.
    const qsizetype indice = std::clamp<qsizetype>(numero, 1, n) - 1;
    const qint64 passo = qint64(std::ceil(tamanhoPx().height() * m_zoom)) + margem();
    verticalScrollBar()->setValue(int(std::min<qint64>(indice * passo, INT_MAX)));
    emit mudou();
}

QPair<int, int> VistaPaginas::visiveis() const {
    const qsizetype n = m_doc.paginas.size();
    // Returning {0, -1} makes the callers' loops from first to last run no times.
    if (n == 0)
        return {0, -1};
    const qint64 passo = qint64(std::ceil(tamanhoPx().height() * m_zoom)) + margem();
    const qint64 topo = verticalScrollBar()->value();
    // The first page is the one the scroll value falls in, and the last is the one the viewport's
    // bottom falls in; both are clamped to the document.
    const qsizetype primeira = std::clamp<qsizetype>(qsizetype(topo / passo), 0, n - 1);
    const qsizetype ultima =
        std::clamp<qsizetype>(qsizetype((topo + viewport()->height()) / passo), 0, n - 1);
    return {int(primeira), int(ultima)};
}

const Pagina* VistaPaginas::guardada(int indice) const {
    for (const auto& [i, pagina] : m_guardadas)
        if (i == indice)
            return &pagina;
    return nullptr;
}

void VistaPaginas::preparaVisiveis() {
    // After one failure no more pages are laid out; the stored exception waits for the dialog to
    // stop.
    if (m_falha)
        return;
    const auto [primeira, ultima] = visiveis();
    try {
        for (int indice = primeira; indice <= ultima; ++indice) {
            const auto ja = std::find_if(m_guardadas.begin(), m_guardadas.end(),
                                         [indice](const QPair<int, Pagina>& g) { return g.first == indice; });
            if (ja != m_guardadas.end()) {
                // A page already kept moves to the end. This keeps the list ordered from least to
                // most recently seen, so trimming drops the oldest first.
                m_guardadas.move(ja - m_guardadas.begin(), m_guardadas.size() - 1);
                continue;
            }
            // The bands keep their items: painting reads nothing.
            const Pagina montada = m_doc.paginas.at(indice);
            Pagina pagina;
            pagina.numero = montada.numero;
            pagina.bandas.reserve(montada.bandas.size());
            for (const BandaImpressa& b : montada.bandas) {
                BandaImpressa fixa;
                fixa.tipo = b.tipo;
                fixa.nivel = b.nivel;
                fixa.linha = b.linha;
                fixa.ret = b.ret;
                fixa.defineItens(b.itens());
                pagina.bandas.append(std::move(fixa));
            }
            m_guardadas.append({indice, std::move(pagina)});
        }
    } catch (...) {
        // The exception is kept rather than thrown out of a paint or scroll handler. The falhou
        // signal lets the dialog react.
        m_falha = std::current_exception();
        emit falhou();
    }
    // The list keeps at least kPaginasGuardadas pages and never fewer than those on screen, so a
    // zoomed-out view showing ten pages keeps all ten.
    const qsizetype limite = std::max<qsizetype>(kPaginasGuardadas, ultima - primeira + 1);
    while (m_guardadas.size() > limite)
        m_guardadas.removeFirst();
}

void VistaPaginas::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // The grey background and each sheet's shadow and white face are painted even when the page is
    // not laid out, so an empty sheet shows until its content is ready.
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const QSizeF tamanho = tamanhoPx() * m_zoom;
    const qint64 passo = qint64(std::ceil(tamanho.height())) + margem();
    const qint64 topo = verticalScrollBar()->value();
    // A page narrower than the viewport is centred; a wider one starts at the margin and moves
    // with the horizontal bar.
    const double x = std::max(double(margem()), (viewport()->width() - tamanho.width()) / 2.0) -
                     horizontalScrollBar()->value();
    const auto [primeira, ultima] = visiveis();
    for (int i = primeira; i <= ultima; ++i) {
        // passo is qint64, so a far page's offset does not overflow int before the scroll value is
        // subtracted.
        const QRectF folha(x, double(i * passo + margem() - topo), tamanho.width(), tamanho.height());
        p.fillRect(folha.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(folha, Qt::white);
        const Pagina* pagina = guardada(i);
        if (!pagina)
            continue;
        p.save();
        // The page is drawn from the sheet's corner, scaled by the zoom and clipped so that
        // nothing spills onto the neighbouring sheets.
        p.setClipRect(folha);
        p.translate(folha.topLeft());
        p.scale(m_zoom, m_zoom);
        pintaPagina(p, *pagina);
        p.restore();
    }
}

void VistaPaginas::resizeEvent(QResizeEvent* evento) {
    QAbstractScrollArea::resizeEvent(evento);
    // The page in view is read before the new viewport size changes the step, then shown again
    // after the bars are recomputed.
    const int pagina = paginaAtual();
    if (m_ajuste != Ajuste::Livre)
        m_zoom = zoomPermitido(zoomAjustado());
    atualizaBarras();
    mostraPagina(pagina);
    preparaVisiveis();
}

void VistaPaginas::scrollContentsBy(int, int) {
    // Every scroll lays out the newly visible pages before the repaint, and tells the dialog to
    // refresh its page number and buttons.
    preparaVisiveis();
    viewport()->update();
    emit mudou();
}

// ---- JanelaPrevia ----

JanelaPrevia::JanelaPrevia(const Documento& doc, QWidget* pai) : QDialog(pai), m_doc(doc) {
    setObjectName(QStringLiteral("previaRelatorio"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    m_vista = new VistaPaginas(doc, this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraPrevia"));
    barra->setFloatable(false);
    barra->setMovable(false);
    // Each toolbar action gets an object name, the icon Qt's own preview uses, and its label.
    const auto acao = [&](const char* nome, const char* icone, const char* texto) {
        QAction* a = barra->addAction(iconePrevia(icone), QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    m_largura = acao("ajustaLargura", "zoom-fit-width", "Ajustar à largura");
    m_pagina = acao("ajustaPagina", "zoom-fit-page", "Ajustar à página");
    m_largura->setCheckable(true);
    m_pagina->setCheckable(true);
    m_pagina->setChecked(true);
    QAction* amplia = acao("amplia", "zoom-in", "Ampliar");
    QAction* reduz = acao("reduz", "zoom-out", "Reduzir");
    barra->addSeparator();
    m_primeira = acao("primeiraPagina", "go-first", "Primeira página");
    m_anterior = acao("paginaAnterior", "go-previous", "Página anterior");
    m_numero = new QLineEdit(barra);
    m_numero->setObjectName(QStringLiteral("numeroPagina"));
    m_numero->setAlignment(Qt::AlignRight);
    const int paginas = int(doc.paginas.size());
    // The validator accepts 1 up to the page count, and at least 1, so an empty document still has
    // a valid range.
    m_numero->setValidator(new QIntValidator(1, std::max(1, paginas), m_numero));
    // The field is wide enough for one digit more than the page count. For example, 120 pages size
    // it for "8888".
    const int largura = m_numero->fontMetrics().horizontalAdvance(
        QString(QString::number(paginas).size() + 1, QLatin1Char('8')));
    m_numero->setFixedWidth(largura + m_numero->minimumSizeHint().width());
    barra->addWidget(m_numero);
    m_total = new QLabel(QStringLiteral(" / %1 ").arg(paginas), barra);
    m_total->setObjectName(QStringLiteral("totalPaginas"));
    barra->addWidget(m_total);
    m_proxima = acao("proximaPagina", "go-next", "Próxima página");
    m_ultima = acao("ultimaPagina", "go-last", "Última página");
    barra->addSeparator();
    QAction* imprime = acao("imprime", "printer", "Imprimir");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_vista, 1);

    const auto ajusta = [this](VistaPaginas::Ajuste a) {
        m_vista->ajusta(a);
        atualiza();
    };
    connect(m_largura, &QAction::triggered, this, [ajusta] { ajusta(VistaPaginas::Ajuste::Largura); });
    connect(m_pagina, &QAction::triggered, this, [ajusta] { ajusta(VistaPaginas::Ajuste::Pagina); });
    // Zooming in and out multiply by 1.25 and 0.8, which undo each other unless a bound clamps
    // them.
    connect(amplia, &QAction::triggered, this, [this] { m_vista->amplia(1.25); });
    connect(reduz, &QAction::triggered, this, [this] { m_vista->amplia(0.8); });
    connect(m_primeira, &QAction::triggered, this, [this] { irParaPagina(1); });
    // Targets out of range, such as page 0 from the first page, are ignored by irParaPagina.
    connect(m_anterior, &QAction::triggered, this, [this] { irParaPagina(paginaAtual() - 1); });
    connect(m_proxima, &QAction::triggered, this, [this] { irParaPagina(paginaAtual() + 1); });
    connect(m_ultima, &QAction::triggered, this, [this] { irParaPagina(int(m_doc.paginas.size())); });
    m_numero->installEventFilter(this);
    connect(imprime, &QAction::triggered, this, &JanelaPrevia::imprimir);
    connect(m_vista, &VistaPaginas::mudou, this, &JanelaPrevia::atualiza);
    connect(
        m_vista, &VistaPaginas::falhou, this, [this] { para(m_vista->falha()); }, Qt::QueuedConnection);
    resize(800, 600);
    atualiza();
    m_vista->setFocus();
    // The first page before the window shows: a page whose rows cannot be read stops here.
    m_vista->preparaVisiveis();
    // Throwing from the constructor means the dialog is never fully built, and its QDialog base
    // destroys the children already created.
    if (m_vista->falha())
        std::rethrow_exception(m_vista->falha());
}

void JanelaPrevia::para(std::exception_ptr falha) {
    // Only the first failure is kept; later ones still reject but do not replace it.
    if (!m_falha)
        m_falha = falha;
    reject();
}

void JanelaPrevia::irParaPagina(int numero) {
    // Any number outside 1 to the page count does nothing, so callers can pass the current page
    // plus or minus 1 freely.
    if (numero < 1 || numero > m_doc.paginas.size())
        return;
    m_vista->mostraPagina(numero);
    atualiza();
}

bool JanelaPrevia::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == m_numero) {
        // Return and Enter jump to the typed page and are consumed. The field is then reset to the
        // page actually shown, which stays the same when the text is out of range or empty,
        // because toInt gives 0.
        const auto* tecla = evento->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento) : nullptr;
        if (tecla && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            irParaPagina(m_numero->text().toInt());
            m_numero->setText(QString::number(paginaAtual()));
            m_numero->selectAll();
            return true;
        }
        // Leaving the field discards a number that was typed but not submitted.
        if (evento->type() == QEvent::FocusOut)
            m_numero->setText(QString::number(paginaAtual()));
    }
    return QDialog::eventFilter(alvo, evento);
}

void JanelaPrevia::atualiza() {
    const int atual = paginaAtual();
    const int paginas = int(m_doc.paginas.size());
    // With no pages paginaAtual is 0 and the count is 0, so all four navigation actions are
    // disabled.
    m_primeira->setEnabled(atual > 1);
    m_anterior->setEnabled(atual > 1);
    m_proxima->setEnabled(atual < paginas);
    m_ultima->setEnabled(atual < paginas);
    // The fit actions mirror the view's mode, so a manual zoom unchecks both.
    m_largura->setChecked(m_vista->ajuste() == VistaPaginas::Ajuste::Largura);
    m_pagina->setChecked(m_vista->ajuste() == VistaPaginas::Ajuste::Pagina);
    m_numero->setText(QString::number(atual));
}

void JanelaPrevia::imprimir() {
    QPrinter impressora(QPrinter::HighResolution);
    preparaImpressora(impressora, m_doc);
    QPrintDialog dialogo(&impressora, this);
    // The range offered in the print dialog is the document's pages.
    dialogo.setMinMax(1, int(m_doc.paginas.size()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The range is set from the callback's total. Because there is no cancel button and there is a
    // half-second delay, short prints show no progress window.
    QProgressDialog progresso(QStringLiteral("Imprimindo..."), QString(), 0, 1, this);
    progresso.setWindowTitle(QStringLiteral("Imprimindo..."));
    progresso.setCancelButton(nullptr);
    progresso.setMinimumDuration(500);
    bool impresso = false;
    try {
        impresso = imprime(m_doc, impressora, [&progresso](int feitas, int total) {
            progresso.setMaximum(total);
            progresso.setValue(feitas);
            // feitas counts the pages done, so the label names the page being printed. For
            // example, after 2 of 10 pages it reads page 3 of 10.
            progresso.setLabelText(
                QStringLiteral("Imprimindo... página %1 de %2").arg(feitas + 1).arg(total));
        });
    } catch (...) {
        // The screen that asked for the preview tells what stopped it.
        para(std::current_exception());
        return;
    }
    // The progress window is closed before any warning is shown.
    progresso.reset();
    if (!impresso)
        Mensagens::aviso(this, QStringLiteral("Não foi possível imprimir o relatório."));
    // The preview closes after any print attempt that threw nothing, whether or not printing
    // succeeded.
    accept();
}

} // namespace Relatorio

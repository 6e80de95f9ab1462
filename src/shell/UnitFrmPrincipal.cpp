/*
 * Builds the main window: a central column with the logo label, a hidden progress gauge and the
 * fixed-height branch-name panel, above a status bar of NumPaineis labels. The session context it
 * creates fills the user and branch panels through its alterado signal, and a timer keeps the date
 * and time panels current. On the first showing, the login runs after the window has painted. The
 * version panel gets the program file's date only when the login succeeds or is switched off.
 * Closing asks for confirmation unless encerraPrograma set the ending flag first.
 */
#include "shell/UnitFrmPrincipal.h"

#include "access/ContextoSessao.h"
#include "ui/Mensagens.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Minimum widths of the status bar labels in panel order; the array is sized by NumPaineis, so
// adding a panel needs a width here too.
const int kLarguras[TFrmPrincipal::NumPaineis] = {90, 85, 50, 140, 400, 250, 200, 50};
// The program file looked up in the executable's folder to date the version panel.
const char* const kProgramaArquivo = "quorvel_corretora";
} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent), m_contexto(new ContextoSessao(this)) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Quorvel Corretora - Sistema Integrado de Gestão"));
    // No style sheet on the window itself: the forms opened over it would inherit it, and under a style
    // sheet a panel's own palette (white text on navy) no longer reaches the labels inside it. The
    // central widget paints the white.
    resize(1280, 800); // the size to restore to; the program shows the window maximized

    auto* central = new QWidget(this);
    central->setStyleSheet(QStringLiteral("background: white;"));
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_image1 = new QLabel(QStringLiteral("Quorvel Corretora"), central);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setStyleSheet(QStringLiteral("color: #1f4e79; font: bold 42px 'DejaVu Sans';"));
    // Stretch factor 1 lets the logo take all the height that the gauge and the 41-pixel panel
    // below leave.
    lay->addWidget(m_image1, 1);
    m_gauge = new QProgressBar(central);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setFixedHeight(14);
    m_gauge->setValue(0);
    // Starts hidden; other code reaches it through gauge().
    m_gauge->hide();
    lay->addWidget(m_gauge);
    m_panel2 = new QLabel(central);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setFixedHeight(41);
    m_panel2->setAlignment(Qt::AlignCenter);
    m_panel2->setStyleSheet(QStringLiteral("background: white; font: bold 16px 'DejaVu Sans';"));
    lay->addWidget(m_panel2);
    setCentralWidget(central);

    auto* sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    for (int i = 0; i < NumPaineis; ++i) {
        auto* l = new QLabel(sb);
        // The layout's widths, widened where this font needs more room for the date and time.
        int largura = kLarguras[i];
        // Example: if "Data: 00/00/0000" measures 100 pixels in this font, the panel gets qMax(90,
        // 112) = 112; with a narrower font the layout's 90 stays.
        if (i == PainelData)
            largura =
                qMax(largura, l->fontMetrics().horizontalAdvance(QStringLiteral("Data: 00/00/0000")) + 12);
        else if (i == PainelHora)
            largura =
                qMax(largura, l->fontMetrics().horizontalAdvance(QStringLiteral("Hora: 00:00:00")) + 12);
        l->setMinimumWidth(largura);
        // Indices 2, 4 and 6 are left aligned; 2 and 6 have no enum name. Index 2 holds the fixed
        // "Usuário:" caption beside the user panel (3).
        l->setAlignment(i == 2 || i == 4 || i == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (i == PainelUsuario || i == PainelVersao)
            l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Only panel 6 gets a stretch factor, so it absorbs the status bar's spare width.
        sb->addWidget(l, i == 6 ? 1 : 0);
        m_paineis[i] = l;
    }
    m_paineis[2]->setText(QStringLiteral("Usuário:"));
    m_paineis[PainelSuporte]->setText(
        QStringLiteral("Suporte - Fones (11) 4000-1234 - suporte@quorvel.com.br"));
    setStatusBar(sb);

    connect(m_contexto, &ContextoSessao::alterado, this, &TFrmPrincipal::atualizaContexto);
    atualizaContexto();
    // atualizaContexto has just written filialTexto() here, so this clear must come after it to
    // keep the branch panel empty until the login.
    m_paineis[PainelFilial]->clear(); // empty until the login

    m_timer1 = new QTimer(this);
    // Ticks every 100 ms although the text changes once a second, so the shown second trails the
    // clock by at most a tenth of a second.
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &TFrmPrincipal::atualizaRelogio);
    m_timer1->start();
    // One direct call so the date and time show before the first tick.
    atualizaRelogio();

    montaMenu();
}

TFrmPrincipal::~TFrmPrincipal() = default;

QString TFrmPrincipal::textoPainel(int painel) const {
    // An index outside 0..NumPaineis-1 gives an empty string instead of reading past the array.
    return (painel >= 0 && painel < NumPaineis) ? m_paineis[painel]->text() : QString();
}

QString TFrmPrincipal::textoPanel2() const {
    return m_panel2->text();
}

void TFrmPrincipal::atualizaRelogio() {
    const QDateTime agora = QDateTime::currentDateTime();
    m_paineis[PainelData]->setText(QStringLiteral("Data: ") +
                                   agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_paineis[PainelHora]->setText(QStringLiteral("Hora: ") +
                                   agora.time().toString(QStringLiteral("hh:mm:ss")));
}

void TFrmPrincipal::atualizaContexto() {
    m_paineis[PainelUsuario]->setText(m_contexto->usuario());
    m_paineis[PainelFilial]->setText(m_contexto->filialTexto());
    m_panel2->setText(m_contexto->filialNome());
}

bool TFrmPrincipal::FormatoDataValido(const QString& formatoCurto) {
    // Case-sensitive substring test: "dd/MM/yyyy" and "ddd dd/MM/yyyy" pass, "d/M/yyyy" and
    // "dd/MM/yy" fail.
    return formatoCurto.contains(QLatin1String("dd/MM/yyyy"), Qt::CaseSensitive);
}

bool TFrmPrincipal::FormatoDataValido() {
    // Applies the test to the default locale's short date format.
    return FormatoDataValido(QLocale().dateFormat(QLocale::ShortFormat));
}

QString TFrmPrincipal::DataArquivo(const QString& arquivo) {
    const QFileInfo fi(arquivo);
    // A missing path or a folder gives this text rather than an exception.
    if (!fi.exists() || fi.isDir())
        return QStringLiteral("Nome de Arquivo Inválido");
    const QDateTime dt = fi.lastModified();
    // An existing file whose modification time cannot be read throws; textoVersao checks for that
    // case first and shows its own text instead.
    if (!dt.isValid())
        throw std::runtime_error("data do arquivo");
    QString texto = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight as the time is shown, to the second.
    const QTime hora = dt.time();
    if (hora.hour() != 0 || hora.minute() != 0 || hora.second() != 0)
        texto += QLatin1Char(' ') + hora.toString(QStringLiteral("hh:mm:ss"));
    return texto;
}

QString TFrmPrincipal::textoVersao(const QString& pasta) {
    const QString arquivo = pasta + QLatin1Char('/') + QLatin1String(kProgramaArquivo);
    // A file whose date cannot be read gives the label's other text.
    const QFileInfo fi(arquivo);
    // A missing file passes through to DataArquivo and shows "Versão: Nome de Arquivo Inválido".
    if (fi.exists() && !fi.isDir() && !fi.lastModified().isValid())
        return QStringLiteral("Versão não Loc.");
    return QStringLiteral("Versão: ") + DataArquivo(arquivo);
}

void TFrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Later showings of the window pass here without opening the login again.
    if (m_exibida)
        return;
    m_exibida = true;
    // Let the window paint first; the login then opens over it.
    QTimer::singleShot(0, this, &TFrmPrincipal::primeiraExibicao);
}

void TFrmPrincipal::primeiraExibicao() {
    // With the login switched off, the version panel is filled at once; a refused login returns
    // before it, leaving the panel empty.
    if (m_loginAoExibir && !executaLogin())
        return;
    m_paineis[PainelVersao]->setText(textoVersao(QCoreApplication::applicationDirPath()));
}

void TFrmPrincipal::encerraPrograma() {
    // The flag must be set before close() so closeEvent accepts without the exit question.
    m_encerrando = true;
    emit programaEncerrado();
    close();
}

void TFrmPrincipal::closeEvent(QCloseEvent* e) {
    if (m_encerrando) {
        e->accept();
        return;
    }
    // Sim is the default button, so Enter confirms the exit; any other answer ignores the close
    // and keeps the window open.
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja sair do sistemas"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Sim) == Mensagens::Sim)
        e->accept();
    else
        e->ignore();
}

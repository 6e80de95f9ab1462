#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <typeinfo>

// Every window that writes shows, after a refusal of a row another station changed or deleted since (or
// of a record it names that is gone), the rows as stored now: it gives AoRegistroAlterado what it reads
// again. The walk opens every form the main menu reaches and asks every window on screen (the
// application's top-level widgets, modal or not). The windows no entry of the menu opens are found in the
// sources (every class whose bases, under any name, lead to a QDialog or a QMainWindow, or to another
// widget shown as a window; every dialog or window put together inside a function): each is opened by this
// test (the windows other windows open), or listed as writing nothing a station's change can refuse, with
// the reason. A new window is neither, and fails the walk until it registers its re-read or is listed.
// Every window of the menu whose "Novo" begins a row has an insert refused by another station's delete of a
// record the row names (or is listed as naming none): the typed row survives the refusal, in edit, and is
// stored once its field is corrected, or the window leaves insert mode and stores nothing; never a row
// taken from its list.
namespace {

const QString kRaizReleituras = QStringLiteral(QUORVEL_SOURCE_DIR);

// Windows that need no re-read registered, with the reason: they write nothing another station's change
// can refuse (a report, a pick list, a run or an import over what is typed or read afresh), or they read
// again in place after each refusal. A window listed here that registers a re-read after all fails the
// walk (the list is kept true).
const QMap<QString, QString>& semReleitura() {
    static const QMap<QString, QString> m = {
        // Reports and consultations: they read (at most their own scratch rows, or columns the program
        // rebuilds).
        {QStringLiteral("TFrmPlanoSaudeEmpRel"), QStringLiteral("a report")},
        {QStringLiteral("TFrmComissaoPME"), QStringLiteral("a report")},
        {QStringLiteral("TFrmComissaoPMECampan"), QStringLiteral("a report")},
        {QStringLiteral("TFrmCurvaABCPME"), QStringLiteral("a report (its scratch rows)")},
        {QStringLiteral("TFrmPMEInadimp"), QStringLiteral("a report")},
        {QStringLiteral("TFrmRelPMEVidasSeg"), QStringLiteral("a report")},
        {QStringLiteral("TFrmPMEMesAno"), QStringLiteral("a report")},
        {QStringLiteral("TFrmPlanoSaudeIndRel"), QStringLiteral("a report")},
        {QStringLiteral("TFrmComissaoInd"), QStringLiteral("a report")},
        {QStringLiteral("TFrmComissaoAutoRE"), QStringLiteral("a report")},
        {QStringLiteral("TFrmCurvaABCInd"), QStringLiteral("a report (its scratch rows)")},
        {QStringLiteral("TFrmSegurosAutoRel"), QStringLiteral("a report")},
        {QStringLiteral("TFrmCurvaABCAuto"), QStringLiteral("a report (its scratch rows)")},
        {QStringLiteral("TFrmProducaoGeralRel"), QStringLiteral("a report")},
        {QStringLiteral("TFrmProducaoConfRel"), QStringLiteral("a report")},
        {QStringLiteral("TFrmDocVencVend"), QStringLiteral("a report")},
        {QStringLiteral("TFrmResumoGerenciais"), QStringLiteral("a report")},
        {QStringLiteral("TFrmCallCenterABC"), QStringLiteral("a report (its scratch rows)")},
        {QStringLiteral("TFrmCallCenterGrafco"), QStringLiteral("a chart")},
        {QStringLiteral("TFrmDebitoVendedores"),
         QStringLiteral("a report (the producers' balance it writes is a column the program rebuilds)")},
        {QStringLiteral("TFrmPgtoVendedoresProd"), QStringLiteral("a report")},
        {QStringLiteral("TFrmRastro"), QStringLiteral("the audit trail, read")},
        {QStringLiteral("TFrmConsSegurado"), QStringLiteral("a search, read")},
        {QStringLiteral("TFrmRelCCImp"), QStringLiteral("an account statement (its audit row)")},
        {QStringLiteral("TFrmRelCliente"), QStringLiteral("a report")},
        {QStringLiteral("TFrmRelFornecedor"), QStringLiteral("a report")},
        {QStringLiteral("TFrmRelplano"), QStringLiteral("a report")},
        {QStringLiteral("JanelaPrevia"), QStringLiteral("a report's preview")},
        {QStringLiteral("TFrmPlanoContasCons"), QStringLiteral("a pick list, read")},
        // Runs and imports: they write what they read in their own transaction, from a period, a date or a
        // workbook typed afresh, never a row the window showed.
        {QStringLiteral("TFrmPgtoVendedores"), QStringLiteral("the payment run of a period typed afresh")},
        {QStringLiteral("TFrmProcFinanceiro"), QStringLiteral("the month's processing, typed afresh")},
        {QStringLiteral("TFrmComCallCenter"), QStringLiteral("the call center's commission run of a period")},
        {QStringLiteral("TFrmBaixarParcAut"), QStringLiteral("an import of a workbook")},
        {QStringLiteral("TFrmBaixarQualicorp"), QStringLiteral("an import of a workbook")},
        {QStringLiteral("TFrmBaixarAmil"), QStringLiteral("an import of a workbook")},
        {QStringLiteral("TFrmBaseImperat"), QStringLiteral("an import of a workbook")},
        {QStringLiteral("TFrmPlalaformaImport"), QStringLiteral("an import of a workbook")},
        {QStringLiteral("TFrmRecibo"), QStringLiteral("a receipt: the next number, nothing shown")},
        {QStringLiteral("TFrmAlterarSenha"),
         QStringLiteral("the signed-in user's own password, typed afresh")},
        {QStringLiteral("TFrmBemVindo"), QStringLiteral("the sign-in")},
        {QStringLiteral("TFrmPrincipal"), QStringLiteral("the main window: the menu, nothing written")},
        // The document screens show every refusal of their writes (FalhaDe) where it comes and read again
        // there what it concerned: the document, the consult list, the split grid (JanelaDocumento).
        {QStringLiteral("TFrmPagar"), QStringLiteral("reads again where each refusal is shown")},
        {QStringLiteral("TFrmReceber"), QStringLiteral("reads again where each refusal is shown")},
    };
    return m;
}

// The class `w` is (its most derived type).
QString classeDe(const QObject* w) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &estado);
    const QString r =
        estado == 0 && nome ? QString::fromLatin1(nome) : QString::fromLatin1(typeid(*w).name());
    std::free(nome);
    return r;
}

// The sources of src/, each file's text with its path from the repository's root.
QList<QPair<QString, QString>> fontes() {
    static QList<QPair<QString, QString>> l;
    if (!l.isEmpty())
        return l;
    QDirIterator it(kRaizReleituras + QStringLiteral("/src"),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            l << qMakePair(f.fileName().mid(kRaizReleituras.size() + 1), QString::fromUtf8(f.readAll()));
    }
    std::sort(l.begin(), l.end());
    return l;
}

// The line of `texto` at `posicao`, from 1.
int linhaEm(const QString& texto, qsizetype posicao) {
    return int(texto.left(posicao).count(QLatin1Char('\n'))) + 1;
}

// Qt's widget classes a window class may stand on.
bool widgetDoQt(const QString& c) {
    static const QSet<QString> qt = {
        QStringLiteral("QWidget"),     QStringLiteral("QFrame"),         QStringLiteral("QDialog"),
        QStringLiteral("QMainWindow"), QStringLiteral("QGroupBox"),      QStringLiteral("QScrollArea"),
        QStringLiteral("QTabWidget"),  QStringLiteral("QStackedWidget"), QStringLiteral("QSplitter"),
        QStringLiteral("QLabel"),      QStringLiteral("QTableView"),     QStringLiteral("QTableWidget"),
        QStringLiteral("QToolBox"),    QStringLiteral("QTextEdit"),      QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QWizard"),     QStringLiteral("QMdiArea"),       QStringLiteral("QDockWidget")};
    return qt.contains(c);
}

// What the sources declare: each class's bases, and the other names a type is given ("using A = B;",
// "typedef B A;").
struct Declaracoes {
    QHash<QString, QStringList> bases;
    QHash<QString, QString> apelidos;

    QString resolve(QString nome) const {
        for (int passos = 0; passos < 20 && apelidos.contains(nome); ++passos)
            nome = apelidos.value(nome);
        return nome;
    }
    // The Qt widget class `classe` stands on, through any name and any base; empty when none.
    QString qtDe(const QString& classe) const {
        QStringList fila{resolve(classe)};
        QSet<QString> vistos;
        while (!fila.isEmpty()) {
            const QString c = fila.takeFirst();
            if (vistos.contains(c))
                continue;
            vistos.insert(c);
            if (widgetDoQt(c) && c != resolve(classe))
                return c;
            for (const QString& b : bases.value(c))
                fila << resolve(b);
        }
        return QString();
    }
};

Declaracoes declaracoes() {
    static const QRegularExpression classe(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
    static const QRegularExpression base(
        QStringLiteral("(?:public|protected|private)?\\s*(?:virtual\\s+)?((?:\\w+::)*\\w+)\\s*(?:<[^>]*>)?"));
    static const QRegularExpression usando(
        QStringLiteral("\\busing\\s+(\\w+)\\s*=\\s*((?:\\w+::)*\\w+)\\s*;"));
    static const QRegularExpression tipo(QStringLiteral("\\btypedef\\s+((?:\\w+::)*\\w+)\\s+(\\w+)\\s*;"));
    const auto semEscopo = [](const QString& n) { return n.mid(n.lastIndexOf(QLatin1Char(':')) + 1); };
    Declaracoes d;
    for (const auto& [arquivo, texto] : fontes()) {
        for (auto m = classe.globalMatch(texto); m.hasNext();) {
            const auto c = m.next();
            QStringList bs;
            for (const QString& parte : c.captured(2).split(QLatin1Char(','))) {
                const auto b = base.match(parte.trimmed());
                if (b.hasMatch())
                    bs << semEscopo(b.captured(1));
            }
            d.bases[c.captured(1)] << bs;
        }
        for (auto m = usando.globalMatch(texto); m.hasNext();) {
            const auto u = m.next();
            d.apelidos.insert(u.captured(1), semEscopo(u.captured(2)));
        }
        for (auto m = tipo.globalMatch(texto); m.hasNext();) {
            const auto t = m.next();
            d.apelidos.insert(t.captured(2), semEscopo(t.captured(1)));
        }
    }
    return d;
}

// The window classes of src/ that no other class derives from: a class that stands on a QDialog or a
// QMainWindow (through any base and any name given to it), or on another Qt widget and is shown as a
// window (its sources give it Qt::Window, Qt::Dialog or Qt::Tool).
QSet<QString> janelasDasFontes() {
    const Declaracoes d = declaracoes();
    // A widget class of its own is a window when the files that declare it or define its members give it
    // a window's flags.
    const QRegularExpression bandeiras(QStringLiteral("Qt::(?:Window|Dialog|Tool)\\b"));
    const auto janelaDeWidget = [&](const QString& c) {
        const QRegularExpression declara(
            QStringLiteral("\\b(?:class|struct)\\s+%1\\s*(?:final\\s*)?:").arg(c));
        for (const auto& [arquivo, texto] : fontes())
            if ((texto.contains(declara) ||
                 texto.contains(c + QStringLiteral("::") + c + QLatin1Char('('))) &&
                texto.contains(bandeiras))
                return true;
        return false;
    };
    QSet<QString> bases;
    for (auto b = d.bases.cbegin(); b != d.bases.cend(); ++b)
        for (const QString& n : b.value())
            bases.insert(d.resolve(n));
    QSet<QString> r;
    for (auto b = d.bases.cbegin(); b != d.bases.cend(); ++b) {
        const QString& c = b.key();
        if (bases.contains(c))
            continue;
        const QString qt = d.qtDe(c);
        if (qt == QLatin1String("QDialog") || qt == QLatin1String("QMainWindow") ||
            qt == QLatin1String("QWizard") || (!qt.isEmpty() && janelaDeWidget(c)))
            r.insert(c);
    }
    return r;
}

// A window built inside a function of src/ from Qt's own dialog or widget class (or a name given to it):
// "QDialog caixa(this);", "auto* d = new QDialog(this);", a QWidget given Qt::Window. `chave` names it
// for the list of windows without a re-read: "src/x/Y.cpp: QDialog caixa".
struct JanelaEmFuncao {
    QString chave;
    QString onde; // "src/x/Y.cpp:123"
    bool registra = false;
};

QList<JanelaEmFuncao> janelasEmFuncoes() {
    const Declaracoes d = declaracoes();
    QStringList nomes{QStringLiteral("QDialog"), QStringLiteral("QMainWindow"), QStringLiteral("QWidget")};
    for (auto a = d.apelidos.cbegin(); a != d.apelidos.cend(); ++a)
        if (nomes.contains(d.resolve(a.key())))
            nomes << a.key();
    const QString alternativas = nomes.join(QLatin1Char('|'));
    // On the stack, or through new / make_unique into a variable.
    const QRegularExpression pilha(QStringLiteral("\\b(%1)\\s+(\\w+)\\s*[({]").arg(alternativas));
    const QRegularExpression heap(
        QStringLiteral("\\b(\\w+)\\s*=\\s*(?:new\\s+(%1)\\b|std::make_unique<(%1)>)").arg(alternativas));
    QList<JanelaEmFuncao> r;
    for (const auto& fonte : fontes()) {
        const QString& arquivo = fonte.first;
        const QString& texto = fonte.second;
        const auto acrescenta = [&](const QString& tipo, const QString& variavel, qsizetype posicao,
                                    const QString& registro) {
            const QString qt = d.resolve(tipo);
            // A plain widget is a window only when given a window's flags.
            if (qt == QLatin1String("QWidget")) {
                const QString trecho = texto.mid(posicao, 600);
                if (!trecho.contains(QRegularExpression(QStringLiteral("Qt::(?:Window|Dialog|Tool)\\b"))))
                    return;
            }
            r << JanelaEmFuncao{arquivo + QStringLiteral(": ") + tipo + QLatin1Char(' ') + variavel,
                                arquivo + QLatin1Char(':') + QString::number(linhaEm(texto, posicao)),
                                texto.contains(registro)};
        };
        for (auto m = pilha.globalMatch(texto); m.hasNext();) {
            const auto p = m.next();
            // "QDialog* d" and "class X : public QDialog" are no construction.
            if (texto.mid(p.capturedStart(), p.capturedLength()).contains(QLatin1Char('*')))
                continue;
            if (p.captured(2) == QLatin1String("public") || p.captured(2) == QLatin1String("const"))
                continue;
            acrescenta(p.captured(1), p.captured(2), p.capturedStart(),
                       QStringLiteral("AoRegistroAlterado(&") + p.captured(2) + QLatin1Char(','));
        }
        for (auto m = heap.globalMatch(texto); m.hasNext();) {
            const auto h = m.next();
            const QString tipo = h.captured(2).isEmpty() ? h.captured(3) : h.captured(2);
            acrescenta(tipo, h.captured(1), h.capturedStart(),
                       QStringLiteral("AoRegistroAlterado(") + h.captured(1) + QLatin1Char(','));
        }
    }
    return r;
}

// What a clerk does in a window: the widget (by object name) and what is typed there (a button is clicked,
// a radio button or a check box checked, a list's item chosen or its text typed, a field's text typed); or,
// in a window whose fields have no names, what `faz` does over the window.
struct PassoNaJanela {
    QString campo;
    QString texto = QString();
    std::function<void(QWidget*)> faz = {};
};

// A window that inserts (its "Novo") and the walk's refusal of its insert: the menu entry that opens it,
// the steps before "Novo" (a stored row already shown: the first of the window's list) and after it (the
// row typed), the record another station deletes meanwhile (its table and row) and the refusal shown; then
// the field the clerk corrects and what is typed there (none: the record the window works on was deleted,
// and the window reads itself again out of insert mode), and where the typed row is stored (its table and
// a condition that finds it). A window that inserts in a panel of its own names that panel's buttons and
// the widget enabled while it takes a new row (by default the buttons "Novo" and "Gravar", and Gravar
// enabled).
struct InsercaoRecusada {
    QString entrada;
    QList<PassoNaJanela> antes, digita;
    QString excluido, onde, recusa;
    PassoNaJanela correcao;
    QString gravada, digitada;
    QString novo = QString(), gravar = QString(), edicao = QString();
};

// Windows whose "Novo" begins a row that names no record another station can delete under it (the row's
// own checks refuse it, in tests of their own), with the reason.
const QMap<QString, QString>& insercoesSemRegistroNomeado() {
    static const QMap<QString, QString> m = {
        {QStringLiteral("TFrmClientes"),
         QStringLiteral("a client or insurer names no record its save confirms")},
        {QStringLiteral("TFrmEmpresas"), QStringLiteral("a branch names no record")},
        {QStringLiteral("TFrmCadUsuarios"),
         QStringLiteral("a user names no record (its branches are linked apart)")},
        {QStringLiteral("TFrmPlanoContas"), QStringLiteral("a chart code names no record")},
        {QStringLiteral("TFrmContasCorrentes"),
         QStringLiteral("an account names no record its save confirms (its branch is kept as typed)")},
        {QStringLiteral("TFrmCentroCusto"),
         QStringLiteral("a cost-centre row names no record its save confirms (its payee is kept as typed)")},
    };
    return m;
}

QString legendaSemAtalho(QString t) {
    t.remove(QLatin1Char('&'));
    return t;
}

// The window's visible button of that caption.
QPushButton* botaoDaJanela(QWidget* janela, const QString& legenda) {
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->isVisible() && legendaSemAtalho(b->text()) == legenda)
            return b;
    return nullptr;
}

// What each field of the window shows (on any tab or page): texts, lists' texts, marks of radio buttons and
// check boxes.
QMap<QWidget*, QString> camposDaJanela(QWidget* janela) {
    QMap<QWidget*, QString> m;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* c = qobject_cast<QComboBox*>(w))
            m.insert(w, c->currentText());
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget()))
            m.insert(w, e->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            m.insert(w, b->isChecked() ? QStringLiteral("marcado") : QString());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            m.insert(w, t->toPlainText());
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            m.insert(w, t->toPlainText());
    }
    return m;
}

// A field named by its object name, or by its class and place among the window's widgets when it has none.
QString nomeDoCampo(QWidget* janela, QWidget* campo) {
    return campo->objectName().isEmpty() ? QStringLiteral("%1 nº %2")
                                               .arg(QString::fromLatin1(campo->metaObject()->className()))
                                               .arg(janela->findChildren<QWidget*>().indexOf(campo))
                                         : campo->objectName();
}

// A button clicked as a clerk clicks it: it takes the focus first (the field left runs its exit rules).
void clicaNaJanela(QPushButton* b) {
    b->setFocus();
    QCoreApplication::processEvents();
    b->click();
    QCoreApplication::processEvents();
}

// A field entered (the one before it left: its exit rules run) and typed into: a list's item chosen, or its
// text typed where it takes typing.
void digitaNoCampo(QWidget* w, const QString& texto) {
    w->setFocus();
    QCoreApplication::processEvents();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(texto, Qt::MatchFixedString);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(texto);
        QVERIFY2(c->currentText() == texto, qPrintable(texto + QStringLiteral(": não está na lista")));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(texto);
    }
    QCoreApplication::processEvents();
}

// One step, as a clerk takes it.
void daPasso(QWidget* janela, const PassoNaJanela& p) {
    if (p.faz) {
        p.faz(janela);
        return;
    }
    QWidget* w = janela->findChild<QWidget*>(p.campo);
    QVERIFY2(w, qPrintable(p.campo + QStringLiteral(": campo que a janela não tem")));
    if (auto* b = qobject_cast<QPushButton*>(w))
        clicaNaJanela(b);
    else if (auto* m = qobject_cast<QAbstractButton*>(w))
        m->setChecked(true);
    else
        digitaNoCampo(w, p.texto);
}

// The walk's refusal of an insert in `janela` (see InsercaoRecusada): a stored row shown, "Novo", the row
// typed, another station deleting the record, Gravar refused with nothing written; then either the window
// in edit with what was typed (the refused field apart) and, that field corrected, Gravar storing the typed
// row, or the window out of insert mode and Gravar storing nothing. Never a row taken from the list.
void recusaInsercao(QWidget* janela, const InsercaoRecusada& caso, RoteiroTeste& roteiro) {
    EscolhePrimeiraLinha(janela);
    for (const PassoNaJanela& p : caso.antes) {
        daPasso(janela, p);
        if (QTest::currentTestFailed())
            return;
    }
    const auto botao = [janela](const QString& nome, const QString& legenda) {
        return nome.isEmpty() ? botaoDaJanela(janela, legenda) : janela->findChild<QPushButton*>(nome);
    };
    QPushButton* novo = botao(caso.novo, QStringLiteral("Novo"));
    QVERIFY2(novo && novo->isEnabled(), "sem Novo");
    clicaNaJanela(novo);
    QPushButton* gravar = botao(caso.gravar, QStringLiteral("Gravar"));
    QWidget* edicao = caso.edicao.isEmpty() ? gravar : janela->findChild<QWidget*>(caso.edicao);
    QVERIFY2(gravar && edicao && edicao->isEnabled(),
             qPrintable(QStringLiteral("Novo não abriu a inclusão: ") +
                        roteiro.textos().join(QStringLiteral(" / "))));
    for (const PassoNaJanela& p : caso.digita) {
        daPasso(janela, p);
        if (QTest::currentTestFailed())
            return;
    }
    // The clerk leaves the last field for Gravar (its exit rules run) before the other station deletes.
    gravar->setFocus();
    QCoreApplication::processEvents();
    const QMap<QWidget*, QString> digitado = camposDaJanela(janela);
    const auto linhas = [&caso](const QString& onde) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(caso.gravada, onde));
    };
    const int antes = linhas(QStringLiteral("TRUE"));
    roteiro.limpa();
    QCOMPARE(TestSupport::executaCliente(QStringLiteral("DELETE FROM %1.%2 WHERE %3")
                                             .arg(TestSupport::nomeBanco(), caso.excluido, caso.onde)),
             0);
    gravar->click();
    QCoreApplication::processEvents();
    QCOMPARE(roteiro.textos(), QStringList{caso.recusa});
    QCOMPARE(linhas(QStringLiteral("TRUE")), antes);
    const bool corrige = !caso.correcao.campo.isEmpty() || caso.correcao.faz;
    if (corrige) {
        QVERIFY2(edicao->isEnabled(), "a inclusão recusada deixou a edição");
        // What was typed is kept; the refused field (where the refusal put the focus) may have its list read
        // again.
        QWidget* recusado = QApplication::focusWidget();
        const QMap<QWidget*, QString> agora = camposDaJanela(janela);
        QStringList mudados;
        for (auto c = digitado.cbegin(); c != digitado.cend(); ++c)
            if (c.key() != recusado && !(recusado && c.key()->isAncestorOf(recusado)) &&
                agora.value(c.key()) != c.value())
                mudados << nomeDoCampo(janela, c.key()) + QStringLiteral(": '") + c.value() +
                               QStringLiteral("' -> '") + agora.value(c.key()) + QLatin1Char('\'');
        QVERIFY2(mudados.isEmpty(), qPrintable(QStringLiteral("o que foi digitado mudou: ") +
                                               mudados.join(QStringLiteral(", "))));
        daPasso(janela, caso.correcao);
    } else {
        QVERIFY2(!edicao->isEnabled(), "a janela segue incluindo sobre o que leu de novo");
    }
    roteiro.limpa();
    clicaNaJanela(gravar);
    const QString depois = roteiro.textos().join(QStringLiteral(" / "));
    roteiro.limpa();
    QVERIFY2(linhas(caso.digitada) == (corrige ? 1 : 0),
             qPrintable(QStringLiteral("a linha digitada: ") + QString::number(linhas(caso.digitada)) +
                        QStringLiteral(", linhas: ") + QString::number(linhas(QStringLiteral("TRUE"))) +
                        QStringLiteral(" (") + depois + QLatin1Char(')')));
    QVERIFY2(linhas(QStringLiteral("TRUE")) == antes + (corrige ? 1 : 0),
             "gravou outra linha além da digitada");
    QVERIFY(!edicao->isEnabled());
}

// The inserts the walk refuses, one per window of the menu that inserts a row naming a record: over the
// office SemeiaEscritorio stores.
QList<InsercaoRecusada> insercoesRecusadas() {
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    using P = PassoNaJanela;
    return {
        // The producer's account: a debit in cash on the account another station deletes.
        {QStringLiteral("ContadoVendedor1"),
         {P{"cbvendedor", "MARIA APARECIDA"}, P{"btfiltrar"}},
         {P{"edcliente", "1"}, P{"rbdebito"}, P{"edobs", "VALE RELEITURA"}, P{"edvalor", "50,00"},
          P{"cbpagamento", "DINHEIRO"}, P{"cbconta", "BRADESCO - CONTA COBRANÇA"}},
         "contascorrente",
         "conta = '003'",
         "Conta 003 não cadastrada: foi excluída em outra estação.",
         P{"cbconta", "BANCO DO BRASIL - CC MOVIMENTO"},
         "conta_produtor",
         "historico = 'VALE RELEITURA' AND debito = 50 AND conta = '002'"},
        // The same debit when the account's producer is deleted: the window reads itself again out of insert
        // mode, and Gravar stores nothing.
        {QStringLiteral("ContadoVendedor1"),
         {P{"cbvendedor", "MARIA APARECIDA"}, P{"btfiltrar"}},
         {P{"edcliente", "1"}, P{"rbdebito"}, P{"edobs", "VALE DO PRODUTOR"}, P{"edvalor", "50,00"},
          P{"cbpagamento", "DINHEIRO"}, P{"cbconta", "BRADESCO - CONTA COBRANÇA"}},
         "fornecedores",
         "codigo = 1",
         "Produtor 1 não cadastrado: foi excluído em outra estação.",
         P{},
         "conta_produtor",
         "historico = 'VALE DO PRODUTOR'"},
        // A call-center contact: the producer picked.
        {QStringLiteral("Cadastrar1"),
         {},
         {P{"mefone1S", "12977776666"}, P{"ednome", "CLIENTE DA OUTRA ESTACAO"}, P{"cbturno", "TARDE"},
          P{"cborigemvenda", "CHAT"}, P{"rbVendidoN"}, P{"edobs", "LIGAR NA RELEITURA"},
          P{"cbvendedor", "ZÉ CARLOS"}},
         "fornecedores",
         "codigo = 2",
         "Produtor 2 não cadastrado: foi excluído em outra estação.",
         P{"cbvendedor", "MARIA APARECIDA"},
         "callcenter",
         "obs = 'LIGAR NA RELEITURA' AND vendedor = 1"},
        // A receivable: its client.
        {QStringLiteral("DocumentosaReceber1"),
         {},
         {P{"edcliente", "4"}, P{"EdDocumento", "REL-1"}, P{"cbtipo", "DP - DUPLICATA"}, P{"meemissao", hoje},
          P{"mevencto", hoje}, P{"edvalor", "1.000,00"}, P{"edliquido", "1.000,00"}},
         "clientes",
         "codigo = 4",
         "Cliente 4 não cadastrado: foi excluído em outra estação.",
         P{"edcliente", "2"},
         "docreceber",
         "doc = 'REL-1' AND cliente = 2"},
        // A payable: its payee.
        {QStringLiteral("DocumentosaPagar1"),
         {},
         {P{"edfornecedor", "3"}, P{"EdDocumento", "REL-2"}, P{"cbtipo", "NF - NOTA FISCAL"},
          P{"meemissao", hoje}, P{"mevencto", hoje}, P{"edvalor", "1.000,00"}},
         "fornecedores",
         "codigo = 3",
         "Fornecedor 3 não cadastrado: foi excluído em outra estação.",
         P{"edfornecedor", "1"},
         "docpagar",
         "doc = 'REL-2' AND fornecedor = 1"},
        // A cash movement: its account.
        {QStringLiteral("FluxodeCaixa1"),
         {},
         {P{"edcc", "003"}, P{"medata", hoje}, P{"edhistorico", "LANCAMENTO RELEITURA"}, P{"rbsaida"},
          P{"edvalor", "10,00"}},
         "contascorrente",
         "conta = '003'",
         "Conta 003 não cadastrada: foi excluída em outra estação.",
         P{"edcc", "002"},
         "financeiro",
         "historico = 'LANCAMENTO RELEITURA' AND conta = '002'"},
        // A life's inclusion: its insurer.
        {QStringLiteral("InclusoExclusodeVida1"),
         {},
         {P{"cbseguradora", "SULAMÉRICA SEGUROS"}, P{"edprocesso", "P-77"}, P{"ednomeempresa", "EMPRESA X"},
          P{"edtitular", "TITULAR X"}, P{"medata", hoje}, P{"ednome", "BENEFICIARIO RELEITURA"},
          P{"cbstatus", "EM ANDAMENTO"}, P{"edvalor", "150,55"}},
         "clientes",
         "codigo = 3",
         "Seguradora não Cadastrada!",
         P{"cbseguradora", "BRADESCO SAÚDE"},
         "incexc",
         "nome = 'BENEFICIARIO RELEITURA' AND seguradora = 2"},
        // A product: its insurer.
        {QStringLiteral("Produtos1"),
         {},
         {P{"cbseguradora", "SULAMÉRICA SEGUROS"}, P{"ednome", "PRODUTO RELEITURA"},
          P{"cbtipoprod", "02-INDIVIDUAL"}, P{"edcomissao", "0"}},
         "clientes",
         "codigo = 3",
         "Seguradora não Cadastrada!",
         P{"cbseguradora", "BRADESCO SAÚDE"},
         "produtos",
         "nome = 'PRODUTO RELEITURA' AND seguradora = 2"},
        // A producer: the branch.
        {QStringLiteral("Fornecedores1"),
         {},
         {P{"cbtipo", "FÍSICA"}, P{"ednome", "PRODUTOR DA RELEITURA"}, P{"mecpf", "39053344705"},
          P{"edapelido", "RELEITURA"}, P{"EdFuncao", "VENDEDOR"},
          P{"cbfilial", "QUORVEL CORRETORA DE SEGUROS - FILIAL RIBEIRÃO PRETO"}},
         "empresas",
         "codigo = 3",
         "Filial não Cadastrada!",
         P{"cbfilial", "QUORVEL CORRETORA DE SEGUROS - FILIAL SÃO JOSÉ DOS CAMPOS"},
         "fornecedores",
         "apelido = 'RELEITURA' AND empresa = 2"},
        // An auto client's vehicle: its insurer.
        {QStringLiteral("ClientesSegurosAuto1"),
         {},
         {P{"edapolice", "APOL-REL"}, P{"edchassi", "9BWZZZ377VT004251"}, P{"edmodelo", "GOL 1.0"},
          P{"edfranquia", "1.500,00"}, P{"meinicio", hoje}, P{"metermino", hoje},
          P{"cbvendedor", "MARIA APARECIDA"}, P{"cbseguradora", "SULAMÉRICA SEGUROS"}},
         "clientes",
         "codigo = 3",
         "Seguradora não Localizada",
         P{"cbseguradora", "BRADESCO SAÚDE"},
         "segurosauto",
         "apolice = 'APOL-REL' AND seguradora = 2",
         "BitBtn3",
         "btConfirmarV",
         "gbveiculos"},
        // An auto-line policy: its producer.
        {QStringLiteral("CadastroAuto1"),
         {P{"cbseguradora", "BRADESCO SAÚDE"}, P{"cbproduto", "BRADESCO AUTO/RE - AUTOMÓVEL PASSEIO"},
          P{"cbFilial", "EL CORRETORA DE SEGUROS"}},
         {P{"edcliente", "1"}, P{"edveiculo", "GOL"}, P{"cbvendedor", "ZÉ CARLOS"}, P{"edcomissao", "20"},
          P{"edparc", "4"}, P{"edpremio", "1.200,00"}, P{"cbformapgto", "BOLETO BANCÁRIO"},
          P{"edproposta", "PR-REL"}, P{"edvlrparcelas", "300,00"}, P{"mevencto1a", hoje},
          P{"mevigencia", hoje}, P{"cbcanalvenda", "INDICAÇÃO DE CLIENTE DA CARTEIRA"},
          P{"cborigemvenda", "CORRETORA"}, P{"cbstatus", "05-AGUARDANDO IMPLANTAÇÃO"}},
         "fornecedores",
         "codigo = 2",
         "Vendedor(a) não Localizado(a)",
         P{"cbvendedor", "MARIA APARECIDA"},
         "seguros",
         "proposta = 'PR-REL' AND vendedor = 1"},
        // A company proposal: its producer.
        {QStringLiteral("Cadastro2"),
         {},
         {P{QString(), QString(),
            [hoje](QWidget* j) {
                auto* f = dynamic_cast<TFrmPlanoSaudeEmp*>(j);
                QVERIFY(f);
                f->DBGrid5DblClick(0); // the proposal's branch, from the user's
                const std::pair<QWidget*, QString> campos[] = {
                    {f->mecgc, "11222333000181"},
                    {f->ednomeS, "PADARIA DA RELEITURA"},
                    {f->edfantasia, "RELEITURA"},
                    {f->cbseguradora, "BRADESCO SAÚDE"},
                    {f->cbproduto, "BRADESCO SAÚDE EMPRESARIAL TOP NACIONAL"},
                    {f->cbrede, "HOSPITALAR"},
                    {f->edproposta, "REL-PME"},
                    {f->meproducao, hoje},
                    {f->cbvendedor, "ZÉ CARLOS"},
                    {f->cbstatus, "01-AGUARDANDO RETORNO PROCESSO"},
                    {f->cbregiao, "VALE DO PARAÍBA E LITORAL NORTE"},
                    {f->cbacomodacao, "APARTAMENTO"},
                    {f->ed23, "4"},
                    {f->edvlrcomissionado, "1.500,00"},
                    {f->mevencto1a, hoje},
                    {f->edvlr1a, "1.400,00"},
                    {f->edvlrparcelas, "1.300,00"},
                    {f->edenderecoS, "RUA B, 2"},
                    {f->edbairroS, "CENTRO"},
                    {f->edcidadeS, "TAUBATÉ"},
                    {f->cbestadoS, "SP"},
                    {f->cbcanalvenda, "INDICAÇÃO DE CLIENTE DA CARTEIRA"},
                    {f->cborigemvenda, "CORRETORA"}};
                for (const auto& [campo, texto] : campos)
                    digitaNoCampo(campo, texto);
            }}},
         "fornecedores",
         "codigo = 2",
         "Vendedor não Cadastrado!",
         P{QString(), QString(),
           [](QWidget* j) {
               digitaNoCampo(dynamic_cast<TFrmPlanoSaudeEmp*>(j)->cbvendedor, "MARIA APARECIDA");
           }},
         "seguros",
         "proposta = 'REL-PME' AND vendedor = 1"},
        // An individual proposal: its producer.
        {QStringLiteral("CadastroIndividual1"),
         {},
         {P{QString(), QString(),
            [hoje](QWidget* j) {
                auto* f = dynamic_cast<TFrmPlanoSaudeInd*>(j);
                QVERIFY(f);
                f->DBGrid5DblClick(0); // the proposal's branch, from the user's
                const std::pair<QWidget*, QString> campos[] = {
                    {f->mecpf, "52998224725"},
                    {f->medtnasc, "03/04/1980"},
                    {f->ednomeS, "LUCIA DA RELEITURA"},
                    {f->cbseguradora, "SULAMÉRICA SEGUROS"},
                    {f->cbproduto, "SULAMÉRICA INDIVIDUAL ESPECIAL 100 APTO"},
                    {f->cbrede, "HOSPITALAR"},
                    {f->edproposta, "REL-IND"},
                    {f->meproducao, hoje},
                    {f->cbvendedor, "ZÉ CARLOS"},
                    {f->cbstatus, "01-AGUARDANDO RETORNO PROCESSO"},
                    {f->cbregiao, "VALE DO PARAÍBA E LITORAL NORTE"},
                    {f->cbacomodacao, "APARTAMENTO"},
                    {f->edvalor, "500,00"},
                    {f->edtaxa, "10"},
                    {f->edenderecoS, "RUA B, 2"},
                    {f->edbairroS, "CENTRO"},
                    {f->edcidadeS, "TAUBATÉ"},
                    {f->cbestadoS, "SP"},
                    {f->cbcanalvenda, "INDICAÇÃO DE CLIENTE DA CARTEIRA"},
                    {f->cborigemvenda, "CORRETORA"}};
                for (const auto& [campo, texto] : campos)
                    digitaNoCampo(campo, texto);
            }}},
         "fornecedores",
         "codigo = 2",
         "Vendedor não Cadastrado!",
         P{QString(), QString(),
           [](QWidget* j) {
               digitaNoCampo(dynamic_cast<TFrmPlanoSaudeInd*>(j)->cbvendedor, "MARIA APARECIDA");
           }},
         "seguros",
         "proposta = 'REL-IND' AND vendedor = 1"},
    };
}

} // namespace

Q_DECLARE_METATYPE(InsercaoRecusada)

class TstReleituras : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;
    // Every class the walk saw, and those of them without a re-read.
    QSet<QString> m_vistas;
    QStringList m_semReleitura;
    // The windows of the menu whose "Novo" begins a row, and those whose insert the walk refused.
    QSet<QString> m_inserem, m_recusadas;

    // Whether the window `w` registers its re-read, or is listed as needing none; what is wrong else. A
    // window of Qt's own class (built inside a function) is named by its title.
    void confere(QWidget* w) {
        QString classe = classeDe(w);
        if (classe.startsWith(QLatin1Char('Q')))
            classe += QStringLiteral(" '") + w->windowTitle() + QLatin1Char('\'');
        m_vistas.insert(classe);
        const bool registra = RegistrouReleitura(w);
        if (semReleitura().contains(classe)) {
            if (registra)
                m_semReleitura << classe +
                                      QStringLiteral(": listada como sem gravação, mas registra releitura");
            return;
        }
        if (!registra)
            m_semReleitura << classe +
                                  QStringLiteral(": grava e não registra releitura (AoRegistroAlterado)");
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        ConfiguraAplicacao();
        SemeiaEscritorio();
        m_janela = std::make_unique<TFrmPrincipal>();
        m_janela->defineLoginAoExibir(false);
        m_janela->contexto().defineUsuario(QStringLiteral("MARIA APARECIDA"));
        m_janela->contexto().defineFilial(2, QStringLiteral("EL CORRETORA DE SEGUROS"));
    }
    void cleanupTestCase() {
        m_janela.reset();
        TestSupport::removeBanco();
    }

    // Every form of the menu: its re-read registered, or the window listed as writing nothing.
    void janelasDoMenu() {
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        MenuPrincipal* menu = MenuPrincipal::de(*m_janela);
        QVERIFY(menu);
        for (const ItemMenu& i : ItensMenuPrincipal()) {
            if (i.tipo != ItemMenu::Tipo::Entrada || i.oculto || !i.abre || EntradaSemFormulario(i.nome))
                continue;
            // Every window on screen the entry opened, modal or not, top-level: each confirmed and closed.
            const QList<QWidget*> antes = QApplication::topLevelWidgets();
            int abertas = 0;
            const auto conferirAbertas = [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (antes.contains(w) || !w->isVisible())
                        continue;
                    ++abertas;
                    confere(w);
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (legendaSemAtalho(b->text()) == QLatin1String("Novo"))
                            m_inserem.insert(classeDe(w));
                    w->close();
                }
            };
            QTimer::singleShot(0, this, conferirAbertas);
            QCOMPARE(menu->executa(i.nome), ResultadoAcesso::Permitido);
            QCoreApplication::processEvents();
            conferirAbertas(); // a window shown without a modal loop of its own
            QVERIFY2(abertas > 0, qPrintable(i.nome + QStringLiteral(": nenhuma janela abriu")));
        }
        for (const QString& l : std::as_const(m_semReleitura))
            qWarning("%s", qPrintable(l));
        QVERIFY2(m_semReleitura.isEmpty(), "janelas sem releitura (acima)");
    }

    // The windows of the sources the menu does not open: opened here, or listed.
    void janelasDasFontes() {
        QVERIFY(!m_vistas.isEmpty());
        QStringList faltam;
        for (const QString& c : ::janelasDasFontes())
            if (!m_vistas.contains(c) && !semReleitura().contains(c))
                faltam << c;
        faltam.sort();
        QVERIFY2(faltam.isEmpty(),
                 qPrintable(QStringLiteral("janelas que nenhum passeio abre (abra-as aqui ou liste-as com "
                                           "o motivo): ") +
                            faltam.join(QStringLiteral(", "))));
        // A listed window that is no longer in the sources.
        const QSet<QString> fontes = ::janelasDasFontes();
        QSet<QString> emFuncoes;
        for (const JanelaEmFuncao& j : ::janelasEmFuncoes())
            emFuncoes.insert(j.chave);
        for (auto it = semReleitura().cbegin(); it != semReleitura().cend(); ++it)
            QVERIFY2(fontes.contains(it.key()) || emFuncoes.contains(it.key()) || m_vistas.contains(it.key()),
                     qPrintable(it.key() + QStringLiteral(": não existe mais")));
    }

    // A write refused because a record it names was deleted by another station since the window listed it
    // (Call Center › Cadastrar, the producer picked in its box): the refusal names the producer, the
    // window stays in edit with what was typed, the box offers the producers registered now; another
    // producer picked, the next Gravar is written.
    void registroExcluido() {
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmCallCenterAtend>(nullptr, m_janela->contexto());
        f->novo();
        f->mefone1S->setText(QStringLiteral("12977776666"));
        f->ednome->setText(QStringLiteral("CLIENTE DA OUTRA ESTACAO"));
        f->cbturno->setCurrentIndex(f->cbturno->findText(QStringLiteral("TARDE")));
        f->cborigemvenda->setEditText(QStringLiteral("CHAT"));
        f->rbVendidoN->setChecked(true);
        f->edobs->setText(QStringLiteral("LIGAR DEPOIS"));
        f->cbvendedor->setEditText(QStringLiteral("ZÉ CARLOS"));
        const auto contatos = [] {
            return Sql::valor(QStringLiteral("SELECT COUNT(*) FROM callcenter")).toInt();
        };
        const int antes = contatos();
        // The producer is put back when the test ends, as the office had it.
        Sql::executa(QStringLiteral("CREATE TEMPORARY TABLE produtor_excluido AS SELECT * FROM fornecedores "
                                    "WHERE codigo = 2"));
        const auto devolve = qScopeGuard([] {
            Sql::executa(QStringLiteral("INSERT IGNORE INTO fornecedores SELECT * FROM produtor_excluido"));
            Sql::executa(QStringLiteral("DROP TEMPORARY TABLE produtor_excluido"));
        });
        QCOMPARE(
            TestSupport::executaCliente(
                QStringLiteral("DELETE FROM %1.fornecedores WHERE codigo = 2").arg(TestSupport::nomeBanco())),
            0);
        f->gravar();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Produtor 2 não cadastrado: foi excluído em outra estação.")});
        QCOMPARE(contatos(), antes);
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(f->ednome->text(), QStringLiteral("CLIENTE DA OUTRA ESTACAO"));
        QCOMPARE(f->cbvendedor->findText(QStringLiteral("ZÉ CARLOS")), -1);
        QVERIFY(f->cbvendedor->findText(QStringLiteral("MARIA APARECIDA")) >= 0);
        roteiro.limpa();
        f->cbvendedor->setEditText(QStringLiteral("MARIA APARECIDA"));
        f->gravar();
        QCOMPARE(roteiro.textos(), QStringList());
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(contatos(), antes + 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT vendedor FROM callcenter ORDER BY codigo DESC LIMIT 1"))
                     .toInt(),
                 1);
    }

    // The windows built inside a function from Qt's own classes (a QDialog put together in place, a
    // QWidget given a window's flags, under any name given to them): each registers its re-read on the
    // variable that holds it, or is listed with the reason.
    void janelasEmFuncoes() {
        QStringList faltam;
        for (const JanelaEmFuncao& j : ::janelasEmFuncoes())
            if (!j.registra && !semReleitura().contains(j.chave))
                faltam << j.onde + QStringLiteral(" (") + j.chave + QLatin1Char(')');
        QVERIFY2(faltam.isEmpty(),
                 qPrintable(QStringLiteral("janelas montadas numa função sem releitura (registre "
                                           "AoRegistroAlterado na variável ou liste-as com o motivo): ") +
                            faltam.join(QStringLiteral(", "))));
    }

    // An insert refused because another station deleted a record the new row names, on every window of the
    // menu that inserts one (see InsercaoRecusada).
    void insercaoRecusada_data() {
        QTest::addColumn<InsercaoRecusada>("caso");
        for (const InsercaoRecusada& c : insercoesRecusadas())
            QTest::newRow(qPrintable(c.entrada + QLatin1Char(' ') + c.excluido)) << c;
    }
    void insercaoRecusada() {
        QFETCH(InsercaoRecusada, caso);
        // The record deleted is put back when the case ends, as the office had it.
        Sql::executa(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS releitura_excluido"));
        Sql::executa(QStringLiteral("CREATE TEMPORARY TABLE releitura_excluido AS SELECT * FROM %1 WHERE %2")
                         .arg(caso.excluido, caso.onde));
        const auto devolve = qScopeGuard([&caso] {
            Sql::executa(
                QStringLiteral("INSERT IGNORE INTO %1 SELECT * FROM releitura_excluido").arg(caso.excluido));
        });
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        bool abriu = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* janela = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!antes.contains(w) && w->isVisible())
                    janela = w;
            if (!janela)
                return;
            abriu = true;
            m_recusadas.insert(classeDe(janela));
            const auto fecha = qScopeGuard([janela] {
                if (auto* d = qobject_cast<QDialog*>(janela))
                    d->done(QDialog::Rejected);
                else
                    janela->close();
            });
            recusaInsercao(janela, caso, roteiro);
        });
        QCOMPARE(MenuPrincipal::de(*m_janela)->executa(caso.entrada), ResultadoAcesso::Permitido);
        QVERIFY2(abriu, "nenhuma janela abriu");
    }

    // Every window of the menu whose "Novo" begins a row had an insert refused above, or is listed as
    // beginning a row that names no record another station can delete.
    void janelasQueInserem() {
        QVERIFY(!m_inserem.isEmpty());
        QStringList faltam;
        for (const QString& c : std::as_const(m_inserem))
            if (!m_recusadas.contains(c) && !insercoesSemRegistroNomeado().contains(c))
                faltam << c;
        faltam.sort();
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("janelas que incluem sem uma inclusão recusada "
                                                             "(acrescente-a ou liste-a com o motivo): ") +
                                              faltam.join(QStringLiteral(", "))));
        for (auto it = insercoesSemRegistroNomeado().cbegin(); it != insercoesSemRegistroNomeado().cend();
             ++it)
            QVERIFY2(m_inserem.contains(it.key()) && !m_recusadas.contains(it.key()),
                     qPrintable(it.key() + QStringLiteral(": listada sem motivo")));
    }
};

QUORVEL_TEST_MAIN(TstReleituras)
#include "tst_releituras.moc"

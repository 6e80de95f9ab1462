#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "data/Sql.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

// Every window that writes shows, after a refusal of a row another station changed or deleted since (or
// of a record it names that is gone), the rows as stored now: it gives AoRegistroAlterado what it reads
// again. The walk opens every form the main menu reaches and asks every window on screen (the
// application's top-level widgets, modal or not). The windows no entry of the menu opens are found in the
// sources (every class whose bases, under any name, lead to a QDialog or a QMainWindow, or to another
// widget shown as a window; every dialog or window put together inside a function): each is opened by this
// test (the windows other windows open), or listed as writing nothing a station's change can refuse, with
// the reason. A new window is neither, and fails the walk until it registers its re-read or is listed.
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

} // namespace

class TstReleituras : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;
    // Every class the walk saw, and those of them without a re-read.
    QSet<QString> m_vistas;
    QStringList m_semReleitura;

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
};

QUORVEL_TEST_MAIN(TstReleituras)
#include "tst_releituras.moc"

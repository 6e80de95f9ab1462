#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ErrosSlot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

// Every window that writes shows, after a refusal of a row another station changed or deleted since, the
// rows as stored now: it gives AoRegistroAlterado what it reads again. The walk opens every form the main
// menu reaches and asks it. The windows no entry of the menu opens are found in the sources (every class
// whose bases lead to a QDialog or a QMainWindow): each is opened by this test (the windows other windows
// open), or listed as writing nothing a station's change can refuse, with the reason. A new window is
// neither, and fails the walk until it registers its re-read or is listed.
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

// The window classes of src/ that no other class derives from: "class X : public Y" (or "final"), X a
// window when Y is QDialog, QMainWindow or a window class.
QSet<QString> janelasDasFontes() {
    static const QRegularExpression declaracao(
        QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"));
    QHash<QString, QString> base;
    QDirIterator it(kRaizReleituras + QStringLiteral("/src"),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = declaracao.globalMatch(texto); m.hasNext();) {
            const auto d = m.next();
            base.insert(d.captured(1), d.captured(2));
        }
    }
    const auto janela = [&](QString c) {
        for (int passos = 0; passos < 20 && base.contains(c); ++passos) {
            c = base.value(c);
            if (c == QLatin1String("QDialog") || c == QLatin1String("QMainWindow"))
                return true;
        }
        return false;
    };
    QSet<QString> bases;
    for (auto b = base.cbegin(); b != base.cend(); ++b)
        bases.insert(b.value());
    QSet<QString> r;
    for (auto b = base.cbegin(); b != base.cend(); ++b)
        if (janela(b.key()) && !bases.contains(b.key()))
            r.insert(b.key());
    return r;
}

} // namespace

class TstReleituras : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;
    // Every class the walk saw, and those of them without a re-read.
    QSet<QString> m_vistas;
    QStringList m_semReleitura;

    // Whether the window `w` registers its re-read, or is listed as needing none; what is wrong else.
    void confere(QWidget* w) {
        const QString classe = classeDe(w);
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
            QWidget* aberta = nullptr;
            QTimer::singleShot(0, this, [this, &aberta] {
                aberta = QApplication::activeModalWidget();
                if (!aberta)
                    return;
                confere(aberta);
                aberta->close();
            });
            QCOMPARE(menu->executa(i.nome), ResultadoAcesso::Permitido);
            QVERIFY2(aberta, qPrintable(i.nome + QStringLiteral(": nenhuma janela abriu")));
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
        for (auto it = semReleitura().cbegin(); it != semReleitura().cend(); ++it)
            QVERIFY2(fontes.contains(it.key()), qPrintable(it.key() + QStringLiteral(": não existe mais")));
    }
};

QUORVEL_TEST_MAIN(TstReleituras)
#include "tst_releituras.moc"

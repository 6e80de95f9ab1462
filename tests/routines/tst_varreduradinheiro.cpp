// Amounts are computed in Dinheiro and rates applied through Taxa; paraDouble() only hands a value to a
// DOUBLE column, a report field or a chart. This scan of src/ fails on a paraDouble() that is an operand
// of + - * / (an amount leaving Dinheiro to be computed on as a double) and, in the cores, on a double
// variable initialised from paraDouble() (the same, one line later).
#include "MainTeste.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kRaiz = QStringLiteral(QUORVEL_SOURCE_DIR "/src");

// The folders whose code is the program's rules (the screens and reports around them excluded).
bool ehNucleo(const QString& relativo) {
    static const QRegularExpression re(
        QStringLiteral("^([a-z_]+/core|production/[a-z_]+/core|finance|data|access|routines)/"));
    return re.match(relativo).hasMatch();
}

// Where the expression whose member call starts at `i` begins: back over names, "." "->" "::" and
// bracketed groups.
int inicioDoOperando(const QString& s, int i) {
    int j = i;
    while (j > 0) {
        const QChar c = s.at(j - 1);
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char(':')) {
            --j;
        } else if (c == QLatin1Char('>') && j >= 2 && s.at(j - 2) == QLatin1Char('-')) {
            j -= 2;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            int nivel = 0;
            int k = j - 1;
            for (; k >= 0; --k) {
                if (s.at(k) == QLatin1Char(')') || s.at(k) == QLatin1Char(']'))
                    ++nivel;
                else if ((s.at(k) == QLatin1Char('(') || s.at(k) == QLatin1Char('[')) && --nivel == 0)
                    break;
            }
            if (k < 0)
                break;
            j = k;
        } else {
            break;
        }
    }
    return j;
}

bool operadorAritmetico(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/');
}

// True when a paraDouble() of the line (its comment left out) is an operand of + - * /.
bool paraDoubleEmConta(const QString& linha) {
    const QString codigo = linha.left(
        linha.indexOf(QStringLiteral("//")) < 0 ? linha.size() : linha.indexOf(QStringLiteral("//")));
    static const QString chamada = QStringLiteral("paraDouble()");
    for (int i = codigo.indexOf(chamada); i >= 0; i = codigo.indexOf(chamada, i + 1)) {
        const QString depois = codigo.mid(i + chamada.size()).trimmed();
        if (!depois.isEmpty() && operadorAritmetico(depois.at(0)) && !depois.startsWith(QStringLiteral("->")))
            return true;
        const QString antes = codigo.left(inicioDoOperando(codigo, i)).trimmed();
        if (!antes.isEmpty() && operadorAritmetico(antes.back()) && !antes.endsWith(QStringLiteral("->")) &&
            !antes.endsWith(QStringLiteral("++")) && !antes.endsWith(QStringLiteral("--")))
            return true;
    }
    return false;
}

bool doubleDeParaDouble(const QString& linha) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(const\\s+)?double\\s+\\w+\\s*=[^;]*paraDouble\\(\\)"));
    return re.match(linha).hasMatch();
}

} // namespace

class TstVarreduraDinheiro : public QObject {
    Q_OBJECT

private slots:
    void regra_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("conta");
        QTest::addColumn<bool>("variavel");
        QTest::newRow("bound") << "q.bindValue(0, total.paraDouble());" << false << false;
        QTest::newRow("in a list") << "{ctx.conta, pago.paraDouble(), l.fatura}" << false << false;
        QTest::newRow("pointer") << "c.e(x, {v->paraDouble(), v->paraDouble()});" << false << false;
        QTest::newRow("times after") << "Dinheiro::deDouble(v.paraDouble() * 0.3)" << true << false;
        QTest::newRow("divided") << "premio.paraDouble() / parcelas" << true << false;
        QTest::newRow("minus before") << "(base - d.imposto.paraDouble()) * 0.1" << true << false;
        QTest::newRow("plus before, call chain")
            << "x = 1 + Dinheiro::deTexto(t).value_or(Dinheiro()).paraDouble();" << true << false;
        QTest::newRow("arrow before") << "y = a->b->paraDouble();" << false << false;
        QTest::newRow("comment") << "f(a.paraDouble()); // a.paraDouble() * 2" << false << false;
        QTest::newRow("double from it") << "    const double v = valor.paraDouble();" << false << true;
        QTest::newRow("double from it, computed")
            << "double base = d.comissao.paraDouble() * 0.3;" << true << true;
        QTest::newRow("double of a column") << "const double r = q.value(0).toDouble();" << false << false;
    }
    void regra() {
        QFETCH(QString, linha);
        QFETCH(bool, conta);
        QFETCH(bool, variavel);
        QCOMPARE(paraDoubleEmConta(linha), conta);
        QCOMPARE(doubleDeParaDouble(linha), variavel);
    }

    void fontes() {
        QVERIFY2(QDir(kRaiz).exists(), qPrintable(kRaiz));
        QStringList achados;
        int arquivos = 0;
        QDirIterator it(kRaiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString relativo = QDir(kRaiz).relativeFilePath(caminho);
            QFile f(caminho);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(caminho));
            ++arquivos;
            const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < linhas.size(); ++n) {
                const QString& l = linhas.at(n);
                if (paraDoubleEmConta(l) || (ehNucleo(relativo) && doubleDeParaDouble(l)))
                    achados << QStringLiteral("src/%1:%2: %3").arg(relativo).arg(n + 1).arg(l.trimmed());
            }
        }
        QVERIFY(arquivos > 0);
        QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("\n") + achados.join(QLatin1Char('\n'))));
    }
};

QUORVEL_QTEST_MAIN(TstVarreduraDinheiro)
#include "tst_varreduradinheiro.moc"

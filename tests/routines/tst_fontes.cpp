// The shape every form keeps, read from the sources (src/):
//   - a form file (an area's folder outside core/, and shell/) holds no SQL text, no QSqlQuery and no
//     Transacao: statements and transactions live in the area's core, the form fills a record, calls the
//     core and shows the result;
//   - no form file is longer than 800 lines: a large screen is split into its tabs and panels;
//   - a form shows a refusal through the slot wrapper (routines/Recusa.h, ui/ErrosSlot.h) and catches by
//     hand only where it must do something more, with a comment saying why; kCapturasNosFormularios is
//     how many such catches the forms hold, and it only goes down (to five);
// and the guide's code (docs/GUIA.md): a block announced by "<!-- fonte: path -->" stands, line by line,
// in that file of the repository, which the build compiles.
#include "MainTeste.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kRaiz = QStringLiteral(QUORVEL_SOURCE_DIR);

// Forms still to be split into their tabs (relative to src/).
const QStringList kFormulariosLongos = {};

// The hand-written catches the forms hold today; lower it when one goes.
constexpr int kCapturasNosFormularios = 4;

QString le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The forms' files, relative to src/: every file of a folder that has a core/ beside it (an area) and
// of shell/, outside core/.
QStringList arquivosDeFormularios() {
    const QDir src(kRaiz + QStringLiteral("/src"));
    QStringList r;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = src.relativeFilePath(caminho);
        if (relativo.contains(QLatin1String("/core/")) || relativo.startsWith(QLatin1String("app/")))
            continue;
        const QString pasta = QFileInfo(caminho).path();
        if (relativo.startsWith(QLatin1String("shell/")) ||
            QFileInfo::exists(pasta + QStringLiteral("/core")))
            r << relativo;
    }
    r.sort();
    return r;
}

// The source with its comments blanked (line breaks kept), so that a word in a comment is not code.
QString semComentarios(const QString& fonte) {
    QString r = fonte;
    const int n = r.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = r.at(i);
        const QChar prox = i + 1 < n ? r.at(i + 1) : QChar();
        if (c == QLatin1Char('"')) { // a literal: skipped whole
            for (++i; i < n && r.at(i) != QLatin1Char('"') && r.at(i) != QLatin1Char('\n'); ++i)
                if (r.at(i) == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < n && r.at(i) != QLatin1Char('\'') && r.at(i) != QLatin1Char('\n'); ++i)
                if (r.at(i) == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('/')) {
            for (; i < n && r.at(i) != QLatin1Char('\n'); ++i)
                r[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            for (; i < n && !(r.at(i) == QLatin1Char('*') && i + 1 < n && r.at(i + 1) == QLatin1Char('/'));
                 ++i)
                if (r.at(i) != QLatin1Char('\n'))
                    r[i] = QLatin1Char(' ');
            if (i + 1 < n) {
                r[i] = QLatin1Char(' ');
                r[i + 1] = QLatin1Char(' ');
            }
        }
    }
    return r;
}

int linhaDe(const QString& texto, int posicao) {
    return int(texto.left(posicao).count(QLatin1Char('\n'))) + 1;
}

// What makes a line of code a statement or a transaction: a literal that reads as SQL, a query object,
// a transaction guard.
QStringList sqlNoArquivo(const QString& relativo) {
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression sql(
        QStringLiteral(
            "\\b(select\\b.*\\bfrom|insert\\s+into|replace\\s+into|update\\s+\\w+\\s+set|delete\\s+from|"
            "call\\s+\\w+\\s*\\(|truncate\\s+table)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression codigo(QStringLiteral("\\b(QSqlQuery|Transacao)\\b"));
    const QString fonte = semComentarios(le(kRaiz + QStringLiteral("/src/") + relativo));
    QStringList r;
    for (auto it = literal.globalMatch(fonte); it.hasNext();) {
        const auto m = it.next();
        if (sql.match(m.captured(1)).hasMatch())
            r << QStringLiteral("%1:%2: %3")
                     .arg(relativo)
                     .arg(linhaDe(fonte, int(m.capturedStart())))
                     .arg(m.captured(0));
    }
    for (auto it = codigo.globalMatch(fonte); it.hasNext();) {
        const auto m = it.next();
        r << QStringLiteral("%1:%2: %3")
                 .arg(relativo)
                 .arg(linhaDe(fonte, int(m.capturedStart())))
                 .arg(m.captured(0));
    }
    return r;
}

// A code block of the guide and the file it is taken from.
struct Trecho {
    QString arquivo;
    QStringList linhas;
    int linhaNoGuia = 0;
};

QString normaliza(const QString& linha) {
    return linha.simplified();
}

QList<Trecho> trechosDoGuia(const QString& guia) {
    static const QRegularExpression marca(QStringLiteral("^\\s*<!-- fonte: (\\S+) -->\\s*$"));
    QList<Trecho> r;
    const QStringList linhas = guia.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto m = marca.match(linhas.at(i));
        if (!m.hasMatch())
            continue;
        Trecho t;
        t.arquivo = m.captured(1);
        t.linhaNoGuia = i + 1;
        int j = i + 1;
        while (j < linhas.size() && !linhas.at(j).trimmed().startsWith(QLatin1String("```")))
            ++j;
        for (++j; j < linhas.size() && !linhas.at(j).trimmed().startsWith(QLatin1String("```")); ++j)
            if (!normaliza(linhas.at(j)).isEmpty())
                t.linhas << normaliza(linhas.at(j));
        r << t;
        i = j;
    }
    return r;
}

// Whether `trecho` stands in `fonte` as consecutive non-empty lines.
bool contem(const QString& fonte, const QStringList& trecho) {
    QStringList linhas;
    for (const QString& l : fonte.split(QLatin1Char('\n')))
        if (!normaliza(l).isEmpty())
            linhas << normaliza(l);
    if (trecho.isEmpty())
        return false;
    for (int i = 0; i + trecho.size() <= linhas.size(); ++i) {
        int k = 0;
        while (k < trecho.size() && linhas.at(i + k) == trecho.at(k))
            ++k;
        if (k == trecho.size())
            return true;
    }
    return false;
}

} // namespace

class TstFontes : public QObject {
    Q_OBJECT
private slots:
    void formulariosSemSql();
    void formulariosAte800Linhas();
    void capturasNosFormularios();
    void guiaComCodigoQueCompila();
    void verificacoesVeemOQueProcuram();
};

void TstFontes::formulariosSemSql() {
    const QStringList arquivos = arquivosDeFormularios();
    QVERIFY(arquivos.contains(QStringLiteral("payables/UnitFrmPagar.cpp")));
    QVERIFY(!arquivos.contains(QStringLiteral("payables/core/DocPagar.cpp")));
    QStringList achados;
    for (const QString& a : arquivos)
        achados << sqlNoArquivo(a);
    QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("\n") + achados.join(QLatin1Char('\n'))));
}

void TstFontes::formulariosAte800Linhas() {
    QStringList longos;
    for (const QString& a : arquivosDeFormularios()) {
        const int linhas = int(le(kRaiz + QStringLiteral("/src/") + a).count(QLatin1Char('\n')));
        if (linhas > 800 && !kFormulariosLongos.contains(a))
            longos << QStringLiteral("%1: %2 linhas").arg(a).arg(linhas);
    }
    QVERIFY2(longos.isEmpty(), qPrintable(QStringLiteral("\n") + longos.join(QLatin1Char('\n'))));
}

void TstFontes::capturasNosFormularios() {
    static const QRegularExpression captura(QStringLiteral("\\bcatch\\s*\\("));
    QStringList todas, semMotivo;
    for (const QString& a : arquivosDeFormularios()) {
        const QString fonte = le(kRaiz + QStringLiteral("/src/") + a);
        const QString codigo = semComentarios(fonte);
        const QStringList linhas = fonte.split(QLatin1Char('\n'));
        for (auto it = captura.globalMatch(codigo); it.hasNext();) {
            const int linha = linhaDe(codigo, int(it.next().capturedStart()));
            const QString onde = QStringLiteral("%1:%2").arg(a).arg(linha);
            todas << onde;
            // The reason: a comment on the catch's line, the line above it or the first line of its body.
            bool comMotivo = false;
            for (int l = linha - 2; l <= linha && l < linhas.size(); ++l)
                if (l >= 0 && linhas.at(l).contains(QLatin1String("//")))
                    comMotivo = true;
            if (!comMotivo)
                semMotivo << onde;
        }
    }
    QVERIFY2(semMotivo.isEmpty(),
             qPrintable(QStringLiteral("sem comentário:\n") + semMotivo.join(QLatin1Char('\n'))));
    QVERIFY2(todas.size() <= kCapturasNosFormularios,
             qPrintable(QStringLiteral("\n") + todas.join(QLatin1Char('\n'))));
}

void TstFontes::guiaComCodigoQueCompila() {
    const QString guia = le(kRaiz + QStringLiteral("/docs/GUIA.md"));
    QVERIFY(!guia.isEmpty());
    const QList<Trecho> trechos = trechosDoGuia(guia);
    QVERIFY(!trechos.isEmpty());
    for (const Trecho& t : trechos) {
        const QString fonte = le(kRaiz + QLatin1Char('/') + t.arquivo);
        QVERIFY2(!fonte.isEmpty(),
                 qPrintable(QStringLiteral("GUIA.md:%1: %2 não existe").arg(t.linhaNoGuia).arg(t.arquivo)));
        QVERIFY2(
            contem(fonte, t.linhas),
            qPrintable(
                QStringLiteral("GUIA.md:%1: o trecho não está em %2").arg(t.linhaNoGuia).arg(t.arquivo)));
    }
}

// The scans above see what they look for, and not a comment or a message that mentions it.
void TstFontes::verificacoesVeemOQueProcuram() {
    const QString fonte = QStringLiteral("a // select x from t\nb /* delete\nfrom t */ c \"// x\"");
    const QString codigo = semComentarios(fonte);
    QCOMPARE(codigo.size(), fonte.size());
    QCOMPARE(codigo.count(QLatin1Char('\n')), 2);
    QVERIFY(!codigo.contains(QLatin1String("select")) && !codigo.contains(QLatin1String("delete")));
    QVERIFY(codigo.startsWith(QLatin1String("a ")) && codigo.endsWith(QLatin1String(" c \"// x\"")));
    QVERIFY(contem(QStringLiteral("int a;\n\n   int   b;\nint c;"),
                   {QStringLiteral("int a;"), QStringLiteral("int b;")}));
    QVERIFY(!contem(QStringLiteral("int a;\nint x;\nint b;"),
                    {QStringLiteral("int a;"), QStringLiteral("int b;")}));
    const QList<Trecho> t =
        trechosDoGuia(QStringLiteral("x\n<!-- fonte: src/a.cpp -->\n```cpp\nint a;\n\nint b;\n```\n"));
    QCOMPARE(t.size(), 1);
    QCOMPARE(t.first().arquivo, QStringLiteral("src/a.cpp"));
    QCOMPARE(t.first().linhas, (QStringList{QStringLiteral("int a;"), QStringLiteral("int b;")}));
}

QUORVEL_QTEST_GUILESS_MAIN(TstFontes)
#include "tst_fontes.moc"

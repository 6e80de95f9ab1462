/*
 * Lists the files of one folder whose names match a wildcard mask. ListaPlanilhas splits the mask
 * into a folder and a name pattern, expressaoDaMascara turns the pattern into an anchored,
 * case-insensitive regular expression, and the name of each directory entry is tested against it.
 */
#include "routines/ListaPlanilhas.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "*" and "?" become their regular-expression forms; every other character is literal.
QString curingaParaExpressao(const QString& curinga) {
    QString expressao;
    for (const QChar c : curinga) {
        if (c == QLatin1Char('*'))
            expressao += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expressao += QLatin1Char('.');
        else
            expressao += QRegularExpression::escape(QString(c));
    }
    return expressao;
}

QRegularExpression expressaoDaMascara(const QString& mascara) {
    QString corpo;
    const int ponto = mascara.lastIndexOf(QLatin1Char('.'));
    const QString extensao = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    // Two letters or a wildcard in the extension turn the widening off: "*.xl" matches only names
    // that end in ".xl".
    const bool extensaoFixa =
        extensao.size() == 3 && !extensao.contains(QLatin1Char('*')) && !extensao.contains(QLatin1Char('?'));
    if (extensaoFixa) {
        // "*.xls": the three letters and whatever follows them up to the end of the name.
        corpo = curingaParaExpressao(mascara.left(ponto)) + QLatin1String("\\.") +
                QRegularExpression::escape(extensao) + QLatin1String("[^.]*");
    } else if (mascara.endsWith(QLatin1String(".*"))) {
        // "*.*" becomes ".*(\..*)?", so a name with no dot matches too.
        corpo = curingaParaExpressao(mascara.left(mascara.size() - 2)) + QLatin1String("(\\..*)?");
    } else {
        corpo = curingaParaExpressao(mascara);
    }
    // DotMatchesEverything lets "*" and "?" also match a newline inside a file name.
    return QRegularExpression(QRegularExpression::anchoredPattern(corpo),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

QStringList ListaPlanilhas(const QString& mascara) {
    QStringList nomes;
    const int barra = mascara.lastIndexOf(QLatin1Char('/'));
    // A mask without "/" lists the current folder; otherwise the folder keeps its final slash.
    const QString pasta = barra < 0 ? QStringLiteral(".") : mascara.left(barra + 1);
    const QString curinga = barra < 0 ? mascara : mascara.mid(barra + 1);
    if (curinga.isEmpty())
        return nomes;
    const QRegularExpression expressao = expressaoDaMascara(curinga);
    // Without the Subdirectories flag, only the folder's own entries are walked.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The name alone, without its folder, is matched against the whole expression and listed.
        if (info.isFile() && expressao.match(info.fileName()).hasMatch())
            nomes << info.fileName();
    }
    return nomes;
}

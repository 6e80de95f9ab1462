/*
 * Writes one PDF per person into a folder. Each person's file name is taken from their short name,
 * made safe for a file name and told apart from earlier equal names by adding their code. The
 * report is built only when that person's turn comes, and the paths actually written are returned.
 * File names are all worked out before any report is built, so each index in `arquivos` matches
 * the same index in `pessoas`.
 */
#include "reports/PdfPorPessoa.h"

#include "data/ConfigBanco.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QSet>

QString ComponenteArquivoSeguro(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The dot test applies only at position 0, so ".x" becomes "_x" while "a.b" is kept as it
        // is.
        const bool ruim = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
                          c.unicode() == 0x7f || (i == 0 && c == QLatin1Char('.'));
        r += ruim ? QLatin1Char('_') : c;
    }
    return r;
}

QString ArquivoPorPessoa(const QString& pasta, const QString& nome, const QString& terminacao) {
    QString p = pasta;
    // Trailing separators are trimmed, but a lone "/" is kept (size > 1), so "/srv/pdf//" becomes
    // "/srv/pdf"; a root "/" is joined without doubling it.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    const QString arquivo = ComponenteArquivoSeguro(nome + terminacao);
    if (p.isEmpty())
        return arquivo;
    if (p == QLatin1String("/"))
        return p + arquivo;
    return p + QLatin1Char('/') + arquivo;
}

QStringList ArquivosPorPessoa(const QString& pasta, const QString& terminacao,
                              const QList<PdfPessoa>& pessoas) {
    QStringList r;
    QSet<QString> usados;
    for (const PdfPessoa& p : pessoas) {
        QString nome = p.apelido;
        // Names are compared upper-cased, and both the bare and the suffixed names are recorded.
        // So "JOAO" (3) followed by "joao" (7) gives "JOAO" and "joao (7)".
        if (usados.contains(nome.toUpper()))
            nome += QStringLiteral(" (%1)").arg(p.codigo);
        usados.insert(p.apelido.toUpper());
        usados.insert(nome.toUpper());
        r << ArquivoPorPessoa(pasta, nome, terminacao);
    }
    return r;
}

QString PastaPdfPadrao() {
    return Configuracao::pastaTrabalho() + QStringLiteral("PDF/");
}

QStringList ExportaPDFPorPessoa(QWidget* pai, const QString& pastaDada, const QString& terminacao,
                                const QList<PdfPessoa>& pessoas) {
    const bool padrao = pastaDada.trimmed().isEmpty();
    const QString pasta = padrao ? PastaPdfPadrao() : pastaDada;
    // Only the default folder is created here.
    if (padrao && !pessoas.isEmpty())
        QDir().mkpath(pasta);
    const QStringList arquivos = ArquivosPorPessoa(pasta, terminacao, pessoas);
    QStringList gravados;
    QProgressDialog progresso(QStringLiteral("Exportando..."), QString(), 0, int(pessoas.size()), pai);
    progresso.setWindowTitle(QStringLiteral("Exportando..."));
    progresso.setCancelButton(nullptr);
    progresso.setMinimumDuration(500);
    for (int i = 0; i < pessoas.size(); ++i) {
        progresso.setValue(i);
        progresso.setLabelText(QStringLiteral("Exportando... %1 de %2").arg(i + 1).arg(pessoas.size()));
        // A person without `monta` gets an empty Documento, which has no pages, so no file is
        // written for them.
        const Relatorio::Documento doc = pessoas.at(i).monta ? pessoas.at(i).monta() : Relatorio::Documento();
        if (doc.paginas.isEmpty())
            continue;
        QString erro;
        if (!Relatorio::gravaPdf(doc, arquivos.at(i), &erro)) {
            qWarning("%s", qPrintable(erro));
            Mensagens::erro(pai, QStringLiteral("Error exportando informe"));
            continue;
        }
        gravados << arquivos.at(i);
    }
    // Setting the value to the maximum lets the dialog close itself.
    progresso.setValue(int(pessoas.size()));
    if (padrao && !gravados.isEmpty())
        Mensagens::informa(pai, QStringLiteral("Path Com. Vendedores não informado nos Parâmetros.\n"
                                               "Arquivos gravados em: %1")
                                    .arg(QDir::toNativeSeparators(pasta)));
    return gravados;
}

/*
 * Finds import folders under the work folder, checks names given for files, opens a workbook with
 * a message on failure, and runs the row loop. pasta gives the folder that lista searches and that
 * caminho and abre join a name to. abre closes the previous workbook first, so a refused name
 * leaves nothing open. percorre reads only the key column itself and leaves the other cells to its
 * callback.
 */
#include "workbooks/PlanilhaImportacao.h"

#include "data/ConfigBanco.h"
#include "routines/ListaPlanilhas.h"
#include "ui/Mensagens.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDir>

namespace PlanilhaImportacao {

QString pasta(const QString& subpasta) {
    // A sub-folder that exists exactly is used as given; otherwise the first entry equal to it
    // ignoring case, so "amil" on a disk holding "Amil" gives "Amil"; with no match the name stays
    // as given.
    const QString trabalho = Configuracao::pastaTrabalho();
    if (subpasta.isEmpty())
        return trabalho;
    QString nome = subpasta;
    const QStringList existentes = QDir(trabalho).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    if (!existentes.contains(subpasta)) {
        for (const QString& e : existentes)
            if (e.compare(subpasta, Qt::CaseInsensitive) == 0) {
                nome = e;
                break;
            }
    }
    return trabalho + nome + QLatin1Char('/');
}

QStringList lista(const QString& mascara, const QString& subpasta) {
    return ListaPlanilhas(pasta(subpasta) + mascara);
}

bool nomeSimples(const QString& nome) {
    // Any "..", even inside a name such as "a..b.xlsx", is refused, as are path separators and
    // control characters.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

QString caminho(QWidget* pai, const QString& pastaImportacao, const QString& nome) {
    if (!nomeSimples(nome)) {
        Mensagens::aviso(pai, QStringLiteral("Nome de arquivo inválido: \"%1\".\nInforme somente o nome do "
                                             "arquivo, sem pasta, dentro da pasta \"%2\".")
                                  .arg(nome, QDir::toNativeSeparators(pastaImportacao)));
        return QString();
    }
    QString p = pastaImportacao;
    // The separator is added only when missing, and an empty folder leaves the bare name.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + nome;
}

bool abre(QWidget* pai, PlanilhaLeitura& planilha, const QString& pastaImportacao, const QString& nome) {
    // The previous workbook is closed first, so after a refusal or failed open nothing remains
    // open from before.
    planilha.fecha();
    const QString arquivo = caminho(pai, pastaImportacao, nome);
    if (arquivo.isEmpty())
        return false;
    if (!planilha.abre(arquivo)) {
        Mensagens::erro(pai, planilha.erro());
        return false;
    }
    return true;
}

int percorre(const PlanilhaLeitura& planilha, const Layout& layout,
             const std::function<bool(int linha, const QString& chave)>& processa,
             const std::function<void(int linha, const QString& chave)>& progresso) {
    // Step and first row are clamped to at least 1; with Layout {2, 1, 2} the rows read are 2, 4,
    // 6 and so on, up to the first empty key in column 1.
    const int passo = qMax(1, layout.passo);
    int processadas = 0;
    for (int linha = qMax(1, layout.primeiraLinha);; linha += passo) {
        const QString chave = planilha.cellText(linha, layout.colunaChave);
        if (chave.isEmpty())
            break;
        if (progresso)
            progresso(linha, chave);
        if (!processa(linha, chave))
            break;
        ++processadas;
    }
    return processadas;
}

} // namespace PlanilhaImportacao

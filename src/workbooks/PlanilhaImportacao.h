#pragma once
#include "ui/DeclaracoesTela.h"

#include <QString>
#include <QStringList>
#include <functional>

// How every workbook import finds and reads its workbook.
//
// The workbooks live in the work folder (Configuracao::pastaTrabalho(), default ~/Quorvel/) or in one
// of its sub-folders ("Amil", "HDI", "ALLCARE", "Vaviz"), found whatever their letter case on disk.
// The user picks a name from the list of a folder (lista), or the import builds one (a policy or
// proposal number); either way the name must be a plain file name inside that folder.
//
// Reading follows one convention: from the layout's first data row, while the key column's cell is not
// empty, report progress, process the row and move on by the layout's step; the first empty key cell
// ends the rows (rows below it are never read).
//
//     PlanilhaLeitura planilha;
//     if (!PlanilhaImportacao::abre(this, planilha, PlanilhaImportacao::pasta(), ui->cb1->currentText()))
//         return;
//     PlanilhaImportacao::percorre(planilha, {2, 1},
//         [&](int linha, const QString& chave) { ... return true; },
//         [&](int linha, const QString&) { painel->setText("Aguarde...Lendo Linha: " + ...);
//         painel->repaint(); });
namespace PlanilhaImportacao {

// The import folder, ending with "/": the work folder, or its sub-folder `subpasta` as named on disk
// (letter case ignored; when there is none, the name as given, so listing it finds nothing).
QString pasta(const QString& subpasta = QString());

// The names of the folder's files that match `mascara` ("*.xls", "*.xlsx", "*.*"), through
// ListaPlanilhas, for a form's file combo.
QStringList lista(const QString& mascara, const QString& subpasta = QString());

// True when `nome` is a plain file name: not empty, no "/" or "\", no "..", not "." and no control
// characters. A name typed by the user or taken from data is used only when it passes.
bool nomeSimples(const QString& nome);

// The full path of `nome` inside `pasta`. A name that is not plain is refused with a message to the
// user, and the result is empty: nothing is opened.
QString caminho(QWidget* pai, const QString& pasta, const QString& nome);

// Checks the name, then opens the workbook on its active sheet. False after a message to the user
// (name refused, file missing, damaged or not a workbook).
bool abre(QWidget* pai, PlanilhaLeitura& planilha, const QString& pasta, const QString& nome);

struct Layout {
    int primeiraLinha = 1; // first data row
    int colunaChave = 1;   // the column whose empty cell ends the rows
    int passo = 1;         // rows from one record to the next
};

// The reading loop. For each row with a key: `progresso(linha, chave)` (when given) and then
// `processa(linha, chave)`, which returns false to stop early. Returns the number of rows processed
// (a row whose `processa` returned false not counted).
// Exceptions thrown by the callbacks (a database error) leave the loop untouched on their way out.
int percorre(const PlanilhaLeitura& planilha, const Layout& layout,
             const std::function<bool(int linha, const QString& chave)>& processa,
             const std::function<void(int linha, const QString& chave)>& progresso = {});

} // namespace PlanilhaImportacao

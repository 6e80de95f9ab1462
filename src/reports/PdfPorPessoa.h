#pragma once
// One PDF file per person (a producer's payment statement, a seller's overdue documents): each
// person's report is laid out and written into a folder, under a name made of the person's short name
// and a fixed ending.
//
//     QList<PdfPessoa> pessoas;
//     for (const Produtor& p : produtores)
//         pessoas.append({p.apelido, p.codigo, [=] { return definicao.monta(linhasDe(p)); }});
//     ExportaPDFPorPessoa(this, pastaDosParametros, QStringLiteral(" 20240531.PDF"), pessoas);
//
// The files are written atomically (`gravaPdf`) and replace files of the same name. A window
// "Exportando..." shows the progress; a file that cannot be written shows "Error exportando informe"
// and the next person goes on.

#include "reports/Relatorio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// A text made safe as one file-name component: "/", "\", NUL, control characters and a leading "."
// become "_". An empty text stays empty.
QString ComponenteArquivoSeguro(const QString& texto);

// `pasta` joined as a folder (with or without its final separator) with the safe `nome` and
// `terminacao` ("/srv/pdf" + "JOAO" + " 20240531.PDF" gives "/srv/pdf/JOAO 20240531.PDF").
QString ArquivoPorPessoa(const QString& pasta, const QString& nome, const QString& terminacao);

struct PdfPessoa {
    QString apelido;                             // the person's short name: the file's name
    int codigo = 0;                              // the person's code: tells apart two equal short names
    std::function<Relatorio::Documento()> monta; // the person's report
};

// The file of each person, in order. When two persons of one run share a short name, the later one's
// name gets " (" + its code + ")" after the short name.
QStringList ArquivosPorPessoa(const QString& pasta, const QString& terminacao,
                              const QList<PdfPessoa>& pessoas);

// The folder the files go to when the parameters name none ("Path Com. Vendedores" empty): "PDF" inside
// the work folder.
QString PastaPdfPadrao();

// Writes each person's report (a report without pages writes no file). Returns the files written.
// An empty `pasta` means the parameters name no folder: the files go to PastaPdfPadrao() (created when
// missing), and once any is written a message says where.
QStringList ExportaPDFPorPessoa(QWidget* pai, const QString& pasta, const QString& terminacao,
                                const QList<PdfPessoa>& pessoas);

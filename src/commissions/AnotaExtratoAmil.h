#pragma once
// The AMIL commission statement annotated for the user: beside each proposal, the producer who receives
// the pass-through and, on second installments, the rate. Nothing is written to the database and the
// statement itself never changes: the annotations go into a copy, "<name>-anotado.xlsx" in the listings
// folder (PlanilhaListagem::pastaSaida), which is then opened with the desktop's spreadsheet program.
//
// Layout: the first sheet, from row 15 while column 3 (proposal) is filled; column 6 the installment (a
// whole number), column 10 the plan kind. Written: row 14 headings "REPASSE" (17), "TAXA" (18) and
// "COMISSÃO" (19); column 17 the name of the producer (`seguros.produtor`) of the AMIL (insurer 3)
// proposal; column 18, on installment 2 only, 50 for the plan kind "Médico" and 15 for any other.

#include <QString>
#include <functional>

class QWidget;

struct ResultadoAnotacaoAmil {
    bool gerada = false; // the annotated copy was written (and opened, or its path shown)
    QString arquivo;     // its path
    int linhas = 0;      // proposals read
    int produtores = 0;  // proposals annotated with a producer
};

// `arquivo`: a plain file name of the work folder's "Amil" sub-folder. An .xls statement (the older
// format, which cannot be written) is refused with a message, as are a missing or damaged workbook and
// an installment cell that is not a whole number ("Célula inválida: linha L, coluna C"; no copy is
// written then). An empty name does nothing. A database error throws ErroBanco.
ResultadoAnotacaoAmil AnotaExtratoAmil(QWidget* pai, const QString& arquivo,
                                       const std::function<void(const QString&)>& progresso = {});

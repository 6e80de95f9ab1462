#pragma once
// A listing's columns side by side: each column's heading in the column-heading band and its value in
// the detail band, every column starting where the one before it ends.
//
//   Banda cab(6), det(5);
//   const QHash<QString, double> x = colunasLadoALado({{"Seguradora", "fantasia", 28},
//                                                      {"Valor R$", "valor", 24, "#,##0.00", true}},
//                                                     cab, det, {8});
//   resumo << Elemento::soma(QStringLiteral("valor"), {x.value("valor"), 1.5, 22, 0}).direita();

#include "reports/Relatorio.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Relatorio {

// One column: its heading, the field it prints, its width in millimetres, the field's format and whether
// the heading and the value stand at its right.
struct Coluna {
    Coluna(const char* titulo, const char* campo, double largura, const char* formato = "",
           bool direita = false);
    // A column that prints `texto` on every line instead of a field.
    static Coluna fixa(const char* titulo, const char* texto, double largura, bool direita = false);

    QString titulo, campo, formato;
    QString fixo; // when set: the text printed instead of the field
    double largura = 0;
    bool direita = false;
};

// How the columns are laid out.
struct EstiloColunas {
    double pontos = 7;       // the size of headings and values
    double recuo = 0;        // where the first column's texts start
    double folgaDireita = 1; // the gap a column aligned at its right keeps before the next one (others 1)
    double topoValor = 0.5;  // where the values stand below the detail band's top
    // The height of the values: 0 is one line of their font; a free text (a name, a note) wider than its
    // column goes on on the lines this height holds (Relatorio::Item::livre).
    double alturaValor = 0;
    double topoTitulo = 1; // where the headings stand below the heading band's top
    // The page's useful width: a column of width 0 takes what the others leave of it (at least 10 mm).
    double larguraUtil = 0;
};

// Adds each column's heading (bold, `topoTitulo` from the band's top) to `cabecalho` and its value
// (`topoValor` from the top, `alturaValor` high) to `detalhe`, in the columns' order; returns where each
// field's texts start, for the totals of the summary.
QHash<QString, double> colunasLadoALado(const QList<Coluna>& colunas, Banda& cabecalho, Banda& detalhe,
                                        const EstiloColunas& estilo = {});

} // namespace Relatorio

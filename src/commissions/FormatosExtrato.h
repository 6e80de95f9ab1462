#pragma once
// What the producers' statement and payment reports share.
#include "reports/Relatorio.h"

#include <QList>

namespace FormatosExtrato {

// The amount columns' format.
inline const QString kValor = QStringLiteral("#,##0.00");

// A row of the producer's own entries, with no insured person.
inline bool semSegurado(const Relatorio::Contexto& c) {
    return c.valor(QStringLiteral("segurado")).toInt() <= 0;
}
// A row of an insured person's entry.
inline bool comSegurado(const Relatorio::Contexto& c) {
    return !semSegurado(c);
}

// One column of a statement: its heading (none: a value that stands over other columns, as the history
// of the producer's own entries), its field, where it starts and how wide it is (mm), the value's format,
// where heading and value stand, and the rows whose value it prints (all when not set).
struct ColunaExtrato {
    enum class Lado { Esquerda, Direita, Centro };
    const char* titulo;
    const char* campo;
    double x, largura;
    QString formato;
    Lado lado = Lado::Esquerda;
    Relatorio::Condicao quando{};
};

// The columns a producer's statement starts with, at x[0..5] with widths larg[0..5]: "Data"; "Segurado"
// (`campoSegurado`) and "CIA" on an insured person's entries, the history over both on the producer's own;
// the commission (headed `tituloComissao`), "Desc." and "Prêmio".
QList<ColunaExtrato> ColunasIniciaisExtrato(const double* x, const double* larg, const char* campoSegurado,
                                            const char* tituloComissao);

// Each column's heading (bold, 8 points, `topo` mm from the band's top) into `cabecalho` and its value
// (8 points, as high as the detail band: a long name goes on on a second line) into `detalhe`, in the
// columns' order.
void ColunasExtrato(const QList<ColunaExtrato>& colunas, Relatorio::Banda& cabecalho, double topo,
                    Relatorio::Banda& detalhe);

// Where a text stands across the page: its left edge and its width (mm).
struct Faixa {
    double x, largura;
};
// The summary of a listing `w` wide: a line across it, then, 1.5 mm below, `rotulo` in bold in `noRotulo`
// and the sum of `campo` (named `nome`) in bold, right-aligned, in `naSoma`.
Relatorio::Banda ResumoTotal(double w, const QString& rotulo, Faixa noRotulo, const QString& campo,
                             Faixa naSoma, const QString& nome);

} // namespace FormatosExtrato

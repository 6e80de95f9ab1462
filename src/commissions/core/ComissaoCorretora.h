#pragma once
// The broker's commission schedule (`com_segur_corretora`): per insurer, branch and product line, the
// percentage of each of the first eight installments that the insurer pays the brokerage, and whether
// the commission is lifelong. The individual and auto-line forms read it when they generate the
// insurer's commission installments (ParcelasComissaoCorretora).

#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QSqlRecord;

// --- Product lines offered by the schedule form ------------------------------------------------------

// The items of the line combo, in the form's order ("17-VIDAS COLETIVO" before "08-CARTAO DE CREDITO").
QStringList ItensTipoCorretora();
// The grid text of a stored line ("17" gives "VIDAS COLETIVO"); empty for any other code.
QString TextoTipoCorretora(const QString& tipo);
// The combo item whose first two characters are the line; empty when none is.
QString ItemTipoCorretora(const QString& tipo);

// --- The row as the readers use it -------------------------------------------------------------------

struct LinhaComissaoCorretora {
    std::array<Taxa, 8> com{}; // com1..com8 in percent; NULL reads 0
    bool vitalicio = false;    // `vitalicio` = "S"

    // From a row holding the columns com1..com8 and vitalicio.
    static LinhaComissaoCorretora deRegistro(const QSqlRecord& registro);
};

// The insurer's commission installments of a policy of `valor`.
struct ParcelasCorretora {
    int quantidade = 1;
    // The brokerage's net amount of each installment, 1 to `quantidade`: installment 1 the whole value,
    // installment n from 2 to 6 the value × com n / 100, beyond 6 the value × com6 / 100.
    QList<Dinheiro> liquidos;
};

// Lifelong: 24 installments; otherwise the highest n from 6 down to 2 whose rate com n is above 0,
// else 1.
int QuantidadeParcelasCorretora(const LinhaComissaoCorretora& linha);
ParcelasCorretora ParcelasComissaoCorretora(const LinhaComissaoCorretora& linha, const Dinheiro& valor);

// The row of an insurer, branch and line; nullopt when there is none. Throws ErroBanco.
std::optional<LinhaComissaoCorretora> LeComissaoCorretora(int seguradora, int filial, const QString& tipo);

// --- The schedule form's statements ------------------------------------------------------------------

// The grid statement: every row whose insurer and branch exist, with the insurer's trade name
// (`fantasia`) and the branch's (`nomefilial`), by branch name, insurer name and line.
QString SqlGradeCorretora();

// What "Gravar" writes. `com[0]` is required; an empty rate 2 to 8 (nullopt) leaves the stored rate
// of an existing row, and no value in a new row.
struct GravacaoCorretora {
    int seguradora = 0;
    int filial = 0;
    QString tipo; // two characters
    std::array<std::optional<Taxa>, 8> com{};
    bool vitalicio = false;
    // What the screen showed of the row of (insurer, branch, line) being saved: the grid's row
    // (ComissaoCorretoraCarregada), or that triple shown as missing (ComissaoCorretoraAusente). The save
    // writes only while the row is still so. Empty, or a row of another triple: the screen showed no row
    // of this triple, as with ComissaoCorretoraAusente.
    RegistroCarregado carregado;
};

// What the screen holds as loaded of a grid row (SqlGradeCorretora's columns).
RegistroCarregado ComissaoCorretoraCarregada(const QSqlRecord& linha);
// The row of (insurer, branch, line) shown as missing: the grid listed none.
RegistroCarregado ComissaoCorretoraAusente(int seguradora, int filial, const QString& tipo);
// Whether `c` is a row (or the missing row) of that triple.
bool EhComissaoCorretora(const RegistroCarregado& c, int seguradora, int filial, const QString& tipo);
// "A comissão de <seguradora> - <linha> - <filial> foi alterada em outra estação: consulte-a de novo.",
// with the row as loaded.
QString MensagemComissaoCorretoraAlterada(const RegistroCarregado& c);

// Updates the row of (insurer, branch, line) when it exists, otherwise inserts it; one statement, no
// audit row. A line that is none of ItensTipoCorretora's codes, or a rate below zero, is refused (Recusa)
// and nothing is written. What the screen showed of that triple (`g.carregado`) is checked first: a row
// another station changed or deleted since, or a row another station wrote where the screen showed none,
// refuses the save (RegistroAlterado, "A comissão de <seguradora> - <linha> - <filial> foi alterada em
// outra estação: consulte-a de novo.", nothing written); so does an insurer or a branch another station
// deleted since ("Seguradora 3 não cadastrada: foi excluída em outra estação."). Throws ErroBanco.
void GravaComissaoCorretora(const GravacaoCorretora& g);

// Deletes the row of (insurer, branch, line) with its audit row "COMISSÃO" / "E" (history the
// insurer's trade name, note `obs`), in one transaction. Returns the rows deleted. Refused as the save
// when the row is no longer as `carregado` (the grid's row) holds it, one deleted since included.
// Throws ErroBanco.
int ExcluiComissaoCorretora(int seguradora, int filial, const QString& tipo, const QString& historico,
                            const QString& obs, const QString& operador,
                            const RegistroCarregado& carregado = RegistroCarregado());

// The routine label of the schedule's audit rows.
inline const char* const RotinaComissaoCorretora = "COMISSÃO";

#pragma once
// System parameters: the one row of `parametros` that the program's operations read (overdue
// interest and fine, default cash and bank accounts, the management and sector commission
// parameters, the folder of the exported PDF files), as the parameters form reads and writes it.

#include "data/RegistroCarregado.h"

#include <QString>
#include <QStringList>
#include <optional>

// The ten values the form keeps.
struct ParametrosSistema {
    std::optional<double> juros1, multa1; // no value: NULL in the row
    QString contaCaixa, contaBanco;       // contascorrente.conta
    double vlrsetorpme = 0;
    double txadm = 0; // a whole percent
    double comGA = 0;
    int gerGeralAut = 0, gerSetorAut = 0; // fornecedores.codigo, 0 = none
    QString pathcomvend;
    // The ten columns as the form read them (CarregaParametros): the save writes only while the row still
    // holds them. The other columns of the row (the receipt counter, the receivables' tax rate) are other
    // screens' and operations', which this form neither shows nor writes. Empty: nothing is compared.
    RegistroCarregado carregado;
};

// Reads the row (an empty table gives the empty values), with the ten columns as read in `carregado`.
// Throws ErroBanco.
ParametrosSistema CarregaParametros();
// Writes the ten values into the one row (no where clause: the table holds one row; an empty table
// stays empty), in one transaction that first checks the ten columns against `p.carregado`: another
// station's save since refuses it (RegistroAlterado, MensagemParametrosAlterados(), nothing written);
// a producer or an account the values name that is gone is refused (Recusa on its field, "Produtor 12
// não cadastrado: …", nothing written). Returns the ten columns as written, what the form holds as read from
// then on. Throws ErroBanco.
RegistroCarregado GravaParametros(const ParametrosSistema& p);
// "Os parâmetros foram alterados em outra estação: consulte-os de novo."
QString MensagemParametrosAlterados();

// The texts of the form's fields, as shown and as typed.
struct TextosParametros {
    QString juros, multa, vlrsetorpme, txadm, comGA, gerGeralAut, gerSetorAut, pathcomvend;
    QString contaCaixa, contaBanco; // account descriptions
};

// Display: interest and fine "0.00" (empty for NULL); sector value "#,##0.00" above 0, else empty;
// admin rate "0" ("0" also for 0); management commission "0.00" above 0, else "0,00"; producer codes
// empty below 1. The account descriptions are not filled here.
TextosParametros TextosDosParametros(const ParametrosSistema& p);

// The values of the typed texts: empty fields give 0; interest, fine and management commission are
// rates with the decimal comma ("1,5"), the sector value a typed amount ("1.500,00"), admin rate and
// producer codes whole numbers, none of them below zero; account descriptions become their codes (an
// empty list gives an empty code). On a text its field does not take, or an account description that
// matches no account, returns no value and puts the message to show into `erro` (the wording of the
// field's kind, naming its caption) and the offending field's name into `campo`. Throws ErroBanco.
std::optional<ParametrosSistema> ParametrosDosTextos(const TextosParametros& t, QString* erro,
                                                     QString* campo);

// The descriptions of the current accounts (`contascorrente`), in the table's order. Throws ErroBanco.
QStringList DescricoesContasCorrente();
// The description of account `conta`; empty for an empty code or an unknown account. Throws ErroBanco.
QString DescricaoContaCorrente(const QString& conta);

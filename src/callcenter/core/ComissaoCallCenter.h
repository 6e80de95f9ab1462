#pragma once
// The call-center commission run: for one branch and period, each seller's production per product line
// (A to H) is credited to the seller's current account at the line's rate, replacing the credit of
// the same seller, history and branch from an earlier run (or completing it, when it was paid); the
// credits are listed through the scratch table `curvaabc`. And the call-center goals (`metas_callcenter`).

#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The lines a branch runs: A to D for every branch; 15 adds E and F; 9 and 14 add G and H.
QString LinhasComissaoCallCenter(int filial);
// The rate in percent of line `linha` ('A'..'H') for a seller's sum S; nothing when S is below the
// line's minimum (3000 for A to D, inclusive). B and C are tiered: above 20000 40, above 16000 35,
// above 10000 30, above 5000 25, else 20.
std::optional<int> TaxaComissaoCallCenter(QChar linha, const Dinheiro& soma);
// The history text: the line's prefix and the month and year of the period start ("052024").
QString HistoricoComissaoCallCenter(QChar linha, const QDate& inicio);

struct ParametrosComissaoCallCenter {
    int filial = 0;
    QDate inicio, fim;
    bool vigencia = false; // by `efetivacao` instead of `producao`
    QString operador;
    QDate hoje = QDate::currentDate();
    int esperaTrava = 10; // seconds to wait for `curvaabc`
};

// A seller's credit of a line and month that an earlier run wrote and was paid since, when the month's
// credit is what was credited for it: the run leaves it as it is and writes nothing.
struct CreditoPagoCallCenter {
    int vendedor = 0;
    QString nome; // the seller's name
    QString historico;
};

struct ResultadoComissaoCallCenter {
    bool ocupado = false; // another station holds `curvaabc`: nothing was written
    int creditos = 0;
    QList<CreditoPagoCallCenter> pagos;
    // The report's rows: "apelido" (the seller's name), "indiv", "pme" (the credit), "linha".
    QList<QVariantMap> linhas;
};

// The run. `progresso(feitos, total)` is called per seller of each line. Per seller and line, the
// delete of the earlier run's credit (found by the key that run wrote, never a payment), the new credit
// with its key, its audit row and its scratch row are one transaction. A credit of an earlier run paid
// since (F12 on the account screen) is left as it is: the run writes the difference between the month's
// credit and what its earlier runs credited for it (paid or not), a credit when the month grew and a debit
// when it shrank, with the history "COMPL. " + the month's history and the same key, so that a later run
// again writes only what changed; when there is no difference nothing is written and the seller goes to
// `pagos`. A seller below the line's minimum keeps what he has. Throws ErroBanco.
ResultadoComissaoCallCenter GeraComissaoCallCenter(const ParametrosComissaoCallCenter& p,
                                                   const std::function<void(int, int)>& progresso = {});
// What the screen says of the credits left paid: "Comissão já paga, mantida como está (nenhum crédito
// novo):" and a line per seller and history; empty when there is none.
QString MensagemCreditosPagosCallCenter(const QList<CreditoPagoCallCenter>& pagos);

// --- Goals -----------------------------------------------------------------------------------------

// The line names of `opcao` ("01" PME ... "08" CARTÃO CREDITO); empty for another code.
QString DescricaoMetaCallCenter(const QString& opcao);
QStringList ItensProdutoMetaCallCenter();

struct MetaCallCenter {
    QString referencia;                 // "99/9999" as typed
    QString produto;                    // the box's text ("01-PME")
    QString qtd, vlrbb, vlrcc, vlrmeta; // as typed
};
// Adds the goal with its audit row "METASCC" / "I" in one transaction. Returns the refusal message
// (bad month, a product that is none of ItensProdutoMetaCallCenter's items, a whole number or an amount
// that is none or is below zero, "Meta já cadastrada") or empty when written; an empty field gives
// no message and writes nothing (returns an empty text with `*gravou` false).
QString IncluiMetaCallCenter(const MetaCallCenter& meta, const QString& operador, bool* gravou);
// Deletes the goal of that reference and line, audit row "E" first, in one transaction; only while it
// is still as `carregado` (the grid's row) holds it: another station's deletion or change since refuses
// it ("A meta 05/2024 - PME foi alterada em outra estação: consulte-a de novo.", RegistroAlterado,
// nothing written). Empty `carregado`: nothing is compared.
void ExcluiMetaCallCenter(const QString& referencia, const QString& opcao, const QString& operador,
                          const RegistroCarregado& carregado = RegistroCarregado());
// What the screen holds as loaded of the goal of a grid row (SqlMetasCallCenter's columns).
RegistroCarregado MetaCallCenterCarregada(const QSqlRecord& linha);
// The grid's statement.
QString SqlMetasCallCenter();

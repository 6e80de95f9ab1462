#pragma once
// The general production report ("Geral" per product type against the month's goal, "Curva ABC" per
// seller or branch) and the ABC curves of the individual/adhesion and auto lines. Plain statements and
// computations (QtCore + QtSql): the report screens resolve their filters and print what these return;
// tests call them without a window.
//
// Every value is bound. The "Curva ABC" runs go through the scratch table `curvaabc` under its lock
// (data/CurvaAbc.h): the pivot is computed in memory, written in one transaction and read back joined
// with the seller (branch) registry before the lock is released. They throw ErroTravaCurvaAbc when
// another station keeps the lock (nothing written) and ErroBanco on a failed statement.

#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The filters of a run, resolved by the screen: codes of the chosen list texts and the texts as shown
// (the title is built from them).
struct FiltrosProducao {
    QDate inicio, fim;
    QString textoInicio, textoFim; // the dates as typed (dd/mm/yyyy)
    bool efetivacao = false;       // the period applies to `efetivacao` instead of `producao`
    std::optional<int> seguradora, vendedor, canal, origem, administradora;
    QString textoSeguradora, textoFilial, textoVendedor, textoCanal, textoOrigem, textoAdministradora;
    QString usuario; // the signed-in user (branch condition of the curves)
};

// --- "Geral" ---------------------------------------------------------------------------------------

struct LinhaProducaoGeral {
    QString tipo;          // "01"
    QString nome;          // "PME"
    int quantidade = 0;    // proposals
    Dinheiro valor;        // sum of vlrcomissionado
    double meta = 0;       // the goal of the END date's month for the type (0: none)
    double percentual = 0; // quantidade / meta * 100 (0 when the goal is 0 or missing)
    int efetivados = 0;    // printed, never counted
};

struct ProducaoGeral {
    QList<LinhaProducaoGeral> linhas; // one per type present, in type order
    int quantidade = 0;               // every proposal of the period
    Dinheiro total;
    QString titulo;
};

// The line name of a type in the "Geral" list: "PME", "INDIVIDUAL", "AUTOS", "RE", "ADESÃO",
// "CONSÓRCIO", "VIDAS", "CARTÃO DE CRÉDITO"; other types by their product-type name.
QString NomeLinhaProducao(const QString& tipo);

// Declined and cancelled proposals (status 7 and 8) never count; with no branch chosen every branch
// counts. Writes nothing.
ProducaoGeral RelatorioProducaoGeral(const FiltrosProducao& f);

// --- "Curva ABC" of the general report --------------------------------------------------------------

enum class MedidaCurva { Valor, Vidas };
enum class ParteCurva { Vendedor, Filial };

// One ranked party read back from `curvaabc`: the eight line columns and their total (values in reais
// or lives), with the seller's short name or the branch's trade name.
struct LinhaCurvaGeral {
    int codigo = 0;
    QString apelido;
    double pme = 0, indiv = 0, adesao = 0, autos = 0, re = 0, consorcio = 0, cartao = 0, vidas = 0, total = 0;
};

struct CurvaGeral {
    QList<LinhaCurvaGeral> linhas; // by total, descending
    QString titulo;
};

// Empties `curvaabc` and fills it with one row per party ("NI"): each of the types "01" to "08" in its
// column (types "09" and "17" stay out), the total of the eight; then reads back the parties that
// exist in the registry.
CurvaGeral CurvaAbcProducaoGeral(const FiltrosProducao& f, MedidaCurva medida, ParteCurva parte);

// --- ABC curves of one line -------------------------------------------------------------------------

enum class LinhaCurva { Individual, Adesao, Auto, RE, Consorcio, Vidas };

struct LinhaCurvaVendedor {
    int vendedor = 0;
    QString nome; // fornecedores.nome
    Dinheiro valor;
    int vidas = 0; // individual and adhesion only: proposals + dependants
};

struct CurvaLinha {
    QList<LinhaCurvaVendedor> linhas; // by value, descending
    QString titulo;
    bool comVidas = false;
};

// The individual/adhesion curve counts every status and filters by administrator; the auto curve
// leaves statuses 7 and 8 out and takes "07" and "17" together as "Vidas". With no branch chosen the
// user's branches count (FiltroFiliais).
CurvaLinha CurvaAbcLinha(const FiltrosProducao& f, LinhaCurva linha);

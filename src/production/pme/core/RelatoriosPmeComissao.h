#pragma once
// The company health-plan (PME) reports of commissions, delinquency, campaign, production per month and
// lives per insurer. Plain statements and computations (QtCore + QtSql): the report screens resolve their
// filters and print what these return; tests call them without a window. Every value is bound; the branch
// condition is FiltroFiliais (the chosen branch, else the user's branches). The campaign and month runs go
// through the scratch table `curvaabc` under its lock (data/CurvaAbc.h): they throw ErroTravaCurvaAbc when
// another station keeps it (nothing written). Every function throws ErroBanco on a failed statement.

#include "data/LinhasEmLotes.h"
#include "production/pme/core/FiltrosRelatorioPme.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// --- Commission ---------------------------------------------------------------------------------------

struct FiltrosComissaoPme : PeriodoRelatorioPme, ListasRelatorioPme {};

struct LinhaComissaoPme {
    QString segurado, seguradora, vendedor, proposta, apolice;
    QDate vigencia;
    Dinheiro valor, produtor, imposto, gerGeral, corretora;
};

// The report's proposals by production date and proposal, read a batch at a time as its pages need them
// (data/LinhasEmLotes.h): kept for every row vlrcomissionado and com2 (what the totals add up) and the
// codes seguradora and vendedor, whose names are read once for the whole report; read by batch
// nomecliente, proposta, apolice and efetivacao. The rate and the names are read at the listing's moment.
struct ComissaoPme {
    std::shared_ptr<const LinhasEmLotes> linhas;
    std::shared_ptr<const QHash<int, QString>> seguradoras; // the insurers' trade names by code
    std::shared_ptr<const QHash<int, QString>> vendedores;  // the sellers' nicknames by code
    Taxa txadm;                                             // parametros.txadm at the listing's moment
    QString titulo;
    qsizetype quantidade() const { return linhas ? linhas->size() : 0; }
    // Row `i`, split (reads its batch when it is not held: throws ErroBanco).
    LinhaComissaoPme linha(qsizetype i) const;
    // The split of row `i` alone, and its insurer's and seller's names (read no batch).
    LinhaComissaoPme divisao(qsizetype i) const;
    QString seguradora(qsizetype i) const;
    QString vendedor(qsizetype i) const;
};

// The producers never listed in the commission report: the setting pme/produtores_fora_comissao
// (environment QUORVEL_PRODUTORES_FORA_COMISSAO), codes separated by commas, default "3,21,75".
QList<int> ProdutoresForaComissao();

// The split of one commissioned value V, each share rounded to the cent: Produtor = V × com2 / 100;
// Imposto = (V × 0,5) × txadm / 100; Ger. Geral = ((V × 0,5) − Imposto) × 0,1; Corretora = V minus the
// three.
LinhaComissaoPme DivideComissaoPme(const Dinheiro& valor, const Taxa& com2, const Taxa& txadm);

ComissaoPme RelatorioComissaoPme(const FiltrosComissaoPme& f);

// --- Delinquency --------------------------------------------------------------------------------------

// The period is the due dates': it filters only when both are given.
struct FiltrosInadimplenciaPme : PeriodoRelatorioPme, ListasRelatorioPme {
    std::optional<int> vendedor;
    QString textoVendedor;
};

// The statement of the overdue unpaid installments of company proposals (insurer, proposal and policy
// match; due before the database server's date; no payment date), ordered by due date; columns fantasia,
// obs, doc, nf, emissao, vencto, valor, parc. The insurer "BRADESCO" stands for the codes 2 and 8.
struct ConsultaInadimplenciaPme {
    QString sql;
    QVariantList valores;
    QString titulo;
};
ConsultaInadimplenciaPme ConsultaInadimplentesPme(const FiltrosInadimplenciaPme& f);
// The same rows read a batch at a time as the report's pages need them (data/LinhasEmLotes.h), by due
// date, then installment and proposal: kept for every row valor (the total), by batch fantasia, obs,
// doc, nf, emissao, vencto and parc.
struct InadimplenciaPme {
    QString titulo; // as ConsultaInadimplentesPme's
    std::shared_ptr<const LinhasEmLotes> linhas;
};
InadimplenciaPme LeInadimplentesPme(const FiltrosInadimplenciaPme& f);

// --- Campaign ----------------------------------------------------------------------------------------

// The campaign is one insurer's: without one, the insurer code 0 (no grades, no proposals).
struct FiltrosCampanhaPme : PeriodoRelatorioPme, ListasRelatorioPme {
    std::optional<int> status;
    QString textoStatus;
};

struct LinhaCampanhaPme {
    int vendedor = 0;
    QString nome;
    int propostas = 0;
    qlonglong vidas = 0;
    Dinheiro valor;
};

struct CampanhaPme {
    QList<LinhaCampanhaPme> linhas; // by producer name
    QString seguradora;             // "SEGURADORA: " ...
    QString periodo;                // "Relatório da Campanha de " ...
    QString filiais;                // "FILIAL: " ... [" - Status: " ...]
};

// A grade of the insurer's campaign: lives and the amount paid per proposal.
struct GradeCampanha {
    int vidas = 0;
    Dinheiro valor;
};
// The amount of a proposal of `vidas` lives: the grade with the most lives not above them, else the grade
// with the fewest lives; 0 without grades. `grades` in ascending lives.
Dinheiro ValorCampanha(const QList<GradeCampanha>& grades, qlonglong vidas);

CampanhaPme RelatorioCampanhaPme(const FiltrosCampanhaPme& f);

// --- Production per month -----------------------------------------------------------------------------

struct FiltrosMesAnoPme : ListasRelatorioPme {
    QString textoInicio, textoFim; // mm/yyyy
    std::optional<int> vendedor, status;
    QString textoVendedor, textoStatus;
};

// A month "mm/yyyy" (01 to 12), or nothing.
std::optional<QDate> MesAno(const QString& texto);
// "Período Inválido!" when either text is no month, or the end lies before the start; empty otherwise.
QString ConfereMesAno(const QString& inicio, const QString& fim);

struct LinhaMesAnoPme {
    int ordem = 0;
    QString mesAno;
    qlonglong vidas = 0;
    Dinheiro valor;
};

struct MesAnoPme {
    QList<LinhaMesAnoPme> linhas; // from the start month to the end month
    QString seguradora;           // "Vendedor: " / "SEGURADORA: " ... or empty
    QString periodo;              // "Relatório da Produção de " ...
    QString filiais;
};

// The range must pass ConfereMesAno (std::invalid_argument otherwise, nothing written).
MesAnoPme RelatorioMesAnoPme(const FiltrosMesAnoPme& f);

// The "FILIAL: " line of the campaign and month reports: the chosen branch, or the user's branches
// joined by " / "; then " - Status: " + the status when chosen.
QString LinhaFiliaisPme(const QString& textoFilial, const QString& usuario, const QString& textoStatus);

// --- Lives per insurer ---------------------------------------------------------------------------------

struct FiltrosVidasSeguradoraPme : PeriodoRelatorioPme, ListasRelatorioPme {
    bool efetivacao = false;
};

struct VidasSeguradoraPme {
    QList<QVariantMap> linhas; // fantasia, apelido, vendedor, seguradora, vidas, vlrparcelas
    QString titulo;
};
VidasSeguradoraPme RelatorioVidasSeguradoraPme(const FiltrosVidasSeguradoraPme& f);

#pragma once
// The company health-plan (PME) reports that rank or list the proposals of a period: the ABC curve and
// the sales map (analytic, synthetic and its listing rows). Plain statements (QtCore + QtSql): the
// report screens resolve their filters and print what these return; tests call them without a window.
// Every value is bound; the branch condition is FiltroFiliais (the chosen branch, else the user's).
// The ABC curve goes through the scratch table `curvaabc` under its lock (data/CurvaAbc.h): it throws
// ErroTravaCurvaAbc when another station keeps it (nothing written) and ErroBanco on a failed statement.

#include "data/LinhasEmLotes.h"
#include "production/pme/core/FiltrosRelatorioPme.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

// --- ABC curve --------------------------------------------------------------------------------------

struct FiltrosCurvaPme : PeriodoRelatorioPme, ListasRelatorioPme {
    bool efetivacao = false; // the period applies to `efetivacao` instead of `producao`
    std::optional<int> canal, origem;
    QString textoCanal, textoOrigem;
};

struct LinhaCurvaPme {
    int vendedor = 0;
    QString nome; // fornecedores.nome
    Dinheiro valor;
    int vidas = 0; // holder links + dependant links
};

struct CurvaPme {
    QList<LinhaCurvaPme> linhas; // by value, descending
    QString titulo;
};

// One row per producer in `curvaabc` ("NI": `pme` the commissioned value, `indiv` the lives), every
// status counted; the channel and origin narrow the value and the producers, not the lives. The
// producers missing from the registry are written but not listed.
CurvaPme CurvaAbcPme(const FiltrosCurvaPme& f);

// --- Sales map --------------------------------------------------------------------------------------

struct FiltrosMapaPme : ListasRelatorioPme {
    std::optional<int> vendedor, status;
    QString textoVendedor, textoStatus;
    // A period filters only when both of its dates are given; texts as typed, for the title.
    QDate producaoInicio, producaoFim, efetivacaoInicio, efetivacaoFim;
    QString textoProducaoInicio, textoProducaoFim, textoEfetivacaoInicio, textoEfetivacaoFim;
};

// A statement built from the filters: its text, the values to bind in order and the title.
struct ConsultaPme {
    QString sql;
    QVariantList valores;
    QString titulo;
};

// The analytic statement of the sales map, one row per proposal ordered by production date and
// proposal, columns: codigo, tipo, proposta, apolice, vendedor, producao, efetivacao, vlrcomissionado,
// vlrparcelas (valor1a), acomodacao, vidas (the ten age bands; NULL when one of them is), vidas0 (the
// same with an empty band counting 0), apelido, fantasia, nome (the plan), nomesegurado, fone1,
// cnpj_cpf, email, formapgtoA. No status: statuses 7 and 8 are left out. The insurer "BRADESCO" stands
// for the insurer codes 2 and 8. The title is "Mapa de Vendas - PME" and the filter texts. Reads
// nothing but the user's branches.
ConsultaPme MontaConsulta(const FiltrosMapaPme& f);
// The analytic map's rows, read a batch at a time as its pages need them (data/LinhasEmLotes.h): the
// rows of MontaConsulta in its order (and code), every column of MontaConsulta by batch, the totals of
// vidas, vlrcomissionado and vlrparcelas added up by the database.
struct MapaAnaliticoPme {
    QString titulo; // as MontaConsulta's
    std::shared_ptr<const LinhasEmLotes> linhas;
};
MapaAnaliticoPme LeMapaAnaliticoPme(const FiltrosMapaPme& f);
// The first column of each row of a built statement: the proposals' codes of the analytic map.
QList<int> CodigosDaConsultaPme(const ConsultaPme& c);

// The synthetic map: one line per insurer (fantasia, seguradora, qtd, total, vidas), largest total
// first, and the totals of all lines. No status: only status 7 is left out.
struct MapaSintetico {
    QList<QVariantMap> linhas;
    int quantidade = 0;
    qlonglong vidas = 0;
    QString titulo;
};
MapaSintetico MapaSinteticoPme(const FiltrosMapaPme& f);

// The accommodation of a proposal as the analytic map prints it ("APART.", "ENFER.", "MIXTO", "") and
// as the listing writes it ("APARTAMENTO", "ENFERMARIA", "N/I").
QString AcomodacaoMapa(const QString& codigo);
QString AcomodacaoListagem(const QString& codigo);

// The listing's cells of one analytic row: column -> value (dates as QDate, numbers as numbers).
QMap<int, QVariant> CelulasListagemMapa(const QVariantMap& linha);
// The first sheet row of the listing.
constexpr int kPrimeiraLinhaListagemMapa = 7;

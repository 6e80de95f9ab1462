#pragma once
// The commission reports of the individual and auto lines and the production/confirmation report:
// their statements (fixed text and placeholders), the commission splits and the report rows. The
// forms only gather the filters and show the rows.
#include "data/LinhasEmLotes.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace RelatoriosComissao {

using Linha = QVariantMap;
using Linhas = QList<QVariantMap>;

// A statement of a report run and the title it prints. A listing also comes as its rows read a batch
// at a time as the report's pages need them (data/LinhasEmLotes.h; an empty `emLotes.chaves` for a
// ranking): the commission listings keep for every row vlrcomissionado, comA, descA and com2 (columns 0
// to 3, what the split is computed from), by batch every column of the listing; the analytic
// production/confirmation keeps apelido (its groups) and valorlido (the amount), by batch doc,
// fantasia, apolice and parc.
struct Consulta {
    QString sql;
    QVariantList valores;
    QString titulo;
    ConsultaEmLotes emLotes;
};

// Refusals of a run, before anything is read or written.
inline const QString MsgDigitePeriodo = QStringLiteral("Digite o Período da Produção!");
inline const QString MsgFilialNaoCadastrada = QStringLiteral("Filial não Cadastrada!");
inline const QString MsgSeguradoraNaoCadastrada = QStringLiteral("Seguradora não Cadastrada!");

// The insurer of a trade name (row 0 excluded), or nothing. Throws ErroBanco.
std::optional<int> SeguradoraPorFantasia(const QString& fantasia);
// The branch of a trade name, or nothing. Throws ErroBanco.
std::optional<int> FilialPorFantasia(const QString& fantasia);

// `parametros.txadm` and `parametros.comGA` (0 when there is no row). Throws ErroBanco.
struct Parametros {
    Taxa txadm;
    Taxa comGA;
};
Parametros LeParametros();
// The same at a report's moment (the moment of its listing read in batches). Throws ErroBanco.
Parametros LeParametros(Instantaneo& momento);

// The period and lists every listing below is filtered by.
struct FiltroPeriodoComissao {
    QDate inicio, fim;
    QString textoInicio, textoFim; // as typed, for the title
    QString filial;                // trade name, or empty
    QString seguradora;            // trade name, or empty
    QString usuario;               // whose branches count when no branch is chosen
};

// --- Auto-line commission ---------------------------------------------------------------------

enum class Ramo { Auto, RE, Consorcio, Vidas };
struct FiltroComissaoAuto : FiltroPeriodoComissao {
    Ramo ramo = Ramo::Auto;
};
// The listing (statuses 7 and 8 left out, by production date and proposal). A branch or insurer name
// that matches no row throws std::invalid_argument with its message. Throws ErroBanco.
Consulta ConsultaComissaoAuto(const FiltroComissaoAuto& f);

// One line's split: C = premium × (comA − descA) / 100, producer C × 0.7, tax C × 0.3 × txadm / 100,
// manager (C × 0.3 − tax) × comGA / 100, broker the rest; each rounded to the cent, the broker from
// the rounded amounts.
struct Divisao {
    Dinheiro comissao, produtor, imposto, gerente, corretora;
};
Divisao DivisaoComissaoAuto(const Dinheiro& premio, const Taxa& comA, const Taxa& descA, const Parametros& p);

// Rewrites `com1` of every policy the listing selects with the `com1` of the first `com_prod_filial`
// row of its insurer, seller and product (0 without one), in one transaction; no audit row. Returns
// the number of policies rewritten. Throws ErroBanco.
int AtualizaCom1(const Consulta& listagem);

// The listing's rows with the split columns (comissao, produtor, imposto, gerente, corretora).
Linhas LinhasComissaoAuto(const Consulta& listagem, const Parametros& p);
// The split of row `linha` of the listing read a batch at a time (reads no batch).
Divisao DivisaoComissaoAutoEmLotes(const LinhasEmLotes& linhas, qsizetype linha, const Parametros& p);

// --- Individual commission --------------------------------------------------------------------

struct FiltroComissaoInd : FiltroPeriodoComissao {
    bool adesao = false; // "05", otherwise "02"
};
// The proposals of the period, line and branches; the sellers of Configuracao::produtoresForaComissao()
// never listed; no status filter.
Consulta ConsultaComissaoInd(const FiltroComissaoInd& f);
// v = commissionable value, r = com2: producer v × r / 100, tax v × 0.5 × t / 100, manager
// (v × 0.5 − tax) × 0.1, brokerage v − the three; `comissao` holds v.
Divisao DivisaoComissaoInd(const Dinheiro& valor, const Taxa& com2, const Parametros& p);
Linhas LinhasComissaoInd(const Consulta& listagem, const Parametros& p);
Divisao DivisaoComissaoIndEmLotes(const LinhasEmLotes& linhas, qsizetype linha, const Parametros& p);

// --- Production/confirmation ------------------------------------------------------------------

// An empty branch is every branch here, whatever the user's.
struct FiltroProducaoConf : FiltroPeriodoComissao {
    bool analitico = false; // otherwise the ranking ("Curva ABC")
};
// Installments 1 to 6 paid in the period of proposals neither declined nor cancelled, the
// installment's insurer being the proposal's. Ranking: apelido, valor (highest first); analytic:
// apelido, fantasia, doc, apolice, parc, valor (by seller).
Consulta ConsultaProducaoConf(const FiltroProducaoConf& f);
// Its rows, amounts rounded to the cent.
Linhas LinhasProducaoConf(const Consulta& c);

} // namespace RelatoriosComissao

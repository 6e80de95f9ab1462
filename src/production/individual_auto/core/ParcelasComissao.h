#pragma once
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The commission installments an insurer owes the broker on an individual, adhesion or auto-line sale,
// from the broker's schedule of that insurer, branch and line (`com_segur_corretora`), written as
// receivable documents of type "OU" (cliente = insurer, doc = proposal, nf = policy, parc = number).
// One rule for the individual proposal save and the auto-line policy save:
//
//   ParcelasComissao::Pedido p;
//   p.seguradora = ...; p.filialEsquema = ...; p.tipo = "03"; p.proposta = ...; p.apolice = ...;
//   p.base = Dinheiro::deDouble(...); p.efetivacao = ...; p.vendedor = ...; p.empresa = ...;
//   p.obs = nomeDoSegurado;
//   Transacao t;                       // the caller's save
//   ... the caller's own rows ...
//   ParcelasComissao::grava(p);        // joins it; writes the series once
//   t.commit();
namespace ParcelasComissao {

// The broker's schedule row: lifelong commission, and the rates com1 .. com8 in percent.
struct Esquema {
    bool vitalicio = false;
    std::array<Taxa, 8> com{}; // com[0] is com1
};

// One installment of the series.
struct Parcela {
    int parc = 0;         // 1 .. n
    QDate vencto;         // due date
    Dinheiro liquido;     // installment 1: the base amount; k >= 2: base x comk / 100 (com6 beyond 6)
    bool quitada = false; // installment 1 is born settled on its due date
};

// How many installments: 24 for a lifelong commission; otherwise the highest k of 6, 5, 4, 3, 2 whose
// rate is above 0; otherwise 1.
int quantidade(const Esquema& e);

// The whole series (pure): due dates from the effective date (its day in each later month, the 28th
// where a month has no such day: VencimentoParcela), amounts rounded to the cent. Empty when the
// effective date is invalid.
std::vector<Parcela> calcula(const Esquema& e, const Dinheiro& base, const QDate& efetivacao);

// What the caller gives.
struct Pedido {
    int seguradora = 0;             // clientes.codigo: the schedule's insurer and the rows' client
    int filialEsquema = 0;          // the branch whose schedule counts
    QString tipo;                   // the line ("02", "05", "03", ...): the schedule's and the rows' produto
    QString proposta;               // -> doc
    std::optional<QString> apolice; // -> nf; when given, the series is one per proposal and policy
    Dinheiro base;                  // -> valor
    QDate efetivacao;               // -> emissao, and the first due date
    int vendedor = 0;               // -> vendedor (the commission person)
    int empresa = 0;                // -> empresa (the sign-in context's branch)
    QString obs;                    // -> obs (the insured person's name)
};

enum class Resultado {
    Geradas,      // the series was written
    SemEsquema,   // no schedule row for insurer, branch and line: nothing written
    JaExistentes, // the insurer has receivables for the proposal (and policy): nothing written
    SemData       // no effective date: nothing written
};

// The schedule row of insurer, branch and line, or none. Throws ErroBanco.
std::optional<Esquema> leEsquema(int seguradora, int filial, const QString& tipo);

// Writes the series inside the caller's transaction (a savepoint of it; opens one when there is none):
// installment 1 settled (pgto = its due date, valorpago 0, conta = parametros.ContaBanco, liquido =
// base), the others open. The existence test and the rows run under a lock of insurer and proposal,
// so two stations never write one series twice. Writes no audit row. `gravadas` gets the number of
// rows written. Throws ErroBanco (nothing of the series written then).
Resultado grava(const Pedido& pedido, int* gravadas = nullptr);

} // namespace ParcelasComissao

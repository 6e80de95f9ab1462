#pragma once
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

// Kind of a cost-centre row (`centrocusto.tipo`).
enum class TipoCentroCusto : char {
    Manual = 'O',      // entry of the cost-centre screen
    Pagamento = 'P',   // a line of a payment's split (money out, `saida`)
    Recebimento = 'R', // a line of a receipt's split (money in, `entrada`)
};

// One cost-centre row: a manual entry, or one line of the split of a payment or a receipt. A split is
// found again by its document and kind (and date); nothing checks that its lines add up to the
// payment.
//
// The writer joins the caller's transaction, so a settlement and its split are written together:
//
//     Transacao t;
//     ... the settlement and its cash movement ...
//     for (const Rateio& r : rateio) {
//         LinhaCentroCusto c;
//         c.tipo = TipoCentroCusto::Pagamento;
//         c.data = dataPagamento;
//         c.historico = HistoricoCentroCusto::Pagto + favorecidoNome;   // finance/Historicos.h
//         c.saida = r.valor;
//         c.favorecido = favorecidoCodigo;
//         c.documento = documento;
//         GravaCentroCusto(c);
//     }
//     t.commit();
struct LinhaCentroCusto {
    QDate data;        // required
    QString historico; // required, cut to 80 characters
    TipoCentroCusto tipo = TipoCentroCusto::Manual;
    std::optional<Dinheiro> entrada; // money in
    std::optional<Dinheiro> saida;   // money out
    std::optional<int> favorecido;   // payee (`fornecedores.codigo`) of a payment split
    QString documento;               // document the split belongs to, 15 characters
    QString siglaTransp;             // tag of a manual entry
};

// Inserts the row and returns its code. Texts longer than their columns are cut to fit. Throws
// ErroBanco when the date or the history is missing or the database refuses the row.
int GravaCentroCusto(const LinhaCentroCusto& linha);

// Rewrites the manual entry `codigo`: its tag (empty is no tag), date, history, money in and money
// out as `linha` gives them, texts cut to their columns. Kind, payee and document keep what they had.
void AlteraCentroCusto(int codigo, const LinhaCentroCusto& linha);

// Removes the row `codigo` (a manual entry or a line of a split).
void ExcluiCentroCusto(int codigo);

// What a screen holds as loaded of the row a list of cost-centre rows shows (the list's columns under
// their names: the cost-centre screen's list, a settlement's split grid): its change or deletion is written
// only while the row is still so (data/RegistroCarregado.h).
RegistroCarregado LinhaCentroCustoCarregada(const QSqlRecord& linha);
// "O lançamento de <data> do centro de custo <sigla> foi alterado em outra estação: consulte-o de novo.",
// with the row as loaded ("… do centro de custo foi alterado…" for a row without a tag).
QString MensagemLinhaCentroCustoAlterada(const RegistroCarregado& c);

#pragma once
// The steps the saves of the two health-plan proposals share (GravaPropostaPme for the company ones,
// GravaPropostaInd for the individual and adhesion ones): the codes behind the names typed on the
// form, the stored proposal a change must match, the producer's commission rates, and the status
// history note. Each save runs them in its own order, inside its own transaction.

#include "data/Referencias.h"
#include "routines/Taxa.h"

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace PassosProposta {

// Why a save wrote nothing: `mensagem` shown under `titulo`, the focus on `campo` (a field of the
// form's enum, whose Nenhum is no field). The results of both saves hold it; recusa() fills it in.
template <class Campo> struct RecusaGravacao {
    QString mensagem;
    QString titulo;
    Campo campo = Campo::Nenhum;

    void recusa(const QString& texto, Campo foco, const QString& caixa) {
        mensagem = texto;
        campo = foco;
        titulo = caixa;
    }
};

// An empty text binds as NULL with some drivers; these columns hold ''.
QString Gravavel(const QString& s);

// The names on the form both proposals have.
struct Nomes {
    QString seguradora, produto, vendedor, produtor, status, regiao, canalVenda, origemVenda, formaPagto;
    int filial = 0;     // the branch's code when the form has it
    QString filialNome; // else its trade name
};

// The codes behind them.
struct Codigos {
    int seguradora = 0;
    Taxa taxaSeguradora; // the insurer's discount rate of the line (see Linha)
    int produto = 0;
    int vendedor = 0;
    int produtor = 0; // 0 when no "Repasse" is named
    int regiao = 0;
    int status = 0;
    int canal = 0;
    int origem = 0;
    QString formaPagto; // empty when none is named
    int filial = 0;
    QString filialNome;
};

// The line of the proposal: which discount rate of the insurer is read, which proposal types a
// change may touch.
enum class Linha { Empresarial, Individual };

// One name looked up. A name that matches no row gives its refusal message (the field is the
// caller's); "Repasse" and "Forma Pagto" pass when empty. Nothing is locked: once every name is found the
// save confirms the rows they name together (RegistrosNomeados).
enum class Passo {
    Seguradora,
    Produto,
    Vendedor,
    Produtor,
    Status,
    Regiao,
    CanalVenda,
    OrigemVenda,
    FormaPagto,
    Filial
};
// Empty when it passed (and `c` holds its code). Throws ErroBanco.
QString Resolve(Passo passo, Linha linha, const Nomes& n, Codigos& c);

// The registries' rows a proposal names (`seguros`: the insurer, the product, the seller, the pass-on
// producer, the status, the region, the sales channel and origin), each with the refusal of its name's
// step and, as its `campo`, its column, for Referencias::confere or Referencias::ausente (the save adds the
// rows of its own line). Confirmed after the holder, in the declaration's order, they are locked shared
// until the save ends, so that none is deleted under the proposal; one deleted since the form listed it
// gives its step's message.
QList<Referencias::Nomeado> RegistrosNomeados(const Codigos& c);

// The CPF/CNPJ of the holder of stored proposal `codigo` of the line; nothing when no such proposal
// is stored. Throws ErroBanco.
std::optional<QString> DocumentoDaPropostaGravada(int codigo, Linha linha);

// The first `quantas` commission rates of the producer for this insurer and product, whatever the
// branch of the schedule row; zeros when it has none. Throws ErroBanco.
std::vector<Taxa> TaxasComissao(int seguradora, int vendedor, int produto, int quantas);

// The status text the history keeps: the name without its "NN-" prefix.
QString TextoStatus(const QString& status);
// The status note of proposal `seguro` dated now.
void GravaHistoricoStatus(int seguro, const QString& status, const QString& usuario);
// A status the proposal has never had gets its history note.
void HistoricoSeStatusNovo(int seguro, const QString& status, const QString& usuario);

} // namespace PassosProposta

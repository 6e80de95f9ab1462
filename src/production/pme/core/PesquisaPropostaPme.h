#pragma once
#include "data/NomeSegurado.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The search tab of the company health-plan form: every company proposal ("01") with its seller,
// insurer, product and company, found by proposal number, CNPJ, company name, policy number or all
// of them, in proposal-number order.

enum class OpcaoPesquisaPme { Proposta, Cnpj, Geral, Nome, Apolice };

// Most rows a search shows; a search that reaches it asks for a narrower text.
constexpr int LimitePesquisaPme = 1000;

struct ComandoPesquisaPme {
    QString texto;
    QVariantList valores;
};

// The statement of a search for `texto` (as typed). "Proposta", "Apólice" and "CNPJ" compare the
// whole text (the CNPJ as its 14 stored digits); "Nome" looks for the text inside the company name;
// "Geral" lists every company proposal. At most `limite` rows.
ComandoPesquisaPme SqlPesquisaPme(OpcaoPesquisaPme opcao, const QString& texto,
                                  int limite = LimitePesquisaPme);

// A search by name looks inside every name, so it runs in steps (ModeloPesquisaPme::pesquisa), each
// giving the same rows as SqlPesquisaPme where it answers.
namespace PesquisaNomePme {
// Most companies whose proposals are looked up directly (see empresas()).
constexpr int LimiteEmpresas = 5000;
// How many proposals, in listing order, passo() reads.
constexpr int Janela = 20000;
// A text of three or four characters is read from the proposals' pieces it starts (sorted, then read in
// listing order up to the limit) when they are fewer than this; more, and the proposals in listing order
// soon fill the limit (emOrdem()).
constexpr int InicioRaro = 10000;
// The codes of the companies whose name contains the text, at most LimiteEmpresas + 1: from the names
// holding the piece of `plano` (NomeSegurado::planeja of the text), in name order, when it has one;
// from the name index otherwise (a common text fills the limit soon).
ComandoPesquisaPme empresas(const QString& texto, const NomeSegurado::Plano& plano = {});
// The company proposals of those companies (codes as a JSON array of numbers).
ComandoPesquisaPme dasEmpresas(const QString& codigosJson, int limite);
// The matching proposals among the first Janela ones in listing order: when they fill the limit they
// are the answer (any later match comes after them).
ComandoPesquisaPme passo(const QString& texto, int limite);

// Through the pieces of the company names beside the proposals (`seguros_empresa_grama`), for a text of
// three characters or more: every proposal whose company's name contains the text holds its pieces.
// How many rows hold a piece starting with a text of three or four characters, at most `ate`.
ComandoPesquisaPme contaInicio(const QString& texto, int ate = InicioRaro);
// The search's rows (those of SqlPesquisaPme) from the proposals holding `pedaco` (the start of pieces
// when `inicio`) and, when not empty, the piece `outro` too (NomeSegurado::Plano), in listing order up to the
// limit, with those whose name is not known beside them (their company's own name decides).
ComandoPesquisaPme pelosPedacos(const QString& texto, const QString& pedaco, bool inicio,
                                const QString& outro, int limite);
// The search's rows from the company proposals in listing order, up to the limit: a text held by many
// names fills it soon.
ComandoPesquisaPme emOrdem(const QString& texto, int limite);
} // namespace PesquisaNomePme

// The codes the statement `empresas` gives, as a JSON array of numbers for `dasEmpresas`, and how
// many. Throws ErroBanco.
namespace PesquisaNomePme {
QString codigosEmpresas(const ComandoPesquisaPme& empresas, int* quantas);
} // namespace PesquisaNomePme

#pragma once
// The sales listings of the individual/adhesion health plans ("Mapa de Vendas") and of the auto line
// (auto, RE, consortium, life): analytic rows, the synthetic ranking per insurer and the titles. Every
// filter value is bound; the branch condition comes from FiltroFiliais. Every function throws ErroBanco.

#include "data/LinhasEmLotes.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A period of a report filter: it applies only when both dates are filled. The typed texts go into
// the titles as they were typed.
struct PeriodoFiltro {
    QDate inicio, fim;
    QString textoInicio, textoFim;
    bool aplica() const { return inicio.isValid() && fim.isValid(); }
};

// One insurer of a synthetic listing.
struct LinhaSinteticoVendas {
    QString seguradora;
    int qtd = 0;
    Dinheiro total;
};

struct SinteticoVendas {
    QString titulo;
    QList<LinhaSinteticoVendas> linhas; // by total, largest first
    int qtd = 0;                        // all insurers together
    Dinheiro total;
};

// What both sales listings are filtered by: the production and effective periods, the insurer, seller
// and status chosen, the branch and the user.
struct FiltroVendas {
    PeriodoFiltro producao, efetivacao;
    std::optional<int> seguradora, vendedor, status;
    QString textoSeguradora, textoVendedor, textoStatus;
    QString textoFilial; // a branch's trade name, or empty: the user's branches
    QString usuario;
};

// ---- Individual / adhesion ----

enum class FormaPagamentoFiltro { Geral, Boleto, CartaoAVista };

struct FiltroMapaVendas : FiltroVendas {
    bool adesao = false; // product type "05", otherwise "02"
    FormaPagamentoFiltro pagamento = FormaPagamentoFiltro::Geral;
    PeriodoFiltro cadastro;
    std::optional<int> administradora, entidade;
    QString textoAdministradora, textoEntidade;
    bool porNome = false; // order by the insured's name instead of production and proposal
};

struct LinhaMapaVendas {
    int codigo = 0;
    QString proposta;
    int vendedor = 0;
    QDate producao, efetivacao;
    Dinheiro valor;
    QString acomodacao; // "A" apartment, "E" ward
    QString apelido, seguradora, plano, segurado, fone, cpf, email, formaPgto;
    int vidas = 1; // dependants + the holder
};

struct ResumoMapaVendas {
    QString titulo;
    int qtd = 0;
    Dinheiro total;
    int vidas = 0;
};

// The title and the totals of the analytic listing (count, value and lives as aggregates).
ResumoMapaVendas ResumoMapa(const FiltroMapaVendas& f);
// The same at the moment of the listing read in batches (LinhasMapaEmLotes), so that they add up its rows.
ResumoMapaVendas ResumoMapa(const FiltroMapaVendas& f, const LinhasEmLotes& linhas);
// The analytic rows in the chosen order.
QList<LinhaMapaVendas> LinhasMapa(const FiltroMapaVendas& f);
// The same rows read a batch at a time as a report's pages need them (data/LinhasEmLotes.h), each
// made by LinhaMapaEmLotes (reads its batch when it is not held: throws ErroBanco).
std::shared_ptr<const LinhasEmLotes> LinhasMapaEmLotes(const FiltroMapaVendas& f);
LinhaMapaVendas LinhaMapaEmLotes(const LinhasEmLotes& linhas, qsizetype linha);
// One row per insurer; the registration period, administrator and entity do not apply.
SinteticoVendas SinteticoMapa(const FiltroMapaVendas& f);
// "APARTAMENTO", "ENFERMARIA" or empty.
QString NomeAcomodacao(const QString& acomodacao);

// ---- Auto line ----

enum class LinhaSeguro { Auto, RE, Consorcio, Vidas };

struct FiltroSegurosAuto : FiltroVendas {
    LinhaSeguro linha = LinhaSeguro::Auto;
    std::optional<int> produto;
    QString textoProduto;
};

struct LinhaSegurosAuto {
    QDate producao, efetivacao;
    QString segurado, seguradora, vendedor, proposta, apolice, veiculo;
    Dinheiro premio; // net premium
    int parcelas = 0;
    Taxa comissao, desconto;
    Dinheiro valorParcela;
};

struct ResumoSegurosAuto {
    QString titulo;
    int qtd = 0;
    Dinheiro total;
};

ResumoSegurosAuto ResumoSegurosAutoAnalitico(const FiltroSegurosAuto& f);
// The same at the moment of the listing read in batches (LinhasSegurosAutoEmLotes).
ResumoSegurosAuto ResumoSegurosAutoAnalitico(const FiltroSegurosAuto& f, const LinhasEmLotes& linhas);
QList<LinhaSegurosAuto> LinhasSegurosAuto(const FiltroSegurosAuto& f);
// The same rows read a batch at a time as a report's pages need them, each made by
// LinhaSegurosAutoEmLotes.
std::shared_ptr<const LinhasEmLotes> LinhasSegurosAutoEmLotes(const FiltroSegurosAuto& f);
LinhaSegurosAuto LinhaSegurosAutoEmLotes(const LinhasEmLotes& linhas, qsizetype linha);
// Status and product do not apply; statuses 7 and 8 are always left out.
SinteticoVendas SinteticoSegurosAuto(const FiltroSegurosAuto& f);

// The headings of the auto listing's workbook (row 3).
QStringList CabecalhosPlanilhaAuto();

// ---- Lists of these screens that the shared registry lists do not hold ----
namespace ListaVendas {
QStringList produtosAtivos();                         // produtos.nome, ativo = 'S'
std::optional<int> produtoAtivo(const QString& nome); // exact name
QStringList entidades();                              // entidades.nome, ativo = 'S'
std::optional<int> entidade(const QString& nome);
} // namespace ListaVendas

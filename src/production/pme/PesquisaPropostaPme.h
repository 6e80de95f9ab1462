#pragma once
#include "ui/ConvencoesDados.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The search tab of the company health-plan form: every company proposal ("01") with its seller,
// insurer, product and company, found by proposal number, CNPJ, company name, policy number or all
// of them, in proposal-number order, each row painted in the colour of its status.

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
// The codes of the companies whose name contains the text, at most LimiteEmpresas + 1, in name order:
// from the rows holding `trigramas` (NomeSegurado::escolhe of the text) when there are any, from the
// name index otherwise (a common text fills the limit soon).
ComandoPesquisaPme empresas(const QString& texto, const QStringList& trigramas = {});
// The company proposals of those companies (codes as a JSON array of numbers).
ComandoPesquisaPme dasEmpresas(const QString& codigosJson, int limite);
// The matching proposals among the first Janela ones in listing order: when they fill the limit they
// are the answer (any later match comes after them).
ComandoPesquisaPme passo(const QString& texto, int limite);
} // namespace PesquisaNomePme

// Font colour of a status ("01" to "08"); an invalid colour for any other (the grid's own colour).
QColor CorStatusPme(int status);
// The legend of the search tab: colour and text, in order.
QList<QPair<QColor, QString>> LegendaStatusPme();

// A grid dataset whose dates show as dd/mm/yyyy (empty for a missing date) and, when a status
// column is named, whose rows take the colour of their status.
class ModeloPme : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;

    void defineColunaStatus(const QString& coluna) { m_colunaStatus = coluna; }
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    QString m_colunaStatus;
};

// The search grid's dataset.
class ModeloPesquisaPme : public ModeloPme {
    Q_OBJECT
public:
    explicit ModeloPesquisaPme(QObject* pai = nullptr);

    // Runs the search (throws ErroBanco; the grid then empties).
    void pesquisa(OpcaoPesquisaPme opcao, const QString& texto, int limite = LimitePesquisaPme);
    // Whether the last search stopped at its limit.
    bool limitado() const { return m_limitado; }
    // The proposal code of a row, 0 for none.
    int codigo(int linha) const;
    // The statements the last search ran, in order.
    const QList<ComandoPesquisaPme>& executados() const { return m_executados; }

private:
    void executa(const ComandoPesquisaPme& comando);
    bool m_limitado = false;
    QList<ComandoPesquisaPme> m_executados;
};

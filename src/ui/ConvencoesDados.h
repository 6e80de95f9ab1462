#pragma once
// The registry statements every form shares: the search of the search tab and the grid's main dataset
// (see Convencoes.h for how a form installs the conventions; the insert, update and active flag of a
// row, which need no window, are in data/RegistroSql.h). Table and column names are fixed in the
// program; every value is bound.

#include "data/RegistroSql.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSqlQueryModel>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTableView;
class FiltroConvencoes;

// A grid's dataset: a query model that can be reopened with its last statement and paints the rows
// whose `ativo` is "N" in red (registries with an active flag). The registries' telephone columns
// (`fone1`, `fone2`, `fone3`: digits) show as the forms show a telephone (FormataTelefone). When the
// connection's session closes (a lost connection, a reconnect) it empties, so that no grid goes on
// showing rows of a dead session.
class ModeloRegistro : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ModeloRegistro(QObject* pai = nullptr);

    // Runs the statement with its values and shows the rows. Throws ErroBanco (the grid then empties).
    void abre(const QString& texto, const QVariantList& valores = {});
    void abre(const ComandoSql& comando) { abre(comando.texto, comando.valores); }
    // The last statement again.
    void reabre();
    // Empties the grid (the dataset closed).
    void fecha();
    bool aberto() const { return m_aberto; }
    QString textoAtual() const { return m_texto; }

    void defineColunaAtivo(const QString& coluna) { m_colunaAtivo = coluna; }
    // How a column is shown: an amount "#,##0.00" (1.234,56) or a rate "0,00" (12,50), to the right
    // (NULL shows empty); a telephone's digits "(99)9999-9999" or "(99)99999-9999".
    enum class Formato { Valor, Taxa, Telefone };
    void defineFormato(const QString& coluna, Formato formato) { m_formatos.insert(coluna, formato); }

    // The value of a column in a row.
    QVariant valor(int linha, const QString& coluna) const;

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // A closed dataset (no statement run yet, or emptied) has no more rows to give.
    bool canFetchMore(const QModelIndex& pai = QModelIndex()) const override;

private:
    QString m_texto;
    QVariantList m_valores;
    QString m_colunaAtivo;
    QHash<QString, Formato> m_formatos;
    bool m_aberto = false;
};

// Shows only the listed columns of the grid's model, in that order, with these captions; whole-row
// selection, read-only cells; columns sized by AjustaColunas.
void ConfiguraGrade(QTableView* grade, const QList<QPair<QString, QString>>& colunas);
// Each visible column as wide as its caption and its contents (a long text only up to a limit); when
// that is wider than the grid, the widest columns give up the excess first (down to one common width,
// never below their caption nor below a document number's width), so that every caption and every
// short text shows whole; what still does not fit scrolls. The last column takes the room left. Again
// each time the grid's rows are replaced or the grid changes size.
void AjustaColunas(QTableView* grade);

// NavegaRegistro: first, previous, next or last row of the grid. False (and nothing moves) when the
// grid has no row, also before any search has opened its dataset. A grid that marks no row counts as
// standing on its first row. The form then runs its Preenche routine.
enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };
bool NavegaRegistro(QAbstractItemView* grade, Navegacao para);
// The grid's current row, or -1.
int LinhaAtual(const QAbstractItemView* grade);
// Makes `linha` the grid's current row.
void PosicionaLinha(QAbstractItemView* grade, int linha);

// The search of a registry's search tab: "select * from <tabela>", one condition by the checked radio
// button, "order by <ordem>". A radio button of the "Geral" kind lists every row.
class PesquisaRegistro : public QObject {
    Q_OBJECT
public:
    enum class Criterio { Igual, Contem, Todos };

    PesquisaRegistro(ModeloRegistro* modelo, const QString& tabela, const QString& ordem, QObject* pai);

    void opcao(QAbstractButton* radio, const QString& coluna, Criterio criterio);
    // A condition fixed in the program that every statement of this search adds (rows the registry
    // never lists, such as a placeholder row).
    void condicaoFixa(const QString& condicao) { m_condicaoFixa = condicao; }
    // A form whose search is its own statement: `fonte` runs the search of the checked button (nullptr
    // when none is) for the text, and opens the rows with abreComando. A button of the "Geral" kind
    // runs it with an empty text when it is clicked.
    using Fonte = std::function<void(QAbstractButton* marcada, const QString& texto)>;
    void fonte(Fonte f) { m_fonte = std::move(f); }
    // Wires the search field (the search on leaving it) and the radio buttons (SelecionaPesquisa).
    void liga(QLineEdit* edpesquisa, QAbstractItemView* grade, FiltroConvencoes* convencoes);

    // The search for this text (upper case, as typed, without the blanks typed at its ends); an empty
    // text does nothing. Throws ErroBanco.
    void pesquisa(const QString& texto);
    // SelecionaPesquisa: a column button closes the dataset, clears and focuses the search field; the
    // "Geral" button lists every row, clears the search field and focuses the grid. Throws ErroBanco.
    void SelecionaPesquisa(QAbstractButton* radio);
    // "select * from <tabela> where <condicao> order by <ordem>": a fixed condition with placeholders
    // (and the search's own fixed condition); at most `limite` rows when it is above 0.
    void abre(const QString& condicao, const QVariantList& valores, int limite = 0);
    // A statement of the form's own: its rows in the grid, which stands on its first row; `geral` shows
    // the limit label when it listed LimiteGeralRegistro rows. Throws ErroBanco.
    void abreComando(const QString& texto, const QVariantList& valores, bool geral = false);
    // The label shown (with AvisoLimiteGeralRegistro) while "Geral" lists LimiteGeralRegistro rows, the
    // most it reads; hidden otherwise.
    void aviso(QLabel* rotulo);

private:
    struct Opcao {
        QPointer<QAbstractButton> radio;
        QString coluna;
        Criterio criterio;
    };
    const Opcao* marcada() const;

    ModeloRegistro* m_modelo;
    QString m_tabela;
    QString m_ordem;
    QString m_condicaoFixa;
    QList<Opcao> m_opcoes;
    QPointer<QLineEdit> m_edpesquisa;
    QPointer<QAbstractItemView> m_grade;
    QPointer<QLabel> m_aviso;
    Fonte m_fonte;
};

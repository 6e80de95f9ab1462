#pragma once
// The small lookup tables (regions, sales origins and channels, entities, plan administrators,
// proposal statuses, call-center request types): one form shape for all of them, told apart by a
// definition. Each table has `codigo`, a name column and `ativo`.

#include <QDialog>
#include <QString>

class ContextoSessao;
class FiltroConvencoes;
class ModeloRegistro;
class QLabel;
class QLineEdit;
class QTableView;

struct DefinicaoTabelaAuxiliar {
    QString titulo;        // the form's caption
    QString tabela;        // table name
    QString colunaNome;    // name column
    QString nomeCampo;     // object name of the name field ("ednome", "eddescricao")
    QString rotuloCampo;   // label of the name field and caption of its grid column
    int tamanho = 40;      // width of the name column
    QString colunaSeguros; // column of `seguros` that uses a row; empty: rows are never deleted
    QString mensagemEmUso; // refusal of a row in use (caption "Atenção"); empty: refused without a word
    QString textoConfirma; // delete confirmation: text, caption and default answer
    QString tituloConfirma;
    bool confirmaPadraoSim = false;
    QString rotinaInclusao;             // audit routine of an added row; empty: no audit row
    QString rotinaExclusao;             // audit routine of a deleted row
    bool dicaExclusao = false;          // the grid carries the deletion hint
    QString textoF12;                   // the F12 hint label
    bool mantemNomeAposExcluir = false; // the name field keeps its text after a delete
    // The Del key in the grid (also with Ctrl held) deletes too, with its own confirmation and audit.
    bool teclaDelete = false;
    QString rotinaExclusaoTecla;
    QString mensagemEmUsoTecla;
};

namespace TabelasAuxiliares {
const DefinicaoTabelaAuxiliar& regioes();
const DefinicaoTabelaAuxiliar& origemVendas();
const DefinicaoTabelaAuxiliar& canalVendas();
const DefinicaoTabelaAuxiliar& entidades();
const DefinicaoTabelaAuxiliar& administradoras();
const DefinicaoTabelaAuxiliar& statusProp();
const DefinicaoTabelaAuxiliar& tipoSolCall();
} // namespace TabelasAuxiliares

// Adds a row named `nome` (in capitals, cut to the column) unless a row of exactly that name exists;
// the insert and its audit row (when the table has one) in one transaction. A blank name adds nothing.
// True when a row was added. Throws ErroBanco.
bool AdicionaItemTabela(const DefinicaoTabelaAuxiliar& def, const QString& nome, const QString& operador);
// Whether a proposal or policy uses the row. Throws ErroBanco.
bool ItemTabelaEmUso(const DefinicaoTabelaAuxiliar& def, int codigo);
// The audit row (`rotina`, "E") and the delete, in one transaction. Throws ErroBanco.
void ExcluiItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo, const QString& nome,
                      const QString& rotina, const QString& operador);

// The form of one lookup table: a name field that adds a row when left, the grid of every row, F12 to
// switch a row active or inactive, and a double click (where the table allows it) to delete a row
// that no proposal uses.
class TFrmTabelaAuxiliar : public QDialog {
    Q_OBJECT
public:
    TFrmTabelaAuxiliar(QWidget* parent, ContextoSessao& ctx, const DefinicaoTabelaAuxiliar& def);
    ~TFrmTabelaAuxiliar() override;

    const DefinicaoTabelaAuxiliar& definicao() const { return m_def; }

    // Leaving the name field.
    bool saiNome();
    // F12 on the grid.
    void alternaAtivo();
    // The double click on the grid, and the Del key of the tables that have it.
    void excluiDuploClique();
    void excluiTecla();

    QLineEdit* campoNome() const { return m_campo; }
    QTableView* DBGrid1 = nullptr;
    QLabel* lbF12 = nullptr;
    ModeloRegistro* modelo() const { return m_modelo; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void abre();
    void exclui(bool tecla);

    ContextoSessao& m_ctx;
    DefinicaoTabelaAuxiliar m_def;
    QLineEdit* m_campo = nullptr;
    ModeloRegistro* m_modelo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};

// The seven forms, as the menu opens them.
class TFrmRegioes : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmRegioes(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::regioes()) {}
};

class TFrmOrigemVendas : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmOrigemVendas(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::origemVendas()) {}
};

class TFrmCanalVendas : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmCanalVendas(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::canalVendas()) {}
};

class TFrmEntidades : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmEntidades(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::entidades()) {}
};

class TFrmAdministradoras : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmAdministradoras(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::administradoras()) {}
};

class TFrmStatusProp : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmStatusProp(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::statusProp()) {}
};

class TFrmTipoSolCall : public TFrmTabelaAuxiliar {
    Q_OBJECT
public:
    TFrmTipoSolCall(QWidget* parent, ContextoSessao& ctx)
        : TFrmTabelaAuxiliar(parent, ctx, TabelasAuxiliares::tipoSolCall()) {}
};

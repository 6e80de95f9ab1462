#pragma once
// The small lookup tables (regions, sales origins and channels, entities, plan administrators,
// proposal statuses, call-center request types): one form shape for all of them, told apart by a
// definition. Each table has `codigo`, a name column and `ativo`.

#include "registries/core/TabelasAuxiliares.h"
#include "ui/DeclaracoesTela.h"
#include <QDialog>
#include <QString>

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

    ModeloRegistro* modelo() const { return m_modelo; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void abre();
    void exclui(bool tecla);
    // The grid's row `linha` as it shows it: what F12 and the delete write only while it is still so.
    RegistroCarregado linhaMostrada(int linha) const;

    ContextoSessao& m_ctx;
    DefinicaoTabelaAuxiliar m_def;
    QLineEdit* m_campo = nullptr;
    ModeloRegistro* m_modelo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
    QTableView* DBGrid1 = nullptr;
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

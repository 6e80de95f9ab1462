#pragma once
// The window both document screens ("Financeiro - Contas a Pagar" and "Contas a Receber") are: the
// entry state, the widgets they both have (the document's common fields, the settlement panel, the
// command bar, the cost-centre split, the search tab's shared filters, options, totals and grid), the
// wiring of the commands, the first showing and the navigation. Each screen adds its own fields and
// runs its own commands over its own core; its tabs make the shared widgets (CamposDocumento), the
// pieces of documents/ChassiDocumento.h among them, into the window.

#include "documents/ChassiDocumento.h"
#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;

class JanelaDocumento : public QDialog, public CamposDocumento {
    Q_OBJECT
public:
    ~JanelaDocumento() override;

    // The entry state: 0 browsing, 1 new document, 2 change, 3 settlement in progress (&Baixar).
    enum { Consulta = 0, Inclusao = 1, Alteracao = 2, Baixa = 3 };
    int modoLancamento() const { return m_modoLancamento; }

    // Commands of the entry tab (the buttons run these).
    virtual void novo() = 0;
    virtual void alterar() = 0;
    virtual void gravar() = 0;
    virtual void excluir() = 0;
    virtual void cancelar() = 0;
    // "&Baixar": starts the settlement of the open document shown, or cancels the settlement of the
    // settled one. "Confirmar": records the settlement.
    virtual void baixar() = 0;
    virtual void confirmar() = 0;
    // "Centro de Custo" shows or hides the split panel; "Inserir" and a double click on its grid.
    virtual void centroCusto() = 0;
    virtual void insereCentroCusto() = 0;
    virtual void excluiCentroCusto() = 0;
    // |< < > >|: the search grid's row, loaded into the entry.
    void navega(Navegacao para);
    // The search grid's current row into the entry.
    virtual void CarregaDocumento() = 0;

    // The split panel's lines.
    ModeloRegistro* centrocusto() const;

    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    ContextoSessao& contexto() const { return m_ctx; }

protected:
    JanelaDocumento(QWidget* parent, ContextoSessao& ctx);

    void showEvent(QShowEvent* e) override;
    // Runs once, at the first showing, through the slot wrapper.
    virtual void FormShow() = 0;
    // Runs a command through the slot wrapper: what it throws is shown and the form stays usable.
    void protegido(const std::function<void()>& acao);

    // The entry tab's buttons to the commands above.
    void ligaComandosLancamento();
    // The browse/edit states over the command bar: navigation, Novo, Alterar, Excluir, then the
    // screen's `extras` (in that order), Gravar, Cancelar and the data panel.
    void instalaModo(const QList<QPair<int, QPushButton*>>& extras);
    // The settlement panel and Confirmar off.
    void desligaBaixa();
    // The split panel closes when open (the focus to Novo, true); false when it was closed.
    bool fechaCentroCusto();

    ContextoSessao& m_ctx;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_modoLancamento = Consulta;

private:
    bool m_exibido = false;
};

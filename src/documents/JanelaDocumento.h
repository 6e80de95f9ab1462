#pragma once
// The window both document screens ("Financeiro - Contas a Pagar" and "Contas a Receber") are: the
// entry state, the widgets they both have (the document's common fields, the settlement panel, the
// command bar, the cost-centre split, the search tab's shared filters, options, totals and grid), the
// wiring of the commands, the first showing and the navigation. Each screen adds its own fields and
// runs its own commands over its own core; its tabs build the pieces of documents/ChassiDocumento.h
// and hand them over (adota) so that their widgets stand here under the names the screens use.

#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class BarraDocumento;
class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class OpcoesDocumentos;
class PainelBaixaDocumento;
class PainelCentroCusto;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TotaisDocumentos;

class JanelaDocumento : public QDialog {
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

    // The tabs hand their pieces over: their widgets become the members below.
    void adota(PainelBaixaDocumento* baixa);
    void adota(BarraDocumento* barra);
    void adota(PainelCentroCusto* centro);
    void adota(OpcoesDocumentos* opcoes);
    void adota(TotaisDocumentos* totais);
    // &Baixar and Confirmar, children of `pai`, in a row with a stretch after them.
    QHBoxLayout* botoesBaixa(QWidget* pai);

    // The entry tab: the document's fields both screens have (the key hidden in lbcodigo).
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabConsulta = nullptr;
    QWidget* P_dados = nullptr;
    QLabel* lbcodigo = nullptr;
    QLineEdit* EdDocumento = nullptr;
    QComboBox* cbtipo = nullptr;
    QLineEdit *meemissao = nullptr, *mevencto = nullptr, *edvalor = nullptr;
    QLineEdit* EdLocal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit *Edbanco = nullptr, *edagencia = nullptr, *EdCC = nullptr, *Edcheque = nullptr;

    // The settlement panel (PainelBaixaDocumento) and its buttons.
    QWidget* P_Baixar = nullptr;
    QVBoxLayout* layoutBaixa = nullptr; // further settlement controls go here
    QComboBox* cbconta = nullptr;
    QLineEdit* eddocorigem = nullptr;
    QLineEdit* mepagto = nullptr;
    QLineEdit* edjuros = nullptr;
    QLineEdit* eddesconto = nullptr;
    QLineEdit* edvalorpago = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QPushButton *btbaixar = nullptr, *btconfirmar = nullptr;

    // The command bar (BarraDocumento); Cancelar and Centro de Custo are among each screen's extras.
    QWidget* Panel3 = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btcancelar = nullptr, *btcentrocusto = nullptr;

    // The cost-centre split panel (PainelCentroCusto) after the screen's leading fields.
    QWidget* p_centrocusto = nullptr;
    QLineEdit* edvalorc = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid2 = nullptr;
    ModeloRegistro* centrocusto() const;

    // "&Consulta": the filters both searches have, the options, the totals, the grid and "Sair".
    QGridLayout* P_filtros = nullptr;
    QComboBox* cbtipoI = nullptr;
    QLineEdit *MeDataInicial = nullptr, *MeDataFinal = nullptr; // issue period
    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;     // due period
    QLineEdit *meinicial = nullptr, *mefinal = nullptr;         // payment period
    QLineEdit *eddoc = nullptr, *edvlrdoc = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb5 = nullptr, *rbgeral = nullptr;
    QPushButton *btconsultar = nullptr, *SpeedButton1 = nullptr;
    QLabel *lbvencidos = nullptr, *lbvencer = nullptr, *lbaberto = nullptr, *lbliquidados = nullptr,
           *lbtotal = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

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

    PainelBaixaDocumento* m_baixa = nullptr;
    BarraDocumento* m_barra = nullptr;
    PainelCentroCusto* m_centro = nullptr;
    TotaisDocumentos* m_totais = nullptr;

    ContextoSessao& m_ctx;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_modoLancamento = Consulta;

private:
    bool m_exibido = false;
};

#pragma once
// "Financeiro - Contas a Pagar": the screen of the payable documents. Two tabs:
//   "Dados Gerais" one document: entry, change, deletion, navigation over the consult list; the
//                  settlement panel P_Baixar (&Baixar / Confirmar: settlement or its cancellation);
//   "&Consulta"    the filters (P_filtros), the totals, the grid DBGrid1 over DocPagarGeral and the
//                  quick lists of the open documents.
// Each tab builds its own widgets (AbaDadosPagar, AbaConsultaPagar; the pieces the receivables screen
// shares are documents/ChassiDocumento.h); the rules without a window are in payables/core (DocPagar.h,
// BaixaPagar.h).

#include "payables/GradePagar.h"
#include "payables/core/DocPagar.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class AbaConsultaPagar;
class AbaDadosPagar;
class ChamadorConsulta;
class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

class TFrmPagar : public QDialog {
    Q_OBJECT
public:
    TFrmPagar(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPagar() override;

    // The form mode: 0 browsing, 1 new document, 2 change, 3 settlement in progress.
    enum { Consulta = 0, Inclusao = 1, Alteracao = 2, Baixa = 3 };
    int modoLancamento() const { return m_modoLancamento; }

    // Commands of the "Dados Gerais" tab (the buttons run these).
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void navega(Navegacao para);
    // "&Baixar": starts the settlement of the open document shown, or cancels the settlement of the
    // settled one. "Confirmar": records the settlement.
    void baixar();
    void confirmar();
    // "Centro de Custo" shows or hides the split panel; "Inserir" and a double click on its grid.
    void centroCusto();
    void insereCentroCusto();
    void excluiCentroCusto();

    // The consult tab's commands are its own (AbaConsultaPagar).
    AbaConsultaPagar* consulta() const { return m_consulta; }
    // The user's scope of the quick lists and the searches.
    EscopoPagar escopo() const;

    // Routines.
    void CarregaDocumento();        // the consult grid's current row
    void CarregaDocumento(int cod); // a document by its key
    void LimpaCampos();
    void LimpaTotais();
    void LimpaBaixa();
    void ModoConsulta();
    void ModoEdicao();
    // The quick lists of the open documents, in the user's scope, with their totals.
    void ConsultarVencidos();
    void ConsultarAVencer();
    void ConsultarEmAberto();
    // The consult list again with its last statement, and its row of that document number.
    void RefazPesquisa();
    void PosicionaGrade(const QString& doc);
    // Replaces the grid's rows: SelectGradePagar() + `condicao`. Errors are shown; false when the grid
    // could not be opened.
    bool AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& hoje = QDate());
    // The document as the tab shows it (key from lbcodigo).
    DocPagar dadosTela() const;

    // Exit rules (run by the conventions on leaving the fields; false = refused).
    bool saiFornecedor();
    bool saiDocumento();
    bool saiVencimento();
    bool saiCheque();
    bool saiPercentual(QLineEdit* campo);
    bool saiJuros();
    bool saiDesconto();
    bool saiFornecedorC();

    // "Dados Gerais".
    QTabWidget* PageControl1 = nullptr;
    QWidget *tabDados = nullptr, *tabConsulta = nullptr;
    QWidget* P_dados = nullptr;
    QLabel* lbcodigo = nullptr;
    QLineEdit* edfornecedor = nullptr;
    QLabel* lbfornecedor = nullptr;
    QLineEdit* EdDocumento = nullptr;
    QComboBox* cbtipo = nullptr;
    QRadioButton *rbsim = nullptr, *rbnao = nullptr;
    QLineEdit *meemissao = nullptr, *mevencto = nullptr, *mepgtoate = nullptr;
    QLineEdit *edvalor = nullptr, *EdJurosVlr = nullptr, *eddesc = nullptr;
    QLineEdit *EdJurosPerc = nullptr, *EdMultaPerc = nullptr;
    QLineEdit* EdLocal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit *Edbanco = nullptr, *edagencia = nullptr, *EdCC = nullptr, *Edcheque = nullptr;

    QWidget* P_Baixar = nullptr;
    QVBoxLayout* layoutBaixa = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit* eddocorigem = nullptr;
    QLineEdit* mepagto = nullptr;
    QLineEdit* EdJuros = nullptr;
    QLineEdit* EdDesconto = nullptr;
    QLineEdit* edvalorpago = nullptr;
    QComboBox* cbpagtoem = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QPushButton *btbaixar = nullptr, *btconfirmar = nullptr;

    QWidget* Panel3 = nullptr; // the command buttons
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr;
    QPushButton* btcentrocusto = nullptr;
    QVBoxLayout* layoutDados = nullptr; // further panels of the tab go here
    // The cost-centre split panel.
    QWidget* p_centrocusto = nullptr;
    QLineEdit* edfornecedorC = nullptr;
    QLabel* lbfornecedorC = nullptr;
    QLineEdit* edvalorc = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid2 = nullptr;
    ModeloRegistro* centrocusto() const;

    // "&Consulta".
    QGridLayout* P_filtros = nullptr;
    QComboBox* cbtipoI = nullptr;
    QLineEdit *MeDataInicial = nullptr, *MeDataFinal = nullptr; // issue period
    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;     // due period
    QLineEdit *meinicial = nullptr, *mefinal = nullptr;         // payment period
    QLineEdit* edfornecedorI = nullptr;
    QLabel* lbfornecedorI = nullptr;
    QLineEdit* edccger = nullptr; // account filter ("Conta Gerencial")
    QLabel* lbccger = nullptr;
    QLineEdit *eddoc = nullptr, *edvlrdoc = nullptr, *edautorizacao = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb5 = nullptr, *rbgeral = nullptr;
    QPushButton *btconsultar = nullptr, *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    QLabel* lbLimite = nullptr; // shown when the list was cut
    QLabel *lbvencidos = nullptr, *lbvencer = nullptr, *lbaberto = nullptr, *lbliquidados = nullptr,
           *lbtotal = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    DocPagarGeral* docPagarGeral() const { return m_grade; }
    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    ContextoSessao& contexto() const { return m_ctx; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ligaComandos();
    void instalaConvencoes();
    void FormShow();
    void protegido(const std::function<void()>& acao);
    void encerraBaixa();
    void cancelaBaixa();

    ContextoSessao& m_ctx;
    AbaDadosPagar* m_dados = nullptr;
    AbaConsultaPagar* m_consulta = nullptr;
    DocPagarGeral* m_grade = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    int m_modoLancamento = Consulta;
    bool m_exibido = false;
};

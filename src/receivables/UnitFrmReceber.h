#pragma once
// "Contas a Receber": the one screen of the receivable documents. Four tabs:
//   "Lançamento"       one document: entry, change, deletion, navigation, receipt; the settlement
//                      panel P_Baixar below the data panel (its commands &Baixar / Confirmar);
//   "&Consulta"        the search: filters in P_filtros (a grid layout to add rows of controls to),
//                      the totals, the grid DBGrid1 over DocReceberGeral with its colours and legend;
//   "&Gráfico"         the chart (its layout is empty here);
//   "Consulta Seguros" the policy search (its layout holds only its "Sair" button here).
// Each tab builds its own widgets (AbaLancamentoReceber, AbaConsultaReceber, AbaGraficoReceber,
// AbaSegurosReceber; the pieces the payables screen shares are documents/ChassiDocumento.h); the rules
// without a window are in receivables/core (DocReceber.h).

#include "receivables/AbaConsultaReceber.h"
#include "receivables/AbaGraficoReceber.h"
#include "receivables/AbaSegurosReceber.h"
#include "receivables/GradeReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/RelatorioReceber.h"
#include "ui/ConvencoesDados.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class AbaLancamentoReceber;
class ChamadorConsulta;
class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QChartView;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QMenu;
class QAction;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

class TFrmReceber : public QDialog {
    Q_OBJECT
public:
    TFrmReceber(QWidget* parent, ContextoSessao& ctx);
    ~TFrmReceber() override;

    // The entry state: 0 browsing, 1 new document, 2 change, 3 settlement in progress (Baixar).
    enum { Consulta = 0, Inclusao = 1, Alteracao = 2, Baixa = 3 };
    int modoLancamento() const { return m_modoLancamento; }
    void defineModoLancamento(int modo) { m_modoLancamento = modo; }

    // Commands of the entry tab (the buttons run these).
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void recibo();
    void navega(Navegacao para);
    // "&Baixar": starts the settlement of the open document shown, or cancels the settlement of the
    // settled one (full finance level only). "Confirmar": records the settlement.
    void baixar();
    void confirmar();
    // "Centro de Custo" shows or hides the split panel; "Inserir" and a double click on its grid.
    void centroCusto();
    void insereCentroCusto();
    void excluiCentroCusto();

    // Routines.
    void CarregaDocumento();        // the grid's current row
    void CarregaDocumento(int cod); // a document by its key
    void LimpaCampos();
    void AplicaPermissoes();
    void ModoEdicao();
    void LimpaTotais();
    void LimpaBaixa(); // empties the settlement panel's fields
    // The grid's row of that document number becomes the current one (when listed).
    void PosicionaGrade(const QString& doc);
    // The search run again after a change (the last grid statement when the grid came from elsewhere).
    void RefazPesquisa();

    // The commands of "&Consulta", "&Gráfico" and "Consulta Seguros" are their tabs' own.
    AbaConsultaReceber* consulta() const { return m_consulta; }
    // The chart's values, and the unit's totals of the last search.
    const BarrasReceber& barras() const { return m_grafico->barras(); }
    Dinheiro totalVencidos() const { return m_consulta->totalVencidos(); }
    Dinheiro totalAVencer() const { return m_consulta->totalAVencer(); }
    // Replaces the grid's rows: SelectGradeReceber() + `condicao`, with `referencia` as the colours'
    // date (read from the server when invalid; a search reads it once and binds the same date).
    // Errors are shown; false when the grid could not be opened.
    bool AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& referencia = QDate());
    // The document as the entry tab shows it (key from lbcodigo).
    DocReceber dadosTela() const;

    // Exit rules of the entry fields (run by the conventions on leaving them; false = refused).
    bool saiCliente();
    bool saiDocumento();
    bool saiTipo();
    bool saiVencimento();
    bool saiValor();
    bool saiCheque();
    // Exit rules of the settlement panel (the account and the chart code: the panel's own).
    bool saiPagto();
    bool saiDesconto();
    bool saiValorPago();
    bool saiJuros();

    // Opens the receipt for this form (defined by the program once the receipt exists; the button
    // does nothing without it).
    static void defineAberturaRecibo(std::function<void(TFrmReceber&)> abre);

    // Tabs.
    QTabWidget* PageControl1 = nullptr;
    QWidget *tabLancamento = nullptr, *tabConsulta = nullptr, *tabGrafico = nullptr, *tabSeguros = nullptr;

    // "Lançamento": data panel, hidden key, settlement panel and buttons.
    QWidget* P_dados = nullptr;
    QLabel* lbcodigo = nullptr;
    QLineEdit* edcliente = nullptr;
    QLabel* lbcliente = nullptr;
    QLineEdit* EdDocumento = nullptr;
    QLineEdit* ednf = nullptr;
    QComboBox* cbtipo = nullptr;
    QLineEdit* meemissao = nullptr;
    QLineEdit* mevencto = nullptr;
    QLineEdit* edvalor = nullptr;
    QLineEdit* edliquido = nullptr;
    QLineEdit* EdNossoNum = nullptr;
    QLineEdit* Edbanco = nullptr;
    QLineEdit* edagencia = nullptr;
    QLineEdit* EdCC = nullptr;
    QLineEdit* Edcheque = nullptr;
    QLineEdit* EdLocal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    QWidget* P_Baixar = nullptr;
    QVBoxLayout* layoutBaixa = nullptr; // further settlement controls go here
    QLineEdit* mepagto = nullptr;
    QLineEdit* edjuros = nullptr;
    QLineEdit* eddesconto = nullptr;
    QLineEdit* edvalorpago = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QLineEdit* eddocorigem = nullptr;
    QLineEdit* ednotafiscal = nullptr;
    QLabel *lbparc = nullptr, *lbnparc = nullptr;
    QLabel* lbnomevendedor = nullptr;
    QLabel* lbfilial = nullptr;

    QWidget* Panel3 = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btcancelar = nullptr, *btRecibo = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton *btbaixar = nullptr, *btconfirmar = nullptr;
    QPushButton* btcentrocusto = nullptr;
    // The cost-centre split panel.
    QWidget* p_centrocusto = nullptr;
    QLineEdit* edsigla_transp = nullptr;
    QLineEdit* edvalorc = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid2 = nullptr;
    ModeloRegistro* centrocusto() const;

    // "&Consulta".
    QGridLayout* P_filtros = nullptr; // the search's filters
    QComboBox* cbtipoI = nullptr;
    QLineEdit* edclienteI = nullptr;
    QLabel* lbclienteI = nullptr;
    QComboBox* cbfilial = nullptr;
    QLineEdit* edimposto = nullptr;
    QLabel *lbvencidos = nullptr, *lbvencer = nullptr, *lbaberto = nullptr, *lbliquidados = nullptr,
           *lbtotal = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb5 = nullptr, *rbgeral = nullptr;
    QLineEdit *MeDataInicial = nullptr, *MeDataFinal = nullptr, *medtinicial = nullptr, *medtfinal = nullptr,
              *meinicial = nullptr, *mefinal = nullptr;
    QLineEdit *eddoc = nullptr, *edvlrdoc = nullptr, *edapolice = nullptr, *edfatura = nullptr;
    QLineEdit* edparc = nullptr;
    QRadioButton *rbmaior = nullptr, *rbmenor = nullptr;
    QCheckBox *chquebrar = nullptr, *chagrupar = nullptr, *chExcel = nullptr;
    QPushButton *btconsultar = nullptr, *SpeedButton1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirDocumentosaReceberdaAplice1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QVBoxLayout* layoutGrafico = nullptr;
    QLineEdit *mevenctoinicial = nullptr, *mevenctofinal = nullptr, *edclienteII = nullptr;
    QLabel* lbclienteII = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QChartView* Chart1 = nullptr;
    QVBoxLayout* layoutSeguros = nullptr;
    QRadioButton *rbProposta = nullptr, *rbnome = nullptr, *rbapolice = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid3 = nullptr;
    ModeloRegistro* seguros() const { return m_abaSeguros->seguros(); }
    QPushButton* BitBtn2 = nullptr;

    DocReceberGeral* docReceberGeral() const { return m_grade; }
    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    ContextoSessao& contexto() const { return m_ctx; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The tabs build their widgets into the members above and run their own commands.
    friend class AbaConsultaReceber;
    friend class AbaGraficoReceber;
    friend class AbaLancamentoReceber;
    friend class AbaSegurosReceber;

    void montaTela();
    void ligaComandos();
    void instalaConvencoes();
    void FormShow();
    // Runs a command through the slot wrapper: what it throws is shown and the form stays usable.
    void protegido(const std::function<void()>& acao);
    QChar nivelFinanceiro() const;
    void propoeEncargos(const QDate& referencia);
    void encerraBaixa();
    bool pagtoValido(); // the payment date is a date, and today's below the full finance level
    void cancelaBaixa();

    ContextoSessao& m_ctx;
    AbaLancamentoReceber* m_lancamento = nullptr;
    AbaConsultaReceber* m_consulta = nullptr;
    AbaGraficoReceber* m_grafico = nullptr;
    AbaSegurosReceber* m_abaSeguros = nullptr;
    DocReceberGeral* m_grade = nullptr;
    bool m_gradeDaPesquisa = false; // the grid holds a search's rows (RefazPesquisa searches again)
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    int m_modoLancamento = Consulta;
    bool m_exibido = false;
    // Typed by the user since the program last filled them: an amount paid typed is not replaced by
    // net + charges when "Juros R$" is only passed through.
    bool m_valorPagoDigitado = false;
    bool m_jurosDigitado = false;
};

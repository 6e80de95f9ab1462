#pragma once
// "Contas a Receber": the one screen of the receivable documents. Four tabs:
//   "Lançamento"       one document: entry, change, deletion, navigation, receipt; the settlement
//                      panel P_Baixar below the data panel (its commands &Baixar / Confirmar);
//   "&Consulta"        the search: filters in P_filtros (a grid layout to add rows of controls to),
//                      the totals, the grid DBGrid1 over DocReceberGeral with its colours and legend;
//   "&Gráfico"         the chart (its layout is empty here);
//   "Consulta Seguros" the policy search (its layout holds only its "Sair" button here).
// The rules without a window are in receivables/core (DocReceber.h).

#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"
#include "receivables/core/RelatorioReceber.h"
#include "ui/ConvencoesDados.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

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

// The search grid's dataset: the documents of the last search (read forward-only into the rows held
// here), coloured by their state against the reference date of that search (the server's date, read
// once per search). The search fills it, the entry tab's navigation moves over it and the reports
// print it. Its columns are the grid's: Seguradora, Documento/Proposta, Apólice, Emissão, Valor,
// Vencto, Pagamento, Vlr Pago.
class DocReceberGeral : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DocReceberGeral(QObject* pai = nullptr);

    // Reads SelectGradeReceber() + `condicao` (fixed text with "?" placeholders) under the lock of
    // the stored charges, with `referencia` as the colours' date. Throws ErroBanco, ErroTravaEncargos.
    void abreDocumentos(const QString& condicao, const QVariantList& valores, const QDate& referencia);
    // Rows already read (a search); `condicao` is kept for reabre().
    void defineLinhas(QList<LinhaReceber> linhas, const SqlReceber& condicao, const QDate& referencia);
    // The last statement again (the server's date as the new reference).
    void reabre();
    // Empties the grid (the dataset closed).
    void fecha();
    bool aberto() const { return m_aberto; }

    QDate referencia() const { return m_referencia; }
    SituacaoDocumento situacao(int linha) const;
    const QList<LinhaReceber>& linhas() const { return m_linhas; }
    const LinhaReceber& linha(int i) const { return m_linhas.at(i); }
    // A column of a row by the statement's name (nome, doc, cod, vencto, ...); invalid outside.
    QVariant valor(int linha, const QString& coluna) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

    // The colours of the legend and the rows.
    static QColor cor(SituacaoDocumento s);

private:
    QList<LinhaReceber> m_linhas;
    SqlReceber m_condicao;
    QDate m_referencia;
    bool m_aberto = false;
};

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

    // "&Consulta": "Con&sultar" (btconsultarClick), the grid's keys F5 and F12, F12 in "Fatura", the
    // popup deletion, the tax field's exit, the insurer's exit.
    void consultar();
    // The filters as typed.
    TextosFiltroReceber textosFiltro() const;
    void mudaFilial();       // F5
    void teclaF12Grade();    // F12 on the grid or the branch list
    void teclaF12Fatura();   // F12 in "Fatura"
    void excluiDaApolice();  // "Excluir Documentos a Receber da Apólice"
    bool saiImposto();
    bool saiClienteI();
    // "Consulta Seguros".
    void pesquisaSeguros();
    void escolheSeguro(); // double click on its grid
    // "Re&latório": the insurer totals, the listing or a layout, by the check boxes and the option.
    void relatorio();
    // "&Gráfico": "G&erar" and the client's exit.
    void geraGrafico();
    bool saiClienteII();
    const BarrasReceber& barras() const { return m_barras; }
    // The unit's totals of the last search.
    Dinheiro totalVencidos() const { return m_vencidos; }
    Dinheiro totalAVencer() const { return m_aVencer; }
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
    // Exit rules of the settlement panel.
    bool saiConta();
    bool saiPlanoConta();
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
    ModeloRegistro* centrocusto() const { return m_centrocusto; }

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
    ModeloRegistro* seguros() const { return m_seguros; }
    QPushButton* BitBtn2 = nullptr;

    DocReceberGeral* docReceberGeral() const { return m_grade; }
    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    ContextoSessao& contexto() const { return m_ctx; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void montaLancamento();
    void montaConsulta();
    void montaSeguros();
    void montaGrafico();
    bool guardaImpostoDigitado(); // the typed tax stored at the full finance level (as its exit does)
    int comandos() const; // ComandosReceber of the user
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
    DocReceberGeral* m_grade = nullptr;
    ModeloRegistro* m_centrocusto = nullptr;
    ModeloRegistro* m_seguros = nullptr;
    bool m_gradeDaPesquisa = false; // the grid holds a search's rows (RefazPesquisa searches again)
    Dinheiro m_vencidos, m_aVencer;
    BarrasReceber m_barras; // the chart's values ("Total à Receber" has its own)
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

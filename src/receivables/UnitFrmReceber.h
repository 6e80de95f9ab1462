#pragma once
// "Contas a Receber": the one screen of the receivable documents. Four tabs:
//   "Lançamento"       one document: entry, change, deletion, navigation, receipt; the settlement
//                      panel P_Baixar below the data panel (its commands &Baixar / Confirmar);
//   "&Consulta"        the search: filters in P_filtros (a grid layout to add rows of controls to),
//                      the totals, the grid DBGrid1 over DocReceberGeral with its colours and legend;
//   "&Gráfico"         the chart (its layout is empty here);
//   "Consulta Seguros" the policy search (its layout holds only its "Sair" button here).
// Each tab builds its own widgets (AbaLancamentoReceber, AbaConsultaReceber, AbaGraficoReceber,
// AbaSegurosReceber; what the payables screen shares is documents/JanelaDocumento.h and the pieces of
// documents/ChassiDocumento.h); the rules without a window are in receivables/core (DocReceber.h).

#include "documents/JanelaDocumento.h"
#include "receivables/AbaConsultaReceber.h"
#include "receivables/AbaGraficoReceber.h"
#include "receivables/AbaSegurosReceber.h"
#include "receivables/EncargosEmSegundoPlano.h"
#include "receivables/GradeReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/RelatorioReceber.h"
#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <functional>
#include <memory>

class AbaLancamentoReceber;
class QChartView;

class TFrmReceber : public JanelaDocumento {
    Q_OBJECT
public:
    TFrmReceber(QWidget* parent, ContextoSessao& ctx);
    ~TFrmReceber() override;

    void defineModoLancamento(int modo) { m_modoLancamento = modo; }

    // Commands of the entry tab (the buttons run these; the navigation is the window's). The
    // cancellation of a settlement is for the full finance level only.
    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void cancelar() override;
    void recibo();
    void baixar() override;
    void confirmar() override;
    void centroCusto() override;
    void insereCentroCusto() override;
    void excluiCentroCusto() override;

    // Routines.
    void CarregaDocumento() override;        // the grid's current row
    void CarregaDocumento(int cod) override; // a document by its key
    void LimpaCampos() override;
    void AplicaPermissoes();
    void ModoConsulta() override; // AplicaPermissoes
    void ModoEdicao() override;
    void LimpaTotais();
    void LimpaBaixa(); // empties the settlement panel's fields
    // The grid's row of that document number becomes the current one (when listed).
    void PosicionaGrade(const QString& doc) override;
    // The search run again after a change (the last grid statement when the grid came from elsewhere).
    void RefazPesquisa() override;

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

    // Tabs (the search tab is the window's tabConsulta).
    QWidget *tabLancamento = nullptr, *tabGrafico = nullptr, *tabSeguros = nullptr;

    // "Lançamento": the receivables screen's own fields (the shared ones are JanelaDocumento's), those
    // of the settlement panel (the invoice, the instalment, seller and branch), "Recibo", the panel of
    // &Baixar and Confirmar, and the cost-centre split's carrier.
    QLineEdit *edcliente = nullptr, *ednf = nullptr, *edliquido = nullptr, *EdNossoNum = nullptr;
    QLabel* lbcliente = nullptr;
    QLineEdit* ednotafiscal = nullptr;
    QLabel *lbparc = nullptr, *lbnparc = nullptr, *lbnomevendedor = nullptr, *lbfilial = nullptr;
    QPushButton* btRecibo = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* edsigla_transp = nullptr;

    // "&Consulta": its own filters, check boxes and popup menu.
    QLineEdit *edclienteI = nullptr, *edimposto = nullptr, *edapolice = nullptr, *edfatura = nullptr,
              *edparc = nullptr;
    QLabel* lbclienteI = nullptr;
    QComboBox* cbfilial = nullptr;
    QRadioButton *rbmaior = nullptr, *rbmenor = nullptr;
    QCheckBox *chquebrar = nullptr, *chagrupar = nullptr, *chExcel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirDocumentosaReceberdaAplice1 = nullptr;
    // "&Gráfico".
    QVBoxLayout* layoutGrafico = nullptr;
    QLineEdit *mevenctoinicial = nullptr, *mevenctofinal = nullptr, *edclienteII = nullptr;
    QLabel* lbclienteII = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QChartView* Chart1 = nullptr;
    // "Consulta Seguros".
    QVBoxLayout* layoutSeguros = nullptr;
    QRadioButton *rbProposta = nullptr, *rbnome = nullptr, *rbapolice = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid3 = nullptr;
    ModeloRegistro* seguros() const { return m_abaSeguros->seguros(); }
    QPushButton* BitBtn2 = nullptr;

    DocReceberGeral* docReceberGeral() const { return m_grade; }
    EncargosEmSegundoPlano* encargosEmSegundoPlano() const { return m_encargos.get(); }

private:
    // The tabs build their widgets into the members above and run their own commands.
    friend class AbaConsultaReceber;
    friend class AbaGraficoReceber;
    friend class AbaLancamentoReceber;
    friend class AbaSegurosReceber;

    void montaTela();
    void ligaComandos();
    void instalaConvencoes();
    void FormShow() override;
    QChar nivelFinanceiro() const;
    void propoeEncargos(const QDate& referencia);
    void encerraBaixa();
    bool pagtoValido(); // the payment date is a date, and today's below the full finance level
    void cancelaBaixa();

    AbaLancamentoReceber* m_lancamento = nullptr;
    AbaConsultaReceber* m_consulta = nullptr;
    AbaGraficoReceber* m_grafico = nullptr;
    AbaSegurosReceber* m_abaSeguros = nullptr;
    DocReceberGeral* m_grade = nullptr;
    bool m_gradeDaPesquisa = false; // the grid holds a search's rows (RefazPesquisa searches again)
    std::unique_ptr<ChamadorConsulta> m_chamador;
    // The stored charges of the last search, written after it shows its rows.
    std::unique_ptr<EncargosEmSegundoPlano> m_encargos;
    // Typed by the user since the program last filled them: an amount paid typed is not replaced by
    // net + charges when "Juros R$" is only passed through.
    bool m_valorPagoDigitado = false;
    bool m_jurosDigitado = false;
};

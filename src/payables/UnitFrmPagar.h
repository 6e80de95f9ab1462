#pragma once
// "Financeiro - Contas a Pagar": the screen of the payable documents. Two tabs:
//   "Dados Gerais" one document: entry, change, deletion, navigation over the consult list; the
//                  settlement panel P_Baixar (&Baixar / Confirmar: settlement or its cancellation);
//   "&Consulta"    the filters (P_filtros), the totals, the grid DBGrid1 over DocPagarGeral and the
//                  quick lists of the open documents.
// Each tab builds its own widgets (AbaDadosPagar, AbaConsultaPagar; what the receivables screen shares is
// documents/JanelaDocumento.h and the pieces of documents/ChassiDocumento.h); the rules without a window
// are in payables/core (DocPagar.h, BaixaPagar.h).

#include "documents/JanelaDocumento.h"
#include "payables/GradePagar.h"
#include "payables/core/DocPagar.h"
#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <functional>
#include <memory>

class AbaConsultaPagar;
class AbaDadosPagar;

class TFrmPagar : public JanelaDocumento {
    Q_OBJECT
public:
    TFrmPagar(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPagar() override;

    // Commands of the "Dados Gerais" tab (the buttons run these; the navigation is the window's).
    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void cancelar() override;
    void baixar() override;
    void confirmar() override;
    void centroCusto() override;
    void insereCentroCusto() override;
    void excluiCentroCusto() override;

    // The consult tab's commands are its own (AbaConsultaPagar).
    AbaConsultaPagar* consulta() const { return m_consulta; }
    // The user's scope of the quick lists and the searches.
    EscopoPagar escopo() const;

    // Routines.
    void CarregaDocumento() override;        // the consult grid's current row
    void CarregaDocumento(int cod) override; // a document by its key
    void LimpaCampos() override;
    void LimpaTotais();
    void LimpaBaixa();
    void ModoConsulta() override;
    void ModoEdicao() override;
    // The quick lists of the open documents, in the user's scope, with their totals.
    void ConsultarVencidos();
    void ConsultarAVencer();
    void ConsultarEmAberto();
    // The consult list again with its last statement, and its row of that document number.
    void RefazPesquisa() override;
    void PosicionaGrade(const QString& doc) override;
    // Replaces the grid's rows: SelectGradePagar() + `condicao`. `somas` shows the totals line of that
    // list as the documents stand; it runs again each time the list is read again (RefazPesquisa, after a
    // write or a refusal), so that the line totals what the grid shows. A list opened without it empties
    // the line. Errors are shown; false when the grid could not be opened.
    bool AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& hoje = QDate(),
                   std::function<void()> somas = {});
    // The document as the tab shows it (key from lbcodigo).
    DocPagar dadosTela() const;
    // The search tab changed the payment authorization of a document (`gravado`, its row as written):
    // when the entry shows it, what the entry holds as loaded takes the authorization as written, so that
    // the entry's next save is not refused.
    void DocumentoAutorizado(const RegistroCarregado& gravado);

    // Exit rules (run by the conventions on leaving the fields; false = refused).
    bool saiFornecedor();
    bool saiDocumento();
    bool saiVencimento();
    bool saiCheque();
    bool saiJuros();
    bool saiDesconto();
    bool saiFornecedorC();

    // "Dados Gerais": the payables screen's own fields (the shared ones are JanelaDocumento's), the
    // settlement's "Pagto em", "Relatório", and the cost-centre split's payee.
    QWidget* tabDados = nullptr;
    QLineEdit *edfornecedor = nullptr, *mepgtoate = nullptr, *EdJurosVlr = nullptr, *eddesc = nullptr,
              *EdJurosPerc = nullptr, *EdMultaPerc = nullptr;
    QLabel* lbfornecedor = nullptr;
    QRadioButton *rbsim = nullptr, *rbnao = nullptr;
    QComboBox* cbpagtoem = nullptr;
    QPushButton* btrelatorio = nullptr;
    QVBoxLayout* layoutDados = nullptr; // further panels of the tab go here
    QLineEdit* edfornecedorC = nullptr;
    QLabel* lbfornecedorC = nullptr;

    // "&Consulta": the payee, the account filter ("Conta Gerencial"), the authorization, the
    // "Autorização" button and the label shown when the list was cut.
    QLineEdit *edfornecedorI = nullptr, *edccger = nullptr, *edautorizacao = nullptr;
    QLabel *lbfornecedorI = nullptr, *lbccger = nullptr, *lbLimite = nullptr;
    QPushButton* SpeedButton3 = nullptr;

    DocPagarGeral* docPagarGeral() const { return m_grade; }

private:
    void ligaComandos();
    void instalaConvencoes();
    void FormShow() override;
    void encerraBaixa();
    void cancelaBaixa();

    AbaDadosPagar* m_dados = nullptr;
    AbaConsultaPagar* m_consulta = nullptr;
    DocPagarGeral* m_grade = nullptr;
    // The totals line of the list the grid shows, computed again with it (AbreGrade).
    std::function<void()> m_somas;
    std::unique_ptr<ChamadorConsulta> m_chamador;
};

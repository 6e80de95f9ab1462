#pragma once
// The health-plan proposal screen as both lines build it (Cadastro - Individual/Adesão,
// TFrmPlanoSaudeInd, and Cadastro - PME, TFrmPlanoSaudeEmp): the window and its tabs, the search tab,
// the proposal's toolbar, the fields both panels have with their exit rules, the branch box, the
// "Histórico" tab, and the steps of "Alterar", "Gravar" and "Excluir" that do not depend on the line.
// Each screen lays its own panel out (the fields in its tab order), searches its own proposals, saves
// through its own core and keeps what is its own (the holder's document, the lives or dependants).

#include "production/pme/EsqueletoProposta.h"
#include "production/pme/core/DadosProposta.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

// (The widget classes are declared by EsqueletoProposta.h.)
class QAbstractItemModel;

class TelaProposta : public QDialog {
    Q_OBJECT
public:
    ~TelaProposta() override;

    QTabWidget* PageControl1;
    QWidget *t1, *t2;

    // "Consulta".
    QRadioButton *rbProposta, *rbcnpj, *rbgeral, *rbnome;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QLabel* lbLimite;
    QPushButton* BitBtn1;

    // The proposal panel: the fields both lines have.
    QFrame* P_dadosS;
    QLineEdit* ednomeS;
    QComboBox *cbseguradora, *cbadministradora, *cbproduto, *cbrede;
    QLineEdit *edproposta, *meproducao, *meefetivacao;
    QComboBox *cbvendedor, *cbprodutor, *cbstatus, *cbregiao, *cbacomodacao;
    QLineEdit *edreembolso, *edenderecoS, *edbairroS, *edcidadeS;
    QComboBox* cbestadoS;
    QLineEdit *mecepS, *edemailS, *mefone1S, *mefone2S;
    QComboBox *cbformapagto, *cbcanalvenda, *cborigemvenda;
    QLabel* lbfilial;
    // The branch box "Filais" (hidden until a branch must be chosen).
    QGroupBox* gbfiliais;
    QTableView* DBGrid5;
    // Toolbar.
    QFrame* Panel1;
    QLabel* lbcodigo;
    QPushButton *BitBtn4, *btnovo, *btgravar, *btalterar, *btexcluir, *btrelatorio, *btcancelar;

    // "Histórico".
    QLineEdit *edobservacao, *medataobs, *mehoraobs;
    QPushButton *BitBtn2, *BitBtn3;
    QTableView* DBGrid3;

    ModeloPme* historico() const { return m_abaHistorico.modelo; }
    ControleModo* modo() const { return m_modo; }
    // The stored proposal the form acts on (lbcodigo); 0 when none is loaded.
    int codigoAtual() const { return m_codigo; }
    // Whether the branch box waits for a choice.
    bool filialPendente() const { return m_caixaFiliais->pendente(); }

    // The routines each line has its own way.
    virtual void AplicaPermissoes() = 0;
    virtual void PesquisaSeguro() = 0;
    virtual void rbgeralClick() = 0;
    virtual void DBGrid1DblClick() = 0;
    virtual void Novo() = 0;
    virtual void Excluir() = 0;
    virtual void IncluiHistorico() = 0;

    void Alterar();
    void Gravar();
    void EscolheFilial();
    void DBGrid5DblClick(int linha);
    void Conectar();

    // Rules run when a field both panels have is left; false when the value was refused (the focus is
    // back in the field).
    bool saiSeguradora();
    bool saiProduto();
    bool saiAdministradora();
    bool saiEfetivacao();
    bool saiVendedor();
    bool saiRepasse();
    bool saiRegiao();
    bool saiFormaPagto();
    bool saiCanalVenda();
    bool saiOrigemVenda();
    // Entering "Repasse": skipped (focus to "Status") unless the insurer is an AMIL one.
    void entraRepasse();
    void entraCidade();

protected:
    // What differs between the lines in the shared steps.
    struct Linha {
        // The access area of the user's level (Acesso::Individual, Acesso::Pme).
        const char* acesso;
        // The names of the insurer's active products of the line.
        std::function<QStringList(int seguradora)> produtos;
        // Whether a producer's nickname ("Produtor", "Repasse") is known.
        std::function<bool(const QString&)> vendedorCadastrado;
        // Leaving "CIA" with an insurer that takes no "Repasse" empties it.
        bool limpaRepasse = false;
        // "Repasse" offers the producers in the table's order (else sorted as "Produtor").
        bool repasseNaOrdemDaTabela = false;
    };
    TelaProposta(QWidget* parent, ContextoSessao& ctx, Linha linha);

    void showEvent(QShowEvent* e) override;

    // The window: its caption, no close box (left with Esc or a "Sair" button), the tabs.
    void montaJanela(const QString& titulo);
    // "Consulta": the search field, the options (the document's caption, "Apólice" when `apolice`,
    // above the field unless `pesquisaAcima`), the grid, the limit label and the footer.
    struct OpcoesConsulta {
        QString documento;
        bool apolice = false;
        bool pesquisaAcima = false;
        const char* nomePesquisa = nullptr; // object name of the search field, none when null
        int limite = 0;
        bool dicaSair = false;
    };
    QRadioButton* montaConsulta(const OpcoesConsulta& o);
    // The panel's tab (t2) and its layout.
    QVBoxLayout* montaAbaPainel(const QString& titulo);
    // The panel P_dadosS on the tab, its fields to be laid out on the grid.
    Proposta::GradePainel montaPainel();
    // The panel's last rows, the same on both lines: "Forma Pagto", "Canal da Venda", "Origem da Venda",
    // then "Filial"; the panel closes the tab's layout `l`.
    void montaVendaEFilial(Proposta::GradePainel& g, QVBoxLayout* l);
    // "Histórico" (`dicas`: its buttons hinted as the individual screen does); the tab.
    QWidget* montaHistorico(bool dicas);
    // The toolbar at the end of `l`; the screen's own button (none when `opcoes.propria` is empty).
    QPushButton* montaBarra(QVBoxLayout* l, const Proposta::OpcoesBarra& opcoes);
    // The branch box at height `y` of the panel's tab; the chosen branch in "Filial", the focus in `foco`.
    void montaCaixaFiliais(int y, QWidget* foco);

    // The grid of the search with its columns.
    void configuraPesquisa(QAbstractItemModel* modelo, const QList<QPair<QString, QString>>& colunas);
    // The form conventions (Esc closes) and the proposal's browse/edit states over the toolbar and
    // the panel; `aoLimpar` empties the screen when an entry is dropped.
    void ligaModo(std::function<void()> aoLimpar);
    // The search tab's options, field and grid, the toolbar and the history tab's buttons.
    void ligaComandos(const QList<QRadioButton*>& opcoes);
    // The kinds of the fields both panels have and their exit rules (`primeiro` is the panel's first
    // field, where "Alterar" puts the focus).
    void ligaRegrasComuns(QWidget* primeiro);
    // The kind of each field both panels have (TiposCampo.h), with its caption.
    void declaraCamposComuns();
    // The lists of the fields both panels have; `proprias` fills the screen's own within the same call.
    void carregaListas(const std::function<void()>& proprias = {});

    // The browse state under the user's level of the line: Novo, Alterar and Excluir at level "5" only,
    // every other level browses read-only; "Relatório" at every level.
    void aplicaPermissoesDaProposta();
    void mostraCodigo();
    void abreHistorico();
    void carregaProdutos(const QString& fantasia);

    // The fields both panels have: from a proposal, to a proposal, the holder's address block.
    void preencheEndereco(const DadosProposta& p);
    void preencheComuns(const DadosProposta& p);
    void comunsDaTela(DadosProposta& p) const;
    // The control of `c`: among the screen's own `proprios`, else among the fields both panels have;
    // null for none.
    QWidget* campoDe(CampoProposta c, const QList<QPair<CampoProposta, QWidget*>>& proprios) const;
    // The option of the search that is checked: the value paired with the first checked button of
    // `opcoes`, `padrao` when none is.
    template <class Opcao>
    static Opcao opcaoMarcada(std::initializer_list<std::pair<QRadioButton*, Opcao>> opcoes, Opcao padrao) {
        for (const auto& [botao, opcao] : opcoes)
            if (botao->isChecked())
                return opcao;
        return padrao;
    }
    // The screen's control of `c`.
    virtual QWidget* campo(CampoProposta c) const = 0;
    // After a write refused because another station changed or deleted what it wrote since the screen read
    // it (AoRegistroAlterado, given by the constructor): browsing, the search list read again on its row,
    // the stored proposal shown as it is now with its lists (the screen emptied when it is gone), the
    // panels of its lives or dependants showing their rows as stored. Nothing typed is kept.
    virtual void mostraComoGravada() = 0;

    // "Gravar" of the line: the screen as its proposal, saved through its core.
    struct Gravacao {
        bool gravado = false;
        int codigo = 0;
        // Why nothing was written: `mensagem` under `titulo`, on `campo`.
        QString mensagem, titulo;
        bool erro = false;
        CampoProposta campo = CampoProposta::Nenhum;
        // What the screen does once saved, before the permissions are applied again.
        std::function<void()> depois;
        // The proposal's row and its holder's as the save left them.
        RegistroCarregado carregada{}, seguradoCarregado{};
    };
    virtual Gravacao grava(bool novo) = 0;

    // "Excluir" without a loaded proposal: "Selecione um Registro" and back to the search. True then.
    bool semProposta();

    // The stored proposal the form acts on (0 for none) and what it loaded of it: its row and its holder's
    // (PropostaCarregada.h), which the change and the deletion compare. Set together, by a load and by
    // the form's own save (the rows as written); kept while the code stays, also when the panel is
    // emptied (a later change of that code still compares with them); forgotten with the code.
    void defineProposta(int codigo, const RegistroCarregado& carregada = RegistroCarregado(),
                        const RegistroCarregado& seguradoCarregado = RegistroCarregado());

    ContextoSessao& m_ctx;
    Linha m_linha;
    Proposta::AbaHistorico m_abaHistorico;
    Proposta::CaixaFiliais* m_caixaFiliais = nullptr;
    Proposta::CamposComuns m_campos;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    QWidget* m_primeiro = nullptr;
    int m_codigo = 0;
    RegistroCarregado m_carregada, m_seguradoCarregado;
    int m_filialCodigo = 0;
    QStringList m_produtos; // the product list of the insurer last checked
    // The registries' lists of the panel: "Gravar" leaves them to the save, which looks them up.
    QList<const QWidget*> m_cadastros;
    bool m_exibido = false;
};

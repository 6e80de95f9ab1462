#pragma once
// The skeleton of a registry form, written once: the search tab (option buttons, search field, grid,
// limit label, "Sair"), the command bar (navigation, Novo, Gravar, Alterar, Excluir, Relatório, Sair)
// with its browse/edit states, the grid set-up, and the moves between the two tabs. A form builds its
// own data fields and rules around it:
//
//   m_modelo = new ModeloRegistro(this);
//   m_esq = new EsqueletoRegistro(this, m_modelo);
//   m_esq->abaConsulta("Consulta", "tabConsulta", {{"rbcodigo", "Código", "codigo", Igual}, ...},
//                      "rbnome", colunasDaGrade);
//   m_esq->rodapeConsulta();
//   QVBoxLayout* ld = m_esq->abaCadastro("Cadastro", "tabCadastro");
//   ld->addWidget(m_esq->barra(pagina));                 // Panel1, before or after the fields
//   ... the form's fields in P_dados ...
//   m_conv = new FiltroConvencoes(this);
//   m_esq->pesquisa("clientes", "nome", m_conv);         // the search of the options' columns
//   m_esq->liga({novo, alterar, gravar, excluir}, [this] { Preenche(); }, [this] { Limpa(); });
//   m_esq->painel(P_dados);
//   m_esq->modo()->AplicaPermissoes(TabelaPermissoes::cadastro(), ctx.usuario());
//
// The skeleton keeps the row the data tab shows as it was loaded (carrega in the form's Preenche, esvazia
// in its Limpa), and the form hands it to its core's change and deletion (carregado()), which write only
// while the row is still so: another station's save or delete since is refused, with nothing written.
// After such a refusal the form shows the row as stored now (mostraComoGravado): its list read again, the
// fields filled from it, the bar back to browsing; the clerk then saves what is still needed.
//
// Every widget the skeleton builds carries the name the system gives it (PageControl1, edpesquisa,
// DBGrid1, lbLimite, BitBtn1, btnovo, ...): tests and pick lists find a form's widgets by name; a
// form's own widgets are created with Cria so that they are named too.

#include "data/RegistroCarregado.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class FiltroConvencoes;
class QAbstractButton;
class QBoxLayout;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

// A widget created with its name.
template <class T, class... A> T* Cria(const char* nome, A&&... argumentos) {
    T* w = new T(std::forward<A>(argumentos)...);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A grid's visible columns: column of the dataset, caption.
using ColunasGrade = QList<QPair<QString, QString>>;

// A push button named `nome`, captioned `texto` (with the tip `dica`), that never becomes the
// dialog's default button; added to `linha` when given.
QPushButton* BotaoRegistro(QWidget* pai, const char* nome, const QString& texto,
                           const QString& dica = QString(), QBoxLayout* linha = nullptr);
// A grid named `nome` over `modelo` with these columns (ConfiguraGrade).
QTableView* GradeRegistro(QWidget* pai, ModeloRegistro* modelo, const ColunasGrade& colunas,
                          const char* nome = "DBGrid1");

// One option button of a search tab: its name, its caption and the column it searches (none for
// "Geral", which lists every row, or for a form that searches by its own statement).
struct OpcaoConsulta {
    const char* nome;
    const char* texto;
    QString coluna;
    PesquisaRegistro::Criterio criterio = PesquisaRegistro::Criterio::Igual;
};

// The options of the registries of persons and companies (`codigo`, `nome`, `fantasia`, `cnpj_cpf`):
// Código, Nome, Fantasia, CNPJ/CPF, Geral.
QList<OpcaoConsulta> OpcoesCadastro();
// The grid columns of those registries, in the order given, with the captions they always have
// (Código, Nome, Fantasia, CNPJ/CPF, Endereço, Cidade, Telefone).
ColunasGrade ColunasCadastro(const QStringList& colunas);

// The rows of `grade` (a ModeloRegistro) read again with their last statement, and the cursor back on the row
// whose `chaves` columns hold what the current row held. True when that row is still listed (the cursor
// stays on the first row otherwise). A grid with no current row, or no statement run, is only read again.
// Throws ErroBanco.
bool ReleGradeNaMesmaLinha(QTableView* grade, const QStringList& chaves);
// The row of `modelo` whose key columns hold the key of `c` (a row the screen loaded), or -1.
int LinhaDoRegistro(const ModeloRegistro* modelo, const RegistroCarregado& c);

// The names of a search tab's widgets (a form with a second search tab names the second one's).
struct NomesConsulta {
    const char* grupo = "GroupBox1";
    const char* pesquisa = "edpesquisa";
    const char* grade = "DBGrid1";
    const char* sair = "BitBtn1";
};

// The commands of the bar, as the form runs them. Cancelar is ControleModo::CancelaOuSai unless the
// form gives its own.
struct ComandosRegistro {
    std::function<void()> novo;
    std::function<void()> alterar;
    std::function<void()> gravar;
    std::function<void()> excluir;
    std::function<void()> cancelar = {};
    // The cancel button keeps its caption "Sair" in both states.
    bool sairFixo = false;
};

class EsqueletoRegistro : public QObject {
    Q_OBJECT
public:
    // The parts of the command bar.
    enum Parte {
        Navegacao = 0x1,
        Relatorio = 0x2,
        Dicas = 0x4, // the registries' tips on Novo, Alterar, Excluir and Sair
        Padrao = Navegacao | Relatorio | Dicas,
    };

    EsqueletoRegistro(QDialog* form, ModeloRegistro* modelo);

    // The form's layout and its tabs (PageControl1), created on first use.
    QVBoxLayout* raiz();
    QTabWidget* abas();

    // The search tab: the page `nomeAba` captioned `titulo` with the group "Opção" of the option buttons
    // (`marcada` checked), "Pesquisar" and the search field edpesquisa (upper case), the grid DBGrid1
    // over the dataset with these columns, and the limit label lbLimite when `comAviso`.
    QWidget* abaConsulta(const QString& titulo, const char* nomeAba, const QList<OpcaoConsulta>& opcoes,
                         const char* marcada, const ColunasGrade& colunas, bool comAviso = true,
                         const NomesConsulta& nomes = NomesConsulta());
    // Another skeleton of the same form (a second search tab) adds its pages to these tabs.
    void usaAbas(QTabWidget* abas) { m_abas = abas; }
    // The last row of the search tab: `dica` (or nothing) on the left, "Sair" (BitBtn1, tip "Cancelar")
    // on the right, which closes the form (rejects it when `rejeita`).
    QPushButton* rodapeConsulta(QWidget* dica = nullptr, bool rejeita = false);
    // The data tab: the page `nomeAba` captioned `titulo`; returns its layout.
    QVBoxLayout* abaCadastro(const QString& titulo, const char* nomeAba);

    // Buttons the form made itself (BotaoRegistro, with the bar's names) in place of barra.
    void adotaBotoes(const QList<QPushButton*>& botoes);

    // The registry's grid DBGrid1 over the dataset, for a form without a search tab (the one the
    // navigation moves through).
    QTableView* criaGrade(QWidget* pai, const ColunasGrade& colunas);

    // The command bar Panel1 in `pai` (not yet in a layout): the navigation buttons, Novo, Gravar,
    // Alterar, Excluir, Relatório and Sair, as `partes` says.
    QWidget* barra(QWidget* pai, int partes = Padrao);

    // The search of the option buttons: "select * from <tabela> ... order by <ordem>" (PesquisaRegistro),
    // wired to the search field, the option buttons and the limit label.
    PesquisaRegistro* pesquisa(const QString& tabela, const QString& ordem, FiltroConvencoes* conv);
    // A form whose search is its own statement (PesquisaRegistro::fonte): it opens its rows with
    // pesquisaRegistro()->abreComando.
    PesquisaRegistro* pesquisaPropria(FiltroConvencoes* conv, PesquisaRegistro::Fonte fonte);

    // Wires the bar: the commands, the navigation (the grid's row, then `preenche`), the grid's Enter or
    // double click (`preenche` and the data tab), and the mode control (Limpa after a cancel).
    void liga(const ComandosRegistro& comandos, std::function<void()> preenche, std::function<void()> limpa);
    // Four more navigation buttons (first, previous, next, last) of another tab, wired as the bar's.
    void navegacao(const QList<QPushButton*>& botoes);
    // A panel the edit state enables.
    void painel(QWidget* painel);

    // The browse/edit states of the bar.
    ControleModo* modo() const { return m_modo; }
    PesquisaRegistro* pesquisaRegistro() const { return m_pesquisa; }

    // Edit state (Novo or Alteração), the data tab shown and the focus in `foco`.
    void entraEdicao(ControleModo::Edicao edicao, QWidget* foco);
    // The guard of Alterar and Excluir: with `codigo` empty (no record shown) the message, and, when
    // `voltaConsulta`, the search tab with the focus in the search field; false then.
    bool exigeRegistro(const QLineEdit* codigo, const QString& mensagem, bool voltaConsulta);
    // The search tab, the focus in the search field.
    void mostraConsulta();
    // The grid's current row into the data tab (Enter or a double click on the grid).
    void escolheLinha();
    // Puts the grid on the row whose `coluna` holds `valor`; false when there is none.
    bool posiciona(const QString& coluna, const QVariant& valor);
    // After a write of this form refused because its row changed in another station (RegistroAlterado,
    // ui/ErrosSlot.h): back to browsing (nothing typed is kept), the list read again, the fields filled
    // from the row they showed as it is stored now (emptied when it is gone or no longer listed), the grid
    // on the row it stood on. Runs by itself once the form named its table (registro, pesquisa); a form
    // adds its own steps after it with AoRegistroAlterado. Throws ErroBanco.
    void mostraComoGravado();

    // --- The row the data tab shows, as loaded (data/RegistroCarregado.h) ---------------------------------
    // The table of the rows the fields show, and its key. `pesquisa` names its own table (key "codigo"); a
    // form with a search of its own, or with none, names it here. The rows handed to carrega hold the
    // table's own columns: a joined column the table lacks is ignored, and no computed column may take the
    // name of one of the table's. From then on a refused write shows the row as stored (mostraComoGravado):
    // the form's `preenche` (liga) fills the fields from the grid's current row.
    void registro(const QString& tabela, const QString& chave = QStringLiteral("codigo"));
    // The fields now show `linha` (the grid's row, or the row the core read): the form's Preenche calls it
    // with the row it fills the fields from.
    void carrega(const QSqlRecord& linha);
    // The fields show no row (the form's Limpa; a cancel and Novo empty it too).
    void esvazia();
    // The row the fields show as it was loaded: what the form's change or deletion hands its core. Empty
    // when they show none (a new record).
    const RegistroCarregado& carregado() const { return m_carregado; }
    // The grid's row `linha` as loaded: what a command of the grid (a delete from the grid) hands its core.
    RegistroCarregado carregadoDaLinha(int linha) const;
    // This form's own write of one column of the row whose key is `chave`, by a command other than Gravar
    // (F12's active flag, F11's commission): when the fields show that row, it holds the value written
    // from now on, so that the form's next save is not taken for another station's change.
    void gravouColuna(const QVariant& chave, const QString& coluna, const QVariant& valor);
    // Right after this form's own save, when the fields keep what was typed instead of showing the row
    // read again: the row as that save left it, read by its core inside the save's transaction (read
    // after the commit, it could hold another station's change as this screen's own), the columns the
    // screen had loaded of it.
    void recarrega(const RegistroCarregado& gravado);

    QWidget* paginaConsulta() const { return m_consulta; }
    QWidget* paginaCadastro() const { return m_cadastro; }
    QLineEdit* campoPesquisa() const { return m_edpesquisa; }
    QTableView* grade() const { return m_grade; }
    QRadioButton* opcao(const char* nome) const;
    QPushButton* botao(const char* nome) const;

private:
    QDialog* m_form;
    ModeloRegistro* m_modelo;
    ControleModo* m_modo;
    QVBoxLayout* m_raiz = nullptr;
    QTabWidget* m_abas = nullptr;
    QWidget* m_consulta = nullptr;
    QWidget* m_cadastro = nullptr;
    QVBoxLayout* m_layoutConsulta = nullptr;
    QLineEdit* m_edpesquisa = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_aviso = nullptr;
    QList<QPair<QRadioButton*, OpcaoConsulta>> m_opcoes;
    NomesConsulta m_nomes;
    QHash<QString, QPushButton*> m_botoes;
    PesquisaRegistro* m_pesquisa = nullptr;
    std::function<void()> m_preenche;
    std::function<void()> m_limpa;
    QString m_tabelaRegistro;
    QString m_chaveRegistro;
    RegistroCarregado m_carregado;
};

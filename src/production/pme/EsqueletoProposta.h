#pragma once
// What the two health-plan proposal screens share (Cadastro - Individual/Adesão, TFrmPlanoSaudeInd,
// and Cadastro - PME, TFrmPlanoSaudeEmp): the field builders, the proposal toolbar, the "Histórico"
// tab, the search tab's legend and "Sair", the branch box "Filais" and the exit rules of the fields
// both panels have. Each screen builds its own panel and search, and keeps what is its own (the
// holder, the lives or dependants, the save's result).

#include "access/Filiais.h"
#include "ui/DeclaracoesTela.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class ModeloPme;

namespace Proposta {

// A list of the panel: editable (upper case, typed text not added to the list) or fixed.
QComboBox* Lista(QWidget* pai, bool editavel = true);
// A text field of `tamanho` characters, upper case unless told otherwise.
QLineEdit* Texto(QWidget* pai, int tamanho, bool maiusculas = true);
// The list's items replaced by `itens`, none chosen and no text shown.
void EncheSemEscolha(QComboBox* c, const QStringList& itens);
// `t` shown in the list: as typed in an editable one, as the item of that text in a fixed one.
void EscolheTexto(QComboBox* c, const QString& t);
// The navy band with white letters the individual screen puts behind its toolbars.
void PintaFaixa(QFrame* faixa);

// The panel's fields on a grid, row by row, each after its caption; the builders of its kinds of field.
class GradePainel {
public:
    explicit GradePainel(QWidget* painel);

    struct Celula {
        const char* rotulo; // UTF-8
        QWidget* campo;
        int largura = 1; // columns the field spans
    };
    // A row of fields, created in the order given (the tab order), then the next row.
    void linha(std::initializer_list<Celula> celulas);
    // One field after its caption on the current row.
    void poe(const QString& rotulo, QWidget* campo, int largura = 1);
    void proxima();
    // "Telefones": `n` phone fields side by side over three columns, each with the phone mask.
    QList<QLineEdit*> telefones(int n);
    QGridLayout* grade() const { return m_grade; }
    int linhaAtual() const { return m_linha; }

    QComboBox* lista() const { return Lista(m_painel); }
    // A list whose closed field shows a product's whole name.
    QComboBox* listaLarga() const;
    // A fixed list of `itens`.
    QComboBox* fixa(const QStringList& itens) const;
    // The state: a list of two letters.
    QComboBox* estado() const;
    QLineEdit* texto(int tamanho, bool maiusculas = true) const {
        return Texto(m_painel, tamanho, maiusculas);
    }
    // An e-mail or a web address: lower case.
    QLineEdit* minusculas(int tamanho) const;
    QLineEdit* mascara(const char* mascara) const;
    // A date (the form conventions check it); `nome` its object name when given.
    QLineEdit* data(const char* nome = nullptr) const;
    // An amount: right-aligned.
    QLineEdit* valor() const;

private:
    QWidget* m_painel;
    QGridLayout* m_grade;
    int m_linha = 0;
    int m_col = 0;
};

// The toolbar: the proposal's code, "Conectar", an optional button of the screen's own, then
// Novo, Gravar, Alterar, Excluir, Relatório and Sair.
struct BarraProposta {
    QFrame* painel = nullptr;
    QLabel* codigo = nullptr;
    QPushButton *conectar = nullptr, *propria = nullptr, *novo = nullptr, *gravar = nullptr,
                *alterar = nullptr, *excluir = nullptr, *relatorio = nullptr, *sair = nullptr;
};
struct OpcoesBarra {
    bool faixa = false;       // painted as PintaFaixa
    QString propria;          // caption (and hint) of the screen's own button; none when empty
    bool sairSemFoco = false; // "Sair" takes no focus: the edited field runs no exit rule
};
BarraProposta MontaBarraProposta(QWidget* aba, const OpcoesBarra& opcoes);

// The search tab's footer: the colour legend of the statuses and its "Sair" (hinted "Cancelar"
// when `dica`).
QPushButton* MontaRodapeConsulta(QWidget* aba, QVBoxLayout* l, bool dica);
// The search grid's statement limit label.
QLabel* MontaLimite(QWidget* aba, QVBoxLayout* l, int limite);

// The dependants' grid (name, CPF, sex, birth, weight, height, kinship, mother) over its dataset.
ModeloPme* GradeDependentes(QTableView* grade, QObject* dono);

// The "Histórico" tab: a dated note typed and included, and the notes of the proposal.
struct AbaHistorico {
    QWidget* aba = nullptr;
    QLineEdit *observacao = nullptr, *data = nullptr, *hora = nullptr;
    QPushButton *incluir = nullptr, *sair = nullptr;
    QTableView* grade = nullptr;
    ModeloPme* modelo = nullptr;
};
// `dicas`: "Incluir" hinted "Gravar" and "Sair" hinted "Cancelar".
AbaHistorico MontaAbaHistorico(QTabWidget* abas, QObject* dono, bool dicas);
// The proposal's notes in the tab's grid.
void AbreHistorico(const AbaHistorico& h, int codigo);

// "Incluir" of the history tab. The note, the date and the hour are all needed (nothing happens
// without one of them); a proposal must be loaded ("Selecione um Registro": checked before the
// fields when `codigoAntes`); a date that is no date, and an hour outside 00:00 to 23:59, are refused
// on their field ("Data Inválida!", "Hora Inválida!"). The note is stored, the grid read again and the
// fields emptied.
struct PedidoHistorico {
    int codigo = 0;
    QString usuario;
    bool codigoAntes = false;
};
void IncluiHistorico(QWidget* janela, const AbaHistorico& h, const PedidoHistorico& pedido);

// The branch box: a list of the user's branches lying over the panel until one is chosen.
class CaixaFiliais : public QObject {
    Q_OBJECT
public:
    // Placed at (16, `y`) of `aba` (in `abas`); `aoDefinir` takes the chosen branch, `foco` gets the
    // focus after it.
    CaixaFiliais(QTabWidget* abas, QWidget* aba, int y, ContextoSessao& ctx,
                 std::function<void(const FilialUsuario&)> aoDefinir, QWidget* foco);

    QGroupBox* caixa() const { return m_caixa; }
    QTableView* grade() const { return m_grade; }
    bool pendente() const { return m_pendente; }
    const QList<FilialUsuario>& lista() const { return m_lista; }

    // F10 / "Novo": the only branch of the user is taken, else the box asks for one.
    void escolhe();
    void mostra(const QList<FilialUsuario>& filiais);
    void escolheLinha(int linha);
    void define(const FilialUsuario& f);
    void esconde();

private:
    QTabWidget* m_abas;
    QWidget* m_aba;
    ContextoSessao& m_ctx;
    std::function<void(const FilialUsuario&)> m_aoDefinir;
    QWidget* m_foco;
    QGroupBox* m_caixa;
    QTableView* m_grade;
    QStandardItemModel* m_modelo;
    QList<FilialUsuario> m_lista;
    bool m_pendente = false;
};

// "Alterar": a loaded proposal (`codigo`) enters the change mode on the panel's tab, the focus in
// `primeiro`; without one, "Selecione um Registro".
void EntraAlteracao(QWidget* janela, int codigo, ControleModo* modo, QTabWidget* abas, QWidget* aba,
                    QWidget* primeiro);
// Whether "Gravar" goes on: only while editing, and not while the branch box waits for a choice (then
// "Selecione a Filial da Proposta" and the box again).
bool PodeGravar(QWidget* janela, ControleModo* modo, CaixaFiliais* filiais);

// The CPF exit rule of a holder's or dependant's panel: an empty field passes; a CPF whose check digits
// fail asks "Deseja Prosseguir?" (no: the focus back in `cpf`, false); with a name typed in `nome` it
// passes; else `localiza` gets the digits to fill the panel from the registry (an error shown lets the
// field go).
bool SaiCpf(QWidget* janela, QLineEdit* cpf, QLineEdit* nome,
            const std::function<void(const QString&)>& localiza);
// The current row of `grade` when it is a row of `modelo`; -1 otherwise.
int LinhaEscolhida(QTableView* grade, const ModeloPme* modelo);
// The row of `grade` whose person is to be taken off the list (the Delete key): the current row of
// `modelo`, once "Deseja excluir o registro?" is answered yes; -1 without a row or without the yes.
int LinhaParaExcluir(QWidget* janela, QTableView* grade, const ModeloPme* modelo);

// A life's waiting period ("Carência") as the panels show it: "SIM" with its agreement ("Convênio"),
// or "NÃO" with the agreement empty.
void MostraCarencia(QComboBox* carencia, QLineEdit* convenio, bool tem, const QString& textoConvenio);

// The exit rules of the fields both panels have.
struct CamposComuns {
    QComboBox *seguradora = nullptr, *produto = nullptr, *vendedor = nullptr, *produtor = nullptr,
              *status = nullptr, *regiao = nullptr, *formaPagto = nullptr, *canalVenda = nullptr,
              *origemVenda = nullptr, *estado = nullptr;
    QLineEdit *producao = nullptr, *efetivacao = nullptr, *cidade = nullptr;
    QPushButton* gravar = nullptr;
};

// Before "Gravar": what each field's kind refuses (ConfereCampos of ui/TiposCampo.h; throws the first
// Recusa), but the registries' lists `cadastros`, which the save itself looks up and refuses with their
// registry's message ("Seguradora não Cadastrada!"), as leaving them does.
void ConfereCamposDoPainel(const QWidget* painel, const QList<const QWidget*>& cadastros);

// The focus back in `campo` and `mensagem` shown; false (the field keeps the focus).
bool RecusaCampo(QWidget* janela, QWidget* campo, const QString& mensagem);
// An empty list passes; a text `cadastrado` does not know (asked without the blanks typed at its ends)
// is refused with `mensagem`. A failed check lets the field go (the error was shown).
bool VerificaLista(QWidget* janela, QComboBox* c, const std::function<bool(const QString&)>& cadastrado,
                   const QString& mensagem);
bool SaiProduto(QWidget* janela, QComboBox* produto, const QStringList& produtos);
bool SaiEfetivacao(QWidget* janela, const CamposComuns& c);
bool SaiRegiao(QWidget* janela, const CamposComuns& c);
bool SaiFormaPagto(QWidget* janela, const CamposComuns& c);
bool SaiCanalVenda(QWidget* janela, const CamposComuns& c);
bool SaiOrigemVenda(QWidget* janela, const CamposComuns& c);
// Entering "Repasse": skipped (focus to "Status") unless the insurer is an AMIL one.
void EntraRepasse(QWidget* janela, const CamposComuns& c);
// Entering an empty "Cidade": the branch's city and state, selected.
void EntraCidade(const CamposComuns& c);
// The rules of the dates, the sellers, region, payment, channel, origin and city; past the last
// field (by keyboard, once its check passed) "Gravar". `sai` gives each field's exit rule of the
// screen (its own methods, so a screen's test can run them).
struct RegrasComuns {
    std::function<bool()> efetivacao, vendedor, repasse, regiao, formaPagto, canalVenda, origemVenda;
    std::function<void()> entraRepasse, entraCidade;
};
void LigaRegrasComuns(FiltroConvencoes* conv, QWidget* janela, const CamposComuns& c, const RegrasComuns& r);

} // namespace Proposta

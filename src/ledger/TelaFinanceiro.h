#pragma once
// What the ledger's maintenance screens build and run alike.
//
// TelaFinanceiro (Fluxo Caixa, Centro de Custo, Contas Correntes, Plano de Contas): the command bar
// |< < > >| Novo Gravar Alterar Excluir Relatório [the screen's own button] Sair, its browse and edit
// states over the data panel P_Dados, and its buttons wired to the screen's commands. Each screen
// builds its fields and places the bar where it stands on that screen:
//
//     auto* botoes = new QHBoxLayout;
//     criaBarra(botoes);                      // after the fields: the Tab order follows creation
//     ...
//     m_conv = new FiltroConvencoes(this);    // the field rules first
//     ligaBarra(true, btfiltrar, [this] { Limpa(); });
//
// TelaLancamentos (Fluxo Caixa, Centro de Custo): a period's rows in a grid whose amounts show
// "#,##0.00", the row chosen shown in the panel, Entrada or Saida, a date, an amount and a history.
//
// TelaMeses (Contas Correntes, Plano de Contas): an account's year in the panel, the balance before
// January and each month's money in, money out and balance at its end.

#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QSqlRecord>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

struct MovimentoAno;

// A grid's dataset whose amount columns show "#,##0.00" (empty when empty) and dates dd/mm/yyyy.
class ModeloValores : public ModeloRegistro {
    Q_OBJECT
public:
    ModeloValores(const QStringList& colunasValor, QObject* pai = nullptr)
        : ModeloRegistro(pai), m_colunasValor(colunasValor) {}
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    QStringList m_colunasValor;
};

class TelaFinanceiro : public QDialog {
    Q_OBJECT
public:
    ~TelaFinanceiro() override;

    // Commands of the bar.
    virtual void novo() = 0;
    virtual void alterar() = 0;
    virtual void gravar() = 0;
    virtual void excluir() = 0;
    virtual void navega(Navegacao para) = 0;
    // "Sair" while browsing, "Cancelar" while editing.
    void cancelar();

    ControleModo* modo() const { return m_modo; }

    QWidget* P_Dados = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr,
                *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr;

protected:
    TelaFinanceiro(QWidget* pai, ContextoSessao& ctx);

    // The bar's buttons, children of the form and never its default button, added to `linha` in this
    // order: the navigation (with their tips), Novo, Gravar, Alterar, Excluir (tip `dicaExcluir`),
    // Relatório, `extra` when given, Sair. Returns the extra button.
    QPushButton* criaBarra(QBoxLayout* linha, const char* extra = nullptr, const char* dicaExcluir = nullptr);
    // A line edit named `nome` (at most `tamanho` characters when above 0).
    static QLineEdit* campo(QWidget* pai, const char* nome, int tamanho);
    // A push button of the form captioned `texto` (tip `dica`), never the default one, added to `linha`.
    QPushButton* botao(QBoxLayout* linha, const char* texto, const char* dica = nullptr);
    // The data panel P_Dados, a framed child of the form; returns its grid.
    QGridLayout* criaPainel();
    // A caption in P_Dados.
    QLabel* rotuloPainel(const QString& texto);
    // On row `linha` of the panel's grid `g`: the caption `rotulo` in column `coluna`, `campo` beside it
    // `largura` columns wide.
    void campoPainel(QGridLayout* g, int linha, int coluna, const char* rotulo, QWidget* campo,
                     int largura = 1);
    // The panel in edit mode `edicao` (Novo or Alteracao), the focus on `foco`.
    void entraEdicao(ControleModo::Edicao edicao, QWidget* foco);

    // The browse and edit states over P_Dados: Novo, Alterar and Excluir (and Relatório when
    // `relatorioComando`, and `filtrar` when given) are the browse commands; `limpa` runs after a
    // cancel; the form starts browsing. The bar's buttons run the commands through the slot wrapper.
    void ligaBarra(bool relatorioComando, QWidget* filtrar, std::function<void()> limpa);

    // "Deseja excluir o registro?" under `titulo` (Sim, Não, Cancelar); false unless Sim.
    bool confirmaExclusao(const QString& titulo = QStringLiteral("Atenção"));
    // The reason of a deletion, asked under "Exclusão do Título"; empty when the prompt is cancelled.
    QString motivoExclusao();

    ContextoSessao& m_ctx;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
};

class TelaLancamentos : public TelaFinanceiro {
    Q_OBJECT
public:
    ~TelaLancamentos() override;

    // The period's rows again.
    virtual void filtrar() = 0;
    void navega(Navegacao para) override;
    // The grid's current row into the panel.
    virtual void preenche() = 0;

    // The code of the row the panel shows (0 = none).
    int codigoExibido() const { return m_codigo; }

    // The period, Filtrar and the grid; the code shown (hidden); the panel's common fields.
    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QPushButton* btfiltrar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lbcodigo = nullptr;
    QRadioButton *rbentrada = nullptr, *rbsaida = nullptr;
    QLineEdit *medata = nullptr, *edvalor = nullptr;
    QComboBox* edhistorico = nullptr;

protected:
    // The screen named `nome` and titled `titulo`, a dialog with a title bar and no window buttons.
    TelaLancamentos(QWidget* pai, ContextoSessao& ctx, const char* nome, const QString& titulo);

    // "Período" medatainicial "à" medatafinal into `linha`; returns the "à" caption.
    QLabel* periodo(QHBoxLayout* linha);
    // DBGrid1 over the rows (m_modelo, whose `colunasValor` are amounts), one row chosen at a time, at
    // least `largura` wide.
    void criaGrade(const QStringList& colunasValor, int largura);
    // Entrada (checked) and Saida in P_Dados, one choice.
    void criaTipo();
    // "Tipo Movimento" Entrada Saida.
    QHBoxLayout* linhaTipo();
    // The period and the panel's date and amount checked on exit (m_conv).
    void convencoesLancamento();
    // Filtrar lists the period; a click on the grid while browsing shows the row; the period starts
    // today.
    void ligaLancamentos();
    // The grid's current row, its code now the one shown (m_codigo, lbcodigo); nullopt when no row is
    // current.
    std::optional<QSqlRecord> linhaEscolhida();
    // The row of `codigo` chosen and shown, when listed.
    void posiciona(int codigo);
    // Unless `mostrado`, "Selecione um Registro" and the grid focused; false then.
    bool exigeRegistro(bool mostrado);
    // What every movement reads from the panel into `m`: the code shown, the date, the history, Entrada
    // or Saida and the amount as typed (for EntradaCentroCusto and LancamentoCaixa).
    template <class Movimento> void lePainel(Movimento& m) const;
    // Deleting the row shown: exigeRegistro(mostrado), the confirmation, then the reason (empty when its
    // prompt is cancelled); nullopt when there is nothing to delete or the user declines.
    std::optional<QString> pedeExclusao(bool mostrado);

    ModeloValores* m_modelo = nullptr;
    int m_codigo = 0;
};

class TelaMeses : public TelaFinanceiro {
    Q_OBJECT
public:
    ~TelaMeses() override;

    // The balance before January (made by the screen) and the months, January first: credits
    // ("Entrada R$"), debits ("Saída R$"), month-end balances.
    QLineEdit* EdSaldoAnt = nullptr;
    std::array<QLineEdit*, 12> EdEnt{}, edSai{}, edSld{};

protected:
    using TelaFinanceiro::TelaFinanceiro;

    // A field of P_Dados named `nome` that only shows: never typed into, never reached by Enter.
    QLineEdit* campoMostra(const QString& nome);
    // "Anterior R$" and EdSaldoAnt on row `linha` of `g`, the captions of the three columns under it
    // and a row for each month (its name, then EdEnt, edSai and edSld).
    void criaMeses(QGridLayout* g, int linha);
    // The year in the fields; the month fields emptied.
    void mostraMeses(const MovimentoAno& ano);
    void limpaMeses();
};

#pragma once
// What the two document screens ("Financeiro - Contas a Pagar" and "Contas a Receber") build and run
// alike: the command bar of the entry tab, the settlement panel with its &Baixar / Confirmar buttons,
// the cost-centre split panel, the search tab's options and totals, and the exit rules of their entry
// fields. Each screen gives what differs (its fields, their places, captions, messages and cores);
// the settlement and cancellation flows themselves stay on each screen, over its own core.

#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "ui/ConvencoesDados.h"
#include "ui/DeclaracoesTela.h"
#include "ui/TiposCampo.h"

#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

class BarraDocumento;
class OpcoesDocumentos;
class PainelBaixaDocumento;
class PainelCentroCusto;
class TotaisDocumentos;

// The widgets both document screens have, under the names the screens give them. The window
// (documents/JanelaDocumento.h) holds them; its tabs make them, the shared pieces below through the
// pieces' constructors, the rest by hand.
struct CamposDocumento {
    // The tabs, and on the entry tab the document's fields both screens have (the key hidden in
    // lbcodigo; the data panel P_dados).
    QTabWidget* PageControl1 = nullptr;
    QWidget *tabConsulta = nullptr, *P_dados = nullptr;
    QLabel* lbcodigo = nullptr;
    QLineEdit *EdDocumento = nullptr, *meemissao = nullptr, *mevencto = nullptr, *edvalor = nullptr,
              *EdLocal = nullptr;
    QComboBox* cbtipo = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit *Edbanco = nullptr, *edagencia = nullptr, *EdCC = nullptr, *Edcheque = nullptr;
    // The cheque's fields above (bank, agency, account, number) on `pai`, each as long as its column.
    void criaCamposCheque(QWidget* pai);

    // The settlement panel (PainelBaixaDocumento; further settlement controls go on layoutBaixa), its
    // fields and its buttons.
    PainelBaixaDocumento* P_Baixar = nullptr;
    QVBoxLayout* layoutBaixa = nullptr;
    QComboBox* cbconta = nullptr;
    QLineEdit *eddocorigem = nullptr, *mepagto = nullptr, *edjuros = nullptr, *eddesconto = nullptr,
              *edvalorpago = nullptr, *edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QPushButton *btbaixar = nullptr, *btconfirmar = nullptr;

    // The command bar (BarraDocumento); Cancelar and Centro de Custo are among each screen's extras.
    BarraDocumento* Panel3 = nullptr;
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btcancelar = nullptr, *btcentrocusto = nullptr;

    // The cost-centre split panel (PainelCentroCusto) after the screen's leading fields.
    PainelCentroCusto* p_centrocusto = nullptr;
    QLineEdit* edvalorc = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTableView* DBGrid2 = nullptr;

    // "&Consulta": the filters both searches have, the options, the totals, the grid and "Sair".
    QGridLayout* P_filtros = nullptr;
    QComboBox* cbtipoI = nullptr;
    QLineEdit *MeDataInicial = nullptr, *MeDataFinal = nullptr; // issue period
    QLineEdit *medtinicial = nullptr, *medtfinal = nullptr;     // due period
    QLineEdit *meinicial = nullptr, *mefinal = nullptr;         // payment period
    QLineEdit *eddoc = nullptr, *edvlrdoc = nullptr;
    // The search's number (as long as its column) and amount (right-aligned) fields above on `pai`.
    void criaFiltrosNumeroValor(QWidget* pai);
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb5 = nullptr, *rbgeral = nullptr;
    QPushButton *btconsultar = nullptr, *SpeedButton1 = nullptr;
    TotaisDocumentos* totais = nullptr;
    QLabel *lbvencidos = nullptr, *lbvencer = nullptr, *lbaberto = nullptr, *lbliquidados = nullptr,
           *lbtotal = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

// "Panel3": |< < > >| Novo Gravar Alterar "Excluir Doc." and then the screen's own buttons. None of
// them is a default button. Its buttons are `campos`' btprimeiro ... btexcluir.
class BarraDocumento : public QWidget {
    Q_OBJECT
public:
    struct Extra {
        const char* texto;
        const char* dica = nullptr;
    };
    BarraDocumento(QWidget* pai, CamposDocumento& campos, std::initializer_list<Extra> extras);

    QList<QPushButton*> extras; // in the order given

    // The bar's own buttons run these through the slot wrapper over `janela`.
    struct Acoes {
        std::function<void()> novo, gravar, alterar, excluir;
        std::function<void(Navegacao)> navega;
    };
    void liga(QWidget* janela, const Acoes& acoes);

private:
    CamposDocumento& m_c;
};

// The settlement panel "P_Baixar" (enabled while a settlement is in progress, from &Baixar to
// Confirmar) with the fields both screens have (`campos`' cbconta ... lbplanoconta); the screen adds
// its own fields and places them all on grade(). The buttons come apart (botoes()), as the screens
// place them under the panel.
class PainelBaixaDocumento : public QFrame {
    Q_OBJECT
public:
    PainelBaixaDocumento(QWidget* pai, CamposDocumento& campos);

    // A row of the two buttons (btbaixar, btconfirmar), children of `pai`, with a stretch after them.
    QHBoxLayout* botoes(QWidget* pai);

    QGridLayout* grade() const { return m_grade; }
    // Places caption `texto` at (linha, coluna) of the grid.
    void rotulo(const char* texto, int linha, int coluna);

    // Empties the fields the two screens share.
    void limpa();
    // The account list from the registry (by description when `ordenadas`), each account's description
    // with its code, nothing chosen.
    void carregaContas(bool ordenadas);
    // The account list read again as registered now (after a settlement refused for an account another
    // station deleted): the account chosen stays chosen while it is listed.
    void releContas();
    // A loaded document's account (chosen by its code; none when the list does not hold it) and chart code
    // (with the chart's description).
    void mostraConta(const QString& conta);
    void mostraPlano(const QString& codigo);
    // A settlement starts (panel and Confirmar on, &Baixar off) or ends (the other way round).
    void inicia();
    void encerra();

    // The code of the account chosen; none is "Conta não Cadastrada" (shown over `janela`, the focus on
    // the list). One another station deleted since the list was read is named (ConfereContaDaBaixa) and
    // the list read again (the window's step for "cbconta"); nothing then. Throws ErroBanco.
    std::optional<QString> contaEscolhida(QWidget* janela);

    // Exit rules: the account chosen must still be registered (told as contaEscolhida tells it), the
    // chart code a valid and known one (the description beside it emptied when it is not). `janela` shows
    // the messages.
    bool saiConta(QWidget* janela);
    bool saiPlanoConta(QWidget* janela);

private:
    CamposDocumento& m_c;
    QGridLayout* m_grade = nullptr;
    bool m_ordenadas = false;
};

// The cost-centre split of a settled document "p_centrocusto": the screen's own leading fields, then
// "Valor R$", "Inserir" and the grid of the split lines (a double click deletes one): `campos`'
// edvalorc, BitBtn3 and DBGrid2. Hidden and disabled until opened.
class PainelCentroCusto : public QFrame {
    Q_OBJECT
public:
    // `inicio`: the leading widgets, one a column of the first row. `colunas`: the grid's columns.
    PainelCentroCusto(QWidget* pai, CamposDocumento& campos, const QList<QWidget*>& inicio,
                      const QList<QPair<QString, QString>>& colunas);

    ModeloRegistro* modelo() const { return m_modelo; }

    // Closes an open panel (true), or does nothing (false).
    bool fecha();
    // Opens the panel over the lines of `sql` with `valores`, the amount empty.
    void abre(const QString& sql, const QVariantList& valores);
    // The key of the chosen line of the grid, if any.
    std::optional<int> linhaEscolhida() const;
    // The chosen line as the grid shows it (finance/LinhaCentroCusto.h): its deletion is written only
    // while the line is still so. Empty when no line is chosen.
    RegistroCarregado linhaCarregada() const;
    // Asks whether to delete the chosen line and then the reason. A cancelled reason prompt stops the
    // deletion unless `semMotivoSegue` (then the reason is empty). False when the deletion stops.
    bool confirmaExclusao(QWidget* janela, QString& motivo, bool semMotivoSegue) const;

private:
    CamposDocumento& m_c;
    ModeloRegistro* m_modelo = nullptr;
};

// The search tab's options: V&encidas, À Ve&ncer, Em Aberto, &Geral (checked): `campos`' rb1, rb2, rb5,
// rbgeral.
class OpcoesDocumentos : public QGroupBox {
    Q_OBJECT
public:
    OpcoesDocumentos(QWidget* pai, CamposDocumento& campos);
};

// The search tab's totals, each in its colour: Vencidos, À Vencer, Em Aberto, Liquidados, Total
// (`campos`' lbvencidos ... lbtotal).
class TotaisDocumentos : public QWidget {
    Q_OBJECT
public:
    TotaisDocumentos(QWidget* pai, CamposDocumento& campos);
    void limpa();

private:
    CamposDocumento& m_c;
};

// --- The writes of the document screens -----------------------------------------------------------

// What a document screen's write threw, held by FalhaDe so that the screen tells it in its own words
// (its "Erro ao Inserir Registro!" box) before it empties or leaves the entry; false when the write ran
// to the end.
class FalhaGravacao {
public:
    explicit operator bool() const { return bool(m_erro); }
    // The message of a refusal (routines/Recusa.h), if that is what it is.
    const std::optional<QString>& recusa() const { return m_recusa; }
    // Whether it is the refusal of a row no longer as the screen loaded it (data/RegistroCarregado.h).
    bool alterado() const { return m_alterado; }
    // Whether it is the refusal of a record picked in a field the clerk can correct, gone since the screen
    // listed it (RegistroExcluido naming that field: a settlement's account, a document's client or payee).
    bool excluidoNoCampo() const { return m_excluidoNoCampo; }
    // Whether what was thrown is an `E`.
    template <class E> bool de() const {
        if (!m_erro)
            return false;
        try {
            std::rethrow_exception(m_erro);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    // Shows it over `janela` as the slot wrapper shows what a slot threw (a refusal in its own box).
    void mostra(QWidget* janela) const;
    // A refusal shown over `janela` (mostra); any other failure thrown on (relanca); nothing when the write
    // ran.
    void mostraRecusa(QWidget* janela) const;
    // A lost connection is also shown (MostraErroBanco, which closes it); nothing for any other failure.
    void mostraConexaoPerdida(QWidget* janela) const;
    // Throws it again, to the slot wrapper (nothing when the write ran).
    void relanca() const;
    // Throws it again unless it is a database error other than a lost connection: the one failure the
    // screen tells in its own words.
    void relancaSenaoFalhaDeBanco() const;

private:
    friend FalhaGravacao FalhaDe(const std::function<void()>& grava);
    std::exception_ptr m_erro;
    std::optional<QString> m_recusa;
    bool m_alterado = false;
    bool m_excluidoNoCampo = false;
    std::optional<ErroBanco> m_banco;
};

// Runs the write `grava`; what it threw (a refusal, a database error or any other std::exception) comes
// back held instead of thrown.
FalhaGravacao FalhaDe(const std::function<void()>& grava);

// --- The entry fields' kinds -----------------------------------------------------------------------

// A field of a document screen: its object name (the member's, so that a refusal finds it), its kind
// and the caption its refusals name, as the screen shows it.
struct CampoDocumento {
    QWidget* campo;
    const char* nome;
    TipoCampo tipo;
    const char* rotulo;
    RegrasCampo regras = {};
};
// Names each field and declares its kind on `conv`, its check on leaving it in front of the screen's
// own rules (declare them first). A date is only declared: its mask and check are campoData's.
void DeclaraCamposDocumento(FiltroConvencoes* conv, std::initializer_list<CampoDocumento> campos);

// --- Exit rules and small steps of the entry fields ------------------------------------------------

// A whole number typed into a code field; nullopt for an empty text or one that is no number.
std::optional<int> InteiroDoCampo(const QString& texto);

// A code field with the name beside it (`nome`): an empty field passes (emptying the name when
// `limpaVazio`); a code `busca` finds shows its name; else the name is emptied when `limpaSemNome`,
// the focus goes back and `mensagem` is shown. A database error is shown and the field passes.
bool SaiCodigoComNome(QWidget* janela, QLineEdit* campo, QLabel* nome,
                      const std::function<std::optional<QString>(int)>& busca, const QString& mensagem,
                      bool limpaVazio, bool limpaSemNome = false);

// A new document's number already entered for the same client or payee: a warning (Gravar still
// saves), the number selected.
bool SaiDocumentoLancado(QWidget* janela, QLineEdit* documento, bool inclusao, std::optional<int> dono,
                         const std::function<bool(const QString&, int)>& lancado);

// The due date may not come before the issue date.
bool SaiVencimento(QWidget* janela, QLineEdit* vencto, QLineEdit* emissao);

// The cheque fields of a new cheque document: bank, branch, account and number all filled, else the
// message and false. The cheque's document when `busca` finds one (a database error is shown: none).
struct CamposCheque {
    QLineEdit *banco, *agencia, *conta, *cheque;
};
bool ChequePreenchido(QWidget* janela, const CamposCheque& c);
std::optional<int> DocumentoDoChequeTela(
    QWidget* janela, const CamposCheque& c,
    const std::function<std::optional<int>(int, const QString&, const QString&, int)>& busca);

// Asks `pergunta` (under `tituloPergunta`) and then the reason (prompt `tituloMotivo`, `rotulo`).
// False when the question is refused, or when the reason prompt is cancelled unless `semMotivoSegue`
// (then the reason is empty).
bool ConfirmaComMotivo(QWidget* janela, const QString& pergunta, const QString& tituloPergunta,
                       const QString& tituloMotivo, const QString& rotulo, QString& motivo,
                       bool semMotivoSegue);

// Keeps the observation within its column as it is typed.
void LimitaObservacao(QPlainTextEdit* memo, int tamanho);

// The grid's row whose "doc" is `doc` becomes the current one (when listed).
template <class Modelo>
void PosicionaNoDocumento(QTableView* grade, const Modelo* modelo, const QString& doc);
void DefineLinhaAtual(QTableView* grade, const QModelIndex& indice);

template <class Modelo>
void PosicionaNoDocumento(QTableView* grade, const Modelo* modelo, const QString& doc) {
    if (doc.isEmpty())
        return;
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->valor(i, QStringLiteral("doc")).toString() == doc) {
            DefineLinhaAtual(grade, modelo->index(i, 0));
            return;
        }
}

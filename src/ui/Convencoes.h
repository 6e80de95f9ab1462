#pragma once
// Form conventions: the behaviours every screen shares, written once and installed on each form.
//
// How a form installs them (do this at the end of the form's constructor, after its widgets exist):
//
//   auto* conv = new FiltroConvencoes(this);        // EnterAvancaCampo, RealceFoco, BloqueiaCtrlDel
//   conv->defineEscFecha(true);                     // EscFecha, only in the forms that close on Esc
//   conv->defineSetaAcimaVolta(P_dados);            // Up arrow = previous field inside the data panel
//   conv->campo(edvalor, TipoCampo::Valor, "Valor");  // its kind (TiposCampo.h), checked on exit
//   conv->campoValor(edvalor, "Valor");             // the same for an amount (negatives taken)
//   conv->campoTaxa(edcomissao, "Comissão");        // ... and for a rate
//   conv->campoData(medata, true);                  // mask "99/99/9999", ValidaDataCampo on exit,
//                                                   // and PreencheDataAtual on entry when `true`
//   conv->campoPeriodo(medatainicial, medatafinal); // ValidaPeriodo on exit of the end date
//   conv->campoDigitos(edano);                      // SoDigitos
//   conv->campoCadastrado(cbfilial, "empresas", "fantasia", "Filial não Cadastrada!"); // VerificaCadastrado
//   conv->aoEntrar(EdCidade, [this] { ... });       // the form's own entry and exit rules
//   conv->aoSair(mecgc, [this] { return ...; });    // false = refused (the rule put the focus back)
//   conv->tecla(DBGrid1, Qt::Key_F12, [this] { ... });   // AlternaAtivo, F12 = Gravar, ...
//   Maiusculas(ednome); Minusculas(Edemail);        // letter case as typed
//
// The browse/edit states, the access-level rule, CancelaOuSai and NavegaRegistro are in
// ConvencoesModo.h (ControleModo, TabelaPermissoes); the registry statements (search, insert, update,
// AlternaAtivo) are in ConvencoesDados.h. Every rule is also a plain function below, so tests and forms
// can run it without a focus change. A registry form (src/registries/UnitFrmEmpresas.cpp is the
// model) is a QDialog whose constructor, after building its widgets:
//   - gives its grid a ModeloRegistro and calls ConfiguraGrade (columns and captions);
//   - creates the FiltroConvencoes and the field rules above;
//   - wires the search tab with a PesquisaRegistro (opcao() per radio button, then liga());
//   - creates a ControleModo with its buttons and panel, aoLimpar(Limpa), and ends in
//     AplicaPermissoes(TabelaPermissoes::..., ctx.usuario()) or ModoConsulta();
//   - connects the grid's `activated` (Enter or double click) to Preenche and the data tab.
// Push buttons get setAutoDefault(false): a grid lets Enter through, and a default button of the
// dialog would then fire.
//
// Exit rules run when the focus moves to another control of the same window (Tab, Enter, a click);
// not when a message box or a popup takes the focus for a while, nor while the form is closing, nor
// when the user clicks Cancelar, Sair or another command that leaves what is being typed
// (ComandoSemChecagem in TiposCampo.h; Enter or Tab onto such a button still runs them).
// A rule that refuses puts the focus back into its field before showing its message, and the control
// the focus was going to sees neither an entry nor an exit.

#include "routines/Documentos.h" // Digitos, which fields and rules share
#include "ui/TiposCampo.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class Taxa;
class QWidget;

// The colour of the focused data field (light yellow).
QColor CorRealceFoco();
// The text of a read-only (disabled) field or caption: a record shown in browse mode is read on the grey
// of a field that takes no typing, while disabled commands keep the style's faint grey.
QColor CorTextoSomenteLeitura();
// The program's look, set on the application by the application object at start-up: its palette,
// every combo box following AcompanhaLarguraDaLista, and a click in the blank part of a masked field
// putting the cursor at its first blank.
void AplicaAparenciaPrograma();
// The closed field of `lista` is never narrower than its longest item or the text it shows (its layout
// gives it that room; it grows, it never shrinks back).
void ListaDoTamanhoDosItens(QComboBox* lista);
// The open list of `lista` is as wide as its longest item, also after its items change; the closed field
// keeps the width its layout gives it.
void AcompanhaLarguraDaLista(QComboBox* lista);

// A plain message box: the text under the program's title, no icon.
void MensagemSimples(QWidget* pai, const QString& texto);

// --- Field rules (each is what the filter runs; forms may call them directly) -----------------------

// FormataValorCampo: a non-empty amount text becomes its value formatted "#,##0.00"; an empty text
// stays empty. A text that is no typed amount ("15.00", "7x5") is refused with the message of its kind
// (TiposCampo.h) and the focus goes back. A field nobody declared is declared an amount here.
bool FormataValorCampo(QLineEdit* campo);
// FormataTaxaCampo: the same for a rate or percentage, read and shown with the decimal comma
// ("12,5" shows "12,50"); a text that is no rate ("abc", "1.5") is refused with a message.
bool FormataTaxaCampo(QLineEdit* campo);
// The caption a field most likely has on its screen: the declared one, a label whose buddy it is, or
// the label just above it or just before it in its grid. Empty when none is found.
QString RotuloProvavel(const QWidget* campo);
// A stored rate shown in a field as `texto` (its "0,00" text unless the form shows it otherwise; an
// empty text keeps nothing). The exact value stays with the field, so that TextoTaxaCampo gives back
// 12,345 whole while the field still shows "12,35".
void MostraTaxaCampo(QLineEdit* campo, const Taxa& taxa);
void MostraTaxaCampo(QLineEdit* campo, const Taxa& taxa, const QString& texto);
// The text of a rate field to read: the exact text of the rate MostraTaxaCampo put there while the
// field still shows it, otherwise the text typed.
QString TextoTaxaCampo(const QLineEdit* campo);
// The date mask "99/99/9999" on a field, wide enough for the whole date.
void MascaraData(QLineEdit* campo);
// The field is never narrower than `modelo` needs to show whole (a date, a CNPJ, an amount).
void LarguraParaTexto(QLineEdit* campo, const QString& modelo);
// The least width at which a window's title bar shows its whole caption: the caption in a bold face
// plus room for the window's icon and buttons.
int LarguraDoTitulo(const QWidget& janela);
// A small window (a few fields under a long caption) widened to its whole caption: every form that
// installs its conventions (FiltroConvencoes) gets this as it is shown.
void TituloInteiro(QWidget* janela);
// ValidaDataCampo: the empty mask is accepted; an impossible date shows "Data Inválida!" (error icon,
// caption `titulo`) and puts the focus back.
bool ValidaDataCampo(QLineEdit* campo, const QString& titulo = QStringLiteral("Atenção"));
// ValidaPeriodo, run on leaving the end date of a period.
struct VariantePeriodo {
    QString mensagem = QStringLiteral("Data inferior à data inicial de pesquisa!!");
    QString titulo = QStringLiteral("Atenção");
    // Report screens: after the end-before-start message both dates are emptied and the focus goes to
    // the start date.
    bool limpaEVoltaAoInicio = false;
};
bool ValidaPeriodo(QLineEdit* inicio, QLineEdit* fim, const VariantePeriodo& variante = VariantePeriodo());
// PreencheDataAtual: an empty date field gets today's date, whole text selected.
void PreencheDataAtual(QLineEdit* campo);
// A default a field takes on entering it (the city "RAV IRUZ"): `texto`, whole text selected, so that
// what is typed at once replaces it, however the field was entered (Tab, Enter or a click, whose press
// puts the cursor where it was made: the text is selected again once the press is done).
void PoeTextoSelecionado(QLineEdit* campo, const QString& texto);
// VerificaCadastrado: an empty text passes; otherwise a row whose `coluna` equals the text (without the
// blanks typed at its ends, as the names are stored) must exist in `tabela`, else `mensagem` (caption
// "Atenção", information icon), the field optionally emptied, and the focus back unless `voltaFoco` is
// false. `tabela` and `coluna` are names fixed in
// the program. `campo` is a QLineEdit or a QComboBox.
bool VerificaCadastrado(QWidget* campo, const QString& tabela, const QString& coluna, const QString& mensagem,
                        bool limpa = false, bool voltaFoco = true);
// SoDigitos: whether a typed character passes a digits-only field ("0" to "9"; control keys such as
// Backspace always pass).
bool SoDigitos(QChar c);
// The text of a field: a QLineEdit's text or a QComboBox's current text.
QString TextoCampo(const QWidget* campo);

// Letters in capitals (or small letters) as they are typed.
void Maiusculas(QLineEdit* campo);
void Maiusculas(QComboBox* campo);
void Minusculas(QLineEdit* campo);

// An editable list named `nome` that takes no typed text as a new item (in capitals when asked).
QComboBox* ListaEditavel(QWidget* pai, const char* nome, bool maiusculas = false);
// The list's items, sorted, with none chosen and no text.
void EncheLista(QComboBox* lista, QStringList itens, Qt::CaseSensitivity ordem = Qt::CaseSensitive);
// The list's items replaced by `itens` (a list read again), the text shown kept: as typed in an editable
// list, as the item of that text in a fixed one.
void SubstituiLista(QComboBox* lista, const QStringList& itens);
// An entry of a colour legend, whose colour is its meaning: the colour as the label's background and
// its text in black or white, whichever reads better on it.
QLabel* RotuloLegenda(const QString& texto, const QColor& cor, QWidget* pai);
// The sunken panel named `nome` where a long operation writes where it is.
QLabel* PainelAndamento(QWidget* pai, const char* nome = "Panel1");
// Tab (and Enter) go through `campos` in the order given.
void OrdemDeTab(std::initializer_list<QWidget*> campos);

// --- The filter -----------------------------------------------------------------------------------

// Installed on a form and on every widget inside it (also on widgets added later). Always active:
// EnterAvancaCampo (Enter moves to the next field, as Tab, and is swallowed; on a push button it
// clicks; on a grid it reaches the grid, whose `activated` signal the form uses), RealceFoco (data
// fields light yellow while focused) and BloqueiaCtrlDel (Ctrl+Delete on a grid does nothing).
// Esc does nothing unless defineEscFecha(true).
class FiltroConvencoes : public QObject {
    Q_OBJECT
public:
    explicit FiltroConvencoes(QWidget* form);
    ~FiltroConvencoes() override;

    // EscFecha: Esc closes the form from any control, also while editing, without a question.
    void defineEscFecha(bool fecha) { m_escFecha = fecha; }
    // Up arrow in a field inside `painel` moves to the previous field (as Shift+Tab).
    void defineSetaAcimaVolta(QWidget* painel);

    // Declares `campo`'s kind and caption (TiposCampo.h) and checks it on exit; an empty caption takes
    // RotuloProvavel's. A date field also gets the date mask.
    void campo(QWidget* campo, TipoCampo tipo, const QString& rotulo = QString(), RegrasCampo regras = {});
    // campo() of several fields of one kind, each with its caption (UTF-8).
    struct CampoRotulo {
        QWidget* campo;
        const char* rotulo;
    };
    void campos(TipoCampo tipo, std::initializer_list<CampoRotulo> lista);
    // campo() of an amount (negative values taken unless the rules say otherwise) or of a rate (no
    // negative rate unless the rules say so).
    void campoValor(QLineEdit* campo, const QString& rotulo = QString(),
                    RegrasCampo regras = RegrasCampo::Negativo);
    void campoTaxa(QLineEdit* campo, const QString& rotulo = QString(), RegrasCampo regras = {});
    void campoData(QLineEdit* campo, bool preencheHoje = false,
                   const QString& titulo = QStringLiteral("Atenção"));
    void campoPeriodo(QLineEdit* inicio, QLineEdit* fim, const VariantePeriodo& variante = VariantePeriodo());
    // Only digits reach the field (a code, a document number). On a whole number (TipoCampo::Inteiro) it
    // drops nothing: what is typed stays and the kind refuses it.
    void campoDigitos(QLineEdit* campo);
    void campoCadastrado(QWidget* campo, const QString& tabela, const QString& coluna,
                         const QString& mensagem, bool limpa = false, bool voltaFoco = true);
    // Drops every typed character that `aceita` refuses (control keys always pass).
    void filtraCaracteres(QWidget* campo, std::function<bool(QChar)> aceita);

    // The form's own rules. An exit rule returns false when it refused (it put the focus back itself);
    // the later exit rules of the same field then do not run.
    void aoEntrar(QWidget* campo, std::function<void()> regra);
    void aoSair(QWidget* campo, std::function<bool()> regra);
    // While exit rules run: how the focus is leaving the field (Qt::MouseFocusReason for a click on
    // another control, Qt::TabFocusReason for Tab and Enter). A rule that sends the focus on to a
    // chosen field does so only when the user did not click where the focus should go.
    Qt::FocusReason razaoSaida() const { return m_razaoSaida; }
    // A key on `alvo` (or on any control inside it) runs `acao` and is swallowed.
    void tecla(QWidget* alvo, int tecla, std::function<void()> acao);

    // RealceFoco variants: no highlight, or another colour.
    void semRealce(QWidget* campo);
    void corFoco(QWidget* campo, const QColor& cor);

    // Moves the focus as Tab / Shift+Tab would, from the focused control of the form.
    static void proximoCampo(QWidget* atual);
    static void campoAnterior(QWidget* atual);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void instala(QWidget* w);
    bool teclaPressionada(QWidget* w, QEvent* ev);
    void entrou(QWidget* w);
    void saiu(QWidget* w);
    void restauraCor(QWidget* w);
    // The rules of `w` are dropped when it is destroyed, so that a later widget at the same address
    // never inherits them.
    void vigia(QWidget* w);
    void esquece(QObject* w);
    bool ehCampoDeDados(const QWidget* w) const;
    bool ehReceptor(const QWidget* w) const;
    bool daJanela(const QObject* obj) const;

    struct Tecla {
        QPointer<QWidget> alvo;
        int tecla;
        std::function<void()> acao;
    };
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_atual;  // the control whose entry ran and whose exit has not run yet
    QPointer<QWidget> m_saindo; // the control whose exit rules are running
    Qt::FocusReason m_razaoSaida = Qt::OtherFocusReason;
    bool m_escFecha = false;
    bool m_fechando = false;
    QList<QPointer<QWidget>> m_paineisSetaAcima;
    QHash<QWidget*, QList<std::function<void()>>> m_entrada;
    QHash<QWidget*, QList<std::function<bool()>>> m_saida;
    QHash<QWidget*, std::function<bool(QChar)>> m_caracteres;
    QList<Tecla> m_teclas;
    QHash<QWidget*, QColor> m_cores; // invalid colour = no highlight
    // Highlighted controls: whether they had a palette of their own, and that palette.
    QHash<QWidget*, QPair<bool, QPalette>> m_paletas;
    QSet<QObject*> m_vigiados;
};

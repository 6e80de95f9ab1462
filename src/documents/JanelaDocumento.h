#pragma once
// The window both document screens ("Financeiro - Contas a Pagar" and "Contas a Receber") are: the
// entry state, the widgets they both have (the document's common fields, the settlement panel, the
// command bar, the cost-centre split, the search tab's shared filters, options, totals and grid), the
// wiring of the commands, the first showing and the navigation. Each screen adds its own fields and
// runs its own commands over its own core; its tabs make the shared widgets (CamposDocumento), the
// pieces of documents/ChassiDocumento.h among them, into the window.

#include "data/RegistroCarregado.h"
#include "documents/ChassiDocumento.h"
#include "ui/ConvencoesDados.h"
#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>
#include <optional>

class JanelaDocumento : public QDialog, public CamposDocumento {
    Q_OBJECT
public:
    ~JanelaDocumento() override;

    // The entry state: 0 browsing, 1 new document, 2 change, 3 settlement in progress (&Baixar).
    enum { Consulta = 0, Inclusao = 1, Alteracao = 2, Baixa = 3 };
    int modoLancamento() const { return m_modoLancamento; }

    // Commands of the entry tab (the buttons run these).
    virtual void novo() = 0;
    virtual void alterar() = 0;
    virtual void gravar() = 0;
    virtual void excluir() = 0;
    virtual void cancelar() = 0;
    // "&Baixar": starts the settlement of the open document shown, or cancels the settlement of the
    // settled one. "Confirmar": records the settlement.
    virtual void baixar() = 0;
    virtual void confirmar() = 0;
    // "Centro de Custo" shows or hides the split panel; "Inserir" and a double click on its grid.
    virtual void centroCusto() = 0;
    virtual void insereCentroCusto() = 0;
    virtual void excluiCentroCusto() = 0;
    // |< < > >|: the search grid's row, loaded into the entry.
    void navega(Navegacao para);
    // The search grid's current row into the entry.
    virtual void CarregaDocumento() = 0;
    // A document by its key into the entry (nothing when there is none).
    virtual void CarregaDocumento(int cod) = 0;
    // Empties the entry (and what it holds as loaded).
    virtual void LimpaCampos() = 0;
    // The browse state, by the user's access (the settlement off).
    virtual void ModoConsulta() = 0;
    // The browse/edit states of a new document or a change (Gravar and Cancelar on, the settlement off).
    virtual void ModoEdicao() = 0;
    // The search grid read again, and its row of that document number made the current one.
    virtual void RefazPesquisa() = 0;
    virtual void PosicionaGrade(const QString& doc) = 0;

    // The split panel's lines.
    ModeloRegistro* centrocusto() const;

    ControleModo* modo() const { return m_modo; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    ContextoSessao& contexto() const { return m_ctx; }

protected:
    JanelaDocumento(QWidget* parent, ContextoSessao& ctx);

    void showEvent(QShowEvent* e) override;
    // Runs once, at the first showing, through the slot wrapper.
    virtual void FormShow() = 0;
    // Runs a command through the slot wrapper: what it throws is shown and the form stays usable.
    void protegido(const std::function<void()>& acao);

    // The entry tab's buttons to the commands above, and what the window reads again of the settlement
    // panel's fields after a write refused for a record picked there that another station deleted (the
    // account list read again; the chart code's description emptied).
    void ligaComandosLancamento();
    // The browse/edit states over the command bar: navigation, Novo, Alterar, Excluir, then the
    // screen's `extras` (in that order), Gravar, Cancelar and the data panel.
    void instalaModo(const QList<QPair<int, QPushButton*>>& extras);
    // The settlement panel and Confirmar off.
    void desligaBaixa();
    // The split panel closes when open (the focus to Novo, true); false when it was closed.
    bool fechaCentroCusto();

    // The window's layout: the tabs (PageControl1), filling it.
    void criaAbas();
    // The document types into the entry's and the search's lists, nothing chosen.
    void mostraTipos(const QStringList& tipos);
    // Novo and Alterar: the entry in `modo` (the settlement's fields emptied first when `limpaBaixa`),
    // on tab `aba`, the focus on `campo`.
    void entraEmEdicao(int modo, QWidget* aba, QWidget* campo, bool limpaBaixa = false);
    // No document loaded: `aviso` shown, true.
    bool semDocumento(const QString& aviso);
    // `aviso` shown, then the search tab with the focus on its grid.
    void mostraConsulta(const QString& aviso);
    // The key of the new document `insere` wrote; on a failure nothing comes back, and the entry keeps what
    // was typed for the clerk to correct (the screen stays in edit). A refusal of a record the document
    // names (a client or branch another station deleted while it was typed) shows its own message, which
    // names it, with the focus on its field and what the window reads again of it; the core's refusal of
    // the document itself (`ErroDocumento`) and any other failure `avisa` tells in the screen's words, a
    // lost connection shown as well.
    template <class ErroDocumento>
    std::optional<int> insereDocumento(const std::function<int()>& insere,
                                       const std::function<void()>& avisa) {
        return insereDocumento(insere, avisa, [](const FalhaGravacao& f) { return f.de<ErroDocumento>(); });
    }
    std::optional<int> insereDocumento(const std::function<int()>& insere, const std::function<void()>& avisa,
                                       const std::function<bool(const FalhaGravacao&)>& doDocumento);
    // The questions before a deletion and before the cancellation of a settlement, with the reason; a
    // cancelled reason prompt stops them unless `semMotivoSegue` (then the reason is empty). The
    // cancellation asks `pergunta` (empty: "Deseja cancelar baixa?").
    bool confirmaExclusao(QString& motivo, bool semMotivoSegue);
    bool confirmaCancelamentoBaixa(QString& motivo, bool semMotivoSegue, const QString& pergunta = QString());
    // The payment date typed; an invalid one is "Data Inválida!" (the focus on it when `foca`).
    std::optional<QDate> dataPagto(bool foca);
    // Exit rule of the cheque number of a new document of a cheque type (`tipoCheque` over the type's
    // code): false when the cheque's fields are not all filled (told). When `busca` finds the document
    // that already holds the cheque, `mostra` puts it in the search list and the entry is loaded from
    // the list.
    using BuscaCheque = std::function<std::optional<int>(int, const QString&, const QString&, int)>;
    bool saiChequeDocumento(const std::function<bool(const QString&)>& tipoCheque, const BuscaCheque& busca,
                            const std::function<void(int)>& mostra);

    // The document the entry shows as it was loaded (data/RegistroCarregado.h): its change or deletion is
    // written only while its row is still so. Set when a document is loaded and by the screen's own
    // writes (the change gives the row as written; recarregaDocumento after a settlement or its
    // cancellation), emptied with the entry.
    void recarregaDocumento();
    // After the screen's own write of columns `colunas` of document `gravado` (a row of it as written, from
    // a command on the search grid): when the entry holds that document as loaded, those columns as
    // written, and no other (another station's change of the others stays unseen, and refuses a save).
    void gravouColunas(const RegistroCarregado& gravado, const QStringList& colunas);

    // After a write of the document the entry shows was refused (`falha`: another station changed, settled
    // or deleted it since the screen loaded it; nothing was written): the refusal shown as every refusal
    // is, then the document as stored now: browsing, the search grid read again and on it, the entry
    // loaded from the stored row (empty when it is gone), so that what the clerk still needs is done from
    // there.
    void mostraDocumentoAtual(const FalhaGravacao& falha);
    // After a write refused for a record picked in a field the clerk can correct, gone since the screen
    // listed it (FalhaGravacao::excluidoNoCampo: a settlement's account or chart code, the client or payee
    // of a new or changed document): the refusal shown, the focus on that field and what the window reads
    // again of it (AoRegistroExcluido); the entry stays as it is, a new document, a change or a settlement
    // still being typed, with what was typed. False, nothing shown, for any other failure.
    bool mostraRecusaNoCampo(const FalhaGravacao& falha);
    // Before the clerk is asked for a reason: the document still as loaded (ConfereDocumentoAntesDoMotivo),
    // else the refusal and the document as stored now (mostraDocumentoAtual), false. Any other failure is
    // thrown on.
    bool documentoComoCarregado();
    // A write of the document the entry shows: true when written; refused, mostraDocumentoAtual and false.
    // Any other failure is thrown on.
    bool gravaNoDocumento(const std::function<void()>& grava);
    // The double click on a split line: the line as the grid shows it must still be so before the
    // question and the reason (a cancelled reason prompt stops unless `semMotivoSegue`), and `exclui`
    // deletes it with the reason. Refused (another station changed or deleted the line since): the
    // refusal, and the grid shows the lines as stored now.
    void excluiLinhaDoRateio(bool semMotivoSegue,
                             const std::function<void(const RegistroCarregado&, const QString&)>& exclui);

    ContextoSessao& m_ctx;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_modoLancamento = Consulta;
    RegistroCarregado m_carregado;

private:
    bool m_exibido = false;
};

/*
 * Holds what both document screens run the same way: the command buttons and the field-exit steps,
 * the mode controller, the loaded row kept in step with this station's writes, and the handling of
 * a refused write. Each write goes through FalhaDe. A refusal puts the screen back in search mode,
 * runs the search again, positions the grid and reloads the document as stored. Any other failure
 * is thrown on to the slot wrapper. ligaComandosLancamento and instalaModo use the widget pointers
 * of CamposDocumento, so the tabs must be built before either is called.
 */
#include "documents/JanelaDocumento.h"

#include "documents/ChassiDocumento.h"
#include "finance/Liquidacao.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"

#include "routines/TextoValor.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

JanelaDocumento::JanelaDocumento(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {}

JanelaDocumento::~JanelaDocumento() = default;

ModeloRegistro* JanelaDocumento::centrocusto() const {
    return p_centrocusto->modelo();
}

void JanelaDocumento::ligaComandosLancamento() {
    // Each bar action calls the window's own command, so a screen's version of novo, gravar and
    // the others is what runs.
    Panel3->liga(this, {[this] { novo(); }, [this] { gravar(); }, [this] { alterar(); },
                        [this] { excluir(); }, [this](Navegacao para) { navega(para); }});
    // The buttons below the bar, each to its command.
    const QList<QPair<QPushButton*, void (JanelaDocumento::*)()>> botoes{
        {btcancelar, &JanelaDocumento::cancelar},
        {btbaixar, &JanelaDocumento::baixar},
        {btconfirmar, &JanelaDocumento::confirmar},
        {btcentrocusto, &JanelaDocumento::centroCusto},
        {BitBtn3, &JanelaDocumento::insereCentroCusto}};
    // Each lambda captures its own member pointer by value, so every button calls only the command
    // paired with it in the list.
    for (const auto& b : botoes)
        ConectaSlot(b.first, &QPushButton::clicked, this, [this, comando = b.second] { (this->*comando)(); });
    ConectaSlot(DBGrid2, &QTableView::doubleClicked, this, [this] { excluiCentroCusto(); });
    // An account another station deleted since the list was read is no longer offered; a chart code
    // deleted there no longer shows its description.
    AoRegistroExcluido(this, QStringLiteral("cbconta"), [this] { P_Baixar->releContas(); });
    AoRegistroExcluido(this, QStringLiteral("edplanoconta"), [this] { lbplanoconta->clear(); });
}

void JanelaDocumento::instalaModo(const QList<QPair<int, QPushButton*>>& extras) {
    // Parented to the window, so it lives as long as the window does. The extras are registered
    // after Novo, Alterar and Excluir.
    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    for (const auto& [comando, botao] : extras)
        m_modo->comando(comando, botao);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
}

// Unlike P_Baixar->encerra, this leaves &Baixar as it is and only turns off the panel and
// Confirmar.
void JanelaDocumento::desligaBaixa() {
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
}

bool JanelaDocumento::fechaCentroCusto() {
    // An already closed panel leaves the focus where it is.
    if (!p_centrocusto->fecha())
        return false;
    btnovo->setFocus();
    return true;
}

void JanelaDocumento::recarregaDocumento() {
    m_carregado = RecarregaRegistro(m_carregado);
}

void JanelaDocumento::gravouColunas(const RegistroCarregado& gravado, const QStringList& colunas) {
    // Only a write to this same row (same table and key values) is taken into the loaded copy. Any
    // other write leaves it untouched.
    if (m_carregado.vazio() || gravado.vazio() || m_carregado.tabela() != gravado.tabela() ||
        m_carregado.valoresChave() != gravado.valoresChave())
        return;
    QSqlRecord linha = m_carregado.linha();
    for (const QString& coluna : colunas) {
        const int i = linha.indexOf(coluna);
        // Columns missing from the loaded row are skipped. For example, a gravado holding
        // "valorpago" changes that one value, so later checks compare against what this station
        // wrote.
        if (i >= 0)
            linha.setValue(i, gravado.valor(coluna));
    }
    m_carregado = RegistroCarregado(m_carregado.tabela(), m_carregado.chaves(), linha);
}

void JanelaDocumento::mostraDocumentoAtual(const FalhaGravacao& falha) {
    // The document as the entry loaded it (the number typed over it in a change is not its number yet).
    const int cod =
        m_carregado.vazio() ? lbcodigo->text().toInt() : m_carregado.valor(QStringLiteral("cod")).toInt();
    const QString doc =
        m_carregado.vazio() ? EdDocumento->text() : m_carregado.valor(QStringLiteral("doc")).toString();
    // Order matters: the message first, then the settlement closed, the fields emptied, the search
    // refreshed and the grid placed on the number before the document is read again.
    falha.mostra(this);
    P_Baixar->encerra();
    ModoConsulta();
    LimpaCampos();
    RefazPesquisa();
    PosicionaGrade(doc);
    if (cod > 0)
        CarregaDocumento(cod);
}

bool JanelaDocumento::mostraRecusaNoCampo(const FalhaGravacao& falha) {
    // Only a refusal naming a field the clerk can correct is shown here. The caller handles any
    // other failure.
    if (!falha.excluidoNoCampo())
        return false;
    falha.mostra(this);
    return true;
}

bool JanelaDocumento::documentoComoCarregado() {
    // Refused when another station changed the document since it was loaded. The check runs before
    // any reason is asked for.
    return gravaNoDocumento([this] { ConfereDocumentoAntesDoMotivo(m_carregado); });
}

// Returns true when the write ran. A failure that is not a refusal is thrown on. A refusal reloads
// the document and returns false.
bool JanelaDocumento::gravaNoDocumento(const std::function<void()>& grava) {
    const FalhaGravacao falha = FalhaDe(grava);
    if (!falha)
        return true;
    if (!falha.recusa())
        falha.relanca();
    mostraDocumentoAtual(falha);
    return false;
}

void JanelaDocumento::excluiLinhaDoRateio(
    bool semMotivoSegue, const std::function<void(const RegistroCarregado&, const QString&)>& exclui) {
    const RegistroCarregado linha = p_centrocusto->linhaCarregada();
    // No chosen line: nothing is asked or written.
    if (linha.vazio())
        return;
    // The line is checked first, so the clerk is not asked for a reason to delete a line that
    // already changed. A refusal skips the prompt and falls through to the handling below.
    FalhaGravacao falha = FalhaDe([&] { ConfereLinhaDoRateioAntesDoMotivo(linha); });
    if (!falha) {
        QString motivo;
        if (!p_centrocusto->confirmaExclusao(this, motivo, semMotivoSegue))
            return;
        falha = FalhaDe([&] { exclui(linha, motivo); });
    }
    if (!falha) {
        // Reopened so the grid shows the lines that remain.
        p_centrocusto->modelo()->reabre();
        return;
    }
    if (!falha.recusa())
        falha.relanca();
    // The document itself may be what changed (another station cancelled its settlement, which takes its
    // lines with it): the document read again as stored, and its lines shown again while it is settled.
    mostraDocumentoAtual(falha);
    // Opens the split again over the reloaded document.
    centroCusto();
}

void JanelaDocumento::protegido(const std::function<void()>& acao) {
    ExecutaSlot(this, acao);
}

void JanelaDocumento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow runs only on the first show. Its errors go through the slot wrapper.
    if (m_exibido)
        return;
    m_exibido = true;
    protegido([this] { FormShow(); });
}

void JanelaDocumento::navega(Navegacao para) {
    // Loads only when the grid's current row actually moved.
    if (NavegaRegistro(DBGrid1, para))
        CarregaDocumento();
}

void JanelaDocumento::criaAbas() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
}

void JanelaDocumento::mostraTipos(const QStringList& tipos) {
    // Both the entry list and the search list get the same types, with none chosen.
    cbtipo->addItems(tipos);
    cbtipoI->addItems(tipos);
    cbtipo->setCurrentIndex(-1);
    cbtipoI->setCurrentIndex(-1);
}

void JanelaDocumento::entraEmEdicao(int modo, QWidget* aba, QWidget* campo, bool limpaBaixa) {
    // Stored before ModoEdicao so that later exit steps (saiChequeDocumento) see the new mode.
    m_modoLancamento = modo;
    ModoEdicao();
    if (limpaBaixa)
        P_Baixar->limpa();
    PageControl1->setCurrentWidget(aba);
    campo->setFocus();
}

bool JanelaDocumento::semDocumento(const QString& aviso) {
    // An empty hidden key means no document is loaded: the notice is shown and true is returned.
    if (!lbcodigo->text().isEmpty())
        return false;
    Mensagens::informa(this, aviso);
    return true;
}

void JanelaDocumento::mostraConsulta(const QString& aviso) {
    Mensagens::informa(this, aviso);
    PageControl1->setCurrentWidget(tabConsulta);
    DBGrid1->setFocus();
}

std::optional<int>
JanelaDocumento::insereDocumento(const std::function<int()>& insere, const std::function<void()>& avisa,
                                 const std::function<bool(const FalhaGravacao&)>& doDocumento) {
    int cod = 0;
    // Returns the new code, or nullopt on any failure. A refusal that doDocumento does not take is
    // shown as the core's message. When doDocumento returns true, or for any other failure, avisa
    // runs and a lost connection is also shown.
    if (const FalhaGravacao falha = FalhaDe([&] { cod = insere(); })) {
        // Refused (a client or branch another station deleted while the document was typed): the core's
        // message, which names it; any other failure in the screen's own words.
        if (falha.recusa() && !doDocumento(falha)) {
            falha.mostra(this);
            return std::nullopt;
        }
        avisa();
        falha.mostraConexaoPerdida(this);
        return std::nullopt;
    }
    return cod;
}

bool JanelaDocumento::confirmaExclusao(QString& motivo, bool semMotivoSegue) {
    return ConfirmaComMotivo(this, QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção"),
                             QStringLiteral("Exclusão do Título"),
                             QStringLiteral("Digite Motivo da Exclusão"), motivo, semMotivoSegue);
}

bool JanelaDocumento::confirmaCancelamentoBaixa(QString& motivo, bool semMotivoSegue,
                                                const QString& pergunta) {
    // An empty `pergunta` falls back to the standard question.
    return ConfirmaComMotivo(this, pergunta.isEmpty() ? QStringLiteral("Deseja cancelar baixa?") : pergunta,
                             QStringLiteral("Título Já Baixado"), QStringLiteral("Cancelamento da Baixa"),
                             QStringLiteral("Digite Motivo do Cancelamento"), motivo, semMotivoSegue);
}

std::optional<QDate> JanelaDocumento::dataPagto(bool foca) {
    // An unreadable date gives an error box and nullopt. The focus moves to the field only when
    // `foca` is set.
    const QDate data = TextoParaData(mepagto->text());
    if (data.isValid())
        return data;
    if (foca)
        mepagto->setFocus();
    Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                      Mensagens::Icone::Erro);
    return std::nullopt;
}

bool JanelaDocumento::saiChequeDocumento(const std::function<bool(const QString&)>& tipoCheque,
                                         const BuscaCheque& busca, const std::function<void(int)>& mostra) {
    // Applies only to a new document whose type (its first two characters) `tipoCheque` accepts.
    // Any other case passes.
    if (m_modoLancamento != Inclusao || !tipoCheque(cbtipo->currentText().left(2)))
        return true;
    const CamposCheque campos{Edbanco, edagencia, EdCC, Edcheque};
    // Returning false keeps the focus on the cheque field.
    if (!ChequePreenchido(this, campos))
        return false;
    // A cheque already entered shows its document and loads it, and the field still passes.
    if (const std::optional<int> cod = DocumentoDoChequeTela(this, campos, busca)) {
        mostra(*cod);
        protegido([this] { CarregaDocumento(); });
    }
    return true;
}

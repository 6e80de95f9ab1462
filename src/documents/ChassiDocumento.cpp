/*
 * Builds the pieces the document screens share and runs their write and exit checks. FalhaDe runs
 * a write and keeps what it threw in a FalhaGravacao, which the caller then shows, rethrows or
 * lets pass by kind. The command bar, settlement panel, cost-centre panel, search options and
 * totals each store their widgets in a CamposDocumento the screen owns, so a screen reads those
 * fields only after building the piece. Each exit rule returns false after putting the focus back
 * on the field and showing its message, true to let the focus go.
 */
#include "documents/ChassiDocumento.h"

#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/Liquidacao.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// --- The writes of the document screens -----------------------------------------------------------

FalhaGravacao FalhaDe(const std::function<void()>& grava) {
    FalhaGravacao f;
    // Handlers are tried in order: a Recusa or an ErroBanco keeps its details, any other
    // std::exception only its pointer, and anything not derived from std::exception is not caught
    // here.
    try {
        grava();
    } catch (const Recusa& r) {
        f.m_erro = std::current_exception();
        f.m_recusa = r.mensagem();
        // Told apart by the refusal's dynamic type, so a caller can act on a record changed or
        // deleted at another station.
        f.m_alterado = dynamic_cast<const RegistroAlterado*>(&r) != nullptr;
        f.m_excluidoNoCampo = dynamic_cast<const RegistroExcluido*>(&r) != nullptr && !r.campo().isEmpty();
    } catch (const ErroBanco& e) {
        f.m_erro = std::current_exception();
        // Kept apart from m_erro so conexaoPerdida can be asked later without rethrowing.
        f.m_banco = e;
    } catch (const std::exception&) {
        f.m_erro = std::current_exception();
    }
    return f;
}

void FalhaGravacao::mostraConexaoPerdida(QWidget* janela) const {
    // Shows only a database error whose connection was lost; refusals and other failures are left
    // to the caller.
    if (m_banco && m_banco->conexaoPerdida())
        MostraErroBanco(janela, *m_banco);
}

void FalhaGravacao::mostra(QWidget* janela) const {
    if (m_erro)
        MostraExcecao(janela, m_erro);
}

void FalhaGravacao::mostraRecusa(QWidget* janela) const {
    // A failure that is not a refusal goes back up to the caller; a refusal is shown; with no
    // failure nothing happens.
    if (m_erro && !m_recusa)
        std::rethrow_exception(m_erro);
    mostra(janela);
}

void FalhaGravacao::relanca() const {
    if (m_erro)
        std::rethrow_exception(m_erro);
}

void FalhaGravacao::relancaSenaoFalhaDeBanco() const {
    // Swallows only a database error on a live connection. For example, code 1205 is swallowed,
    // code 2006 or a refusal is rethrown, and no failure does nothing.
    if (!m_banco || m_banco->conexaoPerdida())
        relanca();
}

// --- Command bar ------------------------------------------------------------------------------------

void CamposDocumento::criaCamposCheque(QWidget* pai) {
    Edbanco = new QLineEdit(pai);
    Edbanco->setMaxLength(9);
    edagencia = new QLineEdit(pai);
    edagencia->setMaxLength(10);
    EdCC = new QLineEdit(pai);
    EdCC->setMaxLength(5);
    Edcheque = new QLineEdit(pai);
    Edcheque->setMaxLength(9);
}

void CamposDocumento::criaFiltrosNumeroValor(QWidget* pai) {
    eddoc = new QLineEdit(pai);
    eddoc->setMaxLength(15);
    edvlrdoc = new QLineEdit(pai);
    edvlrdoc->setAlignment(Qt::AlignRight);
}

BarraDocumento::BarraDocumento(QWidget* pai, CamposDocumento& campos, std::initializer_list<Extra> lista)
    : QWidget(pai), m_c(campos) {
    // The bar registers itself in the shared fields before building its buttons, which appear left
    // to right in creation order.
    m_c.Panel3 = this;
    auto* lb = new QHBoxLayout(this);
    const auto botao = [this, lb](const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        // A null hint leaves the button without a tooltip.
        if (dica)
            b->setToolTip(QString::fromUtf8(dica));
        // Not auto-default, so Enter pressed in a dialog's field does not press the button.
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    m_c.btprimeiro = botao("|<", "Primeiro Registro");
    m_c.btanterior = botao("<", "Registro Anterior");
    m_c.btproximo = botao(">", "Próximo Registro");
    m_c.btultimo = botao(">|", "Último Registro");
    m_c.btnovo = botao("Novo", nullptr);
    m_c.btgravar = botao("Gravar", nullptr);
    m_c.btalterar = botao("Alterar", nullptr);
    m_c.btexcluir = botao("Excluir Doc.", nullptr);
    // Extra buttons follow the eight fixed ones, in the order of the list.
    for (const Extra& e : lista)
        extras << botao(e.texto, e.dica);
}

void BarraDocumento::liga(QWidget* janela, const Acoes& a) {
    ConectaSlot(m_c.btnovo, &QPushButton::clicked, janela, a.novo);
    ConectaSlot(m_c.btalterar, &QPushButton::clicked, janela, a.alterar);
    ConectaSlot(m_c.btgravar, &QPushButton::clicked, janela, a.gravar);
    ConectaSlot(m_c.btexcluir, &QPushButton::clicked, janela, a.excluir);
    const QPair<QPushButton*, Navegacao> navegacao[] = {{m_c.btprimeiro, Navegacao::Primeiro},
                                                        {m_c.btanterior, Navegacao::Anterior},
                                                        {m_c.btproximo, Navegacao::Proximo},
                                                        {m_c.btultimo, Navegacao::Ultimo}};
    // Each lambda keeps its own copy of a.navega and its direction, so the Acoes passed in may go
    // away once liga returns.
    for (const auto& [botao, para] : navegacao)
        ConectaSlot(botao, &QPushButton::clicked, janela, [navega = a.navega, para = para] { navega(para); });
}

// --- Settlement panel -------------------------------------------------------------------------------

PainelBaixaDocumento::PainelBaixaDocumento(QWidget* pai, CamposDocumento& campos) : QFrame(pai), m_c(campos) {
    setFrameShape(QFrame::StyledPanel);
    m_c.P_Baixar = this;
    m_c.layoutBaixa = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    m_c.layoutBaixa->addLayout(m_grade);
    m_c.cbconta = new QComboBox(this);
    m_c.eddocorigem = new QLineEdit(this);
    m_c.eddocorigem->setMaxLength(10);
    m_c.mepagto = new QLineEdit(this);
    m_c.edjuros = new QLineEdit(this);
    m_c.eddesconto = new QLineEdit(this);
    m_c.edvalorpago = new QLineEdit(this);
    // Amounts are right-aligned.
    for (QLineEdit* e : {m_c.edjuros, m_c.eddesconto, m_c.edvalorpago})
        e->setAlignment(Qt::AlignRight);
    m_c.edplanoconta = new QLineEdit(this);
    m_c.edplanoconta->setMaxLength(10);
    m_c.lbplanoconta = new QLabel(this);
}

QHBoxLayout* PainelBaixaDocumento::botoes(QWidget* pai) {
    auto* l = new QHBoxLayout;
    m_c.btbaixar = new QPushButton(QStringLiteral("&Baixar"), pai);
    m_c.btconfirmar = new QPushButton(QStringLiteral("Confirmar"), pai);
    for (QPushButton* b : {m_c.btbaixar, m_c.btconfirmar}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    l->addStretch(1);
    return l;
}

void PainelBaixaDocumento::rotulo(const char* texto, int linha, int coluna) {
    m_grade->addWidget(Rotulo(texto, this), linha, coluna);
}

void PainelBaixaDocumento::limpa() {
    // Index -1 leaves the account list with no selection.
    m_c.cbconta->setCurrentIndex(-1);
    for (QLineEdit* e :
         {m_c.edplanoconta, m_c.mepagto, m_c.eddocorigem, m_c.edjuros, m_c.eddesconto, m_c.edvalorpago})
        e->clear();
    m_c.lbplanoconta->clear();
}

void PainelBaixaDocumento::carregaContas(bool ordenadas) {
    // Remembered so releContas reads the list again in the same order.
    m_ordenadas = ordenadas;
    m_c.cbconta->clear();
    // Each item shows the description and carries the account code as its data, which
    // contaEscolhida and mostraConta look up.
    for (const auto& [conta, descricao] : ContasCorrentesDaBaixa(ordenadas))
        m_c.cbconta->addItem(descricao, conta);
    m_c.cbconta->setCurrentIndex(-1);
}

void PainelBaixaDocumento::releContas() {
    const QVariant escolhida = m_c.cbconta->currentData();
    carregaContas(m_ordenadas);
    // The choice is found again by its code; if the account is gone, findData gives -1 and the
    // list is left with nothing selected.
    if (escolhida.isValid())
        m_c.cbconta->setCurrentIndex(m_c.cbconta->findData(escolhida));
}

void PainelBaixaDocumento::mostraConta(const QString& conta) {
    // Both an empty code and an unknown one leave nothing selected.
    m_c.cbconta->setCurrentIndex(conta.isEmpty() ? -1 : m_c.cbconta->findData(conta));
}

void PainelBaixaDocumento::mostraPlano(const QString& codigo) {
    m_c.edplanoconta->setText(codigo);
    // The description is looked up only for a non-empty code.
    m_c.lbplanoconta->setText(codigo.isEmpty() ? QString() : DescricaoDoPlano(codigo));
}

void PainelBaixaDocumento::inicia() {
    // The two buttons alternate: Confirmar is on while a settlement is open and Baixar while none
    // is; encerra reverses both and disables the panel.
    setEnabled(true);
    m_c.btconfirmar->setEnabled(true);
    m_c.btbaixar->setEnabled(false);
}

void PainelBaixaDocumento::encerra() {
    setEnabled(false);
    m_c.btconfirmar->setEnabled(false);
    m_c.btbaixar->setEnabled(true);
}

std::optional<QString> PainelBaixaDocumento::contaEscolhida(QWidget* janela) {
    // With no selection the code is empty, which fails just below.
    const QString conta = m_c.cbconta->currentIndex() < 0 ? QString() : m_c.cbconta->currentData().toString();
    if (conta.isEmpty()) {
        Mensagens::informa(janela, QStringLiteral("Conta não Cadastrada"));
        m_c.cbconta->setFocus();
        return std::nullopt;
    }
    // The account listed may have been deleted at another station since the list was read: named, and
    // the list read again (the window's step for its field).
    if (const FalhaGravacao falha = FalhaDe([&] { ConfereContaDaBaixa(conta); })) {
        // A refusal is shown and the account withheld; any other failure is rethrown to the
        // caller.
        falha.mostraRecusa(janela);
        return std::nullopt;
    }
    return conta;
}

bool PainelBaixaDocumento::saiConta(QWidget* janela) {
    // Leaving with nothing chosen is allowed; a chosen account must pass the same check as
    // contaEscolhida.
    return m_c.cbconta->currentIndex() < 0 || contaEscolhida(janela).has_value();
}

bool PainelBaixaDocumento::saiPlanoConta(QWidget* janela) {
    const QString codigo = m_c.edplanoconta->text();
    // An empty code passes; only a typed one is checked.
    if (codigo.isEmpty())
        return true;
    const PlanoDaBaixa p = VerificaPlanoDaBaixa(codigo);
    if (p.situacao == PlanoDaBaixa::Localizado) {
        m_c.lbplanoconta->setText(p.descricao);
        return true;
    }
    m_c.edplanoconta->setFocus();
    // The description beside the field is of no chart code now (one deleted at another station since it
    // was shown among them).
    m_c.lbplanoconta->clear();
    if (p.situacao == PlanoDaBaixa::Invalido) {
        // An invalid code is erased; one merely not found stays for the user to correct.
        m_c.edplanoconta->clear();
        Mensagens::informa(janela, QStringLiteral("Plano de Conta Inválido"));
    } else {
        Mensagens::informa(janela, QStringLiteral("Plano de Conta não Localizado"));
    }
    return false;
}

// --- Cost-centre split panel ------------------------------------------------------------------------

PainelCentroCusto::PainelCentroCusto(QWidget* pai, CamposDocumento& campos, const QList<QWidget*>& inicio,
                                     const QList<QPair<QString, QString>>& colunas)
    : QFrame(pai), m_c(campos) {
    setFrameShape(QFrame::StyledPanel);
    m_c.p_centrocusto = this;
    auto* l = new QGridLayout(this);
    // The leading fields come first in the focus chain.
    for (QWidget* w : inicio)
        w->setParent(this);
    m_c.edvalorc = new QLineEdit(this);
    m_c.edvalorc->setAlignment(Qt::AlignRight);
    m_c.BitBtn3 = new QPushButton(QStringLiteral("Inserir"), this);
    m_c.BitBtn3->setToolTip(QStringLiteral("Gravar"));
    m_c.BitBtn3->setAutoDefault(false);
    m_c.DBGrid2 = new QTableView(this);
    m_c.DBGrid2->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    int coluna = 0;
    // Row 0 holds the leading widgets, the label, the value and the button. The grid spans them on
    // row 1, so two leading widgets give a grid five columns wide.
    for (QWidget* w : inicio)
        l->addWidget(w, 0, coluna++);
    l->addWidget(Rotulo("Valor R$", this), 0, coluna++);
    l->addWidget(m_c.edvalorc, 0, coluna++);
    l->addWidget(m_c.BitBtn3, 0, coluna++);
    l->addWidget(m_c.DBGrid2, 1, 0, 1, coluna);
    m_modelo = new ModeloRegistro(this);
    m_c.DBGrid2->setModel(m_modelo);
    ConfiguraGrade(m_c.DBGrid2, colunas);
    // Starts hidden and disabled; abre shows it.
    hide();
    setEnabled(false);
}

bool PainelCentroCusto::fecha() {
    // False when already hidden, so the caller can tell whether anything was closed.
    if (isHidden())
        return false;
    m_modelo->fecha();
    hide();
    setEnabled(false);
    return true;
}

void PainelCentroCusto::abre(const QString& sql, const QVariantList& valores) {
    // The model opens first, so if it throws the panel stays hidden and disabled.
    m_modelo->abre(sql, valores);
    show();
    setEnabled(true);
    m_c.edvalorc->clear();
}

std::optional<int> PainelCentroCusto::linhaEscolhida() const {
    const int linha = LinhaAtual(m_c.DBGrid2);
    // No current row (-1), or one past the model, gives nothing; otherwise the row's codigo
    // column.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return std::nullopt;
    return m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
}

RegistroCarregado PainelCentroCusto::linhaCarregada() const {
    const int linha = LinhaAtual(m_c.DBGrid2);
    // Same rule as linhaEscolhida; an empty RegistroCarregado stands for no row.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return RegistroCarregado();
    return LinhaCentroCustoCarregada(m_modelo->record(linha));
}

bool PainelCentroCusto::confirmaExclusao(QWidget* janela, QString& motivo, bool semMotivoSegue) const {
    // semMotivoSegue decides the answer when the user confirms but cancels the motive.
    return ConfirmaComMotivo(janela, QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção"),
                             QStringLiteral("Exclusão Centro de Custo"),
                             QStringLiteral("Digite Motivo da Exclusão"), motivo, semMotivoSegue);
}

// --- Search tab pieces ------------------------------------------------------------------------------

OpcoesDocumentos::OpcoesDocumentos(QWidget* pai, CamposDocumento& c)
    : QGroupBox(QStringLiteral("Opções"), pai) {
    auto* lo = new QHBoxLayout(this);
    c.rb1 = new QRadioButton(QStringLiteral("V&encidas"), this);
    c.rb2 = new QRadioButton(QStringLiteral("À Ve&ncer"), this);
    c.rb5 = new QRadioButton(QStringLiteral("Em Aberto"), this);
    c.rbgeral = new QRadioButton(QStringLiteral("&Geral"), this);
    // Radio buttons sharing this parent are exclusive by default, so checking Geral starts with
    // the whole list.
    c.rbgeral->setChecked(true);
    for (QRadioButton* r : {c.rb1, c.rb2, c.rb5, c.rbgeral})
        lo->addWidget(r);
}

TotaisDocumentos::TotaisDocumentos(QWidget* pai, CamposDocumento& campos) : QWidget(pai), m_c(campos) {
    m_c.totais = this;
    auto* lt = new QHBoxLayout(this);
    lt->setContentsMargins(0, 0, 0, 0);
    // Each total is a caption and a value label with one colour; the value label is returned to
    // fill its field.
    const auto total = [&](const char* texto, const QColor& cor) {
        auto* r = Rotulo(texto, this);
        auto* v = new QLabel(this);
        QPalette p = v->palette();
        p.setColor(QPalette::WindowText, cor);
        r->setPalette(p);
        v->setPalette(p);
        lt->addWidget(r);
        lt->addWidget(v);
        return v;
    };
    m_c.lbvencidos = total("Vencidos R$", Qt::red);
    m_c.lbvencer = total("À Vencer R$", QColor(0, 0, 128));
    m_c.lbaberto = total("Em Aberto R$", QColor(0, 128, 128));
    m_c.lbliquidados = total("Liquidados R$", Qt::blue);
    m_c.lbtotal = total("Total R$", Qt::black);
    lt->addStretch(1);
}

void TotaisDocumentos::limpa() {
    // Only the values are cleared; the captions stay.
    for (QLabel* l : {m_c.lbvencidos, m_c.lbvencer, m_c.lbaberto, m_c.lbliquidados, m_c.lbtotal})
        l->clear();
}

// --- The entry fields' kinds -----------------------------------------------------------------------

void DeclaraCamposDocumento(FiltroConvencoes* conv, std::initializer_list<CampoDocumento> campos) {
    for (const CampoDocumento& c : campos) {
        // The object name comes from the declaration. Date fields are declared through
        // DeclaraCampo; all others are registered on conv.
        c.campo->setObjectName(QLatin1String(c.nome));
        if (c.tipo == TipoCampo::Data)
            DeclaraCampo(c.campo, c.tipo, QString::fromUtf8(c.rotulo), c.regras);
        else
            conv->campo(c.campo, c.tipo, QString::fromUtf8(c.rotulo), c.regras);
    }
}

// --- Exit rules -------------------------------------------------------------------------------------

std::optional<int> InteiroDoCampo(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "", "1a" or a number beyond int gives
    // nothing.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool SaiCodigoComNome(QWidget* janela, QLineEdit* campo, QLabel* nome,
                      const std::function<std::optional<QString>(int)>& busca, const QString& mensagem,
                      bool limpaVazio, bool limpaSemNome) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) {
        // An empty field always passes; limpaVazio only decides whether the name beside it is
        // cleared.
        if (limpaVazio)
            nome->clear();
        return true;
    }
    std::optional<QString> achado;
    // Non-numeric text skips the lookup and falls to the message. A lookup that fails inside
    // ExecutaSlot lets the focus go.
    if (const auto codigo = InteiroDoCampo(texto))
        if (!ExecutaSlot(janela, [&] { achado = busca(*codigo); }))
            return true;
    if (achado) {
        nome->setText(*achado);
        return true;
    }
    // For example, "abc" or a code with no name shows the message, puts the focus back and returns
    // false.
    if (limpaSemNome)
        nome->clear();
    campo->setFocus();
    Mensagens::informa(janela, mensagem);
    return false;
}

bool SaiDocumentoLancado(QWidget* janela, QLineEdit* documento, bool inclusao, std::optional<int> dono,
                         const std::function<bool(const QString&, int)>& lancado) {
    // Checked only while including a document with a number and an owner. A failed lookup, or no
    // earlier entry, passes.
    if (documento->text().isEmpty() || !inclusao || !dono)
        return true;
    bool ja = false;
    if (!ExecutaSlot(janela, [&] { ja = lancado(documento->text(), *dono); }) || !ja)
        return true;
    documento->setFocus();
    documento->selectAll();
    MensagemSimples(janela, QStringLiteral("Documento já Lançado"));
    return false;
}

bool SaiVencimento(QWidget* janela, QLineEdit* vencto, QLineEdit* emissao) {
    const QDate v = TextoParaData(vencto->text());
    const QDate e = TextoParaData(emissao->text());
    // Passes unless both dates are valid and the due date is earlier; the same day passes.
    if (!v.isValid() || !e.isValid() || v >= e)
        return true;
    vencto->setFocus();
    Mensagens::aviso(janela, QStringLiteral("Data de Vencimento inferior à Data de Emissão!!"));
    return false;
}

bool ChequePreenchido(QWidget* janela, const CamposCheque& c) {
    // Bank and cheque number must read as integers; agency and account only need to be non-empty.
    if (InteiroDoCampo(c.banco->text()) && InteiroDoCampo(c.cheque->text()) && !c.agencia->text().isEmpty() &&
        !c.conta->text().isEmpty())
        return true;
    c.banco->setFocus();
    Mensagens::mostra(janela, QStringLiteral("Atenção"),
                      QStringLiteral("Preencha o Banco, Agência, Conta Corrente e Nº Cheque!"),
                      Mensagens::Icone::Erro);
    return false;
}

std::optional<int> DocumentoDoChequeTela(
    QWidget* janela, const CamposCheque& c,
    const std::function<std::optional<int>(int, const QString&, const QString&, int)>& busca) {
    // Expects ChequePreenchido to have passed, since bank and cheque are read as integers
    // unchecked. The result is empty when nothing matches or the lookup failed inside ExecutaSlot.
    std::optional<int> cod;
    ExecutaSlot(janela, [&] {
        cod = busca(*InteiroDoCampo(c.banco->text()), c.agencia->text(), c.conta->text(),
                    *InteiroDoCampo(c.cheque->text()));
    });
    return cod;
}

bool ConfirmaComMotivo(QWidget* janela, const QString& pergunta, const QString& tituloPergunta,
                       const QString& tituloMotivo, const QString& rotulo, QString& motivo,
                       bool semMotivoSegue) {
    if (!Mensagens::pergunta(janela, pergunta, tituloPergunta))
        return false;
    if (Mensagens::pedeTexto(janela, tituloMotivo, rotulo, motivo))
        return true;
    // A cancelled motive leaves it empty, and semMotivoSegue decides whether the deletion still
    // goes ahead.
    motivo.clear();
    return semMotivoSegue;
}

void LimitaObservacao(QPlainTextEdit* memo, int tamanho) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, tamanho] {
        const QString t = memo->toPlainText();
        // Truncation emits textChanged again, but the text then fits and nothing more happens.
        // With tamanho 200, pasting 250 characters keeps the first 200.
        if (t.size() > tamanho) {
            memo->setPlainText(t.left(tamanho));
            // setPlainText moves the cursor to the start, so it is put back at the end.
            memo->moveCursor(QTextCursor::End);
        }
    });
}

void DefineLinhaAtual(QTableView* grade, const QModelIndex& indice) {
    grade->setCurrentIndex(indice);
}

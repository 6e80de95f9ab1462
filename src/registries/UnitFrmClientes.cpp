/*
 * Runs the client and insurer registry as a two-tab dialog built on EsqueletoRegistro: a search
 * tab whose grid lists `clientes` rows except code 0, and a data tab with the fields. The skeleton
 * calls PreencheCliente when a row is chosen and LimpaCliente to empty the fields, and runs the
 * five commands handed to it by liga. m_campos carries most columns between a record and the
 * controls; the code, CNPJ/CPF, sex and the two rates are moved by hand in PreencheCliente,
 * LimpaCliente and dadosTela. FiltroConvencoes installs the field kinds, entry and exit rules and
 * keys. A save goes through GravaCliente, reopens the search by the saved name and shows the saved
 * code.
 */
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmRelCliente.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/CamposRegistro.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/MascaraTelefone.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

// Caption of the message box ValidaCliente shows for the first empty required field.
const char* const kTituloValida = "Erro de Preenchimento de Campo";
// Mask for a 14-digit number; mascaraCnpjCpf picks it for 12 digits or more.
const char* const kMascaraCnpj = "99.999.999/9999-99;_";

// A rate as the data tab shows it: above 0 "0,00" (the exact value kept with the field), otherwise "0,00".
void mostraTaxaCliente(QLineEdit* campo, const std::optional<Taxa>& v) {
    // A missing rate and one for which positiva() is false both become Taxa(), so the field shows
    // them alike.
    const Taxa t = (v && v->positiva()) ? *v : Taxa();
    MostraTaxaCampo(campo, t, t.formata());
}

// A rate field read by the rate rule: an empty field is no value (the database's default on insert).
std::optional<Taxa> taxaCliente(const QLineEdit* campo) {
    const QString texto = TextoTaxaCampo(campo);
    // A blank field gives nullopt rather than a zero rate, so dadosTela can tell a rate not typed
    // from a typed one.
    if (EmBranco(texto))
        return std::nullopt;
    return Taxa::deTexto(texto);
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmClientes::TFrmClientes(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Cadastro de Clientes/Seguradoras"));
    m_modelo = new ModeloRegistro(this);
    // The skeleton owns the tabs, grid, buttons and the mode control that m_modo points to;
    // montaTela asks it for all of these, so it must exist first.
    m_esq = new EsqueletoRegistro(this, m_modelo);
    m_modo = m_esq->modo();
    montaTela();
    // Runs after montaTela because it installs rules on the widgets montaTela creates.
    instalaConvencoes();
    m_modo->AplicaPermissoes(TabelaPermissoes::cadastro(), m_ctx.usuario());
    PageControl1->setCurrentWidget(m_esq->paginaConsulta());
}

TFrmClientes::~TFrmClientes() = default;

void TFrmClientes::montaTela() {
    // The tab widget comes from the skeleton; the search and data tabs are added to it below.
    PageControl1 = m_esq->abas();

    // Search tab.
    m_esq->abaConsulta(
        QStringLiteral("Consulta"), "tabConsulta", OpcoesCadastro(), "rbnome",
        ColunasCadastro({"codigo", "nome", "fantasia", "cnpj_cpf", "endereco", "cidade", "fone1"}));
    edpesquisa = m_esq->campoPesquisa();
    DBGrid1 = m_esq->grade();
    m_esq->rodapeConsulta();

    // Data tab.
    QVBoxLayout* ld = m_esq->abaCadastro(QStringLiteral("Cadastro"), "tabCadastro");
    QWidget* tabCadastro = m_esq->paginaCadastro();
    // The command bar sits above the field panel on the data tab.
    ld->addWidget(m_esq->barra(tabCadastro));

    P_dados = Cria<QWidget>("P_dados", tabCadastro);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    // Each logical column takes two grid columns, caption then widget: col 2 puts the caption in
    // grid column 4 and the widget in column 5, and span widens only the widget.
    const auto campo = [this, g, &linha](const char* texto, QWidget* w, int col = 0, int span = 1) {
        g->addWidget(Rotulo(texto, P_dados), linha, col * 2);
        g->addWidget(w, linha, col * 2 + 1, 1, span);
    };
    // A text field of at most `tamanho` characters with its caption, on the current row.
    const auto texto = [&](const char* nome, int tamanho, const char* rotulo, int col = 0, int span = 1) {
        QLineEdit* e = CampoTexto(P_dados, nome, tamanho);
        campo(rotulo, e, col, span);
        return e;
    };
    EdCodigo = Cria<QLineEdit>("EdCodigo", P_dados);
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus);
    mecgc = Cria<QLineEdit>("mecgc", P_dados);
    campo("Código", EdCodigo);
    campo("CNPJ/CPF", mecgc, 1);
    edie = texto("edie", 15, "I.E./RG", 2);
    ++linha;
    ednome = texto("ednome", 70, "Cliente", 0, 5);
    ++linha;
    EdContato = texto("EdContato", 30, "Contato");
    EdFantasia = texto("EdFantasia", 50, "Fantasia", 1, 3);
    ++linha;
    EdEndereco = texto("EdEndereco", 70, "Endereço", 0, 5);
    ++linha;
    EdBairro = texto("EdBairro", 30, "Bairro");
    EdCidade = texto("EdCidade", 30, "Cidade", 1);
    cbestado = Cria<QComboBox>("cbestado", P_dados);
    // The state list offers three entries; typed values are handled by the settings in
    // instalaConvencoes.
    cbestado->addItems({QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")});
    campo("Estado", cbestado, 2);
    ++linha;
    mecep = CampoTexto(P_dados, "mecep", 0, QStringLiteral("99.999.999;_"));
    campo("CEP", mecep);
    ++linha;
    mefone1 = Cria<QLineEdit>("mefone1", P_dados);
    mefone2 = Cria<QLineEdit>("mefone2", P_dados);
    mefone3 = Cria<QLineEdit>("mefone3", P_dados);
    for (QLineEdit* f : {mefone1, mefone2, mefone3})
        MascaraTelefone(f);
    campo("Telefones", mefone1);
    // The second and third phones share the first phone's row without captions, each spanning two
    // grid columns (2–3 and 4–5).
    g->addWidget(mefone2, linha, 2, 1, 2);
    g->addWidget(mefone3, linha, 4, 1, 2);
    ++linha;
    cbsexo = Cria<QComboBox>("cbsexo", P_dados);
    cbsexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    // Starting with no selection makes the combo's text empty, so dadosTela takes an empty sex
    // until one is picked.
    cbsexo->setCurrentIndex(-1);
    medtnasc = Cria<QLineEdit>("medtnasc", P_dados);
    campo("Sexo", cbsexo);
    campo("Data Nasc", medtnasc, 1);
    ++linha;
    Edemail = texto("Edemail", 60, "E-mail", 0, 3);
    edhome = texto("edhome", 40, "Home Page", 2);
    ++linha;
    Memo1 = Cria<QPlainTextEdit>("Memo1", P_dados);
    Memo1->setMaximumHeight(70);
    campo("Observação", Memo1, 0, 5);
    ++linha;
    edtaxaPME = Cria<QLineEdit>("edtaxaPME", P_dados);
    edtaxaInd = Cria<QLineEdit>("edtaxaInd", P_dados);
    edtaxaPME->setAlignment(Qt::AlignRight);
    edtaxaInd->setAlignment(Qt::AlignRight);
    campo("Taxa PME", edtaxaPME);
    campo("Taxa Ind.", edtaxaInd, 1);
    ld->addWidget(P_dados, 1);

    // Column name to control, grouped by kind; m_campos.preenche, limpa and registro only touch
    // the controls listed here, so the code, CNPJ/CPF, sex and rates are handled by hand
    // elsewhere.
    m_campos
        .textos({{"ie_rg", edie},
                 {"nome", ednome},
                 {"contato", EdContato},
                 {"fantasia", EdFantasia},
                 {"endereco", EdEndereco},
                 {"bairro", EdBairro},
                 {"cidade", EdCidade},
                 {"email", Edemail},
                 {"homepage", edhome}})
        .digitos({{"cep", mecep}, {"fone1", mefone1}, {"fone2", mefone2}, {"fone3", mefone3}})
        .datas({{"dtnasc", medtnasc}})
        .combos({{"estado", cbestado}})
        .memo("obs", Memo1);

    // The memo takes no more than its column holds.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        // setPlainText raises textChanged again, but the text then fits, so the handler stops
        // after one cut; moving the cursor to the end keeps typing at the end.
        if (t.size() > kTamanhoObsCliente) {
            Memo1->setPlainText(t.left(kTamanhoObsCliente));
            Memo1->moveCursor(QTextCursor::End);
        }
    });

    ConectaSlot(m_esq->botao("btrelatorio"), &QPushButton::clicked, this,
                [this] { AbreRelCliente(this, m_ctx, EdCodigo->text()); });
    connect(DBGrid1, &QTableView::activated, this, &TFrmClientes::escolheLinha);
}

void TFrmClientes::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    // Esc closes the dialog.
    m_conv->defineEscFecha(true);

    for (QLineEdit* e : {edie, ednome, EdContato, EdFantasia, EdEndereco, EdBairro, EdCidade})
        Maiusculas(e);
    Maiusculas(cbestado);
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    // At most two characters in the state, and NoInsert keeps typed values out of the offered
    // list.
    cbestado->lineEdit()->setMaxLength(2);
    cbestado->setCurrentIndex(-1);
    Minusculas(Edemail);
    Minusculas(edhome);

    // The number field takes only digits, is checked as a CPF/CNPJ kind and runs saiCnpjCpf on
    // exit.
    m_conv->campoDigitos(mecgc);
    m_conv->campo(mecgc, TipoCampo::CpfCnpj, QStringLiteral("CNPJ/CPF"));
    m_conv->aoSair(mecgc, [this] { return saiCnpjCpf(); });
    // Every typed character of the name passes aceitaCaractereNome first.
    m_conv->filtraCaracteres(ednome, &TFrmClientes::aceitaCaractereNome);
    // The state offers three and takes any other typed.
    m_conv->campos(TipoCampo::Texto, {{edie, "I.E./RG"},
                                      {ednome, "Cliente"},
                                      {EdContato, "Contato"},
                                      {EdFantasia, "Fantasia"},
                                      {EdEndereco, "Endereço"},
                                      {EdBairro, "Bairro"},
                                      {EdCidade, "Cidade"},
                                      {cbestado, "Estado"},
                                      {mecep, "CEP"},
                                      {Edemail, "E-mail"},
                                      {edhome, "Home Page"},
                                      {Memo1, "Observação"}});
    for (QLineEdit* fone : {mefone1, mefone2, mefone3})
        m_conv->campo(fone, TipoCampo::Telefone, QStringLiteral("Telefones"));
    DeclaraCampo(cbsexo, TipoCampo::Lista, QStringLiteral("Sexo"));
    // On entry an empty city gets a preset text; on exit accents are stripped.
    m_conv->aoEntrar(EdCidade, [this] { entraCidade(); });
    m_conv->aoSair(EdCidade, [this] { return saiCidade(); });
    // A birth date is never after today.
    DeclaraCampo(medtnasc, TipoCampo::Data, QStringLiteral("Data Nasc"), RegrasCampo::NaoFutura);
    m_conv->campoData(medtnasc);
    // The rates a new proposal of this insurer copies: percentages with the decimal comma.
    m_conv->campoTaxa(edtaxaPME, QStringLiteral("Taxa PME"));
    m_conv->campoTaxa(edtaxaInd, QStringLiteral("Taxa Ind."));

    // Up arrow = previous field and F12 = Gravar in every data field but the code and the rates.
    const QList<QWidget*> campos = {mecgc,    edie,     ednome,   EdContato, EdFantasia, EdEndereco,
                                    EdBairro, EdCidade, cbestado, mecep,     mefone1,    mefone2,
                                    mefone3,  cbsexo,   medtnasc, Edemail,   edhome,     Memo1};
    for (QWidget* c : campos) {
        // The field is captured by value, so each iteration's key goes back from its own field.
        m_conv->tecla(c, Qt::Key_Up, [c] { FiltroConvencoes::campoAnterior(c); });
        m_conv->tecla(c, Qt::Key_F12, [this] { gravar(); });
    }

    // Enter in the grid is the pick of the receivables form that opened the registry (a double click
    // never is one); without that form it shows the row, as `activated` does.
    const auto enter = [this] {
        // When the receivables form is not the opener, RetornoGrade falls back to escolheLinha,
        // the same as the grid's activated signal.
        RetornoGrade(this, Consulta::Clientes, Gesto::Enter, m_modelo, DBGrid1, [this] { escolheLinha(); });
    };
    m_conv->tecla(DBGrid1, Qt::Key_Return, enter);
    m_conv->tecla(DBGrid1, Qt::Key_Enter, enter);

    // Command order here is new, change, save, delete, cancel, followed by the fill and clear
    // routines.
    m_esq->liga(
        {[this] { novo(); }, [this] { alterar(); }, [this] { gravar(); }, [this] { excluir(); },
         [this] { cancelar(); }},
        [this] { PreencheCliente(); }, [this] { LimpaCliente(); });
    m_esq->painel(P_dados);

    m_pesquisa = m_esq->pesquisa(QStringLiteral("clientes"), QStringLiteral("nome"), m_conv);
    // Row 0 ("N/I") stands for "no insurer" in the producer-account lists: never listed, changed or
    // deleted here.
    m_pesquisa->condicaoFixa(QStringLiteral("`codigo` <> 0"));
}

void TFrmClientes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // std::exchange returns the old flag and sets it, so mostraConsulta runs on the first show
    // only; later shows keep the tab and search as they were.
    if (std::exchange(m_exibido, true))
        return;
    m_esq->mostraConsulta();
}

int TFrmClientes::codigoSelecionado() const {
    const int linha = LinhaAtual(DBGrid1);
    // With no current row the result is 0, the code the fixed search condition keeps out of the
    // grid.
    return linha < 0 ? 0 : m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
}

bool TFrmClientes::aceitaCaractereNome(QChar c) {
    // Built once; digits, the listed punctuation and accented letters are refused, while plain
    // letters and the space pass.
    static const QString recusados =
        QStringLiteral("0123456789<>!@#$%&*()_-+={}[]?;:,.|/~^`\"'") +
        QStringLiteral("¨´çÇâÂàÀãÃéÉêÊèÈíÍîÎìÌæÆôòûùø£ØƒáÁóúñѪº¿®½¼ÓßÔÒõÕµþÚÛÙýÝ");
    return !recusados.contains(c);
}

// --- Routines ---------------------------------------------------------------------------------------

DadosCliente TFrmClientes::dadosTela() const {
    // Starts from the columns m_campos holds, then fills the fields kept outside it.
    DadosCliente d = DadosClienteDoRegistro(m_campos.registro());
    // An empty code field gives 0 through toInt.
    d.codigo = EdCodigo->text().toInt();
    d.cnpjCpf = Digitos(mecgc->text());
    // The first letter of the combo text: MASCULINO gives "M", no selection gives "".
    d.sexo = cbsexo->currentText().left(1);
    d.taxaPME = taxaCliente(edtaxaPME);
    d.taxaInd = taxaCliente(edtaxaInd);
    d.carregado = m_esq->carregado();
    return d;
}

bool TFrmClientes::ValidaCliente() {
    // The returned index points into both this array and MensagensValidaCliente, so the order of
    // the fields here has to match the order PrimeiroCampoClienteVazio checks; -1 means all are
    // filled.
    const int vazio = PrimeiroCampoClienteVazio(dadosTela());
    if (vazio < 0)
        return true;
    QWidget* campos[] = {mecgc, ednome, EdEndereco, EdBairro, EdCidade};
    campos[vazio]->setFocus();
    Mensagens::mostra(this, QString::fromUtf8(kTituloValida), MensagensValidaCliente().at(vazio),
                      Mensagens::Icone::Erro);
    return false;
}

void TFrmClientes::mascaraCnpjCpf(const QString& digitos) {
    // Eleven digits get the CPF mask and fourteen the CNPJ one; the mask is set before the text so
    // the digits fill it.
    mecgc->setInputMask(QString::fromLatin1(digitos.size() < 12 ? kMascaraCpf : kMascaraCnpj));
    mecgc->setText(digitos);
}

void TFrmClientes::PreencheCliente() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const QSqlRecord r = m_modelo->record(linha);
    // The skeleton is given the row as loaded before the fields are filled from it.
    m_esq->carrega(r);
    const DadosCliente d = DadosClienteDoRegistro(r);
    mascaraCnpjCpf(d.cnpjCpf);
    mostraTaxaCliente(edtaxaPME, d.taxaPME);
    mostraTaxaCliente(edtaxaInd, d.taxaInd);
    EdCodigo->setText(QString::number(d.codigo));
    m_campos.preenche(r);
    // "M" and "F" select the combo, an empty value clears it, and any other stored value leaves
    // the combo as it was.
    if (d.sexo == QLatin1String("M"))
        cbsexo->setCurrentIndex(0);
    else if (d.sexo == QLatin1String("F"))
        cbsexo->setCurrentIndex(1);
    else if (d.sexo.isEmpty())
        cbsexo->setCurrentIndex(-1);
}

void TFrmClientes::LimpaCliente() {
    m_esq->esvazia();
    m_campos.limpa();
    // These fields are outside m_campos, so they are cleared here.
    for (QLineEdit* e : {EdCodigo, mecgc, edtaxaPME, edtaxaInd})
        e->clear();
    cbsexo->setCurrentIndex(-1);
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmClientes::novo() {
    // With no mask either length of number can be typed; saiCnpjCpf or a later load sets the mask
    // again.
    mecgc->setInputMask(QString()); // digits are typed freely
    LimpaCliente();
    // Focus starts in the CNPJ/CPF field.
    m_esq->entraEdicao(ControleModo::Edicao::Novo, mecgc);
}

void TFrmClientes::alterar() {
    // Nothing shown to change.
    if (!m_esq->exigeRegistro(EdCodigo, QStringLiteral("Selecione um Cliente"), false))
        return;
    m_esq->entraEdicao(ControleModo::Edicao::Alteracao, mecgc);
}

void TFrmClientes::gravar() {
    // F12 in a field can reach this outside edit mode, so this check makes it do nothing there.
    if (!m_modo->emEdicao())
        return;
    if (!ValidaCliente())
        return;
    // F12 in a data field comes here without the skeleton's check: a date or rate the exit checks
    // refused is not saved as empty.
    if (!ExecutaSlot(this, [&] { ConfereCampos(P_dados); }))
        return;
    // Whether to insert is read before the save, while the mode still says so.
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    const DadosCliente d = dadosTela();
    int codigo = 0;
    RegistroCarregado gravado;
    // GravaCliente returns the saved code and fills gravado with the row as saved; a failure
    // leaves the form in edit mode.
    if (!ExecutaSlot(this, [&] { codigo = GravaCliente(d, novo, m_ctx.usuario(), &gravado); }))
        return;
    // A failure in this reopen is reported but does not stop the code from being shown.
    ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`nome` = ?"), {NomeGravado(d.nome)}); });
    mostraCodigo(codigo, gravado);
    m_modo->voltaConsulta();
}

// Puts the grid on the row of that code and shows it (as read again after the save). Without that row
// the fields keep what was typed, and what the screen holds as loaded is the row as the save left it.
void TFrmClientes::mostraCodigo(int codigo, const RegistroCarregado& gravado) {
    // posiciona reports whether a row with that code is in the reopened grid.
    if (m_esq->posiciona(QStringLiteral("codigo"), codigo)) {
        PreencheCliente();
    } else {
        EdCodigo->setText(QString::number(codigo));
        m_esq->recarrega(gravado);
    }
}

void TFrmClientes::excluir() {
    if (!m_esq->exigeRegistro(EdCodigo, QStringLiteral("Selecione um Cliente"), true))
        return;
    const DadosCliente d = dadosTela();
    // ExecutaSlotOu returns the lambda's result, or false when the call fails, so only a completed
    // deletion reaches the reopen and clear below.
    if (!ExecutaSlotOu(this, false, [&] {
            // Checked before asking, so a client with movements never gets the question.
            if (ClienteComMovimentacao(d.codigo)) {
                Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
                return false;
            }
            const int r = Mensagens::mostra(
                this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
            // No and Cancel both end without deleting.
            if (r != Mensagens::Sim)
                return false;
            // Looked at again under the client's lock: a receivable another station wrote while the
            // question was open keeps the client.
            if (!ExcluiClienteBanco(d, m_ctx.usuario())) {
                Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
                return false;
            }
            return true;
        }))
        return;
    // The grid is read again so the deleted row disappears, and the fields are emptied.
    ExecutaSlot(this, [&] { m_modelo->reabre(); });
    LimpaCliente();
}

void TFrmClientes::cancelar() {
    m_modo->CancelaOuSai();
}

void TFrmClientes::escolheLinha() {
    m_esq->escolheLinha();
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmClientes::saiCnpjCpf() {
    // The typed text reduced to digits; an empty field is left without any check.
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    // Only 11 or 14 digits are taken without a question; any other count asks whether to go on.
    if (digitos.size() == 11 || digitos.size() == 14) {
        // Looked up only while the name is still empty, as on a fresh entry.
        if (ednome->text().isEmpty()) {
            bool existe = false;
            // If the lookup fails, leaving the field is still allowed.
            if (!ExecutaSlot(this, [&] { existe = CnpjCpfCadastrado(digitos); }))
                return true;
            if (existe) {
                MensagemSimples(this, QStringLiteral("Registro já cadastrado!"));
                // The edit is cancelled and the search shows the client already holding that
                // number.
                m_modo->CancelaOuSai();
                ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`cnpj_cpf` = ?"), {digitos}); });
                return true;
            }
        }
        mascaraCnpjCpf(digitos);
        return true;
    }
    const int r = Mensagens::mostra(this, QStringLiteral("Atenção"),
                                    QStringLiteral("CNPJ/CPJ Inválido. Deseja Prosseguir?"),
                                    Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao);
    // No: back to the number, as typed, to correct it.
    if (r != Mensagens::Sim) {
        mecgc->setFocus();
        // Returning false keeps focus on the number.
        return false;
    }
    // Yes moves on to I.E./RG with the number left unmasked.
    edie->setFocus();
    return true;
}

void TFrmClientes::entraCidade() {
    // The preset only goes into an empty city and is selected, so typing replaces it.
    if (!EdCidade->text().isEmpty())
        return;
    PoeTextoSelecionado(EdCidade, QStringLiteral("RAV IRUZ"));
}

bool TFrmClientes::saiCidade() {
    // Always accepts; only the accents of a non-empty city are removed.
    if (!EdCidade->text().isEmpty())
        EdCidade->setText(RemoveAcentos(EdCidade->text()));
    return true;
}

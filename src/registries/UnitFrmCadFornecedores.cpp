/*
 * Runs the people registry dialog: a search tab whose grid lists rows of the fornecedores table, a
 * general data tab, an employee data tab, and more employee tabs added by AbasFuncionario. An
 * EsqueletoRegistro builds the tabs, buttons and search, and drives the browse and edit states
 * through callbacks to this form's novo, alterar, gravar, excluir and cancelar. PreencheFornecedor
 * and LimpaFornecedor move the grid's current row into both panels or clear them. Rules attached
 * through FiltroConvencoes check the document numbers, the plan account, the branch and the
 * salesperson's nickname as fields are left.
 */
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmRelFornecedor.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "registries/AbasFuncionario.h"
#include "registries/ConsultaF10.h"
#include "registries/PaineisFornecedor.h"
#include "registries/RelatoriosFuncionario.h"
#include "registries/core/Empresas.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Grid columns of the search tab.
const QList<QPair<QString, QString>> kColunasGrade = {
    {QStringLiteral("codigo"), QStringLiteral("Código")},
    {QStringLiteral("nome"), QStringLiteral("Nome")},
    {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
    {QStringLiteral("ativo"), QStringLiteral("Ativo")},
    {QStringLiteral("fone1"), QStringLiteral("Telefone")},
    {QStringLiteral("fone2"), QStringLiteral("Telefone")},
    {QStringLiteral("fone3"), QStringLiteral("Telefone")},
    {QStringLiteral("email"), QStringLiteral("E-mail")},
};

} // namespace

TFrmCadFornecedores::TFrmCadFornecedores(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("FrmCadFornecedores"));
    setWindowTitle(TituloCadastro(m_modo));
    m_modelo = new ModeloRegistro(this);
    m_modelo->defineColunaAtivo(QStringLiteral("ativo"));
    m_esq = new EsqueletoRegistro(this, m_modelo);
    m_modoTela = m_esq->modo();
    // The order matters: montaTela creates P_dados and m_func, ligaEventos creates m_conv and
    // attaches the rules to those widgets, and ligaAbasFuncionario then hands m_conv to the extra
    // tabs.
    montaTela();
    ligaEventos();
    ligaAbasFuncionario();
}

TFrmCadFornecedores::~TFrmCadFornecedores() = default;

void TFrmCadFornecedores::defineModo(ModoCadastro modo) {
    m_modo = modo;
    setWindowTitle(TituloCadastro(modo));
    // The mode is kept as a flag by emptiness: "S" for the employees mode, empty otherwise.
    // pesquisa passes !isEmpty() to the search SQL.
    ModoFuncionario = modo == ModoCadastro::Funcionarios ? QStringLiteral("S") : QString();
}

void TFrmCadFornecedores::montaTela() {
    PageControl1 = m_esq->abas();

    // Search tab.
    using C = PesquisaRegistro::Criterio;
    QWidget* tabConsulta = m_esq->abaConsulta(QStringLiteral("Consulta"), "TabConsulta",
                                              {{"rbcodigo", "Código", QString(), C::Igual},
                                               {"rbnome", "Nome", QString(), C::Igual},
                                               {"rbFantasia", "Fantasia", QString(), C::Igual},
                                               {"rbcnpj", "CNPJ", QString(), C::Igual},
                                               {"rbgeral", "Geral", QString(), C::Todos},
                                               {"rbCPF", "CPF", QString(), C::Igual}},
                                              "rbnome", kColunasGrade);
    // abaConsulta created each radio button under the object name given above. Each is fetched by
    // that name into its member, so pesquisa can compare the checked button against them.
    for (auto [membro, nome] : {std::pair{&rbcodigo, "rbcodigo"}, std::pair{&rbnome, "rbnome"},
                                std::pair{&rbFantasia, "rbFantasia"}, std::pair{&rbcnpj, "rbcnpj"},
                                std::pair{&rbgeral, "rbgeral"}, std::pair{&rbCPF, "rbCPF"}})
        *membro = m_esq->opcao(nome);
    edpesquisa = m_esq->campoPesquisa();
    edpesquisa->setMaxLength(70);
    DBGrid1 = m_esq->grade();
    DBGrid1->verticalHeader()->hide();
    m_esq->rodapeConsulta(
        Cria<QLabel>("Label1", QStringLiteral("Pressione: F12 para Ativar/Desativar"), tabConsulta), true);

    // General data tab.
    QVBoxLayout* ld = m_esq->abaCadastro(QStringLiteral("Dados Gerais"), "TabDados");
    QWidget* tabDados = m_esq->paginaCadastro();
    QWidget* Panel1 = m_esq->barra(tabDados);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    btgravar = m_esq->botao("btgravar");
    btalterar = m_esq->botao("btalterar");
    btcancelar = m_esq->botao("btcancelar");
    // The Cliente button starts hidden and disabled; its click goes to CopiaCliente.
    btCliente = BotaoRegistro(Panel1, "btCliente", QStringLiteral("Cliente"));
    btCliente->hide();
    btCliente->setEnabled(false);
    ld->addWidget(Panel1);

    P_dados = new PainelDadosGerais(tabDados);
    ld->addWidget(P_dados, 1);

    // Employee data tab.
    m_func = new AbaDadosFuncionario;
    m_esq->navegacao(m_func->navegacao);
    // The code treats this tab as index 2, after search (0) and general data (1);
    // alterarFuncionario and regraFuncao switch to it by that index.
    PageControl1->addTab(m_func, QStringLiteral("Dados Funcionário"));

    // Both panels and both Gravar buttons start disabled, so nothing can be edited until a command
    // switches to edit mode.
    P_dados->setEnabled(false);
    m_func->P_dadosF->setEnabled(false);
    btgravar->setEnabled(false);
    m_func->btgravarF->setEnabled(false);
    resize(900, 600);
}

void TFrmCadFornecedores::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    Maiusculas(P_dados->ednome);
    Maiusculas(P_dados->cbestado);
    Minusculas(P_dados->Edemail);
    Minusculas(P_dados->edhome);
    Minusculas(P_dados->edplanoconta);
    P_dados->declaraCampos(m_conv);
    m_func->declaraCampos(m_conv);
    // The branch combo must hold a name found in empresas when it is left. gravar repeats the
    // lookup when saving.
    m_conv->campoCadastrado(m_func->cbfilial, QStringLiteral("empresas"), QStringLiteral("nome"),
                            QStringLiteral("Filial não Cadastrada!"));

    // Searches.
    m_esq->pesquisaPropria(
        m_conv, [this](QAbstractButton* marcada, const QString& texto) { pesquisa(marcada, texto); });
    // Every search lists whole rows of the table ("SELECT * FROM fornecedores").
    m_esq->registro(QStringLiteral("fornecedores"));

    // Grid keys and double click.
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { retornoGrade(false); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { retornoGrade(false); });
    m_conv->tecla(DBGrid1, Qt::Key_Delete, [this] { excluiDaGrade(); });
    // F12 switches the row's active flag; F5 runs the end-of-service routine on the inactive rows.
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { alternaAtivo(); });
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { finalizaAtendimento(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { retornoGrade(true); });

    // States.
    m_esq->liga(
        {[this] { novo(); }, [this] { alterar(); }, [this] { gravar(); }, [this] { excluir(); },
         [this] { cancelar(); }},
        [this] { PreencheFornecedor(); }, [this] { LimpaFornecedor(); });
    m_esq->painel(P_dados);
    m_esq->painel(m_func->P_dadosF);
    // The employee bar reuses the form's gravar and cancelar. Only its Alterar differs, because
    // alterarFuncionario needs a row shown and opens tab 2.
    connect(m_func->btalterarF, &QPushButton::clicked, this, [this] { alterarFuncionario(); });
    connect(m_func->btgravarF, &QPushButton::clicked, this, [this] { gravar(); });
    connect(m_func->btcancelarF, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(m_esq->botao("btrelatorio"), &QPushButton::clicked, this,
                [this] { AbreRelFornecedor(this, m_ctx, P_dados->EdCodigo->text()); });

    // Field rules. Leaving the type (or the notes) by Tab or Enter goes on to the field it leads to;
    // a click on another field leaves the focus where the user clicked.
    m_conv->aoSair(P_dados->cbtipo, [this] {
        if (m_conv->razaoSaida() == Qt::MouseFocusReason)
            return true;
        if (letraTipo() == QLatin1String("J"))
            P_dados->mecgc->setFocus();
        else
            P_dados->mecpf->setFocus();
        return true;
    });
    // Entering a company-only field while the type is F, or a person-only one while it is J, jumps
    // to the name, so Tab passes over documents that do not apply. With no type chosen, neither
    // jump happens.
    for (QLineEdit* e : {P_dados->mecgc, P_dados->edie, P_dados->edim})
        m_conv->aoEntrar(e, [this] {
            if (letraTipo() == QLatin1String("F"))
                P_dados->ednome->setFocus();
        });
    for (QLineEdit* e : {P_dados->mecpf, P_dados->edrg, P_dados->meorgao})
        m_conv->aoEntrar(e, [this] {
            if (letraTipo() == QLatin1String("J"))
                P_dados->ednome->setFocus();
        });
    m_conv->aoSair(P_dados->mecgc, [this] { return regraCnpj(); });
    m_conv->aoSair(P_dados->mecpf, [this] { return regraCpf(); });
    m_conv->aoSair(P_dados->Memo1, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason)
            btgravar->setFocus();
        return true;
    });
    // The nickname check only warns and moves focus; leaving the function field is never refused.
    m_conv->aoSair(P_dados->EdFuncao, [this] {
        regraFuncao();
        return true;
    });
    m_conv->aoSair(P_dados->edplanoconta, [this] { return regraPlanoConta(); });

    // The plan-account field is itself a caller of the chart-of-accounts lookup.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::CadFornecedores));
    m_chamador->destino(Consulta::PlanoContas, P_dados->edplanoconta);
    ConsultaF10(m_conv, P_dados->edplanoconta,
                [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });
}

void TFrmCadFornecedores::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // mostraForm runs only on the first show, so showing the dialog again keeps the current search
    // and fields.
    if (!m_exibido) {
        m_exibido = true;
        mostraForm();
    }
}

void TFrmCadFornecedores::mostraForm() {
    ExecutaSlot(this, [&] {
        // The branch names are reloaded with no selection and empty edit text, so a new row starts
        // without a branch.
        m_func->cbfilial->clear();
        m_func->cbfilial->addItems(NomesEmpresas());
        m_func->cbfilial->setCurrentIndex(-1);
        m_func->cbfilial->setEditText(QString());
        // Full HR access means level '5' in the Rh area. With it, salary and bonus are shown and
        // filled, and the search starts by name. Without it, they are masked as passwords, cleared
        // on fill, and the search starts by fantasy name.
        m_rhCompleto = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Rh)) == QLatin1Char('5');
    });
    m_abas->mostraForm(AreaCadastro(m_modo));
    // The grid stays empty until a search, so linhaAtual returns null and the row commands do
    // nothing.
    m_modelo->fecha();
    aplicaPermissoes();
    PageControl1->setCurrentIndex(0);
    if (m_rhCompleto)
        rbnome->setChecked(true);
    else
        rbFantasia->setChecked(true);
    for (QLineEdit* e : {m_func->edsalario, m_func->edpremio})
        e->setEchoMode(m_rhCompleto ? QLineEdit::Normal : QLineEdit::Password);
    edpesquisa->setFocus();
}

void TFrmCadFornecedores::aplicaPermissoes() {
    // The registry's level table, read in the area of the mode the form was opened in.
    const TabelaPermissoes cadastro = TabelaPermissoes::cadastro();
    TabelaPermissoes tabela(AreaCadastro(m_modo));
    // Each level 1 to 5 takes the registry's commands for that level. For example, a level-3 user
    // in the employees area gets the registry's level-3 commands.
    for (const char n : {'1', '2', '3', '4', '5'})
        tabela.nivel(QLatin1Char(n), cadastro.comandos(QLatin1Char(n)));
    m_modoTela->AplicaPermissoes(tabela, m_ctx.usuario());
    // Permissions change which buttons are enabled, so the employee bar is copied afterwards.
    sincronizaBarraFuncionario();
}

// The employee tab's bar follows the general one: its Alterar as Alterar, its Gravar as Gravar, its
// cancel button's caption as the general one's.
void TFrmCadFornecedores::sincronizaBarraFuncionario() {
    m_func->btalterarF->setEnabled(btalterar->isEnabled());
    m_func->btgravarF->setEnabled(btgravar->isEnabled());
    m_func->btcancelarF->setText(btcancelar->text());
}

void TFrmCadFornecedores::modoEdicao(bool novo) {
    // Every switch into editing goes through here, so the employee bar follows the general one.
    m_modoTela->ModoEdicao(novo ? ControleModo::Edicao::Novo : ControleModo::Edicao::Alteracao);
    sincronizaBarraFuncionario();
}

QString TFrmCadFornecedores::letraTipo() const {
    return P_dados->letraTipo();
}

// --- Search -----------------------------------------------------------------------------------------

void TFrmCadFornecedores::abreResultado(const ComandoSql& comando, bool geral) {
    m_esq->pesquisaRegistro()->abreComando(comando.texto, comando.valores, geral);
}

// Any button other than the five named ones, rbgeral included, maps to Geral, and only Geral
// passes true as the geral flag.
void TFrmCadFornecedores::pesquisa(QAbstractButton* marcada, const QString& texto) {
    const OpcaoPesquisa opcao = marcada == rbcodigo     ? OpcaoPesquisa::Codigo
                                : marcada == rbnome     ? OpcaoPesquisa::Nome
                                : marcada == rbFantasia ? OpcaoPesquisa::Fantasia
                                : marcada == rbcnpj     ? OpcaoPesquisa::Cnpj
                                : marcada == rbCPF      ? OpcaoPesquisa::Cpf
                                                        : OpcaoPesquisa::Geral;
    abreResultado(SqlPesquisaFornecedor(opcao, texto, !ModoFuncionario.isEmpty()),
                  opcao == OpcaoPesquisa::Geral);
}

const QSqlRecord* TFrmCadFornecedores::linhaAtual() {
    if (!m_modelo->aberto() || m_modelo->rowCount() == 0)
        return nullptr;
    // A grid with no current row (LinhaAtual below 0) falls back to row 0. The record is copied
    // into m_linha, so the pointer stays valid until the next call.
    m_linha = m_modelo->record(qMax(0, LinhaAtual(DBGrid1)));
    return &m_linha;
}

// Moves the grid to the row with that code. If no row has it, for example after a delete, the grid
// goes to the first row; with no rows it does nothing.
void TFrmCadFornecedores::posicionaCodigo(int codigo) {
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")).toInt() == codigo) {
            PosicionaLinha(DBGrid1, i);
            return;
        }
    if (m_modelo->rowCount() > 0)
        PosicionaLinha(DBGrid1, 0);
}

void TFrmCadFornecedores::retornoGrade(bool duploClique) {
    const QSqlRecord* linha = linhaAtual();
    // When another screen opened this form as a lookup, the pick writes the row there: Escrito
    // closes the dialog with accept, NadaEscrito keeps it open. Only with no caller is the row
    // opened on the general data tab. RetornoConsulta receives the null row too.
    switch (
        RetornoConsulta(Consulta::CadFornecedores, duploClique ? Gesto::DuploClique : Gesto::Enter, linha)) {
    case RetornoPick::Escrito:
        accept();
        return;
    case RetornoPick::NadaEscrito:
        return;
    case RetornoPick::SemChamador:
        break;
    }
    if (!linha)
        return;
    PreencheFornecedor();
    PageControl1->setCurrentIndex(1);
}

void TFrmCadFornecedores::excluiDaGrade() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    const int codigo = linha->value(QStringLiteral("codigo")).toInt();
    const QString nome = linha->value(QStringLiteral("nome")).toString();
    // The code of the row above is read before the delete (row 0 uses its own), so after the
    // reopen the grid lands beside the removed row. For example, deleting grid row 4 positions on
    // the code that was at row 3.
    const int atual = qMax(0, LinhaAtual(DBGrid1));
    const int anterior = m_modelo->valor(qMax(0, atual - 1), QStringLiteral("codigo")).toInt();
    ExecutaSlot(this, [&] {
        // The grid path passes no note, unlike excluir, which records the document digits. A false
        // result is reported as a row with movements.
        if (!ExcluiFornecedor(codigo, nome, QString(), m_ctx, m_esq->carregadoDaLinha(atual), m_modo)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        m_modelo->reabre();
        posicionaCodigo(anterior);
    });
}

void TFrmCadFornecedores::alternaAtivo() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    const int codigo = linha->value(QStringLiteral("codigo")).toInt();
    ExecutaSlot(this, [&] {
        // The toggle is written through a RegistroCarregado built from the grid row. gravouColuna
        // then records the new value as this form's own write of that row before the grid is
        // reopened.
        const QString ativo = AlternaAtivoFornecedor(
            RegistroCarregado(QStringLiteral("fornecedores"), QStringLiteral("codigo"), *linha), m_modo);
        m_esq->gravouColuna(codigo, QStringLiteral("ativo"), ativo);
        m_modelo->reabre();
        posicionaCodigo(codigo);
    });
}

void TFrmCadFornecedores::finalizaAtendimento() {
    ExecutaSlot(this, [&] {
        // The inactive rows are listed first and their codes collected; only Sim removes their
        // commissions. The default answer is Nao, and then the grid keeps showing the inactive
        // list.
        abreResultado(SqlFornecedoresInativos());
        QList<int> codigos;
        for (int i = 0; i < m_modelo->rowCount(); ++i)
            codigos << m_modelo->valor(i, QStringLiteral("codigo")).toInt();
        const int r =
            Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Finalizar Atendimento ?"),
                              Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao, Mensagens::Nao);
        if (r == Mensagens::Sim)
            RemoveComissoesInativos(codigos);
    });
}

// --- Fill and clear ---------------------------------------------------------------------------------

void TFrmCadFornecedores::PreencheFornecedor() {
    const QSqlRecord* linha = linhaAtual();
    if (!linha)
        return;
    // A copy, so the record being filled does not depend on m_linha.
    const QSqlRecord r = *linha;
    // The skeleton keeps the row as it was loaded; dadosDaTela passes it to the save, and excluir
    // passes it to the delete.
    m_esq->carrega(r);
    P_dados->preenche(r);
    m_func->preenche(r, m_rhCompleto);
    ExecutaSlot(this, [&] {
        preencheFilial(r.value(QStringLiteral("empresa")));
        preenchePlanoConta(r.value(QStringLiteral("planoconta")).toString());
    });
    // The extra employee tabs follow the row shown, by its code and name.
    m_abas->defineFuncionario(r.value(QStringLiteral("codigo")).toInt(),
                              r.value(QStringLiteral("nome")).toString());
}

void TFrmCadFornecedores::preencheFilial(const QVariant& empresa) {
    // Only the edit text is set; gravar reads currentText and turns the name back into a code.
    m_func->cbfilial->setEditText(NomeEmpresa(empresa.toInt()));
}

void TFrmCadFornecedores::preenchePlanoConta(const QString& codigo) {
    // A code with no description clears both the code and its label. A stored code that is no
    // longer found therefore shows empty, and gravar sends the empty field unless a code is typed
    // again.
    const std::optional<QString> descricao = DescricaoDoPlanoConta(codigo);
    if (!descricao) {
        P_dados->edplanoconta->clear();
        P_dados->lbplanoconta->clear();
        return;
    }
    P_dados->edplanoconta->setText(codigo);
    P_dados->lbplanoconta->setText(*descricao);
}

void TFrmCadFornecedores::LimpaFornecedor() {
    m_esq->esvazia();
    P_dados->limpa();
    m_func->limpa();
    // m_abas is created last in the constructor, so a clear that comes earlier skips it.
    if (m_abas)
        m_abas->defineFuncionario(0, QString());
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmCadFornecedores::novo() {
    LimpaFornecedor();
    modoEdicao(true);
    PageControl1->setCurrentIndex(1);
    // Index -1 leaves the type empty, so the user must choose; until then the focus jumps tied to
    // F and J do not happen.
    P_dados->cbtipo->setCurrentIndex(-1);
    P_dados->cbtipo->setFocus();
}

void TFrmCadFornecedores::alterar() {
    modoEdicao(false);
    PageControl1->setCurrentIndex(1);
    P_dados->cbtipo->setFocus();
}

void TFrmCadFornecedores::alterarFuncionario() {
    // An empty code label means no row is shown on the employee tab.
    if (m_func->lbcodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Consulte um Registro"));
        PageControl1->setCurrentIndex(0);
        return;
    }
    modoEdicao(false);
    PageControl1->setCurrentIndex(2);
    m_func->edapelido->setFocus();
}

void TFrmCadFornecedores::cancelar() {
    m_modoTela->CancelaOuSai();
    sincronizaBarraFuncionario();
}

DadosFornecedor TFrmCadFornecedores::dadosDaTela() const {
    DadosFornecedor d;
    P_dados->copiaPara(d);
    m_func->copiaPara(d);
    d.carregado = m_esq->carregado();
    d.modo = m_modo;
    return d;
}

void TFrmCadFornecedores::gravar() {
    // The code field is read only for a change; a new row gets its key from GravaFornecedor.
    const bool novo = m_modoTela->edicao() == ControleModo::Edicao::Novo;
    std::optional<int> codigo;
    if (!novo) {
        bool ok = false;
        const int c = P_dados->EdCodigo->text().trimmed().toInt(&ok);
        // An empty or non-numeric code means no row is loaded, so nothing is saved.
        if (!ok) {
            Mensagens::informa(this, QStringLiteral("Selecione um Fornecedor"));
            return;
        }
        codigo = c;
    }
    ExecutaSlot(this, [&] {
        // The employee tab's Gravar comes here without the skeleton's check of the fields' kinds.
        ConfereCampos(this);
        DadosFornecedor d = dadosDaTela();
        const QString filial = m_func->cbfilial->currentText();
        if (!filial.isEmpty()) {
            // A branch that names none now (deleted at another station since the list was read) is refused
            // as its field's exit check refuses it, never replaced by another.
            const std::optional<int> e = CodigoEmpresaPorNome(filial);
            if (!e)
                throw Recusa(QStringLiteral("Filial não Cadastrada!"), m_func->cbfilial->objectName());
            d.empresa = *e;
        }
        // chave is the code of the row written. A new row is found again by searching its name; a
        // change reopens the current search. In both cases the grid moves to chave and the fields
        // are refilled from the database.
        const int chave = GravaFornecedor(d, codigo, m_rhCompleto, m_ctx);
        if (novo)
            abreResultado(SqlFornecedorPorNome(d.nome));
        else
            m_modelo->reabre();
        posicionaCodigo(chave);
        PreencheFornecedor();
        m_modoTela->voltaConsulta();
        sincronizaBarraFuncionario();
    });
}

void TFrmCadFornecedores::excluir() {
    if (P_dados->EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Fornecedor"));
        PageControl1->setCurrentIndex(0);
        edpesquisa->setFocus();
        return;
    }
    const int codigo = P_dados->EdCodigo->text().toInt();
    ExecutaSlot(this, [&] {
        // Rows with movements are refused before asking. ExcluiFornecedor can still refuse one
        // afterwards, with the same message.
        if (FornecedorComMovimentacao(codigo)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        const int r = Mensagens::mostra(
            this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
            Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
        if (r != Mensagens::Sim)
            return;
        // The note records the CNPJ and CPF digits separated by a space. For example, with no CPF
        // it is the CNPJ digits followed by a space.
        const QString obs =
            Digitos(P_dados->mecgc->text()) + QLatin1Char(' ') + Digitos(P_dados->mecpf->text());
        if (!ExcluiFornecedor(codigo, P_dados->ednome->text(), obs, m_ctx, m_esq->carregado(), m_modo)) {
            Mensagens::aviso(this, QStringLiteral("Fornecedor com Movimentação"));
            return;
        }
        LimpaFornecedor();
        // The deleted row leaves the grid too, so it cannot be shown or changed again.
        m_modelo->reabre();
    });
}

// --- Field rules ------------------------------------------------------------------------------------

// Opens the rows with this taxpayer number; when there is one, the new row is dropped and the existing
// one stays in the search grid.
bool TFrmCadFornecedores::duplicado(bool cnpj, const QString& numero) {
    // If the search fails, the number counts as not registered and the insert goes on.
    if (!ExecutaSlot(this, [&] { abreResultado(SqlFornecedorPorDocumento(cnpj, numero)); }))
        return false;
    if (m_modelo->rowCount() == 0)
        return false;
    MensagemSimples(this, QStringLiteral("Fornecedor já cadastrado!"));
    // cancelar drops the insert, and the grid now holds the row already registered.
    cancelar();
    return true;
}

// What the two document rules share: outside an insert nothing is checked; a number typed must be
// valid (else the message, the focus back and false) and, with no name typed yet, is looked up among the
// registered ones. No number typed: nothing, each rule then has its own.
std::optional<bool> TFrmCadFornecedores::regraDocumento(bool cnpj) {
    if (m_modoTela->edicao() != ControleModo::Edicao::Novo)
        return true;
    QLineEdit* campo = cnpj ? P_dados->mecgc : P_dados->mecpf;
    const QString numero = Digitos(campo->text());
    if (numero.isEmpty())
        return std::nullopt;
    // Length is checked before the digits: 14 for a CNPJ, 11 for a CPF. For example, a CPF typed
    // with 10 digits fails without calling ValidaCPF.
    if (cnpj ? (numero.size() != 14 || !ValidaCNPJ(numero)) : (numero.size() != 11 || !ValidaCPF(numero))) {
        campo->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          cnpj ? QStringLiteral("CNPJ inválido") : QStringLiteral("C.P.F. inválido"),
                          Mensagens::Icone::Erro);
        return false;
    }
    // Once a name is typed, the lookup is skipped; its result never changes the return value.
    if (P_dados->ednome->text().isEmpty())
        duplicado(cnpj, numero);
    return true;
}

bool TFrmCadFornecedores::regraCnpj() {
    // A value from regraDocumento decides the result; only an empty number falls through to the
    // check by type.
    if (const std::optional<bool> r = regraDocumento(true))
        return *r;
    if (letraTipo() == QLatin1String("J")) {
        // A company without a CNPJ may go on; Nao cancels the whole insert. Leaving the field is
        // allowed either way.
        const int r = Mensagens::mostra(this, QStringLiteral("CNPJ não Informado"),
                                        QStringLiteral("Deseja prosseguir?"), Mensagens::Icone::Pergunta,
                                        Mensagens::Sim | Mensagens::Nao);
        if (r != Mensagens::Sim)
            cancelar();
    }
    return true;
}

bool TFrmCadFornecedores::regraCpf() {
    if (const std::optional<bool> r = regraDocumento(false))
        return *r;
    // A person needs a CPF, so leaving it empty is refused and the focus returns; a company may
    // leave it empty.
    if (letraTipo() == QLatin1String("F")) {
        P_dados->mecpf->setFocus();
        Mensagens::informa(this, QStringLiteral("C.P.F. Obrigatório"));
        return false;
    }
    return true;
}

void TFrmCadFornecedores::regraFuncao() {
    // Both as they are stored: without the blanks typed at their ends.
    if (!EhFuncaoVendedor(P_dados->EdFuncao->text()) || !NomeGravado(m_func->edapelido->text()).isEmpty())
        return;
    Mensagens::informa(this, QStringLiteral("Preencha o Apelido do Vendedor(a)!"));
    // The employee tab is opened on the nickname, which the save needs for a salesperson.
    PageControl1->setCurrentIndex(2);
    m_func->edapelido->setFocus();
}

bool TFrmCadFornecedores::regraPlanoConta() {
    const QString codigo = P_dados->edplanoconta->text();
    if (codigo.isEmpty()) {
        P_dados->lbplanoconta->clear();
        return true;
    }
    // A code missing from planocontas is refused; a code that is found shows its description, or
    // an empty label when it has none.
    if (!VerificaCadastrado(P_dados->edplanoconta, QStringLiteral("planocontas"), QStringLiteral("codigo"),
                            QStringLiteral("Plano de Conta não Localizado")))
        return false;
    ExecutaSlot(this,
                [&] { P_dados->lbplanoconta->setText(DescricaoDoPlanoConta(codigo).value_or(QString())); });
    return true;
}

// --- Employee records, notice letter, copy into clients ---------------------------------------------

void TFrmCadFornecedores::ligaAbasFuncionario() {
    // The extra tabs get cancelar, so they can leave editing the same way the form does.
    m_abas = new AbasFuncionario(PageControl1, m_conv, m_ctx, [this] { cancelar(); });
    // The branch tab's own write of a producer's branch is no other station's change of the row shown.
    connect(m_abas, &AbasFuncionario::filialDefinida, this, [this](int produtor, int empresa) {
        m_esq->gravouColuna(produtor, QStringLiteral("empresa"), empresa);
    });
    // The notice button is added to the employee bar only when a Panel2 child exists. It starts
    // hidden and disabled.
    BitBtn3 = BotaoRegistro(m_func->P_dadosF->parentWidget(), "BitBtn3", QStringLiteral("Aviso Prévio"),
                            QStringLiteral("Relatório"));
    if (auto* barra = findChild<QWidget*>(QStringLiteral("Panel2")))
        barra->layout()->addWidget(BitBtn3);
    BitBtn3->hide();
    BitBtn3->setEnabled(false);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { AvisoPrevio(); });
    connect(btCliente, &QPushButton::clicked, this, [this] { CopiaCliente(); });
}

void TFrmCadFornecedores::AvisoPrevio() {
    if (P_dados->EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Consulte um Funcionário(a)!"));
        PageControl1->setCurrentIndex(0);
        edpesquisa->setFocus();
        return;
    }
    const int codigo = P_dados->EdCodigo->text().toInt();
    // A blank admission date is replaced by DataVazia before the letter text is composed.
    const QString admissao =
        isBlankDate(m_func->medtadmissao->text()) ? DataVazia() : m_func->medtadmissao->text();
    ExecutaSlot(this, [&] {
        // The grid is reopened on this one row, then the employee's data are read; with none, no
        // letter is shown.
        abreResultado(SqlFornecedorPorCodigo(codigo));
        const std::optional<FuncionarioAviso> funcionario = FuncionarioAvisoPrevio(codigo);
        if (!funcionario)
            return;
        const Relatorio::Definicao carta =
            DefinicaoAvisoPrevio(TextoAvisoPrevio(admissao), TimbreDaFilial(m_ctx.filial()));
        Relatorio::visualiza(carta.monta(LinhasAvisoPrevio(*funcionario)), this);
    });
}

void TFrmCadFornecedores::CopiaCliente() {
    if (P_dados->EdCodigo->text().isEmpty())
        return;
    const int r = Mensagens::mostra(this, QStringLiteral("Quorvel"),
                                    QStringLiteral("Deseja Inserir o Fornecedor em Cliente?"),
                                    Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao);
    if (r != Mensagens::Sim)
        return;
    ExecutaSlot(this, [&] {
        // The copy takes the fields as they are shown, including unsaved edits. A false result is
        // reported as a client already inserted.
        if (!CopiaFornecedorEmCliente(dadosDaTela(), m_ctx))
            Mensagens::informa(this, QStringLiteral("Cliente já Inserido"));
    });
}

/*
 * Runs the head-office and branch registry on EsqueletoRegistro: a search tab over `empresas` and
 * a data tab with the branch's fields. The skeleton calls PreencheEmpresa and LimpaEmpresa and
 * runs the four commands handed to it by liga. Saving reads the fields into DadosEmpresa, calls
 * GravaEmpresa, reopens the search by name and shows the saved code. F12 on the grid flips the
 * active flag of the current row; F12 in the data panel saves.
 */
#include "registries/UnitFrmEmpresas.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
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
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

// Shorthand that returns a field's text as typed, without trimming.
QString texto(const QLineEdit* ed) {
    return ed->text();
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmEmpresas::TFrmEmpresas(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    m_empresas = new ModeloRegistro(this);
    // The model gets `ativo` as its active-flag column.
    m_empresas->defineColunaAtivo(QStringLiteral("ativo"));
    m_esq = new EsqueletoRegistro(this, m_empresas);
    m_modo = m_esq->modo();
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->defineEscFecha(true);
    // Up arrow inside the data panel goes back to the previous field.
    m_conv->defineSetaAcimaVolta(P_dados);

    m_pesquisa = m_esq->pesquisa(QStringLiteral("empresas"), QStringLiteral("nome"), m_conv);
    // Only four commands are wired: new, change, save, delete.
    m_esq->liga(
        {[this] { Novo(); }, [this] { Alterar(); }, [this] { Gravar(); }, [this] { Excluir(); }},
        [this] { PreencheEmpresa(); }, [this] { LimpaEmpresa(); });
    m_esq->painel(P_dados);
    // The listing button has no listing in this registry.

    // Field rules.
    m_conv->campo(mecgc, TipoCampo::CpfCnpj, QStringLiteral("CNPJ/CPF"));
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
                                      {edhome, "Home Page"}});
    for (QLineEdit* fone : {mefone1, mefone2, mefone3})
        m_conv->campo(fone, TipoCampo::Telefone, QStringLiteral("Telefones"));
    // The number field takes only digits and runs saiCnpjCpf on exit.
    m_conv->filtraCaracteres(mecgc, SoDigitos);
    m_conv->aoSair(mecgc, [this] { return saiCnpjCpf(); });
    m_conv->filtraCaracteres(ednome, CaractereNomeEmpresaAceito);
    // The preset text only goes into an empty city.
    m_conv->aoEntrar(EdCidade, [this] {
        if (EdCidade->text().isEmpty())
            PoeTextoSelecionado(EdCidade, QStringLiteral("RAV IRUZ"));
    });
    m_conv->aoSair(EdCidade, [this] {
        // Runs on an empty field too and always accepts.
        EdCidade->setText(RemoveAcentos(EdCidade->text()));
        return true;
    });

    // Keys: F12 on the grid switches the active flag; in a data field it saves.
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { AlternaAtivoGrade(); });
    // Saves only while the Gravar button is enabled.
    m_conv->tecla(P_dados, Qt::Key_F12, [this] {
        if (btgravar->isEnabled())
            Gravar();
    });
    connect(DBGrid1, &QAbstractItemView::activated, m_esq, &EsqueletoRegistro::escolheLinha);

    // Permissions come from the tabelas table, not the registry one.
    m_modo->AplicaPermissoes(TabelaPermissoes::tabelas(), m_ctx.usuario());
    PageControl1->setCurrentWidget(m_esq->paginaConsulta());
}

TFrmEmpresas::~TFrmEmpresas() = default;

void TFrmEmpresas::montaTela() {
    setWindowTitle(QStringLiteral("Cadastro de Matriz/Filiais"));
    PageControl1 = m_esq->abas();

    // Search tab.
    m_esq->abaConsulta(
        QStringLiteral("Consulta"), "tsConsulta", OpcoesCadastro(), "rbnome",
        ColunasCadastro({"codigo", "nome", "fantasia", "cidade", "cnpj_cpf", "endereco", "fone1"}));
    edpesquisa = m_esq->campoPesquisa();
    DBGrid1 = m_esq->grade();
    // The footer carries the F12 hint.
    m_esq->rodapeConsulta(Cria<QLabel>("lbF12", QStringLiteral("Pressione: F12 para Ativar/Desativar"),
                                       m_esq->paginaConsulta()));

    // Data tab: the fields first, so that Enter from the last field reaches Gravar.
    QVBoxLayout* ld = m_esq->abaCadastro(QStringLiteral("Cadastro"), "tsCadastro");
    QWidget* tsCadastro = m_esq->paginaCadastro();
    P_dados = Cria<QFrame>("P_dados", tsCadastro);
    auto* g = new QGridLayout(P_dados);
    int linha = 0;
    // Caption in grid column coluna*2, widget in coluna*2+1, with no span.
    const auto campo = [&](const QString& rotulo, QWidget* w, int coluna = 0) {
        g->addWidget(new QLabel(rotulo, P_dados), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1);
    };
    // A text field of `tamanho` characters, in capitals as typed, with its caption.
    const auto maiusculo = [&](const char* nome, int tamanho, const QString& rotulo, int coluna = 0) {
        QLineEdit* e = CampoTexto(P_dados, nome, tamanho);
        Maiusculas(e);
        campo(rotulo, e, coluna);
        return e;
    };
    mecgc = Cria<QLineEdit>("mecgc", P_dados);
    campo(QStringLiteral("CNPJ/CPF"), mecgc);
    edie = maiusculo("edie", 15, QStringLiteral("I.E./RG"), 1);
    ++linha;
    // The code is shown read-only on its own row.
    EdCodigo = Cria<QLineEdit>("EdCodigo", P_dados);
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus); // shows the code; never typed
    campo(QStringLiteral("Código"), EdCodigo);
    ++linha;
    ednome = maiusculo("ednome", 70, QStringLiteral("Cliente"));
    ++linha;
    EdContato = maiusculo("EdContato", 30, QStringLiteral("Contato"));
    EdFantasia = maiusculo("EdFantasia", 50, QStringLiteral("Fantasia"), 1);
    ++linha;
    EdEndereco = maiusculo("EdEndereco", 70, QStringLiteral("Endereço"));
    ++linha;
    EdBairro = maiusculo("EdBairro", 30, QStringLiteral("Bairro"));
    EdCidade = maiusculo("EdCidade", 30, QStringLiteral("Cidade"), 1);
    ++linha;
    cbestado = Cria<QComboBox>("cbestado", P_dados);
    cbestado->setEditable(true);
    cbestado->addItems({QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")});
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(cbestado);
    cbestado->lineEdit()->setMaxLength(2);
    // The state starts blank rather than on the first entry.
    cbestado->setEditText(QString());
    campo(QStringLiteral("Estado"), cbestado);
    mecep = CampoTexto(P_dados, "mecep", 0, QStringLiteral("99.999.999;_"));
    campo(QStringLiteral("CEP"), mecep, 1);
    ++linha;
    mefone1 = Cria<QLineEdit>("mefone1", P_dados);
    mefone2 = Cria<QLineEdit>("mefone2", P_dados);
    mefone3 = Cria<QLineEdit>("mefone3", P_dados);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1, mefone2, mefone3}) {
        MascaraTelefone(f);
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dados), linha, 0);
    // The three phones sit in one horizontal layout spanning grid columns 1–3.
    g->addLayout(lf, linha, 1, 1, 3);
    ++linha;
    Edemail = CampoTexto(P_dados, "Edemail", 60);
    Minusculas(Edemail);
    campo(QStringLiteral("E-mail"), Edemail);
    edhome = CampoTexto(P_dados, "edhome", 40);
    Minusculas(edhome);
    campo(QStringLiteral("Home Page"), edhome, 1);

    // Unlike the client form, the code is mapped here, so preenche fills EdCodigo and limpa clears
    // it.
    m_campos
        .textos({{"ie_rg", edie},
                 {"codigo", EdCodigo},
                 {"nome", ednome},
                 {"contato", EdContato},
                 {"fantasia", EdFantasia},
                 {"endereco", EdEndereco},
                 {"bairro", EdBairro},
                 {"cidade", EdCidade},
                 {"email", Edemail},
                 {"homepage", edhome}})
        .digitos({{"cep", mecep}, {"fone1", mefone1}, {"fone2", mefone2}, {"fone3", mefone3}})
        .combos({{"estado", cbestado}});

    // Created after the fields, so the focus order reaches the fields first, but laid out above
    // them.
    ld->addWidget(m_esq->barra(tsCadastro));
    ld->addWidget(P_dados);
    ld->addStretch();
    // Kept for the panel's F12 handler, which checks that it is enabled.
    btgravar = m_esq->botao("btgravar");
    resize(820, 520);
}

void TFrmEmpresas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (std::exchange(m_exibido, true))
        return;
    PageControl1->setCurrentWidget(m_esq->paginaConsulta());
    // On the first show only, focus goes to the search text on the search tab.
    edpesquisa->setFocus();
}

bool TFrmEmpresas::ValidaEmpresa() {
    // Checked in this order; the first empty field gets focus and its message.
    const struct {
        QLineEdit* campo;
        const char* mensagem;
    } obrigatorios[] = {
        {mecgc, "CNPJ/CPF da Empresa Deve Ser Preenchido"},
        {ednome, "Nome da Empresa Deve Ser Preenchido"},
        {EdEndereco, "Endereço da Empresa Deve Ser Preenchido"},
        {EdBairro, "Bairro da Empresa Deve Ser Preenchido"},
        {EdCidade, "Cidade da Empresa Deve Ser Preenchido"},
    };
    for (const auto& o : obrigatorios) {
        // The number counts by its digits and the others by trimmed text, so a name of only spaces
        // is empty.
        const QString t = o.campo == mecgc ? Digitos(mecgc->text()) : o.campo->text().trimmed();
        if (t.isEmpty()) {
            o.campo->setFocus();
            Mensagens::erro(this, QString::fromUtf8(o.mensagem),
                            QStringLiteral("Erro de Preenchimento de Campo"));
            return false;
        }
    }
    // F12 saves without leaving the field, so the length rule of the number is checked again here.
    if (!TamanhoCnpjCpfValido(Digitos(mecgc->text()))) {
        mecgc->setFocus();
        Mensagens::erro(this, QStringLiteral("CPF/CNPJ Inválido!"), QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

DadosEmpresa TFrmEmpresas::dadosDaTela() const {
    DadosEmpresa d;
    // CNPJ/CPF, CEP and phones are stored as digits only; the text fields are taken as typed.
    d.cnpj_cpf = Digitos(mecgc->text());
    d.ie_rg = texto(edie);
    d.nome = texto(ednome);
    d.contato = texto(EdContato);
    d.fantasia = texto(EdFantasia);
    d.endereco = texto(EdEndereco);
    d.bairro = texto(EdBairro);
    d.cidade = texto(EdCidade);
    // Whatever the state combo shows, offered or typed.
    d.estado = cbestado->currentText();
    d.cep = Digitos(mecep->text());
    d.fone1 = Digitos(mefone1->text());
    d.fone2 = Digitos(mefone2->text());
    d.fone3 = Digitos(mefone3->text());
    d.email = texto(Edemail);
    d.homepage = texto(edhome);
    // The row as it was loaded goes along with the typed data.
    d.carregado = m_esq->carregado();
    return d;
}

void TFrmEmpresas::PreencheEmpresa() {
    const int r = LinhaAtual(DBGrid1);
    if (r < 0)
        return;
    const auto v = [this, r](const char* coluna) {
        return m_empresas->valor(r, QLatin1String(coluna)).toString();
    };
    const QString doc = v("cnpj_cpf");
    // The mask follows the number shown, so that no digit of a longer number is cut off.
    if (!doc.isEmpty())
        mecgc->setInputMask(MascaraCnpjCpf(doc));
    mecgc->setText(doc);
    const QSqlRecord linha = m_empresas->record(r);
    // The skeleton is given the loaded row before m_campos fills the fields.
    m_esq->carrega(linha);
    m_campos.preenche(linha);
}

void TFrmEmpresas::LimpaEmpresa() {
    m_esq->esvazia();
    // The number is outside m_campos, so it is cleared by hand.
    mecgc->clear();
    m_campos.limpa();
}

void TFrmEmpresas::Novo() {
    // No mask, so either length of number can be typed.
    mecgc->setInputMask(QString());
    LimpaEmpresa();
    m_esq->entraEdicao(ControleModo::Edicao::Novo, mecgc);
}

void TFrmEmpresas::Alterar() {
    // With no branch shown there is nothing to change (Gravar would otherwise insert a new one).
    if (!m_esq->exigeRegistro(EdCodigo, QStringLiteral("Selecione uma Filial"), true))
        return;
    m_esq->entraEdicao(ControleModo::Edicao::Alteracao, mecgc);
}

bool TFrmEmpresas::saiCnpjCpf() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    // A wrong digit count keeps focus on the field.
    if (!TamanhoCnpjCpfValido(digitos)) {
        mecgc->setFocus();
        Mensagens::erro(this, QStringLiteral("CPF/CNPJ Inválido!"), QStringLiteral("Atenção"));
        return false;
    }
    if (ednome->text().isEmpty()) {
        // The search is reopened on this number and the row count of m_empresas read next is taken
        // as its matches; a failed query keeps focus on the field.
        if (!ExecutaSlot(this, [&] { m_pesquisa->abre(QStringLiteral("`cnpj_cpf` = ?"), {digitos}); }))
            return false;
        if (m_empresas->rowCount() > 0) {
            MensagemSimples(this, QStringLiteral("Registro já cadastrado!"));
            // The edit is cancelled and false keeps focus on the number.
            m_modo->CancelaOuSai();
            return false;
        }
    }
    // The mask is set from the accepted digits before the text.
    mecgc->setInputMask(MascaraCnpjCpf(digitos));
    mecgc->setText(digitos);
    return true;
}

void TFrmEmpresas::Gravar() {
    // F12 can reach this outside edit mode, so nothing happens there.
    if (!m_modo->emEdicao())
        return;
    if (!ValidaEmpresa())
        return;
    const DadosEmpresa d = dadosDaTela();
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    // Field check, save, reopen and show all run inside one ExecutaSlot call.
    ExecutaSlot(this, [&] {
        // F12 in a data field comes here without the skeleton's check of the fields' kinds.
        ConfereCampos(P_dados);
        // 0 asks for an insert; otherwise the shown code is updated. The saved code is returned.
        const int codigo = GravaEmpresa(m_ctx, d, novo ? 0 : EdCodigo->text().toInt());
        // Reread by name; with equal names the saved branch is the one shown.
        m_pesquisa->abre(QStringLiteral("`nome` = ?"), {NomeGravado(d.nome)});
        // If the saved code is not among the rows found by name, the first row is shown.
        if (!m_esq->posiciona(QStringLiteral("codigo"), codigo))
            PosicionaLinha(DBGrid1, 0);
        PreencheEmpresa();
        m_modo->voltaConsulta();
    });
}

void TFrmEmpresas::Excluir() {
    if (!m_esq->exigeRegistro(EdCodigo, QStringLiteral("Selecione uma Filial"), true))
        return;
    // Read before the question, while the fields still show the branch.
    const int codigo = EdCodigo->text().toInt();
    ExecutaSlot(this, [&] {
        if (EmpresaComMovimentacao(codigo)) {
            Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
            return;
        }
        const int r =
            Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                              Mensagens::Icone::Pergunta,
                              Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar, Mensagens::Sim);
        // No and Cancel both end without deleting.
        if (r != Mensagens::Sim)
            return;
        // false means movements were found at deletion time, and the same warning is shown.
        if (!ExcluiEmpresaBanco(m_ctx, codigo, ednome->text(), Digitos(mecgc->text()), m_esq->carregado())) {
            Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação"));
            return;
        }
        m_empresas->reabre();
        LimpaEmpresa();
    });
}

void TFrmEmpresas::AlternaAtivoGrade() {
    const int r = LinhaAtual(DBGrid1);
    if (r < 0)
        return;
    // The code is kept before the reopen, because row r may hold another branch afterwards.
    const QVariant codigo = m_empresas->valor(r, QStringLiteral("codigo"));
    ExecutaSlot(this, [&] {
        // The flag is switched from the row as loaded, and the new value is returned.
        const QString ativo = AlternaAtivoEmpresa(m_esq->carregadoDaLinha(r));
        m_esq->gravouColuna(codigo, QStringLiteral("ativo"), ativo);
        m_empresas->reabre();
        // The grid stays on the switched branch, so that F12 again switches it back.
        m_esq->posiciona(QStringLiteral("codigo"), codigo);
    });
}

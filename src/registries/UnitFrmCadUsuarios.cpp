/*
 * The users registry: a grid of users, the shown user's name, password and one access level per
 * area, and the branches linked to that user in a second grid. The constructor builds the screen,
 * sets the field rules and the toolbar actions, then opens the users and shows the signed-in one.
 * m_codigo holds the code of the shown user; PreencheUsuario sets it from the grid and
 * LimpaUsuario and Excluir reset it to 0. Alterar, Excluir, Incluir and abreLinks all act on it.
 * Gravar checks the fields, saves through GravaUsuario and then reloads and shows the saved row.
 * Branch links are added with Incluir, deleted by double click and switched with F12.
 */
#include "registries/UnitFrmCadUsuarios.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "access/Senha.h"
#include "data/Sql.h"
#include "registries/core/Empresas.h"
#include "routines/Documentos.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Indexed by the level digit: acendeRotulos enables label k when the digit k appears in an area's
// accepted codes, so "015" enables the 0, 1 and 5 captions.
const char* const kRotulosNivel[6] = {"0 - SEM ACESSO",
                                      "1 - ALTERA/CONSULTA",
                                      "2 - INCLUI/CONSULTA",
                                      "3 - INCLUI/CONSULTA/ALTERA",
                                      "4 - INCLUI/CONSULTA/ALTERA/EXCLUI",
                                      "5 - ACESSO COMPLETO"};

// The message for a required field left empty, naming it by its caption.
void campoObrigatorio(QWidget* pai, QLineEdit* campo) {
    // The focus moves to the empty field before the message, so the user lands on it once the
    // message is closed.
    campo->setFocus();
    Mensagens::erro(pai, QStringLiteral("Campo '%1' deve ter um valor").arg(RotuloDoCampo(campo)));
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmCadUsuarios::TFrmCadUsuarios(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    m_usuarios = new ModeloRegistro(this);
    m_filiais = new ModeloRegistro(this);
    // The skeleton is built on the users model and must exist before montaTela, which takes its
    // root layout, grid and toolbar from it.
    m_esq = new EsqueletoRegistro(this, m_usuarios);
    m_esq->registro(QStringLiteral("usuarios"));
    m_modo = m_esq->modo();
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(ednome, TipoCampo::Texto, QStringLiteral("Nome do Usuário"));
    m_conv->campo(edsenha, TipoCampo::Texto, QStringLiteral("Senha"));
    // Only the name, the password and the branch combo are highlighted. A level is one of the codes its
    // area takes, checked by its own rule.
    for (const CampoNivel& n : CamposNivel()) {
        // niveis was filled by montaTela, one edit per level column, so each lookup here finds its
        // edit.
        QLineEdit* ed = niveis.value(QLatin1String(n.coluna));
        DeclaraCampo(ed, TipoCampo::Codigo, QString::fromUtf8(n.rotulo));
        m_conv->semRealce(ed);
        const QString coluna = QLatin1String(n.coluna);
        const QString acesos = QLatin1String(n.acesos);
        // Entering a level field enables only the captions of the codes that this area accepts.
        m_conv->aoEntrar(ed, [this, acesos] { acendeRotulos(acesos); });
        m_conv->aoSair(ed, [this, ed, coluna] {
            // An empty level counts as "0" and is checked like any other code.
            if (ed->text().isEmpty())
                ed->setText(QStringLiteral("0"));
            if (NivelAceito(coluna, ed->text()))
                return true;
            ed->setFocus();
            MensagemSimples(this, QStringLiteral("Tipo de Acesso inválido!"));
            return false;
        });
    }
    DeclaraCampo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            QStringLiteral("Filial não Cadastrada"), true);
    // F12 works on DBGrid2's current link from either grid, since AlternaOpcao reads only DBGrid2.
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { AlternaOpcao(); });
    m_conv->tecla(DBGrid2, Qt::Key_F12, [this] { AlternaOpcao(); });

    // The five actions are given in the order new, alter, save, delete, cancel, followed by the
    // routines that fill and clear the fields.
    m_esq->liga(
        {[this] { Novo(); }, [this] { Alterar(); }, [this] { Gravar(); }, [this] { Excluir(); },
         [this] { Cancelar(); }, true},
        [this] { PreencheUsuario(); }, [this] { LimpaUsuario(); });
    for (QWidget* p :
         {static_cast<QWidget*>(grpNome), static_cast<QWidget*>(grpSenha), static_cast<QWidget*>(grpAcessos)})
        m_esq->painel(p);
    // The form opens in browse mode; Novo and Alterar are the only routines here that switch it to
    // editing.
    m_modo->ModoConsulta();

    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { PreencheUsuario(); });
    // A double click on a branch link deletes it once the user confirms.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TFrmCadUsuarios::ExcluiFilialSelecionada);

    // Showing: the branch list, the users, and the signed-in user.
    ExecutaSlot(this, [&] {
        carregaFiliais();
        m_usuarios->abre(SqlListaUsuarios());
        // The match is by name. With no match, the first row is shown; for example, a signed-in
        // user absent from the list leaves row 0 selected.
        int linha = 0;
        for (int r = 0; r < m_usuarios->rowCount(); ++r)
            if (m_usuarios->valor(r, QStringLiteral("nome")).toString() == m_ctx.usuario()) {
                linha = r;
                break;
            }
        PosicionaLinha(DBGrid1, linha);
        PreencheUsuario();
    });
}

TFrmCadUsuarios::~TFrmCadUsuarios() = default;

void TFrmCadUsuarios::montaTela() {
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    QVBoxLayout* raiz = m_esq->raiz();

    // The fields come first in the focus chain, then the toolbar.
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    grpNome = Cria<QGroupBox>("grpNome", QStringLiteral("Nome do Usuário"), this);
    auto* ln = new QHBoxLayout(grpNome);
    ednome = Cria<QLineEdit>("ednome", grpNome);
    // Names hold at most 30 characters and passwords at most 6; both are forced to upper case.
    ednome->setMaxLength(30);
    Maiusculas(ednome);
    ln->addWidget(ednome);
    esquerda->addWidget(grpNome);
    grpSenha = Cria<QGroupBox>("grpSenha", QStringLiteral("Senha"), this);
    auto* ls = new QHBoxLayout(grpSenha);
    edsenha = Cria<QLineEdit>("edsenha", grpSenha);
    edsenha->setMaxLength(6);
    edsenha->setEchoMode(QLineEdit::Password);
    Maiusculas(edsenha);
    ls->addWidget(edsenha);
    esquerda->addWidget(grpSenha);
    grpAcessos = Cria<QGroupBox>("grpAcessos", QStringLiteral("Acessos de Cadastros"), this);
    auto* la = new QGridLayout(grpAcessos);
    int i = 0;
    for (const CampoNivel& n : CamposNivel()) {
        // Each level is a code of at most two characters, one edit per entry of CamposNivel, with
        // its caption in column 0.
        auto* ed = Cria<QLineEdit>(n.edit, grpAcessos);
        ed->setMaxLength(2);
        ed->setFixedWidth(36);
        Maiusculas(ed);
        niveis.insert(QLatin1String(n.coluna), ed);
        la->addWidget(new QLabel(QString::fromUtf8(n.rotulo), grpAcessos), i, 0);
        la->addWidget(ed, i, 1);
        ++i;
    }
    esquerda->addWidget(grpAcessos);
    meio->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* grpTipos = Cria<QGroupBox>("grpTipos", QStringLiteral("Tipos de Acesso"), this);
    auto* lt = new QVBoxLayout(grpTipos);
    // Six captions, one per level 0 to 5, all enabled until a level field is entered.
    for (int k = 0; k < 6; ++k) {
        lb[k] = new QLabel(QString::fromUtf8(kRotulosNivel[k]), grpTipos);
        lb[k]->setObjectName(QStringLiteral("lb%1").arg(k));
        lt->addWidget(lb[k]);
    }
    direita->addWidget(grpTipos);
    auto* grpFilial = Cria<QGroupBox>("grpFilial", QStringLiteral("Filial"), this);
    auto* lf = new QHBoxLayout(grpFilial);
    cbfilial = Cria<QComboBox>("cbfilial", grpFilial);
    cbfilial->setEditable(true);
    cbfilial->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(cbfilial);
    lf->addWidget(cbfilial, 1);
    QPushButton* incluir = BotaoRegistro(grpFilial, "BitBtn1", QStringLiteral("Incluir"), QString(), lf);
    connect(incluir, &QPushButton::clicked, this, &TFrmCadUsuarios::Incluir);
    direita->addWidget(grpFilial);
    DBGrid2 = GradeRegistro(this, m_filiais,
                            {{QStringLiteral("usuario"), QStringLiteral("Usuário")},
                             {QStringLiteral("filial"), QStringLiteral("Filial")},
                             {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
                             {QStringLiteral("opcao"), QStringLiteral("Opção")}},
                            "DBGrid2");
    direita->addWidget(DBGrid2, 1);
    direita->addWidget(Cria<QLabel>(
        "Label12", QStringLiteral("Pressione: F12 para Colocar a Filial como Principal ou Retirar"), this));
    meio->addLayout(direita, 1);

    DBGrid1 = m_esq->criaGrade(this, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                                      {QStringLiteral("nome"), QStringLiteral("Nome")}});
    meio->addWidget(DBGrid1, 1);

    QWidget* barra = m_esq->barra(this, EsqueletoRegistro::Navegacao);
    barra->setAutoFillBackground(true);
    QPalette pb = barra->palette();
    pb.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    barra->setPalette(pb);
    // Kept so that Gravar can return the focus to "Novo" after a save.
    btnovo = m_esq->botao("btnovo");

    raiz->addWidget(barra);
    raiz->addLayout(meio, 1);
    resize(980, 620);
}

void TFrmCadUsuarios::carregaFiliais() {
    cbfilial->clear();
    // The combo lists the branch fantasy names; the blank edit text leaves no branch chosen.
    cbfilial->addItems(FantasiasEmpresas());
    cbfilial->setEditText(QString());
}

void TFrmCadUsuarios::abreLinks() {
    // After LimpaUsuario, m_codigo is 0, so the links are opened for code 0.
    m_filiais->abre(SqlFiliaisUsuario(m_codigo));
    // The links stand on their first one, which F12 switches.
    PosicionaLinha(DBGrid2, 0);
}

void TFrmCadUsuarios::acendeRotulos(const QString& acesos) {
    for (int k = 0; k < 6; ++k)
        lb[k]->setEnabled(acesos.contains(QChar(QLatin1Char('0' + k))));
}

void TFrmCadUsuarios::PreencheUsuario() {
    // With no current row the fields keep what they show.
    const int r = LinhaAtual(DBGrid1);
    if (r < 0)
        return;
    // The skeleton keeps the loaded row; Gravar and Excluir pass it on as `carregado`.
    m_esq->carrega(m_usuarios->record(r));
    m_codigo = m_usuarios->valor(r, QStringLiteral("codigo")).toInt();
    ednome->setText(m_usuarios->valor(r, QStringLiteral("nome")).toString());
    edsenha->clear(); // a stored password is never shown; a typed one replaces it
    for (const CampoNivel& n : CamposNivel()) {
        const QString c = QLatin1String(n.coluna);
        niveis.value(c)->setText(m_usuarios->valor(r, c).toString());
    }
    ExecutaSlot(this, [&] { abreLinks(); });
}

void TFrmCadUsuarios::LimpaUsuario() {
    m_esq->esvazia();
    ZeraAcessos();
    ednome->clear();
    edsenha->clear();
    m_codigo = 0;
    abreLinks();
}

void TFrmCadUsuarios::carregaUsuarios(int mostrar) {
    // The loop has no break, so the last row with the code wins; with no such row, row 0 is shown.
    m_usuarios->reabre();
    int linha = 0;
    for (int r = 0; r < m_usuarios->rowCount(); ++r)
        if (m_usuarios->valor(r, QStringLiteral("codigo")).toInt() == mostrar)
            linha = r;
    PosicionaLinha(DBGrid1, linha);
}

void TFrmCadUsuarios::ZeraAcessos() {
    for (QLineEdit* ed : std::as_const(niveis))
        ed->setText(QStringLiteral("0"));
}

void TFrmCadUsuarios::Novo() {
    // The user shown (m_codigo) stays, and with it the row as loaded: a cancel keeps the fields, and
    // Alterar then changes that user.
    ZeraAcessos();
    ednome->clear();
    edsenha->clear();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    ednome->setFocus();
}

void TFrmCadUsuarios::Alterar() {
    if (m_codigo == 0)
        return; // no user shown
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    // Alterar leaves the name and password as loaded and starts on the first level field.
    niveis.value(QLatin1String(Acesso::Cadastro))->setFocus();
}

void TFrmCadUsuarios::Gravar() {
    if (!m_modo->emEdicao())
        return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    DadosUsuario d;
    // A new user is saved with code 0; an alteration carries the shown user's code.
    d.codigo = novo ? 0 : m_codigo;
    d.carregado = m_esq->carregado();
    d.nome = ednome->text().trimmed();
    d.senhaNova = edsenha->text();
    if (d.nome.isEmpty()) {
        campoObrigatorio(this, ednome);
        return;
    }
    // A password is required only for a new user. On an alteration the empty password field is
    // passed to GravaUsuario as it is.
    if (novo && d.senhaNova.isEmpty()) {
        campoObrigatorio(this, edsenha);
        return;
    }
    // Each level is set to "0" when empty and checked again, since the field rule runs only when
    // the field is left. The first invalid level stops the save before anything is written.
    for (const CampoNivel& n : CamposNivel()) {
        const QString c = QLatin1String(n.coluna);
        QLineEdit* ed = niveis.value(c);
        if (ed->text().isEmpty())
            ed->setText(QStringLiteral("0"));
        if (!NivelAceito(c, ed->text())) {
            ed->setFocus();
            MensagemSimples(this, QStringLiteral("Tipo de Acesso inválido!"));
            return;
        }
        d.niveis.insert(c, ed->text());
    }
    const bool gravou = ExecutaSlotOu(this, false, [&] {
        const std::optional<int> codigo = GravaUsuario(m_ctx, d);
        // An empty result from GravaUsuario is reported as a user already registered, and the form
        // stays in editing.
        if (!codigo) {
            ednome->setFocus();
            Mensagens::aviso(this, QStringLiteral("Usuário já cadastrado!"));
            return false;
        }
        m_modo->ModoConsulta();
        // The reload shows the saved row, new or altered, and PreencheUsuario then loads it and
        // its branch links.
        carregaUsuarios(*codigo);
        PreencheUsuario();
        return true;
    });
    // The success message follows only a save that went through, so a refused name or a failure in
    // the save shows no "Gravação efetuada".
    if (!gravou)
        return;
    MensagemSimples(this, QStringLiteral("Gravação efetuada"));
    btnovo->setFocus();
}

void TFrmCadUsuarios::Excluir() {
    // Deletion is refused while editing or when no user is shown.
    if (m_modo->emEdicao() || ednome->text().isEmpty() || m_codigo == 0)
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja Excluir o Usuário?")))
        return;
    ExecutaSlot(this, [&] {
        ExcluiUsuario(m_ctx, m_codigo, ednome->text(), m_esq->carregado());
        m_usuarios->reabre();
        // Clearing after the deletion sets m_codigo to 0, so that Alterar, Excluir and Incluir do
        // nothing until another user is shown.
        LimpaUsuario();
    });
}

void TFrmCadUsuarios::Cancelar() {
    if (!m_modo->emEdicao()) {
        // Outside editing, "Cancelar" closes the form.
        close();
        return;
    }
    // Back to browsing; the fields keep what was typed until another user is shown.
    m_modo->ModoConsulta();
}

void TFrmCadUsuarios::Incluir() {
    // A link can be added only while browsing, for a shown user, with a branch typed or chosen.
    if (m_modo->emEdicao() || ednome->text().isEmpty() || cbfilial->currentText().isEmpty() || m_codigo == 0)
        return;
    const QString fantasia = NomeGravado(cbfilial->currentText());
    const bool incluiu = ExecutaSlotOu(this, false, [&] {
        const std::optional<int> filial = CodigoEmpresaPorFantasia(fantasia);
        // A fantasy name with no company clears the combo and adds nothing.
        if (!filial) {
            cbfilial->setEditText(QString());
            cbfilial->setFocus();
            Mensagens::informa(this, QStringLiteral("Filial não Cadastrada"));
            return false;
        }
        IncluiFilialUsuario(m_ctx, m_codigo, ednome->text(), *filial, fantasia);
        abreLinks();
        return true;
    });
    if (!incluiu)
        return;
    // The combo is cleared after each added link, ready for the next branch.
    cbfilial->setEditText(QString());
    cbfilial->setFocus();
}

void TFrmCadUsuarios::ExcluiFilialSelecionada() {
    const int r = LinhaAtual(DBGrid2);
    if (r < 0 || ednome->text().isEmpty())
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja Excluir o Registro?")))
        return;
    ExecutaSlot(this, [&] {
        // The user code comes from the link row itself, not from m_codigo; the loaded link row
        // goes along with it.
        ExcluiFilialUsuario(m_ctx, m_filiais->valor(r, QStringLiteral("usuario")).toInt(), ednome->text(),
                            m_filiais->valor(r, QStringLiteral("filial")).toInt(),
                            m_filiais->valor(r, QStringLiteral("fantasia")).toString(),
                            FilialUsuarioCarregada(m_filiais->record(r)));
        abreLinks();
    });
}

void TFrmCadUsuarios::AlternaOpcao() {
    const int r = LinhaAtual(DBGrid2);
    if (r < 0)
        return;
    // The link is captured before abreLinks reopens the list and moves the grid back to row 0, so
    // that the same link can be found again afterwards.
    const RegistroCarregado link = FilialUsuarioCarregada(m_filiais->record(r));
    ExecutaSlot(this, [&] {
        AlternaOpcaoFilial(link, ednome->text(), m_filiais->valor(r, QStringLiteral("fantasia")).toString());
        abreLinks();
    });
    // Stay on the switched link, so that F12 again switches it back; refused (another station's change),
    // on that link as the links read again show it.
    if (const int i = LinhaDoRegistro(m_filiais, link); i >= 0)
        PosicionaLinha(DBGrid2, i);
}

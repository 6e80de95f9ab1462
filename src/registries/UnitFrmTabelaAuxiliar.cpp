#include "registries/UnitFrmTabelaAuxiliar.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const char* const kDicaExclusao = "Dê um duplo clique para Excluir o Registro";
const char* const kF12 = "Pressione: F12 para Ativar/Desativar";

// Table and column names come from the definitions, never from the user; still, only plain names
// reach the statement text.
QString nome(const QString& identificador) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(identificador).hasMatch())
        throw std::invalid_argument("nome de tabela ou coluna inválido");
    return QLatin1Char('`') + identificador + QLatin1Char('`');
}

DefinicaoTabelaAuxiliar base(const char* titulo, const char* tabela, const char* coluna, const char* campo,
                             int tamanho) {
    DefinicaoTabelaAuxiliar d;
    d.titulo = QString::fromUtf8(titulo);
    d.tabela = QString::fromLatin1(tabela);
    d.colunaNome = QString::fromLatin1(coluna);
    d.nomeCampo = QString::fromLatin1(campo);
    d.rotuloCampo =
        d.colunaNome == QLatin1String("descricao") ? QStringLiteral("Descrição") : QStringLiteral("Nome");
    d.tamanho = tamanho;
    d.textoConfirma = QStringLiteral("Confima Operação?");
    d.tituloConfirma = QStringLiteral("Excluir Item?");
    d.textoF12 = QString::fromUtf8(kF12);
    return d;
}

} // namespace

namespace TabelasAuxiliares {

const DefinicaoTabelaAuxiliar& regioes() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Cadastro de Regiões", "regiao", "nome", "ednome", 40);
        d.colunaSeguros = QStringLiteral("regiao");
        d.mensagemEmUso = QStringLiteral("Região com Movimentação");
        d.rotinaExclusao = QStringLiteral("REGIÃO");
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& origemVendas() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Origem das Vendas", "origemvendas", "descricao", "eddescricao", 50);
        d.colunaSeguros = QStringLiteral("origemV");
        d.mensagemEmUso = QStringLiteral("Origem da Venda com Movimentação");
        d.tituloConfirma = QStringLiteral("Excluir Origem da Venda");
        d.rotinaExclusao = QStringLiteral("ORIGEM VENDA");
        d.dicaExclusao = true;
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& canalVendas() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Canal das Vendas", "canalvendas", "descricao", "eddescricao", 50);
        d.colunaSeguros = QStringLiteral("canalV");
        d.mensagemEmUso = QStringLiteral("Canal da Venda com Movimentação");
        d.tituloConfirma = QStringLiteral("Excluir Canal da Venda");
        d.rotinaInclusao = QStringLiteral("CANAL VENDA");
        d.rotinaExclusao = QStringLiteral("CANAL VENDA");
        d.dicaExclusao = true;
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& entidades() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Cadastro de Entidades", "entidades", "nome", "ednome", 40);
        d.colunaSeguros = QStringLiteral("entidade");
        d.textoConfirma = QStringLiteral("Deseja excluir o registro?");
        d.tituloConfirma = QStringLiteral("Quorvel");
        d.confirmaPadraoSim = true;
        d.rotinaInclusao = QStringLiteral("ENTIDADE");
        d.rotinaExclusao = QStringLiteral("ENTIDADE");
        d.dicaExclusao = true;
        d.textoF12 = QStringLiteral("Pressione: F12 para Ativar/Desativar o Produto");
        d.mantemNomeAposExcluir = true;
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& administradoras() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Administradoras", "adma", "nome", "ednome", 40);
        d.colunaSeguros = QStringLiteral("administradora");
        d.mensagemEmUso = QStringLiteral("Administradora com Movimentação");
        d.rotinaExclusao = QStringLiteral("ADMA");
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& statusProp() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = base("Status Propostas", "statusprop", "nome", "ednome", 40);
        d.colunaSeguros = QStringLiteral("status_prop");
        d.mensagemEmUso = QStringLiteral("Status com Movimentação");
        d.rotinaInclusao = QStringLiteral("STATUS");
        d.rotinaExclusao = QStringLiteral("statusprop");
        d.teclaDelete = true;
        d.rotinaExclusaoTecla = QStringLiteral("STATUS");
        d.mensagemEmUsoTecla = QStringLiteral("Status com Movimentação");
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& tipoSolCall() {
    static const DefinicaoTabelaAuxiliar d =
        base("Tipo de Solicitação - Call Center", "tiposolcall", "nome", "ednome", 40);
    return d;
}

} // namespace TabelasAuxiliares

// --- Rules without a window -------------------------------------------------------------------------

bool AdicionaItemTabela(const DefinicaoTabelaAuxiliar& def, const QString& texto, const QString& operador) {
    const QString valor = texto.toUpper().left(def.tamanho);
    if (valor.trimmed().isEmpty())
        return false;
    Transacao t;
    // Serialised per name with every other station adding to this table; the name must match exactly:
    // letter case and accents count.
    Sql::travaAteFimDaTransacao(QStringLiteral("tabela:") + def.tabela + QLatin1Char(':') + valor);
    if (Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM %1 WHERE %2 COLLATE utf8mb4_bin = ? LIMIT 1")
                                 .arg(nome(def.tabela), nome(def.colunaNome)),
                             {valor})
            .isValid())
        return false;
    if (!def.rotinaInclusao.isEmpty())
        RegistraRastro(operador, def.rotinaInclusao, QStringLiteral("I"), valor);
    InsereViaConsultaVazia(def.tabela, {{def.colunaNome, valor}});
    t.commit();
    return true;
}

bool ItemTabelaEmUso(const DefinicaoTabelaAuxiliar& def, int codigo) {
    if (def.colunaSeguros.isEmpty())
        return false;
    return Sql::existe(
        QStringLiteral("SELECT 1 FROM seguros WHERE %1 = ? LIMIT 1").arg(nome(def.colunaSeguros)), {codigo});
}

void ExcluiItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo, const QString& texto,
                      const QString& rotina, const QString& operador) {
    Transacao t;
    RegistraRastro(operador, rotina, QStringLiteral("E"), texto);
    Sql::executa(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(nome(def.tabela)), {codigo});
    t.commit();
}

// --- The form ---------------------------------------------------------------------------------------

TFrmTabelaAuxiliar::TFrmTabelaAuxiliar(QWidget* parent, ContextoSessao& ctx,
                                       const DefinicaoTabelaAuxiliar& def)
    : QDialog(parent), m_ctx(ctx), m_def(def) {
    setWindowTitle(m_def.titulo);
    auto* raiz = new QVBoxLayout(this);
    auto* lc = new QHBoxLayout;
    lc->addWidget(new QLabel(m_def.rotuloCampo, this));
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(m_def.nomeCampo);
    m_campo->setMaxLength(m_def.tamanho);
    Maiusculas(m_campo);
    lc->addWidget(m_campo, 1);
    raiz->addLayout(lc);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    if (m_def.dicaExclusao)
        DBGrid1->setToolTip(QString::fromUtf8(kDicaExclusao));
    raiz->addWidget(DBGrid1, 1);
    lbF12 = new QLabel(m_def.textoF12, this);
    raiz->addWidget(lbF12);

    m_modelo = new ModeloRegistro(this);
    DBGrid1->setModel(m_modelo);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                             {m_def.colunaNome, m_def.rotuloCampo},
                             {QStringLiteral("ativo"), QStringLiteral("Ativo")}});

    m_conv = new FiltroConvencoes(this);
    m_conv->aoSair(m_campo, [this] { return saiNome(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { alternaAtivo(); });
    if (!m_def.colunaSeguros.isEmpty())
        connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmTabelaAuxiliar::excluiDuploClique);
    // Installed after the conventions, so that it sees the Del key first (Ctrl+Del included).
    if (m_def.teclaDelete)
        DBGrid1->installEventFilter(this);

    resize(520, 440);
    abre();
}

TFrmTabelaAuxiliar::~TFrmTabelaAuxiliar() = default;

void TFrmTabelaAuxiliar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    m_campo->setFocus();
}

bool TFrmTabelaAuxiliar::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        if (ke->key() == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
            excluiTecla();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFrmTabelaAuxiliar::abre() {
    ExecutaSlot(this, [&] {
        m_modelo->abre(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(nome(m_def.tabela), nome(m_def.colunaNome)));
    });
}

bool TFrmTabelaAuxiliar::saiNome() {
    const QString texto = m_campo->text();
    if (texto.trimmed().isEmpty())
        return true;
    if (!ExecutaSlotOu(this, false, [&] { return AdicionaItemTabela(m_def, texto, m_ctx.usuario()); }))
        return true;
    abre();
    m_campo->clear();
    m_campo->setFocus();
    return true;
}

void TFrmTabelaAuxiliar::alternaAtivo() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const QVariant codigo = m_modelo->valor(linha, QStringLiteral("codigo"));
    if (!ExecutaSlot(this, [&] {
            AlternaAtivo(m_def.tabela, codigo, m_modelo->valor(linha, QStringLiteral("ativo")));
        }))
        return;
    abre();
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")) == codigo)
            PosicionaLinha(DBGrid1, i);
}

void TFrmTabelaAuxiliar::excluiDuploClique() {
    exclui(false);
}

void TFrmTabelaAuxiliar::excluiTecla() {
    if (m_def.teclaDelete)
        exclui(true);
}

void TFrmTabelaAuxiliar::exclui(bool tecla) {
    if (m_def.colunaSeguros.isEmpty())
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const int codigo = m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
    const QString texto = m_modelo->valor(linha, m_def.colunaNome).toString();
    if (!ExecutaSlotOu(this, false, [&] {
            if (ItemTabelaEmUso(m_def, codigo)) {
                if (tecla)
                    Mensagens::aviso(this, m_def.mensagemEmUsoTecla);
                else if (!m_def.mensagemEmUso.isEmpty())
                    Mensagens::informa(this, m_def.mensagemEmUso);
                return false;
            }
            bool sim;
            if (tecla)
                sim = Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"),
                                          QStringLiteral("Atenção"), true);
            else
                sim = Mensagens::pergunta(this, m_def.textoConfirma, m_def.tituloConfirma,
                                          m_def.confirmaPadraoSim);
            if (!sim)
                return false;
            ExcluiItemTabela(m_def, codigo, texto, tecla ? m_def.rotinaExclusaoTecla : m_def.rotinaExclusao,
                             m_ctx.usuario());
            return true;
        }))
        return;
    abre();
    if (tecla)
        return;
    if (!m_def.mantemNomeAposExcluir)
        m_campo->clear();
    m_campo->setFocus();
}

/*
 * Drives one lookup-table form from a DefinicaoTabelaAuxiliar, which supplies the title, the
 * field's label and size, the grid's name column, the delete rules and the messages. Leaving the
 * name field inserts the typed text. F12 flips a row's active flag. A double click, or Del where
 * enabled, deletes a row. Every successful write reopens the grid through abre, which runs
 * SqlTabelaAuxiliar for the definition. F12 and deletion pass along the row as the grid loaded it.
 */
#include "registries/UnitFrmTabelaAuxiliar.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

const char* const kDicaExcluiLinha = "Dê um duplo clique para Excluir o Registro";

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmTabelaAuxiliar::TFrmTabelaAuxiliar(QWidget* parent, ContextoSessao& ctx,
                                       const DefinicaoTabelaAuxiliar& def)
    : QDialog(parent), m_ctx(ctx), m_def(def) {
    setWindowTitle(m_def.titulo);
    auto* raiz = new QVBoxLayout(this);
    auto* lc = new QHBoxLayout;
    lc->addWidget(new QLabel(m_def.rotuloCampo, this));
    // The field's object name comes from the definition, converted to Latin-1 for Cria.
    m_campo = Cria<QLineEdit>(m_def.nomeCampo.toLatin1().constData(), this);
    m_campo->setMaxLength(m_def.tamanho);
    Maiusculas(m_campo);
    lc->addWidget(m_campo, 1);
    raiz->addLayout(lc);

    m_modelo = new ModeloRegistro(this);
    DBGrid1 = GradeRegistro(this, m_modelo,
                            {{QStringLiteral("codigo"), QStringLiteral("Código")},
                             {m_def.colunaNome, m_def.rotuloCampo},
                             {QStringLiteral("ativo"), QStringLiteral("Ativo")}});
    // The delete hint is set only for tables whose definition asks for it.
    if (m_def.dicaExclusao)
        DBGrid1->setToolTip(QString::fromUtf8(kDicaExcluiLinha));
    raiz->addWidget(DBGrid1, 1);
    raiz->addWidget(Cria<QLabel>("lbF12", m_def.textoF12, this));

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(m_campo, TipoCampo::Texto, m_def.rotuloCampo);
    m_conv->aoSair(m_campo, [this] { return saiNome(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { alternaAtivo(); });
    // A table with no colunaSeguros gets no double-click handler, and exclui also returns early
    // for it, so Del deletes nothing either.
    if (!m_def.colunaSeguros.isEmpty())
        connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmTabelaAuxiliar::excluiDuploClique);
    // Installed after the conventions, so that it sees the Del key first (Ctrl+Del included).
    if (m_def.teclaDelete)
        DBGrid1->installEventFilter(this);

    // A row another station changed since the grid showed it: the grid shows it as it is now.
    AoRegistroAlterado(this, [this] { ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")}); });

    resize(520, 440);
    // The grid is filled once here, before the form is first shown.
    abre();
}

TFrmTabelaAuxiliar::~TFrmTabelaAuxiliar() = default;

void TFrmTabelaAuxiliar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // std::exchange returns the old flag, so focus goes to the name field only on the first show.
    if (std::exchange(m_exibido, true))
        return;
    m_campo->setFocus();
}

bool TFrmTabelaAuxiliar::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        // The keypad flag is masked off so the keypad Del acts the same as the main Del key.
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        if (ke->key() == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
            excluiTecla();
            // Returning true consumes the key, so the grid's own handling never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFrmTabelaAuxiliar::abre() {
    ExecutaSlot(this, [&] { m_modelo->abre(SqlTabelaAuxiliar(m_def)); });
}

bool TFrmTabelaAuxiliar::saiNome() {
    const QString texto = m_campo->text();
    // A blank field adds nothing and still lets focus leave.
    if (texto.trimmed().isEmpty())
        return true;
    // If the add yields false, the text stays in the field and the grid is not reopened. Leaving
    // is still allowed.
    if (!ExecutaSlotOu(this, false, [&] { return AdicionaItemTabela(m_def, texto, m_ctx.usuario()); }))
        return true;
    // After an add, the grid is reread and the field is emptied and refocused for the next entry.
    abre();
    m_campo->clear();
    m_campo->setFocus();
    return true;
}

void TFrmTabelaAuxiliar::alternaAtivo() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    // The code is read before the reopen because abre replaces the rows, and row numbers can
    // shift.
    const QVariant codigo = m_modelo->valor(linha, QStringLiteral("codigo"));
    if (!ExecutaSlot(this, [&] { AlternaAtivoItemTabela(m_def, linhaMostrada(linha)); }))
        return;
    abre();
    // The loop finds the same code after the reload and puts the cursor back on that row. If the
    // code is gone, the cursor stays where the reload left it.
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valor(i, QStringLiteral("codigo")) == codigo)
            PosicionaLinha(DBGrid1, i);
}

RegistroCarregado TFrmTabelaAuxiliar::linhaMostrada(int linha) const {
    return RegistroCarregado(m_def.tabela, QStringLiteral("codigo"), m_modelo->record(linha));
}

void TFrmTabelaAuxiliar::excluiDuploClique() {
    exclui(false);
}

void TFrmTabelaAuxiliar::excluiTecla() {
    if (m_def.teclaDelete)
        exclui(true);
}

void TFrmTabelaAuxiliar::exclui(bool tecla) {
    // Tables without colunaSeguros allow no deletion at all.
    if (m_def.colunaSeguros.isEmpty())
        return;
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const int codigo = m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
    const QString texto = m_modelo->valor(linha, m_def.colunaNome).toString();
    // For Del, emUso shows the key's warning. For a double click, it shows the table's in-use
    // message, if the table has one. It returns false so that no reopen follows.
    const auto emUso = [&] {
        if (tecla)
            Mensagens::aviso(this, m_def.mensagemEmUsoTecla);
        else if (!m_def.mensagemEmUso.isEmpty())
            Mensagens::informa(this, m_def.mensagemEmUso);
        return false;
    };
    if (!ExecutaSlotOu(this, false, [&] {
            ConfereExclusaoItemTabela(m_def, codigo);
            // A code that ItemTabelaEmUso reports in use stops the delete before any question is
            // asked.
            if (ItemTabelaEmUso(m_def, codigo))
                return emUso();
            bool sim;
            // Del asks a fixed question with yes as the default. The double click uses the
            // definition's text, title and default.
            if (tecla)
                sim = Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"),
                                          QStringLiteral("Atenção"), true);
            else
                sim = Mensagens::pergunta(this, m_def.textoConfirma, m_def.tituloConfirma,
                                          m_def.confirmaPadraoSim);
            if (!sim)
                return false;
            // The row as the grid shows it: deleted only while it is still so, and while no proposal
            // uses it, also one another station saved while the question was open.
            if (!ExcluiItemTabela(m_def, codigo, texto,
                                  tecla ? m_def.rotinaExclusaoTecla : m_def.rotinaExclusao, m_ctx.usuario(),
                                  linhaMostrada(linha)))
                return emUso();
            // Only this path reaches the reopen below.
            return true;
        }))
        return;
    // The grid is reread only after a confirmed delete; every false result returned above.
    abre();
    // After Del, focus stays on the grid and the name field is left as it was.
    if (tecla)
        return;
    // After a double click, the name field is emptied unless the definition keeps it, and focus
    // returns to it.
    if (!m_def.mantemNomeAposExcluir)
        m_campo->clear();
    m_campo->setFocus();
}

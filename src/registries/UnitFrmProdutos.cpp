/*
 * Product registry dialog: a ModeloProdutos grid of every product beside a panel for insurer,
 * name, product type and commission, driven by EsqueletoRegistro and its ControleModo. Clicking a
 * row loads it into the fields and remembers its code and commission. Novo and Alterar switch to
 * edit mode, and Gravar writes through GravaProduto and then reopens the grid on the written code.
 * F11 and F12 change the commission or toggle the active flag straight from the grid's current
 * row. Each write receives the row as loaded by the skeleton.
 */
#include "registries/UnitFrmProdutos.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "registries/core/TipoProduto.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

const char* const kSeguradoraNaoCadastrada = "Seguradora não Cadastrada!";

} // namespace

// --- The grid's dataset -----------------------------------------------------------------------------

void ModeloProdutos::abreTodos() {
    // Reloads every product. Callers find their row again by codigo afterwards.
    abre(SqlProdutos());
}

// A linear scan comparing codigo. It returns -1 when no row has the code, and the first match if
// codes repeat.
int ModeloProdutos::linhaDoCodigo(int codigo) const {
    for (int i = 0; i < rowCount(); ++i)
        if (valor(i, QStringLiteral("codigo")).toInt() == codigo)
            return i;
    return -1;
}

QVariant ModeloProdutos::data(const QModelIndex& indice, int papel) const {
    // Read through the base class: record(row) asks data() for every column.
    if ((papel == Qt::DisplayRole || papel == Qt::EditRole) && indice.isValid() &&
        indice.column() == record().indexOf(QStringLiteral("descricao_tipo"))) {
        const QModelIndex tipo = index(indice.row(), record().indexOf(QStringLiteral("tipo")));
        return TipoProduto::descricao(ModeloRegistro::data(tipo, Qt::DisplayRole).toString());
    }
    return ModeloRegistro::data(indice, papel);
}

// --- The form ---------------------------------------------------------------------------------------

TFrmProdutos::TFrmProdutos(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    // The model and the skeleton must exist before montaTela, which takes the skeleton's root
    // layout, bar and grid.
    m_modelo = new ModeloProdutos(this);
    // The grid shows comissao in the rate format.
    m_modelo->defineFormato(QStringLiteral("comissao"), ModeloRegistro::Formato::Taxa);
    m_esq = new EsqueletoRegistro(this, m_modelo);
    m_esq->registro(QStringLiteral("produtos"));
    m_modo = m_esq->modo();
    montaTela();

    m_conv = new FiltroConvencoes(this);
    for (QWidget* c : {static_cast<QWidget*>(ednome), static_cast<QWidget*>(cbseguradora),
                       static_cast<QWidget*>(cbtipoprod), static_cast<QWidget*>(edcomissao)})
        m_conv->semRealce(c);
    // A registered insurer (its registry's message), the name, the line from its list and the
    // commission rate.
    DeclaraCampo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->campo(ednome, TipoCampo::Texto, QStringLiteral("Nome"));
    DeclaraCampo(cbtipoprod, TipoCampo::Lista, QStringLiteral("Tipo dos Produtos"));
    m_conv->campoTaxa(edcomissao, QStringLiteral("Comissão"));
    // Leaving the commission blank writes 0 through saiComissao. The hook always returns true.
    m_conv->aoSair(edcomissao, [this] {
        saiComissao();
        return true;
    });
    // F11 and F12 act on the grid's current row and do not consult the mode controller.
    m_conv->tecla(DBGrid1, Qt::Key_F11, [this] { alteraComissao(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { alternaAtivo(); });

    // The skeleton gets the button actions, the row-click handler and the clear routine.
    m_esq->liga(
        {[this] { novo(); }, [this] { alterar(); }, [this] { gravar(); }, [this] { excluir(); },
         [this] { cancelar(); }},
        [this] { clicaLinha(); }, [this] { LimpaProduto(); });
    // The form starts in browse mode.
    m_modo->ModoConsulta();
    // The products have no listing: Relatório does nothing.
    connect(DBGrid1, &QTableView::clicked, this, &TFrmProdutos::clicaLinha);

    carregaSeguradoras();
    ExecutaSlot(this, [&] { m_modelo->abreTodos(); });
}

TFrmProdutos::~TFrmProdutos() = default;

void TFrmProdutos::montaTela() {
    QVBoxLayout* raiz = m_esq->raiz();

    // The data fields first, so that Enter from the last field reaches Gravar.
    auto* p_dados = Cria<QFrame>("p_dados", this);
    m_esq->painel(p_dados);
    auto* g = new QGridLayout(p_dados);
    g->addWidget(new QLabel(QStringLiteral("Seguradora"), p_dados), 0, 0);
    cbseguradora = Cria<QComboBox>("cbseguradora", p_dados);
    Maiusculas(cbseguradora);
    cbseguradora->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(cbseguradora, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome"), p_dados), 1, 0);
    ednome = Cria<QLineEdit>("ednome", p_dados);
    // The name is capped at 40 characters.
    ednome->setMaxLength(40);
    Maiusculas(ednome);
    g->addWidget(ednome, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo dos Produtos"), p_dados), 2, 0);
    cbtipoprod = Cria<QComboBox>("cbtipoprod", p_dados);
    cbtipoprod->addItems(TipoProduto::itensCombo());
    // No type is chosen until the user picks one. gravar refuses an empty type.
    cbtipoprod->setCurrentIndex(-1);
    g->addWidget(cbtipoprod, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Comissão"), p_dados), 3, 0);
    edcomissao = Cria<QLineEdit>("edcomissao", p_dados);
    edcomissao->setAlignment(Qt::AlignRight);
    g->addWidget(edcomissao, 3, 1);

    QWidget* barra = m_esq->barra(this, EsqueletoRegistro::Relatorio);
    btnovo = m_esq->botao("btnovo");

    raiz->addWidget(barra);
    raiz->addWidget(p_dados);
    auto* ld = new QHBoxLayout;
    ld->addWidget(new QLabel(QStringLiteral("Pressione: F11 para adicionar comissão"), this));
    ld->addStretch();
    ld->addWidget(new QLabel(QStringLiteral("Pressione: F12 para Ativar/Desativar"), this));
    raiz->addLayout(ld);

    DBGrid1 = m_esq->criaGrade(this, {{QStringLiteral("codigo"), QStringLiteral("Id")},
                                      {QStringLiteral("fantasia_seguradora"), QStringLiteral("Seguradora")},
                                      {QStringLiteral("nome"), QStringLiteral("Nome")},
                                      {QStringLiteral("descricao_tipo"), QStringLiteral("Tipo do Produto")},
                                      {QStringLiteral("ativo"), QStringLiteral("Ativo")},
                                      {QStringLiteral("comissao"), QStringLiteral("Comissão")}});
    raiz->addWidget(DBGrid1, 1);
    resize(760, 520);
}

void TFrmProdutos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (std::exchange(m_exibido, true))
        return;
    btnovo->setFocus();
}

void TFrmProdutos::carregaSeguradoras() {
    ExecutaSlot(this, [&] {
        const QStringList nomes = FantasiasSeguradoras();
        cbseguradora->clear();
        cbseguradora->addItems(nomes);
        cbseguradora->setEditText(QString());
    });
}

int TFrmProdutos::codigoAtual() const {
    const int linha = LinhaAtual(DBGrid1);
    // 0 stands for no current row. alteraComissao treats a code at or below 0 as nothing to do.
    return linha < 0 ? 0 : m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
}

void TFrmProdutos::LimpaProduto() {
    // Code 0 and an empty commission text mark the fields as holding no row, which alterar and
    // gravar check.
    m_esq->esvazia();
    ednome->clear();
    cbseguradora->setEditText(QString());
    cbtipoprod->setCurrentIndex(-1);
    edcomissao->clear();
    m_codigoLinha = 0;
    m_comissaoLinha = Taxa();
    m_textoComissaoLinha.clear();
}

void TFrmProdutos::clicaLinha() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    // The skeleton keeps the loaded record, which gravar later passes to GravaProduto as
    // carregado.
    m_esq->carrega(m_modelo->record(linha));
    m_codigoLinha = m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
    ednome->setText(m_modelo->valor(linha, QStringLiteral("nome")).toString());
    cbseguradora->setEditText(m_modelo->valor(linha, QStringLiteral("fantasia_seguradora")).toString());
    // The stored type code is mapped to its combo item and then found by text. A code with no item
    // gives -1 and an empty combo.
    cbtipoprod->setCurrentIndex(cbtipoprod->findText(
        TipoProduto::itemCombo(m_modelo->valor(linha, QStringLiteral("tipo")).toString())));
    // The commission is kept both as a Taxa and as its formatted text. gravar compares the field
    // against that text to tell whether it was touched.
    m_comissaoLinha = Taxa::deDouble(m_modelo->valor(linha, QStringLiteral("comissao")).toDouble());
    m_textoComissaoLinha = m_comissaoLinha.formata();
    edcomissao->setText(m_textoComissaoLinha);
}

void TFrmProdutos::novo() {
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    LimpaProduto();
    cbseguradora->setFocus();
}

void TFrmProdutos::alterar() {
    // Needs a loaded row: a name in the field and a positive code.
    if (ednome->text().isEmpty() || m_codigoLinha <= 0)
        return;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    cbseguradora->setFocus();
}

void TFrmProdutos::gravar() {
    if (!m_modo->emEdicao())
        return;
    // An empty insurer, type or name ends the save silently, still in edit mode.
    if (cbseguradora->currentText().isEmpty() || cbtipoprod->currentText().isEmpty() ||
        ednome->text().isEmpty())
        return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    std::optional<Taxa> comissao = ComissaoDoTexto(edcomissao->text());
    // When changing a row whose commission text still equals what clicaLinha formatted, the Taxa
    // stored from the row is used. An untouched rate is then written as loaded, not as reparsed
    // from its formatted text.
    if (!novo && m_codigoLinha > 0 && edcomissao->text() == m_textoComissaoLinha)
        comissao = m_comissaoLinha;
    if (!comissao) {
        edcomissao->setFocus();
        Mensagens::erro(this, MensagemComissaoInvalida(edcomissao->text()));
        return;
    }
    int codigo = 0;
    // A false from the lambda, as with an unknown insurer, ends gravar with the fields and edit
    // mode kept.
    if (!ExecutaSlotOu(this, false, [&] {
            const std::optional<int> seguradora = SeguradoraPorFantasia(cbseguradora->currentText());
            if (!seguradora) {
                cbseguradora->setFocus();
                Mensagens::informa(this, QString::fromUtf8(kSeguradoraNaoCadastrada));
                return false;
            }
            DadosProduto d;
            // A new product is sent with code 0. GravaProduto returns the code written, which is
            // used to reposition the grid.
            d.codigo = novo ? 0 : m_codigoLinha;
            d.nome = ednome->text();
            d.tipo = TipoProduto::codigoDoItem(cbtipoprod->currentText());
            d.seguradora = *seguradora;
            d.comissao = *comissao;
            d.carregado = m_esq->carregado();
            codigo = GravaProduto(d, novo, m_ctx.usuario());
            return true;
        }))
        return;
    // The grid is reopened and positioned first, then the fields are cleared and the form returns
    // to browse mode.
    reabrePosiciona(codigo);
    LimpaProduto();
    m_modo->voltaConsulta();
    btnovo->setFocus();
}

void TFrmProdutos::excluir() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const int codigo = m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
    const QString nome = m_modelo->valor(linha, QStringLiteral("nome")).toString();
    const auto emUso = [this] {
        Mensagens::informa(this, QStringLiteral("Produto com Movimentação no Seguro"),
                           QStringLiteral("Operação Impossível"));
    };
    ExecutaSlot(this, [&] {
        // A product with movement is refused before any confirmation. A false from
        // ExcluiProdutoBanco gets the same message.
        if (ProdutoComMovimentacao(codigo))
            return emUso();
        if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"),
                                 QStringLiteral("Quorvel")))
            return;
        if (!ExcluiProdutoBanco(codigo, nome, m_ctx.usuario(), m_esq->carregadoDaLinha(linha)))
            return emUso();
        // The fields are cleared only when they hold the deleted product.
        if (codigo == m_codigoLinha)
            LimpaProduto();
        m_modelo->reabre();
    });
}

void TFrmProdutos::cancelar() {
    m_modo->CancelaOuSai();
}

void TFrmProdutos::alteraComissao() {
    const int linha = LinhaAtual(DBGrid1);
    // The row and code are read before the prompt, so the change applies to the row that was
    // current when F11 was pressed.
    const int codigo = codigoAtual();
    if (codigo <= 0)
        return;
    // The row as the grid shows it while the commission is typed: written only while it is still so.
    const RegistroCarregado listado = m_esq->carregadoDaLinha(linha);
    QString texto;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Digite a Comissão"), QStringLiteral("Alterar Comissão"),
                              texto))
        return;
    // Text that ComissaoDoTexto cannot read shows the error and writes nothing.
    const std::optional<Taxa> comissao = ComissaoDoTexto(texto);
    if (!comissao) {
        Mensagens::erro(this, MensagemComissaoInvalida(texto));
        return;
    }
    if (!ExecutaSlot(this, [&] { AlteraComissaoProduto(listado, *comissao); }))
        return;
    // After the write, the skeleton is given the new commission of this code as a double, before
    // the grid reopens.
    m_esq->gravouColuna(codigo, QStringLiteral("comissao"), comissao->paraDouble());
    // The fields of the same product follow, so that a later change does not write the old value back.
    if (codigo == m_codigoLinha) {
        m_comissaoLinha = *comissao;
        m_textoComissaoLinha = comissao->formata();
        edcomissao->setText(m_textoComissaoLinha);
    }
    reabrePosiciona(codigo);
}

void TFrmProdutos::alternaAtivo() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const int codigo = m_modelo->valor(linha, QStringLiteral("codigo")).toInt();
    if (!ExecutaSlot(this, [&] {
            // AlternaAtivoProduto returns the new ativo value, which is handed to the skeleton for
            // this code.
            const QString ativo = AlternaAtivoProduto(m_esq->carregadoDaLinha(linha));
            m_esq->gravouColuna(codigo, QStringLiteral("ativo"), ativo);
        }))
        return;
    reabrePosiciona(codigo);
}

void TFrmProdutos::reabrePosiciona(int codigo) {
    // A failing reopen skips the positioning. A -1 from linhaDoCodigo for a code no longer listed
    // is passed on as it is.
    if (!ExecutaSlot(this, [&] { m_modelo->abreTodos(); }))
        return;
    PosicionaLinha(DBGrid1, m_modelo->linhaDoCodigo(codigo));
}

bool TFrmProdutos::saiSeguradora() {
    // VerificaCadastrado's answer is the aoSair result. false comes with the unregistered-insurer
    // message.
    return VerificaCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                              QString::fromUtf8(kSeguradoraNaoCadastrada));
}

void TFrmProdutos::saiComissao() {
    // Only an empty text is replaced. Any other text is left to the rate convention declared in
    // the constructor.
    if (edcomissao->text().isEmpty())
        edcomissao->setText(QStringLiteral("0"));
}

/*
 * Maintains producers' commission rates by branch, insurer, producer and product. Leaving the
 * branch, insurer, product or producer field runs an exit rule that checks the name or code. The
 * insurer, product and producer rules then reopen the list through abreLista with a filter kept in
 * m_filtro, which the update, delete and refused-change paths reuse. "Gerar Comissões" generates
 * rows for the branch from the typed rates, limited by whichever producer, insurer and product are
 * filled. "Atualizar" applies the typed rates to the rows the list currently shows. "Excluir
 * Comissionamento" runs ExcluiComissionamento for the session user. carrega fills the lists and
 * opens the list unfiltered.
 */
#include "commissions/UnitFrmComPersonal.h"

#include "access/ContextoSessao.h"
#include "commissions/FiltroProdutores.h"
#include "commissions/LinhaTaxas.h"
#include "commissions/core/CadastrosComissao.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "routines/Recusa.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Re-enables the form and hides the gauge however the generation ends.
struct GuardaGeracao {
    QWidget* form;
    QProgressBar* gauge;
    // The destructor also runs when GeraComissoesProdutor throws, so an error never leaves the
    // form disabled or the gauge on screen.
    ~GuardaGeracao() {
        gauge->hide();
        form->setEnabled(true);
    }
};

} // namespace

TFrmComPersonal::TFrmComPersonal(QWidget* pai, ContextoSessao& contexto)
    : FormTaxasComissao(pai, contexto, "TFrmComPersonal", QStringLiteral("Comissionamento Personalizado")) {
    montaTela();
    ligaEventos();
    // A refused update (another station's change since): the list read again with the filter it showed.
    AoRegistroAlterado(this, [this] { abreLista(m_filtro); });
}

TFrmComPersonal::~TFrmComPersonal() = default;

void TFrmComPersonal::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);

    // Made in the order they stand on the screen, which is the order Tab and Enter follow.
    cbfilial = ListaEditavel(this, "cbfilial");
    cbseguradora = ListaEditavel(this, "cbseguradora");
    edvendedor = new QLineEdit(this);
    edvendedor->setObjectName(QStringLiteral("edvendedor"));
    lbfornecedor = new QLabel(this);
    lbfornecedor->setObjectName(QStringLiteral("lbfornecedor"));
    cbproduto = ListaEditavel(this, "cbproduto");

    campos->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    campos->addWidget(cbfilial, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Seguradora"), this), 0, 1);
    campos->addWidget(cbseguradora, 1, 1);
    auto* rotuloVendedor = new QHBoxLayout;
    rotuloVendedor->addWidget(new QLabel(QStringLiteral("Vendedor"), this));
    rotuloVendedor->addWidget(new QLabel(QStringLiteral("F10 consultar"), this));
    rotuloVendedor->addStretch();
    campos->addLayout(rotuloVendedor, 0, 2);
    auto* linhaVendedor = new QHBoxLayout;
    linhaVendedor->addWidget(edvendedor);
    linhaVendedor->addWidget(lbfornecedor, 1);
    campos->addLayout(linhaVendedor, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 3);
    campos->addWidget(cbproduto, 1, 3);
    // The four field columns share the width equally.
    for (int c = 0; c < 4; ++c)
        campos->setColumnStretch(c, 1);

    auto* taxas = new QGridLayout;
    raiz->addLayout(taxas);
    // edcom gets one field per label of CamposTaxasComissao. ligaEventos pairs them by index, so
    // both must have the same length.
    edcom = LinhaTaxasComissao(this, taxas, CamposTaxasComissao());

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_lista = new ModeloRegistro(this);
    // Rates com1 to com8 are formatted as percentages, although the grid shows only the columns
    // com1 to com5.
    for (int i = 1; i <= 8; ++i)
        m_lista->defineFormato(QStringLiteral("com%1").arg(i), ModeloRegistro::Formato::Taxa);
    DBGrid1->setModel(m_lista);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nomefilial"), QStringLiteral("Filial")},
                             {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                             {QStringLiteral("apelido"), QStringLiteral("Vendedor")},
                             {QStringLiteral("nome"), QStringLiteral("Produto")},
                             {QStringLiteral("com1"), QStringLiteral("1ª Com.")},
                             {QStringLiteral("com2"), QStringLiteral("2ª Com.")},
                             {QStringLiteral("com3"), QStringLiteral("3ª Com.")},
                             {QStringLiteral("com4"), QStringLiteral("4ª Com.")},
                             {QStringLiteral("com5"), QStringLiteral("5ª Com.")}});
    raiz->addWidget(DBGrid1, 1);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // The gauge stays hidden except while a generation runs.
    Gauge1->hide();
    raiz->addWidget(Gauge1);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    const auto botao = [this, botoes](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btnovo = botao("btnovo", "Gerar Comissões");
    btgravar = botao("btgravar", "Atualizar");
    btexcluir = botao("btexcluir", "Excluir Comissionamento");
    botoes->addStretch();
    btcancelar = botao("btcancelar", "Sair");
    resize(900, 560);
}

void TFrmComPersonal::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    // An exit rule that fails on the database shows the error and keeps the focus in its field.
    const auto regra = [this](bool (TFrmComPersonal::*r)()) {
        return [this, r] {
            bool aceito = false;
            ExecutaSlot(this, [&] { aceito = (this->*r)(); });
            return aceito;
        };
    };
    // The names' own checks first, with their messages; then each list takes only its items.
    m_conv->aoSair(cbfilial, regra(&TFrmComPersonal::saiFilial));
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    m_conv->aoSair(cbseguradora, regra(&TFrmComPersonal::saiSeguradora));
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->aoSair(cbproduto, regra(&TFrmComPersonal::saiProduto));
    m_conv->campo(cbproduto, TipoCampo::Lista, QStringLiteral("Produto"));
    const QStringList rotulos = CamposTaxasComissao();
    for (int i = 0; i < edcom.size(); ++i)
        m_conv->campoTaxa(edcom.at(i), rotulos.at(i));
    // Leaving "Gerar Comissões" checks the product as well.
    m_conv->aoSair(btnovo, [this] {
        ExecutaSlot(this, [this] { saiProduto(); });
        // The button is always left. A refused product shows its own message and moves the focus
        // to the product field.
        return true;
    });
    m_conv->aoSair(edvendedor, regra(&TFrmComPersonal::saiVendedor));
    m_conv->campo(edvendedor, TipoCampo::Codigo, QStringLiteral("Vendedor"));

    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::ComPersonal));
    m_chamador->destino(Consulta::CadFornecedores, edvendedor);
    // F10 in the producer field opens the supplier registry in producer mode under the producers'
    // title.
    ConsultaF10(m_conv, edvendedor, [this] {
        AbreConsulta<TFrmCadFornecedores>(this, m_ctx, [](TFrmCadFornecedores& f) {
            f.defineModo(ModoCadastro::Produtores);
            f.setWindowTitle(QStringLiteral("Cadastro de Produtores/Vendedores"));
        });
    });

    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { gerarComissoes(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { atualizar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluirComissionamento(); });
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmComPersonal::carrega() {
    cbseguradora->clear();
    cbseguradora->addItems(NomesSeguradoras());
    cbseguradora->setEditText(QString());
    cbfilial->clear();
    cbfilial->addItems(NomesFiliais());
    // The branch is preset to the name of branch 1.
    cbfilial->setEditText(NomeFilial(1));
    // Without an insurer a product is any product of the registry.
    cbproduto->clear();
    cbproduto->addItems(NomesProdutos());
    cbproduto->setEditText(QString());
    // An empty filter lists every row.
    abreLista({});
}

void TFrmComPersonal::abreLista(const FiltroComissaoProdutor& filtro) {
    // The filter is saved so that a later update, delete or refused change reopens the list the
    // user was looking at.
    m_filtro = filtro;
    const ComandoComissao c = SqlListaComissaoProdutor(filtro);
    m_lista->abre(c.sql, c.valores);
}

std::optional<int> TFrmComPersonal::filialEscolhida() const {
    const QString texto = cbfilial->currentText();
    // An empty name gives nullopt without a lookup. An unknown name also gives nullopt, from the
    // lookup.
    return texto.isEmpty() ? std::nullopt : CodigoFilialPorNome(texto);
}

std::optional<int> TFrmComPersonal::seguradoraEscolhida() const {
    const QString texto = cbseguradora->currentText();
    return texto.isEmpty() ? std::nullopt : CodigoSeguradoraPorNome(texto);
}

std::optional<int> TFrmComPersonal::vendedorDigitado() const {
    bool ok = false;
    // Empty or non-numeric text fails toInt: for example "12a" gives nullopt, while " 12 " gives
    // 12 after trimming.
    const int codigo = edvendedor->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

bool TFrmComPersonal::saiFilial() {
    const QString texto = cbfilial->currentText();
    if (texto.isEmpty() || CodigoFilialPorNome(texto))
        return true;
    cbfilial->setFocus();
    Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
    return false;
}

bool TFrmComPersonal::saiSeguradora() {
    const QString texto = cbseguradora->currentText();
    // The typed product is kept so it survives the product list being replaced below.
    const QString produto = cbproduto->currentText();
    if (texto.isEmpty()) {
        // No insurer: the product is any product again.
        cbproduto->clear();
        cbproduto->addItems(NomesProdutos());
        cbproduto->setEditText(produto);
        return true;
    }
    const std::optional<int> seguradora = CodigoSeguradoraPorNome(texto);
    if (!seguradora) {
        cbseguradora->setFocus();
        Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
        return false;
    }
    cbproduto->clear();
    // With an insurer chosen, only that insurer's active products are offered.
    cbproduto->addItems(NomesProdutosAtivos(*seguradora));
    cbproduto->setEditText(produto);
    // This filter uses only the branch and insurer. saiProduto adds the product and producer, and
    // saiVendedor the producer.
    FiltroComissaoProdutor f;
    f.filial = filialEscolhida();
    f.seguradora = seguradora;
    abreLista(f);
    return true;
}

bool TFrmComPersonal::saiProduto() {
    const QString texto = cbproduto->currentText();
    if (texto.isEmpty())
        return true;
    const std::optional<int> seguradora = seguradoraEscolhida();
    // With no insurer chosen, the product is looked up with a nullopt insurer.
    const std::optional<int> produto = CodigoProdutoPorNome(texto, seguradora);
    if (!produto) {
        cbproduto->setFocus();
        Mensagens::informa(this, QStringLiteral("Produto não Cadastrado!"));
        return false;
    }
    FiltroComissaoProdutor f;
    f.produto = produto;
    f.filial = filialEscolhida();
    f.seguradora = seguradora;
    f.vendedor = vendedorDigitado();
    abreLista(f);
    return true;
}

bool TFrmComPersonal::saiVendedor() {
    // The label names the producer the field holds, and none when it holds none.
    if (edvendedor->text().trimmed().isEmpty()) {
        lbfornecedor->clear();
        return true;
    }
    const std::optional<int> codigo = vendedorDigitado();
    // A non-numeric code gets no lookup and falls into the same "Vendedor não Localizado" refusal
    // as an unknown code.
    const std::optional<QString> apelido = codigo ? ApelidoVendedor(*codigo) : std::nullopt;
    if (!apelido) {
        lbfornecedor->clear();
        edvendedor->setFocus();
        Mensagens::informa(this, QStringLiteral("Vendedor não Localizado"));
        return false;
    }
    lbfornecedor->setText(*apelido);
    FiltroComissaoProdutor f;
    f.filial = filialEscolhida();
    f.seguradora = seguradoraEscolhida();
    f.vendedor = codigo;
    abreLista(f);
    return true;
}

TaxasComissao TFrmComPersonal::leTaxas() const {
    QStringList textos;
    for (QLineEdit* e : edcom)
        textos << e->text();
    return LeTaxasComissao(textos, CamposTaxasComissao());
}

void TFrmComPersonal::gerarComissoes() {
    // The confirmation is asked before the branch is checked, so a missing branch is reported only
    // after the yes.
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Procedimento?"),
                             QStringLiteral("Gerar Comissões"), false))
        return;
    const QString nomeFilial = cbfilial->currentText();
    if (nomeFilial.isEmpty()) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Preencha a Filial!"));
        return;
    }
    const std::optional<int> filial = CodigoFilialPorNome(nomeFilial);
    if (!filial) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return;
    }
    // Any refusal ConfereCampos throws ends the generation before anything is written.
    ConfereCampos(this);
    GeracaoComissaoProdutor g;
    g.taxas = leTaxas();
    g.filial = *filial;
    // A producer typed: only that producer's rows, whether a branch is chosen or not.
    if (!edvendedor->text().trimmed().isEmpty()) {
        const std::optional<int> vendedor = vendedorDigitado();
        if (!vendedor || !ApelidoVendedor(*vendedor)) {
            lbfornecedor->clear();
            // Thrown as a refusal naming the field, so the slot wrapper shows it with the focus on
            // the producer field.
            throw Recusa(QStringLiteral("Vendedor não Localizado"), edvendedor->objectName());
        }
        g.vendedor = vendedor;
    }
    if (!cbseguradora->currentText().isEmpty())
        g.seguradora = cbseguradora->currentText();
    if (!cbproduto->currentText().isEmpty())
        g.produto = cbproduto->currentText();
    {
        // The form is disabled for the run. processEvents below also excludes user input, but
        // still lets the gauge repaint.
        GuardaGeracao guarda{this, Gauge1};
        setEnabled(false);
        Gauge1->setValue(0);
        Gauge1->show();
        GeraComissoesProdutor(g, [this](int feitos, int total) {
            // At least 1, so a total of 0 does not give the 0..0 range that makes a progress bar
            // show a busy indicator.
            Gauge1->setMaximum(std::max(total, 1));
            Gauge1->setValue(feitos);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    // Reached only when generation did not throw. By then the guard has already hidden the gauge
    // and re-enabled the form.
    Mensagens::informa(this, QStringLiteral("Processamento Finalizado"));
    // After generating, the list is shown unfiltered, unlike the update path, which keeps
    // m_filtro.
    abreLista({});
}

void TFrmComPersonal::atualizar() {
    // Nothing is updated when the first rate is empty.
    if (edcom.first()->text().trimmed().isEmpty())
        return;
    ConfereCampos(this);
    const TaxasComissao taxas = leTaxas();
    // The rows the list shows, as it shows them: a row changed since is refused, one written since is not
    // the list's.
    QList<RegistroCarregado> listadas;
    // Each row is taken as it was loaded, so AtualizaComissoesProdutor can compare it with the
    // stored row.
    for (int linha = 0; linha < m_lista->rowCount(); ++linha)
        listadas << ComissaoProdutorCarregada(m_lista->record(linha));
    AtualizaComissoesProdutor(listadas, taxas);
    abreLista(m_filtro);
}

void TFrmComPersonal::excluirComissionamento() {
    if (!Mensagens::pergunta(this, QStringLiteral("Confima Operação?"),
                             QStringLiteral("Excluir o Comissionamento"), false))
        return;
    // Only the session user is passed; nothing from the fields or the current filter limits the
    // delete.
    ExcluiComissionamento(m_ctx.usuario());
    abreLista(m_filtro);
    btnovo->setFocus();
}

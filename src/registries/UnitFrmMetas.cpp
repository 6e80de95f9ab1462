/*
 * Two-tab goals dialog: a general tab of goals per month reference and product line, and a
 * campaign tab of grades per insurer with proposal count, lives and commission. Rows are only
 * added or deleted, never edited. Every database step runs through ExecutaSlot, and a successful
 * insert or delete reopens that tab's grid. The campaign grid stays empty until an insurer is left
 * in its field or a grade is added. A private model derives the product description from each
 * row's option and formats the commission for display.
 */
#include "registries/UnitFrmMetas.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "registries/CampoQuantidade.h"
#include "registries/core/Produtos.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

const char* const kDicaExclusao = "Dê um duplo clique para Excluir o Registro";
const char* const kSemSeguradora = "Seguradora não Cadastrada!";

// The grids' datasets: the goal line's description and the commission amount as the grids show them.
class ModeloMetas : public ModeloRegistro {
public:
    using ModeloRegistro::ModeloRegistro;
    // Only the display role of two columns is rewritten: descricao is computed from the row's
    // opcao, and vlrcomissao is passed through FormataValor. Every other cell and role comes from
    // the base class unchanged.
    QVariant data(const QModelIndex& indice, int papel) const override {
        // Read through the base class: record(row) asks data() for every column.
        if (indice.isValid() && papel == Qt::DisplayRole) {
            const QString coluna = record().fieldName(indice.column());
            if (coluna == QLatin1String("descricao")) {
                // Builds the index of the same row's opcao column; its text is what
                // Metas::descricaoOpcao turns into the shown description.
                const QModelIndex opcao = index(indice.row(), record().indexOf(QStringLiteral("opcao")));
                return Metas::descricaoOpcao(ModeloRegistro::data(opcao, Qt::DisplayRole).toString());
            }
            if (coluna == QLatin1String("vlrcomissao"))
                return FormataValor(ModeloRegistro::data(indice, Qt::DisplayRole).toDouble());
        }
        return ModeloRegistro::data(indice, papel);
    }
};

// The goals grid's columns.
ColunasGrade colunasMetas() {
    // Pairs of field name and caption. descricao is not read from the query but filled by
    // ModeloMetas::data.
    return {{QStringLiteral("referencia"), QStringLiteral("Referência")},
            {QStringLiteral("descricao"), QStringLiteral("Produto")},
            {QStringLiteral("qtd"), QStringLiteral("QTD")}};
}

// The campaign grid's columns.
ColunasGrade colunasCampanha() {
    // vlrcomissao is shown as FormataValor renders it, not as the raw number.
    return {{QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
            {QStringLiteral("qtd_propostas"), QStringLiteral("QTD. Prop.")},
            {QStringLiteral("vidas"), QStringLiteral("QTD. Vidas")},
            {QStringLiteral("vlrcomissao"), QStringLiteral("Valor Comissão")}};
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TfrmMetas::TfrmMetas(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Metas"));
    montaTela();

    // The filter is created after montaTela because every declaration below names widgets that
    // montaTela creates.
    m_conv = new FiltroConvencoes(this);
    // Goals: the month (its mask takes digits), the line from its list, the quantity as typed.
    m_conv->campo(mereferencia, TipoCampo::Texto, QStringLiteral("Referência"));
    DeclaraCampo(cbproduto, TipoCampo::Lista, QStringLiteral("Produto"));
    CampoQuantidade(edqtd, QStringLiteral("QTD"));
    m_conv->aoSair(edqtd, [this] { return ConfereQuantidadeAoSair(edqtd); });
    // Grades: a registered insurer (its registry's message), whole numbers and the amount per proposal.
    DeclaraCampo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    // An empty proposal count becomes 1 when the field is left, so incluiCampanha's non-empty
    // check passes with that default. The hook returns true, so it never blocks leaving the field.
    m_conv->aoSair(edqtdprop, [this] {
        if (edqtdprop->text().isEmpty())
            edqtdprop->setText(QStringLiteral("1"));
        return true;
    });
    m_conv->campo(edqtdprop, TipoCampo::Inteiro, QStringLiteral("QTD Propostas"));
    m_conv->campo(edqtdvidas, TipoCampo::Inteiro, QStringLiteral("QTD Vidas"));
    m_conv->campoValor(edvlrcomis, QStringLiteral("Valor Comissão"), RegrasCampo::Nenhuma);

    // A double click on either grid deletes that grid's current row, but only after
    // linhaParaExcluir gets a confirmation.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmMetas::excluiMeta);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmMetas::excluiCampanha);
    // A goal another station deleted or included again since the grid showed it: both grids show what is
    // stored now.
    AoRegistroAlterado(this, [this] {
        // The column lists say what identifies a row in each grid: reference and option for goals,
        // codigo for grades.
        ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("referencia"), QStringLiteral("opcao")});
        ReleGradeNaMesmaLinha(DBGrid2, {QStringLiteral("codigo")});
    });

    // Runs the insurer lookup through ExecutaSlot like the other database steps. Clearing the edit
    // text afterwards leaves no insurer shown, even though addItems on an empty combo selects the
    // first item.
    ExecutaSlot(this, [&] {
        cbseguradora->addItems(FantasiasSeguradoras());
        cbseguradora->setEditText(QString());
    });
    // Only the goals grid is opened here. The campaign grid waits for an insurer.
    abreMetas();
    NavegaRegistro(DBGrid1, Navegacao::Ultimo);
    // The goals grid starts on its last row, while the campaign tab is the one shown. showEvent
    // then puts focus on the insurer.
    PageControl1->setCurrentWidget(tsCampanha);
}

TfrmMetas::~TfrmMetas() = default;

void TfrmMetas::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = Cria<QTabWidget>("PageControl1", this);
    raiz->addWidget(PageControl1);
    // "Incluir" (running `incluir`) and "Sair" at the end of a tab's row of fields, from column `coluna`.
    const auto botoes = [this](QWidget* aba, QGridLayout* linha, int coluna, const char* nomeIncluir,
                               const char* nomeSair, void (TfrmMetas::*incluir)()) {
        QPushButton* inclui = BotaoRegistro(aba, nomeIncluir, QStringLiteral("Incluir"));
        connect(inclui, &QPushButton::clicked, this, incluir);
        linha->addWidget(inclui, 1, coluna);
        QPushButton* sai = BotaoRegistro(aba, nomeSair, QStringLiteral("Sair"));
        connect(sai, &QPushButton::clicked, this, &QDialog::close);
        linha->addWidget(sai, 1, coluna + 1);
    };
    // A field under its caption, in column `coluna` of a tab's row of fields.
    const auto campo = [](QGridLayout* linha, int coluna, const char* rotulo, auto* w) {
        // The caption goes in row 0 and the widget in row 1 of the same column. The label takes
        // the widget's parent, so the widget must already be created on its tab.
        linha->addWidget(new QLabel(QString::fromUtf8(rotulo), w->parentWidget()), 0, coluna);
        linha->addWidget(w, 1, coluna);
        return w;
    };
    // The end of a tab: its row of fields and buttons over the list of what it holds (`modelo`, made here).
    const auto fechaAba = [this](QWidget* aba, QVBoxLayout* l, QGridLayout* campos, ModeloRegistro*& modelo,
                                 const ColunasGrade& colunas, const char* nomeGrade, const QString& titulo) {
        l->addLayout(campos);
        // modelo is a reference, so this assignment sets m_metas or m_campanha. Each tab gets its
        // own ModeloMetas owned by the dialog.
        modelo = new ModeloMetas(this);
        QTableView* grade = GradeRegistro(aba, modelo, colunas, nomeGrade);
        grade->setToolTip(QString::fromUtf8(kDicaExclusao));
        l->addWidget(grade, 1);
        PageControl1->addTab(aba, titulo);
        return grade;
    };

    // Goals.
    tsMetaGeral = Cria<QWidget>("tsMetaGeral");
    auto* lg = new QVBoxLayout(tsMetaGeral);
    auto* g1 = new QGridLayout;
    mereferencia = campo(g1, 0, "Referência", Cria<QLineEdit>("mereferencia", tsMetaGeral));
    // Mask 99/9999 requires two digits, a slash and four digits, with _ marking the blanks.
    // incluiMeta passes the text to Metas::referenciaDoTexto and stops when that returns empty.
    mereferencia->setInputMask(QStringLiteral("99/9999;_"));
    cbproduto = campo(g1, 1, "Produto", Cria<QComboBox>("cbproduto", tsMetaGeral));
    cbproduto->addItems(Metas::itensProduto());
    // Index -1 leaves no product chosen, so incluiMeta stops until the user picks one.
    cbproduto->setCurrentIndex(-1);
    edqtd = campo(g1, 2, "QTD", Cria<QLineEdit>("edqtd", tsMetaGeral));
    edqtd->setAlignment(Qt::AlignRight);
    botoes(tsMetaGeral, g1, 3, "btgravar", "btcancelar", &TfrmMetas::incluiMeta);
    DBGrid1 = fechaAba(tsMetaGeral, lg, g1, m_metas, colunasMetas(), "DBGrid1", QStringLiteral("Meta Geral"));

    // Campaign grades.
    tsCampanha = Cria<QWidget>("tsCampanha");
    auto* lc = new QVBoxLayout(tsCampanha);
    auto* g2 = new QGridLayout;
    cbseguradora = campo(g2, 0, "Seguradora", Cria<QComboBox>("cbseguradora", tsCampanha));
    Maiusculas(cbseguradora);
    // NoInsert keeps typed names out of the list. saiSeguradora checks them against the registry
    // instead.
    cbseguradora->setInsertPolicy(QComboBox::NoInsert);
    edqtdprop = campo(g2, 1, "QTD Propostas", Cria<QLineEdit>("edqtdprop", tsCampanha));
    edqtdvidas = campo(g2, 2, "QTD Vidas", Cria<QLineEdit>("edqtdvidas", tsCampanha));
    edvlrcomis = campo(g2, 3, "Valor Comissão", Cria<QLineEdit>("edvlrcomis", tsCampanha));
    edvlrcomis->setAlignment(Qt::AlignRight);
    botoes(tsCampanha, g2, 4, "BitBtn1", "BitBtn2", &TfrmMetas::incluiCampanha);
    DBGrid2 =
        fechaAba(tsCampanha, lc, g2, m_campanha, colunasCampanha(), "DBGrid2", QStringLiteral("Campanha"));

    resize(640, 460);
}

void TfrmMetas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // std::exchange sets the flag and returns its old value, so the focus is set on the first show
    // only.
    if (std::exchange(m_exibido, true))
        return;
    cbseguradora->setFocus();
}

void TfrmMetas::abreMetas() {
    ExecutaSlot(this, [&] { m_metas->abre(Metas::sqlMetas()); });
}

void TfrmMetas::abreCampanha(int seguradora) {
    // Reopens the campaign grid with the query for one insurer's code.
    ExecutaSlot(this, [&] { m_campanha->abre(Metas::sqlCampanha(seguradora)); });
}

void TfrmMetas::incluiMeta() {
    // ConfereCampos checks the goal tab's declared fields. A rejection ends here with the fields
    // left as typed.
    if (!ExecutaSlot(this, [&] { ConfereCampos(tsMetaGeral); }))
        return;
    const QString referencia = Metas::referenciaDoTexto(mereferencia->text());
    const QString item = cbproduto->currentText();
    const QString qtdTexto = edqtd->text();
    // Any missing part ends silently: an empty reference from referenciaDoTexto, no product
    // chosen, or a blank quantity.
    if (referencia.isEmpty() || item.isEmpty() || qtdTexto.trimmed().isEmpty())
        return;
    // An unreadable quantity becomes 0 through value_or. The raw text also goes to IncluiMeta.
    const double qtd = ValorDigitado(qtdTexto).value_or(0.0);
    if (!ExecutaSlot(this, [&] { IncluiMeta(referencia, item, qtd, qtdTexto, m_ctx.usuario()); }))
        return;
    abreMetas();
    // Only runs after a successful insert. Product and quantity are cleared but the reference is
    // kept, so further lines for the same month need only those two fields.
    cbproduto->setCurrentIndex(-1);
    edqtd->clear();
    cbproduto->setFocus();
}

std::optional<int> TfrmMetas::linhaParaExcluir(QTableView* grade) {
    // A negative row means the grid has no current row.
    const int linha = LinhaAtual(grade);
    if (linha < 0)
        return std::nullopt;
    if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção")))
        return std::nullopt;
    return linha;
}

void TfrmMetas::excluiMeta() {
    const std::optional<int> linha = linhaParaExcluir(DBGrid1);
    if (!linha)
        return;
    const auto v = [this, linha](const char* coluna) {
        return m_metas->valor(*linha, QLatin1String(coluna));
    };
    if (!ExecutaSlot(this, [&] {
            // The reference, option and quantity describe the goal. RegistroCarregado pairs the
            // metas table and its key columns with the row as the model loaded it, and ExcluiMeta
            // receives it alongside.
            ExcluiMeta(v("referencia").toString(), v("opcao").toString(), v("qtd").toDouble(),
                       m_ctx.usuario(),
                       RegistroCarregado(QStringLiteral("metas"),
                                         {QStringLiteral("referencia"), QStringLiteral("opcao")},
                                         m_metas->record(*linha)));
        }))
        return;
    abreMetas();
}

bool TfrmMetas::saiSeguradora() {
    const QString texto = cbseguradora->currentText();
    // An empty insurer is accepted without any lookup, so the field can be left blank.
    if (texto.isEmpty())
        return true;
    // An unregistered name returns false to the aoSair hook, with the message given to
    // VerificaCadastrado.
    if (!VerificaCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                            QString::fromUtf8(kSemSeguradora)))
        return false;
    ExecutaSlot(this, [&] {
        // If SeguradoraPorFantasia finds no code, the campaign grid is left as it was.
        if (const std::optional<int> codigo = SeguradoraPorFantasia(texto))
            abreCampanha(*codigo);
    });
    return true;
}

void TfrmMetas::incluiCampanha() {
    if (!ExecutaSlot(this, [&] { ConfereCampos(tsCampanha); }))
        return;
    const QString fantasia = cbseguradora->currentText();
    if (fantasia.isEmpty() || edqtdprop->text().trimmed().isEmpty() ||
        edqtdvidas->text().trimmed().isEmpty() || edvlrcomis->text().trimmed().isEmpty())
        return;
    // seguradora is set inside the lambda and read after it, so the grid reopens for the insurer
    // just written.
    int seguradora = 0;
    // A false from the lambda, as with an unknown insurer, ends incluiCampanha before any field is
    // cleared.
    if (!ExecutaSlotOu(this, false, [&] {
            // The kinds took the texts; a count beyond what the column holds is no whole number either.
            const auto inteiro = [](const QLineEdit* campo) {
                if (const std::optional<int> n = TextoParaInteiro(campo->text()))
                    return *n;
                // The Recusa carries the field's object name and an error icon. Its message names
                // the field by its RotuloDoCampo caption.
                throw Recusa(MensagemInteiroInvalido(campo->text(), RotuloDoCampo(campo)),
                             campo->objectName(), Recusa::Icone::Erro);
            };
            const int propostas = inteiro(edqtdprop);
            const int vidas = inteiro(edqtdvidas);
            // The commission is parsed as Dinheiro. Text that does not parse is refused the same
            // way as a bad count.
            const std::optional<Dinheiro> valor = Dinheiro::deTexto(edvlrcomis->text());
            if (!valor)
                throw Recusa(MensagemValorInvalido(edvlrcomis->text(), RotuloDoCampo(edvlrcomis)),
                             edvlrcomis->objectName(), Recusa::Icone::Erro);
            const std::optional<int> codigo = SeguradoraPorFantasia(fantasia);
            // The name is looked up again at insert time, because saiSeguradora's check only runs
            // when the field is left.
            if (!codigo) {
                cbseguradora->setFocus();
                Mensagens::informa(this, QString::fromUtf8(kSemSeguradora));
                return false;
            }
            seguradora = *codigo;
            IncluiMetaCampanha(seguradora, NomeGravado(fantasia), propostas, vidas, *valor, m_ctx.usuario());
            return true;
        }))
        return;
    // Only the counts and the amount are cleared. The insurer stays, so more grades can follow for
    // it.
    abreCampanha(seguradora);
    edqtdprop->clear();
    edqtdvidas->clear();
    edvlrcomis->clear();
    cbseguradora->setFocus();
}

void TfrmMetas::excluiCampanha() {
    const std::optional<int> linha = linhaParaExcluir(DBGrid2);
    if (!linha)
        return;
    const auto v = [this, linha](const char* coluna) {
        return m_campanha->valor(*linha, QLatin1String(coluna));
    };
    // reabre sits after the delete in the same lambda, so it runs only when ExcluiMetaCampanha
    // returns normally.
    ExecutaSlot(this, [&] {
        // The grid's commission double is turned back into Dinheiro for the deletion. The code and
        // the other columns come from the confirmed row.
        ExcluiMetaCampanha(v("codigo").toInt(), v("fantasia").toString(), v("qtd_propostas").toInt(),
                           v("vidas").toInt(), Dinheiro::deDouble(v("vlrcomissao").toDouble()),
                           m_ctx.usuario(),
                           RegistroCarregado(QStringLiteral("metas_campanha"), QStringLiteral("codigo"),
                                             m_campanha->record(*linha)));
        m_campanha->reabre();
    });
}

/*
 * Builds two dialogs over the call-center core. The first takes a branch, a period and a
 * production or validity option, runs GeraComissaoCallCenter with a progress callback and previews
 * the report laid out by DefinicaoComissaoCallCenter. The second adds monthly goals from a row of
 * typed fields and deletes them by double-clicking a grid drawn through ModeloMetas. Each dialog
 * fills its lists only on its first show, guarded by m_exibido, and sends its fields through
 * FiltroConvencoes and ConfereCampos before calling the core with the session's user. After each
 * goal write the grid's model is reopened, so it shows what is stored.
 */
#include "callcenter/UnitFrmComCallCenter.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "callcenter/ConstrutoresAtendimento.h"
#include "data/CurvaAbc.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The goals' grid: the line's name, the month "99/9999" and the amounts "#,##0.00".
class ModeloMetas : public ModeloRegistro {
public:
    using ModeloRegistro::ModeloRegistro;
    QVariant data(const QModelIndex& indice, int papel) const override {
        // The month column is centred. Alignment for every other column falls through to the base
        // model below.
        if (papel == Qt::TextAlignmentRole &&
            record().fieldName(indice.column()) == QLatin1String("referencia"))
            return int(Qt::AlignCenter);
        // Only display text is rewritten; every other role comes from the base model unchanged.
        if (papel != Qt::DisplayRole)
            return ModeloRegistro::data(indice, papel);
        const QString coluna = record().fieldName(indice.column());
        const QVariant v = ModeloRegistro::data(indice, papel);
        // The stored product code is shown by its description, through DescricaoMetaCallCenter.
        if (coluna == QLatin1String("descricao"))
            return DescricaoMetaCallCenter(v.toString());
        if (coluna == QLatin1String("referencia")) {
            const QString r = v.toString();
            // A six-character month is split after its second character, so "032024" shows as
            // "03/2024"; any other length is shown as stored.
            return r.size() == 6 ? r.left(2) + QLatin1Char('/') + r.mid(2) : r;
        }
        // Covers vlrbb, vlrcc and vlrmeta. A NULL stays an empty cell instead of becoming a
        // formatted zero.
        if (coluna.startsWith(QLatin1String("vlr")))
            return v.isNull() ? QVariant() : QVariant(FormataValor(v.toDouble()));
        return v;
    }
};

} // namespace

// Portrait A4 page. The producer's nickname sits at the left and "indiv" sits right-aligned at x
// 110. "pme" sits right-aligned in the last 40 units of the usable width, under "VLR. COMISSÃO".
Relatorio::Definicao DefinicaoComissaoCallCenter(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Visualizar Impressão"));
    // Positions written as w - 40 keep the amount column against the right margin whatever width
    // the paper and orientation give.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.cabecalhoColunas(
        Banda(7)
        << Elemento::linha({0, 0.5}, {w, 0.5})
        << Elemento::texto(QStringLiteral("Produtor"), {0, 1.5, 100, 0}).negrito()
        << Elemento::texto(QStringLiteral("Nº VIDAS"), {110, 1.5, 30, 0}).negrito().direita()
        << Elemento::texto(QStringLiteral("VLR. COMISSÃO"), {w - 40, 1.5, 40, 0}).negrito().direita());
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("apelido"), {0, 0, 100, 5})
                 << Elemento::campo(QStringLiteral("indiv"), {110, 0.5, 30, 0}, QStringLiteral("0")).direita()
                 << Elemento::campo(QStringLiteral("pme"), {w - 40, 0.5, 40, 0}, QStringLiteral("#,##0.00"))
                        .direita());
    // Only "pme" is summed, into the element named "total"; the lives column has no total.
    rel.resumo(Banda(8) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 2, 40, 0}).negrito()
                        << Elemento::soma(QStringLiteral("pme"), {w - 40, 2, 40, 0})
                               .nome(QStringLiteral("total"))
                               .negrito()
                               .direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

TFrmComCallCenter::TFrmComCallCenter(QWidget* pai, ContextoSessao& contexto) : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmComCallCenter"));
    setWindowTitle(QStringLiteral("Gerar Comissão Call Center"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    cbfilial = ListaAtendimento(this, "cbfilial");
    g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    g->addWidget(cbfilial, 1, 0, 1, 3);
    meproducaoini = new QLineEdit(this);
    meproducaoini->setObjectName(QStringLiteral("meproducaoini"));
    meproducaofin = new QLineEdit(this);
    meproducaofin->setObjectName(QStringLiteral("meproducaofin"));
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 2, 0);
    g->addWidget(meproducaoini, 3, 0);
    g->addWidget(new QLabel(QStringLiteral("à"), this), 3, 1);
    g->addWidget(meproducaofin, 3, 2);
    raiz->addWidget(
        GrupoAtendimento(this, QStringLiteral("Opção"),
                         {{rbproducao, "rbproducao", "Produção"}, {rbvigencia, "rbvigencia", "Vigência"}}));
    // Production is the default; gerar reads only rbvigencia to set p.vigencia.
    rbproducao->setChecked(true);
    raiz->addLayout(BotoesAtendimento(this, QStringLiteral("Gerar"), QStringLiteral("Gerar Comissão"),
                                      [this] { gerar(); }));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    m_conv = new FiltroConvencoes(this);
    // Leaving the branch box accepts empty text, because gerar asks for the branch itself. A name
    // FilialPorNome does not find keeps the focus in the box and shows the message. If the lookup
    // fails inside ExecutaSlot, the exit is refused as well.
    m_conv->aoSair(cbfilial, [this] {
        bool existe = true;
        if (!ExecutaSlot(this, [&] {
                existe = cbfilial->currentText().isEmpty() || FilialPorNome(cbfilial->currentText());
            }))
            return false;
        if (existe)
            return true;
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return false;
    });
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    m_conv->campoData(meproducaoini);
    m_conv->campoData(meproducaofin);
    VariantePeriodo v;
    v.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(meproducaoini, meproducaofin, v);
    // The width is at least 420; the height is whatever the layout asks for.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void TFrmComCallCenter::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Branch names are loaded only on the first show, so showing the dialog again does not refill
    // the box.
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] { ItensEmBranco(cbfilial, ListaNomesFiliais()); });
}

// The checks run in order: blank fields, then unparseable dates, then an unknown branch, then
// every field's kind. Only after all of them does the run start, so a refusal never leaves a
// partial run.
void TFrmComCallCenter::gerar() {
    if (isBlankDate(meproducaoini->text()) || isBlankDate(meproducaofin->text()) ||
        cbfilial->currentText().isEmpty()) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Preencha o Período e a Filial!"));
        return;
    }
    ParametrosComissaoCallCenter p;
    p.inicio = TextoParaData(meproducaoini->text());
    p.fim = TextoParaData(meproducaofin->text());
    if (!p.inicio.isValid() || !p.fim.isValid()) {
        (p.inicio.isValid() ? meproducaofin : meproducaoini)->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    // The branch is looked up again here because gerar is public and can run without the box's
    // exit check having fired.
    const std::optional<int> filial = FilialPorNome(cbfilial->currentText());
    if (!filial) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return;
    }
    p.filial = *filial;
    // The branch was refused above with its own message; now every field's kind.
    if (!ExecutaSlot(this, [this] { ConfereCampos(this); }))
        return;
    p.vigencia = rbvigencia->isChecked();
    p.operador = m_ctx.usuario();
    p.esperaTrava = esperaTrava;
    Gauge1->setValue(0);
    // The callback sets the maximum on every call, because the total is known only once the core
    // reports it, e.g. (3, 40) shows 3 of 40.
    const ResultadoComissaoCallCenter r = GeraComissaoCallCenter(p, [this](int feitos, int total) {
        Gauge1->setMaximum(total);
        Gauge1->setValue(feitos);
    });
    // When the core reports the run busy, only the lock message is shown and no report is built.
    if (r.ocupado) {
        Mensagens::aviso(this, ErroTravaCurvaAbc::mensagem());
        return;
    }
    // Credits already paid are reported in a message, but the report below is still shown.
    if (!r.pagos.isEmpty())
        Mensagens::informa(this, MensagemCreditosPagosCallCenter(r.pagos));
    // The period is taken as typed, e.g. "... Período de 01/03/2024 a 31/03/2024".
    const QString titulo = QStringLiteral("Comissão do Call Center do Período de ") + meproducaoini->text() +
                           QStringLiteral(" a ") + meproducaofin->text();
    Relatorio::visualiza(DefinicaoComissaoCallCenter(titulo).monta(r.linhas), this);
}

TFrmMetasCallCenter::TFrmMetasCallCenter(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmMetasCallCenter"));
    setWindowTitle(QStringLiteral("Metas Call Center"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // Creates a named line edit; amount and quantity fields are right-aligned.
    const auto edit = [this](const char* nome, bool direita) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (direita)
            e->setAlignment(Qt::AlignRight);
        return e;
    };
    mereferencia = edit("mereferencia", false);
    // The "_" after ";" is the blank character the mask shows for positions not yet typed.
    mereferencia->setInputMask(QStringLiteral("99/9999;_"));
    cbproduto = ListaAtendimento(this, "cbproduto", ItensProdutoMetaCallCenter());
    edqtd = edit("edqtd", true);
    edvlrbb = edit("edvlrbb", true);
    edvlrcc = edit("edvlrcc", true);
    edvlrmeta = edit("edvlrmeta", true);
    // RotulosAcima returns the next free column, so the two buttons land on row 1 just after the
    // six fields.
    int c = RotulosAcima(g, this,
                         {{"Referência", mereferencia},
                          {"Produto", cbproduto},
                          {"Meta Mensal", edqtd},
                          {"Valor Boleto", edvlrbb},
                          {"Valor Cartão", edvlrcc},
                          {"Valor Meta", edvlrmeta}});
    btgravar = new QPushButton(QStringLiteral("Incluir"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btgravar->setToolTip(QStringLiteral("Incluir"));
    // With auto-default off on both buttons, Enter in a field does not press Incluir or Sair.
    btgravar->setAutoDefault(false);
    btcancelar = new QPushButton(QStringLiteral("Sair"), this);
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    btcancelar->setToolTip(QStringLiteral("Cancelar"));
    btcancelar->setAutoDefault(false);
    g->addWidget(btgravar, 1, c++);
    g->addWidget(btcancelar, 1, c);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    m_lista = new ModeloMetas(this);
    DBGrid1->setModel(m_lista);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("referencia"), QStringLiteral("Referência")},
                             {QStringLiteral("descricao"), QStringLiteral("Produto")},
                             {QStringLiteral("qtd"), QStringLiteral("Meta Mensal")},
                             {QStringLiteral("vlrbb"), QStringLiteral("Valor Boleto")},
                             {QStringLiteral("vlrcc"), QStringLiteral("Valor Cartão")},
                             {QStringLiteral("vlrmeta"), QStringLiteral("Valor Meta")}});
    raiz->addWidget(DBGrid1, 1);

    m_conv = new FiltroConvencoes(this);
    // The month and year in their mask; the save checks the month.
    m_conv->campo(mereferencia, TipoCampo::Texto, QStringLiteral("Referência"));
    m_conv->campo(cbproduto, TipoCampo::Lista, QStringLiteral("Produto"));
    m_conv->campo(edqtd, TipoCampo::Inteiro, QStringLiteral("Meta Mensal"));
    m_conv->campoValor(edvlrbb, QStringLiteral("Valor Boleto"), {});
    m_conv->campoValor(edvlrcc, QStringLiteral("Valor Cartão"), {});
    m_conv->campoValor(edvlrmeta, QStringLiteral("Valor Meta"), {});
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { incluir(); });
    ConectaSlot(DBGrid1, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { excluir(i.row()); });
    // A goal another station changed or deleted since the grid showed it: the grid shows what is stored.
    AoRegistroAlterado(this, [this] {
        // The grid is re-read and kept on the row whose referencia and opcao match, the same pair
        // excluir uses to name a goal.
        ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("referencia"), QStringLiteral("opcao")});
    });
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
}

void TFrmMetasCallCenter::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    // On the first show the grid is opened and the last row is selected.
    ExecutaSlot(this, [this] {
        m_lista->abre(SqlMetasCallCenter());
        AjustaColunas(DBGrid1);
        if (m_lista->rowCount() > 0)
            PosicionaLinha(DBGrid1, m_lista->rowCount() - 1);
    });
}

// ConfereCampos checks each field's kind. The core then gets the texts as typed and returns either
// refusal text or an empty string.
void TFrmMetasCallCenter::incluir() {
    if (!ExecutaSlot(this, [this] { ConfereCampos(this); }))
        return;
    MetaCallCenter m;
    m.referencia = mereferencia->text();
    m.produto = cbproduto->currentText();
    m.qtd = edqtd->text();
    m.vlrbb = edvlrbb->text();
    m.vlrcc = edvlrcc->text();
    m.vlrmeta = edvlrmeta->text();
    bool gravou = false;
    const QString recusa = IncluiMetaCallCenter(m, m_ctx.usuario(), &gravou);
    if (!recusa.isEmpty()) {
        Mensagens::aviso(this, recusa);
        return;
    }
    // No refusal and nothing written: the form is left as it is and the grid is not reopened.
    if (!gravou)
        return;
    m_lista->reabre();
    // The month is kept and only the product and amounts are cleared, so the next goal of the same
    // month needs just those fields.
    cbproduto->setEditText(QString());
    for (QLineEdit* e : {edqtd, edvlrbb, edvlrcc, edvlrmeta})
        e->clear();
    mereferencia->setFocus();
}

void TFrmMetasCallCenter::excluir(int linha) {
    // Guards against a double-click outside the current rows, such as after a reopen shortened the
    // grid.
    if (linha < 0 || linha >= m_lista->rowCount())
        return;
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    // Refused (another station's change since): the window's AoRegistroAlterado shows the goals as stored.
    ExcluiMetaCallCenter(m_lista->valor(linha, QStringLiteral("referencia")).toString(),
                         m_lista->valor(linha, QStringLiteral("opcao")).toString(), m_ctx.usuario(),
                         MetaCallCenterCarregada(m_lista->record(linha)));
    // The grid is reopened whether or not the delete went through.
    m_lista->reabre();
}

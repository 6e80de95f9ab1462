/*
 * Lists and prints the audit trail. The form's filter fields build a FiltroRastro. filtra reads at
 * most LimiteGradeRastro rows into ModeloRastro for the grid and remembers the filter and the
 * dates it used. relatorio prints from the grid's rows when they are complete; otherwise it reads
 * the whole filter again in batches through DocumentoRastro. Both paths use RelatorioRastro, a
 * landscape A4 layout grouped by operator and date. The operator list is reloaded each time the
 * program shows the form.
 */
#include "shell/UnitFrmRastro.h"

#include "access/ContextoSessao.h"
#include "reports/FonteEmLotes.h"
#include "routines/Digitado.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Field names read from each row, indexed by grid column. kTitulos holds the header of the same
// column, so both arrays must keep kNumColunas entries in the same order.
const char* const kColunas[] = {"data",  "hora",     "operador",  "rotina", "favorecido",
                                "valor", "operacao", "historico", "obs"};
const char* const kTitulos[] = {"Data",     "Hora", "Operador",  "Rotina",    "Favorecido",
                                "Valor R$", "Op",   "Histórico", "Observação"};
const int kNumColunas = 9;

} // namespace

// The grid's rows: the audit rows of the last filter, read only.
class ModeloRastro : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset rather than row inserts: each filter replaces every row, and attached views
    // rebuild from scratch.
    void defineLinhas(Relatorio::Linhas linhas) {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    const Relatorio::Linhas& linhas() const { return m_linhas; }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override {
        // A flat table: only the invalid root index has children.
        return pai.isValid() ? 0 : int(m_linhas.size());
    }
    int columnCount(const QModelIndex& pai = QModelIndex()) const override {
        return pai.isValid() ? 0 : kNumColunas;
    }

    QVariant data(const QModelIndex& indice, int papel) const override {
        // Only the row is bounds-checked; the column stays below kNumColunas because columnCount
        // reports that many.
        if (!indice.isValid() || indice.row() >= m_linhas.size())
            return QVariant();
        const QString coluna = QString::fromLatin1(kColunas[indice.column()]);
        const QVariant v = m_linhas.at(indice.row()).value(coluna);
        if (papel == Qt::DisplayRole) {
            // A null value shows blank rather than a formatted zero; every other column goes
            // through Relatorio::formata.
            if (coluna == QLatin1String("valor"))
                return v.isNull() ? QString() : FormataValor(v.toDouble());
            return Relatorio::formata(v);
        }
        // The value and payee columns are right aligned; the others use the view's default
        // alignment.
        if (papel == Qt::TextAlignmentRole &&
            (coluna == QLatin1String("valor") || coluna == QLatin1String("favorecido")))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        // Only horizontal display headers in range come from kTitulos; every other request goes to
        // the base class.
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < kNumColunas)
            return QString::fromUtf8(kTitulos[secao]);
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    }

private:
    Relatorio::Linhas m_linhas;
};

Relatorio::Linhas ConsultaRastro(const FiltroRastro& f, int limite) {
    // The limit is passed to the read itself, so at most that many rows come back.
    return Relatorio::linhasDe(LeRastro(f, limite));
}

Relatorio::Documento DocumentoRastro(const FiltroRastro& f, const QString& titulo, const QDateTime& momento) {
    // No limit here: ConsultaRastroEmLotes delivers the rows of the whole filter in batches, so
    // the report can hold more rows than the grid's cap.
    return Relatorio::montaEmLotes(RelatorioRastro(titulo),
                                   std::make_shared<const LinhasEmLotes>(ConsultaRastroEmLotes(f)), {},
                                   momento);
}

QString TituloRastro(const QString& inicial, const QString& final) {
    // Given inicial X and final Y, the title reads "Rastro no Período de X à Y".
    return QStringLiteral("Rastro no Período de ") + inicial + QStringLiteral(" à ") + final;
}

Relatorio::Definicao RelatorioRastro(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Auditoria"));
    // Usable width of landscape A4, in the same units as the positions below.
    const double w = rel.larguraUtil();
    const double tamanho = 6.5;

    // Columns: history, value, time, routine, operation letter, note; the history and the note as long as
    // their columns hold print whole on one line.
    const double xHist = 0, lHist = 102, xValor = 103, lValor = 19, xHora = 124, lHora = 13, xRotina = 138,
                 lRotina = 23, xOp = 162, lOp = 6, xObs = 170;
    // Each column starts one or two units after the one before ends (102 to 103, 122 to 124). The
    // note takes whatever width remains after position 170.
    const double lObs = w - xObs;

    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Historico"), QRectF(xHist, 1, lHist, 0)).negrito()
                 << Elemento::texto(QStringLiteral("Valor"), QRectF(xValor, 1, lValor, 0))
                        .negrito()
                        .alinhamento(Qt::AlignRight)
                 << Elemento::texto(QStringLiteral("Hora"), QRectF(xHora, 1, lHora, 0)).negrito()
                 << Elemento::texto(QStringLiteral("Rotina"), QRectF(xRotina, 1, lRotina, 0)).negrito()
                 << Elemento::texto(QStringLiteral("Op."), QRectF(xOp, 1, lOp, 0))
                        .negrito()
                        .alinhamento(Qt::AlignHCenter)
                 << Elemento::texto(QStringLiteral("Observação"), QRectF(xObs, 1, lObs, 0)).negrito()
                 << Elemento::linha(QPointF(0, 5.5), QPointF(w, 5.5), 0.2));
    // Group keyed on operator and date; its header band prints the operator and the date in
    // dd/MM/yyyy.
    rel.grupo(
        Grupo(QStringList{QStringLiteral("operador"), QStringLiteral("data")})
            .cabecalho(
                Banda(6) << Elemento::texto(QStringLiteral("Operador(a):"), QRectF(0, 1.5, 22, 0)).negrito()
                         << Elemento::campo(QStringLiteral("operador"), QRectF(23, 1.5, 68, 0)).negrito()
                         << Elemento::texto(QStringLiteral("Data:"), QRectF(95, 1.5, 10, 0)).negrito()
                         << Elemento::campo(QStringLiteral("data"), QRectF(106, 1.5, 25, 0),
                                            QStringLiteral("dd/MM/yyyy"))
                                .negrito()));
    // Detail band 4 high with 6.5-point text. The value uses the #,##0.00 mask and is right
    // aligned under its header.
    rel.detalhe(Banda(4)
                << Elemento::campo(QStringLiteral("historico"), QRectF(xHist, 0.3, lHist, 0)).pontos(tamanho)
                << Elemento::campo(QStringLiteral("valor"), QRectF(xValor, 0.3, lValor, 0),
                                   QStringLiteral("#,##0.00"))
                       .pontos(tamanho)
                       .alinhamento(Qt::AlignRight)
                << Elemento::campo(QStringLiteral("hora"), QRectF(xHora, 0.3, lHora, 0)).pontos(tamanho)
                << Elemento::campo(QStringLiteral("rotina"), QRectF(xRotina, 0.3, lRotina, 0)).pontos(tamanho)
                << Elemento::campo(QStringLiteral("operacao"), QRectF(xOp, 0.3, lOp, 0))
                       .pontos(tamanho)
                       .alinhamento(Qt::AlignHCenter)
                << Elemento::campo(QStringLiteral("obs"), QRectF(xObs, 0.3, lObs, 0)).pontos(tamanho));
    Banda rodape = rodapePadrao(w, QStringLiteral("HALVEN SISTEMAS"));
    // The legend's letters are the first letters of the operation list's items, which is the
    // single letter filtra sends as the operation filter.
    rodape << Elemento::texto(
                  QStringLiteral("Lengeda: A - Alteração   |    B - Baixa   |   C - Cancelamento    |    "
                                 "E - Exclusão   |    I - Inclusão   |   R - Relatório"),
                  QRectF(30, 2, w - 60, 0))
                  .pontos(7)
                  .alinhamento(Qt::AlignHCenter)
                  .nome(QStringLiteral("legenda"));
    rel.rodapePagina(rodape);
    return rel;
}

// ---- the form ----

TFrmRastro::TFrmRastro(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("FrmRastro"));
    setWindowTitle(QStringLiteral("Auditoria"));
    resize(980, 600);

    m_dataInicial = CampoData(this, "medatainicial");
    m_dataFinal = CampoData(this, "medatafinal");
    for (QLineEdit* data : {m_dataInicial, m_dataFinal})
        data->setFixedWidth(90);
    m_operador = ListaEditavel(this, "cboperador", false);
    m_operacao = ListaEditavel(this, "cboperacao", false);
    m_operacao->addItems({QStringLiteral("ALTERAÇÃO"), QStringLiteral("BAIXA"),
                          QStringLiteral("CANCELAMENTO"), QStringLiteral("EXCLUSÃO"),
                          QStringLiteral("INCLUSÃO"), QStringLiteral("RELATÓRIO")});
    // Nothing is selected and the text is empty, so the form starts with no operation filter.
    m_operacao->setCurrentIndex(-1);
    m_operacao->setEditText(QString());
    m_rotina = CampoTexto(this, "edrotina", 15);
    m_historico = CampoTexto(this, "edhistorico", 70);
    m_valor = CampoTexto(this, "edvalor");
    m_valor->setAlignment(Qt::AlignRight);
    m_obs = CampoTexto(this, "edobs", 70);
    m_filtrar = new QPushButton(QStringLiteral("&Filtrar"), this);
    m_filtrar->setObjectName(QStringLiteral("btfiltrar"));
    m_relatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    m_relatorio->setObjectName(QStringLiteral("BitBtn1"));
    // Neither button is a default, so Enter in a field moves focus instead of clicking Filtrar.
    for (QPushButton* b : {m_filtrar, m_relatorio}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    m_modelo = new ModeloRastro(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setModel(m_modelo);
    // The grid is read-only and selects whole rows.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    AjustaColunas(m_grade);

    auto* filtros = new QGroupBox(this);
    auto* g = new QGridLayout(filtros);
    auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_dataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("à"), this));
    periodo->addWidget(m_dataFinal);
    periodo->addStretch();
    g->addWidget(rotulo(QStringLiteral("Período"), m_dataInicial), 0, 0);
    g->addLayout(periodo, 0, 1);
    // The other filters, each with its caption on its left: row, caption's column, columns the field spans.
    const struct {
        const char* texto;
        QWidget* campo;
        int linha, coluna, largura;
    } demais[] = {
        {"Operador", m_operador, 0, 2, 1}, {"Operação", m_operacao, 0, 4, 1},
        {"Rotina", m_rotina, 1, 0, 1},     {"Histórico", m_historico, 1, 2, 1},
        {"Valor", m_valor, 1, 4, 1},       {"Observação", m_obs, 2, 0, 3},
    };
    for (const auto& f : demais) {
        g->addWidget(rotulo(QString::fromUtf8(f.texto), f.campo), f.linha, f.coluna);
        // The field sits right of its caption; Observação spans three grid columns, 1 through 3.
        g->addWidget(f.campo, f.linha, f.coluna + 1, 1, f.largura);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_filtrar);
    botoes->addWidget(m_relatorio);
    // The buttons take row 2, columns 4 and 5, right of the note field.
    g->addLayout(botoes, 2, 4, 1, 2);

    // Hidden until a filter fills the grid up to the cap.
    m_limite = new QLabel(
        QStringLiteral("Exibidos os primeiros %1 registros. Refine o filtro.").arg(LimiteGradeRastro), this);
    m_limite->setObjectName(QStringLiteral("lbLimite"));
    m_limite->setVisible(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filtros);
    lay->addWidget(m_grade, 1);
    lay->addWidget(m_limite);

    OrdemDeTab({m_dataInicial, m_dataFinal, m_operador, m_operacao, m_rotina, m_historico, m_valor, m_obs,
                m_filtrar, m_relatorio, m_grade});

    // Enter moves on, the focused field is yellow, Ctrl+Del does nothing in the grid; the dates take
    // today's date when entered empty and are checked on leaving; the amount is formatted on leaving.
    // The operator and the operation are chosen from their lists; the value may be negative.
    auto* conv = new FiltroConvencoes(this);
    conv->campoData(m_dataInicial, true);
    conv->campoData(m_dataFinal, true);
    conv->campoPeriodo(m_dataInicial, m_dataFinal);
    conv->campo(m_operador, TipoCampo::Lista, QStringLiteral("Operador"));
    conv->campo(m_operacao, TipoCampo::Lista, QStringLiteral("Operação"));
    conv->campo(m_rotina, TipoCampo::Texto, QStringLiteral("Rotina"));
    conv->campo(m_historico, TipoCampo::Texto, QStringLiteral("Histórico"));
    conv->campoValor(m_valor, QStringLiteral("Valor"));
    conv->campo(m_obs, TipoCampo::Texto, QStringLiteral("Observação"));

    connect(m_filtrar, &QPushButton::clicked, this, &TFrmRastro::filtra);
    connect(m_relatorio, &QPushButton::clicked, this, &TFrmRastro::relatorio);
}

TFrmRastro::~TFrmRastro() = default;

const Relatorio::Linhas& TFrmRastro::linhas() const {
    return m_modelo->linhas();
}

void TFrmRastro::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only shows the program starts itself reload the list, not spontaneous ones from the window
    // system.
    if (!e->spontaneous())
        carregaOperadores();
}

void TFrmRastro::carregaOperadores() {
    // The typed text is saved before the clear and put back after the reload, with no list item
    // selected, so an operator already entered is kept.
    const QString texto = m_operador->currentText();
    m_operador->clear();
    ExecutaSlot(this, [&] { m_operador->addItems(NomesOperadores()); });
    m_operador->setCurrentIndex(-1);
    m_operador->setEditText(texto);
}

void TFrmRastro::filtra() {
    // A blank date ends the filter silently: no message, and the grid keeps its rows.
    if (isBlankDate(m_dataInicial->text()) || isBlankDate(m_dataFinal->text()))
        return;
    // The exit checks again, for a click that did not pass through them (a shortcut key).
    if (!ValidaDataCampo(m_dataInicial) || !ValidaPeriodo(m_dataInicial, m_dataFinal))
        return;
    // A false result from ExecutaSlot around ConfereCampos stops the filter before any query.
    if (!ExecutaSlot(this, [&] { ConfereCampos(this); }))
        return;
    FiltroRastro f;
    f.inicio = TextoParaData(m_dataInicial->text());
    f.fim = TextoParaData(m_dataFinal->text());
    f.operador = m_operador->currentText().trimmed();
    f.rotina = m_rotina->text();
    // Only the first letter is sent, so "EXCLUSÃO" becomes "E", matching the report's legend.
    const QString operacao = m_operacao->currentText().trimmed();
    if (!operacao.isEmpty())
        f.operacao = operacao.left(1);
    f.historico = m_historico->text();
    f.obs = m_obs->text();
    // An empty amount leaves f.valor unset, so no amount filter applies; otherwise ValorDigitado
    // converts the typed text.
    if (!m_valor->text().trimmed().isEmpty())
        f.valor = ValorDigitado(m_valor->text());
    ExecutaSlot(this, [&] {
        // The grid lists at most LimiteGradeRastro rows; the report reads the whole filter again.
        m_modelo->defineLinhas(ConsultaRastro(f, LimiteGradeRastro));
        // Reaching the cap counts as truncated even when exactly LimiteGradeRastro rows match; the
        // report then reads the filter again and gets those same rows.
        m_limitada = m_modelo->linhas().size() >= LimiteGradeRastro;
        m_limite->setVisible(m_limitada);
        // The filter and its dates are stored only after the query has filled the grid, so the
        // report follows the listed rows, not fields edited later.
        m_filtro = f;
        m_inicialFiltrada = m_dataInicial->text();
        m_finalFiltrada = m_dataFinal->text();
        m_filtrou = true;
    });
}

void TFrmRastro::relatorio() {
    // The title names the period of the rows listed (the fields may have changed since the filter ran).
    const QString titulo = m_filtrou ? TituloRastro(m_inicialFiltrada, m_finalFiltrada)
                                     : TituloRastro(m_dataInicial->text(), m_dataFinal->text());
    // A complete grid prints from the rows in memory. Before any filter this prints an empty
    // report titled with the fields' current dates.
    if (!m_limitada) {
        Relatorio::visualiza(RelatorioRastro(titulo).monta(m_modelo->linhas()), this);
        return;
    }
    // A truncated grid rebuilds the report from m_filtro, the filter of the listed rows, rather
    // than from the fields.
    ExecutaSlot(this, [&] { Relatorio::visualiza(DocumentoRastro(m_filtro, titulo), this); });
}

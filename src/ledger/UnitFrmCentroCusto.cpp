/*
 * The cost-centre screen lists a period's cost-centre rows, optionally narrowed by carrier. It
 * shows the chosen row in the panel and inserts, changes or deletes rows through the finance
 * routines. The constructor builds the form, then the field rules, then the bar. It defers loading
 * the history list and the first listing to ExecutaSlot. m_carregado holds the row as it was
 * loaded, and changes and deletions are checked against it. A refusal saying the row changed
 * elsewhere is thrown as RegistroAlterado, and the constructor hands mostraComoGravado to
 * AoRegistroAlterado.
 */
#include "ledger/UnitFrmCentroCusto.h"

#include "access/ContextoSessao.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "finance/LinhaCentroCusto.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TFrmCentroCusto::TFrmCentroCusto(QWidget* parent, ContextoSessao& ctx)
    : TelaLancamentos(parent, ctx, "TFrmCentroCusto", QStringLiteral("Financeiro - Centro de Custo")) {
    montaTela();

    m_conv = new FiltroConvencoes(this);
    convencoesLancamento();
    m_conv->campo(edsigla_transpI, TipoCampo::Texto, QStringLiteral("Transportadora"));
    m_conv->campo(edsigla_transp, TipoCampo::Texto, QStringLiteral("Favorecido"));
    // Leaving the history field by any means other than the mouse moves focus to Gravar when it is
    // enabled. Returning true lets the exit go ahead either way.
    m_conv->aoSair(edhistorico, [this] {
        if (m_conv->razaoSaida() != Qt::MouseFocusReason && btgravar->isEnabled())
            btgravar->setFocus();
        return true;
    });
    Maiusculas(edsigla_transpI);
    Maiusculas(edsigla_transp);
    Maiusculas(edhistorico);

    // Filtrar is registered as a browse command. A cancel empties the cost-centre fields through
    // LimpaCentroCusto.
    ligaBarra(true, btfiltrar, [this] { LimpaCentroCusto(); });
    ligaLancamentos();
    AoRegistroAlterado(this, [this] { mostraComoGravado(); });
    // setCurrentIndex(-1) leaves the combo with no history chosen instead of the first item.
    // filtrar then lists today's period.
    ExecutaSlot(this, [this] {
        edhistorico->addItems(HistoricosCentroCusto());
        edhistorico->setCurrentIndex(-1);
        filtrar();
    });
}

TFrmCentroCusto::~TFrmCentroCusto() = default;

ModeloRegistro* TFrmCentroCusto::centrocusto() const {
    return m_modelo;
}

void TFrmCentroCusto::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    auto* filtro = new QHBoxLayout;
    periodo(filtro);
    filtro->addWidget(new QLabel(QStringLiteral("Transportadora"), this));
    // The carrier filter holds at most 2 characters, in a fixed 40-pixel field.
    edsigla_transpI = campo(this, "edsigla_transpI", 2);
    edsigla_transpI->setFixedWidth(40);
    filtro->addWidget(edsigla_transpI);
    btfiltrar = botao(filtro, "&Filtrar");
    filtro->addStretch(1);
    raiz->addLayout(filtro);

    // The entrada and saida columns are shown as amounts. Stretch factor 1 gives the grid the
    // spare height.
    criaGrade({QStringLiteral("entrada"), QStringLiteral("saida")}, 640);
    raiz->addWidget(DBGrid1, 1);

    QGridLayout* g = criaPainel();
    criaTipo();
    edsigla_transp = campo(P_Dados, "edsigla_transp", 2);
    medata = campo(P_Dados, "medata", 0);
    edvalor = campo(P_Dados, "edvalor", 20);
    edvalor->setAlignment(Qt::AlignRight);
    edhistorico = new QComboBox(P_Dados);
    edhistorico->setObjectName(QStringLiteral("edhistorico"));
    edhistorico->setEditable(true);
    // NoInsert keeps typed histories out of the list, and the typed text is capped at 80
    // characters.
    edhistorico->setInsertPolicy(QComboBox::NoInsert);
    edhistorico->lineEdit()->setMaxLength(80);
    lbcodigo = new QLabel(P_Dados);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    g->addLayout(linhaTipo(), 0, 0, 1, 2);
    campoPainel(g, 1, 0, "Favorecido", edsigla_transp);
    campoPainel(g, 1, 2, "Data", medata);
    campoPainel(g, 1, 4, "Valor R$", edvalor);
    campoPainel(g, 2, 0, "Histórico", edhistorico, 5);
    raiz->addWidget(P_Dados);

    auto* botoes = new QHBoxLayout;
    criaBarra(botoes);
    raiz->addLayout(botoes);

    // The Tab order runs through the panel and ends on Gravar.
    OrdemDeTab({rbentrada, rbsaida, edsigla_transp, medata, edvalor, edhistorico, btgravar});
}

// If either period date is invalid, nothing is relisted and the grid keeps its rows. The carrier
// filter is trimmed before use.
void TFrmCentroCusto::filtrar() {
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    if (!inicio.isValid() || !fim.isValid())
        return;
    const ConsultaSql c = SqlCentroCusto(inicio, fim, edsigla_transpI->text().trimmed());
    m_modelo->abre(c.texto, c.valores);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("historico"), QStringLiteral("Histórico")},
                             {QStringLiteral("entrada"), QStringLiteral("Entrada")},
                             {QStringLiteral("saida"), QStringLiteral("Saída")}});
}

// The loaded snapshot is taken before the fields are filled. A positive entrada selects Entrada.
// Otherwise Saida is selected with the saida value; for example, entrada 0 and saida 150 gives
// Saida with 150 formatted, and a null saida gives an empty amount.
void TFrmCentroCusto::PreencheCentroCusto() {
    const std::optional<QSqlRecord> escolhida = linhaEscolhida();
    if (!escolhida)
        return;
    const QSqlRecord& r = *escolhida;
    m_carregado = LinhaCentroCustoCarregada(r);
    edsigla_transp->setText(r.value(QStringLiteral("sigla_transp")).toString());
    medata->setText(DataParaTexto(Sql::data(r.value(QStringLiteral("data")))));
    edhistorico->setCurrentText(r.value(QStringLiteral("historico")).toString());
    const double entrada = r.value(QStringLiteral("entrada")).toDouble();
    if (entrada > 0) {
        rbentrada->setChecked(true);
        edvalor->setText(Dinheiro::deDouble(entrada).formata());
    } else {
        rbsaida->setChecked(true);
        const QVariant saida = r.value(QStringLiteral("saida"));
        edvalor->setText(saida.isNull() ? QString() : Dinheiro::deDouble(saida.toDouble()).formata());
    }
}

// The Entrada/Saida choice and lbcodigo are left unchanged.
void TFrmCentroCusto::LimpaCentroCusto() {
    edsigla_transp->clear();
    edhistorico->setCurrentText(QString());
    edvalor->clear();
    medata->clear();
}

void TFrmCentroCusto::novo() {
    entraEdicao(ControleModo::Edicao::Novo, edsigla_transp);
}

// m_codigo is 0 when no row is shown.
void TFrmCentroCusto::alterar() {
    if (!exigeRegistro(m_codigo != 0))
        return;
    entraEdicao(ControleModo::Edicao::Alteracao, edsigla_transp);
}

// m_carregado goes along with the entry so the routines can check the stored row against what was
// shown.
EntradaCentroCusto TFrmCentroCusto::dadosTela() const {
    EntradaCentroCusto e;
    lePainel(e);
    e.sigla = edsigla_transp->text().trimmed();
    e.carregado = m_carregado;
    return e;
}

// Gravar outside edit mode does nothing. A change needs a shown row. codigo starts as the shown
// code, and an insert writes the new row's code into it.
void TFrmCentroCusto::gravar() {
    if (!m_modo->emEdicao())
        return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    if (!novo && m_codigo == 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    ConfereCampos(P_Dados);
    const EntradaCentroCusto e = dadosTela();
    int codigo = m_codigo;
    RegistroCarregado gravado;
    const QString mensagem = novo ? InsereCentroCustoManual(e, m_ctx.usuario(), &codigo)
                                  : AlteraCentroCustoManual(e, m_ctx.usuario(), &gravado);
    // A change refused because the row is no longer as the list showed it (changed or deleted): the row as
    // stored now. Any other refusal (what was typed) keeps the edit.
    const QString alterada = MensagemLinhaCentroCustoAlterada(m_carregado);
    // The "changed elsewhere" refusal is recognised by comparing against its text, and its deleted
    // form, built from m_carregado. Those refusals throw; any other message is shown and the edit
    // continues.
    if (!novo && (mensagem == alterada || mensagem == MensagemDoExcluido(alterada)))
        recusaAlterado(mensagem);
    if (!mensagem.isEmpty()) {
        Mensagens::informa(this, mensagem);
        return;
    }
    // After a change succeeds, the snapshot becomes the stored row, so the next change is checked
    // against it.
    if (!novo)
        m_carregado = gravado;
    m_modo->voltaConsulta();
    filtrar();
    posiciona(codigo);
    btnovo->setFocus();
}

// A row changed or deleted elsewhere throws before any prompt. Deletion needs a shown code and a
// non-empty Favorecido. The fields are emptied only after ExcluiCentroCustoManual returns an empty
// refusal.
void TFrmCentroCusto::excluir() {
    // A row another station changed or deleted since the list showed it is refused before anything is
    // asked, or by the deletion itself.
    if (m_codigo != 0)
        recusaAlterado(CentroCustoAlterado(m_carregado));
    const std::optional<QString> motivo =
        pedeExclusao(m_codigo != 0 && !edsigla_transp->text().trimmed().isEmpty());
    if (!motivo)
        return;
    recusaAlterado(ExcluiCentroCustoManual(dadosTela(), *motivo, m_ctx.usuario()));
    esvaziaERelista();
}

// The screen returns to showing no row: m_codigo 0, an empty snapshot, a fresh listing.
void TFrmCentroCusto::esvaziaERelista() {
    LimpaCentroCusto();
    m_codigo = 0;
    m_carregado = RegistroCarregado();
    lbcodigo->clear();
    filtrar();
}

// An empty text means accepted.
void TFrmCentroCusto::recusaAlterado(const QString& recusa) {
    if (!recusa.isEmpty())
        throw RegistroAlterado(recusa);
}

// The code is saved before esvaziaERelista sets m_codigo to 0. If the row is no longer listed
// after relisting, the panel stays empty.
void TFrmCentroCusto::mostraComoGravado() {
    const int codigo = m_codigo;
    m_modo->voltaConsulta();
    esvaziaERelista();
    posiciona(codigo);
}

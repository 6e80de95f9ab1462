/*
 * Screen for correcting the commission rates of records found by a search. pesquisa stores the
 * search option and text, and lista reads the matches into m_seguros and rebuilds the grid from
 * them. mostraAtual copies the current row's rates into the five edits, and atualizar writes the
 * edits back and re-lists on the same row. m_seguros and the grid rows share indexes, so the grid
 * is filled only through lista. The grid's F12, F11 and Enter keys run the bulk fill, the discount
 * refresh and the hand-off to an open producer account screen.
 */
#include "commissions/UnitFrmAlterarComissoes.h"

#include "access/ContextoSessao.h"
#include "commissions/PesquisaPropostas.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "registries/ConsultaF10.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmAlterarComissoes::TFrmAlterarComissoes(QWidget* pai, ContextoSessao& contexto)
    : FormPesquisaPropostas(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmAlterarComissoes"));
    setWindowTitle(QStringLiteral("Alterar Comissões"));
    auto* raiz = new QVBoxLayout(this);
    montaPesquisa(raiz, QStringLiteral("Prêmio Liq."), QStringLiteral("Desc. Com."));
    raiz->addWidget(DBGrid1);
    // The notice stays hidden until a search returns at least LimitePesquisaComissao rows.
    lbLimite = new QLabel(
        QStringLiteral("Exibidas as primeiras %1 propostas. Refine a pesquisa.").arg(LimitePesquisaComissao),
        this);
    lbLimite->setObjectName(QStringLiteral("lbLimite"));
    lbLimite->setVisible(false);
    raiz->addWidget(lbLimite);

    edcom1 = CampoComissao(this, "edcom1");
    edcom2 = CampoComissao(this, "edcom2");
    edcom3 = CampoComissao(this, "edcom3");
    edcom4 = CampoComissao(this, "edcom4");
    eddesccom = CampoComissao(this, "eddesccom");
    linhaDeCampos(raiz, {{QStringLiteral("Com. 1ª"), edcom1},
                         {QStringLiteral("Com. 2ª"), edcom2},
                         {QStringLiteral("Com. 3ª"), edcom3},
                         {QStringLiteral("Com. 4ª"), edcom4},
                         {QStringLiteral("Desc. Com"), eddesccom}});

    auto* lb = new QHBoxLayout;
    btatualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btatualizar->setObjectName(QStringLiteral("btatualizar"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("BitBtn1"));
    // Auto-default is turned off so that Enter pressed in the dialog is not taken by a button and
    // reaches the grid's Enter handler.
    for (QPushButton* b : {btatualizar, sair})
        b->setAutoDefault(false);
    lb->addStretch();
    lb->addWidget(btatualizar);
    lb->addWidget(sair);
    raiz->addLayout(lb);

    m_conv = new FiltroConvencoes(this);
    ligaPesquisa(m_conv);
    m_conv->campoTaxa(edcom1, QStringLiteral("Com. 1ª"));
    m_conv->campoTaxa(edcom2, QStringLiteral("Com. 2ª"));
    m_conv->campoTaxa(edcom3, QStringLiteral("Com. 3ª"));
    m_conv->campoTaxa(edcom4, QStringLiteral("Com. 4ª"));
    m_conv->campoTaxa(eddesccom, QStringLiteral("Desc. Com"));
    // Each key runs its action inside ExecutaSlot, so an error from a bulk run is shown by the
    // wrapper.
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { ExecutaSlot(this, [this] { preencheComissoes(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F11, [this] { ExecutaSlot(this, [this] { atualizaDescontos(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { ExecutaSlot(this, [this] { enviaParaConta(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { ExecutaSlot(this, [this] { enviaParaConta(); }); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    ConectaSlot(btatualizar, &QPushButton::clicked, this, [this] { atualizar(); });
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    // A refused change (another station's change since): the list shows the policies as stored now, on the
    // same row.
    AoRegistroAlterado(this, [this] { relista(); });
}

TFrmAlterarComissoes::~TFrmAlterarComissoes() = default;

void TFrmAlterarComissoes::pesquisa() {
    const QString texto = edpesquisa->text();
    // An empty text keeps the previous search and list unchanged.
    if (texto.isEmpty())
        return;
    // The option and text are stored only here, so relista repeats exactly the last accepted
    // search.
    m_opcao = opcaoPesquisa();
    m_texto = texto;
    lista();
}

void TFrmAlterarComissoes::lista() {
    ExecutaSlot(this, [&] {
        // The query runs before the grid is cleared, so a failing query leaves the old rows and
        // m_seguros as they were.
        const QList<SeguroComissao> linhas = PesquisaSegurosComissao(m_opcao, m_texto);
        // Signals are blocked while the rows are rebuilt, so currentCellChanged does not call
        // mostraAtual against a half-filled grid; mostraAtual runs once at the end instead.
        const QSignalBlocker bloqueio(DBGrid1);
        DBGrid1->setRowCount(0);
        m_seguros = linhas;
        for (const SeguroComissao& s : linhas) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            const QStringList celulas = CelulasSeguroComissao(s, s.desccom);
            for (int c = 0; c < celulas.size(); ++c) {
                auto* item = new QTableWidgetItem(celulas[c]);
                if (c >= 6)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid1->setItem(r, c, item);
            }
        }
        lbLimite->setVisible(linhas.size() >= LimitePesquisaComissao);
        // Selecting row 0 makes the first record current, and mostraAtual shows it after the
        // blocker is released.
        if (!linhas.isEmpty())
            DBGrid1->setCurrentCell(0, 0);
    });
    // This runs outside ExecutaSlot, so the edits are refreshed or cleared even when the query
    // failed.
    mostraAtual();
}

const SeguroComissao* TFrmAlterarComissoes::seguroAtual() const {
    const int r = DBGrid1->currentRow();
    // The bounds are checked against m_seguros, so a grid row with no matching record gives
    // nullptr.
    return r >= 0 && r < m_seguros.size() ? &m_seguros[r] : nullptr;
}

void TFrmAlterarComissoes::mostraAtual() {
    const SeguroComissao* s = seguroAtual();
    QLineEdit* const edits[] = {edcom1, edcom2, edcom3, edcom4};
    if (!s) {
        // No policy listed: the rates show none.
        for (QLineEdit* e : edits)
            e->clear();
        eddesccom->clear();
        return;
    }
    for (int i = 0; i < 4; ++i)
        MostraTaxaCampo(edits[i], s->com[i].positiva() ? s->com[i] : Taxa());
    MostraTaxaCampo(eddesccom, s->desccom.positiva() ? s->desccom : Taxa());
}

void TFrmAlterarComissoes::atualizar() {
    const SeguroComissao* s = seguroAtual();
    if (!s)
        return;
    // The row is saved first because lista rebuilds the grid and moves the current cell to row 0.
    const int linha = DBGrid1->currentRow();
    // ConfereCampos checks the edits' kinds before the write. s->carregado goes along so that the
    // write compares against the record as it was loaded.
    if (!ExecutaSlot(this, [&] {
            ConfereCampos(this);
            AlteraComissoesSeguro(s->codigo,
                                  {TextoTaxaCampo(edcom1), TextoTaxaCampo(edcom2), TextoTaxaCampo(edcom3),
                                   TextoTaxaCampo(edcom4), TextoTaxaCampo(eddesccom)},
                                  s->carregado);
        }))
        return;
    // The list again, on the same row.
    lista();
    // If the new list is shorter and the old row is gone, the selection stays at row 0.
    if (linha < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha, 0);
}

void TFrmAlterarComissoes::preencheComissoes() {
    // Nothing runs unless the user confirms.
    if (!Mensagens::pergunta(this, QStringLiteral("Atualizar Comissões?")))
        return;
    // No ExecutaSlot is used here, because the F12 binding already wraps this whole method.
    PreencheComissoesPme();
    relista();
    Mensagens::informa(this, QStringLiteral("FIM DE PROCESSAMENTO"));
}

void TFrmAlterarComissoes::atualizaDescontos() {
    if (!Mensagens::pergunta(this, QStringLiteral("Atualizar Desconto de Comissões?")))
        return;
    AtualizaDescontosComissao();
    relista();
    Mensagens::informa(this, QStringLiteral("FIM DE PROCESSAMENTO"));
}

void TFrmAlterarComissoes::relista() {
    // The policies listed may have been rewritten by this station's own run: the list is read again (on
    // the same row), so that a change of their rates compares with them as they now stand.
    if (m_texto.isEmpty())
        return;
    const int linha = DBGrid1->currentRow();
    lista();
    if (linha >= 0 && linha < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha, 0);
}

void TFrmAlterarComissoes::enviaParaConta() {
    // This acts only when the producer account screen is already open as a lookup caller and a
    // record is current; otherwise Enter does nothing.
    ChamadorConsulta* chamador = ChamadorAberto(QString::fromLatin1(Chamador::ContaVendedor));
    auto* conta = chamador ? qobject_cast<TFrmContaVendedor*>(chamador->form()) : nullptr;
    const SeguroComissao* s = seguroAtual();
    if (!conta || !s)
        return;
    conta->lbproducao->setText(QString::number(s->codigo));
    conta->edcliente->setText(QString::number(s->segurado));
    conta->edproposta->setText(s->proposta);
    conta->edpremio->setText(s->vlrComissionado.formata());
    conta->edapolice->setText(s->apolice);
    // The insurer is matched by its fantasia name without regard to case. When the name is not in
    // the list, it is typed into the combo's edit text instead.
    const int i = conta->cbseguradora->findText(s->fantasia, Qt::MatchFixedString);
    if (i >= 0)
        conta->cbseguradora->setCurrentIndex(i);
    else
        conta->cbseguradora->setEditText(s->fantasia);
    // After the hand-off, this dialog closes with an accepted result.
    accept();
}

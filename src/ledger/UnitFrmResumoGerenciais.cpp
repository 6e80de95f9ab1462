/*
 * Shows a read-only financial summary. A grid of labels holds receivables, payables and their
 * difference for overdue, due and to-come parts, twelve overdue ranges per side, and cash and bank
 * availability. The constructor creates the labels empty. showEvent runs calcula once, on the
 * first show. calcula reads CalculaResumoFinanceiro and fills every label through mostraLado and
 * the two text helpers.
 */
#include "ledger/UnitFrmResumoGerenciais.h"

#include "ui/ErrosSlot.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <array>

QString TextoParteResumo(const Dinheiro& valor) {
    // A part that is zero or negative shows as the formatted zero amount instead of its own value.
    return valor > Dinheiro() ? valor.formata() : Dinheiro().formata();
}

QString TextoPercentualResumo(const Dinheiro& parte, const Dinheiro& total) {
    // A total that is not positive gives "0,00", which also keeps the division below from dividing
    // by zero.
    if (!(total > Dinheiro()))
        return QStringLiteral("0,00");
    // The share is worked in cents: a part of 250,00 in a total of 1000,00 gives 25000 * 100 /
    // 100000 = 25, shown as "25,00".
    const double pct = double(parte.emCentavos()) * 100.0 / double(total.emCentavos());
    // The Brazilian Portuguese locale writes the decimal comma and groups thousands with dots.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pct, 'f', 2);
}

namespace {
// One side's column: its overdue, due and to-come parts, their total and each part's share of it.
void mostraLado(const LadoResumo& lado, const std::array<QLabel*, 3>& partes, QLabel* total,
                const std::array<QLabel*, 3>& percentuais) {
    const Dinheiro valores[] = {lado.vencidas, lado.vencendo, lado.vencer};
    for (size_t i = 0; i < partes.size(); ++i)
        partes[i]->setText(TextoParteResumo(valores[i]));
    // Unlike the parts, the side's total is shown as it is, whatever its sign.
    total->setText(lado.total().formata());
    for (size_t i = 0; i < percentuais.size(); ++i)
        percentuais[i]->setText(TextoPercentualResumo(valores[i], lado.total()));
}
} // namespace

TFrmResumoGerenciais::TFrmResumoGerenciais(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Resumo Financeiro"));
    auto* g = new QGridLayout(this);
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    auto valor = [this] {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    int linha = 0;
    // Column 0 holds row captions, 1 and 2 receivables and their share, 3 and 4 payables and their
    // share, and 5 the position.
    const QStringList cab{QString(), "Contas à Receber", "(  %  )", "Contas à Pagar", "(  %  )", "Posição"};
    for (int c = 0; c < cab.size(); ++c)
        g->addWidget(rotulo(cab[c]), linha, c);
    // Each call advances linha before placing its labels, so it adds exactly one row; the
    // reference parameters store the new labels straight into the members.
    auto linhaResumo = [&](const QString& t, QLabel*& rec, QLabel*& recP, QLabel*& pag, QLabel*& pagP,
                           QLabel*& pos) {
        ++linha;
        g->addWidget(rotulo(t), linha, 0);
        g->addWidget(rec = valor(), linha, 1);
        g->addWidget(recP = valor(), linha, 2);
        g->addWidget(pag = valor(), linha, 3);
        g->addWidget(pagP = valor(), linha, 4);
        g->addWidget(pos = valor(), linha, 5);
    };
    linhaResumo("Vencidas", lbvencidasreceb, lbvencidasrecebP, lbvencidaspagar, lbvencidaspagarP,
                lbvencidaspos);
    linhaResumo("Vencendo", lbvencendoreceb, lbvencendorecebP, lbvencendopagar, lbvencendopagarP,
                lbvencendopos);
    linhaResumo("À Vencer", lbvencerreceb, lbvencerrecebP, lbvencerpagar, lbvencerpagarP, lbvencerpos);
    ++linha;
    g->addWidget(rotulo("TOTAL R$"), linha, 0);
    g->addWidget(lbtotalrec = valor(), linha, 1);
    // The shares in the total row are fixed "100,00" captions and are never computed.
    g->addWidget(rotulo("100,00"), linha, 2);
    g->addWidget(lbtotalpagar = valor(), linha, 3);
    g->addWidget(rotulo("100,00"), linha, 4);
    g->addWidget(lbtotalpos = valor(), linha, 5);
    g->addWidget(rotulo("Faixas Atraso"), ++linha, 0);
    // Range rows fill only the receivable and payable amount columns, leaving the share and
    // position columns empty.
    for (int i = 0; i < 12; ++i) {
        ++linha;
        g->addWidget(rotulo(LegendaFaixa(i)), linha, 0);
        g->addWidget(lbrec[i] = valor(), linha, 1);
        g->addWidget(lbpag[i] = valor(), linha, 3);
    }
    g->addWidget(rotulo("Disponível"), ++linha, 0);
    g->addWidget(rotulo("Caixa"), ++linha, 0);
    g->addWidget(lbcaixa = valor(), linha, 1);
    g->addWidget(rotulo("Bancos"), ++linha, 0);
    g->addWidget(lbbancos = valor(), linha, 1);
    g->addWidget(rotulo("TOTAL R$"), ++linha, 0);
    g->addWidget(lbdisponivel = valor(), linha, 1);
}

void TFrmResumoGerenciais::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once m_calculado is set, later shows keep the first figures and do not compute them again.
    if (m_calculado)
        return;
    m_calculado = true;
    ExecutaSlot(this, [this] { calcula(); });
    // The window was sized before the amounts were in its labels: sized again for them before it appears,
    // so that no column waits for a resize that a window manager need not make.
    layout()->activate();
    resize(size().expandedTo(sizeHint()));
}

void TFrmResumoGerenciais::calcula() {
    const ResumoFinanceiro r = CalculaResumoFinanceiro();
    const LadoResumo& rec = r.receber;
    const LadoResumo& pag = r.pagar;
    mostraLado(rec, {lbvencidasreceb, lbvencendoreceb, lbvencerreceb}, lbtotalrec,
               {lbvencidasrecebP, lbvencendorecebP, lbvencerrecebP});
    mostraLado(pag, {lbvencidaspagar, lbvencendopagar, lbvencerpagar}, lbtotalpagar,
               {lbvencidaspagarP, lbvencendopagarP, lbvencerpagarP});
    // Each position is receivable minus payable for the same part, taken from the raw amounts, so
    // a negative figure means more to pay than to receive.
    lbvencidaspos->setText((rec.vencidas - pag.vencidas).formata());
    lbvencendopos->setText((rec.vencendo - pag.vencendo).formata());
    lbvencerpos->setText((rec.vencer - pag.vencer).formata());
    lbtotalpos->setText((rec.total() - pag.total()).formata());
    for (int i = 0; i < 12; ++i) {
        lbrec[i]->setText(rec.faixas[i].formata());
        lbpag[i]->setText(pag.faixas[i].formata());
    }
    lbcaixa->setText(r.caixa.formata());
    lbbancos->setText(r.bancos.formata());
    // The available total is cash plus banks.
    lbdisponivel->setText((r.caixa + r.bancos).formata());
}

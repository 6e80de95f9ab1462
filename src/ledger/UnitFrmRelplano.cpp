/*
 * Builds the month statement of the chart of accounts and the dialog that asks for it.
 * LinhasDemonstrativoPlano turns DemonstrativoPlano's lines into report rows.
 * DefinicaoDemonstrativoPlano lays out an A4 portrait report whose title carries the month's name.
 * TFrmRelplano picks the month and sends the assembled document either to a preview or straight to
 * the printer.
 */
#include "ledger/UnitFrmRelplano.h"

#include "ledger/core/PlanoContas.h"
#include "ui/Construtores.h"
#include "ui/ErrosSlot.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Relatorio::Linhas LinhasDemonstrativoPlano(int mes) {
    Relatorio::Linhas linhas;
    const QList<LinhaDemonstrativoPlano> demonstrativo = DemonstrativoPlano(mes);
    // The row keys must match the field names the detail band reads; money values become double so
    // the "#,##0.00" format applies.
    for (const LinhaDemonstrativoPlano& l : demonstrativo)
        linhas << Relatorio::Linha{{QStringLiteral("codigo"), l.codigo},
                                   {QStringLiteral("descricao"), l.descricao},
                                   {QStringLiteral("saldoanterior"), l.saldoAnterior.paraDouble()},
                                   {QStringLiteral("entrada"), l.entrada.paraDouble()},
                                   {QStringLiteral("saida"), l.saida.paraDouble()},
                                   {QStringLiteral("saldoatual"), l.saldoAtual.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoDemonstrativoPlano(int mes) {
    using namespace Relatorio;
    const QString titulo =
        QStringLiteral("Demonstrativo Plano de Contas - Mês: ") + MesesPorExtenso().value(mes - 1);
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // Each column starts one unit after the previous one ends (22 + 1 = 23, 23 + 62 + 1 = 86, 86 +
    // 26 + 1 = 113, 113 + 25 + 1 = 139, 139 + 25 + 1 = 165), and the last runs to the usable width
    // w.
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Código"), {0, 1, 22, 0}).negrito()
                 << Elemento::texto(QStringLiteral("Descrição"), {23, 1, 62, 0}).negrito()
                 << Elemento::texto(QStringLiteral("Saldo Anterior"), {86, 1, 26, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Entrada R$"), {113, 1, 25, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Saída R$"), {139, 1, 25, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Saldo Atual"), {165, 1, w - 165, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    const QString f = QStringLiteral("#,##0.00");
    // The description alone starts at the band's top with a height of 5; the other cells start
    // half a unit lower with no height given.
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("codigo"), {0, 0.5, 22, 0})
                 << Elemento::campo(QStringLiteral("descricao"), {23, 0, 62, 5})
                 << Elemento::campo(QStringLiteral("saldoanterior"), {86, 0.5, 26, 0}, f).direita()
                 << Elemento::campo(QStringLiteral("entrada"), {113, 0.5, 25, 0}, f).direita()
                 << Elemento::campo(QStringLiteral("saida"), {139, 0.5, 25, 0}, f).direita()
                 << Elemento::campo(QStringLiteral("saldoatual"), {165, 0.5, w - 165, 0}, f).direita());
    rel.rodapePagina(rodapePadrao(w, QStringLiteral("HALVEN SISTEMAS")));
    return rel;
}

TFrmRelplano::TFrmRelplano(QWidget* parent, ContextoSessao&) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Financeiro - Plano de Contas"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupoMes = new QGroupBox(QStringLiteral("Mês"), this);
    auto* lm = new QVBoxLayout(grupoMes);
    cbmes = new QComboBox(grupoMes);
    cbmes->setObjectName(QStringLiteral("cbmes"));
    cbmes->addItems(MesesPorExtenso());
    // The combo index is month - 1, so the current month is preselected, and visualizar adds the 1
    // back.
    cbmes->setCurrentIndex(QDate::currentDate().month() - 1);
    lm->addWidget(cbmes);
    raiz->addWidget(grupoMes);

    auto* grupoSaida = new QGroupBox(QStringLiteral("Opções de Impressão"), this);
    auto* ls = new QHBoxLayout(grupoSaida);
    rb1 = new QRadioButton(QStringLiteral("&Tela"), grupoSaida);
    rb2 = new QRadioButton(QStringLiteral("&Imprimir"), grupoSaida);
    rb1->setChecked(true);
    ls->addWidget(rb1);
    ls->addWidget(rb2);
    raiz->addWidget(grupoSaida);

    raiz->addLayout(LinhaOkSair(this, bt1, bt2, "Visualizar", "Sair"));

    // toggled fires on rb1 both when it is checked and when it is unchecked, so this one handler
    // keeps the caption right for either radio button.
    connect(rb1, &QRadioButton::toggled, this, [this](bool marcado) {
        bt1->setText(marcado ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir"));
    });
    ConectaSlot(bt1, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(bt2, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmRelplano::visualizar() {
    const int mes = cbmes->currentIndex() + 1;
    // With no item chosen currentIndex is -1, which gives mes 0, and then nothing is produced.
    if (mes < 1 || mes > 12)
        return;
    const Relatorio::Documento doc = DefinicaoDemonstrativoPlano(mes).monta(LinhasDemonstrativoPlano(mes));
    if (rb2->isChecked())
        Relatorio::imprimeDireto(doc, this);
    else
        Relatorio::visualiza(doc, this);
}

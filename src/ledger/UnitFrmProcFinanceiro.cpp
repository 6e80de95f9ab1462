/*
 * Asks for a month and a year and hands them, with the "Atualizar Plano de Contas" flag, to
 * ProcessaMes. The month is normalised when the user leaves its field and again before processing,
 * and the year is prefilled when the user enters its empty field. A failed run warns and moves the
 * focus to the field the result names. A successful run fills the progress bar, emits processou,
 * and then either returns to the month for another run or closes the dialog.
 */
#include "ledger/UnitFrmProcFinanceiro.h"

#include "ledger/core/ProcessamentoFinanceiro.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmProcFinanceiro::TFrmProcFinanceiro(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Processamento Financeiro"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edmes = new QLineEdit(this);
    edmes->setObjectName(QStringLiteral("edmes"));
    edmes->setMaxLength(2);
    edano = new QLineEdit(this);
    edano->setObjectName(QStringLiteral("edano"));
    edano->setMaxLength(4);
    form->addRow(QStringLiteral("Mês"), edmes);
    form->addRow(QStringLiteral("Ano"), edano);
    raiz->addLayout(form);
    raiz->addLayout(LinhaOkSair(this, bt1, bt2));
    ChAtualizarPl = new QCheckBox(QStringLiteral("Atualizar Plano de Contas"), this);
    ChAtualizarPl->setObjectName(QStringLiteral("ChAtualizarPl"));
    raiz->addWidget(ChAtualizarPl);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);

    auto* conv = new FiltroConvencoes(this);
    conv->campo(edmes, TipoCampo::Inteiro, QStringLiteral("Mês"));
    conv->campo(edano, TipoCampo::Inteiro, QStringLiteral("Ano"));
    conv->campoDigitos(edmes);
    conv->campoDigitos(edano);
    conv->aoSair(edmes, [this] { return saiMes(); });
    conv->aoEntrar(edano, [this] { entraAno(); });
    ConectaSlot(bt1, &QPushButton::clicked, this, [this] { processa(); });
    connect(bt2, &QPushButton::clicked, this, &QDialog::close);
}

bool TFrmProcFinanceiro::saiMes() {
    if (edmes->text().isEmpty())
        return true;
    // NormalizaMes returns an empty string for text it does not accept, and that empty result is
    // how an invalid month is recognised.
    const QString mes = NormalizaMes(edmes->text());
    if (mes.isEmpty()) {
        // The focus goes back before the warning, so the user lands in the month field once the
        // message is closed.
        edmes->setFocus();
        Mensagens::aviso(this, MensagemMesInvalido());
        return false;
    }
    edmes->setText(mes);
    return true;
}

void TFrmProcFinanceiro::entraAno() {
    if (!edano->text().isEmpty())
        return;
    edano->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    // Selecting the suggested year lets the first keystroke replace it.
    edano->selectAll();
}

void TFrmProcFinanceiro::processa() {
    ConfereCampos(this);
    // A month typed but never left (bt1 pressed while still in the field) is checked here as well;
    // an empty month goes on to ProcessaMes unchecked.
    if (!edmes->text().isEmpty() && !saiMes())
        return;
    Gauge1->setValue(0);
    const ResultadoProcessamento r = ProcessaMes(edmes->text(), edano->text(), ChAtualizarPl->isChecked());
    if (!r.processado) {
        Mensagens::aviso(this, r.mensagem);
        (r.focoNoAno ? edano : edmes)->setFocus();
        return;
    }
    // Setting maximum 1 and value 1 shows the bar full at once; there is no intermediate progress.
    Gauge1->setMaximum(1);
    Gauge1->setValue(1);
    emit processou();
    if (Mensagens::pergunta(this, QStringLiteral("Processar outro Mês?"),
                            QStringLiteral("Processamento Financeiro")))
        edmes->setFocus();
    else
        close();
}

/*
 * Builds the people listing dialog on the shared report form, adding branch, month and active
 * filters and a producers checkbox. Each time the form is shown, the branch list is refilled from
 * the stored branches and the typed text is kept. In ok, the field conventions run first.
 * LeFiltroPessoas then turns the four inputs into either a filter or a message naming the bad
 * field. The same filter feeds both the workbook and the printed list.
 */
#include "registries/UnitFrmRelFornecedor.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "access/NivelAcesso.h"
#include "registries/ConsultaF10.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmRelFornecedor::TFrmRelFornecedor(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado)
    : FormaRelCadastro(pai, ctx, codigoMostrado) {
    setObjectName(QStringLiteral("FrmRelFornecedor"));
    setWindowTitle(QStringLiteral("Relatório - Fornecedor"));

    auto* g = new QGridLayout;
    cbfilial = new QComboBox(this);
    cbfilial->setObjectName(QStringLiteral("cbfilial"));
    cbfilial->setEditable(true);
    // NoInsert: a typed name that is not in the list is never added as an item, and
    // LeFiltroPessoas decides whether it names a branch.
    cbfilial->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(cbfilial);
    edmes = new QLineEdit(this);
    edmes->setObjectName(QStringLiteral("edmes"));
    edmes->setMaxLength(2);
    cbativo = new QComboBox(this);
    cbativo->setObjectName(QStringLiteral("cbativo"));
    cbativo->setEditable(true);
    cbativo->setInsertPolicy(QComboBox::NoInsert);
    cbativo->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    // No answer is chosen at the start, so the active filter begins empty.
    cbativo->setCurrentIndex(-1);
    Maiusculas(cbativo);
    g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    g->addWidget(cbfilial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mês"), this), 1, 0);
    g->addWidget(edmes, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ativo"), this), 2, 0);
    g->addWidget(cbativo, 2, 1);
    filtros()->addLayout(g);

    chProdutores = new QCheckBox(QStringLiteral("Produtores"), GroupBox1);
    chProdutores->setObjectName(QStringLiteral("chProdutores"));
    // The checkbox joins the report form's GroupBox1, and the cast relies on that box having a
    // vertical layout.
    static_cast<QVBoxLayout*>(GroupBox1->layout())->addWidget(chProdutores);
    // The filters come first when Enter or Tab moves through the form.
    OrdemDeTab({cbfilial, edmes, cbativo, rb1});

    // The branch and the active flag are chosen from their lists; the month is a whole number (which
    // month, the listing's own rule).
    auto* conv = convencoes();
    conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    conv->campo(edmes, TipoCampo::Inteiro, QStringLiteral("Mês"));
    conv->campo(cbativo, TipoCampo::Lista, QStringLiteral("Ativo"));
}

void TFrmRelFornecedor::showEvent(QShowEvent* e) {
    FormaRelCadastro::showEvent(e);
    ExecutaSlot(this, [this] {
        // The typed text is saved first because clearing and deselecting empty the edit text. It
        // is put back last, so a name typed before the form is shown again survives the refill.
        const QString texto = cbfilial->currentText();
        const QStringList nomes = ListaNomesFiliais();
        cbfilial->clear();
        cbfilial->addItems(nomes);
        cbfilial->setCurrentIndex(-1);
        cbfilial->setEditText(texto);
    });
}

void TFrmRelFornecedor::ok() {
    // A failed field check stops here, before any filter is read.
    if (!ExecutaSlot(this, [&] { ConfereCampos(this); }))
        return;
    const LeituraFiltroPessoas leitura = LeFiltroPessoas(edmes->text(), cbfilial->currentText(),
                                                         cbativo->currentText(), chProdutores->isChecked());
    if (!leitura.ok()) {
        Mensagens::informa(this, leitura.mensagem);
        // Focus returns to the field at fault: the month for a month error, the branch for any
        // other error.
        if (leitura.campo == LeituraFiltroPessoas::Campo::Mes)
            edmes->setFocus();
        else
            cbfilial->setFocus();
        return;
    }
    if (chExcel->isChecked()) {
        // Only the rh access level "5" gets the salary in the workbook; any other level gets
        // false.
        const bool salario =
            NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Rh)) == QLatin1Char('5');
        geraPlanilha(TitulosPlanilhaPessoas(), PlanilhaPessoas(leitura.filtro, salario));
        return;
    }
    // The list query is a lambda capturing leitura by reference, so it is built from the filter
    // read above when the layout asks for it.
    imprimeLayout(QStringLiteral("Ficha - Fornecedor"),
                  TituloListaPessoas(chProdutores->isChecked(), cbfilial->currentText()), true,
                  {FichaPessoa, [&] { return ConsultaListaPessoas(leitura.filtro); }});
}

void AbreRelFornecedor(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado) {
    TFrmRelFornecedor form(pai, ctx, codigoMostrado);
    ExecutaConsulta(form);
}

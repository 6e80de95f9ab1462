/*
 * Builds the parts shared by the proposal search screens: three radio options and an upper-case
 * search field above a read-only twelve-column grid, plus a helper that lays out rows of captioned
 * fields. A subclass calls montaPesquisa first to create the widgets, then ligaPesquisa to wire
 * them. ligaPesquisa dereferences rbProposta, rbnome, rbapolice and edpesquisa, so calling it
 * earlier would use null pointers. opcaoPesquisa reads the radios so the subclass's pesquisa knows
 * which kind of search to run.
 */
#include "commissions/PesquisaPropostas.h"

#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Alignment is set only when direita is true; otherwise the field keeps the QLineEdit default.
QLineEdit* CampoComissao(QWidget* pai, const char* nome, bool direita) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (direita)
        e->setAlignment(Qt::AlignRight);
    return e;
}

FormPesquisaPropostas::FormPesquisaPropostas(QWidget* pai) : QDialog(pai) {}

void FormPesquisaPropostas::montaPesquisa(QVBoxLayout* raiz, const QString& valor, const QString& ultima) {
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(opcao);
    // Each radio is parented to the group box and added to its layout in call order, so the
    // options read Proposta, Nome, Apólice from left to right.
    const auto radio = [opcao, lo](const char* nome, const char* texto) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), opcao);
        r->setObjectName(QLatin1String(nome));
        lo->addWidget(r);
        return r;
    };
    rbProposta = radio("rbProposta", "Proposta");
    rbnome = radio("rbnome", "Nome");
    rbapolice = radio("rbapolice", "Apólice");
    // With Nome checked at the start, opcaoPesquisa returns Nome until the user picks another
    // option.
    rbnome->setChecked(true);
    auto* lp = new QHBoxLayout;
    lp->addWidget(opcao);
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), this));
    edpesquisa = CampoComissao(this, "edpesquisa", false);
    Maiusculas(edpesquisa);
    lp->addWidget(edpesquisa);
    raiz->addLayout(lp);

    // The grid starts with zero rows. The label list below must hold exactly 12 captions: six
    // fixed ones, then `valor` at column 6, the four rates at columns 7 to 10 and `ultima` at
    // column 11.
    DBGrid1 = new QTableWidget(0, 12, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("Nome Segurado"), QStringLiteral("Proposta"), QStringLiteral("Apólice"),
                    QStringLiteral("Vendedor(a)"), QStringLiteral("Seguradora"), QStringLiteral("Produto"),
                    valor, QStringLiteral("Com. 1ª"), QStringLiteral("Com. 2ª"), QStringLiteral("Com. 3ª"),
                    QStringLiteral("Com. 4ª"), ultima});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AjustaColunas(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Each pair takes its own column i, with the caption in row 0 and the widget in row 1. Each call
// adds a fresh grid below what is already in raiz; an empty list adds an empty grid.
void FormPesquisaPropostas::linhaDeCampos(QVBoxLayout* raiz, const QList<QPair<QString, QWidget*>>& campos) {
    auto* g = new QGridLayout;
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos[i].first, this), 0, i);
        g->addWidget(campos[i].second, 1, i);
    }
    raiz->addLayout(g);
}

void FormPesquisaPropostas::ligaPesquisa(FiltroConvencoes* conv) {
    conv->campo(edpesquisa, TipoCampo::Texto, QStringLiteral("Pesquisar"));
    // Leaving the field runs pesquisa, and the callback returns true whatever the search found.
    conv->aoSair(edpesquisa, [this] {
        pesquisa();
        return true;
    });
    for (QRadioButton* rb : {rbProposta, rbnome, rbapolice})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // This runs only on a user click, because setChecked does not emit clicked; the
            // initial check of rbnome therefore leaves the field untouched.
            edpesquisa->clear();
            edpesquisa->setFocus();
        });
}

// Proposta is tested first, then Apólice. Any other state, including no radio checked, falls back
// to Nome.
OpcaoPesquisaComissao FormPesquisaPropostas::opcaoPesquisa() const {
    return rbProposta->isChecked()  ? OpcaoPesquisaComissao::Proposta
           : rbapolice->isChecked() ? OpcaoPesquisaComissao::Apolice
                                    : OpcaoPesquisaComissao::Nome;
}

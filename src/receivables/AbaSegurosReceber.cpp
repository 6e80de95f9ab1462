/*
 * Builds the insurance search tab into TFrmReceber's fields and links it to the search tab.
 * Leaving "Pesquisar" runs pesquisaSeguros, which picks the option from the radio buttons, builds
 * the SQL with SqlPesquisaSeguros, and opens m_seguros, the model under DBGrid3. A double click
 * runs escolheSeguro, which copies the row's policy, or failing that its proposal, into the search
 * tab's filter and switches to that tab.
 */
#include "receivables/AbaSegurosReceber.h"

#include "receivables/UnitFrmReceber.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

AbaSegurosReceber::AbaSegurosReceber(TFrmReceber& f) : m_f(f) {
    m_f.tabSeguros = this;
    m_f.layoutSeguros = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* GroupBox2 = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(GroupBox2);
    m_f.rbProposta = new QRadioButton(QStringLiteral("Proposta"), GroupBox2);
    m_f.rbnome = new QRadioButton(QStringLiteral("Nome"), GroupBox2);
    m_f.rbapolice = new QRadioButton(QStringLiteral("Apólice"), GroupBox2);
    // Apólice starts checked; it is also pesquisaSeguros's fallback when neither of the others is
    // checked.
    m_f.rbapolice->setChecked(true);
    for (QRadioButton* r : {m_f.rbProposta, m_f.rbnome, m_f.rbapolice}) {
        lo->addWidget(r);
        // A click selects the typed text and refocuses it for a new search. edpesquisa is created
        // only below; the lambda reads it at click time.
        connect(r, &QRadioButton::clicked, &m_f, [this] {
            m_f.edpesquisa->selectAll();
            m_f.edpesquisa->setFocus();
        });
    }
    linha->addWidget(GroupBox2);
    linha->addWidget(Rotulo("Pesquisar", this));
    m_f.edpesquisa = new QLineEdit(this);
    linha->addWidget(m_f.edpesquisa, 1);
    m_f.layoutSeguros->addLayout(linha);
    m_f.DBGrid3 = new QTableView(this);
    m_seguros = new ModeloRegistro(this);
    m_f.DBGrid3->setModel(m_seguros);
    ConfiguraGrade(m_f.DBGrid3, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                                 {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                                 {QStringLiteral("apolice"), QStringLiteral("Apólice")},
                                 {QStringLiteral("apelido"), QStringLiteral("Vendedor(a)")},
                                 {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                                 {QStringLiteral("nome"), QStringLiteral("Produto")},
                                 {QStringLiteral("producao"), QStringLiteral("Produção")},
                                 {QStringLiteral("efetivacao"), QStringLiteral("Efetivação")},
                                 {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                                 {QStringLiteral("data_operacao"), QStringLiteral("Operação")}});
    m_f.layoutSeguros->addWidget(m_f.DBGrid3, 1);
    m_f.BitBtn2 = new QPushButton(QStringLiteral("Sair"), this);
    m_f.BitBtn2->setAutoDefault(false);
    m_f.layoutSeguros->addWidget(m_f.BitBtn2, 0, Qt::AlignRight);
    // Sair closes the whole screen, not just this tab.
    connect(m_f.BitBtn2, &QPushButton::clicked, &m_f, &QDialog::close);
    connect(m_f.DBGrid3, &QTableView::doubleClicked, &m_f,
            [this] { m_f.protegido([this] { escolheSeguro(); }); });
}

void AbaSegurosReceber::pesquisaSeguros() {
    const QString texto = m_f.edpesquisa->text();
    // Empty text runs no search, and the grid keeps its previous rows.
    if (texto.isEmpty())
        return;
    const OpcaoSeguros opcao = m_f.rbProposta->isChecked() ? OpcaoSeguros::Proposta
                               : m_f.rbnome->isChecked()   ? OpcaoSeguros::Nome
                                                           : OpcaoSeguros::Apolice;
    const SqlReceber sql = SqlPesquisaSeguros(opcao, texto);
    m_seguros->abre(sql.texto, sql.valores);
}

void AbaSegurosReceber::escolheSeguro() {
    const int linha = LinhaAtual(m_f.DBGrid3);
    // No current row, or one outside the model, does nothing.
    if (linha < 0 || linha >= m_seguros->rowCount())
        return;
    const QString apolice = m_seguros->valor(linha, QStringLiteral("apolice")).toString();
    const QString proposta = m_seguros->valor(linha, QStringLiteral("proposta")).toString();
    // The policy wins. The proposal fills eddoc only when there is no policy. With both empty, no
    // filter changes, but the tab still switches.
    if (apolice.isEmpty()) {
        if (!proposta.isEmpty())
            m_f.eddoc->setText(proposta);
    } else {
        m_f.edapolice->setText(apolice);
    }
    m_f.PageControl1->setCurrentWidget(m_f.tabConsulta);
}

void AbaSegurosReceber::instalaConvencoes(FiltroConvencoes* conv) {
    // The search text is kept in capitals.
    Maiusculas(m_f.edpesquisa);
    conv->aoSair(m_f.edpesquisa, [this] {
        m_f.protegido([this] { pesquisaSeguros(); });
        // Always true, so a failed search, already reported through protegido, never holds the
        // focus in the field.
        return true;
    });
}

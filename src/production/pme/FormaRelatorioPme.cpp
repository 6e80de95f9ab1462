/*
 * Lays out a company health-plan report dialog from top to bottom. The constructor sets up the
 * filter conventions, the report filter and a one-column filter band inside the window's vertical
 * layout. Each builder method then appends one row to that band, so rows appear in the order the
 * screen calls them. botoes closes the layout with the button bar and fixes the window's size, so
 * it comes after every filter row. definicao is static and shapes the printed report apart from
 * the window.
 */
#include "production/pme/FormaRelatorioPme.h"

#include "ui/Convencoes.h"
#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"
#include "ui/TiposCampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// m_conv is created first because FiltroRelatorio takes it. The band gets the filter, and its grid
// goes into the root layout first, so a button bar added later sits below the filters.
FormaRelatorioPme::FormaRelatorioPme(QDialog* form, const QString& usuario) : m_form(form) {
    m_conv = new FiltroConvencoes(form);
    m_filtro = new FiltroRelatorio(form, m_conv, usuario);
    m_raiz = new QVBoxLayout(form);
    m_faixa = std::make_unique<FaixaFiltro>(form, m_filtro, 1, FaixaFiltro::Periodo::NaColuna);
    m_raiz->addLayout(m_faixa->grade());
}

FormaRelatorioPme::~FormaRelatorioPme() = default;

// The second button may be ignored by the caller: `segundo` is written only when it is given.
QRadioButton* FormaRelatorioPme::opcao(const QString& titulo, const QString& nome1, const QString& texto1,
                                       const QString& nome2, const QString& texto2, QRadioButton** segundo) {
    QGroupBox* caixa = CaixaOpcoes(m_form, titulo);
    QRadioButton* a = Opcao(caixa, texto1, nome1, true);
    QRadioButton* b = Opcao(caixa, texto2, nome2);
    m_faixa->linhaInteira(caixa);
    if (segundo)
        *segundo = b;
    return a;
}

QRadioButton* FormaRelatorioPme::opcaoPeriodo(QRadioButton** efetivacao, QLineEdit** inicio,
                                              QLineEdit** fim) {
    QRadioButton* producao = opcao(QStringLiteral("Opção"), QStringLiteral("rb1"), QStringLiteral("Produção"),
                                   QStringLiteral("rb2"), QStringLiteral("Efetivação"), efetivacao);
    periodo(QStringLiteral("Período"), QStringLiteral("meproducaoini"), QStringLiteral("meproducaofin"),
            inicio, fim);
    return producao;
}

// `inicio` and `fim` are dereferenced without a check, so both must point to the caller's pointer
// variables.
void FormaRelatorioPme::periodo(const QString& rotulo, const QString& nomeInicio, const QString& nomeFim,
                                QLineEdit** inicio, QLineEdit** fim, bool obrigatorio) {
    m_faixa->periodo(rotulo, *inicio, nomeInicio, *fim, nomeFim, obrigatorio);
}

QLineEdit* FormaRelatorioPme::mesAno(const QString& rotulo, const QString& nome) {
    auto* e = new QLineEdit(m_form);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/9999"));
    // A month is no date of the kinds: its mask keeps it to digits, and "Visualizar" refuses a month
    // that is none ("Período Inválido!").
    DeclaraCampo(e, TipoCampo::Texto, rotulo);
    m_faixa->campo(rotulo, e);
    return e;
}

QComboBox* FormaRelatorioPme::lista(const QString& rotulo, ListaCadastro::Tipo tipo, const QString& nome) {
    QComboBox* c = m_faixa->lista(rotulo, tipo, nome);
    c->setMinimumWidth(260);
    return c;
}

// The box goes in column 1 of the band's current row with no caption. pula then moves to the next
// row, so the next filter does not share this one.
QCheckBox* FormaRelatorioPme::marca(const QString& texto, const QString& nome) {
    auto* c = new QCheckBox(texto, m_form);
    c->setObjectName(nome);
    m_faixa->grade()->addWidget(c, m_faixa->linha(), 1);
    m_faixa->pula();
    return c;
}

void FormaRelatorioPme::botoes(QPushButton** visualizar, QPushButton** sair) {
    EstiloBarra barra;
    barra.nomeSair = "BitBtn1";
    BarraRelatorio(m_form, m_raiz, *visualizar, *sair, barra);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized by the user.
    m_raiz->setSizeConstraint(QLayout::SetFixedSize);
}

Relatorio::Definicao FormaRelatorioPme::definicao(const QString& titulo, Relatorio::Orientacao orientacao,
                                                  const QString& rodape) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, orientacao).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    // The usable width is read after papel has set the orientation, so a landscape report gets a
    // wider heading and footer than a portrait one.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.rodapePagina(rodapePadrao(w, rodape));
    return rel;
}

/*
 * Lays report filters out on a grid, one line at a time. m_linha is the cursor that all the
 * methods share: rotulo writes on the current line without moving it, while campo, linhaInteira
 * and periodo move it forward, and aoLado writes back on the line just laid out. Periods are
 * handed to the FiltroRelatorio when there is one, and lists always are. The free functions build
 * the option boxes and the button bar, separately from the grid.
 */
#include "ui/FaixaFiltro.h"

#include "ui/TiposCampo.h"

#include "ui/Convencoes.h"
#include "ui/FiltroRelatorio.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FaixaFiltro::FaixaFiltro(QWidget* form, FiltroRelatorio* filtro, int largura, Periodo periodo)
    : m_form(form), m_filtro(filtro), m_grade(new QGridLayout), m_largura(largura), m_periodo(periodo) {}

QLabel* FaixaFiltro::rotulo(const QString& texto) {
    auto* r = new QLabel(texto, m_form);
    m_grade->addWidget(r, m_linha, 0);
    return r;
}

void FaixaFiltro::campo(const QString& texto, QWidget* campo) {
    rotulo(texto);
    // The field starts at column 1 and spans m_largura columns; with the default 3 it covers
    // columns 1 to 3, the same ones an EmColunas period uses.
    m_grade->addWidget(campo, m_linha++, 1, 1, m_largura);
}

void FaixaFiltro::linhaInteira(QWidget* campo) {
    // Spans m_largura + 1 columns from column 0, so with the default 3 it covers 4 columns, the
    // caption column included.
    m_grade->addWidget(campo, m_linha++, 0, 1, m_largura + 1);
}

void FaixaFiltro::aoLado(QWidget* campo, int coluna) {
    // Uses m_linha - 1 because the previous campo or periodo call has already moved the cursor
    // past its line.
    m_grade->addWidget(campo, m_linha - 1, coluna);
}

void FaixaFiltro::periodo(const QString& texto, QLineEdit*& inicio, const QString& nomeInicio,
                          QLineEdit*& fim, const QString& nomeFim, bool obrigatorio) {
    rotulo(texto);
    inicio = new QLineEdit(m_form);
    inicio->setObjectName(nomeInicio);
    fim = new QLineEdit(m_form);
    fim->setObjectName(nomeFim);
    // EmColunas always uses columns 1, 2 and 3, whatever m_largura is.
    if (m_periodo == Periodo::EmColunas) {
        m_grade->addWidget(inicio, m_linha, 1);
        m_grade->addWidget(new QLabel(QStringLiteral("à"), m_form), m_linha, 2);
        m_grade->addWidget(fim, m_linha, 3);
    } else {
        auto* l = new QHBoxLayout;
        l->addWidget(inicio);
        l->addWidget(new QLabel(QStringLiteral("à"), m_form));
        l->addWidget(fim);
        m_grade->addLayout(l, m_linha, 1);
    }
    ++m_linha;
    // Without a FiltroRelatorio the two edits get no mask or checks here.
    if (m_filtro)
        m_filtro->periodo(inicio, fim, obrigatorio);
}

QComboBox* FaixaFiltro::lista(const QString& texto, ListaCadastro::Tipo tipo, const QString& nome,
                              bool saida) {
    // Unlike periodo, this dereferences m_filtro without a check, so it needs a FaixaFiltro built
    // with a FiltroRelatorio.
    QComboBox* c = m_filtro->lista(tipo, nome, m_form, saida);
    // FiltroRelatorio::lista declared the combo with an empty caption; this call passes the line's
    // caption.
    DeclaraCampo(c, TipoCampo::Lista, texto);
    campo(texto, c);
    return c;
}

QComboBox* FaixaFiltro::cadastrada(const QString& texto, const QString& nome) {
    auto* c = new QComboBox(m_form);
    c->setObjectName(nome);
    c->setEditable(true);
    Maiusculas(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    DeclaraCampo(c, TipoCampo::Lista, texto);
    campo(texto, c);
    return c;
}

QGroupBox* CaixaOpcoes(QWidget* pai, const QString& titulo) {
    auto* g = new QGroupBox(titulo, pai);
    // A layout created with the box as its parent installs itself on it; Opcao reaches it later
    // through caixa->layout().
    new QHBoxLayout(g);
    return g;
}

QRadioButton* Opcao(QGroupBox* caixa, const QString& texto, const QString& nome, bool marcado) {
    auto* r = new QRadioButton(texto, caixa);
    r->setObjectName(nome);
    r->setChecked(marcado);
    caixa->layout()->addWidget(r);
    return r;
}

void BarraRelatorio(QDialog* form, QBoxLayout* raiz, QPushButton*& visualizar, QPushButton*& sair,
                    const EstiloBarra& estilo) {
    auto* l = new QHBoxLayout;
    // The stretch goes in before the buttons, so it pushes them to the right edge.
    if (estilo.aDireita)
        l->addStretch();
    visualizar = new QPushButton(QStringLiteral("Visualizar"), form);
    sair = new QPushButton(QStringLiteral("Sair"), form);
    if (estilo.nomeVisualizar)
        visualizar->setObjectName(QLatin1String(estilo.nomeVisualizar));
    if (estilo.nomeSair)
        sair->setObjectName(QLatin1String(estilo.nomeSair));
    if (estilo.dicas) {
        visualizar->setToolTip(QStringLiteral("Relatório"));
        sair->setToolTip(QStringLiteral("Cancelar"));
    }
    for (QPushButton* b : {visualizar, sair}) {
        // With autoDefault off, neither button becomes the dialog's default button for Enter
        // pressed in a filter field.
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    raiz->addLayout(l);
    // Only Sair gets a connection here; the caller connects Visualizar to its own report code.
    QObject::connect(sair, &QPushButton::clicked, form, &QDialog::close);
}

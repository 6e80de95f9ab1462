/*
 * Builds the small widgets a form's layout code uses, each named and parented by the caller's
 * values, and lays fields on a grid. CamposEmGrade keeps a position: each field fills two grid
 * rows, caption above field, and the position drops two rows once the columns used reach the
 * grid's width.
 */
#include "ui/Construtores.h"

#include "ui/TiposCampo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* Rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

QLineEdit* CampoTexto(QWidget* pai, const char* nome, int tamanho, const QString& mascara) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // With a mask, `tamanho` is not applied; a zero or negative size sets no limit.
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    else if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLineEdit* CampoData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    DeclaraCampo(e, TipoCampo::Data, QString());
    return e;
}

QComboBox* ListaFixa(QWidget* pai, const char* nome, const QStringList& itens, bool editavel) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    if (editavel)
        DeclaraCampo(c, TipoCampo::Lista, QString());
    c->addItems(itens);
    // addItems picks the first item on a list that had none chosen; -1 undoes that.
    c->setCurrentIndex(-1);
    return c;
}

QHBoxLayout* LinhaOkSair(QWidget* pai, QPushButton*& ok, QPushButton*& sair, const char* textoOk,
                         const char* textoSair) {
    auto* linha = new QHBoxLayout;
    ok = new QPushButton(QString::fromUtf8(textoOk), pai);
    sair = new QPushButton(QString::fromUtf8(textoSair), pai);
    // Enter moves between the fields: neither button takes it.
    ok->setAutoDefault(false);
    sair->setAutoDefault(false);
    linha->addWidget(ok);
    linha->addWidget(sair);
    return linha;
}

CamposEmGrade::CamposEmGrade(QWidget* painel, int colunas)
    : m_painel(painel), m_grade(new QGridLayout(painel)), m_colunas(colunas) {}

void CamposEmGrade::campo(const QString& rotulo, QWidget* campo, int largura) {
    m_grade->addWidget(new QLabel(rotulo, m_painel), m_linha, m_coluna);
    m_grade->addWidget(campo, m_linha + 1, m_coluna, 1, largura);
    m_coluna += largura;
    // With 6 columns and widths 1, 3, 2: the fields take columns 0, 1 and 4, and the next field
    // goes to column 0, two rows down.
    if (m_coluna >= m_colunas) {
        m_coluna = 0;
        m_linha += 2;
    }
}

void CamposEmGrade::inteiro(QWidget* w) {
    m_grade->addWidget(w, m_linha, 0, 2, m_colunas);
    m_linha += 2;
}

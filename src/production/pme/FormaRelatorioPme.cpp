#include "production/pme/FormaRelatorioPme.h"

#include "ui/FiltroRelatorio.h"
#include "ui/Convencoes.h"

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

FormaRelatorioPme::FormaRelatorioPme(QDialog* form, const QString& usuario) : m_form(form) {
    m_conv = new FiltroConvencoes(form);
    m_filtro = new FiltroRelatorio(form, m_conv, usuario);
    m_raiz = new QVBoxLayout(form);
    m_grade = new QGridLayout;
    m_raiz->addLayout(m_grade);
}

QRadioButton* FormaRelatorioPme::opcao(const QString& titulo, const QString& nome1, const QString& texto1,
                                       const QString& nome2, const QString& texto2, QRadioButton** segundo) {
    auto* caixa = new QGroupBox(titulo, m_form);
    auto* l = new QHBoxLayout(caixa);
    auto* a = new QRadioButton(texto1, caixa);
    a->setObjectName(nome1);
    auto* b = new QRadioButton(texto2, caixa);
    b->setObjectName(nome2);
    a->setChecked(true);
    l->addWidget(a);
    l->addWidget(b);
    m_grade->addWidget(caixa, m_linha++, 0, 1, 2);
    if (segundo)
        *segundo = b;
    return a;
}

void FormaRelatorioPme::periodo(const QString& rotulo, const QString& nomeInicio, const QString& nomeFim,
                                QLineEdit** inicio, QLineEdit** fim, bool obrigatorio) {
    auto* a = new QLineEdit(m_form);
    a->setObjectName(nomeInicio);
    auto* b = new QLineEdit(m_form);
    b->setObjectName(nomeFim);
    auto* l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(new QLabel(QStringLiteral("à"), m_form));
    l->addWidget(b);
    m_grade->addWidget(new QLabel(rotulo, m_form), m_linha, 0);
    m_grade->addLayout(l, m_linha++, 1);
    m_filtro->periodo(a, b, obrigatorio);
    *inicio = a;
    *fim = b;
}

QLineEdit* FormaRelatorioPme::mesAno(const QString& rotulo, const QString& nome) {
    auto* e = new QLineEdit(m_form);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/9999"));
    m_grade->addWidget(new QLabel(rotulo, m_form), m_linha, 0);
    m_grade->addWidget(e, m_linha++, 1);
    return e;
}

QComboBox* FormaRelatorioPme::lista(const QString& rotulo, ListaCadastro::Tipo tipo, const QString& nome, bool saida) {
    QComboBox* c = m_filtro->lista(tipo, nome, m_form, saida);
    c->setMinimumWidth(260);
    m_grade->addWidget(new QLabel(rotulo, m_form), m_linha, 0);
    m_grade->addWidget(c, m_linha++, 1);
    return c;
}

QCheckBox* FormaRelatorioPme::marca(const QString& texto, const QString& nome) {
    auto* c = new QCheckBox(texto, m_form);
    c->setObjectName(nome);
    m_grade->addWidget(c, m_linha++, 1);
    return c;
}

void FormaRelatorioPme::botoes(QPushButton** visualizar, QPushButton** sair) {
    auto* l = new QHBoxLayout;
    auto* v = new QPushButton(QStringLiteral("Visualizar"), m_form);
    v->setObjectName(QStringLiteral("btrelatorio"));
    auto* s = new QPushButton(QStringLiteral("Sair"), m_form);
    s->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {v, s}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    m_raiz->addLayout(l);
    m_raiz->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(s, &QPushButton::clicked, m_form, &QDialog::close);
    *visualizar = v;
    *sair = s;
}

Relatorio::Definicao FormaRelatorioPme::definicao(const QString& titulo, Relatorio::Orientacao orientacao,
                                                  const QString& rodape) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, orientacao).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    rel.rodapePagina(rodapePadrao(w, rodape));
    return rel;
}

Relatorio::Elemento FormaRelatorioPme::direita(Relatorio::Elemento e) {
    return e.alinhamento(Qt::AlignRight | Qt::AlignVCenter);
}

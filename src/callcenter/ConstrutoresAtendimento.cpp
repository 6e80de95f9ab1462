#include "callcenter/ConstrutoresAtendimento.h"

#include "callcenter/ModeloAtendimentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

QComboBox* ListaAtendimento(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    Maiusculas(c);
    c->addItems(itens);
    c->setEditText(QString());
    return c;
}

QLineEdit* EditAtendimento(QWidget* pai, const char* nome, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QRadioButton* RadioAtendimento(QWidget* pai, const char* nome, const QString& texto) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QLatin1String(nome));
    return r;
}

void ListaDoDia(QWidget* janela, QLineEdit* inicial, QLineEdit* final, const std::function<void()>& carrega,
                const std::function<void()>& filtra) {
    ExecutaSlot(janela, [&] {
        carrega();
        inicial->setText(DataParaTexto(QDate::currentDate()));
        final->setText(DataParaTexto(QDate::currentDate()));
        filtra();
    });
}

QTableView* GradeAtendimentos(QWidget* pai, ModeloAtendimentos* modelo,
                              const QList<QPair<QString, QString>>& colunas) {
    auto* grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setModel(modelo);
    ConfiguraGrade(grade, colunas);
    return grade;
}

#pragma once
// The check of a registry form that stores a typed name (clients, branches): the key filter leaves a
// blank where it drops a character, and the name is stored without blanks at its ends, otherwise as
// typed; the audit row and the record shown after saving agree.

#include "TestSupport.h"
#include "data/Sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace TesteNomeGravado {

// The rows: what is typed, what the field shows, what is stored, and the new record's CNPJ.
inline void dados() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("cnpj");
    QTest::newRow("branco no fim") << "alfa seguros sa 2"
                                   << "ALFA SEGUROS SA "
                                   << "ALFA SEGUROS SA"
                                   << "44444444444";
    QTest::newRow("branco no começo, dois no meio") << "1 beta  corretora."
                                                    << " BETA  CORRETORA"
                                                    << "BETA  CORRETORA"
                                                    << "55555555555";
}

// On form `f`: Novo, the CNPJ, `preencheObrigatorios`, the name typed, Gravar; then the record of
// `tabela`, its audit row of routine `rotina` and the form are compared with the row's data.
inline void confere(QWidget* f, const std::function<void()>& preencheObrigatorios, const QString& tabela,
                    const QString& rotina) {
    QFETCH(QString, digitado);
    QFETCH(QString, campo);
    QFETCH(QString, gravado);
    QFETCH(QString, cnpj);
    RoteiroTeste roteiro;
    controle<QPushButton>(f, "btnovo")->click();
    controle<QLineEdit>(f, "mecgc")->setText(cnpj);
    preencheObrigatorios();
    auto* nome = controle<QLineEdit>(f, "ednome");
    nome->clear();
    nome->setFocus();
    digita(nome, digitado);
    QCOMPARE(nome->text(), campo);
    controle<QPushButton>(f, "btgravar")->click();
    QCOMPARE(roteiro.quantidade(), 0);
    const int codigo =
        Sql::valor(QStringLiteral("SELECT codigo FROM %1 WHERE cnpj_cpf = ?").arg(tabela), {cnpj}).toInt();
    QVERIFY(codigo > 0);
    QCOMPARE(
        Sql::valor(QStringLiteral("SELECT nome FROM %1 WHERE codigo = ?").arg(tabela), {codigo}).toString(),
        gravado);
    QCOMPARE(Sql::valor("SELECT historico FROM rastro WHERE rotina = ? AND favorecido = ?", {rotina, codigo})
                 .toString(),
             gravado);
    QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text().toInt(), codigo);
    QCOMPARE(nome->text(), gravado);
}

} // namespace TesteNomeGravado

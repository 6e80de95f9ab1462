#include "MainTeste.h"
#include "data/Sql.h"
#include "documents/ChassiDocumento.h"
#include "routines/Recusa.h"

#include <QtTest>
#include <stdexcept>

// A document screen's write run through FalhaDe: what it threw comes back held, and the screen asks
// what it was (a refusal's message) and lets go on to the slot wrapper all but a database failure it
// tells in its own words.
class TstFalhaGravacao : public QObject {
    Q_OBJECT

    enum class Tipo { Nada, Recusa, Banco, ConexaoPerdida, Outra };

    static void lanca(Tipo tipo) {
        switch (tipo) {
        case Tipo::Nada:
            return;
        case Tipo::Recusa:
            throw ::Recusa(QStringLiteral("Documento não Localizado"));
        case Tipo::Banco:
            throw ErroBanco(QStringLiteral("Duplicate entry"), QStringLiteral("1062"));
        case Tipo::ConexaoPerdida:
            throw ErroBanco(QStringLiteral("MySQL server has gone away"), QStringLiteral("2006"));
        case Tipo::Outra:
            throw std::invalid_argument("outra");
        }
    }

private slots:
    void classificaOQueFoiLancado_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<QString>("recusa"); // empty: not a refusal
        QTest::addColumn<bool>("relanca");   // relancaSenaoFalhaDeBanco throws it again
        QTest::newRow("gravou") << int(Tipo::Nada) << false << QString() << false;
        QTest::newRow("recusa") << int(Tipo::Recusa) << true << "Documento não Localizado" << true;
        QTest::newRow("falha de banco") << int(Tipo::Banco) << true << QString() << false;
        QTest::newRow("conexão perdida") << int(Tipo::ConexaoPerdida) << true << QString() << true;
        QTest::newRow("outra") << int(Tipo::Outra) << true << QString() << true;
    }
    void classificaOQueFoiLancado() {
        QFETCH(int, tipo);
        QFETCH(bool, falhou);
        QFETCH(QString, recusa);
        QFETCH(bool, relanca);
        int passos = 0;
        const FalhaGravacao f = FalhaDe([&] {
            ++passos;
            lanca(Tipo(tipo));
            ++passos;
        });
        QCOMPARE(passos, falhou ? 1 : 2);
        QCOMPARE(bool(f), falhou);
        QCOMPARE(f.recusa().value_or(QString()), recusa);
        bool relancou = false;
        try {
            f.relancaSenaoFalhaDeBanco();
        } catch (...) {
            relancou = true;
        }
        QCOMPARE(relancou, relanca);
        relancou = false;
        try {
            f.relanca();
        } catch (...) {
            relancou = true;
        }
        QCOMPARE(relancou, falhou);
    }

    // What is no std::exception is not held: it goes straight on.
    void oQueNaoEExcecaoSegue() {
        QVERIFY_THROWS_EXCEPTION(int, FalhaDe([] { throw 42; }));
    }
};

QUORVEL_QTEST_GUILESS_MAIN(TstFalhaGravacao)
#include "tst_falhagravacao.moc"

/*
 * Checks that a ModeloRegistro grid read on a database session empties when that session ends,
 * whether ReconectaBanco ends it or the server kills it, and that FiltroConvencoes applies no rule
 * to a new field that takes a destroyed field's address. initTestCase builds the test database and
 * cleanupTestCase removes it. Each database test ends with a live connection so the next one can
 * query.
 */
#include "TestSupport.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <new>

// Resources tied to a session or to a widget's life: grids empty when the session they were read on
// closes, and the conventions filter drops the rules of a destroyed widget.
class TstReconexao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void gradeEsvaziaAoReconectarEReabre() {
        RoteiroTeste roteiro;
        QDialog form;
        auto* grade = new QTableView(&form);
        ModeloRegistro modelo;
        grade->setModel(&modelo);
        modelo.abre(QStringLiteral("SELECT codigo, nome FROM empresas ORDER BY codigo"));
        const int linhas = modelo.rowCount();
        QVERIFY(linhas > 0);

        QSignalSpy fechada(dm().avisos(), &AvisosConexao::fechada);
        QSignalSpy aberta(dm().avisos(), &AvisosConexao::aberta);
        // Closing and reopening raise exactly one fechada and one aberta, and no message is shown
        // (the count checked at the end).
        QVERIFY(ReconectaBanco(&form));
        QCOMPARE(fechada.count(), 1);
        QCOMPARE(aberta.count(), 1);
        // No call was made on the model: the reconnection alone emptied it.
        QCOMPARE(modelo.rowCount(), 0);
        QVERIFY(!modelo.aberto());
        // Reopened on the new session, the same statement reads the rows again.
        modelo.reabre();
        QCOMPARE(modelo.rowCount(), linhas);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void conexaoPerdidaEsvaziaAGrade() {
        RoteiroTeste roteiro;
        ModeloRegistro modelo;
        modelo.abre(QStringLiteral("SELECT codigo FROM empresas"));
        QVERIFY(modelo.rowCount() > 0);
        // CONNECTION_ID() gives the server's id for this session, and KILL through a separate
        // client ends it from outside, so the program only finds out when its next statement
        // fails.
        const QString id = Sql::valor(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        TestSupport::executaCliente(QStringLiteral("KILL %1").arg(id));
        try {
            Sql::valor(QStringLiteral("SELECT 1"));
            QFAIL("a sessão encerrada respondeu");
        } catch (const ErroBanco& e) {
            QVERIFY(e.conexaoPerdida());
            // This is the one message counted below. By the time it has been shown, the grid holds
            // no rows.
            MostraErroBanco(nullptr, e);
        }
        QCOMPARE(modelo.rowCount(), 0);
        QCOMPARE(roteiro.quantidade(), 1);
        // Later tests need a session, and this one was killed.
        QVERIFY(ConectaBanco());
    }

    void filtroEsqueceCampoDestruido() {
        QDialog form;
        auto* l = new QVBoxLayout(&form);
        auto* outro = new QLineEdit(&form);
        l->addWidget(outro);
        auto* conv = new FiltroConvencoes(&form);
        // The entry and exit rules depend on focus events, so the test stops here if mostraAtivo
        // fails.
        QVERIFY(mostraAtivo(&form));

        // Two fields, one after the other, at the same address (as the allocator may well place them).
        alignas(QLineEdit) unsigned char lugar[sizeof(QLineEdit)];
        int regras = 0;
        auto* campo = new (lugar) QLineEdit(&form);
        l->addWidget(campo);
        conv->aoEntrar(campo, [&] { ++regras; });
        conv->aoSair(campo, [&] {
            ++regras;
            return true;
        });
        conv->tecla(campo, Qt::Key_F2, [&] { ++regras; });
        campo->installEventFilter(conv);
        campo->show();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F2);
        outro->setFocus();
        // Each rule runs once: entering on setFocus, the F2 key, and leaving when focus moves to
        // outro.
        QCOMPARE(regras, 3);
        // The storage is a stack buffer, so the field must be destroyed by hand. Doing it here
        // also takes it out of the form's children, so the form's destructor never deletes it.
        campo->~QLineEdit();

        auto* novo = new (lugar) QLineEdit(&form);
        QCOMPARE(static_cast<void*>(novo), static_cast<void*>(campo));
        l->addWidget(novo);
        novo->installEventFilter(conv);
        novo->show();
        novo->setFocus();
        QTest::keyClick(novo, Qt::Key_F2);
        outro->setFocus();
        // The new field sits at the same address and goes through the same filter, yet no rule
        // runs. The rules went with the destroyed field rather than being looked up by address.
        QCOMPARE(regras, 3);
        novo->~QLineEdit();
    }
};

QUORVEL_TEST_MAIN(TstReconexao)
#include "tst_reconexao.moc"

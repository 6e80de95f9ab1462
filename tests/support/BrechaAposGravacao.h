#pragma once
// Another station that changes a row and commits right after a save of the test's screen commits, before
// the screen reads that row's table again: the moment in which a screen that read its row again after its
// own commit would take that change for its own. Two helper stations (the test program started again with
// "--estacao", each with a connection of its own) make that moment certain, with no timing:
//   - one holds the audit table (LOCK TABLES rastro WRITE), so that the save waits at its audit row,
//     inside its transaction, still holding the table of its row; it lets go once the other waits;
//   - the other, once the save waits, asks for the table of the row for itself (LOCK TABLES ... WRITE):
//     it gets it as the save commits, changes the row and lets the table go, so that the screen's next
//     read of that table waits for it and reads its change.
// Each waits for the other by what the server tells of its sessions (PROCESSLIST, read as it is: the
// server's list of InnoDB transactions is refreshed only when nobody asked for it a tenth of a second, so
// several tests polling it at once could keep it old for ever).
//
//     BrechaAposGravacao brecha(QStringLiteral("seguros_clientes"), codigo, QStringLiteral("email"), "x@y");
//     QVERIFY(brecha.pronta());
//     f->gravar();                 // the save whose audit row waits
//     QVERIFY(brecha.termina());
//
// The test program's stations run these operations: its station function starts with
//     if (BrechaAposGravacao::operacao(a))
//         return BrechaAposGravacao::estacao(a);

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

class BrechaAposGravacao {
public:
    // The other station's change: `coluna` of the row of `tabela` whose `codigo` is given, to `valor`.
    BrechaAposGravacao(const QString& tabela, int codigo, const QString& coluna, const QString& valor);
    ~BrechaAposGravacao();
    BrechaAposGravacao(const BrechaAposGravacao&) = delete;
    BrechaAposGravacao& operator=(const BrechaAposGravacao&) = delete;

    // Once the audit table is held: the save may start. False (with a warning) when it is not.
    bool pronta();
    // Both stations ended well: the change was committed. Waits for them.
    bool termina();

    // Whether `a` is one of these stations' operations, and the station itself (its exit code).
    static bool operacao(const QStringList& a);
    static int estacao(const QStringList& a);

private:
    QProcess m_retem, m_muda;
};

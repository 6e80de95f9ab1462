#pragma once
// What a screen loaded of one row, so that its change or its deletion is written only while the row is
// still as the screen loaded it. Another station may have changed the row since (settled a document,
// saved a client): a save that wrote back the fields as loaded would undo that station's work.
//
// The screen keeps the row as it read it, the columns of its table (a grid's row of "SELECT *", or the
// row its core read), and hands it to the core's change or deletion, which checks it first thing inside
// its transaction and, after writing, gives the screen the row as it left it:
//
//     Transacao t;
//     ConfereCarregado(d.carregado, MensagemAlteradoEmOutraEstacao(QStringLiteral("O cliente ") + nome));
//     ... the update (or the delete) and its audit row ...
//     d.carregado = RecarregaRegistro(d.carregado); // the screen's next save compares with this
//     t.commit();
//
// The check locks the row to the end of the transaction (a locking read, which waits for a station
// writing it and reads what that station committed) and compares every column the screen loaded that the
// table has, but those the program itself rebuilds behind the screens (the documents' stored overdue
// charges, which any station's search rewrites; the running balances the account lists and statements
// rewrite). A row deleted since is refused the same way.

#include "routines/Recusa.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A change or deletion refused because the row is no longer as the screen loaded it; nothing was written.
class RegistroAlterado : public Recusa {
public:
    explicit RegistroAlterado(const QString& mensagem) : Recusa(mensagem) {}
};

// A write refused because a record its row names is gone (Referencias::confere): deleted by another
// station since the screen listed it. Without a field, the record is the one the window works on (the
// proposal, the titular, the document) and the window shows what is stored now, as after a RegistroAlterado;
// with one, the clerk picks another in that field, whose list is read again (ui/ErrosSlot.h).
class RegistroExcluido : public Recusa {
public:
    explicit RegistroExcluido(const QString& mensagem, const QString& campo = QString())
        : Recusa(mensagem, campo) {}
};

// "<registro> foi alterado em outra estação: consulte-o de novo." (`feminino`: "alterada", "consulte-a"),
// `registro` naming the record as the screen shows it ("O documento NF56", "A proposta 1234").
QString MensagemAlteradoEmOutraEstacao(const QString& registro, bool feminino = false);
// "<registro> foi excluído em outra estação." (`feminino`: "excluída"): the refusal of a write on a row
// another station deleted since the screen showed it.
QString MensagemExcluidoEmOutraEstacao(const QString& registro, bool feminino = false);
// The same told from the message its caller gives for a changed row: "X foi alterado em outra estação:
// consulte-o de novo." gives "X foi excluído em outra estação." (the gender and number of the message kept);
// a message of another shape comes back as it is. ConfereCarregado refuses a row gone with it.
QString MensagemDoExcluido(const QString& alterado);

class RegistroCarregado {
public:
    // Nothing loaded (a new record): there is nothing to compare.
    RegistroCarregado() = default;
    // The row of `tabela` whose `chave` column (columns) holds what `linha` holds there, as `linha`
    // holds it. Table and column names are fixed in the program (plain identifiers, checked when used).
    // No key (an empty list): the one row of a table that holds a single row (the parameters).
    RegistroCarregado(const QString& tabela, const QString& chave, const QSqlRecord& linha);
    RegistroCarregado(const QString& tabela, const QStringList& chaves, const QSqlRecord& linha);
    // No row of `tabela` under the key `chaves` = `valores` when the screen read it (a year with no row
    // yet): a write that inserts or updates that row is made only while there is still none.
    static RegistroCarregado ausente(const QString& tabela, const QStringList& chaves,
                                     const QVariantList& valores);

    // Nothing to compare: no row, and nothing the write depends on beside one (dependeDe).
    bool vazio() const { return m_tabela.isEmpty() && m_dependencias.isEmpty(); }
    // Whether the screen showed the row as missing (ausente()).
    bool mostrouAusente() const { return m_ausente; }
    const QString& tabela() const { return m_tabela; }
    const QStringList& chaves() const { return m_chaves; }
    QVariantList valoresChave() const;
    // A column as loaded (an invalid QVariant when the screen did not load it).
    QVariant valor(const QString& coluna) const;
    const QSqlRecord& linha() const { return m_linha; }

    // --- What the write depends on beside its row ------------------------------------------------------
    // A write may take its amounts, its targets or the rows it removes from rows the screen showed beside
    // the one it changes: a credit's payment key (deleting a credit paid since would leave its payment
    // tied to nothing), the payment run behind a bank row (the undo of the day removes the run). Each is a
    // value the screen read with the row: `consulta`, a fixed statement of one value over those rows whose
    // placeholders take `valores`, and what it gave when the screen read it (`mostrado`; NULL when it gave
    // no row). ConfereCarregado reads it again, after the row's lock, with a locking read, and refuses it
    // as a column changed; RecarregaRegistro reads it again as this station leaves it. A RegistroCarregado
    // of no row may hold only these (a command that changes no row the screen shows).
    struct Dependencia {
        QString consulta;
        QVariantList valores;
        QVariant mostrado;
    };
    void dependeDe(const QString& consulta, const QVariantList& valores, const QVariant& mostrado);
    const QList<Dependencia>& dependencias() const { return m_dependencias; }
    // The row as loaded, of `colunas` only (and its key): what a write that depends on those alone compares,
    // when it writes another row (a settlement's split line depends on the settlement, not on the
    // document's note). Empty for an empty row.
    RegistroCarregado soColunas(const QStringList& colunas) const;

private:
    QString m_tabela;
    QStringList m_chaves;
    QSqlRecord m_linha;
    bool m_ausente = false;
    QList<Dependencia> m_dependencias;
};

// Appends to `registro` the column `coluna` holding `valor`, of its type: a row put together from values
// a screen holds (a list's columns under their table's names, a key).
void AcrescentaColuna(QSqlRecord& registro, const QString& coluna, const QVariant& valor);

// Reads the row of `tabela` whose `chave` holds `valorChave`, every column, as a screen loads it.
// An empty RegistroCarregado when there is no such row. Throws ErroBanco.
RegistroCarregado CarregaRegistro(const QString& tabela, const QString& chave, const QVariant& valorChave);

// Inside the transaction of a change or deletion, before it writes: locks the row until the transaction
// ends and throws RegistroAlterado(`mensagem`) when a column the screen loaded holds something else now; a
// row gone is refused with the same message told as a deletion (MensagemDoExcluido: "X foi excluído em
// outra estação."). Returns the row as stored (every column). Nothing to check, and an empty record, for an
// empty `c`. For a row the screen showed as missing, throws RegistroAlterado(`mensagem`) when there is one
// now that holds more than its key and the columns the program rebuilds (a row a run created with its
// totals is no other station's work), and keeps its key locked until the transaction ends (a second
// station writing it waits, and then finds it). Then what the write depends on beside the row
// (RegistroCarregado::dependeDe), each read with a locking read: RegistroAlterado(`mensagem`) when one gives
// something else than the screen read. Must run inside a Transacao. Throws ErroBanco.
QSqlRecord ConfereCarregado(const RegistroCarregado& c, const QString& mensagem);

// ConfereCarregado before a screen asks the clerk for anything more (the reason of a deletion or of a
// cancellation), in a transaction of its own that writes nothing: a row another station changed since is
// refused before anything is typed for it. The write checks it again. Throws RegistroAlterado, ErroBanco.
void ConfereCarregadoAntesDePerguntar(const RegistroCarregado& c, const QString& mensagem);

// After the change, in its transaction: the row as this station leaves it, what the screen holds as loaded
// from now on (so that its own next save is not taken for another station's). Empty for an empty `c`, or
// when the row is gone (a deletion); a row shown as missing and still not written stays so. What the write
// depends on beside the row comes with it as it stands now. Throws ErroBanco.
RegistroCarregado RecarregaRegistro(const RegistroCarregado& c);

// Whether two values read of one column are the same: both NULL, or equal (numbers as numbers, a double to
// within its last digits, whichever of the server's two protocols read them).
bool MesmoValorLido(const QVariant& a, const QVariant& b);

#pragma once
// Which columns hold another table's key, declared once: using table and columns → the record they name,
// and what a delete of the record does with the rows that name it. Every delete guard and every writer's
// check of the rows it names come from here; the locks are data/RegistroEmUso.h's.
//
// - A record's delete reads its guard from the declaration (the uses it refuses on):
//
//       Transacao t;
//       ConfereCarregado(carregado, mensagem);
//       if (Referencias::usado(QStringLiteral("fornecedores"), codigo))
//           return false;                          // "Fornecedor com Movimentação": nothing written
//
// - A writer confirms, inside its transaction and before it writes, every record the row names, through
//   the one function writers call:
//
//       Transacao t;
//       Referencias::confere(QStringLiteral("conta_produtor"),
//                            {{"segurado", l.segurado}, {"seguradora", l.seguradora}, {"vendedor",
//                            l.vendedor}});
//       ... the insert ...
//
//   Each record is locked shared in the declaration's order of the records (registros()), whatever the
//   order the writer hands them in, so that two writers naming the same two records never wait for each
//   other across a delete queued between them; the first one gone refuses the write ("Produtor 12 não
//   cadastrado: foi excluído em outra estação.", or the writer's own wording), nothing written. A code of 0
//   or NULL, an empty text, names no record and passes unchecked.
//
// A new column that holds another table's key gets its line in referencias() (or, when nothing has to hold
// it, in naoConferidas() with the reason): tests/data/tst_referencias.cpp reads the schema and fails on a
// column that is in neither list and whose name holds a record's key name (registros()'s `nomes`) or a
// record table's name as a part ("seguradora_origem", "Vendedor2"), or that is a whole number of a table
// holding declared references.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Referencias {

// A table other rows name by its key, and the names its key takes in those rows.
struct Registro {
    QString tabela;
    QStringList chave;
    QStringList nomes;
};

// What the delete of a record does with a row that names it.
enum class AoExcluir {
    Recusa, // the delete is refused ("Fornecedor com Movimentação", "Cliente com Movimentação de Seguros")
    Mantem, // the delete goes on and the row keeps the code (`porque` says why)
    Remove, // the delete removes the row with the record (`porque` says where)
};

// Columns of a table that hold a record's key.
struct Referencia {
    QString tabela;
    QStringList colunas; // in the order of the record's key
    QString registro;
    AoExcluir aoExcluir = AoExcluir::Recusa;
    // What the writer's refusal calls the record when it is gone ("Produtor": "Produtor 12 não cadastrado:
    // foi excluído em outra estação."), and whether that word is feminine.
    QString rotulo;
    bool feminino = false;
    QString porque;
};

// A column that may hold a record's key (named as one, or a whole number of a table that names records)
// that holds no record's key the program keeps, or whose rows nothing has to hold: why.
struct NaoConferida {
    QString tabela;
    QString coluna;
    QString porque;
};

// The records, in the order writers lock them.
const QList<Registro>& registros();
const QList<Referencia>& referencias();
const QList<NaoConferida>& naoConferidas();

// The record of table `tabela`; nothing when none is declared.
const Registro* registro(const QString& tabela);

// The delete's guard of record `codigo` of `tabela` (a one-column key): RegistroEmUso::usado over the
// references its delete is refused on. Inside the delete's transaction, after the row's own check.
// Throws ErroBanco.
bool usado(const QString& tabela, const QVariant& codigo);

// A record a writer's row names: the row's column (or columns, for a key of several) and what it holds.
// `mensagem` and `campo` are the refusal when the record is gone (empty: the declaration's "… não
// cadastrado: foi excluído em outra estação."); `semCadastro` takes a code that may name no row, as old
// rows came (locked when it is there, written as it came otherwise).
struct Nomeado {
    QStringList colunas;
    QVariantList valores;
    QString mensagem;
    QString campo;
    bool semCadastro = false;

    Nomeado(const char* coluna, const QVariant& valor, const QString& mensagem = QString(),
            const QString& campo = QString())
        : colunas{QString::fromLatin1(coluna)}, valores{valor}, mensagem(mensagem), campo(campo) {}
    Nomeado(const QStringList& colunas, const QVariantList& valores, const QString& mensagem = QString(),
            const QString& campo = QString())
        : colunas(colunas), valores(valores), mensagem(mensagem), campo(campo) {}
};

// The writer's confirmation of the records a row of `tabela` names, inside its transaction, before it
// writes: each locked shared until the transaction ends, in the declaration's order. The first one gone
// (in that order) is refused (RegistroExcluido under "Atenção", the focus on its `campo`); nothing has been
// written by the check. A column the declaration does not hold is a fault of the program (std::logic_error).
// Throws ErroBanco.
void confere(const QString& tabela, const QList<Nomeado>& nomeados);

// The same at the start of a write that names a record no screen listed (a code the program or a workbook
// gives): a record not there is refused plainly ("Filial 3 não cadastrada."), not as deleted elsewhere;
// the write's own confere (inside its transaction) then tells one deleted while it runs.
void confereNoInicio(const QString& tabela, const QList<Nomeado>& nomeados);

// The same, telling the first one gone instead of refusing (a writer that refuses in its own words).
std::optional<Nomeado> ausente(const QString& tabela, const QList<Nomeado>& nomeados);

} // namespace Referencias

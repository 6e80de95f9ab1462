#pragma once
// A record other rows name by its code (a producer, a client, a region) and the rows that name it (the
// producer-account entries, the payables, the receivables, the proposals). A record that such a row names
// is not deleted ("Fornecedor com Movimentação", "Região com Movimentação"), and no such row is written
// for a record that is gone.
//
// A delete and a writer of a using row on two stations at the same moment meet on the record's row:
//
// - the delete locks the row for update and then reads its guard as the stations have committed it
//   (RegistroEmUso::usado):
//
//       Transacao t;
//       ConfereCarregado(carregado, mensagem);
//       if (Referencias::usado(QStringLiteral("fornecedores"), codigo))   // data/Referencias.h
//           return false;                          // nothing written
//       ... audit row, delete ...
//
// - the writer locks the record's row shared, to the end of its transaction, before it writes the row
//   that names it, and is refused when the record is gone (RegistroEmUso::existe, through
//   Referencias::confere):
//
//       Transacao t;
//       Referencias::confere(QStringLiteral("conta_produtor"), {{"vendedor", l.vendedor}});
//       ... the insert ...
//
// Either the writer waits for the delete and finds no row, or the delete waits for the writer and finds
// the row it wrote. A code of 0 or NULL names no record (an entry of no insurer, a proposal of no region):
// it is written as before, unchecked. The guard locks nothing in the using tables: a station changing a
// row it holds (a proposal being saved) may be waiting for the record, and a locking read of that row
// would wait for the station, each waiting for the other.
//
// Which columns name which record, and what a delete does with the rows that name it, is declared once
// in data/Referencias.h: the guards and the writers' checks come from there. Table and column names are
// fixed in the program (checked to be plain identifiers); the key is bound.

#include "data/Dm.h"
#include "data/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace RegistroEmUso {

// Columns of another table that hold the record's key, in the key's order: `seguros`.`vendedor` names a
// producer; `seguros_idterceiros`.(`seguro`, `favorecido`) a titular's link to its contract.
struct Uso {
    QString tabela;
    QStringList colunas;
};

// The delete's guard. Inside the delete's transaction: locks the record's row (`chave` its key's columns,
// `valores` the key) for update until the transaction ends (a station in the middle of writing a row that
// names it is waited for; one that comes later waits for this delete) and tells whether a row of `usos`
// names it, reading what the stations have committed by now. Outside a transaction (a screen's look before
// it asks "Deseja excluir o registro?") a plain look: the delete's own call decides. Throws ErroBanco.
bool usado(const QString& tabela, const QStringList& chave, const QVariantList& valores,
           const QList<Uso>& usos);

// The writer's check. Inside the transaction that writes a row naming the record of `tabela` whose key
// (`chave`) holds `valores`, before it writes: locks the record's row shared until the transaction ends,
// so that a delete of it waits for this transaction and then finds the row written; false when the
// record is gone (nothing locked to keep). True, with nothing locked, for a key that names no record (a
// code of 0 or NULL, an empty text). Throws ErroBanco.
bool existe(const QString& tabela, const QStringList& chave, const QVariantList& valores);

// Whether a key names no record: a code of 0 or less, NULL, an empty text (any of its parts).
bool nenhum(const QVariantList& valores);

// The refusal of a row naming a record that is gone: "Produtor 12 não cadastrado: foi excluído em outra
// estação." (`feminino`: "Seguradora 3 não cadastrada: foi excluída em outra estação.").
QString mensagemExcluido(const QString& registro, const QVariant& codigo, bool feminino = false);
// The same for a proposal named as its screen shows it, by its number: "Proposta 1234 não cadastrada: foi
// excluída em outra estação."; empty (the declaration's wording, by its code) when the screen shows none.
QString mensagemPropostaExcluida(const QString& proposta);
// The refusal of a row naming a record that was not there when the write began (a code the program or
// a workbook gives, never one a screen listed): "Filial 3 não cadastrada.".
QString mensagemNaoCadastrado(const QString& registro, const QVariant& codigo, bool feminino = false);

// A writer's own transaction when its caller opened none: the check's lock lasts until the row is
// written. Within the caller's transaction it adds nothing (no savepoint per row of a long run).
class TransacaoDoEscritor {
public:
    TransacaoDoEscritor() {
        if (dm().profundidadeTransacao() == 0)
            m_propria.emplace();
    }
    void commit() {
        if (m_propria)
            m_propria->commit();
    }

private:
    std::optional<Transacao> m_propria;
};

} // namespace RegistroEmUso

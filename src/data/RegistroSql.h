#pragma once
// The registry statements that need no window: insert, update and the active flag of one row. Table
// and column names are fixed in the program (checked to be plain identifiers); every value is bound.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class RegistroCarregado;

// The most rows a registry's "Geral" lists; past it the form asks for a narrower search.
constexpr int LimiteGeralRegistro = 1000;
// What the form shows when "Geral" reached that limit.
QString AvisoLimiteGeralRegistro();

// A statement and the values to bind to its "?" placeholders, in order.
struct ComandoSql {
    QString texto;
    QVariantList valores;
};

// Column name and value, in the order they are written.
using CamposSql = QList<QPair<QString, QVariant>>;

// A table or column name quoted for a statement. Throws std::invalid_argument for anything but a plain
// identifier, so that no text from outside the program can become part of a statement.
QString IdentificadorSql(const QString& identificador);

// Whether a row of `tabela` has exactly `valor` in `coluna` (a typed name checked against its
// registry). Throws std::invalid_argument for a name that is no plain identifier, ErroBanco.
bool ValorCadastrado(const QString& tabela, const QString& coluna, const QVariant& valor);

// The search of a registry's search tab: "SELECT * FROM <tabela>", the fixed condition and the
// condition (each a fixed fragment with "?" placeholders, either may be empty) joined by AND,
// "ORDER BY <ordem>" unless empty, and "LIMIT ?" when `limite` is above 0; `valores` are those of the
// condition.
ComandoSql SqlPesquisaRegistro(const QString& tabela, const QString& condicaoFixa, const QString& condicao,
                               const QVariantList& valores, const QString& ordem, int limite);

// InsereViaConsultaVazia: one INSERT of the given columns (the others take the database's defaults);
// returns the key the database generated (Sql::ultimoId()). Throws ErroBanco.
qlonglong InsereViaConsultaVazia(const QString& tabela, const CamposSql& campos);
// The update of a shown row: "update <tabela> set <col> = ?, ... where <chave> = ?". Returns the number
// of rows changed. Throws ErroBanco.
int AtualizaRegistro(const QString& tabela, const CamposSql& campos, const QString& chave,
                     const QVariant& valorChave);

// The refusal of a registry's change or deletion of a row another station changed or deleted since the
// screen loaded it (data/RegistroCarregado.h), naming the row as its screen does: `registro`, then its key
// and its `colunaNome` as loaded: "O cliente 12 - ALFA SEGUROS SA foi alterado em outra estação:
// consulte-o de novo." (`feminino`: "alterada", "consulte-a"); "O registro 12 - ..." for a registry with
// no noun of its own.
QString MensagemRegistroAlterado(const RegistroCarregado& c,
                                 const QString& registro = QStringLiteral("O registro"),
                                 const QString& colunaNome = QStringLiteral("nome"), bool feminino = false);

// AlternaAtivo: "N" when the row's `ativo` is "S", otherwise "S" (an empty value becomes "S").
QString NovoValorAtivo(const QVariant& atual);
// F12 on a registry's grid: writes into the row `linha` (the grid's row as it showed it: its table, its key
// and its `ativo`) the value NovoValorAtivo gives for the `ativo` shown, only while the row is still as
// shown: another station's change or deletion since is refused (RegistroAlterado, `mensagem`), nothing
// written. No audit row. Returns the value written. Throws ErroBanco.
QString AlternaAtivo(const RegistroCarregado& linha, const QString& mensagem);
// The same for any "S"/"N" column `coluna` of the row (a fixed name): the opposite of the value shown.
QString AlternaSimNao(const RegistroCarregado& linha, const QString& coluna, const QString& mensagem);

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The branches a user may work in (`usuarios_empresa`), and the branch condition of the reports.

struct FilialUsuario {
    int filial = 0;   // empresas.codigo
    QString fantasia; // empresas.fantasia
};

// The branches linked to `usuario` (by name), ordered by trade name, whatever their `opcao`. With
// `somenteAtivas`, only branches whose `ativo` is 'S' (the branch choice of the proposal forms).
// A user that does not exist has none. Throws ErroBanco.
QList<FilialUsuario> FiliaisUsuario(const QString& usuario, bool somenteAtivas = false);

// The branch whose `empresas.nome` is exactly `nome` (the first by code when names repeat), or nothing
// (an empty name too). Throws ErroBanco.
std::optional<int> FilialPorNome(const QString& nome);
// Every branch name (`empresas.nome`, none null), sorted: the branch lists that choose by name. Throws
// ErroBanco.
QStringList ListaNomesFiliais();

// The branch column a report statement names: `S.empresa` where it reads `seguros` under the alias
// S, `empresa` where it names the column bare. Other plain column names are accepted too.
namespace ColunaFilial {
inline const char* const SEmpresa = "S.empresa";
inline const char* const Empresa = "empresa";
} // namespace ColunaFilial

// The branch condition of a report run, to append to its WHERE clause. `sql` holds only fixed text
// and "?" placeholders; `valores` are the branch codes to bind to them, in order.
struct CondicaoFiliais {
    QString sql;
    QVariantList valores;
    QString titulo;                  // suffix for the report's title: " - " and each branch's trade name
    bool filialDesconhecida = false; // a trade name was chosen that matches no branch (selects nothing)
};

// `escolhida` is the text of the report's branch combo:
//  - a trade name: "and <col> = ?" with that branch's code; title " - " + the name. A name that matches
//    no branch selects nothing (code 0) and sets `filialDesconhecida`.
//  - empty: the user's branches (FiliaisUsuario): one gives "and <col> = ?"; several, or none, give
//    "and (<col> = ? or <col> = ? ...)" with code 0 when there is none (so nothing is selected);
//    the title gets " - " + each trade name in turn (" - " alone without a branch).
// `coluna` is one of ColunaFilial (chosen by the report, never typed by a user); anything but a
// plain or alias-qualified column name throws std::invalid_argument. Throws ErroBanco.
CondicaoFiliais FiltroFiliais(const QString& escolhida, const QString& usuario, const char* coluna);

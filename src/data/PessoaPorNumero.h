#pragma once
#include <QString>
#include <functional>

// The one way a person (a company, a titular, a dependant, an auto-line client, any later person save)
// is found or added by its number (CNPJ or CPF, `seguros_clientes.cnpj_cpf`), so that the same new
// number saved on several stations at once, from whatever screen, becomes one row.
//
// Runs inside the caller's transaction (opening one when there is none): takes the named lock of the
// number until the outermost transaction ends, looks the number up (this transaction's own rows and
// what other stations committed) and returns the code of the first row found; when there is none it
// calls `insere`, which adds the row and returns its new code. A blank number is no key: `insere` is
// called straight away. Database errors throw ErroBanco (the caller's transaction then rolls back).
// `numero` is the number as the row stores it (cut to the column's 14 characters). The person found is
// confirmed as the row the caller writes names it (`uso`: its table and column, Referencias::confere of
// data/Referencias.h): locked shared until the outermost transaction ends, so that it is not deleted
// under that row; one deleted since is refused (Recusa, "Segurado 12 não cadastrado: foi excluído em
// outra estação."). Without `uso` (the registry's own save, which names no person) nothing is locked.
//
//     const int segurado = CodigoPessoaPorNumero(p.cnpj, [&] {
//         Sql::executa(QStringLiteral("CALL sp_i_segurados(?, ...)"), dados);
//         return int(Sql::ultimoId());
//     }, {"seguros", "segurado"});
struct UsoDaPessoa {
    const char* tabela = nullptr;
    const char* coluna = nullptr;
};
int CodigoPessoaPorNumero(const QString& numero, const std::function<int()>& insere, const UsoDaPessoa& uso);

// The lock CodigoPessoaPorNumero takes for `numero`, for a save that gives a person a number without
// adding one (a change of CPF). Inside a Transacao; throws ErroBanco.
void TravaPessoaPorNumero(const QString& numero);

// The lock of a person without a number, found again by name and mother's name, taken before that
// lookup (a confirmed read) and the insert it decides. One name for every screen and import: letter
// case, accents and surrounding blanks do not split it. Inside a Transacao; throws ErroBanco.
void TravaPessoaPorNomeMae(const QString& nome, const QString& mae);

// The locks of a person's link to a contract, taken before the check that decides whether the link is
// added: a titular of a contract (`seguros_idclientes`) and a dependant of a contract, whichever its
// titular (`seguros_idterceiros`). Inside a Transacao; throw ErroBanco.
void TravaVinculoTitular(int contrato, int titular);
void TravaVinculoDependente(int contrato, int dependente);

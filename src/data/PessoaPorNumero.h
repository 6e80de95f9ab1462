#pragma once
#include <QString>
#include <functional>

// The one way a person (a company, a titular, a dependant, any later person save) is found or added by
// its number (CNPJ or CPF, `seguros_clientes.cnpj_cpf`), so that the same new number saved on several
// stations at once becomes one row.
//
// Runs inside the caller's transaction (opening one when there is none): takes the named lock of the
// number until the outermost transaction ends, looks the number up (this transaction's own rows and
// what other stations committed) and returns the code of the first row found; when there is none it
// calls `insere`, which adds the row and returns its new code. A blank number is no key: `insere` is
// called straight away. Database errors throw ErroBanco (the caller's transaction then rolls back).
//
//     const int segurado = CodigoPessoaPorNumero(p.cnpj, [&] {
//         Sql::executa(QStringLiteral("CALL sp_i_segurados(?, ...)"), dados);
//         return int(Sql::ultimoId());
//     });
int CodigoPessoaPorNumero(const QString& numero, const std::function<int()>& insere);

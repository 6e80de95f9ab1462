#pragma once
#include "data/RegistroCarregado.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

class ContextoSessao;

// --- Branch rules, usable without the form ---------------------------------------------------------

// A branch's CNPJ (14 digits) or CPF (11 digits): any other length is refused.
bool TamanhoCnpjCpfValido(const QString& digitos);
// The mask of the CNPJ/CPF field for a number of this length: CPF below 12 digits, else CNPJ.
QString MascaraCnpjCpf(const QString& digitos);
// Whether a character typed into the branch name is kept (letters without accents, blanks, ...).
bool CaractereNomeEmpresaAceito(QChar c);

// The data tab of a branch (texts as stored: digits only for the masked fields).
struct DadosEmpresa {
    QString cnpj_cpf, ie_rg, nome, contato, fantasia, endereco, bairro, cidade, estado, cep, fone1, fone2,
        fone3, email, homepage;
    // The row as the screen loaded it (data/RegistroCarregado.h): a change is written only while the row
    // is still so. Empty for a new branch.
    RegistroCarregado carregado;
};

// Writes a new branch (`codigo` 0; `cadastro` today) or changes branch `codigo`, with its audit row
// ("EMPRESAS", "I" or "A"), in one transaction. Returns the branch's code. A change is refused
// (RegistroAlterado, "A filial 2 - NOME foi alterada em outra estação: consulte-a de novo.", nothing
// written) when the row is no longer as `dados.carregado` holds it. Throws ErroBanco.
int GravaEmpresa(const ContextoSessao& ctx, const DadosEmpresa& dados, int codigo);
// Whether receivables or payables refer to the branch (it cannot be deleted then: data/Referencias.h).
// Inside the delete's transaction, read under the row's lock that their writers meet. Throws ErroBanco.
bool EmpresaComMovimentacao(int codigo);
// Deletes branch `codigo` with its audit row ("EMPRESAS", "E") in one transaction; the users' links
// to it stay. Refused like the change when the row is no longer as `carregado` holds it. False, nothing
// written, when receivables or payables refer to it (EmpresaComMovimentacao), also one another station
// writes at this moment. Throws ErroBanco.
bool ExcluiEmpresaBanco(const ContextoSessao& ctx, int codigo, const QString& nome, const QString& cnpjCpf,
                        const RegistroCarregado& carregado = RegistroCarregado());
// F12 on the grid: the branch `linha` (the grid's row as it showed it) active or inactive, the opposite of
// the `ativo` it showed (AlternaAtivo, data/RegistroSql.h); refused like the change. Returns the value
// written. Throws ErroBanco.
QString AlternaAtivoEmpresa(const RegistroCarregado& linha);

// --- Look-ups of the other forms ------------------------------------------------------------------

// Every branch's `nome`, in the table's order (the branch combos of the people registry). Throws
// ErroBanco.
QStringList NomesEmpresas();
// The `nome` of branch `codigo`, or empty when there is none. Throws ErroBanco.
QString NomeEmpresa(int codigo);
// The code of the branch whose `nome` is exactly `nome` without the blanks typed at its ends, or
// nothing. Throws ErroBanco.
std::optional<int> CodigoEmpresaPorNome(const QString& nome);
// The branches' trade names (none empty), sorted, each once (the users form's branch list). Throws
// ErroBanco.
QStringList FantasiasEmpresas();
// The code of the first branch (by code) whose trade name is exactly `fantasia` without the blanks
// typed at its ends, or nothing. Throws ErroBanco.
std::optional<int> CodigoEmpresaPorFantasia(const QString& fantasia);

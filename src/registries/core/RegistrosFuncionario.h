#pragma once
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ContextoSessao;

// An employee's loan account, absences and overtime (tables `emprestimos`, `faltasfunc`,
// `horasextras`, `funcionario` = the employee's `fornecedores.codigo`).

struct LancamentoEmprestimo {
    int codigo = 0;
    QDate data;
    Dinheiro credito, debito, saldo; // one of credito/debito is set
    // The entry as the list read it: its delete is written only while it is still so (its running
    // balance aside, which the delete of an earlier entry rebuilds).
    RegistroCarregado carregado{};
};

// The employee's loan entries, ordered by code.
QList<LancamentoEmprestimo> LancamentosEmprestimo(int funcionario);

// Stores a loan entry: locks the employee's `fornecedores` row, reads the balance of the last entry
// (0 when none), stores the entry with the new balance (credit adds, debit subtracts) and the audit
// row ("EMPRESTIMO", "I", nome, the code, the amount, "CREDITO"/"DEBITO"), all in one transaction.
// Returns the new balance. An employee another station deleted since the screen showed it is refused
// (Recusa, "Funcionário 12 não cadastrado: foi excluído em outra estação.", nothing written; the same
// for an absence and overtime). Throws ErroBanco (nothing written).
Dinheiro IncluiEmprestimo(int funcionario, const QString& nome, const QDate& data, bool credito,
                          const Dinheiro& valor, const ContextoSessao& contexto);

// Deletes the loan entry `listado` (as the list showed it) with its audit row ("EMPRESTIMO", "E", ...) and
// recomputes the balances of the employee's later entries, in one transaction. False (nothing written)
// when the entry is not the employee's. Refused (RegistroAlterado, "O empréstimo de 05/01/2024 foi
// alterado em outra estação: consulte-o de novo.", "… foi excluído …" when gone; nothing written) when
// the entry is no longer as `listado.carregado` holds it.
bool ExcluiEmprestimo(int funcionario, const QString& nome, const LancamentoEmprestimo& listado,
                      const ContextoSessao& contexto);

struct Falta {
    int codigo = 0;
    QDate data;
    double qtd = 0;
    QString tipo, obs;
};
QList<Falta> FaltasFuncionario(int funcionario); // ordered by date, then code

// Stores an absence: "F" when `justificativa` is empty, else "FJ" with it (up to 40 characters), with
// its audit row ("FALTAS", "I", nome + " - " + qtdDigitada, the code, 0, "F" or "FJ - " + text).
void IncluiFalta(int funcionario, const QString& nome, const QDate& data, double qtd,
                 const QString& qtdDigitada, const QString& justificativa, const ContextoSessao& contexto);
bool ExcluiFalta(int funcionario, const QString& nome, int codigo, const ContextoSessao& contexto);

struct HoraExtra {
    int codigo = 0;
    QDate data;
    double qtd = 0;
};
QList<HoraExtra> HorasExtrasFuncionario(int funcionario); // ordered by date, then code

// Stores overtime with its audit row ("Horas Extras", "I", nome + " - " + qtdDigitada, the code, 0,
// the date as dd/MM/yyyy).
void IncluiHoraExtra(int funcionario, const QString& nome, const QDate& data, double qtd,
                     const QString& qtdDigitada, const ContextoSessao& contexto);
bool ExcluiHoraExtra(int funcionario, const QString& nome, int codigo, const ContextoSessao& contexto);

// A number in shortest decimal form with a comma ("1", "1,5").
QString QuantidadeCurta(double qtd);

// --- Notice letter ("Aviso Prévio") ------------------------------------------------------------------

// The letter's paragraph, with the hiring date as the employee data tab shows it.
QString TextoAvisoPrevio(const QString& admissao);

// The letterhead: the branch's name (`empresas.nome`) and its city; empty when the branch does not
// exist.
struct TimbreFilial {
    QString nome, cidade;
};
TimbreFilial TimbreDaFilial(int filial);

// The employee's lines of the letter. Nothing when the row does not exist.
struct FuncionarioAviso {
    QString nome, departamento, ctps;
};
std::optional<FuncionarioAviso> FuncionarioAvisoPrevio(int codigo);

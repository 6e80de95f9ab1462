#pragma once
#include "data/RegistroCarregado.h"
#include "finance/Liquidacao.h"
#include "ledger/core/SaldoMensal.h"

#include <QString>
#include <QStringList>
#include <optional>

// The bank and cash accounts (`contascorrente`) and their year rows (`contascorrente_saldo`): loads,
// checks and saves of the accounts screen. Every save, deletion and start of a year writes its audit
// row (routine "CONTAS CORRENTE") in the same transaction.

// An account as the screen shows and types it: every field as text.
struct ContaCorrente {
    QString conta;     // the code, at most 5 characters ("CX" is the cash account)
    QString descricao; // at most 30
    QString carteira;  // whole numbers: carteira, convenio, banco, agencia, contacorrente
    QString nNumero;   // a number ("N.Número")
    QString convenio;
    QString banco;
    QString agencia;
    QString agenciad;
    QString contacorrente;
    QString contacorrented;
    QString agenciaCC;
    QString agenciaCCD;
    QString pathretorno;
    // The account as read (CarregaContaCorrente) and the year row whose start balance the screen shows
    // (SaldoAnoConta; empty when the year had no row): a change writes only while they are still so.
    RegistroCarregado carregado, anoCarregado;
};

// The fields a refusal points at.
enum class CampoConta {
    Nenhum,
    Conta,
    Descricao,
    Carteira,
    NossoNumero,
    Convenio,
    Banco,
    Agencia,
    ContaBanco,
    SaldoAnt,
    Ano
};

struct ResultadoConta {
    bool gravado = false;
    // Why nothing was written: show `mensagem` under "Atenção" and put the focus on `campo`.
    QString mensagem;
    CampoConta campo = CampoConta::Nenhum;
    // Refused because the account or the year's row is no longer as the screen showed it: the screen
    // shows them as stored now.
    bool alterado = false;
};

inline QString MensagemContaJaCadastrada() {
    return QStringLiteral("Conta Corrente já Cadastrada");
}
inline QString MensagemSelecioneConta() {
    return QStringLiteral("Selecione uma Conta");
}
inline QString MensagemPreenchaConta() {
    return QStringLiteral("Preencha a Conta e a Descrição");
}

// The codes of every account, in code order. Throws ErroBanco.
QStringList CodigosContasCorrentes();
// Whether an account has exactly this code: ContaCorrenteExiste (finance/Liquidacao.h).
// The stored account as the screen shows it: the texts as stored; carteira, convenio, banco and
// agencia as whole numbers ("0" when empty); N_Numero as a plain number; contacorrente as a whole
// number, or empty when below 1. Nothing when there is no such account. Throws ErroBanco.
std::optional<ContaCorrente> CarregaContaCorrente(const QString& conta);

// Whether `ano` is a year as the year rows keep it (four digits).
bool AnoValido(const QString& ano);
// The year row of the account; a year of zeros when there is none (or the year is not valid).
// `carregado` (when given) receives the row as read; for a valid year with no row, that row as missing
// (RegistroCarregado::ausente); empty for a year that is not valid. Throws ErroBanco.
MovimentoAno SaldoAnoConta(const QString& conta, const QString& ano, RegistroCarregado* carregado = nullptr);

// "A conta <conta> - <descrição> foi alterada em outra estação: consulte-a de novo."; and for the year
// row, "O saldo de <ano> da conta <conta> foi alterado em outra estação: consulte-o de novo." (the rows as
// loaded).
QString MensagemContaCorrenteAlterada(const RegistroCarregado& c);
QString MensagemSaldoAnoAlterado(const RegistroCarregado& c);

// Gravar. `novo` inserts the account (refused when its code or description is empty or the code
// exists); otherwise the stored account `c.conta` gets the typed values (the code itself never
// changes). The number fields are checked first; in a new account an empty one leaves its column
// empty, in a change it writes 0. When `saldoAnt` holds a text, the year row of (`c.conta`, `ano`)
// gets it as its start-of-year balance (the row is created when missing, its months untouched when
// present). Then the audit row ("I" or "A", the code, a blank and the description). Everything in one
// transaction; a refusal writes nothing. A change is written only while the account is still as
// `c.carregado` holds it, and the year's balance only while that year's row is still as `c.anoCarregado`
// holds it (when it is the row of `c.conta` and `ano`), a row shown as missing still missing: another
// station's change, deletion or first save of the year since refuses the whole save (`alterado`, with
// MensagemContaCorrenteAlterada or MensagemSaldoAnoAlterado). Throws ErroBanco.
ResultadoConta GravaContaCorrente(const ContaCorrente& c, bool novo, const QString& saldoAnt,
                                  const QString& ano, const QString& operador);

// Excluir: the audit row ("E") and the account, in one transaction. Its year rows and movements stay.
// Refused (RegistroAlterado, MensagemContaCorrenteAlterada, nothing written) when the account is no longer
// as `carregado` holds it, one deleted since included. Throws ErroBanco.
void ExcluiContaCorrente(const QString& conta, const QString& descricao, const QString& operador,
                         const RegistroCarregado& carregado = RegistroCarregado());

// Iniciar Exercicio: the December balance of year `ano` (0 when the account has no row for it) becomes
// the start-of-year balance of a new row for `ano` + 1, which replaces whatever row that year had
// (its months included), with the audit row ("A", "<conta> - Inicio do Novo Ano Contábil"), in one
// transaction. Returns that balance. `ano` must be valid (AnoValido). Throws ErroBanco.
Dinheiro IniciaExercicio(const QString& conta, const QString& ano, const QString& operador);

inline QString PerguntaIniciaExercicio() {
    return QStringLiteral("Ao realizar esse procedimento o Saldo Final de Dezembro será o Saldo Anterior, "
                          "possibilitando o inicio de um novo ano contábil. Confirma Procedimento?");
}

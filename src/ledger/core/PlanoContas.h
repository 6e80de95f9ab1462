#pragma once
#include "data/RegistroCarregado.h"
#include "ledger/core/SaldoMensal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The chart of accounts (`planocontas`): hierarchical codes of 1, 3, 6 and 10 digits, stored without
// separators and shown as "9.99.999.9999"; a code of 3, 6 or 10 digits hangs under the code of its
// first 1, 3 or 6 digits. Saves and deletions write their audit row (routine "PLANO DE CONTA") in the
// same transaction.

// The level of a code: 1 to 4 for 1, 3, 6 or 10 digits; 0 for any other length or a non-digit.
int NivelCodigoPlano(const QString& codigo);
// The parent of a code of 3, 6 or 10 digits (its first 1, 3 or 6 digits); empty for any other.
QString PaiCodigoPlano(const QString& codigo);
// The code as shown: a separator after its 1st, 3rd and 6th digit ("1010010001" gives
// "1.01.001.0001", "101" gives "1.01").
QString FormataCodigoPlano(const QString& codigo);

// Whether the chart has exactly this code. Throws ErroBanco.
bool PlanoContaExiste(const QString& codigo);

// The checks of a new code on leaving the code field.
struct VerificacaoCodigoPlano {
    enum class Acao {
        Aceita,        // the focus goes to the description
        FicaNoCodigo,  // the focus stays on the code
        CancelaEntrada // the entry is abandoned (as Cancelar)
    };
    Acao acao = Acao::Aceita;
    QStringList mensagens; // shown in order, each as a plain box
};
// A code of the wrong length shows "Preenchimento Incorreto..." and then, having no parent, "Conta
// Superior não Localizada". An existing 1-digit code is "Conta já Cadastrada" (the entry is
// abandoned). A code of 3, 6 or 10 digits needs its parent. Throws ErroBanco.
VerificacaoCodigoPlano VerificaCodigoNovoPlano(const QString& codigo);

inline QString MensagemPlanoJaCadastrado() {
    return QStringLiteral("Conta já Cadastrada");
}

struct ResultadoPlano {
    bool gravado = false;
    QString mensagem; // "Erro ao Inserir Registro" or "Erro ao Atualizar Registro"
};

// Gravar. `novo` inserts the code with its description; otherwise the stored code gets the
// description. With the audit row ("I" or "A", history the description, note the code) in one
// transaction; a failed save writes nothing and comes back with its message (an empty code or
// description, a code that exists, or a refused statement). A lost connection throws ErroBanco.
// A change of an account no longer as `carregado` (the row the screen showed) holds it is refused
// (RegistroAlterado, "A conta 1.01.001 - DESCRIÇÃO foi alterada em outra estação: consulte-a de novo.",
// nothing written).
ResultadoPlano GravaPlanoConta(const QString& codigo, const QString& descricao, bool novo,
                               const QString& operador,
                               const RegistroCarregado& carregado = RegistroCarregado());
// Excluir: the code (neither its children nor its uses are looked for), with the audit row ("E",
// history the description, note the code), in one transaction; refused like the change. Throws ErroBanco.
void ExcluiPlanoConta(const QString& codigo, const QString& descricao, const QString& operador,
                      const RegistroCarregado& carregado = RegistroCarregado());

// The year of a code (its opening balance and month columns). A year of zeros when there is none.
// Throws ErroBanco.
MovimentoAno MovimentoPlanoConta(const QString& codigo);

// The lookup's statements: every code in code order; the codes whose description contains the typed
// text (taken literally: "%", "_" and "\" match themselves; the blanks typed at its ends left out), in
// description order.
struct ConsultaSql {
    QString texto;
    QVariantList valores;
};
ConsultaSql SqlPlanoTodos();
ConsultaSql SqlPlanoPorDescricao(const QString& texto);

// The month statement: one line per code, in code order, for month `mes` (1 to 12).
struct LinhaDemonstrativoPlano {
    QString codigo;
    QString descricao;
    Dinheiro saldoAnterior; // the balance at the end of the previous month (SaldoAnt for January)
    Dinheiro entrada;       // the month's credits
    Dinheiro saida;         // the month's debits
    Dinheiro saldoAtual;    // the balance at the end of the month
};
QList<LinhaDemonstrativoPlano> DemonstrativoPlano(int mes);

// "JANEIRO" .. "DEZEMBRO".
QStringList MesesPorExtenso();

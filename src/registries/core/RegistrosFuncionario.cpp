/*
 * Keeps an employee's loan ledger, absences and overtime entries, and provides the texts for the
 * resignation notice. Every insert and delete runs in a transaction together with its audit row.
 * Loan entries each store the balance after them. An insert locks the employee's `fornecedores`
 * row and adds to the last balance; a delete takes the same lock and recomputes the balances of
 * all later entries. Absence and overtime deletions share excluiDoFuncionario, which reads the
 * row, audits it and deletes it. Only new rows confirm the employee through Referencias.
 */
#include "registries/core/RegistrosFuncionario.h"

#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

// Only the side of the movement in use gets the amount; the other column is written as NULL. For
// example, a credit of 50 writes credito 50 and debito NULL.
QVariant valorOuNulo(const Dinheiro& d, bool usado) {
    return usado ? QVariant(d.paraDouble()) : QVariant();
}

// The employee's rows that `sql` selects (its one placeholder: the employee), each read by `le`.
template <typename T, typename Le> QList<T> linhasDoFuncionario(const QString& sql, int funcionario, Le le) {
    QList<T> r;
    QSqlQuery q = Sql::executa(sql, {funcionario});
    while (q.next())
        r << le(q);
    return r;
}

// Deletes the employee's row `codigo` in one transaction with its audit row (`rotina`, "E"): the
// employee's name and the row's quantity, the first column `consulta` reads (placeholders: the code,
// the employee), and the note `obs` makes of the row. False when the row is not the employee's or no
// longer exists.
bool excluiDoFuncionario(const QString& consulta, const QString& exclusao, const QString& rotina,
                         const QString& nome, int codigo, int funcionario, const ContextoSessao& contexto,
                         const std::function<QString(const QSqlQuery&)>& obs) {
    Transacao t;
    // The query filters on both code and employee, so a code belonging to another employee is
    // treated like a missing row.
    QSqlQuery q = Sql::executa(consulta, {codigo, funcionario});
    if (!q.next())
        return false;
    RegistraRastro(contexto, rotina, QStringLiteral("E"),
                   nome + QStringLiteral(" - ") + QuantidadeCurta(q.value(0).toDouble()), funcionario, 0,
                   obs(q));
    Sql::executa(exclusao, {codigo});
    t.commit();
    return true;
}

// The employee a new row names, locked shared until it is written (data/Referencias.h): one another
// station deleted since the screen showed it is refused ("Funcionário 12 não cadastrado: foi excluído em
// outra estação."), nothing written.
void confereFuncionario(const char* tabela, int funcionario) {
    Referencias::confere(QString::fromLatin1(tabela), {{"funcionario", funcionario}});
}

} // namespace

QString QuantidadeCurta(double qtd) {
    // Up to 15 significant digits with a decimal comma and no trailing zeros: 10.0 gives "10" and
    // 10.5 gives "10,5".
    QString t = QString::number(qtd, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QList<LancamentoEmprestimo> LancamentosEmprestimo(int funcionario) {
    return linhasDoFuncionario<LancamentoEmprestimo>(
        QStringLiteral("SELECT codigo, data, credito, debito, saldo FROM emprestimos "
                       "WHERE funcionario = ? ORDER BY codigo"),
        funcionario, [](const QSqlQuery& q) {
            LancamentoEmprestimo l;
            l.codigo = q.value(0).toInt();
            l.data = Sql::data(q.value(1));
            l.credito = Dinheiro::deColuna(q.value(2));
            l.debito = Dinheiro::deColuna(q.value(3));
            l.saldo = Dinheiro::deColuna(q.value(4));
            // Keeps the read record so ExcluiEmprestimo can refuse a delete when the entry changed
            // after it was listed.
            l.carregado =
                RegistroCarregado(QStringLiteral("emprestimos"), QStringLiteral("codigo"), q.record());
            return l;
        });
}

Dinheiro IncluiEmprestimo(int funcionario, const QString& nome, const QDate& data, bool credito,
                          const Dinheiro& valor, const ContextoSessao& contexto) {
    Transacao t;
    // The employee's row for update: one loan of the employee at a time, each balance from the one
    // before; then confirmed as the loan names it.
    Sql::executa(QStringLiteral("SELECT codigo FROM fornecedores WHERE codigo = ? FOR UPDATE"),
                 {funcionario});
    confereFuncionario("emprestimos", funcionario);
    // The balance of the employee's most recent entry by code is the base for the new one.
    const QVariant anterior = Sql::valor(
        QStringLiteral("SELECT saldo FROM emprestimos WHERE funcionario = ? ORDER BY codigo DESC LIMIT 1"),
        {funcionario});
    // A credit adds and a debit subtracts. For example, a previous balance of 100 and a debit of
    // 30 give 70, which is stored and returned.
    const Dinheiro saldo =
        credito ? Dinheiro::deColuna(anterior) + valor : Dinheiro::deColuna(anterior) - valor;
    Sql::executa(
        QStringLiteral("INSERT INTO emprestimos (funcionario, data, credito, debito, saldo) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {funcionario, data, valorOuNulo(valor, credito), valorOuNulo(valor, !credito), saldo.paraDouble()});
    RegistraRastro(contexto, QStringLiteral("EMPRESTIMO"), QStringLiteral("I"), nome, funcionario, valor,
                   credito ? QStringLiteral("CREDITO") : QStringLiteral("DEBITO"));
    t.commit();
    return saldo;
}

bool ExcluiEmprestimo(int funcionario, const QString& nome, const LancamentoEmprestimo& listado,
                      const ContextoSessao& contexto) {
    const int codigo = listado.codigo;
    Transacao t;
    // The same lock IncluiEmprestimo takes, so the balance recomputation below cannot interleave
    // with another insert or delete for this employee.
    Sql::executa(QStringLiteral("SELECT codigo FROM fornecedores WHERE codigo = ? FOR UPDATE"),
                 {funcionario});
    // Under the employee's lock, which every writer of the employee's entries takes first.
    ConfereCarregado(listado.carregado,
                     MensagemAlteradoEmOutraEstacao(QStringLiteral("O empréstimo de ") +
                                                    listado.data.toString(QStringLiteral("dd/MM/yyyy"))));
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT credito, debito FROM emprestimos WHERE codigo = ? AND funcionario = ?"),
        {codigo, funcionario});
    // The entry is gone, or belongs to another employee: false is returned without commit.
    if (!q.next())
        return false;
    const Dinheiro credito = Dinheiro::deColuna(q.value(0));
    const Dinheiro debito = Dinheiro::deColuna(q.value(1));
    // A positive credit marks the entry as a credit; anything else is audited with its debit
    // amount.
    const bool ehCredito = credito > Dinheiro();
    RegistraRastro(contexto, QStringLiteral("EMPRESTIMO"), QStringLiteral("E"), nome, funcionario,
                   (ehCredito ? credito : debito),
                   ehCredito ? QStringLiteral("CREDITO") : QStringLiteral("DEBITO"));
    Sql::executa(QStringLiteral("DELETE FROM emprestimos WHERE codigo = ?"), {codigo});
    // The later entries' balances follow from the one before the deleted entry.
    const QVariant anterior = Sql::valor(QStringLiteral("SELECT saldo FROM emprestimos WHERE funcionario = ? "
                                                        "AND codigo < ? ORDER BY codigo DESC LIMIT 1"),
                                         {funcionario, codigo});
    Dinheiro saldo = Dinheiro::deColuna(anterior);
    QSqlQuery seguintes = Sql::executa(QStringLiteral("SELECT codigo, credito, debito FROM emprestimos "
                                                      "WHERE funcionario = ? AND codigo > ? ORDER BY codigo"),
                                       {funcionario, codigo});
    // New balances are collected first, so the updates run only after the read of the later
    // entries has finished.
    QList<QPair<int, Dinheiro>> novos;
    while (seguintes.next()) {
        saldo += Dinheiro::deColuna(seguintes.value(1));
        saldo -= Dinheiro::deColuna(seguintes.value(2));
        novos.append({seguintes.value(0).toInt(), saldo});
    }
    for (const auto& n : novos)
        Sql::executa(QStringLiteral("UPDATE emprestimos SET saldo = ? WHERE codigo = ?"),
                     {n.second.paraDouble(), n.first});
    t.commit();
    return true;
}

QList<Falta> FaltasFuncionario(int funcionario) {
    return linhasDoFuncionario<Falta>(QStringLiteral("SELECT codigo, data, qtd, tipo, obs FROM faltasfunc "
                                                     "WHERE funcionario = ? ORDER BY data, codigo"),
                                      funcionario, [](const QSqlQuery& q) {
                                          Falta f;
                                          f.codigo = q.value(0).toInt();
                                          f.data = Sql::data(q.value(1));
                                          f.qtd = q.value(2).toDouble();
                                          f.tipo = q.value(3).toString();
                                          f.obs = q.value(4).toString();
                                          return f;
                                      });
}

void IncluiFalta(int funcionario, const QString& nome, const QDate& data, double qtd,
                 const QString& qtdDigitada, const QString& justificativa, const ContextoSessao& contexto) {
    // Any non-empty justification marks the absence "FJ" and stores its first 40 characters.
    // Otherwise the type is "F" and `obs` is NULL.
    const bool justificada = !justificativa.isEmpty();
    const QString obs = justificativa.left(40);
    Transacao t;
    confereFuncionario("faltasfunc", funcionario);
    Sql::executa(
        QStringLiteral("INSERT INTO faltasfunc (funcionario, data, qtd, tipo, obs) VALUES (?, ?, ?, ?, ?)"),
        {funcionario, data, qtd, justificada ? QStringLiteral("FJ") : QStringLiteral("F"),
         justificada ? QVariant(obs) : QVariant()});
    // The audit history uses the quantity as typed, not a reformatted number.
    RegistraRastro(contexto, QStringLiteral("FALTAS"), QStringLiteral("I"),
                   nome + QStringLiteral(" - ") + qtdDigitada, funcionario, 0,
                   justificada ? QStringLiteral("FJ - ") + obs : QStringLiteral("F"));
    t.commit();
}

bool ExcluiFalta(int funcionario, const QString& nome, int codigo, const ContextoSessao& contexto) {
    return excluiDoFuncionario(
        QStringLiteral("SELECT qtd, tipo, obs FROM faltasfunc WHERE codigo = ? AND funcionario = ?"),
        QStringLiteral("DELETE FROM faltasfunc WHERE codigo = ?"), QStringLiteral("FALTAS"), nome, codigo,
        funcionario, contexto, [](const QSqlQuery& q) {
            // The audit note is the type, " - " and the stored note; an absence without a note
            // gives "F - ".
            return q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString();
        });
}

QList<HoraExtra> HorasExtrasFuncionario(int funcionario) {
    return linhasDoFuncionario<HoraExtra>(
        QStringLiteral("SELECT codigo, data, qtd FROM horasextras "
                       "WHERE funcionario = ? ORDER BY data, codigo"),
        funcionario, [](const QSqlQuery& q) {
            return HoraExtra{q.value(0).toInt(), Sql::data(q.value(1)), q.value(2).toDouble()};
        });
}

void IncluiHoraExtra(int funcionario, const QString& nome, const QDate& data, double qtd,
                     const QString& qtdDigitada, const ContextoSessao& contexto) {
    Transacao t;
    confereFuncionario("horasextras", funcionario);
    Sql::executa(QStringLiteral("INSERT INTO horasextras (funcionario, data, qtd) VALUES (?, ?, ?)"),
                 {funcionario, data, qtd});
    RegistraRastro(contexto, QStringLiteral("Horas Extras"), QStringLiteral("I"),
                   nome + QStringLiteral(" - ") + qtdDigitada, funcionario, 0,
                   data.toString(QStringLiteral("dd/MM/yyyy")));
    t.commit();
}

bool ExcluiHoraExtra(int funcionario, const QString& nome, int codigo, const ContextoSessao& contexto) {
    return excluiDoFuncionario(
        QStringLiteral("SELECT qtd, data FROM horasextras WHERE codigo = ? AND funcionario = ?"),
        QStringLiteral("DELETE FROM horasextras WHERE codigo = ?"), QStringLiteral("Horas Extras"), nome,
        codigo, funcionario, contexto,
        [](const QSqlQuery& q) { return Sql::data(q.value(1)).toString(QStringLiteral("dd/MM/yyyy")); });
}

QString TextoAvisoPrevio(const QString& admissao) {
    // The admission text is placed as given, in the middle of the fixed letter.
    return QStringLiteral(
               "Por motivo de ordem particular venho pela presente comunicar à V.  Sas., em caráter "
               "irrevogável e irretratável, que a partir de 0 dias contados a partir do dia "
               "subsequente ") +
           QStringLiteral(
               "a esta data deixarei por minha livre e espontânea vontade, o emprego que ocupo nesta "
               "empresa desde ") +
           admissao + QStringLiteral(". Assim sendo, queiram receber esta para os efeitos ") +
           QStringLiteral(
               "previstos  nas  disposiçöes legais vigentes. Sem outro motivo para o momento, firmo-me");
}

TimbreFilial TimbreDaFilial(int filial) {
    TimbreFilial t;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT nome, cidade FROM empresas WHERE codigo = ?"), {filial});
    // An unknown branch leaves the name and city empty.
    if (q.next()) {
        t.nome = q.value(0).toString();
        t.cidade = q.value(1).toString();
    }
    return t;
}

std::optional<FuncionarioAviso> FuncionarioAvisoPrevio(int codigo) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT nome, departamento, ctps FROM fornecedores WHERE codigo = ?"), {codigo});
    // An unknown code gives nullopt rather than empty fields.
    if (!q.next())
        return std::nullopt;
    return FuncionarioAviso{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

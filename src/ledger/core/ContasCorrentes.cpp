/*
 * Loads, checks and saves bank and cash accounts (`contascorrente`) and their per-year balance
 * rows (`contascorrente_saldo`). Typed fields are parsed by `inteiro` and `numero` into `Numero`
 * values, which carry both success and a possibly empty value, before any transaction opens.
 * `GravaContaCorrente` then checks inside one `Transacao` that the loaded rows are unchanged,
 * writes the account, optionally upserts the year's opening balance, and writes the audit row
 * through `rastro` before committing. `SaldoAnoConta` and `CarregaContaCorrente` produce the
 * `RegistroCarregado` snapshots that later saves and deletions compare against. `IniciaExercicio`
 * carries December's balance into the next year.
 */
#include "ledger/core/ContasCorrentes.h"

#include "access/Rastro.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

#include <QLocale>
#include <QSqlRecord>
#include <limits>

namespace {

// The audit routine name shared by every save, deletion and start of year in this file.
const char* const kRotinaContasCorrentes = "CONTAS CORRENTE";

// A text cut to its column; an empty text is written as '' (not NULL).
QVariant texto(const QString& s, int n) {
    const QString r = s.left(n);
    // A null result (from a null input) becomes an explicit empty string, so the column receives
    // '' rather than NULL.
    return r.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(r);
}

// A whole-number field: nothing typed gives an invalid value (the column's empty value).
struct Numero {
    // `ok` false means something was typed that is not a number. An invalid `valor` with `ok` true
    // means nothing was typed.
    bool ok = true;
    QVariant valor;
};

// The text is trimmed first, so "  12 " gives 12 and "   " gives an empty value; "12a" fails.
Numero inteiro(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {true, QVariant()};
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return {false, QVariant()};
    return {true, v};
}

Numero numero(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {true, QVariant()};
    bool ok = false;
    // Parsed with the Brazilian locale, so a decimal comma is accepted: "12,5" gives 12.5.
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        return {false, QVariant()};
    return {true, v};
}

QString mensagemInteiro(const QString& valor, const char* campo) {
    return QStringLiteral("'%1' não é um número inteiro válido no campo %2")
        .arg(valor.trimmed(), QString::fromUtf8(campo));
}

QString inteiroTexto(const QVariant& v) {
    // A NULL column shows as "0"; otherwise the value is shown as a whole number.
    return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
}

void rastro(const QString& operador, const char* operacao, const QString& historico) {
    RegistraRastro(operador, QString::fromLatin1(kRotinaContasCorrentes), QString::fromLatin1(operacao),
                   historico);
}

} // namespace

QStringList CodigosContasCorrentes() {
    return Sql::textos(QStringLiteral("SELECT conta FROM contascorrente ORDER BY conta"));
}

std::optional<ContaCorrente> CarregaContaCorrente(const QString& conta) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM contascorrente WHERE conta = ?"), {conta});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    // Reads a column by name from the single row found; when several rows match, only the first
    // row is used.
    const auto v = [&r](const char* coluna) { return r.value(QString::fromLatin1(coluna)); };
    ContaCorrente c;
    // Snapshot of the row as read, keyed by `conta`; a later save or deletion compares against it.
    c.carregado = RegistroCarregado(QStringLiteral("contascorrente"), QStringLiteral("conta"), r);
    c.conta = v("conta").toString();
    c.descricao = v("descricao").toString();
    c.agenciad = v("agenciad").toString();
    c.contacorrented = v("contacorrented").toString();
    c.agenciaCC = v("AgenciaCC").toString();
    c.agenciaCCD = v("AgenciaCCD").toString();
    c.pathretorno = v("pathretorno").toString();
    c.convenio = inteiroTexto(v("convenio"));
    c.carteira = inteiroTexto(v("carteira"));
    c.banco = inteiroTexto(v("banco"));
    c.agencia = inteiroTexto(v("agencia"));
    const QVariant nn = v("N_Numero");
    // Formats in the Brazilian locale at shortest precision and then strips the group separators:
    // 1234567 gives "1234567" and 12.5 gives "12,5", the same form `numero` parses back.
    c.nNumero = QLocale(QLocale::Portuguese, QLocale::Brazil)
                    .toString(nn.isNull() ? 0.0 : nn.toDouble(), 'f', QLocale::FloatingPointShortest);
    c.nNumero.remove(QLocale(QLocale::Portuguese, QLocale::Brazil).groupSeparator());
    const QVariant cc = v("contacorrente");
    // Zero, negative or NULL bank account numbers show as an empty field.
    c.contacorrente = (cc.isNull() || cc.toLongLong() < 1) ? QString() : QString::number(cc.toLongLong());
    return c;
}

bool AnoValido(const QString& ano) {
    // Exactly four characters, each a digit. There is no trimming, so " 2024" is rejected.
    if (ano.size() != 4)
        return false;
    for (const QChar ch : ano)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

MovimentoAno SaldoAnoConta(const QString& conta, const QString& ano, RegistroCarregado* carregado) {
    // Reset first, so that every return path, including an invalid year, leaves the caller a
    // defined snapshot.
    if (carregado)
        *carregado = RegistroCarregado();
    if (!AnoValido(ano))
        return MovimentoAno();
    const QString tabela = QStringLiteral("contascorrente_saldo");
    const QStringList chave{QStringLiteral("conta"), QStringLiteral("ano")};
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT * FROM contascorrente_saldo WHERE conta = ? AND ano = ?"), {conta, ano});
    if (!q.next()) {
        // A year the account has no row for yet is shown as zeros: its first save is written only while
        // there is still none.
        if (carregado)
            *carregado = RegistroCarregado::ausente(tabela, chave, {conta, ano});
        return MovimentoAno();
    }
    if (carregado)
        *carregado = RegistroCarregado(tabela, chave, q.record());
    return MovimentoAno::deRegistro(q.record());
}

QString MensagemContaCorrenteAlterada(const RegistroCarregado& c) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("A conta %1 - %2")
                                              .arg(c.valor(QStringLiteral("conta")).toString().trimmed(),
                                                   c.valor(QStringLiteral("descricao")).toString().trimmed()),
                                          true);
}

QString MensagemSaldoAnoAlterado(const RegistroCarregado& c) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O saldo de %1 da conta %2")
                                              .arg(c.valor(QStringLiteral("ano")).toString(),
                                                   c.valor(QStringLiteral("conta")).toString().trimmed()));
}

ResultadoConta GravaContaCorrente(const ContaCorrente& c, bool novo, const QString& saldoAnt,
                                  const QString& ano, const QString& operador) {
    ResultadoConta r;
    // The code is trimmed and cut to 5 characters ("ABCDEFG" becomes "ABCDE"). That cut code is
    // used for the lookup, the writes and the audit row.
    const QString conta = c.conta.trimmed().left(5);
    if (conta.isEmpty() || c.descricao.trimmed().isEmpty()) {
        r.mensagem = MensagemPreenchaConta();
        r.campo = conta.isEmpty() ? CampoConta::Conta : CampoConta::Descricao;
        return r;
    }

    // The number fields, before anything is written.
    struct CampoInteiro {
        const QString& texto;
        const char* nome;
        CampoConta campo;
        Numero valor;
    };
    // Checked in this order, so the first bad field is the one reported. The array indices 0 to 4
    // are used by position in the INSERT and UPDATE below.
    CampoInteiro inteiros[] = {{c.carteira, "Carteira", CampoConta::Carteira, {}},
                               {c.convenio, "Convênio", CampoConta::Convenio, {}},
                               {c.banco, "Banco", CampoConta::Banco, {}},
                               {c.agencia, "Agência", CampoConta::Agencia, {}},
                               {c.contacorrente, "C.Corrente", CampoConta::ContaBanco, {}}};
    for (CampoInteiro& i : inteiros) {
        i.valor = inteiro(i.texto);
        if (!i.valor.ok) {
            r.mensagem = mensagemInteiro(i.texto, i.nome);
            r.campo = i.campo;
            return r;
        }
        // In a change, an empty field becomes 0 instead of NULL. The UPDATE therefore binds these
        // values directly.
        if (!novo && !i.valor.valor.isValid())
            i.valor.valor = 0;
    }
    Numero nNumero = numero(c.nNumero);
    if (!nNumero.ok) {
        r.mensagem = QStringLiteral("'%1' não é um número válido no campo N.Número").arg(c.nNumero.trimmed());
        r.campo = CampoConta::NossoNumero;
        return r;
    }
    if (!novo && !nNumero.valor.isValid())
        nNumero.valor = 0.0;
    std::optional<Dinheiro> saldo;
    // The balance, and then the year, are checked only when a balance was typed; an invalid year
    // with no balance passes.
    if (!saldoAnt.trimmed().isEmpty()) {
        saldo = Dinheiro::deTexto(saldoAnt);
        if (!saldo) {
            r.mensagem =
                QStringLiteral("'%1' não é um valor válido no campo Anterior R$").arg(saldoAnt.trimmed());
            r.campo = CampoConta::SaldoAnt;
            return r;
        }
        if (!AnoValido(ano)) {
            r.mensagem = QStringLiteral("'%1' não é um ano válido no campo Ano").arg(ano.trimmed());
            r.campo = CampoConta::Ano;
            return r;
        }
    }

    // An empty number leaves the column NULL: bind a null of the column's type.
    const auto inteiroSql = [](const Numero& n) {
        return n.valor.isValid() ? n.valor : QVariant(QMetaType::fromType<int>());
    };
    const QVariant nNumeroSql =
        nNumero.valor.isValid() ? nNumero.valor : QVariant(QMetaType::fromType<double>());
    const QString descricao = NomeGravado(c.descricao, 30);

    Transacao t;
    if (!novo) {
        try {
            ConfereCarregado(c.carregado, MensagemContaCorrenteAlterada(c.carregado));
            // The year's row as shown, or, shown as missing, still missing.
            const RegistroCarregado& a = c.anoCarregado;
            // The year row is checked only when a balance is being saved and the snapshot belongs
            // to this code and year. A snapshot of another year or account is not compared.
            if (saldo && !a.vazio() && a.valor(QStringLiteral("conta")).toString() == conta &&
                a.valor(QStringLiteral("ano")).toString() == ano)
                ConfereCarregado(a, MensagemSaldoAnoAlterado(a));
        } catch (const RegistroAlterado& e) {
            r.mensagem = e.mensagem();
            // `alterado` tells the screen to reload what is stored, not to focus a field.
            r.alterado = true;
            return r;
        }
    }
    if (novo) {
        // The duplicate check runs inside the transaction, after it opens, just before the INSERT.
        if (ContaCorrenteExiste(conta)) {
            r.mensagem = MensagemContaJaCadastrada();
            r.campo = CampoConta::Conta;
            return r;
        }
        // Empty number fields of a new account bind as typed NULLs through `inteiroSql` and
        // `nNumeroSql`.
        Sql::executa(
            QStringLiteral("INSERT INTO contascorrente (conta, descricao, carteira, N_Numero, convenio, "
                           "banco, agencia, agenciad, contacorrente, contacorrented, AgenciaCC, "
                           "AgenciaCCD, pathretorno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {conta, descricao, inteiroSql(inteiros[0].valor), nNumeroSql, inteiroSql(inteiros[1].valor),
             inteiroSql(inteiros[2].valor), inteiroSql(inteiros[3].valor), texto(c.agenciad, 1),
             inteiroSql(inteiros[4].valor), texto(c.contacorrented, 1), texto(c.agenciaCC, 16),
             texto(c.agenciaCCD, 1), texto(c.pathretorno, 40)});
    } else {
        Sql::executa(QStringLiteral("UPDATE contascorrente SET descricao = ?, carteira = ?, N_Numero = ?, "
                                    "convenio = ?, banco = ?, agencia = ?, agenciad = ?, contacorrente = ?, "
                                    "contacorrented = ?, AgenciaCC = ?, pathretorno = ?, AgenciaCCD = ? "
                                    "WHERE conta = ?"),
                     {descricao, inteiros[0].valor.valor, nNumero.valor, inteiros[1].valor.valor,
                      inteiros[2].valor.valor, inteiros[3].valor.valor, texto(c.agenciad, 1),
                      inteiros[4].valor.valor, texto(c.contacorrented, 1), texto(c.agenciaCC, 16),
                      texto(c.pathretorno, 40), texto(c.agenciaCCD, 1), conta});
    }
    if (saldo) {
        // One row per account and year: a second save of the same year changes the row's balance.
        Sql::executa(
            QStringLiteral("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt) VALUES (?, ?, ?) "
                           "ON DUPLICATE KEY UPDATE SaldoAnt = VALUES(SaldoAnt)"),
            {conta, ano, saldo->paraDouble()});
    }
    // The audit row goes last, after all writes, within the same commit.
    rastro(operador, novo ? "I" : "A", conta + QLatin1Char(' ') + descricao);
    t.commit();
    r.gravado = true;
    return r;
}

void ExcluiContaCorrente(const QString& conta, const QString& descricao, const QString& operador,
                         const RegistroCarregado& carregado) {
    Transacao t;
    // A `RegistroAlterado` from this check is not caught here. It propagates to the caller before
    // the audit row or the deletion and before the commit.
    ConfereCarregado(carregado, MensagemContaCorrenteAlterada(carregado));
    rastro(operador, "E", conta + QLatin1Char(' ') + descricao);
    Sql::executa(QStringLiteral("DELETE FROM contascorrente WHERE conta = ?"), {conta});
    t.commit();
}

Dinheiro IniciaExercicio(const QString& conta, const QString& ano, const QString& operador) {
    // "2024" gives "2025". The year is not checked here; SaldoAnoConta treats an invalid year as
    // zeros.
    const QString proximo = QString::number(ano.toInt() + 1);
    Transacao t;
    // December's balance is read inside the same transaction that replaces the next year's row.
    const Dinheiro dezembro = SaldoFimMes(SaldoAnoConta(conta, ano), 12);
    // The DELETE and then the INSERT replace any existing next-year row whole, months included,
    // instead of updating it.
    Sql::executa(QStringLiteral("DELETE FROM contascorrente_saldo WHERE conta = ? AND ano = ?"),
                 {conta, proximo});
    Sql::executa(QStringLiteral("INSERT INTO contascorrente_saldo (conta, ano, SaldoAnt) VALUES (?, ?, ?)"),
                 {conta, proximo, dezembro.paraDouble()});
    rastro(operador, "A", conta + QStringLiteral(" - Inicio do Novo Ano Contábil"));
    t.commit();
    return dezembro;
}

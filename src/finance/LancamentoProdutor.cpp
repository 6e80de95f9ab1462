#include "finance/LancamentoProdutor.h"

#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/ValorColuna.h"
#include "routines/Recusa.h"

#include <QList>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The records an entry names: its proposal or policy, its insured person, its insurer, its producer and
// the account a debit was paid from.
void confereRegistrosDoLancamento(const LancamentoProdutor& l) {
    Referencias::Nomeado produtor("vendedor", l.vendedor);
    produtor.semCadastro = l.produtorSemCadastro;
    Referencias::confere(QStringLiteral("conta_produtor"), {{"producao", l.producao},
                                                            {"segurado", l.segurado},
                                                            {"seguradora", l.seguradora},
                                                            produtor,
                                                            {"conta", l.conta.left(5)}});
}

} // namespace

int GravaLancamentoProdutor(const LancamentoProdutor& l) {
    if (!l.data.isValid())
        throw ErroBanco(QStringLiteral("Lançamento do produtor sem data"), QString());
    using namespace ValorColuna;
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoLancamento(l);
    const int codigo = static_cast<int>(Sql::insere(
        QStringLiteral("INSERT INTO conta_produtor (data, vendedor, producao, segurado, seguradora, "
                       "historico, credito, debito, corretora, comissao, desconto, premio, taxa, "
                       "parcelas, apolice, proposta, pgtoem, ncheque, conta) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {l.data, l.vendedor, l.producao, l.segurado, l.seguradora, texto(l.historico, 50), valor(l.credito),
         valor(l.debito), inteiro(l.corretora), taxa(l.comissao), taxa(l.desconto), valor(l.premio),
         taxa(l.taxa), inteiro(l.parcelas), texto(l.apolice, 15), texto(l.proposta, 15), texto(l.pgtoem, 1),
         inteiro(l.ncheque), texto(l.conta, 5)}));
    t.commit();
    return codigo;
}

int GravaDebitoDoCredito(int credito, const QDate& data, const Dinheiro& valor) {
    // The debit names the credit's producer, insurer and insured person: the credit, read under a shared
    // lock, keeps them from being deleted as it does. Read first and inserted with its values: an insert
    // that selects its own table would hold that table's counter for the whole statement, and every
    // station writing an entry meanwhile would queue behind it.
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT producao, segurado, seguradora, vendedor, comissao, desconto, premio, taxa, "
                       "parcelas, apolice, proposta, historico, corretora FROM conta_produtor "
                       "WHERE codigo = ? LOCK IN SHARE MODE"),
        {credito});
    if (!q.next())
        throw ErroBanco(QStringLiteral("Lançamento %1 do produtor não encontrado").arg(credito), QString());
    QVariantList valores{data};
    for (int i = 0; i < 13; ++i)
        valores << q.value(i);
    valores << valor.paraDouble() << QStringLiteral("T");
    const int debito = static_cast<int>(Sql::insere(
        QStringLiteral(
            "INSERT INTO conta_produtor (data, producao, segurado, seguradora, vendedor, comissao, "
            "desconto, premio, taxa, parcelas, apolice, proposta, historico, corretora, debito, "
            "pgtoem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores));
    Sql::executa(QStringLiteral("INSERT INTO pagamento_credito (credito, debito) VALUES (?, ?)"),
                 {credito, debito});
    QuitaLancamentosProdutor(debito, {credito});
    return debito;
}

std::optional<int> DebitoQuePagouCredito(int credito) {
    return Sql::inteiro(QStringLiteral("SELECT debito FROM pagamento_credito WHERE credito = ? FOR UPDATE"),
                        {credito});
}

namespace {

// Rows of the settlement per insert statement.
constexpr int kLoteQuitacao = 500;

} // namespace

void QuitaLancamentosProdutor(int pagamento, const QList<int>& lancamentos) {
    QList<int> codigos = lancamentos;
    codigos << pagamento;
    for (int inicio = 0; inicio < codigos.size(); inicio += kLoteQuitacao) {
        const int n = std::min<int>(kLoteQuitacao, int(codigos.size()) - inicio);
        QVariantList valores;
        valores.reserve(2 * n);
        for (int i = 0; i < n; ++i)
            valores << codigos.at(inicio + i) << pagamento;
        Sql::executa(QStringLiteral("INSERT INTO lancamento_quitado (lancamento, pagamento) VALUES (?, ?)") +
                         QStringLiteral(", (?, ?)").repeated(n - 1),
                     valores);
    }
}

std::optional<int> PagamentoQueQuitou(int lancamento) {
    return Sql::inteiro(
        QStringLiteral("SELECT pagamento FROM lancamento_quitado WHERE lancamento = ? FOR UPDATE"),
        {lancamento});
}

PagamentoDoLancamentoQuitado DescrevePagamentoProdutor(int debito) {
    PagamentoDoLancamentoQuitado p;
    p.debito = debito;
    p.data = Sql::data(
        Sql::valorConfirmado(QStringLiteral("SELECT data FROM conta_produtor WHERE codigo = ?"), {debito}));
    p.doCredito =
        Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM pagamento_credito WHERE debito = ?"), {debito})
            .isValid();
    return p;
}

void GravaPagamentoDoLancamento(int lancamento, std::optional<int> movimento, std::optional<int> docpagar) {
    using namespace ValorColuna;
    Sql::executa(QStringLiteral("INSERT INTO lancamento_pagamento (lancamento, movimento, docpagar) "
                                "VALUES (?, ?, ?)"),
                 {lancamento, inteiro(movimento), inteiro(docpagar)});
}

PagamentoDoLancamento LePagamentoDoLancamento(int lancamento) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT movimento, docpagar FROM lancamento_pagamento "
                                              "WHERE lancamento = ? FOR UPDATE"),
                               {lancamento});
    PagamentoDoLancamento p;
    if (!q.next())
        return p;
    if (!q.value(0).isNull())
        p.movimento = q.value(0).toInt();
    if (!q.value(1).isNull())
        p.docpagar = q.value(1).toInt();
    return p;
}

void ExcluiLancamentoProdutor(int codigo) {
    Sql::executa(QStringLiteral("DELETE FROM lancamento_pagamento WHERE lancamento = ?"), {codigo});
    // A credit F12 paid: its debit, paying nothing once the credit goes, settles nothing any more.
    if (const std::optional<int> debito = DebitoQuePagouCredito(codigo))
        Sql::executa(QStringLiteral("DELETE FROM lancamento_quitado WHERE pagamento = ?"), {*debito});
    Sql::executa(QStringLiteral("DELETE FROM pagamento_credito WHERE credito = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM pagamento_credito WHERE debito = ?"), {codigo});
    // What the entry settled, when it is a payment's debit, and its own settlement.
    Sql::executa(QStringLiteral("DELETE FROM lancamento_quitado WHERE pagamento = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM lancamento_quitado WHERE lancamento = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM comissao_callcenter WHERE lancamento = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM conta_produtor WHERE codigo = ?"), {codigo});
}

void DefineProducaoLancamentoProdutor(int codigo, int producao) {
    Sql::executa(QStringLiteral("UPDATE conta_produtor SET producao = ? WHERE codigo = ?"),
                 {producao, codigo});
}

void DefineDebitoLancamentoProdutor(int codigo, const Dinheiro& debito) {
    Sql::executa(QStringLiteral("UPDATE conta_produtor SET debito = ? WHERE codigo = ?"),
                 {debito.paraDouble(), codigo});
}

void DefineDataLancamentoProdutor(int codigo, const QDate& data) {
    Sql::executa(QStringLiteral("UPDATE conta_produtor SET data = ? WHERE codigo = ?"), {data, codigo});
}

CreditosCallCenter CreditosCallCenterAnteriores(int vendedor, int corretora, const QString& historico) {
    // Only a run writes these credits and their keys, one run at a time (it holds the scratch table's
    // lock), and a deletion only removes them: a plain read finds the earlier runs' credits. Each is then
    // locked by its code (a payment locks the credit before it writes its debit and key) and its payment
    // key read under that lock, so that a payment committed meanwhile is seen.
    const QString texto = historico.left(50);
    const QList<int> chaves = Sql::codigos(QStringLiteral("SELECT lancamento FROM comissao_callcenter WHERE "
                                                          "vendedor = ? AND corretora = ? AND historico = ? "
                                                          "ORDER BY lancamento"),
                                           {vendedor, corretora, texto});
    // The credits written before the run kept its keys: those of the seller, history and branch that no
    // key names. Taken as paid when a debit of the same seller, history and branch exists (a payment copies
    // them): no key says which credit a debit of then paid.
    QList<int> semChave;
    for (const int codigo :
         Sql::codigos(QStringLiteral("SELECT codigo FROM conta_produtor WHERE vendedor = ? "
                                     "AND historico = ? AND corretora = ? AND credito > 0 "
                                     "ORDER BY codigo"),
                      {vendedor, texto, corretora}))
        if (!chaves.contains(codigo))
            semChave << codigo;
    const bool pagoAntes =
        !semChave.isEmpty() &&
        Sql::existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE vendedor = ? AND "
                                   "historico = ? AND corretora = ? AND debito > 0 LIMIT 1"),
                    {vendedor, texto, corretora});
    CreditosCallCenter r;
    for (const int codigo : chaves + semChave) {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT credito, debito FROM conta_produtor WHERE codigo = ? FOR UPDATE"),
            {codigo});
        if (!q.next())
            continue;
        r.lancado += Dinheiro::deDouble(q.value(0).toDouble()) - Dinheiro::deDouble(q.value(1).toDouble());
        const bool pago = PagamentoQueQuitou(codigo) || (pagoAntes && semChave.contains(codigo));
        (pago ? r.pagos : r.livres) << codigo;
    }
    return r;
}

void GravaChaveCallCenter(int lancamento, int vendedor, int corretora, const QString& historico) {
    Sql::executa(
        QStringLiteral("INSERT INTO comissao_callcenter (lancamento, vendedor, corretora, historico) "
                       "VALUES (?, ?, ?, ?)"),
        {lancamento, vendedor, corretora, historico.left(50)});
}

int ExcluiLancamentosProdutorDoDia(const QDate& data, const QString& historico) {
    // Found with a locking read and deleted by key, but for those a key names. The locking read waits for
    // a station writing an entry of the day and reads what it committed, its key with it: the keys are
    // read as committed (Sql::valorConfirmado), not from a snapshot this transaction may have taken before.
    const QList<int> codigos =
        Sql::codigos(QStringLiteral("SELECT codigo FROM conta_produtor WHERE data = ? AND historico = ? "
                                    "ORDER BY codigo FOR UPDATE"),
                     {data, historico});
    QList<int> doDia;
    for (const int codigo : codigos) {
        if (Sql::valorConfirmado(
                QStringLiteral("SELECT 1 FROM lancamento_pagamento WHERE lancamento = ? "
                               "UNION ALL SELECT 1 FROM pagamento_produtor WHERE lancamento = ? "
                               "LIMIT 1"),
                {codigo, codigo})
                .isValid())
            continue;
        // A payment of then that a later run took as a debit of its period: removed, that run would have
        // paid other than the entries it settled.
        const std::optional<int> quitou = PagamentoQueQuitou(codigo);
        if (quitou && *quitou != codigo)
            throw Recusa(
                QStringLiteral("O pagamento de comissões de %1 entrou no pagamento de comissões de %2: "
                               "desfaça esse pagamento antes.")
                    .arg(data.toString(QStringLiteral("dd/MM/yyyy")),
                         DescrevePagamentoProdutor(*quitou).data.toString(QStringLiteral("dd/MM/yyyy"))));
        doDia << codigo;
    }
    for (const int codigo : doDia) {
        Sql::executa(QStringLiteral("DELETE FROM lancamento_quitado WHERE pagamento = ?"), {codigo});
        Sql::executa(QStringLiteral("DELETE FROM conta_produtor WHERE codigo = ?"), {codigo});
    }
    return int(doDia.size());
}

void DefineApoliceLancamentosProdutor(int producao, const QString& apolice) {
    Sql::executa(QStringLiteral("UPDATE conta_produtor SET apolice = ? WHERE producao = ?"),
                 {apolice, producao});
}

int SincronizaApolicesLancamentosProdutor() {
    // One pass over the entries, each reaching its proposal by primary key; only a differing policy is
    // written, so a rerun changes nothing. A policy longer than the entry's column would be cut into
    // another number: those entries are left alone.
    return Sql::executa(
               QStringLiteral("UPDATE conta_produtor C STRAIGHT_JOIN seguros S ON S.codigo = C.producao "
                              "SET C.apolice = S.apolice "
                              "WHERE S.apolice IS NOT NULL AND CHAR_LENGTH(S.apolice) <= 15 "
                              "AND NOT (C.apolice <=> S.apolice)"))
        .numRowsAffected();
}

void PreencheTipoSeguroCreditos() {
    Sql::executa(QStringLiteral("UPDATE conta_produtor C JOIN seguros S ON C.producao = S.codigo "
                                "SET C.tiposeg = S.tipo WHERE C.credito > 0 AND C.tiposeg IS NULL"));
}

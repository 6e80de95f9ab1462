#include "commissions/core/PagamentoProdutores.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/SaldoProdutor.h"
#include "routines/TextoValor.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

const QString kBonus = QStringLiteral("C.historico LIKE ?") + EscapeLike;
const QString kAntecipacao = QStringLiteral("C.historico LIKE ?") + EscapeLike;
const QString kNaoAntecipacao = QStringLiteral("C.historico NOT LIKE ?") + EscapeLike;

// An entry no payment settled (a payment's own debit names itself): the only ones a run pays.
const QString kNaoQuitado =
    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM lancamento_quitado Q WHERE Q.lancamento = C.codigo)");

// The premium an entry adds to the run's "Prêmio": none for a complement the call-center run wrote over
// a paid credit of the month (its key names it, its history begins "COMPL. "), which repeats the month's
// premium its first credit carries. One placeholder, bound to premioPagamento().
const QString kPremioPagamento =
    QStringLiteral("IF(C.historico LIKE ?") + EscapeLike +
    QStringLiteral(" AND EXISTS (SELECT 1 FROM comissao_callcenter K WHERE K.lancamento = C.codigo), NULL, "
                   "C.premio)");
QVariant premioPagamento() {
    return LikeComeca(HistoricoConta::CallCenterComplemento);
}

} // namespace

CondicaoSql CondicaoHistoricoPagamento(bool b, bool a, bool n) {
    const QString bonus = LikeContem(HistoricoConta::PalavraBonus);
    const QString antecipacao = LikeContem(HistoricoConta::PalavraAntecipacao);
    if (b && !a && !n)
        return {QStringLiteral(" AND ") + kBonus, {bonus}};
    if (!b && a && !n)
        return {QStringLiteral(" AND ") + kAntecipacao, {antecipacao}};
    if (!b && !a && n)
        return {QStringLiteral(" AND ") + kNaoAntecipacao, {antecipacao}};
    if (b && a && !n)
        return {QStringLiteral(" AND ((") + kBonus + QStringLiteral(") OR (") + kAntecipacao +
                    QStringLiteral("))"),
                {bonus, antecipacao}};
    if (b && !a && n)
        return {QStringLiteral(" AND ((") + kBonus + QStringLiteral(") OR (") + kNaoAntecipacao +
                    QStringLiteral("))"),
                {bonus, antecipacao}};
    return {};
}

CondicaoSql OrigemPagamento(const FiltroPagamento& f, const QDate& pagamento) {
    CondicaoSql c;
    // Every entry of the producer counts, whether its insurer and insured person are still there or not
    // (their names print blank); a proposal is named by no column the run reads.
    c.sql = QStringLiteral(" FROM conta_produtor C JOIN fornecedores F ON F.codigo = C.vendedor "
                           "LEFT JOIN clientes S ON S.codigo = C.seguradora "
                           "LEFT JOIN seguros_clientes P ON P.codigo = C.segurado "
                           "WHERE (C.data BETWEEN ? AND ?)");
    c.valores = {f.inicio, f.fim};
    if (pagamento.isValid()) {
        c.sql += QStringLiteral(
            " AND (NOT EXISTS (SELECT 1 FROM lancamento_quitado Q WHERE Q.lancamento = C.codigo) "
            "OR EXISTS (SELECT 1 FROM lancamento_quitado Q JOIN pagamento_produtor K ON K.lancamento = "
            "Q.pagamento WHERE Q.lancamento = C.codigo AND Q.pagamento <> C.codigo "
            "AND K.vendedor = C.vendedor AND K.data = ?))");
        c.valores << pagamento;
    } else {
        c.sql += kNaoQuitado;
    }
    c.seHouver(QStringLiteral(" AND C.vendedor = ?"), f.vendedor);
    c.seHouver(QStringLiteral(" AND F.empresa = ?"), f.filial);
    c.seHouver(QStringLiteral(" AND C.seguradora = ?"), f.seguradora);
    const CondicaoSql h = CondicaoHistoricoPagamento(f.bonus, f.antecipacao, f.naoAntecipacao);
    c.sql += h.sql;
    c.valores += h.valores;
    return c;
}

namespace {

// `selecao` (its placeholders bound to `valores`), then the rows of the payment (OrigemPagamento: its FROM
// and WHERE), then `resto` (its placeholders bound to `valoresResto`), run with the values the filter binds.
QSqlQuery consultaDaOrigemPagamento(const FiltroPagamento& f, const QString& selecao, const QString& resto,
                                    const QVariantList& valores = {}, const QDate& pagamento = QDate(),
                                    const QVariantList& valoresResto = {}) {
    const CondicaoSql o = OrigemPagamento(f, pagamento);
    return Sql::executa(selecao + o.sql + resto, valores + o.valores + valoresResto);
}

// An amount column's whole cents, as the balances take each entry (CentavosDaColuna).
QString centavosPagamento(const char* coluna) {
    return CentavosDaColuna(QLatin1String(coluna));
}

} // namespace

QString TituloPagamento(const QString& dataPagamento, const QString& filial, const QString& seguradora) {
    QString t = QStringLiteral("Pagamento dos Produtores em ") + dataPagamento;
    if (!filial.isEmpty())
        t += QStringLiteral(" - Filial: ") + filial;
    if (!seguradora.isEmpty())
        t += QStringLiteral(" - Filial: ") + seguradora;
    return t;
}

QDate DataPagamento(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() != 10 || t.at(2) != QLatin1Char('/') || t.at(5) != QLatin1Char('/'))
        return QDate();
    return TextoParaData(t);
}

QList<int> ProdutoresDoPeriodo(const FiltroPagamento& f) {
    CondicaoSql c{QStringLiteral("SELECT vendedor FROM conta_produtor WHERE data BETWEEN ? AND ?"),
                  {f.inicio, f.fim}};
    c.seHouver(QStringLiteral(" AND vendedor = ?"), f.vendedor);
    c.sql += QStringLiteral(" GROUP BY vendedor ORDER BY vendedor");
    QSqlQuery q = Sql::executa(c.sql, c.valores);
    QList<int> r;
    while (q.next())
        if (!q.value(0).isNull())
            r << q.value(0).toInt();
    return r;
}

QList<QPair<int, QString>> ProdutoresDoPagamento(const FiltroPagamento& f) {
    QSqlQuery q =
        consultaDaOrigemPagamento(f, QStringLiteral("SELECT C.vendedor, MIN(F.apelido)"),
                                  QStringLiteral(" GROUP BY C.vendedor ORDER BY MIN(F.apelido), C.vendedor"));
    QList<QPair<int, QString>> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

namespace {

// Credits less debits, paid when above 0.
Dinheiro valorAPagar(const ProdutorPagamento& p) {
    const Dinheiro liquido = p.credito - p.debito;
    return liquido > Dinheiro() ? liquido : Dinheiro();
}

// The run's amounts: one row per producer, by name, each entry's amounts taken to the cent as the
// posting takes them.
QList<ProdutorPagamento> produtoresDoCalculo(const FiltroPagamento& f) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT T.vendedor, T.codigo, T.premio, T.credito, T.debito, T.desconto, X.data, "
            "X.corretora, X.comissao, F.nome, F.apelido, F.banco, F.agencia, F.cc, F.tipocc, F.cpf, "
            "F.cnpj FROM (SELECT C.vendedor, MIN(C.codigo) AS codigo, SUM(") +
            kPremioPagamento + QStringLiteral(") AS premio, SUM(") + centavosPagamento("C.credito") +
            QStringLiteral(") / 100 AS credito, SUM(") + centavosPagamento("C.debito") +
            QStringLiteral(") / 100 AS debito, SUM(C.desconto) AS desconto"),
        QStringLiteral(" GROUP BY C.vendedor) T JOIN conta_produtor X ON X.codigo = T.codigo "
                       "JOIN fornecedores F ON F.codigo = T.vendedor ORDER BY F.nome, T.vendedor"),
        {premioPagamento()});
    QList<ProdutorPagamento> r;
    while (q.next()) {
        ProdutorPagamento p;
        LeColunas(q, p.vendedor, p.codigo, p.premio, p.credito, p.debito, p.desconto, p.data, p.corretora,
                  p.comissao, p.nome, p.apelido, p.banco, p.agencia, p.cc, p.tipocc, p.cpf, p.cnpj);
        p.valor = valorAPagar(p);
        r << p;
    }
    return r;
}

// The producer's entries of the period, locked (shared) until the transaction ends: a station adding,
// changing or removing one waits for the payment to be written, and one it wrote before is waited for
// and read.
void travaLancamentosDoPeriodo(int vendedor, const QDate& inicio, const QDate& fim) {
    Sql::executa(QStringLiteral("SELECT codigo, credito, debito FROM conta_produtor WHERE vendedor = ? "
                                "AND data BETWEEN ? AND ? LOCK IN SHARE MODE"),
                 {vendedor, inicio, fim});
}

// The producer's amounts as his unsettled entries of the period give them now, read in one statement
// with the entries themselves (`lancamentos`, by code): the payment is their credits less their debits.
// None left, nothing to pay.
struct ProdutorAgora {
    ProdutorPagamento produtor;
    QList<int> lancamentos;
};
ProdutorAgora produtorAgora(const ProdutorPagamento& calculado, const FiltroPagamento& filtro) {
    FiltroPagamento dele = filtro;
    dele.vendedor = calculado.vendedor;
    QSqlQuery q = consultaDaOrigemPagamento(
        dele,
        QStringLiteral("SELECT C.codigo, C.data, C.corretora, C.comissao, ") + kPremioPagamento +
            QStringLiteral(", C.desconto, ") + centavosPagamento("C.credito") + QStringLiteral(", ") +
            centavosPagamento("C.debito"),
        QStringLiteral(" ORDER BY C.codigo"), {premioPagamento()});
    ProdutorAgora r;
    ProdutorPagamento& p = r.produtor;
    p = calculado;
    p.premio = p.desconto = p.credito = p.debito = Dinheiro();
    while (q.next()) {
        // The entry that carries the amount: the producer's first, as the calculation takes it.
        if (r.lancamentos.isEmpty())
            LeColunas(q, p.codigo, p.data, p.corretora, p.comissao);
        r.lancamentos << q.value(0).toInt();
        p.premio += Dinheiro::deColuna(q.value(4));
        p.desconto += Dinheiro::deColuna(q.value(5));
        p.credito += Dinheiro::centavos(q.value(6).toLongLong());
        p.debito += Dinheiro::centavos(q.value(7).toLongLong());
    }
    p.valor = valorAPagar(p);
    return r;
}

// The names of the producers of the run `f` (but those of `fora`) whose entries of the period the run
// of `data` paid, that run still standing.
QStringList jaPagosNoDia(const FiltroPagamento& f, const QDate& data, const QSet<int>& fora) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f, QStringLiteral("SELECT C.vendedor, MIN(F.nome)"),
        QStringLiteral(" AND EXISTS (SELECT 1 FROM pagamento_produtor K JOIN conta_produtor D ON D.codigo = "
                       "K.lancamento WHERE K.vendedor = C.vendedor AND K.data = ?) GROUP BY C.vendedor"),
        {}, data, {data});
    QStringList r;
    while (q.next())
        if (!fora.contains(q.value(0).toInt()))
            r << q.value(1).toString();
    return r;
}

// Each producer's amount to pay kept on his first entry of the run, all of them in a few statements at
// the end of the calculation's transaction: its row locks are held for those statements only, not for a
// statement a producer while other stations wait to post or pay on those rows.
void guardaValoresDoCalculo(const QList<ProdutorPagamento>& produtores) {
    QList<QPair<int, Dinheiro>> valores;
    valores.reserve(produtores.size());
    for (const ProdutorPagamento& p : produtores)
        valores.append({p.codigo, p.valor});
    DefineSaldosLancamentosProdutor(valores);
}

} // namespace

QList<ProdutorPagamento> CalculaPagamento(const FiltroPagamento& f) {
    const QList<ProdutorPagamento> r = produtoresDoCalculo(f);
    Transacao t;
    guardaValoresDoCalculo(r);
    t.commit();
    return r;
}

ResultadoPostagem PostaPagamento(const QList<ProdutorPagamento>& produtores, const FiltroPagamento& filtro,
                                 const QDate& data, const QString& operador) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    if (!data.isValid())
        throw ErroBanco(QStringLiteral("Data Inválida!"), QString());
    const QString contaBanco =
        Sql::valor(QStringLiteral("SELECT ContaBanco FROM parametros LIMIT 1")).toString().trimmed();
    const auto exigeContaBanco = [&] {
        if (contaBanco.isEmpty())
            throw ErroBanco(QStringLiteral("A conta bancária dos pagamentos (Conta Banco) não está "
                                           "informada nos parâmetros."),
                            QString());
    };
    for (const ProdutorPagamento& p : produtores)
        if (p.valor > Dinheiro())
            exigeContaBanco();
    const OperadorMovimento op = OperadorMovimento::agora(operador);
    ResultadoPostagem r;
    for (const ProdutorPagamento& calculado : produtores) {
        bool excluido = false;
        // Stations writing at once make the server give up on one of them now and then (a deadlock):
        // the producer's unit was rolled back whole, and it runs again.
        const std::optional<ProdutorPagamento> pago =
            RepeteEmConflito([&]() -> std::optional<ProdutorPagamento> {
                excluido = false;
                Transacao t;
                // One payment of a producer at a time, whatever its date; then the entries it pays.
                TravaPagamentoDoProdutor(calculado.vendedor);
                travaLancamentosDoPeriodo(calculado.vendedor, filtro.inicio, filtro.fim);
                // Deleted at another station since the calculation: his delete was refused while an
                // entry named him, so nothing is owed to him; the others of the run are still paid.
                const Referencias::Nomeado produtor("vendedor", calculado.vendedor);
                if (Referencias::ausente(QStringLiteral("conta_produtor"), {produtor})) {
                    excluido = true;
                    return std::nullopt;
                }
                // Paid already that day: the run's own entry, found by its key.
                if (LancamentoDoPagamento(calculado.vendedor, data))
                    return std::nullopt;
                const ProdutorAgora agora = produtorAgora(calculado, filtro);
                const ProdutorPagamento& p = agora.produtor;
                // The run's own bank debit, one per producer and date: found by its key, never by its
                // description, which an advance paid by transfer or in cash that day shares.
                if (p.valor > Dinheiro() && !MovimentoDoPagamento(p.vendedor, data)) {
                    exigeContaBanco();
                    GravaMovimentoDoPagamento(
                        p.vendedor, MovimentoPagamentoProdutor(contaBanco, data, p.nome, p.valor, op));
                }
                LancamentoProdutor l;
                l.data = data;
                l.vendedor = p.vendedor;
                l.historico = HistoricoConta::PagtoComissao;
                l.corretora = p.corretora;
                l.debito = p.valor;
                const int debito = GravaLancamentoProdutor(l);
                GravaLancamentoDoPagamento(p.vendedor, data, debito);
                // What the payment settled: every entry it summed, when they net to what it pays (a net
                // debit, paid nothing, settles none of them: they count again in the next run that takes
                // them, as they did before). The debit is a payment's either way, never a debit to take.
                QuitaLancamentosProdutor(debito, p.credito - p.debito < Dinheiro() ? QList<int>()
                                                                                   : agora.lancamentos);
                RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                               QStringLiteral("Pagto de Comissão: ") + p.nome, p.vendedor, p.valor);
                t.commit();
                return p;
            });
        if (excluido) {
            r.excluidos << calculado.nome;
            continue;
        }
        if (!pago) {
            r.pulados << calculado.nome;
            r.produtores << calculado;
            continue;
        }
        if (pago->valor != calculado.valor)
            r.alterados.append({pago->nome, calculado.valor, pago->valor});
        r.produtores << *pago;
    }
    // A producer that day's run paid already and with nothing unpaid since is in no calculation: he is
    // told with the others skipped, all by name, as the run of that day does.
    QSet<int> calculados;
    for (const ProdutorPagamento& p : produtores)
        calculados.insert(p.vendedor);
    const QStringList jaPagos = jaPagosNoDia(filtro, data, calculados);
    if (!jaPagos.isEmpty()) {
        r.pulados += jaPagos;
        std::sort(r.pulados.begin(), r.pulados.end(),
                  [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    }
    return r;
}

QString MensagemSaldosAlterados(const QList<ProdutorAlterado>& alterados) {
    QStringList linhas;
    for (const ProdutorAlterado& a : alterados)
        linhas << QStringLiteral("%1: calculado %2, pago %3")
                      .arg(a.nome, a.calculado.formata(), a.pago.formata());
    return QStringLiteral("O saldo destes produtores mudou depois do cálculo; foi pago o saldo atual:\n") +
           linhas.join(QLatin1Char('\n'));
}

QString TipoContaProdutor(const QString& tipocc) {
    return tipocc == QLatin1String("S") ? QStringLiteral("C.C.") : QStringLiteral("C.P.");
}

QList<QVariantMap> LinhasExtratoProdutores(const FiltroPagamento& f) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT C.codigo, C.data, C.segurado, C.seguradora, C.vendedor, C.comissao, C.desconto, "
            "C.premio, C.parcelas, C.proposta, C.historico, C.credito, C.debito, S.fantasia, "
            "P.nome AS nomesegurado, F.apelido, F.email, F.cpf, F.dtnasc"),
        // In the order of the balances' walk (date, then code), so that each line's balance follows from
        // the one above it, whatever order the entries were typed in.
        QStringLiteral(" ORDER BY F.apelido, C.vendedor, C.data, C.codigo"));
    QList<QVariantMap> linhas = Sql::mapas(q);
    // Each producer's running balance over the entries the run pays him, from 0: his last line holds
    // their credits less their debits, the statement's "Valor a Receber" and, when above 0, the payment.
    int vendedor = 0;
    Dinheiro saldo;
    for (QVariantMap& l : linhas) {
        const int deste = l.value(QStringLiteral("vendedor")).toInt();
        if (deste != vendedor) {
            vendedor = deste;
            saldo = Dinheiro();
        }
        saldo += Dinheiro::deColuna(l.value(QStringLiteral("credito"))) -
                 Dinheiro::deColuna(l.value(QStringLiteral("debito")));
        l.insert(QStringLiteral("saldo"), saldo.paraDouble());
    }
    return linhas;
}

CalculoComExtrato CalculaPagamentoComExtrato(const FiltroPagamento& f) {
    // One moment of the accounts: both reads in one transaction, before its writes.
    CalculoComExtrato r;
    Transacao t;
    r.extrato = LinhasExtratoProdutores(f);
    r.produtores = produtoresDoCalculo(f);
    guardaValoresDoCalculo(r.produtores);
    t.commit();
    return r;
}

QList<QVariantMap> LinhasListagemPagamento(const QList<ProdutorPagamento>& produtores) {
    QList<QVariantMap> r;
    for (const ProdutorPagamento& p : produtores)
        r << QVariantMap{{QStringLiteral("vendedor"), p.vendedor},
                         {QStringLiteral("data"), p.data},
                         {QStringLiteral("nome"), p.nome},
                         {QStringLiteral("banco"), p.banco},
                         {QStringLiteral("agencia"), p.agencia},
                         {QStringLiteral("cc"), p.cc},
                         {QStringLiteral("tipo"), TipoContaProdutor(p.tipocc)},
                         {QStringLiteral("comissao"), p.comissao.paraDouble()},
                         {QStringLiteral("desconto"), p.desconto.paraDouble()},
                         {QStringLiteral("premio"), p.premio.paraDouble()},
                         {QStringLiteral("valor"), p.valor.paraDouble()}};
    return r;
}

QList<QVariantMap> LinhasCreditosSeguradora(const FiltroPagamento& f, const QDate& pagamento) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT T.vendedor, T.seguradora, T.premio, T.credito, X.data, X.comissao, X.desconto, "
            "F.nome, F.cpf, F.cnpj, F.banco, F.agencia, F.cc, F.tipocc, S.fantasia "
            "FROM (SELECT C.vendedor, C.seguradora, MIN(C.codigo) AS codigo, SUM(") +
            kPremioPagamento + QStringLiteral(") AS premio, SUM(") + centavosPagamento("C.credito") +
            QStringLiteral(") / 100 AS credito"),
        QStringLiteral(
            " GROUP BY C.vendedor, C.seguradora) T JOIN conta_produtor X ON X.codigo = T.codigo "
            "JOIN fornecedores F ON F.codigo = T.vendedor LEFT JOIN clientes S ON S.codigo = T.seguradora "
            "ORDER BY F.nome, T.vendedor, S.fantasia"),
        {premioPagamento()}, pagamento);
    QList<QVariantMap> r;
    while (q.next()) {
        const QString cpf = q.value(8).toString().trimmed();
        r << QVariantMap{{QStringLiteral("vendedor"), q.value(0).toInt()},
                         {QStringLiteral("seguradora"), q.value(1).toInt()},
                         {QStringLiteral("premio"), Dinheiro::deColuna(q.value(2)).paraDouble()},
                         {QStringLiteral("credito"), Dinheiro::deColuna(q.value(3)).paraDouble()},
                         {QStringLiteral("data"), Sql::data(q.value(4))},
                         {QStringLiteral("comissao"), q.value(5).toDouble()},
                         {QStringLiteral("desconto"), q.value(6).toDouble()},
                         {QStringLiteral("nome"), q.value(7).toString()},
                         {QStringLiteral("cpf"), cpf.isEmpty() ? q.value(9).toString().trimmed() : cpf},
                         {QStringLiteral("banco"), q.value(10).toString()},
                         {QStringLiteral("agencia"), q.value(11).toString()},
                         {QStringLiteral("cc"), q.value(12).toString()},
                         {QStringLiteral("tipo"), TipoContaProdutor(q.value(13).toString())},
                         {QStringLiteral("fantasia"), q.value(14).toString()}};
    }
    return r;
}

QStringList CabecalhoPlanilhaPagamento() {
    return {QStringLiteral("Data"),     QStringLiteral("Nome do Produtor"),
            QStringLiteral("CPF"),      QStringLiteral("Banco"),
            QStringLiteral("Agência"),  QStringLiteral("Conta"),
            QStringLiteral("Tipo"),     QStringLiteral("Com %"),
            QStringLiteral("Desconto"), QStringLiteral("Prêmio"),
            QStringLiteral("Valor")};
}

QList<QVariantList> LinhasPlanilhaPagamento(const QList<QVariantMap>& creditos,
                                            const QList<ProdutorPagamento>& produtores) {
    QHash<int, double> pago;
    for (const ProdutorPagamento& p : produtores)
        pago.insert(p.vendedor, p.valor.paraDouble());
    QSet<int> vistos;
    QList<QVariantList> r;
    for (const QVariantMap& c : creditos) {
        const int vendedor = c.value(QStringLiteral("vendedor")).toInt();
        QVariant valor; // blank
        if (!vistos.contains(vendedor)) {
            vistos.insert(vendedor);
            valor = pago.value(vendedor, 0.0);
        }
        r << QVariantList{c.value(QStringLiteral("data")),
                          c.value(QStringLiteral("nome")),
                          c.value(QStringLiteral("cpf")),
                          c.value(QStringLiteral("banco")),
                          c.value(QStringLiteral("agencia")),
                          c.value(QStringLiteral("cc")),
                          c.value(QStringLiteral("tipo")),
                          c.value(QStringLiteral("comissao")),
                          c.value(QStringLiteral("desconto")),
                          c.value(QStringLiteral("premio")),
                          valor};
    }
    return r;
}

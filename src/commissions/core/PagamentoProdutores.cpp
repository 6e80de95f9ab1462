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

namespace {

const QString kBonus = QStringLiteral("C.historico LIKE ?") + EscapeLike;
const QString kAntecipacao = QStringLiteral("C.historico LIKE ?") + EscapeLike;
const QString kNaoAntecipacao = QStringLiteral("C.historico NOT LIKE ?") + EscapeLike;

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

CondicaoSql OrigemPagamento(const FiltroPagamento& f) {
    CondicaoSql c;
    c.sql = QStringLiteral(" FROM conta_produtor C JOIN clientes S ON S.codigo = C.seguradora "
                           "JOIN seguros_clientes P ON P.codigo = C.segurado "
                           "JOIN fornecedores F ON F.codigo = C.vendedor "
                           "JOIN seguros G ON G.codigo = C.producao WHERE (C.data BETWEEN ? AND ?)");
    c.valores = {f.inicio, f.fim};
    c.seHouver(QStringLiteral(" AND C.vendedor = ?"), f.vendedor);
    c.seHouver(QStringLiteral(" AND F.empresa = ?"), f.filial);
    c.seHouver(QStringLiteral(" AND C.seguradora = ?"), f.seguradora);
    const CondicaoSql h = CondicaoHistoricoPagamento(f.bonus, f.antecipacao, f.naoAntecipacao);
    c.sql += h.sql;
    c.valores += h.valores;
    return c;
}

namespace {

// `selecao`, then the rows of the payment (OrigemPagamento: its FROM and WHERE), then `resto`, run with
// the values the filter binds.
QSqlQuery consultaDaOrigemPagamento(const FiltroPagamento& f, const QString& selecao, const QString& resto) {
    const CondicaoSql o = OrigemPagamento(f);
    return Sql::executa(selecao + o.sql + resto, o.valores);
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

// The run's amounts: one row per producer, by name.
QList<ProdutorPagamento> produtoresDoCalculo(const FiltroPagamento& f) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT T.vendedor, T.codigo, T.premio, T.credito, T.debito, T.desconto, X.data, "
            "X.corretora, X.comissao, F.nome, F.apelido, F.banco, F.agencia, F.cc, F.tipocc, F.cpf, "
            "F.cnpj FROM (SELECT C.vendedor, MIN(C.codigo) AS codigo, SUM(C.premio) AS premio, "
            "SUM(C.credito) AS credito, SUM(C.debito) AS debito, SUM(C.desconto) AS desconto"),
        QStringLiteral(" GROUP BY C.vendedor) T JOIN conta_produtor X ON X.codigo = T.codigo "
                       "JOIN fornecedores F ON F.codigo = T.vendedor ORDER BY F.nome, T.vendedor"));
    QList<ProdutorPagamento> r;
    while (q.next()) {
        ProdutorPagamento p;
        LeColunas(q, p.vendedor, p.codigo, p.premio, p.credito, p.debito, p.desconto, p.data, p.corretora,
                  p.comissao, p.nome, p.apelido, p.banco, p.agencia, p.cc, p.tipocc, p.cpf, p.cnpj);
        const Dinheiro liquido = p.credito - p.debito;
        p.valor = liquido > Dinheiro() ? liquido : Dinheiro();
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

// The producer's amounts as its entries of the period give them now; none left, nothing to pay.
ProdutorPagamento produtorAgora(const ProdutorPagamento& calculado, const FiltroPagamento& filtro) {
    FiltroPagamento dele = filtro;
    dele.vendedor = calculado.vendedor;
    const QList<ProdutorPagamento> r = produtoresDoCalculo(dele);
    if (!r.isEmpty())
        return r.first();
    ProdutorPagamento p = calculado;
    p.premio = p.desconto = p.credito = p.debito = p.valor = Dinheiro();
    return p;
}

} // namespace

QList<ProdutorPagamento> CalculaPagamento(const FiltroPagamento& f) {
    const QList<ProdutorPagamento> r = produtoresDoCalculo(f);
    Transacao t;
    for (const ProdutorPagamento& p : r)
        DefineSaldoLancamentoProdutor(p.codigo, p.valor);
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
                const ProdutorPagamento p = produtorAgora(calculado, filtro);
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
                GravaLancamentoDoPagamento(p.vendedor, data, GravaLancamentoProdutor(l));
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
    // The rows and the balances they show, read in one transaction: one moment of the accounts.
    Transacao t;
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT C.codigo, C.data, C.segurado, C.seguradora, C.vendedor, C.comissao, C.desconto, "
            "C.premio, C.parcelas, C.proposta, C.historico, C.credito, C.debito, C.saldo, S.fantasia, "
            "P.nome AS nomesegurado, F.apelido, F.email, F.cpf, F.dtnasc"),
        // In the order of the balances' walk (date, then code), so that each line's balance follows from
        // the one above it and the last one is what the producer is owed, whatever order the entries were
        // typed in.
        QStringLiteral(" ORDER BY F.apelido, C.vendedor, C.data, C.codigo"));
    QList<QVariantMap> linhas = Sql::mapas(q);
    QHash<int, Dinheiro> saldos;
    QSet<int> vendedores;
    for (const QVariantMap& l : linhas) {
        const int vendedor = l.value(QStringLiteral("vendedor")).toInt();
        if (vendedores.contains(vendedor))
            continue;
        vendedores.insert(vendedor);
        for (const auto& [codigo, saldo] : SaldosProdutorPagamento(vendedor, f.inicio, f.fim).lancamentos)
            saldos.insert(codigo, saldo);
    }
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("saldo"),
                 saldos.value(l.value(QStringLiteral("codigo")).toInt()).paraDouble());
    t.commit();
    return linhas;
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

QList<QVariantMap> LinhasCreditosSeguradora(const FiltroPagamento& f) {
    QSqlQuery q = consultaDaOrigemPagamento(
        f,
        QStringLiteral(
            "SELECT T.vendedor, T.seguradora, T.premio, T.credito, X.data, X.comissao, X.desconto, "
            "F.nome, F.cpf, F.cnpj, F.banco, F.agencia, F.cc, F.tipocc, S.fantasia "
            "FROM (SELECT C.vendedor, C.seguradora, MIN(C.codigo) AS codigo, SUM(C.premio) AS premio, "
            "SUM(C.credito) AS credito"),
        QStringLiteral(
            " GROUP BY C.vendedor, C.seguradora) T JOIN conta_produtor X ON X.codigo = T.codigo "
            "JOIN fornecedores F ON F.codigo = T.vendedor JOIN clientes S ON S.codigo = T.seguradora "
            "ORDER BY F.nome, T.vendedor, S.fantasia"));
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

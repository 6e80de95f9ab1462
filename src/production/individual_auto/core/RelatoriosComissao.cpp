/*
 * Builds the commission and production/confirmation reports as Consulta values: SQL text, values
 * in placeholder order, a title, and for batch reading a keys query plus a batch query. The filter
 * helpers append a condition, its value and a title piece together, so the three stay in step. The
 * Divisao functions split a commission into producer, tax, manager and brokerage parts, and the
 * Linhas functions run a Consulta and attach that split to each row. AtualizaCom1 rewrites the
 * com1 rate of each proposal a listing returns.
 */
#include "RelatoriosComissao.h"

#include "access/Filiais.h"
#include "data/ConfigBanco.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "registries/core/Produtos.h"
#include "routines/Documentos.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <stdexcept>

namespace RelatoriosComissao {

namespace {

// The commission listings' columns, their tables and the start of their conditions.
const QString kColunasListagem = QStringLiteral(
    "S.codigo, S.segurado, S.tipo, S.operador, S.data_operacao, S.produto, S.proposta, S.seguradora, "
    "S.vendedor, S.status_prop, S.apolice, S.com1, S.com2, S.vlrcomissionado, S.producao, S.efetivacao, "
    "S.empresa, S.comA, S.descA, S.parcA, S.veiculo, S.vencto2a, S.valor1a, S.pgto1a, S.vencto1a, "
    "S.vlrparcelas, E.fantasia AS nomecorretora, C.fantasia AS nomeseguradora, V.apelido AS nomevendedor, "
    "N.nome AS nomecliente, S.formapgtoA ");
// Ending with "WHERE 1 = 1" lets every later condition start with "AND", whichever comes first.
const QString kDeSeguros = QStringLiteral("FROM seguros S "
                                          "JOIN empresas E ON S.empresa = E.codigo "
                                          "JOIN clientes C ON S.seguradora = C.codigo "
                                          "JOIN fornecedores V ON S.vendedor = V.codigo "
                                          "JOIN seguros_clientes N ON S.segurado = N.codigo "
                                          "WHERE 1 = 1 ");
// A listing's SQL must begin with exactly this text, because fechaListagemComissao cuts off this
// many characters to reuse the conditions.
const QString kColunasSeguros = QStringLiteral("SELECT ") + kColunasListagem + kDeSeguros;

QString periodo(const QString& inicio, const QString& fim) {
    // Gives " em A à B" from the two typed texts, for appending to a title.
    return QStringLiteral(" em ") + inicio + QStringLiteral(" à ") + fim;
}

// The condition on a registry chosen by its name, when one is: `busca` finds its code (a name it does not
// find is refused with `recusa`), `condicao` goes to `sql` with the code bound, the name to the title
// after `rotulo`.
void filtraPorNome(QString& sql, Consulta& c, const QString& digitado,
                   std::optional<int> (*busca)(const QString&), const QString& recusa,
                   const QString& condicao, const QString& rotulo) {
    // An empty name adds no condition, no value and nothing to the title.
    if (digitado.isEmpty())
        return;
    const QString nome = NomeGravado(digitado);
    const std::optional<int> codigo = busca(nome);
    // A name that finds no code throws invalid_argument with `recusa` as its text, before anything
    // is appended.
    if (!codigo)
        throw std::invalid_argument(recusa.toStdString());
    // The value always goes to c.valores, even when `sql` is not c.sql. The caller must therefore
    // place that text in the query where the order of the values expects it.
    sql += condicao;
    c.valores << *codigo;
    c.titulo += rotulo + nome;
}

// The branch (by the user's branches when none is chosen) and insurer conditions.
void filtraFilialESeguradora(Consulta& c, const QString& filial, const QString& seguradora,
                             const QString& usuario) {
    const CondicaoFiliais cf = FiltroFiliais(filial, usuario, ColunaFilial::SEmpresa);
    // An unregistered branch name throws before any of its condition is appended.
    if (cf.filialDesconhecida)
        throw std::invalid_argument(MsgFilialNaoCadastrada.toStdString());
    // The spaces on both sides keep the branch condition from running into the text around it.
    c.sql += QLatin1Char(' ') + cf.sql + QLatin1Char(' ');
    c.valores += cf.valores;
    c.titulo += cf.titulo;
    filtraPorNome(c.sql, c, seguradora, SeguradoraPorFantasia, MsgSeguradoraNaoCadastrada,
                  QStringLiteral("AND S.seguradora = ? "), QStringLiteral(" - Seguradora: "));
}

// What the auto and individual listings end with: the production period (in the title too), the branch
// and insurer, the order.
// The same listing read a batch at a time: the proposals' codes in its order with what the split is
// computed from, then every column of a batch by their codes.
void fechaListagemComissao(Consulta& c, const FiltroPeriodoComissao& f) {
    // The period's condition and its two values go in before the branch and insurer ones, matching
    // the order of the placeholders.
    c.titulo += periodo(f.textoInicio, f.textoFim);
    c.sql += QStringLiteral("AND S.producao BETWEEN ? AND ? ");
    c.valores << f.inicio << f.fim;
    filtraFilialESeguradora(c, f.filial, f.seguradora, f.usuario);
    // S.codigo last makes the order total, so proposals tied on production date and number still
    // come in one fixed order, and the keys query inherits it.
    c.sql += QStringLiteral("ORDER BY S.producao, S.proposta, S.codigo");
    // Swaps the select list for the code and the columns the split needs, then reuses everything
    // after kColunasSeguros: the same conditions and ORDER BY. That is why the same values bind
    // it.
    c.emLotes.chaves =
        QStringLiteral("SELECT S.codigo AS chave, S.vlrcomissionado, S.comA, S.descA, S.com2 ") + kDeSeguros +
        c.sql.mid(kColunasSeguros.size());
    c.emLotes.valoresChaves = c.valores;
    // %1 is left for the caller to fill with a batch's codes; the batch query has no ORDER BY of
    // its own.
    c.emLotes.lote = QStringLiteral("SELECT S.codigo AS chave, ") + kColunasListagem + kDeSeguros +
                     QStringLiteral("AND S.codigo IN (%1)");
}

double numero(const QSqlRecord& r, const char* coluna) {
    return r.value(QLatin1String(coluna)).toDouble();
}

Linha linhaDoRegistro(const QSqlRecord& r) {
    Linha l;
    // Every column goes in under its field name, joined aliases such as nomeseguradora included.
    for (int i = 0; i < r.count(); ++i)
        l.insert(r.fieldName(i), r.value(i));
    return l;
}

// The rows of a listing, each with every column of its record; `completa` adds what the report computes
// from that record.
Linhas linhasDaListagem(const Consulta& c, const std::function<void(Linha&, const QSqlRecord&)>& completa) {
    Linhas linhas;
    QSqlQuery q = Sql::executa(c.sql, c.valores);
    while (q.next()) {
        const QSqlRecord r = q.record();
        Linha l = linhaDoRegistro(r);
        // completa runs after the plain columns are in, so it can add keys or overwrite them.
        completa(l, r);
        linhas << l;
    }
    return linhas;
}

void poeDivisao(Linha& l, const Divisao& d) {
    l.insert(QStringLiteral("comissao"), d.comissao.paraDouble());
    l.insert(QStringLiteral("produtor"), d.produtor.paraDouble());
    l.insert(QStringLiteral("imposto"), d.imposto.paraDouble());
    l.insert(QStringLiteral("gerente"), d.gerente.paraDouble());
    l.insert(QStringLiteral("corretora"), d.corretora.paraDouble());
}

// A line's condition on the proposal type and its name in the title.
QPair<QString, QString> ramo(Ramo r) {
    // Auto, and any value not listed, reach the return after the switch and give type '03'.
    switch (r) {
    case Ramo::RE:
        return {QStringLiteral("AND S.tipo = '04' "), QStringLiteral("RE")};
    case Ramo::Consorcio:
        return {QStringLiteral("AND S.tipo = '06' "), QStringLiteral("Consórcio")};
    case Ramo::Vidas:
        // Vidas covers two types, so the parentheses keep the OR inside the chain of ANDs.
        return {QStringLiteral("AND (S.tipo = '07' OR S.tipo = '17') "), QStringLiteral("Vidas")};
    case Ramo::Auto:
        break;
    }
    return {QStringLiteral("AND S.tipo = '03' "), QStringLiteral("Auto")};
}

} // namespace

std::optional<int> SeguradoraPorFantasia(const QString& fantasia) {
    // The :: qualifier makes the call reach the global function rather than recurse into this one.
    return ::SeguradoraPorFantasia(fantasia);
}

std::optional<int> FilialPorFantasia(const QString& fantasia) {
    // The name goes through NomeGravado before the lookup. When several branches share the name,
    // the lowest code wins.
    return Sql::inteiro(
        QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
        {NomeGravado(fantasia)});
}

Parametros LeParametros() {
    Parametros p;
    // Without a parametros row, both fields keep their defaults.
    LePrimeiraLinha(QStringLiteral("SELECT txadm, comGA FROM parametros LIMIT 1"), {}, p.txadm, p.comGA);
    return p;
}

Parametros LeParametros(Instantaneo& momento) {
    Parametros p;
    // Reads through `momento` instead of a plain query; no row leaves the defaults.
    QSqlQuery q = momento.executa(QStringLiteral("SELECT txadm, comGA FROM parametros LIMIT 1"));
    if (q.next())
        LeColunas(q, p.txadm, p.comGA);
    return p;
}

// --- Auto-line commission ---------------------------------------------------------------------

Consulta ConsultaComissaoAuto(const FiltroComissaoAuto& f) {
    Consulta c;
    // Statuses 7 and 8 are left out of the auto-line listing.
    c.sql = kColunasSeguros + QStringLiteral("AND S.status_prop NOT IN (7, 8) ");
    const QPair<QString, QString> r = ramo(f.ramo);
    c.sql += r.first;
    c.titulo = QStringLiteral("Relatório de Comissões de ") + r.second;
    fechaListagemComissao(c, f);
    return c;
}

Divisao DivisaoComissaoAuto(const Dinheiro& premio, const Taxa& comA, const Taxa& descA,
                            const Parametros& p) {
    Divisao d;
    // Example with a premio of 1000,00, comA 20, descA 5, txadm 10 and comGA 10: comissao 150,00;
    // produtor 105,00; imposto 150 × 0,3 × 0,10 = 4,50; gerente (450,00 − 45,00) × 0,01 = 4,05;
    // corretora 36,45.
    d.comissao = (comA - descA).sobre(premio);
    d.produtor = d.comissao.vezes(0.7);
    d.imposto = d.comissao.vezes(0.3 * p.txadm.fator());
    // (C × 0,3 − tax) × comGA / 100 rounded once: C × 0,3 − tax is (3C − 10 × tax) / 10, exact in cents.
    d.gerente = (d.comissao.vezes(3) - d.imposto.vezes(10)).vezes(p.comGA.fator() / 10.0);
    // Taking the brokerage part as the remainder makes the five parts add up to comissao exactly,
    // in cents.
    d.corretora = d.comissao - d.produtor - d.imposto - d.gerente;
    return d;
}

int AtualizaCom1(const Consulta& listagem) {
    // Every update runs under one Transacao, committed only after the last one.
    Transacao t;
    QList<QList<int>> politicas; // codigo, seguradora, vendedor, produto
    {
        QSqlQuery q = Sql::executa(listagem.sql, listagem.valores);
        while (q.next())
            politicas << QList<int>{
                q.value(QStringLiteral("codigo")).toInt(), q.value(QStringLiteral("seguradora")).toInt(),
                q.value(QStringLiteral("vendedor")).toInt(), q.value(QStringLiteral("produto")).toInt()};
    }
    for (const QList<int>& p : politicas) {
        // When several branches have a row, the com1 of the lowest filial is taken.
        const QVariant com =
            Sql::valor(QStringLiteral("SELECT com1 FROM com_prod_filial WHERE seguradora = ? "
                                      "AND vendedor = ? AND produto = ? ORDER BY filial LIMIT 1"),
                       {p[1], p[2], p[3]});
        // No row, or a NULL com1, writes 0.
        const double taxa = com.isValid() && !com.isNull() ? com.toDouble() : 0.0;
        Sql::executa(QStringLiteral("UPDATE seguros SET com1 = ? WHERE codigo = ?"), {taxa, p[0]});
    }
    t.commit();
    // The count is of the listing's rows, each updated once.
    return int(politicas.size());
}

Linhas LinhasComissaoAuto(const Consulta& listagem, const Parametros& p) {
    return linhasDaListagem(listagem, [&p](Linha& l, const QSqlRecord& r) {
        // The columns are read by name, so the listing must select vlrcomissionado, comA and
        // descA.
        poeDivisao(l, DivisaoComissaoAuto(Dinheiro::deDouble(numero(r, "vlrcomissionado")),
                                          Taxa::deDouble(numero(r, "comA")),
                                          Taxa::deDouble(numero(r, "descA")), p));
    });
}

// --- Individual commission --------------------------------------------------------------------

Consulta ConsultaComissaoInd(const FiltroComissaoInd& f) {
    Consulta c;
    c.sql = kColunasSeguros;
    // Each excluded producer adds its own placeholder and value before the period's, keeping the
    // values in placeholder order.
    for (int v : Configuracao::produtoresForaComissao()) {
        c.sql += QStringLiteral("AND S.vendedor <> ? ");
        c.valores << v;
    }
    if (f.adesao) {
        c.sql += QStringLiteral("AND S.tipo = '05' ");
        c.titulo = QStringLiteral("Relatório de Comissões do Adesão");
    } else {
        c.sql += QStringLiteral("AND S.tipo = '02' ");
        c.titulo = QStringLiteral("Relatório de Comissões do Plano Individual");
    }
    fechaListagemComissao(c, f);
    return c;
}

Divisao DivisaoComissaoInd(const Dinheiro& valor, const Taxa& com2, const Parametros& p) {
    Divisao d;
    // The commission is the stored amount itself. Example with a valor of 200,00, com2 30 and
    // txadm 10: produtor 60,00; imposto 200 × 0,5 × 0,10 = 10,00; gerente (200,00 − 20,00) × 0,05
    // = 9,00; corretora 121,00.
    d.comissao = valor;
    d.produtor = com2.sobre(d.comissao);
    d.imposto = d.comissao.vezes(0.5 * p.txadm.fator());
    // (v × 0,5 − tax) × 0,1 rounded once: v × 0,5 − tax is (v − 2 × tax) / 2, exact in cents.
    d.gerente = (d.comissao - d.imposto.vezes(2)).vezes(0.05);
    d.corretora = d.comissao - d.produtor - d.imposto - d.gerente;
    return d;
}

Linhas LinhasComissaoInd(const Consulta& listagem, const Parametros& p) {
    return linhasDaListagem(listagem, [&p](Linha& l, const QSqlRecord& r) {
        poeDivisao(l, DivisaoComissaoInd(Dinheiro::deDouble(numero(r, "vlrcomissionado")),
                                         Taxa::deDouble(numero(r, "com2")), p));
        // compct is the fixed text "50,0" on every row, not derived from the record.
        l.insert(QStringLiteral("compct"), QStringLiteral("50,0"));
    });
}

// --- Production/confirmation ------------------------------------------------------------------

Consulta ConsultaProducaoConf(const FiltroProducaoConf& f) {
    Consulta c;
    // The shared conditions are kept in `comuns` so the listing and the keys query carry the same
    // text. Only installments 1 to 6 count, chosen by their payment date.
    QString comuns = QStringLiteral(
        "AND S.status_prop NOT IN (7, 8) AND D.pgto BETWEEN ? AND ? AND D.parc IN (1, 2, 3, 4, 5, 6) ");
    // The period's values come first, because D.pgto BETWEEN holds the first placeholders in
    // `comuns`.
    c.valores << f.inicio << f.fim;
    c.titulo = QStringLiteral("Relatório de Produção/Confirmação") + periodo(f.textoInicio, f.textoFim);
    filtraPorNome(comuns, c, f.seguradora, SeguradoraPorFantasia, MsgSeguradoraNaoCadastrada,
                  QStringLiteral("AND S.seguradora = ? "), QStringLiteral(" - Seguradora: "));
    // Insurer, then branch: both their conditions and their values are appended in this order.
    filtraPorNome(comuns, c, f.filial, FilialPorFantasia, MsgFilialNaoCadastrada,
                  QStringLiteral("AND S.empresa = ? "), QStringLiteral(" - Filial: "));
    // The analytical form lists each installment. Otherwise there is one row per seller with the
    // sum of the installments, largest total first and by name on ties.
    if (f.analitico) {
        const QString de = QStringLiteral("FROM docreceber D "
                                          "JOIN seguros S ON D.doc = S.proposta AND D.cliente = S.seguradora "
                                          "JOIN fornecedores F ON D.vendedor = F.codigo "
                                          "JOIN clientes C ON D.cliente = C.codigo ");
        c.sql = QStringLiteral("SELECT F.apelido, D.doc, D.valor, C.fantasia, S.apolice, D.parc ") + de +
                QStringLiteral("WHERE 1 = 1 ") + comuns + QStringLiteral("ORDER BY F.apelido, D.doc, D.parc");
        // Each row is an installment and its proposal: their codes in the report's order with the seller
        // (its groups) and the amount (its totals), then the rest of a batch by those codes.
        c.emLotes.partesChave = 2;
        c.emLotes.chaves = QStringLiteral("SELECT D.cod, S.codigo, F.apelido, D.valor AS valorlido ") + de +
                           QStringLiteral("WHERE 1 = 1 ") + comuns +
                           QStringLiteral("ORDER BY F.apelido, D.doc, D.parc, D.cod, S.codigo");
        c.emLotes.valoresChaves = c.valores;
        c.emLotes.lote = QStringLiteral("SELECT D.cod, S.codigo, D.doc, C.fantasia, S.apolice, D.parc ") +
                         de + QStringLiteral("WHERE D.cod IN (%1) AND S.codigo IN (%2)");
    } else
        c.sql = QStringLiteral("SELECT F.apelido, SUM(D.valor) AS valor "
                               "FROM docreceber D "
                               "JOIN seguros S ON D.doc = S.proposta AND D.cliente = S.seguradora "
                               "JOIN fornecedores F ON D.vendedor = F.codigo "
                               "WHERE 1 = 1 ") +
                comuns + QStringLiteral("GROUP BY F.apelido ORDER BY valor DESC, F.apelido");
    return c;
}

Divisao DivisaoComissaoAutoEmLotes(const LinhasEmLotes& linhas, qsizetype linha, const Parametros& p) {
    // Positions 0, 1 and 2 are the columns after chave in emLotes.chaves: vlrcomissionado, comA
    // and descA.
    return DivisaoComissaoAuto(Dinheiro::deDouble(linhas.valor(linha, 0).toDouble()),
                               Taxa::deDouble(linhas.valor(linha, 1).toDouble()),
                               Taxa::deDouble(linhas.valor(linha, 2).toDouble()), p);
}

Divisao DivisaoComissaoIndEmLotes(const LinhasEmLotes& linhas, qsizetype linha, const Parametros& p) {
    // Position 3 is com2 in the same keys query; comA and descA are skipped.
    return DivisaoComissaoInd(Dinheiro::deDouble(linhas.valor(linha, 0).toDouble()),
                              Taxa::deDouble(linhas.valor(linha, 3).toDouble()), p);
}

Linhas LinhasProducaoConf(const Consulta& c) {
    return linhasDaListagem(c, [](Linha& l, const QSqlRecord&) {
        // valor goes through Dinheiro and back to a double, so the row holds the amount as
        // Dinheiro keeps it rather than the raw database value.
        l.insert(QStringLiteral("valor"),
                 Dinheiro::deDouble(l.value(QStringLiteral("valor")).toDouble()).paraDouble());
    });
}

} // namespace RelatoriosComissao

/*
 * Builds the company-plan reports on commissions, delinquency, campaign, production per month and
 * lives per insurer from the proposals of type '01'. Each report gathers its filter clauses, their
 * bound values and its title through CondicoesRelatorioPme, in the order the clauses are added.
 * The commission and delinquency reports return a LinhasEmLotes that reads the key columns first
 * and the rest of each batch later. The commission report also reads its rate and its name
 * registries at that reader's moment. The campaign and monthly reports add up in memory, then pass
 * the lines through PassaPelaCurvaAbc and its `curvaabc` table and read them back in a stated
 * order.
 */
#include "production/pme/core/RelatoriosPmeComissao.h"

#include "access/Filiais.h"
#include "data/ConfigBanco.h"
#include "data/CurvaAbc.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "production/pme/core/CondicoesRelatorioPme.h"
#include "routines/Taxa.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace {

using Condicoes = CondicoesRelatorioPme;

// Adds whole cents, so the total is an exact integer that Dinheiro::centavos turns back into
// money, and a null commission counts as 0. For example, 12.34 and 5.00 add up to 1234 + 500 =
// 1734 cents, which is 17.34.
const QString kCentavos = QStringLiteral("SUM(ROUND(COALESCE(S.vlrcomissionado,0) * 100))");
// Each band is summed on its own and then defaulted to 0. A null band in some rows is skipped by
// SUM, and a band that is null in every row adds 0 instead of making the whole total null.
const QString kVidasSoma = QStringLiteral(
    "COALESCE(sum(S.v18),0)+COALESCE(sum(S.v23),0)+COALESCE(sum(S.v28),0)+COALESCE(sum(S.v33),0)"
    "+COALESCE(sum(S.v38),0)+COALESCE(sum(S.v43),0)+COALESCE(sum(S.v48),0)+COALESCE(sum(S.v53),0)"
    "+COALESCE(sum(S.v58),0)+COALESCE(sum(S.v59),0)");

} // namespace

// --- Commission ---------------------------------------------------------------------------------------

QList<int> ProdutoresForaComissao() {
    return Configuracao::produtoresForaComissao();
}

// The broker's share is whatever is left after the other three, so the four shares add back to the
// amount. Example with V = 1000.00, a producer share of 100.00 and a txadm factor of 0.1: the tax
// is 50.00, the general-manager share is (1000 − 100) × 0.05 = 45.00, and the broker gets 805.00.
LinhaComissaoPme DivideComissaoPme(const Dinheiro& valor, const Taxa& com2, const Taxa& txadm) {
    LinhaComissaoPme l;
    l.valor = valor;
    l.produtor = com2.sobre(valor);
    // The tax is half the amount times the administration rate's factor.
    l.imposto = valor.vezes(0.5 * txadm.fator());
    // (V × 0,5 − Imposto) × 0,1 rounded once: V × 0,5 − Imposto is (V − 2 × Imposto) / 2, exact in cents.
    l.gerGeral = (valor - l.imposto.vezes(2)).vezes(0.05);
    l.corretora = valor - l.produtor - l.imposto - l.gerGeral;
    return l;
}

// Reads only the columns kept from the key statement (guardadas = 4). A line's split, and so the
// report's totals, come without that line's batch of remaining columns.
LinhaComissaoPme ComissaoPme::divisao(qsizetype i) const {
    // The kept columns: the amount, the rate, the insurer and the seller.
    return DivideComissaoPme(Dinheiro::deDouble(linhas->valor(i, 0).toDouble()),
                             Taxa::deDouble(linhas->valor(i, 1).toDouble()), txadm);
}

// Takes the name from the registry read at the report's moment. A code that is not in it gives an
// empty string, through QHash::value.
QString ComissaoPme::seguradora(qsizetype i) const {
    return seguradoras->value(linhas->valor(i, 2).toInt());
}

QString ComissaoPme::vendedor(qsizetype i) const {
    return vendedores->value(linhas->valor(i, 3).toInt());
}

// Combines the split with the batch's columns, which are found by name through coluna(), so their
// position in the batch statement does not matter.
LinhaComissaoPme ComissaoPme::linha(qsizetype i) const {
    LinhaComissaoPme l = divisao(i);
    const auto texto = [&](const char* coluna) {
        return linhas->valor(i, linhas->coluna(QLatin1String(coluna))).toString();
    };
    l.segurado = texto("nomecliente");
    l.seguradora = seguradora(i);
    l.vendedor = vendedor(i);
    l.proposta = texto("proposta");
    l.apolice = texto("apolice");
    l.vigencia = Sql::data(linhas->valor(i, linhas->coluna(QStringLiteral("efetivacao"))));
    return l;
}

namespace {

// The names of a small registry by code, at the report's moment.
std::shared_ptr<const QHash<int, QString>> nomesPorCodigo(Instantaneo& momento, const QString& sql) {
    auto nomes = std::make_shared<QHash<int, QString>>();
    QSqlQuery q = momento.executa(sql);
    while (q.next())
        nomes->insert(q.value(0).toInt(), q.value(1).toString());
    return nomes;
}

} // namespace

ComissaoPme RelatorioComissaoPme(const FiltrosComissaoPme& f) {
    ComissaoPme r;
    Condicoes w;
    // Adds one exclusion per listed producer. An empty list adds no clause.
    for (int codigo : ProdutoresForaComissao())
        w.adiciona(QStringLiteral("and S.vendedor <> ?"), codigo);
    w.entre(QStringLiteral("and (S.producao between ? and ?)"), f.inicio, f.fim);
    r.titulo =
        QStringLiteral("Relatório de Comissões do PME em ") + PeriodoTextoPme(f.textoInicio, f.textoFim);
    r.titulo += w.filiais(f.textoFilial, f.usuario);
    w.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, r.titulo,
                  QStringLiteral(" - Seguradora: ") + f.textoSeguradora);
    // The proposals' codes in the report's order with what the totals add up and their insurer's and
    // seller's codes, read from the proposals first (their index of type and production holds all of it
    // in that order); the branch, insurer, seller and insured person of each checked against those
    // registries' codes, read once (the insured people's from the index of their codes alone), as their
    // joins would; the rate and the insurers' and sellers' names once; then the rest of a batch of
    // proposals by their codes. All of it at the listing's moment.
    ConsultaEmLotes c;
    // The key statement's columns, by position, are: 0 codigo, 1 vlrcomissionado, 2 com2, 3
    // seguradora, 4 vendedor, 5 empresa and 6 segurado. The registros indexes below refer to these
    // positions.
    c.chaves = QStringLiteral("select S.codigo, S.vlrcomissionado, S.com2, S.seguradora, S.vendedor, "
                              "S.empresa, S.segurado\n"
                              "from seguros S\n"
                              "where S.tipo = '01'\n") +
               w.texto() + QStringLiteral("\norder by S.producao,S.proposta,S.codigo");
    // Keeps the four columns after the code, which divisao, seguradora and vendedor read as their
    // indexes 0 to 3.
    c.guardadas = 4;
    // Column 5 (branch) is checked against empresas, 3 (insurer) against clientes, 4 (seller)
    // against fornecedores and 6 (insured person) against the insured codes.
    c.registros = {{5, QStringLiteral("select codigo from empresas")},
                   {3, QStringLiteral("select codigo from clientes")},
                   {4, QStringLiteral("select codigo from fornecedores")},
                   {6, CodigosSegurados()}};
    c.valoresChaves = w.valores;
    // %1 receives a batch's proposal codes. The join to seguros_clientes supplies the insured
    // person's name as nomecliente, which linha reads by that name.
    c.lote = QStringLiteral("select S.codigo, N.nome as nomecliente, S.proposta, S.apolice, S.efetivacao\n"
                            "from seguros S, seguros_clientes N\n"
                            "where S.codigo in (%1) and (S.segurado=N.codigo)");
    r.linhas = std::make_shared<const LinhasEmLotes>(c);
    // The rate and both name lists are read through the reader's own moment, so they match the
    // rows it lists.
    Instantaneo& momento = *r.linhas->instantaneo();
    // The rate comes from the first row of `parametros`.
    r.txadm =
        Taxa::deDouble(momento.valor(QStringLiteral("select txadm from parametros limit 1")).toDouble());
    r.seguradoras = nomesPorCodigo(momento, QStringLiteral("select codigo, fantasia from clientes"));
    r.vendedores = nomesPorCodigo(momento, QStringLiteral("select codigo, apelido from fornecedores"));
    return r;
}

// --- Delinquency --------------------------------------------------------------------------------------

namespace {

// The delinquency report's conditions beyond the joins, and its title.
Condicoes condicoesInadimplencia(const FiltrosInadimplenciaPme& f, QString& titulo) {
    titulo = QStringLiteral("Inadimplentes - PME");
    Condicoes w;
    // The due-date period filters only when both of its dates are valid. Otherwise every overdue
    // installment counts.
    if (f.inicio.isValid() && f.fim.isValid()) {
        w.entre(QStringLiteral("and (D.vencto between ? and ?)"), f.inicio, f.fim);
        titulo += QStringLiteral(" - Vencimento em ") + PeriodoTextoPme(f.textoInicio, f.textoFim);
    }
    // The typed insurer text is checked first, so "BRADESCO" stands for codes 2 and 8 even when a
    // single code was chosen.
    if (f.textoSeguradora == QLatin1String("BRADESCO"))
        w.sql << QStringLiteral("and (D.cliente = 2 or D.cliente = 8)");
    else if (f.seguradora)
        w.adiciona(QStringLiteral("and D.cliente = ?"), *f.seguradora);
    // When a branch was typed, the title shows that name instead of the text w.filiais returns.
    const QString tituloFiliais = w.filiais(f.textoFilial, f.usuario);
    titulo += f.textoFilial.isEmpty() ? tituloFiliais : QStringLiteral(" - Filial: ") + f.textoFilial;
    w.seEscolhido(QStringLiteral("and S.vendedor = ?"), f.vendedor, titulo,
                  QStringLiteral(" - Vendedor(a): ") + f.textoVendedor);
    return w;
}

// Keeps only unpaid installments due before today. Each is matched to its proposal by insurer, by
// document equal to the proposal number and by nf equal to the policy number.
const QString kJuncoesInadimplencia =
    QStringLiteral("from clientes C, docreceber D, seguros S\n"
                   "where (D.cliente=S.seguradora) and (D.cliente=C.codigo) and (D.doc=S.proposta) "
                   "and (D.nf=S.apolice) and (D.vencto<CURDATE()) and (D.pgto is null)\n"
                   "and (S.tipo = '01')\n");

} // namespace

ConsultaInadimplenciaPme ConsultaInadimplentesPme(const FiltrosInadimplenciaPme& f) {
    ConsultaInadimplenciaPme c;
    const Condicoes w = condicoesInadimplencia(f, c.titulo);
    c.sql = QStringLiteral("select C.fantasia,D.obs,D.doc,D.nf,D.emissao,D.vencto,D.valor,D.parc\n") +
            kJuncoesInadimplencia + w.texto() + QStringLiteral("\norder by D.vencto");
    c.valores = w.valores;
    return c;
}

InadimplenciaPme LeInadimplentesPme(const FiltrosInadimplenciaPme& f) {
    InadimplenciaPme r;
    const Condicoes w = condicoesInadimplencia(f, r.titulo);
    // Each row is an installment and the proposal it belongs to: their codes in the report's order with
    // the amount (the total), then the rest of a batch by those codes.
    ConsultaEmLotes c;
    // The key has two parts, D.cod and S.codigo, which fill %1 and %2 of the batch statement, and
    // D.valor follows them as the total. D.cod and S.codigo are also in the order, so rows with
    // the same due date keep a fixed order.
    c.partesChave = 2;
    c.chaves = QStringLiteral("select D.cod, S.codigo, D.valor\n") + kJuncoesInadimplencia + w.texto() +
               QStringLiteral("\norder by D.vencto, D.cod, S.codigo");
    c.valoresChaves = w.valores;
    c.lote = QStringLiteral("select D.cod, S.codigo, C.fantasia,D.obs,D.doc,D.nf,D.emissao,D.vencto,D.parc\n"
                            "from clientes C, docreceber D, seguros S\n"
                            "where D.cod in (%1) and S.codigo in (%2) and (D.cliente=S.seguradora) "
                            "and (D.cliente=C.codigo) and (D.doc=S.proposta) and (D.nf=S.apolice)");
    r.linhas = std::make_shared<const LinhasEmLotes>(c);
    return r;
}

// --- Campaign ----------------------------------------------------------------------------------------

QString LinhaFiliaisPme(const QString& textoFilial, const QString& usuario, const QString& textoStatus) {
    // For example, with no branch typed, a user with branches "A" and "B", and status text
    // "Ativo", the line is "FILIAL: A / B - Status: Ativo".
    QString linha = QStringLiteral("FILIAL: ");
    if (!textoFilial.isEmpty()) {
        linha += textoFilial;
    } else {
        QStringList nomes;
        for (const FilialUsuario& fu : FiliaisUsuario(usuario))
            nomes << fu.fantasia;
        linha += nomes.join(QStringLiteral(" / "));
    }
    if (!textoStatus.isEmpty())
        linha += QStringLiteral(" - Status: ") + textoStatus;
    return linha;
}

// Expects the grades in ascending order of lives, as the campaign's statement reads them. The last
// grade whose threshold does not exceed the lives wins, and below the first threshold the first
// grade's value applies. With grades (1, 50), (5, 120) and (10, 300), 7 lives give 120 and 12
// lives give 300. No grades give a default Dinheiro.
Dinheiro ValorCampanha(const QList<GradeCampanha>& grades, qlonglong vidas) {
    if (grades.isEmpty())
        return Dinheiro();
    Dinheiro valor = grades.first().valor;
    for (const GradeCampanha& g : grades)
        if (g.vidas <= vidas)
            valor = g.valor;
    return valor;
}

CampanhaPme RelatorioCampanhaPme(const FiltrosCampanhaPme& f) {
    CampanhaPme r;
    r.seguradora = QStringLiteral("SEGURADORA: ") + f.textoSeguradora;
    r.periodo = QStringLiteral("Relatório da Campanha de ") + PeriodoTextoPme(f.textoInicio, f.textoFim);
    r.filiais = LinhaFiliaisPme(f.textoFilial, f.usuario, f.status ? f.textoStatus : QString());
    // With no insurer chosen, code 0 is used both for the grades and for the proposals.
    const int seguradora = f.seguradora.value_or(0);

    QList<GradeCampanha> grades;
    {
        QSqlQuery g =
            Sql::executa(QStringLiteral("select vidas, vlrcomissao from metas_campanha where seguradora = ? "
                                        "order by vidas, codigo"),
                         {seguradora});
        while (g.next())
            grades << GradeCampanha{g.value(0).toInt(), Dinheiro::deDouble(g.value(1).toDouble())};
    }

    Condicoes w;
    w.entre(QStringLiteral("and S.producao between ? and ?"), f.inicio, f.fim);
    w.adiciona(QStringLiteral("and S.seguradora = ?"), seguradora);
    w.adiciona(FiltroFiliais(f.textoFilial, f.usuario, ColunaFilial::SEmpresa));
    if (f.status)
        w.adiciona(QStringLiteral("and S.status_prop = ?"), *f.status);
    // The bands are added per row without COALESCE, so a row with any null band has null lives and
    // is then counted as 0 and skipped.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select S.vendedor,(S.v18+S.v23+S.v28+S.v33+S.v38+S.v43+S.v48+S.v53+S.v58+S.v59) "
                       "as vidas from seguros S\nwhere S.tipo = '01'\n") +
            w.texto() + QStringLiteral("\norder by S.vendedor"),
        w.valores);
    // Per producer: proposals, lives and the amount, in memory before anything is written.
    struct Soma {
        int propostas = 0;
        qlonglong vidas = 0;
        Dinheiro valor;
    };
    QMap<int, Soma> somas;
    while (q.next()) {
        const qlonglong vidas = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
        // Only proposals with at least one life count toward proposals, lives and amount.
        if (vidas <= 0)
            continue;
        Soma& s = somas[q.value(0).toInt()];
        ++s.propostas;
        s.vidas += vidas;
        s.valor += ValorCampanha(grades, vidas);
    }
    QList<LinhaCurvaAbc> linhas;
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        LinhaCurvaAbc l;
        l.vendedor = it.key();
        // Reuses the `curvaabc` columns: pme holds the proposal count, indiv the lives and adesao
        // the campaign amount. They are read back as such, and the join drops producers missing
        // from fornecedores.
        l.pme = it.value().propostas;
        l.indiv = double(it.value().vidas);
        l.adesao = it.value().valor.paraDouble();
        linhas << l;
    }

    PassaPelaCurvaAbc(linhas,
                      QStringLiteral("select C.vendedor,C.pme,C.indiv,C.adesao,F.nome as apelido "
                                     "from curvaabc C, fornecedores F where C.vendedor=F.codigo "
                                     "order by apelido"),
                      [&r](const QSqlQuery& q) {
                          r.linhas << LinhaCampanhaPme{q.value(0).toInt(), q.value(4).toString(),
                                                       q.value(1).toInt(), q.value(2).toLongLong(),
                                                       Dinheiro::deDouble(q.value(3).toDouble())};
                      });
    return r;
}

// --- Production per month -----------------------------------------------------------------------------

std::optional<QDate> MesAno(const QString& texto) {
    // The whole trimmed text must be two digits, a slash and four digits. A single-digit month, a
    // month above 12 or a year of zero gives nullopt.
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1)
        return std::nullopt;
    return QDate(ano, mes, 1);
}

// Returns an empty text when both months are valid and the end is not before the start, so a
// single month passes.
QString ConfereMesAno(const QString& inicio, const QString& fim) {
    const auto a = MesAno(inicio);
    const auto b = MesAno(fim);
    if (!a || !b || *b < *a)
        return QStringLiteral("Período Inválido!");
    return QString();
}

MesAnoPme RelatorioMesAnoPme(const FiltrosMesAnoPme& f) {
    // Repeats the screen's check, so invalid input throws here instead of the empty optionals
    // below being dereferenced.
    if (!ConfereMesAno(f.textoInicio, f.textoFim).isEmpty())
        throw std::invalid_argument("período de meses inválido");
    const QDate inicio = *MesAno(f.textoInicio);
    const QDate fimMes = *MesAno(f.textoFim);
    // The last day of the end month: its first day plus one month minus one day.
    const QDate fim = fimMes.addMonths(1).addDays(-1);

    MesAnoPme r;
    r.periodo = QStringLiteral("Relatório da Produção de ") + PeriodoTextoPme(f.textoInicio, f.textoFim);
    if (f.vendedor)
        r.seguradora = QStringLiteral("Vendedor: ") + f.textoVendedor;
    // When both a seller and an insurer are chosen, the insurer's header replaces the seller's.
    if (f.seguradora)
        r.seguradora = QStringLiteral("SEGURADORA: ") + f.textoSeguradora;
    r.filiais = LinhaFiliaisPme(f.textoFilial, f.usuario, f.status ? f.textoStatus : QString());

    Condicoes w;
    w.entre(QStringLiteral("and S.producao between ? and ?"), inicio, fim);
    if (f.vendedor)
        w.adiciona(QStringLiteral("and S.vendedor = ?"), *f.vendedor);
    if (f.seguradora)
        w.adiciona(QStringLiteral("and S.seguradora = ?"), *f.seguradora);
    w.adiciona(FiltroFiliais(f.textoFilial, f.usuario, ColunaFilial::SEmpresa));
    if (f.status)
        w.adiciona(QStringLiteral("and S.status_prop = ?"), *f.status);
    QSqlQuery q = Sql::executa(
        QStringLiteral("select year(S.producao) as ano, month(S.producao) as mes, ") + kVidasSoma +
            QStringLiteral(" as vidas, ") + kCentavos +
            QStringLiteral(" as centavos\n"
                           "from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F\n"
                           "where S.vendedor=V.codigo and S.seguradora=C.codigo and\n"
                           "S.produto=P.codigo and S.segurado=F.codigo\n"
                           "and S.tipo = '01'\n") +
            w.texto() + QStringLiteral("\ngroup by year(S.producao), month(S.producao)"),
        w.valores);
    // The key year × 12 + month − 1 gives each month one integer, and consecutive months get
    // consecutive keys. The loop below builds its keys the same way.
    QMap<int, QPair<qlonglong, qint64>> porMes;
    while (q.next())
        porMes.insert(q.value(0).toInt() * 12 + q.value(1).toInt() - 1,
                      qMakePair(q.value(2).toLongLong(), q.value(3).toLongLong()));

    QList<LinhaCurvaAbc> linhas;
    int ordem = 0;
    // Every month of the period gets a line. A month without proposals gets the default pair, so 0
    // lives and 0 cents. The running number in vendedor is the order in which the months are read
    // back.
    for (QDate mes = inicio; mes <= fimMes; mes = mes.addMonths(1)) {
        const auto soma = porMes.value(mes.year() * 12 + mes.month() - 1);
        LinhaCurvaAbc l;
        l.vendedor = ++ordem;
        l.mesAno = mes.toString(QStringLiteral("MM/yyyy"));
        l.indiv = double(soma.first);
        l.adesao = Dinheiro::centavos(soma.second).paraDouble();
        linhas << l;
    }

    PassaPelaCurvaAbc(
        linhas,
        QStringLiteral("select C.vendedor,C.mes_ano,C.indiv,C.adesao from curvaabc C order by C.vendedor"),
        [&r](const QSqlQuery& q) {
            r.linhas << LinhaMesAnoPme{q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong(),
                                       Dinheiro::deDouble(q.value(3).toDouble())};
        });
    return r;
}

// --- Lives per insurer ---------------------------------------------------------------------------------

VidasSeguradoraPme RelatorioVidasSeguradoraPme(const FiltrosVidasSeguradoraPme& f) {
    VidasSeguradoraPme r;
    Condicoes w;
    // f.efetivacao chooses whether the period applies to the effective date or to the production
    // date.
    w.entre(f.efetivacao ? QStringLiteral("and S.efetivacao between ? and ?")
                         : QStringLiteral("and S.producao between ? and ?"),
            f.inicio, f.fim);
    r.titulo = (f.efetivacao ? QStringLiteral("Vidas por Seguradora (PME) - Efetivados em ")
                             : QStringLiteral("Vidas por Seguradora (PME) - Produção em ")) +
               PeriodoTextoPme(f.textoInicio, f.textoFim);
    w.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, r.titulo,
                  QStringLiteral(" - ") + f.textoSeguradora);
    r.titulo += w.filiais(f.textoFilial, f.usuario);
    // Groups by insurer name and producer nickname, so proposals whose codes share both names form
    // one line, and min() reports one code for each. The installments are added in whole cents,
    // like the commission.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select F.apelido, C.fantasia, min(S.vendedor), min(S.seguradora), ") + kVidasSoma +
            QStringLiteral(" as vidas, SUM(ROUND(COALESCE(S.vlrparcelas,0) * 100)) as centavos\n"
                           "from seguros S, fornecedores F, clientes C\n"
                           "where S.vendedor=F.codigo and S.seguradora=C.codigo\n"
                           "and S.tipo = '01'\n") +
            w.texto() +
            QStringLiteral("\nGROUP BY C.fantasia, F.apelido\nORDER BY C.fantasia ASC, vidas DESC"),
        w.valores);
    while (q.next())
        r.linhas << QVariantMap{
            {QStringLiteral("apelido"), q.value(0).toString()},
            {QStringLiteral("fantasia"), q.value(1).toString()},
            {QStringLiteral("vendedor"), q.value(2).toInt()},
            {QStringLiteral("seguradora"), q.value(3).toInt()},
            {QStringLiteral("vidas"), q.value(4).toLongLong()},
            {QStringLiteral("vlrparcelas"), Dinheiro::centavos(q.value(5).toLongLong()).paraDouble()}};
    return r;
}

/*
 * Builds the statements of the general production report and of the ABC curves from a
 * FiltrosProducao, and turns their rows into the report structures. condicoesBase returns the
 * WHERE clause with the period line first and its bound values in placeholder order. Each report
 * then inserts or appends its own fixed fragments; a fragment is inserted ahead of existing ones
 * only when it binds nothing, so the values stay aligned with the placeholders. Money is summed in
 * the database as whole cents and converted once through Dinheiro. The curve runs compute their
 * pivot in memory, write it to `curvaabc` while a TravaCurvaAbc is held, and read the ranking back
 * joined with the registry before that guard leaves scope.
 */
#include "production/individual_auto/core/RelatoriosProducao.h"

#include "access/Filiais.h"
#include "data/CurvaAbc.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "registries/core/TipoProduto.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace {

// A statement's WHERE clause: fixed fragments and the values to bind to their placeholders.
struct CondicoesProducao {
    // Fragments in statement order. texto() joins them with newlines, so each fragment must be a
    // complete piece of the clause.
    QStringList sql;
    QVariantList valores;
    // Keeps a one-placeholder fragment and its value together, so the bind order always follows
    // the fragment order.
    void adiciona(const QString& fragmento, const QVariant& valor) {
        sql << fragmento;
        valores << valor;
    }
    QString texto() const { return sql.join(QLatin1Char('\n')); }
};

// The period line and the filter lines common to every run (on `seguros` under the alias S), in the
// order insurer, branch, seller, channel, origin. The branch condition comes from FiltroFiliais when a
// branch is chosen, or always when `filiaisDoUsuario` (the curves).
CondicoesProducao condicoesBase(const FiltrosProducao& f, bool filiaisDoUsuario,
                                QString* tituloFilial = nullptr) {
    CondicoesProducao c;
    // Element 0 is always the WHERE line, with two placeholders bound to start and end. Callers
    // insert kSemCanceladas at index 1, right after it.
    c.sql << (f.efetivacao ? QStringLiteral("where S.efetivacao between ? and ?")
                           : QStringLiteral("where S.producao between ? and ?"));
    c.valores << f.inicio << f.fim;
    if (f.seguradora)
        c.adiciona(QStringLiteral("and S.seguradora = ?"), *f.seguradora);
    // The general report filters by branch only when one was typed. The curves pass
    // filiaisDoUsuario, so an empty branch means the user's branches. tituloFilial is written only
    // here, so it stays empty when no branch condition is added.
    if (!f.textoFilial.isEmpty() || filiaisDoUsuario) {
        const CondicaoFiliais filiais = FiltroFiliais(f.textoFilial, f.usuario, ColunaFilial::SEmpresa);
        c.sql << filiais.sql;
        c.valores << filiais.valores;
        if (tituloFilial)
            *tituloFilial = filiais.titulo;
    }
    if (f.vendedor)
        c.adiciona(QStringLiteral("and S.vendedor = ?"), *f.vendedor);
    if (f.canal)
        c.adiciona(QStringLiteral("and S.canalV = ?"), *f.canal);
    if (f.origem)
        c.adiciona(QStringLiteral("and S.origemV = ?"), *f.origem);
    return c;
}

// Binds no value, so it can be inserted anywhere in the fragment list without shifting c.valores.
const QString kSemCanceladas = QStringLiteral("and S.status_prop NOT IN (7,8)");

// The title pieces of the general report for each filter, in the filter order; `sufixo` follows the
// period and the insurer, branch and seller pieces.
QString tituloFiltros(const FiltrosProducao& f, const QString& tituloFilial, const QString& sufixo) {
    QString t;
    // Channel and origin never take the suffix. In the general curve the suffix is " (por Valor)"
    // or " (por Vidas)", so a chosen insurer prints " - <name> (por Valor)".
    if (f.seguradora)
        t += QStringLiteral(" - ") + f.textoSeguradora + sufixo;
    if (!f.textoFilial.isEmpty())
        t += tituloFilial + sufixo;
    if (f.vendedor)
        t += QStringLiteral(" - ") + f.textoVendedor + sufixo;
    if (f.canal)
        t += QStringLiteral(" - Canal da Venda: ") + f.textoCanal;
    if (f.origem)
        t += QStringLiteral(" - Origem da Venda: ") + f.textoOrigem;
    return t;
}

// The column of `curvaabc` of a product type in the general curve (-1: none).
int colunaDoTipo(const QString& tipo) {
    // The index is the position in the pivot array and in the destination list of
    // CurvaAbcProducaoGeral (pme, indiv, adesao, autos, re, consorcio, cartao, vidas), not the
    // type's numeric order. So "05" goes to column 2 and "03" to column 3, and "08" goes to 6 and
    // "07" to 7.
    static const QHash<QString, int> colunas = {{QStringLiteral("01"), 0}, {QStringLiteral("02"), 1},
                                                {QStringLiteral("05"), 2}, {QStringLiteral("03"), 3},
                                                {QStringLiteral("04"), 4}, {QStringLiteral("06"), 5},
                                                {QStringLiteral("08"), 6}, {QStringLiteral("07"), 7}};
    return colunas.value(tipo, -1);
}

// Lives of one proposal by its type (company plan: the age bands; individual and adhesion: the holder
// and each dependant; credit card: none; the other lines: one).
const QString kVidasProposta = QStringLiteral(
    "CASE S.tipo WHEN '01' THEN COALESCE(S.v18,0)+COALESCE(S.v23,0)+COALESCE(S.v28,0)+COALESCE(S.v33,0)"
    "+COALESCE(S.v38,0)+COALESCE(S.v43,0)+COALESCE(S.v48,0)+COALESCE(S.v53,0)+COALESCE(S.v58,0)"
    "+COALESCE(S.v59,0) "
    "WHEN '02' THEN 1 + (SELECT COUNT(*) FROM seguros_idterceiros T WHERE T.seguro = S.codigo) "
    "WHEN '05' THEN 1 + (SELECT COUNT(*) FROM seguros_idterceiros T WHERE T.seguro = S.codigo) "
    "WHEN '08' THEN 0 ELSE 1 END");

// Rounds each proposal to whole cents before summing, so Dinheiro::centavos gets an exact integer.
// For example, 12.34 and 0.10 give 1234 + 10 = 1244 cents. A NULL value counts as 0.
const QString kCentavos = QStringLiteral("SUM(ROUND(COALESCE(S.vlrcomissionado,0) * 100))");

// Each line's condition on the proposal type and its word in the title.
const struct {
    LinhaCurva linha;
    const char* tipos;
    const char* palavra;
} kTiposCurvaLinha[] = {{LinhaCurva::Individual, "and S.tipo = '02'", "Individual"},
                        {LinhaCurva::Adesao, "and S.tipo = '05'", "Adesão"},
                        {LinhaCurva::Auto, "and S.tipo = '03'", "Auto"},
                        {LinhaCurva::RE, "and S.tipo = '04'", "RE"},
                        {LinhaCurva::Consorcio, "and S.tipo = '06'", "Consórcio"},
                        {LinhaCurva::Vidas, "and (S.tipo = '07' or S.tipo = '17')", "Vidas"}};

} // namespace

QString NomeLinhaProducao(const QString& tipo) {
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("01"), QStringLiteral("PME")},
        {QStringLiteral("02"), QStringLiteral("INDIVIDUAL")},
        {QStringLiteral("03"), QStringLiteral("AUTOS")},
        {QStringLiteral("04"), QStringLiteral("RE")},
        {QStringLiteral("05"), QStringLiteral("ADESÃO")},
        {QStringLiteral("06"), QStringLiteral("CONSÓRCIO")},
        {QStringLiteral("07"), QStringLiteral("VIDAS")},
        {QStringLiteral("08"), QStringLiteral("CARTÃO DE CRÉDITO")}};
    const auto it = nomes.constFind(tipo);
    // Types not in the table fall back to the product-type registry's description.
    return it != nomes.constEnd() ? *it : TipoProduto::descricao(tipo);
}

ProducaoGeral RelatorioProducaoGeral(const FiltrosProducao& f) {
    ProducaoGeral r;
    QString tituloFilial;
    CondicoesProducao c = condicoesBase(f, false, &tituloFilial);
    // Index 1 puts the status exclusion right after the period line. It adds no value, so
    // c.valores still matches the placeholders.
    c.sql.insert(1, kSemCanceladas);
    r.titulo = (f.efetivacao ? QStringLiteral("Relatório de Efetivados em ")
                             : QStringLiteral("Relatório de Produção em ")) +
               f.textoInicio + QStringLiteral(" à ") + f.textoFim + tituloFiltros(f, tituloFilial, QString());

    // One row per type present, ordered by type code. Counts and cents come from the same grouped
    // rows, so the totals below equal the sum of the lines.
    QSqlQuery q = Sql::executa(QStringLiteral("select S.tipo, count(*) as qtd, ") + kCentavos +
                                   QStringLiteral(" as centavos from seguros S\n") + c.texto() +
                                   QStringLiteral("\ngroup by S.tipo order by S.tipo"),
                               c.valores);
    // The goal key is MMYYYY of the end date, zero-padded: month 3 gives "03" followed by the
    // four-digit year.
    const QString referencia = QStringLiteral("%1%2")
                                   .arg(f.fim.month(), 2, 10, QLatin1Char('0'))
                                   .arg(f.fim.year(), 4, 10, QLatin1Char('0'));
    while (q.next()) {
        LinhaProducaoGeral l;
        l.tipo = q.value(0).toString();
        l.nome = NomeLinhaProducao(l.tipo);
        l.quantidade = q.value(1).toInt();
        l.valor = Dinheiro::centavos(q.value(2).toLongLong());
        r.linhas << l;
        r.quantidade += l.quantidade;
        r.total += l.valor;
    }
    // Goals are looked up after the main query has been consumed, one lookup per type line.
    for (LinhaProducaoGeral& l : r.linhas) {
        const QVariant meta =
            Sql::valor(QStringLiteral("select qtd from metas where referencia = ? and opcao = ? limit 1"),
                       {referencia, l.tipo});
        // A missing goal row or a NULL qtd leaves the goal at 0.
        l.meta = meta.isValid() && !meta.isNull() ? meta.toDouble() : 0;
        // meta is a double, so this is not integer division: 30 proposals against a goal of 40
        // give 75. A zero goal gives 0 instead of dividing by zero.
        l.percentual = l.meta > 0 ? l.quantidade / l.meta * 100 : 0;
    }
    return r;
}

CurvaGeral CurvaAbcProducaoGeral(const FiltrosProducao& f, MedidaCurva medida, ParteCurva parte) {
    CurvaGeral r;
    QString tituloFilial;
    CondicoesProducao c = condicoesBase(f, false, &tituloFilial);
    c.sql.insert(1, kSemCanceladas);
    // The suffix goes after the period and again after each insurer, branch and seller piece of
    // the title.
    const QString sufixo =
        medida == MedidaCurva::Valor ? QStringLiteral(" (por Valor)") : QStringLiteral(" (por Vidas)");
    r.titulo = (f.efetivacao ? QStringLiteral("Curva ABC dos Efetivados de ")
                             : QStringLiteral("Curva ABC da Produção de ")) +
               f.textoInicio + QStringLiteral(" à ") + f.textoFim + sufixo +
               tituloFiltros(f, tituloFilial, sufixo);

    // The party is either the seller or the branch column. In both cases its code becomes the
    // pivot key and is written to curvaabc's vendedor column.
    const QString coluna =
        parte == ParteCurva::Vendedor ? QStringLiteral("S.vendedor") : QStringLiteral("S.empresa");
    // Value sums whole cents; lives sums kVidasProposta over the proposals.
    const QString medidaSql =
        medida == MedidaCurva::Valor ? kCentavos : QStringLiteral("SUM(") + kVidasProposta + QLatin1Char(')');
    // The IN list keeps types that have no column out of the sums. Rows with no party are left
    // out, and each row is one party and one type.
    QSqlQuery q = Sql::executa(QStringLiteral("select ") + coluna + QStringLiteral(" as parte, S.tipo, ") +
                                   medidaSql + QStringLiteral(" as medida from seguros S\n") + c.texto() +
                                   QStringLiteral("\nand S.tipo in ('01','02','03','04','05','06','07','08')"
                                                  "\nand ") +
                                   coluna +
                                   QStringLiteral(" is not null"
                                                  "\ngroup by parte, S.tipo order by S.tipo"),
                               c.valores);
    // The pivot, in whole units: centavos by value, lives by lives.
    QMap<int, std::array<std::optional<qint64>, 8>> pivo;
    // Each (party, type) row fills one column. value_or(0) lets repeated rows add up, and a type
    // with no row stays empty rather than 0.
    while (q.next()) {
        const int col = colunaDoTipo(q.value(1).toString());
        if (col < 0)
            continue;
        auto& linha = pivo[q.value(0).toInt()];
        linha[col] = linha[col].value_or(0) + q.value(2).toLongLong();
    }
    // Cents are divided by 100 to give reais, so 123456 becomes 1234.56. Lives stay as counted.
    const double escala = medida == MedidaCurva::Valor ? 100.0 : 1.0;
    QList<LinhaCurvaAbc> linhas;
    // QMap walks the parties by ascending code. The printed order comes later, from curvaabc's
    // total.
    for (auto it = pivo.cbegin(); it != pivo.cend(); ++it) {
        LinhaCurvaAbc l;
        l.vendedor = it.key();
        std::array<std::optional<double>*, 8> destino = {&l.pme, &l.indiv,     &l.adesao, &l.autos,
                                                         &l.re,  &l.consorcio, &l.cartao, &l.vidas};
        // The total is summed in integer units and divided once, not built from the already
        // divided doubles.
        qint64 total = 0;
        for (int i = 0; i < 8; ++i) {
            if (!it.value()[i])
                continue;
            *destino[i] = double(*it.value()[i]) / escala;
            total += *it.value()[i];
        }
        l.total = double(total) / escala;
        linhas << l;
    }

    // Both statements select the same eleven columns in the same order, with the branch one
    // aliasing fantasia as apelido, because the same LeColunas call reads either of them.
    const QString lista =
        parte == ParteCurva::Vendedor
            ? QStringLiteral(
                  "select C.vendedor,C.pme,C.indiv,C.adesao,C.auto,C.re,C.consorcio,C.cartao,C.vidas,"
                  "F.apelido,C.total from curvaabc C, fornecedores F where C.vendedor=F.codigo "
                  "order by total desc")
            : QStringLiteral(
                  "select C.vendedor,C.pme,C.indiv,C.adesao,C.auto,C.re,C.consorcio,C.cartao,C.vidas,"
                  "F.fantasia as apelido,C.total from curvaabc C, empresas F where C.vendedor=F.codigo "
                  "order by total desc");
    // The guard is acquired before the write and lives until the function returns, so it covers
    // both GravaCurvaAbc and the read-back below.
    TravaCurvaAbc trava;
    GravaCurvaAbc(linhas);
    // This is an inner join with the registry, so parties whose code is not in fornecedores (or
    // empresas) are not returned.
    QSqlQuery l = Sql::executa(lista);
    while (l.next()) {
        LinhaCurvaGeral g;
        LeColunas(l, g.codigo, g.pme, g.indiv, g.adesao, g.autos, g.re, g.consorcio, g.cartao, g.vidas,
                  g.apelido, g.total);
        r.linhas << g;
    }
    return r;
}

CurvaLinha CurvaAbcLinha(const FiltrosProducao& f, LinhaCurva linha) {
    CurvaLinha r;
    // Only individual and adhesion count lives and take the administrator filter. The other lines
    // get the status exclusion instead.
    r.comVidas = linha == LinhaCurva::Individual || linha == LinhaCurva::Adesao;
    QString tituloFilial;
    // filiaisDoUsuario is true, so when no branch is typed the user's branches restrict the curve.
    CondicoesProducao c = condicoesBase(f, true, &tituloFilial);
    QString tipos;
    QString palavra;
    // Picks the type condition and the title word of the chosen line from the table.
    for (const auto& t : kTiposCurvaLinha)
        if (t.linha == linha) {
            tipos = QString::fromUtf8(t.tipos);
            palavra = QString::fromUtf8(t.palavra);
        }
    // These fragments come after all of condicoesBase's. Only the administrator fragment binds a
    // value, and it is appended last, so the placeholders stay in order.
    c.sql << tipos;
    if (!r.comVidas)
        c.sql << kSemCanceladas;
    if (r.comVidas && f.administradora)
        c.adiciona(QStringLiteral("and S.administradora = ?"), *f.administradora);

    r.titulo = QStringLiteral("Curva ABC ") + palavra +
               (f.efetivacao ? QStringLiteral(" - Efetivados em ") : QStringLiteral(" - Produção em ")) +
               f.textoInicio + QStringLiteral(" à ") + f.textoFim;
    if (f.seguradora)
        r.titulo += QStringLiteral(" - ") + f.textoSeguradora;
    r.titulo += tituloFilial;
    if (r.comVidas && f.administradora)
        r.titulo += QStringLiteral(" - Administradora: ") + f.textoAdministradora;

    // Per seller: whole cents, the number of proposals, and the sum of each proposal's dependants.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select S.vendedor, ") + kCentavos +
            QStringLiteral(
                " as centavos, count(*) as propostas, "
                "sum((select count(*) from seguros_idterceiros T where T.seguro = S.codigo)) as dependentes "
                "from seguros S\n") +
            c.texto() + QStringLiteral("\ngroup by S.vendedor"),
        c.valores);
    QList<LinhaCurvaAbc> linhas;
    while (q.next()) {
        LinhaCurvaAbc l;
        l.vendedor = q.value(0).toInt();
        // curvaabc's pme column carries the value in reais and indiv the lives; lines other than
        // individual and adhesion leave indiv unset.
        l.pme = Dinheiro::centavos(q.value(1).toLongLong()).paraDouble();
        if (r.comVidas)
            l.indiv = double(q.value(2).toLongLong() + q.value(3).toLongLong());
        linhas << l;
    }

    TravaCurvaAbc trava;
    GravaCurvaAbc(linhas);
    // Reads pme back as the value and indiv as the lives, highest value first. Sellers missing
    // from fornecedores drop out of the join.
    QSqlQuery l =
        Sql::executa(QStringLiteral("select C.vendedor,C.pme,C.indiv,F.nome from curvaabc C, fornecedores F "
                                    "where C.vendedor=F.codigo order by pme desc"));
    while (l.next()) {
        LinhaCurvaVendedor v;
        LeColunas(l, v.vendedor, v.valor, v.vidas, v.nome);
        r.linhas << v;
    }
    return r;
}

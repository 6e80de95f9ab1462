/*
 * Builds the statements of the individual/adhesion sales maps and of the auto-line listings:
 * analytic rows, their summaries, batch-read variants, and per-insurer synthetic totals, plus the
 * lookup lists of the filter screens. Each report assembles a Condicoes, whose fragments, bound
 * values and title words grow together in the same order. Its text is appended after a fixed
 * FROM/WHERE join that already opens the where clause, which is why every fragment begins with
 * "and". Amounts are summed as rounded cents and converted with Dinheiro::centavos. Each batch
 * variant keys its rows with the same condition set as its summary, and that summary can run at
 * the batch listing's Instantaneo, so the counts and the rows come from the same moment.
 */
#include "production/individual_auto/core/RelatoriosVendas.h"

#include "access/Filiais.h"
#include "data/Sql.h"
#include "production/pme/core/TextoDoCodigo.h"
#include "routines/Documentos.h"

#include <QSqlQuery>
#include <QVariantList>

namespace {

QString periodoTitulo(const QString& prefixo, const PeriodoFiltro& p) {
    return prefixo + p.textoInicio + QStringLiteral(" à ") + p.textoFim;
}

// A statement's conditions: fixed fragments and the values to bind to their placeholders, and the
// words each of them adds to the title.
struct Condicoes {
    // Fragments in statement order. Each placeholder's value is pushed by the same call that adds
    // its fragment, so the bind order follows the fragment order.
    QStringList sql;
    QVariantList valores;
    // Title words, appended in the order the conditions are added.
    QString titulo;
    void adiciona(const QString& fragmento, const QVariant& valor) {
        sql << fragmento;
        valores << valor;
    }
    // A period fragment has two placeholders, bound to the start and then the end.
    void adiciona(const QString& fragmento, const PeriodoFiltro& p) {
        sql << fragmento;
        valores << p.inicio << p.fim;
    }
    // Adds the branch condition's fragments and values as they come; the branch title is added
    // separately by filiais.
    void adiciona(const CondicaoFiliais& c) {
        sql << c.sql;
        valores << c.valores;
    }
    // `fragmento` on the period when it applies; `prefixo` and the period on the title.
    void periodo(const QString& fragmento, const PeriodoFiltro& p, const QString& prefixo) {
        // A period that does not apply adds neither SQL nor title.
        if (!p.aplica())
            return;
        adiciona(fragmento, p);
        titulo += periodoTitulo(prefixo, p);
    }
    // `fragmento` on the chosen code, `rotulo` and the choice's text on the title; false when nothing
    // was chosen.
    bool escolha(const QString& fragmento, const std::optional<int>& codigo, const QString& rotulo,
                 const QString& texto) {
        if (!codigo)
            return false;
        adiciona(fragmento, *codigo);
        // Only the code is bound; the label and the shown text go on the title.
        titulo += rotulo + texto;
        return true;
    }
    // The chosen branch's proposals, or those of the user's branches.
    void filiais(const QString& filial, const QString& usuario) {
        // Called unconditionally: when no branch is typed, FiltroFiliais gives the user's
        // branches.
        const CondicaoFiliais c = FiltroFiliais(filial, usuario, ColunaFilial::SEmpresa);
        adiciona(c);
        titulo += c.titulo;
    }
    QString texto() const { return sql.join(QLatin1Char('\n')); }
};

Dinheiro centavos(const QVariant& v) {
    // A NULL sum, as with no matching rows, converts to 0 cents.
    return Dinheiro::centavos(v.toLongLong());
}

SinteticoVendas sintetico(const QString& de, const Condicoes& c, const QString& titulo) {
    SinteticoVendas r;
    r.titulo = titulo;
    // %1 is empty for the totals and ", C.fantasia" for the per-insurer rows, so both runs share
    // the same FROM, WHERE and values. Column 2 exists only in the second run.
    const QString base =
        QStringLiteral("select count(*) as qtd, sum(round(S.vlrcomissionado * 100)) as total%1\n") + de +
        QLatin1Char('\n') + c.texto();
    // Totals: one row with the count and the cents of every matching proposal.
    QSqlQuery soma = Sql::executa(base.arg(QString()), c.valores);
    if (soma.next()) {
        r.qtd = soma.value(0).toInt();
        r.total = centavos(soma.value(1));
    }
    // One row per insurer, highest total first, with names breaking ties.
    QSqlQuery q =
        Sql::executa(base.arg(QStringLiteral(", C.fantasia")) +
                         QStringLiteral("\ngroup by C.codigo, C.fantasia\norder by total desc, C.fantasia"),
                     c.valores);
    while (q.next())
        r.linhas << LinhaSinteticoVendas{q.value(2).toString(), q.value(0).toInt(), centavos(q.value(1))};
    return r;
}

// ---- Individual / adhesion ----

const char* const kTipoInd[] = {"and S.tipo = '02'", "and S.tipo = '05'"};

// The proposal type (individual or adhesion) and the payment form, first in both maps' conditions.
void tipoEPagamento(const FiltroMapaVendas& f, Condicoes& c) {
    // Index 1 for adhesion ("05"), 0 for individual ("02").
    c.sql << QString::fromLatin1(kTipoInd[f.adesao ? 1 : 0]);
    // Boleto keeps only formapgtoA 'BB', and CartaoAVista keeps every other form. Any other choice
    // adds no payment condition.
    if (f.pagamento == FormaPagamentoFiltro::Boleto)
        c.sql << QStringLiteral("and S.formapgtoA = 'BB'");
    else if (f.pagamento == FormaPagamentoFiltro::CartaoAVista)
        c.sql << QStringLiteral("and S.formapgtoA <> 'BB'");
}

// The chosen status, or every status but 7.
void statusMapa(const FiltroMapaVendas& f, Condicoes& c) {
    // With no status chosen, only status 7 is left out; the auto listing leaves out 7 and 8.
    if (!c.escolha(QStringLiteral("and S.status_prop = ?"), f.status, QStringLiteral(" - Status: "),
                   f.textoStatus))
        c.sql << QStringLiteral("and S.status_prop <> 7");
}

// The analytic conditions in the statement's order, and the title pieces that go with them.
Condicoes condicoesMapa(const FiltroMapaVendas& f, QString* titulo) {
    Condicoes c;
    // This order is the placeholder order. Type and payment bind nothing, then come the cadastro,
    // production and effective periods, administrator, branches, insurer, entity, seller and
    // status.
    tipoEPagamento(f, c);
    c.periodo(QStringLiteral("and (S.data_operacao between ? and ?)"), f.cadastro,
              QStringLiteral(" - Cadastro em "));
    c.periodo(QStringLiteral("and (S.producao between ? and ?)"), f.producao,
              QStringLiteral(" - Produção: "));
    c.periodo(QStringLiteral("and (S.efetivacao between ? and ?)"), f.efetivacao,
              QStringLiteral(" - Vigência: "));
    c.escolha(QStringLiteral("and S.administradora = ?"), f.administradora,
              QStringLiteral(" - Administradora: "), f.textoAdministradora);
    c.filiais(f.textoFilial, f.usuario);
    c.escolha(QStringLiteral("and S.seguradora = ?"), f.seguradora, QStringLiteral(" - Seguradora: "),
              f.textoSeguradora);
    c.escolha(QStringLiteral("and S.entidade = ?"), f.entidade, QStringLiteral(" - Entidade: "),
              f.textoEntidade);
    c.escolha(QStringLiteral("and S.vendedor = ?"), f.vendedor, QStringLiteral(" - Produtor: "),
              f.textoVendedor);
    statusMapa(f, c);
    if (titulo)
        *titulo = (f.adesao ? QStringLiteral("Mapa de Vendas - Adesão")
                            : QStringLiteral("Mapa de Vendas - Individual")) +
                  c.titulo;
    return c;
}

// Inner joins: a proposal without its seller, insurer, product or insured row is neither listed
// nor counted.
const QString kDeMapa = QStringLiteral(
    "from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F\n"
    "where S.vendedor=V.codigo and S.seguradora=C.codigo and S.produto=P.codigo and S.segurado=F.codigo");
// The holder plus each dependant, so a proposal with two dependants counts 3 lives.
const QString kVidas =
    QStringLiteral("(select count(*) from seguros_idterceiros T where T.seguro = S.codigo) + 1");

// ---- Auto line ----

QStringList linhaAuto(LinhaSeguro l) {
    // Vidas splits its parenthesised OR over two fragments, which texto() joins with a newline.
    // Neither fragment binds a value.
    switch (l) {
    case LinhaSeguro::Auto:
        return {QStringLiteral("and S.tipo = '03'")};
    case LinhaSeguro::RE:
        return {QStringLiteral("and S.tipo = '04'")};
    case LinhaSeguro::Consorcio:
        return {QStringLiteral("and S.tipo = '06'")};
    case LinhaSeguro::Vidas:
        return {QStringLiteral("and (S.tipo = '07'"), QStringLiteral("or S.tipo = '17')")};
    }
    // A line not handled by the switch adds no type condition.
    return {};
}

Condicoes condicoesAuto(const FiltroSegurosAuto& f, QString* titulo) {
    Condicoes c;
    c.sql << linhaAuto(f.linha);
    c.periodo(QStringLiteral("and S.producao between ? and ?"), f.producao,
              QStringLiteral(" Comercializados em "));
    c.periodo(QStringLiteral("and S.efetivacao between ? and ?"), f.efetivacao,
              QStringLiteral(" Vigentes em "));
    // The status title drops the first three characters of the shown text. With no status chosen,
    // statuses 7 and 8 are left out.
    if (!c.escolha(QStringLiteral("and S.status_prop = ?"), f.status, QStringLiteral(" - Status: "),
                   f.textoStatus.mid(3)))
        c.sql << QStringLiteral("and S.status_prop NOT IN (7,8)");
    c.escolha(QStringLiteral("and S.seguradora = ?"), f.seguradora, QStringLiteral(" - "), f.textoSeguradora);
    c.escolha(QStringLiteral("and S.produto = ?"), f.produto, QStringLiteral(" - "), f.textoProduto);
    c.filiais(f.textoFilial, f.usuario);
    c.escolha(QStringLiteral("and S.vendedor = ?"), f.vendedor, QStringLiteral(" - "), f.textoVendedor);
    if (titulo)
        *titulo = QStringLiteral("Relatório - Seguros Autos") + c.titulo;
    return c;
}

const QString kDeAuto = QStringLiteral(
    "from seguros S, empresas E, clientes C, fornecedores V, seguros_clientes N\n"
    "where S.empresa=E.codigo and S.seguradora=C.codigo and S.vendedor=V.codigo and S.segurado=N.codigo");

// An empty text returns nothing without querying. Otherwise the text goes through NomeGravado
// before it is bound.
std::optional<int> codigoPorTexto(const char* sql, const QString& texto) {
    if (texto.isEmpty())
        return std::nullopt;
    return Sql::inteiro(QString::fromLatin1(sql), {NomeGravado(texto)});
}

} // namespace

QString NomeAcomodacao(const QString& acomodacao) {
    // Codes "A" and "E" get their names; any other code is handled by TextoDoCodigo.
    return TextoDoCodigo(acomodacao, {{"A", "APARTAMENTO"}, {"E", "ENFERMARIA"}});
}

namespace {

// `texto` with `valores` on the program's connection, or at `momento` when there is one.
QSqlQuery consultaEm(Instantaneo* momento, const QString& texto, const QVariantList& valores) {
    // A null momento runs the statement on the program's connection.
    return momento ? momento->executa(texto, valores) : Sql::executa(texto, valores);
}

ResumoMapaVendas resumoMapa(const FiltroMapaVendas& f, Instantaneo* momento) {
    ResumoMapaVendas r;
    // Uses the same conditions and joins as the listing, so the count, cents and lives match its
    // rows.
    const Condicoes c = condicoesMapa(f, &r.titulo);
    QSqlQuery q = consultaEm(momento,
                             QStringLiteral("select count(*), sum(round(S.vlrcomissionado * 100)), sum(") +
                                 kVidas + QStringLiteral(")\n") + kDeMapa + QLatin1Char('\n') + c.texto(),
                             c.valores);
    if (q.next()) {
        r.qtd = q.value(0).toInt();
        r.total = centavos(q.value(1));
        // NULL sums, when there are no rows, read as 0.
        r.vidas = q.value(2).toInt();
    }
    return r;
}

} // namespace

ResumoMapaVendas ResumoMapa(const FiltroMapaVendas& f) {
    return resumoMapa(f, nullptr);
}

ResumoMapaVendas ResumoMapa(const FiltroMapaVendas& f, const LinhasEmLotes& linhas) {
    // Counts at the moment (Instantaneo) of the batch listing, so the summary covers the rows its
    // pages will read.
    return resumoMapa(f, linhas.instantaneo().get());
}

namespace {

// The analytic map's columns after the proposal's code, and the rows' order.
const QString kColunasMapa =
    QStringLiteral("S.proposta, S.vendedor, S.producao, S.efetivacao,\n"
                   "round(S.vlrcomissionado * 100), S.acomodacao, V.apelido, C.fantasia, P.nome,\n"
                   "F.nome as nomesegurado, F.fone1, F.cnpj_cpf, F.email, S.formapgtoA, ") +
    kVidas + QStringLiteral(" as vidas\n");

QString ordemMapa(const FiltroMapaVendas& f) {
    // S.codigo breaks ties, so rows with the same name, or the same production and proposal, keep
    // a fixed order.
    return f.porNome ? QStringLiteral("\norder by F.nome, S.codigo")
                     : QStringLiteral("\norder by S.producao, S.proposta, S.codigo");
}

// A row of the map from its values by column: `valor(0)` the code, then the columns of kColunasMapa.
template <class Valor> LinhaMapaVendas linhaMapa(const Valor& valor) {
    LinhaMapaVendas l;
    // Index 0 is S.codigo; indexes 1 to 15 follow kColunasMapa's order, so a column added there
    // needs its index here.
    l.codigo = valor(0).toInt();
    l.proposta = valor(1).toString();
    l.vendedor = valor(2).toInt();
    l.producao = Sql::data(valor(3));
    l.efetivacao = Sql::data(valor(4));
    // Column 5 is round(vlrcomissionado * 100), which is already whole cents.
    l.valor = centavos(valor(5));
    l.acomodacao = valor(6).toString();
    l.apelido = valor(7).toString();
    l.seguradora = valor(8).toString();
    l.plano = valor(9).toString();
    l.segurado = valor(10).toString();
    l.fone = valor(11).toString();
    l.cpf = valor(12).toString();
    l.email = valor(13).toString();
    l.formaPgto = valor(14).toString();
    l.vidas = valor(15).toInt();
    return l;
}

} // namespace

QList<LinhaMapaVendas> LinhasMapa(const FiltroMapaVendas& f) {
    const Condicoes c = condicoesMapa(f, nullptr);
    QSqlQuery q = Sql::executa(QStringLiteral("select S.codigo, ") + kColunasMapa + kDeMapa +
                                   QLatin1Char('\n') + c.texto() + ordemMapa(f),
                               c.valores);
    QList<LinhaMapaVendas> r;
    while (q.next())
        r << linhaMapa([&q](int i) { return q.value(i); });
    return r;
}

std::shared_ptr<const LinhasEmLotes> LinhasMapaEmLotes(const FiltroMapaVendas& f) {
    const Condicoes c = condicoesMapa(f, nullptr);
    ConsultaEmLotes consulta;
    // The key statement carries all the conditions, their values and the order, but selects only
    // the codes.
    consulta.chaves =
        QStringLiteral("select S.codigo\n") + kDeMapa + QLatin1Char('\n') + c.texto() + ordemMapa(f);
    consulta.valoresChaves = c.valores;
    // The batch statement repeats the joins but binds no condition values; %1 takes the codes of a
    // batch.
    consulta.lote = QStringLiteral("select S.codigo, ") + kColunasMapa + kDeMapa +
                    QStringLiteral("\nand S.codigo in (%1)");
    return std::make_shared<const LinhasEmLotes>(consulta);
}

LinhaMapaVendas LinhaMapaEmLotes(const LinhasEmLotes& linhas, qsizetype linha) {
    // Column 0 is the row's key. LinhasEmLotes::valor counts the columns after the code, hence i -
    // 1.
    return linhaMapa(
        [&](int i) { return i == 0 ? QVariant(linhas.chave(linha)) : linhas.valor(linha, i - 1); });
}

namespace {

// The synthetic maps' shared conditions, in this order, with their parts of the title: production and
// effective periods, insurer, seller and the branches.
void condicoesSinteticas(const FiltroVendas& f, Condicoes& c) {
    // Period, insurer, seller, then branch: the fragment order and the title order match the order
    // of the values pushed.
    c.periodo(QStringLiteral("and (S.producao between ? and ?)"), f.producao,
              QStringLiteral(" - Produção: "));
    c.periodo(QStringLiteral("and (S.efetivacao between ? and ?)"), f.efetivacao,
              QStringLiteral(" - Vigência: "));
    c.escolha(QStringLiteral("and S.seguradora = ?"), f.seguradora, QStringLiteral(" - "), f.textoSeguradora);
    c.escolha(QStringLiteral("and S.vendedor = ?"), f.vendedor, QStringLiteral(" - "), f.textoVendedor);
    c.filiais(f.textoFilial, f.usuario);
}

} // namespace

SinteticoVendas SinteticoMapa(const FiltroMapaVendas& f) {
    // Type, payment, production, effective date, insurer, seller, branch and status.
    Condicoes c;
    tipoEPagamento(f, c);
    condicoesSinteticas(f, c);
    statusMapa(f, c);
    // Joins only clientes, for the insurer's name, which the per-insurer rows are grouped by.
    return sintetico(QStringLiteral("from seguros S, clientes C\nwhere S.seguradora=C.codigo"), c,
                     (f.adesao ? QStringLiteral("Mapa de Vendas Sintético - Adesão")
                               : QStringLiteral("Mapa de Vendas Sintético - Individual")) +
                         c.titulo);
}

namespace {

ResumoSegurosAuto resumoSegurosAuto(const FiltroSegurosAuto& f, Instantaneo* momento) {
    ResumoSegurosAuto r;
    // Uses the same conditions as the auto listing, so the count and cents match its rows.
    const Condicoes c = condicoesAuto(f, &r.titulo);
    QSqlQuery q = consultaEm(momento,
                             QStringLiteral("select count(*), sum(round(S.vlrcomissionado * 100))\n") +
                                 kDeAuto + QLatin1Char('\n') + c.texto(),
                             c.valores);
    if (q.next()) {
        r.qtd = q.value(0).toInt();
        r.total = centavos(q.value(1));
    }
    return r;
}

} // namespace

ResumoSegurosAuto ResumoSegurosAutoAnalitico(const FiltroSegurosAuto& f) {
    return resumoSegurosAuto(f, nullptr);
}

ResumoSegurosAuto ResumoSegurosAutoAnalitico(const FiltroSegurosAuto& f, const LinhasEmLotes& linhas) {
    // Counts at the batch listing's moment, as ResumoMapa does.
    return resumoSegurosAuto(f, linhas.instantaneo().get());
}

namespace {

// Thirteen columns, read by indexes 0 to 12 in linhaListagemAuto. The batch statement puts
// S.codigo in front of them.
const QString kColunasAuto =
    QStringLiteral("S.producao, S.efetivacao, N.nome, C.fantasia, V.apelido, S.proposta, S.apolice,\n"
                   "S.veiculo, round(S.vlrcomissionado * 100), S.parcA, S.comA, S.descA,\n"
                   "round(S.vlrparcelas * 100)\n");
// S.codigo breaks ties between rows with the same production and proposal.
const QString kOrdemAuto = QStringLiteral("\norder by S.producao, S.proposta, S.codigo");

// A row of the auto listing from its values by column, those of kColunasAuto.
template <class Valor> LinhaSegurosAuto linhaListagemAuto(const Valor& valor) {
    LinhaSegurosAuto l;
    l.producao = Sql::data(valor(0));
    l.efetivacao = Sql::data(valor(1));
    l.segurado = valor(2).toString();
    l.seguradora = valor(3).toString();
    l.vendedor = valor(4).toString();
    l.proposta = valor(5).toString();
    l.apolice = valor(6).toString();
    l.veiculo = valor(7).toString();
    // Premium and installment value arrive as whole cents; comA and descA are rates read as
    // doubles.
    l.premio = centavos(valor(8));
    l.parcelas = valor(9).toInt();
    l.comissao = Taxa::deDouble(valor(10).toDouble());
    l.desconto = Taxa::deDouble(valor(11).toDouble());
    l.valorParcela = centavos(valor(12));
    return l;
}

} // namespace

QList<LinhaSegurosAuto> LinhasSegurosAuto(const FiltroSegurosAuto& f) {
    const Condicoes c = condicoesAuto(f, nullptr);
    // There is no code column here, so index 0 is producao.
    QSqlQuery q = Sql::executa(QStringLiteral("select ") + kColunasAuto + kDeAuto + QLatin1Char('\n') +
                                   c.texto() + kOrdemAuto,
                               c.valores);
    QList<LinhaSegurosAuto> r;
    while (q.next())
        r << linhaListagemAuto([&q](int i) { return q.value(i); });
    return r;
}

std::shared_ptr<const LinhasEmLotes> LinhasSegurosAutoEmLotes(const FiltroSegurosAuto& f) {
    const Condicoes c = condicoesAuto(f, nullptr);
    ConsultaEmLotes consulta;
    consulta.chaves =
        QStringLiteral("select S.codigo\n") + kDeAuto + QLatin1Char('\n') + c.texto() + kOrdemAuto;
    consulta.valoresChaves = c.valores;
    // %1 takes the codes of a batch; the conditions are bound only on the key statement.
    consulta.lote = QStringLiteral("select S.codigo, ") + kColunasAuto + kDeAuto +
                    QStringLiteral("\nand S.codigo in (%1)");
    return std::make_shared<const LinhasEmLotes>(consulta);
}

LinhaSegurosAuto LinhaSegurosAutoEmLotes(const LinhasEmLotes& linhas, qsizetype linha) {
    // Unlike the map, the index maps straight onto kColunasAuto, because valor already skips the
    // code column.
    return linhaListagemAuto([&](int i) { return linhas.valor(linha, i); });
}

SinteticoVendas SinteticoSegurosAuto(const FiltroSegurosAuto& f) {
    Condicoes c;
    // The status exclusion is fixed here; no status or product condition is added, only the line
    // and the shared conditions.
    c.sql << QStringLiteral("and S.status_prop NOT IN (7,8)") << linhaAuto(f.linha);
    condicoesSinteticas(f, c);
    return sintetico(QStringLiteral("from seguros S, clientes C\nwhere S.seguradora=C.codigo"), c,
                     QStringLiteral("Relatório - Seguros Autos") + c.titulo);
}

QStringList CabecalhosPlanilhaAuto() {
    // Thirteen headings for the thirteen columns, in the sheet's own order, where "Vigência" comes
    // after "Apólice" rather than after "Produção".
    return {
        QStringLiteral("Produção"),     QStringLiteral("Nome do Segurado"), QStringLiteral("Seguradora"),
        QStringLiteral("Produtor"),     QStringLiteral("Proposta"),         QStringLiteral("Apólice"),
        QStringLiteral("Vigência"),     QStringLiteral("Veículo"),          QStringLiteral("Prêmio Liquido"),
        QStringLiteral("Parcelas"),     QStringLiteral("Comissão"),         QStringLiteral("Desconto"),
        QStringLiteral("Valor Parcela")};
}

namespace ListaVendas {

QStringList produtosAtivos() {
    // Names of the active products, in alphabetical order.
    return Sql::textos(QStringLiteral("SELECT nome FROM produtos WHERE ativo = 'S' ORDER BY nome"));
}

std::optional<int> produtoAtivo(const QString& nome) {
    // The lowest code among active products with that name. An empty name gives nothing without
    // running a query.
    return codigoPorTexto(
        "SELECT codigo FROM produtos WHERE ativo = 'S' AND nome = ? ORDER BY codigo LIMIT 1", nome);
}

QStringList entidades() {
    return Sql::textos(QStringLiteral("SELECT nome FROM entidades WHERE ativo = 'S' ORDER BY nome"));
}

std::optional<int> entidade(const QString& nome) {
    // Same as produtoAtivo, but for active entities.
    return codigoPorTexto(
        "SELECT codigo FROM entidades WHERE ativo = 'S' AND nome = ? ORDER BY codigo LIMIT 1", nome);
}

} // namespace ListaVendas

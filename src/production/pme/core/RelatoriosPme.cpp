#include "production/pme/core/RelatoriosPme.h"

#include "access/Filiais.h"
#include "data/CurvaAbc.h"
#include "data/Sql.h"
#include "production/pme/core/CondicoesRelatorioPme.h"
#include "production/pme/core/TextoDoCodigo.h"

#include <QHash>
#include <QSqlRecord>
#include <QStringList>

namespace {

using Condicoes = CondicoesRelatorioPme;

const QString kBandas = QStringLiteral("(S.v18+S.v23+S.v28+S.v33+S.v38+S.v43+S.v48+S.v53+S.v58+S.v59)");
const QString kBandas0 = QStringLiteral(
    "(COALESCE(S.v18,0)+COALESCE(S.v23,0)+COALESCE(S.v28,0)+COALESCE(S.v33,0)+COALESCE(S.v38,0)"
    "+COALESCE(S.v43,0)+COALESCE(S.v48,0)+COALESCE(S.v53,0)+COALESCE(S.v58,0)+COALESCE(S.v59,0))");

const QString kJuncoesMapa =
    QStringLiteral("from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F\n"
                   "where S.vendedor=V.codigo and S.seguradora=C.codigo and\n"
                   "S.produto=P.codigo and S.segurado=F.codigo\n"
                   "and S.tipo = '01'");

bool periodo(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid();
}

// The map's production and effective-date periods, each when both of its dates are given, and their
// parts of the title.
void periodosMapa(const FiltrosMapaPme& f, Condicoes& w, QString& titulo) {
    if (periodo(f.producaoInicio, f.producaoFim)) {
        w.entre(QStringLiteral("and (S.producao between ? and ?)"), f.producaoInicio, f.producaoFim);
        titulo +=
            QStringLiteral(" - Produção: ") + PeriodoTextoPme(f.textoProducaoInicio, f.textoProducaoFim);
    }
    if (periodo(f.efetivacaoInicio, f.efetivacaoFim)) {
        w.entre(QStringLiteral("and (S.efetivacao between ? and ?)"), f.efetivacaoInicio, f.efetivacaoFim);
        titulo +=
            QStringLiteral(" - Vigência: ") + PeriodoTextoPme(f.textoEfetivacaoInicio, f.textoEfetivacaoFim);
    }
}

} // namespace

CurvaPme CurvaAbcPme(const FiltrosCurvaPme& f) {
    CurvaPme r;
    const QString colunaPeriodo =
        f.efetivacao ? QStringLiteral("S.efetivacao") : QStringLiteral("S.producao");
    r.titulo = (f.efetivacao ? QStringLiteral("Curva ABC PME - Efetivados em ")
                             : QStringLiteral("Curva ABC PME - Produção em ")) +
               PeriodoTextoPme(f.textoInicio, f.textoFim);

    // Value per producer: period, channel, origin, insurer, branch.
    Condicoes valor;
    valor.sql << QStringLiteral("where S.tipo = '01'");
    valor.entre(QStringLiteral("and ") + colunaPeriodo + QStringLiteral(" between ? and ?"), f.inicio, f.fim);
    valor.seEscolhido(QStringLiteral("and S.canalV = ?"), f.canal, r.titulo,
                      QStringLiteral(" - Canal da Venda: ") + f.textoCanal);
    valor.seEscolhido(QStringLiteral("and S.origemV = ?"), f.origem, r.titulo,
                      QStringLiteral(" - Origem da Venda: ") + f.textoOrigem);
    valor.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, r.titulo,
                      QStringLiteral(" - ") + f.textoSeguradora);
    const CondicaoFiliais filiais = FiltroFiliais(f.textoFilial, f.usuario, ColunaFilial::SEmpresa);
    valor.adiciona(filiais);
    r.titulo += filiais.titulo;

    // Lives per producer: the same period, insurer and branch, without channel and origin.
    Condicoes vidas;
    vidas.sql << QStringLiteral("and S.tipo = '01'");
    vidas.entre(QStringLiteral("and ") + colunaPeriodo + QStringLiteral(" between ? and ?"), f.inicio, f.fim);
    if (f.seguradora)
        vidas.adiciona(QStringLiteral("and S.seguradora = ?"), *f.seguradora);
    vidas.adiciona(filiais);

    // Each producer's sums are added up in one pass over the period's proposals: the index of producers
    // would give them in producer order, but reaching each proposal's row from it costs more than
    // reading them all and adding up per producer.
    QHash<int, qlonglong> vidasPorProdutor;
    for (const char* tabela : {"seguros_idclientes", "seguros_idterceiros"}) {
        QSqlQuery q =
            Sql::executa(QStringLiteral("select S.vendedor, count(*) from seguros S ignore index for "
                                        "group by (ix_seguros_vendedor), %1 T\n"
                                        "where S.codigo = T.seguro\n")
                                 .arg(QLatin1String(tabela)) +
                             vidas.texto() + QStringLiteral("\ngroup by S.vendedor"),
                         vidas.valores);
        while (q.next())
            vidasPorProdutor[q.value(0).toInt()] += q.value(1).toLongLong();
    }

    QSqlQuery q =
        Sql::executa(QStringLiteral("select S.vendedor, SUM(ROUND(COALESCE(S.vlrcomissionado,0) * 100)) "
                                    "from seguros S ignore index for group by (ix_seguros_vendedor)\n") +
                         valor.texto() + QStringLiteral("\ngroup by S.vendedor"),
                     valor.valores);
    QList<LinhaCurvaAbc> linhas;
    while (q.next()) {
        LinhaCurvaAbc l;
        l.vendedor = q.value(0).toInt();
        l.pme = Dinheiro::centavos(q.value(1).toLongLong()).paraDouble();
        l.indiv = double(vidasPorProdutor.value(l.vendedor));
        linhas << l;
    }

    PassaPelaCurvaAbc(linhas,
                      QStringLiteral("select C.vendedor,C.pme,C.indiv,F.nome from curvaabc C, fornecedores F "
                                     "where C.vendedor=F.codigo order by pme desc"),
                      [&r](const QSqlQuery& q) {
                          r.linhas << LinhaCurvaPme{q.value(0).toInt(), q.value(3).toString(),
                                                    Dinheiro::deDouble(q.value(1).toDouble()),
                                                    q.value(2).toInt()};
                      });
    return r;
}

QList<int> CodigosDaConsultaPme(const ConsultaPme& c) {
    return Sql::codigos(c.sql, c.valores);
}

namespace {

// Codes a statement lists as bound values, at most: a longer registry is joined instead.
constexpr int LimiteCodigosListados = 5000;

// How a statement keeps only the rows whose `coluna` is registered in `tabela`: its codes listed (a
// look-up in a short sorted list for each row, cheaper than a join), or, for a long registry, a join.
struct Registrado {
    QString tabela;   // joined ("" when listed)
    QString condicao; // "and ..."
    QVariantList codigos;
    bool vazio = false; // nothing is registered: no row counts
};

Registrado registrado(const QString& coluna, const QString& tabela, const QString& apelido) {
    Registrado r;
    QSqlQuery q = Sql::executa(
        QStringLiteral("select codigo from %1 limit %2").arg(tabela).arg(LimiteCodigosListados + 1));
    while (q.next())
        r.codigos << q.value(0).toLongLong();
    if (r.codigos.size() > LimiteCodigosListados) {
        r.codigos.clear();
        r.tabela = QStringLiteral(", %1 %2").arg(tabela, apelido);
        r.condicao = QStringLiteral("and %1=%2.codigo\n").arg(coluna, apelido);
    } else {
        r.vazio = r.codigos.isEmpty();
        r.condicao = QStringLiteral("and %1 in (%2)\n").arg(coluna, Sql::marcas(r.codigos.size()));
    }
    return r;
}

// The analytic map's conditions, and its title.
Condicoes condicoesAnalitico(const FiltrosMapaPme& f, QString& titulo) {
    titulo = QStringLiteral("Mapa de Vendas - PME");
    Condicoes w;
    if (f.status) {
        w.adiciona(QStringLiteral("and S.status_prop = ?"), *f.status);
        titulo += QStringLiteral(" - Status: ") + f.textoStatus;
    } else {
        w.sql << QStringLiteral("and S.status_prop NOT IN (7,8)");
    }
    periodosMapa(f, w, titulo);
    if (f.textoSeguradora == QLatin1String("BRADESCO")) {
        w.sql << QStringLiteral("and (S.seguradora = 2 or S.seguradora = 8)");
        titulo += QStringLiteral(" - ") + f.textoSeguradora;
    } else {
        w.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, titulo,
                      QStringLiteral(" - ") + f.textoSeguradora);
    }
    titulo += w.filiais(f.textoFilial, f.usuario);
    w.seEscolhido(QStringLiteral("and S.vendedor = ?"), f.vendedor, titulo,
                  QStringLiteral(" - ") + f.textoVendedor);
    return w;
}

} // namespace

ConsultaPme MontaConsulta(const FiltrosMapaPme& f) {
    ConsultaPme c;
    const Condicoes w = condicoesAnalitico(f, c.titulo);
    c.sql =
        QStringLiteral("select S.codigo,S.tipo,S.proposta,S.apolice,S.vendedor,S.producao,S.efetivacao,"
                       "S.vlrcomissionado,S.valor1a as vlrparcelas,S.acomodacao,\n") +
        kBandas + QStringLiteral(" as vidas,") + kBandas0 +
        QStringLiteral(
            " as vidas0,\n"
            "V.apelido,C.fantasia,P.nome,F.nome as nomesegurado,F.fone1,F.cnpj_cpf,F.email,S.formapgtoA\n") +
        kJuncoesMapa + QLatin1Char('\n') + w.texto() + QStringLiteral("\norder by S.producao,S.proposta");
    c.valores = w.valores;
    return c;
}

MapaAnaliticoPme LeMapaAnaliticoPme(const FiltrosMapaPme& f) {
    MapaAnaliticoPme m;
    const Condicoes w = condicoesAnalitico(f, m.titulo);
    // The proposals' codes in the map's order, read from the proposals first (their index of type and
    // production holds what the conditions, the joins and the order read), each one's seller, insurer,
    // product and insured person checked against those registries' codes, read once (the insured people's
    // from the index of their codes alone), as their joins would; then the rest of a batch by their codes;
    // the totals added up by the database when the report's summary asks for them.
    ConsultaEmLotes c;
    c.chaves = QStringLiteral("select S.codigo, S.vendedor, S.seguradora, S.produto, S.segurado\n"
                              "from seguros S\n"
                              "where S.tipo = '01'\n") +
               w.texto() + QStringLiteral("\norder by S.producao,S.proposta,S.codigo");
    c.guardadas = 0;
    c.registros = {{1, QStringLiteral("select codigo from fornecedores")},
                   {2, QStringLiteral("select codigo from clientes")},
                   {3, QStringLiteral("select codigo from produtos")},
                   {4, CodigosSegurados()}};
    c.valoresChaves = w.valores;
    c.lote =
        QStringLiteral("select S.codigo as chave,S.codigo,S.tipo,S.proposta,S.apolice,S.vendedor,S.producao,"
                       "S.efetivacao,S.vlrcomissionado,S.valor1a as vlrparcelas,S.acomodacao,\n") +
        kBandas + QStringLiteral(" as vidas,") + kBandas0 +
        QStringLiteral(" as vidas0,\n"
                       "V.apelido,C.fantasia,P.nome,F.nome as nomesegurado,F.fone1,F.cnpj_cpf,F.email,"
                       "S.formapgtoA\n"
                       "from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F\n"
                       "where S.codigo in (%1) and S.vendedor=V.codigo and S.seguradora=C.codigo and\n"
                       "S.produto=P.codigo and S.segurado=F.codigo");
    // The totals read each proposal's row once (the listings' index does not hold the age bands).
    c.somas =
        QStringLiteral("select straight_join sum(") + kBandas +
        QStringLiteral(") as vidas, sum(S.vlrcomissionado) as vlrcomissionado, "
                       "sum(S.valor1a) as vlrparcelas\n"
                       "from seguros S ignore index (ix_seguros_tipo_producao_relatorios), fornecedores V, "
                       "clientes C, produtos P, seguros_clientes F\n"
                       "where S.vendedor=V.codigo and S.seguradora=C.codigo and\n"
                       "S.produto=P.codigo and S.segurado=F.codigo\n"
                       "and S.tipo = '01'\n") +
        w.texto();
    m.linhas = std::make_shared<const LinhasEmLotes>(c);
    return m;
}

MapaSintetico MapaSinteticoPme(const FiltrosMapaPme& f) {
    MapaSintetico m;
    m.titulo = QStringLiteral("Mapa de Vendas Sintético - PME");
    Condicoes w;
    periodosMapa(f, w, m.titulo);
    w.seEscolhido(QStringLiteral("and S.seguradora = ?"), f.seguradora, m.titulo,
                  QStringLiteral(" - ") + f.textoSeguradora);
    w.seEscolhido(QStringLiteral("and S.vendedor = ?"), f.vendedor, m.titulo,
                  QStringLiteral(" - ") + f.textoVendedor);
    m.titulo += w.filiais(f.textoFilial, f.usuario);
    if (f.status) {
        w.adiciona(QStringLiteral("and S.status_prop = ?"), *f.status);
        m.titulo += QStringLiteral(" - Status: ") + f.textoStatus;
    } else {
        w.sql << QStringLiteral("and S.status_prop <> 7");
    }
    // One statement: the proposals added up per insurer, reading each proposal's row once (the index of
    // the listings does not hold the age bands: through it each row would be reached again); a proposal
    // counts only when its seller, product and insured person are registered: the sellers' and the
    // products' codes, read first, are listed in the statement instead of a join per proposal, the
    // insured person is looked up in the index of the codes alone; then the insurers' names; the totals
    // are the lines' sums.
    const Registrado vendedores =
        registrado(QStringLiteral("S.vendedor"), QStringLiteral("fornecedores"), QStringLiteral("V"));
    const Registrado produtos =
        registrado(QStringLiteral("S.produto"), QStringLiteral("produtos"), QStringLiteral("P"));
    if (vendedores.vazio || produtos.vazio)
        return m;
    QVariantList valores = vendedores.codigos;
    valores << produtos.codigos << w.valores;
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "select G.qtd, G.centavos, C.fantasia, G.seguradora, G.vidas\n"
            "from (select straight_join S.seguradora, count(*) as qtd, "
            "SUM(ROUND(COALESCE(S.vlrcomissionado,0) * 100)) as centavos,\n"
            "COALESCE(sum(S.v18),0)+COALESCE(sum(S.v23),0)+COALESCE(sum(S.v28),0)+COALESCE(sum(S.v33),0)"
            "+COALESCE(sum(S.v38),0)+COALESCE(sum(S.v43),0)+COALESCE(sum(S.v48),0)+COALESCE(sum(S.v53),0)"
            "+COALESCE(sum(S.v58),0)+COALESCE(sum(S.v59),0) as vidas\n"
            "from seguros S ignore index (ix_seguros_tipo_producao_relatorios)") +
            vendedores.tabela + produtos.tabela +
            QStringLiteral(", seguros_clientes F force index (ix_seguros_clientes_codigo)\n"
                           "where S.segurado=F.codigo\n") +
            vendedores.condicao + produtos.condicao + QStringLiteral("and S.tipo = '01'\n") + w.texto() +
            QStringLiteral("\ngroup by S.seguradora) G, clientes C\nwhere C.codigo = G.seguradora\n"
                           "order by G.centavos desc, G.seguradora"),
        valores);
    while (q.next()) {
        m.quantidade += q.value(0).toInt();
        m.vidas += q.value(4).toLongLong();
        m.linhas << QVariantMap{
            {QStringLiteral("qtd"), q.value(0).toInt()},
            {QStringLiteral("total"), Dinheiro::centavos(q.value(1).toLongLong()).paraDouble()},
            {QStringLiteral("fantasia"), q.value(2).toString()},
            {QStringLiteral("seguradora"), q.value(3).toInt()},
            {QStringLiteral("vidas"), q.value(4).toLongLong()}};
    }
    return m;
}

QString AcomodacaoMapa(const QString& codigo) {
    return TextoDoCodigo(codigo, {{"A", "APART."}, {"E", "ENFER."}, {"M", "MIXTO"}});
}

QString AcomodacaoListagem(const QString& codigo) {
    return TextoDoCodigo(codigo, {{"A", "APARTAMENTO"}, {"E", "ENFERMARIA"}}, QStringLiteral("N/I"));
}

QMap<int, QVariant> CelulasListagemMapa(const QVariantMap& l) {
    const auto texto = [&l](const char* c) { return QVariant(l.value(QLatin1String(c)).toString()); };
    const auto data = [&l](const char* c) {
        const QDate d = Sql::data(l.value(QLatin1String(c)));
        return d.isValid() ? QVariant(d) : QVariant();
    };
    return {
        {1, data("producao")},
        {2, texto("nomesegurado")},
        {3, QVariant(l.value(QStringLiteral("vidas0")).toLongLong())},
        {4, QVariant(Dinheiro::deDouble(l.value(QStringLiteral("vlrcomissionado")).toDouble()).paraDouble())},
        {5, texto("apelido")},
        {6, QVariant(l.value(QStringLiteral("vendedor")).toLongLong())},
        {7, texto("proposta")},
        {8, texto("nome")},
        {9, QVariant(AcomodacaoListagem(l.value(QStringLiteral("acomodacao")).toString()))},
        {11, texto("fone1")},
        {20, texto("cnpj_cpf")},
        {21, texto("email")},
        {22, data("efetivacao")}};
}

// Every report laid out over a year of a large office with the longest values its columns hold: totals of
// 15.001.500,50 and counts of 15001, and texts as long as the table columns behind them (a name of its
// column's full length in wide capitals, a telephone's and a tax number's full mask, a document number of
// every digit its column holds, the longest item of a fixed list) print whole, in their columns, over
// nothing else: no text is cut (Relatorio::excedentes).
#include "TestSupport.h"
#include "callcenter/UnitFrmCallCenterABC.h"
#include "callcenter/UnitFrmCallCenterCons.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "commissions/RelatoriosContaProdutor.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "commissions/RelatoriosPagamento.h"
#include "commissions/RelatoriosQualicorp.h"
#include "ledger/UnitFrmRelCCImp.h"
#include "ledger/UnitFrmRelplano.h"
#include "payables/RelatoriosPagar.h"
#include "payables/core/ListagensPagar.h"
#include "production/individual_auto/BandasProducao.h"
#include "production/individual_auto/BandasVendas.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/UnitFrmComissaoAutoRE.h"
#include "production/individual_auto/UnitFrmComissaoInd.h"
#include "production/individual_auto/UnitFrmProducaoConfRel.h"
#include "production/pme/BandasPme.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "receivables/UnitFrmDocVencVend.h"
#include "receivables/UnitFrmReceberImp.h"
#include "receivables/UnitFrmRecibo.h"
#include "registries/FormaRelCadastro.h"
#include "registries/RelatoriosFuncionario.h"
#include "registries/core/RegistrosFuncionario.h"
#include "reports/Relatorio.h"
#include "routines/Dinheiro.h"
#include "routines/Extenso.h"
#include "routines/Taxa.h"
#include "shell/UnitFrmRastro.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Relatorio;

namespace {

const QDateTime kMomentoTotais(QDate(2026, 12, 15), QTime(9, 41, 7));
// Rows of every report: the first amount 1.500,50 and the others 1.000,00, so that each amount column
// adds up to 15.001.500,50; each count column adds up to the number of rows.
constexpr int kLinhas = 15001;
const Dinheiro kTotal = Dinheiro::centavos(1500150050);
const QString kTotalTexto = QStringLiteral("15.001.500,50");
const QString kQtdTexto = QStringLiteral("15001");

enum class TipoColuna { Valor, Contagem, Percentual, Data, Texto };

// What the reports' columns hold, by name. Columns not listed are texts: long names and notes.
TipoColuna tipoDaColuna(const QString& coluna) {
    static const QHash<QString, TipoColuna> tipos = [] {
        QHash<QString, TipoColuna> t;
        for (const char* c :
             {"valor",      "total",      "vlrcomissionado", "vlrparcelas", "premio",        "comissao",
              "desconto",   "juros",      "juros1",          "multa1",      "valorpago",     "saldo",
              "credito",    "debito",     "cred2",           "deb2",        "com2",          "vlrcom",
              "vlrvidas",   "repasse",    "entrada",         "saida",       "saldoanterior", "saldoatual",
              "saldoconta", "imposto",    "valoratraso",     "pme",         "indiv",         "adesao",
              "auto",       "re",         "consorcio",       "cartao",      "comA",          "descA",
              "gerente",    "gergeral",   "corretora",       "produtor",    "produtor_",     "v23",
              "linhavalor", "vlrparcela", "valorliquido",    "pago",        "aberto"})
            t.insert(QString::fromLatin1(c), TipoColuna::Valor);
        for (const char* c :
             {"vidas", "qtd", "venda", "meta", "efetivados", "parc", "parcA", "parcelas", "vendedor",
              "segurado", "atraso", "codigo", "seguradora", "cliente", "segunda", "idade"})
            t.insert(QString::fromLatin1(c), TipoColuna::Contagem);
        for (const char* c : {"percentual", "compct", "taxa"})
            t.insert(QString::fromLatin1(c), TipoColuna::Percentual);
        for (const char* c : {"producao", "efetivacao", "emissao", "vencto", "data", "dtnasc", "pgto",
                              "dtpagto", "datapagto"})
            t.insert(QString::fromLatin1(c), TipoColuna::Data);
        return t;
    }();
    return tipos.value(coluna, TipoColuna::Texto);
}

// Texts of a column at their longest, printed in turn down the rows (each item of a fixed list).
using Textos = QHash<QString, QStringList>;

// A name (or a note) of `n` characters in words of wide capitals: as long as a column of `n` holds.
QString nomeLargo(int n) {
    static const QString palavras = QStringLiteral("WALDOMIRO GUSMÃO DOMINGOS MONTENEGRO ");
    QString t;
    while (t.size() < n)
        t += palavras;
    t.truncate(n);
    if (t.endsWith(QLatin1Char(' ')))
        t[n - 1] = QLatin1Char('W');
    return t;
}

// A number of `n` digits (a proposal, a policy, a document as long as its column holds).
QString digitosLargos(int n) {
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar(QLatin1Char('0' + char((i + 1) % 10)));
    return t;
}

const QString kFoneLongo = QStringLiteral("(98)99111-2222");
const QString kCpfLongo = QStringLiteral("123.456.789-09");
const QString kCnpjLongo = QStringLiteral("12.345.678/0001-90");

// What the reports' text columns hold at their longest, by the columns' names (the table columns behind
// them, db/migrations); a report whose column of that name holds something else says so in its row.
const Textos& textosPadrao() {
    static const Textos t = [] {
        Textos m;
        const auto nomes = [&m](int n, std::initializer_list<const char*> colunas) {
            for (const char* c : colunas)
                m.insert(QString::fromLatin1(c), {nomeLargo(n)});
        };
        const auto digitos = [&m](int n, std::initializer_list<const char*> colunas) {
            for (const char* c : colunas)
                m.insert(QString::fromLatin1(c), {digitosLargos(n)});
        };
        // Registries' names (clientes, fornecedores, empresas, seguros_clientes: 70; fantasia 50; apelido
        // 30).
        nomes(70, {"nome", "nomesegurado", "nomecliente", "titular", "endereco"});
        nomes(50, {"fantasia", "nomeseguradora", "nomeempresa", "filial", "descricao"});
        nomes(30,
              {"apelido", "nomevendedor", "operador", "bairro", "cidade", "departamento", "banco", "local"});
        nomes(40, {"nomeproduto", "produto", "plano", "nometiposol", "veiculo"});
        nomes(100, {"obs"});
        nomes(70, {"historico"});
        nomes(15, {"rotina"});
        m.insert(QStringLiteral("email"),
                 {nomeLargo(60).toLower().replace(QLatin1Char(' '), QLatin1Char('.'))});
        digitos(20, {"proposta", "apolice"});
        digitos(15, {"doc", "nf"});
        digitos(7, {"agencia"});
        digitos(2, {"formapgtoA"});
        // The producer's own details beside a statement (fornecedores).
        nomes(30, {"produtor_apelido", "produtor_banco"});
        digitos(7, {"produtor_agencia"});
        digitos(9, {"produtor_cc"});
        m.insert(QStringLiteral("produtor_tipocc"), {QStringLiteral("Corrente"), QStringLiteral("Poupança")});
        m.insert(QStringLiteral("acomodacao"), {QStringLiteral("APARTAMENTO"), QStringLiteral("ENFERMARIA")});
        digitos(9, {"cc"});
        for (const char* c : {"fone1", "telefone"})
            m.insert(QString::fromLatin1(c), {kFoneLongo});
        for (const char* c : {"cnpj_cpf", "cpf_cnpj"})
            m.insert(QString::fromLatin1(c), {kCnpjLongo, kCpfLongo});
        m.insert(QStringLiteral("cpf"), {kCpfLongo});
        m.insert(QStringLiteral("cep"), {QStringLiteral("65000-000")});
        m.insert(QStringLiteral("estado"), {QStringLiteral("MA")});
        m.insert(QStringLiteral("hora"), {QStringLiteral("23:59:59")});
        return m;
    }();
    return t;
}

QVariant valorDe(const QString& coluna, qsizetype linha, const Textos& textos) {
    if (textos.contains(coluna)) {
        const QStringList& opcoes = textos[coluna];
        return opcoes.at(linha % opcoes.size());
    }
    switch (tipoDaColuna(coluna)) {
    case TipoColuna::Valor:
        return linha == 0 ? 1500.50 : 1000.0;
    case TipoColuna::Contagem:
        return 1;
    case TipoColuna::Percentual:
        return 12.5;
    case TipoColuna::Data:
        return QDate(2026, 1, 1).addDays(int(linha % 365));
    case TipoColuna::Texto:
        break;
    }
    const QStringList opcoes = textosPadrao().value(coluna, {nomeLargo(70)});
    return opcoes.at(linha % opcoes.size());
}

// Every column any report reads, in every row: a report reads the ones it knows.
QStringList todasAsColunas() {
    static const QStringList todas = [] {
        QStringList c;
        for (const char* nome : {"valor",
                                 "total",
                                 "vlrcomissionado",
                                 "vlrparcelas",
                                 "premio",
                                 "comissao",
                                 "desconto",
                                 "juros",
                                 "juros1",
                                 "multa1",
                                 "valorpago",
                                 "saldo",
                                 "credito",
                                 "debito",
                                 "cred2",
                                 "deb2",
                                 "com2",
                                 "vlrcom",
                                 "vlrvidas",
                                 "repasse",
                                 "entrada",
                                 "saida",
                                 "saldoanterior",
                                 "saldoatual",
                                 "saldoconta",
                                 "imposto",
                                 "valoratraso",
                                 "pme",
                                 "indiv",
                                 "adesao",
                                 "auto",
                                 "re",
                                 "consorcio",
                                 "cartao",
                                 "comA",
                                 "descA",
                                 "gerente",
                                 "gergeral",
                                 "corretora",
                                 "produtor_",
                                 "v23",
                                 "vidas",
                                 "qtd",
                                 "venda",
                                 "meta",
                                 "efetivados",
                                 "parc",
                                 "parcA",
                                 "parcelas",
                                 "vendedor",
                                 "segurado",
                                 "atraso",
                                 "codigo",
                                 "seguradora",
                                 "cliente",
                                 "percentual",
                                 "compct",
                                 "taxa",
                                 "producao",
                                 "efetivacao",
                                 "emissao",
                                 "vencto",
                                 "data",
                                 "dtnasc",
                                 "pgto",
                                 "pagtorm",
                                 "nome",
                                 "apelido",
                                 "fantasia",
                                 "nomesegurado",
                                 "nomecliente",
                                 "nomeseguradora",
                                 "nomevendedor",
                                 "nomeproduto",
                                 "nometipo",
                                 "nomeorigem",
                                 "nomeresultado",
                                 "nometiposol",
                                 "nomeempresa",
                                 "formapgtoA",
                                 "proposta",
                                 "apolice",
                                 "plano",
                                 "acomodacao",
                                 "acomodacaotexto",
                                 "fone1",
                                 "cnpj_cpf",
                                 "cpf",
                                 "cpf_cnpj",
                                 "veiculo",
                                 "produto",
                                 "tipo",
                                 "doc",
                                 "nf",
                                 "obs",
                                 "observacao",
                                 "historico",
                                 "descricao",
                                 "conta",
                                 "banco",
                                 "agencia",
                                 "cc",
                                 "email",
                                 "titular",
                                 "operador",
                                 "operacao",
                                 "rotina",
                                 "hora",
                                 "local",
                                 "telefone",
                                 "endereco",
                                 "bairro",
                                 "cidade",
                                 "estado",
                                 "cep",
                                 "idade",
                                 "departamento",
                                 "linhapagamento",
                                 "rotulodoc1",
                                 "rotulodoc2",
                                 "produtor",
                                 "filial"})
            c << QString::fromLatin1(nome);
        return c;
    }();
    return todas;
}

class FonteGrande : public FonteLinhas {
public:
    FonteGrande(QStringList colunas, Textos textos)
        : m_colunas(std::move(colunas)), m_textos(std::move(textos)) {}
    QVariant valor(qsizetype linha, qsizetype coluna) const override {
        return valorDe(m_colunas.at(coluna), linha, m_textos);
    }

private:
    QStringList m_colunas;
    Textos m_textos;
};

// The report over kLinhas rows of the longest values; `textos`: what its columns of these names hold
// instead of textosPadrao's.
Documento layoutGrande(const Definicao& d, const Textos& textos = {}) {
    QStringList c = todasAsColunas() + textosPadrao().keys() + textos.keys();
    c.removeDuplicates();
    return d.monta(c, std::make_shared<const FonteGrande>(c, textos), kLinhas, kMomentoTotais);
}

using Relato = std::function<Documento()>;

} // namespace

Q_DECLARE_METATYPE(Relato)

class TstTotaisGrandes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalaConferencia(nullptr); }

    // The totals and counts are on the last page, whole, and nothing prints badly on the first and the
    // last pages.
    void totaisInteiros_data() {
        QTest::addColumn<Relato>("relato");
        QTest::addColumn<QStringList>("esperados"); // texts the last page prints
        const QString titulo = QStringLiteral("Relatório de Teste - Período de 01/01/2026 à 31/12/2026");
        const QStringList ambos{kTotalTexto, kQtdTexto};
        const QStringList total{kTotalTexto};

        // "Plano" is the product's name; the document a CPF's mask or a CNPJ's digits.
        QTest::newRow("mapa de vendas") << Relato([=] {
            ResumoMapaVendas r{titulo, kLinhas, kTotal, kLinhas};
            return layoutGrande(DefinicaoMapaVendas(r),
                                {{"nome", {nomeLargo(40)}}, {"cnpj_cpf", {kCpfLongo, digitosLargos(14)}}});
        }) << ambos;
        QTest::newRow("sintetico de vendas") << Relato([=] {
            SinteticoVendas s;
            s.titulo = titulo;
            s.qtd = kLinhas;
            s.total = kTotal;
            return layoutGrande(DefinicaoSinteticoVendas(s));
        }) << ambos;
        QTest::newRow("seguros auto") << Relato([=] {
            ResumoSegurosAuto r{titulo, kLinhas, kTotal};
            return layoutGrande(DefinicaoSegurosAuto(r));
        }) << ambos;
        QTest::newRow("producao geral") << Relato([=] {
            ProducaoGeral r;
            r.titulo = titulo;
            r.quantidade = kLinhas;
            r.total = kTotal;
            return layoutGrande(DefinicaoProducaoGeral(r));
        }) << ambos;
        QTest::newRow("curva geral") << Relato([=] {
            CurvaGeral r;
            r.titulo = titulo;
            // A seller's nickname or a branch's trade name.
            return layoutGrande(DefinicaoCurvaGeral(r), {{"apelido", {nomeLargo(30), nomeLargo(50)}}});
        }) << total;
        QTest::newRow("curva da linha") << Relato([=] {
            CurvaLinha r;
            r.titulo = titulo;
            r.comVidas = true;
            return layoutGrande(DefinicaoCurvaLinha(r), {{"nome", {nomeLargo(70)}}});
        }) << ambos;
        QTest::newRow("comissao auto e re")
            << Relato([=] { return layoutGrande(DefinicaoComissaoAutoRE(titulo)); }) << ambos;
        QTest::newRow("comissao individual")
            << Relato([=] { return layoutGrande(DefinicaoComissaoInd(titulo)); }) << ambos;
        QTest::newRow("conferencia analitica")
            << Relato([=] { return layoutGrande(DefinicaoProducaoConf(titulo, true)); }) << total;
        QTest::newRow("conferencia sintetica")
            << Relato([=] { return layoutGrande(DefinicaoProducaoConf(titulo, false)); }) << total;
        // The request's columns (incexc): process number 15, names 50, the CPF's digits.
        QTest::newRow("inclusao e exclusao de vidas") << Relato([=] {
            return layoutGrande(DefinicaoRelatorioIncExc(titulo),
                                {{"proposta", {digitosLargos(15)}},
                                 {"nome", {nomeLargo(50)}},
                                 {"titular", {nomeLargo(50)}},
                                 {"cpf", {digitosLargos(11)}},
                                 {"descricao", {"CONCLUIDO", "EM ANDAMENTO", "NEGADO"}}});
        }) << ambos;
        QTest::newRow("comissao pme") << Relato([=] {
            ComissaoPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoComissaoPme(r));
        }) << total;
        QTest::newRow("campanha pme") << Relato([=] {
            CampanhaPme r;
            r.seguradora = QStringLiteral("SEGURADORA: TODAS");
            r.periodo = titulo;
            // The producer's name.
            return layoutGrande(DefinicaoCampanhaPme(r), {{"apelido", {nomeLargo(70)}}});
        }) << total;
        QTest::newRow("mes e ano pme") << Relato([=] {
            MesAnoPme r;
            r.periodo = titulo;
            return layoutGrande(DefinicaoMesAnoPme(r));
        }) << total;
        // "Cliente" is the receivable's note (docreceber.obs, 150).
        QTest::newRow("inadimplentes pme") << Relato([=] {
            return layoutGrande(DefinicaoInadimplentesPme(titulo), {{"obs", {nomeLargo(150)}}});
        }) << total;
        QTest::newRow("curva pme") << Relato([=] {
            CurvaPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoCurvaPme(r), {{"apelido", {nomeLargo(70)}}});
        }) << total;
        QTest::newRow("vidas por seguradora pme") << Relato([=] {
            VidasSeguradoraPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoVidasSeguradoraPme(r));
        }) << total;
        // "Plano" is the product's name; the telephone as a telephone, the document its stored digits.
        QTest::newRow("mapa pme analitico") << Relato([=] {
            return layoutGrande(DefinicaoMapaAnalitico(titulo),
                                {{"nome", {nomeLargo(40)}},
                                 {"acomodacaotexto", {"APART.", "ENFER.", "MIXTO"}},
                                 {"cnpj_cpf", {digitosLargos(14)}}});
        }) << ambos;
        QTest::newRow("mapa pme sintetico") << Relato([=] {
            MapaSintetico m;
            m.titulo = titulo;
            m.quantidade = kLinhas;
            m.vidas = kLinhas;
            return layoutGrande(DefinicaoMapaSintetico(m));
        }) << ambos;
        QTest::newRow("debito dos produtores")
            << Relato([=] { return layoutGrande(DefinicaoDebitoProdutores(titulo)); }) << total;
        QTest::newRow("creditos por produto") << Relato([=] {
            return layoutGrande(
                DefinicaoCreditosPorProduto(titulo, false),
                {{"tipo", {"PME", "INDIVIDUAL", "AUTO", "EMPRESARIAL", "ADESÃO", "CONSORCIO", "VIDAS"}}});
        }) << total;
        // The producer account's entries (conta_produtor): history 50, proposal 15; every other one the
        // producer's own (no insured person: the history over the insured person's columns).
        const Textos contaProdutor{{"historico", {nomeLargo(50)}},
                                   {"proposta", {digitosLargos(15)}},
                                   {"segurado", {"1", "0"}},
                                   {"cpf", {digitosLargos(11)}}};
        QTest::newRow("extrato do produtor")
            << Relato([=] { return layoutGrande(DefinicaoExtratoProdutor(), contaProdutor); }) << total;
        QTest::newRow("listagem de pagamento") << Relato([=] {
            return layoutGrande(DefinicaoListagemPagamento(titulo), {{"tipo", {"C.C.", "C.P."}}});
        }) << total;
        QTest::newRow("creditos por seguradora")
            << Relato([=] { return layoutGrande(DefinicaoCreditosSeguradora(titulo)); }) << total;
        QTest::newRow("extrato da conta do produtor") << Relato([=] {
            return layoutGrande(
                DefinicaoExtratoConta(titulo, QStringLiteral("Saldo Anterior: 15.001.500,50"), nomeLargo(30)),
                contaProdutor);
        }) << total;
        QTest::newRow("pagamentos da conta do produtor")
            << Relato([=] { return layoutGrande(DefinicaoPagamentoConta(titulo), contaProdutor); }) << total;
        // The receivables of the statement: the client is the document's note (docreceber.obs, 150).
        QTest::newRow("qualicorp") << Relato([=] {
            return layoutGrande(
                DefinicaoQualicorp(titulo),
                {{"obs", {nomeLargo(150)}}, {"nome", {nomeLargo(50)}}, {"repasse", {nomeLargo(70)}}});
        }) << total;
        QTest::newRow("repasse qualicorp") << Relato([=] {
            return layoutGrande(DefinicaoQualicorpRepasse(titulo), {{"obs", {nomeLargo(150)}}});
        }) << total;
        // The statement's columns: seller and client cut to 30 and 50; the product (produtos.nome, 40), the
        // insurer (clientes.fantasia, 50), the request type (tiposolcall.nome, 40) and the payment form
        // (formapagto.descricao, 50) whole; the tax number as typed.
        QTest::newRow("consulta do call center") << Relato([=] {
            return layoutGrande(
                DefinicaoRelatorioCallCenter(titulo),
                {{"hora", {"23:59"}},
                 {"nomecliente", {nomeLargo(50)}},
                 {"produto_nome", {nomeLargo(40)}},
                 {"seguradora_nome", {nomeLargo(50)}},
                 {"tiposol_nome", {nomeLargo(40)}},
                 {"formapagto_nome", {nomeLargo(50)}},
                 {"cpf_cnpj", {digitosLargos(14), digitosLargos(11)}},
                 {"nometipo", {"PME", "INDIVIDUAL", "ADESÃO", "AUTO", "RE", "CONSORCIO", "VIDAS"}},
                 {"nomeorigem", {"Chat", "Contrate", "Me Ligue", "Ligação", "Smartzap"}},
                 {"nomeresultado", {"Vendido", "Não Vendido", "Em Negociação"}}});
        }) << ambos;
        QTest::newRow("comissao do call center") << Relato([=] {
            return layoutGrande(DefinicaoComissaoCallCenter(titulo), {{"apelido", {nomeLargo(70)}}});
        }) << total;
        QTest::newRow("curva abc do call center") << Relato([=] {
            // The seller's nickname cut to 30; the origin's name or the insurer's trade name.
            return layoutGrande(DefinicaoCurvaAbcCallCenter(titulo, true),
                                {{"vendedor", {nomeLargo(30)}}, {"segunda", {nomeLargo(50), "N/I"}}});
        }) << QStringList{QStringLiteral("15.001")};
        // The receivables (docreceber): the insurer's trade name 50, the type two letters, the documents'
        // numbers 15 and 20, the client (the note) 150, the seller's nickname 30.
        const Textos receber{{"nome", {nomeLargo(50)}},
                             {"tipo", {nomeLargo(2)}},
                             {"N_numero", {digitosLargos(20)}},
                             {"obs", {nomeLargo(150)}},
                             {"vendedor", {nomeLargo(30)}}};
        QTest::newRow("receber por seguradora")
            << Relato([=] { return layoutGrande(TFrmReceberImp::totaisSeguradora(titulo), receber); })
            << total;
        QTest::newRow("receber com quebra")
            << Relato([=] { return layoutGrande(TFrmReceberImp::quebraSeguradora(titulo), receber); })
            << total;
        QTest::newRow("receber geral")
            << Relato([=] { return layoutGrande(TFrmReceberImp::geral(titulo, std::nullopt), receber); })
            << total;
        QTest::newRow("receber geral com imposto") << Relato([=] {
            return layoutGrande(TFrmReceberImp::geral(titulo, Taxa::deDouble(11.33)), receber);
        }) << total;
        QTest::newRow("receber lista")
            << Relato([=] { return layoutGrande(TFrmReceberImp::lista(titulo), receber); }) << total;
        QTest::newRow("vencidos por vendedor")
            << Relato([=] { return layoutGrande(DefinicaoVencidosVendedor(), receber); }) << total;
        QTest::newRow("extrato de conta corrente") << Relato([=] {
            Extrato e;
            e.ok = true;
            e.titulo = titulo;
            e.comSaldo = true;
            e.saldoAnterior = kTotal;
            e.totalEntrada = kTotal;
            e.totalSaida = kTotal;
            // The cash movements (financeiro): the account's code 5, the history 80 and the histories the
            // program writes, of every length in between (each shrunk to a size of its own), the document
            // 15; the chart account's name 60.
            QStringList historicos{nomeLargo(80), QStringLiteral("Vlr ref rec CLIENTE ALFA LTDA"),
                                   QStringLiteral("TARIFA BANCARIA DEZEMBRO"),
                                   QStringLiteral("Vlr ref pagto LUZ ENERGIA S/A")};
            for (int n = 16; n < 80; n += 2)
                historicos << QStringLiteral("Vlr ref pagto ") + nomeLargo(n - 14);
            return layoutGrande(
                DefinicaoExtratoConta(e),
                {{"conta", {nomeLargo(5)}}, {"historico", historicos}, {"plano", {nomeLargo(60)}}});
        }) << total;
        // The payables (docpagar): the note 120.
        QTest::newRow("contas a pagar") << Relato([=] {
            return layoutGrande(DefinicaoListagemPagar(titulo), {{"obs", {nomeLargo(120)}}});
        }) << total;
        QTest::newRow("contas pagas") << Relato([=] {
            return layoutGrande(DefinicaoListagemPagos(titulo), {{"obs", {nomeLargo(120)}}});
        }) << total;
    }
    void totaisInteiros() {
        QFETCH(Relato, relato);
        QFETCH(QStringList, esperados);
        const Documento doc = relato();
        QVERIFY(doc.paginas.size() > 20);
        const QStringList ultima = doc.paginas.last().textos();
        for (const QString& e : esperados)
            QVERIFY2(ultima.contains(e),
                     qPrintable(e + QStringLiteral(" not in ") + ultima.join(QLatin1Char('|'))));
        confereInteiro(doc);
    }

    // The reports that print no total, laid out with the longest values their columns hold: nothing cut,
    // nothing over anything else.
    void textosInteiros_data() {
        QTest::addColumn<Relato>("relato");
        QTest::addColumn<int>("paginas"); // at least
        const QString titulo = QStringLiteral("Relatório de Teste - Período de 01/01/2026 à 31/12/2026");
        // The registries' lists and files (clientes, fornecedores): telephones, the postal code and the
        // documents as stored, digits only; a person's kind one letter; the ID card 30.
        const Textos cadastro{{"tipo", {nomeLargo(1)}},          {"fone1", {digitosLargos(11)}},
                              {"fone2", {digitosLargos(11)}},    {"fone3", {digitosLargos(11)}},
                              {"cep", {digitosLargos(8)}},       {"cpf", {digitosLargos(11)}},
                              {"cnpj_cpf", {digitosLargos(14)}}, {"rotulodoc1", {"C.N.P.J", "C.P.F."}},
                              {"doc1", {digitosLargos(14)}},     {"rotulodoc2", {"I.E.", "R.G."}},
                              {"doc2", {nomeLargo(30)}},         {"homepage", {nomeLargo(40).toLower()}}};
        for (const bool pessoas : {true, false}) {
            const char* quem = pessoas ? "pessoas" : "clientes";
            QTest::newRow(qPrintable(QStringLiteral("lista analitica de ") + QLatin1String(quem)))
                << Relato([=] { return layoutGrande(DefinicaoAnaliticoCadastro(titulo, pessoas), cadastro); })
                << 21;
            QTest::newRow(qPrintable(QStringLiteral("lista sintetica de ") + QLatin1String(quem)))
                << Relato([=] { return layoutGrande(DefinicaoSinteticoCadastro(titulo, pessoas), cadastro); })
                << 21;
        }
        QTest::newRow("ficha do cadastro")
            << Relato([=] { return layoutGrande(DefinicaoFichaCadastro(titulo), cadastro); }) << 21;
        // The auto-line client (seguros_clientes): the city 40.
        QTest::newRow("ficha do cliente auto") << Relato([=] {
            Textos cliente = cadastro;
            cliente.insert(QStringLiteral("cidade"), {nomeLargo(40)});
            return layoutGrande(DefinicaoFichaClienteAuto(), cliente);
        }) << 21;
        // The audit trail (rastro): history and note 70, the operation one letter.
        QTest::newRow("auditoria") << Relato([=] {
            return layoutGrande(RelatorioRastro(titulo),
                                {{"obs", {nomeLargo(70)}}, {"operacao", {nomeLargo(1)}}});
        }) << 21;
        QTest::newRow("extrato de emprestimo")
            << Relato([=] { return layoutGrande(DefinicaoExtratoEmprestimo(nomeLargo(70))); }) << 21;
        // The employee's name 70, department 30, work card 15; the branch's name 70 and city 30.
        QTest::newRow("aviso previo") << Relato([=] {
            return layoutGrande(DefinicaoAvisoPrevio(TextoAvisoPrevio(QStringLiteral("31/12/2026")),
                                                     TimbreFilial{nomeLargo(70), nomeLargo(30)}),
                                {{"ctps", {nomeLargo(15)}}});
        }) << 21;
        // The chart of accounts (planocontas): the code with its mask, the name 60.
        QTest::newRow("demonstrativo do plano de contas") << Relato([=] {
            return layoutGrande(
                DefinicaoDemonstrativoPlano(12),
                {{"codigo", {QStringLiteral("9.99.999.9999")}}, {"descricao", {nomeLargo(60)}}});
        }) << 21;
        // A payment order per paid document: the supplier 70, the note 120, the document 15, the account's
        // code 5 and bank details 20, the amount in the millions in words, the issuer an account's name 30.
        QTest::newRow("autorizacao de pagamento") << Relato([=] {
            return layoutGrande(
                DefinicaoAutorizacaoPagar(nomeLargo(30)),
                {{"cpfcnpj", {digitosLargos(14)}},
                 {"emitente", {nomeLargo(30)}},
                 {"observacao", {QStringLiteral("REF: ") + nomeLargo(120)}},
                 {"conta", {nomeLargo(5)}},
                 {"agenciacc", {nomeLargo(20)}},
                 {"docorigem", {digitosLargos(15)}},
                 {"linhavalor", {LinhaValorAutorizacao(Dinheiro::centavos(99999999999))}},
                 {"linhapagamento",
                  {LinhaFormaPagamento(QStringLiteral("5")), LinhaFormaPagamento(QStringLiteral("6"))}}});
        }) << 21;
        // One receipt: the payer's name 70, the amount in the millions in words, a long reference.
        QTest::newRow("recibo") << Relato([=] {
            ReciboEmitido r;
            r.titulo = QStringLiteral("RECIBO - Nº: 99999/2026");
            r.linhaValor = QStringLiteral("Valor R$ 999.999.999,99");
            r.paragrafo = QStringLiteral("Recebi do(a) Sr(a). ") + nomeLargo(70) +
                          QStringLiteral(", CNPJ: 12.345.678/0001-90, a importância de R$ 999.999.999,99 (") +
                          ValorPorExtenso(999999999.99) + QStringLiteral("), referente ao ") + nomeLargo(150);
            r.assinatura = nomeLargo(70);
            r.documentoAssinatura = QStringLiteral("CNPJ: ") + kCnpjLongo;
            r.linhaData = QStringLiteral("Vuz Eved, 30 de setembro de 2026");
            return DefinicaoRecibo(r).monta(Linhas(), kMomentoTotais);
        }) << 1;
        // The producer's receipt: the company's name 70 and the history in the text, the nickname 30.
        QTest::newRow("recibo da conta do produtor") << Relato([=] {
            const QString texto = QStringLiteral("Recebi da ") + nomeLargo(70) +
                                  QStringLiteral(", a importância de R$ 999.999.999,99 (") +
                                  ValorPorExtenso(999999999.99) + QStringLiteral("), referente a ") +
                                  nomeLargo(50);
            return layoutGrande(DefinicaoReciboConta(),
                                {{"titulo", {QStringLiteral("RECIBO - Nº: 99999/2026")}},
                                 {"valor", {QStringLiteral("R$ 999.999.999,99")}},
                                 {"texto", {texto}},
                                 {"local", {QStringLiteral("Vuz Eved, 30 de setembro de 2026")}},
                                 {"nome", {nomeLargo(30)}},
                                 {"cpf", {kCpfLongo}}});
        }) << 21;
        QTest::newRow("grafico das origens") << Relato([=] {
            QList<BarraOrigem> barras;
            for (const char* o : {"Chat", "Contrate", "Me Ligue", "Ligação", "N/I"})
                barras << BarraOrigem{QString::fromUtf8(o), 15001};
            return DefinicaoGraficoOrigem(titulo, barras).monta(Linhas(), kMomentoTotais);
        }) << 1;
    }
    void textosInteiros() {
        QFETCH(Relato, relato);
        QFETCH(int, paginas);
        const Documento doc = relato();
        QVERIFY(doc.paginas.size() >= paginas);
        confereInteiro(doc);
    }

private:
    // The texts of a page that a screen cuts: each text that is not a value, painted by itself at the
    // preview's resolution (96 dpi) with room to spare, must ink only inside its column, since the
    // preview cuts it at the column's edge (the layout measures texts at a far higher resolution, where a
    // font of a fraction of a point is no wider than laid out).
    static QStringList cortadosNaTela(const Pagina& pagina) {
        QStringList achados;
        QSet<QString> vistos;
        const double dpi = 96;
        const double x0 = 50, folga = 40; // millimetres
        for (const BandaImpressa& banda : pagina.bandas) {
            for (const Item& item : banda.itens()) {
                if (item.tipo != Item::Tipo::Texto || item.numero || item.justificado ||
                    item.texto.trimmed().isEmpty() || textoImpresso(item) != item.texto)
                    continue; // a value is never cut; a text the layout cut excedentes names
                const double w = item.ret.width();
                const QString chave = QStringLiteral("%1|%2|%3|%4")
                                          .arg(item.texto, item.fonte.key())
                                          .arg(w)
                                          .arg(int(item.alinhamento));
                if (vistos.contains(chave))
                    continue;
                vistos.insert(chave);
                Item solto = item;
                const double esquerda = (item.alinhamento & Qt::AlignRight)     ? x0 - folga
                                        : (item.alinhamento & Qt::AlignHCenter) ? x0 - folga / 2
                                                                                : x0;
                solto.ret = QRectF(esquerda, 2, w + folga, item.ret.height());
                BandaImpressa b;
                b.ret = QRectF(0, 0, x0 + w + folga, item.ret.height() + 4);
                b.defineItens({solto});
                Pagina p;
                p.bandas << b;
                QImage img(int((x0 + w + folga) * dpi / 25.4), int((item.ret.height() + 4) * dpi / 25.4) + 1,
                           QImage::Format_RGB32);
                img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
                img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
                img.fill(Qt::white);
                {
                    QPainter pintor(&img);
                    pintaPagina(pintor, p);
                }
                int de = img.width(), ate = -1;
                for (int y = 0; y < img.height(); ++y) {
                    const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
                    for (int x = 0; x < img.width(); ++x)
                        if (qGray(linha[x]) < 250) {
                            de = std::min(de, x);
                            ate = std::max(ate, x);
                        }
                }
                const double tolerancia = 0.3;
                if (ate >= 0 &&
                    ((ate + 1) * 25.4 / dpi > x0 + w + tolerancia || de * 25.4 / dpi < x0 - tolerancia))
                    achados << QStringLiteral("\"%1\" paints %2 mm wide on a screen in its column of %3 mm")
                                   .arg(item.texto)
                                   .arg((ate + 1 - de) * 25.4 / dpi, 0, 'f', 1)
                                   .arg(w, 0, 'f', 1);
            }
        }
        return achados;
    }

    // Nothing prints badly on the first and the last pages.
    static void confereInteiro(const Documento& doc) {
        QStringList achados = excedentes(doc);
        achados << cortadosNaTela(doc.paginas.at(0));
        if (doc.paginas.size() > 1)
            achados << cortadosNaTela(doc.paginas.at(doc.paginas.size() - 1));
        // QUORVEL_RELATORIOS_PDF names a folder where the first and the last page of each report are saved,
        // to look at them too.
        static const QString pasta = qEnvironmentVariable("QUORVEL_RELATORIOS_PDF");
        if (!pasta.isEmpty()) {
            QPdfWriter pdf(QStringLiteral("%1/%2.pdf")
                               .arg(pasta, nomeArquivo(QString::fromUtf8(QTest::currentDataTag()))));
            pdf.setResolution(300);
            pdf.setPageSize(QPageSize(doc.tamanho, QPageSize::Millimeter));
            pdf.setPageMargins(QMarginsF());
            QPainter pintor(&pdf);
            pintaPagina(pintor, doc, 0);
            if (doc.paginas.size() > 1) {
                pdf.newPage();
                pintaPagina(pintor, doc, int(doc.paginas.size()) - 1);
            }
        }
        QVERIFY2(achados.isEmpty(), qPrintable(achados.mid(0, 8).join(QStringLiteral(" | "))));
    }
};

QUORVEL_TEST_MAIN(TstTotaisGrandes)
#include "tst_totaisgrandes.moc"

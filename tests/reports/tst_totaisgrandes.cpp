// Every report that prints totals, laid out over a year of a large office: totals of 15.001.500,50 and
// counts of 15001 print whole, in their columns, over nothing else (Relatorio::excedentes).
#include "TestSupport.h"
#include "callcenter/UnitFrmCallCenterABC.h"
#include "callcenter/UnitFrmCallCenterCons.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "commissions/RelatoriosContaProdutor.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "commissions/RelatoriosPagamento.h"
#include "commissions/RelatoriosQualicorp.h"
#include "ledger/UnitFrmRelCCImp.h"
#include "payables/RelatoriosPagar.h"
#include "production/individual_auto/BandasProducao.h"
#include "production/individual_auto/BandasVendas.h"
#include "production/individual_auto/UnitFrmComissaoAutoRE.h"
#include "production/individual_auto/UnitFrmComissaoInd.h"
#include "production/individual_auto/UnitFrmProducaoConfRel.h"
#include "production/pme/BandasPme.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "receivables/UnitFrmDocVencVend.h"
#include "receivables/UnitFrmReceberImp.h"
#include "reports/Relatorio.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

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
                              "pagtorm", "dtpagto", "datapagto"})
            t.insert(QString::fromLatin1(c), TipoColuna::Data);
        return t;
    }();
    return tipos.value(coluna, TipoColuna::Texto);
}

QVariant valorDe(const QString& coluna, qsizetype linha) {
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
    return QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA");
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
    explicit FonteGrande(QStringList colunas) : m_colunas(std::move(colunas)) {}
    QVariant valor(qsizetype linha, qsizetype coluna) const override {
        return valorDe(m_colunas.at(coluna), linha);
    }

private:
    QStringList m_colunas;
};

Documento layoutGrande(const Definicao& d) {
    const QStringList c = todasAsColunas();
    return d.monta(c, std::make_shared<const FonteGrande>(c), kLinhas, kMomentoTotais);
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

        QTest::newRow("mapa de vendas") << Relato([=] {
            ResumoMapaVendas r{titulo, kLinhas, kTotal, kLinhas};
            return layoutGrande(DefinicaoMapaVendas(r));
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
            return layoutGrande(DefinicaoCurvaGeral(r));
        }) << total;
        QTest::newRow("curva da linha") << Relato([=] {
            CurvaLinha r;
            r.titulo = titulo;
            r.comVidas = true;
            return layoutGrande(DefinicaoCurvaLinha(r));
        }) << ambos;
        QTest::newRow("comissao auto e re")
            << Relato([=] { return layoutGrande(DefinicaoComissaoAutoRE(titulo)); }) << ambos;
        QTest::newRow("comissao individual")
            << Relato([=] { return layoutGrande(DefinicaoComissaoInd(titulo)); }) << ambos;
        QTest::newRow("conferencia analitica")
            << Relato([=] { return layoutGrande(DefinicaoProducaoConf(titulo, true)); }) << total;
        QTest::newRow("conferencia sintetica")
            << Relato([=] { return layoutGrande(DefinicaoProducaoConf(titulo, false)); }) << total;
        QTest::newRow("inclusao e exclusao de vidas")
            << Relato([=] { return layoutGrande(DefinicaoRelatorioIncExc(titulo)); }) << ambos;
        QTest::newRow("comissao pme") << Relato([=] {
            ComissaoPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoComissaoPme(r));
        }) << total;
        QTest::newRow("campanha pme") << Relato([=] {
            CampanhaPme r;
            r.seguradora = QStringLiteral("SEGURADORA: TODAS");
            r.periodo = titulo;
            return layoutGrande(DefinicaoCampanhaPme(r));
        }) << total;
        QTest::newRow("mes e ano pme") << Relato([=] {
            MesAnoPme r;
            r.periodo = titulo;
            return layoutGrande(DefinicaoMesAnoPme(r));
        }) << total;
        QTest::newRow("inadimplentes pme")
            << Relato([=] { return layoutGrande(DefinicaoInadimplentesPme(titulo)); }) << total;
        QTest::newRow("curva pme") << Relato([=] {
            CurvaPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoCurvaPme(r));
        }) << total;
        QTest::newRow("vidas por seguradora pme") << Relato([=] {
            VidasSeguradoraPme r;
            r.titulo = titulo;
            return layoutGrande(DefinicaoVidasSeguradoraPme(r));
        }) << total;
        QTest::newRow("mapa pme analitico")
            << Relato([=] { return layoutGrande(DefinicaoMapaAnalitico(titulo)); }) << ambos;
        QTest::newRow("mapa pme sintetico") << Relato([=] {
            MapaSintetico m;
            m.titulo = titulo;
            m.quantidade = kLinhas;
            m.vidas = kLinhas;
            return layoutGrande(DefinicaoMapaSintetico(m));
        }) << ambos;
        QTest::newRow("debito dos produtores")
            << Relato([=] { return layoutGrande(DefinicaoDebitoProdutores(titulo)); }) << total;
        QTest::newRow("creditos por produto")
            << Relato([=] { return layoutGrande(DefinicaoCreditosPorProduto(titulo, false)); }) << total;
        QTest::newRow("extrato do produtor")
            << Relato([=] { return layoutGrande(DefinicaoExtratoProdutor()); }) << total;
        QTest::newRow("listagem de pagamento")
            << Relato([=] { return layoutGrande(DefinicaoListagemPagamento(titulo)); }) << total;
        QTest::newRow("creditos por seguradora")
            << Relato([=] { return layoutGrande(DefinicaoCreditosSeguradora(titulo)); }) << total;
        QTest::newRow("extrato da conta do produtor") << Relato([=] {
            return layoutGrande(DefinicaoExtratoConta(titulo, QStringLiteral("Saldo Anterior: 15.001.500,50"),
                                                      QStringLiteral("MARIA APARECIDA DOS SANTOS")));
        }) << total;
        QTest::newRow("pagamentos da conta do produtor")
            << Relato([=] { return layoutGrande(DefinicaoPagamentoConta(titulo)); }) << total;
        QTest::newRow("qualicorp") << Relato([=] { return layoutGrande(DefinicaoQualicorp(titulo)); })
                                   << total;
        QTest::newRow("repasse qualicorp")
            << Relato([=] { return layoutGrande(DefinicaoQualicorpRepasse(titulo)); }) << total;
        QTest::newRow("consulta do call center")
            << Relato([=] { return layoutGrande(DefinicaoRelatorioCallCenter(titulo)); }) << ambos;
        QTest::newRow("comissao do call center")
            << Relato([=] { return layoutGrande(DefinicaoComissaoCallCenter(titulo)); }) << total;
        QTest::newRow("curva abc do call center")
            << Relato([=] { return layoutGrande(DefinicaoCurvaAbcCallCenter(titulo, true)); })
            << QStringList{QStringLiteral("15.001")};
        QTest::newRow("receber por seguradora")
            << Relato([=] { return layoutGrande(TFrmReceberImp::totaisSeguradora(titulo)); }) << total;
        QTest::newRow("receber com quebra")
            << Relato([=] { return layoutGrande(TFrmReceberImp::quebraSeguradora(titulo)); }) << total;
        QTest::newRow("receber geral")
            << Relato([=] { return layoutGrande(TFrmReceberImp::geral(titulo, std::nullopt)); }) << total;
        QTest::newRow("receber geral com imposto")
            << Relato([=] { return layoutGrande(TFrmReceberImp::geral(titulo, Taxa::deDouble(11.33))); })
            << total;
        QTest::newRow("receber lista")
            << Relato([=] { return layoutGrande(TFrmReceberImp::lista(titulo)); }) << total;
        QTest::newRow("vencidos por vendedor")
            << Relato([=] { return layoutGrande(DefinicaoVencidosVendedor()); }) << total;
        QTest::newRow("extrato de conta corrente") << Relato([=] {
            Extrato e;
            e.ok = true;
            e.titulo = titulo;
            e.comSaldo = true;
            e.saldoAnterior = kTotal;
            e.totalEntrada = kTotal;
            e.totalSaida = kTotal;
            return layoutGrande(DefinicaoExtratoConta(e));
        }) << total;
        QTest::newRow("contas a pagar")
            << Relato([=] { return layoutGrande(DefinicaoListagemPagar(titulo)); }) << total;
        QTest::newRow("contas pagas")
            << Relato([=] { return layoutGrande(DefinicaoListagemPagos(titulo)); }) << total;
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
        const QStringList achados = excedentes(doc);
        QVERIFY2(achados.isEmpty(), qPrintable(achados.mid(0, 8).join(QStringLiteral(" | "))));
    }
};

QUORVEL_TEST_MAIN(TstTotaisGrandes)
#include "tst_totaisgrandes.moc"

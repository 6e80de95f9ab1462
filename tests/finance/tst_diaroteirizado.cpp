// A working day run through the cores, from the proposals to the account statement, and every money
// row it writes compared with the rows kept in tests/finance/diaroteirizado.csv: a company, an
// individual and an auto proposal with their installments, a BRADESCO commission statement, the
// producers' payment run, the ledger month, the account statement, and a receivable and a payable each
// settled for less than their amount with a remainder document.
//
// The rows are dumped in key order; the moments a core takes from the clock are written as <hoje>
// (today's date), <agora> (a date and time) and <hora> (a time), so the file holds on any day.
//
// When a change is meant to alter the rows (never to make this test pass after a rounding slip), write
// the file again from the code as it is and review its diff:
//     QUORVEL_GRAVA_DIA=1 ./tst_diaroteirizado
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/ExtratoComissoes.h"
#include "commissions/core/PagamentoProdutores.h"
#include "data/Sql.h"
#include "finance/RegistrosZero.h"
#include "ledger/core/ExtratoConta.h"
#include "ledger/core/ProcessamentoFinanceiro.h"
#include "payables/core/BaixaPagar.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/SeguroAuto.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "receivables/core/BaixaReceber.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QFile>
#include <QJsonArray>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Passed both to the statement reading and to its settlement context, so both steps work on the
// same credit date.
const QDate kCredito(2024, 5, 10);   // the statement's credit date
const QDate kPagamento(2024, 5, 20); // the producers' payment
const QDate kBaixa(2024, 5, 15);     // the receivable and payable settlements

// The money tables and the order their rows are dumped in.
const struct {
    const char* tabela;
    // Pasted verbatim after ORDER BY, so it may list several columns, as "conta, ano" does. A
    // fully ordered result keeps every run's dump in the same line order, which the line-by-line
    // compare in dia depends on.
    const char* ordem;
} kTabelas[] = {
    {"docreceber", "cod"},     {"docpagar", "cod"},       {"conta_produtor", "codigo"},
    {"financeiro", "codigo"},  {"centrocusto", "codigo"}, {"contascorrente_saldo", "conta, ano"},
    {"planocontas", "codigo"},
};

// Turns one column value into its dump text. NULL becomes "NULL", and values that follow the clock
// become placeholders. Doubles get fixed decimals, and newlines are escaped. Without these steps
// the stored file would only match on the day and at the moment it was written.
QString texto(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Dispatches on the type the driver reports for the value. A date or time read back as a
    // string falls through to the text replacements below instead.
    switch (v.metaType().id()) {
    // Every date-time is masked whatever its value, so a fixed timestamp column can't be told
    // apart from one taken from the clock.
    case QMetaType::QDateTime:
        return QStringLiteral("<agora>");
    case QMetaType::QTime:
        return QStringLiteral("<hora>");
    case QMetaType::QDate:
        // Only a date equal to today is masked. A fixed date such as kBaixa still prints in ISO
        // form, so a wrong settlement date shows up in the diff.
        return v.toDate() == QDate::currentDate() ? QStringLiteral("<hoje>")
                                                  : v.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        // Six fixed decimals make 1000.01 print as "1000.010000" and 0.1 as "0.100000". The text
        // therefore doesn't depend on the shortest-form printing of a double, and a one-cent slip
        // changes the row.
        return QString::number(v.toDouble(), 'f', 6);
    default:
        break;
    }
    QString s = v.toString();
    // Today's date may appear inside free text, in ISO or day/month/year form. Both forms are
    // masked so that such text holds on any day.
    s.replace(hoje, QStringLiteral("<hoje>"));
    s.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<hoje>"));
    // A multi-line value is kept on one line. Otherwise it would split into two file lines and
    // shift every later comparison.
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

// table;column=value;... one line a row, in key order.
QStringList despejo() {
    QStringList linhas;
    // Tables are emitted in kTabelas order, so the stored file groups its rows by table in that
    // order.
    for (const auto& t : kTabelas) {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                       .arg(QLatin1String(t.tabela), QLatin1String(t.ordem)));
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList campos{QLatin1String(t.tabela)};
            // Columns come in the order SELECT * returns them. Adding a column to one of these
            // tables changes every row of that table in the file.
            for (int i = 0; i < r.count(); ++i) {
                const QString nome = r.fieldName(i);
                QString valor = texto(q.value(i));
                // Any column whose name contains "hora", in any case, is masked when not NULL.
                // This also covers a time kept as text, which texto would pass through unchanged.
                if (nome.contains(QLatin1String("hora"), Qt::CaseInsensitive) &&
                    valor != QLatin1String("NULL"))
                    valor = QStringLiteral("<hora>");
                campos << nome + QLatin1Char('=') + valor;
            }
            // Fields are joined with ';' and are not escaped, so a value holding ';' still yields
            // one line.
            linhas << campos.join(QLatin1Char(';'));
        }
    }
    return linhas;
}

// Appends the cells of spreadsheet row r, each as a three-element array of row, column and text.
// Row-specific text such as "FAT-" plus r keeps the rows distinct. Amounts and percentages are
// passed in comma-decimal form, as the statement reader receives them.
void linhaBradesco(QJsonArray& a, int r, const QString& apolice, int parcela, const QString& valor,
                   const QString& perc) {
    a << QJsonArray{r, 6, QStringLiteral("20240502")} << QJsonArray{r, 8, apolice}
      << QJsonArray{r, 11, QString::number(parcela)}
      << QJsonArray{r, 12, QStringLiteral("FAT-") + QString::number(r)}
      << QJsonArray{r, 14, QStringLiteral("1.234,57")} << QJsonArray{r, 15, valor} << QJsonArray{r, 16, perc}
      << QJsonArray{r, 18, QStringLiteral("NOTA ") + QString::number(r)};
}

} // namespace

// Runs the whole day in a single test slot. The session context and the temporary directory live
// as long as the test object, and both are prepared in initTestCase before any core runs.
class TstDiaRoteirizado : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Holds the generated spreadsheet and is exported as QUORVEL_WORK_DIR. QTemporaryDir deletes
    // it when the test object is destroyed.
    QTemporaryDir m_trabalho;

    // Built from the compile-time source directory, so record mode rewrites the file in the source
    // tree rather than a copy in the build directory.
    static QString arquivoGuardado() {
        return QStringLiteral(QUORVEL_SOURCE_DIR "/tests/finance/diaroteirizado.csv");
    }

    // Saves the company proposal as new, then saves it again as an alteration with a policy and an
    // effective date. The test requires installments to be generated on that second save. The
    // policy "APX1" is what statement rows 3 to 5 refer to.
    void propostaEmpresarial() {
        PropostaPme p;
        p.cnpj = QStringLiteral("11222333000181");
        p.nome = QStringLiteral("PADARIA ESTRELA LTDA");
        p.fantasia = QStringLiteral("ESTRELA");
        p.endereco = QStringLiteral("RUA DAS FLORES, 10");
        p.bairro = QStringLiteral("CENTRO");
        p.cep = QStringLiteral("65000000");
        p.cidade = QStringLiteral("RAV IRUZ");
        p.estado = QStringLiteral("MA");
        p.email = QStringLiteral("contato@estrela.com.br");
        p.fone1 = QStringLiteral("98999990000");
        p.contato = QStringLiteral("MARCOS");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("PME MASTER");
        p.rede = QStringLiteral("AMBULATÓRIO E HOSPITALAR");
        p.proposta = QStringLiteral("PX1");
        p.producao = QDate(2024, 1, 15);
        p.vendedor = QStringLiteral("JOAO");
        p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
        p.ntitular = QStringLiteral("2");
        p.tipoSPG = QStringLiteral("2");
        p.tipoAdesao = QStringLiteral("C");
        p.catFuncionarios = true;
        p.perfil = QStringLiteral("SÓCIOS E DIRETORES");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("MIXTO");
        p.reembolso = 12;
        // Ten life counts; their order is whatever PropostaPme expects.
        p.vidas = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
        p.vlrComissionado = Dinheiro::deDouble(1234.57);
        p.vencto1a = QDate(2024, 1, 31);
        p.valor1a = Dinheiro::deDouble(1234.57);
        p.vlrParcelas = Dinheiro::deDouble(1111.11);
        p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("PROSPECÇÃO");
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        ResultadoGravacaoPme r = GravaPropostaPme(p, ModoGravacaoPme::Novo, m_ctx);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        // Copying the returned code makes the second save alter this record instead of inserting a
        // second proposal.
        p.codigo = r.codigo;
        p.apolice = QStringLiteral("APX1");
        p.efetivacao = QDate(2024, 2, 1);
        r = GravaPropostaPme(p, ModoGravacaoPme::Alteracao, m_ctx);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(r.parcelas.situacao, ResultadoParcelas::Situacao::Geradas);
    }

    // The proposal number "5001" matches the control_propostas fixture row and statement row 6.
    // Amounts and dates are given as comma-decimal and day/month/year text. The first save alone
    // must generate installments.
    void propostaIndividual() {
        PropostaInd p;
        p.cpf = QStringLiteral("52998224725");
        p.nome = QStringLiteral("ANA PEREIRA");
        p.endereco = QStringLiteral("RUA B, 2");
        p.bairro = QStringLiteral("CENTRO");
        p.cidade = QStringLiteral("RAV IRUZ");
        p.estado = QStringLiteral("MA");
        p.cep = QStringLiteral("65000000");
        p.email = QStringLiteral("ana@b.com");
        p.fone1 = QStringLiteral("98999990000");
        p.dtnasc = QStringLiteral("17/05/1980");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("INDIVIDUAL TOP");
        p.rede = QStringLiteral("HOSPITALAR");
        p.proposta = QStringLiteral("5001");
        p.producao = QStringLiteral("15/01/2024");
        p.taxa = QStringLiteral("0,00");
        p.valor = QStringLiteral("987,65");
        p.vendedor = QStringLiteral("JOAO");
        p.status = QStringLiteral("06-PROCESSO FINALIZADO");
        p.efetivacao = QStringLiteral("31/01/2024");
        p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("APARTAMENTO");
        p.reembolso = QStringLiteral("0");
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("CORRETORA");
        p.filialNome = QStringLiteral("MATRIZ");
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(r.parcelas, ParcelasComissao::Resultado::Geradas);
    }

    // The insured "900" matches the seguros_clientes fixture row. The first save creates the
    // record and must return a positive code. The second save passes that code in Carregado with
    // the policy "AUT-1", which statement row 7 names; its return value is not checked.
    void seguroAuto() {
        namespace SA = SeguroAuto;
        SA::Painel p;
        p.segurado = QStringLiteral("900");
        p.veiculo = QStringLiteral("GOL");
        p.produtor = QStringLiteral("JOAO");
        p.comissao = QStringLiteral("17,50");
        p.desconto = QStringLiteral("2,50");
        p.parcelas = QStringLiteral("3");
        p.premio = QStringLiteral("1.000,01");
        p.formaPagamento = QStringLiteral("BOLETO BANCÁRIO");
        p.proposta = QStringLiteral("PR-A1");
        p.producao = QStringLiteral("10/01/2024");
        p.vlrParcelas = QStringLiteral("333,34");
        p.vencto1a = QStringLiteral("10/02/2024");
        p.vigencia = QStringLiteral("31/01/2025");
        p.status = QStringLiteral("05-AGUARDANDO IMPLANTAÇÃO");
        p.canal = QStringLiteral("INDICAÇÃO");
        p.origem = QStringLiteral("CORRETORA");
        p.seguroNovo = true;
        p.mercado = true;
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("AUTO");
        p.filial = QStringLiteral("MATRIZ");
        // Resolution runs again before each save. A refusal aborts the whole run with qFatal,
        // because QVERIFY can't return from a lambda that must yield a value.
        auto resolvido = [&] {
            auto r = SA::Resolve(p, QStringLiteral("ANA"));
            if (auto* recusa = std::get_if<SA::Recusa>(&r))
                qFatal("seguro recusado: %s", qPrintable(recusa->mensagem));
            return std::get<SA::Resolvido>(r);
        };
        const int codigo = SA::GravaSeguroAuto(p, resolvido(), true, {}, QStringLiteral("ANA"), 1);
        QVERIFY(codigo > 0);
        p.apolice = QStringLiteral("AUT-1");
        SA::GravaSeguroAuto(p, resolvido(), false,
                            SA::Carregado{codigo, 2, 7, QStringLiteral("03"), QStringLiteral("CARLOS AUTO")},
                            QStringLiteral("ANA"), 1);
    }

    void extratoBradesco() {
        QJsonArray a;
        // Rows 3 and 4 both carry installment 2 of the same policy, the second for 0,01. The
        // statement thus holds a duplicate installment with a one-cent line.
        linhaBradesco(a, 3, QStringLiteral("APX1"), 2, QStringLiteral("333,33"), QStringLiteral("7,77"));
        linhaBradesco(a, 4, QStringLiteral("APX1"), 2, QStringLiteral("0,01"), QStringLiteral("7,77"));
        linhaBradesco(a, 5, QStringLiteral("APX1"), 3, QStringLiteral("123,45"), QStringLiteral("3,33"));
        linhaBradesco(a, 6, QStringLiteral("5001"), 2, QStringLiteral("98,77"), QStringLiteral("10,00"));
        linhaBradesco(a, 7, QStringLiteral("AUT-1"), 2, QStringLiteral("55,55"), QStringLiteral("5,55"));
        QString erro;
        const QString arquivo = m_trabalho.filePath(QStringLiteral("bradesco.xlsx"));
        QVERIFY2(escreveXlsx(arquivo, a, &erro), qPrintable(erro));
        PlanilhaLeitura planilha;
        QVERIFY2(planilha.abre(arquivo), qPrintable(planilha.erro()));
        // Called before the spreadsheet is read; the reading step below must then count all five
        // written rows.
        CriaRetornoDaSessao();
        QCOMPARE(LeExtratoBradesco(planilha, kCredito), 5);
        ContextoExtrato c;
        // Insurer code 2 is the client inserted by the fixture, and account "001" is the fixture's
        // bank account.
        c.seguradora = 2;
        c.credito = kCredito;
        c.conta = QStringLiteral("001");
        c.usuario = QStringLiteral("ANA");
        c.corretora = 1;
        const ResultadoExtrato r = LiquidaExtratoBradesco(c);
        QVERIFY(r.linhasLiquidadas > 0);
        QVERIFY(r.creditos > 0);
    }

    // The filter's dates span far beyond any fixture date, so every pending producer amount falls
    // inside it. The run must post for each producer, with none skipped and none altered.
    void pagamentoProdutores() {
        FiltroPagamento f;
        f.inicio = QDate(2000, 1, 1);
        f.fim = QDate(2100, 12, 31);
        const QList<ProdutorPagamento> produtores = CalculaPagamento(f);
        QVERIFY(!produtores.isEmpty());
        const ResultadoPostagem r = PostaPagamento(produtores, f, kPagamento, QStringLiteral("ANA"));
        QCOMPARE(r.pulados, QStringList());
        QVERIFY(r.alterados.isEmpty());
    }

    // Inserts a receivable and a payable directly, then settles each for less than its amount. The
    // receivable of 1000.01 takes 333.34 paid, 0.01 interest and 0.02 discount. The payable of
    // 777.77 takes 222.22 paid, 1.11 interest and 0.03 discount. Only success is asserted here;
    // the resulting rows are checked through the dump.
    void baixasComResto() {
        Sql::executa(QStringLiteral(
            "INSERT INTO docreceber (cliente, tipo, doc, parc, emissao, vencto, valor, liquido, empresa) "
            "VALUES (2, 'OU', 'AVULSO', 1, '2024-04-01', '2024-04-30', 1000.01, 1000.01, 1)"));
        BaixaReceber r;
        // ultimoId must be read right after its insert. Another insert in between would make the
        // settlement target the wrong row.
        r.cod = int(Sql::ultimoId());
        r.doc = QStringLiteral("AVULSO");
        r.cliente = 2;
        // Cents as integers: 100001 is 1000.01, matching the inserted valor and liquido.
        r.liquido = Dinheiro::centavos(100001);
        r.conta = QStringLiteral("001");
        r.planoconta = QStringLiteral("10100101");
        r.pgto = kBaixa;
        r.valorPago = Dinheiro::centavos(33334);
        r.juros = Dinheiro::centavos(1);
        r.desconto = Dinheiro::centavos(2);
        r.docorigem = QStringLiteral("NF-1");
        QCOMPARE(BaixaDocReceber(r, true, QStringLiteral("ANA")).has_value(), true);

        Sql::executa(QStringLiteral(
            "INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, obs, empresa) "
            "VALUES (8, 'S', 'OU', 'PG-1', '2024-04-01', '2024-05-05', 777.77, 'ALUGUEL', 1)"));
        BaixaPagar p;
        p.cod = int(Sql::ultimoId());
        p.conta = QStringLiteral("001");
        p.planoconta = QStringLiteral("10100102");
        p.pgto = kBaixa;
        p.valorPago = Dinheiro::centavos(22222);
        p.juros = Dinheiro::centavos(111);
        p.desconto = Dinheiro::centavos(3);
        p.obs = QStringLiteral("ALUGUEL");
        p.docorigem = QStringLiteral("REC-9");
        p.pagtoem = QStringLiteral("DINHEIRO");
        QCOMPARE(BaixaDocPagar(p, true, QStringLiteral("ANA")).has_value(), true);
    }

    // Asks for the May statement of the fixture account, chosen by its description. It returns a
    // header line with the opening balance and both totals, then one line per entry with date,
    // history, document, credit, debit and running balance.
    QStringList extratoDaConta() {
        PedidoExtrato pe;
        pe.inicio = QStringLiteral("01/05/2024");
        pe.fim = QStringLiteral("31/05/2024");
        pe.descricaoConta = QStringLiteral("BANCO DO BRASIL");
        const Extrato e = ExecutaExtrato(pe);
        // qFatal rather than QVERIFY, because this helper must return a list and a QVERIFY failure
        // would only leave it early.
        if (!e.ok)
            qFatal("extrato recusado: %s", qPrintable(e.mensagem));
        QStringList l{QStringLiteral("extrato;anterior=%1;entradas=%2;saidas=%3")
                          .arg(e.saldoAnterior.formata(), e.totalEntrada.formata(), e.totalSaida.formata())};
        for (const LinhaExtrato& x : e.linhas)
            l << QStringList{QStringLiteral("extrato"), texto(x.data),      x.historico,      x.doc,
                             x.credito.formata(),       x.debito.formata(), x.saldo.formata()}
                     .join(QLatin1Char(';'));
        return l;
    }

private slots:
    // Creates the database and exports the work directory before any core can read it. It then
    // sets the session user and branch and runs the fixture. The fixture codes tie the steps
    // together: client 2 is the insurer, products 102, 202 and 302 are its three lines, supplier
    // 7's nickname matches the proposals' seller, and supplier 8 is the payable's creditor.
    // Account "001" and the two eight-digit ledger codes are used by the settlements.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_trabalho.isValid());
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        GaranteRegistrosZero();
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = '001', vlrsetorpme = 35",
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME, taxaInd) VALUES "
            "(2, 'BRADESCO SAUDE S/A', 'BRADESCO', 2.5, 1.5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(102, 'PME MASTER', 'S', '01', 2), (202, 'INDIVIDUAL TOP', 'S', '02', 2), "
            "(302, 'AUTO', 'S', '03', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo, com2setorPME, contato, "
            "banco, agencia, cc, tipocc) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S', 'N', NULL, 'BANCO X', '0001', '123', 'S'), "
            "(8, 'F', 'IMOBILIARIA CENTRO', 'IMOB', 'FORNECEDOR', 'S', 'N', NULL, NULL, NULL, NULL, NULL), "
            "(30, 'F', 'SETOR UM', 'SETOR1', 'PME', 'S', 'S', 'ANA', NULL, NULL, NULL, NULL), "
            "(247, 'F', 'GESTAO FILIAL', 'GESTOR', 'GERENTE', 'S', 'N', NULL, NULL, NULL, NULL, NULL)",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual, auto) VALUES (1, 'ANA', 'x', '5', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S')",
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3, com4, "
            "com5, com6, com7, com8) VALUES (2, 7, 1, 102, 12.5, 33.33, 8, 7, 6, 5, 4, 3), "
            "(2, 7, 1, 202, 30, 17.5, 10, 0, 0, 0, 0, 0)",
            "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, com6, "
            "vitalicio) VALUES (2, '02', 1, 100, 12.5, 0, 5, 0, 0, 'N'), (2, '03', 1, 0, 10, 5, 0, 0, 0, "
            "'N')",
            "INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero, status) VALUES "
            "('2024-01-02', '10:00', 7, 2, 5001, 'E')",
            "INSERT INTO contascorrente (conta, descricao) VALUES ('001', 'BANCO DO BRASIL')",
            "INSERT INTO planocontas (codigo, descricao) VALUES ('1', 'ATIVO'), ('10', 'CIRCULANTE'), "
            "('101', 'DISPONIVEL'), ('10100', 'BANCOS'), ('10100101', 'RECEITAS DE COMISSAO'), "
            "('10100102', 'ALUGUEIS')",
            "INSERT INTO seguros_clientes (codigo, nome) VALUES (900, 'CARLOS AUTO')",
        };
        // Statements run in order without checking their results. A failing fixture insert shows
        // up later, as a failed step or as differing rows.
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The steps run in this order because later ones read rows earlier ones wrote. For example,
    // the statement's rows name the policies saved just before it.
    void dia() {
        propostaEmpresarial();
        propostaIndividual();
        seguroAuto();
        extratoBradesco();
        pagamentoProdutores();
        baixasComResto();
        const ResultadoProcessamento m = ProcessaMes(QStringLiteral("5"), QStringLiteral("2024"), true);
        QVERIFY2(m.processado, qPrintable(m.mensagem));
        const QStringList extrato = extratoDaConta();
        // The account statement lines go after the table rows, so they form the tail of the stored
        // file.
        const QStringList obtido = despejo() + extrato;

        QFile f(arquivoGuardado());
        // Record mode writes the rows and skips the test, so a rewrite never also reports a pass.
        if (qEnvironmentVariableIsSet("QUORVEL_GRAVA_DIA")) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write((obtido.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            QSKIP("rows written to diaroteirizado.csv");
        }
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // SkipEmptyParts drops the empty piece left by the trailing newline written in record
        // mode.
        const QStringList guardado =
            QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Comparing up to the shorter length reports the first differing row with its text. The
        // size check after it still fails on missing or extra rows: with 120 rows obtained and 118
        // stored, the first 118 are compared and then the sizes differ.
        for (int i = 0; i < qMin(guardado.size(), obtido.size()); ++i)
            QCOMPARE(obtido.at(i), guardado.at(i));
        QCOMPARE(obtido.size(), guardado.size());
    }
};

QUORVEL_QTEST_MAIN(TstDiaRoteirizado)
#include "tst_diaroteirizado.moc"

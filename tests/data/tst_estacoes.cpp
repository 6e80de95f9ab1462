#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/BaixaParcelaManual.h"
#include "data/Dm.h"
#include "data/PessoaPorNumero.h"
#include "data/Sql.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "production/individual_auto/core/ClientesAuto.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "production/pme/core/ImportaVidasPme.h"
#include "production/pme/core/ParcelasPme.h"
#include "production/pme/core/VidasPme.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "registries/core/Usuarios.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

// Several stations saving the same new records at once. Each station is a process of its own (this
// executable started with "--estacao"), with its own connection to the test database: the check and
// the insert of a person by number, and the lookup tables' "add a name", are serialised, so every
// record becomes one row and every save still succeeds. A new person arrives through every screen
// and import that adds one, several at once: still one row.
namespace {

constexpr int kEstacoes = 8;
constexpr int kRegistros = 100;
constexpr int kPessoas = 40;
constexpr int kUsuarios = 10; // a user's save hashes its password: a few names are enough
// The contract the lives import of every station fills, and the first of the stations' own contracts
// (station n adds titulars to contract kContratoVidas + 1 + n).
constexpr int kContratoVidas = 900;
const char* const kVariavelPlanilha = "QUORVEL_TESTE_PLANILHA_VIDAS";
// The proposals whose money rows the stations write at once: installment 1 settled by hand
// (kPropostasBaixa + i), the auto anticipation (kPropostasAuto + i) and the company installments
// (insurer document "GP-i").
constexpr int kPropostas = 20;
constexpr int kPropostasBaixa = 1000;
constexpr int kPropostasAuto = 1100;

QString cpf(int i) {
    return QStringLiteral("889%1").arg(i, 8, 10, QLatin1Char('0'));
}

QString cnpj(int i) {
    return QStringLiteral("77%1").arg(i, 12, 10, QLatin1Char('0'));
}
QString nomeStatus(int i) {
    return QStringLiteral("99-STATUS CONCORRENTE %1").arg(i);
}

PropostaPme proposta(int i, int estacao) {
    PropostaPme p;
    p.cnpj = cnpj(i);
    p.nome = QStringLiteral("EMPRESA %1 LTDA").arg(i);
    p.fantasia = QStringLiteral("EMPRESA %1").arg(i);
    p.endereco = QStringLiteral("RUA A, 1");
    p.bairro = QStringLiteral("CENTRO");
    p.cidade = QStringLiteral("RAV IRUZ");
    p.estado = QStringLiteral("MA");
    p.seguradora = QStringLiteral("BRADESCO");
    p.produto = QStringLiteral("PME MASTER");
    p.rede = QStringLiteral("AMBULATÓRIO E HOSPITALAR");
    p.proposta = QStringLiteral("E%1-%2").arg(estacao).arg(i);
    p.producao = QDate(2024, 1, 15);
    p.vendedor = QStringLiteral("JOAO");
    p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
    p.regiao = QStringLiteral("CAPITAL");
    p.acomodacao = QStringLiteral("MIXTO");
    p.vlrComissionado = Dinheiro::deDouble(1000);
    p.canalVenda = QStringLiteral("INDICAÇÃO");
    p.origemVenda = QStringLiteral("PROSPECÇÃO");
    p.filial = 1;
    p.filialNome = QStringLiteral("MATRIZ");
    p.cep = QStringLiteral("65000000");
    p.email = QStringLiteral("contato@empresa.com.br");
    p.fone1 = QStringLiteral("98999990000");
    p.contato = QStringLiteral("MARCOS");
    p.ntitular = QStringLiteral("2");
    p.tipoSPG = QStringLiteral("2");
    p.tipoAdesao = QStringLiteral("C");
    p.catFuncionarios = true;
    p.perfil = QStringLiteral("SÓCIOS E DIRETORES");
    p.reembolso = 12;
    p.vidas = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
    p.vencto1a = QDate(2024, 1, 31);
    p.valor1a = Dinheiro::deDouble(950.5);
    p.vlrParcelas = Dinheiro::deDouble(900.25);
    p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
    return p;
}

PropostaInd propostaInd(int i, int estacao) {
    PropostaInd p;
    p.cpf = cpf(i);
    p.nome = QStringLiteral("PESSOA %1").arg(i);
    p.endereco = QStringLiteral("RUA B, 2");
    p.bairro = QStringLiteral("CENTRO");
    p.cidade = QStringLiteral("RAV IRUZ");
    p.estado = QStringLiteral("MA");
    p.cep = QStringLiteral("65000000");
    p.dtnasc = QStringLiteral("17/05/1980");
    p.seguradora = QStringLiteral("BRADESCO");
    p.produto = QStringLiteral("INDIVIDUAL TOP");
    p.rede = QStringLiteral("HOSPITALAR");
    p.proposta = QStringLiteral("I%1-%2").arg(estacao).arg(i);
    p.producao = QStringLiteral("15/10/2024");
    p.taxa = QStringLiteral("0,00");
    p.valor = QStringLiteral("1.000,00");
    p.efetivacao = QStringLiteral("  /  /    ");
    p.vendedor = QStringLiteral("JOAO");
    p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
    p.regiao = QStringLiteral("CAPITAL");
    p.acomodacao = QStringLiteral("APARTAMENTO");
    p.reembolso = QStringLiteral("0");
    p.canalVenda = QStringLiteral("INDICAÇÃO");
    p.origemVenda = QStringLiteral("CORRETORA");
    p.filialNome = QStringLiteral("MATRIZ");
    return p;
}

ClientesAuto::Cliente clienteAuto(int i) {
    ClientesAuto::Cliente c;
    c.cnpjCpf = cpf(i);
    c.nome = QStringLiteral("PESSOA %1").arg(i);
    c.endereco = QStringLiteral("RUA C, 3");
    c.bairro = QStringLiteral("CENTRO");
    c.cidade = QStringLiteral("RAV IRUZ");
    c.estado = QStringLiteral("MA");
    c.cep = QStringLiteral("65000000");
    c.dtnasc = QDate(1980, 5, 17);
    c.sexo = QStringLiteral("F");
    return c;
}

// Person i through one of the five ways a person is added: individual proposal, auto-line client,
// company proposal, lives import (one titular row of the workbook), titular panel. An error message,
// or empty when it was saved (a number the auto-line registry already holds is refused there, as it
// should be: that is a save that did its job).
QString salvaPessoa(int caminho, int i, int estacao, const ContextoSessao& sessao,
                    const PlanilhaLeitura& vidas) {
    switch (caminho) {
    case 0: {
        const ResultadoGravacaoInd r =
            GravaPropostaInd(propostaInd(i, estacao), ModoGravacaoInd::Novo, sessao);
        return r.gravado ? QString() : r.mensagem;
    }
    case 1:
        ClientesAuto::InsereClienteAuto(clienteAuto(i), sessao.usuario());
        return QString();
    case 2: {
        PropostaPme p = proposta(i, estacao);
        p.cnpj = cpf(i);
        p.proposta = QStringLiteral("P%1-%2").arg(estacao).arg(i);
        const ResultadoGravacaoPme r = GravaPropostaPme(p, ModoGravacaoPme::Novo, sessao);
        return r.gravado ? QString() : r.mensagem;
    }
    case 3: {
        ImportacaoVidasPme imp;
        imp.contrato = kContratoVidas;
        imp.layout = *LayoutVidasDaSeguradora(3);
        ImportaLinhaVidasPme(imp, vidas, i + imp.layout.primeiraLinha);
        return QString();
    }
    default: {
        PessoaVida p;
        p.cpf = cpf(i);
        p.nome = QStringLiteral("PESSOA %1").arg(i);
        p.sexo = QStringLiteral("F");
        const ResultadoVida r = GravaTitularPme(kContratoVidas + 1 + estacao, p, VinculoVida{}, true, sessao);
        return r.recusa;
    }
    }
}

// The money rows of proposal i through one of three writers: the manual settlement of installment 1
// (its producer credit and its receivable), the auto anticipation (the producer's two halves and the
// general manager's credit), the company installments. Returns whether it wrote anything.
bool escreveCreditos(int escritor, int i) {
    switch (escritor) {
    case 0: {
        BaixaManual b;
        b.seguro = kPropostasBaixa + i;
        b.parcela = QStringLiteral("1");
        b.valor = QStringLiteral("200,00");
        b.pagto = QDate(2024, 5, 10);
        b.operador = QStringLiteral("ESTACAO");
        return BaixaParcelaManual(b).creditou;
    }
    case 1: {
        SeguroAuto::Antecipacao a;
        a.codigo = kPropostasAuto + i;
        a.seguradora = 2;
        a.vendedor = 7;
        a.produto = 102;
        a.produtoNome = QStringLiteral("AUTO");
        a.comissao = QStringLiteral("20");
        a.desconto = QStringLiteral("0");
        a.premio = QStringLiteral("1000");
        return SeguroAuto::AntecipaComissao(a, QStringLiteral("ESTACAO"), 1, QDate(2024, 5, 10)) > 0;
    }
    default: {
        ContratoParcelas c;
        c.seguradora = 2;
        c.fantasia = QStringLiteral("BRADESCO");
        c.vendedor = 7;
        c.empresa = 1;
        c.proposta = QStringLiteral("GP-%1").arg(i);
        c.apolice = QStringLiteral("AP-%1").arg(i);
        c.valor = Dinheiro::deDouble(1000);
        c.primeiroVencto = QDate(2024, 6, 10);
        c.emissao = QDate(2024, 5, 10);
        return GeraParcelas(c, QStringLiteral("ESTACAO")).situacao == ResultadoParcelas::Situacao::Geradas;
    }
    }
}

// One station: saves every record once, in an order of its own. Prints "<added> <errors>".
int estacao(const QString& tipo, int numero) {
    if (!dm().conecta(ConfigBanco::carrega())) {
        QTextStream(stderr) << dm().ultimoErro() << "\n";
        return 2;
    }
    QList<int> ordem;
    for (int i = 0; i < kRegistros; ++i)
        ordem << i;
    QRandomGenerator aleatorio(quint32(numero) * 7919u);
    std::shuffle(ordem.begin(), ordem.end(), aleatorio);
    ContextoSessao sessao;
    sessao.defineUsuario(QStringLiteral("ESTACAO%1").arg(numero));
    sessao.defineFilial(1, QStringLiteral("MATRIZ"));
    int adicionados = 0;
    int erros = 0;
    PlanilhaLeitura vidas;
    if (tipo == QLatin1String("pessoas") && !vidas.abre(qEnvironmentVariable(kVariavelPlanilha))) {
        QTextStream(stderr) << vidas.erro() << "\n";
        return 2;
    }
    for (const int i : ordem) {
        if ((tipo == QLatin1String("pessoas") && i >= kPessoas) ||
            (tipo == QLatin1String("creditos") && i >= kPropostas * 3) ||
            (tipo == QLatin1String("usuarios") && i >= kUsuarios))
            continue;
        try {
            if (tipo == QLatin1String("creditos")) {
                if (escreveCreditos(i % 3, i / 3))
                    ++adicionados;
            } else if (tipo == QLatin1String("usuarios")) {
                DadosUsuario d;
                d.nome = QStringLiteral("USUARIO CONCORRENTE %1").arg(i);
                d.senhaNova = QStringLiteral("SENHA%1").arg(i);
                if (GravaUsuario(sessao, d))
                    ++adicionados;
            } else if (tipo == QLatin1String("pessoas")) {
                // Each station takes its own way for each person: at any moment the same number
                // arrives through different screens and the import.
                const QString erro = salvaPessoa((numero + i) % 5, i, numero, sessao, vidas);
                if (erro.isEmpty())
                    ++adicionados;
                else {
                    QTextStream(stderr) << erro << "\n";
                    ++erros;
                }
            } else if (tipo == QLatin1String("empresas")) {
                const ResultadoGravacaoPme r =
                    GravaPropostaPme(proposta(i, numero), ModoGravacaoPme::Novo, sessao);
                if (r.gravado)
                    ++adicionados;
                else {
                    QTextStream(stderr) << r.mensagem << "\n";
                    ++erros;
                }
            } else if (AdicionaItemTabela(TabelasAuxiliares::statusProp(), nomeStatus(i), sessao.usuario())) {
                ++adicionados;
            }
        } catch (const ErroBanco& e) {
            QTextStream(stderr) << e.texto() << "\n";
            ++erros;
        }
    }
    QTextStream(stdout) << adicionados << " " << erros << "\n";
    return 0;
}

} // namespace

class TstEstacoes : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

    // Starts the stations, waits for all of them and returns the sum of their "<added> <errors>".
    static QPair<int, int> oitoEstacoes(const QString& tipo) {
        QList<QProcess*> processos;
        for (int i = 0; i < kEstacoes; ++i) {
            auto* p = new QProcess;
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--estacao"), tipo, QString::number(i)});
            processos << p;
        }
        int adicionados = 0;
        int erros = 0;
        for (QProcess* p : processos) {
            const bool ok =
                p->waitForFinished(120000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            const QStringList saida = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char(' '));
            if (!ok || saida.size() != 2) {
                qWarning("estação falhou: %s", p->readAllStandardError().constData());
                ++erros;
            } else {
                adicionados += saida.at(0).toInt();
                erros += saida.at(1).toInt();
                if (saida.at(1).toInt() > 0)
                    qWarning("%s", p->readAllStandardError().left(500).constData());
            }
            delete p;
        }
        return {adicionados, erros};
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME) VALUES (2, 'BRADESCO SAUDE S/A', "
            "'BRADESCO', 5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido) VALUES (7, 'F', 'JOAO DA SILVA', 'JOAO')",
            // The auto general manager the anticipations credit.
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido) VALUES (9, 'V', 'GERENTE GERAL', "
            "'GERENTE')",
            "UPDATE parametros SET GerGeralAut = 9",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "UPDATE clientes SET taxaInd = 5 WHERE codigo = 2",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (202, 'INDIVIDUAL TOP', "
            "'S', "
            "'02', 2)",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
        for (int i = 0; i < kPropostas; ++i)
            for (const int seguro : {kPropostasBaixa + i, kPropostasAuto + i})
                Sql::executa(
                    QStringLiteral("INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, "
                                   "producao, com1) VALUES (?, 102, ?, 2, 7, '2024-01-15', 10)"),
                    {seguro, QStringLiteral("BX-%1").arg(seguro)});
        for (int c = kContratoVidas; c <= kContratoVidas + kEstacoes; ++c)
            Sql::executa(
                QStringLiteral(
                    "INSERT INTO seguros (codigo, produto, proposta, seguradora, vendedor, producao) "
                    "VALUES (?, 102, ?, 2, 7, '2024-01-15')"),
                {c, QStringLiteral("VIDAS-%1").arg(c)});
        // The lives workbook (layout A): one titular row a person.
        QJsonArray celulas;
        const auto celula = [&celulas](int linha, int coluna, const QString& texto) {
            celulas << QJsonArray{linha, coluna, texto};
        };
        for (int i = 0; i < kPessoas; ++i) {
            const int linha = i + 2;
            celula(linha, 1, QStringLiteral("T"));
            celula(linha, 2, QStringLiteral("PESSOA %1").arg(i));
            celula(linha, 3, cpf(i));
            celula(linha, 5, QStringLiteral("17051980"));
            celula(linha, 8, QStringLiteral("F"));
        }
        QVERIFY(m_pasta.isValid());
        const QString planilha = m_pasta.filePath(QStringLiteral("vidas.xlsx"));
        QVERIFY2(escreveXlsx(planilha, celulas, &erro), qPrintable(erro));
        qputenv(kVariavelPlanilha, planilha.toUtf8());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void mesmasEmpresasEmOitoEstacoes() {
        const QPair<int, int> r = oitoEstacoes(QStringLiteral("empresas"));
        QCOMPARE(r.second, 0);
        QCOMPARE(r.first, kEstacoes * kRegistros); // every proposal saved
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf LIKE '77%'"), kRegistros);
        QCOMPARE(conta("SELECT COUNT(DISTINCT cnpj_cpf) FROM seguros_clientes WHERE cnpj_cpf LIKE '77%'"),
                 kRegistros);
        // Every proposal points at the one company of its CNPJ.
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros S JOIN seguros_clientes F ON F.codigo = S.segurado "
                       "WHERE S.proposta LIKE 'E%-%' AND CAST(SUBSTRING(F.cnpj_cpf, 3) AS UNSIGNED) = "
                       "CAST(SUBSTRING_INDEX(S.proposta, '-', -1) AS UNSIGNED)"),
                 kEstacoes * kRegistros);
    }

    // The same 40 new CPFs saved by eight stations, each through its own mix of the individual
    // proposal, the auto-line client, the company proposal, the lives import and the titular panel:
    // every save goes through, and each number is one person, linked once to the imported contract.
    void mesmasPessoasPorTodosOsCaminhos() {
        const QPair<int, int> r = oitoEstacoes(QStringLiteral("pessoas"));
        QCOMPARE(r.second, 0);
        QCOMPARE(r.first, kEstacoes * kPessoas);
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf LIKE '889%'"), kPessoas);
        QCOMPARE(conta("SELECT COUNT(DISTINCT cnpj_cpf) FROM seguros_clientes WHERE cnpj_cpf LIKE '889%'"),
                 kPessoas);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"),
                       {kContratoVidas}),
                 kPessoas);
        // Every proposal and every link points at the one person of its number.
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros S JOIN seguros_clientes F ON F.codigo = S.segurado "
                       "WHERE S.proposta REGEXP '^[IP][0-9]+-' AND F.cnpj_cpf = CONCAT('889', "
                       "LPAD(SUBSTRING_INDEX(S.proposta, '-', -1), 8, '0'))"),
                 conta("SELECT COUNT(*) FROM seguros WHERE proposta REGEXP '^[IP][0-9]+-'"));
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_idclientes I JOIN seguros_clientes C ON C.codigo = "
                       "I.favorecido WHERE C.cnpj_cpf LIKE '889%'"),
                 conta("SELECT COUNT(*) FROM seguros_idclientes"));
    }

    // Eight stations settling, anticipating and generating the money rows of the same proposals at
    // once: each credit, each receivable, each installment is written once.
    void mesmosCreditosEmOitoEstacoes() {
        const QPair<int, int> r = oitoEstacoes(QStringLiteral("creditos"));
        QCOMPARE(r.second, 0);
        QCOMPARE(r.first, kPropostas * 3); // each writer wrote each proposal's rows on one station
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao BETWEEN ? AND ?"),
                       {kPropostasBaixa, kPropostasBaixa + kPropostas - 1}),
                 kPropostas);
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber WHERE doc LIKE 'BX-%'"), kPropostas);
        // The two halves and the general manager's credit.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao BETWEEN ? AND ?"),
                       {kPropostasAuto, kPropostasAuto + kPropostas - 1}),
                 kPropostas * 3);
        const int parcelas = QuantidadeParcelas(RegraParcelas::Proposta, QStringLiteral("BRADESCO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM docreceber WHERE doc LIKE 'GP-%'"), kPropostas * parcelas);
        QCOMPARE(conta("SELECT COUNT(DISTINCT doc, parc) FROM docreceber WHERE doc LIKE 'GP-%'"),
                 kPropostas * parcelas);
    }

    // The same new user names saved on eight stations: one user each.
    void mesmosUsuariosEmOitoEstacoes() {
        const QPair<int, int> r = oitoEstacoes(QStringLiteral("usuarios"));
        QCOMPARE(r.second, 0);
        QCOMPARE(r.first, kUsuarios);
        QCOMPARE(conta("SELECT COUNT(*) FROM usuarios WHERE nome LIKE 'USUARIO CONCORRENTE %'"), kUsuarios);
    }

    void mesmosNomesEmOitoEstacoes() {
        const int antes = conta("SELECT COUNT(*) FROM statusprop");
        const QPair<int, int> r = oitoEstacoes(QStringLiteral("nomes"));
        QCOMPARE(r.second, 0);
        QCOMPARE(r.first, kRegistros); // each name added by exactly one station
        QCOMPARE(conta("SELECT COUNT(*) FROM statusprop"), antes + kRegistros);
        QCOMPARE(conta("SELECT COUNT(DISTINCT nome) FROM statusprop WHERE nome LIKE '99-%'"), kRegistros);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'STATUS' AND operacao = 'I'"), kRegistros);
    }

    // In one transaction the number finds the row this transaction added; a blank number is no key.
    void pessoaPorNumeroNumaTransacao() {
        auto insere = [] {
            Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES (?, 'X')"),
                         {QStringLiteral("55500011122")});
            return int(Sql::ultimoId());
        };
        auto semNumero = [] {
            Sql::executa(
                QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome) VALUES ('', 'SEM NUMERO')"));
            return int(Sql::ultimoId());
        };
        {
            Transacao t;
            const int a =
                CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere, {"seguros", "segurado"});
            QCOMPARE(CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere, {"seguros", "segurado"}),
                     a);
            QVERIFY(CodigoPessoaPorNumero(QStringLiteral(" "), semNumero, {"seguros", "segurado"}) !=
                    CodigoPessoaPorNumero(QString(), semNumero, {"seguros", "segurado"}));
        } // rolled back
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = '55500011122' OR nome = 'SEM "
                       "NUMERO'"),
                 0);
        CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere,
                              {"seguros", "segurado"}); // its own transaction
        QCOMPARE(CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere, {"seguros", "segurado"}),
                 conta("SELECT MIN(codigo) FROM seguros_clientes WHERE cnpj_cpf = '55500011122'"));
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = '55500011122'"), 1);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], "--estacao") == 0) {
        QCoreApplication app(argc, argv);
        return estacao(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TstEstacoes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_estacoes.moc"

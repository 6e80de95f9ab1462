#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/PessoaPorNumero.h"
#include "data/Sql.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "registries/UnitFrmTabelaAuxiliar.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>

// Several stations saving the same new records at once. Each station is a process of its own (this
// executable started with "--estacao"), with its own connection to the test database: the check and
// the insert of a person by number, and the lookup tables' "add a name", are serialised, so every
// record becomes one row and every save still succeeds.
namespace {

constexpr int kEstacoes = 8;
constexpr int kRegistros = 100;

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
    p.vlrComissionado = 1000;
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
    p.valor1a = 950.5;
    p.vlrParcelas = 900.25;
    p.formaPagto = QStringLiteral("BOLETO BANCÁRIO");
    return p;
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
    for (const int i : ordem) {
        try {
            if (tipo == QLatin1String("empresas")) {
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
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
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
            const int a = CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere);
            QCOMPARE(CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere), a);
            QVERIFY(CodigoPessoaPorNumero(QStringLiteral(" "), semNumero) !=
                    CodigoPessoaPorNumero(QString(), semNumero));
        } // rolled back
        QCOMPARE(conta("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = '55500011122' OR nome = 'SEM "
                       "NUMERO'"),
                 0);
        CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere); // its own transaction
        QCOMPARE(CodigoPessoaPorNumero(QStringLiteral("55500011122"), insere),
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

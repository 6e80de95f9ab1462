#include "ContextoSessao.h"
#include "Sql.h"
#include "TestSupport.h"
#include "ledger/core/PlanoContas.h"

#include <QSqlRecord>

namespace {

int conta(const QString& sql, const QVariantList& v = {}) {
    return Sql::valor(sql, v).toInt();
}

void inserePlano(const QString& codigo, const QString& descricao) {
    Sql::executa("INSERT INTO planocontas (codigo, descricao) VALUES (?, ?)", {codigo, descricao});
}

QStringList rastros() {
    QSqlQuery q = Sql::executa("SELECT operador, rotina, operacao, historico, favorecido, valor, obs FROM rastro "
                               "ORDER BY operacao, obs");
    QStringList r;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 7; ++i)
            campos << q.value(i).toString();
        r << campos.join('|');
    }
    return r;
}

QStringList codigos(const ConsultaSql& c) {
    QSqlQuery q = Sql::executa(c.texto, c.valores);
    QStringList r;
    while (q.next())
        r << q.record().value("codigo").toString();
    return r;
}

} // namespace

class TstPlanoContas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        Sql::executa("DELETE FROM planocontas");
        Sql::executa("DELETE FROM rastro");
    }

    void niveis_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("1") << "1" << 1 << "" << "1";
        QTest::newRow("3") << "101" << 2 << "1" << "1.01";
        QTest::newRow("6") << "101001" << 3 << "101" << "1.01.001";
        QTest::newRow("10") << "1010010001" << 4 << "101001" << "1.01.001.0001";
        QTest::newRow("4") << "1010" << 0 << "" << "1.01.0";
        QTest::newRow("vazio") << "" << 0 << "" << "";
        QTest::newRow("letra") << "1A1" << 0 << "" << "1.A1";
    }
    void niveis() {
        QFETCH(QString, codigo);
        QFETCH(int, nivel);
        QFETCH(QString, pai);
        QFETCH(QString, mostrado);
        QCOMPARE(NivelCodigoPlano(codigo), nivel);
        QCOMPARE(PaiCodigoPlano(codigo), pai);
        QCOMPARE(FormataCodigoPlano(codigo), mostrado);
    }

    void codigoNovo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QStringList>("mensagens");
        using A = VerificacaoCodigoPlano::Acao;
        const QStringList superior{"Conta Superior não Localizada"};
        QTest::newRow("1 dígito existente") << "1" << int(A::CancelaEntrada) << QStringList{"Conta já Cadastrada"};
        QTest::newRow("1 dígito novo") << "2" << int(A::Aceita) << QStringList();
        QTest::newRow("4 dígitos") << "1010" << int(A::FicaNoCodigo)
                                   << QStringList{"Preenchimento Incorreto...", "Conta Superior não Localizada"};
        QTest::newRow("2 dígitos") << "10" << int(A::FicaNoCodigo)
                                   << QStringList{"Preenchimento Incorreto...", "Conta Superior não Localizada"};
        QTest::newRow("3 sem superior") << "301" << int(A::FicaNoCodigo) << superior;
        QTest::newRow("3 com superior") << "102" << int(A::Aceita) << QStringList();
        QTest::newRow("10 com superior") << "1010010001" << int(A::Aceita) << QStringList();
        QTest::newRow("10 sem superior") << "1010020001" << int(A::FicaNoCodigo) << superior;
        QTest::newRow("6 sem superior") << "102001" << int(A::FicaNoCodigo) << superior;
    }
    void codigoNovo() {
        QFETCH(QString, codigo);
        QFETCH(int, acao);
        QFETCH(QStringList, mensagens);
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        inserePlano("101001", "CAIXA");
        const VerificacaoCodigoPlano v = VerificaCodigoNovoPlano(codigo);
        QCOMPARE(int(v.acao), acao);
        QCOMPARE(v.mensagens, mensagens);
    }

    void gravaEAltera() {
        inserePlano("1", "ATIVO");
        QVERIFY(GravaPlanoConta("101", "CIRCULANTE", true, "ANA").gravado);
        QVERIFY(GravaPlanoConta("1", "ATIVO TOTAL", false, "ANA").gravado);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '1'").toString(),
                 QStringLiteral("ATIVO TOTAL"));
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas WHERE codigo = '101'").toString(),
                 QStringLiteral("CIRCULANTE"));
        QCOMPARE(rastros(), QStringList({"ANA|PLANO DE CONTA|A|ATIVO TOTAL|0|0|1", "ANA|PLANO DE CONTA|I|CIRCULANTE|0|0|101"}));
    }

    // A failed save shows its message and writes nothing, no audit row either.
    void falhas_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem descrição") << "2" << " " << true << "Erro ao Inserir Registro";
        QTest::newRow("sem código") << "" << "X" << true << "Erro ao Inserir Registro";
        QTest::newRow("código existente") << "1" << "OUTRA" << true << "Erro ao Inserir Registro";
        QTest::newRow("longo demais") << "10100100011" << "X" << true << "Erro ao Inserir Registro";
        QTest::newRow("alteração sem descrição") << "1" << "" << false << "Erro ao Atualizar Registro";
    }
    void falhas() {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(bool, novo);
        QFETCH(QString, mensagem);
        inserePlano("1", "ATIVO");
        const ResultadoPlano r = GravaPlanoConta(codigo, descricao, novo, "ANA");
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(conta("SELECT COUNT(*) FROM planocontas"), 1);
        QCOMPARE(Sql::valor("SELECT descricao FROM planocontas").toString(), QStringLiteral("ATIVO"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // A refused statement is the insert message too, with nothing written.
    void recusaDoBanco() {
        const QString banco = TestSupport::nomeBanco();
        QCOMPARE(TestSupport::executaCliente(QStringLiteral("CREATE TRIGGER `%1`.recusa_plano BEFORE UPDATE ON "
                                                            "`%1`.planocontas FOR EACH ROW SIGNAL SQLSTATE '45000'")
                                                 .arg(banco)),
                 0);
        inserePlano("1", "ATIVO");
        const ResultadoPlano r = GravaPlanoConta("1", "PASSIVO", false, "ANA");
        TestSupport::executaCliente(QStringLiteral("DROP TRIGGER `%1`.recusa_plano").arg(banco));
        QCOMPARE(r.mensagem, QStringLiteral("Erro ao Atualizar Registro"));
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Deleting looks for neither children nor uses.
    void exclui() {
        inserePlano("1", "ATIVO");
        inserePlano("101", "CIRCULANTE");
        ExcluiPlanoConta("1", "ATIVO", "ANA");
        QCOMPARE(codigos(SqlPlanoTodos()), QStringList({"101"}));
        QCOMPARE(rastros(), QStringList({"ANA|PLANO DE CONTA|E|ATIVO|0|0|1"}));
    }

    void pesquisaPorDescricao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("contém") << "CAIXA" << QStringList{"102", "101"}; // description order
        QTest::newRow("por cento") << "%" << QStringList{"103"};
        QTest::newRow("sublinhado") << "_" << QStringList{"104"};
        QTest::newRow("barra") << "\\" << QStringList{"105"};
        QTest::newRow("aspas") << "'" << QStringList();
        QTest::newRow("nada") << "ZZZ" << QStringList();
    }
    void pesquisaPorDescricao() {
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        inserePlano("101", "CAIXA GERAL");
        inserePlano("102", "BANCO E CAIXA");
        inserePlano("103", "TAXA 100% PAGA");
        inserePlano("104", "CONTA_ESPECIAL");
        inserePlano("105", "A\\B");
        QCOMPARE(codigos(SqlPlanoPorDescricao(texto)), achados);
        QCOMPARE(codigos(SqlPlanoTodos()), QStringList({"101", "102", "103", "104", "105"}));
    }

    // MARÇO: previous balance saldoant + cred1 + cred2 - deb1 - deb2, current that plus cred3 - deb3.
    void demonstrativo() {
        Sql::executa("INSERT INTO planocontas (codigo, descricao, saldoant, cred1, deb1, cred2, deb2, cred3, deb3) "
                     "VALUES ('101', 'CAIXA', 1000, 100, 10, 200, 20, 300.05, 30)");
        inserePlano("1", "ATIVO"); // every column empty
        const QList<LinhaDemonstrativoPlano> marco = DemonstrativoPlano(3);
        QCOMPARE(marco.size(), 2);
        QCOMPARE(marco[0].codigo, QStringLiteral("1"));
        QCOMPARE(marco[0].saldoAtual, Dinheiro());
        const LinhaDemonstrativoPlano& l = marco[1];
        QCOMPARE(l.descricao, QStringLiteral("CAIXA"));
        QCOMPARE(l.saldoAnterior, Dinheiro::deDouble(1270));
        QCOMPARE(l.entrada, Dinheiro::deDouble(300.05));
        QCOMPARE(l.saida, Dinheiro::deDouble(30));
        QCOMPARE(l.saldoAtual, Dinheiro::deDouble(1540.05));
        const LinhaDemonstrativoPlano janeiro = DemonstrativoPlano(1)[1];
        QCOMPARE(janeiro.saldoAnterior, Dinheiro::deDouble(1000));
        QCOMPARE(janeiro.saldoAtual, Dinheiro::deDouble(1090));
        QCOMPARE(DemonstrativoPlano(12)[1].saldoAtual, Dinheiro::deDouble(1540.05));
        QCOMPARE(MesesPorExtenso().at(2), QStringLiteral("MARÇO"));
        QCOMPARE(MesesPorExtenso().size(), 12);
    }
};

QUORVEL_TEST_MAIN(TstPlanoContas)
#include "tst_planocontas.moc"

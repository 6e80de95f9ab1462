/*
 * Tests the auto-line clients registry in two layers over a database that TestSupport builds. The
 * first layer is the ClientesAuto functions: validation, client and vehicle writes, searches that
 * return SQL text with bound values, and the dossier listing. The second is the TFrmClientesAuto
 * form, driven through its slots, keys and widgets found by object name. initTestCase creates user
 * ANA, one seller and one insurer and points the dossier folder at a temporary directory, and init
 * empties the client, vehicle, policy, account and audit tables before each test. Form tests hold
 * a RoteiroTeste, which records the message boxes asked for and gives the queued answers, so their
 * counts and texts can be asserted.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/core/ClientesAuto.h"
#include "registries/ConsultaF10.h"
#include "reports/Relatorio.h"
#include "routines/Digitado.h"
#include "routines/Recusa.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace CA = ClientesAuto;

// The auto line's clients registry: the client's checks and saves, the searches, the vehicles, the
// dossier and the client sheet; the core without a window, then the form (menu, pick list, states).
class TstClientesAuto : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_joao = 0; // seller "JOAO"
    int m_alfa = 0; // insurer "ALFA"
    // Lives for the whole run and is exported in initTestCase as the dossier folder. init does not
    // clear it, so files a test puts there must be removed by that test.
    QTemporaryDir m_dossie;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    // Runs an insert and returns the new row's id as Sql::ultimoId reports it.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }

    // Sets ANA's level for the auto registry. Level '5' allows editing and is restored by init;
    // somenteConsulta shows that '3' leaves the form read-only.
    static void nivel(const QString& n) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET auto = ? WHERE nome = 'ANA'"), {n});
    }

    // Takes a copy, so callers can pass a literal list and compare it with the sorted result.
    static QStringList ordenada(QStringList l) {
        l.sort();
        return l;
    }

    // The audit rows as "rotina|operacao|historico|favorecido|valor|obs", sorted.
    static QStringList rastro() {
        QStringList l;
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT rotina, operacao, historico, favorecido, valor, obs FROM rastro"));
        while (q.next())
            l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                     .join(QLatin1Char('|'));
        return ordenada(l);
    }

    // A complete individual client, with an 11-digit CPF, every address field, a birth date and a
    // sex, so validation passes unless a test clears one field.
    static CA::Cliente pessoa(const QString& cpf = QStringLiteral("12345678901")) {
        CA::Cliente c;
        c.cnpjCpf = cpf;
        c.nome = QStringLiteral("JOSE DA SILVA");
        c.endereco = QStringLiteral("RUA A");
        c.bairro = QStringLiteral("CENTRO");
        c.cidade = QStringLiteral("SAO LUIS");
        c.estado = QStringLiteral("MA");
        c.cep = QStringLiteral("65000000");
        c.dtnasc = QDate(1980, 5, 17);
        c.sexo = QStringLiteral("M");
        return c;
    }

    // With no code given, a null int is bound so the database assigns one, and the last insert id
    // is returned. With a code, that exact code is stored and returned, as clients 7 and 42 need
    // for the dossier and the sheet.
    static int cliente(const QString& nome, const QString& cpf, const QVariant& codigo = QVariant()) {
        const int novo =
            insere(QStringLiteral("INSERT INTO seguros_clientes (codigo, nome, cnpj_cpf, cidade, fone1) "
                                  "VALUES (?, ?, ?, 'SAO LUIS', '98999990000')"),
                   {codigo.isValid() ? codigo : QVariant(QMetaType(QMetaType::Int)), nome, cpf});
        return codigo.isValid() ? codigo.toInt() : novo;
    }

    // Vehicle rows always carry the seller and insurer from initTestCase and the 2024 term, with a
    // deductible of 1000 unless one is given.
    void veiculo(int cli, const QString& apolice, const QString& placa, const QString& chassi,
                 const QString& modelo, double franquia = 1000) {
        Sql::executa(
            QStringLiteral("INSERT INTO segurosauto (cliente, apolice, placa, chassi, modelo, franquia, "
                           "inicio, termino, vendedor, seguradora) VALUES (?, ?, ?, ?, ?, ?, "
                           "'2024-01-01', '2024-12-31', ?, ?)"),
            {cli, apolice, placa, chassi, modelo, franquia, m_joao, m_alfa});
    }

    // Opens the form with no parent and with the session context of user ANA.
    std::unique_ptr<TFrmClientesAuto> abre() { return abreAtivo<TFrmClientesAuto>(nullptr, m_ctx); }

    // Every field of a new vehicle filled, the plate as given.
    static void preencheVeiculo(TFrmClientesAuto& f, const QString& apolice, const QString& placa) {
        // Every required field is filled, so a test can clear exactly one. The chassis is derived
        // from the policy, which keeps it distinct per policy.
        controle<QLineEdit>(f, "edapolice")->setText(apolice);
        controle<QLineEdit>(f, "meplaca")->setText(placa);
        controle<QLineEdit>(f, "edchassi")->setText(QStringLiteral("9BW") + apolice);
        controle<QLineEdit>(f, "edmodelo")->setText(QStringLiteral("GOL"));
        controle<QLineEdit>(f, "edfranquia")->setText(QStringLiteral("1.000,00"));
        controle<QLineEdit>(f, "meinicio")->setText(QStringLiteral("01/02/2024"));
        controle<QLineEdit>(f, "metermino")->setText(QStringLiteral("01/02/2025"));
        controle<QComboBox>(f, "cbvendedor")->setEditText(QStringLiteral("JOAO"));
        controle<QComboBox>(f, "cbseguradora")->setEditText(QStringLiteral("ALFA"));
    }

    // Searches the clients list by name and loads the first row, as a double click does.
    static void mostra(TFrmClientesAuto& f, const QString& nome) {
        controle<QRadioButton>(f, "rbnome")->setChecked(true);
        controle<QLineEdit>(f, "edpesquisa")->setText(nome);
        // Runs the search and loads the first row, which moves the form to the registration tab,
        // as listaDeEscolha checks.
        f.pesquisa();
        QVERIFY(f.modelo()->rowCount() > 0);
        f.duploCliqueClientes();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY(m_dossie.isValid());
        // Set before any form opens, so PastaDossie and the form read the temporary folder.
        qputenv("QUORVEL_DOSSIE_AUTO", m_dossie.path().toUtf8());
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('ANA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_joao = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')"));
        m_alfa = insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs before every test. It empties the tables the tests fill, while the user, seller and
    // insurer from initTestCase stay.
    void init() {
        nivel(QStringLiteral("5"));
        for (const char* t : {"seguros_clientes", "segurosauto", "seguros", "conta_produtor", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // --- Core ---------------------------------------------------------------------------------------

    void validacao_data() {
        // Each row blanks one field of a complete person and expects the message ValidaClienteAuto
        // gives, or empty when it passes.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cpf") << "cnpj"
                             << ""
                             << "CNPJ/CPF do Segurado Deve Ser Preenchido";
        QTest::newRow("nome") << "nome"
                              << "12345678901"
                              << "Nome do Segurado Deve Ser Preenchido";
        QTest::newRow("endereço") << "endereco"
                                  << "12345678901"
                                  << "Endereço do Segurado Deve Ser Preenchido";
        QTest::newRow("bairro") << "bairro"
                                << "12345678901"
                                << "Bairro do Segurado Deve Ser Preenchido";
        QTest::newRow("cidade") << "cidade"
                                << "12345678901"
                                << "Cidade do Segurado Deve Ser Preenchido";
        QTest::newRow("estado") << "estado"
                                << "12345678901"
                                << "Estado do Segurado Deve Ser Preenchido";
        QTest::newRow("cep") << "cep"
                             << "12345678901"
                             << "CEP do Segurado Deve Ser Preenchido";
        QTest::newRow("nascimento cpf") << "dtnasc"
                                        << "12345678901"
                                        << "Data de Nascimento do Segurado Deve Ser Preenchido";
        QTest::newRow("sexo cpf") << "sexo"
                                  << "12345678901"
                                  << "Sexo do Segurado Deve Ser Preenchido";
        // A 14-digit CNPJ needs neither birth date nor sex, so blanking both still passes; with an
        // 11-digit CPF each one is required.
        QTest::newRow("cnpj sem nascimento nem sexo") << "dtnasc+sexo"
                                                      << "12345678000199"
                                                      << "";
        QTest::newRow("completo") << ""
                                  << "12345678901"
                                  << "";
    }
    void validacao() {
        QFETCH(QString, campo);
        QFETCH(QString, cpf);
        QFETCH(QString, mensagem);
        CA::Cliente c = pessoa(cpf);
        // A name made only of spaces counts as empty.
        if (campo == QLatin1String("nome"))
            c.nome = QStringLiteral("  ");
        if (campo == QLatin1String("endereco"))
            c.endereco.clear();
        if (campo == QLatin1String("bairro"))
            c.bairro.clear();
        if (campo == QLatin1String("cidade"))
            c.cidade.clear();
        if (campo == QLatin1String("estado"))
            c.estado.clear();
        if (campo == QLatin1String("cep"))
            c.cep.clear();
        if (campo.contains(QLatin1String("dtnasc")))
            c.dtnasc = QDate();
        if (campo.contains(QLatin1String("sexo")))
            c.sexo.clear();
        // Only one refusal comes back, so each row tests a single field alone.
        const std::optional<CA::Recusa> r = CA::ValidaClienteAuto(c);
        QCOMPARE(r ? r->mensagem : QString(), mensagem);
    }

    // Insert, refused duplicate, change, failed change, delete: each with its audit row or none.
    void gravaClienteComRastro() {
        int codigo = 0;
        // The new code comes back through the out parameter, and birth date and sex are stored in
        // the database's own forms.
        QCOMPARE(CA::InsereClienteAuto(pessoa(), QStringLiteral("ANA"), &codigo), CA::Gravacao::Gravado);
        QVERIFY(codigo > 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo = ? AND "
                                      "dtnasc = '1980-05-17' AND sexo = 'M'"),
                       {codigo}),
                 1);
        // The same CPF again is refused as already registered, and no row is added.
        QCOMPARE(CA::InsereClienteAuto(pessoa(), QStringLiteral("ANA")), CA::Gravacao::JaCadastrado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), 1);

        CA::Cliente c = pessoa();
        c.nome = QStringLiteral("JOSE ALTERADO");
        // The change succeeds even though c.codigo is still unset at this point.
        QCOMPARE(CA::AlteraClienteAuto(c, QStringLiteral("ANA")), CA::Gravacao::Gravado);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {codigo})
                     .toString(),
                 QStringLiteral("JOSE ALTERADO"));

        // While this guard is alive, UPDATEs on seguros_clientes fail; desfaz lifts it so the
        // delete below can work.
        FalhaNaTabela falha(QStringLiteral("seguros_clientes"), QStringLiteral("UPDATE"),
                            QStringLiteral("x"));
        c.nome = QStringLiteral("NUNCA");
        QCOMPARE(CA::AlteraClienteAuto(c, QStringLiteral("ANA")), CA::Gravacao::FalhaAtualizacao);
        falha.desfaz();

        c.codigo = codigo;
        veiculo(codigo, QStringLiteral("AP1"), QStringLiteral("ABC1234"), QStringLiteral("CH1"),
                QStringLiteral("GOL"));
        // A vehicle row alone is not movement, so the client may be deleted, and the vehicle row
        // stays behind after the delete.
        QVERIFY(!CA::ClienteAutoComMovimentacao(codigo));
        CA::ExcluiClienteAuto(c, QStringLiteral("ANA"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ?"), {codigo}), 1);
        // There are three rows: insert, change and delete, with none for the failed change. The
        // delete's row carries the name held in c at that moment ('NUNCA'), not the stored one.
        QCOMPARE(rastro(), ordenada({"CLIENTE/AUTO|I|JOSE DA SILVA|0|0|12345678901",
                                     "CLIENTE/AUTO|A|JOSE ALTERADO|0|0|12345678901",
                                     "CLIENTE/AUTO|E|NUNCA|0|0|12345678901"}));
    }

    void movimentacao() {
        const int a = cliente(QStringLiteral("A"), QStringLiteral("1"));
        const int b = cliente(QStringLiteral("B"), QStringLiteral("2"));
        const int c = cliente(QStringLiteral("C"), QStringLiteral("3"));
        // A policy naming a as insured and a producer-account row naming b each count as movement;
        // c has neither.
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, seguradora, vendedor, segurado, "
                                    "producao) VALUES (1, '1', 1, 1, ?, CURDATE())"),
                     {a});
        Sql::executa(QStringLiteral("INSERT INTO conta_produtor (segurado, data) VALUES (?, CURDATE())"),
                     {b});
        QVERIFY(CA::ClienteAutoComMovimentacao(a));
        QVERIFY(CA::ClienteAutoComMovimentacao(b));
        QVERIFY(!CA::ClienteAutoComMovimentacao(c));
    }

    void pesquisas_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        // Name search matches anywhere in the name and sorts by name, and a typed '%' or '_'
        // matches only itself. CPF search needs the whole value, so '11' finds nothing, and Geral
        // ignores the text and lists every client.
        QTest::newRow("nome contém") << int(CA::OpcaoCliente::Nome) << "SIL"
                                     << QStringList{"ANA SILVA", "JOSE SILVA"};
        QTest::newRow("nome % literal")
            << int(CA::OpcaoCliente::Nome) << "100%" << QStringList{"LOJA 100% AUTO"};
        QTest::newRow("nome _ literal") << int(CA::OpcaoCliente::Nome) << "A_B" << QStringList{};
        QTest::newRow("cpf exato") << int(CA::OpcaoCliente::CnpjCpf) << "111" << QStringList{"JOSE SILVA"};
        QTest::newRow("cpf parcial") << int(CA::OpcaoCliente::CnpjCpf) << "11" << QStringList{};
        QTest::newRow("geral") << int(CA::OpcaoCliente::Geral) << ""
                               << QStringList{"ANA SILVA", "JOSE SILVA", "LOJA 100% AUTO"};
    }
    void pesquisas() {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        cliente(QStringLiteral("JOSE SILVA"), QStringLiteral("111"));
        cliente(QStringLiteral("ANA SILVA"), QStringLiteral("222"));
        cliente(QStringLiteral("LOJA 100% AUTO"), QStringLiteral("333"));
        // PesquisaClientes gives back the SQL and its bound values rather than rows, so the test
        // runs the query itself.
        const std::optional<CA::ConsultaSql> c = CA::PesquisaClientes(CA::OpcaoCliente(opcao), texto);
        QVERIFY(c);
        QStringList achados;
        QSqlQuery q = Sql::executa(c->texto, c->valores);
        while (q.next())
            achados << q.value(QStringLiteral("nome")).toString();
        QCOMPARE(achados, nomes);
    }

    void pesquisaPorCodigoEChassi() {
        const int a = cliente(QStringLiteral("A"), QStringLiteral("1"));
        const int b = cliente(QStringLiteral("B"), QStringLiteral("2"));
        // A code that is not a plain number yields no query at all, so text such as '1 OR 1=1'
        // never reaches the database.
        QVERIFY(!CA::PesquisaClientes(CA::OpcaoCliente::Codigo, QStringLiteral("1 OR 1=1")));
        const std::optional<CA::ConsultaSql> c =
            CA::PesquisaClientes(CA::OpcaoCliente::Codigo, QString::number(b));
        QVERIFY(c);
        QSqlQuery q = Sql::executa(c->texto, c->valores);
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("codigo")).toInt(), b);
        QVERIFY(!q.next());
        veiculo(b, QStringLiteral("P2"), QStringLiteral("BBB2222"), QStringLiteral("9BWCHASSI"),
                QStringLiteral("UNO"));
        veiculo(a, QStringLiteral("P1"), QStringLiteral("AAA1111"), QStringLiteral("9BWCHASSI"),
                QStringLiteral("GOL"));
        // When two clients share a chassis, a is expected even though its vehicle row was inserted
        // second. A partial chassis finds no client.
        QCOMPARE(CA::ClientePorChassi(QStringLiteral("9BWCHASSI")), std::optional<int>(a));
        QCOMPARE(CA::ClientePorChassi(QStringLiteral("9BW")), std::optional<int>());
    }

    // Vehicles: insert once per (client, policy), change, delete with its audit row.
    void veiculos() {
        const int a = cliente(QStringLiteral("ANA"), QStringLiteral("1"));
        CA::Veiculo v;
        v.cliente = a;
        v.apolice = QStringLiteral("AP-1");
        v.placa = QStringLiteral("ABC1234");
        v.chassi = QStringLiteral("CH1");
        v.modelo = QStringLiteral("GOL");
        v.franquia = Dinheiro::deDouble(1500.5);
        v.inicio = QDate(2024, 1, 1);
        v.termino = QDate(2025, 1, 1);
        v.vendedor = m_joao;
        v.seguradora = m_alfa;
        // A second insert for the same client and policy is refused, while the same vehicle under
        // another policy is accepted.
        QVERIFY(CA::InsereVeiculo(v, QStringLiteral("ANA")));
        QVERIFY(!CA::InsereVeiculo(v, QStringLiteral("ANA")));
        CA::Veiculo outro = v;
        outro.apolice = QStringLiteral("AP-2");
        QVERIFY(CA::InsereVeiculo(outro, QStringLiteral("ANA")));
        // A change onto the other vehicle's policy is refused; onto a new one it moves the row.
        v.apolice = QStringLiteral("AP-2");
        // AlteraVeiculo receives the old policy separately, so it finds the row while the struct
        // carries the new policy number.
        QVERIFY(!CA::AlteraVeiculo(v, QStringLiteral("AP-1"), QStringLiteral("ANA")));
        v.apolice = QStringLiteral("AP-3");
        v.modelo = QStringLiteral("GOL G5");
        QVERIFY(CA::AlteraVeiculo(v, QStringLiteral("AP-1"), QStringLiteral("ANA")));
        // After the move the row reads under AP-3 with the new model and the same term, and
        // nothing is left under AP-1.
        const std::optional<CA::Veiculo> lido = CA::LeVeiculo(a, QStringLiteral("AP-3"));
        QVERIFY(lido);
        QCOMPARE(lido->modelo, QStringLiteral("GOL G5"));
        QCOMPARE(lido->termino, QDate(2025, 1, 1));
        QVERIFY(!CA::LeVeiculo(a, QStringLiteral("AP-1")));

        // These values reappear in the delete's audit row. The policy and 'ANA' form its history,
        // the client code is the favorecido, the deductible is the value, and plate, insurer and
        // seller make up the obs.
        CA::ExclusaoVeiculo e{a,
                              QStringLiteral("AP-3"),
                              QStringLiteral("ANA"),
                              Dinheiro::deDouble(1500.5),
                              QStringLiteral("ABC1234"),
                              QStringLiteral("ALFA"),
                              QStringLiteral("JOAO"),
                              {}};
        // Only AP-3 goes, and AP-2 remains.
        CA::ExcluiVeiculo(e, QStringLiteral("ANA"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ?"), {a}), 1);
        // Vehicle inserts and changes are audited under AUTOS, with policy, model, plate and
        // chassis, while the delete is audited under SEGURO.
        QCOMPARE(rastro(),
                 ordenada({"AUTOS|I|AP-1 GOL|0|0|ABC1234 CH1", "AUTOS|I|AP-2 GOL|0|0|ABC1234 CH1",
                           "AUTOS|A|AP-3 GOL G5|0|0|ABC1234 CH1",
                           QStringLiteral("SEGURO|E|AP-3 ANA|%1|1500.5|ABC1234 ALFA JOAO").arg(a)}));
    }

    void pesquisaVeiculos_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("placas");
        // Plate search is exact, model and insured-name search match anywhere with '_' taken
        // literally, and Geral lists all. The plates come out in plate order although they were
        // inserted CCC, BBB, AAA.
        QTest::newRow("placa exata") << int(CA::OpcaoVeiculo::Placa) << "BBB2222" << QStringList{"BBB2222"};
        QTest::newRow("placa parcial") << int(CA::OpcaoVeiculo::Placa) << "BBB" << QStringList{};
        QTest::newRow("modelo contém") << int(CA::OpcaoVeiculo::Veiculo) << "OL" << QStringList{"AAA1111"};
        QTest::newRow("modelo _ literal") << int(CA::OpcaoVeiculo::Veiculo) << "G_L" << QStringList{};
        QTest::newRow("nome contém") << int(CA::OpcaoVeiculo::NomeSegurado) << "MAR"
                                     << QStringList{"BBB2222", "CCC3333"};
        QTest::newRow("geral") << int(CA::OpcaoVeiculo::Geral) << ""
                               << QStringList{"AAA1111", "BBB2222", "CCC3333"};
    }
    void pesquisaVeiculos() {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, placas);
        const int a = cliente(QStringLiteral("ANA"), QStringLiteral("1"));
        const int b = cliente(QStringLiteral("MARIA"), QStringLiteral("2"));
        veiculo(b, QStringLiteral("P3"), QStringLiteral("CCC3333"), QStringLiteral("C3"),
                QStringLiteral("UNO"));
        veiculo(b, QStringLiteral("P2"), QStringLiteral("BBB2222"), QStringLiteral("C2"),
                QStringLiteral("PALIO"));
        veiculo(a, QStringLiteral("P1"), QStringLiteral("AAA1111"), QStringLiteral("C1"),
                QStringLiteral("GOL"));
        // A vehicle of a client that no longer exists is not listed.
        veiculo(9999, QStringLiteral("P9"), QStringLiteral("ZZZ9999"), QStringLiteral("C9"),
                QStringLiteral("GOL"));
        // Unlike the client search, this returns a query directly rather than an optional.
        const CA::ConsultaSql c = CA::PesquisaVeiculos(CA::OpcaoVeiculo(opcao), texto);
        QStringList achadas;
        QSqlQuery q = Sql::executa(c.texto, c.valores);
        while (q.next())
            achadas << q.value(QStringLiteral("placa")).toString();
        QCOMPARE(achadas, placas);
    }

    // Client 7: the PDFs holding "000007" in their names, nothing else.
    void dossie() {
        QTemporaryDir d;
        // Only A000007.pdf and b000007X.PDF qualify, so the extension matches without regard to
        // case. '000070' lacks the six-digit code, the .doc and .txt files are skipped, and so is
        // the folder named like a PDF.
        for (const char* n : {"A000007.pdf", "b000007X.PDF", "000007.doc", "000070.pdf", "0000077.txt"}) {
            QFile f(d.filePath(QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("pasta000007.pdf")));
        // The folder path is passed with its trailing slash, and the test sorts the names before
        // comparing them.
        QStringList l = CA::ListaDossie(d.path() + QLatin1Char('/'), 7);
        l.sort(Qt::CaseInsensitive);
        QCOMPARE(l, QStringList({"A000007.pdf", "b000007X.PDF"}));
        // A folder that does not exist gives an empty list rather than failing.
        QVERIFY(CA::ListaDossie(d.path() + QStringLiteral("/nao-existe/"), 7).isEmpty());
        // PastaDossie follows the environment variable set in initTestCase.
        QVERIFY(CA::PastaDossie().startsWith(m_dossie.path()));
    }

    // --- Form ---------------------------------------------------------------------------------------

    void abrePeloMenu() {
        // Runs the real menu entry. The zero-delay timer fires inside the modal dialog's event
        // loop, reads the form's state and closes the form, so executa can return.
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario(QStringLiteral("ANA"));
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu);
        bool visto = false, nome = false, consulta = false;
        QString titulo;
        QTimer::singleShot(0, this, [&] {
            if (auto* f = qobject_cast<TFrmClientesAuto*>(QApplication::activeModalWidget())) {
                visto = true;
                titulo = f->windowTitle();
                nome = controle<QRadioButton>(f, "rbnome")->isChecked();
                // The menu opens the form on its search tab, labelled Consulta de Clientes, with
                // name search selected.
                consulta = controle<QTabWidget>(f, "PageControl1")->currentWidget() ==
                               controle<QWidget>(f, "tabConsulta") &&
                           controle<QTabWidget>(f, "PageControl1")->tabText(0) ==
                               QStringLiteral("Consulta de Clientes");
                f->close();
            }
        });
        QCOMPARE(menu->executa(QStringLiteral("ClientesSegurosAuto1")), ResultadoAcesso::Permitido);
        QVERIFY(visto);
        QCOMPARE(titulo, QStringLiteral("Clientes Seguros Auto"));
        QVERIFY(nome);
        QVERIFY(consulta);
        // No message box was asked for while the form opened.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // F10 from the policy form: Enter writes the code (selected) and closes; a double click shows
    // the client; Esc leaves the field.
    void listaDeEscolha() {
        RoteiroTeste roteiro;
        const int a = cliente(QStringLiteral("ANA PICK"), QStringLiteral("1"));
        QWidget producao;
        auto* edcliente = new QLineEdit(&producao);
        edcliente->setText(QStringLiteral("77"));
        // Registers edcliente on this widget as the destination of the client lookup called from
        // the production screen, and the form opened next writes its choice there.
        ChamadorConsulta chamador(&producao, QString::fromLatin1(Chamador::Producao));
        chamador.destino(Consulta::ClientesAuto, edcliente);
        producao.show();

        {
            auto f = abre();
            // A double click loads the client on the registration tab but leaves the destination
            // field untouched.
            mostra(*f, QStringLiteral("PICK"));
            QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                     controle<QWidget>(f, "tabCadastro"));
            QCOMPARE(edcliente->text(), QStringLiteral("77"));
            controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(controle<QWidget>(f, "tabConsulta"));
            controle<QTableView>(f, "DBGrid1")->setFocus();
            // Enter on the grid accepts the dialog, writes the client code into edcliente and
            // selects it, so the next keystroke replaces it.
            QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
            QCOMPARE(f->result(), int(QDialog::Accepted));
            QVERIFY(!f->isVisible());
            QCOMPARE(edcliente->text(), QString::number(a));
            QCOMPARE(edcliente->selectedText(), QString::number(a));
        }
        // Reset so the Esc case can show that nothing is written.
        edcliente->setText(QStringLiteral("77"));
        {
            auto f = abre();
            controle<QLineEdit>(f, "edpesquisa")->setText(QStringLiteral("PICK"));
            f->pesquisa();
            // Esc on the grid closes the form and leaves the field as it was.
            QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Escape);
            QVERIFY(!f->isVisible());
            QCOMPARE(edcliente->text(), QStringLiteral("77"));
        }
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Menu use: Enter shows the client; vehicles and dossier are listed.
    void carregaClienteComVeiculosEDossie() {
        RoteiroTeste roteiro;
        // Code 7 is forced so that A000007.pdf in the dossier belongs to this client, while
        // 000070.pdf belongs to none.
        const int a = cliente(QStringLiteral("SETE"), QStringLiteral("12345678901"), 7);
        QCOMPARE(a, 7);
        Sql::executa(
            QStringLiteral("UPDATE seguros_clientes SET sexo = 'F', dtnasc = '1990-02-03' WHERE codigo = 7"));
        veiculo(a, QStringLiteral("P1"), QStringLiteral("AAA1111"), QStringLiteral("C1"),
                QStringLiteral("GOL"));
        for (const char* n : {"A000007.pdf", "000070.pdf"}) {
            QFile f(QDir(m_dossie.path()).filePath(QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString pastaAtual = QDir::currentPath();
        auto f = abre();
        controle<QLineEdit>(f, "edpesquisa")->setText(QStringLiteral("SETE"));
        f->pesquisa();
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabCadastro"));
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QStringLiteral("7"));
        // The stored digits are shown with the CPF mask, the stored 'F' as FEMININO, and the date
        // as dd/MM/yyyy.
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("123.456.789-01"));
        QCOMPARE(controle<QComboBox>(f, "cbsexo")->currentText(), QStringLiteral("FEMININO"));
        QCOMPARE(controle<QLineEdit>(f, "medtnasc")->text(), QStringLiteral("03/02/1990"));
        QCOMPARE(f->modeloVeiculos()->rowCount(), 1);
        QCOMPARE(controle<QListWidget>(f, "ListBox1")->count(), 1);
        QCOMPARE(controle<QListWidget>(f, "ListBox1")->item(0)->text(), QStringLiteral("A000007.pdf"));
        QUrl aberto;
        // Replaces the routine that opens documents, so the test receives the URL instead of
        // launching a viewer; defineAbridor({}) puts the default back.
        TFrmClientesAuto::defineAbridor([&aberto](const QUrl& u) {
            aberto = u;
            return true;
        });
        f->abreDocumento(controle<QListWidget>(f, "ListBox1")->item(0)->text());
        TFrmClientesAuto::defineAbridor({});
        // The document opens by its absolute path in the dossier folder, and the process's current
        // folder is left where it was.
        QCOMPARE(aberto.toLocalFile(), QDir(m_dossie.path()).absoluteFilePath(QStringLiteral("A000007.pdf")));
        QCOMPARE(QDir::currentPath(), pastaAtual);
        QCOMPARE(roteiro.quantidade(), 0);
        // The dossier folder lasts the whole run, so these files are removed to keep later tests
        // from seeing them.
        QFile::remove(QDir(m_dossie.path()).filePath(QStringLiteral("A000007.pdf")));
        QFile::remove(QDir(m_dossie.path()).filePath(QStringLiteral("000070.pdf")));
    }

    // Novo: typing an existing CPF loads that client; a new one saves, with its audit row, and the
    // code stays empty until loaded.
    void novoClienteNaTela() {
        RoteiroTeste roteiro;
        cliente(QStringLiteral("JA EXISTE"), QStringLiteral("99988877766"));
        auto f = abre();
        f->novo();
        QVERIFY(f->modo()->emEdicao());
        controle<QLineEdit>(f, "mecgc")->setText(QStringLiteral("99988877766"));
        // Leaving the CPF field finds the existing client, says so once, loads that client and
        // ends the insert.
        QVERIFY(f->saiCnpjCpf());
        QCOMPARE(roteiro.textos(), QStringList({"Cliente já cadastrado!"}));
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("JA EXISTE"));
        QVERIFY(!f->modo()->emEdicao());

        roteiro.limpa();
        f->novo();
        controle<QLineEdit>(f, "mecgc")->setText(QStringLiteral("11122233344"));
        // A CPF not yet registered is only reformatted with its mask, and the insert goes on.
        f->saiCnpjCpf();
        QCOMPARE(controle<QLineEdit>(f, "mecgc")->text(), QStringLiteral("111.222.333-44"));
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("NOVO"));
        controle<QLineEdit>(f, "EdEndereco")->setText(QStringLiteral("RUA"));
        controle<QLineEdit>(f, "EdBairro")->setText(QStringLiteral("B"));
        controle<QLineEdit>(f, "EdCidade")->setText(QStringLiteral("C"));
        controle<QComboBox>(f, "cbestado")->setEditText(QStringLiteral("MA"));
        controle<QLineEdit>(f, "mecep")->setText(QStringLiteral("65000000"));
        // The first save lacks the birth date, so the error names it, puts the focus in that field
        // and saves nothing.
        f->gravar();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data de Nascimento do Segurado Deve Ser Preenchido"));
        QVERIFY(controle<QLineEdit>(f, "medtnasc")->hasFocus());
        controle<QLineEdit>(f, "medtnasc")->setText(QStringLiteral("01/01/1970"));
        // Index 0 of the sex combo is stored as 'M', as the check below shows.
        controle<QComboBox>(f, "cbsexo")->setCurrentIndex(0);
        controle<QLineEdit>(f, "meorgao")->setText(QStringLiteral("SSPMA"));
        f->gravar();
        QVERIFY(!f->modo()->emEdicao());
        // The code field stays empty after the insert and is filled only when a client is loaded.
        QVERIFY(controle<QLineEdit>(f, "EdCodigo")->text().isEmpty());
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE cnpj_cpf = '11122233344' AND "
                                 "cep = '65000000' AND orgaorg = 'SSPMA' AND sexo = 'M'")),
            1);
        QCOMPARE(rastro(), ordenada({"CLIENTE/AUTO|I|NOVO|0|0|11122233344"}));
        // The vehicle group needs a loaded client.
        f->novoVeiculo();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Insira um Novo Cliente"));
        QVERIFY(!controle<QGroupBox>(f, "gbveiculos")->isEnabled());
        // Two messages since limpa: the missing birth date and the refused vehicle.
        QCOMPARE(roteiro.quantidade(), 2);
    }

    // Alterar keeps the CPF read-only; a vehicle "Novo" does not turn the client save into an insert;
    // a failed change says so and writes nothing more.
    void alteraClienteEModosSeparados() {
        RoteiroTeste roteiro;
        // A 14-digit CNPJ client with the other required fields set directly, so it saves without
        // a birth date or sex.
        const int a = cliente(QStringLiteral("MUDA"), QStringLiteral("12345678000199"));
        Sql::executa(
            QStringLiteral("UPDATE seguros_clientes SET endereco = 'R', bairro = 'B', estado = 'MA', "
                           "cep = '1' WHERE codigo = ?"),
            {a});
        auto f = abre();
        mostra(*f, QStringLiteral("MUDA"));
        f->alterar();
        // During a change the CPF cannot be edited, and it becomes editable again once the save
        // ends the change.
        QVERIFY(controle<QLineEdit>(f, "mecgc")->isReadOnly());
        // Starting a vehicle enables the vehicle group, but Gravar below still saves a change
        // rather than a new client: one row remains, and its audit entry is A.
        f->novoVeiculo();
        QVERIFY(controle<QGroupBox>(f, "gbveiculos")->isEnabled());
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("MUDADO"));
        f->gravar();
        QVERIFY(!f->modo()->emEdicao());
        QVERIFY(!controle<QLineEdit>(f, "mecgc")->isReadOnly());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), 1);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {a}).toString(),
            QStringLiteral("MUDADO"));
        QCOMPARE(rastro(), ordenada({"CLIENTE/AUTO|A|MUDADO|0|0|12345678000199"}));

        // With UPDATE failing, Gravar shows 'Erro ao Atualizar Dados' as the only message and
        // writes no second audit row.
        FalhaNaTabela falha(QStringLiteral("seguros_clientes"), QStringLiteral("UPDATE"),
                            QStringLiteral("x"));
        f->alterar();
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("FALHA"));
        f->gravar();
        falha.desfaz();
        QCOMPARE(roteiro.textos(), QStringList({"Erro ao Atualizar Dados"}));
        QCOMPARE(rastro().size(), 1);
    }

    void excluiCliente() {
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(controle<QWidget>(f, "tabCadastro"));
        // Delete with no client loaded asks for one and sends the user back to the search tab.
        f->excluir();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Selecione um Cliente"));
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabConsulta"));

        const int a = cliente(QStringLiteral("COM SEGURO"), QStringLiteral("1"));
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, seguradora, vendedor, segurado, "
                                    "producao) VALUES (1, '1', 1, 1, ?, CURDATE())"),
                     {a});
        // A client named on a policy cannot be deleted, and this refusal comes before any
        // confirmation.
        mostra(*f, QStringLiteral("COM SEGURO"));
        f->excluir();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cliente com Movimentação de Seguros"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), 1);

        const int b = cliente(QStringLiteral("SEM NADA"), QStringLiteral("2"));
        veiculo(b, QStringLiteral("P1"), QStringLiteral("AAA1111"), QStringLiteral("C1"),
                QStringLiteral("GOL"));
        mostra(*f, QStringLiteral("SEM NADA"));
        // The answer is queued before the call, and answering No keeps both clients.
        roteiro.responde(Mensagens::Nao);
        f->excluir();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Quorvel"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")), 2);
        // Yes deletes only the client row: the client's vehicle stays and the code field is
        // cleared. The four messages are the selection request, the refusal and two confirmations.
        roteiro.responde(Mensagens::Sim);
        f->excluir();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo = ?"), {b}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ?"), {b}), 1);
        QVERIFY(controle<QLineEdit>(f, "EdCodigo")->text().isEmpty());
        QCOMPARE(rastro(), ordenada({"CLIENTE/AUTO|E|SEM NADA|0|0|2"}));
        QCOMPARE(roteiro.quantidade(), 4);
    }

    // The vehicle group: its messages, the policy look-up, the silent Confirmar, insert, change and
    // the double-click delete.
    void veiculosNaTela() {
        RoteiroTeste roteiro;
        const int a = cliente(QStringLiteral("DONO"), QStringLiteral("1"));
        // A type '03' policy for this client, numbered AP-77 with model CIVIC, which the policy
        // lookup copies into the vehicle group.
        Sql::executa(QStringLiteral("INSERT INTO seguros (produto, proposta, segurado, apolice, tipo, "
                                    "seguradora, vendedor, veiculo, "
                                    "producao) VALUES (1, '1', ?, 'AP-77', '03', ?, ?, 'CIVIC', CURDATE())"),
                     {a, m_alfa, m_joao});
        auto f = abre();
        mostra(*f, QStringLiteral("DONO"));
        // A change with no vehicle row chosen is refused with an error icon.
        f->alterarVeiculo();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Clique numa Apólice para Alterar o Registro"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);

        f->novoVeiculo();
        QVERIFY(controle<QGroupBox>(f, "gbveiculos")->isEnabled());
        controle<QLineEdit>(f, "edapolice")->setText(QStringLiteral("AP-77"));
        // Leaving the policy field fills insurer, seller and model from that policy.
        f->saiApolice();
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QStringLiteral("ALFA"));
        QCOMPARE(controle<QComboBox>(f, "cbvendedor")->currentText(), QStringLiteral("JOAO"));
        QCOMPARE(controle<QLineEdit>(f, "edmodelo")->text(), QStringLiteral("CIVIC"));
        controle<QComboBox>(f, "cbvendedor")->setEditText(QStringLiteral("NINGUEM"));
        // An unknown seller or insurer typed into its combo is refused on leaving the field, with
        // a message, and the call returns false.
        QVERIFY(!f->saiVendedor());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Vendedor(a) não Localizado(a)"));
        controle<QComboBox>(f, "cbseguradora")->setEditText(QStringLiteral("NENHUMA"));
        QVERIFY(!f->saiSeguradora());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Seguradora não Localizada"));
        controle<QComboBox>(f, "cbvendedor")->setEditText(QStringLiteral("JOAO"));
        controle<QComboBox>(f, "cbseguradora")->setEditText(QStringLiteral("ALFA"));
        const int mensagens = roteiro.quantidade();
        f->confirmarVeiculo(); // chassis, deductible and dates empty: the first one named
        QCOMPARE(roteiro.quantidade(), mensagens + 1);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Chassi do Veículo Deve Ser Preenchido"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 0);
        controle<QLineEdit>(f, "edchassi")->setText(QStringLiteral("9BW123"));
        controle<QLineEdit>(f, "meplaca")->setText(QStringLiteral("ABC1234"));
        // The deductible is typed in comma form; it is stored as 1234.5 and shown back as
        // 1.234,50.
        controle<QLineEdit>(f, "edfranquia")->setText(QStringLiteral("1.234,5"));
        controle<QLineEdit>(f, "meinicio")->setText(QStringLiteral("01/02/2024"));
        // An end date before the start date is refused, and nothing is written.
        controle<QLineEdit>(f, "metermino")->setText(QStringLiteral("01/01/2024"));
        f->confirmarVeiculo();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data inferior à data inicial!!"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 0);
        controle<QLineEdit>(f, "metermino")->setText(QStringLiteral("01/02/2025"));
        f->confirmarVeiculo();
        // A successful Confirmar disables the group, clears the policy field and lists the new
        // vehicle.
        QVERIFY(!controle<QGroupBox>(f, "gbveiculos")->isEnabled());
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE cliente = ? AND placa = 'ABC1234' "
                                 "AND franquia = 1234.5 AND termino = '2025-02-01'"),
                  {a}),
            1);
        QCOMPARE(f->modeloVeiculos()->rowCount(), 1);
        QVERIFY(controle<QLineEdit>(f, "edapolice")->text().isEmpty());

        // The same policy again for this client.
        f->novoVeiculo();
        controle<QLineEdit>(f, "edapolice")->setText(QStringLiteral("AP-77"));
        f->saiApolice();
        controle<QLineEdit>(f, "edchassi")->setText(QStringLiteral("OUTRO"));
        controle<QLineEdit>(f, "edfranquia")->setText(QStringLiteral("10"));
        controle<QLineEdit>(f, "meinicio")->setText(QStringLiteral("01/02/2024"));
        controle<QLineEdit>(f, "metermino")->setText(QStringLiteral("01/02/2025"));
        f->confirmarVeiculo();
        // A second vehicle on AP-77 for this client is refused, and the table still holds one row.
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Apólice já Cadastrada para este Cliente!"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 1);
        f->LimpaVeiculo();

        // Change through the list.
        f->carregaVeiculo(0);
        // Loading row 0 fills the group, showing the deductible with two decimals.
        QCOMPARE(controle<QLineEdit>(f, "edfranquia")->text(), QStringLiteral("1.234,50"));
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QStringLiteral("ALFA"));
        f->alterarVeiculo();
        controle<QLineEdit>(f, "edmodelo")->setText(QStringLiteral("CIVIC EXL"));
        f->confirmarVeiculo();
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT modelo FROM segurosauto WHERE cliente = ?"), {a}).toString(),
            QStringLiteral("CIVIC EXL"));

        // The queued Yes answers the delete confirmation. The audit row then carries the client
        // code, the deductible of 1234.5, and the plate, insurer and seller.
        roteiro.responde(Mensagens::Sim);
        f->excluiVeiculo(0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 0);
        QCOMPARE(
            rastro(),
            ordenada({"AUTOS|I|AP-77 CIVIC|0|0|ABC1234 9BW123", "AUTOS|A|AP-77 CIVIC EXL|0|0|ABC1234 9BW123",
                      QStringLiteral("SEGURO|E|AP-77 DONO|%1|1234.5|ABC1234 ALFA JOAO").arg(a)}));
        // An empty list: a double click does nothing.
        const int antes = roteiro.quantidade();
        // With the list empty, a double click asks nothing.
        f->excluiVeiculo(0);
        QCOMPARE(roteiro.quantidade(), antes);
    }

    // "Confirmar" with a field missing names the first one, in the order of the screen, with the focus in
    // it and nothing written (it did nothing, silently); the plate may stay empty.
    void confirmarSemCampoDizQual_data() {
        // Rows follow the screen order. preencheVeiculo leaves the plate empty in every row, so
        // the plate is never the field named.
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("apólice") << "edapolice"
                                 << "Apólice do Veículo Deve Ser Preenchida";
        QTest::newRow("chassi") << "edchassi"
                                << "Chassi do Veículo Deve Ser Preenchido";
        QTest::newRow("modelo") << "edmodelo"
                                << "Modelo do Veículo Deve Ser Preenchido";
        QTest::newRow("franquia") << "edfranquia"
                                  << "Franquia do Veículo Deve Ser Preenchida";
        QTest::newRow("início") << "meinicio"
                                << "Início da Vigência do Veículo Deve Ser Preenchido";
        QTest::newRow("término") << "metermino"
                                 << "Término da Vigência do Veículo Deve Ser Preenchido";
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "Vendedor do Veículo Deve Ser Preenchido";
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "Seguradora do Veículo Deve Ser Preenchida";
    }
    void confirmarSemCampoDizQual() {
        QFETCH(QString, vazio);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        cliente(QStringLiteral("FALTA"), QStringLiteral("1"));
        auto f = abre();
        mostra(*f, QStringLiteral("FALTA"));
        f->novoVeiculo();
        preencheVeiculo(*f, QStringLiteral("AP-F"), QString());
        // Editable combos are cleared through their edit text, and line edits with clear.
        if (auto* c = f->findChild<QComboBox*>(vazio))
            c->setEditText(QString());
        else
            f->findChild<QLineEdit*>(vazio)->clear();
        f->confirmarVeiculo();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QWidget* campo = f->findChild<QWidget*>(vazio);
        // For a combo the focus lands in its inner line edit, hence the ancestor check.
        QVERIFY(campo->hasFocus() || campo->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(controle<QGroupBox>(f, "gbveiculos")->isEnabled());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 0);
    }

    // The plate: the old form and the current one are taken, in capitals and without the dash; an
    // incomplete plate is refused on leaving it, by "Confirmar" and by the core, and never stored.
    void placas() {
        RoteiroTeste roteiro;
        const int a = cliente(QStringLiteral("PLACAS"), QStringLiteral("1"));
        auto f = abre();
        mostra(*f, QStringLiteral("PLACAS"));
        QLineEdit* placa = controle<QLineEdit>(f, "meplaca");
        int n = 0;
        // A lower-case plate in the current form and a plate in the old form are both accepted
        // with no message and stored in capitals.
        for (const auto& [digitada, gravada] :
             {std::pair{"abc1d23", "ABC1D23"}, std::pair{"XYZ9876", "XYZ9876"}}) {
            f->novoVeiculo();
            const QString apolice = QStringLiteral("AP-P%1").arg(++n);
            preencheVeiculo(*f, apolice, QString());
            placa->setFocus();
            // The cursor goes to the start of the masked field before typing, so the keys fill the
            // mask from its first position.
            placa->home(false);
            QTest::keyClicks(placa, QString::fromLatin1(digitada));
            QTest::keyClick(placa, Qt::Key_Tab);
            QCOMPARE(roteiro.quantidade(), 0);
            f->confirmarVeiculo();
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT placa FROM segurosauto WHERE cliente = ? AND apolice = ?"),
                           {a, apolice})
                    .toString(),
                QString::fromLatin1(gravada));
        }
        // Incomplete: refused on leaving the field, naming it, the focus kept.
        f->novoVeiculo();
        preencheVeiculo(*f, QStringLiteral("AP-P9"), QString());
        placa->setFocus();
        placa->home(false);
        QTest::keyClicks(placa, QStringLiteral("ABC123"));
        // Six characters fill the mask only partly, and the refusal text holds the masked
        // 'ABC-123' and the field name.
        const QString recusa = MensagemPlacaInvalida(placa->text(), QStringLiteral("Placa"));
        QVERIFY(recusa.contains(QStringLiteral("ABC-123")));
        QTest::keyClick(placa, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{recusa});
        // Tab does not take the focus away from a refused plate.
        QCOMPARE(QApplication::focusWidget(), placa);
        roteiro.limpa();
        // Confirmar refuses it too.
        f->confirmarVeiculo();
        QCOMPARE(roteiro.textos(), QStringList{recusa});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE apolice = 'AP-P9'")), 0);
        // And the core.
        CA::Veiculo v;
        v.cliente = a;
        v.apolice = QStringLiteral("AP-P9");
        v.placa = QStringLiteral("ABC123");
        v.chassi = QStringLiteral("CH");
        v.modelo = QStringLiteral("M");
        // InsereVeiculo throws Recusa for the same plate, so the rule holds outside the form as
        // well.
        QVERIFY_THROWS_EXCEPTION(Recusa, CA::InsereVeiculo(v, QStringLiteral("ANA")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto WHERE apolice = 'AP-P9'")), 0);
    }

    // Enter goes through every vehicle field in the screen's order, "Modelo" then "Franquia", "Vigência",
    // "à", "Vendedor" and "Seguradora", and only then to "Confirmar" (Enter after "Modelo" jumped there).
    void enterPercorreOVeiculo() {
        RoteiroTeste roteiro;
        cliente(QStringLiteral("ENTER"), QStringLiteral("1"));
        auto f = abre();
        mostra(*f, QStringLiteral("ENTER"));
        f->novoVeiculo();
        // A new vehicle starts with the focus in the policy field.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edapolice"));
        const QStringList esperados = {"meplaca",   "edchassi",   "edmodelo",     "edfranquia",  "meinicio",
                                       "metermino", "cbvendedor", "cbseguradora", "btConfirmarV"};
        QStringList visitados;
        for (int i = 0; i < esperados.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* w = QApplication::focusWidget();
            // An editable combo hands the focus to its inner line edit, so the combo's name is
            // recorded instead.
            if (w && qobject_cast<QComboBox*>(w->parentWidget()))
                w = w->parentWidget();
            visitados << (w ? w->objectName() : QString());
        }
        QCOMPARE(visitados, esperados);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // A birth date after today is refused, on leaving it and by Gravar; nothing written.
    void nascimentoFuturo() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        QLineEdit* nasc = controle<QLineEdit>(f, "medtnasc");
        // Built from the clock, so it is one day after whatever day the test runs.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        nasc->setFocus();
        nasc->home(false);
        QTest::keyClicks(nasc, amanha);
        QTest::keyClick(nasc, Qt::Key_Tab);
        // The message names the typed text and the field, with the reason in brackets.
        QCOMPARE(
            roteiro.textos(),
            QStringList{QStringLiteral("'%1' não é uma data válida no campo Data Nasc (posterior a hoje)")
                            .arg(amanha)});
        QCOMPARE(QApplication::focusWidget(), nasc);
    }

    // Level other than "5": view only.
    void somenteConsulta() {
        nivel(QStringLiteral("3"));
        RoteiroTeste roteiro;
        const int a = cliente(QStringLiteral("VISTA"), QStringLiteral("1"));
        veiculo(a, QStringLiteral("P1"), QStringLiteral("AAA1111"), QStringLiteral("C1"),
                QStringLiteral("GOL"));
        auto f = abre();
        mostra(*f, QStringLiteral("VISTA"));
        // Every button that changes clients or vehicles is disabled, while the report button stays
        // available.
        for (QPushButton* b : {controle<QPushButton>(f, "btnovo"), controle<QPushButton>(f, "btalterar"),
                               controle<QPushButton>(f, "btexcluir"), controle<QPushButton>(f, "btgravar"),
                               controle<QPushButton>(f, "BitBtn3"), controle<QPushButton>(f, "BitBtn4"),
                               controle<QPushButton>(f, "btConfirmarV")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QVERIFY(controle<QPushButton>(f, "btrelatorio")->isEnabled());
        // In this state a double-click delete asks nothing and removes nothing.
        f->excluiVeiculo(0);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM segurosauto")), 1);
        // Sair in browse state closes the form.
        f->cancelar();
        QVERIFY(!f->isVisible());
    }

    // The vehicle search list: its double click shows that row's client.
    void consultaVeiculosNaTela() {
        RoteiroTeste roteiro;
        // A second client, so that loading the right one shows in its code.
        cliente(QStringLiteral("OUTRO"), QStringLiteral("9"));
        const int a = cliente(QStringLiteral("DONA DO UNO"), QStringLiteral("1"));
        veiculo(a, QStringLiteral("P1"), QStringLiteral("UNO1111"), QStringLiteral("C1"),
                QStringLiteral("UNO"), 2500);
        auto f = abre();
        // A plate search for one vehicle, whose deductible of 2500 must show as 2.500,00.
        controle<QRadioButton>(f, "rbplaca")->setChecked(true);
        controle<QLineEdit>(f, "edpesquisav")->setText(QStringLiteral("UNO1111"));
        f->pesquisaVeiculos();
        QCOMPARE(f->modeloConsultaVeiculos()->rowCount(), 1);
        // The deductible is an amount, in both vehicle lists.
        const auto franquia = [](ModeloRegistro* m) {
            return m->index(0, m->record().indexOf(QStringLiteral("franquia"))).data().toString();
        };
        QCOMPARE(franquia(f->modeloConsultaVeiculos()), QStringLiteral("2.500,00"));
        // The double click loads the client of the selected row on the registration tab.
        PosicionaLinha(controle<QTableView>(f, "DBGrid7"), 0);
        f->duploCliqueVeiculos();
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tabCadastro"));
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QString::number(a));
        QCOMPARE(franquia(f->modeloVeiculos()), QStringLiteral("2.500,00"));
        // Clicking Geral lists every vehicle, here the only one there is.
        controle<QRadioButton>(f, "rbgeralv")->click();
        QCOMPARE(f->modeloConsultaVeiculos()->rowCount(), 1);
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void fichaDoCliente() {
        RoteiroTeste roteiro;
        auto f = abre();
        // With no client loaded, the sheet is refused.
        f->relatorio();
        QCOMPARE(roteiro.textos(), QStringList({"Escolha um Cliente"}));
        // Code 42 is forced so the sheet can be checked for it padded to five digits, 00042.
        const int a = cliente(QStringLiteral("FICHA"), QStringLiteral("12345678901"), 42);
        Sql::executa(
            QStringLiteral("UPDATE seguros_clientes SET dtnasc = '1990-02-03', fone2 = '98111112222' "
                           "WHERE codigo = ?"),
            {a});
        mostra(*f, QStringLiteral("FICHA"));
        QList<Relatorio::Documento> vistos;
        // Captures the document instead of sending it out, and is reset right after so later tests
        // use the normal output.
        Relatorio::instalaSaida(
            [&vistos](const Relatorio::Documento& d, Relatorio::Destino) { vistos << d; });
        f->relatorio();
        Relatorio::instalaSaida({});
        QCOMPARE(vistos.size(), 1);
        const Relatorio::Documento& doc = vistos.first();
        QCOMPARE(doc.papel, Relatorio::Papel::Carta);
        QCOMPARE(doc.orientacao, Relatorio::Orientacao::Retrato);
        const QStringList t = doc.textos();
        // The sheet must hold its labels, the client's code, name, birth date and second phone,
        // and the footer texts.
        for (const char* s :
             {"Ficha do Cliente", "Código:", "Nome:", "Endereço:", "Bairro:", "Cidade:", "Estado:", "Cep:",
              "Telefone:", "Celular:", "Fax:", "CPF/CNPJ:", "Data de Nascimento:", "00042", "FICHA",
              "03/02/1990", "98111112222", "QUORVEL", "Halven Sistemas"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QTemporaryDir d;
        // The captured document also renders to a non-empty PDF file.
        QVERIFY(Relatorio::gravaPdf(doc, d.filePath(QStringLiteral("ficha.pdf"))));
        QVERIFY(QFileInfo(d.filePath(QStringLiteral("ficha.pdf"))).size() > 0);
    }

    // Up arrow: back one field among the client fields.
    void setaAcima() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        controle<QLineEdit>(f, "EdBairro")->setFocus();
        // Up from the district field moves the focus back to the address field.
        QTest::keyClick(controle<QLineEdit>(f, "EdBairro"), Qt::Key_Up);
        QVERIFY(controle<QLineEdit>(f, "EdEndereco")->hasFocus());
        // Cancel during an insert ends editing but keeps the form open, unlike in browse state,
        // where it closes the form.
        f->cancelar();
        QVERIFY(f->isVisible());
        QVERIFY(!f->modo()->emEdicao());
    }
};

QUORVEL_TEST_MAIN(TstClientesAuto)
#include "tst_clientesauto.moc"

/*
 * Drives the call-center entry form TFrmCallCenterAtend against a scratch database and a local
 * SMTP server that records what it receives. initTestCase creates the session user ANA, two
 * sellers, two insurers, an active and an inactive product, two branches (one without an e-mail
 * address), a payment form and a request type; init then empties callcenter, rastro and every
 * seguros_clientes row but code 0 before each test, so the counts start from zero (one caller).
 * Each test opens the form under a RoteiroTeste, which collects the messages the form would show,
 * and checks both those messages and the rows written. Referral e-mails are sent in the
 * background, so the tests wait for EnviosIndicacaoPendentes to reach zero before judging what the
 * server got, and the server is stopped only after that wait in cleanupTestCase.
 */
#include "ServidorSmtpTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/EnvioIndicacao.h"
#include "callcenter/ModeloAtendimentos.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "callcenter/core/Atendimento.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

// The entry screen of the call center: the user's own list, the checks of Gravar, the new contact with
// its caller and audit row, the caller's correction, the exit checks and the referral e-mail.
class TstCallCenterAtend : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // The local server whose recebidas() lists the mails that arrived; indicacaoPorEmail stops it
    // to simulate a server that is down and starts it again at its end.
    ServidorSmtpTeste m_smtp;
    // Ids of the fixture rows, filled by initTestCase from ultimoId and compared with the codes
    // the form stores.
    int m_ana = 0, m_beto = 0, m_alfa = 0, m_planoA = 0, m_centro = 0, m_norte = 0;

    // The first column of the first row as an int; used for COUNT(*) queries and for single codes
    // such as a contact's empresa.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    static int contatos() { return conta(QStringLiteral("SELECT COUNT(*) FROM callcenter")); }
    static int rastros() { return conta(QStringLiteral("SELECT COUNT(*) FROM rastro")); }
    // Includes the row with code 0 that init keeps, so with no new caller this is 1, not 0.
    static int chamadores() { return conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes")); }
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // A contact written directly (fixtures of the list).
    static int contato(const QDate& data, const QString& hora, int vendedor, int cliente,
                       const QString& resultado = QStringLiteral("N"),
                       const QString& origem = QStringLiteral("1")) {
        // A contact inserted without the form, always with tipo '1'; unless told otherwise it is
        // "Não Vendido" ('N') from origin '1', and the new code is returned so a test can find it
        // in the list.
        return insere(
            QStringLiteral("INSERT INTO callcenter (data, hora, vendedor, cliente, resultado, origem, tipo) "
                           "VALUES (?, ?, ?, ?, ?, ?, '1')"),
            {data, hora, vendedor, cliente, resultado, origem});
    }

    std::unique_ptr<TFrmCallCenterAtend> abre() { return abreAtivo<TFrmCallCenterAtend>(nullptr, m_ctx); }
    // Types into a box the way a person does: focus first, then the text, then focus to the next
    // field, with processEvents after each focus change so the box's exit check runs before the
    // caller looks at the result. A non-editable combo selects the matching item (findText gives
    // -1, no selection, when there is none); any widget that is not a combo is taken to be a
    // QLineEdit.
    static void digitaESai(QWidget* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        QCoreApplication::processEvents();
        if (auto* c = qobject_cast<QComboBox*>(campo)) {
            if (c->isEditable())
                c->setEditText(texto);
            else
                c->setCurrentIndex(c->findText(texto));
        } else {
            static_cast<QLineEdit*>(campo)->setText(texto);
        }
        proximo->setFocus();
        QCoreApplication::processEvents();
    }
    // A "Não Vendido" contact typed on the form (Novo already clicked).
    static void naoVendido(TFrmCallCenterAtend& f, const QString& fone, const QString& nome) {
        // Fills just the fields a "Não Vendido" contact needs, setting the texts directly without
        // moving focus, so no exit check runs here and every check happens at gravar. The origin
        // is left as CHAT, stored as code "1".
        f.mefone1S->setText(fone);
        f.ednome->setText(nome);
        f.edemailS->setText(QStringLiteral("cliente@x.y"));
        f.cbturno->setCurrentIndex(f.cbturno->findText(QStringLiteral("TARDE")));
        f.edobs->setText(QStringLiteral("ligar depois"));
        f.cborigemvenda->setEditText(QStringLiteral("CHAT"));
        f.rbVendidoN->setChecked(true);
    }
    // Waits up to 30 seconds for the background referral sends to finish, failing the test if they
    // do not.
    void esperaEnvios() { QTRY_COMPARE_WITH_TIMEOUT(EnviosIndicacaoPendentes(), 0, 30000); }

private slots:
    // The database comes first, then the SMTP server, whose configuraAmbiente is expected to point
    // the application's e-mail settings at it. The session user ANA shares its name with the
    // seller whose apelido is ANA, and abreNosContatosDoUsuarioHoje expects the list to open on
    // that seller's contacts.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        QVERIFY2(m_smtp.inicia(&erro), qPrintable(erro));
        m_smtp.configuraAmbiente();
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, callcenter) VALUES ('ANA', 'x', '2')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_ana = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                      "VALUES ('F', 'ANA LIMA', 'ANA', 'VENDEDOR', 'S')"));
        m_beto = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'BETO REIS', 'BETO', 'VENDEDOR', 'S')"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SAUDE', 'ALFA')"));
        insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SAUDE', 'BETA')"));
        // The second product, PLANO VELHO, belongs to the same insurer but is inactive, so
        // verificacoesNaSaida expects only PLANO A once ALFA is chosen.
        m_planoA = insere(QStringLiteral("INSERT INTO produtos (nome, seguradora, tipo, ativo) "
                                         "VALUES ('PLANO A', ?, '01', 'S')"),
                          {m_alfa});
        insere(
            QStringLiteral(
                "INSERT INTO produtos (nome, seguradora, tipo, ativo) VALUES ('PLANO VELHO', ?, '01', 'N')"),
            {m_alfa});
        // CENTRO has an address and receives referrals; NORTE has an empty one, which
        // indicacaoPorEmail expects to be reported as an invalid recipient.
        m_centro = insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, email) "
                                         "VALUES ('FILIAL CENTRO', 'CENTRO', 'centro@quorvel.teste')"));
        m_norte = insere(QStringLiteral("INSERT INTO empresas (nome, fantasia, email) "
                                        "VALUES ('FILIAL NORTE', 'NORTE', '')"));
        Sql::executa(QStringLiteral("INSERT INTO formapagto (codigo, descricao) VALUES ('BO', 'BOLETO')"));
        // The sales origins are the ones a new database holds.
        Sql::executa(QStringLiteral("INSERT INTO tiposolcall (nome, ativo) VALUES ('COTAÇÃO', 'S')"));
    }
    void cleanupTestCase() {
        esperaEnvios();
        m_smtp.para();
        TestSupport::removeBanco();
    }
    // Each test starts with no contact, no audit row and only the caller with code 0, the
    // placeholder alterarCorrigeChamador checks is still named 'N/I'.
    void init() {
        Sql::executa(QStringLiteral("DELETE FROM callcenter"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo <> 0"));
    }

    // A database made by the migrations alone offers the call center's five origins, and a contact is
    // recorded through the screen with one of them.
    void origensDoBancoNovo() {
        RoteiroTeste roteiro;
        auto f = abre();
        // The origin box must offer exactly these five, in alphabetical order, which is not the
        // order of their stored codes.
        QStringList itens;
        for (int i = 0; i < f->cborigemvenda->count(); ++i)
            itens << f->cborigemvenda->itemText(i);
        QCOMPARE(itens,
                 QStringList({QStringLiteral("CHAT"), QStringLiteral("CONTRATE"), QStringLiteral("LIGAÇÃO"),
                              QStringLiteral("ME LIGUE"), QStringLiteral("SMARTZAP")}));
        f->novo();
        naoVendido(*f, QStringLiteral("11955554444"), QStringLiteral("MARIA SOUZA"));
        // Choosing through digitaESai makes the origin box run its exit check on LIGAÇÃO before
        // saving.
        digitaESai(f->cborigemvenda, QStringLiteral("LIGAÇÃO"), f->edobs);
        f->gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(contatos(), 1);
        // LIGAÇÃO is stored as code "4" and NomeOrigemAtendimento turns that code back into
        // "Ligação"; CHAT is "1" and SMARTZAP "5" in the other tests.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT origem FROM callcenter")).toString(), QStringLiteral("4"));
        QCOMPARE(NomeOrigemAtendimento(QStringLiteral("4")), QStringLiteral("Ligação"));
    }

    void conjuntosDeCodigos() {
        QCOMPARE(NomeResultadoAtendimento(QStringLiteral("E")), QStringLiteral("Em Negociação"));
        QCOMPARE(NomeOrigemAtendimento(QStringLiteral("5")), QStringLiteral("Smartzap"));
        // A code outside the set gives an empty name rather than an error.
        QCOMPARE(NomeOrigemAtendimento(QStringLiteral("9")), QString());
        QCOMPARE(ItemTipoPlanoAtendimento(QStringLiteral("3")), QStringLiteral("3-ADESÃO"));
        QCOMPARE(ItensTipoPlanoAtendimento().size(), 7);
        QCOMPARE(ItemTurnoAtendimento(QStringLiteral("P")), QStringLiteral("PLANTÃO"));
        QCOMPARE(NotaResultadoAtendimento(QStringLiteral("N")), QStringLiteral("NÃO VENDIDO"));
        // Eleven digits split as (area)five-four, ten as (area)four-four; six digits only get the
        // area code in parentheses and keep the rest as typed.
        QCOMPARE(FormataTelefoneAtendimento(QStringLiteral("11987654321")), QStringLiteral("(11)98765-4321"));
        QCOMPARE(FormataTelefoneAtendimento(QStringLiteral("1187654321")), QStringLiteral("(11)8765-4321"));
        QCOMPARE(FormataTelefoneAtendimento(QStringLiteral("118765")), QStringLiteral("(11)8765"));
        // Fourteen digits take the CNPJ mask and eleven the CPF mask.
        QCOMPARE(FormataCpfCnpjAtendimento(QStringLiteral("12345678000195")),
                 QStringLiteral("12.345.678/0001-95"));
        QCOMPARE(FormataCpfCnpjAtendimento(QStringLiteral("12345678901")), QStringLiteral("123.456.789-01"));
    }

    // The next-contact hour: four digits of an hour from 00:00 to 23:59, or nothing.
    void horaDoNovoContato_data() {
        QTest::addColumn<QString>("digitos");
        // Each row gives the digits typed and either the hour expected back or "recusa" when
        // HoraNovoContato must throw.
        QTest::addColumn<QString>("esperado"); // "recusa" when refused
        // An empty hour is allowed and comes back empty; "0000" and "2359" are the two ends of the
        // accepted range, while an hour of 24, minutes of 60 and three digits are refused.
        QTest::newRow("vazia") << ""
                               << "";
        QTest::newRow("meia-noite") << "0000"
                                    << "0000";
        QTest::newRow("ultimo minuto") << "2359"
                                       << "2359";
        QTest::newRow("25:99") << "2599"
                               << "recusa";
        QTest::newRow("24:00") << "2400"
                               << "recusa";
        QTest::newRow("12:60") << "1260"
                               << "recusa";
        QTest::newRow("incompleta") << "930"
                                    << "recusa";
    }
    void horaDoNovoContato() {
        QFETCH(QString, digitos);
        QFETCH(QString, esperado);
        // A refusal must be a Recusa carrying the message "Hora Inválida!" and the object name of
        // the hour box, mehoraN.
        if (esperado == QLatin1String("recusa")) {
            try {
                HoraNovoContato(digitos);
                // Reached only when HoraNovoContato returned instead of throwing.
                QFAIL("hora aceita");
            } catch (const Recusa& r) {
                QCOMPARE(r.mensagem(), QStringLiteral("Hora Inválida!"));
                QCOMPARE(r.campo(), QStringLiteral("mehoraN"));
            }
        } else {
            QCOMPARE(HoraNovoContato(digitos), esperado);
        }
    }

    void corpoDaIndicacao_data() {
        QTest::addColumn<QString>("dataN");
        QTest::addColumn<QString>("horaN");
        QTest::addColumn<QString>("linhaData");
        QTest::addColumn<QString>("linhaHora");
        QTest::newRow("agendado") << "20/05/2024"
                                  << "1430"
                                  << "Data Agendamento: 20/05/2024."
                                  << "Hora Agendamento: 14:30.";
        // With no schedule the blank date mask passes through as typed and the empty hour still
        // gets its ":" separator, so the referral always shows both lines.
        QTest::newRow("sem agendamento") << "  /  /    " << QString() << "Data Agendamento:   /  /    ."
                                         << "Hora Agendamento: :.";
    }
    void corpoDaIndicacao() {
        QFETCH(QString, dataN);
        QFETCH(QString, horaN);
        AtendimentoDigitado a;
        a.nome = QStringLiteral("JOSÉ");
        a.telefone = QStringLiteral("11987654321");
        a.dataN = dataN;
        a.horaN = horaN;
        a.tipoPlano = QStringLiteral("1-PME");
        // The referral body is 21 lines: a field on each even index, a blank line on each odd one,
        // which the loop at the end checks.
        const QStringList l = LinhasIndicacao(a);
        QCOMPARE(l.size(), 21);
        QCOMPARE(l.at(0), QStringLiteral("Prezado, segue os dados da indicação:"));
        QCOMPARE(l.at(2), QStringLiteral("Nome: JOSÉ."));
        QCOMPARE(l.at(4), QStringLiteral("Telefone: 11987654321."));
        // Fields left empty still appear, with nothing before their final period.
        QCOMPARE(l.at(6), QStringLiteral("E-mail: ."));
        QTEST(l.at(8), "linhaData");
        QTEST(l.at(10), "linhaHora");
        QCOMPARE(l.at(18), QStringLiteral("Tipo de Plano: 1-PME."));
        QCOMPARE(l.at(20), QStringLiteral("Observação: ."));
        for (int i = 1; i < 21; i += 2)
            QVERIFY(l.at(i).isEmpty());
    }

    // The screen opens on the user's own contacts of today; a user who is no seller sees seller 0's.
    void abreNosContatosDoUsuarioHoje() {
        // Four contacts of one caller: ANA's today, BETO's today, ANA's yesterday and seller 0's
        // today; only the first belongs to ANA today, so the list must open with one row.
        const int cli = insere(
            QStringLiteral("INSERT INTO seguros_clientes (nome, fone1) VALUES ('CLIENTE UM', '1133334444')"));
        const QDate hoje = QDate::currentDate();
        const int meu =
            contato(hoje, QStringLiteral("0900"), m_ana, cli, QStringLiteral("E"), QStringLiteral("5"));
        contato(hoje, QStringLiteral("0800"), m_beto, cli);
        contato(hoje.addDays(-1), QStringLiteral("0800"), m_ana, cli);
        const int semVendedor = contato(hoje, QStringLiteral("1000"), 0, cli);
        {
            RoteiroTeste roteiro;
            auto f = abre();
            QCOMPARE(f->medatainicial->text(), DataParaTexto(hoje));
            QCOMPARE(f->lista()->rowCount(), 1);
            QCOMPARE(f->lista()->valor(0, QStringLiteral("codigo")).toInt(), meu);
            // The list's record gives the column positions of the names derived from the codes, so
            // the test reads the shown text, not the stored code.
            const QSqlRecord r = f->lista()->record();
            QCOMPARE(f->lista()->index(0, r.indexOf(QStringLiteral("nomeresultado"))).data().toString(),
                     QStringLiteral("Em Negociação"));
            QCOMPARE(f->lista()->index(0, r.indexOf(QStringLiteral("nomeorigem"))).data().toString(),
                     QStringLiteral("Smartzap"));
            QCOMPARE(f->lista()->index(0, r.indexOf(QStringLiteral("hora"))).data().toString(),
                     QStringLiteral("09:00"));
            // The panel shows the row: the caller's telephone through its mask.
            QCOMPARE(f->ednome->text(), QStringLiteral("CLIENTE UM"));
            // The stored telephone is digits only; the panel shows it through the mask.
            QCOMPARE(f->mefone1S->text(), QStringLiteral("(11)3333-4444"));
            QCOMPARE(f->cbtipoplano->currentText(), QStringLiteral("1-PME"));
            QVERIFY(f->rbEmNegocia->isChecked());
            // Browsing leaves the data panel disabled until Novo or Alterar.
            QVERIFY(!f->P_Dados->isEnabled());
            // Without a period and without a customer: every contact, oldest first.
            f->medatainicial->clear();
            f->filtrar();
            QCOMPARE(f->lista()->rowCount(), 4);
            QCOMPARE(Sql::data(f->lista()->valor(0, QStringLiteral("data"))), hoje.addDays(-1));
            // The customer search by telephone lists that caller's contacts.
            digitaESai(f->mefoneC, QStringLiteral("1133334444"), f->ednomeC);
            QCOMPARE(f->ednomeC->text(), QStringLiteral("CLIENTE UM"));
            QCOMPARE(f->mefoneC->text(), QStringLiteral("(11)3333-4444"));
            QVERIFY(f->medatafinal->text().trimmed() == QLatin1String("//") ||
                    isBlankDate(f->medatafinal->text()));
            QCOMPARE(f->lista()->rowCount(), 4);
            // A period with no contact: the panel shows none either.
            f->medatainicial->setText(DataParaTexto(hoje.addDays(-30)));
            f->medatafinal->setText(DataParaTexto(hoje.addDays(-29)));
            f->filtrar();
            QCOMPARE(f->lista()->rowCount(), 0);
            QVERIFY(f->ednome->text().isEmpty());
            QVERIFY(f->lbcodigo->text().isEmpty());
            QVERIFY(!f->rbEmNegocia->isChecked());
            QCOMPARE(roteiro.quantidade(), 0);
        }
        // ZECA has no seller of that name, so the form falls back to seller 0 and shows only the
        // contact written with vendedor 0.
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, callcenter) VALUES ('ZECA', 'x', '2')"));
        ContextoSessao outro;
        outro.defineUsuario(QStringLiteral("ZECA"));
        TFrmCallCenterAtend f(nullptr, outro);
        f.show();
        QCOMPARE(f.lista()->rowCount(), 1);
        QCOMPARE(f.lista()->valor(0, QStringLiteral("codigo")).toInt(), semVendedor);
    }

    // Gravar refuses a contact with something missing, and writes nothing.
    void gravarRecusado_data() {
        // Each row gives the result to mark, the field to blank afterwards and the single message
        // expected.
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("apaga");
        QTest::addColumn<QString>("mensagem");
        const QString origem = QStringLiteral("Marque a ORIGEM e o RESULTADO DO ATENDIMENTO!");
        const QString naoVendido = QStringLiteral("Preencha o TELEFONE, NOME, TURNO e a OBSERVAÇÃO!");
        const QString vendido = QStringLiteral("Preencha: TELEFONE, NOME, PRODUTO, SEGURADORA, TIPO DE "
                                               "PLANO, PAGAMENTO, VALOR, PROPOSTA, CNPJ!");
        // With no result marked, or no origin, the message asks for both, whatever else is filled.
        QTest::newRow("sem resultado") << ""
                                       << "" << origem;
        QTest::newRow("sem origem") << "N"
                                    << "origem" << origem;
        QTest::newRow("não vendido sem turno") << "N"
                                               << "turno" << naoVendido;
        QTest::newRow("não vendido sem observação") << "N"
                                                    << "obs" << naoVendido;
        QTest::newRow("vendido sem CPF/CNPJ") << "V"
                                              << "cnpj" << vendido;
        QTest::newRow("em negociação sem valor") << "E"
                                                 << "valor" << vendido;
    }
    void gravarRecusado() {
        QFETCH(QString, resultado);
        QFETCH(QString, apaga);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        // Every field any result needs is filled first, so the one field blanked below is the only
        // thing missing.
        naoVendido(*f, QStringLiteral("11987654321"), QStringLiteral("JOSE"));
        f->cbseguradora->setEditText(QStringLiteral("ALFA"));
        f->cbproduto->setEditText(QStringLiteral("PLANO A"));
        f->cbtipoplano->setCurrentIndex(0);
        f->cbformapagto->setEditText(QStringLiteral("BOLETO"));
        f->edvalor->setText(QStringLiteral("100,00"));
        f->edproposta->setText(QStringLiteral("p1"));
        f->edcnpj->setText(QStringLiteral("12345678901"));
        f->rbVendido->setChecked(resultado == QLatin1String("V"));
        f->rbVendidoN->setChecked(resultado == QLatin1String("N"));
        f->rbEmNegocia->setChecked(resultado == QLatin1String("E"));
        // Radio buttons in an auto-exclusive group cannot be unchecked by setChecked(false) alone,
        // so auto-exclusive is turned off to leave no result marked.
        if (resultado.isEmpty()) {
            f->rbVendidoN->setAutoExclusive(false);
            f->rbVendidoN->setChecked(false);
        }
        if (apaga == QLatin1String("origem"))
            f->cborigemvenda->setEditText(QString());
        else if (apaga == QLatin1String("turno"))
            f->cbturno->setCurrentIndex(-1);
        else if (apaga == QLatin1String("obs"))
            f->edobs->clear();
        else if (apaga == QLatin1String("cnpj"))
            f->edcnpj->clear();
        else if (apaga == QLatin1String("valor"))
            f->edvalor->clear();
        f->gravar();
        // Exactly one message, titled "Atenção".
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(contatos(), 0);
        QCOMPARE(rastros(), 0);
        QCOMPARE(chamadores(), 1); // the placeholder row only
        // After a refusal the form stays in editing so the user can correct the field.
        QVERIFY(f->modo()->emEdicao());
    }

    // A "Não Vendido" contact for a new telephone registers the caller, writes the audit row and the
    // contact with 0 in the empty codes; a known telephone reuses its caller as stored.
    void naoVendidoRegistraChamador() {
        RoteiroTeste roteiro;
        auto f = abre();
        // The seller is picked before Novo; the second save below checks that Novo keeps it.
        f->cbvendedor->setEditText(QStringLiteral("ANA"));
        f->novo();
        naoVendido(*f, QStringLiteral("11987654321"), QStringLiteral("JOSE DA SILVA"));
        // With no branch the contact's empresa must be stored as NULL.
        f->cbfilial->setEditText(QString());
        // The stored hour is compared with this moment, allowing two minutes either way.
        const QTime antes = QTime::currentTime();
        f->gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QVERIFY(!f->modo()->emEdicao());
        QSqlQuery c = Sql::executa(
            QStringLiteral("SELECT codigo, nome, email FROM seguros_clientes WHERE fone1 = '11987654321'"));
        QVERIFY(c.next());
        const int cliente = c.value(0).toInt();
        QCOMPARE(c.value(1).toString(), QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(c.value(2).toString(), QStringLiteral("cliente@x.y"));
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, obs, operador FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("CALL CENTER"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("11987654321 JOSE DA SILVA"));
        QCOMPARE(r.value(3).toString(), QStringLiteral("NÃO VENDIDO"));
        QCOMPARE(r.value(4).toString(), QStringLiteral("ANA"));
        QSqlQuery a =
            Sql::executa(QStringLiteral("SELECT data, hora, vendedor, cliente, produto, vidas, seguradora, "
                                        "tiposol, tipo, turno, resultado, "
                                        "origem, empresa, dataN, horaN, valor, formapagto FROM callcenter"));
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toDate(), QDate::currentDate());
        const QString hora = a.value(1).toString();
        // The hour is stored as four digits, HHmm.
        QCOMPARE(hora.size(), 4);
        QVERIFY(qAbs(QTime::fromString(hora, QStringLiteral("HHmm")).secsTo(antes)) < 120);
        QCOMPARE(a.value(2).toInt(), m_ana);
        QCOMPARE(a.value(3).toInt(), cliente);
        // produto, vidas, seguradora and tiposol come out as 0 when nothing was chosen; tipo is
        // empty, turno "T" comes from TARDE, result "N" and origin "1" from CHAT.
        for (int i : {4, 5, 6, 7})
            QCOMPARE(a.value(i).toInt(), 0);
        QCOMPARE(a.value(8).toString(), QString());
        QCOMPARE(a.value(9).toString(), QStringLiteral("T"));
        QCOMPARE(a.value(10).toString(), QStringLiteral("N"));
        QCOMPARE(a.value(11).toString(), QStringLiteral("1"));
        // empresa, dataN, horaN, valor and formapagto stay NULL when not filled.
        for (int i : {12, 13, 14, 15, 16})
            QVERIFY(a.value(i).isNull());
        // The list shows the user's new contact.
        QCOMPARE(f->lista()->rowCount(), 1);

        // The same telephone again with another name: the caller stays as stored.
        f->novo();
        QCOMPARE(f->cbvendedor->currentText(), QStringLiteral("ANA")); // kept by Novo
        // The same telephone with a new name and e-mail: the caller is found by fone1 and not
        // updated, so one caller, two contacts and two audit rows.
        naoVendido(*f, QStringLiteral("11987654321"), QStringLiteral("OUTRO NOME"));
        f->edemailS->setText(QStringLiteral("outro@x.y"));
        f->gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE fone1 = '11987654321'")),
                 1);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {cliente})
                     .toString(),
                 QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter WHERE cliente = ?"), {cliente}), 2);
        QCOMPARE(rastros(), 2);
    }

    // A "Vendido" contact stores the codes of its names, the amount and the dates.
    void vendidoGuardaCodigos() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        naoVendido(*f, QStringLiteral("1133335555"), QStringLiteral("EMPRESA X"));
        f->rbVendido->setChecked(true);
        f->cbtiposolicitacao->setEditText(QStringLiteral("COTAÇÃO"));
        // Leaving the insurer lists its products, as a person does before choosing one.
        f->cbseguradora->setFocus();
        f->cbseguradora->setEditText(QStringLiteral("ALFA"));
        f->cbproduto->setFocus();
        f->cbproduto->setEditText(QStringLiteral("PLANO A"));
        f->cbtipoplano->setCurrentIndex(f->cbtipoplano->findText(QStringLiteral("5-RE")));
        f->cbformapagto->setEditText(QStringLiteral("BOLETO"));
        // The amount uses the Brazilian format, "1.500,50" stored as 1500.5; the CNPJ is typed
        // with its mask and stored as its 14 digits.
        f->edvalor->setText(QStringLiteral("1.500,50"));
        f->edvidas->setText(QStringLiteral("12"));
        f->edproposta->setText(QStringLiteral("prop-9"));
        f->edcnpj->setText(QStringLiteral("12.345.678/0001-95"));
        f->medataN->setText(QStringLiteral("25/12/2030"));
        f->mehoraN->setText(QStringLiteral("0915"));
        f->cborigemvenda->setEditText(QStringLiteral("SMARTZAP"));
        f->gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QSqlQuery a = Sql::executa(QStringLiteral("SELECT produto, seguradora, tiposol, tipo, formapagto, "
                                                  "valor, vidas, proposta, cpf_cnpj, dataN, horaN, "
                                                  "origem, resultado FROM callcenter"));
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toInt(), m_planoA);
        QCOMPARE(a.value(1).toInt(), m_alfa);
        QVERIFY(a.value(2).toInt() > 0);
        // "5-RE" is stored as its code "5" and BOLETO as the payment code "BO".
        QCOMPARE(a.value(3).toString(), QStringLiteral("5"));
        QCOMPARE(a.value(4).toString(), QStringLiteral("BO"));
        QCOMPARE(a.value(5).toDouble(), 1500.5);
        QCOMPARE(a.value(6).toInt(), 12);
        QCOMPARE(a.value(7).toString(), QStringLiteral("prop-9"));
        QCOMPARE(a.value(8).toString(), QStringLiteral("12345678000195"));
        // The next-contact date typed as dd/MM/yyyy is stored as a date, the hour as "0915".
        QCOMPARE(a.value(9).toDate(), QDate(2030, 12, 25));
        QCOMPARE(a.value(10).toString(), QStringLiteral("0915"));
        QCOMPARE(a.value(11).toString(), QStringLiteral("5"));
        QCOMPARE(a.value(12).toString(), QStringLiteral("V"));
        QCOMPARE(rastros(), 1);
    }

    // A name that is not one of its list's items at the moment of saving (never left through its box), a
    // number of lives that is no number: refused with a message naming the field, nothing written. (A
    // name deleted meanwhile from its table is refused by the save with the box's own message.)
    void nomeInexistenteRecusaGravacao_data() {
        // Each row names a widget by object name, a text it must refuse and the one message
        // expected at save.
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("produto") << "cbproduto"
                                 << "PLANO Z"
                                 << "'PLANO Z' não é um item da lista do campo Produto";
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "GAMA"
                                    << "'GAMA' não é um item da lista do campo Seguradora";
        QTest::newRow("tipo de solicitação") << "cbtiposolicitacao"
                                             << "OUTRO"
                                             << "'OUTRO' não é um item da lista do campo Tipo de Solicitação";
        QTest::newRow("pagamento") << "cbformapagto"
                                   << "PIX"
                                   << "'PIX' não é um item da lista do campo Forma de Pagamento";
        QTest::newRow("origem") << "cborigemvenda"
                                << "PROSPECÇÃO"
                                << "'PROSPECÇÃO' não é um item da lista do campo Origem";
        QTest::newRow("filial") << "cbfilial"
                                << "SUL"
                                << "'SUL' não é um item da lista do campo Filial";
        QTest::newRow("vidas") << "edvidas"
                               << "DOZE"
                               << "'DOZE' não é um número inteiro válido no campo Nº Vidas";
        // A point as decimal separator is refused, and the message shows the comma form.
        QTest::newRow("valor") << "edvalor"
                               << "15.00"
                               << "'15.00' não é um valor válido no campo Valor R$ (use a vírgula: 15,00)";
        QTest::newRow("hora") << "mehoraN"
                              << "2599"
                              << "Hora Inválida!";
    }
    void nomeInexistenteRecusaGravacao() {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        naoVendido(*f, QStringLiteral("11900001111"), QStringLiteral("JOSE"));
        // The widget is found by its object name, so a renamed field fails here instead of
        // silently passing.
        QWidget* w = f->findChild<QWidget*>(caixa);
        QVERIFY(w);
        // The text is set without leaving the box, so no exit check runs and the refusal must come
        // from gravar itself.
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setEditText(texto);
        else
            static_cast<QLineEdit*>(w)->setText(texto);
        f->gravar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(contatos(), 0);
        QCOMPARE(rastros(), 0);
        QCOMPARE(chamadores(), 1);
        // Nothing written, and the form still in editing.
        QVERIFY(f->modo()->emEdicao());
    }

    // The exit checks of the name boxes; the insurer fills its active products.
    void verificacoesNaSaida_data() {
        // Each row names a combo, the text typed before leaving it and the message expected; an
        // empty message means none is shown and the focus moves on.
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("produto") << "cbproduto"
                                 << "PLANO Z"
                                 << "Produto não Cadastrado!";
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "GAMA"
                                    << "Seguradora não Cadastrada!";
        QTest::newRow("pagamento") << "cbformapagto"
                                   << "PIX"
                                   << "Forma de Pagamento não Localizado";
        QTest::newRow("filial") << "cbfilial"
                                << "SUL"
                                << "Filial não Cadastrada!";
        QTest::newRow("tipo") << "cbtiposolicitacao"
                              << "OUTRO"
                              << "Tipo de Solicitação não Cadastrada!";
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "ZECA"
                                  << "Vendedor não Cadastrado!";
        QTest::newRow("origem") << "cborigemvenda"
                                << "BALCÃO"
                                << "Origem da Venda não Cadastrado!";
        QTest::newRow("seguradora existente") << "cbseguradora"
                                              << "ALFA"
                                              << "";
        // No insurer chosen: any active product is one of the list's items.
        QTest::newRow("produto sem seguradora") << "cbproduto"
                                                << "PLANO A"
                                                << "";
        // A name with an apostrophe is just an unknown seller, refused with the usual message.
        QTest::newRow("vendedor com aspas") << "cbvendedor"
                                            << "O'BRIEN"
                                            << "Vendedor não Cadastrado!";
    }
    void verificacoesNaSaida() {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        auto* c = f->findChild<QComboBox*>(caixa);
        QVERIFY(c);
        digitaESai(c, texto, f->edobs);
        // An accepted text lets the focus reach edobs; a refused one brings it back to the box
        // after the message.
        if (mensagem.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            QVERIFY(f->edobs->hasFocus());
        } else {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QVERIFY(c->hasFocus());
        }
        // Only the ALFA row checks the product list: the insurer's active product only, without
        // the inactive PLANO VELHO.
        if (texto == QLatin1String("ALFA")) {
            QStringList produtos;
            for (int i = 0; i < f->cbproduto->count(); ++i)
                produtos << f->cbproduto->itemText(i);
            QCOMPARE(produtos, QStringList{QStringLiteral("PLANO A")});
        }
    }

    // Telephones are typed bare and shown through their mask; the stored number is digits only.
    void telefoneComMascara() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->novo();
        f->mefone1S->setFocus();
        QCoreApplication::processEvents();
        // Typed key by key, the letter is dropped and the digits stay bare while the box has
        // focus.
        QTest::keyClicks(f->mefone1S, QStringLiteral("11a987654321"));
        QCOMPARE(f->mefone1S->text(), QStringLiteral("11987654321"));
        f->ednome->setFocus();
        QCoreApplication::processEvents();
        // Leaving shows the mask; coming back shows the bare digits again for editing.
        QCOMPARE(f->mefone1S->text(), QStringLiteral("(11)98765-4321"));
        f->mefone1S->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->mefone1S->text(), QStringLiteral("11987654321"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // Alterar corrects the caller only: name, e-mail and telephone; no audit row, no e-mail.
    void alterarCorrigeChamador() {
        // A caller with a CPF/CNPJ and a contact in branch CENTRO, which has an address, so the
        // absence of a mail below shows that Alterar sends no referral.
        const int cli = insere(QStringLiteral("INSERT INTO seguros_clientes (nome, email, fone1, cnpj_cpf) "
                                              "VALUES ('NOME ERRADO', 'a@x.y', '1140001000', '123')"));
        const int c = contato(QDate::currentDate(), QStringLiteral("0800"), m_ana, cli);
        Sql::executa(QStringLiteral("UPDATE callcenter SET empresa = ? WHERE codigo = ?"), {m_centro, c});
        // The number of mails received so far, to compare after the correction.
        const int enviadas = m_smtp.recebidas().size();
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->ednome->text(), QStringLiteral("NOME ERRADO"));
        f->alterar();
        QVERIFY(f->modo()->emEdicao());
        // Alterar puts the form in editing but not in new-contact mode.
        QVERIFY(!f->modoNovo());
        f->ednome->clear();
        f->gravar();
        // Correcting a caller requires only the telephone and the name.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Preencha: TELEFONE e o NOME!")});
        f->ednome->setText(QStringLiteral("NOME CERTO"));
        f->edemailS->setText(QStringLiteral("b@x.y"));
        f->mefone1S->setText(QStringLiteral("11940001000"));
        f->gravar();
        // Still only the earlier refusal: the second save shows nothing.
        QCOMPARE(roteiro.quantidade(), 1);
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT nome, email, fone1, cnpj_cpf FROM seguros_clientes WHERE codigo = ?"),
            {cli});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("NOME CERTO"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("b@x.y"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("11940001000"));
        // The CPF/CNPJ is not part of the correction and keeps its value.
        QCOMPARE(q.value(3).toString(), QStringLiteral("123"));
        QCOMPARE(rastros(), 0);
        QCOMPARE(contatos(), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE codigo = 0 AND nome = 'N/I'")),
            1);
        // Waiting for pending sends means a referral started by mistake would have arrived by now.
        esperaEnvios();
        QCOMPARE(m_smtp.recebidas().size(), enviadas);
    }

    // A new contact naming a branch sends the referral to the branch's address; without a branch
    // nothing is sent; a branch without an address, or the server down, keeps the contact and tells
    // the user once, with the reason.
    void indicacaoPorEmail() {
        RoteiroTeste roteiro;
        auto f = abre();
        const int antes = m_smtp.recebidas().size();
        f->novo();
        naoVendido(*f, QStringLiteral("11987650000"), QStringLiteral("MARIA"));
        f->cbfilial->setEditText(QStringLiteral("CENTRO"));
        f->cbtipoplano->setCurrentIndex(0);
        // The hour is filled but the date left blank, giving "14:30" and the empty date mask in
        // the body.
        f->mehoraN->setText(QStringLiteral("1430"));
        f->gravar();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT empresa FROM callcenter")), m_centro);
        // The mail is sent in the background, so the test waits up to 30 seconds for it.
        QTRY_COMPARE_WITH_TIMEOUT(m_smtp.recebidas().size(), antes + 1, 30000);
        esperaEnvios();
        QCOMPARE(roteiro.quantidade(), 0);
        const auto m = m_smtp.recebidas().last();
        QCOMPARE(m.para, QStringList{QStringLiteral("centro@quorvel.teste")});
        QCOMPARE(m.assunto, QStringLiteral("Indicação Call Center"));
        const QStringList linhas = m.corpo.split(QLatin1Char('\n'));
        QVERIFY2(linhas.size() >= 21, qPrintable(m.corpo));
        // The body's first 21 lines must equal the text the form shows in memoMSG.
        QCOMPARE(linhas.mid(0, 21), f->memoMSG->toPlainText().split(QLatin1Char('\n')));
        QCOMPARE(linhas.at(0), QStringLiteral("Prezado, segue os dados da indicação:"));
        QCOMPARE(linhas.at(2), QStringLiteral("Nome: MARIA."));
        QCOMPARE(linhas.at(4), QStringLiteral("Telefone: 11987650000."));
        QCOMPARE(linhas.at(8), QStringLiteral("Data Agendamento:   /  /    ."));
        QCOMPARE(linhas.at(10), QStringLiteral("Hora Agendamento: 14:30."));
        QCOMPARE(linhas.at(18), QStringLiteral("Tipo de Plano: 1-PME."));

        // Without a branch: nothing sent.
        f->novo();
        // Novo keeps the branch of the previous contact, so it is cleared by hand to test sending
        // nothing.
        QCOMPARE(f->cbfilial->currentText(), QStringLiteral("CENTRO")); // kept by Novo
        naoVendido(*f, QStringLiteral("11987650001"), QStringLiteral("PAULO"));
        f->cbfilial->setEditText(QString());
        f->gravar();
        esperaEnvios();
        // The extra wait gives a send started by mistake time to reach the server.
        QTest::qWait(200);
        QCOMPARE(m_smtp.recebidas().size(), antes + 1);
        QVERIFY(Sql::valor(QStringLiteral(
                               "SELECT empresa FROM callcenter WHERE hora IS NOT NULL ORDER BY codigo DESC "
                               "LIMIT 1"))
                    .isNull());

        // A branch without an address: saved, told once.
        f->novo();
        naoVendido(*f, QStringLiteral("11987650002"), QStringLiteral("RITA"));
        f->cbfilial->setEditText(QStringLiteral("NORTE"));
        f->gravar();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter WHERE empresa = ?"), {m_norte}), 1);
        // The warning comes from the background send, so the test waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(roteiro.quantidade(), 1, 30000);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("E-mail de indicação não enviado: destinatário inválido"));

        // The server down: saved, told once.
        roteiro.limpa();
        m_smtp.para();
        f->novo();
        naoVendido(*f, QStringLiteral("11987650003"), QStringLiteral("LUIZ"));
        f->cbfilial->setEditText(QStringLiteral("CENTRO"));
        f->gravar();
        // The contact is saved and the form leaves editing even though the mail cannot be
        // delivered.
        QVERIFY(!f->modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter WHERE empresa = ?"), {m_centro}), 2);
        // Four contacts were saved in this test, each with its audit row.
        QCOMPARE(rastros(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(roteiro.quantidade(), 1, 30000);
        esperaEnvios();
        // The pause lets a second warning show up, which the exact list below would catch.
        QTest::qWait(100);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral(
                                       "E-mail de indicação não enviado: servidor de e-mail inacessível")});
        QString erro;
        // The server is started again so its state matches what initTestCase set up, for the
        // para() of cleanupTestCase.
        QVERIFY2(m_smtp.inicia(&erro), qPrintable(erro));
        m_smtp.configuraAmbiente();
    }
};

QUORVEL_TEST_MAIN(TstCallCenterAtend)
#include "tst_callcenteratend.moc"

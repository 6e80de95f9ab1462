/*
 * Drives the e-mail sender against a local SMTP test server that runs for the whole test case and
 * records every message it accepts. Each test builds a working configuration from that server's
 * port and CA file, alters one thing, sends, and compares the sender's result with the server's
 * record. Received counts are taken before each send and compared after, because messages from
 * earlier tests stay recorded. The last test reads the configuration from environment variables
 * only.
 */
#include "email/core/Email.h"

#include "ServidorSmtpTeste.h"
#include "TestSupport.h"

// The SMTP sender against a local server: STARTTLS with a verified certificate, AUTH LOGIN, the
// message as the server decodes it, and the sends that must fail without reaching the server.
class TstEmail : public QObject {
    Q_OBJECT

    ServidorSmtpTeste m_servidor;

    // Every field aims at the running test server; the CA file it hands out is what lets the
    // sender verify its certificate, so clearing it must fail the TLS step.
    ConfigEmail config() const {
        ConfigEmail c;
        c.host = QStringLiteral("127.0.0.1");
        c.porta = m_servidor.porta();
        c.usuario = QStringLiteral("indicacao@quorvel.teste");
        c.senha = QStringLiteral("s3nha-de-teste");
        c.arquivoCa = m_servidor.arquivoCa();
        c.tempoLimite = 20;
        return c;
    }
    // The body mixes a non-ASCII name, a line ending in a dot and a line holding only a dot, so
    // the comparison after sending checks both the text encoding and the SMTP dot handling.
    static MensagemEmail mensagem(const QString& para) {
        MensagemEmail m;
        m.para = para;
        m.assunto = QStringLiteral("Indicação Call Center");
        m.corpo = QStringLiteral("Prezado, segue:\n\nNome: JOSÉ.\n.\nfim");
        return m;
    }

private slots:
    // Every other test needs the server listening; if it cannot start, the run stops with its
    // reason.
    void initTestCase() {
        QString erro;
        QVERIFY2(m_servidor.inicia(&erro), qPrintable(erro));
    }

    void enviaComStarttls() {
        const int antes = m_servidor.recebidas().size();
        const ResultadoEmail r = EnviaEmail(config(), mensagem(QStringLiteral("filial@quorvel.teste")));
        QVERIFY2(r.enviado, qPrintable(r.erro));
        const auto recebidas = m_servidor.recebidas();
        QCOMPARE(recebidas.size(), antes + 1);
        const auto& m = recebidas.last();
        QCOMPARE(m.de, QStringLiteral("indicacao@quorvel.teste"));
        QCOMPARE(m.para, QStringList{QStringLiteral("filial@quorvel.teste")});
        QCOMPARE(m.assunto, QStringLiteral("Indicação Call Center"));
        // Only containment is checked, so a display name around the address still passes.
        QVERIFY(m.replyTo.contains(QStringLiteral("indicacao@quorvel.teste")));
        // A line holding a single dot arrives as it was written.
        QCOMPARE(m.corpo.trimmed(), QStringLiteral("Prezado, segue:\n\nNome: JOSÉ.\n.\nfim"));
    }

    // Every case fails, nothing reaches the server, and the reason reads as the user is told it.
    void envioRecusado_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("destinatário com quebra de linha") << "crlf"
                                                          << "destinatário inválido";
        QTest::newRow("dois destinatários") << "dois"
                                            << "destinatário inválido";
        QTest::newRow("destinatário vazio") << "vazio"
                                            << "destinatário inválido";
        QTest::newRow("certificado não confiável") << "semca"
                                                   << "conexão segura com o servidor de e-mail recusada";
        QTest::newRow("senha errada") << "senha"
                                      << "usuário ou senha do e-mail recusados";
        QTest::newRow("servidor fora do ar") << "fora"
                                             << "servidor de e-mail inacessível";
    }
    void envioRecusado() {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        // Each case changes exactly one thing from the config that sends successfully in
        // enviaComStarttls, so the failure is due to that change alone.
        ConfigEmail c = config();
        QString para = QStringLiteral("filial@quorvel.teste");
        if (caso == QLatin1String("crlf"))
            para = QStringLiteral("filial@quorvel.teste\r\nRCPT TO:<outro@x.y>");
        else if (caso == QLatin1String("dois"))
            para = QStringLiteral("a@quorvel.teste, b@quorvel.teste");
        else if (caso == QLatin1String("vazio"))
            para.clear();
        else if (caso == QLatin1String("semca"))
            c.arquivoCa.clear();
        else if (caso == QLatin1String("senha"))
            c.senha = QStringLiteral("errada");
        else if (caso == QLatin1String("fora"))
            c.porta = 1; // nothing listens there
        const int antes = m_servidor.recebidas().size();
        const ResultadoEmail r = EnviaEmail(c, mensagem(para));
        QVERIFY(!r.enviado);
        QCOMPARE(r.erro, motivo);
        // For the wrong-password case this checks the rejected password, otherwise the real one:
        // neither may leak into the message shown to the user.
        QVERIFY(!r.erro.contains(c.senha));
        QCOMPARE(m_servidor.recebidas().size(), antes);
    }

    // A server that does not offer STARTTLS gets nothing, the password included.
    void servidorSemStarttls() {
        // A second server of its own, with STARTTLS off; the shared server stays untouched.
        ServidorSmtpTeste semTls;
        ServidorSmtpTeste::Opcoes o;
        o.starttls = false;
        QString erro;
        QVERIFY2(semTls.inicia(o, &erro), qPrintable(erro));
        ConfigEmail c = config();
        c.porta = semTls.porta();
        const ResultadoEmail r = EnviaEmail(c, mensagem(QStringLiteral("filial@quorvel.teste")));
        QVERIFY(!r.enviado);
        QCOMPARE(semTls.recebidas().size(), 0);
    }

    void configuracaoDoAmbiente() {
        // A missing config file leaves only environment variables and built-in defaults, so host
        // 'localhost', port 587 and a sender taken from the user account are the defaults.
        qputenv("QUORVEL_CONFIG", "/nonexistent/quorvel.ini");
        qunsetenv("QUORVEL_SMTP_HOST");
        qunsetenv("QUORVEL_SMTP_PORT");
        qunsetenv("QUORVEL_SMTP_FROM");
        qputenv("QUORVEL_SMTP_USER", "conta@x.y");
        ConfigEmail c = ConfigEmail::carrega();
        QCOMPARE(c.host, QStringLiteral("localhost"));
        QCOMPARE(c.porta, 587);
        QCOMPARE(c.enderecoRemetente(), QStringLiteral("conta@x.y"));
        // Setting the port and sender variables then overrides both defaults on the next load.
        qputenv("QUORVEL_SMTP_PORT", "2525");
        qputenv("QUORVEL_SMTP_FROM", "envio@x.y");
        c = ConfigEmail::carrega();
        QCOMPARE(c.porta, 2525);
        QCOMPARE(c.enderecoRemetente(), QStringLiteral("envio@x.y"));
    }
};

QUORVEL_TEST_MAIN(TstEmail)
#include "tst_email.moc"

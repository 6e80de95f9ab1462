/*
 * Runs a local SMTP server for tests as a python3 child process and reads back what it received.
 * inicia writes the embedded script into the object's temporary folder, makes a certificate there
 * with openssl, starts the interpreter and learns the port from the "PRONTO <porta>" line the
 * script prints. The script stores each message as a numbered JSON file in that same folder, and
 * recebidas reads those files back. configuraAmbiente publishes the port, account and certificate
 * through environment variables, so it is useful only after inicia succeeded. para ends the child
 * by closing its stdin, which the script blocks on.
 */
#include "ServidorSmtpTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// The server: prints "PRONTO <porta>" when it listens; each message becomes NNN.json in the folder.
const char* const Script = R"PY(
import email, email.header, json, os, socket, ssl, sys, time
from email import policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

pasta, starttls, usuario, senha = sys.argv[1], sys.argv[2] == '1', sys.argv[3], sys.argv[4]

class Guarda:
    async def handle_DATA(self, server, session, envelope):
        m = email.message_from_bytes(envelope.content, policy=policy.default)
        corpo = m.get_content() if not m.is_multipart() else ''
        n = len([f for f in os.listdir(pasta) if f.endswith('.json')])
        dados = {'de': envelope.mail_from, 'para': envelope.rcpt_tos, 'assunto': str(m['Subject']),
                 'corpo': corpo, 'replyto': str(m['Reply-To']), 'to': str(m['To'])}
        tmp = os.path.join(pasta, '%03d.tmp' % n)
        with open(tmp, 'w', encoding='utf-8') as f:
            json.dump(dados, f)
        os.rename(tmp, os.path.join(pasta, '%03d.json' % n))
        return '250 OK'

def autentica(server, session, envelope, mecanismo, dados):
    ok = mecanismo == 'LOGIN' and dados.login == usuario.encode() and dados.password == senha.encode()
    return AuthResult(success=ok, handled=False)

s = socket.socket(); s.bind(('127.0.0.1', 0)); porta = s.getsockname()[1]; s.close()
opcoes = dict(hostname='127.0.0.1', port=porta, authenticator=autentica, auth_required=True,
              auth_require_tls=starttls)
if starttls:
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(os.path.join(pasta, 'cert.pem'), os.path.join(pasta, 'chave.pem'))
    opcoes.update(tls_context=ctx, require_starttls=True)
else:
    opcoes.update(auth_require_tls=False)
c = Controller(Guarda(), **opcoes)
c.start()
print('PRONTO %d' % porta, flush=True)
try:
    sys.stdin.read()
finally:
    c.stop()
)PY";

} // namespace

ServidorSmtpTeste::ServidorSmtpTeste() = default;

ServidorSmtpTeste::~ServidorSmtpTeste() {
    // Members are destroyed after this body, so the child has ended before the QTemporaryDir it
    // writes into goes away.
    para();
}

bool ServidorSmtpTeste::inicia(const Opcoes& opcoes, QString* erro) {
    // Kept even when a step below fails, for configuraAmbiente.
    m_opcoes = opcoes;
    // Fills the reason only when the caller passed a place for it, so each failing step is a
    // single return.
    const auto falha = [erro](const QString& e) {
        if (erro)
            *erro = e;
        return false;
    };
    if (!m_dir.isValid())
        return falha(QStringLiteral("sem pasta temporária"));
    const QString pasta = m_dir.path();
    // The certificate is made only when absent, so a second inicia on the same object reuses it.
    // -nodes leaves the key unencrypted for the script to load, and the subjectAltName matches the
    // address the client connects to.
    if (!QFile::exists(pasta + QStringLiteral("/cert.pem"))) {
        QProcess openssl;
        // Merged so the failure message carries openssl's stderr as well.
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                       pasta + QStringLiteral("/chave.pem"), QStringLiteral("-out"),
                       pasta + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return falha(QStringLiteral("openssl falhou: ") + QString::fromLocal8Bit(openssl.readAll()));
    }
    QFile script(pasta + QStringLiteral("/servidor.py"));
    if (!script.open(QIODevice::WriteOnly))
        return falha(QStringLiteral("script"));
    script.write(Script);
    script.close();
    // Debian's interpreter, which has python3-aiosmtpd.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    // Only stderr goes to the log file; stdout stays piped because the port is read from it.
    m_processo.setStandardErrorFile(pasta + QStringLiteral("/servidor.log"));
    // Same order as sys.argv[1..4] in the script: folder, '1' or '0' for STARTTLS, user, password.
    m_processo.start(python,
                     {script.fileName(), pasta, opcoes.starttls ? QStringLiteral("1") : QStringLiteral("0"),
                      opcoes.usuario, opcoes.senha});
    if (!m_processo.waitForStarted(10000))
        return falha(QStringLiteral("python3 não iniciou"));
    QElapsedTimer t;
    t.start();
    QByteArray saida;
    // Output is accumulated because the line may arrive in pieces; a newline after "PRONTO " is
    // required so a half-received number is not parsed. Example: "PRONTO 45123\n" gives i = 0,
    // newline at 12, mid(7, 5) = "45123".
    while (t.elapsed() < 30000) {
        if (m_processo.waitForReadyRead(500))
            saida += m_processo.readAllStandardOutput();
        const int i = saida.indexOf("PRONTO ");
        if (i >= 0 && saida.indexOf('\n', i) > 0) {
            m_porta = saida.mid(i + 7, saida.indexOf('\n', i) - i - 7).trimmed().toInt();
            return m_porta > 0;
        }
        // A script that dies at start fails here within half a second instead of after 30 s; its
        // traceback is in servidor.log.
        if (m_processo.state() == QProcess::NotRunning)
            return falha(QStringLiteral("o servidor SMTP de teste terminou"));
    }
    return falha(QStringLiteral("o servidor SMTP de teste não respondeu"));
}

void ServidorSmtpTeste::para() {
    // Harmless to call twice or before inicia.
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // EOF on stdin ends the script's read, and its finally stops the controller; kill is used only
    // after 5 s without exit.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(5000)) {
        m_processo.kill();
        m_processo.waitForFinished(2000);
    }
}

QString ServidorSmtpTeste::arquivoCa() const {
    return m_dir.path() + QStringLiteral("/cert.pem");
}

void ServidorSmtpTeste::configuraAmbiente() const {
    qputenv("QUORVEL_SMTP_HOST", "127.0.0.1");
    qputenv("QUORVEL_SMTP_PORT", QByteArray::number(m_porta));
    qputenv("QUORVEL_SMTP_USER", m_opcoes.usuario.toUtf8());
    qputenv("QUORVEL_SMTP_PASSWORD", m_opcoes.senha.toUtf8());
    qputenv("QUORVEL_SMTP_FROM", m_opcoes.usuario.toUtf8());
    qputenv("QUORVEL_SMTP_CA_FILE", arquivoCa().toUtf8());
}

QList<ServidorSmtpTeste::Recebida> ServidorSmtpTeste::recebidas() const {
    QList<Recebida> r;
    const QDir d(m_dir.path());
    // Name order is arrival order, since the script counts the existing .json files to number the
    // next one. Listing only *.json skips a message still being written as .tmp, which is renamed
    // only once complete.
    for (const QString& nome : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Recebida m;
        m.de = o.value(QStringLiteral("de")).toString();
        for (const QJsonValue& v : o.value(QStringLiteral("para")).toArray())
            m.para << v.toString();
        m.assunto = o.value(QStringLiteral("assunto")).toString();
        m.corpo = o.value(QStringLiteral("corpo")).toString();
        // A multipart message arrives with an empty body, because the script stores one only for
        // single-part messages.
        m.corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m.replyTo = o.value(QStringLiteral("replyto")).toString();
        m.cabecalhoPara = o.value(QStringLiteral("to")).toString();
        r << m;
    }
    return r;
}

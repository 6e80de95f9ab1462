/*
 * Reads the SMTP account from the settings file with the environment overriding each value, checks
 * addresses, builds the message text and sends it through one libcurl easy handle per call.
 * EnviaEmail first checks the recipient, sender and host, so a bad address or setting fails
 * without any network traffic. It then starts the library once per process, builds the whole
 * message into a Leitura buffer that LeMensagem streams to curl, lets Progresso abort on a shared
 * flag, and turns curl's result into a short message through MotivoDaFalha. Each call owns its
 * handle and recipient list and frees them before returning.
 */
#include "email/core/Email.h"

#include "data/ConfigBanco.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <curl/curl.h>
#include <mutex>

ConfigEmail ConfigEmail::carrega() {
    ConfigEmail c;
    using Configuracao::valor;
    c.host = valor(QStringLiteral("email/host"), "QUORVEL_SMTP_HOST", c.host);
    bool ok = false;
    const int porta =
        valor(QStringLiteral("email/porta"), "QUORVEL_SMTP_PORT", QStringLiteral("587")).toInt(&ok);
    // A text that is not a number, or a number outside 1..65535, falls back to 587: "abc" fails
    // toInt, and "0" or "70000" fail the range check.
    c.porta = ok && porta > 0 && porta < 65536 ? porta : 587;
    c.usuario = valor(QStringLiteral("email/usuario"), "QUORVEL_SMTP_USER");
    c.senha = valor(QStringLiteral("email/senha"), "QUORVEL_SMTP_PASSWORD");
    c.remetente = valor(QStringLiteral("email/remetente"), "QUORVEL_SMTP_FROM");
    c.arquivoCa = valor(QStringLiteral("email/ca"), "QUORVEL_SMTP_CA_FILE");
    return c;
}

QString ConfigEmail::enderecoRemetente() const {
    return remetente.isEmpty() ? usuario : remetente;
}

bool EnderecoEmailValido(const QString& endereco) {
    // One "@" with at least one character on each side, and none of whitespace, comma, semicolon,
    // angle brackets, quote or parentheses. For example "a@b" passes, while "a@b@c" and "a b@c"
    // fail. Because \s covers CR and LF, an address that passes cannot start a new header line.
    static const QRegularExpression forma(QStringLiteral("^[^@\\s,;<>\"()]+@[^@\\s,;<>\"()]+$"));
    return !endereco.isEmpty() && endereco.size() <= 254 && forma.match(endereco).hasMatch();
}

namespace {

// An RFC 2047 encoded word when the text is not plain ASCII.
QByteArray CabecalhoTexto(const QString& texto) {
    // Any character outside 0x20..0x7e, tab included, makes the whole text one base64 encoded
    // word: "Aviso" goes as it is, while "Ação" is encoded.
    bool ascii = true;
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// The message being uploaded, and how many of its bytes curl has already taken; posicao only
// grows.
struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// Copies at most size*items bytes from posicao onward. Returning 0 once everything is copied ends
// the upload: a 1000-byte message read into a 16384-byte buffer gives 1000, then 0.
size_t LeMensagem(char* destino, size_t tamanho, size_t itens, void* usuario) {
    auto* l = static_cast<Leitura*>(usuario);
    const qsizetype cabe = qsizetype(tamanho * itens);
    const qsizetype n = qMin(cabe, l->dados.size() - l->posicao);
    if (n <= 0)
        return 0;
    memcpy(destino, l->dados.constData() + l->posicao, size_t(n));
    l->posicao += n;
    return size_t(n);
}

// A nonzero return makes curl abort the transfer, which then fails through MotivoDaFalha's default
// branch. Without a flag the send is never aborted.
int Progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancela = static_cast<const std::atomic_bool*>(usuario);
    return cancela && cancela->load() ? 1 : 0;
}

void IniciaCurl() {
    static std::once_flag uma;
    // call_once keeps two first sends started on different threads from both running the global
    // init.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why a send failed, in the user's words: the usual causes by name, any other with the library's text.
QString MotivoDaFalha(CURLcode codigo) {
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("servidor de e-mail inacessível");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("o servidor de e-mail não respondeu a tempo");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("usuário ou senha do e-mail recusados");
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("conexão segura com o servidor de e-mail recusada");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("conexão com o servidor de e-mail interrompida");
    default:
        return QStringLiteral("falha no envio (%1)").arg(QString::fromUtf8(curl_easy_strerror(codigo)));
    }
}

} // namespace

QByteArray MontaMensagemEmail(const QString& remetente, const MensagemEmail& mensagem) {
    // The C locale keeps day and month names in English whatever the system locale is. The offset
    // is written as ±hhmm: -10800 seconds gives -180 minutes, which is written as "-0300".
    const QLocale c(QLocale::C);
    QByteArray m;
    m += "Date: " +
         c.toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60;
    m += QStringLiteral("%1%2%3")
             .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
             .arg(qAbs(minutos) / 60, 2, 10, QLatin1Char('0'))
             .arg(qAbs(minutos) % 60, 2, 10, QLatin1Char('0'))
             .toLatin1();
    m += "\r\n";
    m += "From: <" + remetente.toUtf8() + ">\r\n";
    m += "Reply-To: <" + remetente.toUtf8() + ">\r\n";
    m += "To: <" + mensagem.para.toUtf8() + ">\r\n";
    m += "Subject: " + CabecalhoTexto(mensagem.assunto) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    QString corpo = mensagem.corpo;
    // CRLF is turned into LF first, so that the second replacement gives every line exactly one
    // CRLF: "a\r\nb" does not become "a\r\r\nb".
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    corpo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray b64 = corpo.toUtf8().toBase64();
    // Base64 body lines of at most 76 characters, each ended by CRLF.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        m += b64.mid(i, 76) + "\r\n";
    return m;
}

ResultadoEmail EnviaEmail(const ConfigEmail& config, const MensagemEmail& mensagem,
                          const std::atomic_bool* cancela) {
    ResultadoEmail r;
    const QString remetente = config.enderecoRemetente();
    if (!EnderecoEmailValido(mensagem.para)) {
        r.erro = QStringLiteral("destinatário inválido");
        return r;
    }
    if (!EnderecoEmailValido(remetente)) {
        r.erro = QStringLiteral("remetente não configurado");
        return r;
    }
    if (config.host.isEmpty() || config.host.contains(QRegularExpression(QStringLiteral("[\\s/@]")))) {
        r.erro = QStringLiteral("servidor de e-mail não configurado");
        return r;
    }
    IniciaCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.erro = QStringLiteral("falha ao iniciar o envio");
        return r;
    }
    // curl keeps pointers to leitura and to the destinatarios list, so both must live until
    // curl_easy_perform returns.
    Leitura leitura{MontaMensagemEmail(remetente, mensagem), 0};
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(config.host).arg(config.porta).toUtf8();
    const QByteArray usuario = config.usuario.toUtf8();
    QByteArray senha = config.senha.toUtf8();
    const QByteArray de = "<" + remetente.toUtf8() + ">";
    const QByteArray para = "<" + mensagem.para.toUtf8() + ">";
    const QByteArray ca = config.arquivoCa.toLocal8Bit();
    curl_slist* destinatarios = curl_slist_append(nullptr, para.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only SMTP is allowed for this URL.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // STARTTLS or nothing: the send fails when the server does not offer it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (!usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
        // Authentication happens only when a user name is set; with no user name the message goes
        // without logging in.
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinatarios);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, LeMensagem);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(config.tempoLimite));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(config.tempoLimite));
    // Without signals, curl can run timeouts on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Progress callbacks are off by default; this line is what makes Progresso run at all.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool*>(cancela));

    const CURLcode codigo = curl_easy_perform(curl);
    r.enviado = codigo == CURLE_OK;
    if (!r.enviado)
        r.erro = MotivoDaFalha(codigo);
    // The list and the handle are released whatever the result, and the password bytes are
    // overwritten before the buffer goes.
    curl_slist_free_all(destinatarios);
    curl_easy_cleanup(curl);
    senha.fill('\0');
    return r;
}

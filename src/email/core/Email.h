#pragma once
// Outgoing e-mail over SMTP (libcurl). The account is a section of the settings file, with the
// environment overriding each value, as the database section:
//
//   [email]                      environment
//   host=smtp.exemplo.com.br     QUORVEL_SMTP_HOST      (default localhost)
//   porta=587                    QUORVEL_SMTP_PORT      (default 587)
//   usuario=conta@exemplo.com.br QUORVEL_SMTP_USER      (empty: no authentication)
//   senha=...                    QUORVEL_SMTP_PASSWORD  (only in the 0600 settings file or the environment)
//   remetente=conta@exemplo.com  QUORVEL_SMTP_FROM      (default: the user name)
//   ca=/caminho/ca.pem           QUORVEL_SMTP_CA_FILE   (a private server's certificate authority)
//
// Every message goes over STARTTLS with the server's certificate and host name verified; a server that
// does not offer STARTTLS is a failed send, so the password (AUTH LOGIN) never travels in the clear.
// Nothing of the account's password is logged or shown.
//
//   MensagemEmail m;
//   m.para = QStringLiteral("filial@exemplo.com.br");
//   m.assunto = QStringLiteral("Assunto");
//   m.corpo = QStringLiteral("linha 1\nlinha 2");
//   const ResultadoEmail r = EnviaEmail(ConfigEmail::carrega(), m);
//   if (!r.enviado) ... r.erro says why, short and in the user's words ("destinatário inválido")

#include <QString>
#include <atomic>

struct ConfigEmail {
    QString host = QStringLiteral("localhost");
    int porta = 587;
    QString usuario;
    QString senha;
    QString remetente;
    QString arquivoCa;
    int tempoLimite = 60; // seconds, for connecting and for the whole send

    static ConfigEmail carrega();
    // The address the message goes out from: the sender, or the user name when there is none.
    QString enderecoRemetente() const;
};

struct MensagemEmail {
    QString para; // exactly one address
    QString assunto;
    QString corpo; // plain text; lines separated by "\n"
};

struct ResultadoEmail {
    bool enviado = false;
    QString erro; // why it was not sent, for the user ("servidor de e-mail inacessível"; never the password)
};

// Whether `endereco` is one plain address: not empty, no line break, no blank, no list separator, one
// "@" with text on both sides.
bool EnderecoEmailValido(const QString& endereco);

// The message as it goes to the server: headers (From, Reply-To, To, Subject, Date, MIME) and the body
// in base64, lines ended by CRLF.
QByteArray MontaMensagemEmail(const QString& remetente, const MensagemEmail& mensagem);

// Sends `mensagem` through the account `config`. Blocks until the server accepted the message or the
// send failed (at most about `tempoLimite` seconds); safe to call from a worker thread. `cancela`, when
// given and set, stops a send under way (closing the program).
ResultadoEmail EnviaEmail(const ConfigEmail& config, const MensagemEmail& mensagem,
                          const std::atomic_bool* cancela = nullptr);

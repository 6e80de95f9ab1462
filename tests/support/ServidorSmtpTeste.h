#pragma once
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A local SMTP server for tests (python3-aiosmtpd on 127.0.0.1): STARTTLS with a throwaway
// certificate made for the test, AUTH LOGIN only after TLS with one account, every message received
// kept as a file. The settings of the program's mail account (QUORVEL_SMTP_*) can be pointed at it.
class ServidorSmtpTeste {
public:
    struct Opcoes {
        bool starttls = true; // false: a server that does not offer STARTTLS
        QString usuario = QStringLiteral("indicacao@quorvel.teste");
        QString senha = QStringLiteral("s3nha-de-teste");
    };
    ServidorSmtpTeste();
    ~ServidorSmtpTeste();

    // Starts it; false (with the reason) when it could not.
    bool inicia(const Opcoes& opcoes, QString* erro = nullptr);
    bool inicia(QString* erro = nullptr) { return inicia(Opcoes(), erro); }
    void para();
    int porta() const { return m_porta; }
    QString arquivoCa() const; // the certificate to trust
    // Points the program's mail account at this server (environment variables).
    void configuraAmbiente() const;

    struct Recebida {
        QString de;
        QStringList para;
        QString assunto; // decoded
        QString corpo;   // decoded, line breaks as "\n"
        QString replyTo;
        QString cabecalhoPara;
    };
    // The messages received so far, in order.
    QList<Recebida> recebidas() const;

private:
    QTemporaryDir m_dir;
    QProcess m_processo;
    int m_porta = 0;
    Opcoes m_opcoes;
};

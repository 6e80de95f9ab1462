#pragma once
// How a core, a validator or a form refuses what the user typed or asked for: the message to show and
// the field to put the focus on. The slot wrapper (ui/ErrosSlot.h) shows it, so a form does not catch
// it by hand:
//
//   if (doc.valor.eZero())
//       throw Recusa(QStringLiteral("Informe o Valor do Documento!"), QStringLiteral("edvalor"));
//
// `campo` is the field's object name in the form that shows the refusal (empty: no focus change).
// The box is the information box captioned "Atenção" unless the refusal says otherwise.

#include <QString>
#include <stdexcept>

class Recusa : public std::runtime_error {
public:
    enum class Icone { Informacao, Aviso, Erro };

    explicit Recusa(const QString& mensagem, const QString& campo = QString(),
                    Icone icone = Icone::Informacao, const QString& titulo = QStringLiteral("Atenção"))
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_campo(campo), m_icone(icone),
          m_titulo(titulo) {}

    const QString& mensagem() const { return m_mensagem; }
    const QString& campo() const { return m_campo; }
    Icone icone() const { return m_icone; }
    const QString& titulo() const { return m_titulo; }

private:
    QString m_mensagem;
    QString m_campo;
    Icone m_icone;
    QString m_titulo;
};

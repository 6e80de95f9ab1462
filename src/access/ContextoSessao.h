#pragma once
#include <QObject>
#include <QString>

// Who is signed in and for which branch. Owned by the main window, shown in its status bar, read by
// every form. The user never changes during a run; the branch can be replaced (login, proposal forms).
class ContextoSessao : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString usuario() const { return m_usuario; }
    int filial() const { return m_filial; }
    // The branch code as the status panel shows it ("0" without a branch).
    QString filialTexto() const { return QString::number(m_filial); }
    QString filialNome() const { return m_filialNome; }

    void defineUsuario(const QString& nome);
    // Always both: the code and the trade name.
    void defineFilial(int codigo, const QString& fantasia);

signals:
    void alterado();

private:
    QString m_usuario;
    int m_filial = 0;
    QString m_filialNome;
};

#pragma once
#include <QDialog>
#include <QString>

class ContextoSessao;
class QLineEdit;

// Sign-in checks, apart from the dialog.
namespace Login {

enum class Resultado {
    Entrou,            // context filled, audit row written
    Encerrar,          // both fields empty: the program ends
    SenhaObrigatoria,  // "Senha Obrigatória"
    AcessoNaoPermitido // "Acesso não permitido"
};

// Whether a user with this name exists (checked on leaving the user field). Throws ErroBanco.
bool usuarioCadastrado(const QString& nome);

// The check on leaving the password field. On success: a password still stored by the earlier
// versions is replaced by its hash, the "LOGIN" audit row is written (both in one transaction), and
// the context gets the user and the branch with the alphabetically first trade name among the
// user's links marked 'S' (code 0 and no name without one). Failures change nothing. Throws
// ErroBanco (and then nothing is written and the context is left as it was).
Resultado entra(const QString& usuario, const QString& senha, ContextoSessao& contexto);

} // namespace Login

// The login dialog opened by the main window at its first showing. It closes only after a
// successful sign-in; Esc, or leaving the password field with both fields empty, ends the program
// instead (encerraPrograma() is emitted and the dialog returns with encerrado() true).
class TFrmBemVindo : public QDialog {
    Q_OBJECT
public:
    TFrmBemVindo(QWidget* parent, ContextoSessao& contexto);

    bool entrou() const { return m_entrou; }
    bool encerrado() const { return m_encerrado; }

    // What leaving each field does (called when the focus leaves it by Tab, Enter or the mouse).
    void saiUsuario();
    void saiSenha();
    // Ends the program (Esc).
    void encerra();

signals:
    void encerraPrograma();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ContextoSessao& m_contexto;
    QLineEdit* m_edusuario = nullptr;
    QLineEdit* m_edsenha = nullptr;
    bool m_entrou = false;
    bool m_encerrado = false;
};

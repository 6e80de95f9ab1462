#pragma once
#include "access/Login.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QString>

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

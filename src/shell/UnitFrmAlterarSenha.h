#pragma once
#include <QDialog>
#include <QString>

class ContextoSessao;
class FiltroConvencoes;
class QLineEdit;
class QPushButton;

// Whether `senha` is the stored password of the user named `usuario`. Throws ErroBanco.
bool ConfereSenhaUsuario(const QString& usuario, const QString& senha);
// Stores `nova` (hashed) as the password of the user named `usuario`. Throws ErroBanco.
void GravaSenhaUsuario(const QString& usuario, const QString& nova);

// Ferramentas > Alterar Senha: the signed-in user replaces his own password.
class TFrmAlterarSenha : public QDialog {
    Q_OBJECT
public:
    TFrmAlterarSenha(QWidget* parent, ContextoSessao& ctx);
    ~TFrmAlterarSenha() override;

    QLineEdit *edsenhaatual, *ednovasenha, *edconfirmarsenha;
    QPushButton *BitBtn1, *BitBtn2;

    // "&Confirmar".
    void Confirmar();

private:
    bool confereAtual();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv;
};

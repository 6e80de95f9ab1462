#pragma once
#include "access/Login.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QString>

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

/*
 * Dialog in which the signed-in user changes his own password, using three masked fields.
 * Confirmar checks in a fixed order: field kinds, the current password, that the two new fields
 * match, and that the new password is not empty. Only then does it write the new password and
 * accept.
 */
#include "shell/UnitFrmAlterarSenha.h"

#include "access/ContextoSessao.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAlterarSenha::TFrmAlterarSenha(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Alterar Senha"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint);
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto campo = [&](int linha, const QString& rotulo) {
        auto* ed = new QLineEdit(this);
        ed->setEchoMode(QLineEdit::Password);
        // Each field takes at most six characters, and letters are turned into capitals as they
        // are typed.
        ed->setMaxLength(6);
        Maiusculas(ed);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(ed, linha, 1);
        return ed;
    };
    edsenhaatual = campo(0, QStringLiteral("Senha Atual"));
    ednovasenha = campo(1, QStringLiteral("Nova Senha"));
    edconfirmarsenha = campo(2, QStringLiteral("Confirmar Senha"));
    raiz->addLayout(g);
    auto* lb = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancela&r"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Auto-default is off on both buttons, so Enter in a field presses neither of them.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    raiz->addLayout(lb);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(edsenhaatual, TipoCampo::Texto, QStringLiteral("Senha Atual"));
    m_conv->campo(ednovasenha, TipoCampo::Texto, QStringLiteral("Nova Senha"));
    m_conv->campo(edconfirmarsenha, TipoCampo::Texto, QStringLiteral("Confirmar Senha"));
    // An empty current password lets the user leave the field unchecked. A typed one is checked
    // against the stored password at once.
    m_conv->aoSair(edsenhaatual, [this] { return edsenhaatual->text().isEmpty() || confereAtual(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmAlterarSenha::Confirmar);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAlterarSenha::~TFrmAlterarSenha() = default;

bool TFrmAlterarSenha::confereAtual() {
    bool ok = false;
    // When the check itself fails, the result is false and the "Senha Inválida" message is not
    // shown.
    if (!ExecutaSlot(this, [&] { ok = ConfereSenhaUsuario(m_ctx.usuario(), edsenhaatual->text()); }))
        return false;
    if (ok)
        return true;
    edsenhaatual->clear();
    edsenhaatual->setFocus();
    Mensagens::informa(this, QStringLiteral("Senha Inválida"));
    return false;
}

void TFrmAlterarSenha::Confirmar() {
    if (!ExecutaSlot(this, [&] { ConfereCampos(this); }))
        return;
    // The current password is checked again here because a field left empty skipped the check on
    // leaving.
    if (!confereAtual())
        return;
    if (ednovasenha->text() != edconfirmarsenha->text()) {
        // On a mismatch all three fields are cleared, so the current password must be typed again
        // too.
        edsenhaatual->clear();
        ednovasenha->clear();
        edconfirmarsenha->clear();
        edsenhaatual->setFocus();
        Mensagens::informa(this, QStringLiteral("Senhas diferentes"));
        return;
    }
    // Two empty new fields pass the match test above, so this test catches them.
    if (ednovasenha->text().isEmpty()) {
        ednovasenha->setFocus();
        Mensagens::aviso(this, QStringLiteral("Senha Obrigatória"));
        return;
    }
    // The dialog is accepted only after the write succeeds. A failed write leaves it open with the
    // fields as typed.
    if (!ExecutaSlot(this, [&] { GravaSenhaUsuario(m_ctx.usuario(), ednovasenha->text()); }))
        return;
    Mensagens::informa(this, QStringLiteral("Senha alterada com Sucesso"));
    accept();
}

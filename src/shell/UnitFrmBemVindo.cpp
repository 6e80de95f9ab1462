/*
 * Sign-in dialog that cannot be closed until the user has signed in or chosen to end. eventFilter
 * watches the two fields. Esc ends, Enter moves on as Tab does, and leaving a field by the user's
 * own action schedules saiUsuario or saiSenha. Those run Login's checks and then either show a
 * message and send the focus back, accept, or call encerra. Once m_entrou or m_encerrado is set,
 * every later check stops and the dialog may close.
 */
#include "shell/UnitFrmBemVindo.h"

#include "access/ContextoSessao.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Only focus moves made by the user count. The OtherFocusReason used below to send the focus back,
// and the focus a message box takes, do not, so a returned focus does not fire the check again.
bool saidaDoUsuario(Qt::FocusReason r) {
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
           r == Qt::ShortcutFocusReason;
}
} // namespace

TFrmBemVindo::TFrmBemVindo(QWidget* parent, ContextoSessao& contexto)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_contexto(contexto) {
    setObjectName(QStringLiteral("FrmBemVindo"));
    setWindowTitle(QStringLiteral("Bem Vindo"));
    setModal(true);
    setStyleSheet(QStringLiteral("TFrmBemVindo { background: white; }"
                                 "QLineEdit { background: blue; color: white; font: bold 13px Arial;"
                                 " lineedit-password-character: 42; }"));

    auto* lay = new QVBoxLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    auto* image1 = new QLabel(QStringLiteral("Quorvel Corretora"), this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setAlignment(Qt::AlignCenter);
    image1->setStyleSheet(QStringLiteral("color: #1f4e79; font: bold 28px 'DejaVu Sans'; padding: 12px;"));
    lay->addWidget(image1);

    const auto campo = [&](const char* nome, const QString& rotulo) {
        lay->addWidget(new QLabel(rotulo, this));
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QLatin1String(nome));
        ed->setToolTip(QStringLiteral("Pressione ESC para sair"));
        Maiusculas(ed); // letters become capitals as they are typed
        ed->installEventFilter(this);
        lay->addWidget(ed);
        return ed;
    };
    m_edusuario = campo("edusuario", QStringLiteral("USUÁRIO"));
    m_edsenha = campo("edsenha", QStringLiteral("SENHA"));
    m_edsenha->setEchoMode(QLineEdit::Password);
    m_edsenha->setMaxLength(6);
    m_edusuario->setFocus();

    // In the middle of the screen, not of the window behind it (which may not be maximised yet).
    ensurePolished();
    // Polishing first applies the style sheet, so adjustSize and the size() centred below match
    // what is shown.
    adjustSize();
    if (QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
}

bool TFrmBemVindo::eventFilter(QObject* obj, QEvent* e) {
    if (obj != m_edusuario && obj != m_edsenha)
        return QDialog::eventFilter(obj, e);
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            encerra();
            return true;
        }
        // Enter with no modifiers moves the focus as Tab does, which counts as the user leaving
        // the field, so its check runs too.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextPrevChild(true);
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && !m_entrou && !m_encerrado &&
               saidaDoUsuario(static_cast<QFocusEvent*>(e)->reason())) {
        // Checked once the focus has settled, so that a message or a return of the focus does not
        // run inside the focus change.
        if (obj == m_edusuario)
            QTimer::singleShot(0, this, &TFrmBemVindo::saiUsuario);
        else
            QTimer::singleShot(0, this, &TFrmBemVindo::saiSenha);
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmBemVindo::saiUsuario() {
    // An empty user name is passed over without a message, and the focus is free to move on to the
    // password.
    if (m_entrou || m_encerrado || m_edusuario->text().isEmpty())
        return;
    ExecutaSlot(this, [&] {
        if (!Login::usuarioCadastrado(m_edusuario->text())) {
            Mensagens::aviso(this, QStringLiteral("Usuário não cadastrado"));
            m_edusuario->setFocus(Qt::OtherFocusReason);
        }
    });
}

void TFrmBemVindo::saiSenha() {
    if (m_entrou || m_encerrado)
        return;
    ExecutaSlot(this, [&] {
        switch (Login::entra(m_edusuario->text(), m_edsenha->text(), m_contexto)) {
        case Login::Resultado::Encerrar:
            encerra();
            break;
        case Login::Resultado::SenhaObrigatoria:
            Mensagens::aviso(this, QStringLiteral("Senha Obrigatória"));
            m_edsenha->setFocus(Qt::OtherFocusReason);
            break;
        case Login::Resultado::AcessoNaoPermitido:
            Mensagens::aviso(this, QStringLiteral("Acesso não permitido"));
            // Only the password is cleared, so the user name stays for a new try from its own
            // field.
            m_edsenha->clear();
            m_edusuario->setFocus(Qt::OtherFocusReason);
            break;
        case Login::Resultado::Entrou:
            // The flag is set before accept() so that reject() and closeEvent() let the dialog go.
            m_entrou = true;
            accept();
            break;
        }
    });
}

void TFrmBemVindo::encerra() {
    if (m_entrou || m_encerrado)
        return;
    // The flag is set before the signal, so a handler already sees encerrado() true, and a second
    // Esc or a late leave check does nothing.
    m_encerrado = true;
    emit encerraPrograma();
    // done() is called directly because the overridden reject() refuses to close before sign-in.
    QDialog::done(QDialog::Rejected);
}

void TFrmBemVindo::reject() {
    // Closing is refused until the sign-in succeeds; Esc ends the program instead.
    if (m_entrou)
        QDialog::reject();
}

void TFrmBemVindo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        encerra();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmBemVindo::closeEvent(QCloseEvent* e) {
    // A close from the title bar or the system is ignored until one of the two flags is set.
    if (m_entrou || m_encerrado)
        e->accept();
    else
        e->ignore();
}

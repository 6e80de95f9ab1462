#pragma once
// No exception crosses Qt's event loop: every slot body runs through ExecutaSlot (or is connected with
// ConectaSlot), which shows what the body threw and lets the form go on.
//
//   connect(btGravar, &QPushButton::clicked, this, [this] { ExecutaSlot(this, [&] { grava(); }); });
//   ConectaSlot(btGravar, &QPushButton::clicked, this, [this] { grava(); });
//
// A Recusa (routines/Recusa.h) puts the focus on its field and shows its message with its icon and
// title. A lost connection goes to MostraErroBanco (which closes it), any other ErroBanco to the
// database-error message, any other std::exception to a plain error message; all through Mensagens.
// AplicacaoQuorvel::notify() does the same for whatever still slips past, as a last line.
//
// A write refused because its row was changed or deleted in another station since the screen read it
// (RegistroAlterado) is shown as any refusal; then the window shows the rows as they are stored now, so that
// the clerk sees the other station's work and saves what is still needed: the window tells how, once, with
// AoRegistroAlterado (a registry form's skeleton does it for its list and fields).
// A write refused because a record it names is gone (RegistroExcluido) does the same when that record is
// the one the window works on; when it was picked in a field, the field's list is read again
// (AoRegistroExcluido) and the window stays in edit.

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// Shows the exception `erro` to the user over `janela` (see above).
void MostraExcecao(QWidget* janela, std::exception_ptr erro);

// What the window `janela` does after a RegistroAlterado shown over it (or over a widget inside it): reads
// its lists again and shows their rows as stored now. Several run in the order given. What `releitura`
// throws is shown (a RegistroAlterado among it runs nothing more).
void AoRegistroAlterado(QWidget* janela, std::function<void()> releitura);
// What the window `janela` reads again of its field `campo` (an object name: the list a record is picked
// from) after a write refused because the record picked there is gone (RegistroExcluido naming that
// field): the window stays as it is, in edit, with the field's list as stored now. A RegistroExcluido
// naming no field (the record the window works on) runs the AoRegistroAlterado steps.
void AoRegistroExcluido(QWidget* janela, const QString& campo, std::function<void()> releitura);
// Whether the window `janela` gave AoRegistroAlterado what it reads again (every window that writes does:
// tests/shell/tst_releituras.cpp walks them).
bool RegistrouReleitura(const QWidget* janela);

// Runs `corpo`; true when it ran to the end, false when it threw (the error was shown).
template <class F> bool ExecutaSlot(QWidget* janela, F&& corpo) {
    try {
        std::forward<F>(corpo)();
        return true;
    } catch (...) {
        MostraExcecao(janela, std::current_exception());
        return false;
    }
}

// The same for a body that returns a value: its result, or `seFalhou` when it threw.
//   bool TFrmX::grava() { return ExecutaSlotOu(this, false, [&] { GravaX(registro()); return true; }); }
template <class R, class F> R ExecutaSlotOu(QWidget* janela, R seFalhou, F&& corpo) {
    try {
        return std::forward<F>(corpo)();
    } catch (...) {
        MostraExcecao(janela, std::current_exception());
        return seFalhou;
    }
}

// connect() of `sinal` to a functor that runs through ExecutaSlot over `janela` (also the context of
// the connection). The functor takes the signal's arguments or none.
template <class Emissor, class Sinal, class Janela, class F>
QMetaObject::Connection ConectaSlot(Emissor* emissor, Sinal sinal, Janela* janela, F corpo) {
    return QObject::connect(emissor, sinal, janela,
                            [janela, corpo = std::move(corpo)](auto&&... args) mutable {
                                ExecutaSlot(janela, [&] {
                                    if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                                        corpo(std::forward<decltype(args)>(args)...);
                                    else
                                        corpo();
                                });
                            });
}

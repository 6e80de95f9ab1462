#pragma once
#include <QApplication>
#include <functional>

// The program's application object. Its notify() is the last line against exceptions: whatever a slot
// or an event handler lets slip is logged and shown like ExecutaSlot shows it (ErrosSlot.h), over the
// receiver's window, and the event loop goes on. Slots still run through ExecutaSlot: this is not a
// place for ordinary errors.
class AplicacaoQuorvel : public QApplication {
    Q_OBJECT
public:
    AplicacaoQuorvel(int& argc, char** argv);
    // Runs the routines given to antesDeEncerrar: layers let go there of what holds fonts (the reports'
    // measures) while the application still exists.
    ~AplicacaoQuorvel() override;
    static void antesDeEncerrar(std::function<void()> rotina);
    bool notify(QObject* receptor, QEvent* evento) override;
};

#pragma once
#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "shell/UnitFrmPrincipal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;

// What an entry does once its test has passed.
using AberturaMenu = std::function<void(TFrmPrincipal&)>;

// The usual opening: creates form F with (main window, sign-in context), lets `prepara` set what the
// entry sets before showing (a caption, a public field), shows it modally and releases it on closing.
template <class F> AberturaMenu abreForm(std::function<void(F&)> prepara = {}) {
    return [prepara](TFrmPrincipal& janela) {
        auto form = std::make_unique<F>(&janela, janela.contexto());
        if (prepara)
            prepara(*form);
        form->exec();
    };
}

// One line of the main menu, in menu order.
struct ItemMenu {
    enum class Tipo { Menu, FimMenu, Entrada, Separador };
    Tipo tipo = Tipo::Entrada;
    QString nome;        // object name of the menu or entry
    QString texto;       // caption
    RegraAcesso regra;   // the entry's test (VerificaAcesso)
    AberturaMenu abre;   // empty while the entry's form does not exist: the entry is disabled
    bool oculto = false; // hidden and disabled
};

// The whole main menu (see UnitMenuPrincipal.cpp, where each entry gets its opening).
std::vector<ItemMenu> ItensMenuPrincipal();

// The main window's menu: builds `MainMenu1` from ItensMenuPrincipal() and runs its entries.
class MenuPrincipal : public QObject {
    Q_OBJECT
public:
    explicit MenuPrincipal(TFrmPrincipal& janela);

    static MenuPrincipal* de(const TFrmPrincipal& janela);
    QAction* acao(const QString& nome) const;
    const ItemMenu* item(const QString& nome) const;

    // Gives an entry its opening and enables it (the table is the normal place; this serves tests).
    void defineAbertura(const QString& nome, AberturaMenu abre);

    // A click on the entry: its test, then its opening. Database errors are shown, never thrown.
    ResultadoAcesso executa(const QString& nome);

private:
    TFrmPrincipal& m_janela;
    std::vector<ItemMenu> m_itens;
};

#include "ui/ErrosSlot.h"

#include "data/Sql.h"
#include "routines/Recusa.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QWidget>

namespace {

// The field named `nome` in the form `janela`.
QWidget* campoDaRecusa(QWidget* janela, const QString& nome) {
    return janela && !nome.isEmpty() ? janela->findChild<QWidget*>(nome) : nullptr;
}

// Makes current every tab, stacked page and toolbox page that holds `campo`, from the field outwards,
// so that the focus lands on a field the user sees.
void mostraPaginasDe(QWidget* campo) {
    for (QWidget* pagina = campo; pagina && !pagina->isWindow(); pagina = pagina->parentWidget()) {
        for (QWidget* acima = pagina->parentWidget(); acima; acima = acima->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(acima); abas && abas->indexOf(pagina) >= 0) {
                abas->setCurrentWidget(pagina);
                break;
            }
            if (auto* caixa = qobject_cast<QToolBox*>(acima); caixa && caixa->indexOf(pagina) >= 0) {
                caixa->setCurrentWidget(pagina);
                break;
            }
            // A tab widget's own stack follows its tab bar: the tab widget above it takes the page.
            if (auto* pilha = qobject_cast<QStackedWidget*>(acima);
                pilha && pilha->indexOf(pagina) >= 0 && !qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                pilha->setCurrentWidget(pagina);
                break;
            }
            if (acima->isWindow())
                break;
        }
    }
}

} // namespace

void MostraExcecao(QWidget* janela, std::exception_ptr erro) {
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const Recusa& r) {
        // The field first, then the message: the focus is where the user goes on typing.
        // A field on a tab or page not in view has its pages made current first.
        if (auto* campo = campoDaRecusa(janela, r.campo())) {
            mostraPaginasDe(campo);
            campo->setFocus();
        }
        switch (r.icone()) {
        case Recusa::Icone::Informacao:
            Mensagens::informa(janela, r.mensagem(), r.titulo());
            break;
        case Recusa::Icone::Aviso:
            Mensagens::aviso(janela, r.mensagem(), r.titulo());
            break;
        case Recusa::Icone::Erro:
            Mensagens::erro(janela, r.mensagem(), r.titulo());
            break;
        }
    } catch (const ErroBanco& e) {
        // A lost connection is closed and explained there; any other failure shows its text.
        MostraErroBanco(janela, e);
    } catch (const std::exception& e) {
        Mensagens::erro(janela, QString::fromUtf8(e.what()));
    } catch (...) {
        Mensagens::erro(janela, QStringLiteral("Erro inesperado."));
    }
}

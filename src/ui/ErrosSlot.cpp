#include "ui/ErrosSlot.h"

#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "routines/Recusa.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QWidget>

namespace {

// What a window does after a refused write of a row another station changed (AoRegistroAlterado): a child
// of the window, found from the widget the refusal was shown over.
class ReleituraAposRecusa : public QObject {
public:
    explicit ReleituraAposRecusa(QWidget* janela) : QObject(janela) {}
    QList<std::function<void()>> passos;
    // By field's object name: its list, read again after a record chosen in it was found gone.
    QHash<QString, QList<std::function<void()>>> campos;
};

// The steps a widget itself holds (it has no meta-object of its own: found among the children by type).
ReleituraAposRecusa* releituraPropria(const QWidget* w) {
    for (QObject* filho : w->children())
        if (auto* r = dynamic_cast<ReleituraAposRecusa*>(filho))
            return r;
    return nullptr;
}

ReleituraAposRecusa* releituraDe(QWidget* janela) {
    for (QWidget* w = janela; w; w = w->parentWidget()) {
        if (ReleituraAposRecusa* r = releituraPropria(w))
            return r;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Runs the window's steps once (those of field `campo` when one is given); a refusal shown by one of them
// does not start them again.
void mostraComoGravado(QWidget* janela, const QString& campo = QString()) {
    static bool relendo = false;
    ReleituraAposRecusa* r = releituraDe(janela);
    if (!r || relendo)
        return;
    relendo = true;
    const auto fim = qScopeGuard([] { relendo = false; });
    const QList<std::function<void()>> passos = campo.isEmpty() ? r->passos : r->campos.value(campo);
    for (const auto& passo : passos) {
        try {
            passo();
        } catch (...) {
            MostraExcecao(janela, std::current_exception());
            return;
        }
    }
}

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
        if (dynamic_cast<const RegistroAlterado*>(&r))
            mostraComoGravado(janela);
        else if (dynamic_cast<const RegistroExcluido*>(&r))
            // The record the window works on: the window as stored; one picked in a field: that field's
            // list, the rest of what was typed kept.
            mostraComoGravado(janela, r.campo());
    } catch (const ErroBanco& e) {
        // A lost connection is closed and explained there; any other failure shows its text.
        MostraErroBanco(janela, e);
    } catch (const std::exception& e) {
        Mensagens::erro(janela, QString::fromUtf8(e.what()));
    } catch (...) {
        Mensagens::erro(janela, QStringLiteral("Erro inesperado."));
    }
}

void AoRegistroAlterado(QWidget* janela, std::function<void()> releitura) {
    ReleituraAposRecusa* r = releituraPropria(janela);
    if (!r)
        r = new ReleituraAposRecusa(janela);
    r->passos.append(std::move(releitura));
}

void AoRegistroExcluido(QWidget* janela, const QString& campo, std::function<void()> releitura) {
    ReleituraAposRecusa* r = releituraPropria(janela);
    if (!r)
        r = new ReleituraAposRecusa(janela);
    r->campos[campo].append(std::move(releitura));
}

bool RegistrouReleitura(const QWidget* janela) {
    const ReleituraAposRecusa* r = janela ? releituraPropria(janela) : nullptr;
    return r && !r->passos.isEmpty();
}

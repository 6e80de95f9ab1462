#include "ui/ErrosSlot.h"

#include "data/Sql.h"
#include "routines/Recusa.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QWidget>

void MostraExcecao(QWidget* janela, std::exception_ptr erro) {
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const Recusa& r) {
        // The field first, then the message: the focus is where the user goes on typing.
        if (janela && !r.campo().isEmpty())
            if (auto* campo = janela->findChild<QWidget*>(r.campo()))
                campo->setFocus();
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

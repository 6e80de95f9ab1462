#include "ui/ErrosSlot.h"

#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QWidget>

void MostraExcecao(QWidget* janela, std::exception_ptr erro) {
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroBanco& e) {
        // A lost connection is closed and explained there; any other failure shows its text.
        MostraErroBanco(janela, e);
    } catch (const std::exception& e) {
        Mensagens::erro(janela, QString::fromUtf8(e.what()));
    } catch (...) {
        Mensagens::erro(janela, QStringLiteral("Erro inesperado."));
    }
}

/*
 * Declares a quantity field as an amount and, on leaving it, reports any refusal with the focus
 * put back.
 */
#include "registries/CampoQuantidade.h"

#include "routines/Recusa.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QWidget>

void CampoQuantidade(QWidget* campo, const QString& rotulo) {
    DeclaraCampo(campo, TipoCampo::Valor, rotulo);
}

bool ConfereQuantidadeAoSair(QWidget* campo) {
    const std::optional<Recusa> r = RecusaDoCampo(campo);
    // No refusal means the exit goes ahead and the text is left untouched.
    if (!r)
        return true;
    campo->setFocus();
    Mensagens::mostra(campo->window(), r->titulo(), r->mensagem(), Mensagens::Icone::Erro);
    return false;
}

#pragma once
#include "workbooks/core/PlanilhaProtocolo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One kind of workbook file, decoded inside the decoder process (quorvel_planilha), never inside the
// program: workbooks come from outside and a damaged or crafted one must not take the program down.
// Sheet indexes count from 0; rows and columns from 1.
class FontePlanilha {
public:
    struct Erro {
        PlanilhaProtocolo::Falha falha = PlanilhaProtocolo::Falha::Danificado;
        QString motivo;
    };
    // Called for each non-empty cell, rows in ascending order.
    using Celula = std::function<void(int linha, int coluna, const QString& texto)>;

    virtual ~FontePlanilha() = default;
    virtual QStringList nomes() const = 0;
    virtual int ativa() const = 0;
    // Streams the cells of sheet `indice`. False with the reason in `erro`.
    virtual bool percorre(int indice, const Celula& celula, Erro* erro) = 0;
};

namespace PlanilhaFontes {
// Both return null with the reason in `erro` when the file cannot be read.
std::unique_ptr<FontePlanilha> abreXlsx(const QString& caminho, FontePlanilha::Erro* erro);
std::unique_ptr<FontePlanilha> abreXls(const QString& caminho, FontePlanilha::Erro* erro);

// A source of kind F loaded from `caminho` by its `carrega`; null when it does not load.
template <typename F>
std::unique_ptr<FontePlanilha> carregada(const QString& caminho, FontePlanilha::Erro* erro) {
    auto fonte = std::make_unique<F>();
    if (!fonte->carrega(caminho, erro))
        return nullptr;
    return fonte;
}
} // namespace PlanilhaFontes

#pragma once
// A batched report walked through its preview as a clerk does: `visualiza` opens the preview (modal), which
// goes to its last page, is painted and is closed. Tells whether the preview opened and how many rows the
// listing `lidas` held while it showed its last page (-1 when it was already gone).

#include "data/LinhasEmLotes.h"

#include <QtGlobal>
#include <functional>
#include <memory>

struct PreviaPercorrida {
    bool aberta = false;
    qsizetype guardadas = -1;
};

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza);

#pragma once
// A batched report walked through its preview as a clerk does, and checked against the same report built
// from every row.

#include "data/LinhasEmLotes.h"
#include "reports/Relatorio.h"

#include <QtGlobal>
#include <functional>
#include <memory>

// `visualiza` opens the preview (modal), which goes to its last page, is painted and is closed. Tells
// whether the preview opened and how many rows the listing `lidas` held while it showed its last page (-1
// when it was already gone).
struct PreviaPercorrida {
    bool aberta = false;
    qsizetype guardadas = -1;
};

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza);

// The listing `consulta` gives, read in batches of the usual size, holds more rows than the batches kept
// and makes more than `minimoPaginas` pages; `documento` lays it out with the pages of `deTodas` (read from
// the last back, out of order) holding no more than the batches kept, and its rows go with the document;
// then its preview, walked to the last page and closed, holds no more either and lets go of them too. A
// difference fails the running test (QTest::currentTestFailed()). The preview goes to the output
// installed: the caller installs the real one (nullptr) and puts its own back.
void ConfereRelatorioEmLotes(
    const ConsultaEmLotes& consulta, const Relatorio::Documento& deTodas, int minimoPaginas,
    const std::function<Relatorio::Documento(std::shared_ptr<const LinhasEmLotes>)>& documento);

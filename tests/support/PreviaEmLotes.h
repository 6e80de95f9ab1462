#pragma once
// A batched report walked through its preview as a clerk does, and checked against the same report built
// from every row, while another station writes.

#include "data/LinhasEmLotes.h"
#include "reports/Relatorio.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// `visualiza` opens the preview (modal), which goes to its last page, is painted and is closed. Tells
// whether the preview opened and how many rows the listing `lidas` held while it showed its last page (-1
// when it was already gone). `comAberta`, when given, runs while the preview shows its first page.
struct PreviaPercorrida {
    bool aberta = false;
    qsizetype guardadas = -1;
};

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza,
                                       const std::function<void()>& comAberta = {});

// What another station writes in one table of a report while the report is open: the rows where `apaga`
// deleted, the rows where `mudaOnde` changed by `muda` ("coluna = expressão, ..."; the key stays), and
// the rows where `copia` added again under new keys (the negative of their key `chave`, a whole number).
// Afterwards everything is put back as it was.
struct EscritaOutraEstacao {
    QString tabela;
    QString chave;
    QString apaga;
    QString mudaOnde;
    QString muda;
    QString copia;
};

// The report `abre` opens (its listing read in batches of the usual size, at its moment; `lidas` takes
// the listing), as the screen opens it, holds more rows than the batches kept and makes more than
// `minimoPaginas` pages, the pages of `deTodas` (the same report built from every row read first):
// - its first page is read, then another station writes `escrita` (committed; a report opened now shows
//   it), then its pages, read from the last back, out of order, are still those of `deTodas`: the rows
//   and totals of the moment it opened. It holds no more than the batches kept, and its rows and its
//   moment (its connection) go with the document;
// - its preview, opened again and walked to the last page, lets the other station write meanwhile without
//   waiting (the station gives up on a lock after a second), holds no more either, and lets go of its
//   rows and ends its moment when it closes.
// The writes are put back each time. A difference fails the running test (QTest::currentTestFailed()).
// The preview goes to the output installed: the caller installs the real one (nullptr) and puts its own
// back.
void ConfereRelatorioEmLotes(
    const std::function<Relatorio::Documento(std::weak_ptr<const LinhasEmLotes>& lidas)>& abre,
    const Relatorio::Documento& deTodas, int minimoPaginas, const EscritaOutraEstacao& escrita);
// The same for a report laid out by `documento` over the listing `consulta` gives.
void ConfereRelatorioEmLotes(
    const ConsultaEmLotes& consulta, const Relatorio::Documento& deTodas, int minimoPaginas,
    const std::function<Relatorio::Documento(std::shared_ptr<const LinhasEmLotes>)>& documento,
    const EscritaOutraEstacao& escrita);

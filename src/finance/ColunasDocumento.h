#pragma once
// The columns a payable (`docpagar`) and a receivable (`docreceber`) both have, read back from a row
// into the record of either area's core (DocPagar, DocReceber); each core reads its own columns after
// these. A NULL column reads as nullopt (or an empty text, an invalid date).

#include "data/Sql.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QSqlRecord>
#include <QVariant>
#include <optional>

namespace ColunaLida {

inline std::optional<int> inteiro(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

inline std::optional<Taxa> taxa(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return Taxa::deDouble(v.toDouble());
}

} // namespace ColunaLida

// Key, type, number, dates, amount, place, bank columns, observation, the settlement columns and the
// branch.
template <class Documento> void LeColunasDocumento(const QSqlRecord& r, Documento& d) {
    const auto val = [&r](const char* c) { return r.value(QLatin1String(c)); };
    d.cod = val("cod").toInt();
    d.tipo = val("tipo").toString();
    d.doc = val("doc").toString();
    d.emissao = Sql::data(val("emissao"));
    d.vencto = Sql::data(val("vencto"));
    d.valor = Dinheiro::deColunaOpcional(val("valor"));
    d.localcob = val("localcob").toString();
    d.banco = ColunaLida::inteiro(val("banco"));
    d.ag = val("ag").toString();
    d.contaCorrente = val("ContaCorrente").toString();
    d.cheque = ColunaLida::inteiro(val("cheque"));
    d.obs = val("obs").toString();
    d.pgto = Sql::data(val("pgto"));
    d.juros = Dinheiro::deColunaOpcional(val("juros"));
    d.desconto = Dinheiro::deColunaOpcional(val("desconto"));
    d.valorpago = Dinheiro::deColunaOpcional(val("valorpago"));
    d.conta = val("conta").toString();
    d.planoconta = val("planoconta").toString();
    d.docorigem = val("docorigem").toString();
    d.empresa = val("empresa").toInt();
}

#pragma once
#include <QLatin1String>
#include <QString>

// The name, address and e-mail columns of a person of `seguros_clientes` (a proposal's holder or
// company, a life, an auto-line client), read by column name from a statement or a record into any
// record of that person: each names these fields alike.
template <class Linha, class Pessoa> void LeEnderecoSegurado(const Linha& l, Pessoa& p) {
    const auto t = [&l](const char* coluna) { return l.value(QLatin1String(coluna)).toString(); };
    p.nome = t("nome");
    p.endereco = t("endereco");
    p.bairro = t("bairro");
    p.cidade = t("cidade");
    p.estado = t("estado");
    p.cep = t("cep");
    p.email = t("email");
}

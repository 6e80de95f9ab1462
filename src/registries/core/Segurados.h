#pragma once
// The insured-person search (`seguros_clientes`): the statement of the search form's grid.

#include "data/NomeSegurado.h"

#include <QString>
#include <QVariantList>

// The statement of a search: by part of the name (the text without the blanks typed at its ends, as
// the names are stored), by the exact CNPJ/CPF digits, or every row; always
// ordered by name, at most `limite` rows (a search that reaches it asks for a narrower text).
enum class OpcaoSegurado { Nome, CnpjCpf, Geral };
constexpr int LimitePesquisaSegurado = 1000;
struct ComandoSegurado {
    QString texto;
    QVariantList valores;
    QList<NomeSegurado::Comando> planejamento; // by name: the counts run to build it (NomeSegurado::planeja)
};
ComandoSegurado SqlPesquisaSegurado(OpcaoSegurado opcao, const QString& texto,
                                    int limite = LimitePesquisaSegurado);

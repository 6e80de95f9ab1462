#pragma once
// Who counts as a producer: a person of the registry (`fornecedores`) whose function names a seller
// ("VENDEDOR", "VENDEDORA", "SUPERVISOR DE VENDAS"...). Every list and search of producers filters with
// this condition. It is a string literal, so that it joins the fixed text of a statement where it is
// written (QStringLiteral or a plain literal alike):
//
//   Sql::executa(QStringLiteral("SELECT apelido FROM fornecedores WHERE " FUNCAO_PRODUTOR " ORDER BY
//   apelido"));

#define FUNCAO_PRODUTOR "funcao LIKE '%VEND%'"

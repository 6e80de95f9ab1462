#pragma once
// The registry lists of the report filters: what a list offers, the code behind a text (an exact
// match of the whole text; the first row by code when names repeat) and the message of a text that
// names no row. Plain statements (QtCore + QtSql): the report screens fill their combos from here and
// resolve the typed text at run time. Every function throws ErroBanco.

#include <QString>
#include <QStringList>
#include <optional>

namespace ListaCadastro {

enum class Tipo {
    Seguradora,     // clientes.fantasia (row 0 "N/I" left out)
    Filial,         // empresas.fantasia
    Vendedor,       // fornecedores.apelido of the sellers (funcao 'VENDEDOR')
    Produtor,       // fornecedores.apelido of the producers (funcao holding "VEND")
    CanalVenda,     // canalvendas.descricao
    OrigemVenda,    // origemvendas.descricao
    Administradora, // adma.nome of the active administrators
    Status          // statusprop.nome of the active statuses
};

// The texts a list offers, sorted. (The branch list of the report screens is the user's branches:
// CarregaFiliaisUsuario.)
QStringList itens(Tipo tipo);
// The code behind `texto`, or nothing when no row has it (an empty text has none).
std::optional<int> codigo(Tipo tipo, const QString& texto);
// "Seguradora não Cadastrada!", "Filial não Cadastrada!", "Vendedor não Cadastrada!" (both seller lists),
// "Canal da Venda não Cadastrado!", "Origem da Venda não Cadastrado!", "Administradora não Cadastrada!",
// "Status não Cadastrado!".
QString mensagemNaoCadastrado(Tipo tipo);

} // namespace ListaCadastro

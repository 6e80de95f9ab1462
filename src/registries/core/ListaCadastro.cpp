/*
 * Maps each registry list kind to two statements: one lists the texts the list offers, the other
 * turns a text back into its code. It also gives the message shown when a text names no row. itens
 * and codigo both get their statement through fonte, so for a given kind they read the same table
 * under the same filter. codigo binds the text to the lookup statement's single placeholder.
 */
#include "registries/core/ListaCadastro.h"

#include "access/Produtores.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

namespace ListaCadastro {

namespace {

// The two statements of a kind share their WHERE filter, so any text the list offers is one the
// code lookup can also find.
struct Fonte {
    const char* itens;  // the list, sorted
    const char* codigo; // the code of one text
};

// The Produtor pair splices the FUNCAO_PRODUTOR macro between adjacent literals, so the macro must
// expand to a string literal.
Fonte fonte(Tipo tipo) {
    switch (tipo) {
    case Tipo::Seguradora:
        return {"SELECT fantasia FROM clientes WHERE codigo <> 0 AND fantasia IS NOT NULL AND fantasia <> '' "
                "ORDER BY fantasia",
                "SELECT codigo FROM clientes WHERE codigo <> 0 AND fantasia = ? ORDER BY codigo LIMIT 1"};
    case Tipo::Filial:
        return {
            "SELECT fantasia FROM empresas WHERE fantasia IS NOT NULL AND fantasia <> '' ORDER BY fantasia",
            "SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"};
    case Tipo::Vendedor:
        return {"SELECT apelido FROM fornecedores WHERE funcao = 'VENDEDOR' AND apelido IS NOT NULL "
                "AND apelido <> '' ORDER BY apelido",
                "SELECT codigo FROM fornecedores WHERE funcao = 'VENDEDOR' AND apelido = ? ORDER BY codigo "
                "LIMIT 1"};
    case Tipo::Produtor:
        return {"SELECT apelido FROM fornecedores WHERE " FUNCAO_PRODUTOR " AND apelido IS NOT NULL "
                "AND apelido <> '' ORDER BY apelido",
                "SELECT codigo FROM fornecedores WHERE " FUNCAO_PRODUTOR
                " AND apelido = ? ORDER BY codigo LIMIT 1"};
    case Tipo::CanalVenda:
        return {"SELECT descricao FROM canalvendas WHERE descricao IS NOT NULL AND descricao <> '' "
                "ORDER BY descricao",
                "SELECT codigo FROM canalvendas WHERE descricao = ? ORDER BY codigo LIMIT 1"};
    case Tipo::OrigemVenda:
        return {"SELECT descricao FROM origemvendas WHERE descricao IS NOT NULL AND descricao <> '' "
                "ORDER BY descricao",
                "SELECT codigo FROM origemvendas WHERE descricao = ? ORDER BY codigo LIMIT 1"};
    case Tipo::Administradora:
        return {"SELECT nome FROM adma WHERE ativo = 'S' ORDER BY nome",
                "SELECT codigo FROM adma WHERE ativo = 'S' AND nome = ? ORDER BY codigo LIMIT 1"};
    case Tipo::Status:
        return {"SELECT nome FROM statusprop WHERE ativo = 'S' ORDER BY nome",
                "SELECT codigo FROM statusprop WHERE ativo = 'S' AND nome = ? ORDER BY codigo LIMIT 1"};
    }
    // Reached only for a value outside the enumerators.
    return {"", ""};
}

} // namespace

QStringList itens(Tipo tipo) {
    return Sql::textos(QString::fromLatin1(fonte(tipo).itens));
}

// An empty text returns nothing without running a query. ORDER BY codigo LIMIT 1 resolves a
// repeated name to its lowest code: two rows with the same name and codes 7 and 3 give 3.
std::optional<int> codigo(Tipo tipo, const QString& texto) {
    if (texto.isEmpty())
        return std::nullopt;
    // The text goes through NomeGravado before it is bound, so the match is against that form of
    // it rather than the raw text.
    return Sql::inteiro(QString::fromLatin1(fonte(tipo).codigo), {NomeGravado(texto)});
}

// Vendedor and Produtor share one message.
QString mensagemNaoCadastrado(Tipo tipo) {
    switch (tipo) {
    case Tipo::Seguradora:
        return QStringLiteral("Seguradora não Cadastrada!");
    case Tipo::Filial:
        return QStringLiteral("Filial não Cadastrada!");
    case Tipo::Vendedor:
    case Tipo::Produtor:
        return QStringLiteral("Vendedor não Cadastrada!");
    case Tipo::CanalVenda:
        return QStringLiteral("Canal da Venda não Cadastrado!");
    case Tipo::OrigemVenda:
        return QStringLiteral("Origem da Venda não Cadastrado!");
    case Tipo::Administradora:
        return QStringLiteral("Administradora não Cadastrada!");
    case Tipo::Status:
        return QStringLiteral("Status não Cadastrado!");
    }
    return QString();
}

} // namespace ListaCadastro

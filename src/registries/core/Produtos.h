#pragma once
#include "data/RegistroCarregado.h"
#include "data/RegistroSql.h" // ComandoSql
#include "routines/Taxa.h"

#include <QString>
#include <QStringList>
#include <optional>

// One product as the products registry writes it.
struct DadosProduto {
    int codigo = 0; // 0 for a new product
    QString nome;
    QString tipo; // TipoProduto code
    int seguradora = 0;
    Taxa comissao;
    // The row as the screen loaded it (data/RegistroCarregado.h): a change is written only while the row
    // is still so. Empty for a new product.
    RegistroCarregado carregado;
};

// Every product with its insurer's trade name (`fantasia_seguradora`, empty without one) and an empty
// `descricao_tipo` for the grid to fill, by insurer, type and code: the products grid.
ComandoSql SqlProdutos();
// The insurers' trade names (row 0 and empty names left out), sorted, each once. Throws ErroBanco.
QStringList FantasiasSeguradoras();
// The insurer whose trade name is exactly `fantasia` without the blanks typed at its ends (the first by
// code), or nullopt. Throws ErroBanco.
std::optional<int> SeguradoraPorFantasia(const QString& fantasia);
// A commission as typed: empty gives 0; otherwise a rate in the Brazilian format ("2,5", "1.500,00");
// nullopt when the text is not one, or is a negative rate.
std::optional<Taxa> ComissaoDoTexto(const QString& texto);
// The message for a commission text ComissaoDoTexto refused, in the wording of every rate field
// ("'2.5' não é uma taxa válida no campo Comissão (use a vírgula: 2,5)").
QString MensagemComissaoInvalida(const QString& texto);

// A new product (with its audit row "PRODUTOS" "I", in one transaction) or the change of product
// `d.codigo` (no audit row). Returns the product's code. A change is refused (RegistroAlterado, "O produto
// 5 - NOME foi alterado em outra estação: consulte-o de novo.", nothing written) when the row is no longer
// as `d.carregado` holds it. Throws ErroBanco.
int GravaProduto(const DadosProduto& d, bool novo, const QString& operador);
// Whether any proposal or policy names the product (data/Referencias.h). Inside the delete's
// transaction, read under the row's lock that the proposals' saves meet. Throws ErroBanco.
bool ProdutoComMovimentacao(int codigo);
// The audit row ("PRODUTOS", "E") and the delete, in one transaction; refused like the change when the row
// is no longer as `carregado` (the grid's row) holds it. False, nothing written, when a proposal or policy
// names the product (ProdutoComMovimentacao), also one another station saves at this moment. Throws
// ErroBanco.
bool ExcluiProdutoBanco(int codigo, const QString& nome, const QString& operador,
                        const RegistroCarregado& carregado = RegistroCarregado());
// F11: the commission of the product `linha` (the grid's row as it showed it); no audit row. Refused like
// the change when the row is no longer as `linha` holds it (nothing written). Throws ErroBanco.
void AlteraComissaoProduto(const RegistroCarregado& linha, const Taxa& comissao);
// F12: the product `linha` (the grid's row) active or inactive, the opposite of the `ativo` it showed
// (AlternaAtivo, data/RegistroSql.h); refused like the change. Returns the value written. Throws ErroBanco.
QString AlternaAtivoProduto(const RegistroCarregado& linha);

#pragma once
// The registry look-ups of the two commission schedule forms: names bound and compared exactly, as
// they are stored, without the blanks typed at their ends (the lowest code when a name repeats), codes
// bound as integers. The placeholder insurer row 0 ("N/I") is
// no insurer here. Each throws ErroBanco.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

std::optional<int> CodigoFilialPorNome(const QString& fantasia);
std::optional<int> CodigoSeguradoraPorNome(const QString& fantasia);
// A product by name among an insurer's products, or among all products without an insurer.
std::optional<int> CodigoProdutoPorNome(const QString& nome, std::optional<int> seguradora);
// The short name of a person of the registry by code; nullopt when there is none.
std::optional<QString> ApelidoVendedor(int codigo);
// Trade names for the branch and insurer combos (every row that has one, in name order), and the
// names of an insurer's active products (in name order).
QStringList NomesFiliais();
QStringList NomesSeguradoras();
QStringList NomesProdutosAtivos(int seguradora);
// The names of every product, each once (the products CodigoProdutoPorNome finds without an insurer).
QStringList NomesProdutos();
// The trade name of the branch with this code, or empty.
QString NomeFilial(int codigo);
// The name of the producer (`seguros.produtor`) of an insurer's proposal (its lowest code); nullopt when
// there is no such proposal or producer.
std::optional<QString> NomeProdutorDaProposta(int seguradora, const QString& proposta);

// A list item: the text shown and the code it stands for.
struct ItemCodigo {
    QString texto;
    QVariant codigo;
};
// Insurers (every client, with the placeholder row 0) by code; current accounts by description;
// producers' short names in capitals, by name; branches by code.
QList<ItemCodigo> ItensSeguradorasPorCodigo();
QList<ItemCodigo> ItensContasCorrente();
QList<ItemCodigo> ItensProdutoresMaiusculas();
QList<ItemCodigo> ItensFiliaisPorCodigo();
// Producers' short names (as typed) with their codes, by name.
QList<ItemCodigo> ItensProdutores();
// The code of the first person of the registry with this short name.
std::optional<int> CodigoFornecedorPorApelido(const QString& apelido);
// The name of the insured person with this code.
std::optional<QString> NomeDoSegurado(int codigo);
// The insured placeholder row 0 reads "N/I".
void NomeiaSeguradoZero();

// The current accounts' descriptions, in order; whether one is registered; the account of a
// description (the lowest code when it repeats).
QStringList DescricoesContas();
bool ContaCadastrada(const QString& descricao);
std::optional<QString> ContaPorDescricao(const QString& descricao);
// Clients' trade names that are filled, in order; the same without the placeholder row 0 but with empty
// names (the payment report's list).
QStringList FantasiasClientes();
QStringList FantasiasClientesPagamento();
// A client by trade name compared byte for byte (letter case counts), the lowest code.
std::optional<int> CodigoClienteExato(const QString& fantasia);
// The folder of the producers' statements in PDF (the parameters' `pathcomvend`).
QString PastaComissoesProdutores();

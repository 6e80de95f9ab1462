#pragma once
// The registry look-ups of the two commission schedule forms: names bound and compared exactly (the
// lowest code when a name repeats), codes bound as integers. The placeholder insurer row 0 ("N/I") is
// no insurer here. Each throws ErroBanco.

#include <QString>
#include <QStringList>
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
// The trade name of the branch with this code, or empty.
QString NomeFilial(int codigo);

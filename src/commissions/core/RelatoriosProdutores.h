#pragma once
// The rows of the producer debit report and of the producers' credits by product.

#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct LinhaDebitoProdutor {
    int codigo = 0;
    QString apelido;
    Dinheiro saldo; // negative: what the producer owes
};

// Parks each producer's overall balance (credits less debits, an empty sum counting 0) in
// `fornecedores.com3` (every other row 0) and lists the producers with a negative balance, of the branch
// when given, by nickname. One transaction.
QList<LinhaDebitoProdutor> DebitosProdutores(std::optional<int> filial);

// The printed name of a product type ("01" "PME" ... "07" "VIDAS"; any other: empty).
QString NomeTipoSeguro(const QString& tipo);

struct LinhaCreditoProduto {
    int vendedor = 0;
    QString apelido;
    QString tipo; // printed name
    Dinheiro valor;
    int quantidade = 0;
};

// Stamps credit entries without a type with their policy's type, then totals the credits of the period
// per producer and type (by nickname, type). Debits never count. One transaction.
QList<LinhaCreditoProduto> CreditosPorProduto(const QDate& inicio, const QDate& fim,
                                              std::optional<int> vendedor, std::optional<int> filial);

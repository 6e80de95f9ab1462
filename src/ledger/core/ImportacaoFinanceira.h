#pragma once
// What the finance menu's workbook imports write, row by row, each row in its own transaction (the
// reading of the workbooks is ledger/ImportacoesFinanceiras.h's), and the branch-linking batch.

#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// A supplier row: the tax number decides a person (11 characters or fewer: `tipo` "F", `cpf`) or a
// company (`tipo` "J", `cnpj`). `colunas` are the columns after tipo, cnpj and cpf, in the table's
// order: nome, fantasia, endereco, bairro, cidade, estado, cep, fone1, fone2, fone3, email, planoconta,
// banco, agencia, cc, tipocc.
// An existing row with that tax number is updated, else one is created, under a lock on the number so
// that two stations add it once. Throws ErroBanco.
void GravaFornecedorImportado(const QString& documento, const QVariantList& colunas);

// Empties the chart of accounts (in a transaction of its own). Throws ErroBanco.
void LimpaPlanoContas();
// Adds chart account `codigo`; a code already in the chart is refused (Recusa naming workbook row
// `linha`). Throws Recusa, ErroBanco.
void GravaContaImportada(int linha, const QString& codigo, const QString& descricao, const QString& resumo);

// The producer whose name is exactly `nome` (the lowest code), if any. Throws ErroBanco.
std::optional<int> ProdutorDoNome(const QString& nome);
// A producer-account debit of the imports (broker 1), in a transaction of its own; refused (Recusa) when
// the producer is gone, unless `produtorSemCadastro` (a code as the old payments came, which may name no
// producer). Throws ErroBanco.
void GravaDebitoImportado(const QDate& data, int vendedor, const QString& historico, const Dinheiro& valor,
                          bool produtorSemCadastro = false);

// Copies the branch of every live proposal (status not 7, 8, 10, 11; branch above 0) into the
// receivables of its insurer and proposal number, with its audit row, in one transaction (run again
// after a conflict). Returns the number of proposals whose receivables were updated; `progresso` gets
// the count of proposals read. Throws ErroBanco (nothing written).
int VinculaFiliaisPropostas(const QString& operador, const std::function<void(const QString&)>& progresso);

#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <functional>

class PlanilhaLeitura;

// The import of an insurer's commission statement ("Baixar Extrato de Comissões"): the workbook's rows
// are copied into the work table `retorno` and each line then settles the insurer's commission
// installment receivable and credits the producer's share once.
//
// `retorno` is used through a copy of this connection's own (CriaRetornoDaSessao), so imports on two
// stations never see each other's lines.

// The reader of an insurer, chosen by its trade name in this order: exactly "BRADESCO", exactly
// "UNIHOSP", exactly "ALLCARE", "AMIL…", "HUMANA…", "CNU…", exactly "HDI SEGUROS"; any other: none.
enum class LeitorExtrato { Nenhum, Bradesco, Unihosp, Allcare, Amil, Humana, Cnu, Hdi };
LeitorExtrato LeitorDaSeguradora(const QString& fantasia);

// The sub-folder of the work folder whose files the screen lists for an insurer chosen by exactly
// this name ("AMIL" → "Amil", "HDI SEGUROS" → "HDI", "ALLCARE" → "ALLCARE"); empty for any other.
QString SubpastaListaExtrato(const QString& fantasia);

// Replaces `retorno` on this connection by an empty temporary copy of the table, used by this
// connection only until the next call. Throws ErroBanco.
void CriaRetornoDaSessao();

// What a statement import works with: the insurer chosen on the screen, the credit date, the account
// that received the money and the operator.
struct ContextoExtrato {
    int seguradora = 0;  // `clientes.codigo` of the screen's insurer
    QDate credito;       // "Data Crédito"
    QString conta;       // `contascorrente.conta`
    QString usuario;
    int corretora = 0; // unused by BRADESCO; kept for the layouts that need the current branch
};

struct ResultadoExtrato {
    int linhasLidas = 0;
    int linhasLiquidadas = 0;
    int creditos = 0; // producer credits written ("Pgto Com. Parc. N")
};

// BRADESCO statement: rows from 3 while column 8 (the policy) is not empty. Column 6 is a yyyymmdd
// date, 11 a whole installment number, 14/15/16 amounts in centavos (a digit required), 12 the invoice,
// 18 a note (first 25 characters). A cell that does not convert throws ErroCelula before anything is
// settled. `progresso` (when given) receives each key read. Returns the number of rows read.
int LeExtratoBradesco(const PlanilhaLeitura& planilha, const QDate& credito,
                      const std::function<void(const QString&)>& progresso = {});

// Settles the lines of `retorno` read by LeExtratoBradesco: lines below 1 percent dropped; one line per
// policy and installment (amounts summed, the other columns from the first row read); each line in its
// own transaction: the producer credit at most once per policy and installment, the second-installment
// sector and branch-management credits, the receivable settled or inserted already settled, and their
// audit rows. Lines settled before a failure stay (the import can run again). Then the receivables
// without branch get a sibling's. Throws ErroBanco.
ResultadoExtrato LiquidaExtratoBradesco(const ContextoExtrato& contexto,
                                        const std::function<void(int feitas, int total)>& progresso = {});

// An amount of the statement written in centavos ("1.234,56" and "123456" are both 1.234,56): the
// digits and a leading minus; no value without a digit.
std::optional<Dinheiro> ValorEmCentavos(const QString& texto);

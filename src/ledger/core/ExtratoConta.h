#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVector>

// The account statement: the movements of a period (`financeiro`), the opening balance taken from the
// account's year row and the days of the month before the period, and the running balance of each
// movement, computed from the same read of the account as the lines and then stored in
// `financeiro.saldoconta`.

inline QString MensagemPeriodoInvalido() {
    return QStringLiteral("Período Inválido");
}
inline QString MensagemContaNaoCadastrada() {
    return QStringLiteral("Conta não Cadastrada");
}

// The balance of account `conta` at the start of `inicio`: the year row's `SaldoAnt` plus the credits
// minus the debits of the months before `inicio`'s month, plus those of the movements of that month's
// days before `inicio`.
Dinheiro SaldoAnteriorExtrato(const QString& conta, const QDate& inicio);

// In one transaction: stores the running balance of each movement of the period (ordered by data, tipo,
// doc, codigo) in `saldoconta` and 0 in every other movement of `conta`. Returns the opening balance.
Dinheiro CalculaSaldoExtrato(const QString& conta, const QDate& inicio, const QDate& fim);

struct LinhaExtrato {
    QDate data;
    QString conta;
    QString historico;
    QString plano; // the chart description of `planoconta`, empty when there is none
    QString doc;
    QString docorigem;
    Dinheiro credito;
    Dinheiro debito;
    Dinheiro saldo; // the running balance (an account chosen), else `saldoconta` as stored
};

struct PedidoExtrato {
    QString inicio; // dd/MM/yyyy as typed
    QString fim;
    QString historico;      // the history must contain it (empty: any)
    QString descricaoConta; // empty: every account
};

struct Extrato {
    bool ok = false;
    QString mensagem; // why nothing ran
    QString titulo;
    bool comSaldo = false; // an account chosen and no history filter: the balance parts are shown
    Dinheiro saldoAnterior;
    QVector<LinhaExtrato> linhas;
    Dinheiro totalEntrada;
    Dinheiro totalSaida;
};

// The history a movement shows in the workbook: for a debit matching a payable document paid that
// amount (compared in cents) with the same document, "<historico> <obs>"; otherwise `historico`.
QString HistoricoPlanilhaExtrato(const LinhaExtrato& linha);

// Runs the statement: checks the period, finds the account by its description, reads the movements to
// list and, when an account is chosen, their running balances from the same read of the account, and
// stores those balances (CalculaSaldoExtrato).
Extrato ExecutaExtrato(const PedidoExtrato& pedido);

#pragma once
// The numbered receipt: the texts it prints, the lookups of its dialog, and its issue (the number, the
// audit rows and, at the full finance level, the movement of the cash account, in one transaction).

#include "routines/Dinheiro.h"

#include <QChar>
#include <QDate>
#include <QString>

// The party's document as printed: up to 11 characters "CPF: 123.456.789-01", 12 or more
// "CNPJ: 12.345.678/0001-99" (a short text gives shorter pieces).
QString DocumentoParteRecibo(const QString& numero);
// The brokerage's CNPJ cut the same way, without the prefix.
QString DocumentoFirmaRecibo(const QString& cnpj);
// "Vuz Eved, " + day, " de ", the month's name, " de " and the year.
QString LinhaDataRecibo(const QDate& data);

// The name of the party with that tax number: a person or firm of the people registry (by CPF, then by
// CNPJ) for a payment, a client (by `cnpj_cpf`) for a receipt; empty when none. Throws ErroBanco.
QString NomePorDocumentoRecibo(const QString& numero, bool entrada);

struct DadosRecibo {
    bool entrada = false; // received by the brokerage (else paid by it)
    QString nome;
    QString documento; // the party's tax number, digits
    QString referente;
    Dinheiro valor;
};

// What one receipt prints.
struct ReciboEmitido {
    int numero = 0;
    QString numeroTexto; // "00042/2026"
    QString titulo;      // "RECIBO - Nº: 00042/2026"
    QString linhaValor;  // "Valor R$ 1.234,56"
    QString paragrafo;
    QString assinatura;
    QString documentoAssinatura;
    QString linhaData;
};

// Issues a receipt dated `hoje`: checks the amount's range first (the range of ValorPorExtenso, refused
// with "Valor fora da faixa 0,01..4294967295,99" on "edvalor": nothing consumed or written), then in one
// transaction takes the number, writes the audit row "RECIBO"/"I" and, when `nivelFinanceiro` is "5",
// the "CX" movement and its audit row "FINANCEIRO"/"I". A database without the account "CX" refuses the
// receipt naming it, nothing taken or written: "Conta CX não cadastrada." when it was not there as the
// receipt began, the deleted-elsewhere wording when another station deletes it while it is written. Throws
// Recusa and ErroBanco.
ReciboEmitido EmiteRecibo(const DadosRecibo& d, QChar nivelFinanceiro, const QString& operador,
                          const QDate& hoje = QDate::currentDate());

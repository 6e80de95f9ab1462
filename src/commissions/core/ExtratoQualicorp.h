#pragma once
// The Qualicorp statement ("Baixar Extrato de Comissões - Qualicorp"): the lines of its recovered-arrears
// and paid-premium sections become second-installment receivables of a branch, due on the credit date;
// and the rows of the two reports of that date.
//
// Sheet layout: from row 9 while column 6 is filled. Column 6 holds a section heading ("Cancelada",
// "Continua Inadimplente", "Inadimplente", "Inadimplente recuperado", "Prêmio liquidado"; the next row
// read is 4 below) or a line's proposal number (the next row read is 2 below). Every import starts with
// no section, so lines before the first heading are never imported. Columns of a line: 6 proposal,
// 8 issue date, 14 operator (its first 3 letters find the insurer by trade name), 23 insured name,
// 35 amount, 40 net amount (an empty amount counts 0).

#include "routines/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class PlanilhaLeitura;

struct ContextoQualicorp {
    int empresa = 0; // the branch (`empresas.codigo`)
    QDate credito;   // "Data Crédito": the receivables' due date
    QString usuario; // operator of the audit rows
};

struct ResultadoQualicorp {
    int inseridas = 0;
    int atualizadas = 0;
    // Proposals of importable lines whose operator matches no insurer: not imported.
    QStringList semSeguradora;
    QString
        erro; // why the run stopped ("Célula inválida: linha L, coluna C", a line in conflict); else empty
};

// True for the five section headings, compared exactly.
bool SecaoQualicorp(const QString& texto);
// True for the two sections whose lines are imported.
bool SecaoImportadaQualicorp(const QString& secao);

// Reads the selected sheet and writes each importable line in its own transaction: a receivable of
// that insurer and proposal (the lowest `cod`) gets the credit date, amount and net amount ("A" audit
// row, "ARQ. QUALICORP - Recto em: dd/mm/yyyy"); otherwise one is inserted (`tipo` "OU", `parc` 2,
// "I" audit row, "ARQ. QUALICORP"). A bad cell stops the run (lines before it stay written) and is
// returned in `erro`; so is a line that keeps colliding with other stations importing at the same time
// (a deadlock, tried again a few times first, or a lock waited for too long); any other database error
// throws ErroBanco (the line being written is rolled back).
// `progresso` receives each row's column-6 text.
ResultadoQualicorp ImportaExtratoQualicorp(const PlanilhaLeitura& planilha, const ContextoQualicorp& contexto,
                                           const std::function<void(const QString&)>& progresso = {});

// The plain report's rows, in the order they were recorded: parc, doc, valor (net amount, as double),
// obs (insured), emissao, vencto, nome (insurer's trade name), repasse (the name of the producer of the
// insurer's proposal, empty when there is no such proposal).
QList<QVariantMap> LinhasQualicorp(int empresa, const QDate& data);

// The grouped report's rows, by producer nickname and proposal: nome (insurer), doc, parc, obs, emissao,
// valor, apelido, vidas, vlrcom (comR % of the net amount) and vlrvidas (vidaR per life). Only
// receivables with a proposal of their own insurer whose producer is in the registry. Lives: the
// proposal's holders (at least 1) plus its dependants.
QList<QVariantMap> LinhasQualicorpRepasse(int empresa, const QDate& data);

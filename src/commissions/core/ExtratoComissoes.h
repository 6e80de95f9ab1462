#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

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
    int seguradora = 0; // `clientes.codigo` of the screen's insurer
    QDate credito;      // "Data Crédito"
    QString conta;      // `contascorrente.conta`
    QString usuario;
    int corretora = 0; // unused by BRADESCO; kept for the layouts that need the current branch
};

struct ResultadoExtrato {
    int linhasLidas = 0;
    int linhasLiquidadas = 0; // lines whose receivable was settled or inserted settled
    int creditos = 0;         // producer credits written ("Pgto Com. Parc. N")
    int naoLocalizadas = 0;   // lines whose policy (or proposal) was looked for and not found
};

// "80 linhas baixadas, 12 créditos gerados, 3 não localizadas" ("1 linha baixada" for one).
QString ResumoExtrato(const ResultadoExtrato& r);

// How a settlement goes, line by line: after each line, the lines done out of the total and what they
// did so far; while a line's policy is found, "Aguarde...Processando Apólice: " + its number (the
// proposal layouts: its proposal number).
using ProgressoExtrato = std::function<void(int feitas, int total, const ResultadoExtrato& ate)>;
using PainelExtrato = std::function<void(const QString& texto)>;

// A line that could not be written because other stations kept writing the same rows, after it was
// tried again a few times. Nothing of that line was written; the lines before it were. Its text names
// the statement's row, for the user.
class ErroConflitoExtrato : public std::runtime_error {
public:
    explicit ErroConflitoExtrato(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

// Empty when the reader's rules find the insurer chosen on the screen (`clientes.codigo`); otherwise
// the message that refuses the import before anything is written. The BRADESCO rules know the insurer
// by the codes 2 and 8 only.
QString ProblemaSeguradoraExtrato(LeitorExtrato leitor, int seguradora);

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
// without branch get a sibling's. Several stations may import the same statement at once: each credit
// and receivable is still written once. Refuses (std::runtime_error, ProblemaSeguradoraExtrato) an
// insurer its rules do not know, before anything is written. A line that keeps colliding with other
// stations throws ErroConflitoExtrato; any other failure ErroBanco.
ResultadoExtrato LiquidaExtratoBradesco(const ContextoExtrato& contexto,
                                        const ProgressoExtrato& progresso = {},
                                        const PainelExtrato& painel = {});

// The statements of UNIHOSP, HUMANA, CNU, AMIL, ALLCARE and HDI: each a layout of one table (first
// row, key, installment, date and amount columns, credit and receivable rules), read and settled by the
// two routines below. True for those six readers.
bool TemLayoutExtrato(LeitorExtrato leitor);
// The sub-folder of the work folder the layout's workbook is read from ("Amil", "ALLCARE", "HDI"; empty
// for the work folder itself).
QString SubpastaLeituraExtrato(LeitorExtrato leitor);

// Reads the layout's rows into `retorno` from its first data row while the key column is filled. The
// key goes to `apolice` (a policy or a proposal number, up to 15 characters; HDI: characters 12 to 17
// of column 4, whose character 28 is the installment); empty number cells read 0; a cell that does not
// convert (a date, a number, an HDI column 4) throws ErroCelula before any row is written. `progresso`
// receives the reading text of each row ("Aguarde...Lendo Apólice: " or "Aguarde...Lendo Proposta: "
// + key). Returns the number of rows read.
int LeExtratoLayout(LeitorExtrato leitor, const PlanilhaLeitura& planilha, const QDate& credito,
                    const std::function<void(const QString&)>& progresso = {});

// Settles every line of `retorno` as read, each in its own transaction: the producer credit at most
// once per policy and installment, the sector credit of a company contract's second installment where
// the layout pays it, the outcome in `retorno.obs` where the layout records it ("SEM COMISSÃO",
// "COM.QUITADA", "COM.GERADA" or empty) and, when the line's policy is found, its receivable settled or
// inserted settled under the chosen account. A line whose policy is not found settles nothing. Several
// stations and failures as LiquidaExtratoBradesco.
ResultadoExtrato LiquidaExtratoLayout(LeitorExtrato leitor, const ContextoExtrato& contexto,
                                      const ProgressoExtrato& progresso = {},
                                      const PainelExtrato& painel = {});

// An amount of the statement written in centavos ("1.234,56" and "123456" are both 1.234,56): the
// digits and a leading minus; no value without a digit.
std::optional<Dinheiro> ValorEmCentavos(const QString& texto);

#pragma once
#include "data/RegistroCarregado.h"
#include "routines/Recusa.h"
#include <QStringList>
// Requests to include or exclude lives of a company contract (`incexc`): the list, the checks, the save
// and delete with their audit rows, and the commission anticipation credited to a fixed producer.

#include "data/LinhasEmLotes.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <stdexcept>

// "C" CONCLUIDO, "E" EM ANDAMENTO, "N" NEGADO; any other letter: empty.
QString DescricaoStatusIncExc(const QString& letra);
// The statuses a request takes, as its list shows them.
QStringList StatusIncExc();

struct FiltroIncExc {
    bool exclusao = false; // kind "E" instead of "I"
    QDate inicio, fim;     // a period only when both are valid
    QString seguradora;    // trade name; empty = any
    QString empresa;       // part of the company name; empty = any
};

struct ComandoIncExc {
    QString texto;
    QVariantList valores;
};

// The list statement; the insurer must be a client's trade name (a Recusa otherwise).
ComandoIncExc SqlListaIncExc(const FiltroIncExc& filtro);
// The same rows read a batch at a time (data/LinhasEmLotes.h), for the printed list: kept for every row
// `valor` (the total), by batch `fantasia`, `proposta`, `nomeempresa`, `titular`, `nome`, `cpf`, `status`
// and the stored `data_gravada`, `dtnasc_gravada` and `idade_gravada`, which the report shows converted.
// The insurer as SqlListaIncExc (a Recusa when it is not a client's trade name).
ConsultaEmLotes ConsultaIncExcEmLotes(const FiltroIncExc& filtro);

// The request as the panel holds it (texts as typed).
struct IncExcDigitado {
    QString seguradora, processo, nomeEmpresa, titular, data, nome, cpf, dtnasc, idade, status, valor,
        ncartao;
};

// ValidaIncExc: the required fields in order, "Seguradora Deve Ser Preenchida" ... "Valor Deve Ser
// Preenchido", under "Erro de Preenchimento de Campo". Throws Recusa at the first failure (error icon).
void ValidaIncExc(const IncExcDigitado& d);

// The checks of Gravar on the request as typed (required fields, insurer, dates, age 0 to 150, one of
// the statuses, amount): the first refusal is thrown (Recusa on its field), nothing is written.
void ConfereIncExc(const IncExcDigitado& d);
// What the screen holds as loaded of the request whose list row (SqlListaIncExc's columns) it shows.
RegistroCarregado IncExcCarregada(const QSqlRecord& linha);
// "A solicitação de <nome> do processo <processo> foi alterada em outra estação: consulte-a de novo.",
// with the request as loaded.
QString MensagemIncExcAlterada(const RegistroCarregado& c);

// Gravar: checks again (ConfereIncExc) and then writes, with
// the audit row "INC/EXC" / "I", in one transaction. `codigo` 0 inserts a request of kind `tipo`
// ("I" or "E"); otherwise updates that request (its kind stays), only while it is still as `carregado`
// (the list's row the screen shows) holds it: another station's change or deletion since refuses it
// (RegistroAlterado, MensagemIncExcAlterada, nothing written); so does an insurer another station deleted
// since the screen listed it. Returns the request's code. Throws Recusa (nothing written) or ErroBanco.
int GravaIncExc(const IncExcDigitado& d, int codigo, const QString& tipo, const QString& operador,
                const RegistroCarregado& carregado = RegistroCarregado());

// Excluir: the delete and then its audit row "INC/EXC" / "E" (from the stored request), in one
// transaction. False when the request no longer exists. Refused as GravaIncExc's change when the
// request is no longer as `carregado` holds it (one deleted since included).
bool ExcluiIncExc(int codigo, const QString& operador,
                  const RegistroCarregado& carregado = RegistroCarregado());

// The producer account that receives the anticipations: setting "pme/produtor_antecipacao_inclusao"
// (or QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO), 245 by default.
int ProdutorAntecipacaoInclusao();
// The refusal when that producer is not registered (nothing is credited to a producer nobody has).
QString MensagemProdutorAntecipacaoAusente(int produtor);

// The checks of "Antecipar Comissão" on the stored request, before the question: the refusal message,
// or empty when it may go on. The producer of ProdutorAntecipacaoInclusao() must be registered.
QString ConfereAntecipacaoIncExc(int codigo);

enum class ResultadoAntecipacao { Creditada, JaCreditada, Recusada };
// The anticipation: the request locked, checked again (its producer too), the earlier credit looked for
// (same process and history: nothing more is done), the credit of the stored value to the producer of
// ProdutorAntecipacaoInclusao() and the audit row "CONTA_PRODUTOR" / "I", in one transaction. Refused:
// nothing written, and the reason in `recusa` when given. `carregado`, the request as the list shows it
// (IncExcCarregada): one whose value, process, beneficiary, insurer, kind or status another station changed
// since, or deleted, is refused (RegistroAlterado, MensagemIncExcAlterada), nothing written; empty, not
// compared.
ResultadoAntecipacao AntecipaIncExc(int codigo, int filial, const QString& operador,
                                    const QDate& hoje = QDate::currentDate(), QString* recusa = nullptr,
                                    const RegistroCarregado& carregado = RegistroCarregado());

// The insurers' trade names of both insurer lists of the screen, in name order. Throws ErroBanco.
QStringList SeguradorasIncExc();

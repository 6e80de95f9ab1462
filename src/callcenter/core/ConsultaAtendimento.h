#pragma once
// The call-center consult screen without its window: the filtered list, the colours of the
// appointments, the update of a contact with its caller, the delete, and the report's rows; and the
// two reports over the contacts: the sellers' ranking ("Curva ABC") and the count per origin (chart).

#include "callcenter/core/Atendimento.h"
#include "data/LinhasEmLotes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// --- The list --------------------------------------------------------------------------------------

// The filter bar as typed (names as in their boxes; empty = no filter).
struct FiltroConsultaAtendimento {
    QDate inicio, fim;
    bool agendamento = false; // by the next-contact date (`dataN`) instead of the record date
    QString filial, produto, seguradora, vendedor;
    QString resultado; // "EM NEGOCIAÇÃO", "NÃO VENDIDO", "VENDIDO": the first letter
    QString turno;     // "MANHÃ", ...: the first letter
    QString origem; // "CHAT", "CONTRATE", "ME LIGUE", "LIGAÇÃO", "SMARTZAP"; another text filters nothing
};

// The origin code of an origin name of the filters ("SMARTZAP" gives "5"); empty for any other text.
QString CodigoOrigemFiltro(const QString& nome);

// The list statement of the filter, ordered by date and time. A branch, product, insurer or seller
// that matches no row throws Recusa with that box's message.
ComandoAtendimento SqlConsultaAtendimentos(const FiltroConsultaAtendimento& filtro);
// The same contacts read a batch at a time (data/LinhasEmLotes.h), for the printed list: kept for every
// row the stored `vidas_gravadas` and `valor_gravado` (the totals); by batch the seller's and the
// caller's names as the list cuts them (`nomevendedor`, `nomecliente`), the product's, the insurer's,
// the request type's and the payment form's whole (`produto_nome`, `seguradora_nome`, `tiposol_nome`,
// `formapagto_nome`), `proposta`, `cpf_cnpj`, `obs`, and the stored `data_gravada`, `hora_gravada`,
// `fone_gravado`, `tipo`, `origem` and `resultado`, which the report shows converted. Refuses as
// SqlConsultaAtendimentos.
ConsultaEmLotes ConsultaAtendimentosEmLotes(const FiltroConsultaAtendimento& filtro);

// The colour of a row by its appointment (the later rule wins): no next contact black; next contact
// not later than tomorrow orange; earlier than today red; attended blue; otherwise the grid's own.
enum class CorAgendamento { Normal, Preto, Laranja, Vermelho, Azul };
CorAgendamento CorDoAgendamento(const QDate& dataN, const QDate& dataA, const QDate& hoje);

// --- Update and delete -----------------------------------------------------------------------------

// The record panel as typed.
struct AtendimentoEditado {
    int codigo = 0;  // the contact
    int cliente = 0; // its caller (0: none)
    QString telefone, nome, email;
    QString data, dataA, dataN; // date boxes' texts ("dd/MM/yyyy" or the empty mask)
    QString horaN;              // digits, "hhmm"
    QString tipoSolicitacao, produto, seguradora, formaPagto;
    QString tipoPlano; // item ("1-PME")
    QString turno;     // item ("MANHÃ")
    QString vidas, valor, proposta, cpfCnpj, obs;
    QString resultado; // "V", "N", "E"
    QString origem;    // "1" .. "5"
    // The contact as the list's row read it (AtendimentoCarregado) and its caller as the panel read it
    // (ChamadorAtendimento::carregado): the update is written only while both are still so.
    RegistroCarregado carregado, chamadorCarregado;
};

// What the screen holds as loaded of the contact whose list row (ColunasListaAtendimento) it shows.
RegistroCarregado AtendimentoCarregado(const QSqlRecord& linha);
// "O atendimento de <cliente> de <data> foi alterado em outra estação: consulte-o de novo.", with the
// contact as loaded.
QString MensagemAtendimentoAlterado(const RegistroCarregado& c);

// "Atualizar Registro": the audit row "CALL CENTER" / "A", the caller's name, e-mail and telephone and
// the contact, in one transaction. Numbers, dates and the hour are checked first (Recusa). Then the
// contact and its caller are checked against `a.carregado` and `a.chamadorCarregado`: another station's
// change or deletion of either since refuses the update (RegistroAlterado, MensagemAtendimentoAlterado or
// MensagemChamadorAlterado, nothing written). A name
// that matches no row (deleted or renamed at another station since its box's list was read) is refused
// with its box's message, naming the box (RegistroExcluido, nothing written); an empty box stores 0
// (empty for the payment type). An emptied date is stored empty. `hora`, `vendedor`, `cliente` and `empresa`
// stay. Throws ErroBanco.
void AtualizaAtendimento(const AtendimentoEditado& a, const QString& operador);

// The delete: the audit row "CALL CENTER" / "E" (seller, caller, date, origin and result of the row)
// and the row, in one transaction. False when the contact no longer exists. Refused as the update when
// the contact is no longer as `carregado` (the list's row) holds it, one deleted since included.
// Throws ErroBanco.
bool ExcluiAtendimento(int codigo, const QString& operador,
                       const RegistroCarregado& carregado = RegistroCarregado());

// --- The list's report and workbook ---------------------------------------------------------------

// The seventeen columns of the report and the workbook, in order: captions of the workbook's heading.
QStringList TitulosRelatorioAtendimento();
// A stored value as the report shows it: the time "hhmm" as "hh:mm" (none stays empty), the amount to
// the cent (none: 0).
QString HoraRelatorioAtendimento(const QString& hora);
double ValorRelatorioAtendimento(const QVariant& valor);
// The rows of a list statement as the report prints them: data (QDate), hora ("hh:mm"), nomevendedor,
// nomecliente, telefone (masked), nomeproduto, vidas (int), nomeseguradora, nometipo, nometiposol,
// pagtorm, valor (double), proposta, cpf_cnpj, nomeorigem, nomeresultado, obs; and the product's, insurer's,
// request type's and payment form's names whole (produto_nome, seguradora_nome, tiposol_nome,
// formapagto_nome), which the list's own columns cut to the grid's widths.
QList<QVariantMap> LinhasRelatorioAtendimento(const ComandoAtendimento& comando);
// The report's title: "Relatório de Cadastros do Call Center em " (or "Agendamentos") + start + " à " +
// end, and " - Turno: " + shift when one is chosen.
QString TituloRelatorioAtendimento(bool agendamento, const QString& inicio, const QString& fim,
                                   const QString& turno);

// --- "Curva ABC" -----------------------------------------------------------------------------------

enum class OpcaoCurvaAbc { Origem, Seguradora, Vendido, NaoVendido };

struct FiltroCurvaAbc {
    QString inicio, fim; // as typed (the title shows them so)
    bool agendamento = false;
    OpcaoCurvaAbc opcao = OpcaoCurvaAbc::Origem;
    QString filial, origem, resultado, turno, produto, seguradora, vendedor;
};

struct CurvaAbc {
    QString titulo;
    bool segundaColuna = false; // origin or insurer shown
    // One row per group, largest first: "vendedor" (apelido), "segunda" (origin or insurer), "qtd".
    QList<QVariantMap> linhas;
};

// The origin's name in the reports: "CHAT", "CONTRATE", "ME LIGUE", "LIGAÇÃO"; "N/I" for any other
// code ("5" included).
QString NomeOrigemRelatorio(const QString& codigo);

// Throws Recusa when a date is missing ("Preencha o Período!") or is no date, or when a
// branch, product, insurer or seller matches no row; ErroBanco.
CurvaAbc MontaCurvaAbc(const FiltroCurvaAbc& filtro);

// --- Chart per origin ------------------------------------------------------------------------------

enum class OpcaoGraficoOrigem { Geral, Vendido, NaoVendido };

struct BarraOrigem {
    QString rotulo;
    int quantidade = 0;
};
// One bar per origin code in the order the counts come (by code), labelled by NomeOrigemRelatorio.
QList<BarraOrigem> BarrasOrigem(const QList<QPair<QString, int>>& contagens);
// The counts per origin code of the period (by the record date).
QList<QPair<QString, int>> ContagemPorOrigem(const QDate& inicio, const QDate& fim, OpcaoGraficoOrigem opcao);
QString TituloGraficoOrigem(const QString& inicio, const QString& fim, OpcaoGraficoOrigem opcao);

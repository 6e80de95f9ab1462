#pragma once
// The search of the payables' consult tab. It does not combine filters freely: each option has a fixed
// table of supported filter combinations (which filters must be filled, which must be empty), tried in
// order; the first row that applies decides the list and its sums. With no filter filled the first three
// options run their quick lists (DocPagar.h). The tables are data (TabelaPesquisaPagar); one routine
// (PesquisaPagar) reads them. Every filter value is bound.

#include "data/RegistroCarregado.h"
#include "payables/core/DocPagar.h"
#include "routines/Recusa.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>

enum class OpcaoPagar { Vencidas, AVencer, EmAberto, Geral };

// The filters, as bits.
namespace FiltroPagar {
enum : int {
    Emissao = 0x1,
    Vencimento = 0x2,
    Pagamento = 0x4,
    Fornecedor = 0x8,      // the supplier's code field is filled
    FornecedorNome = 0x10, // the supplier's name label is filled (its exit found the code)
    Conta = 0x20,
    Tipo = 0x40,
    Documento = 0x80,
    Valor = 0x100,
    Autorizacao = 0x200,
};
}

// The filters as typed. A range counts as filled when its final date is typed.
struct FiltrosPagar {
    QString emissaoIni, emissaoFim; // date texts (dd/mm/yyyy, or the empty mask)
    QString venctoIni, venctoFim;
    QString pgtoIni, pgtoFim;
    QString fornecedor;     // supplier code as typed
    QString nomeFornecedor; // the supplier's name label
    QString conta;          // "Conta Gerencial" (prefix of `plconta`)
    QString tipo;           // the type list's text ("NF - NOTA FISCAL"): its first two characters
    QString documento;      // prefix of the number
    QString valor;          // amount as typed
    QString autorizacao;    // "S" / "N"
};
// The filled filters (FiltroPagar bits).
int FiltrosPreenchidos(const FiltrosPagar& f);

// The total labels of the tab, as bits.
namespace RotuloPagar {
enum : int { Vencidos = 0x1, Vencer = 0x2, Aberto = 0x4, Liquidados = 0x8, Total = 0x10 };
}

// One row of an option's table.
struct LinhaPesquisaPagar {
    enum class Base { Nenhuma, Aberto, Baixado, AbertoVencido, AbertoAVencer };
    enum class Soma {
        ListaRapida,     // the option's quick list
        Valor,           // one sum of what the documents count (ValorQueContaPagar)
        ValorPago,       // one sum of D.valorpago
        VencidoEAVencer, // "Em Aberto": an overdue and a to-come sum of D.valor
        Cinco            // five sums: overdue, to come and open of D.valor, settled of D.valorpago, all
    };
    int numero = 0;
    int preenchidos = 0; // FiltroPagar bits that must be filled
    int vazios = 0;      // FiltroPagar bits that must be empty
    Base base = Base::Nenhuma;
    Soma soma = Soma::Valor;
    int rotulos = 0; // RotuloPagar bits where a sum above 0 is shown (Valor, ValorPago)
    QString ordem;   // order line of the list
};
const QList<LinhaPesquisaPagar>& TabelaPesquisaPagar(OpcaoPagar opcao);
// The first row of the option's table that applies to the filled filters, or nullptr.
const LinhaPesquisaPagar* LinhaAplicavel(OpcaoPagar opcao, int preenchidos);

// A search refused before anything ran: the text is the message for the user.
// The search's refusals: a Recusa (the slot wrapper shows it) of a type of its own, so that a caller
// can tell them from the other refusals.
struct ErroPesquisaPagar : Recusa {
    using Recusa::Recusa;
};

// What a search did: the row that ran (0: none), the grid statement (after SelectGradePagar()) and the
// label texts (empty: the label stays empty).
struct ResultadoPesquisaPagar {
    int linha = 0;
    bool listaRapida = false;
    QString condicao;
    QVariantList valores;
    QString vencidos, vencer, aberto, liquidados, total;
    QString aviso; // no row applies: the message saying a filter (or another combination) is needed
};

// PesquisaPagar: runs the option's first applicable row in the scope (quick lists included).
// Throws ErroPesquisaPagar ("Fornecedor não Localizado" for a supplier code that is no number,
// "Data Inválida!" for a filled range with an impossible or missing date, the amount parser's message
// for a value that is no number) and ErroBanco.
ResultadoPesquisaPagar PesquisaPagar(OpcaoPagar opcao, const FiltrosPagar& filtros,
                                     const EscopoPagar& escopo);
// The label texts of that search as the documents stand now, computed as PesquisaPagar computes them but
// writing nothing (a quick list's overdue columns are taken as stored: TotalVencidosPagar): what the
// totals line shows when the search's list is read again after a write or a refusal. `linha` and
// `listaRapida` as PesquisaPagar gives them; no condition, no message. Throws ErroPesquisaPagar (as
// PesquisaPagar) and ErroBanco.
ResultadoPesquisaPagar TotaisPesquisaPagar(OpcaoPagar opcao, const FiltrosPagar& filtros,
                                           const EscopoPagar& escopo);

// --- Consult grid ------------------------------------------------------------------------------------

// The most rows the consult grid lists; the sums and the listings cover every row of the search.
constexpr int LimiteGradePagar = 2000;

// How a grid row is drawn: red when open and due before `hoje`, black when open and due later, blue
// when paid; bold when authorized ("S").
enum class CorDocumentoPagar { Vencido, AVencer, Pago };
CorDocumentoPagar CorDoDocumentoPagar(const QDate& vencto, const QDate& pgto, const QDate& hoje);

// A row of the consult grid (SelectGradePagar's columns) as what a command on it compares: the document
// as the list shows it (data/RegistroCarregado.h).
RegistroCarregado DocPagarListado(const QSqlRecord& linha);

// The columns F5 writes.
QStringList ColunasAutorizacaoPagar();

// F5 on the consult grid: the payment authorization of the document as the list shows it (`listado`,
// DocPagarListado): "S" when the list shows anything but "S", "N" when it shows "S", storing the server's
// date and the user. No audit row. The authorization the clerk saw is the one changed: refused
// (RegistroAlterado, MensagemDocumentoAlterado, nothing written) when the document is no longer as the
// list shows it (another station authorized it, changed, settled or deleted it since the list was read).
// Returns the document as written. Throws ErroBanco.
RegistroCarregado AutorizaPagamentoListado(const RegistroCarregado& listado, const QString& usuario);

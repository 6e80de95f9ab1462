/*
 * Reads, checks and writes payable documents and builds the quick lists of the open ones. Stored
 * rows become DocPagar values through DocPagarDoRegistro, and saves turn them back into
 * NovoDocPagar through paraGravar. Each save pairs the write with its audit row inside one
 * transaction. The quick lists first bring the overdue columns up to date for the scope, then hand
 * back a grid condition with its values and totals, committed together. The scope carries the
 * server's date and, unless the user's financial level is '5', the branch that every list and sum
 * is restricted to.
 */
#include "payables/core/DocPagar.h"

#include "routines/Digitado.h"

#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/ColunasDocumento.h"
#include "finance/DocumentoPagar.h"
#include "finance/Liquidacao.h"
#include "registries/core/Fornecedores.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

// The columns shared with the other documents are read by LeColunasDocumento; only the payables'
// own columns are read here. "fixa" is true only for exactly "S".
DocPagar DocPagarDoRegistro(const QSqlRecord& r) {
    const auto val = [&r](const char* c) { return r.value(QLatin1String(c)); };
    DocPagar d;
    LeColunasDocumento(r, d);
    d.fornecedor = ColunaLida::inteiro(val("fornecedor"));
    d.fixa = val("fixa").toString() == QLatin1String("S");
    d.pgtoI = Sql::data(val("pgtoI"));
    d.vlrjuros = Dinheiro::deColunaOpcional(val("vlrjuros"));
    d.percjuros = ColunaLida::taxa(val("percjuros"));
    d.multa = ColunaLida::taxa(val("multa"));
    d.descontopgto = Dinheiro::deColunaOpcional(val("descontopgto"));
    d.pagtoem = val("pagtoem").toString();
    return d;
}

namespace {

// The audit text of a document: its number (70 characters at most), a blank and the payee's name.
QString historico(const DocPagar& d) {
    // A missing or unknown payee leaves the name empty, so the text is the number followed by a
    // trailing blank.
    QString nome;
    if (d.fornecedor)
        nome = NomeDoFornecedor(*d.fornecedor).value_or(QString());
    return d.doc.left(70) + QLatin1Char(' ') + nome;
}

// The columns the screen edits, as the writer takes them: texts never NULL, the amount 0 when empty.
NovoDocPagar paraGravar(const DocPagar& d) {
    // Texts are cut to the column widths with Cabe: localcob 30, ag 10, contaCorrente 5 and obs
    // 120. An unset payee or amount becomes 0. The optional rates, bank and cheque pass as they
    // are; AlteraDocPagar replaces the unset ones with 0.
    NovoDocPagar n;
    n.fornecedor = d.fornecedor.value_or(0);
    n.fixa = d.fixa;
    n.tipo = d.tipo;
    n.doc = d.doc;
    n.emissao = d.emissao;
    n.vencto = d.vencto;
    n.pgtoI = d.pgtoI;
    n.valor = d.valor.value_or(Dinheiro());
    n.vlrjuros = d.vlrjuros;
    n.descontopgto = d.descontopgto;
    n.percjuros = d.percjuros;
    n.multa = d.multa;
    n.localcob = Cabe(d.localcob, 30);
    n.banco = d.banco;
    n.ag = Cabe(d.ag, 10);
    n.contaCorrente = Cabe(d.contaCorrente, 5);
    n.cheque = d.cheque;
    n.obs = Cabe(d.obs, 120);
    return n;
}

// The audit row gets 0 when the document has no amount.
double valorRastro(const DocPagar& d) {
    return d.valor ? d.valor->paraDouble() : 0.0;
}

// The branch condition of the scope, with its value.
void filial(const EscopoPagar& e, QString& texto, QVariantList& valores, const char* prefixo) {
    // The prefix is "D." for the joined list statement and empty for the one-table sum. With
    // branch 3 and "D." this appends " and (D.empresa = ?)" and the value 3.
    if (!e.filial)
        return;
    texto += QStringLiteral(" and (%1empresa = ?)").arg(QLatin1String(prefixo));
    valores << *e.filial;
}

// The date placeholder sits in `condicao`, before the branch one, so `hoje` is pushed first. For
// TotalVencidosPagar the statement reads "select sum(valor) from docpagar where (pgto is null) and
// (vencto < ?) and (empresa = ?)" with {hoje, filial}.
Dinheiro soma(const QString& expressao, const QString& condicao, const EscopoPagar& e, const QDate& hoje) {
    QString texto =
        QStringLiteral("select sum(%1) from docpagar where (pgto is null) and ").arg(expressao) + condicao;
    QVariantList valores{hoje};
    filial(e, texto, valores, "");
    const QVariant v = Sql::valor(texto, valores);
    return Dinheiro::deColuna(v);
}

// `condicao` must begin with " and". With `comData`, the date is pushed before the branch value,
// in the order of the placeholders, and the ordering clause goes last after the branch condition.
ListaRapidaPagar lista(const EscopoPagar& e, const QString& condicao, bool comData) {
    ListaRapidaPagar l;
    l.condicao = QStringLiteral("where (D.fornecedor=F.codigo) and (D.pgto is null)") + condicao;
    if (comData)
        l.valores << e.hoje;
    filial(e, l.condicao, l.valores, "D.");
    l.condicao += QStringLiteral(" order by D.vencto");
    return l;
}

// The overdue documents (`vencidos`) or those not yet due: their overdue columns brought up to date,
// the list and the sum of what they owe (with the charges for the overdue ones).
ListaRapidaPagar listaDoPrazo(const EscopoPagar& e, bool vencidos) {
    // The update of the overdue columns and the total are committed together; a failure rolls the
    // update back. The rows themselves are read later by the grid from the returned condition.
    Transacao t;
    if (vencidos)
        CalcularJurosVencidosPagar(e);
    else
        CalcularJurosAVencerPagar(e);
    ListaRapidaPagar l = lista(
        e, vencidos ? QStringLiteral(" and (D.vencto < ?)") : QStringLiteral(" and (D.vencto >= ?)"), true);
    (vencidos ? l.vencidos : l.vencer) = vencidos ? TotalVencidosPagar(e, true) : TotalAVencerPagar(e);
    t.commit();
    return l;
}

} // namespace

// The leading digit matters: the settlement stores only the first character of the chosen entry.
QStringList FormasPagamentoBaixa() {
    return {QStringLiteral("0-DINHEIRO"),      QStringLiteral("1-SAQUE"),
            QStringLiteral("2-CHEQUE"),        QStringLiteral("3-TRANSFERÊNCIA"),
            QStringLiteral("4-INTERNET"),      QStringLiteral("5-CARTÃO CRÉDITO"),
            QStringLiteral("6-CARTÃO DÉBITO"), QStringLiteral("7-DÉBITO AUTOMÁTICO"),
            QStringLiteral("8-OUTROS")};
}

// --- Reading and checks -----------------------------------------------------------------------------

QStringList TiposDocumentoPagar() {
    // Each entry is "codigo - descricao", ordered by code.
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, descricao FROM formapagto ORDER BY codigo"));
    while (q.next())
        r << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    return r;
}

std::optional<DocPagar> LeDocPagar(int cod) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM docpagar WHERE cod = ?"), {cod});
    if (!q.next())
        return std::nullopt;
    DocPagar d = DocPagarDoRegistro(q.record());
    // This is a snapshot of the whole row, tied also to the settlement as shown, so that later
    // checks against `carregado` refuse a document changed since.
    d.carregado = RegistroCarregado(QStringLiteral("docpagar"), QStringLiteral("cod"), q.record());
    DependeDaBaixaMostrada(d.carregado, TabelaDocumento::Pagar, cod);
    return d;
}

RegistroCarregado DocPagarCarregado(int cod) {
    // This is the same snapshot as LeDocPagar's without building the document. AlteraDocPagar uses
    // it to return the row as just written.
    RegistroCarregado c = CarregaRegistro(QStringLiteral("docpagar"), QStringLiteral("cod"), cod);
    DependeDaBaixaMostrada(c, TabelaDocumento::Pagar, cod);
    return c;
}

std::optional<QPair<QString, QString>> PlanoContaFornecedor(int codigo) {
    // Returns nullopt when the payee does not exist or its chart code matches no chart row,
    // because of the inner join.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT P.codigo, P.descricao FROM fornecedores F "
                                              "JOIN planocontas P ON P.codigo = F.planoconta "
                                              "WHERE F.codigo = ?"),
                               {codigo});
    if (!q.next())
        return std::nullopt;
    return qMakePair(q.value(0).toString(), q.value(1).toString());
}

bool DocumentoPagarJaLancado(const QString& doc, int fornecedor) {
    // Matches by number and payee whatever the document's state, settled or open.
    return Sql::existe(QStringLiteral("SELECT 1 FROM docpagar WHERE doc = ? AND fornecedor = ? LIMIT 1"),
                       {doc, fornecedor});
}

std::optional<int> DocumentoPagarDoCheque(int banco, const QString& ag, const QString& contaCorrente,
                                          int cheque) {
    // Returns the lowest key when several documents carry the cheque, and nullopt when none does.
    return Sql::inteiro(QStringLiteral("SELECT cod FROM docpagar WHERE banco = ? AND ag = ? AND "
                                       "ContaCorrente = ? AND cheque = ? ORDER BY cod LIMIT 1"),
                        {banco, ag, contaCorrente, cheque});
}

bool TipoChequePagar(const QString& tipo) {
    // Only exactly "CH" or "CP" qualify: case counts and blanks are not trimmed.
    return tipo == QLatin1String("CH") || tipo == QLatin1String("CP");
}

// --- Saves ------------------------------------------------------------------------------------------

namespace {
// A bill of zero or less could never be settled (a settlement refuses such amounts): it is not stored.
void recusaValorNaoPositivo(const DocPagar& d) {
    // An unset amount passes this check; InsereDocPagar refuses it on its own. The field name lets
    // the refusal point at the amount.
    if (d.valor && *d.valor <= Dinheiro())
        throw ErroDocPagar(MensagemValorNaoPositivo(d.valor->formata(), QStringLiteral("Valor R$")),
                           QStringLiteral("edvalor"));
}
} // namespace

int InsereDocPagar(const DocPagar& d, int empresa, const QString& operador) {
    // The required values are checked before any transaction opens.
    if (!d.fornecedor || d.tipo.trimmed().isEmpty() || !d.emissao.isValid() || !d.vencto.isValid() ||
        !d.valor)
        throw ErroDocPagar(QStringLiteral("Fornecedor, tipo, emissão, vencimento e valor são obrigatórios."));
    recusaValorNaoPositivo(d);
    // The row's operator is cut to 30 characters, while the audit row receives `operador` as
    // given.
    OperadorMovimento op = OperadorMovimento::agora(Cabe(operador, 30));
    NovoDocPagar n = paraGravar(d);
    n.empresa = empresa;
    n.operador = op;
    Transacao t;
    // The payee typed into the entry, still there (locked until the end): one another station deleted
    // since is refused on its field, for the clerk to type another (the writer confirms it again, with the
    // branch).
    Referencias::confere(
        QStringLiteral("docpagar"),
        {Referencias::Nomeado("fornecedor", *d.fornecedor, QString(), QStringLiteral("edfornecedor"))});
    // The new row's key is returned to the caller.
    const int cod = GravaDocPagar(n);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("I"), historico(d),
                   *d.fornecedor, valorRastro(d));
    t.commit();
    return cod;
}

std::optional<RegistroCarregado> AlteraDocPagar(const DocPagar& d, const QString& operador) {
    // Unlike the insert, there is no required-field check here; only a non-positive amount is
    // refused.
    recusaValorNaoPositivo(d);
    Transacao t;
    // The snapshot is compared first; a row that is gone then returns nullopt instead of a
    // refusal, nothing written.
    ConfereDocumentoCarregado(d.carregado);
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM docpagar WHERE cod = ? FOR UPDATE"), {d.cod}))
        return std::nullopt;
    // The document still as loaded, the payee typed into the entry still there (locked until the end): one
    // another station deleted since is refused on its field, for the clerk to type another.
    Referencias::confere(QStringLiteral("docpagar"),
                         {Referencias::Nomeado("fornecedor", d.fornecedor.value_or(0), QString(),
                                               QStringLiteral("edfornecedor"))});
    // The audit row is written before the change, both in the same transaction.
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("A"), historico(d),
                   d.fornecedor.value_or(0), valorRastro(d));
    // The screen's empty amounts, rates and numbers are written as 0.
    NovoDocPagar n = paraGravar(d);
    n.vlrjuros = d.vlrjuros.value_or(Dinheiro());
    n.descontopgto = d.descontopgto.value_or(Dinheiro());
    n.percjuros = d.percjuros.value_or(Taxa());
    n.multa = d.multa.value_or(Taxa());
    n.banco = d.banco.value_or(0);
    n.cheque = d.cheque.value_or(0);
    AlteraCadastroDocPagar(d.cod, n);
    // The row is read again before the commit, so the screen's next snapshot is exactly what was
    // written.
    RegistroCarregado gravado = DocPagarCarregado(d.cod);
    t.commit();
    return gravado;
}

void ExcluiDocPagar(const DocPagar& d, const QString& motivo, const QString& operador) {
    Transacao t;
    // A refused snapshot stops both the audit row and the deletion. An empty `carregado` is not
    // compared.
    ConfereDocumentoCarregado(d.carregado);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("E"), historico(d),
                   d.fornecedor.value_or(0), valorRastro(d), motivo);
    ApagaDocPagar(d.cod);
    t.commit();
}

// --- Overdue columns and the quick lists ----------------------------------------------------------

QString CondicaoDocPagarPorCodigo() {
    // Documents whose payee row is missing do not appear, because of the join.
    return QStringLiteral("where (D.fornecedor=F.codigo) and (D.cod = ?)");
}

QDate HojeNoServidor() {
    // The date comes from the database server, so every station counts overdue days from the same
    // day.
    return Sql::valor(QStringLiteral("SELECT CURDATE()")).toDate();
}

EscopoPagar EscopoDoUsuario(const QString& usuario, int filialAtual) {
    EscopoPagar e;
    e.hoje = HojeNoServidor();
    // Level '5' sees every branch; any other level is held to the current branch.
    if (NivelAcesso(usuario, QString::fromLatin1(Acesso::Financeiro)) != QLatin1Char('5'))
        e.filial = filialAtual;
    return e;
}

AtrasoPagar CalculaAtrasoPagar(const Dinheiro& valor, std::optional<Taxa> percjuros,
                               std::optional<Taxa> multa, int dias) {
    AtrasoPagar a;
    a.dias = dias;
    // The rate is prorated per day over a 30-day month. For 1000.00 with a factor of 0.03 and 10
    // days, that gives 1000 × 0.03 / 30 × 10 = 10.00. The fine is applied once, whatever the
    // number of days. An unset rate or fine is taken as Taxa().
    a.juros = valor.vezes(percjuros.value_or(Taxa()).fator() / 30 * dias);
    a.multa = multa.value_or(Taxa()).sobre(valor);
    a.valorAtraso = valor + a.juros + a.multa;
    return a;
}

int CalcularJurosVencidosPagar(const EscopoPagar& e) {
    // Only rows whose stored values differ are written (after the day's first list, none).
    return GravaAtrasoVencidosPagar(e.hoje, e.filial);
}

int CalcularJurosAVencerPagar(const EscopoPagar& e) {
    // Clears the overdue columns of the documents not yet due and returns the writer's count.
    return ZeraAtrasoAVencerPagar(e.hoje, e.filial);
}

QString SelectGradePagar() {
    // There is no where clause: callers append one starting with "where" and carrying
    // D.fornecedor=F.codigo, such as CondicaoDocPagarPorCodigo or ListaRapidaPagar::condicao.
    return QStringLiteral("select F.nome,D.doc,D.emissao,D.vencto,D.valor,D.tipo,D.localcob,"
                          "D.cod,D.atraso,D.valoratraso,D.juros1,D.multa1,"
                          "D.pgto,D.obs,D.valorpago,D.percjuros,D.multa,D.juros,D.desconto,D.Autorizado,"
                          "D.DataAutorizacao,D.AutorizadoPor "
                          "from fornecedores F, docpagar D ");
}

ListaRapidaPagar ConsultarVencidosPagar(const EscopoPagar& e) {
    return listaDoPrazo(e, true);
}

ListaRapidaPagar ConsultarAVencerPagar(const EscopoPagar& e) {
    return listaDoPrazo(e, false);
}

ListaRapidaPagar ConsultarEmAbertoPagar(const EscopoPagar& e) {
    Transacao t;
    // Both kinds of overdue columns are refreshed before the totals are read. Here the overdue
    // total is the plain amount, without charges, unlike the overdue quick list.
    CalcularJurosAVencerPagar(e);
    CalcularJurosVencidosPagar(e);
    ListaRapidaPagar l = lista(e, QString(), false);
    l.vencer = TotalAVencerPagar(e);
    l.vencidos = TotalVencidosPagar(e, false);
    t.commit();
    return l;
}

Dinheiro TotalVencidosPagar(const EscopoPagar& e, bool comEncargos) {
    // valoratraso is the column kept by CalcularJurosVencidosPagar; `valor` is the bare amount.
    return soma(comEncargos ? QStringLiteral("valoratraso") : QStringLiteral("valor"),
                QStringLiteral("(vencto < ?)"), e, e.hoje);
}

Dinheiro TotalAVencerPagar(const EscopoPagar& e) {
    // A document due today counts as not yet due (>=), matching the strict < of the overdue sum.
    return soma(QStringLiteral("valor"), QStringLiteral("(vencto >= ?)"), e, e.hoje);
}

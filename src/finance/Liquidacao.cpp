/*
 * Settles and unsettles receivable (docreceber) and payable (docpagar) documents, and writes the
 * cash movements and cost-centre split lines that go with a settlement. A settlement reads the
 * document with a locking read (LeDocumentoParaBaixa, TravaDocumentoParaBaixa) to learn whether it
 * is open, already settled or changed since it was shown. GravaLiquidacao checks the account and
 * chart code it names and fills the payment columns, and GravaMovimentoDaLiquidacao writes the
 * movement and ties it to the document. DesfazLiquidacao clears those columns,
 * EstornaMovimentoDaLiquidacao writes a reversing movement from what LeMovimentoDaBaixa reports,
 * and LeBaixaGravada rebuilds the settlement as written. Split lines are inserted or removed in
 * their own transaction, each with an audit row.
 */
#include "finance/Liquidacao.h"

#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/DocumentoReceber.h"
#include "routines/Documentos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// A blank description names no account. Otherwise the description is looked up in its stored form
// (NomeGravado), and when several accounts share it the lowest account code wins.
std::optional<QString> ContaDaDescricao(const QString& descricao) {
    if (descricao.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ? ORDER BY conta LIMIT 1"),
        {NomeGravado(descricao)});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// When ordenadas is false the rows come in whatever order the server returns them.
QStringList DescricoesContasCorrentes(bool ordenadas) {
    QSqlQuery q =
        Sql::executa(ordenadas ? QStringLiteral("SELECT descricao FROM contascorrente ORDER BY descricao")
                               : QStringLiteral("SELECT descricao FROM contascorrente"));
    QStringList descricoes;
    while (q.next())
        descricoes << q.value(0).toString();
    return descricoes;
}

QList<QPair<QString, QString>> ContasCorrentesDaBaixa(bool ordenadas) {
    QSqlQuery q = Sql::executa(
        ordenadas ? QStringLiteral("SELECT conta, descricao FROM contascorrente ORDER BY descricao")
                  : QStringLiteral("SELECT conta, descricao FROM contascorrente"));
    QList<QPair<QString, QString>> contas;
    while (q.next())
        contas.append({q.value(0).toString(), q.value(1).toString()});
    return contas;
}

QString DescricaoDoPlano(const QString& codigo) {
    return Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo})
        .toString();
}

bool ContaCorrenteExiste(const QString& conta) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM contascorrente WHERE conta = ?"), {conta});
}

// Only the first five characters are checked, the width the account is written with; a gone
// account is told on the cbconta field.
void ConfereContaDaBaixa(const QString& conta) {
    // The account the settlement's movement posts to, as that movement's writer names it.
    Referencias::confere(
        QStringLiteral("financeiro"),
        {Referencias::Nomeado("conta", conta.left(5), QString(), QStringLiteral("cbconta"))});
}

PlanoDaBaixa VerificaPlanoDaBaixa(const QString& codigo) {
    PlanoDaBaixa p;
    // A code of nine characters or fewer is not looked up: the result keeps its default situation
    // and has no description.
    if (codigo.size() <= 9)
        return p;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo});
    // A longer code that is absent from the chart is reported as NaoLocalizado.
    if (!q.next()) {
        p.situacao = PlanoDaBaixa::NaoLocalizado;
        return p;
    }
    p.situacao = PlanoDaBaixa::Localizado;
    p.descricao = q.value(0).toString();
    return p;
}

QString MensagemDocumentoAlterado(const QString& doc) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O documento ") + doc);
}

// The message names the document by its number with the surrounding blanks trimmed.
QSqlRecord ConfereDocumentoCarregado(const RegistroCarregado& c) {
    return ConfereCarregado(c,
                            MensagemDocumentoAlterado(c.valor(QStringLiteral("doc")).toString().trimmed()));
}

// The same check, run before the clerk is asked for a reason.
void ConfereDocumentoAntesDoMotivo(const RegistroCarregado& c) {
    ConfereCarregadoAntesDePerguntar(
        c, MensagemDocumentoAlterado(c.valor(QStringLiteral("doc")).toString().trimmed()));
}

namespace {

// Numbers as the server compares them: letter case and trailing blanks aside.
bool mesmoNumero(const QString& a, const QString& b) {
    // Only spaces are dropped, and only at the end: "AB12  " matches "ab12", but " AB12" does not.
    const auto semBrancosNoFim = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    return semBrancosNoFim(a).compare(semBrancosNoFim(b), Qt::CaseInsensitive) == 0;
}

bool comoMostrado(TabelaDocumento tabela, const QSqlRecord& r, const DocumentoMostrado& m) {
    const bool receber = tabela == TabelaDocumento::Receber;
    const auto coluna = [&r](const char* nome) { return r.value(QLatin1String(nome)); };
    // A receivable is compared by its liquido amount when that column has a value, and by valor
    // otherwise; a payable always by valor. A null valor counts as zero.
    const std::optional<Dinheiro> liquido =
        receber ? Dinheiro::deColunaOpcional(coluna("liquido")) : std::nullopt;
    const Dinheiro devido =
        liquido ? *liquido : Dinheiro::deColunaOpcional(coluna("valor")).value_or(Dinheiro());
    // The owner is the cliente of a receivable and the fornecedor of a payable.
    const int dono = coluna(receber ? "cliente" : "fornecedor").toInt();
    return mesmoNumero(coluna("doc").toString(), m.doc) && dono == m.dono && devido == m.devido;
}

} // namespace

DocumentoParaBaixa LeDocumentoParaBaixa(TabelaDocumento tabela, int cod,
                                        const std::optional<DocumentoMostrado>& mostrado) {
    // The table name is fixed here. A locking read: it waits for a station settling or changing the row
    // and then reads the row as that station committed it.
    const QString sql = tabela == TabelaDocumento::Receber
                            ? QStringLiteral("SELECT * FROM docreceber WHERE cod = ? FOR UPDATE")
                            : QStringLiteral("SELECT * FROM docpagar WHERE cod = ? FOR UPDATE");
    QSqlQuery q = Sql::executa(sql, {cod});
    DocumentoParaBaixa d;
    // A missing row returns the default situation and an empty record.
    if (!q.next())
        return d;
    d.registro = q.record();
    // A payment date decides first: a settled document is Baixado even when its number, owner or
    // amount also differ. The shown values are compared only when the caller passed them.
    if (Sql::data(d.registro.value(QStringLiteral("pgto"))).isValid())
        d.situacao = SituacaoParaBaixa::Baixado;
    else if (mostrado && !comoMostrado(tabela, d.registro, *mostrado))
        d.situacao = SituacaoParaBaixa::Alterado;
    else
        d.situacao = SituacaoParaBaixa::EmAberto;
    return d;
}

SituacaoParaBaixa TravaDocumentoParaBaixa(TabelaDocumento tabela, int cod) {
    // No shown values are passed, so the result is only Baixado or EmAberto, with the row locked.
    return LeDocumentoParaBaixa(tabela, cod).situacao;
}

void GravaLiquidacao(TabelaDocumento tabela, int cod, const Liquidacao& l) {
    // The account and the chart code the settlement names, as its movement names them; one gone is told
    // on the settlement panel's field the clerk picks another in.
    using N = Referencias::Nomeado;
    Referencias::confere(tabela == TabelaDocumento::Receber ? QStringLiteral("docreceber")
                                                            : QStringLiteral("docpagar"),
                         {N("conta", l.conta.left(5), QString(), QStringLiteral("cbconta")),
                          N("planoconta", l.planoconta.left(10), QString(), QStringLiteral("edplanoconta"))});
    GravaBaixaSemMovimento(tabela, cod);
    if (tabela == TabelaDocumento::Receber) {
        // A receivable also drops its late-payment figures, and valoratraso takes the net amount.
        // The interest's chart code and obsI are written empty.
        Sql::executa(QStringLiteral("UPDATE docreceber SET conta = ?, planoconta = ?, pgto = ?, juros = ?, "
                                    "planojuros = '', desconto = ?, valorpago = ?, obsI = '', docorigem = ?, "
                                    "atraso = NULL, juros1 = NULL, multa1 = NULL, valoratraso = liquido "
                                    "WHERE cod = ?"),
                     {l.conta.left(5), l.planoconta.left(10), l.pgto, l.juros.paraDouble(),
                      l.desconto.paraDouble(), l.valorPago.paraDouble(), l.docorigem.left(15), cod});
        return;
    }
    // A payable empties its cost centre, takes obs from the settlement cut to 120 characters, and
    // records how it was paid as a single letter.
    Sql::executa(QStringLiteral("UPDATE docpagar SET conta = ?, centrocusto = '', planoconta = ?, pgto = ?, "
                                "juros = ?, planojuros = '', desconto = ?, valorpago = ?, obs = ?, "
                                "docorigem = ?, pagtoem = ? WHERE cod = ?"),
                 {l.conta.left(5), l.planoconta.left(10), l.pgto, l.juros.paraDouble(),
                  l.desconto.paraDouble(), l.valorPago.paraDouble(), l.obs.left(120), l.docorigem.left(15),
                  l.pagtoem.left(1), cod});
}

void DesfazLiquidacao(TabelaDocumento tabela, int cod) {
    ApagaBaixaMovimento(tabela, cod);
    if (tabela == TabelaDocumento::Receber) {
        // The columns go back to NULL, not to the empty texts that GravaLiquidacao wrote.
        Sql::executa(QStringLiteral("UPDATE docreceber SET conta = NULL, planoconta = NULL, pgto = NULL, "
                                    "juros = NULL, planojuros = NULL, desconto = NULL, valorpago = NULL, "
                                    "obsI = NULL, docorigem = NULL WHERE cod = ?"),
                     {cod});
        // Open again: the charges the latest search gives it, which that search's writing may not visit.
        EncargosDoAlvoNoDocReceber(cod);
        return;
    }
    Sql::executa(QStringLiteral("UPDATE docpagar SET conta = NULL, centrocusto = NULL, planoconta = NULL, "
                                "pgto = NULL, juros = NULL, planojuros = NULL, desconto = NULL, "
                                "valorpago = NULL, obsI = NULL, docorigem = NULL WHERE cod = ?"),
                 {cod});
}

MovimentoFinanceiro MovimentoDaLiquidacao(const Liquidacao& l, TipoMovimento tipo, const Dinheiro& valor,
                                          const QString& historico, const QString& doc) {
    // Account, date, direction, amount, history, number, origin, chart code; no operator.
    return MovimentoFinanceiro{l.conta, l.pgto,      tipo,         valor,        historico,
                               doc,     l.docorigem, l.planoconta, std::nullopt, false};
}

int GravaMovimentoDaLiquidacao(TabelaDocumento tabela, int cod, const MovimentoFinanceiro& m) {
    // The movement is written first so that its code can be tied to the document's settlement.
    const int codigo = GravaMovimento(m);
    GravaBaixaComMovimento(tabela, cod, codigo);
    return codigo;
}

bool EstornaMovimentoDaLiquidacao(TabelaDocumento tabela, int cod, const BaixaGravada& g,
                                  const Dinheiro& semChave, const QString& historico) {
    const bool pagar = tabela == TabelaDocumento::Pagar;
    const MovimentoDaBaixa postado = LeMovimentoDaBaixa(tabela, cod);
    switch (postado.origem) {
    // Nothing was posted, so nothing is reversed, and false tells the caller so.
    case MovimentoDaBaixa::Origem::Nenhum:
        return false;
    // A movement exists but no key names it. The reversal is rebuilt from the stored settlement on
    // its account, using the caller's amount semChave: Estorno for a payable, Debito for a
    // receivable.
    case MovimentoDaBaixa::Origem::SemChave: {
        MovimentoFinanceiro m = MovimentoDaLiquidacao(
            g.liquidacao, pagar ? TipoMovimento::Estorno : TipoMovimento::Debito, semChave, historico, g.doc);
        m.estorno = true;
        GravaMovimento(m);
        return true;
    }
    case MovimentoDaBaixa::Origem::Movimento:
        break;
    }
    // A keyed movement is mirrored with its own amount and account. A credit is undone by a debit,
    // and anything else by Estorno on a payable or Credito on a receivable. For example, a
    // receivable posted as Credito 100,00 on account 00012 gets a Debito 100,00 on 00012.
    const bool credito = postado.tipo == TipoMovimento::Credito;
    MovimentoFinanceiro m = MovimentoDaLiquidacao(
        g.liquidacao,
        credito ? TipoMovimento::Debito : (pagar ? TipoMovimento::Estorno : TipoMovimento::Credito),
        postado.valor, historico, g.doc);
    m.conta = postado.conta;
    m.estorno = true;
    GravaMovimento(m);
    return true;
}

std::optional<BaixaGravada> LeBaixaGravada(TabelaDocumento tabela, int cod) {
    // The table names are fixed here.
    const QString sql =
        tabela == TabelaDocumento::Receber
            ? QStringLiteral("SELECT D.doc, D.cliente, C.nome, D.conta, D.pgto, D.valorpago, D.planoconta, "
                             "D.docorigem, D.N_Numero, D.juros "
                             "FROM docreceber D LEFT JOIN clientes C ON C.codigo = D.cliente "
                             "WHERE D.cod = ? FOR UPDATE")
            : QStringLiteral(
                  "SELECT D.doc, D.fornecedor, F.nome, D.conta, D.pgto, D.valorpago, D.planoconta, "
                  "D.docorigem, D.valor, D.juros "
                  "FROM docpagar D LEFT JOIN fornecedores F ON F.codigo = D.fornecedor "
                  "WHERE D.cod = ? FOR UPDATE");
    QSqlQuery q = Sql::executa(sql, {cod});
    // Nothing for a document that is gone.
    if (!q.next())
        return std::nullopt;
    const auto texto = [&q](int coluna) { return q.value(coluna).toString(); };
    // Account, chart code, payment date, amount paid, interest, no discount, origin document.
    const Liquidacao l{texto(3),
                       texto(6),
                       Sql::data(q.value(4)),
                       Dinheiro::deDouble(q.value(5).toDouble()),
                       Dinheiro::deDouble(q.value(9).toDouble()),
                       Dinheiro(),
                       texto(7),
                       QString(),
                       QString()};
    const bool receber = tabela == TabelaDocumento::Receber;
    // Column 8 means something different in each table. A payable's valor fills the amount field
    // and a receivable's N_Numero fills the text field; each leaves the other empty.
    return BaixaGravada{texto(0),
                        q.value(1).toInt(),
                        texto(2),
                        l,
                        receber ? Dinheiro() : Dinheiro::deDouble(q.value(8).toDouble()),
                        receber ? texto(8) : QString()};
}

int InsereLinhaDoRateio(const LinhaCentroCusto& l, const QString& rastro, const QString& operador,
                        const RegistroCarregado& documento) {
    Transacao t;
    // The settlement the line splits, as the screen showed it: one another station cancelled (or wrote
    // again, with a movement of its own: the loaded document depends on the one it showed) since is no
    // payment this line splits.
    ConfereDocumentoCarregado(documento.soColunas({QStringLiteral("doc"), QStringLiteral("pgto"),
                                                   QStringLiteral("valorpago"), QStringLiteral("conta")}));
    // The line is written in the same transaction as the check, so no line is written for a
    // document that changed.
    const int codigo = GravaCentroCusto(l);
    // The audit row takes the money in when set, otherwise the money out, otherwise zero.
    RegistraRastro(operador, QString::fromLatin1(RotinaCentroCusto), QStringLiteral("I"), rastro, 0,
                   l.entrada ? *l.entrada : l.saida.value_or(Dinheiro()));
    t.commit();
    return codigo;
}

bool ExcluiLinhaDoRateio(TipoCentroCusto tipo, int codigo, const QString& motivo, const QString& operador,
                         const RegistroCarregado& linha) {
    Transacao t;
    // The line must still be as it was loaded; this is checked before anything is read or written.
    ConfereCarregado(linha, MensagemLinhaCentroCustoAlterada(linha));
    // The column of the line's amount is fixed here.
    QSqlQuery q = Sql::executa(
        tipo == TipoCentroCusto::Recebimento
            ? QStringLiteral("SELECT historico, entrada FROM centrocusto WHERE codigo = ? FOR UPDATE")
            : QStringLiteral("SELECT historico, saida FROM centrocusto WHERE codigo = ? FOR UPDATE"),
        {codigo});
    // A line gone since it was loaded returns false; the transaction is left uncommitted, and
    // nothing is written.
    if (!q.next())
        return false;
    // The audit row is written before the delete, with the history cut to 70 characters and the
    // clerk's reason attached.
    RegistraRastro(operador, QString::fromLatin1(RotinaCentroCusto), QStringLiteral("E"),
                   q.value(0).toString().left(70), 0, q.value(1).toDouble(), motivo);
    ExcluiCentroCusto(codigo);
    t.commit();
    return true;
}

void ConfereLinhaDoRateioAntesDoMotivo(const RegistroCarregado& linha) {
    // The same loaded-row check, run before the clerk is asked for the reason for the deletion.
    ConfereCarregadoAntesDePerguntar(linha, MensagemLinhaCentroCustoAlterada(linha));
}

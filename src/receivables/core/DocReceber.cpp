/*
 * Reads, saves and searches receivable documents in `docreceber`. A read builds a DocReceber from
 * the full row and keeps that row as loaded (RegistroCarregado). A change or delete then opens a
 * Transacao, confirms the row is still as loaded, writes, adds its audit row through
 * RegistraRastro and commits. The charges part reads the rates, holds a named database lock for
 * the lifetime of a TravaEncargos, and builds a search's target. The grid part returns SQL
 * fragments that callers join with their conditions and bound values. The remainder of a partial
 * payment maps the paid document's columns into a DocumentoPorConta inside the caller's
 * transaction.
 */
#include "receivables/core/DocReceber.h"

#include "access/Rastro.h"
#include "data/LeituraColunas.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/ColunasDocumento.h"
#include "finance/DocumentoPorConta.h"
#include "finance/DocumentoReceber.h"
#include "finance/Liquidacao.h"
#include "routines/TextoValor.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

// The shared document columns come from LeColunasDocumento, then the receivable-only ones. A NULL
// `liquido` stays nullopt, so liquidoOuValor falls back to the value.
DocReceber DocReceberDoRegistro(const QSqlRecord& r) {
    const auto val = [&r](const char* c) { return r.value(QLatin1String(c)); };
    DocReceber d;
    LeColunasDocumento(r, d);
    d.cliente = ColunaLida::inteiro(val("cliente"));
    d.nf = val("nf").toString();
    d.liquido = Dinheiro::deColunaOpcional(val("liquido"));
    d.nossoNumero = val("N_Numero").toString();
    d.notafiscal = val("notafiscal").toString();
    d.parc = val("parc").toInt();
    d.vendedor = val("vendedor").toInt();
    return d;
}

namespace {

// The audit text of the entry tab: number, client name and bank collection number, joined by blanks.
QString historico(const DocReceber& d) {
    QString nome;
    // The name is looked up only when a client is set; an unknown client gives an empty name, so
    // doc "123" with number "0045" yields "123  0045", both blanks kept.
    if (d.cliente)
        nome = NomeCliente(*d.cliente).value_or(QString());
    return d.doc + QLatin1Char(' ') + nome + QLatin1Char(' ') + d.nossoNumero;
}

// The entry tab's columns as the writer takes them: texts never NULL, the net amount the value when
// empty.
NovoDocReceber paraGravar(const DocReceber& d) {
    NovoDocReceber n;
    n.tipo = d.tipo;
    n.doc = d.doc;
    n.emissao = d.emissao;
    n.vencto = d.vencto;
    // An empty value is written as a default Dinheiro, while the net amount takes the value when
    // it is empty.
    n.valor = d.valor.value_or(Dinheiro());
    n.liquido = d.liquidoOuValor();
    // Each text goes through Cabe with its column width: 30, 10, 5, 15 and 150.
    n.localcob = Cabe(d.localcob, 30);
    n.ag = Cabe(d.ag, 10);
    n.contaCorrente = Cabe(d.contaCorrente, 5);
    n.nf = Cabe(d.nf, 15);
    n.obs = Cabe(d.obs, 150);
    return n;
}

double valorRastro(const DocReceber& d) {
    // Both net and value empty give 0.0 in the audit row.
    const auto v = d.liquidoOuValor();
    return v ? v->paraDouble() : 0.0;
}

// Named after the database by the shared lock: "<database>.docreceber_encargos".
const QString kLock = QStringLiteral("docreceber_encargos");

} // namespace

// --- Reading and checks -----------------------------------------------------------------------------

std::optional<DocReceber> LeDocReceber(int cod) {
    // Every column is selected so that DocReceberDoRegistro and the loaded record see the same
    // full row.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM docreceber WHERE cod = ?"), {cod});
    if (!q.next())
        return std::nullopt;
    DocReceber d = DocReceberDoRegistro(q.record());
    d.carregado = RegistroCarregado(QStringLiteral("docreceber"), QStringLiteral("cod"), q.record());
    // Besides the columns, the loaded state also depends on the movement the settlement posted, so
    // a later compare catches a settlement changed elsewhere.
    DependeDaBaixaMostrada(d.carregado, TabelaDocumento::Receber, cod);
    return d;
}

RegistroCarregado DocReceberCarregado(int cod) {
    RegistroCarregado c = CarregaRegistro(QStringLiteral("docreceber"), QStringLiteral("cod"), cod);
    DependeDaBaixaMostrada(c, TabelaDocumento::Receber, cod);
    return c;
}

std::optional<QString> NomeCliente(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool FormaPagamentoValida(const QString& codigo) {
    // An empty code is refused without querying.
    if (codigo.isEmpty())
        return false;
    return Sql::existe(QStringLiteral("SELECT 1 FROM formapagto WHERE codigo = ?"), {codigo});
}

QStringList ItensFormaPagamento() {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, descricao FROM formapagto ORDER BY codigo"));
    while (q.next())
        r << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    return r;
}

bool DocumentoJaLancado(const QString& doc, int cliente) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM docreceber WHERE doc = ? AND cliente = ? LIMIT 1"),
                       {doc, cliente});
}

std::optional<int> DocumentoDoCheque(int banco, const QString& ag, const QString& contaCorrente, int cheque) {
    // With several matches, the lowest key is returned.
    const QVariant v = Sql::valor(QStringLiteral("SELECT cod FROM docreceber WHERE banco = ? AND ag = ? AND "
                                                 "ContaCorrente = ? AND cheque = ? ORDER BY cod LIMIT 1"),
                                  {banco, ag, contaCorrente, cheque});
    // Invalid means no row, null means a NULL key; both give nullopt.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool TipoCheque(const QString& tipo) {
    return tipo == QLatin1String("CH") || tipo == QLatin1String("CP");
}

// --- Saves ------------------------------------------------------------------------------------------

int InsereDocReceber(const DocReceber& d, int empresa, const QString& operador) {
    // The checks run before the transaction opens, so a refusal touches nothing.
    if (!d.cliente || d.tipo.isEmpty() || !d.emissao.isValid() || !d.vencto.isValid() || !d.valor)
        throw ErroDocReceber(QStringLiteral("Cliente, tipo, emissão, vencimento e valor são obrigatórios."));
    NovoDocReceber n = paraGravar(d);
    n.cliente = *d.cliente;
    n.empresa = empresa;
    n.banco = d.banco;
    n.cheque = d.cheque;
    // An empty bank collection number stays NULL.
    n.nossoNumero = d.nossoNumero.isEmpty() ? QString() : d.nossoNumero;
    // The reference check, the insert and the audit row share this transaction, committed only at
    // the end.
    Transacao t;
    // The client typed into the entry, still there (locked until the end): one another station deleted
    // since is refused on its field, for the clerk to type another (the writer confirms it again, with the
    // branch).
    Referencias::confere(QStringLiteral("docreceber"), {Referencias::Nomeado("cliente", n.cliente, QString(),
                                                                             QStringLiteral("edcliente"))});
    // GravaDocReceber returns the new key, which is also what the caller gets back.
    const int cod = GravaDocReceber(n);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("I"), historico(d),
                   *d.cliente, valorRastro(d));
    t.commit();
    return cod;
}

RegistroCarregado AlteraDocReceber(const DocReceber& d, const QString& operador) {
    // The amount due is taken before the transaction and written as the net amount, so an empty
    // net becomes the value.
    const auto liquido = d.liquidoOuValor();
    Transacao t;
    // The loaded-row check comes before anything is built or written, so a row changed elsewhere
    // is refused first.
    ConfereDocumentoCarregado(d.carregado);
    // The screen's empty client, bank and cheque are written as 0.
    NovoDocReceber n = paraGravar(d);
    n.cliente = d.cliente.value_or(0);
    // The document still as loaded, the client typed into the entry still there (locked until the end): one
    // another station deleted since is refused on its field, for the clerk to type another.
    Referencias::confere(QStringLiteral("docreceber"), {Referencias::Nomeado("cliente", n.cliente, QString(),
                                                                             QStringLiteral("edcliente"))});
    n.banco = d.banco.value_or(0);
    n.cheque = d.cheque.value_or(0);
    // Unlike the insert, an empty bank collection number is written as an empty text cut to 20,
    // not as NULL.
    n.nossoNumero = Cabe(d.nossoNumero, 20);
    n.liquido = liquido.value_or(Dinheiro());
    AlteraCadastroDocReceber(d.cod, n);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("A"), historico(d),
                   d.cliente.value_or(0), valorRastro(d));
    // The row is reloaded inside the transaction, so the returned record is exactly what this
    // change wrote.
    RegistroCarregado gravado = RecarregaRegistro(d.carregado);
    t.commit();
    return gravado;
}

void ExcluiDocReceber(const DocReceber& d, const QString& motivo, const QString& operador) {
    Transacao t;
    ConfereDocumentoCarregado(d.carregado);
    ApagaDocReceber(d.cod);
    // The audit text uses the screen's copy `d`, since the row is already gone.
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("E"), historico(d),
                   d.cliente.value_or(0), valorRastro(d), motivo);
    t.commit();
}

// --- Overdue charges --------------------------------------------------------------------------------

TaxasAtraso LeTaxasAtraso() {
    TaxasAtraso t;
    // Only the first row of `parametros` is read; NULL rates read 0.
    LePrimeiraLinha(QStringLiteral("SELECT Juros1, Multa1 FROM parametros LIMIT 1"), {}, t.juros1, t.multa1);
    return t;
}

QDate DataServidor() {
    // The server's date, not the station's, so every station uses the same reference date.
    return Sql::valor(QStringLiteral("SELECT CURDATE()")).toDate();
}

ErroTravaEncargos::ErroTravaEncargos() : Recusa(mensagem(), QString(), Recusa::Icone::Aviso) {}

QString ErroTravaEncargos::mensagem() {
    return QStringLiteral("Outra estação está gravando os encargos de atraso dos documentos a receber. Tente "
                          "novamente.");
}

TravaEncargos::TravaEncargos(int segundos) {
    // Waits up to `segundos`; a failure throws, so a constructed guard always holds the lock until
    // its destructor releases it.
    if (!Sql::pegaTravaDoBanco(kLock, segundos))
        throw ErroTravaEncargos();
}

QString TravaEncargos::nome() {
    return kLock;
}

TravaEncargos::~TravaEncargos() {
    Sql::soltaTravaDoBanco(kLock);
}

AlvoEncargosReceber AlvoEncargos(bool calcula, const QDate& referencia, std::optional<int> cliente) {
    AlvoEncargosReceber a;
    a.calcula = calcula;
    a.referencia = referencia;
    a.cliente = cliente;
    // Rates are read only for a computing target; a reset target leaves them at their defaults.
    if (calcula) {
        const TaxasAtraso t = LeTaxasAtraso();
        a.juros1 = t.juros1.paraDouble();
        a.multa1 = t.multa1.paraDouble();
    }
    return a;
}

// --- The search grid --------------------------------------------------------------------------------

QString CondicaoDocReceberPorCodigo() {
    // One bound value: the key.
    return QStringLiteral("where (D.cliente=C.codigo) and (D.cod = ?)");
}

QString CondicaoDocReceberVencidoPorCodigo() {
    // Two bound values, in order: the reference date, then the key.
    return QStringLiteral("where (D.cliente=C.codigo) and (D.pgto is null) and (D.vencto<?) and (D.cod = ?)");
}

QString ApelidoVendedorReceber(int codigo) {
    // With no such seller the value is invalid and reads as an empty text.
    return Sql::valor(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {codigo})
        .toString();
}

QString SelectGradeReceber() {
    return QStringLiteral("select C.fantasia as nome,D.doc,D.emissao,D.vencto,D.liquido as valor,"
                          "D.tipo,D.cod,D.atraso,D.valoratraso,D.juros1,D.multa1,"
                          "D.pgto,D.valorpago,D.N_numero,D.cliente,D.nf,D.parc "
                          "from clientes C, docreceber D ");
}

// ColunasEncargosReceber appends its values here, ahead of the where clause, so a caller must add
// its condition values after them.
QString SelectGradeReceber(const AlvoEncargosReceber& alvo, QVariantList* valores) {
    return QStringLiteral("select C.fantasia as nome,D.doc,D.emissao,D.vencto,D.liquido as valor,"
                          "D.tipo,D.cod,") +
           ColunasEncargosReceber(alvo, valores) +
           QStringLiteral(",D.pgto,D.valorpago,D.N_numero,D.cliente,D.nf,D.parc "
                          "from clientes C, docreceber D ");
}

SituacaoDocumento SituacaoDoDocumento(const QDate& vencto, const QDate& pgto, const QString& nossoNumero,
                                      const QDate& referencia) {
    // Paid is checked first: a document settled after its due date shows as Pago, not Vencido.
    if (pgto.isValid())
        return SituacaoDocumento::Pago;
    if (vencto.isValid() && vencto < referencia)
        return SituacaoDocumento::Vencido;
    // A number of blanks only counts as none.
    return nossoNumero.trimmed().isEmpty() ? SituacaoDocumento::AVencer : SituacaoDocumento::BoletoGerado;
}

// --- Access -----------------------------------------------------------------------------------------

int ComandosReceber(QChar financeiro, QChar posvenda) {
    using namespace ComandoReceber;
    // Order matters: finance "5" wins over post-sale "5"; finance "2" with post-sale "5" gets
    // none.
    if (financeiro == QLatin1Char('5'))
        return Novo | Alterar | Excluir | Baixar;
    if (financeiro == QLatin1Char('1'))
        return 0;
    if (posvenda == QLatin1Char('5'))
        return 0;
    if (financeiro == QLatin1Char('2'))
        return Novo;
    if (financeiro == QLatin1Char('3'))
        return Novo | Alterar;
    if (financeiro == QLatin1Char('4'))
        return Novo | Alterar | Excluir;
    return 0;
}

// --- The remainder of a partial payment -------------------------------------------------------------

QString GeraDocumentoPorConta(const DocReceber& pago, const Dinheiro& valorPago, const QDate& dataPagto) {
    // Example: net 100.00 received 60.00 gives a remainder of 40.00 for both value and net, and
    // the note shows 100.00.
    const Dinheiro devido = pago.liquidoOuValor().value_or(Dinheiro());
    const Dinheiro resto = devido - valorPago;
    DocumentoPorConta d;
    d.tabela = TabelaDocumento::Receber;
    d.codPago = pago.cod;
    d.numeroPago = pago.doc;
    d.valorPago = valorPago;
    auto& c = d.colunas;
    // Optional columns are added only when the paid document has them; otherwise the new row gets
    // no value for them.
    if (pago.cliente)
        c.append({QStringLiteral("cliente"), *pago.cliente});
    if (!pago.tipo.isEmpty())
        c.append({QStringLiteral("tipo"), Cabe(pago.tipo, 2)});
    c.append({QStringLiteral("obs"), Cabe(QStringLiteral("DOC. GERADO POR PAGTO. POR CONTA DO DOC. ") +
                                              pago.doc + QStringLiteral(" - VLR R$ ") + devido.formata(),
                                          150)});
    // The remainder's emission is the payment date, and only when the paid document had an
    // emission date.
    if (pago.emissao.isValid())
        c.append({QStringLiteral("emissao"), dataPagto});
    if (pago.vencto.isValid())
        c.append({QStringLiteral("vencto"), pago.vencto});
    if (pago.valor)
        c.append({QStringLiteral("valor"), resto.paraDouble()});
    if (pago.liquido)
        c.append({QStringLiteral("liquido"), resto.paraDouble()});
    c.append({QStringLiteral("localcob"), Cabe(pago.localcob, 30)});
    c.append({QStringLiteral("N_Numero"), Cabe(pago.nossoNumero, 20)});
    c.append({QStringLiteral("ag"), Cabe(pago.ag, 10)});
    c.append({QStringLiteral("ContaCorrente"), Cabe(pago.contaCorrente, 5)});
    if (pago.banco)
        c.append({QStringLiteral("banco"), *pago.banco});
    if (pago.cheque)
        c.append({QStringLiteral("cheque"), *pago.cheque});
    QString numero;
    // GravaDocumentoPorConta fills `numero` with the new document's number, which is returned.
    GravaDocumentoPorConta(d, &numero);
    return numero;
}

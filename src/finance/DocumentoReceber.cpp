#include "finance/DocumentoReceber.h"

#include "data/Dm.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/ValorColuna.h"

#include <QSet>
#include <QSqlError>
#include <QStringList>
#include <algorithm>

using namespace ValorColuna;

namespace {

const QString kInsere = QStringLiteral(
    "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, empresa, vendedor, parc, "
    "produto, nf, obs, pgto, valorpago, conta, docorigem, localcob, N_Numero, banco, ag, ContaCorrente, "
    "cheque, valoratraso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A document settled when inserted holds no overdue charges: its amount with them is the net amount.
QVariantList valoresInsere(const NovoDocReceber& d) {
    return {d.cliente,
            textoObrigatorio(d.tipo, 2),
            textoObrigatorio(d.doc, 15),
            Sql::dataOuZero(d.emissao),
            Sql::dataOuZero(d.vencto),
            d.valor.paraDouble(),
            valor(d.liquido),
            inteiro(d.empresa),
            inteiro(d.vendedor),
            inteiro(d.parc),
            textoComoVeio(d.produto, 2),
            textoComoVeio(d.nf, 15),
            textoComoVeio(d.obs, 150),
            Sql::dataOuNulo(d.pgto),
            valor(d.valorpago),
            textoComoVeio(d.conta, 5),
            textoComoVeio(d.docorigem, 15),
            textoComoVeio(d.localcob, 30),
            textoComoVeio(d.nossoNumero, 20),
            inteiro(d.banco),
            textoComoVeio(d.ag, 10),
            textoComoVeio(d.contaCorrente, 5),
            inteiro(d.cheque),
            d.pgto.isValid() ? valor(d.liquido) : QVariant(QMetaType(QMetaType::Double))};
}

// The client (or insurer) a receivable names, locked shared until the writer's transaction ends, so that
// it is not deleted under the row (data/Referencias.h); refused when it is gone. 0 names none.
void confereClienteDoReceber(const QVariant& cliente) {
    Referencias::confere(QStringLiteral("docreceber"), {{"cliente", cliente}});
}

// The same for the branch; NULL names none.
void confereFilialDoReceber(const QVariant& empresa) {
    Referencias::confere(QStringLiteral("docreceber"), {{"empresa", empresa}});
}

void confereRegistrosDoReceber(const NovoDocReceber& d) {
    Referencias::confere(QStringLiteral("docreceber"),
                         {{"cliente", d.cliente}, {"empresa", inteiro(d.empresa)}});
}

// A row written already settled posted no cash movement: its cancellation reverses none.
int chaveDaBaixaInserida(const NovoDocReceber& d, int cod) {
    if (d.pgto.isValid())
        GravaBaixaSemMovimento(TabelaDocumento::Receber, cod);
    return cod;
}

} // namespace

int GravaDocReceber(const NovoDocReceber& d) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoReceber(d);
    Sql::executa(kInsere, valoresInsere(d));
    const int cod = chaveDaBaixaInserida(d, int(Sql::ultimoId()));
    t.commit();
    return cod;
}

GravadorDocReceber::GravadorDocReceber() : m_q(dm().conexao()) {
    if (!m_q.prepare(kInsere))
        throw ErroBanco(m_q.lastError());
}

int GravadorDocReceber::grava(const NovoDocReceber& d) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoReceber(d);
    const QVariantList valores = valoresInsere(d);
    for (int i = 0; i < valores.size(); ++i)
        m_q.bindValue(i, valores.at(i));
    if (!m_q.exec())
        throw ErroBanco(m_q.lastError());
    const int cod = chaveDaBaixaInserida(d, m_q.lastInsertId().toInt());
    t.commit();
    return cod;
}

void AlteraCadastroDocReceber(int cod, const NovoDocReceber& d) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereClienteDoReceber(d.cliente);
    Sql::executa(
        QStringLiteral("UPDATE docreceber SET cliente = ?, banco = ?, cheque = ?, tipo = ?, doc = ?, "
                       "emissao = ?, vencto = ?, localcob = ?, N_Numero = ?, ag = ?, "
                       "ContaCorrente = ?, obs = ?, valor = ?, liquido = ?, nf = ? WHERE cod = ?"),
        {d.cliente, inteiro(d.banco), inteiro(d.cheque), textoObrigatorio(d.tipo, 2),
         textoObrigatorio(d.doc, 15), Sql::dataOuZero(d.emissao), Sql::dataOuZero(d.vencto),
         textoComoVeio(d.localcob, 30), textoComoVeio(d.nossoNumero, 20), textoComoVeio(d.ag, 10),
         textoComoVeio(d.contaCorrente, 5), textoComoVeio(d.obs, 150), d.valor.paraDouble(), valor(d.liquido),
         textoComoVeio(d.nf, 15), cod});
    t.commit();
}

void QuitaDocReceber(int cod, const QuitacaoReceber& q) {
    // A settlement that posts no cash movement; one written over a settled row keeps that row's key.
    if (q.pgto.isValid())
        GravaBaixaSemMovimentoSeEmAberto(TabelaDocumento::Receber, cod);
    else
        ApagaBaixaMovimento(TabelaDocumento::Receber, cod);
    QString texto = QStringLiteral("UPDATE docreceber SET conta = ?, pgto = ?, ");
    QVariantList valores{textoComoVeio(q.conta, 5), Sql::dataOuNulo(q.pgto)};
    if (q.valorpago) {
        texto += QStringLiteral("valorpago = ?, ");
        valores << q.valorpago->paraDouble();
    } else {
        texto += QStringLiteral("valorpago = liquido, ");
    }
    if (q.liquido) {
        texto += QStringLiteral("liquido = ?, ");
        valores << q.liquido->paraDouble();
    }
    texto +=
        QStringLiteral("docorigem = ?, atraso = NULL, juros1 = NULL, multa1 = NULL, valoratraso = liquido "
                       "WHERE cod = ?");
    valores << textoComoVeio(q.docorigem, 15) << cod;
    Sql::executa(texto, valores);
}

void DefineValoresDocReceber(int cod, const QDate& vencto, const Dinheiro& valor, const Dinheiro& liquido) {
    Sql::executa(QStringLiteral("UPDATE docreceber SET vencto = ?, valor = ?, liquido = ? WHERE cod = ?"),
                 {Sql::dataOuZero(vencto), valor.paraDouble(), liquido.paraDouble(), cod});
}

void DefineDocOrigemDocReceber(int cod, const QString& docorigem) {
    Sql::executa(QStringLiteral("UPDATE docreceber SET docorigem = ? WHERE cod = ?"),
                 {textoComoVeio(docorigem, 15), cod});
}

bool DefineFilialDocReceber(int cod, const QVariant& empresa) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereFilialDoReceber(empresa);
    const bool mudou =
        Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cod = ?"), {empresa, cod})
            .numRowsAffected() > 0;
    t.commit();
    return mudou;
}

void CompletaFilialDocReceber(int cod, const QVariant& empresa) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereFilialDoReceber(empresa);
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cod = ? AND empresa IS NULL"),
                 {empresa, cod});
    t.commit();
}

void DefineFilialDocsReceber(const QVariant& cliente, const QString& doc, int empresa) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereFilialDoReceber(empresa);
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cliente = ? AND doc = ?"),
                 {empresa, cliente, doc});
    t.commit();
}

int DefineFilialPorApoliceReceber(const QString& prefixoApolice, int empresa) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereFilialDoReceber(empresa);
    const int n =
        Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE nf LIKE ?") + EscapeLike,
                     {empresa, LikeComeca(prefixoApolice)})
            .numRowsAffected();
    t.commit();
    return n;
}

void DefineFilialProdutoParcelasReceber(int cliente, const QString& doc, const QString& nf,
                                        const QVariant& empresa, const QString& produto) {
    RegistroEmUso::TransacaoDoEscritor t;
    confereFilialDoReceber(empresa);
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ?, produto = ? "
                                "WHERE cliente = ? AND doc = ? AND nf = ?"),
                 {empresa, textoComoVeio(produto, 2), cliente, doc, nf});
    t.commit();
}

int DefineNotaFiscalReceber(const QString& docorigem, const QString& notafiscal) {
    return Sql::executa(QStringLiteral("UPDATE docreceber SET notafiscal = ? WHERE docorigem = ?"),
                        {notafiscal.left(15), docorigem})
        .numRowsAffected();
}

bool ApagaDocReceber(int cod) {
    ApagaBaixaMovimento(TabelaDocumento::Receber, cod);
    return Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE cod = ?"), {cod}).numRowsAffected() > 0;
}

int ApagaParcelasEmAbertoReceber(int cliente, const QString& doc, const QString& nf,
                                 const std::optional<QDate>& desde) {
    QString texto = QStringLiteral("DELETE FROM docreceber WHERE cliente = ? AND doc = ? AND nf = ? ");
    QVariantList valores{cliente, doc, nf};
    if (desde) {
        texto += QStringLiteral("AND vencto >= ? ");
        valores << *desde;
    }
    texto += QStringLiteral("AND pgto IS NULL");
    return Sql::executa(texto, valores).numRowsAffected();
}

namespace {

// The overdue-charges rule (CalculaEncargosAtraso) on a row of "docreceber D" up to a reference date:
// the one formula the stored charges, the grid's read and the writing take them from. Days = reference
// − due date; interest = net × interest rate / 100 / 30 × days; fine = net × fine rate / 100; amount
// with charges = net + interest + fine. Doubles throughout, in that order, nothing rounded.
struct EncargosSql {
    QString atraso, juros, multa, valoratraso;
    QVariantList valAtraso, valJuros, valMulta, valValoratraso;
};

EncargosSql encargosSql(const QDate& referencia, double juros1, double multa1) {
    EncargosSql e;
    e.atraso = QStringLiteral("DATEDIFF(?, D.vencto)");
    e.valAtraso = {referencia};
    e.juros = QStringLiteral("COALESCE(D.liquido, 0) * ? / 100 / 30 * ") + e.atraso;
    e.valJuros = QVariantList{juros1} + e.valAtraso;
    e.multa = QStringLiteral("COALESCE(D.liquido, 0) * ? / 100");
    e.valMulta = {multa1};
    e.valoratraso = QStringLiteral("COALESCE(D.liquido, 0) + (%1) + (%2)").arg(e.juros, e.multa);
    e.valValoratraso = e.valJuros + e.valMulta;
    return e;
}

// The rows that take computed charges: open, due before the reference date (of one client when given).
// Whether the client is registered is checked apart: the grid's read joins the clients, a write asks.
QString vencidosSql(std::optional<int> cliente) {
    QString s = QStringLiteral("D.pgto IS NULL AND D.vencto < ?");
    if (cliente)
        s += QStringLiteral(" AND D.cliente = ?");
    return s;
}

QVariantList vencidosValores(const QDate& referencia, std::optional<int> cliente) {
    QVariantList v{referencia};
    if (cliente)
        v << *cliente;
    return v;
}

const char* const kClienteCadastrado = "EXISTS (SELECT 1 FROM clientes C WHERE C.codigo = D.cliente)";

// The four stored columns of a row of "docreceber D" as a target leaves them, with their values: the
// computed charges on the rows that take them, the reset state (no days, interest or fine; the amount
// with charges the net amount) on every other. `calcula` is the condition of the rows that take them.
struct ColunasAlvo {
    QString calcula, atraso, juros1, multa1, valoratraso;
    QVariantList valCalcula, valAtraso, valJuros1, valMulta1, valValoratraso;
};

ColunasAlvo colunasAlvo(const AlvoEncargosReceber& alvo, bool confereCliente) {
    ColunasAlvo c;
    if (!alvo.calcula) {
        c.calcula = QStringLiteral("FALSE");
        c.atraso = c.juros1 = c.multa1 = QStringLiteral("NULL");
        c.valoratraso = QStringLiteral("D.liquido");
        return c;
    }
    const EncargosSql e = encargosSql(alvo.referencia, alvo.juros1, alvo.multa1);
    c.calcula = vencidosSql(alvo.cliente);
    c.valCalcula = vencidosValores(alvo.referencia, alvo.cliente);
    if (confereCliente)
        c.calcula += QStringLiteral(" AND ") + QLatin1String(kClienteCadastrado);
    const auto se = [&c](const QString& valor, const QString& senao) {
        return QStringLiteral("IF(%1, %2, %3)").arg(c.calcula, valor, senao);
    };
    c.atraso = se(e.atraso, QStringLiteral("NULL"));
    c.valAtraso = c.valCalcula + e.valAtraso;
    c.juros1 = se(e.juros, QStringLiteral("NULL"));
    c.valJuros1 = c.valCalcula + e.valJuros;
    c.multa1 = se(e.multa, QStringLiteral("NULL"));
    c.valMulta1 = c.valCalcula + e.valMulta;
    c.valoratraso = se(e.valoratraso, QStringLiteral("D.liquido"));
    c.valValoratraso = c.valCalcula + e.valValoratraso;
    return c;
}

// The row's stored charges equal to those the target leaves; appends its values.
QString iguaisAoAlvo(const ColunasAlvo& c, QVariantList* valores) {
    *valores += c.valAtraso + c.valJuros1 + c.valMulta1 + c.valValoratraso;
    return QStringLiteral("D.atraso <=> %1 AND D.juros1 <=> %2 AND D.multa1 <=> %3 AND D.valoratraso <=> %4")
        .arg(c.atraso, c.juros1, c.multa1, c.valoratraso);
}

// Codes a write takes per statement. Every statement has this many placeholders for them (the last batch
// repeats its last code), so one prepared statement serves every batch.
constexpr qsizetype kLoteCodigos = 1000;

// The placeholders of a batch of codes and their values: always kLoteCodigos of them, the last code
// repeated, so that one prepared statement serves every batch.
QString marcadoresLote() {
    return Sql::marcas(kLoteCodigos);
}

QVariantList valoresLote(const QList<int>& cods) {
    QVariantList valores;
    valores.reserve(kLoteCodigos);
    for (qsizetype j = 0; j < kLoteCodigos; ++j)
        valores << cods.at(std::min(j, cods.size() - 1));
    return valores;
}

// The rows holding charges (`encargos_pendentes`, the indexed flag of the rows whose stored charges differ
// from the reset state), read from their index alone.
QList<int> codigosComEncargos() {
    QList<int> cods;
    QSqlQuery q = Sql::executaEmFluxo(
        QStringLiteral("SELECT cod FROM docreceber FORCE INDEX (ix_docreceber_encargos_pendentes) WHERE "
                       "encargos_pendentes = 1"));
    while (q.next())
        cods << q.value(0).toInt();
    return cods;
}

} // namespace

double EncargosDoLiquido(const Dinheiro& liquido, const QDate& vencto, const QDate& referencia, double juros1,
                         double multa1) {
    const EncargosSql e = encargosSql(referencia, juros1, multa1);
    // The formula's own expressions over a row made of the given net amount and due date.
    return Sql::valor(QStringLiteral("SELECT (%1) + (%2) FROM (SELECT CAST(? AS DOUBLE) AS liquido, "
                                     "CAST(? AS DATE) AS vencto) D")
                          .arg(e.juros, e.multa),
                      e.valJuros + e.valMulta + QVariantList{liquido.paraDouble(), vencto})
        .toDouble();
}

QString ColunasEncargosReceber(const AlvoEncargosReceber& alvo, QVariantList* valores) {
    const ColunasAlvo c = colunasAlvo(alvo, false);
    *valores += c.valAtraso + c.valValoratraso + c.valJuros1 + c.valMulta1;
    return QStringLiteral("%1 AS atraso, %2 AS valoratraso, %3 AS juros1, %4 AS multa1")
        .arg(c.atraso, c.valoratraso, c.juros1, c.multa1);
}

void EncargosDoAlvoNoDocReceber(int cod) {
    // A shared lock: cancellations do not wait for one another, a search's record of its target waits
    // for them.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT calcula, referencia, juros1, multa1, cliente FROM "
                                              "encargos_alvo WHERE id = 1 LOCK IN SHARE MODE"));
    AlvoEncargosReceber alvo;
    if (q.next()) {
        alvo.calcula = q.value(0).toInt() != 0;
        alvo.referencia = Sql::data(q.value(1));
        alvo.juros1 = q.value(2).toDouble();
        alvo.multa1 = q.value(3).toDouble();
        if (!q.value(4).isNull())
            alvo.cliente = q.value(4).toInt();
    }
    const ColunasAlvo c = colunasAlvo(alvo, true);
    Sql::executa(QStringLiteral("UPDATE docreceber D SET D.atraso = %1, D.juros1 = %2, D.multa1 = %3, "
                                "D.valoratraso = %4 WHERE D.cod = ?")
                     .arg(c.atraso, c.juros1, c.multa1, c.valoratraso),
                 c.valAtraso + c.valJuros1 + c.valMulta1 + c.valValoratraso + QVariantList{cod});
}

bool TodosPresosReceber(const QList<int>& cods) {
    if (cods.isEmpty())
        return false;
    const QVariantList valores = valoresLote(cods.mid(0, kLoteCodigos));
    const QString entre = QStringLiteral(" FROM docreceber D FORCE INDEX (PRIMARY) WHERE D.cod IN (") +
                          marcadoresLote() + QLatin1Char(')');
    // A row deleted since is not there to wait for. One another station holds is skipped by the locking
    // read rather than waited for; outside a transaction, the locks it takes end with the statement.
    if (Sql::valor(QStringLiteral("SELECT COUNT(*)") + entre, valores).toInt() == 0)
        return false;
    return !Sql::executa(QStringLiteral("SELECT D.cod") + entre + QStringLiteral(" FOR UPDATE SKIP LOCKED"),
                         valores)
                .next();
}

AtualizacaoEncargosReceber::AtualizacaoEncargosReceber(const AlvoEncargosReceber& alvo) : m_alvo(alvo) {}

bool AtualizacaoEncargosReceber::concluida() const {
    return m_lido && m_proximo >= m_codigos.size() && m_adiados.isEmpty();
}

bool AtualizacaoEncargosReceber::passo() {
    m_esperando = false;
    if (!m_lido) {
        // The keys alone, from indexes: the rows that take computed charges, and those that hold some.
        if (m_alvo.calcula) {
            QSqlQuery q = Sql::executaEmFluxo(
                QStringLiteral(
                    "SELECT D.cod FROM docreceber D FORCE INDEX (ix_docreceber_pgto_vencto) WHERE ") +
                    vencidosSql(m_alvo.cliente),
                vencidosValores(m_alvo.referencia, m_alvo.cliente));
            while (q.next())
                m_codigos << q.value(0).toInt();
        }
        m_codigos += codigosComEncargos();
        std::sort(m_codigos.begin(), m_codigos.end());
        m_codigos.erase(std::unique(m_codigos.begin(), m_codigos.end()), m_codigos.end());
        m_lido = true;
        return !concluida();
    }
    if (m_proximo < m_codigos.size()) {
        const QList<int> lote = m_codigos.mid(m_proximo, kLoteCodigos);
        const QList<int> presas = escreveLote(lote);
        // In key order: the rows left for later stay in key order too.
        m_adiados += presas;
        m_proximo += lote.size();
    } else if (!m_adiados.isEmpty()) {
        const QList<int> lote = m_adiados.mid(0, kLoteCodigos);
        const QList<int> presas = escreveLote(lote);
        m_esperando = presas.size() == lote.size();
        m_adiados = presas + m_adiados.mid(lote.size());
    }
    return !concluida();
}

QList<int> AtualizacaoEncargosReceber::escreveLote(const QList<int>& cods) {
    const ColunasAlvo c = colunasAlvo(m_alvo, true);
    // A plain read first: on a repeated search none of the batch changes, and nothing is locked.
    QVariantList valoresIguais;
    const QString iguais = iguaisAoAlvo(c, &valoresIguais);
    QList<int> mudam;
    QSet<int> calculadas;
    {
        QSqlQuery q = Sql::executaEmFluxo(
            QStringLiteral("SELECT D.cod, %1 FROM docreceber D FORCE INDEX (PRIMARY) WHERE D.cod IN (")
                    .arg(c.calcula) +
                marcadoresLote() + QStringLiteral(") AND NOT (") + iguais + QLatin1Char(')'),
            c.valCalcula + valoresLote(cods) + valoresIguais);
        while (q.next()) {
            const int cod = q.value(0).toInt();
            mudam << cod;
            if (q.value(1).toInt() != 0)
                calculadas.insert(cod);
        }
    }
    if (mudam.isEmpty())
        return {};
    std::sort(mudam.begin(), mudam.end());
    // Each batch counts as done once committed: a batch rolled back (a deadlock) is written again. A row
    // another station holds in the middle of its transaction is not waited for: it is left for later,
    // and the others are written now. Each row's conditions are checked again as it is written, so a row
    // another station changed in between still gets what the target gives it.
    Transacao t;
    QList<int> travadas =
        Sql::codigos(QStringLiteral("SELECT D.cod FROM docreceber D FORCE INDEX (PRIMARY) WHERE D.cod IN (") +
                         marcadoresLote() + QStringLiteral(") FOR UPDATE SKIP LOCKED"),
                     valoresLote(mudam));
    std::sort(travadas.begin(), travadas.end());
    if (!travadas.isEmpty())
        Sql::executa(
            QStringLiteral("UPDATE docreceber D FORCE INDEX (PRIMARY) SET D.atraso = %1, D.juros1 = %2, "
                           "D.multa1 = %3, D.valoratraso = %4 WHERE D.cod IN (")
                    .arg(c.atraso, c.juros1, c.multa1, c.valoratraso) +
                marcadoresLote() + QStringLiteral(") AND NOT (") + iguais + QLatin1Char(')'),
            c.valAtraso + c.valJuros1 + c.valMulta1 + c.valValoratraso + valoresLote(travadas) +
                valoresIguais);
    t.commit();
    QList<int> presas;
    for (int cod : mudam) {
        if (!std::binary_search(travadas.cbegin(), travadas.cend(), cod))
            presas << cod;
        else if (calculadas.contains(cod))
            ++m_calculados;
        else
            ++m_zerados;
    }
    return presas;
}

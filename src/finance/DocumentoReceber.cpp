#include "finance/DocumentoReceber.h"

#include "data/Dm.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/ValorColuna.h"

#include <QSqlError>
#include <QStringList>
#include <algorithm>

using namespace ValorColuna;

namespace {

const QString kInsere = QStringLiteral(
    "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, empresa, vendedor, parc, "
    "produto, nf, obs, pgto, valorpago, conta, docorigem, localcob, N_Numero, banco, ag, ContaCorrente, "
    "cheque) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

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
            inteiro(d.cheque)};
}

// A row written already settled posted no cash movement: its cancellation reverses none.
int chaveDaBaixaInserida(const NovoDocReceber& d, int cod) {
    if (d.pgto.isValid())
        GravaBaixaSemMovimento(TabelaDocumento::Receber, cod);
    return cod;
}

} // namespace

int GravaDocReceber(const NovoDocReceber& d) {
    Sql::executa(kInsere, valoresInsere(d));
    return chaveDaBaixaInserida(d, int(Sql::ultimoId()));
}

GravadorDocReceber::GravadorDocReceber() : m_q(dm().conexao()) {
    if (!m_q.prepare(kInsere))
        throw ErroBanco(m_q.lastError());
}

int GravadorDocReceber::grava(const NovoDocReceber& d) {
    const QVariantList valores = valoresInsere(d);
    for (int i = 0; i < valores.size(); ++i)
        m_q.bindValue(i, valores.at(i));
    if (!m_q.exec())
        throw ErroBanco(m_q.lastError());
    return chaveDaBaixaInserida(d, m_q.lastInsertId().toInt());
}

void AlteraCadastroDocReceber(int cod, const NovoDocReceber& d) {
    Sql::executa(
        QStringLiteral("UPDATE docreceber SET cliente = ?, banco = ?, cheque = ?, tipo = ?, doc = ?, "
                       "emissao = ?, vencto = ?, localcob = ?, N_Numero = ?, ag = ?, "
                       "ContaCorrente = ?, obs = ?, valor = ?, liquido = ?, nf = ? WHERE cod = ?"),
        {d.cliente, inteiro(d.banco), inteiro(d.cheque), textoObrigatorio(d.tipo, 2),
         textoObrigatorio(d.doc, 15), Sql::dataOuZero(d.emissao), Sql::dataOuZero(d.vencto),
         textoComoVeio(d.localcob, 30), textoComoVeio(d.nossoNumero, 20), textoComoVeio(d.ag, 10),
         textoComoVeio(d.contaCorrente, 5), textoComoVeio(d.obs, 150), d.valor.paraDouble(), valor(d.liquido),
         textoComoVeio(d.nf, 15), cod});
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
    texto += QStringLiteral("docorigem = ? WHERE cod = ?");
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
    return Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cod = ?"), {empresa, cod})
               .numRowsAffected() > 0;
}

void CompletaFilialDocReceber(int cod, const QVariant& empresa) {
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cod = ? AND empresa IS NULL"),
                 {empresa, cod});
}

void DefineFilialDocsReceber(const QVariant& cliente, const QString& doc, int empresa) {
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE cliente = ? AND doc = ?"),
                 {empresa, cliente, doc});
}

int DefineFilialPorApoliceReceber(const QString& prefixoApolice, int empresa) {
    return Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ? WHERE nf LIKE ?") + EscapeLike,
                        {empresa, LikeComeca(prefixoApolice)})
        .numRowsAffected();
}

void DefineFilialProdutoParcelasReceber(int cliente, const QString& doc, const QString& nf,
                                        const QVariant& empresa, const QString& produto) {
    Sql::executa(QStringLiteral("UPDATE docreceber SET empresa = ?, produto = ? "
                                "WHERE cliente = ? AND doc = ? AND nf = ?"),
                 {empresa, textoComoVeio(produto, 2), cliente, doc, nf});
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

// The stored charges of an open overdue receivable, with their values: the same operations, in the same
// order, as CalculaEncargosAtraso (doubles throughout), so the stored values equal its results.
struct EncargosSql {
    QString atraso, juros, multa, valoratraso;
    QVariantList valAtraso, valJuros, valMulta, valValoratraso;
};

EncargosSql encargosSql(const QDate& referencia, double juros1, double multa1) {
    EncargosSql e;
    e.atraso = QStringLiteral("DATEDIFF(?, D.vencto)");
    e.valAtraso = {referencia};
    e.juros = QStringLiteral("COALESCE(D.liquido, 0) * ? / 100 / 30 * DATEDIFF(?, D.vencto)");
    e.valJuros = {juros1, referencia};
    e.multa = QStringLiteral("COALESCE(D.liquido, 0) * ? / 100");
    e.valMulta = {multa1};
    e.valoratraso = QStringLiteral("COALESCE(D.liquido, 0) + COALESCE(D.liquido, 0) * ? / 100 / 30 * "
                                   "DATEDIFF(?, D.vencto) + COALESCE(D.liquido, 0) * ? / 100");
    e.valValoratraso = {juros1, referencia, multa1};
    return e;
}

// The rows that take computed charges: open, due before the reference date (of one client when given).
// Whether the client is registered is checked apart: a join where the rows are read, an EXISTS where
// they are written.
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

// Codes a write takes per statement. Every statement has this many placeholders for them (the last batch
// repeats its last code), so one prepared statement serves every batch.
constexpr qsizetype kLoteCodigos = 1000;

// The placeholders of a batch of codes and their values: always kLoteCodigos of them, the last code
// repeated, so that one prepared statement serves every batch.
QString marcadoresLote() {
    return QStringList(kLoteCodigos, QStringLiteral("?")).join(QLatin1Char(','));
}

QVariantList valoresLote(const QList<int>& cods, qsizetype inicio) {
    QVariantList valores;
    valores.reserve(kLoteCodigos);
    const qsizetype ultimo = std::min(cods.size(), inicio + kLoteCodigos) - 1;
    for (qsizetype j = inicio; j < inicio + kLoteCodigos; ++j)
        valores << cods.at(std::min(j, ultimo));
    return valores;
}

// "UPDATE docreceber D SET " + `atribuicoes` + " WHERE D.cod IN (...) AND " + `condicao` over `cods`, a
// batch of codes a statement: the condition is checked again as each row is written. Returns the rows
// changed.
int escrevePorCodigo(const QString& atribuicoes, const QVariantList& valoresAtribuicoes,
                     const QString& condicao, const QVariantList& valoresCondicao, QList<int> cods) {
    if (cods.isEmpty())
        return 0;
    // In key order, each batch one stretch of the table, every row found by its key: without the hint
    // the server reads each batch through the index of the open documents, every one of them.
    std::sort(cods.begin(), cods.end());
    const QString texto = QStringLiteral("UPDATE docreceber D FORCE INDEX (PRIMARY) SET ") + atribuicoes +
                          QStringLiteral(" WHERE D.cod IN (") + marcadoresLote() + QStringLiteral(") AND ") +
                          condicao;
    int escritas = 0;
    for (qsizetype i = 0; i < cods.size(); i += kLoteCodigos)
        escritas += Sql::executa(texto, valoresAtribuicoes + valoresLote(cods, i) + valoresCondicao)
                        .numRowsAffected();
    return escritas;
}

// The reset state of the stored charges: no days, interest or fine; the amount with charges the net.
const char* const kZeraEncargos =
    "D.juros1 = NULL, D.multa1 = NULL, D.atraso = NULL, D.valoratraso = D.liquido";

// The rows holding charges (`encargos_pendentes`, the indexed flag of the rows whose stored charges differ
// from the reset state), read from their index alone.
const char* const kComEncargos =
    "FROM docreceber FORCE INDEX (ix_docreceber_encargos_pendentes) WHERE encargos_pendentes = 1";

// Stored charges equal to those `e` computes; appends its values.
QString iguaisSql(const EncargosSql& e, QVariantList* valores) {
    *valores += e.valAtraso + e.valJuros + e.valMulta + e.valValoratraso;
    return QStringLiteral("D.atraso <=> %1 AND D.juros1 <=> %2 AND D.multa1 <=> %3 AND D.valoratraso <=> %4")
        .arg(e.atraso, e.juros, e.multa, e.valoratraso);
}

// Writes the charges `e` computes on the rows of `cods` that are still open and overdue (`vencidos`), of a
// registered client, and hold other charges. Returns the rows written.
int escreveCalculados(const EncargosSql& e, const QString& vencidos, const QVariantList& valoresVencidos,
                      const QList<int>& cods) {
    QVariantList valoresIguais;
    const QString iguais = iguaisSql(e, &valoresIguais);
    return escrevePorCodigo(QStringLiteral("D.atraso = %1, D.juros1 = %2, D.multa1 = %3, D.valoratraso = %4")
                                .arg(e.atraso, e.juros, e.multa, e.valoratraso),
                            valoresIguais,
                            vencidos + QStringLiteral(" AND ") + QLatin1String(kClienteCadastrado) +
                                QStringLiteral(" AND NOT (") + iguais + QLatin1Char(')'),
                            valoresVencidos + valoresIguais, cods);
}

QList<int> codigosComEncargos() {
    QList<int> cods;
    QSqlQuery q = Sql::executaEmFluxo(QStringLiteral("SELECT cod ") + QLatin1String(kComEncargos));
    while (q.next())
        cods << q.value(0).toInt();
    return cods;
}

} // namespace

int ResetaEncargosReceber() {
    // The rows are found by a plain read of their index and written by key: one statement over the flag
    // would read (and lock) the whole table whenever the server judges the flag too common to use its
    // index. One transaction, as one statement would be.
    Transacao t;
    const int escritas =
        escrevePorCodigo(QLatin1String(kZeraEncargos), {}, QStringLiteral("D.encargos_pendentes = 1"), {},
                         codigosComEncargos());
    t.commit();
    return escritas;
}

int AtualizaEncargosReceber(const QDate& referencia, double juros1, double multa1, std::optional<int> cliente,
                            int* zerados) {
    // The rows to write are found by plain reads first: an UPDATE would lock every row it examines, and
    // on a repeated search none of them changes. The writes then take those rows by code under the same
    // conditions, so a row another station changed in between still gets exactly what it should. Reads
    // and writes are one transaction: the reads see the table at one moment, and the writes are all or
    // nothing, as with one statement each.
    Transacao t;
    const EncargosSql e = encargosSql(referencia, juros1, multa1);
    QVariantList valoresIguais;
    const QString iguais = iguaisSql(e, &valoresIguais);
    const QString vencidos = vencidosSql(cliente);
    const QVariantList valoresVencidos = vencidosValores(referencia, cliente);

    // Every row that takes computed charges, read once: those whose stored charges differ are written.
    QList<int> vencidas, calcular;
    qsizetype vencidasComEncargos = 0;
    {
        QSqlQuery q = Sql::executaEmFluxo(
            QStringLiteral("SELECT D.cod, NOT (") + iguais +
                QStringLiteral("), D.encargos_pendentes FROM docreceber D JOIN clientes C ON C.codigo = "
                               "D.cliente WHERE ") +
                vencidos,
            valoresIguais + valoresVencidos);
        while (q.next()) {
            const int cod = q.value(0).toInt();
            vencidas << cod;
            if (q.value(1).toInt() != 0)
                calcular << cod;
            if (q.value(2).toInt() != 0)
                ++vencidasComEncargos;
        }
    }
    // Every other row holding charges goes back to the reset state. They are counted from the index of
    // the rows holding charges alone, and read from it only when there are any.
    QList<int> zerar;
    if (Sql::valor(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kComEncargos)).toLongLong() >
        vencidasComEncargos) {
        std::sort(vencidas.begin(), vencidas.end());
        for (int cod : codigosComEncargos())
            if (!std::binary_search(vencidas.cbegin(), vencidas.cend(), cod))
                zerar << cod;
    }
    int z = 0, escritas = 0;
    if (!zerar.isEmpty() || !calcular.isEmpty()) {
        z = escrevePorCodigo(QLatin1String(kZeraEncargos), {},
                             QStringLiteral("D.encargos_pendentes = 1 AND NOT (") + vencidos +
                                 QStringLiteral(" AND ") + QLatin1String(kClienteCadastrado) +
                                 QLatin1Char(')'),
                             valoresVencidos, zerar);
        escritas = escreveCalculados(e, vencidos, valoresVencidos, calcular);
        t.commit();
    }
    if (zerados)
        *zerados = z;
    return escritas;
}

QString ColunasEncargosReceber(const AlvoEncargosReceber& alvo, QVariantList* valores) {
    if (!alvo.calcula)
        return QStringLiteral("NULL AS atraso, D.liquido AS valoratraso, NULL AS juros1, NULL AS multa1");
    const EncargosSql e = encargosSql(alvo.referencia, alvo.juros1, alvo.multa1);
    const QString vencidos = vencidosSql(alvo.cliente);
    const QVariantList v = vencidosValores(alvo.referencia, alvo.cliente);
    *valores += v + e.valAtraso + v + e.valValoratraso + v + e.valJuros + v + e.valMulta;
    return QStringLiteral("IF(%1, %2, NULL) AS atraso, IF(%1, %3, D.liquido) AS valoratraso, "
                          "IF(%1, %4, NULL) AS juros1, IF(%1, %5, NULL) AS multa1")
        .arg(vencidos, e.atraso, e.valoratraso, e.juros, e.multa);
}

AtualizacaoEncargosReceber::AtualizacaoEncargosReceber(const AlvoEncargosReceber& alvo) : m_alvo(alvo) {}

bool AtualizacaoEncargosReceber::concluida() const {
    return m_lido && m_proximoZerar >= m_zerar.size() && m_proximoCalcular >= m_calcular.size();
}

bool AtualizacaoEncargosReceber::passo() {
    const QString vencidos = vencidosSql(m_alvo.cliente);
    const QVariantList valoresVencidos = vencidosValores(m_alvo.referencia, m_alvo.cliente);
    if (!m_lido) {
        // The keys alone, from indexes: the rows that take computed charges, and those that hold some.
        if (m_alvo.calcula) {
            QSqlQuery q = Sql::executaEmFluxo(
                QStringLiteral(
                    "SELECT D.cod FROM docreceber D FORCE INDEX (ix_docreceber_pgto_vencto) WHERE ") +
                    vencidos,
                valoresVencidos);
            while (q.next())
                m_calcular << q.value(0).toInt();
            std::sort(m_calcular.begin(), m_calcular.end());
        }
        for (int cod : codigosComEncargos())
            if (!std::binary_search(m_calcular.cbegin(), m_calcular.cend(), cod))
                m_zerar << cod;
        std::sort(m_zerar.begin(), m_zerar.end());
        m_lido = true;
        return !concluida();
    }
    if (m_proximoZerar < m_zerar.size()) {
        // Each batch counts as done once committed: a batch rolled back (a deadlock) is written again.
        const QList<int> lote = m_zerar.mid(m_proximoZerar, kLoteCodigos);
        QString condicao = QStringLiteral("D.encargos_pendentes = 1");
        QVariantList valores;
        if (m_alvo.calcula) {
            condicao += QStringLiteral(" AND NOT (") + vencidos + QStringLiteral(" AND ") +
                        QLatin1String(kClienteCadastrado) + QLatin1Char(')');
            valores = valoresVencidos;
        }
        Transacao t;
        const int z = escrevePorCodigo(QLatin1String(kZeraEncargos), {}, condicao, valores, lote);
        t.commit();
        m_zerados += z;
        m_proximoZerar += lote.size();
        return !concluida();
    }
    if (m_proximoCalcular < m_calcular.size()) {
        const qsizetype inicio = m_proximoCalcular;
        const EncargosSql e = encargosSql(m_alvo.referencia, m_alvo.juros1, m_alvo.multa1);
        QVariantList valoresIguais;
        const QString iguais = iguaisSql(e, &valoresIguais);
        // A plain read first: on a repeated search none of the batch changes, and nothing is locked. A row
        // whose client is not registered takes no charges: when it holds some, it is reset.
        QList<int> mudam, semCliente;
        {
            QSqlQuery q = Sql::executaEmFluxo(
                QStringLiteral("SELECT D.cod, %1 FROM docreceber D FORCE INDEX (PRIMARY) WHERE D.cod IN (")
                        .arg(QLatin1String(kClienteCadastrado)) +
                    marcadoresLote() +
                    QStringLiteral(") AND IF(%1, NOT (%2), D.encargos_pendentes = 1)")
                        .arg(QLatin1String(kClienteCadastrado), iguais),
                valoresLote(m_calcular, inicio) + valoresIguais);
            while (q.next())
                (q.value(1).toInt() != 0 ? mudam : semCliente) << q.value(0).toInt();
        }
        if (!mudam.isEmpty() || !semCliente.isEmpty()) {
            Transacao t;
            const int z = escrevePorCodigo(QLatin1String(kZeraEncargos), {},
                                           QStringLiteral("D.encargos_pendentes = 1 AND NOT ") +
                                               QLatin1String(kClienteCadastrado),
                                           {}, semCliente);
            const int c = escreveCalculados(e, vencidos, valoresVencidos, mudam);
            t.commit();
            m_zerados += z;
            m_calculados += c;
        }
        m_proximoCalcular = std::min(m_calcular.size(), inicio + kLoteCodigos);
    }
    return !concluida();
}

int GravaEncargosReceber(const QDate& referencia, double juros1, double multa1, std::optional<int> cliente) {
    // The same operations, in the same order, as CalculaEncargosAtraso (doubles throughout), so the
    // stored values equal its results.
    QString texto =
        QStringLiteral("UPDATE docreceber D JOIN clientes C ON D.cliente = C.codigo SET "
                       "D.atraso = DATEDIFF(?, D.vencto), "
                       "D.juros1 = COALESCE(D.liquido, 0) * ? / 100 / 30 * DATEDIFF(?, D.vencto), "
                       "D.multa1 = COALESCE(D.liquido, 0) * ? / 100, "
                       "D.valoratraso = COALESCE(D.liquido, 0) + COALESCE(D.liquido, 0) * ? / 100 / 30 * "
                       "DATEDIFF(?, D.vencto) "
                       "+ COALESCE(D.liquido, 0) * ? / 100 "
                       "WHERE D.pgto IS NULL AND D.vencto < ?");
    QVariantList valores{referencia, juros1, referencia, multa1, juros1, referencia, multa1, referencia};
    if (cliente) {
        texto += QStringLiteral(" AND D.cliente = ?");
        valores << *cliente;
    }
    return Sql::executa(texto, valores).numRowsAffected();
}

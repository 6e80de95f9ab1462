#include "data/Sql.h"

#include "data/ComandoNativo.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Preparadas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// --- Statements prepared once per connection.
//
// A statement text run again and again (a per-line check of an import, the writes of a payment run)
// keeps its prepared handle on the connection, so each run costs one round trip instead of a prepare
// and an execute. The handle never leaves the cache while it is cached: the caller gets the rows read
// into a result of its own, so the same text can run again (a nested loop, a helper called while the
// caller still reads) without touching the rows the caller holds. A result too big to copy goes to the
// caller with the handle itself, which then leaves the cache.

// The rows of an executed statement, copied from its handle: a query over them reads like the one
// the driver returns (forward-only, its fields, its affected rows and generated key).
class ResultadoCopiado : public QSqlResult {
public:
    ResultadoCopiado(const QSqlDriver* driver, QSqlQuery& origem, int maximoLinhas) : QSqlResult(driver) {
        setQuery(origem.lastQuery());
        setForwardOnly(origem.isForwardOnly());
        setSelect(origem.isSelect());
        m_afetadas = origem.numRowsAffected();
        m_ultimoId = origem.lastInsertId();
        if (origem.isSelect()) {
            m_registro = origem.record();
            m_colunas = m_registro.count();
            while (m_linhas < maximoLinhas && origem.next()) {
                for (int i = 0; i < m_colunas; ++i)
                    m_celulas.push_back(origem.value(i));
                ++m_linhas;
            }
        }
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override {
        if (at() < 0 || at() >= m_linhas || i < 0 || i >= m_colunas)
            return QVariant();
        return m_celulas[size_t(at()) * size_t(m_colunas) + size_t(i)];
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (i < 0 || i >= m_linhas)
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_linhas - 1); }
    int size() override { return isSelect() ? m_linhas : -1; }
    int numRowsAffected() override { return m_afetadas; }
    QSqlRecord record() const override { return m_registro; }
    QVariant lastInsertId() const override { return m_ultimoId; }

private:
    QSqlRecord m_registro;
    std::vector<QVariant> m_celulas;
    int m_colunas = 0;
    int m_linhas = 0;
    int m_afetadas = -1;
    QVariant m_ultimoId;
};

// The first word of a statement, upper case.
QString primeiraPalavra(const QString& texto) {
    int i = 0;
    while (i < texto.size() && (texto.at(i).isSpace() || texto.at(i) == QLatin1Char('(')))
        ++i;
    int f = i;
    while (f < texto.size() && texto.at(f).isLetter())
        ++f;
    return texto.mid(i, f - i).toUpper();
}

// Statements worth keeping prepared: reads and row writes. Definitions, session commands and the like
// run once and are prepared each time, as before.
bool guardavel(const QString& texto) {
    static const QSet<QString> comandos = {QStringLiteral("SELECT"),  QStringLiteral("INSERT"),
                                           QStringLiteral("UPDATE"),  QStringLiteral("DELETE"),
                                           QStringLiteral("REPLACE"), QStringLiteral("CALL"),
                                           QStringLiteral("WITH")};
    return comandos.contains(primeiraPalavra(texto));
}

// A statement that changes what tables and routines look like: the handles prepared before it may
// describe columns that are no longer there.
bool mudaDefinicoes(const QString& texto) {
    static const QSet<QString> comandos = {QStringLiteral("CREATE"), QStringLiteral("DROP"),
                                           QStringLiteral("ALTER"), QStringLiteral("RENAME"),
                                           QStringLiteral("TRUNCATE")};
    return comandos.contains(primeiraPalavra(texto));
}

// Prepares, binds and runs `texto` on a handle of its own, the handle going with the result.
QSqlQuery executaAvulsa(const QSqlDatabase& db, const QString& texto, const QVariantList& valores,
                        bool emFluxo = false) {
    if (std::unique_ptr<ComandoNativo> c = ComandoNativo::prepara(db, texto)) {
        c->executa(valores, emFluxo);
        return ComandoNativo::consulta(db.driver(), std::move(c));
    }
    return Sql::executaNaConexao(db, texto, valores);
}

} // namespace

// (Named, not in the unit's anonymous namespace: Sql::PreparadasDaConexao holds one.)
namespace SqlInterno {

// The prepared handles of one connection, the least recently used dropped first. A text is kept from
// its second run on, so that statements built once (a search with its chosen filters) do not push the
// repeated ones out.
class Preparadas {
public:
    // Results up to this many rows are copied for the caller and the handle stays; a bigger one goes
    // to the caller with its handle.
    static constexpr int kLinhasCopiadas = 64;
    static constexpr size_t kCapacidade = 128;
    static constexpr int kVistosMaximo = 1024;

    // Runs `texto` with `valores` on `db`. With `maximoLinhas` given, only that many rows of the result
    // are kept (valor and existe read one) and the handle always stays. With `emFluxo` the rows are read
    // from the server as the caller asks for them (ComandoNativo::executa), the handle going with them.
    // Throws ErroBanco.
    QSqlQuery executa(const QSqlDatabase& db, const QString& texto, const QVariantList& valores,
                      int maximoLinhas = -1, bool emFluxo = false) {
        if (!guardavel(texto)) {
            if (mudaDefinicoes(texto))
                limpa();
            return executaAvulsa(db, texto, valores, emFluxo);
        }
        auto it = m_handles.find(texto);
        if (it == m_handles.end()) {
            if (!m_vistos.contains(texto)) {
                if (m_vistos.size() >= kVistosMaximo)
                    m_vistos.clear();
                m_vistos.insert(texto);
                return executaAvulsa(db, texto, valores, emFluxo);
            }
            if (m_handles.size() >= kCapacidade)
                descartaMaisAntiga();
            Handle novo;
            novo.valores = int(valores.size());
            novo.nativo = ComandoNativo::prepara(db, texto);
            if (!novo.nativo) {
                novo.q = QSqlQuery(db);
                novo.q.setForwardOnly(true);
                if (!novo.q.prepare(texto))
                    throw ErroBanco(novo.q.lastError());
            }
            it = m_handles.emplace(texto, std::move(novo)).first;
        } else if (it->second.valores != valores.size()) {
            // Bound values left from an earlier run would fill the missing placeholders: a call with
            // another count runs on its own handle and fails (or not) as it always did.
            return executaAvulsa(db, texto, valores, emFluxo);
        }
        Handle& h = it->second;
        h.uso = ++m_relogio;
        if (h.nativo)
            return executaNativo(db, it, valores, maximoLinhas, emFluxo);
        for (const QVariant& v : valores)
            h.q.addBindValue(v);
        if (!h.q.exec()) {
            const ErroBanco erro(h.q.lastError());
            m_handles.erase(it);
            throw erro;
        }
        if (maximoLinhas < 0) {
            // The driver has buffered the whole result, so its size is known.
            if (h.q.isSelect() && (h.q.size() < 0 || h.q.size() > kLinhasCopiadas)) {
                QSqlQuery q = std::move(h.q);
                m_handles.erase(it);
                return q;
            }
            maximoLinhas = std::numeric_limits<int>::max();
        }
        QSqlQuery r(new ResultadoCopiado(db.driver(), h.q, maximoLinhas));
        h.q.finish();
        return r;
    }

    // Drops every handle (before their connection closes, or after it changed).
    void limpa() {
        m_handles.clear();
        m_vistos.clear();
        ++m_limpezas;
    }

    int quantidade() const { return int(m_handles.size()); }

private:
    struct Handle {
        // Run on the client handle, without the driver's reset before each run; the driver's own
        // prepared query (q) only where the connection is not the MariaDB client's.
        std::unique_ptr<ComandoNativo> nativo;
        QSqlQuery q;
        int valores = 0;
        quint64 uso = 0;
    };
    using Handles = std::unordered_map<QString, Handle>;

    QSqlQuery executaNativo(const QSqlDatabase& db, Handles::iterator it, const QVariantList& valores,
                            int maximoLinhas, bool emFluxo) {
        ComandoNativo& c = *it->second.nativo;
        try {
            c.executa(valores, emFluxo);
        } catch (const ErroBanco&) {
            m_handles.erase(it);
            throw;
        }
        if (maximoLinhas < 0) {
            // A streamed result, or a big one the client holds whole (its size is known), is read in
            // place: the handle goes with it and comes back when the caller lets go of the rows (a
            // statement run in batches of many rows each is not prepared again for every batch).
            if (c.temColunas() && (emFluxo || c.linhas() > kLinhasCopiadas)) {
                std::unique_ptr<ComandoNativo> proprio = std::move(it->second.nativo);
                const int quantos = it->second.valores;
                QString texto = it->first;
                m_handles.erase(it);
                return ComandoNativo::consulta(
                    db.driver(), std::move(proprio),
                    [this, texto = std::move(texto), quantos,
                     limpeza = m_limpezas](std::unique_ptr<ComandoNativo> volta) mutable {
                        devolve(texto, quantos, limpeza, std::move(volta));
                    });
            }
            maximoLinhas = std::numeric_limits<int>::max();
        }
        QSqlQuery r = [&] {
            QSqlQuery origem = ComandoNativo::consulta(db.driver(), c);
            return QSqlQuery(new ResultadoCopiado(db.driver(), origem, maximoLinhas));
        }();
        c.libera();
        return r;
    }

    // A handle whose rows were read in place, back from its caller: kept again unless the handles were
    // dropped meanwhile (its connection may be gone) or the text was prepared again while it was out.
    void devolve(const QString& texto, int quantos, quint64 limpeza, std::unique_ptr<ComandoNativo> c) {
        if (limpeza != m_limpezas || m_handles.count(texto) > 0)
            return;
        c->libera();
        if (m_handles.size() >= kCapacidade)
            descartaMaisAntiga();
        Handle h;
        h.nativo = std::move(c);
        h.valores = quantos;
        h.uso = ++m_relogio;
        m_handles.emplace(texto, std::move(h));
    }

    void descartaMaisAntiga() {
        auto antiga = m_handles.begin();
        for (auto it = m_handles.begin(); it != m_handles.end(); ++it)
            if (it->second.uso < antiga->second.uso)
                antiga = it;
        if (antiga != m_handles.end())
            m_handles.erase(antiga);
    }

    Handles m_handles;
    QSet<QString> m_vistos;
    quint64 m_relogio = 0;
    quint64 m_limpezas = 0; // times every handle was dropped
};

} // namespace SqlInterno

namespace {

using SqlInterno::Preparadas;

// The handles of the program's connection and of the confirmed-reads connection. They are dropped
// before their connection closes (Dm, conexaoConfirmada) and when the application object goes: never
// by a static destructor, which may run after the driver's plugin is gone.
Preparadas& preparadasDe(int qual) {
    static Preparadas* const conjuntos = [] {
        qAddPostRoutine(Sql::descartaPreparadas);
        return new Preparadas[2];
    }();
    return conjuntos[qual];
}

Preparadas& preparadasConfirmada() {
    return preparadasDe(1);
}

quint64 g_geracaoPreparadas = 0;

// Handles prepared on an earlier session are dropped too.
Preparadas& preparadasDoPrincipal() {
    Preparadas& p = preparadasDe(0);
    if (g_geracaoPreparadas != dm().geracao()) {
        p.limpa();
        g_geracaoPreparadas = dm().geracao();
    }
    return p;
}

// Named locks to release when the outermost transaction ends.
QStringList g_travas;

// Whether the open transaction has run anything but its named locks. Until it has, it holds no
// snapshot: its first read sees everything committed before it (valorConfirmado relies on this).
bool g_transacaoLeu = false;

void liberaTravas() {
    const QStringList travas = std::exchange(g_travas, {});
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        return; // a closed session has released them already
    for (const QString& t : travas) {
        try {
            preparadasDoPrincipal().executa(db, QStringLiteral("SELECT RELEASE_LOCK(?)"), {t}, 1);
        } catch (const ErroBanco&) {
            // A lost connection has released them with its session.
        }
    }
}

// A second connection to the same database, in autocommit: each statement sees what is committed.
const char* const kConexaoConfirmada = "quorvel-confirmada";

QSqlDatabase conexaoConfirmada() {
    QSqlDatabase principal = dm().conexao();
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConexaoConfirmada), false);
    const bool mesma = db.isValid() && db.databaseName() == principal.databaseName() &&
                       db.userName() == principal.userName() && db.hostName() == principal.hostName() &&
                       db.connectOptions() == principal.connectOptions() &&
                       db.password() == principal.password();
    if (db.isValid() && mesma && db.isOpen())
        return db;
    if (db.isValid()) {
        preparadasConfirmada().limpa();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kConexaoConfirmada));
    }
    db = QSqlDatabase::cloneDatabase(principal, QLatin1String(kConexaoConfirmada));
    if (!db.open())
        throw ErroBanco(db.lastError());
    QString erro, codigo;
    if (!PreparaSessaoBanco(db, &erro, &codigo))
        throw ErroBanco(erro, codigo);
    return db;
}

} // namespace

ErroBanco::ErroBanco(const QString& texto, const QString& codigo)
    : std::runtime_error(texto.toStdString()), m_texto(texto), m_codigo(codigo) {}

namespace {
// The text of a failure as the user reads it: a wait for another station given up in the program's
// words, anything else as the server and the driver word it.
QString textoDaFalha(const QSqlError& erro) {
    if (erro.nativeErrorCode() == QLatin1String("1205"))
        return MensagemRegistroEmUso();
    return erro.text().trimmed().isEmpty() ? QStringLiteral("Erro de banco de dados") : erro.text();
}
} // namespace

ErroBanco::ErroBanco(const QSqlError& erro) : ErroBanco(textoDaFalha(erro), erro.nativeErrorCode()) {}

bool ErroBanco::conexaoPerdida() const {
    return m_codigo == QLatin1String("2006") || m_codigo == QLatin1String("2013");
}

ErroBanco ErroBanco::semConexao() {
    return ErroBanco(QStringLiteral("Sem conexão com o banco de dados"), QStringLiteral("2006"));
}

namespace Sql {

namespace {
QSqlQuery executaNoPrincipal(const QString& texto, const QVariantList& valores, int maximoLinhas,
                             bool ehTrava = false, bool emFluxo = false) {
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    if (!ehTrava)
        g_transacaoLeu = true;
    return preparadasDoPrincipal().executa(db, texto, valores, maximoLinhas, emFluxo);
}

// A named lock's statement reads no table.
QVariant valorDaTrava(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executaNoPrincipal(texto, valores, 1, true);
    return q.next() ? q.value(0) : QVariant();
}
} // namespace

QSqlQuery executa(const QString& texto, const QVariantList& valores) {
    return executaNoPrincipal(texto, valores, -1);
}

QSqlQuery executaEmFluxo(const QString& texto, const QVariantList& valores) {
    return executaNoPrincipal(texto, valores, -1, false, true);
}

QSqlQuery executaNaConexao(const QSqlDatabase& db, const QString& texto, const QVariantList& valores,
                           bool soParaFrente) {
    QSqlQuery q(db);
    q.setForwardOnly(soParaFrente);
    if (!q.prepare(texto))
        throw ErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroBanco(q.lastError());
    return q;
}

QList<QVariantMap> mapas(QSqlQuery& q) {
    QList<QVariantMap> r;
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), q.value(i));
        r << m;
    }
    return r;
}

QVariant valor(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executaNoPrincipal(texto, valores, 1);
    if (q.next())
        return q.value(0);
    return QVariant();
}

std::optional<int> inteiro(const QString& texto, const QVariantList& valores) {
    const QVariant v = valor(texto, valores);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

QStringList textos(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executa(texto, valores);
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QList<int> codigos(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executa(texto, valores);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

QString marcas(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

bool existe(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = executaNoPrincipal(texto, valores, 1);
    return q.next();
}

void descartaPreparadas() {
    preparadasDe(0).limpa();
    preparadasDe(1).limpa();
}

int preparadasGuardadas() {
    return preparadasDoPrincipal().quantidade();
}

struct PreparadasDaConexao::Dados {
    QString conexao;
    SqlInterno::Preparadas preparadas;
};

PreparadasDaConexao::PreparadasDaConexao(const QString& conexao) : m(std::make_unique<Dados>()) {
    m->conexao = conexao;
}

PreparadasDaConexao::~PreparadasDaConexao() = default;

QSqlQuery PreparadasDaConexao::executa(const QString& texto, const QVariantList& valores, bool emFluxo) {
    const QSqlDatabase db = QSqlDatabase::database(m->conexao, false);
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    return m->preparadas.executa(db, texto, valores, -1, emFluxo);
}

void PreparadasDaConexao::descarta() {
    m->preparadas.limpa();
}

void travaAteFimDaTransacao(const QString& chave) {
    if (dm().profundidadeTransacao() == 0)
        throw ErroBanco(QStringLiteral("Trava fora de uma transação"), QString());
    // Named after the database too: two databases on one server never wait for each other's rows.
    const QString nome =
        QStringLiteral("quorvel:") +
        QString::fromLatin1(
            QCryptographicHash::hash((dm().conexao().databaseName() + QLatin1Char('\n') + chave).toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex());
    if (g_travas.contains(nome))
        return;
    const QVariant r = valorDaTrava(QStringLiteral("SELECT GET_LOCK(?, ?)"), {nome, EsperaAtual()});
    // Coded as the server codes a row lock waited for too long, so that callers treat both alike.
    if (r.isNull() || r.toInt() != 1)
        throw ErroBanco(MensagemRegistroEmUso(), QStringLiteral("1205"));
    g_travas << nome;
}

bool pegaTravaDoBanco(const QString& nome, int segundos) {
    const QVariant r =
        valor(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), ?)"), {nome, segundos});
    return !r.isNull() && r.toInt() == 1;
}

void soltaTravaDoBanco(const QString& nome) noexcept {
    try {
        executa(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))"), {nome});
    } catch (...) {
        // A lost connection has released the lock with its session.
    }
}

bool mantemTravaDoBanco(const QString& nome) {
    const QVariant r =
        valor(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.', ?)) = CONNECTION_ID()"), {nome});
    return !r.isNull() && r.toInt() == 1;
}

void marcaLeituraNaTransacao() {
    g_transacaoLeu = true;
}

QVariant valorConfirmado(const QString& texto, const QVariantList& valores) {
    // Outside a transaction, or as the transaction's first read (after its locks only), the program's
    // connection reads from a snapshot taken now: what it does not find, no station has committed.
    const bool semInstantaneoAntigo = dm().profundidadeTransacao() == 0 || !g_transacaoLeu;
    const QVariant proprio = valor(texto, valores);
    if (proprio.isValid() || semInstantaneoAntigo)
        return proprio;
    for (int tentativa = 0;; ++tentativa) {
        QSqlDatabase db = conexaoConfirmada();
        try {
            QSqlQuery q = preparadasConfirmada().executa(db, texto, valores, 1);
            return q.next() ? q.value(0) : QVariant();
        } catch (const ErroBanco& erro) {
            if (tentativa > 0 || !erro.conexaoPerdida())
                throw;
        }
        preparadasConfirmada().limpa();
        db.close(); // dropped since last used: opened again once
    }
}

qlonglong insere(const QString& texto, const QVariantList& valores) {
    const QSqlQuery q = executa(texto, valores);
    const QVariant id = q.lastInsertId();
    return id.isValid() ? id.toLongLong() : ultimoId();
}

qlonglong ultimoId() {
    // Nothing to bind: sent as text, one round trip instead of a prepared statement's reset and execute.
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT LAST_INSERT_ID()")))
        throw ErroBanco(q.lastError());
    return q.next() ? q.value(0).toLongLong() : 0;
}

QDate data(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate();
    // The driver hands the zero date back as text it cannot convert.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : QDate();
}

QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QVariant dataOuZero(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QStringLiteral("0000-00-00"));
}

} // namespace Sql

namespace {
// A savepoint statement on the connection; false when it failed (its error in `erro`).
bool comandoPontoSalvo(const QString& comando, QSqlError* erro = nullptr) {
    QSqlQuery q(dm().conexao());
    if (q.exec(comando))
        return true;
    if (erro)
        *erro = q.lastError();
    return false;
}
} // namespace

QString Transacao::pontoSalvo() const {
    return QStringLiteral("qv_etapa_%1").arg(m_nivel);
}

Transacao::Transacao() {
    Dm& d = dm();
    QSqlDatabase db = d.conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    m_nivel = d.m_profundidade + 1;
    if (m_nivel == 1) {
        if (!db.transaction())
            throw ErroBanco(db.lastError());
        d.m_abortada = false;
        g_transacaoLeu = false;
        g_travas.clear(); // any left were held by a session that has since closed
    } else {
        QSqlError erro;
        if (!comandoPontoSalvo(QStringLiteral("SAVEPOINT ") + pontoSalvo(), &erro))
            throw ErroBanco(erro);
    }
    d.m_profundidade = m_nivel;
    m_geracao = d.m_geracao;
    m_ativa = true;
}

Transacao::~Transacao() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    if (d.m_geracao != m_geracao) // the connection was closed and reset meanwhile
        return;
    d.m_profundidade = m_nivel - 1;
    if (m_nivel == 1) {
        d.conexao().rollback();
        d.m_abortada = false;
        liberaTravas();
        return;
    }
    // Only this unit's work is undone. Should even that fail, the outer unit must not commit half of it.
    if (!comandoPontoSalvo(QStringLiteral("ROLLBACK TO SAVEPOINT ") + pontoSalvo()) ||
        !comandoPontoSalvo(QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvo()))
        d.m_abortada = true;
}

void Transacao::commit() {
    if (!m_ativa)
        return;
    Dm& d = dm();
    m_ativa = false;
    if (d.m_geracao != m_geracao)
        throw ErroBanco::semConexao();
    d.m_profundidade = m_nivel - 1;
    QSqlDatabase db = d.conexao();
    if (m_nivel > 1) {
        QSqlError erro;
        if (!comandoPontoSalvo(QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvo(), &erro)) {
            comandoPontoSalvo(QStringLiteral("ROLLBACK TO SAVEPOINT ") + pontoSalvo());
            d.m_abortada = true;
            throw ErroBanco(erro);
        }
        return;
    }
    if (d.m_abortada) {
        d.m_abortada = false;
        db.rollback();
        liberaTravas();
        throw ErroBanco(QStringLiteral("Operação desfeita: uma etapa não foi concluída"), QString());
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        liberaTravas();
        throw ErroBanco(e);
    }
    liberaTravas();
}

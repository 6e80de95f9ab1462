#include "data/ComandoNativo.h"

#include "data/Sql.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mysql.h>
#include <optional>
#include <vector>

namespace {

// A column's value is read into a buffer of its declared size up to this many bytes; a longer value
// (a TEXT column, a long expression) is fetched on its own at its real size.
constexpr unsigned long kBufferMaximo = 4096;

// The decimals the server gives a DOUBLE declared without them.
constexpr unsigned kSemCasasFixas = 31;

// Whether the client's text of `d` in `largura` characters (a DOUBLE bound as text: the shortest
// digits that read back as `d`, in plain or exponent notation) keeps every digit of it, in either
// notation: then reading that text gives `d` itself. Otherwise the client's text is read instead.
bool textoGuardaODuplo(double d, unsigned long largura) {
    char b[40];
    const auto [fim, erro] = std::to_chars(b, b + sizeof b, d, std::chars_format::scientific);
    if (erro != std::errc())
        return false;
    const char* e = std::find(b, fim, 'e');
    if (e == fim)
        return false; // not finite
    int digitos = 0;
    for (const char* c = b; c != e; ++c)
        digitos += (*c >= '0' && *c <= '9') ? 1 : 0;
    int expoente = 0;
    const char* x = e + 1;
    if (x != fim && *x == '+')
        ++x;
    if (std::from_chars(x, fim, expoente).ptr != fim)
        return false;
    const int sinal = d < 0 ? 1 : 0;
    const int posicao = expoente + 1; // digits before the point
    const int plano = sinal + (posicao > 0 ? std::max(posicao, digitos) + (digitos > posicao ? 1 : 0)
                                           : 2 - posicao + digitos);
    const int absoluto = std::abs(expoente);
    const int cientifico = sinal + digitos + (digitos > 1 ? 1 : 0) + 2 + (absoluto >= 100 ? 3 : 2);
    return std::max(plano, cientifico) < int(largura);
}

// The type the driver gives a column of this kind.
QMetaType tipoDaColuna(enum_field_types t, unsigned flags) {
    const bool semSinal = (flags & UNSIGNED_FLAG) != 0;
    switch (t) {
    case MYSQL_TYPE_TINY:
        return QMetaType(semSinal ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT:
        return QMetaType(semSinal ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(semSinal ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(semSinal ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_TIME:
        // Hours beyond a day (up to 838) do not fit a QTime: the driver gives the text.
        return QMetaType(QMetaType::QString);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        return QMetaType((flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default:
        return QMetaType(QMetaType::QString);
    }
}

bool ehInteiro(int tipo) {
    switch (tipo) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool ehBlob(enum_field_types t) {
    return t == MYSQL_TYPE_TINY_BLOB || t == MYSQL_TYPE_BLOB || t == MYSQL_TYPE_MEDIUM_BLOB ||
           t == MYSQL_TYPE_LONG_BLOB || t == MYSQL_TYPE_JSON;
}

bool ehDataHora(enum_field_types t) {
    return t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP;
}

// The statement whose rows are coming from the server right now: nothing else may run on its
// connection until they are all read or let go (confereConexaoLivre).
const ComandoNativo::Estado* g_fluxo = nullptr;

// Worded and coded as the driver words and codes a prepared statement's failure.
ErroBanco erroDoComando(MYSQL_STMT* stmt, const char* passo) {
    return ErroBanco(QSqlError(QStringLiteral("QMYSQL: ") + QLatin1String(passo),
                               QString::fromUtf8(mysql_stmt_error(stmt)), QSqlError::StatementError,
                               QString::number(mysql_stmt_errno(stmt))));
}

// Null as the driver reads it: an empty variant, an empty text or list, an invalid date.
bool ehNulo(const QVariant& v) {
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

} // namespace

struct ComandoNativo::Estado {
    // How a column's value is read.
    enum class Leitura { Inteiro, DataHora, Duplo, Texto, Bytes };

    struct Coluna {
        QMetaType tipo;
        Leitura leitura = Leitura::Texto;
        std::vector<char> buffer;
        std::vector<char> longo;   // a value longer than the buffer
        unsigned long largura = 0; // Duplo: the text buffer the value would be read into
        unsigned long comprimento = 0;
        my_bool nulo = 0;
        my_bool erro = 0;
    };

    ~Estado() {
        if (g_fluxo == this)
            g_fluxo = nullptr; // closing the statement drops the rows not read
        if (stmt)
            mysql_stmt_close(stmt);
    }

    MYSQL_STMT* stmt = nullptr;
    MYSQL* mysql = nullptr;
    QString texto;
    unsigned long parametros = 0;
    // Sized once: the binds point into the columns.
    std::vector<Coluna> colunas;
    std::vector<MYSQL_BIND> saida;
    bool comLinhas = false;
    // The rows come from the server as they are read (not held by the client first): only forward,
    // their number unknown, and the connection runs nothing else until the last one is read.
    bool emFluxo = false;
    qint64 afetadas = -1;
    QVariant ultimoId;
    std::optional<QSqlRecord> registro; // of the last run, when asked for

    // How a run described its columns: a column described otherwise is read otherwise.
    struct Descricao {
        enum_field_types tipo;
        unsigned flags;
        unsigned long comprimento;
        bool operator==(const Descricao& o) const {
            return tipo == o.tipo && flags == o.flags && comprimento == o.comprimento;
        }
    };
    // The last run's, empty before the first run of a prepare.
    std::vector<Descricao> daExecucao;

    // Prepares the statement on a handle of its own (closing the one it had).
    void prepara() {
        if (stmt)
            mysql_stmt_close(stmt);
        daExecucao.clear();
        stmt = mysql_stmt_init(mysql);
        if (!stmt)
            throw ErroBanco(QSqlError(QStringLiteral("QMYSQL: Unable to prepare statement"),
                                      QString::fromUtf8(mysql_error(mysql)), QSqlError::StatementError,
                                      QString::number(mysql_errno(mysql))));
        const QByteArray t = texto.toUtf8();
        if (mysql_stmt_prepare(stmt, t.constData(), static_cast<unsigned long>(t.size())) != 0)
            throw erroDoComando(stmt, "Unable to prepare statement");
        parametros = mysql_stmt_param_count(stmt);
        colunasDoResultado();
    }

    // True when the run just made describes its columns otherwise than the run before it: another
    // station changed a table under the statement (a column's type, the columns of a SELECT *) and
    // the server, preparing it again by itself, sent the new description. (The run's description is
    // not compared with the prepare's: a "?" in the select list is described by what is bound to it.)
    bool descricaoMudou() {
        std::vector<Descricao> agora;
        if (MYSQL_RES* meta = mysql_stmt_result_metadata(stmt)) {
            const unsigned n = mysql_num_fields(meta);
            const MYSQL_FIELD* campos = mysql_fetch_fields(meta);
            agora.reserve(n);
            for (unsigned i = 0; i < n; ++i)
                agora.push_back(
                    {campos[i].type, campos[i].flags & (UNSIGNED_FLAG | BINARY_FLAG), campos[i].length});
            mysql_free_result(meta);
        }
        const bool mudou = !daExecucao.empty() && agora != daExecucao;
        daExecucao = std::move(agora);
        return mudou;
    }

    // The columns the statement announces when prepared, each bound to a buffer of its own. (A "?" in
    // the select list is announced as text, whatever is bound to it later: read as text, as the
    // driver reads it.) A statement announcing none (a CALL) gives no rows.
    void colunasDoResultado() {
        colunas.clear();
        saida.clear();
        if (MYSQL_RES* meta = mysql_stmt_result_metadata(stmt)) {
            const unsigned n = mysql_num_fields(meta);
            const MYSQL_FIELD* campos = mysql_fetch_fields(meta);
            colunas.resize(n);
            saida.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                const MYSQL_FIELD& f = campos[i];
                Coluna& c = colunas[i];
                MYSQL_BIND& b = saida[i];
                std::memset(&b, 0, sizeof b);
                c.tipo = tipoDaColuna(f.type, f.flags);
                unsigned long tamanho = 0;
                if (ehBlob(f.type)) {
                    c.leitura = c.tipo.id() == QMetaType::QByteArray ? Leitura::Bytes : Leitura::Texto;
                    b.buffer_type = MYSQL_TYPE_BLOB;
                    tamanho = 256;
                } else if (ehDataHora(f.type)) {
                    c.leitura = Leitura::DataHora;
                    b.buffer_type = f.type;
                    tamanho = sizeof(MYSQL_TIME);
                } else if (ehInteiro(c.tipo.id())) {
                    c.leitura = Leitura::Inteiro;
                    b.buffer_type = f.type;
                    tamanho = 8;
                } else if (f.type == MYSQL_TYPE_DOUBLE && f.decimals >= kSemCasasFixas &&
                           !(f.flags & ZEROFILL_FLAG)) {
                    // Read as the double the server sends: the client's text of it, which the driver
                    // reads back, costs more than the rest of the row (see valor).
                    c.leitura = Leitura::Duplo;
                    b.buffer_type = MYSQL_TYPE_DOUBLE;
                    tamanho = sizeof(double);
                    c.largura = qMin<unsigned long>(f.length + 1, kBufferMaximo);
                } else {
                    c.leitura = c.tipo.id() == QMetaType::QByteArray ? Leitura::Bytes : Leitura::Texto;
                    b.buffer_type = MYSQL_TYPE_STRING;
                    tamanho = qMin<unsigned long>(f.length + 1, kBufferMaximo);
                }
                c.buffer.assign(tamanho + 1, 0);
                b.buffer = c.buffer.data();
                b.buffer_length = tamanho;
                b.is_null = &c.nulo;
                b.length = &c.comprimento;
                b.error = &c.erro;
                b.is_unsigned = (f.flags & UNSIGNED_FLAG) ? 1 : 0;
            }
            mysql_free_result(meta);
        }
    }

    // The fields as the statement describes them now: after a run, a "?" in the select list is
    // described by the type of the value bound to it.
    // Built once a run: a read by column name asks for it at every value.
    const QSqlRecord& registroAtual() {
        if (registro)
            return *registro;
        QSqlRecord& r = registro.emplace();
        MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
        if (!meta)
            return r;
        const unsigned n = mysql_num_fields(meta);
        const MYSQL_FIELD* campos = mysql_fetch_fields(meta);
        for (unsigned i = 0; i < n; ++i) {
            const MYSQL_FIELD& f = campos[i];
            QSqlField campo(QString::fromUtf8(f.name), tipoDaColuna(f.type, f.flags),
                            QString::fromUtf8(f.table));
            campo.setRequired(IS_NOT_NULL(f.flags));
            campo.setLength(int(f.length));
            campo.setPrecision(int(f.decimals));
            campo.setSqlType(int(f.type));
            campo.setAutoValue((f.flags & AUTO_INCREMENT_FLAG) != 0);
            r.append(campo);
        }
        mysql_free_result(meta);
        return r;
    }

    // The value of column `i` of the row just fetched, as the driver gives it.
    QVariant valor(int i) {
        Coluna& c = colunas[size_t(i)];
        if (c.nulo)
            return QVariant(c.tipo);
        switch (c.leitura) {
        case Leitura::Inteiro: {
            const QVariant v(c.tipo, c.buffer.data());
            if (c.tipo.id() == QMetaType::UChar)
                return v.toUInt();
            if (c.tipo.id() == QMetaType::Char)
                return v.toInt();
            return v;
        }
        case Leitura::DataHora: {
            MYSQL_TIME t;
            std::memcpy(&t, c.buffer.data(), sizeof t);
            const QDate d(int(t.year), int(t.month), int(t.day));
            const QTime h(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
            switch (c.tipo.id()) {
            case QMetaType::QDate:
                return d;
            case QMetaType::QTime:
                return h;
            default:
                return QDateTime(d, h);
            }
        }
        case Leitura::Duplo: {
            double d = 0;
            std::memcpy(&d, c.buffer.data(), sizeof d);
            if (textoGuardaODuplo(d, c.largura))
                return d;
            const char* texto = textoDoDuplo(i); // sets comprimento
            return duploDoTexto(texto, c.comprimento);
        }
        case Leitura::Bytes:
            return QByteArray(completo(i), int(c.comprimento));
        case Leitura::Texto:
            break;
        }
        const char* bytes = completo(i);
        if (c.tipo.id() == QMetaType::Double)
            return duploDoTexto(bytes, c.comprimento);
        return QString::fromUtf8(bytes, int(c.comprimento));
    }

    // A DOUBLE's or DECIMAL's text as the driver reads it.
    static QVariant duploDoTexto(const char* bytes, unsigned long comprimento) {
        // The driver's default precision: a double, nothing for a text that is not a number. The
        // server writes plain digits, read here without a QString in between; anything else takes
        // QString's reading, which is what the driver does.
        double d = 0;
        const char* fim = bytes + comprimento;
        const auto [onde, erro] = std::from_chars(bytes, fim, d);
        if (erro == std::errc() && onde == fim)
            return d;
        bool ok = false;
        d = QString::fromUtf8(bytes, int(comprimento)).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }

    // The client's text of the DOUBLE of column `i`, as it writes it into the text buffer the column
    // would have (and whole when longer, as completo reads it); its length in the column's comprimento.
    const char* textoDoDuplo(int i) {
        Coluna& c = colunas[size_t(i)];
        const auto le = [&](unsigned long tamanho) {
            c.longo.assign(tamanho + 1, 0);
            MYSQL_BIND o;
            std::memset(&o, 0, sizeof o);
            o.buffer_type = MYSQL_TYPE_STRING;
            o.buffer = c.longo.data();
            o.buffer_length = tamanho;
            o.length = &c.comprimento;
            if (mysql_stmt_fetch_column(stmt, &o, unsigned(i), 0) != 0)
                throw erroDoComando(stmt, "Unable to fetch data");
        };
        le(c.largura);
        if (c.comprimento > c.largura)
            le(c.comprimento);
        return c.longo.data();
    }

    // The bytes of column `i`: its buffer, or the whole value fetched on its own when it was longer
    // (the buffers stay where the statement was told they are).
    const char* completo(int i) {
        Coluna& c = colunas[size_t(i)];
        const MYSQL_BIND& b = saida[size_t(i)];
        if (c.comprimento <= b.buffer_length)
            return c.buffer.data();
        c.longo.assign(c.comprimento + 1, 0);
        MYSQL_BIND o;
        std::memset(&o, 0, sizeof o);
        o.buffer_type = b.buffer_type;
        o.buffer = c.longo.data();
        o.buffer_length = c.comprimento;
        unsigned long lido = 0;
        o.length = &lido;
        if (mysql_stmt_fetch_column(stmt, &o, unsigned(i), 0) != 0)
            throw erroDoComando(stmt, "Unable to fetch data");
        return c.longo.data();
    }
};

namespace {

void confereConexaoLivre(MYSQL* mysql) {
    if (g_fluxo && g_fluxo->mysql == mysql)
        throw ErroBanco(QSqlError(QStringLiteral("QMYSQL: Unable to execute statement"),
                                  QStringLiteral("the rows of another statement are still being read"),
                                  QSqlError::StatementError, QStringLiteral("2014")));
}

// The rows of a ComandoNativo's last run, read in place.
class ResultadoNativo : public QSqlResult {
public:
    ResultadoNativo(const QSqlDriver* driver, ComandoNativo::Estado& e, std::unique_ptr<ComandoNativo> dono,
                    ComandoNativo::Devolucao devolve = {})
        : QSqlResult(driver), m_e(e), m_dono(std::move(dono)), m_devolve(std::move(devolve)) {
        setQuery(e.texto);
        setForwardOnly(true);
        setSelect(!e.colunas.empty());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }
    ~ResultadoNativo() override {
        if (m_dono && m_devolve)
            m_devolve(std::move(m_dono));
    }
    ResultadoNativo(const ResultadoNativo&) = delete;
    ResultadoNativo& operator=(const ResultadoNativo&) = delete;

protected:
    QVariant data(int i) override {
        if (!isSelect() || i < 0 || i >= int(m_e.colunas.size()) || at() < 0)
            return QVariant();
        return m_e.valor(i);
    }
    bool isNull(int i) override {
        if (i < 0 || i >= int(m_e.colunas.size()))
            return true;
        return m_e.colunas[size_t(i)].nulo != 0;
    }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (!isSelect() || !m_e.comLinhas)
            return false;
        if (i == at())
            return true;
        if (i != at() + 1) {
            if (m_e.emFluxo || i < 0 || qint64(i) >= qint64(mysql_stmt_num_rows(m_e.stmt)))
                return false;
            mysql_stmt_data_seek(m_e.stmt, my_ulonglong(i));
        }
        const int r = mysql_stmt_fetch(m_e.stmt);
        // A value longer than its buffer is read whole when asked for (completo).
        if (r != 0 && r != MYSQL_DATA_TRUNCATED) {
            if (m_e.emFluxo && g_fluxo == &m_e)
                g_fluxo = nullptr; // all read (or broken off): the connection is free again
            // Rows still coming from the server can fail on the way (a lost connection): that is an
            // error, not the end of the listing.
            if (m_e.emFluxo && r == 1)
                throw erroDoComando(m_e.stmt, "Unable to fetch row");
            return false;
        }
        setAt(i);
        return true;
    }
    bool fetchNext() override { return fetch(at() + 1); }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow ? fetch(0) : at() == 0; }
    bool fetchLast() override {
        if (!isSelect() || !m_e.comLinhas || m_e.emFluxo)
            return false;
        const qint64 n = qint64(mysql_stmt_num_rows(m_e.stmt));
        return n > 0 && fetch(int(n - 1));
    }
    int size() override {
        return isSelect() && m_e.comLinhas && !m_e.emFluxo ? int(mysql_stmt_num_rows(m_e.stmt)) : -1;
    }
    int numRowsAffected() override { return int(m_e.afetadas); }
    QSqlRecord record() const override { return isSelect() ? m_e.registroAtual() : QSqlRecord(); }
    QVariant lastInsertId() const override { return m_e.ultimoId; }

private:
    ComandoNativo::Estado& m_e;
    std::unique_ptr<ComandoNativo> m_dono;
    ComandoNativo::Devolucao m_devolve;
};

} // namespace

ComandoNativo::ComandoNativo(std::unique_ptr<Estado> e) : m(std::move(e)) {}

ComandoNativo::~ComandoNativo() = default;

std::unique_ptr<ComandoNativo> ComandoNativo::prepara(const QSqlDatabase& db, const QString& texto) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The driver declares its handle under the client's struct name.
    if (!h.isValid() || (qstrcmp(h.typeName(), "st_mysql*") != 0 && qstrcmp(h.typeName(), "MYSQL*") != 0))
        return nullptr;
    MYSQL* const mysql = *static_cast<MYSQL* const*>(h.constData());
    if (!mysql)
        return nullptr;
    confereConexaoLivre(mysql);
    auto e = std::make_unique<Estado>();
    e->texto = texto;
    e->mysql = mysql;
    e->prepara();
    return std::unique_ptr<ComandoNativo>(new ComandoNativo(std::move(e)));
}

int ComandoNativo::parametros() const {
    return int(m->parametros);
}

bool ComandoNativo::temColunas() const {
    return !m->colunas.empty();
}

qint64 ComandoNativo::linhas() const {
    return m->comLinhas && !m->emFluxo ? qint64(mysql_stmt_num_rows(m->stmt)) : 0;
}

namespace {
// Binds `valores` in order to the statement's placeholders (when there are as many) and runs it.
void enviaComando(ComandoNativo::Estado& e, const QVariantList& valores) {
    const size_t n = e.parametros;
    if (n > 0 && size_t(valores.size()) == n) {
        // Everything a bind points to lives until the execute has sent it.
        std::vector<MYSQL_BIND> binds(n);
        std::vector<my_bool> nulos(n);
        std::vector<QByteArray> textos(n);
        std::vector<MYSQL_TIME> tempos(n);
        std::vector<qint64> inteiros(n);
        std::vector<double> reais(n);
        std::vector<char> logicos(n);
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = valores.at(qsizetype(i));
            MYSQL_BIND& b = binds[i];
            std::memset(&b, 0, sizeof b);
            nulos[i] = ehNulo(v) ? 1 : 0;
            b.is_null = &nulos[i];
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                textos[i] = v.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                b.buffer = textos[i].data();
                b.buffer_length = static_cast<unsigned long>(textos[i].size());
                break;
            case QMetaType::QDate:
            case QMetaType::QTime:
            case QMetaType::QDateTime: {
                MYSQL_TIME& t = tempos[i];
                std::memset(&t, 0, sizeof t);
                QDate d;
                QTime h;
                if (v.typeId() == QMetaType::QDate) {
                    d = v.toDate();
                    b.buffer_type = MYSQL_TYPE_DATE;
                    t.time_type = MYSQL_TIMESTAMP_DATE;
                } else if (v.typeId() == QMetaType::QTime) {
                    h = v.toTime();
                    b.buffer_type = MYSQL_TYPE_TIME;
                    t.time_type = MYSQL_TIMESTAMP_TIME;
                } else {
                    const QDateTime dh = v.toDateTime();
                    d = dh.date();
                    h = dh.time();
                    b.buffer_type = MYSQL_TYPE_DATETIME;
                    t.time_type = MYSQL_TIMESTAMP_DATETIME;
                }
                if (d.isValid()) {
                    t.year = unsigned(d.year());
                    t.month = unsigned(d.month());
                    t.day = unsigned(d.day());
                }
                if (h.isValid()) {
                    t.hour = unsigned(h.hour());
                    t.minute = unsigned(h.minute());
                    t.second = unsigned(h.second());
                    t.second_part = static_cast<unsigned long>(h.msec()) * 1000;
                }
                b.buffer = &t;
                b.buffer_length = sizeof t;
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt: {
                // Sent as the 32-bit value the variant holds.
                const qint32 x = v.typeId() == QMetaType::Int ? qint32(v.toInt()) : qint32(v.toUInt());
                std::memcpy(&inteiros[i], &x, sizeof x);
                b.buffer_type = MYSQL_TYPE_LONG;
                b.buffer = &inteiros[i];
                b.buffer_length = sizeof x;
                b.is_unsigned = v.typeId() == QMetaType::UInt;
                break;
            }
            case QMetaType::Bool:
                logicos[i] = v.toBool() ? 1 : 0;
                b.buffer_type = MYSQL_TYPE_TINY;
                b.buffer = &logicos[i];
                b.buffer_length = 1;
                break;
            case QMetaType::Double:
                reais[i] = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &reais[i];
                b.buffer_length = sizeof(double);
                break;
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                inteiros[i] = v.typeId() == QMetaType::LongLong ? v.toLongLong() : qint64(v.toULongLong());
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &inteiros[i];
                b.buffer_length = sizeof(qint64);
                b.is_unsigned = v.typeId() == QMetaType::ULongLong;
                break;
            default:
                textos[i] = v.toString().toUtf8();
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = textos[i].data();
                b.buffer_length = static_cast<unsigned long>(textos[i].size());
                break;
            }
        }
        if (mysql_stmt_bind_param(e.stmt, binds.data()) != 0)
            throw erroDoComando(e.stmt, "Unable to bind value");
        if (mysql_stmt_execute(e.stmt) != 0)
            throw erroDoComando(e.stmt, "Unable to execute statement");
    } else if (mysql_stmt_execute(e.stmt) != 0) {
        throw erroDoComando(e.stmt, "Unable to execute statement");
    }
}

// A statement that only reads: run again, it changes nothing.
bool soLeitura(const QString& texto) {
    int i = 0;
    while (i < texto.size() && (texto.at(i).isSpace() || texto.at(i) == QLatin1Char('(')))
        ++i;
    const QStringView inicio = QStringView(texto).mid(i, 6);
    return inicio.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           inicio.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}
} // namespace

void ComandoNativo::executa(const QVariantList& valores, bool emFluxo) {
    libera();
    confereConexaoLivre(m->mysql);
    m->afetadas = -1;
    m->ultimoId = QVariant();
    m->registro.reset();
    // Another station may have changed a table under the statement (an upgrade run there): the
    // server prepares it again by itself and describes its columns anew. A read is then prepared
    // again here too and run again, and its rows are read as a statement prepared now reads them;
    // a write with rows (none in the program) reads them as described.
    bool outraDescricao = false;
    try {
        enviaComando(*m, valores);
        outraDescricao = !m->colunas.empty() && m->descricaoMudou();
    } catch (const ErroBanco& e) {
        // Not as many columns as buffers: the client refuses the run.
        if (e.codigo() != QLatin1String("2057") || !soLeitura(m->texto))
            throw;
        outraDescricao = true;
    }
    if (outraDescricao) {
        if (soLeitura(m->texto)) {
            m->prepara();
            enviaComando(*m, valores);
            m->descricaoMudou();
        } else {
            m->colunasDoResultado();
        }
    }

    m->afetadas = qint64(mysql_stmt_affected_rows(m->stmt));
    if (const my_ulonglong id = mysql_stmt_insert_id(m->stmt))
        m->ultimoId = QVariant(quint64(id));
    if (!m->colunas.empty()) {
        if (mysql_stmt_bind_result(m->stmt, m->saida.data()) != 0)
            throw erroDoComando(m->stmt, "Unable to bind outvalues");
        if (emFluxo) {
            g_fluxo = m.get();
            m->emFluxo = true;
        } else if (mysql_stmt_store_result(m->stmt) != 0) {
            throw erroDoComando(m->stmt, "Unable to store statement results");
        }
        m->comLinhas = true;
    } else {
        // A CALL may leave results the statement did not announce: read and dropped now, so the
        // connection is free for the next statement.
        libera();
    }
}

void ComandoNativo::libera() {
    if (g_fluxo == m.get())
        g_fluxo = nullptr; // the rows not read are dropped below
    if (!m->stmt)
        return;
    if (m->comLinhas)
        mysql_stmt_free_result(m->stmt);
    m->comLinhas = false;
    m->emFluxo = false;
    while (mysql_stmt_more_results(m->stmt)) {
        if (mysql_stmt_next_result(m->stmt) != 0)
            break;
        mysql_stmt_free_result(m->stmt);
    }
}

QSqlQuery ComandoNativo::consulta(const QSqlDriver* driver, ComandoNativo& c) {
    return QSqlQuery(new ResultadoNativo(driver, *c.m, nullptr));
}

QSqlQuery ComandoNativo::consulta(const QSqlDriver* driver, std::unique_ptr<ComandoNativo> c,
                                  Devolucao devolve) {
    ComandoNativo::Estado& e = *c->m;
    return QSqlQuery(new ResultadoNativo(driver, e, std::move(c), std::move(devolve)));
}

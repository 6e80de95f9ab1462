/*
 * Copies company proposals from the main database into a second one reached through its own
 * QSqlDatabase. Ls wraps that connection, and its chama builds a CALL from the parameter names in
 * information_schema, cached per procedure. For each code, CopiaUma reads from the main database
 * and takes a named lock on the second one, skipping a proposal that is already there. In one
 * transaction it then finds or inserts the company and the holders, inserts the proposal and links
 * the holders. After all codes, one update re-codes the operator's proposals; an ErroBanco stops
 * the run and goes into the result's text instead of being thrown.
 */
#include "production/pme/core/CopiaPropostasLS.h"

#include "data/Espera.h"
#include "data/Sql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace {

using Argumentos = QList<QPair<QString, QVariant>>;

// Statements on the second connection.
class Ls {
public:
    explicit Ls(QSqlDatabase db) : m_db(std::move(db)) {}

    QSqlQuery executa(const QString& texto, const QVariantList& valores = {}) {
        // Runs on m_db; the main-database reads of this file use Sql::executa instead.
        return Sql::executaNaConexao(m_db, texto, valores);
    }
    QVariant valor(const QString& texto, const QVariantList& valores = {}) {
        QSqlQuery q = executa(texto, valores);
        // No row gives an invalid QVariant, which callers test with isValid to mean absent.
        return q.next() ? q.value(0) : QVariant();
    }
    // LAST_INSERT_ID() is per session, so it is read on this connection right after the insert it
    // belongs to.
    qlonglong ultimoId() { return valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong(); }

    // CALL by parameter name: the parameters as the second database declares them, the values bound in
    // their order; a missing, unknown or repeated name is a fault of the program.
    void chama(const QString& procedimento, const Argumentos& argumentos) {
        // operator[] inserts an empty list on the first call for a procedure, and that empty list
        // triggers the lookup.
        QStringList& nomes = m_parametros[procedimento];
        if (nomes.isEmpty()) {
            QSqlQuery q = executa(QStringLiteral("SELECT PARAMETER_NAME FROM information_schema.parameters "
                                                 "WHERE SPECIFIC_SCHEMA = DATABASE() AND SPECIFIC_NAME = ? "
                                                 "AND ROUTINE_TYPE = 'PROCEDURE' ORDER BY ORDINAL_POSITION"),
                                  {procedimento});
            while (q.next())
                nomes << q.value(0).toString();
            // A procedure with no parameters is rejected like an unknown one; its empty entry
            // stays in the hash, so a later call queries again.
            if (nomes.isEmpty())
                throw std::invalid_argument(("procedimento desconhecido: " + procedimento).toStdString());
        }
        QHash<QString, QVariant> valores;
        // Names match case-insensitively: "S_Tipo" and "s_tipo" are the same key, so passing both
        // throws as repeated.
        for (const auto& a : argumentos) {
            const QString chave = a.first.toLower();
            if (valores.contains(chave) || !nomes.contains(a.first, Qt::CaseInsensitive))
                throw std::invalid_argument(
                    ("parâmetro inválido: " + procedimento + "." + a.first).toStdString());
            valores.insert(chave, a.second);
        }
        QStringList marcas;
        QVariantList ordem;
        // Values are put into the declared order, so arguments may come in any order; a procedure
        // declaring three parameters gets "CALL p(?,?,?)".
        for (const QString& n : nomes) {
            if (!valores.contains(n.toLower()))
                throw std::invalid_argument(("parâmetro ausente: " + procedimento + "." + n).toStdString());
            marcas << QStringLiteral("?");
            ordem << valores.value(n.toLower());
        }
        // The procedure name goes into the text as is; every value is bound.
        executa(QStringLiteral("CALL %1(%2)").arg(procedimento, marcas.join(QLatin1Char(','))), ordem);
    }

    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
    QHash<QString, QStringList> m_parametros;
};

// Keys are the result's field names; if a name repeats, the later column's value is kept.
QVariantMap linha(QSqlQuery& q) {
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), q.value(i));
    return m;
}

// Main database; no row gives an empty map.
QVariantMap uma(const QString& texto, const QVariantList& valores) {
    QSqlQuery q = Sql::executa(texto, valores);
    return q.next() ? linha(q) : QVariantMap();
}

// The code of the person `cnpj` in the second database, inserted by `insere` when missing.
int PessoaLS(Ls& ls, const QVariant& cnpj, const std::function<void()>& insere) {
    // If the second database holds the CNPJ twice, the lowest code wins; a NULL CNPJ never matches
    // '=', so it always inserts.
    const QVariant v = ls.valor(
        QStringLiteral("select codigo from seguros_clientes where cnpj_cpf = ? order by codigo limit 1"),
        {cnpj});
    if (v.isValid() && !v.isNull())
        return v.toInt();
    // insere must make the auto-increment insert on this connection, because the code returned is
    // LAST_INSERT_ID() afterwards.
    insere();
    return int(ls.ultimoId());
}

// Held on the second connection while one proposal is copied: stations copying at once copy one
// proposal at a time, so the check that it was copied, the persons found there by number and the
// links each see what the other station wrote.
class TravaCopia {
public:
    explicit TravaCopia(Ls& ls) : m_ls(ls) {
        // EsperaAtual() is the GET_LOCK timeout, and the database name prefixes the lock name;
        // GET_LOCK gives 1 when taken, 0 on timeout and NULL on error.
        const QVariant r = m_ls.valor(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), ?)"),
                                      {nome(), EsperaAtual()});
        // Both 0 and NULL raise ErroBanco, which CopiaPropostasLS turns into the run's error text.
        if (r.isNull() || r.toInt() != 1)
            throw ErroBanco(QStringLiteral("Outra estação está gravando o mesmo registro. Tente novamente em "
                                           "instantes."),
                            QString());
    }
    // Released when CopiaUma leaves by return or by exception, so each lock covers one proposal.
    ~TravaCopia() {
        try {
            m_ls.executa(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))"), {nome()});
        } catch (...) {
            // A lost connection has released it with its session.
        }
    }
    TravaCopia(const TravaCopia&) = delete;
    TravaCopia& operator=(const TravaCopia&) = delete;

private:
    static QString nome() { return QStringLiteral("copia-propostas"); }
    Ls& m_ls;
};

void CopiaUma(Ls& ls, const ConfigBancoLS& config, int codigo, ResultadoCopiaLS& r) {
    // A code with no row in the main database is skipped and not counted.
    const QVariantMap s = uma(QStringLiteral("select * from seguros where codigo = ?"), {codigo});
    if (s.isEmpty())
        return;
    // The lock comes before the copied check, so two stations copying the same proposal cannot
    // both find it missing.
    const TravaCopia trava(ls);
    // Copied means same number, production date and operator in the second database; a NULL number
    // or date never matches '=', so such a proposal is copied again.
    if (ls.valor(
              QStringLiteral(
                  "select codigo from seguros where proposta = ? and producao = ? and operador = ? limit 1"),
              {s.value("proposta"), s.value("producao"), config.operador})
            .isValid()) {
        ++r.jaCopiadas;
        return;
    }
    // Read before the transaction opens; with no company row the map is empty and the company is
    // looked up with a null CNPJ.
    const QVariantMap empresa =
        uma(QStringLiteral("select * from seguros_clientes where codigo = ?"), {s.value("segurado")});
    // The transaction is on the second connection only; the main database is only read.
    if (!ls.db().transaction())
        throw ErroBanco(ls.db().lastError());
    try {
        // The names "s_" + column must be exactly the procedure's declared parameters, or chama
        // throws std::invalid_argument; that is not an ErroBanco, so it rolls back here and leaves
        // CopiaPropostasLS as an exception.
        const int segurado = PessoaLS(ls, empresa.value("cnpj_cpf"), [&] {
            Argumentos a;
            for (const char* c : {"cnpj_cpf", "nome", "fantasia", "endereco", "bairro", "cep", "cidade",
                                  "estado", "email", "home", "fone1", "fone2", "fone3", "contato"})
                a << qMakePair(QStringLiteral("s_") + QLatin1String(c), empresa.value(QLatin1String(c)));
            ls.chama(QStringLiteral("sp_i_segurados"), a);
        });
        Argumentos p;
        p << qMakePair(QStringLiteral("s_tipo"), QVariant(QStringLiteral("01")))
          << qMakePair(QStringLiteral("s_operador"), QVariant(config.operador))
          << qMakePair(QStringLiteral("s_segurado"), QVariant(segurado))
          << qMakePair(QStringLiteral("s_adm_super"), QVariant(0))
          << qMakePair(QStringLiteral("s_contrato"), s.value("apolice"))
          << qMakePair(QStringLiteral("s_contratoii"), QVariant(QString(QLatin1String(""))));
        for (const char* c : {"data_operacao", "produto",         "proposta",   "producao",   "seguradora",
                              "vendedor",      "status_prop",     "ntitular",   "tipoSPG",    "v18",
                              "v23",           "vlrcomissionado", "vencto1a",   "valor1a",    "vlrparcelas",
                              "empresa",       "produtor",        "efetivacao", "acomodacao", "reembolso"})
            p << qMakePair(QStringLiteral("s_") + QLatin1String(c), s.value(QLatin1String(c)));
        ls.chama(QStringLiteral("sp_i_segurospme"), p);
        // Read right after the CALL, before any holder insert can change LAST_INSERT_ID().
        const int novo = int(ls.ultimoId());

        // Every person linked to the original proposal is read, whatever its I.tipo, in name
        // order.
        QSqlQuery titulares = Sql::executa(
            QStringLiteral(
                "select "
                "C.codigo,C.cnpj_cpf,C.nome,C.endereco,C.bairro,C.cep,C.cidade,C.estado,C.sexo,C.dtnasc,"
                "C.nacionalidade,C.rg,C.emissaorg,C.orgaorg,C.EstCivil,C.profissao,C.Aposentado,C."
                "TempoServico,"
                "C.Invalidez,C.mae,C.peso,C.altura,I.seguro,I.favorecido,I.carencia,I.convenio,I.tipo "
                "from seguros_clientes C, seguros_idclientes I where C.codigo=I.favorecido and I.seguro = ? "
                "order by nome"),
            {codigo});
        while (titulares.next()) {
            const QVariantMap t = linha(titulares);
            const int pessoa = PessoaLS(ls, t.value("cnpj_cpf"), [&] {
                Argumentos a;
                for (const char* c :
                     {"cnpj_cpf", "nome",     "endereco",  "bairro",        "cep",          "cidade",
                      "estado",   "sexo",     "dtnasc",    "nacionalidade", "rg",           "emissaorg",
                      "orgaorg",  "EstCivil", "profissao", "Aposentado",    "TempoServico", "Invalidez",
                      "mae",      "peso",     "altura"})
                    a << qMakePair(QStringLiteral("s_") + QLatin1String(c), t.value(QLatin1String(c)));
                // These two are not read from the main database and go as empty text and 0.
                a << qMakePair(QStringLiteral("s_email"), QVariant(QString(QLatin1String(""))))
                  << qMakePair(QStringLiteral("s_matricula"), QVariant(0));
                ls.chama(QStringLiteral("sp_i_titulares"), a);
            });
            // A person who appears twice, or is already linked, gets one link only.
            if (!ls.valor(QStringLiteral(
                              "select 1 from seguros_idclientes where seguro = ? and favorecido = ? limit 1"),
                          {novo, pessoa})
                     .isValid())
                ls.executa(
                    QStringLiteral(
                        "insert into seguros_idclientes (seguro, favorecido, tipo) values (?, ?, 'P')"),
                    {novo, pessoa});
        }
        // A failed commit throws into the catch below, so r.copiadas counts only committed
        // proposals.
        if (!ls.db().commit())
            throw ErroBanco(ls.db().lastError());
        ++r.copiadas;
    } catch (...) {
        // Any exception rolls back this proposal's writes before going on; the lock is released
        // afterwards, when the TravaCopia is destroyed.
        ls.db().rollback();
        throw;
    }
}

} // namespace

QString ConexaoCopiaLS() {
    return QStringLiteral("quorvel-ls");
}

ResultadoCopiaLS CopiaPropostasLS(QSqlDatabase db, const ConfigBancoLS& config, const QList<int>& codigos,
                                  const std::function<void(int)>& progresso) {
    ResultadoCopiaLS r;
    Ls ls(db);
    try {
        int feitas = 0;
        // An ErroBanco here keeps the proposals already committed and skips the re-coding.
        for (int codigo : codigos) {
            CopiaUma(ls, config, codigo, r);
            // Counts codes handled, skipped ones included: 3 after the third code.
            if (progresso)
                progresso(++feitas);
        }
        if (!db.transaction())
            throw ErroBanco(db.lastError());
        try {
            // Re-codes every proposal of the operator in the second database, including those
            // copied by earlier runs.
            ls.executa(
                QStringLiteral("update seguros set produto = ?, seguradora = ?, vendedor = ?, produtor = 0, "
                               "adm_super = 0, empresa = ? where operador = ?"),
                {config.produto, config.seguradora, config.vendedor, config.empresa, config.operador});
            if (!db.commit())
                throw ErroBanco(db.lastError());
        } catch (...) {
            db.rollback();
            throw;
        }
    } catch (const ErroBanco& e) {
        // Only ErroBanco is caught; r keeps the counts reached so far.
        r.erro = e.texto();
    }
    return r;
}

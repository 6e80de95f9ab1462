/*
 * Gives each test executable a private MariaDB server and its own database, plus helpers for
 * driving forms, scripting message answers and putting the database into failing states. criaBanco
 * finds or starts the server through inicia, then copiaDoModelo has preparaModelo make or check a
 * model database under a server lock, pipes a dump of the model into the new database, and
 * connects the data module. g_socket and g_banco are shared by every helper that reaches the
 * server, so inicia or criaBanco has to run before executaCliente, FalhaNaTabela or removeBanco.
 * Vigia watches from a thread of its own and ends the process when the watched scope does not end
 * in time.
 */
#include "TestSupport.h"

#include "data/Sql.h"
#include "reports/Relatorio.h"

#include "data/ConfigBanco.h"
#include "data/Dm.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace TestSupport {

namespace {
// Name of this executable's database, set by criaBanco; while it is empty removeBanco drops
// nothing.
QString g_banco;
// Socket path of the test server, set once by inicia and used by every client process run
// afterwards.
QString g_socket;

// Scripts and migrations are found under this source tree root, a path fixed when the tests are
// built.
QString raiz() {
    return QStringLiteral(QUORVEL_SOURCE_DIR);
}

// Takes the USER variable, or the output of "id -un" when it is empty; it is used both as the
// database user and in the server folder's name.
QString usuarioSo() {
    const QString u = qEnvironmentVariable("USER");
    if (!u.isEmpty())
        return u;
    QProcess p;
    p.start(QStringLiteral("id"), {QStringLiteral("-un")});
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Keeps the first socket it finds: one already set, then QUORVEL_TEST_SOCKET, then a server
// started by db-server.sh, whose trimmed standard output is taken as the socket path. The script
// gets 120 s, and its standard error becomes the reason on failure.
bool inicia(QString* erro) {
    if (!g_socket.isEmpty())
        return true;
    g_socket = qEnvironmentVariable("QUORVEL_TEST_SOCKET");
    if (!g_socket.isEmpty())
        return true;
    // The OS user is part of the folder name, so each user on the machine has a server folder of
    // their own.
    const QString pasta = QDir::tempPath() + QStringLiteral("/quorvel-testdb-") + usuarioSo();
    QProcess p;
    p.start(QStringLiteral("bash"),
            {raiz() + QStringLiteral("/scripts/db-server.sh"), QStringLiteral("start"), pasta});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("servidor de teste não iniciou: ") +
                    QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    g_socket = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

// Sorted by name, so the four-digit prefix sets the order: 0002_x comes before 0010_y.
QStringList arquivosDeMigracao() {
    return QDir(raiz() + QStringLiteral("/db/migrations"))
        .entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
}

// The name of the database every test's own is copied from: what makes it (the migration script and the
// migrations, names and contents) gives the name, so a changed migration makes a new one.
QString nomeDoModelo() {
    // A name given in the environment is used as it is, without hashing anything.
    const QString dado = qEnvironmentVariable("QUORVEL_TEST_MODELO");
    if (!dado.isEmpty())
        return dado;
    QCryptographicHash h(QCryptographicHash::Sha1);
    // A NUL byte follows every name and every content, so moving bytes between a file's name and
    // its content changes the hash. A file that cannot be read adds only its name and the
    // separators.
    const auto junta = [&h](const QString& nome, const QString& caminho) {
        QFile f(caminho);
        h.addData(nome.toUtf8());
        h.addData(QByteArray(1, '\0'));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
        h.addData(QByteArray(1, '\0'));
    };
    junta(QStringLiteral("migrate.sh"), raiz() + QStringLiteral("/scripts/migrate.sh"));
    for (const QString& a : arquivosDeMigracao())
        junta(a, raiz() + QStringLiteral("/db/migrations/") + a);
    // Takes the first 20 of the 40 hex digits of the SHA-1, so the name is "quorvel_modelo_"
    // followed by 20 characters.
    return QStringLiteral("quorvel_modelo_") + QString::fromLatin1(h.result().toHex().left(20));
}

// migrate.sh gets its target database and its migrations folder through the environment. Output
// and errors are merged, so a failure reports everything the script printed; a crash, a non-zero
// exit or 900 s without an end counts as failure.
bool migra(const QString& banco, const QString& pasta, QString* erro) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_DB_NAME"), banco);
    env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), raiz() + QLatin1Char('/') + pasta);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {raiz() + QStringLiteral("/scripts/migrate.sh")});
    if (!p.waitForFinished(900000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("migrações falharam: ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// Makes the model database from the migrations when the server does not hold it whole yet, and gives its
// character set and collation. Test programs started together make it once: the first holds a named
// lock of the server while it migrates, the others wait for it and find it whole. A model left half made
// (its maker killed) records fewer migrations than there are files, and is made again.
bool preparaModelo(const QString& modelo, QString* padrao, QString* erro) {
    // db and q live in the inner block, so no handle to the connection is left when removeDatabase
    // runs at the end.
    const QString conexao = QStringLiteral("modelo-dos-testes");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), conexao);
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + g_socket);
        db.setUserName(usuarioSo());
        QSqlQuery q(db);
        // Reports the query's error once the connection is open and the connection's error before
        // that. It returns false, so ok = falha(...) records the failure.
        const auto falha = [&](const QString& oque) {
            if (erro)
                *erro = oque + QStringLiteral(": ") + (db.isOpen() ? q.lastError() : db.lastError()).text();
            return false;
        };
        // Gives the first column of the first row, or an invalid QVariant when the statement fails
        // or returns no row; toInt turns that into 0.
        const auto valor = [&](const QString& sql, const QVariantList& valores) {
            q.prepare(sql);
            for (const QVariant& v : valores)
                q.addBindValue(v);
            return q.exec() && q.next() ? q.value(0) : QVariant();
        };
        // The lock waits as long as a loaded machine may take to apply every migration.
        if (!db.open())
            ok = falha(QStringLiteral("conexão ao servidor de teste falhou"));
        else if (valor(QStringLiteral("SELECT GET_LOCK(?, 1800)"), {modelo}).toInt() != 1)
            ok = falha(QStringLiteral("banco modelo em uso por outro teste"));
        else {
            // Without a schema_migrations table the count is -1, which never matches the number of
            // files. Example: with 40 migration files and 38 rows recorded, the model is dropped
            // and made again.
            const bool temTabela =
                valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                     "WHERE table_schema = ? AND table_name = 'schema_migrations'"),
                      {modelo})
                    .toInt() == 1;
            const int feitas =
                temTabela
                    ? valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.schema_migrations").arg(modelo), {})
                          .toInt()
                    : -1;
            ok = true;
            if (feitas != arquivosDeMigracao().size()) {
                // Dropping first removes whatever a half-made model left behind. The drop runs
                // through the client process, not through this connection.
                executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(modelo));
                ok = migra(modelo, QStringLiteral("db/migrations"), erro);
                if (ok)
                    qInfo("banco modelo %s criado das migrações", qPrintable(modelo));
            }
            if (ok) {
                // Builds a "CHARACTER SET x COLLATE y" clause from the model's defaults, which
                // copiaDoModelo appends to CREATE DATABASE.
                q.prepare(QStringLiteral("SELECT default_character_set_name, default_collation_name "
                                         "FROM information_schema.schemata WHERE schema_name = ?"));
                q.addBindValue(modelo);
                ok = q.exec() && q.next();
                if (ok)
                    *padrao = QStringLiteral("CHARACTER SET %1 COLLATE %2")
                                  .arg(q.value(0).toString(), q.value(1).toString());
                else
                    falha(QStringLiteral("banco modelo não encontrado"));
            }
            // Reached only when the lock was taken, and it releases the lock whether the
            // migrations succeeded or not.
            valor(QStringLiteral("SELECT RELEASE_LOCK(?)"), {modelo});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    return ok;
}

// Creates `banco` as a copy of the model: tables with their rows, procedures, triggers and views, each
// with the character set, collation and SQL mode it was made with.
bool copiaDoModelo(const QString& banco, QString* erro) {
    // Every call goes through preparaModelo, so each copy waits on the model's lock and finds it
    // whole.
    const QString modelo = nomeDoModelo();
    QString padrao;
    if (!preparaModelo(modelo, &padrao, erro))
        return false;
    // The new database gets the model's default character set and collation, so tables that
    // declare neither come out as they are in the model.
    if (executaCliente(QStringLiteral("CREATE DATABASE `%1` %2").arg(banco, padrao)) != 0) {
        if (erro)
            *erro = QStringLiteral("banco %1 não foi criado").arg(banco);
        return false;
    }
    const QString socket = QStringLiteral("--socket=") + g_socket;
    const QString caracteres = QStringLiteral("--default-character-set=utf8mb4");
    QProcess despejo;
    QProcess carga;
    // The dump's standard output flows into the load's standard input. The load is started first,
    // so the dump's output has a process to go to.
    despejo.setStandardOutputProcess(&carga);
    carga.setProcessChannelMode(QProcess::MergedChannels);
    carga.start(QStringLiteral("mariadb"), {socket, caracteres, QStringLiteral("--batch"), banco});
    // The model is written once, under its lock, and never changed after: the dump needs no snapshot of
    // it. A transaction held for the whole dump would show, to an upgrade under test on the same server,
    // as another program's transaction open for seconds (scripts/migrate.sh waits on those).
    despejo.start(QStringLiteral("mariadb-dump"),
                  {socket, caracteres, QStringLiteral("--skip-lock-tables"), QStringLiteral("--routines"),
                   QStringLiteral("--triggers"), QStringLiteral("--events"),
                   QStringLiteral("--skip-dump-date"), modelo});
    // The dump is waited for first; the load ends once its input closes after the dump. Both must
    // end normally with code 0.
    const bool despejou = despejo.waitForFinished(900000) && despejo.exitStatus() == QProcess::NormalExit &&
                          despejo.exitCode() == 0;
    const bool carregou =
        carga.waitForFinished(900000) && carga.exitStatus() == QProcess::NormalExit && carga.exitCode() == 0;
    if (despejou && carregou)
        return true;
    if (erro)
        *erro = QStringLiteral("cópia do banco modelo falhou: ") +
                QString::fromLocal8Bit(despejo.readAllStandardError() + carga.readAll());
    return false;
}
} // namespace

QString nomeBanco() {
    return g_banco;
}
QString socketServidor() {
    return g_socket;
}

bool criaBanco(QString* erro) {
    if (!inicia(erro))
        return false;
    // Letters, digits and underscores are kept, the name is cut to 40 characters and the pid is
    // added: "tst-caixa" with pid 4242 gives "t_tst_caixa_4242", so programs run at once get
    // separate databases.
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    exe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    g_banco = QStringLiteral("t_%1_%2").arg(exe.left(40)).arg(QCoreApplication::applicationPid());

    // The program reads its connection from the environment; the user's settings file is never read.
    qputenv("QUORVEL_CONFIG",
            QFile::encodeName(QDir::tempPath() + QStringLiteral("/quorvel-test-nao-existe.ini")));
    // These variables have to be set before ConfigBanco::carrega reads them below; the password is
    // empty.
    qputenv("QUORVEL_DB_SOCKET", QFile::encodeName(g_socket));
    qputenv("QUORVEL_DB_NAME", g_banco.toUtf8());
    qputenv("QUORVEL_DB_USER", usuarioSo().toUtf8());
    qputenv("QUORVEL_DB_PASSWORD", "");

    // A database left by an earlier run with the same name and pid is dropped, since CREATE
    // DATABASE fails on a name that exists.
    executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_banco));
    if (!copiaDoModelo(g_banco, erro))
        return false;
    if (!dm().conecta(ConfigBanco::carrega())) {
        if (erro)
            *erro = QStringLiteral("conexão falhou: ") + dm().ultimoErro();
        return false;
    }
    return true;
}

// Leaves g_banco and the data module's connection as they are; the database named here is dropped
// and rebuilt from the migrations.
bool criaBancoMigracoes(const QString& nome, const QString& pasta, QString* erro) {
    executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
    return migra(nome, pasta, erro);
}

// The data module is disconnected before its database is dropped.
void removeBanco() {
    dm().desconecta();
    if (!g_banco.isEmpty())
        executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_banco));
}

// --batch with --skip-column-names makes the output plain rows of tab-separated values. It waits
// up to 60 s; a crashed client gives -1 instead of its exit code.
int executaCliente(const QString& sql, QString* saida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--socket=") + g_socket, QStringLiteral("--batch"),
                                        QStringLiteral("--skip-column-names"), QStringLiteral("-e"), sql});
    p.waitForFinished(60000);
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The table is qualified with the database name because the client session has no default
// database.
int excluiContaEmOutraEstacao(const QString& conta) {
    return executaCliente(
        QStringLiteral("DELETE FROM %1.contascorrente WHERE conta = '%2'").arg(nomeBanco(), conta));
}

} // namespace TestSupport

// Takes the first column of the result; a missing row counts as 0.
int conta(const QString& sql, const QVariantList& valores) {
    return Sql::valor(sql, valores).toInt();
}

// 150 plus a number from 0 to 299 gives a pause from 150 to 449 ms.
int pausaEntreLeituras() {
    return 150 + int(QRandomGenerator::global()->bounded(300u));
}

// The condition is checked before any pause, so one that already holds returns true at once. On
// timeout, the state and statement of every session of this database that is not sleeping are
// logged before false is returned.
bool esperaNoServidor(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) {
            QSqlQuery q =
                Sql::executa(QStringLiteral("SELECT STATE, INFO FROM information_schema.PROCESSLIST "
                                            "WHERE DB = DATABASE() AND COMMAND <> 'Sleep'"));
            while (q.next())
                qWarning("%s: %s", qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()));
            return false;
        }
        QThread::msleep(ulong(pausaEntreLeituras()));
    }
    return true;
}

// A static counter gives each trigger in this process its own name (falha_teste_1, falha_teste_2,
// and so on). The BEFORE trigger's SIGNAL aborts the statement with mensagem. A trigger that fails
// to install is only warned about, and m_instalada tells the test.
FalhaNaTabela::FalhaNaTabela(const QString& tabela, const QString& evento, const QString& mensagem) {
    static int serie = 0;
    m_nome = QStringLiteral("falha_teste_%1").arg(++serie);
    const QString sql = QStringLiteral("CREATE TRIGGER `%1`.`%2` BEFORE %3 ON `%1`.`%4` FOR EACH ROW "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%5'")
                            .arg(TestSupport::nomeBanco(), m_nome, evento, tabela, mensagem);
    m_instalada = TestSupport::executaCliente(sql) == 0;
    if (!m_instalada)
        qWarning("trigger %s not created", qPrintable(m_nome));
}

// A second call does nothing, so an explicit desfaz() followed by the destructor drops the trigger
// only once.
void FalhaNaTabela::desfaz() {
    if (!m_instalada)
        return;
    TestSupport::executaCliente(
        QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`%2`").arg(TestSupport::nomeBanco(), m_nome));
    m_instalada = false;
}

// Each instance has a named connection of its own (outra-estacao-N) opened with the program's
// configuration; a failure to open ends the executable. Both lock wait timeouts of that session
// are set to espera seconds.
OutraEstacao::OutraEstacao(int espera) {
    static int serie = 0;
    m_nome = QStringLiteral("outra-estacao-%1").arg(++serie);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nome);
    QString erro;
    if (!AbreConexaoBanco(db, dm().config(), &erro))
        qFatal("outra estação: %s", qPrintable(erro));
    Sql::executaNaConexao(db,
                          QStringLiteral("SET SESSION lock_wait_timeout = ?, innodb_lock_wait_timeout = ?"),
                          {espera, espera});
}

// The handle lives in an inner scope, so it is gone before removeDatabase runs.
OutraEstacao::~OutraEstacao() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

// database(m_nome, false) takes the connection already opened by the constructor without opening
// it again.
QSqlQuery OutraEstacao::executa(const QString& sql, const QVariantList& valores) {
    return Sql::executaNaConexao(QSqlDatabase::database(m_nome, false), sql, valores);
}

QVariant OutraEstacao::valor(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = executa(sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

bool mostraAtivo(QWidget* janela) {
    janela->show();
    janela->activateWindow();
    if (QTest::qWaitForWindowActive(janela))
        return true;
    qWarning("janela não ativada");
    return false;
}

// The form itself is tried first, then its descendants in the order findChildren returns them, and
// the first that casts to tipo wins. With no match, or a null form, the executable stops with the
// form's class, the type and the name.
QObject* controleNomeado(QObject* form, const char* nome, const QMetaObject& tipo) {
    const QString n = QLatin1String(nome);
    QObject* achado = form && form->objectName() == n && tipo.cast(form) ? form : nullptr;
    if (!achado && form)
        for (QObject* o : form->findChildren<QObject*>(n))
            if (tipo.cast(o)) {
                achado = o;
                break;
            }
    if (!achado)
        qFatal("%s: no %s named \"%s\"", form ? form->metaObject()->className() : "(null)", tipo.className(),
               nome);
    return achado;
}

// Key_unknown with the character as the event's text delivers any character, an accented one
// included, as typed text.
void digita(QWidget* w, const QString& texto) {
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Checks every report laid out. Repeated faults are removed and at most 8 are shown. The test
// fails only inside a test function that has not failed yet; elsewhere, or after a failure, the
// faults become a warning.
void TestSupport::confereRelatorios() {
    Relatorio::instalaConferencia([](const Relatorio::Documento& doc) {
        QStringList falhas = Relatorio::excedentes(doc);
        falhas.removeDuplicates();
        if (falhas.isEmpty())
            return;
        const QString texto = QStringLiteral("report \"%1\" prints badly: ").arg(doc.titulo) +
                              falhas.mid(0, 8).join(QStringLiteral(" | "));
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(texto));
    });
}

// The script is uninstalled first. In strict mode, messages still unread fail the current test
// unless it has already failed.
RoteiroTeste::~RoteiroTeste() {
    Mensagens::instalaRoteiro(nullptr);
    if (m_modo == Estrito && !m_naoVistos.isEmpty() && QTest::currentTestFunction() &&
        !QTest::currentTestFailed())
        QTest::qFail(
            qPrintable(QStringLiteral("message shown without a scripted answer and never read back: ") +
                       m_naoVistos.join(QStringLiteral(" | "))),
            __FILE__, __LINE__);
}

// Goes through pedidos(), so reading the texts also counts as reading the messages.
QStringList RoteiroTeste::textos() const {
    QStringList t;
    for (const auto& p : pedidos())
        t << p.texto;
    return t;
}

// Every request is recorded. With no queued answer the message is marked unread and gets its
// default button, or Ok when offered, or else Sim. A queued answer overwrites the text only when
// its text is not null, and always writes its index (-1 for a plain answer).
int RoteiroTeste::responde(const Mensagens::Pedido& pedido, QString* texto, int* indice) {
    m_pedidos << pedido;
    if (m_fila.isEmpty()) {
        m_naoVistos << pedido.titulo + QStringLiteral(": ") + pedido.texto;
        if (pedido.padrao)
            return pedido.padrao;
        return (pedido.botoes & Mensagens::Ok) ? int(Mensagens::Ok) : int(Mensagens::Sim);
    }
    const Resposta r = m_fila.dequeue();
    if (texto && !r.texto.isNull())
        *texto = r.texto;
    if (indice)
        *indice = r.indice;
    return r.botao;
}

// Shared by the object and its thread through a raw pointer, which stays valid because the
// destructor joins the thread before deleting it.
struct Vigia::Estado {
    std::mutex trava;
    std::condition_variable sinal;
    bool terminou = false;
    std::thread linha;
};

Vigia::Vigia(const QString& passo, int segundos) : m_estado(new Estado) {
    const QByteArray nome = passo.toUtf8();
    Estado* e = m_estado;
    // wait_for returns false only when the time has run out with terminou still false. _Exit(3)
    // then ends the process at once, without destructors or exit handlers, even while the main
    // thread is stuck.
    e->linha = std::thread([e, nome, segundos] {
        std::unique_lock<std::mutex> l(e->trava);
        if (!e->sinal.wait_for(l, std::chrono::seconds(segundos), [e] { return e->terminou; })) {
            std::fprintf(stderr, "FAIL! Vigia: \"%s\" não voltou em %d s\n", nome.constData(), segundos);
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
}

// The flag is set under the lock before the notify, so the thread cannot miss it; join comes
// before delete, so the thread never touches freed state.
Vigia::~Vigia() {
    {
        std::lock_guard<std::mutex> l(m_estado->trava);
        m_estado->terminou = true;
    }
    m_estado->sinal.notify_all();
    m_estado->linha.join();
    delete m_estado;
}

// The Python script reads caminho and celulas as JSON from its standard input. A string
// "data:YYYY-MM-DD" is parsed into a date cell; other values are written as they are.
bool escreveXlsx(const QString& caminho, const QJsonArray& celulas, QString* erro) {
    const QString script = QStringLiteral("import sys, json, datetime, openpyxl\n"
                                          "d = json.load(sys.stdin)\n"
                                          "wb = openpyxl.Workbook(); ws = wb.active\n"
                                          "for r, c, v in d['celulas']:\n"
                                          "    if isinstance(v, str) and v.startswith('data:'):\n"
                                          "        v = datetime.datetime.strptime(v[5:], '%Y-%m-%d'); "
                                          "ws.cell(r, c, v).number_format = 'dd/mm/yyyy'\n"
                                          "    else:\n"
                                          "        ws.cell(r, c, v)\n"
                                          "wb.save(d['caminho'])\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    // Closing the write channel ends the script's input, which json.load needs before it returns.
    p.write(QJsonDocument(QJsonObject{{"caminho", caminho}, {"celulas", celulas}}).toJson());
    p.closeWriteChannel();
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok && erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    return ok;
}

#include "TestSupport.h"

#include "data/Sql.h"
#include "reports/Relatorio.h"

#include "data/ConfigBanco.h"
#include "data/Dm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace TestSupport {

namespace {
QString g_banco;
QString g_socket;

QString raiz() {
    return QStringLiteral(QUORVEL_SOURCE_DIR);
}

QString usuarioSo() {
    const QString u = qEnvironmentVariable("USER");
    if (!u.isEmpty())
        return u;
    QProcess p;
    p.start(QStringLiteral("id"), {QStringLiteral("-un")});
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool inicia(QString* erro) {
    if (!g_socket.isEmpty())
        return true;
    g_socket = qEnvironmentVariable("QUORVEL_TEST_SOCKET");
    if (!g_socket.isEmpty())
        return true;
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
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    exe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    g_banco = QStringLiteral("t_%1_%2").arg(exe.left(40)).arg(QCoreApplication::applicationPid());

    // The program reads its connection from the environment; the user's settings file is never read.
    qputenv("QUORVEL_CONFIG",
            QFile::encodeName(QDir::tempPath() + QStringLiteral("/quorvel-test-nao-existe.ini")));
    qputenv("QUORVEL_DB_SOCKET", QFile::encodeName(g_socket));
    qputenv("QUORVEL_DB_NAME", g_banco.toUtf8());
    qputenv("QUORVEL_DB_USER", usuarioSo().toUtf8());
    qputenv("QUORVEL_DB_PASSWORD", "");

    executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_banco));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {raiz() + QStringLiteral("/scripts/migrate.sh")});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("migrações falharam: ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    if (!dm().conecta(ConfigBanco::carrega())) {
        if (erro)
            *erro = QStringLiteral("conexão falhou: ") + dm().ultimoErro();
        return false;
    }
    return true;
}

bool criaBancoMigracoes(const QString& nome, const QString& pasta, QString* erro) {
    executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_DB_NAME"), nome);
    env.insert(QStringLiteral("QUORVEL_MIGRATIONS"), raiz() + QLatin1Char('/') + pasta);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {raiz() + QStringLiteral("/scripts/migrate.sh")});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("migrações falharam: ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

void removeBanco() {
    dm().desconecta();
    if (!g_banco.isEmpty())
        executaCliente(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_banco));
}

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

} // namespace TestSupport

int conta(const QString& sql, const QVariantList& valores) {
    return Sql::valor(sql, valores).toInt();
}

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

void FalhaNaTabela::desfaz() {
    if (!m_instalada)
        return;
    TestSupport::executaCliente(
        QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`%2`").arg(TestSupport::nomeBanco(), m_nome));
    m_instalada = false;
}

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

OutraEstacao::~OutraEstacao() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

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

void digita(QWidget* w, const QString& texto) {
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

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

RoteiroTeste::~RoteiroTeste() {
    Mensagens::instalaRoteiro(nullptr);
    if (m_modo == Estrito && !m_naoVistos.isEmpty() && QTest::currentTestFunction() &&
        !QTest::currentTestFailed())
        QTest::qFail(
            qPrintable(QStringLiteral("message shown without a scripted answer and never read back: ") +
                       m_naoVistos.join(QStringLiteral(" | "))),
            __FILE__, __LINE__);
}

QStringList RoteiroTeste::textos() const {
    QStringList t;
    for (const auto& p : pedidos())
        t << p.texto;
    return t;
}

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

struct Vigia::Estado {
    std::mutex trava;
    std::condition_variable sinal;
    bool terminou = false;
    std::thread linha;
};

Vigia::Vigia(const QString& passo, int segundos) : m_estado(new Estado) {
    const QByteArray nome = passo.toUtf8();
    Estado* e = m_estado;
    e->linha = std::thread([e, nome, segundos] {
        std::unique_lock<std::mutex> l(e->trava);
        if (!e->sinal.wait_for(l, std::chrono::seconds(segundos), [e] { return e->terminou; })) {
            std::fprintf(stderr, "FAIL! Vigia: \"%s\" não voltou em %d s\n", nome.constData(), segundos);
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
}

Vigia::~Vigia() {
    {
        std::lock_guard<std::mutex> l(m_estado->trava);
        m_estado->terminou = true;
    }
    m_estado->sinal.notify_all();
    m_estado->linha.join();
    delete m_estado;
}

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
    p.write(QJsonDocument(QJsonObject{{"caminho", caminho}, {"celulas", celulas}}).toJson());
    p.closeWriteChannel();
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok && erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    return ok;
}

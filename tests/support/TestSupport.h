#pragma once
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"

#include "MainTeste.h"

#include <QApplication>
#include <QJsonArray>
#include <QList>
#include <QLocale>
#include <QQueue>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtTest>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Test fixture for everything that touches the database: a private MariaDB server (started on first
// use, or the one named by QUORVEL_TEST_SOCKET) and a fresh database per test executable, built from
// db/migrations. The data module's connection is pointed at it through the environment, so
// ConectaBanco/ReconectaBanco reach the same database.
namespace TestSupport {
// Creates the database and connects the data module. False (with the reason) when it could not. The
// database is a copy of a model the server keeps, made once from db/migrations by the first test program
// that needs it (named by the migrations' contents; QUORVEL_TEST_MODELO names another): the same tables,
// rows, procedures, triggers and views as a run of the migrations gives, without running them again.
bool criaBanco(QString* erro = nullptr);
// Creates (again) the database `nome` on the same server from the migrations of `pasta` (relative to the
// source tree, as "db/migrations_ls"); the program's connection is not touched.
bool criaBancoMigracoes(const QString& nome, const QString& pasta, QString* erro = nullptr);
// Drops the database created by criaBanco.
void removeBanco();
QString nomeBanco();
QString socketServidor();
// Runs a statement with the mariadb client as the server's administrator (for tests that break things
// on purpose, such as stopping the server or dropping a table). Returns the client's exit code.
int executaCliente(const QString& sql, QString* saida = nullptr);
// Account `conta` deleted by another station: the mariadb client, a process of its own. Returns the
// client's exit code.
int excluiContaEmOutraEstacao(const QString& conta);
} // namespace TestSupport

namespace TestSupport {
// Every report laid out while a test runs is looked at: a heading or value wider than its column, or a
// text printed over another, fails the test (Relatorio::excedentes).
void confereRelatorios();
} // namespace TestSupport

// The number a counting statement returns ("SELECT COUNT(*) ..."), its values bound.
int conta(const QString& sql, const QVariantList& valores = {});

// The pause, in milliseconds, between two reads of the server's list of InnoDB transactions
// (information_schema.INNODB_TRX) by a test waiting for a state in it: uneven, 150 to 450. The server
// gathers that list again only when nobody asked for it for a tenth of a second, so tests reading it at
// one steady pace at once can keep it showing an old moment.
int pausaEntreLeituras();
// Asks `condicao` again at those pauses until it holds (true) or `ms` have gone by: then the sessions
// of this database at work are told (warnings) and false is returned.
bool esperaNoServidor(const std::function<bool()>& condicao, int ms = 60000);

// Writes an .xlsx with openpyxl, cells as [row, column, value] on the first sheet; a text
// "data:YYYY-MM-DD" becomes a date cell shown dd/mm/yyyy. False (with python's error) when it could not.
bool escreveXlsx(const QString& caminho, const QJsonArray& celulas, QString* erro = nullptr);

// Makes every statement of the kind `evento` ("INSERT", "UPDATE", "DELETE") on `tabela` fail inside the
// database with `mensagem` (a trigger), until it goes out of scope or desfaz() is called.
class FalhaNaTabela {
public:
    FalhaNaTabela(const QString& tabela, const QString& evento,
                  const QString& mensagem = QStringLiteral("bloqueado"));
    ~FalhaNaTabela() { desfaz(); }
    FalhaNaTabela(const FalhaNaTabela&) = delete;
    FalhaNaTabela& operator=(const FalhaNaTabela&) = delete;
    // Whether the trigger stands.
    bool instalada() const { return m_instalada; }
    void desfaz();

private:
    QString m_nome;
    bool m_instalada = false;
};

// Another station on the test database: a connection of its own, opened as the program opens its own
// (AbreConexaoBanco), each statement committed as it runs; it waits `espera` seconds at most for a row or
// a table another connection holds (1205 then).
class OutraEstacao {
public:
    explicit OutraEstacao(int espera = 10);
    ~OutraEstacao();
    OutraEstacao(const OutraEstacao&) = delete;
    OutraEstacao& operator=(const OutraEstacao&) = delete;
    // Runs `sql` with `valores` bound. Throws ErroBanco.
    QSqlQuery executa(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row. Throws ErroBanco.
    QVariant valor(const QString& sql, const QVariantList& valores = {});

private:
    QString m_nome;
};

// Shows a form and waits until it is the active window; false (with a warning) when it did not become
// active.
bool mostraAtivo(QWidget* janela);
// A form of type F made with these arguments, shown and active.
template <class F, class... A> std::unique_ptr<F> abreAtivo(A&&... argumentos) {
    auto f = std::make_unique<F>(std::forward<A>(argumentos)...);
    mostraAtivo(f.get());
    return f;
}

// Watchdog for a step that must come back: when the guarded scope has not ended after `segundos`
// seconds, the test executable stops with a message naming the step. A step that loops for ever
// cannot fail its test by itself, since the test never gets control back.
class Vigia {
public:
    explicit Vigia(const QString& passo, int segundos = 60);
    ~Vigia();
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

private:
    struct Estado;
    Estado* m_estado;
};

// A form's widget of type T by its object name, the one way tests reach a form's widgets (they are
// private). `form` is the form, a pointer to it or a smart pointer. A name that finds no such widget
// stops the test executable naming it, so a renamed widget shows at once.
QObject* controleNomeado(QObject* form, const char* nome, const QMetaObject& tipo);
template <class T = QWidget, class F> T* controle(const F& form, const char* nome) {
    QObject* o;
    if constexpr (std::is_pointer_v<F>)
        o = const_cast<QObject*>(static_cast<const QObject*>(form));
    else if constexpr (std::is_base_of_v<QObject, F>)
        o = const_cast<QObject*>(static_cast<const QObject*>(&form));
    else
        o = const_cast<QObject*>(static_cast<const QObject*>(&*form));
    return static_cast<T*>(controleNomeado(o, nome, T::staticMetaObject));
}

// Types a text character by character into a widget, accented letters included (QTest::keyClicks
// only sends Latin-1 key codes).
void digita(QWidget* w, const QString& texto);

// Scripted answers for the message layer. Each message takes the next queued answer; with none queued
// it takes the message's default button (or Ok). Everything shown is recorded.
//
// A message that took no queued answer must be looked at: reading what was shown (pedidos, textos,
// ultimoTexto, ultimoTitulo, quantidade) or limpa() counts as looking. One still unseen when the
// script ends fails the test, so an error box never passes unnoticed. A test that only wants the
// default answers says so: RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao).
class RoteiroTeste : public Mensagens::Roteiro {
public:
    enum Modo { Estrito, AceitaPadrao };
    explicit RoteiroTeste(Modo modo = Estrito) : m_modo(modo) { Mensagens::instalaRoteiro(this); }
    ~RoteiroTeste() override;

    struct Resposta {
        int botao = Mensagens::Ok;
        QString texto;
        int indice = -1;
    };
    void responde(int botao) { m_fila.enqueue({botao, QString(), -1}); }
    void respondeTexto(const QString& texto, int botao = Mensagens::Ok) {
        m_fila.enqueue({botao, texto, -1});
    }
    void respondeEscolha(int indice, int botao = Mensagens::Ok) {
        m_fila.enqueue({botao, QString(), indice});
    }

    const QList<Mensagens::Pedido>& pedidos() const {
        m_naoVistos.clear();
        return m_pedidos;
    }
    QStringList textos() const;
    QString ultimoTexto() const { return pedidos().isEmpty() ? QString() : m_pedidos.last().texto; }
    QString ultimoTitulo() const { return pedidos().isEmpty() ? QString() : m_pedidos.last().titulo; }
    int quantidade() const { return pedidos().size(); }
    int pendentes() const { return m_fila.size(); }
    void limpa() {
        m_pedidos.clear();
        m_fila.clear();
        m_naoVistos.clear();
    }

    int responde(const Mensagens::Pedido& pedido, QString* texto, int* indice) override;

private:
    Modo m_modo;
    QQueue<Resposta> m_fila;
    QList<Mensagens::Pedido> m_pedidos;
    mutable QStringList m_naoVistos; // unscripted messages not read back yet
};

// Scripted answers with another station's work at one moment: when the message `texto` is shown, `acao`
// runs first (once), then the message is answered as scripted.
class RoteiroQueAge : public RoteiroTeste {
public:
    RoteiroQueAge(const QString& texto, std::function<void()> acao)
        : m_texto(texto), m_acao(std::move(acao)) {}
    using RoteiroTeste::responde;
    int responde(const Mensagens::Pedido& pedido, QString* texto, int* indice) override {
        if (m_acao && pedido.texto == m_texto)
            std::exchange(m_acao, {})();
        return RoteiroTeste::responde(pedido, texto, indice);
    }

private:
    QString m_texto;
    std::function<void()> m_acao;
};

// main() of a test file: the program's application object, Brazilian formats (as the program sets
// them) and offscreen widgets.
#define QUORVEL_TEST_MAIN(TestObject)                                                                        \
    QUORVEL_MAIN_DE_TESTE(TestObject, if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                    \
                                          qputenv("QT_QPA_PLATFORM", "offscreen");                           \
                          AplicacaoQuorvel app(argc, argv);                                                  \
                          QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));                \
                          TestSupport::confereRelatorios(); TestObject tc;                                   \
                          QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

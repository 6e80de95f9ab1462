#include "PreviaEmLotes.h"

#include "TestSupport.h"
#include "data/Sql.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtTest>

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza,
                                       const std::function<void()>& comAberta) {
    PreviaPercorrida r;
    QObject contexto;
    // The preview is looked for until it shows: on a loaded machine the report may take longer to lay out
    // its first page than a single look would wait, and events run meanwhile. Only a preview already walked
    // is closed again if it is still open after a while (never hang the test run): a time counted from
    // the start would close a preview that was slow to show before the walk saw it.
    QTimer procura;
    procura.setInterval(100);
    QObject::connect(&procura, &QTimer::timeout, &contexto, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        procura.stop();
        r.aberta = true;
        if (comAberta)
            comAberta();
        if (auto* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina")))
            ultima->trigger();
        if (QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("paginasVisiveis")))
            vista->repaint();
        if (const auto l = lidas.lock())
            r.guardadas = l->linhasGuardadas();
        janela->close();
        QTimer::singleShot(30000, &contexto, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
    });
    procura.start();
    visualiza();
    return r;
}

namespace {

// The writes of another station, put back when it goes.
class EscritaEmCurso {
public:
    explicit EscritaEmCurso(const EscritaOutraEstacao& e) : m_e(e), m_outra(1) {
        const QString t = e.tabela, k = e.chave;
        QElapsedTimer relogio;
        relogio.start();
        m_outra.executa("CREATE TEMPORARY TABLE momento_apagadas AS SELECT * FROM " + t + " WHERE " +
                        e.apaga);
        m_outra.executa("DELETE FROM " + t + " WHERE " + e.apaga);
        m_outra.executa("CREATE TEMPORARY TABLE momento_mudadas AS SELECT * FROM " + t + " WHERE " +
                        e.mudaOnde);
        m_outra.executa("UPDATE " + t + " SET " + e.muda + " WHERE " + e.mudaOnde);
        m_outra.executa("CREATE TEMPORARY TABLE momento_novas AS SELECT * FROM " + t + " WHERE " + e.copia);
        m_outra.executa("UPDATE momento_novas SET " + k + " = -" + k);
        // The columns written (a generated one is computed by the server).
        m_colunas =
            m_outra
                .valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY "
                                      "ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND IS_GENERATED = "
                                      "'NEVER'"),
                       {t})
                .toString();
        m_outra.executa(insere(QStringLiteral("momento_novas")));
        m_ms = relogio.elapsed();
        for (const char* tabela : {"momento_apagadas", "momento_mudadas", "momento_novas"})
            QVERIFY2(m_outra.valor(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabela)).toInt() >
                         0,
                     tabela);
    }
    ~EscritaEmCurso() {
        const QString t = m_e.tabela, k = m_e.chave;
        try {
            m_outra.executa("DELETE FROM " + t + " WHERE " + k + " IN (SELECT " + k + " FROM momento_novas)");
            m_outra.executa("DELETE FROM " + t + " WHERE " + k + " IN (SELECT " + k +
                            " FROM momento_mudadas)");
            m_outra.executa(insere(QStringLiteral("momento_mudadas")));
            m_outra.executa(insere(QStringLiteral("momento_apagadas")));
        } catch (const ErroBanco& e) {
            QTest::qFail(qPrintable(QStringLiteral("the station's writes not put back: ") + e.texto()),
                         __FILE__, __LINE__);
        }
    }
    EscritaEmCurso(const EscritaEmCurso&) = delete;
    EscritaEmCurso& operator=(const EscritaEmCurso&) = delete;
    // How long the writes took.
    qint64 ms() const { return m_ms; }

private:
    QString insere(const QString& de) const {
        return "INSERT INTO " + m_e.tabela + " (" + m_colunas + ") SELECT " + m_colunas + " FROM " + de;
    }

    EscritaOutraEstacao m_e;
    QString m_colunas;
    OutraEstacao m_outra;
    qint64 m_ms = 0;
};

// The program's connection to the server that reads at the listing's moment.
qlonglong conexaoDoMomento(const LinhasEmLotes& linhas) {
    return linhas.instantaneo()->valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

bool conexaoAberta(qlonglong id) {
    return conta(QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id}) >
           0;
}

QStringList textosDe(const Relatorio::Documento& doc) {
    QStringList t;
    for (qsizetype p = 0; p < doc.paginas.size(); ++p)
        t << doc.paginas.at(p).textos();
    return t;
}

} // namespace

// QVERIFY and QCOMPARE leave it at the first difference.
void ConfereRelatorioEmLotes(
    const std::function<Relatorio::Documento(std::weak_ptr<const LinhasEmLotes>& lidas)>& abre,
    const Relatorio::Documento& deTodas, int minimoPaginas, const EscritaOutraEstacao& escrita) {
    constexpr qsizetype maximo = LinhasEmLotes::LotesGuardados * LinhasEmLotes::LoteLinhas;
    std::weak_ptr<const LinhasEmLotes> lidas;
    qlonglong conexao = 0;
    {
        const Relatorio::Documento emLotes = abre(lidas);
        const auto linhas = lidas.lock();
        QVERIFY(linhas);
        QVERIFY(linhas->size() > maximo);
        conexao = conexaoDoMomento(*linhas);
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        QVERIFY(emLotes.paginas.size() > minimoPaginas);
        QCOMPARE(emLotes.paginas.at(0).textos(), deTodas.paginas.at(0).textos());
        {
            EscritaEmCurso outra(escrita);
            if (QTest::currentTestFailed())
                return;
            {
                std::weak_ptr<const LinhasEmLotes> depois;
                QVERIFY2(textosDe(abre(depois)) != textosDe(deTodas), "the station's writes change no page");
            }
            for (qsizetype p = emLotes.paginas.size() - 1; p >= 0; p -= 7) // from the end, out of order
                QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
            QCOMPARE(emLotes.paginas.last().textos(), deTodas.paginas.last().textos()); // the totals
            QVERIFY(linhas->linhasGuardadas() <= maximo);
        }
    }
    QVERIFY(lidas.expired());
    QTRY_VERIFY_WITH_TIMEOUT(!conexaoAberta(conexao),
                             5000); // the server ends a session it was told to close soon after

    PreviaPercorrida previa;
    qint64 escritaMs = -1;
    previa = PercorrePreviaEmLotes(
        lidas, [&] { Relatorio::visualiza(abre(lidas)); },
        [&] {
            try {
                if (const auto l = lidas.lock())
                    conexao = conexaoDoMomento(*l);
                EscritaEmCurso outra(escrita);
                escritaMs = outra.ms();
            } catch (const ErroBanco& e) {
                qWarning("another station's writes with the preview open: %s", qPrintable(e.texto()));
            }
        });
    QVERIFY(previa.aberta);
    // The other station waits at most a second for a lock (OutraEstacao(1)): a write the open preview
    // held back fails there, and escritaMs stays -1. How long the writes took is not the point: on a
    // loaded machine they take longer without waiting for anything.
    QVERIFY2(escritaMs >= 0, "another station's writes waited for the open preview");
    QVERIFY(previa.guardadas > 0);
    QVERIFY(previa.guardadas <= maximo);
    QVERIFY(lidas.expired());
    QTRY_VERIFY_WITH_TIMEOUT(!conexaoAberta(conexao),
                             5000); // the server ends a session it was told to close soon after
}

void ConfereRelatorioEmLotes(
    const ConsultaEmLotes& consulta, const Relatorio::Documento& deTodas, int minimoPaginas,
    const std::function<Relatorio::Documento(std::shared_ptr<const LinhasEmLotes>)>& documento,
    const EscritaOutraEstacao& escrita) {
    ConfereRelatorioEmLotes(
        [&](std::weak_ptr<const LinhasEmLotes>& lidas) {
            const auto linhas = std::make_shared<const LinhasEmLotes>(consulta);
            lidas = linhas;
            return documento(linhas);
        },
        deTodas, minimoPaginas, escrita);
}

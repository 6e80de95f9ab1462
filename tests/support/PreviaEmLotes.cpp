#include "PreviaEmLotes.h"

#include <QAction>
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtTest>

PreviaPercorrida PercorrePreviaEmLotes(const std::weak_ptr<const LinhasEmLotes>& lidas,
                                       const std::function<void()>& visualiza) {
    PreviaPercorrida r;
    QObject contexto;
    QTimer::singleShot(300, &contexto, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        r.aberta = true;
        if (auto* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina")))
            ultima->trigger();
        if (QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("paginasVisiveis")))
            vista->repaint();
        if (const auto l = lidas.lock())
            r.guardadas = l->linhasGuardadas();
        janela->close();
    });
    QTimer::singleShot(30000, &contexto, [] { // never hang the test run
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    visualiza();
    return r;
}

// QVERIFY and QCOMPARE leave it at the first difference.
void ConfereRelatorioEmLotes(
    const ConsultaEmLotes& consulta, const Relatorio::Documento& deTodas, int minimoPaginas,
    const std::function<Relatorio::Documento(std::shared_ptr<const LinhasEmLotes>)>& documento) {
    constexpr qsizetype maximo = LinhasEmLotes::LotesGuardados * LinhasEmLotes::LoteLinhas;
    std::weak_ptr<const LinhasEmLotes> lidas;
    {
        const auto linhas = std::make_shared<const LinhasEmLotes>(consulta);
        lidas = linhas;
        QVERIFY(linhas->size() > maximo);
        const Relatorio::Documento emLotes = documento(linhas);
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        QVERIFY(emLotes.paginas.size() > minimoPaginas);
        for (qsizetype p = emLotes.paginas.size() - 1; p >= 0; p -= 7) // from the end, out of order
            QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
        QVERIFY(linhas->linhasGuardadas() <= maximo);
    }
    QVERIFY(lidas.expired());

    PreviaPercorrida previa;
    {
        const auto linhas = std::make_shared<const LinhasEmLotes>(consulta);
        lidas = linhas;
        previa = PercorrePreviaEmLotes(lidas, [&] { Relatorio::visualiza(documento(linhas)); });
    }
    QVERIFY(previa.aberta);
    QVERIFY(previa.guardadas > 0);
    QVERIFY(previa.guardadas <= maximo);
    QVERIFY(lidas.expired());
}

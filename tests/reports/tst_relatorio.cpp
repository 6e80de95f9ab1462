#include "TestSupport.h"
#include "reports/ColunasRelatorio.h"
#include "reports/JanelaPrevia.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace Relatorio;

namespace {

const QDateTime kMomento(QDate(2024, 3, 5), QTime(14, 7, 9));
// Where relatorioCompleto(false) and relatorioCompleto(true) break the pages of vendas(120), as paginacao
// writes it: the report layer's pages as they have always been laid out.
const char* const kPaginacaoSeguidos =
    "PH T CH H0:0 H1:0 D0-6 F1:6 H1:7 D7-13 F1:13 H1:14 D14-19 F1:19 F0:19 H0:20 H1:20 D20-20 F1:20 H1:21 "
    "D21-27 PF | "
    "PH CH H0:28 H1:28 F1:27 H1:28 D28-34 F1:34 H1:35 D35-41 F1:41 H1:42 D42-46 F1:46 F0:46 H0:47 H1:47 "
    "D47-48 F1:48 H1:49 D49-55 F1:55 H1:56 PF | "
    "PH CH H0:56 H1:56 D56-62 F1:62 H1:63 D63-69 F1:69 H1:70 D70-76 F1:76 H1:77 D77-80 F1:80 F0:80 H0:81 "
    "H1:81 D81-83 F1:83 H1:84 D84-85 PF | "
    "PH CH H0:86 H1:86 D86-90 F1:90 H1:91 D91-97 F1:97 H1:98 D98-104 F1:104 H1:105 D105-111 F1:111 H1:112 "
    "D112-118 PF | "
    "PH CH H0:119 H1:119 F1:118 H1:119 D119-119 F1:119 F0:119 S PF";
const char* const kPaginacaoPorPagina =
    "PH T CH H0:0 H1:0 D0-6 F1:6 H1:7 D7-13 F1:13 H1:14 D14-19 F1:19 F0:19 PF | "
    "PH CH H0:20 H1:20 D20-20 F1:20 H1:21 D21-27 F1:27 H1:28 D28-34 F1:34 H1:35 D35-41 F1:41 H1:42 D42-46 "
    "F1:46 F0:46 PF | "
    "PH CH H0:47 H1:47 D47-48 F1:48 H1:49 D49-55 F1:55 H1:56 D56-62 F1:62 H1:63 D63-69 F1:69 H1:70 D70-76 "
    "F1:76 H1:77 D77-78 PF | "
    "PH CH H0:79 H1:79 D79-80 F1:80 F0:80 PF | "
    "PH CH H0:81 H1:81 D81-83 F1:83 H1:84 D84-90 F1:90 H1:91 D91-97 F1:97 H1:98 D98-104 F1:104 H1:105 "
    "D105-111 F1:111 H1:112 PF | "
    "PH CH H0:112 H1:112 D112-118 F1:118 H1:119 D119-119 F1:119 F0:119 S PF";

// Sellers and values: a few hundred rows in groups of uneven size, ordered by seller.
Linhas vendas(int quantidade) {
    Linhas linhas;
    const QStringList vendedores{"ANA", "BRUNO", "CARLA", "DIEGO", "ELISA", "FABIO", "GIL"};
    int i = 0;
    for (int v = 0; v < vendedores.size() && i < quantidade; ++v) {
        const int nesteGrupo = 20 + v * 7;
        for (int k = 0; k < nesteGrupo && i < quantidade; ++k, ++i) {
            Linha l;
            l.insert(QStringLiteral("vendedor"), vendedores.at(v));
            l.insert(QStringLiteral("doc"), QStringLiteral("DOC%1").arg(i, 4, 10, QLatin1Char('0')));
            l.insert(QStringLiteral("valor"),
                     0.1 * (i % 10) + 1000.05 * (i % 3)); // sums that do not add up exactly in binary
            l.insert(QStringLiteral("vencto"), QDate(2024, 1, 1).addDays(i));
            linhas << l;
        }
    }
    while (i < quantidade) { // the last seller takes the rest
        Linha l;
        l.insert(QStringLiteral("vendedor"), QStringLiteral("GIL"));
        l.insert(QStringLiteral("doc"), QStringLiteral("DOC%1").arg(i, 4, 10, QLatin1Char('0')));
        l.insert(QStringLiteral("valor"), 0.1 * (i % 10) + 1000.05 * (i % 3));
        l.insert(QStringLiteral("vencto"), QDate(2024, 1, 1).addDays(i));
        linhas << l;
        ++i;
    }
    return linhas;
}

Definicao relatorioVendas(bool repete = false) {
    Definicao rel;
    rel.papel(Papel::A4).tituloDocumento(QStringLiteral("Vendas"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(QStringLiteral("Vendas por Vendedor"), w));
    rel.cabecalhoColunas(Banda(6) << Elemento::texto(QStringLiteral("Documento"), QRectF(0, 1, 40, 0))
                                  << Elemento::texto(QStringLiteral("Vencto"), QRectF(60, 1, 30, 0))
                                  << Elemento::texto(QStringLiteral("Valor"), QRectF(150, 1, 40, 0))
                                         .alinhamento(Qt::AlignRight));
    rel.grupo(Grupo(QStringList{QStringLiteral("vendedor")})
                  .cabecalho(Banda(6) << Elemento::texto(QStringLiteral("Vendedor(a):"), QRectF(0, 1, 25, 0))
                                      << Elemento::campo(QStringLiteral("vendedor"), QRectF(26, 1, 60, 0)))
                  .rodape(Banda(6) << Elemento::texto(QStringLiteral("Total:"), QRectF(100, 1, 20, 0))
                                   << Elemento::soma(QStringLiteral("valor"), QRectF(150, 1, 40, 0))
                                          .alinhamento(Qt::AlignRight)
                                   << Elemento::contagem(QRectF(125, 1, 20, 0)))
                  .repeteCabecalho(repete));
    rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("doc"), QRectF(0, 0.5, 40, 0))
                         << Elemento::campo(QStringLiteral("vencto"), QRectF(60, 0.5, 30, 0),
                                            QStringLiteral("dd/MM/yyyy"))
                         << Elemento::campo(QStringLiteral("valor"), QRectF(150, 0.5, 40, 0),
                                            QStringLiteral("#,##0.00"))
                                .alinhamento(Qt::AlignRight));
    rel.resumo(Banda(8)
               << Elemento::texto(QStringLiteral("Total Geral"), QRectF(0, 2, 40, 0))
               << Elemento::soma(QStringLiteral("valor"), QRectF(150, 2, 40, 0)).alinhamento(Qt::AlignRight));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// The sums a report must print, computed here apart from the engine, to the cent.
double somaEmCentavos(const Linhas& linhas, int inicio, int fim) {
    qint64 centavos = 0;
    for (int i = inicio; i < fim; ++i)
        centavos += qRound64(linhas.at(i).value(QStringLiteral("valor")).toDouble() * 100);
    return centavos / 100.0;
}

// The pages of a PDF file, counted on its page objects.
int paginasDoPdf(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray dados = f.readAll();
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(dados).count(pagina));
}

QByteArray inicioDoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(5);
}

// Whether the picture has ink (a pixel clearly darker than white) inside `mm`, millimetres on a page
// painted at `dpi`.
bool temTinta(const QImage& pagina, const QRectF& mm, double dpi) {
    const double k = dpi / 25.4;
    const QRect r = QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k).toAlignedRect();
    for (int y = std::max(0, r.top()); y <= std::min(pagina.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(pagina.width() - 1, r.right()); ++x)
            if (qGray(pagina.pixel(x, y)) < 160)
                return true;
    return false;
}

// A page of the document painted on a white picture at `dpi`.
QImage pintada(const Documento& doc, double dpi) {
    const double k = dpi / 25.4;
    QImage img(QSize(qRound(doc.tamanho.width() * k), qRound(doc.tamanho.height() * k)),
               QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    pintaPagina(p, doc, 0);
    p.end();
    return img;
}

// A page as text: each band's kind, level, row and place, each item's kind, place, text, name and font.
QStringList descricao(const Pagina& p) {
    QStringList r;
    {
        r << QStringLiteral("page %1").arg(p.numero);
        for (const BandaImpressa& b : p.bandas) {
            r << QStringLiteral(" band %1 %2 %3 %4,%5 %6x%7")
                     .arg(int(b.tipo))
                     .arg(b.nivel)
                     .arg(b.linha)
                     .arg(b.ret.x())
                     .arg(b.ret.y())
                     .arg(b.ret.width())
                     .arg(b.ret.height());
            for (const Item& i : b.itens())
                r << QStringLiteral("  %1 %2,%3 %4x%5 '%6' %7 %8")
                         .arg(int(i.tipo))
                         .arg(i.ret.x())
                         .arg(i.ret.y())
                         .arg(i.ret.width())
                         .arg(i.ret.height())
                         .arg(i.texto, i.nome, i.fonte.toString());
        }
    }
    return r;
}

QStringList descricao(const Documento& doc) {
    QStringList r;
    for (const Pagina& p : doc.paginas)
        r << descricao(p);
    return r;
}

// Each page's bands, the pages joined by " | ": "PH", "T", "CH", "S", "PF" for the page header, title,
// column header, summary and page footer, "H<level>:<row>" and "F<level>:<row>" for a group's header and
// footer, "D<first>-<last>" for a run of detail rows.
QString paginacao(const Documento& doc) {
    QStringList paginas;
    for (const Pagina& p : doc.paginas) {
        QStringList bandas;
        int inicio = -1, fim = -1;
        const auto fechaDetalhes = [&] {
            if (inicio >= 0)
                bandas << QStringLiteral("D%1-%2").arg(inicio).arg(fim);
            inicio = -1;
        };
        for (const BandaImpressa& b : p.bandas) {
            if (b.tipo == TipoBanda::Detalhe) {
                if (inicio < 0 || b.linha != fim + 1) {
                    fechaDetalhes();
                    inicio = b.linha;
                }
                fim = b.linha;
                continue;
            }
            fechaDetalhes();
            switch (b.tipo) {
            case TipoBanda::CabecalhoPagina:
                bandas << QStringLiteral("PH");
                break;
            case TipoBanda::Titulo:
                bandas << QStringLiteral("T");
                break;
            case TipoBanda::CabecalhoColunas:
                bandas << QStringLiteral("CH");
                break;
            case TipoBanda::CabecalhoGrupo:
                bandas << QStringLiteral("H%1:%2").arg(b.nivel).arg(b.linha);
                break;
            case TipoBanda::RodapeGrupo:
                bandas << QStringLiteral("F%1:%2").arg(b.nivel).arg(b.linha);
                break;
            case TipoBanda::Resumo:
                bandas << QStringLiteral("S");
                break;
            case TipoBanda::RodapePagina:
                bandas << QStringLiteral("PF");
                break;
            case TipoBanda::Detalhe:
                break;
            }
        }
        fechaDetalhes();
        paginas << bandas.join(QLatin1Char(' '));
    }
    return paginas.join(QStringLiteral(" | "));
}

// A report with every kind of band: the title, two levels of groups (the sellers, each on a page of
// its own or not, and runs of seven documents), both headers repeated on a page they go on to, a detail
// with a memo that grows and a number printed on some rows only, the summary and the page footer.
Definicao relatorioCompleto(bool novaPagina) {
    Definicao rel;
    rel.papel(Papel::A4).tituloDocumento(QStringLiteral("Vendas"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(QStringLiteral("Vendas por Vendedor"), w));
    rel.titulo(Banda(12) << Elemento::texto(QStringLiteral("Título"), QRectF(0, 1, 80, 0)));
    rel.cabecalhoColunas(Banda(6) << Elemento::texto(QStringLiteral("Documento"), QRectF(0, 1, 40, 0))
                                  << Elemento::texto(QStringLiteral("Valor"), QRectF(150, 1, 40, 0))
                                         .alinhamento(Qt::AlignRight));
    rel.grupo(Grupo(QStringList{QStringLiteral("vendedor")})
                  .cabecalho(Banda(6) << Elemento::texto(QStringLiteral("Vendedor(a):"), QRectF(0, 1, 25, 0))
                                      << Elemento::campo(QStringLiteral("vendedor"), QRectF(26, 1, 60, 0)))
                  .rodape(Banda(6) << Elemento::soma(QStringLiteral("valor"), QRectF(150, 1, 40, 0))
                                          .alinhamento(Qt::AlignRight))
                  .repeteCabecalho(true)
                  .novaPagina(novaPagina));
    rel.grupo(Grupo([](const Linha& l) {
                  return QString::number(l.value(QStringLiteral("doc")).toString().mid(3).toInt() / 7);
              })
                  .cabecalho(Banda(5) << Elemento::texto(QStringLiteral("Faixa"), QRectF(0, 0.5, 20, 0)))
                  .rodape(Banda(5) << Elemento::soma(QStringLiteral("valor"), QRectF(150, 0.5, 40, 0))
                                          .alinhamento(Qt::AlignRight))
                  .repeteCabecalho(true));
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("doc"), QRectF(0, 0.5, 30, 0))
                 << Elemento::memo(
                        [](const Contexto& c) {
                            return c.indice() % 9 == 0 ? QStringLiteral("Observação longa que ocupa mais "
                                                                        "de uma linha da coluna")
                                                       : QString();
                        },
                        QRectF(35, 0.5, 40, 4))
                        .cresce()
                 << Elemento::expressao([](const Contexto& c) { return c.pagina(); }, QRectF(80, 0.5, 10, 0))
                        .quando([](const Contexto& c) { return c.indice() % 4 == 0; })
                 << Elemento::campo(QStringLiteral("valor"), QRectF(150, 0.5, 40, 0),
                                    QStringLiteral("#,##0.00"))
                        .alinhamento(Qt::AlignRight));
    rel.resumo(Banda(8)
               << Elemento::texto(QStringLiteral("Total Geral"), QRectF(0, 2, 40, 0))
               << Elemento::soma(QStringLiteral("valor"), QRectF(150, 2, 40, 0)).alinhamento(Qt::AlignRight));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// The rows of vendas() read from a source that notes whose document was read.
struct VendasContadas : FonteLinhas {
    const QStringList colunas{QStringLiteral("vendedor"), QStringLiteral("doc"), QStringLiteral("valor"),
                              QStringLiteral("vencto")};
    Linhas base;
    mutable QSet<qsizetype> documentosLidos;
    explicit VendasContadas(int quantidade) : base(vendas(quantidade)) {}
    QVariant valor(qsizetype linha, qsizetype coluna) const override {
        if (coluna == 1)
            documentosLidos.insert(linha);
        return base.at(linha).value(colunas.at(coluna));
    }
};

// The rows the detail bands of pages `paginas` (from 1) print.
QSet<qsizetype> linhasDasPaginas(const Documento& doc, const QList<int>& paginas) {
    QSet<qsizetype> r;
    for (int p : paginas)
        for (const BandaImpressa& b : doc.paginas.at(p - 1).doTipo(TipoBanda::Detalhe))
            r.insert(b.linha);
    return r;
}

} // namespace

class TstRelatorio : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        instalaSaida(nullptr);
        TestSupport::confereRelatorios();
    }

    // Columns side by side: a column of width 0 takes what the others leave of the useful width (at least
    // 10 mm), the values stand where the style puts them, and an amount keeps its gap at the right.
    void colunasQueEnchemAPagina_data() {
        QTest::addColumn<double>("util");
        QTest::addColumn<double>("larguraUltima");
        QTest::newRow("sobra") << 100.0 << 50.0;
        QTest::newRow("no minimo") << 45.0 << 10.0;
    }
    void colunasQueEnchemAPagina() {
        QFETCH(double, util);
        QFETCH(double, larguraUltima);
        Banda cab(6), det(5);
        EstiloColunas estilo;
        estilo.folgaDireita = 2;
        estilo.topoValor = 0.3;
        estilo.larguraUtil = util;
        const QHash<QString, double> x = colunasLadoALado(
            {{"Nome", "nome", 30}, {"Valor", "valor", 20, "#,##0.00", true}, {"Obs", "obs", 0}}, cab, det,
            estilo);
        QCOMPARE(x.value(QStringLiteral("obs")), 50.0);
        Definicao rel;
        rel.cabecalhoColunas(cab).detalhe(det);
        Linha l{{QStringLiteral("nome"), QStringLiteral("ANA")},
                {QStringLiteral("valor"), 12.5},
                {QStringLiteral("obs"), QStringLiteral("X")}};
        const Documento doc = rel.monta(Linhas{l}, kMomento);
        const BandaImpressa banda = doc.bandas(TipoBanda::Detalhe).first();
        const QList<Item> itens = banda.itens();
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens.at(0).ret.width(), 29.0);
        QCOMPARE(itens.at(1).ret.width(), 18.0);
        QCOMPARE(itens.at(1).alinhamento, Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(itens.at(2).ret.left() - banda.ret.left(), 50.0);
        QCOMPARE(itens.at(2).ret.width(), larguraUltima - 1);
        for (const Item& i : itens)
            QCOMPARE(i.ret.top() - banda.ret.top(), 0.3);
    }

    // The file name the print dialog proposes is the title's words in one valid file name.
    void nomeDoArquivo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("recibo") << "RECIBO - Nº: 00001/2026"
                                << "RECIBO - Nº 00001-2026";
        QTest::newRow("periodo") << "Extrato de 01/02/2026 à 28/02/2026"
                                 << "Extrato de 01-02-2026 à 28-02-2026";
        QTest::newRow("comum") << "Relatório - Recebimento"
                               << "Relatório - Recebimento";
        QTest::newRow("proibidos") << "a\\b:c*d?e\"f<g>h|i\tj"
                                   << "a-bcdefghij";
        QTest::newRow("pontos e brancos") << " ..oculto. "
                                          << "oculto";
        QTest::newRow("vazio") << ""
                               << "Relatório";
        QTest::newRow("so proibidos") << "::??"
                                      << "Relatório";
    }
    void nomeDoArquivo() {
        QFETCH(QString, titulo);
        QFETCH(QString, nome);
        QCOMPARE(nomeArquivo(titulo), nome);

        // The printer gets it as the document's name, and a file of that name can be written.
        Definicao rel;
        rel.tituloDocumento(titulo).resumo(Banda(5)
                                           << Elemento::texto(QStringLiteral("x"), QRectF(0, 0, 10, 0)));
        const Documento doc = rel.monta(Linhas(), kMomento);
        QTemporaryDir pasta;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(QStringLiteral("saida.pdf")));
        QVERIFY(imprime(doc, impressora));
        QCOMPARE(impressora.docName(), nome);
        QFile proposto(pasta.filePath(impressora.docName() + QStringLiteral(".pdf")));
        QVERIFY2(proposto.open(QIODevice::WriteOnly), qPrintable(proposto.fileName()));
    }

    // A document named only by the preview's caption (or not at all) is offered as a file named after the
    // title its heading prints, so that two reports saved one after the other do not replace each other.
    void arquivoComOTituloDoRelatorio_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("cabecalho"); // the title cabecalhoPadrao prints; empty: no heading
        QTest::addColumn<QString>("proposto");
        QTest::newRow("legenda da previa") << "Visualizar Impressão"
                                           << "Mapa de Vendas: 01/01/2026 à 31/01/2026"
                                           << "Mapa de Vendas 01-01-2026 à 31-01-2026";
        QTest::newRow("titulo de duas linhas") << "Visualizar Impressão"
                                               << "SEGURADORA: TODAS\nRelatório da Campanha"
                                               << "SEGURADORA TODAS Relatório da Campanha";
        QTest::newRow("titulo de muitos relatorios") << "Relatório - Recebimento"
                                                     << "Curva ABC - Call Center"
                                                     << "Curva ABC - Call Center";
        QTest::newRow("sem titulo") << ""
                                    << "Comissão do Call Center"
                                    << "Comissão do Call Center";
        QTest::newRow("titulo proprio") << "Extrato do Produtor"
                                        << "Extrato de 01/02/2026 à 28/02/2026"
                                        << "Extrato do Produtor";
        QTest::newRow("sem cabecalho") << "Visualizar Impressão"
                                       << ""
                                       << "Visualizar Impressão";
    }
    void arquivoComOTituloDoRelatorio() {
        QFETCH(QString, documento);
        QFETCH(QString, cabecalho);
        QFETCH(QString, proposto);
        Definicao rel;
        rel.tituloDocumento(documento);
        if (!cabecalho.isEmpty())
            rel.cabecalhoPagina(cabecalhoPadrao(cabecalho, rel.larguraUtil()));
        rel.resumo(Banda(5) << Elemento::texto(QStringLiteral("x"), QRectF(0, 0, 10, 0)));
        const Documento doc = rel.monta(Linhas(), kMomento);
        QPrinter impressora(QPrinter::HighResolution);
        preparaImpressora(impressora, doc);
        QCOMPARE(impressora.docName(), proposto);
        QCOMPARE(doc.titulo, documento); // the preview's caption stays the document's
    }

    // A text longer than its column is cut at the column's edge: nothing is inked over the next
    // column, whatever the text's alignment; what is printed is the text's beginning.
    void textoCortadoNaBordaDaColuna_data() {
        QTest::addColumn<int>("alinhamento");
        QTest::newRow("esquerda") << int(Qt::AlignLeft);
        QTest::newRow("direita") << int(Qt::AlignRight);
        QTest::newRow("centro") << int(Qt::AlignHCenter);
    }
    void textoCortadoNaBordaDaColuna() {
        QFETCH(int, alinhamento);
        instalaConferencia(nullptr);
        const QString nota =
            QStringLiteral("DOC. GERADO POR PAGTO. POR CONTA DO DOC. DOC-900 - VLR R$ 1.000,00");
        Definicao rel;
        // The note's column ends at 40 mm; the next column starts at 50 mm.
        rel.detalhe(Banda(6) << Elemento::campo(QStringLiteral("nota"), QRectF(20, 1, 20, 0))
                                    .alinhamento(Qt::Alignment(alinhamento))
                             << Elemento::texto(QStringLiteral("01/02"), QRectF(50, 1, 20, 0)));
        const Documento doc = rel.monta(Linhas{{{"nota", nota}}}, kMomento);
        const QList<Item> itens = doc.bandas(TipoBanda::Detalhe).first().itens();
        QCOMPARE(itens.first().texto, nota); // the model keeps the value
        const QString impresso = textoImpresso(itens.first());
        QVERIFY(!impresso.isEmpty());
        QVERIFY(nota.startsWith(impresso) && impresso.size() < nota.size());
        QCOMPARE(textoImpresso(itens.last()), QStringLiteral("01/02"));

        const double dpi = 300;
        const QImage pagina = pintada(doc, dpi);
        const QRectF linha = itens.first().ret;
        QVERIFY(temTinta(pagina, QRectF(linha.left(), linha.top(), linha.width(), linha.height()), dpi));
        // Margin 10 mm: the note's column is 30..50 mm on paper, the next one from 60 mm.
        QVERIFY2(!temTinta(pagina, QRectF(50.3, linha.top(), 9.4, linha.height()), dpi),
                 "the note is printed beyond its column");
        QVERIFY2(!temTinta(pagina, QRectF(10, linha.top(), 19.7, linha.height()), dpi),
                 "the note is printed before its column");
    }

    // A free text wider than its column prints whole inside it: in a smaller font on one line when that
    // fits, else wrapped onto the lines its element's height holds (a word wider than the column broken
    // between its letters), each line inside the column, read back as the text.
    void textoLivreInteiroNaColuna_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("altura"); // the element's; 0: one line
        QTest::addColumn<int>("linhas");
        QTest::newRow("cabe") << "MARIA DOS SANTOS" << 0.0 << 1;
        QTest::newRow("menor numa linha") << "MARIA DA CONCEIÇÃO SÁ" << 0.0 << 1;
        QTest::newRow("duas linhas") << "MARIA APARECIDA DOS SANTOS FERREIRA" << 5.0 << 2;
        QTest::newRow("tres linhas") << "MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E SILVA" << 7.5 << 3;
        QTest::newRow("palavra partida") << "WALDOMIROGUSMAODOMINGOSMONTENEGRO" << 5.0 << 2;
    }
    void textoLivreInteiroNaColuna() {
        QFETCH(QString, texto);
        QFETCH(double, altura);
        QFETCH(int, linhas);
        instalaConferencia(nullptr);
        // The column is 30..60 mm on paper (margin 10 mm); the next one starts at 62 mm.
        const QRectF coluna(20, 0, 30, altura);
        Definicao rel;
        rel.detalhe(Banda(7.5) << Elemento::campo(QStringLiteral("nome"), coluna)
                               << Elemento::texto(QStringLiteral("01/02"), QRectF(52, 0, 20, 0)));
        const Documento doc = rel.monta(Linhas{{{"nome", texto}}}, kMomento);
        QVERIFY2(Relatorio::excedentes(doc).isEmpty(), qPrintable(Relatorio::excedentes(doc).join(" | ")));
        const BandaImpressa banda = doc.bandas(TipoBanda::Detalhe).first();
        QList<Item> itens;
        for (const Item& i : banda.itens())
            if (i.nome == QLatin1String("nome"))
                itens << i;
        QCOMPARE(itens.size(), linhas);
        QString lido;
        for (const Item& i : itens) {
            QCOMPARE(textoImpresso(i), i.texto);
            QVERIFY(i.fonte.pointSizeF() >= PontosMinimosValor);
            QVERIFY(i.ret.left() >= 30 - 1e-6 && i.ret.right() <= 60 + 1e-6);
            QVERIFY(i.ret.top() >= banda.ret.top() - 1e-6 && i.ret.bottom() <= banda.ret.bottom() + 1e-6);
            lido += i.texto;
        }
        QCOMPARE(lido.remove(QLatin1Char(' ')), QString(texto).remove(QLatin1Char(' ')));
        QCOMPARE(banda.texto(QStringLiteral("nome")).size() >= texto.size(), true);
        // Nothing is inked between the column and the next one.
        const double dpi = 300;
        QVERIFY(!temTinta(pintada(doc, dpi), QRectF(60.3, banda.ret.top(), 1.4, banda.ret.height()), dpi));
    }

    // What would print badly is found: headings, values and free texts that do not print whole in their
    // columns, texts over one another or beyond the band.
    void excedentes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QRectF>("coluna");
        QTest::addColumn<QString>("achado"); // part of the finding; empty: none
        QTest::addColumn<int>("alinhamento");
        const int esq = Qt::AlignLeft, dir = Qt::AlignRight;
        const QRectF estreita(20, 1, 12, 0);
        QTest::newRow("cabecalho cabe")
            << "Vlr Parcela" << QVariant() << "" << QRectF(20, 1, 25, 0) << "" << esq;
        QTest::newRow("cabecalho largo")
            << "Nome do Vendedor" << QVariant() << "" << estreita << "\"Nome do Vendedor\" (" << esq;
        QTest::newRow("valor largo") << "" << QVariant(1000.0) << "#,##0.00" << QRectF(20, 1, 8, 0)
                                     << "\"1.000,00\" (" << esq;
        QTest::newRow("data larga") << "" << QVariant(QDate(2026, 2, 1)) << "dd/MM/yyyy"
                                    << QRectF(20, 1, 8, 0) << "\"01/02/2026\" (" << esq;
        QTest::newRow("cnpj largo") << "" << QVariant(QStringLiteral("12.345.678/0001-90")) << ""
                                    << QRectF(20, 1, 15, 0) << "\"12.345.678/0001-90\" (" << esq;
        QTest::newRow("nome cortado") << "" << QVariant(QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA"))
                                      << "" << estreita << "\"MARIA APARECIDA DOS SANTOS FERREIRA\" (" << esq;
        // A free text a little wider than its column prints whole in a smaller font; one as long as two
        // lines of its column's height, on two lines.
        QTest::newRow("nome encolhido") << "" << QVariant(QStringLiteral("MARIA APARECIDA DOS SANTOS")) << ""
                                        << QRectF(0, 1, 40, 0) << "" << esq;
        QTest::newRow("nome em duas linhas")
            << "" << QVariant(QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA")) << ""
            << QRectF(20, 0.5, 28, 5) << "" << esq;
        QTest::newRow("nome alem de duas linhas")
            << "" << QVariant(QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E SILVA")) << ""
            << QRectF(20, 0.5, 28, 5) << "DE OLIVEIRA E SILVA\" (" << esq;
        QTest::newRow("sobre o vizinho")
            << "Acomodação Telefone" << QVariant() << "" << QRectF(45, 1, 0, 0) << "prints over" << esq;
        QTest::newRow("fora da banda")
            << "Total" << QVariant() << "" << QRectF(185, 1, 20, 0) << "beyond the band's edge" << esq;
        QTest::newRow("valor encostado embaixo")
            << "14/12/2026" << QVariant() << "" << QRectF(50, 3.6, 20, 2.4) << "prints over" << esq;
        QTest::newRow("abaixo da banda") << "14/12/2026" << QVariant() << "" << QRectF(120, 4, 20, 0)
                                         << "beyond the band's top or bottom" << esq;
        // "Telefone" starts at 50 mm: a value ending 1 mm before it reads as one with it.
        QTest::newRow("valor colado") << "" << QVariant(1000.0) << "#,##0.00" << QRectF(20, 1, 29, 0)
                                      << "\"Telefone\" and \"1.000,00\" read as one" << dir;
        QTest::newRow("valor afastado")
            << "" << QVariant(1000.0) << "#,##0.00" << QRectF(20, 1, 28, 0) << "" << dir;
    }
    void excedentes() {
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QRectF, coluna);
        QFETCH(QString, achado);
        QFETCH(int, alinhamento);
        QList<QStringList> conferidos;
        instalaConferencia([&](const Documento& d) { conferidos << Relatorio::excedentes(d); });
        Definicao rel;
        Banda banda(6);
        banda << Elemento::texto(QStringLiteral("Telefone"), QRectF(50, 1, 20, 0));
        if (texto.isEmpty())
            banda << Elemento::campo(QStringLiteral("v"), coluna, formato)
                         .alinhamento(Qt::Alignment(alinhamento));
        else
            banda << Elemento::texto(texto, coluna).alinhamento(Qt::Alignment(alinhamento));
        rel.cabecalhoColunas(banda);
        const Documento doc = rel.monta(Linhas{{{"v", valor}}}, kMomento);
        QCOMPARE(conferidos.size(), 1); // every laid out document is looked at
        const QStringList achados = conferidos.first();
        if (achado.isEmpty()) {
            QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QStringLiteral(" | "))));
        } else {
            QCOMPARE(achados.size(), 1);
            QVERIFY2(achados.first().contains(achado), qPrintable(achados.first()));
            QVERIFY(achados.first().startsWith(QStringLiteral("page 1, column header: ")));
        }
    }

    // A value wider than its column is laid out whole in a smaller font, down to PontosMinimosValor; one
    // that does not fit even then is still printed whole, never cut to a wrong number, and is a finding.
    void valorEncolheParaCaber_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<double>("largura");
        QTest::addColumn<bool>("encolhe");
        QTest::addColumn<bool>("cabe"); // in its smallest font
        QTest::newRow("cabe") << QVariant(1500.5) << "#,##0.00" << 17.0 << false << true;
        QTest::newRow("total grande") << QVariant(15001500.5) << "#,##0.00" << 17.0 << true << true;
        QTest::newRow("contagem") << QVariant(15001) << "0" << 8.0 << true << true;
        QTest::newRow("data") << QVariant(QDate(2026, 12, 31)) << "dd/MM/yyyy" << 13.0 << true << true;
        QTest::newRow("nem no menor") << QVariant(15001500.5) << "#,##0.00" << 10.0 << true << false;
    }
    void valorEncolheParaCaber() {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(double, largura);
        QFETCH(bool, encolhe);
        QFETCH(bool, cabe);
        instalaConferencia(nullptr);
        Definicao rel;
        rel.resumo(
            Banda(6) << Elemento::texto(QStringLiteral("Total Geral"), QRectF(0, 1, 30, 0))
                     << Elemento::campo(QStringLiteral("v"), QRectF(60, 1, largura, 0), formato).direita());
        const Documento doc = rel.monta(Linhas{{{"v", valor}}}, kMomento);
        const Item item = doc.bandas(TipoBanda::Resumo).first().itens().last();
        QCOMPARE(item.texto, formata(valor, formato));
        QCOMPARE(textoImpresso(item), item.texto);
        QVERIFY(item.numero);
        if (encolhe) {
            QVERIFY2(item.fonte.pointSizeF() < 8, qPrintable(QString::number(item.fonte.pointSizeF())));
            QVERIFY(item.fonte.pointSizeF() >= PontosMinimosValor);
        } else {
            QCOMPARE(item.fonte.pointSizeF(), 8.0);
        }
        const QStringList achados = Relatorio::excedentes(doc);
        if (cabe)
            QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QStringLiteral(" | "))));
        else
            QVERIFY2(achados.size() == 1 &&
                         achados.first().contains(QStringLiteral("does not fit its column")),
                     qPrintable(achados.join(QStringLiteral(" | "))));

        // On paper: the value's last digits at its column's right edge, and, only when it does not fit even
        // in the smallest font, its first digits before the column (printed whole, not cut).
        const double dpi = 300;
        const QImage pagina = pintada(doc, dpi);
        const QRectF r = item.ret;
        QVERIFY(temTinta(pagina, QRectF(r.right() - 1.5, r.top(), 1.5, r.height()), dpi));
        QCOMPARE(temTinta(pagina, QRectF(r.left() - 5, r.top(), 4.7, r.height()), dpi), !cabe);
    }

    // A row reads as the map it replaces: of two columns of one name the later counts, a missing column
    // is added on write, and it compares equal to the map of the same values.
    void linhaLidaComoMapa() {
        const QStringList colunas{QStringLiteral("nome"), QStringLiteral("valor"), QStringLiteral("nome")};
        Linha l(colunas, {QStringLiteral("A"), 10.5, QStringLiteral("B")});
        QCOMPARE(l.value(QStringLiteral("nome")).toString(), QStringLiteral("B"));
        QCOMPARE(l.value(QStringLiteral("falta"), 7).toInt(), 7);
        QVERIFY(!l.contains(QStringLiteral("falta")));
        l[QStringLiteral("falta")] = 3;
        QCOMPARE(l.value(QStringLiteral("falta")).toInt(), 3);
        QCOMPARE(l.keys(),
                 (QStringList{QStringLiteral("falta"), QStringLiteral("nome"), QStringLiteral("valor")}));
        const QVariantMap esperado{{QStringLiteral("nome"), QStringLiteral("B")},
                                   {QStringLiteral("valor"), 10.5},
                                   {QStringLiteral("falta"), 3}};
        QCOMPARE(l.toMap(), esperado);
        QVERIFY(l == Linha(esperado));
        // Rows over the same names stay apart when one of them changes.
        Linha outra(colunas, {QStringLiteral("C"), 1, QStringLiteral("D")});
        outra.insert(QStringLiteral("extra"), 1);
        QVERIFY(!l.contains(QStringLiteral("extra")));
        QCOMPARE(outra.remove(QStringLiteral("extra")), qsizetype(1));
        QCOMPARE(linhasDe(QList<QVariantMap>{esperado}).value(0), Linha(esperado));
    }

    // A row over a source reads its values from it, as a row holding them would; a change takes the
    // row's values out first, so the source and the other rows over it stay as they were.
    void linhaSobreFonte() {
        struct Fonte : FonteLinhas {
            mutable int lidos = 0;
            QVariant valor(qsizetype linha, qsizetype coluna) const override {
                ++lidos;
                return coluna == 0 ? QVariant(QStringLiteral("N%1").arg(linha)) : QVariant(double(linha) * 2);
            }
        };
        const QStringList colunas{QStringLiteral("nome"), QStringLiteral("valor")};
        const auto fonte = std::make_shared<Fonte>();
        Linha a(colunas, fonte, 3), b(colunas, fonte, 4);
        QCOMPARE(a.value(QStringLiteral("nome")).toString(), QStringLiteral("N3"));
        QCOMPARE(b.value(QStringLiteral("valor")).toDouble(), 8.0);
        QCOMPARE(a.value(QStringLiteral("falta"), 7).toInt(), 7);
        QVERIFY(a == Linha(QVariantMap{{QStringLiteral("nome"), QStringLiteral("N3")},
                                       {QStringLiteral("valor"), 6.0}}));
        a[QStringLiteral("valor")] = 1;
        a.insert(QStringLiteral("extra"), 2);
        QCOMPARE(a.toMap(), (QVariantMap{{QStringLiteral("nome"), QStringLiteral("N3")},
                                         {QStringLiteral("valor"), 1},
                                         {QStringLiteral("extra"), 2}}));
        const int lidos = fonte->lidos;
        QCOMPARE(a.value(QStringLiteral("nome")).toString(), QStringLiteral("N3"));
        QCOMPARE(fonte->lidos, lidos); // the changed row no longer reads the source
        QCOMPARE(Linha(colunas, fonte, 3).value(QStringLiteral("valor")).toDouble(), 6.0);
        QCOMPARE(b.remove(QStringLiteral("nome")), qsizetype(1));
        QCOMPARE(b.toMap(), (QVariantMap{{QStringLiteral("valor"), 8.0}}));
    }

    void formatos_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhares") << QVariant(1234.56) << "#,##0.00"
                                  << "1.234,56";
        QTest::newRow("negativo") << QVariant(-1234567.5) << "#,##0.00"
                                  << "-1.234.567,50";
        QTest::newRow("meio centavo") << QVariant(2.675) << "#,##0.00"
                                      << "2,68";
        QTest::newRow("zero") << QVariant(0.0) << "#,##0.00"
                              << "0,00";
        QTest::newRow("texto numérico") << QVariant(QStringLiteral("1234.5")) << "#,##0.00"
                                        << "1.234,50";
        QTest::newRow("nulo") << QVariant() << "#,##0.00"
                              << "";
        QTest::newRow("taxa") << QVariant(1234.567) << "0.00"
                              << "1234,57";
        QTest::newRow("inteiro") << QVariant(12.5) << "0"
                                 << "13";
        QTest::newRow("recibo") << QVariant(42) << "00000"
                                << "00042";
        QTest::newRow("recibo grande") << QVariant(100000) << "00000"
                                       << "100000";
        QTest::newRow("decimais opcionais") << QVariant(3.5) << "0.##"
                                            << "3,5";
        QTest::newRow("com texto") << QVariant(10.0) << "R$ #,##0.00"
                                   << "R$ 10,00";
        QTest::newRow("data") << QVariant(QDate(2024, 3, 5)) << ""
                              << "05/03/2024";
        QTest::newRow("data formatada") << QVariant(QDate(2024, 3, 5)) << "MM/yyyy"
                                        << "03/2024";
        QTest::newRow("data vazia") << QVariant(QDate()) << ""
                                    << "";
        QTest::newRow("data zero") << QVariant(QDate(1899, 12, 30)) << "dd/MM/yyyy"
                                   << "";
        QTest::newRow("real sem formato") << QVariant(12.5) << ""
                                          << "12,5";
        QTest::newRow("inteiro sem formato") << QVariant(7) << ""
                                             << "7";
        QTest::newRow("texto com formato") << QVariant(QStringLiteral("ABC")) << "#,##0.00"
                                           << "ABC";
    }
    void formatos() {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(formata(valor, formato), esperado);
    }

    void papeis() {
        Definicao rel;
        QCOMPARE(rel.tamanhoPapel(), QSizeF(210, 297));
        QCOMPARE(rel.larguraUtil(), 190.0);
        rel.papel(Papel::A4, Orientacao::Paisagem);
        QCOMPARE(rel.tamanhoPapel(), QSizeF(297, 210));
        rel.papel(Papel::Carta, Orientacao::Retrato).margens(QMarginsF(20, 15, 20, 15));
        QCOMPARE(rel.tamanhoPapel(), QSizeF(215.9, 279.4));
        QVERIFY(qAbs(rel.larguraUtil() - 175.9) < 1e-9);
        const Documento doc = rel.monta(Linhas());
        QCOMPARE(doc.tamanho, QSizeF(215.9, 279.4));
        QCOMPARE(doc.orientacao, Orientacao::Retrato);
        QCOMPARE(doc.papel, Papel::Carta);
    }

    // A few hundred rows: page headers repeat, the page footer closes every page, groups and the summary
    // add up, and nothing is lost or printed twice.
    // A detail band of plain fields gives, when asked, the very items a band laid out at once gives
    // (the same band under a condition is laid out at once), also after the rows given to monta are
    // gone.
    void detalheDeCamposIgualAoMontadoNaHora() {
        const auto banda = [](bool condicao) {
            Banda b(5);
            b << Elemento::campo(QStringLiteral("doc"), QRectF(0, 0.5, 40, 0))
              << Elemento::campo(QStringLiteral("vencto"), QRectF(60, 0.5, 0, 0),
                                 QStringLiteral("dd/MM/yyyy"))
              << Elemento::campo(QStringLiteral("valor"), QRectF(150, 0.5, 40, 0), QStringLiteral("#,##0.00"))
                     .alinhamento(Qt::AlignRight)
                     .negrito()
              << Elemento::texto(QStringLiteral("|"), QRectF(45, 0.5, 0, 0))
              << Elemento::linha(QPointF(0, 4.5), QPointF(190, 4.5), 0.1)
              << Elemento::moldura(QRectF(0, 0, 190, 5)).preenchimento(Qt::yellow);
            if (condicao)
                b.quando([](const Contexto&) { return true; });
            return b;
        };
        Definicao guardado = relatorioVendas();
        guardado.detalhe(banda(false));
        Definicao naHora = relatorioVendas();
        naHora.detalhe(banda(true));
        const Documento a = guardado.monta(vendas(120), kMomento);
        const Documento b = naHora.monta(vendas(120), kMomento);
        const QList<BandaImpressa> da = a.bandas(TipoBanda::Detalhe);
        const QList<BandaImpressa> db = b.bandas(TipoBanda::Detalhe);
        QCOMPARE(da.size(), 120);
        QCOMPARE(db.size(), 120);
        for (int k = 0; k < da.size(); ++k) {
            QCOMPARE(da.at(k).ret, db.at(k).ret);
            QCOMPARE(da.at(k).linha, db.at(k).linha);
            const QList<Item> ia = da.at(k).itens();
            const QList<Item> ib = db.at(k).itens();
            QCOMPARE(ia.size(), 6);
            QCOMPARE(ia.size(), ib.size());
            for (int j = 0; j < ia.size(); ++j) {
                QCOMPARE(ia.at(j).tipo, ib.at(j).tipo);
                QCOMPARE(ia.at(j).ret, ib.at(j).ret);
                QCOMPARE(ia.at(j).texto, ib.at(j).texto);
                QCOMPARE(ia.at(j).fonte, ib.at(j).fonte);
                QCOMPARE(ia.at(j).alinhamento, ib.at(j).alinhamento);
                QCOMPARE(ia.at(j).cor, ib.at(j).cor);
                QCOMPARE(ia.at(j).preenchimento, ib.at(j).preenchimento);
                QCOMPARE(ia.at(j).espessura, ib.at(j).espessura);
                QCOMPARE(ia.at(j).nome, ib.at(j).nome);
            }
        }
        QCOMPARE(da.first().textos(), (QStringList{"DOC0000", "01/01/2024", "0,00", "|"}));
        QCOMPARE(da.last().texto(QStringLiteral("doc")), QStringLiteral("DOC0119"));
    }

    void relatorioGrandePaginado() {
        const Linhas linhas = vendas(300);
        const Definicao rel = relatorioVendas();
        const Documento doc = rel.monta(linhas, kMomento);
        QVERIFY2(doc.paginas.size() >= 5, qPrintable(QString::number(doc.paginas.size())));

        const double limiteInferior = doc.tamanho.height() - 10;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const Pagina& pagina = doc.paginas.at(p);
            QCOMPARE(pagina.numero, p + 1);
            QVERIFY(!pagina.bandas.isEmpty());
            const BandaImpressa& topo = pagina.bandas.first();
            QCOMPARE(topo.tipo, TipoBanda::CabecalhoPagina);
            QVERIFY(topo.textos().contains(QStringLiteral("Página    :")));
            QVERIFY(topo.textos().contains(QStringLiteral("Data       :")));
            QVERIFY(topo.textos().contains(QStringLiteral("Hora       :")));
            QCOMPARE(topo.texto(QStringLiteral("pagina")), QString::number(p + 1));
            QCOMPARE(topo.texto(QStringLiteral("data")), QStringLiteral("05/03/2024"));
            QCOMPARE(topo.texto(QStringLiteral("hora")), QStringLiteral("14:07:09"));
            QCOMPARE(topo.texto(QStringLiteral("titulo")), QStringLiteral("Vendas por Vendedor"));
            QCOMPARE(pagina.bandas.at(1).tipo, TipoBanda::CabecalhoColunas);
            QCOMPARE(pagina.doTipo(TipoBanda::CabecalhoPagina).size(), 1);
            QCOMPARE(pagina.doTipo(TipoBanda::RodapePagina).size(), 1);
            const BandaImpressa& rodape = pagina.bandas.last();
            QCOMPARE(rodape.tipo, TipoBanda::RodapePagina);
            QVERIFY(qAbs(rodape.ret.bottom() - limiteInferior) < 1e-6);
            QCOMPARE(rodape.texto(QStringLiteral("rodape.esquerda")), QStringLiteral("QUORVEL"));
            QCOMPARE(rodape.texto(QStringLiteral("rodape.direita")), QStringLiteral("Halven Sistemas"));
            // Bands follow one another without overlapping, and stay above the footer.
            for (int b = 1; b < pagina.bandas.size() - 1; ++b) {
                QVERIFY(pagina.bandas.at(b).ret.top() >= pagina.bandas.at(b - 1).ret.bottom() - 1e-6);
                QVERIFY(pagina.bandas.at(b).ret.bottom() <= rodape.ret.top() + 1e-6);
            }
        }

        // Every row once, in order, with its values formatted.
        const QList<BandaImpressa> detalhes = doc.bandas(TipoBanda::Detalhe);
        QCOMPARE(detalhes.size(), linhas.size());
        for (int i = 0; i < detalhes.size(); ++i) {
            QCOMPARE(detalhes.at(i).linha, i);
            QCOMPARE(detalhes.at(i).texto(QStringLiteral("doc")),
                     linhas.at(i).value(QStringLiteral("doc")).toString());
            QCOMPARE(detalhes.at(i).texto(QStringLiteral("valor")),
                     FormataValor(linhas.at(i).value(QStringLiteral("valor")).toDouble()));
            QCOMPARE(
                detalhes.at(i).texto(QStringLiteral("vencto")),
                linhas.at(i).value(QStringLiteral("vencto")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }

        // One header and one footer per seller; each footer sums its own group only.
        const QList<BandaImpressa> cabecalhos = doc.bandas(TipoBanda::CabecalhoGrupo);
        const QList<BandaImpressa> rodapes = doc.bandas(TipoBanda::RodapeGrupo);
        QCOMPARE(cabecalhos.size(), 7);
        QCOMPARE(rodapes.size(), 7);
        int inicio = 0;
        for (int g = 0; g < rodapes.size(); ++g) {
            const QString vendedor = linhas.at(inicio).value(QStringLiteral("vendedor")).toString();
            int fim = inicio;
            while (fim < linhas.size() &&
                   linhas.at(fim).value(QStringLiteral("vendedor")).toString() == vendedor)
                ++fim;
            QCOMPARE(cabecalhos.at(g).texto(QStringLiteral("vendedor")), vendedor);
            QCOMPARE(cabecalhos.at(g).linha, inicio);
            QCOMPARE(rodapes.at(g).linha, fim - 1);
            QCOMPARE(rodapes.at(g).texto(QStringLiteral("valor")),
                     FormataValor(somaEmCentavos(linhas, inicio, fim)));
            QCOMPARE(rodapes.at(g).texto(QStringLiteral("contagem")), QString::number(fim - inicio));
            inicio = fim;
        }
        QCOMPARE(inicio, linhas.size());

        // The summary sums everything, once, on the last page after the last group footer.
        const QList<BandaImpressa> resumos = doc.bandas(TipoBanda::Resumo);
        QCOMPARE(resumos.size(), 1);
        QCOMPARE(resumos.first().texto(QStringLiteral("valor")),
                 FormataValor(somaEmCentavos(linhas, 0, linhas.size())));
        const QList<BandaImpressa> ultimas = doc.paginas.last().bandas;
        QCOMPARE(ultimas.at(ultimas.size() - 2).tipo, TipoBanda::Resumo);
        QCOMPARE(ultimas.at(ultimas.size() - 3).tipo, TipoBanda::RodapeGrupo);
        // The title band is absent here, so the first page starts like the others.
        QVERIFY(doc.bandas(TipoBanda::Titulo).isEmpty());
    }

    // The preview, the printer and the PDF file all get the pages of one page model.
    void mesmasPaginasNaTelaNaImpressoraENoPdf() {
        const Linhas linhas = vendas(300);
        const Documento doc = relatorioVendas().monta(linhas, kMomento);

        QList<Documento> vistos;
        QList<Destino> destinos;
        instalaSaida([&](const Documento& d, Destino destino) {
            vistos << d;
            destinos << destino;
        });
        visualiza(doc);
        imprimeDireto(doc);
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(destinos, (QList<Destino>{Destino::Tela, Destino::Impressora}));
        for (const Documento& d : vistos) {
            QCOMPARE(d.paginas.size(), doc.paginas.size());
            for (int p = 0; p < doc.paginas.size(); ++p)
                QCOMPARE(d.paginas.at(p).textos(), doc.paginas.at(p).textos());
        }

        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString pdf = pasta.filePath(QStringLiteral("vendas.pdf"));
        QString erro;
        QVERIFY2(gravaPdf(doc, pdf, &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(inicioDoArquivo(pdf), QByteArray("%PDF-"));
        QCOMPARE(paginasDoPdf(pdf), doc.paginas.size());

        // The printer path paints the same pages (a printer writing a PDF file stands in for paper).
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        const QString impresso = pasta.filePath(QStringLiteral("impresso.pdf"));
        impressora.setOutputFileName(impresso);
        QVERIFY(imprime(doc, impressora));
        QCOMPARE(paginasDoPdf(impresso), doc.paginas.size());

        // A second export replaces the file.
        const Documento curto = relatorioVendas().monta(vendas(10), kMomento);
        QVERIFY(gravaPdf(curto, pdf, &erro));
        QCOMPARE(paginasDoPdf(pdf), 1);
    }

    // The real preview window paints the model too (closed by a timer, as a user would).
    void janelaDeVisualizacao() {
        const Documento doc = relatorioVendas().monta(vendas(60), kMomento);
        bool aberta = false;
        QTimer::singleShot(200, this, [&] {
            auto* janela = qobject_cast<JanelaPrevia*>(QApplication::activeModalWidget());
            if (janela) {
                aberta = true;
                janela->reject();
            }
        });
        QTimer::singleShot(5000, this, [] { // never hang the test run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        visualiza(doc);
        QVERIFY(aberta);
    }

    // The pages of a report break where they always have; a page laid out again, in any order, is the
    // page laid out in sequence; and rows read from a source lay out as the same rows held.
    void paginasMontadasDeNovo_data() {
        QTest::addColumn<bool>("novaPagina");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("grupos seguidos") << false << QString::fromLatin1(kPaginacaoSeguidos);
        QTest::newRow("grupo por página") << true << QString::fromLatin1(kPaginacaoPorPagina);
    }
    void paginasMontadasDeNovo() {
        QFETCH(bool, novaPagina);
        QFETCH(QString, esperada);
        const Definicao rel = relatorioCompleto(novaPagina);
        const Documento doc = rel.monta(vendas(120), kMomento);
        QCOMPARE(paginacao(doc), esperada);
        QList<QStringList> emSequencia;
        for (const Pagina& p : doc.paginas)
            emSequencia << descricao(p);
        for (qsizetype p = doc.paginas.size() - 1; p >= 0; --p)
            QCOMPARE(descricao(doc.paginas.at(p)), emSequencia.at(p));
        QCOMPARE(descricao(doc.paginas.at(3)), emSequencia.at(3));
        const auto fonte = std::make_shared<VendasContadas>(120);
        const Documento daFonte = rel.monta(fonte->colunas, fonte, fonte->base.size(), kMomento);
        QCOMPARE(daFonte.paginas.size(), doc.paginas.size());
        QCOMPARE(descricao(daFonte), descricao(doc));
        // The rows given to monta may go: the document keeps what it lays out.
        Documento guardado;
        {
            Linhas passageiras = vendas(120);
            guardado = rel.monta(passageiras, kMomento);
        }
        QCOMPARE(descricao(guardado.paginas.last()), emSequencia.last());
    }

    // The preview lays out and paints only the pages it shows: opening it on a long report reads the
    // documents of its first page, "Última página" those of the last one, and no other page's.
    void previaMontaSoAsPaginasMostradas() {
        const auto fonte = std::make_shared<VendasContadas>(3000);
        Linhas linhas;
        for (qsizetype i = 0; i < fonte->base.size(); ++i)
            linhas << Linha(fonte->colunas, fonte, i);
        const Documento doc = relatorioVendas().monta(linhas, kMomento);
        const int n = int(doc.paginas.size());
        QVERIFY(n > 40);
        fonte->documentosLidos.clear(); // the test run's check of each report laid out reads some pages
        bool aberta = false;
        QSet<qsizetype> aoAbrir, noFim;
        QString numero, total;
        QObject contexto; // the timers go with the test's variables
        const QSet<qsizetype>& lidos = fonte->documentosLidos;
        QTimer::singleShot(300, &contexto, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela)
                return;
            aberta = true;
            QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("paginasVisiveis"));
            if (vista)
                vista->repaint();
            aoAbrir = lidos;
            auto* ultima = janela->findChild<QAction*>(QStringLiteral("ultimaPagina"));
            if (ultima && vista) {
                ultima->trigger();
                vista->repaint();
                noFim = lidos;
                numero = janela->findChild<QLineEdit*>(QStringLiteral("numeroPagina"))->text();
                total = janela->findChild<QLabel*>(QStringLiteral("totalPaginas"))->text();
            }
            janela->close();
        });
        QTimer::singleShot(30000, &contexto, [] { // never hang the test run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        visualiza(doc);
        QVERIFY(aberta);
        QVERIFY(linhasDasPaginas(doc, {1}).contains(aoAbrir) ||
                linhasDasPaginas(doc, {1, 2}).contains(aoAbrir));
        QVERIFY(aoAbrir.contains(linhasDasPaginas(doc, {1})));
        QVERIFY(noFim.contains(linhasDasPaginas(doc, {n})));
        QVERIFY(linhasDasPaginas(doc, {1, 2, n - 1, n}).contains(noFim));
        QCOMPARE(numero, QString::number(n));
        QCOMPARE(total, QStringLiteral(" / %1 ").arg(n));
    }

    // The preview's page field and buttons: a page typed and Enter shows it; a number the report does not
    // have leaves the page in sight; first and previous are off on the first page, next and last on the
    // last; fitting to the width and zooming keep the page in sight.
    void janelaNavegaPelasPaginas() {
        const Documento doc = relatorioVendas().monta(vendas(300), kMomento);
        const int n = int(doc.paginas.size());
        QVERIFY(n >= 5);
        JanelaPrevia janela(doc);
        janela.resize(900, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* numero = janela.findChild<QLineEdit*>(QStringLiteral("numeroPagina"));
        const auto acao = [&janela](const char* nome) {
            return janela.findChild<QAction*>(QLatin1String(nome));
        };
        const auto digita = [numero](const QString& texto) {
            numero->setFocus();
            numero->selectAll();
            QTest::keyClicks(numero, texto);
            QTest::keyClick(numero, Qt::Key_Return);
        };
        QCOMPARE(janela.paginaAtual(), 1);
        QCOMPARE(numero->text(), QStringLiteral("1"));
        QVERIFY(!acao("primeiraPagina")->isEnabled());
        QVERIFY(!acao("paginaAnterior")->isEnabled());
        QVERIFY(acao("proximaPagina")->isEnabled());
        digita(QStringLiteral("3"));
        QCOMPARE(janela.paginaAtual(), 3);
        QCOMPARE(numero->text(), QStringLiteral("3"));
        for (const QString& fora : {QStringLiteral("0"), QString::number(n + 1), QStringLiteral("abc")}) {
            digita(fora);
            QCOMPARE(janela.paginaAtual(), 3);
            QCOMPARE(numero->text(), QStringLiteral("3"));
        }
        acao("proximaPagina")->trigger();
        QCOMPARE(janela.paginaAtual(), 4);
        acao("ultimaPagina")->trigger();
        QCOMPARE(janela.paginaAtual(), n);
        QCOMPARE(numero->text(), QString::number(n));
        QVERIFY(!acao("proximaPagina")->isEnabled());
        QVERIFY(!acao("ultimaPagina")->isEnabled());
        acao("paginaAnterior")->trigger();
        QCOMPARE(janela.paginaAtual(), n - 1);
        acao("primeiraPagina")->trigger();
        QCOMPARE(janela.paginaAtual(), 1);
        digita(QStringLiteral("2"));
        acao("ajustaLargura")->trigger();
        QVERIFY(acao("ajustaLargura")->isChecked());
        QVERIFY(!acao("ajustaPagina")->isChecked());
        QCOMPARE(janela.paginaAtual(), 2);
        const double largura = janela.vista()->zoom();
        acao("amplia")->trigger();
        QVERIFY(janela.vista()->zoom() > largura);
        QVERIFY(!acao("ajustaLargura")->isChecked());
        QCOMPARE(janela.paginaAtual(), 2);
        acao("ajustaPagina")->trigger();
        QVERIFY(janela.vista()->zoom() < largura);
        QCOMPARE(janela.paginaAtual(), 2);
    }

    // A page whose rows cannot be read stops the preview: the first page before the window opens, a later
    // one as it comes into sight (the window closes); either way visualiza throws what stopped it, for the
    // screen to tell, and nothing crosses the event loop.
    void previaDeLinhasIlegiveis_data() {
        QTest::addColumn<int>("ilegiveisDesde");
        QTest::newRow("primeira página") << 0;
        QTest::newRow("última página") << 2000;
    }
    void previaDeLinhasIlegiveis() {
        QFETCH(int, ilegiveisDesde);
        struct Ilegiveis : FonteLinhas {
            qsizetype desde = 0;
            QVariant valor(qsizetype linha, qsizetype) const override {
                if (linha >= desde)
                    throw std::runtime_error("linha ilegível");
                return QStringLiteral("DOC%1").arg(linha);
            }
        };
        const auto fonte = std::make_shared<Ilegiveis>();
        fonte->desde = ilegiveisDesde;
        instalaConferencia(nullptr); // it would read the last pages now
        Definicao rel;
        rel.cabecalhoPagina(Banda(6) << Elemento::sistema(Sistema::Pagina, QRectF(0, 0, 20, 0)));
        rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("doc"), QRectF(0, 0, 40, 0)));
        const Documento doc = rel.monta({QStringLiteral("doc")}, fonte, 2100, kMomento);
        QVERIFY(doc.paginas.size() > 30);
        bool aberta = false, fechou = false;
        QObject contexto; // the timers go with the test's variables (the window may never open)
        QTimer::singleShot(300, &contexto, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela)
                return;
            aberta = true;
            connect(qobject_cast<QDialog*>(janela), &QDialog::finished, &contexto, [&] { fechou = true; });
            janela->findChild<QAction*>(QStringLiteral("ultimaPagina"))->trigger();
        });
        QTimer::singleShot(10000, &contexto, [] { // never hang the test run
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, visualiza(doc));
        QCOMPARE(aberta, ilegiveisDesde > 0);
        QCOMPARE(fechou, ilegiveisDesde > 0);
    }

    // Printing takes the pages the print dialog leaves in the printer, and only those; the pages are
    // told one by one as they go.
    void imprimeAsPaginasEscolhidas() {
        const Documento doc = relatorioVendas().monta(vendas(300), kMomento);
        QVERIFY(doc.paginas.size() > 3);
        QTemporaryDir pasta;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(QStringLiteral("trecho.pdf")));
        impressora.setPrintRange(QPrinter::PageRange);
        impressora.setFromTo(2, 3);
        QVERIFY(imprime(doc, impressora));
        QCOMPARE(paginasDoPdf(pasta.filePath(QStringLiteral("trecho.pdf"))), 2);

        QPrinter todas(QPrinter::HighResolution);
        todas.setOutputFormat(QPrinter::PdfFormat);
        todas.setOutputFileName(pasta.filePath(QStringLiteral("todas.pdf")));
        QList<int> avanco;
        QVERIFY(imprime(doc, todas, [&](int feitas, int total) { avanco << feitas * 1000 + total; }));
        QCOMPARE(paginasDoPdf(pasta.filePath(QStringLiteral("todas.pdf"))), doc.paginas.size());
        QCOMPARE(avanco.size(), doc.paginas.size());
        QCOMPARE(avanco.first(), int(doc.paginas.size()));
        QCOMPARE(avanco.last(), int((doc.paginas.size() - 1) * 1000 + doc.paginas.size()));
    }

    void pdfSemPaginasOuPastaInexistente() {
        Definicao rel = relatorioVendas();
        rel.imprimeSeVazio(false);
        const Documento vazio = rel.monta(Linhas(), kMomento);
        QVERIFY(vazio.paginas.isEmpty());
        QTemporaryDir pasta;
        QString erro;
        QVERIFY(!gravaPdf(vazio, pasta.filePath(QStringLiteral("x.pdf")), &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("x.pdf"))));
        int chamadas = 0;
        instalaSaida([&](const Documento&, Destino) { ++chamadas; });
        visualiza(vazio);
        QCOMPARE(chamadas, 0);

        const Documento doc = relatorioVendas().monta(vendas(5), kMomento);
        erro.clear();
        QVERIFY(!gravaPdf(doc, pasta.filePath(QStringLiteral("nao/existe/x.pdf")), &erro));
        QVERIFY(erro.contains(QStringLiteral("nao/existe/x.pdf")));
    }

    // "Prints also when empty": heading and summary with zero sums, no group and no detail.
    void relatorioVazioImprimeCabecalhoEResumo() {
        Definicao rel = relatorioVendas();
        rel.titulo(Banda(10) << Elemento::texto(QStringLiteral("Título"), QRectF(0, 0, 50, 0)));
        const Documento doc = rel.monta(Linhas(), kMomento);
        QCOMPARE(doc.paginas.size(), 1);
        const QList<BandaImpressa> bandas = doc.paginas.first().bandas;
        QList<TipoBanda> tipos;
        for (const BandaImpressa& b : bandas)
            tipos << b.tipo;
        QCOMPARE(tipos,
                 (QList<TipoBanda>{TipoBanda::CabecalhoPagina, TipoBanda::Titulo, TipoBanda::CabecalhoColunas,
                                   TipoBanda::Resumo, TipoBanda::RodapePagina}));
        QCOMPARE(bandas.at(3).texto(QStringLiteral("valor")), QStringLiteral("0,00"));
        QTemporaryDir pasta;
        QVERIFY(gravaPdf(doc, pasta.filePath(QStringLiteral("vazio.pdf"))));
    }

    // The title band prints once, on the first page, between the page header and the column header.
    void tituloSoNaPrimeiraPagina() {
        Definicao rel = relatorioVendas();
        rel.titulo(Banda(10) << Elemento::texto(QStringLiteral("Título"), QRectF(0, 0, 50, 0))
                                    .nome(QStringLiteral("t")));
        const Documento doc = rel.monta(vendas(200), kMomento);
        QVERIFY(doc.paginas.size() > 1);
        QCOMPARE(doc.bandas(TipoBanda::Titulo).size(), 1);
        QCOMPARE(doc.paginas.first().bandas.at(1).tipo, TipoBanda::Titulo);
        QCOMPARE(doc.paginas.first().bandas.at(2).tipo, TipoBanda::CabecalhoColunas);
    }

    // A group that goes on over a page break shows its header again where asked to; otherwise not.
    void cabecalhoDeGrupoRepetido_data() {
        QTest::addColumn<bool>("repete");
        QTest::newRow("repete") << true;
        QTest::newRow("não repete") << false;
    }
    void cabecalhoDeGrupoRepetido() {
        QFETCH(bool, repete);
        const Linhas linhas = vendas(300);
        const Documento doc = relatorioVendas(repete).monta(linhas, kMomento);
        int continuacoes = 0;
        for (int p = 1; p < doc.paginas.size(); ++p) {
            const Pagina& pagina = doc.paginas.at(p);
            const BandaImpressa& terceira = pagina.bandas.at(2);
            const BandaImpressa* primeiroDetalhe = nullptr;
            for (const BandaImpressa& b : pagina.bandas) {
                if (b.tipo == TipoBanda::Detalhe) {
                    primeiroDetalhe = &b;
                    break;
                }
            }
            if (!primeiroDetalhe || terceira.tipo == TipoBanda::RodapeGrupo)
                continue;
            const int linha = primeiroDetalhe->linha;
            const bool continua = linha > 0 && linhas.at(linha).value(QStringLiteral("vendedor")) ==
                                                   linhas.at(linha - 1).value(QStringLiteral("vendedor"));
            if (!continua)
                continue;
            ++continuacoes;
            if (repete) {
                QCOMPARE(terceira.tipo, TipoBanda::CabecalhoGrupo);
                QCOMPARE(terceira.texto(QStringLiteral("vendedor")),
                         linhas.at(linha).value(QStringLiteral("vendedor")).toString());
            } else {
                QCOMPARE(terceira.tipo, TipoBanda::Detalhe);
            }
        }
        QVERIFY(continuacoes > 0);
        // Repeated headers do not change the sums.
        QCOMPARE(doc.bandas(TipoBanda::RodapeGrupo).size(), 7);
    }

    // Two levels: a change of the outer key closes the inner group too, even when the inner key repeats.
    void gruposAninhados() {
        Linhas linhas;
        auto add = [&](const QString& op, const QDate& d, double v) {
            linhas << Linha{
                {QStringLiteral("operador"), op}, {QStringLiteral("data"), d}, {QStringLiteral("valor"), v}};
        };
        const QDate d1(2024, 3, 1), d2(2024, 3, 2);
        add(QStringLiteral("ANA"), d1, 1);
        add(QStringLiteral("ANA"), d1, 2);
        add(QStringLiteral("ANA"), d2, 4);
        add(QStringLiteral("BIA"), d2, 8);
        add(QStringLiteral("BIA"), d2, 16);
        Definicao rel;
        rel.grupo(Grupo(QStringList{QStringLiteral("operador")})
                      .cabecalho(Banda(5) << Elemento::campo(QStringLiteral("operador"), QRectF(0, 0, 30, 0)))
                      .rodape(Banda(5) << Elemento::soma(QStringLiteral("valor"), QRectF(0, 0, 30, 0))));
        rel.grupo(Grupo(QStringList{QStringLiteral("data")})
                      .cabecalho(Banda(5) << Elemento::campo(QStringLiteral("data"), QRectF(0, 0, 30, 0)))
                      .rodape(Banda(5) << Elemento::soma(QStringLiteral("valor"), QRectF(0, 0, 30, 0))));
        rel.detalhe(
            Banda(5) << Elemento::campo(QStringLiteral("valor"), QRectF(0, 0, 30, 0), QStringLiteral("0")));
        const Documento doc = rel.monta(linhas, kMomento);

        QStringList sequencia;
        for (const BandaImpressa& b : doc.paginas.first().bandas) {
            switch (b.tipo) {
            case TipoBanda::CabecalhoGrupo:
                sequencia << QStringLiteral("H%1:%2").arg(b.nivel).arg(b.textos().join(QString()));
                break;
            case TipoBanda::RodapeGrupo:
                sequencia << QStringLiteral("F%1:%2").arg(b.nivel).arg(b.textos().join(QString()));
                break;
            case TipoBanda::Detalhe:
                sequencia << b.textos().join(QString());
                break;
            default:
                break;
            }
        }
        QCOMPARE(sequencia,
                 (QStringList{"H0:ANA", "H1:01/03/2024", "1", "2", "F1:3,00", "H1:02/03/2024", "4", "F1:4,00",
                              "F0:7,00", "H0:BIA", "H1:02/03/2024", "8", "16", "F1:24,00", "F0:24,00"}));
    }

    // Each group after the first on a new page.
    void grupoEmPaginaNova() {
        Definicao rel = relatorioVendas();
        Definicao porPagina;
        porPagina.cabecalhoPagina(Banda(5) << Elemento::sistema(Sistema::Pagina, QRectF(0, 0, 10, 0)));
        porPagina.grupo(
            Grupo(QStringList{QStringLiteral("vendedor")})
                .novaPagina()
                .cabecalho(Banda(5) << Elemento::campo(QStringLiteral("vendedor"), QRectF(0, 0, 30, 0)))
                .rodape(Banda(5) << Elemento::soma(QStringLiteral("valor"), QRectF(0, 0, 30, 0))));
        porPagina.detalhe(Banda(5) << Elemento::campo(QStringLiteral("doc"), QRectF(0, 0, 30, 0)));
        Linhas linhas = vendas(300).mid(0, 47); // ANA 20, BRUNO 27: one page each
        const Documento doc = porPagina.monta(linhas, kMomento);
        QCOMPARE(doc.paginas.size(), 2);
        QCOMPARE(
            doc.paginas.at(0).doTipo(TipoBanda::CabecalhoGrupo).first().texto(QStringLiteral("vendedor")),
            QStringLiteral("ANA"));
        QCOMPARE(
            doc.paginas.at(1).doTipo(TipoBanda::CabecalhoGrupo).first().texto(QStringLiteral("vendedor")),
            QStringLiteral("BRUNO"));
        QCOMPARE(doc.paginas.at(0).doTipo(TipoBanda::Detalhe).size(), 20);
        QCOMPARE(doc.paginas.at(1).doTipo(TipoBanda::Detalhe).size(), 27);
        Q_UNUSED(rel);
    }

    // The justified memo: wrapped inside its width, every line but a paragraph's last spread over it;
    // a growing memo makes its band taller and pushes what lies below it down.
    void memoJustificado() {
        const QString paragrafo = QStringLiteral("Recebi do(a) Sr(a). QUORVEL CORRETORA DE SEGUROS LTDA, "
                                                 "12.345.678/0001-90, a importância de R$ 1.234,56 "
                                                 "(um mil, duzentos e trinta e quatro reais e cinquenta e "
                                                 "seis centavos), referente ao pagamento das "
                                                 "comissões do mês de março, conforme extrato enviado pela "
                                                 "seguradora e conferido pelo setor financeiro.");
        Definicao rel;
        rel.titulo(Banda(60) << Elemento::memo(paragrafo, QRectF(0, 10, 120, 10))
                                    .pontos(12)
                                    .cresce()
                                    .nome(QStringLiteral("texto"))
                             << Elemento::texto(QStringLiteral("Vuz Eved"), QRectF(0, 25, 120, 0))
                                    .alinhamento(Qt::AlignHCenter)
                                    .nome(QStringLiteral("data"))
                             << Elemento::texto(QStringLiteral("acima"), QRectF(0, 0, 50, 0))
                                    .nome(QStringLiteral("acima")));
        const Documento doc = rel.monta(Linhas(), kMomento);
        const BandaImpressa titulo = doc.bandas(TipoBanda::Titulo).first();
        QList<Item> linhas;
        Item dataLinha, acima;
        for (const Item& i : titulo.itens()) {
            if (i.nome == QLatin1String("texto"))
                linhas << i;
            else if (i.nome == QLatin1String("data"))
                dataLinha = i;
            else if (i.nome == QLatin1String("acima"))
                acima = i;
        }
        QVERIFY(linhas.size() >= 4);
        QCOMPARE(titulo.texto(QStringLiteral("texto")), paragrafo);
        for (int k = 0; k < linhas.size(); ++k) {
            QCOMPARE(linhas.at(k).justificado, k < linhas.size() - 1);
            QCOMPARE(linhas.at(k).ret.width(), 120.0);
            if (k > 0)
                QVERIFY(linhas.at(k).ret.top() > linhas.at(k - 1).ret.top());
        }
        const double fimMemo = linhas.last().ret.bottom();
        const double crescimento = fimMemo - (10 + 10 + 10); // band top 10 (margin) + memo top 10 + height 10
        QVERIFY(crescimento > 0);
        QVERIFY(qAbs(titulo.ret.height() - (60 + crescimento)) < 1e-6);
        QVERIFY(qAbs(dataLinha.ret.top() - (10 + 25 + crescimento)) < 1e-6);
        QVERIFY(dataLinha.ret.top() >= fimMemo - 1e-6);
        QVERIFY(qAbs(acima.ret.top() - 10) < 1e-6); // above the memo: not moved
        QTemporaryDir pasta;
        QVERIFY(gravaPdf(doc, pasta.filePath(QStringLiteral("memo.pdf"))));
    }

    // Bars proportional to their values, each with its value above and its label below.
    void graficoDeBarras() {
        Definicao rel;
        rel.titulo(Banda(100) << Elemento::grafico(
                                     [](const Contexto& c) {
                                         QList<Barra> barras;
                                         for (const Linha& l : c.linhas())
                                             barras << Barra{l.value(QStringLiteral("origem")).toString(),
                                                             l.value(QStringLiteral("qtd")).toDouble()};
                                         return barras;
                                     },
                                     QRectF(0, 0, 180, 90))
                                     .legenda(QStringLiteral("Atendimentos")));
        const Linhas dados{{{"origem", "CHAT"}, {"qtd", 10}},
                           {{"origem", "CONTRATE"}, {"qtd", 5}},
                           {{"origem", "N/I"}, {"qtd", 0}}};
        // The chart reads every row from the title band; the rows themselves print nothing.
        const Documento doc = rel.monta(dados, kMomento);
        const BandaImpressa banda = doc.bandas(TipoBanda::Titulo).first();
        QList<Item> barras;
        for (const Item& i : banda.itens()) {
            if (i.nome == QLatin1String("grafico.barra"))
                barras << i;
        }
        QCOMPARE(barras.size(), 3);
        QVERIFY(qAbs(barras.at(0).ret.height() - 2 * barras.at(1).ret.height()) < 1e-6);
        QCOMPARE(barras.at(2).ret.height(), 0.0);
        QVERIFY(qAbs(barras.at(0).ret.bottom() - barras.at(1).ret.bottom()) < 1e-6);
        QCOMPARE(barras.at(0).preenchimento, QColor(Qt::red));
        QCOMPARE(banda.texto(QStringLiteral("grafico.rotulo")), QStringLiteral("CHAT CONTRATE N/I"));
        QCOMPARE(banda.texto(QStringLiteral("grafico.valor")), QStringLiteral("10 5 0"));
        QCOMPARE(banda.texto(QStringLiteral("grafico.legenda")), QStringLiteral("Atendimentos"));
        QTemporaryDir pasta;
        QVERIFY(gravaPdf(doc, pasta.filePath(QStringLiteral("grafico.pdf"))));

        // No data: the axes, no bar.
        const Documento vazio = rel.monta(Linhas(), kMomento);
        const BandaImpressa semDados = vazio.bandas(TipoBanda::Titulo).first();
        QVERIFY(semDados.tem(QStringLiteral("grafico.eixo")));
        QVERIFY(!semDados.tem(QStringLiteral("grafico.barra")));
    }

    // Conditions on elements and bands, expressions over the row and the group.
    void condicoesEExpressoes() {
        Definicao rel;
        rel.grupo(Grupo([](const Linha& l) { return l.value(QStringLiteral("vendedor")).toString(); })
                      .rodape(Banda(5) << Elemento::expressao(
                                              [](const Contexto& c) {
                                                  return QVariant(c.valor(QStringLiteral("saldo"))
                                                                      .toDouble()); // the group's last row
                                              },
                                              QRectF(0, 0, 30, 0), QStringLiteral("#,##0.00"))
                                              .nome(QStringLiteral("aReceber"))));
        rel.detalhe(Banda(5) << Elemento::campo(QStringLiteral("segurado"), QRectF(0, 0, 40, 0))
                                    .quando([](const Contexto& c) {
                                        return c.valor(QStringLiteral("segurado")).toInt() > 0;
                                    })
                             << Elemento::campo(QStringLiteral("historico"), QRectF(0, 0, 80, 0))
                                    .quando([](const Contexto& c) {
                                        return c.valor(QStringLiteral("segurado")).toInt() <= 0;
                                    }));
        rel.resumo(Banda(5) << Elemento::texto(QStringLiteral("nunca"), QRectF(0, 0, 30, 0)))
            .resumo(Banda(5).quando([](const Contexto& c) { return c.contagem() > 100; })
                    << Elemento::texto(QStringLiteral("nunca"), QRectF(0, 0, 30, 0)));
        const Linhas linhas{{{"vendedor", "A"}, {"segurado", 7}, {"historico", "H1"}, {"saldo", 10.0}},
                            {{"vendedor", "A"}, {"segurado", 0}, {"historico", "H2"}, {"saldo", 25.5}},
                            {{"vendedor", "B"}, {"segurado", 3}, {"historico", "H3"}, {"saldo", -4.0}}};
        const Documento doc = rel.monta(linhas, kMomento);
        const QList<BandaImpressa> detalhes = doc.bandas(TipoBanda::Detalhe);
        QCOMPARE(detalhes.at(0).textos(), QStringList{"7"});
        QCOMPARE(detalhes.at(1).textos(), QStringList{"H2"});
        QCOMPARE(detalhes.at(2).textos(), QStringList{"3"});
        const QList<BandaImpressa> rodapes = doc.bandas(TipoBanda::RodapeGrupo);
        QCOMPARE(rodapes.at(0).texto(QStringLiteral("aReceber")), QStringLiteral("25,50"));
        QCOMPARE(rodapes.at(1).texto(QStringLiteral("aReceber")), QStringLiteral("-4,00"));
        QVERIFY(doc.bandas(TipoBanda::Resumo).isEmpty());
    }

    // Images and frames reach the page model and paint without trouble; Letter landscape gives a
    // landscape PDF page.
    void imagemMolduraECarta() {
        Definicao rel;
        rel.papel(Papel::Carta, Orientacao::Paisagem);
        rel.titulo(
            Banda(40) << Elemento::imagem(logotipo(), QRectF(0, 0, 40, 16))
                      << Elemento::moldura(QRectF(0, 20, 100, 15), 0.5).preenchimento(QColor(230, 230, 230))
                      << Elemento::linha(QPointF(0, 38), QPointF(100, 38)));
        const Documento doc = rel.monta(Linhas(), kMomento);
        QCOMPARE(doc.tamanho, QSizeF(279.4, 215.9));
        QList<Item::Tipo> tipos;
        const auto titulos = doc.bandas(TipoBanda::Titulo);
        for (const Item& i : titulos.first().itens())
            tipos << i.tipo;
        QCOMPARE(tipos, (QList<Item::Tipo>{Item::Tipo::Imagem, Item::Tipo::Retangulo, Item::Tipo::Linha}));
        QVERIFY(!logotipo().isNull());
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
        QVERIFY(gravaPdf(doc, pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray dados = f.readAll();
        // Letter landscape: 792 x 612 points.
        QVERIFY(dados.contains("/MediaBox [0 0 792.000000 612.000000]"));
    }
};

QUORVEL_TEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"

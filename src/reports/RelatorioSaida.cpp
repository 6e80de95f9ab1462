// The page model on paper: preview window, printer and PDF file all paint the same pages.
#include "reports/JanelaPrevia.h"
#include "reports/Relatorio.h"

#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Relatorio {

namespace {

Saida& saidaInstalada() {
    static Saida saida;
    return saida;
}

QPageLayout layoutDe(const Documento& doc) {
    const QPageSize tamanho(doc.papel == Papel::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(
        tamanho, doc.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A line whose words are spread so that it fills the whole width.
void pintaJustificado(QPainter& p, const QRectF& r, const QString& texto) {
    const QStringList palavras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() < 2) {
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, texto);
        return;
    }
    const QFontMetricsF fm(p.font(), p.device());
    double ocupado = 0;
    for (const QString& w : palavras)
        ocupado += fm.horizontalAdvance(w);
    const double espaco = std::max(0.0, (r.width() - ocupado) / (palavras.size() - 1));
    double x = r.left();
    for (const QString& w : palavras) {
        const double lw = fm.horizontalAdvance(w);
        p.drawText(QRectF(x, r.top(), lw + 1, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, w);
        x += lw + espaco;
    }
}

// The pages the print dialog left in the device (numbered from 1): none means every page.
QPageRanges intervaloDe(const QPagedPaintDevice& dispositivo) {
    const auto* impressora = dynamic_cast<const QPrinter*>(&dispositivo);
    if (impressora && impressora->printRange() != QPrinter::PageRange)
        return QPageRanges();
    return dispositivo.pageRanges();
}

// The pages of the document the device's range takes.
int paginasNoIntervalo(const Documento& doc, const QPagedPaintDevice& dispositivo) {
    const QPageRanges intervalo = intervaloDe(dispositivo);
    if (intervalo.isEmpty())
        return int(doc.paginas.size());
    int n = 0;
    for (int i = 1; i <= doc.paginas.size(); ++i)
        n += intervalo.contains(i) ? 1 : 0;
    return n;
}

// Each page of the device's range is laid out, painted and let go before the next one. Gives the pages
// painted, -1 when a page could not start.
int pintaTudo(QPainter& p, const Documento& doc, QPagedPaintDevice& dispositivo,
              const std::function<void(int, int)>& aCadaPagina) {
    const QPageRanges intervalo = intervaloDe(dispositivo);
    const int total = paginasNoIntervalo(doc, dispositivo);
    int pintadas = 0;
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (!intervalo.isEmpty() && !intervalo.contains(i + 1))
            continue;
        if (aCadaPagina)
            aCadaPagina(pintadas, total);
        if (pintadas > 0 && !dispositivo.newPage())
            return -1;
        pintaPagina(p, doc.paginas.at(i));
        ++pintadas;
    }
    return pintadas;
}

// Paints the document's pages on a paged device set to its paper.
int pintaComAvanco(const Documento& doc, QPagedPaintDevice& dispositivo,
                   const std::function<void(int, int)>& aCadaPagina) {
    if (auto* impressora = dynamic_cast<QPrinter*>(&dispositivo))
        preparaImpressora(*impressora, doc);
    else
        dispositivo.setPageLayout(layoutDe(doc));
    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    const int paginas = pintaTudo(p, doc, dispositivo, aCadaPagina);
    p.end();
    return paginas;
}

} // namespace

void pintaPagina(QPainter& p, const Documento& doc, int indice) {
    if (indice < 0 || indice >= doc.paginas.size())
        return;
    pintaPagina(p, doc.paginas.at(indice));
}

void pintaPagina(QPainter& p, const Pagina& pagina) {
    const QPaintDevice* dispositivo = p.device();
    const double sx = dispositivo->logicalDpiX() / 25.4;
    const double sy = dispositivo->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const BandaImpressa& banda : pagina.bandas) {
        for (const Item& item : banda.itens()) {
            switch (item.tipo) {
            case Item::Tipo::Texto: {
                if (item.texto.isEmpty())
                    break;
                p.setPen(item.cor);
                const QRectF r = px(item.ret);
                // A text stays inside its column: what does not fit is cut at the column's edge. A value is
                // never cut (it was laid out in a font that makes it fit, as far as one does).
                const QString impresso = textoImpresso(item);
                p.save();
                if (!item.numero)
                    p.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3));
                // Drawn as measured: in the reference's font, the reference's pixels scaled to the device's.
                p.setFont(FonteDeReferencia(item.fonte));
                p.translate(r.topLeft());
                p.scale(sx * 25.4 / DpiDeReferencia(), sy * 25.4 / DpiDeReferencia());
                const QRectF emReferencia(0, 0, item.ret.width() * DpiDeReferencia() / 25.4,
                                          item.ret.height() * DpiDeReferencia() / 25.4);
                if (item.justificado)
                    pintaJustificado(p, emReferencia, item.texto);
                else if (impresso.size() < item.texto.size())
                    p.drawText(emReferencia,
                               Qt::AlignLeft | (item.alinhamento & Qt::AlignVertical_Mask) |
                                   Qt::TextSingleLine | Qt::TextDontClip,
                               impresso);
                else
                    p.drawText(emReferencia, int(item.alinhamento) | Qt::TextSingleLine | Qt::TextDontClip,
                               impresso);
                p.restore();
                break;
            }
            case Item::Tipo::Linha: {
                QPen caneta(item.cor, std::max(1.0, item.espessura * sx));
                caneta.setCapStyle(Qt::FlatCap);
                p.setPen(caneta);
                p.drawLine(QPointF(item.ret.left() * sx, item.ret.top() * sy),
                           QPointF(item.ret.right() * sx, item.ret.bottom() * sy));
                break;
            }
            case Item::Tipo::Retangulo:
                p.setBrush(item.preenchimento.isValid() ? QBrush(item.preenchimento) : QBrush(Qt::NoBrush));
                if (item.espessura > 0)
                    p.setPen(QPen(item.cor, std::max(1.0, item.espessura * sx)));
                else
                    p.setPen(Qt::NoPen);
                p.drawRect(px(item.ret));
                p.setBrush(Qt::NoBrush);
                break;
            case Item::Tipo::Imagem: {
                if (item.imagem.isNull())
                    break;
                // Scaled to fit the frame, keeping its proportions, at the frame's top-left corner.
                const QRectF r = px(item.ret);
                QSizeF s = QSizeF(item.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.topLeft(), s), item.imagem);
                break;
            }
            }
        }
    }
    p.restore();
}

QString nomeArquivo(const QString& titulo) {
    QString nome;
    for (const QChar c : titulo) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            nome += QLatin1Char('-');
        else if (c.category() == QChar::Other_Control || QStringLiteral(":*?\"<>|").contains(c))
            continue;
        else
            nome += c;
    }
    nome = nome.simplified();
    // Leading dots hide a file; trailing dots and blanks are dropped by some file systems.
    while (nome.startsWith(QLatin1Char('.')))
        nome.remove(0, 1);
    while (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    nome = nome.trimmed();
    return nome.isEmpty() ? QStringLiteral("Relatório") : nome;
}

namespace {

// The title a file of the document is named after. The preview's own caption and the name many reports
// share name no report: files saved under them would replace one another; the page heading's title does.
QString tituloDoArquivo(const Documento& doc) {
    const bool generico = doc.titulo == QStringLiteral("Visualizar Impressão") ||
                          doc.titulo == QStringLiteral("Relatório - Recebimento");
    if (!doc.titulo.isEmpty() && !generico)
        return doc.titulo;
    if (!doc.paginas.isEmpty()) {
        for (const BandaImpressa& banda : doc.paginas.first().bandas) {
            if (banda.tipo != TipoBanda::CabecalhoPagina && banda.tipo != TipoBanda::Titulo)
                continue;
            const QString titulo = banda.texto(QStringLiteral("titulo")).simplified();
            if (!titulo.isEmpty())
                return titulo;
        }
    }
    return doc.titulo;
}

} // namespace

void preparaImpressora(QPrinter& impressora, const Documento& doc) {
    impressora.setFullPage(true); // coordinates from the paper's corner, as the page model has them
    impressora.setPageLayout(layoutDe(doc));
    // The print dialog proposes the document's name as the file's: it must be one valid file name.
    impressora.setDocName(nomeArquivo(tituloDoArquivo(doc)));
}

int pinta(const Documento& doc, QPagedPaintDevice& dispositivo) {
    return pintaComAvanco(doc, dispositivo, {});
}

bool gravaPdf(const Documento& doc, const QString& arquivo, QString* erro) {
    auto falha = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    if (doc.paginas.isEmpty())
        return falha(QStringLiteral("O relatório não tem páginas."));
    QSaveFile arq(arquivo);
    if (!arq.open(QIODevice::WriteOnly))
        return falha(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, arq.errorString()));
    int paginas = -1;
    {
        QPdfWriter pdf(&arq);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Quorvel Corretora"));
        pdf.setTitle(doc.titulo);
        paginas = pinta(doc, pdf);
    }
    if (paginas != doc.paginas.size()) {
        arq.cancelWriting();
        return falha(QStringLiteral("Não foi possível gerar o arquivo %1.").arg(arquivo));
    }
    if (!arq.commit())
        return falha(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, arq.errorString()));
    return true;
}

bool imprime(const Documento& doc, QPrinter& impressora, const std::function<void(int, int)>& aCadaPagina) {
    const int paginas = paginasNoIntervalo(doc, impressora);
    if (paginas == 0)
        return false;
    return pintaComAvanco(doc, impressora, aCadaPagina) == paginas;
}

void instalaSaida(Saida saida) {
    saidaInstalada() = std::move(saida);
}

namespace {

// Once the screen that asked for a preview has let go of its document (the next turn of the event
// loop), the memory its pages and rows held goes back to the system: the allocator otherwise keeps what
// is freed between blocks still in use, and a long report's rows (a million keys and their batches)
// stay resident after its window has closed.
void devolveMemoria() {
#ifdef __GLIBC__
    QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
#endif
}

} // namespace

void visualiza(const Documento& doc, QWidget* pai) {
    if (doc.paginas.isEmpty())
        return;
    if (saidaInstalada()) {
        saidaInstalada()(doc, Destino::Tela);
        return;
    }
    JanelaPrevia janela(doc, pai);
    janela.setWindowTitle(doc.titulo.isEmpty() ? QStringLiteral("Visualizar Relatório") : doc.titulo);
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    janela.exec();
    devolveMemoria();
    // A page whose rows could not be read closed the window: the screen tells why.
    if (janela.falha())
        std::rethrow_exception(janela.falha());
}

void imprimeDireto(const Documento& doc, QWidget* pai) {
    if (doc.paginas.isEmpty())
        return;
    if (saidaInstalada()) {
        saidaInstalada()(doc, Destino::Impressora);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    if (!impressora.isValid() || impressora.printerName().isEmpty()) {
        Mensagens::aviso(pai, QStringLiteral("Nenhuma impressora disponível."));
        return;
    }
    if (!imprime(doc, impressora))
        Mensagens::aviso(pai, QStringLiteral("Não foi possível imprimir o relatório."));
}

} // namespace Relatorio

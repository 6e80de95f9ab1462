#pragma once
// Banded reports: one small declarative engine for every printed report of the program.
//
// HOW TO DEFINE A REPORT
// ----------------------
// A report is rows of data plus band definitions. Nothing is painted by hand.
//
// 1. Compute the rows apart from painting: a Relatorio::Linhas (a list of Linha, one per row,
//    keyed by column name, read like a QVariantMap). From a statement:
//    `Relatorio::linhasDe(Sql::executa(texto, binds))`. Sort them in the order the report prints them; groups
//    break where the key changes.
//
// 2. Describe the layout. Positions and sizes are millimetres, relative to the band's top-left corner
//    (x from the left margin). A height of 0 means "one line of the element's font"; a width of 0 means
//    "as wide as the text".
//
//      using namespace Relatorio;
//      Definicao rel;
//      rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
//      const double w = rel.larguraUtil();
//      rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));          // logo, title, Data/Hora/Página
//      rel.cabecalhoColunas(Banda(6)
//          << Elemento::texto("Produtor", {0, 1, 100, 0})
//          << Elemento::texto("VALOR", {110, 1, 30, 0}).alinhamento(Qt::AlignRight));
//      rel.grupo(Grupo(QStringList{"vendedor"})                 // break on one or more columns
//          .cabecalho(Banda(6) << Elemento::campo("apelido", {0, 1, 80, 0}).negrito())
//          .rodape(Banda(6) << Elemento::texto("Total:", {80, 1, 20, 0})
//                           << Elemento::soma("valor", {110, 1, 30, 0}).alinhamento(Qt::AlignRight)));
//      rel.detalhe(Banda(5)
//          << Elemento::campo("nome", {0, 0.5, 100, 0})
//          << Elemento::campo("valor", {110, 0.5, 30, 0}, "#,##0.00").alinhamento(Qt::AlignRight));
//      rel.resumo(Banda(6) << Elemento::texto("Total Geral", {0, 1, 40, 0})
//                          << Elemento::soma("valor", {110, 1, 30, 0}).alinhamento(Qt::AlignRight));
//      rel.rodapePagina(rodapePadrao(w));                        // "QUORVEL" ... "Halven Sistemas"
//
//    Elements: texto (fixed), campo (a column, with a format: "#,##0.00" gives 1.234,56, "0.00",
//    "00000", "dd/MM/yyyy"), expressao (a function of the Contexto: the current row, the sums of the
//    band's rows, the page number), soma / contagem (over the group in group bands, over every row in
//    the title, summary and page bands), sistema (Data, Hora, DataHora, Pagina), linha, moldura,
//    imagem (logotipo()), memo (word-wrapped, fully justified by default; `.cresce()` lets the band
//    grow and pushes the elements below it down) and grafico (a bar chart of labelled values).
//    A field's free text (a name, a note) wider than its column is printed smaller and, when the
//    element is given the height of more lines ({x, 0, largura, 5} in a 5 mm band holds two lines of the
//    smallest print), wrapped onto them: give a column the lines the longest value it holds needs.
//    `.quando(f)` prints an element (or a band) only when f(contexto) is true.
//
// 3. Lay it out: `Documento doc = rel.monta(linhas);` gives the page model: pages, each with the
//    bands printed on it and their positioned items (texts, lines, frames, images). Tests read it
//    (`doc.bandas(TipoBanda::RodapeGrupo)`, `banda.texto("valor")`, `doc.textos()`). monta finds where
//    each page starts and keeps only that; a page's bands are laid out again from there each time the
//    page is asked for (`doc.paginas.at(i)`), so a report of a million rows holds a few bytes a page
//    and no band. Expressions, conditions and group keys are therefore called again for each page laid
//    out, possibly after monta has returned: they are functions of what they are given, holding copies
//    of what they capture, never references to the caller's variables.
//    A report over rows the program already holds (a grid's) lays them out through a FonteLinhas
//    (`rel.monta(colunas, fonte, quantidade)`): no row object per row. A long listing read a batch at a
//    time as its pages need it is laid out by montaEmLotes (reports/FonteEmLotes.h).
//
// 4. Output the same document: `visualiza(doc, this)` (modal preview with printing),
//    `imprimeDireto(doc, this)` (the default printer) or `gravaPdf(doc, arquivo)`. The three paint the
//    very pages of the page model, one page at a time: the preview lays out and paints only the pages
//    it shows, printing and the PDF file lay out, paint and let go of one page after the other. Tests
//    install a Saida (`instalaSaida`) to receive what would be previewed or printed instead of opening
//    a window.
//
// Band order on a page: page header, title (first page only), column header, then group headers,
// details, group footers and at the end the summary; the page footer sits at the bottom of every page.
// A band that does not fit below the last one starts a new page. With no rows the report still prints
// its header, title and summary (sums zero) unless `imprimeSeVazio(false)`, which gives no page.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QSqlQuery;
class QWidget;

namespace Relatorio {

// Rows whose values live elsewhere (a grid's rows the program already holds): a report's row over such
// a source keeps only the source and its index, and each value is given when it is read. A source may
// read what it gives as pages need it, and throw when it cannot: the preview then closes and visualiza
// throws it again; printing and the PDF file stop with it.
class FonteLinhas {
public:
    virtual ~FonteLinhas() = default;
    // The value of column `coluna` (an index into the source's column names) of row `linha`.
    virtual QVariant valor(qsizetype linha, qsizetype coluna) const = 0;
    // The sum of column `coluna` over rows `inicio`..`fim` (exclusive) when the source has it without
    // reading them (a total the database adds up); nothing otherwise, and the rows' values are added.
    virtual std::optional<double> soma(qsizetype coluna, qsizetype inicio, qsizetype fim) const {
        Q_UNUSED(coluna);
        Q_UNUSED(inicio);
        Q_UNUSED(fim);
        return std::nullopt;
    }
};

// One row of a report: values by column name, in the order of the statement's columns. The rows read
// from one statement share one list of column names, so a row costs little more than its values (a
// report may hold a hundred thousand of them); a row over a FonteLinhas holds no values at all until
// one is changed. It reads like a QVariantMap and converts to and from one.
class Linha {
public:
    Linha() = default;
    Linha(std::initializer_list<std::pair<QString, QVariant>> valores);
    Linha(const QVariantMap& mapa); // NOLINT: a map is a row
    // A row over shared column names; `valores` holds one value per name.
    Linha(const QStringList& colunas, QVariantList valores);
    // Row `indice` of `fonte`, whose columns are `colunas`.
    Linha(const QStringList& colunas, std::shared_ptr<const FonteLinhas> fonte, qsizetype indice);

    QVariant value(const QString& coluna, const QVariant& padrao = QVariant()) const;
    QVariant operator[](const QString& coluna) const { return value(coluna); }
    // The value of a column, added (invalid) when the row does not have it yet.
    QVariant& operator[](const QString& coluna);
    void insert(const QString& coluna, const QVariant& valor);
    bool contains(const QString& coluna) const { return indice(coluna) >= 0; }
    qsizetype remove(const QString& coluna);
    bool isEmpty() const { return m_colunas.isEmpty(); }
    qsizetype size() const { return m_colunas.size(); }
    qsizetype count() const { return size(); }
    // Column names in name order, as a map gives them.
    QStringList keys() const;
    QVariantMap toMap() const;
    operator QVariantMap() const { return toMap(); } // NOLINT: where a map is expected

    friend bool operator==(const Linha& a, const Linha& b) { return a.toMap() == b.toMap(); }
    friend bool operator!=(const Linha& a, const Linha& b) { return !(a == b); }

private:
    qsizetype indice(const QString& coluna) const;
    QVariant valorEm(qsizetype i) const { return m_fonte ? m_fonte->valor(m_indice, i) : m_valores.at(i); }
    // Takes the values out of the source, before a change.
    void materializa();
    QStringList m_colunas;
    QVariantList m_valores;
    std::shared_ptr<const FonteLinhas> m_fonte;
    qsizetype m_indice = 0;
};
using Linhas = QList<Linha>;

// Every row of an executed query (positioned before its first row), keyed by column name.
Linhas linhasDe(QSqlQuery& consulta);
// Rows computed as maps.
Linhas linhasDe(const QList<QVariantMap>& mapas);
inline Linhas linhasDe(QSqlQuery&& consulta) {
    return linhasDe(consulta);
}

enum class Papel { A4, Carta };
enum class Orientacao { Retrato, Paisagem };
// System data printed by the reports: date dd/MM/yyyy, time hh:mm:ss, both ("dd/MM/yyyy hh:mm:ss"),
// the page number.
enum class Sistema { Data, Hora, DataHora, Pagina };
enum class TipoBanda {
    Titulo,
    CabecalhoPagina,
    CabecalhoColunas,
    CabecalhoGrupo,
    Detalhe,
    RodapeGrupo,
    Resumo,
    RodapePagina
};

// A value as a report prints it. Numbers by a format of "0", "#", "," and "." (Brazilian separators
// whatever the machine: "#,##0.00" gives 1.234,56, "00000" gives 00042, "0.00" gives 1234,56); dates
// by a date format ("dd/MM/yyyy" when none is given; a missing date prints nothing). Without a format
// a number prints with a decimal comma and no thousands marks.
QString formata(const QVariant& valor, const QString& formato = QString());

// Empties the cache of font measures. The application object calls it before it goes (the measures
// hold fonts, which must not outlive it).
void limpaMedidas();

// The rows a layout reads: a list of rows or a source's rows (defined with the layout).
class TabelaLinhas;

// What an expression sees while a band is laid out.
class Contexto {
public:
    // The current row: the row being printed in the detail, the first row of the group in its
    // header, the last row of the group in its footer, the last row printed in page and summary bands.
    const Linha& linha() const;
    QVariant valor(const QString& campo) const { return linha().value(campo); }
    // Sum of a column over the scope (the group's rows in group bands, the innermost group's rows in the
    // detail, every row elsewhere), added up in fixed point. Non-numeric values count as 0.
    double soma(const QString& campo) const;
    int contagem() const { return m_fim - m_inicio; }
    int pagina() const { return m_pagina; }
    QDateTime momento() const { return m_momento; }
    int indice() const { return m_atual; }
    // Every row of the report (a report over a FonteLinhas makes them the first time it is asked).
    const Linhas& linhas() const;
    int inicio() const { return m_inicio; }
    int fim() const { return m_fim; }

private:
    friend class Montador;
    // `inicio`..`fim` (exclusive) are the rows of the band's scope, `atual` the current row (-1: none).
    Contexto(const TabelaLinhas& linhas, int inicio, int fim, int atual, int pagina,
             const QDateTime& momento);
    const TabelaLinhas& m_linhas;
    int m_inicio;
    int m_fim;
    int m_atual;
    int m_pagina;
    QDateTime m_momento;
    mutable Linha m_linhaDaFonte; // the current row of a FonteLinhas, made when asked
};

using Expressao = std::function<QVariant(const Contexto&)>;
using Condicao = std::function<bool(const Contexto&)>;

// One bar of a bar chart.
struct Barra {
    QString rotulo;
    double valor = 0;
};
using SerieBarras = std::function<QList<Barra>(const Contexto&)>;

class Elemento {
public:
    enum class Tipo { Texto, Expressao, Sistema, Linha, Moldura, Imagem, Memo, Grafico };

    static Elemento texto(const QString& texto, const QRectF& ret);
    static Elemento campo(const QString& campo, const QRectF& ret, const QString& formato = QString());
    static Elemento expressao(Expressao f, const QRectF& ret, const QString& formato = QString());
    static Elemento soma(const QString& campo, const QRectF& ret,
                         const QString& formato = QStringLiteral("#,##0.00"));
    static Elemento contagem(const QRectF& ret);
    static Elemento sistema(Sistema dado, const QRectF& ret);
    // A line from `de` to `ate`; `espessura` in millimetres.
    static Elemento linha(const QPointF& de, const QPointF& ate, double espessura = 0.2);
    static Elemento moldura(const QRectF& ret, double espessura = 0.2);
    static Elemento imagem(const QImage& imagem, const QRectF& ret);
    // Word-wrapped paragraph(s) ("\n" starts a new one); fully justified unless told otherwise.
    static Elemento memo(const QString& texto, const QRectF& ret);
    static Elemento memo(Expressao f, const QRectF& ret);
    // A bar chart in `ret`: one bar per value, its value written above it and its label below it.
    static Elemento grafico(SerieBarras serie, const QRectF& ret);

    // The name by which tests find the element's items (a "campo" is named after its column).
    Elemento& nome(const QString& nome);
    Elemento& fonte(const QFont& fonte);
    Elemento& pontos(double tamanho);
    Elemento& negrito(bool sim = true);
    Elemento& alinhamento(Qt::Alignment alinhamento);
    // Right-aligned, vertically centred: the amounts and counts of a report's columns.
    Elemento& direita() { return alinhamento(Qt::AlignRight | Qt::AlignVCenter); }
    Elemento& cor(const QColor& cor);
    // Frames: fill colour; charts: colour of the bars.
    Elemento& preenchimento(const QColor& cor);
    Elemento& quando(Condicao condicao);
    // Memo: fully justified (default) or aligned by `alinhamento`.
    Elemento& justificado(bool sim);
    // Memo: the band grows to hold the whole text.
    Elemento& cresce(bool sim = true);
    // Chart: the legend text (none when empty) and whether each bar's value is written above it.
    Elemento& legenda(const QString& texto);
    Elemento& mostraValores(bool sim);

private:
    friend class Montador;
    Elemento() = default;
    Tipo m_tipo = Tipo::Texto;
    QString m_nome;
    QRectF m_ret;
    QPointF m_de, m_ate;
    QString m_texto;
    QString m_formato;
    Expressao m_expressao;
    Sistema m_sistema = Sistema::Data;
    QFont m_fonte;
    Qt::Alignment m_alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_cor = Qt::black;
    QColor m_preenchimento;
    double m_espessura = 0.2;
    QImage m_imagem;
    Condicao m_condicao;
    QString m_campo; // a plain field: the column it prints
    bool m_justificado = true;
    bool m_cresce = false;
    SerieBarras m_serie;
    QString m_legenda;
    bool m_mostraValores = true;
};

class Banda {
public:
    Banda() = default; // no band: prints nothing
    explicit Banda(double alturaMm);
    Banda& operator<<(const Elemento& e);
    Banda& adiciona(const Elemento& e) { return *this << e; }
    Banda& quando(Condicao condicao);
    bool definida() const { return m_definida; }
    double altura() const { return m_altura; }

private:
    friend class Montador;
    bool m_definida = false;
    double m_altura = 0;
    QList<Elemento> m_elementos;
    Condicao m_condicao;
};

// A group: a new group starts whenever its key changes from one row to the next (or the key of an
// outer group does). The key is the listed columns' values together, or a function of the row.
class Grupo {
public:
    explicit Grupo(const QStringList& campos);
    explicit Grupo(std::function<QString(const Linha&)> chave);
    Grupo& cabecalho(const Banda& banda);
    Grupo& rodape(const Banda& banda);
    // Each group after the first starts on a new page.
    Grupo& novaPagina(bool sim = true);
    // The header is printed again at the top of a page that continues the group.
    Grupo& repeteCabecalho(bool sim = true);

private:
    friend class Montador;
    std::function<QString(const Linha&)> m_chave;
    Banda m_cabecalho;
    Banda m_rodape;
    bool m_novaPagina = false;
    bool m_repete = false;
};

// One positioned thing on a page. Coordinates in millimetres from the paper's top-left corner.
struct Item {
    enum class Tipo { Texto, Linha, Retangulo, Imagem };
    Tipo tipo = Tipo::Texto;
    QRectF ret;    // Linha: from ret.topLeft() to ret.bottomRight()
    QString texto; // Texto
    QFont fonte;   // Texto (point size)
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool justificado = false; // Texto: spread the words over the whole width
    QColor cor = Qt::black;   // text, line or border colour
    QColor preenchimento;     // Retangulo: fill (invalid: none)
    double espessura = 0;     // Linha and Retangulo border, millimetres (0: no border)
    QImage imagem;            // Imagem
    QString nome;             // the element's name
    // Texto: a free text of the data (a name, a note). Wider than its column, it is laid out in a smaller
    // font (down to PontosMinimosValor) and, when its element is high enough, wrapped onto further lines of
    // its column, each an item of the element's name; what does not fit even so is cut at the column's edge,
    // and excedentes names it. Headings, system data and values (amounts, dates, numbers) are never cut:
    // their columns are made to hold them.
    bool livre = false;
    // Texto: a value of the data or the system (an amount, a total, a count, a date, a document number).
    // It is printed whole: wider than its column, it is laid out in a smaller font (down to
    // PontosMinimosValor); what does not fit even then overflows its column, and excedentes names it.
    bool numero = false;
};

// The smallest size, in points, a value is shrunk to so that it fits its column.
constexpr double PontosMinimosValor = 6.0;

// What monta keeps of a layout: the definition, the rows and where each page starts.
class Paginacao;

struct BandaImpressa {
    TipoBanda tipo = TipoBanda::Detalhe;
    int nivel = -1; // group bands: the group's level (0 = outermost)
    int linha = -1; // the row it was printed with (-1: none)
    QRectF ret;
    // The positioned items. A detail band made only of fixed texts, lines, frames and plain fields
    // keeps just its row and lays its items out again from it when asked, so the page model holds each
    // row's texts once (in the rows) however long the report.
    QList<Item> itens() const;
    void defineItens(const QList<Item>& itens) { m_itens = itens; }
    // The text of the items of that name, joined by blanks (a memo's lines give back its paragraph);
    // empty when there is none.
    QString texto(const QString& nome) const;
    bool tem(const QString& nome) const;
    QStringList textos() const;

private:
    friend class Montador;
    QList<Item> m_itens;
    std::shared_ptr<const Paginacao> m_detalhe; // set: the items come from the row
};

struct Pagina {
    int numero = 0;
    QList<BandaImpressa> bandas;
    // The bands of one kind on this page.
    QList<BandaImpressa> doTipo(TipoBanda tipo) const;
    QStringList textos() const;
};

// The pages of a document, read like a list of them. A page is laid out when it is read and belongs
// to the caller: reading a page twice lays it out twice, and nothing of it stays here.
class Paginas {
public:
    qsizetype size() const;
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    Pagina at(qsizetype indice) const;
    Pagina operator[](qsizetype indice) const { return at(indice); }
    Pagina first() const { return at(0); }
    Pagina last() const { return at(size() - 1); }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Pagina;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Pagina;
        const_iterator(const Paginas* paginas, qsizetype indice) : m_paginas(paginas), m_indice(indice) {}
        Pagina operator*() const { return m_paginas->at(m_indice); }
        const_iterator& operator++() {
            ++m_indice;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_indice == o.m_indice; }
        bool operator!=(const const_iterator& o) const { return m_indice != o.m_indice; }

    private:
        const Paginas* m_paginas;
        qsizetype m_indice;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    friend class Definicao;
    std::shared_ptr<const Paginacao> m_paginacao;
};

// The page model: what is printed, where, page by page.
struct Documento {
    QString titulo;
    Papel papel = Papel::A4;
    Orientacao orientacao = Orientacao::Retrato;
    QSizeF tamanho; // millimetres, as oriented
    Paginas paginas;
    // The bands of one kind in printing order, over every page.
    QList<BandaImpressa> bandas(TipoBanda tipo) const;
    QStringList textos() const;
};

class Definicao {
public:
    Definicao();
    Definicao& papel(Papel papel, Orientacao orientacao = Orientacao::Retrato);
    // Millimetres; the default is 10 mm all round.
    Definicao& margens(const QMarginsF& margens);
    // The document's name (preview window, printer queue).
    Definicao& tituloDocumento(const QString& titulo);
    Definicao& titulo(const Banda& banda);
    Definicao& cabecalhoPagina(const Banda& banda);
    Definicao& cabecalhoColunas(const Banda& banda);
    // Groups nest in the order they are added (the first is the outermost).
    Definicao& grupo(const Grupo& grupo);
    Definicao& detalhe(const Banda& banda);
    Definicao& resumo(const Banda& banda);
    Definicao& rodapePagina(const Banda& banda);
    Definicao& imprimeSeVazio(bool sim);

    // The paper as oriented and the width between the margins, in millimetres.
    QSizeF tamanhoPapel() const;
    double larguraUtil() const;

    // Lays the rows out into pages. `momento` is the printing date and time of the system data.
    Documento monta(const Linhas& linhas, const QDateTime& momento = QDateTime::currentDateTime()) const;
    // The first `quantidade` rows of `fonte`, whose columns are `colunas`: each value is read from the
    // source when a page needs it, and the report holds no row of its own.
    Documento monta(const QStringList& colunas, std::shared_ptr<const FonteLinhas> fonte,
                    qsizetype quantidade, const QDateTime& momento = QDateTime::currentDateTime()) const;
    // Rows computed as maps (by the areas' cores, which know no report).
    template <typename Mapa, typename = std::enable_if_t<std::is_same_v<Mapa, QVariantMap>>>
    Documento monta(const QList<Mapa>& linhas,
                    const QDateTime& momento = QDateTime::currentDateTime()) const {
        return monta(linhasDe(linhas), momento);
    }

private:
    friend class Montador;
    Documento documento(TabelaLinhas linhas, const QDateTime& momento) const;
    Papel m_papel = Papel::A4;
    Orientacao m_orientacao = Orientacao::Retrato;
    QMarginsF m_margens;
    QString m_titulo;
    Banda m_bandaTitulo, m_cabecalhoPagina, m_cabecalhoColunas, m_detalhe, m_resumo, m_rodapePagina;
    QList<Grupo> m_grupos;
    bool m_imprimeSeVazio = true;
};

// The heading most reports share: the logo at the left, the title centred (bold), and at the right
// "Data       :", "Hora       :" and "Página    :" with the printing date, time and page number.
// `largura` is the usable width (Definicao::larguraUtil). Height about 22 mm.
Banda cabecalhoPadrao(const QString& titulo, double largura);
// The footer most reports share: "QUORVEL" at the left and `direita` at the right, 8 pt.
Banda rodapePadrao(double largura, const QString& direita = QStringLiteral("Halven Sistemas"));
// The picture printed in report headings.
QImage logotipo();

// A name for a file of the document: the title's words, without the characters a file name cannot hold
// ("/" and "\\" become "-"; ":", "*", "?", quotes, "<", ">", "|" and control characters go). Never empty.
QString nomeArquivo(const QString& titulo);
// The part of a text item printed in its column: the whole text when it fits or is a value (Item::numero),
// else as many of its first characters as fit (a printed column cuts at its edge).
QString textoImpresso(const Item& item);
// What would print badly: a text that does not print whole (a heading, system datum or free text cut at
// its column's edge, a value wider than its column even in its smallest font), a text beyond its band's
// edges, a text printed over another or so close beside it that the two read as one. One line each, naming
// the page, band and texts. Looks at the first and the last ten pages.
QStringList excedentes(const Documento& doc);
// Called with every document laid out (Definicao::monta); nullptr: none. Tests install one that fails
// on excedentes.
using Conferencia = std::function<void(const Documento&)>;
void instalaConferencia(Conferencia conferencia);

// Texts are laid out with the measures of a fixed high resolution (DpiDeReferencia), where a font of a
// fraction of a point (6,5 pt, the quarter points a text is shrunk by) has its size in whole pixels
// (FonteDeReferencia). Painting draws each text in that font, scaled to the device, so that it is as
// wide on every device as laid out: drawn in the device's own pixels, a screen of 96 dpi would round
// 6,5 pt to 9 px instead of 8,67 (4 % wider), and the last letter of a text that fills its column would
// be cut at the column's edge.
double DpiDeReferencia();
QFont FonteDeReferencia(const QFont& fonte);

// Paints one page of the model on a painter that is active on a page of a paint device (millimetres
// are converted with the device's resolution; the origin is the paper's corner).
void pintaPagina(QPainter& pintor, const Documento& doc, int indice);
// The same for a page already laid out (a preview keeps the few pages it shows).
void pintaPagina(QPainter& pintor, const Pagina& pagina);
// Paints every page onto a paged device (a QPdfWriter or a QPrinter) set to the document's paper, one
// page laid out and painted after the other. Returns the number of pages painted (-1 when painting
// could not start).
int pinta(const Documento& doc, QPagedPaintDevice& dispositivo);
// Writes the document as a PDF file (replaced when it exists). False, with the reason, when the file
// could not be written or the document has no page.
bool gravaPdf(const Documento& doc, const QString& arquivo, QString* erro = nullptr);
// Sets a printer to the document: its paper and orientation, coordinates from the paper's corner, and
// the document's name (what a print dialog proposes as the file's name): its title, or, for a document
// named only by the preview's caption "Visualizar Impressão" (or not at all), the title its heading
// prints (the first page's item named "titulo", as cabecalhoPadrao names it).
void preparaImpressora(QPrinter& impressora, const Documento& doc);
// Prints on a printer (paper set from the document): the pages of the range the print dialog left in
// it (every page when none). `aCadaPagina(feitas, total)` is called before each page. False when
// printing could not start or stopped.
bool imprime(const Documento& doc, QPrinter& impressora,
             const std::function<void(int, int)>& aCadaPagina = std::function<void(int, int)>());

// Where previews and direct printing go. Tests install their own; nullptr restores the real one.
enum class Destino { Tela, Impressora };
using Saida = std::function<void(const Documento&, Destino)>;
void instalaSaida(Saida saida);
// Modal preview window with printing (JanelaPrevia). A document without pages shows nothing. When a page
// could not be laid out (its rows could not be read) the window closes and this throws what stopped it.
void visualiza(const Documento& doc, QWidget* pai = nullptr);
// Straight to the default printer.
void imprimeDireto(const Documento& doc, QWidget* pai = nullptr);

} // namespace Relatorio

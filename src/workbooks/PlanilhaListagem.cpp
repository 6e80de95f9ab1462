/*
 * Fills a copy of an .xlsx template with cells collected in memory and saves it in the "Listagens"
 * folder under the work folder. The escreve methods store typed values keyed by row and column,
 * and nothing touches the disk until salva. salva reads the template's first sheet and, when some
 * cell is a date, its styles part, and rewrites both in memory through the No element tree. Only
 * then does it copy the template and replace those parts inside the zip, so a failure while
 * preparing leaves no file. gera calls salva and opens the result with the installed opener or the
 * desktop's.
 */
#include "workbooks/PlanilhaListagem.h"

#include "data/ConfigBanco.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaPacote.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <zip.h>

namespace {

// The largest row, column and cell text length the format takes; guarda drops cells outside the
// first two, and textoXml cuts text to the third.
constexpr int maxLinhas = 1048576;
constexpr int maxColunas = 16384;
constexpr int maxTexto = 32767; // the most a cell holds

// The opener gera uses; empty until defineAbridor installs one, and then shared by every listing.
PlanilhaListagem::Abridor& abridor() {
    static PlanilhaListagem::Abridor a;
    return a;
}

quint64 chave(int linha, int coluna) {
    // Row in the high bits and column in the low 16, which hold any column up to maxColunas; row
    // 3, column 2 gives 3·65536 + 2 = 196610, and reescrevePlanilha splits it back the same way.
    return (quint64(linha) << 16) | quint64(coluna);
}

QString referencia(int linha, int coluna) {
    // Column letters in bijective base 26: column 28 gives 27 % 26 = 1, so 'B', then 27 / 26 = 1
    // gives 'A', so row 12 becomes "AB12".
    QString letras;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha);
}

// Column of a reference such as "AB12"; 0 when unreadable.
int colunaDe(QStringView r) {
    // Letters are read until the first digit or non-ASCII character; "AB12" gives 1, then 1·26 + 2
    // = 28. A reference with no letters or past maxColunas gives 0, which callers treat as
    // missing.
    int c = 0;
    for (const QChar ch : r) {
        if (!ch.isLetter() || ch.unicode() >= 128)
            break;
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
        if (c > maxColunas)
            return 0;
    }
    return c;
}

// Characters XML 1.0 cannot carry are left out.
QString textoXml(const QString& texto) {
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // A surrogate pair is kept whole; a lone surrogate, the other control characters and the
        // two last code units are dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
            QChar::isLowSurrogate(texto.at(i + 1).unicode())) {
            limpo += texto.at(i);
            limpo += texto.at(++i);
        } else if ((c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE) || c == 0x09 || c == 0x0A ||
                   c == 0x0D) {
            limpo += QChar(c);
        }
    }
    limpo.truncate(maxTexto);
    // "_xHHHH_" stands for a character in this format; a literal one is written with its "_" escaped.
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // "_x0041_" is written as "_x005F_x0041_", so a reader shows it literally instead of as the
    // character it codes.
    limpo.replace(escape, QStringLiteral("_x005F_\\1"));
    return limpo;
}

// A minimal element tree, enough to keep the template's rows and cells as they are.
struct No {
    QString nome; // qualified, prefix included
    QXmlStreamAttributes atributos;
    QString texto;
    QList<No> filhos;

    void define(const QString& atributo, const QString& valor) {
        // Replaces any earlier value of the attribute; the new one goes to the end of the list.
        remove(atributo);
        atributos.append(atributo, valor);
    }
    void remove(const QString& atributo) {
        // Walks backward so removing an entry does not shift the ones still to visit.
        for (qsizetype i = atributos.size() - 1; i >= 0; --i)
            if (atributos.at(i).qualifiedName() == atributo)
                atributos.remove(i);
    }
    QString valor(const QString& atributo) const {
        // The first attribute with that qualified name, or an empty string when there is none,
        // which callers treat as absent.
        for (const QXmlStreamAttribute& a : atributos)
            if (a.qualifiedName() == atributo)
                return a.value().toString();
        return QString();
    }
};

// The reader on a start element; returns on its end element.
No leNo(QXmlStreamReader& xml) {
    No no;
    no.nome = xml.qualifiedName().toString();
    no.atributos = xml.attributes();
    // Text at any point inside the element, whitespace between children included, is joined into
    // texto; each child start recurses and its end is consumed by that call, so the first end
    // element seen here is this element's own.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            no.filhos << leNo(xml);
        else if (xml.isEndElement())
            break;
        else if (xml.isCharacters())
            no.texto += xml.text();
    }
    return no;
}

void escreveNo(QXmlStreamWriter& w, const No& no) {
    w.writeStartElement(no.nome);
    for (const QXmlStreamAttribute& a : no.atributos)
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    // An element with children is written without its own text, so only leaf text such as that of
    // a value or text element is written back.
    if (!no.filhos.isEmpty()) {
        for (const No& f : no.filhos)
            escreveNo(w, f);
    } else if (!no.texto.isEmpty()) {
        w.writeCharacters(no.texto);
    }
    w.writeEndElement();
}

QString prefixoDe(QStringView qualificado) {
    const qsizetype p = qualificado.indexOf(QLatin1Char(':'));
    // "x:worksheet" gives "x:"; an unprefixed name gives an empty prefix, so new elements follow
    // the template's naming.
    return p < 0 ? QString() : qualificado.left(p + 1).toString();
}

// The date as a serial number of the workbook's date system; -1 when the system cannot show it.
qint64 serialData(const QDate& data, bool sistema1904) {
    // Invalid dates and those past the code's upper limit give -1, and so does a date before the
    // first day of either system.
    if (!data.isValid() || data > QDate(9999, 12, 31))
        return -1;
    if (sistema1904)
        return data < QDate(1904, 1, 1) ? -1 : QDate(1904, 1, 1).daysTo(data);
    if (data < QDate(1900, 1, 1))
        return -1;
    // The 1900 system counts a 29 February 1900 that never was.
    return data < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(data) : QDate(1899, 12, 30).daysTo(data);
}

No celula(const QString& prefixo, int linha, int coluna, const PlanilhaListagem::Valor& valor,
          const QString& estiloAnterior, int estiloData, bool sistema1904) {
    using Tipo = PlanilhaListagem::Valor::Tipo;
    No c;
    // The cell and its children take the sheet's prefix so they match the template's elements.
    c.nome = prefixo + QStringLiteral("c");
    c.define(QStringLiteral("r"), referencia(linha, coluna));
    QString texto;
    switch (valor.tipo) {
    case Tipo::Numero:
        // A number keeps the template cell's style; a value that is not finite leaves the cell
        // with no value element, so it shows empty.
        if (!estiloAnterior.isEmpty())
            c.define(QStringLiteral("s"), estiloAnterior);
        if (std::isfinite(valor.numero)) {
            No v;
            v.nome = prefixo + QStringLiteral("v");
            v.texto = QString::number(valor.numero, 'g', QLocale::FloatingPointShortest);
            c.filhos << v;
        }
        return c;
    case Tipo::Data: {
        const qint64 serial = serialData(valor.data, sistema1904);
        // A date gets the added date style in place of the template's style and is written as its
        // serial.
        if (serial >= 0 && estiloData >= 0) {
            c.define(QStringLiteral("s"), QString::number(estiloData));
            No v;
            v.nome = prefixo + QStringLiteral("v");
            v.texto = QString::number(serial);
            c.filhos << v;
            return c;
        }
        // A date the workbook cannot hold as a date is written as its text.
        texto = valor.data.isValid() ? valor.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        break;
    }
    case Tipo::Texto:
        texto = textoXml(valor.texto);
        break;
    }
    if (!estiloAnterior.isEmpty())
        c.define(QStringLiteral("s"), estiloAnterior);
    // An empty text writes a cell with only its reference and style, clearing whatever the
    // template held there.
    if (texto.isEmpty())
        return c;
    // Text is written inline in the cell, so no shared strings part needs changing.
    c.define(QStringLiteral("t"), QStringLiteral("inlineStr"));
    No is;
    is.nome = prefixo + QStringLiteral("is");
    No t;
    t.nome = prefixo + QStringLiteral("t");
    t.texto = texto;
    // Leading or trailing white space is marked to be kept as it is.
    if (texto.front().isSpace() || texto.back().isSpace())
        t.define(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    is.filhos << t;
    c.filhos << is;
    return c;
}

// The first sheet with the listing's cells merged into its rows. The template's cells that the listing
// does not write stay as they are; a written cell keeps the template's style unless it holds a date.
bool reescrevePlanilha(const QByteArray& original, const QMap<quint64, PlanilhaListagem::Valor>& celulas,
                       int estiloData, bool sistema1904, QByteArray* saida, QString* erro) {
    QXmlStreamReader xml(original);
    // Namespace processing is off so qualified names, prefixes included, are copied exactly.
    xml.setNamespaceProcessing(false);
    QXmlStreamWriter w(saida);
    QString prefixo;
    int profundidade = 0;
    bool dadosEscritos = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (profundidade == 0)
                prefixo = prefixoDe(xml.qualifiedName());
            const QString local = PlanilhaPacote::nomeLocal(xml.qualifiedName());
            if (profundidade == 1 && local == QLatin1String("dimension")) {
                // The used range changes with the listing; the element is optional.
                xml.skipCurrentElement();
                // skipCurrentElement consumed the element's end and continue skips the copy, so
                // the depth count stays right.
                continue;
            }
            if (profundidade == 1 && local == QLatin1String("sheetData")) {
                const QString nomeDados = xml.qualifiedName().toString();
                QMap<int, No> linhas;
                QMap<int, QMap<int, No>> celulasDaLinha;
                QMap<int, QList<No>> outrosDaLinha;
                int ultimaLinha = 0;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement())
                        break;
                    if (!xml.isStartElement())
                        continue;
                    // Each child of sheetData is read whole as a row; its cells are split off
                    // below and the row emptied, so only its attributes remain on it.
                    No linha = leNo(xml);
                    bool ok = false;
                    int r = linha.valor(QStringLiteral("r")).toInt(&ok);
                    // A missing or unreadable row number follows the previous row; after row 4, a
                    // row without a number becomes 5.
                    if (!ok || r < 1 || r > maxLinhas)
                        r = ultimaLinha + 1;
                    ultimaLinha = r;
                    linha.define(QStringLiteral("r"), QString::number(r));
                    int ultimaColuna = 0;
                    for (No& f : linha.filhos) {
                        // Non-cell children of a row are kept and written after its cells.
                        if (PlanilhaPacote::nomeLocal(f.nome) != QLatin1String("c")) {
                            outrosDaLinha[r] << f;
                            continue;
                        }
                        int c = colunaDe(f.valor(QStringLiteral("r")));
                        // A cell with no readable column follows the previous one, and its
                        // reference is rewritten to match, so the listing's cells replace the
                        // right entries.
                        if (c < 1)
                            c = ultimaColuna + 1;
                        ultimaColuna = c;
                        f.define(QStringLiteral("r"), referencia(r, c));
                        celulasDaLinha[r].insert(c, f);
                    }
                    linha.filhos.clear();
                    linha.texto.clear();
                    linhas.insert(r, linha);
                }
                for (auto it = celulas.cbegin(); it != celulas.cend(); ++it) {
                    // Each listing cell splits its key back into row and column, and a row element
                    // is created when the template has none for it.
                    const int r = int(it.key() >> 16);
                    const int c = int(it.key() & 0xFFFF);
                    if (!linhas.contains(r)) {
                        No linha;
                        linha.nome = prefixo + QStringLiteral("row");
                        linha.define(QStringLiteral("r"), QString::number(r));
                        linhas.insert(r, linha);
                    }
                    // The template's column span of the row no longer holds.
                    linhas[r].remove(QStringLiteral("spans"));
                    // The template cell's style index, or empty when the template had no cell
                    // there, since a default No has no attributes.
                    const QString estilo = celulasDaLinha[r].value(c).valor(QStringLiteral("s"));
                    celulasDaLinha[r].insert(
                        c, celula(prefixo, r, c, it.value(), estilo, estiloData, sistema1904));
                }
                w.writeStartElement(nomeDados);
                // QMap keys ascend, so rows and cells come out in row and column order whatever
                // the template's order; rows the listing did not touch are written back with their
                // template cells.
                for (auto it = linhas.begin(); it != linhas.end(); ++it) {
                    No& linha = it.value();
                    const QMap<int, No> daLinha = celulasDaLinha.value(it.key());
                    for (const No& c : daLinha)
                        linha.filhos << c;
                    linha.filhos << outrosDaLinha.value(it.key());
                    escreveNo(w, linha);
                }
                // The inner loop consumed sheetData's end element, so it is written here, and the
                // depth count is left as it was.
                w.writeEndElement();
                dadosEscritos = true;
                continue;
            }
            ++profundidade;
        } else if (xml.isEndElement()) {
            --profundidade;
        }
        PlanilhaPacote::copiaToken(xml, w);
    }
    if (xml.hasError()) {
        *erro = xml.errorString();
        return false;
    }
    if (!dadosEscritos) {
        *erro = QStringLiteral("a primeira folha não tem área de dados");
        return false;
    }
    return true;
}

// Adds a "dd/mm/yyyy" cell style to the styles part. Returns its index, or -1 when the part has no
// cell style list to extend (dates are then written as text).
int acrescentaEstiloData(const QByteArray& original, QByteArray* saida, QString* erro) {
    // Built-in format ids stay below 164, so the new id is at least 164; with formats 164 and 165
    // present it is 166.
    int maiorFormato = 163; // custom formats start at 164
    bool temFormatos = false;
    int formatos = 0;
    int estilosCelula = 0;
    bool temEstilosCelula = false;
    bool temEstilosBase = false;
    {
        QXmlStreamReader xml(original);
        bool emCellXfs = false;
        bool emNumFmts = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // The first pass only counts: the highest format id anywhere, the formats inside
            // numFmts, the xf entries inside cellXfs, and whether base styles exist.
            if (xml.isStartElement()) {
                const QStringView nome = xml.name();
                if (nome == QLatin1String("numFmts")) {
                    temFormatos = emNumFmts = true;
                } else if (nome == QLatin1String("numFmt")) {
                    // Formats of differential styles share the numbering.
                    maiorFormato =
                        qMax(maiorFormato, xml.attributes().value(QLatin1String("numFmtId")).toInt());
                    if (emNumFmts)
                        ++formatos;
                } else if (nome == QLatin1String("cellXfs")) {
                    temEstilosCelula = emCellXfs = true;
                } else if (nome == QLatin1String("cellStyleXfs")) {
                    temEstilosBase = true;
                } else if (emCellXfs && nome == QLatin1String("xf")) {
                    ++estilosCelula;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                emCellXfs = false;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("numFmts")) {
                emNumFmts = false;
            }
        }
        if (xml.hasError()) {
            *erro = xml.errorString();
            return -1;
        }
    }
    // Without cellXfs there is no list to index, so -1 comes back with no error and dates fall
    // back to text.
    if (!temEstilosCelula)
        return -1;
    const QString idFormato = QString::number(maiorFormato + 1);

    QXmlStreamReader xml(original);
    xml.setNamespaceProcessing(false);
    QXmlStreamWriter w(saida);
    QString prefixo;
    int profundidade = 0;
    bool formatoEscrito = false;
    auto escreveFormato = [&] {
        w.writeStartElement(prefixo + QStringLiteral("numFmt"));
        w.writeAttribute(QStringLiteral("numFmtId"), idFormato);
        w.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("dd/mm/yyyy"));
        w.writeEndElement();
        formatoEscrito = true;
    };
    auto copiaComContagem = [&](int contagem) {
        w.writeStartElement(xml.qualifiedName().toString());
        for (const QXmlStreamAttribute& a : xml.attributes())
            w.writeAttribute(a.qualifiedName().toString(), a.qualifiedName() == QLatin1String("count")
                                                               ? QString::number(contagem)
                                                               : a.value().toString());
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString local = PlanilhaPacote::nomeLocal(xml.qualifiedName());
            if (profundidade == 0)
                prefixo = prefixoDe(xml.qualifiedName());
            ++profundidade;
            // Before the root's first child, a numFmts holding only the new format is inserted
            // when the part had none.
            if (profundidade == 2 && !temFormatos && !formatoEscrito) {
                // The number formats come first in the styles part.
                w.writeStartElement(prefixo + QStringLiteral("numFmts"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                escreveFormato();
                w.writeEndElement();
            }
            if (profundidade == 2 && local == QLatin1String("numFmts")) {
                // copiaComContagem writes the start tag with count raised by one, and continue
                // keeps copiaToken from writing it again; a tag with no count attribute gets none.
                copiaComContagem(formatos + 1);
                continue;
            }
            if (profundidade == 2 && local == QLatin1String("cellXfs")) {
                copiaComContagem(estilosCelula + 1);
                continue;
            }
        } else if (xml.isEndElement()) {
            const QString local = PlanilhaPacote::nomeLocal(xml.qualifiedName());
            // The new format goes last, just before numFmts closes.
            if (profundidade == 2 && local == QLatin1String("numFmts"))
                escreveFormato();
            if (profundidade == 2 && local == QLatin1String("cellXfs")) {
                // The new xf closes the cellXfs list, pointing at the new format and the first
                // font, fill and border; xfId is given only when base styles exist to refer to.
                w.writeStartElement(prefixo + QStringLiteral("xf"));
                w.writeAttribute(QStringLiteral("numFmtId"), idFormato);
                w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
                if (temEstilosBase)
                    w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
                w.writeEndElement();
            }
            --profundidade;
        }
        PlanilhaPacote::copiaToken(xml, w);
    }
    if (xml.hasError()) {
        *erro = xml.errorString();
        return -1;
    }
    // The new xf's index is the count of those before it: with 3 xf entries it is 3, and count
    // became 4.
    return estilosCelula;
}

// Replaces parts of the zip at `caminho` (a fresh copy of the template).
bool substituiPartes(const QString& caminho, const QList<QPair<QString, QByteArray>>& partes, QString* erro) {
    int codigo = 0;
    // The file is modified in place; an error at open comes back as a code turned into text.
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), 0, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        *erro = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    for (const auto& parte : partes) {
        // Each part must already exist in the archive, found ignoring case; a part that is not
        // found aborts the whole rewrite.
        const zip_int64_t indice = zip_name_locate(z, parte.first.toUtf8().constData(), ZIP_FL_NOCASE);
        // With freep 0 the zip source neither copies nor frees the bytes, so each QByteArray in
        // partes must outlive zip_close.
        zip_source_t* fonte =
            zip_source_buffer(z, parte.second.constData(), zip_uint64_t(parte.second.size()), 0);
        if (indice < 0 || !fonte || zip_file_replace(z, zip_uint64_t(indice), fonte, 0) != 0) {
            *erro = QString::fromLocal8Bit(zip_strerror(z));
            // The source is freed here when zip_file_replace did not take it; zip_discard drops
            // every change, leaving the file as it was.
            if (fonte)
                zip_source_free(fonte);
            zip_discard(z);
            return false;
        }
    }
    // The buffers above live until here, where the archive is written.
    if (zip_close(z) != 0) {
        *erro = QString::fromLocal8Bit(zip_strerror(z));
        // After a failed close the archive handle is still open and is released with zip_discard.
        zip_discard(z);
        return false;
    }
    return true;
}

} // namespace

PlanilhaListagem::PlanilhaListagem(const QString& modelo) : m_modelo(modelo) {
    // The template name "base.xls", in any letter case, is replaced by "base.xlsx", since salva
    // reads only .xlsx packages.
    if (m_modelo.compare(QLatin1String("base.xls"), Qt::CaseInsensitive) == 0)
        m_modelo = QStringLiteral("base.xlsx");
}

PlanilhaListagem PlanilhaListagem::copiaDe(const QString& origem, const QString& nomeSaida) {
    // The copied workbook is its own template, and the output keeps the fixed name nomeSaida.
    PlanilhaListagem p(QFileInfo(origem).fileName());
    p.m_origem = origem;
    p.m_nomeSaida = nomeSaida;
    return p;
}

void PlanilhaListagem::guarda(int linha, int coluna, const Valor& valor) {
    // Cells outside the sheet are dropped with a warning; writing a cell again replaces its
    // earlier value.
    if (linha < 1 || linha > maxLinhas || coluna < 1 || coluna > maxColunas) {
        qWarning("PlanilhaListagem: célula fora da planilha (%d, %d)", linha, coluna);
        return;
    }
    m_celulas.insert(chave(linha, coluna), valor);
}

void PlanilhaListagem::escreveTexto(int linha, int coluna, const QString& texto) {
    Valor v;
    v.texto = texto;
    guarda(linha, coluna, v);
}

void PlanilhaListagem::escreveNumero(int linha, int coluna, double valor) {
    Valor v;
    v.tipo = Valor::Tipo::Numero;
    v.numero = valor;
    guarda(linha, coluna, v);
}

void PlanilhaListagem::escreveData(int linha, int coluna, const QDate& data) {
    Valor v;
    v.tipo = Valor::Tipo::Data;
    v.data = data;
    guarda(linha, coluna, v);
}

void PlanilhaListagem::escreve(int linha, int coluna, const QVariant& valor) {
    // A null value becomes empty text, which clears the template's cell while keeping its style.
    if (valor.isNull()) {
        escreveTexto(linha, coluna, QString());
        return;
    }
    switch (valor.typeId()) {
    // Whole numbers of every width are converted to double for the cell.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        escreveNumero(linha, coluna, valor.toDouble());
        break;
    case QMetaType::QDate:
        escreveData(linha, coluna, valor.toDate());
        break;
    case QMetaType::QDateTime:
        escreveData(linha, coluna, valor.toDateTime().date());
        break;
    default:
        // Any other type, booleans and strings included, is written as its toString text.
        escreveTexto(linha, coluna, valor.toString());
        break;
    }
}

void PlanilhaListagem::escreveLinha(int linha, const QVariantList& valores, int primeiraColuna) {
    // Values go to consecutive columns from primeiraColuna on the same row.
    for (int i = 0; i < valores.size(); ++i)
        escreve(linha, primeiraColuna + i, valores.at(i));
}

QString PlanilhaListagem::pastaSaida() {
    return Configuracao::pastaTrabalho() + QStringLiteral("Listagens/");
}

QString PlanilhaListagem::caminhoModelo(const QString& modelo) {
    // The name must be plain; an exact file in the work folder wins, then the first entry equal to
    // it ignoring case; none gives empty, which salva reports as a missing template.
    if (!PlanilhaImportacao::nomeSimples(modelo))
        return QString();
    const QString pasta = Configuracao::pastaTrabalho();
    if (QFileInfo(pasta + modelo).isFile())
        return pasta + modelo;
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString& a : arquivos)
        if (a.compare(modelo, Qt::CaseInsensitive) == 0)
            return pasta + a;
    return QString();
}

void PlanilhaListagem::defineAbridor(Abridor a) {
    // An empty Abridor makes gera fall back to the desktop's opener.
    abridor() = std::move(a);
}

bool PlanilhaListagem::salva(QString* erro) {
    QString ignorado;
    // With a null erro the messages are still built, into a local string.
    if (!erro)
        erro = &ignorado;
    // Cleared first, so m_arquivo names a file only after a successful save.
    m_arquivo.clear();
    // A copy needs an existing source and a plain output name; a template listing checks neither
    // here.
    if (!m_origem.isEmpty()) {
        if (!QFileInfo(m_origem).isFile()) {
            *erro =
                QStringLiteral("Planilha não encontrada: \"%1\".").arg(QDir::toNativeSeparators(m_origem));
            return false;
        }
        if (!PlanilhaImportacao::nomeSimples(m_nomeSaida)) {
            *erro = QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(m_nomeSaida);
            return false;
        }
    }
    // A copy reads its source directly; otherwise the template is looked up by name in the work
    // folder.
    const QString modelo = m_origem.isEmpty() ? caminhoModelo(m_modelo) : m_origem;
    if (modelo.isEmpty()) {
        *erro = QStringLiteral("Modelo de planilha não encontrado: \"%1\".")
                    .arg(QDir::toNativeSeparators(Configuracao::pastaTrabalho() + m_modelo));
        return false;
    }
    auto falha = [&](const QString& motivo) {
        *erro = (m_origem.isEmpty()
                     ? QStringLiteral("Não foi possível gerar a planilha a partir do modelo \"%1\": %2.")
                     : QStringLiteral("Não foi possível gerar a planilha a partir de \"%1\": %2."))
                    .arg(QDir::toNativeSeparators(modelo), motivo);
        return false;
    };

    // Everything is prepared from the template, opened read-only, before any file is created.
    QList<QPair<QString, QByteArray>> partes;
    {
        PlanilhaPacote::Zip zip;
        QString motivo;
        if (!zip.abre(modelo, &motivo))
            return falha(QStringLiteral("o modelo não é uma planilha .xlsx válida (%1)").arg(motivo));
        PlanilhaPacote::Workbook wb;
        if (!PlanilhaPacote::leWorkbook(zip, &wb, &motivo))
            return falha(QStringLiteral("o modelo não é uma planilha .xlsx válida (%1)").arg(motivo));
        // Only the workbook's first sheet part is rewritten.
        const QString parteFolha = wb.partes.value(0);
        QByteArray folha;
        if (parteFolha.isEmpty() || !zip.le(parteFolha, &folha, &motivo))
            return falha(QStringLiteral("a primeira folha do modelo não pôde ser lida (%1)").arg(motivo));

        int estiloData = -1;
        bool temData = false;
        // The styles part is touched only when some cell holds a date.
        for (const Valor& v : std::as_const(m_celulas))
            temData = temData || v.tipo == Valor::Tipo::Data;
        if (temData) {
            // The styles part is found through the workbook's relationships, falling back to the
            // usual path; a package without it writes its dates as text.
            QString parteEstilos = PlanilhaPacote::alvoPorTipo(wb.rels, QStringLiteral("/styles"));
            if (parteEstilos.isEmpty())
                parteEstilos = QStringLiteral("xl/styles.xml");
            QByteArray estilos;
            QByteArray novosEstilos;
            if (zip.existe(parteEstilos)) {
                if (!zip.le(parteEstilos, &estilos, &motivo))
                    return falha(motivo);
                estiloData = acrescentaEstiloData(estilos, &novosEstilos, &motivo);
                // -1 with a reason is a read failure; -1 without one means no cellXfs, and the
                // sheet is still rewritten with dates as text.
                if (estiloData < 0 && !motivo.isEmpty())
                    return falha(motivo);
                if (estiloData >= 0)
                    partes << qMakePair(parteEstilos, novosEstilos);
            }
        }
        QByteArray novaFolha;
        if (!reescrevePlanilha(folha, m_celulas, estiloData, wb.sistema1904, &novaFolha, &motivo))
            return falha(motivo);
        partes << qMakePair(parteFolha, novaFolha);
    }

    const QString pasta = pastaSaida();
    // The output folder is created on demand under the work folder.
    if (!QDir().mkpath(pasta))
        return falha(
            QStringLiteral("a pasta \"%1\" não pôde ser criada").arg(QDir::toNativeSeparators(pasta)));
    if (!m_nomeSaida.isEmpty()) {
        // The fixed name: the copy is completed under a scratch name, then takes the place of the old one.
        const QString final = pasta + m_nomeSaida;
        const QString parcial = final + QStringLiteral(".parcial");
        // Any scratch file left from before is removed so the copy can be made.
        QFile::remove(parcial);
        if (!QFile::copy(modelo, parcial))
            return falha(QStringLiteral("o arquivo \"%1\" não pôde ser criado")
                             .arg(QDir::toNativeSeparators(parcial)));
        // The copy keeps the template's permissions, so owner read and write are added before
        // libzip rewrites it.
        QFile::setPermissions(parcial,
                              QFile::permissions(parcial) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        QString motivo;
        if (!substituiPartes(parcial, partes, &motivo)) {
            QFile::remove(parcial);
            return falha(motivo);
        }
        // The old file is removed first because QFile::rename does not overwrite an existing file;
        // if that removal fails, the old file is left in place.
        if (QFileInfo::exists(final) && !QFile::remove(final)) {
            QFile::remove(parcial);
            return falha(QStringLiteral("o arquivo \"%1\" não pôde ser substituído")
                             .arg(QDir::toNativeSeparators(final)));
        }
        if (!QFile::rename(parcial, final)) {
            QFile::remove(parcial);
            return falha(
                QStringLiteral("o arquivo \"%1\" não pôde ser criado").arg(QDir::toNativeSeparators(final)));
        }
        m_arquivo = final;
        return true;
    }
    const QFileInfo info(modelo);
    // The name is the template's base name plus the current time to the second; a clash adds "-2",
    // "-3" and so on, for at most 999 names.
    const QString base = info.completeBaseName() + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino;
    for (int n = 1; n < 1000 && destino.isEmpty(); ++n) {
        const QString candidato =
            pasta + base + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".xlsx");
        if (QFileInfo::exists(candidato))
            continue;
        // A failed copy ends the search at once rather than trying the next name.
        if (!QFile::copy(modelo, candidato))
            return falha(QStringLiteral("o arquivo \"%1\" não pôde ser criado")
                             .arg(QDir::toNativeSeparators(candidato)));
        destino = candidato;
    }
    if (destino.isEmpty())
        return falha(
            QStringLiteral("não há nome livre na pasta \"%1\"").arg(QDir::toNativeSeparators(pasta)));
    QFile::setPermissions(destino,
                          QFile::permissions(destino) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    QString motivo;
    if (!substituiPartes(destino, partes, &motivo)) {
        // A failed rewrite removes the half-made copy so no broken listing is left in the folder.
        QFile::remove(destino);
        return falha(motivo);
    }
    m_arquivo = destino;
    return true;
}

bool PlanilhaListagem::gera(QWidget* pai) {
    QString erro;
    if (!salva(&erro)) {
        Mensagens::erro(pai, erro);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(m_arquivo);
    // The installed opener, when set, takes the place of QDesktopServices::openUrl.
    const bool aberto = abridor() ? abridor()(url) : QDesktopServices::openUrl(url);
    // A file saved but not opened still counts as success; the user is told where it is.
    if (!aberto)
        Mensagens::aviso(pai, QStringLiteral("A planilha foi gerada em \"%1\", mas não foi possível abri-la.")
                                  .arg(QDir::toNativeSeparators(m_arquivo)));
    return true;
}

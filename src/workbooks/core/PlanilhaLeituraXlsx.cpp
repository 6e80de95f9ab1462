/*
 * Decodes an .xlsx workbook for FontePlanilha. carrega opens the zip and reads the workbook part,
 * then the styles, then the shared strings, and percorre can only stream a sheet after that.
 * Shared-string and sheet parts are read through SemTextoLongo, which fails a part as soon as a
 * run of text between two '<' grows past what any cell could need. leTexto reads each value with
 * depth and length caps. percorre works out each cell's row and column and turns its value into
 * text with textoCelula, using the shared strings and date styles kept by carrega, then hands each
 * non-empty cell to the callback in row order.
 */
#include "workbooks/core/PlanilhaFonte.h"
#include "workbooks/core/PlanilhaLeitura.h"
#include "workbooks/core/PlanilhaPacote.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
#include <cstring>
#include <vector>

// The .xlsx decoder. The sheet and the shared strings are parsed as they are unpacked: what is held is
// the shared strings (within their bounds), the styles and the cell being read.

namespace {

using PlanilhaProtocolo::Falha;
using PlanilhaProtocolo::maxCaracteresCelula;
using PlanilhaProtocolo::maxColunas;
using PlanilhaProtocolo::maxLinhas;

// Deepest nesting accepted inside a cell or a string item; real files use three or four levels.
constexpr int maxProfundidade = 32;

// Ilegivel makes the caller skip the cell; ForaDosLimites makes it refuse the whole sheet as too
// large.
enum class Ref { Ok, Ilegivel, ForaDosLimites };

// "AB12" -> row 12, column 28.
Ref referencia(QStringView r, int* linha, int* coluna) {
    int i = 0;
    qint64 c = 0;
    // Only ASCII letters count as column letters, each adding a base-26 digit with A=1. The bound
    // is checked after every letter, so c cannot grow without limit on a long run of letters.
    while (i < r.size() && r.at(i).isLetter() && r.at(i).unicode() < 128) {
        c = c * 26 + (r.at(i).toUpper().unicode() - 'A' + 1);
        if (c > maxColunas)
            return Ref::ForaDosLimites;
        ++i;
    }
    // No letters ("12") or no digits ("AB") is unreadable, and so is any non-digit after the
    // letters, as in "A1B".
    if (i == 0 || i == r.size())
        return Ref::Ilegivel;
    for (int j = i; j < r.size(); ++j)
        if (r.at(j).unicode() < '0' || r.at(j).unicode() > '9')
            return Ref::Ilegivel;
    // More than nine digits is out of bounds before conversion, so toLongLong never sees an
    // oversized value; shorter values still face the row limit below.
    if (r.size() - i > 9)
        return Ref::ForaDosLimites;
    const qint64 l = r.mid(i).toLongLong();
    // Row 0, as in "A0", is unreadable rather than out of bounds.
    if (l < 1)
        return Ref::Ilegivel;
    if (l > maxLinhas)
        return Ref::ForaDosLimites;
    *linha = int(l);
    *coluna = int(c);
    return Ref::Ok;
}

// Characters the file format cannot hold raw are written as "_xHHHH_".
QString desfazEscapes(QString texto) {
    // Most text has no escape, so it is returned without running the expression.
    if (!texto.contains(QLatin1String("_x")))
        return texto;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString saida;
    qsizetype pos = 0;
    // Copies the text between matches and replaces each match by the single UTF-16 unit its four
    // hex digits give; a "_x" not followed by four hex digits and '_' stays as written.
    auto it = escape.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        saida += QStringView(texto).mid(pos, m.capturedStart() - pos);
        saida += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        pos = m.capturedEnd();
    }
    saida += QStringView(texto).mid(pos);
    return saida;
}

QString grandeDemaisCelula() {
    return QStringLiteral("a planilha é grande demais (uma célula passa de 32.767 caracteres)");
}

// Reads the text of the element the reader stands on (its start element), without recursion, and
// leaves the reader on its end element. `rico`: a string item (<si>, <is>): only the text of its <t>
// elements, phonetic guides left out; otherwise every character of the element. False when the
// element nests too deep, its text passes the cell limit or the XML is broken.
bool leTexto(QXmlStreamReader& xml, bool rico, QString* texto, FontePlanilha::Erro* erro) {
    texto->clear();
    // The starting element counts as depth 1; the loop ends when its end element brings the depth
    // back to 0, which leaves the reader there.
    int profundidade = 1;
    int profundidadeT = 0;     // depth of the <t> being read (0: none)
    int profundidadePular = 0; // depth of the phonetic element being skipped (0: none)
    while (profundidade > 0) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++profundidade > maxProfundidade) {
                erro->motivo = QStringLiteral("o arquivo está danificado ou incompleto (elementos aninhados "
                                              "demais)");
                return false;
            }
            // Inside a skipped phonetic element nothing else is recorded. Only the outermost <t>
            // sets profundidadeT, so a nested <t> neither restarts nor ends it.
            if (rico && profundidadePular == 0) {
                const QStringView nome = xml.name();
                if (nome == QLatin1String("rPh") || nome == QLatin1String("phoneticPr"))
                    profundidadePular = profundidade;
                else if (nome == QLatin1String("t") && profundidadeT == 0)
                    profundidadeT = profundidade;
            }
            break;
        case QXmlStreamReader::EndElement:
            // Depths were recorded at the start element, so the comparison is made before the
            // decrement.
            if (profundidade == profundidadeT)
                profundidadeT = 0;
            if (profundidade == profundidadePular)
                profundidadePular = 0;
            --profundidade;
            break;
        case QXmlStreamReader::Characters:
            if ((!rico || profundidadeT > 0) && profundidadePular == 0) {
                // Escapes shrink the text by at most six times, so the raw text is bounded by that.
                if (texto->size() + xml.text().size() > qsizetype(maxCaracteresCelula) * 7) {
                    erro->falha = Falha::GrandeDemais;
                    erro->motivo = grandeDemaisCelula();
                    return false;
                }
                texto->append(xml.text());
            }
            break;
        case QXmlStreamReader::Invalid:
            // erro->motivo is left empty here, and callers use that to tell broken XML from a
            // refused cell.
            return false; // the caller reports the XML error
        default:
            break;
        }
    }
    // Escapes are only undone in string items; the text of a <v> is kept raw.
    if (rico)
        *texto = desfazEscapes(*texto);
    // The final check runs after unescaping, on the text the cell would really hold.
    if (texto->size() > maxCaracteresCelula) {
        erro->falha = Falha::GrandeDemais;
        erro->motivo = grandeDemaisCelula();
        return false;
    }
    return true;
}

// The shared strings, as UTF-8 in blocks that never move (no doubling copy as the table grows).
class Compartilhados {
public:
    int quantidade() const { return int(m_posicoes.size()); }
    qint64 bytes() const { return m_bytes; }
    // Starts a new block whenever the text would not fit in the current one, so a text longer than
    // a block gets a block of its own. Example: 3 bytes then 5 bytes into an empty table give
    // (block 0, start 0, size 3) and (block 0, start 3, size 5). m_bytes sums the UTF-8 sizes.
    void adiciona(const QString& texto) {
        const QByteArray u = texto.toUtf8();
        if (m_blocos.empty() || m_blocos.back().size() + u.size() > tamanhoBloco) {
            m_blocos.emplace_back();
            m_blocos.back().reserve(tamanhoBloco);
        }
        QByteArray& b = m_blocos.back();
        m_posicoes.push_back({quint32(m_blocos.size() - 1), quint32(b.size()), quint32(u.size())});
        b.append(u);
        m_bytes += u.size();
    }
    // Index i is the order in which adiciona was called. An index outside the table gives an empty
    // string, which percorre treats as an empty cell.
    QString texto(qint64 i) const {
        if (i < 0 || i >= qint64(m_posicoes.size()))
            return QString();
        const Posicao& p = m_posicoes[size_t(i)];
        return QString::fromUtf8(m_blocos[p.bloco].constData() + p.inicio, p.tamanho);
    }

private:
    // Each new block is reserved to this size when it is created.
    static constexpr qsizetype tamanhoBloco = 4 * 1024 * 1024;
    // Where one string lies: its block, its byte offset in that block and its UTF-8 length.
    struct Posicao {
        quint32 bloco;
        quint32 inicio;
        quint32 tamanho;
    };
    std::vector<QByteArray> m_blocos;
    std::vector<Posicao> m_posicoes;
    qint64 m_bytes = 0;
};

// A part read through this device has no run of text longer than any cell can hold: the XML reader
// buffers a whole run of text before it hands it over, so a run of millions of characters would be
// held whole before the cell limit could refuse it. Between two "<" there is at most one text of
// 32 767 characters, each written with at most 12 bytes (a character reference).
class SemTextoLongo : public QIODevice {
public:
    // Opened unbuffered, so every read by the XML reader goes straight to readData and is counted
    // at once.
    explicit SemTextoLongo(QIODevice* origem) : m_origem(origem) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool estourou() const { return m_estourou; }

protected:
    // m_corrida carries the length of the open run across calls, since a run can span several
    // reads. Example: with the run at 0, reading "abc<de" counts 3, resets at the '<', then leaves
    // 2 for the next read. Once the limit is passed, every later read fails, so the XML reader
    // stops with an error.
    qint64 readData(char* dados, qint64 maximo) override {
        if (m_estourou)
            return -1;
        const qint64 n = m_origem->read(dados, maximo);
        // A failed source read passes its error string on and is returned as is; 0 means the
        // source has no more data.
        if (n < 0)
            setErrorString(m_origem->errorString());
        if (n <= 0)
            return n;
        const char* q = dados;
        const char* const fim = dados + n;
        for (;;) {
            const char* menor = static_cast<const char*>(memchr(q, '<', size_t(fim - q)));
            m_corrida += (menor ? menor : fim) - q;
            if (m_corrida > limite) {
                m_estourou = true;
                return -1;
            }
            if (!menor)
                break;
            m_corrida = 0;
            q = menor + 1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 limite = qint64(maxCaracteresCelula) * 12;
    QIODevice* m_origem;
    qint64 m_corrida = 0;
    bool m_estourou = false;
};

QString danificado(const QString& detalhe) {
    return QStringLiteral("o arquivo está danificado ou incompleto (%1)").arg(detalhe);
}

// The end of a streamed part: false, with the reason, when a cell passed the limit or the XML broke.
bool terminouInteira(const SemTextoLongo& limitado, const QXmlStreamReader& xml, const QString& parte,
                     FontePlanilha::Erro* erro) {
    // The overflow is checked first because it also makes the XML reader fail, and reporting that
    // as broken XML would hide the size cause.
    if (limitado.estourou()) {
        erro->falha = Falha::GrandeDemais;
        erro->motivo = grandeDemaisCelula();
        return false;
    }
    if (xml.hasError()) {
        erro->motivo = danificado(QStringLiteral("\"%1\": %2").arg(parte, xml.errorString()));
        return false;
    }
    return true;
}

// Holds the open zip, the workbook description, the shared strings and the date flag of each
// style. carrega fills them all, and afterwards percorre and textoCelula only read them.
class FonteXlsx : public FontePlanilha {
public:
    bool carrega(const QString& caminho, Erro* erro);

    QStringList nomes() const override { return m_wb.nomes; }
    int ativa() const override { return m_wb.ativa; }
    bool percorre(int indice, const Celula& celula, Erro* erro) override;

private:
    bool leCompartilhados(Erro* erro);
    bool leEstilos(QString* erro);
    QString textoCelula(QStringView tipo, const QString& valor, const QString& textoInline, int estilo) const;

    PlanilhaPacote::Zip m_zip;
    PlanilhaPacote::Workbook m_wb;
    Compartilhados m_compartilhados;
    QVector<bool> m_estiloData; // by cell style index
};

// Order matters: leWorkbook supplies the relationships that leEstilos and leCompartilhados use to
// find their parts. Zip, workbook and style errors are plain reasons wrapped as a damaged file,
// while leCompartilhados fills erro itself so it can report a size refusal.
bool FonteXlsx::carrega(const QString& caminho, Erro* erro) {
    QString motivo;
    if (!m_zip.abre(caminho, &motivo)) {
        erro->motivo = danificado(motivo);
        return false;
    }
    if (!PlanilhaPacote::leWorkbook(m_zip, &m_wb, &motivo) || !leEstilos(&motivo)) {
        erro->motivo = danificado(motivo);
        return false;
    }
    return leCompartilhados(erro);
}

bool FonteXlsx::leCompartilhados(Erro* erro) {
    // The part is found through the workbook's relationships, with the usual name as fallback; a
    // workbook with no such part is accepted.
    QString parte = PlanilhaPacote::alvoPorTipo(m_wb.rels, QStringLiteral("/sharedStrings"));
    if (parte.isEmpty())
        parte = QStringLiteral("xl/sharedStrings.xml");
    if (!m_zip.existe(parte))
        return true; // a workbook without text
    QString motivo;
    const std::unique_ptr<QIODevice> fluxo = m_zip.fluxo(parte, &motivo);
    if (!fluxo) {
        erro->motivo = danificado(motivo);
        return false;
    }
    SemTextoLongo limitado(fluxo.get());
    QXmlStreamReader xml(&limitado);
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("si"))
            continue;
        // An empty reason means broken XML, which terminouInteira reports after the loop; a reason
        // already set is returned at once.
        if (!leTexto(xml, true, &texto, erro)) {
            if (!erro->motivo.isEmpty())
                return false;
            break; // the XML error below
        }
        // Both limits are checked before adding, so the table never passes them. Each string's
        // index is its position among the <si> items.
        if (m_compartilhados.quantidade() >= PlanilhaProtocolo::maxTextosCompartilhados) {
            erro->falha = Falha::GrandeDemais;
            erro->motivo = QStringLiteral("a planilha é grande demais (mais de 5.000.000 de textos)");
            return false;
        }
        if (m_compartilhados.bytes() + texto.size() > PlanilhaProtocolo::maxBytesCompartilhados) {
            erro->falha = Falha::GrandeDemais;
            erro->motivo = QStringLiteral("a planilha é grande demais (mais de 500 MB de textos)");
            return false;
        }
        m_compartilhados.adiciona(texto);
    }
    return terminouInteira(limitado, xml, parte, erro);
}

// Reads the styles part whole and records, for each cell style, whether its number format shows a
// date.
bool FonteXlsx::leEstilos(QString* erro) {
    QString parte = PlanilhaPacote::alvoPorTipo(m_wb.rels, QStringLiteral("/styles"));
    if (parte.isEmpty())
        parte = QStringLiteral("xl/styles.xml");
    if (!m_zip.existe(parte))
        return true; // no styles: every number in general format
    QByteArray dados;
    if (!m_zip.le(parte, &dados, erro))
        return false;
    // formatos maps custom format ids to their codes. formatoDoEstilo lists the numFmtId of each
    // <xf> in <cellXfs>, so a position there is the style index that cells give in their s
    // attribute; <xf> elements outside <cellXfs> are ignored.
    QHash<int, QString> formatos;
    QVector<int> formatoDoEstilo;
    bool emCellXfs = false;
    QXmlStreamReader xml(dados);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt"))
                formatos.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                a.value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                emCellXfs = true;
            else if (emCellXfs && xml.name() == QLatin1String("xf"))
                formatoDoEstilo << a.value(QLatin1String("numFmtId")).toInt();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            emCellXfs = false;
        }
    }
    if (xml.hasError()) {
        *erro = QStringLiteral("\"%1\": %2").arg(parte, xml.errorString());
        return false;
    }
    // A format id with no <numFmt> entry makes formatoData receive an empty code.
    for (const int id : formatoDoEstilo)
        m_estiloData << PlanilhaLeitura::formatoData(id, formatos.value(id));
    return true;
}

// Streams one sheet part and tracks the current row and column, so cells without a reference still
// get a position. It stops at the first refusal or XML error.
bool FonteXlsx::percorre(int indice, const Celula& celula, Erro* erro) {
    const QString parte = m_wb.partes.value(indice);
    if (parte.isEmpty() || !m_zip.existe(parte)) {
        erro->motivo =
            QStringLiteral("a folha \"%1\" não foi encontrada no arquivo").arg(m_wb.nomes.value(indice));
        return false;
    }
    QString motivo;
    const std::unique_ptr<QIODevice> fluxo = m_zip.fluxo(parte, &motivo);
    if (!fluxo) {
        erro->motivo = danificado(motivo);
        return false;
    }
    auto grandeDemais = [&](const QString& qual) {
        erro->falha = Falha::GrandeDemais;
        erro->motivo = QStringLiteral("a planilha é grande demais (%1)").arg(qual);
        return false;
    };
    const QString maisLinhas = QStringLiteral("mais de 1.048.576 linhas");
    const QString maisColunas = QStringLiteral("mais de 16.384 colunas");

    SemTextoLongo limitado(fluxo.get());
    QXmlStreamReader xml(&limitado);
    // Only <row> and <c> elements inside <sheetData> count; anything before or after it is read
    // past.
    bool emDados = false;
    int linhaAtual = 0;
    int colunaAtual = 0;
    int ultimaLinha = 0; // row of the last cell given out
    QString valor;
    QString textoInline;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
            emDados = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("sheetData")) {
            emDados = true;
            continue;
        }
        if (!emDados)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = a.value(QLatin1String("r"));
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            if (ok && n > maxLinhas)
                return grandeDemais(maisLinhas);
            // A row without a readable positive r follows the previous one, so r="5" followed by a
            // row without r gives rows 5 and 6. Each row restarts the column count.
            linhaAtual = ok && n > 0 ? int(n) : linhaAtual + 1;
            if (linhaAtual > maxLinhas)
                return grandeDemais(maisLinhas);
            colunaAtual = 0;
            continue;
        }
        // Any other element inside sheetData is skipped along with its contents.
        if (xml.name() != QLatin1String("c")) {
            xml.skipCurrentElement();
            continue;
        }
        // A cell without an r attribute takes the next column of the current row: in row 5, cell
        // A5 followed by an unreferenced cell gives column 2.
        int linha = linhaAtual;
        int coluna = colunaAtual + 1;
        if (a.hasAttribute(QLatin1String("r"))) {
            const Ref ref = referencia(a.value(QLatin1String("r")), &linha, &coluna);
            if (ref == Ref::ForaDosLimites) {
                // Which limit: the letters or the digits.
                const QStringView r = a.value(QLatin1String("r"));
                // Re-derives the column from the letters to tell which limit was passed. The loop
                // stops once c is above the column limit, so c stays small.
                int letras = 0;
                while (letras < r.size() && r.at(letras).isLetter())
                    ++letras;
                qint64 c = 0;
                for (int i = 0; i < letras && c <= maxColunas; ++i)
                    c = c * 26 + (r.at(i).toUpper().unicode() - 'A' + 1);
                return grandeDemais(c > maxColunas ? maisColunas : maisLinhas);
            }
            if (ref == Ref::Ilegivel)
                linha = 0; // unreadable reference: the cell is skipped
        }
        // Cells placed by counting can pass the column limit without any reference, so they are
        // checked here. Skipped cells (row 0) are not checked.
        if (linha >= 1 && coluna > maxColunas)
            return grandeDemais(maisColunas);
        // colunaAtual advances even for a skipped cell, so a following unreferenced cell still
        // takes the next column.
        colunaAtual = coluna;
        const QString tipo = a.value(QLatin1String("t")).toString();
        // A missing s attribute gives style 0.
        const int estilo = a.value(QLatin1String("s")).toInt();
        valor.clear();
        textoInline.clear();
        // Each direct child of <c> is consumed whole by leTexto or skipCurrentElement, so the next
        // end element is that of <c>, which ends the loop.
        int profundidade = 1;
        while (profundidade > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                --profundidade;
                continue;
            }
            if (!xml.isStartElement())
                continue;
            if (profundidade > 1) {
                // Inside an element that is neither a value nor inline text: skipped.
                xml.skipCurrentElement();
                continue;
            }
            bool ok = true;
            if (xml.name() == QLatin1String("v"))
                ok = leTexto(xml, false, &valor, erro);
            else if (xml.name() == QLatin1String("is"))
                ok = leTexto(xml, true, &textoInline, erro);
            else
                xml.skipCurrentElement();
            if (!ok) {
                if (!erro->motivo.isEmpty())
                    return false;
                break;
            }
        }
        // A broken cell ends the sheet, and terminouInteira reports the XML error.
        if (xml.hasError())
            break;
        if (linha < 1)
            continue;
        const QString texto = textoCelula(tipo, valor, textoInline, estilo);
        // Empty cells are not given out and take no part in the row order check.
        if (texto.isEmpty())
            continue;
        // Rows must not go backwards among the cells given out; the order of columns within a row
        // is not checked.
        if (linha < ultimaLinha) {
            erro->motivo = danificado(QStringLiteral("\"%1\": linhas fora de ordem").arg(parte));
            return false;
        }
        ultimaLinha = linha;
        celula(linha, coluna, texto);
    }
    return terminouInteira(limitado, xml, parte, erro);
}

QString FonteXlsx::textoCelula(QStringView tipo, const QString& valor, const QString& textoInline,
                               int estilo) const {
    // For a shared string, v holds the index; a non-number or an out-of-range index gives an empty
    // cell.
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const qint64 i = QStringView(valor).trimmed().toLongLong(&ok);
        return ok ? m_compartilhados.texto(i) : QString();
    }
    if (tipo == QLatin1String("inlineStr"))
        return textoInline.isEmpty() ? valor : textoInline;
    if (tipo == QLatin1String("str") || tipo == QLatin1String("e"))
        return valor;
    // For a boolean, "1" or "true" gives True and any other non-empty value gives False.
    if (tipo == QLatin1String("b")) {
        const QString v = valor.trimmed();
        if (v.isEmpty())
            return QString();
        return v == QLatin1String("1") || v == QLatin1String("true") ? QStringLiteral("True")
                                                                     : QStringLiteral("False");
    }
    // An ISO date or date-time is shown as dd/MM/yyyy with the time dropped; text that is neither
    // stays as written.
    if (tipo == QLatin1String("d")) {
        const QDateTime momento = QDateTime::fromString(valor.trimmed(), Qt::ISODate);
        const QDate data =
            momento.isValid() ? momento.date() : QDate::fromString(valor.trimmed(), Qt::ISODate);
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    if (valor.trimmed().isEmpty())
        return QString();
    // The remaining cells are numbers. Text that does not parse is shown raw. A style flagged as a
    // date turns the serial number into a date using the workbook's 1904 setting, and anything
    // else becomes number text.
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok)
        return valor;
    if (estilo >= 0 && estilo < m_estiloData.size() && m_estiloData.at(estilo))
        return PlanilhaLeitura::textoDataSerial(numero, m_wb.sistema1904);
    return PlanilhaLeitura::textoNumero(numero);
}

} // namespace

namespace PlanilhaFontes {

std::unique_ptr<FontePlanilha> abreXlsx(const QString& caminho, FontePlanilha::Erro* erro) {
    return carregada<FonteXlsx>(caminho, erro);
}

} // namespace PlanilhaFontes

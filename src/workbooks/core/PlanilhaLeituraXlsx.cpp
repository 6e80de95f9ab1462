#include "workbooks/core/PlanilhaFonte.h"
#include "workbooks/core/PlanilhaPacote.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>

namespace {

constexpr int maxLinhas = 1048576;
constexpr int maxColunas = 16384;

quint64 chave(int linha, int coluna) {
    return (quint64(linha) << 16) | quint64(coluna);
}

// "AB12" -> row 12, column 28. False for anything else.
bool referencia(QStringView r, int* linha, int* coluna) {
    int i = 0;
    int c = 0;
    while (i < r.size() && r.at(i).isLetter() && r.at(i).unicode() < 128) {
        c = c * 26 + (r.at(i).toUpper().unicode() - 'A' + 1);
        if (c > maxColunas)
            return false;
        ++i;
    }
    if (i == 0 || i == r.size())
        return false;
    bool ok = false;
    const int l = r.mid(i).toInt(&ok);
    if (!ok || l < 1 || l > maxLinhas)
        return false;
    *linha = l;
    *coluna = c;
    return true;
}

// Characters the file format cannot hold raw are written as "_xHHHH_".
QString desfazEscapes(QString texto) {
    if (!texto.contains(QLatin1String("_x")))
        return texto;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString saida;
    qsizetype pos = 0;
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

// The text of a string item (<si> or <is>), the reader on its start element: plain <t>, or the <t> of
// each rich text run, joined; phonetic guides left out. Leaves the reader on the item's end element.
QString textoRico(QXmlStreamReader& xml) {
    QString texto;
    int profundidade = 1;
    while (profundidade > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t"))
                texto += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr"))
                xml.skipCurrentElement();
            else
                ++profundidade;
        } else if (xml.isEndElement()) {
            --profundidade;
        }
    }
    return desfazEscapes(texto);
}

class FonteXlsx : public PlanilhaLeitura::Fonte {
public:
    bool carrega(const QString& caminho, QString* erro);

    QStringList nomes() const override { return m_wb.nomes; }
    int ativa() const override { return m_wb.ativa; }
    bool seleciona(int indice, QString* erro) override;
    QString texto(int linha, int coluna) const override { return m_celulas.value(chave(linha, coluna)); }

private:
    bool leCompartilhados(QString* erro);
    bool leEstilos(QString* erro);
    QString textoCelula(QStringView tipo, const QString& valor, const QString& textoInline, int estilo) const;

    PlanilhaPacote::Zip m_zip;
    PlanilhaPacote::Workbook m_wb;
    QVector<QString> m_compartilhados;
    QVector<bool> m_estiloData; // by cell style index
    QHash<quint64, QString> m_celulas;
};

bool FonteXlsx::carrega(const QString& caminho, QString* erro) {
    QString motivo;
    if (!m_zip.abre(caminho, &motivo)) {
        *erro = QStringLiteral("o arquivo está danificado ou incompleto (%1)").arg(motivo);
        return false;
    }
    if (!PlanilhaPacote::leWorkbook(m_zip, &m_wb, &motivo) || !leCompartilhados(&motivo) ||
        !leEstilos(&motivo)) {
        *erro = QStringLiteral("o arquivo está danificado ou incompleto (%1)").arg(motivo);
        return false;
    }
    return true;
}

bool FonteXlsx::leCompartilhados(QString* erro) {
    QString parte = PlanilhaPacote::alvoPorTipo(m_wb.rels, QStringLiteral("/sharedStrings"));
    if (parte.isEmpty())
        parte = QStringLiteral("xl/sharedStrings.xml");
    if (!m_zip.existe(parte))
        return true; // a workbook without text
    QByteArray dados;
    if (!m_zip.le(parte, &dados, erro))
        return false;
    QXmlStreamReader xml(dados);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            m_compartilhados << textoRico(xml);
    }
    if (xml.hasError()) {
        *erro = QStringLiteral("\"%1\": %2").arg(parte, xml.errorString());
        return false;
    }
    return true;
}

bool FonteXlsx::leEstilos(QString* erro) {
    QString parte = PlanilhaPacote::alvoPorTipo(m_wb.rels, QStringLiteral("/styles"));
    if (parte.isEmpty())
        parte = QStringLiteral("xl/styles.xml");
    if (!m_zip.existe(parte))
        return true; // no styles: every number in general format
    QByteArray dados;
    if (!m_zip.le(parte, &dados, erro))
        return false;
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
    for (const int id : formatoDoEstilo)
        m_estiloData << PlanilhaLeitura::formatoData(id, formatos.value(id));
    return true;
}

bool FonteXlsx::seleciona(int indice, QString* erro) {
    m_celulas.clear();
    const QString parte = m_wb.partes.value(indice);
    if (parte.isEmpty() || !m_zip.existe(parte)) {
        *erro = QStringLiteral("a folha \"%1\" não foi encontrada no arquivo").arg(m_wb.nomes.value(indice));
        return false;
    }
    QByteArray dados;
    QString motivo;
    if (!m_zip.le(parte, &dados, &motivo)) {
        *erro = QStringLiteral("o arquivo está danificado ou incompleto (%1)").arg(motivo);
        return false;
    }
    QXmlStreamReader xml(dados);
    bool emDados = false;
    int linhaAtual = 0;
    int colunaAtual = 0;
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
            bool ok = false;
            const int r = a.value(QLatin1String("r")).toInt(&ok);
            linhaAtual = ok ? r : linhaAtual + 1;
            colunaAtual = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c")) {
            xml.skipCurrentElement();
            continue;
        }
        int linha = linhaAtual;
        int coluna = colunaAtual + 1;
        if (a.hasAttribute(QLatin1String("r")) && !referencia(a.value(QLatin1String("r")), &linha, &coluna))
            linha = 0; // unreadable reference: the cell is skipped
        colunaAtual = coluna;
        const QString tipo = a.value(QLatin1String("t")).toString();
        const int estilo = a.value(QLatin1String("s")).toInt();
        QString valor;
        QString textoInline;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement())
                break; // end of the cell
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v"))
                valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == QLatin1String("is"))
                textoInline = textoRico(xml);
            else
                xml.skipCurrentElement();
        }
        if (linha < 1 || linha > maxLinhas || coluna > maxColunas)
            continue;
        const QString texto = textoCelula(tipo, valor, textoInline, estilo);
        if (!texto.isEmpty())
            m_celulas.insert(chave(linha, coluna), texto);
    }
    if (xml.hasError()) {
        m_celulas.clear();
        *erro = QStringLiteral("o arquivo está danificado ou incompleto (\"%1\": %2)")
                    .arg(parte, xml.errorString());
        return false;
    }
    return true;
}

QString FonteXlsx::textoCelula(QStringView tipo, const QString& valor, const QString& textoInline,
                               int estilo) const {
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const int i = valor.trimmed().toInt(&ok);
        return ok ? m_compartilhados.value(i) : QString();
    }
    if (tipo == QLatin1String("inlineStr"))
        return textoInline.isEmpty() ? valor : textoInline;
    if (tipo == QLatin1String("str") || tipo == QLatin1String("e"))
        return valor;
    if (tipo == QLatin1String("b")) {
        const QString v = valor.trimmed();
        if (v.isEmpty())
            return QString();
        return v == QLatin1String("1") || v == QLatin1String("true") ? QStringLiteral("True")
                                                                     : QStringLiteral("False");
    }
    if (tipo == QLatin1String("d")) {
        const QDateTime momento = QDateTime::fromString(valor.trimmed(), Qt::ISODate);
        const QDate data =
            momento.isValid() ? momento.date() : QDate::fromString(valor.trimmed(), Qt::ISODate);
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    if (valor.trimmed().isEmpty())
        return QString();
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

std::unique_ptr<PlanilhaLeitura::Fonte> abreXlsx(const QString& caminho, QString* erro) {
    auto fonte = std::make_unique<FonteXlsx>();
    if (!fonte->carrega(caminho, erro))
        return nullptr;
    return fonte;
}

} // namespace PlanilhaFontes

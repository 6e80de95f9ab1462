/*
 * Reads the zip package of a workbook through libzip. Zip opens the archive read-only, finds parts
 * by name regardless of case, and gives each part either whole, bounded by tamanhoMaximoParte, or
 * as a device that unpacks as it is read. relacoes reads a part's .rels file and resolves each
 * internal target to a part name. leWorkbook uses the package and workbook relationships to find
 * the workbook part, map each sheet name to its part, and read the active tab and the 1904 date
 * setting. copiaToken writes the current token of an XML reader to an XML writer.
 */
#include "workbooks/core/PlanilhaPacote.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <zip.h>

namespace PlanilhaPacote {

namespace {

// Builds a libzip error from the code zip_open returned and converts its message from the local
// encoding.
QString textoErroZip(int codigo) {
    zip_error_t erro;
    zip_error_init_with_code(&erro, codigo);
    const QString texto = QString::fromLocal8Bit(zip_error_strerror(&erro));
    zip_error_fini(&erro);
    return texto;
}

// Folder part of a part name, with its final "/" ("xl/workbook.xml" -> "xl/").
QString pastaDaParte(const QString& parte) {
    const int barra = parte.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : parte.left(barra + 1);
}

// An absolute target is taken from the package root and a relative one from the source's folder.
// The path is cleaned under a leading '/' so ".." cannot climb above the root, and leading slashes
// are then removed to match entry names. Example: from "xl/workbook.xml", "../media/a.png" becomes
// "/xl/../media/a.png", then "/media/a.png", then "media/a.png".
QString resolveAlvo(const QString& origem, const QString& alvo) {
    QString caminho = alvo.startsWith(QLatin1Char('/')) ? alvo : pastaDaParte(origem) + alvo;
    caminho = QDir::cleanPath(QLatin1Char('/') + caminho);
    while (caminho.startsWith(QLatin1Char('/')))
        caminho.remove(0, 1);
    return caminho;
}

// A zip entry as a sequential device, unpacked as it is read.
class ParteZip : public QIODevice {
public:
    // Takes ownership of the opened entry and closes it in the destructor.
    explicit ParteZip(zip_file_t* arquivo) : m_arquivo(arquivo) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ParteZip() override {
        if (m_arquivo)
            zip_fclose(m_arquivo);
    }
    bool isSequential() const override { return true; }

protected:
    // After a failed read the device stays failed, keeping the libzip message as its error string.
    qint64 readData(char* dados, qint64 maximo) override {
        if (!m_arquivo || m_falhou)
            return -1;
        const zip_int64_t n = zip_fread(m_arquivo, dados, zip_uint64_t(maximo));
        if (n < 0) {
            m_falhou = true;
            setErrorString(QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(m_arquivo))));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_arquivo = nullptr;
    bool m_falhou = false;
};

} // namespace

// zip_discard closes the archive without writing anything back.
Zip::~Zip() {
    if (m_zip)
        zip_discard(m_zip);
}

bool Zip::abre(const QString& caminho, QString* erro) {
    int codigo = 0;
    m_zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &codigo);
    if (!m_zip) {
        if (erro)
            *erro = textoErroZip(codigo);
        return false;
    }
    return true;
}

// The lookup ignores case, as in le and fluxo.
bool Zip::existe(const QString& parte) const {
    return m_zip && zip_name_locate(m_zip, parte.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

// The size comes from the entry's stat and is checked against tamanhoMaximoParte before any memory
// is allocated; an entry whose size is not known is refused.
bool Zip::le(const QString& parte, QByteArray* dados, QString* erro) const {
    dados->clear();
    const zip_int64_t indice = m_zip ? zip_name_locate(m_zip, parte.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (indice < 0) {
        *erro = QStringLiteral("parte \"%1\" ausente").arg(parte);
        return false;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(m_zip, zip_uint64_t(indice), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
        *erro = QStringLiteral("parte \"%1\" ilegível").arg(parte);
        return false;
    }
    if (info.size > zip_uint64_t(tamanhoMaximoParte)) {
        *erro = QStringLiteral("parte \"%1\" grande demais").arg(parte);
        return false;
    }
    zip_file_t* arquivo = zip_fopen_index(m_zip, zip_uint64_t(indice), 0);
    if (!arquivo) {
        *erro = QStringLiteral("parte \"%1\": %2").arg(parte, QString::fromLocal8Bit(zip_strerror(m_zip)));
        return false;
    }
    dados->resize(qsizetype(info.size));
    qint64 lidos = 0;
    bool ok = true;
    // A read that returns 0 before the declared size is reached counts as a failure, just as an
    // error does.
    while (lidos < qint64(info.size)) {
        const zip_int64_t n = zip_fread(arquivo, dados->data() + lidos, zip_uint64_t(info.size) - lidos);
        if (n <= 0) {
            ok = false;
            break;
        }
        lidos += n;
    }
    // One more read reaches the end of the entry, where the checksum is verified.
    char resto;
    if (ok && zip_fread(arquivo, &resto, 1) != 0)
        ok = false;
    if (!ok)
        *erro = QStringLiteral("parte \"%1\": %2")
                    .arg(parte, QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(arquivo))));
    zip_fclose(arquivo);
    // On failure the buffer is emptied, so callers never get part of an entry.
    if (!ok)
        dados->clear();
    return ok;
}

// Unlike le, this applies no size limit, since the caller reads the entry in pieces; the returned
// device owns the open entry.
std::unique_ptr<QIODevice> Zip::fluxo(const QString& parte, QString* erro) const {
    const zip_int64_t indice = m_zip ? zip_name_locate(m_zip, parte.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (indice < 0) {
        *erro = QStringLiteral("parte \"%1\" ausente").arg(parte);
        return nullptr;
    }
    zip_file_t* arquivo = zip_fopen_index(m_zip, zip_uint64_t(indice), 0);
    if (!arquivo) {
        *erro = QStringLiteral("parte \"%1\": %2").arg(parte, QString::fromLocal8Bit(zip_strerror(m_zip)));
        return nullptr;
    }
    return std::make_unique<ParteZip>(arquivo);
}

// Returns the relationships keyed by Id, and a missing .rels file gives an empty table without
// error. Example: "xl/workbook.xml" uses "xl/_rels/workbook.xml.rels", and the empty name used for
// the package gives "_rels/.rels". On an XML error, the relationships read so far are still
// returned.
QHash<QString, Relacao> relacoes(const Zip& zip, const QString& parte, QString* erro) {
    QHash<QString, Relacao> lista;
    const int barra = parte.lastIndexOf(QLatin1Char('/'));
    const QString arquivoRels =
        pastaDaParte(parte) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
    if (!zip.existe(arquivoRels))
        return lista;
    QByteArray dados;
    if (!zip.le(arquivoRels, &dados, erro))
        return lista;
    QXmlStreamReader xml(dados);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // External targets are not parts of the package, so they are left out.
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        Relacao r;
        r.tipo = a.value(QLatin1String("Type")).toString();
        r.alvo = resolveAlvo(parte, a.value(QLatin1String("Target")).toString());
        lista.insert(a.value(QLatin1String("Id")).toString(), r);
    }
    if (xml.hasError() && erro)
        *erro = QStringLiteral("\"%1\": %2").arg(arquivoRels, xml.errorString());
    return lista;
}

QString alvoPorTipo(const QHash<QString, Relacao>& relacoes, const QString& sufixo) {
    for (auto it = relacoes.cbegin(); it != relacoes.cend(); ++it)
        if (it->tipo.endsWith(sufixo))
            return it->alvo;
    return QString();
}

// Falls back to the usual name when the package relationships give no target or the target is not
// in the zip.
QString parteWorkbook(const Zip& zip, QString* erro) {
    const QString alvo = alvoPorTipo(relacoes(zip, QString(), erro), QStringLiteral("/officeDocument"));
    if (!alvo.isEmpty() && zip.existe(alvo))
        return alvo;
    return QStringLiteral("xl/workbook.xml");
}

// Errors in the workbook's own relationships are kept apart and do not stop the read. A sheet
// whose id has no relationship gets an empty part name, which percorre reports as a missing sheet.
// Sheet indices follow the order of the <sheet> elements.
bool leWorkbook(const Zip& zip, Workbook* wb, QString* erro) {
    *wb = Workbook();
    wb->parte = parteWorkbook(zip, erro);
    QByteArray dados;
    if (!zip.le(wb->parte, &dados, erro))
        return false;
    QString erroRels;
    wb->rels = relacoes(zip, wb->parte, &erroRels);
    QXmlStreamReader xml(dados);
    bool primeiraJanelaLida = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("sheet")) {
            // The relationship id is the attribute "id" of the relationships namespace, whatever its
            // prefix (transitional and strict files use different URIs).
            QString id;
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == QLatin1String("id") && !at.namespaceUri().isEmpty())
                    id = at.value().toString();
            wb->nomes << a.value(QLatin1String("name")).toString();
            wb->partes << wb->rels.value(id).alvo;
        } else if (xml.name() == QLatin1String("workbookView")) {
            // Only the first window counts: it is the one the workbook opens with.
            if (!primeiraJanelaLida)
                wb->ativa = a.value(QLatin1String("activeTab")).toInt();
            primeiraJanelaLida = true;
        } else if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView v = a.value(QLatin1String("date1904"));
            wb->sistema1904 = v == QLatin1String("1") || v == QLatin1String("true");
        }
    }
    if (xml.hasError()) {
        *erro = QStringLiteral("\"%1\": %2").arg(wb->parte, xml.errorString());
        return false;
    }
    if (wb->nomes.isEmpty()) {
        *erro = QStringLiteral("a pasta de trabalho não tem planilhas");
        return false;
    }
    // A missing activeTab reads as 0, and a value outside the sheet list falls back to the first
    // sheet.
    if (wb->ativa < 0 || wb->ativa >= wb->nomes.size())
        wb->ativa = 0;
    return true;
}

// "x:sheet" gives "sheet", and a name without a prefix is returned whole.
QString nomeLocal(QStringView qualificado) {
    const qsizetype doisPontos = qualificado.indexOf(QLatin1Char(':'));
    return (doisPontos < 0 ? qualificado : qualificado.mid(doisPontos + 1)).toString();
}

// Namespace declarations are written back as xmlns attributes and names keep their qualified form,
// so prefixes come out as they were read. Token types with no case here, such as a DTD, are
// dropped.
void copiaToken(const QXmlStreamReader& leitor, QXmlStreamWriter& escritor) {
    switch (leitor.tokenType()) {
    case QXmlStreamReader::StartDocument: {
        // A part without an XML declaration still gets one.
        const QString versao =
            leitor.documentVersion().isEmpty() ? QStringLiteral("1.0") : leitor.documentVersion().toString();
        if (leitor.isStandaloneDocument())
            escritor.writeStartDocument(versao, true);
        else
            escritor.writeStartDocument(versao);
        break;
    }
    case QXmlStreamReader::EndDocument:
        escritor.writeEndDocument();
        break;
    case QXmlStreamReader::StartElement:
        escritor.writeStartElement(leitor.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration& ns : leitor.namespaceDeclarations()) {
            const QString nome = ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                       : QStringLiteral("xmlns:") + ns.prefix().toString();
            escritor.writeAttribute(nome, ns.namespaceUri().toString());
        }
        for (const QXmlStreamAttribute& a : leitor.attributes())
            escritor.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        break;
    case QXmlStreamReader::EndElement:
        escritor.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        escritor.writeCharacters(leitor.text().toString());
        break;
    case QXmlStreamReader::Comment:
        escritor.writeComment(leitor.text().toString());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        escritor.writeProcessingInstruction(leitor.processingInstructionTarget().toString(),
                                            leitor.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EntityReference:
        escritor.writeEntityReference(leitor.name().toString());
        break;
    default:
        break;
    }
}

} // namespace PlanilhaPacote

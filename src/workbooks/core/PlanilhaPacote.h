#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;
struct zip;

// The parts of an .xlsx package (a zip of XML files) that the workbook reader and the listing writer
// share: reading a part, the relationships that tie the parts together, and copying XML verbatim.
namespace PlanilhaPacote {

// Largest part we agree to unpack: a listing template or a statement is far below it, and a damaged or
// hostile file cannot make us allocate without bound.
constexpr qint64 tamanhoMaximoParte = 256LL * 1024 * 1024;

// A zip opened read-only. Closed by the destructor.
class Zip {
public:
    Zip() = default;
    ~Zip();
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool abre(const QString& caminho, QString* erro);
    bool existe(const QString& parte) const;
    // The unpacked bytes of a part; false (with the reason) when it is missing or unreadable.
    bool le(const QString& parte, QByteArray* dados, QString* erro) const;
    // A part read as it is unpacked, for parts that need not be held whole (a sheet, the shared
    // strings); null (with the reason) when it is missing. A damaged entry makes the device's reads fail
    // (and errorString() tell why); a checksum that does not match fails the last read.
    std::unique_ptr<QIODevice> fluxo(const QString& parte, QString* erro) const;

private:
    zip* m_zip = nullptr;
};

struct Relacao {
    QString tipo; // the Type URI
    QString alvo; // the target part, resolved to a name inside the package (no leading "/")
};

// The relationships of `parte` (read from "<folder>/_rels/<name>.rels"), by id. Missing file: empty.
QHash<QString, Relacao> relacoes(const Zip& zip, const QString& parte, QString* erro);
// The first relationship whose type ends with `sufixo` ("/officeDocument", "/styles"...).
QString alvoPorTipo(const QHash<QString, Relacao>& relacoes, const QString& sufixo);
// The workbook part named by the package's relationships ("xl/workbook.xml" in practice).
QString parteWorkbook(const Zip& zip, QString* erro);

// What the workbook part tells: its sheets in order, the active one and the date system.
struct Workbook {
    QString parte;                // "xl/workbook.xml"
    QStringList nomes;            // sheet names, in the workbook's order
    QStringList partes;           // the part of each sheet ("xl/worksheets/sheet1.xml"); empty if unknown
    int ativa = 0;                // index into nomes of the sheet saved as active
    bool sistema1904 = false;     // dates counted from 1904-01-01
    QHash<QString, Relacao> rels; // relationships of the workbook part
};
bool leWorkbook(const Zip& zip, Workbook* workbook, QString* erro);

// "x:sheetData" -> "sheetData".
QString nomeLocal(QStringView qualificado);
// Copies the reader's current token to the writer as it is, prefixes included (reader without
// namespace processing).
void copiaToken(const QXmlStreamReader& leitor, QXmlStreamWriter& escritor);

} // namespace PlanilhaPacote

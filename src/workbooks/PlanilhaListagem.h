#pragma once
#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

class QUrl;
class QWidget;

// A listing filled into a template workbook and handed to the desktop's spreadsheet program.
//
// The template ("base.xlsx" or "adesao.xlsx"; "base.xls" is taken as "base.xlsx", the old format cannot
// be filled) is read from the work folder and never changed: `gera` copies it into a new file with a
// unique name in the listings folder, <work folder>/Listagens/ (created when missing), writes the cells
// of its first sheet, saves it and opens it with the program the desktop uses for .xlsx files. Cells the
// listing does not write keep what the template holds (headings, formatting).
//
//     PlanilhaListagem lista(QStringLiteral("base.xlsx"));
//     lista.escreveTexto(1, 1, titulo);
//     lista.escreveLinha(4, {data, nome, valor});  // QDate, QString, double
//     lista.gera(this);                             // messages on failure
class PlanilhaListagem {
public:
    explicit PlanilhaListagem(const QString& modelo = QStringLiteral("base.xlsx"));

    // A copy of an existing .xlsx workbook instead of a template: `origem` (a full path) is never
    // changed; `gera`/`salva` write the copy with the cells below as `nomeSaida` (a plain file name) in
    // the listings folder, replacing a file of that name only once the new one is complete.
    static PlanilhaListagem copiaDe(const QString& origem, const QString& nomeSaida);

    // The template's file name as it is used ("base.xls" already turned into "base.xlsx").
    QString modelo() const { return m_modelo; }

    // Rows and columns counted from 1. Writing a cell twice keeps the last value.
    void escreveTexto(int linha, int coluna, const QString& texto); // "" leaves the cell empty
    void escreveNumero(int linha, int coluna, double valor);
    void escreveData(int linha, int coluna, const QDate& data); // a date value shown as dd/mm/yyyy
    // By the value's type: numbers as numbers, QDate/QDateTime as dates, null as an empty cell,
    // anything else as its text.
    void escreve(int linha, int coluna, const QVariant& valor);
    // One record: its values in consecutive columns from `primeiraColuna`.
    void escreveLinha(int linha, const QVariantList& valores, int primeiraColuna = 1);

    // Writes the listing's file (see above) and opens it. False, after a message to the user, when the
    // template is missing or the file could not be written; a file that was written but could not be
    // opened gives a message with its path and true.
    bool gera(QWidget* pai = nullptr);
    // Writes the listing's file without opening it or showing anything; false with the reason.
    bool salva(QString* erro);
    // The file written by the last gera/salva.
    QString arquivo() const { return m_arquivo; }

    // <work folder>/Listagens/
    static QString pastaSaida();
    // The template's path in the work folder (its letter case on disk), or empty when it is missing.
    static QString caminhoModelo(const QString& modelo);

    // Opens a generated file; by default QDesktopServices::openUrl. Tests put a recorder here so that
    // nothing is launched; an empty function restores the default.
    using Abridor = std::function<bool(const QUrl&)>;
    static void defineAbridor(Abridor abridor);

    struct Valor {
        enum class Tipo { Texto, Numero, Data };
        Tipo tipo = Tipo::Texto;
        QString texto;
        double numero = 0;
        QDate data;
    };

private:
    void guarda(int linha, int coluna, const Valor& valor);

    QString m_modelo;
    QString m_origem;               // copiaDe: the workbook copied (else the template of the work folder)
    QString m_nomeSaida;            // copiaDe: the fixed name of the file written
    QMap<quint64, Valor> m_celulas; // by row, then column
    QString m_arquivo;
};

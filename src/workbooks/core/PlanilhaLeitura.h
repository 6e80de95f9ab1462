#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// Reads the cells of a workbook as text, the way the imports and the statement readers use them.
//
// Opens .xlsx files (a zip of XML parts) and .xls files (the older binary format, through FreeXL); the
// kind is told by the file's content, not by its extension. After `abre` the sheet that was active when
// the workbook was saved is selected; another one can be chosen by its number.
//
// Workbooks come from outside: they are decoded in a process of their own (quorvel_planilha, beside the
// program) with a memory cap and a time limit, and the cells come back streamed. A file that crashes
// the decoder, passes its cap or its time, or passes the limits spreadsheets keep (1 048 576 rows,
// 16 384 columns, 32 767 characters a cell) is refused by `abre` with a message naming it. The selected
// sheet is read whole when it is opened (so a damaged part is found there, not half-way through an
// import); its cells are kept compactly, and a sheet too large to keep is read again as a stream when
// cells past what is kept are asked for.
//
// Text of a cell (`cellText`):
//   - empty or missing cell: "";
//   - text (shared or inline, rich text runs joined): as stored;
//   - number: the shortest decimal text of its value kept to 15 significant digits, decimal comma, no
//     thousands separator, no exponent: 1234.5 -> "1234,5", 12 -> "12", -0.5 -> "-0,5";
//   - number in a cell formatted as a date (built-in date formats, or a custom format with day, month
//     or year codes): the date as "dd/mm/yyyy" (time of day dropped), in the workbook's 1900 or 1904
//     date system; a date cell of an .xls that holds only a time of day gives "hh:mm:ss";
//   - boolean: "True" or "False" (an .xls gives "1" or "0": FreeXL reads it as a number); error value:
//     its code as stored ("#N/A");
//   - formula: its last computed value, by the same rules.
// A damaged, truncated or foreign file is refused by `abre` with a readable reason in `erro()`.
class PlanilhaLeitura {
public:
    PlanilhaLeitura();
    ~PlanilhaLeitura();
    PlanilhaLeitura(const PlanilhaLeitura&) = delete;
    PlanilhaLeitura& operator=(const PlanilhaLeitura&) = delete;

    // Opens the workbook and selects its active sheet. False (see erro()) when it cannot be read.
    bool abre(const QString& caminho);
    void fecha();
    bool aberta() const;
    QString caminho() const;
    // Why the last abre or selecionaPlanilha failed, in words for the user.
    QString erro() const;

    // Sheets are numbered from 1 in the workbook's order.
    int quantidadePlanilhas() const;
    QString nomePlanilha(int numero) const;
    int planilhaAtiva() const;       // the one saved as active
    int planilhaSelecionada() const; // the one cellText reads
    bool selecionaPlanilha(int numero);

    // The text of a cell of the selected sheet; rows and columns counted from 1.
    QString cellText(int linha, int coluna) const;

    // The text rules, apart from any file.
    static QString textoNumero(double valor);
    static QString textoDataSerial(double serial, bool sistema1904);
    static bool formatoData(int numFmtId, const QString& codigoFormato);

    class Fonte;         // the decoder process and the cells it sent
    class Decodificador; // one run of the decoder process over one sheet

private:
    std::unique_ptr<Fonte> m_fonte;
    QString m_caminho;
    QString m_erro;
    int m_selecionada = 0;
};

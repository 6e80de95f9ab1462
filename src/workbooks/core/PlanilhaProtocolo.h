#pragma once
#include <QByteArray>
#include <QString>
#include <QtEndian>

// The frames the workbook decoder process writes to its standard output, read by PlanilhaLeitura.
// Each frame: one byte of kind, the payload's size (4 bytes, little-endian), the payload.
//   'P' workbook:  active sheet (u32), selected sheet (u32), sheet count (u32), then per sheet its
//                  name (u32 size + UTF-8)
//   'C' cell:      row (u32), column (u32), text (UTF-8, the rest of the payload); non-empty cells only,
//                  rows in ascending order
//   'F' end of the sheet
//   'E' failure:   kind (one byte, see Falha), reason in words (UTF-8)
namespace PlanilhaProtocolo {

// The limits that spreadsheets themselves keep, and the bounds of the shared text table.
constexpr int maxLinhas = 1048576;
constexpr int maxColunas = 16384;
constexpr int maxCaracteresCelula = 32767;
constexpr qint64 maxTextosCompartilhados = 5000000;
constexpr qint64 maxBytesCompartilhados = 500LL * 1024 * 1024;
// Largest frame the reader accepts: a sheet list or one cell is far below it.
constexpr quint32 maxQuadro = 16u * 1024 * 1024;

enum class Falha : char {
    Danificado = 'D',   // damaged, truncated or foreign: the reason goes into the usual sentence
    GrandeDemais = 'G', // past the spreadsheet limits
    Invalido = 'I',     // a broken compound-file structure: "Arquivo de planilha inválido"
    Memoria = 'M',      // the decoder's memory cap was reached
};

// Exit codes of the decoder.
constexpr int saidaOk = 0;
constexpr int saidaFalha = 1;   // after an 'E' frame
constexpr int saidaUso = 2;     // bad arguments
constexpr int saidaMemoria = 3; // after an 'E' frame of kind Memoria

inline void poeU32(QByteArray& b, quint32 v) {
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}
inline quint32 leU32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// Environment: the decoder program to start (tests and benchmarks), the wait for its next frame in
// seconds, and, for tests, a hook that makes the decoder fail on purpose ("queda", "trava", "memoria")
// and the bytes of cells the reader keeps (so a small sheet takes the path of a large one).
constexpr const char* envPrograma = "QUORVEL_PLANILHA_AUXILIAR";
constexpr const char* envEspera = "QUORVEL_PLANILHA_ESPERA";
constexpr const char* envTeste = "QUORVEL_PLANILHA_TESTE";
constexpr const char* envGuarda = "QUORVEL_PLANILHA_GUARDA";

} // namespace PlanilhaProtocolo

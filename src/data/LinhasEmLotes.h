#pragma once
// A long listing (a report of a million proposals) read a batch of rows at a time, when a row of the
// batch is first asked for, instead of every row before the first page:
//
// - one statement gives the rows' keys in the listing's order, with the few columns a report needs of
//   every row (what it groups by and sums): they are kept for the listing's life, numbers, dates and
//   texts held compactly (a repeated text once);
// - a second statement gives the other columns of a batch of rows, by their keys; the last few batches
//   read are kept and the older ones let go, so a report shown page by page holds a few batches however
//   long it is;
// - a third statement, when the database adds the totals up, gives them when the report asks for them.
//
// Every statement runs at one moment of the database (data/Instantaneo.h), taken when the listing is
// built and kept as long as the listing is: the keys, each batch read later and the totals see the rows
// as they were then, whatever other stations insert, change or delete meanwhile, so the rows printed are
// those of that moment and a total adds up the rows printed. The listing owns that moment (or shares one
// with the rest of its report's reads) and ends it when it goes.

#include "data/Instantaneo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

// The codes of a registry, added in any order, then asked for one by one: a bit per code over the span
// from zero to the highest code while that span holds no more than 64 codes per code held (and some
// slack), the others in a sorted list. A registry of 1 800 000 insured people, numbered from 1, takes
// about 225 KB instead of a set's tens of megabytes, and never much more than a sorted list of its codes.
class CodigosRegistro {
public:
    void adiciona(qint64 codigo);
    // The codes `palavra` × 64 + b for each bit b set in `bits`, in 64-bit two's complement (so that a
    // negative code's word is the database's `codigo >> 6`, and its bit `1 << (codigo & 63)`).
    void adicionaPalavra(quint64 palavra, quint64 bits);
    // After the last code is added.
    void fecha();
    bool contem(qint64 codigo) const;

private:
    static constexpr qint64 kFolga = 65536; // words a bitmap may have beyond one per code held
    std::vector<quint64> m_bits;            // code c at bit c & 63 of word c >> 6
    std::vector<qint64> m_outros;           // the codes outside the bitmap, sorted by fecha()
    qint64 m_quantidade = 0;
};

struct ConsultaEmLotes {
    // The rows in the listing's order: the first `partesChave` columns (whole numbers) are each row's
    // key, unique in the listing; the other columns are kept for every row (but see `guardadas`).
    QString chaves;
    QVariantList valoresChaves;
    int partesChave = 1;
    // Kept: the columns after the key up to this many (-1: all of them); the others are read only to
    // check registries.
    int guardadas = -1;
    // The registries a row's codes must be in (insurers, sellers, products, branches, insured people),
    // checked as each key comes instead of joined in the key statement: the statement giving each one's
    // codes, read once before the keys (either the codes, one column, or a big registry's codes as the words
    // of a bitmap, two columns: "select codigo >> 6, bit_or(1 << (codigo & 63)) ... group by 1", which sends
    // 64 times fewer rows), and the key statement's column holding the row's code. A row whose code its
    // registry does not hold (or a NULL code) is left out, as a join would leave it. The registries are
    // read at the listing's moment, as the keys are, so a join would leave out the same rows.
    struct Registro {
        int coluna;
        QString codigos;
    };
    QList<Registro> registros;
    // The other columns of a batch: "%1" (and "%2" for a key of two parts) stand where the batch's
    // values of each key part go, as bound marks separated by commas ("WHERE S.codigo IN (%1)"). Its first
    // `partesChave` columns are the key parts, the others the batch's columns; rows of keys outside the
    // batch are left out.
    QString lote;
    // The totals of the listing's columns, when the database adds them up: one row whose columns are named
    // as the columns they add up, bound to `valoresChaves` (empty: none). A report's total of such a
    // column over every row reads it instead of every row.
    QString somas;
};

class LinhasEmLotes {
public:
    // Rows a batch statement reads.
    static constexpr int LoteLinhas = 999;
    // Batches kept after they are read: the pages in sight and the one before them.
    static constexpr int LotesGuardados = 3;

    // Opens a moment of the database of its own (Instantaneo::abre), runs the key statement there,
    // reading its rows as the server sends them, and the first batch. Throws ErroBanco.
    explicit LinhasEmLotes(const ConsultaEmLotes& consulta, int tamanhoLote = LoteLinhas);
    // The same at `momento`, which the report's other reads share (its parameters, the names of its
    // codes, its totals).
    LinhasEmLotes(const ConsultaEmLotes& consulta, std::shared_ptr<Instantaneo> momento,
                  int tamanhoLote = LoteLinhas);
    ~LinhasEmLotes();
    LinhasEmLotes(const LinhasEmLotes&) = delete;
    LinhasEmLotes& operator=(const LinhasEmLotes&) = delete;

    qsizetype size() const { return m_quantidade; }
    // The kept columns, then the batch's (the key's columns are neither; a batch's column named as a
    // kept one is left unnamed, so that its name reads the kept one).
    const QStringList& colunas() const { return m_colunas; }
    qsizetype coluna(const QString& nome) const { return m_colunas.indexOf(nome); }
    // Whether column `coluna` is kept for every row (reading it reads no batch).
    bool guardada(qsizetype coluna) const { return coluna >= 0 && coluna < qsizetype(m_guardadas.size()); }
    // Column `coluna` of row `linha`; an invalid value outside the listing. Reads the row's batch when it
    // is not held: throws ErroBanco.
    QVariant valor(qsizetype linha, qsizetype coluna) const;
    // Part `parte` of row `linha`'s key.
    qint64 chave(qsizetype linha, int parte = 0) const { return m_chaves[size_t(parte)][size_t(linha)]; }
    // Row `linha` as a map of its column names to its values (a workbook's row). Throws ErroBanco.
    QVariantMap mapa(qsizetype linha) const;
    // The total of column `nome` over every row when `somas` gives it (run once, when first asked for;
    // throws ErroBanco), else nothing.
    std::optional<double> soma(const QString& nome) const;
    // The moment every statement of the listing runs at: the report's other reads run there too.
    const std::shared_ptr<Instantaneo>& instantaneo() const { return m_instantaneo; }
    // Batch statements run so far, and the rows of the batches held now (tests).
    int lotesLidos() const { return m_lotesLidos; }
    qsizetype linhasGuardadas() const;

    // Values of every row held in blocks of a fixed size rather than one growing array: each block is
    // mapped and unmapped whole by the allocator, so that the memory goes back to the system when the
    // listing goes (an array grown by doubling leaves the allocator keeping what it freed).
    template <class T> class Blocos {
    public:
        static constexpr size_t Bloco = 32768;
        void push_back(const T& v) {
            if (m_n % Bloco == 0)
                m_blocos.emplace_back(std::make_unique<T[]>(Bloco));
            m_blocos.back()[m_n % Bloco] = v;
            ++m_n;
        }
        const T& operator[](size_t i) const { return m_blocos[i / Bloco][i % Bloco]; }
        T& operator[](size_t i) { return m_blocos[i / Bloco][i % Bloco]; }
        size_t size() const { return m_n; }
        bool empty() const { return m_n == 0; }

    private:
        std::vector<std::unique_ptr<T[]>> m_blocos;
        size_t m_n = 0;
    };

private:
    class ColunaGuardada;
    struct Lote {
        qsizetype numero = -1;
        qsizetype colunas = 0;
        QVariantList valores; // row by row, the batch's columns of each (invalid: a row not found)
    };
    void leChaves(QSqlQuery& q, const std::vector<CodigosRegistro>& registros);
    // Runs `leitura`, the reading of a query run at the listing's moment.
    template <class Leitura> void leNoMomento(const Leitura& leitura) const;
    const Lote& lote(qsizetype numero) const;
    // Reads batch `numero`; `nomes` takes its columns' names.
    std::shared_ptr<Lote> leLote(qsizetype numero, QStringList* nomes) const;
    QString textoDoLote(const QList<int>& quantidades) const;

    ConsultaEmLotes m_consulta;
    std::shared_ptr<Instantaneo> m_instantaneo;
    int m_tamanhoLote;
    qsizetype m_quantidade = 0;
    std::vector<Blocos<qint64>> m_chaves; // per key part, per row
    std::vector<std::unique_ptr<ColunaGuardada>> m_guardadas;
    QStringList m_colunas;
    mutable QList<std::shared_ptr<Lote>> m_lotes; // most recently used first
    mutable int m_lotesLidos = 0;
    mutable std::optional<QHash<QString, double>> m_somas;
    mutable QHash<QString, QString> m_textos; // the batch statement by its marks' counts
};

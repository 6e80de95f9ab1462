#pragma once
// A long listing (a report of a million proposals) read a batch of rows at a time, when a row of the
// batch is first asked for, instead of every row before the first page:
//
// - one statement gives the rows' keys in the listing's order, with the few columns a report needs of
//   every row (what it groups by and sums): they are kept for the listing's life, numbers, dates and
//   texts held compactly (a repeated text once);
// - a second statement gives the other columns of a batch of rows, by their keys; the last few batches
//   read are kept and the older ones let go, so a report shown page by page holds a few batches however
//   long it is.
//
// A row the second statement no longer finds (another station deleted it meanwhile) gives empty values.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

class QSqlQuery;

struct ConsultaEmLotes {
    // The rows in the listing's order: the first `partesChave` columns (whole numbers) are each row's
    // key, unique in the listing; the other columns are kept for every row.
    QString chaves;
    QVariantList valoresChaves;
    int partesChave = 1;
    // The other columns of a batch: "%1" (and "%2" for a key of two parts) stand where the batch's
    // values of each key part go, as bound marks separated by commas ("WHERE S.codigo IN (%1)"). Its first
    // `partesChave` columns are the key parts, the others the batch's columns; rows of keys outside the
    // batch are left out.
    QString lote;
};

class LinhasEmLotes {
public:
    // Rows a batch statement reads.
    static constexpr int LoteLinhas = 1000;
    // Batches kept after they are read: the pages in sight and the one before them.
    static constexpr int LotesGuardados = 3;

    // Runs the key statement, reading its rows as the server sends them, and the first batch. Throws
    // ErroBanco.
    explicit LinhasEmLotes(const ConsultaEmLotes& consulta, int tamanhoLote = LoteLinhas);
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
    // Batch statements run so far, and the rows of the batches held now (tests).
    int lotesLidos() const { return m_lotesLidos; }
    qsizetype linhasGuardadas() const;

private:
    class ColunaGuardada;
    struct Lote {
        qsizetype numero = -1;
        std::vector<QVariantList> linhas; // per row of the batch: the batch's columns
    };
    void leChaves(QSqlQuery& q);
    const Lote& lote(qsizetype numero) const;
    // Reads batch `numero`; `nomes` takes its columns' names.
    std::shared_ptr<Lote> leLote(qsizetype numero, QStringList* nomes) const;
    QString textoDoLote(const QList<int>& quantidades) const;

    ConsultaEmLotes m_consulta;
    int m_tamanhoLote;
    qsizetype m_quantidade = 0;
    std::vector<std::vector<qint64>> m_chaves; // per key part, per row
    std::vector<std::unique_ptr<ColunaGuardada>> m_guardadas;
    QStringList m_colunas;
    mutable QList<std::shared_ptr<Lote>> m_lotes; // most recently used first
    mutable int m_lotesLidos = 0;
};

#pragma once
// The search grid of the receivables screen (TFrmReceber's "&Consulta" tab).

#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>

// The search grid's dataset: the documents of the last search (read forward-only into the rows held
// here), coloured by their state against the reference date of that search (the server's date, read
// once per search). The search fills it, the entry tab's navigation moves over it and the reports
// print it. Its columns are the grid's: Seguradora, Documento/Proposta, Apólice, Emissão, Valor,
// Vencto, Pagamento, Vlr Pago.
class DocReceberGeral : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DocReceberGeral(QObject* pai = nullptr);

    // Reads SelectGradeReceber() + `condicao` (fixed text with "?" placeholders) under the lock of
    // the stored charges, with `referencia` as the colours' date. Throws ErroBanco, ErroTravaEncargos.
    void abreDocumentos(const QString& condicao, const QVariantList& valores, const QDate& referencia);
    // Rows already read (a search, its charges computed in the read for `encargos`); `condicao` and
    // `encargos` are kept for reabre().
    void defineLinhas(QList<LinhaReceber> linhas, const SqlReceber& condicao, const QDate& referencia,
                      const std::optional<AlvoEncargosReceber>& encargos = std::nullopt);
    // The last statement again (the server's date as the new reference).
    void reabre();
    // Empties the grid (the dataset closed).
    void fecha();
    bool aberto() const { return m_aberto; }

    QDate referencia() const { return m_referencia; }
    SituacaoDocumento situacao(int linha) const;
    const QList<LinhaReceber>& linhas() const { return m_linhas; }
    const LinhaReceber& linha(int i) const { return m_linhas.at(i); }
    // A column of a row by the statement's name (nome, doc, cod, vencto, ...); invalid outside.
    QVariant valor(int linha, const QString& coluna) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

    // The colours of the legend and the rows.
    static QColor cor(SituacaoDocumento s);

private:
    QList<LinhaReceber> m_linhas;
    SqlReceber m_condicao;
    std::optional<AlvoEncargosReceber> m_encargos;
    QDate m_referencia;
    bool m_aberto = false;
};

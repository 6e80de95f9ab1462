#pragma once
// The consult grid of the payables screen (TFrmPagar's "&Consulta" tab).

#include "data/LinhasEmLotes.h"
#include "payables/core/PesquisaPagar.h"
#include "ui/ConvencoesDados.h"

#include <QDate>
#include <optional>

// The consult grid's dataset: the last list or search, at most LimiteGradePagar rows, coloured by the
// documents' state against the reference date of that list (the server's date).
class DocPagarGeral : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;
    // Opens SelectGradePagar() + `condicao` (fixed text with "?" placeholders, ending in its order
    // line). Throws ErroBanco.
    void abreDocumentos(const QString& condicao, const QVariantList& valores, const QDate& hoje);
    QDate hoje() const { return m_hoje; }
    // Whether the list was cut at LimiteGradePagar rows.
    bool cortada() const;
    // Every row of the list's statement (not cut), read a batch at a time, for the listings (`pagos`: the
    // paid-documents one); nothing before the first list.
    std::optional<ConsultaEmLotes> consultaListagem(bool pagos) const;
    CorDocumentoPagar cor(int linha) const;
    bool autorizado(int linha) const;

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    QDate m_hoje;
    QString m_condicao;
    QVariantList m_valores;
};

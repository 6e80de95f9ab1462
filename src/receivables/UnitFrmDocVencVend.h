#pragma once
#include "receivables/core/DocVencVend.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QStringList>
#include <optional>

// "Documentos Vencidos por Vendedor": the open documents due before today, per seller, on screen or as
// one PDF file per seller in the parameters' folder.
class TFrmDocVencVend : public QDialog {
    Q_OBJECT
public:
    TFrmDocVencVend(QWidget* parent, ContextoSessao& ctx);
    ~TFrmDocVencVend() override;

    // "Visualizar".
    void visualizar();
    // The filters as typed; nullopt (after a message) when one is refused.
    std::optional<FiltroVencidos> filtro();

    QStringList pdfsGerados() const { return m_pdfs; }

    QLineEdit *meinicial = nullptr, *mefinal = nullptr;
    QComboBox *cbfilial = nullptr, *cbseguradora = nullptr, *cbvendedor = nullptr;
    QLineEdit* edparc = nullptr;
    QRadioButton *rbtela = nullptr, *rbPDF = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

private:
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    QStringList m_pdfs;
};

// The report: A4 portrait, a page per seller, "Total:" per seller.
Relatorio::Definicao DefinicaoVencidosVendedor();

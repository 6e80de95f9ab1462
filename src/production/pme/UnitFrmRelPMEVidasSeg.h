#pragma once
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

Relatorio::Definicao DefinicaoVidasSeguradoraPme(const VidasSeguradoraPme& r);

// "Relatório de Vidas por Seguradora PME": per insurer, each producer's lives and installment values.
class TFrmRelPMEVidasSeg : public QDialog {
    Q_OBJECT
public:
    TFrmRelPMEVidasSeg(QWidget* parent, ContextoSessao& ctx);
    void visualizar();

    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};

#pragma once
#include "production/pme/core/RelatoriosPmeComissao.h"
#include "reports/Relatorio.h"

#include <QDialog>

class ContextoSessao;
class FiltroRelatorio;
class QComboBox;
class QLineEdit;
class QPushButton;

Relatorio::Linhas LinhasMesAnoPme(const MesAnoPme& r);
Relatorio::Definicao DefinicaoMesAnoPme(const MesAnoPme& r);

// "Relatório de Produção PME (Mês/Ano)": the lives and commissioned value of the company proposals of each
// month of a range.
class TFrmPMEMesAno : public QDialog {
    Q_OBJECT
public:
    TFrmPMEMesAno(QWidget* parent, ContextoSessao& ctx);
    void visualizar();

    QLineEdit *meinicio = nullptr, *mefinal = nullptr;
    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr, *cbfilial = nullptr, *cbstatus = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
};

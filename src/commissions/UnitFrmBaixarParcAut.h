#pragma once
// "Baixar Extrato de Comissões": an insurer's commission statement imported from a workbook of the work
// folder; each line settles its commission installment receivable and credits the producer. The
// reading and settlement are in commissions/core (ExtratoComissoes.h).

#include "ui/DeclaracoesTela.h"

#include <QDialog>

class TFrmBaixarParcAut : public QDialog {
    Q_OBJECT
public:
    TFrmBaixarParcAut(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarParcAut() override;

    QComboBox* cbseguradora = nullptr;
    QLineEdit* mepagto = nullptr;
    QComboBox* cbconta = nullptr;
    QComboBox* cb1 = nullptr;
    QPushButton* btrelatorio = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Panel1 = nullptr;

    // Exit rules (false = refused, the focus went back).
    bool saiSeguradora();
    bool saiConta();
    // "Importar".
    void Importar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaListas();
    void listaArquivos(const QString& subpasta);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};

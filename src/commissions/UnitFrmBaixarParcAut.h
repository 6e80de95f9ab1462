#pragma once
// "Baixar Extrato de Comissões": an insurer's commission statement imported from a workbook of the work
// folder; each line settles its commission installment receivable and credits the producer. The
// reading and settlement are in commissions/core (ExtratoComissoes.h).

#include "commissions/TelaExtrato.h"

class TFrmBaixarParcAut : public FormExtrato {
    Q_OBJECT
public:
    TFrmBaixarParcAut(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarParcAut() override;

    // Exit rules (false = refused, the focus went back).
    bool saiSeguradora();
    bool saiConta();
    // "Importar".
    void Importar() override;

    QComboBox* cbseguradora = nullptr;
    QComboBox* cbconta = nullptr;

private:
    void carregaListas();
    void listaArquivos(const QString& subpasta);

    ContextoSessao& m_ctx;
    QProgressBar* m_gauge = nullptr;
};

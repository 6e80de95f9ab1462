#pragma once
// The "Lançamento" tab of the receivables screen: the document's fields (P_dados), the settlement panel
// P_Baixar with &Baixar / Confirmar (Panel1), the command bar (Panel3) and the cost-centre split panel.
// It builds them into the screen's fields (TFrmReceber's members), in the order Tab and Enter go
// through them.

#include <QWidget>

class TFrmReceber;

class AbaLancamentoReceber : public QWidget {
    Q_OBJECT
public:
    explicit AbaLancamentoReceber(TFrmReceber& f);

private:
    TFrmReceber& m_f;
};

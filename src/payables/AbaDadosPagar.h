#pragma once
// The "Dados Gerais" tab of the payables screen: the document's fields (P_dados), the settlement panel
// with &Baixar / Confirmar, the command bar and the cost-centre split panel. It builds them into the
// screen's fields (TFrmPagar's members), in the order Tab and Enter go through them.

#include <QWidget>

class TFrmPagar;

class AbaDadosPagar : public QWidget {
    Q_OBJECT
public:
    explicit AbaDadosPagar(TFrmPagar& f);

private:
    void montaDocumento(TFrmPagar& f);
    void montaBaixa(TFrmPagar& f);
    void montaComandos(TFrmPagar& f);
};

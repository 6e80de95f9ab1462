#pragma once
// System parameters: the one row of `parametros` that the program's operations read (overdue
// interest and fine, default cash and bank accounts, the management and sector commission
// parameters, the folder of the exported PDF files).

#include "registries/core/Parametros.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class TFrmParametros : public QDialog {
    Q_OBJECT
public:
    TFrmParametros(QWidget* pai, ContextoSessao& contexto);
    ~TFrmParametros() override;

    // F5: saves the fields; false (with the message shown) when a field does not convert.
    bool grava();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    // The account lists as registered now, each box keeping its text.
    void releContas();
    bool verificaProdutor(QLineEdit* campo, QLabel* rotulo);
    void consultaProdutor();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    bool m_exibido = false;

    QLineEdit *edjuros = nullptr, *edmulta = nullptr, *edatraso = nullptr, *edtarifa_bol = nullptr,
              *eddiasprotesto = nullptr, *edRemessaBrad = nullptr, *edvlrsetorpme = nullptr,
              *edtxadm = nullptr;
    QComboBox *cbcontacaixa = nullptr, *cbcontabanco = nullptr;
    QLineEdit *edGerGeralAut = nullptr, *edcomGA = nullptr, *edGerSetorAut = nullptr,
              *edpathcomvend = nullptr;
    QLabel *lbGerGeralAut = nullptr, *lbGerSetorAut = nullptr;
    // The parameters as the fields were filled from them (CarregaParametros), then as this form's own
    // last save left them: F5 writes only while the row still holds them.
    RegistroCarregado m_carregado;
    // The stored account a box could not show (empty when it shows it): F5 keeps it while the box is empty.
    QString m_contaCaixaOculta, m_contaBancoOculta;
};

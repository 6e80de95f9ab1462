#pragma once
#include "receivables/core/Recibo.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <memory>

class TFrmReceber;

// "Recibo": a numbered receipt for an amount received (Entrada) or paid (Saida), with its audit row and,
// at the full finance level, its movement in the cash account. Stays open for any number of receipts.
class TFrmRecibo : public QDialog {
    Q_OBJECT
public:
    TFrmRecibo(QWidget* parent, ContextoSessao& ctx);
    ~TFrmRecibo() override;

    // "Confirmar": issues one receipt and previews it.
    void confirmar();
    // Clicking Entrada or Saida.
    void escolheTipo();
    // Leaving the tax number.
    bool saiDocumento();

    // The last receipt issued (its number is 0 before the first).
    const ReciboEmitido& ultimo() const { return m_ultimo; }

    QRadioButton *rbentrada = nullptr, *rbsaida = nullptr;
    QLabel* lbcons = nullptr;
    QLineEdit* edsacado = nullptr;
    QLineEdit* mecpf = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* edvalor = nullptr;
    QPushButton* btgravar = nullptr;

private:
    ContextoSessao& m_ctx;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    QChar m_nivel;
    ReciboEmitido m_ultimo;
};

// The receipt's page: A4 portrait, one title band.
Relatorio::Definicao DefinicaoRecibo(const ReciboEmitido& r);

// The receivables form's "Recibo": the dialog with the net amount, the client's name and
// "Quitação do documento " + the number preset (when the net amount is filled).
void AbreReciboDoReceber(TFrmReceber& receber);

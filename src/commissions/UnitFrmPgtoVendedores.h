#pragma once
#include "commissions/core/PagamentoProdutores.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QCalendarWidget;

// "Relatório - Pagamento dos Produtores": renumbers the producers' balances of a period, shows or
// exports their statements, and, on a confirmed payment date, pays each producer's net credit (a
// "Pagto de Comissão" debit and one cash debit in the broker's bank account), then the payment
// listing and the credits per insurer, or the payment workbook.
class TFrmPgtoVendedores : public QDialog {
    Q_OBJECT
public:
    TFrmPgtoVendedores(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPgtoVendedores() override;

    // "Visualizar".
    void visualizar();

    // The filters as typed; nullopt (after a message) when one names nothing registered.
    std::optional<FiltroPagamento> filtro();

    QLineEdit *meinicial = nullptr, *mefinal = nullptr;
    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr, *cbfilial = nullptr;
    QCheckBox *chbonus = nullptr, *chAntecipacao = nullptr, *chAntecipacaoN = nullptr;
    QRadioButton *rbtela = nullptr, *rbPDF = nullptr;
    QCheckBox* chExcel = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QCalendarWidget* MonthCalendar1 = nullptr;

    // The files the last PDF run wrote, and the workbook of the last Excel run.
    QStringList pdfsGerados() const { return m_pdfs; }
    QString planilhaGerada() const { return m_planilha; }

private:
    void montaTela();
    void carregaListas();
    bool saiSeguradora();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    QStringList m_pdfs;
    QString m_planilha;
};

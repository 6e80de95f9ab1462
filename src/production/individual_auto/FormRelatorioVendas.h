#pragma once
// The shape shared by the sales report screens of the individual lines (the health-plan sales map, the
// auto-line policies): the strip's registry lists through FiltroRelatorio, one more list checked against
// a registry of its own (the entity, the active product), the output "Analítico", "Sintético" or
// "Excel", "Visualizar" and "Sair".
#include "production/individual_auto/core/RelatoriosVendas.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>

struct EstiloBarra;

class FormRelatorioVendas : public QDialog {
    Q_OBJECT
public:
    // "Visualizar": checks the filters and builds the chosen output.
    virtual void visualizar() = 0;

    // The filters both screens have, laid out by each in its own order.
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr, *meefetivacaoini = nullptr,
              *meefetivacaofin = nullptr;
    QComboBox *cbseguradora = nullptr, *cbvendedor = nullptr, *cbstatus = nullptr, *cbfilial = nullptr;
    QRadioButton *rbanalitico = nullptr, *rbsintetico = nullptr;
    QCheckBox* chexcel = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    // The dialog titled `titulo`, its filters and its layout (m_raiz) ready for the screen's boxes.
    FormRelatorioVendas(QWidget* parent, ContextoSessao& ctx, const QString& titulo);

    // The strip's list `rotulo` named `nome`, filled from `itens` (carregaConferida) and whose text,
    // when left and at "Visualizar", must be one that `existe` finds; `mensagem` otherwise.
    QComboBox* listaConferida(FaixaFiltro& faixa, const char* rotulo, const char* nome,
                              std::function<QStringList()> itens, std::function<bool(const QString&)> existe,
                              const QString& mensagem);
    // Fills the checked list, nothing chosen (when the screen is shown).
    void carregaConferida();
    // The box "Opção": "Analítico" (chosen), "Sintético" and "Excel".
    QGroupBox* caixaSaida();
    // The button bar below the boxes, "Visualizar" tied to visualizar().
    void conclui(const EstiloBarra& barra);

    // The strip's checks and the checked list's, as "Visualizar" runs them.
    bool confere();
    // With "Sintético": the synthetic report of `sintetico` is previewed; true when chosen.
    bool mostraSintetico(const std::function<SinteticoVendas()>& sintetico);
    // With "Excel": the listing `modelo` filled by `preenche` is generated ("Planilha Gerada!"); true
    // when chosen.
    bool geraPlanilha(const QString& modelo, const std::function<void(PlanilhaListagem&)>& preenche);
    // A period as typed.
    static PeriodoFiltro periodo(const QLineEdit* inicio, const QLineEdit* fim);
    // The filters both screens have, as chosen (after confere()), and the user.
    void preenche(FiltroVendas& f) const;

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv;
    FiltroRelatorio* m_filtro;
    QVBoxLayout* m_raiz;

private:
    bool confereLista(bool mostra);

    QComboBox* m_lista = nullptr;
    std::function<QStringList()> m_itens;
    std::function<bool(const QString&)> m_existe;
    QString m_mensagem;
};

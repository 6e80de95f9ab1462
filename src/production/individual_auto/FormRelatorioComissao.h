#pragma once
// The shape shared by the commission report screens of the individual and auto lines (commissions of
// the individual/adhesion and of the auto lines, production/confirmation): a production period, the
// insurer and branch lists checked against their registries and filled, the first time the screen is
// shown, with the insurers and the user's branches; the screen's own options; "Visualizar" and "Sair".
#include "production/individual_auto/core/RelatoriosComissao.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>

struct EstiloBarra;

class FormRelatorioComissao : public QDialog {
    Q_OBJECT
public:
    // "Visualizar": what the screen gave conclui().
    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr;
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    // The dialog named `nome`, titled `titulo`; its strip of filters is laid out next, then conclui().
    FormRelatorioComissao(QWidget* parent, ContextoSessao& ctx, const char* nome, const QString& titulo);
    // Lays the strip out above the button bar, then the lists' checks; "Visualizar" runs `visualizar`.
    void conclui(FaixaFiltro& faixa, const EstiloBarra& barra, std::function<void()> visualizar);
    void showEvent(QShowEvent* e) override;

    // Both dates typed and valid; with `avisaVazio` an empty date puts the focus in the first and says
    // "Digite o Período da Produção!", otherwise nothing happens.
    bool conferePeriodo(bool avisaVazio);
    // The period as typed, the lists' names and the user.
    void preenche(RelatoriosComissao::FiltroPeriodoComissao& f) const;
    // Builds the statement (a branch or insurer name that matches no row is refused on its list), then
    // its report, and previews it.
    void mostra(const std::function<RelatoriosComissao::Consulta()>& consulta,
                const std::function<Relatorio::Documento(const RelatoriosComissao::Consulta&)>& documento);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    QWidget* m_primeiroCampo = nullptr; // the field focused when the screen is first shown

private:
    QVBoxLayout* m_raiz;
    bool m_exibido = false;
    std::function<void()> m_visualizar;
};

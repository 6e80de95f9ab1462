#pragma once
// The window every company health-plan report screen is: a fixed dialog whose filters FormaRelatorioPme
// lays out one per line, the insurer and branch lists every one of them has, the production period most
// of them ask for, "Visualizar" and "Sair", and the registry lists filled again each time it is shown. A
// screen adds its own filters in its constructor, in Tab order, and says what "Visualizar" prints:
//
//   TFrmX::TFrmX(QWidget* pai, ContextoSessao& ctx) : TelaRelatorioPme(pai, ctx, "Relatório X", false) {
//       periodoProducao();
//       listasSeguradoraFilial(false);
//       concluiForma([this] {
//           if (!m_filtro->confere())
//               return;
//           const FiltrosX f = filtros<FiltrosX>();
//           ...
//       });
//   }

#include "production/pme/FormaRelatorioPme.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

struct ListasRelatorioPme;
struct PeriodoRelatorioPme;

class TelaRelatorioPme : public QDialog {
    Q_OBJECT
public:
    ~TelaRelatorioPme() override;

    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr;
    // The production period (periodoProducao, opcaoPeriodo); none on a screen that does not ask for it.
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QPushButton *btrelatorio = nullptr, *BitBtn1 = nullptr;

protected:
    // `titulo`: the window's; `primeiraFilial`: whether the branch list opens on the user's first branch.
    TelaRelatorioPme(QWidget* parent, ContextoSessao& ctx, const QString& titulo, bool primeiraFilial);

    // Lays the filters out (constructor only).
    FormaRelatorioPme& forma() { return *m_forma; }
    // After the last filter: the buttons' line under the filters; "Visualizar" runs `visualizar`, which
    // checks the filters, reads the report through the core and shows its preview.
    void concluiForma(std::function<void()> visualizar);

    // The period "Produção" (meproducaoini, meproducaofin); `obrigatorio` as FiltroRelatorio::periodo.
    void periodoProducao(bool obrigatorio = true);
    // The box "Opção" of "Produção" and "Efetivação", then the period "Período" (meproducaoini,
    // meproducaofin) that applies to the one chosen (FormaRelatorioPme::opcaoPeriodo).
    void opcaoPeriodo();
    // Whether "Efetivação" is chosen in the box of opcaoPeriodo().
    bool porEfetivacao() const;

    // The insurer and branch lists (cbseguradora, cbfilial), one under the other.
    void listasSeguradoraFilial();

    // The first period as checked (dates and texts as typed), for the core's filter record.
    void preenchePeriodo(PeriodoRelatorioPme& periodo) const;
    // The insurer's code and text, the branch's text and the user.
    void preencheListas(ListasRelatorioPme& listas) const;
    // A registry list's code (none when nothing is chosen) and text, for a filter record's pair of fields.
    void escolha(QComboBox* lista, std::optional<int>& codigo, QString& texto) const;
    // The core's filter record `F` with its period and lists filled in.
    template <class F> F filtros() const {
        F f;
        preenchePeriodo(f);
        preencheListas(f);
        return f;
    }

    void showEvent(QShowEvent* e) override;

    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;

private:
    std::unique_ptr<FormaRelatorioPme> m_forma;
    bool m_primeiraFilial;
    QRadioButton* m_efetivacao = nullptr;
    std::function<void()> m_visualizar;
};

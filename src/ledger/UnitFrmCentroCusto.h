#pragma once
#include "ledger/TelaFinanceiro.h"
#include "ledger/core/CentroCusto.h"

// "Financeiro - Centro de Custo": the cost-centre rows of a period (every kind, or the manual entries
// of one tag), and the manual entries typed, changed and deleted here.
class TFrmCentroCusto : public TelaLancamentos {
    Q_OBJECT
public:
    TFrmCentroCusto(QWidget* parent, ContextoSessao& ctx);
    ~TFrmCentroCusto() override;

    void filtrar() override;
    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void preenche() override { PreencheCentroCusto(); }
    void PreencheCentroCusto();
    void LimpaCentroCusto();

    ModeloRegistro* centrocusto() const;

    QLineEdit* edsigla_transpI = nullptr;
    QLineEdit* edsigla_transp = nullptr;

private:
    void montaTela();
    EntradaCentroCusto dadosTela() const;
    // A change or deletion refused (`recusa`, its message, not empty) because another station changed or
    // deleted the row since the list showed it: thrown as that refusal (RegistroAlterado), which the slot
    // wrapper shows before the window's re-read (mostraComoGravado). Nothing for an empty `recusa`.
    void recusaAlterado(const QString& recusa);
    // After such a refusal: the row as stored now (browsing, the list read again and on it, the panel
    // showing it; empty when it is gone).
    void mostraComoGravado();
    // The panel emptied (no row shown) and the list read again.
    void esvaziaERelista();

    // The row whose code is shown (m_codigo) as the list gave it: its change or deletion is written only
    // while the row is still so. Taken with the list row the panel shows, replaced by the screen's own
    // change, emptied with the code.
    RegistroCarregado m_carregado;
};

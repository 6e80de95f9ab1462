#pragma once
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>

class ModeloPlanoContas;

// "Plano Contas - Consulta": the chart-of-accounts lookup that F10 opens on a plan-code field. A
// double click on a row writes its ten digits into the first open caller (people registry, payables,
// receivables, cash flow) and closes the lookup; Enter only moves to the next control.
class TFrmPlanoContasCons : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoContasCons(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoContasCons() override;

    // Leaving the description: the codes whose description contains it (an empty text leaves the list).
    void pesquisa();
    // The double click on the grid.
    void retorna();
    // "Incluir": the maintenance screen, modally; the list is empty afterwards until the next search.
    void incluir();

    ModeloPlanoContas* modelo() const { return m_modelo; }

    QLineEdit* eddescricao = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnovo = nullptr;

private:
    ContextoSessao& m_ctx;
    ModeloPlanoContas* m_modelo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
};

// Makes F10 on the plan-code fields of the other areas' forms open this lookup. Run once at start-up.
void RegistraConsultaPlanoContas();

#pragma once
// "Comissão de Seguradora/Corretora": the broker's commission schedule per insurer, branch and product
// line. "Gravar" updates the row of the triple or inserts it; a click on the grid copies a row into
// the controls, a double click deletes it. The rules without a window are in commissions/core
// (ComissaoCorretora.h).

#include "commissions/LinhaTaxas.h"
#include "commissions/core/ComissaoCorretora.h"
#include "data/RegistroCarregado.h"
#include "ui/ConvencoesDados.h"

// The grid's dataset: the line shown as its text (`tipoD`), the rates as "0.00".
class GradeComissaoCorretora : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

class TFrmComSeguradoraCorretora : public FormTaxasComissao {
    Q_OBJECT
public:
    TFrmComSeguradoraCorretora(QWidget* pai, ContextoSessao& contexto);

    void gravar();
    // PreencheComissaoCorretora: the grid's row into the controls.
    void PreencheComissaoCorretora(int linha);
    // Asks, then deletes the grid's row with its audit row.
    void excluiLinha(int linha);
    void abreGrade();
    // After a write refused because another station changed the row: the grid read again, the controls
    // showing the row they showed as stored now (its rates emptied when it is gone).
    void mostraComoGravada();

    // Exit rule of a rate edit, after its kind's check (a rate shown "0,00", anything else refused
    // naming the field): an empty text becomes "0".
    bool saiTaxa(int indice);

    GradeComissaoCorretora* grade() const { return m_grade; }

    QComboBox* cbtipo = nullptr;
    QCheckBox* chvitalicio = nullptr;
    QPushButton* btgravar = nullptr;

protected:
    // The lists, then the grid.
    void carrega() override;

private:
    void montaTela();
    void ligaEventos();
    // The line and the rates emptied, and the row they were filled from forgotten.
    void esvaziaTaxas();

    GradeComissaoCorretora* m_grade = nullptr;
    // The grid's row the controls were last filled from, or the row of the triple last saved as the grid
    // showed it (missing when it listed none): its change is written only while the row is still so.
    // Emptied when a save empties the rates or a deletion takes the row.
    RegistroCarregado m_carregado;
};

/*
 * Ranks the sellers of the individual or adhesion line, passing FormCurvaLinha two radio entries
 * and true. The constructor then finds the buttons the base created, by their object names.
 */
#include "production/individual_auto/UnitFrmCurvaABCInd.h"
#include <QRadioButton>

TFrmCurvaABCInd::TFrmCurvaABCInd(QWidget* parent, ContextoSessao& ctx)
    : FormCurvaLinha(parent, ctx, QStringLiteral("Relatório - Curva ABC Individual/Adesão"),
                     {{"rbIndividual", "Individual", LinhaCurva::Individual},
                      {"rbAdesao", "Adesão", LinhaCurva::Adesao}},
                     true) {
    // Each name must match the first string of its entry, or the member stays null.
    rbIndividual = findChild<QRadioButton*>(QStringLiteral("rbIndividual"));
    rbAdesao = findChild<QRadioButton*>(QStringLiteral("rbAdesao"));
}

/*
 * Ranks the sellers of the auto, RE, consortium or life line by passing FormCurvaLinha one radio
 * entry per line (object name, caption, line) and false where the individual form passes true. The
 * base creates the buttons, and the constructor finds them by object name to expose them as
 * members.
 */
#include "production/individual_auto/UnitFrmCurvaABCAuto.h"
#include <QRadioButton>

TFrmCurvaABCAuto::TFrmCurvaABCAuto(QWidget* parent, ContextoSessao& ctx)
    : FormCurvaLinha(parent, ctx, QStringLiteral("Relatório - Curva ABC Auto/RE/Consórcio"),
                     {{"rbAuto", "Auto", LinhaCurva::Auto},
                      {"rbRE", "RE", LinhaCurva::RE},
                      {"rbConsorcio", "Consórcio", LinhaCurva::Consorcio},
                      {"rbVidas", "Vidas", LinhaCurva::Vidas}},
                     false) {
    // findChild yields nullptr for a name that differs from the one in the entries above.
    rbAuto = findChild<QRadioButton*>(QStringLiteral("rbAuto"));
    rbRE = findChild<QRadioButton*>(QStringLiteral("rbRE"));
    rbConsorcio = findChild<QRadioButton*>(QStringLiteral("rbConsorcio"));
    rbVidas = findChild<QRadioButton*>(QStringLiteral("rbVidas"));
}

/*
 * Shows the menu's refusal message and fills combos with the user's branches, each item holding
 * its trade name as the text and its branch code as the data.
 */
#include "ui/AcessoTela.h"

#include "access/Filiais.h"
#include "ui/Mensagens.h"

#include <QComboBox>

void MostraAcessoNegado(QWidget* pai) {
    Mensagens::mostra(pai, QStringLiteral("Atenção"), QStringLiteral("Acesso não Permitido"),
                      Mensagens::Icone::Informacao, Mensagens::Ok);
}

void CarregaFiliaisUsuario(QComboBox* combo, const QString& usuario, bool somenteAtivas) {
    const QList<FilialUsuario> filiais = FiliaisUsuario(usuario, somenteAtivas);
    combo->clear();
    for (const FilialUsuario& f : filiais)
        combo->addItem(f.fantasia, f.filial);
    // Nothing is preselected: the index is -1 and an editable combo's text is left empty.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

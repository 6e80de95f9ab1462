#pragma once
// The shape shared by the ABC curves of one line (individual/adhesion and auto): period, period date,
// the line's options, insurer, branch (preset with the user's first branch), channel, origin and, in
// the individual curve, administrator; "Visualizar" and "Sair".
#include "production/individual_auto/BandasProducao.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QList>

class FormCurvaLinha : public QDialog {
    Q_OBJECT
public:
    // "Visualizar": checks the filters, runs the curve and shows its preview.
    void visualizar();

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QComboBox *cbseguradora = nullptr, *cbfilial = nullptr, *cbcanalvenda = nullptr, *cborigemvenda = nullptr;
    QComboBox* cbadministradora = nullptr; // individual curve only
    QPushButton *btrelatorio = nullptr, *btsair = nullptr;

protected:
    struct OpcaoLinha {
        const char* nome; // object name of its radio button
        const char* texto;
        LinhaCurva linha;
    };
    FormCurvaLinha(QWidget* parent, ContextoSessao& ctx, const QString& titulo,
                   const QList<OpcaoLinha>& opcoes, bool comAdministradora);
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroRelatorio* m_filtro = nullptr;
    QList<QPair<QRadioButton*, LinhaCurva>> m_opcoes;
};

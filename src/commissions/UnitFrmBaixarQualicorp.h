#pragma once
// "Baixar Extrato de Comissões - Qualicorp": a Qualicorp statement of the work folder's "Vaviz"
// sub-folder recorded as receivables of a branch due on the credit date, and the receivables of that
// date printed as a plain list and grouped by producer. The reading and the rows are in
// commissions/core/ExtratoQualicorp.h, the layouts in RelatoriosQualicorp.h.

#include "commissions/TelaExtrato.h"

#include <QDate>
#include <optional>

class TFrmBaixarQualicorp : public FormExtrato {
    Q_OBJECT
public:
    TFrmBaixarQualicorp(QWidget* pai, ContextoSessao& contexto);
    ~TFrmBaixarQualicorp() override;

    // Exit rule of the branch (false = refused, the focus went back).
    bool saiFilial();
    // "Importar": the import, then the plain report.
    void Importar() override;
    // "Relatório": both reports, the plain one first.
    void Relatorios();

    QComboBox* cbfilial = nullptr;

private:
    struct Escolha {
        int filial = 0;
        QString nomeFilial;
        QDate credito;
    };
    // The branch and credit date typed; nullopt when one is empty (nothing happens) or refused (after
    // its message).
    std::optional<Escolha> escolha();
    void relatorioSimples(const Escolha& e);
    void relatorioRepasse(const Escolha& e);

    ContextoSessao& m_ctx;
};

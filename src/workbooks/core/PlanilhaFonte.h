#pragma once
#include "workbooks/core/PlanilhaLeitura.h"

#include <QString>
#include <QStringList>
#include <memory>

// One kind of workbook file behind PlanilhaLeitura. Sheet indexes here count from 0; rows and columns
// from 1.
class PlanilhaLeitura::Fonte {
public:
    virtual ~Fonte() = default;
    virtual QStringList nomes() const = 0;
    virtual int ativa() const = 0;
    virtual bool seleciona(int indice, QString* erro) = 0;
    virtual QString texto(int linha, int coluna) const = 0;
};

namespace PlanilhaFontes {
// Both return null with the reason in `erro` when the file cannot be read.
std::unique_ptr<PlanilhaLeitura::Fonte> abreXlsx(const QString& caminho, QString* erro);
std::unique_ptr<PlanilhaLeitura::Fonte> abreXls(const QString& caminho, QString* erro);
} // namespace PlanilhaFontes

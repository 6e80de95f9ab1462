#pragma once
// The printed layouts and the workbook rows of the sales listings (individual/adhesion and auto
// line), from the rows computed in core/RelatoriosVendas.h.

#include "production/individual_auto/core/RelatoriosVendas.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <memory>

class PlanilhaListagem;

// "999.999.999-99" for a text of 11 digits; anything else as it is (a telephone: FormataTelefone).
QString MascaraCpf(const QString& cpf);

// A listing's frame: A4 in `orientacao`, document "Visualizar Impressão", the shared heading with
// `titulo` (the sales and the general production listings).
Relatorio::Definicao MolduraListagem(const QString& titulo, Relatorio::Orientacao orientacao);

Relatorio::Linha LinhaRelatorioMapa(const LinhaMapaVendas& linha);
Relatorio::Linhas LinhasRelatorioMapa(const QList<LinhaMapaVendas>& linhas);
Relatorio::Definicao DefinicaoMapaVendas(const ResumoMapaVendas& resumo); // A4 landscape
// The map over its rows read as its pages need them (LinhasMapaEmLotes).
Relatorio::Documento DocumentoMapaVendas(const ResumoMapaVendas& resumo,
                                         std::shared_ptr<const LinhasEmLotes> linhas,
                                         const QDateTime& momento = QDateTime::currentDateTime());

Relatorio::Linhas LinhasRelatorioSintetico(const SinteticoVendas& s);
Relatorio::Definicao DefinicaoSinteticoVendas(const SinteticoVendas& s); // A4 portrait

Relatorio::Linha LinhaRelatorioSegurosAuto(const LinhaSegurosAuto& linha);
Relatorio::Linhas LinhasRelatorioSegurosAuto(const QList<LinhaSegurosAuto>& linhas);
Relatorio::Definicao DefinicaoSegurosAuto(const ResumoSegurosAuto& resumo); // A4 landscape
// The listing over its rows read as its pages need them (LinhasSegurosAutoEmLotes).
Relatorio::Documento DocumentoSegurosAuto(const ResumoSegurosAuto& resumo,
                                          std::shared_ptr<const LinhasEmLotes> linhas,
                                          const QDateTime& momento = QDateTime::currentDateTime());

// The sales map into "adesao.xlsx": from row 7, the template's other columns untouched.
void PreenchePlanilhaMapa(PlanilhaListagem& lista, const QList<LinhaMapaVendas>& linhas);
// The auto listing into "base.xlsx": title in (1,1), headings in row 3, rows from row 4.
void PreenchePlanilhaSegurosAuto(PlanilhaListagem& lista, const QString& titulo,
                                 const QList<LinhaSegurosAuto>& linhas);

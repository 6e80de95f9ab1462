/*
 * Helpers shared by the production report screens. PeriodoDaProducao lays out the period fields
 * and a two-option date box, and hands the created widgets back through its reference parameters.
 * FiltrosDaProducao later reads the filter strip and the combos back into one FiltrosProducao. The
 * caller passes the efetivacao flag, for example from the second radio button.
 */
#include "production/individual_auto/FaixaProducao.h"

#include "ui/FaixaFiltro.h"
#include "ui/FiltroRelatorio.h"

#include <QGroupBox>

void PeriodoDaProducao(FaixaFiltro& faixa, QWidget* form, const char* titulo, QLineEdit*& inicio,
                       QLineEdit*& fim, QRadioButton*& producao, QRadioButton*& efetivacao) {
    faixa.periodo("Período", inicio, "meproducaoini", fim, "meproducaofin");
    auto* grupo = CaixaOpcoes(form, titulo);
    // "Produção" starts checked, so the period filters by production date unless the user changes
    // it.
    producao = Opcao(grupo, "Produção", "rb1", true);
    efetivacao = Opcao(grupo, "Efetivação", "rb2");
    faixa.aoLado(grupo, 2);
}

FiltrosProducao FiltrosDaProducao(const FiltroRelatorio& filtro, const QString& usuario, bool efetivacao,
                                  QComboBox* seguradora, QComboBox* filial, QComboBox* canal,
                                  QComboBox* origem) {
    FiltrosProducao f;
    f.inicio = filtro.inicio();
    f.fim = filtro.fim();
    f.textoInicio = filtro.textoInicio();
    f.textoFim = filtro.textoFim();
    f.efetivacao = efetivacao;
    f.usuario = usuario;
    // Codes come from the filter's codigo and display texts from the static texto. The branch
    // contributes only its text; f gets no branch code here.
    f.seguradora = filtro.codigo(seguradora);
    f.textoSeguradora = FiltroRelatorio::texto(seguradora);
    f.textoFilial = FiltroRelatorio::texto(filial);
    f.canal = filtro.codigo(canal);
    f.textoCanal = FiltroRelatorio::texto(canal);
    f.origem = filtro.codigo(origem);
    f.textoOrigem = FiltroRelatorio::texto(origem);
    return f;
}

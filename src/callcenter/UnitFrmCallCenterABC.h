/*
 * Declares the layout builders and the two dialogs of the ABC curve and origin chart. The builders
 * are free functions, so a report definition can be made without a dialog. Each dialog's widget
 * pointers start null, and its constructor sets them.
 */
#pragma once
// "Relatório - Curva ABC Call Center" and "Gráfico - Call Center por Origem": two read-only reports over
// the contacts of a period. The rows and bars are computed in callcenter/core (ConsultaAtendimento.h).

#include "callcenter/core/ConsultaAtendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

Relatorio::Definicao DefinicaoCurvaAbcCallCenter(const QString& titulo, bool segundaColuna);
Relatorio::Definicao DefinicaoGraficoOrigem(const QString& titulo, const QList<BarraOrigem>& barras);

class TFrmCallCenterABC : public QDialog {
    Q_OBJECT
public:
    TFrmCallCenterABC(QWidget* pai, ContextoSessao& contexto);
    // "Visualizar".
    void visualizar();
    // Reads the current state of the period, options and lists; it does no validation.
    FiltroCurvaAbc filtro() const;

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton *rbOrigem = nullptr, *rbVendido = nullptr, *rbVendidoN = nullptr, *rbSeguradora = nullptr;
    QRadioButton *rbCadastro = nullptr, *rbAgendamento = nullptr;
    QComboBox *cbfilial = nullptr, *cborigem = nullptr, *cbresultado = nullptr, *cbturnoII = nullptr,
              *cbprodutoII = nullptr, *cbcia = nullptr, *cbvendedor = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    // Becomes true on the first show and keeps showEvent from resetting the period and reloading
    // the lists.
    bool m_exibido = false;
};

class TFrmCallCenterGrafco : public QDialog {
    Q_OBJECT
public:
    TFrmCallCenterGrafco(QWidget* pai, ContextoSessao& contexto);
    void visualizar();
    OpcaoGraficoOrigem opcao() const;

    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton *rbGeral = nullptr, *rbVendido = nullptr, *rbVendidoN = nullptr;
    FiltroConvencoes* m_conv = nullptr;
};

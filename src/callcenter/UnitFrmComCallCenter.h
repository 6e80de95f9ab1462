#pragma once
// "Gerar Comissão Call Center" and "Metas Call Center". The run and the goals without a window are in
// callcenter/core (ComissaoCallCenter.h).

#include "callcenter/core/ComissaoCallCenter.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

// "Comissão do Call Center do Período de " + start + " a " + end: one line per seller and line
// credited, "Total Geral".
Relatorio::Definicao DefinicaoComissaoCallCenter(const QString& titulo);

class TFrmComCallCenter : public QDialog {
    Q_OBJECT
public:
    TFrmComCallCenter(QWidget* pai, ContextoSessao& contexto);
    // "Gerar".
    void gerar();

    QComboBox* cbfilial = nullptr;
    QLineEdit *meproducaoini = nullptr, *meproducaofin = nullptr;
    int esperaTrava = 10; // seconds to wait for another station's report

protected:
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton *rbproducao = nullptr, *rbvigencia = nullptr;
    QProgressBar* Gauge1 = nullptr;
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};

class TFrmMetasCallCenter : public QDialog {
    Q_OBJECT
public:
    TFrmMetasCallCenter(QWidget* pai, ContextoSessao& contexto);
    void incluir();
    void excluir(int linha);
    ModeloRegistro* lista() const { return m_lista; }

    QLineEdit* mereferencia = nullptr;
    QComboBox* cbproduto = nullptr;
    QLineEdit *edqtd = nullptr, *edvlrbb = nullptr, *edvlrcc = nullptr, *edvlrmeta = nullptr;
    QPushButton *btgravar = nullptr, *btcancelar = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ModeloRegistro* m_lista = nullptr;
    bool m_exibido = false;
};

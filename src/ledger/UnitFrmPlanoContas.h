#pragma once
#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// A grid of chart-of-accounts rows whose codes show with the separators of "9.99.999.9999".
class ModeloPlanoContas : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;
    // Every code, in code order. Throws ErroBanco.
    void abreTodos();
    // The row of that code, or -1.
    int linhaDoCodigo(const QString& codigo) const;
    // Whether the code column shows with separators (the maintenance screen) or as stored (the lookup).
    void defineMascara(bool mascara) { m_mascara = mascara; }
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    bool m_mascara = true;
};

// "Plano de Contas": the chart of accounts. New codes are checked as they are typed (length, parent,
// an existing code); leaving a filled description of a new code saves it.
class TFrmPlanoContas : public QDialog {
    Q_OBJECT
public:
    TFrmPlanoContas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoContas() override;

    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    void relatorio();
    // Navigation buttons: 0 first, 1 previous, 2 next, 3 last.
    void navega(int para);
    // The grid's current row into the panel.
    void PreenchePlanoConta();
    void LimpaPlanoConta();
    // The code in the code field, digits only.
    QString codigo() const;

    ModeloPlanoContas* modelo() const { return m_modelo; }
    ControleModo* modo() const { return m_modo; }

    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QLineEdit* dbclassificacao = nullptr;
    QLineEdit* eddescricao = nullptr;
    QLineEdit* EdSaldoAnt = nullptr;
    std::array<QLineEdit*, 12> EdEnt{}, edSai{}, edSld{};
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr,
                *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr;

private:
    void montaTela();
    void reabre(const QString& codigo);
    bool saiCodigo();
    void entraDescricao();
    bool saiDescricao();
    // Abandons a new entry, as Cancelar.
    void abandona();

    ContextoSessao& m_ctx;
    ModeloPlanoContas* m_modelo = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
};

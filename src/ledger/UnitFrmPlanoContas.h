#pragma once
#include "data/RegistroCarregado.h"
#include "ledger/TelaFinanceiro.h"

#include <QString>
#include <functional>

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
class TFrmPlanoContas : public TelaMeses {
    Q_OBJECT
public:
    TFrmPlanoContas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmPlanoContas() override;

    void novo() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void relatorio();
    void navega(Navegacao para) override;
    // The grid's current row into the panel.
    void PreenchePlanoConta();
    void LimpaPlanoConta();
    // The code in the code field, digits only.
    QString codigo() const;

    ModeloPlanoContas* modelo() const { return m_modelo; }

    QTableView* DBGrid1 = nullptr;
    // Data panel (P_Dados); then the year (TelaMeses).
    QLineEdit* dbclassificacao = nullptr;
    QLineEdit* eddescricao = nullptr;

private:
    void montaTela();
    void reabre(const QString& codigo);
    bool saiCodigo();
    void entraDescricao();
    bool saiDescricao();
    // Abandons a new entry, as Cancelar.
    void abandona();

    ModeloPlanoContas* m_modelo = nullptr;
    // The account the panel shows as it was loaded (data/RegistroCarregado.h): its change or deletion is
    // written only while its row is still so. Set with the panel from the grid's row, emptied with it.
    RegistroCarregado m_carregado;
};

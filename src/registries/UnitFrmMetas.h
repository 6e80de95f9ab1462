#pragma once
#include "registries/core/Metas.h"
#include "ui/DeclaracoesTela.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

// "Metas": goals are only added and deleted, never changed.
class TfrmMetas : public QDialog {
    Q_OBJECT
public:
    TfrmMetas(QWidget* parent, ContextoSessao& ctx);
    ~TfrmMetas() override;

    // "Incluir" of each tab.
    void incluiMeta();
    void incluiCampanha();
    // The double click on each grid.
    void excluiMeta();
    void excluiCampanha();
    // Leaving the insurer field: its grades.
    bool saiSeguradora();

    ModeloRegistro* metas() const { return m_metas; }
    ModeloRegistro* campanha() const { return m_campanha; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void abreMetas();
    void abreCampanha(int seguradora);
    // The current row of `grade` once the user confirms its deletion; nullopt with no row or when declined.
    std::optional<int> linhaParaExcluir(QTableView* grade);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_metas = nullptr;
    ModeloRegistro* m_campanha = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsMetaGeral = nullptr;
    QWidget* tsCampanha = nullptr;
    QLineEdit* mereferencia = nullptr;
    QComboBox* cbproduto = nullptr;
    QLineEdit* edqtd = nullptr;
    QTableView* DBGrid1 = nullptr;
    QComboBox* cbseguradora = nullptr;
    QLineEdit* edqtdprop = nullptr;
    QLineEdit* edqtdvidas = nullptr;
    QLineEdit* edvlrcomis = nullptr;
    QTableView* DBGrid2 = nullptr;
};

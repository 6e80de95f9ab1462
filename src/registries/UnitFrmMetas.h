#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class ContextoSessao;
class FiltroConvencoes;
class ModeloRegistro;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// The monthly production goals (`metas`) and the insurers' campaign grades (`metas_campanha`).
namespace Metas {
// The line combo of the goals: "01-PME" to "08-CARTÃO CREDITO", sorted.
QStringList itensProduto();
// The grid's description of a goal's line ("01" "PME" ... "08" "CARTÃO CREDITO"); empty for any other.
QString descricaoOpcao(const QString& opcao);
// The month of the masked field ("03/2025") as stored: "032025". Empty unless all six digits are there.
QString referenciaDoTexto(const QString& texto);
// A quantity as the audit history shows it: plain number text ("10", "10,5").
QString numeroSimples(double valor);
} // namespace Metas

// A goal and its audit row ("METAS", "I"; history: month, " - ", the line item, " - ", the quantity
// text), in one transaction. Throws ErroBanco (also when the month already has a goal for the line).
void IncluiMeta(const QString& referencia, const QString& itemProduto, double qtd, const QString& qtdTexto,
                const QString& operador);
// The audit row ("METAS", "E") and the delete of the month's goal for the line, in one transaction.
// Throws ErroBanco.
void ExcluiMeta(const QString& referencia, const QString& opcao, double qtd, const QString& operador);
// A grade and its audit row ("METAS CAMP.", "I"; history: insurer, " - ", proposals, " - ", lives;
// value the commission), in one transaction. Returns its code. Throws ErroBanco.
int IncluiMetaCampanha(int seguradora, const QString& fantasia, int qtdPropostas, int vidas,
                       double vlrComissao, const QString& operador);
// The audit row ("METAS CAMP.", "E") and the delete of the grade, in one transaction. Throws ErroBanco.
void ExcluiMetaCampanha(int codigo, const QString& fantasia, int qtdPropostas, int vidas, double vlrComissao,
                        const QString& operador);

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

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsMetaGeral = nullptr;
    QWidget* tsCampanha = nullptr;
    QLineEdit* mereferencia = nullptr;
    QComboBox* cbproduto = nullptr;
    QLineEdit* edqtd = nullptr;
    QPushButton* btgravar = nullptr;
    QPushButton* btcancelar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QComboBox* cbseguradora = nullptr;
    QLineEdit* edqtdprop = nullptr;
    QLineEdit* edqtdvidas = nullptr;
    QLineEdit* edvlrcomis = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTableView* DBGrid2 = nullptr;

    ModeloRegistro* metas() const { return m_metas; }
    ModeloRegistro* campanha() const { return m_campanha; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void abreMetas();
    void abreCampanha(int seguradora);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_metas = nullptr;
    ModeloRegistro* m_campanha = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;
};

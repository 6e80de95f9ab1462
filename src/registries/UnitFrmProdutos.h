#pragma once
#include "ui/ConvencoesDados.h"

#include <QDialog>
#include <QString>
#include <optional>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// One product as the products registry writes it.
struct DadosProduto {
    int codigo = 0; // 0 for a new product
    QString nome;
    QString tipo; // TipoProduto code
    int seguradora = 0;
    double comissao = 0;
};

// The insurer whose trade name is exactly `fantasia` (the first by code), or nullopt. Throws ErroBanco.
std::optional<int> SeguradoraPorFantasia(const QString& fantasia);
// A commission as typed: empty gives 0; otherwise a number in the Brazilian format ("2,5", "1.500,00");
// nullopt when the text is not one.
std::optional<double> ComissaoDoTexto(const QString& texto);
// The message for a commission text that is not a number.
QString MensagemComissaoInvalida(const QString& texto);

// A new product (with its audit row "PRODUTOS" "I", in one transaction) or the change of product
// `d.codigo` (no audit row). Returns the product's code. Throws ErroBanco.
int GravaProduto(const DadosProduto& d, bool novo, const QString& operador);
// Whether any proposal or policy names the product. Throws ErroBanco.
bool ProdutoComMovimentacao(int codigo);
// The audit row ("PRODUTOS", "E") and the delete, in one transaction. Throws ErroBanco.
void ExcluiProdutoBanco(int codigo, const QString& nome, const QString& operador);
// F11: the product's commission; no audit row. Throws ErroBanco.
void AlteraComissaoProduto(int codigo, double comissao);

// The products grid: `produtos` ordered by insurer and type, with the insurer's trade name and the
// type's description.
class ModeloProdutos : public ModeloRegistro {
    Q_OBJECT
public:
    using ModeloRegistro::ModeloRegistro;
    // Opens the whole table. Throws ErroBanco.
    void abreTodos();
    // The row of that product, or -1.
    int linhaDoCodigo(int codigo) const;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

// "Cadastro de Produtos": each insurer's products with their line of business and commission.
class TFrmProdutos : public QDialog {
    Q_OBJECT
public:
    TFrmProdutos(QWidget* parent, ContextoSessao& ctx);
    ~TFrmProdutos() override;

    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    // A click on a grid row: the row into the data fields.
    void clicaLinha();
    // F11 and F12 on the grid.
    void alteraComissao();
    void alternaAtivo();
    void LimpaProduto();

    bool saiSeguradora();
    void saiComissao();

    // The code of the grid's current row, or 0.
    int codigoAtual() const;

    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr;
    QWidget* p_dados = nullptr;
    QLineEdit* ednome = nullptr;
    QComboBox* cbseguradora = nullptr;
    QComboBox* cbtipoprod = nullptr;
    QLineEdit* edcomissao = nullptr;
    QTableView* DBGrid1 = nullptr;

    ModeloProdutos* modelo() const { return m_modelo; }
    ControleModo* modo() const { return m_modo; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void carregaSeguradoras();
    void reabrePosiciona(int codigo);

    ContextoSessao& m_ctx;
    ModeloProdutos* m_modelo = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_codigoLinha = 0; // the product whose values the fields show
    // The shown product's stored commission and the text that shows it: a change that leaves the
    // field as shown keeps the stored value, not its two-decimal text.
    double m_comissaoLinha = 0;
    QString m_textoComissaoLinha;
    bool m_exibido = false;
};

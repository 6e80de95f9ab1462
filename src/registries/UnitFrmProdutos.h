#pragma once
#include "registries/core/Produtos.h"
#include "ui/ConvencoesDados.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QString>
#include <optional>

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
    EsqueletoRegistro* m_esq = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    int m_codigoLinha = 0; // the product whose values the fields show
    // The shown product's stored commission and the text that shows it: a change that leaves the
    // field as shown keeps the stored value, not its two-decimal text.
    Taxa m_comissaoLinha;
    QString m_textoComissaoLinha;
    bool m_exibido = false;

    QPushButton* btnovo = nullptr;
    QLineEdit* ednome = nullptr;
    QComboBox* cbseguradora = nullptr;
    QComboBox* cbtipoprod = nullptr;
    QLineEdit* edcomissao = nullptr;
    QTableView* DBGrid1 = nullptr;
};

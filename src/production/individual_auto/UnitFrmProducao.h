#pragma once
#include "production/individual_auto/AbasSeguroAuto.h"
#include "production/individual_auto/core/SeguroAuto.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QStringList>
#include <memory>

// Produção > Seguro Auto/RE/Consórcio/Vidas > Cadastro: the policies of the auto, RE, consortium,
// life, credit-card and equipment lines. The filter strip's insurer, product and branch are also the
// policy's; the panel holds the policy of the list's current row. The commands are in
// UnitFrmProducaoComandos.cpp; the "Histórico" and "Sinistro" tabs are AbasSeguroAuto.
class TFrmProducao : public QDialog {
    Q_OBJECT
public:
    TFrmProducao(QWidget* parent, ContextoSessao& ctx);
    ~TFrmProducao() override;

    QTabWidget* PageControl1;
    QWidget* tsSeguro;
    // Button bar.
    QLabel* lbcodigo;
    QPushButton *btconectar, *btantecipar, *btnovo, *btgravar, *btalterar, *btexcluir, *btsair;
    // Filter strip.
    QLineEdit *medatainicial, *medatafinal, *ednomesegurado;
    QComboBox *cbseguradora, *cbproduto, *cbFilial, *cbprodutor;
    QPushButton* btfiltrar;
    // Policy panel.
    QFrame* p_dados;
    QLineEdit* edcliente;
    QLabel *lbcliente, *lbveiculo;
    QLineEdit* edveiculo;
    QComboBox* cbvendedor;
    QLineEdit *edcomissao, *eddesc, *edparc, *edpremio;
    QComboBox* cbformapgto;
    QLineEdit *edproposta, *medata, *edvlrparcelas, *mevencto1a, *mevigencia, *edapolice;
    QComboBox* cbstatus;
    QLineEdit *mepgto1a, *edendosso;
    QCheckBox *chsn, *chrn, *chendosso, *chrea, *chRede, *chMercado;
    QComboBox *cbcanalvenda, *cborigemvenda;
    QLabel* lbFilial;
    QLineEdit *medtcancel, *edvlrestorno;
    QTableView* DBGrid1;
    // The "Histórico" and "Sinistro" tabs.
    AbaHistoricoSeguro* tsHistorico;
    AbaSinistroSeguro* tsSinistro;

    ModeloRegistro* lista() const { return m_lista; }
    ControleModo* modo() const { return m_modo; }
    bool modoNovo() const { return m_novo; }

    void Filtrar();
    void CarregaSeguro();
    void NovoSeguro();
    void Novo();
    void Alterar();
    void Gravar();
    void Excluir();
    void Sair();
    void AnteciparComissao();
    void IncluiHistorico();
    void InserirSinistro();

    // Exit rules of the panel's fields; false when the value was refused (the focus is back in it).
    bool saiCliente();
    bool saiSeguradora();
    bool saiProduto();
    bool saiFilial();
    bool saiVendedor(QComboBox* campo);
    bool saiPremio();

    SeguroAuto::Painel painel() const;

private:
    void montaTela();
    void declaraCampos();
    void carregaAbas();
    int codigoCarregado() const;
    int seguroEscolhido();
    void carregaListas();
    void mostraVeiculo();
    void primeiraLinha();
    void mostraSeguro(int codigo);
    // After a write refused (the policy changed or deleted by another station since the panel showed it):
    // browsing, the list read again on the same policy, the panel showing it as stored now (empty when it
    // is gone). Nothing typed is kept.
    void mostraComoGravado();
    void camposDoNovo(bool novo);
    int linhaAtual() const;
    QWidget* campo(SeguroAuto::Campo c) const;
    bool recusa(QWidget* campo, const QString& mensagem);
    bool naLista(QComboBox* campo, const QStringList& lista, const QString& mensagem);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_lista;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    QStringList m_produtos, m_filiais, m_vendedores;
    bool m_novo = false;
    int m_codigoMostrado = 0; // the policy the panel shows
    // The list's row the panel was last filled from (CarregaSeguro): the change and the deletion of
    // that row compare with it.
    RegistroCarregado m_carregado;
};

#pragma once
#include "registries/core/Clientes.h"
#include "ui/CamposRegistro.h"
#include "ui/DeclaracoesTela.h"
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class PesquisaRegistro;

// "Cadastro de Clientes/Seguradoras": the insurers and the brokerage's other clients. Also serves as
// a pick list: the opener reads codigoSelecionado() after the user chose a row.
class TFrmClientes : public QDialog {
    Q_OBJECT
public:
    TFrmClientes(QWidget* parent, ContextoSessao& ctx);
    ~TFrmClientes() override;

    // The code of the search grid's current row; 0 when no row is selected.
    int codigoSelecionado() const;

    // The commands of the form (the buttons run these).
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void cancelar();
    // Enter or a double click on the search grid: the row into the data tab.
    void escolheLinha();

    // The routines of the registry pattern.
    bool ValidaCliente();
    void PreencheCliente();
    void LimpaCliente();
    // The client shown on the data tab, as the controls hold it.
    DadosCliente dadosTela() const;

    // Exit rules of the data fields (run by the conventions on leaving them).
    bool saiCnpjCpf();
    void entraCidade();
    bool saiCidade();
    // The name field's key filter: whether a typed character is kept.
    static bool aceitaCaractereNome(QChar c);

    ModeloRegistro* modelo() const { return m_modelo; }
    ControleModo* modo() const { return m_modo; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void instalaConvencoes();
    void mascaraCnpjCpf(const QString& digitos);
    void mostraCodigo(int codigo, const RegistroCarregado& gravado);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_modelo = nullptr;
    EsqueletoRegistro* m_esq = nullptr;
    CamposRegistro m_campos;
    PesquisaRegistro* m_pesquisa = nullptr;
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_exibido = false;

    // Controls, named as the system names them.
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_dados = nullptr;
    QLineEdit* EdCodigo = nullptr;
    QLineEdit* mecgc = nullptr;
    QLineEdit* edie = nullptr;
    QLineEdit* ednome = nullptr;
    QLineEdit* EdContato = nullptr;
    QLineEdit* EdFantasia = nullptr;
    QLineEdit* EdEndereco = nullptr;
    QLineEdit* EdBairro = nullptr;
    QLineEdit* EdCidade = nullptr;
    QComboBox* cbestado = nullptr;
    QLineEdit* mecep = nullptr;
    QLineEdit *mefone1 = nullptr, *mefone2 = nullptr, *mefone3 = nullptr;
    QComboBox* cbsexo = nullptr;
    QLineEdit* medtnasc = nullptr;
    QLineEdit* Edemail = nullptr;
    QLineEdit* edhome = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* edtaxaPME = nullptr;
    QLineEdit* edtaxaInd = nullptr;
};

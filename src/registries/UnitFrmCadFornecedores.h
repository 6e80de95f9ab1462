#pragma once
// The people registry: producers (sellers), suppliers and employees, all in `fornecedores`. One form
// serves three menu entries; it is also the pick list of the payables, producer-rates, parameters and
// receipt forms (ConsultaF10.h).

#include "registries/core/Fornecedores.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class AbasFuncionario;
class ChamadorConsulta;
class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloRegistro;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

// --- The form ---------------------------------------------------------------------------------------

class TFrmCadFornecedores : public QDialog {
    Q_OBJECT
public:
    TFrmCadFornecedores(QWidget* pai, ContextoSessao& contexto);
    ~TFrmCadFornecedores() override;

    // Set by the opener before showing: the caption, the search rules and the level area.
    void defineModo(ModoCadastro modo);
    ModoCadastro modo() const { return m_modo; }
    // "S" when opened as the employee registry, else empty.
    QString ModoFuncionario;

    // Routines of the form (public for the pick lists and the tests).
    void PreencheFornecedor();
    void LimpaFornecedor();
    // The current row of the search grid, or nullptr when the result set is closed or empty.
    const QSqlRecord* linhaAtual();
    // The operations of the hidden "Aviso Prévio" and "Cliente" buttons: the notice letter of the shown
    // employee, and the copy of the shown row into the clients.
    void AvisoPrevio();
    void CopiaCliente();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void ligaAbasFuncionario();
    void ligaEventos();
    void mostraForm();
    void aplicaPermissoes();
    void modoEdicao(bool novo);
    void sincronizaBarraFuncionario();

    void pesquisa();
    void selecionaPesquisa(QRadioButton* radio);
    // Shows the rows; after "Geral" (geral) the limit label when it listed LimiteGeralRegistro rows.
    void abreResultado(const ComandoSql& comando, bool geral = false);
    void posicionaCodigo(int codigo);
    void retornoGrade(bool duploClique);
    void excluiDaGrade();
    void alternaAtivo();
    void finalizaAtendimento();

    void novo();
    void alterar();
    void alterarFuncionario();
    void gravar();
    void excluir();
    void cancelar();
    void navega(int para);

    bool regraCnpj();
    bool regraCpf();
    bool duplicado(bool cnpj, const QString& numero);
    bool regraPlanoConta();
    void regraFuncao();
    void preencheFilial(const QVariant& empresa);
    void preenchePlanoConta(const QString& codigo);
    DadosFornecedor dadosDaTela() const;
    QString letraTipo() const;

    ContextoSessao& m_ctx;
    ModoCadastro m_modo = ModoCadastro::Fornecedores;
    bool m_rhCompleto = false; // the user's `rh` level is "5": salary and bonus shown and saved
    QSqlRecord m_linha;
    ModeloRegistro* m_modelo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    ControleModo* m_modoTela = nullptr;
    std::unique_ptr<ChamadorConsulta> m_chamador;
    bool m_exibido = false;
    AbasFuncionario* m_abas = nullptr; // "Empréstimo", "Faltas", "Horas Extras", "Funcionário/Filial"
    QPushButton* BitBtn3 = nullptr;    // "Aviso Prévio", hidden

    QTabWidget* PageControl1 = nullptr;
    // Search tab.
    QRadioButton *rbcodigo = nullptr, *rbnome = nullptr, *rbFantasia = nullptr, *rbcnpj = nullptr,
                 *rbgeral = nullptr, *rbCPF = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lbLimite = nullptr; // "Geral" reached its limit
    QPushButton* BitBtn1 = nullptr;
    // Data tab buttons.
    QPushButton *btprimeiro = nullptr, *btanterior = nullptr, *btproximo = nullptr, *btultimo = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr, *btexcluir = nullptr,
                *btrelatorio = nullptr, *btcancelar = nullptr, *btCliente = nullptr;
    // Employee tab buttons.
    QPushButton *btprimeiroF = nullptr, *btanteriorF = nullptr, *btproximoF = nullptr, *btultimoF = nullptr;
    QPushButton *btgravarF = nullptr, *btalterarF = nullptr, *btcancelarF = nullptr;
    QWidget* P_dados = nullptr;
    QWidget* P_dadosF = nullptr;
    // General data.
    QLineEdit* EdCodigo = nullptr;
    QComboBox* cbtipo = nullptr;
    QLineEdit *mecgc = nullptr, *edie = nullptr, *edim = nullptr, *mecpf = nullptr, *edrg = nullptr,
              *meorgao = nullptr;
    QLineEdit *ednome = nullptr, *edfantasia = nullptr, *EdContato = nullptr, *EdEndereco = nullptr,
              *EdBairro = nullptr, *EdCidade = nullptr;
    QComboBox* cbestado = nullptr;
    QLineEdit *mecep = nullptr, *mefone1 = nullptr, *mefone2 = nullptr, *mefone3 = nullptr,
              *Edemail = nullptr, *edhome = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QLineEdit* EdFuncao = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // Employee data.
    QLabel *lbcodigo = nullptr, *lbnome = nullptr;
    QLineEdit* edapelido = nullptr;
    QComboBox* cbsituacao = nullptr;
    QLineEdit *medtnasc = nullptr, *edpai = nullptr, *edmae = nullptr, *edinss = nullptr, *Edfilhos = nullptr,
              *Eddependentes = nullptr;
    QComboBox* cbsexo = nullptr;
    QLineEdit *medtadmissao = nullptr, *medtdemissao = nullptr, *eddepartamento = nullptr, *Edctps = nullptr,
              *EdPsaude = nullptr;
    QLineEdit *Edcnh = nullptr, *edtipocnh = nullptr, *medtcnh = nullptr;
    QLineEdit *edsalario = nullptr, *edpremio = nullptr;
    QLineEdit *edbanco = nullptr, *edagencia = nullptr, *edcc = nullptr;
    QCheckBox* chtipocc = nullptr;
    QComboBox* cbfilial = nullptr;
    QCheckBox* chComPME = nullptr;
    QLineEdit *edramal = nullptr, *edcomR = nullptr, *edvidaR = nullptr;
};

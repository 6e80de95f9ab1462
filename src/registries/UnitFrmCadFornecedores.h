#pragma once
// The people registry: producers (sellers), suppliers and employees, all in `fornecedores`. One form
// serves three menu entries; it is also the pick list of the payables, producer-rates, parameters and
// receipt forms (ConsultaF10.h).

#include <QDate>
#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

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

// The three ways the registry is opened.
enum class ModoCadastro {
    Produtores,   // Cadastro > Produtores/Vendedores
    Fornecedores, // Financeiro > Fornecedores, and the pick lists
    Funcionarios  // Recursos Humanos > Funcionários
};

// The form's caption in each mode.
QString TituloCadastro(ModoCadastro modo);
// The access-level area whose level sets the form's buttons in each mode.
QString AreaCadastro(ModoCadastro modo);

// --- Statements -------------------------------------------------------------------------------------

struct ComandoSql {
    QString texto;
    QVariantList valores;
};

enum class OpcaoPesquisa { Codigo, Nome, Fantasia, Cnpj, Cpf, Geral };

// The search of the search tab. In employee mode a name or trade-name search keeps only rows with a
// `situacao`, and "Geral" lists the employees not dismissed; otherwise "Geral" lists every row by name.
// The other searches have no ordering. `texto` is used as typed.
ComandoSql SqlPesquisaFornecedor(OpcaoPesquisa opcao, const QString& texto, bool funcionario);
// The rows with this CNPJ (or CPF), for the duplicate test of a new row.
ComandoSql SqlFornecedorPorDocumento(bool cnpj, const QString& numero);
// Every inactive row.
ComandoSql SqlFornecedoresInativos();

// A producer is a row whose function begins with "VEND".
bool EhFuncaoVendedor(const QString& funcao);

// The values of one row as the form holds them.
struct DadosFornecedor {
    QString tipo; // "F" or "J" (first letter of the type combo), or empty
    QString cnpj, ie, im, cpf, rg, orgaoemissor, nome, fantasia, contato, endereco, bairro, cidade, estado,
        cep;
    QString fone1, fone2, fone3, email, homepage, obs;
    QDate dtnasc, dtcnh, dtadmissao, dtdemissao; // invalid = empty field
    QString cnh, tipocnh, funcao, ctps, planosaude, situacao, apelido, pai, mae, inss_pis, sexo, planoconta;
    QString departamento, banco, agencia, cc;
    std::optional<int> nfilhos, ndependentes, ramal; // empty field = no value
    double salario = 0, premio = 0, comR = 0, vidaR = 0;
    bool tipocc = false, com2setorPME = false;
    std::optional<int> empresa; // the branch named in the branch combo, when it names one
};

// Saves a row with its audit row ("FORNECEDOR", "I" or "A", the name, the row's code) in one
// transaction. A new row (`codigo` empty) gets its key from the database; an empty date, plan
// account, children or dependants count and an unnamed branch are left to the column's default. A
// changed row is written whole: empty dates as the zero date, empty counts as 0, no branch as 0.
// Salary and bonus are written only when `gravaSalario` (the user may see them); otherwise the stored
// values stay. Returns the row's code. Throws ErroBanco (nothing written).
int GravaFornecedor(const DadosFornecedor& dados, std::optional<int> codigo, bool gravaSalario,
                    const ContextoSessao& contexto);

// Whether the row is named as producer of a proposal or as supplier of a payable document.
bool FornecedorComMovimentacao(int codigo);

// Deletes a row and writes its audit row ("FORNECEDOR", "E", `historico`, the code, note `obs`) in
// one transaction, unless the row has movement (FornecedorComMovimentacao): then nothing is written
// and false is returned. Throws ErroBanco.
bool ExcluiFornecedor(int codigo, const QString& historico, const QString& obs,
                      const ContextoSessao& contexto);

// Removes the commission schedule rows (`com_prod_filial`) of these producers, of every branch,
// insurer and product, in one transaction. Returns the number of rows removed. Throws ErroBanco.
int RemoveComissoesInativos(const QList<int>& codigos);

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

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void ligaEventos();
    void mostraForm();
    void aplicaPermissoes();
    void modoEdicao(bool novo);
    void sincronizaBarraFuncionario();

    void pesquisa();
    void selecionaPesquisa(QRadioButton* radio);
    void abreResultado(const ComandoSql& comando);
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

    QTabWidget* PageControl1 = nullptr;
    // Search tab.
    QRadioButton *rbcodigo = nullptr, *rbnome = nullptr, *rbFantasia = nullptr, *rbcnpj = nullptr,
                 *rbgeral = nullptr, *rbCPF = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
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

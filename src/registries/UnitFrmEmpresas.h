#pragma once
#include <QDialog>
#include <QString>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloRegistro;
class PesquisaRegistro;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// --- Branch rules, usable without the form ---------------------------------------------------------

// A branch's CNPJ (14 digits) or CPF (11 digits): any other length is refused.
bool TamanhoCnpjCpfValido(const QString& digitos);
// The mask of the CNPJ/CPF field for a number of this length: CPF below 12 digits, else CNPJ.
QString MascaraCnpjCpf(const QString& digitos);
// Whether a character typed into the branch name is kept (letters without accents, blanks, ...).
bool CaractereNomeEmpresaAceito(QChar c);

// The data tab of a branch (texts as stored: digits only for the masked fields).
struct DadosEmpresa {
    QString cnpj_cpf, ie_rg, nome, contato, fantasia, endereco, bairro, cidade, estado, cep, fone1, fone2,
        fone3, email, homepage;
};

// Writes a new branch (`codigo` 0; `cadastro` today) or changes branch `codigo`, with its audit row
// ("EMPRESAS", "I" or "A"), in one transaction. Returns the branch's code. Throws ErroBanco.
int GravaEmpresa(const ContextoSessao& ctx, const DadosEmpresa& dados, int codigo);
// Whether receivables refer to the branch (it cannot be deleted then). Throws ErroBanco.
bool EmpresaComMovimentacao(int codigo);
// Deletes branch `codigo` with its audit row ("EMPRESAS", "E") in one transaction; the users' links
// to it stay. Throws ErroBanco.
void ExcluiEmpresaBanco(const ContextoSessao& ctx, int codigo, const QString& nome, const QString& cnpjCpf);

// --- The form ---------------------------------------------------------------------------------------

// Cadastro > Matriz/Filiais: the head office and branches (`empresas`).
class TFrmEmpresas : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmEmpresas() override;

    // Search tab.
    QTabWidget* PageControl1;
    QWidget* tsConsulta;
    QWidget* tsCadastro;
    QRadioButton *rbcodigo, *rbnome, *rbfantasia, *rbcpf, *rbgeral;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QPushButton* BitBtn1;
    QLabel* lbF12;
    // Data tab.
    QFrame* Panel1;
    QPushButton *btprimeiro, *btanterior, *btproximo, *btultimo;
    QPushButton *btnovo, *btgravar, *btalterar, *btexcluir, *btrelatorio, *btcancelar;
    QFrame* P_dados;
    QLineEdit *mecgc, *edie, *EdCodigo, *ednome, *EdContato, *EdFantasia, *EdEndereco, *EdBairro, *EdCidade;
    QComboBox* cbestado;
    QLineEdit *mecep, *mefone1, *mefone2, *mefone3, *Edemail, *edhome;

    ModeloRegistro* empresas() const { return m_empresas; }
    ControleModo* modo() const { return m_modo; }

    // The routines of the registry.
    bool ValidaEmpresa();
    void PreencheEmpresa();
    void LimpaEmpresa();
    void Novo();
    void Alterar();
    void Gravar();
    void Excluir();
    void AlternaAtivoGrade();
    DadosEmpresa dadosDaTela() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    bool saiCnpjCpf();
    void navega(int para);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_empresas;
    PesquisaRegistro* m_pesquisa;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    bool m_exibido = false;
};

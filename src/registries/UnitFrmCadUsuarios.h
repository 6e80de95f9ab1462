#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class ContextoSessao;
class ControleModo;
class FiltroConvencoes;
class ModeloRegistro;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// --- User rules, usable without the form --------------------------------------------------------

// One level column of `usuarios` as the users form shows it.
struct CampoNivel {
    const char* edit;    // the edit's name (edcadastro, ...)
    const char* coluna;  // the column (Acesso::Cadastro, ...)
    const char* rotulo;  // its label in the form
    const char* aceitos; // the values accepted when the edit is left
    const char* acesos;  // the level labels lit when the edit is entered
};
// The fourteen levels, in the form's order.
const QList<CampoNivel>& CamposNivel();
// Whether `valor` (the whole text) is a level the column accepts.
bool NivelAceito(const QString& coluna, const QString& valor);

struct DadosUsuario {
    int codigo = 0; // 0 for a new user
    QString nome;
    QString senhaNova;              // typed password; empty keeps the stored one (a new user needs one)
    QHash<QString, QString> niveis; // column -> level
};

// Whether another user (a code other than `exceto`) has this name. Throws ErroBanco.
bool NomeUsuarioEmUso(const QString& nome, int exceto);
// Inserts or changes the user with its audit row ("USUARIOS", "I" or "A") in one transaction; the
// password is stored hashed, and only when one was typed. Returns the user's code. Throws ErroBanco.
int GravaUsuario(const ContextoSessao& ctx, const DadosUsuario& dados);
// Deletes user `codigo` and its branch links, with the audit row ("USUARIOS", "E"). Throws ErroBanco.
void ExcluiUsuario(const ContextoSessao& ctx, int codigo, const QString& nome);
// Links a branch to a user with its audit row ("USUARIO/EMP.", "I"); false (nothing written) when the
// link exists already. Throws ErroBanco.
bool IncluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia);
// Removes a link with its audit row ("USUARIO/EMP.", "E"). Throws ErroBanco.
void ExcluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia);
// Switches a link's `opcao` ('S' -> 'N', anything else -> 'S'); no audit row. Returns the new value.
// Throws ErroBanco.
QString AlternaOpcaoFilial(int usuario, int filial, const QString& atual);

// --- The form ---------------------------------------------------------------------------------------

// Cadastro > Usuários: the users, their access levels and their branches.
class TFrmCadUsuarios : public QDialog {
    Q_OBJECT
public:
    TFrmCadUsuarios(QWidget* parent, ContextoSessao& ctx);
    ~TFrmCadUsuarios() override;

    QPushButton *btprimeiro, *btanterior, *btproximo, *btultimo, *btnovo, *btgravar, *btalterar, *btexcluir,
        *btcancelar;
    QGroupBox *grpNome, *grpSenha, *grpAcessos, *grpTipos, *grpFilial;
    QLineEdit *ednome, *edsenha;
    QHash<QString, QLineEdit*> niveis; // column -> edit
    QLabel* lb[6];
    QComboBox* cbfilial;
    QPushButton* BitBtn1;
    QTableView *DBGrid1, *DBGrid2;
    QLabel* Label12;

    ModeloRegistro* usuarios() const { return m_usuarios; }
    ModeloRegistro* filiais() const { return m_filiais; }
    ControleModo* modo() const { return m_modo; }
    int codigoMostrado() const { return m_codigo; }
    QLineEdit* editNivel(const char* coluna) const { return niveis.value(QLatin1String(coluna)); }

    void PreencheUsuario();
    void ZeraAcessos();
    void Novo();
    void Alterar();
    void Gravar();
    void Excluir();
    void Cancelar();
    void Incluir();
    void ExcluiFilialSelecionada();
    void AlternaOpcao();
    // Loads the users again and shows the one with this code (or the first).
    void carregaUsuarios(int mostrar);

private:
    void montaTela();
    void carregaFiliais();
    void abreLinks();
    void acendeRotulos(const QString& acesos);
    void navega(int para);

    ContextoSessao& m_ctx;
    ModeloRegistro* m_usuarios;
    ModeloRegistro* m_filiais;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    int m_codigo = 0; // the user shown (0: none)
};

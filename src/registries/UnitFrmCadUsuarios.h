#pragma once
#include "registries/core/Usuarios.h"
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

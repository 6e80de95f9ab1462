#pragma once
#include "registries/core/Usuarios.h"
#include "ui/DeclaracoesTela.h"
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

// --- The form ---------------------------------------------------------------------------------------

// Cadastro > Usuários: the users, their access levels and their branches.
class TFrmCadUsuarios : public QDialog {
    Q_OBJECT
public:
    TFrmCadUsuarios(QWidget* parent, ContextoSessao& ctx);
    ~TFrmCadUsuarios() override;

    ModeloRegistro* usuarios() const { return m_usuarios; }
    ModeloRegistro* filiais() const { return m_filiais; }
    ControleModo* modo() const { return m_modo; }
    int codigoMostrado() const { return m_codigo; }

    void PreencheUsuario();
    // The fields show no user (its levels zero, no links).
    void LimpaUsuario();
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

    ContextoSessao& m_ctx;
    ModeloRegistro* m_usuarios;
    ModeloRegistro* m_filiais;
    EsqueletoRegistro* m_esq;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    int m_codigo = 0; // the user shown (0: none)

    QPushButton* btnovo;
    QGroupBox *grpNome, *grpSenha, *grpAcessos;
    QLineEdit *ednome, *edsenha;
    QHash<QString, QLineEdit*> niveis; // column -> edit
    QLabel* lb[6];
    QComboBox* cbfilial;
    QTableView *DBGrid1, *DBGrid2;
};

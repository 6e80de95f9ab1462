/*
 * Declares the head-office and branches registry dialog: a QDialog that holds a record model, a
 * registry skeleton, a search, a mode controller and a conventions filter beside its data widgets,
 * and exposes the routines that validate, fill, clear, create, change, save and delete a company
 * and toggle a grid row's active flag.
 */
#pragma once
#include "registries/core/Empresas.h"
#include "ui/CamposRegistro.h"
#include "ui/DeclaracoesTela.h"
#include <QDialog>
#include <QString>

class PesquisaRegistro;

// --- The form ---------------------------------------------------------------------------------------

// Cadastro > Matriz/Filiais: the head office and branches (`empresas`).
class TFrmEmpresas : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmEmpresas() override;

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

    // Held by reference, so the session context must outlive the dialog.
    ContextoSessao& m_ctx;
    ModeloRegistro* m_empresas;
    EsqueletoRegistro* m_esq;
    CamposRegistro m_campos;
    PesquisaRegistro* m_pesquisa;
    ControleModo* m_modo;
    FiltroConvencoes* m_conv;
    // Starts false and is set on the first show, which lets showEvent act only once.
    bool m_exibido = false;

    QTabWidget* PageControl1;
    QLineEdit* edpesquisa;
    QTableView* DBGrid1;
    QPushButton* btgravar;
    QWidget* P_dados;
    QLineEdit *mecgc, *edie, *EdCodigo, *ednome, *EdContato, *EdFantasia, *EdEndereco, *EdBairro, *EdCidade;
    QComboBox* cbestado;
    QLineEdit *mecep, *mefone1, *mefone2, *mefone3, *Edemail, *edhome;
};

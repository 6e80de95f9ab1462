#pragma once
// The people registry: producers (sellers), suppliers and employees, all in `fornecedores`. One form
// serves three menu entries; it is also the pick list of the payables, producer-rates, parameters and
// receipt forms (ConsultaF10.h).

#include "registries/core/Fornecedores.h"
#include "ui/DeclaracoesTela.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class AbaDadosFuncionario;
class AbasFuncionario;
class PainelDadosGerais;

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

    void pesquisa(QAbstractButton* marcada, const QString& texto);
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

    std::optional<bool> regraDocumento(bool cnpj);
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
    EsqueletoRegistro* m_esq = nullptr;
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
    // Data tab buttons.
    QPushButton *btgravar = nullptr, *btalterar = nullptr, *btcancelar = nullptr, *btCliente = nullptr;
    PainelDadosGerais* P_dados = nullptr;  // "Dados Gerais"
    AbaDadosFuncionario* m_func = nullptr; // "Dados Funcionário"
};

#pragma once
#include "production/individual_auto/core/ClientesAuto.h"
#include "reports/Relatorio.h"
#include "ui/CamposRegistro.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QUrl>
#include <functional>
#include <optional>

// "Ficha do Cliente": the rows (one client) and the layout of the client sheet.
Relatorio::Linhas LinhasFichaClienteAuto(int codigo);
Relatorio::Definicao DefinicaoFichaClienteAuto();

// "Clientes Seguros Auto": the auto line's clients, their insured vehicles, the vehicle search and each
// client's dossier of PDF documents. Opened from the menu, or by F10 in the client field of the policy
// form: then Enter on a client row writes its code back into that field and closes.
class TFrmClientesAuto : public QDialog {
    Q_OBJECT
public:
    TFrmClientesAuto(QWidget* parent, ContextoSessao& ctx);
    ~TFrmClientesAuto() override;

    // Client commands.
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void relatorio();
    void cancelar();
    // Vehicle commands.
    void novoVeiculo();
    void alterarVeiculo();
    void confirmarVeiculo();
    // The vehicle of a row of the vehicles list into the vehicle fields; its delete (double click).
    void carregaVeiculo(int linha);
    void excluiVeiculo(int linha);

    // The searches (run on leaving their search texts) and the option buttons.
    void pesquisa();
    void pesquisaVeiculos();
    // Enter and double click on the clients list; double click on the vehicle search list.
    void enterClientes();
    void duploCliqueClientes();
    void duploCliqueVeiculos();
    // The current row of the clients list into the panel, its vehicles and its dossier.
    void CarregaClienteAuto();
    // The client list's current row into the panel again (after a refused write): the vehicle the panel
    // showed stays shown, as stored now, when the client is the same.
    void mostraClienteComoGravado();
    // The vehicles list's row of that policy, or -1.
    int linhaDoVeiculo(const QString& apolice) const;
    void LimpaClienteAuto();
    void LimpaVeiculo();
    void ListaDossie();
    void abreDocumento(const QString& nome);

    // Exit rules.
    bool saiCnpjCpf();
    bool saiApolice();
    bool saiVendedor();
    bool saiSeguradora();
    // Leaving the vehicle's last field ("Seguradora") by keyboard: the focus goes to "Confirmar".
    bool saiUltimoCampoVeiculo();

    // The client on the panel as its fields hold it.
    ClientesAuto::Cliente clienteTela() const;
    bool podeGravar() const { return m_podeGravar; }
    ModeloRegistro* modelo() const { return m_modelo; }
    ModeloRegistro* modeloVeiculos() const { return m_veiculos; }
    ModeloRegistro* modeloConsultaVeiculos() const { return m_consultaVeiculos; }
    ControleModo* modo() const { return m_modo; }

    // How a dossier document is opened (by default the desktop's program for it). Tests record it.
    using Abridor = std::function<bool(const QUrl&)>;
    static void defineAbridor(Abridor abridor);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void instalaConvencoes();
    void carregaListas();
    void pesquisa(QAbstractButton* opcao, const QString& texto);
    void pesquisaVeiculos(QAbstractButton* opcao, const QString& texto);
    void abreClientes(const ClientesAuto::ConsultaSql& consulta);
    void mascaraCnpjCpf(const QString& digitos);
    bool recusa(QWidget* campo, const QString& mensagem, int icone);
    // Leaving a registry list: an empty text passes, a name `busca` does not find is refused with
    // `mensagem`.
    bool saiCadastro(QComboBox* lista, std::optional<int> (*busca)(const QString&), const QString& mensagem);
    void mostraCadastro();
    void fechaEdicaoCliente();

    ContextoSessao& m_ctx;
    ModeloRegistro* m_modelo = nullptr;           // clients list
    ModeloRegistro* m_veiculos = nullptr;         // vehicles of the shown client
    ModeloRegistro* m_consultaVeiculos = nullptr; // vehicle search
    EsqueletoRegistro* m_esq = nullptr;           // the clients' search and the bar
    EsqueletoRegistro* m_esqVeiculos = nullptr;   // the vehicle search
    CamposRegistro m_campos;                      // the client's fields
    ControleModo* m_modo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    bool m_podeGravar = false;
    bool m_veiculoNovo = false;   // the vehicle group's own insert/update mode
    QString m_apoliceSelecionada; // the policy of the vehicle row loaded last
    // That vehicle as loaded (its change or deletion is written only while it is still so); emptied with
    // the vehicle fields.
    RegistroCarregado m_veiculoCarregado;
    QString m_pastaDossie;
    bool m_exibido = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tabConsulta = nullptr;
    QWidget* tabCadastro = nullptr;
    QWidget* tabVeiculos = nullptr;
    QRadioButton *rbcodigo = nullptr, *rbnome = nullptr, *rbcpf = nullptr, *rbchassi = nullptr,
                 *rbgeral = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    // The client's fields.
    QWidget* P_dados = nullptr;
    QLineEdit *EdCodigo = nullptr, *mecgc = nullptr, *ednome = nullptr, *EdEndereco = nullptr,
              *EdBairro = nullptr, *EdCidade = nullptr, *mecep = nullptr, *mefone1 = nullptr,
              *mefone2 = nullptr, *mefone3 = nullptr, *medtnasc = nullptr, *Edemail = nullptr,
              *edrg = nullptr, *meorgao = nullptr, *medtemissao = nullptr;
    QComboBox *cbestado = nullptr, *cbsexo = nullptr;
    // The vehicle's fields.
    QGroupBox* gbveiculos = nullptr;
    QLineEdit *edapolice = nullptr, *meplaca = nullptr, *edchassi = nullptr, *edmodelo = nullptr,
              *edfranquia = nullptr, *meinicio = nullptr, *metermino = nullptr;
    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr, *btConfirmarV = nullptr;
    QTableView* DBGrid2 = nullptr;
    QGroupBox* gbdossie = nullptr;
    QListWidget* ListBox1 = nullptr;
    QRadioButton *rbplaca = nullptr, *rbveiculo = nullptr, *rbnomesegurado = nullptr, *rbgeralv = nullptr;
    QLineEdit* edpesquisav = nullptr;
    QTableView* DBGrid7 = nullptr;
};

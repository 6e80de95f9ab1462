#pragma once
#include "production/individual_auto/core/ControlePropostas.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <functional>
#include <optional>

// "Controle de Propostas": ranges of blank proposal numbers handed to a seller for an insurer (and
// optionally a plan administrator), their listing, the batch write-off against the registered
// proposals (F11 on the list), the spoil of one number (F12 on the list) and the range delete. The
// rules and statements are in core/ControlePropostas.h.
class TFrmControlPropostas : public QDialog {
    Q_OBJECT
public:
    TFrmControlPropostas(QWidget* parent, ContextoSessao& ctx);
    ~TFrmControlPropostas() override;

    // The commands (each shows its own messages and database errors).
    void gravar();
    void excluir();
    void baixaPropostas(); // F11 on the list
    void rasura();         // F12 on the list

    // The exit rules of the three lists; false when the field was refused (focus back in it).
    bool saiVendedor();
    bool saiSeguradora();
    bool saiAdministradora();

    // Whether the user's level allows the commands that write ("1" only lists).
    bool podeAlterar() const { return m_podeAlterar; }
    ModeloRegistro* modelo() const { return m_modelo; }

    QComboBox *cbvendedor = nullptr, *cbseguradora = nullptr, *cbadministradora = nullptr;
    QLineEdit *edinicial = nullptr, *edfinal = nullptr;
    QPushButton *btgravar = nullptr, *btexcluir = nullptr;
    QTableView* DBGrid1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel *lblegenda = nullptr, *lbbaixar = nullptr, *lbrasura = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void carregaListas();
    // The list of the seller and insurer of the combos (and the administrator when `comAdministradora`);
    // "Preencha o Vendedor e a Seguradora!" without a seller.
    void abreLista(bool comAdministradora);
    void reabreLista();
    // A refused field: focus back, then the message.
    bool recusa(QWidget* campo, const QString& mensagem);
    // Leaving a registry list: an empty text passes, a name `busca` does not find is refused with
    // `mensagem`, a name it finds goes on with `depois`.
    bool saiCadastro(QComboBox* lista, std::optional<int> (*busca)(const QString&), const QString& mensagem,
                     const std::function<void()>& depois = {});
    // The codes of the combos' names; a name that matches nothing is refused (message, focus).
    struct Codigos {
        int vendedor = 0;
        int seguradora = 0;
        std::optional<int> administradora;
    };
    std::optional<Codigos> codigosDosCampos(bool comAdministradora = true);
    // The range typed and its owner's codes and names; nothing when refused (the message was shown). A
    // field its kind refuses then throws (ConfereCampos: the slot wrapper shows it).
    struct FaixaDosCampos {
        ControlePropostas::DonoFaixa dono;
        ControlePropostas::FaixaPropostas faixa;
    };
    std::optional<FaixaDosCampos> faixaDosCampos();
    // After a range was written or removed: the list again, the range emptied, the focus on the seller.
    void faixaFeita();
    void gravaFaixa();
    void excluiFaixa();

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ModeloRegistro* m_modelo = nullptr;
    std::optional<ControlePropostas::ConsultaSql> m_lista; // the last listing of a seller and insurer
    bool m_podeAlterar = false;
    bool m_exibido = false;
};

#pragma once
// "Call Center - Atendimento": the seller's own contacts, a new contact (the caller found by telephone
// or registered on the spot), the caller's correction, and the referral e-mail to the chosen branch.
// The rules without a window are in callcenter/core (Atendimento.h).

#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/core/Atendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>

class ModeloAtendimentos;

class TFrmCallCenterAtend : public QDialog {
    Q_OBJECT
public:
    TFrmCallCenterAtend(QWidget* pai, ContextoSessao& contexto);
    ~TFrmCallCenterAtend() override;

    // Commands (the buttons run these through the slot wrapper).
    void filtrar();
    void novo();
    void alterar();
    void gravar();
    void cancelar();
    // Leaving the customer search's telephone, and the caller's telephone.
    void pesquisaCliente();
    void chamadorPorTelefone();
    // The panel from the list's current row.
    void preenchePainel();
    // The contact as the boxes hold it.
    AtendimentoDigitado digitado() const;

    ModeloAtendimentos* lista() const { return m_lista; }
    ControleModo* modo() const { return m_modo; }
    bool modoNovo() const { return m_novo; }

    QPushButton *BitBtn4 = nullptr, *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr,
                *btcancelar = nullptr, *btfiltrar = nullptr;
    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr, *mefoneC = nullptr, *ednomeC = nullptr;
    QWidget* P_Dados = nullptr;
    QLineEdit *mefone1S = nullptr, *ednome = nullptr, *edemailS = nullptr, *edvidas = nullptr,
              *medataN = nullptr, *mehoraN = nullptr, *edvalor = nullptr, *edproposta = nullptr,
              *edcnpj = nullptr, *edobs = nullptr;
    QComboBox *cbtiposolicitacao = nullptr, *cbproduto = nullptr, *cbseguradora = nullptr,
              *cbtipoplano = nullptr, *cbformapagto = nullptr, *cbfilial = nullptr, *cbturno = nullptr,
              *cbvendedor = nullptr, *cborigemvenda = nullptr;
    QRadioButton *rbVendido = nullptr, *rbVendidoN = nullptr, *rbEmNegocia = nullptr;
    QLabel *lbdata = nullptr, *lbcodigo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* memoMSG = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void ligaEventos();
    void carregaListas();
    void limpaAtendimento();
    bool saiNome(QComboBox* caixa, CampoAtendimento campo);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ControleModo* m_modo = nullptr;
    ModeloAtendimentos* m_lista = nullptr;
    ResultadoAtendimento m_resultado;
    bool m_novo = false;
    bool m_exibido = false;
    int m_clientePesquisa = 0; // the caller found by the last customer search
};

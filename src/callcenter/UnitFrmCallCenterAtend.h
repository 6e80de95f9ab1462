#pragma once
// "Call Center - Atendimento": the seller's own contacts, a new contact (the caller found by telephone
// or registered on the spot), the caller's correction, and the referral e-mail to the chosen branch.
// The rules without a window are in callcenter/core (Atendimento.h).

#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/core/Atendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QHash>

class TFrmCallCenterAtend : public TelaAtendimento {
    Q_OBJECT
public:
    TFrmCallCenterAtend(QWidget* pai, ContextoSessao& contexto);
    ~TFrmCallCenterAtend() override;

    // Commands (the buttons run these through the slot wrapper).
    void filtrar() override;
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

    ControleModo* modo() const { return m_modo; }
    bool modoNovo() const { return m_novo; }

    QPushButton *BitBtn4 = nullptr, *btnovo = nullptr, *btgravar = nullptr, *btalterar = nullptr,
                *btcancelar = nullptr, *btfiltrar = nullptr;
    QLineEdit *mefoneC = nullptr, *ednomeC = nullptr;
    QComboBox *cbfilial = nullptr, *cbvendedor = nullptr, *cborigemvenda = nullptr;
    QLabel* lbdata = nullptr;
    QPlainTextEdit* memoMSG = nullptr;

protected:
    void carregaListas() override;

private:
    void montaTela();
    void ligaEventos();
    void limpaAtendimento();
    bool saiNome(QComboBox* caixa, CampoAtendimento campo);
    // The seller box's items: the producers listed now.
    void releVendedores();
    // After a correction refused (the caller changed or deleted by another station since the panel showed
    // it): browsing, the list read again on the same contact, the panel showing it and its caller as
    // stored now (empty when the contact is gone). Nothing typed is kept.
    void mostraComoGravado();

    ControleModo* m_modo = nullptr;
    bool m_novo = false;
    int m_clientePesquisa = 0; // the caller found by the last customer search
    // The products offered while no insurer is chosen: every active product (the name check takes any
    // registered product); choosing an insurer narrows the list to its own active products.
    QStringList m_produtos;
    QHash<QString, int> m_vendedoresListados; // the seller box's items and the producers they stood for
    // The caller the panel shows, as read when the panel was filled from the list's row: Alterar
    // corrects it only while it is still so. Emptied with the panel.
    RegistroCarregado m_chamador;
};

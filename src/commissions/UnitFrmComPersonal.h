#pragma once
// "Comissionamento Personalizado": the producers' commission schedule. Generates rows in bulk for
// every producer (or for the one producer typed), updates the rates of the listed rows in bulk and empties
// the whole schedule. The rules without a window are in commissions/core (ComissaoProdutor.h).

#include "commissions/LinhaTaxas.h"
#include "commissions/core/ComissaoProdutor.h"

#include <memory>
#include <optional>

class TFrmComPersonal : public FormTaxasComissao {
    Q_OBJECT
public:
    TFrmComPersonal(QWidget* pai, ContextoSessao& contexto);
    ~TFrmComPersonal() override;

    // Commands (the buttons run these through the slot wrapper).
    void gerarComissoes();
    void atualizar();
    void excluirComissionamento();

    // Exit rules of the fields (false = refused, the focus went back).
    bool saiFilial();
    bool saiSeguradora();
    bool saiProduto();
    bool saiVendedor();

    // The list with this filter (kept for "Atualizar" and for reopening).
    void abreLista(const FiltroComissaoProdutor& filtro);
    const FiltroComissaoProdutor& filtroLista() const { return m_filtro; }
    ModeloRegistro* lista() const { return m_lista; }

    QLineEdit* edvendedor = nullptr;
    QLabel* lbfornecedor = nullptr;
    QComboBox* cbproduto = nullptr;
    QPushButton *btnovo = nullptr, *btgravar = nullptr, *btexcluir = nullptr, *btcancelar = nullptr;
    QProgressBar* Gauge1 = nullptr;

protected:
    // The lists, then the whole schedule.
    void carrega() override;

private:
    void montaTela();
    void ligaEventos();
    // The codes of the fields that are filled and name a row (nullopt otherwise).
    std::optional<int> filialEscolhida() const;
    std::optional<int> seguradoraEscolhida() const;
    std::optional<int> vendedorDigitado() const;
    // The eight rates typed; a text that is no number is refused with the focus on its field.
    TaxasComissao leTaxas() const;

    ModeloRegistro* m_lista = nullptr;
    FiltroComissaoProdutor m_filtro;
    std::unique_ptr<ChamadorConsulta> m_chamador;
};

#pragma once
// The "&Consulta" tab of the receivables screen: the options and the layouts' check boxes, the filters
// in P_filtros, the totals, the grid DBGrid1 over DocReceberGeral with its colours and legend, and the
// tab's commands: the search, the listings, F5 (the documents' branch), F12 (invoice and policy
// links) and the popup deletion. It builds its widgets into the screen's fields (TFrmReceber's
// members).

#include "receivables/core/PesquisaReceber.h"
#include "routines/Dinheiro.h"

#include <QWidget>

class FiltroConvencoes;
class TFrmReceber;
class Taxa;

class AbaConsultaReceber : public QWidget {
    Q_OBJECT
public:
    explicit AbaConsultaReceber(TFrmReceber& f);
    // The field rules and keys of the tab.
    void instalaConvencoes(FiltroConvencoes* conv);

    // "Con&sultar" and "Re&latório" (the insurer totals, the listing or a layout, by the check boxes
    // and the option).
    void consultar();
    void relatorio();
    // The filters as typed.
    TextosFiltroReceber textosFiltro() const;
    void mudaFilial();      // F5
    void teclaF12Grade();   // F12 on the grid or the branch list
    void teclaF12Fatura();  // F12 in "Fatura"
    void excluiDaApolice(); // "Excluir Documentos a Receber da Apólice"
    bool saiImposto();
    // The stored tax percentage into "Imposto (%)" ("0" when it is none).
    void mostraImposto(const Taxa& percentual);
    bool saiClienteI();
    // The unit's totals of the last search.
    Dinheiro totalVencidos() const { return m_vencidos; }
    Dinheiro totalAVencer() const { return m_aVencer; }

private:
    bool guardaImpostoDigitado(); // the typed tax stored at the full finance level (as its exit does)
    int comandos() const;         // ComandosReceber of the user

    TFrmReceber& m_f;
    Dinheiro m_vencidos, m_aVencer;
    std::optional<int> m_filialDaPesquisa; // the branch the search that filled the grid named
    QString m_impostoGuardado; // the rate "Imposto (%)" was last shown or stored with (Taxa::texto)
};

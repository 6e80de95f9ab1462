#pragma once
// "Call Center - Consulta": the contacts of a period by record or appointment date with their filters,
// coloured by the state of the appointment; a record panel where a contact and its caller are
// completed ("Atualizar Registro"); the delete at level "5"; the printed list or the workbook. The
// rules without a window are in callcenter/core (ConsultaAtendimento.h).

#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/core/ConsultaAtendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QVariantMap>

class ModeloAtendimentos;

// The printed list: A4 landscape, the seventeen columns, "QTD:" and "Total Geral" (lives and value).
Relatorio::Definicao DefinicaoRelatorioCallCenter(const QString& titulo);

class TFrmCallCenterCons : public QDialog {
    Q_OBJECT
public:
    TFrmCallCenterCons(QWidget* pai, ContextoSessao& contexto);
    ~TFrmCallCenterCons() override;

    // Commands (the buttons run these through the slot wrapper).
    void filtrar();
    void excluir(int linha);
    void visualizar();
    void atualizar();
    void relatorio();
    // The filter bar as typed.
    FiltroConsultaAtendimento filtro() const;
    // The record panel as typed.
    AtendimentoEditado editado() const;

    ModeloAtendimentos* lista() const { return m_lista; }
    // The text colour of a row.
    QColor corLinha(int linha) const;

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QRadioButton *rbCadastro = nullptr, *rbAgendamento = nullptr;
    QComboBox *cborigem = nullptr, *cbresultado = nullptr, *cbvendedor = nullptr, *cbturnoII = nullptr,
              *cbprodutoII = nullptr, *cbfilial = nullptr, *cbcia = nullptr;
    QPushButton *btfiltrar = nullptr, *btrelatorio = nullptr, *btvis = nullptr, *btgravar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QLabel *lbcliente = nullptr, *lbvendedor = nullptr, *lbcodigo = nullptr;
    QLineEdit *medata = nullptr, *medataA = nullptr, *mefone1S = nullptr, *ednome = nullptr,
              *edemailS = nullptr, *edvidas = nullptr, *medataN = nullptr, *mehoraN = nullptr,
              *edvalor = nullptr, *edproposta = nullptr, *edcnpj = nullptr, *edobs = nullptr;
    QRadioButton *rbchat = nullptr, *rbContrate = nullptr, *rbMeLigue = nullptr, *rbLigacao = nullptr,
                 *rbSmartzap = nullptr;
    QRadioButton *rbVendido = nullptr, *rbVendidoN = nullptr, *rbEmNegocia = nullptr;
    QComboBox *cbtiposolicitacao = nullptr, *cbproduto = nullptr, *cbseguradora = nullptr,
              *cbtipoplano = nullptr, *cbformapagto = nullptr, *cbturno = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void ligaEventos();
    void carregaListas();
    void preenchePainel(int linha);
    bool confereNome(QComboBox* caixa, CampoAtendimento campo);

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ModeloAtendimentos* m_lista = nullptr;
    ResultadoAtendimento m_resultado;
    ComandoAtendimento m_comando; // the list's statement
    bool m_exibido = false;
};

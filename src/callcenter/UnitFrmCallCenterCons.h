#pragma once
// "Call Center - Consulta": the contacts of a period by record or appointment date with their filters,
// coloured by the state of the appointment; a record panel where a contact and its caller are
// completed ("Atualizar Registro"); the delete at level "5"; the printed list or the workbook. The
// rules without a window are in callcenter/core (ConsultaAtendimento.h).

#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/core/ConsultaAtendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QDateTime>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace Relatorio {
struct Documento;
} // namespace Relatorio

// The printed list: A4 landscape, the seventeen columns, "QTD:" and "Total Geral" (lives and value).
Relatorio::Definicao DefinicaoRelatorioCallCenter(const QString& titulo);
// That list laid out over the rows of ConsultaAtendimentosEmLotes, each read when a page needs it.
Relatorio::Documento DocumentoRelatorioCallCenter(std::shared_ptr<const LinhasEmLotes> linhas,
                                                  const QString& titulo,
                                                  const QDateTime& momento = QDateTime::currentDateTime());

class TFrmCallCenterCons : public TelaAtendimento {
    Q_OBJECT
public:
    TFrmCallCenterCons(QWidget* pai, ContextoSessao& contexto);
    ~TFrmCallCenterCons() override;

    // Commands (the buttons run these through the slot wrapper).
    void filtrar() override;
    void excluir(int linha);
    void visualizar();
    void atualizar();
    void relatorio();
    // After a write refused because another station changed the contact or its caller: the list read
    // again, the panel (when open) showing the contact as stored now, or the list when it is gone.
    void mostraComoGravado();
    // The filter bar as typed.
    FiltroConsultaAtendimento filtro() const;
    // The record panel as typed.
    AtendimentoEditado editado() const;

    // The text colour of a row.
    QColor corLinha(int linha) const;

    QRadioButton *rbCadastro = nullptr, *rbAgendamento = nullptr;
    QComboBox *cborigem = nullptr, *cbresultado = nullptr, *cbvendedor = nullptr, *cbturnoII = nullptr,
              *cbprodutoII = nullptr, *cbfilial = nullptr, *cbcia = nullptr;
    QPushButton *btfiltrar = nullptr, *btrelatorio = nullptr, *btvis = nullptr, *btgravar = nullptr;
    QLabel *lbcliente = nullptr, *lbvendedor = nullptr;
    QLineEdit *medata = nullptr, *medataA = nullptr;
    QRadioButton *rbchat = nullptr, *rbContrate = nullptr, *rbMeLigue = nullptr, *rbLigacao = nullptr,
                 *rbSmartzap = nullptr;

protected:
    void carregaListas() override;

private:
    void montaTela();
    void ligaEventos();
    void preenchePainel(int linha);
    bool confereNome(QComboBox* caixa, CampoAtendimento campo);

    ComandoAtendimento m_comando; // the list's statement
    // The contact the panel shows as the list read it, and its caller as the panel read it: "Atualizar
    // Registro" writes only while both are still so (the list is read again when the panel closes).
    RegistroCarregado m_carregado, m_chamadorCarregado;
    std::optional<ConsultaEmLotes> m_consultaRelatorio; // the same rows, for the printed list
};

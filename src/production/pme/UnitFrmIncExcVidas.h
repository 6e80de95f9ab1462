#pragma once
// "Inclusão / Exclusão de Vida": the requests that add lives to or take lives off a company contract,
// listed by kind, period, insurer and company; their entry, change and delete; the printed list; and
// the commission anticipation of a request. The rules without a window are in
// production/pme/core (IncExcVidas.h).

#include "production/pme/core/IncExcVidas.h"
#include "ui/DeclaracoesTela.h"

#include <QDateTime>
#include <QDialog>
#include <memory>
#include <optional>

namespace Relatorio {
class Definicao;
struct Documento;
} // namespace Relatorio

class TFrmIncExcVidas : public QDialog {
    Q_OBJECT
public:
    TFrmIncExcVidas(QWidget* pai, ContextoSessao& contexto);
    ~TFrmIncExcVidas() override;

    void filtrar();
    void novo();
    void alterar();
    void gravar();
    void excluir();
    void relatorio();
    void anteciparComissao();
    IncExcDigitado digitado() const;
    ModeloRegistro* lista() const { return m_lista; }
    ControleModo* modo() const { return m_modo; }
    // The text and background colours of a row.
    QColor corTexto(int linha) const;
    QColor corFundo(int linha) const;

    QRadioButton *rbinc = nullptr, *rbexc = nullptr;
    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr, *ednomeempresaII = nullptr;
    QComboBox* cbseguradoraII = nullptr;
    QPushButton* btfiltrar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QComboBox *cbseguradora = nullptr, *cbstatus = nullptr;
    QLineEdit *medata = nullptr, *edprocesso = nullptr, *ednomeempresa = nullptr, *edtitular = nullptr,
              *ednome = nullptr, *mecpf = nullptr, *medtnasc = nullptr, *edidade = nullptr,
              *edvalor = nullptr, *edncartao = nullptr;
    QPushButton *BitBtn4 = nullptr, *btcalcular = nullptr, *btnovo = nullptr, *btgravar = nullptr,
                *btalterar = nullptr, *btexcluir = nullptr, *btrelatorio = nullptr, *btcancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    void ligaEventos();
    void preenche();
    void limpa();
    int codigoAtual() const;
    // The request of the list's current row as the list read it: what a change or a deletion of
    // codigoAtual() compares with (the list is read again after each of this screen's writes).
    RegistroCarregado carregadaAtual() const;

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ControleModo* m_modo = nullptr;
    ModeloRegistro* m_lista = nullptr;
    std::optional<ConsultaEmLotes> m_consultaRelatorio; // the list's rows as last filtered, for the report
    bool m_novo = true;
    bool m_exibido = false;
};

// The printed list (A4 landscape) for its rows: "QTD:" and "Total Geral".
Relatorio::Definicao DefinicaoRelatorioIncExc(const QString& titulo);
// That list laid out over the rows of ConsultaIncExcEmLotes, each read when a page needs it.
Relatorio::Documento DocumentoRelatorioIncExc(std::shared_ptr<const LinhasEmLotes> linhas,
                                              const QString& titulo,
                                              const QDateTime& momento = QDateTime::currentDateTime());

#pragma once
#include "access/ConsultaRastro.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QPair>
#include <QVariantList>
#include <optional>

class ModeloRastro;

// Most rows the viewer's grid lists; a filter that reaches it asks for a narrower one.
constexpr int LimiteGradeRastro = 1000;

// The audit rows of the filter, ordered by date and operator (columns data, hora, operador, rotina,
// favorecido, valor, operacao, historico, obs); at most `limite` rows when it is positive. Throws
// ErroBanco.
Relatorio::Linhas ConsultaRastro(const FiltroRastro& filtro, int limite = 0);
// The report of a filter, its rows read a batch at a time as its pages need them. Throws ErroBanco.
Relatorio::Documento DocumentoRastro(const FiltroRastro& filtro, const QString& titulo,
                                     const QDateTime& momento = QDateTime::currentDateTime());
// "Rastro no Período de " + the initial date text + " à " + the final date text.
QString TituloRastro(const QString& inicial, const QString& final);
// The audit report: one group per operator and day, one line per row.
Relatorio::Definicao RelatorioRastro(const QString& titulo);

// The audit viewer ("Auditoria"): lists the audit rows of a period with optional filters and prints
// them grouped by operator and day.
class TFrmRastro : public QDialog {
    Q_OBJECT
public:
    TFrmRastro(QWidget* parent, ContextoSessao& ctx);
    ~TFrmRastro() override;

    // "&Filtrar": reads the filters and lists the matching rows. Nothing happens while a date is empty.
    void filtra();
    // "&Relatório": previews the report over the rows of the last filter (read again, as its pages need
    // them, when the grid stopped at its limit).
    void relatorio();

    // The rows the grid lists (at most LimiteGradeRastro).
    const Relatorio::Linhas& linhas() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaOperadores();

    ContextoSessao& m_ctx;
    QLineEdit* m_dataInicial = nullptr;
    QLineEdit* m_dataFinal = nullptr;
    QComboBox* m_operador = nullptr;
    QComboBox* m_operacao = nullptr;
    QLineEdit* m_rotina = nullptr;
    QLineEdit* m_historico = nullptr;
    QLineEdit* m_valor = nullptr;
    QLineEdit* m_obs = nullptr;
    QPushButton* m_filtrar = nullptr;
    QPushButton* m_relatorio = nullptr;
    QTableView* m_grade = nullptr;
    ModeloRastro* m_modelo = nullptr;
    QString m_inicialFiltrada; // the period of the rows listed, as typed
    QString m_finalFiltrada;
    bool m_filtrou = false;
    FiltroRastro m_filtro;   // the last filter run
    bool m_limitada = false; // the grid stopped at its limit
    QLabel* m_limite = nullptr;
};

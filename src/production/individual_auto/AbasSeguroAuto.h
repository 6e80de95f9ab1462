#pragma once
// The "Histórico" and "Sinistro" tabs of the auto-line policies screen (TFrmProducao). Each shows the
// proposal, policy and insured of the policy the screen's panel holds, a line of entry fields and the
// policy's rows; the screen creates them on its page control and reloads them when its panel changes.

#include "ui/DeclaracoesTela.h"

#include <QWidget>

class AbaSeguro : public QWidget {
    Q_OBJECT
public:
    // The header: the policy's proposal, policy number and insured.
    QLabel *lbproposta, *lbapolice, *lbnomesegurado;

    // The policy the panel shows (`codigo` below 1: none): the header and the tab's list.
    void mostra(int codigo, const QString& proposta, const QString& apolice, const QString& segurado);

protected:
    // Adds the tab `titulo` to `paginas` with its header; the header labels' names end in `sufixo`.
    AbaSeguro(QTabWidget* paginas, const QString& titulo, const char* sufixo);
    // The policy's rows into the tab's list, emptied before.
    virtual void carrega(int codigo) = 0;

    // A read-only list named `nome` with the columns `colunas`, one row selected at a time.
    QTableWidget* grade(const char* nome, const QStringList& colunas);

    QVBoxLayout* m_layout;
};

// "Histórico": the notes of the policy, a note with its date and time added by "Incluir".
class AbaHistoricoSeguro : public AbaSeguro {
    Q_OBJECT
public:
    explicit AbaHistoricoSeguro(QTabWidget* paginas);

    QLineEdit *edobservacao, *medataobs, *mehoraobs;
    QPushButton *btincluir, *btsairhist;
    QTableWidget* DBGrid3;

private:
    void carrega(int codigo) override;
};

// "Sinistro": the claims of the policy, a claim added by "Inserir".
class AbaSinistroSeguro : public AbaSeguro {
    Q_OBJECT
public:
    explicit AbaSinistroSeguro(QTabWidget* paginas);

    QLineEdit* medatasinistro;
    QComboBox *cbtiposinistro, *cbstatussinistro;
    QLineEdit *mepgtosinistro, *edvlrpago;
    QComboBox* cbutilizado;
    QPushButton* btinserir;
    QTableWidget* DBGrid2;

private:
    void carrega(int codigo) override;
};

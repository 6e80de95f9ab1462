#pragma once
// The human-resources tabs of the people registry: "Empréstimo" (the employee's loan account and its
// statement), "Faltas" (absences), "Horas Extras" (overtime) and "Funcionário/Filial" (giving producers
// a branch). The registry creates them on its page control and tells them which row it shows.
//
// Entries are stored when the last entry field of a tab is left, while the tab shows an employee;
// a double click on a list row deletes it after a question. The user's `rh` level decides: entries
// where it allows "Novo" in the registry's table, deletes where it allows "Excluir", read-only tabs
// otherwise; the loan list and its statement only at "5". "Atualizar" of the branch tab follows
// "Alterar" of the level the registry was opened under.

#include "registries/core/Fornecedores.h"
#include "registries/core/RegistrosFuncionario.h"
#include "ui/DeclaracoesTela.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QDate;

class AbasFuncionario : public QObject {
    Q_OBJECT
public:
    // Adds the four tabs to `paginas`. `convencoes` is the registry's filter; `sair` is the registry's
    // "Sair" (cancel or close), run by the "Sair" buttons of the three employee tabs.
    AbasFuncionario(QTabWidget* paginas, FiltroConvencoes* convencoes, ContextoSessao& contexto,
                    std::function<void()> sair);

    // When the registry is shown: the branch names of the branch tab and the user's levels (`area`
    // is the level column the registry was opened under).
    void mostraForm(const QString& area);
    // The row the registry shows (0 and an empty name: none): the tabs' labels and lists.
    void defineFuncionario(int codigo, const QString& nome);
    int funcionario() const { return m_codigo; }

    // "Relatório" of the loan tab: the statement of the shown employee; nothing when the list is empty.
    void imprimeExtrato();
    // "Geral" of the branch tab: the producers by name.
    void listaProdutores();
    // "Atualizar" of the branch tab.
    void atualizaFilial();

signals:
    // "Atualizar" gave producer `produtor` the branch `empresa` (the registry's row of that producer
    // holds it from now on).
    void filialDefinida(int produtor, int empresa);

private:
    QWidget* montaEmprestimo();
    QWidget* montaFaltas();
    QWidget* montaHorasExtras();
    QWidget* montaFilial();
    void ligaEventos();
    void recarrega();

    bool saiValorEmprestimo();
    bool saiQuantidadeFalta();
    bool saiJustificativa();
    bool gravaFalta(bool justificada);
    bool saiQuantidadeHoras();
    // The date of an entry; an invalid one is refused with its message (focus into the field).
    bool dataDoLancamento(QLineEdit* campo, QDate& data);
    // The quantity of an entry; a text that holds no number is refused with its message.
    bool quantidade(QLineEdit* campo, double& valor);
    enum class Lista { Emprestimos, Faltas, HorasExtras };
    void exclui(Lista lista, QTableView* grade);

    QWidget* janela() const;

    QTabWidget* m_paginas;
    FiltroConvencoes* m_conv;
    ContextoSessao& m_ctx;
    std::function<void()> m_sair;
    int m_codigo = 0;
    QString m_nome;
    bool m_inclui = false, m_exclui = false, m_rhCompleto = false;

    // Empréstimo.
    QLabel *lbcodigoI = nullptr, *lbnomeI = nullptr;
    QWidget* P_emprestimo = nullptr;
    QLineEdit *medataE = nullptr, *edvalorE = nullptr;
    QRadioButton *rbc = nullptr, *rbd = nullptr;
    QTableView* DBGrid2 = nullptr;
    QStandardItemModel* m_emprestimos = nullptr;
    QList<LancamentoEmprestimo> m_emprestimosListados; // as the list read them: what a delete compares
    QPushButton *BitBtn2 = nullptr, *BitBtn8 = nullptr;
    // Faltas.
    QLabel *lbcodigoII = nullptr, *lbnomeII = nullptr;
    QWidget* P_faltas = nullptr;
    QLineEdit *medatafalta = nullptr, *edqtdF = nullptr, *edobsF = nullptr;
    QRadioButton *rbfalta = nullptr, *rbfaltaJ = nullptr;
    QTableView* DBGrid3 = nullptr;
    QStandardItemModel* m_faltas = nullptr;
    QPushButton* BitBtn5 = nullptr;
    // Horas Extras.
    QLabel *lbcodigoIII = nullptr, *lbnomeIII = nullptr;
    QWidget* P_horas = nullptr;
    QLineEdit *medataHE = nullptr, *edqtdHE = nullptr;
    QTableView* DBGrid4 = nullptr;
    QStandardItemModel* m_horas = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // Funcionário/Filial.
    QRadioButton* RadioButton5 = nullptr;
    QTableView* DBGrid5 = nullptr;
    ModeloRegistro* m_produtores = nullptr;
    QComboBox* cbfilial2 = nullptr;
    QPushButton *BitBtn7 = nullptr, *BitBtn6 = nullptr;
};

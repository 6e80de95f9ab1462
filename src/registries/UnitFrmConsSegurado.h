#pragma once
// The insured-person search: the insured persons and companies of the proposals (`seguros_clientes`)
// by part of the name or by CNPJ/CPF, with their contact data. It only reads. Opened from the menu as
// a plain search, and by F10 in the producer-account form as its pick list (ConsultaF10.h).

#include "registries/core/Segurados.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class TFrmConsSegurado : public QDialog {
    Q_OBJECT
public:
    // The sign-in context is taken as every form takes it; the search needs nothing of it.
    TFrmConsSegurado(QWidget* pai, ContextoSessao& contexto);
    ~TFrmConsSegurado() override;

    // The current row of the grid, or nullptr when nothing is listed.
    const QSqlRecord* linhaAtual();

private:
    void pesquisa();
    void geral();
    void retornoGrade();
    void abre(OpcaoSegurado opcao, const QString& texto);

    ModeloRegistro* m_modelo = nullptr;
    FiltroConvencoes* m_conv = nullptr;
    QSqlRecord m_linha;

    QRadioButton *rbnome = nullptr, *rbcnpj = nullptr, *rbgeral = nullptr;
    QLineEdit* edpesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lbLimite = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

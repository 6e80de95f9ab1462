#pragma once
// The data tabs of the people registry (TFrmCadFornecedores): the general data panel and the employee
// data tab, each building its fields and moving a row's values into them and back.

#include "ui/DeclaracoesTela.h"

#include <QList>
#include <QWidget>

struct DadosFornecedor;
class QSqlRecord;

// "Dados Gerais": the fields every row has (P_dados).
class PainelDadosGerais : public QWidget {
    Q_OBJECT
public:
    explicit PainelDadosGerais(QWidget* pai);

    // The row's values into the fields (the plan account is the form's, with its description).
    void preenche(const QSqlRecord& r);
    void limpa();
    // The fields' values into `d` (not the plan account's description nor the branch).
    void copiaPara(DadosFornecedor& d) const;
    // The first letter of the type combo ("F", "J") or empty.
    QString letraTipo() const;
    // Each field's kind and caption, checked when it is left (ui/TiposCampo.h).
    void declaraCampos(FiltroConvencoes* conv);

    QLineEdit* EdCodigo = nullptr;
    QComboBox* cbtipo = nullptr;
    QLineEdit *mecgc = nullptr, *edie = nullptr, *edim = nullptr, *mecpf = nullptr, *edrg = nullptr,
              *meorgao = nullptr;
    QLineEdit *ednome = nullptr, *edfantasia = nullptr, *EdContato = nullptr, *EdEndereco = nullptr,
              *EdBairro = nullptr, *EdCidade = nullptr;
    QComboBox* cbestado = nullptr;
    QLineEdit *mecep = nullptr, *mefone1 = nullptr, *mefone2 = nullptr, *mefone3 = nullptr,
              *Edemail = nullptr, *edhome = nullptr;
    QLineEdit* edplanoconta = nullptr;
    QLabel* lbplanoconta = nullptr;
    QLineEdit* EdFuncao = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

// "Dados Funcionário": the tab (TabFuncionario) with its command bar (Panel2), the code and name of
// the row shown, and the employee fields (P_dadosF).
class AbaDadosFuncionario : public QWidget {
    Q_OBJECT
public:
    AbaDadosFuncionario();

    // The row's values into the fields; salary and bonus only with `rhCompleto` (else cleared).
    void preenche(const QSqlRecord& r, bool rhCompleto);
    void limpa();
    void copiaPara(DadosFornecedor& d) const;
    // Each field's kind and caption, checked when it is left (ui/TiposCampo.h); the branch list's
    // registry check is the form's.
    void declaraCampos(FiltroConvencoes* conv);

    QWidget* P_dadosF = nullptr;
    QList<QPushButton*> navegacao; // |< < > >|
    QPushButton *btgravarF = nullptr, *btalterarF = nullptr, *btcancelarF = nullptr;
    QLabel *lbcodigo = nullptr, *lbnome = nullptr;
    QLineEdit* edapelido = nullptr;
    QComboBox* cbsituacao = nullptr;
    QLineEdit *medtnasc = nullptr, *edpai = nullptr, *edmae = nullptr, *edinss = nullptr, *Edfilhos = nullptr,
              *Eddependentes = nullptr;
    QComboBox* cbsexo = nullptr;
    QLineEdit *medtadmissao = nullptr, *medtdemissao = nullptr, *eddepartamento = nullptr, *Edctps = nullptr,
              *EdPsaude = nullptr;
    QLineEdit *Edcnh = nullptr, *edtipocnh = nullptr, *medtcnh = nullptr;
    QLineEdit *edsalario = nullptr, *edpremio = nullptr;
    QLineEdit *edbanco = nullptr, *edagencia = nullptr, *edcc = nullptr;
    QCheckBox* chtipocc = nullptr;
    QComboBox* cbfilial = nullptr;
    QCheckBox* chComPME = nullptr;
    QLineEdit *edramal = nullptr, *edcomR = nullptr, *edvidaR = nullptr;
};

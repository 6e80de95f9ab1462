#pragma once
// The widget builders the call-center screens share (TFrmCallCenterAtend, TFrmCallCenterCons,
// TFrmCallCenterABC, TFrmComCallCenter), their contacts' grid, the parts of the contact panel both contact
// screens show and the screen both stand on.

#include "callcenter/core/Atendimento.h"
#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class ModeloAtendimentos;
struct AtendimentoEditado;

// An editable list named `nome` in capitals that takes only its items, with `itens` and no text.
QComboBox* ListaAtendimento(QWidget* pai, const char* nome, const QStringList& itens = {});
// The list's items become `itens`, with no text.
void ItensEmBranco(QComboBox* c, const QStringList& itens);
QRadioButton* RadioAtendimento(QWidget* pai, const char* nome, const QString& texto);
// A field and the caption that stands above it.
struct CampoRotulado {
    const char* rotulo;
    QWidget* campo;
};
// Puts each caption above its field in `grade`, in order from column `coluna`: captions on row 0 and
// fields on row 1, or, when `porLinha` is given, that many to a pair of rows. Returns the column after
// the last field of a single pair of rows.
int RotulosAcima(QGridLayout* grade, QWidget* pai, std::initializer_list<CampoRotulado> campos,
                 int coluna = 0, int porLinha = 0);
// The buttons at the foot of a screen, at its right: "btrelatorio" (`texto`, hint `dica`), which runs
// `executa` through the slot wrapper, and "BitBtn1" ("Sair", hint "Cancelar"), which rejects the screen.
QHBoxLayout* BotoesAtendimento(QDialog* form, const QString& texto, const QString& dica,
                               const std::function<void()>& executa);
// One button of a group: the member it is kept in, its object name and its caption.
struct BotaoGrupo {
    QRadioButton*& botao;
    const char* nome;
    const char* texto;
};
// The group box `titulo` with these buttons side by side, in order, none checked.
QGroupBox* GrupoAtendimento(QWidget* pai, const QString& titulo, std::initializer_list<BotaoGrupo> botoes);
// What a contacts' screen does when first shown (`exibido` false, then true): `carrega` fills its lists,
// the period becomes today and `filtra` lists it (an error is shown and the screen stays open).
void ListaDoDia(bool& exibido, QWidget* janela, QLineEdit* inicial, QLineEdit* final,
                const std::function<void()>& carrega, const std::function<void()>& filtra);
// The grid "DBGrid1" over `modelo` with these columns of the contacts' list (`campos`: their names apart
// by blanks, in order): each captioned as in `proprias` (field, caption) when there, else as every
// contacts' grid captions it.
QTableView* GradeAtendimentos(QWidget* pai, ModeloAtendimentos* modelo, const char* campos,
                              const QList<QPair<QString, QString>>& proprias);

// The contact's result: "Vendido" ("rbVendido"), "Não Vendido" ("rbVendidoN") and "Em Negociação"
// ("rbEmNegocia") in the group "Resultado do Atendimento".
struct ResultadoAtendimento {
    QRadioButton *vendido = nullptr, *naoVendido = nullptr, *emNegociacao = nullptr;

    QGroupBox* cria(QWidget* pai);
    // Checks the button of a stored result ("V", "N", "E"); any other leaves them as they are.
    void marca(const QString& resultado);
    // No button checked.
    void desmarca();
    // The stored result of the checked button, empty when none is.
    QString marcado() const;
};

// The caller `codigo` into the panel's name, telephone (through its mask) and e-mail, or the three
// emptied when there is no such caller; returns the caller.
ChamadorAtendimento MostraChamador(int codigo, QLineEdit* nome, QLineEdit* telefone, QLineEdit* email);
// A telephone typed bare and shown through its mask: on entry its digits (at most 11), on exit the mask
// (14 characters), then `depois` when given.
void CampoTelefoneAtendimento(FiltroConvencoes* conv, QLineEdit* telefone,
                              const std::function<void()>& depois = {});
// A CPF/CNPJ typed bare and shown through its mask; `aoEntrar` runs after the entry's digits.
void CampoCpfCnpjAtendimento(FiltroConvencoes* conv, QLineEdit* cpfCnpj,
                             const std::function<void()>& aoEntrar = {});
// A stored name shown in a list of the contact's panel: an editable list shows it and keeps it among its
// items (a name no longer offered, such as an inactive product, is still the contact's own choice); a
// list that takes no typing chooses the item of that text, or none.
void MostraNaLista(QComboBox* lista, const QString& texto);
// The end of a list's exit rule: true when the name is `cadastrado`; else the focus back on `caixa`, the
// message that the name is not registered, and false.
bool AceitaNomeAtendimento(QWidget* janela, QComboBox* caixa, CampoAtendimento campo, bool cadastrado);

// The screen of the contacts (TFrmCallCenterAtend, TFrmCallCenterCons): the period, the contacts' grid
// and the contact panel's fields both show; each screen makes and lays them out in its own order. The
// first time it shows, its lists are filled and today's contacts listed (ListaDoDia).
class TelaAtendimento : public QDialog {
    Q_OBJECT
public:
    // "Filtrar": the contacts of the period.
    virtual void filtrar() = 0;
    ModeloAtendimentos* lista() const { return m_lista; }

    QLineEdit *medatainicial = nullptr, *medatafinal = nullptr;
    QTableView* DBGrid1 = nullptr;
    QWidget* P_Dados = nullptr;
    QLabel* lbcodigo = nullptr;
    QLineEdit *mefone1S = nullptr, *ednome = nullptr, *edemailS = nullptr, *edvidas = nullptr,
              *medataN = nullptr, *mehoraN = nullptr, *edvalor = nullptr, *edproposta = nullptr,
              *edcnpj = nullptr, *edobs = nullptr;
    QComboBox *cbtiposolicitacao = nullptr, *cbproduto = nullptr, *cbseguradora = nullptr,
              *cbtipoplano = nullptr, *cbformapagto = nullptr, *cbturno = nullptr;
    QRadioButton *rbVendido = nullptr, *rbVendidoN = nullptr, *rbEmNegocia = nullptr;

protected:
    TelaAtendimento(QWidget* pai, ContextoSessao& contexto) : QDialog(pai), m_ctx(contexto) {}
    void showEvent(QShowEvent* e) override;
    virtual void carregaListas() = 0;
    // The group of the contact's result, in the panel.
    QGroupBox* criaResultado();
    // The panel's fields both contacts' records hold, as typed (telephone, hour and CPF/CNPJ as digits).
    void lePainel(AtendimentoDigitado& a) const;
    void lePainel(AtendimentoEditado& a) const;

    ContextoSessao& m_ctx;
    FiltroConvencoes* m_conv = nullptr;
    ModeloAtendimentos* m_lista = nullptr;
    ResultadoAtendimento m_resultado;
    bool m_exibido = false;
};

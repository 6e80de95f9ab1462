// The "Titular" and "Dependentes" tabs of the company health-plan form and its "Antecipar Comissão"
// button: the lives of the loaded contract. Kept apart from the company tab's unit for its size.
#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/AntecipacaoPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The lives tabs of the company proposal screen, "Titular" and "Dependentes": their headers, panels
// and buttons.

namespace {

// Built once as a function-local static and returned by reference; index 0 is "MASCULINO" and 1 is
// "FEMININO".
const QStringList& opcoesSexo() {
    static const QStringList l = {QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")};
    return l;
}

// Index 0 is "NÃO", the entry carenciaConvenio selects so both panels start without carência.
const QStringList& opcoesCarencia() {
    static const QStringList l = {QStringLiteral("NÃO"), QStringLiteral("SIM")};
    return l;
}

// A length of 0 or less keeps Qt's default maximum length. Text is converted to upper case unless
// `maiusculas` is false; callers pass false where they apply Minusculas instead, as for e-mail and
// convênio.
QLineEdit* texto(QWidget* pai, int tamanho, const char* nome, bool maiusculas = true) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculas)
        Maiusculas(e);
    return e;
}

// The items are added first because adding to an empty QComboBox selects index 0. Setting the
// index to -1 afterwards leaves the field blank until the user picks an entry.
QComboBox* lista(QWidget* pai, const QStringList& itens, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

// The input mask alone limits length and characters, so no maximum length or case conversion is
// set here.
QLineEdit* mascara(QWidget* pai, const char* m, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QString::fromLatin1(m));
    return e;
}

// White bold text, so the label reads on the header's navy background.
QLabel* rotuloCabecalho(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    return l;
}

// The navy header panel of both tabs: "CNPJ:", "Nome:", "Proposta:".
QFrame* cabecalho(QWidget* pai, QLabel*& cnpj, QLabel*& nome, QLabel*& proposta, const char* sufixo) {
    auto* f = new QFrame(pai);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("QFrame { background-color: navy; } QLabel { color: white; }"));
    auto* l = new QHBoxLayout(f);
    // With an empty `sufixo` the names are lbcnpj, lbnomesegurado and lbproposta. With "T" they
    // become lbcnpjT and so on, matching the header members of each tab.
    const auto nomeDe = [sufixo](const char* base) { return QByteArray(base) + sufixo; };
    cnpj = rotuloCabecalho(f, nomeDe("lbcnpj").constData());
    nome = rotuloCabecalho(f, nomeDe("lbnomesegurado").constData());
    proposta = rotuloCabecalho(f, nomeDe("lbproposta").constData());
    l->addWidget(new QLabel(QStringLiteral("CNPJ:"), f));
    l->addWidget(cnpj);
    l->addWidget(new QLabel(QStringLiteral("Nome:"), f));
    // Stretch factor 1 gives the name label all spare width, while CNPJ and Proposta keep their
    // natural size.
    l->addWidget(nome, 1);
    l->addWidget(new QLabel(QStringLiteral("Proposta:"), f));
    l->addWidget(proposta);
    return f;
}

// A lives tab `titulo` of `paginas`: the navy header (its labels named with `sufixo`) over the list
// `grade`, named `nomeGrade`, which takes the height left. Returns the tab's layout, where the data panel
// and the buttons go next.
QVBoxLayout* abaVidas(QTabWidget* paginas, const QString& titulo, QWidget*& aba, QLabel*& cnpj, QLabel*& nome,
                      QLabel*& proposta, const char* sufixo, QTableView*& grade, const char* nomeGrade) {
    // The page is created without a parent; addTab reparents it to the tab widget, which then owns
    // it.
    aba = new QWidget;
    paginas->addTab(aba, titulo);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(cabecalho(aba, cnpj, nome, proposta, sufixo));
    grade = new QTableView(aba);
    grade->setObjectName(QLatin1String(nomeGrade));
    l->addWidget(grade, 1);
    return l;
}

// The data panel of a lives tab, filled a row at a time: each field after its label, `largura` grid
// columns wide.
struct PainelVidas {
    // The panel frame, created in the constructor with the tab as its parent; the grid below lays
    // it out.
    QFrame* painel;
    QGridLayout* grade;
    // Current grid row and column where the next poe call places its label.
    int linha = 0;
    int col = 0;

    PainelVidas(QWidget* aba, const char* nome) : painel(new QFrame(aba)) {
        painel->setObjectName(QLatin1String(nome));
        grade = new QGridLayout(painel);
    }
    // Puts the label at `col` and the field at `col + 1`, spanning `largura` columns, then moves
    // `col` past both. Example: CPF at col 0 takes columns 0–1 and leaves col at 2; Nome with
    // width 3 then takes label column 2 and field columns 3–5, leaving col at 6.
    void poe(const QString& rotulo, QWidget* w, int largura = 1) {
        grade->addWidget(new QLabel(rotulo, painel), linha, col);
        grade->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    }
    // Starts a new grid row at column 0. Fields placed without poe must still call this to move
    // down.
    void proxima() {
        ++linha;
        col = 0;
    }
};

// The row both panels end with: "Carência" (on "NÃO") and "Convênio" (typed in lower case), their names
// ending in `sufixo`.
void carenciaConvenio(PainelVidas& p, const char* sufixo, QComboBox*& carencia, QLineEdit*& convenio) {
    // The combo is named cbcarencia plus the suffix, so it becomes cbcarenciaP or cbcarenciaT.
    carencia = lista(p.painel, opcoesCarencia(), (QByteArray("cbcarencia") + sufixo).constData());
    // Overrides the blank index -1 that lista sets.
    carencia->setCurrentIndex(0);
    p.poe(QStringLiteral("Carência"), carencia);
    // `false` skips the upper-case conversion, which would clash with the lower-case one applied
    // next. The value is limited to 20 characters.
    convenio = texto(p.painel, 20, (QByteArray("edconvenio") + sufixo).constData(), false);
    Minusculas(convenio);
    p.poe(QStringLiteral("Convênio"), convenio);
}

// The command buttons under a lives panel: Novo, Alterar, Gravar and Sair, named with `sufixo`.
void botoes(QWidget* aba, QVBoxLayout* l, const char* sufixo, QPushButton*& novo, QPushButton*& alterar,
            QPushButton*& gravar, QPushButton*& sair) {
    auto* lb = new QHBoxLayout;
    const auto botao = [&](const QString& rotulo, const char* nome) {
        auto* b = new QPushButton(rotulo, aba);
        b->setObjectName(QLatin1String(nome) + QLatin1String(sufixo));
        // Keeps the button from acting as the default button that Enter presses while the user
        // types in the panel.
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    // The stretch is added before the buttons, so they sit at the right edge of the row.
    lb->addStretch();
    novo = botao(QStringLiteral("Novo"), "btnovo");
    alterar = botao(QStringLiteral("Alterar"), "btAlterar");
    gravar = botao(QStringLiteral("Gravar"), "btgravar");
    // "Sair" is named btcancelar plus the suffix, matching the btcancelarP and btcancelarT
    // members.
    sair = botao(QStringLiteral("Sair"), "btcancelar");
    l->addLayout(lb);
}

} // namespace

// Builds the Titular tab with an empty suffix, so its widgets get the base names (lbcnpj, DBGrid4,
// P_dadosP). The fields are laid out in rows of the panel grid.
void TFrmPlanoSaudeEmp::montaTitular() {
    QVBoxLayout* l = abaVidas(PageControl1, QStringLiteral("Titular"), TabSheet1, lbcnpj, lbnomesegurado,
                              lbproposta, "", DBGrid4, "DBGrid4");
    PainelVidas p(TabSheet1, "P_dadosP");
    P_dadosP = p.painel;
    // The code label is placed by hand, not through poe, because it shows the titular's code as a
    // read-only QLabel. Placing it this way leaves `col` unchanged, which is harmless because the
    // proxima call below resets it.
    p.grade->addWidget(new QLabel(QStringLiteral("Cod.Titular"), P_dadosP), p.linha, 0);
    lbtitular = new QLabel(P_dadosP);
    lbtitular->setObjectName(QStringLiteral("lbtitular"));
    p.grade->addWidget(lbtitular, p.linha, 1);
    p.proxima();
    mecpf = mascara(P_dadosP, kMascaraCpf, "mecpf");
    p.poe(QStringLiteral("CPF"), mecpf);
    ednome = texto(P_dadosP, 70, "ednome");
    p.poe(QStringLiteral("Nome"), ednome, 3);
    p.proxima();
    EdEndereco = texto(P_dadosP, 70, "EdEndereco");
    p.poe(QStringLiteral("Endereço"), EdEndereco, 3);
    EdBairro = texto(P_dadosP, 30, "EdBairro");
    p.poe(QStringLiteral("Bairro"), EdBairro);
    p.proxima();
    mecep = mascara(P_dadosP, kMascaraCep, "mecep");
    p.poe(QStringLiteral("CEP"), mecep);
    EdCidade = texto(P_dadosP, 40, "EdCidade");
    p.poe(QStringLiteral("Cidade"), EdCidade);
    // The state box is editable so a code can be typed. NoInsert keeps typed text out of the item
    // list, and the line edit takes at most 2 upper-case characters.
    cbestado = new QComboBox(P_dadosP);
    cbestado->setObjectName(QStringLiteral("cbestado"));
    cbestado->setEditable(true);
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    cbestado->lineEdit()->setMaxLength(2);
    Maiusculas(cbestado);
    p.poe(QStringLiteral("Estado"), cbestado);
    p.proxima();
    Edemail = texto(P_dadosP, 40, "Edemail", false);
    Minusculas(Edemail);
    p.poe(QStringLiteral("E-mail"), Edemail, 3);
    cbsexo = lista(P_dadosP, opcoesSexo(), "cbsexo");
    p.poe(QStringLiteral("Sexo"), cbsexo);
    p.proxima();
    // A plain line edit, with no mask, length limit or case conversion, unlike the CPF and CEP
    // fields.
    medtnasc = new QLineEdit(P_dadosP);
    medtnasc->setObjectName(QStringLiteral("medtnasc"));
    p.poe(QStringLiteral("Data Nasc"), medtnasc);
    ednacionalidade = texto(P_dadosP, 4, "ednacionalidade");
    p.poe(QStringLiteral("Nacionalidade"), ednacionalidade);
    edrg = texto(P_dadosP, 15, "edrg");
    p.poe(QStringLiteral("RG"), edrg);
    p.proxima();
    meexpedicao = new QLineEdit(P_dadosP);
    meexpedicao->setObjectName(QStringLiteral("meexpedicao"));
    p.poe(QStringLiteral("Expedição"), meexpedicao);
    edorgao = texto(P_dadosP, 10, "edorgao");
    p.poe(QStringLiteral("Órgão"), edorgao);
    cbestcivil = lista(P_dadosP, OpcoesEstadoCivil(), "cbestcivil");
    p.poe(QStringLiteral("Estado Civil"), cbestcivil);
    p.proxima();
    edprofissao = texto(P_dadosP, 30, "edprofissao");
    p.poe(QStringLiteral("Profissão"), edprofissao);
    // Profissão fills columns 0–1, so this group takes columns 2–3. `col` is moved by hand to 4,
    // where the motive group then spans columns 4–6.
    auto* gApos = new QGroupBox(QStringLiteral("Aposentado"), P_dadosP);
    auto* la = new QHBoxLayout(gApos);
    rbsim = new QRadioButton(QStringLiteral("Sim"), gApos);
    rbnao = new QRadioButton(QStringLiteral("Não"), gApos);
    // Starts on "Não". The motive check boxes are independent and start unchecked.
    rbnao->setChecked(true);
    la->addWidget(rbsim);
    la->addWidget(rbnao);
    p.grade->addWidget(gApos, p.linha, p.col, 1, 2);
    p.col += 2;
    auto* gMotivo = new QGroupBox(QStringLiteral("Motivo da Aposentadoria"), P_dadosP);
    auto* lm = new QHBoxLayout(gMotivo);
    chTempoServico = new QCheckBox(QStringLiteral("Tempo de Serviço ou Idade"), gMotivo);
    chInvalidez = new QCheckBox(QStringLiteral("Invalidez"), gMotivo);
    lm->addWidget(chTempoServico);
    lm->addWidget(chInvalidez);
    p.grade->addWidget(gMotivo, p.linha, p.col, 1, 3);
    p.proxima();
    edmae = texto(P_dadosP, 50, "edmae");
    p.poe(QStringLiteral("Nome da Mãe"), edmae, 3);
    edpeso = texto(P_dadosP, 5, "edpeso");
    p.poe(QStringLiteral("Peso"), edpeso);
    edaltura = texto(P_dadosP, 5, "edaltura");
    p.poe(QStringLiteral("Altura"), edaltura);
    p.proxima();
    carenciaConvenio(p, "P", cbcarenciaP, edconvenioP);
    // The panel goes below the list, which keeps the stretch, and the button row is added under
    // it.
    l->addWidget(P_dadosP);

    botoes(TabSheet1, l, "P", btnovoP, btAlterarP, btgravarP, btcancelarP);
}

// Builds the Dependentes tab with suffix "T". It has no code label or address fields, and weight
// takes up to 3 characters here against 5 on the Titular panel.
void TFrmPlanoSaudeEmp::montaTerceiro() {
    QVBoxLayout* l = abaVidas(PageControl1, QStringLiteral("Dependentes"), TabSheet2, lbcnpjT,
                              lbnomeseguradoT, lbpropostaT, "T", DBGrid2, "DBGrid2");
    PainelVidas p(TabSheet2, "P_dadosT");
    P_dadosT = p.painel;
    mecpfT = mascara(P_dadosT, kMascaraCpf, "mecpfT");
    p.poe(QStringLiteral("CPF"), mecpfT);
    ednomeT = texto(P_dadosT, 70, "ednomeT");
    p.poe(QStringLiteral("Nome"), ednomeT, 3);
    p.proxima();
    cbsexoT = lista(P_dadosT, opcoesSexo(), "cbsexoT");
    p.poe(QStringLiteral("Sexo"), cbsexoT);
    medtnascT = new QLineEdit(P_dadosT);
    medtnascT->setObjectName(QStringLiteral("medtnascT"));
    p.poe(QStringLiteral("Data Nasc"), medtnascT);
    cbestcivilT = lista(P_dadosT, OpcoesEstadoCivil(), "cbestcivilT");
    p.poe(QStringLiteral("Estado Civil"), cbestcivilT);
    p.proxima();
    edmaeT = texto(P_dadosT, 50, "edmaeT");
    p.poe(QStringLiteral("Nome da Mãe"), edmaeT, 3);
    p.proxima();
    edpesoT = texto(P_dadosT, 3, "edpesoT");
    p.poe(QStringLiteral("Peso"), edpesoT);
    edalturaT = texto(P_dadosT, 5, "edalturaT");
    p.poe(QStringLiteral("Altura"), edalturaT);
    // Parentesco appears only on this panel and holds up to 15 upper-case characters.
    edparentesco = texto(P_dadosT, 15, "edparentesco");
    p.poe(QStringLiteral("Parentesco"), edparentesco);
    p.proxima();
    carenciaConvenio(p, "T", cbcarenciaT, edconvenioT);
    l->addWidget(P_dadosT);

    // The buttons get the "T" suffix (btnovoT … btcancelarT) and sit below the dependants' panel.
    botoes(TabSheet2, l, "T", btnovoT, btAlterarT, btgravarT, btcancelarT);
}

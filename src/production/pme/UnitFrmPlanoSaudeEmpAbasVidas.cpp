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

const QStringList& opcoesSexo() {
    static const QStringList l = {QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")};
    return l;
}

const QStringList& opcoesCarencia() {
    static const QStringList l = {QStringLiteral("NÃO"), QStringLiteral("SIM")};
    return l;
}

QLineEdit* texto(QWidget* pai, int tamanho, const char* nome, bool maiusculas = true) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculas)
        Maiusculas(e);
    return e;
}

QComboBox* lista(QWidget* pai, const QStringList& itens, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* mascara(QWidget* pai, const char* m, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QString::fromLatin1(m));
    return e;
}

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
    const auto nomeDe = [sufixo](const char* base) { return QByteArray(base) + sufixo; };
    cnpj = rotuloCabecalho(f, nomeDe("lbcnpj").constData());
    nome = rotuloCabecalho(f, nomeDe("lbnomesegurado").constData());
    proposta = rotuloCabecalho(f, nomeDe("lbproposta").constData());
    l->addWidget(new QLabel(QStringLiteral("CNPJ:"), f));
    l->addWidget(cnpj);
    l->addWidget(new QLabel(QStringLiteral("Nome:"), f));
    l->addWidget(nome, 1);
    l->addWidget(new QLabel(QStringLiteral("Proposta:"), f));
    l->addWidget(proposta);
    return f;
}

// The command buttons under a lives panel: Novo, Alterar, Gravar and Sair, named with `sufixo`.
void botoes(QWidget* aba, QVBoxLayout* l, const char* sufixo, QPushButton*& novo, QPushButton*& alterar,
            QPushButton*& gravar, QPushButton*& sair) {
    auto* lb = new QHBoxLayout;
    const auto botao = [&](const QString& rotulo, const char* nome) {
        auto* b = new QPushButton(rotulo, aba);
        b->setObjectName(QLatin1String(nome) + QLatin1String(sufixo));
        b->setAutoDefault(false);
        lb->addWidget(b);
        return b;
    };
    lb->addStretch();
    novo = botao(QStringLiteral("Novo"), "btnovo");
    alterar = botao(QStringLiteral("Alterar"), "btAlterar");
    gravar = botao(QStringLiteral("Gravar"), "btgravar");
    sair = botao(QStringLiteral("Sair"), "btcancelar");
    l->addLayout(lb);
}

} // namespace

void TFrmPlanoSaudeEmp::montaTitular() {
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Titular"));
    auto* l = new QVBoxLayout(TabSheet1);
    l->addWidget(cabecalho(TabSheet1, lbcnpj, lbnomesegurado, lbproposta, ""));
    DBGrid4 = new QTableView(TabSheet1);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    l->addWidget(DBGrid4, 1);

    P_dadosP = new QFrame(TabSheet1);
    P_dadosP->setObjectName(QStringLiteral("P_dadosP"));
    auto* g = new QGridLayout(P_dadosP);
    int linha = 0;
    int col = 0;
    const auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, P_dadosP), linha, col);
        g->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    };
    const auto proxima = [&] {
        ++linha;
        col = 0;
    };
    g->addWidget(new QLabel(QStringLiteral("Cod.Titular"), P_dadosP), linha, 0);
    lbtitular = new QLabel(P_dadosP);
    lbtitular->setObjectName(QStringLiteral("lbtitular"));
    g->addWidget(lbtitular, linha, 1);
    proxima();
    mecpf = mascara(P_dadosP, kMascaraCpf, "mecpf");
    poe(QStringLiteral("CPF"), mecpf);
    ednome = texto(P_dadosP, 70, "ednome");
    poe(QStringLiteral("Nome"), ednome, 3);
    proxima();
    EdEndereco = texto(P_dadosP, 70, "EdEndereco");
    poe(QStringLiteral("Endereço"), EdEndereco, 3);
    EdBairro = texto(P_dadosP, 30, "EdBairro");
    poe(QStringLiteral("Bairro"), EdBairro);
    proxima();
    mecep = mascara(P_dadosP, kMascaraCep, "mecep");
    poe(QStringLiteral("CEP"), mecep);
    EdCidade = texto(P_dadosP, 40, "EdCidade");
    poe(QStringLiteral("Cidade"), EdCidade);
    cbestado = new QComboBox(P_dadosP);
    cbestado->setObjectName(QStringLiteral("cbestado"));
    cbestado->setEditable(true);
    cbestado->setInsertPolicy(QComboBox::NoInsert);
    cbestado->lineEdit()->setMaxLength(2);
    Maiusculas(cbestado);
    poe(QStringLiteral("Estado"), cbestado);
    proxima();
    Edemail = texto(P_dadosP, 40, "Edemail", false);
    Minusculas(Edemail);
    poe(QStringLiteral("E-mail"), Edemail, 3);
    cbsexo = lista(P_dadosP, opcoesSexo(), "cbsexo");
    poe(QStringLiteral("Sexo"), cbsexo);
    proxima();
    medtnasc = new QLineEdit(P_dadosP);
    medtnasc->setObjectName(QStringLiteral("medtnasc"));
    poe(QStringLiteral("Data Nasc"), medtnasc);
    ednacionalidade = texto(P_dadosP, 4, "ednacionalidade");
    poe(QStringLiteral("Nacionalidade"), ednacionalidade);
    edrg = texto(P_dadosP, 15, "edrg");
    poe(QStringLiteral("RG"), edrg);
    proxima();
    meexpedicao = new QLineEdit(P_dadosP);
    meexpedicao->setObjectName(QStringLiteral("meexpedicao"));
    poe(QStringLiteral("Expedição"), meexpedicao);
    edorgao = texto(P_dadosP, 10, "edorgao");
    poe(QStringLiteral("Órgão"), edorgao);
    cbestcivil = lista(P_dadosP, OpcoesEstadoCivil(), "cbestcivil");
    poe(QStringLiteral("Estado Civil"), cbestcivil);
    proxima();
    edprofissao = texto(P_dadosP, 30, "edprofissao");
    poe(QStringLiteral("Profissão"), edprofissao);
    auto* gApos = new QGroupBox(QStringLiteral("Aposentado"), P_dadosP);
    auto* la = new QHBoxLayout(gApos);
    rbsim = new QRadioButton(QStringLiteral("Sim"), gApos);
    rbnao = new QRadioButton(QStringLiteral("Não"), gApos);
    rbnao->setChecked(true);
    la->addWidget(rbsim);
    la->addWidget(rbnao);
    g->addWidget(gApos, linha, col, 1, 2);
    col += 2;
    auto* gMotivo = new QGroupBox(QStringLiteral("Motivo da Aposentadoria"), P_dadosP);
    auto* lm = new QHBoxLayout(gMotivo);
    chTempoServico = new QCheckBox(QStringLiteral("Tempo de Serviço ou Idade"), gMotivo);
    chInvalidez = new QCheckBox(QStringLiteral("Invalidez"), gMotivo);
    lm->addWidget(chTempoServico);
    lm->addWidget(chInvalidez);
    g->addWidget(gMotivo, linha, col, 1, 3);
    proxima();
    edmae = texto(P_dadosP, 50, "edmae");
    poe(QStringLiteral("Nome da Mãe"), edmae, 3);
    edpeso = texto(P_dadosP, 5, "edpeso");
    poe(QStringLiteral("Peso"), edpeso);
    edaltura = texto(P_dadosP, 5, "edaltura");
    poe(QStringLiteral("Altura"), edaltura);
    proxima();
    cbcarenciaP = lista(P_dadosP, opcoesCarencia(), "cbcarenciaP");
    cbcarenciaP->setCurrentIndex(0);
    poe(QStringLiteral("Carência"), cbcarenciaP);
    edconvenioP = texto(P_dadosP, 20, "edconvenioP", false);
    Minusculas(edconvenioP);
    poe(QStringLiteral("Convênio"), edconvenioP);
    l->addWidget(P_dadosP);

    botoes(TabSheet1, l, "P", btnovoP, btAlterarP, btgravarP, btcancelarP);
}

void TFrmPlanoSaudeEmp::montaTerceiro() {
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Dependentes"));
    auto* l = new QVBoxLayout(TabSheet2);
    l->addWidget(cabecalho(TabSheet2, lbcnpjT, lbnomeseguradoT, lbpropostaT, "T"));
    DBGrid2 = new QTableView(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    l->addWidget(DBGrid2, 1);

    P_dadosT = new QFrame(TabSheet2);
    P_dadosT->setObjectName(QStringLiteral("P_dadosT"));
    auto* g = new QGridLayout(P_dadosT);
    int linha = 0;
    int col = 0;
    const auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, P_dadosT), linha, col);
        g->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    };
    const auto proxima = [&] {
        ++linha;
        col = 0;
    };
    mecpfT = mascara(P_dadosT, kMascaraCpf, "mecpfT");
    poe(QStringLiteral("CPF"), mecpfT);
    ednomeT = texto(P_dadosT, 70, "ednomeT");
    poe(QStringLiteral("Nome"), ednomeT, 3);
    proxima();
    cbsexoT = lista(P_dadosT, opcoesSexo(), "cbsexoT");
    poe(QStringLiteral("Sexo"), cbsexoT);
    medtnascT = new QLineEdit(P_dadosT);
    medtnascT->setObjectName(QStringLiteral("medtnascT"));
    poe(QStringLiteral("Data Nasc"), medtnascT);
    cbestcivilT = lista(P_dadosT, OpcoesEstadoCivil(), "cbestcivilT");
    poe(QStringLiteral("Estado Civil"), cbestcivilT);
    proxima();
    edmaeT = texto(P_dadosT, 50, "edmaeT");
    poe(QStringLiteral("Nome da Mãe"), edmaeT, 3);
    proxima();
    edpesoT = texto(P_dadosT, 3, "edpesoT");
    poe(QStringLiteral("Peso"), edpesoT);
    edalturaT = texto(P_dadosT, 5, "edalturaT");
    poe(QStringLiteral("Altura"), edalturaT);
    edparentesco = texto(P_dadosT, 15, "edparentesco");
    poe(QStringLiteral("Parentesco"), edparentesco);
    proxima();
    cbcarenciaT = lista(P_dadosT, opcoesCarencia(), "cbcarenciaT");
    cbcarenciaT->setCurrentIndex(0);
    poe(QStringLiteral("Carência"), cbcarenciaT);
    edconvenioT = texto(P_dadosT, 20, "edconvenioT", false);
    Minusculas(edconvenioT);
    poe(QStringLiteral("Convênio"), edconvenioT);
    l->addWidget(P_dadosT);

    botoes(TabSheet2, l, "T", btnovoT, btAlterarT, btgravarT, btcancelarT);
}

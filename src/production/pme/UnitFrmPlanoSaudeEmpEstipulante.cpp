#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/DuploClique.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The "Estipulante" tab of the company proposal screen: its panel, the screen as a proposal and back,
// and the rules run when its fields are left.

namespace {

const char* const kMascaraCnpj = "99.999.999/9999-99;_";
const char* const kMascaraFone = "(99)#9999-9999;_";

} // namespace

void TFrmPlanoSaudeEmp::montaEstipulante() {
    t2 = new QWidget;
    PageControl1->addTab(t2, QStringLiteral("Estipulante"));
    auto* l = new QVBoxLayout(t2);

    P_dadosS = new QFrame(t2);
    P_dadosS->setObjectName(QStringLiteral("P_dadosS"));
    auto* g = new QGridLayout(P_dadosS);
    int linha = 0;
    int col = 0;
    const auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, P_dadosS), linha, col);
        g->addWidget(w, linha, col + 1, 1, largura);
        col += 1 + largura;
    };
    const auto proxima = [&] {
        ++linha;
        col = 0;
    };

    // Widgets are created in tab order.
    mecgc = new QLineEdit(P_dadosS);
    mecgc->setInputMask(QString::fromLatin1(kMascaraCnpj));
    poe(QStringLiteral("CNPJ"), mecgc);
    ednomeS = Proposta::Texto(P_dadosS, 70);
    poe(QStringLiteral("Nome"), ednomeS, 3);
    proxima();
    edfantasia = Proposta::Texto(P_dadosS, 40);
    poe(QStringLiteral("Fantasia"), edfantasia);
    cbseguradora = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("CIA"), cbseguradora);
    cbadministradora = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Administradora"), cbadministradora);
    proxima();
    cbproduto = Proposta::Lista(P_dadosS);
    ListaDoTamanhoDosItens(cbproduto); // a product's whole name shows
    poe(QStringLiteral("Produto"), cbproduto);
    cbrede = Proposta::Lista(P_dadosS, false);
    cbrede->addItems(OpcoesRede());
    poe(QStringLiteral("Tipo"), cbrede);
    edproposta = Proposta::Texto(P_dadosS, 15);
    poe(QStringLiteral("Proposta"), edproposta);
    proxima();
    meproducao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Produção"), meproducao);
    edapolice = Proposta::Texto(P_dadosS, 15);
    poe(QStringLiteral("Apólice"), edapolice);
    meefetivacao = new QLineEdit(P_dadosS);
    meefetivacao->setObjectName(QStringLiteral("meefetivacao"));
    poe(QStringLiteral("Vigência"), meefetivacao);
    proxima();
    cbvendedor = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Produtor"), cbvendedor);
    cbprodutor = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Repasse"), cbprodutor);
    cbstatus = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Status"), cbstatus);
    proxima();

    const auto grupo = [&](const QString& titulo, const QList<QWidget*>& itens) {
        auto* gb = new QGroupBox(titulo, P_dadosS);
        auto* lg = new QHBoxLayout(gb);
        for (QWidget* w : itens) {
            w->setParent(gb);
            lg->addWidget(w);
        }
        return gb;
    };
    rb1titular = new QRadioButton(QStringLiteral("1 Titular"));
    rbmais1titular = new QRadioButton(QStringLiteral("Mais de 1 Titular"));
    auto* gTitulares = grupo(QStringLiteral("Nº de Titulares"), {rb1titular, rbmais1titular});
    rb1titular->setChecked(true);
    rb3a29 = new QRadioButton(QStringLiteral("2 a 29"));
    rb30a99 = new QRadioButton(QStringLiteral("30 a 99"));
    rb100a199 = new QRadioButton(QStringLiteral("100 a 199"));
    auto* gSpg = grupo(QStringLiteral("Tipo de PME/SPG"), {rb3a29, rb30a99, rb100a199});
    rb3a29->setChecked(true);
    rbopcional = new QRadioButton(QStringLiteral("Opcional"));
    rbcompulsorio = new QRadioButton(QStringLiteral("Compulsório"));
    auto* gAdesao = grupo(QStringLiteral("Tipo de Adesão"), {rbopcional, rbcompulsorio});
    rbopcional->setChecked(true);
    g->addWidget(gTitulares, linha, 0, 1, 2);
    g->addWidget(gSpg, linha, 2, 1, 3);
    g->addWidget(gAdesao, linha, 5, 1, 2);
    proxima();
    chfuncionarios = new QCheckBox(QStringLiteral("Funcionários"));
    chsocios = new QCheckBox(QStringLiteral("Sócios e Diretores"));
    chestagiarios = new QCheckBox(QStringLiteral("Estagiários"));
    chmenoraprendiz = new QCheckBox(QStringLiteral("Menor Aprendiz"));
    chtrabaltemp = new QCheckBox(QStringLiteral("Trabalhadores Temporários"));
    chadmpj = new QCheckBox(QStringLiteral("ADM PJ Contratante"));
    g->addWidget(grupo(QStringLiteral("Categoria Funcional"),
                       {chfuncionarios, chsocios, chestagiarios, chmenoraprendiz, chtrabaltemp, chadmpj}),
                 linha, 0, 1, 8);
    proxima();

    cbperfil = Proposta::Lista(P_dadosS, false);
    cbperfil->addItem(QString()); // no profile
    cbperfil->addItems(OpcoesPerfil());
    poe(QStringLiteral("Perfil"), cbperfil);
    cbregiao = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Região"), cbregiao);
    cbacomodacao = Proposta::Lista(P_dadosS, false);
    cbacomodacao->addItems(OpcoesAcomodacao());
    poe(QStringLiteral("Acomodação"), cbacomodacao);
    edreembolso = new QLineEdit(P_dadosS);
    edreembolso->setMaxLength(2);
    poe(QStringLiteral("Reembolso"), edreembolso);
    proxima();

    auto* gVidas = new QGroupBox(QStringLiteral("Vidas"), P_dadosS);
    auto* lv = new QGridLayout(gVidas);
    const QStringList faixas = {QStringLiteral("Até 18 anos"), QStringLiteral("19 a 23"),
                                QStringLiteral("24 a 28"),     QStringLiteral("29 a 33"),
                                QStringLiteral("34 a 38"),     QStringLiteral("39 a 43"),
                                QStringLiteral("44 a 48"),     QStringLiteral("49 a 53"),
                                QStringLiteral("54 a 58"),     QStringLiteral("59 a diante")};
    QLineEdit** campos[] = {&ed18, &ed23, &ed28, &ed33, &ed38, &ed43, &ed48, &ed53, &ed58, &ed59};
    for (int i = 0; i < 10; ++i) {
        *campos[i] = new QLineEdit(gVidas);
        (*campos[i])->setMaxLength(5);
        (*campos[i])->setAlignment(Qt::AlignRight);
        lv->addWidget(new QLabel(faixas.at(i), gVidas), 0, i);
        lv->addWidget(*campos[i], 1, i);
    }
    g->addWidget(gVidas, linha, 0, 1, 8);
    proxima();

    const auto valor = [&] {
        auto* e = new QLineEdit(P_dadosS);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edvlrcomissionado = valor();
    poe(QStringLiteral("Vlr Comis."), edvlrcomissionado);
    mevencto1a = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Vencto 1ª"), mevencto1a);
    edvlr1a = valor();
    poe(QStringLiteral("Vlr 1ª Parc."), edvlr1a);
    proxima();
    mepgto1a = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Pagto 1ª"), mepgto1a);
    edvlrparcelas = valor();
    poe(QStringLiteral("Vlr Parcelas"), edvlrparcelas);
    proxima();

    edenderecoS = Proposta::Texto(P_dadosS, 70);
    poe(QStringLiteral("Endereço"), edenderecoS, 3);
    edbairroS = Proposta::Texto(P_dadosS, 30);
    poe(QStringLiteral("Bairro"), edbairroS);
    proxima();
    edcidadeS = Proposta::Texto(P_dadosS, 40);
    poe(QStringLiteral("Cidade"), edcidadeS);
    cbestadoS = Proposta::Lista(P_dadosS);
    cbestadoS->lineEdit()->setMaxLength(2);
    poe(QStringLiteral("Estado"), cbestadoS);
    mecepS = new QLineEdit(P_dadosS);
    mecepS->setInputMask(QString::fromLatin1(kMascaraCep));
    poe(QStringLiteral("CEP"), mecepS);
    proxima();
    mefone1S = new QLineEdit(P_dadosS);
    mefone2S = new QLineEdit(P_dadosS);
    mefone3S = new QLineEdit(P_dadosS);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1S, mefone2S, mefone3S}) {
        f->setInputMask(QString::fromLatin1(kMascaraFone));
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dadosS), linha, 0);
    g->addLayout(lf, linha, 1, 1, 3);
    col = 4;
    EdContatoS = Proposta::Texto(P_dadosS, 30);
    poe(QStringLiteral("Contato"), EdContatoS);
    proxima();
    edemailS = Proposta::Texto(P_dadosS, 40, false);
    Minusculas(edemailS);
    poe(QStringLiteral("E-mail"), edemailS);
    edhomeS = Proposta::Texto(P_dadosS, 40, false);
    Minusculas(edhomeS);
    poe(QStringLiteral("Home Page"), edhomeS);
    proxima();
    cbformapagto = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Forma Pagto"), cbformapagto);
    cbcanalvenda = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Canal da Venda"), cbcanalvenda);
    cborigemvenda = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Origem da Venda"), cborigemvenda);
    proxima();
    g->addWidget(new QLabel(QStringLiteral("Filial"), P_dadosS), linha, 0);
    lbfilial = new QLabel(P_dadosS);
    lbfilial->setObjectName(QStringLiteral("lbfilial"));
    g->addWidget(lbfilial, linha, 1, 1, 3);
    l->addWidget(P_dadosS);
    l->addStretch();

    // Toolbar.
    btcalcular = montaBarra(l, {false, QStringLiteral("Antecipar Comissão"), false});
    montaCaixaFiliais(40, mecgc);
}

void TFrmPlanoSaudeEmp::preencheEstipulante(const PropostaPme& p) {
    mecgc->setText(p.cnpj);
    preencheEndereco(p);
    edfantasia->setText(p.fantasia);
    edhomeS->setText(p.home);
    mefone3S->setText(p.fone3);
    EdContatoS->setText(p.contato);
}

void TFrmPlanoSaudeEmp::preencheTela(const PropostaPme& p) {
    preencheEstipulante(p);
    preencheComuns(p);
    meproducao->setText(DataParaTexto(p.producao));
    edapolice->setText(p.apolice);
    meefetivacao->setText(DataParaTexto(p.efetivacao));
    (p.ntitular == QLatin1String("1") ? rb1titular : rbmais1titular)->setChecked(true);
    (p.tipoSPG == QLatin1String("1")   ? rb3a29
     : p.tipoSPG == QLatin1String("2") ? rb30a99
                                       : rb100a199)
        ->setChecked(true);
    (p.tipoAdesao == QLatin1String("O") ? rbopcional : rbcompulsorio)->setChecked(true);
    chfuncionarios->setChecked(p.catFuncionarios);
    chsocios->setChecked(p.catSocios);
    chestagiarios->setChecked(p.catEstagiarios);
    chmenoraprendiz->setChecked(p.catMenorAprendiz);
    chtrabaltemp->setChecked(p.catTrabalhadoresTemporarios);
    chadmpj->setChecked(p.catAdmPj);
    cbperfil->setCurrentIndex(std::max(0, cbperfil->findText(p.perfil)));
    edreembolso->setText(QString::number(std::max(0, p.reembolso)));
    const auto vs = vidas();
    for (size_t i = 0; i < vs.size(); ++i)
        vs[i]->setText(QString::number(p.vidas[i]));
    const auto valor = [](const std::optional<Dinheiro>& v) { return v ? v->formata() : QString(); };
    edvlrcomissionado->setText(valor(p.vlrComissionado));
    mevencto1a->setText(DataParaTexto(p.vencto1a));
    edvlr1a->setText(valor(p.valor1a));
    mepgto1a->setText(DataParaTexto(p.pgto1a));
    edvlrparcelas->setText(valor(p.vlrParcelas));
}

PropostaPme TFrmPlanoSaudeEmp::propostaDaTela() const {
    PropostaPme p;
    comunsDaTela(p);
    p.cnpj = Digitos(mecgc->text());
    p.fantasia = edfantasia->text();
    p.home = edhomeS->text();
    p.fone3 = Digitos(mefone3S->text());
    p.contato = EdContatoS->text();

    p.producao = TextoParaData(meproducao->text());
    p.apolice = edapolice->text();
    p.efetivacao = TextoParaData(meefetivacao->text());
    // Only an AMIL insurer's proposal carries a "Repasse" person.
    if (!RepassePermitido(p.seguradora))
        p.produtor.clear();
    p.ntitular = rb1titular->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    p.tipoSPG = rb3a29->isChecked()    ? QStringLiteral("1")
                : rb30a99->isChecked() ? QStringLiteral("2")
                                       : QStringLiteral("3");
    p.tipoAdesao = rbopcional->isChecked() ? QStringLiteral("O") : QStringLiteral("C");
    p.catFuncionarios = chfuncionarios->isChecked();
    p.catSocios = chsocios->isChecked();
    p.catEstagiarios = chestagiarios->isChecked();
    p.catMenorAprendiz = chmenoraprendiz->isChecked();
    p.catTrabalhadoresTemporarios = chtrabaltemp->isChecked();
    p.catAdmPj = chadmpj->isChecked();
    p.perfil = cbperfil->currentText();
    p.reembolso = edreembolso->text().trimmed().toInt();
    const auto vs = vidas();
    for (size_t i = 0; i < vs.size(); ++i)
        p.vidas[i] = vs[i]->text().trimmed().toInt();
    p.vlrComissionado = Dinheiro::deTexto(edvlrcomissionado->text());
    p.vencto1a = TextoParaData(mevencto1a->text());
    p.valor1a = Dinheiro::deTexto(edvlr1a->text());
    p.pgto1a = TextoParaData(mepgto1a->text());
    p.vlrParcelas = Dinheiro::deTexto(edvlrparcelas->text());
    return p;
}

QWidget* TFrmPlanoSaudeEmp::campo(CampoProposta c) const {
    switch (c) {
    case CampoPme::Cnpj:
        return mecgc;
    case CampoPme::VlrComissionado:
        return edvlrcomissionado;
    case CampoPme::Vencto1a:
        return mevencto1a;
    case CampoPme::Valor1a:
        return edvlr1a;
    case CampoPme::VlrParcelas:
        return edvlrparcelas;
    case CampoPme::Vidas:
        return ed18;
    default:
        return campoComum(c);
    }
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeEmp::saiCnpj() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    if (digitos.size() == 14 && ValidaCNPJ(digitos)) {
        if (!ednomeS->text().isEmpty())
            return true;
        ExecutaSlot(this, [&] {
            PropostaPme p;
            if (LocalizaEstipulantePorCnpj(digitos, p))
                preencheEstipulante(p);
        });
        return true;
    }
    if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"), QStringLiteral("C.N.P.J. inválido")))
        return true;
    mecgc->setFocus();
    return false;
}

bool TFrmPlanoSaudeEmp::saiApolice() {
    if (!ApoliceIgualProposta(edapolice->text(), edproposta->text()))
        return true;
    return Proposta::RecusaCampo(this, edapolice, QStringLiteral("Apólice não pode ser Igual a Proposta!"));
}

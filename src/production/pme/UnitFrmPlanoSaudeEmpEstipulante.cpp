/*
 * Builds the company tab of the proposal form and moves a PropostaPme between it and its widgets.
 * montaEstipulante creates the widgets once and stores each in a member. preencheTela writes a
 * loaded proposal into them, calling preencheEstipulante and preencheComuns first. propostaDaTela
 * reads them back into a new PropostaPme, starting from comunsDaTela. The choice groups travel as
 * one-letter codes: titulares "1" or "2", SPG "1" to "3", adesão "O" or "C". saiCnpj and
 * saiApolice run when their fields are left and return false when the entry is refused.
 */
#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// The "Estipulante" tab of the company proposal screen: its panel, the screen as a proposal and back,
// and the rules run when its fields are left.

namespace {

// Qt input mask: each 9 takes a digit and the part after ';' shows blanks as '_', so a full entry
// carries the 14 digits that saiCnpj checks.
const char* const kMascaraCnpj = "99.999.999/9999-99;_";

} // namespace

// Each g.linha places one labelled row. The group boxes, the lives and the other rows placed by
// hand are added at g.linhaAtual() and followed by g.proxima(), so the next row goes below them.
// Members are assigned inside the row lists, so the controls created here exist once this returns,
// before preencheTela or propostaDaTela touch them.
void TFrmPlanoSaudeEmp::montaEstipulante() {
    QVBoxLayout* l = montaAbaPainel(QStringLiteral("Estipulante"));

    // Widgets are created in tab order, row by row.
    Proposta::GradePainel g = montaPainel();
    g.linha({{"CNPJ", mecgc = g.mascara(kMascaraCnpj)}, {"Nome", ednomeS = g.texto(70), 3}});
    g.linha({{"Fantasia", edfantasia = g.texto(40)},
             {"CIA", cbseguradora = g.lista()},
             {"Administradora", cbadministradora = g.lista()}});
    g.linha({{"Produto", cbproduto = g.listaLarga()},
             {"Tipo", cbrede = g.fixa(OpcoesRede())},
             {"Proposta", edproposta = g.texto(15)}});
    g.linha({{"Produção", meproducao = g.data()},
             {"Apólice", edapolice = g.texto(15)},
             {"Vigência", meefetivacao = g.data("meefetivacao")}});
    g.linha({{"Produtor", cbvendedor = g.lista()},
             {"Repasse", cbprodutor = g.lista()},
             {"Status", cbstatus = g.lista()}});

    // Reparents each widget into a new group box laid out as a row. Radio buttons are
    // auto-exclusive per parent, so the three groups give three independent choices.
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
    // One option of each group starts checked, so propostaDaTela finds a choice even before a
    // proposal is loaded.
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
    // The three choice groups share one grid row: columns 0–1, 2–4 and 5–6.
    g.grade()->addWidget(gTitulares, g.linhaAtual(), 0, 1, 2);
    g.grade()->addWidget(gSpg, g.linhaAtual(), 2, 1, 3);
    g.grade()->addWidget(gAdesao, g.linhaAtual(), 5, 1, 2);
    g.proxima();
    chfuncionarios = new QCheckBox(QStringLiteral("Funcionários"));
    chsocios = new QCheckBox(QStringLiteral("Sócios e Diretores"));
    chestagiarios = new QCheckBox(QStringLiteral("Estagiários"));
    chmenoraprendiz = new QCheckBox(QStringLiteral("Menor Aprendiz"));
    chtrabaltemp = new QCheckBox(QStringLiteral("Trabalhadores Temporários"));
    chadmpj = new QCheckBox(QStringLiteral("ADM PJ Contratante"));
    g.grade()->addWidget(
        grupo(QStringLiteral("Categoria Funcional"),
              {chfuncionarios, chsocios, chestagiarios, chmenoraprendiz, chtrabaltemp, chadmpj}),
        g.linhaAtual(), 0, 1, 8);
    g.proxima();

    // "Perfil" begins with an empty item: no profile.
    g.linha({{"Perfil", cbperfil = g.fixa(QStringList{QString()} + OpcoesPerfil())},
             {"Região", cbregiao = g.lista()},
             {"Acomodação", cbacomodacao = g.fixa(OpcoesAcomodacao())},
             {"Reembolso", edreembolso = g.texto(2, false)}});

    auto* gVidas = new QGroupBox(QStringLiteral("Vidas"), P_dadosS);
    auto* lv = new QGridLayout(gVidas);
    const QStringList faixas = FaixasVidasPme();
    // Pointers to the ten members let one loop create them. The order ed18 … ed59 pairs each edit
    // with the label of the same index in FaixasVidasPme, which must hold at least ten entries.
    QLineEdit** campos[] = {&ed18, &ed23, &ed28, &ed33, &ed38, &ed43, &ed48, &ed53, &ed58, &ed59};
    for (int i = 0; i < 10; ++i) {
        *campos[i] = new QLineEdit(gVidas);
        (*campos[i])->setMaxLength(5);
        (*campos[i])->setAlignment(Qt::AlignRight);
        // Labels sit on grid row 0 and their edits on row 1 of the same column i; each edit takes
        // at most five characters.
        lv->addWidget(new QLabel(faixas.at(i), gVidas), 0, i);
        lv->addWidget(*campos[i], 1, i);
    }
    g.grade()->addWidget(gVidas, g.linhaAtual(), 0, 1, 8);
    g.proxima();

    g.linha({{"Vlr Comis.", edvlrcomissionado = g.valor()},
             {"Vencto 1ª", mevencto1a = g.data()},
             {"Vlr 1ª Parc.", edvlr1a = g.valor()}});
    g.linha({{"Pagto 1ª", mepgto1a = g.data()}, {"Vlr Parcelas", edvlrparcelas = g.valor()}});
    g.linha({{"Endereço", edenderecoS = g.texto(70), 3}, {"Bairro", edbairroS = g.texto(30)}});
    g.linha({{"Cidade", edcidadeS = g.texto(40)},
             {"Estado", cbestadoS = g.estado()},
             {"CEP", mecepS = g.mascara(kMascaraCep)}});
    // g.telefones(3) yields three edits, kept in order as phones 1 to 3; of these, only the third
    // is read and written in this file.
    const QList<QLineEdit*> fones = g.telefones(3);
    mefone1S = fones.at(0);
    mefone2S = fones.at(1);
    mefone3S = fones.at(2);
    g.linha({{"Contato", EdContatoS = g.texto(30)}});
    g.linha({{"E-mail", edemailS = g.minusculas(40)}, {"Home Page", edhomeS = g.minusculas(40)}});
    montaVendaEFilial(g, l);

    // Toolbar.
    btcalcular = montaBarra(l, {false, QStringLiteral("Antecipar Comissão"), false});
    montaCaixaFiliais(40, mecgc);
}

// Fills only the company's own fields, so saiCnpj can reuse it for a company found by CNPJ without
// touching the proposal's fields.
void TFrmPlanoSaudeEmp::preencheEstipulante(const PropostaPme& p) {
    mecgc->setText(p.cnpj);
    preencheEndereco(p);
    edfantasia->setText(p.fantasia);
    edhomeS->setText(p.home);
    mefone3S->setText(p.fone3);
    EdContatoS->setText(p.contato);
}

// preencheEstipulante and preencheComuns run first; the rest are proposal-only fields. Each choice
// group maps its code back. An ntitular other than "1", a tipoSPG other than "1" or "2" (an empty
// one too) and a tipoAdesao other than "O" select the last option, so an unknown code shows as
// "Mais de 1 Titular", "100 a 199" or "Compulsório".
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
    // findText gives -1 for a profile not in the list; max turns that into index 0, the empty
    // item.
    cbperfil->setCurrentIndex(std::max(0, cbperfil->findText(p.perfil)));
    // A negative reembolso is shown as 0.
    edreembolso->setText(QString::number(std::max(0, p.reembolso)));
    // Each edit returned by vidas() takes the count at the same index of p.vidas.
    const auto vs = vidas();
    for (size_t i = 0; i < vs.size(); ++i)
        vs[i]->setText(QString::number(p.vidas[i]));
    // An absent amount leaves its field empty.
    const auto valor = [](const std::optional<Dinheiro>& v) { return v ? v->formata() : QString(); };
    edvlrcomissionado->setText(valor(p.vlrComissionado));
    mevencto1a->setText(DataParaTexto(p.vencto1a));
    edvlr1a->setText(valor(p.valor1a));
    mepgto1a->setText(DataParaTexto(p.pgto1a));
    edvlrparcelas->setText(valor(p.vlrParcelas));
}

// Nothing else here sets p.seguradora, which the Repasse rule below reads, so comunsDaTela must
// stay the first call.
PropostaPme TFrmPlanoSaudeEmp::propostaDaTela() const {
    PropostaPme p;
    comunsDaTela(p);
    // Mask punctuation is dropped and the proposal keeps digits only, e.g. "11.222.333/0001-81"
    // becomes "11222333000181".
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
    // The inverse of preencheTela's mapping: rb100a199 gives "3" and rbcompulsorio gives "C".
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
    // An empty or non-numeric entry becomes 0, for reembolso and for each lives band alike.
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

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeEmp::saiCnpj() {
    // An empty CNPJ is accepted. A valid one of 14 digits is always accepted. Only while the name
    // is still empty, it also fills the company fields from the stored company with that CNPJ, so
    // a name already typed or loaded is not overwritten.
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    if (digitos.size() == 14 && ValidaCNPJ(digitos)) {
        if (!ednomeS->text().isEmpty())
            return true;
        // The lookup runs inside ExecutaSlot and its result is ignored, so a failed or empty
        // lookup still lets the focus leave.
        ExecutaSlot(this, [&] {
            PropostaPme p;
            if (LocalizaEstipulantePorCnpj(digitos, p))
                preencheEstipulante(p);
        });
        return true;
    }
    // Anything else (wrong length or check digits) asks whether to go on. Declining puts the focus
    // back and returns false, which refuses leaving the field.
    if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"), QStringLiteral("C.N.P.J. inválido")))
        return true;
    mecgc->setFocus();
    return false;
}

// Only a policy number equal to the proposal number, as ApoliceIgualProposta judges it, is
// refused; RecusaCampo's result becomes the leave rule's result.
bool TFrmPlanoSaudeEmp::saiApolice() {
    if (!ApoliceIgualProposta(edapolice->text(), edproposta->text()))
        return true;
    return Proposta::RecusaCampo(this, edapolice, QStringLiteral("Apólice não pode ser Igual a Proposta!"));
}

// --- The control a message of the save refers to --------------------------------------------------

QWidget* TFrmPlanoSaudeEmp::campo(CampoProposta c) const {
    // A missing life is shown on the first age band.
    return campoDe(c, {{CampoPme::Cnpj, mecgc},
                       {CampoPme::VlrComissionado, edvlrcomissionado},
                       {CampoPme::Vencto1a, mevencto1a},
                       {CampoPme::Valor1a, edvlr1a},
                       {CampoPme::VlrParcelas, edvlrparcelas},
                       {CampoPme::Vidas, ed18},
                       {CampoPme::Reembolso, edreembolso}});
}

/*
 * Builds the holder panel row by row, with each widget stored in its member as it is placed. It
 * maps between the widgets and a PropostaInd in both directions: preencheTela fills the holder
 * first and then the shared and individual fields, and propostaDaTela reads the shared fields
 * first. campo hands the base class this screen's own widgets by field kind. saiProposta acts only
 * while a new proposal is being typed. When the number already exists at the chosen insurer, it
 * drops the entry and shows the stored proposal instead.
 */
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"

#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The "Segurado" tab of the individual proposal screen: its panel, the screen as a proposal and back,
// and the rules run when its fields are left.

void TFrmPlanoSaudeInd::montaSegurado() {
    QVBoxLayout* l = montaAbaPainel(QStringLiteral("Segurado"));
    // Toolbar.
    montaBarra(l, {true, QString(), true});

    // Widgets are created in tab order, row by row.
    Proposta::GradePainel g = montaPainel();
    // Each entry assigns the member and places the widget in one expression, so the order of the
    // entries here is the panel's tab order.
    g.linha({{"CPF", mecpf = g.mascara(kMascaraCpf)}, {"Segurado", ednomeS = g.texto(70), 3}});
    g.linha({{"CIA", cbseguradora = g.lista()},
             {"Produto", cbproduto = g.listaLarga()},
             {"Tipo", cbrede = g.fixa(OpcoesRedeInd())}});
    g.linha({{"Proposta", edproposta = g.texto(15)},
             {"Produção", meproducao = g.data()},
             {"Taxa", edtaxa = g.valor()}});
    g.linha({{"Valor", edvalor = g.valor()},
             {"Vigência", meefetivacao = g.data("meefetivacao")},
             {"Produtor", cbvendedor = g.lista()}});
    g.linha({{"Repasse", cbprodutor = g.lista()},
             {"Status", cbstatus = g.lista()},
             {"Região", cbregiao = g.lista()}});
    g.linha({{"Administradora", cbadministradora = g.lista()},
             {"Entidade", cbentidade = g.lista()},
             {"Acomodação", cbacomodacao = g.fixa(OpcoesAcomodacaoInd())}});
    g.linha({{"Reembolso", edreembolso = g.texto(2)}, {"Endereço", edenderecoS = g.texto(70), 3}});
    g.linha({{"Bairro", edbairroS = g.texto(30)},
             {"Cidade", edcidadeS = g.texto(40)},
             {"Estado", cbestadoS = g.estado()}});
    g.linha({{"CEP", mecepS = g.mascara(kMascaraCep)}, {"E-mail", edemailS = g.minusculas(40)}});
    // Two phone fields are requested, and exactly those two are read back.
    const QList<QLineEdit*> fones = g.telefones(2);
    mefone1S = fones.at(0);
    mefone2S = fones.at(1);
    g.linha({{"Data Nasc.", medtnasc = g.data()}});
    montaVendaEFilial(g, l);

    montaCaixaFiliais(60, mecpf);
}

// Fills only the CPF, the address and the birth date. saiCpf's lookup uses it so that a found
// person fills the holder without touching the proposal's own fields.
void TFrmPlanoSaudeInd::preencheSegurado(const PropostaInd& p) {
    mecpf->setText(p.cpf);
    preencheEndereco(p);
    medtnasc->setText(p.dtnasc);
}

void TFrmPlanoSaudeInd::preencheTela(const PropostaInd& p) {
    preencheSegurado(p);
    preencheComuns(p);
    meproducao->setText(p.producao);
    edtaxa->setText(p.taxa);
    edvalor->setText(p.valor);
    meefetivacao->setText(p.efetivacao);
    // The entity is chosen by its text.
    Proposta::EscolheTexto(cbentidade, p.entidade);
    edreembolso->setText(p.reembolso);
}

// The shared fields are read first, then this screen's own. The CPF keeps only its digits, so
// "123.456.789-01" becomes "12345678901"; the other values are taken as typed.
PropostaInd TFrmPlanoSaudeInd::propostaDaTela() const {
    PropostaInd p;
    comunsDaTela(p);
    p.cpf = Digitos(mecpf->text());
    p.dtnasc = medtnasc->text();
    p.producao = meproducao->text();
    p.taxa = edtaxa->text();
    p.valor = edvalor->text();
    p.efetivacao = meefetivacao->text();
    p.entidade = cbentidade->currentText();
    p.reembolso = edreembolso->text();
    return p;
}

QWidget* TFrmPlanoSaudeInd::campo(CampoProposta c) const {
    using C = CampoProposta;
    // Only these six kinds are mapped to widgets of this screen.
    return campoDe(c, {{C::DtNasc, medtnasc},
                       {C::Cpf, mecpf},
                       {C::Valor, edvalor},
                       {C::Taxa, edtaxa},
                       {C::Entidade, cbentidade},
                       {C::Reembolso, edreembolso}});
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeInd::saiCpf() {
    const QString cpf = Digitos(mecpf->text());
    // A CPF of all zeros is refused like an empty one, before the shared CPF rule runs.
    if (cpf.isEmpty() || cpf == QLatin1String("00000000000"))
        return Proposta::RecusaCampo(this, mecpf, QStringLiteral("Preencha o C.P.F. do Cliente"));
    // The callback runs with the CPF's digits. When a person with that CPF is stored, the holder's
    // CPF, address and birth date are filled from it.
    return Proposta::SaiCpf(this, mecpf, ednomeS, [this](const QString& d) {
        PropostaInd p;
        if (LocalizaSeguradoPorCpf(d, p))
            preencheSegurado(p);
    });
}

bool TFrmPlanoSaudeInd::saiProposta() {
    // Outside new mode, and while the number or the insurer is still blank, the field is accepted
    // without a lookup.
    if (m_modo->edicao() != ControleModo::Edicao::Novo)
        return true;
    const QString proposta = edproposta->text();
    const QString cia = cbseguradora->currentText();
    if (proposta.trimmed().isEmpty() || cia.trimmed().isEmpty())
        return true;
    std::optional<int> existente;
    int seguradora = 0;
    // A failed lookup accepts the field. An insurer name with no code leaves existente empty, so
    // the field is also accepted.
    if (!ExecutaSlot(this, [&] {
            if (const auto codigo = CodigoSeguradoraPme(cia)) {
                seguradora = *codigo;
                existente = PropostaIndExistente(proposta, seguradora);
            }
        }))
        return true;
    if (!existente)
        return true;
    // The number is taken at this insurer: the entry is dropped and the stored proposal shown.
    Mensagens::informa(this, QStringLiteral("Proposta já Cadastrada!"));
    // The entry is cancelled before the search list is reopened with only that proposal. Its first
    // row is then selected and the stored proposal loaded into the screen.
    m_modo->CancelaOuSai();
    ExecutaSlot(this, [&] {
        const ComandoPesquisaInd c = SqlPropostaDaSeguradora(proposta, seguradora);
        m_seguros->abre(c.texto, c.valores);
    });
    if (m_seguros->rowCount() > 0)
        PosicionaLinha(DBGrid1, 0);
    carregaCodigo(*existente);
    PageControl1->setCurrentWidget(t2);
    if (btnovo->isEnabled())
        btnovo->setFocus();
    // False tells the caller the value was refused, even though the focus has moved to Novo.
    return false;
}

bool TFrmPlanoSaudeInd::saiEntidade() {
    // The entity text must be one that EntidadeCadastrada accepts, otherwise the field is refused
    // with the message.
    return Proposta::VerificaLista(this, cbentidade, EntidadeCadastrada,
                                   QStringLiteral("Entidade não Cadastrado!"));
}

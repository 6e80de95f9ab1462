#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaPme.h"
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

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The "Segurado" tab of the individual proposal screen: its panel, the screen as a proposal and back,
// and the rules run when its fields are left.

namespace {

const char* const kMascaraFone = "(99)#9999-9999;_";

} // namespace

void TFrmPlanoSaudeInd::montaSegurado() {
    t2 = new QWidget;
    PageControl1->addTab(t2, QStringLiteral("Segurado"));
    auto* l = new QVBoxLayout(t2);

    // Toolbar.
    montaBarra(l, {true, QString(), true});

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
    const auto valor = [&] {
        auto* e = new QLineEdit(P_dadosS);
        e->setAlignment(Qt::AlignRight);
        return e;
    };

    // Widgets are created in tab order.
    mecpf = new QLineEdit(P_dadosS);
    mecpf->setInputMask(QString::fromLatin1(kMascaraCpf));
    poe(QStringLiteral("CPF"), mecpf);
    ednomeS = Proposta::Texto(P_dadosS, 70);
    poe(QStringLiteral("Segurado"), ednomeS, 3);
    proxima();
    cbseguradora = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("CIA"), cbseguradora);
    cbproduto = Proposta::Lista(P_dadosS);
    ListaDoTamanhoDosItens(cbproduto); // a product's whole name shows
    poe(QStringLiteral("Produto"), cbproduto);
    cbrede = Proposta::Lista(P_dadosS, false);
    cbrede->addItems(OpcoesRedeInd());
    poe(QStringLiteral("Tipo"), cbrede);
    proxima();
    edproposta = Proposta::Texto(P_dadosS, 15);
    poe(QStringLiteral("Proposta"), edproposta);
    meproducao = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Produção"), meproducao);
    edtaxa = valor();
    poe(QStringLiteral("Taxa"), edtaxa);
    proxima();
    edvalor = valor();
    poe(QStringLiteral("Valor"), edvalor);
    meefetivacao = new QLineEdit(P_dadosS);
    meefetivacao->setObjectName(QStringLiteral("meefetivacao"));
    poe(QStringLiteral("Vigência"), meefetivacao);
    cbvendedor = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Produtor"), cbvendedor);
    proxima();
    cbprodutor = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Repasse"), cbprodutor);
    cbstatus = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Status"), cbstatus);
    cbregiao = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Região"), cbregiao);
    proxima();
    cbadministradora = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Administradora"), cbadministradora);
    cbentidade = Proposta::Lista(P_dadosS);
    poe(QStringLiteral("Entidade"), cbentidade);
    cbacomodacao = Proposta::Lista(P_dadosS, false);
    cbacomodacao->addItems(OpcoesAcomodacaoInd());
    poe(QStringLiteral("Acomodação"), cbacomodacao);
    proxima();
    edreembolso = Proposta::Texto(P_dadosS, 2);
    poe(QStringLiteral("Reembolso"), edreembolso);
    edenderecoS = Proposta::Texto(P_dadosS, 70);
    poe(QStringLiteral("Endereço"), edenderecoS, 3);
    proxima();
    edbairroS = Proposta::Texto(P_dadosS, 30);
    poe(QStringLiteral("Bairro"), edbairroS);
    edcidadeS = Proposta::Texto(P_dadosS, 40);
    poe(QStringLiteral("Cidade"), edcidadeS);
    cbestadoS = Proposta::Lista(P_dadosS);
    cbestadoS->lineEdit()->setMaxLength(2);
    poe(QStringLiteral("Estado"), cbestadoS);
    proxima();
    mecepS = new QLineEdit(P_dadosS);
    mecepS->setInputMask(QString::fromLatin1(kMascaraCep));
    poe(QStringLiteral("CEP"), mecepS);
    edemailS = Proposta::Texto(P_dadosS, 40, false);
    Minusculas(edemailS);
    poe(QStringLiteral("E-mail"), edemailS);
    proxima();
    mefone1S = new QLineEdit(P_dadosS);
    mefone2S = new QLineEdit(P_dadosS);
    auto* lf = new QHBoxLayout;
    for (QLineEdit* f : {mefone1S, mefone2S}) {
        f->setInputMask(QString::fromLatin1(kMascaraFone));
        lf->addWidget(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Telefones"), P_dadosS), linha, 0);
    g->addLayout(lf, linha, 1, 1, 3);
    col = 4;
    medtnasc = new QLineEdit(P_dadosS);
    poe(QStringLiteral("Data Nasc."), medtnasc);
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

    montaCaixaFiliais(60, mecpf);
}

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
    Proposta::EscolheTexto(cbentidade, p.entidade);
    edreembolso->setText(p.reembolso);
}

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
    switch (c) {
    case CampoInd::DtNasc:
        return medtnasc;
    case CampoInd::Cpf:
        return mecpf;
    case CampoInd::Valor:
        return edvalor;
    case CampoInd::Taxa:
        return edtaxa;
    case CampoInd::Entidade:
        return cbentidade;
    default:
        return campoComum(c);
    }
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeInd::saiCpf() {
    const QString cpf = Digitos(mecpf->text());
    if (cpf.isEmpty() || cpf == QLatin1String("00000000000"))
        return Proposta::RecusaCampo(this, mecpf, QStringLiteral("Preencha o C.P.F. do Cliente"));
    return Proposta::SaiCpf(this, mecpf, ednomeS, [this](const QString& d) {
        PropostaInd p;
        if (LocalizaSeguradoPorCpf(d, p))
            preencheSegurado(p);
    });
}

bool TFrmPlanoSaudeInd::saiProposta() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo)
        return true;
    const QString proposta = edproposta->text();
    const QString cia = cbseguradora->currentText();
    if (proposta.trimmed().isEmpty() || cia.trimmed().isEmpty())
        return true;
    std::optional<int> existente;
    int seguradora = 0;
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
    return false;
}

bool TFrmPlanoSaudeInd::saiEntidade() {
    return Proposta::VerificaLista(this, cbentidade, EntidadeCadastrada,
                                   QStringLiteral("Entidade não Cadastrado!"));
}

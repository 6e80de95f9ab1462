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
    const Proposta::BarraProposta barra = Proposta::MontaBarraProposta(t2, {true, QString(), true});
    Panel1 = barra.painel;
    lbcodigo = barra.codigo;
    BitBtn4 = barra.conectar;
    btnovo = barra.novo;
    btgravar = barra.gravar;
    btalterar = barra.alterar;
    btexcluir = barra.excluir;
    btrelatorio = barra.relatorio;
    btcancelar = barra.sair;
    l->addWidget(Panel1);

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

    m_caixaFiliais = new Proposta::CaixaFiliais(
        PageControl1, t2, 60, m_ctx,
        [this](const FilialUsuario& f) {
            m_filialCodigo = f.filial;
            lbfilial->setText(f.fantasia);
        },
        mecpf);
    gbfiliais = m_caixaFiliais->caixa();
    DBGrid5 = m_caixaFiliais->grade();
}

void TFrmPlanoSaudeInd::preencheSegurado(const PropostaInd& p) {
    mecpf->setText(p.cpf);
    ednomeS->setText(p.nome);
    edenderecoS->setText(p.endereco);
    edbairroS->setText(p.bairro);
    edcidadeS->setText(p.cidade);
    cbestadoS->setEditText(p.estado);
    mecepS->setText(p.cep);
    mefone1S->setText(p.fone1);
    mefone2S->setText(p.fone2);
    edemailS->setText(p.email);
    medtnasc->setText(p.dtnasc);
}

void TFrmPlanoSaudeInd::preencheTela(const PropostaInd& p) {
    preencheSegurado(p);
    Proposta::EscolheTexto(cbseguradora, p.seguradora);
    Proposta::EscolheTexto(cbproduto, p.produto);
    Proposta::EscolheTexto(cbrede, p.rede);
    edproposta->setText(p.proposta);
    meproducao->setText(p.producao);
    edtaxa->setText(p.taxa);
    edvalor->setText(p.valor);
    meefetivacao->setText(p.efetivacao);
    Proposta::EscolheTexto(cbvendedor, p.vendedor);
    Proposta::EscolheTexto(cbprodutor, p.produtor);
    Proposta::EscolheTexto(cbstatus, p.status);
    Proposta::EscolheTexto(cbregiao, p.regiao);
    Proposta::EscolheTexto(cbadministradora, p.administradora);
    Proposta::EscolheTexto(cbentidade, p.entidade);
    Proposta::EscolheTexto(cbacomodacao, p.acomodacao);
    edreembolso->setText(p.reembolso);
    Proposta::EscolheTexto(cbformapagto, p.formaPagto);
    Proposta::EscolheTexto(cbcanalvenda, p.canalVenda);
    Proposta::EscolheTexto(cborigemvenda, p.origemVenda);
    m_filialCodigo = p.filial;
    lbfilial->setText(p.filialNome);
}

PropostaInd TFrmPlanoSaudeInd::propostaDaTela() const {
    PropostaInd p;
    p.codigo = m_codigo;
    p.cpf = Digitos(mecpf->text());
    p.nome = ednomeS->text();
    p.endereco = edenderecoS->text();
    p.bairro = edbairroS->text();
    p.cidade = edcidadeS->text();
    p.estado = cbestadoS->currentText();
    p.cep = Digitos(mecepS->text());
    p.email = edemailS->text();
    p.fone1 = Digitos(mefone1S->text());
    p.fone2 = Digitos(mefone2S->text());
    p.dtnasc = medtnasc->text();
    p.seguradora = cbseguradora->currentText();
    p.produto = cbproduto->currentText();
    p.rede = cbrede->currentText();
    p.proposta = edproposta->text();
    p.producao = meproducao->text();
    p.taxa = edtaxa->text();
    p.valor = edvalor->text();
    p.efetivacao = meefetivacao->text();
    p.vendedor = cbvendedor->currentText();
    p.produtor = cbprodutor->currentText();
    p.status = cbstatus->currentText();
    p.regiao = cbregiao->currentText();
    p.administradora = cbadministradora->currentText();
    p.entidade = cbentidade->currentText();
    p.acomodacao = cbacomodacao->currentText();
    p.reembolso = edreembolso->text();
    p.formaPagto = cbformapagto->currentText();
    p.canalVenda = cbcanalvenda->currentText();
    p.origemVenda = cborigemvenda->currentText();
    p.filial = m_filialCodigo;
    p.filialNome = lbfilial->text();
    return p;
}

QWidget* TFrmPlanoSaudeInd::campo(CampoInd c) const {
    switch (c) {
    case CampoInd::DtNasc:
        return medtnasc;
    case CampoInd::Cpf:
        return mecpf;
    case CampoInd::Nome:
        return ednomeS;
    case CampoInd::Produto:
        return cbproduto;
    case CampoInd::Proposta:
        return edproposta;
    case CampoInd::Producao:
        return meproducao;
    case CampoInd::Seguradora:
        return cbseguradora;
    case CampoInd::Vendedor:
        return cbvendedor;
    case CampoInd::Status:
        return cbstatus;
    case CampoInd::Rede:
        return cbrede;
    case CampoInd::Regiao:
        return cbregiao;
    case CampoInd::Acomodacao:
        return cbacomodacao;
    case CampoInd::Valor:
        return edvalor;
    case CampoInd::Taxa:
        return edtaxa;
    case CampoInd::Endereco:
        return edenderecoS;
    case CampoInd::Bairro:
        return edbairroS;
    case CampoInd::Cidade:
        return edcidadeS;
    case CampoInd::Estado:
        return cbestadoS;
    case CampoInd::CanalVenda:
        return cbcanalvenda;
    case CampoInd::OrigemVenda:
        return cborigemvenda;
    case CampoInd::Efetivacao:
        return meefetivacao;
    case CampoInd::Produtor:
        return cbprodutor;
    case CampoInd::Administradora:
        return cbadministradora;
    case CampoInd::Entidade:
        return cbentidade;
    case CampoInd::FormaPagto:
        return cbformapagto;
    case CampoInd::Filial:
    case CampoInd::Nenhum:
        break;
    }
    return nullptr;
}

// --- Field rules --------------------------------------------------------------------------------------

bool TFrmPlanoSaudeInd::recusa(QWidget* w, const QString& mensagem) {
    return Proposta::RecusaCampo(this, w, mensagem);
}

bool TFrmPlanoSaudeInd::verificaLista(QComboBox* c, const std::function<bool(const QString&)>& cadastrado,
                                      const QString& mensagem) {
    return Proposta::VerificaLista(this, c, cadastrado, mensagem);
}

bool TFrmPlanoSaudeInd::saiCpf() {
    const QString cpf = Digitos(mecpf->text());
    if (cpf.isEmpty() || cpf == QLatin1String("00000000000"))
        return recusa(mecpf, QStringLiteral("Preencha o C.P.F. do Cliente"));
    if (!ValidaCPF(cpf)) {
        if (Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"),
                                QStringLiteral("C.P.F. inválido")))
            return true;
        mecpf->setFocus();
        return false;
    }
    if (!ednomeS->text().isEmpty())
        return true;
    ExecutaSlot(this, [&] {
        PropostaInd p;
        if (LocalizaSeguradoPorCpf(cpf, p))
            preencheSegurado(p);
    });
    return true;
}

bool TFrmPlanoSaudeInd::saiSeguradora() {
    const QString t = cbseguradora->currentText();
    if (t.isEmpty())
        return true;
    enum class Seguradora { Carregada, Desconhecida, Falhou };
    const Seguradora s = ExecutaSlotOu(this, Seguradora::Falhou, [&] {
        if (!CodigoSeguradoraPme(t))
            return Seguradora::Desconhecida;
        carregaProdutos(t);
        return Seguradora::Carregada;
    });
    if (s == Seguradora::Desconhecida)
        return recusa(cbseguradora, QStringLiteral("Seguradora não Cadastrada!"));
    return true;
}

bool TFrmPlanoSaudeInd::saiProduto() {
    return Proposta::SaiProduto(this, cbproduto, m_produtos);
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

bool TFrmPlanoSaudeInd::saiEfetivacao() {
    return Proposta::SaiEfetivacao(this, m_campos);
}

bool TFrmPlanoSaudeInd::saiVendedor() {
    return verificaLista(cbvendedor, ApelidoCadastrado, QStringLiteral("Vendedor não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiRepasse() {
    return verificaLista(cbprodutor, ApelidoCadastrado, QStringLiteral("Produtor não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiRegiao() {
    return Proposta::SaiRegiao(this, m_campos);
}

bool TFrmPlanoSaudeInd::saiAdministradora() {
    return verificaLista(
        cbadministradora, [](const QString& t) { return CadastradoPme(CadastroPme::Administradora, t); },
        QStringLiteral("Administradora não Cadastrada!"));
}

bool TFrmPlanoSaudeInd::saiEntidade() {
    return verificaLista(cbentidade, EntidadeCadastrada, QStringLiteral("Entidade não Cadastrado!"));
}

bool TFrmPlanoSaudeInd::saiCanalVenda() {
    return Proposta::SaiCanalVenda(this, m_campos);
}

bool TFrmPlanoSaudeInd::saiOrigemVenda() {
    return Proposta::SaiOrigemVenda(this, m_campos);
}

bool TFrmPlanoSaudeInd::saiFormaPagto() {
    return Proposta::SaiFormaPagto(this, m_campos);
}

void TFrmPlanoSaudeInd::entraRepasse() {
    Proposta::EntraRepasse(this, m_campos);
}

void TFrmPlanoSaudeInd::entraCidade() {
    Proposta::EntraCidade(m_campos);
}

void TFrmPlanoSaudeInd::Conectar() {
    ReconectaBanco(this);
}

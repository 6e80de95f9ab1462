#include "documents/JanelaDocumento.h"

#include "documents/ChassiDocumento.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

JanelaDocumento::JanelaDocumento(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {}

JanelaDocumento::~JanelaDocumento() = default;

void JanelaDocumento::adota(PainelBaixaDocumento* baixa) {
    m_baixa = baixa;
    P_Baixar = baixa;
    layoutBaixa = baixa->layoutBaixa;
    cbconta = baixa->cbconta;
    eddocorigem = baixa->eddocorigem;
    mepagto = baixa->mepagto;
    edjuros = baixa->edjuros;
    eddesconto = baixa->eddesconto;
    edvalorpago = baixa->edvalorpago;
    edplanoconta = baixa->edplanoconta;
    lbplanoconta = baixa->lbplanoconta;
}

QHBoxLayout* JanelaDocumento::botoesBaixa(QWidget* pai) {
    QHBoxLayout* botoes = m_baixa->botoes(pai);
    btbaixar = m_baixa->btbaixar;
    btconfirmar = m_baixa->btconfirmar;
    return botoes;
}

void JanelaDocumento::adota(BarraDocumento* barra) {
    m_barra = barra;
    Panel3 = barra;
    btprimeiro = barra->primeiro;
    btanterior = barra->anterior;
    btproximo = barra->proximo;
    btultimo = barra->ultimo;
    btnovo = barra->novo;
    btgravar = barra->gravar;
    btalterar = barra->alterar;
    btexcluir = barra->excluir;
}

void JanelaDocumento::adota(PainelCentroCusto* centro) {
    m_centro = centro;
    p_centrocusto = centro;
    edvalorc = centro->edvalorc;
    BitBtn3 = centro->BitBtn3;
    DBGrid2 = centro->DBGrid2;
}

void JanelaDocumento::adota(OpcoesDocumentos* opcoes) {
    rb1 = opcoes->rb1;
    rb2 = opcoes->rb2;
    rb5 = opcoes->rb5;
    rbgeral = opcoes->rbgeral;
}

void JanelaDocumento::adota(TotaisDocumentos* totais) {
    m_totais = totais;
    lbvencidos = totais->lbvencidos;
    lbvencer = totais->lbvencer;
    lbaberto = totais->lbaberto;
    lbliquidados = totais->lbliquidados;
    lbtotal = totais->lbtotal;
}

ModeloRegistro* JanelaDocumento::centrocusto() const {
    return m_centro->modelo();
}

void JanelaDocumento::ligaComandosLancamento() {
    m_barra->liga(this, {[this] { novo(); }, [this] { gravar(); }, [this] { alterar(); }, [this] { excluir(); },
                         [this](Navegacao para) { navega(para); }});
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btbaixar, &QPushButton::clicked, this, [this] { baixar(); });
    ConectaSlot(btconfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    ConectaSlot(btcentrocusto, &QPushButton::clicked, this, [this] { centroCusto(); });
    ConectaSlot(BitBtn3, &QPushButton::clicked, this, [this] { insereCentroCusto(); });
    ConectaSlot(DBGrid2, &QTableView::doubleClicked, this, [this] { excluiCentroCusto(); });
}

void JanelaDocumento::instalaModo(const QList<QPair<int, QPushButton*>>& extras) {
    m_modo = new ControleModo(this);
    m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    for (const auto& [comando, botao] : extras)
        m_modo->comando(comando, botao);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_dados);
}

void JanelaDocumento::desligaBaixa() {
    P_Baixar->setEnabled(false);
    btconfirmar->setEnabled(false);
}

bool JanelaDocumento::fechaCentroCusto() {
    if (!m_centro->fecha())
        return false;
    btnovo->setFocus();
    return true;
}

void JanelaDocumento::protegido(const std::function<void()>& acao) {
    ExecutaSlot(this, acao);
}

void JanelaDocumento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    protegido([this] { FormShow(); });
}

void JanelaDocumento::navega(Navegacao para) {
    if (NavegaRegistro(DBGrid1, para))
        CarregaDocumento();
}

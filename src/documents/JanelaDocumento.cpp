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

ModeloRegistro* JanelaDocumento::centrocusto() const {
    return p_centrocusto->modelo();
}

void JanelaDocumento::ligaComandosLancamento() {
    Panel3->liga(this, {[this] { novo(); }, [this] { gravar(); }, [this] { alterar(); },
                        [this] { excluir(); }, [this](Navegacao para) { navega(para); }});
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
    if (!p_centrocusto->fecha())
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

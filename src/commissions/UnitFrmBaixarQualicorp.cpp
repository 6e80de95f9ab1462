#include "commissions/UnitFrmBaixarQualicorp.h"

#include "access/ContextoSessao.h"
#include "commissions/RelatoriosQualicorp.h"
#include "commissions/core/CadastrosComissao.h"
#include "commissions/core/ExtratoQualicorp.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSubpasta = QStringLiteral("Vaviz");

} // namespace

TFrmBaixarQualicorp::TFrmBaixarQualicorp(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("FrmBaixarQualicorp"));
    setWindowTitle(QStringLiteral("Baixar Extrato de Comissões - Qualicorp"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cbfilial = ListaEditavel(this, "cbfilial", true);
    mepagto = new QLineEdit(this);
    mepagto->setObjectName(QStringLiteral("mepagto"));
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = ListaEditavel(this, "cb1");
    g->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    g->addWidget(cbfilial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Crédito"), this), 1, 0);
    g->addWidget(mepagto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this), 2, 0);
    g->addWidget(cb1, 2, 1);
    raiz->addLayout(g);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QStringLiteral("Relatório"));
    BitBtn2 = BotaoRegistro(this, "BitBtn2", QStringLiteral("Relatório"), QString());
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QStringLiteral("Cancelar"));
    lb->addWidget(btrelatorio);
    lb->addWidget(BitBtn2);
    lb->addWidget(BitBtn1);
    raiz->addLayout(lb);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(mepagto);
    m_conv->aoSair(cbfilial, [this] { return saiFilial(); });
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaixarQualicorp::Importar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmBaixarQualicorp::Relatorios);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    ExecutaSlot(this, [this] { EncheLista(cbfilial, NomesFiliais()); });
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xls"), kSubpasta));
}

TFrmBaixarQualicorp::~TFrmBaixarQualicorp() = default;

void TFrmBaixarQualicorp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    cbfilial->setFocus();
}

bool TFrmBaixarQualicorp::saiFilial() {
    const QString t = cbfilial->currentText();
    if (t.isEmpty())
        return true;
    const bool existe = ExecutaSlotOu(this, true, [&] { return CodigoFilialPorNome(t).has_value(); });
    if (existe)
        return true;
    cbfilial->setFocus();
    Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
    return false;
}

std::optional<TFrmBaixarQualicorp::Escolha> TFrmBaixarQualicorp::escolha() {
    Escolha e;
    e.nomeFilial = cbfilial->currentText();
    if (e.nomeFilial.isEmpty() || isBlankDate(mepagto->text()))
        return std::nullopt;
    e.credito = TextoParaData(mepagto->text());
    if (!e.credito.isValid()) {
        mepagto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return std::nullopt;
    }
    std::optional<int> filial;
    if (!ExecutaSlot(this, [&] { filial = CodigoFilialPorNome(e.nomeFilial); }))
        return std::nullopt;
    if (!filial) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return std::nullopt;
    }
    e.filial = *filial;
    return e;
}

void TFrmBaixarQualicorp::Importar() {
    const QString arquivo = cb1->currentText().trimmed();
    if (arquivo.isEmpty() || cbfilial->currentText().isEmpty() || isBlankDate(mepagto->text()))
        return;
    const std::optional<Escolha> e = escolha();
    if (!e)
        return;
    PlanilhaLeitura planilha;
    if (!PlanilhaImportacao::abre(this, planilha, PlanilhaImportacao::pasta(kSubpasta), arquivo))
        return;
    ContextoQualicorp ctx;
    ctx.empresa = e->filial;
    ctx.credito = e->credito;
    ctx.usuario = m_ctx.usuario();
    ResultadoQualicorp r;
    if (!ExecutaSlot(this, [&] {
            r = ImportaExtratoQualicorp(planilha, ctx, [this](const QString& texto) {
                Panel1->setText(texto);
                Panel1->repaint();
            });
        }))
        return;
    if (!r.erro.isEmpty()) {
        Mensagens::aviso(this, r.erro);
        return;
    }
    Panel1->setText(QStringLiteral("Dados Importados..."));
    if (!r.semSeguradora.isEmpty())
        Mensagens::aviso(this,
                         QStringLiteral("Propostas não importadas (operadora sem seguradora cadastrada):\n") +
                             r.semSeguradora.join(QStringLiteral(", ")));
    relatorioSimples(*e);
}

void TFrmBaixarQualicorp::Relatorios() {
    const std::optional<Escolha> e = escolha();
    if (!e)
        return;
    relatorioSimples(*e);
    relatorioRepasse(*e);
}

void TFrmBaixarQualicorp::relatorioSimples(const Escolha& e) {
    ExecutaSlot(this, [&] {
        const Relatorio::Documento doc = DefinicaoQualicorp(TituloQualicorp(e.credito, e.nomeFilial))
                                             .monta(LinhasQualicorp(e.filial, e.credito));
        Relatorio::visualiza(doc, this);
    });
}

void TFrmBaixarQualicorp::relatorioRepasse(const Escolha& e) {
    ExecutaSlot(this, [&] {
        const Relatorio::Documento doc = DefinicaoQualicorpRepasse(TituloQualicorp(e.credito, e.nomeFilial))
                                             .monta(LinhasQualicorpRepasse(e.filial, e.credito));
        Relatorio::visualiza(doc, this);
    });
}

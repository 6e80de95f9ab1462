#include "commissions/UnitFrmPgtoVendedoresProd.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "commissions/RelatoriosDebitoCredito.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TFrmPgtoVendedoresProd::TFrmPgtoVendedoresProd(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmPgtoVendedoresProd"));
    setWindowTitle(QStringLiteral("Relatório - Pagamento dos Produtores por Produto"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    meinicial = new QLineEdit(this);
    meinicial->setObjectName(QStringLiteral("meinicial"));
    mefinal = new QLineEdit(this);
    mefinal->setObjectName(QStringLiteral("mefinal"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(meinicial);
    periodo->addWidget(new QLabel(QStringLiteral("à"), this));
    periodo->addWidget(mefinal);
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    g->addLayout(periodo, 0, 1);
    cbvendedor = combo("cbvendedor");
    cbfilial = combo("cbfilial");
    g->addWidget(new QLabel(QStringLiteral("Produtor"), this), 1, 0);
    g->addWidget(cbvendedor, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Filial"), this), 2, 0);
    g->addWidget(cbfilial, 2, 1);
    auto* quebra = new QGroupBox(QStringLiteral("Quebrar por Produtor"), this);
    auto* lq = new QHBoxLayout(quebra);
    rbsim = new QRadioButton(QStringLiteral("Sim"), quebra);
    rbsim->setObjectName(QStringLiteral("rbsim"));
    rbnao = new QRadioButton(QStringLiteral("Não"), quebra);
    rbnao->setObjectName(QStringLiteral("rbnao"));
    rbsim->setChecked(true);
    lq->addWidget(rbsim);
    lq->addWidget(rbnao);
    g->addWidget(quebra, 3, 0, 1, 2);
    raiz->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btvisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btvisualizar->setObjectName(QStringLiteral("btvisualizar"));
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {btvisualizar, BitBtn1}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(meinicial);
    m_conv->campoData(mefinal);
    VariantePeriodo variante;
    variante.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(meinicial, mefinal, variante);
    ConectaSlot(btvisualizar, &QPushButton::clicked, this, [this] { visualizar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    ExecutaSlot(this, [this] { carregaListas(); });
}

TFrmPgtoVendedoresProd::~TFrmPgtoVendedoresProd() = default;

void TFrmPgtoVendedoresProd::carregaListas() {
    QSqlQuery q = Sql::executa(QStringLiteral(
        "SELECT codigo, apelido FROM fornecedores WHERE funcao LIKE '%VEND%' ORDER BY apelido, codigo"));
    cbvendedor->clear();
    while (q.next())
        cbvendedor->addItem(q.value(1).toString(), q.value(0));
    cbvendedor->setCurrentIndex(-1);
    cbfilial->clear();
    for (const FilialUsuario& f : FiliaisUsuario(m_ctx.usuario()))
        cbfilial->addItem(f.fantasia, f.filial);
    cbfilial->setCurrentIndex(-1);
}

void TFrmPgtoVendedoresProd::visualizar() {
    if (isBlankDate(meinicial->text()) || isBlankDate(mefinal->text()))
        return;
    const QDate inicio = TextoParaData(meinicial->text());
    const QDate fim = TextoParaData(mefinal->text());
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    if (fim < inicio) {
        Mensagens::informa(this, QStringLiteral("Data inferior à data inicial de pesquisa!!"));
        return;
    }
    std::optional<int> vendedor, filial;
    const QString apelido = cbvendedor->currentText();
    if (!apelido.isEmpty()) {
        const int i = cbvendedor->findText(apelido, Qt::MatchFixedString);
        if (i < 0) {
            Mensagens::informa(this, QStringLiteral("Produtor não Cadastrado!"));
            cbvendedor->setFocus();
            return;
        }
        vendedor = cbvendedor->itemData(i).toInt();
    }
    QString titulo = QStringLiteral("Pagamento dos Produtores por Produto em ") + DataParaTexto(inicio) +
                     QStringLiteral(" à ") + DataParaTexto(fim);
    const QString nomeFilial = cbfilial->currentText();
    if (!nomeFilial.isEmpty()) {
        const int i = cbfilial->findText(nomeFilial, Qt::MatchFixedString);
        if (i < 0) {
            Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
            cbfilial->setFocus();
            return;
        }
        filial = cbfilial->itemData(i).toInt();
        titulo += QStringLiteral(" - Filial: ") + cbfilial->itemText(i);
    }
    const QList<LinhaCreditoProduto> creditos = CreditosPorProduto(inicio, fim, vendedor, filial);
    Relatorio::visualiza(
        DefinicaoCreditosPorProduto(titulo, rbsim->isChecked()).monta(LinhasCreditosPorProduto(creditos)),
        this);
}

#include "commissions/UnitFrmBaixarParcAut.h"

#include "access/ContextoSessao.h"
#include "commissions/core/CadastrosComissao.h"
#include "commissions/core/ExtratoComissoes.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmBaixarParcAut::TFrmBaixarParcAut(QWidget* pai, ContextoSessao& contexto) : QDialog(pai), m_ctx(contexto) {
    setWindowTitle(QStringLiteral("Baixar Extrato de Comissões"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cbseguradora = ListaEditavel(this, "cbseguradora", true);
    mepagto = new QLineEdit(this);
    mepagto->setObjectName(QStringLiteral("mepagto"));
    cbconta = ListaEditavel(this, "cbconta", true);
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = ListaEditavel(this, "cb1", false);
    g->addWidget(new QLabel(QStringLiteral("Seguradora"), this), 0, 0);
    g->addWidget(cbseguradora, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Crédito"), this), 1, 0);
    g->addWidget(mepagto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Corrente Crédito"), this), 2, 0);
    g->addWidget(cbconta, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this), 3, 0);
    g->addWidget(cb1, 3, 1);
    raiz->addLayout(g);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    btrelatorio =
        BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QStringLiteral("Relatório"), lb);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QStringLiteral("Cancelar"), lb);
    raiz->addLayout(lb);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    raiz->addWidget(Gauge1);
    Panel1 = PainelAndamento(this);
    // The end of a run tells how many lines were settled, credited and not found: room for two lines.
    Panel1->setWordWrap(true);
    setMinimumWidth(440);
    Panel1->setMinimumHeight(2 * Panel1->fontMetrics().lineSpacing() + 2 * Panel1->frameWidth() + 8);
    raiz->addWidget(Panel1);

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(mepagto);
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    connect(btrelatorio, &QPushButton::clicked, this, &TFrmBaixarParcAut::Importar);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    carregaListas();
}

TFrmBaixarParcAut::~TFrmBaixarParcAut() = default;

void TFrmBaixarParcAut::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    cbseguradora->setFocus();
}

void TFrmBaixarParcAut::carregaListas() {
    ExecutaSlot(this, [&] {
        EncheLista(cbconta, DescricoesContas());
        EncheLista(cbseguradora, FantasiasClientes());
    });
    listaArquivos(QString());
}

void TFrmBaixarParcAut::listaArquivos(const QString& subpasta) {
    EncheLista(cb1, subpasta.isEmpty() ? PlanilhaImportacao::lista(QStringLiteral("*.xls"))
                                       : PlanilhaImportacao::lista(QStringLiteral("*.*"), subpasta));
}

bool TFrmBaixarParcAut::saiSeguradora() {
    const QString t = cbseguradora->currentText();
    if (t.isEmpty())
        return true;
    const bool existe = ExecutaSlotOu(this, true, [&] { return CodigoClienteExato(t).has_value(); });
    if (!existe) {
        cbseguradora->setFocus();
        Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
        return false;
    }
    const QString subpasta = SubpastaListaExtrato(t);
    if (!subpasta.isEmpty())
        listaArquivos(subpasta);
    return true;
}

bool TFrmBaixarParcAut::saiConta() {
    const QString t = cbconta->currentText();
    if (t.isEmpty())
        return true;
    const bool existe = ExecutaSlotOu(this, true, [&] { return ContaCadastrada(t); });
    if (existe)
        return true;
    cbconta->setEditText(QString());
    cbconta->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    return false;
}

void TFrmBaixarParcAut::Importar() {
    const QString seguradora = cbseguradora->currentText();
    const QString arquivo = cb1->currentText().trimmed();
    if (seguradora.isEmpty() || isBlankDate(mepagto->text()) || arquivo.isEmpty())
        return;
    const QDate credito = TextoParaData(mepagto->text());
    if (!credito.isValid()) {
        mepagto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    ContextoExtrato ctx;
    ctx.credito = credito;
    ctx.usuario = m_ctx.usuario();
    ctx.corretora = m_ctx.filial();
    bool achou = false;
    if (!ExecutaSlot(this, [&] {
            const std::optional<int> codigo = CodigoClienteExato(seguradora);
            achou = codigo.has_value();
            ctx.seguradora = codigo.value_or(0);
            if (!cbconta->currentText().isEmpty())
                ctx.conta = ContaPorDescricao(cbconta->currentText()).value_or(QString());
        }))
        return;
    if (!achou) {
        cbseguradora->setFocus();
        Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
        return;
    }
    if (ctx.conta.isEmpty()) {
        cbconta->setFocus();
        Mensagens::informa(this, QStringLiteral("Escolha a Conta Corrente"));
        return;
    }
    const LeitorExtrato leitor = LeitorDaSeguradora(seguradora);
    const QString problema = ProblemaSeguradoraExtrato(leitor, ctx.seguradora);
    if (!problema.isEmpty()) {
        cbseguradora->setFocus();
        Mensagens::aviso(this, problema);
        return;
    }
    if (!ExecutaSlot(this, [] { CriaRetornoDaSessao(); }))
        return;
    if (leitor != LeitorExtrato::Nenhum) {
        // An insurer without a statement layout leaves `retorno` empty.
        PlanilhaLeitura planilha;
        const QString pasta = leitor == LeitorExtrato::Bradesco
                                  ? PlanilhaImportacao::pasta()
                                  : PlanilhaImportacao::pasta(SubpastaLeituraExtrato(leitor));
        if (!PlanilhaImportacao::abre(this, planilha, pasta, arquivo))
            return;
        const auto painel = [this](const QString& texto) {
            Panel1->setText(texto);
            Panel1->repaint();
        };
        ResultadoExtrato ate;
        const auto progresso = [this, &ate](int feitas, int total, const ResultadoExtrato& r) {
            ate = r;
            Gauge1->setMaximum(total);
            Gauge1->setValue(feitas);
        };
        const bool ok = ExecutaSlot(this, [&] {
            // A run that stops on an error: the panel tells where it stopped before the error is shown.
            auto interrompida = qScopeGuard(
                [&] { painel(QStringLiteral("Importação interrompida: ") + ResumoExtrato(ate)); });
            if (leitor == LeitorExtrato::Bradesco) {
                LeExtratoBradesco(planilha, credito, [&](const QString& chave) {
                    painel(QStringLiteral("Aguarde...Lendo Apólice: ") + chave);
                });
                painel(QStringLiteral("Dados Importados..."));
                ate = LiquidaExtratoBradesco(ctx, progresso, painel);
            } else {
                LeExtratoLayout(leitor, planilha, credito, painel);
                painel(QStringLiteral("Dados Importados..."));
                ate = LiquidaExtratoLayout(leitor, ctx, progresso, painel);
            }
            interrompida.dismiss();
        });
        if (!ok)
            return;
        painel(QStringLiteral("Importação Finalizada: ") + ResumoExtrato(ate));
    }
    MensagemSimples(this, QStringLiteral("Importação Finalizada!!!"));
}

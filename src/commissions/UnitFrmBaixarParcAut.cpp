/*
 * Import screen that settles commission installments from an insurer's statement workbook. The
 * constructor builds the insurer, credit date, account and file rows plus a gauge. It registers
 * exit checks, so a known insurer with a statement sub-folder switches the file list to that
 * folder. Importar validates the fields and fills a ContextoExtrato with the credit date, user,
 * branch, insurer code and account. It then creates the session's return, reads the workbook with
 * the insurer's reader and settles the lines, sending counts to the gauge and summaries to the
 * panel. A run that throws leaves a summary of how far it got.
 */
#include "commissions/UnitFrmBaixarParcAut.h"

#include "access/ContextoSessao.h"
#include "commissions/core/CadastrosComissao.h"
#include "commissions/core/ExtratoComissoes.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TFrmBaixarParcAut::TFrmBaixarParcAut(QWidget* pai, ContextoSessao& contexto)
    : FormExtrato(pai, QStringLiteral("Baixar Extrato de Comissões")), m_ctx(contexto) {
    montaTela({{QStringLiteral("Seguradora"), cbseguradora = ListaEditavel(this, "cbseguradora", true)},
               linhaCredito(),
               {QStringLiteral("Conta Corrente Crédito"), cbconta = ListaEditavel(this, "cbconta", true)},
               linhaArquivo()},
              {}, [this](QVBoxLayout* raiz) {
                  m_gauge = new QProgressBar(this);
                  m_gauge->setValue(0);
                  raiz->addWidget(m_gauge);
              });
    // The end of a run tells how many lines were settled, credited and not found: room for two lines.
    Panel1->setWordWrap(true);
    setMinimumWidth(440);
    // For example, with a line spacing of 15 and a frame of 1, the panel is at least 2*15+2*1+8 =
    // 40 high.
    Panel1->setMinimumHeight(2 * Panel1->fontMetrics().lineSpacing() + 2 * Panel1->frameWidth() + 8);

    // The names' own checks first, with their messages; then each list takes only its items.
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->campo(cbconta, TipoCampo::Lista, QStringLiteral("Conta Corrente Crédito"));
    // The lists load after the exit checks are registered, and the file list starts with the work
    // folder's *.xls files.
    carregaListas();
}

TFrmBaixarParcAut::~TFrmBaixarParcAut() = default;

void TFrmBaixarParcAut::carregaListas() {
    // The file list is filled outside ExecutaSlot, so it still appears when the registry lists
    // fail to load.
    ExecutaSlot(this, [&] {
        EncheLista(cbconta, DescricoesContas());
        EncheLista(cbseguradora, FantasiasClientes());
    });
    listaArquivos(QString());
}

void TFrmBaixarParcAut::listaArquivos(const QString& subpasta) {
    // With no sub-folder, only the work folder's *.xls files are listed; a sub-folder lists every
    // file in it.
    EncheLista(cb1, subpasta.isEmpty() ? PlanilhaImportacao::lista(QStringLiteral("*.xls"))
                                       : PlanilhaImportacao::lista(QStringLiteral("*.*"), subpasta));
}

bool TFrmBaixarParcAut::saiSeguradora() {
    if (!cadastrado(
            cbseguradora, [](const QString& t) { return CodigoClienteExato(t).has_value(); },
            QStringLiteral("Seguradora não Cadastrada!")))
        return false;
    // Only an insurer with a statement sub-folder changes the file list; otherwise the current
    // list stays as it is.
    const QString subpasta = SubpastaListaExtrato(NomeGravado(cbseguradora->currentText()));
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
    // Unlike an unknown insurer, an unknown account is also cleared before its message.
    cbconta->setEditText(QString());
    cbconta->setFocus();
    Mensagens::informa(this, QStringLiteral("Conta não Cadastrada"));
    return false;
}

void TFrmBaixarParcAut::Importar() {
    const QString seguradora = NomeGravado(cbseguradora->currentText());
    const QString arquivo = cb1->currentText().trimmed();
    // A missing insurer, a blank date or a missing file name ends the run with no message.
    if (cbseguradora->currentText().isEmpty() || isBlankDate(mepagto->text()) || arquivo.isEmpty())
        return;
    // A new run: what the last one left on the panel and the gauge does not stand beside a new message.
    Panel1->clear();
    m_gauge->setMaximum(100);
    m_gauge->setValue(0);
    // The date is parsed after the panel and gauge are reset, so an invalid date leaves them
    // cleared.
    const std::optional<QDate> data = dataCredito();
    if (!data)
        return;
    const QDate credito = *data;
    ContextoExtrato ctx;
    ctx.credito = credito;
    ctx.usuario = m_ctx.usuario();
    ctx.corretora = m_ctx.filial();
    bool achou = false;
    // An error in either lookup ends the run through the wrapper. An account description that
    // matches nothing leaves ctx.conta empty, and it is then reported below as not chosen.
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
    // The names were refused above with their own messages; now every field's kind.
    if (!ExecutaSlot(this, [this] { ConfereCampos(this); }))
        return;
    // The reader is chosen from the insurer's stored name and then checked against its code; any
    // problem text stops the run with a warning.
    const LeitorExtrato leitor = LeitorDaSeguradora(seguradora);
    const QString problema = ProblemaSeguradoraExtrato(leitor, ctx.seguradora);
    if (!problema.isEmpty()) {
        cbseguradora->setFocus();
        Mensagens::aviso(this, problema);
        return;
    }
    // The session's return is created before any reading, so an insurer whose reader is Nenhum
    // still gets it and reaches the final message.
    if (!ExecutaSlot(this, [] { CriaRetornoDaSessao(); }))
        return;
    if (leitor != LeitorExtrato::Nenhum) {
        // An insurer without a statement layout leaves `retorno` empty.
        PlanilhaLeitura planilha;
        // One reader reads straight from the work folder; every other reader reads from its own
        // sub-folder.
        const QString pasta = leitor == LeitorExtrato::Bradesco
                                  ? PlanilhaImportacao::pasta()
                                  : PlanilhaImportacao::pasta(SubpastaLeituraExtrato(leitor));
        // A workbook that does not open ends the run here.
        if (!PlanilhaImportacao::abre(this, planilha, pasta, arquivo))
            return;
        const auto painel = [this](const QString& texto) {
            Panel1->setText(texto);
            Panel1->repaint();
        };
        ResultadoExtrato ate;
        // Each progress call keeps the latest partial result in ate, so an interruption can report
        // how far settling got. For example, 40 of 120 sets the gauge maximum to 120 and its value
        // to 40.
        const auto progresso = [this, &ate](int feitas, int total, const ResultadoExtrato& r) {
            ate = r;
            m_gauge->setMaximum(total);
            m_gauge->setValue(feitas);
        };
        const bool ok = ExecutaSlot(this, [&] {
            // A run that stops on an error: the panel tells where it stopped before the error is shown.
            auto interrompida = qScopeGuard(
                [&] { painel(QStringLiteral("Importação interrompida: ") + ResumoExtrato(ate)); });
            if (leitor == LeitorExtrato::Bradesco) {
                // This reader reads the sheet with its own function. Every other reader goes
                // through LeExtratoLayout and LiquidaExtratoLayout, which take the reader as an
                // argument.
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
            // The guard is dismissed only after both steps return, so the interruption text is
            // written only when an exception leaves the lambda.
            interrompida.dismiss();
        });
        if (!ok)
            return;
        // ate now holds the settlement's result, so the summary shows the final counts.
        painel(QStringLiteral("Importação Finalizada: ") + ResumoExtrato(ate));
    }
    // This message is also shown for an insurer with no reader, where the run only created the
    // session's return.
    MensagemSimples(this, QStringLiteral("Importação Finalizada!!!"));
}

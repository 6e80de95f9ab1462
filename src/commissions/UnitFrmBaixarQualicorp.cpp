/*
 * Records a Qualicorp statement workbook from the "Vaviz" sub-folder as receivables of a chosen
 * branch and credit date, and prints the receivables of that choice. escolha reads and validates
 * the branch and credit date. Importar then opens the workbook and runs ImportaExtratoQualicorp
 * with the branch, credit date and user. It reports the import's error or the proposals left out,
 * then shows the plain report. Relatorios shows the plain report and the repasse report for the
 * same choice without importing. Each database step runs inside ExecutaSlot, and a false return
 * from it stops the flow with nothing further done.
 */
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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The same sub-folder is used to list the workbooks and to open the chosen one, so the name picked
// always refers to a file in that folder.
const QString kSubpasta = QStringLiteral("Vaviz");

} // namespace

TFrmBaixarQualicorp::TFrmBaixarQualicorp(QWidget* pai, ContextoSessao& contexto)
    : FormExtrato(pai, QStringLiteral("Baixar Extrato de Comissões - Qualicorp")), m_ctx(contexto) {
    setObjectName(QStringLiteral("FrmBaixarQualicorp"));
    QPushButton* relatorio = nullptr;
    // relatorio is filled by the callback, which adds the "Relatório" button to the form's button
    // row.
    montaTela({{QStringLiteral("Filial"), cbfilial = ListaEditavel(this, "cbfilial", true)},
               linhaCredito(),
               linhaArquivo()},
              [this, &relatorio](QHBoxLayout* lb) {
                  relatorio = BotaoRegistro(this, "BitBtn2", QStringLiteral("Relatório"), QString(), lb);
              });
    m_conv->aoSair(cbfilial, [this] { return saiFilial(); });
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    connect(relatorio, &QPushButton::clicked, this, &TFrmBaixarQualicorp::Relatorios);

    // The branch names come from the database and are loaded inside ExecutaSlot. The workbook list
    // only reads the folder.
    ExecutaSlot(this, [this] { EncheLista(cbfilial, NomesFiliais()); });
    EncheLista(cb1, PlanilhaImportacao::lista(QStringLiteral("*.xls"), kSubpasta));
}

TFrmBaixarQualicorp::~TFrmBaixarQualicorp() = default;

bool TFrmBaixarQualicorp::saiFilial() {
    return cadastrado(
        cbfilial, [](const QString& t) { return CodigoFilialPorNome(t).has_value(); },
        QStringLiteral("Filial não Cadastrada!"));
}

std::optional<TFrmBaixarQualicorp::Escolha> TFrmBaixarQualicorp::escolha() {
    Escolha e;
    e.nomeFilial = cbfilial->currentText();
    // An empty branch or blank date gives nullopt with no message, so nothing happens.
    if (e.nomeFilial.isEmpty() || isBlankDate(mepagto->text()))
        return std::nullopt;
    const std::optional<QDate> credito = dataCredito();
    if (!credito)
        return std::nullopt;
    e.credito = *credito;
    std::optional<int> filial;
    // A false return means the lookup itself failed and its error was already shown.
    if (!ExecutaSlot(this, [&] { filial = CodigoFilialPorNome(e.nomeFilial); }))
        return std::nullopt;
    if (!filial) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return std::nullopt;
    }
    e.filial = *filial;
    // The branch was refused above with its own message; now every field's kind.
    if (!ExecutaSlot(this, [this] { ConfereCampos(this); }))
        return std::nullopt;
    return e;
}

void TFrmBaixarQualicorp::Importar() {
    const QString arquivo = cb1->currentText().trimmed();
    // Importar does nothing, with no message, when the file, branch or date is empty, before any
    // lookup runs.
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
                // repaint draws the panel at once, so each progress text shows while the import
                // runs on this thread.
                Panel1->setText(texto);
                Panel1->repaint();
            });
        }))
        return;
    // An error reported by the import stops here, so no report is shown.
    if (!r.erro.isEmpty()) {
        Mensagens::aviso(this, r.erro);
        return;
    }
    Panel1->setText(QStringLiteral("Dados Importados..."));
    // Proposals whose operator has no insurer registered are listed as a warning, but the import
    // still counts as done and the report follows.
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

/*
 * Builds the consult tab's filters, buttons, totals and grid into the payables screen's fields,
 * then runs the tab's commands against them. The constructor must run before any other method,
 * because opcao(), filtros() and the commands read the widgets it places. consultar() turns the
 * chosen option and filters into a search, hands the search's condition to the grid through
 * AbreGrade and shows its totals. relatorio() and autorizacao() read back from the grid's dataset
 * (docPagarGeral). autoriza() checks the user's access level and the listed record before it
 * writes one document's authorization.
 */
#include "payables/AbaConsultaPagar.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "documents/ChassiDocumento.h"
#include "finance/Liquidacao.h"
#include "payables/RelatoriosPagar.h"
#include "payables/UnitFrmPagar.h"
#include "payables/core/ListagensPagar.h"
#include "registries/core/Fornecedores.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

AbaConsultaPagar::AbaConsultaPagar(TFrmPagar& f) : m_f(f) {
    f.tabConsulta = this;
    auto* lc = new QVBoxLayout(this);

    f.P_filtros = new QGridLayout;
    QGridLayout* P_filtros = f.P_filtros;
    lc->addLayout(P_filtros);
    // The filters are made in the order they stand on the screen, the order of Tab and Enter.
    f.edfornecedorI = new QLineEdit(this);
    // Nine characters, the same limit as the supplier code on the data tab.
    f.edfornecedorI->setMaxLength(9);
    f.edfornecedorI->setToolTip(QStringLiteral("Pressione F10 para consultar o fornecedor"));
    f.lbfornecedorI = new QLabel(this);
    f.cbtipoI = new QComboBox(this);
    f.MeDataInicial = new QLineEdit(this);
    f.MeDataFinal = new QLineEdit(this);
    f.medtinicial = new QLineEdit(this);
    f.medtfinal = new QLineEdit(this);
    f.meinicial = new QLineEdit(this);
    f.mefinal = new QLineEdit(this);
    f.edccger = new QLineEdit(this);
    P_filtros->addWidget(Rotulo("Fornecedor", this), 0, 0);
    P_filtros->addWidget(f.edfornecedorI, 0, 1);
    // The supplier's name takes grid columns 2 to 4 on the first row.
    P_filtros->addWidget(f.lbfornecedorI, 0, 2, 1, 3);
    P_filtros->addWidget(Rotulo("Tipo", this), 0, 5);
    P_filtros->addWidget(f.cbtipoI, 0, 6);
    // A period: its caption at (linha, coluna), its first and last dates in the next two columns.
    const auto periodo = [&](const char* texto, QLineEdit* inicio, QLineEdit* fim, int linha, int coluna) {
        P_filtros->addWidget(Rotulo(texto, this), linha, coluna);
        P_filtros->addWidget(inicio, linha, coluna + 1);
        P_filtros->addWidget(fim, linha, coluna + 2);
    };
    periodo("Emissão", f.MeDataInicial, f.MeDataFinal, 1, 0);
    periodo("Vencimento", f.medtinicial, f.medtfinal, 1, 3);
    periodo("Pagamento", f.meinicial, f.mefinal, 2, 0);
    P_filtros->addWidget(Rotulo("Conta Gerencial", this), 2, 3);
    P_filtros->addWidget(f.edccger, 2, 4);
    f.lbccger = new QLabel(this);
    P_filtros->addWidget(f.lbccger, 2, 5, 1, 2);
    // Must run before the Documento row below, which places f.eddoc and f.edvlrdoc; this
    // constructor does not create them.
    f.criaFiltrosNumeroValor(this);
    f.edautorizacao = new QLineEdit(this);
    f.edautorizacao->setMaxLength(1);
    P_filtros->addWidget(Rotulo("Documento", this), 3, 0);
    P_filtros->addWidget(f.eddoc, 3, 1);
    P_filtros->addWidget(Rotulo("Vlr. Doc.", this), 3, 3);
    P_filtros->addWidget(f.edvlrdoc, 3, 4);
    P_filtros->addWidget(Rotulo("Autorização", this), 3, 5);
    P_filtros->addWidget(f.edautorizacao, 3, 6);
    auto* opcoes = new OpcoesDocumentos(this, f);
    // The options take column 7 on rows 0 and 1; the buttons take the same column on rows 2 and 3.
    P_filtros->addWidget(opcoes, 0, 7, 2, 1);
    auto* lbot = new QHBoxLayout;
    f.btconsultar = new QPushButton(QStringLiteral("Con&sultar"), this);
    f.SpeedButton1 = new QPushButton(QStringLiteral("Re&latório"), this);
    f.SpeedButton3 = new QPushButton(QStringLiteral("Autorização"), this);
    for (QPushButton* b : {f.btconsultar, f.SpeedButton1, f.SpeedButton3}) {
        // Speed buttons: they take no focus.
        b->setFocusPolicy(Qt::NoFocus);
        // With autoDefault off, a button does not become the default that Enter would press while
        // moving between the filters.
        b->setAutoDefault(false);
        lbot->addWidget(b);
    }
    lbot->addStretch(1);
    P_filtros->addLayout(lbot, 2, 7, 2, 1);

    lc->addWidget(new TotaisDocumentos(this, f));

    f.DBGrid1 = new QTableView(this);
    f.DBGrid1->setToolTip(
        QStringLiteral("Dê um duplo clique para passar para Manutenção ou pressione ENTER"));
    // Stretch factor 1, so the grid takes the height the filters and footer leave.
    lc->addWidget(f.DBGrid1, 1);
    auto* lrod = new QHBoxLayout;
    lrod->addWidget(Rotulo("Pressione F5 para autorizar pagamento", this));
    f.lbLimite = new QLabel(this);
    // Starts hidden; nothing in this tab shows it.
    f.lbLimite->hide();
    lrod->addWidget(f.lbLimite);
    lrod->addStretch(1);
    lc->addLayout(lrod);
    f.BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    f.BitBtn1->setToolTip(QStringLiteral("Cancelar"));
    f.BitBtn1->setAutoDefault(false);
    lc->addWidget(f.BitBtn1, 0, Qt::AlignRight);
}

OpcaoPagar AbaConsultaPagar::opcao() const {
    // The first checked button wins, in the order rb1, rb2, rb5; with none of them checked the
    // option is Geral.
    if (m_f.rb1->isChecked())
        return OpcaoPagar::Vencidas;
    if (m_f.rb2->isChecked())
        return OpcaoPagar::AVencer;
    if (m_f.rb5->isChecked())
        return OpcaoPagar::EmAberto;
    return OpcaoPagar::Geral;
}

FiltrosPagar AbaConsultaPagar::filtros() const {
    FiltrosPagar f;
    f.emissaoIni = m_f.MeDataInicial->text();
    f.emissaoFim = m_f.MeDataFinal->text();
    f.venctoIni = m_f.medtinicial->text();
    f.venctoFim = m_f.medtfinal->text();
    f.pgtoIni = m_f.meinicial->text();
    f.pgtoFim = m_f.mefinal->text();
    f.fornecedor = m_f.edfornecedorI->text();
    // The name label's text goes with the code, so the search also gets the name already looked
    // up.
    f.nomeFornecedor = m_f.lbfornecedorI->text();
    f.conta = m_f.edccger->text();
    // With no item chosen (index -1), the type is an empty string rather than whatever text the
    // combo holds.
    f.tipo = m_f.cbtipoI->currentIndex() >= 0 ? m_f.cbtipoI->currentText() : QString();
    f.documento = m_f.eddoc->text();
    f.valor = m_f.edvlrdoc->text();
    f.autorizacao = m_f.edautorizacao->text();
    return f;
}

void AbaConsultaPagar::consultar() {
    const EscopoPagar e = m_f.escopo();
    // The totals are cleared first, so a search that finds nothing leaves them empty while the
    // grid keeps its last list.
    m_f.totais->limpa();
    // A refused filter is shown by the slot wrapper.
    const ResultadoPesquisaPagar r = PesquisaPagar(opcao(), filtros(), e);
    // A result with linha 0 only shows its aviso; AbreGrade is not called and the grid is not
    // reopened.
    if (r.linha == 0) {
        Mensagens::informa(&m_f, r.aviso);
        return;
    }
    if (r.listaRapida)
        m_f.LimpaTotais();
    const auto mostra = [&f = m_f](const ResultadoPesquisaPagar& t) {
        f.lbvencidos->setText(t.vencidos);
        f.lbvencer->setText(t.vencer);
        f.lbaberto->setText(t.aberto);
        f.lbliquidados->setText(t.liquidados);
        f.lbtotal->setText(t.total);
    };
    // The totals line follows the list when it is read again: the search's sums as the documents stand.
    m_f.AbreGrade(r.condicao, r.valores, e.hoje,
                  [mostra, o = opcao(), f = filtros(), e] { mostra(TotaisPesquisaPagar(o, f, e)); });
    // The search's own totals are shown right away; the callback above is used only when the list
    // is read again.
    mostra(r);
}

bool AbaConsultaPagar::saiFornecedorI() {
    return SaiCodigoComNome(&m_f, m_f.edfornecedorI, m_f.lbfornecedorI, NomeDoFornecedor,
                            QStringLiteral("Fornecedor não Localizado"), true);
}

bool AbaConsultaPagar::saiContaGerencial() {
    const QString texto = m_f.edccger->text();
    // An empty account is accepted and its description cleared.
    if (texto.isEmpty()) {
        m_f.lbccger->clear();
        return true;
    }
    std::optional<QString> descricao;
    // If the lookup fails inside ExecutaSlot, which reports the error, the exit is still allowed
    // so the user is not trapped in the field.
    if (!ExecutaSlot(&m_f, [&] { descricao = DescricaoDoPlanoConta(texto); }))
        return true;
    if (descricao) {
        m_f.lbccger->setText(*descricao);
        return true;
    }
    // An unknown account puts the focus back in the field, and the false result refuses the exit.
    m_f.edccger->setFocus();
    Mensagens::informa(&m_f, QStringLiteral("Conta não Localizada"));
    return false;
}

void AbaConsultaPagar::relatorio() {
    // The paid listing whenever the payment range is filled, whatever the grid holds.
    const bool pagos = !isBlankDate(m_f.mefinal->text());
    Relatorio::Definicao rel;
    if (pagos)
        rel = DefinicaoListagemPagos(TituloListagemPagos(m_f.meinicial->text(), m_f.mefinal->text(),
                                                         m_f.edccger->text(), m_f.lbccger->text()));
    else
        rel = DefinicaoListagemPagar(TituloListagemPagar(opcao(), m_f.edccger->text(), m_f.lbccger->text()));
    // Returns nullopt until the grid has been opened once; otherwise it re-runs the grid's
    // condition without the row limit.
    const std::optional<ConsultaEmLotes> consulta = m_f.docPagarGeral()->consultaListagem(pagos);
    // Before the first list, the listing of no document.
    if (!consulta) {
        Relatorio::visualiza(rel.monta(Relatorio::Linhas()), &m_f);
        return;
    }
    // Every row of the list, read as the preview's pages need them.
    Relatorio::visualiza(DocumentoListagemPagar(rel, std::make_shared<const LinhasEmLotes>(*consulta)), &m_f);
}

void AbaConsultaPagar::autorizacao() {
    DocPagarGeral* grade = m_f.docPagarGeral();
    // The issuer printed on the sheet is the account description label, as looked up by
    // saiContaGerencial.
    const QString emitente = m_f.lbccger->text();
    // Needs an opened list with at least one row; otherwise the user is sent to the payment end
    // date.
    if (!grade->aberto() || grade->rowCount() == 0) {
        Mensagens::erro(&m_f, QStringLiteral("Preencha o Período do Pagamento e clique em Consultar"));
        m_f.mefinal->setFocus();
        return;
    }
    // Loads every remaining batch, so the sheet covers all listed rows and not only those the view
    // has fetched.
    while (grade->canFetchMore())
        grade->fetchMore();
    QList<int> documentos;
    for (int i = 0; i < grade->rowCount(); ++i)
        documentos << grade->valor(i, QStringLiteral("cod")).toInt();
    const QList<QVariantMap> linhas = LinhasAutorizacaoPagar(documentos, emitente);
    Relatorio::visualiza(DefinicaoAutorizacaoPagar(AssinaturaDiretor()).monta(linhas), &m_f);
}

void AbaConsultaPagar::autoriza() {
    DocPagarGeral* grade = m_f.docPagarGeral();
    const int linha = LinhaAtual(m_f.DBGrid1);
    // Without an opened list or a current row inside it, F5 does nothing.
    if (!grade->aberto() || linha < 0 || linha >= grade->rowCount())
        return;
    const QString usuario = m_f.contexto().usuario();
    // Only access level '5' in the financial area may authorize.
    if (NivelAcesso(usuario, QString::fromLatin1(Acesso::Financeiro)) != QLatin1Char('5')) {
        Mensagens::informa(&m_f, QStringLiteral("Contate o Administrador"),
                           QStringLiteral("Operação não Autorizada"));
        return;
    }
    // The authorization the list shows is the one changed: a document another station changed since the
    // list was read is refused (told before the question, and again by the write), and the list read again
    // shows it as stored now.
    const RegistroCarregado listado = DocPagarListado(grade->record(linha));
    // A FalhaDe result that tests true means the stored document no longer matches the listed one;
    // the refusal is shown and the row is re-read before any question is asked.
    if (const FalhaGravacao antes = FalhaDe([&] { ConfereDocumentoAntesDoMotivo(listado); })) {
        antes.mostraRecusa(&m_f);
        ReleGradeNaMesmaLinha(m_f.DBGrid1, {QStringLiteral("cod")});
        return;
    }
    if (!Mensagens::pergunta(&m_f, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Autorização de Pagamento")))
        return;
    RegistroCarregado gravado;
    // The write is attempted on the listed record, and any refusal is shown by the line below.
    const FalhaGravacao falha = FalhaDe([&] { gravado = AutorizaPagamentoListado(listado, usuario); });
    falha.mostraRecusa(&m_f);
    m_f.DocumentoAutorizado(gravado);
    // Re-reads the grid and returns to the same document by its cod, so the row shows the
    // authorization as now stored.
    ReleGradeNaMesmaLinha(m_f.DBGrid1, {QStringLiteral("cod")});
}

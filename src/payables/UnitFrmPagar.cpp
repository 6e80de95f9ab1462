#include "payables/UnitFrmPagar.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "documents/ChassiDocumento.h"
#include "documents/DadosDocumento.h"
#include "finance/DocumentoPorConta.h"
#include "payables/AbaConsultaPagar.h"
#include "payables/AbaDadosPagar.h"
#include "payables/core/BaixaPagar.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/core/Fornecedores.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString textoDinheiro(const std::optional<Dinheiro>& v) {
    return v ? v->formata() : QString();
}

QString textoPercentual(const std::optional<Taxa>& v) {
    return v ? v->formata() : QString();
}

QString textoInteiro(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

std::optional<Taxa> percentualDe(const QLineEdit* e) {
    return Taxa::deTexto(TextoTaxaCampo(e));
}

bool dataVazia(const QLineEdit* e) {
    return isBlankDate(e->text());
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmPagar::TFrmPagar(QWidget* parent, ContextoSessao& ctx) : JanelaDocumento(parent, ctx) {
    setWindowTitle(QStringLiteral("Financeiro - Contas a Pagar"));
    criaAbas();
    m_dados = new AbaDadosPagar(*this);
    PageControl1->addTab(tabDados, QStringLiteral("Dados Gerais"));
    m_consulta = new AbaConsultaPagar(*this);
    PageControl1->addTab(tabConsulta, QStringLiteral("&Consulta"));
    ligaComandos();
    instalaConvencoes();
    ModoConsulta();
}

TFrmPagar::~TFrmPagar() = default;

void TFrmPagar::ligaComandos() {
    ligaComandosLancamento();
    ConectaSlot(btrelatorio, &QPushButton::clicked, this,
                [this] { PageControl1->setCurrentWidget(tabConsulta); });

    m_grade = new DocPagarGeral(this);
    DBGrid1->setModel(m_grade);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("nome"), QStringLiteral("Fornecedor")},
                             {QStringLiteral("doc"), QStringLiteral("Documento")},
                             {QStringLiteral("emissao"), QStringLiteral("Emissão")},
                             {QStringLiteral("valor"), QStringLiteral("Valor")},
                             {QStringLiteral("vencto"), QStringLiteral("Vencto")},
                             {QStringLiteral("pgto"), QStringLiteral("Pagamento")},
                             {QStringLiteral("valorpago"), QStringLiteral("Vlr Pago")},
                             {QStringLiteral("atraso"), QStringLiteral("Atraso")},
                             {QStringLiteral("juros1"), QStringLiteral("Juros")},
                             {QStringLiteral("multa1"), QStringLiteral("Multa")},
                             {QStringLiteral("Autorizado"), QStringLiteral("Autorizado")}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    // A payee deleted at another station while a document was typed (a new one or a change): its name is
    // no longer shown.
    AoRegistroExcluido(this, QStringLiteral("edfornecedor"), [this] { lbfornecedor->clear(); });
    ConectaSlot(btconsultar, &QPushButton::clicked, this, [this] { m_consulta->consultar(); });
    ConectaSlot(SpeedButton1, &QPushButton::clicked, this, [this] { m_consulta->relatorio(); });
    ConectaSlot(SpeedButton3, &QPushButton::clicked, this, [this] { m_consulta->autorizacao(); });
    // Enter or a double click: the row into "Dados Gerais".
    ConectaSlot(DBGrid1, &QTableView::activated, this, [this] {
        CarregaDocumento();
        PageControl1->setCurrentWidget(tabDados);
    });
}

void TFrmPagar::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    using T = TipoCampo;
    // A document's amounts, the settlement's and the split's are never below zero; nor the rates.
    const RegrasCampo semNegativo = RegrasCampo::Nenhuma;
    DeclaraCamposDocumento(m_conv, {// "Dados Gerais": the document.
                                    {edfornecedor, "edfornecedor", T::Codigo, "Fornecedor"},
                                    {EdDocumento, "EdDocumento", T::Texto, "Documento"},
                                    {cbtipo, "cbtipo", T::Lista, "Tipo Documento"},
                                    {meemissao, "meemissao", T::Data, "Emissão"},
                                    {mevencto, "mevencto", T::Data, "Vencimento"},
                                    {mepgtoate, "mepgtoate", T::Data, "Pgto Até"},
                                    {edvalor, "edvalor", T::Valor, "Valor R$", semNegativo},
                                    {EdJurosVlr, "EdJurosVlr", T::Valor, "Juros R$", semNegativo},
                                    {eddesc, "eddesc", T::Valor, "Desconto R$", semNegativo},
                                    {EdJurosPerc, "EdJurosPerc", T::Taxa, "Juros %"},
                                    {EdMultaPerc, "EdMultaPerc", T::Taxa, "Multa %"},
                                    {EdLocal, "EdLocal", T::Texto, "Local Cobrança"},
                                    {Edbanco, "Edbanco", T::Inteiro, "Banco"},
                                    {edagencia, "edagencia", T::Texto, "Ag."},
                                    {EdCC, "EdCC", T::Texto, "C / C"},
                                    {Edcheque, "Edcheque", T::Inteiro, "Cheque"},
                                    {Memo1, "Memo1", T::Texto, "Observação"},
                                    // The settlement.
                                    {cbconta, "cbconta", T::Lista, "Conta Corrente"},
                                    {eddocorigem, "eddocorigem", T::Texto, "Doc Origem"},
                                    {mepagto, "mepagto", T::Data, "Data Pgto"},
                                    {edjuros, "edjuros", T::Valor, "Juros R$", semNegativo},
                                    {eddesconto, "eddesconto", T::Valor, "Desconto", semNegativo},
                                    {edvalorpago, "edvalorpago", T::Valor, "Vlr Pgto R$", semNegativo},
                                    {cbpagtoem, "cbpagtoem", T::Lista, "Pagto em"},
                                    {edplanoconta, "edplanoconta", T::Codigo, "Plano Contas"},
                                    // The cost-centre split.
                                    {edfornecedorC, "edfornecedorC", T::Codigo, "Fornecedor"},
                                    {edvalorc, "edvalorc", T::Valor, "Valor R$", semNegativo},
                                    // "&Consulta".
                                    {edfornecedorI, "edfornecedorI", T::Codigo, "Fornecedor"},
                                    {cbtipoI, "cbtipoI", T::Lista, "Tipo"},
                                    {MeDataInicial, "MeDataInicial", T::Data, "Emissão"},
                                    {MeDataFinal, "MeDataFinal", T::Data, "Emissão"},
                                    {medtinicial, "medtinicial", T::Data, "Vencimento"},
                                    {medtfinal, "medtfinal", T::Data, "Vencimento"},
                                    {meinicial, "meinicial", T::Data, "Pagamento"},
                                    {mefinal, "mefinal", T::Data, "Pagamento"},
                                    {edccger, "edccger", T::Codigo, "Conta Gerencial"},
                                    {eddoc, "eddoc", T::Texto, "Documento"},
                                    {edvlrdoc, "edvlrdoc", T::Valor, "Vlr. Doc.", semNegativo},
                                    {edautorizacao, "edautorizacao", T::Texto, "Autorização"}});
    Maiusculas(EdDocumento);
    Maiusculas(EdLocal);
    Maiusculas(edagencia);
    Maiusculas(EdCC);
    Maiusculas(eddocorigem);
    Minusculas(edplanoconta);
    for (QLineEdit* e : {edfornecedor, Edbanco, Edcheque, edfornecedorI})
        m_conv->campoDigitos(e);
    m_conv->aoSair(edfornecedor, [this] { return saiFornecedor(); });
    m_conv->aoSair(EdDocumento, [this] { return saiDocumento(); });
    m_conv->campoData(meemissao);
    m_conv->campoData(mevencto);
    m_conv->aoSair(mevencto, [this] { return saiVencimento(); });
    m_conv->campoData(mepgtoate);
    m_conv->aoSair(Edcheque, [this] { return saiCheque(); });
    for (QLineEdit* e : {MeDataInicial, MeDataFinal, medtinicial, medtfinal, meinicial, mefinal})
        m_conv->campoData(e);
    m_conv->campoPeriodo(MeDataInicial, MeDataFinal);
    m_conv->campoPeriodo(medtinicial, medtfinal);
    m_conv->campoPeriodo(meinicial, mefinal);
    m_conv->aoSair(edfornecedorI, [this] { return m_consulta->saiFornecedorI(); });
    m_conv->aoSair(edccger, [this] { return m_consulta->saiContaGerencial(); });
    Minusculas(edccger);
    Maiusculas(eddoc);
    Maiusculas(edautorizacao);
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { ExecutaSlot(this, [this] { m_consulta->autoriza(); }); });
    m_conv->campoDigitos(edfornecedorC);
    m_conv->aoSair(edfornecedorC, [this] { return saiFornecedorC(); });
    m_conv->tecla(p_centrocusto, Qt::Key_Escape, [this] { ExecutaSlot(this, [this] { centroCusto(); }); });

    // A database error in the account or chart check is shown and the field passes.
    m_conv->aoSair(cbconta,
                   [this] { return ExecutaSlotOu(this, true, [this] { return P_Baixar->saiConta(this); }); });
    m_conv->campoData(mepagto, true);
    m_conv->aoSair(edjuros, [this] { return saiJuros(); });
    m_conv->aoSair(eddesconto, [this] { return saiDesconto(); });
    m_conv->aoSair(edplanoconta, [this] {
        return ExecutaSlotOu(this, true, [this] { return P_Baixar->saiPlanoConta(this); });
    });

    // F10: the people registry as a pick list (into the search's payee while browsing, else into the
    // document's), and the chart of accounts into the settlement's plan code.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Pagar));
    m_chamador->destino(Consulta::CadFornecedores, [this] {
        if (p_centrocusto->isVisible() && p_centrocusto->isEnabled())
            return edfornecedorC;
        return btnovo->isEnabled() ? edfornecedorI : edfornecedor;
    });
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edfornecedor, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edfornecedorI, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edfornecedorC, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });

    instalaModo({{Comando::Relatorio, btrelatorio}, {Comando::Extra1, btbaixar}});
}

void TFrmPagar::FormShow() {
    for (QComboBox* c : {cbconta, cbtipo, cbtipoI})
        c->clear();
    LimpaTotais();
    ModoConsulta();
    mostraTipos(TiposDocumentoPagar());
    P_Baixar->carregaContas(true);
    PageControl1->setCurrentWidget(tabDados);
}

// --- States -----------------------------------------------------------------------------------------

void TFrmPagar::ModoConsulta() {
    m_modoLancamento = Consulta;
    m_modo->ModoConsulta();
    desligaBaixa();
}

void TFrmPagar::ModoEdicao() {
    m_modo->ModoEdicao(m_modoLancamento == Inclusao ? ControleModo::Edicao::Novo
                                                    : ControleModo::Edicao::Alteracao);
    desligaBaixa();
}

void TFrmPagar::LimpaCampos() {
    m_carregado = RegistroCarregado();
    // The split panel shows the lines of the document on screen, or none.
    p_centrocusto->fecha();
    lbcodigo->clear();
    for (QLineEdit* e : {edfornecedor, EdDocumento, meemissao, mevencto, mepgtoate, edvalor, EdJurosVlr,
                         eddesc, EdJurosPerc, EdMultaPerc, EdLocal, Edbanco, edagencia, EdCC, Edcheque})
        e->clear();
    lbfornecedor->clear();
    cbtipo->setCurrentIndex(-1);
    Memo1->clear();
    LimpaBaixa();
}

void TFrmPagar::LimpaTotais() {
    totais->limpa();
    cbtipoI->setCurrentIndex(-1);
    for (QLineEdit* e :
         {MeDataInicial, MeDataFinal, medtinicial, medtfinal, meinicial, mefinal, edfornecedorI})
        e->clear();
    lbfornecedorI->clear();
    m_grade->fecha();
    m_somas = {};
    lbLimite->hide();
}

void TFrmPagar::LimpaBaixa() {
    P_Baixar->limpa();
}

// --- Loading ----------------------------------------------------------------------------------------

void TFrmPagar::CarregaDocumento() {
    if (!m_grade->aberto() || m_grade->rowCount() == 0)
        return;
    const int linha = qMax(0, LinhaAtual(DBGrid1));
    CarregaDocumento(m_grade->valor(linha, QStringLiteral("cod")).toInt());
}

void TFrmPagar::CarregaDocumento(int cod) {
    const std::optional<DocPagar> lido = LeDocPagar(cod);
    if (!lido)
        return;
    const DocPagar& d = *lido;
    m_carregado = d.carregado;
    // The split panel shows the lines of the document on screen, or none: the lines of the one shown
    // before go.
    p_centrocusto->fecha();
    MostraDadosComuns(*this, d);
    edfornecedor->setText(textoInteiro(d.fornecedor));
    lbfornecedor->setText(d.fornecedor ? NomeDoFornecedor(*d.fornecedor).value_or(QString()) : QString());
    (d.fixa ? rbsim : rbnao)->setChecked(true);
    cbtipo->setCurrentIndex(-1);
    if (!d.tipo.isEmpty())
        for (int i = 0; i < cbtipo->count(); ++i)
            if (cbtipo->itemText(i).section(QStringLiteral(" - "), 0, 0) == d.tipo) {
                cbtipo->setCurrentIndex(i);
                break;
            }
    mepgtoate->setText(DataParaTexto(d.pgtoI));
    EdJurosVlr->setText(textoDinheiro(d.vlrjuros));
    eddesc->setText(textoDinheiro(d.descontopgto));
    MostraTaxaCampo(EdJurosPerc, d.percjuros.value_or(Taxa()), textoPercentual(d.percjuros));
    MostraTaxaCampo(EdMultaPerc, d.multa.value_or(Taxa()), textoPercentual(d.multa));
    // The settlement.
    P_Baixar->mostraConta(d.conta);
    P_Baixar->mostraPlano(d.planoconta);
    mepagto->setText(DataParaTexto(d.pgto));
    edjuros->setText(textoDinheiro(d.juros));
    eddesconto->setText(textoDinheiro(d.desconto));
    edvalorpago->setText(textoDinheiro(d.valorpago));
    eddocorigem->setText(d.docorigem);
    cbpagtoem->setCurrentIndex(-1);
    if (!d.pagtoem.isEmpty())
        for (int i = 0; i < cbpagtoem->count(); ++i)
            if (cbpagtoem->itemText(i).startsWith(d.pagtoem + QLatin1Char('-'))) {
                cbpagtoem->setCurrentIndex(i);
                break;
            }
}

DocPagar TFrmPagar::dadosTela() const {
    DocPagar d;
    LeDadosComuns(*this, d);
    d.fornecedor = InteiroDoCampo(edfornecedor->text());
    d.fixa = rbsim->isChecked();
    d.tipo = cbtipo->currentIndex() >= 0 ? cbtipo->currentText().left(2) : QString();
    d.pgtoI = TextoParaData(mepgtoate->text());
    d.vlrjuros = ValorDoCampo(EdJurosVlr);
    d.descontopgto = ValorDoCampo(eddesc);
    d.percjuros = percentualDe(EdJurosPerc);
    d.multa = percentualDe(EdMultaPerc);
    d.carregado = m_carregado;
    return d;
}

void TFrmPagar::DocumentoAutorizado(const RegistroCarregado& gravado) {
    gravouColunas(gravado, ColunasAutorizacaoPagar());
}

// --- Grid -------------------------------------------------------------------------------------------

bool TFrmPagar::AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& hoje,
                          std::function<void()> somas) {
    // The totals line is of the list shown: a list that has none shows none.
    m_somas = std::move(somas);
    if (!m_somas)
        totais->limpa();
    return ExecutaSlot(this, [&] {
        m_grade->abreDocumentos(condicao, valores, hoje.isValid() ? hoje : HojeNoServidor());
        lbLimite->setText(
            QStringLiteral("Exibidos os primeiros %1 documentos. Refine a pesquisa.").arg(LimiteGradePagar));
        lbLimite->setVisible(m_grade->cortada());
    });
}

void TFrmPagar::RefazPesquisa() {
    // The list and its totals line read again together.
    if (m_grade->aberto())
        ExecutaSlot(this, [&] {
            m_grade->reabre();
            if (m_somas)
                m_somas();
        });
}

void TFrmPagar::PosicionaGrade(const QString& doc) {
    PosicionaNoDocumento(DBGrid1, m_grade, doc);
}

EscopoPagar TFrmPagar::escopo() const {
    return EscopoDoUsuario(m_ctx.usuario(), m_ctx.filial());
}

void TFrmPagar::ConsultarVencidos() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarVencidosPagar(e);
    const auto mostra = [this](const Dinheiro& vencidos) {
        lbvencidos->setText(vencidos > Dinheiro() ? vencidos.formata() : Dinheiro().formata());
    };
    AbreGrade(l.condicao, l.valores, e.hoje, [mostra, e] { mostra(TotalVencidosPagar(e, true)); });
    mostra(l.vencidos);
}

void TFrmPagar::ConsultarAVencer() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarAVencerPagar(e);
    const auto mostra = [this](const Dinheiro& vencer) {
        const QString texto = vencer > Dinheiro() ? vencer.formata() : Dinheiro().formata();
        lbvencer->setText(texto);
        lbaberto->setText(texto);
    };
    AbreGrade(l.condicao, l.valores, e.hoje, [mostra, e] { mostra(TotalAVencerPagar(e)); });
    mostra(l.vencer);
}

void TFrmPagar::ConsultarEmAberto() {
    const EscopoPagar e = escopo();
    const ListaRapidaPagar l = ConsultarEmAbertoPagar(e);
    const auto mostra = [this](const Dinheiro& vencidos, const Dinheiro& vencer) {
        lbvencidos->setText(vencidos.formata());
        lbvencer->setText(vencer.formata());
        lbaberto->setText((vencidos + vencer).formata());
    };
    AbreGrade(l.condicao, l.valores, e.hoje,
              [mostra, e] { mostra(TotalVencidosPagar(e, false), TotalAVencerPagar(e)); });
    mostra(l.vencidos, l.vencer);
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmPagar::novo() {
    // The document on screen stays: a new document starts from it.
    entraEmEdicao(Inclusao, tabDados, edfornecedor, true);
}

void TFrmPagar::alterar() {
    if (!semDocumento(QStringLiteral("Selecione um Registro")))
        entraEmEdicao(Alteracao, tabDados, edfornecedor);
}

void TFrmPagar::gravar() {
    if (m_modoLancamento != Inclusao && m_modoLancamento != Alteracao)
        return;
    ConfereCampos(P_dados);
    if (dataVazia(meemissao) || edfornecedor->text().trimmed().isEmpty() || dataVazia(mevencto) ||
        !ValorDoCampo(edvalor)) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("É obrigatório preencher: FORNECEDOR, EMISSÃO, VENCIMENTO E VALOR"),
                          Mensagens::Icone::Erro);
        edfornecedor->setFocus();
        return;
    }
    if (m_modoLancamento == Inclusao && cbtipo->currentIndex() < 0) {
        cbtipo->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("É obrigatório preencher: TIPO DOCUMENTO"), Mensagens::Icone::Erro);
        return;
    }
    if (!saiVencimento())
        return;
    const DocPagar d = dadosTela();
    if (m_modoLancamento == Inclusao) {
        // A refusal shows its own message (a payee deleted at another station names it, the focus on it);
        // any other failure the screen's own. Nothing was written: the entry stays in edit as typed.
        const std::optional<int> cod = insereDocumento<ErroDocPagar>(
            [&] { return InsereDocPagar(d, m_ctx.filial(), m_ctx.usuario()); },
            [this] { Mensagens::erro(this, QStringLiteral("Erro ao Inserir o Registro")); });
        if (!cod)
            return;
        lbcodigo->setText(QString::number(*cod));
        m_carregado = DocPagarCarregado(*cod);
    } else {
        if (d.cod == 0) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        std::optional<RegistroCarregado> gravado;
        // Refused because the document changed by another station since it was loaded: the refusal, and
        // the document as stored now. Refused because the payee typed was deleted there: its message, the
        // focus on it, the entry still in edit as typed. Any other failure shows the screen's own message
        // below (another refusal its own) and leaves the edit.
        const FalhaGravacao falha = FalhaDe([&] { gravado = AlteraDocPagar(d, m_ctx.usuario()); });
        if (falha.alterado()) {
            mostraDocumentoAtual(falha);
            btnovo->setFocus();
            return;
        }
        if (mostraRecusaNoCampo(falha))
            return;
        falha.mostraConexaoPerdida(this);
        if (!gravado) {
            if (falha.recusa())
                Mensagens::informa(this, *falha.recusa());
            else
                Mensagens::erro(this, QStringLiteral("Erro ao Atualizar Registro!"));
            cancelar();
            return;
        }
        m_carregado = *gravado;
        // The consult list shows the document as this change left it: a command on its row (F5) acts on
        // what the list shows.
        RefazPesquisa();
        PosicionaGrade(d.doc);
    }
    ModoConsulta();
    btnovo->setFocus();
}

void TFrmPagar::excluir() {
    if (edfornecedor->text().trimmed().isEmpty()) {
        mostraConsulta(QStringLiteral("Selecione um Fornecedor"));
        return;
    }
    // A document another station changed since it was loaded is refused before the question. A cancelled
    // reason prompt gives an empty reason; the deletion goes on.
    QString motivo;
    if (semDocumento(QStringLiteral("Selecione um Registro")) || !documentoComoCarregado() ||
        !confirmaExclusao(motivo, true))
        return;
    if (!gravaNoDocumento([&] { ExcluiDocPagar(dadosTela(), motivo, m_ctx.usuario()); }))
        return;
    LimpaCampos();
    RefazPesquisa();
}

void TFrmPagar::cancelar() {
    if (!m_modo->emEdicao() && m_modoLancamento != Baixa) {
        close();
        return;
    }
    ModoConsulta();
    LimpaCampos();
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmPagar::saiFornecedor() {
    return SaiCodigoComNome(this, edfornecedor, lbfornecedor, NomeDoFornecedor,
                            QStringLiteral("Fornecedor não Localizado"), false);
}

bool TFrmPagar::saiDocumento() {
    return SaiDocumentoLancado(this, EdDocumento, m_modoLancamento == Inclusao,
                               InteiroDoCampo(edfornecedor->text()), DocumentoPagarJaLancado);
}

bool TFrmPagar::saiVencimento() {
    return SaiVencimento(this, mevencto, meemissao);
}

bool TFrmPagar::saiCheque() {
    // The document that holds the cheque replaces the consult list and the entry.
    return saiChequeDocumento(TipoChequePagar, DocumentoPagarDoCheque, [this](int cod) {
        MensagemSimples(this, QStringLiteral("Cheque já Lançado"));
        cancelar();
        AbreGrade(CondicaoDocPagarPorCodigo(), {cod});
    });
}

// The amount paid follows the interest and the discount typed: the document's amount, plus the
// interest, less the discount (leaving either box again gives the same figure).
bool TFrmPagar::saiJuros() {
    if (!edjuros->text().trimmed().isEmpty())
        edvalorpago->setText(
            (ValorDoCampoOuZero(edvalor) + ValorDoCampoOuZero(edjuros) - ValorDoCampoOuZero(eddesconto))
                .formata());
    return true;
}

bool TFrmPagar::saiDesconto() {
    if (!eddesconto->text().trimmed().isEmpty())
        edvalorpago->setText(
            (ValorDoCampoOuZero(edvalor) + ValorDoCampoOuZero(edjuros) - ValorDoCampoOuZero(eddesconto))
                .formata());
    return true;
}

// --- Settlement -------------------------------------------------------------------------------------

void TFrmPagar::baixar() {
    if (semDocumento(QStringLiteral("Selecione um Registro")))
        return;
    const auto pago = ValorDoCampo(edvalorpago);
    if ((pago && *pago != Dinheiro()) || !dataVazia(mepagto)) {
        cancelaBaixa();
        return;
    }
    LimpaBaixa();
    m_modoLancamento = Baixa;
    if (const auto fornecedor = InteiroDoCampo(edfornecedor->text()))
        if (const auto plano = PlanoContaFornecedor(*fornecedor)) {
            edplanoconta->setText(plano->first);
            lbplanoconta->setText(plano->second);
        }
    edvalorpago->setText(ValorDoCampoOuZero(edvalor).formata());
    P_Baixar->inicia();
    cbconta->setFocus();
}

void TFrmPagar::encerraBaixa() {
    m_modoLancamento = Consulta;
    P_Baixar->encerra();
}

void TFrmPagar::confirmar() {
    if (m_modoLancamento != Baixa)
        return;
    ConfereCampos(P_Baixar);
    const QString doc = EdDocumento->text();
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Baixa?"))) {
        encerraBaixa();
        RefazPesquisa();
        LimpaBaixa();
        PosicionaGrade(doc);
        return;
    }
    // Everything is checked before anything is written.
    const std::optional<QString> conta = P_Baixar->contaEscolhida(this);
    if (!conta)
        return;
    const std::optional<QDate> pgto = dataPagto(true);
    if (!pgto)
        return;
    BaixaPagar b;
    b.cod = lbcodigo->text().toInt();
    b.conta = *conta;
    b.planoconta = edplanoconta->text();
    b.pgto = *pgto;
    b.valorPago = ValorDoCampoOuZero(edvalorpago);
    if (b.valorPago <= Dinheiro()) {
        edvalorpago->setFocus();
        Mensagens::informa(this, QStringLiteral("Informe o Valor Pago"));
        return;
    }
    b.juros = ValorDoCampo(edjuros);
    b.desconto = ValorDoCampoOuZero(eddesconto);
    b.obs = Memo1->toPlainText();
    b.docorigem = eddocorigem->text();
    b.pagtoem = cbpagtoem->currentIndex() >= 0 ? cbpagtoem->currentText().left(1) : QString();
    b.mostrado =
        DocumentoMostrado{doc, InteiroDoCampo(edfornecedor->text()).value_or(0), ValorDoCampoOuZero(edvalor)};
    b.carregado = m_carregado;
    const bool resto = ValorDoCampoOuZero(edvalor) > b.valorPago &&
                       Mensagens::pergunta(this, QStringLiteral("Confirma Lançamento?"),
                                           QStringLiteral("Pagamento por Conta"));
    const FalhaGravacao falha = FalhaDe([&] { BaixaDocPagar(b, resto, m_ctx.usuario()); });
    // An account (or chart code) deleted at another station since it was picked: named, its list read
    // again, the settlement still being typed.
    if (mostraRecusaNoCampo(falha))
        return;
    if (falha.recusa()) {
        // Refused (the document changed, settled or deleted by another station since it was loaded):
        // why, and the document as stored now.
        mostraDocumentoAtual(falha);
        return;
    }
    // Any other failed write: the screen's own message below, the entry emptied.
    falha.relancaSenaoFalhaDeBanco();
    const bool gravou = !falha;
    encerraBaixa();
    if (!gravou) {
        Mensagens::erro(this, QStringLiteral("Erro ao Inserir Registro!"));
        LimpaCampos();
        RefazPesquisa();
        return;
    }
    RefazPesquisa();
    PosicionaGrade(doc);
    CarregaDocumento(b.cod);
    if (Mensagens::pergunta(this, QStringLiteral("Deseja Inserir Registros?"),
                            QStringLiteral("Centro de Custo")) &&
        p_centrocusto->isHidden())
        centroCusto();
    // A fixed expense rolls over: next month's instance, ready to save.
    if (rbsim->isChecked()) {
        const QDate vencto = TextoParaData(mevencto->text());
        if (vencto.isValid())
            mevencto->setText(DataParaTexto(vencto.addDays(30)));
        novo();
    }
}

void TFrmPagar::cancelaBaixa() {
    // Only the settlement the screen shows is cancelled: a document another station changed since (its
    // settlement cancelled or written again) is refused, before the reason is asked. A cancelled reason
    // prompt gives an empty reason; the cancellation goes on. The question tells when the open remainder
    // of a partial payment goes with the settlement.
    QString motivo;
    const int cod = lbcodigo->text().toInt();
    if (!documentoComoCarregado())
        return;
    QString pergunta;
    if (!ExecutaSlot(this, [&] { pergunta = PerguntaCancelaBaixaPagar(cod); }) ||
        !confirmaCancelamentoBaixa(motivo, true, pergunta))
        return;
    const QString doc = EdDocumento->text();
    const FalhaGravacao falha =
        FalhaDe([&] { CancelaBaixaDocPagar(cod, motivo, m_ctx.usuario(), m_carregado); });
    if (falha.recusa()) {
        mostraDocumentoAtual(falha);
        return;
    }
    // A failed write shows the screen's own message instead of the database's.
    if (falha) {
        falha.relancaSenaoFalhaDeBanco();
        Mensagens::erro(this, QStringLiteral("Erro ao Inserir Registro!"));
        return;
    }
    // The document reopened by this screen is what it holds as loaded from now on.
    recarregaDocumento();
    LimpaBaixa();
    RefazPesquisa();
    PosicionaGrade(doc);
}

// --- Cost-centre split ------------------------------------------------------------------------------

void TFrmPagar::centroCusto() {
    if (fechaCentroCusto() || edvalorpago->text().trimmed().isEmpty())
        return;
    p_centrocusto->abre(SqlCentroCustoPagar(), ValoresCentroCustoPagar(EdDocumento->text()));
    edfornecedorC->setFocus();
}

bool TFrmPagar::saiFornecedorC() {
    return SaiCodigoComNome(this, edfornecedorC, lbfornecedorC, NomeDoFornecedor,
                            QStringLiteral("Fornecedor não Localizado"), false);
}

void TFrmPagar::insereCentroCusto() {
    const auto fornecedor = InteiroDoCampo(edfornecedorC->text());
    if (!fornecedor || edvalorc->text().trimmed().isEmpty())
        return;
    ConfereCampos(p_centrocusto);
    const auto valor = ValorDoCampo(edvalorc);
    if (!valor)
        return;
    const std::optional<QString> nome = NomeDoFornecedor(*fornecedor);
    if (!nome) {
        edfornecedorC->setFocus();
        Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
        return;
    }
    const std::optional<QDate> data = dataPagto(false);
    if (!data)
        return;
    CentroCustoPagar c;
    c.data = *data;
    c.fornecedor = *fornecedor;
    c.nome = *nome;
    c.documento = EdDocumento->text();
    c.valor = *valor;
    // The line splits the settlement the screen shows: one another station cancelled since is refused,
    // and the document is shown as stored now.
    if (!gravaNoDocumento([&] { InsereCentroCustoPagar(c, m_ctx.usuario(), m_carregado); }))
        return;
    p_centrocusto->modelo()->reabre();
    edfornecedorC->clear();
    lbfornecedorC->clear();
    edvalorc->clear();
    edfornecedorC->setFocus();
}

void TFrmPagar::excluiCentroCusto() {
    // A cancelled reason prompt gives an empty reason; the deletion goes on.
    excluiLinhaDoRateio(true, [this](const RegistroCarregado& linha, const QString& motivo) {
        ExcluiCentroCustoPagar(linha.valor(QStringLiteral("codigo")).toInt(), motivo, m_ctx.usuario(), linha);
    });
}

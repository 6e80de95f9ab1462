#include "receivables/UnitFrmReceber.h"

#include "access/ContextoSessao.h"
#include "access/Filiais.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "documents/ChassiDocumento.h"
#include "documents/DadosDocumento.h"
#include "finance/DocumentoPorConta.h"
#include "receivables/AbaConsultaReceber.h"
#include "receivables/AbaGraficoReceber.h"
#include "receivables/AbaLancamentoReceber.h"
#include "receivables/AbaSegurosReceber.h"
#include "receivables/UnitFrmRecibo.h"
#include "receivables/core/BaixaReceber.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmClientes.h"
#include "routines/Digitado.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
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

std::function<void(TFrmReceber&)>& aberturaRecibo() {
    static std::function<void(TFrmReceber&)> f;
    return f;
}

QString textoValor(const std::optional<Dinheiro>& v) {
    return v ? v->formata() : QString();
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

TFrmReceber::TFrmReceber(QWidget* parent, ContextoSessao& ctx) : JanelaDocumento(parent, ctx) {
    setWindowTitle(QStringLiteral("Contas a Receber"));
    m_encargos = std::make_unique<EncargosEmSegundoPlano>(this);
    montaTela();
    instalaConvencoes();
    // Before the first showing every command but Gravar and Confirmar is enabled.
    m_modo->ModoConsulta();
    desligaBaixa();
}

TFrmReceber::~TFrmReceber() = default;

void TFrmReceber::defineAberturaRecibo(std::function<void(TFrmReceber&)> abre) {
    aberturaRecibo() = std::move(abre);
}

void TFrmReceber::montaTela() {
    criaAbas();
    m_lancamento = new AbaLancamentoReceber(*this);
    PageControl1->addTab(tabLancamento, QStringLiteral("Lançamento"));
    m_consulta = new AbaConsultaReceber(*this);
    PageControl1->addTab(tabConsulta, QStringLiteral("&Consulta"));
    m_grafico = new AbaGraficoReceber(*this);
    PageControl1->addTab(tabGrafico, QStringLiteral("&Gráfico"));
    m_abaSeguros = new AbaSegurosReceber(*this);
    PageControl1->addTab(tabSeguros, QStringLiteral("Consulta Seguros"));
    ligaComandos();
}

void TFrmReceber::ligaComandos() {
    ligaComandosLancamento();
    ConectaSlot(btRecibo, &QPushButton::clicked, this, [this] { recibo(); });
    // A client deleted at another station while a document was typed (a new one or a change): its name is
    // no longer shown.
    AoRegistroExcluido(this, QStringLiteral("edcliente"), [this] { lbcliente->clear(); });
}

void TFrmReceber::instalaConvencoes() {
    m_conv = new FiltroConvencoes(this);
    using T = TipoCampo;
    // A document's amounts, the settlement's and the split's are never below zero.
    const RegrasCampo semNegativo = RegrasCampo::Nenhuma;
    DeclaraCamposDocumento(m_conv, {// "Lançamento": the document.
                                    {edcliente, "edcliente", T::Codigo, "Cliente"},
                                    {EdDocumento, "EdDocumento", T::Texto, "Proposta"},
                                    {ednf, "ednf", T::Texto, "Apólice"},
                                    {cbtipo, "cbtipo", T::Lista, "Tipo"},
                                    {meemissao, "meemissao", T::Data, "Emissão"},
                                    {mevencto, "mevencto", T::Data, "Vencimento"},
                                    {edvalor, "edvalor", T::Valor, "Valor R$", semNegativo},
                                    {edliquido, "edliquido", T::Valor, "Liquido R$", semNegativo},
                                    {EdNossoNum, "EdNossoNum", T::Texto, "N.Número"},
                                    {Edbanco, "Edbanco", T::Inteiro, "Banco"},
                                    {edagencia, "edagencia", T::Texto, "Ag."},
                                    {EdCC, "EdCC", T::Texto, "C / C"},
                                    {Edcheque, "Edcheque", T::Inteiro, "Cheque"},
                                    {EdLocal, "EdLocal", T::Texto, "Local Cobrança"},
                                    {Memo1, "Memo1", T::Texto, "Observação"},
                                    // The settlement.
                                    {cbconta, "cbconta", T::Lista, "Conta Corrente"},
                                    {edplanoconta, "edplanoconta", T::Codigo, "Plano Contas"},
                                    {mepagto, "mepagto", T::Data, "Data Pgto"},
                                    {eddesconto, "eddesconto", T::Valor, "Desconto R$", semNegativo},
                                    {edvalorpago, "edvalorpago", T::Valor, "Valor Pagto R$", semNegativo},
                                    {edjuros, "edjuros", T::Valor, "Juros R$", semNegativo},
                                    {ednotafiscal, "ednotafiscal", T::Texto, "Nota Fiscal"},
                                    {eddocorigem, "eddocorigem", T::Texto, "Fatura"},
                                    // The cost-centre split.
                                    {edsigla_transp, "edsigla_transp", T::Texto, "Transportadora"},
                                    {edvalorc, "edvalorc", T::Valor, "Valor R$", semNegativo},
                                    // "&Consulta".
                                    {cbtipoI, "cbtipoI", T::Lista, "Tipo do Documento"},
                                    {edclienteI, "edclienteI", T::Codigo, "Seguradora"},
                                    {MeDataInicial, "MeDataInicial", T::Data, "Emissão"},
                                    {MeDataFinal, "MeDataFinal", T::Data, "Emissão"},
                                    {medtinicial, "medtinicial", T::Data, "Vencimento"},
                                    {medtfinal, "medtfinal", T::Data, "Vencimento"},
                                    {meinicial, "meinicial", T::Data, "Pagamento"},
                                    {mefinal, "mefinal", T::Data, "Pagamento"},
                                    {eddoc, "eddoc", T::Texto, "Documento/Proposta"},
                                    {edvlrdoc, "edvlrdoc", T::Valor, "Vlr. Documento", semNegativo},
                                    {edapolice, "edapolice", T::Texto, "Apólice"},
                                    {edfatura, "edfatura", T::Texto, "Fatura"},
                                    {edparc, "edparc", T::Inteiro, "Parcela"},
                                    {cbfilial, "cbfilial", T::Lista, "Filial"},
                                    {edimposto, "edimposto", T::Taxa, "Imposto (%)"},
                                    // "&Gráfico" and "Consulta Seguros".
                                    {mevenctoinicial, "mevenctoinicial", T::Data, "Vencimento"},
                                    {mevenctofinal, "mevenctofinal", T::Data, "Vencimento"},
                                    {edclienteII, "edclienteII", T::Codigo, "Cliente"},
                                    {edpesquisa, "edpesquisa", T::Texto, "Pesquisar"}});
    Maiusculas(cbtipoI);
    Maiusculas(cbfilial);
    for (QLineEdit* e : {edcliente, Edbanco, Edcheque, edclienteI})
        m_conv->campoDigitos(e);

    m_conv->aoSair(edcliente, [this] { return saiCliente(); });
    m_conv->aoSair(EdDocumento, [this] { return saiDocumento(); });
    m_conv->aoSair(cbtipo, [this] { return saiTipo(); });
    m_conv->campoData(meemissao, true);
    m_conv->campoData(mevencto);
    m_conv->aoSair(mevencto, [this] { return saiVencimento(); });
    m_conv->aoSair(edvalor, [this] { return saiValor(); });
    m_conv->aoSair(Edcheque, [this] { return saiCheque(); });
    m_conv->aoEntrar(Memo1, [this] { Memo1->selectAll(); });
    m_conv->aoSair(Memo1, [this] {
        protegido([this] { gravar(); });
        return true;
    });
    m_conv->campoData(mepagto);
    m_conv->aoEntrar(mepagto, [this] {
        if (Digitos(mepagto->text()).isEmpty())
            mepagto->setText(DataParaTexto(DataServidor()));
        mepagto->selectAll();
    });
    m_conv->aoSair(mepagto, [this] { return saiPagto(); });
    Maiusculas(eddocorigem);
    Maiusculas(ednotafiscal);
    Maiusculas(edsigla_transp);
    m_conv->aoSair(cbconta, [this] { return P_Baixar->saiConta(this); });
    m_conv->aoSair(edplanoconta, [this] { return P_Baixar->saiPlanoConta(this); });
    m_conv->semRealce(edplanoconta);
    m_conv->aoSair(eddesconto, [this] { return saiDesconto(); });
    m_conv->aoSair(edvalorpago, [this] { return saiValorPago(); });
    m_conv->aoSair(edjuros, [this] { return saiJuros(); });
    connect(edvalorpago, &QLineEdit::textEdited, this, [this] { m_valorPagoDigitado = true; });
    connect(edjuros, &QLineEdit::textEdited, this, [this] { m_jurosDigitado = true; });
    for (QWidget* w : {static_cast<QWidget*>(cbconta), static_cast<QWidget*>(eddesconto),
                       static_cast<QWidget*>(edvalorpago), static_cast<QWidget*>(edjuros),
                       static_cast<QWidget*>(ednotafiscal), static_cast<QWidget*>(eddocorigem)})
        m_conv->corFoco(w, QColor(0xFF, 0xFF, 0x80));

    // F10 in the entry's client field: the clients registry as a pick list. It writes into the search
    // tab's client field while Novo is enabled, otherwise into the entry field.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Receber));
    m_chamador->destino(Consulta::Clientes, [this] { return btnovo->isEnabled() ? edclienteI : edcliente; });
    ConsultaF10(m_conv, edcliente, [this] { AbreConsulta<TFrmClientes>(this, m_ctx); });
    m_chamador->destino(Consulta::PlanoContas, edplanoconta);
    ConsultaF10(m_conv, edplanoconta, [this] { AbreConsultaDefinida(Consulta::PlanoContas, this, m_ctx); });

    m_consulta->instalaConvencoes(m_conv);
    m_abaSeguros->instalaConvencoes(m_conv);
    m_grafico->instalaConvencoes(m_conv);

    instalaModo({{Comando::Extra1, btbaixar}, {Comando::Extra2, btRecibo}});
}

void TFrmReceber::FormShow() {
    // Every list is emptied before it is filled.
    for (QComboBox* c : {cbconta, cbtipo, cbtipoI})
        c->clear();
    const Taxa percImp = PercentualImposto();
    m_consulta->mostraImposto(percImp);
    edimposto->setReadOnly(nivelFinanceiro() != QLatin1Char('5'));
    LimpaTotais();
    AplicaPermissoes();
    P_Baixar->carregaContas(false);
    CarregaFiliaisUsuario(cbfilial, m_ctx.usuario());
    mostraTipos(ItensFormaPagamento());
    PageControl1->setCurrentWidget(tabLancamento);
}

// --- States -----------------------------------------------------------------------------------------

void TFrmReceber::AplicaPermissoes() {
    // Browsing from here on: the memo's exit rule (Gravar), run when the panel is disabled under the
    // focus, then writes nothing.
    m_modoLancamento = Consulta;
    QChar financeiro = QLatin1Char('0'), posvenda = QLatin1Char('0');
    // View only until the levels can be read.
    ExecutaSlot(this, [&] {
        financeiro = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
        posvenda = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda));
    });
    const int c = ComandosReceber(financeiro, posvenda);
    int comandos = 0;
    if (c & ComandoReceber::Novo)
        comandos |= Comando::Novo;
    if (c & ComandoReceber::Alterar)
        comandos |= Comando::Alterar;
    if (c & ComandoReceber::Excluir)
        comandos |= Comando::Excluir;
    if (c & ComandoReceber::Baixar)
        comandos |= Comando::Extra1;
    // The levels are combined above; the table holds the one resulting row.
    TabelaPermissoes tabela(QString::fromLatin1(Acesso::Financeiro));
    tabela.governa(Comando::Novo | Comando::Alterar | Comando::Excluir | Comando::Extra1)
        .nivel(QLatin1Char('R'), comandos);
    m_modo->AplicaPermissoes(tabela, QLatin1Char('R'));
    desligaBaixa();
}

void TFrmReceber::ModoConsulta() {
    AplicaPermissoes();
}

void TFrmReceber::ModoEdicao() {
    m_modo->ModoEdicao(m_modoLancamento == Inclusao ? ControleModo::Edicao::Novo
                                                    : ControleModo::Edicao::Alteracao);
    P_Baixar->setEnabled(false);
}

void TFrmReceber::LimpaCampos() {
    m_carregado = RegistroCarregado();
    // The split panel shows the lines of the document on screen, or none.
    p_centrocusto->fecha();
    lbcodigo->clear();
    for (QLineEdit* e : {edcliente,  EdDocumento, meemissao,   mevencto, edvalor,     edliquido,    EdLocal,
                         EdNossoNum, Edbanco,     edagencia,   EdCC,     Edcheque,    edplanoconta, mepagto,
                         edjuros,    eddesconto,  edvalorpago, ednf,     eddocorigem, ednotafiscal})
        e->clear();
    lbcliente->clear();
    cbtipo->setCurrentIndex(-1);
    cbtipo->setEditText(QString());
    Memo1->clear();
    cbconta->setCurrentIndex(-1);
    lbplanoconta->clear();
    lbnomevendedor->clear();
    lbfilial->clear();
    lbnparc->clear();
}

void TFrmReceber::LimpaTotais() {
    totais->limpa();
    m_grade->fecha();
    m_gradeDaPesquisa = false;
}

// --- Loading ----------------------------------------------------------------------------------------

void TFrmReceber::CarregaDocumento() {
    const int linha = LinhaAtual(DBGrid1);
    if (!m_grade->aberto() || m_grade->rowCount() == 0)
        return;
    CarregaDocumento(m_grade->valor(qMax(0, linha), QStringLiteral("cod")).toInt());
}

void TFrmReceber::CarregaDocumento(int cod) {
    const std::optional<DocReceber> lido = LeDocReceber(cod);
    if (!lido)
        return;
    const DocReceber& d = *lido;
    m_carregado = d.carregado;
    // The split panel shows the lines of the document on screen, or none: the lines of the one shown
    // before go.
    p_centrocusto->fecha();
    MostraDadosComuns(*this, d);
    edcliente->clear();
    lbcliente->clear();
    if (d.cliente) {
        if (const auto nome = NomeCliente(*d.cliente)) {
            edcliente->setText(QString::number(*d.cliente));
            lbcliente->setText(*nome);
        }
    }
    cbtipo->setCurrentIndex(-1);
    cbtipo->setEditText(QString());
    if (!d.tipo.isEmpty()) {
        for (int i = 0; i < cbtipo->count(); ++i)
            if (cbtipo->itemText(i).left(2) == d.tipo) {
                cbtipo->setCurrentIndex(i);
                break;
            }
    }
    ednf->setText(d.nf);
    mepagto->setText(DataParaTexto(d.pgto));
    edliquido->setText(d.liquido ? d.liquido->formata() : QString());
    edjuros->setText(textoValor(d.juros));
    eddesconto->setText(textoValor(d.desconto));
    edvalorpago->setText(textoValor(d.valorpago));
    EdNossoNum->setText(d.nossoNumero);
    eddocorigem->setText(d.docorigem);
    ednotafiscal->setText(d.notafiscal);
    P_Baixar->mostraConta(d.conta);
    lbparc->setVisible(d.parc >= 1);
    lbnparc->setVisible(d.parc >= 1);
    lbnparc->setText(d.parc >= 1 ? QStringLiteral("%1").arg(d.parc, 2, 10, QLatin1Char('0')) : QString());
    lbnomevendedor->setText(d.vendedor >= 1 ? ApelidoVendedorReceber(d.vendedor) : QString());
    lbfilial->setText(d.empresa >= 1 ? FantasiaFilial(d.empresa).value_or(QString()) : QString());
    P_Baixar->mostraPlano(d.planoconta);
}

DocReceber TFrmReceber::dadosTela() const {
    DocReceber d;
    LeDadosComuns(*this, d);
    d.cliente = InteiroDoCampo(edcliente->text());
    d.tipo = cbtipo->currentText().left(2);
    d.nf = ednf->text();
    if (!edliquido->text().trimmed().isEmpty())
        d.liquido = Dinheiro::deTexto(edliquido->text());
    d.nossoNumero = EdNossoNum->text();
    d.carregado = m_carregado;
    return d;
}

// --- Grid -------------------------------------------------------------------------------------------

bool TFrmReceber::AbreGrade(const QString& condicao, const QVariantList& valores, const QDate& referencia) {
    bool aberta = false;
    // Another station holding the charges' lock is a warning (ErroTravaEncargos), not an error box.
    ExecutaSlot(this, [&] {
        m_grade->abreDocumentos(condicao, valores, referencia.isValid() ? referencia : DataServidor());
        m_gradeDaPesquisa = false;
        aberta = true;
    });
    return aberta;
}

void TFrmReceber::RefazPesquisa() {
    if (m_gradeDaPesquisa) {
        ExecutaSlot(this, [this] { m_consulta->consultar(); });
        return;
    }
    if (!m_grade->aberto())
        return;
    // Another station holding the charges' lock is a warning (ErroTravaEncargos), not an error box.
    ExecutaSlot(this, [&] {
        TravaEncargos trava;
        m_grade->reabre();
    });
}

// --- Commands ---------------------------------------------------------------------------------------

void TFrmReceber::novo() {
    // The document on screen stays: a new document starts from it. What the settlement panel shows of
    // it (its settlement, installment, seller and branch) is not the new document's.
    LimpaBaixa();
    ednotafiscal->clear();
    lbparc->setVisible(false);
    lbnparc->setVisible(false);
    lbnparc->clear();
    lbnomevendedor->clear();
    lbfilial->clear();
    entraEmEdicao(Inclusao, tabLancamento, edcliente);
}

void TFrmReceber::alterar() {
    if (!semDocumento(QStringLiteral("Selecione um Documento")))
        entraEmEdicao(Alteracao, tabLancamento, edcliente);
}

void TFrmReceber::gravar() {
    if (m_modoLancamento != Inclusao && m_modoLancamento != Alteracao)
        return;
    ConfereCampos(P_dados);
    if (isBlankDate(mevencto->text()) || edvalor->text().trimmed().isEmpty()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preenchimento do Vencimento e Valor Obrigatório"),
                          Mensagens::Icone::Erro);
        edcliente->setFocus();
        return;
    }
    if (m_modoLancamento == Inclusao && cbtipo->currentText().trimmed().isEmpty()) {
        cbtipo->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preenchimento do Tipo Obrigatório"), Mensagens::Icone::Erro);
        return;
    }
    const DocReceber d = dadosTela();
    if (m_modoLancamento == Inclusao) {
        // A refusal shows its own message (a client deleted at another station names it, the focus on it);
        // any other failure the screen's own. Nothing was written: the entry stays in edit as typed.
        const std::optional<int> cod = insereDocumento<ErroDocReceber>(
            [&] { return InsereDocReceber(d, m_ctx.filial(), m_ctx.usuario()); },
            [this] { Mensagens::aviso(this, QStringLiteral("Erro ao Inserir Registro!")); });
        if (!cod)
            return;
        lbcodigo->setText(QString::number(*cod));
        m_carregado = DocReceberCarregado(*cod);
        // The grid shows the new document when it is open and already overdue.
        const QDate hoje = DataServidor();
        AbreGrade(CondicaoDocReceberVencidoPorCodigo(), {hoje, *cod}, hoje);
    } else {
        // Refused (the document changed by another station since it was loaded): the refusal, and the
        // document as stored now. Refused because the client typed was deleted there: its message, the
        // focus on it, the entry still in edit as typed. Any other failure shows its message (a failed
        // write the screen's own) and leaves the edit.
        const FalhaGravacao falha = FalhaDe([&] { m_carregado = AlteraDocReceber(d, m_ctx.usuario()); });
        if (falha.alterado()) {
            mostraDocumentoAtual(falha);
            btnovo->setFocus();
            return;
        }
        if (mostraRecusaNoCampo(falha))
            return;
        if (falha) {
            Mensagens::aviso(this, falha.recusa().value_or(QStringLiteral("Erro ao Atualizar Registro!")));
            falha.mostraConexaoPerdida(this);
            cancelar();
            btnovo->setFocus();
            return;
        }
    }
    AplicaPermissoes();
    btnovo->setFocus();
}

void TFrmReceber::excluir() {
    if (edcliente->text().trimmed().isEmpty() || lbcodigo->text().isEmpty()) {
        mostraConsulta(QStringLiteral("Selecione um Documento"));
        return;
    }
    // A document another station changed since it was loaded is refused before the reason is asked. A
    // cancelled reason prompt gives an empty reason; the deletion goes on.
    QString motivo;
    if (!documentoComoCarregado() || !confirmaExclusao(motivo, true))
        return;
    if (!gravaNoDocumento([&] { ExcluiDocReceber(dadosTela(), motivo, m_ctx.usuario()); }))
        return;
    LimpaCampos();
    RefazPesquisa();
}

void TFrmReceber::cancelar() {
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    AplicaPermissoes();
    LimpaCampos();
}

void TFrmReceber::recibo() {
    if (aberturaRecibo())
        aberturaRecibo()(*this);
    else
        AbreReciboDoReceber(*this);
}

// --- Field rules ------------------------------------------------------------------------------------

bool TFrmReceber::saiCliente() {
    return SaiCodigoComNome(this, edcliente, lbcliente, NomeCliente, QStringLiteral("Cliente não Localizado"),
                            false);
}

bool TFrmReceber::saiDocumento() {
    // A warning only: Gravar still saves.
    return SaiDocumentoLancado(this, EdDocumento, m_modoLancamento == Inclusao,
                               InteiroDoCampo(edcliente->text()), DocumentoJaLancado);
}

bool TFrmReceber::saiTipo() {
    const QString texto = cbtipo->currentText();
    if (texto.isEmpty())
        return true;
    // A database error in the check is shown and the field passes.
    if (ExecutaSlotOu(this, true, [&] { return FormaPagamentoValida(texto.left(2)); }))
        return true;
    cbtipo->setFocus();
    Mensagens::informa(this, QStringLiteral("Forma Pagamento Inválida"));
    return false;
}

bool TFrmReceber::saiVencimento() {
    return SaiVencimento(this, mevencto, meemissao);
}

bool TFrmReceber::saiValor() {
    if (!edvalor->text().trimmed().isEmpty())
        edliquido->setText(edvalor->text());
    return true;
}

bool TFrmReceber::saiCheque() {
    // The document that holds the cheque replaces the grid and the entry.
    return saiChequeDocumento(TipoCheque, DocumentoDoCheque, [this](int cod) {
        AbreGrade(CondicaoDocReceberPorCodigo(), {cod});
        MensagemSimples(this, QStringLiteral("Cheque já Lançado"));
        cancelar();
    });
}

// --- Settlement -------------------------------------------------------------------------------------

namespace {

bool vazio(const QLineEdit* e) {
    return Digitos(e->text()).isEmpty() && e->text().trimmed().remove(QLatin1Char('/')).trimmed().isEmpty();
}

} // namespace

QChar TFrmReceber::nivelFinanceiro() const {
    return NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro));
}

void TFrmReceber::LimpaBaixa() {
    P_Baixar->limpa();
    m_valorPagoDigitado = m_jurosDigitado = false;
}

void TFrmReceber::propoeEncargos(const QDate& referencia) {
    const TaxasAtraso t = LeTaxasAtraso();
    const auto juros = JurosPropostos(ValorDoCampoOuZero(edliquido), TextoParaData(mevencto->text()),
                                      referencia, t.juros1, t.multa1);
    edjuros->setText(juros ? juros->formata() : QString());
    edvalorpago->setText(edliquido->text());
    m_valorPagoDigitado = m_jurosDigitado = false;
}

void TFrmReceber::baixar() {
    if (!vazio(mepagto)) {
        cancelaBaixa();
        return;
    }
    if (EdDocumento->text().trimmed().isEmpty() || vazio(mevencto) || vazio(edliquido) ||
        lbcodigo->text().isEmpty())
        return;
    LimpaBaixa();
    m_modoLancamento = Baixa;
    const QDate hoje = DataServidor();
    mepagto->setText(DataParaTexto(hoje));
    propoeEncargos(hoje);
    P_Baixar->inicia();
    cbconta->setFocus();
}

void TFrmReceber::encerraBaixa() {
    P_Baixar->encerra();
    btbaixar->setFocus();
}

void TFrmReceber::confirmar() {
    ConfereCampos(P_Baixar);
    if (cbconta->currentText().isEmpty() || edplanoconta->text().trimmed().isEmpty() || vazio(mepagto) ||
        vazio(edvalorpago)) {
        Mensagens::mostra(this, QStringLiteral("Atenção"),
                          QStringLiteral("Preencha: Conta Corrente, Pl. Contas, Data Pgto e Valor Pago"),
                          Mensagens::Icone::Erro);
        LimpaBaixa();
        encerraBaixa();
        return;
    }
    // The account must name one before anything is written; the date must be one (and today's below
    // the full finance level).
    const std::optional<QString> conta = P_Baixar->contaEscolhida(this);
    if (!conta)
        return;
    if (!pagtoValido() || !P_Baixar->saiPlanoConta(this))
        return;
    const QString doc = EdDocumento->text();
    const bool sim = Mensagens::pergunta(this, QStringLiteral("Confirma Baixa?"));
    if (!sim) {
        LimpaBaixa();
    } else if (m_modoLancamento == Baixa) {
        BaixaReceber b;
        b.cod = lbcodigo->text().toInt();
        b.doc = doc;
        b.cliente = InteiroDoCampo(edcliente->text()).value_or(0);
        b.nomeCliente = lbcliente->text();
        b.nossoNumero = EdNossoNum->text();
        b.liquido = ValorDoCampoOuZero(edliquido);
        b.conta = *conta;
        b.planoconta = edplanoconta->text();
        b.pgto = TextoParaData(mepagto->text());
        b.valorPago = ValorDoCampoOuZero(edvalorpago);
        b.desconto = ValorDoCampoOuZero(eddesconto);
        b.juros = JurosGravados(
            b.valorPago, b.liquido,
            vazio(edjuros) ? std::nullopt : std::optional<Dinheiro>(ValorDoCampoOuZero(edjuros)), b.desconto);
        b.docorigem = eddocorigem->text();
        b.carregado = m_carregado;
        const bool resto =
            b.valorPago < b.liquido && Mensagens::pergunta(this, QStringLiteral("Confirma Lançamento?"),
                                                           QStringLiteral("Pagamento por Conta"));
        // A refused settlement says why (a document settled meanwhile names the remainder to settle
        // instead) and shows the document as stored now; a failed write shows the screen's own message
        // and empties the entry. A lost connection and any other failure go on to the slot wrapper.
        const FalhaGravacao falha = FalhaDe([&] { BaixaDocReceber(b, resto, m_ctx.usuario()); });
        // An account (or chart code) deleted at another station since it was picked: named, its list read
        // again, the settlement still being typed.
        if (mostraRecusaNoCampo(falha))
            return;
        if (falha.recusa()) {
            mostraDocumentoAtual(falha);
            return;
        }
        falha.relancaSenaoFalhaDeBanco();
        if (falha) {
            Mensagens::aviso(this, QStringLiteral("Erro ao Inserir Registro!"));
            LimpaCampos();
        } else {
            // The settled document as stored, with its payment: Baixar offers its cancellation. The
            // fields and the row the screen compares its next write with are read together, so that a
            // change another station made to the document's other columns is shown, never taken for this
            // screen's own.
            LimpaBaixa();
            CarregaDocumento(b.cod);
        }
    }
    P_Baixar->encerra();
    RefazPesquisa();
    PosicionaGrade(doc);
}

void TFrmReceber::PosicionaGrade(const QString& doc) {
    PosicionaNoDocumento(DBGrid1, m_grade, doc);
}

void TFrmReceber::cancelaBaixa() {
    if (lbcodigo->text().isEmpty())
        return;
    if (nivelFinanceiro() != QLatin1Char('5')) {
        Mensagens::erro(this,
                        QStringLiteral("Título já baixado. Solicite o cancelamento "
                                       "da baixa a um usuário autorizado."),
                        QStringLiteral("Título Já Baixado"));
        return;
    }
    // Only the settlement the screen shows is cancelled: a document another station changed since (its
    // settlement cancelled or written again) is refused, before the reason is asked. A cancelled reason
    // prompt gives an empty reason; the cancellation goes on.
    QString motivo;
    if (!documentoComoCarregado() || !confirmaCancelamentoBaixa(motivo, true))
        return;
    const int cod = lbcodigo->text().toInt();
    if (!gravaNoDocumento([&] { CancelaBaixaDocReceber(cod, motivo, m_ctx.usuario(), m_carregado); }))
        return;
    recarregaDocumento();
    LimpaBaixa();
}

bool TFrmReceber::saiPagto() {
    if (!pagtoValido())
        return false;
    // The full finance level may settle on another date: the charges up to it.
    if (!vazio(mepagto) && nivelFinanceiro() == QLatin1Char('5'))
        propoeEncargos(TextoParaData(mepagto->text()));
    return true;
}

bool TFrmReceber::pagtoValido() {
    if (vazio(mepagto))
        return true;
    const QDate d = TextoParaData(mepagto->text());
    if (!d.isValid()) {
        mepagto->setFocus();
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return false;
    }
    if (nivelFinanceiro() != QLatin1Char('5')) {
        if (d != DataServidor()) {
            mepagto->setFocus();
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Data de Pagamento Inferior a Data Atual!"),
                              Mensagens::Icone::Erro);
            return false;
        }
    }
    return true;
}

bool TFrmReceber::saiDesconto() {
    if (!vazio(eddesconto)) {
        edvalorpago->setText((ValorDoCampoOuZero(edvalorpago) - ValorDoCampoOuZero(eddesconto)).formata());
        m_valorPagoDigitado = false;
    }
    return true;
}

bool TFrmReceber::saiValorPago() {
    if (!vazio(edvalorpago) && ValorDoCampoOuZero(edvalorpago) == ValorDoCampoOuZero(edliquido))
        edjuros->clear();
    return true;
}

bool TFrmReceber::saiJuros() {
    // The amount paid becomes net + charges, unless the user typed it and left the charges as they were.
    if (!vazio(edjuros) && (m_jurosDigitado || !m_valorPagoDigitado)) {
        edvalorpago->setText((ValorDoCampoOuZero(edliquido) + ValorDoCampoOuZero(edjuros)).formata());
        m_valorPagoDigitado = false;
    }
    m_jurosDigitado = false;
    return true;
}

// --- Cost-centre split ------------------------------------------------------------------------------

void TFrmReceber::centroCusto() {
    if (fechaCentroCusto() || vazio(edvalorpago))
        return;
    const QVariantList valores =
        ValoresCentroCustoReceber(InteiroDoCampo(edcliente->text()).value_or(0), EdDocumento->text());
    p_centrocusto->abre(SqlCentroCustoReceber(), valores);
    BitBtn3->setEnabled(nivelFinanceiro() == QLatin1Char('5'));
    edsigla_transp->setFocus();
}

void TFrmReceber::insereCentroCusto() {
    if (edsigla_transp->text().isEmpty() || vazio(edvalorc) || nivelFinanceiro() != QLatin1Char('5'))
        return;
    ConfereCampos(p_centrocusto);
    const std::optional<QDate> data = dataPagto(false);
    if (!data)
        return;
    CentroCustoReceber c;
    c.data = *data;
    c.cliente = InteiroDoCampo(edcliente->text()).value_or(0);
    c.nomeCliente = lbcliente->text();
    c.documento = EdDocumento->text();
    c.sigla = edsigla_transp->text();
    c.valor = ValorDoCampoOuZero(edvalorc);
    // The line splits the settlement the screen shows: one another station cancelled since is refused,
    // and the document is shown as stored now.
    if (!gravaNoDocumento([&] { InsereCentroCustoReceber(c, m_ctx.usuario(), m_carregado); }))
        return;
    p_centrocusto->modelo()->reabre();
    edsigla_transp->clear();
    edsigla_transp->setFocus();
}

void TFrmReceber::excluiCentroCusto() {
    if (!p_centrocusto->linhaEscolhida() || nivelFinanceiro() != QLatin1Char('5'))
        return;
    // A cancelled reason prompt gives an empty reason; the deletion goes on.
    excluiLinhaDoRateio(true, [this](const RegistroCarregado& linha, const QString& motivo) {
        ExcluiCentroCustoReceber(linha.valor(QStringLiteral("codigo")).toInt(), motivo, m_ctx.usuario(),
                                 linha);
    });
}

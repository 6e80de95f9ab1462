/*
 * Company health-plan proposal screen with a search list (tab t1), the proposal form (tab t2),
 * titular and third-party life panels and a history tab. Double-clicking a search row loads a
 * proposal by code through CarregaPropostaPme and fills the form, products, history and lives; a
 * proposal no longer stored clears all of them and resets the code to 0. Saving goes through
 * grava, which hands GravaPropostaPme's result to the TelaProposta base together with a follow-up
 * that reopens history and lives. mostraComoGravada re-runs the search and puts each list and
 * panel back on the row it stood on, matched by key. Deletion first checks the proposal against
 * the version read at load, then asks for confirmation.
 */
#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

// --- The form ---------------------------------------------------------------------------------------

TFrmPlanoSaudeEmp::TFrmPlanoSaudeEmp(QWidget* parent, ContextoSessao& ctx)
    : TelaProposta(parent, ctx,
                   {Acesso::Pme, ProdutosPmeDaSeguradora,
                    [](const QString& t) { return CadastradoPme(CadastroPme::Fornecedor, t); }, true, true}) {
    // Runs first because every later step connects to, configures or fills the widgets it creates.
    montaTela();

    // Parented to the form, so Qt deletes the model together with the form.
    m_seguros = new ModeloPesquisaPme(this);
    configuraPesquisa(m_seguros, {{QStringLiteral("nomesegurado"), QStringLiteral("Nome Segurado")},
                                  {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                                  {QStringLiteral("producao"), QStringLiteral("Produção")},
                                  {QStringLiteral("apolice"), QStringLiteral("Apólice")},
                                  {QStringLiteral("efetivacao"), QStringLiteral("Efetivação")},
                                  {QStringLiteral("apelido"), QStringLiteral("Vendedor(a)")},
                                  {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                                  {QStringLiteral("nome"), QStringLiteral("Produto")},
                                  {QStringLiteral("operador"), QStringLiteral("Operador(a)")},
                                  {QStringLiteral("data_operacao"), QStringLiteral("Operação")}});

    ligaModo([this] {
        m_caixaFiliais->esconde();
        LimpaProposta();
    });
    ligaRegras();
    ligaVidas();
    ligaGrade();
    ligaComandos({rbProposta, rbcnpj, rbnome, rbapolice});
    connect(btcancelar, &QPushButton::clicked, this, [this] { m_modo->CancelaOuSai(); });
    connect(btcalcular, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btcalcularClick);

    carregaListas();
    // The form starts empty with no proposal code shown; only then does the access level decide
    // which buttons are enabled.
    LimpaProposta();
    mostraCodigo();
    AplicaPermissoes();
    PageControl1->setCurrentWidget(t1);
}

TFrmPlanoSaudeEmp::~TFrmPlanoSaudeEmp() = default;

// Fixed order: the i-th field takes the i-th label of FaixasVidasPme in ligaRegras, so changing
// this order without that list mislabels the fields.
std::array<QLineEdit*, 10> TFrmPlanoSaudeEmp::vidas() const {
    return {ed18, ed23, ed28, ed33, ed38, ed43, ed48, ed53, ed58, ed59};
}

void TFrmPlanoSaudeEmp::montaTela() {
    montaJanela(QStringLiteral("Plano de Saúde Empresarial"));
    rbapolice = montaConsulta({QStringLiteral("CNPJ"), true, false, nullptr, LimitePesquisaPme, false});
    montaEstipulante();

    // The lives of the contract have their own tabs.
    montaTitular();
    montaTerceiro();

    TabSheet3 = montaHistorico(false);
    resize(1000, 700);
}

void TFrmPlanoSaudeEmp::ligaRegras() {
    using T = TipoCampo;
    // Dates.
    for (QLineEdit* d : {meproducao, meefetivacao, mevencto1a, mepgto1a, medataobs})
        m_conv->campoData(d);
    // The proposal's amounts, never below zero.
    for (const auto& [v, rotulo] :
         {std::pair{edvlrcomissionado, "Vlr Comis."}, std::pair{edvlr1a, "Vlr 1ª Parc."},
          std::pair{edvlrparcelas, "Vlr Parcelas"}})
        m_conv->campoValor(v, QString::fromUtf8(rotulo), {});
    // Lives and reimbursement: whole numbers, taken as typed or refused; "0" when left empty.
    const QStringList faixas = FaixasVidasPme();
    const auto vs = vidas();
    // FaixasVidasPme must give at least ten labels, one for each life field in vidas() order.
    for (size_t i = 0; i < vs.size(); ++i)
        m_conv->campo(vs[i], T::Inteiro, faixas.at(int(i)));
    // The ten life fields plus edreembolso, eleven in all, get the same leave rule; the array size
    // has to grow if vidas() does.
    std::array<QLineEdit*, 11> numeros{};
    std::copy(vs.begin(), vs.end(), numeros.begin());
    numeros[10] = edreembolso;
    for (QLineEdit* n : numeros) {
        // Blank or whitespace-only text becomes "0" on leaving, e.g. "  " turns into "0", and
        // leaving is always allowed because the lambda returns true.
        m_conv->aoSair(n, [n] {
            if (n->text().trimmed().isEmpty())
                n->setText(QStringLiteral("0"));
            return true;
        });
    }
    m_conv->campo(mecgc, T::Cnpj, QStringLiteral("CNPJ"));
    for (const auto& [campo, rotulo] : {std::pair{edfantasia, "Fantasia"}, std::pair{edapolice, "Apólice"},
                                        std::pair{EdContatoS, "Contato"}, std::pair{edhomeS, "Home Page"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    m_conv->campo(mefone3S, T::Telefone, QStringLiteral("Telefones"));

    // Unlike the numeric fields above, leaving these two depends on the bool that saiCnpj and
    // saiApolice return.
    m_conv->aoSair(mecgc, [this] { return saiCnpj(); });
    m_conv->aoSair(edapolice, [this] { return saiApolice(); });
    ligaRegrasComuns(mecgc);

    // F10 in the first fields of the panel chooses the branch anew.
    for (QWidget* w : std::initializer_list<QWidget*>{mecgc, ednomeS, edfantasia, cbseguradora, cbproduto,
                                                      cbrede, edproposta, meproducao, edapolice, meefetivacao,
                                                      cbvendedor, cbprodutor, cbstatus})
        m_conv->tecla(w, Qt::Key_F10, [this] { EscolheFilial(); });
}

// --- States -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::AplicaPermissoes() {
    // The proposal's own permissions come first, so nivelAplicado below reads the level they
    // applied.
    aplicaPermissoesDaProposta();
    // The lives panels and the anticipation follow the same level, read once.
    const QChar nivel = m_modo->nivelAplicado();
    TabelaPermissoes vidas(QString::fromLatin1(Acesso::Pme));
    // Level '5' grants Novo and Alterar on the lives panels, and only those two commands are
    // governed by this table.
    vidas.nivel(QLatin1Char('5'), Comando::Novo | Comando::Alterar).governa(Comando::Novo | Comando::Alterar);
    // A panel in the middle of an edit is left as it is, so reapplying permissions does not change
    // its buttons while it is being edited.
    if (!m_modoTitular->emEdicao())
        m_modoTitular->AplicaPermissoes(vidas, nivel);
    if (!m_modoTerceiro->emEdicao())
        m_modoTerceiro->AplicaPermissoes(vidas, nivel);
    // The calculate button is enabled only at level '5'.
    btcalcular->setEnabled(nivelCompleto());
}

bool TFrmPlanoSaudeEmp::nivelCompleto() const {
    return m_modo->nivelAplicado() == QLatin1Char('5');
}

void TFrmPlanoSaudeEmp::LimpaProposta() {
    for (QLineEdit* e : {mecgc,         ednomeS,     edfantasia,        edproposta, meproducao, edapolice,
                         meefetivacao,  edreembolso, edvlrcomissionado, mevencto1a, edvlr1a,    mepgto1a,
                         edvlrparcelas, edenderecoS, edbairroS,         edcidadeS,  mecepS,     mefone1S,
                         mefone2S,      mefone3S,    EdContatoS,        edemailS,   edhomeS})
        e->clear();
    for (QComboBox* c : {cbseguradora, cbadministradora, cbproduto, cbvendedor, cbprodutor, cbstatus,
                         cbregiao, cbestadoS, cbformapagto, cbcanalvenda, cborigemvenda})
        c->setEditText(QString());
    // These two combos are left with no selection, while cbperfil goes back to its first item.
    cbrede->setCurrentIndex(-1);
    cbacomodacao->setCurrentIndex(-1);
    cbperfil->setCurrentIndex(0);
    for (QCheckBox* c : {chfuncionarios, chsocios, chestagiarios, chmenoraprendiz, chtrabaltemp, chadmpj})
        c->setChecked(false);
    // Lives reset to "0", the same value that leaving an empty life field produces.
    for (QLineEdit* v : vidas())
        v->setText(QStringLiteral("0"));
    lbfilial->clear();
    // 0 means no branch chosen; a save sets it again from the saved proposal in grava's follow-up.
    m_filialCodigo = 0;
}

// --- Search -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::PesquisaSeguro() {
    const QString t = edpesquisa->text();
    // An empty search text does nothing; rbgeralClick is the way to list without text.
    if (t.isEmpty())
        return;
    using O = OpcaoPesquisaPme;
    // When none of these radios is marked, the search goes by name.
    const O opcao = opcaoMarcada(
        {{rbProposta, O::Proposta}, {rbcnpj, O::Cnpj}, {rbapolice, O::Apolice}, {rbgeral, O::Geral}},
        O::Nome);
    // Stored before the query runs, so they record the attempt even when ExecutaSlot reports a
    // failure.
    m_ultimaPesquisa = int(opcao);
    m_ultimoTexto = t;
    ExecutaSlot(this, [&] { m_seguros->pesquisa(opcao, t); });
    lbLimite->setVisible(m_seguros->limitado());
}

void TFrmPlanoSaudeEmp::rbgeralClick() {
    m_ultimaPesquisa = int(OpcaoPesquisaPme::Geral);
    m_ultimoTexto.clear();
    ExecutaSlot(this, [&] { m_seguros->pesquisa(OpcaoPesquisaPme::Geral, QString()); });
    lbLimite->setVisible(m_seguros->limitado());
    edpesquisa->clear();
    DBGrid1->setFocus();
}

void TFrmPlanoSaudeEmp::DBGrid1DblClick() {
    // An empty list or no current row closes the history and clears the form instead of loading,
    // and tab t2 is shown in either case.
    if (m_seguros->rowCount() == 0 || LinhaAtual(DBGrid1) < 0) {
        m_abaHistorico.modelo->fecha();
        LimpaProposta();
    } else {
        CarregaProposta();
    }
    PageControl1->setCurrentWidget(t2);
}

// --- Loading ------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::CarregaProposta() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    carregaCodigo(m_seguros->codigo(linha));
}

void TFrmPlanoSaudeEmp::carregaCodigo(int codigo) {
    ExecutaSlot(this, [&] {
        if (!mostraProposta(codigo))
            Mensagens::informa(this, QStringLiteral("Proposta não Localizada!"));
    });
}

bool TFrmPlanoSaudeEmp::mostraProposta(int codigo) {
    const std::optional<PropostaPme> p = CarregaPropostaPme(codigo);
    // A null result clears the code, form, history and lives together, so no part of a previous
    // proposal stays on screen.
    if (!p) {
        // Deleted since the search: nothing stored to show.
        defineProposta(0);
        mostraCodigo();
        m_abaHistorico.modelo->fecha();
        LimpaProposta();
        abreVidas(nullptr);
        return false;
    }
    // The version data kept here is what Excluir later passes to VerificaExclusaoPme as
    // m_carregada.
    defineProposta(codigo, p->carregada, p->seguradoCarregado);
    mostraCodigo();
    preencheTela(*p);
    carregaProdutos(p->seguradora);
    abreHistorico();
    abreVidas(&*p);
    return true;
}

void TFrmPlanoSaudeEmp::mostraComoGravada() {
    // Copied first, because voltaConsulta, refazPesquisa and mostraProposta below can change these
    // members.
    const int codigo = m_codigo, titular = m_titular, dependente = m_dependente;
    // The rows the lists stood on, by their keys.
    const auto chave = [](QTableView* grade, const ModeloPme* modelo, const QString& coluna) {
        const int linha = LinhaAtual(grade);
        return linha >= 0 && linha < modelo->rowCount() ? modelo->valor(linha, coluna) : QVariant();
    };
    const QVariant naPesquisa = chave(DBGrid1, m_seguros, QStringLiteral("codigo"));
    const QVariant naListaTitulares = chave(DBGrid4, m_titulares, QStringLiteral("favorecido"));
    const QVariant naListaDependentes = chave(DBGrid2, m_terceiros, QStringLiteral("codigo"));
    const auto volta = [](QTableView* grade, const ModeloPme* modelo, const QString& coluna,
                          const QVariant& v) {
        // With an invalid key the loop never runs; e.g. if the search stood on codigo 42 and after
        // refazPesquisa that code sits at row 3, row 3 is selected, and if 42 is gone the grid
        // stays where the search left it and false is returned.
        for (int i = 0; v.isValid() && i < modelo->rowCount(); ++i)
            if (modelo->valor(i, coluna) == v) {
                PosicionaLinha(grade, i);
                return true;
            }
        return false;
    };
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    m_caixaFiliais->esconde();
    refazPesquisa();
    volta(DBGrid1, m_seguros, QStringLiteral("codigo"), naPesquisa);
    // A code of 0 means nothing was loaded; mostraProposta returning false means the proposal is
    // gone, and it has already cleared the form.
    if (codigo > 0 && mostraProposta(codigo)) {
        // CarregaTerceiros runs only after the titular list is back on its row, so the dependants
        // read belong to that row.
        if (volta(DBGrid4, m_titulares, QStringLiteral("favorecido"), naListaTitulares)) {
            CarregaTerceiros();
            volta(DBGrid2, m_terceiros, QStringLiteral("codigo"), naListaDependentes);
        }
        // The panels show the titular and the dependant they showed, as stored now; empty when gone.
        if (titular > 0 && EhTitularDoContrato(codigo, titular))
            mostraTitular(titular);
        // A dependant code of 0 skips the loop; otherwise the panel shows the row whose code
        // matches.
        for (int i = 0; dependente > 0 && i < m_terceiros->rowCount(); ++i)
            if (m_terceiros->valor(i, QStringLiteral("codigo")).toInt() == dependente)
                mostraDependente(i);
    }
    // Applied again because the mode and the loaded proposal may both have changed.
    AplicaPermissoes();
}

// --- New, change, save, delete ------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::Novo() {
    // The form is cleared before edit mode starts, and the branch is chosen last, with focus
    // already on the CNPJ field.
    LimpaProposta();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    PageControl1->setCurrentWidget(t2);
    mecgc->setFocus();
    EscolheFilial();
}

TelaProposta::Gravacao TFrmPlanoSaudeEmp::grava(bool novo) {
    const PropostaPme p = propostaDaTela();
    const ResultadoGravacaoPme r =
        GravaPropostaPme(p, novo ? ModoGravacaoPme::Novo : ModoGravacaoPme::Alteracao, m_ctx);
    // The required-field check shows with the error icon, the other refusals with the information one.
    return {r.gravado,
            r.codigo,
            r.mensagem,
            r.titulo,
            r.titulo == TituloValidacaoProposta(),
            r.campo,
            [this, p, aviso = r.avisoParcelas] {
                // p and the installment warning are captured by value, so the follow-up works from
                // the proposal as it was saved even if the form changes before it runs.
                m_filialCodigo = p.filial;
                if (!aviso.isEmpty())
                    MensagemSimples(this, aviso);
                // Errors from reopening history or lives are reported through ExecutaSlot instead
                // of leaving the follow-up.
                ExecutaSlot(this, [&] {
                    abreHistorico();
                    abreVidas(&p);
                });
            },
            r.carregada,
            r.seguradoCarregado};
}

void TFrmPlanoSaudeEmp::Excluir() {
    // Does nothing when no proposal is loaded.
    if (semProposta())
        return;
    ExecutaSlot(this, [&] {
        // A proposal another station changed or deleted since it was loaded is refused, nothing written.
        SituacaoExclusaoPme s = VerificaExclusaoPme(m_codigo, m_carregada);
        // Only an allowed deletion asks for confirmation; declining writes nothing and leaves the
        // form as it is.
        if (s == SituacaoExclusaoPme::Permitida) {
            if (!Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"),
                                     QStringLiteral("Atenção"), false))
                return;
            // The deletion itself returns a situation too, which the steps below handle like the
            // check's.
            s = ExcluiPropostaPme(m_codigo, m_ctx, m_carregada);
        }
        // A paid installment keeps the proposal loaded and on screen.
        if (s == SituacaoExclusaoPme::ParcelaRecebida) {
            Mensagens::aviso(this, QStringLiteral("Cliente com Proposta/Apólice já Paga"));
            return;
        }
        // Deleted now, or by someone else before: nothing stored is loaded any more.
        const bool excluida = s == SituacaoExclusaoPme::Permitida;
        defineProposta(0);
        mostraCodigo();
        LimpaProposta();
        m_abaHistorico.modelo->fecha();
        abreVidas(nullptr);
        // Any other situation, such as a proposal changed or deleted at another station, clears
        // the form and sends the user back to the search tab.
        if (!excluida) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            PageControl1->setCurrentWidget(t1);
            edpesquisa->setFocus();
            return;
        }
        // Focus goes to Novo only when that button is enabled at the current level.
        if (btnovo->isEnabled())
            btnovo->setFocus();
    });
}

// --- History ------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::IncluiHistorico() {
    Proposta::IncluiHistorico(this, m_abaHistorico, {m_codigo, m_ctx.usuario(), true});
}

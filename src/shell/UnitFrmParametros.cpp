#include "shell/UnitFrmParametros.h"

#include "access/ContextoSessao.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/core/Fornecedores.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

// --- The form ---------------------------------------------------------------------------------------

TFrmParametros::TFrmParametros(QWidget* pai, ContextoSessao& contexto) : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("FrmParametros"));
    setWindowTitle(QStringLiteral("Parâmetros"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int linha = 0;
    const auto edit = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    const auto poe = [g, &linha, this](const QString& rotulo, QWidget* w, QLabel* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(w, linha, 1);
        if (extra)
            g->addWidget(extra, linha, 2);
        ++linha;
    };
    edjuros = edit("edjuros", 20);
    edmulta = edit("edmulta", 20);
    edatraso = edit("edatraso", 20);
    edtarifa_bol = edit("edtarifa_bol", 20);
    eddiasprotesto = edit("eddiasprotesto", 20);
    edRemessaBrad = edit("edRemessaBrad", 20);
    // Shown for the layout the office knows; nothing reads or keeps them, so they take no typing.
    for (QLineEdit* e : {edatraso, edtarifa_bol, eddiasprotesto, edRemessaBrad})
        e->setReadOnly(true);
    edvlrsetorpme = edit("edvlrsetorpme", 20);
    edtxadm = edit("edtxadm", 20);
    cbcontacaixa = new QComboBox(this);
    cbcontacaixa->setObjectName(QStringLiteral("cbcontacaixa"));
    cbcontacaixa->setEditable(true);
    cbcontabanco = new QComboBox(this);
    cbcontabanco->setObjectName(QStringLiteral("cbcontabanco"));
    cbcontabanco->setEditable(true);
    // An account's whole description shows in the closed field.
    for (QComboBox* c : {cbcontacaixa, cbcontabanco})
        ListaDoTamanhoDosItens(c);
    edGerGeralAut = edit("edGerGeralAut", 10);
    edcomGA = edit("edcomGA", 20);
    edGerSetorAut = edit("edGerSetorAut", 10);
    edpathcomvend = edit("edpathcomvend", 60);
    lbGerGeralAut = new QLabel(this);
    lbGerGeralAut->setObjectName(QStringLiteral("lbGerGeralAut"));
    lbGerSetorAut = new QLabel(this);
    lbGerSetorAut->setObjectName(QStringLiteral("lbGerSetorAut"));

    poe(QStringLiteral("Juros ( % )"), edjuros);
    poe(QStringLiteral("Multa ( % )"), edmulta);
    poe(QStringLiteral("Carência Atraso"), edatraso);
    poe(QStringLiteral("Tarifa Boleto"), edtarifa_bol);
    poe(QStringLiteral("Dias Protesto"), eddiasprotesto);
    poe(QStringLiteral("Remessa Bradesco"), edRemessaBrad);
    poe(QStringLiteral("Valor Setor PME"), edvlrsetorpme);
    poe(QStringLiteral("Taxa Adm. ( % )"), edtxadm);
    poe(QStringLiteral("Conta Corrente - Caixa"), cbcontacaixa);
    poe(QStringLiteral("Conta Corrente - Banco"), cbcontabanco);
    g->addWidget(new QLabel(QStringLiteral("F10 consultar"), this), linha, 3);
    poe(QStringLiteral("Gerente Geral Auto"), edGerGeralAut, lbGerGeralAut);
    poe(QStringLiteral("Comissão (%)"), edcomGA);
    g->addWidget(new QLabel(QStringLiteral("F10 consultar"), this), linha, 3);
    poe(QStringLiteral("Gerente Setor Auto"), edGerSetorAut, lbGerSetorAut);
    poe(QStringLiteral("Path Com. Vendedores"), edpathcomvend);
    raiz->addWidget(new QLabel(QStringLiteral("Pressione F5 para efetuar gravação"), this));

    QWidget* ordem[] = {edjuros,       edmulta,       edatraso,      edtarifa_bol, eddiasprotesto,
                        edRemessaBrad, edvlrsetorpme, edtxadm,       cbcontacaixa, cbcontabanco,
                        edGerGeralAut, edcomGA,       edGerSetorAut, edpathcomvend};
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    m_conv = new FiltroConvencoes(this);
    // Interest, fine and the management commission are percentages; the sector value an amount; the
    // admin rate a whole percent; the managers producer codes (their registry's message); the accounts
    // registered ones (their registry's message).
    m_conv->campoTaxa(edjuros, QStringLiteral("Juros ( % )"));
    m_conv->campoTaxa(edmulta, QStringLiteral("Multa ( % )"));
    m_conv->campoValor(edvlrsetorpme, QStringLiteral("Valor Setor PME"), RegrasCampo::Nenhuma);
    m_conv->campo(edtxadm, TipoCampo::Inteiro, QStringLiteral("Taxa Adm. ( % )"));
    DeclaraCampo(cbcontacaixa, TipoCampo::Lista, QStringLiteral("Conta Corrente - Caixa"));
    DeclaraCampo(cbcontabanco, TipoCampo::Lista, QStringLiteral("Conta Corrente - Banco"));
    m_conv->campo(edGerGeralAut, TipoCampo::Codigo, QStringLiteral("Gerente Geral Auto"));
    m_conv->campoTaxa(edcomGA, QStringLiteral("Comissão (%)"));
    m_conv->campo(edGerSetorAut, TipoCampo::Codigo, QStringLiteral("Gerente Setor Auto"));
    m_conv->campo(edpathcomvend, TipoCampo::Texto, QStringLiteral("Path Com. Vendedores"));
    for (QComboBox* c : {cbcontacaixa, cbcontabanco})
        m_conv->campoCadastrado(c, QStringLiteral("contascorrente"), QStringLiteral("descricao"),
                                QStringLiteral("Conta não Cadastrada"));
    m_conv->aoSair(edGerGeralAut, [this] { return verificaProdutor(edGerGeralAut, lbGerGeralAut); });
    m_conv->aoSair(edcomGA, [this] { return verificaProdutor(edGerGeralAut, lbGerGeralAut); });
    m_conv->aoSair(edGerSetorAut, [this] { return verificaProdutor(edGerSetorAut, lbGerSetorAut); });
    m_conv->tecla(this, Qt::Key_F5, [this] { grava(); });
    ConsultaF10(m_conv, this, [this] { consultaProdutor(); });

    // A pick from the people registry fills the general manager first, then the sector manager.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Parametros));
    m_chamador->destino(Consulta::CadFornecedores,
                        [this] { return edGerGeralAut->text().isEmpty() ? edGerGeralAut : edGerSetorAut; });
    // A save refused (another station saved the parameters since they were read): the fields show them as
    // stored now, and the next F5 writes over those.
    AoRegistroAlterado(this, [this] { carrega(); });
    // The account lists as registered now: when a box is entered (an account registered at another station
    // is offered) and after an account picked is found gone (the rest of what was typed kept).
    for (QComboBox* c : {cbcontacaixa, cbcontabanco}) {
        m_conv->aoEntrar(c, [this] { ExecutaSlot(this, [this] { releContas(); }); });
        AoRegistroExcluido(this, c->objectName(), [this] { releContas(); });
    }
}

TFrmParametros::~TFrmParametros() = default;

void TFrmParametros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!m_exibido) {
        m_exibido = true;
        carrega();
        edjuros->setFocus();
    }
}

void TFrmParametros::carrega() {
    ExecutaSlot(this, [&] {
        const ParametrosSistema p = CarregaParametros();
        m_carregado = p.carregado;
        releContas();
        // A stored account the box cannot show (no account of that code, or one with an empty description) is
        // kept while the box is left empty.
        const auto mostra = [](QComboBox* c, const QString& conta, QString& oculta) {
            const QString descricao = DescricaoContaCorrente(conta);
            c->setEditText(descricao);
            oculta = descricao.isEmpty() ? conta : QString();
        };
        mostra(cbcontacaixa, p.contaCaixa, m_contaCaixaOculta);
        mostra(cbcontabanco, p.contaBanco, m_contaBancoOculta);
        const TextosParametros t = TextosDosParametros(p);
        MostraTaxaCampo(edjuros, Taxa::deDouble(p.juros1.value_or(0)), t.juros);
        MostraTaxaCampo(edmulta, Taxa::deDouble(p.multa1.value_or(0)), t.multa);
        edvlrsetorpme->setText(t.vlrsetorpme);
        edtxadm->setText(t.txadm);
        MostraTaxaCampo(edcomGA, Taxa::deDouble(p.comGA), t.comGA);
        edGerGeralAut->setText(t.gerGeralAut);
        edGerSetorAut->setText(t.gerSetorAut);
        edpathcomvend->setText(t.pathcomvend);
        const auto nome = [](int codigo) {
            if (codigo < 1)
                return QString();
            return NomeDoFornecedor(codigo).value_or(QString());
        };
        lbGerGeralAut->setText(nome(p.gerGeralAut));
        lbGerSetorAut->setText(nome(p.gerSetorAut));
    });
}

void TFrmParametros::releContas() {
    const QStringList contas = DescricoesContasCorrente();
    for (QComboBox* c : {cbcontacaixa, cbcontabanco})
        SubstituiLista(c, contas);
}

bool TFrmParametros::verificaProdutor(QLineEdit* campo, QLabel* rotulo) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) {
        rotulo->clear();
        return true;
    }
    std::optional<QString> nome;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ExecutaSlot(this, [&] {
            if (ok)
                nome = NomeDoFornecedor(codigo);
        }))
        return false;
    if (!nome) {
        campo->setFocus();
        Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
        return false;
    }
    rotulo->setText(*nome);
    return true;
}

bool TFrmParametros::grava() {
    // An account registered at another station since the lists were read is one of their items; any
    // refusal below leaves them as registered now.
    if (!ExecutaSlot(this, [this] { releContas(); }))
        return false;
    TextosParametros t;
    t.juros = TextoTaxaCampo(edjuros);
    t.multa = TextoTaxaCampo(edmulta);
    t.vlrsetorpme = edvlrsetorpme->text();
    t.txadm = edtxadm->text();
    t.comGA = TextoTaxaCampo(edcomGA);
    t.gerGeralAut = edGerGeralAut->text();
    t.gerSetorAut = edGerSetorAut->text();
    t.pathcomvend = edpathcomvend->text();
    t.contaCaixa = cbcontacaixa->currentText();
    t.contaBanco = cbcontabanco->currentText();
    return ExecutaSlotOu(this, false, [&] {
        QString erro, campo;
        const std::optional<ParametrosSistema> p = ParametrosDosTextos(t, &erro, &campo);
        if (!p) {
            if (auto* w = findChild<QWidget*>(campo))
                w->setFocus();
            // The account's registry message, or the refusal of the field's kind (as on leaving it).
            if (erro == QLatin1String("Conta não Cadastrada"))
                Mensagens::informa(this, erro);
            else
                Mensagens::mostra(this, QStringLiteral("Atenção"), erro, Mensagens::Icone::Erro);
            return false;
        }
        // The core read every field as its kind does (an unknown account with the registry's message,
        // as on leaving the list); the kinds are checked once more before anything is written.
        ConfereCampos(this);
        ParametrosSistema gravar = *p;
        gravar.carregado = m_carregado;
        if (t.contaCaixa.isEmpty())
            gravar.contaCaixa = m_contaCaixaOculta;
        if (t.contaBanco.isEmpty())
            gravar.contaBanco = m_contaBancoOculta;
        m_carregado = GravaParametros(gravar);
        return true;
    });
}

void TFrmParametros::consultaProdutor() {
    AbreConsulta<TFrmCadFornecedores>(this, m_ctx);
}

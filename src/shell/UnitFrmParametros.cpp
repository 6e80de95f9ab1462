#include "shell/UnitFrmParametros.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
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
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

QString mensagemReal(const QString& texto) {
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto);
}
QString mensagemInteiro(const QString& texto) {
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
}

// A rate typed with the decimal comma ("1,5"); empty gives 0.
std::optional<double> numeroRegional(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (const std::optional<Taxa> v = Taxa::deTexto(t))
        return v->paraDouble();
    return std::nullopt;
}

std::optional<int> inteiro(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> valor(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0.0;
    return TextoParaValorOpcional(texto);
}

QString descricaoConta(const QString& conta) {
    if (conta.isEmpty())
        return QString();
    return Sql::valor(QStringLiteral("SELECT descricao FROM contascorrente WHERE conta = ?"), {conta})
        .toString();
}

} // namespace

ParametrosSistema CarregaParametros() {
    ParametrosSistema p;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT Juros1, Multa1, ContaCaixa, ContaBanco, vlrsetorpme, txadm,"
                                    " comGA, GerGeralAut, GerSetorAut, pathcomvend FROM parametros LIMIT 1"));
    if (!q.next())
        return p;
    if (!q.value(0).isNull())
        p.juros1 = q.value(0).toDouble();
    if (!q.value(1).isNull())
        p.multa1 = q.value(1).toDouble();
    p.contaCaixa = q.value(2).toString();
    p.contaBanco = q.value(3).toString();
    p.vlrsetorpme = q.value(4).toDouble();
    p.txadm = q.value(5).toDouble();
    p.comGA = q.value(6).toDouble();
    p.gerGeralAut = q.value(7).toInt();
    p.gerSetorAut = q.value(8).toInt();
    p.pathcomvend = q.value(9).toString();
    return p;
}

void GravaParametros(const ParametrosSistema& p) {
    Sql::executa(
        QStringLiteral("UPDATE parametros SET juros1 = ?, multa1 = ?, contacaixa = ?, contabanco = ?,"
                       " vlrsetorpme = ?, GerGeralAut = ?, GerSetorAut = ?, txadm = ?, comGA = ?,"
                       " pathcomvend = ?"),
        {p.juros1.value_or(0.0), p.multa1.value_or(0.0), p.contaCaixa, p.contaBanco, p.vlrsetorpme,
         p.gerGeralAut, p.gerSetorAut, p.txadm, p.comGA, p.pathcomvend});
}

TextosParametros TextosDosParametros(const ParametrosSistema& p) {
    TextosParametros t;
    t.juros = p.juros1 ? Taxa::deDouble(*p.juros1).formata() : QString();
    t.multa = p.multa1 ? Taxa::deDouble(*p.multa1).formata() : QString();
    t.vlrsetorpme = p.vlrsetorpme > 0 ? FormataValor(p.vlrsetorpme) : QString();
    t.txadm = p.txadm > 0 ? Taxa::deDouble(p.txadm).formataInteira() : QStringLiteral("0");
    t.comGA = p.comGA > 0 ? Taxa::deDouble(p.comGA).formata() : QStringLiteral("0,00");
    t.gerGeralAut = p.gerGeralAut < 1 ? QString() : QString::number(p.gerGeralAut);
    t.gerSetorAut = p.gerSetorAut < 1 ? QString() : QString::number(p.gerSetorAut);
    t.pathcomvend = p.pathcomvend;
    return t;
}

std::optional<ParametrosSistema> ParametrosDosTextos(const TextosParametros& t, QString* erro,
                                                     QString* campo) {
    const auto falha = [erro, campo](const QString& mensagem, const char* nome) {
        if (erro)
            *erro = mensagem;
        if (campo)
            *campo = QLatin1String(nome);
        return std::optional<ParametrosSistema>();
    };
    ParametrosSistema p;
    const std::optional<double> juros = numeroRegional(t.juros);
    if (!juros)
        return falha(mensagemReal(t.juros), "edjuros");
    const std::optional<double> multa = numeroRegional(t.multa);
    if (!multa)
        return falha(mensagemReal(t.multa), "edmulta");
    const std::optional<double> setor = valor(t.vlrsetorpme);
    if (!setor)
        return falha(mensagemReal(t.vlrsetorpme), "edvlrsetorpme");
    const std::optional<int> txadm = inteiro(t.txadm);
    if (!txadm)
        return falha(mensagemInteiro(t.txadm), "edtxadm");
    const std::optional<int> geral = inteiro(t.gerGeralAut);
    if (!geral)
        return falha(mensagemInteiro(t.gerGeralAut), "edGerGeralAut");
    const std::optional<double> comGA = numeroRegional(t.comGA);
    if (!comGA)
        return falha(mensagemReal(t.comGA), "edcomGA");
    const std::optional<int> setorAut = inteiro(t.gerSetorAut);
    if (!setorAut)
        return falha(mensagemInteiro(t.gerSetorAut), "edGerSetorAut");
    const auto conta = [](const QString& descricao) -> std::optional<QString> {
        if (descricao.isEmpty())
            return QString();
        const QVariant c =
            Sql::valor(QStringLiteral("SELECT conta FROM contascorrente WHERE descricao = ?"), {descricao});
        if (!c.isValid())
            return std::nullopt;
        return c.toString();
    };
    const std::optional<QString> caixa = conta(t.contaCaixa);
    if (!caixa)
        return falha(QStringLiteral("Conta não Cadastrada"), "cbcontacaixa");
    const std::optional<QString> banco = conta(t.contaBanco);
    if (!banco)
        return falha(QStringLiteral("Conta não Cadastrada"), "cbcontabanco");
    p.juros1 = *juros;
    p.multa1 = *multa;
    p.vlrsetorpme = *setor;
    p.txadm = *txadm;
    p.gerGeralAut = *geral;
    p.comGA = *comGA;
    p.gerSetorAut = *setorAut;
    p.contaCaixa = *caixa;
    p.contaBanco = *banco;
    p.pathcomvend = t.pathcomvend;
    return p;
}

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
    for (QLineEdit* e : {edjuros, edmulta})
        m_conv->aoSair(e, [e] {
            if (e->text().trimmed().isEmpty())
                return true;
            const std::optional<double> v = numeroRegional(e->text());
            if (!v) {
                e->setFocus();
                Mensagens::erro(e->window(), mensagemReal(e->text()));
                return false;
            }
            e->setText(Taxa::deDouble(*v).formata());
            return true;
        });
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
        for (QComboBox* c : {cbcontacaixa, cbcontabanco})
            c->clear();
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT descricao FROM contascorrente"));
        while (q.next()) {
            cbcontacaixa->addItem(q.value(0).toString());
            cbcontabanco->addItem(q.value(0).toString());
        }
        cbcontacaixa->setEditText(descricaoConta(p.contaCaixa));
        cbcontabanco->setEditText(descricaoConta(p.contaBanco));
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
            return Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"), {codigo})
                .toString();
        };
        lbGerGeralAut->setText(nome(p.gerGeralAut));
        lbGerSetorAut->setText(nome(p.gerSetorAut));
    });
}

bool TFrmParametros::verificaProdutor(QLineEdit* campo, QLabel* rotulo) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) {
        rotulo->clear();
        return true;
    }
    QVariant nome;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ExecutaSlot(this, [&] {
            if (ok)
                nome = Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"), {codigo});
        }))
        return false;
    if (!nome.isValid()) {
        campo->setFocus();
        Mensagens::informa(this, QStringLiteral("Fornecedor não Localizado"));
        return false;
    }
    rotulo->setText(nome.toString());
    return true;
}

bool TFrmParametros::grava() {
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
            if (erro == QLatin1String("Conta não Cadastrada"))
                Mensagens::informa(this, erro);
            else
                Mensagens::erro(this, erro);
            return false;
        }
        GravaParametros(*p);
        return true;
    });
}

void TFrmParametros::consultaProdutor() {
    AbreConsulta<TFrmCadFornecedores>(this, m_ctx);
}

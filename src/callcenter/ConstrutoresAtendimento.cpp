/*
 * Builds the widgets the call-center screens share and gives the contact panel its behaviour. The
 * free builders place lists, radio groups, captions above fields, the foot buttons and the
 * contacts' grid, whose captions come from a screen's own table before the common one.
 * ResultadoAtendimento maps its three radio buttons to and from the stored codes V, N and E.
 * TelaAtendimento ties these together for both contact screens: its first show fills the lists and
 * filters today's period, criaResultado builds the result group, and lePainel reads the panel into
 * either record type through one template.
 */
#include "callcenter/ConstrutoresAtendimento.h"

#include "callcenter/ModeloAtendimentos.h"
#include "callcenter/core/Atendimento.h"
#include "callcenter/core/ConsultaAtendimento.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

QComboBox* ListaAtendimento(QWidget* pai, const char* nome, const QStringList& itens) {
    QComboBox* c = ListaEditavel(pai, nome, true);
    c->addItems(itens);
    // An editable combo that receives items while empty makes the first one current and shows its
    // text; clearing the edit text keeps the list looking unchosen.
    c->setEditText(QString());
    return c;
}

void ItensEmBranco(QComboBox* c, const QStringList& itens) {
    // Cleared first so the items replace the old ones rather than join them; the edit text is
    // emptied afterwards for the same reason as in ListaAtendimento.
    c->clear();
    c->addItems(itens);
    c->setEditText(QString());
}

QRadioButton* RadioAtendimento(QWidget* pai, const char* nome, const QString& texto) {
    return Cria<QRadioButton>(nome, texto, pai);
}

// With coluna 1, porLinha 2 and three fields, captions land at (0,1), (0,2) and (2,1), each field
// one row below its caption, and the return is 1 + 3 = 4; with porLinha 0 all stay on rows 0 and
// 1.
int RotulosAcima(QGridLayout* grade, QWidget* pai, std::initializer_list<CampoRotulado> campos, int coluna,
                 int porLinha) {
    int i = 0;
    for (const CampoRotulado& c : campos) {
        const int linha = porLinha > 0 ? (i / porLinha) * 2 : 0;
        const int x = coluna + (porLinha > 0 ? i % porLinha : i);
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pai), linha, x);
        grade->addWidget(c.campo, linha + 1, x);
        ++i;
    }
    return coluna + i;
}

QHBoxLayout* BotoesAtendimento(QDialog* form, const QString& texto, const QString& dica,
                               const std::function<void()>& executa) {
    auto* l = new QHBoxLayout;
    auto* botao = new QPushButton(texto, form);
    botao->setObjectName(QStringLiteral("btrelatorio"));
    botao->setToolTip(dica);
    // A QPushButton inside a dialog is auto-default unless told otherwise, so Enter in a field
    // would press it; both buttons opt out.
    botao->setAutoDefault(false);
    auto* sair = new QPushButton(QStringLiteral("Sair"), form);
    sair->setObjectName(QStringLiteral("BitBtn1"));
    sair->setToolTip(QStringLiteral("Cancelar"));
    sair->setAutoDefault(false);
    l->addStretch();
    l->addWidget(botao);
    l->addWidget(sair);
    ConectaSlot(botao, &QPushButton::clicked, form, executa);
    QObject::connect(sair, &QPushButton::clicked, form, &QDialog::reject);
    return l;
}

QGroupBox* GrupoAtendimento(QWidget* pai, const QString& titulo, std::initializer_list<BotaoGrupo> botoes) {
    auto* grupo = new QGroupBox(titulo, pai);
    auto* linha = new QHBoxLayout(grupo);
    for (const BotaoGrupo& b : botoes) {
        // botao is a reference to the caller's pointer member, so this stores the new button where
        // the screen keeps it; radio buttons sharing the group as parent are mutually exclusive by
        // Qt's default.
        b.botao = RadioAtendimento(grupo, b.nome, QString::fromUtf8(b.texto));
        linha->addWidget(b.botao);
    }
    return grupo;
}

void ListaDoDia(bool& exibido, QWidget* janela, QLineEdit* inicial, QLineEdit* final,
                const std::function<void()>& carrega, const std::function<void()>& filtra) {
    if (exibido)
        return;
    // The flag is set before the work, so later shows never reload, even when this first load
    // fails.
    exibido = true;
    ExecutaSlot(janela, [&] {
        carrega();
        // The lists are filled before the period is set and the filter runs after it, so the first
        // listing covers today in both date fields.
        inicial->setText(DataParaTexto(QDate::currentDate()));
        final->setText(DataParaTexto(QDate::currentDate()));
        filtra();
    });
}

QTableView* GradeAtendimentos(QWidget* pai, ModeloAtendimentos* modelo, const char* campos,
                              const QList<QPair<QString, QString>>& proprias) {
    // Built once on the first call and shared by every grid; a field found neither here nor in
    // proprias gets an empty caption.
    static const QList<QPair<QString, QString>> comuns = {
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("hora"), QStringLiteral("Hora")},
        {QStringLiteral("nomevendedor"), QStringLiteral("Vendedor")},
        {QStringLiteral("nomecliente"), QStringLiteral("Cliente")},
        {QStringLiteral("telefone"), QStringLiteral("Telefone")},
        {QStringLiteral("nomeproduto"), QStringLiteral("Produto")},
        {QStringLiteral("vidas"), QStringLiteral("Nº Vidas")},
        {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
        {QStringLiteral("nometipo"), QStringLiteral("Tipo de Plano")},
        {QStringLiteral("nometiposol"), QStringLiteral("Tipo de Solicitação")},
        {QStringLiteral("pagtorm"), QStringLiteral("Pagamento em")},
        {QStringLiteral("valor"), QStringLiteral("Valor R$")},
        {QStringLiteral("proposta"), QStringLiteral("Proposta")},
        {QStringLiteral("cpf_cnpj"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("obs"), QStringLiteral("Observação")},
        {QStringLiteral("nomeorigem"), QStringLiteral("Origem")},
        {QStringLiteral("nomeresultado"), QStringLiteral("Resultado")}};
    const auto titulo = [](const QList<QPair<QString, QString>>& tabela, const QString& campo) {
        for (const auto& [c, t] : tabela)
            if (c == campo)
                return t;
        return QString();
    };
    ColunasGrade colunas;
    // Skipping empty parts lets several blanks separate two names; for example campos "data valor"
    // with proprias {("valor", "Total")} gives the columns (data, "Data") and (valor, "Total").
    for (const QString& campo : QString::fromLatin1(campos).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString proprio = titulo(proprias, campo);
        // An empty caption in proprias counts as absent and falls back to the common table.
        colunas.append({campo, proprio.isEmpty() ? titulo(comuns, campo) : proprio});
    }
    return GradeRegistro(pai, modelo, colunas);
}

QGroupBox* ResultadoAtendimento::cria(QWidget* pai) {
    return GrupoAtendimento(pai, QStringLiteral("Resultado do Atendimento"),
                            {{vendido, "rbVendido", "Vendido"},
                             {naoVendido, "rbVendidoN", "Não Vendido"},
                             {emNegociacao, "rbEmNegocia", "Em Negociação"}});
}

void ResultadoAtendimento::marca(const QString& resultado) {
    // An unknown or empty code changes nothing; desmarca is the way to clear the buttons.
    if (resultado == QLatin1String("V"))
        vendido->setChecked(true);
    else if (resultado == QLatin1String("N"))
        naoVendido->setChecked(true);
    else if (resultado == QLatin1String("E"))
        emNegociacao->setChecked(true);
}

void ResultadoAtendimento::desmarca() {
    for (QRadioButton* r : {vendido, naoVendido, emNegociacao}) {
        // Qt does not let a checked auto-exclusive radio button be unchecked directly, so
        // exclusivity is switched off around setChecked(false) and restored after.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

QString ResultadoAtendimento::marcado() const {
    if (vendido->isChecked())
        return QStringLiteral("V");
    if (naoVendido->isChecked())
        return QStringLiteral("N");
    if (emNegociacao->isChecked())
        return QStringLiteral("E");
    return QString();
}

ChamadorAtendimento MostraChamador(int codigo, QLineEdit* nome, QLineEdit* telefone, QLineEdit* email) {
    const ChamadorAtendimento c = ChamadorPorCodigo(codigo);
    if (!c.existe) {
        nome->clear();
        telefone->clear();
        email->clear();
    } else {
        nome->setText(c.nome);
        telefone->setText(FormataTelefoneAtendimento(c.telefone));
        email->setText(c.email);
    }
    return c;
}

void CampoTelefoneAtendimento(FiltroConvencoes* conv, QLineEdit* telefone,
                              const std::function<void()>& depois) {
    conv->aoEntrar(telefone, [telefone] {
        const QString digitos = Digitos(telefone->text());
        // The limit is set before the text because QLineEdit::setText cuts text to maxLength: on
        // entry that trims the digits to 11, and on exit the wider 14 lets the whole mask through.
        telefone->setMaxLength(11);
        telefone->setText(digitos);
    });
    conv->aoSair(telefone, [telefone, depois] {
        telefone->setMaxLength(14);
        telefone->setText(FormataTelefoneAtendimento(telefone->text()));
        if (depois)
            depois();
        return true;
    });
}

void CampoCpfCnpjAtendimento(FiltroConvencoes* conv, QLineEdit* cpfCnpj,
                             const std::function<void()>& aoEntrar) {
    conv->aoEntrar(cpfCnpj, [cpfCnpj, aoEntrar] {
        cpfCnpj->setText(Digitos(cpfCnpj->text()));
        if (aoEntrar)
            aoEntrar();
    });
    conv->aoSair(cpfCnpj, [cpfCnpj] {
        cpfCnpj->setText(FormataCpfCnpjAtendimento(cpfCnpj->text()));
        return true;
    });
}

void MostraNaLista(QComboBox* lista, const QString& texto) {
    if (!lista->isEditable()) {
        // findText gives -1 for an absent text, and index -1 leaves nothing selected.
        lista->setCurrentIndex(lista->findText(texto));
        return;
    }
    // Qt::MatchFixedString compares without regard to case, so a name differing only in case from
    // an item is not added again; an empty text adds nothing but still clears the edit text.
    if (!texto.isEmpty() && lista->findText(texto, Qt::MatchFixedString) < 0)
        lista->addItem(texto);
    lista->setEditText(texto);
}

bool AceitaNomeAtendimento(QWidget* janela, QComboBox* caixa, CampoAtendimento campo, bool cadastrado) {
    if (cadastrado)
        return true;
    caixa->setFocus();
    Mensagens::informa(janela, MensagemNaoCadastrado(campo));
    return false;
}

namespace {

// What AtendimentoDigitado and AtendimentoEditado both hold, from the panel of `t`.
template <class Atendimento>
void CamposComunsDoPainel(const TelaAtendimento& t, const QString& resultado, Atendimento& a) {
    // Telephone and CPF/CNPJ keep only their digits; the other fields keep their text as shown.
    a.telefone = Digitos(t.mefone1S->text());
    a.nome = t.ednome->text();
    a.email = t.edemailS->text();
    a.tipoSolicitacao = t.cbtiposolicitacao->currentText();
    a.produto = t.cbproduto->currentText();
    a.seguradora = t.cbseguradora->currentText();
    a.tipoPlano = t.cbtipoplano->currentText();
    a.vidas = t.edvidas->text();
    a.dataN = t.medataN->text();
    // An hour typed in part ("9_:30") is the hour it reads; the save refuses any other text.
    const QTime hora = HoraDigitada(t.mehoraN->text());
    a.horaN = hora.isValid() ? hora.toString(QStringLiteral("HHmm")) : Digitos(t.mehoraN->text());
    a.formaPagto = t.cbformapagto->currentText();
    a.valor = t.edvalor->text();
    a.proposta = t.edproposta->text();
    a.cpfCnpj = Digitos(t.edcnpj->text());
    a.obs = t.edobs->text();
    a.turno = t.cbturno->currentText();
    a.resultado = resultado;
}

} // namespace

void TelaAtendimento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The base show runs first; m_exibido limits the list load to the first show.
    ListaDoDia(
        m_exibido, this, medatainicial, medatafinal, [this] { carregaListas(); }, [this] { filtrar(); });
}

QGroupBox* TelaAtendimento::criaResultado() {
    // The rb* members are pointed at the same buttons so code using those names reaches them; they
    // stay null until this runs.
    QGroupBox* grupo = m_resultado.cria(P_Dados);
    rbVendido = m_resultado.vendido;
    rbVendidoN = m_resultado.naoVendido;
    rbEmNegocia = m_resultado.emNegociacao;
    return grupo;
}

void TelaAtendimento::lePainel(AtendimentoDigitado& a) const {
    // Both overloads fill through one template, passing the code of the checked button, empty when
    // none is.
    CamposComunsDoPainel(*this, m_resultado.marcado(), a);
}

void TelaAtendimento::lePainel(AtendimentoEditado& a) const {
    CamposComunsDoPainel(*this, m_resultado.marcado(), a);
}

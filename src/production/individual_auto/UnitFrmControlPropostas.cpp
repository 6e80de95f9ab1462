/*
 * Dialog that manages ranges of proposal numbers handed to a seller for an insurer, and optionally
 * an administrator; the statements and rules live in ControlePropostas. Leaving the insurer or the
 * administrator list with a known name opens that owner's listing into m_modelo and keeps it in
 * m_lista. Gravar and Excluir both go through faixaDosCampos, which validates the range and
 * resolves the three names to codes; then faixaFeita re-reads the list and resets the range
 * fields. F11 runs the batch write-off with a progress bar and reopens the kept listing
 * afterwards, and F12 spoils the selected row. The write commands all need m_podeAlterar, which is
 * set once from the user's production access level.
 */
#include "UnitFrmControlPropostas.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace CP = ControlePropostas;

namespace {

// An uppercase combo that never inserts what is typed: the text is only matched against the
// registry when the field is left.
QComboBox* lista(QWidget* pai) {
    auto* c = new QComboBox(pai);
    Maiusculas(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QString());
    return c;
}

// Proposal numbers are capped at 50 characters; the constructor's Inteiro declaration is what
// requires a whole number.
QLineEdit* numero(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(50);
    Maiusculas(e);
    return e;
}

// The edit text is blanked after the refill so that no registry name shows as chosen.
void encheSemEscolha(QComboBox* c, const QStringList& itens) {
    c->clear();
    c->addItems(itens);
    c->setEditText(QString());
}

} // namespace

TFrmControlPropostas::TFrmControlPropostas(QWidget* parent, ContextoSessao& ctx)
    : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Controle de Propostas"));
    montaTela();

    m_conv = new FiltroConvencoes(this);
    // The lists are the registries': leaving one with a name they do not know gives the registry's own
    // message. The numbers are whole numbers.
    DeclaraCampo(cbvendedor, TipoCampo::Lista, QStringLiteral("Produtor"));
    DeclaraCampo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    DeclaraCampo(cbadministradora, TipoCampo::Lista, QStringLiteral("Administradora"));
    m_conv->campo(edinicial, TipoCampo::Inteiro, QStringLiteral("Nº Inicial"));
    m_conv->campo(edfinal, TipoCampo::Inteiro, QStringLiteral("Nº Final"));
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbadministradora, [this] { return saiAdministradora(); });
    m_conv->tecla(DBGrid1, Qt::Key_F11, [this] { baixaPropostas(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { rasura(); });

    connect(btgravar, &QPushButton::clicked, this, &TFrmControlPropostas::gravar);
    connect(btexcluir, &QPushButton::clicked, this, &TFrmControlPropostas::excluir);

    // Any level other than '1' may write. If the read fails inside the wrapper, m_podeAlterar
    // keeps its false default and both buttons stay disabled.
    ExecutaSlot(this, [this] {
        m_podeAlterar =
            NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Producao)) != QLatin1Char('1');
    });
    // Disabling the buttons is not the only guard: gravar, excluir, F11 and F12 each check
    // m_podeAlterar again.
    btgravar->setEnabled(m_podeAlterar);
    btexcluir->setEnabled(m_podeAlterar);

    ExecutaSlot(this, [this] { carregaListas(); });
    // When a record-changed notice arrives, the grid is re-read and the row with the same codigo
    // is selected again.
    AoRegistroAlterado(this, [this] { ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")}); });
}

TFrmControlPropostas::~TFrmControlPropostas() = default;

void TFrmControlPropostas::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    cbvendedor = lista(this);
    cbseguradora = lista(this);
    cbadministradora = lista(this);
    edinicial = numero(this);
    edfinal = numero(this);
    // Each field under its label: the lists on the first line, the range on the second.
    const struct {
        const char* rotulo;
        QWidget* campo;
        int linha;
        int coluna;
    } campos[] = {{"Produtor", cbvendedor, 0, 0},
                  {"Seguradora", cbseguradora, 0, 1},
                  {"Administradora", cbadministradora, 0, 2},
                  {"Nº Inicial", edinicial, 2, 0},
                  {"Nº Final", edfinal, 2, 1}};
    // Each label takes row 0 or 2 and its field the row below, so the buttons at row 3, column 2
    // sit beside "Nº Final".
    auto* g = new QGridLayout;
    for (const auto& c : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), c.linha, c.coluna);
        g->addWidget(c.campo, c.linha + 1, c.coluna);
    }
    auto* botoes = new QHBoxLayout;
    btgravar = new QPushButton(QStringLiteral("Gravar"), this);
    btexcluir = new QPushButton(QStringLiteral("Excluir"), this);
    for (QPushButton* b : {btgravar, btexcluir}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    g->addLayout(botoes, 3, 2);
    raiz->addLayout(g);

    lblegenda = new QLabel(QStringLiteral("Leganda: E - Entregue  |  B - Baixada  |  R - Rasurada"), this);
    raiz->addWidget(lblegenda);

    DBGrid1 = new QTableView(this);
    m_modelo = new ModeloRegistro(this);
    DBGrid1->setModel(m_modelo);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("hora"), QStringLiteral("Hora")},
                             {QStringLiteral("numero"), QStringLiteral("Nº Proposta")},
                             {QStringLiteral("administradora"), QStringLiteral("Adm.")},
                             {QStringLiteral("status"), QStringLiteral("Status")}});
    raiz->addWidget(DBGrid1, 1);

    lbbaixar = new QLabel(QStringLiteral("Pressione: F11 para Baixar as Propostas Cadastradas"), this);
    lbrasura = new QLabel(QStringLiteral("Pressione: F12 para Confirmar a Rasura da Proposta"), this);
    raiz->addWidget(lbbaixar);
    raiz->addWidget(lbrasura);

    Gauge1 = new QProgressBar(this);
    // Hidden until the F11 batch shows it; Restaura in baixaPropostas hides it again.
    Gauge1->setVisible(false);
    raiz->addWidget(Gauge1);
    resize(640, 520);
}

void TFrmControlPropostas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show moves the focus to the seller; later shows keep wherever the focus was.
    if (m_exibido)
        return;
    m_exibido = true;
    cbvendedor->setFocus();
}

void TFrmControlPropostas::carregaListas() {
    // The old listing is dropped, so the F11 batch cannot reopen a listing made before the lists
    // were reloaded.
    m_modelo->fecha();
    m_lista.reset();
    encheSemEscolha(cbvendedor, CP::vendedores());
    encheSemEscolha(cbseguradora, CP::seguradoras());
    encheSemEscolha(cbadministradora, CP::administradoras());
}

bool TFrmControlPropostas::recusa(QWidget* campo, const QString& mensagem) {
    campo->setFocus();
    Mensagens::informa(this, mensagem);
    return false;
}

bool TFrmControlPropostas::saiCadastro(QComboBox* lista, std::optional<int> (*busca)(const QString&),
                                       const QString& mensagem, const std::function<void()>& depois) {
    // ok changes only on a refusal: an empty text and a name that is found both let the focus
    // leave.
    bool ok = true;
    ExecutaSlot(this, [&] {
        const QString t = lista->currentText();
        if (t.isEmpty())
            return;
        if (!busca(t)) {
            ok = recusa(lista, mensagem);
            return;
        }
        if (depois)
            depois();
    });
    return ok;
}

bool TFrmControlPropostas::saiVendedor() {
    return saiCadastro(cbvendedor, CP::codigoVendedor, CP::msgVendedorNaoCadastrado());
}

bool TFrmControlPropostas::saiSeguradora() {
    // A known insurer lists the seller and insurer ranges for any administrator.
    return saiCadastro(cbseguradora, CP::codigoSeguradora, CP::msgSeguradoraNaoCadastrada(),
                       [this] { abreLista(false); });
}

bool TFrmControlPropostas::saiAdministradora() {
    return saiCadastro(cbadministradora, CP::codigoAdministradora, CP::msgAdministradoraNaoCadastrada(),
                       [this] {
                           // A refusal here moves the focus to the seller, but its false result is
                           // dropped, so saiAdministradora still returns true.
                           if (cbseguradora->currentText().isEmpty()) {
                               recusa(cbvendedor, CP::msgPreenchaVendedorSeguradora());
                               return;
                           }
                           abreLista(true);
                       });
}

// Checks seller, then insurer, then administrator, and stops at the first unknown name. The
// administrator stays nullopt when comAdministradora is false or its text is empty.
std::optional<TFrmControlPropostas::Codigos> TFrmControlPropostas::codigosDosCampos(bool comAdministradora) {
    Codigos c;
    const std::optional<int> vendedor = CP::codigoVendedor(cbvendedor->currentText());
    if (!vendedor) {
        recusa(cbvendedor, CP::msgVendedorNaoCadastrado());
        return std::nullopt;
    }
    c.vendedor = *vendedor;
    const std::optional<int> seguradora = CP::codigoSeguradora(cbseguradora->currentText());
    if (!seguradora) {
        recusa(cbseguradora, CP::msgSeguradoraNaoCadastrada());
        return std::nullopt;
    }
    c.seguradora = *seguradora;
    if (comAdministradora && !cbadministradora->currentText().isEmpty()) {
        c.administradora = CP::codigoAdministradora(cbadministradora->currentText());
        if (!c.administradora) {
            recusa(cbadministradora, CP::msgAdministradoraNaoCadastrada());
            return std::nullopt;
        }
    }
    return c;
}

void TFrmControlPropostas::abreLista(bool comAdministradora) {
    // The empty seller is checked first so that the user sees "fill in seller and insurer" rather
    // than "not registered".
    if (cbvendedor->currentText().isEmpty()) {
        recusa(cbvendedor, CP::msgPreenchaVendedorSeguradora());
        return;
    }
    const std::optional<Codigos> c = codigosDosCampos(comAdministradora);
    if (!c)
        return;
    // The listing is kept so that the F11 batch can reopen exactly this query afterwards.
    m_lista = CP::listagem(c->vendedor, c->seguradora, c->administradora);
    m_modelo->abre(m_lista->texto, m_lista->valores);
}

void TFrmControlPropostas::reabreLista() {
    const int linha = LinhaAtual(DBGrid1);
    m_modelo->reabre();
    // The old row index is kept only while it still exists: from row 5, if the re-read returns
    // four rows, no row is selected.
    if (linha >= 0 && linha < m_modelo->rowCount())
        PosicionaLinha(DBGrid1, linha);
}

void TFrmControlPropostas::gravar() {
    if (m_podeAlterar)
        ExecutaSlot(this, [this] { gravaFaixa(); });
}

std::optional<TFrmControlPropostas::FaixaDosCampos> TFrmControlPropostas::faixaDosCampos() {
    const CP::FaixaValidada v = CP::validaFaixa(cbvendedor->currentText(), cbseguradora->currentText(),
                                                edinicial->text(), edfinal->text());
    if (!v.recusa.isEmpty()) {
        // The message picks the field that gets the focus: the fill-in message goes to the seller,
        // the inverted-range message to the final number, and any other to the initial number.
        QWidget* campo = edinicial;
        if (v.recusa == CP::msgPreenchaCampos())
            campo = cbvendedor;
        else if (v.recusa == CP::msgFaixaInvertida())
            campo = edfinal;
        recusa(campo, v.recusa);
        return std::nullopt;
    }
    // Uses the default, so a typed administrator must be registered too.
    const std::optional<Codigos> c = codigosDosCampos();
    if (!c)
        return std::nullopt;
    FaixaDosCampos r;
    r.faixa = v.faixa;
    r.dono.vendedor = c->vendedor;
    r.dono.seguradora = c->seguradora;
    r.dono.administradora = c->administradora;
    r.dono.nomeVendedor = cbvendedor->currentText();
    r.dono.nomeSeguradora = cbseguradora->currentText();
    r.dono.nomeAdministradora = cbadministradora->currentText();
    // The range's own checks passed (with their messages): what the fields' kinds refuse, before anything
    // is written.
    ConfereCampos(this);
    return r;
}

void TFrmControlPropostas::faixaFeita() {
    reabreLista();
    edinicial->clear();
    edfinal->clear();
    cbvendedor->setFocus();
}

void TFrmControlPropostas::gravaFaixa() {
    const std::optional<FaixaDosCampos> f = faixaDosCampos();
    if (!f)
        return;
    // faixaFeita runs only if registraFaixa returns; when it throws, the wrapper shows the error
    // and the typed range stays in the fields.
    CP::registraFaixa(m_ctx.usuario(), f->dono, f->faixa);
    faixaFeita();
}

void TFrmControlPropostas::excluir() {
    if (m_podeAlterar)
        ExecutaSlot(this, [this] { excluiFaixa(); });
}

void TFrmControlPropostas::excluiFaixa() {
    const std::optional<FaixaDosCampos> f = faixaDosCampos();
    if (!f)
        return;
    // Only Sim goes on; Não and Cancelar both leave the range untouched.
    if (Mensagens::mostra(this, QStringLiteral("Excluir Propostas"), QStringLiteral("Confirma Operação?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    CP::excluiFaixa(m_ctx.usuario(), f->dono, f->faixa);
    faixaFeita();
}

void TFrmControlPropostas::baixaPropostas() {
    if (!m_podeAlterar)
        return;
    ExecutaSlot(this, [this] {
        if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                                 QStringLiteral("Baixar Propostas Cadastradas")))
            return;
        // Its destructor re-enables the form and hides the gauge on every exit after this point,
        // including when the batch throws out to ExecutaSlot.
        struct Restaura {
            TFrmControlPropostas* f;
            ~Restaura() {
                f->Gauge1->setVisible(false);
                f->setEnabled(true);
            }
        } restaura{this};
        // While the batch runs the list shows the numbers handed over; no input reaches the form.
        m_modelo->abre(CP::consultaEntregues());
        // std::max(1, …) keeps the range from being 0–0, which QProgressBar would draw as a busy
        // indicator when no rows are handed over.
        Gauge1->setRange(0, std::max(1, m_modelo->rowCount()));
        Gauge1->setValue(0);
        Gauge1->setVisible(true);
        setEnabled(false);
        CP::baixaCadastradas(m_ctx.usuario(), [this](int feitas, int total) {
            Gauge1->setRange(0, std::max(1, total));
            Gauge1->setValue(feitas);
            // Events are processed between items so that the gauge repaints; user input is
            // excluded, on top of the disabled form.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The list again with the new statuses: the seller's listing shown before, or what is still
        // handed over.
        if (m_lista)
            m_modelo->abre(m_lista->texto, m_lista->valores);
        else
            m_modelo->reabre();
        Mensagens::informa(this, QStringLiteral("Processamento Finalizado!"));
    });
}

void TFrmControlPropostas::rasura() {
    if (!m_podeAlterar)
        return;
    const int linha = LinhaAtual(DBGrid1);
    // With no current row, nothing is asked or written.
    if (linha < 0)
        return;
    ExecutaSlot(this, [&] {
        if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                                 QStringLiteral("Rasurar Proposta")))
            return;
        // The row as the list shows it: one another station changed or deleted since is refused, and the
        // list read again shows it as stored now.
        CP::rasura(m_ctx.usuario(), CP::linhaListada(m_modelo->record(linha)),
                   cbvendedor->currentText() + QStringLiteral(" - ") + cbseguradora->currentText());
        // Re-read at the same row, so that the row shows its new status as stored.
        reabreLista();
    });
}

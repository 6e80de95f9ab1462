/*
 * Bank and cash account registry. The constructor builds the panel, registers the field rules,
 * wires the bar and the statement and year buttons, then loads the account codes and shows the
 * first one. Browsing moves `m_indice` over `m_contas` and calls PreencheContaCorrente, which
 * reads the account and then, through mostraAno, the months of the year typed in `edano`. The
 * snapshots taken while filling (`m_carregado`, `m_anoCarregado`) go into every save and deletion,
 * so a write happens only while both rows are still as shown. `camposDaConta` is the one table
 * tying each field to its ContaCorrente member and its refusal code, and filling, clearing,
 * reading and error focus all go through it.
 */
#include "ledger/UnitFrmContasCorrentes.h"
#include "ledger/UnitFrmRelCCImp.h"

#include "access/ContextoSessao.h"
#include "ledger/core/ContasCorrentes.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QVBoxLayout>

// montaTela must run first: every field registered below is created there, and the rule calls need
// the widgets to exist.
TFrmContasCorrentes::TFrmContasCorrentes(QWidget* parent, ContextoSessao& ctx) : TelaMeses(parent, ctx) {
    setWindowTitle(QStringLiteral("Financeiro - Contas Correntes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();

    m_conv = new FiltroConvencoes(this);
    m_conv->campo(edano, TipoCampo::Inteiro, QStringLiteral("Ano"));
    // Leaving the year with it empty changes nothing. Returning true always lets the focus go on,
    // even when the refill fails inside ExecutaSlot.
    m_conv->aoSair(edano, [this] {
        if (!edano->text().isEmpty())
            ExecutaSlot(this, [this] {
                // While a new account is typed there is no stored one to show: only the year's figures
                // of the typed code change.
                if (m_modo->edicao() == ControleModo::Edicao::Novo)
                    mostraAno(EdConta->text());
                else
                    PreencheContaCorrente();
            });
        return true;
    });
    m_conv->campo(EdConta, TipoCampo::Codigo, QStringLiteral("Conta"));
    // saiConta returns false only when a new entry's code is already registered. The entry is then
    // cancelled rather than the focus held.
    m_conv->aoSair(EdConta, [this] { return saiConta(); });
    // The labels carry accented letters, so they are kept as UTF-8 literals and converted with
    // fromUtf8 when registered.
    const QList<QPair<QLineEdit*, const char*>> textos{{EdDescricao, "Descrição"}, {EdAgenciaD, "Agência"},
                                                       {EdCCD, "C.Corrente"},      {edagcc, "Ag. C.C."},
                                                       {edagccD, "Ag. C.C."},      {edpath, "Ret. Banc."}};
    for (const auto& [e, rotulo] : textos)
        m_conv->campo(e, TipoCampo::Texto, QString::fromUtf8(rotulo));
    const QList<QPair<QLineEdit*, const char*>> numeros{{EdCarteira, "Carteira"}, {EdNossoNum, "N.Número"},
                                                        {EdConvenio, "Convênio"}, {EdBanco, "Banco"},
                                                        {EdAgencia, "Agência"},   {EdCC, "C.Corrente"}};
    for (const auto& [e, rotulo] : numeros)
        m_conv->campo(e, TipoCampo::Inteiro, QString::fromUtf8(rotulo));
    // The balance before January is a balance: it may be negative.
    m_conv->campoValor(EdSaldoAnt, QStringLiteral("Anterior R$"), RegrasCampo::Negativo);
    m_conv->aoSair(EdSaldoAnt, [this] { return saiSaldoAnt(); });
    // The code, description, check digits and year are typed in capitals. The numeric fields are
    // left out.
    for (QLineEdit* e : {EdConta, EdDescricao, EdAgenciaD, EdCCD, edagccD, edano})
        Maiusculas(e);

    // The clear callback given to the bar is LimpaContaCorrente, the same emptying that novo and a
    // deletion use.
    ligaBarra(true, nullptr, [this] { LimpaContaCorrente(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] {
        // The statement runs the month's processing first, which rewrites the year's figures: the panel
        // shows them as stored as soon as a month is processed, under the statement that follows (so that
        // "Iniciar Exercicio" is asked over the December it carries), and again once the statement closes
        // (a save of the year compares with them).
        const auto mostraProcessado = [this] {
            // While an entry or change is being typed, nothing is refilled, so the fields still
            // being typed are not overwritten by the stored ones.
            if (!m_modo->emEdicao())
                ExecutaSlot(this, [this] { PreencheContaCorrente(); });
        };
        AbreExtratoConta(this, m_ctx, mostraProcessado);
        mostraProcessado();
    });
    ConectaSlot(BitBtn1, &QPushButton::clicked, this, [this] { iniciarExercicio(); });
    // A deletion refused (the account changed or deleted by another station since it was shown): the panel
    // shows the account and its year as stored now, browsing.
    AoRegistroAlterado(this, [this] { mostraGuardada(m_contaExibida); });

    // The year starts as the current one, in four digits, matching the field's maximum length of
    // 4.
    edano->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    ExecutaSlot(this, [this] {
        carregaContas();
        // With no accounts the index is -1, and PreencheContaCorrente then empties the panel
        // instead of reading.
        m_indice = m_contas.isEmpty() ? -1 : 0;
        PreencheContaCorrente();
    });
}

TFrmContasCorrentes::~TFrmContasCorrentes() = default;

void TFrmContasCorrentes::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take the size of its contents, so it grows with the month grid
    // that criaMeses adds.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano"), this));
    edano = new QLineEdit(this);
    edano->setObjectName(QStringLiteral("edano"));
    edano->setMaxLength(4);
    edano->setFixedWidth(60);
    topo->addWidget(edano);
    BitBtn1 = botao(topo, "Iniciar Exercicio");
    criaBarra(topo, nullptr, "Apagar Registro");
    raiz->addLayout(topo);

    QGridLayout* g = criaPainel();
    EdConta = campo(P_Dados, "EdConta", 5);
    EdDescricao = campo(P_Dados, "EdDescricao", 30);
    EdCarteira = campo(P_Dados, "EdCarteira", 0);
    EdNossoNum = campo(P_Dados, "EdNossoNum", 0);
    EdConvenio = campo(P_Dados, "EdConvenio", 0);
    EdBanco = campo(P_Dados, "EdBanco", 0);
    EdAgencia = campo(P_Dados, "EdAgencia", 0);
    EdAgenciaD = campo(P_Dados, "EdAgenciaD", 1);
    EdCC = campo(P_Dados, "EdCC", 0);
    EdCCD = campo(P_Dados, "EdCCD", 1);
    edagcc = campo(P_Dados, "edagcc", 16);
    edagccD = campo(P_Dados, "edagccD", 1);
    edpath = campo(P_Dados, "edpath", 40);
    EdSaldoAnt = campo(P_Dados, "EdSaldoAnt", 0);
    EdSaldoAnt->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : {EdAgenciaD, EdCCD, edagccD})
        e->setFixedWidth(30);

    // Lays out a number field, a "-" label and its check-digit field on one line, as in
    // agency-digit and account-digit pairs.
    const auto comDigito = [this](QLineEdit* campo, QLineEdit* digito) {
        auto* l = new QHBoxLayout;
        l->addWidget(campo);
        l->addWidget(new QLabel(QStringLiteral("-"), P_Dados));
        l->addWidget(digito);
        return l;
    };
    int linha = 0;
    campoPainel(g, linha, 0, "Conta", EdConta);
    campoPainel(g, linha, 2, "Descrição", EdDescricao, 3);
    ++linha;
    campoPainel(g, linha, 0, "Carteira", EdCarteira);
    campoPainel(g, linha, 2, "N.Número", EdNossoNum);
    campoPainel(g, linha, 4, "Convênio", EdConvenio);
    ++linha;
    campoPainel(g, linha, 0, "Banco", EdBanco);
    g->addWidget(rotuloPainel(QStringLiteral("Agência")), linha, 2);
    g->addLayout(comDigito(EdAgencia, EdAgenciaD), linha, 3);
    g->addWidget(rotuloPainel(QStringLiteral("C.Corrente")), linha, 4);
    g->addLayout(comDigito(EdCC, EdCCD), linha, 5);
    ++linha;
    g->addWidget(rotuloPainel(QStringLiteral("Ag. C.C.")), linha, 0);
    g->addLayout(comDigito(edagcc, edagccD), linha, 1, 1, 2);
    campoPainel(g, linha, 3, "Ret. Banc.", edpath, 2);
    // The months start on the row below the last data row, so the grid never overlaps the bank
    // fields.
    criaMeses(g, linha + 1);
    raiz->addWidget(P_Dados);
}

void TFrmContasCorrentes::carregaContas() {
    m_contas = CodigosContasCorrentes();
}

// Empties all 13 table fields, the start balance and the months, and unlocks the code. Both
// snapshots are also dropped, so no later write can check against an account that is no longer
// shown.
void TFrmContasCorrentes::LimpaContaCorrente() {
    for (const CampoDaConta& f : camposDaConta())
        f.campo->clear();
    EdSaldoAnt->clear();
    limpaMeses();
    EdConta->setReadOnly(false);
    m_contaExibida.clear();
    m_carregado = RegistroCarregado();
    m_anoCarregado = RegistroCarregado();
}

void TFrmContasCorrentes::PreencheContaCorrente() {
    // This covers -1 (no account chosen) and an index left past the end after the list shrank.
    if (m_indice < 0 || m_indice >= m_contas.size()) {
        LimpaContaCorrente();
        return;
    }
    const std::optional<ContaCorrente> c = CarregaContaCorrente(m_contas.at(m_indice));
    // The stored account is gone, so the panel is emptied instead of keeping old data.
    if (!c) { // deleted on another workstation
        LimpaContaCorrente();
        return;
    }
    for (const CampoDaConta& f : camposDaConta())
        f.campo->setText((*c).*f.membro);
    m_contaExibida = c->conta;
    m_carregado = c->carregado;
    // The year's figures come from the stored code and the year in `edano`, so the months always
    // match the account just read.
    mostraAno(c->conta);
}

void TFrmContasCorrentes::mostraAno(const QString& conta) {
    // The year snapshot is reset before reading. An empty code therefore leaves no snapshot from
    // an account shown earlier.
    m_anoCarregado = RegistroCarregado();
    // With an empty code the months are shown empty. Otherwise SaldoAnoConta fills
    // `m_anoCarregado` through the pointer.
    mostraMeses(conta.isEmpty() ? MovimentoAno() : SaldoAnoConta(conta, edano->text(), &m_anoCarregado));
}

void TFrmContasCorrentes::navega(Navegacao para) {
    if (m_contas.isEmpty())
        return;
    // With nothing chosen (-1), moves count from the first account. For example, with 3 accounts
    // and -1, Proximo goes to index 1. At index 2, Proximo stays at 2.
    const int atual = m_indice < 0 ? 0 : m_indice;
    switch (para) {
    case Navegacao::Primeiro:
        m_indice = 0;
        break;
    case Navegacao::Anterior:
        m_indice = qMax(0, atual - 1);
        break;
    case Navegacao::Proximo:
        m_indice = qMin(int(m_contas.size()) - 1, atual + 1);
        break;
    case Navegacao::Ultimo:
        m_indice = int(m_contas.size()) - 1;
        break;
    }
    ExecutaSlot(this, [this] { PreencheContaCorrente(); });
}

// Used by change, deletion and the year start: none of them may act on an empty panel.
bool TFrmContasCorrentes::exigeConta() {
    if (!m_contaExibida.isEmpty())
        return true;
    Mensagens::informa(this, MensagemSelecioneConta());
    btproximo->setFocus();
    return false;
}

// The mode is set before clearing, and LimpaContaCorrente unlocks the code so a new one can be
// typed.
void TFrmContasCorrentes::novo() {
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    LimpaContaCorrente();
    EdConta->setFocus();
}

void TFrmContasCorrentes::alterar() {
    if (!exigeConta())
        return;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    EdConta->setReadOnly(true); // the code names the row being changed
    EdDescricao->setFocus();
}

// Checks only in a new entry, with a code typed and the description still empty, that is on the
// first exit from the code. A duplicate cancels the whole entry.
bool TFrmContasCorrentes::saiConta() {
    if (m_modo->edicao() != ControleModo::Edicao::Novo || EdConta->text().isEmpty() ||
        !EdDescricao->text().isEmpty())
        return true;
    bool existe = false;
    // `existe` starts false, so the entry goes on unless the check ran and found the code.
    ExecutaSlot(this, [&] { existe = ContaCorrenteExiste(EdConta->text()); });
    if (!existe)
        return true;
    Mensagens::mostra(this, QStringLiteral("Atenção"), MensagemContaJaCadastrada(), Mensagens::Icone::Aviso,
                      Mensagens::Ok);
    m_modo->CancelaOuSai();
    btnovo->setFocus();
    return false;
}

bool TFrmContasCorrentes::saiSaldoAnt() {
    // Moving on from the last field with Enter or Tab saves the account, as Gravar; a click elsewhere
    // only leaves the field (the amount was checked and shown "#,##0.00" by its kind).
    const Qt::FocusReason razao = m_conv->razaoSaida();
    // A click or a shortcut only leaves the field, and outside editing leaving it never saves.
    if (!m_modo->emEdicao() || razao == Qt::MouseFocusReason || razao == Qt::ShortcutFocusReason)
        return true;
    gravar();
    return true;
}

// The order matters for error focus: in gravar the last entry whose `recusa` matches wins. Nenhum
// entries are never chosen.
std::array<TFrmContasCorrentes::CampoDaConta, 13> TFrmContasCorrentes::camposDaConta() const {
    return {{{EdConta, &ContaCorrente::conta, CampoConta::Conta},
             {EdDescricao, &ContaCorrente::descricao, CampoConta::Descricao},
             {EdCarteira, &ContaCorrente::carteira, CampoConta::Carteira},
             {EdNossoNum, &ContaCorrente::nNumero, CampoConta::NossoNumero},
             {EdConvenio, &ContaCorrente::convenio, CampoConta::Convenio},
             {EdBanco, &ContaCorrente::banco, CampoConta::Banco},
             {EdAgencia, &ContaCorrente::agencia, CampoConta::Agencia},
             {EdAgenciaD, &ContaCorrente::agenciad, CampoConta::Nenhum},
             {EdCC, &ContaCorrente::contacorrente, CampoConta::ContaBanco},
             {EdCCD, &ContaCorrente::contacorrented, CampoConta::Nenhum},
             {edagcc, &ContaCorrente::agenciaCC, CampoConta::Nenhum},
             {edagccD, &ContaCorrente::agenciaCCD, CampoConta::Nenhum},
             {edpath, &ContaCorrente::pathretorno, CampoConta::Nenhum}}};
}

ContaCorrente TFrmContasCorrentes::leTela() const {
    ContaCorrente c;
    for (const CampoDaConta& f : camposDaConta())
        c.*f.membro = f.campo->text();
    // Both snapshots travel with the record, so GravaContaCorrente can refuse a write over rows
    // changed since they were shown.
    c.carregado = m_carregado;
    c.anoCarregado = m_anoCarregado;
    return c;
}

void TFrmContasCorrentes::gravar() {
    if (!m_modo->emEdicao())
        return;
    // Read before ExecutaSlot, because the branches below can change the mode.
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    ExecutaSlot(this, [&] {
        // The year of the balance is typed above the panel.
        ConfereCampos(this);
        const ResultadoConta r =
            GravaContaCorrente(leTela(), novo, EdSaldoAnt->text(), edano->text(), m_ctx.usuario());
        if (r.alterado) {
            // Nothing written: the panel shows the account and its year as stored now, so that the clerk
            // sees the other station's work and types again what is still needed.
            mostraGuardada(m_contaExibida);
            Mensagens::informa(this, r.mensagem);
            return;
        }
        if (!r.gravado) {
            if (novo && r.mensagem == MensagemContaJaCadastrada()) {
                // As on leaving the code: the entry is abandoned.
                Mensagens::mostra(this, QStringLiteral("Atenção"), r.mensagem, Mensagens::Icone::Aviso,
                                  Mensagens::Ok);
                m_modo->CancelaOuSai();
                btnovo->setFocus();
                return;
            }
            // The balance and the year are outside the table, so they are matched here. The loop
            // below can still pick a table field instead.
            QLineEdit* foco = r.campo == CampoConta::SaldoAnt ? EdSaldoAnt
                              : r.campo == CampoConta::Ano    ? edano
                                                              : nullptr;
            for (const CampoDaConta& f : camposDaConta())
                if (r.campo != CampoConta::Nenhum && f.recusa == r.campo)
                    foco = f.campo;
            if (foco)
                foco->setFocus();
            Mensagens::aviso(this, r.mensagem);
            return;
        }
        // The code is trimmed and cut to five characters, the length given to EdConta, so that
        // indexOf finds it in the reloaded list.
        mostraGuardada(EdConta->text().trimmed().left(5));
    });
}

// Returns to browsing and reloads the codes. indexOf gives -1 for a code no longer listed, so the
// panel then empties.
void TFrmContasCorrentes::mostraGuardada(const QString& conta) {
    m_modo->voltaConsulta();
    EdConta->setReadOnly(false);
    carregaContas();
    m_indice = int(m_contas.indexOf(conta));
    PreencheContaCorrente();
    btnovo->setFocus();
}

void TFrmContasCorrentes::excluir() {
    if (!exigeConta())
        return;
    // The deletion needs the confirmation that confirmaExclusao asks, given "Administrador".
    if (!confirmaExclusao(QStringLiteral("Administrador")))
        return;
    ExecutaSlot(this, [this] {
        // `m_carregado` goes with the deletion so it can be refused. The refusal is handled by the
        // AoRegistroAlterado handler set in the constructor.
        ExcluiContaCorrente(m_contaExibida, EdDescricao->text(), m_ctx.usuario(), m_carregado);
        carregaContas();
        // The index is set to the first account but the panel stays empty, so the next navigation
        // moves from index 0.
        m_indice = m_contas.isEmpty() ? -1 : 0;
        LimpaContaCorrente();
    });
}

void TFrmContasCorrentes::iniciarExercicio() {
    if (!exigeConta())
        return;
    // The year is checked before the question, with the focus on `edano` and its text quoted in
    // the message.
    if (!AnoValido(edano->text())) {
        edano->setFocus();
        Mensagens::aviso(this, QStringLiteral("'%1' não é um ano válido no campo Ano").arg(edano->text()));
        return;
    }
    // The default answer is Não, so pressing Enter on the question starts nothing.
    if (Mensagens::mostra(this, QStringLiteral("Iniciar Exercicio"), PerguntaIniciaExercicio(),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Nao) != Mensagens::Sim)
        return;
    ExecutaSlot(this, [this] {
        IniciaExercicio(m_contaExibida, edano->text(), m_ctx.usuario());
        // Only the months are read again, since the year start changes the year's figures and not
        // the account's own fields.
        mostraAno(m_contaExibida);
    });
}

/*
 * Keeps the per-form access tables and switches a form's buttons and panels between browse and
 * edit. TabelaPermissoes maps a level character to a command bitmask, where -1 marks a level that
 * leaves governed commands as they are. ControleModo holds QPointers to the registered widgets, so
 * a destroyed widget is skipped. The form registers its widgets first, then enters browse through
 * ModoConsulta or AplicaPermissoes; voltaConsulta repeats whichever of these ran last.
 */
#include "ui/ConvencoesModo.h"

#include "ui/TiposCampo.h"

#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/ErrosSlot.h"

#include <QAbstractButton>
#include <QWidget>

// --- TabelaPermissoes -----------------------------------------------------------------------------

TabelaPermissoes::TabelaPermissoes(const QString& area) : m_area(area) {}

TabelaPermissoes& TabelaPermissoes::nivel(QChar nivel, int comandos) {
    m_niveis.insert(nivel, comandos);
    return *this;
}

TabelaPermissoes& TabelaPermissoes::inalterado(QChar nivel) {
    // -1 marks a level that is handled but unchanged: comandos() reports it as 0, and
    // AplicaPermissoes leaves its governed buttons as they already were.
    m_niveis.insert(nivel, -1);
    return *this;
}

TabelaPermissoes& TabelaPermissoes::governa(int comandos) {
    m_governados = comandos;
    return *this;
}

bool TabelaPermissoes::trata(QChar nivel) const {
    return m_niveis.contains(nivel);
}

bool TabelaPermissoes::ehInalterado(QChar nivel) const {
    // The default 0 keeps a level the table does not list from counting as unchanged.
    return m_niveis.value(nivel, 0) == -1;
}

int TabelaPermissoes::comandos(QChar nivel) const {
    const int c = m_niveis.value(nivel, 0);
    return c < 0 ? 0 : c;
}

TabelaPermissoes TabelaPermissoes::cadastro() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Cadastro))
        .nivel(QLatin1Char('1'), Alterar)
        .nivel(QLatin1Char('2'), Novo)
        .nivel(QLatin1Char('3'), Novo | Alterar)
        .nivel(QLatin1Char('4'), Quatro)
        .nivel(QLatin1Char('5'), Quatro);
}

TabelaPermissoes TabelaPermissoes::tabelas() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Tabelas))
        .nivel(QLatin1Char('1'), 0)
        .nivel(QLatin1Char('2'), Novo)
        .nivel(QLatin1Char('3'), Novo | Alterar)
        .nivel(QLatin1Char('4'), Quatro)
        .nivel(QLatin1Char('5'), Quatro);
}

// --- ControleModo ---------------------------------------------------------------------------------

ControleModo::ControleModo(QWidget* form) : QObject(form), m_form(form) {}

void ControleModo::navegacao(const QList<QWidget*>& botoes) {
    for (QWidget* b : botoes)
        m_navegacao.append(b);
}

void ControleModo::comando(int id, QWidget* botao) {
    m_comandos.insert(id, botao);
}

QWidget* ControleModo::botao(int id) const {
    return m_comandos.value(id);
}

void ControleModo::gravar(QWidget* botao) {
    m_gravar = botao;
}

void ControleModo::cancelar(QAbstractButton* botao, bool trocaTitulo) {
    m_cancelar = botao;
    m_trocaTitulo = trocaTitulo;
    MarcaComandoSemChecagem(botao);
}

void ControleModo::painel(QWidget* painel) {
    m_paineis.append(painel);
}

namespace {
void habilita(QWidget* w, bool sim) {
    if (w)
        w->setEnabled(sim);
}
} // namespace

void ControleModo::ModoEdicao(Edicao edicao) {
    // Nenhuma means browse, so an edit asked with it is taken as Alteracao; emEdicao() is true
    // afterwards whatever is passed.
    m_edicao = edicao == Edicao::Nenhuma ? Edicao::Alteracao : edicao;
    alternaEdicao(true);
}

void ControleModo::estadoConsulta() {
    m_edicao = Edicao::Nenhuma;
    alternaEdicao(false);
}

void ControleModo::alternaEdicao(bool edita) {
    for (const auto& b : std::as_const(m_navegacao))
        habilita(b, !edita);
    // The commands go off while editing; browsing turns them on by the access level (ModoConsulta).
    if (edita)
        for (const auto& b : std::as_const(m_comandos))
            habilita(b, false);
    habilita(m_gravar, edita);
    if (m_cancelar && m_trocaTitulo)
        m_cancelar->setText(edita ? QStringLiteral("Cancelar") : QStringLiteral("Sair"));
    for (const auto& p : std::as_const(m_paineis))
        habilita(p, edita);
}

void ControleModo::ModoConsulta() {
    m_comPermissoes = false;
    estadoConsulta();
    for (const auto& b : std::as_const(m_comandos))
        habilita(b, true);
}

void ControleModo::AplicaPermissoes(const TabelaPermissoes& tabela, QChar nivel) {
    m_comPermissoes = true;
    m_tabela = tabela;
    m_nivel = nivel;
    estadoConsulta();
    const bool trata = tabela.trata(nivel);
    // Example with tabelas() and level '2': Novo is enabled; Alterar, Excluir and Relatorio are
    // governed but not in 0x1, so they are disabled; Extra1 is not governed and is enabled. For an
    // unchanged level, governed buttons keep the state they had, because estadoConsulta does not
    // touch commands.
    for (auto it = m_comandos.cbegin(); it != m_comandos.cend(); ++it) {
        const int id = it.key();
        if (trata) {
            if (!(tabela.governados() & id))
                habilita(it.value(), true);
            else if (!tabela.ehInalterado(nivel))
                habilita(it.value(), (tabela.comandos(nivel) & id) != 0);
        } else {
            // Read-only browsing.
            habilita(it.value(), !(id & (Comando::Novo | Comando::Alterar | Comando::Excluir)));
        }
    }
}

void ControleModo::AplicaPermissoes(const TabelaPermissoes& tabela, const QString& usuario) {
    m_usuario = usuario;
    QChar nivel;
    if (!ExecutaSlot(m_form, [&] { nivel = NivelAcesso(usuario, tabela.area()); })) {
        // Nothing the table handles: read-only browsing until the level can be read.
        AplicaPermissoes(TabelaPermissoes(tabela.area()), QChar());
        // The fallback stored an empty table. Restoring the real one lets voltaConsulta, through
        // the saved user, try reading the level again.
        m_tabela = tabela;
        return;
    }
    AplicaPermissoes(tabela, nivel);
}

void ControleModo::voltaConsulta() {
    // A user saved by the string overload makes the level be read again. A level passed directly
    // is reused as it is.
    if (m_comPermissoes && !m_usuario.isNull())
        AplicaPermissoes(m_tabela, m_usuario);
    else if (m_comPermissoes)
        AplicaPermissoes(m_tabela, m_nivel);
    else
        ModoConsulta();
}

void ControleModo::CancelaOuSai() {
    QWidget* novo = m_comandos.value(Comando::Novo);
    // An enabled Novo button is taken as the browse state. A form that registered no Novo button
    // relies on the edit flag instead.
    const bool consulta = novo ? novo->isEnabled() : !emEdicao();
    if (consulta) {
        if (m_form)
            m_form->window()->close();
        return;
    }
    voltaConsulta();
    if (m_limpa)
        m_limpa();
}

/*
 * Keeps the periods and registry lists of a report form in the order they are registered. periodo
 * and lista record each field and install its mask and exit checks through FiltroConvencoes.
 * carrega fills the lists, confere runs every check again, and the getters read the results back.
 * Entries hold QPointers, so a widget already destroyed is skipped instead of touched.
 */
#include "ui/FiltroRelatorio.h"

#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

FiltroRelatorio::FiltroRelatorio(QWidget* form, FiltroConvencoes* conv, const QString& usuario)
    : QObject(form), m_form(form), m_conv(conv), m_usuario(usuario) {}

void FiltroRelatorio::periodo(QLineEdit* inicio, QLineEdit* fim, bool obrigatorio) {
    // Order matters: inicio(), fim() and the text getters read only the first period registered.
    m_periodos << Periodo{inicio, fim, obrigatorio};
    m_conv->campoData(inicio);
    m_conv->campoData(fim);
    VariantePeriodo v;
    // Same variant that confere passes to ValidaPeriodo, so the exit check and Visualizar react
    // alike to an end before the start.
    v.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(inicio, fim, v);
}

QComboBox* FiltroRelatorio::lista(ListaCadastro::Tipo tipo, const QString& nomeObjeto, QWidget* pai,
                                  bool saida) {
    // A null pai falls back to the form.
    auto* c = new QComboBox(pai ? pai : m_form.data());
    c->setObjectName(nomeObjeto);
    Maiusculas(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QString());
    DeclaraCampo(c, TipoCampo::Lista, QString());
    m_listas << Lista{c, tipo};
    // The lambda captures the index, not a reference: a reference into m_listas can dangle once
    // later appends reallocate the list. The index stays valid because nothing is ever removed.
    const int indice = m_listas.size() - 1;
    if (!saida)
        return c;
    m_conv->aoSair(c, [this, indice] {
        bool ok = true;
        // ok stays true unless the wrapped call runs and sets it, and that value is what aoSair
        // gets back.
        ExecutaSlot(m_form, [&] { ok = confereLista(m_listas.at(indice), true); });
        return ok;
    });
    return c;
}

void FiltroRelatorio::carrega(bool primeiraFilial) {
    for (const Lista& l : m_listas) {
        if (!l.combo)
            continue;
        if (l.tipo == ListaCadastro::Tipo::Filial) {
            // The branch list is loaded per user, not from the registry. Its text is only changed
            // with primeiraFilial and at least one branch.
            CarregaFiliaisUsuario(l.combo, m_usuario);
            if (primeiraFilial && l.combo->count() > 0)
                l.combo->setEditText(l.combo->itemText(0));
            continue;
        }
        l.combo->clear();
        l.combo->addItems(ListaCadastro::itens(l.tipo));
        // addItems on an empty editable combo makes the first item current; clearing the edit text
        // keeps any row from being preselected.
        l.combo->setEditText(QString());
    }
}

bool FiltroRelatorio::confereLista(const Lista& l, bool mostra) {
    const QString t = texto(l.combo);
    // An empty text passes: an empty list filters nothing. A non-empty text passes only when the
    // registry yields a code for it.
    if (t.isEmpty() || ListaCadastro::codigo(l.tipo, t))
        return true;
    if (mostra) {
        l.combo->setFocus();
        Mensagens::informa(m_form, ListaCadastro::mensagemNaoCadastrado(l.tipo));
    }
    return false;
}

bool FiltroRelatorio::confere(const QString& mensagemVazio) {
    for (const Periodo& p : m_periodos) {
        if (!p.inicio || !p.fim)
            continue;
        const bool vazioInicio = isBlankDate(p.inicio->text());
        const bool vazioFim = isBlankDate(p.fim->text());
        // A required period is refused on any empty side before the dates are parsed. An optional
        // one with a single date filled still has that date parsed and then skips the range check
        // below.
        if (p.obrigatorio && (vazioInicio || vazioFim)) {
            p.inicio->setFocus();
            Mensagens::informa(m_form, mensagemVazio);
            return false;
        }
        for (QLineEdit* campo : {p.inicio.data(), p.fim.data()}) {
            if (!isBlankDate(campo->text()) && !TextoParaData(campo->text()).isValid()) {
                campo->setFocus();
                Mensagens::mostra(m_form, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                                  Mensagens::Icone::Erro);
                return false;
            }
        }
        if (vazioInicio || vazioFim)
            continue;
        VariantePeriodo v;
        v.limpaEVoltaAoInicio = true;
        if (!ValidaPeriodo(p.inicio, p.fim, v))
            return false;
    }
    // Lists are checked only after every period passed, so the first refusal shown is a period's.
    return confereListas();
}

bool FiltroRelatorio::confereListas() {
    for (const Lista& l : m_listas)
        if (l.combo && !confereLista(l, true))
            return false;
    return true;
}

QDate FiltroRelatorio::data(const QLineEdit* campo) {
    // A blank field gives an invalid QDate; a non-blank text gives whatever TextoParaData returns
    // for it.
    return campo && !isBlankDate(campo->text()) ? TextoParaData(campo->text()) : QDate();
}

QDate FiltroRelatorio::inicio() const {
    return m_periodos.isEmpty() ? QDate() : data(m_periodos.first().inicio);
}

QDate FiltroRelatorio::fim() const {
    return m_periodos.isEmpty() ? QDate() : data(m_periodos.first().fim);
}

QString FiltroRelatorio::textoInicio() const {
    return m_periodos.isEmpty() || !m_periodos.first().inicio ? QString() : m_periodos.first().inicio->text();
}

QString FiltroRelatorio::textoFim() const {
    return m_periodos.isEmpty() || !m_periodos.first().fim ? QString() : m_periodos.first().fim->text();
}

const FiltroRelatorio::Lista* FiltroRelatorio::achaLista(const QComboBox* combo) const {
    for (const Lista& l : m_listas)
        if (l.combo == combo)
            return &l;
    return nullptr;
}

std::optional<int> FiltroRelatorio::codigo(QComboBox* lista) const {
    const Lista* l = achaLista(lista);
    // A combo not created through lista() has no type to look up, so it yields nullopt just like
    // an unregistered text.
    if (!l)
        return std::nullopt;
    return ListaCadastro::codigo(l->tipo, texto(lista));
}

QString FiltroRelatorio::texto(const QComboBox* lista) {
    // Trimmed, so stray spaces around a name do not make it miss in the registry.
    return lista ? lista->currentText().trimmed() : QString();
}

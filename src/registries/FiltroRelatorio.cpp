/*
 * Keeps the filters of a report screen: an optional date period held in two line edits, plus any
 * number of registry pick lists, each combo kept with its registry kind in m_listas. periodo and
 * lista register the widgets and attach their field conventions. carrega fills the lists, and
 * confere checks the period and then every list before a report runs. inicio, fim, textoInicio,
 * textoFim and codigo read the chosen values back, and each one gives an empty or absent value
 * when its widget is missing.
 */
#include "registries/FiltroRelatorio.h"

#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

FiltroRelatorio::FiltroRelatorio(QWidget* form, FiltroConvencoes* conv, const QString& usuario)
    : QObject(form), m_form(form), m_conv(conv), m_usuario(usuario) {}

// Both fields become date fields and also a linked period. The period uses the same
// limpaEVoltaAoInicio variant that confere later passes to ValidaPeriodo, so typing and the final
// check follow one rule.
void FiltroRelatorio::periodo(QLineEdit* inicio, QLineEdit* fim) {
    m_inicio = inicio;
    m_fim = fim;
    m_conv->campoData(inicio);
    m_conv->campoData(fim);
    VariantePeriodo v;
    v.limpaEVoltaAoInicio = true;
    m_conv->campoPeriodo(inicio, fim, v);
}

// The combo goes under `pai`, or under the form when `pai` is null. It refuses typed insertions
// and starts blank. The exit hook captures the list's index rather than a reference, because
// appending more lists to m_listas can move its elements.
QComboBox* FiltroRelatorio::lista(ListaCadastro::Tipo tipo, const QString& nomeObjeto, QWidget* pai) {
    auto* c = new QComboBox(pai ? pai : m_form.data());
    c->setObjectName(nomeObjeto);
    Maiusculas(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QString());
    m_listas << Lista{c, tipo};
    const int indice = m_listas.size() - 1;
    m_conv->aoSair(c, [this, indice] {
        bool ok = true;
        // ok starts true, so if the wrapped lambda never reaches its assignment, the field may
        // still be left.
        ExecutaSlot(m_form, [&] { ok = confereLista(m_listas.at(indice), true); });
        return ok;
    });
    return c;
}

// A branch list is filled with the branches of m_usuario and, with primeiraFilial, shows the first
// of them. Every other list is cleared, refilled from its registry and left with blank text. A
// null combo is skipped.
void FiltroRelatorio::carrega(bool primeiraFilial) {
    for (const Lista& l : m_listas) {
        if (!l.combo)
            continue;
        if (l.tipo == ListaCadastro::Tipo::Filial) {
            CarregaFiliaisUsuario(l.combo, m_usuario);
            if (primeiraFilial && l.combo->count() > 0)
                l.combo->setEditText(l.combo->itemText(0));
            continue;
        }
        l.combo->clear();
        l.combo->addItems(ListaCadastro::itens(l.tipo));
        l.combo->setEditText(QString());
    }
}

// Blank text passes, and so does text that ListaCadastro::codigo maps to a code. Any other text
// fails. With mostra, the failure returns focus to the combo and shows that registry's
// not-registered message.
bool FiltroRelatorio::confereLista(const Lista& l, bool mostra) {
    const QString t = texto(l.combo);
    if (t.isEmpty() || ListaCadastro::codigo(l.tipo, t))
        return true;
    if (mostra) {
        l.combo->setFocus();
        Mensagens::informa(m_form, ListaCadastro::mensagemNaoCadastrado(l.tipo));
    }
    return false;
}

// Checks run in this order: both dates filled, each one parseable, the period valid, then every
// list. The first failure focuses its field and stops. With no period registered, only the lists
// are checked.
bool FiltroRelatorio::confere(const QString& mensagemVazio) {
    if (m_inicio && m_fim) {
        if (isBlankDate(m_inicio->text()) || isBlankDate(m_fim->text())) {
            m_inicio->setFocus();
            Mensagens::informa(m_form, mensagemVazio);
            return false;
        }
        for (QLineEdit* campo : {m_inicio.data(), m_fim.data()}) {
            if (!TextoParaData(campo->text()).isValid()) {
                campo->setFocus();
                Mensagens::mostra(m_form, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                                  Mensagens::Icone::Erro);
                return false;
            }
        }
        VariantePeriodo v;
        v.limpaEVoltaAoInicio = true;
        if (!ValidaPeriodo(m_inicio, m_fim, v))
            return false;
    }
    return confereListas();
}

bool FiltroRelatorio::confereListas() {
    for (const Lista& l : m_listas)
        if (l.combo && !confereLista(l, true))
            return false;
    return true;
}

QDate FiltroRelatorio::inicio() const {
    return m_inicio ? TextoParaData(m_inicio->text()) : QDate();
}

QDate FiltroRelatorio::fim() const {
    return m_fim ? TextoParaData(m_fim->text()) : QDate();
}

QString FiltroRelatorio::textoInicio() const {
    return m_inicio ? m_inicio->text() : QString();
}

QString FiltroRelatorio::textoFim() const {
    return m_fim ? m_fim->text() : QString();
}

const FiltroRelatorio::Lista* FiltroRelatorio::achaLista(const QComboBox* combo) const {
    for (const Lista& l : m_listas)
        if (l.combo == combo)
            return &l;
    return nullptr;
}

// Gives nullopt for a combo that was not made by lista. Otherwise it gives whatever
// ListaCadastro::codigo returns for the combo's trimmed text.
std::optional<int> FiltroRelatorio::codigo(QComboBox* lista) const {
    const Lista* l = achaLista(lista);
    if (!l)
        return std::nullopt;
    return ListaCadastro::codigo(l->tipo, texto(lista));
}

// A null combo gives empty text, and surrounding spaces never reach the registry lookup.
QString FiltroRelatorio::texto(const QComboBox* lista) {
    return lista ? lista->currentText().trimmed() : QString();
}

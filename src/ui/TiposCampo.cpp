/*
 * Stores each field's kind, caption and rule flags as dynamic Qt properties on the widget, and
 * checks and reformats the field's text by that kind. DeclaraCampo writes the properties, and
 * TipoDoCampo, RotuloDoCampo and RegrasDoCampo read them back; TipoDoCampo falls back to the
 * widget's class for undeclared memos and fixed lists. RecusaDoCampo turns the current text into
 * an optional Recusa, and NormalizaCampo rewrites only text that check accepts. ConfereCampoAoSair
 * pairs the two when a field is left, while ConfereCampos checks a whole widget tree and throws
 * the first refusal. ComandoSemChecagem tells which buttons are exempt from the exit check.
 */
#include "ui/TiposCampo.h"

#include "routines/Digitado.h"
#include "routines/Dinheiro.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/Mensagens.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

// The names of the dynamic properties that carry a field's declaration; DeclaraCampo and
// MarcaComandoSemChecagem write them and every reader here looks them up, so a widget with no
// kTipo value counts as undeclared.
const char* const kTipo = "quorvelTipoCampo";
const char* const kRotulo = "quorvelRotuloCampo";
const char* const kRegras = "quorvelRegrasCampo";
const char* const kSemChecagem = "quorvelSemChecagem";

// Strips Qt mnemonic markers from a caption: each "&&" is parked as a marker character so that
// removing single '&' leaves it, then restored as one '&'; "&&Salvar &Tudo" becomes "&Salvar
// Tudo".
QString semMnemonico(QString t) {
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t.trimmed();
}

// Every kind's refusal carries the error icon and the widget's objectName, which identifies the
// field it came from.
Recusa recusaDeTipo(const QWidget* campo, const QString& mensagem) {
    return Recusa(mensagem, campo->objectName(), Recusa::Icone::Erro);
}

// The list's item whose text is `texto`, without regard to case or accents; -1 when there is none.
int itemDaLista(const QComboBox* lista, const QString& texto) {
    // Both sides are trimmed and passed through NomeParaComparar, and the first matching item
    // wins, so with duplicate items the lowest index is returned.
    const QString t = NomeParaComparar(texto.trimmed());
    for (int i = 0; i < lista->count(); ++i)
        if (NomeParaComparar(lista->itemText(i).trimmed()) == t)
            return i;
    return -1;
}

// The text to check: a rate field shown from a stored rate gives back the exact rate.
QString textoParaChecar(const QWidget* campo, TipoCampo tipo) {
    if (tipo == TipoCampo::Taxa)
        if (auto* ed = qobject_cast<const QLineEdit*>(campo))
            return TextoTaxaCampo(ed);
    return TextoCampo(campo);
}

// Only a line edit that is not read-only and an editable combo count; memos, fixed lists and other
// widgets are skipped by ConfereCampos even when declared.
bool editavel(const QWidget* campo) {
    if (auto* ed = qobject_cast<const QLineEdit*>(campo))
        return !ed->isReadOnly();
    if (auto* cb = qobject_cast<const QComboBox*>(campo))
        return cb->isEditable();
    return false;
}

} // namespace

void DeclaraCampo(QWidget* campo, TipoCampo tipo, const QString& rotulo, RegrasCampo regras) {
    // The kind is stored as its int value and cast back by TipoDoCampo, and the rules as their bit
    // set; a second call on the same widget overwrites all three.
    campo->setProperty(kTipo, static_cast<int>(tipo));
    campo->setProperty(kRotulo, rotulo);
    campo->setProperty(kRegras, regras.regras);
    // Only a line edit receives the plate mask; on another widget the kind is stored without it,
    // and no other kind sets a mask here.
    if (tipo == TipoCampo::Placa)
        if (auto* ed = qobject_cast<QLineEdit*>(campo))
            ed->setInputMask(QStringLiteral(">AAA-9N99;_"));
}

std::optional<TipoCampo> TipoDoCampo(const QWidget* campo) {
    // A declaration always wins over the widget's class; an undeclared line edit or editable combo
    // has no kind and is never checked.
    const QVariant v = campo->property(kTipo);
    if (v.isValid())
        return static_cast<TipoCampo>(v.toInt());
    if (qobject_cast<const QPlainTextEdit*>(campo) || qobject_cast<const QTextEdit*>(campo))
        return TipoCampo::Texto;
    if (auto* cb = qobject_cast<const QComboBox*>(campo); cb && !cb->isEditable())
        return TipoCampo::Lista;
    return std::nullopt;
}

QString RotuloDoCampo(const QWidget* campo) {
    return campo->property(kRotulo).toString();
}

RegrasCampo RegrasDoCampo(const QWidget* campo) {
    return RegrasCampo(campo->property(kRegras).toInt());
}

QString NomeDoTipo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Valor:
        return QStringLiteral("valor");
    case TipoCampo::Taxa:
        return QStringLiteral("taxa");
    case TipoCampo::Inteiro:
        return QStringLiteral("número inteiro");
    case TipoCampo::Data:
        return QStringLiteral("data");
    case TipoCampo::Hora:
        return QStringLiteral("hora");
    case TipoCampo::Cpf:
        return QStringLiteral("CPF");
    case TipoCampo::Cnpj:
        return QStringLiteral("CNPJ");
    case TipoCampo::CpfCnpj:
        return QStringLiteral("CPF ou CNPJ");
    case TipoCampo::Placa:
        return QStringLiteral("placa");
    case TipoCampo::Telefone:
        return QStringLiteral("telefone");
    case TipoCampo::Texto:
        return QStringLiteral("texto");
    case TipoCampo::Codigo:
        return QStringLiteral("código");
    case TipoCampo::Lista:
        return QStringLiteral("item de lista");
    }
    // Reached only for an int outside the enum, since every enumerator returns above.
    return QString();
}

std::optional<Dinheiro> ValorDoCampo(const QLineEdit* campo) {
    // A blank text gives nothing without being parsed; a text Dinheiro::deTexto cannot read gives
    // nothing as well.
    if (EmBranco(campo->text()))
        return std::nullopt;
    return Dinheiro::deTexto(campo->text());
}

Dinheiro ValorDoCampoOuZero(const QLineEdit* campo) {
    // A blank or unreadable field reads as a default-constructed Dinheiro.
    return ValorDoCampo(campo).value_or(Dinheiro());
}

std::optional<Recusa> RecusaDoCampo(const QWidget* campo) {
    const std::optional<TipoCampo> tipo = TipoDoCampo(campo);
    // A widget with neither a declaration nor a kind by class is always taken.
    if (!tipo)
        return std::nullopt;
    const QString texto = textoParaChecar(campo, *tipo);
    const QString rotulo = RotuloDoCampo(campo);
    const RegrasCampo regras = RegrasDoCampo(campo);
    switch (*tipo) {
    case TipoCampo::Valor: {
        if (EmBranco(texto))
            return std::nullopt;
        const std::optional<Dinheiro> v = Dinheiro::deTexto(texto);
        // An amount beyond the type's range below zero, where the field takes none below zero, is told
        // so rather than how far the type goes.
        if (!v && NumeroDoValorDigitado(texto).startsWith(QLatin1Char('-')) &&
            !regras.tem(RegrasCampo::Negativo))
            return recusaDeTipo(campo, MensagemValorNegativo(texto, rotulo));
        if (!v)
            return recusaDeTipo(campo, MensagemValorInvalido(texto, rotulo));
        // Positivo is tested before the sign, so "-5,00" in a field with {Positivo} and no
        // Negativo gets the not-positive message, not the negative one.
        if (regras.tem(RegrasCampo::Positivo) && *v <= Dinheiro())
            return recusaDeTipo(campo, MensagemValorNaoPositivo(texto, rotulo));
        if (*v < Dinheiro() && !regras.tem(RegrasCampo::Negativo))
            return recusaDeTipo(campo, MensagemValorNegativo(texto, rotulo));
        return std::nullopt;
    }
    case TipoCampo::Taxa: {
        if (EmBranco(texto))
            return std::nullopt;
        const std::optional<Taxa> t = Taxa::deTexto(texto);
        if (!t)
            return recusaDeTipo(campo, MensagemTaxaInvalida(texto, rotulo));
        if (t->paraDouble() < 0 && !regras.tem(RegrasCampo::Negativo))
            return recusaDeTipo(campo, MensagemTaxaNegativa(texto, rotulo));
        return std::nullopt;
    }
    case TipoCampo::Inteiro: {
        if (EmBranco(texto))
            return std::nullopt;
        const std::optional<qint64> n = InteiroDigitado(texto);
        // A text that is no whole number and a negative one without Negativo get the same message.
        if (!n || (*n < 0 && !regras.tem(RegrasCampo::Negativo)))
            return recusaDeTipo(campo, MensagemInteiroInvalido(texto, rotulo));
        return std::nullopt;
    }
    case TipoCampo::Data: {
        // The date kind has its own blank test, and its invalid message names neither the text nor
        // the caption.
        if (isBlankDate(texto))
            return std::nullopt;
        const QDate d = TextoParaData(texto);
        if (!d.isValid())
            return recusaDeTipo(campo, MensagemDataInvalida());
        // NaoFutura compares with today's date on this machine, so today itself passes.
        if (regras.tem(RegrasCampo::NaoFutura) && d > QDate::currentDate())
            return recusaDeTipo(campo, MensagemDataFutura(texto, rotulo));
        return std::nullopt;
    }
    case TipoCampo::Hora:
        if (HoraEmBranco(texto) || HoraDigitada(texto).isValid())
            return std::nullopt;
        return recusaDeTipo(campo, MensagemHoraInvalida());
    case TipoCampo::Placa: {
        // The separator and placeholder characters are taken out only for the blank test, so an
        // untouched plate field passes; PlacaDigitada still checks the full text.
        QString resto = texto;
        resto.remove(QLatin1Char('-'));
        if (EmBranco(resto.remove(QLatin1Char('_'))) || PlacaDigitada(texto))
            return std::nullopt;
        return recusaDeTipo(campo, MensagemPlacaInvalida(texto, rotulo));
    }
    case TipoCampo::Lista: {
        auto* lista = qobject_cast<const QComboBox*>(campo);
        // A list that takes no typing can only hold one of its items, so it always passes, as does
        // an empty text; otherwise the typed text must match an item.
        if (!lista || !lista->isEditable() || texto.trimmed().isEmpty() || itemDaLista(lista, texto) >= 0)
            return std::nullopt;
        return recusaDeTipo(campo, MensagemItemInvalido(texto, rotulo));
    }
    case TipoCampo::Cpf:
    case TipoCampo::Cnpj:
    case TipoCampo::CpfCnpj:
    case TipoCampo::Telefone:
    case TipoCampo::Texto:
    case TipoCampo::Codigo:
        // These kinds are taken whatever their text; their checks belong to the form.
        return std::nullopt;
    }
    return std::nullopt;
}

void NormalizaCampo(QWidget* campo) {
    const std::optional<TipoCampo> tipo = TipoDoCampo(campo);
    // Only text that RecusaDoCampo has just taken is reformatted; the dereferences of the parsed
    // values below assume that parse succeeded.
    if (!tipo || RecusaDoCampo(campo))
        return;
    auto* ed = qobject_cast<QLineEdit*>(campo);
    switch (*tipo) {
    case TipoCampo::Valor:
        if (ed && !EmBranco(ed->text()))
            ed->setText(Dinheiro::deTexto(ed->text())->formata());
        break;
    case TipoCampo::Taxa:
        // A rate shown from a stored value keeps its exact value while its text is unchanged.
        if (ed && !EmBranco(ed->text()) && TextoTaxaCampo(ed) == ed->text())
            ed->setText(Taxa::deTexto(ed->text())->formata());
        break;
    case TipoCampo::Inteiro:
        if (ed && !EmBranco(ed->text()))
            ed->setText(QString::number(*InteiroDigitado(ed->text())));
        break;
    case TipoCampo::Lista:
        if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->isEditable()) {
            const int i = itemDaLista(lista, lista->currentText());
            // Rewritten only when the typed text matches an item in a different case or accent;
            // setting the index and then the edit text leaves both showing the item's own
            // spelling.
            if (i >= 0 && lista->itemText(i) != lista->currentText()) {
                lista->setCurrentIndex(i);
                lista->setEditText(lista->itemText(i));
            }
        }
        break;
    default:
        break;
    }
}

void ConfereCampos(const QWidget* raiz) {
    if (!raiz)
        return;
    // The root itself is checked too, then every descendant in findChildren order, so the refusal
    // thrown is the first in that order.
    QList<const QWidget*> campos{raiz};
    for (const QWidget* w : raiz->findChildren<QWidget*>())
        campos.append(w);
    for (const QWidget* w : campos) {
        // isEnabledTo looks at enabled state up to the window, not visibility, so a field on a
        // hidden tab is still checked while a field under a disabled container is skipped.
        if (!w->property(kTipo).isValid() || !editavel(w) || !w->isEnabledTo(raiz->window()))
            continue;
        if (std::optional<Recusa> r = RecusaDoCampo(w))
            throw *r;
    }
}

bool ConfereCampoAoSair(QWidget* campo) {
    const std::optional<Recusa> r = RecusaDoCampo(campo);
    if (!r) {
        NormalizaCampo(campo);
        return true;
    }
    // The focus goes back to the field before the modal message, so after closing it the user is
    // on the refused text.
    campo->setFocus();
    Mensagens::mostra(campo->window(), r->titulo(), r->mensagem(), Mensagens::Icone::Erro);
    return false;
}

void MarcaComandoSemChecagem(QWidget* botao) {
    botao->setProperty(kSemChecagem, true);
}

bool ComandoSemChecagem(const QWidget* w) {
    if (!w)
        return false;
    // The explicit mark wins; otherwise only a QAbstractButton whose caption, without mnemonic
    // markers and trimmed, is exactly "Cancelar" or "Sair" (letter case counts) is such a command.
    if (w->property(kSemChecagem).toBool())
        return true;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString t = semMnemonico(b->text());
        return t == QLatin1String("Cancelar") || t == QLatin1String("Sair");
    }
    return false;
}

#pragma once
// Every data field a person types into has a kind, declared where the form builds it. The kind decides
// what the field takes: the check when the field is left with Enter, Tab or a click on another field,
// and the same check again before the form saves. What is typed is taken as typed or refused, never
// reinterpreted ("15.00" in an amount is refused, not read as 1.500,00). The refusal names the field by
// its caption and says what is expected, in one wording per kind (routines/Digitado.h).
//
//   conv->campo(EdSaldoAnt, TipoCampo::Valor, "Anterior R$", {RegrasCampo::Negativo});
//   conv->campo(edtaxaPME, TipoCampo::Taxa, "Taxa PME");
//   conv->campo(medtnasc, TipoCampo::Data, "Data Nasc.", {RegrasCampo::NaoFutura});
//   conv->campo(mehora, TipoCampo::Hora, "Hora");
//   conv->campo(cbtipo, TipoCampo::Lista, "Tipo");             // an editable list: one of its items
//   conv->campo(ednome, TipoCampo::Texto, "Nome");             // free text, no check
//   ...
//   void TFrmX::grava() { ConfereCampos(P_dados); ... }       // before saving (throws a Recusa)
//
// Cancelar and closing a form run no check: the checks belong to moving on and to saving.
//
// What each kind takes (an empty field always passes; whether a field must be filled is the form's):
//   Valor     a typed amount (ValorDigitado); shown "#,##0.00" once left; no negative unless Negativo;
//             with Positivo, no zero either
//   Taxa      a rate with the decimal comma (Taxa::deTexto); shown "0,00"; no negative unless Negativo
//   Inteiro   a whole number; no negative unless Negativo
//   Data      a date dd/mm/yyyy that exists ("Data Inválida!"); with NaoFutura, not after today
//   Hora      an hour 00:00 to 23:59 ("Hora Inválida!")
//   Placa     a vehicle plate LLL9999 or LLL9L99 (the field's mask ">AAA-9N99")
//   Cpf, Cnpj, CpfCnpj, Telefone   masked digits; the check digits are the form's own rule
//   Texto     free text (the letter case its form gives it)
//   Codigo    a lookup code; whether it is registered is the form's own rule (campoCadastrado)
//   Lista     an editable list: the text must be one of its items (matched without regard to case or
//             accents, as the database compares names, and then shown as the item); a list that takes
//             no typing is a Lista without declaring it
//
// A field that is not a line edit or an editable list (a memo, a list that takes no typing, a check
// box) has its kind by what it is.

#include "routines/Dinheiro.h"

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;
class Recusa;

enum class TipoCampo {
    Valor,
    Taxa,
    Inteiro,
    Data,
    Hora,
    Cpf,
    Cnpj,
    CpfCnpj,
    Placa,
    Telefone,
    Texto,
    Codigo,
    Lista
};

struct RegrasCampo {
    enum : int {
        Nenhuma = 0,
        Negativo = 0x1,  // Valor, Taxa, Inteiro: a value below zero is taken
        NaoFutura = 0x2, // Data: a date after today is refused (a birth date)
        Positivo = 0x4,  // Valor: a filled amount must be above zero (a document's amount, a payment)
    };
    int regras = Nenhuma;
    RegrasCampo(int r = Nenhuma) : regras(r) {} // NOLINT: {RegrasCampo::Negativo}
    bool tem(int r) const { return (regras & r) != 0; }
};

// Declares `campo`'s kind and the caption its refusals name. The kind's mask, where it has one, is the
// form's (CampoTexto, MascaraData); a plate field gets the plate mask.
void DeclaraCampo(QWidget* campo, TipoCampo tipo, const QString& rotulo, RegrasCampo regras = {});
// The declared kind; for a widget nobody declared, the kind it has by what it is (a memo is Texto, a
// list that takes no typing is Lista), or nothing.
std::optional<TipoCampo> TipoDoCampo(const QWidget* campo);
QString RotuloDoCampo(const QWidget* campo);
RegrasCampo RegrasDoCampo(const QWidget* campo);
// The kind's name as people read it ("valor", "taxa", ...), for messages of tests and tools.
QString NomeDoTipo(TipoCampo tipo);

// The amount an amount field holds, read as its kind checks it (Dinheiro::deTexto, to the cent, never
// through a double): nothing when it is blank or holds no amount. The one reader of amount fields.
std::optional<Dinheiro> ValorDoCampo(const QLineEdit* campo);
// The same, 0 when it holds none.
Dinheiro ValorDoCampoOuZero(const QLineEdit* campo);

// The refusal of the field's current text, or nothing when its kind takes it.
std::optional<Recusa> RecusaDoCampo(const QWidget* campo);
// The field's text shown as its kind shows it (an amount "#,##0.00", a rate "0,00", a list's item as
// the list has it); a text the kind refuses is left as it is.
void NormalizaCampo(QWidget* campo);
// Before saving: every declared field under `raiz` that the user can reach (enabled), on any tab, is
// checked; the first refusal is thrown (the slot wrapper shows it and puts the focus on the field).
void ConfereCampos(const QWidget* raiz);
// The exit check of a field: refused → the focus goes back to it and the refusal is shown; false.
// Taken → the text normalized; true.
bool ConfereCampoAoSair(QWidget* campo);

// A command that leaves what is being typed (Cancelar, Sair, a close button): clicking it (or calling it
// by its shortcut) runs no field's exit check; Enter or Tab onto it is moving on and runs them. Buttons
// captioned "Cancelar" or "Sair" are such commands without this.
void MarcaComandoSemChecagem(QWidget* botao);
bool ComandoSemChecagem(const QWidget* w);

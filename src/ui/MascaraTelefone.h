#pragma once
// The telephone mask of a field that keeps numbers of 10 digits (a landline) and of 11 (a mobile with
// its ninth digit). One mask "(99)#9999-9999" takes both as typed, but fills its places from the left:
// ten digits shown through it read "(98)32221-234_". So the field shows each length whole:
//
//   "(98)3222-1234"   10 digits, the field not being edited (as text, under no mask, so that the program
//                     may put a number of 11 digits in it next)
//   "(98)93222-1234"  11 digits
//   "(98)_3222-1234"  10 digits while the field has the focus: the blank is the place of a ninth digit
//
// What the field holds is the same digits in every case (Digitos of its text).

class QLineEdit;

// Puts the mask on `campo` and keeps it following the number: when the field is filled by the program
// (a row shown, the field emptied), when it gets the focus and when it loses it.
void MascaraTelefone(QLineEdit* campo);

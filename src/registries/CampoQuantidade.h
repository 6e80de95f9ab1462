#pragma once
// A quantity typed with the decimal comma (days of an absence, overtime hours, a monthly goal): its field
// is an amount (TipoCampo::Valor) that is never negative, refused when left as every amount is, but kept
// as typed: the audit row names the quantity as the user typed it ("1", not "1,00").
//
//   CampoQuantidade(edqtdHE, QStringLiteral("Horas"));
//   conv->aoSair(edqtdHE, [this] { return ConfereQuantidadeAoSair(edqtdHE) && gravaHoras(); });

#include <QString>

class QWidget;

// Declares the field's kind and caption; its exit rule is the form's (ConfereQuantidadeAoSair first).
void CampoQuantidade(QWidget* campo, const QString& rotulo);
// The refusal of the field's text, shown with the focus back in the field: false. A text the kind takes
// (or an empty one) is left as typed: true.
bool ConfereQuantidadeAoSair(QWidget* campo);

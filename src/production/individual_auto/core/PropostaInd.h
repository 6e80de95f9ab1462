#pragma once
#include "production/pme/core/DadosProposta.h"

#include <QString>
#include <QStringList>

// An individual ("02") or adhesion ("05") health-plan proposal as the "Segurado" tab of the individual
// proposal form edits it: one field per control, those both proposals have in DadosProposta (the
// holder is an insured person of `seguros_clientes`; administradora is empty for an individual "02"
// proposal), each kept as the control shows it. Dates are the typed texts (dd/mm/yyyy, or blank);
// amounts are the typed texts ("1.500,00", or empty).
struct PropostaInd : DadosProposta {
    QString cpf;    // 11 digits, no separators
    QString dtnasc; // "Data Nasc."

    QString producao;
    QString taxa;       // valor1a
    QString valor;      // vlrcomissionado
    QString efetivacao; // "Vigência"
    QString entidade;
    QString reembolso;
};

// The controls a message refers to, for the focus.
using CampoInd = CampoProposta;

// The required-field check of the save: the message of the first field left empty (values trimmed; a
// date field counts as empty when it holds no date), in the form's order, and that field in `campo`;
// an empty text when every required field is filled. Shown under TituloValidacaoProposta().
QString ValidaPropostaInd(const PropostaInd& p, CampoInd* campo = nullptr);

// The fixed lists of "Tipo" and "Acomodação", in their order, and the texts of the stored letters
// ("H" gives "HOSPITALAR"; any other letter an empty text).
QStringList OpcoesRedeInd();
QStringList OpcoesAcomodacaoInd();
QString TextoRedeInd(const QString& letra);
QString TextoAcomodacaoInd(const QString& letra);

// The type a proposal is stored with: "05" (adhesion) when an administrator is named, "02"
// (individual) otherwise.
QString TipoPropostaInd(const QString& administradora);

#pragma once
#include "production/pme/core/PropostaPme.h"

#include <QString>
#include <QStringList>
#include <optional>

// Reading a stored company proposal back into the company tab of the proposal form, with every code
// turned into the text its control shows.

// The texts of the one-letter codes ("H" gives "HOSPITALAR"); an empty text for any other letter.
QString TextoRede(const QString& letra);
QString TextoAcomodacao(const QString& letra);
QString TextoPerfil(const QString& letra);
// The fixed lists of those controls, in their order.
QStringList OpcoesRede();
QStringList OpcoesAcomodacao();
QStringList OpcoesPerfil();
// The captions of the ten age bands of the lives (v18 to v59), in their order.
QStringList FaixasVidasPme();

// The company proposal `codigo` (type "01"; never the placeholder row 0), or no value when there is
// none. References are written as their names: product, insurer, seller, "Repasse" and branch from
// any row; administrator, status, region, channel and origin only from active rows; a code without
// its row gives an empty text. Dates that are empty in the database stay invalid; amounts that are
// not above 0 have no value; the reimbursement is 0 below 1. `filial`/`filialNome` are the
// proposal's branch; `carregada` and `seguradoCarregado` the proposal's and the company's rows as read
// (what a change compares). Throws ErroBanco.
std::optional<PropostaPme> CarregaPropostaPme(int codigo);

// Copies the company (estipulante) row `segurado` of `seguros_clientes` into the company fields of
// `p`, and the row as read into `seguradoCarregado`. False (and `p` unchanged) when there is no such
// row. Throws ErroBanco.
bool CarregaEstipulante(int segurado, PropostaPme& p);
// The same for the company whose stored CNPJ is `cnpj` (14 digits). Throws ErroBanco.
bool LocalizaEstipulantePorCnpj(const QString& cnpj, PropostaPme& p);

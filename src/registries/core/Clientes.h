#pragma once
#include "data/RegistroCarregado.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlRecord;

// Width of clientes.obs.
constexpr int kTamanhoObsCliente = 100;

// One row of `clientes` as the clients registry writes it.
struct DadosCliente {
    int codigo = 0;  // 0 for a new row
    QString cnpjCpf; // digits only
    QString ieRg;
    QString nome;
    QString contato;
    QString fantasia;
    QString endereco;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep;                 // digits only
    QString fone1, fone2, fone3; // digits only
    QString sexo;                // "M", "F" or empty
    QDate dtnasc;                // invalid = no date
    QString email;
    QString homepage;
    QString obs;
    std::optional<Taxa> taxaPME; // empty field = no value
    std::optional<Taxa> taxaInd;
    // The row as the screen loaded it (data/RegistroCarregado.h): a change or deletion is written only
    // while the row is still so. Empty for a new row.
    RegistroCarregado carregado;
};

// The record of a row of `clientes` (a search grid's row or a statement's).
DadosCliente DadosClienteDoRegistro(const QSqlRecord& r);

// ValidaCliente: the required fields in the order they are tested, with their messages (caption
// "Erro de Preenchimento de Campo").
QStringList MensagensValidaCliente();
// The position in that list of the first required field whose trimmed text is empty, or -1.
int PrimeiroCampoClienteVazio(const DadosCliente& d);

// Whether a client with exactly this CNPJ/CPF exists. Throws ErroBanco.
bool CnpjCpfCadastrado(const QString& cnpjCpf);
// Whether the client has movement: a receivable of the client, a producer-account entry, a proposal or a
// product of the client as insurer (the uses data/Referencias.h refuses its delete on). Inside the
// delete's transaction, read under the row's lock that those rows' writers meet. Throws ErroBanco.
bool ClienteComMovimentacao(int codigo);
// Inserts (novo) or updates the row, with its audit row ("CLIENTE", "I" or "A"), in one transaction.
// Returns the row's code (the generated key after an insert) and, in `gravado`, the row as this save left
// it, read in its transaction (what the screen holds as loaded from then on). An update is refused
// (RegistroAlterado, "O cliente 12 - NOME foi alterado em outra estação: consulte-o de novo.", nothing
// written) when the row is no longer as `d.carregado` holds it. Throws ErroBanco.
int GravaCliente(const DadosCliente& d, bool novo, const QString& operador,
                 RegistroCarregado* gravado = nullptr);
// The audit row ("CLIENTE", "E") and the delete, in one transaction; refused like the update. False,
// nothing written, when the client has movement (ClienteComMovimentacao), also a row naming it that
// another station writes at this moment. Throws ErroBanco.
bool ExcluiClienteBanco(const DadosCliente& d, const QString& operador);
// The row of that code; nullopt when there is none. Throws ErroBanco.
std::optional<DadosCliente> LeCliente(int codigo);

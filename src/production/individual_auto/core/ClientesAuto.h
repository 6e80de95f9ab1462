#pragma once
// The auto line's clients (`seguros_clientes`) and their insured vehicles (`segurosauto`): the client's
// checks, saves and delete, the searches of the clients registry, the vehicles of a client, the
// vehicle search and the client's dossier of PDF documents. Every value is bound; each save or delete
// runs in one Transacao with its audit row after the statement.
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace ClientesAuto {

// One `seguros_clientes` row as the clients registry shows and writes it.
struct Cliente {
    int codigo = 0;  // 0 before it is loaded from the list
    QString cnpjCpf; // digits only
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep;                 // digits only
    QString fone1, fone2, fone3; // digits only
    QDate dtnasc;                // invalid = blank
    QString email;
    QString sexo; // "M", "F" or empty
    QString rg;
    QDate emissaorg; // invalid = blank
    QString orgaorg;
    // The row as the screen loaded it (data/RegistroCarregado.h): a change or deletion is written only
    // while the row is still so. Empty for a new client.
    RegistroCarregado carregado;
};

Cliente ClienteDoRegistro(const QSqlRecord& r);

// The required fields in the order they are checked.
enum class CampoCliente { CnpjCpf, Nome, Endereco, Bairro, Cidade, Estado, Cep, DataNascimento, Sexo };
struct Recusa {
    CampoCliente campo;
    QString mensagem;
};
// The first required field left empty, with its message (caption "Erro de Preenchimento de Campo"). A
// CPF (exactly 11 digits) also needs the birth date and the sex; a CNPJ does not.
std::optional<Recusa> ValidaClienteAuto(const Cliente& c);

// The client with exactly this CPF/CNPJ (its code), or nothing. Throws ErroBanco.
std::optional<int> ClientePorCnpjCpf(const QString& cnpjCpf);

enum class Gravacao { Gravado, JaCadastrado, FalhaAtualizacao };
inline const QString MsgJaCadastrado = QStringLiteral("Cliente já cadastrado!");
inline const QString MsgErroAtualizar = QStringLiteral("Erro ao Atualizar Dados");

// A new client: refused (JaCadastrado, nothing written) when the CPF/CNPJ exists; otherwise
// sp_i_seguradosauto and the audit row "CLIENTE/AUTO" "I". `codigo` receives the new key. Throws ErroBanco.
Gravacao InsereClienteAuto(const Cliente& c, const QString& operador, int* codigo = nullptr);
// A change of the client whose CPF/CNPJ is c.cnpjCpf: sp_a_seguradosauto and the audit row "A". A
// refused statement gives FalhaAtualizacao and nothing written; a lost connection throws ErroBanco. A
// client no longer as `c.carregado` holds it is refused (RegistroAlterado, "O cliente 12 - NOME foi
// alterado em outra estação: consulte-o de novo.", nothing written). Written, `gravado` receives the row
// of c.codigo as the change left it, read in its transaction (what the screen holds as loaded from then
// on).
Gravacao AlteraClienteAuto(const Cliente& c, const QString& operador, RegistroCarregado* gravado = nullptr);

// Whether a policy (`seguros.segurado`) or a producer-account entry (`conta_produtor.segurado`) names
// the client (data/Referencias.h). Inside the delete's transaction, read under the row's lock that those
// rows' writers meet. Throws ErroBanco.
bool ClienteAutoComMovimentacao(int codigo);
// The delete and the audit row "CLIENTE/AUTO" "E"; the client's vehicles stay. Refused like the change.
// False, nothing written, when a policy or an entry names the client (ClienteAutoComMovimentacao), also
// one another station writes at this moment. Throws ErroBanco.
bool ExcluiClienteAuto(const Cliente& c, const QString& operador);

struct ConsultaSql {
    QString texto;
    QVariantList valores;
};

// The clients search by option. Code: a whole number (nothing for any other text); CPF/CNPJ exact;
// name contains (wildcards typed are literal; the blanks typed at its ends left out, as the names are
// stored); Geral every client. Ordered by name.
enum class OpcaoCliente { Codigo, Nome, CnpjCpf, Geral };
std::optional<ConsultaSql> PesquisaClientes(OpcaoCliente opcao, const QString& texto);
// The list of one client by code.
ConsultaSql ClientePorCodigo(int codigo);
// Every column of one client, for the client sheet.
ConsultaSql FichaCliente(int codigo);
// The client of the first vehicle with exactly this chassis, or nothing. Throws ErroBanco.
std::optional<int> ClientePorChassi(const QString& chassi);

// --- Vehicles -------------------------------------------------------------------------------------

struct Veiculo {
    int cliente = 0;
    QString apolice;
    QString placa; // letters and digits, no dash
    QString chassi;
    QString modelo;
    Dinheiro franquia; // the deductible, in reais to the cent
    QDate inicio;
    QDate termino;
    int vendedor = 0;
    int seguradora = 0;
    // As LeVeiculo reads them: the seller's short name and the insurer's trade name, of the same row.
    QString nomeVendedor, nomeSeguradora;
    // The row as the screen loaded it (LeVeiculo): a change or deletion is written only while the row is
    // still so. Empty for a new vehicle.
    RegistroCarregado carregado;
};

// The vehicles of a client, with the seller's short name and the insurer's trade name, by plate.
ConsultaSql VeiculosDoCliente(int cliente);
// The vehicle (cliente, apolice), with its seller's and insurer's names and what was loaded of it, all of
// one read, or nothing. Throws ErroBanco.
std::optional<Veiculo> LeVeiculo(int cliente, const QString& apolice);

inline const QString MsgApoliceCadastrada = QStringLiteral("Apólice já Cadastrada para este Cliente!");
// A new vehicle: false (nothing written) when the client already has a vehicle with this policy;
// otherwise the row and the audit row "AUTOS" "I". A plate that is neither LLL9999 nor LLL9L99 (an
// incomplete one) is refused with a Recusa on "meplaca", nothing written; so is a client, a seller or an
// insurer another station deleted since the screen showed it (Recusa, "Cliente 12 não cadastrado: foi
// excluído em outra estação."). Throws ErroBanco.
bool InsereVeiculo(const Veiculo& v, const QString& operador);
// The vehicle (v.cliente, apoliceAnterior) rewritten, and the audit row "AUTOS" "A". False (nothing
// written) when the new policy number belongs to another vehicle of the client; the plate refused as
// InsereVeiculo refuses it, and so the records it names. A vehicle no longer as `v.carregado` holds it is
// refused (RegistroAlterado, "O veículo da apólice X foi alterado em outra estação: consulte-o de novo.",
// nothing written). Throws ErroBanco.
bool AlteraVeiculo(const Veiculo& v, const QString& apoliceAnterior, const QString& operador);
// What the delete's audit row tells.
struct ExclusaoVeiculo {
    int cliente = 0;
    QString apolice;
    QString nomeCliente;
    Dinheiro franquia;
    QString placa;
    QString seguradora; // trade name
    QString vendedor;   // short name
    // The vehicle as the screen loaded it.
    RegistroCarregado carregado;
};
// The delete and the audit row "SEGURO" "E"; refused like the change. Throws ErroBanco.
void ExcluiVeiculo(const ExclusaoVeiculo& e, const QString& operador);

// An auto policy of that number: the insurer's trade name, the seller's short name and the vehicle.
struct ApoliceAuto {
    QString seguradora;
    QString vendedor;
    QString veiculo;
};
std::optional<ApoliceAuto> ApolicePorNumero(const QString& apolice);

// The vehicle search: plate exact, model or insured name contains (the name without the blanks typed
// at its ends), Geral all; by plate and name.
enum class OpcaoVeiculo { Placa, Veiculo, NomeSegurado, Geral };
ConsultaSql PesquisaVeiculos(OpcaoVeiculo opcao, const QString& texto);

// --- Dossier -------------------------------------------------------------------------------------

// The folder of the clients' documents: setting "auto/pasta_dossie" (or QUORVEL_DOSSIE_AUTO), by
// default <work folder>/docsauto/.
QString PastaDossie();
// The regular files of `pasta` whose name holds the code written with six digits and ends in ".pdf"
// (letter case ignored), by name. A missing folder gives none.
QStringList ListaDossie(const QString& pasta, int codigo);

} // namespace ClientesAuto

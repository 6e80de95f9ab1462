#pragma once
// Blank proposal numbers handed to the sellers. Each number of a range handed to a seller for an
// insurer (and, optionally, a plan administrator) is one `control_propostas` row, with the status
// "E" handed over (the column's default: new rows are written without a status), "B" written off (a
// proposal with that number exists) or "R" spoiled. A number leaves "E" when the batch write-off
// finds its proposal, when a proposal form saves a proposal with it (BaixaNumeroProposta), or when
// it is spoiled; rows leave the table only through the range delete.
//
// Plain data and statements (QtCore and QtSql): the "Controle de Propostas" form and the proposal
// saves call it, tests call it without a window. Every write runs in one Transacao with its audit row
// ("CONT. PROPOSTAS") written after its statements; every function throws ErroBanco.
//
//   const auto faixa = ControlePropostas::validaFaixa(vendedor, seguradora, inicial, final);
//   if (!faixa.recusa.isEmpty()) { show faixa.recusa; return; }
//   ControlePropostas::registraFaixa(operador, dono, faixa.faixa);

#include "data/RegistroCarregado.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// Writes off a handed-over proposal number when a proposal with it is saved (the individual and the
// company proposal saves call this inside their own transaction). The rows of `vendedor` (the
// commission person), `seguradora` and, when given, `administradora` whose number is `proposta` (a
// whole number as typed; leading zeros do not matter; any other text matches nothing) get the status
// "B"; then one audit row "CONT. PROPOSTAS" "B", history "Proposta Nº " + `proposta`, note `obs`
// (seller and insurer names: "<produtor> - <seguradora>"). Returns false, writing nothing, when no
// row matches. Throws ErroBanco.
bool BaixaNumeroProposta(const QString& operador, int vendedor, int seguradora,
                         std::optional<int> administradora, const QString& proposta, const QString& obs);

namespace ControlePropostas {

// The routine label of the audit rows.
QString rotina();

// The form's messages (caption "Atenção").
QString msgPreenchaCampos();              // "Preencha o Vendedor a Seguradora o Número Inicial e Final!"
QString msgNumerosNaoNumericos();         // "Número Inicial e Final Devem Ser Numéricos!"
QString msgFaixaGrande();                 // "Intervalo Maior que 10000 Propostas!"
QString msgFaixaInvertida();              // "Número Final Menor que o Número Inicial!"
QString msgPreenchaVendedorSeguradora();  // "Preencha o Vendedor e a Seguradora!"
QString msgVendedorNaoCadastrado();       // "Vendedor não Cadastrado!"
QString msgSeguradoraNaoCadastrada();     // "Seguradora não Cadastrada!"
QString msgAdministradoraNaoCadastrada(); // "Administradora não Cadastrada!"

// The most numbers one range may hold.
constexpr int kMaximoFaixa = 10000;

// A range of numbers, both ends included (inicial <= final).
struct FaixaPropostas {
    int inicial = 0;
    int final = 0;
    int quantidade() const { return final - inicial + 1; }
};

// The four fields of a register or a delete, checked before anything runs: every field must hold
// text, both numbers must be whole numbers, the final number may not lie below the initial one and
// the range may hold at most kMaximoFaixa numbers. `recusa` is empty when the range passed.
struct FaixaValidada {
    FaixaPropostas faixa;
    QString recusa;
};
// The statement of the list while a batch write-off runs: every number handed over (status 'E'), in
// code order.
QString consultaEntregues();

FaixaValidada validaFaixa(const QString& vendedor, const QString& seguradora, const QString& inicial,
                          const QString& final);

// The lists of the form: the nicknames of every seller ("VEND" in the function, active or not), the
// trade names of the insurers and the names of the active administrators, in code order.
QStringList vendedores();
QStringList seguradoras();
QStringList administradoras();

// The code behind a name of those lists (the first by code), or nothing.
std::optional<int> codigoVendedor(const QString& apelido);
std::optional<int> codigoSeguradora(const QString& fantasia);
std::optional<int> codigoAdministradora(const QString& nome);

// Who a range belongs to, with the names shown on the form (for the audit rows).
struct DonoFaixa {
    int vendedor = 0;
    int seguradora = 0;
    std::optional<int> administradora; // none chosen
    QString nomeVendedor;
    QString nomeSeguradora;
    QString nomeAdministradora;
    // "<vendedor> - <seguradora> - <administradora>"
    QString historico() const;
};

// The listing of a seller and insurer (and administrator, when given), by number.
struct ConsultaSql {
    QString texto;
    QVariantList valores;
};
ConsultaSql listagem(int vendedor, int seguradora, std::optional<int> administradora = std::nullopt);

// Registers the range: one row per number, in ascending order, dated today at the current time
// ("hh:mm"), without status; then the audit row "I" (history DonoFaixa::historico(), note
// "<inicial> <final>"). Numbers already registered are registered again. A producer, an insurer or an
// administrator another station deleted since the screen listed it is refused (Recusa, "Produtor 12 não
// cadastrado: foi excluído em outra estação.", nothing written).
void registraFaixa(const QString& operador, const DonoFaixa& dono, const FaixaPropostas& faixa);

// Deletes the rows of the range of that seller and insurer, of any status: only the administrator's
// rows when one is given, otherwise the rows of every administrator; then the audit row "E" (as the
// register's). Returns the number of rows deleted.
int excluiFaixa(const QString& operador, const DonoFaixa& dono, const FaixaPropostas& faixa);

// The batch write-off: every row in "E" at the start, of every seller, insurer and administrator,
// in code order. When `seguros` holds a proposal of the row's insurer and seller whose number is the
// row's number as decimal text ("101"; "0101" does not match), the row gets "B" and one audit row "B" is
// written (history "Proposta Nº <numero>", note "Processamento pelo Controle de Propostas"), in one
// transaction per row: only while the row is still "E", so a row another station spoiled or wrote off
// since the batch read it stays as that station left it, with no audit row. `progresso` is told after
// each row (rows done, rows in all), found or not.
struct ResultadoBaixa {
    int lidas = 0;    // rows in "E" at the start
    int baixadas = 0; // of those, the rows written off (their proposal found, the row still in "E")
};
ResultadoBaixa baixaCadastradas(const QString& operador,
                                const std::function<void(int feitas, int total)>& progresso = {});

// A row of the list (listagem, every column) as the list shows it.
RegistroCarregado linhaListada(const QSqlRecord& linha);
// Spoils the row the list showed (`mostrada`, linhaListada) whatever the status it showed: "R", then the
// audit row "A" (history "Rasurada Nº <its number>", note `obs`: "<vendedor> - <seguradora>"). Only
// while the row is still as the list showed it: another station's change since is refused
// (RegistroAlterado, "A proposta Nº 101 foi alterada em outra estação: consulte-a de novo.", nothing
// written), and its deletion ("A proposta Nº 101 foi excluída em outra estação.").
void rasura(const QString& operador, const RegistroCarregado& mostrada, const QString& obs);

} // namespace ControlePropostas

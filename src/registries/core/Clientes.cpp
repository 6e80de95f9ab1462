/*
 * Reads, validates, writes and deletes rows of the clients table. DadosClienteDoRegistro maps a
 * row into DadosCliente, and LeCliente fetches one row by code. The validation pair gives the
 * index of the first empty required field and the message at that same index. GravaCliente inserts
 * or updates inside one transaction, first checking on update against the row as loaded. It then
 * logs to the trail and can hand back the stored row. ExcluiClienteBanco refuses referenced
 * clients and reruns the whole delete on a conflict.
 */
#include "registries/core/Clientes.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The routine name written to the trail for every insert, change and deletion of a client.
const char* const kRotinaClientes = "CLIENTE";

// The check of a change or deletion of the client the screen loaded.
void confereClienteCarregado(const DadosCliente& d) {
    // Compares the stored client with d.carregado, the row as the screen loaded it, passing the
    // message meant for a client changed since then.
    ConfereCarregado(d.carregado, MensagemRegistroAlterado(d.carregado, QStringLiteral("O cliente")));
}

} // namespace

DadosCliente DadosClienteDoRegistro(const QSqlRecord& r) {
    DadosCliente d;
    d.codigo = r.value(QStringLiteral("codigo")).toInt();
    d.cnpjCpf = r.value(QStringLiteral("cnpj_cpf")).toString();
    d.ieRg = r.value(QStringLiteral("ie_rg")).toString();
    d.nome = r.value(QStringLiteral("nome")).toString();
    d.contato = r.value(QStringLiteral("contato")).toString();
    d.fantasia = r.value(QStringLiteral("fantasia")).toString();
    d.endereco = r.value(QStringLiteral("endereco")).toString();
    d.bairro = r.value(QStringLiteral("bairro")).toString();
    d.cidade = r.value(QStringLiteral("cidade")).toString();
    d.estado = r.value(QStringLiteral("estado")).toString();
    d.cep = r.value(QStringLiteral("cep")).toString();
    d.fone1 = r.value(QStringLiteral("fone1")).toString();
    d.fone2 = r.value(QStringLiteral("fone2")).toString();
    d.fone3 = r.value(QStringLiteral("fone3")).toString();
    d.sexo = r.value(QStringLiteral("sexo")).toString();
    d.dtnasc = Sql::data(r.value(QStringLiteral("dtnasc")));
    d.email = r.value(QStringLiteral("email")).toString();
    d.homepage = r.value(QStringLiteral("homepage")).toString();
    d.obs = r.value(QStringLiteral("obs")).toString();
    // Null rates stay as empty optionals, so an unset rate is told apart from zero.
    const QVariant pme = r.value(QStringLiteral("taxaPME"));
    if (!pme.isNull())
        d.taxaPME = Taxa::deDouble(pme.toDouble());
    const QVariant ind = r.value(QStringLiteral("taxaInd"));
    if (!ind.isNull())
        d.taxaInd = Taxa::deDouble(ind.toDouble());
    return d;
}

QStringList MensagensValidaCliente() {
    return {QStringLiteral("CNPJ/CPF do Cliente Deve Ser Preenchido"),
            QStringLiteral("Nome do Cliente Deve Ser Preenchido"),
            QStringLiteral("Endereço do Cliente Deve Ser Preenchido"),
            QStringLiteral("Bairro do Cliente Deve Ser Preenchido"),
            QStringLiteral("Cidade do Cliente Deve Ser Preenchido")};
}

// The order here matches MensagensValidaCliente, so the index picks the message. For example, a
// filled CNPJ/CPF with a blank name gives 1, "Nome do Cliente Deve Ser Preenchido". A result of -1
// means all five fields hold more than spaces.
int PrimeiroCampoClienteVazio(const DadosCliente& d) {
    const QString campos[] = {d.cnpjCpf, d.nome, d.endereco, d.bairro, d.cidade};
    for (int i = 0; i < 5; ++i)
        if (campos[i].trimmed().isEmpty())
            return i;
    return -1;
}

bool CnpjCpfCadastrado(const QString& cnpjCpf) {
    // Any row with that CNPJ/CPF counts, including the client being edited; LIMIT 1 stops at the
    // first match.
    return Sql::existe(QStringLiteral("SELECT 1 FROM clientes WHERE cnpj_cpf = ? LIMIT 1"), {cnpjCpf});
}

bool ClienteComMovimentacao(int codigo) {
    return Referencias::usado(QStringLiteral("clientes"), codigo);
}

int GravaCliente(const DadosCliente& d, bool novo, const QString& operador, RegistroCarregado* gravado) {
    // The name is shaped once and reused for both the column and the trail entry, so both get the
    // same text.
    const QString nome = NomeGravado(d.nome, 70);
    CamposSql campos = {
        {QStringLiteral("cnpj_cpf"), Cabe(d.cnpjCpf, 14)},
        {QStringLiteral("ie_rg"), Cabe(d.ieRg, 15)},
        {QStringLiteral("nome"), Cabe(nome, 70)},
        {QStringLiteral("contato"), Cabe(NomeGravado(d.contato), 30)},
        {QStringLiteral("fantasia"), Cabe(NomeGravado(d.fantasia, 50), 50)},
        {QStringLiteral("endereco"), Cabe(NomeGravado(d.endereco), 70)},
        {QStringLiteral("bairro"), Cabe(NomeGravado(d.bairro), 30)},
        {QStringLiteral("cidade"), Cabe(d.cidade, 30)},
        {QStringLiteral("estado"), Cabe(d.estado, 2)},
        {QStringLiteral("cep"), Cabe(d.cep, 8)},
        {QStringLiteral("fone1"), Cabe(d.fone1, 11)},
        {QStringLiteral("fone2"), Cabe(d.fone2, 11)},
        {QStringLiteral("fone3"), Cabe(d.fone3, 11)},
        {QStringLiteral("sexo"), Cabe(d.sexo, 1)},
    };
    // t.commit() below is the only commit, so the check, write, trail entry and reread are kept
    // together or not at all.
    Transacao t;
    // Only an update is checked against the loaded row, since a new client has none.
    if (!novo)
        confereClienteCarregado(d);
    int codigo = d.codigo;
    if (novo) {
        // On insert, an invalid birth date and unset rates are left out of the column list, and
        // cadastro is stamped only here, so an update never changes it.
        if (d.dtnasc.isValid())
            campos.append({QStringLiteral("dtnasc"), d.dtnasc});
        campos.append({QStringLiteral("email"), Cabe(d.email, 60)});
        campos.append({QStringLiteral("homepage"), Cabe(d.homepage, 40)});
        campos.append({QStringLiteral("obs"), Cabe(d.obs, kTamanhoObsCliente)});
        campos.append({QStringLiteral("cadastro"), QDate::currentDate()});
        if (d.taxaPME)
            campos.append({QStringLiteral("taxaPME"), d.taxaPME->paraDouble()});
        if (d.taxaInd)
            campos.append({QStringLiteral("taxaInd"), d.taxaInd->paraDouble()});
        // The key returned for the new row becomes the client code used by the trail and the
        // reread.
        codigo = int(InsereViaConsultaVazia(QStringLiteral("clientes"), campos));
    } else {
        // On update, every column is written: an invalid date goes through Sql::dataOuZero and an
        // unset rate is stored as Taxa()'s value, so clearing a field clears its column.
        campos.append({QStringLiteral("dtnasc"), Sql::dataOuZero(d.dtnasc)});
        campos.append({QStringLiteral("email"), Cabe(d.email, 60)});
        campos.append({QStringLiteral("homepage"), Cabe(d.homepage, 40)});
        campos.append({QStringLiteral("obs"), Cabe(d.obs, kTamanhoObsCliente)});
        campos.append({QStringLiteral("taxaPME"), d.taxaPME.value_or(Taxa()).paraDouble()});
        campos.append({QStringLiteral("taxaInd"), d.taxaInd.value_or(Taxa()).paraDouble()});
        AtualizaRegistro(QStringLiteral("clientes"), campos, QStringLiteral("codigo"), d.codigo);
    }
    RegistraRastro(operador, QString::fromLatin1(kRotinaClientes),
                   novo ? QStringLiteral("I") : QStringLiteral("A"), nome, codigo, 0, d.cnpjCpf);
    // The row as now stored is read inside the same transaction, for the caller to use as the
    // loaded row in its next change.
    if (gravado)
        *gravado = CarregaRegistro(QStringLiteral("clientes"), QStringLiteral("codigo"), codigo);
    t.commit();
    return codigo;
}

bool ExcluiClienteBanco(const DadosCliente& d, const QString& operador) {
    // A deadlock with writers naming the client rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        Transacao t;
        confereClienteCarregado(d);
        // A referenced client returns false before anything is written, and the transaction is
        // never committed.
        if (ClienteComMovimentacao(d.codigo))
            return false;
        // The trail entry is written before the delete, inside the same transaction.
        RegistraRastro(operador, QString::fromLatin1(kRotinaClientes), QStringLiteral("E"), d.nome, d.codigo,
                       0, d.cnpjCpf);
        Sql::executa(QStringLiteral("DELETE FROM clientes WHERE codigo = ?"), {d.codigo});
        t.commit();
        return true;
    });
}

std::optional<DadosCliente> LeCliente(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {codigo});
    // No row with that code gives an empty optional rather than an error.
    if (!q.next())
        return std::nullopt;
    return DadosClienteDoRegistro(q.record());
}

/*
 * Reads and writes the `empresas` branch rows, and holds the branch field rules the form applies
 * as the user types. GravaEmpresa and ExcluiEmpresaBanco open a Transacao and first check, through
 * confereEmpresaCarregada, that the row is still as the screen loaded it. Only then do they write
 * the row and its "EMPRESAS" audit row, and commit. The delete runs inside RepeteEmConflito and
 * refuses when Referencias reports the branch in use. The name and trade-name look-ups normalize
 * their argument with NomeGravado first.
 */
#include "registries/core/Empresas.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include <QDate>
#include <QSqlQuery>

namespace {

const char* const kRotinaEmpresas = "EMPRESAS";
const char* const kMascaraCnpj = "99.999.999/9999-99;_";

// The refusal of a write of the branch the screen loaded, which another station changed since.
QString mensagemEmpresaAlterada(const RegistroCarregado& c) {
    // Shared by the change, the delete and the active toggle, so all three refuse with the same
    // text.
    return MensagemRegistroAlterado(c, QStringLiteral("A filial"), QStringLiteral("nome"), true);
}

// The check of a change or deletion of the branch the screen loaded.
void confereEmpresaCarregada(const RegistroCarregado& c) {
    ConfereCarregado(c, mensagemEmpresaAlterada(c));
}

// Characters the branch name never takes (besides the digits).
const QString& caracteresRecusados() {
    static const QString s = QString::fromUtf8("'<>!#$%¨&*()_-+={}[]?;:,.|/çÇ~^´`âÂàÀãÃéÉêÊèÈíÍîÎìÌæÆôòûùø£Øƒ"
                                               "áÁóúñÑªº¿®½¼ÓßÔÒõÕµþÚÛÙýÝ\"@");
    return s;
}

} // namespace

bool TamanhoCnpjCpfValido(const QString& digitos) {
    return digitos.size() == 11 || digitos.size() == 14;
}

QString MascaraCnpjCpf(const QString& digitos) {
    // Below 12 digits takes the CPF mask, else the CNPJ one: 11 digits gives CPF, 12 to 14 give
    // CNPJ, and an empty string gives CPF.
    return QString::fromLatin1(digitos.size() < 12 ? kMascaraCpf : kMascaraCnpj);
}

bool CaractereNomeEmpresaAceito(QChar c) {
    // Digits are refused before the list is searched, so the list needs none of its own.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return false;
    return !caracteresRecusados().contains(c);
}

int GravaEmpresa(const ContextoSessao& ctx, const DadosEmpresa& d, int codigo) {
    const QString nome = NomeGravado(d.nome);
    const CamposSql campos = {
        {QStringLiteral("cnpj_cpf"), d.cnpj_cpf},
        {QStringLiteral("ie_rg"), d.ie_rg},
        {QStringLiteral("nome"), nome},
        {QStringLiteral("contato"), NomeGravado(d.contato)},
        {QStringLiteral("fantasia"), NomeGravado(d.fantasia)},
        {QStringLiteral("endereco"), NomeGravado(d.endereco)},
        {QStringLiteral("bairro"), NomeGravado(d.bairro)},
        {QStringLiteral("cidade"), d.cidade},
        {QStringLiteral("estado"), d.estado},
        {QStringLiteral("cep"), d.cep},
        {QStringLiteral("fone1"), d.fone1},
        {QStringLiteral("fone2"), d.fone2},
        {QStringLiteral("fone3"), d.fone3},
        {QStringLiteral("email"), d.email},
        {QStringLiteral("homepage"), d.homepage},
    };
    // A zero code means a new branch: it has no loaded row to check and gets a `cadastro` date,
    // which an update leaves as stored.
    const bool novo = codigo == 0;
    // Opened before the check so the check, the write and the audit row share one transaction;
    // only the final commit makes them permanent.
    Transacao t;
    if (!novo)
        confereEmpresaCarregada(d.carregado);
    if (novo) {
        CamposSql comData = campos;
        comData.append({QStringLiteral("cadastro"), QDate::currentDate()});
        // The generated key becomes both the returned code and the code in the audit row.
        codigo = static_cast<int>(InsereViaConsultaVazia(QStringLiteral("empresas"), comData));
    } else {
        AtualizaRegistro(QStringLiteral("empresas"), campos, QStringLiteral("codigo"), codigo);
    }
    RegistraRastro(ctx, QString::fromLatin1(kRotinaEmpresas),
                   novo ? QStringLiteral("I") : QStringLiteral("A"), nome, codigo, 0, d.cnpj_cpf);
    t.commit();
    return codigo;
}

bool EmpresaComMovimentacao(int codigo) {
    return Referencias::usado(QStringLiteral("empresas"), codigo);
}

bool ExcluiEmpresaBanco(const ContextoSessao& ctx, int codigo, const QString& nome, const QString& cnpjCpf,
                        const RegistroCarregado& carregado) {
    // A deadlock with writers naming the branch rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        // Each attempt opens its own transaction; returning false before the commit leaves nothing
        // written.
        Transacao t;
        confereEmpresaCarregada(carregado);
        // Tested after the loaded-row check, so a row changed elsewhere is refused as changed even
        // if it also has movement.
        if (EmpresaComMovimentacao(codigo))
            return false;
        RegistraRastro(ctx, QString::fromLatin1(kRotinaEmpresas), QStringLiteral("E"), nome, codigo, 0,
                       cnpjCpf);
        Sql::executa(QStringLiteral("DELETE FROM empresas WHERE codigo = ?"), {codigo});
        t.commit();
        return true;
    });
}

QString AlternaAtivoEmpresa(const RegistroCarregado& linha) {
    return AlternaAtivo(linha, mensagemEmpresaAlterada(linha));
}

QStringList NomesEmpresas() {
    return Sql::textos(QStringLiteral("SELECT nome FROM empresas"));
}

QString NomeEmpresa(int codigo) {
    const QVariant nome = Sql::valor(QStringLiteral("SELECT nome FROM empresas WHERE codigo = ?"), {codigo});
    // No row gives an invalid value, returned as the empty string.
    return nome.isValid() ? nome.toString() : QString();
}

std::optional<int> CodigoEmpresaPorNome(const QString& nome) {
    return Sql::inteiro(QStringLiteral("SELECT codigo FROM empresas WHERE nome = ?"), {NomeGravado(nome)});
}

QStringList FantasiasEmpresas() {
    QStringList nomes = Sql::textos(QStringLiteral(
        "SELECT fantasia FROM empresas WHERE fantasia IS NOT NULL AND fantasia <> '' ORDER BY fantasia"));
    // The query already sorts, and removeDuplicates keeps each first occurrence, so "A","A","B"
    // becomes "A","B", still sorted.
    nomes.removeDuplicates();
    return nomes;
}

std::optional<int> CodigoEmpresaPorFantasia(const QString& fantasia) {
    // When several branches share a trade name, the lowest code wins.
    return Sql::inteiro(
        QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
        {NomeGravado(fantasia)});
}

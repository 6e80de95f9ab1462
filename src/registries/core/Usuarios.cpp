/*
 * Maintains program users: their per-module access levels, the user list, saving and deleting
 * users, and their links to branches. CamposNivel drives three things: the level columns listed,
 * the columns written on save, and the values NivelAceito accepts. Every write opens a
 * transaction, compares the row with what the screen loaded where one is given, writes its audit
 * row and then changes the tables, committing all of it together.
 */
#include "registries/core/Usuarios.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "access/Senha.h"
#include "data/ChaveTrava.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include <QSqlQuery>
#include <QStringList>

namespace {

// Audit routine names: one for users, one for their branch links.
const char* const kRotinaUsuarios = "USUARIOS";
const char* const kRotinaFiliais = "USUARIO/EMP.";

// The check of a change or deletion of the user the screen loaded.
void confereUsuarioCarregado(const RegistroCarregado& c) {
    ConfereCarregado(c, MensagemRegistroAlterado(c, QStringLiteral("O usuário")));
}

// The refusal of a change or removal of a branch link as the links grid showed it.
QString mensagemFilialUsuarioAlterada(const QString& nomeUsuario, const QString& fantasia) {
    // The refusal names the link by the branch's fantasy name and the user's name.
    return MensagemAlteradoEmOutraEstacao(
        QStringLiteral("A filial %1 do usuário %2").arg(fantasia, nomeUsuario), true);
}

} // namespace

const QList<CampoNivel>& CamposNivel() {
    using namespace Acesso;
    // The list order sets the column order in the list statement and in every save.
    static const QList<CampoNivel> campos = {
        {"edcadastro", Cadastro, "Cadastro", "012345", "012345"},
        {"edmovimentacao", Movimentacao, "Movimentação", "012345", "012345"},
        {"edrh", Rh, "R.H.", "012345", "012345"},
        {"edfinanceiro", Financeiro, "Financeiro", "012345", "05"},
        {"edusuarios", Usuarios, "Usuários", "05", "05"},
        {"edparametros", Parametros, "Parâmetros", "05", "05"},
        {"edproducao", Producao, "Produção", "05", "05"},
        {"edPME", Pme, "PME", "015", "015"},
        {"edIndividual", Individual, "Individual", "015", "015"},
        {"edAuto", Auto, "Auto", "05", "015"},
        {"edtabelas", Tabelas, "Tabelas (Seguradoras, Produtores, Produtos, Filiais)", "05", "05"},
        {"edcallcenter", CallCenter, "Call Center", "0235", "0235"},
        {"edreladesao", RelAdesao, "Relatório Adesão", "05", "05"},
        {"edposvenda", PosVenda, "Pós Venda", "05", "05"},
    };
    return campos;
}

bool NivelAceito(const QString& coluna, const QString& valor) {
    // Exactly one character is accepted, and only for a column in the list. An empty value, "12"
    // or an unknown column all return false.
    if (valor.size() != 1)
        return false;
    for (const CampoNivel& n : CamposNivel())
        if (coluna == QLatin1String(n.coluna))
            return QLatin1String(n.aceitos).contains(valor.at(0));
    return false;
}

ComandoSql SqlListaUsuarios() {
    QStringList colunas;
    // The column names come from the fixed list, never from input.
    for (const CampoNivel& n : CamposNivel())
        colunas << QLatin1String(n.coluna);
    return {QStringLiteral("SELECT codigo, nome, %1, matriz FROM usuarios ORDER BY nome")
                .arg(colunas.join(QLatin1Char(','))),
            {}};
}

ComandoSql SqlFiliaisUsuario(int usuario) {
    // The inner joins drop any link whose user or branch row no longer exists.
    return {QStringLiteral("SELECT L.usuario, L.filial, E.fantasia, L.opcao "
                           "FROM usuarios_empresa L, usuarios U, empresas E "
                           "WHERE L.usuario = U.codigo AND L.filial = E.codigo AND L.usuario = ? "
                           "ORDER BY E.fantasia"),
            {usuario}};
}

bool NomeUsuarioEmUso(const QString& nome, int exceto) {
    // `exceto` lets a user keep its own name when saved. A new user passes 0.
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM usuarios WHERE nome = ? AND codigo <> ? LIMIT 1"),
               {nome, exceto})
        .isValid();
}

std::optional<int> GravaUsuario(const ContextoSessao& ctx, const DadosUsuario& d) {
    const QString nome = NomeGravado(d.nome);
    CamposSql campos = {{QStringLiteral("nome"), nome}};
    // A blank new password leaves the "senha" column out, so an update keeps the stored hash.
    if (!d.senhaNova.isEmpty()) {
        const QString hash = Senha::gera(d.senhaNova);
        // Thrown before the transaction opens, so nothing is written.
        if (hash.isEmpty())
            throw ErroBanco(QStringLiteral("Não foi possível cifrar a senha"), QString());
        campos.append({QStringLiteral("senha"), hash});
    }
    for (const CampoNivel& n : CamposNivel()) {
        const QString c = QLatin1String(n.coluna);
        // A level missing from `d.niveis` is saved as "0".
        campos.append({c, d.niveis.value(c, QStringLiteral("0"))});
    }
    campos.append({QStringLiteral("matriz"), QStringLiteral("N")});
    const bool novo = d.codigo == 0;
    int codigo = d.codigo;
    Transacao t;
    // Only an existing user is compared with the row the screen loaded.
    if (!novo)
        confereUsuarioCarregado(d.carregado);
    // Saves of the same name from different stations wait on each other, so two of them cannot
    // both pass the check below. A name in use returns nullopt before commit.
    Sql::travaAteFimDaTransacao(QStringLiteral("usuarios:nome:") + ChaveTrava(nome));
    if (NomeUsuarioEmUso(nome, d.codigo))
        return std::nullopt;
    if (novo)
        codigo = static_cast<int>(InsereViaConsultaVazia(QStringLiteral("usuarios"), campos));
    else
        AtualizaRegistro(QStringLiteral("usuarios"), campos, QStringLiteral("codigo"), codigo);
    // The audit records "I" for a new user and "A" for a change, with the trimmed name.
    RegistraRastro(ctx, QString::fromLatin1(kRotinaUsuarios),
                   novo ? QStringLiteral("I") : QStringLiteral("A"), nome, 0, 0, QString());
    t.commit();
    return codigo;
}

void ExcluiUsuario(const ContextoSessao& ctx, int codigo, const QString& nome,
                   const RegistroCarregado& carregado) {
    Transacao t;
    // The check, the audit row and both deletes commit together. The user's branch links go with
    // it.
    confereUsuarioCarregado(carregado);
    RegistraRastro(ctx, QString::fromLatin1(kRotinaUsuarios), QStringLiteral("E"), nome, 0, 0, QString());
    Sql::executa(QStringLiteral("DELETE FROM usuarios WHERE codigo = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM usuarios_empresa WHERE usuario = ?"), {codigo});
    t.commit();
}

bool IncluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia) {
    Transacao t;
    // The key forbids a second link; the lock makes a second station wait and find the first one's
    // link instead of failing on the key.
    Sql::travaAteFimDaTransacao(QStringLiteral("usuarios_empresa:%1:%2").arg(usuario).arg(filial));
    // The user and the branch, locked shared until the link is written (data/Referencias.h): one another
    // station deleted since the screen showed it is refused, nothing written.
    Referencias::confere(QStringLiteral("usuarios_empresa"), {{"usuario", usuario}, {"filial", filial}});
    // An existing link returns false before commit.
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM usuarios_empresa WHERE usuario = ? AND filial = ? LIMIT 1"),
            {usuario, filial})
            .isValid())
        return false;
    RegistraRastro(ctx, QString::fromLatin1(kRotinaFiliais), QStringLiteral("I"), nomeUsuario, 0, 0,
                   fantasia);
    InsereViaConsultaVazia(QStringLiteral("usuarios_empresa"),
                           {{QStringLiteral("usuario"), usuario}, {QStringLiteral("filial"), filial}});
    t.commit();
    return true;
}

RegistroCarregado FilialUsuarioCarregada(const QSqlRecord& linha) {
    // A link is identified by the pair of user and branch.
    return RegistroCarregado(QStringLiteral("usuarios_empresa"),
                             QStringList{QStringLiteral("usuario"), QStringLiteral("filial")}, linha);
}

void ExcluiFilialUsuario(const ContextoSessao& ctx, int usuario, const QString& nomeUsuario, int filial,
                         const QString& fantasia, const RegistroCarregado& carregado) {
    Transacao t;
    // Refused when the link no longer matches what the grid showed; nothing is written.
    ConfereCarregado(carregado, mensagemFilialUsuarioAlterada(nomeUsuario, fantasia));
    RegistraRastro(ctx, QString::fromLatin1(kRotinaFiliais), QStringLiteral("E"), nomeUsuario, 0, 0,
                   fantasia);
    Sql::executa(QStringLiteral("DELETE FROM usuarios_empresa WHERE usuario = ? AND filial = ?"),
                 {usuario, filial});
    t.commit();
}

QString AlternaOpcaoFilial(const RegistroCarregado& carregado, const QString& nomeUsuario,
                           const QString& fantasia) {
    // Flips the link's "opcao" column through AlternaSimNao and returns its result; a changed link
    // is refused with the same message as a removal.
    return AlternaSimNao(carregado, QStringLiteral("opcao"),
                         mensagemFilialUsuarioAlterada(nomeUsuario, fantasia));
}

/*
 * Holds the rules of the supplier, producer and employee registry, whose three modes share the
 * `fornecedores` table. Small switches give each mode its caption, its access area and the wording
 * of its refusals. The Sql* functions only build ComandoSql statements for the screen to run.
 * GravaFornecedor collects the columns into a CamposSql list; then, inside one Transacao, it
 * checks the loaded row and the named branch before inserting or updating and writing the
 * "FORNECEDOR" audit row. Deletion, the active toggle and the branch assignment also check the
 * loaded row first. The copy into `clientes` serializes on a lock named by the document.
 */
#include "registries/core/Fornecedores.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Produtores.h"
#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"
#include <QSqlQuery>

namespace {

const char* const kRotinaFornecedores = "FORNECEDOR";

// The check of a change or deletion of the row the screen loaded, named as the screen's mode names it.
void confereFornecedorCarregado(const RegistroCarregado& c, ModoCadastro modo) {
    // The refusal names the row with the mode's wording, so one check serves all three screens.
    ConfereCarregado(c, MensagemRegistroAlterado(c, RegistroDoCadastro(modo)));
}

} // namespace

QString TituloCadastro(ModoCadastro modo) {
    switch (modo) {
    case ModoCadastro::Produtores:
        return QStringLiteral("Cadastro de Produtores/Vendedores");
    case ModoCadastro::Funcionarios:
        return QStringLiteral("Cadastro de Funcionários");
    case ModoCadastro::Fornecedores:
        // The break leaves the return after the switch to serve this mode and any value outside
        // the enum; the two switches below work the same way.
        break;
    }
    return QStringLiteral("Cadastro de Fornecedores");
}

QString AreaCadastro(ModoCadastro modo) {
    switch (modo) {
    case ModoCadastro::Produtores:
        return QString::fromLatin1(Acesso::Cadastro);
    case ModoCadastro::Funcionarios:
        return QString::fromLatin1(Acesso::Rh);
    case ModoCadastro::Fornecedores:
        break;
    }
    return QString::fromLatin1(Acesso::Financeiro);
}

QString RegistroDoCadastro(ModoCadastro modo) {
    switch (modo) {
    case ModoCadastro::Produtores:
        return QStringLiteral("O produtor");
    case ModoCadastro::Funcionarios:
        return QStringLiteral("O funcionário");
    case ModoCadastro::Fornecedores:
        break;
    }
    return QStringLiteral("O fornecedor");
}

// --- Statements -------------------------------------------------------------------------------------

ComandoSql SqlPesquisaFornecedor(OpcaoPesquisa opcao, const QString& texto, bool funcionario) {
    const QString base = QStringLiteral("SELECT * FROM fornecedores");
    // Appended after the LIKE and its escape clause, so only the employee screen's name and
    // trade-name searches use it.
    const QString soFuncionarios = funcionario ? QStringLiteral(" AND situacao <> ''") : QString();
    // Built for every option, though only the LIKE searches bind it: the typed text is normalized
    // as stored and turned by LikeContem into a contains pattern, matched with the EscapeLike
    // clause.
    const QString parcial = LikeContem(NomeGravado(texto));
    switch (opcao) {
    case OpcaoPesquisa::Codigo:
        // Code, CNPJ and CPF bind the text exactly as typed, with no normalization.
        return {base + QStringLiteral(" WHERE codigo = ?"), {texto}};
    case OpcaoPesquisa::Nome:
        return {base + QStringLiteral(" WHERE nome LIKE ?") + EscapeLike + soFuncionarios, {parcial}};
    case OpcaoPesquisa::Fantasia:
        return {base + QStringLiteral(" WHERE fantasia LIKE ?") + EscapeLike + soFuncionarios, {parcial}};
    case OpcaoPesquisa::Cnpj:
        return {base + QStringLiteral(" WHERE cnpj = ?"), {texto}};
    case OpcaoPesquisa::Cpf:
        return {base + QStringLiteral(" WHERE cpf = ?"), {texto}};
    case OpcaoPesquisa::Geral:
        break;
    }
    // Employee "Geral" keeps rows with a `situacao` whose dismissal date is NULL or the zero date,
    // the zero date being what an update writes for an emptied date.
    if (funcionario)
        return {base + QStringLiteral(" WHERE situacao <> ''"
                                      " AND ((dtdemissao IS NULL) OR (dtdemissao = '0000-00-00'))"
                                      " ORDER BY nome LIMIT ?"),
                {LimiteGeralRegistro}};
    return {base + QStringLiteral(" ORDER BY nome LIMIT ?"), {LimiteGeralRegistro}};
}

ComandoSql SqlFornecedorPorDocumento(bool cnpj, const QString& numero) {
    return {cnpj ? QStringLiteral("SELECT * FROM fornecedores WHERE cnpj = ?")
                 : QStringLiteral("SELECT * FROM fornecedores WHERE cpf = ?"),
            {numero}};
}

ComandoSql SqlFornecedoresInativos() {
    return {QStringLiteral("SELECT * FROM fornecedores WHERE ativo = 'N'"), {}};
}

bool EhFuncaoVendedor(const QString& funcao) {
    // The function is normalized as stored, then passed through NomeParaComparar, before the
    // prefix test.
    return NomeParaComparar(NomeGravado(funcao)).startsWith(QLatin1String("VEND"));
}

int GravaFornecedor(const DadosFornecedor& d, std::optional<int> codigo, bool gravaSalario,
                    const ContextoSessao& contexto) {
    // The column takes no empty type: refused on its field before anything is written.
    if (d.tipo.isEmpty())
        throw Recusa(QStringLiteral("Tipo Obrigatório"), QStringLiteral("cbtipo"));
    const bool novo = !codigo.has_value();
    // A new row binds the date as is, since it is added only when valid. An existing row goes
    // through Sql::dataOuZero, so an emptied date is written as the zero date instead of being
    // skipped.
    const auto data = [novo](const QDate& v) { return novo ? QVariant(v) : Sql::dataOuZero(v); };
    const auto texto = [](const QString& v) { return QVariant(v); };

    CamposSql c;
    const auto poe = [&c](const char* coluna, const QVariant& v) { c.append({QLatin1String(coluna), v}); };
    // A new row leaves these columns to their defaults when the form has nothing for them.
    const auto poeSeHouver = [&](const char* coluna, bool houver, const QVariant& v) {
        if (!novo || houver)
            poe(coluna, v);
    };

    poe("tipo", texto(d.tipo));
    poe("cnpj", texto(d.cnpj));
    poe("ie", texto(d.ie));
    poe("im", texto(d.im));
    poe("cpf", texto(d.cpf));
    poe("rg", texto(d.rg));
    // Kept so the audit row carries the same normalized name as the column.
    const QString nome = NomeGravado(d.nome);
    poe("nome", texto(nome));
    poe("fantasia", texto(NomeGravado(d.fantasia)));
    poe("contato", texto(NomeGravado(d.contato)));
    poe("endereco", texto(NomeGravado(d.endereco)));
    poe("bairro", texto(NomeGravado(d.bairro)));
    poe("cidade", texto(d.cidade));
    poe("estado", texto(d.estado));
    poe("cep", texto(d.cep));
    poe("fone1", texto(d.fone1));
    poe("fone2", texto(d.fone2));
    poe("fone3", texto(d.fone3));
    poe("email", texto(d.email));
    poe("homepage", texto(d.homepage));
    poe("obs", texto(d.obs));
    poeSeHouver("dtnasc", d.dtnasc.isValid(), data(d.dtnasc));
    poe("cnh", texto(d.cnh));
    poeSeHouver("dtcnh", d.dtcnh.isValid(), data(d.dtcnh));
    poe("tipocnh", texto(d.tipocnh));
    poe("funcao", texto(NomeGravado(d.funcao)));
    poe("ctps", texto(d.ctps));
    poe("planosaude", texto(d.planosaude));
    poe("situacao", texto(d.situacao));
    poe("apelido", texto(NomeGravado(d.apelido)));
    poeSeHouver("nfilhos", d.nfilhos.has_value(), d.nfilhos.value_or(0));
    poeSeHouver("ndependentes", d.ndependentes.has_value(), d.ndependentes.value_or(0));
    poeSeHouver("dtadmissao", d.dtadmissao.isValid(), data(d.dtadmissao));
    poeSeHouver("dtdemissao", d.dtdemissao.isValid(), data(d.dtdemissao));
    poe("pai", texto(d.pai));
    poe("orgaoemissor", texto(d.orgaoemissor));
    poe("inss_pis", texto(d.inss_pis));
    poe("sexo", texto(d.sexo));
    poeSeHouver("planoconta", !d.planoconta.isEmpty(), texto(d.planoconta));
    poe("mae", texto(d.mae));
    // Without permission, these columns are left out of both insert and update, so a change keeps
    // the stored salary and bonus.
    if (gravaSalario) {
        poe("salario", d.salario.paraDouble());
        poe("premio", d.premio.paraDouble());
    }
    poe("departamento", texto(d.departamento));
    poe("banco", texto(d.banco));
    poe("agencia", texto(d.agencia));
    poe("cc", texto(d.cc));
    // The two flags are stored as "S" or "N".
    poe("tipocc", d.tipocc ? QStringLiteral("S") : QStringLiteral("N"));
    poeSeHouver("empresa", d.empresa.has_value(), d.empresa.value_or(0));
    poe("com2setorPME", d.com2setorPME ? QStringLiteral("S") : QStringLiteral("N"));
    // Written on insert too, with an empty extension as 0, unlike the counts above.
    poe("ramal", d.ramal.value_or(0));
    poe("comR", d.comR.paraDouble());
    poe("vidaR", d.vidaR.paraDouble());

    // The loaded-row check and the branch check run in the same transaction as the write and the
    // audit row.
    Transacao t;
    if (!novo)
        confereFornecedorCarregado(d.carregado, d.modo);
    // The branch the person names, locked shared until it is written (data/Referencias.h): one another
    // station deleted since the screen listed it is refused.
    Referencias::confere(QStringLiteral("fornecedores"),
                         {{"empresa", d.empresa.value_or(0), QString(), QStringLiteral("cbfilial")}});
    int chave = 0;
    if (novo) {
        // The generated key, narrowed to int, becomes the returned code and the code in the audit
        // row.
        chave = int(InsereViaConsultaVazia(QStringLiteral("fornecedores"), c));
    } else {
        chave = *codigo;
        AtualizaRegistro(QStringLiteral("fornecedores"), c, QStringLiteral("codigo"), chave);
    }
    // The audit action is "I" for an insert and "A" for an update, inside the same transaction.
    RegistraRastro(contexto, QLatin1String(kRotinaFornecedores),
                   novo ? QStringLiteral("I") : QStringLiteral("A"), nome, chave);
    t.commit();
    return chave;
}

bool FornecedorComMovimentacao(int codigo) {
    return Referencias::usado(QStringLiteral("fornecedores"), codigo);
}

bool ExcluiFornecedor(int codigo, const QString& historico, const QString& obs,
                      const ContextoSessao& contexto, const RegistroCarregado& carregado, ModoCadastro modo) {
    // A deadlock with writers naming the person rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        // Each attempt opens a fresh transaction; returning false before the commit leaves nothing
        // written.
        Transacao t;
        confereFornecedorCarregado(carregado, modo);
        // Tested after the loaded-row check, so a row changed elsewhere is refused as changed
        // before its movement is looked at.
        if (FornecedorComMovimentacao(codigo))
            return false;
        // The audit row goes in before the delete, and both are committed together.
        RegistraRastro(contexto, QLatin1String(kRotinaFornecedores), QStringLiteral("E"), historico, codigo,
                       0, obs);
        Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo = ?"), {codigo});
        t.commit();
        return true;
    });
}

int RemoveComissoesInativos(const QList<int>& codigos) {
    // One transaction covers the whole list, so each row locked by FOR UPDATE stays locked until
    // the commit.
    Transacao t;
    int removidas = 0;
    for (int codigo : codigos) {
        const QVariant ativo = Sql::valor(
            QStringLiteral("SELECT ativo FROM fornecedores WHERE codigo = ? FOR UPDATE"), {codigo});
        // A row whose `ativo` is no longer "N" is skipped as reactivated, while a code with no row
        // at all still has its commissions removed. Example: with codes {4, 9}, where 4 is now "S"
        // and 9 was deleted, only 9's rows go.
        if (ativo.isValid() && ativo.toString() != QLatin1String("N"))
            continue;
        // numRowsAffected counts this producer's schedule rows across every branch, insurer and
        // product, and adds them to the total.
        removidas += Sql::executa(QStringLiteral("DELETE FROM com_prod_filial WHERE vendedor = ?"), {codigo})
                         .numRowsAffected();
    }
    t.commit();
    return removidas;
}

// --- The form ---------------------------------------------------------------------------------------

bool CopiaFornecedorEmCliente(const DadosFornecedor& d, const ContextoSessao& contexto) {
    // Any text in the CNPJ makes it the document, paired with `ie`, even when a CPF is also
    // filled; an empty CNPJ uses the CPF and `rg`.
    const bool juridica = !d.cnpj.isEmpty();
    const QString documento = juridica ? d.cnpj : d.cpf;
    const QString nome = NomeGravado(d.nome);
    Transacao t;
    // A named lock held to the end of the transaction, so one station's existence check and insert
    // for a document do not interleave with another station's for the same document.
    Sql::travaAteFimDaTransacao(QStringLiteral("clientes:documento:") + documento);
    // An existing client returns before the commit, so nothing is written.
    if (Sql::valorConfirmado(QStringLiteral("SELECT codigo FROM clientes WHERE cnpj_cpf = ? LIMIT 1"),
                             {documento})
            .isValid())
        return false;
    // Contact, address and district go in as held, without NomeGravado, unlike the name and trade
    // name.
    InsereViaConsultaVazia(QStringLiteral("clientes"), {{QStringLiteral("cnpj_cpf"), documento},
                                                        {QStringLiteral("ie_rg"), juridica ? d.ie : d.rg},
                                                        {QStringLiteral("nome"), nome},
                                                        {QStringLiteral("fantasia"), NomeGravado(d.fantasia)},
                                                        {QStringLiteral("contato"), d.contato},
                                                        {QStringLiteral("endereco"), d.endereco},
                                                        {QStringLiteral("bairro"), d.bairro},
                                                        {QStringLiteral("cidade"), d.cidade},
                                                        {QStringLiteral("estado"), d.estado},
                                                        {QStringLiteral("cep"), d.cep},
                                                        {QStringLiteral("fone1"), d.fone1},
                                                        {QStringLiteral("fone2"), d.fone2},
                                                        {QStringLiteral("fone3"), d.fone3},
                                                        {QStringLiteral("email"), d.email},
                                                        {QStringLiteral("homepage"), d.homepage},
                                                        {QStringLiteral("obs"), d.obs}});
    // The audit row carries code 0, since the client's generated key is not captured.
    RegistraRastro(contexto, QStringLiteral("CLIENTE"), QStringLiteral("I"), nome, 0, 0,
                   QStringLiteral("Cliente Inserido Via Cad. Fornecedor"));
    t.commit();
    return true;
}

std::optional<int> DefineFilialProdutor(const RegistroCarregado& produtor, const QString& filial) {
    // Looked up before the transaction opens; when names repeat, the lowest code is taken.
    const QVariant empresa =
        Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE nome = ? ORDER BY codigo LIMIT 1"),
                   {NomeGravado(filial)});
    // No row, or a NULL code, means no branch of that name, and nothing is written.
    if (!empresa.isValid() || empresa.isNull())
        return std::nullopt;
    Transacao t;
    // The producer list's row, `empresa` included, must still be as shown before it is
    // overwritten.
    confereFornecedorCarregado(produtor, ModoCadastro::Produtores);
    // The branch found, locked shared until it is written: one deleted since is none found.
    if (Referencias::ausente(QStringLiteral("fornecedores"), {{"empresa", empresa}}))
        return std::nullopt;
    // The producer's code comes from the list's row, not from anything typed.
    Sql::executa(QStringLiteral("UPDATE fornecedores SET empresa = ? WHERE codigo = ?"),
                 {empresa, produtor.valor(QStringLiteral("codigo"))});
    t.commit();
    return empresa.toInt();
}

QString AlternaAtivoFornecedor(const RegistroCarregado& linha, ModoCadastro modo) {
    // Uses the same wording as the save's refusal in the given mode.
    return AlternaAtivo(linha, MensagemRegistroAlterado(linha, RegistroDoCadastro(modo)));
}

std::optional<QString> NomeDoFornecedor(int codigo) {
    const QVariant nome =
        Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"), {codigo});
    // No row gives nullopt; a found row's name is returned as text.
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString();
}

std::optional<QString> DescricaoDoPlanoConta(const QString& codigo) {
    const QVariant descricao =
        Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo});
    if (!descricao.isValid())
        return std::nullopt;
    return descricao.toString();
}

ComandoSql SqlFornecedorPorNome(const QString& nome) {
    return {QStringLiteral("SELECT * FROM fornecedores WHERE nome = ?"), {NomeGravado(nome)}};
}

ComandoSql SqlFornecedorPorCodigo(int codigo) {
    return {QStringLiteral("SELECT * FROM fornecedores WHERE codigo = ?"), {codigo}};
}

ComandoSql SqlProdutoresFilial() {
    // FUNCAO_PRODUTOR is a string-literal macro joined into the WHERE clause at compile time.
    return {QStringLiteral("SELECT codigo, nome, empresa FROM fornecedores "
                           "WHERE " FUNCAO_PRODUTOR " ORDER BY nome"),
            {}};
}

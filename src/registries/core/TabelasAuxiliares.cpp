/*
 * Holds one fixed definition per auxiliary lookup table (regions, sales origins and channels,
 * entities, administrators, proposal statuses, call-center request types) and runs the grid's
 * statement, the add, the active toggle and the delete against whichever definition is passed.
 * Each definition is built once in a function-local static, starting from base, with usada or
 * venda layering on the link to `seguros`, the in-use refusal and the audit routines. The writing
 * functions read only the definition's fields, so one set of functions serves every table. The add
 * and each delete attempt run in a single transaction.
 */
#include "registries/core/TabelasAuxiliares.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"

namespace {

// The default F12 hint every definition starts with; entidades replaces it with its own text.
const char* const kF12 = "Pressione: F12 para Ativar/Desativar";

// Fills the fields every table shares. The label is "Descrição" only for a column named
// "descricao", "Nome" for any other. The confirmation texts are defaults that callers may
// overwrite afterwards.
DefinicaoTabelaAuxiliar base(const char* titulo, const char* tabela, const char* coluna, const char* campo,
                             int tamanho) {
    DefinicaoTabelaAuxiliar d;
    d.titulo = QString::fromUtf8(titulo);
    d.tabela = QString::fromLatin1(tabela);
    d.colunaNome = QString::fromLatin1(coluna);
    d.nomeCampo = QString::fromLatin1(campo);
    d.rotuloCampo =
        d.colunaNome == QLatin1String("descricao") ? QStringLiteral("Descrição") : QStringLiteral("Nome");
    d.tamanho = tamanho;
    d.textoConfirma = QStringLiteral("Confima Operação?");
    d.tituloConfirma = QStringLiteral("Excluir Item?");
    d.textoF12 = QString::fromUtf8(kF12);
    return d;
}

// A table the proposals use through `seguros`.`colunaSeguros`: a row in use is refused with
// `emUso`; a delete writes the audit routine `rotina`.
DefinicaoTabelaAuxiliar usada(DefinicaoTabelaAuxiliar d, const char* colunaSeguros, const char* emUso,
                              const char* rotina) {
    // `d` arrives by value, so the result of base is extended and returned without touching any
    // other definition.
    d.colunaSeguros = QString::fromLatin1(colunaSeguros);
    d.mensagemEmUso = QString::fromUtf8(emUso);
    d.rotinaExclusao = QString::fromUtf8(rotina);
    return d;
}

// The sales tables ("Origem", "Canal"): "<nome> das Vendas", described rows, the deletion hint.
DefinicaoTabelaAuxiliar venda(const QString& nome, const char* tabela, const char* colunaSeguros,
                              const char* rotina) {
    // The title goes through UTF-8 into base, which decodes it with fromUtf8, so the accents
    // survive; "Origem" gives "Origem das Vendas".
    const QString titulo = nome + QStringLiteral(" das Vendas");
    // Sales tables name their rows by a 50-wide "descricao" column edited in "eddescricao".
    DefinicaoTabelaAuxiliar d = base(titulo.toUtf8().constData(), tabela, "descricao", "eddescricao", 50);
    d.colunaSeguros = QString::fromLatin1(colunaSeguros);
    d.mensagemEmUso = nome + QStringLiteral(" da Venda com Movimentação");
    d.tituloConfirma = QStringLiteral("Excluir ") + nome + QStringLiteral(" da Venda");
    d.rotinaExclusao = QString::fromLatin1(rotina);
    d.dicaExclusao = true;
    return d;
}

} // namespace

namespace TabelasAuxiliares {

const DefinicaoTabelaAuxiliar& regioes() {
    // A function-local static is initialised once, on the first call, and the returned reference
    // stays valid for the whole run.
    static const DefinicaoTabelaAuxiliar d =
        usada(base("Cadastro de Regiões", "regiao", "nome", "ednome", 40), "regiao",
              "Região com Movimentação", "REGIÃO");
    return d;
}

const DefinicaoTabelaAuxiliar& origemVendas() {
    static const DefinicaoTabelaAuxiliar d =
        venda(QStringLiteral("Origem"), "origemvendas", "origemV", "ORIGEM VENDA");
    return d;
}

const DefinicaoTabelaAuxiliar& canalVendas() {
    // The lambda lets a definition built by venda receive extra fields and still end up const.
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = venda(QStringLiteral("Canal"), "canalvendas", "canalV", "CANAL VENDA");
        d.rotinaInclusao = QStringLiteral("CANAL VENDA");
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& entidades() {
    static const DefinicaoTabelaAuxiliar d = [] {
        // An in-use row is checked through "entidade" but carries no mensagemEmUso, so its refusal
        // is silent.
        DefinicaoTabelaAuxiliar d = base("Cadastro de Entidades", "entidades", "nome", "ednome", 40);
        d.colunaSeguros = QStringLiteral("entidade");
        d.textoConfirma = QStringLiteral("Deseja excluir o registro?");
        d.tituloConfirma = QStringLiteral("Quorvel");
        d.confirmaPadraoSim = true;
        d.rotinaInclusao = QStringLiteral("ENTIDADE");
        d.rotinaExclusao = QStringLiteral("ENTIDADE");
        d.dicaExclusao = true;
        d.textoF12 = QStringLiteral("Pressione: F12 para Ativar/Desativar o Produto");
        d.mantemNomeAposExcluir = true;
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& administradoras() {
    static const DefinicaoTabelaAuxiliar d =
        usada(base("Administradoras", "adma", "nome", "ednome", 40), "administradora",
              "Administradora com Movimentação", "ADMA");
    return d;
}

const DefinicaoTabelaAuxiliar& statusProp() {
    static const DefinicaoTabelaAuxiliar d = [] {
        DefinicaoTabelaAuxiliar d = usada(base("Status Propostas", "statusprop", "nome", "ednome", 40),
                                          "status_prop", "Status com Movimentação", "statusprop");
        d.rotinaInclusao = QStringLiteral("STATUS");
        // The Del key path reuses the F12 screen's in-use text and has its own audit routine.
        d.teclaDelete = true;
        d.rotinaExclusaoTecla = QStringLiteral("STATUS");
        d.mensagemEmUsoTecla = d.mensagemEmUso;
        // 7 declined and 8 cancelled, left out of the production, commission, ranking and receivable
        // runs; 10 and 11, left out of some of them. Added again, a status would get another code.
        d.codigosFixos = {7, 8, 10, 11};
        d.mensagemFixo = QStringLiteral("Status Usado pelas Rotinas do Sistema: Não Pode Ser Excluído!");
        return d;
    }();
    return d;
}

const DefinicaoTabelaAuxiliar& tipoSolCall() {
    // Without colunaSeguros, ItemTabelaEmUso answers false without a query. Without
    // rotinaInclusao, an add writes no audit row.
    static const DefinicaoTabelaAuxiliar d =
        base("Tipo de Solicitação - Call Center", "tiposolcall", "nome", "ednome", 40);
    return d;
}

} // namespace TabelasAuxiliares

ComandoSql SqlTabelaAuxiliar(const DefinicaoTabelaAuxiliar& def) {
    // Table and column are passed through IdentificadorSql and no values are bound; SELECT * hands
    // the grid every column, including the one AlternaAtivo toggles.
    return {QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                .arg(IdentificadorSql(def.tabela), IdentificadorSql(def.colunaNome)),
            {}};
}

bool AdicionaItemTabela(const DefinicaoTabelaAuxiliar& def, const QString& texto, const QString& operador) {
    // Capitalised first, then trimmed and cut to `tamanho`: "  norte " becomes "NORTE". A text
    // that is blank after trimming returns false before any transaction opens.
    const QString valor = NomeGravado(texto.toUpper(), def.tamanho);
    if (valor.isEmpty())
        return false;
    // Every return before commit leaves the transaction uncommitted, so a duplicate name writes
    // nothing.
    Transacao t;
    // Serialised per name with every other station adding to this table; the name must match exactly:
    // letter case and accents count.
    Sql::travaAteFimDaTransacao(QStringLiteral("tabela:") + def.tabela + QLatin1Char(':') + valor);
    // The binary collation compares bytes, so "NORTE" and "NÓRTE" count as different names.
    if (Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM %1 WHERE %2 COLLATE utf8mb4_bin = ? LIMIT 1")
                                 .arg(IdentificadorSql(def.tabela), IdentificadorSql(def.colunaNome)),
                             {valor})
            .isValid())
        return false;
    // The audit row and the insert share the transaction and are committed together.
    if (!def.rotinaInclusao.isEmpty())
        RegistraRastro(operador, def.rotinaInclusao, QStringLiteral("I"), valor);
    InsereViaConsultaVazia(def.tabela, {{def.colunaNome, valor}});
    t.commit();
    return true;
}

void ConfereExclusaoItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo) {
    // The Recusa carries mensagemFixo and an empty second text. For statusProp, codes 7, 8, 10 and
    // 11 stop here.
    if (def.codigosFixos.contains(codigo))
        throw Recusa(def.mensagemFixo, QString(), Recusa::Icone::Aviso);
}

QString AlternaAtivoItemTabela(const DefinicaoTabelaAuxiliar& def, const RegistroCarregado& linha) {
    // The refusal names the row with the label "O registro" and the value of the name column read
    // from the loaded row.
    return AlternaAtivo(linha, MensagemRegistroAlterado(linha, QStringLiteral("O registro"), def.colunaNome));
}

bool ItemTabelaEmUso(const DefinicaoTabelaAuxiliar& def, int codigo) {
    // colunaSeguros is used only as a switch here; Referencias::usado receives the table and the
    // code, not that column.
    if (def.colunaSeguros.isEmpty())
        return false;
    return Referencias::usado(def.tabela, codigo);
}

bool ExcluiItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo, const QString& texto,
                      const QString& rotina, const QString& operador, const RegistroCarregado& carregado) {
    // Fixed codes cannot change between attempts, so they are checked once, before the retry loop.
    ConfereExclusaoItemTabela(def, codigo);
    // A deadlock with writers naming the row rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        // Each attempt opens a fresh transaction and runs every check again, so a retried delete
        // compares against the state current at that moment.
        Transacao t;
        ConfereCarregado(carregado,
                         MensagemRegistroAlterado(carregado, QStringLiteral("O registro"), def.colunaNome));
        // The loaded-row check comes first, so a row changed elsewhere is refused even when it is
        // also in use. An in-use row returns false before commit.
        if (ItemTabelaEmUso(def, codigo))
            return false;
        // The routine comes from the caller, not from `def`, and `texto` is recorded as given.
        RegistraRastro(operador, rotina, QStringLiteral("E"), texto);
        Sql::executa(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(IdentificadorSql(def.tabela)),
                     {codigo});
        t.commit();
        return true;
    });
}

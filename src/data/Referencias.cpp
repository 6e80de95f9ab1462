/*
 * Holds the program's declared map of which columns name which record tables, and checks a
 * writer's named codes against it. registros lists each record table with its key columns and a
 * list of column names, in the order writers lock records. referencias gives each naming column
 * its record, what that record's delete does with it, a message label and a reason; naoConferidas
 * gives key-like columns left unchecked. usado tells a delete whether a Recusa column still names
 * a code. ausente sorts a writer's codes into lock order and checks each; confere and
 * confereNoInicio throw for the first missing.
 */
#include "data/Referencias.h"

#include "data/RegistroCarregado.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "routines/Recusa.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace Referencias {

namespace {

// Splits at commas without trimming, so "seguro,favorecido" gives ["seguro", "favorecido"];
// referencia() compares these lists exactly and in order, so a blank after a comma would stay part
// of the name.
QStringList colunas(const char* texto) {
    return QString::fromLatin1(texto).split(QLatin1Char(','));
}

// What the deletes that keep the rows naming a record look at, in the words the lists below repeat.
constexpr const char* kPropostaMantem =
    "the delete of a proposal or a policy leaves its notes, its claims and its producer entries";
// These texts become the porque of the entries below, one text shared by every entry the same
// reason covers; ref() and naoConferidas read them as UTF-8.
constexpr const char* kPropostaRemove =
    "the delete of a company or individual proposal removes its titulars' and dependants' links with it";
constexpr const char* kSeguradoMantem =
    "the insured persons' delete (Clientes Seguros Auto) looks at proposals and producer entries only";
constexpr const char* kClienteMantem = "the clients' and insurers' delete looks at receivables, producer "
                                       "entries, proposals and products only";
constexpr const char* kFornecedorMantem = "the people registry's delete looks at the proposals' sellers, "
                                          "the payables and the producer entries only";
constexpr const char* kProdutoMantem = "the product's delete looks at the proposals only";
constexpr const char* kFilialMantem = "the branch's delete looks at receivables and payables only";
constexpr const char* kContaMantem =
    "an account's delete keeps the movements, documents, entries and year rows that name it";
constexpr const char* kPlanoMantem = "a chart code's delete keeps the rows that name it";
constexpr const char* kParametroMantem =
    "a delete of a producer or an account the parameters name leaves the parameter; what uses it checks it";
constexpr const char* kNuncaExcluido = "the program deletes none of its rows";
constexpr const char* kChave = "a key the writer of the row it names writes beside it, in the same "
                               "transaction and under that row's lock; its reversal finds it by that key";
constexpr const char* kGatilho = "kept by the database's triggers from the row it copies";
constexpr const char* kNinguemGrava = "no screen or import writes it; it keeps what old rows came with";
constexpr const char* kContato = "the name of a person to talk to, typed as text";
constexpr const char* kBancario =
    "a bank's, branch's, account's or cheque's number as the bank gives it, typed";
constexpr const char* kNumero =
    "a number or a mark of the row's own (a count, an age, days, an installment's or a registration number)";
constexpr const char* kProximoNumero = "the last number handed out of a numbering, taken atomically";
constexpr const char* kContabil = "the office's accounting system's code, kept for its bookkeeping; no table "
                                  "of the program holds it";

// Builds one Referencia from literals: table and column names as Latin-1, label and reason as
// UTF-8 because labels carry accents ("Funcionário", "Região"). feminino and porque default to
// false and empty; every Recusa entry leaves the reason empty.
Referencia ref(const char* tabela, const char* cols, const char* registro, AoExcluir aoExcluir,
               const char* rotulo, bool feminino = false, const char* porque = "") {
    return {QString::fromLatin1(tabela), colunas(cols), QString::fromLatin1(registro), aoExcluir,
            QString::fromUtf8(rotulo),   feminino,      QString::fromUtf8(porque)};
}

// Linear scan for the entry with this exact table and this exact column list, order included;
// ausente treats a null as a program fault (logic_error), so every combination a writer passes
// must be declared in referencias().
const Referencia* referencia(const QString& tabela, const QStringList& cols) {
    for (const Referencia& r : referencias())
        if (r.tabela == tabela && r.colunas == cols)
            return &r;
    return nullptr;
}

// The record's index in registros(), which is its place in the lock order; a table not listed gets
// the list's size and so sorts after every listed record.
int posicao(const QString& tabela) {
    const QList<Registro>& l = registros();
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).tabela == tabela)
            return i;
    return int(l.size());
}

} // namespace

// One static list built on the first call. ausente looks up the Registro of each reference's
// registro and uses it without a null check, so every registro named in referencias() is listed
// here.
const QList<Registro>& registros() {
    // The order writers lock the records they name in: the proposal, then the persons it covers, then the
    // registries. A writer that also changes one of these rows (a proposal's save, its holder's) locks it
    // for update first, in this same order.
    static const QList<Registro> l = {
        {QStringLiteral("seguros"),
         {QStringLiteral("codigo")},
         {QStringLiteral("seguro"), QStringLiteral("producao")}},
        {QStringLiteral("seguros_idclientes"), {QStringLiteral("seguro"), QStringLiteral("favorecido")}, {}},
        {QStringLiteral("seguros_clientes"),
         {QStringLiteral("codigo")},
         {QStringLiteral("segurado"), QStringLiteral("favorecido"), QStringLiteral("terceiro"),
          QStringLiteral("cliente")}},
        {QStringLiteral("clientes"),
         {QStringLiteral("codigo")},
         {QStringLiteral("cliente"), QStringLiteral("seguradora")}},
        {QStringLiteral("fornecedores"),
         {QStringLiteral("codigo")},
         {QStringLiteral("vendedor"), QStringLiteral("fornecedor"), QStringLiteral("produtor"),
          QStringLiteral("funcionario"), QStringLiteral("GerGeralAut"), QStringLiteral("GerSetorAut")}},
        // The account and the chart code a payment names come before the branch its payable names: a
        // producer's debit paid by cheque names the account in its entry, then the branch in its payable.
        {QStringLiteral("contascorrente"),
         {QStringLiteral("conta")},
         {QStringLiteral("conta"), QStringLiteral("ContaCorrente"), QStringLiteral("ContaCaixa"),
          QStringLiteral("ContaBanco")}},
        {QStringLiteral("planocontas"),
         {QStringLiteral("codigo")},
         {QStringLiteral("planoconta"), QStringLiteral("planojuros"), QStringLiteral("plconta")}},
        {QStringLiteral("produtos"), {QStringLiteral("codigo")}, {QStringLiteral("produto")}},
        {QStringLiteral("empresas"),
         {QStringLiteral("codigo")},
         {QStringLiteral("empresa"), QStringLiteral("filial"), QStringLiteral("corretora")}},
        {QStringLiteral("statusprop"), {QStringLiteral("codigo")}, {QStringLiteral("status_prop")}},
        {QStringLiteral("regiao"), {QStringLiteral("codigo")}, {QStringLiteral("regiao")}},
        {QStringLiteral("canalvendas"), {QStringLiteral("codigo")}, {QStringLiteral("canalV")}},
        {QStringLiteral("origemvendas"), {QStringLiteral("codigo")}, {QStringLiteral("origemV")}},
        {QStringLiteral("entidades"), {QStringLiteral("codigo")}, {QStringLiteral("entidade")}},
        {QStringLiteral("adma"), {QStringLiteral("codigo")}, {QStringLiteral("administradora")}},
        {QStringLiteral("tiposolcall"), {QStringLiteral("codigo")}, {QStringLiteral("tiposol")}},
        {QStringLiteral("formapagto"),
         {QStringLiteral("codigo")},
         {QStringLiteral("formapgtoA"), QStringLiteral("formapagto")}},
        {QStringLiteral("usuarios"), {QStringLiteral("codigo")}, {QStringLiteral("usuario")}},
        // The money rows other rows name by key (a payment's, a settlement's): written with them.
        {QStringLiteral("conta_produtor"), {QStringLiteral("codigo")}, {QStringLiteral("lancamento")}},
        {QStringLiteral("financeiro"), {QStringLiteral("codigo")}, {QStringLiteral("movimento")}},
        {QStringLiteral("docpagar"), {QStringLiteral("cod")}, {}},
        {QStringLiteral("docreceber"), {QStringLiteral("cod")}, {}},
    };
    return l;
}

// Each entry is one column, or column pair, of a table that holds a record's code. Only the Recusa
// entries make usado refuse a delete; every entry, whatever its AoExcluir, lets confere check that
// column's code and supplies the label and feminino flag of its messages.
const QList<Referencia>& referencias() {
    using A = AoExcluir;
    // referencia() returns the first entry matching table and columns, so each pair appears once.
    // seguros_idterceiros shows two lists on one table: "favorecido" alone names seguros_clientes
    // (Titular), while "seguro,favorecido" together names the titular's link row in
    // seguros_idclientes.
    static const QList<Referencia> l = {
        // A proposal or a policy.
        ref("seguros_idclientes", "seguro", "seguros", A::Remove, "Seguro", false, kPropostaRemove),
        ref("seguros_idterceiros", "seguro", "seguros", A::Remove, "Seguro", false, kPropostaRemove),
        ref("historico_seguros", "seguro", "seguros", A::Mantem, "Seguro", false, kPropostaMantem),
        ref("sinistros", "seguro", "seguros", A::Mantem, "Seguro", false, kPropostaMantem),
        ref("conta_produtor", "producao", "seguros", A::Mantem, "Seguro", false, kPropostaMantem),
        // A titular's link to a company contract, named by its dependants' links (on an individual
        // proposal `favorecido` is the holder, linked by no such row).
        ref("seguros_idterceiros", "seguro,favorecido", "seguros_idclientes", A::Mantem, "Titular", false,
            "a titular's removal from the contract leaves its dependants' links"),
        // An insured person.
        ref("seguros", "segurado", "seguros_clientes", A::Recusa, "Segurado"),
        ref("conta_produtor", "segurado", "seguros_clientes", A::Recusa, "Segurado"),
        ref("seguros_idclientes", "favorecido", "seguros_clientes", A::Mantem, "Titular", false,
            kSeguradoMantem),
        ref("seguros_idterceiros", "favorecido", "seguros_clientes", A::Mantem, "Titular", false,
            kSeguradoMantem),
        ref("seguros_idterceiros", "terceiro", "seguros_clientes", A::Mantem, "Dependente", false,
            kSeguradoMantem),
        ref("segurosauto", "cliente", "seguros_clientes", A::Mantem, "Cliente", false,
            "a client's delete keeps its vehicles"),
        ref("callcenter", "cliente", "seguros_clientes", A::Mantem, "Cliente", false, kSeguradoMantem),
        // A client or an insurer.
        ref("docreceber", "cliente", "clientes", A::Recusa, "Cliente"),
        ref("conta_produtor", "seguradora", "clientes", A::Recusa, "Seguradora", true),
        ref("seguros", "seguradora", "clientes", A::Recusa, "Seguradora", true),
        ref("produtos", "seguradora", "clientes", A::Recusa, "Seguradora", true),
        ref("segurosauto", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("callcenter", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("control_propostas", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("metas_campanha", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("incexc", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("com_prod_filial", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("com_segur_corretora", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        ref("com_seguradora_corr", "seguradora", "clientes", A::Mantem, "Seguradora", true, kClienteMantem),
        // A producer, a payee, an employee.
        ref("seguros", "vendedor", "fornecedores", A::Recusa, "Produtor"),
        ref("docpagar", "fornecedor", "fornecedores", A::Recusa, "Fornecedor"),
        ref("conta_produtor", "vendedor", "fornecedores", A::Recusa, "Produtor"),
        ref("seguros", "produtor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("segurosauto", "vendedor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("callcenter", "vendedor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("control_propostas", "vendedor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("com_prod_filial", "vendedor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("docreceber", "vendedor", "fornecedores", A::Mantem, "Produtor", false, kFornecedorMantem),
        ref("emprestimos", "funcionario", "fornecedores", A::Mantem, "Funcionário", false, kFornecedorMantem),
        ref("faltasfunc", "funcionario", "fornecedores", A::Mantem, "Funcionário", false, kFornecedorMantem),
        ref("horasextras", "funcionario", "fornecedores", A::Mantem, "Funcionário", false, kFornecedorMantem),
        // A product.
        ref("seguros", "produto", "produtos", A::Recusa, "Produto"),
        ref("callcenter", "produto", "produtos", A::Mantem, "Produto", false, kProdutoMantem),
        ref("com_prod_filial", "produto", "produtos", A::Mantem, "Produto", false, kProdutoMantem),
        // A branch.
        ref("docreceber", "empresa", "empresas", A::Recusa, "Filial", true),
        ref("docpagar", "empresa", "empresas", A::Recusa, "Filial", true),
        ref("seguros", "empresa", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("callcenter", "empresa", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("conta_produtor", "corretora", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("financeiro", "empresa", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("contascorrente", "empresa", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("fornecedores", "empresa", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("com_prod_filial", "filial", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("com_segur_corretora", "filial", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("usuarios", "filial", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        ref("usuarios_empresa", "filial", "empresas", A::Mantem, "Filial", true, kFilialMantem),
        // The lookup tables.
        ref("seguros", "status_prop", "statusprop", A::Recusa, "Status"),
        ref("seguros", "regiao", "regiao", A::Recusa, "Região", true),
        ref("seguros", "canalV", "canalvendas", A::Recusa, "Canal da Venda"),
        ref("seguros", "origemV", "origemvendas", A::Recusa, "Origem da Venda", true),
        ref("callcenter", "origem", "origemvendas", A::Mantem, "Origem da Venda", true,
            "the sales origin's delete looks at the proposals only"),
        ref("seguros", "entidade", "entidades", A::Recusa, "Entidade", true),
        ref("seguros", "administradora", "adma", A::Recusa, "Administradora", true),
        ref("control_propostas", "administradora", "adma", A::Mantem, "Administradora", true,
            "the administrator's delete looks at the proposals only"),
        ref("callcenter", "tiposol", "tiposolcall", A::Mantem, "Tipo de Solicitação", false, kNuncaExcluido),
        ref("seguros", "formapgtoA", "formapagto", A::Mantem, "Forma de Pagamento", true, kNuncaExcluido),
        ref("callcenter", "formapagto", "formapagto", A::Mantem, "Forma de Pagamento", true, kNuncaExcluido),
        // An account and a chart code.
        ref("financeiro", "conta", "contascorrente", A::Mantem, "Conta", true, kContaMantem),
        ref("contascorrente_saldo", "conta", "contascorrente", A::Mantem, "Conta", true, kContaMantem),
        ref("conta_produtor", "conta", "contascorrente", A::Mantem, "Conta", true, kContaMantem),
        ref("docreceber", "conta", "contascorrente", A::Mantem, "Conta", true, kContaMantem),
        ref("docpagar", "conta", "contascorrente", A::Mantem, "Conta", true, kContaMantem),
        ref("financeiro", "planoconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("docreceber", "planoconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("docreceber", "planojuros", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("docpagar", "planoconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("docpagar", "planojuros", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("docpagar", "plconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("clientes", "planoconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        ref("fornecedores", "planoconta", "planocontas", A::Mantem, "Plano de Contas", false, kPlanoMantem),
        // The parameters: the form's save confirms what they name; a delete since keeps the code (the
        // anticipation tells when it names no producer, the commission runs pass over one it does not
        // name, the screens that use an account check it when they do).
        ref("parametros", "ContaCaixa", "contascorrente", A::Mantem, "Conta", true, kParametroMantem),
        ref("parametros", "ContaBanco", "contascorrente", A::Mantem, "Conta", true, kParametroMantem),
        ref("parametros", "GerGeralAut", "fornecedores", A::Mantem, "Produtor", false, kParametroMantem),
        ref("parametros", "GerSetorAut", "fornecedores", A::Mantem, "Produtor", false, kParametroMantem),
        // A user.
        ref("usuarios_empresa", "usuario", "usuarios", A::Remove, "Usuário", false,
            "the user's delete removes its branch links with it"),
    };
    return l;
}

// Columns that may look like keys by name or type but hold no checked key, each with its reason.
// The list is built once: the single-column entries first, then the groups v expands, one entry
// per column.
const QList<NaoConferida>& naoConferidas() {
    // Wraps one table, column and reason; the reason is read as UTF-8, as in ref().
    const auto n = [](const char* tabela, const char* coluna, const char* porque) {
        return NaoConferida{QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                            QString::fromUtf8(porque)};
    };
    static const QList<NaoConferida> l = {
        n("lancamento_pagamento", "lancamento", kChave),
        n("lancamento_pagamento", "movimento", kChave),
        n("lancamento_pagamento", "docpagar", kChave),
        n("pagamento_produtor", "vendedor", kChave),
        n("pagamento_produtor", "movimento", kChave),
        n("pagamento_produtor", "lancamento", kChave),
        n("lancamento_quitado", "lancamento", kChave),
        n("lancamento_quitado", "pagamento", kChave),
        n("comissao_callcenter", "lancamento", kChave),
        n("comissao_callcenter", "vendedor", kChave),
        n("comissao_callcenter", "corretora", kChave),
        n("baixa_movimento", "movimento", kChave),
        n("seguros_clientes_grama", "segurado", kGatilho),
        n("seguros_empresa_nome", "seguro", kGatilho),
        n("seguros_empresa_nome", "segurado", kGatilho),
        n("seguros_empresa_grama", "seguro", kGatilho),
        n("curvaabc", "vendedor", "a scratch table, emptied and filled again by each run that uses it"),
        n("encargos_alvo", "cliente",
          "the receivables' charges computation's own row: the client filter of the search it ran for"),
        n("rastro", "favorecido", "the audit trail keeps what each operation named, whatever it names now"),
        n("centrocusto", "favorecido",
          "the payee of the payable the line splits, which that payable (locked by its settlement) keeps "
          "from being deleted"),
        n("docreceber", "ContaCorrente",
          "the cheque's bank account number as typed, beside `banco` and `ag`"),
        n("docpagar", "ContaCorrente", "the cheque's bank account number as typed, beside `banco` and `ag`"),
        n("parametros", "ContaCorrente", "a parameter: the screens that use it check it when they do"),
        n("faltasfunc", "cliente", kNinguemGrava),
        n("clientes", "empresa", kNinguemGrava),
        // The settled document's key and its remainder's, written by the settlement beside its movement.
        n("baixa_movimento", "documento", kChave),
        n("baixa_movimento", "resto", kChave),
        n("fornecedores", "ultvenda", kNinguemGrava),
        n("contascorrente", "contacorrented", "the check digit of the bank's account number"),
        n("encargos_alvo", "ordem", "the charges computation's own bookkeeping of the rows it reads"),
        n("encargos_alvo", "escrita", "the charges computation's own bookkeeping of the rows it reads"),
        n("encargos_alvo", "calcula", "the charges computation's own bookkeeping of the rows it reads"),
        n("docreceber", "encargos_pendentes", "a mark that the overdue charges are to be computed again"),
    };
    // The columns that may hold a key by their name or type and hold none, several of a table at once.
    const auto v = [](const char* tabela, const char* cols, const char* porque) {
        // Expands one comma list, e.g. ("docpagar", "banco,cheque") into two entries sharing the
        // reason.
        QList<NaoConferida> r;
        for (const QString& c : colunas(cols))
            r << NaoConferida{QString::fromLatin1(tabela), c, QString::fromUtf8(porque)};
        return r;
    };
    // Built once from l and the groups; l is static too, so later calls return this same list
    // without building either again.
    static const QList<NaoConferida> todas =
        l + v("clientes", "contato", kContato) + v("empresas", "contato", kContato) +
        v("fornecedores", "contato", kContato) + v("parametros", "contato", kContato) +
        v("seguros_clientes", "contato", kContato) + v("seguros_clientes", "matricula", kNumero) +
        v("contascorrente", "carteira,convenio,banco,agencia,contacorrente", kBancario) +
        v("docpagar", "banco,cheque", kBancario) + v("docreceber", "banco,cheque", kBancario) +
        v("conta_produtor", "ncheque", kBancario) + v("clientes", "contacontabil", kContabil) +
        v("fornecedores", "contacontabil", kContabil) + v("clientes", "dias", kNumero) +
        v("callcenter", "vidas", kNumero) + v("conta_produtor", "parcelas", kNumero) +
        v("control_propostas", "numero", kNumero) + v("docreceber", "parc", kNumero) +
        v("fornecedores", "nfilhos,ndependentes,ramal", kNumero) + v("incexc", "idade", kNumero) +
        v("metas_campanha", "qtd_propostas,vidas", kNumero) +
        v("parametros", "diasprotesto,atraso,diasPM", kNumero) +
        v("parametros", "recibo,numero,pedido,solicitacaoc,requisicaom,orcamento,proposta", kProximoNumero) +
        v("seguros", "v18,v23,v28,v33,v38,v43,v48,v53,v58,v59,reembolso,parcA", kNumero);
    return todas;
}

// Linear lookup by table name; null for a table not in registros(), which usado turns into a
// logic_error.
const Registro* registro(const QString& tabela) {
    for (const Registro& r : registros())
        if (r.tabela == tabela)
            return &r;
    return nullptr;
}

// Tells a delete whether it must be refused, counting only the Recusa references to this table.
// For "produtos" only seguros.produto is passed, so a product named only by callcenter or
// com_prod_filial (both Mantem) is not in use.
bool usado(const QString& tabela, const QVariant& codigo) {
    const Registro* r = registro(tabela);
    // Asking about an undeclared table is a program fault, not a database answer.
    if (!r)
        throw std::logic_error("registro não declarado: " + tabela.toStdString());
    QList<RegistroEmUso::Uso> usos;
    // Remove and Mantem references are skipped: their rows do not stop the delete.
    for (const Referencia& u : referencias())
        if (u.registro == tabela && u.aoExcluir == AoExcluir::Recusa)
            usos << RegistroEmUso::Uso{u.tabela, u.colunas};
    // The single code is bound against the record's key columns, together with every collected
    // (table, columns) pair.
    return RegistroEmUso::usado(tabela, r->chave, {codigo}, usos);
}

namespace {

// One named code, with its place in the lock order (ordem, from posicao) and the declared
// reference it matched, so the sort needs no further lookups. It points into the caller's list and
// into the static referencias(), both of which outlive it.
struct NomeadoNaOrdem {
    int ordem;
    const Referencia* ref;
    const Nomeado* nomeado;
};

// The place of each text key among the keys `itens` name of one record table, as the key column
// compares them: in utf8mb4_unicode_ci (what tst_referencias holds every text key of a record to),
// letter case, accents and blanks at the end aside, as the server ranks the texts in that collation.
// Texts it takes for one ("a0001" and "A0001", "CÇ" and "cc") get one place. Only a table named by two
// different texts asks the server, once. Throws ErroBanco.
QHash<QString, int> ordemComoAsChaves(const QList<NomeadoNaOrdem>& itens) {
    // Maps each text to its dense rank within its table; the texts of a table that is not queried
    // are absent, so the sort reads 0 for them.
    QHash<QString, int> r;
    // Distinct text keys per record position, in the order first met.
    QHash<int, QStringList> porTabela;
    for (const NomeadoNaOrdem& i : itens) {
        const QVariant& v = i.nomeado->valores.first();
        // Only the first value of each key orders, and only text values are gathered; contains()
        // compares with case, so "a0001" and "A0001" both enter and the server decides they are
        // one.
        if (v.typeId() == QMetaType::QString && !porTabela[i.ordem].contains(v.toString()))
            porTabela[i.ordem] << v.toString();
    }
    for (auto it = porTabela.constBegin(); it != porTabela.constEnd(); ++it) {
        const QStringList& textos = it.value();
        // A table with one distinct text needs no ranking: its items compare equal and stable_sort
        // keeps their given order.
        if (textos.size() < 2)
            continue;
        // Each text by its place in the list given; equal texts in the collation share a rank.
        QStringList linhas;
        QVariantList valores;
        for (int k = 0; k < textos.size(); ++k) {
            // One row per text, with k its index in textos so that each result maps back by
            // position: for ["b", "A0001", "a0001"] the rows are (0,'b'), (1,'A0001'),
            // (2,'a0001').
            linhas << QStringLiteral(
                          "SELECT %1 AS i, CONVERT(? USING utf8mb4) COLLATE utf8mb4_unicode_ci AS t")
                          .arg(k);
            valores << textos.at(k);
        }
        // DENSE_RANK gives texts equal in the collation one rank and leaves no gap after them:
        // 'A0001' and 'a0001' both get 1, and 'b' gets 2.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT i, DENSE_RANK() OVER (ORDER BY t) FROM (") +
                                       linhas.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") x"),
                                   valores);
        // Each row's i finds its text again; r is keyed by the text alone, across tables.
        while (q.next())
            r.insert(textos.at(q.value(0).toInt()), q.value(1).toInt());
    }
    return r;
}

} // namespace

// Returns the first named code, in lock order, that has no row in its record table and is not
// marked semCadastro; nullopt when every code exists.
std::optional<Nomeado> ausente(const QString& tabela, const QList<Nomeado>& nomeados) {
    QList<NomeadoNaOrdem> itens;
    for (const Nomeado& n : nomeados) {
        // Every (table, columns) a writer passes must be declared, whatever its AoExcluir; an
        // undeclared one throws before any code is checked.
        const Referencia* r = referencia(tabela, n.colunas);
        if (!r)
            throw std::logic_error("referência não declarada: " + tabela.toStdString() + "." +
                                   n.colunas.join(QLatin1Char(',')).toStdString());
        // The order comes from the referenced record, not from the writer's table: a proposal's
        // code sorts before a person's, and a person's before a registry's.
        itens << NomeadoNaOrdem{posicao(r->registro), r, &n};
    }
    // One order for every writer: the records' order, and within a table the keys' (a lock of one row
    // of a table never waits for a lock of another row of it taken by a writer that waits for this one).
    // A key of text (an account) is ordered as its column compares it, so that two writers naming one
    // account in another case ("a0001", "A0001") lock it at the same place.
    const QHash<QString, int> ordemDosTextos = ordemComoAsChaves(itens);
    // Stable, so items of one record with equal keys keep the caller's order: two dependants'
    // links of one proposal are compared only by seguro.
    std::stable_sort(itens.begin(), itens.end(), [&](const NomeadoNaOrdem& a, const NomeadoNaOrdem& b) {
        if (a.ordem != b.ordem)
            return a.ordem < b.ordem;
        const QVariant& x = a.nomeado->valores.first();
        const QVariant& y = b.nomeado->valores.first();
        // A text key is compared by its collation rank from ordemComoAsChaves; numeric keys by
        // their 64-bit value, so 9 comes before 10.
        if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
            return ordemDosTextos.value(x.toString()) < ordemDosTextos.value(y.toString());
        return x.toLongLong() < y.toLongLong();
    });
    // The checks run in sorted order and take the row locks the ordering above is for. The loop
    // stops at the first missing code, so no code after it is checked.
    for (const NomeadoNaOrdem& i : itens) {
        const Registro* reg = registro(i.ref->registro);
        // semCadastro lets a writer name a code that may have no row; that code is still checked
        // in its place in the order, but only a missing code without the mark is returned.
        if (!RegistroEmUso::existe(reg->tabela, reg->chave, i.nomeado->valores) && !i.nomeado->semCadastro)
            return *i.nomeado;
    }
    return std::nullopt;
}

// Throws RegistroExcluido for a code that is missing at save time. The message is the caller's own
// mensagem when it gave one, otherwise the one RegistroEmUso builds from the reference's label,
// the last key value and feminino; campo goes with it either way.
void confere(const QString& tabela, const QList<Nomeado>& nomeados) {
    const std::optional<Nomeado> n = ausente(tabela, nomeados);
    if (!n)
        return;
    if (!n->mensagem.isEmpty())
        throw RegistroExcluido(n->mensagem, n->campo);
    const Referencia* r = referencia(tabela, n->colunas);
    // valores.last() is the code shown: for a titular link (seguro, favorecido) it is the
    // favorecido's code, under the label "Titular".
    throw RegistroExcluido(RegistroEmUso::mensagemExcluido(r->rotulo, n->valores.last(), r->feminino),
                           n->campo);
}

// The same check, reported as a Recusa with the not-registered message built from the label, the
// last key value and feminino; unlike confere, it never uses a Nomeado's own mensagem.
void confereNoInicio(const QString& tabela, const QList<Nomeado>& nomeados) {
    const std::optional<Nomeado> n = ausente(tabela, nomeados);
    if (!n)
        return;
    const Referencia* r = referencia(tabela, n->colunas);
    // A missing seguros.segurado of 12 gives the message built for the label "Segurado", the value
    // 12 and feminino false.
    throw Recusa(RegistroEmUso::mensagemNaoCadastrado(r->rotulo, n->valores.last(), r->feminino), n->campo);
}

} // namespace Referencias

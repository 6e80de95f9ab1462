/*
 * Backs the auto client and vehicle screens: it inserts, changes and deletes seguros_clientes and
 * segurosauto rows, builds the searches that feed their grids, and lists a client's dossier PDFs.
 * Writes run inside a Transacao, and each one adds an audit row through RegistraRastro before
 * commit. Changes and deletions first compare the row as the screen loaded it (RegistroCarregado)
 * with the stored one. Vehicle inserts and changes also lock, shared, the client, seller and
 * insurer they name. Searches return SQL text plus bound values for the caller to run, and
 * LeVeiculo builds the loaded row that a later vehicle change or deletion compares.
 */
#include "ClientesAuto.h"

#include "access/Rastro.h"
#include "data/ChaveTrava.h"
#include "data/ConfigBanco.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "production/pme/core/EnderecoSegurado.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace ClientesAuto {

namespace {

// These are the audit routine names: client writes use CLIENTE/AUTO, vehicle inserts and changes
// use AUTOS, and vehicle deletion uses SEGURO.
const QString kRotinaCliente = QStringLiteral("CLIENTE/AUTO");
const QString kRotinaVeiculo = QStringLiteral("AUTOS");
const QString kRotinaExclusaoVeiculo = QStringLiteral("SEGURO");

// The checks of a change or deletion of the client or vehicle the screen loaded.
void confereClienteAutoCarregado(const RegistroCarregado& c) {
    ConfereCarregado(c, MensagemRegistroAlterado(c, QStringLiteral("O cliente")));
}
// The refusal names the vehicle by the policy number held in the loaded row.
void confereVeiculoCarregado(const RegistroCarregado& c) {
    ConfereCarregado(c,
                     MensagemAlteradoEmOutraEstacao(QStringLiteral("O veículo da apólice ") +
                                                    c.valor(QStringLiteral("apolice")).toString().trimmed()));
}

// The column list shared by the client searches. It ends in a space so that a WHERE or ORDER BY
// can follow directly.
const QString kColunasCliente = QStringLiteral(
    "SELECT codigo, cnpj_cpf, nome, endereco, bairro, cep, dtnasc, cidade, estado, email, fone1, fone2, "
    "fone3, sexo, rg, emissaorg, orgaorg FROM seguros_clientes ");

// Named arguments for both the insert and the change procedures. Every text goes through Cabe with
// its column width (for example CNPJ/CPF 14, name 70, state 2), and names, address and district go
// through NomeGravado first. Invalid dates are passed through Sql::dataOuNulo.
Sql::Argumentos argumentos(const Cliente& c) {
    return {{QStringLiteral("s_cnpj_cpf"), Cabe(c.cnpjCpf, 14)},
            {QStringLiteral("s_nome"), Cabe(NomeGravado(c.nome, 70), 70)},
            {QStringLiteral("s_dtnasc"), Sql::dataOuNulo(c.dtnasc)},
            {QStringLiteral("s_endereco"), Cabe(NomeGravado(c.endereco, 70), 70)},
            {QStringLiteral("s_bairro"), Cabe(NomeGravado(c.bairro, 30), 30)},
            {QStringLiteral("s_cep"), Cabe(c.cep, 8)},
            {QStringLiteral("s_cidade"), Cabe(c.cidade, 40)},
            {QStringLiteral("s_estado"), Cabe(c.estado, 2)},
            {QStringLiteral("s_email"), Cabe(c.email, 40)},
            {QStringLiteral("s_fone1"), Cabe(c.fone1, 11)},
            {QStringLiteral("s_fone2"), Cabe(c.fone2, 11)},
            {QStringLiteral("s_fone3"), Cabe(c.fone3, 11)},
            {QStringLiteral("s_sexo"), Cabe(c.sexo, 1)},
            {QStringLiteral("s_rg"), Cabe(c.rg, 15)},
            {QStringLiteral("s_emissaorg"), Sql::dataOuNulo(c.emissaorg)},
            {QStringLiteral("s_orgaorg"), Cabe(c.orgaorg, 10)}};
}

// A missing or null value gives an empty optional, so a lookup with no row reads as not found
// rather than as 0.
std::optional<int> inteiro(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

QString juntos(const QStringList& partes) {
    return partes.join(QLatin1Char(' '));
}

} // namespace

Cliente ClienteDoRegistro(const QSqlRecord& r) {
    Cliente c;
    c.codigo = r.value(QStringLiteral("codigo")).toInt();
    c.cnpjCpf = r.value(QStringLiteral("cnpj_cpf")).toString();
    LeEnderecoSegurado(r, c);
    c.fone1 = r.value(QStringLiteral("fone1")).toString();
    c.fone2 = r.value(QStringLiteral("fone2")).toString();
    c.fone3 = r.value(QStringLiteral("fone3")).toString();
    c.dtnasc = Sql::data(r.value(QStringLiteral("dtnasc")));
    c.sexo = r.value(QStringLiteral("sexo")).toString();
    c.rg = r.value(QStringLiteral("rg")).toString();
    c.emissaorg = Sql::data(r.value(QStringLiteral("emissaorg")));
    c.orgaorg = r.value(QStringLiteral("orgaorg")).toString();
    // A stored 1899-12-30 is read as no date, so it shows blank and ValidaClienteAuto treats it as
    // missing.
    if (c.dtnasc == QDate(1899, 12, 30))
        c.dtnasc = QDate();
    if (c.emissaorg == QDate(1899, 12, 30))
        c.emissaorg = QDate();
    return c;
}

std::optional<Recusa> ValidaClienteAuto(const Cliente& c) {
    // The required fields, in the order they are checked. The first blank one is refused together
    // with its field.
    const struct {
        CampoCliente campo;
        QString texto;
        const char* mensagem;
    } campos[] = {
        {CampoCliente::CnpjCpf, c.cnpjCpf, "CNPJ/CPF do Segurado Deve Ser Preenchido"},
        {CampoCliente::Nome, c.nome, "Nome do Segurado Deve Ser Preenchido"},
        {CampoCliente::Endereco, c.endereco, "Endereço do Segurado Deve Ser Preenchido"},
        {CampoCliente::Bairro, c.bairro, "Bairro do Segurado Deve Ser Preenchido"},
        {CampoCliente::Cidade, c.cidade, "Cidade do Segurado Deve Ser Preenchido"},
        {CampoCliente::Estado, c.estado, "Estado do Segurado Deve Ser Preenchido"},
        {CampoCliente::Cep, c.cep, "CEP do Segurado Deve Ser Preenchido"},
    };
    for (const auto& f : campos)
        if (f.texto.trimmed().isEmpty())
            return Recusa{f.campo, QString::fromUtf8(f.mensagem)};
    // An 11-character number also needs a birth date and a sex, and the sex is checked without
    // trimming. Any other length, such as 14, skips both checks.
    if (c.cnpjCpf.trimmed().size() == 11) {
        if (!c.dtnasc.isValid())
            return Recusa{CampoCliente::DataNascimento,
                          QStringLiteral("Data de Nascimento do Segurado Deve Ser Preenchido")};
        if (c.sexo.isEmpty())
            return Recusa{CampoCliente::Sexo, QStringLiteral("Sexo do Segurado Deve Ser Preenchido")};
    }
    return std::nullopt;
}

// When the same number is stored more than once, the lowest code wins.
std::optional<int> ClientePorCnpjCpf(const QString& cnpjCpf) {
    return inteiro(Sql::valor(
        QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
        {cnpjCpf}));
}

Gravacao InsereClienteAuto(const Cliente& c, const QString& operador, int* codigo) {
    Transacao t;
    // The person of this number, whatever screen added it: a number already stored (also by another
    // station a moment ago) is refused, so the client is one row. Looked up as the row keeps it.
    bool inserido = false;
    // inserido is set only if the lambda runs. When it did not run, JaCadastrado is returned
    // without a commit, so nothing from this call is kept.
    const int novo = CodigoPessoaPorNumero(
        Cabe(c.cnpjCpf, 14),
        [&] {
            Sql::chama(QStringLiteral("sp_i_seguradosauto"), argumentos(c));
            inserido = true;
            return int(Sql::ultimoId());
        },
        UsoDaPessoa());
    if (!inserido)
        return Gravacao::JaCadastrado;
    RegistraRastro(operador, kRotinaCliente, QStringLiteral("I"), NomeGravado(c.nome), 0, 0, c.cnpjCpf);
    t.commit();
    // The new code is optional output and is set only after the commit.
    if (codigo)
        *codigo = novo;
    return Gravacao::Gravado;
}

Gravacao AlteraClienteAuto(const Cliente& c, const QString& operador, RegistroCarregado* gravado) {
    Transacao t;
    confereClienteAutoCarregado(c.carregado);
    // Any database failure other than a lost connection becomes FalhaAtualizacao, and the
    // transaction is left uncommitted. A lost connection is rethrown.
    try {
        Sql::chama(QStringLiteral("sp_a_seguradosauto"), argumentos(c));
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        return Gravacao::FalhaAtualizacao;
    }
    RegistraRastro(operador, kRotinaCliente, QStringLiteral("A"), NomeGravado(c.nome), 0, 0, c.cnpjCpf);
    // The row is reloaded inside the transaction, so the caller's next comparison starts from the
    // row just written.
    if (gravado)
        *gravado = CarregaRegistro(QStringLiteral("seguros_clientes"), QStringLiteral("codigo"), c.codigo);
    t.commit();
    return Gravacao::Gravado;
}

bool ClienteAutoComMovimentacao(int codigo) {
    return Referencias::usado(QStringLiteral("seguros_clientes"), codigo);
}

bool ExcluiClienteAuto(const Cliente& c, const QString& operador) {
    // A deadlock with writers naming the client rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        Transacao t;
        confereClienteAutoCarregado(c.carregado);
        if (ClienteAutoComMovimentacao(c.codigo))
            return false;
        Sql::executa(QStringLiteral("DELETE FROM seguros_clientes WHERE codigo = ?"), {c.codigo});
        RegistraRastro(operador, kRotinaCliente, QStringLiteral("E"), c.nome, 0, 0, c.cnpjCpf);
        t.commit();
        return true;
    });
}

std::optional<ConsultaSql> PesquisaClientes(OpcaoCliente opcao, const QString& texto) {
    const QString ordem = QStringLiteral(" ORDER BY nome, codigo");
    switch (opcao) {
    case OpcaoCliente::Codigo: {
        bool ok = false;
        // A code search needs a base-10 integer, so a text like "12a" gives no query.
        const int codigo = texto.trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        return ConsultaSql{kColunasCliente + QStringLiteral("WHERE codigo = ?") + ordem, {codigo}};
    }
    case OpcaoCliente::Nome:
        // The name search matches anywhere in the name. The text is normalized by NomeGravado, as
        // stored names are, and the LIKE escape clause is added.
        return ConsultaSql{kColunasCliente + QStringLiteral("WHERE nome LIKE ?") + EscapeLike + ordem,
                           {LikeContem(NomeGravado(texto))}};
    case OpcaoCliente::CnpjCpf:
        return ConsultaSql{kColunasCliente + QStringLiteral("WHERE cnpj_cpf = ?") + ordem, {texto}};
    case OpcaoCliente::Geral:
        // With no filter, trimmed drops the leading space of the ORDER BY, which then joins the
        // list's trailing space.
        return ConsultaSql{kColunasCliente + ordem.trimmed(), {}};
    }
    return std::nullopt;
}

ConsultaSql ClientePorCodigo(int codigo) {
    return ConsultaSql{kColunasCliente + QStringLiteral("WHERE codigo = ? ORDER BY nome, codigo"), {codigo}};
}

ConsultaSql FichaCliente(int codigo) {
    return ConsultaSql{QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"), {codigo}};
}

std::optional<int> ClientePorChassi(const QString& chassi) {
    // The first vehicle the search returns: the oldest client holding that chassis.
    return inteiro(Sql::valor(
        QStringLiteral("SELECT cliente FROM segurosauto WHERE chassi = ? ORDER BY cliente, apolice LIMIT 1"),
        {chassi}));
}

// --- Vehicles -------------------------------------------------------------------------------------

ConsultaSql VeiculosDoCliente(int cliente) {
    return ConsultaSql{QStringLiteral("SELECT S.apolice, S.placa, S.modelo, S.franquia, V.apelido, "
                                      "E.fantasia AS nomeseguradora, S.termino, S.chassi "
                                      "FROM segurosauto S "
                                      "JOIN fornecedores V ON S.vendedor = V.codigo "
                                      "JOIN clientes E ON S.seguradora = E.codigo "
                                      "WHERE S.cliente = ? ORDER BY S.placa, S.apolice"),
                       {cliente}};
}

// The LEFT JOINs let a vehicle be read even when its seller or insurer row is missing; those names
// then come back empty.
std::optional<Veiculo> LeVeiculo(int cliente, const QString& apolice) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT S.*, V.apelido, E.fantasia AS nomeseguradora "
                                              "FROM segurosauto S "
                                              "LEFT JOIN fornecedores V ON V.codigo = S.vendedor "
                                              "LEFT JOIN clientes E ON E.codigo = S.seguradora "
                                              "WHERE S.cliente = ? AND S.apolice = ?"),
                               {cliente, apolice});
    if (!q.next())
        return std::nullopt;
    Veiculo v;
    v.cliente = cliente;
    v.apolice = q.value(QStringLiteral("apolice")).toString();
    v.placa = q.value(QStringLiteral("placa")).toString();
    v.chassi = q.value(QStringLiteral("chassi")).toString();
    v.modelo = q.value(QStringLiteral("modelo")).toString();
    v.franquia = Dinheiro::deDouble(q.value(QStringLiteral("franquia")).toDouble());
    v.inicio = Sql::data(q.value(QStringLiteral("inicio")));
    v.termino = Sql::data(q.value(QStringLiteral("termino")));
    v.vendedor = q.value(QStringLiteral("vendedor")).toInt();
    v.seguradora = q.value(QStringLiteral("seguradora")).toInt();
    v.nomeVendedor = q.value(QStringLiteral("apelido")).toString();
    v.nomeSeguradora = q.value(QStringLiteral("nomeseguradora")).toString();
    // The loaded row, keyed by client and policy, is what AlteraVeiculo and ExcluiVeiculo compare
    // against.
    v.carregado = RegistroCarregado(QStringLiteral("segurosauto"),
                                    {QStringLiteral("cliente"), QStringLiteral("apolice")}, q.record());
    return v;
}

namespace {

// Under the lock of the pair, inside the write's transaction: the key forbids a second vehicle of the
// policy, and a second station waits here and finds the first one's instead of failing on the key.
bool apoliceDoCliente(int cliente, const QString& apolice) {
    // The lock name combines the client code with ChaveTrava of the policy, so each client and
    // policy pair has its own lock.
    Sql::travaAteFimDaTransacao(QStringLiteral("segurosauto:%1:").arg(cliente) + ChaveTrava(apolice));
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM segurosauto WHERE cliente = ? AND apolice = ? LIMIT 1"),
               {cliente, apolice})
        .isValid();
}

QVariantList valoresVeiculo(const Veiculo& v) {
    // The order matches the INSERT and UPDATE column lists up to apolice. Callers append the
    // client, and for an update also the old policy.
    return {
        Cabe(v.chassi, 17),        Cabe(v.placa, 7),           Cabe(v.modelo, 40), v.franquia.paraDouble(),
        Sql::dataOuNulo(v.inicio), Sql::dataOuNulo(v.termino), v.vendedor,         v.seguradora,
        Cabe(v.apolice, 20)};
}

void rastroVeiculo(const Veiculo& v, const QString& operacao, const QString& operador) {
    RegistraRastro(operador, kRotinaVeiculo, operacao, juntos({v.apolice, v.modelo}), 0, 0,
                   juntos({v.placa, v.chassi}));
}

} // namespace

namespace {

// A plate is the old form (LLL9999) or the current one (LLL9L99), or none: an incomplete or other text
// is refused, never stored.
void conferePlaca(const Veiculo& v) {
    // An empty plate passes. The check runs before the transaction opens.
    if (!v.placa.isEmpty() && !PlacaDigitada(v.placa))
        throw ::Recusa(MensagemPlacaInvalida(v.placa, QStringLiteral("Placa")), QStringLiteral("meplaca"),
                       ::Recusa::Icone::Erro);
}

// The client, the seller and the insurer a vehicle names, locked shared until it is written
// (data/Referencias.h): one another station deleted since the screen showed it is refused, nothing
// written ("Cliente 12 não cadastrado: foi excluído em outra estação.").
void confereRegistrosDoVeiculo(const Veiculo& v) {
    using N = Referencias::Nomeado;
    Referencias::confere(QStringLiteral("segurosauto"),
                         {N("cliente", v.cliente, QString(), QStringLiteral("EdCodigo")),
                          N("seguradora", v.seguradora, QString(), QStringLiteral("cbseguradora")),
                          N("vendedor", v.vendedor, QString(), QStringLiteral("cbvendedor"))});
}

} // namespace

// Returns false, writing nothing, when this client already has a vehicle under that policy number.
bool InsereVeiculo(const Veiculo& v, const QString& operador) {
    conferePlaca(v);
    Transacao t;
    confereRegistrosDoVeiculo(v);
    if (apoliceDoCliente(v.cliente, v.apolice))
        return false;
    QVariantList valores = valoresVeiculo(v);
    valores.append(v.cliente);
    Sql::executa(
        QStringLiteral("INSERT INTO segurosauto (chassi, placa, modelo, franquia, inicio, termino, "
                       "vendedor, seguradora, apolice, cliente) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
    rastroVeiculo(v, QStringLiteral("I"), operador);
    t.commit();
    return true;
}

bool AlteraVeiculo(const Veiculo& v, const QString& apoliceAnterior, const QString& operador) {
    conferePlaca(v);
    Transacao t;
    confereVeiculoCarregado(v.carregado);
    confereRegistrosDoVeiculo(v);
    // The duplicate check runs only when the policy number changed. The row to update is found by
    // the old number.
    if (v.apolice != apoliceAnterior && apoliceDoCliente(v.cliente, v.apolice))
        return false;
    QVariantList valores = valoresVeiculo(v);
    valores << v.cliente << apoliceAnterior;
    Sql::executa(QStringLiteral("UPDATE segurosauto SET chassi = ?, placa = ?, modelo = ?, franquia = ?, "
                                "inicio = ?, termino = ?, vendedor = ?, seguradora = ?, apolice = ? "
                                "WHERE cliente = ? AND apolice = ?"),
                 valores);
    rastroVeiculo(v, QStringLiteral("A"), operador);
    t.commit();
    return true;
}

// A deletion only compares the loaded row before removing it. The audit row carries the client
// code and the deductible amount (e.franquia).
void ExcluiVeiculo(const ExclusaoVeiculo& e, const QString& operador) {
    Transacao t;
    confereVeiculoCarregado(e.carregado);
    Sql::executa(QStringLiteral("DELETE FROM segurosauto WHERE cliente = ? AND apolice = ?"),
                 {e.cliente, e.apolice});
    RegistraRastro(operador, kRotinaExclusaoVeiculo, QStringLiteral("E"), juntos({e.apolice, e.nomeCliente}),
                   e.cliente, e.franquia, juntos({e.placa, e.seguradora, e.vendedor}));
    t.commit();
}

// Only policies of tipo '03' are searched, lowest code first. The result holds the insurer's trade
// name, the seller's nickname and the vehicle.
std::optional<ApoliceAuto> ApolicePorNumero(const QString& apolice) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT E.fantasia, V.apelido, S.veiculo FROM seguros S "
                                    "LEFT JOIN clientes E ON E.codigo = S.seguradora "
                                    "LEFT JOIN fornecedores V ON V.codigo = S.vendedor "
                                    "WHERE S.apolice = ? AND S.tipo = '03' ORDER BY S.codigo LIMIT 1"),
                     {apolice});
    if (!q.next())
        return std::nullopt;
    return ApoliceAuto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Placa is an exact match, model and insured name match anywhere, and Geral adds no WHERE. The
// inner joins leave out vehicles whose seller, insurer or client row is missing.
ConsultaSql PesquisaVeiculos(OpcaoVeiculo opcao, const QString& texto) {
    QString sql =
        QStringLiteral("SELECT I.nome, S.apolice, S.placa, S.modelo, S.franquia, V.apelido, S.cliente, "
                       "E.fantasia AS nomeseguradora, S.termino "
                       "FROM segurosauto S "
                       "JOIN fornecedores V ON S.vendedor = V.codigo "
                       "JOIN clientes E ON S.seguradora = E.codigo "
                       "JOIN seguros_clientes I ON S.cliente = I.codigo ");
    QVariantList valores;
    switch (opcao) {
    case OpcaoVeiculo::Placa:
        sql += QStringLiteral("WHERE S.placa = ? ");
        valores << texto;
        break;
    case OpcaoVeiculo::Veiculo:
        sql += QStringLiteral("WHERE S.modelo LIKE ?") + EscapeLike + QLatin1Char(' ');
        valores << LikeContem(texto);
        break;
    case OpcaoVeiculo::NomeSegurado:
        sql += QStringLiteral("WHERE I.nome LIKE ?") + EscapeLike + QLatin1Char(' ');
        valores << LikeContem(NomeGravado(texto));
        break;
    case OpcaoVeiculo::Geral:
        break;
    }
    sql += QStringLiteral("ORDER BY S.placa, I.nome");
    return ConsultaSql{sql, valores};
}

// --- Dossier -------------------------------------------------------------------------------------

QString PastaDossie() {
    // The configured folder is used when set. When it is empty, the folder is docsauto under the
    // working folder. The result always ends with '/'.
    QString p = Configuracao::valor(QStringLiteral("auto/pasta_dossie"), "QUORVEL_DOSSIE_AUTO");
    if (p.isEmpty())
        p = QDir(Configuracao::pastaTrabalho()).filePath(QStringLiteral("docsauto"));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QStringList ListaDossie(const QString& pasta, int codigo) {
    // The code is zero-padded to six digits, so 123 becomes "000123".
    const QString marca = QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
    const QDir dir(pasta);
    // An empty path or a folder that does not exist gives an empty list.
    if (pasta.isEmpty() || !dir.exists())
        return {};
    QStringList nomes;
    // Files are sorted by name, hidden and system files are included, and symbolic links are left
    // out.
    const QFileInfoList arquivos =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    // With code 123, "cnh_000123_v2.PDF" is listed, while "cnh_000123.txt" is not.
    for (const QFileInfo& f : arquivos) {
        const QString nome = f.fileName();
        if (!f.isFile() || !nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            continue;
        // The code anywhere before the extension.
        if (nome.left(nome.size() - 4).contains(marca))
            nomes << nome;
    }
    return nomes;
}

} // namespace ClientesAuto

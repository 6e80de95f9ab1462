/*
 * Reads a stored company proposal (tipo '01') and its company row into a PropostaPme. Small
 * letter-to-caption tables serve both to decode the stored one-letter codes and to list the
 * options of the controls, so a code and its caption come from one place. CarregaPropostaPme
 * copies the plain columns of the seguros row and forces each code into its allowed values. It
 * then reads the company through CarregaEstipulante, which shares its field copying with the
 * lookup by CNPJ.
 */
#include "production/pme/core/CarregaPropostaPme.h"

#include "data/Sql.h"
#include "production/pme/core/EnderecoSegurado.h"
#include "production/pme/core/LeituraProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// One table entry: the stored letter and its UTF-8 caption.
struct Codigo {
    const char* letra;
    const char* texto;
};

const Codigo kRede[] = {{"H", "HOSPITALAR"}, {"A", "AMBULATÓRIO E HOSPITALAR"}};
const Codigo kAcomodacao[] = {{"E", "ENFERMARIA"}, {"A", "APARTAMENTO"}, {"M", "MIXTO"}};
const Codigo kPerfil[] = {
    {"F", "FUNCIONÁRIOS"},   {"S", "SÓCIOS E DIRETORES"},        {"E", "ESTAGIÁRIOS"},
    {"M", "MENOR APRENDIZ"}, {"T", "TRABALHADORES TEMPORÁRIOS"}, {"A", "ADM PJ CONTRATANTE"}};

// Linear search by exact letter; an unknown, lower-case or empty letter gives an empty text, e.g.
// "h" does not give "HOSPITALAR".
template <size_t N> QString decodifica(const Codigo (&tabela)[N], const QString& letra) {
    for (const Codigo& c : tabela)
        if (letra == QLatin1String(c.letra))
            return QString::fromUtf8(c.texto);
    return QString();
}

// Captions in table order, so position i in the list is table row i.
template <size_t N> QStringList opcoes(const Codigo (&tabela)[N]) {
    QStringList l;
    for (const Codigo& c : tabela)
        l << QString::fromUtf8(c.texto);
    return l;
}

// NULL, zero and negative amounts all give no value; 12.5 gives Dinheiro::deDouble(12.5).
std::optional<Dinheiro> acimaDeZero(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    const double d = v.toDouble();
    if (d > 0)
        return Dinheiro::deDouble(d);
    return std::nullopt;
}

// Name and address are left to LeEnderecoSegurado, so any query passed here must select at least
// the columns of kColunasEstipulante.
void copiaEstipulante(const QSqlQuery& q, PropostaPme& p) {
    const auto t = [&q](const char* coluna) { return q.value(QLatin1String(coluna)).toString(); };
    p.cnpj = t("cnpj_cpf");
    LeEnderecoSegurado(q, p);
    p.fantasia = t("fantasia");
    p.home = t("home");
    p.fone1 = t("fone1");
    p.fone2 = t("fone2");
    p.fone3 = t("fone3");
    p.contato = t("contato");
}

// Ends with a space so the WHERE clause can be appended directly.
const char* const kColunasEstipulante =
    "SELECT cnpj_cpf, nome, fantasia, endereco, bairro, cep, cidade, estado, email, home, fone1, fone2, "
    "fone3, contato FROM seguros_clientes ";

} // namespace

QString TextoRede(const QString& letra) {
    return decodifica(kRede, letra);
}
QString TextoAcomodacao(const QString& letra) {
    return decodifica(kAcomodacao, letra);
}
QString TextoPerfil(const QString& letra) {
    return decodifica(kPerfil, letra);
}
QStringList OpcoesRede() {
    return opcoes(kRede);
}
QStringList OpcoesAcomodacao() {
    return opcoes(kAcomodacao);
}
QStringList OpcoesPerfil() {
    return opcoes(kPerfil);
}

QStringList FaixasVidasPme() {
    return {QStringLiteral("Até 18 anos"), QStringLiteral("19 a 23"), QStringLiteral("24 a 28"),
            QStringLiteral("29 a 33"),     QStringLiteral("34 a 38"), QStringLiteral("39 a 43"),
            QStringLiteral("44 a 48"),     QStringLiteral("49 a 53"), QStringLiteral("54 a 58"),
            QStringLiteral("59 a diante")};
}

// The lambda adds the row snapshot on top of copiaEstipulante; the CNPJ lookup passes
// copiaEstipulante alone, so it leaves seguradoCarregado as it was.
bool CarregaEstipulante(int segurado, PropostaPme& p) {
    // Its whole row: the change writes the company's fields back.
    return LeituraProposta::CopiaPessoa(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"),
                                        {segurado}, p, [](const QSqlQuery& q, PropostaPme& d) {
                                            copiaEstipulante(q, d);
                                            d.seguradoCarregado = PessoaCarregada(q.record());
                                        });
}

bool LocalizaEstipulantePorCnpj(const QString& cnpj, PropostaPme& p) {
    // With several rows for the same CNPJ, the lowest code wins.
    return LeituraProposta::CopiaPessoa(QString::fromLatin1(kColunasEstipulante) +
                                            QStringLiteral("WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
                                        {cnpj}, p, copiaEstipulante);
}

std::optional<PropostaPme> CarregaPropostaPme(int codigo) {
    // Codes 0 and below are rejected before any query.
    if (codigo <= 0)
        return std::nullopt;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT * FROM seguros WHERE codigo = ? AND tipo = '01'"), {codigo});
    if (!q.next())
        return std::nullopt;
    const auto v = [&q](const char* coluna) { return q.value(QLatin1String(coluna)); };
    const auto t = [&v](const char* coluna) { return v(coluna).toString(); };

    PropostaPme p;
    p.codigo = codigo;
    // The row is snapshotted before any field is forced into its allowed values, so the snapshot
    // keeps the stored values.
    p.carregada = PropostaCarregada(q.record());

    // References, by their names.
    LeituraProposta::LeNomes(q, p);

    // Plain columns.
    p.proposta = t("proposta");
    p.apolice = t("apolice");
    p.producao = Sql::data(v("producao"));
    p.efetivacao = Sql::data(v("efetivacao"));
    p.vencto1a = Sql::data(v("vencto1a"));
    p.pgto1a = Sql::data(v("pgto1a"));
    p.vlrComissionado = acimaDeZero(v("vlrcomissionado"));
    p.valor1a = acimaDeZero(v("valor1a"));
    p.vlrParcelas = acimaDeZero(v("vlrparcelas"));
    // A negative, NULL or unreadable reimbursement becomes 0.
    p.reembolso = std::max(0, v("reembolso").toInt());
    // Column names in band order; the loop runs to p.vidas.size(), so this array needs at least
    // that many names.
    static const char* const vidas[] = {"v18", "v23", "v28", "v33", "v38", "v43", "v48", "v53", "v58", "v59"};
    for (size_t i = 0; i < p.vidas.size(); ++i)
        p.vidas[i] = v(vidas[i]).toInt();

    // One-letter codes.
    p.ntitular = t("ntitular") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    // Each code is forced into its set: ntitular other than "1" becomes "2", tipoSPG other than
    // "1" or "2" (NULL included) becomes "3", and tipoAdesao other than "O" becomes "C".
    const QString spg = t("tipoSPG");
    p.tipoSPG = spg == QLatin1String("1") || spg == QLatin1String("2") ? spg : QStringLiteral("3");
    p.tipoAdesao = t("tipoAdesao") == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("C");
    // Only an exact "S" ticks a category; NULL or "s" reads as unticked.
    const auto marcado = [&t](const char* coluna) { return t(coluna) == QLatin1String("S"); };
    p.catFuncionarios = marcado("cat_func");
    p.catSocios = marcado("cat_socios");
    p.catEstagiarios = marcado("cat_estagiarios");
    p.catMenorAprendiz = marcado("cat_menor");
    p.catTrabalhadoresTemporarios = marcado("cat_trabalh");
    p.catAdmPj = marcado("cat_ADMPJ");
    p.rede = TextoRede(t("rede"));
    p.acomodacao = TextoAcomodacao(t("acomodacao"));
    p.perfil = TextoPerfil(t("perfil"));

    // The company.
    const QVariant segurado = v("segurado");
    // A NULL company leaves the company fields and seguradoCarregado at their defaults;
    // CarregaEstipulante's result is not checked here.
    if (!segurado.isNull())
        CarregaEstipulante(segurado.toInt(), p);
    return p;
}

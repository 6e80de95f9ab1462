/*
 * Builds the bound SQL of the search for individual and adhesion proposals (types "02" and "05"),
 * loads one proposal and its holder into a PropostaInd, lists active products and entities, and
 * deletes or retypes a proposal. Every search shares one column list with its joins and one
 * ordering that ends in a bound row limit, so the limit is always the last bound value. Loading
 * reads the `seguros` row first, then the holder it names in `segurado`. The delete and the type
 * switch open a Transacao and check the loaded row with ConferePropostaCarregada before any write,
 * committing only as their last step.
 */
#include "production/individual_auto/core/ConsultaPropostaInd.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/core/EnderecoSegurado.h"
#include "production/pme/core/LeituraProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Built on the first call and reused by every search; each caller appends its WHERE text directly
// after the joins.
const QString& colunasInd() {
    static const QString c =
        QStringLiteral(
            "SELECT S.codigo, S.segurado, S.operador, S.data_operacao, S.produto, S.proposta, S.seguradora, "
            "S.vendedor, S.status_prop, S.producao, S.efetivacao, S.tipo, S.administradora, V.apelido, "
            "C.fantasia, P.nome, F.nome AS nomesegurado "
            "FROM seguros S ") +
        LeituraProposta::JuncoesProposta();
    return c;
}

// The "?" here is the last placeholder of every search command, so each value list ends with the
// row limit.
const QString& ordemInd() {
    static const QString o = QStringLiteral(" ORDER BY S.proposta, S.codigo LIMIT ?");
    return o;
}

// The trailing blank lets the WHERE text be appended as it is.
const char* const kColunasSegurado = "SELECT cnpj_cpf, nome, endereco, bairro, cidade, estado, cep, email, "
                                     "fone1, fone2, dtnasc FROM seguros_clientes ";

// The address, district, city, state, CEP and e-mail come through LeEnderecoSegurado. The birth
// date passes through Sql::data and DataParaTexto, as the other dates of the form do.
void copiaSegurado(const QSqlQuery& q, PropostaInd& p) {
    const auto t = [&q](const char* coluna) { return q.value(QLatin1String(coluna)).toString(); };
    p.cpf = t("cnpj_cpf");
    LeEnderecoSegurado(q, p);
    p.fone1 = t("fone1");
    p.fone2 = t("fone2");
    p.dtnasc = DataParaTexto(Sql::data(q.value(QStringLiteral("dtnasc"))));
}

} // namespace

ComandoPesquisaInd SqlPesquisaInd(OpcaoPesquisaInd opcao, const QString& texto, int limite) {
    // A zero or negative limit falls back to the default: a limit of 0 binds 1000.
    const int n = limite > 0 ? limite : LimitePesquisaInd;
    const QString tipos = QStringLiteral("WHERE S.tipo IN ('02', '05')");
    switch (opcao) {
    case OpcaoPesquisaInd::Proposta:
        return {colunasInd() + tipos + QStringLiteral(" AND S.proposta = ?") + ordemInd(), {texto, n}};
    case OpcaoPesquisaInd::Cpf:
        return {colunasInd() + tipos + QStringLiteral(" AND F.cnpj_cpf = ?") + ordemInd(), {texto, n}};
    case OpcaoPesquisaInd::Nome:
        // EscapeLike makes wildcards typed in the name literal. NomeGravado drops the blanks at
        // the ends, as names are stored, and LikeContem turns the text into a contains pattern.
        return {colunasInd() + tipos + QStringLiteral(" AND F.nome LIKE ?") + EscapeLike + ordemInd(),
                {LikeContem(NomeGravado(texto)), n}};
    case OpcaoPesquisaInd::Geral:
        break;
    }
    // Geral, and any option that leaves the switch, binds only the limit.
    return {colunasInd() + tipos + ordemInd(), {n}};
}

// The limit is always LimitePesquisaInd, so this check cannot be narrowed by a caller.
ComandoPesquisaInd SqlPropostaDaSeguradora(const QString& proposta, int seguradora) {
    return {colunasInd() +
                QStringLiteral("WHERE S.tipo IN ('02', '05') AND S.proposta = ? AND S.seguradora = ?") +
                ordemInd(),
            {proposta, seguradora, LimitePesquisaInd}};
}

bool CarregaSeguradoInd(int codigo, PropostaInd& p) {
    // Its whole row: the change writes the holder's fields back.
    return LeituraProposta::CopiaPessoa(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"),
                                        {codigo}, p, [](const QSqlQuery& q, PropostaInd& d) {
                                            copiaSegurado(q, d);
                                            // The record kept here is what a later change of the
                                            // holder compares against.
                                            d.seguradoCarregado = PessoaCarregada(q.record());
                                        });
}

// A blank or whitespace-only CPF returns false without a query. When several clients share the
// CPF, the lowest code wins, and `seguradoCarregado` is left as it was.
bool LocalizaSeguradoPorCpf(const QString& cpf, PropostaInd& p) {
    if (cpf.trimmed().isEmpty())
        return false;
    return LeituraProposta::CopiaPessoa(QString::fromLatin1(kColunasSegurado) +
                                            QStringLiteral("WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
                                        {cpf}, p, copiaSegurado);
}

// A code of zero or below gives nothing without touching the database.
std::optional<PropostaInd> CarregaPropostaInd(int codigo) {
    if (codigo <= 0)
        return std::nullopt;
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT * FROM seguros WHERE codigo = ? AND tipo IN ('02', '05')"), {codigo});
    if (!q.next())
        return std::nullopt;
    const auto v = [&q](const char* coluna) { return q.value(QLatin1String(coluna)); };
    const auto t = [&v](const char* coluna) { return v(coluna).toString(); };

    PropostaInd p;
    p.codigo = codigo;
    // Taken from the same read as every field below, so a change compares against exactly what the
    // form shows.
    p.carregada = PropostaCarregada(q.record());
    LeituraProposta::LeNomes(q, p);
    p.entidade =
        LeituraProposta::Nome("SELECT nome FROM entidades WHERE codigo = ? AND ativo = 'S'", v("entidade"));

    p.proposta = t("proposta");
    p.producao = DataParaTexto(Sql::data(v("producao")));
    p.efetivacao = DataParaTexto(Sql::data(v("efetivacao")));
    p.rede = TextoRedeInd(t("rede"));
    p.acomodacao = TextoAcomodacaoInd(t("acomodacao"));
    const int reembolso = v("reembolso").toInt();
    // Values below 1 show as "0": -3 gives "0", and 2 gives "2".
    p.reembolso = QString::number(reembolso < 1 ? 0 : reembolso);
    const double valor = v("vlrcomissionado").toDouble();
    // A value of 0 or below leaves Valor empty, while Taxa shows FormataValor(0) instead.
    p.valor = valor > 0 ? FormataValor(valor) : QString();
    const double taxa = v("valor1a").toDouble();
    p.taxa = FormataValor(taxa > 0 ? taxa : 0);

    const QVariant segurado = v("segurado");
    // A null holder leaves the holder fields empty. The result of CarregaSeguradoInd is ignored,
    // so a code with no client row leaves them empty too.
    if (!segurado.isNull())
        CarregaSeguradoInd(segurado.toInt(), p);
    return p;
}

QStringList ProdutosIndDaSeguradora(int seguradora) {
    QStringList l;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT nome FROM produtos WHERE seguradora = ? AND ativo = 'S' "
                                    "AND tipo IN ('02', '05') ORDER BY codigo"),
                     {seguradora});
    // Empty names are skipped before OrdenaListaPme orders the list.
    while (q.next())
        if (!q.value(0).toString().isEmpty())
            l << q.value(0).toString();
    return OrdenaListaPme(l);
}

QStringList EntidadesAtivas() {
    QStringList l;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT nome FROM entidades WHERE ativo = 'S' ORDER BY codigo"));
    while (q.next())
        if (!q.value(0).toString().isEmpty())
            l << q.value(0).toString();
    return l;
}

bool EntidadeCadastrada(const QString& nome) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM entidades WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                       {NomeGravado(nome)});
}

bool ApelidoCadastrado(const QString& apelido) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM fornecedores WHERE apelido = ? LIMIT 1"),
                       {NomeGravado(apelido)});
}

std::optional<int> PropostaIndExistente(const QString& proposta, int seguradora) {
    // MIN yields the lowest matching code, and rows with code 0 are never counted.
    return Sql::inteiro(QStringLiteral("SELECT MIN(codigo) FROM seguros WHERE proposta = ? AND "
                                       "seguradora = ? AND tipo IN ('02', '05') AND codigo <> 0"),
                        {proposta, seguradora});
}

bool ExcluiPropostaInd(int codigo, const ContextoSessao& sessao, const RegistroCarregado& carregada) {
    if (codigo <= 0)
        return false;
    Transacao t;
    // The loaded row is checked inside the transaction, before anything is read for the audit or
    // deleted.
    ConferePropostaCarregada(carregada);
    // FOR UPDATE locks the proposal, so the names written to the audit come from the row that is
    // deleted.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT F.nome, F.cnpj_cpf, C.fantasia FROM seguros S "
                                              "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                              "LEFT JOIN clientes C ON C.codigo = S.seguradora "
                                              "WHERE S.codigo = ? AND S.tipo IN ('02', '05') FOR UPDATE"),
                               {codigo});
    // No proposal of type "02"/"05" with this code: the function returns before any write and
    // without commit.
    if (!q.next())
        return false;
    const QString segurado = q.value(0).toString();
    const QString cpf = q.value(1).toString();
    const QString cia = q.value(2).toString();
    // The link rows go before the `seguros` row they point to.
    Sql::executa(QStringLiteral("DELETE FROM seguros_idclientes WHERE seguro = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM seguros_idterceiros WHERE seguro = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo = ?"), {codigo});
    // Each part is cut to 30 characters: a 40-character holder name keeps its first 30, then a
    // blank, then at most 30 of the trade name.
    RegistraRastro(sessao, QStringLiteral("ADESÃO"), QStringLiteral("E"),
                   segurado.left(30) + QLatin1Char(' ') + cia.left(30), 0, 0, cpf);
    t.commit();
    return true;
}

bool TipoValidoInd(const QString& tipo) {
    return tipo == QLatin1String("02") || tipo == QLatin1String("05");
}

bool TrocaTipoPropostaInd(int codigo, const QString& tipo, const RegistroCarregado& listada) {
    // An invalid type or a non-positive code returns false before any transaction opens.
    if (!TipoValidoInd(tipo) || codigo <= 0)
        return false;
    Transacao t;
    ConferePropostaCarregada(listada);
    // The tipo filter limits the update to proposals of type "02"/"05". The administrator is
    // cleared together with the new type.
    Sql::executa(QStringLiteral("UPDATE seguros SET tipo = ?, administradora = NULL "
                                "WHERE codigo = ? AND tipo IN ('02', '05')"),
                 {tipo, codigo});
    t.commit();
    return true;
}

/*
 * Holds the business rules and lookups the company-proposal form calls: defaults, date and policy
 * checks, and combo contents read from the registry tables. coluna runs a single-column query and
 * OrdenaListaPme reorders the result by Brazilian Portuguese collation; ListaFormPme and
 * ProdutosPmeDaSeguradora combine the two. Validation failures are reported by throwing Recusa
 * with the control's name for the focus, and history rows are written only after the hour passes
 * its check.
 */
#include "production/pme/core/RegrasPropostaPme.h"

#include "access/Produtores.h"
#include "data/Sql.h"
#include "registries/core/Produtos.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>

QString CidadePadraoPme() {
    return QStringLiteral("RAV IRUZ");
}

QString EstadoPadraoPme() {
    return QStringLiteral("MA");
}

bool ApoliceIgualProposta(const QString& apolice, const QString& proposta) {
    // An empty policy never counts as equal, even when the proposal number is empty too.
    return !apolice.isEmpty() && apolice == proposta;
}

bool RepassePermitido(const QString& fantasiaSeguradora) {
    // Compares the first four characters of the name's stored form (NomeGravado), so a name
    // shorter than four characters always gives false.
    return NomeGravado(fantasiaSeguradora).left(4) == QLatin1String("AMIL");
}

void VerificaEfetivacao(const QString& producao, const QString& efetivacao) {
    // A blank effective date is accepted with no other check.
    if (isBlankDate(efetivacao))
        return;
    const QString campo = QStringLiteral("meefetivacao");
    const QDate fim = TextoParaData(efetivacao);
    const QDate inicio = TextoParaData(producao);
    // Both dates must parse; an unparsable one is an error, while an effective date before the
    // production date is only a warning, and the same day passes because only a strictly earlier
    // date is refused.
    if (!fim.isValid() || !inicio.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), campo, Recusa::Icone::Erro);
    if (fim < inicio)
        throw Recusa(QStringLiteral("Data da Efetivação Inferior à Data da Produção!!"), campo,
                     Recusa::Icone::Aviso);
}

std::optional<int> CodigoSeguradoraPme(const QString& fantasia) {
    return SeguradoraPorFantasia(fantasia);
}

namespace {

// Keeps the first column of each row and drops empty texts, so the combos never show a blank
// entry.
QStringList coluna(const QString& sql, const QVariantList& valores = {}) {
    QStringList l;
    QSqlQuery q = Sql::executa(sql, valores);
    while (q.next()) {
        const QString t = q.value(0).toString();
        if (!t.isEmpty())
            l << t;
    }
    return l;
}

QStringList ordenada(const QStringList& l) {
    return OrdenaListaPme(l);
}

} // namespace

QStringList OrdenaListaPme(QStringList l) {
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // A case-insensitive pt-BR collator places accented and differently cased names with their
    // plain forms; the stable sort keeps the query order for names the collator finds equal.
    std::stable_sort(l.begin(), l.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return l;
}

QStringList ProdutosPmeDaSeguradora(int seguradora) {
    return ordenada(coluna(QStringLiteral("SELECT nome FROM produtos "
                                          "WHERE seguradora = ? AND ativo = 'S' AND tipo = '01'"),
                           {seguradora}));
}

bool CadastradoPme(CadastroPme cadastro, const QString& texto) {
    const char* sql = "";
    // Every check is an exact match on the stored form of the text. Administradora, Região, canal
    // and origem must also be active, while forma de pagamento and fornecedor are accepted even
    // when inactive.
    switch (cadastro) {
    case CadastroPme::Administradora:
        sql = "SELECT 1 FROM adma WHERE nome = ? AND ativo = 'S' LIMIT 1";
        break;
    case CadastroPme::Regiao:
        sql = "SELECT 1 FROM regiao WHERE nome = ? AND ativo = 'S' LIMIT 1";
        break;
    case CadastroPme::CanalVenda:
        sql = "SELECT 1 FROM canalvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1";
        break;
    case CadastroPme::OrigemVenda:
        sql = "SELECT 1 FROM origemvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1";
        break;
    case CadastroPme::FormaPagto:
        sql = "SELECT 1 FROM formapagto WHERE descricao = ? LIMIT 1";
        break;
    case CadastroPme::Fornecedor:
        sql = "SELECT 1 FROM fornecedores WHERE apelido = ? LIMIT 1";
        break;
    }
    return Sql::existe(QString::fromLatin1(sql), {NomeGravado(texto)});
}

QStringList ListaFormPme(ListaPme lista) {
    // The collator's order replaces each query's ORDER BY codigo except among equal names. Regiões
    // and Produtores skip the sort and keep codigo order, and Estados has no ORDER BY, so its
    // order comes only from the sort.
    switch (lista) {
    case ListaPme::Administradoras:
        return ordenada(coluna(QStringLiteral("SELECT nome FROM adma WHERE ativo = 'S' ORDER BY codigo")));
    case ListaPme::FormasPagto:
        return ordenada(coluna(QStringLiteral("SELECT descricao FROM formapagto ORDER BY codigo")));
    case ListaPme::Status:
        return ordenada(
            coluna(QStringLiteral("SELECT nome FROM statusprop WHERE ativo = 'S' ORDER BY codigo")));
    case ListaPme::CanaisVenda:
        return ordenada(
            coluna(QStringLiteral("SELECT descricao FROM canalvendas WHERE ativo = 'S' ORDER BY codigo")));
    case ListaPme::OrigensVenda:
        return ordenada(
            coluna(QStringLiteral("SELECT descricao FROM origemvendas WHERE ativo = 'S' ORDER BY codigo")));
    case ListaPme::Regioes:
        return coluna(QStringLiteral("SELECT nome FROM regiao WHERE ativo = 'S' ORDER BY codigo"));
    case ListaPme::Produtores:
        return coluna(QStringLiteral("SELECT apelido FROM fornecedores "
                                     "WHERE " FUNCAO_PRODUTOR " AND ativo = 'S' ORDER BY codigo"));
    case ListaPme::Seguradoras:
        return ordenada(
            coluna(QStringLiteral("SELECT fantasia FROM clientes WHERE codigo <> 0 ORDER BY codigo")));
    case ListaPme::Estados:
        return ordenada(coluna(QStringLiteral("SELECT uf FROM estados")));
    }
    // Reached only for a value outside the listed enumerators, which gets an empty list.
    return {};
}

void IncluiHistoricoPme(int seguro, const QDate& data, const QString& hora, const QString& historico,
                        const QString& operador) {
    // Four digits, hours then minutes, of an hour from 00:00 to 23:59.
    static const QRegularExpression quatro(QStringLiteral("^[0-9]{4}$"));
    // The hour needs exactly four digits and a valid HHmm time: "0930" passes, "930" fails the
    // pattern and "2460" fails QTime. The refusal puts the focus on "mehoraobs" and nothing is
    // inserted.
    if (!quatro.match(hora).hasMatch() || !QTime::fromString(hora, QStringLiteral("HHmm")).isValid())
        throw Recusa(MensagemHoraInvalida(), QStringLiteral("mehoraobs"), Recusa::Icone::Erro);
    // `data` is the caller's date, while `operacao` is stamped with today's date; a history text
    // longer than 50 characters is cut to its first 50.
    Sql::executa(
        QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, operacao) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {seguro, data, hora.left(4), operador, historico.left(50), QDate::currentDate()});
}

ComandoHistoricoPme SqlHistoricoProposta(int seguro) {
    // Returns the statement and its values rather than rows, so the caller runs it; the rows come
    // in `codigo` order.
    return {QStringLiteral("SELECT * FROM historico_seguros WHERE seguro = ? ORDER BY codigo"), {seguro}};
}

const QStringList& OpcoesEstadoCivil() {
    // Built once on first call, so the returned reference stays valid for the rest of the program;
    // each entry is a letter, a dash and a description.
    static const QStringList l = {QStringLiteral("S-SOLTEIRO"), QStringLiteral("C-CASADO"),
                                  QStringLiteral("V-VIÚVO"), QStringLiteral("D-DESQ/DIVOR")};
    return l;
}

/*
 * Writes payable rows: the insert, the payables screen's edit, deletion, authorization and the
 * overdue columns. The insert and the edit open a writer transaction, check the payee (and, on
 * insert, the branch) with a shared lock, write, then commit. Deletion and authorization run as
 * single statements in whatever transaction the caller holds. The overdue pair builds each
 * column's SQL expression once and uses it both in SET and in a null-safe comparison, so rows
 * already holding those values are not touched.
 */
#include "finance/DocumentoPagar.h"

#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/BaixaMovimento.h"
#include "finance/ValorColuna.h"

#include <QSqlQuery>
#include <QVariant>

using namespace ValorColuna;

namespace {

// The `fixa` column holds "S" for a fixed expense and "N" otherwise.
QString fixa(bool f) {
    return f ? QStringLiteral("S") : QStringLiteral("N");
}

// A double rounded to the cent in SQL, halves away from zero (DECIMAL rounding), as Dinheiro does.
QString centavosDecimais(const QString& expressao) {
    return QStringLiteral("ROUND(CAST(%1 AS DECIMAL(30,10)), 2)").arg(expressao);
}

// The payee and the branch a payable names, locked shared until the writer's transaction ends, so that
// neither is deleted under the row (data/Referencias.h); refused when one is gone. 0 and a branch left
// unset name none.
void confereRegistrosDoPagar(int fornecedor, const QVariant& empresa) {
    Referencias::confere(QStringLiteral("docpagar"), {{"fornecedor", fornecedor}, {"empresa", empresa}});
}

// Appends the branch condition last, so its value follows every placeholder already in the text;
// an unset branch leaves all branches included.
void filial(std::optional<int> f, QString& texto, QVariantList& valores) {
    if (!f)
        return;
    texto += QStringLiteral(" and (empresa = ?)");
    valores << *f;
}

} // namespace

// The references are checked before the insert, so a refused payee or branch leaves nothing
// written.
int GravaDocPagar(const NovoDocPagar& d) {
    // Typed null values, so a payable without an operator binds NULL as a text or a date.
    const QVariant semTexto(QMetaType::fromType<QString>());
    const QVariant semData(QMetaType::fromType<QDate>());
    RegistroEmUso::TransacaoDoEscritor t;
    confereRegistrosDoPagar(d.fornecedor, inteiro(d.empresa));
    Sql::executa(
        QStringLiteral("INSERT INTO docpagar (empresa, fornecedor, fixa, tipo, doc, emissao, vencto, pgtoI, "
                       "valor, vlrjuros, descontopgto, percjuros, multa, localcob, banco, cheque, ag, "
                       "ContaCorrente, obs, Operador, Data_Operacao, Hora_Operacao, vale) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
        {inteiro(d.empresa),
         d.fornecedor,
         fixa(d.fixa),
         textoObrigatorio(d.tipo, 2),
         textoObrigatorio(d.doc, 15),
         Sql::dataOuZero(d.emissao),
         Sql::dataOuZero(d.vencto),
         Sql::dataOuNulo(d.pgtoI),
         d.valor.paraDouble(),
         valor(d.vlrjuros),
         valor(d.descontopgto),
         taxa(d.percjuros),
         taxa(d.multa),
         textoComoVeio(d.localcob, 30),
         inteiro(d.banco),
         inteiro(d.cheque),
         textoComoVeio(d.ag, 10),
         textoComoVeio(d.contaCorrente, 5),
         textoComoVeio(d.obs, 120),
         d.operador ? textoComoVeio(d.operador->usuario, 30) : semTexto,
         d.operador ? Sql::dataOuNulo(d.operador->data) : semData,
         d.operador ? textoComoVeio(d.operador->hora, 8) : semTexto});
    // The key is read right after the insert, before any other statement runs on the connection.
    const int cod = int(Sql::ultimoId());
    t.commit();
    return cod;
}

void AlteraCadastroDocPagar(int cod, const NovoDocPagar& d) {
    RegistroEmUso::TransacaoDoEscritor t;
    // The edit never touches `empresa`, so only the payee is checked; an empty QVariant names no
    // branch.
    confereRegistrosDoPagar(d.fornecedor, QVariant());
    Sql::executa(
        QStringLiteral("UPDATE docpagar SET fornecedor = ?, tipo = ?, doc = ?, fixa = ?, emissao = ?, "
                       "vencto = ?, localcob = ?, obs = ?, pgtoI = ?, valor = ?, vlrjuros = ?, "
                       "percjuros = ?, multa = ?, descontopgto = ?, plconta = '', banco = ?, ag = ?, "
                       "ContaCorrente = ?, cheque = ?, vale = 'N' WHERE cod = ?"),
        {d.fornecedor, textoObrigatorio(d.tipo, 2), textoObrigatorio(d.doc, 15), fixa(d.fixa),
         Sql::dataOuZero(d.emissao), Sql::dataOuZero(d.vencto), textoComoVeio(d.localcob, 30),
         textoComoVeio(d.obs, 120), Sql::dataOuZero(d.pgtoI), d.valor.paraDouble(), valor(d.vlrjuros),
         taxa(d.percjuros), taxa(d.multa), valor(d.descontopgto), inteiro(d.banco), textoComoVeio(d.ag, 10),
         textoComoVeio(d.contaCorrente, 5), inteiro(d.cheque), cod});
    t.commit();
}

void ApagaDocPagar(int cod) {
    // The settlement key is removed with the document inside the caller's transaction, so no key
    // outlives its payable.
    ApagaBaixaMovimento(TabelaDocumento::Pagar, cod);
    Sql::executa(QStringLiteral("DELETE FROM docpagar WHERE cod = ?"), {cod});
}

void DefineAutorizacaoDocPagar(int cod, const QString& autorizado, const QString& usuario) {
    // The date comes from the server's clock, not the station's.
    Sql::executa(QStringLiteral("UPDATE docpagar SET DataAutorizacao = CURDATE(), Autorizado = ?, "
                                "AutorizadoPor = ? WHERE cod = ?"),
                 {autorizado, usuario.left(30), cod});
}

int GravaAtrasoVencidosPagar(const QDate& hoje, std::optional<int> f) {
    // The same operations, in the same order, as CalculaAtrasoPagar, each amount rounded to the cent.
    const QString atraso = QStringLiteral("DATEDIFF(?, vencto)");
    // Example: valor 300 and percjuros 3 give 300 × 3 / 100 / 30 × 10 = 3.00; multa 2 gives 6.00;
    // the updated amount is 309.00.
    const QString juros =
        centavosDecimais(QStringLiteral("COALESCE(valor, 0) * COALESCE(percjuros, 0) / 100 / 30 * "
                                        "DATEDIFF(?, vencto)"));
    const QString multa = centavosDecimais(QStringLiteral("COALESCE(valor, 0) * COALESCE(multa, 0) / 100"));
    const QString atualizado = centavosDecimais(QStringLiteral("COALESCE(valor, 0)")) +
                               QStringLiteral(" + ") + juros + QStringLiteral(" + ") + multa;
    // `<=>` treats NULL as equal only to NULL, so a row whose stored charges are NULL still counts
    // as different and is written.
    QString texto =
        QStringLiteral("UPDATE docpagar SET atraso = %1, juros1 = %2, multa1 = %3, valoratraso = %4 "
                       "WHERE (pgto is null) and (vencto < ?) and not (atraso <=> %1 and "
                       "juros1 <=> %2 and multa1 <=> %3 and valoratraso <=> %4)")
            .arg(atraso, juros, multa, atualizado);
    // Every placeholder so far is the reference date.
    QVariantList valores;
    // Every `?` counted here is the reference date; the branch's own placeholder is appended only
    // afterwards.
    for (int i = texto.count(QLatin1Char('?')); i > 0; --i)
        valores << hoje;
    filial(f, texto, valores);
    return Sql::executa(texto, valores).numRowsAffected();
}

int ZeraAtrasoAVencerPagar(const QDate& hoje, std::optional<int> f) {
    // Rows due from `hoje` onward are the complement of the rows above; their amount with charges
    // goes back to the plain amount.
    QString texto =
        QStringLiteral("UPDATE docpagar SET atraso = 0, juros1 = 0, multa1 = 0, valoratraso = valor "
                       "WHERE (pgto is null) and (vencto >= ?) and not (atraso <=> 0 and "
                       "juros1 <=> 0 and multa1 <=> 0 and valoratraso <=> valor)");
    QVariantList valores{hoje};
    filial(f, texto, valores);
    return Sql::executa(texto, valores).numRowsAffected();
}

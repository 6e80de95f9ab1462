#include "commissions/core/ReceberDaParcela.h"

#include "data/Sql.h"
#include "finance/DocumentoReceber.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace {

// BRADESCO's statement settles and inserts its receivables under either of its codes.
QVariantList seguradorasDaParcela(int seguradora) {
    if (seguradora == 2 || seguradora == 8)
        return {2, 8};
    return {seguradora};
}

// The installment's numbers that are known, each once, as the server compares them (letter case and
// trailing blanks aside), in a fixed order.
QStringList numerosDaParcela(const ChaveParcelaReceber& p) {
    QStringList numeros;
    for (const QString& n : {p.apolice, p.proposta}) {
        const QString chave = n.trimmed().toUpper();
        if (!chave.isEmpty() && !numeros.contains(chave))
            numeros << chave;
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

struct CondicaoNumeros {
    QString texto;
    QVariantList valores;
};

// The condition on the installment's numbers and its values: the proposal as the document number, or as
// the policy column (a statement keyed by proposal writes it there); the policy in the policy column. A
// policy number is not looked for among the document numbers: another proposal may have that number.
// Empty when neither number is known.
CondicaoNumeros condicaoDosNumeros(const ChaveParcelaReceber& p) {
    const QString proposta = p.proposta.trimmed(), apolice = p.apolice.trimmed();
    QStringList condicoes;
    CondicaoNumeros c;
    if (!proposta.isEmpty()) {
        condicoes << QStringLiteral("doc = ?") << QStringLiteral("nf = ?");
        c.valores << proposta << proposta;
    }
    if (!apolice.isEmpty()) {
        condicoes << QStringLiteral("nf = ?");
        c.valores << apolice;
    }
    c.texto = condicoes.join(QStringLiteral(" OR "));
    return c;
}

} // namespace

void TravaReceberDaParcela(const ChaveParcelaReceber& p) {
    QStringList seguradoras;
    for (const QVariant& s : seguradorasDaParcela(p.seguradora))
        seguradoras << s.toString();
    for (const QString& numero : numerosDaParcela(p))
        Sql::travaAteFimDaTransacao(QStringLiteral("docreceber:parcela:") +
                                    seguradoras.join(QLatin1Char(',')) + QLatin1Char(':') + numero +
                                    QLatin1Char(':') + QString::number(p.parcela));
}

std::optional<int> ReceberDaParcela(const ChaveParcelaReceber& p) {
    const CondicaoNumeros numeros = condicaoDosNumeros(p);
    if (numeros.texto.isEmpty())
        return std::nullopt;
    const QVariantList seguradoras = seguradorasDaParcela(p.seguradora);
    // Fixed fragments, one placeholder per value.
    const QString sql =
        QStringLiteral("SELECT cod FROM docreceber WHERE cliente IN (%1) AND parc = ? AND (%2) "
                       "ORDER BY cod LIMIT 1")
            .arg(Sql::marcas(seguradoras.size()), numeros.texto);
    const QVariant cod = Sql::valorConfirmado(sql, seguradoras + QVariantList{p.parcela} + numeros.valores);
    if (!cod.isValid())
        return std::nullopt;
    return cod.toInt();
}

ReceberLiquidado LiquidaReceberDaParcela(const ChaveParcelaReceber& p, const QuitacaoReceber& quitacao,
                                         const NovoDocReceber& novo) {
    if (const std::optional<int> cod = ReceberDaParcela(p)) {
        QuitaDocReceber(*cod, quitacao);
        return {*cod, false};
    }
    return {GravaDocReceber(novo), true};
}

QHash<int, RegistroCarregado> ReceberesDasParcelas(const ChaveParcelaReceber& p) {
    QHash<int, RegistroCarregado> r;
    const CondicaoNumeros numeros = condicaoDosNumeros(p);
    if (numeros.texto.isEmpty())
        return r;
    const QVariantList seguradoras = seguradorasDaParcela(p.seguradora);
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT * FROM docreceber WHERE cliente IN (%1) AND parc BETWEEN 1 AND 8 AND (%2) "
                       "ORDER BY cod")
            .arg(Sql::marcas(seguradoras.size()), numeros.texto),
        seguradoras + numeros.valores);
    while (q.next()) {
        // The first by key of each installment, as ReceberDaParcela finds it.
        const int parcela = q.value(QStringLiteral("parc")).toInt();
        if (!r.contains(parcela))
            r.insert(parcela,
                     RegistroCarregado(QStringLiteral("docreceber"), QStringLiteral("cod"), q.record()));
    }
    return r;
}

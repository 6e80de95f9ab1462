/*
 * Corrects one policy's rates and discount, refreshes them in bulk, and searches the policies
 * whose rates are shown. Each writer runs its statement in its own Transacao and commits right
 * after it. PesquisaSegurosComissao reads the displayed columns into SeguroComissao and also
 * builds, from the raw policy columns, the RegistroCarregado that AlteraComissoesSeguro later
 * checks inside its transaction. A change made after the search therefore refuses the write.
 */
#include "commissions/core/ComissoesSeguro.h"

#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

void AlteraComissoesSeguro(int seguro, const QStringList& textos, const RegistroCarregado& carregado) {
    // The captions follow the statement's placeholders: texts 0 to 3 go to com1..com4 and text 4
    // goes to desccom.
    static const QStringList campos = {QStringLiteral("Com. 1ª"), QStringLiteral("Com. 2ª"),
                                       QStringLiteral("Com. 3ª"), QStringLiteral("Com. 4ª"),
                                       QStringLiteral("Desc. Com")};
    QVariantList valores;
    for (int i = 0; i < campos.size(); ++i) {
        // A missing text is read as an empty one.
        const QString t = i < textos.size() ? textos[i].trimmed() : QString();
        const std::optional<Taxa> v = Taxa::deTexto(t);
        if (!v)
            throw ErroComissaoSeguro(MensagemTaxaInvalida(t, campos[i]));
        if (v->negativa())
            throw ErroComissaoSeguro(MensagemTaxaNegativa(t, campos[i]));
        // All five are parsed before the transaction opens. The first one that fails throws, and
        // nothing is written.
        valores << v->paraDouble();
    }
    // The code goes last, for the WHERE placeholder.
    valores << seguro;
    Transacao t;
    // The message names the proposal number as the loaded row holds it.
    ConfereCarregado(
        carregado,
        MensagemAlteradoEmOutraEstacao(
            QStringLiteral("A proposta ") + carregado.valor(QStringLiteral("proposta")).toString(), true));
    Sql::executa(QStringLiteral("UPDATE seguros SET com1 = ?, com2 = ?, com3 = ?, com4 = ?, desccom = ? "
                                "WHERE codigo = ?"),
                 valores);
    t.commit();
}

// Only rows with com1 IS NULL are written, so a rerun leaves filled policies alone. For example, a
// type "01" policy of insurer 2 gets 100/50/50, and one of insurer 9 gets 100/50/0 through the
// ELSE branch.
int PreencheComissoesPme() {
    Transacao t;
    const int n =
        Sql::executa(QStringLiteral(
                         "UPDATE seguros SET com1 = 100, com2 = 50, com3 = CASE WHEN seguradora = 2 THEN 50 "
                         "WHEN seguradora IN (3, 4, 12) THEN 30 ELSE 0 END "
                         "WHERE tipo = '01' AND com1 IS NULL AND seguradora IN (2, 3, 4, 12, 9, 11)"))
            .numRowsAffected();
    t.commit();
    return n;
}

// A policy is written when either of its insurer's rates is nonzero, but it takes the rate of its
// own type. Example: taxaPME NULL and taxaInd 3 give desccom 0 to a type "01" policy and 3 to a
// type "02" one.
int AtualizaDescontosComissao() {
    Transacao t;
    const int n =
        Sql::executa(
            QStringLiteral("UPDATE seguros S JOIN clientes C ON C.codigo = S.seguradora SET S.desccom = "
                           "CASE WHEN S.tipo = '01' THEN IF(COALESCE(C.taxaPME, 0) > 0, C.taxaPME, 0) "
                           "ELSE IF(COALESCE(C.taxaInd, 0) > 0, C.taxaInd, 0) END "
                           "WHERE S.tipo IN ('01', '02') AND (COALESCE(C.taxaPME, 0) <> 0 OR "
                           "COALESCE(C.taxaInd, 0) <> 0)"))
            .numRowsAffected();
    t.commit();
    return n;
}

namespace {
// The columns of the search read into SeguroComissao's fields; the policy's raw columns follow them.
constexpr int kColunasSeguro = 16;
} // namespace

QList<SeguroComissao> PesquisaSegurosComissao(OpcaoPesquisaComissao opcao, const QString& texto, int limite) {
    QString condicao;
    QVariant valor = texto;
    // Proposal and policy are compared for equality with the text as given. Name uses a contains
    // pattern of NomeGravado(texto), with the escape clause appended.
    switch (opcao) {
    case OpcaoPesquisaComissao::Proposta:
        condicao = QStringLiteral("S.proposta = ?");
        break;
    case OpcaoPesquisaComissao::Apolice:
        condicao = QStringLiteral("S.apolice = ?");
        break;
    case OpcaoPesquisaComissao::Nome:
        condicao = QStringLiteral("F.nome LIKE ?") + EscapeLike;
        valor = LikeContem(NomeGravado(texto));
        break;
    }
    // LIMIT is added, and its value bound second, only when limite is above 0.
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "SELECT S.codigo, S.segurado, S.seguradora, F.nome, S.proposta, COALESCE(S.apolice, ''), "
            "V.apelido, C.fantasia, P.nome, COALESCE(S.vlrcomissionado, 0), COALESCE(S.com1, 0), "
            "COALESCE(S.com2, 0), COALESCE(S.com3, 0), COALESCE(S.com4, 0), COALESCE(S.desccom, 0), "
            "COALESCE(S.com5, 0), S.vendedor, S.produto, S.proposta, S.apolice, S.vlrcomissionado, S.com1, "
            "S.com2, S.com3, S.com4, S.com5, S.desccom "
            "FROM seguros S JOIN fornecedores V ON S.vendedor = V.codigo "
            "JOIN clientes C ON S.seguradora = C.codigo JOIN produtos P ON S.produto = P.codigo "
            "JOIN seguros_clientes F ON S.segurado = F.codigo WHERE ") +
            condicao + QStringLiteral(" ORDER BY S.proposta, S.codigo") +
            (limite > 0 ? QStringLiteral(" LIMIT ?") : QString()),
        limite > 0 ? QVariantList{valor, limite} : QVariantList{valor});
    QList<SeguroComissao> r;
    while (q.next()) {
        SeguroComissao s;
        // The first 16 columns are read in select order; com5 (column 15) comes after desccom, so
        // it fills com[4].
        LeColunas(q, s.codigo, s.segurado, s.seguradora, s.nomeSegurado, s.proposta, s.apolice, s.apelido,
                  s.fantasia, s.produto, s.vlrComissionado, s.com[0], s.com[1], s.com[2], s.com[3], s.desccom,
                  s.com[4]);
        // The policy's own columns as stored: its code, insured and insurer, then those read raw at the
        // end (the columns above are read through COALESCE or named after other tables).
        const QSqlRecord lido = q.record();
        // The record keeps the columns 0 to 2 (codigo, segurado, seguradora) and the raw columns
        // from 16 onward. Empty rates are therefore compared as NULL, not as the 0 that COALESCE
        // shows.
        QSqlRecord linha;
        for (int i : {0, 1, 2})
            linha.append(lido.field(i));
        for (int i = kColunasSeguro; i < lido.count(); ++i)
            linha.append(lido.field(i));
        s.carregado = RegistroCarregado(QStringLiteral("seguros"), QStringLiteral("codigo"), linha);
        r << s;
    }
    return r;
}

// Only the first four rates have their own cells. com5 and desccom appear only when the caller
// passes one of them as `ultima`.
QStringList CelulasSeguroComissao(const SeguroComissao& s, const Taxa& ultima) {
    return {s.nomeSegurado,
            s.proposta,
            s.apolice,
            s.apelido,
            s.fantasia,
            s.produto,
            s.vlrComissionado.formata(),
            s.com[0].formata(),
            s.com[1].formata(),
            s.com[2].formata(),
            s.com[3].formata(),
            ultima.formata()};
}

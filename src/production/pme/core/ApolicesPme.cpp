/*
 * Writes the results of the policy import into the database. Blank policy numbers on company
 * proposals (tipo '01') become NULL, and a company proposal is found by part of the insured
 * company's name. One policy is written with its dates and the contract's installments are
 * generated again, and an audit row records the run. Each write opens its Transacao inside the
 * lambda given to RepeteEmConflito, so any repeat starts a fresh transaction. GravaApolicePme
 * turns a conflict that ConflitoQueFicou accepts into false and rethrows every other ErroBanco.
 */
#include "production/pme/core/ApolicesPme.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/core/ParcelasPme.h"

void LimpaApolicesVaziasPme() {
    RepeteEmConflito([] {
        Transacao t;
        // Only the empty text is matched, so a second run finds nothing more to change.
        Sql::executa(QStringLiteral("update seguros set apolice = null where tipo = '01' and apolice = ''"));
        t.commit();
    });
}

int PropostaPmeDaEmpresa(const QString& empresa) {
    // The inner joins to fornecedores, clientes and produtos drop proposals whose seller, insurer
    // or product code has no row, so those are never found; the bound pattern comes from
    // LikeContem and EscapeLike follows the placeholder.
    const QVariant v = Sql::valor(
        QStringLiteral(
            "select S.codigo from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F "
            "where S.vendedor=V.codigo and S.seguradora=C.codigo and S.produto=P.codigo and "
            "S.segurado=F.codigo "
            "and F.nome LIKE ?") +
            EscapeLike + QStringLiteral(" and S.tipo = '01' and S.produto <> 5 order by S.codigo limit 1"),
        {LikeContem(empresa)});
    // No row gives an invalid QVariant and a NULL code a null one; both become 0.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

bool GravaApolicePme(int codigo, const QString& apolice, const QDate& pgto1, const QDate& vigencia) {
    const auto grava = [&] {
        Transacao t;
        Sql::executa(
            QStringLiteral("update seguros set apolice = ?, pgto1a = ?, efetivacao = ? where codigo = ?"),
            {apolice, Sql::dataOuNulo(pgto1), Sql::dataOuNulo(vigencia), codigo});
        // With a contract, its policy becomes the imported one and both its first due date and
        // issue date become the effective date before the installments are generated; without one,
        // only the proposal row changes.
        if (std::optional<ContratoParcelas> contrato = CarregaContratoParcelas(codigo)) {
            contrato->apolice = apolice;
            contrato->primeiroVencto = vigencia;
            contrato->emissao = vigencia;
            GeraParcelasImportacao(*contrato);
        }
        t.commit();
    };
    // The transaction lives inside grava, so an attempt that is given up writes nothing and false
    // means the row was not stored.
    try {
        RepeteEmConflito(grava);
    } catch (const ErroBanco& e) {
        // Still colliding after the retries: the caller stops the run there.
        if (!ConflitoQueFicou(e))
            throw;
        return false;
    }
    return true;
}

void RegistraImportacaoApolicesPme(const QString& operador, const QString& arquivo) {
    RegistraRastro(operador, QStringLiteral("SEGUROS"), QStringLiteral("A"),
                   QStringLiteral("Atualização de Apólices"), 0, 0, QStringLiteral("Arquivo: ") + arquivo);
}

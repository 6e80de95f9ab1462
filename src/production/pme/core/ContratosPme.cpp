/*
 * Carries out the contract grid's commands on stored company contracts. CancelaContratoPme first
 * checks the grid's copy and locks the proposal row. It then deletes the open installments, sets
 * status 8 and writes the audit row, all in one transaction. AtualizaParcelasPme selects the
 * eligible codes and then generates the installments of each contract in a transaction of its own,
 * collecting the insurers without a rule. AtualizaApolicesContaProdutor only forwards to the
 * finance module.
 */
#include "production/pme/core/ContratosPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/LancamentoProdutor.h"
#include "production/pme/core/ParcelasPme.h"
#include "production/pme/core/PropostaCarregada.h"

#include <QSqlQuery>

bool CancelaContratoPme(int codigo, const QDate& data, const QString& textoData, const ContextoSessao& sessao,
                        const RegistroCarregado& listada) {
    Transacao t;
    // The comparison comes first inside the transaction, so a changed row stops everything before
    // any read or write.
    ConferePropostaCarregada(listada);
    // FOR UPDATE holds the row until commit, so no other station can change it between this read
    // and the update; COALESCE turns a missing policy or company into empty text.
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT S.seguradora, S.proposta, COALESCE(S.apolice, ''), "
                                    "COALESCE(F.nome, '') FROM seguros S "
                                    "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                    "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01' FOR UPDATE"),
                     {codigo});
    if (!q.next())
        return false;
    const int seguradora = q.value(0).toInt();
    const QString proposta = q.value(1).toString();
    const QString apolice = q.value(2).toString();
    const QString nome = q.value(3).toString();
    // The installments are matched by insurer, proposal number and policy, not by the proposal's
    // code.
    ApagaParcelasEmAbertoReceber(seguradora, proposta, apolice, data);
    Sql::executa(QStringLiteral("UPDATE seguros SET status_prop = 8, dtcancel = ? WHERE codigo = ?"),
                 {data, codigo});
    RegistraRastro(sessao, QStringLiteral("DOC. RECEBER"), QStringLiteral("E"),
                   QStringLiteral("P: ") + proposta + QLatin1Char(' ') + nome + QStringLiteral(" A: ") +
                       apolice,
                   0, 0, QStringLiteral("Cancelamento da Proposta em ") + textoData);
    t.commit();
    return true;
}

ResultadoAtualizaParcelas AtualizaParcelasPme(const QString& apolice, const QString& usuario) {
    ResultadoAtualizaParcelas r;
    // COALESCE lets a NULL status pass as not cancelled.
    QString sql =
        QStringLiteral("SELECT codigo FROM seguros WHERE tipo = '01' AND codigo <> 0 "
                       "AND COALESCE(status_prop, 0) <> 8 AND apolice IS NOT NULL AND apolice <> '' "
                       "AND efetivacao IS NOT NULL AND efetivacao > '1900-01-01'");
    QVariantList valores;
    if (!apolice.isEmpty()) {
        sql += QStringLiteral(" AND apolice = ?");
        valores << apolice;
    }
    sql += QStringLiteral(" ORDER BY proposta, codigo");
    const QList<int> codigos = Sql::codigos(sql, valores);
    for (int codigo : codigos) {
        Transacao t;
        const auto contrato = CarregaContratoParcelas(codigo);
        // A policy of blanks only, or an invalid issue date, is skipped without being counted, and
        // its transaction is not committed.
        if (!contrato || contrato->apolice.trimmed().isEmpty() || !contrato->emissao.isValid())
            continue;
        const ResultadoParcelas p = GeraParcelas(*contrato, usuario);
        t.commit();
        // Counts every contract handed to GeraParcelas, whatever its result: three generated and
        // one without a rule give 4.
        ++r.processados;
        // Each trade name is listed once, however many contracts share it.
        if (p.situacao == ResultadoParcelas::Situacao::SemRegra && !r.semRegra.contains(contrato->fantasia))
            r.semRegra << contrato->fantasia;
    }
    return r;
}

int AtualizaApolicesContaProdutor() {
    return SincronizaApolicesLancamentosProdutor();
}

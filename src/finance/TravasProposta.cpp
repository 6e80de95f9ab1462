/*
 * Builds each named lock's key from the proposal's identity, so stations writing the same
 * proposal's rows wait on one lock.
 */
#include "finance/TravasProposta.h"

#include "data/Sql.h"

void TravaParcelasDaProposta(int seguradora, const QString& proposta) {
    Sql::travaAteFimDaTransacao(QStringLiteral("parcelas_comissao:%1:").arg(seguradora) + proposta);
}

void TravaCreditosDaProposta(int seguro) {
    Sql::travaAteFimDaTransacao(QStringLiteral("conta_produtor:producao:%1").arg(seguro));
}

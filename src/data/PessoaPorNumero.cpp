#include "data/PessoaPorNumero.h"

#include "data/ChaveTrava.h"
#include "data/Referencias.h"
#include "data/Sql.h"

void TravaPessoaPorNumero(const QString& numero) {
    Sql::travaAteFimDaTransacao(QStringLiteral("pessoa:") + ChaveTrava(numero));
}

void TravaPessoaPorNomeMae(const QString& nome, const QString& mae) {
    Sql::travaAteFimDaTransacao(QStringLiteral("pessoa-nome:") + ChaveTrava(nome) + QLatin1Char('\n') +
                                ChaveTrava(mae));
}

void TravaVinculoTitular(int contrato, int titular) {
    Sql::travaAteFimDaTransacao(QStringLiteral("vinculo-titular:%1:%2").arg(contrato).arg(titular));
}

void TravaVinculoDependente(int contrato, int dependente) {
    Sql::travaAteFimDaTransacao(QStringLiteral("vinculo-dependente:%1:%2").arg(contrato).arg(dependente));
}

int CodigoPessoaPorNumero(const QString& numero, const std::function<int()>& insere, const UsoDaPessoa& uso) {
    Transacao t;
    int codigo = 0;
    if (numero.trimmed().isEmpty()) {
        codigo = insere();
    } else {
        TravaPessoaPorNumero(numero);
        const QVariant existente = Sql::valorConfirmado(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
            {numero});
        codigo = existente.isValid() ? existente.toInt() : insere();
        // The person found is locked shared until the transaction ends, so that it is not deleted under
        // the row that names it; one deleted since this transaction began is refused.
        if (existente.isValid() && uso.tabela)
            Referencias::confere(QString::fromLatin1(uso.tabela), {{uso.coluna, codigo}});
    }
    t.commit();
    return codigo;
}

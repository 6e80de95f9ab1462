#include "data/PessoaPorNumero.h"

#include "data/Sql.h"

int CodigoPessoaPorNumero(const QString& numero, const std::function<int()>& insere) {
    Transacao t;
    int codigo = 0;
    if (numero.trimmed().isEmpty()) {
        codigo = insere();
    } else {
        // The server compares the number ignoring letter case and trailing blanks: so does the lock.
        Sql::travaAteFimDaTransacao(QStringLiteral("pessoa:") + numero.trimmed().toUpper());
        const QVariant existente = Sql::valorConfirmado(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
            {numero});
        codigo = existente.isValid() ? existente.toInt() : insere();
    }
    t.commit();
    return codigo;
}

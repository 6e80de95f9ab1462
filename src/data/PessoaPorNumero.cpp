#include "data/PessoaPorNumero.h"

#include "data/Sql.h"

namespace {

// The server compares numbers and names ignoring letter case, accents and trailing blanks: the lock
// names are as coarse, so that what the server takes for the same value always meets the same lock.
QString chave(const QString& texto) {
    const QString decomposto = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toUpper();
}

} // namespace

void TravaPessoaPorNumero(const QString& numero) {
    Sql::travaAteFimDaTransacao(QStringLiteral("pessoa:") + chave(numero));
}

void TravaPessoaPorNomeMae(const QString& nome, const QString& mae) {
    Sql::travaAteFimDaTransacao(QStringLiteral("pessoa-nome:") + chave(nome) + QLatin1Char('\n') +
                                chave(mae));
}

void TravaVinculoTitular(int contrato, int titular) {
    Sql::travaAteFimDaTransacao(QStringLiteral("vinculo-titular:%1:%2").arg(contrato).arg(titular));
}

void TravaVinculoDependente(int contrato, int dependente) {
    Sql::travaAteFimDaTransacao(QStringLiteral("vinculo-dependente:%1:%2").arg(contrato).arg(dependente));
}

int CodigoPessoaPorNumero(const QString& numero, const std::function<int()>& insere) {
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
    }
    t.commit();
    return codigo;
}

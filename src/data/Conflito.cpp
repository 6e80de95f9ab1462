/*
 * Classifies lock failures by the server's error code, words the import message for a line lost to
 * one, and spaces out retries. ConflitoQueFicou reads Dm's transaction depth, so it holds only
 * once every transaction has ended.
 */
#include "data/Conflito.h"

#include <QRandomGenerator>
#include <QThread>

bool ConflitoEntreEstacoes(const ErroBanco& erro) {
    return erro.codigo() == QLatin1String("1213") || erro.codigo() == QLatin1String("1205");
}

bool ImpasseEntreEstacoes(const ErroBanco& erro) {
    return erro.codigo() == QLatin1String("1213");
}

bool ConflitoQueFicou(const ErroBanco& erro) {
    return ConflitoEntreEstacoes(erro) && dm().profundidadeTransacao() == 0;
}

QString MensagemLinhaEmConflito(int linha, bool doExtrato, const QString& chave, bool baixada,
                                bool reimporta) {
    const QString origem = doExtrato ? QStringLiteral("do extrato") : QStringLiteral("da planilha");
    const QString feita = baixada ? QStringLiteral("baixada") : QStringLiteral("gravada");
    QString texto = QStringLiteral("A linha %1 %2").arg(linha).arg(origem);
    if (!chave.isEmpty())
        texto += QStringLiteral(" (%1)").arg(chave);
    texto +=
        QStringLiteral(" não foi %1: outra estação está gravando os mesmos registros. As linhas anteriores "
                       "estão %2s")
            .arg(feita, feita);
    if (reimporta)
        texto += QStringLiteral("; importe %1 novamente para concluir")
                     .arg(doExtrato ? QStringLiteral("o extrato") : QStringLiteral("a planilha"));
    return texto + QLatin1Char('.');
}

void EsperaAntesDeRepetir(int tentativa) {
    // bounded(base + 1) gives 0..base, so run 2 sleeps 40–80 ms, run 4 sleeps 120–240 ms, and run
    // 1 does not sleep.
    const int base = 40 * (tentativa - 1);
    QThread::msleep(ulong(base + QRandomGenerator::global()->bounded(base + 1)));
}

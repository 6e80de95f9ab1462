#include "data/Conflito.h"

#include <QRandomGenerator>
#include <QThread>

bool ConflitoEntreEstacoes(const ErroBanco& erro) {
    return erro.codigo() == QLatin1String("1213") || erro.codigo() == QLatin1String("1205");
}

void EsperaAntesDeRepetir(int tentativa) {
    const int base = 40 * (tentativa - 1);
    QThread::msleep(ulong(base + QRandomGenerator::global()->bounded(base + 1)));
}

#include "routines/Documentos.h"

namespace {

// Weights of the k-th body digit (k from 1) for the first and the second check digit. They have no
// lower bound: a body longer than the number's own gives its extra digits weights 1, 0, -1, ...
using Pesos = qint64 (*)(qint64 k);

qint64 pesoCpf1(qint64 k) {
    return 11 - k;
}
qint64 pesoCpf2(qint64 k) {
    return 12 - k;
}
qint64 pesoCnpj1(qint64 k) {
    return k < 5 ? 6 - k : 14 - k;
}
qint64 pesoCnpj2(qint64 k) {
    return k < 6 ? 7 - k : 15 - k;
}

// A check digit from its sum. The remainder keeps the sign of the sum (C++ "%" truncates, as the
// rule wants), so a negative sum gives 0.
qint64 digitoVerificador(qint64 soma) {
    const qint64 resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool validaDigitos(const QString& texto, Pesos peso1, Pesos peso2) {
    const int n = texto.size();
    qint64 soma1 = 0;
    qint64 soma2 = 0;
    qint64 k = 0;
    for (int i = 0; i < n - 2; ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const qint64 d = c.unicode() - '0';
        ++k;
        soma1 += peso1(k) * d;
        soma2 += peso2(k) * d;
    }
    const qint64 d1 = digitoVerificador(soma1);
    soma2 += 2 * d1;
    const qint64 d2 = digitoVerificador(soma2);
    const QString calculado = QString::number(d1) + QString::number(d2);
    // The given pair is the last two characters (one, or none, for a shorter text).
    return calculado == texto.right(2);
}

} // namespace

bool ValidaCPF(const QString& texto) {
    return validaDigitos(texto, pesoCpf1, pesoCpf2);
}

bool ValidaCNPJ(const QString& texto) {
    return validaDigitos(texto, pesoCnpj1, pesoCnpj2);
}

QString RemoveAcentos(const QString& texto) {
    static const QString acentuadas = QStringLiteral("áàâäãéèêëíìîïóòôöõúùûüçÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇ");
    static const QString simples = QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC");
    QString resultado = texto;
    for (QChar& c : resultado) {
        const int p = acentuadas.indexOf(c);
        if (p >= 0)
            c = simples.at(p);
    }
    return resultado;
}

QString NomeParaComparar(const QString& texto) {
    return RemoveAcentos(texto).toUpper();
}

QString NomeGravado(const QString& texto) {
    if (texto.isNull())
        return texto;
    const QString nome = texto.trimmed();
    return nome.isNull() ? QString(QLatin1String("")) : nome;
}

QString NomeGravado(const QString& texto, int tamanho) {
    return NomeGravado(NomeGravado(texto).left(tamanho));
}

QString Digitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString FormataTelefone(const QString& telefone) {
    const QString d = Digitos(telefone);
    if (d.size() == 11)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 5), d.mid(7));
    if (d.size() == 10)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
    return telefone;
}

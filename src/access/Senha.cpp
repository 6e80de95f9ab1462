/*
 * Hashes and verifies passwords with libsodium's Argon2 string format, and keeps the earlier
 * versions' scrambler for stored values that predate it. confere dispatches on ehHash. Hashes go
 * to crypto_pwhash_str_verify; any other value is compared with the typed password scrambled by
 * CriptSenha, both trimmed at their ends. iniciaSodium runs sodium_init once per process, and the
 * hashing paths check it first.
 */
#include "access/Senha.h"

#include <sodium.h>

namespace {
// Offset of the legacy scrambler; the key's length is the other constant of that check.
constexpr int kDeslocamento = 3;
const char* const kChaveLegada = "QUORVELCORRETOR"; // 15 characters; only its length counts

bool iniciaSodium() {
    // A function-local static: it is initialized once, and a failure is remembered for later
    // calls.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

QString ChaveSenhaLegada() {
    return QString::fromLatin1(kChaveLegada);
}

QString CriptSenha(const QString& texto, const QString& chave, const QString& modo) {
    // Characters outside Latin-1 become '?' before scrambling.
    const QByteArray entrada = texto.toLatin1();
    QByteArray saida = entrada;
    const int m = chave.size();
    // An empty key returns the text unchanged, which also avoids a modulo by zero.
    if (m == 0)
        return texto;
    const bool desfaz = modo == QLatin1String("descript");
    for (int i = 0; i < entrada.size(); ++i) {
        const int p = i + 1;
        // The shift cycles with the 1-based position: with a 15-character key, position 1 shifts
        // by 4, position 15 by 18, and position 16 by 4 again.
        int r = p % m;
        if (r == 0)
            r = m;
        const int d = r + kDeslocamento;
        const unsigned char c = static_cast<unsigned char>(entrada[i]);
        // The arithmetic wraps modulo 256 in unsigned char, so "cript" and "descript" undo each
        // other for every byte.
        saida[i] = static_cast<char>(static_cast<unsigned char>(desfaz ? c + d : c - d));
    }
    return QString::fromLatin1(saida);
}

namespace Senha {

QString gera(const QString& senha) {
    if (!iniciaSodium())
        return QString();
    const QByteArray s = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The hash string embeds its salt and limits, so verifying does not depend on these constants.
    if (crypto_pwhash_str(hash, s.constData(), static_cast<unsigned long long>(s.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool ehHash(const QString& armazenada) {
    // Any Argon2 variant prefix qualifies, "$argon2id" and "$argon2i" alike.
    return armazenada.startsWith(QLatin1String("$argon2"));
}

namespace {
// Trims blanks and control characters at both ends, as the earlier versions compared.
QString apara(const QString& s) {
    int i = 0, j = s.size();
    // Code points up to 32 cover space and the ASCII control characters; other Unicode blanks
    // stay.
    while (i < j && s[i].unicode() <= 32)
        ++i;
    while (j > i && s[j - 1].unicode() <= 32)
        --j;
    return s.mid(i, j - i);
}
} // namespace

QString semBrancosNasPontas(const QString& digitada) {
    return apara(digitada);
}

bool confere(const QString& digitada, const QString& armazenada) {
    if (ehHash(armazenada)) {
        if (!iniciaSodium())
            return false;
        const QByteArray h = armazenada.toLatin1();
        const QByteArray s = digitada.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), s.constData(),
                                        static_cast<unsigned long long>(s.size())) == 0;
    }
    // An empty stored value never matches, not even an empty typed password.
    if (armazenada.isEmpty())
        return false;
    // Both sides are trimmed, so blanks at the ends, typed or stored, do not matter.
    return apara(CriptSenha(digitada, ChaveSenhaLegada(), QStringLiteral("cript"))) == apara(armazenada);
}

} // namespace Senha

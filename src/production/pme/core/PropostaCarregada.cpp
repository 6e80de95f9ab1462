/*
 * Wraps the snapshot machinery of RegistroCarregado for the two tables a proposal screen writes
 * back: the proposal row in `seguros` and the people rows in `seguros_clientes`, both keyed by
 * `codigo`. The Confere functions build the refusal text from the row as loaded and hand it to
 * ConfereCarregado, so the message always names the number or name the screen showed.
 */
#include "production/pme/core/PropostaCarregada.h"

namespace {

const QString kSeguros = QStringLiteral("seguros");
const QString kPessoas = QStringLiteral("seguros_clientes");
const QString kCodigo = QStringLiteral("codigo");

// Reads a column from the loaded snapshot, not from the database, and trims it so padded stored
// text doesn't show in the message.
QString textoCarregado(const RegistroCarregado& c, const char* coluna) {
    return c.valor(QLatin1String(coluna)).toString().trimmed();
}

} // namespace

RegistroCarregado PropostaCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(kSeguros, kCodigo, linha);
}

RegistroCarregado PropostaGravada(int codigo) {
    return CarregaRegistro(kSeguros, kCodigo, codigo);
}

RegistroCarregado PessoaCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(kPessoas, kCodigo, linha);
}

RegistroCarregado PessoaGravada(int codigo) {
    return CarregaRegistro(kPessoas, kCodigo, codigo);
}

QString MensagemPropostaAlterada(const QString& proposta) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("A proposta ") + proposta, true);
}

QString MensagemPessoaAlterada(const QString& registro, const QString& nome) {
    return MensagemAlteradoEmOutraEstacao(registro + QLatin1Char(' ') + nome);
}

void ConferePropostaCarregada(const RegistroCarregado& c) {
    ConfereCarregado(c, MensagemPropostaAlterada(textoCarregado(c, "proposta")));
}

void ConferePessoaCarregada(const RegistroCarregado& c, const QString& registro) {
    ConfereCarregado(c, MensagemPessoaAlterada(registro, textoCarregado(c, "nome")));
}

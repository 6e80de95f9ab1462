/*
 * Resolves the person a new dependant's CPF names, inside the caller's save, and never throws a
 * refusal: it returns the refusal text in PessoaDoTerceiro instead. The typed CPF is compared in
 * digits with the titular's stored CPF, and then the person is found or added through
 * CodigoPessoaPorNumero. A found person whose stored name differs from the typed one is refused.
 */
#include "production/pme/core/TerceiroPorCpf.h"

#include "data/PessoaPorNumero.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

QString MensagemCpfDoTitular() {
    return QStringLiteral("C.P.F. do Terceiro não pode ser Igual ao do Titular!");
}

QString MensagemCpfDeOutraPessoa(const QString& nomeCadastrado) {
    return QStringLiteral("C.P.F. já Cadastrado para %1! Corrija o C.P.F. ou use o nome cadastrado.")
        .arg(nomeCadastrado.trimmed());
}

bool MesmoNomeDePessoa(const QString& a, const QString& b) {
    // Inner blanks are collapsed, the ends trimmed, accents removed and the text upper-cased, so
    // "José  da Silva " and "JOSE DA SILVA" agree.
    const auto forma = [](const QString& s) { return RemoveAcentos(s.simplified()).toUpper(); };
    return forma(a) == forma(b);
}

PessoaDoTerceiro PessoaDoTerceiroPorCpf(const QString& cpf, const QString& nome, int titular,
                                        const std::function<int()>& insere) {
    PessoaDoTerceiro r;
    const QString digitos = Digitos(cpf);
    const QString doTitular = Digitos(
        Sql::valor(QStringLiteral("SELECT cnpj_cpf FROM seguros_clientes WHERE codigo = ?"), {titular})
            .toString());
    // Both sides pass through Digitos, so "123.456.789-00" matches a stored "12345678900"; a CPF
    // with no digits skips this check.
    if (!digitos.isEmpty() && digitos == doTitular) {
        r.recusa = MensagemCpfDoTitular();
        return r;
    }
    // Set only when the lookup called insere: only a person already stored has a name that can
    // disagree.
    bool inserida = false;
    const int codigo = CodigoPessoaPorNumero(cpf,
                                             [&] {
                                                 inserida = true;
                                                 return insere();
                                             },
                                             {"seguros_idterceiros", "terceiro"});
    // A refusal leaves r.codigo at 0; nothing was added, because the person was found rather than
    // inserted.
    if (!inserida) {
        const QString cadastrado =
            Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {codigo})
                .toString();
        if (!MesmoNomeDePessoa(cadastrado, nome)) {
            r.recusa = MensagemCpfDeOutraPessoa(cadastrado);
            return r;
        }
    }
    r.codigo = codigo;
    return r;
}

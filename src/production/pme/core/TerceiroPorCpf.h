#pragma once
// A new dependant (a "terceiro") of a company titular or of an individual proposal's holder, found by
// the CPF typed for it. The CPF is the person's: the holder's own CPF is no dependant's, and a CPF stored
// for a person of another name is not linked silently to the name typed (the user corrects the CPF, or
// takes the stored person's name). A person found whose name agrees is linked as stored, never updated.

#include <QString>
#include <functional>

// "C.P.F. do Terceiro não pode ser Igual ao do Titular!"
QString MensagemCpfDoTitular();
// "C.P.F. já Cadastrado para <nome>! Corrija o C.P.F. ou use o nome cadastrado."
QString MensagemCpfDeOutraPessoa(const QString& nomeCadastrado);

// Whether two names are the same person's as typed: letter case, accents and blanks apart.
bool MesmoNomeDePessoa(const QString& a, const QString& b);

struct PessoaDoTerceiro {
    int codigo = 0; // the person found or added
    QString recusa; // why not: nothing was added then
    bool aceita() const { return recusa.isEmpty(); }
};
// Inside the save's transaction: `cpf` (digits) compared with the holder's (`titular`, a
// `seguros_clientes.codigo`), then the person with that CPF found, or added by `insere`, through
// CodigoPessoaPorNumero (under its lock); a person found under another name than `nome` is refused.
// Throws ErroBanco.
PessoaDoTerceiro PessoaDoTerceiroPorCpf(const QString& cpf, const QString& nome, int titular,
                                        const std::function<int()>& insere);

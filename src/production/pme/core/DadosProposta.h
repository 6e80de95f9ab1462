#pragma once
#include "data/RegistroCarregado.h"

#include <QString>
#include <initializer_list>

// What an individual/adhesion proposal (PropostaInd) and a company one (PropostaPme) both hold as their
// screens edit them, and the controls the messages of either save refer to.

// The fields both proposals have, each kept as the control shows it: the holder's name and address
// block, and the names chosen from the registries' lists (the save looks their codes up).
struct DadosProposta {
    // Stored proposal code (lbcodigo); 0 for a proposal not yet saved.
    int codigo = 0;

    // The holder: the insured person, or the company.
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString estado; // two-letter state
    QString cep;    // digits only
    QString email;
    QString fone1; // digits only
    QString fone2;

    // The proposal.
    QString seguradora;     // "CIA": the insurer's trade name
    QString administradora; // administrator's name, empty when none
    QString produto;        // product name of the insurer
    QString rede;           // "Tipo": "HOSPITALAR" or "AMBULATÓRIO E HOSPITALAR"
    QString proposta;       // proposal number as typed
    QString vendedor;       // "Produtor": the selling producer's nickname
    QString produtor;       // "Repasse": a producer's nickname, empty when none
    QString status;         // status name, e.g. "06-PROCESSO FINALIZADO"
    QString regiao;         // region name
    QString acomodacao;     // "ENFERMARIA", "APARTAMENTO" (or "MIXTO" on the company line)
    QString formaPagto;     // payment form description, empty when none
    QString canalVenda;     // sales channel description
    QString origemVenda;

    // Branch of the "Filial" label: its code and trade name.
    int filial = 0;
    QString filialNome;

    // The proposal's row and its holder's as the screen loaded them (PropostaCarregada.h): a change is
    // written only while both are still so. Empty for a new proposal (and for a save without a screen).
    RegistroCarregado carregada{};
    RegistroCarregado seguradoCarregado{};
};

// The controls a message refers to, for the focus (each proposal uses the ones its screen has).
enum class CampoProposta {
    Nenhum,
    DtNasc,
    Cpf,
    Cnpj,
    Nome,
    Produto,
    Proposta,
    Producao,
    Seguradora,
    Vendedor,
    Status,
    Rede,
    Regiao,
    Acomodacao,
    Valor,
    Taxa,
    VlrComissionado,
    Endereco,
    Bairro,
    Cidade,
    Estado,
    Vencto1a,
    Valor1a,
    VlrParcelas,
    CanalVenda,
    OrigemVenda,
    Vidas, // the first lives field (ed18)
    Efetivacao,
    Produtor,
    Administradora,
    Entidade,
    FormaPagto,
    Filial,
    Reembolso
};

// One required field of a save: whether it is missing, the control, the message.
struct RegraObrigatoria {
    bool falha;
    CampoProposta campo;
    const char* mensagem;
};
// The message of the first rule that fails, in the order given, and its control in `campo`; an empty
// text (and CampoProposta::Nenhum) when none fails.
QString PrimeiraFalta(std::initializer_list<RegraObrigatoria> regras, CampoProposta* campo);

// The names chosen from the registries' lists (insurer, administrator, product, producers, status,
// region, payment form, sales channel and origin, branch) as the save looks them up: without the blanks
// typed at their ends, as the registries store them (" ana " is the producer "ANA").
void NomesDosCadastrosComoGravados(DadosProposta& p);

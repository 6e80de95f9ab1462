#pragma once
#include <QString>
#include <QStringList>

// An individual ("02") or adhesion ("05") health-plan proposal as the "Segurado" tab of the individual
// proposal form edits it: one field per control, each kept as the control shows it. Combo texts are the
// names shown (the save looks their codes up); dates are the typed texts (dd/mm/yyyy, or blank);
// amounts are the typed texts ("1.500,00", or empty).
struct PropostaInd {
    // Stored proposal code (lbcodigo); 0 for a proposal not yet saved.
    int codigo = 0;

    // The holder (an insured person of `seguros_clientes`).
    QString cpf; // 11 digits, no separators
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep; // digits only
    QString email;
    QString fone1; // digits only
    QString fone2;
    QString dtnasc; // "Data Nasc."

    // The proposal.
    QString seguradora; // "CIA": the insurer's trade name
    QString produto;
    QString rede; // "Tipo": "HOSPITALAR" or "AMBULATÓRIO E HOSPITALAR"
    QString proposta;
    QString producao;
    QString taxa;       // valor1a
    QString valor;      // vlrcomissionado
    QString efetivacao; // "Vigência"
    QString vendedor;   // "Produtor": the seller's nickname
    QString produtor;   // "Repasse": the pass-on producer's nickname, empty when none
    QString status;     // status name, "06-PROCESSO FINALIZADO"
    QString regiao;
    QString administradora; // empty for an individual ("02") proposal
    QString entidade;
    QString acomodacao; // "ENFERMARIA" or "APARTAMENTO"
    QString reembolso;
    QString formaPagto;
    QString canalVenda;
    QString origemVenda;

    // Branch of the "Filial" label: its code and trade name.
    int filial = 0;
    QString filialNome;
};

// The controls a message refers to, for the focus.
enum class CampoInd {
    Nenhum,
    DtNasc,
    Cpf,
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
    Endereco,
    Bairro,
    Cidade,
    Estado,
    CanalVenda,
    OrigemVenda,
    Efetivacao,
    Produtor,
    Administradora,
    Entidade,
    FormaPagto,
    Filial
};

// The required-field check of the save: the message of the first field left empty (values trimmed; a
// date field counts as empty when it holds no date), in the form's order, and that field in `campo`;
// an empty text when every required field is filled. Shown under TituloValidacaoProposta().
QString ValidaPropostaInd(const PropostaInd& p, CampoInd* campo = nullptr);

// The fixed lists of "Tipo" and "Acomodação", in their order, and the texts of the stored letters
// ("H" gives "HOSPITALAR"; any other letter an empty text).
QStringList OpcoesRedeInd();
QStringList OpcoesAcomodacaoInd();
QString TextoRedeInd(const QString& letra);
QString TextoAcomodacaoInd(const QString& letra);

// The type a proposal is stored with: "05" (adhesion) when an administrator is named, "02"
// (individual) otherwise.
QString TipoPropostaInd(const QString& administradora);

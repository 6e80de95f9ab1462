#pragma once
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// A company ("PME") health-plan proposal as the company tab of the proposal form edits it: one field
// of this struct per control. Texts of the combo boxes are kept as shown (the save looks their codes
// up); dates are QDate (an invalid date is a blank field); amounts are the value of the typed text
// (TextoParaValorOpcional), no value for an empty field.
struct PropostaPme {
    // Stored proposal code (lbcodigo); 0 for a proposal not yet saved.
    int codigo = 0;

    // Company (estipulante).
    QString cnpj; // digits only (mecgc)
    QString nome; // ednomeS
    QString fantasia;
    QString endereco;
    QString bairro;
    QString cep; // digits only
    QString cidade;
    QString estado; // two-letter state
    QString email;
    QString home;
    QString fone1; // digits only
    QString fone2;
    QString fone3;
    QString contato;

    // Proposal.
    QString seguradora;     // "CIA": the insurer's trade name
    QString administradora; // administrator's name, empty when none
    QString produto;        // product name of the insurer
    QString rede;           // "Tipo": "HOSPITALAR" or "AMBULATÓRIO E HOSPITALAR"
    QString proposta;       // proposal number as typed
    QDate producao;
    QString apolice;                          // policy number, empty until issued
    QDate efetivacao;                         // "Vigência"
    QString vendedor;                         // "Produtor": the selling producer's nickname
    QString produtor;                         // "Repasse": a producer's nickname, empty when none
    QString status;                           // status name, e.g. "01-AGUARDANDO RETORNO PROCESSO"
    QString ntitular = QStringLiteral("1");   // "1" one titular, "2" more than one
    QString tipoSPG = QStringLiteral("1");    // "1" 2 to 29 lives, "2" 30 to 99, "3" 100 to 199
    QString tipoAdesao = QStringLiteral("O"); // "O" optional, "C" compulsory
    bool catFuncionarios = false;
    bool catSocios = false;
    bool catEstagiarios = false;
    bool catMenorAprendiz = false;
    bool catTrabalhadoresTemporarios = false;
    bool catAdmPj = false;
    QString perfil;     // "FUNCIONÁRIOS", ... or empty
    QString regiao;     // region name
    QString acomodacao; // "ENFERMARIA", "APARTAMENTO" or "MIXTO"
    int reembolso = 0;
    // Lives per age band: up to 18, 19-23, 24-28, 29-33, 34-38, 39-43, 44-48, 49-53, 54-58, 59 and over
    // (ed18 .. ed59).
    std::array<int, 10> vidas{};
    std::optional<Dinheiro> vlrComissionado; // "Vlr Comis."
    QDate vencto1a;                          // "Vencto 1ª"
    std::optional<Dinheiro> valor1a;         // "Vlr 1ª Parc."
    QDate pgto1a;                            // "Pagto 1ª"
    std::optional<Dinheiro> vlrParcelas;     // "Vlr Parcelas"
    QString formaPagto;                      // payment form description, empty when none
    QString canalVenda;                      // sales channel description
    QString origemVenda;

    // Branch of the "Filial" label: its code and trade name.
    int filial = 0;
    QString filialNome;
};

// The controls a message refers to, for the focus.
enum class CampoPme {
    Nenhum,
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
    Administradora,
    Produtor,
    FormaPagto,
    Filial
};

// Caption of the box that shows a required-field message.
inline QString TituloValidacaoProposta() {
    return QStringLiteral("Erro de Preenchimento de Campo");
}

// The required-field check: the message of the first field that fails, in the form's order, and that
// field in `campo`; an empty text when every required field is filled.
QString ValidaProposta(const PropostaPme& p, CampoPme* campo = nullptr);

// The letter stored for a combo text: its first letter, empty text for an empty field ("HOSPITALAR"
// gives "H").
QString PrimeiraLetra(const QString& texto);

// A proposal code as the form shows it: six digits ("000042").
QString TextoCodigoProposta(int codigo);

#pragma once
#include "production/pme/core/DadosProposta.h"
#include "routines/Dinheiro.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// A company ("PME") health-plan proposal as the company tab of the proposal form edits it: one field
// of this struct per control, those both proposals have in DadosProposta. Texts of the combo boxes are
// kept as shown (the save looks their codes up); dates are QDate (an invalid date is a blank field);
// amounts are the value of the typed text (TextoParaValorOpcional), no value for an empty field.
struct PropostaPme : DadosProposta {
    // Company (estipulante): nome is ednomeS.
    QString cnpj; // digits only (mecgc)
    QString fantasia;
    QString home;
    QString fone3;
    QString contato;

    // Proposal.
    QDate producao;
    QString apolice;                          // policy number, empty until issued
    QDate efetivacao;                         // "Vigência"
    QString ntitular = QStringLiteral("1");   // "1" one titular, "2" more than one
    QString tipoSPG = QStringLiteral("1");    // "1" 2 to 29 lives, "2" 30 to 99, "3" 100 to 199
    QString tipoAdesao = QStringLiteral("O"); // "O" optional, "C" compulsory
    bool catFuncionarios = false;
    bool catSocios = false;
    bool catEstagiarios = false;
    bool catMenorAprendiz = false;
    bool catTrabalhadoresTemporarios = false;
    bool catAdmPj = false;
    QString perfil; // "FUNCIONÁRIOS", ... or empty
    int reembolso = 0;
    // Lives per age band: up to 18, 19-23, 24-28, 29-33, 34-38, 39-43, 44-48, 49-53, 54-58, 59 and over
    // (ed18 .. ed59).
    std::array<int, 10> vidas{};
    std::optional<Dinheiro> vlrComissionado; // "Vlr Comis."
    QDate vencto1a;                          // "Vencto 1ª"
    std::optional<Dinheiro> valor1a;         // "Vlr 1ª Parc."
    QDate pgto1a;                            // "Pagto 1ª"
    std::optional<Dinheiro> vlrParcelas;     // "Vlr Parcelas"
};

// The controls a message refers to, for the focus.
using CampoPme = CampoProposta;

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

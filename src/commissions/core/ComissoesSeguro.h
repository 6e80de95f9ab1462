#pragma once
// The commission rates and discount kept on each proposal or policy (`seguros.com1`..`com4`,
// `desccom`): the correction of one policy and the two bulk refreshes.

#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"
#include "routines/Taxa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A typed rate that is not a number: the message names the field; nothing was written.
// Shown in the error box "Erro"; the focus stays where it is.
class ErroComissaoSeguro : public Recusa {
public:
    explicit ErroComissaoSeguro(const QString& texto)
        : Recusa(texto, QString(), Recusa::Icone::Erro, QStringLiteral("Erro")) {}
    QString texto() const { return mensagem(); }
};

// Writes com1..com4 and desccom of the policy from the five typed texts (rates with the decimal comma,
// none below zero), all checked first; in one transaction, only while the policy is still as `carregado`
// (SeguroComissao::carregado, the row the screen lists) holds it: another station's change or deletion
// since refuses it ("A proposta 1234 foi alterada em outra estação: consulte-a de novo.",
// RegistroAlterado, nothing written). Empty `carregado`: nothing is compared. Throws ErroBanco.
void AlteraComissoesSeguro(int seguro, const QStringList& textos,
                           const RegistroCarregado& carregado = RegistroCarregado());

// Company-plan policies (type "01") without a first rate get the default rates of their insurer
// (2: 100/50/50; 3, 4, 12: 100/50/30; 9, 11: 100/50/0); policies of other insurers are left unchanged.
// One transaction; returns the number of policies written.
int PreencheComissoesPme();

// Every policy of type "01" or "02" whose insurer has `taxaPME` or `taxaInd` takes the insurer's
// rate of its type (0 when not above 0) as `desccom`. One transaction; returns the policies written.
int AtualizaDescontosComissao();

// --- The policies' list of the rates form and of the manual settlement ------------------------------

enum class OpcaoPesquisaComissao { Proposta, Nome, Apolice };

// Most policies a search lists; a search that reaches it asks for a narrower text.
constexpr int LimitePesquisaComissao = 1000;

struct SeguroComissao {
    int codigo = 0;
    int segurado = 0;
    int seguradora = 0;
    QString nomeSegurado, proposta, apolice, apelido, fantasia, produto;
    Dinheiro vlrComissionado;
    Taxa com[5]; // com1..com5; an empty rate reads 0
    Taxa desccom;
    // The policy's columns the row shows, as stored (the rates as NULL when empty): what a change of
    // its rates compares with.
    RegistroCarregado carregado;
};

// The policies whose proposal or policy number is the text, or whose insured's name contains it
// (bound, the pattern escaped), by proposal number; only policies whose producer, insurer, product and
// insured are registered. At most `limite` rows (0: all of them).
QList<SeguroComissao> PesquisaSegurosComissao(OpcaoPesquisaComissao opcao, const QString& texto,
                                              int limite = LimitePesquisaComissao);

// A policy's cells in the search grids: insured, proposal, policy, producer, insurer, product,
// commissioned value, the first four rates and `ultima` (the rate the grid shows last).
QStringList CelulasSeguroComissao(const SeguroComissao& s, const Taxa& ultima);

#pragma once
// The auto-line policy (`seguros` rows of the lines 03, 04, 06, 07, 08, 09, 17): the checks of its
// panel and its save. The form hands over the texts of its fields; every field is checked and every
// name looked up before the first write, and the save runs in one transaction.
#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <variant>

namespace SeguroAuto {

// The panel and the strip as the form holds them.
struct Painel {
    QString segurado, veiculo, produtor, comissao, desconto, parcelas, premio, formaPagamento, proposta,
        producao, vlrParcelas, vencto1a, vigencia, apolice, status, pgto1a, endosso, canal, origem,
        cancelamento, vlrEstorno;
    bool seguroNovo = false, renovacao = false, endossoTipo = false, reabilitacao = false, rede = false,
         mercado = false;
    QString seguradora, produto, filial; // the strip's combos
};

// The fields a refusal points at.
enum class Campo {
    Segurado,
    Veiculo,
    Seguradora,
    Produtor,
    Comissao,
    Parcelas,
    Premio,
    FormaPagamento,
    Proposta,
    Producao,
    VlrParcelas,
    Vencto1a,
    Vigencia,
    Canal,
    Origem,
    Status,
    Produto,
    Filial,
    Desconto,
    Pgto1a,
    Cancelamento,
    VlrEstorno
};
struct Recusa {
    Campo campo;
    QString titulo; // "Erro de Preenchimento de Campo" or "Atenção"
    QString mensagem;
};

// The required fields in order (the vehicle only for the product "AUTO").
std::optional<Recusa> ValidaSeguro(const Painel& p);

// The policy with every value parsed and every name turned into its code.
struct Resolvido {
    int segurado = 0;
    QString nomeSegurado;
    int seguradora = 0, produto = 0, vendedor = 0, statusProp = 0, canal = 0, origem = 0, empresa = 0;
    QString tipo; // the product's line
    QString formaPagamento;
    Taxa comA, descA;
    int parcA = 0;
    Dinheiro premio, vlrParcelas, vlrEstorno;
    bool temEstorno = false;
    QDate producao, vencto1a, vigencia, pgto1a, cancelamento;
};
// Parses and looks up after ValidaSeguro accepted; the first failure is a refusal. `usuario` names the
// user whose active branches the strip offers. Throws ErroBanco.
std::variant<Resolvido, Recusa> Resolve(const Painel& p, const QString& usuario);

// The policy as it was loaded from the list (change mode).
struct Carregado {
    int codigo = 0;
    int seguradora = 0;
    int vendedor = 0;
    QString tipo;
    QString nomeSegurado;
    // The list's row the panel was filled from (production/pme/core/PropostaCarregada.h): the change is
    // written only while the policy is still so.
    RegistroCarregado linha{};
};

// Insert (novo): sp_i_segurosAuto and the audit row "AUTO"/"I"; returns the new code. Change:
// sp_a_segurosauto; the reversal debit once per policy and product with its audit row; the policy number
// into the policy's producer-account entries; the insurer's commission installments; the audit row
// "AUTO"/"A". One transaction, run again after a deadlock with another station (RepeteEmConflito). A
// change of a policy another station changed or deleted since the list's row was read (`c.linha`) throws
// RegistroAlterado ("A proposta X foi alterada em outra estação: consulte-a de novo."), nothing
// written. The client, the product, the producer, the sales channel and origin and the status are
// locked shared until the save ends, so that none is deleted under the policy; one deleted since
// Resolve found it is refused (::Recusa, the message of a name that matches no row, the focus on its
// field: "Status não Cadastrado!" on "cbstatus"), nothing written. Throws ErroBanco.
int GravaSeguroAuto(const Painel& p, const Resolvido& r, bool novo, const Carregado& c,
                    const QString& operador, int filialSessao);

// The delete of a policy without a policy number: the row, then the audit row "AUTO"/"E" (history the
// insured's name and the vehicle, counterpart the client, value the premium, note insurer, proposal
// and policy number), in one transaction. False, with nothing written, when the policy has a policy
// number. Refused like the change when the policy is no longer as loaded (`carregado`). Throws
// ErroBanco.
struct Exclusao {
    int codigo = 0;
    QString apolice;
    QString nomeSegurado;
    QString veiculo;
    int segurado = 0;
    Dinheiro premio;
    QString seguradora; // trade name
    QString proposta;
    RegistroCarregado carregado{}; // the list's row the panel was filled from
};
bool ExcluiSeguroAuto(const Exclusao& e, const QString& operador);

// "Vlr Parcelas" from the premium and the number of installments; nothing below 1 installment.
std::optional<Dinheiro> ValorDasParcelas(const Dinheiro& premio, int parcelas);

// Names of the insurer's (by trade name) active products of the auto lines. Throws ErroBanco.
QStringList ProdutosDaSeguradora(const QString& fantasia);
// The auto-line client whose code is `codigo`; nothing when the text is no whole number or no client
// has it. Throws ErroBanco.
std::optional<QString> NomeSegurado(const QString& codigo);

// The list of policies: every line but the company, individual and adhesion health plans; each filled
// filter narrows it (the name "contains", the product and the producer by name, the production period).
struct Filtro {
    QString nome, produto, produtor;
    QDate inicio, fim; // both valid or no period
};
struct Comando {
    QString texto;
    QVariantList valores;
};
Comando ComandoLista(const Filtro& f);
// The names a loaded policy shows for its codes; empty where the code has no (active) row.
struct Nomes {
    QString formaPagamento, status, canal, origem, produto;
};
Nomes NomesDoSeguro(const QString& formaPagamento, int status, int canal, int origem, int produto);
// The list before any filter: the auto policies.
Comando ComandoInicial();
// The list of one policy: the one just saved, when the last filter leaves it out.
Comando ComandoSeguro(int codigo);

} // namespace SeguroAuto

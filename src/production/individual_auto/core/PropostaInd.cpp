/*
 * Keeps the fixed letter-to-text tables of the "Tipo" and "Acomodação" fields, the required-field
 * check of the individual proposal save, and the rule that picks the stored proposal type. Each
 * table feeds two helpers: one lists its texts as the options, the other turns a stored letter
 * back into its text.
 */
#include "production/individual_auto/core/PropostaInd.h"

#include "routines/TextoValor.h"

namespace {

// Each pair is the stored letter, then its text. The order of the pairs is the order in which the
// options are listed.
const char* const kRede[][2] = {{"H", "HOSPITALAR"}, {"A", "AMBULATÓRIO E HOSPITALAR"}};
const char* const kAcomodacao[][2] = {{"E", "ENFERMARIA"}, {"A", "APARTAMENTO"}};

template <size_t N> QString decodifica(const char* const (&tabela)[N][2], const QString& letra) {
    // The first pair whose letter matches exactly wins. Matching is case-sensitive, so "h" finds
    // nothing.
    for (const auto& c : tabela)
        if (letra == QLatin1String(c[0]))
            return QString::fromUtf8(c[1]);
    // An unknown or empty letter gives a null QString.
    return QString();
}

template <size_t N> QStringList opcoes(const char* const (&tabela)[N][2]) {
    QStringList l;
    for (const auto& c : tabela)
        l << QString::fromUtf8(c[1]);
    return l;
}

} // namespace

QString ValidaPropostaInd(const PropostaInd& p, CampoInd* campo) {
    // Each entry is a condition, its field and its message, tested in this order. With both CPF
    // and Nome empty, only the CPF message comes back and `campo` gets CampoInd::Cpf. The two date
    // fields go through isBlankDate rather than EmBranco.
    return PrimeiraFalta(
        {
            {isBlankDate(p.dtnasc), CampoInd::DtNasc, "Data de Nascimento do Titular Deve Ser Preenchido"},
            {EmBranco(p.cpf), CampoInd::Cpf, "CPF do Segurado Deve Ser Preenchido"},
            {EmBranco(p.nome), CampoInd::Nome, "Nome do Segurado Deve Ser Preenchido"},
            {EmBranco(p.produto), CampoInd::Produto, "Produto do Segurado Deve Ser Preenchido"},
            {EmBranco(p.proposta), CampoInd::Proposta, "Nº da Proposta do Segurado Deve Ser Preenchido"},
            {isBlankDate(p.producao), CampoInd::Producao, "Data da Produção da Proposta Deve Ser Preenchido"},
            {EmBranco(p.seguradora), CampoInd::Seguradora, "Seguradora do Segurado Deve Ser Preenchido"},
            {EmBranco(p.vendedor), CampoInd::Vendedor, "Vendedor do Segurado Deve Ser Preenchido"},
            {EmBranco(p.status), CampoInd::Status, "Status do Segurado Deve Ser Preenchido"},
            {EmBranco(p.rede), CampoInd::Rede, "Tipo do Produto Deve Ser Preenchido"},
            {EmBranco(p.regiao), CampoInd::Regiao, "Região do Segurado Deve Ser Preenchido"},
            {EmBranco(p.acomodacao), CampoInd::Acomodacao, "Acomodação do Segurado Deve Ser Preenchido"},
            {EmBranco(p.valor), CampoInd::Valor, "Valor Deve Ser Preenchido"},
            {EmBranco(p.taxa), CampoInd::Taxa, "Valor da Taxa Deve Ser Preenchido"},
            {EmBranco(p.endereco), CampoInd::Endereco, "Endereço do Segurado Deve Ser Preenchido"},
            {EmBranco(p.bairro), CampoInd::Bairro, "Bairro do Segurado Deve Ser Preenchido"},
            {EmBranco(p.cidade), CampoInd::Cidade, "Cidade do Segurado Deve Ser Preenchido"},
            {EmBranco(p.estado), CampoInd::Estado, "Estado do Segurado Deve Ser Preenchido"},
            {EmBranco(p.canalVenda), CampoInd::CanalVenda, "Canal da Venda Deve Ser Preenchido"},
            {EmBranco(p.origemVenda), CampoInd::OrigemVenda, "Origem da Venda Deve Ser Preenchido"},
        },
        campo);
}

QStringList OpcoesRedeInd() {
    return opcoes(kRede);
}
QStringList OpcoesAcomodacaoInd() {
    return opcoes(kAcomodacao);
}
QString TextoRedeInd(const QString& letra) {
    return decodifica(kRede, letra);
}
QString TextoAcomodacaoInd(const QString& letra) {
    return decodifica(kAcomodacao, letra);
}

QString TipoPropostaInd(const QString& administradora) {
    // A text of spaces only counts as no administrator, so "  " gives "02".
    return administradora.trimmed().isEmpty() ? QStringLiteral("02") : QStringLiteral("05");
}

/*
 * Checks a company proposal's required fields and formats two small values for the form.
 * ValidaProposta builds every check up front and lets PrimeiraFalta pick the first failing one,
 * while PrimeiraLetra and TextoCodigoProposta turn combo texts and numeric codes into their stored
 * and shown forms.
 */
#include "production/pme/core/PropostaPme.h"

#include "routines/TextoValor.h"

#include <algorithm>

QString ValidaProposta(const PropostaPme& p, CampoPme* campo) {
    // True only when all ten age bands are zero; for example, a single band with 3 lives makes it
    // false.
    const bool semVidas = std::all_of(p.vidas.begin(), p.vidas.end(), [](int v) { return v == 0; });
    // The entries are in the form's order, and the first failing one decides both the message and
    // the focused field, so reordering them changes what the user is told first.
    return PrimeiraFalta(
        {
            {EmBranco(p.cnpj), CampoPme::Cnpj, "CNPJ do Segurado Deve Ser Preenchido"},
            {EmBranco(p.nome), CampoPme::Nome, "Nome do Segurado Deve Ser Preenchido"},
            {EmBranco(p.produto), CampoPme::Produto, "Produto do Segurado Deve Ser Preenchido"},
            {EmBranco(p.proposta), CampoPme::Proposta, "Nº da Proposta do Segurado Deve Ser Preenchido"},
            {!p.producao.isValid(), CampoPme::Producao, "Data da Produção da Proposta Deve Ser Preenchido"},
            {EmBranco(p.seguradora), CampoPme::Seguradora, "Seguradora do Segurado Deve Ser Preenchido"},
            {EmBranco(p.vendedor), CampoPme::Vendedor, "Vendedor do Segurado Deve Ser Preenchido"},
            {EmBranco(p.status), CampoPme::Status, "Status do Segurado Deve Ser Preenchido"},
            {EmBranco(p.rede), CampoPme::Rede, "Tipo do Produto Deve Ser Preenchido"},
            {EmBranco(p.regiao), CampoPme::Regiao, "Região do Segurado Deve Ser Preenchido"},
            {EmBranco(p.acomodacao), CampoPme::Acomodacao, "Acomodação do Segurado Deve Ser Preenchido"},
            {!p.vlrComissionado.has_value(), CampoPme::VlrComissionado,
             "Valor Comissionado Deve Ser Preenchido"},
            {EmBranco(p.endereco), CampoPme::Endereco, "Endereço do Segurado Deve Ser Preenchido"},
            {EmBranco(p.bairro), CampoPme::Bairro, "Bairro do Segurado Deve Ser Preenchido"},
            {EmBranco(p.cidade), CampoPme::Cidade, "Cidade do Segurado Deve Ser Preenchido"},
            {EmBranco(p.estado), CampoPme::Estado, "Estado do Segurado Deve Ser Preenchido"},
            {!p.vencto1a.isValid(), CampoPme::Vencto1a, "Vencimento da 1ª Parcela Deve Ser Preenchido"},
            {!p.valor1a.has_value(), CampoPme::Valor1a, "Valor da 1ª Parcela Deve Ser Preenchido"},
            {!p.vlrParcelas.has_value(), CampoPme::VlrParcelas, "Valor das Parcelas Deve Ser Preenchido"},
            {EmBranco(p.canalVenda), CampoPme::CanalVenda, "Canal da Venda Deve Ser Preenchido"},
            {EmBranco(p.origemVenda), CampoPme::OrigemVenda, "Origem da Venda Deve Ser Preenchido"},
            // A dental product ("D...") may be saved without lives.
            {semVidas && !p.produto.startsWith(QLatin1Char('D')), CampoPme::Vidas,
             "Nº de Vidas Deve Ser Preenchido"},
        },
        campo);
}

QString PrimeiraLetra(const QString& texto) {
    // Trimming first means " HOSPITALAR" gives "H" and a text of only spaces gives an empty
    // result, not a space.
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("") : t.left(1);
}

QString TextoCodigoProposta(int codigo) {
    // Pads to width 6 in base 10 with '0', so 42 gives "000042"; a code of more than six digits,
    // such as 1234567, keeps all its digits.
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

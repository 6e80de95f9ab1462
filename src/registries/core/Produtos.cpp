/*
 * Reads and writes the products registry. SqlProdutos feeds the grid, and FantasiasSeguradoras and
 * SeguradoraPorFantasia back the insurer combo. ComissaoDoTexto and MensagemComissaoInvalida
 * validate a typed commission. Every change (save, delete, commission edit, active toggle) runs in
 * a transaction that first compares the row the screen loaded, so a row changed elsewhere is
 * refused before anything is written.
 */
#include "registries/core/Produtos.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Referencias.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include <QLocale>
#include <QSqlQuery>

namespace {

// The audit routine name shared by the insert and the delete.
const char* const kRotinaProdutos = "PRODUTOS";

// The check of a change or deletion of the product the screen loaded.
void confereProdutoCarregado(const RegistroCarregado& c) {
    // Builds the refusal message from the loaded row itself, so it names the product as the screen
    // showed it.
    ConfereCarregado(c, MensagemRegistroAlterado(c, QStringLiteral("O produto")));
}

} // namespace

ComandoSql SqlProdutos() {
    // The join condition `p.seguradora > 0` keeps products without an insurer, listed with an
    // empty `fantasia_seguradora` through COALESCE.
    return {
        QStringLiteral("SELECT p.*, COALESCE(c.fantasia, '') AS fantasia_seguradora, '' AS descricao_tipo "
                       "FROM produtos p LEFT JOIN clientes c ON p.seguradora > 0 AND c.codigo = p.seguradora "
                       "ORDER BY p.seguradora, p.tipo, p.codigo"),
        {}};
}

QStringList FantasiasSeguradoras() {
    return Sql::textos(QStringLiteral("SELECT DISTINCT fantasia FROM clientes WHERE codigo <> 0 "
                                      "AND fantasia IS NOT NULL AND fantasia <> '' "
                                      "ORDER BY fantasia"));
}

std::optional<int> SeguradoraPorFantasia(const QString& fantasia) {
    // Several clients may share a trade name; ORDER BY codigo LIMIT 1 picks the lowest code.
    return Sql::inteiro(
        QStringLiteral(
            "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo LIMIT 1"),
        {NomeGravado(fantasia)});
}

std::optional<Taxa> ComissaoDoTexto(const QString& texto) {
    // Trimmed first, so a field holding only blanks counts as empty and gives a default Taxa.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Taxa();
    const std::optional<Taxa> c = Taxa::deTexto(t);
    if (!c || c->paraDouble() < 0)
        return std::nullopt;
    return c;
}

QString MensagemComissaoInvalida(const QString& texto) {
    const QString t = texto.trimmed();
    const QString campo = QStringLiteral("Comissão");
    // The negative-rate wording is used only when the text does parse and is below zero; every
    // other refusal gets the invalid-rate wording.
    if (const std::optional<Taxa> c = Taxa::deTexto(t); c && c->paraDouble() < 0)
        return MensagemTaxaNegativa(t, campo);
    return MensagemTaxaInvalida(t, campo);
}

int GravaProduto(const DadosProduto& d, bool novo, const QString& operador) {
    const QString nome = NomeGravado(d.nome, 40);
    const CamposSql campos = {{QStringLiteral("nome"), nome},
                              {QStringLiteral("tipo"), d.tipo.left(2)},
                              {QStringLiteral("seguradora"), d.seguradora},
                              {QStringLiteral("comissao"), d.comissao.paraDouble()}};
    Transacao t;
    // Only a change is compared: a new product has no loaded row.
    if (!novo)
        confereProdutoCarregado(d.carregado);
    // The insurer, locked shared until the product is written: its delete is refused while a product
    // names it, and one another station deleted since the list was read refuses the save.
    Referencias::confere(QStringLiteral("produtos"),
                         {{"seguradora", d.seguradora, QString(), QStringLiteral("cbseguradora")}});
    int codigo = d.codigo;
    if (novo) {
        // The audit row is written only for an insert; a change of an existing product writes
        // none.
        RegistraRastro(operador, QString::fromLatin1(kRotinaProdutos), QStringLiteral("I"), nome);
        codigo = int(InsereViaConsultaVazia(QStringLiteral("produtos"), campos));
    } else {
        AtualizaRegistro(QStringLiteral("produtos"), campos, QStringLiteral("codigo"), d.codigo);
    }
    t.commit();
    return codigo;
}

bool ProdutoComMovimentacao(int codigo) {
    return Referencias::usado(QStringLiteral("produtos"), codigo);
}

bool ExcluiProdutoBanco(int codigo, const QString& nome, const QString& operador,
                        const RegistroCarregado& carregado) {
    // A deadlock with writers naming the product rolled the whole delete back: it is run again.
    return RepeteEmConflito([&] {
        Transacao t;
        confereProdutoCarregado(carregado);
        // Returns without commit when a proposal or policy names the product, so neither the audit
        // row nor the delete is committed.
        if (ProdutoComMovimentacao(codigo))
            return false;
        RegistraRastro(operador, QString::fromLatin1(kRotinaProdutos), QStringLiteral("E"), nome);
        Sql::executa(QStringLiteral("DELETE FROM produtos WHERE codigo = ?"), {codigo});
        t.commit();
        return true;
    });
}

void AlteraComissaoProduto(const RegistroCarregado& linha, const Taxa& comissao) {
    Transacao t;
    confereProdutoCarregado(linha);
    // The code is taken from the loaded row, the same row ConfereCarregado just checked.
    Sql::executa(QStringLiteral("UPDATE produtos SET comissao = ? WHERE codigo = ?"),
                 {comissao.paraDouble(), linha.valor(QStringLiteral("codigo"))});
    t.commit();
}

QString AlternaAtivoProduto(const RegistroCarregado& linha) {
    return AlternaAtivo(linha, MensagemRegistroAlterado(linha, QStringLiteral("O produto")));
}

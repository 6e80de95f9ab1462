/*
 * Stores and deletes monthly goals per reference and product line, and campaign goals per insurer.
 * It also supplies the statements and texts that the goals screens use. Each change runs inside a
 * Transacao, writes a trail entry through RegistraRastro, and ends with commit. Deletions first
 * call ConfereCarregado with the row as loaded, before the trail entry and the DELETE. The product
 * items tie a two-character option code to its text, so IncluiMeta stores left(2) of the chosen
 * item and descricaoOpcao maps a stored option back to its description.
 */
#include "registries/core/Metas.h"

#include "access/Rastro.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include <QSqlQuery>

namespace {

// Routine names written into the trail entries, one for monthly goals and one for campaign goals.
const char* const kRotinaMetas = "METAS";
const char* const kRotinaCampanha = "METAS CAMP.";

struct ItemMeta {
    const char* codigo;
    const char* item;
    const char* descricao;
};
// Each item text starts with its code and a dash; IncluiMeta relies on this when it stores the
// item's first two characters as opcao.
const ItemMeta kItens[] = {
    {"01", "01-PME", "PME"},       {"02", "02-INDIVIDUAL", "INDIVIDUAL"},
    {"03", "03-AUTO", "AUTO"},     {"04", "04-RE", "RE"},
    {"05", "05-ADESÃO", "ADESÃO"}, {"06", "06-CONSORCIO", "CONSÓRCIO"},
    {"07", "07-VIDAS", "VIDAS"},   {"08", "08-CARTÃO CREDITO", "CARTÃO CREDITO"},
};

// Shared by the campaign trail entries and the conflict message, e.g. "X - 10 - 25" for fantasia
// "X", 10 proposals and 25 lives.
QString historicoCampanha(const QString& fantasia, const QString& qtdPropostas, const QString& vidas) {
    return fantasia + QStringLiteral(" - ") + qtdPropostas + QStringLiteral(" - ") + vidas;
}

} // namespace

namespace Metas {

QStringList itensProduto() {
    QStringList r;
    for (const ItemMeta& i : kItens)
        r << QString::fromUtf8(i.item);
    // Every item starts with a two-digit code, so the sort keeps them in code order.
    r.sort();
    return r;
}

QString descricaoOpcao(const QString& opcao) {
    for (const ItemMeta& i : kItens)
        if (opcao == QLatin1String(i.codigo))
            return QString::fromUtf8(i.descricao);
    // An unknown option gives an empty description.
    return QString();
}

QString referenciaDoTexto(const QString& texto) {
    const QString d = Digitos(texto);
    // The reference is accepted only when Digitos yields exactly six characters; anything else
    // gives "".
    return d.size() == 6 ? d : QString();
}

QString numeroSimples(double valor) {
    QLocale loc(QLocale::Portuguese, QLocale::Brazil);
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // The pt-BR locale with no group separator and up to 15 significant digits: 1234.5 gives
    // "1234,5" and 10 gives "10".
    return loc.toString(valor, 'g', 15);
}

ComandoSql sqlMetas() {
    // Each row gets an empty descricao column alongside the stored columns.
    return {QStringLiteral("SELECT m.*, '' AS descricao FROM metas m ORDER BY m.referencia, m.opcao"), {}};
}

ComandoSql sqlCampanha(int seguradora) {
    // The join keeps only goals whose insurer exists in clientes.
    return {QStringLiteral("SELECT M.codigo, M.seguradora, M.qtd_propostas, M.vidas, M.vlrcomissao, "
                           "C.fantasia FROM metas_campanha M, clientes C "
                           "WHERE M.seguradora = C.codigo AND M.seguradora = ? ORDER BY M.codigo"),
            {seguradora}};
}

} // namespace Metas

void IncluiMeta(const QString& referencia, const QString& itemProduto, double qtd, const QString& qtdTexto,
                const QString& operador) {
    Transacao t;
    // The key forbids a second goal of the month and line; the lock makes a second station wait and
    // find the first one's goal instead of meeting it on the key. The refusal is a RegistroAlterado, so
    // that the screen lists the goals as stored (another station's among them).
    const QString opcao = itemProduto.left(2);
    Sql::travaAteFimDaTransacao(QStringLiteral("metas:") + referencia + QLatin1Char(':') + opcao);
    if (Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM metas WHERE referencia = ? AND opcao = ? LIMIT 1"),
                             {referencia, opcao})
            .isValid())
        throw RegistroAlterado(QStringLiteral("Meta já cadastrada"));
    InsereViaConsultaVazia(QStringLiteral("metas"), {{QStringLiteral("referencia"), referencia},
                                                     {QStringLiteral("opcao"), opcao},
                                                     {QStringLiteral("qtd"), qtd}});
    // The trail records the item and the quantity exactly as typed.
    RegistraRastro(operador, QString::fromLatin1(kRotinaMetas), QStringLiteral("I"),
                   referencia + QStringLiteral(" - ") + itemProduto + QStringLiteral(" - ") + qtdTexto);
    t.commit();
}

void ExcluiMeta(const QString& referencia, const QString& opcao, double qtd, const QString& operador,
                const RegistroCarregado& carregado) {
    Transacao t;
    // The check runs before anything is written. Its message splits the reference after two
    // characters, so "123456" shows as "12/3456".
    ConfereCarregado(carregado, MensagemAlteradoEmOutraEstacao(QStringLiteral("A meta %1/%2 - %3")
                                                                   .arg(referencia.left(2), referencia.mid(2),
                                                                        Metas::descricaoOpcao(opcao)),
                                                               true));
    // The trail entry is written before the DELETE, and both come before commit, so they land in
    // one transaction.
    RegistraRastro(operador, QString::fromLatin1(kRotinaMetas), QStringLiteral("E"),
                   referencia + QStringLiteral(" - ") + Metas::descricaoOpcao(opcao) + QStringLiteral(" - ") +
                       Metas::numeroSimples(qtd));
    Sql::executa(QStringLiteral("DELETE FROM metas WHERE referencia = ? AND opcao = ?"), {referencia, opcao});
    t.commit();
}

int IncluiMetaCampanha(int seguradora, const QString& fantasia, int qtdPropostas, int vidas,
                       const Dinheiro& vlrComissao, const QString& operador) {
    Transacao t;
    // The new row's key returned by InsereViaConsultaVazia is narrowed to int and returned to the
    // caller.
    const int codigo = int(InsereViaConsultaVazia(
        QStringLiteral("metas_campanha"), {{QStringLiteral("seguradora"), seguradora},
                                           {QStringLiteral("qtd_propostas"), qtdPropostas},
                                           {QStringLiteral("vidas"), vidas},
                                           {QStringLiteral("vlrcomissao"), vlrComissao.paraDouble()}}));
    RegistraRastro(operador, QString::fromLatin1(kRotinaCampanha), QStringLiteral("I"),
                   historicoCampanha(fantasia, QString::number(qtdPropostas), QString::number(vidas)), 0,
                   vlrComissao);
    t.commit();
    return codigo;
}

void ExcluiMetaCampanha(int codigo, const QString& fantasia, int qtdPropostas, int vidas,
                        const Dinheiro& vlrComissao, const QString& operador,
                        const RegistroCarregado& carregado) {
    Transacao t;
    ConfereCarregado(
        carregado, MensagemAlteradoEmOutraEstacao(
                       QStringLiteral("A meta de campanha ") +
                           historicoCampanha(fantasia, QString::number(qtdPropostas), QString::number(vidas)),
                       true));
    RegistraRastro(operador, QString::fromLatin1(kRotinaCampanha), QStringLiteral("E"),
                   historicoCampanha(fantasia, QString::number(qtdPropostas), QString::number(vidas)), 0,
                   vlrComissao);
    // The row is deleted by code alone; fantasia and the counts serve only the message and the
    // trail.
    Sql::executa(QStringLiteral("DELETE FROM metas_campanha WHERE codigo = ?"), {codigo});
    t.commit();
}

/*
 * Brokerage commission schedule, one `com_segur_corretora` row per insurer, branch and
 * two-character type code. A fixed table maps each code to its combo item and display text.
 * Reading goes through LeComissaoCorretora and deRegistro; QuantidadeParcelasCorretora and
 * ParcelasComissaoCorretora then derive the number and amounts of installments from the eight
 * rates. GravaComissaoCorretora validates the input, checks that the row is still as the screen
 * loaded it (or still absent), locks the referenced insurer and branch, then upserts, all in one
 * transaction. ExcluiComissaoCorretora checks the row, writes an audit row and deletes.
 */
#include "commissions/core/ComissaoCorretora.h"

#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Recusa.h"

#include <QSqlRecord>

namespace {

// `item` is the combo text with its code prefix; `texto` is the same name without the prefix.
struct TipoCorretora {
    const char* item;
    const char* texto;
};

// The form's order: "17" stands before "08".
const TipoCorretora kTipos[] = {
    {"01-PME", "PME"},
    {"02-INDIVIDUAL", "INDIVIDUAL"},
    {"03-AUTO", "AUTO"},
    {"04-RE", "RE"},
    {"05-ADESÃO", "ADESÃO"},
    {"06-CONSORCIO", "CONSORCIO"},
    {"07-VIDAS INDIVIDUAL", "VIDAS INDIVIDUAL"},
    {"17-VIDAS COLETIVO", "VIDAS COLETIVO"},
    {"08-CARTAO DE CREDITO", "CARTAO DE CREDITO"},
};

// The code must be exactly two characters and is matched against the start of each item: "01"
// finds "01-PME", while "1" or "010" finds nothing.
const TipoCorretora* tipo(const QString& codigo) {
    if (codigo.size() != 2)
        return nullptr;
    for (const TipoCorretora& t : kTipos)
        if (QString::fromUtf8(t.item).startsWith(codigo))
            return &t;
    return nullptr;
}

// An empty rate becomes a typed NULL double, which the upsert's COALESCE reads as "keep the stored
// value".
QVariant taxaOuNulo(const std::optional<Taxa>& v) {
    return v ? QVariant(v->paraDouble()) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

// Follows the table's order, so "17-VIDAS COLETIVO" is listed before "08-CARTAO DE CREDITO".
QStringList ItensTipoCorretora() {
    QStringList itens;
    for (const TipoCorretora& t : kTipos)
        itens << QString::fromUtf8(t.item);
    return itens;
}

QString TextoTipoCorretora(const QString& codigo) {
    const TipoCorretora* t = tipo(codigo);
    return t ? QString::fromUtf8(t->texto) : QString();
}

QString ItemTipoCorretora(const QString& codigo) {
    const TipoCorretora* t = tipo(codigo);
    return t ? QString::fromUtf8(t->item) : QString();
}

LinhaComissaoCorretora LinhaComissaoCorretora::deRegistro(const QSqlRecord& registro) {
    LinhaComissaoCorretora l;
    for (int i = 0; i < 8; ++i)
        l.com[size_t(i)] = Taxa::deDouble(registro.value(QStringLiteral("com%1").arg(i + 1)).toDouble());
    l.vitalicio = registro.value(QStringLiteral("vitalicio")).toString() == QLatin1String("S");
    return l;
}

// A lifetime row always has 24 installments. Otherwise the count is the highest n from 6 down to 2
// whose rate com n is positive: if only com2 and com3 are positive, the count is 3. When none is
// positive the count is 1. com7 and com8 never affect the count.
int QuantidadeParcelasCorretora(const LinhaComissaoCorretora& linha) {
    if (linha.vitalicio)
        return 24;
    for (int n = 6; n >= 2; --n)
        if (linha.com[size_t(n - 1)].positiva())
            return n;
    return 1;
}

// Installment 1 is the full value, and com1 is not used for any amount. Installment n ≥ 2 applies
// rate com n, capped at com6, so a lifetime row's installments 6 to 24 all use com6.
ParcelasCorretora ParcelasComissaoCorretora(const LinhaComissaoCorretora& linha, const Dinheiro& valor) {
    ParcelasCorretora p;
    p.quantidade = QuantidadeParcelasCorretora(linha);
    for (int n = 1; n <= p.quantidade; ++n) {
        if (n == 1)
            p.liquidos << valor;
        else
            p.liquidos << linha.com[size_t(std::min(n, 6) - 1)].sobre(valor);
    }
    return p;
}

// The full three-part key selects at most the row the writer upserts. With no such row the result
// is nullopt, not zero rates.
std::optional<LinhaComissaoCorretora> LeComissaoCorretora(int seguradora, int filial, const QString& tipo) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8, vitalicio "
                                    "FROM com_segur_corretora "
                                    "WHERE seguradora = ? AND filial = ? AND tipo = ?"),
                     {seguradora, filial, tipo});
    if (!q.next())
        return std::nullopt;
    return LinhaComissaoCorretora::deRegistro(q.record());
}

// Inner joins to `clientes` and `empresas` leave out any row whose insurer or branch is no longer
// registered. `tipoD` repeats `tipo` under a second name.
QString SqlGradeCorretora() {
    return QStringLiteral(
        "SELECT C.seguradora, C.tipo, C.com1, C.com2, C.com3, C.com4, C.com5, C.com6, C.com7, C.com8, "
        "C.filial, C.vitalicio, C.tipo AS tipoD, S.fantasia, E.fantasia AS nomefilial "
        "FROM com_segur_corretora C, clientes S, empresas E "
        "WHERE C.seguradora = S.codigo AND C.filial = E.codigo "
        "ORDER BY E.fantasia, S.fantasia, C.tipo");
}

// The three key columns identify the row when ConfereCarregado checks it again.
RegistroCarregado ComissaoCorretoraCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(
        QStringLiteral("com_segur_corretora"),
        QStringList{QStringLiteral("seguradora"), QStringLiteral("filial"), QStringLiteral("tipo")}, linha);
}

RegistroCarregado ComissaoCorretoraAusente(int seguradora, int filial, const QString& tipo) {
    return RegistroCarregado::ausente(
        QStringLiteral("com_segur_corretora"),
        QStringList{QStringLiteral("seguradora"), QStringLiteral("filial"), QStringLiteral("tipo")},
        {seguradora, filial, tipo});
}

// False for an empty record or for one loaded under another key. The writer then checks that the
// target key still has no row, instead of comparing the screen's record.
bool EhComissaoCorretora(const RegistroCarregado& c, int seguradora, int filial, const QString& tipo) {
    return !c.vazio() && c.valor(QStringLiteral("seguradora")).toInt() == seguradora &&
           c.valor(QStringLiteral("filial")).toInt() == filial &&
           c.valor(QStringLiteral("tipo")).toString() == tipo;
}

// Names the row as the grid shows it: the insurer's trade name, the type's text without the code,
// and the branch's trade name, each trimmed.
QString MensagemComissaoCorretoraAlterada(const RegistroCarregado& c) {
    return MensagemAlteradoEmOutraEstacao(
        QStringLiteral("A comissão de %1 - %2 - %3")
            .arg(c.valor(QStringLiteral("fantasia")).toString().trimmed(),
                 TextoTipoCorretora(c.valor(QStringLiteral("tipo")).toString()),
                 c.valor(QStringLiteral("nomefilial")).toString().trimmed()),
        true);
}

// Type and rates are validated before the transaction opens, so a refusal reads and writes
// nothing.
void GravaComissaoCorretora(const GravacaoCorretora& g) {
    // Only the lines of the list: another code would be a row no reader finds under any line.
    if (!tipo(g.tipo))
        throw Recusa(MensagemItemInvalido(g.tipo, QStringLiteral("Tipo")), QStringLiteral("cbtipo"),
                     Recusa::Icone::Erro);
    // Only a filled negative rate is refused, and it names its own field `edcomN`; empty rates
    // pass.
    for (size_t i = 0; i < g.com.size(); ++i)
        if (g.com[i] && g.com[i]->negativa())
            throw Recusa(MensagemTaxaNegativa(g.com[i]->texto(), QStringLiteral("Com. %1ª").arg(i + 1)),
                         QStringLiteral("edcom%1").arg(i + 1), Recusa::Icone::Erro);
    // On an existing row an empty rate 2 to 8 (NULL here) keeps the stored one.
    QVariantList valores{g.seguradora, g.tipo, g.filial};
    for (const std::optional<Taxa>& c : g.com)
        valores << taxaOuNulo(c);
    // Anything other than a true flag is written as "N".
    valores << QString(g.vitalicio ? QStringLiteral("S") : QStringLiteral("N"));
    // The check, the lock and the upsert share this transaction, so a refusal or a failure leaves
    // the table unchanged.
    Transacao t;
    // The row as the screen showed it, or no row when it showed none: only while it is still so.
    if (EhComissaoCorretora(g.carregado, g.seguradora, g.filial, g.tipo) && !g.carregado.mostrouAusente()) {
        ConfereCarregado(g.carregado, MensagemComissaoCorretoraAlterada(g.carregado));
    } else {
        // The message names the row by the insurer's and the branch's names, as the grid shows them.
        QSqlRecord nomes;
        // The query-built record gives the absent-row message the same insurer, type and branch
        // names that a grid row would supply.
        AcrescentaColuna(
            nomes, QStringLiteral("fantasia"),
            Sql::valor(QStringLiteral("SELECT fantasia FROM clientes WHERE codigo = ?"), {g.seguradora}));
        AcrescentaColuna(nomes, QStringLiteral("tipo"), g.tipo);
        AcrescentaColuna(
            nomes, QStringLiteral("nomefilial"),
            Sql::valor(QStringLiteral("SELECT fantasia FROM empresas WHERE codigo = ?"), {g.filial}));
        ConfereCarregado(ComissaoCorretoraAusente(g.seguradora, g.filial, g.tipo),
                         MensagemComissaoCorretoraAlterada(ComissaoCorretoraCarregada(nomes)));
    }
    // The insurer and the branch of the row, locked shared until it is written (data/Referencias.h): one
    // another station deleted since the screen listed it is refused.
    Referencias::confere(QStringLiteral("com_segur_corretora"),
                         {{"seguradora", g.seguradora}, {"filial", g.filial}});
    // On an existing key, com1 and `vitalicio` are always replaced, while com2 to com8 are
    // replaced only when a value was given.
    Sql::executa(
        QStringLiteral(
            "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, "
            "com6, com7, com8, vitalicio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON DUPLICATE KEY UPDATE com1 = VALUES(com1), com2 = COALESCE(VALUES(com2), com2), "
            "com3 = COALESCE(VALUES(com3), com3), com4 = COALESCE(VALUES(com4), com4), "
            "com5 = COALESCE(VALUES(com5), com5), com6 = COALESCE(VALUES(com6), com6), "
            "com7 = COALESCE(VALUES(com7), com7), com8 = COALESCE(VALUES(com8), com8), "
            "vitalicio = VALUES(vitalicio)"),
        valores);
    t.commit();
}

// The loaded row is checked before anything is written. The audit row ("E", with the history and
// note) is written before the delete, so both commit together or not at all. The return value is
// the delete's affected-row count.
int ExcluiComissaoCorretora(int seguradora, int filial, const QString& tipo, const QString& historico,
                            const QString& obs, const QString& operador, const RegistroCarregado& carregado) {
    Transacao t;
    ConfereCarregado(carregado, MensagemComissaoCorretoraAlterada(carregado));
    RegistraRastro(operador, QString::fromUtf8(RotinaComissaoCorretora), QStringLiteral("E"), historico, 0, 0,
                   obs);
    const int linhas =
        Sql::executa(QStringLiteral(
                         "DELETE FROM com_segur_corretora WHERE seguradora = ? AND filial = ? AND tipo = ?"),
                     {seguradora, filial, tipo})
            .numRowsAffected();
    t.commit();
    return linhas;
}

/*
 * Builds the commission installments an insurer owes on a proposal and writes them as receivable
 * rows. leEsquema reads the schedule row, and quantidade and calcula turn it into numbered
 * installments with due dates and amounts without touching the database. grava checks the date and
 * the schedule, takes the lock, refuses a series already present, and hands each installment to
 * GravadorDocReceber as one row.
 */
#include "production/individual_auto/core/ParcelasComissao.h"

#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/TravasProposta.h"
#include "production/pme/core/ParcelasPme.h"

#include <QSqlQuery>

namespace ParcelasComissao {

namespace {

// An empty text binds as NULL with some drivers; these columns hold ''.
QString texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

int quantidade(const Esquema& e) {
    if (e.vitalicio)
        return 24;
    // Counts down, so the highest positive rate among com6 to com2 decides and gaps below it don't
    // matter: com3 above 0 with com4 to com6 at 0 gives 3, even when com2 is 0. com7 and com8 are
    // never consulted.
    for (int k = 6; k >= 2; --k)
        if (e.com[size_t(k - 1)].positiva())
            return k;
    return 1;
}

std::vector<Parcela> calcula(const Esquema& e, const Dinheiro& base, const QDate& efetivacao) {
    std::vector<Parcela> parcelas;
    if (!efetivacao.isValid())
        return parcelas;
    const int n = quantidade(e);
    parcelas.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        Parcela p;
        p.parc = k;
        p.vencto = VencimentoParcela(efetivacao, k);
        p.quitada = k == 1;
        // Installment k uses com k, and every k above 6 reuses com6. A lifelong series therefore
        // pays com6 from the 7th installment on. Example: a base of 1000,00 with com2 = 10 gives
        // 100,00 for installment 2.
        p.liquido = k == 1 ? base : e.com[size_t(std::min(k, 6) - 1)].sobre(base);
        parcelas.push_back(p);
    }
    return parcelas;
}

std::optional<Esquema> leEsquema(int seguradora, int filial, const QString& tipo) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT vitalicio, com1, com2, com3, com4, com5, com6, com7, com8 "
                                    "FROM com_segur_corretora "
                                    "WHERE seguradora = ? AND filial = ? AND tipo = ? LIMIT 1"),
                     {seguradora, filial, texto(tipo)});
    if (!q.next())
        return std::nullopt;
    Esquema e;
    // Only an exact "S" marks the schedule as lifelong.
    e.vitalicio = q.value(0).toString() == QLatin1String("S");
    for (int i = 0; i < 8; ++i)
        e.com[size_t(i)] = Taxa::deDouble(q.value(i + 1).toDouble());
    return e;
}

Resultado grava(const Pedido& p, int* gravadas) {
    // Zeroed first, so every early return and any throw leave the count at 0.
    if (gravadas)
        *gravadas = 0;
    if (!p.efetivacao.isValid())
        return Resultado::SemData;
    // The date and schedule checks run before the transaction, so those refusals open nothing.
    const std::optional<Esquema> esquema = leEsquema(p.seguradora, p.filialEsquema, p.tipo);
    if (!esquema)
        return Resultado::SemEsquema;

    Transacao t;
    // The lock comes before the existence test, so the test and the inserts see one state across
    // stations.
    TravaParcelasDaProposta(p.seguradora, p.proposta);
    // With a policy, the test matches insurer, proposal and policy, so one proposal may hold one
    // series per policy. Without a policy, any receivable of the insurer for the proposal blocks
    // the series.
    const bool existentes =
        p.apolice
            ? Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM docreceber WHERE cliente = ? AND doc = ? "
                                                  "AND nf = ? LIMIT 1"),
                                   {p.seguradora, texto(p.proposta), texto(*p.apolice)})
                  .isValid()
            : Sql::valorConfirmado(
                  QStringLiteral("SELECT 1 FROM docreceber WHERE cliente = ? AND doc = ? LIMIT 1"),
                  {p.seguradora, texto(p.proposta)})
                  .isValid();
    if (existentes)
        return Resultado::JaExistentes;

    // Read once, for the settled first installment only; a missing parametros row leaves conta
    // empty.
    const QVariant conta = Sql::valor(QStringLiteral("SELECT ContaBanco FROM parametros LIMIT 1"));
    GravadorDocReceber gravador;
    int n = 0;
    for (const Parcela& parcela : calcula(*esquema, p.base, p.efetivacao)) {
        NovoDocReceber d;
        d.cliente = p.seguradora;
        d.vendedor = p.vendedor;
        d.empresa = p.empresa;
        d.tipo = QStringLiteral("OU");
        d.produto = texto(p.tipo);
        d.doc = texto(p.proposta);
        if (p.apolice)
            d.nf = texto(*p.apolice);
        d.emissao = p.efetivacao;
        // valor repeats the base on every row; only liquido varies by installment.
        d.valor = p.base;
        d.liquido = parcela.liquido;
        d.vencto = parcela.vencto;
        if (parcela.quitada) {
            d.valorpago = Dinheiro();
            d.conta = conta.isValid() ? conta.toString() : QString();
            d.pgto = parcela.vencto;
        }
        d.obs = p.obs.left(150);
        d.parc = parcela.parc;
        gravador.grava(d);
        ++n;
    }
    t.commit();
    // Set only after the commit, so it counts committed rows.
    if (gravadas)
        *gravadas = n;
    return Resultado::Geradas;
}

} // namespace ParcelasComissao

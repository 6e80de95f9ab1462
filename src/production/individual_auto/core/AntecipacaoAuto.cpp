/*
 * Writes the records that the auto-line policy form keeps beside a policy: commission anticipation
 * entries in conta_produtor, claims in sinistros and dated notes in historico_seguros. It also
 * reads the notes and claims back for the form's tabs. AntecipaComissao wraps one attempt in
 * RepeteEmConflito. Each attempt opens a transaction, locks the proposal's credits, compares the
 * loaded policy with the stored one, writes only the entries whose history text is not there yet,
 * and then adds the general manager's entry. ValidaAntecipacao must accept the texts first,
 * because the attempt dereferences the parsed optionals without checking them. Claims and notes
 * each confirm the policy still exists inside their own transaction before inserting.
 */
#include "AntecipacaoAuto.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/LeituraColunas.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"
#include "finance/TravasProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/TextoDoCodigo.h"
#include "routines/Digitado.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QTime>

namespace SeguroAuto {

namespace {

// Removes the status code: after trimming, the first three characters are skipped, so "03
// CANCELADO" gives "CANCELADO".
QString semCodigo(const QString& status) {
    return status.trimmed().mid(3).trimmed();
}

// An empty field counts as zero. Any other text gives ValorDigitado's result, where an empty
// optional marks a bad text.
std::optional<double> numero(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0.0;
    return ValorDigitado(texto);
}

// A rate field: empty is 0; "15,00" is 15.
std::optional<Taxa> taxa(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return Taxa();
    return Taxa::deTexto(texto);
}

// A consortium is recognized only by the exact product name CONSORCIO.
bool consorcio(const Antecipacao& a) {
    return a.produtoNome == QLatin1String("CONSORCIO");
}

// Looks in two places. First it takes the first com_prod_filial row for the insurer and product,
// ordered by seller and then branch. If that row gives zero or there is no row, it uses the
// produtos table's comissao for the same insurer and product code.
Taxa taxaProduto(const Antecipacao& a) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1 FROM com_prod_filial WHERE seguradora = ? AND "
                                              "produto = ? ORDER BY vendedor, filial LIMIT 1"),
                               {a.seguradora, a.produto});
    const Taxa r = Taxa::deDouble(q.next() ? q.value(0).toDouble() : 0.0);
    if (!r.zero())
        return r;
    return Taxa::deDouble(
        Sql::valor(QStringLiteral("SELECT comissao FROM produtos WHERE seguradora = ? AND codigo = ?"),
                   {a.seguradora, a.produto})
            .toDouble());
}

// Unlike taxaProduto, the row must also match the seller, and there is no fallback: no matching
// row gives a zero rate.
Taxa taxaConsorcio(const Antecipacao& a) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1 FROM com_prod_filial WHERE seguradora = ? AND "
                                              "vendedor = ? AND produto = ? ORDER BY filial LIMIT 1"),
                               {a.seguradora, a.vendedor, a.produto});
    return Taxa::deDouble(q.next() ? q.value(0).toDouble() : 0.0);
}

bool existe(int codigo, const QString& historico) {
    // Confirmed: under the proposal's credit lock it also sees what another station committed.
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM conta_produtor WHERE producao = ? AND historico = ? LIMIT 1"),
               {codigo, historico})
        .isValid();
}

// The general manager's entry of the policy, for that manager (an entry left for no producer, code 0,
// by an empty parameter never stood for the manager's credit).
bool existeDoGerente(int codigo, const QString& historico, int gerente) {
    return Sql::valorConfirmado(QStringLiteral("SELECT 1 FROM conta_produtor WHERE producao = ? AND "
                                               "historico = ? AND vendedor = ? LIMIT 1"),
                                {codigo, historico, gerente})
        .isValid();
}

// A code of 0 or below is never looked up, so an unset parameter counts as not registered.
bool produtorCadastrado(int codigo) {
    return codigo > 0 && Sql::existe(QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ?"), {codigo});
}

} // namespace

// The match is on prefixes after the code, so any status name starting with CANCEL or DECLIN
// counts.
bool StatusCanceladoOuDeclinado(const QString& status) {
    const QString s = semCodigo(status);
    return s.startsWith(QLatin1String("CANCEL")) || s.startsWith(QLatin1String("DECLIN"));
}

bool StatusSinistro(const QString& status) {
    return semCodigo(status) == QLatin1String("SINISTRO");
}

std::optional<QString> ValidaAntecipacao(const Antecipacao& a) {
    // The refusals in the one wording of their kind, naming the policy form's field.
    if (!taxa(a.comissao))
        return MensagemTaxaInvalida(a.comissao, QStringLiteral("Comissão"));
    if (!taxa(a.desconto))
        return MensagemTaxaInvalida(a.desconto, QStringLiteral("Desconto"));
    if (!numero(a.premio))
        return MensagemValorInvalido(a.premio, QStringLiteral("Prêmio Liq."));
    // An empty installment field is accepted. A non-empty one must parse as a base-10 integer, so
    // "7" passes and "7,5" is refused.
    if (!a.parcelas.trimmed().isEmpty()) {
        bool ok = false;
        a.parcelas.trimmed().toInt(&ok, 10);
        if (!ok)
            return QStringLiteral("Parcelas do Seguro Deve Ser um Número Inteiro");
    }
    return std::nullopt;
}

// Declared ahead so that AntecipaComissao can hand it to RepeteEmConflito.
static int antecipaComissaoUmaVez(const Antecipacao& a, const QString& operador, int filial,
                                  const QDate& hoje, QString* aviso);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
int AntecipaComissao(const Antecipacao& a, const QString& operador, int filial, const QDate& hoje,
                     QString* aviso) {
    // Each retry calls the attempt from the start, which clears aviso again and recomputes every
    // amount.
    return RepeteEmConflito([&] { return antecipaComissaoUmaVez(a, operador, filial, hoje, aviso); });
}

static int antecipaComissaoUmaVez(const Antecipacao& a, const QString& operador, int filial,
                                  const QDate& hoje, QString* aviso) {
    if (aviso)
        aviso->clear();
    // These dereferences rely on ValidaAntecipacao having accepted the same texts.
    const Taxa c = *taxa(a.comissao), d = *taxa(a.desconto);
    const Dinheiro p = Dinheiro::deDouble(*numero(a.premio));
    // The base is commission minus discount, applied to the premium. For example, 15 and 5 on a
    // premium of 1000.00 give a base of 100.00.
    const Dinheiro b = (c - d).sobre(p);
    const bool cons = consorcio(a);
    const QString parc = a.parcelas.trimmed();
    // The entry is split into two halves when the product is not a consortium and the installments
    // are empty or at least 7. So "10" splits, "6" gives one entry, and a consortium never splits.
    const bool dividido = !cons && (parc.isEmpty() || parc.toInt() >= 7);

    Taxa comissao;
    double fator = 0; // the part of the base credited
    Dinheiro premio = p;
    // Network wins over market when both are set, and both record the base as the premium: a base
    // of 100.00 with network credits 30.00. A consortium credits the whole base at the seller's
    // rate. Other products credit the product rate's fator of the base.
    if (a.rede) {
        comissao = Taxa::deDouble(30), fator = 0.3, premio = b;
    } else if (a.mercado) {
        comissao = Taxa::deDouble(70), fator = 0.7, premio = b;
    } else if (cons) {
        comissao = taxaConsorcio(a), fator = 1;
    } else {
        comissao = taxaProduto(a), fator = comissao.fator();
    }

    const QString obs = QStringLiteral("CRED. - ") + a.nomeSegurado;
    // Writes one producer entry and its audit row. Every entry is a single installment with zero
    // discount and tax rates, and carries the branch passed in as corretora.
    const auto lanca = [&](int vendedor, const QDate& data, const Taxa& com, const Dinheiro& pr,
                           const QString& hist, const Dinheiro& credito, const QString& rastro) {
        LancamentoProdutor l;
        l.data = data;
        l.vendedor = vendedor;
        l.producao = a.codigo;
        l.segurado = a.segurado;
        l.seguradora = a.seguradora;
        l.historico = hist;
        l.credito = credito;
        l.corretora = filial;
        l.comissao = com;
        l.desconto = Taxa();
        l.premio = pr;
        l.taxa = Taxa();
        l.parcelas = 1;
        l.apolice = a.apolice;
        l.proposta = a.proposta;
        GravaLancamentoProdutor(l);
        RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"), rastro, 0, credito,
                       obs);
    };

    int escritos = 0;
    // The credit lock and the comparison with the loaded policy both happen inside this
    // transaction, before any existence check or write.
    Transacao t;
    TravaCreditosDaProposta(a.codigo);
    // The panel's figures hold the policy as loaded: a policy another station changed since in what the
    // entries are computed from or written with is refused.
    ConferePropostaCarregada(a.carregado.soColunas(
        {QStringLiteral("vlrcomissionado"), QStringLiteral("comA"), QStringLiteral("descA"),
         QStringLiteral("parcA"), QStringLiteral("redeA"), QStringLiteral("mercadoA"),
         QStringLiteral("vendedor"), QStringLiteral("status_prop"), QStringLiteral("seguradora"),
         QStringLiteral("produto"), QStringLiteral("segurado"), QStringLiteral("proposta"),
         QStringLiteral("apolice")}));
    if (dividido) {
        // Each half is the credited part divided by two. A base of 100.00 with fator 0.3 gives
        // 15.00 today and 15.00 thirty days later.
        const Dinheiro metade = b.vezes(fator / 2.0);
        for (int k = 1; k <= 2; ++k) {
            const QString hist = QStringLiteral("ANTECIPAÇÃO %1/2").arg(k) + a.produtoNome;
            // A half already stored under its history text is skipped, so a rerun writes only what
            // is missing, and escritos counts only new entries.
            if (existe(a.codigo, hist))
                continue;
            lanca(a.vendedor, k == 1 ? hoje : hoje.addDays(30), comissao, premio, hist, metade,
                  a.produtor + QStringLiteral(" - Ant. Auto - Parc: ") + QString::number(k));
            ++escritos;
        }
    } else {
        const QString hist = QStringLiteral("ANTECIPAÇÃO ") + a.produtoNome;
        // The history text has no installment mark, so it never matches a split entry of the same
        // product.
        if (!existe(a.codigo, hist)) {
            lanca(a.vendedor, hoje, comissao, premio, hist, b.vezes(fator),
                  a.produtor + QStringLiteral(" - Ant. Auto"));
            ++escritos;
        }
    }

    // The general manager's entry goes to the producer the parameters name; with none registered there
    // it is not written (the user is told), and a later anticipation with the parameter set writes it.
    const QString histGer = QStringLiteral("COM. AUTO GER. GERAL");
    Taxa txadm, comGA;
    int gerente = 0;
    // The administrative rate, the manager's commission rate and the manager's producer code all
    // come from the first parameters row.
    LePrimeiraLinha(QStringLiteral("SELECT txadm, comGA, GerGeralAut FROM parametros LIMIT 1"), {}, txadm,
                    comGA, gerente);
    // A missing manager only sets aviso: the producer entries written above still commit.
    if (!produtorCadastrado(gerente)) {
        if (aviso)
            *aviso = MensagemGerenteGeralAutoAusente();
    } else if (!existeDoGerente(a.codigo, histGer, gerente)) {
        // The manager's base is 30% of the anticipation base, minus the administrative rate, and
        // the credit is comGA of that net. For example, with a base of 100.00, txadm 10 and comGA
        // 20: 30.00 − 3.00 = 27.00, so the credit is 5.40.
        const Dinheiro g = b.vezes(0.3);
        const Dinheiro liquido = g - txadm.sobre(g);
        lanca(gerente, hoje, comGA, liquido, histGer, comGA.sobre(liquido),
              a.produtor + QStringLiteral(" - COM. AUTO GER. GERAL"));
        ++escritos;
    }
    t.commit();
    return escritos;
}

namespace {
// Returns the first character of the trimmed text; an empty text stays empty.
QString primeira(const QString& t) {
    return t.trimmed().left(1);
}
// A blank text is accepted as a null date. Any other text must parse to a valid date.
bool dataOpcional(const QString& texto, QDate* d) {
    if (isBlankDate(texto)) {
        *d = QDate();
        return true;
    }
    *d = TextoParaData(texto);
    return d->isValid();
}
} // namespace

std::optional<QString> GravaSinistro(int seguro, const Sinistro& s) {
    const QDate data = TextoParaData(s.data);
    QDate pgto;
    // The claim date is required and must parse. The payment date may be blank, but a non-blank
    // one must be valid.
    if (isBlankDate(s.data) || !data.isValid() || !dataOpcional(s.pagamento, &pgto))
        return QStringLiteral("Data Inválida!");
    QVariant valor;
    if (!s.valorPago.trimmed().isEmpty()) {
        // The amount paid as typed, never below zero.
        const std::optional<double> v = ValorDigitado(s.valorPago);
        if (!v)
            return MensagemValorInvalido(s.valorPago, QStringLiteral("Valor Pago"));
        if (*v < 0)
            return MensagemValorNegativo(s.valorPago, QStringLiteral("Valor Pago"));
        // The amount is stored as rounded through Dinheiro. When the field is blank, valor stays
        // invalid, so the column gets a typed null.
        valor = Dinheiro::deDouble(*v).paraDouble();
    }
    // The policy, locked shared until the claim is written: one another station deleted since the screen
    // showed it is refused, nothing written.
    Transacao t;
    Referencias::confere(QStringLiteral("sinistros"),
                         {{"seguro", seguro, RegistroEmUso::mensagemPropostaExcluida(s.proposta)}});
    Sql::executa(QStringLiteral("INSERT INTO sinistros (seguro, data, datapgto, valorpago, tipo, status, "
                                "utilizado) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {seguro, data, pgto.isValid() ? QVariant(pgto) : QVariant(QMetaType(QMetaType::QDate)),
                  valor.isValid() ? valor : QVariant(QMetaType(QMetaType::Double)), primeira(s.tipo),
                  primeira(s.status), primeira(s.utilizado)});
    t.commit();
    return std::nullopt;
}

QString MensagemGerenteGeralAutoAusente() {
    return QStringLiteral("O parâmetro \"Gerente Geral Auto\" não indica um produtor cadastrado: a comissão "
                          "do gerente geral não foi lançada.");
}

QString TipoSinistroD(const QString& c) {
    return TextoDoCodigo(c, {{"P", "PARCIAL"}, {"T", "TOTAL"}});
}
QString StatusSinistroD(const QString& c) {
    return TextoDoCodigo(c, {{"N", "NEGADO"}, {"P", "PAGO"}});
}
QString UtilizadoD(const QString& c) {
    return TextoDoCodigo(c, {{"A", "AMBOS"}, {"P", "PRINCIPAL"}, {"T", "TERCEIRO"}});
}

bool GravaHistorico(int seguro, const QString& observacao, const QString& data, const QString& hora,
                    const QString& operador, const QDate& hoje, QString* erro) {
    // erro is dereferenced without a check, so the caller must pass one. An empty observation
    // returns false and leaves erro empty.
    erro->clear();
    if (observacao.trimmed().isEmpty())
        return false;
    const QDate d = TextoParaData(data);
    if (isBlankDate(data) || !d.isValid()) {
        *erro = QStringLiteral("Data Inválida!");
        return false;
    }
    // The time must match "HH:mm" and is stored as four digits, so "09:30" becomes "0930".
    const QTime h = QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm"));
    if (!h.isValid()) {
        *erro = QStringLiteral("Hora Inválida!");
        return false;
    }
    // The policy, as for a claim.
    Transacao t;
    Referencias::confere(QStringLiteral("historico_seguros"), {{"seguro", seguro}});
    // The operator is cut to 30 characters and the note to 50. The operacao column gets the date
    // passed as hoje.
    Sql::executa(QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, "
                                "operacao) VALUES (?, ?, ?, ?, ?, ?)"),
                 {seguro, d, h.toString(QStringLiteral("HHmm")), operador.left(30),
                  observacao.trimmed().left(50), hoje});
    t.commit();
    return true;
}

namespace {

// Copies the first `colunas` values of each row, in the SELECT's column order and the query's row
// order.
QList<QVariantList> linhasDoSeguro(const QString& sql, int seguro, int colunas) {
    QSqlQuery q = Sql::executa(sql, {seguro});
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < colunas; ++i)
            l << q.value(i);
        r << l;
    }
    return r;
}

} // namespace

QList<QVariantList> HistoricoDoSeguro(int seguro) {
    return linhasDoSeguro(QStringLiteral("SELECT data, hora, historico, operador, operacao FROM "
                                         "historico_seguros WHERE seguro = ? ORDER BY codigo"),
                          seguro, 5);
}

QList<QVariantList> SinistrosDoSeguro(int seguro) {
    return linhasDoSeguro(QStringLiteral("SELECT data, tipo, status, datapgto, valorpago, utilizado FROM "
                                         "sinistros WHERE seguro = ? ORDER BY codigo"),
                          seguro, 6);
}

} // namespace SeguroAuto

#include "production/pme/core/ParcelasPme.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Dm.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/TravasProposta.h"
#include "production/pme/core/PassosGravacaoProposta.h"
#include "routines/Calendario.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>

namespace {

// The share table of one insurer: the percentages of installments 1, 2, ... (the last one repeats
// for every later installment), whether the first installment is entered as received and with what.
struct Tabela {
    std::vector<double> percentuais;
    enum class Primeira { Aberta, RecebidaValor, RecebidaZero } primeira = Primeira::Aberta;
};

// The HAPVIDA share from installment 5 on depends on the lives; a negative entry stands for it.
constexpr double kPorVidas = -1;

const QString kHapvida = QStringLiteral("HAPVIDA");
const QString kHapvidaAffix = QStringLiteral("HAPVIDA AFFIX");

bool comecaCom(const QString& nome, const QString& prefixo) {
    return nome.left(prefixo.size()) == prefixo;
}

std::optional<Tabela> tabela(RegraParcelas regra, const QString& f) {
    using P = Tabela::Primeira;
    if (regra == RegraParcelas::Importacao) {
        if (f == QLatin1String("BRADESCO"))
            return Tabela{{100, 100, 100, 2}, P::RecebidaValor};
        if (f == QStringLiteral("SULAMÉRICA"))
            return Tabela{{100, 100, 100, 5}, P::RecebidaValor};
        if (f == QLatin1String("AMIL"))
            return Tabela{{100, 70, 70, 70}, P::RecebidaValor};
        return std::nullopt;
    }
    if (f == QLatin1String("BRADESCO") || f == QLatin1String("ODONTOPREV"))
        return Tabela{{100, 100, 100, 2}, P::RecebidaValor};
    if (f == kHapvida)
        return Tabela{{100, 50, 50, 50, kPorVidas}, P::RecebidaValor};
    if (comecaCom(f, QStringLiteral("HUMANA")))
        return Tabela{{100, 75, 60, 40, 25, 3}, P::Aberta};
    if (f == QStringLiteral("SULAMÉRICA"))
        return Tabela{{100, 100, 100, 5}, P::RecebidaValor};
    if (comecaCom(f, QStringLiteral("AMIL")))
        return Tabela{{100, 70, 70, 70}, P::RecebidaZero};
    if (f == kHapvidaAffix)
        return Tabela{{100, 100, 100}, P::RecebidaZero};
    if (f == QLatin1String("CNU")) {
        if (regra == RegraParcelas::Lote)
            return Tabela{{100, 100, 100, 100, 4}, P::Aberta};
        return Tabela{{100, 100, 100, 2}, P::Aberta};
    }
    return std::nullopt;
}

// An empty text binds as NULL with some drivers; the key columns of the installments hold ''.
QString contaBanco() {
    const QVariant v = Sql::valor(QStringLiteral("SELECT ContaBanco FROM parametros LIMIT 1"));
    return v.isNull() ? QString() : v.toString();
}

QVariantList chave(const ContratoParcelas& c) {
    return {c.seguradora, PassosProposta::Gravavel(c.proposta), PassosProposta::Gravavel(c.apolice)};
}

// The insert of one installment, prepared once for every row of a run.
class GravadorParcelas {
public:
    void grava(const ParcelaReceber& p) {
        NovoDocReceber d;
        d.cliente = p.cliente;
        d.vendedor = p.vendedor;
        d.empresa = p.empresa;
        d.produto = p.produto.isEmpty() ? QString() : p.produto;
        d.tipo = p.tipo;
        d.nf = PassosProposta::Gravavel(p.nf);
        d.doc = PassosProposta::Gravavel(p.doc);
        d.emissao = p.emissao;
        d.valor = p.valor;
        d.liquido = p.liquido;
        d.vencto = p.vencto;
        if (p.quitada) {
            d.valorpago = p.valorPago;
            d.conta = p.conta;
            d.pgto = p.pgto;
        }
        d.obs = p.obs.left(150);
        d.parc = p.parc;
        m_gravador.grava(d);
        if (p.quitada && p.conta.trimmed().isEmpty())
            m_quitadaSemConta = true;
    }
    // Whether a row written so far was settled into no account.
    bool quitadaSemConta() const { return m_quitadaSemConta; }

private:
    GravadorDocReceber m_gravador;
    bool m_quitadaSemConta = false;
};

QString historicoRastro(const ContratoParcelas& c) {
    return QStringLiteral("P: ") + c.proposta + QLatin1Char(' ') + c.nomeEmpresa + QStringLiteral(" A: ") +
           c.apolice;
}

} // namespace

int QuantidadeParcelas(RegraParcelas regra, const QString& fantasia) {
    if (!TemRegraParcelas(regra, fantasia))
        return 0;
    if (regra == RegraParcelas::Importacao)
        return fantasia == QLatin1String("AMIL") ? 4 : 65;
    if (comecaCom(fantasia, QStringLiteral("AMIL")))
        return 4;
    if (fantasia == kHapvidaAffix)
        return 3;
    if (fantasia == kHapvida)
        return 8;
    return 24;
}

bool TemRegraParcelas(RegraParcelas regra, const QString& fantasia) {
    return tabela(regra, fantasia).has_value();
}

std::optional<Taxa> PercentualParcela(RegraParcelas regra, const QString& fantasia, int n, int vidas) {
    const auto t = tabela(regra, fantasia);
    if (!t || n < 1)
        return std::nullopt;
    const std::size_t i = std::min<std::size_t>(std::size_t(n - 1), t->percentuais.size() - 1);
    const double p = t->percentuais[i];
    if (p == kPorVidas)
        return Taxa::deDouble(vidas > 29 ? 50.0 : 10.0);
    return Taxa::deDouble(p);
}

std::optional<Dinheiro> ValorPagoPrimeira(RegraParcelas regra, const QString& fantasia,
                                          const Dinheiro& valor) {
    const auto t = tabela(regra, fantasia);
    if (!t)
        return std::nullopt;
    switch (t->primeira) {
    case Tabela::Primeira::RecebidaValor:
        return valor;
    case Tabela::Primeira::RecebidaZero:
        return Dinheiro();
    case Tabela::Primeira::Aberta:
        break;
    }
    return std::nullopt;
}

QDate VencimentoParcela(const QDate& primeiro, int n) {
    if (!primeiro.isValid() || n < 1)
        return QDate();
    const int meses = primeiro.month() - 1 + (n - 1);
    const int ano = primeiro.year() + meses / 12;
    const int mes = meses % 12 + 1;
    const int dia = primeiro.day() <= DiasDoMes(ano, mes) ? primeiro.day() : 28;
    return QDate(ano, mes, dia);
}

std::vector<ParcelaReceber> MontaParcelas(RegraParcelas regra, const ContratoParcelas& c, int vidas,
                                          const QString& contaBanco) {
    std::vector<ParcelaReceber> parcelas;
    const int n = QuantidadeParcelas(regra, c.fantasia);
    if (n == 0 || !c.primeiroVencto.isValid() || !c.emissao.isValid())
        return parcelas;
    const std::optional<Dinheiro> pagoPrimeira = ValorPagoPrimeira(regra, c.fantasia, c.valor);
    parcelas.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        ParcelaReceber p;
        p.parc = i;
        p.cliente = c.seguradora;
        p.vendedor = c.vendedor;
        if (regra != RegraParcelas::Importacao) {
            p.empresa = c.empresa;
            p.produto = QStringLiteral("01");
        }
        p.nf = c.apolice;
        p.doc = c.proposta;
        p.emissao = c.emissao;
        p.vencto = VencimentoParcela(c.primeiroVencto, i);
        p.valor = c.valor;
        p.liquido = PercentualParcela(regra, c.fantasia, i, vidas).value_or(Taxa()).sobre(c.valor);
        if (i == 1 && pagoPrimeira) {
            p.quitada = true;
            p.valorPago = *pagoPrimeira;
            p.conta = contaBanco;
            p.pgto = p.vencto;
        }
        p.obs = c.nomeEmpresa;
        parcelas.push_back(p);
    }
    return parcelas;
}

int VidasContrato(int seguro) {
    const int titulares =
        Sql::valor(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?"), {seguro})
            .toInt();
    const int dependentes =
        Sql::valor(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {seguro})
            .toInt();
    return titulares + dependentes;
}

std::optional<ContratoParcelas> CarregaContratoParcelas(int codigoSeguro) {
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "SELECT S.codigo, S.seguradora, C.fantasia, S.vendedor, S.empresa, S.proposta, S.apolice, "
            "F.nome, S.vlrcomissionado, S.vencto1a, S.efetivacao "
            "FROM seguros S "
            "JOIN clientes C ON C.codigo = S.seguradora "
            "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
            "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01'"),
        {codigoSeguro});
    if (!q.next())
        return std::nullopt;
    ContratoParcelas c;
    LeColunas(q, c.seguro, c.seguradora, c.fantasia, c.vendedor, c.empresa, c.proposta, c.apolice,
              c.nomeEmpresa, c.valor, c.primeiroVencto, c.emissao);
    return c;
}

namespace {

using Situacao = ResultadoParcelas::Situacao;

// Why `c` gets no installments of `regra`: its insurer has no such rule, or it lacks its first due date
// or its issue date. Nothing when it can get them.
std::optional<Situacao> semRegraOuDatas(const ContratoParcelas& c, RegraParcelas regra) {
    if (!TemRegraParcelas(regra, c.fantasia))
        return Situacao::SemRegra;
    if (!c.primeiroVencto.isValid() || !c.emissao.isValid())
        return Situacao::SemDatas;
    return std::nullopt;
}

// The same, once the contract's receivables were looked for under the proposal's lock: `jaTem` when it
// has them already.
std::optional<Situacao> semGeracao(const ContratoParcelas& c, RegraParcelas regra, Situacao jaTem) {
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM docreceber WHERE cliente = ? AND doc = ? AND nf = ? LIMIT 1"),
            chave(c))
            .isValid())
        return jaTem;
    return semRegraOuDatas(c, regra);
}

} // namespace

static ResultadoParcelas geraParcelasUmaVez(const ContratoParcelas& c, const QString& usuario);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
ResultadoParcelas GeraParcelas(const ContratoParcelas& c, const QString& usuario) {
    return RepeteEmConflito([&] { return geraParcelasUmaVez(c, usuario); });
}

static ResultadoParcelas geraParcelasUmaVez(const ContratoParcelas& c, const QString& usuario) {
    using S = ResultadoParcelas::Situacao;
    ResultadoParcelas r;
    // Checked and written under the proposal's lock: two stations saving it at once generate its
    // installments once. Every way out commits (nothing is written before the check).
    Transacao t;
    TravaParcelasDaProposta(c.seguradora, PassosProposta::Gravavel(c.proposta));
    if (const auto s = semGeracao(c, RegraParcelas::Proposta, S::Atualizadas)) {
        if (*s == S::Atualizadas)
            DefineFilialProdutoParcelasReceber(c.seguradora, PassosProposta::Gravavel(c.proposta),
                                               PassosProposta::Gravavel(c.apolice), c.empresa,
                                               QStringLiteral("01"));
        t.commit();
        r.situacao = *s;
        return r;
    }
    const auto parcelas =
        MontaParcelas(RegraParcelas::Proposta, c, c.seguro > 0 ? VidasContrato(c.seguro) : 0, contaBanco());
    GravadorParcelas gravador;
    for (const ParcelaReceber& p : parcelas) {
        gravador.grava(p);
        RegistraRastro(usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("I"), historicoRastro(c), 0,
                       c.valor, QStringLiteral("Geração das Parcelas - Parc: ") + QString::number(p.parc));
        ++r.gravadas;
    }
    t.commit();
    r.situacao = S::Geradas;
    r.quitadaSemConta = gravador.quitadaSemConta();
    return r;
}

ResultadoParcelas GeraParcelasLote(int codigoSeguro, const QString& usuario) {
    using S = ResultadoParcelas::Situacao;
    ResultadoParcelas r;
    const std::optional<ContratoParcelas> contrato = CarregaContratoParcelas(codigoSeguro);
    if (!contrato) {
        r.situacao = S::SemContrato;
        return r;
    }
    const ContratoParcelas& c = *contrato;
    // An insurer without a rule keeps the installments it has.
    if (const auto s = semRegraOuDatas(c, RegraParcelas::Lote)) {
        r.situacao = *s;
        return r;
    }
    Transacao t;
    r.removidas = ApagaParcelasEmAbertoReceber(c.seguradora, PassosProposta::Gravavel(c.proposta),
                                               PassosProposta::Gravavel(c.apolice));
    const auto parcelas = MontaParcelas(RegraParcelas::Lote, c, VidasContrato(c.seguro), contaBanco());
    GravadorParcelas gravador;
    for (const ParcelaReceber& p : parcelas) {
        if (Sql::existe(QStringLiteral("SELECT 1 FROM docreceber "
                                       "WHERE cliente = ? AND doc = ? AND nf = ? AND parc = ? LIMIT 1"),
                        chave(c) << p.parc))
            continue;
        gravador.grava(p);
        RegistraRastro(
            usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("I"), historicoRastro(c), 0, c.valor,
            QStringLiteral("Geração das Parcelas Automaticamente - Parc: ") + QString::number(p.parc));
        ++r.gravadas;
    }
    t.commit();
    r.situacao = S::Geradas;
    r.quitadaSemConta = gravador.quitadaSemConta();
    return r;
}

ResultadoParcelas GeraParcelasImportacao(const ContratoParcelas& c) {
    using S = ResultadoParcelas::Situacao;
    ResultadoParcelas r;
    // As GeraParcelas: under the proposal's lock, every way out committing. The insurer, policy and
    // proposal lock is the one the statement imports take before inserting a receivable they did not
    // find, so two stations importing the same policies generate the installments once.
    Transacao t;
    TravaParcelasDaProposta(c.seguradora, PassosProposta::Gravavel(c.proposta));
    Sql::travaAteFimDaTransacao(QStringLiteral("docreceber:nf-doc:") + QString::number(c.seguradora) +
                                QLatin1Char(':') + c.apolice.trimmed().toUpper() + QLatin1Char('\n') +
                                c.proposta.trimmed().toUpper());
    if (const auto s = semGeracao(c, RegraParcelas::Importacao, S::JaExistentes)) {
        t.commit();
        r.situacao = *s;
        return r;
    }
    GravadorParcelas gravador;
    for (const ParcelaReceber& p : MontaParcelas(RegraParcelas::Importacao, c, 0, contaBanco())) {
        gravador.grava(p);
        ++r.gravadas;
    }
    t.commit();
    r.situacao = S::Geradas;
    r.quitadaSemConta = gravador.quitadaSemConta();
    return r;
}

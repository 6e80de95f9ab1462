#include "commissions/core/BaixaParcelaManual.h"

#include "access/Rastro.h"
#include "commissions/core/ReceberDaParcela.h"
#include "data/Conflito.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/TravasProposta.h"
#include "routines/Digitado.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <optional>

namespace {

const QStringList kColunasTaxa = {QStringLiteral("com1"), QStringLiteral("com2"), QStringLiteral("com3"),
                                  QStringLiteral("com4"), QStringLiteral("com5"), QStringLiteral("com6"),
                                  QStringLiteral("com7"), QStringLiteral("com8")};

struct Proposta {
    int codigo = 0, segurado = 0, seguradora = 0, vendedor = 0;
    QVariant empresa;
    QString proposta, apolice, apelido, nomeSegurado;
    Taxa taxa;
};

Proposta leProposta(int seguro, int parcela) {
    // The column name comes from the fixed list, chosen by the checked installment number.
    const QString coluna = kColunasTaxa.at(parcela - 1);
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "SELECT S.codigo, COALESCE(S.segurado, 0), S.seguradora, S.vendedor, S.empresa, S.proposta, "
            "COALESCE(S.apolice, ''), COALESCE(V.apelido, ''), COALESCE(F.nome, ''), "
            "COALESCE(S.%1, 0) FROM seguros S LEFT JOIN fornecedores V ON V.codigo = S.vendedor "
            "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado WHERE S.codigo = ?")
            .arg(coluna),
        {seguro});
    if (!q.next())
        throw ErroBaixaManual(QStringLiteral("Seguro não encontrado"));
    Proposta p;
    LeColunas(q, p.codigo, p.segurado, p.seguradora, p.vendedor, p.empresa, p.proposta, p.apolice, p.apelido,
              p.nomeSegurado, p.taxa);
    return p;
}

struct Valores {
    int parcela = 0;
    Dinheiro valor;
    std::optional<Taxa> desconto;
};

Valores leValores(const BaixaManual& b) {
    Valores v;
    v.parcela = ParcelaComissao(b.parcela);
    const std::optional<double> valor = ValorDigitado(b.valor);
    if (!valor)
        throw ErroBaixaManual(QStringLiteral("Valor inválido"));
    v.valor = Dinheiro::deDouble(*valor);
    // An installment of nothing or less settles nothing: its credit would be written once, wrong, and
    // would block the right one for good.
    if (v.valor <= Dinheiro())
        throw Recusa(MensagemValorNaoPositivo(b.valor, QStringLiteral("Valor da Parcela")),
                     QStringLiteral("edvlrparcela"), Recusa::Icone::Erro);
    if (!b.desconto.trimmed().isEmpty()) {
        const std::optional<Taxa> d = Taxa::deTexto(b.desconto);
        if (!d)
            throw ErroBaixaManual(QStringLiteral("Desconto inválido"));
        v.desconto = *d;
    }
    return v;
}

// The existing credit of the proposal and installment, if any: also one another station committed a
// moment ago (the caller holds the proposal's credit lock).
std::optional<Dinheiro> creditoExistente(int seguro, int parcela) {
    const QVariant v = Sql::valorConfirmado(
        QStringLiteral("SELECT COALESCE(credito, 0) FROM conta_produtor WHERE producao = ? AND parcelas = ? "
                       "ORDER BY codigo LIMIT 1"),
        {seguro, parcela});
    if (!v.isValid())
        return std::nullopt;
    return Dinheiro::deDouble(v.toDouble());
}

// The installment's receivable, as the statement imports know it too (commissions/core/ReceberDaParcela.h).
ChaveParcelaReceber receberDaParcela(const Proposta& p, int parcela) {
    return ChaveParcelaReceber{p.seguradora, p.proposta, p.apolice, parcela};
}

QString mensagemParcelaAlterada(const PropostaListada& l, int parcela) {
    return MensagemAlteradoEmOutraEstacao(
        QStringLiteral("A parcela %1 da proposta %2").arg(parcela).arg(l.seguro.proposta.trimmed()), true);
}

// The proposal read under its locks: the credit of an installment and its receivable are checked and
// written once, however many stations settle it or import its statement at once. With the grid's
// listing, the proposal's row is checked first (locked as a save of the proposal locks it, before the
// named locks), then the installment's receivable under its lock: the one the grid's moment saw, as it
// saw it, or none when it saw none.
Proposta leTravada(int seguro, int parcela, const PropostaListada* listada) {
    if (listada)
        ConfereCarregado(listada->seguro.carregado,
                         MensagemAlteradoEmOutraEstacao(
                             QStringLiteral("A proposta ") + listada->seguro.proposta.trimmed(), true));
    TravaCreditosDaProposta(seguro);
    const Proposta p = leProposta(seguro, parcela);
    TravaParcelasDaProposta(p.seguradora, p.proposta);
    TravaReceberDaParcela(receberDaParcela(p, parcela));
    if (listada) {
        const RegistroCarregado visto = listada->receberes.value(parcela);
        const std::optional<int> agora = ReceberDaParcela(receberDaParcela(p, parcela));
        const bool mesmo =
            visto.vazio() ? !agora : agora && visto.valor(QStringLiteral("cod")).toInt() == *agora;
        if (!mesmo)
            throw RegistroAlterado(mensagemParcelaAlterada(*listada, parcela));
        ConfereCarregado(visto, mensagemParcelaAlterada(*listada, parcela));
    }
    return p;
}

// After the write, in its transaction: the installment's receivable as this station leaves it, what the
// screen's listing holds from now on.
RegistroCarregado receberComoFicou(const Proposta& p, int parcela) {
    if (const std::optional<int> cod = ReceberDaParcela(receberDaParcela(p, parcela)))
        return CarregaRegistro(QStringLiteral("docreceber"), QStringLiteral("cod"), *cod);
    return RegistroCarregado();
}

// Gives the listing the receivable as this station left it, once the write is committed.
void atualizaListada(PropostaListada* listada, int parcela, const RegistroCarregado& receber) {
    if (!listada)
        return;
    if (receber.vazio())
        listada->receberes.remove(parcela);
    else
        listada->receberes.insert(parcela, receber);
}

Dinheiro gravaCredito(const Proposta& p, const Valores& v, const QString& historico,
                      const QString& operador) {
    const Dinheiro c = CreditoProdutor(v.valor, v.desconto.value_or(Taxa()), p.taxa);
    LancamentoProdutor l;
    l.data = QDate::currentDate();
    l.producao = p.codigo;
    l.parcelas = v.parcela;
    l.segurado = p.segurado;
    l.seguradora = p.seguradora;
    l.vendedor = p.vendedor;
    if (!p.empresa.isNull())
        l.corretora = p.empresa.toInt();
    l.comissao = p.taxa;
    if (v.desconto)
        l.desconto = v.desconto;
    l.credito = c;
    l.premio = v.valor;
    l.taxa = Taxa();
    l.historico = historico + QString::number(v.parcela);
    l.apolice = p.apolice;
    l.proposta = p.proposta;
    GravaLancamentoProdutor(l);
    RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                   p.apelido + QStringLiteral(" - Parc. ") + QString::number(v.parcela), 0, v.valor,
                   QStringLiteral("CRED. - ") + p.nomeSegurado);
    return c;
}

} // namespace

int ParcelaComissao(const QString& texto) {
    static const QStringList validas = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                        QStringLiteral("7"), QStringLiteral("8")};
    const int i = validas.indexOf(texto.trimmed());
    if (i < 0)
        throw ErroBaixaManual(QStringLiteral("Parcela inválida"));
    return i + 1;
}

Dinheiro CreditoProdutor(const Dinheiro& valor, const Taxa& desconto, const Taxa& taxa) {
    // One rounding, at the end: V × (1 − D/100) × R/100.
    return valor.vezes((1.0 - desconto.fator()) * taxa.fator());
}

static ResultadoBaixa baixaParcelaManualUmaVez(const BaixaManual& b);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
ResultadoBaixa BaixaParcelaManual(const BaixaManual& b) {
    return RepeteEmConflito([&] { return baixaParcelaManualUmaVez(b); });
}

static ResultadoBaixa baixaParcelaManualUmaVez(const BaixaManual& b) {
    const Valores v = leValores(b);
    Transacao t;
    const Proposta p = leTravada(b.seguro, v.parcela, b.listada);
    ResultadoBaixa r;
    r.liquidado = v.valor;
    if (p.taxa.positiva()) {
        if (const std::optional<Dinheiro> existente = creditoExistente(p.codigo, v.parcela)) {
            r.liquidado = v.valor - *existente;
        } else {
            r.credito = gravaCredito(p, v, HistoricoConta::PgtoComParc, b.operador);
            r.creditou = true;
            r.liquidado = v.valor - r.credito;
        }
    }
    // The installment's receivable, also one a statement import inserted under the policy number. An
    // empty account or invoice is written NULL.
    const QString conta = b.conta.isEmpty() ? QString() : b.conta;
    const QString fatura = b.fatura.isEmpty() ? QString() : b.fatura.left(15);
    QuitacaoReceber quitacao;
    quitacao.conta = conta;
    quitacao.pgto = b.pagto;
    quitacao.valorpago = r.liquidado;
    quitacao.docorigem = fatura;
    NovoDocReceber d;
    d.cliente = p.seguradora;
    d.tipo = QStringLiteral("OU");
    d.doc = p.proposta;
    d.emissao = b.pagto;
    d.vencto = b.pagto;
    d.pgto = b.pagto;
    d.valor = v.valor;
    d.liquido = v.valor;
    d.nf = p.apolice.isEmpty() ? QString() : p.apolice;
    d.obs = p.nomeSegurado.left(150);
    d.parc = v.parcela;
    d.conta = conta;
    d.valorpago = r.liquidado;
    d.docorigem = fatura;
    r.inseriuReceber = LiquidaReceberDaParcela(receberDaParcela(p, v.parcela), quitacao, d).inserido;
    RegistraRastro(b.operador, QStringLiteral("DOC. RECEBER"), QStringLiteral("B"),
                   QStringLiteral("P: ") + p.proposta + QStringLiteral(" - A: ") + p.apolice +
                       QStringLiteral(" - Parc. ") + QString::number(v.parcela),
                   p.segurado, r.liquidado, QStringLiteral("BAIXA MANUAL"));
    const RegistroCarregado receber = b.listada ? receberComoFicou(p, v.parcela) : RegistroCarregado();
    t.commit();
    atualizaListada(b.listada, v.parcela, receber);
    return r;
}

static bool antecipaComissaoUmaVez(const BaixaManual& b, bool pagar);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
bool AntecipaComissao(const BaixaManual& b, bool pagar) {
    return RepeteEmConflito([&] { return antecipaComissaoUmaVez(b, pagar); });
}

static bool antecipaComissaoUmaVez(const BaixaManual& b, bool pagar) {
    const Valores v = leValores(b);
    Transacao t;
    const Proposta p = leTravada(b.seguro, v.parcela, b.listada);
    bool creditou = false;
    if (p.taxa.positiva() && !creditoExistente(p.codigo, v.parcela)) {
        gravaCredito(p, v, pagar ? HistoricoConta::PgtoComParc : HistoricoConta::AntecipacaoComParc,
                     b.operador);
        creditou = true;
    }
    if (const std::optional<int> receber = ReceberDaParcela(receberDaParcela(p, v.parcela)))
        DefineDocOrigemDocReceber(*receber, b.fatura.isEmpty() ? QString() : b.fatura.left(15));
    const RegistroCarregado receber = b.listada ? receberComoFicou(p, v.parcela) : RegistroCarregado();
    t.commit();
    atualizaListada(b.listada, v.parcela, receber);
    return creditou;
}

void AtualizaComissionamento(const QList<int>& seguros, const QList<RegistroCarregado>& listadas) {
    Transacao t;
    for (const RegistroCarregado& l : listadas)
        ConfereCarregado(l, MensagemAlteradoEmOutraEstacao(QStringLiteral("A proposta ") +
                                                               l.valor(QStringLiteral("proposta")).toString(),
                                                           true));
    for (const int codigo : seguros) {
        QSqlQuery s = Sql::executa(
            QStringLiteral("SELECT seguradora, produto, vendedor FROM seguros WHERE codigo = ?"), {codigo});
        if (!s.next())
            continue;
        QSqlQuery c =
            Sql::executa(QStringLiteral("SELECT com1, com2, com3 FROM com_prod_filial WHERE seguradora = ? "
                                        "AND produto = ? AND vendedor = ? ORDER BY filial LIMIT 1"),
                         {s.value(0), s.value(1), s.value(2)});
        if (!c.next())
            continue;
        Sql::executa(QStringLiteral("UPDATE seguros SET com1 = ?, com2 = ?, com3 = ? WHERE codigo = ?"),
                     {c.value(0), c.value(1), c.value(2), codigo});
    }
    t.commit();
}

QList<PropostaListada> PesquisaPropostasParaBaixa(OpcaoPesquisaComissao opcao, const QString& texto) {
    QList<PropostaListada> r;
    for (const SeguroComissao& s : PesquisaSegurosComissao(opcao, texto, 0)) {
        PropostaListada l;
        l.seguro = s;
        l.receberes = ReceberesDasParcelas(ChaveParcelaReceber{s.seguradora, s.proposta, s.apolice, 0});
        r << l;
    }
    return r;
}

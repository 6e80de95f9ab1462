#include "commissions/core/ContaProdutor.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "finance/DocumentoPagar.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/NumeroRecibo.h"
#include "finance/SaldoProdutor.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Extenso.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

const QString kRotina = QStringLiteral("CONTA_PRODUTOR");

// The audit history of a typed entry: "Crédito" or "Dédito", then the insured person's name when the
// entry has one.
QString historicoRastroConta(bool credito, const QString& nomeSegurado) {
    const QString tipo = credito ? QStringLiteral("Crédito") : QStringLiteral("Dédito");
    const QString nome = NomeGravado(nomeSegurado);
    return nome.isEmpty() ? tipo : tipo + QLatin1Char(' ') + nome;
}
const QString kDinheiro = QStringLiteral("DINHEIRO");
const QString kTransferencia = QStringLiteral("TRANSFERÊNCIA");
const QString kCheque = QStringLiteral("CHEQUE");

// The typed numbers, each refused in its kind's wording naming the field (`rotulo`): empty is no
// value; nothing below zero but an entry's own amount.
std::optional<double> real(const QString& texto, const QString& rotulo) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = ValorDigitado(texto);
    if (!v)
        throw ErroEntradaConta(MensagemValorInvalido(texto, rotulo));
    if (*v < 0)
        throw ErroEntradaConta(MensagemValorNegativo(texto, rotulo));
    return v;
}

// A rate field ("15,00").
std::optional<Taxa> taxa(const QString& texto, const QString& rotulo) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Taxa> v = Taxa::deTexto(texto);
    if (!v)
        throw ErroEntradaConta(MensagemTaxaInvalida(texto, rotulo));
    if (v->negativa())
        throw ErroEntradaConta(MensagemTaxaNegativa(texto, rotulo));
    return v;
}

std::optional<int> inteiro(const QString& texto, const QString& rotulo) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> v = InteiroDigitado(texto);
    if (!v || *v < 0 || *v > std::numeric_limits<int>::max())
        throw ErroEntradaConta(MensagemInteiroInvalido(texto, rotulo));
    return int(*v);
}

// The entry's amount, required (an emptied field is no amount).
Dinheiro valor(const QString& texto, const QString& rotulo) {
    const auto v = Dinheiro::deTexto(texto);
    if (!v)
        throw ErroEntradaConta(MensagemValorInvalido(texto, rotulo));
    // Credit or debit is chosen apart: an amount below zero would turn the entry and its cash movement
    // around.
    if (v->negativo())
        throw ErroEntradaConta(MensagemValorNegativo(texto, rotulo));
    return *v;
}

QDate dataDigitada(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    const QDate d = forma.match(texto).hasMatch() ? TextoParaData(texto) : QDate();
    if (!d.isValid())
        throw ErroEntradaConta(QStringLiteral("Data Inválida!"));
    return d;
}

// The entry with its insured person's name, locked for the change.
QVariantMap lancamento(int codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT C.*, P.nome AS nomesegurado FROM conta_produtor C "
                                              "LEFT JOIN seguros_clientes P ON P.codigo = C.segurado "
                                              "WHERE C.codigo = ? FOR UPDATE"),
                               {codigo});
    const QList<QVariantMap> r = Sql::mapas(q);
    return r.isEmpty() ? QVariantMap() : r.first();
}

// The entry's amount: its credit when above 0, else its debit.
Dinheiro valorDoLancamento(const QVariantMap& l) {
    const Dinheiro c = Dinheiro::deColuna(l.value(QStringLiteral("credito")));
    return c > Dinheiro() ? c : Dinheiro::deColuna(l.value(QStringLiteral("debito")));
}

// What entry `codigo` paid with goes with it: the cash movement as it stands now, the cheque's payable
// document while still open (a cheque already paid refuses the deletion), each with the audit row the
// cash-flow and payables screens write when they delete one. Nothing for an entry written before its
// payment was named.
void excluiPagamentoDoLancamento(int codigo, const QString& operador) {
    const PagamentoDoLancamento p = LePagamentoDoLancamento(codigo);
    if (p.docpagar) {
        QSqlQuery d = Sql::executa(
            QStringLiteral("SELECT D.doc, D.pgto, D.valor, D.fornecedor, F.nome FROM docpagar D "
                           "LEFT JOIN fornecedores F ON F.codigo = D.fornecedor WHERE D.cod = ? FOR UPDATE"),
            {*p.docpagar});
        if (d.next()) {
            const QString doc = d.value(0).toString();
            if (!d.value(1).isNull())
                throw ErroEntradaConta(
                    QStringLiteral("O cheque %1 deste lançamento já está baixado em Documentos a Pagar: "
                                   "cancele primeiro a baixa desse documento.")
                        .arg(doc));
            RegistraRastro(operador, QString::fromLatin1(RotinaDocPagar), QStringLiteral("E"),
                           doc.left(70) + QLatin1Char(' ') + d.value(4).toString(), d.value(3).toInt(),
                           Dinheiro::deColuna(d.value(2)), QStringLiteral("Exclusão do lançamento"));
            ApagaDocPagar(*p.docpagar);
        }
    }
    if (p.movimento) {
        QSqlQuery m = Sql::executa(QStringLiteral("SELECT historico, conta, data, credito, debito FROM "
                                                  "financeiro WHERE codigo = ? FOR UPDATE"),
                                   {*p.movimento});
        if (m.next()) {
            const Dinheiro debito = Dinheiro::deColuna(m.value(4));
            RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("E"),
                           m.value(0).toString(), 0,
                           debito > Dinheiro() ? debito : Dinheiro::deColuna(m.value(3)),
                           m.value(1).toString() + DataParaTexto(Sql::data(m.value(2))));
            ExcluiMovimento(*p.movimento);
        }
    }
}

// The entry `codigo` still as the screen listed it (`carregado`): locked, or refused.
void confereLancamento(const RegistroCarregado& carregado) {
    ConfereCarregado(carregado, MensagemLancamentoContaAlterado(carregado));
}

// An entry a payment run settled stays as it is while that payment stands (`acao`, "excluí-lo" or
// "alterá-lo", says what was asked): gone or changed, the run would have paid other than the entries it
// settled. Read under the entry's lock, which a run posting its producer holds while it settles. A credit
// F12 paid goes with its payment's settlement (ExcluiLancamentoProdutor), and a payment's own debit is
// the payment's to change or delete.
void confereForaDePagamento(int codigo, const QVariantMap& l, const QString& acao) {
    const std::optional<int> pagamento = PagamentoQueQuitou(codigo);
    if (!pagamento || *pagamento == codigo)
        return;
    const PagamentoDoLancamentoQuitado p = DescrevePagamentoProdutor(*pagamento);
    if (p.doCredito)
        return;
    const QString historico = l.value(QStringLiteral("historico")).toString().trimmed();
    throw ErroEntradaConta(
        QStringLiteral("O lançamento %1de %2 entrou no pagamento de comissões de %3: desfaça esse pagamento "
                       "antes de %4.")
            .arg(historico.isEmpty() ? QString() : historico + QLatin1Char(' '),
                 DataParaTexto(Sql::data(l.value(QStringLiteral("data")))), DataParaTexto(p.data), acao));
}

// Removes an entry, locked and read first, with the audit row `rastro` writes from it and what it paid
// with, in one transaction; false when the entry is gone.
template <class F>
bool excluiComRastro(int codigo, const RegistroCarregado& carregado, const QString& operador, F&& rastro) {
    // A deadlock with a run locking the producer's entries of its period rolled the delete back whole: it
    // is run again.
    return RepeteEmConflito([&] {
        Transacao t;
        confereLancamento(carregado);
        const QVariantMap l = lancamento(codigo);
        if (l.isEmpty())
            return false;
        confereForaDePagamento(codigo, l, QStringLiteral("excluí-lo"));
        rastro(l);
        excluiPagamentoDoLancamento(codigo, operador);
        ExcluiLancamentoProdutor(codigo);
        t.commit();
        return true;
    });
}

QString nomeProdutor(int vendedor) {
    return Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"), {vendedor})
        .toString();
}

// A credit's payment key, as the lists read it with each entry (`pagopor`): the debit that paid it, NULL
// while unpaid. Deleting a credit paid since the list was read would leave that debit tied to nothing.
const QString kPagoPor = QStringLiteral("SELECT debito FROM pagamento_credito WHERE credito = ?");

const QString kSelectEntradas = QStringLiteral(
    "SELECT C.codigo, C.producao, C.data, C.segurado, C.seguradora, C.vendedor, C.comissao, C.desconto, "
    "C.premio, "
    "C.taxa, C.parcelas, C.apolice, C.historico, C.cancelado, C.corretora, C.credito, C.debito, C.saldo, "
    "S.fantasia, P.nome, C.pago, C.proposta, C.pgtoem, C.ncheque, C.conta, "
    "(SELECT K.debito FROM pagamento_credito K WHERE K.credito = C.codigo) AS pagopor "
    "FROM conta_produtor C, clientes S, seguros_clientes P WHERE C.seguradora = S.codigo AND C.segurado = "
    "P.codigo");

} // namespace

CondicaoSql SqlListaConta(const FiltroConta& f) {
    CondicaoSql c{kSelectEntradas, {}};
    if (f.comSaldo()) {
        c.acrescenta(QStringLiteral(" AND C.data BETWEEN ?"), f.inicio);
        c.acrescenta(QStringLiteral(" AND ?"), f.fim);
        c.acrescenta(QStringLiteral(" AND C.vendedor = ?"), *f.vendedor);
        if (!f.segurado.isEmpty())
            c.acrescenta(QStringLiteral(" AND P.nome LIKE ?") + EscapeLike,
                         LikeComeca(NomeGravado(f.segurado)));
    } else {
        if (!f.segurado.isEmpty())
            c.acrescenta(QStringLiteral(" AND P.nome LIKE ?") + EscapeLike,
                         LikeContem(NomeGravado(f.segurado)));
        if (!f.historico.isEmpty())
            c.acrescenta(QStringLiteral(" AND C.historico LIKE ?") + EscapeLike, LikeContem(f.historico));
        if (!f.proposta.isEmpty())
            c.acrescenta(QStringLiteral(" AND C.proposta = ?"), f.proposta);
        if (!f.apolice.isEmpty())
            c.acrescenta(QStringLiteral(" AND C.apolice = ?"), f.apolice);
        if (!f.seguro.isEmpty())
            c.acrescenta(QStringLiteral(" AND C.producao = ?"), *inteiro(f.seguro, QStringLiteral("Seguro")));
    }
    c.sql += QStringLiteral(" ORDER BY C.data, C.codigo");
    return c;
}

QList<QVariantMap> LinhasListaConta(const FiltroConta& f) {
    const CondicaoSql c = SqlListaConta(f);
    QSqlQuery q = Sql::executa(c.sql, c.valores);
    return Sql::mapas(q);
}

ContaListada ListaConta(const FiltroConta& f) {
    const CondicaoSql c = SqlListaConta(f);
    if (!f.comSaldo()) {
        QSqlQuery q = Sql::executa(c.sql, c.valores);
        return {Dinheiro(), Sql::mapas(q)};
    }
    // The balance before the period and the rows are read in one transaction, before its writes; the
    // balances are computed from them and then stored. Run again whole after a deadlock.
    return RepeteEmConflito([&] {
        Transacao t;
        ContaListada r;
        r.saldoAnterior = SaldoProdutorAntesDe(*f.vendedor, f.inicio);
        QSqlQuery q = Sql::executa(c.sql, c.valores);
        r.linhas = Sql::mapas(q);
        QList<QPair<int, Dinheiro>> saldos;
        saldos.reserve(int(r.linhas.size()));
        Dinheiro saldo = r.saldoAnterior;
        for (QVariantMap& l : r.linhas) {
            saldo += Dinheiro::deColuna(l.value(QStringLiteral("credito"))) -
                     Dinheiro::deColuna(l.value(QStringLiteral("debito")));
            l.insert(QStringLiteral("saldo"), saldo.paraDouble());
            saldos.append({l.value(QStringLiteral("codigo")).toInt(), saldo});
        }
        DefineSaldosLancamentosProdutor(saldos);
        t.commit();
        return r;
    });
}

QList<QVariantMap> LinhasPagamentoConta(int vendedor, const QDate& inicio, const QDate& fim) {
    QSqlQuery q =
        Sql::executa(kSelectEntradas + QStringLiteral(" AND C.data BETWEEN ? AND ? AND C.vendedor = ? "
                                                      "AND C.debito > 0 ORDER BY C.codigo"),
                     {inicio, fim, vendedor});
    return Sql::mapas(q);
}

QList<QVariantMap> LancamentosDoProdutor(int vendedor) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT C.*, (SELECT K.debito FROM pagamento_credito K WHERE K.credito = C.codigo) "
                       "AS pagopor FROM conta_produtor C WHERE C.vendedor = ? ORDER BY C.data, C.codigo"),
        {vendedor});
    return Sql::mapas(q);
}

namespace {

// The records a typed entry names, each picked in a field of the panel (the producer is the account's
// own): confirmed first, as its writers confirm them and in their order, so that one another station
// deleted while the entry was typed is refused naming its field and the screen keeps what was typed.
void confereEscolhidosDaEntrada(const EntradaContaProdutor& e, bool caixa, bool cheque) {
    using N = Referencias::Nomeado;
    const QString conta = QStringLiteral("cbconta");
    Referencias::confere(QStringLiteral("conta_produtor"),
                         {N("segurado", e.segurado, QString(), QStringLiteral("edcliente")),
                          N("seguradora", e.seguradora, QString(), QStringLiteral("cbseguradora")),
                          N("vendedor", e.vendedor), N("conta", e.conta.left(5), QString(), conta)});
    if (!e.credito && caixa)
        Referencias::confere(
            QStringLiteral("financeiro"),
            {N("conta", e.conta.isEmpty() ? QStringLiteral("CX") : e.conta, QString(), conta)});
    else if (!e.credito && cheque)
        Referencias::confere(
            QStringLiteral("docpagar"),
            {N("fornecedor", e.vendedor), N("empresa", e.corretora ? QVariant(*e.corretora) : QVariant(),
                                            QString(), QStringLiteral("cbcorretora"))});
}

} // namespace

int GravaLancamentoConta(const EntradaContaProdutor& e, const QString& operador) {
    if (!e.data.isValid())
        throw ErroEntradaConta(QStringLiteral("Data Inválida!"));
    if (e.vendedor <= 0)
        throw ErroEntradaConta(QStringLiteral("Escolha um Produtor!"));
    LancamentoProdutor l;
    l.data = e.data;
    l.vendedor = e.vendedor;
    l.segurado = e.segurado;
    l.seguradora = e.seguradora;
    l.corretora = e.corretora;
    l.comissao = taxa(e.comissao, QStringLiteral("Com %"));
    l.desconto = taxa(e.desconto, QStringLiteral("Desconto"));
    l.taxa = taxa(e.taxa, QStringLiteral("Taxa"));
    l.parcelas = inteiro(e.parcelas, QStringLiteral("Parcelas"));
    if (const auto p = real(e.premio, QStringLiteral("P. Liq.")))
        l.premio = Dinheiro::deDouble(*p);
    const Dinheiro v = valor(e.valor, QStringLiteral("Valor"));
    (e.credito ? l.credito : l.debito) = v;
    l.apolice = e.apolice;
    l.proposta = e.proposta;
    l.historico = e.historico.left(50);
    l.pgtoem = e.pagamento.left(1);
    l.ncheque = inteiro(e.cheque, QStringLiteral("Nº Cheque"));
    l.conta = e.conta;
    const bool cheque = e.pagamento == kCheque;
    const bool caixa = e.pagamento == kDinheiro || e.pagamento == kTransferencia;
    if (!e.credito) {
        if (!e.pagamento.isEmpty() && e.pagamento != kDinheiro && e.conta.isEmpty())
            throw ErroEntradaConta(QStringLiteral("Escolha a Conta Corrente"));
        if (cheque && !l.ncheque)
            throw ErroEntradaConta(QStringLiteral("Digite o Nº do Cheque"));
    }
    const OperadorMovimento op = OperadorMovimento::agora(operador);
    Transacao t;
    confereEscolhidosDaEntrada(e, caixa, cheque);
    const int codigo = GravaLancamentoProdutor(l);
    RegistraRastro(operador, kRotina, QStringLiteral("I"), historicoRastroConta(e.credito, e.nomeSegurado),
                   e.segurado, v, e.historico);
    std::optional<int> movimento, docpagar;
    if (!e.credito && cheque) {
        NovoDocPagar d;
        d.fornecedor = e.vendedor;
        d.tipo = QStringLiteral("CH");
        d.doc = QString::number(*l.ncheque);
        d.emissao = e.data;
        d.vencto = e.data;
        d.valor = v;
        d.obs = e.historico.left(120);
        d.empresa = e.corretora;
        d.operador = op;
        docpagar = GravaDocPagar(d);
    } else if (!e.credito && caixa) {
        movimento = GravaMovimento(MovimentoPagamentoProdutor(
            e.conta.isEmpty() ? QStringLiteral("CX") : e.conta, e.data, nomeProdutor(e.vendedor), v, op));
    }
    if (movimento || docpagar)
        GravaPagamentoDoLancamento(codigo, movimento, docpagar);
    t.commit();
    return codigo;
}

RegistroCarregado LancamentoContaCarregado(const QVariantMap& linha) {
    QSqlRecord r;
    for (auto c = linha.constBegin(); c != linha.constEnd(); ++c)
        AcrescentaColuna(r, c.key(), c.value());
    RegistroCarregado carregado(QStringLiteral("conta_produtor"), QStringLiteral("codigo"), r);
    // Paying a credit changes none of its columns, only its payment key: the list's `pagopor` is compared
    // with it under the credit's lock, which every payment takes first.
    const auto pagopor = linha.constFind(QStringLiteral("pagopor"));
    if (pagopor != linha.constEnd())
        carregado.dependeDe(kPagoPor, {linha.value(QStringLiteral("codigo"))}, *pagopor);
    return carregado;
}

QString MensagemLancamentoContaAlterado(const RegistroCarregado& carregado) {
    const QString historico = carregado.valor(QStringLiteral("historico")).toString().trimmed();
    return MensagemAlteradoEmOutraEstacao(
        QStringLiteral("O lançamento %1de %2")
            .arg(historico.isEmpty() ? QString() : historico + QLatin1Char(' '),
                 DataParaTexto(Sql::data(carregado.valor(QStringLiteral("data"))))));
}

bool ExcluiLancamentoConta(int codigo, const RegistroCarregado& carregado, const QString& operador) {
    return excluiComRastro(codigo, carregado, operador, [&](const QVariantMap& l) {
        const bool credito = Dinheiro::deColuna(l.value(QStringLiteral("credito"))) > Dinheiro();
        RegistraRastro(
            operador, kRotina, QStringLiteral("E"),
            historicoRastroConta(credito, l.value(QStringLiteral("nomesegurado")).toString().left(60)),
            l.value(QStringLiteral("segurado")).toInt(), valorDoLancamento(l),
            l.value(QStringLiteral("historico")).toString().left(60));
    });
}

bool ExcluiLancamentoBruto(int codigo, const RegistroCarregado& carregado, const QString& operador) {
    return excluiComRastro(codigo, carregado, operador, [&](const QVariantMap& l) {
        const Dinheiro c = Dinheiro::deColuna(l.value(QStringLiteral("credito")));
        const Dinheiro d = Dinheiro::deColuna(l.value(QStringLiteral("debito")));
        QString historico;
        if (c > Dinheiro())
            historico = QStringLiteral("Exclusao do Crédito");
        else if (d > Dinheiro())
            historico = QStringLiteral("Exclusão do Dédito");
        RegistraRastro(operador, kRotina, QStringLiteral("E"), historico,
                       l.value(QStringLiteral("segurado")).toInt(), (c > Dinheiro() ? c : d));
    });
}

void AlteraSeguroLancamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                            const QString& operador) {
    const auto producao = inteiro(texto, QStringLiteral("Nº do Seguro"));
    if (!producao)
        throw ErroEntradaConta(MensagemInteiroInvalido(texto, QStringLiteral("Nº do Seguro")));
    // The proposal typed is one that is there ("Seguro 103 não cadastrado."); under the lock, in the
    // records' order (the proposal before the entry), one deleted since is refused as any writer refuses
    // it, nothing written.
    const Referencias::Nomeado seguro("producao", *producao);
    Referencias::confereNoInicio(QStringLiteral("conta_produtor"), {seguro});
    Transacao t;
    Referencias::confere(QStringLiteral("conta_produtor"), {seguro});
    confereLancamento(carregado);
    const QVariantMap l = lancamento(codigo);
    if (l.isEmpty())
        return;
    RegistraRastro(operador, kRotina, QStringLiteral("A"), QStringLiteral("Seguro Atual: ") + texto.trimmed(),
                   0, valorDoLancamento(l),
                   QStringLiteral("Seguro Anterior: ") + l.value(QStringLiteral("producao")).toString());
    DefineProducaoLancamentoProdutor(codigo, *producao);
    t.commit();
}

bool AlteraDebitoPagamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                           const QString& operador) {
    const Dinheiro novo = valor(texto, QStringLiteral("Valor do Débito"));
    Transacao t;
    confereLancamento(carregado);
    const QVariantMap l = lancamento(codigo);
    if (l.isEmpty() || l.value(QStringLiteral("historico")).toString() != HistoricoConta::PagtoComissao)
        return false;
    confereForaDePagamento(codigo, l, QStringLiteral("alterá-lo"));
    const int vendedor = l.value(QStringLiteral("vendedor")).toInt();
    const QString apelido =
        Sql::valor(QStringLiteral("SELECT apelido FROM fornecedores WHERE codigo = ?"), {vendedor})
            .toString();
    RegistraRastro(operador, kRotina, QStringLiteral("A"), QStringLiteral("Alteração do débito: ") + apelido,
                   0, novo,
                   QStringLiteral("Valor Anterior: ") +
                       FormataValor(Dinheiro::deColuna(l.value(QStringLiteral("debito"))).paraDouble()));
    DefineDebitoLancamentoProdutor(codigo, novo);
    // The run's own bank debit of that producer and day. A payment posted before the run kept that key:
    // its movements of the day's document and the producer's description that carry the entry's amount,
    // but for those a key names as another operation's (an advance paid that day has the same
    // description, and may have the same amount).
    const QDate data = Sql::data(l.value(QStringLiteral("data")));
    if (const std::optional<int> movimento = MovimentoDoPagamento(vendedor, data))
        DefineDebitoMovimento(*movimento, novo);
    else
        DefineDebitoMovimentos(DocumentoDaData(data),
                               (HistoricoMovimento::VlrRefPagto + nomeProdutor(vendedor)).left(80),
                               Dinheiro::deColuna(l.value(QStringLiteral("debito"))), novo);
    t.commit();
    return true;
}

void AlteraDataLancamento(int codigo, const RegistroCarregado& carregado, const QString& texto,
                          const QString& operador) {
    const QDate d = dataDigitada(texto);
    Transacao t;
    confereLancamento(carregado);
    const QVariantMap l = lancamento(codigo);
    if (l.isEmpty())
        return;
    RegistraRastro(operador, kRotina, QStringLiteral("A"), QStringLiteral("Data Atual: ") + DataParaTexto(d),
                   l.value(QStringLiteral("segurado")).toInt(), valorDoLancamento(l),
                   QStringLiteral("Data Ant.: ") + DataParaTexto(Sql::data(l.value(QStringLiteral("data")))));
    DefineDataLancamentoProdutor(codigo, d);
    t.commit();
}

VendedoresAtualizados AtualizaVendedoresSeguros() {
    // A deadlock with a station naming or deleting one of the producers rolled the whole batch back: it is
    // run again.
    return RepeteEmConflito([] {
        VendedoresAtualizados r;
        Transacao t;
        // Each proposal without a producer and the producer of its first entry, as stored.
        QSqlQuery q = Sql::executa(QStringLiteral(
            "SELECT G.codigo, (SELECT C.vendedor FROM conta_produtor C WHERE C.seguradora = G.seguradora "
            "AND C.proposta = G.proposta ORDER BY C.codigo LIMIT 1) FROM seguros G WHERE G.vendedor = 0 "
            "AND EXISTS (SELECT 1 FROM conta_produtor C WHERE C.seguradora = G.seguradora "
            "AND C.proposta = G.proposta) ORDER BY G.codigo"));
        QMap<int, QList<int>> propostasDoProdutor;
        while (q.next())
            propostasDoProdutor[q.value(1).toInt()].append(q.value(0).toInt());
        // Each producer confirmed (locked shared until the end) before any proposal takes him, in code
        // order as every writer locks them: a producer another station deleted since his entries were read
        // is given to no proposal, which keeps none; a delete under way waits, and then finds him named.
        for (auto i = propostasDoProdutor.constBegin(); i != propostasDoProdutor.constEnd(); ++i) {
            if (i.key() == 0)
                continue;
            if (Referencias::ausente(QStringLiteral("seguros"), {{"vendedor", i.key()}})) {
                r.ausentes << RegistroEmUso::mensagemExcluido(QStringLiteral("Produtor"), i.key());
                continue;
            }
            // A proposal another station gave a producer meanwhile keeps it.
            for (const int proposta : i.value())
                r.propostas += Sql::executa(QStringLiteral("UPDATE seguros SET vendedor = ? WHERE codigo = ? "
                                                           "AND vendedor = 0"),
                                            {i.key(), proposta})
                                   .numRowsAffected();
        }
        t.commit();
        return r;
    });
}

namespace {

// A credit is paid once: "O crédito … de dd/mm/yyyy já está pago." for one a payment settled already, F12's
// or a payment run's. An F12 payment since the list was read is refused before, as another station's work
// (its key is part of the entry as listed).
void confereCreditoNaoPago(int codigo, const QVariantMap& l) {
    if (!PagamentoQueQuitou(codigo))
        return;
    const QString historico = l.value(QStringLiteral("historico")).toString().trimmed();
    throw ErroEntradaConta(QStringLiteral("O crédito %1de %2 já está pago.")
                               .arg(historico.isEmpty() ? QString() : historico + QLatin1Char(' '),
                                    DataParaTexto(Sql::data(l.value(QStringLiteral("data"))))));
}

} // namespace

void ConfereCreditoAPagar(int codigo, const RegistroCarregado& carregado) {
    Transacao t;
    confereLancamento(carregado);
    const QVariantMap l = lancamento(codigo);
    if (!l.isEmpty())
        confereCreditoNaoPago(codigo, l);
}

bool PagaCreditoConta(int codigo, const RegistroCarregado& carregado, const QString& texto,
                      const QString& operador) {
    const QDate d = dataDigitada(texto);
    // One payment of the producer at a time: F12 takes his payment lock first, as the payment run's posting
    // does, so that a credit a run is settling is found settled, and a credit F12 pays is left out of the
    // run. The producer is read before the transaction (an entry keeps its producer).
    const std::optional<int> vendedor =
        Sql::inteiro(QStringLiteral("SELECT vendedor FROM conta_produtor WHERE codigo = ?"), {codigo});
    Transacao t;
    if (vendedor)
        TravaPagamentoDoProdutor(*vendedor);
    confereLancamento(carregado);
    const QVariantMap l = lancamento(codigo);
    const Dinheiro credito = Dinheiro::deColuna(l.value(QStringLiteral("credito")));
    if (l.isEmpty() || !(credito > Dinheiro()))
        return false;
    confereCreditoNaoPago(codigo, l);
    GravaDebitoDoCredito(codigo, d, credito);
    RegistraRastro(operador, kRotina, QStringLiteral("I"),
                   QStringLiteral("Dédito ") + l.value(QStringLiteral("nomesegurado")).toString(),
                   l.value(QStringLiteral("segurado")).toInt(), credito,
                   l.value(QStringLiteral("historico")).toString());
    t.commit();
    return true;
}

QString FormaPagamentoRecibo(const QString& pagamento, const QString& cheque) {
    if (pagamento == kTransferencia)
        return QStringLiteral("TRANSFERÊNCIA BANCÁRIA");
    if (pagamento == kCheque)
        return QStringLiteral("CHEQUE Nº ") + cheque.trimmed();
    return pagamento;
}

QString LocalDataRecibo(const QDate& data) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Vuz Eved, %1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(br.monthName(data.month()))
        .arg(data.year());
}

ReciboConta EmiteReciboConta(int vendedor, const QString& textoValor, const QString& pagamento,
                             const QString& cheque, const QString& historico, const QDate& hoje,
                             const QString& operador) {
    const Dinheiro v = valor(textoValor, QStringLiteral("Valor"));
    QString extenso;
    try {
        extenso = ValorPorExtenso(v.paraDouble());
    } catch (const ErroFaixa& e) {
        throw ErroEntradaConta(e.faixa());
    }
    const QVariantMap p = DadosProdutor(vendedor);
    ReciboConta r;
    Transacao t;
    r.numero = ProximoRecibo();
    const QString razao = Sql::valor(QStringLiteral("SELECT razaosocial FROM parametros LIMIT 1")).toString();
    r.titulo = QStringLiteral("RECIBO - Nº: ") + TextoNumeroRecibo(r.numero, hoje);
    r.valor = QStringLiteral("Valor R$ ") + FormataValor(v.paraDouble());
    r.texto = QStringLiteral("Recebi da ") + razao + QStringLiteral(", a importância de R$ ") +
              FormataValor(v.paraDouble()) + QStringLiteral(" (") + extenso + QStringLiteral("), ") +
              FormaPagamentoRecibo(pagamento, cheque) + QStringLiteral(",  referente a(o) ") + historico;
    r.local = LocalDataRecibo(hoje);
    r.nome = p.value(QStringLiteral("apelido")).toString();
    const QString cpf =
        p.value(QStringLiteral("cpf")).toString().remove(QRegularExpression(QStringLiteral("\\D")));
    r.cpf =
        QStringLiteral("CPF: ") +
        (cpf.size() == 11
             ? QStringLiteral("%1.%2.%3-%4").arg(cpf.mid(0, 3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.mid(9, 2))
             : cpf);
    RegistraRastro(operador, QStringLiteral("RECIBO"), QStringLiteral("I"),
                   QStringLiteral("Vlr ref pagto ") + r.nome, 0, v, historico);
    t.commit();
    return r;
}

QString TipoContaExtrato(const QString& tipocc) {
    return tipocc == QLatin1String("S") ? QStringLiteral("Corrente") : QStringLiteral("Poupança");
}

QVariantMap DadosProdutor(int vendedor) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, nome, apelido, banco, agencia, cc, tipocc, cpf "
                                              "FROM fornecedores WHERE codigo = ?"),
                               {vendedor});
    const QList<QVariantMap> r = Sql::mapas(q);
    return r.isEmpty() ? QVariantMap() : r.first();
}

void AcrescentaDadosProdutor(QList<QVariantMap>& linhas) {
    QHash<int, QVariantMap> produtores;
    for (QVariantMap& l : linhas) {
        const int v = l.value(QStringLiteral("vendedor")).toInt();
        if (!produtores.contains(v))
            produtores.insert(v, DadosProdutor(v));
        const QVariantMap& p = produtores[v];
        for (const char* c : {"apelido", "banco", "agencia", "cc"})
            l.insert(QStringLiteral("produtor_") + QLatin1String(c), p.value(QLatin1String(c)));
        l.insert(QStringLiteral("produtor_tipocc"),
                 TipoContaExtrato(p.value(QStringLiteral("tipocc")).toString()));
    }
}

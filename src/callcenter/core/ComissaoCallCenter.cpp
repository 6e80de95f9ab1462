/*
 * Computes the call-center sellers' monthly commission and keeps their monthly sales goals.
 * GeraComissaoCallCenter holds the curvaabc lock and empties that scratch table. For each
 * commission line of the branch (LinhasComissaoCallCenter) it sums each seller's commissioned
 * amount, picks a rate (TaxaComissaoCallCenter), and writes a producer-account entry under the
 * line's history (HistoricoComissaoCallCenter) plus a scratch row; it then reads the scratch rows
 * back as the report. Definicao's static table ties each line letter to its policy types, product
 * types, origin and history. The goal functions check, insert and delete `metas_callcenter` rows
 * inside transactions, each with an audit row.
 */
#include "callcenter/core/ComissaoCallCenter.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/CurvaAbc.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "routines/Digitado.h"
#include "routines/TextoValor.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace {

// One commission line: which policies are summed for it and under which history its entries go.
struct DefinicaoLinha {
    char letra;
    QStringList tipos;        // `seguros.tipo`
    QStringList tiposProduto; // the products' `tipo`; empty: no product restriction
    int origem;               // `seguros.origemV`; 0: any
    bool minimo;              // A to D: 3000 at least
    QString historico;        // the entries' history, before the month
};

// Returns a pointer into a function-local static list, so it stays valid for the whole run;
// nullptr for any letter outside A to H.
const DefinicaoLinha* Definicao(QChar linha) {
    // Lines E to H all take the auto and RE policies (and products).
    const QStringList autoRe = {QStringLiteral("03"), QStringLiteral("04")};
    namespace H = HistoricoConta;
    // Built once, on the first call; `autoRe` only feeds this first initialisation.
    static const QList<DefinicaoLinha> linhas = {
        {'A', {QStringLiteral("02"), QStringLiteral("05")}, {}, 0, true, H::CallCenterIndAd},
        {'B', {QStringLiteral("01")}, {}, 0, true, H::CallCenterPme},
        {'C', {QStringLiteral("07")}, {QStringLiteral("17")}, 0, true, H::CallCenterVidasPme},
        {'D', {QStringLiteral("07")}, {QStringLiteral("07")}, 0, true, H::CallCenterVidasPf},
        {'E', autoRe, autoRe, 16, false, H::CallCenterProspeccaoAutoRe},
        {'F', autoRe, autoRe, 18, false, H::CallCenterCorretoraAutoRe},
        {'G', autoRe, autoRe, 16, false, H::CallCenterProspeccaoAutoRe},
        {'H', autoRe, autoRe, 18, false, H::CallCenterCorretoraAutoRe},
    };
    for (const DefinicaoLinha& d : linhas)
        if (linha == QLatin1Char(d.letra))
            return &d;
    return nullptr;
}

// Builds "?,?,?" for n bound values of an IN list; n of 0 gives an empty string.
QString Marcadores(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

} // namespace

// Every branch gets A to D; branch 15 adds E and F, branches 9 and 14 add G and H, so a branch has
// four or six lines.
QString LinhasComissaoCallCenter(int filial) {
    QString r = QStringLiteral("ABCD");
    if (filial == 15)
        r += QStringLiteral("EF");
    else if (filial == 9 || filial == 14)
        r += QStringLiteral("GH");
    return r;
}

// Rate in whole percent for a seller's summed amount on a line, or none when the line is unknown
// or the seller earns nothing on it.
std::optional<int> TaxaComissaoCallCenter(QChar linha, const Dinheiro& soma) {
    const DefinicaoLinha* d = Definicao(linha);
    if (!d)
        return std::nullopt;
    // Dinheiro counts cents: lines A to D pay nothing below 3000.00 (300000 cents).
    if (d->minimo && soma < Dinheiro::centavos(300000))
        return std::nullopt;
    // B and C step by the sum, with strict comparisons: 12000.00 is above 10000.00 but not
    // 16000.00, giving 30; exactly 20000.00 gives 35, not 40.
    switch (linha.toLatin1()) {
    case 'B':
    case 'C':
        if (Dinheiro::centavos(2000000) < soma)
            return 40;
        if (Dinheiro::centavos(1600000) < soma)
            return 35;
        if (Dinheiro::centavos(1000000) < soma)
            return 30;
        if (Dinheiro::centavos(500000) < soma)
            return 25;
        return 20;
    case 'E':
    case 'H':
        return 30;
    case 'G':
        return 50;
    default: // A, D, F
        return 20;
    }
}

QString HistoricoComissaoCallCenter(QChar linha, const QDate& inicio) {
    const DefinicaoLinha* d = Definicao(linha);
    // An unknown letter falls back to the brokerage auto/RE history; MMyyyy appends two month
    // digits then four year digits, so month 3 adds "03" and the year.
    const QString prefixo = d ? d->historico : HistoricoConta::CallCenterCorretoraAutoRe;
    return prefixo + inicio.toString(QStringLiteral("MMyyyy"));
}

ResultadoComissaoCallCenter GeraComissaoCallCenter(const ParametrosComissaoCallCenter& p,
                                                   const std::function<void(int, int)>& progresso) {
    ResultadoComissaoCallCenter r;
    // Holding the lock in an optional lets it be released explicitly once the report rows are
    // read, before the function returns.
    std::optional<TravaCurvaAbc> trava;
    try {
        trava.emplace(p.esperaTrava);
    } catch (const ErroTravaCurvaAbc&) {
        r.ocupado = true; // another station keeps the scratch table: nothing written
        return r;
    }
    // Clears the previous run's scratch rows; the lock keeps other stations from doing the same
    // meanwhile.
    Sql::executa(QStringLiteral("DELETE FROM curvaabc"));
    const QString nota = p.vigencia ? QStringLiteral("por Vigência") : QStringLiteral("por Produção");
    for (const QChar linha : LinhasComissaoCallCenter(p.filial)) {
        const DefinicaoLinha* d = Definicao(linha);
        // The period column follows the mode: `efetivacao` by term, `producao` by production; the
        // placeholders are bound in the order they appear in the text.
        QString texto = QStringLiteral("SELECT vendedor, SUM(vlrcomissionado) FROM seguros WHERE ") +
                        (p.vigencia ? QStringLiteral("efetivacao") : QStringLiteral("producao")) +
                        QStringLiteral(" BETWEEN ? AND ? AND tipo IN (") + Marcadores(d->tipos.size()) +
                        QStringLiteral(") AND status_prop NOT IN (7, 8, 10, 11) AND empresa = ? ");
        QVariantList valores{p.inicio, p.fim};
        for (const QString& t : d->tipos)
            valores << t;
        valores << p.filial;
        if (d->origem != 0) {
            texto += QStringLiteral("AND origemV = ? ");
            valores << d->origem;
        }
        // Lines with product types first look up the product codes; the codes, not the types, go
        // into the sum's filter.
        if (!d->tiposProduto.isEmpty()) {
            QVariantList tipos;
            for (const QString& t : d->tiposProduto)
                tipos << t;
            QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo FROM produtos WHERE tipo IN (") +
                                           Marcadores(tipos.size()) + QStringLiteral(") ORDER BY codigo"),
                                       tipos);
            QVariantList produtos;
            while (q.next())
                produtos << q.value(0);
            // With no product of those types the line is skipped whole, and no progress is
            // reported for it.
            if (produtos.isEmpty())
                continue; // no product of the line: nothing to credit
            texto += QStringLiteral("AND produto IN (") + Marcadores(produtos.size()) + QStringLiteral(") ");
            valores << produtos;
        }
        texto += QStringLiteral("GROUP BY vendedor ORDER BY vendedor");
        QSqlQuery somas = Sql::executa(texto, valores);
        // The sums are read into memory first, because each seller then runs its own transaction.
        QList<QPair<int, Dinheiro>> vendedores;
        while (somas.next())
            vendedores << qMakePair(somas.value(0).toInt(), Dinheiro::deDouble(somas.value(1).toDouble()));
        const QString historico = HistoricoComissaoCallCenter(linha, p.inicio);
        // Progress restarts at 1 for each line, counted against that line's sellers.
        int feitos = 0;
        for (const auto& [vendedor, soma] : vendedores) {
            // A seller below a line's minimum gets no rate: nothing is written, and the seller is
            // not counted as paid.
            const std::optional<int> taxa = TaxaComissaoCallCenter(linha, soma);
            if (taxa) {
                // For example, a B sum of 12000.00 at 30 percent gives a credit of 3600.00.
                const Dinheiro credito = soma.percentual(*taxa);
                // The seller's unit: the earlier run's credit replaced, unless paid since. Run again whole
                // after a deadlock with a station writing the seller's account.
                const bool escrito = RepeteEmConflito([&] {
                    Transacao t;
                    const CreditosCallCenter anteriores =
                        CreditosCallCenterAnteriores(vendedor, p.filial, historico);
                    // Paid: the payment stands; the run writes what the month's credit differs from what
                    // was credited for it (paid or not), and nothing when it is the same.
                    const Dinheiro lancar =
                        anteriores.pagos.isEmpty() ? credito : credito - anteriores.lancado;
                    // No change to write: the transaction ends and false makes the caller list the
                    // seller among those already paid.
                    if (lancar.zero()) {
                        t.commit();
                        return false;
                    }
                    // Unpaid earlier entries of the month are deleted and replaced by the full new
                    // credit; once one is paid, the earlier entries stay and only the difference
                    // is written.
                    if (anteriores.pagos.isEmpty())
                        for (const int anterior : anteriores.livres)
                            ExcluiLancamentoProdutor(anterior);
                    LancamentoProdutor l;
                    l.data = p.hoje;
                    l.vendedor = vendedor;
                    // A difference written after a payment carries the complement prefix before
                    // the month's history.
                    l.historico = anteriores.pagos.isEmpty()
                                      ? historico
                                      : HistoricoConta::CallCenterComplemento + historico;
                    l.parcelas = 1;
                    l.corretora = p.filial;
                    l.comissao = Taxa::deDouble(*taxa);
                    l.desconto = Taxa();
                    l.premio = soma;
                    l.taxa = Taxa();
                    // A smaller credit than was already posted is written as a debit of the
                    // positive difference.
                    if (lancar.negativo())
                        l.debito = -lancar;
                    else
                        l.credito = lancar;
                    // Records the new entry's key for the seller, branch and history, which is
                    // where CreditosCallCenterAnteriores finds it on a later run.
                    GravaChaveCallCenter(GravaLancamentoProdutor(l), vendedor, p.filial, historico);
                    RegistraRastro(p.operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                                   l.historico, vendedor, lancar, nota);
                    // The scratch row keeps the amount written in `pme` and the line letter in
                    // `mes_ano`, which the report reads back as `linha`.
                    Sql::executa(QStringLiteral("INSERT INTO curvaabc (vendedor, pme, indiv, mes_ano) "
                                                "VALUES (?, ?, 0, ?)"),
                                 {vendedor, lancar.paraDouble(), QString(linha)});
                    t.commit();
                    return true;
                });
                if (escrito)
                    ++r.creditos;
                else
                    r.pagos << CreditoPagoCallCenter{
                        vendedor,
                        Sql::valor(QStringLiteral("SELECT nome FROM fornecedores WHERE codigo = ?"),
                                   {vendedor})
                            .toString(),
                        historico};
            }
            if (progresso)
                progresso(++feitos, int(vendedores.size()));
        }
    }
    // The rows go into memory before the lock is let go.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT f.nome, c.indiv, c.pme, c.mes_ano FROM curvaabc c "
                                              "JOIN fornecedores f ON f.codigo = c.vendedor "
                                              "ORDER BY f.nome, c.mes_ano"));
    // `apelido` carries the seller's `fornecedores.nome`; rows are ordered by name, then line
    // letter.
    while (q.next()) {
        QVariantMap l;
        l[QStringLiteral("apelido")] = q.value(0).toString();
        l[QStringLiteral("indiv")] = q.value(1).toDouble();
        l[QStringLiteral("pme")] = q.value(2).toDouble();
        l[QStringLiteral("linha")] = q.value(3).toString();
        r.linhas << l;
    }
    trava.reset(); // the rows are read: other stations may use the table
    return r;
}

// Builds a heading (singular for one seller, plural for several) followed by one line per seller,
// using the code when the name is empty; an empty list gives an empty text.
QString MensagemCreditosPagosCallCenter(const QList<CreditoPagoCallCenter>& pagos) {
    if (pagos.isEmpty())
        return QString();
    QStringList linhas{
        pagos.size() == 1 ? QStringLiteral("Comissão já paga, mantida como está (nenhum crédito novo):")
                          : QStringLiteral("Comissões já pagas, mantidas como estão (nenhum crédito novo):")};
    for (const CreditoPagoCallCenter& c : pagos)
        linhas << (c.nome.isEmpty() ? QString::number(c.vendedor) : c.nome) + QStringLiteral(" - ") +
                      c.historico;
    return linhas.join(QLatin1Char('\n'));
}

// Only a two-character code from 01 to 08 has a name; "1", "09" or text give an empty string.
QString DescricaoMetaCallCenter(const QString& opcao) {
    static const QStringList nomes = {QStringLiteral("PME"),    QStringLiteral("INDIVIDUAL"),
                                      QStringLiteral("AUTO"),   QStringLiteral("RE"),
                                      QStringLiteral("ADESÃO"), QStringLiteral("CONSÓRCIO"),
                                      QStringLiteral("VIDAS"),  QStringLiteral("CARTÃO CREDITO")};
    bool ok = false;
    const int n = opcao.toInt(&ok);
    if (!ok || opcao.size() != 2 || n < 1 || n > 8)
        return QString();
    return nomes.at(n - 1);
}

QStringList ItensProdutoMetaCallCenter() {
    return {QStringLiteral("01-PME"),   QStringLiteral("02-INDIVIDUAL"),    QStringLiteral("03-AUTO"),
            QStringLiteral("04-RE"),    QStringLiteral("05-ADESÃO"),        QStringLiteral("06-CONSORCIO"),
            QStringLiteral("07-VIDAS"), QStringLiteral("08-CARTÃO CREDITO")};
}

QString IncluiMetaCallCenter(const MetaCallCenter& m, const QString& operador, bool* gravou) {
    *gravou = false;
    // Slashes are removed before the checks, so "03/2024" becomes "032024", the form that is
    // stored.
    const QString referencia = QString(m.referencia).remove(QLatin1Char('/')).trimmed();
    const auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
    // A required box left blank gives an empty message with `gravou` still false: nothing is
    // written and nothing is reported.
    if (vazio(referencia) || vazio(m.produto) || vazio(m.qtd) || vazio(m.vlrbb) || vazio(m.vlrcc) ||
        vazio(m.vlrmeta))
        return QString();
    // Two month digits from 01 to 12, then four year digits.
    static const QRegularExpression mes(QStringLiteral("^(0[1-9]|1[0-2])[0-9]{4}$"));
    if (!mes.match(referencia).hasMatch())
        return QStringLiteral("Referência Inválida! Informe o mês e o ano (99/9999).");
    // The product is one of the list's items, never a text cut to its first two characters.
    QString produto;
    // The match ignores case and the blanks at the ends of the typed text, and stores the list's
    // own item.
    for (const QString& item : ItensProdutoMetaCallCenter())
        if (item.compare(m.produto.trimmed(), Qt::CaseInsensitive) == 0)
            produto = item;
    if (produto.isEmpty())
        return MensagemItemInvalido(m.produto, QStringLiteral("Produto"));
    const std::optional<qint64> qtd = InteiroDigitado(m.qtd);
    // The quantity must fit an int column: from 0 up to the int maximum.
    if (!qtd || *qtd < 0 || *qtd > std::numeric_limits<int>::max())
        return MensagemInteiroInvalido(m.qtd, QStringLiteral("Meta Mensal"));
    // Parses one amount into `v`; the message names the box for text that does not convert and for
    // a negative value.
    const auto valor = [](const QString& texto, const char* campo, std::optional<Dinheiro>& v) {
        v = Dinheiro::deTexto(texto);
        if (!v)
            return MensagemValorInvalido(texto, QString::fromUtf8(campo));
        if (*v < Dinheiro())
            return MensagemValorNegativo(texto, QString::fromUtf8(campo));
        return QString();
    };
    std::optional<Dinheiro> bb, cc, meta;
    // All three amounts are parsed before any message is looked at; the first message, in the
    // order boleto, card, goal, is returned.
    for (const QString& erro : {valor(m.vlrbb, "Valor Boleto", bb), valor(m.vlrcc, "Valor Cartão", cc),
                                valor(m.vlrmeta, "Valor Meta", meta)})
        if (!erro.isEmpty())
            return erro;
    Transacao t;
    // The key forbids a second goal; the lock makes a second station wait and find the first one's
    // goal instead of meeting it on the key (or in a deadlock of their two range locks).
    const QString opcao = produto.left(2);
    // The lock's name joins the reference and the two-character option, so only goals of the same
    // month and product wait for each other.
    Sql::travaAteFimDaTransacao(QStringLiteral("metas_callcenter:") + referencia + QLatin1Char(':') + opcao);
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM metas_callcenter WHERE referencia = ? AND opcao = ? LIMIT 1"),
            {referencia, opcao})
            .isValid())
        return QStringLiteral("Meta já cadastrada");
    try {
        Sql::executa(
            QStringLiteral("INSERT INTO metas_callcenter (referencia, opcao, qtd, vlrbb, vlrcc, vlrmeta) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {referencia, opcao, int(*qtd), bb->paraDouble(), cc->paraDouble(), meta->paraDouble()});
    } catch (const ErroBanco& e) {
        // MySQL error 1062 is a duplicate key: a goal written between the check and the insert
        // gets the same message as the check.
        if (e.codigo() == QLatin1String("1062"))
            return QStringLiteral("Meta já cadastrada");
        throw;
    }
    RegistraRastro(operador, QStringLiteral("METASCC"), QStringLiteral("I"),
                   referencia + QStringLiteral(" - ") + produto + QStringLiteral(" - ") + m.qtd, 0, 0,
                   QStringLiteral("BB: ") + m.vlrbb + QStringLiteral(" - CC: ") + m.vlrcc +
                       QStringLiteral(" - Meta: ") + m.vlrmeta);
    t.commit();
    *gravou = true;
    return QString();
}

// The row's key for a later deletion is the reference and option; the rest of the loaded row is
// what ConfereCarregado checks against.
RegistroCarregado MetaCallCenterCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("metas_callcenter"),
                             QStringList{QStringLiteral("referencia"), QStringLiteral("opcao")}, linha);
}

void ExcluiMetaCallCenter(const QString& referencia, const QString& opcao, const QString& operador,
                          const RegistroCarregado& carregado) {
    Transacao t;
    // Runs first, inside the transaction, so that a goal changed or deleted by another station
    // since it was loaded stops the deletion.
    ConfereCarregado(carregado, MensagemAlteradoEmOutraEstacao(QStringLiteral("A meta %1/%2 - %3")
                                                                   .arg(referencia.left(2), referencia.mid(2),
                                                                        DescricaoMetaCallCenter(opcao)),
                                                               true));
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT qtd, vlrbb, vlrcc, vlrmeta FROM metas_callcenter "
                                              "WHERE referencia = ? AND opcao = ? FOR UPDATE"),
                               {referencia, opcao});
    // A row already gone gives no audit row and no deletion.
    if (!q.next())
        return;
    // 1500.5 becomes "1500.50", loses its trailing zero and becomes "1500,5"; 1500 loses "00" and
    // the dot, leaving "1500".
    const auto numero = [](const QVariant& v) {
        // A plain number without grouping: 1500 or 1500,5.
        QString t = QString::number(v.toDouble(), 'f', 2);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    };
    RegistraRastro(operador, QStringLiteral("METASCC"), QStringLiteral("E"),
                   referencia + QStringLiteral(" - ") + DescricaoMetaCallCenter(opcao) +
                       QStringLiteral(" - ") + q.value(0).toString(),
                   0, 0,
                   QStringLiteral("BB: ") + numero(q.value(1)) + QStringLiteral(" - CC: ") +
                       numero(q.value(2)) + QStringLiteral(" - Meta: ") + numero(q.value(3)));
    // The audit row was written from the locked row, so it records the values that are being
    // deleted.
    Sql::executa(QStringLiteral("DELETE FROM metas_callcenter WHERE referencia = ? AND opcao = ?"),
                 {referencia, opcao});
    t.commit();
}

// `descricao` repeats the two-character `opcao` code; it is not the product's name.
QString SqlMetasCallCenter() {
    return QStringLiteral("SELECT referencia, opcao, qtd, vlrbb, vlrcc, vlrmeta, opcao AS descricao "
                          "FROM metas_callcenter ORDER BY referencia, opcao");
}

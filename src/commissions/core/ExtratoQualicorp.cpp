/*
 * Imports the Qualicorp statement sheet as receivables and builds the rows of its two reports.
 * ImportaExtratoQualicorp walks column 6 from row 9 and tracks the current section heading. For
 * each line in an imported section it calls gravaLinha through RepeteEmConflito. gravaLinha finds
 * the insurer by the operator's prefix, locks that insurer and proposal, then updates or inserts
 * the receivable with its audit row in one transaction. LinhasQualicorp and LinhasQualicorpRepasse
 * read the receivables of a branch due on one date, and linhas turns their query rows into maps
 * keyed by field name.
 */
#include "commissions/core/ExtratoQualicorp.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int primeiraLinha = 9;
constexpr int colProposta = 6;
constexpr int colEmissao = 8;
constexpr int colOperadora = 14;
constexpr int colSegurado = 23;
constexpr int colValor = 35;
constexpr int colLiquido = 40;

// A proposal longer than tamanhoDoc is refused as a bad cell; the insured name is cut to
// tamanhoObs characters for `obs`.
constexpr int tamanhoDoc = 15;
constexpr int tamanhoObs = 150;

// The insurer whose trade name begins with the operator's first three letters (the lowest code; the
// placeholder row 0 is no insurer).
QVariant seguradoraDaOperadora(const QString& operadora) {
    // Only the first three characters are compared, so "QUALICORP" and "QUALITY" find the same
    // insurer; an operator that is empty or blank in those three characters finds none, and the
    // line counts as without insurer.
    const QString inicio = operadora.left(3);
    if (inicio.trimmed().isEmpty())
        return QVariant();
    return Sql::valor(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia LIKE ?") + EscapeLike +
                          QStringLiteral(" AND codigo <> 0 ORDER BY codigo LIMIT 1"),
                      {LikeComeca(inicio)});
}

// Each value is counted by ImportaExtratoQualicorp into `semSeguradora`, `atualizadas` or
// `inseridas`.
enum class Gravacao { SemSeguradora, Atualizada, Inserida };

// One line in its own transaction. Whether the proposal's receivable exists is decided under a lock on
// the insurer and proposal, so that two stations importing the same statement insert it once.
Gravacao gravaLinha(const PlanilhaLeitura& planilha, int linha, const QString& proposta,
                    const ContextoQualicorp& ctx) {
    const QString operadora = planilha.cellText(linha, colOperadora);
    // All cells are checked and converted before the transaction opens, so a bad cell throws
    // before anything of this line is written.
    if (proposta.size() > tamanhoDoc)
        throw ErroCelula(linha, colProposta);
    const std::optional<QDate> emissao = Celulas::data(planilha, linha, colEmissao);
    if (!emissao)
        throw ErroCelula(linha, colEmissao);
    const Dinheiro valor = Celulas::valor(planilha, linha, colValor).value_or(Dinheiro());
    const Dinheiro liquido = Celulas::valor(planilha, linha, colLiquido).value_or(Dinheiro());
    const QString segurado = planilha.cellText(linha, colSegurado).trimmed().left(tamanhoObs);
    const QString historico = proposta + QStringLiteral(" - ") + operadora;

    Transacao t;
    // The insurer is looked up inside the transaction; when none is found the function returns
    // before commit, having written nothing.
    const QVariant seguradora = seguradoraDaOperadora(operadora);
    if (!seguradora.isValid())
        return Gravacao::SemSeguradora;
    // The server compares the proposal ignoring letter case and trailing blanks: so does the lock.
    Sql::travaAteFimDaTransacao(QStringLiteral("docreceber:doc:") + seguradora.toString() + QLatin1Char(':') +
                                proposta.toUpper());
    // This lookup runs under the lock, so a second station sees the first one's inserted
    // receivable and updates it instead of inserting again; with several matches the lowest `cod`
    // is used.
    const QVariant achado = Sql::valorConfirmado(
        QStringLiteral("SELECT cod FROM docreceber WHERE cliente = ? AND doc = ? ORDER BY cod LIMIT 1"),
        {seguradora, proposta});
    if (achado.isValid()) {
        DefineValoresDocReceber(achado.toInt(), ctx.credito, valor, liquido);
        RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("A"), historico,
                       seguradora.toInt(), liquido,
                       QStringLiteral("ARQ. QUALICORP - Recto em: ") +
                           ctx.credito.toString(QStringLiteral("dd/MM/yyyy")));
        t.commit();
        return Gravacao::Atualizada;
    }
    NovoDocReceber d;
    d.cliente = seguradora.toInt();
    d.empresa = ctx.empresa;
    d.tipo = QStringLiteral("OU");
    d.doc = proposta;
    d.emissao = *emissao;
    d.vencto = ctx.credito;
    d.valor = valor;
    d.liquido = liquido;
    d.obs = segurado;
    // Every inserted receivable is the second installment, whatever the sheet says.
    d.parc = 2;
    GravaDocReceber(d);
    RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("I"), historico,
                   seguradora.toInt(), liquido, QStringLiteral("ARQ. QUALICORP"));
    t.commit();
    return Gravacao::Inserida;
}

// The query is taken by value and read to its end; a repeated field name keeps only its last
// column's value.
QList<QVariantMap> linhas(QSqlQuery q) {
    QList<QVariantMap> lista;
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), q.value(i));
        lista << m;
    }
    return lista;
}

} // namespace

bool SecaoQualicorp(const QString& texto) {
    static const QStringList secoes{QStringLiteral("Cancelada"), QStringLiteral("Continua Inadimplente"),
                                    QStringLiteral("Inadimplente"), QStringLiteral("Inadimplente recuperado"),
                                    QStringLiteral("Prêmio liquidado")};
    return secoes.contains(texto);
}

bool SecaoImportadaQualicorp(const QString& secao) {
    return secao == QStringLiteral("Inadimplente recuperado") || secao == QStringLiteral("Prêmio liquidado");
}

ResultadoQualicorp ImportaExtratoQualicorp(const PlanilhaLeitura& planilha, const ContextoQualicorp& contexto,
                                           const std::function<void(const QString&)>& progresso) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoQualicorp r;
    QString secao; // every import starts outside any section
    try {
        int linha = primeiraLinha;
        // The walk ends at the first empty column-6 cell. Headings are compared untrimmed, while
        // proposals are trimmed before use.
        for (QString texto = planilha.cellText(linha, colProposta); !texto.isEmpty();
             texto = planilha.cellText(linha, colProposta)) {
            if (progresso)
                progresso(texto);
            if (SecaoQualicorp(texto)) {
                secao = texto;
                // A heading at row 9 makes row 13 the next one read; a line at row 9 makes it row
                // 11.
                linha += 4;
                continue;
            }
            // Lines of the other sections, and lines before any heading, are skipped but still
            // advance two rows.
            if (SecaoImportadaQualicorp(secao)) {
                const QString proposta = texto.trimmed();
                Gravacao g;
                try {
                    g = RepeteEmConflito([&] { return gravaLinha(planilha, linha, proposta, contexto); });
                } catch (const ErroBanco& e) {
                    // Only a conflict left after the retries becomes a message; the counts so far
                    // are returned, and the lines already committed stay.
                    if (!ConflitoQueFicou(e))
                        throw;
                    r.erro = MensagemLinhaEmConflito(linha, true, QStringLiteral("Proposta: ") + proposta);
                    return r;
                }
                switch (g) {
                case Gravacao::SemSeguradora:
                    r.semSeguradora << proposta;
                    break;
                case Gravacao::Atualizada:
                    ++r.atualizadas;
                    break;
                case Gravacao::Inserida:
                    ++r.inseridas;
                    break;
                }
            }
            linha += 2;
        }
    } catch (const ErroCelula& e) {
        // A bad cell anywhere stops the whole walk and is reported the same way, with the counts
        // of the lines written before it.
        r.erro = e.texto();
    }
    return r;
}

QList<QVariantMap> LinhasQualicorp(int empresa, const QDate& data) {
    // The date is both bounds, so only receivables due on that day are listed. `repasse` is the
    // producer of the insurer's lowest-coded contract with that proposal.
    return linhas(Sql::executa(
        QStringLiteral(
            "SELECT D.parc, D.doc, D.liquido AS valor, D.obs, D.emissao, D.vencto, C.fantasia AS nome, "
            "COALESCE((SELECT F.nome FROM fornecedores F WHERE F.codigo = "
            "(SELECT S.vendedor FROM seguros S WHERE S.seguradora = D.cliente AND S.proposta = D.doc "
            "ORDER BY S.codigo LIMIT 1)), '') AS repasse "
            "FROM clientes C, docreceber D WHERE D.cliente = C.codigo AND D.empresa = ? "
            "AND D.vencto BETWEEN ? AND ? ORDER BY D.cod"),
        {empresa, data, data}));
}

QList<QVariantMap> LinhasQualicorpRepasse(int empresa, const QDate& data) {
    // Lives are counted on the insurer's first contract with that proposal number.
    QList<QVariantMap> lista = linhas(Sql::executa(
        QStringLiteral(
            "SELECT X.nome, X.doc, X.parc, X.obs, X.emissao, X.valor, X.apelido, X.comR, X.vidaR, "
            "(SELECT COUNT(*) FROM seguros_idclientes I WHERE I.seguro = X.seguro) AS titulares, "
            "(SELECT COUNT(*) FROM seguros_idterceiros T WHERE T.seguro = X.seguro) AS dependentes "
            "FROM (SELECT C.nome, D.cod, D.doc, D.parc, D.obs, D.emissao, D.liquido AS valor, "
            "COALESCE(F.apelido, '') AS apelido, COALESCE(F.comR, 0) AS comR, COALESCE(F.vidaR, 0) AS vidaR, "
            "(SELECT MIN(S1.codigo) FROM seguros S1 WHERE S1.seguradora = D.cliente AND S1.proposta = D.doc) "
            "AS seguro "
            "FROM clientes C, docreceber D, fornecedores F, seguros S "
            "WHERE D.cliente = C.codigo AND D.doc = S.proposta AND S.seguradora = D.cliente AND S.vendedor = "
            "F.codigo "
            "AND D.empresa = ? AND D.vencto BETWEEN ? AND ?) X ORDER BY X.apelido, X.doc, X.cod"),
        {empresa, data, data}));
    for (QVariantMap& m : lista) {
        // Holders count at least 1: with 0 holders and 2 dependants a proposal has 3 lives. At
        // 1.000,00 net with comR 5 and vidaR 12,50, vlrcom is 50,00 and vlrvidas 37,50.
        const int vidas = qMax(m.take(QStringLiteral("titulares")).toInt(), 1) +
                          m.take(QStringLiteral("dependentes")).toInt();
        const Dinheiro valor = Dinheiro::deDouble(m.value(QStringLiteral("valor")).toDouble());
        m.insert(QStringLiteral("vidas"), vidas);
        m.insert(QStringLiteral("vlrcom"),
                 valor.percentual(m.value(QStringLiteral("comR")).toDouble()).paraDouble());
        m.insert(QStringLiteral("vlrvidas"),
                 Dinheiro::deDouble(m.value(QStringLiteral("vidaR")).toDouble()).vezes(vidas).paraDouble());
    }
    return lista;
}

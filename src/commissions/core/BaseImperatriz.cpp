/*
 * Imports the workbook's BRADESCO lines as commission receivables, one transaction per line,
 * reading from row 2 until the first empty proposal cell. The insurer's code is looked up once
 * before the loop and reused by every line's lock, existence check and writes. Any stop (a bad
 * cell, no insurer, a database error turned into text) leaves the reason in the result instead of
 * throwing, and the lines committed before it stay written. The progress callback hears only about
 * lines that pass the policy and insurer filter.
 */
#include "commissions/core/BaseImperatriz.h"

#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

namespace {
// The Imperatriz branch, which every receivable of the base names.
constexpr int kFilialImperatriz = 3;
} // namespace

// An empty `erro` means the loop reached the first empty proposal cell without stopping.
QString ResultadoBaseImperatriz::mensagem() const {
    return erro.isEmpty() ? QStringLiteral("Dados Importados...") : erro;
}

// Moves from the first of the issue month by `parcela - 1` months, then puts the issue day back.
// Installment 1 is the issue date itself. With issue day 31 and installment 2, when the following
// month has 30 days, day 31 is invalid, so the result is day 28 and not day 30.
QDate VenctoBaseImperatriz(const QDate& emissao, int parcela) {
    const QDate mes = QDate(emissao.year(), emissao.month(), 1).addMonths(parcela - 1);
    const QDate d(mes.year(), mes.month(), emissao.day());
    return d.isValid() ? d : QDate(mes.year(), mes.month(), 28);
}

ResultadoBaseImperatriz GravaBaseImperatriz(const PlanilhaLeitura& planilha,
                                            const std::function<void(const QString&)>& progresso) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoBaseImperatriz r;
    r.executada = true;
    // The lowest code whose trade name contains the text, with the LIKE wildcards escaped. A
    // missing insurer is only reported when a line needs it, so a workbook with no qualifying line
    // runs to the end without one.
    const QVariant seguradora =
        Sql::valor(QStringLiteral("select codigo from clientes where fantasia like ?") + EscapeLike +
                       QStringLiteral(" order by codigo limit 1"),
                   {LikeContem(QStringLiteral("BRADESCO"))});
    bool filialConferida = false;
    try {
        // The first empty cell in column 1 ends the run: rows below a blank proposal are never
        // read.
        for (int linha = 2;; ++linha) {
            const QString proposta = planilha.cellText(linha, 1);
            if (proposta.isEmpty())
                break;
            const QString apolice = planilha.cellText(linha, 55).trimmed();
            // Column 15 must read exactly "BRADESCO" after trimming, in capitals; other lines are
            // skipped silently and are not counted.
            if (apolice.isEmpty() || planilha.cellText(linha, 15).trimmed() != QStringLiteral("BRADESCO"))
                continue;
            if (progresso)
                progresso(QStringLiteral("Aguarde...Lendo Linha: ") + QString::number(linha));
            // Both lengths are checked before anything is written for the line. The error names
            // the offending row and column.
            if (apolice.size() > 15)
                throw ErroCelula(linha, 55);
            if (proposta.trimmed().size() > 15)
                throw ErroCelula(linha, 1);
            const std::optional<QDate> emissao = Celulas::data(planilha, linha, 30);
            if (!emissao)
                throw ErroCelula(linha, 30);
            const std::optional<Dinheiro> valor = Celulas::valor(planilha, linha, 36);
            if (!valor)
                throw ErroCelula(linha, 36);
            if (!seguradora.isValid() || seguradora.isNull())
                throw std::runtime_error("Seguradora BRADESCO não cadastrada");
            // The branch the receivables name, fixed here: one not registered when the run begins is told
            // plainly (the writer tells one deleted while the run goes on).
            if (!filialConferida) {
                Referencias::confereNoInicio(QStringLiteral("docreceber"), {{"empresa", kFilialImperatriz}});
                filialConferida = true;
            }
            const QString obs = planilha.cellText(linha, 3).trimmed();
            // Whether the contract's installments exist is decided under a lock on the insurer, policy and
            // proposal, so that two stations importing the same base insert them once.
            const auto grava = [&] {
                Transacao t;
                // The lock key joins the insurer code, the policy and the proposal, the last two
                // in capitals, so lines that differ only in letter case share one lock.
                Sql::travaAteFimDaTransacao(QStringLiteral("docreceber:nf-doc:") + seguradora.toString() +
                                            QLatin1Char(':') + apolice.toUpper() + QLatin1Char('\n') +
                                            proposta.trimmed().toUpper());
                // Any existing receivable of this insurer, policy and proposal, whatever its
                // installment, skips the whole line. The line is then not counted.
                if (Sql::valorConfirmado(
                        QStringLiteral("select 1 from docreceber where cliente = ? and nf = ? "
                                       "and doc = ? limit 1"),
                        {seguradora, apolice, proposta.trimmed()})
                        .isValid())
                    return false;
                // Each of the five receivables carries the line's full value, a net value of 5 %
                // of it (1000.00 gives 50.00 each) and its own due date.
                for (int k = 1; k <= 5; ++k) {
                    NovoDocReceber d;
                    d.cliente = seguradora.toInt();
                    d.vendedor = 247;
                    d.empresa = kFilialImperatriz;
                    d.produto = QStringLiteral("01");
                    d.tipo = QStringLiteral("OU");
                    d.nf = apolice;
                    d.doc = proposta.trimmed();
                    d.emissao = *emissao;
                    d.valor = *valor;
                    d.liquido = valor->percentual(5.0);
                    d.vencto = VenctoBaseImperatriz(*emissao, k);
                    d.obs = obs;
                    d.parc = k;
                    GravaDocReceber(d);
                }
                t.commit();
                return true;
            };
            try {
                // RepeteEmConflito runs the lambda again after a conflict; only a `true` return,
                // meaning five rows were inserted, counts the line.
                if (RepeteEmConflito(grava))
                    ++r.linhasGravadas;
            } catch (const ErroBanco& e) {
                // Any database error other than a conflict that persisted is rethrown unchanged. A
                // persisting conflict becomes a runtime_error naming the row and the policy, which
                // the outer catch stores in `r.erro`.
                if (!ConflitoQueFicou(e))
                    throw;
                throw std::runtime_error(
                    MensagemLinhaEmConflito(linha, false, QStringLiteral("Apólice: ") + apolice)
                        .toStdString());
            }
        }
    } catch (const ErroCelula& e) {
        // A cell error keeps its row-and-column text; the lines before it stay committed.
        r.erro = e.texto();
    } catch (const std::runtime_error& e) {
        r.erro = QString::fromUtf8(e.what());
    }
    return r;
}

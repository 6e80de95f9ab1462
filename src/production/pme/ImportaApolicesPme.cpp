/*
 * Imports the company policy workbook and reports what happened. The file name is checked and the
 * workbook is opened from PlanilhaImportacao::pasta(). PlanilhaImportacao::percorre then walks the
 * rows, and each row is counted as updated, without a proposal, or skipped in a
 * ResultadoImportacaoApolices, whose mensagem() turns the counts into the user's text. A cell
 * error thrown inside the walk comes back from ParadaDaImportacao as the stop message; a failed
 * write sets its own message and ends the walk. The audit row is written after the walk, whether
 * or not it ended early.
 */
#include "production/pme/ImportaApolicesPme.h"

#include "data/Conflito.h"
#include "data/Espera.h"
#include "production/pme/core/ApolicesPme.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

// An error replaces the whole summary, and zero counts are left out: for example, semProposta 2
// and ignoradas 0 give the finish line plus "Sem proposta: 2".
QString ResultadoImportacaoApolices::mensagem() const {
    if (!erro.isEmpty())
        return erro;
    QString m = QStringLiteral("Importação Finalizada!!!");
    if (semProposta > 0)
        m += QStringLiteral("\nSem proposta: %1").arg(semProposta);
    if (ignoradas > 0)
        m += QStringLiteral("\nLinhas ignoradas: %1").arg(ignoradas);
    return m;
}

namespace {
constexpr int kTamanhoApolice = 15; // docreceber.nf
}

ResultadoImportacaoApolices ImportaApolicesPme(const QString& arquivo, const QString& operador,
                                               const std::function<void(const QString&)>& progresso) {
    ResultadoImportacaoApolices r;
    // An empty name returns executada false with an empty erro, so there is nothing to report.
    if (arquivo.isEmpty())
        return r;
    if (!PlanilhaImportacao::nomeSimples(arquivo)) {
        r.erro = QStringLiteral("Nome de arquivo inválido: ") + arquivo;
        return r;
    }
    // Runs before the workbook is opened, so it happens even when the open then fails.
    LimpaApolicesVaziasPme();
    PlanilhaLeitura planilha;
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        r.erro = planilha.erro();
        return r;
    }
    // From here on the run reaches RegistraImportacaoApolicesPme unless an exception escapes.
    r.executada = true;
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    // A cell that cannot be stored ends the run with its message in the result (the audit row follows).
    const std::optional<QString> parada = ParadaDaImportacao([&] {
        PlanilhaImportacao::percorre(planilha, {4, 1, 1}, [&](int linha, const QString&) {
            const QString apolice = planilha.cellText(linha, 3).trimmed();
            // The length is checked before the company name, so an over-long number stops the run
            // even on a row that would be skipped.
            if (apolice.size() > kTamanhoApolice)
                throw ErroCelula(linha, 3);
            const QString empresa = planilha.cellText(linha, 4).trimmed();
            const std::optional<QDate> pgto1 = Celulas::data(planilha, linha, 7);
            const std::optional<QDate> vigencia = Celulas::data(planilha, linha, 8);
            if (progresso)
                progresso(QStringLiteral("Aguarde...Lendo Apólice: ") + apolice);
            if (empresa.isEmpty()) {
                ++r.ignoradas;
                return true;
            }
            const int codigo = PropostaPmeDaEmpresa(empresa);
            if (codigo == 0) {
                ++r.semProposta;
                return true;
            }
            // A line that keeps colliding with another station stops the run there, in the program's words.
            if (!GravaApolicePme(codigo, apolice, pgto1.value_or(QDate()), vigencia.value_or(QDate()))) {
                r.erro = MensagemLinhaEmConflito(linha, false, QStringLiteral("Apólice: ") + apolice);
                // Returning false ends the walk at this row.
                return false;
            }
            ++r.atualizadas;
            return true;
        });
    });
    if (parada)
        r.erro = *parada;
    RegistraImportacaoApolicesPme(operador, arquivo);
    return r;
}

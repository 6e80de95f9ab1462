/*
 * Builds the openings of the finance menu's import entries. Importacao wraps every import in the
 * same steps. An optional pre-step asks for the one input, then the import runs while its progress
 * callback writes into the bottom panel, and then the outcome is shown in a message. Each abre
 * function supplies only its pre-step and its call into the import. The branch-linking entry has
 * the same shape but uses the gauge instead of the panel.
 */
#include "shell/ImportacoesMenu.h"

#include "access/ContextoSessao.h"
#include "ledger/ImportacoesFinanceiras.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

namespace {

// Runs `importa` with the bottom panel showing the count, then hides it and tells the result.
AberturaMenu
Importacao(const std::function<bool(TFrmPrincipal&, QString&)>& antes,
           const std::function<ResultadoImportacaoFinanceira(TFrmPrincipal&, const QString&,
                                                             const ProgressoImportacao&)>& importa) {
    // Both functions are captured by value, so the returned opening stays usable after Importacao
    // returns.
    return [antes, importa](TFrmPrincipal& j) {
        ExecutaSlot(&j, [&] {
            QString entrada;
            // With no pre-step the import starts at once. A pre-step that returns false cancels
            // the entry before the panel changes.
            if (antes && !antes(j, entrada))
                return;
            QLabel* painel = j.panel2();
            const QString anterior = painel->text();
            painel->clear();
            painel->setVisible(true);
            ResultadoImportacaoFinanceira r;
            {
                // The panel gets its text back and hides when the import ends, also by an error.
                const auto restaura = qScopeGuard([painel, anterior] {
                    painel->setText(anterior);
                    painel->setVisible(false);
                });
                r = importa(j, entrada, [painel](const QString& t) {
                    painel->setText(t);
                    painel->repaint();
                });
            }
            // The guard's block has already closed, so the panel has its old text back and is
            // hidden before the message appears. An empty erro is reported as a plain notice.
            if (r.erro.isEmpty())
                Mensagens::informa(&j, r.mensagem(), QString());
            else
                Mensagens::aviso(&j, r.mensagem());
        });
    };
}

} // namespace

AberturaMenu abreImportaAdiantamentos() {
    return Importacao(
        [](TFrmPrincipal& j, QString& texto) {
            // The variable is static, so the date typed last is offered again at the next opening
            // for as long as the program runs.
            static QString anterior;
            texto = anterior;
            if (!Mensagens::pedeTexto(&j, QStringLiteral("Digite o Dia, Mês e Ano"),
                                      QStringLiteral("Informe o Dia, Mês e Ano no Formato: DDMMAA"), texto))
                return false;
            anterior = texto;
            return true;
        },
        [](TFrmPrincipal& j, const QString& texto, const ProgressoImportacao& p) {
            return ImportaAdiantamentos(j.contexto().usuario(), texto, p);
        });
}

AberturaMenu abreImportaFornecedores() {
    return Importacao({}, [](TFrmPrincipal& j, const QString&, const ProgressoImportacao& p) {
        return ImportaFornecedores(j.contexto().usuario(), p);
    });
}

AberturaMenu abreImportaPlanoContas() {
    return Importacao(
        [](TFrmPrincipal& j, QString& limpar) {
            // The answer travels through the shared input text, "S" when clearing is confirmed and
            // empty otherwise. This pre-step never cancels.
            limpar = Mensagens::pergunta(&j, QStringLiteral("Confirma Operação?"),
                                         QStringLiteral("Limpar a Base do Plano de Contas"), false)
                         ? QStringLiteral("S")
                         : QString();
            return true;
        },
        [](TFrmPrincipal& j, const QString& limpar, const ProgressoImportacao& p) {
            return ImportaPlanoContas(j.contexto().usuario(), !limpar.isEmpty(), p);
        });
}

AberturaMenu abreImportaPagamentos() {
    return Importacao({}, [](TFrmPrincipal& j, const QString&, const ProgressoImportacao& p) {
        return ImportaPagamentos(j.contexto().usuario(), p);
    });
}

AberturaMenu abreVinculaFiliais() {
    return [](TFrmPrincipal& j) {
        ExecutaSlot(&j, [&] {
            if (!Mensagens::pergunta(&j,
                                     QStringLiteral("Deseja Vincular Filias das Propostas ao Doc. Receber?")))
                return;
            QProgressBar* gauge = j.gauge();
            // A 0 to 0 range makes the bar a busy indicator.
            gauge->setRange(0, 0);
            gauge->setVisible(true);
            // The gauge hides when the run ends, also by an error.
            const auto esconde = qScopeGuard([gauge] { gauge->setVisible(false); });
            VinculaFiliaisDocReceber(j.contexto().usuario(), [gauge](const QString& n) {
                // The count arrives as text, and toInt gives 0 for a text that is not a number.
                gauge->setValue(n.toInt());
                gauge->repaint();
            });
        });
    };
}

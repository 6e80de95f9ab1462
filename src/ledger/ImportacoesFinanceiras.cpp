/*
 * Imports suppliers, the chart of accounts, advances and payments from spreadsheets in the import
 * folder. Each public import first records an audit entry, then passes Percorre a file name, a
 * layout and a per-row callback. Percorre opens the sheet, walks its rows, retries each row on
 * conflict and counts every row whose callback returned true. A callback returns false to leave a
 * row uncounted and throws to stop the run.
 */
#include "ledger/ImportacoesFinanceiras.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Espera.h"
#include "ledger/core/ImportacaoFinanceira.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDate>
#include <QRegularExpression>

QString ResultadoImportacaoFinanceira::mensagem() const {
    // An empty error means the run finished without a stop.
    return erro.isEmpty() ? QStringLiteral("Processamento Finalizado!") : erro;
}

namespace {

// Audit routine shared by the advances and payments imports.
const QString kRotinaProdutor = QStringLiteral("CONTA_PRODUTOR");

// Opens `arquivo` of the work folder and runs the rows; a bad cell or a refused row ends with its text.
ResultadoImportacaoFinanceira Percorre(const QString& arquivo, const PlanilhaImportacao::Layout& layout,
                                       const ProgressoImportacao& progresso,
                                       const std::function<bool(const PlanilhaLeitura&, int)>& processa) {
    // The guard lives for the whole run, across every row.
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoImportacaoFinanceira r;
    PlanilhaLeitura planilha;
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        // `executada` stays false when the file cannot be opened, and the reader's error becomes
        // the result.
        r.erro = planilha.erro();
        return r;
    }
    // Set once the file is open, so the flag stays true even when a later row stops the run.
    r.executada = true;
    // A bad cell or a refused row (Recusa, or any other failure) ends the run with its text in the result,
    // which the menu shows with the rows already written.
    const std::optional<QString> parada = ParadaDaImportacao(
        [&] {
            r.linhas = PlanilhaImportacao::percorre(
                planilha, layout,
                [&](int linha, const QString&) {
                    // A row collides with another station now and then: it is run again, and when it keeps
                    // colliding the run stops there, in the program's words.
                    const std::optional<bool> gravada =
                        RepeteOuDesisteEmConflito([&] { return processa(planilha, linha); });
                    if (!gravada) {
                        // The conflict's message for this row becomes the run's error, and false
                        // is returned to percorre.
                        r.erro = MensagemLinhaEmConflito(linha, false, QString(), false, false);
                        return false;
                    }
                    // A row whose callback returned false was not written and is not counted.
                    if (*gravada)
                        ++r.gravadas;
                    return true;
                },
                [&](int linha, const QString&) {
                    // The progress callback is optional and receives the current row number.
                    if (progresso)
                        progresso(QStringLiteral("Nº Registros  = ") + QString::number(linha));
                });
        },
        true);
    // A stop's text replaces any error set earlier in the run.
    if (parada)
        r.erro = *parada;
    return r;
}

QString Texto(const PlanilhaLeitura& p, int linha, int coluna) {
    // Leading and trailing spaces of a cell are dropped.
    return p.cellText(linha, coluna).trimmed();
}

Dinheiro Valor(const PlanilhaLeitura& p, int linha, int coluna) {
    const std::optional<Dinheiro> v = Celulas::valor(p, linha, coluna);
    // A cell that yields no amount throws with its row and column, which stops the run.
    if (!v)
        throw ErroCelula(linha, coluna);
    return *v;
}

} // namespace

ResultadoImportacaoFinanceira ImportaFornecedores(const QString& operador,
                                                  const ProgressoImportacao& progresso) {
    // The audit entry is written before the file is opened, so it is recorded even when the file
    // is missing.
    RegistraRastro(operador, QStringLiteral("FORNECEDOR"), QStringLiteral("I"),
                   QStringLiteral("Importação de Fornecedores"), 0, 0, QString());
    return Percorre(
        QStringLiteral("fornecedores.xlsx"), {2, 4, 1}, progresso, [](const PlanilhaLeitura& p, int l) {
            // Column 4 is passed apart from the other fields, as GravaFornecedorImportado's first
            // argument.
            const QString doc = Texto(p, l, 4);
            // The `ddd` text is prefixed to each of columns 19, 20 and 21.
            const QString ddd = Texto(p, l, 18);
            const QString endereco =
                Texto(p, l, 7) + QStringLiteral(", ") + Texto(p, l, 10) + QLatin1Char(' ') + Texto(p, l, 11);
            GravaFornecedorImportado(
                doc,
                {Texto(p, l, 2), Texto(p, l, 3), endereco, Texto(p, l, 9), Texto(p, l, 13), Texto(p, l, 14),
                 Texto(p, l, 5), ddd + Texto(p, l, 19), ddd + Texto(p, l, 20), ddd + Texto(p, l, 21),
                 Texto(p, l, 22).left(60), Texto(p, l, 25), Texto(p, l, 27), Texto(p, l, 28), Texto(p, l, 29),
                 Texto(p, l, 33) == QStringLiteral("CC") ? QStringLiteral("S") : QStringLiteral("N")});
            // Every supplier row counts as written.
            return true;
        });
}

ResultadoImportacaoFinanceira ImportaPlanoContas(const QString& operador, bool limpar,
                                                 const ProgressoImportacao& progresso) {
    RegistraRastro(operador, QStringLiteral("PLANO DE CONTA"), QStringLiteral("I"),
                   QStringLiteral("Importação de Plano de Contas"), 0, 0, QString());
    if (limpar)
        LimpaPlanoContas();
    return Percorre(QStringLiteral("planocontas.xlsx"), {1, 1, 1}, progresso,
                    [](const PlanilhaLeitura& p, int l) {
                        // The row number itself is passed as the first argument.
                        GravaContaImportada(l, Texto(p, l, 1), Texto(p, l, 2), Texto(p, l, 5));
                        return true;
                    });
}

ResultadoImportacaoFinanceira ImportaAdiantamentos(const QString& operador, const QString& dataTexto,
                                                   const ProgressoImportacao& progresso) {
    // Compiled once and reused on every call.
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    QDate data;
    if (seisDigitos.match(dataTexto).hasMatch())
        data =
            QDate(2000 + dataTexto.mid(4, 2).toInt(), dataTexto.mid(2, 2).toInt(), dataTexto.left(2).toInt());
    // Text of another shape, or digits naming no real day, leave the date invalid, and nothing is
    // logged or read.
    if (!data.isValid()) {
        ResultadoImportacaoFinanceira r;
        r.erro = QStringLiteral("Data Inválida!");
        return r;
    }
    RegistraRastro(operador, kRotinaProdutor, QStringLiteral("I"),
                   QStringLiteral("Importação dos Adiantamentos"), 0, 0, dataTexto);
    // The file name is built from the date text as typed.
    return Percorre(QStringLiteral("adiantamento") + dataTexto + QStringLiteral(".xlsx"), {3, 1, 1},
                    progresso, [&](const PlanilhaLeitura& p, int l) {
                        // The name is taken untrimmed; a name with no producer leaves the row
                        // uncounted instead of stopping the run.
                        const std::optional<int> produtor = ProdutorDoNome(p.cellText(l, 1));
                        if (!produtor)
                            return false;
                        // Every advance uses the same date and description, with the amount taken
                        // from column 2.
                        GravaDebitoImportado(data, *produtor, QStringLiteral("Antecipação"), Valor(p, l, 2));
                        return true;
                    });
}

ResultadoImportacaoFinanceira ImportaPagamentos(const QString& operador,
                                                const ProgressoImportacao& progresso) {
    RegistraRastro(operador, kRotinaProdutor, QStringLiteral("I"),
                   QStringLiteral("Importação dos Pagamentos"), 0, 0,
                   QStringLiteral("Data Base: 30/01/2017"));
    return Percorre(
        QStringLiteral("pagamentos.xlsx"), {2, 1, 1}, progresso, [](const PlanilhaLeitura& p, int l) {
            const std::optional<qlonglong> codigo = Celulas::inteiro(p, l, 1);
            // The code must be a whole number from 0 up to the largest int, or the run stops at
            // this cell.
            if (!codigo || *codigo < 0 || *codigo > 2147483647)
                throw ErroCelula(l, 1);
            // The code is not looked up: a payment of a producer no longer registered is posted too.
            GravaDebitoImportado(QDate(2017, 1, 30), int(*codigo),
                                 QStringLiteral("Pagamento de Comissões Anteriores"), Valor(p, l, 2), true);
            return true;
        });
}

int VinculaFiliaisDocReceber(const QString& operador, const ProgressoImportacao& progresso) {
    // Passes straight through to VinculaFiliaisPropostas and returns its count.
    return VinculaFiliaisPropostas(operador, progresso);
}

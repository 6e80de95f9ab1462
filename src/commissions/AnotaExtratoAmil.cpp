/*
 * Reads the AMIL statement's first sheet row by row and writes the annotations into a listing copy
 * of the same workbook, so the opened statement is never written. The copy is made from the opened
 * workbook's path, the three headings go in first, and then each proposal row may get a producer
 * name and a rate. The copy is generated only when the walk ends without a stop.
 * ResultadoAnotacaoAmil carries the counts and, once the copy is generated, its path.
 */
#include "commissions/AnotaExtratoAmil.h"

#include "commissions/core/CadastrosComissao.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/PlanilhaListagem.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QFileInfo>

namespace {

constexpr int seguradoraAmil = 3;
// Data rows start one below this heading row, so the walk begins on row 15.
constexpr int linhaTitulos = 14;
constexpr int colProposta = 3;
constexpr int colParcela = 6;
constexpr int colTipoPlano = 10;
constexpr int colRepasse = 17;
constexpr int colTaxa = 18;
constexpr int colComissao = 19;

} // namespace

ResultadoAnotacaoAmil AnotaExtratoAmil(QWidget* pai, const QString& arquivo,
                                       const std::function<void(const QString&)>& progresso) {
    ResultadoAnotacaoAmil r;
    if (arquivo.isEmpty())
        return r;
    // The extension is tested before the workbook is opened, so an old-format file gets its own
    // message rather than an open failure.
    if (arquivo.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) {
        Mensagens::aviso(
            pai, QStringLiteral("O extrato \"%1\" está no formato antigo (.xls) e não pode ser anotado. "
                                "Salve-o como .xlsx e tente novamente.")
                     .arg(arquivo));
        return r;
    }
    const QString pasta = PlanilhaImportacao::pasta(QStringLiteral("Amil"));
    PlanilhaLeitura planilha;
    if (!PlanilhaImportacao::abre(pai, planilha, pasta, arquivo))
        return r;
    // The annotations go to the first sheet, so that is the sheet read.
    if (planilha.planilhaSelecionada() != 1 && !planilha.selecionaPlanilha(1)) {
        Mensagens::erro(pai, planilha.erro());
        return r;
    }

    // The copy's source is the path actually opened, and its name is the base name of `arquivo`
    // plus the suffix: "maio.xlsx" gives "maio-anotado.xlsx".
    PlanilhaListagem copia = PlanilhaListagem::copiaDe(
        planilha.caminho(), QFileInfo(arquivo).completeBaseName() + QStringLiteral("-anotado.xlsx"));
    copia.escreveTexto(linhaTitulos, colRepasse, QStringLiteral("REPASSE"));
    copia.escreveTexto(linhaTitulos, colTaxa, QStringLiteral("TAXA"));
    copia.escreveTexto(linhaTitulos, colComissao, QStringLiteral("COMISSÃO"));
    // A bad cell ends the run without writing the copy; the result says nothing was generated.
    const std::optional<QString> parada = ParadaDaImportacao([&] {
        r.linhas = PlanilhaImportacao::percorre(
            planilha, {linhaTitulos + 1, colProposta, 1}, [&](int linha, const QString& chave) {
                const QString proposta = chave.trimmed();
                // An empty optional never equals 2, so a row with no installment gets no rate.
                const std::optional<qlonglong> parcela = Celulas::inteiro(planilha, linha, colParcela);
                const QString tipoPlano = planilha.cellText(linha, colTipoPlano);
                // `produtores` counts only the rows where the lookup for insurer 3 and the trimmed
                // proposal found a name.
                if (const std::optional<QString> nome = NomeProdutorDaProposta(seguradoraAmil, proposta)) {
                    copia.escreveTexto(linha, colRepasse, *nome);
                    ++r.produtores;
                }
                // The plan text is compared exactly: "Médico" writes 50, while "MÉDICO" or
                // "Medico" writes 15.
                if (parcela == 2)
                    copia.escreveNumero(linha, colTaxa, tipoPlano == QStringLiteral("Médico") ? 50 : 15);
                if (progresso)
                    progresso(proposta);
                return true;
            });
    });
    // On a stop, `gerada` stays false and the copy is dropped.
    if (parada) {
        Mensagens::aviso(pai, *parada);
        return r;
    }
    if (!copia.gera(pai))
        return r;
    r.gerada = true;
    r.arquivo = copia.arquivo();
    return r;
}

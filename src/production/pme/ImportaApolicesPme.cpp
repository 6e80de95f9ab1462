#include "production/pme/ImportaApolicesPme.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "production/pme/core/ParcelasPme.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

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

// The company proposal whose insured company's name holds `empresa` (lowest code), or 0.
int PropostaDaEmpresa(const QString& empresa) {
    const QVariant v = Sql::valor(
        QStringLiteral("select S.codigo from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F "
                       "where S.vendedor=V.codigo and S.seguradora=C.codigo and S.produto=P.codigo and S.segurado=F.codigo "
                       "and F.nome LIKE ?") +
            EscapeLike +
            QStringLiteral(" and S.tipo = '01' and S.produto <> 5 order by S.codigo limit 1"),
        {LikeContem(empresa)});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

} // namespace

ResultadoImportacaoApolices ImportaApolicesPme(const QString& arquivo, const QString& operador,
                                               const std::function<void(const QString&)>& progresso) {
    ResultadoImportacaoApolices r;
    if (arquivo.isEmpty())
        return r;
    if (!PlanilhaImportacao::nomeSimples(arquivo)) {
        r.erro = QStringLiteral("Nome de arquivo inválido: ") + arquivo;
        return r;
    }
    RepeteEmConflito([] {
        Transacao t;
        Sql::executa(QStringLiteral("update seguros set apolice = null where tipo = '01' and apolice = ''"));
        t.commit();
    });
    PlanilhaLeitura planilha;
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        r.erro = planilha.erro();
        return r;
    }
    r.executada = true;
    try {
        PlanilhaImportacao::percorre(planilha, {4, 1, 1}, [&](int linha, const QString&) {
            const QString apolice = planilha.cellText(linha, 3).trimmed();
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
            const int codigo = PropostaDaEmpresa(empresa);
            if (codigo == 0) {
                ++r.semProposta;
                return true;
            }
            const auto grava = [&] {
                Transacao t;
                Sql::executa(
                    QStringLiteral(
                        "update seguros set apolice = ?, pgto1a = ?, efetivacao = ? where codigo = ?"),
                    {apolice, Sql::dataOuNulo(pgto1.value_or(QDate())),
                     Sql::dataOuNulo(vigencia.value_or(QDate())), codigo});
                if (std::optional<ContratoParcelas> contrato = CarregaContratoParcelas(codigo)) {
                    contrato->apolice = apolice;
                    contrato->primeiroVencto = vigencia.value_or(QDate());
                    contrato->emissao = vigencia.value_or(QDate());
                    GeraParcelasImportacao(*contrato);
                }
                t.commit();
            };
            // A line that collides with another station is run again; when it keeps colliding the run
            // stops there, in the program's words.
            try {
                RepeteEmConflito(grava);
            } catch (const ErroBanco& e) {
                if (!ConflitoQueFicou(e))
                    throw;
                r.erro = MensagemLinhaEmConflito(linha, false, QStringLiteral("Apólice: ") + apolice);
                return false;
            }
            ++r.atualizadas;
            return true;
        });
    } catch (const ErroCelula& e) {
        r.erro = e.texto();
    }
    RegistraRastro(operador, QStringLiteral("SEGUROS"), QStringLiteral("A"), QStringLiteral("Atualização de Apólices"), 0, 0,
                   QStringLiteral("Arquivo: ") + arquivo);
    return r;
}

// The keys of the company contracts search grid: F3 cancels the contract from a date, F5 writes the
// installments of the listed contracts, F11 imports the contract's lives from its workbook, F12 copies
// the policy numbers into the producer accounts and Enter loads the contract.
#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "access/Rastro.h"
#include "data/Espera.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/ContratosPme.h"
#include "production/pme/core/ImportaVidasPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/TextoValor.h"
#include "ui/AcessoTela.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
const QString kFinalizada = QStringLiteral("Importação Finalizada!!!");
}

void TFrmPlanoSaudeEmp::ligaGrade() {
    m_conv->tecla(DBGrid1, Qt::Key_F3, [this] { DBGrid1F3(); });
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { DBGrid1F5(); });
    m_conv->tecla(DBGrid1, Qt::Key_F11, [this] { DBGrid1F11(); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { DBGrid1F12(); });
    m_conv->tecla(DBGrid1, Qt::Key_Return, [this] { DBGrid1DblClick(); });
    m_conv->tecla(DBGrid1, Qt::Key_Enter, [this] { DBGrid1DblClick(); });
}

bool TFrmPlanoSaudeEmp::permiteComandoGrade() {
    QChar nivel;
    if (!ExecutaSlot(this, [&] { nivel = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Pme)); }))
        return false;
    if (nivel == QLatin1Char('5'))
        return true;
    MostraAcessoNegado(this);
    return false;
}

int TFrmPlanoSaudeEmp::linhaDoComando() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_seguros->rowCount() || !permiteComandoGrade())
        return -1;
    return linha;
}

void TFrmPlanoSaudeEmp::refazPesquisa() {
    if (m_ultimaPesquisa < 0)
        return;
    ExecutaSlot(this,
                [&] { m_seguros->pesquisa(static_cast<OpcaoPesquisaPme>(m_ultimaPesquisa), m_ultimoTexto); });
    lbLimite->setVisible(m_seguros->limitado());
}

void TFrmPlanoSaudeEmp::DBGrid1F3() {
    const int linha = linhaDoComando();
    if (linha < 0)
        return;
    QChar posvenda;
    if (!ExecutaSlot(this,
                     [&] { posvenda = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda)); }))
        return;
    if (posvenda == QLatin1Char('0')) {
        Mensagens::informa(this, QStringLiteral("Contate o Setor de Pós Venda"),
                           QStringLiteral("Atenção!!! Acesso não Permitido"));
        return;
    }
    QString texto;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Digite a Data do Cancelamento no Formato: 99/99/9999"),
                              QStringLiteral("Cancelar Proposta"), texto))
        return;
    const QDate data = TextoParaData(texto);
    if (!data.isValid()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return;
    }
    const int codigo = m_seguros->codigo(linha);
    // The contract as the grid shows it: cancelled only while it is still so. Refused, the grid shows it
    // as stored now.
    const bool cancelada = ExecutaSlot(this, [&] {
        CancelaContratoPme(codigo, data, texto.trimmed(), m_ctx, PropostaCarregada(m_seguros->record(linha)));
    });
    refazPesquisa();
    for (int i = 0; i < m_seguros->rowCount(); ++i)
        if (m_seguros->codigo(i) == codigo)
            PosicionaLinha(DBGrid1, i);
    if (!cancelada)
        return;
    // The loaded contract is read again: the panel shows its cancellation, and its next change compares
    // with it. While it is being edited, what was typed stays, and its save is refused (the contract is
    // no longer as loaded).
    if (codigo == m_codigo && !m_modo->emEdicao())
        carregaCodigo(codigo);
}

void TFrmPlanoSaudeEmp::DBGrid1F5() {
    if (LinhaAtual(DBGrid1) < 0 || m_seguros->rowCount() == 0)
        return;
    if (!permiteComandoGrade())
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Atualizar Contas a Receber"), false))
        return;
    ResultadoAtualizaParcelas r;
    if (!ExecutaSlot(this, [&] { r = AtualizaParcelasPme(edpesquisa->text().trimmed(), m_ctx.usuario()); }))
        return;
    QString texto = QStringLiteral("Processamento Finalizado!");
    if (!r.semRegra.isEmpty())
        texto += QStringLiteral("\nSem regra de parcelas: ") + r.semRegra.join(QStringLiteral(", "));
    MensagemSimples(this, texto);
}

void TFrmPlanoSaudeEmp::DBGrid1F11() {
    const int linha = linhaDoComando();
    if (linha < 0)
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"),
                             QStringLiteral("Importar - Titular/Dependentes Empresarial"), false))
        return;
    const auto v = [&](const char* c) { return m_seguros->valor(linha, QLatin1String(c)); };
    const int seguradora = v("seguradora").toInt();
    const auto layout = LayoutVidasDaSeguradora(seguradora);
    if (!layout) {
        Mensagens::informa(this, QStringLiteral("Seguradora sem Layout de Importação!"));
        return;
    }
    const QString proposta = v("proposta").toString();
    const QString arquivo = ArquivoVidasPme(seguradora, v("apolice").toString(), proposta);
    if (arquivo.isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Número da Proposta Inválido!"));
        return;
    }
    PlanilhaLeitura planilha;
    if (!PlanilhaImportacao::abre(this, planilha, PlanilhaImportacao::pasta(), arquivo))
        return;
    ImportacaoVidasPme importacao;
    importacao.contrato = m_seguros->codigo(linha);
    importacao.layout = *layout;
    if (!ExecutaSlot(this, [&] {
            RegistraRastro(m_ctx, QStringLiteral("EMPRESARIAL"), QStringLiteral("I"),
                           v("nomesegurado").toString(), 0, 0,
                           QStringLiteral("Imp. Titular/Dependentes - ") + proposta);
        }))
        return;
    // A cell that cannot be stored ("Célula inválida: linha L, coluna C") or a database error stops the
    // run with its message; the rows written before stay, and a second run adds nothing twice.
    if (!ExecutaSlot(this, [&] {
            const EsperaDeLote lote; // a batch run: waits for other stations as one
            PlanilhaImportacao::percorre(planilha, {layout->primeiraLinha, layout->colunaChave, 1},
                                         [&](int l, const QString&) {
                                             ImportaLinhaVidasPme(importacao, planilha, l);
                                             return true;
                                         });
        }))
        return;
    QString texto = kFinalizada;
    if (importacao.ignoradas > 0)
        texto += QStringLiteral("\nLinhas ignoradas: ") + QString::number(importacao.ignoradas);
    MensagemSimples(this, texto);
    if (importacao.contrato == m_codigo)
        ExecutaSlot(this, [&] { CarregaTitulares(); });
}

void TFrmPlanoSaudeEmp::DBGrid1F12() {
    if (!permiteComandoGrade())
        return;
    if (ExecutaSlot(this, [&] { AtualizaApolicesContaProdutor(); }))
        MensagemSimples(this, QStringLiteral("Apólices Atualizadas na Conta do Produtor"));
}

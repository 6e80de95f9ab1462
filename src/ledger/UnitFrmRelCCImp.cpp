/*
 * Produces the account statement. TFrmRelCCImp collects a period, a history filter and a
 * current-account description, and ExecutaExtrato builds the Extrato from them. The result goes to
 * a report preview laid out by DefinicaoExtratoConta over the rows from LinhasExtratoConta, or,
 * with "Excel" checked, into a listing workbook. AbreExtratoConta first shows the monthly
 * processing screen, wiring any callback to its processou signal, and only then the statement
 * dialog. A failed run shows its message and moves the focus to the account box or to the start
 * date.
 */
#include "ledger/UnitFrmRelCCImp.h"

#include "access/Rastro.h"
#include "data/Sql.h"
#include "finance/Liquidacao.h"
#include "ledger/UnitFrmProcFinanceiro.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Each statement line becomes one report row keyed by the names the detail band reads; amounts
// become double so the report's "#,##0.00" format and sums apply.
Relatorio::Linhas LinhasExtratoConta(const Extrato& extrato) {
    Relatorio::Linhas linhas;
    for (const LinhaExtrato& l : extrato.linhas)
        linhas << Relatorio::Linha{{QStringLiteral("data"), l.data},
                                   {QStringLiteral("conta"), l.conta},
                                   {QStringLiteral("historico"), l.historico},
                                   {QStringLiteral("plano"), l.plano},
                                   {QStringLiteral("doc"), l.doc},
                                   {QStringLiteral("credito"), l.credito.paraDouble()},
                                   {QStringLiteral("debito"), l.debito.paraDouble()},
                                   {QStringLiteral("saldoconta"), l.saldo.paraDouble()}};
    return linhas;
}

Relatorio::Definicao DefinicaoExtratoConta(const Extrato& extrato) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(extrato.titulo, w));
    // With the balance parts the opening-balance label takes the top of the band, so the headings
    // move from y 1 to y 6 and the band grows from 6 to 11 to hold both.
    const double y = extrato.comSaldo ? 6 : 1;
    Banda colunas(extrato.comSaldo ? 11 : 6);
    if (extrato.comSaldo)
        colunas << Elemento::texto(QStringLiteral("Saldo Anterior R$. . . . . . . . . . : ") +
                                       extrato.saldoAnterior.formata(),
                                   {0, 1, 120, 0})
                       .negrito();
    // The history and the chart account's name go on on the lines below when long.
    const double x[] = {0, 16, 28, 71, 106, 129, 150, 171};
    // Widths pair with x by index, leaving gaps of one or two units between columns (Conta at 16 =
    // 0 + 15 + 1, Entrada at 129 = 106 + 22 + 1). The last width, w - 171, lets the balance column
    // reach the right margin for any usable width.
    const double larg[] = {15, 11, 42, 34, 22, 19, 19, w - 171};
    colunas << Elemento::texto(QStringLiteral("Data"), {x[0], y, larg[0], 0}).negrito()
            << Elemento::texto(QStringLiteral("Conta"), {x[1], y, larg[1], 0}).negrito()
            << Elemento::texto(QStringLiteral("Historico"), {x[2], y, larg[2], 0}).negrito()
            << Elemento::texto(QStringLiteral("Plano Contas"), {x[3], y, larg[3], 0}).negrito()
            << Elemento::texto(QStringLiteral("Documento"), {x[4], y, larg[4], 0}).negrito()
            << Elemento::texto(QStringLiteral("Entrada"), {x[5], y, larg[5], 0}).negrito().direita()
            << Elemento::texto(QStringLiteral("Saída"), {x[6], y, larg[6], 0}).negrito().direita();
    if (extrato.comSaldo)
        colunas << Elemento::texto(QStringLiteral("Saldo"), {x[7], y, larg[7], 0}).negrito().direita();
    // The two rules sit half a unit above the headings and 4.8 below their top, so they frame the
    // heading row at either y.
    colunas << Elemento::linha({0, y - 0.5}, {w, y - 0.5}) << Elemento::linha({0, y + 4.8}, {w, y + 4.8});
    rel.cabecalhoColunas(colunas);
    const QString f = QStringLiteral("#,##0.00");
    const double h = 7.5;
    // Detail cells reuse the heading columns so values stay under their headings; every cell takes
    // the band's full height h.
    const auto coluna = [&](int i) { return QRectF(x[i], 0, larg[i], h); };
    Banda detalhe(h);
    detalhe << Elemento::campo(QStringLiteral("data"), coluna(0), QStringLiteral("dd/MM/yyyy"))
            << Elemento::campo(QStringLiteral("conta"), coluna(1))
            << Elemento::campo(QStringLiteral("historico"), coluna(2))
            << Elemento::campo(QStringLiteral("plano"), coluna(3))
            << Elemento::campo(QStringLiteral("doc"), coluna(4))
            << Elemento::campo(QStringLiteral("credito"), coluna(5), f).direita()
            << Elemento::campo(QStringLiteral("debito"), coluna(6), f).direita();
    if (extrato.comSaldo)
        detalhe << Elemento::campo(QStringLiteral("saldoconta"), coluna(7), f).direita();
    rel.detalhe(detalhe);
    // The credit sum's box starts 2 units left of its column and is 2 units wider, so its right
    // edge still falls at 129 - 2 + 19 + 2 = 148, the column's edge.
    rel.resumo(
        Banda(6) << Elemento::texto(QStringLiteral("Total Geral"), {x[3], 1, 40, 0}).negrito()
                 << Elemento::soma(QStringLiteral("credito"), {x[5] - 2, 1, larg[5] + 2, 0}, f).direita()
                 << Elemento::soma(QStringLiteral("debito"), {x[6], 1, larg[6], 0}, f).direita());
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

TFrmRelCCImp::TFrmRelCCImp(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Extrato de Conta"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    medatainicial = new QLineEdit(this);
    medatafinal = new QLineEdit(this);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(medatainicial);
    periodo->addWidget(new QLabel(QStringLiteral("à"), this));
    periodo->addWidget(medatafinal);
    form->addRow(QStringLiteral("Período"), periodo);
    edhistoricoI = new QLineEdit(this);
    form->addRow(QStringLiteral("Histórico"), edhistoricoI);
    cbconta = new QComboBox(this);
    cbconta->setEditable(true);
    form->addRow(QStringLiteral("Conta Corrente"), cbconta);
    raiz->addLayout(form);
    auto* lb = LinhaOkSair(this, bt1, bt2);
    chexcel = new QCheckBox(QStringLiteral("Excel"), this);
    lb->addWidget(chexcel);
    raiz->addLayout(lb);

    QStringList contas = DescricoesContasCorrentes(false);
    // The list is sorted before the blank item is inserted, so the blank stays first instead of
    // being sorted in.
    contas.sort();
    cbconta->addItem(QString());
    cbconta->addItems(contas);

    auto* conv = new FiltroConvencoes(this);
    DeclaraCampo(medatainicial, TipoCampo::Data, QStringLiteral("Período"));
    DeclaraCampo(medatafinal, TipoCampo::Data, QStringLiteral("Período"));
    conv->campo(edhistoricoI, TipoCampo::Texto, QStringLiteral("Histórico"));
    conv->campo(cbconta, TipoCampo::Lista, QStringLiteral("Conta Corrente"));
    conv->campoData(medatainicial, false);
    conv->campoData(medatafinal, false);
    conv->campoPeriodo(medatainicial, medatafinal);
    Maiusculas(edhistoricoI);
    ConectaSlot(bt1, &QPushButton::clicked, this, [this] { executa(); });
    connect(bt2, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmRelCCImp::iniciaProcessamento(const std::function<void()>& aoProcessar) {
    Mensagens::mostra(this, QStringLiteral("Atenção"),
                      QStringLiteral("Para realizar este procedimento, realize\no processamento financeiro"),
                      Mensagens::Icone::Informacao);
    TFrmProcFinanceiro proc(this);
    // Capturing aoProcessar by reference works because the connection ends with proc, which is
    // destroyed inside this call; with no callback nothing is connected.
    if (aoProcessar)
        connect(&proc, &TFrmProcFinanceiro::processou, this, [&aoProcessar] { aoProcessar(); });
    proc.exec();
}

Extrato TFrmRelCCImp::executa() {
    ConfereCampos(this);
    PedidoExtrato p;
    p.inicio = medatainicial->text();
    p.fim = medatafinal->text();
    p.historico = edhistoricoI->text();
    p.descricaoConta = cbconta->currentText();
    // The date field's blank mask text counts as no date, as does text that is empty once trimmed;
    // either end missing gives the invalid-period message without running ExecutaExtrato.
    const QString vazio = QStringLiteral("  /  /    ");
    const bool semData =
        p.inicio.trimmed().isEmpty() || p.fim.trimmed().isEmpty() || p.inicio == vazio || p.fim == vazio;
    Extrato e;
    if (semData)
        e.mensagem = MensagemPeriodoInvalido();
    else
        e = ExecutaExtrato(p);
    if (!e.ok) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), e.mensagem, Mensagens::Icone::Informacao);
        (e.mensagem == MensagemContaNaoCadastrada() ? static_cast<QWidget*>(cbconta) : medatainicial)
            ->setFocus();
        return e;
    }
    // Without "Excel" the statement is previewed and no audit row is written.
    if (!chexcel->isChecked()) {
        Relatorio::visualiza(DefinicaoExtratoConta(e).monta(LinhasExtratoConta(e)), this);
        return e;
    }
    PlanilhaListagem lista(QStringLiteral("base.xls"));
    // The workbook has the title in row 1, headings in row 3 and one statement line per row from
    // row 4. Its columns differ from the printed report's: it adds the origin document and puts
    // the account last.
    lista.escreveTexto(1, 1, e.titulo);
    lista.escreveLinha(3, {QStringLiteral("Data"), QStringLiteral("Histórico"), QStringLiteral("Documento"),
                           QStringLiteral("Doc. Origem"), QStringLiteral("Entrada"), QStringLiteral("Saída"),
                           QStringLiteral("Conta")});
    int linha = 4;
    for (const LinhaExtrato& l : e.linhas)
        lista.escreveLinha(linha++, {l.data, HistoricoPlanilhaExtrato(l), l.doc, l.docorigem,
                                     l.credito.paraDouble(), l.debito.paraDouble(), l.conta});
    // The audit row is appended only when gera reports that the workbook was produced.
    if (lista.gera(this))
        RegistraRastro(m_ctx, QStringLiteral("REL FLUXO CAIXA"), QStringLiteral("R"),
                       QStringLiteral("Rotina a ser enviada para Contabilidade"));
    return e;
}

void AbreExtratoConta(QWidget* parent, ContextoSessao& ctx, const std::function<void()>& aoProcessar) {
    // One dialog object serves both steps: the processing screen runs modally and closes before
    // the statement dialog itself is shown.
    TFrmRelCCImp f(parent, ctx);
    f.iniciaProcessamento(aoProcessar);
    f.exec();
}

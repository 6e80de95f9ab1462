/*
 * Turns the PME sales-map data into printable reports and a spreadsheet listing, and drives the
 * report screen that picks between them. The constructor builds the filter form and hands
 * visualizar to concluiForma. visualizar checks the filter, gathers FiltrosMapaPme through
 * filtros, and then prints the synthetic map, prints the analytic map, or writes the analytic rows
 * into "adesao.xlsx". importarLS reuses the same filters to list proposal codes and copy them into
 * a second database. It opens and closes that connection around the copy and shows progress in
 * Gauge1.
 */
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"

#include "production/pme/BandasPme.h"
#include "production/pme/core/CopiaPropostasLS.h"
#include "reports/ColunasRelatorio.h"
#include "reports/FonteEmLotes.h"
#include "routines/Documentos.h"
#include "ui/ErrosSlot.h"
#include "ui/FiltroRelatorio.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

// The two column indices are looked up once and captured by value. montaEmLotes then calls each
// lambda per row to produce the derived fields "acomodacaotexto" and "telefone" that the
// definition's columns name.
Relatorio::Documento DocumentoMapaAnalitico(const MapaAnaliticoPme& m, const QDateTime& momento) {
    const qsizetype acomodacao = m.linhas->coluna(QStringLiteral("acomodacao"));
    const qsizetype fone = m.linhas->coluna(QStringLiteral("fone1"));
    return Relatorio::montaEmLotes(DefinicaoMapaAnalitico(m.titulo), m.linhas,
                                   {{QStringLiteral("acomodacaotexto"),
                                     [acomodacao](const LinhasEmLotes& linhas, qsizetype i) {
                                         return QVariant(
                                             AcomodacaoMapa(linhas.valor(i, acomodacao).toString()));
                                     }},
                                    {QStringLiteral("telefone"),
                                     [fone](const LinhasEmLotes& linhas, qsizetype i) {
                                         return QVariant(FormataTelefone(linhas.valor(i, fone).toString()));
                                     }}},
                                   momento);
}

Relatorio::Definicao DefinicaoMapaAnalitico(const QString& titulo) {
    using namespace Relatorio;
    // Landscape, to fit fourteen columns whose widths add up to 277.
    Definicao rel = FormaRelatorioPme::definicao(titulo, Orientacao::Paisagem);
    // Fourteen columns in 6,5 points; a long name goes on on the second and third lines of its column.
    Banda cab(6);
    Banda det(7.5);
    EstiloColunas estilo;
    estilo.pontos = 6.5;
    estilo.folgaDireita = 2;
    estilo.topoValor = 0.05;
    estilo.alturaValor = 7.4;
    // colunasLadoALado fills the header and detail bands and returns each field's x position. The
    // summary uses these positions to put totals under their columns; QHash::value gives 0 for a
    // field not in the list.
    const QHash<QString, double> posicao =
        colunasLadoALado({{"Produção", "producao", 14, "dd/MM/yyyy"},
                          {"Nome do Cliente", "nomesegurado", 38},
                          {"Vidas", "vidas", 10, "0", true},
                          {"Pgto", "formapgtoA", 7},
                          {"Vlr Com.", "vlrcomissionado", 15, "#,##0.00", true},
                          {"Nome do Vendedor", "apelido", 26},
                          {"Vlr Parcela", "vlrparcelas", 17, "#,##0.00", true},
                          {"Proposta", "proposta", 28},
                          {"Plano", "nome", 24},
                          {"Acomodação", "acomodacaotexto", 17.5},
                          {"Telefone", "telefone", 19},
                          {"CNPJ", "cnpj_cpf", 20},
                          {"Apólice", "apolice", 28},
                          {"Vigência", "efetivacao", 13.5, "dd/MM/yyyy"}},
                         cab, det, estilo);
    const double w = rel.larguraUtil();
    // The rule under the headers sits at 5.8, inside the 6-high header band.
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    // The summary counts the rows at x 10 and sums lives, commissioned value and instalment value,
    // each aligned at its column's x position.
    rel.resumo(
        Banda(7)
        << Elemento::linha({0, 0.5}, {w, 0.5})
        << Elemento::texto(QStringLiteral("QTD:"), {0, 1.5, 10, 0}).negrito()
        << Elemento::contagem({10, 1.5, 16, 0}).nome(QStringLiteral("qtd"))
        // Past a count of five digits.
        << Elemento::texto(QStringLiteral("Total Geral"), {posicao.value("nomesegurado") + 10, 1.5, 24, 0})
               .negrito()
        << Elemento::soma(QStringLiteral("vidas"), {posicao.value("vidas"), 1.5, 8, 0}, QStringLiteral("0"))
               .nome(QStringLiteral("vidas"))
               .direita()
        << Elemento::soma(QStringLiteral("vlrcomissionado"), {posicao.value("vlrcomissionado"), 1.5, 17, 0})
               .nome(QStringLiteral("vlrcomissionado"))
               .direita()
        << Elemento::soma(QStringLiteral("vlrparcelas"), {posicao.value("vlrparcelas"), 1.5, 17, 0})
               .nome(QStringLiteral("vlrparcelas"))
               .direita());
    return rel;
}

// Uses fixed x positions 0, 82, 114 and 156, with the last column stretching to the useful width
// w. The "total" column is summed over the detail rows, while the quantity and lives totals come
// precomputed from m.
Relatorio::Definicao DefinicaoMapaSintetico(const MapaSintetico& m) {
    using namespace Relatorio;
    Definicao rel = FormaRelatorioPme::definicao(m.titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoColunas(
        Banda(6) << Elemento::texto(QStringLiteral("Seguradora"), {0, 1, 80, 0}).negrito()
                 << Elemento::texto(QStringLiteral("Propostas"), {82, 1, 30, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("VALOR"), {114, 1, 40, 0}).negrito().direita()
                 << Elemento::texto(QStringLiteral("Vidas"), {156, 1, w - 156, 0}).negrito().direita()
                 << Elemento::linha({0, 5.8}, {w, 5.8}));
    rel.detalhe(
        Banda(5)
        << Elemento::campo(QStringLiteral("fantasia"), {0, 0.5, 80, 0})
        << Elemento::campo(QStringLiteral("qtd"), {82, 0.5, 30, 0}, QStringLiteral("0")).direita()
        << Elemento::campo(QStringLiteral("total"), {114, 0.5, 40, 0}, QStringLiteral("#,##0.00")).direita()
        << Elemento::campo(QStringLiteral("vidas"), {156, 0.5, w - 156, 0}, QStringLiteral("0")).direita());
    // Copied so the lambdas capture plain values instead of a reference to m.
    const int quantidade = m.quantidade;
    const qlonglong vidas = m.vidas;
    rel.resumo(
        Banda(7)
        << Elemento::linha({0, 0.5}, {w, 0.5})
        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 80, 0}).negrito()
        << Elemento::expressao([quantidade](const Contexto&) { return QVariant(quantidade); },
                               {82, 1.5, 30, 0}, QStringLiteral("0"))
               .nome(QStringLiteral("qtd"))
               .direita()
        << Elemento::soma(QStringLiteral("total"), {114, 1.5, 40, 0}).nome(QStringLiteral("total")).direita()
        << Elemento::expressao([vidas](const Contexto&) { return QVariant(vidas); }, {156, 1.5, w - 156, 0},
                               QStringLiteral("0"))
               .nome(QStringLiteral("vidas"))
               .direita());
    // The page footer carries the system date and time.
    Banda rodape(6);
    rodape << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1, 40, 0}).pontos(8)
           << Elemento::sistema(Sistema::Data, {60, 1, 30, 0}).pontos(8)
           << Elemento::sistema(Sistema::Hora, {95, 1, 30, 0}).pontos(8)
           << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 50, 1, 50, 0}).pontos(8).direita();
    rel.rodapePagina(rodape);
    return rel;
}

// Writes one sheet row per data row, starting at kPrimeiraLinhaListagemMapa. CelulasListagemMapa
// gives the column-to-value pairs of each row, and a column it leaves out stays empty.
void PreencheListagemMapa(PlanilhaListagem& lista, const LinhasEmLotes& linhas) {
    int linha = kPrimeiraLinhaListagemMapa;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QMap<int, QVariant> celulas = CelulasListagemMapa(linhas.mapa(i));
        for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
            lista.escreve(linha, it.key(), it.value());
        ++linha;
    }
}

// The form's controls are created in the order shown, and periodoProducao creates the
// production-period edits that filtros reads. concluiForma binds visualizar, and the progress bar
// used by importarLS is added below the form.
TFrmPlanoSaudeEmpRel::TFrmPlanoSaudeEmpRel(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório - Plano de Saúde Empresarial"), true) {
    using T = ListaCadastro::Tipo;
    cbvendedor = forma().lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"));
    cbseguradora = forma().lista(QStringLiteral("Seguradora"), T::Seguradora, QStringLiteral("cbseguradora"));
    periodoProducao(false);
    forma().periodo(QStringLiteral("Vigência"), QStringLiteral("meefetivacaoini"),
                    QStringLiteral("meefetivacaofin"), &meefetivacaoini, &meefetivacaofin, false);
    cbfilial = forma().lista(QStringLiteral("Filial"), T::Filial, QStringLiteral("cbfilial"));
    cbstatus = forma().lista(QStringLiteral("Status"), T::Status, QStringLiteral("cbstatus"));
    rbanalitico =
        forma().opcao(QStringLiteral("Opção"), QStringLiteral("rbanalitico"), QStringLiteral("Analítico"),
                      QStringLiteral("rbsintetico"), QStringLiteral("Sintético"), &rbsintetico);
    chexcel = forma().marca(QStringLiteral("Excel"), QStringLiteral("chexcel"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    concluiForma([this] { visualizar(); });
    layout()->addWidget(Gauge1);
}

// Both the parsed date and the typed text are kept for each period; the lists come first through
// preencheListas, then the producer and status choices.
FiltrosMapaPme TFrmPlanoSaudeEmpRel::filtros() const {
    FiltrosMapaPme f;
    preencheListas(f);
    escolha(cbvendedor, f.vendedor, f.textoVendedor);
    escolha(cbstatus, f.status, f.textoStatus);
    f.producaoInicio = FiltroRelatorio::data(meproducaoini);
    f.producaoFim = FiltroRelatorio::data(meproducaofin);
    f.textoProducaoInicio = meproducaoini->text();
    f.textoProducaoFim = meproducaofin->text();
    f.efetivacaoInicio = FiltroRelatorio::data(meefetivacaoini);
    f.efetivacaoFim = FiltroRelatorio::data(meefetivacaofin);
    f.textoEfetivacaoInicio = meefetivacaoini->text();
    f.textoEfetivacaoFim = meefetivacaofin->text();
    return f;
}

// Nothing runs unless m_filtro->confere() accepts the filter. The synthetic map is built and shown
// from its own query. The analytic map is read once and then either shown, or written to the
// spreadsheet when "Excel" is checked.
void TFrmPlanoSaudeEmpRel::visualizar() {
    if (!m_filtro->confere())
        return;
    const FiltrosMapaPme f = filtros();
    if (rbsintetico->isChecked()) {
        const MapaSintetico m = MapaSinteticoPme(f);
        Relatorio::visualiza(DefinicaoMapaSintetico(m).monta(m.linhas), this);
        return;
    }
    MapaAnaliticoPme m = LeMapaAnaliticoPme(f);
    if (!chexcel->isChecked()) {
        Relatorio::visualiza(DocumentoMapaAnalitico(m), this);
        return;
    }
    PlanilhaListagem lista(QStringLiteral("adesao.xlsx"));
    PreencheListagemMapa(lista, *m.linhas);
    m.linhas.reset(); // read whole: its moment ends before the workbook opens
    // The message appears only when gera reports success.
    if (lista.gera(this))
        Mensagens::informa(this, QStringLiteral("Planilha Gerada!"));
}

// The copy starts only after the user answers yes.
void TFrmPlanoSaudeEmpRel::importarLS() {
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Processamento?"),
                             QStringLiteral("Atenção!!! Importar Propostas para LS"), false))
        return;
    const ConfigBancoLS config = ConfigBancoLS::carrega();
    QString erro;
    // The connection is closed even when opening fails, so the next attempt starts from no
    // connection; the error text from AbreConexaoLS is appended to the message.
    if (!AbreConexaoLS(ConexaoCopiaLS(), config, &erro)) {
        FechaConexaoLS(ConexaoCopiaLS());
        Mensagens::erro(this, QStringLiteral("Não foi possível conectar ao segundo banco de dados: ") + erro);
        return;
    }
    ResultadoCopiaLS r;
    // Reading the codes and copying run inside ExecutaSlot. A false result makes importarLS return
    // with no message of its own, but only after the connection is closed.
    const bool leu = ExecutaSlot(this, [&] {
        const ConsultaPme c = MontaConsulta(filtros());
        const QList<int> codigos = CodigosDaConsultaPme(c);
        // With no codes the range is 0–1 rather than 0–0, which a QProgressBar would draw as a
        // busy indicator.
        Gauge1->setRange(0, std::max<int>(1, codigos.size()));
        Gauge1->setValue(0);
        r = CopiaPropostasLS(QSqlDatabase::database(ConexaoCopiaLS(), false), config, codigos,
                             [this](int feitas) {
                                 Gauge1->setValue(feitas);
                                 // The copy runs on the GUI thread; processing events on each
                                 // progress report lets the bar repaint.
                                 QCoreApplication::processEvents();
                             });
    });
    FechaConexaoLS(ConexaoCopiaLS());
    if (!leu)
        return;
    // The copy's own error, if any, is shown instead of the success message.
    if (!r.erro.isEmpty())
        Mensagens::erro(this, r.erro);
    else
        Mensagens::informa(this, QStringLiteral("Exportação Finalizada!!!"));
}

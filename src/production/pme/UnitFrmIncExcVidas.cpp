/*
 * Screen for requests to include or exclude lives. A filter line (inclusion or exclusion, period,
 * insurer, company name) reads requests into a list, and the current row fills the panel below.
 * The toolbar creates, changes, deletes and prints requests, or credits a producer's commission in
 * advance. ControleModo switches the panel between browsing and editing; while browsing, moving
 * through the grid refills the panel. Change, deletion and advance send the row as the list read
 * it (carregadaAtual); when such a write is refused, the list is read again. The printed report
 * uses the batch query kept by the last successful filter.
 */
#include "production/pme/UnitFrmIncExcVidas.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "reports/ColunasRelatorio.h"
#include "reports/FonteEmLotes.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QBrush>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The list: the status description, dates and amounts as shown, and the colours of the form.
class ModeloIncExc : public ModeloRegistro {
public:
    // The model keeps the form so that data() can ask it for each row's colours.
    ModeloIncExc(TFrmIncExcVidas* form) : ModeloRegistro(form), m_form(form) {}
    QVariant data(const QModelIndex& indice, int papel) const override {
        // The text colour comes from the status and the background from the type. An invalid
        // colour gives an empty variant, so the view uses its default.
        if (papel == Qt::ForegroundRole) {
            const QColor c = m_form->corTexto(indice.row());
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        if (papel == Qt::BackgroundRole) {
            const QColor c = m_form->corFundo(indice.row());
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        if (papel != Qt::DisplayRole)
            return ModeloRegistro::data(indice, papel);
        // Display text is chosen by column name; every role other than colour and display passes
        // through unchanged.
        const QString coluna = record().fieldName(indice.column());
        const QVariant v = ModeloRegistro::data(indice, papel);
        if (coluna == QLatin1String("dstatus"))
            return DescricaoStatusIncExc(v.toString());
        // A null amount stays empty instead of showing zero.
        if (coluna == QLatin1String("valor"))
            return v.isNull() ? QVariant() : QVariant(FormataValor(v.toDouble()));
        // Stored values go through Sql::data before they are formatted as date text.
        if (coluna == QLatin1String("data") || coluna == QLatin1String("dtnasc"))
            return DataParaTexto(Sql::data(v));
        return v;
    }

private:
    TFrmIncExcVidas* m_form;
};

// A field typed in capitals.
QLineEdit* CampoMaiusculoIncExc(QWidget* pai, const char* nome, int tamanho) {
    // A text field of `tamanho` characters with Maiusculas applied.
    QLineEdit* e = CampoTexto(pai, nome, tamanho);
    Maiusculas(e);
    return e;
}

} // namespace

// The printed list: A4 landscape, "QTD:" and "Total Geral".
Relatorio::Definicao DefinicaoRelatorioIncExc(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Paisagem).tituloDocumento(QStringLiteral("Visualizar Impressão"));
    // The usable width of the landscape page, shared by the header, the columns and the summary's
    // lines.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // A long name goes on on a second line of its column.
    Banda cab(6), det(5.2);
    EstiloColunas estilo;
    estilo.folgaDireita = 2;
    estilo.topoValor = 0.1;
    estilo.alturaValor = 5;
    estilo.larguraUtil = w;
    // The columns are laid side by side in this order. The returned map gives each field's x
    // position, and the amount's position is kept to place the total under it.
    const double xValor = colunasLadoALado({{"Data", "data", 15, "dd/MM/yyyy"},
                                            {"Seguradora", "fantasia", 39},
                                            {"Nº Processo", "proposta", 22},
                                            {"Nome da Empresa", "nomeempresa", 39},
                                            {"Nome do Titular", "titular", 39},
                                            {"Nome do Beneficiário", "nome", 39},
                                            {"C.P.F.", "cpf", 19},
                                            {"Dt. Nasc.", "dtnasc", 15, "dd/MM/yyyy"},
                                            {"Idade", "idade", 10, "0", true},
                                            {"Valor R$", "valor", 20, "#,##0.00", true},
                                            {"Status", "descricao", 0}},
                                           cab, det, estilo)
                              .value(QStringLiteral("valor"));
    // The rule under the column captions, at 5.5 inside the 6-high header band.
    cab << Elemento::linha({0, 5.5}, {w, 5.5});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    // The summary holds a rule, "QTD:" with the row count, and "Total Geral". That caption starts
    // at xValor-30 with width 28, so it ends 2 before the amount column, where the sum of "valor"
    // is aligned right.
    rel.resumo(Banda(8)
               << Elemento::linha({0, 0.5}, {w, 0.5})
               << Elemento::texto(QStringLiteral("QTD:"), {0, 2, 12, 0}).pontos(8).negrito()
               << Elemento::contagem({12, 2, 20, 0}).nome(QStringLiteral("qtd")).pontos(8)
               << Elemento::texto(QStringLiteral("Total Geral"), {xValor - 30, 2, 28, 0}).pontos(8).negrito()
               << Elemento::soma(QStringLiteral("valor"), {xValor, 2, 18, 0})
                      .nome(QStringLiteral("total"))
                      .pontos(8)
                      .alinhamento(Qt::AlignRight | Qt::AlignVCenter));
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

Relatorio::Documento DocumentoRelatorioIncExc(std::shared_ptr<const LinhasEmLotes> linhas,
                                              const QString& titulo, const QDateTime& momento) {
    // The status described, the stored dates as dates (the zero date empty), an age below 1 empty.
    using Calculada = Relatorio::FonteEmLotes::Calculada;
    // The column indexes are looked up once, outside the lambdas, which capture them by value.
    const qsizetype status = linhas->coluna(QStringLiteral("status"));
    const qsizetype data = linhas->coluna(QStringLiteral("data_gravada"));
    const qsizetype dtnasc = linhas->coluna(QStringLiteral("dtnasc_gravada"));
    const qsizetype idade = linhas->coluna(QStringLiteral("idade_gravada"));
    const QList<Calculada> calculadas{
        {QStringLiteral("descricao"),
         [status](const LinhasEmLotes& l, qsizetype i) {
             // The stored status code is printed as its description.
             return QVariant(DescricaoStatusIncExc(l.valor(i, status).toString()));
         }},
        {QStringLiteral("data"),
         [data](const LinhasEmLotes& l, qsizetype i) { return QVariant(Sql::data(l.valor(i, data))); }},
        {QStringLiteral("dtnasc"),
         [dtnasc](const LinhasEmLotes& l, qsizetype i) { return QVariant(Sql::data(l.valor(i, dtnasc))); }},
        {QStringLiteral("idade"), [idade](const LinhasEmLotes& l, qsizetype i) {
             // An age below 1 prints empty; this includes text that toInt reads as 0.
             const QVariant v = l.valor(i, idade);
             return v.toInt() < 1 ? QVariant() : v;
         }}};
    // The rows are moved into montaEmLotes, which reads them as the preview's pages need them.
    return Relatorio::montaEmLotes(DefinicaoRelatorioIncExc(titulo), std::move(linhas), calculadas, momento);
}

TFrmIncExcVidas::TFrmIncExcVidas(QWidget* pai, ContextoSessao& contexto) : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmIncExcVidas"));
    setWindowTitle(QStringLiteral("Inclusão / Exclusão de Vida"));
    // montaTela must run before ligaEventos, because ligaEventos connects to the widgets it
    // creates.
    montaTela();
    ligaEventos();
}

TFrmIncExcVidas::~TFrmIncExcVidas() = default;

void TFrmIncExcVidas::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    raiz->addLayout(filtro);
    auto* opcao = new QGroupBox(QStringLiteral("Opção"), this);
    auto* lo = new QHBoxLayout(opcao);
    rbinc = new QRadioButton(QStringLiteral("Inclusão"), opcao);
    rbinc->setObjectName(QStringLiteral("rbinc"));
    rbexc = new QRadioButton(QStringLiteral("Exclusão"), opcao);
    rbexc->setObjectName(QStringLiteral("rbexc"));
    // Inclusion is checked by default. This option decides both what the filter reads and whether
    // a saved request gets type "E" or "I".
    rbinc->setChecked(true);
    lo->addWidget(rbinc);
    lo->addWidget(rbexc);
    filtro->addWidget(opcao);
    medatainicial = CampoTexto(this, "medatainicial");
    medatafinal = CampoTexto(this, "medatafinal");
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtro->addWidget(medatainicial);
    filtro->addWidget(new QLabel(QStringLiteral("à"), this));
    filtro->addWidget(medatafinal);
    // The filter's own insurer list, separate from the panel's cbseguradora; both are filled with
    // the same names.
    cbseguradoraII = ListaEditavel(this, "cbseguradoraII", true);
    filtro->addWidget(new QLabel(QStringLiteral("Seguradora"), this));
    filtro->addWidget(cbseguradoraII, 1);
    ednomeempresaII = CampoMaiusculoIncExc(this, "ednomeempresaII", 40);
    filtro->addWidget(new QLabel(QStringLiteral("Nome da Empresa"), this));
    filtro->addWidget(ednomeempresaII, 1);
    btfiltrar = BotaoRegistro(this, "btfiltrar", QStringLiteral("&Filtrar"), QString(), filtro);

    // The model is created with the form so that its data() can call corTexto and corFundo.
    m_lista = new ModeloIncExc(this);
    DBGrid1 = GradeRegistro(this, m_lista,
                            {{QStringLiteral("tipo"), QStringLiteral("TP")},
                             {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                             {QStringLiteral("proposta"), QStringLiteral("Processo")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("nomeempresa"), QStringLiteral("Nome da Empresa")},
                             {QStringLiteral("titular"), QStringLiteral("Nome do Titular")},
                             {QStringLiteral("nome"), QStringLiteral("Nome do Beneficário")},
                             {QStringLiteral("cpf"), QStringLiteral("C.P.F.")},
                             {QStringLiteral("valor"), QStringLiteral("Valor")},
                             {QStringLiteral("dtnasc"), QStringLiteral("Nasc")},
                             {QStringLiteral("idade"), QStringLiteral("Idade")},
                             {QStringLiteral("dstatus"), QStringLiteral("Status")},
                             {QStringLiteral("ncartao"), QStringLiteral("Nº Cartão")}});
    raiz->addWidget(DBGrid1, 1);

    P_Dados = new QWidget(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    raiz->addWidget(P_Dados);
    // The panel's captions and fields are laid out in the order of the campo calls below.
    CamposEmGrade campos(P_Dados);
    cbseguradora = ListaEditavel(P_Dados, "cbseguradora", true);
    medata = CampoTexto(P_Dados, "medata");
    edprocesso = CampoMaiusculoIncExc(P_Dados, "edprocesso", 15);
    ednomeempresa = CampoMaiusculoIncExc(P_Dados, "ednomeempresa", 50);
    edtitular = CampoMaiusculoIncExc(P_Dados, "edtitular", 50);
    ednome = CampoMaiusculoIncExc(P_Dados, "ednome", 50);
    mecpf = CampoTexto(P_Dados, "mecpf", 0, QStringLiteral("999.999.999-99;_"));
    medtnasc = CampoTexto(P_Dados, "medtnasc");
    edidade = CampoMaiusculoIncExc(P_Dados, "edidade", 3);
    cbstatus = ListaEditavel(P_Dados, "cbstatus", true);
    cbstatus->addItems(StatusIncExc());
    // The three statuses are loaded, but the edit text is emptied so that no status appears chosen
    // until a row fills it.
    cbstatus->setEditText(QString());
    edvalor = CampoTexto(P_Dados, "edvalor");
    edvalor->setAlignment(Qt::AlignRight);
    edncartao = CampoMaiusculoIncExc(P_Dados, "edncartao", 30);
    campos.campo(QStringLiteral("Seguradora"), cbseguradora, 2);
    campos.campo(QStringLiteral("Data"), medata);
    campos.campo(QStringLiteral("Processo"), edprocesso);
    campos.campo(QStringLiteral("Nome da Empresa"), ednomeempresa, 2);
    campos.campo(QStringLiteral("Nome do Titular"), edtitular, 2);
    campos.campo(QStringLiteral("Nome do Beneficiário"), ednome, 2);
    campos.campo(QStringLiteral("C.P.F."), mecpf);
    campos.campo(QStringLiteral("Dt Nasc."), medtnasc);
    campos.campo(QStringLiteral("Idade"), edidade);
    campos.campo(QStringLiteral("Status"), cbstatus);
    campos.campo(QStringLiteral("Valor R$"), edvalor);
    campos.campo(QStringLiteral("Nº do Cartão"), edncartao);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    const auto botao = [this, botoes](const char* nome, const QString& texto) {
        return BotaoRegistro(this, nome, texto, QString(), botoes);
    };
    BitBtn4 = BotaoRegistro(this, "BitBtn4", QStringLiteral("Conectar"),
                            QStringLiteral("Conectar ao Servidor de Banco de Dados"), botoes);
    btcalcular = botao("btcalcular", QStringLiteral("Antecipar Comissão"));
    btnovo = botao("btnovo", QStringLiteral("Novo"));
    btgravar = botao("btgravar", QStringLiteral("Gravar"));
    btalterar = botao("btalterar", QStringLiteral("Alterar"));
    btexcluir = botao("btexcluir", QStringLiteral("Excluir"));
    btrelatorio = botao("btrelatorio", QStringLiteral("Relatório"));
    botoes->addStretch();
    btcancelar = botao("btcancelar", QStringLiteral("Sair"));
    resize(1100, 640);
}

void TFrmIncExcVidas::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campo(ednomeempresaII, TipoCampo::Texto, QStringLiteral("Nome da Empresa"));
    // The insurers are the registry's: its message names the list.
    for (QComboBox* c : {cbseguradora, cbseguradoraII}) {
        // Both insurer lists are checked against the "fantasia" column of "clientes".
        DeclaraCampo(c, TipoCampo::Lista, QStringLiteral("Seguradora"));
        m_conv->campoCadastrado(c, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                                QStringLiteral("Seguradora não Cadastrada!"));
    }
    m_conv->campo(medata, TipoCampo::Data, QStringLiteral("Data"));
    for (const auto& [campo, rotulo] :
         {std::pair{edprocesso, "Processo"}, std::pair{ednomeempresa, "Nome da Empresa"},
          std::pair{edtitular, "Nome do Titular"}, std::pair{ednome, "Nome do Beneficiário"},
          std::pair{edncartao, "Nº do Cartão"}})
        m_conv->campo(campo, TipoCampo::Texto, QString::fromUtf8(rotulo));
    m_conv->campo(mecpf, TipoCampo::Cpf, QStringLiteral("C.P.F."));
    // A birth date in the future is refused.
    m_conv->campo(medtnasc, TipoCampo::Data, QStringLiteral("Dt Nasc."), RegrasCampo::NaoFutura);
    m_conv->campo(edidade, TipoCampo::Inteiro, QStringLiteral("Idade"));
    // A status is one of its three: a typed text is refused, never stored as its first letter.
    m_conv->campo(cbstatus, TipoCampo::Lista, QStringLiteral("Status"));
    m_conv->campoValor(edvalor, QStringLiteral("Valor R$"), {});

    // ControleModo enables the commands by state. The filter button is handed over as Extra1, so
    // its enabling follows the mode like the others.
    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->comando(Comando::Relatorio, btrelatorio);
    m_modo->comando(Comando::Extra1, btfiltrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    // When an entry is dropped, the panel is emptied through limpa.
    m_modo->aoLimpar([this] { limpa(); });

    ConectaSlot(BitBtn4, &QPushButton::clicked, this, [this] { ReconectaBanco(this); });
    ConectaSlot(btcalcular, &QPushButton::clicked, this, [this] { anteciparComissao(); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { relatorio(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    // "Sair" cancels an entry in progress, else closes the window.
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { m_modo->CancelaOuSai(); });
    // While editing, moving in the grid does not overwrite what is being typed.
    ConectaSlot(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_modo->emEdicao())
            preenche();
    });
    // The screen starts in browsing.
    m_modo->ModoConsulta();
    // A change or deletion refused (the request changed or deleted by another station since the list
    // showed it): browsing, the list read again on the same request, the panel showing it as stored (empty
    // when it is gone). Nothing typed is kept.
    AoRegistroAlterado(this, [this] {
        if (m_modo->emEdicao())
            m_modo->voltaConsulta();
        // The grid is read again. The panel shows the row with the same "codigo" if it is still
        // there, else it is emptied.
        if (ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")}))
            preenche();
        else
            limpa();
    });
    // An insurer deleted elsewhere since the list was read: still in edit, the box offers the insurers
    // registered now.
    AoRegistroExcluido(this, cbseguradora->objectName(), [this] {
        // The typed text is kept across the refill, so the user sees what they had and its check
        // against the registry runs again.
        const QString texto = cbseguradora->currentText();
        cbseguradora->clear();
        cbseguradora->addItems(SeguradorasIncExc());
        cbseguradora->setEditText(texto);
    });
}

void TFrmIncExcVidas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show loads the lists and runs the first filter; later shows keep the list and
    // panel as the user left them.
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] {
        const QStringList nomes = SeguradorasIncExc();
        for (QComboBox* c : {cbseguradora, cbseguradoraII}) {
            c->clear();
            c->addItems(nomes);
            c->setEditText(QString());
        }
        // A producer credit: only at the top level of the area, as on the company form.
        btcalcular->setEnabled(NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::PosVenda)) ==
                               QLatin1Char('5'));
        // Both ends of the period default to today, so the first list shows today's requests.
        medatainicial->setText(DataParaTexto(QDate::currentDate()));
        medatafinal->setText(DataParaTexto(QDate::currentDate()));
        filtrar();
    });
}

int TFrmIncExcVidas::codigoAtual() const {
    // LinhaAtual is negative when no row is current; the code is then 0, which every command reads
    // as "no request".
    const int linha = LinhaAtual(DBGrid1);
    return linha < 0 ? 0 : m_lista->valor(linha, QStringLiteral("codigo")).toInt();
}

RegistroCarregado TFrmIncExcVidas::carregadaAtual() const {
    const int linha = LinhaAtual(DBGrid1);
    // The current row as read, which change, deletion and advance send so that the write can
    // compare it with what is stored.
    return linha < 0 ? RegistroCarregado() : IncExcCarregada(m_lista->record(linha));
}

QColor TFrmIncExcVidas::corTexto(int linha) const {
    const QString d = DescricaoStatusIncExc(m_lista->valor(linha, QStringLiteral("status")).toString());
    // Colours by description: CONCLUIDO is blue, NEGADO is (128,0,128), EM ANDAMENTO is
    // (255,128,0), and any other status uses the default.
    if (d == QLatin1String("CONCLUIDO"))
        return QColor(Qt::blue);
    if (d == QLatin1String("NEGADO"))
        return QColor(128, 0, 128);
    if (d == QLatin1String("EM ANDAMENTO"))
        return QColor(255, 128, 0);
    return QColor();
}

QColor TFrmIncExcVidas::corFundo(int linha) const {
    // Rows of type "E" get a red background.
    return m_lista->valor(linha, QStringLiteral("tipo")).toString() == QLatin1String("E") ? QColor(Qt::red)
                                                                                          : QColor();
}

void TFrmIncExcVidas::filtrar() {
    FiltroIncExc f;
    f.exclusao = rbexc->isChecked();
    // The period applies only when both dates are filled; with either one blank, inicio and fim
    // stay default and no period is sent.
    if (!isBlankDate(medatainicial->text()) && !isBlankDate(medatafinal->text())) {
        f.inicio = TextoParaData(medatainicial->text());
        f.fim = TextoParaData(medatafinal->text());
        if (!f.inicio.isValid() || !f.fim.isValid()) {
            (f.inicio.isValid() ? medatafinal : medatainicial)->setFocus();
            Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                              Mensagens::Icone::Erro);
            return;
        }
    }
    f.seguradora = cbseguradoraII->currentText();
    f.empresa = ednomeempresaII->text();
    ComandoIncExc c;
    ConsultaEmLotes relatorio;
    // Both queries are built in one guarded call. On an error the function returns before the list
    // or the kept report query is touched.
    if (!ExecutaSlot(this, [&] {
            c = SqlListaIncExc(f);
            relatorio = ConsultaIncExcEmLotes(f);
        }))
        return;
    // The kept report query matches the list just read, so "Relatório" prints what the grid shows.
    m_consultaRelatorio = relatorio;
    m_lista->abre(c.texto, c.valores);
    AjustaColunas(DBGrid1);
    btrelatorio->setEnabled(true);
    // The first row is selected and shown; an empty result leaves the panel as it was.
    if (m_lista->rowCount() > 0) {
        PosicionaLinha(DBGrid1, 0);
        preenche();
    }
}

void TFrmIncExcVidas::preenche() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const auto v = [this, linha](const char* c) { return m_lista->valor(linha, QLatin1String(c)); };
    cbseguradora->setEditText(v("fantasia").toString());
    edprocesso->setText(v("proposta").toString());
    ednomeempresa->setText(v("nomeempresa").toString());
    edtitular->setText(v("titular").toString());
    ednome->setText(v("nome").toString());
    medata->setText(DataParaTexto(Sql::data(v("data"))));
    mecpf->setText(v("cpf").toString());
    medtnasc->setText(DataParaTexto(Sql::data(v("dtnasc"))));
    // An age below 1 is shown blank, as on the printed report.
    edidade->setText(v("idade").toInt() < 1 ? QString() : v("idade").toString());
    // An amount of 0 or below is shown as "0"; any other amount is formatted.
    edvalor->setText(v("valor").toDouble() > 0 ? FormataValor(v("valor").toDouble()) : QStringLiteral("0"));
    cbstatus->setEditText(DescricaoStatusIncExc(v("status").toString()));
    edncartao->setText(v("ncartao").toString());
}

void TFrmIncExcVidas::limpa() {
    cbseguradora->setEditText(QString());
    cbstatus->setEditText(QString());
    for (QLineEdit* e :
         {edprocesso, ednomeempresa, edtitular, medata, ednome, mecpf, medtnasc, edidade, edvalor, edncartao})
        e->clear();
}

void TFrmIncExcVidas::novo() {
    // m_novo is set before the question, so gravar saves a new request whether or not the fields
    // are cleared; answering no keeps the shown values as the new request's start.
    m_novo = true;
    if (Mensagens::pergunta(this, QStringLiteral("Limpar Campos?")))
        limpa();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    cbseguradora->setFocus();
}

void TFrmIncExcVidas::alterar() {
    // Changing needs a current row in the list.
    if (codigoAtual() <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_novo = false;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    cbseguradora->setFocus();
}

IncExcDigitado TFrmIncExcVidas::digitado() const {
    // The raw texts as typed; checking and conversion are left to ConfereIncExc and GravaIncExc.
    IncExcDigitado d;
    d.seguradora = cbseguradora->currentText();
    d.processo = edprocesso->text();
    d.nomeEmpresa = ednomeempresa->text();
    d.titular = edtitular->text();
    d.data = medata->text();
    d.nome = ednome->text();
    d.cpf = mecpf->text();
    d.dtnasc = medtnasc->text();
    d.idade = edidade->text();
    d.status = cbstatus->currentText();
    d.valor = edvalor->text();
    d.ncartao = edncartao->text();
    return d;
}

void TFrmIncExcVidas::gravar() {
    // Outside editing, "Gravar" does nothing.
    if (!m_modo->emEdicao())
        return;
    // A new request is saved with code 0; a change uses the current row's code.
    const int codigo = m_novo ? 0 : codigoAtual();
    if (!m_novo && codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    // The request's own checks (the insurer with its registry's message), then what the fields' kinds
    // refuse, before anything is written.
    if (!ExecutaSlot(this, [this] {
            ConfereIncExc(digitado());
            ConfereCampos(P_Dados);
        }))
        return;
    // If the save throws, the screen stays in editing with everything typed.
    if (!ExecutaSlot(this, [&] {
            // The type comes from the option checked at the moment of saving, not from the row's
            // stored type.
            GravaIncExc(digitado(), codigo, rbexc->isChecked() ? QStringLiteral("E") : QStringLiteral("I"),
                        m_ctx.usuario(), m_novo ? RegistroCarregado() : carregadaAtual());
        }))
        return;
    // After the save the screen browses again and re-reads the list, so the saved request shows as
    // stored.
    m_modo->voltaConsulta();
    filtrar();
    btnovo->setFocus();
}

void TFrmIncExcVidas::excluir() {
    const int codigo = codigoAtual();
    if (codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    // Only "Sim" goes on; "Não", "Cancelar" or closing the box leaves the request.
    if (Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    // The row as read is sent so that a request changed elsewhere in the meantime can be refused.
    ExcluiIncExc(codigo, m_ctx.usuario(), carregadaAtual());
    // The panel is emptied and the list read again without the deleted request.
    limpa();
    filtrar();
}

void TFrmIncExcVidas::relatorio() {
    // The title repeats the period texts as typed in the filter.
    const QString titulo = (rbexc->isChecked() ? QStringLiteral("Relatório de Exclusão do Período de ")
                                               : QStringLiteral("Relatório de Inclusão do Período de ")) +
                           medatainicial->text() + QStringLiteral(" à ") + medatafinal->text();
    // Nothing is printed before the first successful filter, because no report query is kept until
    // then.
    if (!m_consultaRelatorio)
        return;
    // The rows of the list as it stands, read as the preview's pages need them.
    Relatorio::visualiza(
        DocumentoRelatorioIncExc(std::make_shared<const LinhasEmLotes>(*m_consultaRelatorio), titulo), this);
}

void TFrmIncExcVidas::anteciparComissao() {
    // An advance is refused while the panel is being edited.
    if (m_modo->emEdicao()) {
        Mensagens::informa(this, QStringLiteral("Grave a Solicitação antes de Antecipar"));
        return;
    }
    const int codigo = codigoAtual();
    if (codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    // An empty text means the advance is allowed; anything else is the refusal shown to the user.
    const QString recusa = ConfereAntecipacaoIncExc(codigo);
    if (!recusa.isEmpty()) {
        Mensagens::informa(this, recusa);
        return;
    }
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Liberação?"), QStringLiteral("Liberar Comissão"),
                             false))
        return;
    // Checked again as it is written, with the request as the list shows it: what another station changed
    // meanwhile refuses it here.
    QString motivo;
    // The user's branch, today's date and the row as read are sent; when the write is refused, its
    // reason is filled into motivo and shown.
    if (AntecipaIncExc(codigo, m_ctx.filial(), m_ctx.usuario(), QDate::currentDate(), &motivo,
                       carregadaAtual()) == ResultadoAntecipacao::Recusada)
        Mensagens::informa(this, motivo);
}

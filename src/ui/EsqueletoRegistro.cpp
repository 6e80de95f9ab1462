/*
 * Builds the widgets of a registry form's search tab and data tab, each named through Cria, and
 * wires them to the form's commands, the mode control and the search. Buttons go into m_botoes
 * under their object names; liga and botao find them only there, so barra, adotaBotoes or
 * rodapeConsulta must run before liga. abaConsulta must run before rodapeConsulta and pesquisa,
 * which read the page, layout, names, option buttons, search field and grid it stored. Alongside
 * the widgets the skeleton keeps m_carregado, the row the fields show as loaded: carrega, esvazia,
 * gravouColuna and recarrega replace it, and mostraComoGravado, registered once by registro,
 * rebuilds the screen from the stored rows.
 */
#include "ui/EsqueletoRegistro.h"

#include "ui/TiposCampo.h"

#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QPushButton* BotaoRegistro(QWidget* pai, const char* nome, const QString& texto, const QString& dica,
                           QBoxLayout* linha) {
    auto* b = Cria<QPushButton>(nome, texto, pai);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    b->setAutoDefault(false);
    // Without a layout the button is only parented to `pai`; the caller places it.
    if (linha)
        linha->addWidget(b);
    return b;
}

QTableView* GradeRegistro(QWidget* pai, ModeloRegistro* modelo, const ColunasGrade& colunas,
                          const char* nome) {
    auto* grade = Cria<QTableView>(nome, pai);
    grade->setModel(modelo);
    ConfiguraGrade(grade, colunas);
    return grade;
}

namespace {

// The row of `modelo` whose `colunas` hold `valores`, or -1.
int linhaDe(const ModeloRegistro* modelo, const QStringList& colunas, const QVariantList& valores) {
    // Scans every row and returns the first match; the columns are compared one by one with
    // MesmoValorLido, stopping at the first mismatch. A missing value (valores shorter than
    // colunas) is compared as an invalid QVariant, and an empty `colunas` matches row 0 whenever
    // the model has rows. Example: colunas {"codigo"}, valores {42} gives the first row whose
    // codigo reads 42.
    for (int i = 0; i < modelo->rowCount(); ++i) {
        bool igual = true;
        for (int c = 0; c < colunas.size() && igual; ++c)
            igual = MesmoValorLido(modelo->valor(i, colunas.at(c)), valores.value(c));
        if (igual)
            return i;
    }
    return -1;
}

} // namespace

int LinhaDoRegistro(const ModeloRegistro* modelo, const RegistroCarregado& c) {
    // An empty loaded row has no key to look for.
    return c.vazio() ? -1 : linhaDe(modelo, c.chaves(), c.valoresChave());
}

bool ReleGradeNaMesmaLinha(QTableView* grade, const QStringList& chaves) {
    auto* modelo = qobject_cast<ModeloRegistro*>(grade->model());
    // A grid over another kind of model, or one whose statement never ran, is not read again at
    // all.
    if (!modelo || !modelo->aberto())
        return false;
    const int atual = LinhaAtual(grade);
    // The key values are taken before reabre, because reopening replaces the rows and the index
    // `atual` may then hold another record.
    QVariantList valores;
    for (const QString& c : chaves)
        valores << (atual >= 0 ? modelo->valor(atual, c) : QVariant());
    modelo->reabre();
    // The rows are read again even with no current row; there is only nothing to seek.
    if (atual < 0)
        return false;
    const int linha = linhaDe(modelo, chaves, valores);
    if (linha >= 0)
        PosicionaLinha(grade, linha);
    return linha >= 0;
}

QList<OpcaoConsulta> OpcoesCadastro() {
    using C = PesquisaRegistro::Criterio;
    return {{"rbcodigo", "Código", QStringLiteral("codigo"), C::Igual},
            {"rbnome", "Nome", QStringLiteral("nome"), C::Contem},
            {"rbfantasia", "Fantasia", QStringLiteral("fantasia"), C::Contem},
            {"rbcpf", "CNPJ/CPF", QStringLiteral("cnpj_cpf"), C::Igual},
            {"rbgeral", "Geral", QString(), C::Todos}};
}

ColunasGrade ColunasCadastro(const QStringList& colunas) {
    // Built once; a column without an entry keeps its own name as caption, e.g. "uf" stays "uf".
    static const QHash<QString, QString> titulos = {{QStringLiteral("codigo"), QStringLiteral("Código")},
                                                    {QStringLiteral("nome"), QStringLiteral("Nome")},
                                                    {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
                                                    {QStringLiteral("cnpj_cpf"), QStringLiteral("CNPJ/CPF")},
                                                    {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                                                    {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                                                    {QStringLiteral("fone1"), QStringLiteral("Telefone")}};
    ColunasGrade r;
    for (const QString& c : colunas)
        r.append({c, titulos.value(c, c)});
    return r;
}

EsqueletoRegistro::EsqueletoRegistro(QDialog* form, ModeloRegistro* modelo)
    : QObject(form), m_form(form), m_modelo(modelo), m_modo(new ControleModo(form)) {}

QVBoxLayout* EsqueletoRegistro::raiz() {
    // Created on the first call and set as the form's layout, so raiz and abas can be called in
    // any order.
    if (!m_raiz)
        m_raiz = new QVBoxLayout(m_form);
    return m_raiz;
}

QTabWidget* EsqueletoRegistro::abas() {
    if (!m_abas) {
        m_abas = Cria<QTabWidget>("PageControl1", m_form);
        raiz()->addWidget(m_abas);
    }
    return m_abas;
}

QWidget* EsqueletoRegistro::abaConsulta(const QString& titulo, const char* nomeAba,
                                        const QList<OpcaoConsulta>& opcoes, const char* marcada,
                                        const ColunasGrade& colunas, bool comAviso,
                                        const NomesConsulta& nomes) {
    // Kept for rodapeConsulta, which names its "Sair" button with m_nomes.sair.
    m_nomes = nomes;
    // Created without parent; addTab at the end reparents it into the tabs.
    m_consulta = Cria<QWidget>(nomeAba);
    m_layoutConsulta = new QVBoxLayout(m_consulta);
    auto* grupo = Cria<QGroupBox>(nomes.grupo, QStringLiteral("Opção"), m_consulta);
    auto* lg = new QHBoxLayout(grupo);
    for (const OpcaoConsulta& o : opcoes) {
        auto* r = Cria<QRadioButton>(o.nome, QString::fromUtf8(o.texto), grupo);
        lg->addWidget(r);
        // Each button is kept with its option for pesquisa, which hands the column and criterion
        // to the search, and for opcao, which finds it by name.
        m_opcoes.append({r, o});
        // When no option's name equals `marcada`, no button starts checked.
        if (qstrcmp(o.nome, marcada) == 0)
            r->setChecked(true);
    }
    m_layoutConsulta->addWidget(grupo);
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), m_consulta));
    m_edpesquisa = Cria<QLineEdit>(nomes.pesquisa, m_consulta);
    Maiusculas(m_edpesquisa);
    DeclaraCampo(m_edpesquisa, TipoCampo::Texto, QStringLiteral("Pesquisar"));
    lp->addWidget(m_edpesquisa, 1);
    m_layoutConsulta->addLayout(lp);
    // m_grade is the grid that pesquisa, the navigation, escolheLinha, posiciona and
    // mostraComoGravado work on.
    m_grade = GradeRegistro(m_consulta, m_modelo, colunas, nomes.grade);
    m_layoutConsulta->addWidget(m_grade, 1);
    // Without `comAviso` m_aviso stays null and pesquisa gives the search no limit label.
    if (comAviso) {
        m_aviso = Cria<QLabel>("lbLimite", m_consulta);
        m_aviso->setVisible(false);
        m_layoutConsulta->addWidget(m_aviso);
    }
    abas()->addTab(m_consulta, titulo);
    return m_consulta;
}

QPushButton* EsqueletoRegistro::rodapeConsulta(QWidget* dica, bool rejeita) {
    auto* linha = new QHBoxLayout;
    if (dica)
        linha->addWidget(dica, 1);
    else
        linha->addStretch(1);
    QPushButton* sair =
        BotaoRegistro(m_consulta, m_nomes.sair, QStringLiteral("Sair"), QStringLiteral("Cancelar"), linha);
    // Registered so botao("BitBtn1") (or the custom name) returns it; liga does not wire it.
    m_botoes.insert(QLatin1String(m_nomes.sair), sair);
    m_layoutConsulta->addLayout(linha);
    // reject() ends the dialog as rejected for a caller waiting on it; close() only closes the
    // window.
    if (rejeita)
        connect(sair, &QPushButton::clicked, m_form, &QDialog::reject);
    else
        connect(sair, &QPushButton::clicked, m_form, &QWidget::close);
    return sair;
}

QVBoxLayout* EsqueletoRegistro::abaCadastro(const QString& titulo, const char* nomeAba) {
    m_cadastro = Cria<QWidget>(nomeAba);
    auto* layout = new QVBoxLayout(m_cadastro);
    abas()->addTab(m_cadastro, titulo);
    return layout;
}

// Keyed by object name, so only buttons named as the bar's are wired by liga; a button with a name
// already present replaces the earlier one.
void EsqueletoRegistro::adotaBotoes(const QList<QPushButton*>& botoes) {
    for (QPushButton* b : botoes)
        m_botoes.insert(b->objectName(), b);
}

QTableView* EsqueletoRegistro::criaGrade(QWidget* pai, const ColunasGrade& colunas) {
    m_grade = GradeRegistro(pai, m_modelo, colunas);
    return m_grade;
}

// `partes` is a set of Parte bits: Padrao (0x7) gives the four navigation buttons, Relatório and
// the tips; 0 gives only Novo, Gravar, Alterar, Excluir and Sair (named btcancelar), without tips.
QWidget* EsqueletoRegistro::barra(QWidget* pai, int partes) {
    auto* painel = Cria<QWidget>("Panel1", pai);
    auto* linha = new QHBoxLayout(painel);
    const bool dicas = partes & Dicas;
    // A null `dica` becomes an empty string, so BotaoRegistro sets no tooltip.
    const auto botao = [&](const char* nome, const char* texto, const char* dica) {
        m_botoes.insert(QLatin1String(nome),
                        BotaoRegistro(painel, nome, QString::fromUtf8(texto),
                                      dica ? QString::fromUtf8(dica) : QString(), linha));
    };
    if (partes & Navegacao) {
        botao("btprimeiro", "|<", "Primeiro Registro");
        botao("btanterior", "<", "Registro Anterior");
        botao("btproximo", ">", "Próximo Registro");
        botao("btultimo", ">|", "Último Registro");
    }
    botao("btnovo", "Novo", dicas ? "Adicionar Novo Registro" : nullptr);
    botao("btgravar", "Gravar", nullptr);
    botao("btalterar", "Alterar", dicas ? "Alterar Registro" : nullptr);
    botao("btexcluir", "Excluir", dicas ? "Apagar Registro" : nullptr);
    if (partes & Relatorio)
        botao("btrelatorio", "Relatório", nullptr);
    botao("btcancelar", "Sair", dicas ? "Cancelar" : nullptr);
    linha->addStretch();
    return painel;
}

PesquisaRegistro* EsqueletoRegistro::pesquisa(const QString& tabela, const QString& ordem,
                                              FiltroConvencoes* conv) {
    m_pesquisa = new PesquisaRegistro(m_modelo, tabela, ordem, this);
    // The search's table becomes the registry's table with key "codigo" only when registro has not
    // named one yet; an earlier registro keeps its table and key.
    if (!tabela.isEmpty() && m_tabelaRegistro.isEmpty())
        registro(tabela);
    for (const auto& o : std::as_const(m_opcoes))
        m_pesquisa->opcao(o.first, o.second.coluna, o.second.criterio);
    m_pesquisa->liga(m_edpesquisa, m_grade, conv);
    if (m_aviso)
        m_pesquisa->aviso(m_aviso);
    return m_pesquisa;
}

PesquisaRegistro* EsqueletoRegistro::pesquisaPropria(FiltroConvencoes* conv, PesquisaRegistro::Fonte fonte) {
    // With an empty table no registry table is named here, and `fonte` supplies the rows instead
    // of the select of the options.
    pesquisa(QString(), QString(), conv)->fonte(std::move(fonte));
    return m_pesquisa;
}

void EsqueletoRegistro::liga(const ComandosRegistro& comandos, std::function<void()> preenche,
                             std::function<void()> limpa) {
    // Stored first: navegacao, called further down, and escolheLinha read m_preenche.
    m_preenche = std::move(preenche);
    // A button absent from m_botoes is skipped; id 0 means the button is no ControleModo command,
    // and an empty `acao` leaves it unconnected. The skeleton is the context, so these connections
    // end with it.
    const auto conecta = [this](const char* nome, int id, const std::function<void()>& acao) {
        QPushButton* b = botao(nome);
        if (!b)
            return;
        if (id)
            m_modo->comando(id, b);
        if (acao)
            connect(b, &QPushButton::clicked, this, acao);
    };
    conecta("btnovo", Comando::Novo, comandos.novo);
    conecta("btalterar", Comando::Alterar, comandos.alterar);
    conecta("btexcluir", Comando::Excluir, comandos.excluir);
    // Relatório is only handed to the mode control; its click is left to the form.
    conecta("btrelatorio", Comando::Relatorio, {});
    // The fields' kinds are checked again before the form saves.
    conecta("btgravar", 0,
            comandos.gravar ? std::function<void()>([this, gravar = comandos.gravar] {
                // The kind check runs through ExecutaSlot: when it throws, the error is shown and
                // `gravar` does not run.
                if (ExecutaSlot(m_form, [this] { ConfereCampos(m_form); }))
                    gravar();
            })
                            : std::function<void()>());
    conecta(
        "btcancelar", 0, comandos.cancelar ? comandos.cancelar : [this] { m_modo->CancelaOuSai(); });
    if (QPushButton* g = botao("btgravar"))
        m_modo->gravar(g);
    if (QPushButton* c = botao("btcancelar"))
        m_modo->cancelar(c, !comandos.sairFixo);

    QList<QPushButton*> nav;
    // Collected in first, previous, next, last order, which navegacao maps to its destinations by
    // position.
    for (const char* nome : {"btprimeiro", "btanterior", "btproximo", "btultimo"})
        if (QPushButton* b = botao(nome))
            nav << b;
    if (!nav.isEmpty())
        navegacao(nav);
    // A cancel empties the fields, and with them the row they showed.
    m_limpa = std::move(limpa);
    // After a cancel the form's Limpa runs first, then esvazia, so the loaded row is empty even
    // when Limpa does not call it.
    m_modo->aoLimpar([this] {
        if (m_limpa)
            m_limpa();
        esvazia();
    });
}

void EsqueletoRegistro::navegacao(const QList<QPushButton*>& botoes) {
    static const ::Navegacao destinos[] = {::Navegacao::Primeiro, ::Navegacao::Anterior, ::Navegacao::Proximo,
                                           ::Navegacao::Ultimo};
    QList<QWidget*> widgets;
    // Only the first four buttons are wired; the fields are filled only when NavegaRegistro
    // reports that the grid moved.
    for (int i = 0; i < botoes.size() && i < 4; ++i) {
        const ::Navegacao para = destinos[i];
        widgets << botoes.at(i);
        connect(botoes.at(i), &QPushButton::clicked, this, [this, para] {
            if (NavegaRegistro(m_grade, para) && m_preenche)
                m_preenche();
        });
    }
    m_modo->navegacao(widgets);
}

void EsqueletoRegistro::painel(QWidget* painel) {
    m_modo->painel(painel);
}

void EsqueletoRegistro::entraEdicao(ControleModo::Edicao edicao, QWidget* foco) {
    // Novo drops the loaded row before edit starts, so the new record's save carries none;
    // Alteração keeps it for the core's check.
    if (edicao == ControleModo::Edicao::Novo)
        esvazia();
    m_modo->ModoEdicao(edicao);
    if (m_abas && m_cadastro)
        m_abas->setCurrentWidget(m_cadastro);
    if (foco)
        foco->setFocus();
}

bool EsqueletoRegistro::exigeRegistro(const QLineEdit* codigo, const QString& mensagem, bool voltaConsulta) {
    // A shown code passes without message or tab change.
    if (!codigo->text().isEmpty())
        return true;
    Mensagens::informa(m_form, mensagem);
    if (voltaConsulta)
        mostraConsulta();
    return false;
}

void EsqueletoRegistro::mostraConsulta() {
    if (m_abas && m_consulta)
        m_abas->setCurrentWidget(m_consulta);
    if (m_edpesquisa)
        m_edpesquisa->setFocus();
}

void EsqueletoRegistro::escolheLinha() {
    // With no current row nothing is filled and the tab stays.
    if (LinhaAtual(m_grade) < 0)
        return;
    if (m_preenche)
        m_preenche();
    if (m_abas && m_cadastro)
        m_abas->setCurrentWidget(m_cadastro);
}

bool EsqueletoRegistro::posiciona(const QString& coluna, const QVariant& valor) {
    const int i = linhaDe(m_modelo, {coluna}, {valor});
    if (i >= 0)
        PosicionaLinha(m_grade, i);
    return i >= 0;
}

void EsqueletoRegistro::registro(const QString& tabela, const QString& chave) {
    // The releitura is registered only on the first table named, so it runs once per window; a
    // later call only changes the table and key it uses.
    if (m_tabelaRegistro.isEmpty())
        AoRegistroAlterado(m_form, [this] { mostraComoGravado(); });
    m_tabelaRegistro = tabela;
    m_chaveRegistro = chave;
}

void EsqueletoRegistro::mostraComoGravado() {
    // Both keys are read before anything changes: voltaConsulta and reabre alter the fields and
    // rows. Example: fields on codigo 7, grid on codigo 9; after the reread the fields are filled
    // from 7 when still listed, then the grid goes back to 9.
    const QVariant mostrado = m_carregado.vazio() ? QVariant() : m_carregado.valor(m_chaveRegistro);
    const int atual = m_grade ? LinhaAtual(m_grade) : -1;
    const QVariant naGrade = atual >= 0 ? m_modelo->valor(atual, m_chaveRegistro) : QVariant();
    // Nothing typed is kept: the fields show what is stored.
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    // A model whose statement never ran is not reopened.
    if (m_modelo->aberto())
        m_modelo->reabre();
    // When the fields showed no row they are left as they are.
    if (mostrado.isValid()) {
        // The grid is moved to the shown row so that m_preenche fills from it; the step below puts
        // it back on its earlier row.
        if (m_grade && posiciona(m_chaveRegistro, mostrado) && m_preenche) {
            m_preenche();
        } else {
            // The row is gone or no longer listed (or there is no grid or no preenche): the fields
            // are cleared and the loaded row emptied.
            if (m_limpa)
                m_limpa();
            esvazia();
        }
    }
    if (m_grade && naGrade.isValid())
        posiciona(m_chaveRegistro, naGrade);
}

void EsqueletoRegistro::carrega(const QSqlRecord& linha) {
    // registro (or pesquisa with a table) must come first; the check holds in debug builds only.
    Q_ASSERT_X(!m_tabelaRegistro.isEmpty(), "EsqueletoRegistro::carrega", "registro() sem tabela");
    m_carregado = RegistroCarregado(m_tabelaRegistro, m_chaveRegistro, linha);
}

void EsqueletoRegistro::esvazia() {
    m_carregado = RegistroCarregado();
}

RegistroCarregado EsqueletoRegistro::carregadoDaLinha(int linha) const {
    // A row out of range gives an empty loaded row.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return RegistroCarregado();
    return RegistroCarregado(m_tabelaRegistro, m_chaveRegistro, m_modelo->record(linha));
}

void EsqueletoRegistro::gravouColuna(const QVariant& chave, const QString& coluna, const QVariant& valor) {
    // Nothing changes unless the fields show the row with this key; a column the loaded row lacks
    // is ignored too.
    if (m_carregado.vazio() || !MesmoValorLido(m_carregado.valor(m_chaveRegistro), chave))
        return;
    QSqlRecord linha = m_carregado.linha();
    const int i = linha.indexOf(coluna);
    if (i < 0)
        return;
    linha.setValue(i, valor);
    // The loaded row is rebuilt with the same table and keys, so only that column's value differs.
    m_carregado = RegistroCarregado(m_carregado.tabela(), m_carregado.chaves(), linha);
}

void EsqueletoRegistro::recarrega(const RegistroCarregado& lido) {
    // With either side empty `lido` replaces it outright; an empty `lido` empties it.
    if (m_carregado.vazio() || lido.vazio()) {
        m_carregado = lido;
        return;
    }
    // The columns the screen loaded, as stored now: it compares no more than it showed.
    QSqlRecord linha = m_carregado.linha();
    // Only the columns loaded before are kept, each taking `lido`'s value under the same name.
    for (int i = 0; i < linha.count(); ++i)
        linha.setValue(i, lido.valor(linha.fieldName(i)));
    m_carregado = RegistroCarregado(m_tabelaRegistro, m_chaveRegistro, linha);
}

QRadioButton* EsqueletoRegistro::opcao(const char* nome) const {
    // First option whose name matches, by qstrcmp; null when none does.
    for (const auto& o : m_opcoes)
        if (qstrcmp(o.second.nome, nome) == 0)
            return o.first;
    return nullptr;
}

QPushButton* EsqueletoRegistro::botao(const char* nome) const {
    // A name not registered gives nullptr.
    return m_botoes.value(QLatin1String(nome));
}

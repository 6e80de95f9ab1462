// The "Titular" and "Dependentes" tabs of the company health-plan form and its "Antecipar Comissão"
// button: the lives of the loaded contract. Kept apart from the company tab's unit for its size.
#include "production/pme/UnitFrmPlanoSaudeEmp.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/AntecipacaoPme.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The title of every required-field message that preenchidos shows.
const QString kTituloCampo = QStringLiteral("Erro de Preenchimento de Campo");

// "11222333000181" shown as "11.222.333/0001-81".
QString cnpjCabecalho(const QString& d) {
    // Fewer than 14 digits are shown as given; a longer string keeps only its first 14.
    if (d.size() < 14)
        return d;
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

// Any other letter, an empty one included, gives an empty text.
QString textoSexo(const QString& letra) {
    if (letra == QLatin1String("M"))
        return QStringLiteral("MASCULINO");
    if (letra == QLatin1String("F"))
        return QStringLiteral("FEMININO");
    return QString();
}

// Returns the first civil-status option that begins with the letter and a hyphen; e.g. "C" matches
// an option written "C-…". An empty or unmatched letter gives an empty text. This is the inverse
// of PrimeiraLetra in titularDaTela.
QString textoEstadoCivil(const QString& letra) {
    for (const QString& o : OpcoesEstadoCivil())
        if (!letra.isEmpty() && o.startsWith(letra + QLatin1Char('-')))
            return o;
    return QString();
}

QString dataTexto(const QDate& d) {
    return DataParaTexto(d);
}

// The person of a row of the lives' lists, as a delete names it.
struct PessoaDaLista {
    int favorecido = 0; // the holder
    int codigo = 0;
    QString nome, cpf;
};
// Reads the four columns of a list row that the delete calls need; toInt gives 0 for a missing or
// non-numeric code.
PessoaDaLista pessoaDaLista(const ModeloPme& m, int linha) {
    const auto v = [&](const char* c) { return m.valor(linha, QLatin1String(c)); };
    return {v("favorecido").toInt(), v("codigo").toInt(), v("nome").toString(), v("cnpj_cpf").toString()};
}

// Decides emptiness by kind. An edit whose mask begins "99/99" is a date, judged by isBlankDate.
// Another masked edit is empty when no digits remain, so mask punctuation alone counts as empty. A
// plain edit is empty when only spaces remain, and combos and other widgets go through TextoCampo.
bool vazio(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (!e->inputMask().isEmpty() && e->inputMask().startsWith(QLatin1String("99/99")))
            return isBlankDate(e->text());
        if (!e->inputMask().isEmpty())
            return Digitos(e->text()).isEmpty();
        return e->text().trimmed().isEmpty();
    }
    return TextoCampo(w).trimmed().isEmpty();
}

// The first field of `campos` left empty: its message under "Erro de Preenchimento de Campo" and the
// focus in it. False then.
bool preenchidos(QWidget* form, const QList<QPair<QWidget*, const char*>>& campos) {
    // Checks in list order and stops at the first empty field, so the list's order is the order in
    // which the user is sent to missing fields.
    for (const auto& [w, m] : campos)
        if (vazio(w)) {
            w->setFocus();
            Mensagens::erro(form, QString::fromUtf8(m), kTituloCampo);
            return false;
        }
    return true;
}

} // namespace

// Wires the two lives tabs once: the titulares model and grid, the dependants' grid, one
// ControleModo per panel, the field kinds and leave rules, and the buttons and keys. It then fills
// the state list and clears both panels.
void TFrmPlanoSaudeEmp::ligaVidas() {
    // The model is a child of the form, so Qt deletes it with the form.
    m_titulares = new ModeloPme(this);
    DBGrid4->setModel(m_titulares);
    ConfiguraGrade(DBGrid4, {{QStringLiteral("codigo"), QStringLiteral("codigo")},
                             {QStringLiteral("cnpj_cpf"), QStringLiteral("cnpj_cpf")},
                             {QStringLiteral("nome"), QStringLiteral("nome")},
                             {QStringLiteral("sexo"), QStringLiteral("sexo")},
                             {QStringLiteral("dtnasc"), QStringLiteral("dtnasc")},
                             {QStringLiteral("rg"), QStringLiteral("rg")},
                             {QStringLiteral("emissaorg"), QStringLiteral("emissaorg")},
                             {QStringLiteral("seguro"), QStringLiteral("seguro")},
                             {QStringLiteral("favorecido"), QStringLiteral("favorecido")},
                             {QStringLiteral("carencia"), QStringLiteral("carencia")},
                             {QStringLiteral("convenio"), QStringLiteral("convenio")},
                             {QStringLiteral("tipo"), QStringLiteral("tipo")}});
    m_terceiros = Proposta::GradeDependentes(DBGrid2, this);

    // Each panel has its own ControleModo holding its Novo, Alterar, Gravar and Cancelar buttons
    // and its data panel, so the titular and the dependant are edited independently.
    m_modoTitular = new ControleModo(this);
    m_modoTitular->comando(Comando::Novo, btnovoP);
    m_modoTitular->comando(Comando::Alterar, btAlterarP);
    m_modoTitular->gravar(btgravarP);
    m_modoTitular->cancelar(btcancelarP);
    m_modoTitular->painel(P_dadosP);
    m_modoTerceiro = new ControleModo(this);
    m_modoTerceiro->comando(Comando::Novo, btnovoT);
    m_modoTerceiro->comando(Comando::Alterar, btAlterarT);
    m_modoTerceiro->gravar(btgravarT);
    m_modoTerceiro->cancelar(btcancelarT);
    m_modoTerceiro->painel(P_dadosT);

    using T = TipoCampo;
    // A birth date and an ID card's issue date are never after today.
    DeclaraCampo(medtnasc, T::Data, QStringLiteral("Data Nasc"), RegrasCampo::NaoFutura);
    DeclaraCampo(medtnascT, T::Data, QStringLiteral("Data Nasc"), RegrasCampo::NaoFutura);
    DeclaraCampo(meexpedicao, T::Data, QStringLiteral("Expedição"), RegrasCampo::NaoFutura);
    // The two birth dates and the issue date are also set up as date fields.
    for (QLineEdit* d : {medtnasc, meexpedicao, medtnascT})
        m_conv->campoData(d);
    m_conv->campo(mecpf, T::Cpf, QStringLiteral("CPF"));
    m_conv->campo(mecpfT, T::Cpf, QStringLiteral("CPF"));
    m_conv->campo(cbestado, T::Lista, QStringLiteral("Estado"));
    for (const auto& [campo, rotulo] : {std::pair{ednome, "Nome"},
                                        std::pair{EdEndereco, "Endereço"},
                                        std::pair{EdBairro, "Bairro"},
                                        std::pair{mecep, "CEP"},
                                        std::pair{EdCidade, "Cidade"},
                                        std::pair{Edemail, "E-mail"},
                                        std::pair{ednacionalidade, "Nacionalidade"},
                                        std::pair{edrg, "RG"},
                                        std::pair{edorgao, "Órgão"},
                                        std::pair{edprofissao, "Profissão"},
                                        std::pair{edmae, "Nome da Mãe"},
                                        std::pair{edpeso, "Peso"},
                                        std::pair{edaltura, "Altura"},
                                        std::pair{edconvenioP, "Convênio"},
                                        std::pair{ednomeT, "Nome"},
                                        std::pair{edmaeT, "Nome da Mãe"},
                                        std::pair{edpesoT, "Peso"},
                                        std::pair{edalturaT, "Altura"},
                                        std::pair{edparentesco, "Parentesco"},
                                        std::pair{edconvenioT, "Convênio"}})
        m_conv->campo(campo, T::Texto, QString::fromUtf8(rotulo));
    // Leaving a CPF field looks up the person, and the rule's bool result decides whether the
    // focus may leave.
    m_conv->aoSair(mecpf, [this] { return LocalizaSeguradoPorCpf(true); });
    m_conv->aoSair(mecpfT, [this] { return LocalizaSeguradoPorCpf(false); });
    m_conv->aoEntrar(EdCidade, [this] { EdCidadeEnter(); });
    // The city is stored without accents; an empty city is left empty and is not refused.
    m_conv->aoSair(EdCidade, [this] {
        if (!EdCidade->text().isEmpty())
            EdCidade->setText(RemoveAcentos(EdCidade->text()));
        return true;
    });
    m_conv->aoSair(edmaeT, [this] {
        // Deferred with a zero timer so it runs after the current change of focus has finished;
        // the focus goes to Gravar only while that button is enabled.
        QTimer::singleShot(0, this, [this] {
            if (btgravarT->isEnabled())
                btgravarT->setFocus();
        });
        return true;
    });

    connect(btnovoP, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btnovoPClick);
    connect(btAlterarP, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btAlterarPClick);
    connect(btgravarP, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btgravarPClick);
    connect(btcancelarP, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btcancelarPClick);
    connect(btnovoT, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btnovoTClick);
    connect(btAlterarT, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btAlterarTClick);
    connect(btgravarT, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btgravarTClick);
    connect(btcancelarT, &QPushButton::clicked, this, &TFrmPlanoSaudeEmp::btcancelarTClick);
    // The grid's index argument is dropped; the handlers read the current row themselves.
    connect(DBGrid4, &QAbstractItemView::clicked, this, [this] { DBGrid4CellClick(); });
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this, [this] { DBGrid4DblClick(); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { DBGrid2CellClick(); });
    // Delete on either grid removes the chosen person; F12 on the titulares grid opens the
    // "Conjugar Terceiro" prompt.
    m_conv->tecla(DBGrid4, Qt::Key_Delete, [this] { DBGrid4Del(); });
    m_conv->tecla(DBGrid4, Qt::Key_F12, [this] { DBGrid4F12(); });
    m_conv->tecla(DBGrid2, Qt::Key_Delete, [this] { DBGrid2Del(); });

    // A failure loading the states leaves the combo empty without stopping the rest of the wiring.
    // The index is reset so no state is chosen until LimpaTitular writes the default text.
    ExecutaSlot(this, [&] {
        const QStringList estados = ListaFormPme(ListaPme::Estados);
        cbestado->addItems(estados);
        cbestado->setCurrentIndex(-1);
    });
    LimpaTitular();
    LimpaTerceiro();
}

// --- Headers and lists --------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::abreVidas(const PropostaPme* p) {
    // Without a proposal the six header labels are cleared; with one they show its CNPJ, name and
    // number.
    if (p) {
        PreencheCabecalhoVidas(*p);
    } else {
        for (QLabel* l : {lbcnpj, lbnomesegurado, lbproposta, lbcnpjT, lbnomeseguradoT, lbpropostaT})
            l->clear();
    }
    // Any entry in progress on either panel is dropped before the panels are cleared, so a newly
    // opened proposal starts with both panels browsing.
    if (m_modoTitular->emEdicao())
        m_modoTitular->voltaConsulta();
    if (m_modoTerceiro->emEdicao())
        m_modoTerceiro->voltaConsulta();
    LimpaTitular();
    LimpaTerceiro();
    m_titular = 0;
    lbtitular->setText(TextoCodigoProposta(0));
    // The dependants list closes; it reopens once a titular row is chosen.
    m_terceiros->fecha();
    // Only a stored proposal (code above 0) has titulares to list.
    if (m_codigo > 0)
        CarregaTitulares();
    else
        m_titulares->fecha();
}

void TFrmPlanoSaudeEmp::PreencheCabecalhoVidas(const PropostaPme& p) {
    // Digits are taken first, so a CNPJ stored with or without punctuation is shown the same way.
    const QString cnpj = cnpjCabecalho(Digitos(p.cnpj));
    lbcnpj->setText(cnpj);
    lbcnpjT->setText(cnpj);
    lbnomesegurado->setText(p.nome);
    lbnomeseguradoT->setText(p.nome);
    lbproposta->setText(p.proposta);
    lbpropostaT->setText(p.proposta);
}

void TFrmPlanoSaudeEmp::CarregaTitulares() {
    // Lists the titulares of the proposal m_codigo, bound as the query's single parameter.
    m_titulares->abre(SqlTitularesPme(), {m_codigo});
}

void TFrmPlanoSaudeEmp::CarregaTerceiros() {
    // Dependants belong to the current titular row. With none chosen, or a row past the end after
    // a reload, the list is closed instead. The query takes the proposal code and that row's
    // "codigo".
    const int linha = LinhaAtual(DBGrid4);
    if (linha < 0 || linha >= m_titulares->rowCount()) {
        m_terceiros->fecha();
        return;
    }
    m_terceiros->abre(SqlTerceirosPme(), {m_codigo, m_titulares->valor(linha, QStringLiteral("codigo"))});
}

// --- Panels -------------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::LimpaTitular() {
    // Clears the titular panel and forgets the records loaded with it; city, state and nationality
    // get their defaults ("BRA" for nationality). m_titular is left to the callers, which zero it
    // themselves where needed.
    for (QLineEdit* e : {mecpf, edrg, edorgao, meexpedicao, medtnasc, ednome, EdEndereco, EdBairro, mecep,
                         edpeso, edaltura, edprofissao, edmae, Edemail})
        e->clear();
    cbsexo->setCurrentIndex(-1);
    cbestcivil->setCurrentIndex(-1);
    m_titularCarregado = RegistroCarregado();
    m_vinculoTitular = RegistroCarregado();
    EdCidade->setText(CidadePadraoPme());
    cbestado->setEditText(EstadoPadraoPme());
    ednacionalidade->setText(QStringLiteral("BRA"));
}

// Unlike LimpaTitular, this also zeroes m_dependente, so terceiroDaTela falls back to the
// dependants list's current row.
void TFrmPlanoSaudeEmp::LimpaTerceiro() {
    for (QLineEdit* e : {mecpfT, medtnascT, ednomeT, edpesoT, edalturaT, edmaeT, edparentesco})
        e->clear();
    cbsexoT->setCurrentIndex(-1);
    cbestcivilT->setCurrentIndex(-1);
    m_dependente = 0;
    m_dependenteCarregado = RegistroCarregado();
    m_vinculoDependente = RegistroCarregado();
}

// Also records the person's code and the record as loaded, which titularDaTela hands back to the
// save.
void TFrmPlanoSaudeEmp::PreencheTitular(const PessoaVida& p) {
    m_titular = p.codigo;
    m_titularCarregado = p.carregada;
    lbtitular->setText(TextoCodigoProposta(p.codigo));
    mecpf->setText(p.cpf);
    edrg->setText(p.rg);
    edorgao->setText(p.orgaorg);
    meexpedicao->setText(dataTexto(p.emissaorg));
    medtnasc->setText(dataTexto(p.dtnasc));
    ednome->setText(p.nome);
    cbsexo->setCurrentIndex(cbsexo->findText(textoSexo(p.sexo)));
    EdEndereco->setText(p.endereco);
    EdBairro->setText(p.bairro);
    EdCidade->setText(p.cidade);
    cbestado->setEditText(p.estado);
    mecep->setText(p.cep);
    ednacionalidade->setText(p.nacionalidade);
    cbestcivil->setCurrentIndex(cbestcivil->findText(textoEstadoCivil(p.estCivil)));
    edpeso->setText(p.peso);
    edaltura->setText(p.altura);
    edprofissao->setText(p.profissao);
    Edemail->setText(p.email);
    edmae->setText(p.mae);
    (p.aposentado == QLatin1String("S") ? rbsim : rbnao)->setChecked(true);
    chTempoServico->setChecked(p.tempoServico == QLatin1String("S"));
    chInvalidez->setChecked(p.invalidez == QLatin1String("S"));
}

void TFrmPlanoSaudeEmp::PreencheTerceiro(const PessoaVida& p) {
    mecpfT->setText(p.cpf);
    medtnascT->setText(dataTexto(p.dtnasc));
    ednomeT->setText(p.nome);
    cbsexoT->setCurrentIndex(cbsexoT->findText(textoSexo(p.sexo)));
    cbestcivilT->setCurrentIndex(cbestcivilT->findText(textoEstadoCivil(p.estCivil)));
    edpesoT->setText(p.peso);
    edalturaT->setText(p.altura);
    edmaeT->setText(p.mae);
    edparentesco->setText(p.parentesco);
}

// The inverse of PreencheTitular: masked fields keep digits only and combos keep their first
// letter, e.g. "MASCULINO" gives "M".
PessoaVida TFrmPlanoSaudeEmp::titularDaTela() const {
    PessoaVida p;
    p.codigo = m_titular;
    p.carregada = m_titularCarregado;
    p.cpf = Digitos(mecpf->text());
    p.nome = ednome->text();
    p.endereco = EdEndereco->text();
    p.bairro = EdBairro->text();
    p.cep = Digitos(mecep->text());
    p.cidade = EdCidade->text();
    p.estado = cbestado->currentText();
    p.email = Edemail->text();
    p.sexo = PrimeiraLetra(cbsexo->currentText());
    p.dtnasc = TextoParaData(medtnasc->text());
    p.nacionalidade = ednacionalidade->text();
    p.rg = edrg->text();
    p.emissaorg = TextoParaData(meexpedicao->text());
    p.orgaorg = edorgao->text();
    p.estCivil = PrimeiraLetra(cbestcivil->currentText());
    p.profissao = edprofissao->text();
    // "S" whenever rbnao is not checked.
    p.aposentado = rbnao->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
    p.tempoServico = chTempoServico->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    p.invalidez = chInvalidez->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    p.mae = edmae->text();
    p.peso = edpeso->text();
    p.altura = edaltura->text();
    return p;
}

PessoaVida TFrmPlanoSaudeEmp::terceiroDaTela() const {
    PessoaVida p;
    // The dependant the panel shows (else the list's current one): the one its change writes.
    const int linha = LinhaAtual(DBGrid2);
    if (m_dependente > 0)
        p.codigo = m_dependente;
    else if (linha >= 0 && linha < m_terceiros->rowCount())
        p.codigo = m_terceiros->valor(linha, QStringLiteral("codigo")).toInt();
    // Set by mostraDependente and by a save, and empty after LimpaTerceiro.
    p.carregada = m_dependenteCarregado;
    p.cpf = Digitos(mecpfT->text());
    p.nome = ednomeT->text();
    p.sexo = PrimeiraLetra(cbsexoT->currentText());
    p.dtnasc = TextoParaData(medtnascT->text());
    p.estCivil = PrimeiraLetra(cbestcivilT->currentText());
    p.mae = edmaeT->text();
    p.peso = edpesoT->text();
    p.altura = edalturaT->text();
    p.parentesco = edparentesco->text();
    return p;
}

// The list's order is the order in which fields are checked and focused; a titular needs sixteen
// fields, CPF included.
bool TFrmPlanoSaudeEmp::ValidaTitular() {
    const QList<QPair<QWidget*, const char*>> campos = {
        {mecpf, "CPF do Titular Deve Ser Preenchido"},
        {edrg, "RG do Titular Deve Ser Preenchido"},
        {edorgao, "Orgão do RG do Titular Deve Ser Preenchido"},
        {meexpedicao, "Expedição do RG do Titular Deve Ser Preenchido"},
        {medtnasc, "Data de Nascimento do Titular Deve Ser Preenchido"},
        {ednome, "Nome do Titular Deve Ser Preenchido"},
        {cbsexo, "Sexo do Titular Deve Ser Preenchido"},
        {EdEndereco, "Endereço do Titular Deve Ser Preenchido"},
        {EdBairro, "Bairro do Titular Deve Ser Preenchido"},
        {EdCidade, "Cidade do Titular Deve Ser Preenchido"},
        {cbestado, "Estado do Titular Deve Ser Preenchido"},
        {cbestcivil, "Estado Civil do Titular Deve Ser Preenchido"},
        {edpeso, "Peso do Titular Deve Ser Preenchido"},
        {edaltura, "Altura do Titular Deve Ser Preenchido"},
        {edprofissao, "Profissão do Titular Deve Ser Preenchido"},
        {edmae, "Mãe do Titular Deve Ser Preenchido"}};
    return preenchidos(this, campos);
}

// A dependant needs eight fields; CPF is not among them.
bool TFrmPlanoSaudeEmp::ValidaTerceiro() {
    const QList<QPair<QWidget*, const char*>> campos = {
        {medtnascT, "Data de Nascimento do Terceiro Deve Ser Preenchido"},
        {ednomeT, "Nome do Terceiro Deve Ser Preenchido"},
        {cbsexoT, "Sexo do Terceiro Deve Ser Preenchido"},
        {cbestcivilT, "Estado Civil do Terceiro Deve Ser Preenchido"},
        {edpesoT, "Peso do Terceiro Deve Ser Preenchido"},
        {edalturaT, "Altura do Terceiro Deve Ser Preenchido"},
        {edparentesco, "Parentesco do Terceiro Deve Ser Preenchido"},
        {edmaeT, "Mãe do Terceiro Deve Ser Preenchido"}};
    return preenchidos(this, campos);
}

// SaiCpf hands the CPF's digits to the callback. A CPF with no stored person fills nothing; a
// stored one fills the titular or the dependant panel, as titular says.
bool TFrmPlanoSaudeEmp::LocalizaSeguradoPorCpf(bool titular) {
    return Proposta::SaiCpf(this, titular ? mecpf : mecpfT, titular ? ednome : ednomeT,
                            [&](const QString& d) {
                                const auto codigo = PessoaPorCpf(d);
                                if (!codigo)
                                    return;
                                if (const auto p = CarregaPessoaVida(*codigo)) {
                                    if (titular)
                                        PreencheTitular(*p);
                                    else
                                        PreencheTerceiro(*p);
                                }
                            });
}

// Lives hang on a stored proposal: a code of 0 or less shows "Selecione um Registro".
bool TFrmPlanoSaudeEmp::exigeProposta() {
    if (m_codigo > 0)
        return true;
    Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
    return false;
}

// Short-circuit order: the record message appears only when nivelCompleto passes.
bool TFrmPlanoSaudeEmp::podeMexerNasVidas() {
    return nivelCompleto() && exigeProposta();
}

// Returns true, after showing r.recusa, when the save was refused rather than stored.
bool TFrmPlanoSaudeEmp::vidaRecusada(const ResultadoVida& r) {
    if (r.gravado())
        return false;
    Mensagens::informa(this, r.recusa);
    return true;
}

// limpa is the panel's clearing method, called through the member pointer after leaving edit mode.
void TFrmPlanoSaudeEmp::cancelaVida(ControleModo* modo, void (TFrmPlanoSaudeEmp::*limpa)()) {
    // Browsing, the panel's "Sair" closes the form; editing, it drops the entry.
    if (!modo->emEdicao()) {
        close();
        return;
    }
    modo->voltaConsulta();
    (this->*limpa)();
}

// Only an empty city gets the default, selected so that typing replaces it.
void TFrmPlanoSaudeEmp::EdCidadeEnter() {
    if (!EdCidade->text().isEmpty())
        return;
    PoeTextoSelecionado(EdCidade, CidadePadraoPme());
}

// --- Titular panel ------------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::btnovoPClick() {
    // A new titular starts from a cleared panel with code 0, shown as such in lbtitular.
    if (!podeMexerNasVidas())
        return;
    m_modoTitular->ModoEdicao(ControleModo::Edicao::Novo);
    LimpaTitular();
    m_titular = 0;
    lbtitular->setText(TextoCodigoProposta(0));
    mecpf->setFocus();
}

void TFrmPlanoSaudeEmp::btcancelarPClick() {
    cancelaVida(m_modoTitular, &TFrmPlanoSaudeEmp::LimpaTitular);
}

void TFrmPlanoSaudeEmp::btAlterarPClick() {
    if (!podeMexerNasVidas())
        return;
    // m_titular is set when a titular is shown from the list or saved, and zeroed by a new entry
    // or by deleting that titular.
    if (m_titular <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Titular"));
        return;
    }
    m_modoTitular->ModoEdicao(ControleModo::Edicao::Alteracao);
    mecpf->setFocus();
}

void TFrmPlanoSaudeEmp::btgravarPClick() {
    if (!m_modoTitular->emEdicao() || !podeMexerNasVidas())
        return;
    // The required fields, then what their kinds refuse (a date that is none, a birth after today).
    if (!ValidaTitular() || !ExecutaSlot(this, [this] { ConfereCampos(P_dadosP); }))
        return;
    // Decided before the save, from the mode the panel was put in.
    const bool novo = m_modoTitular->edicao() == ControleModo::Edicao::Novo;
    const PessoaVida p = titularDaTela();
    // The waiting-period choice, the agreement text and the link as loaded go to the save
    // together.
    const VinculoVida v{cbcarenciaP->currentText(), edconvenioP->text(), m_vinculoTitular};
    ResultadoVida r;
    // A failure inside the save returns here while still in edit mode, so nothing typed is lost.
    if (!ExecutaSlot(this, [&] { r = GravaTitularPme(m_codigo, p, v, novo, m_ctx); }))
        return;
    if (vidaRecusada(r))
        return;
    // The stored code and the records as now stored become the panel's state, so a following
    // change starts from them.
    m_titular = r.codigo;
    m_titularCarregado = r.pessoa;
    m_vinculoTitular = r.vinculo;
    lbtitular->setText(TextoCodigoProposta(r.codigo));
    // Reloading the list may fail without undoing the save; the panel goes back to browsing either
    // way.
    ExecutaSlot(this, [&] { CarregaTitulares(); });
    m_modoTitular->voltaConsulta();
    btnovoP->setFocus();
}

void TFrmPlanoSaudeEmp::DBGrid4CellClick() {
    // Only a valid row goes on; its "favorecido" is the code handed to CarregaPessoaVida and
    // VinculoTitular.
    const int linha = Proposta::LinhaEscolhida(DBGrid4, m_titulares);
    if (linha < 0)
        return;
    const int favorecido = m_titulares->valor(linha, QStringLiteral("favorecido")).toInt();
    // Showing the titular and loading its dependants share one ExecutaSlot, so a failure in the
    // first skips the second.
    ExecutaSlot(this, [&] {
        mostraTitular(favorecido);
        CarregaTerceiros();
    });
}

// An unknown person leaves the panel's fields as they were, but the link is always reloaded. With
// no link, the snapshot is empty and the waiting period shows as not "S" with no agreement.
void TFrmPlanoSaudeEmp::mostraTitular(int favorecido) {
    if (const auto p = CarregaPessoaVida(favorecido))
        PreencheTitular(*p);
    const auto v = VinculoTitular(m_codigo, favorecido);
    m_vinculoTitular = v ? v->carregado : RegistroCarregado();
    Proposta::MostraCarencia(cbcarenciaP, edconvenioP, v && v->carencia == QLatin1String("S"),
                             v ? v->convenio : QString());
}

// A double click only switches the page to TabSheet2.
void TFrmPlanoSaudeEmp::DBGrid4DblClick() {
    PageControl1->setCurrentWidget(TabSheet2);
}

void TFrmPlanoSaudeEmp::DBGrid4Del() {
    if (!podeMexerNasVidas())
        return;
    // A negative row means there is nothing to delete.
    const int linha = Proposta::LinhaParaExcluir(this, DBGrid4, m_titulares);
    if (linha < 0)
        return;
    const PessoaDaLista t = pessoaDaLista(*m_titulares, linha);
    // The link as the list shows it: deleted only while it is still so. Refused, the lists show what
    // another station left.
    if (!ExecutaSlot(this, [&] {
            ExcluiTitularPme(m_codigo, t.favorecido, t.nome, t.cpf, m_ctx,
                             VinculoDaListaTitulares(m_titulares->record(linha)));
            // After a delete the titulares are reloaded and the dependants closed, since their
            // titular may be gone.
            CarregaTitulares();
            m_terceiros->fecha();
        })) {
        // The grid is reread at the row with the same "favorecido", and that row's dependants are
        // reloaded.
        ExecutaSlot(this, [&] {
            ReleGradeNaMesmaLinha(DBGrid4, {QStringLiteral("favorecido")});
            CarregaTerceiros();
        });
        return;
    }
    // Deleting the titular the panel holds drops its code, so Alterar asks for a titular again.
    if (t.favorecido == m_titular) {
        m_titular = 0;
        lbtitular->setText(TextoCodigoProposta(0));
    }
}

void TFrmPlanoSaudeEmp::DBGrid4F12() {
    if (!podeMexerNasVidas())
        return;
    // F12 needs a current titular row.
    const int linha = LinhaAtual(DBGrid4);
    if (linha < 0 || linha >= m_titulares->rowCount())
        return;
    QString codigo;
    // Cancelling the prompt ends here. The typed code goes to ConjugaTerceiroPme as text, with the
    // chosen row's "favorecido".
    if (!Mensagens::pedeTexto(this, QStringLiteral("Digite o Código do Titular"),
                              QStringLiteral("Conjugar Terceiro"), codigo))
        return;
    const int selecionado = m_titulares->valor(linha, QStringLiteral("favorecido")).toInt();
    ResultadoVida r;
    if (!ExecutaSlot(this, [&] { r = ConjugaTerceiroPme(m_codigo, codigo, selecionado); }))
        return;
    // Refused (the link there already, the titular typed no longer one, both perhaps another station's
    // work): the lists show the lives as stored now.
    if (vidaRecusada(r)) {
        ExecutaSlot(this, [&] {
            ReleGradeNaMesmaLinha(DBGrid4, {QStringLiteral("favorecido")});
            CarregaTerceiros();
        });
        return;
    }
    // Once accepted, only the dependants list needs reloading.
    ExecutaSlot(this, [&] { CarregaTerceiros(); });
}

// --- Dependentes panel --------------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::btnovoTClick() {
    if (!podeMexerNasVidas())
        return;
    m_modoTerceiro->ModoEdicao(ControleModo::Edicao::Novo);
    LimpaTerceiro();
    mecpfT->setFocus();
}

void TFrmPlanoSaudeEmp::btcancelarTClick() {
    cancelaVida(m_modoTerceiro, &TFrmPlanoSaudeEmp::LimpaTerceiro);
}

void TFrmPlanoSaudeEmp::btAlterarTClick() {
    if (!podeMexerNasVidas())
        return;
    // Alterar needs a current dependants row, which terceiroDaTela uses when no dependant was
    // shown.
    const int linha = LinhaAtual(DBGrid2);
    if (linha < 0 || linha >= m_terceiros->rowCount()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Dependente"));
        return;
    }
    m_modoTerceiro->ModoEdicao(ControleModo::Edicao::Alteracao);
    mecpfT->setFocus();
}

void TFrmPlanoSaudeEmp::btgravarTClick() {
    if (!m_modoTerceiro->emEdicao() || !podeMexerNasVidas())
        return;
    // Required fields come first, then the field kinds declared in ligaVidas, as for the titular.
    if (!ValidaTerceiro() || !ExecutaSlot(this, [this] { ConfereCampos(P_dadosT); }))
        return;
    // The dependant is saved under the titular currently chosen in DBGrid4, taken from its
    // "codigo" column as CarregaTerceiros takes it.
    const int linhaTitular = LinhaAtual(DBGrid4);
    if (linhaTitular < 0 || linhaTitular >= m_titulares->rowCount()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Titular"));
        return;
    }
    const int titular = m_titulares->valor(linhaTitular, QStringLiteral("codigo")).toInt();
    const bool novo = m_modoTerceiro->edicao() == ControleModo::Edicao::Novo;
    const PessoaVida p = terceiroDaTela();
    // A change needs a dependant code, from the panel or from the list.
    if (!novo && p.codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Dependente"));
        return;
    }
    const VinculoVida v{cbcarenciaT->currentText(), edconvenioT->text(), m_vinculoDependente};
    ResultadoVida r;
    // The company name shown in the dependants' header is passed along with the entry.
    if (!ExecutaSlot(this, [&] {
            r = GravaTerceiroPme(m_codigo, titular, p, v, novo, lbnomeseguradoT->text(), m_ctx);
        }))
        return;
    if (vidaRecusada(r))
        return;
    m_dependente = r.codigo;
    m_dependenteCarregado = r.pessoa;
    m_vinculoDependente = r.vinculo;
    // reabre repeats the list's last query; if the list is still not open afterwards, it is loaded
    // from the current titular instead.
    ExecutaSlot(this, [&] { m_terceiros->reabre(); });
    if (!m_terceiros->aberto())
        ExecutaSlot(this, [&] { CarregaTerceiros(); });
    m_modoTerceiro->voltaConsulta();
    btnovoT->setFocus();
}

void TFrmPlanoSaudeEmp::DBGrid2CellClick() {
    const int linha = Proposta::LinhaEscolhida(DBGrid2, m_terceiros);
    if (linha >= 0)
        mostraDependente(linha);
}

// Fills the panel from the list row itself, not from a fresh read. The loaded-record snapshots
// come from the same row, so a later save receives what was shown.
void TFrmPlanoSaudeEmp::mostraDependente(int linha) {
    const auto v = [&](const char* c) { return m_terceiros->valor(linha, QLatin1String(c)); };
    const QSqlRecord lida = m_terceiros->record(linha);
    m_dependente = v("codigo").toInt();
    m_dependenteCarregado = PessoaDaListaTerceiros(lida);
    m_vinculoDependente = VinculoDaListaTerceiros(lida);
    mecpfT->setText(v("cnpj_cpf").toString());
    // Sql::data turns the column value into a QDate before it is written as text.
    medtnascT->setText(DataParaTexto(Sql::data(v("dtnasc"))));
    ednomeT->setText(v("nome").toString());
    cbsexoT->setCurrentIndex(cbsexoT->findText(textoSexo(v("sexo").toString())));
    cbestcivilT->setCurrentIndex(cbestcivilT->findText(textoEstadoCivil(v("estcivil").toString())));
    edpesoT->setText(v("peso").toString());
    edalturaT->setText(v("altura").toString());
    edmaeT->setText(v("mae").toString());
    edparentesco->setText(v("parentesco").toString());
    Proposta::MostraCarencia(cbcarenciaT, edconvenioT, v("carencia").toString() == QLatin1String("S"),
                             v("convenio").toString());
}

void TFrmPlanoSaudeEmp::DBGrid2Del() {
    if (!podeMexerNasVidas())
        return;
    const int linha = Proposta::LinhaParaExcluir(this, DBGrid2, m_terceiros);
    if (linha < 0)
        return;
    const PessoaDaLista d = pessoaDaLista(*m_terceiros, linha);
    // The link as the list shows it: deleted only while it is still so. Refused, the list shows what is
    // stored now, on the same row.
    if (!ExecutaSlot(this, [&] {
            ExcluiTerceiroPme(m_codigo, d.favorecido, d.codigo, d.nome, d.cpf, m_ctx,
                              VinculoDaListaTerceiros(m_terceiros->record(linha)));
            // After a delete the list is reread with its same query.
            m_terceiros->reabre();
        }))
        ExecutaSlot(this, [&] { ReleGradeNaMesmaLinha(DBGrid2, {QStringLiteral("codigo")}); });
}

// --- Commission anticipation --------------------------------------------------------------------------

void TFrmPlanoSaudeEmp::btcalcularClick() {
    if (!podeMexerNasVidas())
        return;
    // The proposal code is copied once, so each step below works on the proposal that was current
    // at the click.
    const int codigo = m_codigo;
    SituacaoAntecipacaoPme s = SituacaoAntecipacaoPme::NaoLocalizada;
    if (!ExecutaSlot(this, [&] { s = VerificaAntecipacaoPme(codigo); }))
        return;
    // Only Permitida continues; Amil and SemEmpresa end silently, and the other two cases end with
    // a message.
    switch (s) {
    case SituacaoAntecipacaoPme::NaoLocalizada:
        Mensagens::informa(this, QStringLiteral("Proposta não Localizada!"));
        return;
    case SituacaoAntecipacaoPme::Cancelada:
        Mensagens::informa(this, QStringLiteral("Proposta Cancelada ou Declinada"));
        return;
    case SituacaoAntecipacaoPme::Amil:
    case SituacaoAntecipacaoPme::SemEmpresa:
        return;
    case SituacaoAntecipacaoPme::Permitida:
        break;
    }
    // The confirmation is the last step before the anticipation itself, which receives the
    // proposal as loaded in m_carregada.
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Liberação?"), QStringLiteral("Liberar Comissão"),
                             false))
        return;
    // The proposal as the screen shows it: one another station changed since is refused (the amounts
    // credited are what the screen showed), and so is a contract anticipated already.
    ExecutaSlot(this, [&] { AntecipaComissaoPme(codigo, m_ctx, m_carregada); });
}

/*
 * Runs the auto-insurance client screen. A search tab lists clients by code, CPF/CNPJ, name,
 * general text or a vehicle's chassis, and lists vehicles. A register tab edits the chosen client
 * and its vehicles and lists its dossier files. Client rows go from m_modelo through the skeleton
 * m_esq and the field set m_campos into the panel; the client's vehicles come from m_veiculos and
 * the vehicle search from m_consultaVeiculos. Each write is guarded by m_podeGravar (level "5"),
 * and each change or deletion carries the record as it was loaded. m_apoliceSelecionada names the
 * vehicle shown in the panel, and m_veiculoNovo decides whether confirming inserts or changes it.
 */
#include "production/individual_auto/UnitFrmClientesAuto.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "registries/ConsultaF10.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/CamposRegistro.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace CA = ClientesAuto;

namespace {

// Title of the field-validation messages of gravar and confirmarVeiculo.
const char* const kTituloValida = "Erro de Preenchimento de Campo";
// Input mask for the 14 CNPJ digits; ";_" shows blank positions as underscores.
const char* const kMascaraCnpj = "99.999.999/9999-99;_";

// One opener shared by every form, held in a function-local static. It is empty until
// defineAbridor sets it, and then abreDocumento falls back to QDesktopServices.
TFrmClientesAuto::Abridor& abridor() {
    static TFrmClientesAuto::Abridor a;
    return a;
}

// Keeps letters and digits only; for example "ABC-1D23" gives "ABC1D23". Used for the RG issuer
// and the plate.
QString letrasEDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// Only a deductible above a default-constructed Dinheiro is shown; any other value leaves the
// field empty.
QString textoFranquia(const Dinheiro& v) {
    return v > Dinheiro() ? v.formata() : QString();
}

// A one-column record holding just the client code, which is what RetornoConsulta receives for a
// double-click on the vehicle search.
QSqlRecord registroCodigo(int codigo) {
    QSqlRecord r;
    AcrescentaColuna(r, QStringLiteral("codigo"), codigo);
    return r;
}

} // namespace

// --- The form ---------------------------------------------------------------------------------------

void TFrmClientesAuto::defineAbridor(Abridor a) {
    // Replaces the opener for every instance, since it is shared.
    abridor() = std::move(a);
}

TFrmClientesAuto::TFrmClientesAuto(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmClientesAuto"));
    setWindowTitle(QStringLiteral("Clientes Seguros Auto"));
    m_pastaDossie = CA::PastaDossie();
    m_modelo = new ModeloRegistro(this);
    m_veiculos = new ModeloRegistro(this);
    m_consultaVeiculos = new ModeloRegistro(this);
    // Both vehicle models show franquia as a money value.
    for (ModeloRegistro* m : {m_veiculos, m_consultaVeiculos})
        m->defineFormato(QStringLiteral("franquia"), ModeloRegistro::Formato::Valor);
    // Two skeletons: m_esq over the client list and m_esqVeiculos over the vehicle search.
    // m_veiculos, the client's own vehicles, has none.
    m_esq = new EsqueletoRegistro(this, m_modelo);
    m_esqVeiculos = new EsqueletoRegistro(this, m_consultaVeiculos);
    // m_modo is the client skeleton's, so its edit state is the one gravar, cancelar and
    // saiCnpjCpf read.
    m_modo = m_esq->modo();
    montaTela();
    instalaConvencoes();
    // Level "5" writes; any other level views only.
    ExecutaSlot(this, [this] {
        m_podeGravar = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Auto)) == QLatin1Char('5');
    });
    m_modo->AplicaPermissoes(
        TabelaPermissoes(QString::fromLatin1(Acesso::Auto)).nivel(QLatin1Char('5'), Comando::Quatro),
        m_ctx.usuario());
    // BitBtn3, BitBtn4 and the vehicle confirm button are enabled only for a user who may write.
    for (QPushButton* b : {BitBtn3, BitBtn4, btConfirmarV})
        b->setEnabled(m_podeGravar);
    // The vehicle panel opens only through novoVeiculo or alterarVeiculo.
    gbveiculos->setEnabled(false);
    PageControl1->setCurrentWidget(tabConsulta);
    // After a client or vehicle another station changed: the skeleton showed the client as stored now
    // (mostraComoGravado, with the vehicle it showed); nothing is left in edit.
    AoRegistroAlterado(this, [this] {
        mecgc->setReadOnly(false);
        gbveiculos->setEnabled(false);
        m_veiculoNovo = false;
    });
}

TFrmClientesAuto::~TFrmClientesAuto() = default;

void TFrmClientesAuto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The lists are loaded and the search tab prepared on the first show only.
    if (m_exibido)
        return;
    m_exibido = true;
    ExecutaSlot(this, [this] { carregaListas(); });
    PageControl1->setCurrentWidget(tabConsulta);
    rbnome->setChecked(true);
    edpesquisa->setFocus();
}

void TFrmClientesAuto::carregaListas() {
    EncheLista(cbseguradora, ControlePropostas::seguradoras());
    EncheLista(cbvendedor, ControlePropostas::vendedores());
}

// Always returns false, so an exit check can return its result as a refusal. A null campo shows
// the message without moving the focus.
bool TFrmClientesAuto::recusa(QWidget* campo, const QString& mensagem, int icone) {
    if (campo)
        campo->setFocus();
    Mensagens::mostra(this, QStringLiteral("Atenção"), mensagem, Mensagens::Icone(icone));
    return false;
}

void TFrmClientesAuto::mostraCadastro() {
    PageControl1->setCurrentWidget(tabCadastro);
}

// --- Searches ---------------------------------------------------------------------------------------

void TFrmClientesAuto::abreClientes(const CA::ConsultaSql& consulta) {
    m_esq->pesquisaRegistro()->abreComando(consulta.texto, consulta.valores);
}

void TFrmClientesAuto::pesquisa(QAbstractButton* opcao, const QString& texto) {
    // The chassis first finds the owning client's code, then lists that client alone. An unknown
    // chassis leaves the list as it was.
    if (opcao == rbchassi) {
        const std::optional<int> cliente = CA::ClientePorChassi(texto);
        if (cliente)
            abreClientes(CA::ClientePorCodigo(*cliente));
    } else {
        // Any button other than code, CPF/CNPJ or general searches by name.
        const CA::OpcaoCliente o = opcao == rbcodigo  ? CA::OpcaoCliente::Codigo
                                   : opcao == rbcpf   ? CA::OpcaoCliente::CnpjCpf
                                   : opcao == rbgeral ? CA::OpcaoCliente::Geral
                                                      : CA::OpcaoCliente::Nome;
        const std::optional<CA::ConsultaSql> consulta = CA::PesquisaClientes(o, texto);
        if (consulta)
            abreClientes(*consulta);
        else
            m_modelo->fecha(); // a code that is no number finds nobody
    }
    DBGrid1->setFocus();
}

void TFrmClientesAuto::pesquisa() {
    ExecutaSlot(this, [this] { m_esq->pesquisaRegistro()->pesquisa(edpesquisa->text()); });
}

void TFrmClientesAuto::pesquisaVeiculos(QAbstractButton* opcao, const QString& texto) {
    // Any button other than plate, insured name or general searches by vehicle. Unlike the client
    // search, every text opens a query.
    const CA::OpcaoVeiculo o = opcao == rbplaca          ? CA::OpcaoVeiculo::Placa
                               : opcao == rbnomesegurado ? CA::OpcaoVeiculo::NomeSegurado
                               : opcao == rbgeralv       ? CA::OpcaoVeiculo::Geral
                                                         : CA::OpcaoVeiculo::Veiculo;
    const CA::ConsultaSql c = CA::PesquisaVeiculos(o, texto);
    m_consultaVeiculos->abre(c.texto, c.valores);
    DBGrid7->setFocus();
}

void TFrmClientesAuto::pesquisaVeiculos() {
    ExecutaSlot(this, [this] { m_esqVeiculos->pesquisaRegistro()->pesquisa(edpesquisav->text()); });
}

void TFrmClientesAuto::enterClientes() {
    ExecutaSlot(this, [this] {
        RetornoGrade(this, Consulta::ClientesAuto, Gesto::Enter, m_modelo, DBGrid1,
                     [this] { duploCliqueClientes(); });
    });
}

void TFrmClientesAuto::duploCliqueClientes() {
    // Nothing happens on a closed or empty list or with no current row.
    if (!m_modelo->aberto() || m_modelo->rowCount() == 0 || LinhaAtual(DBGrid1) < 0)
        return;
    ExecutaSlot(this, [this] { CarregaClienteAuto(); });
    mostraCadastro();
}

void TFrmClientesAuto::duploCliqueVeiculos() {
    const int linha = LinhaAtual(DBGrid7);
    if (!m_consultaVeiculos->aberto() || linha < 0 || linha >= m_consultaVeiculos->rowCount())
        return;
    const int cliente = m_consultaVeiculos->valor(linha, QStringLiteral("cliente")).toInt();
    ExecutaSlot(this, [&] {
        const QSqlRecord r = registroCodigo(cliente);
        // When RetornoConsulta answers Escrito, the dialog is accepted. Otherwise the vehicle's
        // client is listed alone, loaded and shown.
        if (RetornoConsulta(Consulta::ClientesAuto, Gesto::DuploClique, &r) == RetornoPick::Escrito) {
            accept();
            return;
        }
        abreClientes(CA::ClientePorCodigo(cliente));
        // A vehicle whose client no longer exists lists nobody, so nothing is loaded.
        if (m_modelo->rowCount() == 0)
            return;
        CarregaClienteAuto();
        mostraCadastro();
    });
}

// --- The client panel -------------------------------------------------------------------------------

void TFrmClientesAuto::mascaraCnpjCpf(const QString& digitos) {
    // Up to 11 digits takes the CPF mask and 12 or more the CNPJ mask; for example 11 digits gives
    // CPF and 14 gives CNPJ. No digits clears the mask. The digits are set after the mask so they
    // fill it.
    mecgc->setInputMask(digitos.isEmpty()
                            ? QString()
                            : QString::fromLatin1(digitos.size() < 12 ? kMascaraCpf : kMascaraCnpj));
    mecgc->setText(digitos);
}

void TFrmClientesAuto::CarregaClienteAuto() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QSqlRecord r = m_modelo->record(linha);
    // m_esq keeps r as the loaded record that a later change or deletion carries.
    m_esq->carrega(r);
    const CA::Cliente c = CA::ClienteDoRegistro(r);
    mascaraCnpjCpf(c.cnpjCpf);
    EdCodigo->setText(QString::number(c.codigo));
    m_campos.preenche(r);
    // The placeholder date 30/12/1899 shows as no date.
    medtnasc->setText(DataParaTexto(c.dtnasc));
    medtemissao->setText(DataParaTexto(c.emissaorg));
    // "M" selects index 0, "F" index 1, and anything else leaves no choice.
    cbsexo->setCurrentIndex(c.sexo == QLatin1String("M") ? 0 : c.sexo == QLatin1String("F") ? 1 : -1);
    // The previous vehicle and its selection are dropped before the new client's vehicles are
    // read.
    LimpaVeiculo();
    m_apoliceSelecionada.clear();
    const CA::ConsultaSql v = CA::VeiculosDoCliente(c.codigo);
    m_veiculos->abre(v.texto, v.valores);
    ListaDossie();
}

void TFrmClientesAuto::mostraClienteComoGravado() {
    // Captured before the reload, which clears the selection and may land on another row.
    const QString apolice = m_apoliceSelecionada;
    const QString antes = EdCodigo->text();
    CarregaClienteAuto();
    // The same client again: the vehicle it showed, as stored now.
    if (apolice.isEmpty() || EdCodigo->text() != antes)
        return;
    const int linha = linhaDoVeiculo(apolice);
    if (linha >= 0) {
        PosicionaLinha(DBGrid2, linha);
        carregaVeiculo(linha);
    }
}

// The first row whose policy matches, or -1.
int TFrmClientesAuto::linhaDoVeiculo(const QString& apolice) const {
    for (int i = 0; i < m_veiculos->rowCount(); ++i)
        if (m_veiculos->valor(i, QStringLiteral("apolice")).toString() == apolice)
            return i;
    return -1;
}

void TFrmClientesAuto::LimpaClienteAuto() {
    // Empties the skeleton, the fields, the mask and the code. The vehicle fields are cleared
    // separately by LimpaVeiculo.
    m_esq->esvazia();
    mecgc->setInputMask(QString());
    m_campos.limpa();
    for (QLineEdit* e : {mecgc, EdCodigo})
        e->clear();
}

void TFrmClientesAuto::LimpaVeiculo() {
    // A default RegistroCarregado means no vehicle is loaded for a change or deletion to carry.
    m_veiculoCarregado = RegistroCarregado();
    for (QLineEdit* e : {meplaca, edchassi, edmodelo, edapolice, edfranquia, meinicio, metermino})
        e->clear();
    cbvendedor->setEditText(QString());
    cbseguradora->setEditText(QString());
}

CA::Cliente TFrmClientesAuto::clienteTela() const {
    // Starts from m_campos' record and overrides what the panel handles itself: the code, the
    // CPF/CNPJ digits only, both dates, the first letter of the chosen sex, the issuer's letters
    // and digits, and the skeleton's loaded record.
    CA::Cliente c = CA::ClienteDoRegistro(m_campos.registro());
    c.codigo = EdCodigo->text().toInt();
    c.cnpjCpf = Digitos(mecgc->text());
    c.dtnasc = TextoParaData(medtnasc->text());
    c.emissaorg = TextoParaData(medtemissao->text());
    c.sexo = cbsexo->currentText().left(1);
    c.orgaorg = letrasEDigitos(meorgao->text());
    c.carregado = m_esq->carregado();
    return c;
}

void TFrmClientesAuto::fechaEdicaoCliente() {
    // Reopens the CPF/CNPJ field, which alterar() locks, before returning to query mode.
    mecgc->setReadOnly(false);
    m_modo->voltaConsulta();
}

void TFrmClientesAuto::novo() {
    if (!m_podeGravar)
        return;
    LimpaClienteAuto();
    LimpaVeiculo();
    mecgc->setReadOnly(false);
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    mostraCadastro();
    mecgc->setFocus();
}

void TFrmClientesAuto::alterar() {
    if (!m_podeGravar)
        return;
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Cliente"));
        return;
    }
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    // The change finds the row by its CPF/CNPJ: the number stays as it is.
    mecgc->setReadOnly(true);
    mostraCadastro();
    ednome->setFocus();
}

void TFrmClientesAuto::gravar() {
    // Works only in edit mode. A refused check focuses the field that Recusa names by index.
    if (!m_podeGravar || !m_modo->emEdicao())
        return;
    const CA::Cliente c = clienteTela();
    if (const std::optional<CA::Recusa> r = CA::ValidaClienteAuto(c)) {
        // Indexed by r->campo, so this order must match the field numbering of ValidaClienteAuto's
        // refusals, mecgc first.
        QWidget* campos[] = {mecgc,    ednome, EdEndereco, EdBairro, EdCidade,
                             cbestado, mecep,  medtnasc,   cbsexo};
        campos[int(r->campo)]->setFocus();
        Mensagens::mostra(this, QString::fromUtf8(kTituloValida), r->mensagem, Mensagens::Icone::Erro);
        return;
    }
    // A date the exit check refused is not saved as blank.
    for (QLineEdit* d : {medtnasc, medtemissao})
        if (!isBlankDate(d->text()) && !ValidaDataCampo(d))
            return;
    const bool novo = m_modo->edicao() == ControleModo::Edicao::Novo;
    ExecutaSlot(this, [&] {
        if (novo) {
            int codigo = 0;
            // A CPF/CNPJ already stored refuses the insert and keeps the edit open.
            if (CA::InsereClienteAuto(c, m_ctx.usuario(), &codigo) == CA::Gravacao::JaCadastrado) {
                Mensagens::informa(this, CA::MsgJaCadastrado);
                mecgc->setFocus();
                return;
            }
            // The list then holds the new client; the panel shows its code once loaded from it.
            abreClientes(*CA::PesquisaClientes(CA::OpcaoCliente::CnpjCpf, c.cnpjCpf));
        } else {
            RegistroCarregado gravado;
            // Only a failed update is refused; gravado receives the client as stored by the
            // change.
            if (CA::AlteraClienteAuto(c, m_ctx.usuario(), &gravado) == CA::Gravacao::FalhaAtualizacao) {
                Mensagens::informa(this, CA::MsgErroAtualizar);
                return;
            }
            // The panel keeps what was typed: what it holds as loaded is the client as the change left it.
            m_esq->recarrega(gravado);
            ExecutaSlot(this, [this] { m_modelo->reabre(); });
        }
        // Reached only after a successful insert or change; a refusal has already returned and
        // left the edit open.
        fechaEdicaoCliente();
    });
}

void TFrmClientesAuto::excluir() {
    if (!m_podeGravar)
        return;
    if (EdCodigo->text().isEmpty()) {
        Mensagens::informa(this, QStringLiteral("Selecione um Cliente"));
        PageControl1->setCurrentWidget(tabConsulta);
        edpesquisa->setFocus();
        return;
    }
    const CA::Cliente c = clienteTela();
    const auto emUso = [this] {
        Mensagens::aviso(this, QStringLiteral("Cliente com Movimentação de Seguros"));
    };
    ExecutaSlot(this, [&] {
        // A client with insurance movement is refused before the question is even asked.
        if (CA::ClienteAutoComMovimentacao(c.codigo))
            return emUso();
        const int r = Mensagens::mostra(
            this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
            Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
        if (r != Mensagens::Sim)
            return;
        // A false from ExcluiClienteAuto is reported with the same movement warning, and the panel
        // keeps the client.
        if (!CA::ExcluiClienteAuto(c, m_ctx.usuario()))
            return emUso();
        // After a deletion the list is read again, and the panel, the vehicles and the dossier are
        // emptied.
        if (m_modelo->aberto())
            m_modelo->reabre();
        LimpaClienteAuto();
        LimpaVeiculo();
        m_veiculos->fecha();
        ListBox1->clear();
    });
}

void TFrmClientesAuto::relatorio() {
    // The report needs a loaded client code.
    if (EdCodigo->text().isEmpty()) {
        Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Escolha um Cliente"),
                          Mensagens::Icone::Erro);
        return;
    }
    ExecutaSlot(this, [this] {
        const Relatorio::Documento doc =
            DefinicaoFichaClienteAuto().monta(LinhasFichaClienteAuto(EdCodigo->text().toInt()));
        Relatorio::visualiza(doc, this);
    });
}

void TFrmClientesAuto::cancelar() {
    if (m_modo->emEdicao())
        fechaEdicaoCliente(); // the panel keeps what it shows
    else
        close();
}

// Always answers true. A repeated CPF/CNPJ loads the stored client and ends the edit instead of
// refusing the exit.
bool TFrmClientesAuto::saiCnpjCpf() {
    const QString digitos = Digitos(mecgc->text());
    if (digitos.isEmpty())
        return true;
    // The lookup runs only for a new client whose name is still empty.
    if (ednome->text().isEmpty() && m_modo->edicao() == ControleModo::Edicao::Novo) {
        std::optional<int> existe;
        // When ExecutaSlot returns false, the exit is allowed and the digits are left unmasked.
        if (!ExecutaSlot(this, [&] { existe = CA::ClientePorCnpjCpf(digitos); }))
            return true;
        if (existe) {
            ExecutaSlot(this, [&] {
                abreClientes(*CA::PesquisaClientes(CA::OpcaoCliente::CnpjCpf, digitos));
                CarregaClienteAuto();
            });
            MensagemSimples(this, CA::MsgJaCadastrado);
            fechaEdicaoCliente();
            return true;
        }
    }
    mascaraCnpjCpf(digitos);
    return true;
}

// --- Vehicles ---------------------------------------------------------------------------------------

void TFrmClientesAuto::novoVeiculo() {
    if (!m_podeGravar)
        return;
    // A vehicle needs a stored client; otherwise the focus goes to the skeleton's new button.
    if (EdCodigo->text().isEmpty()) {
        recusa(m_esq->botao("btnovo"), QStringLiteral("Insira um Novo Cliente"), int(Mensagens::Icone::Erro));
        return;
    }
    gbveiculos->setEnabled(true);
    LimpaVeiculo();
    m_veiculoNovo = true;
    edapolice->setFocus();
}

void TFrmClientesAuto::alterarVeiculo() {
    if (!m_podeGravar)
        return;
    // Requires both a policy in the panel and one selected from the list.
    if (edapolice->text().isEmpty() || m_apoliceSelecionada.isEmpty()) {
        recusa(DBGrid2, QStringLiteral("Clique numa Apólice para Alterar o Registro"),
               int(Mensagens::Icone::Erro));
        return;
    }
    gbveiculos->setEnabled(true);
    m_veiculoNovo = false;
    edapolice->setFocus();
}

void TFrmClientesAuto::carregaVeiculo(int linha) {
    if (!m_veiculos->aberto() || linha < 0 || linha >= m_veiculos->rowCount())
        return;
    // The list's row as loaded, with its client, until the vehicle is read again: a vehicle gone since is
    // not deleted as if it were there.
    QSqlRecord listado = m_veiculos->record(linha);
    // The client code is added so the record carries both key columns of segurosauto, cliente and
    // apolice.
    AcrescentaColuna(listado, QStringLiteral("cliente"), EdCodigo->text().toInt());
    m_veiculoCarregado = RegistroCarregado(QStringLiteral("segurosauto"),
                                           {QStringLiteral("cliente"), QStringLiteral("apolice")}, listado);
    ExecutaSlot(this, [&] {
        const QString apolice = m_veiculos->valor(linha, QStringLiteral("apolice")).toString();
        const std::optional<CA::Veiculo> v = CA::LeVeiculo(EdCodigo->text().toInt(), apolice);
        // A vehicle no longer stored leaves the list's row as the loaded record.
        if (!v)
            return;
        meplaca->setText(v->placa);
        edchassi->setText(v->chassi);
        edmodelo->setText(v->modelo);
        edapolice->setText(v->apolice);
        edfranquia->setText(textoFranquia(v->franquia));
        m_veiculoCarregado = v->carregado;
        meinicio->setText(DataParaTexto(v->inicio));
        metermino->setText(DataParaTexto(v->termino));
        // The names of the row just read, which is what a change compares with.
        cbvendedor->setEditText(v->nomeVendedor);
        cbseguradora->setEditText(v->nomeSeguradora);
        m_apoliceSelecionada = v->apolice;
        // The list's line shows the vehicle as the panel does: read again, on that vehicle, when another
        // station changed it since the list was read.
        const QSqlRecord naLista = m_veiculos->record(linha);
        // Any column that differs between the list and the record just read reopens the list once,
        // then re-selects the vehicle by policy, since its row may have moved.
        for (int i = 0; i < naLista.count(); ++i)
            if (!MesmoValorLido(naLista.value(i), v->carregado.valor(naLista.fieldName(i)))) {
                m_veiculos->reabre();
                const int atual = linhaDoVeiculo(v->apolice);
                if (atual >= 0)
                    PosicionaLinha(DBGrid2, atual);
                break;
            }
    });
}

void TFrmClientesAuto::confirmarVeiculo() {
    if (!m_podeGravar || !gbveiculos->isEnabled())
        return;
    // Every field but the plate is needed: the first one empty, in the order of the screen, is named.
    const struct {
        QWidget* campo;
        bool vazio;
        const char* mensagem;
    } obrigatorios[] = {
        {edapolice, edapolice->text().trimmed().isEmpty(), "Apólice do Veículo Deve Ser Preenchida"},
        {edchassi, edchassi->text().trimmed().isEmpty(), "Chassi do Veículo Deve Ser Preenchido"},
        {edmodelo, edmodelo->text().trimmed().isEmpty(), "Modelo do Veículo Deve Ser Preenchido"},
        {edfranquia, edfranquia->text().trimmed().isEmpty(), "Franquia do Veículo Deve Ser Preenchida"},
        {meinicio, isBlankDate(meinicio->text()), "Início da Vigência do Veículo Deve Ser Preenchido"},
        {metermino, isBlankDate(metermino->text()), "Término da Vigência do Veículo Deve Ser Preenchido"},
        {cbvendedor, cbvendedor->currentText().trimmed().isEmpty(),
         "Vendedor do Veículo Deve Ser Preenchido"},
        {cbseguradora, cbseguradora->currentText().trimmed().isEmpty(),
         "Seguradora do Veículo Deve Ser Preenchida"},
    };
    for (const auto& o : obrigatorios)
        if (o.vazio) {
            o.campo->setFocus();
            Mensagens::mostra(this, QString::fromUtf8(kTituloValida), QString::fromUtf8(o.mensagem),
                              Mensagens::Icone::Erro);
            return;
        }
    // Every value checked before anything is written.
    if (!ValidaDataCampo(meinicio) || !ValidaDataCampo(metermino))
        return;
    VariantePeriodo vigencia;
    // ValidaPeriodo refuses an end date earlier than the start with this message.
    vigencia.mensagem = QStringLiteral("Data inferior à data inicial!!");
    if (!ValidaPeriodo(meinicio, metermino, vigencia))
        return;
    // The deductible must pass as a value here, because below an unparsable text would become a
    // default Dinheiro.
    if (!FormataValorCampo(edfranquia))
        return;
    ExecutaSlot(this, [&] {
        // Names become codes; a name with no match refuses with the focus on its list.
        const std::optional<int> vendedor = ControlePropostas::codigoVendedor(cbvendedor->currentText());
        if (!vendedor) {
            recusa(cbvendedor, QStringLiteral("Vendedor(a) não Localizado(a)"),
                   int(Mensagens::Icone::Informacao));
            return;
        }
        const std::optional<int> seguradora =
            ControlePropostas::codigoSeguradora(cbseguradora->currentText());
        if (!seguradora) {
            recusa(cbseguradora, QStringLiteral("Seguradora não Localizada"),
                   int(Mensagens::Icone::Informacao));
            return;
        }
        // What the fields' kinds refuse (an incomplete plate), before anything is written.
        ConfereCampos(gbveiculos);
        CA::Veiculo v;
        v.cliente = EdCodigo->text().toInt();
        v.apolice = edapolice->text();
        v.placa = letrasEDigitos(meplaca->text());
        v.chassi = edchassi->text();
        v.modelo = edmodelo->text();
        v.franquia = Dinheiro::deTexto(edfranquia->text()).value_or(Dinheiro());
        v.inicio = TextoParaData(meinicio->text());
        v.termino = TextoParaData(metermino->text());
        v.vendedor = *vendedor;
        v.seguradora = *seguradora;
        // Only a change carries the loaded record; an insert has nothing to compare with.
        if (!m_veiculoNovo)
            v.carregado = m_veiculoCarregado;
        // A change is addressed by the previously selected policy, passed beside the new number in
        // v.
        const bool gravado = m_veiculoNovo ? CA::InsereVeiculo(v, m_ctx.usuario())
                                           : CA::AlteraVeiculo(v, m_apoliceSelecionada, m_ctx.usuario());
        // Any failed write is reported as a policy already registered, with the focus on the
        // policy field.
        if (!gravado) {
            recusa(edapolice, CA::MsgApoliceCadastrada, int(Mensagens::Icone::Aviso));
            return;
        }
        gbveiculos->setEnabled(false);
        m_apoliceSelecionada.clear();
        m_veiculos->reabre();
        LimpaVeiculo();
        m_esq->botao("btnovo")->setFocus();
    });
}

void TFrmClientesAuto::excluiVeiculo(int linha) {
    if (!m_podeGravar || !m_veiculos->aberto() || linha < 0 || linha >= m_veiculos->rowCount())
        return;
    // The vehicle of the line clicked: the list may be read again when the panel takes it.
    const QString apolice = m_veiculos->valor(linha, QStringLiteral("apolice")).toString();
    // Loading refreshes the fields and m_veiculoCarregado, which the deletion below sends.
    carregaVeiculo(linha);
    const int r =
        Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar);
    if (r != Mensagens::Sim)
        return;
    ExecutaSlot(this, [&] {
        // After the deletion call, the panel is cleared and the list read again.
        CA::ExclusaoVeiculo e;
        e.cliente = EdCodigo->text().toInt();
        e.apolice = apolice;
        e.nomeCliente = ednome->text();
        e.franquia = Dinheiro::deTexto(edfranquia->text()).value_or(Dinheiro());
        e.placa = letrasEDigitos(meplaca->text());
        e.seguradora = cbseguradora->currentText();
        e.vendedor = cbvendedor->currentText();
        e.carregado = m_veiculoCarregado;
        CA::ExcluiVeiculo(e, m_ctx.usuario());
        LimpaVeiculo();
        m_apoliceSelecionada.clear();
        m_veiculos->reabre();
    });
}

bool TFrmClientesAuto::saiApolice() {
    const QString apolice = edapolice->text();
    if (apolice.isEmpty())
        return true;
    ExecutaSlot(this, [&] {
        // A stored policy with that number fills in the insurer, seller and model. The exit is
        // never refused.
        if (const std::optional<CA::ApoliceAuto> a = CA::ApolicePorNumero(apolice)) {
            cbseguradora->setEditText(a->seguradora);
            cbvendedor->setEditText(a->vendedor);
            edmodelo->setText(a->veiculo);
        }
    });
    return true;
}

bool TFrmClientesAuto::saiVendedor() {
    return saiCadastro(cbvendedor, ControlePropostas::codigoVendedor,
                       QStringLiteral("Vendedor(a) não Localizado(a)"));
}

bool TFrmClientesAuto::saiSeguradora() {
    return saiCadastro(cbseguradora, ControlePropostas::codigoSeguradora,
                       QStringLiteral("Seguradora não Localizada"));
}

bool TFrmClientesAuto::saiCadastro(QComboBox* lista, std::optional<int> (*busca)(const QString&),
                                   const QString& mensagem) {
    // Empty text passes; otherwise the name has to resolve to a code through busca, or recusa
    // refuses the exit.
    const QString t = lista->currentText();
    if (t.isEmpty())
        return true;
    return ExecutaSlotOu(this, true, [&] {
        if (busca(t))
            return true;
        return recusa(lista, mensagem, int(Mensagens::Icone::Informacao));
    });
}

bool TFrmClientesAuto::saiUltimoCampoVeiculo() {
    // Leaving the last field by keyboard jumps to the enabled confirm button; a mouse click keeps
    // the focus where it was clicked.
    if (m_conv->razaoSaida() != Qt::MouseFocusReason && btConfirmarV->isEnabled())
        btConfirmarV->setFocus();
    return true;
}

// --- Dossier ----------------------------------------------------------------------------------------

void TFrmClientesAuto::ListaDossie() {
    // The list is cleared and shown first, so a client without a code leaves it empty.
    ListBox1->clear();
    ListBox1->setVisible(true);
    const int codigo = EdCodigo->text().toInt();
    if (EdCodigo->text().isEmpty())
        return;
    ListBox1->addItems(CA::ListaDossie(m_pastaDossie, codigo));
}

void TFrmClientesAuto::abreDocumento(const QString& nome) {
    if (nome.isEmpty())
        return;
    // The name is resolved inside the dossier folder. If the open fails, the warning names the
    // full path.
    const QString caminho = QDir(m_pastaDossie).absoluteFilePath(nome);
    const QUrl url = QUrl::fromLocalFile(caminho);
    const bool aberto = abridor() ? abridor()(url) : QDesktopServices::openUrl(url);
    if (!aberto)
        Mensagens::aviso(this, QStringLiteral("Não foi possível abrir o documento %1").arg(caminho));
}

/*
 * Builds the dependant tab: a header strip mirroring the holder, a data panel and the dependant
 * list. It runs the tab's own mode in m_modoTerceiro, and estadoTerceiros derives the buttons and
 * the panel from that mode and podeEditar. A list click copies the row into the panel along with
 * the person and link records, which GravarTerceiro sends with the save; limpaTerceiro resets all
 * of them together. Every save or delete rereads the list for m_codigo through abreTerceiros.
 * AlterarCpf works on the search list, changing the CPF typed in the search box to a new one.
 */
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The "Terceiro(s)" tab of the individual proposal screen (the dependants of the proposal, with their
// own new/change mode) and the search list's "Alterar C.P.F.".

namespace {

// Formats a CPF of 11 digits or more as "123.456.789-01" from "12345678901". Digits past the
// eleventh are dropped, and shorter text is returned unchanged.
QString textoCpf(const QString& cpf) {
    if (cpf.size() < 11)
        return cpf;
    return cpf.left(3) + QLatin1Char('.') + cpf.mid(3, 3) + QLatin1Char('.') + cpf.mid(6, 3) +
           QLatin1Char('-') + cpf.mid(9, 2);
}

} // namespace

void TFrmPlanoSaudeInd::montaTerceiros() {
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Terceiro(s)"));
    auto* l = new QVBoxLayout(TabSheet1);

    auto* cab = new QFrame(TabSheet1);
    Proposta::PintaFaixa(cab);
    auto* lc = new QHBoxLayout(cab);
    lc->addWidget(new QLabel(QStringLiteral("CPF:"), cab));
    lbcnpjT = new QLabel(cab);
    lbcnpjT->setObjectName(QStringLiteral("lbcnpjT"));
    lc->addWidget(lbcnpjT);
    lc->addWidget(new QLabel(QStringLiteral("Nome:"), cab));
    lbnomeseguradoT = new QLabel(cab);
    lbnomeseguradoT->setObjectName(QStringLiteral("lbnomeseguradoT"));
    lc->addWidget(lbnomeseguradoT, 1);
    lc->addWidget(new QLabel(QStringLiteral("Proposta:"), cab));
    lbpropostaT = new QLabel(cab);
    lbpropostaT->setObjectName(QStringLiteral("lbpropostaT"));
    lc->addWidget(lbpropostaT);
    // None of these buttons becomes the dialog's default button when it takes focus.
    const auto botao = [&](const QString& rotulo) {
        auto* b = new QPushButton(rotulo, cab);
        b->setAutoDefault(false);
        lc->addWidget(b);
        return b;
    };
    btnovoT = botao(QStringLiteral("Novo"));
    btgravarT = botao(QStringLiteral("Gravar"));
    // Gravar starts disabled because the tab opens in Consulta.
    btgravarT->setEnabled(false);
    btAlterarT = botao(QStringLiteral("Alterar"));
    btcancelarT = botao(QStringLiteral("Sair"));
    btcancelarT->setFocusPolicy(Qt::NoFocus);
    l->addWidget(cab);

    P_dadosT = new QFrame(TabSheet1);
    P_dadosT->setObjectName(QStringLiteral("P_dadosT"));
    auto* g = new QGridLayout(P_dadosT);
    mecpfT = new QLineEdit(P_dadosT);
    mecpfT->setInputMask(QString::fromLatin1(kMascaraCpf));
    g->addWidget(new QLabel(QStringLiteral("CPF"), P_dadosT), 0, 0);
    g->addWidget(mecpfT, 0, 1);
    ednomeT = Proposta::Texto(P_dadosT, 70);
    g->addWidget(new QLabel(QStringLiteral("Nome"), P_dadosT), 0, 2);
    g->addWidget(ednomeT, 0, 3, 1, 3);
    cbsexoT = Proposta::Lista(P_dadosT, false);
    cbsexoT->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    // Sexo starts with no choice, while Carência starts at "NÃO".
    cbsexoT->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("Sexo"), P_dadosT), 1, 0);
    g->addWidget(cbsexoT, 1, 1);
    medtnascT = new QLineEdit(P_dadosT);
    g->addWidget(new QLabel(QStringLiteral("Data Nasc"), P_dadosT), 1, 2);
    g->addWidget(medtnascT, 1, 3);
    edmaeT = Proposta::Texto(P_dadosT, 50);
    g->addWidget(new QLabel(QStringLiteral("Nome da Mãe"), P_dadosT), 2, 0);
    g->addWidget(edmaeT, 2, 1, 1, 3);
    edparentesco = Proposta::Texto(P_dadosT, 15);
    g->addWidget(new QLabel(QStringLiteral("Parentesco"), P_dadosT), 2, 4);
    g->addWidget(edparentesco, 2, 5);
    cbcarenciaT = Proposta::Lista(P_dadosT, false);
    cbcarenciaT->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    cbcarenciaT->setCurrentIndex(0);
    g->addWidget(new QLabel(QStringLiteral("Carência"), P_dadosT), 3, 0);
    g->addWidget(cbcarenciaT, 3, 1);
    edconvenioT = Proposta::Texto(P_dadosT, 20, false);
    Minusculas(edconvenioT);
    g->addWidget(new QLabel(QStringLiteral("Convênio"), P_dadosT), 3, 2);
    g->addWidget(edconvenioT, 3, 3);
    // The panel stays disabled until Novo or Alterar switches the mode.
    P_dadosT->setEnabled(false);
    l->addWidget(P_dadosT);

    DBGrid2 = new QTableView(TabSheet1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Pressione DEL para Excluir o Registro"));
    l->addWidget(DBGrid2, 1);
}

void TFrmPlanoSaudeInd::estadoTerceiros() {
    // Every editing control also requires podeEditar, while BitBtn2 and the "Alterar C.P.F."
    // action follow podeEditar alone.
    const bool editando = m_modoTerceiro != ModoTerceiro::Consulta;
    const bool pode = podeEditar();
    btnovoT->setEnabled(!editando && pode);
    btAlterarT->setEnabled(!editando && pode);
    btgravarT->setEnabled(editando && pode);
    P_dadosT->setEnabled(editando && pode);
    // While editing, the exit button cancels the mode instead of closing the form.
    btcancelarT->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Sair"));
    BitBtn2->setEnabled(pode);
    m_acaoAlterarCpf->setEnabled(pode);
}

void TFrmPlanoSaudeInd::limpaTerceiro() {
    // Carência and Convênio are left as they are. The dependant code and both loaded records are
    // reset, so the next save counts as a new dependant.
    for (QLineEdit* e : {mecpfT, medtnascT, ednomeT, edmaeT, edparentesco})
        e->clear();
    cbsexoT->setCurrentIndex(-1);
    m_terceiroCodigo = 0;
    m_terceiroCarregado = RegistroCarregado();
    m_vinculoTerceiro = RegistroCarregado();
}

void TFrmPlanoSaudeInd::cabecalhoTerceiros() {
    // With no proposal loaded the header is emptied. Otherwise it copies the holder's CPF
    // (formatted), name and proposal number from the Segurado tab.
    if (m_codigo <= 0) {
        lbcnpjT->clear();
        lbnomeseguradoT->clear();
        lbpropostaT->clear();
        return;
    }
    lbcnpjT->setText(textoCpf(Digitos(mecpf->text())));
    lbnomeseguradoT->setText(ednomeS->text());
    lbpropostaT->setText(edproposta->text());
}

void TFrmPlanoSaudeInd::abreTerceiros() {
    // The list always follows m_codigo, the proposal currently loaded.
    const ComandoTerceirosInd c = SqlTerceirosDaProposta(m_codigo);
    m_terceiros->abre(c.texto, c.valores);
}

// --- Dependants -----------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::NovoTerceiro() {
    if (!podeEditar())
        return;
    m_modoTerceiro = ModoTerceiro::Novo;
    // Carência and Convênio keep what they hold.
    limpaTerceiro();
    estadoTerceiros();
    mecpfT->setFocus();
}

void TFrmPlanoSaudeInd::AlterarTerceiro() {
    if (!podeEditar())
        return;
    // Alteration needs a dependant picked from the list first, and the panel keeps the values that
    // pick loaded.
    if (m_terceiroCodigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    m_modoTerceiro = ModoTerceiro::Alteracao;
    estadoTerceiros();
    mecpfT->setFocus();
}

void TFrmPlanoSaudeInd::SairTerceiro() {
    // In Consulta the button closes the whole form. While editing, it drops the mode and empties
    // the panel.
    if (m_modoTerceiro == ModoTerceiro::Consulta) {
        close();
        return;
    }
    m_modoTerceiro = ModoTerceiro::Consulta;
    limpaTerceiro();
    estadoTerceiros();
}

void TFrmPlanoSaudeInd::DBGrid2Click(int linha) {
    // Clicks outside the list's rows are ignored.
    if (linha < 0 || linha >= m_terceiros->rowCount())
        return;
    const auto v = [&](const char* coluna) { return m_terceiros->valor(linha, QLatin1String(coluna)); };
    m_terceiroCodigo = v("codigo").toInt();
    // The person as the row holds it is kept for the save, along with the dependant's link to the
    // proposal.
    m_terceiroCarregado = PessoaCarregada(m_terceiros->record(linha));
    m_vinculoTerceiro = VinculoDaListaInd(m_terceiros->record(linha)).soColunas({});
    mecpfT->setText(v("cnpj_cpf").toString());
    medtnascT->setText(DataParaTexto(Sql::data(v("dtnasc"))));
    ednomeT->setText(v("nome").toString());
    // The stored sex is turned into the combo's wording. A value that matches no item leaves the
    // combo empty.
    cbsexoT->setCurrentIndex(cbsexoT->findText(TextoSexo(v("sexo").toString())));
    edmaeT->setText(v("mae").toString());
    edparentesco->setText(v("parentesco").toString());
    // Carência counts as "SIM" only for a stored "S", and the convênio text is shown with it.
    Proposta::MostraCarencia(cbcarenciaT, edconvenioT, v("carencia").toString() == QLatin1String("S"),
                             v("convenio").toString());
}

bool TFrmPlanoSaudeInd::saiCpfTerceiro() {
    // When a person with the typed CPF is found, the name, birth date, sex, mother and
    // relationship are filled from it. Carência and Convênio keep their values.
    return Proposta::SaiCpf(this, mecpfT, ednomeT, [this](const QString& cpf) {
        if (const auto t = LocalizaTerceiroPorCpf(cpf)) {
            mecpfT->setText(t->cpf);
            medtnascT->setText(t->dtnasc);
            ednomeT->setText(t->nome);
            cbsexoT->setCurrentIndex(cbsexoT->findText(t->sexo));
            edmaeT->setText(t->mae);
            edparentesco->setText(t->parentesco);
        }
    });
}

void TFrmPlanoSaudeInd::GravarTerceiro() {
    if (m_modoTerceiro == ModoTerceiro::Consulta || !podeEditar())
        return;
    // A dependant can only be saved under a loaded proposal.
    if (m_codigo <= 0) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    TerceiroInd t;
    t.codigo = m_terceiroCodigo;
    t.cpf = Digitos(mecpfT->text());
    t.nome = ednomeT->text();
    t.sexo = cbsexoT->currentText();
    t.dtnasc = medtnascT->text();
    t.mae = edmaeT->text();
    t.parentesco = edparentesco->text();
    t.carencia = cbcarenciaT->currentText();
    t.convenio = edconvenioT->text();
    t.carregado = m_terceiroCarregado;
    t.vinculo = m_vinculoTerceiro;
    // The proposal number is taken from the header label, which cabecalhoTerceiros filled.
    t.proposta = lbpropostaT->text();
    CampoTerceiro campo = CampoTerceiro::Nenhum;
    const QString falta = ValidaTerceiro(t, &campo);
    if (!falta.isEmpty()) {
        // The focus goes to the field ValidaTerceiro names, and any field other than birth date,
        // name or sex sends it to Parentesco.
        QWidget* w = campo == CampoTerceiro::DtNasc ? static_cast<QWidget*>(medtnascT)
                     : campo == CampoTerceiro::Nome ? static_cast<QWidget*>(ednomeT)
                     : campo == CampoTerceiro::Sexo ? static_cast<QWidget*>(cbsexoT)
                                                    : static_cast<QWidget*>(edparentesco);
        w->setFocus();
        Mensagens::erro(this, falta, QStringLiteral("Erro de Preenchimento de Campo"));
        return;
    }
    // What the fields' kinds refuse: a date that is none ("Data Inválida!"), a birth after today.
    if (!ExecutaSlot(this, [this] { ConfereCampos(P_dadosT); }))
        return;
    // Novo includes the dependant, while Alteração changes it and returns the record as stored in
    // gravado.
    ResultadoTerceiro r = ResultadoTerceiro::SemProposta;
    RegistroCarregado gravado;
    if (!ExecutaSlot(this, [&] {
            r = m_modoTerceiro == ModoTerceiro::Novo ? IncluiTerceiro(m_codigo, t, m_ctx)
                                                     : AlteraTerceiro(m_codigo, t, m_ctx, &gravado);
        }))
        return;
    if (r == ResultadoTerceiro::JaIncluido) {
        Mensagens::informa(this, QStringLiteral("Terceiro já Incluído na Proposta!"));
        return;
    }
    // Any result other than JaIncluido or Gravado gets the "Selecione um Registro" message.
    if (r != ResultadoTerceiro::Gravado) {
        Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
        return;
    }
    // After a change, the loaded person becomes what this save stored, so a further change starts
    // from it.
    if (m_modoTerceiro == ModoTerceiro::Alteracao)
        m_terceiroCarregado = gravado;
    ExecutaSlot(this, [&] { abreTerceiros(); });
    // The panel keeps the saved values and only the mode returns to Consulta.
    m_modoTerceiro = ModoTerceiro::Consulta;
    estadoTerceiros();
    if (btnovoT->isEnabled())
        btnovoT->setFocus();
}

void TFrmPlanoSaudeInd::ExcluiTerceiroDaLista() {
    if (!podeEditar())
        return;
    // A negative row means nothing was chosen or the deletion was declined.
    const int linha = Proposta::LinhaParaExcluir(this, DBGrid2, m_terceiros);
    if (linha < 0)
        return;
    // The link as the list shows it: deleted only while it is still so. Refused, the list shows what is
    // stored now, on the same row.
    if (!ExecutaSlot(this, [&] {
            ExcluiTerceiro(VinculoDaListaInd(m_terceiros->record(linha)), m_ctx);
            abreTerceiros();
        }))
        ExecutaSlot(this, [&] {
            // The reread returns to the row with the same seguro, favorecido and codigo.
            ReleGradeNaMesmaLinha(
                DBGrid2, {QStringLiteral("seguro"), QStringLiteral("favorecido"), QStringLiteral("codigo")});
        });
}

// --- CPF change ---------------------------------------------------------------------------------------

void TFrmPlanoSaudeInd::AlterarCpf() {
    if (!podeEditar())
        return;
    const QString antigo = edpesquisa->text();
    // Acts only when the search is by CPF, the search text holds the old CPF and the list has at
    // least one row.
    if (!rbcnpj->isChecked() || antigo.isEmpty() || m_seguros->rowCount() == 0)
        return;
    if (!Mensagens::pergunta(this, QStringLiteral("Confirma Operação?"), QStringLiteral("Alterar C.P.F."),
                             false))
        return;
    bool existe = false;
    // The change stops silently when no person has the old CPF or the lookup fails.
    if (!ExecutaSlot(this, [&] { existe = PessoaComCpf(antigo); }) || !existe)
        return;
    QString novo;
    if (!Mensagens::pedeTexto(this, QStringLiteral("Digite o Número do CPF (Somente os números)"),
                              QStringLiteral("Alterar C.P.F"), novo))
        return;
    novo = novo.trimmed();
    // Only the trimmed text's length is enforced. A failed CPF check digit just asks whether to
    // proceed.
    if (!CpfComOnzeDigitos(novo)) {
        Mensagens::informa(this, QStringLiteral("C.P.F. deve ter 11 dígitos"));
        return;
    }
    if (!ValidaCPF(novo) &&
        !Mensagens::pergunta(this, QStringLiteral("Deseja Prosseguir?"), QStringLiteral("C.P.F. inválido")))
        return;
    // The name comes from the selected row, or from the first row when none is selected.
    const int linha = std::max(0, LinhaAtual(DBGrid1));
    const QString nome = m_seguros->valor(linha, QStringLiteral("nomesegurado")).toString();
    ResultadoCpf r = ResultadoCpf::SemPessoa;
    if (!ExecutaSlot(this, [&] { r = AlteraCpfSegurado(antigo, novo, nome, m_ctx); }))
        return;
    if (r == ResultadoCpf::JaCadastrado) {
        Mensagens::informa(this, QStringLiteral("C.P.F. já Cadastrado"));
        return;
    }
    // Any result other than JaCadastrado reopens the search list.
    ExecutaSlot(this, [&] { m_seguros->reabre(); });
}

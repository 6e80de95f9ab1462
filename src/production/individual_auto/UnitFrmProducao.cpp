#include "production/individual_auto/UnitFrmProducao.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "registries/ConsultaF10.h"
#include "routines/Dinheiro.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace SA = SeguroAuto;

namespace {

// "&Novo", "Alterar", "Excluir" (and with them "&Gravar") at level "5" only; any other level browses.
TabelaPermissoes permissoesAuto() {
    using namespace Comando;
    return TabelaPermissoes(QString::fromLatin1(Acesso::Auto))
        .nivel(QLatin1Char('5'), Novo | Alterar | Excluir)
        .governa(Novo | Alterar | Excluir);
}

} // namespace

TFrmProducao::TFrmProducao(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    montaTela();

    m_lista = new ModeloRegistro(this);
    for (const char* c : {"vlrcomissionado", "vlrparcelas"})
        m_lista->defineFormato(QString::fromLatin1(c), ModeloRegistro::Formato::Valor);
    for (const char* c : {"comA", "descA"})
        m_lista->defineFormato(QString::fromLatin1(c), ModeloRegistro::Formato::Taxa);
    DBGrid1->setModel(m_lista);
    ConfiguraGrade(DBGrid1, {{QStringLiteral("producao"), QStringLiteral("Produção")},
                             {QStringLiteral("nomecliente"), QStringLiteral("Nome do Segurado")},
                             {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
                             {QStringLiteral("nomevendedor"), QStringLiteral("Produtor")},
                             {QStringLiteral("proposta"), QStringLiteral("Nº Proposta")},
                             {QStringLiteral("apolice"), QStringLiteral("Nº Apólice")},
                             {QStringLiteral("veiculo"), QStringLiteral("Veículo")},
                             {QStringLiteral("vlrcomissionado"), QStringLiteral("Prêmio")},
                             {QStringLiteral("parcA"), QStringLiteral("Parc.")},
                             {QStringLiteral("comA"), QStringLiteral("Com.")},
                             {QStringLiteral("vlrparcelas"), QStringLiteral("Vlr. Parcela")},
                             {QStringLiteral("descA"), QStringLiteral("Desc.")},
                             {QStringLiteral("operador"), QStringLiteral("operador")},
                             {QStringLiteral("data_operacao"), QStringLiteral("data_operacao")},
                             {QStringLiteral("status_prop"), QStringLiteral("status_prop")},
                             {QStringLiteral("efetivacao"), QStringLiteral("efetivacao")}});
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ExecutaSlot(this, [this] { CarregaSeguro(); }); });

    m_conv = new FiltroConvencoes(this);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    for (QLineEdit* d : {medatainicial, medatafinal, medata, mevigencia, mevencto1a, mepgto1a, medtcancel})
        m_conv->campoData(d);
    for (QLineEdit* v : {edvlrparcelas, edvlrestorno})
        m_conv->campoValor(v);
    m_conv->aoSair(edpremio, [this] { return saiPremio(); });
    m_conv->campoTaxa(edcomissao);
    m_conv->aoSair(eddesc, [this] {
        if (eddesc->text().trimmed().isEmpty())
            eddesc->setText(QStringLiteral("0"));
        return FormataTaxaCampo(eddesc);
    });
    m_conv->aoSair(edcliente, [this] { return saiCliente(); });
    m_conv->aoSair(cbseguradora, [this] { return saiSeguradora(); });
    m_conv->aoSair(cbproduto, [this] { return saiProduto(); });
    m_conv->aoSair(cbFilial, [this] { return saiFilial(); });
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(cbvendedor); });
    m_conv->aoSair(cbprodutor, [this] { return saiVendedor(cbprodutor); });
    m_conv->campoCadastrado(cbformapgto, QStringLiteral("formapagto"), QStringLiteral("descricao"),
                            QStringLiteral("Forma de Pagamento não Localizado"));
    m_conv->campoCadastrado(cbcanalvenda, QStringLiteral("canalvendas"), QStringLiteral("descricao"),
                            QStringLiteral("Canal da Venda não Cadastrado!"));
    m_conv->campoCadastrado(cborigemvenda, QStringLiteral("origemvendas"), QStringLiteral("descricao"),
                            QStringLiteral("Origem da Venda não Cadastrado!"));

    // F10 in the client code picks a client of the auto-line clients registry.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Producao));
    m_chamador->destino(Consulta::ClientesAuto, edcliente);
    ConsultaF10(m_conv, edcliente, [this] { AbreConsulta<TFrmClientesAuto>(this, m_ctx); });

    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Excluir, btexcluir);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btsair);
    m_modo->painel(p_dados);
    m_modo->aoLimpar([this] { NovoSeguro(); });

    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { Novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { Alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { Gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    ConectaSlot(btsair, &QPushButton::clicked, this, [this] { Sair(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { Filtrar(); });
    ConectaSlot(btconectar, &QPushButton::clicked, this, [this] { ReconectaBanco(this); });
    ConectaSlot(btantecipar, &QPushButton::clicked, this, [this] { AnteciparComissao(); });
    ConectaSlot(tsHistorico->btincluir, &QPushButton::clicked, this, [this] { IncluiHistorico(); });
    ConectaSlot(tsSinistro->btinserir, &QPushButton::clicked, this, [this] { InserirSinistro(); });
    ConectaSlot(tsHistorico->btsairhist, &QPushButton::clicked, this, [this] { close(); });

    carregaListas();
    medatainicial->setText(DataParaTexto(QDate::currentDate()));
    medatafinal->setText(DataParaTexto(QDate::currentDate()));
    m_modo->AplicaPermissoes(permissoesAuto(), m_ctx.usuario());
    for (QPushButton* b : {btantecipar, tsHistorico->btincluir, tsSinistro->btinserir})
        b->setEnabled(m_modo->nivelAplicado() == QLatin1Char('5'));
    camposDoNovo(false);
    mostraVeiculo();
    PageControl1->setCurrentWidget(tsSeguro);
    medatainicial->setFocus();
}

TFrmProducao::~TFrmProducao() = default;

int TFrmProducao::linhaAtual() const {
    if (!m_lista->aberto() || m_lista->rowCount() == 0)
        return -1;
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 ? r : 0;
}

// --- List ------------------------------------------------------------------------------------------------

void TFrmProducao::Filtrar() {
    SA::Filtro f;
    f.nome = ednomesegurado->text();
    f.produto = cbproduto->currentText();
    f.produtor = cbprodutor->currentText();
    f.inicio = TextoParaData(medatainicial->text());
    f.fim = TextoParaData(medatafinal->text());
    const SA::Comando c = SA::ComandoLista(f);
    m_lista->abre(c.texto, c.valores);
    primeiraLinha();
    btnovo->setFocus();
}

// After the list is (re)opened: its first row is current and the panel shows it.
void TFrmProducao::primeiraLinha() {
    if (m_lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_lista->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
    CarregaSeguro();
}

// --- Commands ------------------------------------------------------------------------------------------

void TFrmProducao::Novo() {
    if (cbseguradora->currentText().isEmpty() || cbproduto->currentText().isEmpty() ||
        cbFilial->currentText().isEmpty()) {
        recusa(cbproduto, QStringLiteral("Escolha uma Seguradora, Produto e a Filial!"));
        return;
    }
    m_novo = true;
    NovoSeguro();
    medata->setText(DataParaTexto(QDate::currentDate()));
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    camposDoNovo(true);
    edcliente->setFocus();
}

void TFrmProducao::Alterar() {
    if (cbproduto->currentText().isEmpty() || cbFilial->currentText().isEmpty() ||
        cbvendedor->currentText().isEmpty() || edproposta->text().isEmpty()) {
        recusa(cbproduto, QStringLiteral("Clique em NOVO para Adicionar uma Nova Proposta!"));
        return;
    }
    m_novo = false;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    camposDoNovo(false);
    lbFilial->setText(cbFilial->currentText());
    edcliente->setFocus();
}

void TFrmProducao::Sair() {
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    m_modo->CancelaOuSai();
    camposDoNovo(false);
}

void TFrmProducao::Gravar() {
    const SA::Painel p = painel();
    if (const auto r = SA::ValidaSeguro(p)) {
        Mensagens::mostra(this, r->titulo, r->mensagem, Mensagens::Icone::Informacao);
        campo(r->campo)->setFocus();
        return;
    }
    const auto resolvido = SA::Resolve(p, m_ctx.usuario());
    if (const auto* r = std::get_if<SA::Recusa>(&resolvido)) {
        Mensagens::mostra(this, r->titulo, r->mensagem, Mensagens::Icone::Informacao);
        campo(r->campo)->setFocus();
        return;
    }
    SA::Carregado c;
    const int linha = linhaAtual();
    if (!m_novo && linha >= 0) {
        c.codigo = m_lista->valor(linha, QStringLiteral("codigo")).toInt();
        c.seguradora = m_lista->valor(linha, QStringLiteral("seguradora")).toInt();
        c.vendedor = m_lista->valor(linha, QStringLiteral("vendedor")).toInt();
        c.tipo = m_lista->valor(linha, QStringLiteral("tipo")).toString();
        c.nomeSegurado = m_lista->valor(linha, QStringLiteral("nomecliente")).toString();
    }
    if (!m_novo && c.codigo <= 0) {
        recusa(cbproduto, QStringLiteral("Clique em NOVO para Adicionar uma Nova Proposta!"));
        return;
    }
    const int gravado = SA::GravaSeguroAuto(p, std::get<SA::Resolvido>(resolvido), m_novo, c, m_ctx.usuario(),
                                            m_ctx.filial());
    m_modo->voltaConsulta();
    camposDoNovo(false);
    if (m_lista->aberto()) {
        m_lista->reabre();
    } else {
        const SA::Comando inicial = SA::ComandoInicial();
        m_lista->abre(inicial.texto, inicial.valores);
    }
    mostraSeguro(gravado);
}

// The list's row of the policy `codigo` becomes current and fills the panel; a policy the list leaves
// out is listed by itself.
void TFrmProducao::mostraSeguro(int codigo) {
    for (int r = 0; r < m_lista->rowCount(); ++r) {
        if (m_lista->valor(r, QStringLiteral("codigo")).toInt() == codigo) {
            DBGrid1->setCurrentIndex(m_lista->index(r, DBGrid1->horizontalHeader()->logicalIndex(0)));
            CarregaSeguro();
            return;
        }
    }
    const SA::Comando so = SA::ComandoSeguro(codigo);
    m_lista->abre(so.texto, so.valores);
    primeiraLinha();
}

void TFrmProducao::Excluir() {
    const int linha = linhaAtual();
    if (!edapolice->text().trimmed().isEmpty() || linha < 0)
        return;
    if (Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    SA::Exclusao e;
    e.codigo = m_lista->valor(linha, QStringLiteral("codigo")).toInt();
    e.apolice = m_lista->valor(linha, QStringLiteral("apolice")).toString();
    e.nomeSegurado = lbcliente->text();
    e.veiculo = edveiculo->text();
    e.segurado = edcliente->text().toInt();
    e.premio = Dinheiro::deTexto(edpremio->text()).value_or(Dinheiro());
    e.seguradora = cbseguradora->currentText();
    e.proposta = edproposta->text();
    SA::ExcluiSeguroAuto(e, m_ctx.usuario());
    m_lista->reabre();
    primeiraLinha();
}

// The policy the panel shows: the list row last loaded into it; none once the panel was cleared for a
// new policy.
int TFrmProducao::codigoCarregado() const {
    return m_codigoMostrado;
}

void TFrmProducao::carregaAbas() {
    const int codigo = codigoCarregado();
    for (AbaSeguro* aba : std::initializer_list<AbaSeguro*>{tsHistorico, tsSinistro})
        aba->mostra(codigo, edproposta->text(), edapolice->text(), lbcliente->text());
}

void TFrmProducao::AnteciparComissao() {
    ExecutaSlot(this, [&] {
        const int codigo = codigoCarregado();
        if (codigo < 1) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        if (SA::StatusCanceladoOuDeclinado(cbstatus->currentText())) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Proposta Cancelada ou Declinada"),
                              Mensagens::Icone::Informacao);
            return;
        }
        if (cbseguradora->currentText().trimmed().isEmpty() || cbproduto->currentText().trimmed().isEmpty()) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Preencha a Seguradora e o Produto"),
                              Mensagens::Icone::Informacao);
            cbseguradora->setFocus();
            return;
        }
        if (edproposta->text().trimmed().isEmpty())
            return;
        if (!Mensagens::pergunta(this, QStringLiteral("Confirma Liberação?"),
                                 QStringLiteral("Liberar Comissão"), false))
            return;
        const int r = linhaAtual();
        SA::Antecipacao a;
        a.codigo = codigo;
        a.seguradora = m_lista->valor(r, QStringLiteral("seguradora")).toInt();
        a.vendedor = m_lista->valor(r, QStringLiteral("vendedor")).toInt();
        a.produto = m_lista->valor(r, QStringLiteral("produto")).toInt();
        a.segurado = edcliente->text().trimmed().toInt();
        a.produtoNome = cbproduto->currentText().trimmed();
        a.produtor = cbvendedor->currentText().trimmed();
        a.nomeSegurado = lbcliente->text();
        a.proposta = edproposta->text().trimmed();
        a.apolice = edapolice->text().trimmed();
        a.comissao = TextoTaxaCampo(edcomissao);
        a.desconto = TextoTaxaCampo(eddesc);
        a.premio = edpremio->text();
        a.parcelas = edparc->text();
        a.rede = chRede->isChecked();
        a.mercado = chMercado->isChecked();
        if (const auto erro = SA::ValidaAntecipacao(a)) {
            Mensagens::informa(this, *erro);
            return;
        }
        SA::AntecipaComissao(a, m_ctx.usuario(), m_ctx.filial(), QDate::currentDate());
    });
}

void TFrmProducao::IncluiHistorico() {
    ExecutaSlot(this, [&] {
        const int codigo = codigoCarregado();
        if (codigo < 1) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        QString erro;
        if (!SA::GravaHistorico(codigo, tsHistorico->edobservacao->text(), tsHistorico->medataobs->text(),
                                tsHistorico->mehoraobs->text(), m_ctx.usuario(), QDate::currentDate(),
                                &erro)) {
            if (!erro.isEmpty()) {
                Mensagens::informa(this, erro);
                (erro.startsWith(QLatin1String("Data")) ? tsHistorico->medataobs : tsHistorico->mehoraobs)
                    ->setFocus();
            }
            return;
        }
        carregaAbas();
        for (QLineEdit* e : {tsHistorico->edobservacao, tsHistorico->medataobs, tsHistorico->mehoraobs})
            e->clear();
        tsHistorico->edobservacao->setFocus();
    });
}

void TFrmProducao::InserirSinistro() {
    ExecutaSlot(this, [&] {
        const int codigo = codigoCarregado();
        if (codigo < 1) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        if (!SA::StatusSinistro(cbstatus->currentText())) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Altere o Status da Apólice para Sinistro!"),
                              Mensagens::Icone::Informacao);
            PageControl1->setCurrentWidget(tsSeguro);
            btalterar->setFocus();
            return;
        }
        const SA::Sinistro s{tsSinistro->medatasinistro->text(),
                             tsSinistro->mepgtosinistro->text(),
                             tsSinistro->edvlrpago->text(),
                             tsSinistro->cbtiposinistro->currentText(),
                             tsSinistro->cbstatussinistro->currentText(),
                             tsSinistro->cbutilizado->currentText()};
        if (const auto erro = SA::GravaSinistro(codigo, s)) {
            Mensagens::informa(this, *erro);
            tsSinistro->medatasinistro->setFocus();
            return;
        }
        carregaAbas();
        tsSinistro->medatasinistro->setFocus();
    });
}

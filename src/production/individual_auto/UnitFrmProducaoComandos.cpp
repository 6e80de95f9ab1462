#include "production/individual_auto/UnitFrmProducao.h"

#include "access/ContextoSessao.h"
#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "routines/Dinheiro.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// The commands of the auto-line policies screen: the list filtered, "Novo", "Alterar", "Gravar",
// "Excluir" and "Sair" on the panel's policy, a note and a claim added to it.

namespace SA = SeguroAuto;

// --- List and panel ------------------------------------------------------------------------------------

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
        c.linha = m_carregado;
    }
    if (!m_novo && c.codigo <= 0) {
        recusa(cbproduto, QStringLiteral("Clique em NOVO para Adicionar uma Nova Proposta!"));
        return;
    }
    // The policy's own checks passed (with their messages): what the fields' kinds refuse (a negative
    // premium, an impossible hour...) before anything is written.
    if (!ExecutaSlot(this, [this] { ConfereCampos(p_dados); }))
        return;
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

void TFrmProducao::mostraComoGravado() {
    if (m_modo->emEdicao())
        m_modo->voltaConsulta();
    camposDoNovo(false);
    if (!m_lista->aberto())
        return;
    // A policy gone from the list leaves the panel on the list's first one, as after a deletion.
    if (ReleGradeNaMesmaLinha(DBGrid1, {QStringLiteral("codigo")}))
        CarregaSeguro();
    else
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
    e.carregado = m_carregado;
    SA::ExcluiSeguroAuto(e, m_ctx.usuario());
    m_lista->reabre();
    primeiraLinha();
}

void TFrmProducao::Sair() {
    if (!m_modo->emEdicao()) {
        close();
        return;
    }
    m_modo->CancelaOuSai();
    camposDoNovo(false);
    // The panel is left with a new policy's defaults, while the bar's code and the "Histórico" and
    // "Sinistro" tabs still show the policy of the list's current row: that policy is still the one their
    // commands act on.
    const int r = linhaAtual();
    m_codigoMostrado = r < 0 ? 0 : m_lista->valor(r, QStringLiteral("codigo")).toInt();
}

void TFrmProducao::IncluiHistorico() {
    ExecutaSlot(this, [&] {
        const int codigo = seguroEscolhido();
        if (codigo < 1)
            return;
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
        const int codigo = seguroEscolhido();
        if (codigo < 1)
            return;
        if (!SA::StatusSinistro(cbstatus->currentText())) {
            Mensagens::mostra(this, QStringLiteral("Atenção"),
                              QStringLiteral("Altere o Status da Apólice para Sinistro!"),
                              Mensagens::Icone::Informacao);
            PageControl1->setCurrentWidget(tsSeguro);
            btalterar->setFocus();
            return;
        }
        // What the claim fields' kinds refuse (an impossible date, an amount that is none or negative).
        ConfereCampos(tsSinistro);
        const SA::Sinistro s{tsSinistro->medatasinistro->text(),
                             tsSinistro->mepgtosinistro->text(),
                             tsSinistro->edvlrpago->text(),
                             tsSinistro->cbtiposinistro->currentText(),
                             tsSinistro->cbstatussinistro->currentText(),
                             tsSinistro->cbutilizado->currentText(),
                             tsSinistro->lbproposta->text()};
        if (const auto erro = SA::GravaSinistro(codigo, s)) {
            Mensagens::informa(this, *erro);
            tsSinistro->medatasinistro->setFocus();
            return;
        }
        carregaAbas();
        tsSinistro->medatasinistro->setFocus();
    });
}

/*
 * Shows and edits a producer's commission account. Entries filtered by period, producer and text
 * fields are kept in m_linhas and drawn into DBGrid1. The entry under the cursor fills the panel,
 * and m_mostrado keeps the code of the entry shown. Novo and Gravar insert an entry through
 * modoEdicao and GravaLancamentoConta; F2, F3, F5 and F12 change the shown entry through
 * alteraLancamento, passing the entry as listed so that a write after another station's change is
 * refused. F10 swaps in DBGrid2 with the producer's raw entries, where a double click deletes, and
 * the buttons print the statement, receipt and payment report or write a spreadsheet.
 */
#include "commissions/UnitFrmContaVendedor.h"

#include "access/ContextoSessao.h"
#include "commissions/RelatoriosContaProdutor.h"
#include "commissions/core/CadastrosComissao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmConsSegurado.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaListagem.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// A value from Sql::data equal to the one fixed date compared here becomes a null QDate, so every
// caller in this file treats it as no date.
QDate dataDe(const QVariant& v) {
    const QDate d = Sql::data(v);
    return d == QDate(1899, 12, 30) ? QDate() : d;
}

// Null, zero and negative values give an empty text, so the panel leaves them blank. Positive
// values become a rate text, or a money text when moeda is set.
QString realOuVazio(const QVariant& v, bool moeda = false) {
    const double d = v.toDouble();
    if (v.isNull() || d <= 0)
        return QString();
    return moeda ? FormataValor(d) : Taxa::deDouble(d).formata();
}

// Null or anything below 1 gives an empty text, so a stored 0 parcels or cheque number leaves its
// edit blank.
QString inteiroOuVazio(const QVariant& v) {
    return v.isNull() || v.toInt() < 1 ? QString() : QString::number(v.toInt());
}

} // namespace

TFrmContaVendedor::TFrmContaVendedor(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmContaVendedor"));
    setWindowTitle(QStringLiteral("Conta Produtor"));
    montaTela();
    m_conv = new FiltroConvencoes(this);
    // Results of the insured search opened from this window are routed to edcliente.
    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::ContaVendedor));
    m_chamador->destino(Consulta::ConsSegurado, edcliente);
    regras();
    // A refused command (another station's change since): the list read again, the cursor and the panel on
    // the entry the panel showed, and the raw entries too when they are in view. A new entry refused because
    // the account's producer is gone leaves insert mode first: the panel filled from the list is never saved
    // as a new entry.
    AoRegistroAlterado(this, [this] {
        // An enabled Gravar is the window's mark of insert mode.
        const bool inseria = btgravar->isEnabled();
        if (inseria) {
            m_insere = false;
            modoConsulta();
        }
        // With an entry shown, the list is read again and the cursor and panel go back to it.
        // Otherwise a refused insert still needs the list refreshed.
        if (m_mostrado)
            relista(*m_mostrado);
        else if (inseria)
            filtrar();
        // Hiding first makes alternaBruto take its opening branch, which reads the raw entries
        // again and shows them.
        if (!DBGrid2->isHidden()) {
            DBGrid2->hide();
            alternaBruto();
        }
    });
    // A new entry refused because a record picked in the panel is gone: still in edit with what was typed,
    // that field's list read again (the insured's name looked up again).
    const auto releLista = [this](QComboBox* c, QList<ItemCodigo> (*itens)()) {
        AoRegistroExcluido(this, c->objectName(), [c, itens] {
            const QString texto = c->currentText();
            c->clear();
            for (const ItemCodigo& i : itens())
                c->addItem(i.texto, i.codigo);
            c->setCurrentIndex(c->findText(texto, Qt::MatchFixedString));
            c->setEditText(texto);
        });
    };
    releLista(cbconta, ItensContasCorrente);
    releLista(cbseguradora, ItensSeguradorasPorCodigo);
    releLista(cbcorretora, ItensFiliaisPorCodigo);
    AoRegistroExcluido(this, edcliente->objectName(), [this] {
        lbcliente->setText(NomeDoSegurado(edcliente->text().trimmed().toInt()).value_or(QString()));
    });
    // The period defaults to the current month, from day 1 to daysInMonth (1 to 30 in a 30-day
    // month). ExecutaSlot's result is ignored, so the window opens even if this block fails.
    ExecutaSlot(this, [this] {
        NomeiaSeguradoZero();
        const QDate hoje = QDate::currentDate();
        medatainicial->setText(DataParaTexto(QDate(hoje.year(), hoje.month(), 1)));
        medatafinal->setText(DataParaTexto(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
        carregaListas();
    });
    // Browsing mode is set whatever happened above.
    modoConsulta();
    medatainicial->setFocus();
}

TFrmContaVendedor::~TFrmContaVendedor() = default;

void TFrmContaVendedor::regras() {
    // The filters.
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->aoSair(cbvendedor, [this] { return saiVendedor(); });
    m_conv->campo(cbvendedor, TipoCampo::Lista, QStringLiteral("Produtor"));
    m_conv->campo(edsegurado, TipoCampo::Texto, QStringLiteral("Segurado"));
    m_conv->campo(edhistoricoI, TipoCampo::Texto, QStringLiteral("Histórico"));
    m_conv->campo(edseguro, TipoCampo::Inteiro, QStringLiteral("Seguro"));
    m_conv->campo(edapoliceI, TipoCampo::Texto, QStringLiteral("Apólice"));
    m_conv->campo(edpropostaI, TipoCampo::Texto, QStringLiteral("Proposta"));
    // The entry panel. A list's own check (with its message) runs before its kind's.
    m_conv->campoData(medata);
    m_conv->aoSair(edcliente, [this] { return saiCliente(); });
    m_conv->campo(edcliente, TipoCampo::Codigo, QStringLiteral("Segurado"));
    m_conv->campoCadastrado(cbseguradora, QStringLiteral("clientes"), QStringLiteral("fantasia"),
                            QStringLiteral("Seguradora não Localizada"));
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->campo(edparc, TipoCampo::Inteiro, QStringLiteral("Parcelas"));
    m_conv->campoTaxa(edcomissao, QStringLiteral("Com %"));
    m_conv->campoTaxa(eddesc, QStringLiteral("Desconto"));
    m_conv->campoTaxa(edtaxa, QStringLiteral("Taxa"));
    m_conv->campoValor(edpremio, QStringLiteral("P. Liq."), {});
    m_conv->campo(edapolice, TipoCampo::Texto, QStringLiteral("Apólice"));
    m_conv->campo(edproposta, TipoCampo::Texto, QStringLiteral("Proposta"));
    m_conv->campo(edobs, TipoCampo::Texto, QStringLiteral("Histórico"));
    m_conv->campoValor(edvalor, QStringLiteral("Valor"), {});
    m_conv->campoCadastrado(cbcorretora, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            QStringLiteral("Corretora não Localizada"));
    m_conv->campo(cbcorretora, TipoCampo::Lista, QStringLiteral("Corretora"));
    m_conv->campo(edncheque, TipoCampo::Inteiro, QStringLiteral("Nº Cheque"));
    m_conv->aoSair(cbconta, [this] { return saiConta(); });
    m_conv->campo(cbconta, TipoCampo::Lista, QStringLiteral("Conta Corrente"));
    // With CHEQUE chosen as payment, an empty cheque number refuses the exit and keeps the focus
    // there.
    m_conv->aoSair(edncheque, [this] {
        if (cbpagamento->currentText() == QLatin1String("CHEQUE") && edncheque->text().trimmed().isEmpty()) {
            Mensagens::aviso(this, QStringLiteral("Digite o Nº do Cheque"));
            edncheque->setFocus();
            return false;
        }
        return true;
    });
    // Leaving the premium fills the value from the commission rate applied to it, but only when
    // both texts parse; otherwise the value stays as it was. This exit is never refused.
    m_conv->aoSair(edpremio, [this] {
        const auto c = Taxa::deTexto(edcomissao->text());
        const auto p = ValorDigitado(edpremio->text());
        if (c && p)
            edvalor->setText(c->sobre(Dinheiro::deDouble(*p)).formata());
        return true;
    });
    // Leaving the last filter field moves the focus to Filtrar.
    m_conv->aoSair(edpropostaI, [this] {
        btfiltrar->setFocus();
        return true;
    });
    ConsultaF10(m_conv, edcliente, [this] { AbreConsulta<TFrmConsSegurado>(this, m_ctx); });
    // The F-key commands act on the entry the panel shows (lancamentoAtual) and run inside
    // ExecutaSlot, as the button commands run inside ConectaSlot.
    m_conv->tecla(DBGrid1, Qt::Key_F2, [this] { ExecutaSlot(this, [this] { alteraSeguro(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F3, [this] { ExecutaSlot(this, [this] { alteraDebito(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F5, [this] { ExecutaSlot(this, [this] { alteraData(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F6, [this] { ExecutaSlot(this, [this] { atualizaVendedores(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F10, [this] { ExecutaSlot(this, [this] { alternaBruto(); }); });
    m_conv->tecla(DBGrid1, Qt::Key_F12, [this] { ExecutaSlot(this, [this] { pagaCredito(); }); });
    m_conv->tecla(DBGrid2, Qt::Key_F10, [this] { ExecutaSlot(this, [this] { alternaBruto(); }); });
    ConectaSlot(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { excluiBruto(); });
    ConectaSlot(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { preencheLancamento(); });
    // A click on the row already under the cursor shows it again (after Cancelar emptied the panel).
    ConectaSlot(DBGrid1, &QTableWidget::cellClicked, this, [this] { preencheLancamento(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btexcluir, &QPushButton::clicked, this, [this] { excluir(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { sair(); });
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { extrato(); });
    ConectaSlot(BitBtn1, &QPushButton::clicked, this, [this] { recibo(); });
    ConectaSlot(BitBtn2, &QPushButton::clicked, this, [this] { pagamento(); });
    ConectaSlot(BitBtn3, &QPushButton::clicked, this, [this] { excel(); });
}

void TFrmContaVendedor::carregaListas() {
    // Every list is refilled with codes as item data and left with no selection.
    const auto enche = [](QComboBox* c, const QList<ItemCodigo>& itens) {
        c->clear();
        for (const ItemCodigo& i : itens)
            c->addItem(i.texto, i.codigo);
        c->setCurrentIndex(-1);
    };
    enche(cbseguradora, ItensSeguradorasPorCodigo());
    enche(cbconta, ItensContasCorrente());
    enche(cbvendedor, ItensProdutoresMaiusculas());
    enche(cbcorretora, ItensFiliaisPorCodigo());
}

bool TFrmContaVendedor::saiVendedor() {
    const QString texto = cbvendedor->currentText().trimmed();
    // An empty box is accepted without touching m_vendedor. filtrar, novo, alternaBruto and excel
    // also check the text, so they don't use a stale code while the box is empty.
    if (texto.isEmpty())
        return true;
    std::optional<int> codigo;
    // A failing lookup refuses the exit without the not-found message.
    if (!ExecutaSlot(this, [&] { codigo = CodigoFornecedorPorApelido(texto); }))
        return false;
    if (!codigo) {
        Mensagens::aviso(this, QStringLiteral("Vendedor(a) não Localizado(a)"));
        cbvendedor->setFocus();
        return false;
    }
    // The accepted code and nickname are kept for filtering, inserts and the raw grid.
    m_vendedor = *codigo;
    m_apelido = texto;
    return true;
}

bool TFrmContaVendedor::saiCliente() {
    // An empty code becomes "0" and is looked up like any other. A text that is not an integer, or
    // a code with no insured name, is refused.
    if (edcliente->text().trimmed().isEmpty())
        edcliente->setText(QStringLiteral("0"));
    bool ok = false;
    const int codigo = edcliente->text().trimmed().toInt(&ok);
    std::optional<QString> nome;
    if (ok && !ExecutaSlot(this, [&] { nome = NomeDoSegurado(codigo); }))
        return false;
    if (!ok || !nome) {
        Mensagens::aviso(this, QStringLiteral("Segurado não Localizado"));
        edcliente->setFocus();
        return false;
    }
    lbcliente->setText(*nome);
    return true;
}

bool TFrmContaVendedor::saiConta() {
    const QString texto = cbconta->currentText();
    // An empty account is allowed only with no payment type or with DINHEIRO.
    if (texto.isEmpty()) {
        if (!cbpagamento->currentText().isEmpty() &&
            cbpagamento->currentText() != QLatin1String("DINHEIRO")) {
            Mensagens::aviso(this, QStringLiteral("Escolha a Conta Corrente"));
            cbconta->setFocus();
            return false;
        }
        return true;
    }
    // A typed account must match an item after NomeGravado, ignoring case; a mismatch empties the
    // field as well as refusing it.
    if (cbconta->findText(NomeGravado(texto), Qt::MatchFixedString) < 0) {
        Mensagens::aviso(this, QStringLiteral("Conta não Cadastrada"));
        cbconta->setCurrentIndex(-1);
        cbconta->setEditText(QString());
        cbconta->setFocus();
        return false;
    }
    return true;
}

void TFrmContaVendedor::filtrar() {
    FiltroConta f;
    f.inicio = TextoParaData(medatainicial->text());
    f.fim = TextoParaData(medatafinal->text());
    // The producer filter applies only while the box has text; m_vendedor alone does not filter.
    if (!cbvendedor->currentText().trimmed().isEmpty())
        f.vendedor = m_vendedor;
    f.segurado = edsegurado->text().trimmed();
    f.historico = edhistoricoI->text().trimmed();
    f.proposta = edpropostaI->text().trimmed();
    f.apolice = edapoliceI->text().trimmed();
    f.seguro = edseguro->text().trimmed();
    // Only Recusa is caught here; any other exception goes on to the slot wrapper that called
    // filtrar.
    try {
        ContaListada c = ListaConta(f);
        // The previous balance is replaced only when the filter asks for one, so the statement
        // keeps the last balance read.
        if (f.comSaldo())
            m_saldoAnterior = c.saldoAnterior;
        m_linhas = std::move(c.linhas);
    } catch (const Recusa&) {
        // A refused filter stops only the listing: a save that lists again still goes back to browsing.
        MostraExcecao(this, std::current_exception());
        return;
    }
    mostraLinhas();
    // The cursor goes to the last row listed. This happens outside mostraLinhas' signal block, so
    // a real move refills the panel through currentCellChanged.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(m_linhas.size() - 1, 0);
    if (f.comSaldo())
        DBGrid1->setFocus();
}

void TFrmContaVendedor::mostraLinhas() {
    // Signals are blocked so that rebuilding the rows doesn't refill the panel once for each
    // cursor change.
    const QSignalBlocker b(DBGrid1);
    // The old cursor row is kept, clamped to the new size: row 7 with five rows listed becomes row
    // 4.
    const int antes = DBGrid1->currentRow();
    DBGrid1->setRowCount(int(m_linhas.size()));
    const char* col[] = {"data",   "nome", "historico", "fantasia", "comissao", "desconto",
                         "premio", "taxa", "parcelas",  "credito",  "debito"};
    for (int r = 0; r < m_linhas.size(); ++r)
        for (int c = 0; c < 11; ++c) {
            const QVariant v = m_linhas[r].value(QLatin1String(col[c]));
            QString t = v.toString();
            // Column 0 is a date. Commission, discount and rate (4, 5, 7) are rates, and premium,
            // credit and debit (6, 9, 10) are money. Parcels (8) and the text columns stay as
            // read, and a null numeric cell falls through to an empty text.
            if (c == 0)
                t = DataParaTexto(dataDe(v));
            else if ((c == 4 || c == 5 || c == 7) && !v.isNull())
                t = Taxa::deDouble(v.toDouble()).formata();
            else if (c >= 4 && c != 8 && !v.isNull())
                t = FormataValor(v.toDouble());
            DBGrid1->setItem(r, c, new QTableWidgetItem(t));
        }
    // The signals are blocked: the panel is made to follow the cursor here.
    if (m_linhas.isEmpty())
        DBGrid1->setCurrentCell(-1, -1);
    else if (antes >= 0)
        DBGrid1->setCurrentCell(std::min(antes, int(m_linhas.size()) - 1), 0);
    // The false argument stops the row's producer from being picked, unlike a cursor move. With no
    // row, the panel and the value are emptied.
    if (linhaAtual() >= 0) {
        preencheLancamento(false);
    } else {
        limpaLancamento();
        edvalor->clear();
    }
}

int TFrmContaVendedor::linhaAtual() const {
    // Any row outside m_linhas, including -1, reads as none.
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? r : -1;
}

int TFrmContaVendedor::linhaDoLancamento(int codigo) const {
    // Linear search by the entry's code; gives -1 when the entry is not listed.
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].value(QStringLiteral("codigo")).toInt() == codigo)
            return r;
    return -1;
}

std::optional<QVariantMap> TFrmContaVendedor::lancamentoAtual() const {
    // Follows m_mostrado, the entry the panel shows, not the cursor. After limpaLancamento, or
    // once that entry is no longer listed, commands that act on it do nothing.
    const int r = m_mostrado ? linhaDoLancamento(*m_mostrado) : -1;
    if (r < 0)
        return std::nullopt;
    return m_linhas[r];
}

void TFrmContaVendedor::preencheLancamento(bool produtor) {
    const int r = linhaAtual();
    if (r < 0)
        return;
    const QVariantMap* l = &m_linhas[r];
    // Records which entry the panel shows; the commands and relisting follow this code.
    m_mostrado = l->value(QStringLiteral("codigo")).toInt();
    const auto v = [&](const char* c) { return l->value(QLatin1String(c)); };
    // With produtor set and the producer box empty, the row's producer is selected and kept as the
    // filter's code and nickname.
    if (produtor && cbvendedor->currentText().trimmed().isEmpty()) {
        const int i = cbvendedor->findData(v("vendedor").toInt());
        cbvendedor->setCurrentIndex(i);
        if (i >= 0) {
            m_vendedor = cbvendedor->itemData(i).toInt();
            m_apelido = cbvendedor->itemText(i);
        }
    }
    medata->setText(DataParaTexto(dataDe(v("data"))));
    // Insured codes below 1 leave the insured empty.
    if (v("segurado").toInt() < 1) {
        edcliente->clear();
        lbcliente->clear();
    } else {
        edcliente->setText(v("segurado").toString());
        lbcliente->setText(v("nome").toString());
    }
    cbcorretora->setCurrentIndex(cbcorretora->findData(v("corretora").toInt()));
    cbseguradora->setCurrentIndex(cbseguradora->findData(v("seguradora").toInt()));
    edcomissao->setText(realOuVazio(v("comissao")));
    eddesc->setText(realOuVazio(v("desconto")));
    edtaxa->setText(realOuVazio(v("taxa")));
    edpremio->setText(realOuVazio(v("premio"), true));
    edparc->setText(inteiroOuVazio(v("parcelas")));
    edncheque->setText(inteiroOuVazio(v("ncheque")));
    edproposta->setText(v("proposta").toString());
    edapolice->setText(v("apolice").toString());
    edobs->setText(v("historico").toString());
    const double credito = v("credito").toDouble(), debito = v("debito").toDouble();
    // Neither radio button changes when both credit and debit are zero. The value shows the
    // credit, else the debit, else 0.
    if (credito > 0)
        rbcredito->setChecked(true);
    else if (debito > 0)
        rbdebito->setChecked(true);
    edvalor->setText(FormataValor(credito > 0 ? credito : debito > 0 ? debito : 0));
    const QString p = v("pgtoem").toString();
    // The stored payment codes D, T and C select items 0, 1 and 2; anything else clears the
    // selection.
    cbpagamento->setCurrentIndex(p == QLatin1String("D")   ? 0
                                 : p == QLatin1String("T") ? 1
                                 : p == QLatin1String("C") ? 2
                                                           : -1);
    cbconta->setCurrentIndex(cbconta->findData(v("conta").toString()));
    lbproducao->setText(v("producao").toString());
}

void TFrmContaVendedor::limpaLancamento() {
    // Forgetting the shown entry makes lancamentoAtual return nothing until a row is shown again.
    // The value edit is not cleared here; mostraLinhas clears it itself.
    m_mostrado.reset();
    for (QLineEdit* e : {medata, edapolice, edproposta, edcliente, edtaxa, eddesc, edpremio, edparc,
                         edcomissao, edobs, edncheque})
        e->clear();
    lbcliente->clear();
    lbproducao->setText(QStringLiteral("0"));
    for (QComboBox* c : {cbcorretora, cbseguradora, cbpagamento, cbconta})
        c->setCurrentIndex(-1);
}

void TFrmContaVendedor::modoConsulta() {
    // Browsing: the panel is disabled, and the cancel button becomes Sair, which closes the window
    // (see sair).
    btnovo->setEnabled(true);
    btexcluir->setEnabled(true);
    btrelatorio->setEnabled(true);
    btgravar->setEnabled(false);
    p_dados->setEnabled(false);
    btcancelar->setText(QStringLiteral("Sair"));
    btnovo->setFocus();
}

void TFrmContaVendedor::modoEdicao() {
    btnovo->setEnabled(false);
    btexcluir->setEnabled(false);
    btrelatorio->setEnabled(false);
    btgravar->setEnabled(true);
    p_dados->setEnabled(true);
    btcancelar->setText(QStringLiteral("Cancelar"));
}

void TFrmContaVendedor::novo() {
    // Inserting needs an accepted producer whose name is still in the box.
    if (!m_vendedor || cbvendedor->currentText().trimmed().isEmpty()) {
        Mensagens::aviso(this, QStringLiteral("Escolha um Produtor!"));
        cbvendedor->setFocus();
        return;
    }
    m_insere = true;
    modoEdicao();
    medata->setText(DataParaTexto(QDate::currentDate()));
    lbproducao->setText(QStringLiteral("0"));
    medata->setFocus();
}

void TFrmContaVendedor::gravar() {
    // Every panel field is first checked by its kind.
    ConfereCampos(p_dados);
    // Only an insert with a producer and a date writes anything. Otherwise Gravar just lists again
    // and returns to browsing.
    if (m_vendedor && !TextoParaData(medata->text()).isNull() && m_insere) {
        EntradaContaProdutor e;
        e.data = TextoParaData(medata->text());
        // A date text that converts to a non-null but invalid date is refused here, and insert
        // mode stays on.
        if (!e.data.isValid()) {
            Mensagens::aviso(this, QStringLiteral("Data Inválida!"));
            medata->setFocus();
            return;
        }
        e.vendedor = *m_vendedor;
        e.segurado = edcliente->text().trimmed().toInt();
        e.nomeSegurado = lbcliente->text();
        // An insurer not found among the items, or an empty box, is stored as 0. A branch or
        // account that is not found is left at its default.
        const int s = cbseguradora->findText(NomeGravado(cbseguradora->currentText()), Qt::MatchFixedString);
        e.seguradora =
            s >= 0 && !cbseguradora->currentText().isEmpty() ? cbseguradora->itemData(s).toInt() : 0;
        const int c = cbcorretora->findText(NomeGravado(cbcorretora->currentText()), Qt::MatchFixedString);
        if (c >= 0 && !cbcorretora->currentText().isEmpty())
            e.corretora = cbcorretora->itemData(c).toInt();
        // The numbers go as the texts typed, without conversion here.
        e.comissao = edcomissao->text();
        e.desconto = eddesc->text();
        e.taxa = edtaxa->text();
        e.parcelas = edparc->text();
        e.premio = edpremio->text();
        e.valor = edvalor->text();
        e.apolice = edapolice->text();
        e.proposta = edproposta->text();
        e.historico = edobs->text();
        e.credito = rbcredito->isChecked();
        e.pagamento = cbpagamento->currentText();
        e.cheque = edncheque->text();
        const int k = cbconta->findText(NomeGravado(cbconta->currentText()), Qt::MatchFixedString);
        if (k >= 0 && !cbconta->currentText().isEmpty())
            e.conta = cbconta->itemData(k).toString();
        GravaLancamentoConta(e, m_ctx.usuario());
    }
    filtrar();
    modoConsulta();
}

void TFrmContaVendedor::excluir() {
    const auto l = lancamentoAtual();
    // Deletes the shown entry after confirmation, passing it as listed so that a row changed since
    // is refused. The row is then removed from the local list instead of listing again.
    if (!l || !Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"), kAtencao, false))
        return;
    const int codigo = l->value(QStringLiteral("codigo")).toInt();
    ExcluiLancamentoConta(codigo, LancamentoContaCarregado(*l), m_ctx.usuario());
    retiraDaLista(codigo);
}

void TFrmContaVendedor::retiraDaLista(int codigo) {
    if (const int r = linhaDoLancamento(codigo); r >= 0)
        m_linhas.removeAt(r);
    // A debit that paid a credit took its payment key with it: the credit is listed unpaid, as this
    // station left it.
    for (QVariantMap& l : m_linhas)
        if (l.value(QStringLiteral("pagopor")).toInt() == codigo)
            l.insert(QStringLiteral("pagopor"), QVariant(QMetaType::fromType<int>()));
    mostraLinhas();
}

void TFrmContaVendedor::relista(int codigo) {
    // After listing again, a shown entry that is still listed gets the cursor and the panel back.
    // An entry that is gone leaves whatever row mostraLinhas chose.
    filtrar();
    if (const int r = linhaDoLancamento(codigo); r >= 0) {
        DBGrid1->setCurrentCell(r, 0);
        preencheLancamento();
    }
}

void TFrmContaVendedor::sair() {
    // In insert mode the button cancels: the panel is emptied and browsing restored. Otherwise it
    // closes the window.
    if (btgravar->isEnabled()) {
        limpaLancamento();
        modoConsulta();
    } else {
        close();
    }
}

void TFrmContaVendedor::alteraLancamento(const QVariantMap& l, const QString& titulo, const QString& rotulo,
                                         QString texto, const AlteracaoLancamento& altera) {
    // The prompt starts with texto and hands the edited text to altera; a cancelled prompt does
    // nothing. The list is read again only when altera returns true.
    if (!Mensagens::pedeTexto(this, titulo, rotulo, texto))
        return;
    // The entry as listed: another station's change since refuses the command (and the window reads its
    // list again).
    const int codigo = l.value(QStringLiteral("codigo")).toInt();
    if (altera(codigo, LancamentoContaCarregado(l), texto))
        filtrar();
}

void TFrmContaVendedor::alteraSeguro() {
    const auto l = lancamentoAtual();
    if (!l)
        return;
    alteraLancamento(*l, QStringLiteral("Digite o Nº do Seguro"), QStringLiteral("Nº do Seguro"), QString(),
                     [this](int codigo, const RegistroCarregado& c, const QString& texto) {
                         AlteraSeguroLancamento(codigo, c, texto, m_ctx.usuario());
                         // The producer box is emptied after a change of insurance number, so the
                         // following filtrar lists without the producer filter.
                         cbvendedor->setCurrentIndex(-1);
                         cbvendedor->setEditText(QString());
                         return true;
                     });
}

void TFrmContaVendedor::alteraDebito() {
    const auto l = lancamentoAtual();
    // Only entries whose history is exactly "Pagto de Comissão" can have their debit changed;
    // others are ignored without a message.
    if (!l || l->value(QStringLiteral("historico")).toString() != QStringLiteral("Pagto de Comissão"))
        return;
    alteraLancamento(*l, QStringLiteral("Digite o Valor do Débito"),
                     QStringLiteral("Alterar Valor do Débito"), QString(),
                     [this](int codigo, const RegistroCarregado& c, const QString& texto) {
                         AlteraDebitoPagamento(codigo, c, texto, m_ctx.usuario());
                         return true;
                     });
}

void TFrmContaVendedor::alteraData() {
    const auto l = lancamentoAtual();
    if (!l)
        return;
    // The prompt starts from the entry's stored date.
    alteraLancamento(*l, QStringLiteral("Confirme a Data do Lançamento"),
                     QStringLiteral("Data do Lançamento"),
                     DataParaTexto(dataDe(l->value(QStringLiteral("data")))),
                     [this](int codigo, const RegistroCarregado& c, const QString& texto) {
                         AlteraDataLancamento(codigo, c, texto, m_ctx.usuario());
                         return true;
                     });
}

void TFrmContaVendedor::atualizaVendedores() {
    const VendedoresAtualizados r = AtualizaVendedoresSeguros();
    // The message lists each name in ausentes on its own line below the confirmation.
    QStringList texto{QStringLiteral("Vendedores atualizados!!!")};
    texto << r.ausentes;
    Mensagens::informa(this, texto.join(QLatin1Char('\n')));
}

void TFrmContaVendedor::alternaBruto() {
    // F10 toggles the raw grid. When it is shown, it is hidden and the listing restored; otherwise
    // the producer's raw entries are read, drawn with their column names as headers and shown in
    // place of the listing.
    if (DBGrid2->isVisible()) {
        DBGrid2->hide();
        DBGrid2->setEnabled(false);
        DBGrid1->setEnabled(true);
        DBGrid1->show();
        DBGrid1->setFocus();
        return;
    }
    // Opening the raw grid needs an accepted producer whose name is still in the box.
    if (!m_vendedor || cbvendedor->currentText().trimmed().isEmpty())
        return;
    m_brutos = LancamentosDoProdutor(*m_vendedor);
    const QStringList colunas{"codigo",     "producao", "data",      "credito",   "debito", "segurado",
                              "seguradora", "vendedor", "comissao",  "desconto",  "premio", "taxa",
                              "parcelas",   "apolice",  "historico", "cancelado", "saldo",  "corretora",
                              "pago",       "proposta", "pgtoem",    "ncheque",   "conta"};
    DBGrid2->setColumnCount(int(colunas.size()));
    DBGrid2->setHorizontalHeaderLabels(colunas);
    DBGrid2->setRowCount(int(m_brutos.size()));
    for (int r = 0; r < m_brutos.size(); ++r)
        for (int c = 0; c < colunas.size(); ++c) {
            const QVariant v = m_brutos[r].value(colunas[c]);
            // Only column 2 (data) is formatted; the other columns are shown as stored.
            DBGrid2->setItem(r, c, new QTableWidgetItem(c == 2 ? DataParaTexto(dataDe(v)) : v.toString()));
        }
    DBGrid1->setEnabled(false);
    DBGrid1->hide();
    DBGrid2->show();
    DBGrid2->setEnabled(true);
    DBGrid2->setFocus();
}

void TFrmContaVendedor::excluiBruto() {
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= m_brutos.size() ||
        !Mensagens::pergunta(this, QStringLiteral("Deseja excluir o registro?"), kAtencao, false))
        return;
    const int codigo = m_brutos[r].value(QStringLiteral("codigo")).toInt();
    // Refused (another station's change since): the window reads the raw entries again.
    ExcluiLancamentoBruto(codigo, LancamentoContaCarregado(m_brutos[r]), m_ctx.usuario());
    // Hiding first makes alternaBruto reopen the raw grid with the entries read again.
    DBGrid2->hide();
    alternaBruto();
    // Gone from the list behind the raw grid as well.
    retiraDaLista(codigo);
}

void TFrmContaVendedor::pagaCredito() {
    const auto l = lancamentoAtual();
    if (!l || !m_vendedor)
        return;
    // Only an entry with a positive credit can be paid.
    if (!(Dinheiro::deColuna(l->value(QStringLiteral("credito"))) > Dinheiro())) {
        Mensagens::aviso(this, QStringLiteral("F12 efetua o pagamento de um crédito: escolha um lançamento "
                                              "de crédito."));
        DBGrid1->setFocus();
        return;
    }
    // A credit changed, deleted or paid since the list showed it is told before the date is asked.
    ConfereCreditoAPagar(l->value(QStringLiteral("codigo")).toInt(), LancamentoContaCarregado(*l));
    alteraLancamento(*l, QStringLiteral("Digite a Data do Pagamento"), QStringLiteral("Data do Pagamento"),
                     DataParaTexto(QDate::currentDate()),
                     [this](int codigo, const RegistroCarregado& c, const QString& texto) {
                         // Here the result of PagaCreditoConta decides whether the list is read
                         // again.
                         return PagaCreditoConta(codigo, c, texto, m_ctx.usuario());
                     });
}

void TFrmContaVendedor::extrato() {
    if (m_linhas.isEmpty()) {
        Mensagens::aviso(this, QStringLiteral("Registros Inexistentes"));
        medatainicial->setFocus();
        return;
    }
    // The report works on a copy, so whatever AcrescentaDadosProdutor adds never reaches m_linhas.
    QList<QVariantMap> linhas = m_linhas;
    AcrescentaDadosProdutor(linhas);
    const QString titulo = QStringLiteral("Extrato de Conta de ") + medatainicial->text() +
                           QStringLiteral(" à ") + medatafinal->text();
    // The previous balance is the one kept by the last filter that asked for one.
    Relatorio::visualiza(
        DefinicaoExtratoConta(titulo,
                              QStringLiteral("Saldo Anterior: ") + FormataValor(m_saldoAnterior.paraDouble()),
                              cbvendedor->currentText())
            .monta(linhas),
        this);
}

void TFrmContaVendedor::recibo() {
    // No receipt is issued without a payment type and a producer. The receipt takes the panel's
    // value, payment type, cheque number and history, with today's date.
    if (cbpagamento->currentText().isEmpty() || !m_vendedor)
        return;
    ReciboConta r;
    r = EmiteReciboConta(*m_vendedor, edvalor->text(), cbpagamento->currentText(), edncheque->text(),
                         edobs->text(), QDate::currentDate(), m_ctx.usuario());
    Relatorio::visualiza(DefinicaoReciboConta().monta({LinhaRecibo(r)}), this);
}

void TFrmContaVendedor::pagamento() {
    if (m_linhas.isEmpty()) {
        Mensagens::aviso(this, QStringLiteral("Registros Inexistentes"));
        medatainicial->setFocus();
        return;
    }
    if (!m_vendedor)
        return;
    // The title takes the date the panel shows when the command is given.
    const QString titulo = QStringLiteral("Data do Pagamento: ") + medata->text();
    // The listing is replaced by the period's payment lines, so the grid then shows them instead
    // of the filtered list.
    m_linhas = LinhasPagamentoConta(*m_vendedor, TextoParaData(medatainicial->text()),
                                    TextoParaData(medatafinal->text()));
    mostraLinhas();
    QList<QVariantMap> linhas = m_linhas;
    AcrescentaDadosProdutor(linhas);
    Relatorio::visualiza(DefinicaoPagamentoConta(titulo).monta(linhas), this);
}

void TFrmContaVendedor::excel() {
    if (!m_vendedor || cbvendedor->currentText().trimmed().isEmpty())
        return;
    // The header goes in row 1, then one row per raw entry of the producer from row 2; the date
    // column is written as a date value.
    PlanilhaListagem p(QStringLiteral("base.xlsx"));
    p.escreveLinha(1, {QStringLiteral("DATA"), QStringLiteral("PROPOSTA"), QStringLiteral("CREDITO"),
                       QStringLiteral("DEBITO"), QStringLiteral("SEGURADO"), QStringLiteral("SEGURADORA"),
                       QStringLiteral("SEGURO")});
    int linha = 2;
    for (const QVariantMap& l : LancamentosDoProdutor(*m_vendedor))
        p.escreveLinha(linha++, {QVariant(dataDe(l.value(QStringLiteral("data")))),
                                 l.value(QStringLiteral("proposta")), l.value(QStringLiteral("credito")),
                                 l.value(QStringLiteral("debito")), l.value(QStringLiteral("segurado")),
                                 l.value(QStringLiteral("seguradora")), l.value(QStringLiteral("producao"))});
    // If generating fails, m_planilha keeps its previous value and no message is shown.
    if (!p.gera(this))
        return;
    m_planilha = p.arquivo();
    Mensagens::informa(this, QStringLiteral("Planilha Gerada"));
}

/*
 * Base dialog for statement imports. A subclass asks for linhaCredito and linhaArquivo at their
 * places in its row list, so their fields are created in tab order, and then calls montaTela.
 * montaTela lays out the grid, the buttons and the progress panel, registers the date and file
 * fields with the field conventions, and wires Importar and Sair. cadastrado and dataCredito are
 * checks that send the focus back to the offending field with a message.
 */
#include "commissions/TelaExtrato.h"

#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FormExtrato::FormExtrato(QWidget* pai, const QString& titulo) : QDialog(pai) {
    setWindowTitle(titulo);
}

// Creates the date edit and keeps it in mepagto. montaTela passes mepagto to the conventions and
// dataCredito reads it, so a screen must call this before either one runs.
FormExtrato::Linha FormExtrato::linhaCredito() {
    mepagto = new QLineEdit(this);
    mepagto->setObjectName(QStringLiteral("mepagto"));
    return {QStringLiteral("Data Crédito"), mepagto};
}

FormExtrato::Linha FormExtrato::linhaArquivo() {
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = ListaEditavel(this, "cb1", false);
    return {QStringLiteral("Nome do Arquivo:"), cb1};
}

void FormExtrato::montaTela(const QList<Linha>& linhas, const std::function<void(QHBoxLayout*)>& outrosBotoes,
                            const std::function<void(QVBoxLayout*)>& acimaDoPainel) {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int i = 0; i < linhas.size(); ++i) {
        g->addWidget(new QLabel(linhas[i].rotulo, this), i, 0);
        g->addWidget(linhas[i].campo, i, 1);
    }
    raiz->addLayout(g);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    btrelatorio =
        BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), QStringLiteral("Relatório"), lb);
    if (outrosBotoes)
        outrosBotoes(lb);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), QStringLiteral("Cancelar"), lb);
    raiz->addLayout(lb);
    if (acimaDoPainel)
        acimaDoPainel(raiz);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);
    // The first row's field is kept for showEvent; with no rows, nothing gets the focus.
    m_primeiro = linhas.isEmpty() ? nullptr : linhas.first().campo;

    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(mepagto);
    // The list shows the folder's workbooks as they were when listed; a name typed is the import's to
    // check (a plain name of a workbook there).
    m_conv->campo(cb1, TipoCampo::Texto, QStringLiteral("Nome do Arquivo"));
    connect(btrelatorio, &QPushButton::clicked, this, [this] { Importar(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void FormExtrato::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The focus is set only on the first show, so a dialog shown again keeps the field the user
    // was in.
    if (m_exibido)
        return;
    m_exibido = true;
    if (m_primeiro)
        m_primeiro->setFocus();
}

bool FormExtrato::cadastrado(QComboBox* lista, const std::function<bool(const QString&)>& existe,
                             const QString& mensagem) {
    const QString t = lista->currentText();
    // An empty text passes without any lookup.
    if (t.isEmpty())
        return true;
    if (ExecutaSlotOu(this, true, [&] { return existe(t); }))
        return true;
    lista->setFocus();
    Mensagens::informa(this, mensagem);
    return false;
}

// The typed text is accepted only when TextoParaData yields a valid date. Otherwise the focus
// returns to the date and an error box is shown, and the caller must stop on nullopt.
std::optional<QDate> FormExtrato::dataCredito() {
    const QDate credito = TextoParaData(mepagto->text());
    if (credito.isValid())
        return credito;
    mepagto->setFocus();
    Mensagens::mostra(this, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"),
                      Mensagens::Icone::Erro);
    return std::nullopt;
}

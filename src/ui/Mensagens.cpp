#include "ui/Mensagens.h"

#include "ui/Convencoes.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <memory>

namespace Mensagens {

namespace {
Roteiro* g_roteiro = nullptr;

// Each of our buttons, the message box's button that stands for it and its caption.
struct BotaoQt {
    int nosso;
    QMessageBox::StandardButton qt;
    const char* texto;
};
const BotaoQt kBotoesQt[] = {
    {Ok, QMessageBox::Ok, "OK"},
    {Cancelar, QMessageBox::Cancel, "Cancelar"},
    {Sim, QMessageBox::Yes, "Sim"},
    {Nao, QMessageBox::No, "Não"},
};

QMessageBox::StandardButton paraQt(int b) {
    for (const BotaoQt& botao : kBotoesQt)
        if (botao.nosso == b)
            return botao.qt;
    return QMessageBox::NoButton;
}

QString textoBotao(int b) {
    for (const BotaoQt& botao : kBotoesQt)
        if (botao.nosso == b)
            return QString::fromUtf8(botao.texto);
    return QString();
}

// The title bar shows the whole caption: the dialog is at least as wide as the caption in a bold
// face plus room for the window's icon and buttons (the width its layout must take, margins aside).
int larguraDoTitulo(const QWidget& d) {
    int largura = LarguraDoTitulo(d);
    if (QLayout* l = d.layout()) {
        const QMargins m = l->contentsMargins();
        largura -= m.left() + m.right();
    }
    return largura;
}

// The input dialog's layout sets its minimum size, so the width goes to the label it lays out.
void larguraDoTitulo(QInputDialog& d) {
    if (QLabel* rotulo = d.findChild<QLabel*>())
        rotulo->setMinimumWidth(
            qMax(rotulo->minimumWidth(), larguraDoTitulo(static_cast<const QWidget&>(d))));
}

// The message box sizes itself from its layout's minimum width: a row as wide as the title holds it.
void larguraDoTitulo(QMessageBox& box) {
    if (auto* grade = qobject_cast<QGridLayout*>(box.layout()))
        grade->addItem(new QSpacerItem(larguraDoTitulo(static_cast<const QWidget&>(box)), 0,
                                       QSizePolicy::Minimum, QSizePolicy::Fixed),
                       grade->rowCount(), 0, 1, grade->columnCount());
}

// What a script is asked for an input dialog of `tipo`: its title, its label and OK/Cancelar.
Pedido pedidoDeEntrada(Pedido::Tipo tipo, const QString& titulo, const QString& rotulo) {
    Pedido p;
    p.tipo = tipo;
    p.titulo = titulo;
    p.texto = rotulo;
    p.botoes = Ok | Cancelar;
    return p;
}

QInputDialog* caixaDeEntrada(QWidget* pai, const QString& titulo, const QString& rotulo) {
    auto* d = new QInputDialog(pai);
    d->setWindowTitle(titulo);
    d->setLabelText(rotulo);
    d->setOkButtonText(textoBotao(Ok));
    d->setCancelButtonText(textoBotao(Cancelar));
    larguraDoTitulo(*d);
    return d;
}

// The button a closed message box answers with; Esc or the title bar's close is Cancelar.
int deQt(int b) {
    for (const BotaoQt& botao : kBotoesQt)
        if (botao.qt == b)
            return botao.nosso;
    return Cancelar;
}

// The message box's icon for each of ours; Icone::Nenhum shows none.
const QPair<Icone, QMessageBox::Icon> kIconesQt[] = {
    {Icone::Informacao, QMessageBox::Information},
    {Icone::Aviso, QMessageBox::Warning},
    {Icone::Erro, QMessageBox::Critical},
    {Icone::Pergunta, QMessageBox::Question},
};
} // namespace

void instalaRoteiro(Roteiro* roteiro) {
    g_roteiro = roteiro;
}

int mostra(QWidget* pai, const QString& titulo, const QString& texto, Icone icone, int botoes, int padrao) {
    Pedido p;
    p.titulo = titulo;
    p.texto = texto;
    p.icone = icone;
    p.botoes = botoes;
    p.padrao = padrao;
    if (g_roteiro)
        return g_roteiro->responde(p, nullptr, nullptr);

    QMessageBox box(pai);
    box.setWindowTitle(titulo);
    box.setText(texto);
    for (const auto& [nosso, qt] : kIconesQt)
        if (nosso == icone)
            box.setIcon(qt);
    QMessageBox::StandardButtons bs;
    for (int b : {Ok, Sim, Nao, Cancelar})
        if (botoes & b)
            bs |= paraQt(b);
    box.setStandardButtons(bs);
    for (int b : {Ok, Sim, Nao, Cancelar})
        if (QAbstractButton* botao = box.button(paraQt(b)))
            botao->setText(textoBotao(b));
    if (padrao)
        box.setDefaultButton(paraQt(padrao));
    larguraDoTitulo(box);
    return deQt(box.exec());
}

void aviso(QWidget* pai, const QString& texto, const QString& titulo) {
    mostra(pai, titulo, texto, Icone::Aviso, Ok);
}

void informa(QWidget* pai, const QString& texto, const QString& titulo) {
    mostra(pai, titulo, texto, Icone::Informacao, Ok);
}

void erro(QWidget* pai, const QString& texto, const QString& titulo) {
    mostra(pai, titulo, texto, Icone::Erro, Ok);
}

bool pergunta(QWidget* pai, const QString& texto, const QString& titulo, bool padraoSim) {
    return mostra(pai, titulo, texto, Icone::Pergunta, Sim | Nao, padraoSim ? Sim : Nao) == Sim;
}

bool pedeTexto(QWidget* pai, const QString& titulo, const QString& rotulo, QString& valor) {
    if (g_roteiro) {
        Pedido p = pedidoDeEntrada(Pedido::Tipo::Texto, titulo, rotulo);
        p.valorInicial = valor;
        QString resposta = valor;
        const bool ok = g_roteiro->responde(p, &resposta, nullptr) == Ok;
        if (ok)
            valor = resposta;
        return ok;
    }
    std::unique_ptr<QInputDialog> d(caixaDeEntrada(pai, titulo, rotulo));
    d->setTextValue(valor);
    if (d->exec() != QDialog::Accepted)
        return false;
    valor = d->textValue();
    return true;
}

int escolhe(QWidget* pai, const QString& titulo, const QString& rotulo, const QStringList& opcoes) {
    if (g_roteiro) {
        Pedido p = pedidoDeEntrada(Pedido::Tipo::Escolha, titulo, rotulo);
        p.opcoes = opcoes;
        int indice = -1;
        if (g_roteiro->responde(p, nullptr, &indice) != Ok)
            return -1;
        return (indice >= 0 && indice < opcoes.size()) ? indice : -1;
    }
    std::unique_ptr<QInputDialog> d(caixaDeEntrada(pai, titulo, rotulo));
    d->setComboBoxItems(opcoes);
    d->setComboBoxEditable(false);
    if (!opcoes.isEmpty())
        d->setTextValue(opcoes.first());
    if (d->exec() != QDialog::Accepted)
        return -1;
    return opcoes.indexOf(d->textValue());
}

} // namespace Mensagens

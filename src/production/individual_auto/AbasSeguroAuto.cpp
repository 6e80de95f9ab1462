/*
 * Builds the "Histórico" and "Sinistro" tabs of the auto policies screen and fills their lists.
 * The shared base adds itself as a page, lays out a header row, and gives its vertical layout to
 * the subclass, which appends an entry line and then a read-only grid. Each call to mostra sets
 * the header and then calls the subclass's carrega. carrega empties the grid and, for a code of 1
 * or more, appends one row per record read for the policy.
 */
#include "production/individual_auto/AbasSeguroAuto.h"

#include "production/individual_auto/core/AntecipacaoAuto.h"
#include "routines/Dinheiro.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace SA = SeguroAuto;

namespace {

// Sets the object name and returns the same widget, so that naming fits inside an addWidget call.
QWidget* nomeia(QWidget* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Gives the two tabs' header labels distinct names: "lbproposta" on "Sinistro" and "lbpropostaI"
// on "Histórico".
QString nomeComSufixo(const char* nome, const char* sufixo) {
    return QString::fromLatin1(nome) + QString::fromLatin1(sufixo);
}

// Appends a row at the bottom; columns past the end of `textos` get no item, and the grid takes
// ownership of each item.
void linha(QTableWidget* g, const QStringList& textos) {
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(textos[c]));
}

// A null value becomes an empty cell rather than a formatted date.
QString dataTexto(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The mask accepts digits only in each date position, giving the dd/mm/yyyy text the screen reads
// back.
QLineEdit* campoData(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

} // namespace

// Adds the tab before its contents are built. The layout, parented to this widget, becomes its
// layout, and the header row goes in first so that it stays above whatever the subclass adds.
AbaSeguro::AbaSeguro(QTabWidget* paginas, const QString& titulo, const char* sufixo) {
    paginas->addTab(this, titulo);
    m_layout = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    lbproposta = new QLabel(this);
    lbapolice = new QLabel(this);
    lbnomesegurado = new QLabel(this);
    lbproposta->setObjectName(nomeComSufixo("lbproposta", sufixo));
    lbapolice->setObjectName(nomeComSufixo("lbapolice", sufixo));
    lbnomesegurado->setObjectName(nomeComSufixo("lbnomesegurado", sufixo));
    h->addWidget(new QLabel(QStringLiteral("Proposta"), this));
    h->addWidget(lbproposta);
    h->addWidget(new QLabel(QStringLiteral("Apólice"), this));
    h->addWidget(lbapolice);
    h->addWidget(new QLabel(QStringLiteral("Segurado"), this));
    h->addWidget(lbnomesegurado, 1);
    m_layout->addLayout(h);
}

// The header is set before the reload, and carrega dispatches to the tab's own list.
void AbaSeguro::mostra(int codigo, const QString& proposta, const QString& apolice, const QString& segurado) {
    lbproposta->setText(proposta);
    lbapolice->setText(apolice);
    lbnomesegurado->setText(segurado);
    carrega(codigo);
}

// A stretch factor of 1 gives the grid the vertical space left over by the header and the entry
// line.
QTableWidget* AbaSeguro::grade(const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, int(colunas.size()), this);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    AjustaColunas(g);
    m_layout->addWidget(g, 1);
    return g;
}

AbaHistoricoSeguro::AbaHistoricoSeguro(QTabWidget* paginas)
    : AbaSeguro(paginas, QStringLiteral("Histórico"), "I") {
    auto* fh = new QHBoxLayout;
    edobservacao = new QLineEdit(this);
    edobservacao->setMaxLength(50);
    Maiusculas(edobservacao);
    // The time field's mask "99:99" takes four digits, e.g. "09:30".
    medataobs = campoData(this);
    mehoraobs = new QLineEdit(this);
    mehoraobs->setInputMask(QStringLiteral("99:99"));
    btincluir = new QPushButton(QStringLiteral("Incluir"), this);
    btsairhist = new QPushButton(QStringLiteral("Sair"), this);
    fh->addWidget(new QLabel(QStringLiteral("Observação"), this));
    fh->addWidget(nomeia(edobservacao, "edobservacao"), 1);
    fh->addWidget(new QLabel(QStringLiteral("Data"), this));
    fh->addWidget(nomeia(medataobs, "medataobs"));
    fh->addWidget(new QLabel(QStringLiteral("Hora"), this));
    fh->addWidget(nomeia(mehoraobs, "mehoraobs"));
    fh->addWidget(nomeia(btincluir, "btincluir"));
    fh->addWidget(nomeia(btsairhist, "btsairhist"));
    m_layout->addLayout(fh);
    DBGrid3 = grade("DBGrid3", {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Histórico"),
                                QStringLiteral("Operador(a)"), QStringLiteral("Operação")});
}

// Clearing comes first, so a code below 1 leaves the grid empty rather than showing the previous
// policy's notes.
void AbaHistoricoSeguro::carrega(int codigo) {
    DBGrid3->setRowCount(0);
    if (codigo < 1)
        return;
    for (const QVariantList& h : SA::HistoricoDoSeguro(codigo)) {
        // The time is stored as digits only and split into hours and minutes: "0930" is shown as
        // "09:30". The fifth value goes into "Operação" as a date.
        const QString hora = h.at(1).toString();
        linha(DBGrid3, {dataTexto(h.at(0)), hora.left(2) + QLatin1Char(':') + hora.mid(2, 2),
                        h.at(2).toString(), h.at(3).toString(), dataTexto(h.at(4))});
    }
}

AbaSinistroSeguro::AbaSinistroSeguro(QTabWidget* paginas)
    : AbaSeguro(paginas, QStringLiteral("Sinistro"), "") {
    auto* fs = new QHBoxLayout;
    // Each fixed list starts with a blank item, so a new list has nothing chosen.
    const auto fixo = [&](const QStringList& itens) {
        auto* c = new QComboBox(this);
        c->addItem(QString());
        c->addItems(itens);
        return c;
    };
    medatasinistro = campoData(this);
    cbtiposinistro = fixo({QStringLiteral("PARCIAL"), QStringLiteral("TOTAL")});
    cbstatussinistro = fixo({QStringLiteral("NEGADO"), QStringLiteral("PAGO")});
    mepgtosinistro = campoData(this);
    edvlrpago = new QLineEdit(this);
    cbutilizado = fixo({QStringLiteral("AMBOS"), QStringLiteral("PRINCIPAL"), QStringLiteral("TERCEIRO")});
    btinserir = new QPushButton(QStringLiteral("Inserir"), this);
    // Adds the caption and then the named field, keeping each label directly left of its field.
    const auto par = [&](const QString& r, QWidget* w, const char* n) {
        fs->addWidget(new QLabel(r, this));
        fs->addWidget(nomeia(w, n));
    };
    par(QStringLiteral("Data Sinistro"), medatasinistro, "medatasinistro");
    par(QStringLiteral("Tipo Sinistro"), cbtiposinistro, "cbtiposinistro");
    par(QStringLiteral("Satus"), cbstatussinistro, "cbstatussinistro");
    par(QStringLiteral("Pagamento"), mepgtosinistro, "mepgtosinistro");
    par(QStringLiteral("Valor Pago"), edvlrpago, "edvlrpago");
    par(QStringLiteral("Utilizado por"), cbutilizado, "cbutilizado");
    fs->addWidget(nomeia(btinserir, "btinserir"));
    m_layout->addLayout(fs);
    DBGrid2 = grade("DBGrid2", {QStringLiteral("Data Sinistro"), QStringLiteral("Tipo"),
                                QStringLiteral("Status"), QStringLiteral("Pagto. Sinistro"),
                                QStringLiteral("Valor Pago"), QStringLiteral("Utilizado por")});
}

// Like the notes, the claims grid is emptied first. The stored codes for type, status and
// "Utilizado por" are turned into display text, and a null amount stays blank instead of showing
// zero.
void AbaSinistroSeguro::carrega(int codigo) {
    DBGrid2->setRowCount(0);
    if (codigo < 1)
        return;
    for (const QVariantList& s : SA::SinistrosDoSeguro(codigo))
        linha(DBGrid2, {dataTexto(s.at(0)), SA::TipoSinistroD(s.at(1).toString()),
                        SA::StatusSinistroD(s.at(2).toString()), dataTexto(s.at(3)),
                        s.at(4).isNull() ? QString() : Dinheiro::deDouble(s.at(4).toDouble()).formata(),
                        SA::UtilizadoD(s.at(5).toString())});
}

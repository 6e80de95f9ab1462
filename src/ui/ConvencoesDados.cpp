#include "ui/ConvencoesDados.h"

#include "data/ConsultaModelo.h"
#include "data/Dm.h"
#include "data/PadraoLike.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Dinheiro.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBrush>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace {

QString nome(const QString& identificador) {
    return IdentificadorSql(identificador);
}

// Reads the rows a model still holds back. A fetch that brings no new row ends the loop, so a model
// that keeps answering that it has more (a query model that never ran a statement does) cannot hold
// the program in here.
void buscaRestantes(QAbstractItemModel* m) {
    while (m->canFetchMore(QModelIndex())) {
        const int antes = m->rowCount();
        m->fetchMore(QModelIndex());
        if (m->rowCount() <= antes)
            break;
    }
}

} // namespace

// --- ModeloRegistro -------------------------------------------------------------------------------

ModeloRegistro::ModeloRegistro(QObject* pai) : QSqlQueryModel(pai) {
    for (const char* fone : {"fone1", "fone2", "fone3"})
        m_formatos.insert(QLatin1String(fone), Formato::Telefone);
    connect(dm().avisos(), &AvisosConexao::fechada, this, [this] {
        if (m_aberto || rowCount() > 0)
            fecha();
    });
}

void ModeloRegistro::abre(const QString& texto, const QVariantList& valores) {
    m_texto = texto;
    m_valores = valores;
    // A statement that fails leaves the grid empty.
    auto fechaSeFalhar = qScopeGuard([this] { fecha(); });
    setQuery(Sql::executaParaModelo(texto, valores));
    fechaSeFalhar.dismiss();
    m_aberto = true;
    buscaRestantes(this);
}

void ModeloRegistro::reabre() {
    if (m_texto.isEmpty())
        return;
    abre(m_texto, m_valores);
}

void ModeloRegistro::fecha() {
    clear();
    m_aberto = false;
}

bool ModeloRegistro::canFetchMore(const QModelIndex& pai) const {
    return m_aberto && QSqlQueryModel::canFetchMore(pai);
}

QVariant ModeloRegistro::valor(int linha, const QString& coluna) const {
    if (linha < 0 || linha >= rowCount())
        return QVariant();
    return record(linha).value(coluna);
}

QVariant ModeloRegistro::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::ForegroundRole && !m_colunaAtivo.isEmpty()) {
        if (valor(indice.row(), m_colunaAtivo).toString() == QLatin1String("N"))
            return QBrush(Qt::red);
        return QBrush(Qt::black);
    }
    if (!m_formatos.isEmpty() && indice.isValid() &&
        (papel == Qt::DisplayRole || papel == Qt::TextAlignmentRole)) {
        const auto f = m_formatos.constFind(record().fieldName(indice.column()));
        if (f != m_formatos.constEnd() && *f == Formato::Telefone) {
            if (papel == Qt::DisplayRole)
                return FormataTelefone(QSqlQueryModel::data(indice, papel).toString());
        } else if (f != m_formatos.constEnd()) {
            if (papel == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            const QVariant v = QSqlQueryModel::data(indice, papel);
            if (v.isNull())
                return QString();
            return *f == Formato::Taxa ? Taxa::deDouble(v.toDouble()).formata()
                                       : Dinheiro::deDouble(v.toDouble()).formata();
        }
    }
    return QSqlQueryModel::data(indice, papel);
}

void ConfiguraGrade(QTableView* grade, const QList<QPair<QString, QString>>& colunas) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* modelo = qobject_cast<QSqlQueryModel*>(grade->model());
    if (!modelo)
        return;
    const auto aplica = [grade, modelo, colunas] {
        const QSqlRecord r = modelo->record();
        QHeaderView* cab = grade->horizontalHeader();
        for (int c = 0; c < r.count(); ++c)
            grade->setColumnHidden(c, true);
        for (int i = 0; i < colunas.size(); ++i) {
            const int c = r.indexOf(colunas.at(i).first);
            if (c < 0)
                continue;
            grade->setColumnHidden(c, false);
            modelo->setHeaderData(c, Qt::Horizontal, colunas.at(i).second);
            const int visual = cab->visualIndex(c);
            if (visual != i)
                cab->moveSection(visual, i);
        }
    };
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, aplica);
    aplica();
    AjustaColunas(grade);
}

namespace {

// Keeps the columns of one grid as AjustaColunas says: again when the rows are replaced and when the
// grid changes size.
class AjusteColunas : public QObject {
public:
    AjusteColunas(QTableView* grade, QAbstractItemModel* modelo)
        : QObject(grade), m_grade(grade), m_modelo(modelo) {
        grade->viewport()->installEventFilter(this);
    }

    // The model whose changes this adjuster follows.
    const QAbstractItemModel* modelo() const { return m_modelo.data(); }

    // ajusta() once the event loop runs again, however many changes come before.
    void agenda() {
        if (m_agendado)
            return;
        m_agendado = true;
        QTimer::singleShot(0, this, [this] {
            m_agendado = false;
            ajusta();
        });
    }

    void ajusta() {
        // A grid that owns its model (a QTableWidget) empties it while being destroyed: by then it is
        // no longer a table view, and there is nothing to measure.
        if (!qobject_cast<QTableView*>(static_cast<QObject*>(m_grade)))
            return;
        // Wide enough for a name or an address; a longer text is cut, a caption never.
        const int kLarguraMaxima = 320;
        QAbstractItemModel* modelo = m_grade->model();
        if (!modelo)
            return;
        QHeaderView* cab = m_grade->horizontalHeader();
        const QAbstractItemView* vista = m_grade;
        QList<int> colunas, titulos, larguras;
        int total = 0, folga = 0;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (m_grade->isColumnHidden(c))
                continue;
            const int titulo = cab->sectionSizeHint(c);
            const int conteudo =
                modelo->rowCount() > 0 ? qMin(vista->sizeHintForColumn(c), kLarguraMaxima) : 0;
            colunas << c;
            titulos << titulo;
            larguras << qMax(titulo, conteudo);
            total += larguras.last();
            folga += larguras.last() - titulo;
        }
        // Wider than the grid: the widest columns give up the excess first, down to one common width
        // and never below their caption, so that short texts (dates, numbers, codes) stay whole while a
        // long name is cut. The common width keeps room for a document number; past that the grid
        // scrolls.
        const int espaco = m_grade->viewport()->width();
        const int piso =
            m_grade->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) +
            2 * (m_grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grade) + 1) + 1;
        int teto = 0;
        for (int l : larguras)
            teto = qMax(teto, l);
        if (total > espaco && folga > 0 && teto > piso) {
            const auto soma = [&](int limite) {
                int s = 0;
                for (int i = 0; i < larguras.size(); ++i)
                    s += qMax(titulos.at(i), qMin(larguras.at(i), limite));
                return s;
            };
            int baixo = piso, alto = teto; // the largest limit whose columns fit
            while (baixo < alto) {
                const int meio = (baixo + alto + 1) / 2;
                if (soma(meio) <= espaco)
                    baixo = meio;
                else
                    alto = meio - 1;
            }
            teto = baixo;
        }
        for (int i = 0; i < colunas.size(); ++i)
            m_grade->setColumnWidth(colunas.at(i), qMax(titulos.at(i), qMin(larguras.at(i), teto)));
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::Resize)
            ajusta();
        return QObject::eventFilter(obj, ev);
    }

private:
    QTableView* m_grade;
    QPointer<const QAbstractItemModel> m_modelo; // null once that model is gone
    bool m_agendado = false;
};

} // namespace

void AjustaColunas(QTableView* grade) {
    QAbstractItemModel* modelo = grade->model();
    if (!modelo)
        return;
    // A grid already following this model (a screen that sets it up after each search) is measured
    // again, not given a second adjuster.
    for (QObject* filho : grade->children())
        if (auto* existente = dynamic_cast<AjusteColunas*>(filho);
            existente && existente->modelo() == modelo) {
            existente->ajusta();
            return;
        }
    grade->horizontalHeader()->setStretchLastSection(true);
    auto* ajuste = new AjusteColunas(grade, modelo);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, ajuste, &AjusteColunas::ajusta);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, ajuste, &AjusteColunas::ajusta);
    QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, ajuste, &AjusteColunas::ajusta);
    // A grid filled cell by cell (a QTableWidget) is measured once its cells are in.
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, ajuste, &AjusteColunas::agenda);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, ajuste, &AjusteColunas::agenda);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, ajuste, &AjusteColunas::agenda);
    ajuste->ajusta();
}

int LinhaAtual(const QAbstractItemView* grade) {
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PosicionaLinha(QAbstractItemView* grade, int linha) {
    QAbstractItemModel* m = grade->model();
    if (!m || linha < 0 || linha >= m->rowCount())
        return;
    int coluna = 0;
    if (auto* tv = qobject_cast<QTableView*>(grade)) {
        while (coluna < m->columnCount() && tv->isColumnHidden(coluna))
            ++coluna;
        if (coluna >= m->columnCount())
            coluna = 0;
    }
    const QModelIndex i = m->index(linha, coluna);
    grade->setCurrentIndex(i);
    grade->scrollTo(i);
}

bool NavegaRegistro(QAbstractItemView* grade, Navegacao para) {
    QAbstractItemModel* m = grade->model();
    if (!m)
        return false;
    buscaRestantes(m);
    const int n = m->rowCount();
    if (n == 0)
        return false;
    // A freshly opened dataset stands on its first row, also when the grid marks no row yet.
    const int atual = qMax(0, LinhaAtual(grade));
    int linha = 0;
    switch (para) {
    case Navegacao::Primeiro:
        linha = 0;
        break;
    case Navegacao::Anterior:
        linha = qMax(0, atual - 1);
        break;
    case Navegacao::Proximo:
        linha = qMin(n - 1, atual + 1);
        break;
    case Navegacao::Ultimo:
        linha = n - 1;
        break;
    }
    PosicionaLinha(grade, linha);
    return true;
}

// --- PesquisaRegistro -----------------------------------------------------------------------------

PesquisaRegistro::PesquisaRegistro(ModeloRegistro* modelo, const QString& tabela, const QString& ordem,
                                   QObject* pai)
    : QObject(pai), m_modelo(modelo), m_tabela(tabela), m_ordem(ordem) {}

void PesquisaRegistro::opcao(QAbstractButton* radio, const QString& coluna, Criterio criterio) {
    m_opcoes.append({radio, coluna, criterio});
}

void PesquisaRegistro::liga(QLineEdit* edpesquisa, QAbstractItemView* grade, FiltroConvencoes* convencoes) {
    m_edpesquisa = edpesquisa;
    m_grade = grade;
    QWidget* janela = edpesquisa->window();
    convencoes->aoSair(edpesquisa, [this, edpesquisa, janela] {
        ExecutaSlot(janela, [&] { pesquisa(edpesquisa->text()); });
        return true;
    });
    for (const Opcao& o : std::as_const(m_opcoes)) {
        QAbstractButton* radio = o.radio;
        connect(radio, &QAbstractButton::clicked, this,
                [this, radio, janela] { ExecutaSlot(janela, [&] { SelecionaPesquisa(radio); }); });
    }
}

const PesquisaRegistro::Opcao* PesquisaRegistro::marcada() const {
    for (const Opcao& o : m_opcoes)
        if (o.radio && o.radio->isChecked())
            return &o;
    return nullptr;
}

void PesquisaRegistro::aviso(QLabel* rotulo) {
    m_aviso = rotulo;
    rotulo->setText(AvisoLimiteGeralRegistro());
    rotulo->setVisible(false);
}

void PesquisaRegistro::abre(const QString& condicao, const QVariantList& valores, int limite) {
    if (m_aviso)
        m_aviso->setVisible(false);
    m_modelo->abre(SqlPesquisaRegistro(m_tabela, m_condicaoFixa, condicao, valores, m_ordem, limite));
    if (m_aviso && limite > 0)
        m_aviso->setVisible(m_modelo->rowCount() >= limite);
}

void PesquisaRegistro::abreComando(const QString& texto, const QVariantList& valores, bool geral) {
    if (m_aviso)
        m_aviso->setVisible(false);
    m_modelo->abre(texto, valores);
    if (m_grade && m_modelo->rowCount() > 0)
        PosicionaLinha(m_grade, 0);
    if (m_aviso)
        m_aviso->setVisible(geral && m_modelo->rowCount() >= LimiteGeralRegistro);
}

void PesquisaRegistro::pesquisa(const QString& digitado) {
    if (digitado.isEmpty())
        return;
    // The names are stored without blanks at their ends: " maria " finds "MARIA SOUZA".
    const QString texto = NomeGravado(digitado);
    const Opcao* o = marcada();
    if (m_fonte) {
        m_fonte(o ? o->radio.data() : nullptr, texto);
        return;
    }
    if (!o || o->criterio == Criterio::Todos) {
        abre(QString(), {}, LimiteGeralRegistro);
        return;
    }
    if (o->criterio == Criterio::Igual)
        abre(nome(o->coluna) + QStringLiteral(" = ?"), {texto});
    else
        abre(nome(o->coluna) + QStringLiteral(" LIKE ?") + EscapeLike, {LikeContem(texto)});
}

void PesquisaRegistro::SelecionaPesquisa(QAbstractButton* radio) {
    Criterio criterio = Criterio::Igual;
    for (const Opcao& o : std::as_const(m_opcoes))
        if (o.radio == radio)
            criterio = o.criterio;
    if (m_edpesquisa)
        m_edpesquisa->clear();
    if (criterio == Criterio::Todos) {
        if (m_fonte)
            m_fonte(radio, QString());
        else
            abre(QString(), {}, LimiteGeralRegistro);
        if (m_grade)
            m_grade->setFocus();
    } else {
        m_modelo->fecha();
        if (m_aviso)
            m_aviso->setVisible(false);
        if (m_edpesquisa)
            m_edpesquisa->setFocus();
    }
}

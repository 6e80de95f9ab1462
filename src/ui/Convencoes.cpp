#include "ui/Convencoes.h"

#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"
#include "ui/TiposCampo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

const char* const kTituloPrograma = "Quorvel Corretora";

// Letters turned into capitals (or small letters) as they are typed: a validator may change the text
// it is given, and the edit takes the changed text.
class ValidadorCaixa : public QValidator {
public:
    ValidadorCaixa(bool maiusculas, QObject* pai) : QValidator(pai), m_maiusculas(maiusculas) {}
    State validate(QString& texto, int&) const override {
        texto = m_maiusculas ? texto.toUpper() : texto.toLower();
        return Acceptable;
    }

private:
    bool m_maiusculas;
};

bool nomeSqlValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

// Selects the whole text once the edit has handled its own focus-in (which moves the cursor).
void selecionaTudo(QLineEdit* campo) {
    campo->selectAll();
    QTimer::singleShot(0, campo, [campo] {
        if (campo->hasFocus())
            campo->selectAll();
    });
}

void defineTexto(QWidget* campo, const QString& texto) {
    if (auto* ed = qobject_cast<QLineEdit*>(campo))
        ed->setText(texto);
    else if (auto* cb = qobject_cast<QComboBox*>(campo)) {
        if (cb->isEditable())
            cb->setEditText(texto);
        else
            cb->setCurrentIndex(cb->findText(texto));
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(campo))
        pt->setPlainText(texto);
}

bool ehControle(QChar c) {
    return c.unicode() < 32 || c.unicode() == 127;
}

} // namespace

QColor CorRealceFoco() {
    return QColor(0xFF, 0xFF, 0x80);
}

QColor CorTextoSomenteLeitura() {
    return QColor(0x50, 0x50, 0x50);
}

namespace {
const char* const kListaAcompanhada = "quorvelLarguraLista";
const char* const kListaPendente = "quorvelLarguraListaPendente";
const char* const kListaDoTamanho = "quorvelListaDoTamanhoDosItens";

// Gives every combo box, when it is first shown, an open list as wide as its items and a closed field
// that shows any of them whole once chosen.
class LarguraDasListas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::Polish)
            if (auto* lista = qobject_cast<QComboBox*>(obj)) {
                AcompanhaLarguraDaLista(lista);
                ListaDoTamanhoDosItens(lista);
            }
        return false;
    }
};

// A click in the blank part of a masked field (a date, a CEP, a phone) leaves the cursor where it fell,
// past what was typed, and the digits typed next run past the mask's end and are lost: the cursor goes
// to the first blank instead, where typing goes on.
class CursorNaMascara : public QObject {
public:
    using QObject::QObject;

    // The positions of `mascara` (without its ";" and blank) that take a typed character.
    static QList<bool> posicoesDeEntrada(const QString& mascara) {
        static const QString entrada = QStringLiteral("AaNnXx90Dd#HhBb");
        static const QString semPosicao = QStringLiteral("<>![]{}");
        QList<bool> l;
        for (int i = 0; i < mascara.size(); ++i) {
            const QChar c = mascara.at(i);
            if (c == QLatin1Char('\\') && i + 1 < mascara.size()) {
                l << false; // the next character is a separator
                ++i;
            } else if (!semPosicao.contains(c)) {
                l << entrada.contains(c);
            }
        }
        return l;
    }

    static void posiciona(QLineEdit* ed) {
        // inputMask() ends with ";" and the blank character, unless the blank is a space.
        QString mascara = ed->inputMask();
        QChar branco = QLatin1Char(' ');
        const int n = mascara.size();
        if (n >= 2 && mascara.at(n - 2) == QLatin1Char(';') &&
            (n < 3 || mascara.at(n - 3) != QLatin1Char('\\'))) {
            branco = mascara.at(n - 1);
            mascara.chop(2);
        }
        const QList<bool> entrada = posicoesDeEntrada(mascara);
        const QString mostrado = ed->displayText();
        int primeiroBranco = -1, ultimoPreenchido = -1;
        for (int i = 0; i < entrada.size() && i < mostrado.size(); ++i) {
            if (!entrada.at(i))
                continue;
            if (mostrado.at(i) != branco)
                ultimoPreenchido = i;
            else if (primeiroBranco < 0)
                primeiroBranco = i;
        }
        if (primeiroBranco >= 0 && ed->cursorPosition() > ultimoPreenchido)
            ed->setCursorPosition(primeiroBranco);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton)
            if (auto* ed = qobject_cast<QLineEdit*>(obj);
                ed && !ed->inputMask().isEmpty() && !ed->hasSelectedText() && !ed->isReadOnly())
                posiciona(ed);
        return false;
    }
};

void ajustaLarguraDaLista(QComboBox* lista) {
    lista->setProperty(kListaPendente, false);
    QAbstractItemView* vista = lista->view();
    QAbstractItemModel* modelo = lista->model();
    if (!vista || !modelo)
        return;
    const int n = modelo->rowCount(lista->rootModelIndex());
    if (n == 0)
        return;
    // The widest text, measured by the view's font; the item's own margins as the first item has them.
    const QFontMetrics fm(vista->font());
    int texto = 0;
    for (int i = 0; i < n; ++i)
        texto = qMax(texto, fm.horizontalAdvance(lista->itemText(i)));
    const QModelIndex primeiro = modelo->index(0, lista->modelColumn(), lista->rootModelIndex());
    const int margens = vista->sizeHintForIndex(primeiro).width() - fm.horizontalAdvance(lista->itemText(0));
    int largura = texto + qMax(0, margens) + 2 * vista->frameWidth();
    if (n > lista->maxVisibleItems())
        largura += lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    vista->setMinimumWidth(largura);
}
} // namespace

QLabel* RotuloLegenda(const QString& texto, const QColor& cor, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setAutoFillBackground(true);
    rotulo->setMargin(2);
    // Relative luminance (sRGB): black text from the middle of the scale up.
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double luz =
        0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
    QPalette p = rotulo->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, luz > 0.179 ? Qt::black : Qt::white);
    rotulo->setPalette(p);
    return rotulo;
}

void ListaDoTamanhoDosItens(QComboBox* lista) {
    if (lista->property(kListaDoTamanho).toBool())
        return;
    lista->setProperty(kListaDoTamanho, true);
    const auto ajusta = [lista] {
        const QFontMetrics fm = lista->fontMetrics();
        int texto = fm.horizontalAdvance(lista->currentText()); // an editable list's text may be no item
        for (int i = 0; i < lista->count(); ++i)
            texto = qMax(texto, fm.horizontalAdvance(lista->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(lista);
        opt.editable = lista->isEditable();
        opt.frame = lista->hasFrame();
        // The room of the text, with the margins a line edit keeps on each side.
        const QSize conteudo(texto + 8, fm.height());
        const int largura =
            lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, conteudo, lista).width();
        if (largura > lista->minimumWidth())
            lista->setMinimumWidth(largura);
    };
    QAbstractItemModel* modelo = lista->model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista, ajusta);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, lista, ajusta);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, lista, ajusta);
    QObject::connect(lista, &QComboBox::currentTextChanged, lista, ajusta);
    ajusta();
}

void AcompanhaLarguraDaLista(QComboBox* lista) {
    if (lista->property(kListaAcompanhada).toBool())
        return;
    lista->setProperty(kListaAcompanhada, true);
    QAbstractItemModel* modelo = lista->model();
    const auto agenda = [lista] {
        if (lista->property(kListaPendente).toBool())
            return;
        lista->setProperty(kListaPendente, true);
        QTimer::singleShot(0, lista, [lista] { ajustaLarguraDaLista(lista); });
    };
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, lista, agenda);
    ajustaLarguraDaLista(lista);
}

void AplicaAparenciaPrograma() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, CorTextoSomenteLeitura());
    p.setColor(QPalette::Disabled, QPalette::Text, CorTextoSomenteLeitura());
    QApplication::setPalette(p);
    // A closed list paints its text as a button does; its data is read like a field's.
    QPalette lista = QApplication::palette("QComboBox");
    lista.setColor(QPalette::Disabled, QPalette::ButtonText, CorTextoSomenteLeitura());
    QApplication::setPalette(lista, "QComboBox");
    if (qApp) {
        qApp->installEventFilter(new LarguraDasListas(qApp));
        qApp->installEventFilter(new CursorNaMascara(qApp));
    }
}

void MensagemSimples(QWidget* pai, const QString& texto) {
    Mensagens::mostra(pai, QString::fromUtf8(kTituloPrograma), texto, Mensagens::Icone::Nenhum,
                      Mensagens::Ok);
}

// --- Field rules ----------------------------------------------------------------------------------

QString TextoCampo(const QWidget* campo) {
    if (auto* ed = qobject_cast<const QLineEdit*>(campo))
        return ed->text();
    if (auto* cb = qobject_cast<const QComboBox*>(campo))
        return cb->currentText();
    if (auto* pt = qobject_cast<const QPlainTextEdit*>(campo))
        return pt->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(campo))
        return te->toPlainText();
    return QString();
}

bool SoDigitos(QChar c) {
    return ehControle(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool FormataValorCampo(QLineEdit* campo) {
    if (!TipoDoCampo(campo))
        DeclaraCampo(campo, TipoCampo::Valor, RotuloProvavel(campo), RegrasCampo::Negativo);
    return ConfereCampoAoSair(campo);
}

bool FormataTaxaCampo(QLineEdit* campo) {
    if (!TipoDoCampo(campo))
        DeclaraCampo(campo, TipoCampo::Taxa, RotuloProvavel(campo));
    return ConfereCampoAoSair(campo);
}

QString RotuloProvavel(const QWidget* campo) {
    if (!RotuloDoCampo(campo).isEmpty())
        return RotuloDoCampo(campo);
    QWidget* pai = campo->parentWidget();
    if (!pai)
        return QString();
    const auto texto = [](const QLabel* l) {
        QString t = l->text();
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    };
    for (const QLabel* l : pai->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->buddy() == campo)
            return texto(l);
    // The caption over the field or just before it, in the grid or the row that holds it.
    if (auto* grade = qobject_cast<QGridLayout*>(pai->layout())) {
        const int i = grade->indexOf(campo);
        if (i >= 0) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            for (const auto& [l, c] : {std::pair{linha - 1, coluna}, std::pair{linha, coluna - 1}}) {
                if (l < 0 || c < 0)
                    continue;
                if (QLayoutItem* item = grade->itemAtPosition(l, c))
                    if (auto* rotulo = qobject_cast<QLabel*>(item->widget()))
                        return texto(rotulo);
            }
        }
    }
    return QString();
}

namespace {
const char* const kTaxaMostrada = "quorvel_taxaMostrada";
const char* const kTaxaExata = "quorvel_taxaExata";
} // namespace

void MostraTaxaCampo(QLineEdit* campo, const Taxa& taxa) {
    MostraTaxaCampo(campo, taxa, taxa.formata());
}

void MostraTaxaCampo(QLineEdit* campo, const Taxa& taxa, const QString& texto) {
    campo->setText(texto);
    campo->setProperty(kTaxaMostrada, texto.isEmpty() ? QVariant() : QVariant(texto));
    campo->setProperty(kTaxaExata, texto.isEmpty() ? QVariant() : QVariant(taxa.texto()));
}

QString TextoTaxaCampo(const QLineEdit* campo) {
    const QVariant mostrada = campo->property(kTaxaMostrada);
    if (mostrada.isValid() && mostrada.toString() == campo->text())
        return campo->property(kTaxaExata).toString();
    return campo->text();
}

void LarguraParaTexto(QLineEdit* campo, const QString& modelo) {
    QStyleOptionFrame opt;
    opt.initFrom(campo);
    opt.lineWidth = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, campo);
    const QMargins m = campo->textMargins();
    const QSize texto(campo->fontMetrics().horizontalAdvance(modelo) + 6 + m.left() + m.right(),
                      campo->fontMetrics().height());
    const int largura =
        campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, texto, campo).width() + 2 * opt.lineWidth;
    campo->setMinimumWidth(qMax(campo->minimumWidth(), largura));
}

int LarguraDoTitulo(const QWidget& janela) {
    QFont negrito = janela.font();
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(janela.windowTitle()) + 120;
}

void TituloInteiro(QWidget* janela) {
    const int largura = LarguraDoTitulo(*janela);
    // A window laid out top to bottom gets the width from its layout (also one of a fixed size), once per
    // caption: the fields keep the width the layout gives them.
    auto* caixa = qobject_cast<QBoxLayout*>(janela->layout());
    if (caixa &&
        (caixa->direction() == QBoxLayout::TopToBottom || caixa->direction() == QBoxLayout::BottomToTop)) {
        static const char* const kLarguraTitulo = "quorvel_largura_titulo";
        if (janela->property(kLarguraTitulo).toInt() >= largura)
            return;
        janela->setProperty(kLarguraTitulo, largura);
        const QMargins m = caixa->contentsMargins();
        caixa->addStrut(largura - m.left() - m.right());
        caixa->activate();
        return;
    }
    if (janela->width() < largura)
        janela->resize(largura, janela->height());
}

void MascaraData(QLineEdit* campo) {
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    LarguraParaTexto(campo, QStringLiteral("00/00/0000"));
}

bool ValidaDataCampo(QLineEdit* campo, const QString& titulo) {
    const QString texto = campo->text();
    if (isBlankDate(texto) || TextoParaData(texto).isValid())
        return true;
    campo->setFocus();
    Mensagens::mostra(campo->window(), titulo, QStringLiteral("Data Inválida!"), Mensagens::Icone::Erro);
    return false;
}

bool ValidaPeriodo(QLineEdit* inicio, QLineEdit* fim, const VariantePeriodo& variante) {
    if (isBlankDate(fim->text()))
        return true;
    const QDate dFim = TextoParaData(fim->text());
    const QDate dInicio = TextoParaData(inicio->text());
    // The start date is checked where it is typed: a blank or impossible start never keeps the focus in
    // the end date (the user is on the way to fill it in).
    if (dFim.isValid() && !dInicio.isValid())
        return true;
    if (!dFim.isValid()) {
        fim->setFocus();
        Mensagens::mostra(fim->window(), variante.titulo, QStringLiteral("Data Inválida!"),
                          Mensagens::Icone::Erro);
        return false;
    }
    if (dFim >= dInicio)
        return true;
    if (variante.limpaEVoltaAoInicio) {
        inicio->setText(QString());
        fim->setText(QString());
        inicio->setFocus();
    } else {
        fim->setFocus();
    }
    Mensagens::mostra(fim->window(), variante.titulo, variante.mensagem, Mensagens::Icone::Aviso);
    return false;
}

void PreencheDataAtual(QLineEdit* campo) {
    if (!isBlankDate(campo->text()))
        return;
    PoeTextoSelecionado(campo, DataParaTexto(QDate::currentDate()));
}

void PoeTextoSelecionado(QLineEdit* campo, const QString& texto) {
    campo->setText(texto);
    selecionaTudo(campo);
}

bool VerificaCadastrado(QWidget* campo, const QString& tabela, const QString& coluna, const QString& mensagem,
                        bool limpa, bool voltaFoco) {
    const QString texto = TextoCampo(campo);
    if (texto.isEmpty())
        return true;
    Q_ASSERT(nomeSqlValido(tabela) && nomeSqlValido(coluna));
    if (!nomeSqlValido(tabela) || !nomeSqlValido(coluna))
        return false;
    // The registry's names are stored without blanks at their ends: " alfa " is "ALFA".
    bool existe = false;
    if (!ExecutaSlot(campo->window(), [&] { existe = ValorCadastrado(tabela, coluna, NomeGravado(texto)); }))
        return false;
    if (existe)
        return true;
    if (limpa)
        defineTexto(campo, QString());
    if (voltaFoco)
        campo->setFocus();
    Mensagens::informa(campo->window(), mensagem);
    return false;
}

void Maiusculas(QLineEdit* campo) {
    campo->setValidator(new ValidadorCaixa(true, campo));
}

void Maiusculas(QComboBox* campo) {
    campo->setEditable(true);
    campo->setValidator(new ValidadorCaixa(true, campo));
}

void Minusculas(QLineEdit* campo) {
    campo->setValidator(new ValidadorCaixa(false, campo));
}

QComboBox* ListaEditavel(QWidget* pai, const char* nome, bool maiusculas) {
    auto* lista = new QComboBox(pai);
    lista->setObjectName(QLatin1String(nome));
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    DeclaraCampo(lista, TipoCampo::Lista, QString());
    if (maiusculas)
        Maiusculas(lista);
    return lista;
}

void EncheLista(QComboBox* lista, QStringList itens, Qt::CaseSensitivity ordem) {
    itens.sort(ordem);
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
}

void SubstituiLista(QComboBox* lista, const QStringList& itens) {
    const QString atual = lista->currentText();
    lista->clear();
    lista->addItems(itens);
    if (lista->isEditable())
        lista->setEditText(atual);
    else
        lista->setCurrentIndex(lista->findText(atual));
}

void OrdemDeTab(std::initializer_list<QWidget*> campos) {
    QWidget* anterior = nullptr;
    for (QWidget* campo : campos) {
        if (anterior)
            QWidget::setTabOrder(anterior, campo);
        anterior = campo;
    }
}

QLabel* PainelAndamento(QWidget* pai, const char* nome) {
    auto* painel = new QLabel(pai);
    painel->setObjectName(QLatin1String(nome));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    return painel;
}

// --- The filter -----------------------------------------------------------------------------------

FiltroConvencoes::FiltroConvencoes(QWidget* form) : QObject(form), m_form(form) {
    instala(form);
}

FiltroConvencoes::~FiltroConvencoes() = default;

void FiltroConvencoes::instala(QWidget* w) {
    w->installEventFilter(this);
    const QList<QWidget*> filhos = w->findChildren<QWidget*>();
    for (QWidget* f : filhos)
        f->installEventFilter(this);
}

void FiltroConvencoes::vigia(QWidget* w) {
    if (!w || m_vigiados.contains(w))
        return;
    m_vigiados.insert(w);
    connect(w, &QObject::destroyed, this, &FiltroConvencoes::esquece);
}

void FiltroConvencoes::esquece(QObject* w) {
    // Only the address is used: the widget is already gone.
    QWidget* const chave = static_cast<QWidget*>(w);
    m_vigiados.remove(w);
    m_entrada.remove(chave);
    m_saida.remove(chave);
    m_caracteres.remove(chave);
    m_cores.remove(chave);
    m_paletas.remove(chave);
    m_teclas.erase(
        std::remove_if(m_teclas.begin(), m_teclas.end(), [](const Tecla& t) { return t.alvo.isNull(); }),
        m_teclas.end());
}

void FiltroConvencoes::defineSetaAcimaVolta(QWidget* painel) {
    m_paineisSetaAcima.append(painel);
}

void FiltroConvencoes::campos(TipoCampo tipo, std::initializer_list<CampoRotulo> lista) {
    for (const CampoRotulo& c : lista)
        campo(c.campo, tipo, QString::fromUtf8(c.rotulo));
}

void FiltroConvencoes::campo(QWidget* campo, TipoCampo tipo, const QString& rotulo, RegrasCampo regras) {
    DeclaraCampo(campo, tipo, rotulo.isEmpty() ? RotuloProvavel(campo) : rotulo, regras);
    if (tipo == TipoCampo::Data)
        if (auto* ed = qobject_cast<QLineEdit*>(campo); ed && ed->inputMask().isEmpty())
            MascaraData(ed);
    aoSair(campo, [campo] { return ConfereCampoAoSair(campo); });
}

void FiltroConvencoes::campoValor(QLineEdit* campo, const QString& rotulo, RegrasCampo regras) {
    this->campo(campo, TipoCampo::Valor, rotulo, regras);
}

void FiltroConvencoes::campoTaxa(QLineEdit* campo, const QString& rotulo, RegrasCampo regras) {
    this->campo(campo, TipoCampo::Taxa, rotulo, regras);
}

void FiltroConvencoes::campoData(QLineEdit* campo, bool preencheHoje, const QString& titulo) {
    MascaraData(campo);
    if (!TipoDoCampo(campo))
        DeclaraCampo(campo, TipoCampo::Data, RotuloProvavel(campo));
    if (preencheHoje)
        aoEntrar(campo, [campo] { PreencheDataAtual(campo); });
    aoSair(campo, [campo, titulo] {
        if (!ValidaDataCampo(campo, titulo))
            return false;
        return ConfereCampoAoSair(campo);
    });
}

void FiltroConvencoes::campoPeriodo(QLineEdit* inicio, QLineEdit* fim, const VariantePeriodo& variante) {
    aoSair(fim, [inicio, fim, variante] { return ValidaPeriodo(inicio, fim, variante); });
}

void FiltroConvencoes::campoDigitos(QLineEdit* campo) {
    filtraCaracteres(campo, SoDigitos);
}

void FiltroConvencoes::campoCadastrado(QWidget* campo, const QString& tabela, const QString& coluna,
                                       const QString& mensagem, bool limpa, bool voltaFoco) {
    aoSair(campo, [=] { return VerificaCadastrado(campo, tabela, coluna, mensagem, limpa, voltaFoco); });
}

void FiltroConvencoes::filtraCaracteres(QWidget* campo, std::function<bool(QChar)> aceita) {
    vigia(campo);
    m_caracteres.insert(campo, std::move(aceita));
}

void FiltroConvencoes::aoEntrar(QWidget* campo, std::function<void()> regra) {
    vigia(campo);
    m_entrada[campo].append(std::move(regra));
}

void FiltroConvencoes::aoSair(QWidget* campo, std::function<bool()> regra) {
    vigia(campo);
    m_saida[campo].append(std::move(regra));
}

void FiltroConvencoes::tecla(QWidget* alvo, int tecla, std::function<void()> acao) {
    vigia(alvo);
    m_teclas.append({alvo, tecla, std::move(acao)});
}

void FiltroConvencoes::semRealce(QWidget* campo) {
    vigia(campo);
    m_cores.insert(campo, QColor());
}

void FiltroConvencoes::corFoco(QWidget* campo, const QColor& cor) {
    vigia(campo);
    m_cores.insert(campo, cor);
}

void FiltroConvencoes::proximoCampo(QWidget* atual) {
    // The window moves the focus exactly as Tab does (tab order, focus proxies, disabled controls).
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(atual->window(), &tab);
}

void FiltroConvencoes::campoAnterior(QWidget* atual) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(atual->window(), &tab);
}

bool FiltroConvencoes::ehCampoDeDados(const QWidget* w) const {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// A key event is handled where it is first delivered: the focused control (or the control a test sends
// it to). The same event then climbs to the parents when the control ignores it; those deliveries are
// left alone.
bool FiltroConvencoes::ehReceptor(const QWidget* w) const {
    if (!m_form)
        return false;
    QWidget* janela = m_form->window();
    if (w->window() != janela)
        return false; // popups of combos and completers
    QWidget* foco = janela->focusWidget();
    if (!foco || foco == w)
        return true;
    return !w->isAncestorOf(foco);
}

// Focus changes count only inside the form's own window: a message box or a dialog made with the form
// as parent has its controls (and, for a form, its own conventions), and two filters painting one
// field would each keep the other's colour as the one to restore.
bool FiltroConvencoes::daJanela(const QObject* obj) const {
    if (!obj->isWidgetType() || !m_form)
        return false;
    return static_cast<const QWidget*>(obj)->window() == m_form->window();
}

bool FiltroConvencoes::eventFilter(QObject* obj, QEvent* ev) {
    switch (ev->type()) {
    case QEvent::ChildAdded: {
        // A dialog made with the form as its parent is a window of its own, with its own conventions.
        QObject* filho = static_cast<QChildEvent*>(ev)->child();
        if (filho->isWidgetType() && !static_cast<QWidget*>(filho)->isWindow())
            instala(static_cast<QWidget*>(filho));
        break;
    }
    case QEvent::Show:
        if (obj == m_form) {
            m_fechando = false;
            // Sized to its fields, before it is mapped: a window of a few fields under a long caption
            // widens to show the whole caption.
            if (m_form->isWindow())
                TituloInteiro(m_form);
        }
        break;
    case QEvent::Close:
    case QEvent::Hide:
        if (obj == m_form)
            m_fechando = true;
        break;
    case QEvent::KeyPress:
        if (obj->isWidgetType())
            return teclaPressionada(static_cast<QWidget*>(obj), ev);
        break;
    case QEvent::FocusIn: {
        if (!daJanela(obj))
            break;
        auto* w = static_cast<QWidget*>(obj);
        if (w == m_atual)
            break; // back from a message box or a popup
        if (w == m_saindo) {
            m_atual = w; // an exit rule refused and took the focus back: no new entry
            break;
        }
        entrou(w);
        break;
    }
    case QEvent::FocusOut: {
        if (!daJanela(obj))
            break;
        const auto razao = static_cast<QFocusEvent*>(ev)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            break;
        auto* w = static_cast<QWidget*>(obj);
        if (w != m_atual)
            break;
        m_razaoSaida = razao;
        saiu(w);
        m_razaoSaida = Qt::OtherFocusReason;
        // The exit rule took the focus back: the control keeps it, so it must not see this focus-out.
        if (m_atual == w && QApplication::focusWidget() == w)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(obj, ev);
}

void FiltroConvencoes::entrou(QWidget* w) {
    // Only the control with the focus is painted. The focus may have left a field while the window was
    // not active (a message box, a dialog or a report window in front, and the program moving the focus
    // meanwhile): that field saw no exit, and its colour goes now.
    const QList<QWidget*> pintados = m_paletas.keys();
    for (QWidget* p : pintados)
        if (p != w)
            restauraCor(p);
    m_atual = w;
    // The list of a list box, once open, takes the keys: Tab in it is seen here too.
    if (auto* lista = qobject_cast<QComboBox*>(w))
        lista->view()->installEventFilter(this);
    if (ehCampoDeDados(w)) {
        const QColor cor = m_cores.value(w, CorRealceFoco());
        if (cor.isValid()) {
            vigia(w);
            if (!m_paletas.contains(w))
                m_paletas.insert(w, qMakePair(w->testAttribute(Qt::WA_SetPalette), w->palette()));
            QPalette p = w->palette();
            p.setColor(QPalette::Base, cor);
            // A list that takes no typing is painted as a button is.
            if (auto* lista = qobject_cast<QComboBox*>(w); lista && !lista->isEditable())
                p.setColor(QPalette::Button, cor);
            w->setPalette(p);
        }
    }
    const auto regras = m_entrada.value(w);
    for (const auto& regra : regras)
        regra();
}

void FiltroConvencoes::restauraCor(QWidget* w) {
    auto it = m_paletas.find(w);
    if (it == m_paletas.end())
        return;
    if (it.value().first) {
        w->setPalette(it.value().second);
    } else {
        w->setPalette(QPalette());
    }
    m_paletas.erase(it);
}

void FiltroConvencoes::saiu(QWidget* w) {
    m_atual = nullptr;
    // A field the program disabled (its panel going back to browsing on "Cancelar") was not left by
    // the user: its exit rules do not run.
    // Nor when the user clicks (or calls by its shortcut) a command that leaves what is being typed
    // (Cancelar, Sair): the checks belong to moving on and to saving, and that command saves nothing.
    // Enter or Tab out of the last field onto such a button is moving on: the checks run (a field whose
    // exit saves still saves).
    const bool paraComandoDeSaida =
        (m_razaoSaida == Qt::MouseFocusReason || m_razaoSaida == Qt::ShortcutFocusReason) &&
        ComandoSemChecagem(QApplication::focusWidget());
    const bool fechando = m_fechando || !m_form || !m_form->isVisible() || !w->isVisible() ||
                          !w->isEnabled() || paraComandoDeSaida;
    if (!fechando) {
        const auto regras = m_saida.value(w);
        QPointer<QWidget> guarda(w);
        m_saindo = w;
        for (const auto& regra : regras) {
            if (!regra())
                break;
            if (!guarda)
                break;
        }
        m_saindo = nullptr;
        if (!guarda)
            return;
    }
    if (m_atual != w)
        restauraCor(w);
}

namespace {

// The list box whose open list `w` is (its item view or the view's viewport), or none.
QComboBox* listaAbertaDe(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* lista = qobject_cast<QComboBox*>(p))
            return lista->view() == w || lista->view()->isAncestorOf(w) ? lista : nullptr;
    return nullptr;
}

// Goes on with the item name being typed in a list that takes no typing, as its letters do (the list's own
// search by the first letters of an item's text).
void procuraNaLista(QComboBox* lista, const QString& texto) {
    QAbstractItemView* v = lista->view();
    v->setCurrentIndex(
        lista->model()->index(lista->currentIndex(), lista->modelColumn(), lista->rootModelIndex()));
    const int antes = v->currentIndex().row();
    v->keyboardSearch(texto);
    if (v->currentIndex().row() != antes)
        lista->setCurrentIndex(v->currentIndex().row());
}

} // namespace

bool FiltroConvencoes::teclaPressionada(QWidget* w, QEvent* ev) {
    auto* ke = static_cast<QKeyEvent*>(ev);
    const int tecla = ke->key();
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;

    // Tab (or Shift+Tab) in an open list moves on as in every other field: the item the list stands on is
    // chosen, the list closes and the focus goes to the next (previous) field.
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
        QComboBox* lista = listaAbertaDe(w);
        if (lista && daJanela(lista) && lista->view()->isVisible()) {
            const QModelIndex escolhido = lista->view()->currentIndex();
            lista->hidePopup();
            if (escolhido.isValid())
                lista->setCurrentIndex(escolhido.row());
            lista->setFocus(Qt::OtherFocusReason);
            if (tecla == Qt::Key_Tab)
                proximoCampo(lista);
            else
                campoAnterior(lista);
            return true;
        }
    }

    if (!ehReceptor(w))
        return false;

    // A list that takes no typing is chosen by typing its item's name: a blank goes on with the name, as a
    // letter does, instead of opening the list (F4 and Alt+Down open it).
    if (auto* lista = qobject_cast<QComboBox*>(w);
        lista && !lista->isEditable() && tecla == Qt::Key_Space && mods == Qt::NoModifier) {
        procuraNaLista(lista, QStringLiteral(" "));
        return true;
    }

    for (const Tecla& t : std::as_const(m_teclas)) {
        if (t.alvo && t.tecla == tecla && mods == Qt::NoModifier &&
            (t.alvo == w || t.alvo->isAncestorOf(w))) {
            const auto acao = t.acao; // the action may register or drop keys
            acao();
            return true;
        }
    }

    // A whole number is taken as typed, and its kind refuses what is not one ("7x5", "-2"): a character
    // filter never cuts it down to its digits.
    auto filtro = m_caracteres.constFind(w);
    if (filtro != m_caracteres.cend() && !ke->text().isEmpty() && TipoDoCampo(w) != TipoCampo::Inteiro) {
        const QChar c = ke->text().at(0);
        if (!ehControle(c) && !filtro.value()(c))
            return true;
    }

    const bool semCtrlAlt = !(mods & (Qt::ControlModifier | Qt::AltModifier));
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && semCtrlAlt) {
        if (qobject_cast<QAbstractItemView*>(w))
            return false; // the grid answers Enter itself (its `activated` signal)
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
        proximoCampo(w);
        return true;
    }

    if (tecla == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (m_escFecha && m_form)
            m_form->window()->close();
        return true;
    }

    if (tecla == Qt::Key_Delete && mods == Qt::ControlModifier && qobject_cast<QAbstractItemView*>(w))
        return true; // BloqueiaCtrlDel

    if (tecla == Qt::Key_Up && mods == Qt::NoModifier && !qobject_cast<QAbstractItemView*>(w) &&
        !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) {
        for (const QPointer<QWidget>& painel : std::as_const(m_paineisSetaAcima)) {
            if (painel && painel->isAncestorOf(w)) {
                campoAnterior(w);
                return true;
            }
        }
    }
    return false;
}

// The report definitions and the layout of rows into pages (the page model).
#include "reports/Relatorio.h"

#include "ui/Aplicacao.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace Relatorio {

namespace {

const double kEps = 1e-6;
// What a text may exceed its column by, in millimetres (measures are rounded to device pixels).
const double kFolga = 0.05;

QFont fontePadrao() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    return f;
}

// Text is measured once, on a fixed high-resolution reference, so the page model does not depend on the
// device it will be painted on (and painting draws it as measured there: FonteDeReferencia).
const double kDpiReferencia = 1200.0;

const QImage& referencia() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        const int dpm = int(std::lround(kDpiReferencia / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

double pxParaMm(double px) {
    return px * 25.4 / kDpiReferencia;
}

class Medida {
public:
    explicit Medida(const QFont& f) : m_fm(f, &referencia()) {}
    // The same texts are measured on every page (titles, headings, a memo's words): each width is kept,
    // up to a few thousand texts.
    double largura(const QString& texto) const {
        const auto it = m_larguras.constFind(texto);
        if (it != m_larguras.constEnd())
            return *it;
        if (m_larguras.size() >= 4096)
            m_larguras.clear();
        const double l = pxParaMm(m_fm.horizontalAdvance(texto));
        m_larguras.insert(texto, l);
        return l;
    }
    double altura() const { return pxParaMm(m_fm.height()); }
    double entrelinha() const { return pxParaMm(m_fm.lineSpacing()); }

private:
    QFontMetricsF m_fm;
    mutable QHash<QString, double> m_larguras;
};

// One measure per font (reports use a handful of fonts over thousands of lines). Emptied by
// LimpaMedidasRelatorio before the application object goes, while the fonts behind it still exist.
struct Medidas {
    std::map<QString, std::unique_ptr<Medida>> porChave;
    // The fonts last asked for, with their measures: the items of a report share a few font objects,
    // found again here without building the font's key.
    QList<QPair<QFont, const Medida*>> recentes;

    void limpa() {
        recentes.clear();
        porChave.clear();
    }
};

Medidas& medidas() {
    static Medidas cache;
    static const bool registrada = [] {
        AplicacaoQuorvel::antesDeEncerrar([] { cache.limpa(); });
        return true;
    }();
    Q_UNUSED(registrada);
    return cache;
}

const Medida& medida(const QFont& f) {
    Medidas& c = medidas();
    for (const auto& [fonte, m] : std::as_const(c.recentes))
        if (fonte == f)
            return *m;
    std::unique_ptr<Medida>& m = c.porChave[f.key()];
    if (!m)
        m = std::make_unique<Medida>(f);
    if (c.recentes.size() >= 8)
        c.recentes.removeFirst();
    c.recentes.append({f, m.get()});
    return *m;
}

QString umaLinha(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return texto;
}

struct LinhaMemo {
    QString texto;
    bool ultimaDoParagrafo;
};

// The longest beginning of `texto` (at least one character) no wider than `largura`; a surrogate pair is
// never split.
qsizetype inicioQueCabe(const QString& texto, const Medida& m, double largura) {
    qsizetype cabe = 0;
    qsizetype nao = texto.size() + 1;
    while (nao - cabe > 1) {
        const qsizetype meio = (cabe + nao) / 2;
        if (m.largura(texto.left(meio)) <= largura + kEps)
            cabe = meio;
        else
            nao = meio;
    }
    if (cabe > 0 && cabe < texto.size() && texto.at(cabe - 1).isHighSurrogate())
        --cabe;
    if (cabe == 0)
        cabe = texto.size() > 1 && texto.at(0).isHighSurrogate() ? 2 : 1;
    return std::min(cabe, texto.size());
}

// Word wrap by the reference measure. A word wider than the line is broken between its letters, each
// piece on a line of its own.
QList<LinhaMemo> quebraLinhas(const QString& texto, const Medida& m, double largura) {
    QList<LinhaMemo> linhas;
    QString normalizado = texto;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalizado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragrafos = normalizado.split(QLatin1Char('\n'));
    for (const QString& paragrafo : paragrafos) {
        const QStringList palavras = paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (palavras.isEmpty()) {
            linhas << LinhaMemo{QString(), true};
            continue;
        }
        QString atual;
        for (QString palavra : palavras) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
            if (m.largura(tentativa) <= largura + kEps) {
                atual = tentativa;
                continue;
            }
            if (!atual.isEmpty())
                linhas << LinhaMemo{atual, false};
            while (m.largura(palavra) > largura + kEps) {
                const qsizetype n = inicioQueCabe(palavra, m, largura);
                if (n >= palavra.size())
                    break;
                linhas << LinhaMemo{palavra.left(n), false};
                palavra.remove(0, n);
            }
            atual = palavra;
        }
        linhas << LinhaMemo{atual, true};
    }
    return linhas;
}

class Soma {
public:
    void adiciona(const QVariant& v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && std::isfinite(d))
            m_micros += std::llround(d * 1e6);
    }
    double valor() const { return double(m_micros) / 1e6; }

private:
    long long m_micros = 0;
};

QString textoSistema(Sistema dado, const Contexto& c) {
    switch (dado) {
    case Sistema::Data:
        return c.momento().date().toString(QStringLiteral("dd/MM/yyyy"));
    case Sistema::Hora:
        return c.momento().time().toString(QStringLiteral("hh:mm:ss"));
    case Sistema::DataHora:
        return c.momento().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Sistema::Pagina:
        return QString::number(c.pagina());
    }
    return QString();
}

// A value wider than `largura` in font `f`: the largest font, in steps of a quarter point down to
// PontosMinimosValor, in which it fits with a blank's room left in its column, so that it does not run
// into the next column's text (the smallest when none does); `f` itself when it fits.
QFont fonteQueCabe(const QFont& f, const QString& texto, double largura) {
    if (medida(f).largura(texto) <= largura + kFolga)
        return f;
    QFont menor = f;
    for (double pontos = f.pointSizeF() - 0.25; pontos >= PontosMinimosValor - kEps; pontos -= 0.25) {
        menor.setPointSizeF(pontos);
        const Medida& m = medida(menor);
        if (m.largura(texto) + m.largura(QStringLiteral(" ")) <= largura + kFolga)
            break;
    }
    return menor;
}

// A free text (a name, a note) wider than its column, as it is laid out: in the largest font, in steps of
// a quarter point down to PontosMinimosValor, in which it fits on one line with a blank's room left, or,
// wrapped a blank short of the column's edge, on the lines the element's height holds in that font; in the
// smallest font on the lines that fit, the last one holding what is left (cut at the edge when printed,
// which excedentes names). Each line is an item of the element's name, the lines centred in its height as
// one line is (or from its top, when the element stands at its top).
void textoEmLinhas(const Item& base, QList<Item>& itens) {
    const double w = base.ret.width();
    const double h = base.ret.height();
    QFont f = base.fonte;
    QStringList linhas;
    double entrelinha = 0;
    const double minimo = std::min(PontosMinimosValor, base.fonte.pointSizeF());
    for (double pontos = base.fonte.pointSizeF();; pontos -= 0.25) {
        const bool menor = pontos <= minimo + kEps;
        f.setPointSizeF(std::max(pontos, minimo));
        const Medida& m = medida(f);
        const double branco = m.largura(QStringLiteral(" "));
        entrelinha = m.entrelinha();
        if (pontos < base.fonte.pointSizeF() && m.largura(base.texto) + branco <= w + kFolga) {
            linhas = QStringList{base.texto};
            break;
        }
        const int cabem = std::max(1, int((h + kFolga) / entrelinha));
        if (cabem > 1 || menor) {
            linhas.clear();
            for (const LinhaMemo& l : quebraLinhas(base.texto, m, w - branco))
                linhas << l.texto;
            if (linhas.size() <= cabem)
                break;
        }
        if (menor) {
            if (cabem <= 1) {
                linhas = QStringList{base.texto};
            } else {
                const QStringList resto = linhas.mid(cabem - 1);
                linhas = linhas.mid(0, cabem - 1);
                linhas << resto.join(QLatin1Char(' '));
            }
            break;
        }
    }
    if (linhas.size() == 1) {
        Item it = base;
        it.fonte = f;
        itens << it;
        return;
    }
    const double altura = entrelinha * double(linhas.size());
    const double topo = (base.alinhamento & Qt::AlignTop)      ? base.ret.top()
                        : (base.alinhamento & Qt::AlignBottom) ? base.ret.bottom() - altura
                                                               : base.ret.center().y() - altura / 2;
    for (int i = 0; i < linhas.size(); ++i) {
        Item it = base;
        it.fonte = f;
        it.texto = linhas.at(i);
        it.ret = QRectF(base.ret.left(), topo + i * entrelinha, w, entrelinha);
        it.alinhamento = (base.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        itens << it;
    }
}

// A text that reads as an amount, a number, a date, a code, a document number or a telephone
// ("1.234,56", "R$ 10,00", "15,00%", "01/02/2026", "12.345.678/0001-90", "(98)99111-2222"): a value, never
// cut nor wrapped.
bool pareceValor(const QString& texto) {
    static const QRegularExpression valor(
        QStringLiteral("^\\s*(R\\$\\s*)?[-+]?(\\([0-9]{2,3}\\)\\s?)?[0-9][0-9.,/:%-]*\\s*$"));
    return valor.match(texto).hasMatch();
}

Conferencia& conferenciaInstalada() {
    static Conferencia conferencia;
    return conferencia;
}

const char* nomeBanda(TipoBanda tipo) {
    switch (tipo) {
    case TipoBanda::Titulo:
        return "title";
    case TipoBanda::CabecalhoPagina:
        return "page header";
    case TipoBanda::CabecalhoColunas:
        return "column header";
    case TipoBanda::CabecalhoGrupo:
        return "group header";
    case TipoBanda::Detalhe:
        return "detail";
    case TipoBanda::RodapeGrupo:
        return "group footer";
    case TipoBanda::Resumo:
        return "summary";
    case TipoBanda::RodapePagina:
        return "page footer";
    }
    return "";
}

QSizeF tamanhoMm(Papel papel, Orientacao orientacao) {
    QSizeF s = papel == Papel::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    if (orientacao == Orientacao::Paisagem)
        s.transpose();
    return s;
}

} // namespace

void limpaMedidas() {
    medidas().limpa();
}

double DpiDeReferencia() {
    return kDpiReferencia;
}

QFont FonteDeReferencia(const QFont& fonte) {
    QFont f = fonte;
    f.setPixelSize(std::max(1, int(std::lround(fonte.pointSizeF() * kDpiReferencia / 72.0))));
    return f;
}

// ---- rows of a layout ----

// The rows a layout reads: a list of rows, or the rows of a source, read one value at a time (a source's
// rows are made only when an expression asks for one, and the whole list only when one asks for it).
class TabelaLinhas {
public:
    explicit TabelaLinhas(Linhas linhas) : m_linhas(std::move(linhas)), m_quantidade(m_linhas.size()) {}
    TabelaLinhas(QStringList colunas, std::shared_ptr<const FonteLinhas> fonte, qsizetype quantidade)
        : m_colunas(std::move(colunas)), m_fonte(std::move(fonte)), m_quantidade(quantidade) {}

    int size() const { return int(m_quantidade); }
    // Row `i`: the list's own, or `reserva` made the source's row `i`.
    const Linha& linha(int i, Linha& reserva) const {
        if (!m_fonte)
            return m_linhas.at(i);
        reserva = Linha(m_colunas, m_fonte, i);
        return reserva;
    }
    // Where a column is, for valor (a list's rows find it by name, each its own way: -1).
    qsizetype coluna(const QString& nome) const { return m_fonte ? m_colunas.lastIndexOf(nome) : -1; }
    // The value of column `nome` (at `coluna`, as coluna() gives it) of row `i`.
    QVariant valor(int i, const QString& nome, qsizetype coluna) const {
        if (!m_fonte)
            return m_linhas.at(i).value(nome);
        return coluna < 0 ? QVariant() : m_fonte->valor(i, coluna);
    }
    // A source's own sum of a column over rows `inicio`..`fim`, when it has one.
    std::optional<double> soma(qsizetype coluna, int inicio, int fim) const {
        if (!m_fonte || coluna < 0)
            return std::nullopt;
        return m_fonte->soma(coluna, inicio, fim);
    }
    const Linhas& lista() const {
        if (m_fonte && m_feitas.size() != m_quantidade) {
            m_feitas.clear();
            m_feitas.reserve(m_quantidade);
            for (qsizetype i = 0; i < m_quantidade; ++i)
                m_feitas.append(Linha(m_colunas, m_fonte, i));
        }
        return m_fonte ? m_feitas : m_linhas;
    }

private:
    Linhas m_linhas;
    QStringList m_colunas;
    std::shared_ptr<const FonteLinhas> m_fonte;
    qsizetype m_quantidade = 0;
    mutable Linhas m_feitas; // a source's rows, once an expression asked for them all
};

// ---- Contexto ----

Contexto::Contexto(const TabelaLinhas& linhas, int inicio, int fim, int atual, int pagina,
                   const QDateTime& momento)
    : m_linhas(linhas), m_inicio(inicio), m_fim(fim), m_atual(atual), m_pagina(pagina), m_momento(momento) {}

const Linha& Contexto::linha() const {
    static const Linha vazia;
    if (m_atual < 0 || m_atual >= m_linhas.size())
        return vazia;
    return m_linhas.linha(m_atual, m_linhaDaFonte);
}

double Contexto::soma(const QString& campo) const {
    Soma s;
    const qsizetype coluna = m_linhas.coluna(campo);
    if (const std::optional<double> daFonte =
            m_linhas.soma(coluna, std::max(0, m_inicio), std::min(m_fim, m_linhas.size())))
        return *daFonte;
    for (int i = std::max(0, m_inicio); i < m_fim && i < m_linhas.size(); ++i)
        s.adiciona(m_linhas.valor(i, campo, coluna));
    return s.valor();
}

const Linhas& Contexto::linhas() const {
    return m_linhas.lista();
}

// ---- Elemento ----

Elemento Elemento::texto(const QString& texto, const QRectF& ret) {
    Elemento e;
    e.m_tipo = Tipo::Texto;
    e.m_texto = texto;
    e.m_ret = ret;
    e.m_fonte = fontePadrao();
    return e;
}

Elemento Elemento::campo(const QString& campo, const QRectF& ret, const QString& formato) {
    Elemento e = expressao([campo](const Contexto& c) { return c.valor(campo); }, ret, formato);
    e.m_nome = campo;
    e.m_campo = campo;
    return e;
}

Elemento Elemento::expressao(Expressao f, const QRectF& ret, const QString& formato) {
    Elemento e;
    e.m_tipo = Tipo::Expressao;
    e.m_expressao = std::move(f);
    e.m_ret = ret;
    e.m_formato = formato;
    e.m_fonte = fontePadrao();
    return e;
}

Elemento Elemento::soma(const QString& campo, const QRectF& ret, const QString& formato) {
    Elemento e = expressao([campo](const Contexto& c) { return QVariant(c.soma(campo)); }, ret, formato);
    e.m_nome = campo;
    return e;
}

Elemento Elemento::contagem(const QRectF& ret) {
    Elemento e = expressao([](const Contexto& c) { return QVariant(c.contagem()); }, ret);
    e.m_nome = QStringLiteral("contagem");
    return e;
}

Elemento Elemento::sistema(Sistema dado, const QRectF& ret) {
    Elemento e;
    e.m_tipo = Tipo::Sistema;
    e.m_sistema = dado;
    e.m_ret = ret;
    e.m_fonte = fontePadrao();
    static const char* const nomes[] = {"data", "hora", "datahora", "pagina"};
    e.m_nome = QString::fromLatin1(nomes[int(dado)]);
    return e;
}

Elemento Elemento::linha(const QPointF& de, const QPointF& ate, double espessura) {
    Elemento e;
    e.m_tipo = Tipo::Linha;
    e.m_de = de;
    e.m_ate = ate;
    e.m_ret = QRectF(de, ate).normalized();
    e.m_espessura = espessura;
    return e;
}

Elemento Elemento::moldura(const QRectF& ret, double espessura) {
    Elemento e;
    e.m_tipo = Tipo::Moldura;
    e.m_ret = ret;
    e.m_espessura = espessura;
    return e;
}

Elemento Elemento::imagem(const QImage& imagem, const QRectF& ret) {
    Elemento e;
    e.m_tipo = Tipo::Imagem;
    e.m_imagem = imagem;
    e.m_ret = ret;
    return e;
}

Elemento Elemento::memo(const QString& texto, const QRectF& ret) {
    return memo([texto](const Contexto&) { return QVariant(texto); }, ret);
}

Elemento Elemento::memo(Expressao f, const QRectF& ret) {
    Elemento e;
    e.m_tipo = Tipo::Memo;
    e.m_expressao = std::move(f);
    e.m_ret = ret;
    e.m_fonte = fontePadrao();
    e.m_alinhamento = Qt::AlignLeft | Qt::AlignTop;
    return e;
}

Elemento Elemento::grafico(SerieBarras serie, const QRectF& ret) {
    Elemento e;
    e.m_tipo = Tipo::Grafico;
    e.m_serie = std::move(serie);
    e.m_ret = ret;
    e.m_fonte = fontePadrao();
    e.m_fonte.setPointSizeF(7);
    e.m_preenchimento = QColor(Qt::red);
    e.m_nome = QStringLiteral("grafico");
    return e;
}

namespace {

// A builder's setter: stores `valor` in the member and hands the builder back for the next call.
template <class Dono, class Membro, class Valor> Dono& define(Dono& dono, Membro& membro, Valor&& valor) {
    membro = std::forward<Valor>(valor);
    return dono;
}

} // namespace

Elemento& Elemento::nome(const QString& nome) {
    return define(*this, m_nome, nome);
}
Elemento& Elemento::fonte(const QFont& fonte) {
    return define(*this, m_fonte, fonte);
}
Elemento& Elemento::pontos(double tamanho) {
    m_fonte.setPointSizeF(tamanho);
    return *this;
}
Elemento& Elemento::negrito(bool sim) {
    m_fonte.setBold(sim);
    return *this;
}
Elemento& Elemento::alinhamento(Qt::Alignment alinhamento) {
    if (!(alinhamento & Qt::AlignVertical_Mask))
        alinhamento |= m_tipo == Tipo::Memo ? Qt::AlignTop : Qt::AlignVCenter;
    m_alinhamento = alinhamento;
    return *this;
}
Elemento& Elemento::cor(const QColor& cor) {
    return define(*this, m_cor, cor);
}
Elemento& Elemento::preenchimento(const QColor& cor) {
    return define(*this, m_preenchimento, cor);
}
Elemento& Elemento::quando(Condicao condicao) {
    return define(*this, m_condicao, std::move(condicao));
}
Elemento& Elemento::justificado(bool sim) {
    return define(*this, m_justificado, sim);
}
Elemento& Elemento::cresce(bool sim) {
    return define(*this, m_cresce, sim);
}
Elemento& Elemento::legenda(const QString& texto) {
    return define(*this, m_legenda, texto);
}
Elemento& Elemento::mostraValores(bool sim) {
    return define(*this, m_mostraValores, sim);
}

// ---- Banda, Grupo ----

Banda::Banda(double alturaMm) : m_definida(true), m_altura(alturaMm) {}

Banda& Banda::operator<<(const Elemento& e) {
    m_definida = true;
    m_elementos << e;
    return *this;
}

Banda& Banda::quando(Condicao condicao) {
    return define(*this, m_condicao, std::move(condicao));
}

Grupo::Grupo(const QStringList& campos) {
    m_chave = [campos](const Linha& l) {
        QString chave;
        for (const QString& c : campos) {
            const QVariant v = l.value(c);
            // A date by its day number: the key is only compared.
            chave +=
                (v.typeId() == QMetaType::QDate ? QString::number(v.toDate().toJulianDay()) : v.toString());
            chave += QChar(0x1f);
        }
        return chave;
    };
}

Grupo::Grupo(std::function<QString(const Linha&)> chave) : m_chave(std::move(chave)) {}

Grupo& Grupo::cabecalho(const Banda& banda) {
    return define(*this, m_cabecalho, banda);
}
Grupo& Grupo::rodape(const Banda& banda) {
    return define(*this, m_rodape, banda);
}
Grupo& Grupo::novaPagina(bool sim) {
    return define(*this, m_novaPagina, sim);
}
Grupo& Grupo::repeteCabecalho(bool sim) {
    return define(*this, m_repete, sim);
}

// ---- page model ----

// The steps of a layout, in the order they come: for each row its group footers (innermost first, down
// to the level whose key changed), its group headers (from that level in) and its detail band; after the
// last row the footers of every level, the summary, the end.
enum class Passo : quint8 { Rodape, Cabecalho, Detalhe, RodapeFinal, Resumo, Fim };

// Where a layout stands: its step and what it has printed and left open. Kept for the start of each page,
// whose bands are laid out again from there.
struct Retomada {
    int linha = 0; // the step's row (after the last row: the last row)
    Passo passo = Passo::Fim;
    qint16 nivel = 0;       // the group level of a footer or header step
    int ultima = -1;        // the last row printed
    QList<int> inicioGrupo; // per level: the first row of the group open at that level
    QList<bool> aberto;     // per level: header printed, group not closed
};

// What a document keeps of its layout: the definition, the rows, where each level's groups start and
// where each page starts.
class Paginacao {
public:
    Paginacao(const Definicao& d, TabelaLinhas l, const QDateTime& m)
        : definicao(d), linhas(std::move(l)), momento(m) {}
    const Definicao definicao;
    const TabelaLinhas linhas;
    const QDateTime momento;
    QList<QList<int>> inicios;   // per level: the rows where a group of that level or an outer one starts
    QList<Retomada> paginas;     // per page: where its layout starts
    bool detalheDaLinha = false; // the detail band's items are laid out from its row when asked
};

QString BandaImpressa::texto(const QString& nome) const {
    QStringList partes;
    for (const Item& i : itens()) {
        if (i.tipo == Item::Tipo::Texto && i.nome == nome)
            partes << i.texto;
    }
    return partes.join(QLatin1Char(' '));
}

bool BandaImpressa::tem(const QString& nome) const {
    const QList<Item> todos = itens();
    return std::any_of(todos.begin(), todos.end(), [&](const Item& i) { return i.nome == nome; });
}

QStringList BandaImpressa::textos() const {
    QStringList r;
    for (const Item& i : itens()) {
        if (i.tipo == Item::Tipo::Texto)
            r << i.texto;
    }
    return r;
}

QList<BandaImpressa> Pagina::doTipo(TipoBanda tipo) const {
    QList<BandaImpressa> r;
    for (const BandaImpressa& b : bandas) {
        if (b.tipo == tipo)
            r << b;
    }
    return r;
}

QStringList Pagina::textos() const {
    QStringList r;
    for (const BandaImpressa& b : bandas)
        r << b.textos();
    return r;
}

QList<BandaImpressa> Documento::bandas(TipoBanda tipo) const {
    QList<BandaImpressa> r;
    for (const Pagina& p : paginas)
        r << p.doTipo(tipo);
    return r;
}

QStringList Documento::textos() const {
    QStringList r;
    for (const Pagina& p : paginas)
        r << p.textos();
    return r;
}

// ---- Definicao ----

Definicao::Definicao() : m_margens(10, 10, 10, 10) {}

Definicao& Definicao::papel(Papel papel, Orientacao orientacao) {
    m_papel = papel;
    m_orientacao = orientacao;
    return *this;
}
Definicao& Definicao::margens(const QMarginsF& margens) {
    return define(*this, m_margens, margens);
}
Definicao& Definicao::tituloDocumento(const QString& titulo) {
    return define(*this, m_titulo, titulo);
}
Definicao& Definicao::titulo(const Banda& banda) {
    return define(*this, m_bandaTitulo, banda);
}
Definicao& Definicao::cabecalhoPagina(const Banda& banda) {
    return define(*this, m_cabecalhoPagina, banda);
}
Definicao& Definicao::cabecalhoColunas(const Banda& banda) {
    return define(*this, m_cabecalhoColunas, banda);
}
Definicao& Definicao::grupo(const Grupo& grupo) {
    m_grupos << grupo;
    return *this;
}
Definicao& Definicao::detalhe(const Banda& banda) {
    return define(*this, m_detalhe, banda);
}
Definicao& Definicao::resumo(const Banda& banda) {
    return define(*this, m_resumo, banda);
}
Definicao& Definicao::rodapePagina(const Banda& banda) {
    return define(*this, m_rodapePagina, banda);
}
Definicao& Definicao::imprimeSeVazio(bool sim) {
    return define(*this, m_imprimeSeVazio, sim);
}

QSizeF Definicao::tamanhoPapel() const {
    return tamanhoMm(m_papel, m_orientacao);
}

double Definicao::larguraUtil() const {
    return tamanhoPapel().width() - m_margens.left() - m_margens.right();
}

// Lays rows out into pages, band by band: first only to find where each page starts (pagina), then one
// page at a time from there (monta).
class Montador {
public:
    // Where each page of `p` starts, and where each level's groups start.
    static void pagina(Paginacao& p);
    // Page `indice` of `p`, laid out.
    static Pagina monta(const std::shared_ptr<const Paginacao>& p, int indice);

private:
    // `dona`: the pages' owner when laying out a page; none while finding where the pages start.
    Montador(const Paginacao& p, std::shared_ptr<const Paginacao> dona);
    BandaImpressa dispoe(const Banda& banda, TipoBanda tipo, int nivel, const Contexto& c, double y) const;
    static void elementoEm(const Elemento& e, const Contexto& c, double x0, double y0, double deslocamento,
                           QList<Item>& itens);
    static void graficoEm(const Elemento& e, const Contexto& c, const QRectF& ret, QList<Item>& itens);
    // Whether the band is only fixed texts, lines, frames and plain fields, with no condition.
    static bool soCampos(const Banda& banda);
    // The items of a detail band of plain fields printed with that row at `y`.
    static QList<Item> itensDoDetalhe(const Paginacao& p, int linha, double y);
    friend struct BandaImpressa;
    friend class Definicao;
    static void achaGrupos(Paginacao& p);
    bool paginando() const { return !m_dona; }
    // Places a band below the last one, starting a new page when it does not fit.
    void coloca(const Banda& banda, TipoBanda tipo, int nivel, int inicio, int fim, int atual);
    // Places a band at `y` of the current page without any page test.
    void colocaAqui(const Banda& banda, TipoBanda tipo, int nivel, int inicio, int fim, int atual);
    // Ends the page and starts the next one; false when only one page is laid out, which ends here.
    bool novaPagina();
    // The page's header bands.
    void iniciaPagina();
    // The page's footer.
    void fechaPagina();
    // Runs the steps from where the layout stands to the end of the page (or of the report).
    void percorre();
    void passo();
    void avanca();
    int n() const { return m_linhas.size(); }
    int niveis() const { return int(m_d.m_grupos.size()); }
    // The outermost group level whose key changes at row `i` (niveis(): none).
    int quebra(int i) const;
    // Where the group of level `nivel` holding row `linha` ends (exclusive).
    int fimDoGrupo(int nivel, int linha) const;
    int linhaDePagina() const {
        return m_estado.ultima >= 0 ? m_estado.ultima : (n() > 0 ? std::min(m_estado.linha, n() - 1) : -1);
    }

    const Paginacao& m_p;
    const Definicao& m_d;
    const TabelaLinhas& m_linhas;
    std::shared_ptr<const Paginacao> m_dona;
    QList<Retomada>* m_inicios = nullptr; // finding the pages: where each one starts
    Retomada m_estado;
    Pagina m_pagina;   // laying out a page: its bands
    int m_paginas = 0; // pages started: the current page's number
    double m_y = 0;
    double m_topoConteudo = 0;
    double m_limite = 0;
    bool m_parou = false; // laying out a page: the next page has started
};

Montador::Montador(const Paginacao& p, std::shared_ptr<const Paginacao> dona)
    : m_p(p), m_d(p.definicao), m_linhas(p.linhas), m_dona(std::move(dona)) {
    m_limite = m_d.tamanhoPapel().height() - m_d.m_margens.bottom() -
               (m_d.m_rodapePagina.m_definida ? m_d.m_rodapePagina.m_altura : 0);
}

bool Montador::soCampos(const Banda& banda) {
    if (banda.m_condicao)
        return false;
    for (const Elemento& e : banda.m_elementos) {
        if (e.m_condicao)
            return false;
        const bool fixo = e.m_tipo == Elemento::Tipo::Texto || e.m_tipo == Elemento::Tipo::Linha ||
                          e.m_tipo == Elemento::Tipo::Moldura;
        const bool campo = e.m_tipo == Elemento::Tipo::Expressao && !e.m_campo.isEmpty();
        if (!fixo && !campo)
            return false;
    }
    return true;
}

QList<Item> Montador::itensDoDetalhe(const Paginacao& p, int linha, double y) {
    QList<Item> r;
    const Contexto c(p.linhas, linha, linha + 1, linha, 0, p.momento);
    for (const Elemento& e : p.definicao.m_detalhe.m_elementos)
        elementoEm(e, c, p.definicao.m_margens.left(), y, 0, r);
    return r;
}

QList<Item> BandaImpressa::itens() const {
    return m_detalhe ? Montador::itensDoDetalhe(*m_detalhe, linha, ret.y()) : m_itens;
}

BandaImpressa Montador::dispoe(const Banda& banda, TipoBanda tipo, int nivel, const Contexto& c,
                               double y) const {
    BandaImpressa bi;
    bi.tipo = tipo;
    bi.nivel = nivel;
    bi.linha = c.indice();
    const double x0 = m_d.m_margens.left();

    // Memos that grow push down what lies below them.
    struct Crescimento {
        double base;
        double extra;
    };
    QList<Crescimento> crescimentos;
    for (const Elemento& e : banda.m_elementos) {
        if (e.m_tipo != Elemento::Tipo::Memo || !e.m_cresce || (e.m_condicao && !e.m_condicao(c)))
            continue;
        const Medida& m = medida(e.m_fonte);
        const double altura =
            quebraLinhas(e.m_expressao ? e.m_expressao(c).toString() : QString(), m, e.m_ret.width()).size() *
            m.entrelinha();
        if (altura > e.m_ret.height() + kEps)
            crescimentos << Crescimento{e.m_ret.bottom(), altura - e.m_ret.height()};
    }
    auto deslocamentoEm = [&](double topo) {
        double d = 0;
        for (const Crescimento& g : crescimentos) {
            if (topo >= g.base - kEps)
                d += g.extra;
        }
        return d;
    };
    double altura = banda.m_altura;
    for (const Crescimento& g : crescimentos)
        altura += g.extra;

    // Finding where pages start needs the bands' heights only.
    if (paginando()) {
    } else if (tipo == TipoBanda::Detalhe && m_p.detalheDaLinha && &banda == &m_d.m_detalhe) {
        bi.m_detalhe = m_dona;
    } else {
        for (const Elemento& e : banda.m_elementos) {
            if (e.m_condicao && !e.m_condicao(c))
                continue;
            elementoEm(e, c, x0, y, deslocamentoEm(e.m_ret.top()), bi.m_itens);
        }
    }
    bi.ret = QRectF(x0, y, m_d.larguraUtil(), altura);
    return bi;
}

void Montador::elementoEm(const Elemento& e, const Contexto& c, double x0, double y0, double deslocamento,
                          QList<Item>& itens) {
    QRectF ret = e.m_ret.translated(x0, y0 + deslocamento);
    Item it;
    it.nome = e.m_nome;
    it.cor = e.m_cor;
    switch (e.m_tipo) {
    case Elemento::Tipo::Texto:
    case Elemento::Tipo::Expressao:
    case Elemento::Tipo::Sistema: {
        QString texto;
        if (e.m_tipo == Elemento::Tipo::Texto) {
            texto = e.m_texto;
        } else if (e.m_tipo == Elemento::Tipo::Sistema) {
            texto = textoSistema(e.m_sistema, c);
            it.numero = true;
        } else {
            const QVariant valor = e.m_expressao ? e.m_expressao(c) : QVariant();
            texto = formata(valor, e.m_formato);
            it.livre = e.m_formato.isEmpty() && valor.typeId() == QMetaType::QString && !pareceValor(texto);
            it.numero = !it.livre;
        }
        texto = umaLinha(texto);
        const Medida& m = medida(e.m_fonte);
        if (ret.height() <= 0)
            ret.setHeight(m.altura());
        it.fonte = e.m_fonte;
        if (ret.width() <= 0)
            ret.setWidth(m.largura(texto));
        else if (it.numero)
            it.fonte = fonteQueCabe(e.m_fonte, texto, ret.width());
        it.tipo = Item::Tipo::Texto;
        it.ret = ret;
        it.texto = texto;
        it.alinhamento = e.m_alinhamento;
        if (it.livre && m.largura(texto) > ret.width() + kFolga)
            textoEmLinhas(it, itens);
        else
            itens << it;
        break;
    }
    case Elemento::Tipo::Memo: {
        const Medida& m = medida(e.m_fonte);
        const QString texto = e.m_expressao ? e.m_expressao(c).toString() : QString();
        const QList<LinhaMemo> linhas = quebraLinhas(texto, m, ret.width());
        const double lh = m.entrelinha();
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas.at(i).texto.isEmpty())
                continue;
            Item l = it;
            l.tipo = Item::Tipo::Texto;
            l.ret = QRectF(ret.x(), ret.y() + i * lh, ret.width(), lh);
            l.texto = linhas.at(i).texto;
            l.fonte = e.m_fonte;
            l.alinhamento = (e.m_alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            l.justificado = e.m_justificado && !linhas.at(i).ultimaDoParagrafo;
            l.livre = true;
            if (e.m_justificado)
                l.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
            itens << l;
        }
        break;
    }
    case Elemento::Tipo::Linha:
        it.tipo = Item::Tipo::Linha;
        it.ret = QRectF(e.m_de + QPointF(x0, y0 + deslocamento), e.m_ate + QPointF(x0, y0 + deslocamento));
        it.espessura = e.m_espessura;
        itens << it;
        break;
    case Elemento::Tipo::Moldura:
        it.tipo = Item::Tipo::Retangulo;
        it.ret = ret;
        it.espessura = e.m_espessura;
        it.preenchimento = e.m_preenchimento;
        itens << it;
        break;
    case Elemento::Tipo::Imagem:
        it.tipo = Item::Tipo::Imagem;
        it.ret = ret;
        it.imagem = e.m_imagem;
        itens << it;
        break;
    case Elemento::Tipo::Grafico:
        graficoEm(e, c, ret, itens);
        break;
    }
}

// Bars in a frame: the legend at the top, each value above its bar, each label below the base line.
void Montador::graficoEm(const Elemento& e, const Contexto& c, const QRectF& ret, QList<Item>& itens) {
    const QList<Barra> barras = e.m_serie ? e.m_serie(c) : QList<Barra>();
    const Medida& m = medida(e.m_fonte);
    const double lh = m.altura();
    auto texto = [&](const QString& t, const QRectF& r, Qt::Alignment a, const QString& sufixo) {
        Item it;
        it.tipo = Item::Tipo::Texto;
        it.ret = r;
        it.texto = t;
        it.fonte = e.m_fonte;
        it.alinhamento = a;
        it.cor = e.m_cor;
        it.nome = e.m_nome + sufixo;
        itens << it;
    };
    auto linha = [&](QPointF a, QPointF b) {
        Item it;
        it.tipo = Item::Tipo::Linha;
        it.ret = QRectF(a, b);
        it.espessura = 0.2;
        it.nome = e.m_nome + QStringLiteral(".eixo");
        itens << it;
    };

    double topo = ret.top();
    if (!e.m_legenda.isEmpty()) {
        Item quadro;
        quadro.tipo = Item::Tipo::Retangulo;
        quadro.ret =
            QRectF(ret.right() - m.largura(e.m_legenda) - lh - 2, topo + lh * 0.2, lh * 0.6, lh * 0.6);
        quadro.preenchimento = e.m_preenchimento;
        quadro.espessura = 0.1;
        quadro.nome = e.m_nome + QStringLiteral(".legenda");
        itens << quadro;
        texto(e.m_legenda, QRectF(ret.right() - m.largura(e.m_legenda) - 1, topo, 0, lh),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(".legenda"));
        itens.last().ret.setWidth(m.largura(e.m_legenda));
        topo += lh * 1.5;
    }
    const double margemEsq = 2;
    const double base = ret.bottom() - lh * 1.4;
    const double areaTopo = topo + (e.m_mostraValores ? lh * 1.2 : 0);
    const double x0 = ret.left() + margemEsq;
    const double largura = ret.width() - margemEsq;
    linha(QPointF(x0, topo), QPointF(x0, base));
    linha(QPointF(x0, base), QPointF(ret.right(), base));
    if (barras.isEmpty() || base - areaTopo <= 0)
        return;

    double maximo = 0;
    for (const Barra& b : barras)
        maximo = std::max(maximo, b.valor);
    const double vao = largura / barras.size();
    for (int i = 0; i < barras.size(); ++i) {
        const Barra& b = barras.at(i);
        const double h = maximo > 0 ? std::max(0.0, b.valor) / maximo * (base - areaTopo) : 0;
        const double xb = x0 + vao * i + vao * 0.2;
        Item barra;
        barra.tipo = Item::Tipo::Retangulo;
        barra.ret = QRectF(xb, base - h, vao * 0.6, h);
        barra.preenchimento = e.m_preenchimento;
        barra.espessura = 0.1;
        barra.nome = e.m_nome + QStringLiteral(".barra");
        itens << barra;
        if (e.m_mostraValores) {
            const QString valor = formata(QVariant(b.valor));
            texto(valor, QRectF(x0 + vao * i, base - h - lh * 1.1, vao, lh), Qt::AlignCenter,
                  QStringLiteral(".valor"));
            itens.last().numero = true;
            itens.last().fonte = fonteQueCabe(e.m_fonte, valor, vao);
        }
        texto(b.rotulo, QRectF(x0 + vao * i, base + lh * 0.2, vao, lh), Qt::AlignCenter,
              QStringLiteral(".rotulo"));
        itens.last().livre = true;
        if (m.largura(b.rotulo) > vao + kFolga)
            textoEmLinhas(itens.takeLast(), itens);
    }
}

void Montador::colocaAqui(const Banda& banda, TipoBanda tipo, int nivel, int inicio, int fim, int atual) {
    if (!banda.m_definida)
        return;
    const Contexto c(m_linhas, inicio, fim, atual, m_paginas, m_p.momento);
    if (banda.m_condicao && !banda.m_condicao(c))
        return;
    BandaImpressa bi = dispoe(banda, tipo, nivel, c, m_y);
    m_y += bi.ret.height();
    if (!paginando())
        m_pagina.bandas.append(std::move(bi));
}

void Montador::coloca(const Banda& banda, TipoBanda tipo, int nivel, int inicio, int fim, int atual) {
    if (!banda.m_definida)
        return;
    const Contexto c(m_linhas, inicio, fim, atual, m_paginas, m_p.momento);
    if (banda.m_condicao && !banda.m_condicao(c))
        return;
    BandaImpressa bi = dispoe(banda, tipo, nivel, c, m_y);
    // A band taller than a whole page is printed anyway at the top of one (never an endless loop).
    if (m_y + bi.ret.height() > m_limite + kEps && m_y > m_topoConteudo + kEps) {
        if (novaPagina()) // laid out again: the page number has changed
            colocaAqui(banda, tipo, nivel, inicio, fim, atual);
        return;
    }
    m_y += bi.ret.height();
    if (!paginando())
        m_pagina.bandas.append(std::move(bi));
}

bool Montador::novaPagina() {
    if (!paginando()) {
        fechaPagina();
        m_parou = true;
        return false;
    }
    // The page is laid out again from the step that starts it, with what was open before it.
    m_inicios->append(m_estado);
    ++m_paginas;
    iniciaPagina();
    return true;
}

void Montador::iniciaPagina() {
    m_y = m_d.m_margens.top();
    const int linha = n() > 0 ? std::min(m_estado.linha, n() - 1) : -1;
    colocaAqui(m_d.m_cabecalhoPagina, TipoBanda::CabecalhoPagina, -1, 0, n(), linha);
    if (m_paginas == 1)
        colocaAqui(m_d.m_bandaTitulo, TipoBanda::Titulo, -1, 0, n(), linha);
    colocaAqui(m_d.m_cabecalhoColunas, TipoBanda::CabecalhoColunas, -1, 0, n(), linha);
    // A group that goes on over the page break shows its header again where it is asked to.
    for (int nivel = 0; nivel < niveis(); ++nivel) {
        const Grupo& g = m_d.m_grupos.at(nivel);
        if (m_estado.aberto.at(nivel) && g.m_repete) {
            const int inicio = m_estado.inicioGrupo.at(nivel);
            colocaAqui(g.m_cabecalho, TipoBanda::CabecalhoGrupo, nivel, inicio, fimDoGrupo(nivel, inicio),
                       linha);
        }
    }
    m_topoConteudo = m_y;
}

void Montador::fechaPagina() {
    if (paginando() || !m_d.m_rodapePagina.m_definida)
        return;
    const double y = m_y;
    m_y = m_limite;
    colocaAqui(m_d.m_rodapePagina, TipoBanda::RodapePagina, -1, 0, n(), linhaDePagina());
    m_y = y;
}

int Montador::quebra(int i) const {
    if (i == 0)
        return 0;
    for (int nivel = 0; nivel < niveis(); ++nivel) {
        const QList<int>& inicios = m_p.inicios.at(nivel);
        if (std::binary_search(inicios.begin(), inicios.end(), i))
            return nivel;
    }
    return niveis();
}

int Montador::fimDoGrupo(int nivel, int linha) const {
    const QList<int>& inicios = m_p.inicios.at(nivel);
    const auto proximo = std::upper_bound(inicios.begin(), inicios.end(), linha);
    return proximo == inicios.end() ? n() : *proximo;
}

void Montador::passo() {
    Retomada& e = m_estado;
    const int i = e.linha;
    switch (e.passo) {
    case Passo::Rodape: // the group that row i no longer belongs to
        coloca(m_d.m_grupos.at(e.nivel).m_rodape, TipoBanda::RodapeGrupo, e.nivel, e.inicioGrupo.at(e.nivel),
               i, i - 1);
        e.aberto[e.nivel] = false;
        break;
    case Passo::Cabecalho: {
        const Grupo& g = m_d.m_grupos.at(e.nivel);
        if (g.m_novaPagina && i > 0 && m_y > m_topoConteudo + kEps && !novaPagina())
            return;
        e.inicioGrupo[e.nivel] = i;
        coloca(g.m_cabecalho, TipoBanda::CabecalhoGrupo, e.nivel, i, fimDoGrupo(e.nivel, i), i);
        e.aberto[e.nivel] = true;
        break;
    }
    case Passo::Detalhe: {
        const int inicio = niveis() > 0 ? e.inicioGrupo.at(niveis() - 1) : 0;
        const int fim = niveis() > 0 ? fimDoGrupo(niveis() - 1, inicio) : n();
        coloca(m_d.m_detalhe, TipoBanda::Detalhe, -1, inicio, fim, i);
        e.ultima = i;
        break;
    }
    case Passo::RodapeFinal:
        coloca(m_d.m_grupos.at(e.nivel).m_rodape, TipoBanda::RodapeGrupo, e.nivel, e.inicioGrupo.at(e.nivel),
               n(), n() - 1);
        e.aberto[e.nivel] = false;
        break;
    case Passo::Resumo:
        coloca(m_d.m_resumo, TipoBanda::Resumo, -1, 0, n(), n() - 1);
        break;
    case Passo::Fim:
        break;
    }
}

void Montador::avanca() {
    Retomada& e = m_estado;
    switch (e.passo) {
    case Passo::Rodape: {
        const int q = quebra(e.linha);
        if (e.nivel > q) {
            --e.nivel;
        } else {
            e.passo = Passo::Cabecalho;
            e.nivel = qint16(q);
        }
        break;
    }
    case Passo::Cabecalho:
        if (e.nivel + 1 < niveis())
            ++e.nivel;
        else
            e.passo = Passo::Detalhe;
        break;
    case Passo::Detalhe:
        if (e.linha + 1 < n()) {
            ++e.linha;
            if (quebra(e.linha) < niveis()) {
                e.passo = Passo::Rodape;
                e.nivel = qint16(niveis() - 1);
            }
        } else if (niveis() > 0) {
            e.passo = Passo::RodapeFinal;
            e.nivel = qint16(niveis() - 1);
        } else {
            e.passo = Passo::Resumo;
        }
        break;
    case Passo::RodapeFinal:
        if (e.nivel > 0)
            --e.nivel;
        else
            e.passo = Passo::Resumo;
        break;
    case Passo::Resumo:
    case Passo::Fim:
        e.passo = Passo::Fim;
        break;
    }
}

void Montador::percorre() {
    while (m_estado.passo != Passo::Fim) {
        passo();
        if (m_parou)
            return;
        avanca();
    }
    fechaPagina();
}

void Montador::achaGrupos(Paginacao& p) {
    const int niveis = int(p.definicao.m_grupos.size());
    p.inicios = QList<QList<int>>(niveis);
    if (niveis == 0)
        return;
    // A level's groups start where its key or an outer level's key changes from the row before.
    QStringList anterior(niveis), chave(niveis);
    Linha reserva;
    for (int i = 0; i < p.linhas.size(); ++i) {
        const Linha& linha = p.linhas.linha(i, reserva);
        for (int nivel = 0; nivel < niveis; ++nivel) {
            const Grupo& g = p.definicao.m_grupos.at(nivel);
            chave[nivel] = g.m_chave ? g.m_chave(linha) : QString();
        }
        int q = 0;
        if (i > 0) {
            q = niveis;
            for (int nivel = 0; nivel < niveis; ++nivel) {
                if (chave.at(nivel) != anterior.at(nivel)) {
                    q = nivel;
                    break;
                }
            }
        }
        for (int nivel = q; nivel < niveis; ++nivel)
            p.inicios[nivel].append(i);
        anterior.swap(chave);
    }
}

void Montador::pagina(Paginacao& p) {
    p.detalheDaLinha = p.definicao.m_detalhe.m_definida && soCampos(p.definicao.m_detalhe);
    achaGrupos(p);
    Montador m(p, nullptr);
    const int niveis = m.niveis();
    if (m.n() == 0 && !p.definicao.m_imprimeSeVazio)
        return;
    Retomada& e = m.m_estado;
    e.passo = m.n() == 0 ? Passo::Resumo : (niveis > 0 ? Passo::Cabecalho : Passo::Detalhe);
    e.inicioGrupo = QList<int>(niveis, 0);
    e.aberto = QList<bool>(niveis, false);
    m.m_inicios = &p.paginas;
    m.novaPagina();
    m.percorre();
    p.paginas.squeeze();
}

Pagina Montador::monta(const std::shared_ptr<const Paginacao>& p, int indice) {
    Montador m(*p, p);
    m.m_estado = p->paginas.at(indice);
    m.m_paginas = indice + 1;
    m.m_pagina.numero = indice + 1;
    m.iniciaPagina();
    m.percorre();
    return std::move(m.m_pagina);
}

qsizetype Paginas::size() const {
    return m_paginacao ? m_paginacao->paginas.size() : 0;
}

Pagina Paginas::at(qsizetype indice) const {
    Q_ASSERT(m_paginacao && indice >= 0 && indice < size());
    return Montador::monta(m_paginacao, int(indice));
}

Documento Definicao::monta(const Linhas& linhas, const QDateTime& momento) const {
    return documento(TabelaLinhas(linhas), momento);
}

Documento Definicao::monta(const QStringList& colunas, std::shared_ptr<const FonteLinhas> fonte,
                           qsizetype quantidade, const QDateTime& momento) const {
    return documento(TabelaLinhas(colunas, std::move(fonte), quantidade), momento);
}

Documento Definicao::documento(TabelaLinhas linhas, const QDateTime& momento) const {
    const auto p = std::make_shared<Paginacao>(*this, std::move(linhas), momento);
    Montador::pagina(*p);
    Documento doc;
    doc.titulo = m_titulo;
    doc.papel = m_papel;
    doc.orientacao = m_orientacao;
    doc.tamanho = tamanhoPapel();
    doc.paginas.m_paginacao = p;
    if (conferenciaInstalada())
        conferenciaInstalada()(doc);
    return doc;
}

void instalaConferencia(Conferencia conferencia) {
    conferenciaInstalada() = std::move(conferencia);
}

QString textoImpresso(const Item& item) {
    if (item.tipo != Item::Tipo::Texto || item.justificado || item.numero || item.texto.isEmpty())
        return item.texto;
    const Medida& m = medida(item.fonte);
    if (m.largura(item.texto) <= item.ret.width() + kFolga)
        return item.texto;
    // The longest beginning that fits with a blank's room before the edge, so that a cut text does not
    // run into the next column's.
    const double largura = item.ret.width() - m.largura(QStringLiteral(" "));
    qsizetype cabe = 0;
    qsizetype nao = item.texto.size();
    while (nao - cabe > 1) {
        const qsizetype meio = (cabe + nao) / 2;
        if (m.largura(item.texto.left(meio)) <= largura)
            cabe = meio;
        else
            nao = meio;
    }
    if (cabe > 0 && item.texto.at(cabe - 1).isHighSurrogate())
        --cabe;
    return item.texto.left(cabe);
}

namespace {

// The horizontal stretch a text item inks on the paper, as it is painted (cut to its column).
std::pair<double, double> faixaImpressa(const Item& item, const QString& impresso) {
    if (item.justificado)
        return {item.ret.left(), item.ret.right()};
    const double w = medida(item.fonte).largura(impresso);
    if (impresso.size() < item.texto.size() || (item.alinhamento & Qt::AlignLeft) ||
        !(item.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)))
        return {item.ret.left(), item.ret.left() + w};
    if (item.alinhamento & Qt::AlignRight)
        return {item.ret.right() - w, item.ret.right()};
    const double meio = item.ret.center().x();
    return {meio - w / 2, meio + w / 2};
}

} // namespace

QStringList excedentes(const Documento& doc) {
    QStringList r;
    const int n = int(doc.paginas.size());
    for (int p = 0; p < n; ++p) {
        if (p >= 10 && p < n - 10)
            continue;
        for (const BandaImpressa& banda : doc.paginas.at(p).bandas) {
            const QString onde =
                QStringLiteral("page %1, %2: ").arg(p + 1).arg(QLatin1String(nomeBanda(banda.tipo)));
            struct Impresso {
                Item item;
                double de, ate;
            };
            QList<Impresso> textos;
            for (const Item& item : banda.itens()) {
                if (item.tipo != Item::Tipo::Texto || item.texto.trimmed().isEmpty())
                    continue;
                const QString impresso = textoImpresso(item);
                // A value is printed whole, so it does not fit when it is wider than its column even in
                // its smallest font.
                const bool cortado = item.numero
                                         ? medida(item.fonte).largura(item.texto) > item.ret.width() + kFolga
                                         : impresso.size() < item.texto.size();
                if (cortado)
                    r << onde + QStringLiteral("\"%1\" (%2 mm) does not fit its column of %3 mm")
                                    .arg(item.texto)
                                    .arg(medida(item.fonte).largura(item.texto), 0, 'f', 1)
                                    .arg(item.ret.width(), 0, 'f', 1);
                const auto [de, ate] = faixaImpressa(item, impresso);
                if (de < banda.ret.left() - kFolga || ate > banda.ret.right() + kFolga)
                    r << onde + QStringLiteral("\"%1\" goes beyond the band's edge").arg(item.texto);
                if (item.ret.top() < banda.ret.top() - kFolga ||
                    item.ret.bottom() > banda.ret.bottom() + kFolga)
                    r << onde + QStringLiteral("\"%1\" goes beyond the band's top or bottom").arg(item.texto);
                textos << Impresso{item, de, ate};
            }
            for (int i = 0; i < textos.size(); ++i) {
                for (int j = i + 1; j < textos.size(); ++j) {
                    const Impresso& a = textos.at(i);
                    const Impresso& b = textos.at(j);
                    const double alto = std::min(a.item.ret.bottom(), b.item.ret.bottom()) -
                                        std::max(a.item.ret.top(), b.item.ret.top());
                    const double largo = std::min(a.ate, b.ate) - std::max(a.de, b.de);
                    if (alto <= 0.15 * std::min(a.item.ret.height(), b.item.ret.height()))
                        continue;
                    if (largo > kFolga) {
                        r << onde +
                                 QStringLiteral("\"%1\" prints over \"%2\"").arg(a.item.texto, b.item.texto);
                        continue;
                    }
                    // Two texts side by side with less than a blank and a half between them read as one
                    // ("1.000,00 2", "Valor Nome do Vendedor").
                    {
                        const double brancos =
                            1.5 * std::min(medida(a.item.fonte).largura(QStringLiteral(" ")),
                                           medida(b.item.fonte).largura(QStringLiteral(" ")));
                        if (-largo < brancos - kFolga)
                            r << onde + QStringLiteral("\"%1\" and \"%2\" read as one")
                                            .arg(a.item.texto, b.item.texto);
                    }
                }
            }
        }
    }
    return r;
}

// ---- shared heading and footer ----

QImage logotipo() {
    static const QImage imagem = [] {
        QImage img(480, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor azul(0x1f, 0x4e, 0x79);
        p.setPen(QPen(azul, 8));
        p.drawRoundedRect(QRectF(6, 6, 468, 188), 24, 24);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(80);
        p.setFont(f);
        p.drawText(QRectF(0, 20, 480, 110), Qt::AlignCenter, QStringLiteral("QUORVEL"));
        f.setBold(false);
        f.setPixelSize(32);
        p.setFont(f);
        p.drawText(QRectF(0, 120, 480, 50), Qt::AlignCenter, QStringLiteral("Corretora de Seguros"));
        return img;
    }();
    return imagem;
}

Banda cabecalhoPadrao(const QString& titulo, double largura) {
    Banda b(22);
    const double xDireita = largura - 46;
    b << Elemento::imagem(logotipo(), QRectF(0, 0, 36, 15));
    b << Elemento::memo(titulo, QRectF(40, 3, xDireita - 44, 10))
             .justificado(false)
             .alinhamento(Qt::AlignHCenter)
             .pontos(11)
             .negrito()
             .cresce()
             .nome(QStringLiteral("titulo"));
    const double xValor = xDireita + 20;
    b << Elemento::texto(QStringLiteral("Data       :"), QRectF(xDireita, 1, 20, 0)).pontos(7);
    b << Elemento::sistema(Sistema::Data, QRectF(xValor, 1, 26, 0)).pontos(7);
    b << Elemento::texto(QStringLiteral("Hora       :"), QRectF(xDireita, 5, 20, 0)).pontos(7);
    b << Elemento::sistema(Sistema::Hora, QRectF(xValor, 5, 26, 0)).pontos(7);
    b << Elemento::texto(QStringLiteral("Página    :"), QRectF(xDireita, 9, 20, 0)).pontos(7);
    b << Elemento::sistema(Sistema::Pagina, QRectF(xValor, 9, 26, 0)).pontos(7);
    b << Elemento::linha(QPointF(0, 20), QPointF(largura, 20), 0.3);
    return b;
}

Banda rodapePadrao(double largura, const QString& direita) {
    Banda b(7);
    b << Elemento::linha(QPointF(0, 1), QPointF(largura, 1), 0.2);
    b << Elemento::texto(QStringLiteral("QUORVEL"), QRectF(0, 2, largura / 2, 0))
             .nome(QStringLiteral("rodape.esquerda"));
    b << Elemento::texto(direita, QRectF(largura / 2, 2, largura / 2, 0))
             .alinhamento(Qt::AlignRight)
             .nome(QStringLiteral("rodape.direita"));
    return b;
}

} // namespace Relatorio

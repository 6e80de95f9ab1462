/*
 * Turns the receivables search tab's typed fields into filters, plans the totals statements and
 * the grid's WHERE and ORDER text with bound values for each search option, runs them, and carries
 * out the tab's commands. `LeFiltrosReceber` validates the text, and `PlanejaPesquisaReceber`
 * hands the filters to `planejaVencidas`, `planejaAberto` or `planejaGeral`. These assemble
 * `Construtor` fragments, guided by the combination tables and the set filter letters.
 * `ExecutaPesquisaReceber` records the charges target, optionally writes it through
 * `GravacaoEncargos`, sums each total and reads the grid with `LeGradeReceber`. The commands that
 * change documents run inside a `Transacao`, and those that act on listed rows lock and recheck
 * each one with `comoListado` first.
 */
#include "receivables/core/PesquisaReceber.h"

#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/Liquidacao.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/GravacaoEncargos.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace {

// --- Reading the typed fields ---------------------------------------------------------------------

std::optional<int> inteiro(const QString& texto, bool* valido) {
    // Blank text is no value but still valid. " 12 " gives 12, while "1a" gives no value and sets
    // `*valido` false, which the caller turns into its error message.
    const QString t = texto.trimmed();
    *valido = true;
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        *valido = false;
        return std::nullopt;
    }
    return v;
}

// A range counts as set when its end is filled; both ends must then be dates.
bool periodo(const QString& inicio, const QString& fim, PeriodoReceber* p) {
    // A blank end leaves the range undefined whatever the start holds. A filled end marks the
    // range defined before the dates are checked, so a false return still leaves `definido` set;
    // `LeFiltrosReceber` then rejects the whole filter set.
    if (isBlankDate(fim))
        return true;
    p->definido = true;
    p->inicio = TextoParaData(inicio);
    p->fim = TextoParaData(fim);
    return p->inicio.isValid() && p->fim.isValid();
}

// --- Statement pieces -----------------------------------------------------------------------------

const char* const kCabecaTotal = "select sum(D.liquido) as total from clientes C, docreceber D ";
const char* const kCabecaPago = "select sum(D.valorpago) as total from clientes C, docreceber D ";
const char* const kOndeAberto = "where (D.cliente=C.codigo) and (D.pgto is null) ";
const char* const kOndePago = "where (D.cliente=C.codigo) and (D.pgto is not null) ";
const char* const kOndeTodos = "where (D.cliente=C.codigo) ";

// A statement being written: fixed fragments plus their values.
struct Texto {
    // Each `add` appends its placeholders and their values together, so concatenating `Texto`s
    // with << keeps `valores` in the order of the ?s in `sql`.
    QString sql;
    QVariantList valores;
    Texto& operator<<(const char* fixo) {
        sql += QLatin1String(fixo);
        return *this;
    }
    Texto& add(const char* fixo, const QVariant& v) {
        sql += QLatin1String(fixo);
        valores << v;
        return *this;
    }
    Texto& add(const QString& fixo, const QVariant& v) {
        sql += fixo;
        valores << v;
        return *this;
    }
    Texto& add(const char* fixo, const QVariant& a, const QVariant& b) {
        sql += QLatin1String(fixo);
        valores << a << b;
        return *this;
    }
    Texto& operator<<(const Texto& o) {
        sql += o.sql;
        valores += o.valores;
        return *this;
    }
    SqlReceber fim() const { return {sql.trimmed(), valores}; }
};

// The filter letters are bit flags and a combination is their OR: emission plus client is E|C,
// that is 9.
enum Letra { E = 1, V = 2, P = 4, C = 8, T = 16 };

class Construtor {
public:
    Construtor(const FiltrosReceber& f, const QDate& hoje) : m_f(f), m_hoje(hoje) {}

    // Today's date splits the open documents: due strictly before it is overdue, due today or
    // later is still to fall due.
    Texto vencido() const { return Texto().add("and (D.vencto<?) ", m_hoje); }
    Texto aVencer() const { return Texto().add("and (D.vencto>=?) ", m_hoje); }
    Texto documento() const {
        // Prefix match: the typed document is turned into a starts-with pattern, with EscapeLike
        // naming the escape character for its wildcards.
        return Texto().add(QStringLiteral("and (D.doc like ?") + EscapeLike + QStringLiteral(") "),
                           LikeComeca(m_f.documento));
    }
    Texto apolice() const {
        return Texto().add(QStringLiteral("and (D.nf like ?") + EscapeLike + QStringLiteral(") "),
                           LikeComeca(m_f.apolice));
    }
    Texto fatura() const { return Texto().add("and (D.docorigem = ?) ", m_f.fatura); }
    // For an amount of 10.00 the bounds are 9.995 inclusive and 10.005 exclusive.
    Texto valor() const {
        // The amount to the cent: the half-cent range around it, which an index serves.
        return Texto().add("and (D.valor >= ? - 0.005 and D.valor < ? + 0.005) ", m_f.valor->paraDouble(),
                           m_f.valor->paraDouble());
    }
    // C dereferences `cliente`, so it may be asked only when `letrasDefinidas` set C; the periods
    // hold the dates `periodo` read.
    Texto letra(Letra l) const {
        switch (l) {
        case E:
            return Texto().add("and (D.emissao between ? and ?) ", m_f.emissao.inicio, m_f.emissao.fim);
        case V:
            return Texto().add("and (D.vencto between ? and ?) ", m_f.vencimento.inicio, m_f.vencimento.fim);
        case P:
            return Texto().add("and (D.pgto between ? and ?) ", m_f.pagamento.inicio, m_f.pagamento.fim);
        case C:
            return Texto().add("and (D.cliente = ?) ", *m_f.cliente);
        case T:
            return Texto().add("and (D.tipo = ?) ", m_f.tipo);
        }
        return Texto();
    }
    // The clauses of a combination, in the order E, V, P, C, T.
    Texto letras(int conjunto) const {
        // For E|C this gives the emission range and then the client, with values in that same
        // order.
        Texto t;
        for (Letra l : {E, V, P, C, T})
            if (conjunto & l)
                t << letra(l);
        return t;
    }
    // The column is a parameter because the totals routines query `docreceber` without the D
    // alias. Installment 3 without `parcelaMaior` gives `parc < 3`, and with it `parc > 3`.
    Texto parcela(const char* coluna = "D.parc") const {
        Texto t;
        if (!m_f.parcela)
            return t;
        t.sql = QStringLiteral("and (%1 %2 ?) ")
                    .arg(QLatin1String(coluna), m_f.parcelaMaior ? QStringLiteral(">") : QStringLiteral("<"));
        t.valores << *m_f.parcela;
        return t;
    }
    Texto filial(const char* coluna = "D.empresa") const {
        Texto t;
        if (!m_f.filial)
            return t;
        t.sql = QStringLiteral("and (%1 = ?) ").arg(QLatin1String(coluna));
        t.valores << *m_f.filial;
        return t;
    }

    // Order lines by family.
    Texto ordemEmissao() const {
        // With `quebrar`, the insurer's trade name leads every ordering so rows come grouped by
        // insurer.
        return Texto() << (m_f.quebrar ? "order by C.fantasia,D.emissao,D.vencto"
                                       : "order by D.emissao,D.vencto");
    }
    Texto ordemVencto() const {
        return Texto() << (m_f.quebrar ? "order by C.fantasia,D.vencto" : "order by D.vencto");
    }
    Texto ordemPagto() const {
        return Texto() << (m_f.quebrar ? "order by C.fantasia,D.pgto" : "order by D.pgto");
    }
    Texto ordemPagtoApolice() const {
        // Without `quebrar`, payments on the same date are ordered by policy and installment.
        return Texto() << (m_f.quebrar ? "order by C.fantasia,D.pgto" : "order by D.pgto,D.nf,D.parc");
    }

    // The totals routines of the unfiltered searches.
    void consultarVencidos(PlanoPesquisaReceber& p, bool comCliente) const {
        // Every overdue routine asks for the charges to be recomputed; only the call with
        // `comCliente` restricts that to one client.
        p.recalcula = true;
        // Two client clauses because the total reads `docreceber` unaliased while the grid's where
        // uses D.
        Texto cliT, cliG;
        if (comCliente && m_f.cliente) {
            p.clienteRecalculo = m_f.cliente;
            cliT.add("and (cliente = ?) ", *m_f.cliente);
            cliG.add("and (D.cliente = ?) ", *m_f.cliente);
        }
        Texto tot;
        tot.add("select sum(liquido) as total from docreceber where (pgto is null) and (vencto<?) ", m_hoje);
        tot << cliT << filial("empresa") << parcela("parc");
        p.totais << TotalReceber{RotuloReceber::Vencidos, tot.fim(), FormatoTotal::ZeroLiteral};
        Texto g;
        g.add("where (D.cliente=C.codigo) and (D.pgto is null) and (D.vencto<?) ", m_hoje);
        g << cliG << filial() << parcela() << ordemVencto();
        p.grade = g.fim();
    }
    void consultarAVencer(PlanoPesquisaReceber& p) const {
        Texto tot;
        tot.add("select sum(liquido) as total from docreceber where (pgto is null) and (vencto>=?) ", m_hoje);
        tot << filial("empresa") << parcela("parc");
        p.totais << TotalReceber{RotuloReceber::AVencer, tot.fim(), FormatoTotal::ZeroLiteral};
        Texto g;
        g.add("where (D.cliente=C.codigo) and (D.pgto is null) and (D.vencto>=?) ", m_hoje);
        g << filial() << parcela() << ordemVencto();
        p.grade = g.fim();
    }
    // Its totals carry only the branch, while its grid carries the installment bound as well; À
    // Vencer comes before Vencidos in `totais`.
    void consultarEmAberto(PlanoPesquisaReceber& p) const {
        p.recalcula = true;
        Texto venc;
        venc.add("select sum(liquido) as total from docreceber where (pgto is null) and (vencto<?) ", m_hoje);
        venc << filial("empresa");
        Texto aven;
        aven.add("select sum(liquido) as total from docreceber where (pgto is null) and (vencto>=?) ",
                 m_hoje);
        aven << filial("empresa");
        p.totais << TotalReceber{RotuloReceber::AVencer, aven.fim(), FormatoTotal::VazioSeZero}
                 << TotalReceber{RotuloReceber::Vencidos, venc.fim(), FormatoTotal::VazioSeZero};
        p.somaAberto = SomaAberto::Sempre;
        // Every open document, by due date: the server would otherwise read every document of each
        // insurer in turn (the insurer's index) to keep the open ones.
        Texto g;
        // The hint opens the grid text, so it lands right after the table list of the select it is
        // appended to, ahead of WHERE.
        g << "force index (ix_docreceber_pgto_vencto, ix_docreceber_empresa_pgto_vencto) "
             "where (D.cliente=C.codigo) and (D.pgto is null) ";
        g << filial() << parcela() << ordemVencto();
        p.grade = g.fim();
    }

    // A totals statement: head, where, status line and clauses.
    static TotalReceber total(RotuloReceber r, const char* cabeca, const char* onde, const Texto& resto) {
        Texto t;
        t << cabeca << onde << resto;
        return TotalReceber{r, t.fim(), FormatoTotal::VazioSeZero};
    }
    // Grid statements are only the where and order parts; `LeGradeReceber` puts the select in
    // front.
    static SqlReceber grade(const char* onde, const Texto& resto, const Texto& ordem) {
        Texto t;
        t << onde << resto << ordem;
        return t.fim();
    }

private:
    // A reference: a `Construtor` must not outlive the filters it was built on.
    const FiltrosReceber& m_f;
    QDate m_hoje;
};

// The set letters; `clienteRotulo` tests C on the confirmed name instead of the code.
int letrasDefinidas(const FiltrosReceber& f, bool clienteRotulo) {
    int l = 0;
    if (f.emissao.definido)
        l |= E;
    if (f.vencimento.definido)
        l |= V;
    if (f.pagamento.definido)
        l |= P;
    // With `clienteRotulo`, a client code typed without a confirmed name does not count as C.
    if (clienteRotulo ? (f.cliente && f.clienteConfirmado) : bool(f.cliente))
        l |= C;
    if (!f.tipo.isEmpty())
        l |= T;
    return l;
}

// The combinations of À Vencer and Em Aberto, tested top down.
struct CombinacaoAberto {
    int letras;
    bool parcelaAVencer;
    bool parcelaEmAberto;
};
// A row matches only when the set letters equal its letters exactly. V alone matches the third row
// and adds the installment bound in both options, whereas E alone adds it in neither.
const CombinacaoAberto kCombinacoesAberto[] = {
    {C, false, true},      {T, false, true},          {V, true, true},           {E, false, false},
    {E | V, false, false}, {E | V | C, false, false}, {E | V | T, false, false}, {V | C, false, true},
    {E | C, false, false}, {V | T, false, false},
};

enum class FamiliaOrdem { Emissao, Vencto, Pagto, PagtoApolice };
struct CombinacaoGeral {
    int letras;
    bool pago; // paid totals head and paid where, label "Liquidados R$"
    bool parcela;
    FamiliaOrdem familia;
};
// Only P alone and V alone take the installment bound. P rows use the paid head and paid where,
// all others every document.
const CombinacaoGeral kCombinacoesGeral[] = {
    {P, true, true, FamiliaOrdem::PagtoApolice},
    {P | C, true, false, FamiliaOrdem::Pagto},
    {P | T, true, false, FamiliaOrdem::Pagto},
    {E, false, false, FamiliaOrdem::Emissao},
    {E | C, false, false, FamiliaOrdem::Emissao},
    {E | P | C, false, false, FamiliaOrdem::Emissao},
    {E | T, false, false, FamiliaOrdem::Emissao},
    {V, false, true, FamiliaOrdem::Vencto},
    {V | C, false, false, FamiliaOrdem::Vencto},
    {V | T, false, false, FamiliaOrdem::Vencto},
    {E | V, false, false, FamiliaOrdem::Emissao},
    {E | V | P, false, false, FamiliaOrdem::Emissao},
    {E | V | P | C, false, false, FamiliaOrdem::Emissao},
    {E | V | C, false, false, FamiliaOrdem::Emissao},
    {E | V | T, false, false, FamiliaOrdem::Emissao},
};

void planejaVencidas(const FiltrosReceber& f, const Construtor& k, PlanoPesquisaReceber& p) {
    // Document and then policy take precedence; either one drops every other filter, keeping only
    // the overdue condition.
    const auto porCampo = [&](const Texto& clausula) {
        p.totais << Construtor::total(RotuloReceber::Total, kCabecaTotal, kOndeAberto,
                                      Texto() << k.vencido() << clausula);
        p.grade = Construtor::grade(kOndeAberto, Texto() << k.vencido() << clausula, k.ordemEmissao());
    };
    if (!f.documento.isEmpty())
        return porCampo(k.documento());
    if (!f.apolice.isEmpty())
        return porCampo(k.apolice());
    const int letras = letrasDefinidas(f, false);
    // No letters: the plain routine, totals cleared, recomputing for every client.
    if (letras == 0) {
        p.limpaTotais = true;
        k.consultarVencidos(p, false);
        return;
    }
    // The routine first (it recomputes the charges); its labels and grid give way to these.
    PlanoPesquisaReceber rotina;
    k.consultarVencidos(rotina, true);
    p.recalcula = true;
    p.clienteRecalculo = rotina.clienteRecalculo;
    // The letters go in the order T, C, V, E here, unlike `letras()`, and the values follow that
    // same order.
    Texto clausulas = k.vencido();
    for (Letra l : {T, C, V, E})
        if (letras & l)
            clausulas << k.letra(l);
    clausulas << k.parcela() << k.filial();
    p.totais << Construtor::total(RotuloReceber::Vencidos, kCabecaTotal, kOndeAberto, clausulas);
    p.grade = Construtor::grade(kOndeAberto, clausulas, k.ordemVencto());
}

void planejaAberto(const FiltrosReceber& f, const Construtor& k, PlanoPesquisaReceber& p) {
    // The same lambda serves both options; À Vencer adds the not-yet-due condition to the grid,
    // while Em Aberto's grid keeps every open document.
    const bool emAberto = f.opcao == OpcaoPesquisaReceber::EmAberto;
    const auto porCampo = [&](const Texto& clausula) {
        if (emAberto) {
            p.totais << Construtor::total(RotuloReceber::Vencidos, kCabecaTotal, kOndeAberto,
                                          Texto() << k.vencido() << clausula)
                     << Construtor::total(RotuloReceber::AVencer, kCabecaTotal, kOndeAberto,
                                          Texto() << k.aVencer() << clausula);
            p.somaAberto = SomaAberto::Positivos;
            p.grade = Construtor::grade(kOndeAberto, clausula, k.ordemEmissao());
        } else {
            p.totais << Construtor::total(RotuloReceber::Total, kCabecaTotal, kOndeAberto,
                                          Texto() << k.aVencer() << clausula);
            p.grade = Construtor::grade(kOndeAberto, Texto() << k.aVencer() << clausula, k.ordemEmissao());
        }
    };
    if (!f.documento.isEmpty())
        return porCampo(k.documento());
    if (!f.apolice.isEmpty())
        return porCampo(k.apolice());
    if (letrasDefinidas(f, false) == 0) {
        p.limpaTotais = true;
        if (emAberto)
            k.consultarEmAberto(p);
        else
            k.consultarAVencer(p);
        return;
    }
    // A payment range with open documents yields no search: `executa` false makes
    // `PlanejaPesquisaReceber` return an empty plan.
    if (f.pagamento.definido) {
        p.executa = false;
        return;
    }
    for (const CombinacaoAberto& c : kCombinacoesAberto) {
        // À Vencer tests C on the code for C alone and on the confirmed name for the others.
        const int letras = letrasDefinidas(f, !emAberto && c.letras != C);
        if (letras != c.letras)
            continue;
        // Em Aberto by client alone clears the totals and asks for the charges to be recomputed.
        if (emAberto && c.letras == C) {
            p.limpaTotais = true;
            p.recalcula = true;
        }
        Texto clausulas = k.letras(c.letras);
        if (emAberto ? c.parcelaEmAberto : c.parcelaAVencer)
            clausulas << k.parcela();
        clausulas << k.filial();
        if (emAberto) {
            p.totais << Construtor::total(RotuloReceber::Vencidos, kCabecaTotal, kOndeAberto,
                                          Texto() << k.vencido() << clausulas)
                     << Construtor::total(RotuloReceber::AVencer, kCabecaTotal, kOndeAberto,
                                          Texto() << k.aVencer() << clausulas);
            p.somaAberto = SomaAberto::Positivos;
            p.grade = Construtor::grade(kOndeAberto, clausulas, k.ordemVencto());
        } else {
            p.totais << Construtor::total(RotuloReceber::AVencer, kCabecaTotal, kOndeAberto,
                                          Texto() << k.aVencer() << clausulas);
            // Emission plus client without `quebrar` is the only À Vencer grid ordered by emission
            // alone.
            const Texto ordem =
                (c.letras == (E | C) && !f.quebrar) ? (Texto() << "order by D.emissao") : k.ordemVencto();
            p.grade = Construtor::grade(kOndeAberto, Texto() << k.aVencer() << clausulas, ordem);
        }
        return;
    }
    // Letters matching no row leave the search unplanned.
    p.executa = false;
}

void planejaGeral(const FiltrosReceber& f, const Construtor& k, PlanoPesquisaReceber& p) {
    const int letras = letrasDefinidas(f, false);
    // Client alone gives five totals: overdue, to fall due, open, settled and all documents, with
    // the grid over every document.
    if (letras == C) {
        const Texto cli = Texto() << k.letra(C) << k.filial();
        p.totais << Construtor::total(RotuloReceber::Vencidos, kCabecaTotal, kOndeAberto,
                                      Texto() << k.vencido() << cli)
                 << Construtor::total(RotuloReceber::AVencer, kCabecaTotal, kOndeAberto,
                                      Texto() << k.aVencer() << cli)
                 << Construtor::total(RotuloReceber::Aberto, kCabecaTotal, kOndeAberto, cli)
                 << Construtor::total(RotuloReceber::Liquidados, kCabecaTotal, kOndePago, cli)
                 << Construtor::total(RotuloReceber::Total, kCabecaTotal, kOndeTodos, cli);
        p.grade = Construtor::grade(kOndeTodos, cli, k.ordemEmissao());
        return;
    }
    for (const CombinacaoGeral& c : kCombinacoesGeral) {
        if (letras != c.letras)
            continue;
        Texto clausulas = k.letras(c.letras);
        if (c.parcela)
            clausulas << k.parcela();
        clausulas << k.filial();
        // Settled combinations also take the paid head and the "Liquidados" label.
        const char* onde = c.pago ? kOndePago : kOndeTodos;
        p.totais << Construtor::total(c.pago ? RotuloReceber::Liquidados : RotuloReceber::Total,
                                      c.pago ? kCabecaPago : kCabecaTotal, onde, clausulas);
        Texto ordem;
        switch (c.familia) {
        case FamiliaOrdem::Emissao:
            ordem = k.ordemEmissao();
            break;
        case FamiliaOrdem::Vencto:
            ordem = k.ordemVencto();
            break;
        case FamiliaOrdem::Pagto:
            ordem = k.ordemPagto();
            break;
        case FamiliaOrdem::PagtoApolice:
            ordem = k.ordemPagtoApolice();
            break;
        }
        p.grade = Construtor::grade(onde, clausulas, ordem);
        return;
    }
    // No combination: the first field set among document, invoice, policy and amount.
    Texto clausula;
    if (!f.documento.isEmpty())
        clausula = k.documento();
    else if (!f.fatura.isEmpty())
        clausula = k.fatura();
    else if (!f.apolice.isEmpty())
        clausula = k.apolice();
    else if (f.valor)
        clausula = k.valor();
    else {
        p.executa = false;
        return;
    }
    p.totais << Construtor::total(RotuloReceber::Total, kCabecaTotal, kOndeTodos, clausula);
    p.grade = Construtor::grade(kOndeTodos, clausula, k.ordemEmissao());
}

Dinheiro somaDe(const SqlReceber& s) {
    const QVariant v = Sql::valor(s.texto, s.valores);
    return Dinheiro::deColuna(v);
}

std::optional<double> duplo(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Texts that repeat down a column (the insurer's trade name, the type) kept once: each row's copy is
// replaced by the first one read. A column that keeps showing new texts stops being pooled.
class TextosRepetidos {
public:
    // Returning the stored copy lets equal texts share one implicitly shared buffer. After 4096
    // distinct texts the set is dropped and every later text passes through unpooled.
    QString operator()(QString texto) {
        if (texto.isEmpty() || m_cheio)
            return texto;
        const auto it = m_textos.constFind(texto);
        if (it != m_textos.constEnd())
            return *it;
        if (m_textos.size() >= 4096) {
            m_cheio = true;
            m_textos.clear();
            return texto;
        }
        m_textos.insert(texto);
        return texto;
    }

private:
    QSet<QString> m_textos;
    bool m_cheio = false;
};

} // namespace

// --- Filters --------------------------------------------------------------------------------------

std::variant<FiltrosReceber, QString> LeFiltrosReceber(const TextosFiltroReceber& t) {
    // Errors are reported in a fixed order: client, installment, amount, dates, then branch; only
    // the first one is returned.
    FiltrosReceber f;
    f.opcao = t.opcao;
    bool valido = true;
    f.cliente = inteiro(t.cliente, &valido);
    if (!valido)
        return QStringLiteral("Cliente não Localizado");
    // The client counts as confirmed only when a code was read and the tab also shows a name.
    f.clienteConfirmado = f.cliente && !t.nomeCliente.trimmed().isEmpty();
    f.parcela = inteiro(t.parcela, &valido);
    if (!valido)
        return QStringLiteral("Parcela Inválida!");
    f.parcelaMaior = t.parcelaMaior;
    if (!t.valor.trimmed().isEmpty()) {
        const auto v = ValorDigitado(t.valor);
        if (!v)
            return QStringLiteral("Valor Inválido!");
        f.valor = Dinheiro::deDouble(*v);
    }
    if (!periodo(t.emissaoInicio, t.emissaoFim, &f.emissao) ||
        !periodo(t.venctoInicio, t.venctoFim, &f.vencimento) ||
        !periodo(t.pagtoInicio, t.pagtoFim, &f.pagamento))
        return QStringLiteral("Data Inválida!");
    f.documento = t.documento;
    f.apolice = t.apolice;
    f.fatura = t.fatura;
    // Only the first two characters of the type are kept.
    f.tipo = t.tipo.left(2);
    f.quebrar = t.quebrar;
    if (!t.filial.isEmpty()) {
        // A branch name that does not match a stored one exactly leaves `filial` empty and fails
        // the filters.
        f.filial = CodigoFilial(t.filial);
        if (!f.filial)
            return QStringLiteral("Filial não Cadastrada!");
    }
    return f;
}

// --- Statements -----------------------------------------------------------------------------------

PlanoPesquisaReceber PlanejaPesquisaReceber(const FiltrosReceber& f, const QDate& hoje) {
    // The sub-planners only ever set `executa` to false.
    PlanoPesquisaReceber p;
    p.executa = true;
    const Construtor k(f, hoje);
    switch (f.opcao) {
    case OpcaoPesquisaReceber::Vencidas:
        planejaVencidas(f, k, p);
        break;
    case OpcaoPesquisaReceber::AVencer:
    case OpcaoPesquisaReceber::EmAberto:
        planejaAberto(f, k, p);
        break;
    case OpcaoPesquisaReceber::Geral:
        planejaGeral(f, k, p);
        break;
    }
    // A refused plan returns a fresh plan, dropping any totals built so far.
    if (!p.executa)
        return PlanoPesquisaReceber();
    return p;
}

QString TextoTotalReceber(const Dinheiro& total, FormatoTotal formato) {
    // A negative sum is handled like zero: the zero text for ZeroLiteral, otherwise an empty
    // label.
    if (total > Dinheiro())
        return total.formata();
    return formato == FormatoTotal::ZeroLiteral ? Dinheiro().formata() : QString();
}

// --- Grid rows ------------------------------------------------------------------------------------

QVariant LinhaReceber::valorColuna(const QString& c) const {
    // Column names map to the row's fields; amounts become doubles, absent optionals an invalid
    // variant, and N_numero matches in any case.
    const auto opt = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    const auto din = [](const std::optional<Dinheiro>& v) {
        return v ? QVariant(v->paraDouble()) : QVariant();
    };
    if (c == QLatin1String("nome"))
        return nome;
    if (c == QLatin1String("doc"))
        return doc;
    if (c == QLatin1String("emissao"))
        return emissao;
    if (c == QLatin1String("vencto"))
        return vencto;
    if (c == QLatin1String("valor"))
        return din(valor);
    if (c == QLatin1String("tipo"))
        return tipo;
    if (c == QLatin1String("cod"))
        return cod;
    if (c == QLatin1String("atraso"))
        return opt(atraso);
    if (c == QLatin1String("valoratraso"))
        return opt(valoratraso);
    if (c == QLatin1String("juros1"))
        return opt(juros1);
    if (c == QLatin1String("multa1"))
        return opt(multa1);
    if (c == QLatin1String("pgto"))
        return pgto;
    if (c == QLatin1String("valorpago"))
        return din(valorpago);
    if (c.compare(QLatin1String("N_numero"), Qt::CaseInsensitive) == 0)
        return nossoNumero;
    if (c == QLatin1String("cliente"))
        return cliente;
    if (c == QLatin1String("nf"))
        return nf;
    if (c == QLatin1String("parc"))
        return parc ? QVariant(*parc) : QVariant();
    return QVariant();
}

QList<LinhaReceber> LeGradeReceber(const SqlReceber& condicao,
                                   const std::optional<AlvoEncargosReceber>& encargos) {
    QVariantList valores;
    // The charges select brings its own values; the condition's are appended after them because
    // its ?s come after the select's.
    const QString select = encargos ? SelectGradeReceber(*encargos, &valores) : SelectGradeReceber();
    valores += condicao.valores;
    // Read as the server sends them: nothing else runs until the last row.
    QSqlQuery q = Sql::executaEmFluxo(select + condicao.texto, valores);
    // The rows come in blocks, each reserved whole, and go into a list made at their number once they
    // are all read, each block let go as it is moved: the read holds its rows and one block, where a list
    // grown row by row would hold up to twice its rows while it copies them, and shrinking it at the end
    // as much again.
    constexpr qsizetype kBloco = 4096;
    std::vector<QList<LinhaReceber>> blocos;
    qsizetype quantidade = 0;
    // The insurer's name is the client's: read once per client, the same text on each of its rows.
    QHash<int, QString> nomes;
    TextosRepetidos tipos;
    while (q.next()) {
        if (blocos.empty() || blocos.back().size() == kBloco) {
            blocos.emplace_back();
            blocos.back().reserve(kBloco);
        }
        ++quantidade;
        LinhaReceber& l = blocos.back().emplaceBack();
        // Column positions follow `SelectGradeReceber`'s select list. The client at 14 is read
        // first so its name can come from `nomes`, and the first name read for a client serves all
        // its rows.
        l.cliente = q.value(14).toInt();
        auto nome = nomes.constFind(l.cliente);
        if (nome == nomes.constEnd())
            nome = nomes.insert(l.cliente, q.value(0).toString());
        l.nome = *nome;
        l.doc = q.value(1).toString();
        l.emissao = Sql::data(q.value(2));
        l.vencto = Sql::data(q.value(3));
        l.valor = Dinheiro::deColunaOpcional(q.value(4));
        l.tipo = tipos(q.value(5).toString());
        l.cod = q.value(6).toInt();
        l.atraso = duplo(q.value(7));
        l.valoratraso = duplo(q.value(8));
        l.juros1 = duplo(q.value(9));
        l.multa1 = duplo(q.value(10));
        l.pgto = Sql::data(q.value(11));
        l.valorpago = Dinheiro::deColunaOpcional(q.value(12));
        l.nossoNumero = q.value(13).toString();
        l.nf = q.value(15).toString();
        const QVariant parc = q.value(16);
        if (!parc.isNull())
            l.parc = parc.toInt();
    }
    QList<LinhaReceber> linhas;
    linhas.reserve(quantidade);
    for (QList<LinhaReceber>& bloco : blocos) {
        for (LinhaReceber& l : bloco)
            linhas.append(std::move(l));
        // Assigning an empty list frees the block once its rows have been moved.
        bloco = QList<LinhaReceber>();
    }
    return linhas;
}

// --- Running a search -----------------------------------------------------------------------------

ResultadoPesquisaReceber ExecutaPesquisaReceber(const FiltrosReceber& f, EncargosDaPesquisa modo) {
    ResultadoPesquisaReceber r;
    // One server date drives both the overdue and not-yet-due split and the charges target.
    r.referencia = DataServidor();
    const PlanoPesquisaReceber p = PlanejaPesquisaReceber(f, r.referencia);
    // The stored charges are reset and, for the overdue searches, computed again; rows that already
    // hold what they would get are not written. The grid computes them in its read, so it shows the
    // same whether they are written now or a batch at a time afterwards. The search is the latest of
    // every station's from here on: whichever station writes the charges next writes it, or a newer one.
    r.encargos = AlvoEncargos(p.executa && p.recalcula, r.referencia, p.clienteRecalculo);
    RegistraAlvoEncargos(r.encargos);
    // The writing happens before any total is read, and a failure in `gravaAteOFim` throws out of
    // the search with no result.
    if (modo == EncargosDaPesquisa::Grava) {
        GravacaoEncargos gravacao(r.encargos);
        gravacao.gravaAteOFim();
        r.recalculados = gravacao.calculados();
        r.zerados = gravacao.zerados();
    }
    // An unplanned search still records its target (with calcula false) and returns with
    // `executou` left unset.
    if (!p.executa)
        return r;
    r.executou = true;
    r.limpaTotais = p.limpaTotais;
    std::optional<Dinheiro> vencidos, aVencer;
    for (const TotalReceber& t : p.totais) {
        const Dinheiro total = somaDe(t.sql);
        r.rotulos.append({t.rotulo, TextoTotalReceber(total, t.formato)});
        if (t.rotulo == RotuloReceber::Vencidos)
            vencidos = total;
        else if (t.rotulo == RotuloReceber::AVencer)
            aVencer = total;
    }
    const Dinheiro zero;
    // A missing or negative total counts as zero.
    r.vencidos = vencidos && *vencidos > zero ? *vencidos : zero;
    r.aVencer = aVencer && *aVencer > zero ? *aVencer : zero;
    // The plain Em Aberto routine: Aberto is the sum, and both totals are rewritten so zero shows
    // formatted instead of empty.
    if (p.somaAberto == SomaAberto::Sempre) {
        r.rotulos.append({RotuloReceber::Aberto, (r.vencidos + r.aVencer).formata()});
        // The routine shows both totals, zero as "0,00".
        for (auto& par : r.rotulos)
            if (par.first == RotuloReceber::Vencidos || par.first == RotuloReceber::AVencer)
                par.second = (par.first == RotuloReceber::Vencidos ? r.vencidos : r.aVencer).formata();
    } else if (p.somaAberto == SomaAberto::Positivos) {
        // Aberto stays empty unless the open sum is positive.
        const Dinheiro soma = r.vencidos + r.aVencer;
        r.rotulos.append({RotuloReceber::Aberto, soma > zero ? soma.formata() : QString()});
    }
    r.temGrade = true;
    r.grade = p.grade;
    // The target goes to the read so the grid computes charges itself, whether or not they were
    // written.
    r.linhas = LeGradeReceber(p.grade, r.encargos);
    return r;
}

// --- The tab's commands ---------------------------------------------------------------------------

std::optional<QString> FantasiaFilial(int codigo) {
    const QVariant v = Sql::valor(QStringLiteral("SELECT fantasia FROM empresas WHERE codigo = ?"), {codigo});
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<int> CodigoFilial(const QString& digitada) {
    // Exactly the text: case and the whole value (a binary comparison), of the name as stored, without
    // the blanks typed at its ends.
    const QString fantasia = NomeGravado(digitada);
    if (fantasia.isEmpty())
        return std::nullopt;
    // The plain equality narrows under the column's collation; the BINARY one then keeps only an
    // exact byte match, so "Centro" does not find "CENTRO".
    const QVariant v = Sql::valor(
        QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? AND BINARY fantasia = BINARY ? "
                       "ORDER BY codigo LIMIT 1"),
        {fantasia, fantasia});
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

int VinculaNotaFiscalFatura(const QString& fatura, const QString& nota, bool rastro,
                            const QString& operador) {
    // The note and its trail entry are committed together; a throw before `t.commit()` skips the
    // commit.
    Transacao t;
    const int n = DefineNotaFiscalReceber(fatura, nota);
    if (rastro)
        RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("A"),
                       QStringLiteral("N.F: ") + nota + QStringLiteral(" - Fatura: ") + fatura);
    t.commit();
    return n;
}

int FilialDaApolice(const QString& apolice, int filial, const QString& fantasia, const QString& operador) {
    Transacao t;
    const int n = DefineFilialPorApoliceReceber(apolice, filial);
    RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("A"),
                   QStringLiteral("Apólice: ") + apolice, 0, 0, fantasia);
    t.commit();
    return n;
}

namespace {

// Whether the stored document `r` (locked) is still what the list showed of it: the columns of the list but
// the overdue charges, which any station's search rebuilds.
bool comoListado(const LinhaReceber& l, const QSqlRecord& r) {
    const auto v = [&r](const char* coluna) { return r.value(QLatin1String(coluna)); };
    const QVariant parc = v("parc");
    const bool mesmaParcela = parc.isNull() ? !l.parc.has_value() : (l.parc && *l.parc == parc.toInt());
    // The overdue charge columns are not compared. The stored `liquido` must equal the listed
    // `valor`, and a null installment matches only a row listed without one.
    return v("doc").toString() == l.doc && v("cliente").toInt() == l.cliente &&
           v("tipo").toString() == l.tipo && Sql::data(v("emissao")) == l.emissao &&
           Sql::data(v("vencto")) == l.vencto && Sql::data(v("pgto")) == l.pgto &&
           Dinheiro::deColunaOpcional(v("liquido")) == l.valor &&
           Dinheiro::deColunaOpcional(v("valorpago")) == l.valorpago &&
           v("N_Numero").toString() == l.nossoNumero && v("nf").toString() == l.nf && mesmaParcela;
}

} // namespace

int MudaFilialDocumentos(const QList<LinhaReceber>& linhas, const std::optional<int>& filialListada,
                         int filial, const QString& fantasiaNova, const QString& filialAnterior,
                         const QString& operador) {
    Transacao t;
    int movidos = 0;
    for (const LinhaReceber& l : linhas) {
        // A locking read: a document another station changed, moved to another branch or deleted since the
        // list showed it refuses the whole move.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT * FROM docreceber WHERE cod = ? FOR UPDATE"), {l.cod});
        // When the list was filtered by branch, each document must still be in that branch.
        if (!q.next() || !comoListado(l, q.record()) ||
            (filialListada && q.record().value(QStringLiteral("empresa")).toInt() != *filialListada))
            throw RegistroAlterado(MensagemDocumentoAlterado(l.doc.trimmed()));
        // One trail entry per row even when `DefineFilialDocReceber` reports no change; only
        // changed rows are counted.
        movidos += DefineFilialDocReceber(l.cod, filial) ? 1 : 0;
        RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("A"),
                       QStringLiteral("Nova Filial: ") + fantasiaNova, 0, 0,
                       QStringLiteral("Filial Anterior: ") + filialAnterior);
    }
    t.commit();
    return movidos;
}

int ExcluiDocumentosListados(const QList<LinhaReceber>& linhas, const QString& apolice, const QString& motivo,
                             const QString& operador) {
    Transacao t;
    int n = 0;
    for (const LinhaReceber& l : linhas) {
        // A locking read: a document another station settled, changed or deleted since the list showed it
        // refuses the whole deletion.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT * FROM docreceber WHERE cod = ? FOR UPDATE"), {l.cod});
        if (!q.next() || !comoListado(l, q.record()))
            throw RegistroAlterado(MensagemDocumentoAlterado(l.doc.trimmed()));
        // The trail entry is written before the delete, with the listed amount or zero.
        RegistraRastro(operador, QString::fromLatin1(RotinaDocReceber), QStringLiteral("E"), apolice,
                       l.cliente, l.valor.value_or(Dinheiro()).paraDouble(), motivo);
        n += ApagaDocReceber(l.cod) ? 1 : 0;
    }
    t.commit();
    return n;
}

Taxa PercentualImposto() {
    return Taxa::deDouble(Sql::valor(QStringLiteral("SELECT percImp FROM parametros LIMIT 1")).toDouble());
}

void GravaPercentualImposto(const Taxa& percentual, const Taxa& mostrado) {
    Transacao t;
    // The one row of the parameters, locked until the rate is written.
    Taxa guardado = Taxa::deDouble(
        Sql::valor(QStringLiteral("SELECT percImp FROM parametros LIMIT 1 FOR UPDATE")).toDouble());
    // A stored rate that is not positive compares as the empty rate.
    if (!guardado.positiva())
        guardado = Taxa();
    // The rate shown on screen must equal the stored one, otherwise another station changed it and
    // nothing is written.
    if (!(guardado == mostrado))
        throw RegistroAlterado(MensagemAlteradoEmOutraEstacao(QStringLiteral("O percentual de imposto")));
    Sql::executa(QStringLiteral("UPDATE parametros SET percImp = ?"), {percentual.paraDouble()});
    t.commit();
}

// Proposal and policy match exactly; a name matches anywhere within the insured's name, in its
// stored form.
SqlReceber SqlPesquisaSeguros(OpcaoSeguros opcao, const QString& texto) {
    SqlReceber s;
    s.texto =
        QStringLiteral("select S.codigo,S.segurado,S.operador,S.data_operacao,S.produto,"
                       "S.proposta,S.apolice,S.seguradora,S.vendedor,S.status_prop,S.producao,S.efetivacao,"
                       "V.apelido,C.fantasia,P.nome,F.nome as nomesegurado "
                       "from seguros S, fornecedores V, clientes C, produtos P, seguros_clientes F "
                       "where S.vendedor=V.codigo and S.seguradora=C.codigo and S.produto=P.codigo and "
                       "S.segurado=F.codigo ");
    switch (opcao) {
    case OpcaoSeguros::Proposta:
        s.texto += QStringLiteral("and S.proposta = ? ");
        s.valores << texto;
        break;
    case OpcaoSeguros::Apolice:
        s.texto += QStringLiteral("and S.apolice = ? ");
        s.valores << texto;
        break;
    case OpcaoSeguros::Nome:
        s.texto += QStringLiteral("and F.nome like ?") + EscapeLike + QLatin1Char(' ');
        s.valores << LikeContem(NomeGravado(texto));
        break;
    }
    s.texto += QStringLiteral("order by S.proposta");
    return s;
}

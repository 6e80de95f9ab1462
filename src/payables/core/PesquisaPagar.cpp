/*
 * Chooses the search of the payables consult tab from which filter fields are filled, and builds
 * its grid condition and the totals of its labels. Each option has a table of rows; a row names
 * the filters that must be filled and those that must be empty, a base (open, overdue, to come,
 * settled or none), a kind of sum, the labels the sum goes to and an order line. LinhaAplicavel
 * returns the first row that fits, so the order of each table decides between rows that both fit.
 * PesquisaPagar turns the row into a Condicao of join, base, filters and branch with positional
 * values, and fills the labels from sums over it; a quick-list row hands over to the quick lists
 * of DocPagar.h instead. TotaisPesquisaPagar repeats the labels alone, and for quick lists reads
 * the totals without writing the overdue columns.
 */
#include "payables/core/PesquisaPagar.h"

#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/DocumentoPagar.h"
#include "finance/Liquidacao.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>

namespace {

using namespace FiltroPagar;
using Base = LinhaPesquisaPagar::Base;
using Soma = LinhaPesquisaPagar::Soma;

// The payee name breaks ties between documents due on the same day.
const QString kVencimento = QStringLiteral("order by D.vencto,nome");
const QString kEmissao = QStringLiteral("order by D.emissao");
const QString kPagamento = QStringLiteral("order by D.pgto");

// Builds one table row; `preenchidos` and `vazios` are masks of FiltroPagar bits.
LinhaPesquisaPagar linha(int n, int preenchidos, int vazios, Base base, Soma soma, int rotulos,
                         const QString& ordem) {
    LinhaPesquisaPagar l;
    l.numero = n;
    l.preenchidos = preenchidos;
    l.vazios = vazios;
    l.base = base;
    l.soma = soma;
    l.rotulos = rotulos;
    l.ordem = ordem;
    return l;
}

// "V&encidas" and "À Ve&ncer" share their rows; they differ in the base, the labels and, where the
// emission range leads, the order.
QList<LinhaPesquisaPagar> tabelaVencimento(bool vencidas) {
    // Overdue documents are those due before `hoje`, to-come ones those due on or after it, so the
    // shared rows only swap the base and the labels.
    const Base b = vencidas ? Base::AbertoVencido : Base::AbertoAVencer;
    const int r = (vencidas ? RotuloPagar::Vencidos : RotuloPagar::Vencer) | RotuloPagar::Aberto;
    // Rows led by the emission range (6, 10, 11) order the overdue list by emission and the
    // to-come list by due date.
    const QString porEmissao = vencidas ? kEmissao : kVencimento;
    const int E = Emissao, V = Vencimento, P = Pagamento, S = Fornecedor, N = FornecedorNome, C = Conta,
              T = Tipo;
    // Row 1 needs nothing filled, so with no range, payee, account or type these options fall to
    // their quick list. A filter named in neither mask of a row (the document number, the amount
    // and the authorization here) neither blocks that row nor is applied by it. Example: emission
    // and due ranges filled, payment range, name and type empty: rows 5 and 6 are refused by their
    // empty masks and row 7 fits.
    return {
        linha(1, 0, E | V | P | S | C | T, b, Soma::ListaRapida, r, QString()),
        linha(2, C, E | V | P | S | T, b, Soma::Valor, r, kVencimento),
        linha(3, S, E | V | P | T, b, Soma::Valor, r, kVencimento),
        linha(4, T, E | V | P | N, b, Soma::Valor, r, kVencimento),
        linha(5, V, E | P | N | T, b, Soma::Valor, r, kVencimento),
        linha(6, E, V | P | N | T, b, Soma::Valor, r, porEmissao),
        linha(7, E | V, P | N | T, b, Soma::Valor, r, kVencimento),
        linha(8, E | V | N, P | T, b, Soma::Valor, r, kVencimento),
        linha(9, E | V | T, P | N, b, Soma::Valor, r, kVencimento),
        linha(10, E | N, V | P | T, b, Soma::Valor, r, porEmissao),
        linha(11, E | T, V | P | N, b, Soma::Valor, r, porEmissao),
        linha(12, V | N, E | P | T, b, Soma::Valor, r, kVencimento),
        linha(13, V | T, E | P | N, b, Soma::Valor, r, kVencimento),
    };
}

// Every row here sums by VencidoEAVencer, which sets its own labels, so the label masks are 0.
QList<LinhaPesquisaPagar> tabelaEmAberto() {
    const int E = Emissao, V = Vencimento, P = Pagamento, S = Fornecedor, C = Conta, T = Tipo, D = Documento,
              Vl = Valor;
    const Base b = Base::Aberto;
    const Soma s = Soma::VencidoEAVencer;
    return {
        linha(1, 0, E | V | P | S | C | T, b, Soma::ListaRapida, 0, QString()),
        linha(2, S, E | V | P | C | T, b, s, 0, kVencimento),
        linha(3, T, E | V | P | S | C, b, s, 0, kVencimento),
        linha(4, C, E | V | P | S | T | D | Vl, b, s, 0, kVencimento),
        linha(5, C | V, E | P | S | T | D | Vl, b, s, 0, kVencimento),
        linha(6, V, E | P | S | C | T, b, s, 0, kVencimento),
        linha(7, S | V, E | P | C | T, b, s, 0, kVencimento),
        linha(8, T | V, E | P | S | C, b, s, 0, kVencimento),
        linha(9, E | T, V | P | S | C, b, s, 0, kVencimento),
    };
}

// No row here needs nothing filled, so a general search with no filter finds no row and gets a
// notice.
QList<LinhaPesquisaPagar> tabelaGeral() {
    const int E = Emissao, V = Vencimento, P = Pagamento, S = Fornecedor, C = Conta, T = Tipo, D = Documento,
              Vl = Valor, A = Autorizacao;
    const int liq = RotuloPagar::Liquidados, tot = RotuloPagar::Total;
    const Base n = Base::Nenhuma, bx = Base::Baixado;
    // Rows 1 to 4 need the payment range and list only settled documents, summing what was paid
    // into the "Liquidados" label; the rest take every document, open or settled.
    return {
        linha(1, P, E | V | C | S | D | Vl | T, bx, Soma::ValorPago, liq, kPagamento),
        linha(2, C | P, E | V | S | D | Vl | T, bx, Soma::ValorPago, liq, kPagamento),
        linha(3, S | P, E | V | D | Vl | T, bx, Soma::ValorPago, liq, kPagamento),
        linha(4, T | P, E | V | S | D | Vl, bx, Soma::ValorPago, liq, kPagamento),
        linha(5, E, V | P | S | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(6, E | S, V | P | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(7, E | S | P, V | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(8, E | T, V | P | S | D | Vl, n, Soma::Valor, tot, kEmissao),
        linha(9, V, E | P | C | S | D | Vl | T, n, Soma::Valor, tot, kVencimento),
        linha(10, C | V, E | P | S | D | Vl | T, n, Soma::Valor, tot, kVencimento),
        linha(11, S | V, E | P | D | Vl | T, n, Soma::Valor, tot, kVencimento),
        linha(12, T | V, E | P | S | D | Vl, n, Soma::Valor, tot, kVencimento),
        linha(13, E | V, P | S | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(14, E | V | P, S | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(15, E | S | V | P, D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(16, E | S | V, P | D | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(17, S, E | V | P | D | Vl | T, n, Soma::Cinco, 0, kVencimento),
        linha(18, Vl, E | V | P | S | D | T, n, Soma::Valor, tot, kEmissao),
        // Selected by the emission range, the payment range and the type, and filtering by them.
        linha(19, E | P | T, V | S | D | Vl, n, Soma::Valor, tot, kEmissao),
        linha(20, D, E | V | P | S | Vl | T, n, Soma::Valor, tot, kEmissao),
        linha(21, A, E | V | P | S | D | Vl | T, n, Soma::Valor, tot, kEmissao),
    };
}

// The where part of one statement: the join, fixed fragments with placeholders, their values.
struct Condicao {
    // The text always starts with the join, so each fragment is appended after " and ".
    QString texto = QStringLiteral("where (D.fornecedor=F.codigo)");
    QVariantList valores;

    // Values are appended in the order of the placeholders they answer, one call per fragment,
    // which keeps the positional binding in step.
    void e(const QString& fragmento, const QVariantList& v = {}) {
        texto += QStringLiteral(" and ") + fragmento;
        valores += v;
    }
};

// `hoje` is the scope's date: a document due on `hoje` itself is to come, not overdue.
void base(Condicao& c, Base b, const QDate& hoje) {
    switch (b) {
    case Base::Nenhuma:
        break;
    case Base::Aberto:
        c.e(QStringLiteral("(D.pgto is null)"));
        break;
    case Base::Baixado:
        c.e(QStringLiteral("(D.pgto is not null)"));
        break;
    case Base::AbertoVencido:
        c.e(QStringLiteral("(D.pgto is null)"));
        c.e(QStringLiteral("(D.vencto < ?)"), {hoje});
        break;
    case Base::AbertoAVencer:
        c.e(QStringLiteral("(D.pgto is null)"));
        c.e(QStringLiteral("(D.vencto >= ?)"), {hoje});
        break;
    }
}

// Both ends must parse. A range counts as filled by its end field alone (FiltrosPreenchidos), so a
// filled end with a blank start throws "Data Inválida!". A start after the end is not refused; the
// between simply finds nothing.
QPair<QDate, QDate> periodo(const QString& ini, const QString& fim) {
    const QDate i = TextoParaData(ini), f = TextoParaData(fim);
    if (!i.isValid() || !f.isValid())
        throw ErroPesquisaPagar(QStringLiteral("Data Inválida!"));
    return {i, f};
}

// The conditions of the row's filled filters.
void filtros(Condicao& c, int preenchidos, const FiltrosPagar& f) {
    if (preenchidos & Emissao) {
        const auto p = periodo(f.emissaoIni, f.emissaoFim);
        c.e(QStringLiteral("(D.emissao between ? and ?)"), {p.first, p.second});
    }
    if (preenchidos & Vencimento) {
        const auto p = periodo(f.venctoIni, f.venctoFim);
        c.e(QStringLiteral("(D.vencto between ? and ?)"), {p.first, p.second});
    }
    if (preenchidos & Pagamento) {
        const auto p = periodo(f.pgtoIni, f.pgtoFim);
        c.e(QStringLiteral("(D.pgto between ? and ?)"), {p.first, p.second});
    }
    // Either bit filters by the payee code, never by the name: a filled name with an empty or
    // non-numeric code throws "Fornecedor não Localizado".
    if (preenchidos & (Fornecedor | FornecedorNome)) {
        bool ok = false;
        const int codigo = f.fornecedor.trimmed().toInt(&ok);
        if (!ok)
            throw ErroPesquisaPagar(QStringLiteral("Fornecedor não Localizado"));
        c.e(QStringLiteral("(D.fornecedor = ?)"), {codigo});
    }
    // A prefix match on the chart code, with the pattern's wildcards escaped by LikeComeca and
    // EscapeLike.
    if (preenchidos & Conta)
        c.e(QStringLiteral("(D.plconta like ?") + EscapeLike + QLatin1Char(')'), {LikeComeca(f.conta)});
    // Only the first two characters of the type are compared, so "CH - Cheque" matches tipo "CH".
    if (preenchidos & Tipo)
        c.e(QStringLiteral("(D.tipo = ?)"), {f.tipo.left(2)});
    if (preenchidos & Documento)
        c.e(QStringLiteral("(D.doc like ?") + EscapeLike + QLatin1Char(')'), {LikeComeca(f.documento)});
    if (preenchidos & Valor) {
        const std::optional<Dinheiro> v = Dinheiro::deTexto(f.valor);
        if (!v)
            throw ErroPesquisaPagar(
                QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(f.valor));
        // The amounts are stored as whole cents: half a cent either side finds the one amount, through
        // the amount's index.
        c.e(QStringLiteral("(D.valor between ? - 0.005 and ? + 0.005)"), {v->paraDouble(), v->paraDouble()});
    }
    if (preenchidos & Autorizacao)
        c.e(QStringLiteral("(D.Autorizado = ?)"), {f.autorizacao});
}

// No branch in the scope leaves every branch's documents in the list.
void filial(Condicao& c, const EscopoPagar& e) {
    if (e.filial)
        c.e(QStringLiteral("(D.empresa = ?)"), {*e.filial});
}

// The tables and aliases are those of the grid's statement, so the same condition text serves
// both.
Dinheiro soma(const QString& coluna, const Condicao& c) {
    const QVariant v = Sql::valor(
        QStringLiteral("select sum(%1) from fornecedores F, docpagar D ").arg(coluna) + c.texto, c.valores);
    return Dinheiro::deColuna(v);
}

// What a listed document counts in a total: its amount while open, what was paid once settled.
const QString kValorQueConta = QStringLiteral("IF(D.pgto IS NULL, D.valor, D.valorpago)");

// A sum's label text: the amount when above 0, else empty.
QString positivo(const Dinheiro& d) {
    return d > Dinheiro() ? d.formata() : QString();
}

// One sum of the row with its base, filters and branch.
Dinheiro somaCom(const QString& coluna, Base b, int preenchidos, const FiltrosPagar& f,
                 const EscopoPagar& e) {
    Condicao c;
    base(c, b, e.hoje);
    filtros(c, preenchidos, f);
    filial(c, e);
    return soma(coluna, c);
}

} // namespace

// A range counts as filled by its end field only; its start is checked later, by periodo. Only the
// payee code and the amount are trimmed, so a blank-only account, type or document counts as
// filled.
int FiltrosPreenchidos(const FiltrosPagar& f) {
    int r = 0;
    if (!isBlankDate(f.emissaoFim))
        r |= Emissao;
    if (!isBlankDate(f.venctoFim))
        r |= Vencimento;
    if (!isBlankDate(f.pgtoFim))
        r |= Pagamento;
    if (!f.fornecedor.trimmed().isEmpty())
        r |= Fornecedor;
    if (!f.nomeFornecedor.isEmpty())
        r |= FornecedorNome;
    if (!f.conta.isEmpty())
        r |= Conta;
    if (!f.tipo.isEmpty())
        r |= Tipo;
    if (!f.documento.isEmpty())
        r |= Documento;
    if (!f.valor.trimmed().isEmpty())
        r |= Valor;
    if (!f.autorizacao.isEmpty())
        r |= Autorizacao;
    return r;
}

// The tables are built once, on the first call, and live to the end of the program; LinhaAplicavel
// hands out pointers into them.
const QList<LinhaPesquisaPagar>& TabelaPesquisaPagar(OpcaoPagar opcao) {
    static const QList<LinhaPesquisaPagar> vencidas = tabelaVencimento(true);
    static const QList<LinhaPesquisaPagar> vencer = tabelaVencimento(false);
    static const QList<LinhaPesquisaPagar> aberto = tabelaEmAberto();
    static const QList<LinhaPesquisaPagar> geral = tabelaGeral();
    switch (opcao) {
    case OpcaoPagar::Vencidas:
        return vencidas;
    case OpcaoPagar::AVencer:
        return vencer;
    case OpcaoPagar::EmAberto:
        return aberto;
    case OpcaoPagar::Geral:
        break;
    }
    return geral;
}

// A row fits when every bit of its filled mask is set and no bit of its empty mask is; the first
// fitting row in table order wins. Returns nullptr when none fits.
const LinhaPesquisaPagar* LinhaAplicavel(OpcaoPagar opcao, int preenchidos) {
    for (const LinhaPesquisaPagar& l : TabelaPesquisaPagar(opcao))
        if ((preenchidos & l.preenchidos) == l.preenchidos && (preenchidos & l.vazios) == 0)
            return &l;
    return nullptr;
}

namespace {

// The labels of an option's quick list from its totals.
void rotulosDaListaRapida(OpcaoPagar opcao, const Dinheiro& vencidos, const Dinheiro& vencer,
                          ResultadoPesquisaPagar& r) {
    // Overdue list: the overdue label shows 0,00 when the total is not above 0, and the open label
    // is then empty. To-come list: the to-come and open labels show the same total. Open list: all
    // three labels always show, zero included.
    if (opcao == OpcaoPagar::Vencidas) {
        r.vencidos = vencidos > Dinheiro() ? vencidos.formata() : Dinheiro().formata();
        r.aberto = positivo(vencidos);
    } else if (opcao == OpcaoPagar::AVencer) {
        r.vencer = r.aberto = vencer > Dinheiro() ? vencer.formata() : Dinheiro().formata();
    } else {
        r.vencidos = vencidos.formata();
        r.vencer = vencer.formata();
        r.aberto = (vencidos + vencer).formata();
    }
}

// The list of a row that is no quick list: the base, the filled filters of the row, the branch.
Condicao listaDaLinha(const LinhaPesquisaPagar& l, const FiltrosPagar& f, const EscopoPagar& e) {
    Condicao lista;
    base(lista, l.base, e.hoje);
    filtros(lista, l.preenchidos, f);
    filial(lista, e);
    return lista;
}

// The labels of a row that is no quick list, from the sums of its list (`lista`).
void rotulosDaLinha(const LinhaPesquisaPagar& l, const Condicao& lista, const FiltrosPagar& f,
                    const EscopoPagar& e, ResultadoPesquisaPagar& r) {
    const int p = l.preenchidos;
    switch (l.soma) {
    case Soma::ListaRapida:
        break;
    case Soma::Valor:
    // The same text goes to every label the row's mask names.
    case Soma::ValorPago: {
        // A document counts once, with what it still owes or what was paid for it: a bill paid in part
        // counts its payment here and its remainder (a document of its own) in the rest.
        const QString texto =
            positivo(soma(l.soma == Soma::Valor ? kValorQueConta : QStringLiteral("D.valorpago"), lista));
        if (l.rotulos & RotuloPagar::Vencidos)
            r.vencidos = texto;
        if (l.rotulos & RotuloPagar::Vencer)
            r.vencer = texto;
        if (l.rotulos & RotuloPagar::Aberto)
            r.aberto = texto;
        if (l.rotulos & RotuloPagar::Liquidados)
            r.liquidados = texto;
        if (l.rotulos & RotuloPagar::Total)
            r.total = texto;
        break;
    }
    // Two more sums of `D.valor` with the row's filters, split at `hoje`. Example: overdue 0 and
    // to come 50 leave the overdue label empty and show 50 as to come and as open.
    case Soma::VencidoEAVencer: {
        const Dinheiro vencido = somaCom(QStringLiteral("D.valor"), Base::AbertoVencido, p, f, e);
        const Dinheiro vencer = somaCom(QStringLiteral("D.valor"), Base::AbertoAVencer, p, f, e);
        if (vencido > Dinheiro())
            r.vencidos = r.aberto = vencido.formata();
        if (vencer > Dinheiro()) {
            r.vencer = vencer.formata();
            r.aberto = (vencido + vencer).formata();
        }
        break;
    }
    // Five labels from four sums, each with the row's filters under its own base; the row's own
    // list is not summed.
    case Soma::Cinco: {
        // What was paid is what the settled documents received (a partial payment's remainder is a
        // document of its own, still open), and the total is what is open and what was paid, as the
        // general searches sum them.
        const Dinheiro aberto = somaCom(QStringLiteral("D.valor"), Base::Aberto, p, f, e);
        const Dinheiro pago = somaCom(QStringLiteral("D.valorpago"), Base::Baixado, p, f, e);
        r.vencidos = positivo(somaCom(QStringLiteral("D.valor"), Base::AbertoVencido, p, f, e));
        r.vencer = positivo(somaCom(QStringLiteral("D.valor"), Base::AbertoAVencer, p, f, e));
        r.aberto = positivo(aberto);
        r.liquidados = positivo(pago);
        r.total = positivo(aberto + pago);
        break;
    }
    }
}

} // namespace

ResultadoPesquisaPagar PesquisaPagar(OpcaoPagar opcao, const FiltrosPagar& f, const EscopoPagar& e) {
    ResultadoPesquisaPagar r;
    const int preenchidos = FiltrosPreenchidos(f);
    const LinhaPesquisaPagar* l = LinhaAplicavel(opcao, preenchidos);
    // Only the general option can miss on no filter at all, since the other tables' row 1 fits an
    // empty search; a filled payee name alone still counts as no filter.
    if (!l) {
        // Nothing runs; the user is told why rather than left before the previous list.
        r.aviso = (preenchidos & ~FiltroPagar::FornecedorNome) == 0
                      ? QStringLiteral("Informe um Filtro para a Consulta Geral")
                      : QStringLiteral("Combinação de Filtros não Disponível para esta Opção");
        return r;
    }
    r.linha = l->numero;

    // A quick list ignores the filter fields; its condition, values and totals come from
    // DocPagar.h, whose quick lists first write the overdue columns.
    if (l->soma == Soma::ListaRapida) {
        r.listaRapida = true;
        ListaRapidaPagar q;
        if (opcao == OpcaoPagar::Vencidas)
            q = ConsultarVencidosPagar(e);
        else if (opcao == OpcaoPagar::AVencer)
            q = ConsultarAVencerPagar(e);
        else
            q = ConsultarEmAbertoPagar(e);
        rotulosDaListaRapida(opcao, q.vencidos, q.vencer, r);
        r.condicao = q.condicao;
        r.valores = q.valores;
        return r;
    }

    const Condicao lista = listaDaLinha(*l, f, e);
    rotulosDaLinha(*l, lista, f, e, r);
    // The order line goes after the condition, as ConsultaListagemPagarEmLotes expects of a
    // condition.
    r.condicao = lista.texto + QLatin1Char(' ') + l->ordem;
    r.valores = lista.valores;
    return r;
}

// The same row choice as PesquisaPagar, but without a notice or a condition: no fitting row
// returns an empty result.
ResultadoPesquisaPagar TotaisPesquisaPagar(OpcaoPagar opcao, const FiltrosPagar& f, const EscopoPagar& e) {
    ResultadoPesquisaPagar r;
    const LinhaPesquisaPagar* l = LinhaAplicavel(opcao, FiltrosPreenchidos(f));
    if (!l)
        return r;
    r.linha = l->numero;
    if (l->soma == Soma::ListaRapida) {
        r.listaRapida = true;
        // The overdue sum as the option's quick list takes it: with the charges for "V&encidas".
        rotulosDaListaRapida(opcao, TotalVencidosPagar(e, opcao == OpcaoPagar::Vencidas),
                             TotalAVencerPagar(e), r);
        return r;
    }
    rotulosDaLinha(*l, listaDaLinha(*l, f, e), f, e, r);
    return r;
}

// --- Consult grid ------------------------------------------------------------------------------------

CorDocumentoPagar CorDoDocumentoPagar(const QDate& vencto, const QDate& pgto, const QDate& hoje) {
    // A payment date wins over any due date; a document with no valid due date is shown as to
    // come. The overdue test matches the base's "vencto < hoje".
    if (pgto.isValid())
        return CorDocumentoPagar::Pago;
    if (vencto.isValid() && vencto < hoje)
        return CorDocumentoPagar::Vencido;
    return CorDocumentoPagar::AVencer;
}

RegistroCarregado DocPagarListado(const QSqlRecord& linha) {
    // Holds the listed row with its table and key column, what AutorizaPagamentoListado checks
    // before writing.
    return RegistroCarregado(QStringLiteral("docpagar"), QStringLiteral("cod"), linha);
}

QStringList ColunasAutorizacaoPagar() {
    return {QStringLiteral("Autorizado"), QStringLiteral("DataAutorizacao"), QStringLiteral("AutorizadoPor")};
}

// The listed row is checked first, then the authorization flips: a shown "S" becomes "N", anything
// else, including empty, becomes "S". The row is reloaded before the commit, so the row returned
// is the one this transaction wrote, and the screen holds it as listed from then on.
RegistroCarregado AutorizaPagamentoListado(const RegistroCarregado& listado, const QString& usuario) {
    Transacao t;
    ConfereDocumentoCarregado(listado);
    const QString mostrado = listado.valor(QStringLiteral("Autorizado")).toString();
    DefineAutorizacaoDocPagar(listado.valoresChave().value(0).toInt(),
                              mostrado == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"),
                              usuario);
    RegistroCarregado gravado = RecarregaRegistro(listado);
    t.commit();
    return gravado;
}

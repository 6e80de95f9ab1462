/*
 * Turns the receivables search into report outputs and chart values. EscolheSaidaRelatorio picks
 * the output, and the title functions build headings from the option and the typed filters.
 * TotaisPorSeguradora runs its own grouped query, refusing bad insurer codes or dates before
 * touching the database. ListaRelatorioReceber wraps the grid rows and, through a shared Notas,
 * lazily reads each document's note and seller nickname in batches of LoteNotasReceber when a row
 * is first asked for. CelulasListagemReceber walks those rows into spreadsheet cells. The tax,
 * percentage and chart helpers are pure arithmetic, except BarrasDoPeriodo, which runs three sums.
 */
#include "receivables/core/RelatorioReceber.h"

#include "data/Sql.h"
#include "routines/TextoValor.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// These titles are picked by the option's integer value in TotaisPorSeguradora, so their order
// must follow the order of OpcaoPesquisaReceber.
const char* const kTituloOpcao[] = {
    "Relatório de Inadimplência por Seguradora", "Relatório a Receber por Seguradora",
    "Relatório de Inadimplência e a Receber por Seguradora", "Relatório Geral por Seguradora"};

// A period whose end is filled: both dates, or nothing when one is no date.
std::optional<std::pair<QDate, QDate>> periodoPreenchido(const QString& inicio, const QString& fim,
                                                         bool* valido) {
    *valido = true;
    // A blank end means the period is unused, even when a start is typed. A filled end with either
    // date unreadable sets *valido false, which the caller turns into "Data Inválida!".
    if (isBlankDate(fim))
        return std::nullopt;
    const QDate i = TextoParaData(inicio), f = TextoParaData(fim);
    if (!i.isValid() || !f.isValid()) {
        *valido = false;
        return std::nullopt;
    }
    return std::make_pair(i, f);
}

bool ambasPreenchidas(const QString& a, const QString& b) {
    return !isBlankDate(a) && !isBlankDate(b);
}

} // namespace

SaidaRelatorioReceber EscolheSaidaRelatorio(bool agrupar, bool excel, bool quebrar,
                                            OpcaoPesquisaReceber opcao) {
    // The checks run in priority order: grouping wins over Excel, Excel wins over the insurer
    // break, and only then does the Geral option choose between its own layout and the list.
    if (agrupar)
        return SaidaRelatorioReceber::TotaisSeguradora;
    if (excel)
        return SaidaRelatorioReceber::Planilha;
    if (quebrar)
        return SaidaRelatorioReceber::QuebraSeguradora;
    return opcao == OpcaoPesquisaReceber::Geral ? SaidaRelatorioReceber::Geral : SaidaRelatorioReceber::Lista;
}

QString TituloDocumentosReceber(OpcaoPesquisaReceber opcao) {
    switch (opcao) {
    case OpcaoPesquisaReceber::Vencidas:
        return QStringLiteral("Documentos à Receber - Vencidos");
    case OpcaoPesquisaReceber::AVencer:
        return QStringLiteral("Documentos à Receber - à Vencer");
    case OpcaoPesquisaReceber::EmAberto:
        return QStringLiteral("Documentos à Receber - em Aberto");
    case OpcaoPesquisaReceber::Geral:
        break;
    }
    return QStringLiteral("Documentos à Receber");
}

std::variant<TotaisSeguradora, QString> TotaisPorSeguradora(const TextosFiltroReceber& t, const QDate& hoje) {
    std::optional<int> cliente;
    // A typed insurer code that is not an integer is refused before any query runs; a blank code
    // leaves the insurer unrestricted.
    if (!t.cliente.trimmed().isEmpty()) {
        bool ok = false;
        cliente = t.cliente.trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("Cliente não Localizado");
    }
    bool valido = true;
    const auto vencto = periodoPreenchido(t.venctoInicio, t.venctoFim, &valido);
    if (!valido)
        return QStringLiteral("Data Inválida!");
    const auto pagto = periodoPreenchido(t.pagtoInicio, t.pagtoFim, &valido);
    if (!valido)
        return QStringLiteral("Data Inválida!");

    // With a payment period the sum is of what was paid; without one it is of the net amount.
    QString sql = pagto ? QStringLiteral("select C.fantasia as nome, sum(D.valorpago) as valor ")
                        : QStringLiteral("select C.fantasia as nome, sum(D.liquido) as valor ");
    sql += QStringLiteral("from clientes C, docreceber D where (D.cliente=C.codigo) ");
    QVariantList valores;
    // Vencidas takes open documents due before `hoje`, AVencer takes open ones due on `hoje` or
    // later, EmAberto takes every open one, and Geral adds no condition.
    switch (t.opcao) {
    case OpcaoPesquisaReceber::Vencidas:
        sql += QStringLiteral("and (D.pgto is null) and (D.vencto<?) ");
        valores << hoje;
        break;
    case OpcaoPesquisaReceber::AVencer:
        sql += QStringLiteral("and (D.pgto is null) and (D.vencto>=?) ");
        valores << hoje;
        break;
    case OpcaoPesquisaReceber::EmAberto:
        sql += QStringLiteral("and (D.pgto is null) ");
        break;
    case OpcaoPesquisaReceber::Geral:
        break;
    }
    TotaisSeguradora r;
    r.titulo = QString::fromUtf8(kTituloOpcao[int(t.opcao)]);
    if (cliente) {
        sql += QStringLiteral("and (D.cliente = ?) ");
        valores << *cliente;
    }
    std::optional<int> filial;
    // A branch text for which CodigoFilial gives no code adds no branch condition and no branch to
    // the title.
    if (!t.filial.isEmpty())
        filial = CodigoFilial(t.filial);
    if (filial) {
        sql += QStringLiteral("and (D.empresa = ?) ");
        valores << *filial;
    }
    if (vencto) {
        sql += QStringLiteral("and (D.vencto between ? and ?) ");
        valores << vencto->first << vencto->second;
        // The dates go into the title exactly as typed, while the statement binds the parsed QDate
        // values.
        r.titulo +=
            QStringLiteral(" - Vencimento em ") + t.venctoInicio + QStringLiteral(" à ") + t.venctoFim;
    }
    if (pagto) {
        sql += QStringLiteral("and (D.pgto between ? and ?) ");
        valores << pagto->first << pagto->second;
        r.titulo += QStringLiteral(" - Pagamento em ") + t.pagtoInicio + QStringLiteral(" à ") + t.pagtoFim;
    }
    if (filial)
        r.titulo += QStringLiteral(" - Filial: ") + t.filial;
    sql += QStringLiteral("group by C.fantasia order by C.fantasia");
    QSqlQuery q = Sql::executa(sql, valores);
    // Rows arrive already ordered by trade name; a null sum becomes a zero Dinheiro.
    while (q.next())
        r.linhas << TotalSeguradora{q.value(0).toString(), q.value(1).isNull()
                                                               ? Dinheiro()
                                                               : Dinheiro::deDouble(q.value(1).toDouble())};
    return r;
}

// What a list and its copies have read of the notes and sellers.
struct ListaRelatorioReceber::Notas {
    // Place 0 is the empty text, so a row not yet read, or one with no note or seller, shows empty
    // without any check.
    QStringList textos{QString()};   // the distinct notes and sellers; the first is the empty text
    QHash<QString, quint32> lugares; // text -> place in textos
    QHash<int, quint32> apelidos;    // seller code -> place of the nickname (0: none or unknown)
    QList<quint32> obs, vendedores;  // per row: the place of its note and of its seller in textos
    QList<bool> lidos;               // per batch: read

    // A note (the client's name, on every installment of a proposal) repeats down the report: one copy
    // of each.
    quint32 lugar(const QString& texto) {
        // The empty text maps to place 0 without entering the hash. A new text is appended and its
        // index stored: with textos starting as [""], the third distinct note gets place 3, and
        // every later copy of it reuses 3.
        if (texto.isEmpty())
            return 0;
        const auto it = lugares.constFind(texto);
        if (it != lugares.constEnd())
            return *it;
        textos << texto;
        return lugares.insert(texto, quint32(textos.size() - 1)).value();
    }

    // The notes and sellers of rows `inicio`..`fim` (exclusive) of `grade`.
    void le(const QList<LinhaReceber>& grade, qsizetype inicio, qsizetype fim) {
        // The batch's rows by code: the server sends them in the order of their codes.
        std::vector<std::pair<int, qsizetype>> posicoes; // (cod, row), by cod
        posicoes.reserve(size_t(fim - inicio));
        QVariantList cods;
        cods.reserve(fim - inicio);
        // Codes are bound in grid order. posicoes pairs each code with its row and is then sorted,
        // so results can be matched by advancing or by a binary search.
        for (qsizetype j = inicio; j < fim; ++j) {
            cods << grade.at(j).cod;
            posicoes.emplace_back(grade.at(j).cod, j);
        }
        std::sort(posicoes.begin(), posicoes.end());
        // Read as the server sends the batch.
        QSqlQuery q = Sql::executaEmFluxo(textoNotas(fim - inicio), cods);
        auto proxima = posicoes.cbegin();
        while (q.next()) {
            const int cod = q.value(0).toInt();
            // Normally each result matches the next pair. When it does not, lower_bound finds the
            // first pair with that code, and a code not in the batch is skipped.
            if (proxima == posicoes.cend() || proxima->first != cod)
                proxima =
                    std::lower_bound(posicoes.cbegin(), posicoes.cend(), std::make_pair(cod, qsizetype(0)));
            if (proxima == posicoes.cend() || proxima->first != cod)
                continue;
            // Advancing proxima lets the next result, in code order, match without a search.
            const qsizetype onde = (proxima++)->second;
            obs[onde] = lugar(q.value(1).toString());
            const QVariant vendedor = q.value(2);
            // A document with no seller leaves its row at place 0, the empty text.
            if (vendedor.isNull())
                continue;
            // Each seller's nickname is placed once. Later rows of the same seller reuse the
            // cached place, and an empty nickname caches place 0.
            auto apelido = apelidos.constFind(vendedor.toInt());
            if (apelido == apelidos.constEnd())
                apelido = apelidos.insert(vendedor.toInt(), lugar(q.value(3).toString()));
            vendedores[onde] = *apelido;
        }
    }

    // The statement of a batch of `n` codes (a whole batch's text built once).
    static QString textoNotas(qsizetype n) {
        const auto texto = [](qsizetype marcas) {
            return QStringLiteral("SELECT D.cod, D.obs, D.vendedor, F.apelido FROM docreceber D "
                                  "LEFT JOIN fornecedores F ON F.codigo = D.vendedor WHERE D.cod IN (%1)")
                .arg(Sql::marcas(marcas));
        };
        // The full-batch statement is built once for the whole run and reused. Only a shorter last
        // batch builds its own text: 1,234 rows end with a batch of 234 marks.
        static const QString inteiro = texto(LoteNotasReceber);
        return n == LoteNotasReceber ? inteiro : texto(n);
    }
};

// This is const, yet it fills the shared Notas, so copies of the list see what any of them read.
LinhaRelatorioReceber ListaRelatorioReceber::at(qsizetype i) const {
    Notas& n = *m_notas;
    // Row 1234 falls in batch 2, which reads rows 1000 to 1233 when the grid has 1,234 rows, since
    // the end is capped by the grid size.
    const qsizetype lote = i / LoteNotasReceber;
    if (!n.lidos.at(lote)) {
        n.le(m_grade, lote * LoteNotasReceber, std::min(m_grade.size(), (lote + 1) * LoteNotasReceber));
        n.lidos[lote] = true;
    }
    // The returned row refers into m_grade, so it stays valid only while this list is alive and
    // unchanged.
    return {m_grade.at(i), n.textos.at(n.obs.at(i)), n.textos.at(n.vendedores.at(i))};
}

ListaRelatorioReceber LinhasRelatorioReceber(const QList<LinhaReceber>& grade) {
    ListaRelatorioReceber r;
    r.m_grade = grade;
    r.m_notas = std::make_shared<ListaRelatorioReceber::Notas>();
    // Both per-row lists start at place 0, the empty text. lidos gets one flag per batch, rounding
    // up, so 1,234 rows give (1234+499)/500 = 3 flags.
    r.m_notas->obs.resize(grade.size());
    r.m_notas->vendedores.resize(grade.size());
    r.m_notas->lidos.resize((grade.size() + LoteNotasReceber - 1) / LoteNotasReceber);
    return r;
}

QList<CelulaListagem> CelulasListagemReceber(OpcaoPesquisaReceber opcao,
                                             const ListaRelatorioReceber& linhas) {
    QList<CelulaListagem> c;
    // One title cell and ten heading cells, then up to ten cells per grid row.
    c.reserve(11 + 10 * linhas.size());
    c << CelulaListagem{1, 1, TituloDocumentosReceber(opcao)};
    const char* const titulos[] = {"Seguradora", "Cliente", "Proposta", "Apólice",   "Parcela",
                                   "Emissão",    "Valor",   "Vencto",   "Pagamento", "Vlr Pago"};
    for (int i = 0; i < 10; ++i)
        c << CelulaListagem{3, i + 1, QString::fromUtf8(titulos[i])};
    int n = 4;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaRelatorioReceber r = linhas.at(i);
        const LinhaReceber& l = r.linha;
        c << CelulaListagem{n, 1, l.nome} << CelulaListagem{n, 2, r.obs} << CelulaListagem{n, 3, l.doc}
          << CelulaListagem{n, 4, l.nf};
        // A missing installment number, date or amount becomes a null QVariant, so the cell exists
        // but holds no value.
        c << CelulaListagem{n, 5, l.parc ? QVariant(*l.parc) : QVariant()};
        c << CelulaListagem{n, 6, l.emissao.isValid() ? QVariant(l.emissao) : QVariant()};
        c << CelulaListagem{n, 7, l.valor ? QVariant(l.valor->paraDouble()) : QVariant()};
        c << CelulaListagem{n, 8, l.vencto.isValid() ? QVariant(l.vencto) : QVariant()};
        // The payment date and amount are written only when more than zero was paid; otherwise
        // those two cells are left out entirely.
        if (l.valorpago && *l.valorpago > Dinheiro()) {
            c << CelulaListagem{n, 9, l.pgto.isValid() ? QVariant(l.pgto) : QVariant()};
            c << CelulaListagem{n, 10, l.valorpago->paraDouble()};
        }
        ++n;
    }
    return c;
}

QString TituloLayoutReceber(const TextosFiltroReceber& t, bool comPeriodos) {
    QString titulo = TituloDocumentosReceber(t.opcao);
    if (!t.filial.isEmpty())
        titulo += QStringLiteral(" - ") + t.filial;
    // The list layout, and any option other than Geral, never get periods in the title.
    if (!comPeriodos || t.opcao != OpcaoPesquisaReceber::Geral)
        return titulo;
    // Each period is appended only when both its dates are filled, and the dates go in as typed.
    const auto periodo = [&](const char* texto, const QString& a, const QString& b) {
        if (ambasPreenchidas(a, b))
            titulo += QString::fromUtf8(texto) + a + QStringLiteral(" à ") + b;
    };
    periodo(" Emitidos em ", t.emissaoInicio, t.emissaoFim);
    periodo(" Vencimento em ", t.venctoInicio, t.venctoFim);
    periodo(" Recebidos em ", t.pagtoInicio, t.pagtoFim);
    return titulo;
}

QString TextoPercentual(const Taxa& percentual) {
    // Up to 12 significant digits with a comma as the decimal mark: 6.5 gives "6,5" and 0 gives
    // "0".
    return QString::number(percentual.paraDouble(), 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

ImpostoReceber CalculaImpostoReceber(const Dinheiro& totalPago, const Taxa& percentual) {
    ImpostoReceber i;
    i.rotulo = QStringLiteral("Imposto: ") + TextoPercentual(percentual) + QStringLiteral("% :");
    // The tax is the rate applied by Taxa::sobre to the amount paid; the net is the amount paid
    // less that tax.
    i.imposto = percentual.sobre(totalPago);
    i.liquido = totalPago - i.imposto;
    return i;
}

double BarrasReceber::percentual(int barra) const {
    // The share is of the three bars' sum, not of the general total. 100,00, 60,00 and 40,00 sum
    // to 20000 cents, so bar 1 is 100 × 6000 / 20000 = 30.
    const qint64 soma = totalGeral.emCentavos() + totalPago.emCentavos() + totalReceber.emCentavos();
    if (soma == 0)
        return 0;
    return 100.0 * double(valor(barra).emCentavos()) / double(soma);
}

Dinheiro BarrasReceber::valor(int barra) const {
    // Bar 0 is the general total and bar 1 the paid amount; any other index gives the amount still
    // to receive.
    return barra == 0 ? totalGeral : barra == 1 ? totalPago : totalReceber;
}

BarrasReceber CalculaBarrasReceber(const Dinheiro& totalGeral, const Dinheiro& totalPago,
                                   const Dinheiro& totalReceber) {
    BarrasReceber b;
    // Each sum below zero is shown as zero, so neither the bars nor their percentages go negative.
    b.totalGeral = totalGeral > Dinheiro() ? totalGeral : Dinheiro();
    b.totalPago = totalPago > Dinheiro() ? totalPago : Dinheiro();
    b.totalReceber = totalReceber > Dinheiro() ? totalReceber : Dinheiro();
    return b;
}

BarrasReceber BarrasDoPeriodo(const QDate& inicio, const QDate& fim, std::optional<int> cliente) {
    QString cond = QStringLiteral("(vencto between ? and ?)");
    // The same bound values serve all three statements, which differ only in their pgto condition.
    QVariantList valores{inicio, fim};
    if (cliente) {
        cond += QStringLiteral(" and (cliente = ?)");
        valores << *cliente;
    }
    const QVariant geral =
        Sql::valor(QStringLiteral("select sum(liquido) from docreceber where ") + cond, valores);
    const QVariant pago = Sql::valor(
        QStringLiteral("select sum(valorpago) from docreceber where (pgto is not null) and ") + cond,
        valores);
    const QVariant aberto = Sql::valor(
        QStringLiteral("select sum(liquido) from docreceber where (pgto is null) and ") + cond, valores);
    return CalculaBarrasReceber(Dinheiro::deColuna(geral), Dinheiro::deColuna(pago),
                                Dinheiro::deColuna(aberto));
}

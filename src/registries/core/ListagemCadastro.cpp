/*
 * Builds the rows that the clients and people listings print or export. Each database row becomes
 * a map keyed by column name, passed through valorImpresso so that codes are ints, dtnasc is a
 * date and other values are text. The ficha functions also add the two document lines to each row.
 * The people listing first reads its typed inputs with LeFiltroPessoas; CondicaoPessoas then turns
 * the resulting FiltroPessoas into a WHERE text with bound values. That condition feeds the full
 * list, the batched query and the workbook.
 */
#include "registries/core/ListagemCadastro.h"

#include "access/Filiais.h"
#include "access/Produtores.h"
#include "data/Sql.h"
#include "routines/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <iterator>

namespace {

// Columns printed by the layouts.
const char* const kColunasFichaCliente =
    "codigo, nome, endereco, bairro, cidade, estado, cep, fone1, fone2, fone3, cnpj_cpf, ie_rg, email, "
    "homepage, obs";
// The list sets add dtnasc, which valorImpresso turns into a date; the ficha sets do not have it.
const char* const kColunasListaCliente =
    "codigo, nome, endereco, bairro, cidade, estado, cep, dtnasc, fone1, "
    "fone2, cnpj_cpf";
const char* const kColunasFichaPessoa =
    "codigo, tipo, nome, endereco, bairro, cidade, estado, cep, fone1, fone2, fone3, cnpj, ie, cpf, rg, "
    "email, homepage, obs";
const char* const kColunasListaPessoa = "codigo, tipo, nome, endereco, bairro, cidade, estado, cep, dtnasc, "
                                        "fone1, fone2, cpf";

// The workbook's columns, in order, with their heads.
struct ColunaPlanilha {
    // Selected and read in array order, so the heads and the values of a row line up by position.
    const char* coluna;
    const char* titulo;
};
// codigo must stay first, because PlanilhaClientes reads index 0 as an int and every later index
// as text. There are 14 entries.
const ColunaPlanilha kPlanilhaClientes[] = {
    {"codigo", "CODIGO"},     {"cnpj_cpf", "CNPJ"}, {"ie_rg", "IE"},      {"nome", "NOME"},
    {"endereco", "ENDERECO"}, {"bairro", "BAIRRO"}, {"cidade", "CIDADE"}, {"estado", "ESTADO"},
    {"cep", "CEP"},           {"fone1", "FONE1"},   {"fone2", "FONE2"},   {"fone3", "FONE3"},
    {"email", "E-MAIL"},      {"sexo", "SEXO"},
};
// 26 entries; codigo first for the same reason as the clients' workbook. PlanilhaPessoas finds
// salario by name, so moving it keeps it numeric.
const ColunaPlanilha kPlanilhaPessoas[] = {
    {"codigo", "CODIGO"},
    {"tipo", "TIPO"},
    {"cnpj", "CNPJ"},
    {"ie", "IE"},
    {"im", "IM"},
    {"cpf", "CPF"},
    {"rg", "RG"},
    {"nome", "NOME"},
    {"endereco", "ENDERECO"},
    {"bairro", "BAIRRO"},
    {"cidade", "CIDADE"},
    {"estado", "ESTADO"},
    {"cep", "CEP"},
    {"fone1", "FONE1"},
    {"fone2", "FONE2"},
    {"fone3", "FONE3"},
    {"email", "E-MAIL"},
    {"funcao", "FUNÇÃO"},
    {"apelido", "APELIDO"},
    {"sexo", "SEXO"},
    {"planoconta", "PLANO CONTA"},
    {"salario", "SALARIO"},
    {"banco", "BANCO"},
    {"agencia", "AGENCIA"},
    {"cc", "Nº CONTA"},
    {"tipocc", "TIPO CONTA"},
};

// Heads are decoded as UTF-8 because some, such as "FUNÇÃO" and "Nº CONTA", are not ASCII.
template <size_t N> QStringList titulos(const ColunaPlanilha (&colunas)[N]) {
    QStringList r;
    for (const ColunaPlanilha& c : colunas)
        r << QString::fromUtf8(c.titulo);
    return r;
}

template <size_t N> QString listaColunas(const ColunaPlanilha (&colunas)[N]) {
    QStringList r;
    for (const ColunaPlanilha& c : colunas)
        r << QString::fromLatin1(c.coluna);
    return r.join(QStringLiteral(", "));
}

// A value as the layouts print it: texts (NULL as ""), dates, the code as a number.
QVariant valorImpresso(const QString& nome, const QVariant& v) {
    // Only these two names get special handling. Every other column, including a NULL one, comes
    // out as a QString, with NULL giving "".
    if (nome == QLatin1String("codigo"))
        return v.toInt();
    if (nome == QLatin1String("dtnasc"))
        return Sql::data(v);
    return v.isNull() ? QString() : v.toString();
}

// Keys come from the query's own field names, so the map holds exactly the selected columns.
QVariantMap linha(const QSqlQuery& q) {
    const QSqlRecord r = q.record();
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), valorImpresso(r.fieldName(i), q.value(i)));
    return m;
}

// The lists in batches: the codes by name (ties by code) under `condicao`, and a batch's printed columns
// by code.
ConsultaEmLotes consultaLista(const char* tabela, const char* colunas, const ComandoSql& condicao) {
    // condicao.texto is appended directly after the table name, so it must be empty or start with
    // " WHERE". The batch statement has no ORDER BY: the row order comes from the key query, and
    // %1 is left open for a batch's codes.
    ConsultaEmLotes c;
    c.chaves = QStringLiteral("SELECT codigo FROM ") + QLatin1String(tabela) + condicao.texto +
               QStringLiteral(" ORDER BY nome, codigo");
    c.valoresChaves = condicao.valores;
    c.lote = QStringLiteral("SELECT ") + QLatin1String(colunas) + QStringLiteral(" FROM ") +
             QLatin1String(tabela) + QStringLiteral(" WHERE codigo IN (%1)");
    return c;
}

LinhasCadastro linhas(QSqlQuery q) {
    LinhasCadastro r;
    while (q.next())
        r << linha(q);
    return r;
}

// A missing column gives "", because an invalid QVariant converts to an empty string.
QString texto(const QVariantMap& m, const char* coluna) {
    return m.value(QLatin1String(coluna)).toString();
}

void poeDocumentos(QVariantMap& m, const DocumentosFicha& d) {
    m.insert(QStringLiteral("rotulodoc1"), d.rotulo1);
    m.insert(QStringLiteral("doc1"), d.valor1);
    m.insert(QStringLiteral("rotulodoc2"), d.rotulo2);
    m.insert(QStringLiteral("doc2"), d.valor2);
}

} // namespace

// codigo is written after the loop, from the batch key, so it overrides any codigo column value.
// The code is therefore present even when the row's other values came back empty.
QVariantMap LinhaListaCadastro(const LinhasEmLotes& linhas, qsizetype linha) {
    QVariantMap m;
    const QStringList& colunas = linhas.colunas();
    for (qsizetype c = 0; c < colunas.size(); ++c)
        m.insert(colunas.at(c), valorImpresso(colunas.at(c), linhas.valor(linha, c)));
    m.insert(QStringLiteral("codigo"), int(linhas.chave(linha)));
    return m;
}

// Ficha needs both the choice and a code that parses. A code field with "  42 " gives Ficha, while
// "" or "4a" falls through to Analitico or Sintetico.
LayoutCadastro EscolheLayoutCadastro(bool ficha, bool analitico, const QString& codigoMostrado) {
    if (ficha && CodigoMostrado(codigoMostrado))
        return LayoutCadastro::Ficha;
    return analitico ? LayoutCadastro::Analitico : LayoutCadastro::Sintetico;
}

std::optional<int> CodigoMostrado(const QString& texto) {
    bool ok = false;
    // toInt fails on an empty text and on any trailing non-digit, giving nothing.
    const int codigo = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

DocumentosFicha DocumentosFichaCliente(const QString& cnpjCpf, const QString& ieRg) {
    // The length counts characters as stored, punctuation included: an 11-character text gives
    // C.P.F./R.G.
    if (cnpjCpf.size() >= 14)
        return {QStringLiteral("C.N.P.J"), cnpjCpf, QStringLiteral("I.E."), ieRg};
    return {QStringLiteral("C.P.F."), cnpjCpf, QStringLiteral("R.G."), ieRg};
}

DocumentosFicha DocumentosFichaPessoa(const QString& tipo, const QString& cnpj, const QString& ie,
                                      const QString& cpf, const QString& rg) {
    // Only an exact "F" selects the individual documents; "", "f" or "J" all give C.N.P.J/I.E.
    if (tipo == QLatin1String("F"))
        return {QStringLiteral("C.P.F."), cpf, QStringLiteral("R.G."), rg};
    return {QStringLiteral("C.N.P.J"), cnpj, QStringLiteral("I.E."), ie};
}

// --- Clients ----------------------------------------------------------------------------------------

LinhasCadastro FichaCliente(int codigo) {
    // The query filters on the code, so an unknown code yields an empty list and poeDocumentos
    // never runs.
    LinhasCadastro r = linhas(Sql::executa(
        QStringLiteral("SELECT %1 FROM clientes WHERE codigo = ?").arg(QLatin1String(kColunasFichaCliente)),
        {codigo}));
    for (QVariantMap& m : r)
        poeDocumentos(m, DocumentosFichaCliente(texto(m, "cnpj_cpf"), texto(m, "ie_rg")));
    return r;
}

// The clients' listings leave out the placeholder row 0 ("N/I"), as the pick lists do.
LinhasCadastro ListaClientes() {
    return linhas(
        Sql::executa(QStringLiteral("SELECT %1 FROM clientes WHERE codigo <> 0 ORDER BY nome, codigo")
                         .arg(QLatin1String(kColunasListaCliente))));
}

ConsultaEmLotes ConsultaListaClientes() {
    return consultaLista("clientes", kColunasListaCliente, {QStringLiteral(" WHERE codigo <> 0"), {}});
}

QStringList TitulosPlanilhaClientes() {
    return titulos(kPlanilhaClientes);
}

// No ORDER BY, so the row order is whatever the database returns.
QList<QVariantList> PlanilhaClientes() {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT %1 FROM clientes WHERE codigo <> 0").arg(listaColunas(kPlanilhaClientes)));
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList v;
        v << q.value(0).toInt();
        // Starts at 1 because index 0, the code, was already added as an int.
        for (int i = 1; i < int(std::size(kPlanilhaClientes)); ++i)
            v << (q.value(i).isNull() ? QString() : q.value(i).toString());
        r << v;
    }
    return r;
}

// --- People -----------------------------------------------------------------------------------------

std::optional<int> MesListagem(const QString& texto) {
    const QString t = texto.trimmed();
    // The length and digit checks come before toInt, so a sign or a third character is rejected:
    // "+5" and "012" give nothing, "07" gives 7 and "13" fails the range.
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int mes = t.toInt();
    if (mes < 1 || mes > 12)
        return std::nullopt;
    return mes;
}

LeituraFiltroPessoas LeFiltroPessoas(const QString& mes, const QString& filial, const QString& ativo,
                                     bool produtores) {
    // produtores is set first, so even a refused reading carries it. The reading stops at the
    // first bad field, so a bad month hides a bad branch.
    LeituraFiltroPessoas r;
    r.filtro.produtores = produtores;
    // A month of only blanks counts as not filled.
    if (!mes.trimmed().isEmpty()) {
        r.filtro.mes = MesListagem(mes);
        if (!r.filtro.mes) {
            r.mensagem = QStringLiteral("Mês Inválido!");
            r.campo = LeituraFiltroPessoas::Campo::Mes;
            return r;
        }
    }
    // The branch is checked without trimming, so a text of only spaces still goes to
    // FilialPorNome.
    if (!filial.isEmpty()) {
        r.filtro.filial = FilialPorNome(filial);
        if (!r.filtro.filial) {
            r.mensagem = QStringLiteral("Filial não Cadastrada!");
            r.campo = LeituraFiltroPessoas::Campo::Filial;
            return r;
        }
    }
    // A blank "Ativo" leaves ativo empty, which adds no active condition.
    r.filtro.ativo = ativo.trimmed().left(1);
    return r;
}

ComandoSql CondicaoPessoas(const FiltroPessoas& f, bool planilha) {
    const bool mes = f.mes.has_value();
    const bool filial = f.filial.has_value();
    const bool ativo = !f.ativo.isEmpty();
    const bool prod = f.produtores;
    QStringList partes;
    QVariantList valores;
    // Each helper appends its SQL part and its bound value together, so the placeholders and the
    // values stay in the same order.
    const auto vendedores = [&] { partes << QStringLiteral(FUNCAO_PRODUTOR); };
    const auto doMes = [&] {
        partes << QStringLiteral("(EXTRACT(MONTH FROM dtnasc) = ?)");
        valores << *f.mes;
    };
    const auto daFilial = [&] {
        partes << QStringLiteral("empresa = ?");
        valores << *f.filial;
    };
    const auto doAtivo = [&] {
        partes << QStringLiteral("ativo = ?");
        valores << f.ativo;
    };
    // Combinations outside these branches add nothing. For example, producers with active but no
    // branch matches neither the first nor the second test and lists every row.
    if (!mes) {
        if (prod && !filial && !ativo) {
            vendedores();
        } else if (prod && filial) {
            vendedores();
            daFilial();
            if (ativo)
                doAtivo();
        }
    } else if (!planilha) {
        if (!filial && !prod) {
            doMes();
            if (ativo)
                doAtivo();
        } else if (filial && prod) {
            vendedores();
            doMes();
            daFilial();
            if (ativo)
                doAtivo();
        }
    }
    // An empty condition returns empty text and no values, so callers can append it unchanged.
    if (partes.isEmpty())
        return {};
    return {QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND ")), valores};
}

QString TituloListaPessoas(bool produtores, const QString& filial) {
    QString t =
        produtores ? QStringLiteral("Relatório de Produtores") : QStringLiteral("Relatório de Fornecedores");
    if (!filial.isEmpty())
        t += QStringLiteral(" - Filial: ") + filial;
    return t;
}

LinhasCadastro FichaPessoa(int codigo) {
    LinhasCadastro r = linhas(Sql::executa(QStringLiteral("SELECT %1 FROM fornecedores WHERE codigo = ?")
                                               .arg(QLatin1String(kColunasFichaPessoa)),
                                           {codigo}));
    for (QVariantMap& m : r)
        poeDocumentos(m, DocumentosFichaPessoa(texto(m, "tipo"), texto(m, "cnpj"), texto(m, "ie"),
                                               texto(m, "cpf"), texto(m, "rg")));
    return r;
}

LinhasCadastro ListaPessoas(const FiltroPessoas& filtro) {
    // planilha is false, so the month filter applies here.
    const ComandoSql c = CondicaoPessoas(filtro, false);
    return linhas(
        Sql::executa(QStringLiteral("SELECT %1 FROM fornecedores").arg(QLatin1String(kColunasListaPessoa)) +
                         c.texto + QStringLiteral(" ORDER BY nome, codigo"),
                     c.valores));
}

ConsultaEmLotes ConsultaListaPessoas(const FiltroPessoas& filtro) {
    return consultaLista("fornecedores", kColunasListaPessoa, CondicaoPessoas(filtro, false));
}

QStringList TitulosPlanilhaPessoas() {
    return titulos(kPlanilhaPessoas);
}

QList<QVariantList> PlanilhaPessoas(const FiltroPessoas& filtro, bool salario) {
    const ComandoSql c = CondicaoPessoas(filtro, true);
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT %1 FROM fornecedores").arg(listaColunas(kPlanilhaPessoas)) + c.texto,
        c.valores);
    // The salary's position is taken from the result record by name; if the column were absent the
    // index would be -1 and match no column.
    const int colSalario = q.record().indexOf(QStringLiteral("salario"));
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList v;
        v << q.value(0).toInt();
        for (int i = 1; i < int(std::size(kPlanilhaPessoas)); ++i) {
            const QVariant valor = q.value(i);
            // The salary goes through a Dinheiro round trip. A NULL salary, or salario false,
            // gives an invalid QVariant rather than "".
            if (i == colSalario)
                v << ((salario && !valor.isNull())
                          ? QVariant(Dinheiro::deDouble(valor.toDouble()).paraDouble())
                          : QVariant());
            else
                v << (valor.isNull() ? QString() : valor.toString());
        }
        r << v;
    }
    return r;
}

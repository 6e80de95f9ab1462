/*
 * Checks a database built by the migrations against what the program expects: its tables and
 * columns against the declared list, the field types of the shared queries, and each stored
 * procedure's parameters against fixed lists and against names parsed from the migration files.
 * Procedures are driven with values from valorDistinto, called through chama and read back through
 * linha, which returns one row keyed in lower case. Other slots cover empty dates, unique keys,
 * indexes, defaults, seed rows and the code-0 placeholders. All slots share the one database
 * initTestCase creates, so rows left by one slot stay for those after it.
 */
#include "TabelasDeclaradas.h"
#include "TestSupport.h"
#include "data/Procedimento.h"
#include "data/Sql.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

// The database built by the migrations: its tables and columns against the declared list, the stored
// procedures and their effects, empty dates, the seed rows and the placeholder rows with code 0.
class TstSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tabelasEColunas();
    void camposDasConsultas_data();
    void camposDasConsultas();
    void nomesEmQualquerCaixa();

    void parametrosDosProcedimentos_data();
    void parametrosDosProcedimentos();
    void procedimentosComoNasMigracoes();
    void insercaoPorProcedimento_data();
    void insercaoPorProcedimento();
    void atualizacaoPorProcedimento_data();
    void atualizacaoPorProcedimento();

    void propostaNovaAchadaPorPropostaESeguradora();
    void atualizacaoDaPropostaComDatasEmTexto();
    void seguradoDesconhecidoNaoMudaNada();
    void cnpjVazioNaoAtualizaPessoasSemNumero();
    void comissionamentoGeradoDuasVezes();
    void chavesQueSeRepetem();
    void indicesDasConferencias();

    void datasVazias_data();
    void datasVazias();

    void linhasZero();
    void dadosIniciais();
    void ativoPadrao();
    // Declared last and so run last, since Qt Test calls slots in declaration order; its snapshot
    // therefore includes every row the earlier slots left, and the re-runs must keep those rows
    // too.
    void migracoesRepetidas();
};

namespace {

// One column as information_schema reports it. tipo is the lower-cased data_type. tamanho is the
// character maximum length, 0 when the server reports none, as for numbers and dates. nula is true
// when is_nullable is YES. automatica is true when extra mentions auto_increment.
struct Coluna {
    QString nome;
    QString tipo; // int, double, date, varchar
    int tamanho = 0;
    bool nula = true;
    bool automatica = false;
};

// Reads the current database's columns of one table in their ordinal order. An unknown table gives
// an empty list, which then fails the count comparisons its callers make.
QList<Coluna> colunasDaTabela(const QString& tabela) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("select column_name, data_type, character_maximum_length, is_nullable, extra "
                       "from information_schema.columns where table_schema = database() and table_name = ? "
                       "order by ordinal_position"),
        {tabela});
    QList<Coluna> r;
    while (q.next())
        r << Coluna{q.value(0).toString(), q.value(1).toString().toLower(), q.value(2).toInt(),
                    q.value(3).toString() == QLatin1String("YES"),
                    q.value(4).toString().contains(QLatin1String("auto_increment"))};
    return r;
}

// Finds a column by name, ignoring letter case, so names such as tipoSPG or Operador match however
// they are spelt. Returns a pointer into the given list, which is valid only while that list
// lives, or nullptr when nothing matches. Most callers use the result directly, so they need the
// column to exist.
const Coluna* acha(const QList<Coluna>& colunas, const QString& nome) {
    for (const Coluna& c : colunas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Maps a server data_type to the one-letter codes of the declared list: varchar to s, int to i,
// double to f, date to d. Any other type, such as char or decimal, gives '?', which matches no
// declared code and so fails the type check in tabelasEColunas.
char tipoDeclarado(const QString& tipoBanco) {
    if (tipoBanco == QLatin1String("varchar"))
        return 's';
    if (tipoBanco == QLatin1String("int"))
        return 'i';
    if (tipoBanco == QLatin1String("double"))
        return 'f';
    if (tipoBanco == QLatin1String("date"))
        return 'd';
    return '?';
}

// A value of the column's type that differs with `n`, short enough for the column.
QVariant valorDistinto(const Coluna& c, int n) {
    if (c.tipo == QLatin1String("int"))
        return n;
    // n = 100 gives 100.25. The fraction makes a value rounded or truncated to an integer compare
    // unequal.
    if (c.tipo == QLatin1String("double"))
        return n + 0.25;
    // Dates count from 2020-01-01, so n = 100 gives 2020-04-10 (2020 is a leap year).
    if (c.tipo == QLatin1String("date"))
        return QDate(2020, 1, 1).addDays(n);
    // Single-character columns get a letter that cycles through A..Z: n = 27 gives 'B'.
    if (c.tamanho == 1)
        return QString(QChar(u'A' + n % 26));
    // Wider text starts with a non-ASCII letter, so reading the value back also covers a character
    // outside ASCII. When that text does not fit, only the last digits of n are kept: n = 1234 in
    // a 3-wide column gives "Ç1234" (5 characters), which is too long, so the result is "234".
    const QString t = QStringLiteral("Ç%1").arg(n);
    return t.size() <= c.tamanho ? t : QString::number(n).right(c.tamanho);
}

// Compares a value read back with the one written, choosing the rule by column type. An expected
// null must read null. Dates compare after Sql::data converts what was read. Doubles may differ by
// less than 1e-9. Ints compare as 64-bit integers. Anything else compares as text.
bool mesmoValor(const QVariant& lido, const QVariant& esperado, const Coluna& c) {
    if (esperado.isNull())
        return lido.isNull();
    if (c.tipo == QLatin1String("date"))
        return Sql::data(lido) == esperado.toDate();
    if (c.tipo == QLatin1String("double"))
        return qAbs(lido.toDouble() - esperado.toDouble()) < 1e-9;
    if (c.tipo == QLatin1String("int"))
        return lido.toLongLong() == esperado.toLongLong();
    return lido.toString() == esperado.toString();
}

// Drops the two-character prefix of a procedure parameter: s_cnpj_cpf gives cnpj_cpf and
// r_operador gives operador. The procedure tests rely on each parameter being named after the
// column it fills.
QString colunaDoParametro(const QString& parametro) {
    return parametro.mid(2);
}

// Reads the first row that matches the condition into a map keyed by lower-cased column name, so
// lookups work whatever case the schema uses. No match gives an empty map. A second matching row
// adds the '#mais de uma' flag, so callers can demand exactly one row. Table and condition are
// pasted into the statement text; only the values are bound.
QVariantMap linha(const QString& tabela, const QString& condicao, const QVariantList& valores) {
    QSqlQuery q = Sql::executa(QStringLiteral("select * from %1 where %2").arg(tabela, condicao), valores);
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toLower(), q.value(i));
        if (q.next())
            r.insert(QStringLiteral("#mais de uma"), true);
    }
    return r;
}

// Inserts a row with every column (but the generated key) filled with a distinct value; returns them.
QVariantMap insereLinhaCompleta(const QString& tabela, const QList<Coluna>& colunas, int base) {
    QStringList nomes, marcas;
    QVariantList valores;
    QVariantMap r;
    // Values are numbered from base in column order, one per non-generated column. Calls with
    // bases 500 and 700 therefore give int, double, date and wide text columns different values
    // while the table has fewer than 200 such columns. Narrow text keeps only the last digits, so
    // there two calls can repeat a value.
    int n = base;
    for (const Coluna& c : colunas) {
        if (c.automatica)
            continue;
        const QVariant v = valorDistinto(c, n++);
        nomes << c.nome;
        marcas << QStringLiteral("?");
        valores << v;
        r.insert(c.nome.toLower(), v);
    }
    Sql::executa(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                 valores);
    // The generated key is read right after the insert and stored under its lower-cased column
    // name, so callers can find the row by codigo.
    for (const Coluna& c : colunas)
        if (c.automatica)
            r.insert(c.nome.toLower(), Sql::ultimoId());
    return r;
}

// Builds 'CALL name(?, ?, ...)' with one placeholder per value and binds the values in order. The
// number of values must equal the procedure's parameter count, or the server refuses the call.
QSqlQuery chama(const QString& procedimento, const QVariantList& valores) {
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    return Sql::executa(QStringLiteral("CALL %1(%2)").arg(procedimento, marcas.join(QStringLiteral(", "))),
                        valores);
}

// CHECKSUM TABLE returns the table name and its checksum, so column 1 holds the checksum.
// Comparing it before and after a call shows whether any row of the table changed. No result row
// gives an empty string.
QString somaDaTabela(const QString& tabela) {
    QSqlQuery q = Sql::executa(QStringLiteral("CHECKSUM TABLE %1").arg(tabela));
    return q.next() ? q.value(1).toString() : QString();
}

// Tables with their row counts and checksums, columns, indexes and procedure bodies.
QStringList retratoDoBanco() {
    QStringList r;
    // Only the declared tables get a checksum line. The information_schema queries below still
    // list the columns and indexes of every table in the schema.
    for (const TabelaDeclarada& t : tabelasDeclaradas()) {
        const QString nome = QString::fromLatin1(t.tabela);
        r << nome + QLatin1Char('=') + somaDaTabela(nome);
    }
    // Each query joins its columns with '|' into one text and orders by it. Two snapshots are
    // therefore equal only when the same columns, index entries, procedure bodies (compared by
    // md5) and recorded migration files exist.
    const char* const consultas[] = {
        "select concat_ws('|', table_name, column_name, column_type, is_nullable, extra) "
        "from information_schema.columns where table_schema = database() order by 1",
        "select concat_ws('|', table_name, index_name, non_unique, seq_in_index, column_name) "
        "from information_schema.statistics where table_schema = database() order by 1",
        "select concat_ws('|', routine_name, md5(routine_definition)) from information_schema.routines "
        "where routine_schema = database() order by 1",
        "select concat_ws('|', arquivo) from schema_migrations order by 1",
    };
    for (const char* c : consultas) {
        QSqlQuery q = Sql::executa(QLatin1String(c));
        while (q.next())
            r << q.value(0).toString();
    }
    return r;
}

// The migration folder under the source tree, fixed at build time by the source-directory macro
// and not relative to the working directory.
QString pastaMigracoes() {
    return QStringLiteral(QUORVEL_SOURCE_DIR "/db/migrations");
}

// The 53 values of a company proposal as the company form passes them.
QVariantList valoresPropostaEmpresa(const QString& proposta, int seguradora) {
    QVariantList v;
    // Index 4 is the proposal and index 5 the production date, which
    // propostaNovaAchadaPorPropostaESeguradora blanks to test the required check. Index 6 is the
    // insurer.
    v << QStringLiteral("01") << QStringLiteral("JOÃO") << QDate::currentDate() << 3 << proposta
      << QDate(2024, 3, 5) << seguradora << 9 << 1 // tipo .. status_prop
      << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("O") << QStringLiteral("S")
      << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("N")
      << QStringLiteral("N") << QStringLiteral("H") << 2 << QStringLiteral("E"); // ntitular .. acomodacao
    // Ten values for v18, v23, ... v59, from 0 to 9.
    for (int i = 0; i < 10; ++i)
        v << i; // v18 .. v59
    // segurado is 0, the code of the placeholder insured row. vencto1a is passed empty through
    // dataOuNulo and must read back empty.
    v << 1234.56 << QStringLiteral("F") << 0 << Sql::dataOuNulo(QDate()) << 0.0 << 0.0 << QStringLiteral("0")
      << 1;                                                  // vlrcomissionado .. empresa
    v << 10.0 << 5.0 << 5.0 << 0.0 << 0.0 << 0.0             // com1 .. com5, desccom
      << 1 << 1 << QString() << 0 << 0 << 0.0 << 0.0 << 0.0; // canalV .. com8
    return v;
}

} // namespace

// Creates the database all slots share. The support code's error text becomes the failure message.
void TstSchema::initTestCase() {
    QString erro;
    QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
}

// Drops the database after the last slot, migracoesRepetidas, has run.
void TstSchema::cleanupTestCase() {
    TestSupport::removeBanco();
}

void TstSchema::tabelasEColunas() {
    QStringList esperadas;
    for (const TabelaDeclarada& t : tabelasDeclaradas())
        esperadas << QString::fromLatin1(t.tabela);
    // The declared list must hold exactly 59 tables. Adding or removing one means changing this
    // count and adding or removing its row in camposDasConsultas_data.
    QCOMPARE(esperadas.size(), 59);

    QStringList criadas;
    // The migration bookkeeping tables are left out because the declared list does not name them.
    // Every other table must use InnoDB and a utf8mb4 collation.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select table_name, engine, table_collation from information_schema.tables "
                       "where table_schema = database() and table_name not in ('schema_migrations', "
                       "'schema_migrations_lotes') order by table_name"));
    while (q.next()) {
        criadas << q.value(0).toString();
        QCOMPARE(q.value(1).toString(), QStringLiteral("InnoDB"));
        QVERIFY2(q.value(2).toString().startsWith(QLatin1String("utf8mb4")),
                 qPrintable(q.value(0).toString()));
    }
    // Both lists are sorted, so the comparison ignores order and still reports any missing or
    // extra table.
    esperadas.sort();
    criadas.sort();
    QCOMPARE(criadas, esperadas);

    // Every column of the list exists with its type, width and NOT NULL; the list names every column.
    for (const TabelaDeclarada& t : tabelasDeclaradas()) {
        const QString tabela = QString::fromLatin1(t.tabela);
        const QList<Coluna> colunas = colunasDaTabela(tabela);
        // Equal counts, together with every declared name being found below, mean the table has no
        // undeclared column.
        QCOMPARE(colunas.size(), t.campos.size());
        for (const CampoDeclarado& f : t.campos) {
            const QString onde = tabela + QLatin1Char('.') + QLatin1String(f.nome);
            const Coluna* c = acha(colunas, QLatin1String(f.nome));
            QVERIFY2(c, qPrintable(onde + QStringLiteral(" não existe")));
            // acha ignores case, so this check separately demands the exact case the list gives.
            QVERIFY2(c->nome == QLatin1String(f.nome), qPrintable(onde + QStringLiteral(" com outra caixa")));
            QVERIFY2(tipoDeclarado(c->tipo) == f.tipo, qPrintable(onde + QStringLiteral(": ") + c->tipo));
            // Only text columns have a width to compare. Numbers and dates carry tamanho 0.
            if (f.tipo == 's')
                QVERIFY2(c->tamanho == f.tamanho, qPrintable(onde + QStringLiteral(": %1").arg(c->tamanho)));
            if (f.obrigatorio)
                QVERIFY2(!c->nula, qPrintable(onde + QStringLiteral(" aceita NULL")));
            // A generated key is expected exactly on int columns named codigo or cod. Any other
            // auto_increment column fails, and so does one of these columns without
            // auto_increment.
            const bool chaveGerada =
                f.tipo == 'i' && (qstrcmp(f.nome, "codigo") == 0 || qstrcmp(f.nome, "cod") == 0);
            QVERIFY2(c->automatica == chaveGerada, qPrintable(onde + QStringLiteral(": auto_increment")));
        }
    }

    // The decided widths: operators 30, password hashes 255, the receivable's chart code 10.
    QCOMPARE(tabelaDeclarada("rastro")->campos.at(2).tamanho, 30);
    const QList<Coluna> usuarios = colunasDaTabela(QStringLiteral("usuarios"));
    QCOMPARE(acha(usuarios, QStringLiteral("senha"))->tamanho, 255);
    // Operator columns in four tables must be at least 30 wide. docpagar spells its column
    // Operador, which acha finds regardless of case.
    for (const auto& [tabela, coluna] :
         {std::pair{"rastro", "operador"}, std::pair{"seguros", "operador"},
          std::pair{"historico_seguros", "operador"}, std::pair{"docpagar", "Operador"}}) {
        const QList<Coluna> cs = colunasDaTabela(QLatin1String(tabela));
        QVERIFY2(acha(cs, QLatin1String(coluna))->tamanho >= 30, tabela);
    }
    QCOMPARE(acha(colunasDaTabela(QStringLiteral("docreceber")), QStringLiteral("planoconta"))->tamanho, 10);
    QCOMPARE(acha(colunasDaTabela(QStringLiteral("seguros")), QStringLiteral("proposta"))->tamanho, 20);
}

void TstSchema::camposDasConsultas_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("declarados");
    // The number of typed fields the data module declares for each table's shared query.
    const QHash<QString, int> quantos = {
        {"rastro", 9},
        {"docreceber", 45},
        {"formapagto", 4},
        {"financeiro", 21},
        {"contascorrente", 39},
        {"planocontas", 28},
        {"docpagar", 43},
        {"contascorrente_saldo", 27},
        {"mapafaturamento", 4},
        {"mapadesembolso", 5},
        {"centrocusto", 8},
        {"usuarios", 21},
        {"parametros", 63},
        {"fornecedores", 60},
        {"faltasfunc", 7},
        {"horasextras", 4},
        {"clientes", 31},
        {"emprestimos", 6},
        {"empresas", 18},
        {"produtos", 6},
        {"estados", 3},
        {"seguros", 72},
        {"seguros_clientes", 31},
        {"seguros_idclientes", 5},
        {"regiao", 3},
        {"historico_seguros", 7},
        {"conta_produtor", 23},
        {"metas", 3},
        {"seguros_idterceiros", 5},
        {"com_seguradora_corr", 5},
        {"com_segur_corretora", 12},
        {"retorno", 12},
        {"segurosauto", 10},
        {"sinistros", 8},
        {"origemvendas", 3},
        {"canalvendas", 3},
        {"com_prod_filial", 12},
        {"entidades", 3},
        {"curvaabc", 11},
        {"metas_callcenter", 6},
        {"callcenter", 22},
        {"control_propostas", 8},
        {"usuarios_empresa", 3},
        {"metas_campanha", 5},
        {"adma", 3},
        {"statusprop", 3},
        {"tiposolcall", 3},
        {"incexc", 14},
        {"seguros_clientes_grama", 0},
        {"seguros_empresa_nome", 0},
        {"seguros_empresa_grama", 0},
        {"pagamento_produtor", 0},
        {"baixa_movimento", 0},
        {"encargos_alvo", 0},
        {"lancamento_pagamento", 0},
        {"pagamento_credito", 0},
        {"lancamento_quitado", 0},
        {"comissao_callcenter", 0},
        {"nomes_com_brancos", 0},
    };
    // One row per declared table, tagged with its name. A table missing from the hash gets -1,
    // which no count of flagged fields can equal, so a newly declared table fails until its count
    // is added here.
    for (const TabelaDeclarada& t : tabelasDeclaradas())
        QTest::newRow(t.tabela) << QString::fromLatin1(t.tabela)
                                << quantos.value(QLatin1String(t.tabela), -1);
}

void TstSchema::camposDasConsultas() {
    QFETCH(QString, tabela);
    QFETCH(int, declarados);
    // The table is looked up by its Latin-1 name; no match fails the row.
    const TabelaDeclarada* t = tabelaDeclarada(tabela.toLatin1().constData());
    QVERIFY(t);
    int n = 0;
    // Counts the fields flagged as declared and compares the count with the hash.
    for (const CampoDeclarado& f : t->campos)
        n += f.declarado ? 1 : 0;
    QCOMPARE(n, declarados);

    // "select * from" the table with a condition that matches nothing: empty, and every field found
    // with a type the program can read as declared.
    QSqlQuery q = Sql::executa(QStringLiteral("select * from %1 where 1=2").arg(tabela));
    // The condition 1=2 matches nothing, so no row comes back, yet the record still describes
    // every column.
    QVERIFY(!q.next());
    const QSqlRecord rec = q.record();
    for (const CampoDeclarado& f : t->campos) {
        // Every declared field, flagged or not, must appear in the record.
        const int i = rec.indexOf(QLatin1String(f.nome));
        QVERIFY2(i >= 0, f.nome);
        // The Qt type the driver gives the field. int columns are accepted as Int or LongLong;
        // text, double and date each have one accepted type. A declared code outside s, i, f and d
        // fails the row.
        const int tipo = rec.field(i).metaType().id();
        switch (f.tipo) {
        case 's':
            QVERIFY2(tipo == QMetaType::QString, f.nome);
            break;
        case 'i':
            QVERIFY2(tipo == QMetaType::Int || tipo == QMetaType::LongLong, f.nome);
            break;
        case 'f':
            QVERIFY2(tipo == QMetaType::Double, f.nome);
            break;
        case 'd':
            QVERIFY2(tipo == QMetaType::QDate, f.nome);
            break;
        default:
            QFAIL(f.nome);
        }
    }
}

void TstSchema::nomesEmQualquerCaixa() {
    // Statements name tables and columns in other letter cases.
    const char* const textos[] = {
        "select N_numero, Fixa from DocPagar D, DocReceber R where D.cod = R.cod and 1=2",
        "select Percjuros, estcivil from docpagar, Seguros_Clientes where 1=2",
        "select C.nome from Clientes C, Fornecedores F, ContasCorrente K, PlanoContas P, Centrocusto X where "
        "1=2",
    };
    // Each statement must run and return no rows, because of 1=2. It can run only if the server
    // resolves mixed-case names such as DocPagar, Seguros_Clientes or PlanoContas to the
    // lower-case tables.
    for (const char* t : textos) {
        QSqlQuery q = Sql::executa(QLatin1String(t));
        QVERIFY(!q.next());
    }
}

// Each row is tagged with a procedure name. It gives the table whose columns the parameters fill
// and the parameter names in order, separated by single spaces.
void TstSchema::parametrosDosProcedimentos_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("parametros");
    // clang-format off
    QTest::newRow("sp_i_seguros") << QStringLiteral("seguros") << QStringLiteral("s_tipo s_operador s_data_operacao s_produto s_proposta s_producao s_seguradora s_vendedor s_status_prop s_ntitular s_tipoSPG s_tipoAdesao s_cat_func s_cat_socios s_cat_estagiarios s_cat_menor s_cat_trabalh s_cat_ADMPJ s_rede s_regiao s_acomodacao s_v18 s_v23 s_v28 s_v33 s_v38 s_v43 s_v48 s_v53 s_v58 s_v59 s_vlrcomissionado s_perfil s_segurado s_vencto1a s_valor1a s_vlrparcelas s_reembolso s_empresa s_com1 s_com2 s_com3 s_com4 s_com5 s_desccom s_canalV s_origemV s_formapgtoA s_produtor s_administradora s_com6 s_com7 s_com8");
    QTest::newRow("sp_a_seguros") << QStringLiteral("seguros") << QStringLiteral("s_codigo s_produto s_proposta s_apolice s_seguradora s_vendedor s_status_prop s_ntitular s_tipoSPG s_tipoAdesao s_cat_func s_cat_socios s_cat_estagiarios s_cat_menor s_cat_trabalh s_cat_ADMPJ s_rede s_regiao s_acomodacao s_v18 s_v23 s_v28 s_v33 s_v38 s_v43 s_v48 s_v53 s_v58 s_v59 s_vlrcomissionado s_perfil s_producao s_efetivacao s_vencto1a s_valor1a s_pgto1a s_vlrparcelas s_reembolso s_canalV s_origemV s_empresa s_formapgtoA s_produtor s_administradora");
    QTest::newRow("sp_i_segurosind") << QStringLiteral("seguros") << QStringLiteral("s_tipo s_operador s_data_operacao s_produto s_proposta s_producao s_seguradora s_vendedor s_status_prop s_rede s_regiao s_acomodacao s_vlrcomissionado s_segurado s_valor1a s_reembolso s_empresa s_administradora s_efetivacao s_com1 s_com2 s_com3 s_desccom s_canalV s_origemV s_entidade s_formapgtoA s_produtor");
    QTest::newRow("sp_a_segurosind") << QStringLiteral("seguros") << QStringLiteral("s_codigo s_produto s_proposta s_seguradora s_vendedor s_status_prop s_rede s_regiao s_acomodacao s_vlrcomissionado s_producao s_efetivacao s_valor1a s_reembolso s_administradora s_canalV s_origemV s_entidade s_empresa s_formapgtoA s_produtor s_tipo");
    QTest::newRow("sp_i_segurosAuto") << QStringLiteral("seguros") << QStringLiteral("s_tipo s_operador s_data_operacao s_produto s_proposta s_producao s_seguradora s_vendedor s_status_prop s_vlrcomissionado s_segurado s_empresa s_comA s_descA s_parcA s_veiculo s_vencto1a s_vlrparcelas s_formapgtoA s_Autosn s_Autorn s_Autoen s_Autorea s_endosso s_efetivacao s_canalV s_origemV s_redeA s_mercadoA");
    QTest::newRow("sp_a_segurosauto") << QStringLiteral("seguros") << QStringLiteral("s_codigo s_veiculo s_seguradora s_vendedor s_comA s_descA s_parcA s_vlrcomissionado s_formapgtoA s_proposta s_producao s_vlrparcelas s_vencto1a s_pgto1a s_status_prop s_efetivacao s_apolice s_Autosn s_Autorn s_Autoen s_Autorea s_endosso s_canalV s_origemV s_redeA s_mercadoA s_empresa s_dtcancel s_vlrestorno s_segurado");
    QTest::newRow("sp_i_segurados") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_fantasia s_endereco s_bairro s_cep s_cidade s_estado s_email s_home s_fone1 s_fone2 s_fone3 s_contato");
    QTest::newRow("sp_a_segurados") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_fantasia s_endereco s_bairro s_cep s_cidade s_estado s_email s_home s_fone1 s_fone2 s_fone3 s_contato");
    QTest::newRow("sp_i_seguradosind") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_dtnasc s_endereco s_bairro s_cep s_cidade s_estado s_email s_fone1 s_fone2");
    QTest::newRow("sp_a_seguradosind") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_dtnasc s_endereco s_bairro s_cep s_cidade s_estado s_email s_fone1 s_fone2");
    QTest::newRow("sp_i_seguradosauto") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_dtnasc s_endereco s_bairro s_cep s_cidade s_estado s_email s_fone1 s_fone2 s_fone3 s_sexo s_rg s_emissaorg s_orgaorg");
    QTest::newRow("sp_a_seguradosauto") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_dtnasc s_endereco s_bairro s_cep s_cidade s_estado s_email s_fone1 s_fone2 s_fone3 s_sexo s_rg s_emissaorg s_orgaorg");
    QTest::newRow("sp_a_seguradoscpf") << QStringLiteral("seguros_clientes") << QStringLiteral("s_codigo s_cnpj_cpf");
    QTest::newRow("sp_i_seguradosCC") << QStringLiteral("seguros_clientes") << QStringLiteral("s_nome s_email s_fone1");
    QTest::newRow("sp_i_titulares") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_endereco s_bairro s_cep s_cidade s_estado s_email s_sexo s_dtnasc s_nacionalidade s_rg s_emissaorg s_orgaorg s_EstCivil s_profissao s_Aposentado s_TempoServico s_Invalidez s_mae s_peso s_altura s_matricula");
    QTest::newRow("sp_a_titulares") << QStringLiteral("seguros_clientes") << QStringLiteral("s_codigo s_cnpj_cpf s_nome s_endereco s_bairro s_cep s_cidade s_estado s_email s_sexo s_dtnasc s_nacionalidade s_rg s_emissaorg s_orgaorg s_EstCivil s_profissao s_Aposentado s_TempoServico s_Invalidez s_mae s_peso s_altura");
    QTest::newRow("sp_i_terceiros") << QStringLiteral("seguros_clientes") << QStringLiteral("s_cnpj_cpf s_nome s_sexo s_dtnasc s_EstCivil s_mae s_peso s_altura s_parentesco");
    QTest::newRow("sp_a_terceiros") << QStringLiteral("seguros_clientes") << QStringLiteral("s_codigo s_cnpj_cpf s_nome s_sexo s_dtnasc s_EstCivil s_mae s_peso s_altura s_parentesco");
    QTest::newRow("sp_a_seguros_idterceiros") << QStringLiteral("seguros_idterceiros") << QStringLiteral("s_seguro s_favorecido s_terceiro s_carencia s_convenio");
    QTest::newRow("sp_i_compersonalizado") << QStringLiteral("com_prod_filial") << QStringLiteral("s_produto s_filial s_seguradora s_vendedor s_com1 s_com2 s_com3 s_com4 s_com5 s_com6 s_com7 s_com8");
    QTest::newRow("sp_a_compersonalizado") << QStringLiteral("com_prod_filial") << QStringLiteral("s_produto s_filial s_seguradora s_vendedor s_com1 s_com2 s_com3 s_com4 s_com5 s_com6 s_com7 s_com8");
    QTest::newRow("sp_i_rastro") << QStringLiteral("rastro") << QStringLiteral("r_data r_hora r_operador r_rotina r_operacao r_historico r_favorecido r_valor r_obs");
    // clang-format on
}

void TstSchema::parametrosDosProcedimentos() {
    QFETCH(QString, tabela);
    QFETCH(QString, parametros);
    // The data tag is the procedure name, so a row's tag must match the routine name exactly.
    const QString procedimento = QString::fromLatin1(QTest::currentDataTag());
    const QStringList esperados = parametros.split(QLatin1Char(' '));
    const QList<Coluna> colunas = colunasDaTabela(tabela);

    // Reads the parameters in declared order. Each must be IN, must name a column of the table
    // once its two-character prefix is dropped, and must carry that column's data_type and, for
    // varchar, its width.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select parameter_name, parameter_mode, data_type, character_maximum_length "
                       "from information_schema.parameters where specific_schema = database() "
                       "and specific_name = ? and routine_type = 'PROCEDURE' order by ordinal_position"),
        {procedimento});
    QStringList achados;
    while (q.next()) {
        const QString nome = q.value(0).toString();
        achados << nome;
        QCOMPARE(q.value(1).toString(), QStringLiteral("IN"));
        // Each parameter carries the type of the column it fills.
        const Coluna* c = acha(colunas, colunaDoParametro(nome));
        QVERIFY2(c, qPrintable(nome));
        QVERIFY2(q.value(2).toString().toLower() == c->tipo,
                 qPrintable(nome + QLatin1Char(' ') + q.value(2).toString()));
        if (c->tipo == QLatin1String("varchar"))
            QVERIFY2(q.value(3).toInt() == c->tamanho, qPrintable(nome));
    }
    // Comparing the full lists catches extra, missing or reordered parameters. A missing procedure
    // gives an empty list and fails here.
    QCOMPARE(achados, esperados);

    // Exactly one procedure of that name must exist in the current database.
    const int existe = Sql::valor(QStringLiteral("select count(*) from information_schema.routines where "
                                                 "routine_schema = database() and routine_name = ? and "
                                                 "routine_type = 'PROCEDURE'"),
                                  {procedimento})
                           .toInt();
    QCOMPARE(existe, 1);
}

namespace {
// Every procedure the migrations leave, with its parameter names in order, read from the migration
// files themselves (a later CREATE replaces an earlier one, a DROP alone removes it).
QMap<QString, QStringList> procedimentosDasMigracoes() {
    QMap<QString, QStringList> r;
    QDir pasta(pastaMigracoes());
    // Files are read in name order, so for any procedure the last CREATE or DROP in the
    // latest-named file wins. A file that cannot be opened is skipped.
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // Group 2 holds a dropped procedure's name and group 4 a created one's. The CREATE branch ends
    // at the opening parenthesis, so capturedEnd is the first character of the parameter list. IF
    // EXISTS, OR REPLACE, a DEFINER clause and backticks are all optional.
    static const QRegularExpression comando(
        QStringLiteral(
            "(DROP\\s+PROCEDURE\\s+(?:IF\\s+EXISTS\\s+)?`?(\\w+)`?)|"
            "(CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:DEFINER\\s*=\\s*\\S+\\s+)?PROCEDURE\\s+`?(\\w+)`?\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& arquivo : arquivos) {
        QFile f(pasta.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        auto it = comando.globalMatch(texto);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // A DROP removes the name, keyed in lower case like the CREATE entries, so the two
            // spellings meet.
            if (!m.captured(2).isEmpty()) {
                r.remove(m.captured(2).toLower());
                continue;
            }
            // The parameter list up to its closing parenthesis (types carry their own).
            int nivel = 1;
            int i = m.capturedEnd();
            const int inicio = i;
            // The scan starts at depth 1 and stops one past the matching ')'. For "a INT, b
            // DECIMAL(10,2)) BEGIN", the inner parentheses raise and lower the depth, and i ends
            // just after the ')' that closes the list.
            for (; i < texto.size() && nivel > 0; ++i) {
                if (texto.at(i) == QLatin1Char('('))
                    ++nivel;
                else if (texto.at(i) == QLatin1Char(')'))
                    --nivel;
            }
            // i - 1 leaves that closing parenthesis out of the list.
            const QString lista = texto.mid(inicio, i - 1 - inicio);
            QStringList nomes;
            QString parte;
            nivel = 0;
            // Turns one parameter's text into its name. It collapses whitespace, drops a leading
            // IN, OUT or INOUT, and keeps the first word without backticks. An empty part, as in a
            // procedure with no parameters, adds nothing.
            const auto fecha = [&] {
                QStringList palavras = parte.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!palavras.isEmpty() &&
                    QStringList{"IN", "OUT", "INOUT"}.contains(palavras.first().toUpper()))
                    palavras.removeFirst();
                if (!palavras.isEmpty())
                    nomes << palavras.first().remove(QLatin1Char('`'));
                parte.clear();
            };
            // Commas split parameters only at depth 0. "IN s_valor DECIMAL(10,2), IN s_nome
            // VARCHAR(60)" therefore yields s_valor and s_nome, not a part that starts with "2)".
            for (const QChar c : lista) {
                if (c == QLatin1Char('('))
                    ++nivel;
                else if (c == QLatin1Char(')'))
                    --nivel;
                if (c == QLatin1Char(',') && nivel == 0)
                    fecha();
                else
                    parte += c;
            }
            // The last parameter has no comma after it, so it is closed here.
            fecha();
            // Stored under the lower-cased procedure name; the parameter names keep their case.
            r.insert(m.captured(4).toLower(), nomes);
        }
    }
    return r;
}
} // namespace

void TstSchema::procedimentosComoNasMigracoes() {
    const QMap<QString, QStringList> esperados = procedimentosDasMigracoes();
    // Tests the parser on a known procedure before trusting it: sp_i_seguros must be found with
    // its 53 parameters.
    QVERIFY(esperados.contains(QStringLiteral("sp_i_seguros")));
    QCOMPARE(esperados.value(QStringLiteral("sp_i_seguros")).size(), 53);

    QStringList noBanco;
    // Lower-cased and sorted like the QMap keys. The comparison then shows a procedure the
    // migrations leave that the database lacks, or the reverse.
    QSqlQuery q =
        Sql::executa(QStringLiteral("select lower(routine_name) from information_schema.routines "
                                    "where routine_schema = database() and routine_type = 'PROCEDURE' "
                                    "order by 1"));
    while (q.next())
        noBanco << q.value(0).toString();
    noBanco.sort();
    QCOMPARE(noBanco, esperados.keys());

    // What the call helper reads (and then keeps) is the migration's list, in its order.
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it) {
        QCOMPARE(Sql::parametrosProcedimento(it.key()), it.value());
        // The upper-case name must give the same list, so the helper's lookup has to ignore case.
        QCOMPARE(Sql::parametrosProcedimento(it.key().toUpper()), it.value());
    }
}

void TstSchema::insercaoPorProcedimento_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("chaveGerada");
    // Each row is tagged with a procedure name. chaveGerada says whether the new row is found by
    // its generated codigo, or else by the values passed.
    QTest::newRow("sp_i_seguros") << QStringLiteral("seguros") << true;
    QTest::newRow("sp_i_segurosind") << QStringLiteral("seguros") << true;
    QTest::newRow("sp_i_segurosAuto") << QStringLiteral("seguros") << true;
    QTest::newRow("sp_i_segurados") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_seguradosind") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_seguradosauto") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_seguradosCC") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_titulares") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_terceiros") << QStringLiteral("seguros_clientes") << true;
    QTest::newRow("sp_i_compersonalizado") << QStringLiteral("com_prod_filial") << false;
    QTest::newRow("sp_i_rastro") << QStringLiteral("rastro") << false;
}

void TstSchema::insercaoPorProcedimento() {
    QFETCH(QString, tabela);
    QFETCH(bool, chaveGerada);
    const QString procedimento = QString::fromLatin1(QTest::currentDataTag());
    const QList<Coluna> colunas = colunasDaTabela(tabela);

    // Values come from the procedure's own parameter list, numbered from 100, one distinct value
    // per parameter, typed after its column. Every parameter must name a column of the table,
    // which parametrosDosProcedimentos checks, because the lookup result is used directly.
    QSqlQuery p =
        Sql::executa(QStringLiteral("select parameter_name from information_schema.parameters where "
                                    "specific_schema = database() and specific_name = ? "
                                    "order by ordinal_position"),
                     {procedimento});
    QStringList nomes;
    QVariantList valores;
    int n = 100;
    while (p.next()) {
        const QString nome = p.value(0).toString();
        nomes << colunaDoParametro(nome);
        valores << valorDistinto(*acha(colunas, colunaDoParametro(nome)), n++);
    }
    QVERIFY(!nomes.isEmpty());

    // The call must add exactly one row and return no result set.
    const qlonglong antes = Sql::valor(QStringLiteral("select count(*) from %1").arg(tabela)).toLongLong();
    QSqlQuery q = chama(procedimento, valores);
    QVERIFY(!q.isSelect());
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from %1").arg(tabela)).toLongLong(), antes + 1);

    QVariantMap lida;
    if (chaveGerada) {
        // The caller reads the new key right after the CALL.
        const qlonglong codigo = Sql::ultimoId();
        QVERIFY(codigo > 0);
        // The key read must also be the table's highest code, that is, the row just added.
        QCOMPARE(codigo, Sql::valor(QStringLiteral("select max(codigo) from %1").arg(tabela)).toLongLong());
        lida = linha(tabela, QStringLiteral("codigo = ?"), {codigo});
    } else {
        // Without a generated key, the row is found by every passed column equal to its value. The
        // '#mais de uma' flag then fails the test if an earlier row holds the same values.
        QStringList condicoes;
        for (const QString& c : nomes)
            condicoes << c + QStringLiteral(" = ?");
        lida = linha(tabela, condicoes.join(QStringLiteral(" and ")), valores);
    }
    QVERIFY(!lida.isEmpty());
    QVERIFY(!lida.contains(QStringLiteral("#mais de uma")));
    // Each value lands in the column of its parameter's name; the other columns stay empty.
    for (const Coluna& c : colunas) {
        // An anchored, case-insensitive match pairs each column with the parameter named after it.
        // Columns no parameter fills must read NULL, apart from the generated key.
        const int i = nomes.indexOf(QRegularExpression(QLatin1Char('^') + c.nome + QLatin1Char('$'),
                                                       QRegularExpression::CaseInsensitiveOption));
        const QVariant v = lida.value(c.nome.toLower());
        if (i >= 0)
            QVERIFY2(mesmoValor(v, valores.at(i), c),
                     qPrintable(c.nome + QStringLiteral(": ") + v.toString()));
        else if (!c.automatica)
            QVERIFY2(v.isNull(), qPrintable(c.nome));
    }
}

void TstSchema::atualizacaoPorProcedimento_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("chaves"); // parameters that find the row
    // Seguros rows and most person rows are found by s_codigo. The segurados, seguradosind and
    // seguradosauto updates find theirs by CNPJ/CPF, and the link and commission tables by their
    // key columns.
    const QStringList codigo{QStringLiteral("s_codigo")};
    const QStringList cnpj{QStringLiteral("s_cnpj_cpf")};
    QTest::newRow("sp_a_seguros") << QStringLiteral("seguros") << codigo;
    QTest::newRow("sp_a_segurosind") << QStringLiteral("seguros") << codigo;
    QTest::newRow("sp_a_segurosauto") << QStringLiteral("seguros") << codigo;
    QTest::newRow("sp_a_segurados") << QStringLiteral("seguros_clientes") << cnpj;
    QTest::newRow("sp_a_seguradosind") << QStringLiteral("seguros_clientes") << cnpj;
    QTest::newRow("sp_a_seguradosauto") << QStringLiteral("seguros_clientes") << cnpj;
    QTest::newRow("sp_a_seguradoscpf") << QStringLiteral("seguros_clientes") << codigo;
    QTest::newRow("sp_a_titulares") << QStringLiteral("seguros_clientes") << codigo;
    QTest::newRow("sp_a_terceiros") << QStringLiteral("seguros_clientes") << codigo;
    QTest::newRow("sp_a_seguros_idterceiros")
        << QStringLiteral("seguros_idterceiros")
        << QStringList{QStringLiteral("s_seguro"), QStringLiteral("s_favorecido"),
                       QStringLiteral("s_terceiro")};
    QTest::newRow("sp_a_compersonalizado")
        << QStringLiteral("com_prod_filial")
        << QStringList{QStringLiteral("s_produto"), QStringLiteral("s_filial"),
                       QStringLiteral("s_seguradora"), QStringLiteral("s_vendedor")};
}

void TstSchema::atualizacaoPorProcedimento() {
    QFETCH(QString, tabela);
    QFETCH(QStringList, chaves);
    const QString procedimento = QString::fromLatin1(QTest::currentDataTag());
    const QList<Coluna> colunas = colunasDaTabela(tabela);

    // A row with every column filled, and a second one that must stay as it is.
    const QVariantMap base = insereLinhaCompleta(tabela, colunas, 500);
    const QVariantMap vizinha = insereLinhaCompleta(tabela, colunas, 700);

    QSqlQuery p =
        Sql::executa(QStringLiteral("select parameter_name from information_schema.parameters where "
                                    "specific_schema = database() and specific_name = ? "
                                    "order by ordinal_position"),
                     {procedimento});
    QStringList alteradas;
    QVariantList valores;
    // esperado starts as the full base row and takes each changed column's new value, so columns
    // the procedure does not set must keep their base value.
    QVariantMap esperado = base;
    int n = 100;
    while (p.next()) {
        const QString nome = p.value(0).toString();
        const QString coluna = colunaDoParametro(nome).toLower();
        // The code is sent as zero-padded text, so codigo 42 becomes "000042". The procedure must
        // turn it back into the number.
        if (nome == QLatin1String("s_codigo")) {
            // The forms pass the code as the six-digit text of their key label.
            valores << QStringLiteral("%1").arg(base.value(QStringLiteral("codigo")).toLongLong(), 6, 10,
                                                QLatin1Char('0'));
        } else if (chaves.contains(nome)) {
            // Other key parameters carry the base row's value, so the procedure finds that row and
            // not the neighbour.
            valores << base.value(coluna);
        } else {
            // Every other parameter gets a new value numbered from 100, which in the wider columns
            // differs from the base values numbered from 500.
            const QVariant v = valorDistinto(*acha(colunas, coluna), n++);
            valores << v;
            esperado.insert(coluna, v);
            alteradas << coluna;
        }
    }
    // A procedure made only of key parameters would change nothing, so at least one changed column
    // is required.
    QVERIFY(!alteradas.isEmpty());

    QSqlQuery q = chama(procedimento, valores);
    QVERIFY(!q.isSelect());

    // Finds a row by its codigo when the table has that column, otherwise by the columns of the
    // key parameters, and compares every column with the expected map.
    auto confere = [&](const QVariantMap& antes, const QVariantMap& depois) {
        QStringList condicoes;
        QVariantList chave;
        if (antes.contains(QStringLiteral("codigo"))) {
            condicoes << QStringLiteral("codigo = ?");
            chave << antes.value(QStringLiteral("codigo"));
        } else {
            for (const QString& c : chaves) {
                condicoes << colunaDoParametro(c) + QStringLiteral(" = ?");
                chave << antes.value(colunaDoParametro(c).toLower());
            }
        }
        const QVariantMap lida = linha(tabela, condicoes.join(QStringLiteral(" and ")), chave);
        QVERIFY(!lida.isEmpty());
        for (const Coluna& c : colunas) {
            const QString k = c.nome.toLower();
            QVERIFY2(mesmoValor(lida.value(k), depois.value(k), c),
                     qPrintable(c.nome + QStringLiteral(": ") + lida.value(k).toString()));
        }
    };
    confere(base, esperado);
    // A QVERIFY inside the lambda returns only from the lambda. The failure is checked here, so
    // the neighbour check does not run after a failed target check.
    if (QTest::currentTestFailed())
        return;
    // The neighbour must read exactly as it was inserted, so the procedure's condition matched
    // only the target row.
    confere(vizinha, vizinha);
}

void TstSchema::propostaNovaAchadaPorPropostaESeguradora() {
    // Inserts a company proposal through the procedure and then finds it again by proposal number
    // and insurer.
    chama(QStringLiteral("sp_i_seguros"), valoresPropostaEmpresa(QStringLiteral("PME-0001"), 7));
    const qlonglong codigo = Sql::ultimoId();
    QVERIFY(codigo > 0);
    const QVariant achado =
        Sql::valor(QStringLiteral("select codigo from seguros where proposta = ? and seguradora = ?"),
                   {QStringLiteral("PME-0001"), 7});
    QCOMPARE(achado.toLongLong(), codigo);

    const QVariantMap r = linha(QStringLiteral("seguros"), QStringLiteral("codigo = ?"), {codigo});
    // operador, producao and data_operacao read back as passed. apolice, efetivacao and pgto1a
    // have no sp_i_seguros parameter and stay NULL. reembolso "0" reads as 0 and com1 as 10.
    QCOMPARE(r.value(QStringLiteral("operador")).toString(), QStringLiteral("JOÃO"));
    QCOMPARE(Sql::data(r.value(QStringLiteral("producao"))), QDate(2024, 3, 5));
    QCOMPARE(Sql::data(r.value(QStringLiteral("data_operacao"))), QDate::currentDate());
    QVERIFY(!Sql::data(r.value(QStringLiteral("vencto1a"))).isValid());
    QVERIFY(r.value(QStringLiteral("apolice")).isNull());
    QVERIFY(r.value(QStringLiteral("efetivacao")).isNull());
    QVERIFY(r.value(QStringLiteral("pgto1a")).isNull());
    QCOMPARE(r.value(QStringLiteral("reembolso")).toInt(), 0);
    QCOMPARE(r.value(QStringLiteral("com1")).toDouble(), 10.0);

    // The same proposal at another insurer is another row; at the same insurer a second row is stored
    // too (nothing keeps the pair unique) and the key keeps growing.
    chama(QStringLiteral("sp_i_seguros"), valoresPropostaEmpresa(QStringLiteral("PME-0001"), 8));
    const qlonglong outra = Sql::ultimoId();
    QVERIFY(outra > codigo);
    QCOMPARE(Sql::valor(QStringLiteral("select codigo from seguros where proposta = ? and seguradora = ?"),
                        {QStringLiteral("PME-0001"), 8})
                 .toLongLong(),
             outra);
    chama(QStringLiteral("sp_i_seguros"), valoresPropostaEmpresa(QStringLiteral("PME-0001"), 7));
    QVERIFY(Sql::ultimoId() > outra);
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from seguros where proposta = ? and seguradora = ?"),
                        {QStringLiteral("PME-0001"), 7})
                 .toInt(),
             2);

    // A required value left out is refused, not stored empty.
    QVariantList semProducao = valoresPropostaEmpresa(QStringLiteral("PME-0002"), 7);
    // Index 5 is s_producao. dataOuNulo of an empty date is expected to give NULL, which the
    // procedure must refuse with ErroBanco.
    semProducao[5] = Sql::dataOuNulo(QDate());
    QVERIFY_THROWS_EXCEPTION(ErroBanco, chama(QStringLiteral("sp_i_seguros"), semProducao));
    // No PME-0002 row may remain, so the refused call stored nothing.
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from seguros where proposta = 'PME-0002'")).toInt(),
             0);
}

void TstSchema::atualizacaoDaPropostaComDatasEmTexto() {
    chama(QStringLiteral("sp_i_seguros"), valoresPropostaEmpresa(QStringLiteral("PME-0100"), 7));
    const qlonglong codigo = Sql::ultimoId();

    // The values of a change save: dates as 'yyyy/mm/dd' text, '0000/00/00' for an empty one.
    QVariantList v;
    // Positional values for the 44 parameters of sp_a_seguros: the code as six-digit text, then
    // produto 4, the proposal, policy AP-77, insurer, seller, status 6 and the rest in the order
    // listed for that procedure.
    v << QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')) << 4 << QStringLiteral("PME-0100")
      << QStringLiteral("AP-77") << 7 << 9 << 6 << QStringLiteral("2") << QStringLiteral("2")
      << QStringLiteral("C") << QStringLiteral("S") << QStringLiteral("S") << QStringLiteral("N")
      << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("A") << 2
      << QStringLiteral("A");
    for (int i = 0; i < 10; ++i)
        v << i + 1;
    // Index 31 is producao, 32 efetivacao, 33 vencto1a and 35 pgto1a. The two '0000/00/00' texts
    // fill vencto1a and pgto1a, and "10" fills reembolso.
    v << 2000.0 << QStringLiteral("S") << QStringLiteral("2024/03/05") << QStringLiteral("2024/04/01")
      << QStringLiteral("0000/00/00") << 150.0 << QStringLiteral("0000/00/00") << 150.0
      << QStringLiteral("10") << 1 << 1 << 1 << QStringLiteral("BB") << 0 << 0;
    QCOMPARE(v.size(), 44);
    chama(QStringLiteral("sp_a_seguros"), v);

    const QVariantMap r = linha(QStringLiteral("seguros"), QStringLiteral("codigo = ?"), {codigo});
    QCOMPARE(r.value(QStringLiteral("apolice")).toString(), QStringLiteral("AP-77"));
    QCOMPARE(r.value(QStringLiteral("produto")).toInt(), 4);
    QCOMPARE(r.value(QStringLiteral("status_prop")).toInt(), 6);
    QCOMPARE(Sql::data(r.value(QStringLiteral("efetivacao"))), QDate(2024, 4, 1));
    QVERIFY(!r.value(QStringLiteral("pgto1a")).isNull());             // the zero date is stored ...
    QVERIFY(!Sql::data(r.value(QStringLiteral("pgto1a"))).isValid()); // ... and reads back empty
    QVERIFY(!Sql::data(r.value(QStringLiteral("vencto1a"))).isValid());
    QCOMPARE(r.value(QStringLiteral("reembolso")).toInt(), 10);
    // Fixed at the insert: not touched by the change.
    QCOMPARE(r.value(QStringLiteral("tipo")).toString(), QStringLiteral("01"));
    QCOMPARE(r.value(QStringLiteral("operador")).toString(), QStringLiteral("JOÃO"));
    QCOMPARE(r.value(QStringLiteral("com1")).toDouble(), 10.0);
    QCOMPARE(r.value(QStringLiteral("com2")).toDouble(), 5.0);

    // Dates bound as QDate work the same way.
    v[31] = QDate(2024, 3, 6);
    v[32] = Sql::dataOuZero(QDate());
    chama(QStringLiteral("sp_a_seguros"), v);
    const QVariantMap r2 = linha(QStringLiteral("seguros"), QStringLiteral("codigo = ?"), {codigo});
    QCOMPARE(Sql::data(r2.value(QStringLiteral("producao"))), QDate(2024, 3, 6));
    QVERIFY(!Sql::data(r2.value(QStringLiteral("efetivacao"))).isValid());

    // The placeholder proposal 0 is never changed by a form's code label "000000".
    const QString antes = somaDaTabela(QStringLiteral("seguros"));
    // The whole-table checksum must not change, so the call with code 0 changes no row at all.
    v[0] = QStringLiteral("000000");
    chama(QStringLiteral("sp_a_seguros"), v);
    QCOMPARE(somaDaTabela(QStringLiteral("seguros")), antes);
}

void TstSchema::seguradoDesconhecidoNaoMudaNada() {
    // A known insured company is created first; the final update finds it by this CNPJ.
    chama(QStringLiteral("sp_i_segurados"),
          {QStringLiteral("11222333000181"), QStringLiteral("EMPRESA ALFA LTDA"), QStringLiteral("ALFA"),
           QStringLiteral("RUA A, 1"), QStringLiteral("CENTRO"), QStringLiteral("01001000"),
           QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), QStringLiteral("a@alfa.com.br"), QString(),
           QStringLiteral("1133334444"), QString(), QString(), QStringLiteral("MARIA")});
    const QString antes = somaDaTabela(QStringLiteral("seguros_clientes"));
    // Fourteen values naming a CNPJ that is not stored. The update must report no affected rows
    // and leave the table's checksum as it was.
    QSqlQuery q = chama(QStringLiteral("sp_a_segurados"),
                        {QStringLiteral("99888777000166"), QStringLiteral("OUTRA"), QStringLiteral("OUTRA"),
                         QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), QString()});
    QCOMPARE(q.numRowsAffected(), 0);
    QCOMPARE(somaDaTabela(QStringLiteral("seguros_clientes")), antes);

    // The known one is updated.
    chama(QStringLiteral("sp_a_segurados"),
          {QStringLiteral("11222333000181"), QStringLiteral("EMPRESA ALFA S.A."), QStringLiteral("ALFA"),
           QStringLiteral("RUA B, 2"), QStringLiteral("CENTRO"), QStringLiteral("01001000"),
           QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), QStringLiteral("a@alfa.com.br"), QString(),
           QStringLiteral("1133334444"), QString(), QString(), QStringLiteral("MARIA")});
    QCOMPARE(Sql::valor(QStringLiteral("select nome from seguros_clientes where cnpj_cpf = ?"),
                        {QStringLiteral("11222333000181")})
                 .toString(),
             QStringLiteral("EMPRESA ALFA S.A."));
}

void TstSchema::cnpjVazioNaoAtualizaPessoasSemNumero() {
    // A dependant without CPF and a call-center caller (no number at all).
    chama(QStringLiteral("sp_i_terceiros"),
          {QString(""), QStringLiteral("PEDRO SEM CPF"), QStringLiteral("M"), QDate(2015, 5, 1),
           QStringLiteral("S"), QStringLiteral("ANA"), QString(), QString(), QStringLiteral("FILHO")});
    chama(QStringLiteral("sp_i_seguradosCC"),
          {QStringLiteral("CLARA"), QString(), QStringLiteral("11999998888")});
    const QString antes = somaDaTabela(QStringLiteral("seguros_clientes"));
    // Fourteen values for sp_a_segurados with an empty, non-null CNPJ. If the procedure matched on
    // the empty text, the dependant just stored with "" would be renamed EMPRESA and the checksum
    // would change.
    const QVariantList vazios{QString(""), QStringLiteral("EMPRESA"),
                              QString(),   QString(),
                              QString(),   QString(),
                              QString(),   QString(),
                              QString(),   QString(),
                              QString(),   QString(),
                              QString(),   QString()};
    chama(QStringLiteral("sp_a_segurados"), vazios);
    // The first 11 values fit sp_a_seguradosind. Its third parameter is dtnasc, so that value
    // becomes an empty zero date.
    QVariantList ind = vazios.mid(0, 11);
    ind[2] = Sql::dataOuZero(QDate());
    chama(QStringLiteral("sp_a_seguradosind"), ind);
    // Neither update may change any row.
    QCOMPARE(somaDaTabela(QStringLiteral("seguros_clientes")), antes);
}

void TstSchema::comissionamentoGeradoDuasVezes() {
    // The four key values are produto, filial, seguradora and vendedor, in the procedure's order.
    // The eight doubles that follow are com1 to com8.
    const QVariantList chave{31, 1, 32, 33};
    chama(QStringLiteral("sp_i_compersonalizado"),
          chave + QVariantList{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0});
    // A second insert with the same key must leave one row, carrying the newer commissions: com8
    // reads 9.5.
    chama(QStringLiteral("sp_i_compersonalizado"),
          chave + QVariantList{9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.5});
    const QString onde = QStringLiteral("produto = ? and filial = ? and seguradora = ? and vendedor = ?");
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from com_prod_filial where ") + onde, chave).toInt(),
             1);
    QCOMPARE(Sql::valor(QStringLiteral("select com8 from com_prod_filial where ") + onde, chave).toDouble(),
             9.5);

    // The update finds the row by the same four values and sets com1 to 1.5.
    chama(QStringLiteral("sp_a_compersonalizado"),
          chave + QVariantList{1.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    QCOMPARE(Sql::valor(QStringLiteral("select com1 from com_prod_filial where ") + onde, chave).toDouble(),
             1.5);
    // Another branch is another row.
    chama(QStringLiteral("sp_i_compersonalizado"),
          QVariantList{31, 2, 32, 33, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
    // Filial 2 makes a different key, so produto 31 now has two rows.
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from com_prod_filial where produto = 31")).toInt(),
             2);
}

void TstSchema::chavesQueSeRepetem() {
    // Data that legitimately repeats is stored: the same CNPJ/CPF twice (a duplicate typed before the
    // name), a titular linked twice to a contract, the same dependant link twice.
    for (int i = 0; i < 2; ++i) {
        // Each statement runs twice and the counts below must be 2, so no unique key may cover
        // these columns.
        Sql::executa(QStringLiteral("insert into seguros_clientes (cnpj_cpf, nome) values (?, ?)"),
                     {QStringLiteral("52998224725"), QStringLiteral("REPETIDO")});
        Sql::executa(
            QStringLiteral("insert into seguros_idclientes (seguro, favorecido, tipo) values (?, ?, 'P')"),
            {901, 902});
        Sql::executa(
            QStringLiteral("insert into seguros_idterceiros (seguro, favorecido, terceiro) values (?, ?, ?)"),
            {901, 902, 903});
    }
    QCOMPARE(
        Sql::valor(QStringLiteral("select count(*) from seguros_clientes where cnpj_cpf = '52998224725'"))
            .toInt(),
        2);
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from seguros_idclientes where seguro = 901")).toInt(),
             2);
    QCOMPARE(
        Sql::valor(QStringLiteral("select count(*) from seguros_idterceiros where seguro = 901")).toInt(), 2);

    // Pairs that identify a row are refused a second time.
    const char* const repetidos[] = {
        "insert into usuarios_empresa (usuario, filial, opcao) values (5, 1, 'S')",
        "insert into metas (referencia, opcao, qtd) values ('032025', '01', 10)",
        "insert into metas_callcenter (referencia, opcao, qtd) values ('032025', '01', 10)",
        "insert into contascorrente_saldo (conta, ano, SaldoAnt) values ('CX', '2025', 0)",
        "insert into com_segur_corretora (seguradora, tipo, filial) values (3, '01', 1)",
        "insert into segurosauto (chassi, cliente, modelo, apolice) values ('9BW', 4, 'GOL', 'A1')",
        "insert into contascorrente (conta, descricao) values ('CX', 'CAIXA')",
        "insert into planocontas (codigo, descricao) values ('1010', 'CAIXA')",
    };
    // The first insert of each statement must succeed and the second must throw ErroBanco as a
    // duplicate. These rows stay in the shared database.
    for (const char* s : repetidos) {
        Sql::executa(QLatin1String(s));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QLatin1String(s)));
    }
}

void TstSchema::datasVazias_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QDate>("esperada");
    // Each row names the sinistros column to fill, the value bound to it and the date expected
    // back. An empty QDate is the expected reading for every zero or NULL form, also in the
    // required data column.
    const QDate vazia;
    QTest::newRow("texto zero") << QStringLiteral("datapgto") << QVariant(QStringLiteral("0000/00/00"))
                                << vazia;
    QTest::newRow("dataOuZero") << QStringLiteral("datapgto") << Sql::dataOuZero(vazia) << vazia;
    QTest::newRow("NULL") << QStringLiteral("datapgto") << Sql::dataOuNulo(vazia) << vazia;
    QTest::newRow("zero em coluna obrigatória")
        << QStringLiteral("data") << QVariant(QStringLiteral("0000/00/00")) << vazia;
    QTest::newRow("QDate") << QStringLiteral("datapgto") << QVariant(QDate(2024, 2, 29))
                           << QDate(2024, 2, 29);
    QTest::newRow("texto") << QStringLiteral("datapgto") << QVariant(QStringLiteral("2024/02/29"))
                           << QDate(2024, 2, 29);
}

void TstSchema::datasVazias() {
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QDate, esperada);
    // The column not under test gets 2024-01-10, so the required data column is never left out.
    const QVariant outra = QDate(2024, 1, 10);
    const bool naData = coluna == QLatin1String("data");
    // For 'zero em coluna obrigatória', data gets '0000/00/00' and datapgto gets 2024-01-10. Every
    // other row does the reverse.
    Sql::executa(QStringLiteral("insert into sinistros (seguro, data, datapgto) values (1, ?, ?)"),
                 {naData ? valor : outra, naData ? outra : valor});
    const qlonglong codigo = Sql::ultimoId();
    const QVariant lida =
        Sql::valor(QStringLiteral("select %1 from sinistros where codigo = ?").arg(coluna), {codigo});
    // Sql::data must turn whatever the server returns, whether NULL, a zero date or a real date,
    // into the expected QDate.
    QCOMPARE(Sql::data(lida), esperada);
}

void TstSchema::linhasZero() {
    // The seeded placeholder proposal with code 0 has proposta '0', product, insurer and seller 0,
    // and a valid production date.
    const QVariantMap seguro = linha(QStringLiteral("seguros"), QStringLiteral("codigo = 0"), {});
    QVERIFY(!seguro.isEmpty());
    QCOMPARE(seguro.value(QStringLiteral("proposta")).toString(), QStringLiteral("0"));
    QCOMPARE(seguro.value(QStringLiteral("produto")).toInt(), 0);
    QCOMPARE(seguro.value(QStringLiteral("seguradora")).toInt(), 0);
    QCOMPARE(seguro.value(QStringLiteral("vendedor")).toInt(), 0);
    QVERIFY(Sql::data(seguro.value(QStringLiteral("producao"))).isValid());
    // Placeholders with code 0 also exist in seguros_clientes, named N/I, and in clientes.
    QCOMPARE(Sql::valor(QStringLiteral("select nome from seguros_clientes where codigo = 0")).toString(),
             QStringLiteral("N/I"));
    QVERIFY(Sql::existe(QStringLiteral("select codigo from clientes where codigo = 0")));

    // New rows get codes above 0 and leave the placeholders in place.
    chama(QStringLiteral("sp_i_seguros"), valoresPropostaEmpresa(QStringLiteral("PME-0300"), 7));
    QVERIFY(Sql::ultimoId() > 0);
    chama(QStringLiteral("sp_i_seguradosCC"),
          {QStringLiteral("NOVO"), QString(), QStringLiteral("1130303030")});
    QVERIFY(Sql::ultimoId() > 0);
    Sql::executa(QStringLiteral("insert into clientes (nome, fantasia) values ('SEGURADORA X', 'X')"));
    QVERIFY(Sql::ultimoId() > 0);
    Sql::executa(QStringLiteral("insert into statusprop (nome, ativo) values ('14-NOVO', 'S')"));
    // statusprop is seeded with codes below 14, so a new status must get a code above 13.
    QVERIFY(Sql::ultimoId() > 13);

    // An entry tied to no proposal joins the placeholders (as the producer-account lists do).
    Sql::executa(
        QStringLiteral("insert into conta_produtor (producao, segurado, seguradora, vendedor, data, "
                       "historico, debito) values (0, 0, 0, 9, curdate(), 'Pagto de Comissão', 10)"));
    // Production, insured and insurer 0 must join the three placeholder rows, which gives exactly
    // one match for this entry.
    QCOMPARE(
        Sql::valor(QStringLiteral("select count(*) from conta_produtor C, seguros S, seguros_clientes N, "
                                  "clientes K where C.producao = S.codigo and C.segurado = N.codigo "
                                  "and C.seguradora = K.codigo and C.historico = 'Pagto de Comissão'"))
            .toInt(),
        1);
    // The placeholders are still there, each exactly once.
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from seguros where codigo = 0")).toInt(), 1);
    QCOMPARE(Sql::valor(QStringLiteral("select nome from seguros_clientes where codigo = 0")).toString(),
             QStringLiteral("N/I"));
}

void TstSchema::dadosIniciais() {
    QCOMPARE(Sql::valor(QStringLiteral("select count(*) from parametros")).toInt(), 1);
    QCOMPARE(Sql::valor(QStringLiteral("select count(distinct uf) from estados")).toInt(), 27);
    QVERIFY(Sql::existe(QStringLiteral("select uf from estados where uf = 'DF' and CodUf = '53'")));
    QVERIFY(Sql::existe(QStringLiteral("select codigo from empresas where ativo = 'S'")));
    // formapagto codes OU, BB and CH must exist. BB is also the payment form
    // atualizacaoDaPropostaComDatasEmTexto passes.
    for (const char* c : {"OU", "BB", "CH"})
        QVERIFY2(Sql::existe(QStringLiteral("select codigo from formapagto where codigo = ?"),
                             {QString::fromLatin1(c)}),
                 c);
    for (int c : {16, 18})
        QVERIFY(Sql::existe(
            QStringLiteral("select codigo from origemvendas where codigo = ? and ativo = 'S'"), {c}));
    // The call center's origins, by the codes its screens name.
    const QStringList origens{QStringLiteral("CHAT"), QStringLiteral("CONTRATE"), QStringLiteral("ME LIGUE"),
                              QStringLiteral("LIGAÇÃO"), QStringLiteral("SMARTZAP")};
    // origens.at(c - 1) pairs code 1 with CHAT, up to code 5 with SMARTZAP, and each must be
    // active.
    for (int c = 1; c <= origens.size(); ++c)
        QCOMPARE(
            Sql::valor(QStringLiteral("select descricao from origemvendas where codigo = ? and ativo = 'S'"),
                       {c})
                .toString(),
            origens.at(c - 1));

    // Statuses: every name begins with its two-digit code and a separator; the codes and names that the
    // forms and reports test are there.
    QStringList textos;
    QList<int> codigos;
    // linhasZero runs earlier and adds a status with a code above 13; this filter leaves it out.
    QSqlQuery q =
        Sql::executa(QStringLiteral("select codigo, nome, ativo from statusprop where codigo < 14"));
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        const QString nome = q.value(1).toString();
        codigos << codigo;
        // Code 6 must read '06-PROCESSO FINALIZADO'. The name starts with the zero-padded code,
        // its third character is a separator, and textos keeps 'PROCESSO FINALIZADO'.
        QVERIFY2(nome.left(2) == QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')), qPrintable(nome));
        QVERIFY2(!nome.at(2).isLetterOrNumber() && nome.size() > 3, qPrintable(nome));
        QCOMPARE(q.value(2).toString(), QStringLiteral("S"));
        textos << nome.mid(3);
    }
    for (int c : {7, 8, 10, 11})
        QVERIFY(codigos.contains(c));
    QVERIFY(textos.contains(QStringLiteral("AGUARDANDO IMPLANTAÇÃO")));
    QVERIFY(textos.contains(QStringLiteral("SINISTRO")));
    QVERIFY(textos.contains(QStringLiteral("PROCESSO FINALIZADO")));
    // At least two names must begin with CANCEL and exactly one with DECLIN.
    QVERIFY(textos.filter(QRegularExpression(QStringLiteral("^CANCEL"))).size() >= 2);
    QVERIFY(textos.filter(QRegularExpression(QStringLiteral("^DECLIN"))).size() == 1);
    QCOMPARE(Sql::valor(QStringLiteral("select nome from statusprop where codigo = 6")).toString(),
             QStringLiteral("06-PROCESSO FINALIZADO"));
}

// Every active flag is 'S' when an insert leaves it out.
void TstSchema::ativoPadrao() {
    // The test expects every column named ativo to report its default as the quoted literal 'S'.
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT table_name, column_default FROM information_schema.columns "
                       "WHERE table_schema = DATABASE() AND column_name = 'ativo' ORDER BY table_name"));
    QStringList tabelas;
    while (q.next()) {
        const QString tabela = q.value(0).toString();
        tabelas << tabela;
        QVERIFY2(q.value(1).toString() == QLatin1String("'S'"),
                 qPrintable(tabela + ": " + q.value(1).toString()));
    }
    // produtos and regiao must be among the tables, so the check cannot pass on an empty result.
    QVERIFY(tabelas.contains(QStringLiteral("produtos")) && tabelas.contains(QStringLiteral("regiao")));
    // An insert that leaves ativo out must read back S. The row is deleted afterwards.
    Sql::executa(QStringLiteral("INSERT INTO regiao (nome) VALUES ('REGIAO PADRAO')"));
    QCOMPARE(Sql::valor(QStringLiteral("SELECT ativo FROM regiao WHERE nome = 'REGIAO PADRAO'")).toString(),
             QStringLiteral("S"));
    Sql::executa(QStringLiteral("DELETE FROM regiao WHERE nome = 'REGIAO PADRAO'"));
}

// The checks the statement import makes per line (a policy installment's producer credit) and the
// payment run per producer (the day's bank movement) each have an index made of their columns.
void TstSchema::indicesDasConferencias() {
    // Returns the columns of one named index, in index order and lower-cased. An unknown index
    // gives an empty list.
    const auto colunas = [](const QString& tabela, const QString& indice) {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT column_name FROM information_schema.statistics "
                                                  "WHERE table_schema = database() AND table_name = ? "
                                                  "AND index_name = ? ORDER BY seq_in_index"),
                                   {tabela, indice});
        QStringList r;
        while (q.next())
            r << q.value(0).toString().toLower();
        return r;
    };
    // Column order counts: apolice, parcelas and seguradora for the producer account, then data
    // and historico for financeiro.
    QCOMPARE(
        colunas(QStringLiteral("conta_produtor"), QStringLiteral("ix_conta_produtor_apolice_parcelas")),
        QStringList({QStringLiteral("apolice"), QStringLiteral("parcelas"), QStringLiteral("seguradora")}));
    QCOMPARE(colunas(QStringLiteral("financeiro"), QStringLiteral("ix_financeiro_data_historico")),
             QStringList({QStringLiteral("data"), QStringLiteral("historico")}));
}

void TstSchema::migracoesRepetidas() {
    const QStringList antes = retratoDoBanco();

    // The runner skips what it recorded.
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    // Runs the migration script with bash from the source tree. It has 120 seconds to finish, and
    // its merged output becomes the failure message when the exit code is not 0.
    runner.start(QStringLiteral("bash"), {QStringLiteral(QUORVEL_SOURCE_DIR "/scripts/migrate.sh")});
    QVERIFY(runner.waitForFinished(120000));
    QVERIFY2(runner.exitCode() == 0, runner.readAll().constData());
    // Equal snapshots mean the script changed no table, column, index, procedure or recorded file.
    QCOMPARE(retratoDoBanco(), antes);

    // Each file also runs again by itself without changing anything (a run cut short can be repeated).
    const QStringList arquivos =
        QDir(pastaMigracoes())
            .entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
    // Only files named with four digits and an underscore are taken. At least six must exist, so
    // the loop cannot pass by finding none.
    QVERIFY(arquivos.size() >= 6);
    for (const QString& a : arquivos) {
        QProcess cliente;
        cliente.setProcessChannelMode(QProcess::MergedChannels);
        // Each file is fed on standard input to the mariadb client. The client connects through
        // the test server's socket to the test database with utf8mb4, so the file runs outside the
        // script's bookkeeping.
        cliente.setStandardInputFile(pastaMigracoes() + QLatin1Char('/') + a);
        cliente.start(QStringLiteral("mariadb"),
                      {QStringLiteral("--socket=") + TestSupport::socketServidor(), QStringLiteral("--batch"),
                       QStringLiteral("--default-character-set=utf8mb4"), TestSupport::nomeBanco()});
        QVERIFY(cliente.waitForFinished(120000));
        QVERIFY2(cliente.exitCode() == 0,
                 qPrintable(a + QLatin1Char(' ') + QString::fromUtf8(cliente.readAll())));
    }
    // After every file has run again, the snapshot must still match, including the procedure
    // bodies and the recorded file list.
    QCOMPARE(retratoDoBanco(), antes);
}

// The entry point comes from the support macro. The moc file included after it supplies the
// meta-object code that Q_OBJECT needs, because the class is declared in this .cpp.
QUORVEL_TEST_MAIN(TstSchema)
#include "tst_schema.moc"

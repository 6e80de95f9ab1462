// The list of writes (docs/escritas.txt) against the sources: every statement of src/ that inserts,
// changes or deletes a row, and every call through which one is written elsewhere, has its line there,
// with its class and what it is checked against; and every line of the list names something src/ still
// holds. A write reaches SQL in this program in four ways, and the scan reads each:
//   - an SQL text of its own (literals joined, "%1" table names read as "*");
//   - a call of a writer of src/finance/ or src/data/ from another file: the money tables' writers, the
//     registry statements (InsereViaConsultaVazia, AtualizaRegistro, AlternaAtivo, AlternaSimNao: the
//     table their first argument names, "*" for one given at run time), the producers' balances
//     (GravaSaldosPorCodigo), the scratch table of the ABC curve; each writes what its statements and
//     the writers it calls write, "via" its name;
//   - a stored procedure called by name (Sql::chama, and the second database's chama), which writes what
//     its body in db/migrations/ writes ("via sp_..."); one the migrations do not create is "CALL sp_...";
//   - (the audit row, through RegistraRastro, is one line at its statement: every operation writes one.)
// A failure says which lines to add or remove. QUORVEL_ESCRITAS=<file> writes the list as src/ holds it
// now into that file, keeping the class and the note of every line still there ("?" for a new one).
#include "FontesSql.h"
#include "MainTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kFonte = QStringLiteral(QUORVEL_SOURCE_DIR);
const QString kLista = QStringLiteral("docs/escritas.txt");

// The classes a line may give, as the list's head explains them.
const QStringList kClasses = {
    QStringLiteral("mostrada"),   QStringLiteral("dependencias"), QStringLiteral("nomeados"),
    QStringLiteral("nova"),       QStringLiteral("lote"),         QStringLiteral("derivada"),
    QStringLiteral("contador"),   QStringLiteral("rastro"),       QStringLiteral("rascunho"),
    QStringLiteral("instalacao"), QStringLiteral("externa"),      QStringLiteral("escritor"),
    QStringLiteral("lacuna")};

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A write found in the sources: where (file relative to src/, function) and what ("UPDATE seguros",
// "DELETE conta_produtor via ExcluiLancamentoProdutor").
struct Escrita {
    QString arquivo;
    QString funcao;
    QString operacao;
    bool operator<(const Escrita& o) const {
        return std::tie(arquivo, funcao, operacao) < std::tie(o.arquivo, o.funcao, o.operacao);
    }
};

// Where each write of a key was found (file:line), in the order found: its count is their number.
using Inventario = QMap<Escrita, QStringList>;

// The tables each stored procedure writes, as the last migration that creates it leaves it, the
// procedures it calls included (lower-case names).
QHash<QString, QList<FontesSql::Alvo>> escritasDosProcedimentos(const QString& pastaMigracoes) {
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression definicao(
        QStringLiteral("\\bDROP\\s+PROCEDURE\\s+(?:IF\\s+EXISTS\\s+)?`?(\\w+)`?|"
                       "\\bCREATE\\s+(?:DEFINER\\s*=\\s*\\S+\\s+)?PROCEDURE\\s+`?(\\w+)`?.*?\\bBEGIN\\b(.*?)"
                       "\\bEND\\s*(?:\\$\\$|;|//)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression chamada(QStringLiteral("\\bCALL\\s+`?(\\w+)`?"),
                                            QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QList<FontesSql::Alvo>> diretas;
    QHash<QString, QStringList> chamadas;
    QStringList arquivos = QDir(pastaMigracoes).entryList({QStringLiteral("*.sql")}, QDir::Files);
    arquivos.sort();
    for (const QString& a : arquivos) {
        const QString texto = leArquivo(pastaMigracoes + QLatin1Char('/') + a).remove(comentario);
        for (auto it = definicao.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                diretas.remove(m.captured(1).toLower());
                chamadas.remove(m.captured(1).toLower());
                continue;
            }
            const QString nome = m.captured(2).toLower();
            diretas[nome] = FontesSql::alvosDoComando(m.captured(3));
            QStringList chamados;
            for (auto c = chamada.globalMatch(m.captured(3)); c.hasNext();)
                chamados << c.next().captured(1).toLower();
            chamadas[nome] = chamados;
        }
    }
    QHash<QString, QList<FontesSql::Alvo>> r = diretas;
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = chamadas.constBegin(); it != chamadas.constEnd(); ++it)
            for (const QString& chamado : it.value())
                for (const FontesSql::Alvo& a : r.value(chamado))
                    if (!r[it.key()].contains(a)) {
                        r[it.key()].append(a);
                        mudou = true;
                    }
    }
    return r;
}

struct Fonte {
    QString arquivo; // relative to src/
    QString texto;
    QString codigo;
    QList<FontesSql::Funcao> funcoes;
    QSet<QString> definidas; // unqualified names of the functions it defines
};

QString semQualificacao(const QString& nome) {
    return nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
}

// The functions a statement at `posicao` belongs to: the one it is written in; for a statement kept in a
// constant of the file, each function of the file that names the constant (the constant's own name
// when none does).
QStringList funcoesDoComando(const Fonte& f, qsizetype posicao) {
    const QString nome = FontesSql::funcaoEm(f.funcoes, posicao);
    if (nome.isEmpty())
        return {QStringLiteral("(arquivo)")};
    bool constante = false;
    for (const FontesSql::Funcao& fn : f.funcoes)
        if (fn.nome == nome && fn.inicio <= posicao && posicao <= fn.fim)
            constante = fn.constante;
    if (!constante)
        return {nome};
    const QRegularExpression uso(QStringLiteral("\\b") + QRegularExpression::escape(semQualificacao(nome)) +
                                 QStringLiteral("\\b"));
    QStringList r;
    for (const FontesSql::Funcao& fn : f.funcoes)
        if (!fn.constante && !r.contains(fn.nome) &&
            uso.match(QStringView(f.codigo).mid(fn.inicio, fn.fim - fn.inicio)).hasMatch())
            r << fn.nome;
    return r.isEmpty() ? QStringList{nome} : r;
}

// A call's first argument names which of the document tables a writer of both writes.
QList<FontesSql::Alvo> doDocumentoNomeado(const QList<FontesSql::Alvo>& alvos, const QString& argumento) {
    const bool receber = argumento.contains(QLatin1String("TabelaDocumento::Receber"));
    const bool pagar = argumento.contains(QLatin1String("TabelaDocumento::Pagar"));
    QList<FontesSql::Alvo> r;
    for (const FontesSql::Alvo& a : alvos)
        if (!(receber && a.tabela == QLatin1String("docpagar")) &&
            !(pagar && a.tabela == QLatin1String("docreceber")))
            r.append(a);
    return r;
}

// What a writer called with `argumento` writes: its tables, the one it is given ("*") taken from the
// call when the argument is a table's name written there.
QList<FontesSql::Alvo> doChamado(const QList<FontesSql::Alvo>& alvos, const QString& argumento) {
    static const QRegularExpression nome(QStringLiteral("^\\w+$"));
    const QString literal = FontesSql::literalDoArgumento(argumento);
    QList<FontesSql::Alvo> r;
    for (FontesSql::Alvo a : doDocumentoNomeado(alvos, argumento)) {
        if (a.tabela == QLatin1String("*") && nome.match(literal).hasMatch())
            a.tabela = literal.toLower();
        if (!r.contains(a))
            r.append(a);
    }
    return r;
}

// Every write of the sources `fontes` (src/), with the procedures' writes `procedimentos`.
Inventario inventario(const QList<Fonte>& fontes,
                      const QHash<QString, QList<FontesSql::Alvo>>& procedimentos) {
    static const QRegularExpression chamadaSql(QStringLiteral("\\bCALL\\s+`?(\\w+)`?\\s*\\("),
                                               QRegularExpression::CaseInsensitiveOption);
    // The writers others call: the functions of src/finance/ and src/data/ declared in their headers,
    // each with what it writes: its own statements and what the functions it calls write.
    auto ehEscritor = [](const Fonte& f) {
        return f.arquivo.startsWith(QLatin1String("finance/")) ||
               f.arquivo.startsWith(QLatin1String("data/"));
    };
    static const QRegularExpression nomeDeclarado(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
    QSet<QString> publicas;
    for (const Fonte& f : fontes)
        if (ehEscritor(f) && f.arquivo.endsWith(QLatin1String(".h")))
            for (auto it = nomeDeclarado.globalMatch(f.codigo); it.hasNext();)
                publicas.insert(it.next().captured(1));
    auto chaveDe = [](const Fonte& f, const QString& funcao) {
        return f.arquivo + QLatin1Char('\n') + funcao;
    };
    QHash<QString, QList<FontesSql::Alvo>> escreve; // file and function -> what it writes
    QHash<QString, QString> escritor;               // public name -> its file and function
    struct Chamado {
        QString chave;
        QString argumento;
    };
    QHash<QString, QList<Chamado>> chama; // file and function -> the writers' functions it calls
    for (const Fonte& f : fontes) {
        if (!ehEscritor(f))
            continue;
        for (const FontesSql::Texto& t : FontesSql::textosSql(f.texto))
            for (const QString& funcao : funcoesDoComando(f, t.posicao))
                for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(t.sql))
                    if (!escreve[chaveDe(f, funcao)].contains(a))
                        escreve[chaveDe(f, funcao)].append(a);
        for (const FontesSql::Funcao& fn : f.funcoes)
            if (!fn.constante && !fn.nome.contains(QLatin1Char(':')) && publicas.contains(fn.nome) &&
                f.arquivo.endsWith(QLatin1String(".cpp")))
                escritor[fn.nome] = chaveDe(f, fn.nome);
    }
    for (const Fonte& f : fontes) {
        if (!ehEscritor(f))
            continue;
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(f.texto, f.codigo, f.funcoes)) {
            if (c.membro)
                continue;
            const QString quem = chaveDe(f, FontesSql::funcaoEm(f.funcoes, c.posicao));
            const QString chamado =
                f.definidas.contains(c.nome) ? chaveDe(f, c.nome) : escritor.value(c.nome);
            if (!chamado.isEmpty() && chamado != quem)
                chama[quem].append({chamado, c.primeiroArgumento});
        }
    }
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = chama.constBegin(); it != chama.constEnd(); ++it)
            for (const Chamado& c : it.value())
                for (const FontesSql::Alvo& a : doChamado(escreve.value(c.chave), c.argumento))
                    if (!escreve[it.key()].contains(a)) {
                        escreve[it.key()].append(a);
                        mudou = true;
                    }
    }

    Inventario r;
    auto anota = [&](const Fonte& f, const QString& funcao, const QString& operacao, int linha) {
        r[{f.arquivo, funcao, operacao}] << QStringLiteral("src/%1:%2").arg(f.arquivo).arg(linha);
    };
    auto anotaProcedimento = [&](const Fonte& f, const QString& funcao, const QString& procedimento,
                                 int linha) {
        if (!procedimentos.contains(procedimento.toLower()))
            anota(f, funcao, QStringLiteral("CALL ") + procedimento, linha);
        for (const FontesSql::Alvo& a : procedimentos.value(procedimento.toLower()))
            anota(f, funcao,
                  a.operacao + QLatin1Char(' ') + a.tabela + QStringLiteral(" via ") + procedimento, linha);
    };
    for (const Fonte& f : fontes) {
        // Its own statements, and the procedures they call by name.
        for (const FontesSql::Texto& t : FontesSql::textosSql(f.texto))
            for (const QString& funcao : funcoesDoComando(f, t.posicao)) {
                for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(t.sql))
                    anota(f, funcao, a.operacao + QLatin1Char(' ') + a.tabela, t.linha);
                for (auto it = chamadaSql.globalMatch(t.sql); it.hasNext();)
                    anotaProcedimento(f, funcao, it.next().captured(1), t.linha);
            }
        // The procedures it calls through Sql::chama, and the writers of another file.
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(f.texto, f.codigo, f.funcoes)) {
            const QString funcao = FontesSql::funcaoEm(f.funcoes, c.posicao);
            if (c.nome == QLatin1String("chama")) {
                const QString procedimento = FontesSql::literalDoArgumento(c.primeiroArgumento);
                if (!procedimento.isEmpty())
                    anotaProcedimento(f, funcao, procedimento, c.linha);
                continue;
            }
            if (c.membro || f.definidas.contains(c.nome) || !escritor.contains(c.nome) ||
                escritor.value(c.nome).section(QLatin1Char('\n'), 0, 0) == f.arquivo)
                continue;
            for (const FontesSql::Alvo& a :
                 doChamado(escreve.value(escritor.value(c.nome)), c.primeiroArgumento))
                anota(f, funcao, a.operacao + QLatin1Char(' ') + a.tabela + QStringLiteral(" via ") + c.nome,
                      c.linha);
        }
    }
    return r;
}

QList<Fonte> fontesDe(const QString& raiz) {
    QList<Fonte> r;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        Fonte f;
        f.arquivo = QDir(raiz).relativeFilePath(caminho);
        f.texto = leArquivo(caminho);
        f.codigo = FontesSql::soCodigo(f.texto);
        f.funcoes = FontesSql::funcoesDaFonte(f.codigo);
        for (const FontesSql::Funcao& fn : f.funcoes)
            if (!fn.constante)
                f.definidas.insert(semQualificacao(fn.nome));
        r.append(f);
    }
    std::sort(r.begin(), r.end(), [](const Fonte& a, const Fonte& b) { return a.arquivo < b.arquivo; });
    return r;
}

// A line of the list: "arquivo | função | escrita [×n] | classe | conferida com".
struct Linha {
    Escrita escrita;
    int quantidade = 1;
    QString classe;
    QString nota;
    int numero = 0; // in the list's file
};

QString textoDaEscrita(const QString& operacao, int quantidade) {
    return quantidade == 1 ? operacao : operacao + QStringLiteral(" ×") + QString::number(quantidade);
}

QString textoDaLinha(const Escrita& e, int quantidade, const QString& classe, const QString& nota) {
    return QStringLiteral("%1 | %2 | %3 | %4 | %5")
        .arg(e.arquivo, e.funcao, textoDaEscrita(e.operacao, quantidade), classe, nota);
}

// The lines of the list, with what is wrong in their form in `erros`.
QList<Linha> linhasDaLista(const QString& texto, QStringList& erros) {
    static const QRegularExpression vezes(QStringLiteral("^(.*\\S)\\s+×(\\d+)$"));
    QList<Linha> r;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas.at(i).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList campos = l.split(QLatin1Char('|'));
        if (campos.size() != 5) {
            erros << QStringLiteral("%1:%2: five fields separated by \"|\" expected: %3")
                         .arg(kLista)
                         .arg(i + 1)
                         .arg(l);
            continue;
        }
        Linha x;
        x.numero = i + 1;
        x.escrita = {campos.at(0).trimmed(), campos.at(1).trimmed(), campos.at(2).trimmed()};
        const auto m = vezes.match(x.escrita.operacao);
        if (m.hasMatch()) {
            x.escrita.operacao = m.captured(1);
            x.quantidade = m.captured(2).toInt();
        }
        x.classe = campos.at(3).trimmed();
        x.nota = campos.at(4).trimmed();
        if (!kClasses.contains(x.classe))
            erros << QStringLiteral("%1:%2: class \"%3\" is none of %4")
                         .arg(kLista)
                         .arg(i + 1)
                         .arg(x.classe, kClasses.join(QStringLiteral(", ")));
        if (x.nota.isEmpty() || x.nota == QLatin1String("?"))
            erros << QStringLiteral("%1:%2: say what the write is checked against: %3")
                         .arg(kLista)
                         .arg(i + 1)
                         .arg(l);
        r.append(x);
    }
    return r;
}

// The list as the inventory holds it, keeping the class and note of the lines of `anteriores`.
QString listaAtualizada(const QString& cabeca, const Inventario& inv, const QList<Linha>& anteriores) {
    QMap<Escrita, Linha> porChave;
    for (const Linha& l : anteriores)
        porChave.insert(l.escrita, l);
    QString r = cabeca;
    QString arquivo;
    for (auto it = inv.constBegin(); it != inv.constEnd(); ++it) {
        if (it.key().arquivo != arquivo) {
            r += QLatin1Char('\n');
            arquivo = it.key().arquivo;
        }
        const Linha l = porChave.value(it.key());
        r += textoDaLinha(it.key(), int(it.value().size()),
                          l.classe.isEmpty() ? QStringLiteral("?") : l.classe,
                          l.nota.isEmpty() ? QStringLiteral("?") : l.nota) +
             QLatin1Char('\n');
    }
    return r;
}

// The comment lines at the head of the list.
QString cabecaDaLista(const QString& texto) {
    QString r;
    for (const QString& l : texto.split(QLatin1Char('\n'))) {
        if (!l.startsWith(QLatin1Char('#')) && !l.trimmed().isEmpty())
            break;
        r += l + QLatin1Char('\n');
    }
    while (r.endsWith(QStringLiteral("\n\n")))
        r.chop(1);
    return r;
}

} // namespace

class TstEscritas : public QObject {
    Q_OBJECT

private slots:
    // What a statement writes, whatever its table.
    void alvos_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("alvos");
        QTest::newRow("insert") << "INSERT INTO conta_produtor (data) VALUES (?)"
                                << QStringList{"INSERT conta_produtor"};
        QTest::newRow("insert ignore, quoted")
            << "insert ignore into `Seguros` (codigo) values (0)" << QStringList{"INSERT seguros"};
        QTest::newRow("insert or update") << "INSERT INTO contascorrente_saldo (conta, ano) VALUES (?, ?) "
                                             "ON DUPLICATE KEY UPDATE jan = VALUES(jan)"
                                          << QStringList{"UPSERT contascorrente_saldo"};
        QTest::newRow("insert from a select of another")
            << "INSERT INTO curvaabc (vendedor) SELECT vendedor FROM conta_produtor"
            << QStringList{"INSERT curvaabc"};
        QTest::newRow("replace") << "REPLACE INTO financeiro (codigo) VALUES (?)"
                                 << QStringList{"REPLACE financeiro"};
        QTest::newRow("replace function, a caption")
            << "SELECT REPLACE(historico, 'a', 'b') FROM financeiro; Tecle Insert para incluir"
            << QStringList{};
        QTest::newRow("update") << "UPDATE docpagar SET atraso = ? WHERE cod = ?"
                                << QStringList{"UPDATE docpagar"};
        QTest::newRow("update of a join sets one of them")
            << "UPDATE conta_produtor C JOIN seguros S ON C.producao = S.codigo SET C.tiposeg = S.tipo "
               "WHERE S.tipo = ?"
            << QStringList{"UPDATE conta_produtor"};
        QTest::newRow("update setting both") << "UPDATE seguros S, conta_produtor C SET S.apolice = ?, "
                                                "C.apolice = ? WHERE C.producao = S.codigo"
                                             << QStringList{"UPDATE seguros", "UPDATE conta_produtor"};
        QTest::newRow("update from a subquery") << "UPDATE seguros G SET G.vendedor = (SELECT C.vendedor "
                                                   "FROM conta_produtor C) WHERE G.vendedor = 0"
                                                << QStringList{"UPDATE seguros"};
        QTest::newRow("update with an index named")
            << "UPDATE docreceber D FORCE INDEX (PRIMARY) SET D.atraso = 1 WHERE D.cod = ?"
            << QStringList{"UPDATE docreceber"};
        QTest::newRow("table put in") << "UPDATE %1 SET %2 = ? WHERE %3 = ?" << QStringList{"UPDATE *"};
        QTest::newRow("locking read") << "SELECT 1 FROM usuarios FOR UPDATE" << QStringList{};
        QTest::newRow("delete") << "DELETE FROM centrocusto WHERE codigo = ?"
                                << QStringList{"DELETE centrocusto"};
        QTest::newRow("delete of a join, one table")
            << "DELETE C FROM conta_produtor C JOIN seguros S ON S.codigo = C.producao WHERE S.codigo = ?"
            << QStringList{"DELETE conta_produtor"};
        QTest::newRow("delete reading another")
            << "DELETE FROM docreceber WHERE doc IN (SELECT doc FROM financeiro)"
            << QStringList{"DELETE docreceber"};
        QTest::newRow("truncate") << "TRUNCATE TABLE curvaabc" << QStringList{"TRUNCATE curvaabc"};
        QTest::newRow("two statements") << "DELETE FROM retorno; INSERT INTO retorno (a) VALUES (1)"
                                        << QStringList{"DELETE retorno", "INSERT retorno"};
        QTest::newRow("a word, no statement") << "DELETE" << QStringList{};
        QTest::newRow("table joined when run") << "DELETE FROM " << QStringList{"DELETE *"};
        QTest::newRow("table joined when run, update") << "UPDATE " << QStringList{"UPDATE *"};
        QTest::newRow("a keyword of a list") << "TRUNCATE" << QStringList{};
        QTest::newRow("locking read's end")
            << "SELECT 1 FROM usuarios WHERE codigo = ? FOR UPDATE" << QStringList{};
    }
    void alvos() {
        QFETCH(QString, sql);
        QFETCH(QStringList, alvos);
        QStringList achados;
        for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(sql))
            achados << a.operacao + QLatin1Char(' ') + a.tabela;
        QCOMPARE(achados, alvos);
    }

    // The function a place of a source belongs to.
    void funcoes_data() {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QStringList>("nomes"); // of each "@" of the source, in order
        QTest::newRow("free function, lambda inside")
            << "int f(int a) {\n  auto g = [&] { return @; };\n  if (a) { @; }\n}\nvoid h() { @; }"
            << QStringList{"f", "f", "h"};
        QTest::newRow("method, constructor with initialisers")
            << "TFrm::TFrm(QWidget* p) : QDialog(p), m_a{1}, m_b(2) {\n @ }\nvoid TFrm::grava() const { @ }"
            << QStringList{"TFrm::TFrm", "TFrm::grava"};
        QTest::newRow("namespaces, a constant, a class")
            << "namespace {\nconst QString kSql = QStringLiteral(\"@\");\nstruct Modelo : Base {\n  "
               "public:\n  int dados() override { "
               "@ }\n};\n}\nnamespace Sql {\nQSqlQuery executa(const QString& t, const QVariantList& v = {}) "
               "{ @ "
               "}\n}"
            << QStringList{"kSql", "Modelo::dados", "executa"};
        QTest::newRow("template, comment and literal braces")
            << "template <class F>\nbool exclui(int c, F&& f) {\n // }\n QString s = \"}\"; @\n}\nint k() { "
               "@ }"
            << QStringList{"exclui", "k"};
    }
    void funcoes() {
        QFETCH(QString, fonte);
        QFETCH(QStringList, nomes);
        const QString codigo = FontesSql::soCodigo(fonte);
        const QList<FontesSql::Funcao> funcoes = FontesSql::funcoesDaFonte(codigo);
        QStringList achados;
        for (qsizetype i = fonte.indexOf(QLatin1Char('@')); i >= 0;
             i = fonte.indexOf(QLatin1Char('@'), i + 1))
            achados << FontesSql::funcaoEm(funcoes, i);
        QCOMPARE(achados, nomes);
    }

    // How writes reached through a writer or a procedure are found.
    void chamadas() {
        const QString fonte =
            QStringLiteral("void grava() {\n"
                           "  Sql::chama(QStringLiteral(\"sp_i_titulares\"), a);\n"
                           "  ls.chama(QStringLiteral(\"sp_fora\"), b);\n"
                           "  InsereViaConsultaVazia(QStringLiteral(\"metas\"), {{x, y}});\n"
                           "  AlternaAtivo(linha, m);\n"
                           "  m_modelo->ExcluiMovimento(3);\n"
                           "}\n");
        const QString codigo = FontesSql::soCodigo(fonte);
        const QList<FontesSql::Funcao> funcoes = FontesSql::funcoesDaFonte(codigo);
        QStringList achadas;
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(fonte, codigo, funcoes))
            achadas << QStringLiteral("%1%2:%3:%4")
                           .arg(c.membro ? QStringLiteral(".") : QString(), c.nome)
                           .arg(c.linha)
                           .arg(FontesSql::literalDoArgumento(c.primeiroArgumento));
        QCOMPARE(achadas,
                 (QStringList{"chama:2:sp_i_titulares", "QStringLiteral:2:sp_i_titulares", ".chama:3:sp_fora",
                              "QStringLiteral:3:sp_fora", "InsereViaConsultaVazia:4:metas",
                              "QStringLiteral:4:metas", "AlternaAtivo:5:", ".ExcluiMovimento:6:"}));
    }

    // The list against src/.
    void lista() {
        const QString texto = leArquivo(kFonte + QLatin1Char('/') + kLista);
        QVERIFY2(!texto.isEmpty(), qPrintable(kFonte + QLatin1Char('/') + kLista));
        QStringList erros;
        const QList<Linha> linhas = linhasDaLista(texto, erros);
        const Inventario inv =
            inventario(fontesDe(kFonte + QStringLiteral("/src")),
                       escritasDosProcedimentos(kFonte + QStringLiteral("/db/migrations")));
        if (qEnvironmentVariableIsSet("QUORVEL_ESCRITAS")) {
            QFile f(qEnvironmentVariable("QUORVEL_ESCRITAS"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(listaAtualizada(cabecaDaLista(texto), inv, linhas).toUtf8());
        }
        QMap<Escrita, Linha> listadas;
        for (const Linha& l : linhas) {
            if (listadas.contains(l.escrita))
                erros << QStringLiteral("%1:%2: the same write again (line %3): %4")
                             .arg(kLista)
                             .arg(l.numero)
                             .arg(listadas.value(l.escrita).numero)
                             .arg(textoDaLinha(l.escrita, l.quantidade, l.classe, l.nota));
            listadas.insert(l.escrita, l);
        }
        for (auto it = inv.constBegin(); it != inv.constEnd(); ++it) {
            const int n = int(it.value().size());
            if (!listadas.contains(it.key())) {
                erros << QStringLiteral("%1 lacks the write at %2; add, with its class and what it is "
                                        "checked against:\n    %3")
                             .arg(kLista, it.value().join(QStringLiteral(", ")),
                                  textoDaLinha(it.key(), n, QStringLiteral("<classe>"),
                                               QStringLiteral("<conferida com>")));
            } else if (listadas.value(it.key()).quantidade != n) {
                const Linha l = listadas.value(it.key());
                erros << QStringLiteral("%1:%2 counts %3 of this write, src/ holds %4 (%5); write \"%6\" and "
                                        "check the class of the new one:\n    %7")
                             .arg(kLista)
                             .arg(l.numero)
                             .arg(l.quantidade)
                             .arg(n)
                             .arg(it.value().join(QStringLiteral(", ")), textoDaEscrita(it.key().operacao, n),
                                  textoDaLinha(l.escrita, l.quantidade, l.classe, l.nota));
            }
        }
        for (const Linha& l : linhas)
            if (!inv.contains(l.escrita))
                erros << QStringLiteral("%1:%2 names a write src/ no longer holds; remove:\n    %3")
                             .arg(kLista)
                             .arg(l.numero)
                             .arg(textoDaLinha(l.escrita, l.quantidade, l.classe, l.nota));
        for (const QString& e : erros) // every one shown: a long failure message is cut
            qWarning().noquote() << e;
        QVERIFY2(erros.isEmpty(), qPrintable(QStringLiteral("%1 found, listed above").arg(erros.size())));
    }
};

QUORVEL_QTEST_GUILESS_MAIN(TstEscritas)
#include "tst_escritas.moc"

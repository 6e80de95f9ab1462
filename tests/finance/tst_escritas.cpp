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
//   - a trigger a migration defines writes what its body writes, at that migration (the triggers and
//     procedures as the last migration that defines them leaves them, CREATE OR REPLACE included).
// The writers of another folder whose first parameter names the table they write are followed like those
// of src/finance/ and src/data/. What the scan cannot read fails the test, naming its place: a writable
// SQL model, a statement assembled across statements (sql += ..., a list joined), a verb or a procedure's
// name put in when it runs, a procedure or trigger that builds its statement when it runs, a routine of a
// form not read.
// What the scan does not see, and so does not hold against the list:
//   - a statement assembled across statements whose SQL words are all in small letters (the program
//     writes them in capitals: a text without one is taken for a caption or a name);
//   - a writer called through a function pointer, a std::function or a copy of it kept in an `auto`
//     variable: only calls by the writer's own name are followed, so such a write is listed at the
//     writer alone, not at the function that reaches it;
//   - which row a function compares: the class check sees that it compares a row the screen loaded
//     (ConfereCarregado and its kin), not that it is the row the write changes or computes from;
//   - a table a statement is given only when it runs ("*"): no line of it counts as an update of a
//     named table (below).
// A failure says which lines to add or remove. QUORVEL_ESCRITAS=<file> writes the list as src/ holds it
// now into that file, keeping the class and the note of every line still there ("?" for a new one).
#include "FontesSql.h"
#include "MainTeste.h"
#include "data/Referencias.h"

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
    QStringLiteral("instalacao"), QStringLiteral("externa"),      QStringLiteral("escritor")};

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

// A place of a migration: its file (under the repository) and line.
QString lugarDaMigracao(const QString& arquivo, const QString& texto, qsizetype posicao) {
    return QStringLiteral("db/migrations/%1:%2").arg(arquivo).arg(FontesSql::linhaDe(texto, posicao));
}

// What the migrations leave defined: the tables each stored procedure writes, as the last migration
// that defines it leaves it, the procedures it calls included (lower-case names); each trigger with
// what its body writes; and the places of what cannot be read (a definition of a form not read, a
// statement a procedure or trigger builds when it runs).
struct Migracoes {
    QHash<QString, QList<FontesSql::Alvo>> procedimentos;
    QHash<QString, QStringList> dinamicos; // procedure -> places of statements built when it runs
    struct Gatilho {
        QString arquivo; // "db/migrations/NNNN_x.sql"
        QString nome;
        QList<FontesSql::Alvo> alvos;
        QStringList chamados;
    };
    QMap<QString, Gatilho> gatilhos; // by lower-case name
    QStringList ilegiveis;
};

// The migrations `arquivos` (file name → text), in the order of their names.
Migracoes leMigracoes(const QMap<QString, QString>& arquivos) {
    static const QRegularExpression delimitador(QStringLiteral("^\\s*DELIMITER\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::MultilineOption);
    static const QRegularExpression remove(
        QStringLiteral("^\\s*DROP\\s+(PROCEDURE|TRIGGER)\\s+(?:IF\\s+EXISTS\\s+)?`?(\\w+)`?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cabeca(
        QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:DEFINER\\s*=\\s*\\S+\\s+)?"
                       "(PROCEDURE|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rotina(
        QStringLiteral("^\\s*CREATE\\b[^;(]*?\\b(PROCEDURE|TRIGGER|FUNCTION|EVENT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression corpoDoGatilho(
        QStringLiteral(
            "^\\s*(?:BEFORE|AFTER)\\s+(?:INSERT|UPDATE|DELETE)\\s+ON\\s+`?\\w+`?\\s+FOR\\s+EACH\\s+ROW"
            "(?:\\s+(?:FOLLOWS|PRECEDES)\\s+`?\\w+`?)?\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression chamada(QStringLiteral("\\bCALL\\s+`?(\\w+)`?"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dinamico(QStringLiteral("\\b(?:EXECUTE\\s+IMMEDIATE|EXECUTE)\\s+\\w"),
                                             QRegularExpression::CaseInsensitiveOption);
    Migracoes r;
    QHash<QString, QStringList> chamadas;
    for (auto arq = arquivos.constBegin(); arq != arquivos.constEnd(); ++arq) {
        const QString& a = arq.key();
        // Comments blanked, their line breaks kept, so that a place is the file's line.
        QString texto = arq.value();
        static const QRegularExpression comentario(QStringLiteral("--[^\\n]*|/\\*.*?\\*/"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        for (auto it = comentario.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            for (qsizetype k = m.capturedStart(); k < m.capturedEnd(); ++k)
                if (texto.at(k) != QLatin1Char('\n'))
                    texto[k] = QLatin1Char(' ');
        }
        // The statements, as the client splits them at the delimiter of the moment.
        QString fim = QStringLiteral(";");
        qsizetype inicio = 0;
        while (inicio < texto.size()) {
            const auto d = delimitador.match(texto, inicio);
            const qsizetype proximo = texto.indexOf(fim, inicio);
            if (d.hasMatch() && (proximo < 0 || d.capturedStart() < proximo)) {
                fim = d.captured(1);
                inicio = d.capturedEnd();
                continue;
            }
            const qsizetype ate = proximo < 0 ? texto.size() : proximo;
            const QString comando = texto.mid(inicio, ate - inicio);
            const qsizetype deComando = inicio;
            qsizetype comeco = inicio;
            while (comeco < ate && texto.at(comeco).isSpace())
                ++comeco;
            inicio = ate + fim.size();
            if (const auto m = remove.match(comando); m.hasMatch()) {
                const QString nome = m.captured(2).toLower();
                if (m.captured(1).toUpper() == QLatin1String("PROCEDURE")) {
                    r.procedimentos.remove(nome);
                    r.dinamicos.remove(nome);
                    chamadas.remove(nome);
                } else {
                    r.gatilhos.remove(nome);
                }
                continue;
            }
            const auto m = cabeca.match(comando);
            if (!m.hasMatch()) {
                if (rotina.match(comando).hasMatch())
                    r.ilegiveis << QStringLiteral("%1: a definition the list cannot read; write it as "
                                                  "CREATE [OR REPLACE] PROCEDURE or TRIGGER name ...")
                                       .arg(lugarDaMigracao(a, texto, comeco));
                continue;
            }
            const QString nome = m.captured(2).toLower();
            QString corpo = comando.mid(m.capturedEnd());
            QStringList chamados;
            for (auto c = chamada.globalMatch(corpo); c.hasNext();)
                chamados << c.next().captured(1).toLower();
            QStringList dinamicos;
            for (auto c = dinamico.globalMatch(corpo); c.hasNext();)
                dinamicos << lugarDaMigracao(a, texto,
                                             deComando + m.capturedEnd() + c.next().capturedStart());
            if (m.captured(1).toUpper() == QLatin1String("PROCEDURE")) {
                r.procedimentos[nome] = FontesSql::alvosDoComando(corpo);
                r.dinamicos[nome] = dinamicos;
                chamadas[nome] = chamados;
                continue;
            }
            const auto g = corpoDoGatilho.match(corpo);
            if (!g.hasMatch()) {
                r.ilegiveis << QStringLiteral("%1: a trigger the list cannot read; write it as CREATE "
                                              "TRIGGER name BEFORE|AFTER INSERT|UPDATE|DELETE ON table FOR "
                                              "EACH ROW ...")
                                   .arg(lugarDaMigracao(a, texto, comeco));
                continue;
            }
            for (const QString& p : dinamicos)
                r.ilegiveis << QStringLiteral("%1: trigger %2 runs a statement built when it runs; the list "
                                              "cannot read what it writes")
                                   .arg(p, m.captured(2));
            r.gatilhos[nome] = {QStringLiteral("db/migrations/") + a, m.captured(2),
                                FontesSql::alvosDoComando(g.captured(1)), chamados};
        }
    }
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = chamadas.constBegin(); it != chamadas.constEnd(); ++it)
            for (const QString& chamado : it.value()) {
                for (const FontesSql::Alvo& a : r.procedimentos.value(chamado))
                    if (!r.procedimentos[it.key()].contains(a)) {
                        r.procedimentos[it.key()].append(a);
                        mudou = true;
                    }
                for (const QString& d : r.dinamicos.value(chamado))
                    if (!r.dinamicos[it.key()].contains(d)) {
                        r.dinamicos[it.key()].append(d);
                        mudou = true;
                    }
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

Migracoes leMigracoes(const QString& pasta) {
    QMap<QString, QString> arquivos;
    for (const QString& a : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files))
        arquivos.insert(a, leArquivo(pasta + QLatin1Char('/') + a));
    return leMigracoes(arquivos);
}

// Every write of the sources `fontes` (src/), with what the migrations `mig` define (the procedures'
// writes, the triggers'); the places of what it cannot read in `ilegiveis`.
Inventario inventario(const QList<Fonte>& fontes, const Migracoes& mig, QStringList& ilegiveis) {
    const QHash<QString, QList<FontesSql::Alvo>>& procedimentos = mig.procedimentos;
    static const QRegularExpression chamadaSql(QStringLiteral("\\bCALL\\s+`?(\\w+)`?\\s*\\("),
                                               QRegularExpression::CaseInsensitiveOption);
    // The writers others call: the functions of src/finance/ and src/data/ declared in their headers,
    // and those of any other folder that write a table their caller gives, each with what it writes:
    // its own statements and what the functions it calls write.
    auto ehEscritor = [](const Fonte& f) {
        return f.arquivo.startsWith(QLatin1String("finance/")) ||
               f.arquivo.startsWith(QLatin1String("data/"));
    };
    static const QRegularExpression nomeDeclarado(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
    QSet<QString> publicas, publicasFora;
    for (const Fonte& f : fontes)
        if (f.arquivo.endsWith(QLatin1String(".h")))
            for (auto it = nomeDeclarado.globalMatch(f.codigo); it.hasNext();)
                (ehEscritor(f) ? publicas : publicasFora).insert(it.next().captured(1));
    auto chaveDe = [](const Fonte& f, const QString& funcao) {
        return f.arquivo + QLatin1Char('\n') + funcao;
    };
    QHash<QString, QList<FontesSql::Alvo>> escreve; // file and function -> what it writes
    QHash<QString, QString> escritor;               // public name -> its file and function
    QHash<QString, QString> deFora;                 // public name of another folder -> its file and function
    QSet<QString> primeiroParametroTexto;           // of those, the ones whose first parameter is a text
    static const QRegularExpression primeiroTexto(QStringLiteral("^\\s*(const\\s+)?QString\\b"));
    struct Chamado {
        QString chave;
        QString argumento;
    };
    QHash<QString, QList<Chamado>> chama; // file and function -> the writers' functions it calls
    for (const Fonte& f : fontes) {
        for (const FontesSql::Texto& t : FontesSql::textosSql(f.texto))
            for (const QString& funcao : funcoesDoComando(f, t.posicao))
                for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(t.sql))
                    if (!escreve[chaveDe(f, funcao)].contains(a))
                        escreve[chaveDe(f, funcao)].append(a);
        if (!f.arquivo.endsWith(QLatin1String(".cpp")))
            continue;
        for (const FontesSql::Funcao& fn : f.funcoes)
            if (!fn.constante && !fn.nome.contains(QLatin1Char(':'))) {
                if (ehEscritor(f) && publicas.contains(fn.nome))
                    escritor[fn.nome] = chaveDe(f, fn.nome);
                else if (!ehEscritor(f) && publicasFora.contains(fn.nome)) {
                    deFora[fn.nome] = chaveDe(f, fn.nome);
                    // Its parameters: from the "(" after its name to the body.
                    const qsizetype abre = f.codigo.lastIndexOf(fn.nome + QLatin1Char('('), fn.inicio);
                    if (abre >= 0 &&
                        primeiroTexto.match(f.codigo.mid(abre + fn.nome.size() + 1, fn.inicio - abre))
                            .hasMatch())
                        primeiroParametroTexto.insert(chaveDe(f, fn.nome));
                }
            }
    }
    for (const Fonte& f : fontes) {
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(f.texto, f.codigo, f.funcoes)) {
            if (c.membro)
                continue;
            const QString quem = chaveDe(f, FontesSql::funcaoEm(f.funcoes, c.posicao));
            QString chamado = f.definidas.contains(c.nome) ? chaveDe(f, c.nome) : escritor.value(c.nome);
            if (chamado.isEmpty() && !ehEscritor(f))
                chamado = deFora.value(c.nome);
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
    // A function of another folder that writes a table its caller names (its first parameter a text,
    // as the registry statements take theirs) is a writer too: its callers elsewhere are followed, each
    // with the table it gives.
    for (auto it = deFora.constBegin(); it != deFora.constEnd(); ++it) {
        if (!primeiroParametroTexto.contains(it.value()))
            continue;
        for (const FontesSql::Alvo& a : escreve.value(it.value()))
            if (a.tabela == QLatin1String("*"))
                escritor.insert(it.key(), it.value());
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
        for (const QString& d : mig.dinamicos.value(procedimento.toLower()))
            ilegiveis << QStringLiteral("src/%1:%2 calls %3, which runs a statement built when it runs (%4); "
                                        "the list cannot read what it writes")
                             .arg(f.arquivo)
                             .arg(linha)
                             .arg(procedimento, d);
    };
    auto ilegivel = [&](const Fonte& f, int linha, const QString& oque) {
        ilegiveis << QStringLiteral("src/%1:%2: %3").arg(f.arquivo).arg(linha).arg(oque);
    };
    // The call of a procedure whose name is put in when it runs: only in the functions that call a
    // procedure by the name their caller gives (chama), whose callers are read.
    static const QRegularExpression chamadaSemNome(QStringLiteral("\\bCALL\\s+(%\\d+|$)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    // A statement whose verb is put in when it runs ("%1 FROM metas", "%1 INTO metas").
    static const QRegularExpression verboPosto(
        QStringLiteral("(^|;)\\s*%\\d+\\s+(INTO|FROM|IGNORE|LOW_PRIORITY|TABLE)\\b|^\\s*%\\d+\\s+`?[\\w.%]+`?"
                       "(\\s+\\w+)?\\s+SET\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression modeloGravavel(QStringLiteral("\\bQSql(Relational)?TableModel\\b"));
    auto textoDoAlvo = [](const FontesSql::Alvo& a) { return a.operacao + QLatin1Char(' ') + a.tabela; };
    for (const Fonte& f : fontes) {
        // A model that writes rows itself: its writes are in no statement of src/.
        for (auto it = modeloGravavel.globalMatch(f.codigo); it.hasNext();)
            ilegivel(
                f, FontesSql::linhaDe(f.codigo, it.next().capturedStart()),
                QStringLiteral("a writable SQL model (QSqlTableModel, QSqlRelationalTableModel) writes rows "
                               "through no statement the list can read; show rows through a query model "
                               "and write them with statements of the screen's core"));
        // Its own statements, and the procedures they call by name.
        const QList<FontesSql::Texto> textos = FontesSql::textosSql(f.texto);
        QMap<QString, QList<FontesSql::Texto>> porFuncao; // the texts of each function, in order
        for (const FontesSql::Texto& t : textos)
            for (const QString& funcao : funcoesDoComando(f, t.posicao)) {
                porFuncao[funcao].append(t);
                for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(t.sql))
                    anota(f, funcao, textoDoAlvo(a), t.linha);
                for (auto it = chamadaSql.globalMatch(t.sql); it.hasNext();)
                    anotaProcedimento(f, funcao, it.next().captured(1), t.linha);
                if (semQualificacao(funcao) != QLatin1String("chama") &&
                    chamadaSemNome.match(t.sql).hasMatch())
                    ilegivel(f, t.linha,
                             QStringLiteral(
                                 "a procedure called by a name put in when it runs; call it by "
                                 "the name written there (Sql::chama(QStringLiteral(\"sp_...\"), ...))"));
                if (verboPosto.match(t.sql).hasMatch())
                    ilegivel(
                        f, t.linha,
                        QStringLiteral("a statement whose verb is put in when it runs; write the verb in "
                                       "its text: %1")
                            .arg(t.sql.simplified()));
            }
        // A statement assembled across statements (sql += ..., a list joined): the texts of a function
        // read one after the other write something none of them writes alone.
        for (auto it = porFuncao.constBegin(); it != porFuncao.constEnd(); ++it) {
            // (The program writes SQL's words in capitals: a text with none is a caption or a name. An
            // insert read as one that updates, or not, is the same write of the same table.)
            static const QRegularExpression palavraSql(
                QStringLiteral("\\b(INSERT|REPLACE|UPDATE|DELETE|TRUNCATE|LOAD|FROM|INTO|SET|WHERE|VALUES|"
                               "TABLE|JOIN|SELECT)\\b"));
            auto mesmaEscrita = [](FontesSql::Alvo a) {
                if (a.operacao == QLatin1String("UPSERT"))
                    a.operacao = QStringLiteral("INSERT");
                return a.operacao + QLatin1Char(' ') + a.tabela;
            };
            QStringList juntos;
            QStringList sos;
            for (const FontesSql::Texto& t : it.value()) {
                if (palavraSql.match(t.sql).hasMatch())
                    juntos << t.sql;
                for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(t.sql))
                    sos << mesmaEscrita(a);
            }
            for (const FontesSql::Alvo& a : FontesSql::alvosDoComando(juntos.join(QLatin1Char(' ')))) {
                if (sos.contains(mesmaEscrita(a)))
                    continue;
                int linha = it.value().first().linha;
                for (const FontesSql::Texto& t : it.value())
                    if (t.sql.contains(a.operacao == QLatin1String("UPSERT") ? QStringLiteral("INSERT")
                                                                             : a.operacao,
                                       Qt::CaseInsensitive)) {
                        linha = t.linha;
                        break;
                    }
                ilegivel(f, linha,
                         QStringLiteral("%1 (in %2) is assembled across statements; write it as one text "
                                        "(literals side by side) so that its table is read")
                             .arg(textoDoAlvo(a), it.key()));
            }
        }
        // The procedures it calls through Sql::chama, and the writers of another file.
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(f.texto, f.codigo, f.funcoes)) {
            const QString funcao = FontesSql::funcaoEm(f.funcoes, c.posicao);
            if (c.nome == QLatin1String("chama")) {
                const QString procedimento = FontesSql::literalDoArgumento(c.primeiroArgumento);
                if (!procedimento.isEmpty())
                    anotaProcedimento(f, funcao, procedimento, c.linha);
                else if (semQualificacao(funcao) != QLatin1String("chama"))
                    ilegivel(f, c.linha,
                             QStringLiteral("the procedure's name is held in %1; call it by the name written "
                                            "there (chama(QStringLiteral(\"sp_...\"), ...))")
                                 .arg(c.primeiroArgumento));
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
    // What each trigger writes, at the migration that last defines it.
    for (const Migracoes::Gatilho& g : mig.gatilhos) {
        auto anotaGatilho = [&](const QString& operacao) { r[{g.arquivo, g.nome, operacao}] << g.arquivo; };
        for (const FontesSql::Alvo& a : g.alvos)
            anotaGatilho(textoDoAlvo(a));
        for (const QString& p : g.chamados) {
            if (!procedimentos.contains(p))
                anotaGatilho(QStringLiteral("CALL ") + p);
            for (const FontesSql::Alvo& a : procedimentos.value(p))
                anotaGatilho(textoDoAlvo(a) + QStringLiteral(" via ") + p);
            for (const QString& d : mig.dinamicos.value(p))
                ilegiveis << QStringLiteral("%1: trigger %2 calls %3, which runs a statement built when it "
                                            "runs (%4); the list cannot read what it writes")
                                 .arg(g.arquivo, g.nome, p, d);
        }
    }
    ilegiveis << mig.ilegiveis;
    return r;
}

Fonte fonteDe(const QString& arquivo, const QString& texto) {
    Fonte f;
    f.arquivo = arquivo;
    f.texto = texto;
    f.codigo = FontesSql::soCodigo(f.texto);
    f.funcoes = FontesSql::funcoesDaFonte(f.codigo);
    for (const FontesSql::Funcao& fn : f.funcoes)
        if (!fn.constante)
            f.definidas.insert(semQualificacao(fn.nome));
    return f;
}

QList<Fonte> fontesDe(const QString& raiz) {
    QList<Fonte> r;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        r.append(fonteDe(QDir(raiz).relativeFilePath(caminho), leArquivo(caminho)));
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

// The tables some line of the list changes in place: an UPDATE, an insert that updates the row of its
// key, a REPLACE (a table given only when the statement runs, "*", is none of them).
QSet<QString> tabelasAtualizadas(const QList<Linha>& linhas) {
    static const QStringList mudam = {QStringLiteral("UPDATE"), QStringLiteral("UPSERT"),
                                      QStringLiteral("REPLACE")};
    QSet<QString> r;
    for (const Linha& l : linhas) {
        const QString tabela = l.escrita.operacao.section(QLatin1Char(' '), 1, 1);
        if (mudam.contains(l.escrita.operacao.section(QLatin1Char(' '), 0, 0)) &&
            tabela != QLatin1String("*"))
            r.insert(tabela);
    }
    return r;
}

// A delete that compares nothing but the row's presence: its note says the table's rows are only ever
// added and deleted, and no line of the list (`atualizadas`) changes a row of that table.
bool soIncluidaEExcluida(const Linha& l, const QSet<QString>& atualizadas) {
    return l.escrita.operacao.startsWith(QLatin1String("DELETE ")) &&
           l.nota.contains(QLatin1String("only ever added and deleted")) &&
           !atualizadas.contains(l.escrita.operacao.section(QLatin1Char(' '), 1, 1));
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

// What each function of the sources reaches through the functions it calls (by name, a function of its
// own file first): whether it compares a row with the row a screen loaded, and whether it confirms the
// records a row names (through the declaration of references).
struct Alcance {
    QSet<QString> compara;  // file and function
    QSet<QString> confirma; // file and function
};

Alcance alcanceDasFuncoes(const QList<Fonte>& fontes) {
    static const QRegularExpression comparacao(QStringLiteral(
        "\\b(ConfereCarregado|ConfereCarregadoAntesDePerguntar|MesmoValorLido)\\s*\\(|"
        "\\bthrow\\s+Registro(Alterado|Excluido)\\b|\\bMensagem\\w*(Alterad|Excluid)\\w*\\s*\\("));
    static const QRegularExpression confirmacao(
        QStringLiteral("\\bReferencias::(confere|ausente)\\s*\\(|\\bCodigoPessoaPorNumero\\s*\\("));
    QHash<QString, QStringList> porNome; // unqualified name -> file and function of each definition
    for (const Fonte& f : fontes)
        for (const FontesSql::Funcao& fn : f.funcoes)
            if (!fn.constante)
                porNome[semQualificacao(fn.nome)] << f.arquivo + QLatin1Char('\n') + fn.nome;
    Alcance r;
    QHash<QString, QSet<QString>> chama;
    for (const Fonte& f : fontes) {
        for (const FontesSql::Funcao& fn : f.funcoes) {
            if (fn.constante)
                continue;
            const QString chave = f.arquivo + QLatin1Char('\n') + fn.nome;
            const QStringView corpo = QStringView(f.codigo).mid(fn.inicio, fn.fim - fn.inicio);
            if (comparacao.match(corpo).hasMatch())
                r.compara.insert(chave);
            if (confirmacao.match(corpo).hasMatch())
                r.confirma.insert(chave);
        }
        for (const FontesSql::Chamada& c : FontesSql::chamadasDaFonte(f.texto, f.codigo, f.funcoes)) {
            const QString quem = f.arquivo + QLatin1Char('\n') + FontesSql::funcaoEm(f.funcoes, c.posicao);
            QStringList alvos;
            for (const QString& k : porNome.value(c.nome))
                if (k.startsWith(f.arquivo + QLatin1Char('\n')))
                    alvos << k;
            if (alvos.isEmpty())
                alvos = porNome.value(c.nome);
            for (const QString& k : alvos)
                if (k != quem)
                    chama[quem].insert(k);
        }
    }
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = chama.constBegin(); it != chama.constEnd(); ++it)
            for (const QString& k : it.value()) {
                if (r.compara.contains(k) && !r.compara.contains(it.key())) {
                    r.compara.insert(it.key());
                    mudou = true;
                }
                if (r.confirma.contains(k) && !r.confirma.contains(it.key())) {
                    r.confirma.insert(it.key());
                    mudou = true;
                }
            }
    }
    // A function whose callers of its own folder all compare (or, of its own file, confirm) before they
    // call it writes what they checked: a save that confirms the codes and then calls its insert, a
    // core's settlement that checks the document and then writes its remainder. (A screen that calls a
    // core function is no such caller: what it compares is its own business.)
    auto pasta = [](const QString& chave) {
        const QString arquivo = chave.section(QLatin1Char('\n'), 0, 0);
        return arquivo.left(arquivo.lastIndexOf(QLatin1Char('/')));
    };
    QHash<QString, QSet<QString>> chamadores, chamadoresDoArquivo;
    for (auto it = chama.constBegin(); it != chama.constEnd(); ++it)
        for (const QString& k : it.value()) {
            if (pasta(k) == pasta(it.key()))
                chamadores[k].insert(it.key());
            if (k.section(QLatin1Char('\n'), 0, 0) == it.key().section(QLatin1Char('\n'), 0, 0))
                chamadoresDoArquivo[k].insert(it.key());
        }
    for (auto [conjunto, quem] :
         {std::pair{&r.compara, &chamadores}, std::pair{&r.confirma, &chamadoresDoArquivo}})
        for (bool mudou = true; mudou;) {
            mudou = false;
            for (auto it = quem->constBegin(); it != quem->constEnd(); ++it) {
                if (conjunto->contains(it.key()) || it.value().isEmpty())
                    continue;
                bool todos = true;
                for (const QString& c : it.value())
                    todos = todos && conjunto->contains(c);
                if (todos) {
                    conjunto->insert(it.key());
                    mudou = true;
                }
            }
        }
    return r;
}

// The columns a statement of its own sets in table `tabela` (an INSERT's column list, an UPDATE's SET),
// lower case; nothing read when it names them otherwise.
QStringList colunasGravadas(const QString& sql, const QString& tabela) {
    static const QRegularExpression insere(
        QStringLiteral("\\b(?:INSERT|REPLACE)\\b[^;(]*?\\bINTO\\s+`?(\\w+)`?\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression altera(
        QStringLiteral("\\bUPDATE\\s+`?(\\w+)`?[^;]*?\\bSET\\b(.*?)(?=\\bWHERE\\b|;|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression atribuida(QStringLiteral("(?:^|,)\\s*(?:`?\\w+`?\\.)?`?(\\w+)`?\\s*="));
    QStringList r;
    for (auto it = insere.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).compare(tabela, Qt::CaseInsensitive) == 0)
            for (const QString& c : m.captured(2).split(QLatin1Char(',')))
                r << c.trimmed().remove(QLatin1Char('`')).toLower();
    }
    for (auto it = altera.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).compare(tabela, Qt::CaseInsensitive) == 0)
            for (auto a = atribuida.globalMatch(FontesSql::semSubconsultas(m.captured(2))); a.hasNext();)
                r << a.next().captured(1).toLower();
    }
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
        QTest::newRow("load data") << "LOAD DATA LOCAL INFILE ? IGNORE INTO TABLE metas (a, b)"
                                   << QStringList{"LOAD metas"};
        QTest::newRow("load data replacing")
            << "LOAD DATA INFILE ? REPLACE INTO TABLE `Metas`" << QStringList{"LOAD metas"};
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

    // Each way a statement reaches SQL is read and its write found, or named as what the list cannot
    // read; the forms beside each (one text, a procedure by name) read without a word.
    void formas_data() {
        QTest::addColumn<QStringList>("fontes");    // file under src/, its text, ...
        QTest::addColumn<QStringList>("migracoes"); // file, its text, ...
        QTest::addColumn<QStringList>("escritas");  // "file | function | write" found
        QTest::addColumn<QString>("ilegivel");      // in what the list cannot read (empty: nothing)
        const QString metas = QStringLiteral("0001_metas.sql");
        const QString spMetas = QStringLiteral("DELIMITER $$\nCREATE PROCEDURE sp_x(IN c INT)\nBEGIN\n  "
                                               "INSERT INTO metas (c) VALUES (c);\nEND$$\n"
                                               "DELIMITER ;\n");
        QTest::newRow("a table model")
            << QStringList{"x/UnitFrmX.cpp",
                           "void TFrmX::grava() {\n  auto* m = new QSqlTableModel(this);\n"
                           "  m->setTable(QStringLiteral(\"metas\"));\n  m->submitAll();\n}\n"}
            << QStringList{} << QStringList{} << "src/x/UnitFrmX.cpp:2: a writable SQL model";
        QTest::newRow("a query model")
            << QStringList{"x/UnitFrmX.cpp",
                           "void TFrmX::mostra() {\n  auto* m = new QSqlQueryModel(this);\n}\n"}
            << QStringList{} << QStringList{} << QString();
        QTest::newRow("sql +=")
            << QStringList{"x/Metas.cpp", "void grava() {\n  QString sql = QStringLiteral(\"DELETE \");\n"
                                          "  sql += QStringLiteral(\"FROM metas WHERE codigo = ?\");\n"
                                          "  Sql::executa(sql, {1});\n}\n"}
            << QStringList{} << QStringList{} << "src/x/Metas.cpp:2: DELETE metas (in grava) is assembled";
        QTest::newRow("literals side by side")
            << QStringList{"x/Metas.cpp", "void grava() {\n  Sql::executa(QStringLiteral(\"DELETE \"\n"
                                          "    \"FROM metas WHERE codigo = ?\"), {1});\n}\n"}
            << QStringList{} << QStringList{"x/Metas.cpp | grava | DELETE metas"} << QString();
        QTest::newRow("a list joined")
            << QStringList{"x/Metas.cpp",
                           "void grava() {\n  const QStringList l{QStringLiteral(\"UPDATE metas\"),\n"
                           "    QStringLiteral(\"SET valor = ?\")};\n  Sql::executa(l.join(QLatin1Char(' "
                           "')));\n}\n"}
            << QStringList{} << QStringList{} << "src/x/Metas.cpp:2: UPDATE metas (in grava) is assembled";
        QTest::newRow("the verb through arg")
            << QStringList{"x/Metas.cpp",
                           "void grava() {\n  Sql::executa(QStringLiteral(\"%1 FROM metas WHERE "
                           "codigo = ?\").arg(QStringLiteral(\"DELETE\")), {1});\n}\n"}
            << QStringList{} << QStringList{} << "src/x/Metas.cpp:2: a statement whose verb is put in";
        QTest::newRow("load data")
            << QStringList{"x/Metas.cpp", "void importa() {\n  Sql::executa(QStringLiteral(\"LOAD DATA LOCAL "
                                          "INFILE ? REPLACE INTO TABLE metas\"), {a});\n}\n"}
            << QStringList{} << QStringList{"x/Metas.cpp | importa | LOAD metas"} << QString();
        QTest::newRow("a procedure's name in a variable")
            << QStringList{"x/Metas.cpp", "void grava() {\n  const QString p = QStringLiteral(\"sp_x\");\n"
                                          "  Sql::chama(p, {{\"c\", 1}});\n}\n"}
            << QStringList{metas, spMetas} << QStringList{}
            << "src/x/Metas.cpp:3: the procedure's name is held in p";
        QTest::newRow("a procedure by name")
            << QStringList{"x/Metas.cpp",
                           "void grava() {\n  Sql::chama(QStringLiteral(\"sp_x\"), {{\"c\", 1}});\n}\n"}
            << QStringList{metas, spMetas} << QStringList{"x/Metas.cpp | grava | INSERT metas via sp_x"}
            << QString();
        QTest::newRow("a procedure as it stands after the last migration")
            << QStringList{"x/Metas.cpp",
                           "void grava() {\n  Sql::chama(QStringLiteral(\"sp_x\"), {{\"c\", 1}});\n}\n"}
            << QStringList{metas, spMetas, "0002_metas.sql",
                           "DELIMITER $$\nCREATE OR REPLACE PROCEDURE sp_x(IN c INT)\nBEGIN\n"
                           "  UPDATE metas_resumo SET c = c + 1;\nEND$$\nDELIMITER ;\n"}
            << QStringList{"x/Metas.cpp | grava | UPDATE metas_resumo via sp_x"} << QString();
        QTest::newRow("a procedure that builds its statement")
            << QStringList{"x/Metas.cpp",
                           "void grava() {\n  Sql::chama(QStringLiteral(\"sp_x\"), {{\"c\", 1}});\n}\n"}
            << QStringList{metas, "DELIMITER $$\nCREATE PROCEDURE sp_x(IN c INT)\nBEGIN\n"
                                  "  SET @s = CONCAT('DELETE FROM ', c);\n  PREPARE s FROM @s;\n  EXECUTE "
                                  "s;\nEND$$\n"}
            << QStringList{}
            << "src/x/Metas.cpp:2 calls sp_x, which runs a statement built when it runs "
               "(db/migrations/0001_metas.sql:6)";
        QTest::newRow("a trigger")
            << QStringList{}
            << QStringList{metas,
                           "DELIMITER $$\nCREATE TRIGGER tg_metas_i AFTER INSERT ON metas FOR EACH ROW\n"
                           "BEGIN\n  INSERT INTO metas_copia (c) VALUES (NEW.c);\nEND$$\nDELIMITER ;\n"}
            << QStringList{"db/migrations/0001_metas.sql | tg_metas_i | INSERT metas_copia"} << QString();
        QTest::newRow("a routine of another kind")
            << QStringList{}
            << QStringList{metas,
                           "-- one\nDELIMITER $$\nCREATE DEFINER=`root`@`localhost` FUNCTION f() RETURNS "
                           "INT\nBEGIN\n  DELETE FROM metas;\n  RETURN 1;\nEND$$\nDELIMITER ;\n"}
            << QStringList{} << "db/migrations/0001_metas.sql:3: a definition the list cannot read";
        const QString auxiliar = QStringLiteral("void ExcluiDe(const QString& tabela, int codigo) {\n"
                                                "  Sql::executa(QStringLiteral(\"DELETE FROM %1 WHERE codigo "
                                                "= ?\").arg(tabela), {codigo});\n}\n");
        QTest::newRow("a writer of another folder given a table")
            << QStringList{"registries/core/Aux.h",
                           "void ExcluiDe(const QString& tabela, int codigo);\n",
                           "registries/core/Aux.cpp",
                           auxiliar,
                           "payables/Novo.cpp",
                           "void apaga() {\n  ExcluiDe(QStringLiteral(\"metas\"), 1);\n}\n"}
            << QStringList{}
            << QStringList{"registries/core/Aux.cpp | ExcluiDe | DELETE *",
                           "payables/Novo.cpp | apaga | DELETE metas via ExcluiDe"}
            << QString();
    }
    void formas() {
        QFETCH(QStringList, fontes);
        QFETCH(QStringList, migracoes);
        QFETCH(QStringList, escritas);
        QFETCH(QString, ilegivel);
        QList<Fonte> f;
        for (int i = 0; i + 1 < fontes.size(); i += 2)
            f.append(fonteDe(fontes.at(i), fontes.at(i + 1)));
        QMap<QString, QString> m;
        for (int i = 0; i + 1 < migracoes.size(); i += 2)
            m.insert(migracoes.at(i), migracoes.at(i + 1));
        QStringList ilegiveis;
        const Inventario inv = inventario(f, leMigracoes(m), ilegiveis);
        QStringList achadas;
        for (auto it = inv.constBegin(); it != inv.constEnd(); ++it)
            achadas
                << QStringLiteral("%1 | %2 | %3").arg(it.key().arquivo, it.key().funcao, it.key().operacao);
        for (const QString& e : escritas)
            QVERIFY2(achadas.contains(e),
                     qPrintable(e + QStringLiteral(" not in: ") + achadas.join(QStringLiteral("; "))));
        if (ilegivel.isEmpty()) {
            QVERIFY2(ilegiveis.isEmpty(), qPrintable(ilegiveis.join(QStringLiteral("; "))));
        } else {
            QCOMPARE(ilegiveis.size(), 1);
            QVERIFY2(ilegiveis.first().startsWith(ilegivel), qPrintable(ilegiveis.first()));
        }
    }

    // A delete whose note says its table's rows are only ever added and deleted compares nothing but the
    // row's presence only while no line of the list changes a row of that table.
    void exclusaoIsentaDeComparar_data() {
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<bool>("isenta");
        const QString exclui =
            QStringLiteral("x/Faltas.cpp | ExcluiFalta | DELETE faltas | mostrada | by code "
                           "(these rows are only ever added and deleted)");
        QTest::newRow("nada a altera") << QStringList{exclui} << true;
        QTest::newRow("outra linha a altera")
            << QStringList{exclui, "x/Faltas.cpp | Recalcula | UPDATE faltas | derivada | the balances"}
            << false;
        QTest::newRow("uma inserção que atualiza")
            << QStringList{exclui, "x/Faltas.cpp | Grava | UPSERT faltas | nova | by key"} << false;
        QTest::newRow("outra tabela alterada")
            << QStringList{exclui, "x/Faltas.cpp | Recalcula | UPDATE saldos | derivada | the balances"}
            << true;
        QTest::newRow("sem a nota")
            << QStringList{"x/Faltas.cpp | ExcluiFalta | DELETE faltas | mostrada | by code"} << false;
    }
    void exclusaoIsentaDeComparar() {
        QFETCH(QStringList, lista);
        QFETCH(bool, isenta);
        QStringList erros;
        const QList<Linha> linhas = linhasDaLista(lista.join(QLatin1Char('\n')), erros);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QStringLiteral("; "))));
        QCOMPARE(soIncluidaEExcluida(linhas.first(), tabelasAtualizadas(linhas)), isenta);
    }

    // A line's class against its function's code: "mostrada" and "dependencias" compare the row the
    // screen loaded (ConfereCarregado, or a function that calls it, the writer's included, or refuse in
    // the words of a row changed or deleted elsewhere); "nomeados" confirms the rows it names
    // (Referencias::confere, in the function, a function it calls, or every caller of its file before
    // it calls it).
    void classes() {
        const QString texto = leArquivo(kFonte + QLatin1Char('/') + kLista);
        QStringList erros;
        const QList<Linha> linhas = linhasDaLista(texto, erros);
        const QList<Fonte> fontes = fontesDe(kFonte + QStringLiteral("/src"));
        const Alcance alcance = alcanceDasFuncoes(fontes);
        // The columns of each table that name a record.
        QHash<QString, QSet<QString>> referencias;
        for (const Referencias::Referencia& r : Referencias::referencias())
            for (const QString& c : r.colunas)
                referencias[r.tabela].insert(c.toLower());
        // The statements of each file and function, to read the columns a line's own statement sets.
        QHash<QString, QStringList> comandos;
        for (const Fonte& f : fontes)
            for (const FontesSql::Texto& t : FontesSql::textosSql(f.texto))
                for (const QString& funcao : funcoesDoComando(f, t.posicao))
                    comandos[f.arquivo + QLatin1Char('\n') + funcao] << t.sql;
        static const QRegularExpression diz(
            QStringLiteral("not confirmed|unconfirmed|unchecked|not checked|names nothing|naming nothing|"
                           "names no |confirms none|left as (typed|stored|it came)"),
            QRegularExpression::CaseInsensitiveOption);
        const QSet<QString> atualizadas = tabelasAtualizadas(linhas);
        for (const Linha& l : linhas) {
            if (l.escrita.arquivo.startsWith(QLatin1String("db/")))
                continue; // a trigger's: no function of src/
            const QString chave = l.escrita.arquivo + QLatin1Char('\n') + l.escrita.funcao;
            const QString onde = QStringLiteral("%1:%2").arg(kLista).arg(l.numero);
            const QString linha = textoDaLinha(l.escrita, l.quantidade, l.classe, l.nota);
            // (A row that is only ever added and deleted is as shown while it is there: its delete
            // compares nothing but its presence, and its note says so. A table some line of the list
            // updates is no such table, whatever the note says.)
            if ((l.classe == QLatin1String("mostrada") || l.classe == QLatin1String("dependencias")) &&
                !alcance.compara.contains(chave) && !soIncluidaEExcluida(l, atualizadas))
                erros << QStringLiteral("%1 is classed %2, but %3 compares no row with the row the screen "
                                        "loaded (ConfereCarregado, MesmoValorLido), nor does a function it "
                                        "calls:\n    %4")
                             .arg(onde, l.classe, l.escrita.funcao, linha);
            if (l.classe == QLatin1String("nomeados") && !alcance.confirma.contains(chave))
                erros << QStringLiteral("%1 is classed nomeados, but %2 confirms no row it names "
                                        "(Referencias::confere), nor does a function it calls:\n    %3")
                             .arg(onde, l.escrita.funcao, linha);
            const QString operacao = l.escrita.operacao.section(QLatin1Char(' '), 0, 0);
            const QString tabela = l.escrita.operacao.section(QLatin1Char(' '), 1, 1);
            static const QStringList gravam = {QStringLiteral("INSERT"), QStringLiteral("UPSERT"),
                                               QStringLiteral("REPLACE"), QStringLiteral("UPDATE"),
                                               QStringLiteral("LOAD")};
            static const QStringList confereNada = {QStringLiteral("mostrada"),
                                                    QStringLiteral("dependencias"), QStringLiteral("nova"),
                                                    QStringLiteral("lote")};
            if (!gravam.contains(operacao) || !referencias.contains(tabela) ||
                !confereNada.contains(l.classe) || alcance.confirma.contains(chave) ||
                diz.match(l.nota).hasMatch())
                continue;
            // A statement of its own that sets no column naming a record leaves none.
            if (!l.escrita.operacao.contains(QLatin1String(" via "))) {
                bool nomeia = false;
                bool lido = false;
                for (const QString& sql : comandos.value(chave))
                    for (const QString& c : colunasGravadas(sql, tabela)) {
                        lido = true;
                        nomeia = nomeia || referencias.value(tabela).contains(c);
                    }
                if (lido && !nomeia)
                    continue;
            }
            erros << QStringLiteral("%1 writes %2, whose rows name declared records, and confirms none of "
                                    "them: confirm them (Referencias::confere) or say in the note which it "
                                    "leaves not confirmed and why:\n    %3")
                         .arg(onde, tabela, linha);
        }
        for (const QString& e : erros)
            qWarning().noquote() << e;
        QVERIFY2(erros.isEmpty(), qPrintable(QStringLiteral("%1 found, listed above").arg(erros.size())));
    }

    // The list against src/.
    void lista() {
        const QString texto = leArquivo(kFonte + QLatin1Char('/') + kLista);
        QVERIFY2(!texto.isEmpty(), qPrintable(kFonte + QLatin1Char('/') + kLista));
        QStringList erros;
        const QList<Linha> linhas = linhasDaLista(texto, erros);
        QStringList ilegiveis;
        const Inventario inv = inventario(fontesDe(kFonte + QStringLiteral("/src")),
                                          leMigracoes(kFonte + QStringLiteral("/db/migrations")), ilegiveis);
        for (const QString& i : ilegiveis) // a statement the list cannot read fails it
            erros << QStringLiteral("%1 (the list cannot read it)").arg(i);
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

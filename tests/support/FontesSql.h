#pragma once
// The SQL of the program's sources, read without building them: the string literals of a C++ source
// (adjacent ones and ones joined by "+" read as one statement), the tables a statement inserts into,
// changes or deletes from (what is inside parentheses, a subquery, is read and not written), the function
// each statement or call sits in, and the calls a function makes. tst_escritores holds the money tables to
// their writers with it; tst_escritas holds every write of src/ to the list of writes (docs/escritas.txt).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace FontesSql {

// One SQL text found in a source file: the literals it is joined from, the line it starts on and the
// place of its first quote in the file.
struct Texto {
    QString sql;
    int linha = 0;
    qsizetype posicao = 0;
};

// The string literals of a C++ source, comments and character literals left out; adjacent literals,
// and literals joined by "+" (QStringLiteral("a") + QStringLiteral("b")), read as one text.
QList<Texto> textosSql(const QString& fonte);

// The text with what is inside parentheses left out: a subquery is read, not written.
QString semSubconsultas(const QString& trecho);

// The tables of `tabelas` that the SQL text writes: the table an INSERT or REPLACE goes into, the
// tables an UPDATE names before its SET, the tables a DELETE names before its WHERE, the table a
// TRUNCATE empties. Subqueries are left out.
//
// A statement whose table is put in when it runs ("UPDATE %1 SET ...") writes each table of `tabelas`
// that `nomeadas` holds: the tables its file names in literals of their own, which is where such a name
// comes from.
QStringList tabelasEscritas(const QString& sql, const QStringList& tabelas, const QStringList& nomeadas = {});

// Each statement of a source file with the tables of `tabelas` it writes (none: left out).
QList<QPair<Texto, QStringList>> escritasDaFonte(const QString& fonte, const QStringList& tabelas);

// --- Every write, whatever its table.

// What one statement writes: the operation ("INSERT", "UPSERT" for an insert that updates the row of
// the same key, "REPLACE", "UPDATE", "DELETE", "TRUNCATE", "LOAD" for a file loaded) and the table, in lower
// case; "*" for a table put in when the statement runs ("UPDATE %1 SET ...").
struct Alvo {
    QString operacao;
    QString tabela;
    bool operator==(const Alvo& o) const { return operacao == o.operacao && tabela == o.tabela; }
};

// The tables an SQL text writes, each once, in the order it names them: the table an INSERT or REPLACE
// goes into, the tables whose columns an UPDATE sets, the tables a DELETE deletes rows of, the table a
// TRUNCATE empties. A table a subquery or a join only reads is not written.
QList<Alvo> alvosDoComando(const QString& sql);

// The source with its comments, its preprocessor lines and the contents of its string and character
// literals blanked (quotes and line breaks kept): the same length, so a place in one is the place in
// the other.
QString soCodigo(const QString& fonte);

// A function defined in a source and where its body lies (from its opening brace to its closing one).
// Its name is as the definition writes it ("TFrmPagar::grava", "GravaDocPagar"), a function defined
// inside a class's braces named with the class ("Modelo::dados"); a lambda is part of the function it is
// written in. A declaration at namespace scope with an initialiser (`const QString kSql = ...;`) is
// given too, under the name it declares, so that a statement kept in a constant has a place.
struct Funcao {
    QString nome;
    qsizetype inicio = 0;
    qsizetype fim = 0;
    bool constante = false; // a declaration with an initialiser, not a function
};
QList<Funcao> funcoesDaFonte(const QString& codigo);

// The name of the function (or constant) `funcoes` places `posicao` in; empty outside them all.
QString funcaoEm(const QList<Funcao>& funcoes, qsizetype posicao);

// A call written in a function's body: the name called (unqualified: "chama" for Sql::chama), whether it
// is a member's (`x.f(`, `p->f(`), the place of the name, its line and its first argument as written
// (trimmed).
struct Chamada {
    QString nome;
    bool membro = false;
    qsizetype posicao = 0;
    int linha = 0;
    QString primeiroArgumento;
};
QList<Chamada> chamadasDaFonte(const QString& fonte, const QString& codigo, const QList<Funcao>& funcoes);

// The text of a string literal an argument is (`"x"`, `QStringLiteral("x")`, `QLatin1String("x")`),
// or empty when it is no literal.
QString literalDoArgumento(const QString& argumento);

// The line of `posicao` in `texto` (the first is 1).
int linhaDe(const QString& texto, qsizetype posicao);

} // namespace FontesSql

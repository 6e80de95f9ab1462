/*
 * Reads C++ source as text, with regular expressions and character scans rather than a parser, to
 * find the SQL it holds and what that SQL writes. textosSql gathers the string literals, joining
 * the pieces that make one statement. tabelasEscritas, escritasDaFonte and alvosDoComando find the
 * tables written by INSERT, REPLACE, UPDATE, DELETE, TRUNCATE and LOAD statements. soCodigo blanks
 * comments, literal contents and preprocessor lines while keeping every offset and line break, so
 * that funcoesDaFonte can follow braces over its result, funcaoEm can name the function around an
 * offset, and chamadasDaFonte can read call arguments from the original text at the same offsets.
 */
#include "FontesSql.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace FontesSql {

namespace {

// Code between two literals that keeps them one statement: nothing, or a "+" that joins the next
// literal (QStringLiteral("a") + QStringLiteral("b"), "a" + x + "b" is not joined).
bool juntaLiterais(const QString& entre) {
    // The whole text between the literals must match: either only blanks, or one wrapper's closing
    // parenthesis, a plus and the next wrapper's opening. After QStringLiteral("a") the code up to
    // the next literal is `) + QStringLiteral(`, which joins. Between "a" "b" there is a blank,
    // which joins. Plain "a" + "b" leaves ` + ` with no parenthesis, so it does not join.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\)\\s*\\+\\s*(QStringLiteral|QLatin1String|QString)\\s*\\(\\s*)?$"));
    return re.match(entre).hasMatch();
}

bool nomeia(const QString& trecho, const QString& tabela) {
    // True when `tabela` stands in `trecho` as a whole word, in any case, with or without
    // backticks. A name right after a dot, as in outra.seguros, does not count, nor does a mere
    // prefix, as seguros within seguros_clientes.
    return QRegularExpression(QStringLiteral("(^|[^\\w.])`?") + tabela + QStringLiteral("`?($|[^\\w])"),
                              QRegularExpression::CaseInsensitiveOption)
        .match(trecho)
        .hasMatch();
}

bool ehIdentificador(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A table's name as a statement writes it: quotes and a database's name taken off, lower case; "*" for
// one put in when the statement runs.
QString nomeDaTabela(QString nome) {
    // From "`Base`.`Seguros`" the backticks go, then everything up to the last dot, leaving
    // "seguros"; a placeholder such as "%1" gives "*".
    nome.remove(QLatin1Char('`'));
    if (nome.startsWith(QLatin1Char('%')))
        return QStringLiteral("*");
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0)
        nome = nome.mid(ponto + 1);
    return nome.toLower();
}

// The parts of `texto` separated by `separador` outside parentheses.
QStringList partesNoNivel(const QString& texto, QChar separador) {
    // An extra ')' never takes the level below zero. "a = f(1, 2), b = 3" split at ',' gives "a =
    // f(1, 2)" and " b = 3", with blanks kept; an empty text gives one empty part.
    QStringList r;
    int nivel = 0;
    QString atual;
    for (const QChar c : texto) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            nivel = std::max(0, nivel - 1);
        if (c == separador && nivel == 0) {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    r << atual;
    return r;
}

// The tables of a list of table references ("conta_produtor C JOIN seguros S ON ...", "a, b"), each with
// its alias (the table's own name when it has none), in the order they are named.
QList<QPair<QString, QString>> tabelasReferidas(const QString& referencias) {
    static const QRegularExpression juncao(
        QStringLiteral("\\b(?:(?:NATURAL\\s+)?(?:(?:LEFT|RIGHT)(?:\\s+OUTER)?\\s+|INNER\\s+|CROSS\\s+)?JOIN|"
                       "STRAIGHT_JOIN)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression condicao(QStringLiteral("\\b(ON|USING)\\b.*$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression palavra(QStringLiteral("`?[\\w%.]+`?"));
    static const QSet<QString> naoAlias = {QStringLiteral("FORCE"),  QStringLiteral("USE"),
                                           QStringLiteral("IGNORE"), QStringLiteral("INDEX"),
                                           QStringLiteral("KEY"),    QStringLiteral("LOW_PRIORITY")};
    QList<QPair<QString, QString>> r;
    // Subqueries and index hint lists are dropped first, so their commas and names are not read as
    // tables; then each join keyword becomes a comma. "conta_produtor C JOIN seguros S ON C.a =
    // S.a" gives (conta_produtor, c), and then, once its ON clause is cut, (seguros, s).
    QString texto = semSubconsultas(referencias);
    texto.replace(juncao, QStringLiteral(","));
    for (QString parte : texto.split(QLatin1Char(','))) {
        parte.remove(condicao);
        QStringList palavras;
        for (auto it = palavra.globalMatch(parte); it.hasNext();)
            palavras << it.next().captured(0);
        while (!palavras.isEmpty() && naoAlias.contains(palavras.first().toUpper()))
            palavras.removeFirst(); // LOW_PRIORITY before the first table
        if (palavras.isEmpty())
            continue;
        const QString tabela = nomeDaTabela(palavras.at(0));
        QString alias = tabela;
        // The alias is the second word, or the third after AS, unless that word is a hint. In "t
        // FORCE INDEX (i)" the "(i)" is already gone and FORCE is rejected, so t stays its own
        // alias.
        if (palavras.size() > 1) {
            const int i = palavras.at(1).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 ? 2 : 1;
            if (i < palavras.size() && !naoAlias.contains(palavras.at(i).toUpper()))
                alias = palavras.at(i);
        }
        r.append({tabela, alias.remove(QLatin1Char('`')).toLower()});
    }
    return r;
}

void acrescenta(QList<Alvo>& r, const QString& operacao, const QString& tabela) {
    const Alvo a{operacao, tabela};
    // A target with no table is dropped, and one equal to a listed target is not added again, so
    // the list keeps the order in which each target was first found.
    if (!tabela.isEmpty() && !r.contains(a))
        r.append(a);
}

// The blanked form of a literal or comment from `de` to `ate` (exclusive), line breaks kept.
void apaga(QString& r, qsizetype de, qsizetype ate) {
    // Characters are replaced by spaces, never removed, so offsets and line numbers in the result
    // stay those of the source.
    for (qsizetype k = de; k < ate && k < r.size(); ++k)
        if (r.at(k) != QLatin1Char('\n'))
            r[k] = QLatin1Char(' ');
}

// The words that are no function's name before a "(".
const QSet<QString>& palavrasReservadas() {
    // Shared by parenteseDaFuncao and chamadasDaFonte, so that "if (", "sizeof(" or "return (" is
    // taken neither for a function's head nor for a call.
    static const QSet<QString> p = {
        QStringLiteral("if"),           QStringLiteral("for"),           QStringLiteral("while"),
        QStringLiteral("switch"),       QStringLiteral("return"),        QStringLiteral("sizeof"),
        QStringLiteral("catch"),        QStringLiteral("decltype"),      QStringLiteral("noexcept"),
        QStringLiteral("alignas"),      QStringLiteral("alignof"),       QStringLiteral("static_assert"),
        QStringLiteral("throw"),        QStringLiteral("__attribute__"), QStringLiteral("typeid"),
        QStringLiteral("static_cast"),  QStringLiteral("const_cast"),    QStringLiteral("reinterpret_cast"),
        QStringLiteral("dynamic_cast"), QStringLiteral("delete"),        QStringLiteral("new"),
        QStringLiteral("do"),           QStringLiteral("else"),          QStringLiteral("case")};
    return p;
}

// The place of the first "(" in `cabeca` outside parentheses, angle brackets left alone, that follows a
// name which may be a function's; -1 when there is none.
qsizetype parenteseDaFuncao(const QString& cabeca) {
    int nivel = 0;
    for (qsizetype i = 0; i < cabeca.size(); ++i) {
        const QChar c = cabeca.at(i);
        if (c == QLatin1Char('(')) {
            if (nivel == 0) {
                qsizetype j = i;
                while (j > 0 && cabeca.at(j - 1).isSpace())
                    --j;
                qsizetype k = j;
                while (k > 0 && ehIdentificador(cabeca.at(k - 1)))
                    --k;
                // At least one identifier character must come right before the parenthesis, with
                // blanks allowed between, and it must not be a keyword. In "decltype(x) f(int)"
                // the first parenthesis is passed over and the one after f is returned.
                if (k < j && !palavrasReservadas().contains(cabeca.mid(k, j - k)))
                    return i;
            }
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            nivel = std::max(0, nivel - 1);
        }
    }
    return -1;
}

// The name written before `ate` in `cabeca`: an identifier with the qualifications before it
// ("TFrmPagar::grava", "~Modelo", "operator==").
QString nomeAntes(const QString& cabeca, qsizetype ate) {
    qsizetype j = ate;
    while (j > 0 && cabeca.at(j - 1).isSpace())
        --j;
    const qsizetype fim = j;
    // Identifier characters and '~' are taken, and a "::" before them lets the walk go on. From
    // the end of "void TFrmPagar::grava" it takes grava, then "::", then TFrmPagar, and stops at
    // the blank.
    for (;;) {
        while (j > 0 && (ehIdentificador(cabeca.at(j - 1)) || cabeca.at(j - 1) == QLatin1Char('~')))
            --j;
        if (j >= 2 && cabeca.at(j - 1) == QLatin1Char(':') && cabeca.at(j - 2) == QLatin1Char(':'))
            j -= 2;
        else
            break;
    }
    return cabeca.mid(j, fim - j).trimmed();
}

// Where the parameters' ")" is followed by a constructor's ":" (not "::") in `cabeca`; -1 when none.
qsizetype doisPontosDoConstrutor(const QString& cabeca) {
    int nivel = 0;
    bool fechou = false;
    for (qsizetype i = 0; i < cabeca.size(); ++i) {
        const QChar c = cabeca.at(i);
        if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            nivel = std::max(0, nivel - 1);
            // A ':' counts only once some ')' has brought the level back to zero. So the "::" of
            // "A::A" and the ':' of "class D : public B" are not returned, while in "A::A(int x) :
            // m(x)" the ':' after the parameters is.
            fechou = fechou || nivel == 0;
        } else if (c == QLatin1Char(':') && nivel == 0 && fechou) {
            const bool dobro = (i + 1 < cabeca.size() && cabeca.at(i + 1) == QLatin1Char(':')) ||
                               (i > 0 && cabeca.at(i - 1) == QLatin1Char(':'));
            if (!dobro)
                return i;
        }
    }
    return -1;
}

// The place of the first "=" of `cabeca` outside parentheses that gives a value (not "==", "<=", ">=",
// "!=", nor an operator's name); -1 when none.
qsizetype igualDaDeclaracao(const QString& cabeca) {
    int nivel = 0;
    for (qsizetype i = 0; i < cabeca.size(); ++i) {
        const QChar c = cabeca.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++nivel;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            nivel = std::max(0, nivel - 1);
        else if (c == QLatin1Char('=') && nivel == 0) {
            const QChar antes = i > 0 ? cabeca.at(i - 1) : QChar();
            const QChar depois = i + 1 < cabeca.size() ? cabeca.at(i + 1) : QChar();
            // For "==" both characters are skipped; for "<=", ">=" and "!=" the '=' is seen with
            // the sign before it and skipped. In "const QString kSql = QStringLiteral(...)" the
            // '=' after kSql is returned; in "bool operator==(const A&)" no '=' is.
            if (depois == QLatin1Char('=') || QStringLiteral("=!<>").contains(antes)) {
                ++i;
                continue;
            }
            if (cabeca.left(i).trimmed().endsWith(QLatin1String("operator")))
                continue;
            return i;
        }
    }
    return -1;
}

// `cabeca` with a template's head ("template <class F>") blanked.
QString semModelo(QString cabeca) {
    static const QRegularExpression modelo(QStringLiteral("\\btemplate\\s*<"));
    const auto m = modelo.match(cabeca);
    if (!m.hasMatch())
        return cabeca;
    int nivel = 0;
    // The scan starts on the '<' itself, so it sets the level to one. When the matching '>' brings
    // it back to zero, everything from "template" through that '>' turns to spaces. With no
    // closing '>' the head comes back unchanged, and only the first template head is blanked.
    for (qsizetype i = m.capturedEnd() - 1; i < cabeca.size(); ++i) {
        if (cabeca.at(i) == QLatin1Char('<'))
            ++nivel;
        else if (cabeca.at(i) == QLatin1Char('>') && --nivel == 0) {
            for (qsizetype k = m.capturedStart(); k <= i; ++k)
                cabeca[k] = QLatin1Char(' ');
            break;
        }
    }
    return cabeca;
}

// The name a declaration with an initialiser gives (`const QString kSql = ...`, `QStringList k{...}`):
// the last identifier before its "=" (or before its end).
QString nomeDaDeclaracao(const QString& cabeca) {
    const qsizetype igual = igualDaDeclaracao(cabeca);
    QString antes = igual < 0 ? cabeca : cabeca.left(igual);
    // A trailing array bound is cut before the name is read, so "const char* k[] = {...}" gives k.
    // With no '=', as in "QStringList k" before its brace, the last identifier of the whole head
    // is taken.
    static const QRegularExpression colchetes(QStringLiteral("\\[[^\\]]*\\]\\s*$"));
    antes.remove(colchetes);
    return nomeAntes(antes, antes.size());
}

} // namespace

QList<Texto> textosSql(const QString& fonte) {
    QList<Texto> r;
    QString entre; // code since the last literal
    // False only until the first literal, so the first literal always starts a statement of its
    // own.
    bool aberto = false;
    int linha = 1;
    const int n = fonte.size();
    int i = 0;
    // Moves i up to `ate` and counts each line break it passes, so `linha` stays the line of
    // position i whichever branch skips ahead.
    auto avanca = [&](int ate) {
        for (; i < ate && i < n; ++i)
            if (fonte.at(i) == QLatin1Char('\n'))
                ++linha;
    };
    while (i < n) {
        const QChar c = fonte.at(i);
        const QChar prox = i + 1 < n ? fonte.at(i + 1) : QChar();
        // Comments are skipped without adding to `entre`, so a statement split into pieces with a
        // comment between them still joins.
        if (c == QLatin1Char('/') && prox == QLatin1Char('/')) {
            const int fim = fonte.indexOf(QLatin1Char('\n'), i);
            avanca(fim < 0 ? n : fim);
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            const int fim = fonte.indexOf(QStringLiteral("*/"), i + 2);
            avanca(fim < 0 ? n : fim + 2);
        } else if (c == QLatin1Char('\'') && !(i > 0 && fonte.at(i - 1).isDigit())) {
            int j = i + 1;
            while (j < n && fonte.at(j) != QLatin1Char('\'') && fonte.at(j) != QLatin1Char('\n'))
                j += fonte.at(j) == QLatin1Char('\\') ? 2 : 1;
            avanca(j + 1);
            entre += QLatin1Char('x');
        } else if (c == QLatin1Char('"')) {
            QString conteudo;
            const int inicio = linha;
            const int posicao = i;
            // For a raw literal R"delim(...)delim", the text runs from the first '(' to the first
            // ")delim"" after it, or to the end of the source when there is none.
            if (i > 0 && fonte.at(i - 1) == QLatin1Char('R')) {
                const int abre = fonte.indexOf(QLatin1Char('('), i);
                const QString fecho = QLatin1Char(')') + fonte.mid(i + 1, abre - i - 1) + QLatin1Char('"');
                const int fim = fonte.indexOf(fecho, abre);
                conteudo = fonte.mid(abre + 1, (fim < 0 ? n : fim) - abre - 1);
                avanca(fim < 0 ? n : fim + fecho.size());
            } else {
                // A backslash steps over the next character, so an escaped quote does not end the
                // literal; a line break ends an unterminated one.
                int j = i + 1;
                while (j < n && fonte.at(j) != QLatin1Char('"') && fonte.at(j) != QLatin1Char('\n')) {
                    conteudo += fonte.at(j);
                    j += fonte.at(j) == QLatin1Char('\\') ? 2 : 1;
                }
                avanca(j + 1);
            }
            // A joined piece adds its text to the statement before it, and that statement keeps
            // the line and offset of its first piece.
            if (aberto && juntaLiterais(entre))
                r.last().sql += conteudo;
            else
                r.append({conteudo, inicio, posicao});
            aberto = true;
            entre.clear();
        } else {
            entre += c;
            avanca(i + 1);
        }
    }
    return r;
}

// Each parenthesised part is dropped with its parentheses, nested ones included: "UPDATE t SET a =
// (SELECT b FROM u)" gives "UPDATE t SET a = ".
QString semSubconsultas(const QString& trecho) {
    QString r;
    int nivel = 0;
    for (const QChar c : trecho) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            nivel = std::max(0, nivel - 1);
        else if (nivel == 0)
            r += c;
    }
    return r;
}

QStringList tabelasEscritas(const QString& sql, const QStringList& tabelas, const QStringList& nomeadas) {
    static const QRegularExpression insere(
        QStringLiteral("\\b(INSERT|REPLACE)(\\s+(LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE))*(\\s+INTO)?\\s+"
                       "(`?\\w+`?|%\\d)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcador(QStringLiteral("(^|\\s)%\\d"));
    static const QRegularExpression altera(
        QStringLiteral("(?<!KEY\\s)(?<!FOR\\s)\\bUPDATE\\b([^;]*?)\\bSET\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression exclui(QStringLiteral("\\bDELETE\\b([^;]*?)(\\bWHERE\\b|;|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esvazia(QStringLiteral("\\bTRUNCATE(\\s+TABLE)?\\s+(`?\\w+`?)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Each match yields a piece where a written table may stand: the name after INSERT or REPLACE,
    // everything between UPDATE and SET, everything from DELETE to WHERE or the end, and the name
    // after TRUNCATE. The lookbehinds keep "ON DUPLICATE KEY UPDATE" and "FOR UPDATE" from being
    // read as UPDATE statements.
    QStringList trechos;
    for (auto it = insere.globalMatch(sql); it.hasNext();)
        trechos << it.next().captured(5);
    for (auto it = altera.globalMatch(sql); it.hasNext();)
        trechos << semSubconsultas(it.next().captured(1));
    for (auto it = exclui.globalMatch(sql); it.hasNext();)
        trechos << semSubconsultas(it.next().captured(1));
    for (auto it = esvazia.globalMatch(sql); it.hasNext();)
        trechos << it.next().captured(2);
    QStringList r;
    for (const QString& tabela : tabelas)
        for (const QString& t : trechos)
            if (nomeia(t, tabela) || (nomeadas.contains(tabela) && marcador.match(t).hasMatch())) {
                r << tabela;
                break;
            }
    return r;
}

QList<QPair<Texto, QStringList>> escritasDaFonte(const QString& fonte, const QStringList& tabelas) {
    const QList<Texto> textos = textosSql(fonte);
    QStringList nomeadas;
    // These are literals whose whole trimmed text is a known table's name, as
    // QStringLiteral("seguros") given to arg(). Any statement of the file with a placeholder is
    // then counted as writing each of them.
    for (const Texto& t : textos)
        if (tabelas.contains(t.sql.trimmed()))
            nomeadas << t.sql.trimmed();
    QList<QPair<Texto, QStringList>> r;
    for (const Texto& t : textos) {
        const QStringList escritas = tabelasEscritas(t.sql, tabelas, nomeadas);
        if (!escritas.isEmpty())
            r.append({t, escritas});
    }
    return r;
}

QList<Alvo> alvosDoComando(const QString& sql) {
    static const QRegularExpression insere(
        QStringLiteral("\\b(INSERT|REPLACE)((?:\\s+(?:LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE))*)\\s+"
                       "(INTO\\s+)?(`?[\\w.]+`?|%\\d)([^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression duplicada(QStringLiteral("\\bON\\s+DUPLICATE\\s+KEY\\s+UPDATE\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression altera(
        QStringLiteral(
            "(?<!KEY\\s)(?<!FOR\\s)\\bUPDATE\\b([^;]*?)\\bSET\\b([^;]*?)(?=\\bWHERE\\b|\\bORDER\\s+BY\\b|"
            "\\bLIMIT\\b|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression exclui(
        QStringLiteral("\\bDELETE\\b((?:\\s+(?:LOW_PRIORITY|QUICK|IGNORE))*)([^;]*?)\\bFROM\\b([^;]*?)"
                       "(?=\\bWHERE\\b|\\bORDER\\s+BY\\b|\\bLIMIT\\b|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esvazia(QStringLiteral("\\bTRUNCATE(\\s+TABLE)?\\s+(`?[\\w.]+`?|%\\d)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alias(QStringLiteral("^\\s*`?(\\w+)`?\\s*\\.\\s*`?\\w+`?\\s*$"));
    // Where each statement starts, so that what follows one is not read as its clause.
    QList<QPair<qsizetype, QList<Alvo>>> achados;
    for (auto it = insere.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        // An INSERT needs INTO or a table right after it: "Insert para incluir" is no statement, nor a
        // REPLACE( function.
        if (m.captured(3).isEmpty() && m.captured(2).trimmed().isEmpty() &&
            !m.captured(5).trimmed().startsWith(QLatin1Char('(')) &&
            !m.captured(5).trimmed().startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive) &&
            !m.captured(5).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
            !m.captured(5).trimmed().startsWith(QLatin1String("SET"), Qt::CaseInsensitive))
            continue;
        if (m.captured(4).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0)
            continue; // LOAD DATA's "REPLACE INTO TABLE", read below
        // An INSERT followed by ON DUPLICATE KEY UPDATE in the same statement becomes UPSERT. That
        // UPDATE is not found again below, because the UPDATE pattern skips "KEY UPDATE".
        const QString op = m.captured(1).toUpper() == QLatin1String("REPLACE") ? QStringLiteral("REPLACE")
                           : duplicada.match(m.captured(5)).hasMatch()         ? QStringLiteral("UPSERT")
                                                                               : QStringLiteral("INSERT");
        achados.append({m.capturedStart(), {{op, nomeDaTabela(m.captured(4))}}});
    }
    for (auto it = altera.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const auto tabelas = tabelasReferidas(m.captured(1));
        if (tabelas.isEmpty())
            continue;
        QList<Alvo> alvos;
        // Each top-level assignment is traced to its table through the qualifier before its '='.
        // An unqualified column, or a qualifier matching no alias, goes to the first table.
        // "UPDATE seguros S JOIN clientes C ON S.c = C.c SET C.email = ?, S.x = 1" gives UPDATE
        // clientes, then UPDATE seguros.
        for (const QString& atribuicao : partesNoNivel(m.captured(2), QLatin1Char(','))) {
            const qsizetype igual = atribuicao.indexOf(QLatin1Char('='));
            if (igual < 0)
                continue;
            const auto a = alias.match(atribuicao.left(igual));
            QString tabela = tabelas.first().first;
            if (a.hasMatch())
                for (const auto& [t, al] : tabelas)
                    if (al == a.captured(1).toLower())
                        tabela = t;
            acrescenta(alvos, QStringLiteral("UPDATE"), tabela);
        }
        if (alvos.isEmpty()) // assignments put in when it runs ("SET %2")
            acrescenta(alvos, QStringLiteral("UPDATE"), tabelas.first().first);
        achados.append({m.capturedStart(), alvos});
    }
    for (auto it = exclui.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const auto tabelas = tabelasReferidas(m.captured(3));
        if (tabelas.isEmpty())
            continue;
        QList<Alvo> alvos;
        // The names between DELETE and FROM are a multi-table delete's targets, each an alias or a
        // table: "DELETE S FROM seguros S JOIN clientes C ON ..." deletes from seguros only.
        const QStringList apagadas =
            semSubconsultas(m.captured(2)).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString apagada : apagadas) {
            apagada = nomeDaTabela(apagada.trimmed());
            // In "DELETE FROM t" the part before FROM is a lone blank. It trims to nothing and is
            // skipped, so the first table after FROM is taken below.
            if (apagada.isEmpty())
                continue;
            QString tabela = apagada;
            for (const auto& [t, al] : tabelas)
                if (al == apagada)
                    tabela = t;
            acrescenta(alvos, QStringLiteral("DELETE"), tabela);
        }
        if (alvos.isEmpty())
            acrescenta(alvos, QStringLiteral("DELETE"), tabelas.first().first);
        achados.append({m.capturedStart(), alvos});
    }
    for (auto it = esvazia.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        achados.append({m.capturedStart(), {{QStringLiteral("TRUNCATE"), nomeDaTabela(m.captured(2))}}});
    }
    // A file loaded into a table (LOAD DATA ... INTO TABLE t, LOAD XML ... INTO TABLE t).
    static const QRegularExpression carrega(
        QStringLiteral("\\bLOAD\\s+(?:DATA|XML)\\b[^;]*?\\bINTO\\s+TABLE(?:\\s+(`?[\\w.]+`?|%\\d)|\\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = carrega.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString tabela = m.captured(1).isEmpty() ? QStringLiteral("*") : nomeDaTabela(m.captured(1));
        achados.append({m.capturedStart(), {{QStringLiteral("LOAD"), tabela}}});
    }
    // A statement whose table is joined to the text when it runs ("DELETE FROM " + tabela, "UPDATE " +
    // tabela + ...): a table given then, as "%1" is. (A bare keyword, "UPDATE", names no statement.)
    static const QRegularExpression semTabela(
        QStringLiteral("\\b(?:(?:(INSERT|REPLACE)(?:\\s+IGNORE)?\\s+INTO|(DELETE)\\s+FROM)\\s*|"
                       "(?:(?<!FOR\\s)(?<!KEY\\s)(UPDATE)|(TRUNCATE)(?:\\s+TABLE)?)\\s+)$"),
        QRegularExpression::CaseInsensitiveOption);
    // This pattern is anchored at the end of the text, so a literal such as "DELETE FROM " that is
    // joined at run time to a table's name gives DELETE on "*". UPDATE and TRUNCATE need a
    // trailing blank. Only one of the four groups matches, so joining them gives the operation.
    if (const auto m = semTabela.match(sql); m.hasMatch()) {
        const QString op = m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
        achados.append({m.capturedStart(), {{op.toUpper(), QStringLiteral("*")}}});
    }
    // Findings of the different patterns are merged in the order their statements start in `sql`,
    // and each target is then listed once.
    std::sort(achados.begin(), achados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Alvo> r;
    for (const auto& [inicio, alvos] : achados)
        for (const Alvo& a : alvos)
            acrescenta(r, a.operacao, a.tabela);
    return r;
}

QString soCodigo(const QString& fonte) {
    // The result has the length of `fonte`. Quotes stay and only what lies between them turns to
    // spaces, so each offset in the result is the same place in `fonte`; chamadasDaFonte relies on
    // this.
    QString r = fonte;
    const qsizetype n = r.size();
    bool inicioDeLinha = true;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = r.at(i);
        const QChar prox = i + 1 < n ? r.at(i + 1) : QChar();
        if (c == QLatin1Char('\n')) {
            inicioDeLinha = true;
            continue;
        }
        if (inicioDeLinha && c == QLatin1Char('#')) { // a preprocessor line, with its continuations
            qsizetype j = i;
            // The line ends at the first line break not preceded by a backslash, so continued
            // macro lines are blanked as well.
            while (j < n && !(r.at(j) == QLatin1Char('\n') && r.at(j - 1) != QLatin1Char('\\')))
                ++j;
            apaga(r, i, j);
            i = j - 1;
            continue;
        }
        if (!c.isSpace())
            inicioDeLinha = false;
        if (c == QLatin1Char('/') && prox == QLatin1Char('/')) {
            qsizetype j = i;
            while (j < n && r.at(j) != QLatin1Char('\n'))
                ++j;
            apaga(r, i, j);
            i = j - 1;
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            qsizetype j = r.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            apaga(r, i, j);
            i = j - 1;
        } else if (c == QLatin1Char('\'') && !(i > 0 && r.at(i - 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < n && r.at(j) != QLatin1Char('\'') && r.at(j) != QLatin1Char('\n'))
                j += r.at(j) == QLatin1Char('\\') ? 2 : 1;
            apaga(r, i + 1, j);
            i = j;
        } else if (c == QLatin1Char('"')) {
            if (i > 0 && r.at(i - 1) == QLatin1Char('R')) {
                const qsizetype abre = r.indexOf(QLatin1Char('('), i);
                const QString fecho = QLatin1Char(')') + r.mid(i + 1, abre - i - 1) + QLatin1Char('"');
                qsizetype fim = r.indexOf(fecho, abre);
                fim = fim < 0 ? n : fim + fecho.size() - 1;
                apaga(r, i + 1, fim);
                i = fim;
            } else {
                qsizetype j = i + 1;
                while (j < n && r.at(j) != QLatin1Char('"') && r.at(j) != QLatin1Char('\n'))
                    j += r.at(j) == QLatin1Char('\\') ? 2 : 1;
                apaga(r, i + 1, j);
                i = j;
            }
        }
    }
    return r;
}

QList<Funcao> funcoesDaFonte(const QString& codigo) {
    // A stack of frames follows the braces. A named class adds its name to what is found inside
    // it. A body or data frame ends at its own closing brace with one entry in the result. A head
    // frame covers a brace inside a declaration's head. `inicioCabeca` marks where the current
    // head began: after the last ';', brace or access label.
    enum class Tipo { Escopo, Classe, Corpo, Dados, Cabeca };
    struct Quadro {
        Tipo tipo;
        QString nome;
        qsizetype inicio;
        qsizetype inicioCabeca; // of the scope around it, kept while a brace of a head is open
    };
    // On text blanked by soCodigo, extern "C" becomes extern followed by two quotes with a blank
    // between, which this pattern accepts.
    static const QRegularExpression escopo(QStringLiteral("\\bnamespace\\b|\\bextern\\s*\"\\s*\"\\s*$"));
    static const QRegularExpression classe(QStringLiteral("\\b(class|struct|union|enum)\\b"));
    static const QRegularExpression acesso(
        QStringLiteral("\\b(public|private|protected|signals|slots|Q_SIGNALS|Q_SLOTS)\\s*$"));
    static const QRegularExpression nomeDaClasse(
        QStringLiteral("\\b(?:class|struct|union|enum)\\s+(?:class\\s+|struct\\s+)?(\\w+)"));
    QList<Funcao> r;
    QList<Quadro> pilha;
    qsizetype inicioCabeca = 0;
    int interno = 0; // braces open inside a body
    auto nomeDasClasses = [&] {
        QString prefixo;
        for (const Quadro& q : pilha)
            if (q.tipo == Tipo::Classe && !q.nome.isEmpty())
                prefixo += q.nome + QStringLiteral("::");
        return prefixo;
    };
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo.at(i);
        const bool emCorpo =
            !pilha.isEmpty() && (pilha.last().tipo == Tipo::Corpo || pilha.last().tipo == Tipo::Dados);
        // Inside a body or an initialiser only braces are counted, so blocks and lambdas never
        // open frames of their own.
        if (emCorpo) {
            if (c == QLatin1Char('{')) {
                ++interno;
            } else if (c == QLatin1Char('}')) {
                if (interno > 0) {
                    --interno;
                } else {
                    // The brace that closes the frame at depth zero records it: a body from its
                    // '{', a data declaration from the start of its head, each up to this '}'.
                    const Quadro q = pilha.takeLast();
                    r.append({q.nome, q.inicio, i, q.tipo == Tipo::Dados});
                    inicioCabeca = i + 1;
                }
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            const QString cabeca = codigo.mid(inicioCabeca, i - inicioCabeca);
            // A declaration ended by ';' is recorded as data only when it has an assigning '=' and
            // a quote character. `const QString k = QStringLiteral("...");` qualifies; `int n =
            // 0;` does not.
            if (cabeca.contains(QLatin1Char('"')) && igualDaDeclaracao(cabeca) >= 0)
                r.append({nomeDasClasses() + nomeDaDeclaracao(cabeca), inicioCabeca, i, true});
            inicioCabeca = i + 1;
        } else if (c == QLatin1Char(':')) {
            const QString cabeca = codigo.mid(inicioCabeca, i - inicioCabeca);
            if (acesso.match(cabeca).hasMatch() && (i + 1 >= n || codigo.at(i + 1) != QLatin1Char(':')))
                inicioCabeca = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (pilha.isEmpty())
                continue;
            const Quadro q = pilha.takeLast();
            // Closing a head frame resumes the head that it interrupted, so in "A::A() : m{1},
            // n(2) {" the last brace still sees the whole constructor head.
            inicioCabeca = q.tipo == Tipo::Cabeca ? q.inicioCabeca : i + 1;
        } else if (c == QLatin1Char('{')) {
            const QString cabeca = codigo.mid(inicioCabeca, i - inicioCabeca);
            int nivel = 0;
            for (const QChar k : cabeca)
                nivel += k == QLatin1Char('(') ? 1 : k == QLatin1Char(')') ? -1 : 0;
            const qsizetype parentese = parenteseDaFuncao(cabeca);
            const qsizetype doisPontos = doisPontosDoConstrutor(cabeca);
            const QString aparado = cabeca.trimmed();
            const QChar ultimo = aparado.isEmpty() ? QChar() : aparado.back();
            const auto mClasse = classe.match(semModelo(cabeca));
            // An open parenthesis left in the head marks a brace that belongs to a default
            // argument. So does a constructor's ':' with a name or '>' just before the brace,
            // which marks a member initialiser such as m{1}.
            if (nivel > 0 || (doisPontos >= 0 && (ehIdentificador(ultimo) || ultimo == QLatin1Char('>')))) {
                // a brace inside a head: a default argument's, a member's initialiser
                pilha.append({Tipo::Cabeca, QString(), i, inicioCabeca});
                continue;
            }
            if (escopo.match(cabeca).hasMatch()) {
                pilha.append({Tipo::Escopo, QString(), i, inicioCabeca});
            } else if (igualDaDeclaracao(cabeca) >= 0) {
                // A head with an assigning '=' is data: "const QStringList k = {" records k,
                // qualified by the enclosing classes.
                pilha.append({Tipo::Dados, nomeDasClasses() + nomeDaDeclaracao(cabeca), inicioCabeca, 0});
            } else if (mClasse.hasMatch() &&
                       (parentese < 0 || parenteseDaFuncao(semModelo(cabeca)) < 0 ||
                        mClasse.capturedStart() < parenteseDaFuncao(semModelo(cabeca)))) {
                // A class keyword counts when there is no function parenthesis, or when the
                // keyword comes before it. Template heads are blanked first, so "template <class
                // F> void f(F)" is read as a function. "enum class X" gives X.
                const auto m = nomeDaClasse.match(cabeca);
                pilha.append({Tipo::Classe, m.hasMatch() ? m.captured(1) : QString(), i, inicioCabeca});
            } else if (parentese >= 0) {
                // The name is read before the constructor's ':', so in "A::A(int x) : m(x)" the
                // initialiser's parenthesis is not taken and the name is A::A.
                const QString antes = doisPontos >= 0 ? cabeca.left(doisPontos) : cabeca;
                const qsizetype p = parenteseDaFuncao(antes);
                pilha.append({Tipo::Corpo, nomeDasClasses() + nomeAntes(antes, p < 0 ? parentese : p), i, 0});
            } else {
                pilha.append({Tipo::Dados, nomeDasClasses() + nomeDaDeclaracao(cabeca), inicioCabeca, 0});
            }
            interno = 0;
            inicioCabeca = i + 1;
        }
    }
    return r;
}

QString funcaoEm(const QList<Funcao>& funcoes, qsizetype posicao) {
    QString r;
    qsizetype largura = -1;
    for (const Funcao& f : funcoes)
        if (f.inicio <= posicao && posicao <= f.fim && (largura < 0 || f.fim - f.inicio < largura)) {
            r = f.nome;
            largura = f.fim - f.inicio;
        }
    return r;
}

QList<Chamada> chamadasDaFonte(const QString& fonte, const QString& codigo, const QList<Funcao>& funcoes) {
    static const QRegularExpression chamada(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
    QList<qsizetype> quebras; // where each line ends
    for (qsizetype i = codigo.indexOf(QLatin1Char('\n')); i >= 0;
         i = codigo.indexOf(QLatin1Char('\n'), i + 1))
        quebras.append(i);
    QList<Chamada> r;
    for (auto it = chamada.globalMatch(codigo); it.hasNext();) {
        const auto m = it.next();
        const QString nome = m.captured(1);
        // Keywords are skipped, and so are calls outside every recorded body or initialiser, such
        // as one in a parameter's default value.
        if (palavrasReservadas().contains(nome) || funcaoEm(funcoes, m.capturedStart()).isEmpty())
            continue;
        qsizetype k = m.capturedStart();
        while (k > 0 && codigo.at(k - 1).isSpace())
            --k;
        // A call counts as a member call when '.' or '->' comes before its name, with blanks
        // allowed; after "::" it does not.
        const bool membro =
            (k > 0 && codigo.at(k - 1) == QLatin1Char('.')) ||
            (k > 1 && codigo.at(k - 1) == QLatin1Char('>') && codigo.at(k - 2) == QLatin1Char('-'));
        // The first argument: up to the first "," outside brackets, or the call's ")".
        const qsizetype abre = m.capturedEnd() - 1;
        int nivel = 0;
        qsizetype fim = abre + 1;
        // Brackets of all three kinds nest; the argument ends at the first ',' at depth zero or at
        // the call's closer. Because literal contents are blanked in `codigo`, a comma inside a
        // literal never ends it.
        for (; fim < codigo.size(); ++fim) {
            const QChar c = codigo.at(fim);
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++nivel;
            else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
                if (nivel == 0)
                    break;
                --nivel;
            } else if (c == QLatin1Char(',') && nivel == 0)
                break;
        }
        const int linha =
            int(std::lower_bound(quebras.cbegin(), quebras.cend(), m.capturedStart(1)) - quebras.cbegin()) +
            1;
        // The argument is read from `fonte` at `codigo`'s offsets, so its literals keep their
        // text.
        r.append({nome, membro, m.capturedStart(1), linha, fonte.mid(abre + 1, fim - abre - 1).trimmed()});
    }
    return r;
}

QString literalDoArgumento(const QString& argumento) {
    static const QRegularExpression literal(
        QStringLiteral("^(?:(?:QStringLiteral|QLatin1String|QString|QString::fromLatin1|QString::fromUtf8)"
                       "\\s*\\(\\s*)?\"([^\"\\\\]*)\"\\s*\\)?$"));
    // Only a lone literal, bare or inside one of the listed wrappers, gives its text:
    // QStringLiteral("seguros") gives seguros. A variable, a concatenation, or a literal holding a
    // backslash or a quote gives an empty string.
    const auto m = literal.match(argumento);
    return m.hasMatch() ? m.captured(1) : QString();
}

int linhaDe(const QString& texto, qsizetype posicao) {
    return int(QStringView(texto).left(posicao).count(QLatin1Char('\n'))) + 1;
}

} // namespace FontesSql

/*
 * Turns ranges of blank proposal numbers into control_propostas rows and moves them between the
 * statuses "E", "B" and "R". Form input goes through validaFaixa before registraFaixa or
 * excluiFaixa runs, and the name lists and code lookups supply the owner's codes. Each write opens
 * a Transacao, runs its statements, then writes the audit row and commits, so a throw before
 * commit leaves no audit row. The batch write-off reads every "E" row first, then reuses two
 * prepared statements row by row, each row in its own transaction. BaixaNumeroProposta is the
 * entry point that proposal saves use.
 */
#include "ControlePropostas.h"

#include "access/Produtores.h"
#include "access/Rastro.h"
#include "data/Dm.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "registries/core/Produtos.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>

namespace {

// Rows per INSERT statement of a range.
constexpr int kLinhasPorInsert = 500;

// A proposal number as a proposal form holds it: digits only, leading zeros allowed.
std::optional<int> numeroDaProposta(const QString& texto) {
    // Only decimal digits after trimming are accepted, so " 0101 " passes while "+5", "-3", "1.0"
    // and an empty text give nothing.
    const QString t = texto.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // toInt fails when the digits overflow int, as "99999999999" does, so such a number matches no
    // row; "007" gives 7.
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// Throws ErroBanco::semConexao when the connection is invalid or closed, and ErroBanco when
// preparing fails; forward-only because each result is read once, in order.
QSqlQuery prepara(const QString& texto) {
    QSqlDatabase db = dm().conexao();
    if (!db.isValid() || !db.isOpen())
        throw ErroBanco::semConexao();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw ErroBanco(q.lastError());
    return q;
}

void executa(QSqlQuery& q, const QVariantList& valores) {
    // Binds by position, so `valores` must follow the order of the "?" in the statement.
    Sql::marcaLeituraNaTransacao();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw ErroBanco(q.lastError());
}

// Range {100, 250} gives "100 250", the audit note of register and delete.
QString notaFaixa(const ControlePropostas::FaixaPropostas& faixa) {
    return QString::number(faixa.inicial) + QLatin1Char(' ') + QString::number(faixa.final);
}

} // namespace

bool BaixaNumeroProposta(const QString& operador, int vendedor, int seguradora,
                         std::optional<int> administradora, const QString& proposta, const QString& obs) {
    // Text that is not a whole number returns false before any transaction or statement runs.
    const std::optional<int> numero = numeroDaProposta(proposta);
    if (!numero)
        return false;
    // The same condition and values serve the existence check and the update, so both touch
    // exactly the same rows.
    QString condicao = QStringLiteral(" WHERE vendedor = ? AND seguradora = ? AND numero = ?");
    QVariantList valores{vendedor, seguradora, *numero};
    if (administradora) {
        condicao += QStringLiteral(" AND administradora = ?");
        valores << *administradora;
    }
    Transacao t;
    // Checking first means no audit row is written when nothing matches; the update has no status
    // filter, so matching rows of any status become "B".
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM control_propostas") + condicao +
                         QStringLiteral(" LIMIT 1"),
                     valores))
        return false;
    Sql::executa(QStringLiteral("UPDATE control_propostas SET status = 'B'") + condicao, valores);
    RegistraRastro(operador, ControlePropostas::rotina(), QStringLiteral("B"),
                   QStringLiteral("Proposta Nº ") + proposta, 0, 0, obs);
    t.commit();
    return true;
}

namespace ControlePropostas {

QString rotina() {
    return QStringLiteral("CONT. PROPOSTAS");
}

QString msgPreenchaCampos() {
    return QStringLiteral("Preencha o Vendedor a Seguradora o Número Inicial e Final!");
}
QString msgNumerosNaoNumericos() {
    return QStringLiteral("Número Inicial e Final Devem Ser Numéricos!");
}
QString msgFaixaGrande() {
    return QStringLiteral("Intervalo Maior que 10000 Propostas!");
}
QString msgFaixaInvertida() {
    return QStringLiteral("Número Final Menor que o Número Inicial!");
}
QString msgPreenchaVendedorSeguradora() {
    return QStringLiteral("Preencha o Vendedor e a Seguradora!");
}
QString msgVendedorNaoCadastrado() {
    return QStringLiteral("Vendedor não Cadastrado!");
}
QString msgSeguradoraNaoCadastrada() {
    return QStringLiteral("Seguradora não Cadastrada!");
}
QString msgAdministradoraNaoCadastrada() {
    return QStringLiteral("Administradora não Cadastrada!");
}

QString consultaEntregues() {
    return QStringLiteral("SELECT * FROM control_propostas WHERE status = 'E' ORDER BY codigo");
}

// The checks run in a fixed order and the first failure wins: blank fields, then non-numeric, then
// inverted, then too large.
FaixaValidada validaFaixa(const QString& vendedor, const QString& seguradora, const QString& inicial,
                          const QString& final) {
    FaixaValidada r;
    if (vendedor.trimmed().isEmpty() || seguradora.trimmed().isEmpty() || inicial.trimmed().isEmpty() ||
        final.trimmed().isEmpty()) {
        r.recusa = msgPreenchaCampos();
        return r;
    }
    const std::optional<int> i = TextoParaInteiro(inicial);
    const std::optional<int> f = TextoParaInteiro(final);
    if (!i || !f) {
        r.recusa = msgNumerosNaoNumericos();
        return r;
    }
    if (*f < *i) {
        r.recusa = msgFaixaInvertida();
        return r;
    }
    // The size is computed in qint64 so a wide pair cannot overflow int; 1..10000 holds 10000 and
    // passes, 1..10001 holds 10001 and is refused.
    if (qint64(*f) - qint64(*i) + 1 > kMaximoFaixa) {
        r.recusa = msgFaixaGrande();
        return r;
    }
    // `recusa` stays empty only on this path, which is how callers tell success.
    r.faixa = {*i, *f};
    return r;
}

QStringList vendedores() {
    return Sql::textos(QStringLiteral("SELECT apelido FROM fornecedores WHERE " FUNCAO_PRODUTOR " "
                                      "AND apelido IS NOT NULL AND apelido <> '' ORDER BY codigo"));
}

QStringList seguradoras() {
    return Sql::textos(QStringLiteral("SELECT fantasia FROM clientes WHERE codigo <> 0 "
                                      "AND fantasia IS NOT NULL AND fantasia <> '' ORDER BY codigo"));
}

QStringList administradoras() {
    return Sql::textos(QStringLiteral("SELECT nome FROM adma WHERE ativo = 'S' ORDER BY codigo"));
}

std::optional<int> codigoVendedor(const QString& apelido) {
    return Sql::inteiro(
        QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? AND " FUNCAO_PRODUTOR
                       " ORDER BY codigo LIMIT 1"),
        {NomeGravado(apelido)});
}

std::optional<int> codigoSeguradora(const QString& fantasia) {
    return ::SeguradoraPorFantasia(fantasia);
}

std::optional<int> codigoAdministradora(const QString& nome) {
    return Sql::inteiro(
        QStringLiteral("SELECT codigo FROM adma WHERE nome = ? AND ativo = 'S' ORDER BY codigo LIMIT 1"),
        {NomeGravado(nome)});
}

// Names "Ana", "Seg X" and an empty administrator give "Ana - Seg X - ".
QString DonoFaixa::historico() const {
    return nomeVendedor + QStringLiteral(" - ") + nomeSeguradora + QStringLiteral(" - ") + nomeAdministradora;
}

// Returns the text and bound values rather than running them; ordering by numero then codigo keeps
// re-registered duplicate numbers next to each other.
ConsultaSql listagem(int vendedor, int seguradora, std::optional<int> administradora) {
    ConsultaSql c;
    c.texto = QStringLiteral("SELECT * FROM control_propostas WHERE vendedor = ? AND seguradora = ?");
    c.valores = {vendedor, seguradora};
    if (administradora) {
        c.texto += QStringLiteral(" AND administradora = ?");
        c.valores << *administradora;
    }
    c.texto += QStringLiteral(" ORDER BY numero, codigo");
    return c;
}

void registraFaixa(const QString& operador, const DonoFaixa& dono, const FaixaPropostas& faixa) {
    // An inverted range returns silently: no transaction, rows or audit row.
    if (faixa.final < faixa.inicial)
        return;
    const QDate hoje = QDate::currentDate();
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    // With no administrator a null int QVariant is bound, so the column is written NULL for every
    // row and checked as absent by Referencias::confere.
    const QVariant administradora =
        dono.administradora ? QVariant(*dono.administradora) : QVariant(QMetaType::fromType<int>());
    const QString linha = QStringLiteral("(?, ?, ?, ?, ?, ?)");
    Transacao t;
    // The producer, the insurer and the administrator the range is handed for, locked shared until it is
    // written (data/Referencias.h): one another station deleted since the screen listed it is refused.
    Referencias::confere(QStringLiteral("control_propostas"),
                         {{"vendedor", dono.vendedor, QString(), QStringLiteral("cbvendedor")},
                          {"seguradora", dono.seguradora, QString(), QStringLiteral("cbseguradora")},
                          {"administradora", administradora, QString(), QStringLiteral("cbadministradora")}});
    // The counter is qint64 so the loop still ends when final is the largest int, where an int
    // counter would overflow.
    qint64 n = faixa.inicial;
    while (n <= faixa.final) {
        // Batches of at most 500 rows: 1..1200 gives three INSERTs of 500, 500 and 200 rows, each
        // row binding 6 values (3000, 3000, 1200).
        const int quantas = int(std::min<qint64>(kLinhasPorInsert, qint64(faixa.final) - n + 1));
        QStringList linhas;
        QVariantList valores;
        for (int i = 0; i < quantas; ++i, ++n) {
            linhas << linha;
            // The value order must match the column list data, hora, vendedor, seguradora, numero,
            // administradora.
            valores << hoje << hora << dono.vendedor << dono.seguradora << int(n) << administradora;
        }
        Sql::executa(QStringLiteral("INSERT INTO control_propostas "
                                    "(data, hora, vendedor, seguradora, numero, administradora) VALUES ") +
                         linhas.join(QLatin1Char(',')),
                     valores);
    }
    RegistraRastro(operador, rotina(), QStringLiteral("I"), dono.historico(), 0, 0, notaFaixa(faixa));
    t.commit();
}

int excluiFaixa(const QString& operador, const DonoFaixa& dono, const FaixaPropostas& faixa) {
    // BETWEEN includes both ends, and there is no status filter, so handed-over, written-off and
    // spoiled rows are all deleted.
    QString texto = QStringLiteral(
        "DELETE FROM control_propostas WHERE vendedor = ? AND seguradora = ? AND numero BETWEEN ? AND ?");
    QVariantList valores{dono.vendedor, dono.seguradora, faixa.inicial, faixa.final};
    if (dono.administradora) {
        texto += QStringLiteral(" AND administradora = ?");
        valores << *dono.administradora;
    }
    Transacao t;
    QSqlQuery q = Sql::executa(texto, valores);
    // Read before commit; 0 when nothing matched, and the audit row is still written.
    const int excluidas = q.numRowsAffected();
    RegistraRastro(operador, rotina(), QStringLiteral("E"), dono.historico(), 0, 0, notaFaixa(faixa));
    t.commit();
    return excluidas;
}

ResultadoBaixa baixaCadastradas(const QString& operador, const std::function<void(int, int)>& progresso) {
    struct Linha {
        int codigo;
        int vendedor;
        int seguradora;
        QVariant numero;
    };
    QList<Linha> linhas;
    {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, vendedor, seguradora, numero FROM "
                                                  "control_propostas WHERE status = 'E' ORDER BY codigo"));
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3)});
    }
    ResultadoBaixa r;
    r.lidas = int(linhas.size());
    // Reported before any row, so the caller learns the total even when it is 0.
    if (progresso)
        progresso(0, r.lidas);
    QSqlQuery proposta = prepara(QStringLiteral(
        "SELECT 1 FROM seguros WHERE seguradora = ? AND vendedor = ? AND proposta = ? LIMIT 1"));
    // Only a row still handed over, as read: one another station spoiled or wrote off meanwhile stays so.
    QSqlQuery baixa = prepara(
        QStringLiteral("UPDATE control_propostas SET status = 'B' WHERE codigo = ? AND status = 'E'"));
    int feitas = 0;
    for (const Linha& l : linhas) {
        // A row with a null number is never looked up and stays "E", but it still counts toward
        // progress.
        if (!l.numero.isNull()) {
            // The stored number becomes plain decimal text, so 101 matches a proposal "101" but
            // not "0101".
            const QString numero = QString::number(l.numero.toLongLong());
            executa(proposta, {l.seguradora, l.vendedor, numero});
            // finish releases the result so the same prepared statement can run again for the next
            // row.
            const bool achou = proposta.next();
            proposta.finish();
            if (achou) {
                // The commit runs only when the guarded update changed a row, so an audit row and
                // a count exist only for rows this run actually wrote off.
                Transacao t;
                executa(baixa, {l.codigo});
                // Zero rows are affected when another station moved the row out of "E" after the
                // initial read.
                const bool baixada = baixa.numRowsAffected() > 0;
                baixa.finish();
                if (baixada) {
                    RegistraRastro(operador, rotina(), QStringLiteral("B"),
                                   QStringLiteral("Proposta Nº ") + numero, 0, 0,
                                   QStringLiteral("Processamento pelo Controle de Propostas"));
                    t.commit();
                    ++r.baixadas;
                }
            }
        }
        if (progresso)
            progresso(++feitas, r.lidas);
    }
    return r;
}

RegistroCarregado linhaListada(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("control_propostas"), QStringLiteral("codigo"), linha);
}

void rasura(const QString& operador, const RegistroCarregado& mostrada, const QString& obs) {
    // A null number gives an empty text in the messages and in the audit history.
    const QVariant numero = mostrada.valor(QStringLiteral("numero"));
    const QString texto = numero.isNull() ? QString() : numero.toString();
    Transacao t;
    // The check runs inside the transaction before the update, so a row changed or deleted
    // elsewhere throws and nothing is written.
    ConfereCarregado(mostrada,
                     MensagemAlteradoEmOutraEstacao(QStringLiteral("A proposta Nº ") + texto, true));
    // Matches by codigo alone, so the row becomes "R" whatever status it had.
    Sql::executa(QStringLiteral("UPDATE control_propostas SET status = 'R' WHERE codigo = ?"),
                 {mostrada.valor(QStringLiteral("codigo"))});
    RegistraRastro(operador, rotina(), QStringLiteral("A"), QStringLiteral("Rasurada Nº ") + texto, 0, 0,
                   obs);
    t.commit();
}

} // namespace ControlePropostas

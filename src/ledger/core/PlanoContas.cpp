/*
 * Chart-of-accounts codes and rows. The pure string helpers for level, parent and display format
 * feed VerificaCodigoNovoPlano and GravaPlanoConta. Saves and deletions run inside one Transacao:
 * for a change or deletion they check the loaded row first, then write the row and its audit row
 * through RegistraRastro, and commit last. MovimentoPlanoConta and DemonstrativoPlano turn rows
 * into MovimentoAno and get balances from SaldoFimMes. The lookup functions only build statement
 * text and bound values for the caller to run.
 */
#include "ledger/core/PlanoContas.h"

#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/Documentos.h"

#include <QSqlRecord>
#include <stdexcept>

namespace {

// The audit routine name written by both GravaPlanoConta and ExcluiPlanoConta.
const char* const kRotinaPlanoContas = "PLANO DE CONTA";

// Accepts only ASCII 0 to 9. An empty string passes, so callers reject empty codes by length:
// NivelCodigoPlano's switch gives 0 and GravaPlanoConta tests isEmpty.
bool soDigitos(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The check of a change or deletion of the account the screen loaded.
void confereContaCarregada(const RegistroCarregado& c) {
    // Builds the refusal text from the formatted stored code, adding the trimmed description only
    // when there is one, e.g. "A conta 1.01 - BANCOS".
    QString conta =
        QStringLiteral("A conta ") + FormataCodigoPlano(c.valor(QStringLiteral("codigo")).toString());
    const QString descricao = c.valor(QStringLiteral("descricao")).toString().trimmed();
    if (!descricao.isEmpty())
        conta += QStringLiteral(" - ") + descricao;
    ConfereCarregado(c, MensagemAlteradoEmOutraEstacao(conta, true));
}

} // namespace

// Length decides the level only after the digit check: "10" (2 digits) gives 0, and so does "1a1".
int NivelCodigoPlano(const QString& codigo) {
    if (!soDigitos(codigo))
        return 0;
    switch (codigo.size()) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 6:
        return 3;
    case 10:
        return 4;
    default:
        return 0;
    }
}

// A level-1 or invalid code gives an empty parent; "101001" gives "101".
QString PaiCodigoPlano(const QString& codigo) {
    switch (NivelCodigoPlano(codigo)) {
    case 2:
        return codigo.left(1);
    case 3:
        return codigo.left(3);
    case 4:
        return codigo.left(6);
    default:
        return QString();
    }
}

// Does no validation: any string gets separators before positions 1, 3 and 6, e.g. "12" gives
// "1.2", and characters past the 10th get no further separators.
QString FormataCodigoPlano(const QString& codigo) {
    QString r;
    for (int i = 0; i < codigo.size(); ++i) {
        if (i == 1 || i == 3 || i == 6)
            r += QLatin1Char('.');
        r += codigo.at(i);
    }
    return r;
}

bool PlanoContaExiste(const QString& codigo) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM planocontas WHERE codigo = ?"), {codigo});
}

// A level-0 code returns both messages without touching the database. A 1-digit code is checked
// against itself. A longer code is checked only for its parent, so a duplicate of 3 to 10 digits
// is caught later by GravaPlanoConta.
VerificacaoCodigoPlano VerificaCodigoNovoPlano(const QString& codigo) {
    VerificacaoCodigoPlano v;
    const int nivel = NivelCodigoPlano(codigo);
    if (nivel == 0) {
        v.acao = VerificacaoCodigoPlano::Acao::FicaNoCodigo;
        v.mensagens << QStringLiteral("Preenchimento Incorreto...")
                    << QStringLiteral("Conta Superior não Localizada");
        return v;
    }
    if (nivel == 1) {
        if (PlanoContaExiste(codigo)) {
            v.acao = VerificacaoCodigoPlano::Acao::CancelaEntrada;
            v.mensagens << MensagemPlanoJaCadastrado();
        }
        return v;
    }
    if (!PlanoContaExiste(PaiCodigoPlano(codigo))) {
        v.acao = VerificacaoCodigoPlano::Acao::FicaNoCodigo;
        v.mensagens << QStringLiteral("Conta Superior não Localizada");
    }
    return v;
}

ResultadoPlano GravaPlanoConta(const QString& codigo, const QString& descricao, bool novo,
                               const QString& operador, const RegistroCarregado& carregado) {
    ResultadoPlano r;
    const QString erro =
        novo ? QStringLiteral("Erro ao Inserir Registro") : QStringLiteral("Erro ao Atualizar Registro");
    // The description is trimmed and cut to 60 characters before validation, so an all-blank
    // description is refused and a longer one is stored truncated.
    const QString d = descricao.trimmed().left(60);
    // Any all-digit code of up to 10 characters is accepted here, not only the four level lengths.
    if (codigo.isEmpty() || codigo.size() > 10 || !soDigitos(codigo) || d.isEmpty()) {
        r.mensagem = erro;
        return r;
    }
    try {
        Transacao t;
        // Only a change compares against the loaded row; a new code is guarded instead by the
        // existence check below.
        if (!novo)
            confereContaCarregada(carregado);
        if (novo) {
            if (PlanoContaExiste(codigo)) {
                r.mensagem = erro;
                return r;
            }
            Sql::executa(QStringLiteral("INSERT INTO planocontas (codigo, descricao) VALUES (?, ?)"),
                         {codigo, d});
        } else {
            Sql::executa(QStringLiteral("UPDATE planocontas SET descricao = ? WHERE codigo = ?"),
                         {d, codigo});
        }
        // The audit row comes after the insert or update and shares its transaction: "I" for
        // insert, "A" for change.
        RegistraRastro(operador, QString::fromLatin1(kRotinaPlanoContas),
                       novo ? QStringLiteral("I") : QStringLiteral("A"), d, 0, 0, codigo);
        t.commit();
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        r.mensagem = erro;
        return r;
    }
    r.gravado = true;
    return r;
}

void ExcluiPlanoConta(const QString& codigo, const QString& descricao, const QString& operador,
                      const RegistroCarregado& carregado) {
    // Unlike the save, nothing is caught here: the check's refusal and database errors reach the
    // caller before any commit.
    Transacao t;
    confereContaCarregada(carregado);
    RegistraRastro(operador, QString::fromLatin1(kRotinaPlanoContas), QStringLiteral("E"), descricao, 0, 0,
                   codigo);
    Sql::executa(QStringLiteral("DELETE FROM planocontas WHERE codigo = ?"), {codigo});
    t.commit();
}

MovimentoAno MovimentoPlanoConta(const QString& codigo) {
    // Only the first matching row is read; no row gives a default MovimentoAno.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM planocontas WHERE codigo = ?"), {codigo});
    if (!q.next())
        return MovimentoAno();
    return MovimentoAno::deRegistro(q.record());
}

ConsultaSql SqlPlanoTodos() {
    return {QStringLiteral("SELECT * FROM planocontas ORDER BY codigo"), {}};
}

ConsultaSql SqlPlanoPorDescricao(const QString& texto) {
    // The typed text is normalized by NomeGravado and wrapped by LikeContem. EscapeLike follows
    // the placeholder so the wildcard characters are taken literally.
    return {QStringLiteral("SELECT * FROM planocontas WHERE descricao LIKE ?") + EscapeLike +
                QStringLiteral(" ORDER BY descricao"),
            {LikeContem(NomeGravado(texto))}};
}

QList<LinhaDemonstrativoPlano> DemonstrativoPlano(int mes) {
    // The month is checked before any query, because mes - 1 indexes cred and deb.
    if (mes < 1 || mes > 12)
        throw std::out_of_range("mês fora de 1 a 12");
    QList<LinhaDemonstrativoPlano> linhas;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM planocontas ORDER BY codigo"));
    while (q.next()) {
        const QSqlRecord r = q.record();
        const MovimentoAno ano = MovimentoAno::deRegistro(r);
        LinhaDemonstrativoPlano l;
        l.codigo = r.value(QStringLiteral("codigo")).toString();
        l.descricao = r.value(QStringLiteral("descricao")).toString();
        // January uses SaldoFimMes(ano, 0), which is SaldoAnt. With SaldoAnt 100, cred1 50 and
        // deb1 20, month 1 gives anterior 100, entrada 50, saida 20 and atual 130.
        l.saldoAnterior = SaldoFimMes(ano, mes - 1);
        l.entrada = ano.cred[mes - 1];
        l.saida = ano.deb[mes - 1];
        l.saldoAtual = SaldoFimMes(ano, mes);
        linhas << l;
    }
    return linhas;
}

// Index 0 is January, matching cred[mes - 1] and deb[mes - 1].
QStringList MesesPorExtenso() {
    return {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
            QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
            QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
            QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
}

/*
 * Deletes a company proposal, or only checks whether it may be deleted. `le` reads the stored row
 * of type '01' (locking it when asked), `temParcelaRecebida` looks for a settled commission
 * receivable with the same insurer, proposal and policy, and `situacao` turns both into the
 * result. `VerificaExclusaoPme` checks without a lock. `ExcluiPropostaPme` repeats the check under
 * the lock, inside the transaction that writes the audit row and the deletions.
 */
#include "production/pme/core/ExcluiPropostaPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/LeituraColunas.h"
#include "data/Sql.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/Dinheiro.h"

#include <QSqlQuery>

namespace {

// Filled by `LeColunas` in the order of the SELECT's columns, so these fields must keep that
// order.
struct PropostaExcluida {
    int seguradora = 0;
    QString proposta;
    QString apolice;
    QString nome;
    QString cnpj;
    QString fantasia;
    Dinheiro valor;
};

// The stored proposal, locked for the rest of the transaction when `trava`.
bool le(int codigo, PropostaExcluida& p, bool trava) {
    // Code 0 or below never reaches the database: it is reported as SemRegistro.
    if (codigo <= 0)
        return false;
    QString texto = QStringLiteral(
        "SELECT S.seguradora, S.proposta, S.apolice, F.nome, F.cnpj_cpf, C.fantasia, S.vlrcomissionado "
        "FROM seguros S "
        "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
        "LEFT JOIN clientes C ON C.codigo = S.seguradora "
        "WHERE S.codigo = ? AND S.tipo = '01'");
    // Only the deletion asks for the lock, so a save on another station waits until the deletion
    // commits or is undone.
    if (trava)
        texto += QStringLiteral(" FOR UPDATE");
    QSqlQuery q = Sql::executa(texto, {codigo});
    if (!q.next())
        return false;
    LeColunas(q, p.seguradora, p.proposta, p.apolice, p.nome, p.cnpj, p.fantasia, p.valor);
    return true;
}

// A commission installment of the contract that has a settlement date: something was received.
bool temParcelaRecebida(const PropostaExcluida& p) {
    // A policy that is null binds as '' to match `COALESCE(nf, '')`. Payment dates on or before
    // 1899-12-30 do not count as received.
    return Sql::existe(QStringLiteral("SELECT 1 FROM docreceber "
                                      "WHERE cliente = ? AND doc = ? AND COALESCE(nf, '') = ? "
                                      "AND pgto IS NOT NULL AND pgto > '1899-12-30' LIMIT 1"),
                       {p.seguradora, p.proposta, p.apolice.isNull() ? QStringLiteral("") : p.apolice});
}

SituacaoExclusaoPme situacao(int codigo, PropostaExcluida& p, bool trava) {
    if (!le(codigo, p, trava))
        return SituacaoExclusaoPme::SemRegistro;
    return temParcelaRecebida(p) ? SituacaoExclusaoPme::ParcelaRecebida : SituacaoExclusaoPme::Permitida;
}

} // namespace

SituacaoExclusaoPme VerificaExclusaoPme(int codigo, const RegistroCarregado& carregada) {
    if (!carregada.vazio()) {
        // Only a look: the transaction, and the lock with it, ends undone.
        Transacao t;
        ConferePropostaCarregada(carregada);
    }
    PropostaExcluida p;
    return situacao(codigo, p, false);
}

SituacaoExclusaoPme ExcluiPropostaPme(int codigo, const ContextoSessao& sessao,
                                      const RegistroCarregado& carregada) {
    Transacao t;
    ConferePropostaCarregada(carregada);
    PropostaExcluida p;
    // With the lock held, nothing can change the proposal between this check and the deletes
    // below.
    const SituacaoExclusaoPme s = situacao(codigo, p, true);
    if (s != SituacaoExclusaoPme::Permitida)
        return s;
    // The audit row sits in the same transaction as the deletes, so it is undone too if any of
    // them throws.
    RegistraRastro(sessao, QStringLiteral("EMPRESARIAL"), QStringLiteral("E"),
                   p.nome.left(30) + QLatin1Char(' ') + p.fantasia.left(30), 0, p.valor,
                   p.proposta + QLatin1Char(' ') + p.cnpj);
    Sql::executa(QStringLiteral("DELETE FROM seguros_idterceiros WHERE seguro = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM seguros_idclientes WHERE seguro = ?"), {codigo});
    Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo = ? AND tipo = '01'"), {codigo});
    t.commit();
    return s;
}

/*
 * Checks whether a stored company proposal may have its commission anticipated, and writes that
 * anticipation as one producer-account credit. Both functions read the proposal through the same
 * query and classify it with the same rule, so the screen's check and the recheck inside the
 * transaction agree. The write compares with what the screen loaded, locks the proposal row,
 * reclassifies, refuses an existing entry, then writes the entry and its audit row before
 * committing.
 */
#include "production/pme/core/AntecipacaoPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"

#include <QSqlQuery>

namespace {

// Callers read the row by index (0 segurado through 10 company name), so the column order must
// stay as it is. LEFT joins still return the proposal when its insurer, seller or company row is
// missing, with null names.
const char* const kProposta =
    "SELECT S.segurado, S.seguradora, S.vendedor, S.com1, S.vlrcomissionado, S.proposta, S.apolice, "
    "S.status_prop, C.fantasia, F.apelido, E.nome "
    "FROM seguros S "
    "LEFT JOIN clientes C ON C.codigo = S.seguradora "
    "LEFT JOIN fornecedores F ON F.codigo = S.vendedor "
    "LEFT JOIN seguros_clientes E ON E.codigo = S.segurado "
    "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01'";

// Checks run in order, so an AMIL proposal with status 8 is Cancelada, and an AMIL proposal whose
// company has no name is Amil.
SituacaoAntecipacaoPme situacao(const QSqlQuery& q) {
    const int status = q.value(7).toInt();
    if (status == 7 || status == 8)
        return SituacaoAntecipacaoPme::Cancelada;
    if (q.value(8).toString() == QLatin1String("AMIL"))
        return SituacaoAntecipacaoPme::Amil;
    if (q.value(10).toString().trimmed().isEmpty())
        return SituacaoAntecipacaoPme::SemEmpresa;
    return SituacaoAntecipacaoPme::Permitida;
}

} // namespace

SituacaoAntecipacaoPme VerificaAntecipacaoPme(int codigo) {
    // A false result from CarregaPropostaPme is reported like a missing row.
    if (codigo <= 0 || !CarregaPropostaPme(codigo))
        return SituacaoAntecipacaoPme::NaoLocalizada;
    QSqlQuery q = Sql::executa(QString::fromLatin1(kProposta), {codigo});
    if (!q.next())
        return SituacaoAntecipacaoPme::NaoLocalizada;
    return situacao(q);
}

QString MensagemPropostaJaAntecipada(const QString& proposta) {
    return QStringLiteral("A proposta %1 já tem lançamento na conta do produtor: nada foi antecipado.")
        .arg(proposta);
}

bool AntecipaComissaoPme(int codigo, const ContextoSessao& sessao, const RegistroCarregado& carregada) {
    if (codigo <= 0)
        return false;
    Transacao t;
    // The proposal's row is the lock: a second station waits here and then finds the entry. The entry is
    // what the screen showed of it: a proposal whose commissioned value, rate, seller, insurer, company,
    // numbers or status another station changed since is refused.
    ConferePropostaCarregada(carregada.soColunas(
        {QStringLiteral("segurado"), QStringLiteral("seguradora"), QStringLiteral("vendedor"),
         QStringLiteral("com1"), QStringLiteral("vlrcomissionado"), QStringLiteral("proposta"),
         QStringLiteral("apolice"), QStringLiteral("status_prop"), QStringLiteral("tipo")}));
    if (!Sql::existe(QStringLiteral("SELECT codigo FROM seguros WHERE codigo = ? FOR UPDATE"), {codigo}))
        return false;
    QSqlQuery q = Sql::executa(QString::fromLatin1(kProposta), {codigo});
    // The query is rerun after the lock, so the classification uses the row as it is now, not as
    // VerificaAntecipacaoPme saw it.
    if (!q.next() || situacao(q) != SituacaoAntecipacaoPme::Permitida)
        return false;
    if (Sql::existe(QStringLiteral("SELECT 1 FROM conta_produtor WHERE producao = ? LIMIT 1"), {codigo})) {
        const QString proposta = q.value(5).toString().trimmed();
        // A blank proposal number falls back to the code in the message.
        throw Recusa(MensagemPropostaJaAntecipada(proposta.isEmpty() ? QString::number(codigo) : proposta));
    }

    // The commissioned value is both premium and credit of the single-installment entry; discount
    // and rate stay default.
    const Dinheiro valor = Dinheiro::deDouble(q.value(4).toDouble());
    const QString vendedor = q.value(9).toString();
    LancamentoProdutor l;
    l.data = QDate::currentDate();
    l.producao = codigo;
    l.parcelas = 1;
    l.segurado = q.value(0).toInt();
    l.seguradora = q.value(1).toInt();
    l.corretora = sessao.filial();
    l.vendedor = q.value(2).toInt();
    l.comissao = Taxa::deDouble(q.value(3).toDouble());
    l.desconto = Taxa();
    l.premio = valor;
    l.taxa = Taxa();
    l.historico = HistoricoConta::AntecipacaoPme;
    l.apolice = q.value(6).toString();
    l.proposta = q.value(5).toString();
    l.credito = valor;
    GravaLancamentoProdutor(l);
    // The audit text takes the seller's nickname and the company name from the query.
    RegistraRastro(sessao, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                   vendedor + QStringLiteral(" - Parc. 1"), 0, valor,
                   QStringLiteral("CRED. - ") + q.value(10).toString());
    t.commit();
    return true;
}

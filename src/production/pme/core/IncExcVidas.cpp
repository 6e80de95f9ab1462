/*
 * Builds the list and batch queries of the include and exclude requests, checks and reads a typed
 * request, saves or deletes it with its audit row, and credits its commission anticipation to the
 * configured producer. The list and the batch query share CondicoesIncExc and kOrdemIncExc, so
 * both select the same rows in the same order and bind values in the same order. Save and the
 * standalone check both go through LeIncExc, so Gravar refuses exactly what ConfereIncExc refuses.
 * Each write opens a Transacao, compares the loaded row before touching anything, and commits only
 * after the audit row.
 */
#include "production/pme/core/IncExcVidas.h"

#include "access/Rastro.h"
#include "data/ConfigBanco.h"
#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "production/pme/core/TextoDoCodigo.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The trade name is normalized by NomeGravado before matching. When several clients share it, the
// lowest code wins. Callers treat an invalid result as an insurer that is not registered.
QVariant CodigoSeguradora(const QString& fantasia) {
    return Sql::valor(
        QStringLiteral("SELECT codigo FROM clientes WHERE fantasia = ? ORDER BY codigo LIMIT 1"),
        {NomeGravado(fantasia)});
}

// An empty text becomes a null of string type, so the insert stores NULL rather than an empty
// string.
QVariant TextoOuNulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

QString DescricaoStatusIncExc(const QString& letra) {
    return TextoDoCodigo(letra, {{"C", "CONCLUIDO"}, {"E", "EM ANDAMENTO"}, {"N", "NEGADO"}});
}

// The first letters C, E and N are distinct. LeIncExc stores each status as its first letter, and
// DescricaoStatusIncExc maps that letter back to this text.
QStringList StatusIncExc() {
    return {QStringLiteral("CONCLUIDO"), QStringLiteral("EM ANDAMENTO"), QStringLiteral("NEGADO")};
}

namespace {

// The list's conditions on the requests `I` (from "WHERE" to before the order), with their values.
QString CondicoesIncExc(const FiltroIncExc& f, QVariantList& valores) {
    // Each placeholder's value is appended to `valores` right after its text, so the bound order
    // follows the order of the conditions.
    QString texto = QStringLiteral("WHERE I.tipo = ? ");
    valores << (f.exclusao ? QStringLiteral("E") : QStringLiteral("I"));
    // A period is applied only when both ends are valid. BETWEEN includes both days.
    if (f.inicio.isValid() && f.fim.isValid()) {
        texto += QStringLiteral("AND I.data BETWEEN ? AND ? ");
        valores << f.inicio << f.fim;
    }
    // The insurer is resolved to its code before the query runs. An unknown trade name refuses on
    // the filter's own field, "cbseguradoraII".
    if (!f.seguradora.isEmpty()) {
        const QVariant codigo = CodigoSeguradora(f.seguradora);
        if (!codigo.isValid())
            throw Recusa(QStringLiteral("Seguradora não Cadastrada!"), QStringLiteral("cbseguradoraII"));
        texto += QStringLiteral("AND I.seguradora = ? ");
        valores << codigo;
    }
    if (!f.empresa.isEmpty()) {
        // The company text is normalized like the stored names and matched with the escape clause,
        // so wildcard characters typed in it do not widen the match.
        texto += QStringLiteral("AND I.nomeempresa LIKE ?") + EscapeLike + QLatin1Char(' ');
        valores << LikeContem(NomeGravado(f.empresa));
    }
    return texto;
}

// I.codigo comes last so that requests with equal data, company and names still have one fixed
// order, which keeps the list and the batches aligned.
const QString kOrdemIncExc = QStringLiteral("ORDER BY I.data, I.nomeempresa, I.titular, I.nome, I.codigo");

} // namespace

// The inner join leaves out any request whose insurer code has no client row.
ComandoIncExc SqlListaIncExc(const FiltroIncExc& f) {
    ComandoIncExc c;
    c.texto =
        QStringLiteral("SELECT I.codigo, I.data, I.tipo, I.proposta, I.nome, I.seguradora, I.valor, "
                       "I.nomeempresa, I.titular, I.cpf, I.dtnasc, I.idade, I.status, I.ncartao, C.fantasia, "
                       "I.status AS dstatus FROM incexc I JOIN clientes C ON C.codigo = I.seguradora ") +
        CondicoesIncExc(f, c.valores) + kOrdemIncExc;
    return c;
}

ConsultaEmLotes ConsultaIncExcEmLotes(const FiltroIncExc& f) {
    ConsultaEmLotes c;
    // The requests in the list's order with their amount (the total); the insurer checked against the
    // clients' codes as the list's join would.
    c.chaves = QStringLiteral("SELECT I.codigo, I.valor, I.seguradora FROM incexc I ") +
               CondicoesIncExc(f, c.valoresChaves) + kOrdemIncExc;
    c.guardadas = 1;
    c.registros = {{2, QStringLiteral("SELECT codigo FROM clientes")}};
    // %1 receives the codes of one batch. The stored date, birth date and age come under their own
    // aliases, so the report reads the raw values and converts them itself.
    c.lote = QStringLiteral("SELECT I.codigo, I.data AS data_gravada, C.fantasia, I.proposta, I.nomeempresa, "
                            "I.titular, I.nome, I.cpf, I.dtnasc AS dtnasc_gravada, I.idade AS idade_gravada, "
                            "I.status FROM incexc I JOIN clientes C ON C.codigo = I.seguradora "
                            "WHERE I.codigo IN (%1)");
    return c;
}

void ValidaIncExc(const IncExcDigitado& d) {
    const QString titulo = QStringLiteral("Erro de Preenchimento de Campo");
    // Each entry holds a reference to a field of `d`, which outlives the loop. The array's order
    // decides which missing field is reported first.
    const struct {
        const QString& texto;
        const char* campo;
        const char* mensagem;
        bool data;
    } checagens[] = {
        {d.seguradora, "cbseguradora", "Seguradora Deve Ser Preenchida", false},
        {d.processo, "edprocesso", "Nº do Processo Deve Ser Preenchido", false},
        {d.nomeEmpresa, "ednomeempresa", "Nome da Empresa Deve Ser Preenchida", false},
        {d.titular, "edtitular", "Nome do Titular Deve Ser Preenchido", false},
        {d.data, "medata", "Data Deve Ser Preenchida", true},
        {d.nome, "ednome", "Nome do Beneficiário Deve Ser Preenchido", false},
        {d.status, "cbstatus", "Status Deve Ser Preenchido", false},
        {d.valor, "edvalor", "Valor Deve Ser Preenchido", false},
    };
    for (const auto& c : checagens) {
        // Date fields are blank by isBlankDate, so a mask with no digits counts as empty. Other
        // fields are blank when only spaces are typed.
        const bool vazio = c.data ? isBlankDate(c.texto) : c.texto.trimmed().isEmpty();
        if (vazio)
            throw Recusa(QString::fromUtf8(c.mensagem), QLatin1String(c.campo), Recusa::Icone::Erro, titulo);
    }
}

namespace {

// A request as the save writes it: each typed value read, or a Recusa on its field.
struct IncExcLido {
    QVariant seguradora;
    QDate data, dtnasc;
    std::optional<int> idade;
    Dinheiro valor;
    QString cpf, status;
};

// The order of the checks: required fields, insurer registered, date, optional birth date,
// optional age, amount, then status. Only the first failure is thrown.
IncExcLido LeIncExc(const IncExcDigitado& d) {
    ValidaIncExc(d);
    IncExcLido l;
    l.seguradora = CodigoSeguradora(d.seguradora);
    if (!l.seguradora.isValid())
        throw Recusa(QStringLiteral("Seguradora não Cadastrada!"), QStringLiteral("cbseguradora"));
    l.data = TextoParaData(d.data);
    if (!l.data.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), QStringLiteral("medata"));
    // A blank birth date leaves `dtnasc` invalid. The save then writes it as NULL on insert and as
    // a zero date on update.
    if (!isBlankDate(d.dtnasc)) {
        l.dtnasc = TextoParaData(d.dtnasc);
        if (!l.dtnasc.isValid())
            throw Recusa(QStringLiteral("Data Inválida!"), QStringLiteral("medtnasc"));
    }
    // The age is trimmed before it is parsed. For example, " 42 " is stored as 42, while "151" or
    // "4a" is refused on edidade.
    if (!d.idade.trimmed().isEmpty()) {
        bool ok = false;
        const int i = d.idade.trimmed().toInt(&ok);
        if (!ok || i < 0 || i > 150)
            throw Recusa(QStringLiteral("Idade Inválida!"), QStringLiteral("edidade"));
        l.idade = i;
    }
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(d.valor);
    if (!valor)
        throw Recusa(QStringLiteral("Valor Inválido!"), QStringLiteral("edvalor"));
    l.valor = *valor;
    // Only the digits are kept, at most 11. An empty result is stored as NULL on insert.
    l.cpf = Digitos(d.cpf).left(11);
    // One of the list's statuses, stored as its letter: a typed text is never cut to its first letter.
    const QString status = d.status.trimmed().toUpper();
    if (!StatusIncExc().contains(status))
        throw Recusa(MensagemItemInvalido(d.status, QStringLiteral("Status")), QStringLiteral("cbstatus"),
                     Recusa::Icone::Erro);
    // For example, "em andamento" becomes "EM ANDAMENTO", which is in the list, so the stored
    // letter is "E".
    l.status = status.left(1);
    return l;
}

} // namespace

void ConfereIncExc(const IncExcDigitado& d) {
    // The read result is discarded: only its refusals matter here.
    LeIncExc(d);
}

RegistroCarregado IncExcCarregada(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("incexc"), QStringLiteral("codigo"), linha);
}

QString MensagemIncExcAlterada(const RegistroCarregado& c) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("A solicitação de %1 do processo %2")
                                              .arg(c.valor(QStringLiteral("nome")).toString().trimmed(),
                                                   c.valor(QStringLiteral("proposta")).toString().trimmed()),
                                          true);
}

int GravaIncExc(const IncExcDigitado& d, int codigo, const QString& tipo, const QString& operador,
                const RegistroCarregado& carregado) {
    // The checks run before the transaction opens, so a refusal leaves the database untouched.
    const IncExcLido l = LeIncExc(d);
    // The names as they are stored: without blanks at their ends.
    const QString empresa = NomeGravado(d.nomeEmpresa, 50);
    const QString titular = NomeGravado(d.titular, 50);
    const QString nome = NomeGravado(d.nome, 50);
    Transacao t;
    // Only an update compares against the loaded row. A new request has nothing to compare.
    if (codigo != 0)
        ConfereCarregado(carregado, MensagemIncExcAlterada(carregado));
    // The insurer, locked shared until the row is written (data/Referencias.h): one another station
    // deleted since the screen listed it is refused.
    Referencias::confere(QStringLiteral("incexc"),
                         {{"seguradora", l.seguradora, QString(), QStringLiteral("cbseguradora")}});
    // On insert, the process is cut to 15 characters and the card number to 30. An empty CPF,
    // empty card, blank birth date or missing age is stored as NULL.
    if (codigo == 0) {
        Sql::executa(QStringLiteral(
                         "INSERT INTO incexc (tipo, seguradora, proposta, nomeempresa, titular, nome, data, "
                         "cpf, dtnasc, idade, status, valor, ncartao) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {tipo, l.seguradora, d.processo.left(15), empresa, titular, nome, l.data,
                      TextoOuNulo(l.cpf), Sql::dataOuNulo(l.dtnasc),
                      l.idade ? QVariant(*l.idade) : QVariant(QMetaType(QMetaType::Int)), l.status,
                      l.valor.paraDouble(), TextoOuNulo(d.ncartao.left(30))});
        // The code generated by the insert is returned to the caller.
        codigo = int(Sql::ultimoId());
    } else {
        // The update writes empty texts, a zero date and age 0 where the insert would write NULL.
        // `tipo` is not in the SET, so the request keeps its kind.
        const auto texto = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        Sql::executa(
            QStringLiteral("UPDATE incexc SET seguradora = ?, proposta = ?, titular = ?, nome = ?, data = ?, "
                           "cpf = ?, dtnasc = ?, idade = ?, status = ?, valor = ?, ncartao = ?, "
                           "nomeempresa = ? WHERE codigo = ?"),
            {l.seguradora, d.processo.left(15), titular, nome, l.data, texto(l.cpf),
             Sql::dataOuZero(l.dtnasc), l.idade.value_or(0), l.status, l.valor.paraDouble(),
             texto(d.ncartao.left(30)), empresa, codigo});
    }
    // The audit description is the insurer and the beneficiary, cut to 70 characters. The detail
    // is the process and the titular, as typed.
    RegistraRastro(operador, QStringLiteral("INC/EXC"), QStringLiteral("I"),
                   (NomeGravado(d.seguradora) + QLatin1Char(' ') + nome).left(70), 0, l.valor.paraDouble(),
                   d.processo + QLatin1Char(' ') + titular);
    t.commit();
    return codigo;
}

bool ExcluiIncExc(int codigo, const QString& operador, const RegistroCarregado& carregado) {
    Transacao t;
    // The loaded row is compared before the request is read and locked, so a change made by
    // another station refuses the delete.
    ConfereCarregado(carregado, MensagemIncExcAlterada(carregado));
    // The LEFT JOIN still finds a request whose insurer row is gone, and its trade name is then
    // empty in the audit row.
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT C.fantasia, I.nome, I.valor, I.proposta, I.titular FROM incexc I "
                                    "LEFT JOIN clientes C ON C.codigo = I.seguradora "
                                    "WHERE I.codigo = ? FOR UPDATE"),
                     {codigo});
    // The function returns without committing, so nothing is deleted or logged.
    if (!q.next())
        return false;
    Sql::executa(QStringLiteral("DELETE FROM incexc WHERE codigo = ?"), {codigo});
    // The audit row uses the stored values read under the lock, not the panel's.
    RegistraRastro(operador, QStringLiteral("INC/EXC"), QStringLiteral("E"),
                   (q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()).left(70), 0,
                   Dinheiro::deDouble(q.value(2).toDouble()),
                   q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString());
    t.commit();
    return true;
}

int ProdutorAntecipacaoInclusao() {
    bool ok = false;
    const int v = Configuracao::valor(QStringLiteral("pme/produtor_antecipacao_inclusao"),
                                      "QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO", QStringLiteral("245"))
                      .toInt(&ok);
    // A setting that is not a number falls back to 245, the same value as the default.
    return ok ? v : 245;
}

QString MensagemProdutorAntecipacaoAusente(int produtor) {
    return QStringLiteral("A configuração [pme] produtor_antecipacao_inclusao indica o produtor %1, que não "
                          "está cadastrado: a antecipação não foi lançada.")
        .arg(produtor);
}

namespace {

struct Solicitacao {
    bool existe = false;
    int seguradora = 0;
    QString fantasia, proposta, nome, status;
    Dinheiro valor;
};

Solicitacao LeSolicitacao(int codigo, bool trava) {
    Solicitacao s;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT I.seguradora, C.fantasia, I.proposta, I.nome, I.status, I.valor "
                                    "FROM incexc I LEFT JOIN clientes C ON C.codigo = I.seguradora "
                                    "WHERE I.codigo = ?") +
                         (trava ? QStringLiteral(" FOR UPDATE") : QString()),
                     {codigo});
    // `existe` stays false, which motivoRecusa reports as "Selecione um Registro".
    if (!q.next())
        return s;
    s.existe = true;
    LeColunas(q, s.seguradora, s.fantasia, s.proposta, s.nome, s.status, s.valor);
    return s;
}

// The producer the anticipation credits must be registered. `trava`: a locking read (it sees what other
// stations committed, and the row stays until the transaction ends, so that it is not deleted before
// the credit is written).
bool produtorAntecipacaoCadastrado(int produtor, bool trava) {
    // A zero or negative code is never registered, and no query is run for it.
    if (produtor <= 0)
        return false;
    return Sql::existe(QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = ?") +
                           (trava ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                       {produtor});
}

// The reasons are tried in order: missing request, denied status, missing insurer, process or
// amount (zero or negative counts as missing), then an unregistered producer. An empty text means
// the request may go on.
QString motivoRecusa(const Solicitacao& s, int produtor, bool trava) {
    if (!s.existe)
        return QStringLiteral("Selecione um Registro");
    if (DescricaoStatusIncExc(s.status) == QLatin1String("NEGADO"))
        return QStringLiteral("Proposta Cancelada ou Declinada");
    if (s.fantasia.trimmed().isEmpty() || s.proposta.trimmed().isEmpty() || s.valor <= Dinheiro())
        return QStringLiteral("Preencha: a Seguradora, o Processo e o Valor");
    if (!produtorAntecipacaoCadastrado(produtor, trava))
        return MensagemProdutorAntecipacaoAusente(produtor);
    return QString();
}

} // namespace

QString ConfereAntecipacaoIncExc(int codigo) {
    // This non-locking read serves the question before the user confirms. AntecipaIncExc repeats
    // every check under locks.
    return motivoRecusa(LeSolicitacao(codigo, false), ProdutorAntecipacaoInclusao(), false);
}

ResultadoAntecipacao AntecipaIncExc(int codigo, int filial, const QString& operador, const QDate& hoje,
                                    QString* recusa, const RegistroCarregado& carregado) {
    Transacao t;
    // The credit is the value the panel shows: a request another station changed since is refused.
    ConfereCarregado(
        carregado.soColunas({QStringLiteral("valor"), QStringLiteral("proposta"), QStringLiteral("nome"),
                             QStringLiteral("seguradora"), QStringLiteral("tipo"), QStringLiteral("status")}),
        MensagemIncExcAlterada(carregado));
    const Solicitacao s = LeSolicitacao(codigo, true);
    const int produtor = ProdutorAntecipacaoInclusao();
    const QString motivo = motivoRecusa(s, produtor, true);
    // `recusa` is set even when the motive is empty, so a caller's earlier text is cleared when
    // the credit goes on.
    if (recusa)
        *recusa = motivo;
    if (!motivo.isEmpty())
        return ResultadoAntecipacao::Recusada;
    // The history is a fixed prefix followed by the first 34 characters of the beneficiary.
    // Together with the process it identifies an earlier credit, so repeating the anticipation
    // returns JaCreditada and writes nothing.
    const QString historico = HistoricoConta::AntecipacaoInc + s.nome.left(34);
    if (Sql::existe(
            QStringLiteral("SELECT 1 FROM conta_produtor WHERE proposta = ? AND historico = ? LIMIT 1"),
            {s.proposta, historico}))
        return ResultadoAntecipacao::JaCreditada;
    LancamentoProdutor l;
    l.data = hoje;
    l.vendedor = produtor;
    l.seguradora = s.seguradora;
    l.historico = historico;
    l.parcelas = 1;
    l.corretora = filial;
    // The whole amount is credited: commission 100, no discount or rate, one installment, and both
    // the premium and the credit equal to the stored value. The process fills both the policy and
    // the proposal.
    l.comissao = Taxa::deDouble(100);
    l.desconto = Taxa();
    l.premio = s.valor;
    l.taxa = Taxa();
    l.apolice = s.proposta;
    l.proposta = s.proposta;
    l.credito = s.valor;
    GravaLancamentoProdutor(l);
    RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                   QStringLiteral("PÓS VENDA - INCLUSÃO DE VIDAS"), 0, s.valor,
                   QStringLiteral("CRED. - ") + s.nome);
    t.commit();
    return ResultadoAntecipacao::Creditada;
}

QStringList SeguradorasIncExc() {
    // There is no DISTINCT, so a trade name shared by several clients appears once per client.
    return Sql::textos(QStringLiteral("SELECT fantasia FROM clientes WHERE fantasia IS NOT NULL "
                                      "ORDER BY fantasia"));
}

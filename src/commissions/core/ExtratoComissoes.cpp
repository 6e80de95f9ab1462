#include "commissions/core/ExtratoComissoes.h"

#include "access/Rastro.h"
#include "commissions/core/ReceberDaParcela.h"
#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/LeituraColunas.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/TravasProposta.h"
#include "routines/Taxa.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QSqlQuery>
#include <QVector>

namespace {

// The producer's rate of installment N: a column named from this list only.
QString colunaComissao(int parcela) {
    static const char* const colunas[] = {"com1", "com2", "com3", "com4", "com5"};
    if (parcela < 1 || parcela > 5)
        return QString();
    return QString::fromLatin1(colunas[parcela - 1]);
}

struct Apolice {
    int codigo = 0;
    QString tipo;
    int segurado = 0;
    QString operador;
    Dinheiro vc;
    int empresa = 0;
    QString proposta;
    QString apolice;
    int seguradora = 0;
    int vendedor = 0;
    QString apelido;
    QString nomeSegurado;
    Taxa taxa; // com<N>
    bool temTaxa = false;
    Taxa desccom;
};

// The first policy (by code) that meets `condicao`, a fixed fragment whose placeholders take `valores`,
// with the producer's rate of installment `parcela`.
std::optional<Apolice> buscaApolice(const QString& condicao, const QVariantList& valores, int parcela) {
    const QString coluna = colunaComissao(parcela);
    const QString taxa = coluna.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("S.") + coluna;
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "SELECT S.codigo, S.tipo, S.segurado, S.operador, S.vlrcomissionado, S.empresa, S.proposta, "
            "S.apolice, S.seguradora, S.vendedor, V.apelido, F.nome, ") +
            taxa +
            QStringLiteral(", S.desccom FROM seguros S "
                           "JOIN fornecedores V ON S.vendedor = V.codigo "
                           "JOIN clientes C ON S.seguradora = C.codigo "
                           "JOIN produtos P ON S.produto = P.codigo "
                           "JOIN seguros_clientes F ON S.segurado = F.codigo "
                           "WHERE ") +
            condicao + QStringLiteral(" ORDER BY S.codigo LIMIT 1"),
        valores);
    if (!q.next())
        return std::nullopt;
    Apolice a;
    LeColunas(q, a.codigo, a.tipo, a.segurado, a.operador, a.vc, a.empresa, a.proposta, a.apolice,
              a.seguradora, a.vendedor, a.apelido, a.nomeSegurado, a.taxa, a.desccom);
    a.temTaxa = !q.value(12).isNull();
    return a;
}

// --- Several stations importing the same statement.
//
// Whether a line's credits and receivable exist is decided under named locks keyed by what makes each
// of them unique, held until the line's transaction ends: a second station importing the same
// statement waits for the first one's line and then sees its rows. A line takes its locks before it
// writes anything, always in this order: its producer credit, the proposal's credits (the lock the
// manual settlement and the anticipation take, finance/TravasProposta.h), the contract's
// second-installment credits, its receivable (a lock already held is not taken twice).

// The server compares these keys ignoring letter case and trailing blanks: so do the locks.
QString chaveTrava(const QString& tipo, const QString& seguradora, const QString& campo, const QString& valor,
                   int parcela) {
    return QStringLiteral("extrato:") + tipo + QLatin1Char(':') + seguradora + QLatin1Char(':') + campo +
           QLatin1Char(':') + valor.trimmed().toUpper() + QLatin1Char(':') + QString::number(parcela);
}

// BRADESCO matches credits and receivables under both of its codes.
const QString kSeguradorasBradesco = QStringLiteral("2,8");

// The producer credit and the receivable of a BRADESCO line are both found by policy and installment.
void travaLinhaBradesco(const QString& apolice, int parcela) {
    Sql::travaAteFimDaTransacao(chaveTrava(QStringLiteral("linha"), kSeguradorasBradesco,
                                           QStringLiteral("apolice"), apolice, parcela));
}

// The second-installment credits of a contract (every sector member's and the management's).
void travaSegundaParcela(const QString& seguradoras, int segurado, const QString& proposta) {
    Sql::travaAteFimDaTransacao(
        chaveTrava(QStringLiteral("2parc"), seguradoras, QString::number(segurado), proposta, 2));
}

bool existeConfirmado(const QString& texto, const QVariantList& valores) {
    return Sql::valorConfirmado(texto, valores).isValid();
}

// What one line did, counted once its transaction is committed.
struct DesfechoLinha {
    bool liquidada = false;
    bool creditou = false;
    bool naoLocalizada = false;
};

void soma(ResultadoExtrato& r, const DesfechoLinha& d) {
    r.linhasLiquidadas += d.liquidada ? 1 : 0;
    r.creditos += d.creditou ? 1 : 0;
    r.naoLocalizadas += d.naoLocalizada ? 1 : 0;
}

// Runs one line's unit of work (its own transaction) again while it collides with other stations; when
// it still does, tells the user which row of the statement was left unwritten.
template <class F>
DesfechoLinha liquidaLinha(int linhaPlanilha, const QString& rotulo, const QString& chave, F&& unidade) {
    try {
        return RepeteEmConflito(unidade);
    } catch (const ErroBanco& e) {
        if (!ConflitoQueFicou(e))
            throw;
        throw ErroConflitoExtrato(
            MensagemLinhaEmConflito(linhaPlanilha, true, rotulo + QStringLiteral(": ") + chave, true));
    }
}

// Settles the lines one by one (each in its own unit, `liquida`), counting what each did and telling the
// progress after each.
template <class L, class F>
void liquidaLinhas(ResultadoExtrato& r, const QVector<L>& linhas, const ProgressoExtrato& progresso,
                   F&& liquida) {
    int feitas = 0;
    for (const L& l : linhas) {
        soma(r, liquida(l));
        if (progresso)
            progresso(++feitas, linhas.size(), r);
    }
}

std::optional<Apolice> apoliceBradesco(const QString& chave, int parcela) {
    return buscaApolice(QStringLiteral("S.seguradora IN (2, 8) AND S.apolice = ?"), {chave}, parcela);
}

struct Linha {
    int codigo = 0;
    QString apolice;
    int parcela = 0;
    Dinheiro valorDoc;
    QDate dataPgto;
    QString fatura;
    QString obs;
    Dinheiro vlrcomissionado;
    Taxa perc;
};

LancamentoProdutor credito(const Apolice& a, int parcela, const QString& historico) {
    LancamentoProdutor l;
    l.data = QDate::currentDate();
    l.producao = a.codigo;
    l.parcelas = parcela;
    l.segurado = a.segurado;
    l.seguradora = a.seguradora;
    l.corretora = a.empresa;
    l.taxa = Taxa();
    l.historico = historico;
    l.apolice = a.apolice;
    l.proposta = a.proposta;
    return l;
}

// The amounts of an installment's commission credit: the premium it records, the base the policy's rate
// is applied to, and the amount its audit row shows.
struct ValoresCredito {
    Dinheiro premio, base, rastro;
};

// The producer's commission credit of an installment, with its audit row; the second installment less
// the policy's commission discount when `descontoParcela2`.
void creditoDaParcela(const Apolice& a, int parcela, bool descontoParcela2, const ValoresCredito& v,
                      const QString& usuario) {
    LancamentoProdutor c = credito(a, parcela, HistoricoConta::PgtoComParc + QString::number(parcela));
    c.vendedor = a.vendedor;
    c.comissao = a.taxa;
    if (parcela == 2 && descontoParcela2)
        c.desconto = a.desccom;
    c.premio = v.premio;
    c.credito = a.taxa.sobre(v.base);
    GravaLancamentoProdutor(c);
    RegistraRastro(usuario, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                   a.apelido + QStringLiteral(" - Parc. ") + QString::number(parcela), 0, v.rastro,
                   QStringLiteral("CRED. - ") + a.nomeSegurado.left(50));
}

// BRADESCO credits are matched under both of its codes; the other insurers under the policy's own. Run
// under the contract's second-installment lock (travaSegundaParcela).
bool existeCreditoExtra(const Apolice& a, int vendedor, const QString& historico, bool bradesco = true) {
    if (!bradesco)
        return existeConfirmado(
            QStringLiteral("SELECT 1 FROM conta_produtor WHERE segurado = ? AND seguradora = ? "
                           "AND vendedor = ? AND proposta = ? AND historico = ? LIMIT 1"),
            {a.segurado, a.seguradora, vendedor, a.proposta, historico});
    return existeConfirmado(
        QStringLiteral("SELECT 1 FROM conta_produtor WHERE segurado = ? AND seguradora IN (2, 8) "
                       "AND vendedor = ? AND proposta = ? AND historico = ? LIMIT 1"),
        {a.segurado, vendedor, a.proposta, historico});
}

// The second installment of a company contract: the PME sector members who registered it and, for
// BRADESCO branch 3, the branch management (producer 247). BRADESCO pays the sector 2 percent of the
// commissioned value from 100 lives on; the other insurers always the fixed amount.
int creditosSegundaParcela(const Apolice& a, const Linha& l, const QString& usuario, bool bradesco = true) {
    int escritos = 0;
    const Dinheiro setor = Dinheiro::deDouble(
        Sql::valor(QStringLiteral("SELECT vlrsetorpme FROM parametros LIMIT 1")).toDouble());
    const int vidas =
        !bradesco
            ? 0
            : Sql::valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM seguros_idclientes WHERE seguro = ?) + "
                                        "(SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?)"),
                         {a.codigo, a.codigo})
                  .toInt();
    const Dinheiro valorSetor = vidas < 100 ? setor : a.vc.percentual(2);
    QSqlQuery m = Sql::executa(QStringLiteral("SELECT codigo, apelido FROM fornecedores "
                                              "WHERE com2setorPME = 'S' AND contato = ? ORDER BY codigo"),
                               {a.operador});
    QVector<QPair<int, QString>> membros;
    while (m.next())
        membros.append({m.value(0).toInt(), m.value(1).toString()});
    for (const auto& [codigo, apelido] : membros) {
        if (existeCreditoExtra(a, codigo, HistoricoConta::Com2ParcSetorPme, bradesco))
            continue;
        LancamentoProdutor c = credito(a, l.parcela, HistoricoConta::Com2ParcSetorPme);
        c.vendedor = codigo;
        c.comissao = Taxa();
        c.premio = l.valorDoc;
        c.credito = valorSetor;
        GravaLancamentoProdutor(c);
        RegistraRastro(usuario, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"), apelido, 0, valorSetor,
                       HistoricoConta::Com2ParcSetorPme);
        ++escritos;
    }
    const int gestor = 247;
    if (bradesco && a.empresa == 3 && !existeCreditoExtra(a, gestor, HistoricoConta::Com2ParcGestaoFilial)) {
        const Dinheiro valor = a.vc.percentual(15);
        LancamentoProdutor c = credito(a, l.parcela, HistoricoConta::Com2ParcGestaoFilial);
        c.vendedor = gestor;
        c.comissao = Taxa::deDouble(15);
        c.premio = l.valorDoc;
        c.credito = valor;
        GravaLancamentoProdutor(c);
        RegistraRastro(usuario, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                       a.apelido + QStringLiteral(" - Parc. ") + QString::number(l.parcela), 0, valor,
                       HistoricoConta::Com2ParcGestaoFilial);
        ++escritos;
    }
    return escritos;
}

// The client of receivable `cod`, read with the row's lock.
int clienteDoReceberTravado(int cod) {
    return Sql::valor(QStringLiteral("SELECT cliente FROM docreceber WHERE cod = ? FOR UPDATE"), {cod})
        .toInt();
}

// The receivable of the line: settled when the system holds it (also under the proposal number of the
// policy `proposta`, when the policy was found: a manual settlement writes it so), otherwise inserted
// already settled.
void liquidaReceber(const ContextoExtrato& ctx, const Linha& l, const QString& proposta) {
    const QString historico =
        QStringLiteral("A: ") + l.apolice + QStringLiteral(" - Parc. ") + QString::number(l.parcela);
    const ChaveParcelaReceber parcela{ctx.seguradora, proposta, l.apolice, l.parcela};
    TravaReceberDaParcela(parcela);
    const Dinheiro pago = l.valorDoc;
    QuitacaoReceber quitacao;
    quitacao.conta = ctx.conta;
    quitacao.pgto = ctx.credito;
    quitacao.valorpago = pago;
    quitacao.liquido = pago;
    quitacao.docorigem = l.fatura;
    NovoDocReceber d;
    d.cliente = ctx.seguradora;
    d.tipo = QStringLiteral("OU");
    d.doc = l.apolice;
    d.nf = l.apolice;
    d.parc = l.parcela;
    d.emissao = ctx.credito;
    d.vencto = ctx.credito;
    d.pgto = ctx.credito;
    d.valor = l.vlrcomissionado;
    d.liquido = pago;
    d.valorpago = pago;
    d.obs = l.obs;
    d.conta = ctx.conta;
    d.docorigem = l.fatura;
    const ReceberLiquidado r = LiquidaReceberDaParcela(parcela, quitacao, d);
    if (r.inserido)
        RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("B"), historico,
                       ctx.seguradora, pago, QStringLiteral("BAIXA AUTOMÁTICA - APÓLICE/PARC. NAO LOC."));
    else
        RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("B"), historico,
                       clienteDoReceberTravado(r.cod), pago, QStringLiteral("BAIXA AUTOMÁTICA"));
}

// Receivables without branch take the branch of a sibling (same insurer and policy).
void completaFiliais() {
    // The rows to complete are read first and then changed one by one by their code: only the rows that
    // change are locked, never every receivable without a branch (the remainder documents are among
    // them, and a station settling one would wait for the import, or deadlock with it).
    QSqlQuery q = Sql::executa(QStringLiteral(
        "SELECT D.cod, S.empresa FROM docreceber D JOIN ("
        "  SELECT X.cliente, X.nf, MIN(X.empresa) AS empresa FROM docreceber X "
        "  JOIN (SELECT DISTINCT cliente, nf FROM docreceber WHERE empresa IS NULL AND nf IS NOT NULL) N "
        "    ON N.cliente = X.cliente AND N.nf = X.nf "
        "  WHERE X.empresa IS NOT NULL GROUP BY X.cliente, X.nf) S "
        "ON S.cliente = D.cliente AND S.nf = D.nf "
        "WHERE D.empresa IS NULL"));
    QList<QPair<QVariant, QVariant>> filiais;
    while (q.next())
        filiais.append({q.value(0), q.value(1)});
    for (const auto& [cod, empresa] : filiais)
        CompletaFilialDocReceber(cod.toInt(), empresa);
}

} // namespace

LeitorExtrato LeitorDaSeguradora(const QString& f) {
    if (f == QLatin1String("BRADESCO"))
        return LeitorExtrato::Bradesco;
    if (f == QLatin1String("UNIHOSP"))
        return LeitorExtrato::Unihosp;
    if (f == QLatin1String("ALLCARE"))
        return LeitorExtrato::Allcare;
    if (f.startsWith(QLatin1String("AMIL")))
        return LeitorExtrato::Amil;
    if (f.startsWith(QLatin1String("HUMANA")))
        return LeitorExtrato::Humana;
    if (f.startsWith(QLatin1String("CNU")))
        return LeitorExtrato::Cnu;
    if (f == QLatin1String("HDI SEGUROS"))
        return LeitorExtrato::Hdi;
    return LeitorExtrato::Nenhum;
}

QString SubpastaListaExtrato(const QString& f) {
    if (f == QLatin1String("AMIL"))
        return QStringLiteral("Amil");
    if (f == QLatin1String("HDI SEGUROS"))
        return QStringLiteral("HDI");
    if (f == QLatin1String("ALLCARE"))
        return QStringLiteral("ALLCARE");
    return QString();
}

void CriaRetornoDaSessao() {
    // "CREATE TEMPORARY TABLE retorno LIKE retorno" is refused (one name for both tables): the copy is
    // made from the table's own definition, as the database reports it.
    Sql::executa(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS retorno"));
    QSqlQuery q = Sql::executa(QStringLiteral("SHOW CREATE TABLE retorno"));
    const QString inicio = QStringLiteral("CREATE TABLE `retorno`");
    QString definicao = q.next() ? q.value(1).toString() : QString();
    if (!definicao.startsWith(inicio))
        throw ErroBanco(QStringLiteral("Tabela retorno não encontrada"), QString());
    definicao.replace(0, inicio.size(), QStringLiteral("CREATE TEMPORARY TABLE `retorno`"));
    Sql::executa(definicao);
}

std::optional<Dinheiro> ValorEmCentavos(const QString& texto) {
    const QString t = texto.trimmed();
    bool negativo = false;
    qint64 centavos = 0;
    bool digito = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('-') && i == 0) {
            negativo = true;
        } else if (c.isDigit()) {
            digito = true;
            if (centavos > (std::numeric_limits<qint64>::max() - 9) / 10)
                return std::nullopt;
            centavos = centavos * 10 + c.digitValue();
        }
    }
    if (!digito)
        return std::nullopt;
    return Dinheiro::centavos(negativo ? -centavos : centavos);
}

int LeExtratoBradesco(const PlanilhaLeitura& planilha, const QDate& credito,
                      const std::function<void(const QString&)>& progresso) {
    struct Lida {
        QString apolice;
        QDate baixa;
        int parcela;
        QString fatura;
        Dinheiro vlrcomissionado, valorDoc, perc;
        QString obs;
    };
    QVector<Lida> lidas;
    for (int r = 3;; ++r) {
        const QString chave = planilha.cellText(r, 8).trimmed();
        if (chave.isEmpty())
            break;
        if (chave.size() > 15)
            throw ErroCelula(r, 8);
        if (progresso)
            progresso(chave);
        Lida l;
        l.apolice = chave;
        const QString d = planilha.cellText(r, 6).trimmed();
        l.baixa =
            d.size() == 8 ? QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt()) : QDate();
        bool soDigitos = true;
        for (QChar c : d)
            soDigitos = soDigitos && c.isDigit();
        if (!soDigitos || !l.baixa.isValid())
            throw ErroCelula(r, 6);
        const auto parcela = Celulas::inteiro(planilha, r, 11);
        if (!parcela || *parcela < -1000 || *parcela > 1000)
            throw ErroCelula(r, 11);
        l.parcela = int(*parcela);
        l.fatura = planilha.cellText(r, 12).trimmed();
        if (l.fatura.size() > 15)
            throw ErroCelula(r, 12);
        const auto valor = [&](int coluna) {
            const auto v = ValorEmCentavos(planilha.cellText(r, coluna));
            if (!v)
                throw ErroCelula(r, coluna);
            return *v;
        };
        l.vlrcomissionado = valor(14);
        l.valorDoc = valor(15);
        l.perc = valor(16);
        l.obs = planilha.cellText(r, 18).trimmed().left(25);
        lidas.append(l);
    }
    // Every cell is checked before a row is written: a bad cell leaves `retorno` empty.
    Transacao t;
    for (const Lida& l : lidas)
        Sql::executa(
            QStringLiteral("INSERT INTO retorno (data_pgto, valor_doc, data_baixa, apolice, parcela, fatura, "
                           "obs, vlrcomissionado, perc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {credito, l.valorDoc.paraDouble(), l.baixa, l.apolice, l.parcela, l.fatura, l.obs,
             l.vlrcomissionado.paraDouble(), l.perc.paraDouble()});
    t.commit();
    return lidas.size();
}

namespace {

constexpr int kPrimeiraLinhaBradesco = 3;

// One BRADESCO line (one policy and installment) in its own transaction.
DesfechoLinha liquidaLinhaBradesco(const ContextoExtrato& ctx, Linha l, const PainelExtrato& painel) {
    DesfechoLinha d;
    Transacao t;
    // The first row read gives the line's other columns, as they stand now: an earlier line of the
    // same policy may have set its commissioned value.
    QSqlQuery p = Sql::executa(QStringLiteral("SELECT data_pgto, fatura, obs, vlrcomissionado, perc "
                                              "FROM retorno WHERE codigo = ?"),
                               {l.codigo});
    if (p.next()) {
        LeColunas(p, l.dataPgto, l.fatura, l.obs, l.vlrcomissionado, l.perc);
    }
    const bool comComissao = l.parcela >= 1 && l.parcela <= 5 && l.perc.centesimos() > 100;
    std::optional<Apolice> a;
    if (comComissao) {
        a = apoliceBradesco(l.apolice, l.parcela);
        d.naoLocalizada = !a;
    }
    if (a && painel)
        painel(QStringLiteral("Aguarde...Processando Apólice: ") + a->apolice);
    const bool segundaParcela = a && l.parcela == 2 && a->tipo == QLatin1String("01");
    if (a || l.parcela >= 0)
        travaLinhaBradesco(l.apolice, l.parcela);
    // The proposal's credits are also written by the manual settlement and the anticipation: they wait
    // for each other.
    if (a)
        TravaCreditosDaProposta(a->codigo);
    if (segundaParcela)
        travaSegundaParcela(kSeguradorasBradesco, a->segurado, a->proposta);
    if (a) {
        const bool existe =
            existeConfirmado(QStringLiteral("SELECT 1 FROM conta_produtor WHERE apolice = ? "
                                            "AND parcelas = ? AND seguradora IN (2, 8) LIMIT 1"),
                             {l.apolice, l.parcela});
        if (!existe && a->temTaxa && a->taxa.positiva()) {
            creditoDaParcela(*a, l.parcela, true, {a->vc, a->vc, l.valorDoc}, ctx.usuario);
            d.creditou = true;
        }
        if (segundaParcela)
            creditosSegundaParcela(*a, l, ctx.usuario);
        if (a->vc > Dinheiro())
            Sql::executa(QStringLiteral("UPDATE retorno SET vlrcomissionado = ? WHERE apolice = ?"),
                         {a->vc.paraDouble(), a->apolice});
    }
    if (l.parcela >= 0) {
        liquidaReceber(ctx, l, a ? a->proposta : QString());
        d.liquidada = true;
    }
    t.commit();
    return d;
}

} // namespace

QString ProblemaSeguradoraExtrato(LeitorExtrato leitor, int seguradora) {
    if (leitor != LeitorExtrato::Bradesco || seguradora == 2 || seguradora == 8)
        return QString();
    return QStringLiteral(
               "O extrato BRADESCO não foi importado: as regras do extrato localizam a seguradora "
               "BRADESCO pelos códigos 2 e 8, e a seguradora escolhida está cadastrada com o código %1. "
               "Cadastre a BRADESCO com o código 2 (ou 8) antes de importar.")
        .arg(seguradora);
}

QString ResumoExtrato(const ResultadoExtrato& r) {
    const auto conta = [](int n, const char* um, const char* varios) {
        return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? um : varios);
    };
    return conta(r.linhasLiquidadas, "linha baixada", "linhas baixadas") + QStringLiteral(", ") +
           conta(r.creditos, "crédito gerado", "créditos gerados") + QStringLiteral(", ") +
           conta(r.naoLocalizadas, "não localizada", "não localizadas");
}

ResultadoExtrato LiquidaExtratoBradesco(const ContextoExtrato& ctx, const ProgressoExtrato& progresso,
                                        const PainelExtrato& painel) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    const QString problema = ProblemaSeguradoraExtrato(LeitorExtrato::Bradesco, ctx.seguradora);
    if (!problema.isEmpty())
        throw std::runtime_error(problema.toStdString());
    ResultadoExtrato r;
    int primeiro = 1;
    LePrimeiraLinha(QStringLiteral("SELECT COUNT(*), COALESCE(MIN(codigo), 1) FROM retorno"), {},
                    r.linhasLidas, primeiro);
    // Percentages are stored to the cent: below 1 percent means below 100 centavos.
    Sql::executa(QStringLiteral("DELETE FROM retorno WHERE ROUND(perc * 100) < 100"));

    // One line per policy and installment, in the order of their first row read.
    QVector<Linha> linhas;
    {
        QSqlQuery g = Sql::executa(
            QStringLiteral("SELECT MIN(codigo), apolice, parcela, SUM(ROUND(valor_doc * 100)) FROM retorno "
                           "GROUP BY apolice, parcela ORDER BY MIN(codigo)"));
        while (g.next()) {
            Linha l;
            l.codigo = g.value(0).toInt();
            l.apolice = g.value(1).toString();
            l.parcela = g.value(2).toInt();
            l.valorDoc = Dinheiro::centavos(g.value(3).toLongLong());
            linhas.append(l);
        }
    }
    liquidaLinhas(r, linhas, progresso, [&](const Linha& l) {
        return liquidaLinha(kPrimeiraLinhaBradesco + l.codigo - primeiro, QStringLiteral("Apólice"),
                            l.apolice, [&] { return liquidaLinhaBradesco(ctx, l, painel); });
    });
    try {
        RepeteEmConflito([] { completaFiliais(); });
    } catch (const ErroBanco& e) {
        if (!ConflitoQueFicou(e))
            throw;
        throw ErroConflitoExtrato(QStringLiteral(
            "As linhas do extrato estão baixadas, mas a filial dos documentos a receber sem filial não foi "
            "completada: outra estação está gravando os mesmos registros. Importe o extrato novamente para "
            "concluir."));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------
// The statements of the other insurers: one row of the table below each, read and settled line by line.

namespace {

enum class ChaveExtrato { Apolice, Proposta, PropostaContem };
enum class CreditoExistente { PorProposta, PorApolice };
enum class ReceberPor { NfChave, DocChave, DocProposta };
enum class Pagamento {
    LiquidoProprio,    // valorpago = the receivable's own liquido
    ValorDoc,          // valorpago = valor_doc, liquido unchanged
    ValorDocNoLiquido, // valorpago = liquido = valor_doc
    ValorDesc          // valorpago = liquido = valor_desc
};

struct LayoutExtrato {
    LeitorExtrato leitor;
    const char* subpasta; // read from this sub-folder of the work folder ("" = the work folder)
    int primeiraLinha;
    int colunaChave;   // reading stops at the first empty one
    int colunaParcela; // 0: character 28 of the key column's text (and the key its characters 12 to 17)
    int colunaData;    // date text; 0: the credit date
    int colunaBase, colunaDoc, colunaDesc; // numbers; 0: not read
    int colunaObs;                         // 0: not read
    int divisor;                           // the amounts' scale (1 or 100)
    ChaveExtrato chave;
    int ultimaParcelaComCredito;
    bool seguradoraPorLinha; // the insurer is the one whose trade name contains the line's `obs`
    CreditoExistente existente;
    bool descontoParcela2;
    bool creditoSobreBase; // premio = the line's valor_doc, credito = valor_base × rate
    bool setorPme;
    bool registraDesfecho;
    ReceberPor receber;
    Pagamento pagamento;
    bool insereComVendedor; // the inserted receivable takes the policy's producer and an audit row
};

const LayoutExtrato kLayouts[] = {
    // leitor                   pasta      1ª  chave parc data base doc desc obs div chave até seg.linha
    // existente                         desc2  base   setor  desfecho receber                 pagamento
    // vendedor
    {LeitorExtrato::Unihosp,
     "",
     7,
     2,
     4,
     6,
     8,
     9,
     0,
     0,
     1,
     ChaveExtrato::Proposta,
     5,
     false,
     CreditoExistente::PorProposta,
     true,
     false,
     true,
     true,
     ReceberPor::NfChave,
     Pagamento::LiquidoProprio,
     false},
    {LeitorExtrato::Humana,
     "",
     2,
     7,
     20,
     16,
     22,
     25,
     0,
     0,
     1,
     ChaveExtrato::Apolice,
     3,
     false,
     CreditoExistente::PorApolice,
     false,
     false,
     false,
     true,
     ReceberPor::NfChave,
     Pagamento::ValorDoc,
     false},
    {LeitorExtrato::Cnu,
     "",
     2,
     3,
     15,
     0,
     16,
     18,
     0,
     0,
     1,
     ChaveExtrato::Apolice,
     3,
     false,
     CreditoExistente::PorApolice,
     false,
     false,
     false,
     true,
     ReceberPor::NfChave,
     Pagamento::ValorDoc,
     false},
    {LeitorExtrato::Amil,
     "Amil",
     15,
     3,
     6,
     0,
     16,
     9,
     17,
     18,
     1,
     ChaveExtrato::Proposta,
     5,
     false,
     CreditoExistente::PorProposta,
     false,
     true,
     true,
     false,
     ReceberPor::DocChave,
     Pagamento::ValorDesc,
     false},
    {LeitorExtrato::Allcare,
     "ALLCARE",
     15,
     6,
     11,
     0,
     20,
     15,
     21,
     5,
     100,
     ChaveExtrato::PropostaContem,
     5,
     true,
     CreditoExistente::PorProposta,
     false,
     true,
     false,
     false,
     ReceberPor::DocProposta,
     Pagamento::ValorDesc,
     true},
    {LeitorExtrato::Hdi,
     "HDI",
     3,
     4,
     0,
     3,
     6,
     8,
     0,
     0,
     1,
     ChaveExtrato::Apolice,
     5,
     false,
     CreditoExistente::PorProposta,
     true,
     false,
     false,
     true,
     ReceberPor::NfChave,
     Pagamento::ValorDocNoLiquido,
     false},
};

const LayoutExtrato& layoutDe(LeitorExtrato leitor) {
    for (const LayoutExtrato& l : kLayouts)
        if (l.leitor == leitor)
            return l;
    throw std::invalid_argument("statement layout without a row");
}

struct LinhaLayout {
    int codigo = 0;
    QString chave;
    int parcela = 0;
    Dinheiro base, doc, desc;
    QString obs;
};

// The receivable of a line whose policy was found: settled when the system holds it, otherwise
// inserted already settled, under the account chosen on the screen.
void liquidaReceberLayout(const LayoutExtrato& lay, const ContextoExtrato& ctx, const LinhaLayout& l,
                          const Apolice& a, int codigo) {
    const bool porProposta = lay.chave != ChaveExtrato::Apolice && lay.receber != ReceberPor::NfChave;
    const QString historico = (porProposta ? QStringLiteral("P: ") : QStringLiteral("A: ")) + l.chave +
                              QStringLiteral(" - Parc. ") + QString::number(l.parcela);
    // The receivable by the policy's proposal or policy number (the line's key is one of them), whichever
    // column holds it: also one the manual settlement inserted.
    const ChaveParcelaReceber parcela{codigo, a.proposta, a.apolice, l.parcela};
    TravaReceberDaParcela(parcela);
    const Dinheiro pago = lay.pagamento == Pagamento::ValorDesc ? l.desc : l.doc;
    QuitacaoReceber quitacao;
    quitacao.conta = ctx.conta;
    quitacao.pgto = ctx.credito;
    quitacao.docorigem = QStringLiteral("");
    switch (lay.pagamento) {
    case Pagamento::LiquidoProprio: // the net amount the row holds
        break;
    case Pagamento::ValorDoc:
        quitacao.valorpago = pago;
        break;
    case Pagamento::ValorDocNoLiquido:
    case Pagamento::ValorDesc:
        quitacao.valorpago = pago;
        quitacao.liquido = pago;
        break;
    }
    const Dinheiro valor = lay.creditoSobreBase ? l.doc : l.base;
    NovoDocReceber d;
    d.cliente = codigo;
    d.tipo = QStringLiteral("OU");
    d.doc = a.proposta.isEmpty() ? QStringLiteral("") : a.proposta.left(15);
    d.nf = l.chave;
    d.parc = l.parcela;
    d.emissao = ctx.credito;
    d.vencto = ctx.credito;
    d.pgto = ctx.credito;
    d.valor = valor;
    d.liquido = pago;
    d.valorpago = pago;
    d.obs = a.nomeSegurado.left(150);
    d.conta = ctx.conta;
    if (lay.insereComVendedor)
        d.vendedor = a.vendedor;
    const ReceberLiquidado r = LiquidaReceberDaParcela(parcela, quitacao, d);
    if (!r.inserido)
        RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("B"), historico,
                       clienteDoReceberTravado(r.cod), pago, QStringLiteral("BAIXA AUTOMÁTICA"));
    else if (lay.insereComVendedor)
        RegistraRastro(ctx.usuario, QStringLiteral("DOC. RECEBER"), QStringLiteral("B"), historico, codigo,
                       pago, QStringLiteral("BAIXA AUTOMÁTICA"));
}
} // namespace

bool TemLayoutExtrato(LeitorExtrato leitor) {
    for (const LayoutExtrato& l : kLayouts)
        if (l.leitor == leitor)
            return true;
    return false;
}

QString SubpastaLeituraExtrato(LeitorExtrato leitor) {
    return QString::fromLatin1(layoutDe(leitor).subpasta);
}

int LeExtratoLayout(LeitorExtrato leitor, const PlanilhaLeitura& planilha, const QDate& credito,
                    const std::function<void(const QString&)>& progresso) {
    const LayoutExtrato& lay = layoutDe(leitor);
    const QString texto = lay.chave == ChaveExtrato::Apolice ? QStringLiteral("Aguarde...Lendo Apólice: ")
                                                             : QStringLiteral("Aguarde...Lendo Proposta: ");
    struct Lida {
        QString chave;
        int parcela = 0;
        QDate baixa;
        Dinheiro base, doc, desc;
        QString obs;
    };
    QVector<Lida> lidas;
    for (int r = lay.primeiraLinha;; ++r) {
        const QString celula = planilha.cellText(r, lay.colunaChave);
        if (celula.trimmed().isEmpty())
            break;
        Lida l;
        if (lay.colunaParcela == 0) {
            // The key is characters 12 to 17 of the cell, the installment its character 28.
            if (celula.size() < 28 || !celula.at(27).isDigit())
                throw ErroCelula(r, lay.colunaChave);
            l.chave = celula.mid(11, 6).trimmed();
            l.parcela = celula.at(27).digitValue();
        } else {
            l.chave = celula.trimmed();
            const auto parcela = Celulas::inteiro(planilha, r, lay.colunaParcela);
            if (parcela && (*parcela < -1000 || *parcela > 1000))
                throw ErroCelula(r, lay.colunaParcela);
            l.parcela = int(parcela.value_or(0));
        }
        // The key must fit the receivable's document columns.
        if (l.chave.isEmpty() || l.chave.size() > 15)
            throw ErroCelula(r, lay.colunaChave);
        if (progresso)
            progresso(texto + l.chave);
        if (lay.colunaData == 0) {
            l.baixa = credito;
        } else {
            const auto d = Celulas::data(planilha, r, lay.colunaData);
            if (!d)
                throw ErroCelula(r, lay.colunaData);
            l.baixa = *d;
        }
        const auto numero = [&](int coluna) {
            if (coluna == 0)
                return Dinheiro();
            const Dinheiro v = Celulas::valor(planilha, r, coluna).value_or(Dinheiro());
            if (lay.divisor == 1)
                return v;
            return Dinheiro::centavos(std::llround(double(v.emCentavos()) / lay.divisor));
        };
        l.base = numero(lay.colunaBase);
        l.doc = numero(lay.colunaDoc);
        l.desc = numero(lay.colunaDesc);
        if (lay.colunaObs != 0)
            l.obs = planilha.cellText(r, lay.colunaObs).trimmed().left(30);
        lidas.append(l);
    }
    // Every cell is checked before a row is written: a bad cell leaves `retorno` empty.
    Transacao t;
    for (const Lida& l : lidas)
        Sql::executa(
            QStringLiteral("INSERT INTO retorno (data_pgto, valor_doc, data_baixa, apolice, parcela, obs, "
                           "valor_base, valor_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {credito, l.doc.paraDouble(), l.baixa, l.chave, l.parcela,
             lay.colunaObs != 0 ? QVariant(l.obs) : QVariant(), l.base.paraDouble(),
             lay.colunaDesc != 0 ? QVariant(l.desc.paraDouble()) : QVariant()});
    t.commit();
    return lidas.size();
}

namespace {

// The receivable lookup of a line whose policy was found: the column and the value it matches.
QPair<QString, QString> chaveReceber(const LayoutExtrato& lay, const LinhaLayout& l, const Apolice& a) {
    switch (lay.receber) {
    case ReceberPor::NfChave:
        return {QStringLiteral("nf"), l.chave};
    case ReceberPor::DocChave:
        return {QStringLiteral("doc"), l.chave};
    case ReceberPor::DocProposta:
        break;
    }
    return {QStringLiteral("doc"), a.proposta};
}

// One line of a layout in its own transaction.
DesfechoLinha liquidaLinhaLayout(const LayoutExtrato& lay, const ContextoExtrato& ctx, const LinhaLayout& l,
                                 const PainelExtrato& painel) {
    DesfechoLinha d;
    Transacao t;
    int codigo = ctx.seguradora;
    if (lay.seguradoraPorLinha) {
        const QVariant c = Sql::valor(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia LIKE ?") +
                                          EscapeLike + QStringLiteral(" ORDER BY codigo LIMIT 1"),
                                      {LikeContem(l.obs)});
        codigo = c.isValid() ? c.toInt() : 0;
    }
    std::optional<Apolice> a;
    if (codigo != 0) {
        switch (lay.chave) {
        case ChaveExtrato::Apolice:
            a = buscaApolice(QStringLiteral("S.apolice = ? AND S.seguradora = ?"), {l.chave, codigo},
                             l.parcela);
            break;
        case ChaveExtrato::Proposta:
            a = buscaApolice(QStringLiteral("S.proposta = ? AND S.seguradora = ?"), {l.chave, codigo},
                             l.parcela);
            break;
        case ChaveExtrato::PropostaContem:
            a = buscaApolice(QStringLiteral("S.proposta LIKE ?") + EscapeLike +
                                 QStringLiteral(" AND S.seguradora = ?"),
                             {LikeContem(l.chave), codigo}, l.parcela);
            break;
        }
    }
    d.naoLocalizada = !a;
    if (a && painel)
        painel(QStringLiteral("Aguarde...Processando Apólice: ") +
               (lay.chave == ChaveExtrato::Apolice ? a->apolice : a->proposta));
    const bool comCredito = a && l.parcela >= 1 && l.parcela <= lay.ultimaParcelaComCredito;
    const bool segundaParcela =
        comCredito && lay.setorPme && l.parcela == 2 && a->tipo == QLatin1String("01");
    const bool receber = a && l.parcela >= 1;
    const QString seguradora = QString::number(codigo);
    const bool porApolice = lay.existente == CreditoExistente::PorApolice;
    if (comCredito)
        Sql::travaAteFimDaTransacao(
            chaveTrava(QStringLiteral("credito"), seguradora,
                       porApolice ? QStringLiteral("apolice") : QStringLiteral("proposta"),
                       porApolice ? a->apolice : a->proposta, l.parcela));
    if (comCredito)
        TravaCreditosDaProposta(a->codigo);
    if (segundaParcela)
        travaSegundaParcela(QString::number(a->seguradora), a->segurado, a->proposta);
    if (receber) {
        const auto [coluna, valor] = chaveReceber(lay, l, *a);
        Sql::travaAteFimDaTransacao(
            chaveTrava(QStringLiteral("receber"), seguradora, coluna, valor, l.parcela));
    }
    QString desfecho;
    if (l.parcela < 1 || l.parcela > lay.ultimaParcelaComCredito) {
        desfecho = QStringLiteral("SEM COMISSÃO");
    } else if (!a) {
        desfecho = QStringLiteral("COM.QUITADA");
    } else {
        const bool existe =
            porApolice
                ? existeConfirmado(
                      QStringLiteral("SELECT 1 FROM conta_produtor WHERE seguradora = ? AND apolice = ? "
                                     "AND parcelas = ? LIMIT 1"),
                      {codigo, a->apolice, l.parcela})
                : existeConfirmado(
                      QStringLiteral("SELECT 1 FROM conta_produtor WHERE seguradora = ? AND proposta = ? "
                                     "AND parcelas = ? LIMIT 1"),
                      {codigo, a->proposta, l.parcela});
        if (!existe && a->temTaxa && a->taxa.positiva()) {
            const ValoresCredito v = lay.creditoSobreBase ? ValoresCredito{l.doc, l.base, l.base}
                                                          : ValoresCredito{a->vc, a->vc, l.doc};
            creditoDaParcela(*a, l.parcela, lay.descontoParcela2, v, ctx.usuario);
            desfecho = QStringLiteral("COM.GERADA");
            d.creditou = true;
        }
        if (segundaParcela) {
            Linha extra;
            extra.parcela = l.parcela;
            extra.valorDoc = l.doc;
            creditosSegundaParcela(*a, extra, ctx.usuario, false);
        }
    }
    if (lay.registraDesfecho)
        Sql::executa(QStringLiteral("UPDATE retorno SET obs = ? WHERE codigo = ?"), {desfecho, l.codigo});
    if (receber) {
        liquidaReceberLayout(lay, ctx, l, *a, codigo);
        d.liquidada = true;
    }
    t.commit();
    return d;
}

} // namespace

ResultadoExtrato LiquidaExtratoLayout(LeitorExtrato leitor, const ContextoExtrato& ctx,
                                      const ProgressoExtrato& progresso, const PainelExtrato& painel) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    const LayoutExtrato& lay = layoutDe(leitor);
    ResultadoExtrato r;
    QVector<LinhaLayout> linhas;
    {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT codigo, apolice, parcela, valor_base, valor_doc, valor_desc, obs "
                           "FROM retorno ORDER BY codigo"));
        while (q.next()) {
            LinhaLayout l;
            LeColunas(q, l.codigo, l.chave, l.parcela, l.base, l.doc, l.desc, l.obs);
            linhas.append(l);
        }
    }
    r.linhasLidas = linhas.size();
    const int primeiro = linhas.isEmpty() ? 1 : linhas.first().codigo;
    const QString rotulo =
        lay.chave == ChaveExtrato::Apolice ? QStringLiteral("Apólice") : QStringLiteral("Proposta");
    liquidaLinhas(r, linhas, progresso, [&](const LinhaLayout& l) {
        return liquidaLinha(lay.primeiraLinha + l.codigo - primeiro, rotulo, l.chave,
                            [&] { return liquidaLinhaLayout(lay, ctx, l, painel); });
    });
    return r;
}

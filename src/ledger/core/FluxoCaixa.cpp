#include "ledger/core/FluxoCaixa.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "finance/LinhaCentroCusto.h"
#include "finance/MovimentoFinanceiro.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

QString DocumentoAutomatico(const QDateTime& momento) {
    return momento.toString(QStringLiteral("ddMMyy hhmmss"));
}

namespace {

// The payment run of a day as its keys name it (`pagamento_produtor`): per producer, in order, the
// producer, the run's movement and its entry. `data` is the day: a placeholder, or the list's column.
QString sqlPagamentosDoDia(const QString& data) {
    return QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', P.vendedor, IFNULL(P.movimento, ''), "
                          "IFNULL(P.lancamento, '')) ORDER BY P.vendedor SEPARATOR ' ') "
                          "FROM pagamento_produtor P WHERE P.data = ") +
           data;
}

// The producers whose runs of the day the list showed, as sqlPagamentosDoDia writes them ("vendedor:
// movimento:lancamento" each, separated by blanks); nothing when the undo compares no list.
std::optional<QSet<int>> produtoresListados(const RegistroCarregado& listado) {
    if (listado.dependencias().isEmpty())
        return std::nullopt;
    QSet<int> r;
    const QStringList pagos =
        listado.dependencias().first().mostrado.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : pagos)
        r.insert(p.section(QLatin1Char(':'), 0, 0).toInt());
    return r;
}

} // namespace

ConsultaSql SqlFluxoCaixa(const FiltroFluxoCaixa& f) {
    ConsultaSql c;
    // A row of the bank account the run pays from carries the run of its day as the list read it
    // (`pagamentos_dia`): Del on it undoes that run, and no other.
    c.texto = QStringLiteral("SELECT codigo, conta, data, doc, historico, credito, debito, tipo, docorigem, "
                             "planoconta, CASE WHEN conta = ? THEN (") +
              sqlPagamentosDoDia(QStringLiteral("financeiro.data")) +
              QStringLiteral(") END AS pagamentos_dia FROM financeiro WHERE (data BETWEEN ? AND ?)");
    c.valores = {ContaPagamentoProdutores(), f.inicio, f.fim};
    if (!f.conta.isEmpty()) {
        c.texto += QStringLiteral(" AND (conta = ?)");
        c.valores << f.conta;
    }
    if (!f.historico.isEmpty()) {
        c.texto += QStringLiteral(" AND (historico LIKE ?") + EscapeLike + QStringLiteral(")");
        c.valores << LikeContem(f.historico);
    }
    c.texto += QStringLiteral(" ORDER BY data, tipo, doc, codigo");
    return c;
}

QList<QPair<QString, QString>> ContasDoCaixa() {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT conta, descricao FROM contascorrente ORDER BY conta"));
    QList<QPair<QString, QString>> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

QStringList HistoricosFinanceiro() {
    return Sql::textos(QStringLiteral("SELECT historico FROM financeiro WHERE historico IS NOT NULL "
                                      "GROUP BY historico ORDER BY historico"));
}

PlanoDoMovimento VerificaPlanoMovimento(const QString& codigo) {
    PlanoDoMovimento p;
    if (codigo.size() < 10)
        return p;
    const QVariant d =
        Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo});
    if (!d.isValid()) {
        p.situacao = PlanoDoMovimento::NaoLocalizado;
        return p;
    }
    p.situacao = PlanoDoMovimento::Localizado;
    p.descricao = d.toString();
    return p;
}

QString DescricaoPlano(const QString& codigo) {
    if (codigo.isEmpty())
        return QString();
    return Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo})
        .toString();
}

QString MensagemValorInvalido(const QString& texto) {
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto.trimmed());
}

RegistroCarregado MovimentoCarregado(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("financeiro"), QStringLiteral("codigo"), linha);
}

QString MensagemMovimentoAlterado(const RegistroCarregado& c) {
    const QString doc = c.valor(QStringLiteral("doc")).toString().trimmed();
    const QString data = Sql::data(c.valor(QStringLiteral("data"))).toString(QStringLiteral("dd/MM/yyyy"));
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O lançamento %1de %2 da conta %3")
                                              .arg(doc.isEmpty() ? QString() : doc + QLatin1Char(' '), data,
                                                   c.valor(QStringLiteral("conta")).toString().trimmed()));
}

QString HistoricoRastroMovimento(const LancamentoCaixa& l) {
    return l.conta + QStringLiteral(" - ") + l.doc + QLatin1Char(' ') + l.historico;
}

QString ObsRastroMovimento(QChar letra, const LancamentoCaixa& l) {
    return QString(letra) + QLatin1Char(' ') + l.data.toString(QStringLiteral("dd/MM/yyyy")) +
           QLatin1Char(' ') + l.planoconta;
}

namespace {

QChar letra(bool entrada) {
    return entrada ? QLatin1Char('C') : QLatin1Char('D');
}

// One movement of the screen and its audit row.
int insereUm(const LancamentoCaixa& l, const QString& conta, bool entrada, const Dinheiro& valor,
             const OperadorMovimento& op) {
    MovimentoFinanceiro m;
    m.conta = conta;
    m.data = l.data;
    m.tipo = entrada ? TipoMovimento::Credito : TipoMovimento::Debito;
    m.valor = valor;
    m.historico = l.historico;
    m.doc = l.doc;
    m.docorigem = l.docorigem;
    m.planoconta = l.planoconta;
    m.operador = op;
    const int codigo = GravaMovimento(m);
    LancamentoCaixa auditado = l;
    auditado.conta = conta;
    RegistraRastro(op.usuario, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("I"),
                   HistoricoRastroMovimento(auditado), 0, valor,
                   ObsRastroMovimento(letra(entrada), auditado));
    return codigo;
}

// The accounts and the chart code a movement of the screen names, typed and looked up when their fields
// were left: locked shared until the movements are written (data/Referencias.h), refused when another
// station deleted one since ("Conta CX não cadastrada: foi excluída em outra estação.", nothing written).
void confereRegistrosDoLancamento(const LancamentoCaixa& l, const QString& contraPartida) {
    using N = Referencias::Nomeado;
    Referencias::confere(QStringLiteral("financeiro"),
                         {N("conta", l.conta, QString(), QStringLiteral("edcc")),
                          N("conta", contraPartida, QString(), QStringLiteral("edcontrapartida")),
                          N("planoconta", l.planoconta, QString(), QStringLiteral("edplanoconta"))});
}

// The account as its registry row holds it, however its case or accents were typed (the code column
// compares without them): the movement and its audit row name it as the registry does. Read under the
// shared lock the check of the movement's records took.
QString contaComoCadastrada(const QString& conta) {
    const QVariant c = Sql::valor(
        QStringLiteral("SELECT conta FROM contascorrente WHERE conta = ? LOCK IN SHARE MODE"), {conta});
    return c.isValid() ? c.toString() : conta;
}

} // namespace

ResultadoLancamento InsereLancamentoCaixa(const LancamentoCaixa& l, const QString& operador) {
    ResultadoLancamento r;
    if (!l.contraPartida.isEmpty() && l.doc.isEmpty()) {
        r.mensagem = MensagemDocumentoContraPartida();
        return r;
    }
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(l.valor);
    if (!valor) {
        r.mensagem = MensagemValorInvalido(l.valor);
        return r;
    }
    const OperadorMovimento op = OperadorMovimento::agora(operador);
    try {
        // Run again whole when the server gives it up in a deadlock with another station (a transfer
        // between the same accounts, an account's delete).
        r.codigos = RepeteEmConflito([&] {
            Transacao t;
            confereRegistrosDoLancamento(l, l.contraPartida);
            QList<int> codigos;
            codigos << insereUm(l, contaComoCadastrada(l.conta), l.entrada, *valor, op);
            if (!l.contraPartida.isEmpty())
                codigos << insereUm(l, contaComoCadastrada(l.contraPartida), !l.entrada, *valor, op);
            t.commit();
            return codigos;
        });
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        r.mensagem = MensagemErroInserir();
    }
    return r;
}

ResultadoLancamento AlteraLancamentoCaixa(const LancamentoCaixa& l, const QString& operador) {
    ResultadoLancamento r;
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(l.valor);
    if (!valor) {
        r.mensagem = MensagemValorInvalido(l.valor);
        return r;
    }
    if (l.conta.trimmed().isEmpty()) {
        r.mensagem = QStringLiteral("Conta não Cadastrada");
        return r;
    }
    if (!l.data.isValid()) {
        r.mensagem = QStringLiteral("Data Inválida!");
        return r;
    }
    Transacao t;
    ConfereCarregado(l.carregado, MensagemMovimentoAlterado(l.carregado));
    const QVariant tipo =
        Sql::valor(QStringLiteral("SELECT tipo FROM financeiro WHERE codigo = ? FOR UPDATE"), {l.codigo});
    if (!tipo.isValid()) {
        r.mensagem = QStringLiteral("Selecione um Registro");
        return r;
    }
    if (tipo.toString() == QStringLiteral("E")) {
        r.mensagem = MensagemEstornoNaoAltera();
        return r;
    }
    confereRegistrosDoLancamento(l, QString());
    // The account as registered, as an insert names it, whatever case or accents it was typed in.
    LancamentoCaixa gravado = l;
    gravado.conta = contaComoCadastrada(l.conta);
    const QChar tipoNovo = letra(l.entrada);
    RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("A"),
                   HistoricoRastroMovimento(gravado), 0, *valor, ObsRastroMovimento(tipoNovo, gravado));
    MovimentoFinanceiro m;
    m.conta = gravado.conta;
    m.data = l.data;
    m.doc = l.doc;
    m.docorigem = l.docorigem;
    m.historico = l.historico;
    m.planoconta = l.planoconta;
    m.tipo = l.entrada ? TipoMovimento::Credito : TipoMovimento::Debito;
    m.valor = *valor;
    AlteraMovimento(l.codigo, m);
    r.carregado = RecarregaRegistro(l.carregado);
    t.commit();
    r.codigos << l.codigo;
    return r;
}

void ExcluiLancamentoCaixa(const LancamentoCaixa& l, const QString& motivo, const QString& operador) {
    const Dinheiro valor = Dinheiro::deTexto(l.valor).value_or(Dinheiro());
    Transacao t;
    ConfereCarregado(l.carregado, MensagemMovimentoAlterado(l.carregado));
    RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("E"),
                   HistoricoRastroMovimento(l), 0, valor, motivo);
    ExcluiMovimento(l.codigo);
    t.commit();
}

RegistroCarregado DiaPagamentoListado(const QSqlRecord& linha) {
    RegistroCarregado c;
    c.dependeDe(sqlPagamentosDoDia(QStringLiteral("?")), {Sql::data(linha.value(QStringLiteral("data")))},
                linha.value(QStringLiteral("pagamentos_dia")));
    return c;
}

QString MensagemDiaPagamentoAlterado(const QDate& data) {
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O pagamento de comissões de ") +
                                          data.toString(QStringLiteral("dd/MM/yyyy")));
}

static DiaPagamentoDesfeito desfazDiaPagamentoUmaVez(const QString& conta, const QDate& data,
                                                     const QString& operador,
                                                     const RegistroCarregado& listado);

// Stations writing at once make the server give up on one of them now and then: after a deadlock the
// whole unit was rolled back, and it runs again (a lock waited for too long is told at once).
DiaPagamentoDesfeito DesfazDiaPagamento(const QString& conta, const QDate& data, const QString& operador,
                                        const RegistroCarregado& listado) {
    return RepeteEmConflito([&] { return desfazDiaPagamentoUmaVez(conta, data, operador, listado); });
}

static DiaPagamentoDesfeito desfazDiaPagamentoUmaVez(const QString& conta, const QDate& data,
                                                     const QString& operador,
                                                     const RegistroCarregado& listado) {
    DiaPagamentoDesfeito r;
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    // The producers of the day first, each as the run locks it: a run posting another day locks its
    // producer's entries of the period (this day's among them) before it writes its key beside this
    // day's, and an undo that locked this day's keys first would wait for it while it waits for the undo.
    const QList<int> produtores = ProdutoresPagosNoDia(data);
    Transacao t;
    for (const int vendedor : produtores)
        TravaPagamentoDoProdutor(vendedor);
    // The run the list showed, and no other: one another station posted (or undid) on that day since is
    // not this list's to undo. Its keys stay locked: a run posting the day meanwhile waits for the undo.
    ConfereCarregado(listado, MensagemDiaPagamentoAlterado(data));
    RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("E"),
                   QStringLiteral("Pagto de Comissão do Dia: ") + dia);
    const auto excluiMovimento = [&](int codigo, const QString& historico, const Dinheiro& valor,
                                     const QString& contaMovimento) {
        RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("E"), historico, 0,
                       valor, contaMovimento + dia);
        ExcluiMovimento(codigo);
        ++r.movimentos;
    };
    // The run's own entries and movements of the day, by the keys it wrote: an advance paid that day with
    // the same description is not the run's, and stays with its movement. With a list, only the producers
    // it showed and the check compared: a run another station posts for another producer that day
    // after the check is not this list's to undo.
    const std::optional<QSet<int>> comparados = produtoresListados(listado);
    QList<PagamentoDoDia> pagos = PagamentosDoDia(data);
    if (comparados)
        pagos.erase(
            std::remove_if(pagos.begin(), pagos.end(),
                           [&](const PagamentoDoDia& p) { return !comparados->contains(p.vendedor); }),
            pagos.end());
    for (const PagamentoDoDia& p : pagos) {
        if (p.lancamento) {
            ExcluiLancamentoProdutor(*p.lancamento);
            ++r.lancamentos;
        }
        const bool desta = p.movimento && p.conta == conta;
        if (desta)
            excluiMovimento(*p.movimento, p.historico, p.valor, p.conta);
        ApagaChavePagamento(p.vendedor, data, p.movimento && !desta);
    }
    if (!pagos.isEmpty()) {
        t.commit();
        return r;
    }
    // A day paid before the run kept its keys: its entries by their history and its movements by the
    // day's document and description, as such a day was always undone, but for what a key names as
    // another operation's (an advance typed that day is paid with the same description).
    r.lancamentos = ExcluiLancamentosProdutorDoDia(data, HistoricoConta::PagtoComissao);
    if (r.lancamentos == 0) {
        t.commit();
        return r;
    }
    for (const MovimentoSemChave& m : MovimentosPagamentoSemChave(conta, data))
        excluiMovimento(m.codigo, m.historico, m.valor, m.conta);
    t.commit();
    return r;
}

ConsultaSql SqlRateioMovimento(const QString& doc, const QDate& data, bool saida) {
    return {
        QStringLiteral("SELECT codigo, sigla_transp, data, historico, entrada, saida, tipo FROM centrocusto "
                       "WHERE documento = ? AND data = ? AND tipo = ? ORDER BY codigo"),
        {doc, data, saida ? QStringLiteral("P") : QStringLiteral("R")}};
}

QString InsereRateioMovimento(const RateioMovimento& r, const QString& operador,
                              const RegistroCarregado& movimento) {
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(r.valor);
    if (!valor)
        return MensagemValorInvalido(r.valor);
    if (!r.data.isValid())
        return QStringLiteral("Data Inválida!");
    if (r.historico.trimmed().isEmpty())
        return QStringLiteral("Preencha o Histórico");
    Transacao t;
    // The line splits the movement the screen shows: one another station changed or deleted since is no
    // longer that movement.
    ConfereCarregado(movimento, MensagemMovimentoAlterado(movimento));
    LinhaCentroCusto c;
    c.data = r.data;
    c.historico = r.historico;
    c.tipo = r.saida ? TipoCentroCusto::Pagamento : TipoCentroCusto::Recebimento;
    if (r.saida)
        c.saida = *valor;
    else
        c.entrada = *valor;
    c.favorecido = 0;
    c.documento = r.doc;
    GravaCentroCusto(c);
    RegistraRastro(operador, QStringLiteral("CENTRO CUSTO"), QStringLiteral("I"),
                   r.sigla.left(70) + QStringLiteral(" - Pagto ") + r.historico, 0, *valor);
    t.commit();
    return QString();
}

QString ExcluiRateioMovimento(int codigo, const QString& motivo, const QString& operador,
                              const RegistroCarregado& linha) {
    Transacao t;
    try {
        ConfereCarregado(linha, MensagemLinhaCentroCustoAlterada(linha));
    } catch (const RegistroAlterado& e) {
        return e.mensagem();
    }
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT historico, saida, tipo FROM centrocusto WHERE codigo = ? FOR UPDATE"),
        {codigo});
    if (!q.next())
        return QString();
    const double saida = q.value(2).toString() == QLatin1String("R") ? 0.0 : q.value(1).toDouble();
    RegistraRastro(operador, QStringLiteral("CENTRO CUSTO"), QStringLiteral("E"), q.value(0).toString(), 0,
                   saida, motivo);
    ExcluiCentroCusto(codigo);
    t.commit();
    return QString();
}

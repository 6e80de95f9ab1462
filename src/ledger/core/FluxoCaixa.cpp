#include "ledger/core/FluxoCaixa.h"

#include "access/Rastro.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "finance/MovimentoFinanceiro.h"

#include <QSqlQuery>

QString DocumentoAutomatico(const QDateTime& momento) {
    return momento.toString(QStringLiteral("ddMMyy hhmmss"));
}

ConsultaSql SqlFluxoCaixa(const FiltroFluxoCaixa& f) {
    ConsultaSql c;
    c.texto = QStringLiteral("SELECT codigo, conta, data, doc, historico, credito, debito, tipo, docorigem, "
                             "planoconta FROM financeiro WHERE (data BETWEEN ? AND ?)");
    c.valores = {f.inicio, f.fim};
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
    QSqlQuery q = Sql::executa(QStringLiteral(
        "SELECT historico FROM financeiro WHERE historico IS NOT NULL GROUP BY historico ORDER BY historico"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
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
    return Sql::valor(QStringLiteral("SELECT descricao FROM planocontas WHERE codigo = ?"), {codigo}).toString();
}

QString MensagemValorInvalido(const QString& texto) {
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto.trimmed());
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
                   HistoricoRastroMovimento(auditado), 0, valor.paraDouble(),
                   ObsRastroMovimento(letra(entrada), auditado));
    return codigo;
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
        Transacao t;
        QList<int> codigos;
        codigos << insereUm(l, l.conta, l.entrada, *valor, op);
        if (!l.contraPartida.isEmpty())
            codigos << insereUm(l, l.contraPartida, !l.entrada, *valor, op);
        t.commit();
        r.codigos = codigos;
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
    const QChar tipoNovo = letra(l.entrada);
    RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("A"),
                   HistoricoRastroMovimento(l), 0, valor->paraDouble(), ObsRastroMovimento(tipoNovo, l));
    const double quantia = valor->paraDouble();
    Sql::executa(QStringLiteral("UPDATE financeiro SET empresa = 0, conta = ?, data = ?, doc = ?, docorigem = ?, "
                                "historico = ?, planoconta = ?, centrocusto = '', tipo = ?, credito = ?, "
                                "debito = ? WHERE codigo = ?"),
                 {l.conta.left(5), l.data, l.doc.left(15), l.docorigem.left(15), l.historico.left(80),
                  l.planoconta.left(10), QString(tipoNovo), l.entrada ? quantia : 0.0,
                  l.entrada ? 0.0 : quantia, l.codigo});
    t.commit();
    r.codigos << l.codigo;
    return r;
}

void ExcluiLancamentoCaixa(const LancamentoCaixa& l, const QString& motivo, const QString& operador) {
    const double valor = Dinheiro::deTexto(l.valor).value_or(Dinheiro()).paraDouble();
    Transacao t;
    RegistraRastro(operador, QString::fromLatin1(RotinaFinanceiro), QStringLiteral("E"),
                   HistoricoRastroMovimento(l), 0, valor, motivo);
    Sql::executa(QStringLiteral("DELETE FROM financeiro WHERE codigo = ?"), {l.codigo});
    t.commit();
}

/*
 * Builds the call-center contact list's statements (whole, or as keys plus batches), updates and
 * deletes one contact, and builds the report rows, the ABC ranking of sellers and the per-origin
 * chart counts. Names typed in the boxes are turned into codes by single-row lookups, and an
 * unknown name is refused with the box it came from. An update first reads and checks every typed
 * value. It then opens a transaction, checks the contact against the grid row the screen loaded,
 * locks the names' rows and writes the audit row, the caller correction and the contact, and
 * commits only at the end.
 */
#include "callcenter/core/ConsultaAtendimento.h"

#include "access/Rastro.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "routines/Dinheiro.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QSqlRecord>

namespace {

// Pairs an origin's shown name with the one-character code kept in `c.origem`; the filters read
// OrigensFiltro from name to code and the reports read it from code to name.
struct NomeOrigem {
    const char* nome;
    const char* codigo;
};
// NomeOrigemRelatorio skips code "5", so SMARTZAP can be chosen as a filter but reads "N/I" in the
// ranking and the chart.
const NomeOrigem OrigensFiltro[] = {
    {"CHAT", "1"}, {"CONTRATE", "2"}, {"ME LIGUE", "3"}, {"LIGAÇÃO", "4"}, {"SMARTZAP", "5"}};

// The code of a name in its table (the name as stored: without the blanks typed at its ends); nothing
// when none.
QVariant Codigo(const char* sql, const QString& nome) {
    // Every lookup statement takes this one parameter and ends in LIMIT 1, so duplicate names
    // resolve to a single code; callers read an invalid QVariant as "not registered".
    return Sql::valor(QString::fromUtf8(sql), {NomeGravado(nome)});
}

// With ORDER BY codigo, two rows sharing a name resolve to the lower code.
const char* const SqlFilial = "SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1";
const char* const SqlProduto = "SELECT codigo FROM produtos WHERE nome = ? ORDER BY codigo LIMIT 1";
// Code 0 is excluded, so a filter can never select the placeholder insurer; typing its name alone
// is refused as not registered.
const char* const SqlSeguradora =
    "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo LIMIT 1";
// The insurer of a contact being updated: a contact that names none shows the placeholder row 0 ("N/I"),
// which is kept as none.
const char* const SqlSeguradoraGravada =
    "SELECT codigo FROM clientes WHERE fantasia = ? ORDER BY codigo = 0, codigo LIMIT 1";
// Sellers are matched by `apelido`, the same column the list cuts to 30 characters.
const char* const SqlVendedor = "SELECT codigo FROM fornecedores WHERE apelido = ? ORDER BY codigo LIMIT 1";
const char* const SqlTipoSol = "SELECT codigo FROM tiposolcall WHERE nome = ? ORDER BY codigo LIMIT 1";
const char* const SqlFormaPagto = "SELECT codigo FROM formapagto WHERE descricao = ? ORDER BY codigo LIMIT 1";

// Branch, product, insurer and seller filters shared by the list and the ranking: a fixed fragment
// and the code found, or the box's message.
void FiltrosCadastro(QString& texto, QVariantList& valores, const QString& filial, const QString& produto,
                     const QString& seguradora, const QString& vendedor) {
    // An empty name adds no condition. An unknown one throws before its fragment is appended, so
    // the text and the values never get out of step.
    const auto filtro = [&](const QString& nome, const char* sql, const char* fragmento,
                            CampoAtendimento campo, const char* caixa) {
        if (nome.isEmpty())
            return;
        const QVariant c = Codigo(sql, nome);
        if (!c.isValid())
            throw Recusa(MensagemNaoCadastrado(campo), QLatin1String(caixa));
        texto += QString::fromLatin1(fragmento);
        valores << c;
    };
    // Placeholders are bound by position, so each fragment and its value are appended together and
    // in this order, branch to seller.
    filtro(filial, SqlFilial, "AND c.empresa = ? ", CampoAtendimento::Filial, "cbfilial");
    filtro(produto, SqlProduto, "AND c.produto = ? ", CampoAtendimento::Produto, "cbprodutoII");
    filtro(seguradora, SqlSeguradora, "AND c.seguradora = ? ", CampoAtendimento::Seguradora, "cbcia");
    filtro(vendedor, SqlVendedor, "AND c.vendedor = ? ", CampoAtendimento::Vendedor, "cbvendedor");
}

// A date box: empty mask → no date; otherwise it must be a date.
QDate DataDigitada(const QString& texto, const char* caixa, bool* vazia) {
    *vazia = isBlankDate(texto);
    // A blank mask returns an invalid date with `*vazia` set, and nothing is refused; only typed
    // text that is no date throws.
    if (*vazia)
        return QDate();
    const QDate d = TextoParaData(texto);
    if (!d.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), QLatin1String(caixa));
    return d;
}

} // namespace

// The typed name is compared in its stored form, so "ME LIGUE" with blanks at its ends still gives
// "3". An empty result means no such origin, and callers then add no condition.
QString CodigoOrigemFiltro(const QString& nome) {
    for (const NomeOrigem& o : OrigensFiltro)
        if (NomeGravado(nome) == QString::fromUtf8(o.nome))
            return QString::fromLatin1(o.codigo);
    return QString();
}

namespace {

// The list's conditions on the contacts (`callcenter c`) and its order, with their values.
QString CondicoesConsulta(const FiltroConsultaAtendimento& f, QVariantList& valores) {
    // With `agendamento` the period bounds the next-contact date `dataN`, not the contact's date.
    QString texto = f.agendamento ? QStringLiteral("WHERE c.dataN BETWEEN ? AND ? ")
                                  : QStringLiteral("WHERE c.data BETWEEN ? AND ? ");
    // The two period values come first because the WHERE clause's first two placeholders are the
    // BETWEEN bounds.
    valores = {f.inicio, f.fim};
    FiltrosCadastro(texto, valores, f.filial, f.produto, f.seguradora, f.vendedor);
    if (!f.resultado.isEmpty()) {
        texto += QStringLiteral("AND c.resultado = ? ");
        // Only the first character is kept in the column, so only that character is compared.
        valores << f.resultado.left(1);
    }
    if (!f.turno.isEmpty()) {
        texto += QStringLiteral("AND c.turno = ? ");
        valores << f.turno.left(1);
    }
    // An origin name not in OrigensFiltro is not refused: it just filters nothing.
    const QString origem = CodigoOrigemFiltro(f.origem);
    if (!origem.isEmpty()) {
        texto += QStringLiteral("AND c.origem = ? ");
        valores << origem;
    }
    // `c.codigo` breaks ties between contacts of the same date and time, so the order is the same
    // on every run and in both query forms.
    return texto + QStringLiteral("ORDER BY c.data, c.hora, c.codigo");
}

} // namespace

// CondicoesConsulta fills `c.valores` while it builds the text, so the text and its values always
// come from the same filter.
ComandoAtendimento SqlConsultaAtendimentos(const FiltroConsultaAtendimento& f) {
    ComandoAtendimento c;
    c.texto = QStringLiteral("SELECT ") + ColunasListaAtendimento() + CondicoesConsulta(f, c.valores);
    return c;
}

// `chaves` and `lote` share no values. `%1` is left in `lote` for the caller to fill with the
// codes of one batch taken from the `chaves` rows, so a batch's rows are exactly those codes.
ConsultaEmLotes ConsultaAtendimentosEmLotes(const FiltroConsultaAtendimento& f) {
    ConsultaEmLotes c;
    // The contacts in the list's order with the lives and the amount (the totals); then a batch's with
    // the registries' names: the seller and the caller as the list cuts them, the product, the insurer,
    // the request type and the payment form whole (the list cuts them to its columns' widths).
    c.chaves = QStringLiteral("SELECT c.codigo, c.vidas AS vidas_gravadas, c.valor AS valor_gravado "
                              "FROM callcenter c ") +
               CondicoesConsulta(f, c.valoresChaves);
    c.lote = QStringLiteral("SELECT c.codigo, c.data AS data_gravada, c.hora AS hora_gravada, "
                            "LEFT(f.apelido, 30) AS nomevendedor, LEFT(sc.nome, 50) AS nomecliente, "
                            "LEFT(sc.fone1, 11) AS fone_gravado, p.nome AS produto_nome, "
                            "cl.fantasia AS seguradora_nome, c.tipo, ts.nome AS tiposol_nome, "
                            "fp.descricao AS formapagto_nome, c.proposta, c.cpf_cnpj, c.origem, c.resultado, "
                            "c.obs ") +
             JuncoesCadastroAtendimento() + QStringLiteral("WHERE c.codigo IN (%1)");
    return c;
}

// The checks run in order and each later one overrides the earlier. With today as day 10 and no
// `dataA`, a `dataN` of day 9 becomes Laranja and then Vermelho, day 11 stays Laranja, and day 12
// stays Normal. Any `dataA` along with a `dataN` gives Azul. With no `dataN` the result is Preto,
// whatever `dataA` holds.
CorAgendamento CorDoAgendamento(const QDate& dataN, const QDate& dataA, const QDate& hoje) {
    CorAgendamento cor = CorAgendamento::Normal;
    if (!dataN.isValid())
        cor = CorAgendamento::Preto;
    if (dataN.isValid() && dataN <= hoje.addDays(1))
        cor = CorAgendamento::Laranja;
    if (dataN.isValid() && dataN < hoje)
        cor = CorAgendamento::Vermelho;
    if (dataN.isValid() && dataA.isValid())
        cor = CorAgendamento::Azul;
    return cor;
}

// The loaded record is tied to table `callcenter` and key column `codigo`, taken from the grid row
// as it was shown.
RegistroCarregado AtendimentoCarregado(const QSqlRecord& linha) {
    return RegistroCarregado(QStringLiteral("callcenter"), QStringLiteral("codigo"), linha);
}

// The message names the contact by the loaded row's client name (trimmed) and date, not by what is
// in the database now.
QString MensagemAtendimentoAlterado(const RegistroCarregado& c) {
    return MensagemAlteradoEmOutraEstacao(
        QStringLiteral("O atendimento de %1 de %2")
            .arg(c.valor(QStringLiteral("nomecliente")).toString().trimmed(),
                 DataParaTexto(Sql::data(c.valor(QStringLiteral("data"))))));
}

void AtualizaAtendimento(const AtendimentoEditado& a, const QString& operador) {
    // Numbers and dates first: a refusal writes nothing.
    const int vidas = VidasDigitadas(a.vidas);
    // No amount, or one ValorDigitadoAtendimento gives nothing for, is written as zero.
    const Dinheiro valor = ValorDigitadoAtendimento(a.valor).value_or(Dinheiro());
    bool vazia = false;
    // The three date boxes may be blank. A blank contact date is written through `dataOuZero`,
    // while blank `dataA` and `dataN` are written through `dataOuNulo`.
    const QDate data = DataDigitada(a.data, "medata", &vazia);
    const QDate dataA = DataDigitada(a.dataA, "medataA", &vazia);
    const QDate dataN = DataDigitada(a.dataN, "medataN", &vazia);
    const QString horaN = HoraNovoContato(a.horaN);

    // The names typed are what the contact is to hold: one that finds no row (deleted or renamed by
    // another station) is refused with its box's message, before anything is written.
    struct Nome {
        const QString& texto;
        const char* sql;
        CampoAtendimento campo;
        const char* coluna;
        const char* caixa;
        QVariant codigo = QVariant();
    };
    // The fixed order is relied on below: entries 0 to 3 become `tiposol`, `produto`, `seguradora`
    // and `formapagto`. Reordering the array would swap the written columns.
    Nome nomes[] = {
        {a.tipoSolicitacao, SqlTipoSol, CampoAtendimento::TipoSolicitacao, "tiposol", "cbtiposolicitacao"},
        {a.produto, SqlProduto, CampoAtendimento::Produto, "produto", "cbproduto"},
        {a.seguradora, SqlSeguradoraGravada, CampoAtendimento::Seguradora, "seguradora", "cbseguradora"},
        {a.formaPagto, SqlFormaPagto, CampoAtendimento::FormaPagto, "formapagto", "cbformapagto"}};
    // An empty box leaves its `codigo` invalid; that is how the writes below tell "no value" from
    // a found code.
    for (Nome& n : nomes) {
        if (n.texto.isEmpty())
            continue;
        n.codigo = Codigo(n.sql, n.texto);
        // This is RegistroExcluido, not Recusa, because a name the screen offered that now finds
        // no row was removed or renamed elsewhere.
        if (!n.codigo.isValid())
            throw RegistroExcluido(MensagemNaoCadastrado(n.campo), QLatin1String(n.caixa));
    }

    // Nothing from here on is committed unless `t.commit()` is reached; every throw below leaves
    // before it.
    Transacao t;
    // The loaded-row check runs inside the transaction, before any lock or write, so a contact
    // changed elsewhere since it was loaded is refused with nothing written.
    ConfereCarregado(a.carregado, MensagemAtendimentoAlterado(a.carregado));
    // The rows found, locked shared until the contact is written: one another station deleted since it
    // was looked up is refused as deleted, nothing written.
    QList<Referencias::Nomeado> nomeados;
    // All four entries are passed, including empty boxes that carry an invalid code.
    for (const Nome& n : nomes)
        nomeados.append(Referencias::Nomeado(n.coluna, n.codigo, QString(), QLatin1String(n.caixa)));
    Referencias::confere(QStringLiteral("callcenter"), nomeados);
    // An empty box writes none (the payment form as an empty text, as the column holds it).
    const QVariant tiposol = nomes[0].codigo.isValid() ? nomes[0].codigo : QVariant(0);
    const QVariant produto = nomes[1].codigo.isValid() ? nomes[1].codigo : QVariant(0);
    const QVariant seguradora = nomes[2].codigo.isValid() ? nomes[2].codigo : QVariant(0);
    const QVariant formapagto = nomes[3].codigo.isValid() ? nomes[3].codigo : QVariant(QStringLiteral(""));

    // Only digits are kept, at most 11. The same text goes into the audit row and the caller
    // correction.
    const QString telefone = Digitos(a.telefone).left(11);
    // The audit row "A" is written before the contact, in the same transaction, so it is only kept
    // if the update commits.
    RegistraRastro(operador, QStringLiteral("CALL CENTER"), QStringLiteral("A"),
                   telefone + QLatin1Char(' ') + NomeGravado(a.nome, 50), a.cliente, valor,
                   NotaResultadoAtendimento(a.resultado));
    // A contact with no caller code (0 or below) skips the caller correction.
    if (a.cliente > 0)
        CorrigeChamador(a.cliente, a.nome, a.email, telefone, a.chamadorCarregado);
    // Null strings become empty text, so these columns receive '' rather than NULL.
    const auto texto = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    // Every text is cut to its column's width: one character for the coded fields, 20 for the
    // proposal, 14 digits for the document and 100 for the note.
    Sql::executa(
        QStringLiteral("UPDATE callcenter SET data = ?, tiposol = ?, tipo = ?, dataN = ?, horaN = ?, "
                       "formapagto = ?, proposta = ?, cpf_cnpj = ?, obs = ?, resultado = ?, origem = ?, "
                       "seguradora = ?, vidas = ?, produto = ?, valor = ?, turno = ?, dataA = ? "
                       "WHERE codigo = ?"),
        {Sql::dataOuZero(data), tiposol, texto(a.tipoPlano.left(1)), Sql::dataOuNulo(dataN), texto(horaN),
         formapagto, texto(a.proposta.left(20)), texto(Digitos(a.cpfCnpj).left(14)), texto(a.obs.left(100)),
         texto(a.resultado.left(1)), texto(a.origem.left(1)), seguradora, vidas, produto, valor.paraDouble(),
         texto(a.turno.left(1)), Sql::dataOuNulo(dataA), a.codigo});
    t.commit();
}

// Returns false when the contact no longer exists. Then no audit row is written, nothing is
// deleted and the transaction is never committed.
bool ExcluiAtendimento(int codigo, const QString& operador, const RegistroCarregado& carregado) {
    Transacao t;
    ConfereCarregado(carregado, MensagemAtendimentoAlterado(carregado));
    // FOR UPDATE locks the contact until the commit, so the audit row describes exactly the row
    // that is deleted.
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT LEFT(f.apelido, 30), LEFT(sc.nome, 50), c.data, c.origem, "
                                    "c.resultado FROM callcenter c "
                                    "LEFT JOIN fornecedores f ON f.codigo = c.vendedor "
                                    "LEFT JOIN seguros_clientes sc ON sc.codigo = c.cliente "
                                    "WHERE c.codigo = ? FOR UPDATE"),
                     {codigo});
    if (!q.next())
        return false;
    // The audit row "E" carries the seller's and client's names, plus the contact's date, origin
    // name and result name; it records no client code and no amount.
    RegistraRastro(operador, QStringLiteral("CALL CENTER"), QStringLiteral("E"),
                   q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString().left(50), 0, 0,
                   DataParaTexto(Sql::data(q.value(2))) + QLatin1Char(' ') +
                       NomeOrigemAtendimento(q.value(3).toString()) + QLatin1Char(' ') +
                       NomeResultadoAtendimento(q.value(4).toString()));
    // The delete follows the audit row in the same transaction.
    Sql::executa(QStringLiteral("DELETE FROM callcenter WHERE codigo = ?"), {codigo});
    t.commit();
    return true;
}

// The titles' order is the report's column order: one title per field LinhasRelatorioAtendimento
// fills, without the four `_nome` fields.
QStringList TitulosRelatorioAtendimento() {
    return {QStringLiteral("Data"),          QStringLiteral("Hora"),
            QStringLiteral("Vendedor"),      QStringLiteral("Cliente"),
            QStringLiteral("Telefone"),      QStringLiteral("Produto"),
            QStringLiteral("Vidas"),         QStringLiteral("Seguradora"),
            QStringLiteral("Tipo de Plano"), QStringLiteral("Tipo de Solicitação"),
            QStringLiteral("Pagamento"),     QStringLiteral("Valor"),
            QStringLiteral("Proposta"),      QStringLiteral("CNPJ/CPF"),
            QStringLiteral("Origem"),        QStringLiteral("Resultado"),
            QStringLiteral("Observação")};
}

// "1430" becomes "14:30", and an empty time stays a null string.
QString HoraRelatorioAtendimento(const QString& hora) {
    return hora.isEmpty() ? QString() : hora.left(2) + QLatin1Char(':') + hora.mid(2, 2);
}

// A NULL amount reads as 0.0; any other amount goes through Dinheiro before it is shown.
double ValorRelatorioAtendimento(const QVariant& valor) {
    return valor.isNull() ? 0.0 : Dinheiro::deDouble(valor.toDouble()).paraDouble();
}

// Columns are found by name, so the same loop reads statements with different column sets. A name
// the statement lacks gives index -1, whose value is an invalid QVariant: the field is then empty
// text, or 0 for `vidas`.
QList<QVariantMap> LinhasRelatorioAtendimento(const ComandoAtendimento& comando) {
    QSqlQuery q = Sql::executa(comando.texto, comando.valores);
    QList<QVariantMap> linhas;
    const QSqlRecord r = q.record();
    const auto col = [&r](const char* nome) { return r.indexOf(QLatin1String(nome)); };
    const int cData = col("data"), cHora = col("hora"), cVend = col("nomevendedor"),
              cCli = col("nomecliente"), cFone = col("telefone"), cProd = col("nomeproduto"),
              cVidas = col("vidas"), cSeg = col("nomeseguradora"), cTipo = col("tipo"),
              cTipoSol = col("nometiposol"), cPag = col("pagtorm"), cValor = col("valor"),
              cProp = col("proposta"), cDoc = col("cpf_cnpj"), cOrig = col("origem"), cRes = col("resultado"),
              cObs = col("obs"), cProdNome = col("produto_nome"), cSegNome = col("seguradora_nome"),
              cTipoSolNome = col("tiposol_nome"), cPagNome = col("formapagto_nome");
    while (q.next()) {
        QVariantMap l;
        l[QStringLiteral("data")] = Sql::data(q.value(cData));
        l[QStringLiteral("hora")] = HoraRelatorioAtendimento(q.value(cHora).toString());
        l[QStringLiteral("nomevendedor")] = q.value(cVend).toString();
        l[QStringLiteral("nomecliente")] = q.value(cCli).toString();
        l[QStringLiteral("telefone")] = FormataTelefoneAtendimento(q.value(cFone).toString());
        l[QStringLiteral("nomeproduto")] = q.value(cProd).toString();
        l[QStringLiteral("vidas")] = q.value(cVidas).toInt();
        l[QStringLiteral("nomeseguradora")] = q.value(cSeg).toString();
        l[QStringLiteral("nometipo")] = NomeTipoPlanoAtendimento(q.value(cTipo).toString());
        l[QStringLiteral("nometiposol")] = q.value(cTipoSol).toString();
        l[QStringLiteral("pagtorm")] = q.value(cPag).toString();
        l[QStringLiteral("valor")] = ValorRelatorioAtendimento(q.value(cValor));
        l[QStringLiteral("proposta")] = q.value(cProp).toString();
        l[QStringLiteral("cpf_cnpj")] = q.value(cDoc).toString();
        l[QStringLiteral("nomeorigem")] = NomeOrigemAtendimento(q.value(cOrig).toString());
        l[QStringLiteral("nomeresultado")] = NomeResultadoAtendimento(q.value(cRes).toString());
        l[QStringLiteral("obs")] = q.value(cObs).toString();
        l[QStringLiteral("produto_nome")] = q.value(cProdNome).toString();
        l[QStringLiteral("seguradora_nome")] = q.value(cSegNome).toString();
        l[QStringLiteral("tiposol_nome")] = q.value(cTipoSolNome).toString();
        l[QStringLiteral("formapagto_nome")] = q.value(cPagNome).toString();
        linhas << l;
    }
    return linhas;
}

// For example, `agendamento` false with turno "MANHÃ" gives "Relatório de Cadastros do Call Center
// em " + inicio + " à " + fim + " - Turno: MANHÃ"; an empty turno adds nothing.
QString TituloRelatorioAtendimento(bool agendamento, const QString& inicio, const QString& fim,
                                   const QString& turno) {
    QString t = (agendamento ? QStringLiteral("Relatório de Agendamentos do Call Center em ")
                             : QStringLiteral("Relatório de Cadastros do Call Center em ")) +
                inicio + QStringLiteral(" à ") + fim;
    if (!turno.isEmpty())
        t += QStringLiteral(" - Turno: ") + turno;
    return t;
}

// Code "5" and any code not in OrigensFiltro both read "N/I".
QString NomeOrigemRelatorio(const QString& codigo) {
    for (const NomeOrigem& o : OrigensFiltro)
        if (codigo == QLatin1String(o.codigo) && codigo != QLatin1String("5"))
            return QString::fromUtf8(o.nome);
    return QStringLiteral("N/I");
}

// Both ends are checked for blanks before either is parsed. An invalid end is then refused with
// its own box and the error icon.
CurvaAbc MontaCurvaAbc(const FiltroCurvaAbc& f) {
    if (isBlankDate(f.inicio) || isBlankDate(f.fim))
        throw Recusa(QStringLiteral("Preencha o Período!"), QStringLiteral("meproducaoini"));
    const QDate inicio = TextoParaData(f.inicio);
    if (!inicio.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), QStringLiteral("meproducaoini"), Recusa::Icone::Erro);
    const QDate fim = TextoParaData(f.fim);
    if (!fim.isValid())
        throw Recusa(QStringLiteral("Data Inválida!"), QStringLiteral("meproducaofin"), Recusa::Icone::Erro);

    CurvaAbc r;
    // Only the Vendido option sums lives (0 for a seller whose lives are all NULL); every other
    // option counts contacts.
    const bool vidas = f.opcao == OpcaoCurvaAbc::Vendido;
    QString agrupa;
    QString final;
    switch (f.opcao) {
    case OpcaoCurvaAbc::Origem:
        agrupa = QStringLiteral("GROUP BY c.vendedor, c.origem ");
        final = QStringLiteral(" por Origem");
        r.segundaColuna = true;
        break;
    case OpcaoCurvaAbc::Seguradora:
        agrupa = QStringLiteral("GROUP BY c.vendedor, c.seguradora ");
        final = QStringLiteral(" por Seguradora");
        r.segundaColuna = true;
        break;
    case OpcaoCurvaAbc::Vendido:
        agrupa = QStringLiteral("GROUP BY c.vendedor ");
        final = QStringLiteral(" por Vendido");
        break;
    case OpcaoCurvaAbc::NaoVendido:
        agrupa = QStringLiteral("GROUP BY c.vendedor ");
        final = QStringLiteral(" por Não Vendido");
        break;
    }
    r.titulo =
        QStringLiteral("Curva ABC do Call Center em ") + f.inicio + QStringLiteral(" à ") + f.fim + final;

    // MIN returns one value per group: for Origem and Seguradora it is the group's own origin or
    // insurer, and for the seller-only groups it is just one of the seller's values.
    QString texto =
        QStringLiteral("SELECT c.vendedor, MIN(c.seguradora) AS seguradora, MIN(c.origem) AS origem, ") +
        (vidas ? QStringLiteral("COALESCE(SUM(c.vidas), 0)") : QStringLiteral("COUNT(*)")) +
        QStringLiteral(" AS qtd FROM callcenter c ") +
        (f.agendamento ? QStringLiteral("WHERE c.dataN BETWEEN ? AND ? ")
                       : QStringLiteral("WHERE c.data BETWEEN ? AND ? "));
    QVariantList valores{inicio, fim};
    // The filters in their order, each with its piece of the title.
    FiltrosCadastro(texto, valores, f.filial, QString(), QString(), QString());
    if (!f.filial.isEmpty())
        r.titulo += QStringLiteral(" - Filial: ") + f.filial;
    if (!f.origem.isEmpty()) {
        // An origin name that finds no code adds no condition, yet it still appears in the title.
        const QString codigo = CodigoOrigemFiltro(f.origem);
        if (!codigo.isEmpty()) {
            texto += QStringLiteral("AND c.origem = ? ");
            valores << codigo;
        }
        r.titulo += QStringLiteral(" - Origem: ") + f.origem;
    }
    if (!f.resultado.isEmpty()) {
        texto += QStringLiteral("AND c.resultado = ? ");
        valores << f.resultado.left(1);
        r.titulo += QStringLiteral(" - Resultado: ") + f.resultado;
    }
    if (!f.turno.isEmpty()) {
        texto += QStringLiteral("AND c.turno = ? ");
        valores << f.turno.left(1);
        r.titulo += QStringLiteral(" - Turno: ") + f.turno;
    }
    FiltrosCadastro(texto, valores, QString(), f.produto, f.seguradora, f.vendedor);
    if (!f.produto.isEmpty())
        r.titulo += QStringLiteral(" - Produto: ") + f.produto;
    if (!f.seguradora.isEmpty())
        r.titulo += QStringLiteral(" - Seguradora: ") + f.seguradora;
    if (!f.vendedor.isEmpty())
        r.titulo += QStringLiteral(" - Vendedor: ") + f.vendedor;
    // The highest quantity ranks first, and the seller code breaks ties.
    texto += agrupa + QStringLiteral("ORDER BY qtd DESC, c.vendedor");

    // Names are joined after grouping, and LEFT JOIN keeps groups with no seller or insurer row.
    // The outer ORDER BY sets the final order, because a subquery's order is not guaranteed to
    // carry through.
    const QString sql =
        QStringLiteral("SELECT a.qtd, a.origem, LEFT(f.apelido, 30) AS apelido, cl.fantasia FROM (") + texto +
        QStringLiteral(") a LEFT JOIN fornecedores f ON f.codigo = a.vendedor "
                       "LEFT JOIN clientes cl ON cl.codigo = a.seguradora "
                       "ORDER BY a.qtd DESC, a.vendedor, a.origem, a.seguradora");
    QSqlQuery q = Sql::executa(sql, valores);
    while (q.next()) {
        QVariantMap l;
        // Columns are read by position, in the outer SELECT's order: 0 qtd, 1 origem, 2 apelido, 3
        // fantasia.
        l[QStringLiteral("vendedor")] = q.value(2).toString();
        if (f.opcao == OpcaoCurvaAbc::Origem)
            l[QStringLiteral("segunda")] = NomeOrigemRelatorio(q.value(1).toString());
        else if (f.opcao == OpcaoCurvaAbc::Seguradora)
            l[QStringLiteral("segunda")] = q.value(3).toString();
        // `segunda` is filled only for Origem and Seguradora, the two options that set
        // `segundaColuna`.
        l[QStringLiteral("qtd")] = q.value(0).toLongLong();
        r.linhas << l;
    }
    return r;
}

// Each count keeps its own bar, so code "5" and an unknown code each give a separate bar named
// "N/I".
QList<BarraOrigem> BarrasOrigem(const QList<QPair<QString, int>>& contagens) {
    QList<BarraOrigem> r;
    for (const auto& c : contagens)
        r << BarraOrigem{NomeOrigemRelatorio(c.first), c.second};
    return r;
}

// Only the contact date bounds this count. Vendido keeps result "V", Não Vendido keeps "N", and
// Geral counts every result.
QList<QPair<QString, int>> ContagemPorOrigem(const QDate& inicio, const QDate& fim,
                                             OpcaoGraficoOrigem opcao) {
    QString texto = QStringLiteral("SELECT origem, COUNT(*) FROM callcenter WHERE data BETWEEN ? AND ? ");
    QVariantList valores{inicio, fim};
    if (opcao != OpcaoGraficoOrigem::Geral) {
        texto += QStringLiteral("AND resultado = ? ");
        valores << (opcao == OpcaoGraficoOrigem::Vendido ? QStringLiteral("V") : QStringLiteral("N"));
    }
    texto += QStringLiteral("GROUP BY origem ORDER BY origem");
    QSqlQuery q = Sql::executa(texto, valores);
    QList<QPair<QString, int>> r;
    while (q.next())
        r << qMakePair(q.value(0).toString(), q.value(1).toInt());
    return r;
}

// Matches MontaCurvaAbc's title endings for the same choice, such as " por Não Vendido".
QString TituloGraficoOrigem(const QString& inicio, const QString& fim, OpcaoGraficoOrigem opcao) {
    const QString final = opcao == OpcaoGraficoOrigem::Geral     ? QStringLiteral(" por Origem")
                          : opcao == OpcaoGraficoOrigem::Vendido ? QStringLiteral(" por Vendido")
                                                                 : QStringLiteral(" por Não Vendido");
    return QStringLiteral("Gráfico do Call Center em ") + inicio + QStringLiteral(" à ") + fim + final;
}

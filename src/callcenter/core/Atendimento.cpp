/*
 * Holds the call-center contact rules that need no window. It keeps code-to-name tables for plan
 * type, shift, result and origin, masks for phones and documents, and the queries behind the
 * screen's boxes. Typed names are turned into codes, and refusals are thrown as Recusa carrying a
 * message and the name of the widget to focus. GravaAtendimento checks every field first, then in
 * one transaction finds or creates the caller by phone, confirms the referenced rows and inserts
 * the contact. CorrigeChamador updates a caller only while its loaded record still matches, and
 * the list statements share one join text.
 */
#include "callcenter/core/Atendimento.h"

#include "access/Produtores.h"
#include "access/Rastro.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "routines/Digitado.h"
#include "routines/Dinheiro.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QRegularExpression>
#include <limits>

namespace {

// One code of a fixed list paired with the name shown for it.
struct ItemCodigo {
    const char* codigo;
    const char* nome;
};

// Codes "1" to "7"; the box shows each as "code-name", e.g. "1-PME".
const ItemCodigo TiposPlano[] = {{"1", "PME"}, {"2", "INDIVIDUAL"}, {"3", "ADESÃO"}, {"4", "AUTO"},
                                 {"5", "RE"},  {"6", "CONSORCIO"},  {"7", "VIDAS"}};
const ItemCodigo Turnos[] = {{"M", "MANHÃ"}, {"N", "NOITE"}, {"P", "PLANTÃO"}, {"T", "TARDE"}};
const ItemCodigo Resultados[] = {{"V", "Vendido"}, {"N", "Não Vendido"}, {"E", "Em Negociação"}};
const ItemCodigo NotasResultado[] = {{"V", "VENDIDO"}, {"N", "NÃO VENDIDO"}, {"E", "EM NEGOCIAÇÃO"}};
const ItemCodigo Origens[] = {
    {"1", "Chat"}, {"2", "Contrate"}, {"3", "Me Ligue"}, {"4", "Ligação"}, {"5", "Smartzap"}};

// Searches the table in order. An unknown or empty code gives a null QString, which callers test
// with isEmpty.
template <size_t N> QString Nome(const ItemCodigo (&itens)[N], const QString& codigo) {
    for (const ItemCodigo& i : itens)
        if (codigo == QLatin1String(i.codigo))
            return QString::fromUtf8(i.nome);
    return QString();
}

// Fills a mask of "9"s from the left with the digits; stops after the last digit.
QString PreencheMascara(const QString& mascara, const QString& digitos) {
    // Example: mask "(99)9999-9999" with digits "1133" gives "(" "11" ")" "33" and then stops
    // before "-", so the result is "(11)33". With no digits the result is empty, not even "(".
    // Digits beyond the mask's 9s are dropped.
    QString r;
    int i = 0;
    for (const QChar m : mascara) {
        if (i >= digitos.size())
            break;
        if (m == QLatin1Char('9'))
            r += digitos.at(i++);
        else
            r += m;
    }
    return r;
}

// An empty name returns 0 without a query; a name that finds no row also returns 0.
int CodigoOuZero(const QString& sql, const QString& nome) {
    if (nome.isEmpty())
        return 0;
    return Sql::inteiro(sql, {NomeGravado(nome)}).value_or(0);
}

// Each list of the screen: the statement that finds a name in it (one bound value), the combo box that
// gets the focus when a name is refused, and the message of a name it does not hold.
struct ListaAtendimento {
    CampoAtendimento campo;
    const char* sql;
    const char* caixa;
    const char* naoCadastrado;
};

// Each statement picks the lowest code when several rows share a name, so lookups and lists agree
// on duplicates.
const ListaAtendimento kListasAtendimento[] = {
    {CampoAtendimento::Produto, "SELECT codigo FROM produtos WHERE nome = ? ORDER BY codigo LIMIT 1",
     "cbproduto", "Produto não Cadastrado!"},
    {CampoAtendimento::Seguradora,
     "SELECT codigo FROM clientes WHERE fantasia = ? AND codigo <> 0 ORDER BY codigo LIMIT 1", "cbseguradora",
     "Seguradora não Cadastrada!"},
    {CampoAtendimento::FormaPagto,
     "SELECT codigo FROM formapagto WHERE descricao = ? ORDER BY codigo LIMIT 1", "cbformapagto",
     "Forma de Pagamento não Localizado"},
    {CampoAtendimento::Filial, "SELECT codigo FROM empresas WHERE fantasia = ? ORDER BY codigo LIMIT 1",
     "cbfilial", "Filial não Cadastrada!"},
    {CampoAtendimento::TipoSolicitacao,
     "SELECT codigo FROM tiposolcall WHERE nome = ? ORDER BY codigo LIMIT 1", "cbtiposolicitacao",
     "Tipo de Solicitação não Cadastrada!"},
    {CampoAtendimento::Vendedor, "SELECT codigo FROM fornecedores WHERE apelido = ? ORDER BY codigo LIMIT 1",
     "cbvendedor", "Vendedor não Cadastrado!"},
    // `origem` holds one character: only the origins 1 to 9 can be stored.
    {CampoAtendimento::Origem,
     "SELECT codigo FROM origemvendas WHERE descricao = ? AND ativo = 'S' "
     "AND codigo BETWEEN 1 AND 9 ORDER BY codigo LIMIT 1",
     "cborigemvenda", "Origem da Venda não Cadastrado!"},
};

// Linear search by field. A field missing from the table gets a shared entry whose statement, box
// and message are all empty.
const ListaAtendimento& listaAtendimento(CampoAtendimento campo) {
    for (const ListaAtendimento& l : kListasAtendimento)
        if (l.campo == campo)
            return l;
    static const ListaAtendimento nenhuma{campo, "", "", ""};
    return nenhuma;
}

QString SqlNome(CampoAtendimento campo) {
    return QString::fromUtf8(listaAtendimento(campo).sql);
}

const char* CaixaDoCampo(CampoAtendimento campo) {
    return listaAtendimento(campo).caixa;
}

// The code of a name that must exist (empty text: none).
QVariant CodigoExigido(CampoAtendimento campo, const QString& nome) {
    if (nome.isEmpty())
        return QVariant();
    const QVariant v = Sql::valor(SqlNome(campo), {NomeGravado(nome)});
    if (!v.isValid())
        throw Recusa(MensagemNaoCadastrado(campo), QLatin1String(CaixaDoCampo(campo)));
    return v;
}

// Empty text becomes a typed null, so the column receives NULL.
QVariant TextoOuNulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// An empty text stays an empty text (not NULL).
QString Texto(const QString& t) {
    // A null QString becomes a non-null empty one.
    return t.isNull() ? QStringLiteral("") : t;
}

} // namespace

QString NomeTipoPlanoAtendimento(const QString& codigo) {
    return Nome(TiposPlano, codigo);
}

// Lists every plan type as "code-name", e.g. "3-ADESÃO", in table order.
QStringList ItensTipoPlanoAtendimento() {
    QStringList r;
    for (const ItemCodigo& i : TiposPlano)
        r << QString::fromUtf8(i.codigo) + QLatin1Char('-') + QString::fromUtf8(i.nome);
    return r;
}

QString ItemTipoPlanoAtendimento(const QString& codigo) {
    const QString nome = NomeTipoPlanoAtendimento(codigo);
    // Builds the box item for a stored code, e.g. "2" gives "2-INDIVIDUAL"; an unknown code gives
    // a null string.
    return nome.isEmpty() ? QString() : codigo + QLatin1Char('-') + nome;
}

// Only the names are listed; the first character of the chosen name is what gets stored as the
// shift code.
QStringList ItensTurnoAtendimento() {
    QStringList r;
    for (const ItemCodigo& i : Turnos)
        r << QString::fromUtf8(i.nome);
    return r;
}

QString ItemTurnoAtendimento(const QString& codigo) {
    return Nome(Turnos, codigo);
}
QString NomeResultadoAtendimento(const QString& codigo) {
    return Nome(Resultados, codigo);
}
// The upper-case name of a result, used as the note in the audit trail, e.g. "E" gives "EM
// NEGOCIAÇÃO".
QString NotaResultadoAtendimento(const QString& codigo) {
    return Nome(NotasResultado, codigo);
}
QString NomeOrigemAtendimento(const QString& codigo) {
    return Nome(Origens, codigo);
}

// More than ten digits selects the mobile mask: "11987654321" gives "(11)98765-4321", while
// "1133334444" gives "(11)3333-4444".
QString FormataTelefoneAtendimento(const QString& telefone) {
    const QString d = Digitos(telefone);
    return PreencheMascara(d.size() > 10 ? QStringLiteral("(99)99999-9999") : QStringLiteral("(99)9999-9999"),
                           d);
}

// Fourteen digits or more take the company mask, e.g. "12345678000199" gives "12.345.678/0001-99".
// Anything shorter takes the personal mask, e.g. "12345678901" gives "123.456.789-01".
QString FormataCpfCnpjAtendimento(const QString& documento) {
    const QString d = Digitos(documento);
    return PreencheMascara(
        d.size() > 13 ? QStringLiteral("99.999.999/9999-99") : QStringLiteral("999.999.999-99"), d);
}

// Limited to active origins 1 to 9, the same range the Origem lookup accepts, so every listed name
// can be stored.
QStringList OrigensAtendimento() {
    return Sql::textos(
        QStringLiteral("SELECT descricao FROM origemvendas WHERE ativo = 'S' AND codigo BETWEEN 1 AND 9 "
                       "AND descricao IS NOT NULL ORDER BY descricao"));
}

// GROUP BY apelido with MIN(codigo) lists each nickname once, paired with the lowest code, which
// is the same row the Vendedor lookup picks.
QList<std::pair<QString, int>> VendedoresListadosAtendimento() {
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT apelido, MIN(codigo) FROM fornecedores WHERE " FUNCAO_PRODUTOR
                       " AND ativo = 'S' AND apelido IS NOT NULL AND apelido <> '' GROUP BY apelido "
                       "ORDER BY apelido"));
    QList<std::pair<QString, int>> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toInt()});
    return r;
}

QStringList ProdutosAtivos() {
    return Sql::textos(QStringLiteral("SELECT nome FROM produtos WHERE ativo = 'S' ORDER BY nome"));
}

QStringList ProdutoresComApelido() {
    return Sql::textos(QStringLiteral("SELECT apelido FROM fornecedores WHERE " FUNCAO_PRODUTOR
                                      " AND apelido IS NOT NULL AND apelido <> '' ORDER BY apelido"));
}

QStringList TiposSolicitacao() {
    return Sql::textos(QStringLiteral("SELECT nome FROM tiposolcall WHERE ativo = 'S' ORDER BY nome"));
}

QStringList FiliaisAtendimento() {
    return Sql::textos(
        QStringLiteral("SELECT fantasia FROM empresas WHERE fantasia IS NOT NULL ORDER BY fantasia"));
}

QStringList FormasPagamentoAtendimento() {
    return Sql::textos(
        QStringLiteral("SELECT descricao FROM formapagto WHERE descricao IS NOT NULL ORDER BY descricao"));
}

QStringList SeguradorasAtendimento() {
    return Sql::textos(
        QStringLiteral("SELECT fantasia FROM clientes WHERE codigo <> 0 AND fantasia IS NOT NULL "
                       "ORDER BY fantasia"));
}

// Only the active products of the given insurer code.
QStringList ProdutosAtivosSeguradora(int seguradora) {
    return Sql::textos(
        QStringLiteral("SELECT nome FROM produtos WHERE seguradora = ? AND ativo = 'S' ORDER BY nome"),
        {seguradora});
}

int CodigoVendedorAtendimento(const QString& apelido) {
    return CodigoOuZero(SqlNome(CampoAtendimento::Vendedor), apelido);
}

int CodigoSeguradoraAtendimento(const QString& fantasia) {
    return CodigoOuZero(SqlNome(CampoAtendimento::Seguradora), fantasia);
}

// Empty text counts as registered.
bool NomeCadastradoAtendimento(CampoAtendimento campo, const QString& nome) {
    return nome.isEmpty() || Sql::valor(SqlNome(campo), {NomeGravado(nome)}).isValid();
}

QString MensagemNaoCadastrado(CampoAtendimento campo) {
    return QString::fromUtf8(listaAtendimento(campo).naoCadastrado);
}

// Blank text gives 0. Text that is not an integer, is negative or is above int's maximum throws
// Recusa focused on "edvidas".
int VidasDigitadas(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<qint64> vidas = InteiroDigitado(texto);
    if (!vidas || *vidas < 0 || *vidas > std::numeric_limits<int>::max())
        throw Recusa(MensagemInteiroInvalido(texto, QStringLiteral("Nº Vidas")), QStringLiteral("edvidas"));
    return int(*vidas);
}

// Blank text gives nullopt, written as NULL. Unparseable or negative text throws Recusa; zero is
// accepted.
std::optional<Dinheiro> ValorDigitadoAtendimento(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Dinheiro> v = Dinheiro::deTexto(texto);
    if (!v)
        throw Recusa(MensagemValorInvalido(texto, QStringLiteral("Valor R$")), QStringLiteral("edvalor"),
                     Recusa::Icone::Erro);
    if (*v < Dinheiro())
        throw Recusa(MensagemValorNegativo(texto, QStringLiteral("Valor R$")), QStringLiteral("edvalor"),
                     Recusa::Icone::Erro);
    return v;
}

// Keeps only the digits, e.g. "14:30" becomes "1430". Empty gives a null string. Anything other
// than four digits forming a valid time, such as "2560", throws Recusa focused on "mehoraN".
QString HoraNovoContato(const QString& digitos) {
    const QString d = Digitos(digitos);
    if (d.isEmpty())
        return QString();
    if (d.size() != 4 || !HoraDigitada(d.left(2) + QLatin1Char(':') + d.mid(2)).isValid())
        throw Recusa(MensagemHoraInvalida(), QStringLiteral("mehoraN"), Recusa::Icone::Erro);
    return d;
}

// Returns the message to show, or an empty string when the contact may be saved. "N" (not sold)
// needs only phone, name, shift and note; every other result needs the sale fields.
QString ConfereAtendimento(const AtendimentoDigitado& a) {
    if (a.resultado.isEmpty() || a.origem.isEmpty())
        return QStringLiteral("Marque a ORIGEM e o RESULTADO DO ATENDIMENTO!");
    if (a.resultado == QLatin1String("N")) {
        if (a.telefone.isEmpty() || a.nome.isEmpty() || a.turno.isEmpty() || a.obs.isEmpty())
            return QStringLiteral("Preencha o TELEFONE, NOME, TURNO e a OBSERVAÇÃO!");
    } else if (a.telefone.isEmpty() || a.nome.isEmpty() || a.produto.isEmpty() || a.seguradora.isEmpty() ||
               a.tipoPlano.isEmpty() || a.formaPagto.isEmpty() || a.valor.isEmpty() || a.proposta.isEmpty() ||
               a.cpfCnpj.isEmpty()) {
        return QStringLiteral(
            "Preencha: TELEFONE, NOME, PRODUTO, SEGURADORA, TIPO DE PLANO, PAGAMENTO, VALOR, "
            "PROPOSTA, CNPJ!");
    }
    return QString();
}

// An empty phone returns the default, unfound caller without a query. A match takes the lowest
// code and carries an empty loaded record, unlike ChamadorPorCodigo.
ChamadorAtendimento ChamadorPorTelefone(const QString& telefone) {
    ChamadorAtendimento c;
    if (telefone.isEmpty())
        return c;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT codigo, nome, email, fone1 FROM seguros_clientes "
                                              "WHERE fone1 = ? ORDER BY codigo LIMIT 1"),
                               {telefone});
    if (q.next())
        c = {true,
             q.value(0).toInt(),
             q.value(1).toString(),
             q.value(2).toString(),
             q.value(3).toString(),
             RegistroCarregado()};
    return c;
}

// On a match the loaded record holds the seguros_clientes row keyed by codigo, which
// CorrigeChamador later compares with the stored row.
ChamadorAtendimento ChamadorPorCodigo(int codigo) {
    ChamadorAtendimento c;
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT codigo, nome, email, fone1 FROM seguros_clientes WHERE codigo = ?"), {codigo});
    if (q.next())
        c = {true,
             q.value(0).toInt(),
             q.value(1).toString(),
             q.value(2).toString(),
             q.value(3).toString(),
             RegistroCarregado(QStringLiteral("seguros_clientes"), QStringLiteral("codigo"), q.record())};
    return c;
}

AtendimentoGravado GravaAtendimento(const AtendimentoDigitado& a, const QString& operador,
                                    const QDateTime& agora) {
    // Everything that can refuse the save is read before the first write.
    const QString telefone = Digitos(a.telefone).left(11);
    // Sorting by (seguradora = ?) DESC puts the named insurer's product first when several
    // products share the name. An empty or unknown insurer gives code 0, and then the lowest code
    // wins.
    const QVariant produto = [&] {
        if (a.produto.isEmpty())
            return QVariant();
        // The insurer's own product first: the box lists the chosen insurer's products.
        const QVariant v = Sql::valor(QStringLiteral("SELECT codigo FROM produtos WHERE nome = ? "
                                                     "ORDER BY (seguradora = ?) DESC, codigo LIMIT 1"),
                                      {NomeGravado(a.produto), CodigoSeguradoraAtendimento(a.seguradora)});
        if (!v.isValid())
            throw Recusa(MensagemNaoCadastrado(CampoAtendimento::Produto),
                         QLatin1String(CaixaDoCampo(CampoAtendimento::Produto)));
        return v;
    }();
    const QVariant seguradora = CodigoExigido(CampoAtendimento::Seguradora, a.seguradora);
    const QVariant tiposol = CodigoExigido(CampoAtendimento::TipoSolicitacao, a.tipoSolicitacao);
    const QVariant formapagto = CodigoExigido(CampoAtendimento::FormaPagto, a.formaPagto);
    const QVariant origem = CodigoExigido(CampoAtendimento::Origem, a.origem);
    const QVariant filial = CodigoExigido(CampoAtendimento::Filial, a.filial);
    // A seller box left empty or naming nobody writes no producer (0); a producer picked from the list is
    // that producer, confirmed below: one deleted since the list was read is refused.
    int vendedor = CodigoVendedorAtendimento(a.vendedor);
    // The name lookup takes precedence; the listed code is used only when the typed name no longer
    // finds a row.
    if (vendedor == 0 && !a.vendedor.isEmpty() && a.vendedorListado > 0)
        vendedor = a.vendedorListado;

    const int vidas = VidasDigitadas(a.vidas);
    QVariant valor;
    if (const std::optional<Dinheiro> v = ValorDigitadoAtendimento(a.valor))
        valor = v->paraDouble();
    QVariant dataN;
    // A blank date writes NULL; a date typed but not parseable is refused.
    if (!isBlankDate(a.dataN)) {
        const QDate d = TextoParaData(a.dataN);
        if (!d.isValid())
            throw Recusa(QStringLiteral("Data Inválida!"), QStringLiteral("medataN"));
        dataN = d;
    }
    const QString horaN = HoraNovoContato(a.horaN);
    QString emailFilial;
    // With no branch the e-mail stays empty.
    if (filial.isValid())
        emailFilial =
            Sql::valor(QStringLiteral("SELECT email FROM empresas WHERE codigo = ?"), {filial}).toString();

    AtendimentoGravado r;
    r.filial = filial.isValid() ? filial.toInt() : 0;
    r.emailFilial = emailFilial;

    // Everything from here to t.commit() runs inside this one transaction.
    Transacao t;
    // Two stations registering the same new number wait for each other, so it gets one caller.
    Sql::travaAteFimDaTransacao(QStringLiteral("seguros_clientes:fone1:") + telefone);
    const QString sqlChamador =
        QStringLiteral("SELECT codigo FROM seguros_clientes WHERE fone1 = ? ORDER BY codigo LIMIT 1");
    QVariant cliente = Sql::valorConfirmado(sqlChamador, {telefone});
    // Still no caller after the lock: the stored procedure creates one with the name cut to 70 and
    // the e-mail to 40, and the row is read back by phone. If it is still missing, ErroBanco is
    // thrown and r.clienteNovo is never set.
    if (!cliente.isValid()) {
        Sql::chama(QStringLiteral("sp_i_seguradosCC"), {{QStringLiteral("s_nome"), NomeGravado(a.nome, 70)},
                                                        {QStringLiteral("s_email"), a.email.left(40)},
                                                        {QStringLiteral("s_fone1"), telefone}});
        cliente = Sql::valor(sqlChamador, {telefone});
        if (!cliente.isValid())
            throw ErroBanco(QStringLiteral("O chamador não foi cadastrado."), QStringLiteral("0"));
        r.clienteNovo = true;
    }
    r.cliente = cliente.toInt();
    // What the contact names, locked shared until it is written (data/Referencias.h): the caller, the
    // producer, and the rows its lists named, each refused as its box refuses a name that matches no row
    // when another station deleted it since it was looked up.
    const auto nomeado = [](const char* coluna, const QVariant& codigo, CampoAtendimento campo) {
        return Referencias::Nomeado(coluna, codigo, MensagemNaoCadastrado(campo),
                                    QLatin1String(CaixaDoCampo(campo)));
    };
    // The caller entry has no message or box. The producer has an empty message but the seller
    // box, and the other entries use their list's message and box.
    Referencias::confere(
        QStringLiteral("callcenter"),
        {{"cliente", r.cliente},
         {"vendedor", vendedor, QString(), QLatin1String(CaixaDoCampo(CampoAtendimento::Vendedor))},
         nomeado("produto", produto, CampoAtendimento::Produto),
         nomeado("seguradora", seguradora, CampoAtendimento::Seguradora),
         nomeado("tiposol", tiposol, CampoAtendimento::TipoSolicitacao),
         nomeado("formapagto", formapagto, CampoAtendimento::FormaPagto),
         nomeado("origem", origem, CampoAtendimento::Origem),
         nomeado("empresa", filial, CampoAtendimento::Filial)});

    // The trail is written before the insert: phone, space, name cut to 50, with the upper-case
    // result as its note.
    RegistraRastro(operador, QStringLiteral("CALL CENTER"), QStringLiteral("I"),
                   telefone + QLatin1Char(' ') + NomeGravado(a.nome, 50), 0, 0,
                   NotaResultadoAtendimento(a.resultado));

    // The time goes in as "HHmm", so 14:05 is "1405". Missing producer, product, insurer and
    // request type are written as 0, while payment, value, date, hour, origin and branch are
    // written as NULL. Plan type and shift keep their first character, so "1-PME" stores "1", and
    // the origin code is written as text.
    Sql::executa(
        QStringLiteral(
            "INSERT INTO callcenter (data, hora, vendedor, cliente, produto, vidas, seguradora, tiposol, "
            "tipo, turno, dataN, horaN, formapagto, valor, proposta, cpf_cnpj, obs, resultado, origem, "
            "empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {agora.date(),
         agora.time().toString(QStringLiteral("HHmm")),
         vendedor,
         r.cliente,
         produto.isValid() ? produto.toInt() : 0,
         vidas,
         seguradora.isValid() ? seguradora.toInt() : 0,
         tiposol.isValid() ? tiposol.toInt() : 0,
         Texto(a.tipoPlano.left(1)),
         Texto(a.turno.left(1)),
         dataN.isValid() ? dataN : QVariant(QMetaType(QMetaType::QDate)),
         TextoOuNulo(horaN),
         formapagto.isValid() ? formapagto : QVariant(QMetaType(QMetaType::QString)),
         valor.isValid() ? valor : QVariant(QMetaType(QMetaType::Double)),
         TextoOuNulo(a.proposta.left(20)),
         TextoOuNulo(Digitos(a.cpfCnpj).left(14)),
         TextoOuNulo(a.obs.left(100)),
         Texto(a.resultado.left(1)),
         origem.isValid() ? QVariant(origem.toString()) : QVariant(QMetaType(QMetaType::QString)),
         filial.isValid() ? filial : QVariant(QMetaType(QMetaType::Int))});
    // The new contact's code is taken from the last insert before the commit, inside the same
    // transaction.
    r.codigo = int(Sql::ultimoId());
    t.commit();
    return r;
}

QString MensagemChamadorAlterado(const RegistroCarregado& c) {
    // Names the caller by the code and trimmed name of the record as it was loaded.
    return MensagemAlteradoEmOutraEstacao(QStringLiteral("O cliente %1 - %2")
                                              .arg(c.valor(QStringLiteral("codigo")).toString(),
                                                   c.valor(QStringLiteral("nome")).toString().trimmed()));
}

void CorrigeChamador(int cliente, const QString& nome, const QString& email, const QString& telefone,
                     const RegistroCarregado& carregado) {
    Transacao t;
    // The loaded record is compared with the stored one inside the transaction, before the update.
    // The update cuts the fields as the creation does: name 70, e-mail 40, phone 11 digits.
    ConfereCarregado(carregado, MensagemChamadorAlterado(carregado));
    Sql::executa(
        QStringLiteral("UPDATE seguros_clientes SET nome = ?, email = ?, fone1 = ? WHERE codigo = ?"),
        {NomeGravado(nome, 70), email.left(40), Digitos(telefone).left(11), cliente});
    t.commit();
}

QString JuncoesCadastroAtendimento() {
    // LEFT JOINs keep contacts whose codes are 0 or name deleted rows; their names come out NULL.
    return QStringLiteral("FROM callcenter c "
                          "LEFT JOIN fornecedores f ON f.codigo = c.vendedor "
                          "LEFT JOIN seguros_clientes sc ON sc.codigo = c.cliente "
                          "LEFT JOIN clientes cl ON cl.codigo = c.seguradora "
                          "LEFT JOIN produtos p ON p.codigo = c.produto "
                          "LEFT JOIN formapagto fp ON fp.codigo = c.formapagto "
                          "LEFT JOIN tiposolcall ts ON ts.codigo = c.tiposol ");
}

QString ColunasListaAtendimento() {
    // The nome* columns are cut for the list's widths, while the *_nome columns keep the full
    // names. The origin text is cast to a number, and empty text becomes NULL and matches no
    // origin.
    return QStringLiteral(
               "c.codigo, c.data, c.hora, c.vendedor, c.cliente, c.produto, c.vidas, c.seguradora, c.tipo, "
               "c.dataN, "
               "c.horaN, c.formapagto, c.valor, c.proposta, c.cpf_cnpj, c.obs, c.origem, c.resultado, "
               "c.turno, "
               "c.empresa, c.dataA, c.tiposol, "
               "LEFT(f.apelido, 30) AS nomevendedor, LEFT(sc.nome, 50) AS nomecliente, "
               "LEFT(cl.fantasia, 30) AS nomeseguradora, LEFT(p.nome, 20) AS nomeproduto, "
               "LEFT(fp.descricao, 15) AS pagtorm, LEFT(ts.nome, 15) AS nometiposol, c.tipo AS nometipo, "
               "c.origem AS nomeorigem, c.resultado AS nomeresultado, LEFT(sc.fone1, 11) AS telefone, "
               "c.horaN AS "
               "horaN2, "
               "ts.nome AS tiposol_nome, p.nome AS produto_nome, cl.fantasia AS seguradora_nome, "
               "fp.descricao AS formapagto_nome, e.fantasia AS filial_nome, ov.descricao AS origem_nome ") +
           JuncoesCadastroAtendimento() +
           QStringLiteral("LEFT JOIN empresas e ON e.codigo = c.empresa "
                          "LEFT JOIN origemvendas ov ON ov.codigo = CAST(NULLIF(c.origem, '') AS UNSIGNED) ");
}

ComandoAtendimento SqlListaAtendimentoUsuario(const QDate& inicio, const QDate& fim, int vendedor,
                                              int cliente) {
    ComandoAtendimento c;
    c.texto = QStringLiteral("SELECT ") + ColunasListaAtendimento();
    // Both dates valid: that period for that producer. Otherwise a positive caller gives that
    // caller's contacts, and with neither there is no WHERE at all.
    if (inicio.isValid() && fim.isValid()) {
        c.texto += QStringLiteral("WHERE c.data BETWEEN ? AND ? AND c.vendedor = ? ");
        c.valores = {inicio, fim, vendedor};
    } else if (cliente > 0) {
        c.texto += QStringLiteral("WHERE c.cliente = ? ");
        c.valores = {cliente};
    }
    c.texto += QStringLiteral("ORDER BY c.data, c.hora, c.codigo");
    return c;
}

QStringList LinhasIndicacao(const AtendimentoDigitado& a) {
    // The hour keeps only its digits, so "1430" prints as "14:30" and an empty hour prints as ":".
    const QString hora = Digitos(a.horaN);
    const QStringList itens = {
        QStringLiteral("Nome: ") + a.nome + QLatin1Char('.'),
        QStringLiteral("Telefone: ") + Digitos(a.telefone) + QLatin1Char('.'),
        QStringLiteral("E-mail: ") + a.email + QLatin1Char('.'),
        QStringLiteral("Data Agendamento: ") + (isBlankDate(a.dataN) ? DataVazia() : a.dataN) +
            QLatin1Char('.'),
        QStringLiteral("Hora Agendamento: ") + hora.left(2) + QLatin1Char(':') + hora.mid(2, 2) +
            QLatin1Char('.'),
        QStringLiteral("Produto: ") + a.produto + QLatin1Char('.'),
        QStringLiteral("Nº Vidas: ") + a.vidas + QLatin1Char('.'),
        QStringLiteral("Seguradora: ") + a.seguradora + QLatin1Char('.'),
        QStringLiteral("Tipo de Plano: ") + a.tipoPlano + QLatin1Char('.'),
        QStringLiteral("Observação: ") + a.obs + QLatin1Char('.'),
    };
    // The greeting comes first, then a blank line before each item.
    QStringList linhas{QStringLiteral("Prezado, segue os dados da indicação:")};
    for (const QString& i : itens)
        linhas << QString() << i;
    return linhas;
}

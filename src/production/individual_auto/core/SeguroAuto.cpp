/*
 * Checks, resolves and saves the policies of the auto line typed on a screen's panel, deletes them
 * and builds the text of the list's queries. ValidaSeguro refuses the first required field left
 * blank. Resolve converts the typed numbers, dates, rates and values and then looks up each name's
 * code, giving a Resolvido or the first Recusa. GravaSeguroAuto takes that Resolvido and runs the
 * insert or update in one transaction, repeated on a deadlock. The Comando functions add
 * conditions and their bound values to the one column list kColunasLista.
 */
#include "SeguroAuto.h"

#include "access/Produtores.h"
#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/PadraoLike.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/Historicos.h"
#include "finance/LancamentoProdutor.h"
#include "production/individual_auto/core/ParcelasComissao.h"
#include "production/pme/core/PropostaCarregada.h"
#include "registries/core/Produtos.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>

namespace SeguroAuto {

namespace {

// The title of ValidaSeguro's refusals of blank fields; kAtencao titles those of Resolve, for
// values that do not convert or names that match no row.
const QString kTituloValida = QStringLiteral("Erro de Preenchimento de Campo");
const QString kAtencao = QStringLiteral("Atenção");

// A refusal with the "Atenção" title whose field c is the one the screen focuses.
Recusa atencao(Campo c, const QString& m) {
    return Recusa{c, kAtencao, m};
}

// The flags go to the procedures as "S" or "N".
QString sn(bool b) {
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// A date field: blank is no date; anything else must be a date.
bool data(const QString& texto, QDate* d) {
    // A blank date gives an invalid QDate and is accepted; only a filled text that does not parse
    // is refused.
    if (isBlankDate(texto)) {
        *d = QDate();
        return true;
    }
    *d = TextoParaData(texto);
    return d->isValid();
}

} // namespace

// Entries are tested in the table's order, so the refusal names the first blank field. The vehicle
// is required only when the product, trimmed, is "AUTO". The three dates are tested with
// isBlankDate, not with trimmed emptiness.
std::optional<Recusa> ValidaSeguro(const Painel& p) {
    const auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
    const struct {
        Campo campo;
        bool falta;
        const char* mensagem;
    } testes[] = {
        {Campo::Segurado, vazio(p.segurado), "Segurado Deve Ser Preenchido"},
        {Campo::Veiculo, p.produto.trimmed() == QLatin1String("AUTO") && vazio(p.veiculo),
         "Veículo do Seguro Deve Ser Preenchido"},
        {Campo::Seguradora, vazio(p.seguradora), "Seguradora Deve Ser Preenchida"},
        {Campo::Produtor, vazio(p.produtor), "Produtor do Seguro Deve Ser Preenchido"},
        {Campo::Comissao, vazio(p.comissao), "Comissão do Seguro Deve Ser Preenchido"},
        {Campo::Parcelas, vazio(p.parcelas), "Parcelas do Seguro Deve Ser Preenchido"},
        {Campo::Premio, vazio(p.premio), "Prêmio Liquido do Seguro Deve Ser Preenchido"},
        {Campo::FormaPagamento, vazio(p.formaPagamento), "Forma de Pagamento do Seguro Deve Ser Preenchido"},
        {Campo::Proposta, vazio(p.proposta), "Proposta do Seguro Deve Ser Preenchido"},
        {Campo::Producao, isBlankDate(p.producao), "Data do Seguro Deve Ser Preenchido"},
        {Campo::VlrParcelas, vazio(p.vlrParcelas), "Valor das Parcelas do Seguro Deve Ser Preenchido"},
        {Campo::Vencto1a, isBlankDate(p.vencto1a), "Vencimento da 1ª Parcela do Seguro Deve Ser Preenchido"},
        {Campo::Vigencia, isBlankDate(p.vigencia), "Vigência do Seguro Deve Ser Preenchido"},
        {Campo::Canal, vazio(p.canal), "Canal da Venda Deve Ser Preenchido"},
        {Campo::Origem, vazio(p.origem), "Origem da Venda Deve Ser Preenchido"},
    };
    // With both the insured and the premium blank, only Campo::Segurado is refused; the premium is
    // reported on the next try.
    for (const auto& t : testes)
        if (t.falta)
            return Recusa{t.campo, kTituloValida, QString::fromUtf8(t.mensagem)};
    return std::nullopt;
}

// Zero or negative installments give no value instead of a division by zero; a premium of 1200 in
// 4 installments gives premio.vezes(0.25), that is 300.
std::optional<Dinheiro> ValorDasParcelas(const Dinheiro& premio, int parcelas) {
    if (parcelas < 1)
        return std::nullopt;
    return premio.vezes(1.0 / parcelas);
}

// Numbers, dates, rates and values are converted before any query runs, and each lookup returns
// its own refusal. Where names repeat, each lookup takes the row with the lowest code (ORDER BY
// codigo LIMIT 1).
std::variant<Resolvido, Recusa> Resolve(const Painel& p, const QString& usuario) {
    Resolvido r;
    // Numbers and dates first: nothing is looked up with a value that does not convert.
    const std::optional<int> segurado = TextoParaInteiro(p.segurado);
    if (!segurado)
        return atencao(Campo::Segurado, QStringLiteral("Segurado não Localizado"));
    r.segurado = *segurado;
    // Only an integer is required here; zero or a negative count is not refused.
    const std::optional<int> parcelas = TextoParaInteiro(p.parcelas);
    if (!parcelas)
        return atencao(Campo::Parcelas, QStringLiteral("Parcelas do Seguro Deve Ser um Número Inteiro"));
    r.parcA = *parcelas;
    const struct {
        Campo campo;
        const QString& texto;
        QDate* destino;
    } datas[] = {{Campo::Producao, p.producao, &r.producao},
                 {Campo::Vencto1a, p.vencto1a, &r.vencto1a},
                 {Campo::Vigencia, p.vigencia, &r.vigencia},
                 {Campo::Pgto1a, p.pgto1a, &r.pgto1a},
                 {Campo::Cancelamento, p.cancelamento, &r.cancelamento}};
    // Each of the five dates may be blank. The production, first due and effective dates are
    // required only by ValidaSeguro.
    for (const auto& d : datas)
        if (!data(d.texto, d.destino))
            return Recusa{d.campo, kAtencao, QStringLiteral("Data Inválida!")};
    // With vazioZero a blank text is 0. Only the reversal value uses it, so a blank premium or
    // installment value is refused as invalid.
    const auto valor = [](const QString& texto, bool vazioZero) -> std::optional<double> {
        if (vazioZero && texto.trimmed().isEmpty())
            return 0.0;
        return ValorDigitado(texto);
    };
    // The refusals in the one wording of their kind, naming the field as the screen captions it.
    const auto invalido = [](Campo c, const char* rotulo, const QString& t) {
        return Recusa{c, kAtencao, MensagemValorInvalido(t, QString::fromUtf8(rotulo))};
    };
    // Rates with the decimal comma: "15,00" is 15, never 1500.
    const std::optional<Taxa> comA = Taxa::deTexto(p.comissao),
                              descA = p.desconto.trimmed().isEmpty() ? Taxa() : Taxa::deTexto(p.desconto);
    // A blank discount becomes a default Taxa and is not refused; a blank commission reaches
    // Taxa::deTexto and is refused if it does not convert.
    if (!comA)
        return Recusa{Campo::Comissao, kAtencao,
                      MensagemTaxaInvalida(p.comissao, QStringLiteral("Comissão"))};
    if (!descA)
        return Recusa{Campo::Desconto, kAtencao,
                      MensagemTaxaInvalida(p.desconto, QStringLiteral("Desconto"))};
    const std::optional<double> premio = valor(p.premio, false), parcela = valor(p.vlrParcelas, false),
                                estorno = valor(p.vlrEstorno, true);
    if (!premio)
        return invalido(Campo::Premio, "Prêmio Liq.", p.premio);
    if (!parcela)
        return invalido(Campo::VlrParcelas, "Vlr Parcelas", p.vlrParcelas);
    if (!estorno)
        return invalido(Campo::VlrEstorno, "Vlr. Estorno", p.vlrEstorno);
    r.comA = *comA;
    r.descA = *descA;
    r.premio = Dinheiro::deDouble(*premio);
    r.vlrParcelas = Dinheiro::deDouble(*parcela);
    r.vlrEstorno = Dinheiro::deDouble(*estorno);
    // Whether a reversal was typed at all: a typed "0" counts and a blank does not, though
    // vlrEstorno is 0 in both cases. The save posts a reversal only when this is set.
    r.temEstorno = !p.vlrEstorno.trimmed().isEmpty();

    // The names.
    const QVariant nome =
        Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {r.segurado});
    // The code converted, but an invalid QVariant means no insured has it.
    if (!nome.isValid())
        return atencao(Campo::Segurado, QStringLiteral("Segurado não Localizado"));
    r.nomeSegurado = nome.toString();
    const std::optional<int> seguradora = SeguradoraPorFantasia(p.seguradora);
    if (!seguradora)
        return atencao(Campo::Seguradora, QStringLiteral("Seguradora não Cadastrada!"));
    r.seguradora = *seguradora;
    {
        // The product must belong to the insurer just resolved, so the same name under another
        // insurer is refused. Its tipo is kept for the insert's s_tipo.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT codigo, tipo FROM produtos WHERE seguradora = ? AND nome = ? "
                                        "ORDER BY codigo LIMIT 1"),
                         {r.seguradora, NomeGravado(p.produto)});
        if (!q.next())
            return atencao(Campo::Produto, QStringLiteral("Produto não Cadastrado!"));
        r.produto = q.value(0).toInt();
        r.tipo = q.value(1).toString();
    }
    // The branch is matched by trade name only among the active branches linked to this user; a
    // branch of another user is refused as not registered.
    const std::optional<int> filial = Sql::inteiro(
        QStringLiteral("SELECT E.codigo FROM usuarios_empresa L JOIN usuarios U ON L.usuario = U.codigo "
                       "JOIN empresas E ON L.filial = E.codigo WHERE U.nome = ? AND E.ativo = 'S' "
                       "AND E.fantasia = ? ORDER BY E.codigo LIMIT 1"),
        {usuario, NomeGravado(p.filial)});
    if (!filial)
        return atencao(Campo::Filial, QStringLiteral("Filial não Cadastrada!"));
    r.empresa = *filial;
    // FUNCAO_PRODUTOR is spliced into the SQL text as one more condition on the supplier row; the
    // seller is matched by nickname.
    const std::optional<int> vendedor = Sql::inteiro(
        QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? AND " FUNCAO_PRODUTOR " "
                       "AND ativo = 'S' ORDER BY codigo LIMIT 1"),
        {NomeGravado(p.produtor)});
    if (!vendedor)
        return atencao(Campo::Produtor, QStringLiteral("Vendedor(a) não Localizado(a)"));
    r.vendedor = *vendedor;
    // The payment form's code is kept as text, and inactive forms are not filtered out here.
    const QVariant forma = Sql::valor(
        QStringLiteral("SELECT codigo FROM formapagto WHERE descricao = ? ORDER BY codigo LIMIT 1"),
        {NomeGravado(p.formaPagamento)});
    if (!forma.isValid())
        return atencao(Campo::FormaPagamento, QStringLiteral("Forma de Pagamento não Localizado"));
    r.formaPagamento = forma.toString();
    const std::optional<int> canal = Sql::inteiro(
        QStringLiteral(
            "SELECT codigo FROM canalvendas WHERE descricao = ? AND ativo = 'S' ORDER BY codigo LIMIT 1"),
        {NomeGravado(p.canal)});
    if (!canal)
        return atencao(Campo::Canal, QStringLiteral("Canal da Venda não Cadastrado!"));
    r.canal = *canal;
    const std::optional<int> origem = Sql::inteiro(
        QStringLiteral(
            "SELECT codigo FROM origemvendas WHERE descricao = ? AND ativo = 'S' ORDER BY codigo LIMIT 1"),
        {NomeGravado(p.origem)});
    if (!origem)
        return atencao(Campo::Origem, QStringLiteral("Origem da Venda não Cadastrado!"));
    r.origem = *origem;
    // Status names compare without their code (from the 4th character).
    const std::optional<int> status = Sql::inteiro(
        QStringLiteral("SELECT codigo FROM statusprop WHERE ativo = 'S' AND SUBSTRING(nome, 4) = ? "
                       "ORDER BY codigo LIMIT 1"),
        {NomeGravado(p.status).mid(3)});
    // Both sides drop their first three characters: a typed "abcXYZ" matches a name "defXYZ". A
    // blank status is refused on its own, because its empty remainder would match any status name
    // of three characters or fewer.
    if (p.status.trimmed().isEmpty() || !status)
        return atencao(Campo::Status, QStringLiteral("Status não Cadastrado!"));
    r.statusProp = *status;
    return r;
}

namespace {

// The registries' rows the policy names, looked up before the save, locked shared until it ends (in the
// declaration's order, data/Referencias.h) so that none is deleted under the policy; one deleted since is
// refused as a name that matches no row is, with the focus on its field.
void confereRegistrosDoSeguro(const Resolvido& r) {
    using N = Referencias::Nomeado;
    // Each entry gives the column of seguros, the code resolved, the refusal's message and the
    // name of the screen widget to focus.
    Referencias::confere(
        QStringLiteral("seguros"),
        {N("segurado", r.segurado, QStringLiteral("Segurado não Localizado"), QStringLiteral("edcliente")),
         N("seguradora", r.seguradora, QStringLiteral("Seguradora não Cadastrada!"),
           QStringLiteral("cbseguradora")),
         N("produto", r.produto, QStringLiteral("Produto não Cadastrado!"), QStringLiteral("cbproduto")),
         N("vendedor", r.vendedor, QStringLiteral("Vendedor(a) não Localizado(a)"),
           QStringLiteral("cbvendedor")),
         N("canalV", r.canal, QStringLiteral("Canal da Venda não Cadastrado!"),
           QStringLiteral("cbcanalvenda")),
         N("origemV", r.origem, QStringLiteral("Origem da Venda não Cadastrado!"),
           QStringLiteral("cborigemvenda")),
         N("status_prop", r.statusProp, QStringLiteral("Status não Cadastrado!"),
           QStringLiteral("cbstatus"))});
}

// One run of the save's transaction.
int gravaSeguroAutoUmaVez(const Painel& p, const Resolvido& r, bool novo, const Carregado& c,
                          const QString& operador, int filialSessao) {
    // Nothing is committed unless every step below returns; an exception leaves the transaction
    // uncommitted.
    Transacao t;
    // An update keeps the loaded code; an insert replaces it with the new row's id.
    int codigoSeguro = c.codigo;
    if (!novo)
        // The policy as the list showed it, locked until the save ends: refused when another station
        // changed or deleted it since.
        ConferePropostaCarregada(c.linha);
    // Runs after the policy's own lock on updates, and for inserts too.
    confereRegistrosDoSeguro(r);
    if (novo) {
        // Text fields are cut to 20 or 40 characters before they are passed. The insert passes no
        // policy number, payment date, cancellation or reversal.
        Sql::chama(QStringLiteral("sp_i_segurosAuto"),
                   {{QStringLiteral("s_tipo"), r.tipo},
                    {QStringLiteral("s_operador"), operador},
                    {QStringLiteral("s_data_operacao"), QDate::currentDate()},
                    {QStringLiteral("s_produto"), r.produto},
                    {QStringLiteral("s_proposta"), p.proposta.left(20)},
                    {QStringLiteral("s_producao"), r.producao},
                    {QStringLiteral("s_seguradora"), r.seguradora},
                    {QStringLiteral("s_vendedor"), r.vendedor},
                    {QStringLiteral("s_status_prop"), r.statusProp},
                    {QStringLiteral("s_vlrcomissionado"), r.premio.paraDouble()},
                    {QStringLiteral("s_segurado"), r.segurado},
                    {QStringLiteral("s_empresa"), r.empresa},
                    {QStringLiteral("s_comA"), r.comA.paraDouble()},
                    {QStringLiteral("s_descA"), r.descA.paraDouble()},
                    {QStringLiteral("s_parcA"), r.parcA},
                    {QStringLiteral("s_veiculo"), p.veiculo.left(40)},
                    {QStringLiteral("s_vencto1a"), Sql::dataOuNulo(r.vencto1a)},
                    {QStringLiteral("s_vlrparcelas"), r.vlrParcelas.paraDouble()},
                    {QStringLiteral("s_formapgtoA"), r.formaPagamento},
                    {QStringLiteral("s_Autosn"), sn(p.seguroNovo)},
                    {QStringLiteral("s_Autorn"), sn(p.renovacao)},
                    {QStringLiteral("s_Autoen"), sn(p.endossoTipo)},
                    {QStringLiteral("s_Autorea"), sn(p.reabilitacao)},
                    {QStringLiteral("s_endosso"), p.endosso.left(20)},
                    {QStringLiteral("s_efetivacao"), Sql::dataOuNulo(r.vigencia)},
                    {QStringLiteral("s_canalV"), r.canal},
                    {QStringLiteral("s_origemV"), r.origem},
                    {QStringLiteral("s_redeA"), sn(p.rede)},
                    {QStringLiteral("s_mercadoA"), sn(p.mercado)}});
        // Read right after the procedure call, in the same transaction, and narrowed to int.
        codigoSeguro = int(Sql::ultimoId());
    } else {
        // The update passes the policy number, cancellation date and reversal value that the
        // insert does not.
        Sql::chama(QStringLiteral("sp_a_segurosauto"),
                   {{QStringLiteral("s_codigo"), c.codigo},
                    {QStringLiteral("s_veiculo"), p.veiculo.left(40)},
                    {QStringLiteral("s_seguradora"), r.seguradora},
                    {QStringLiteral("s_vendedor"), r.vendedor},
                    {QStringLiteral("s_comA"), r.comA.paraDouble()},
                    {QStringLiteral("s_descA"), r.descA.paraDouble()},
                    {QStringLiteral("s_parcA"), r.parcA},
                    {QStringLiteral("s_vlrcomissionado"), r.premio.paraDouble()},
                    {QStringLiteral("s_formapgtoA"), r.formaPagamento},
                    {QStringLiteral("s_proposta"), p.proposta.left(20)},
                    {QStringLiteral("s_producao"), r.producao},
                    {QStringLiteral("s_vlrparcelas"), r.vlrParcelas.paraDouble()},
                    {QStringLiteral("s_vencto1a"), Sql::dataOuNulo(r.vencto1a)},
                    {QStringLiteral("s_pgto1a"), Sql::dataOuNulo(r.pgto1a)},
                    {QStringLiteral("s_status_prop"), r.statusProp},
                    {QStringLiteral("s_efetivacao"), Sql::dataOuNulo(r.vigencia)},
                    {QStringLiteral("s_apolice"), p.apolice.left(20)},
                    {QStringLiteral("s_Autosn"), sn(p.seguroNovo)},
                    {QStringLiteral("s_Autorn"), sn(p.renovacao)},
                    {QStringLiteral("s_Autoen"), sn(p.endossoTipo)},
                    {QStringLiteral("s_Autorea"), sn(p.reabilitacao)},
                    {QStringLiteral("s_endosso"), p.endosso.left(20)},
                    {QStringLiteral("s_canalV"), r.canal},
                    {QStringLiteral("s_origemV"), r.origem},
                    {QStringLiteral("s_redeA"), sn(p.rede)},
                    {QStringLiteral("s_mercadoA"), sn(p.mercado)},
                    {QStringLiteral("s_empresa"), r.empresa},
                    {QStringLiteral("s_dtcancel"), Sql::dataOuNulo(r.cancelamento)},
                    {QStringLiteral("s_vlrestorno"), r.vlrEstorno.paraDouble()},
                    {QStringLiteral("s_segurado"), r.segurado}});

        // The reversal, once per policy and product.
        const QString historico = HistoricoConta::Estorno + p.produto;
        // The reversal is posted only for a cancelled policy with a reversal typed, and only if no
        // producer-account entry of this policy has the same history. The history is Estorno
        // followed by the product's name, so saving again does not post a second one. The lookup
        // compares the first 50 characters.
        if (r.cancelamento.isValid() && r.temEstorno &&
            !Sql::existe(
                QStringLiteral("SELECT 1 FROM conta_produtor WHERE producao = ? AND historico = ? LIMIT 1"),
                {c.codigo, historico.left(50)})) {
            // The seller and insurer here are the loaded policy's (c), not the ones resolved from
            // the panel; the debit is the reversal and the premium is the resolved one.
            LancamentoProdutor l;
            l.data = QDate::currentDate();
            l.vendedor = c.vendedor;
            l.producao = c.codigo;
            l.segurado = r.segurado;
            l.seguradora = c.seguradora;
            l.historico = historico;
            l.debito = r.vlrEstorno;
            l.corretora = filialSessao;
            l.comissao = Taxa();
            l.desconto = Taxa();
            l.premio = r.premio;
            l.taxa = Taxa();
            l.parcelas = 1;
            l.apolice = p.apolice;
            l.proposta = p.proposta;
            GravaLancamentoProdutor(l);
            // The trail records the debit against the producer as typed, with the insured's name.
            RegistraRastro(operador, QStringLiteral("CONTA_PRODUTOR"), QStringLiteral("I"),
                           p.produtor + QStringLiteral(" - Estorno"), 0, r.vlrEstorno,
                           QStringLiteral("DEB. - ") + c.nomeSegurado);
        }
        // With a policy number filled, every update sets it (first 15 characters) on the policy's
        // producer entries and records commission installments on the installment value. The
        // session's branch is both the scheme's branch and the company.
        if (!p.apolice.trimmed().isEmpty()) {
            DefineApoliceLancamentosProdutor(c.codigo, p.apolice.left(15));
            ParcelasComissao::Pedido pc;
            pc.seguradora = r.seguradora;
            pc.filialEsquema = filialSessao;
            pc.tipo = c.tipo;
            pc.proposta = p.proposta;
            pc.apolice = p.apolice;
            pc.base = r.vlrParcelas;
            pc.efetivacao = r.vigencia;
            pc.vendedor = r.vendedor;
            pc.empresa = filialSessao;
            pc.obs = r.nomeSegurado;
            ParcelasComissao::grava(pc);
        }
    }
    // The trail is written for inserts ("I") and updates ("A"), and both texts are cut to 70
    // characters.
    RegistraRastro(operador, QStringLiteral("AUTO"), novo ? QStringLiteral("I") : QStringLiteral("A"),
                   (r.nomeSegurado.left(30) + QLatin1Char(' ') + p.veiculo).left(70), r.segurado, r.premio,
                   (p.seguradora + QLatin1Char(' ') + p.proposta + QLatin1Char(' ') + p.apolice).left(70));
    // Committing last keeps the policy, the reversal, the installments and the trail in one unit.
    t.commit();
    // The new code on insert, or the loaded one on update.
    return codigoSeguro;
}

} // namespace

// Each retry calls the one-run function again, which opens its own transaction. The lambda
// captures the inputs by reference, and they are unchanged between runs.
int GravaSeguroAuto(const Painel& p, const Resolvido& r, bool novo, const Carregado& c,
                    const QString& operador, int filialSessao) {
    // A deadlock with another station rolled the whole save back: it is run again.
    return RepeteEmConflito([&] { return gravaSeguroAutoUmaVez(p, r, novo, c, operador, filialSessao); });
}

// A policy with a number is not deleted: false is returned before anything is read or locked.
// Unlike the save, a deadlock here is not retried.
bool ExcluiSeguroAuto(const Exclusao& e, const QString& operador) {
    if (!e.apolice.trimmed().isEmpty())
        return false;
    Transacao t;
    // The row must still be as it was loaded; otherwise the deletion is refused before the DELETE.
    ConferePropostaCarregada(e.carregado);
    Sql::executa(QStringLiteral("DELETE FROM seguros WHERE codigo = ?"), {e.codigo});
    RegistraRastro(operador, QStringLiteral("AUTO"), QStringLiteral("E"),
                   (e.nomeSegurado.left(30) + QLatin1Char(' ') + e.veiculo).left(70), e.segurado, e.premio,
                   (e.seguradora + QLatin1Char(' ') + e.proposta + QLatin1Char(' ') + e.apolice).left(70));
    t.commit();
    return true;
}

// Only the insurer's active products whose type is in the fixed list, matched by the insurer's
// trade name and sorted by name; an unknown trade name gives an empty list.
QStringList ProdutosDaSeguradora(const QString& fantasia) {
    QStringList l;
    QSqlQuery q = Sql::executa(
        QStringLiteral(
            "SELECT P.nome FROM produtos P, clientes C WHERE P.seguradora = C.codigo AND C.fantasia = ? "
            "AND P.ativo = 'S' AND P.tipo IN ('03', '04', '06', '07', '08', '09', '17') "
            "ORDER BY P.nome"),
        {NomeGravado(fantasia)});
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Empty for a text that is not an integer and for a code with no insured.
std::optional<QString> NomeSegurado(const QString& codigo) {
    const std::optional<int> n = TextoParaInteiro(codigo);
    if (!n)
        return std::nullopt;
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {*n});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

namespace {
// The joins are conditions of the WHERE clause, so a policy whose branch, insurer, seller or
// insured row is missing is not listed. The text ends inside that WHERE, so callers append " AND
// ..." conditions.
const QString kColunasLista = QStringLiteral(
    "SELECT S.codigo, S.segurado, S.tipo, S.operador, S.data_operacao, S.produto, S.proposta, S.seguradora, "
    "S.vendedor, S.status_prop, S.apolice, S.vlrcomissionado, S.producao, S.efetivacao, S.empresa, S.comA, "
    "S.descA, S.parcA, S.veiculo, S.vencto2a, S.valor1a, S.pgto1a, S.vencto1a, S.vlrparcelas, "
    "E.fantasia AS nomecorretora, C.fantasia AS nomeseguradora, V.apelido AS nomevendedor, "
    "N.nome AS nomecliente, S.formapgtoA, S.Autosn, S.Autorn, S.Autoen, S.Autorea, S.endosso, S.canalV, "
    "S.origemV, S.redeA, S.mercadoA, S.dtcancel, S.vlrestorno "
    "FROM seguros S, empresas E, clientes C, fornecedores V, seguros_clientes N "
    "WHERE S.empresa = E.codigo AND S.seguradora = C.codigo AND S.vendedor = V.codigo AND S.segurado = "
    "N.codigo");
} // namespace

// A code with no row gives an empty name. Status, channel and origin are read only when active, so
// an inactive one also shows empty.
Nomes NomesDoSeguro(const QString& formaPagamento, int status, int canal, int origem, int produto) {
    const auto nome = [](const char* sql, const QVariant& v) {
        return Sql::valor(QString::fromLatin1(sql), {v}).toString();
    };
    Nomes n;
    n.formaPagamento = nome("SELECT descricao FROM formapagto WHERE codigo = ?", formaPagamento);
    n.status = nome("SELECT nome FROM statusprop WHERE codigo = ? AND ativo = 'S'", status);
    n.canal = nome("SELECT descricao FROM canalvendas WHERE codigo = ? AND ativo = 'S'", canal);
    n.origem = nome("SELECT descricao FROM origemvendas WHERE codigo = ? AND ativo = 'S'", origem);
    n.produto = nome("SELECT nome FROM produtos WHERE codigo = ?", produto);
    return n;
}

// Only policies of type '03', with no value to bind.
Comando ComandoInicial() {
    return {kColunasLista + QStringLiteral(" AND S.tipo = '03'"), {}};
}

Comando ComandoSeguro(int codigo) {
    return {kColunasLista + QStringLiteral(" AND S.codigo = ?"), {codigo}};
}

// Types '01', '02' and '05' are left out. Each filter appends its condition and its value in the
// same order, so the placeholders line up. The period applies only when both dates are valid, and
// the name matches anywhere in the insured's name through the escaped LIKE. No ORDER BY is added.
Comando ComandoLista(const Filtro& f) {
    Comando c{kColunasLista + QStringLiteral(" AND S.tipo NOT IN ('01', '02', '05')"), {}};
    if (!f.nome.isEmpty()) {
        c.texto += QStringLiteral(" AND N.nome LIKE ?") + EscapeLike;
        c.valores << LikeContem(NomeGravado(f.nome));
    }
    if (!f.produto.isEmpty()) {
        c.texto += QStringLiteral(" AND S.produto IN (SELECT codigo FROM produtos WHERE nome = ?)");
        c.valores << NomeGravado(f.produto);
    }
    if (f.inicio.isValid() && f.fim.isValid()) {
        c.texto += QStringLiteral(" AND S.producao BETWEEN ? AND ?");
        c.valores << f.inicio << f.fim;
    }
    if (!f.produtor.isEmpty()) {
        c.texto += QStringLiteral(" AND S.vendedor IN (SELECT codigo FROM fornecedores WHERE apelido = ?)");
        c.valores << NomeGravado(f.produtor);
    }
    return c;
}

} // namespace SeguroAuto

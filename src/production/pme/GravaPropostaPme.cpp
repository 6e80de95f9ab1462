/*
 * Saves a company proposal, new or changed, in a fixed order. First the form's own validation
 * runs; for a change, the code also checks that a stored company proposal exists and still has the
 * same CNPJ. Then every name shown on the form is turned into its registry code, and the first
 * unknown name ends the save with its message and field. Only after that, inside one transaction,
 * the company and the proposal are inserted or updated, the history and trace rows are written,
 * and either the blank proposal number is marked used or the installments are generated. The
 * result carries either the saved code or the refusal.
 */
#include "GravaPropostaPme.h"

#include "ContextoSessao.h"
#include "Rastro.h"
#include "Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The codes behind the names shown on the form.
struct Codigos {
    int seguradora = 0;
    double taxaPme = 0;
    int produto = 0;
    int vendedor = 0;
    int produtor = 0;
    int regiao = 0;
    int status = 0;
    int canal = 0;
    int origem = 0;
    QString formaPagto;
    int administradora = 0;
    int filial = 0;
    QString filialNome;
};

// The first lookup that failed: its message and the field the refusal points at.
struct Recusa {
    QString mensagem;
    CampoPme campo;
};

// An empty text binds as NULL with some drivers; these columns hold ''.
QString texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// No row and a NULL column both give nullopt, so a missing entry and a NULL code are refused
// alike.
std::optional<int> codigoPor(const QString& sql, const QVariantList& valores) {
    const QVariant v = Sql::valor(sql, valores);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The insurer is looked up first because the product is searched within it. Each later lookup
// returns as soon as it fails, so only the first unknown name is reported. Region, status, channel
// and origin must also be active ('S').
std::optional<Recusa> resolveCodigos(const PropostaPme& p, Codigos& c) {
    {
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT codigo, taxaPME FROM clientes WHERE fantasia = ? LIMIT 1"),
                         {p.seguradora});
        if (!q.next())
            return Recusa{QStringLiteral("Seguradora não Cadastrada!"), CampoPme::Seguradora};
        c.seguradora = q.value(0).toInt();
        c.taxaPme = q.value(1).toDouble();
    }
    if (auto v =
            codigoPor(QStringLiteral("SELECT codigo FROM produtos WHERE seguradora = ? AND nome = ? LIMIT 1"),
                      {c.seguradora, p.produto}))
        c.produto = *v;
    else
        return Recusa{QStringLiteral("Produto não Cadastrado!"), CampoPme::Produto};
    if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? LIMIT 1"),
                           {p.vendedor}))
        c.vendedor = *v;
    else
        return Recusa{QStringLiteral("Vendedor não Cadastrado!"), CampoPme::Vendedor};
    // The producer is optional: a blank name (after trimming) leaves c.produtor at 0, while a
    // typed but unknown name is refused.
    if (!p.produtor.trimmed().isEmpty()) {
        if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? LIMIT 1"),
                               {p.produtor}))
            c.produtor = *v;
        else
            return Recusa{QStringLiteral("Produtor não Cadastrado!"), CampoPme::Produtor};
    }
    if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM regiao WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                           {p.regiao}))
        c.regiao = *v;
    else
        return Recusa{QStringLiteral("Região não Cadastrado!"), CampoPme::Regiao};
    if (auto v =
            codigoPor(QStringLiteral("SELECT codigo FROM statusprop WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                      {p.status}))
        c.status = *v;
    else
        return Recusa{QStringLiteral("Status não Cadastrado!"), CampoPme::Status};
    if (auto v = codigoPor(
            QStringLiteral("SELECT codigo FROM canalvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {p.canalVenda}))
        c.canal = *v;
    else
        return Recusa{QStringLiteral("Canal da Venda não Cadastrado!"), CampoPme::CanalVenda};
    if (auto v = codigoPor(
            QStringLiteral("SELECT codigo FROM origemvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {p.origemVenda}))
        c.origem = *v;
    else
        return Recusa{QStringLiteral("Origem da Venda não Cadastrado!"), CampoPme::OrigemVenda};
    // The payment form keeps its code as text, taken from the value's string form.
    if (!p.formaPagto.trimmed().isEmpty()) {
        const QVariant v = Sql::valor(
            QStringLiteral("SELECT codigo FROM formapagto WHERE descricao = ? LIMIT 1"), {p.formaPagto});
        if (!v.isValid() || v.isNull())
            return Recusa{QStringLiteral("Forma de Pagamento não Localizado"), CampoPme::FormaPagto};
        c.formaPagto = v.toString();
    }
    if (!p.administradora.trimmed().isEmpty()) {
        if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM adma WHERE nome = ? LIMIT 1"),
                               {p.administradora}))
            c.administradora = *v;
        else
            return Recusa{QStringLiteral("Administradora não Cadastrada!"), CampoPme::Administradora};
    }
    // The branch named on the form: its code when the form has it, else its trade name.
    const bool temFilial = p.filial > 0 || !p.filialNome.trimmed().isEmpty();
    // A positive code wins over the name: filial 3 with the name "X" is looked up by code 3 only.
    QSqlQuery q =
        p.filial > 0
            ? Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE codigo = ?"),
                           {p.filial})
            : Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE fantasia = ? LIMIT 1"),
                           {texto(p.filialNome)});
    // With neither a code nor a name, the query's result is ignored and "Filial não Informada!" is
    // returned; otherwise a missing row gives "Filial não Cadastrada!".
    if (!temFilial || !q.next())
        return Recusa{temFilial ? QStringLiteral("Filial não Cadastrada!")
                                : QStringLiteral("Filial não Informada!"),
                      CampoPme::Filial};
    c.filial = q.value(0).toInt();
    c.filialNome = q.value(1).toString();
    return std::nullopt;
}

// Anything other than "1", empty included, is stored as "2".
QString ntitular(const PropostaPme& p) {
    return p.ntitular == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
}
// "1" and "2" pass as they are; any other value, such as empty or "4", becomes "3".
QString tipoSPG(const PropostaPme& p) {
    if (p.tipoSPG == QLatin1String("1") || p.tipoSPG == QLatin1String("2"))
        return p.tipoSPG;
    return QStringLiteral("3");
}
// Only "O" is kept; every other value becomes "C".
QString tipoAdesao(const PropostaPme& p) {
    return p.tipoAdesao == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("C");
}
QString sn(bool b) {
    return b ? QStringLiteral("S") : QStringLiteral("N");
}
// Six S/N flags, in the same order for the insert and the change procedures.
QVariantList categorias(const PropostaPme& p) {
    return {sn(p.catFuncionarios),
            sn(p.catSocios),
            sn(p.catEstagiarios),
            sn(p.catMenorAprendiz),
            sn(p.catTrabalhadoresTemporarios),
            sn(p.catAdmPj)};
}
// One entry per element of p.vidas, in order. Its length shifts every later parameter, so it must
// match the procedures' lives parameters.
QVariantList vidas(const PropostaPme& p) {
    QVariantList l;
    for (int v : p.vidas)
        l << v;
    return l;
}
// Fourteen values, matching the fourteen placeholders of both sp_i_segurados and sp_a_segurados.
QVariantList dadosEmpresa(const PropostaPme& p) {
    return {texto(p.cnpj),  texto(p.nome),   texto(p.fantasia), texto(p.endereco), texto(p.bairro),
            texto(p.cep),   texto(p.cidade), texto(p.estado),   texto(p.email),    texto(p.home),
            texto(p.fone1), texto(p.fone2),  texto(p.fone3),    texto(p.contato)};
}

// The status text that the history keeps: the name without its "NN-" prefix.
QString textoStatus(const PropostaPme& p) {
    // For example, "03-ATIVA" gives "ATIVA"; names longer than 50 characters are cut to 50.
    return p.status.mid(3).left(50);
}

// The hour is stored as four digits without a colon, so 14:05 becomes "1405"; the history text is
// the status without its prefix.
void gravaHistorico(int seguro, const PropostaPme& p, const QString& usuario) {
    const QDate hoje = QDate::currentDate();
    Sql::executa(
        QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, operacao) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {seguro, hoje, QTime::currentTime().toString(QStringLiteral("HHmm")), usuario, textoStatus(p), hoje});
}

// The blank proposal number handed to the producer at this insurer is marked used. Only a number
// made of digits can be one; any other proposal number has none.
void marcaPropostaUsada(const PropostaPme& p, const Codigos& c, const QString& usuario) {
    // The pattern rejects signs, blanks and separators before any conversion. "00123" passes as
    // 123, while "123-A" returns here.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (!soDigitos.match(p.proposta).hasMatch())
        return;
    bool ok = false;
    const qlonglong numero = p.proposta.toLongLong(&ok);
    // A digit string too long for a qlonglong fails to convert and returns here.
    if (!ok)
        return;
    const QVariantList chave = {c.vendedor, c.seguradora, numero};
    // Only a number already registered for this seller and insurer is marked; an unknown number is
    // left alone, with no trace entry.
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM control_propostas "
                                    "WHERE vendedor = ? AND seguradora = ? AND numero = ? LIMIT 1"),
                     chave))
        return;
    // The trace is written before the update, and both run inside the caller's transaction.
    RegistraRastro(usuario, QStringLiteral("CONT. PROPOSTAS"), QStringLiteral("B"),
                   QStringLiteral("Proposta Nº ") + p.proposta, 0, 0,
                   p.vendedor + QStringLiteral(" - ") + p.seguradora);
    // "B" goes first so the parameters line up with SET status = ? followed by the three key
    // columns.
    Sql::executa(QStringLiteral("UPDATE control_propostas SET status = ? "
                                "WHERE vendedor = ? AND seguradora = ? AND numero = ?"),
                 QVariantList{QStringLiteral("B")} + chave);
}

int insereProposta(const PropostaPme& p, const Codigos& c, const QString& usuario) {
    // The company: reused when its CNPJ is known (and then left as it is), else inserted.
    int segurado = 0;
    // The CNPJ is compared exactly as typed.
    if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? LIMIT 1"),
                           {p.cnpj}))
        segurado = *v;
    else {
        Sql::executa(QStringLiteral("CALL sp_i_segurados(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dadosEmpresa(p));
        // The new company's code is the last inserted id, read right after the call.
        segurado = int(Sql::ultimoId());
    }

    // The producer's rates for this insurer and product, whatever the branch of the schedule row.
    double com[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    {
        // When there are several schedule rows, the one with the lowest branch code is used; when
        // there are none, all eight rates stay 0.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8 "
                                                  "FROM com_prod_filial "
                                                  "WHERE seguradora = ? AND vendedor = ? AND produto = ? "
                                                  "ORDER BY filial LIMIT 1"),
                                   {c.seguradora, c.vendedor, c.produto});
        if (q.next())
            for (int i = 0; i < 8; ++i)
                com[i] = q.value(i).toDouble();
    }
    // A zero or negative insurer rate is stored as 0.
    const double desccom = c.taxaPme > 0 ? c.taxaPme : 0;

    QVariantList v;
    // The values follow sp_i_seguros's parameter order. "01" is the same type the change check in
    // GravaPropostaPme filters on.
    v << QStringLiteral("01") << usuario << QDate::currentDate() << c.produto << texto(p.proposta)
      << p.producao << c.seguradora << c.vendedor << c.status << ntitular(p) << tipoSPG(p) << tipoAdesao(p);
    v << categorias(p);
    v << PrimeiraLetra(p.rede) << c.regiao << PrimeiraLetra(p.acomodacao);
    v << vidas(p);
    // Missing amounts are passed as 0, not NULL.
    v << p.vlrComissionado.value_or(0) << PrimeiraLetra(p.perfil) << segurado;
    v << p.vencto1a << p.valor1a.value_or(0) << p.vlrParcelas.value_or(0) << p.reembolso;
    v << c.filial;
    v << com[0] << com[1] << com[2] << com[3] << com[4] << desccom;
    v << c.canal << c.origem << texto(c.formaPagto);
    v << c.produtor << c.administradora;
    v << com[5] << com[6] << com[7];
    Sql::executa(
        QStringLiteral("CALL sp_i_seguros(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)"),
        v);
    // The proposal's code is read before the calls below run their own statements after this
    // insert.
    const int codigo = int(Sql::ultimoId());

    marcaPropostaUsada(p, c, usuario);
    gravaHistorico(codigo, p, usuario);
    return codigo;
}

void alteraProposta(const PropostaPme& p, const Codigos& c, const QString& usuario, ResultadoGravacaoPme& r) {
    // On a change, the company row is rewritten from the form every time, unlike the insert, where
    // a known CNPJ is reused untouched.
    Sql::executa(QStringLiteral("CALL sp_a_segurados(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 dadosEmpresa(p));

    QVariantList v;
    v << p.codigo << c.produto << texto(p.proposta) << texto(p.apolice) << c.seguradora << c.vendedor
      << c.status << ntitular(p) << tipoSPG(p) << tipoAdesao(p);
    v << categorias(p);
    v << PrimeiraLetra(p.rede) << c.regiao << PrimeiraLetra(p.acomodacao);
    v << vidas(p);
    v << p.vlrComissionado.value_or(0) << PrimeiraLetra(p.perfil);
    // Here the dates go through Sql::dataOuZero, whereas the insert passes producao and vencto1a
    // unchanged.
    v << Sql::dataOuZero(p.producao) << Sql::dataOuZero(p.efetivacao) << Sql::dataOuZero(p.vencto1a)
      << p.valor1a.value_or(0) << Sql::dataOuZero(p.pgto1a) << p.vlrParcelas.value_or(0) << p.reembolso;
    v << c.canal << c.origem << c.filial << texto(c.formaPagto) << c.produtor << c.administradora;
    Sql::executa(
        QStringLiteral("CALL sp_a_seguros(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v);

    // A contract that is not cancelled gets its installments once it has its policy and effective date.
    if (c.status != 8 && !p.apolice.trimmed().isEmpty() && p.efetivacao.isValid()) {
        // The policy number is copied onto the producer account rows of this proposal before the
        // installments are generated.
        Sql::executa(QStringLiteral("UPDATE conta_produtor SET apolice = ? WHERE producao = ?"),
                     {texto(p.apolice), p.codigo});
        ContratoParcelas contrato;
        contrato.seguro = p.codigo;
        contrato.seguradora = c.seguradora;
        contrato.fantasia = p.seguradora;
        contrato.vendedor = c.vendedor;
        contrato.empresa = c.filial;
        contrato.proposta = p.proposta;
        contrato.apolice = p.apolice;
        contrato.nomeEmpresa = p.nome;
        contrato.valor = Dinheiro::deDouble(p.vlrComissionado.value_or(0));
        contrato.primeiroVencto = p.vencto1a;
        contrato.emissao = p.efetivacao;
        // parcelasProcessadas is set whenever generation is attempted. When the insurer has no
        // installment rule (SemRegra), its trade name goes to avisoParcelas.
        r.parcelasProcessadas = true;
        r.parcelas = GeraParcelas(contrato, usuario);
        if (r.parcelas.situacao == ResultadoParcelas::Situacao::SemRegra)
            r.avisoParcelas = p.seguradora;
    }

    // A status the proposal has never had gets its history row.
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM historico_seguros "
                                    "WHERE seguro = ? AND BINARY historico = BINARY ? LIMIT 1"),
                     {p.codigo, textoStatus(p)}))
        gravaHistorico(p.codigo, p, usuario);
}

} // namespace

ResultadoGravacaoPme GravaPropostaPme(const PropostaPme& p, ModoGravacaoPme modo,
                                      const ContextoSessao& sessao) {
    ResultadoGravacaoPme r;
    // Each refusal returns a copy of r before any write, carrying only the message, the field and
    // the title.
    const auto recusa = [&r](const QString& mensagem, CampoPme campo, const QString& titulo) {
        r.mensagem = mensagem;
        r.campo = campo;
        r.titulo = titulo;
        return r;
    };

    CampoPme campo = CampoPme::Nenhum;
    // The form's own rules run before any query, so a form refused here causes no database access.
    const QString falta = ValidaProposta(p, &campo);
    if (!falta.isEmpty())
        return recusa(falta, campo, TituloValidacaoProposta());

    if (modo == ModoGravacaoPme::Alteracao) {
        // Only a stored company proposal is changed, and it keeps its company.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT F.cnpj_cpf FROM seguros S "
                                                  "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                                  "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01'"),
                                   {p.codigo});
        // A code of zero or less is refused even though the query ran. The query also requires
        // type '01', so a proposal of another type cannot be changed here.
        if (p.codigo <= 0 || !q.next())
            return recusa(QStringLiteral("Selecione um Registro"), CampoPme::Nenhum, kAtencao);
        // Both sides are trimmed, so a stored "12345678000190" matches a typed "12345678000190 ".
        // A proposal whose company row is missing reads an empty CNPJ.
        if (q.value(0).toString().trimmed() != p.cnpj.trimmed())
            return recusa(MensagemCnpjAlterado(), CampoPme::Cnpj, kAtencao);
    }

    Codigos c;
    // The lookups run before the transaction, so nothing has been written when a name is refused.
    if (const auto falha = resolveCodigos(p, c))
        return recusa(falha->mensagem, falha->campo, kAtencao);

    const QString usuario = sessao.usuario();
    // Everything written from here to t.commit() belongs to this transaction, the trace included,
    // since commit comes after RegistraRastro.
    Transacao t;
    if (modo == ModoGravacaoPme::Novo) {
        r.codigo = insereProposta(p, c, usuario);
    } else {
        r.codigo = p.codigo;
        alteraProposta(p, c, usuario, r);
    }
    // The name and the insurer are each cut to 30 characters for the trace; the amount is the
    // commissioned value, or 0 when it is missing.
    RegistraRastro(usuario, QStringLiteral("EMPRESARIAL"),
                   modo == ModoGravacaoPme::Novo ? QStringLiteral("I") : QStringLiteral("A"),
                   p.nome.left(30) + QLatin1Char(' ') + p.seguradora.left(30), 0,
                   p.vlrComissionado.value_or(0),
                   p.proposta + QLatin1Char(' ') + p.cnpj + QLatin1Char(' ') + c.filialNome);
    t.commit();

    r.gravado = true;
    // The code's display text is built only after the save has succeeded.
    r.codigoTexto = TextoCodigoProposta(r.codigo);
    return r;
}

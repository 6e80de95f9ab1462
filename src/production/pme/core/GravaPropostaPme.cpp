#include "production/pme/core/GravaPropostaPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"
#include "routines/Taxa.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The codes behind the names shown on the form.
struct Codigos {
    int seguradora = 0;
    Taxa taxaPme;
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

struct Recusa {
    QString mensagem;
    CampoPme campo;
};

// An empty text binds as NULL with some drivers; these columns hold ''.
QString texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

std::optional<int> codigoPor(const QString& sql, const QVariantList& valores) {
    const QVariant v = Sql::valor(sql, valores);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<Recusa> resolveCodigos(const PropostaPme& p, Codigos& c) {
    {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT codigo, taxaPME FROM clientes WHERE fantasia = ? AND codigo <> 0 LIMIT 1"),
            {p.seguradora});
        if (!q.next())
            return Recusa{QStringLiteral("Seguradora não Cadastrada!"), CampoPme::Seguradora};
        c.seguradora = q.value(0).toInt();
        c.taxaPme = Taxa::deDouble(q.value(1).toDouble());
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
    QSqlQuery q =
        p.filial > 0
            ? Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE codigo = ?"),
                           {p.filial})
            : Sql::executa(QStringLiteral("SELECT codigo, fantasia FROM empresas WHERE fantasia = ? LIMIT 1"),
                           {texto(p.filialNome)});
    if (!temFilial || !q.next())
        return Recusa{temFilial ? QStringLiteral("Filial não Cadastrada!")
                                : QStringLiteral("Filial não Informada!"),
                      CampoPme::Filial};
    c.filial = q.value(0).toInt();
    c.filialNome = q.value(1).toString();
    return std::nullopt;
}

QString ntitular(const PropostaPme& p) {
    return p.ntitular == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
}
QString tipoSPG(const PropostaPme& p) {
    if (p.tipoSPG == QLatin1String("1") || p.tipoSPG == QLatin1String("2"))
        return p.tipoSPG;
    return QStringLiteral("3");
}
QString tipoAdesao(const PropostaPme& p) {
    return p.tipoAdesao == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("C");
}
QString sn(bool b) {
    return b ? QStringLiteral("S") : QStringLiteral("N");
}
Sql::Argumentos categorias(const PropostaPme& p) {
    return {{QStringLiteral("s_cat_func"), sn(p.catFuncionarios)},
            {QStringLiteral("s_cat_socios"), sn(p.catSocios)},
            {QStringLiteral("s_cat_estagiarios"), sn(p.catEstagiarios)},
            {QStringLiteral("s_cat_menor"), sn(p.catMenorAprendiz)},
            {QStringLiteral("s_cat_trabalh"), sn(p.catTrabalhadoresTemporarios)},
            {QStringLiteral("s_cat_ADMPJ"), sn(p.catAdmPj)}};
}
// Lives by age band: s_v18, s_v23, ... s_v58, s_v59.
Sql::Argumentos vidas(const PropostaPme& p) {
    static const char* const faixas[] = {"18", "23", "28", "33", "38", "43", "48", "53", "58", "59"};
    Sql::Argumentos l;
    for (std::size_t i = 0; i < p.vidas.size(); ++i)
        l.append({QStringLiteral("s_v") + QLatin1String(faixas[i]), p.vidas[i]});
    return l;
}
Sql::Argumentos dadosEmpresa(const PropostaPme& p) {
    return {
        {QStringLiteral("s_cnpj_cpf"), texto(p.cnpj)},     {QStringLiteral("s_nome"), texto(p.nome)},
        {QStringLiteral("s_fantasia"), texto(p.fantasia)}, {QStringLiteral("s_endereco"), texto(p.endereco)},
        {QStringLiteral("s_bairro"), texto(p.bairro)},     {QStringLiteral("s_cep"), texto(p.cep)},
        {QStringLiteral("s_cidade"), texto(p.cidade)},     {QStringLiteral("s_estado"), texto(p.estado)},
        {QStringLiteral("s_email"), texto(p.email)},       {QStringLiteral("s_home"), texto(p.home)},
        {QStringLiteral("s_fone1"), texto(p.fone1)},       {QStringLiteral("s_fone2"), texto(p.fone2)},
        {QStringLiteral("s_fone3"), texto(p.fone3)},       {QStringLiteral("s_contato"), texto(p.contato)}};
}

// The status text that the history keeps: the name without its "NN-" prefix.
QString textoStatus(const PropostaPme& p) {
    return p.status.mid(3).left(50);
}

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
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (!soDigitos.match(p.proposta).hasMatch())
        return;
    bool ok = false;
    const qlonglong numero = p.proposta.toLongLong(&ok);
    if (!ok)
        return;
    const QVariantList chave = {c.vendedor, c.seguradora, numero};
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM control_propostas "
                                    "WHERE vendedor = ? AND seguradora = ? AND numero = ? LIMIT 1"),
                     chave))
        return;
    RegistraRastro(usuario, QStringLiteral("CONT. PROPOSTAS"), QStringLiteral("B"),
                   QStringLiteral("Proposta Nº ") + p.proposta, 0, 0,
                   p.vendedor + QStringLiteral(" - ") + p.seguradora);
    Sql::executa(QStringLiteral("UPDATE control_propostas SET status = ? "
                                "WHERE vendedor = ? AND seguradora = ? AND numero = ?"),
                 QVariantList{QStringLiteral("B")} + chave);
}

int insereProposta(const PropostaPme& p, const Codigos& c, const QString& usuario) {
    // The company: reused when its CNPJ is known (and then left as it is), else inserted; two stations
    // saving the same new CNPJ get one row.
    const int segurado = CodigoPessoaPorNumero(p.cnpj, [&] {
        Sql::chama(QStringLiteral("sp_i_segurados"), dadosEmpresa(p));
        return int(Sql::ultimoId());
    });

    // The producer's rates for this insurer and product, whatever the branch of the schedule row.
    Taxa com[8];
    {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1, com2, com3, com4, com5, com6, com7, com8 "
                                                  "FROM com_prod_filial "
                                                  "WHERE seguradora = ? AND vendedor = ? AND produto = ? "
                                                  "ORDER BY filial LIMIT 1"),
                                   {c.seguradora, c.vendedor, c.produto});
        if (q.next())
            for (int i = 0; i < 8; ++i)
                com[i] = Taxa::deDouble(q.value(i).toDouble());
    }
    const Taxa desccom = c.taxaPme.positiva() ? c.taxaPme : Taxa();

    Sql::Argumentos v = {
        {QStringLiteral("s_tipo"), QStringLiteral("01")},
        {QStringLiteral("s_operador"), usuario},
        {QStringLiteral("s_data_operacao"), QDate::currentDate()},
        {QStringLiteral("s_produto"), c.produto},
        {QStringLiteral("s_proposta"), texto(p.proposta)},
        {QStringLiteral("s_producao"), p.producao},
        {QStringLiteral("s_seguradora"), c.seguradora},
        {QStringLiteral("s_vendedor"), c.vendedor},
        {QStringLiteral("s_status_prop"), c.status},
        {QStringLiteral("s_ntitular"), ntitular(p)},
        {QStringLiteral("s_tipoSPG"), tipoSPG(p)},
        {QStringLiteral("s_tipoAdesao"), tipoAdesao(p)},
        {QStringLiteral("s_rede"), PrimeiraLetra(p.rede)},
        {QStringLiteral("s_regiao"), c.regiao},
        {QStringLiteral("s_acomodacao"), PrimeiraLetra(p.acomodacao)},
        {QStringLiteral("s_vlrcomissionado"), p.vlrComissionado.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_perfil"), PrimeiraLetra(p.perfil)},
        {QStringLiteral("s_segurado"), segurado},
        {QStringLiteral("s_vencto1a"), p.vencto1a},
        {QStringLiteral("s_valor1a"), p.valor1a.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_vlrparcelas"), p.vlrParcelas.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_reembolso"), p.reembolso},
        {QStringLiteral("s_empresa"), c.filial},
        {QStringLiteral("s_com1"), com[0].paraDouble()},
        {QStringLiteral("s_com2"), com[1].paraDouble()},
        {QStringLiteral("s_com3"), com[2].paraDouble()},
        {QStringLiteral("s_com4"), com[3].paraDouble()},
        {QStringLiteral("s_com5"), com[4].paraDouble()},
        {QStringLiteral("s_com6"), com[5].paraDouble()},
        {QStringLiteral("s_com7"), com[6].paraDouble()},
        {QStringLiteral("s_com8"), com[7].paraDouble()},
        {QStringLiteral("s_desccom"), desccom.paraDouble()},
        {QStringLiteral("s_canalV"), c.canal},
        {QStringLiteral("s_origemV"), c.origem},
        {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
        {QStringLiteral("s_produtor"), c.produtor},
        {QStringLiteral("s_administradora"), c.administradora},
    };
    v << categorias(p) << vidas(p);
    Sql::chama(QStringLiteral("sp_i_seguros"), v);
    const int codigo = int(Sql::ultimoId());
    // The insert leaves out the policy, the effective date and the first payment date; what the user
    // typed in them is kept too. The installments still wait for a change save.
    if (!p.apolice.trimmed().isEmpty() || p.efetivacao.isValid() || p.pgto1a.isValid())
        Sql::executa(
            QStringLiteral("UPDATE seguros SET apolice = ?, efetivacao = ?, pgto1a = ? WHERE codigo = ?"),
            {p.apolice.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.apolice),
             Sql::dataOuNulo(p.efetivacao), Sql::dataOuNulo(p.pgto1a), codigo});

    marcaPropostaUsada(p, c, usuario);
    gravaHistorico(codigo, p, usuario);
    return codigo;
}

void alteraProposta(const PropostaPme& p, const Codigos& c, const QString& usuario, ResultadoGravacaoPme& r) {
    Sql::chama(QStringLiteral("sp_a_segurados"), dadosEmpresa(p));

    Sql::Argumentos v = {
        {QStringLiteral("s_codigo"), p.codigo},
        {QStringLiteral("s_produto"), c.produto},
        {QStringLiteral("s_proposta"), texto(p.proposta)},
        {QStringLiteral("s_apolice"), texto(p.apolice)},
        {QStringLiteral("s_seguradora"), c.seguradora},
        {QStringLiteral("s_vendedor"), c.vendedor},
        {QStringLiteral("s_status_prop"), c.status},
        {QStringLiteral("s_ntitular"), ntitular(p)},
        {QStringLiteral("s_tipoSPG"), tipoSPG(p)},
        {QStringLiteral("s_tipoAdesao"), tipoAdesao(p)},
        {QStringLiteral("s_rede"), PrimeiraLetra(p.rede)},
        {QStringLiteral("s_regiao"), c.regiao},
        {QStringLiteral("s_acomodacao"), PrimeiraLetra(p.acomodacao)},
        {QStringLiteral("s_vlrcomissionado"), p.vlrComissionado.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_perfil"), PrimeiraLetra(p.perfil)},
        {QStringLiteral("s_producao"), Sql::dataOuZero(p.producao)},
        {QStringLiteral("s_efetivacao"), Sql::dataOuZero(p.efetivacao)},
        {QStringLiteral("s_vencto1a"), Sql::dataOuZero(p.vencto1a)},
        {QStringLiteral("s_valor1a"), p.valor1a.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_pgto1a"), Sql::dataOuZero(p.pgto1a)},
        {QStringLiteral("s_vlrparcelas"), p.vlrParcelas.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_reembolso"), p.reembolso},
        {QStringLiteral("s_canalV"), c.canal},
        {QStringLiteral("s_origemV"), c.origem},
        {QStringLiteral("s_empresa"), c.filial},
        {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
        {QStringLiteral("s_produtor"), c.produtor},
        {QStringLiteral("s_administradora"), c.administradora},
    };
    v << categorias(p) << vidas(p);
    Sql::chama(QStringLiteral("sp_a_seguros"), v);

    // A contract that is not cancelled gets its installments once it has its policy and effective date.
    if (c.status != 8 && !p.apolice.trimmed().isEmpty() && p.efetivacao.isValid()) {
        DefineApoliceLancamentosProdutor(p.codigo, texto(p.apolice));
        ContratoParcelas contrato;
        contrato.seguro = p.codigo;
        contrato.seguradora = c.seguradora;
        contrato.fantasia = p.seguradora;
        contrato.vendedor = c.vendedor;
        contrato.empresa = c.filial;
        contrato.proposta = p.proposta;
        contrato.apolice = p.apolice;
        contrato.nomeEmpresa = p.nome;
        contrato.valor = p.vlrComissionado.value_or(Dinheiro());
        contrato.primeiroVencto = p.vencto1a;
        contrato.emissao = p.efetivacao;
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
    const auto recusa = [&r](const QString& mensagem, CampoPme campo, const QString& titulo) {
        r.mensagem = mensagem;
        r.campo = campo;
        r.titulo = titulo;
        return r;
    };

    CampoPme campo = CampoPme::Nenhum;
    const QString falta = ValidaProposta(p, &campo);
    if (!falta.isEmpty())
        return recusa(falta, campo, TituloValidacaoProposta());

    if (modo == ModoGravacaoPme::Alteracao) {
        // Only a stored company proposal is changed, and it keeps its company.
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT F.cnpj_cpf FROM seguros S "
                                                  "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                                  "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo = '01'"),
                                   {p.codigo});
        if (p.codigo <= 0 || !q.next())
            return recusa(QStringLiteral("Selecione um Registro"), CampoPme::Nenhum, kAtencao);
        if (q.value(0).toString().trimmed() != p.cnpj.trimmed())
            return recusa(MensagemCnpjAlterado(), CampoPme::Cnpj, kAtencao);
    }

    Codigos c;
    if (const auto falha = resolveCodigos(p, c))
        return recusa(falha->mensagem, falha->campo, kAtencao);

    const QString usuario = sessao.usuario();
    Transacao t;
    if (modo == ModoGravacaoPme::Novo) {
        r.codigo = insereProposta(p, c, usuario);
    } else {
        r.codigo = p.codigo;
        alteraProposta(p, c, usuario, r);
    }
    RegistraRastro(usuario, QStringLiteral("EMPRESARIAL"),
                   modo == ModoGravacaoPme::Novo ? QStringLiteral("I") : QStringLiteral("A"),
                   p.nome.left(30) + QLatin1Char(' ') + p.seguradora.left(30), 0,
                   p.vlrComissionado.value_or(Dinheiro()),
                   p.proposta + QLatin1Char(' ') + p.cnpj + QLatin1Char(' ') + c.filialNome);
    t.commit();

    r.gravado = true;
    r.codigoTexto = TextoCodigoProposta(r.codigo);
    return r;
}

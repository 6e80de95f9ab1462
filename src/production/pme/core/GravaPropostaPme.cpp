#include "production/pme/core/GravaPropostaPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "finance/LancamentoProdutor.h"
#include "production/pme/core/PassosGravacaoProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// An empty text binds as NULL with some drivers; these columns hold ''.
constexpr auto& texto = PassosProposta::Gravavel;

// The codes behind the names shown on the form, and the administrator's.
struct Codigos : PassosProposta::Codigos {
    int administradora = 0;
};

// The codes in the order the form's fields are checked; the message and field of the first name that
// matches no row, nothing when all passed.
std::optional<std::pair<QString, CampoPme>> resolveCodigos(const PropostaPme& p, Codigos& c) {
    using PassosProposta::Passo;
    const PassosProposta::Nomes n{p.seguradora, p.produto, p.vendedor,   p.produtor,
                                  p.status,     p.regiao,  p.canalVenda, p.origemVenda,
                                  p.formaPagto, p.filial,  p.filialNome};
    const auto passo = [&](Passo qual, CampoPme campo) -> std::optional<std::pair<QString, CampoPme>> {
        const QString falha = PassosProposta::Resolve(qual, PassosProposta::Linha::Empresarial, n, c);
        if (falha.isEmpty())
            return std::nullopt;
        return std::make_pair(falha, campo);
    };
    static const std::pair<Passo, CampoPme> ordem[] = {
        {Passo::Seguradora, CampoPme::Seguradora}, {Passo::Produto, CampoPme::Produto},
        {Passo::Vendedor, CampoPme::Vendedor},     {Passo::Produtor, CampoPme::Produtor},
        {Passo::Regiao, CampoPme::Regiao},         {Passo::Status, CampoPme::Status},
        {Passo::CanalVenda, CampoPme::CanalVenda}, {Passo::OrigemVenda, CampoPme::OrigemVenda},
        {Passo::FormaPagto, CampoPme::FormaPagto}};
    for (const auto& [qual, campo] : ordem)
        if (auto f = passo(qual, campo))
            return f;
    if (!p.administradora.trimmed().isEmpty()) {
        const auto v = Sql::inteiro(QStringLiteral("SELECT codigo FROM adma WHERE nome = ? LIMIT 1"),
                                    {p.administradora});
        if (v)
            c.administradora = *v;
        else
            return std::make_pair(QStringLiteral("Administradora não Cadastrada!"), CampoPme::Administradora);
    }
    return passo(Passo::Filial, CampoPme::Filial);
}

// The registries' rows the names found stand for, locked shared until the save ends (after the company,
// in the declaration's order: data/Referencias.h), so that none is deleted under the proposal; the
// message and field of the first one another station deleted since the form listed it.
std::optional<std::pair<QString, CampoPme>> confereCodigos(const Codigos& c) {
    using N = Referencias::Nomeado;
    QList<N> nomeados = PassosProposta::RegistrosNomeados(c);
    nomeados << N("administradora", c.administradora, QStringLiteral("Administradora não Cadastrada!"),
                  QStringLiteral("administradora"));
    const std::optional<N> ausente = Referencias::ausente(QStringLiteral("seguros"), nomeados);
    if (!ausente)
        return std::nullopt;
    static const QHash<QString, CampoPme> campos = {
        {QStringLiteral("seguradora"), CampoPme::Seguradora},
        {QStringLiteral("produto"), CampoPme::Produto},
        {QStringLiteral("vendedor"), CampoPme::Vendedor},
        {QStringLiteral("produtor"), CampoPme::Produtor},
        {QStringLiteral("status_prop"), CampoPme::Status},
        {QStringLiteral("regiao"), CampoPme::Regiao},
        {QStringLiteral("canalV"), CampoPme::CanalVenda},
        {QStringLiteral("origemV"), CampoPme::OrigemVenda},
        {QStringLiteral("administradora"), CampoPme::Administradora}};
    return std::make_pair(ausente->mensagem, campos.value(ausente->campo, CampoPme::Nenhum));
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

// The proposal's columns that the insert and the change write alike, with its categories and lives.
Sql::Argumentos dadosProposta(const PropostaPme& p, const Codigos& c) {
    Sql::Argumentos v = {
        {QStringLiteral("s_produto"), c.produto},
        {QStringLiteral("s_proposta"), texto(p.proposta)},
        {QStringLiteral("s_seguradora"), c.seguradora},
        {QStringLiteral("s_ntitular"), ntitular(p)},
        {QStringLiteral("s_vendedor"), c.vendedor},
        {QStringLiteral("s_tipoSPG"), tipoSPG(p)},
        {QStringLiteral("s_status_prop"), c.status},
        {QStringLiteral("s_tipoAdesao"), tipoAdesao(p)},
        {QStringLiteral("s_regiao"), c.regiao},
        {QStringLiteral("s_rede"), PrimeiraLetra(p.rede)},
        {QStringLiteral("s_canalV"), c.canal},
        {QStringLiteral("s_acomodacao"), PrimeiraLetra(p.acomodacao)},
        {QStringLiteral("s_origemV"), c.origem},
        {QStringLiteral("s_perfil"), PrimeiraLetra(p.perfil)},
        {QStringLiteral("s_empresa"), c.filial},
        {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
        {QStringLiteral("s_produtor"), c.produtor},
        {QStringLiteral("s_vlrcomissionado"), p.vlrComissionado.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_reembolso"), p.reembolso},
        {QStringLiteral("s_valor1a"), p.valor1a.value_or(Dinheiro()).paraDouble()},
        {QStringLiteral("s_administradora"), c.administradora},
        {QStringLiteral("s_vlrparcelas"), p.vlrParcelas.value_or(Dinheiro()).paraDouble()},
    };
    v << categorias(p) << vidas(p);
    return v;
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

// The company: reused when its CNPJ is known (and then left as it is), else inserted; two stations saving
// the same new CNPJ get one row. Found before the registries' rows are confirmed (the declaration's order).
int seguradoDaProposta(const PropostaPme& p) {
    return CodigoPessoaPorNumero(p.cnpj,
                                 [&] {
                                     Sql::chama(QStringLiteral("sp_i_segurados"), dadosEmpresa(p));
                                     return int(Sql::ultimoId());
                                 },
                                 {"seguros", "segurado"});
}

int insereProposta(const PropostaPme& p, const Codigos& c, int segurado, const QString& usuario) {

    // The producer's rates for this insurer and product, whatever the branch of the schedule row.
    const std::vector<Taxa> com = PassosProposta::TaxasComissao(c.seguradora, c.vendedor, c.produto, 8);
    const Taxa desccom = c.taxaSeguradora.positiva() ? c.taxaSeguradora : Taxa();

    Sql::Argumentos v = {
        {QStringLiteral("s_tipo"), QStringLiteral("01")},
        {QStringLiteral("s_operador"), usuario},
        {QStringLiteral("s_data_operacao"), QDate::currentDate()},
        {QStringLiteral("s_producao"), p.producao},
        {QStringLiteral("s_segurado"), segurado},
        {QStringLiteral("s_vencto1a"), p.vencto1a},
        {QStringLiteral("s_com1"), com[0].paraDouble()},
        {QStringLiteral("s_com2"), com[1].paraDouble()},
        {QStringLiteral("s_com3"), com[2].paraDouble()},
        {QStringLiteral("s_com4"), com[3].paraDouble()},
        {QStringLiteral("s_com5"), com[4].paraDouble()},
        {QStringLiteral("s_com6"), com[5].paraDouble()},
        {QStringLiteral("s_com7"), com[6].paraDouble()},
        {QStringLiteral("s_com8"), com[7].paraDouble()},
        {QStringLiteral("s_desccom"), desccom.paraDouble()},
    };
    v << dadosProposta(p, c);
    Sql::chama(QStringLiteral("sp_i_seguros"), v);
    const int codigo = int(Sql::ultimoId());
    // The insert leaves out the policy, the effective date and the first payment date; what the user
    // typed in them is kept too.
    if (!p.apolice.trimmed().isEmpty() || p.efetivacao.isValid() || p.pgto1a.isValid())
        Sql::executa(
            QStringLiteral("UPDATE seguros SET apolice = ?, efetivacao = ?, pgto1a = ? WHERE codigo = ?"),
            {p.apolice.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.apolice),
             Sql::dataOuNulo(p.efetivacao), Sql::dataOuNulo(p.pgto1a), codigo});

    marcaPropostaUsada(p, c, usuario);
    PassosProposta::GravaHistoricoStatus(codigo, p.status, usuario);
    return codigo;
}

// A contract that is not cancelled gets its commission installments once it has its policy and effective
// date, on the save that first stores them (the first save too); the writer makes them once per insurer,
// proposal and policy.
void geraParcelasDoContrato(const PropostaPme& p, const Codigos& c, int codigo, const QString& usuario,
                            ResultadoGravacaoPme& r) {
    if (c.status == 8 || p.apolice.trimmed().isEmpty() || !p.efetivacao.isValid())
        return;
    DefineApoliceLancamentosProdutor(codigo, texto(p.apolice));
    ContratoParcelas contrato;
    contrato.seguro = codigo;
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
        r.avisoParcelas = MensagemSemRegraParcelas(p.seguradora);
    else if (r.parcelas.quitadaSemConta)
        r.avisoParcelas = MensagemParcelaQuitadaSemConta();
}

void alteraProposta(const PropostaPme& p, const Codigos& c, const QString& usuario, ResultadoGravacaoPme& r) {
    Sql::chama(QStringLiteral("sp_a_segurados"), dadosEmpresa(p));

    Sql::Argumentos v = {
        {QStringLiteral("s_codigo"), p.codigo},
        {QStringLiteral("s_apolice"), texto(p.apolice)},
        {QStringLiteral("s_producao"), Sql::dataOuZero(p.producao)},
        {QStringLiteral("s_efetivacao"), Sql::dataOuZero(p.efetivacao)},
        {QStringLiteral("s_vencto1a"), Sql::dataOuZero(p.vencto1a)},
        {QStringLiteral("s_pgto1a"), Sql::dataOuZero(p.pgto1a)},
    };
    v << dadosProposta(p, c);
    Sql::chama(QStringLiteral("sp_a_seguros"), v);

    geraParcelasDoContrato(p, c, p.codigo, usuario, r);

    // A status the proposal has never had gets its history row.
    PassosProposta::HistoricoSeStatusNovo(p.codigo, p.status, usuario);
}

// The company's names, contact, address and district as they are stored, and the registries' names the
// save looks up: without blanks at their ends.
PropostaPme propostaComNomesGravados(PropostaPme p) {
    for (QString* texto : {&p.nome, &p.fantasia, &p.contato, &p.endereco, &p.bairro})
        *texto = NomeGravado(*texto);
    NomesDosCadastrosComoGravados(p);
    return p;
}

} // namespace

ResultadoGravacaoPme GravaPropostaPme(const PropostaPme& digitada, ModoGravacaoPme modo,
                                      const ContextoSessao& sessao) {
    const PropostaPme p = propostaComNomesGravados(digitada);
    ResultadoGravacaoPme r;
    const auto recusa = [&r](const QString& mensagem, CampoPme campo, const QString& titulo) {
        r.recusa(mensagem, campo, titulo);
        return r;
    };

    CampoPme campo = CampoPme::Nenhum;
    const QString falta = ValidaProposta(p, &campo);
    if (!falta.isEmpty())
        return recusa(falta, campo, TituloValidacaoProposta());

    Transacao t;
    if (modo == ModoGravacaoPme::Alteracao) {
        // The proposal and its company as the screen loaded them, locked until the save ends: refused
        // when another station changed or deleted them since.
        ConferePropostaCarregada(p.carregada);
        ConferePessoaCarregada(p.seguradoCarregado, QStringLiteral("O estipulante"));
        // Only a stored company proposal is changed, and it keeps its company.
        const auto cnpj =
            PassosProposta::DocumentoDaPropostaGravada(p.codigo, PassosProposta::Linha::Empresarial);
        if (!cnpj)
            return recusa(QStringLiteral("Selecione um Registro"), CampoPme::Nenhum, kAtencao);
        if (cnpj->trimmed() != p.cnpj.trimmed())
            return recusa(MensagemCnpjAlterado(), CampoPme::Cnpj, kAtencao);
    }

    Codigos c;
    if (const auto falha = resolveCodigos(p, c))
        return recusa(falha->first, falha->second, kAtencao);
    const int segurado = modo == ModoGravacaoPme::Novo ? seguradoDaProposta(p) : 0;
    if (const auto falha = confereCodigos(c))
        return recusa(falha->first, falha->second, kAtencao);

    const QString usuario = sessao.usuario();
    if (modo == ModoGravacaoPme::Novo) {
        r.codigo = insereProposta(p, c, segurado, usuario);
        geraParcelasDoContrato(p, c, r.codigo, usuario, r);
    } else {
        r.codigo = p.codigo;
        alteraProposta(p, c, usuario, r);
    }
    RegistraRastro(usuario, QStringLiteral("EMPRESARIAL"),
                   modo == ModoGravacaoPme::Novo ? QStringLiteral("I") : QStringLiteral("A"),
                   p.nome.left(30) + QLatin1Char(' ') + p.seguradora.left(30), 0,
                   p.vlrComissionado.value_or(Dinheiro()),
                   p.proposta + QLatin1Char(' ') + p.cnpj + QLatin1Char(' ') + c.filialNome);
    r.carregada = PropostaGravada(r.codigo);
    r.seguradoCarregado = PessoaGravada(r.carregada.valor(QStringLiteral("segurado")).toInt());
    t.commit();

    r.gravado = true;
    r.codigoTexto = TextoCodigoProposta(r.codigo);
    return r;
}

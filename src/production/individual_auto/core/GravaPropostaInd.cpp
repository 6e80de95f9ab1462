#include "production/individual_auto/core/GravaPropostaInd.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "production/pme/core/PassosGravacaoProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/PropostaPme.h"
#include "routines/Digitado.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QHash>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// An empty text binds as NULL with some drivers; these columns hold ''.
constexpr auto& texto = PassosProposta::Gravavel;

// The codes behind the names shown on the form, with the administrator's and the entity's.
struct Codigos : PassosProposta::Codigos {
    int entidade = 0;
    int administradora = 0;
};

// The values typed, converted.
struct Valores {
    QDate dtnasc;
    QDate producao;
    QDate efetivacao;
    Dinheiro valor;
    Dinheiro taxa;
    int reembolso = 0;
};

// Why a value typed does not convert, and where.
struct FalhaValor {
    QString mensagem;
    CampoInd campo;
    bool erro = false;
    QString titulo = QStringLiteral("Atenção");
};

std::optional<FalhaValor> converteValores(const PropostaInd& p, Valores& v) {
    const auto data = [](const QString& t, CampoInd campo, QDate& d) -> std::optional<FalhaValor> {
        if (isBlankDate(t))
            return std::nullopt;
        d = TextoParaData(t);
        if (!d.isValid())
            return FalhaValor{QStringLiteral("Data Inválida!"), campo, true};
        return std::nullopt;
    };
    if (auto r = data(p.dtnasc, CampoInd::DtNasc, v.dtnasc))
        return r;
    if (auto r = data(p.producao, CampoInd::Producao, v.producao))
        return r;
    if (auto r = data(p.efetivacao, CampoInd::Efetivacao, v.efetivacao))
        return r;
    const auto valor = Dinheiro::deTexto(p.valor);
    if (!valor)
        return FalhaValor{QStringLiteral("Valor Deve Ser Preenchido"), CampoInd::Valor, true,
                          TituloValidacaoProposta()};
    v.valor = *valor;
    const auto taxa = Dinheiro::deTexto(p.taxa);
    if (!taxa)
        return FalhaValor{QStringLiteral("Valor da Taxa Deve Ser Preenchido"), CampoInd::Taxa, true,
                          TituloValidacaoProposta()};
    v.taxa = *taxa;
    // A whole number of reimbursement (at most two digits), 0 when empty: any other text is refused,
    // never read as 0.
    if (!EmBranco(p.reembolso)) {
        const std::optional<qint64> reembolso = InteiroDigitado(p.reembolso);
        if (!reembolso || *reembolso < 0 || *reembolso > 99)
            return FalhaValor{MensagemInteiroInvalido(p.reembolso, QStringLiteral("Reembolso")),
                              CampoInd::Reembolso, true};
        v.reembolso = int(*reembolso);
    }
    return std::nullopt;
}

// The codes in the order the form's fields are checked; the message and field of the first name that
// matches no row, nothing when all passed.
std::optional<std::pair<QString, CampoInd>> resolveCodigos(const PropostaInd& p, Codigos& c) {
    using PassosProposta::Passo;
    const PassosProposta::Nomes n{p.seguradora, p.produto, p.vendedor,   p.produtor,
                                  p.status,     p.regiao,  p.canalVenda, p.origemVenda,
                                  p.formaPagto, p.filial,  p.filialNome};
    const auto passos = [&](std::initializer_list<std::pair<Passo, CampoInd>> ordem)
        -> std::optional<std::pair<QString, CampoInd>> {
        for (const auto& [qual, campo] : ordem) {
            const QString falha = PassosProposta::Resolve(qual, PassosProposta::Linha::Individual, n, c);
            if (!falha.isEmpty())
                return std::make_pair(falha, campo);
        }
        return std::nullopt;
    };
    // An optional name of an active row, found by `sql`.
    const auto opcional = [](const QString& nome, const QString& sql, int& destino, const QString& mensagem,
                             CampoInd campo) -> std::optional<std::pair<QString, CampoInd>> {
        if (EmBranco(nome))
            return std::nullopt;
        const auto v = Sql::inteiro(sql, {nome});
        if (v) {
            destino = *v;
            return std::nullopt;
        }
        return std::make_pair(mensagem, campo);
    };
    if (auto f = passos({{Passo::Seguradora, CampoInd::Seguradora},
                         {Passo::Produto, CampoInd::Produto},
                         {Passo::Vendedor, CampoInd::Vendedor},
                         {Passo::Produtor, CampoInd::Produtor},
                         {Passo::Status, CampoInd::Status},
                         {Passo::Regiao, CampoInd::Regiao}}))
        return f;
    if (auto f = opcional(p.administradora,
                          QStringLiteral("SELECT codigo FROM adma WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                          c.administradora, QStringLiteral("Administradora não Cadastrada!"),
                          CampoInd::Administradora))
        return f;
    if (auto f = opcional(
            p.entidade, QStringLiteral("SELECT codigo FROM entidades WHERE nome = ? AND ativo = 'S' LIMIT 1"),
            c.entidade, QStringLiteral("Entidade não Cadastrado!"), CampoInd::Entidade))
        return f;
    return passos({{Passo::CanalVenda, CampoInd::CanalVenda},
                   {Passo::OrigemVenda, CampoInd::OrigemVenda},
                   {Passo::FormaPagto, CampoInd::FormaPagto},
                   {Passo::Filial, CampoInd::Filial}});
}

// The registries' rows the names found stand for, locked shared until the save ends (after the holder, in
// the declaration's order: data/Referencias.h), so that none is deleted under the proposal; the message
// and field of the first one another station deleted since the form listed it.
std::optional<std::pair<QString, CampoInd>> confereCodigos(const Codigos& c) {
    using N = Referencias::Nomeado;
    QList<N> nomeados = PassosProposta::RegistrosNomeados(c);
    nomeados << N("administradora", c.administradora, QStringLiteral("Administradora não Cadastrada!"),
                  QStringLiteral("administradora"))
             << N("entidade", c.entidade, QStringLiteral("Entidade não Cadastrado!"),
                  QStringLiteral("entidade"));
    const std::optional<N> ausente = Referencias::ausente(QStringLiteral("seguros"), nomeados);
    if (!ausente)
        return std::nullopt;
    static const QHash<QString, CampoInd> campos = {
        {QStringLiteral("seguradora"), CampoInd::Seguradora},
        {QStringLiteral("produto"), CampoInd::Produto},
        {QStringLiteral("vendedor"), CampoInd::Vendedor},
        {QStringLiteral("produtor"), CampoInd::Produtor},
        {QStringLiteral("status_prop"), CampoInd::Status},
        {QStringLiteral("regiao"), CampoInd::Regiao},
        {QStringLiteral("canalV"), CampoInd::CanalVenda},
        {QStringLiteral("origemV"), CampoInd::OrigemVenda},
        {QStringLiteral("administradora"), CampoInd::Administradora},
        {QStringLiteral("entidade"), CampoInd::Entidade}};
    return std::make_pair(ausente->mensagem, campos.value(ausente->campo, CampoInd::Nenhum));
}

Sql::Argumentos dadosSegurado(const PropostaInd& p, const Valores& v) {
    return {{QStringLiteral("s_cnpj_cpf"), texto(p.cpf)},
            {QStringLiteral("s_nome"), texto(p.nome)},
            {QStringLiteral("s_dtnasc"), Sql::dataOuZero(v.dtnasc)},
            {QStringLiteral("s_endereco"), texto(p.endereco)},
            {QStringLiteral("s_bairro"), texto(p.bairro)},
            {QStringLiteral("s_cep"), texto(p.cep)},
            {QStringLiteral("s_cidade"), texto(p.cidade)},
            {QStringLiteral("s_estado"), texto(p.estado)},
            {QStringLiteral("s_email"), texto(p.email)},
            {QStringLiteral("s_fone1"), texto(p.fone1)},
            {QStringLiteral("s_fone2"), texto(p.fone2)}};
}

// The values of the proposal's row that the insert and the change both write.
Sql::Argumentos argumentosProposta(const PropostaInd& p, const Codigos& c, const Valores& v) {
    return {{QStringLiteral("s_tipo"), TipoPropostaInd(p.administradora)},
            {QStringLiteral("s_produto"), c.produto},
            {QStringLiteral("s_proposta"), texto(p.proposta)},
            {QStringLiteral("s_producao"), v.producao},
            {QStringLiteral("s_seguradora"), c.seguradora},
            {QStringLiteral("s_vendedor"), c.vendedor},
            {QStringLiteral("s_status_prop"), c.status},
            {QStringLiteral("s_rede"), PrimeiraLetra(p.rede)},
            {QStringLiteral("s_regiao"), c.regiao},
            {QStringLiteral("s_acomodacao"), PrimeiraLetra(p.acomodacao)},
            {QStringLiteral("s_vlrcomissionado"), v.valor.paraDouble()},
            {QStringLiteral("s_valor1a"), v.taxa.paraDouble()},
            {QStringLiteral("s_reembolso"), v.reembolso},
            {QStringLiteral("s_empresa"), c.filial},
            {QStringLiteral("s_administradora"), c.administradora},
            {QStringLiteral("s_efetivacao"), Sql::dataOuZero(v.efetivacao)},
            {QStringLiteral("s_canalV"), c.canal},
            {QStringLiteral("s_origemV"), c.origem},
            {QStringLiteral("s_entidade"), c.entidade},
            {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
            {QStringLiteral("s_produtor"), c.produtor}};
}

// The holder: linked unchanged when an insured person has the CPF, else created; two stations saving the
// same new CPF get one row. Found before the registries' rows are confirmed (the declaration's order).
int seguradoDaProposta(const PropostaInd& p, const Valores& v) {
    return CodigoPessoaPorNumero(p.cpf,
                                 [&] {
                                     Sql::chama(QStringLiteral("sp_i_seguradosind"), dadosSegurado(p, v));
                                     return int(Sql::ultimoId());
                                 },
                                 {"seguros", "segurado"});
}

int insereProposta(const PropostaInd& p, const Codigos& c, const Valores& v, int segurado, int comissionado,
                   const QString& usuario) {

    // The commission person's rates for this insurer and product, whatever the branch of the row.
    const std::vector<Taxa> com = PassosProposta::TaxasComissao(c.seguradora, comissionado, c.produto, 3);
    const Taxa desccom = c.taxaSeguradora.positiva() && c.produto != 5 ? c.taxaSeguradora : Taxa();

    Sql::Argumentos a = argumentosProposta(p, c, v);
    a += {{QStringLiteral("s_operador"), usuario},
          {QStringLiteral("s_data_operacao"), QDate::currentDate()},
          {QStringLiteral("s_segurado"), segurado},
          {QStringLiteral("s_com1"), com[0].paraDouble()},
          {QStringLiteral("s_com2"), com[1].paraDouble()},
          {QStringLiteral("s_com3"), com[2].paraDouble()},
          {QStringLiteral("s_desccom"), desccom.paraDouble()}};
    Sql::chama(QStringLiteral("sp_i_segurosind"), a);
    const int codigo = int(Sql::ultimoId());

    // A handed-over blank number of the commission person (and administrator) is written off.
    BaixaNumeroProposta(usuario, comissionado, c.seguradora,
                        c.administradora > 0 ? std::optional<int>(c.administradora) : std::nullopt,
                        p.proposta, p.vendedor + QStringLiteral(" - ") + p.seguradora);
    PassosProposta::GravaHistoricoStatus(codigo, p.status, usuario);
    return codigo;
}

void alteraProposta(const PropostaInd& p, const Codigos& c, const Valores& v, const QString& usuario) {
    Sql::chama(QStringLiteral("sp_a_seguradosind"), dadosSegurado(p, v));
    Sql::Argumentos a = argumentosProposta(p, c, v);
    a += {{QStringLiteral("s_codigo"), p.codigo}};
    Sql::chama(QStringLiteral("sp_a_segurosind"), a);
    // A status the proposal has never had gets its history note.
    PassosProposta::HistoricoSeStatusNovo(p.codigo, p.status, usuario);
}

// The holder's name, address and district as they are stored, and the registries' names the save looks
// up: without blanks at their ends.
PropostaInd propostaIndComNomeGravado(PropostaInd p) {
    for (QString* texto : {&p.nome, &p.endereco, &p.bairro})
        *texto = NomeGravado(*texto);
    NomesDosCadastrosComoGravados(p);
    p.entidade = NomeGravado(p.entidade);
    return p;
}

} // namespace

ResultadoGravacaoInd GravaPropostaInd(const PropostaInd& digitada, ModoGravacaoInd modo,
                                      const ContextoSessao& sessao) {
    const PropostaInd p = propostaIndComNomeGravado(digitada);
    ResultadoGravacaoInd r;
    const auto recusa = [&r](const QString& mensagem, CampoInd campo, const QString& titulo, bool erro) {
        r.recusa(mensagem, campo, titulo);
        r.erro = erro;
        return r;
    };

    CampoInd campo = CampoInd::Nenhum;
    const QString falta = ValidaPropostaInd(p, &campo);
    if (!falta.isEmpty())
        return recusa(falta, campo, TituloValidacaoProposta(), true);
    // A finished sale needs its effective date: the installments run from it.
    if (p.status.startsWith(QLatin1String("06")) && isBlankDate(p.efetivacao))
        return recusa(QStringLiteral("Vigência da Proposta Deve Ser Preenchido"), CampoInd::Efetivacao,
                      TituloValidacaoProposta(), true);
    Valores v;
    if (const auto falha = converteValores(p, v))
        return recusa(falha->mensagem, falha->campo, falha->titulo, falha->erro);

    Transacao t;
    if (modo == ModoGravacaoInd::Alteracao) {
        // The proposal and its holder as the screen loaded them, locked until the save ends: refused
        // when another station changed or deleted them since.
        ConferePropostaCarregada(p.carregada);
        ConferePessoaCarregada(p.seguradoCarregado, QStringLiteral("O segurado"));
        // Only a stored individual or adhesion proposal is changed, and it keeps its holder.
        const auto cpf =
            PassosProposta::DocumentoDaPropostaGravada(p.codigo, PassosProposta::Linha::Individual);
        if (!cpf)
            return recusa(QStringLiteral("Selecione um Registro"), CampoInd::Nenhum, kAtencao, false);
        if (cpf->trimmed() != p.cpf.trimmed())
            return recusa(MensagemCpfAlterado(), CampoInd::Cpf, kAtencao, false);
    }

    Codigos c;
    if (const auto falha = resolveCodigos(p, c))
        return recusa(falha->first, falha->second, kAtencao, false);
    const int segurado = modo == ModoGravacaoInd::Novo ? seguradoDaProposta(p, v) : 0;
    if (const auto falha = confereCodigos(c))
        return recusa(falha->first, falha->second, kAtencao, false);
    // The pass-on producer, when named, is the commission person: rates, number write-off, installments.
    const int comissionado = c.produtor > 0 ? c.produtor : c.vendedor;

    const QString usuario = sessao.usuario();
    if (modo == ModoGravacaoInd::Novo) {
        r.codigo = insereProposta(p, c, v, segurado, comissionado, usuario);
    } else {
        r.codigo = p.codigo;
        alteraProposta(p, c, v, usuario);
    }
    if (p.status.startsWith(QLatin1String("06"))) {
        ParcelasComissao::Pedido pedido;
        pedido.seguradora = c.seguradora;
        pedido.filialEsquema = c.filial;
        pedido.tipo = TipoPropostaInd(p.administradora);
        pedido.proposta = p.proposta;
        pedido.base = v.valor;
        pedido.efetivacao = v.efetivacao;
        pedido.vendedor = comissionado;
        pedido.empresa = sessao.filial();
        pedido.obs = p.nome;
        r.parcelasProcessadas = true;
        r.parcelas = ParcelasComissao::grava(pedido, &r.parcelasGravadas);
    }
    RegistraRastro(usuario, QStringLiteral("ADESÃO"),
                   modo == ModoGravacaoInd::Novo ? QStringLiteral("I") : QStringLiteral("A"),
                   p.nome.left(30) + QLatin1Char(' ') + p.seguradora.left(30), 0, v.valor,
                   p.proposta + QLatin1Char(' ') + p.cpf);
    r.carregada = PropostaGravada(r.codigo);
    r.seguradoCarregado = PessoaGravada(r.carregada.valor(QStringLiteral("segurado")).toInt());
    t.commit();

    r.gravado = true;
    return r;
}

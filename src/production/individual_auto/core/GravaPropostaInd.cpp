#include "production/individual_auto/core/GravaPropostaInd.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Sql.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "production/pme/core/PropostaPme.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"

#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The codes behind the names shown on the form.
struct Codigos {
    int seguradora = 0;
    Taxa taxaInd;
    int produto = 0;
    int vendedor = 0;
    int produtor = 0;
    int regiao = 0;
    int status = 0;
    int canal = 0;
    int origem = 0;
    int entidade = 0;
    int administradora = 0;
    QString formaPagto;
    int filial = 0;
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

struct Recusa {
    QString mensagem;
    CampoInd campo;
    bool erro = false;
    QString titulo = QStringLiteral("Atenção");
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

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

std::optional<Recusa> converteValores(const PropostaInd& p, Valores& v) {
    const auto data = [](const QString& t, CampoInd campo, QDate& d) -> std::optional<Recusa> {
        if (isBlankDate(t))
            return std::nullopt;
        d = TextoParaData(t);
        if (!d.isValid())
            return Recusa{QStringLiteral("Data Inválida!"), campo, true};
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
        return Recusa{QStringLiteral("Valor Deve Ser Preenchido"), CampoInd::Valor, true,
                      TituloValidacaoProposta()};
    v.valor = *valor;
    const auto taxa = Dinheiro::deTexto(p.taxa);
    if (!taxa)
        return Recusa{QStringLiteral("Valor da Taxa Deve Ser Preenchido"), CampoInd::Taxa, true,
                      TituloValidacaoProposta()};
    v.taxa = *taxa;
    v.reembolso = p.reembolso.trimmed().toInt();
    return std::nullopt;
}

std::optional<Recusa> resolveCodigos(const PropostaInd& p, Codigos& c) {
    {
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT codigo, taxaInd FROM clientes WHERE fantasia = ? AND codigo <> 0 LIMIT 1"),
            {p.seguradora});
        if (!q.next())
            return Recusa{QStringLiteral("Seguradora não Cadastrada!"), CampoInd::Seguradora};
        c.seguradora = q.value(0).toInt();
        c.taxaInd = Taxa::deDouble(q.value(1).toDouble());
    }
    if (auto v =
            codigoPor(QStringLiteral("SELECT codigo FROM produtos WHERE seguradora = ? AND nome = ? LIMIT 1"),
                      {c.seguradora, p.produto}))
        c.produto = *v;
    else
        return Recusa{QStringLiteral("Produto não Cadastrado!"), CampoInd::Produto};
    if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? LIMIT 1"),
                           {p.vendedor}))
        c.vendedor = *v;
    else
        return Recusa{QStringLiteral("Vendedor não Cadastrado!"), CampoInd::Vendedor};
    if (!vazio(p.produtor)) {
        if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM fornecedores WHERE apelido = ? LIMIT 1"),
                               {p.produtor}))
            c.produtor = *v;
        else
            return Recusa{QStringLiteral("Produtor não Cadastrado!"), CampoInd::Produtor};
    }
    if (auto v =
            codigoPor(QStringLiteral("SELECT codigo FROM statusprop WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                      {p.status}))
        c.status = *v;
    else
        return Recusa{QStringLiteral("Status não Cadastrado!"), CampoInd::Status};
    if (auto v = codigoPor(QStringLiteral("SELECT codigo FROM regiao WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                           {p.regiao}))
        c.regiao = *v;
    else
        return Recusa{QStringLiteral("Região não Cadastrado!"), CampoInd::Regiao};
    if (!vazio(p.administradora)) {
        if (auto v =
                codigoPor(QStringLiteral("SELECT codigo FROM adma WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                          {p.administradora}))
            c.administradora = *v;
        else
            return Recusa{QStringLiteral("Administradora não Cadastrada!"), CampoInd::Administradora};
    }
    if (!vazio(p.entidade)) {
        if (auto v = codigoPor(
                QStringLiteral("SELECT codigo FROM entidades WHERE nome = ? AND ativo = 'S' LIMIT 1"),
                {p.entidade}))
            c.entidade = *v;
        else
            return Recusa{QStringLiteral("Entidade não Cadastrado!"), CampoInd::Entidade};
    }
    if (auto v = codigoPor(
            QStringLiteral("SELECT codigo FROM canalvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {p.canalVenda}))
        c.canal = *v;
    else
        return Recusa{QStringLiteral("Canal da Venda não Cadastrado!"), CampoInd::CanalVenda};
    if (auto v = codigoPor(
            QStringLiteral("SELECT codigo FROM origemvendas WHERE descricao = ? AND ativo = 'S' LIMIT 1"),
            {p.origemVenda}))
        c.origem = *v;
    else
        return Recusa{QStringLiteral("Origem da Venda não Cadastrado!"), CampoInd::OrigemVenda};
    if (!vazio(p.formaPagto)) {
        const QVariant v = Sql::valor(
            QStringLiteral("SELECT codigo FROM formapagto WHERE descricao = ? LIMIT 1"), {p.formaPagto});
        if (!v.isValid() || v.isNull())
            return Recusa{QStringLiteral("Forma de Pagamento não Localizado"), CampoInd::FormaPagto};
        c.formaPagto = v.toString();
    }
    // The branch named on the form: its code when the form has it, else its trade name.
    const bool temFilial = p.filial > 0 || !vazio(p.filialNome);
    QSqlQuery q =
        p.filial > 0
            ? Sql::executa(QStringLiteral("SELECT codigo FROM empresas WHERE codigo = ?"), {p.filial})
            : Sql::executa(QStringLiteral("SELECT codigo FROM empresas WHERE fantasia = ? LIMIT 1"),
                           {texto(p.filialNome)});
    if (!temFilial || !q.next())
        return Recusa{temFilial ? QStringLiteral("Filial não Cadastrada!")
                                : QStringLiteral("Filial não Informada!"),
                      CampoInd::Filial};
    c.filial = q.value(0).toInt();
    return std::nullopt;
}

// The status text that the history keeps: the name without its "NN-" prefix.
QString textoStatus(const PropostaInd& p) {
    return p.status.mid(3).left(50);
}

void gravaHistorico(int seguro, const PropostaInd& p, const QString& usuario) {
    const QDate hoje = QDate::currentDate();
    Sql::executa(
        QStringLiteral("INSERT INTO historico_seguros (seguro, data, hora, operador, historico, operacao) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {seguro, hoje, QTime::currentTime().toString(QStringLiteral("HHmm")), usuario, textoStatus(p), hoje});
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

int insereProposta(const PropostaInd& p, const Codigos& c, const Valores& v, int comissionado,
                   const QString& usuario) {
    // The holder: linked unchanged when an insured person has the CPF, else created; two stations
    // saving the same new CPF get one row.
    const int segurado = CodigoPessoaPorNumero(p.cpf, [&] {
        Sql::chama(QStringLiteral("sp_i_seguradosind"), dadosSegurado(p, v));
        return int(Sql::ultimoId());
    });

    // The commission person's rates for this insurer and product, whatever the branch of the row.
    Taxa com[3];
    {
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT com1, com2, com3 FROM com_prod_filial "
                                                  "WHERE seguradora = ? AND vendedor = ? AND produto = ? "
                                                  "ORDER BY filial LIMIT 1"),
                                   {c.seguradora, comissionado, c.produto});
        if (q.next())
            for (int i = 0; i < 3; ++i)
                com[i] = Taxa::deDouble(q.value(i).toDouble());
    }
    const Taxa desccom = c.taxaInd.positiva() && c.produto != 5 ? c.taxaInd : Taxa();

    Sql::chama(QStringLiteral("sp_i_segurosind"),
               {{QStringLiteral("s_tipo"), TipoPropostaInd(p.administradora)},
                {QStringLiteral("s_operador"), usuario},
                {QStringLiteral("s_data_operacao"), QDate::currentDate()},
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
                {QStringLiteral("s_segurado"), segurado},
                {QStringLiteral("s_valor1a"), v.taxa.paraDouble()},
                {QStringLiteral("s_reembolso"), v.reembolso},
                {QStringLiteral("s_empresa"), c.filial},
                {QStringLiteral("s_administradora"), c.administradora},
                {QStringLiteral("s_efetivacao"), Sql::dataOuZero(v.efetivacao)},
                {QStringLiteral("s_com1"), com[0].paraDouble()},
                {QStringLiteral("s_com2"), com[1].paraDouble()},
                {QStringLiteral("s_com3"), com[2].paraDouble()},
                {QStringLiteral("s_desccom"), desccom.paraDouble()},
                {QStringLiteral("s_canalV"), c.canal},
                {QStringLiteral("s_origemV"), c.origem},
                {QStringLiteral("s_entidade"), c.entidade},
                {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
                {QStringLiteral("s_produtor"), c.produtor}});
    const int codigo = int(Sql::ultimoId());

    // A handed-over blank number of the commission person (and administrator) is written off.
    BaixaNumeroProposta(usuario, comissionado, c.seguradora,
                        c.administradora > 0 ? std::optional<int>(c.administradora) : std::nullopt,
                        p.proposta, p.vendedor + QStringLiteral(" - ") + p.seguradora);
    gravaHistorico(codigo, p, usuario);
    return codigo;
}

void alteraProposta(const PropostaInd& p, const Codigos& c, const Valores& v, const QString& usuario) {
    Sql::chama(QStringLiteral("sp_a_seguradosind"), dadosSegurado(p, v));
    Sql::chama(QStringLiteral("sp_a_segurosind"),
               {{QStringLiteral("s_codigo"), p.codigo},
                {QStringLiteral("s_produto"), c.produto},
                {QStringLiteral("s_proposta"), texto(p.proposta)},
                {QStringLiteral("s_seguradora"), c.seguradora},
                {QStringLiteral("s_vendedor"), c.vendedor},
                {QStringLiteral("s_status_prop"), c.status},
                {QStringLiteral("s_rede"), PrimeiraLetra(p.rede)},
                {QStringLiteral("s_regiao"), c.regiao},
                {QStringLiteral("s_acomodacao"), PrimeiraLetra(p.acomodacao)},
                {QStringLiteral("s_vlrcomissionado"), v.valor.paraDouble()},
                {QStringLiteral("s_producao"), v.producao},
                {QStringLiteral("s_efetivacao"), Sql::dataOuZero(v.efetivacao)},
                {QStringLiteral("s_valor1a"), v.taxa.paraDouble()},
                {QStringLiteral("s_reembolso"), v.reembolso},
                {QStringLiteral("s_administradora"), c.administradora},
                {QStringLiteral("s_canalV"), c.canal},
                {QStringLiteral("s_origemV"), c.origem},
                {QStringLiteral("s_entidade"), c.entidade},
                {QStringLiteral("s_empresa"), c.filial},
                {QStringLiteral("s_formapgtoA"), texto(c.formaPagto)},
                {QStringLiteral("s_produtor"), c.produtor},
                {QStringLiteral("s_tipo"), TipoPropostaInd(p.administradora)}});
    // A status the proposal has never had gets its history note.
    if (!Sql::existe(QStringLiteral("SELECT 1 FROM historico_seguros "
                                    "WHERE seguro = ? AND BINARY historico = BINARY ? LIMIT 1"),
                     {p.codigo, textoStatus(p)}))
        gravaHistorico(p.codigo, p, usuario);
}

} // namespace

ResultadoGravacaoInd GravaPropostaInd(const PropostaInd& p, ModoGravacaoInd modo,
                                      const ContextoSessao& sessao) {
    ResultadoGravacaoInd r;
    const auto recusa = [&r](const QString& mensagem, CampoInd campo, const QString& titulo, bool erro) {
        r.mensagem = mensagem;
        r.campo = campo;
        r.titulo = titulo;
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

    if (modo == ModoGravacaoInd::Alteracao) {
        // Only a stored individual or adhesion proposal is changed, and it keeps its holder.
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT F.cnpj_cpf FROM seguros S "
                                        "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                        "WHERE S.codigo = ? AND S.codigo <> 0 AND S.tipo IN ('02', '05')"),
                         {p.codigo});
        if (p.codigo <= 0 || !q.next())
            return recusa(QStringLiteral("Selecione um Registro"), CampoInd::Nenhum, kAtencao, false);
        if (q.value(0).toString().trimmed() != p.cpf.trimmed())
            return recusa(MensagemCpfAlterado(), CampoInd::Cpf, kAtencao, false);
    }

    Codigos c;
    if (const auto falha = resolveCodigos(p, c))
        return recusa(falha->mensagem, falha->campo, kAtencao, false);
    // The pass-on producer, when named, is the commission person: rates, number write-off, installments.
    const int comissionado = c.produtor > 0 ? c.produtor : c.vendedor;

    const QString usuario = sessao.usuario();
    Transacao t;
    if (modo == ModoGravacaoInd::Novo) {
        r.codigo = insereProposta(p, c, v, comissionado, usuario);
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
    t.commit();

    r.gravado = true;
    return r;
}

#include "production/individual_auto/core/TerceirosInd.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "production/pme/core/PassosGravacaoProposta.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/TerceiroPorCpf.h"
#include "production/pme/core/TextoDoCodigo.h"
#include "production/pme/core/VidasPme.h"
#include "routines/Recusa.h"
#include "routines/TextoValor.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// An empty text binds as NULL with some drivers; these columns hold ''.
QString letraSexo(const QString& sexo) {
    return sexo.trimmed().left(1);
}

Sql::Argumentos dados(const TerceiroInd& t) {
    return {{QStringLiteral("s_cnpj_cpf"), PassosProposta::Gravavel(t.cpf)},
            {QStringLiteral("s_nome"), PassosProposta::Gravavel(t.nome.trimmed())},
            {QStringLiteral("s_sexo"), PassosProposta::Gravavel(letraSexo(t.sexo))},
            {QStringLiteral("s_dtnasc"), TextoParaData(t.dtnasc)},
            {QStringLiteral("s_EstCivil"), QStringLiteral("")},
            {QStringLiteral("s_mae"), PassosProposta::Gravavel(t.mae.trimmed())},
            {QStringLiteral("s_peso"), QStringLiteral("")},
            {QStringLiteral("s_altura"), QStringLiteral("")},
            {QStringLiteral("s_parentesco"), PassosProposta::Gravavel(t.parentesco.trimmed())}};
}

// The holder of an individual or adhesion proposal, or none when there is no such proposal. `trava`: the
// proposal locked shared until the transaction ends (a locking read, which waits for a station deleting it
// and then finds it gone), so that a row written for it is not left naming a proposal deleted meanwhile.
std::optional<int> titularDaProposta(int seguro, bool trava = false) {
    if (seguro <= 0)
        return std::nullopt;
    QSqlQuery q = Sql::executa(
        QStringLiteral("SELECT segurado FROM seguros WHERE codigo = ? AND tipo IN ('02', '05')") +
            (trava ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
        {seguro});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

QString ValidaTerceiro(const TerceiroInd& t, CampoTerceiro* campo) {
    struct Regra {
        bool falha;
        CampoTerceiro campo;
        const char* mensagem;
    };
    const Regra regras[] = {
        {isBlankDate(t.dtnasc), CampoTerceiro::DtNasc, "Data de Nascimento do Terceiro Deve Ser Preenchido"},
        {EmBranco(t.nome), CampoTerceiro::Nome, "Nome do Terceiro Deve Ser Preenchido"},
        {EmBranco(t.sexo), CampoTerceiro::Sexo, "Sexo do Terceiro Deve Ser Preenchido"},
        {EmBranco(t.parentesco), CampoTerceiro::Parentesco, "Parentesco do Terceiro Deve Ser Preenchido"},
    };
    for (const Regra& r : regras)
        if (r.falha) {
            if (campo)
                *campo = r.campo;
            return QString::fromUtf8(r.mensagem);
        }
    if (campo)
        *campo = CampoTerceiro::Nenhum;
    return QString();
}

QString TextoSexo(const QString& letra) {
    return TextoDoCodigo(letra, {{"M", "MASCULINO"}, {"F", "FEMININO"}});
}

std::optional<TerceiroInd> LocalizaTerceiroPorCpf(const QString& cpf) {
    if (EmBranco(cpf))
        return std::nullopt;
    QSqlQuery q =
        Sql::executa(QStringLiteral("SELECT codigo, cnpj_cpf, nome, sexo, dtnasc, mae, parentesco "
                                    "FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
                     {cpf});
    if (!q.next())
        return std::nullopt;
    TerceiroInd t;
    t.codigo = q.value(0).toInt();
    t.cpf = q.value(1).toString();
    t.nome = q.value(2).toString();
    t.sexo = TextoSexo(q.value(3).toString());
    t.dtnasc = DataParaTexto(Sql::data(q.value(4)));
    t.mae = q.value(5).toString();
    t.parentesco = q.value(6).toString();
    return t;
}

ResultadoTerceiro IncluiTerceiro(int seguro, const TerceiroInd& t, const ContextoSessao& sessao) {
    Transacao tr;
    // First, before the person's and the link's locks (a deletion of the proposal locks it first too): the
    // proposal and its holder, as the link names them, locked shared until it is written (the
    // declaration's order: the proposal, then the persons). A proposal another station deleted since is
    // none, and its delete, waiting for this one, takes the link with it.
    if (seguro <= 0)
        return ResultadoTerceiro::SemProposta;
    Referencias::confere(QStringLiteral("seguros_idterceiros"),
                         {{"seguro", seguro, RegistroEmUso::mensagemPropostaExcluida(t.proposta)}});
    const std::optional<int> titular = titularDaProposta(seguro, true);
    if (!titular)
        return ResultadoTerceiro::SemProposta;
    Referencias::confere(QStringLiteral("seguros_idterceiros"), {{"favorecido", *titular}});
    const auto insere = [&] {
        Sql::chama(QStringLiteral("sp_i_terceiros"), dados(t));
        return int(Sql::ultimoId());
    };
    int pessoa = 0;
    if (!EmBranco(t.cpf)) {
        // The holder's own CPF, or one stored under another name, is refused: nothing is written.
        const PessoaDoTerceiro achada = PessoaDoTerceiroPorCpf(t.cpf, t.nome, *titular, insere);
        if (!achada.aceita())
            throw Recusa(achada.recusa, QStringLiteral("mecpfT"));
        pessoa = achada.codigo;
    } else {
        // Without a CPF the person is the one of the same name and mother's name; two stations adding
        // the same new person at once get one row.
        const QString nome = t.nome.trimmed();
        const QString mae = t.mae.trimmed();
        TravaPessoaPorNomeMae(nome, mae);
        const QVariant v = Sql::valorConfirmado(
            QStringLiteral(
                "SELECT codigo FROM seguros_clientes WHERE nome = ? AND mae = ? ORDER BY codigo LIMIT 1"),
            {nome, mae});
        if (v.isValid() && !v.isNull())
            Referencias::confere(QStringLiteral("seguros_idterceiros"), {{"terceiro", v}});
        pessoa = v.isValid() && !v.isNull() ? v.toInt() : insere();
    }
    TravaVinculoDependente(seguro, pessoa);
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM seguros_idterceiros WHERE seguro = ? AND terceiro = ? LIMIT 1"),
            {seguro, pessoa})
            .isValid())
        return ResultadoTerceiro::JaIncluido;
    const bool carencia = t.carencia == QLatin1String("SIM");
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro, carencia, convenio) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {seguro, *titular, pessoa, carencia ? QVariant(QStringLiteral("S")) : QVariant(),
         carencia ? QVariant(t.convenio.left(20)) : QVariant()});
    RegistraRastro(sessao, QStringLiteral("TERCEIRO"), QStringLiteral("I"), t.nome.trimmed(), 0, 0, t.cpf);
    tr.commit();
    return ResultadoTerceiro::Gravado;
}

ResultadoTerceiro AlteraTerceiro(int seguro, const TerceiroInd& t, const ContextoSessao& sessao,
                                 RegistroCarregado* gravado) {
    Transacao tr;
    // The person as the panel loaded it, locked until the save ends.
    ConferePessoaCarregada(t.carregado, QStringLiteral("O terceiro"));
    // The proposal before its link, as its deletion locks them.
    if (seguro > 0)
        Referencias::confere(QStringLiteral("seguros_idterceiros"),
                             {{"seguro", seguro, RegistroEmUso::mensagemPropostaExcluida(t.proposta)}});
    // The person's link to the proposal, as listed: a dependant another station removed from the proposal
    // (or the proposal deleted with its links) is no longer one of its dependants to correct.
    ConfereCarregado(t.vinculo,
                     MensagemPessoaAlterada(QStringLiteral("O terceiro"),
                                            t.carregado.valor(QStringLiteral("nome")).toString().trimmed()));
    if (!titularDaProposta(seguro))
        return ResultadoTerceiro::SemProposta;
    if (t.codigo <= 0 ||
        !Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE codigo = ?"), {t.codigo}))
        return ResultadoTerceiro::SemPessoa;
    Sql::Argumentos a = dados(t);
    a.prepend({QStringLiteral("s_codigo"), t.codigo});
    Sql::chama(QStringLiteral("sp_a_terceiros"), a);
    RegistraRastro(sessao, QStringLiteral("TERCEIRO"), QStringLiteral("A"), t.nome.trimmed(), 0, 0, t.cpf);
    if (gravado)
        *gravado = PessoaGravada(t.codigo);
    tr.commit();
    return ResultadoTerceiro::Gravado;
}

RegistroCarregado VinculoDaListaInd(const QSqlRecord& linha) {
    const RegistroCarregado v = VinculoDaListaTerceiros(linha);
    // The name only names the dependant in a refusal: the link has no such column to compare.
    QSqlRecord r = v.linha();
    AcrescentaColuna(r, QStringLiteral("nome"), linha.value(QStringLiteral("nome")));
    return RegistroCarregado(v.tabela(), v.chaves(), r);
}

void ExcluiTerceiro(const RegistroCarregado& vinculo, const ContextoSessao& sessao) {
    Transacao tr;
    ConfereCarregado(vinculo,
                     MensagemPessoaAlterada(QStringLiteral("O terceiro"),
                                            vinculo.valor(QStringLiteral("nome")).toString().trimmed()));
    const QVariantList chave = vinculo.valoresChave(); // seguro, favorecido, terceiro
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT T.nome, F.nome FROM seguros_idterceiros I "
                                              "JOIN seguros_clientes T ON T.codigo = I.terceiro "
                                              "LEFT JOIN seguros S ON S.codigo = I.seguro "
                                              "LEFT JOIN seguros_clientes F ON F.codigo = S.segurado "
                                              "WHERE I.seguro = ? AND I.favorecido = ? AND I.terceiro = ? "
                                              "LIMIT 1"),
                               chave);
    const QString nome = q.next() ? q.value(0).toString() : vinculo.valor(QStringLiteral("nome")).toString();
    const QString titular = q.isValid() ? q.value(1).toString() : QString();
    Sql::executa(QStringLiteral(
                     "DELETE FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ? AND terceiro = ?"),
                 chave);
    RegistraRastro(sessao, QStringLiteral("TERCEIRO"), QStringLiteral("E"), nome, 0, 0, titular);
    tr.commit();
}

bool CpfComOnzeDigitos(const QString& novo) {
    static const QRegularExpression onze(QStringLiteral("^[0-9]{11}$"));
    return onze.match(novo).hasMatch();
}

ResultadoCpf AlteraCpfSegurado(const QString& antigo, const QString& novo, const QString& nomeSegurado,
                               const ContextoSessao& sessao) {
    if (!CpfComOnzeDigitos(novo))
        return ResultadoCpf::Invalido;
    Transacao tr;
    // Both numbers are locked (in one order, so that two opposite changes never wait for each other):
    // two stations never give one number to two persons, nor change one person's number at once.
    for (const QString& numero : {qMin(antigo, novo), qMax(antigo, novo)})
        if (!EmBranco(numero))
            TravaPessoaPorNumero(numero);
    const QVariant pessoa = Sql::valorConfirmado(
        QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
        {antigo});
    if (EmBranco(antigo) || !pessoa.isValid())
        return ResultadoCpf::SemPessoa;
    const int codigo = pessoa.toInt();
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM seguros_clientes WHERE cnpj_cpf = ? AND codigo <> ? LIMIT 1"),
            {novo, codigo})
            .isValid())
        return ResultadoCpf::JaCadastrado;
    Sql::chama(QStringLiteral("sp_a_seguradoscpf"),
               {{QStringLiteral("s_codigo"), codigo}, {QStringLiteral("s_cnpj_cpf"), novo}});
    RegistraRastro(sessao, QStringLiteral("SEGURADO"), QStringLiteral("A"), nomeSegurado, codigo, 0,
                   QStringLiteral("Alteração do C.P.F: ") + antigo + QStringLiteral(" - Para: ") + novo);
    tr.commit();
    return ResultadoCpf::Alterado;
}

ComandoTerceirosInd SqlTerceirosDaProposta(int seguro) {
    return {QStringLiteral("SELECT T.codigo, T.cnpj_cpf, T.nome, T.sexo, T.dtnasc, T.mae, T.peso, "
                           "T.altura, T.parentesco, I.seguro, I.favorecido, T.estcivil, I.carencia, "
                           "I.convenio FROM seguros_clientes T JOIN seguros_idterceiros I "
                           "ON T.codigo = I.terceiro WHERE I.seguro = ? ORDER BY T.dtnasc, T.codigo"),
            {seguro}};
}

bool PessoaComCpf(const QString& cpf) {
    return Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE cnpj_cpf = ? LIMIT 1"), {cpf});
}

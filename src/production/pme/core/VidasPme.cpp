/*
 * Saves, deletes and loads the titulars and dependants of a company proposal: people in
 * seguros_clientes, linked by seguros_idclientes (contract, titular) and seguros_idterceiros
 * (contract, titular, dependant). Each save or delete runs in one Transacao. A new life has its
 * contract or titular link checked through Referencias, is found or added, has its link key
 * locked, and is refused when that link already exists. A changed life is first compared with the
 * snapshot the panel loaded and is then written through stored procedures. After writing, the save
 * logs a trail entry and reads back the person and the link as now stored, which gives the
 * snapshots for the panel's next change.
 */
#include "production/pme/core/VidasPme.h"

#include "access/ContextoSessao.h"
#include "access/Rastro.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "production/pme/core/EnderecoSegurado.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/TerceiroPorCpf.h"
#include "routines/Documentos.h"
#include "routines/Recusa.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The routine names given to RegistraRastro, and the subjects that MensagemPessoaAlterada puts in
// a refusal.
const QString kRotinaTitular = QStringLiteral("TITULAR");
const QString kRotinaTerceiro = QStringLiteral("TERCEIRO");
const QString kTitular = QStringLiteral("O titular");
const QString kDependente = QStringLiteral("O dependente");

// Used both in the SQL and as the table of each RegistroCarregado and Referencias check.
const QString kVinculosTitular = QStringLiteral("seguros_idclientes");
const QString kVinculosTerceiro = QStringLiteral("seguros_idterceiros");

// A link row by its key: the columns named, holding these values.
RegistroCarregado vinculo(const QString& tabela, const QList<std::pair<QString, QVariant>>& chave) {
    // The record holds only the key columns, in the order given, and colunas lists them as the
    // record's key.
    QSqlRecord r;
    QStringList colunas;
    for (const auto& [coluna, valor] : chave) {
        AcrescentaColuna(r, coluna, valor);
        colunas << coluna;
    }
    return RegistroCarregado(tabela, colunas, r);
}

// The link of a titular, and of a dependant, as it stands now (every column); empty when there is none.
RegistroCarregado vinculoTitularGravado(int contrato, int titular) {
    return RecarregaRegistro(vinculo(
        kVinculosTitular, {{QStringLiteral("seguro"), contrato}, {QStringLiteral("favorecido"), titular}}));
}
RegistroCarregado vinculoTerceiroGravado(int contrato, int titular, int terceiro) {
    return RecarregaRegistro(vinculo(kVinculosTerceiro, {{QStringLiteral("seguro"), contrato},
                                                         {QStringLiteral("favorecido"), titular},
                                                         {QStringLiteral("terceiro"), terceiro}}));
}

// A change of a person of the contract, and of its link, as the panel loaded them: locked until the
// save ends, refused naming the person as loaded when another station changed or deleted either since.
void confereVida(const PessoaVida& p, const VinculoVida& v, const QString& registro) {
    // The person is checked first; the link's refusal names the person by the name as loaded, not
    // as typed.
    ConferePessoaCarregada(p.carregada, registro);
    ConfereCarregado(v.carregado,
                     MensagemPessoaAlterada(registro, p.carregada.valor(QStringLiteral("nome")).toString()));
}

// A life's names as they are stored and looked up (the person's, the mother's, the profession and the
// relationship): without blanks at their ends.
PessoaVida vidaComNomeGravado(PessoaVida p) {
    // Address and district are trimmed in ArgumentosTitularPme instead; the other fields are
    // written as typed.
    for (QString* nome : {&p.nome, &p.mae, &p.profissao, &p.parentesco})
        *nome = NomeGravado(*nome);
    return p;
}

// "NÃO" (or nothing chosen) means no waiting period.
bool semCarencia(const VinculoVida& v) {
    // The combo text is compared whole; any other non-empty text counts as a waiting period.
    return v.carencia.isEmpty() || v.carencia == QStringLiteral("NÃO");
}

// The letter a change stores: the combo's first letter ("N" for "NÃO").
QString letraCarencia(const VinculoVida& v) {
    // Empty gives "N", and any other text gives its first letter, so "NÃO" gives "N".
    return v.carencia.isEmpty() ? QStringLiteral("N") : v.carencia.left(1);
}

QVariant textoOuNulo(const QString& t) {
    // An empty text becomes a null of string type, so the column is written NULL rather than ''.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Under TravaVinculoDependente: also what another station committed a moment ago.
bool existeVinculoTerceiro(int contrato, int titular, int terceiro) {
    // True when any row matches; no row gives an invalid QVariant.
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM seguros_idterceiros "
                              "WHERE seguro = ? AND favorecido = ? AND terceiro = ? LIMIT 1"),
               {contrato, titular, terceiro})
        .isValid();
}

// The contract a new link names, and for a dependant its titular's link to the contract, locked shared
// until the save ends (the declaration's order: the contract first, then the titular's link, then the
// person): refused, nothing written, when another station deleted the proposal or removed the titular
// from it since the panel showed them.
void confereContratoDoTitular(int contrato) {
    Referencias::confere(kVinculosTitular, {{"seguro", contrato}});
}
void confereTitularDoDependente(int contrato, int titular) {
    // Two references are checked: the contract alone, and the pair (seguro, favorecido) that is
    // the titular's own link.
    Referencias::confere(
        kVinculosTerceiro,
        {{"seguro", contrato},
         {QStringList{QStringLiteral("seguro"), QStringLiteral("favorecido")}, {contrato, titular}}});
}

void insereVinculoTerceiro(int contrato, int titular, int terceiro, const QVariant& carencia,
                           const QVariant& convenio) {
    // The callers pass carencia and convenio already as a letter or a typed null.
    Sql::executa(QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro, carencia, "
                                "convenio) VALUES (?, ?, ?, ?, ?)"),
                 {contrato, titular, terceiro, carencia, convenio});
}

} // namespace

// Empty dates bind as nulls through dataOuNulo. GravaTitularPme appends s_matricula 0 for
// sp_i_titulares and prepends s_codigo for sp_a_titulares, so on a change the code comes first.
Sql::Argumentos ArgumentosTitularPme(const PessoaVida& p) {
    return {{QStringLiteral("s_cnpj_cpf"), p.cpf},
            {QStringLiteral("s_nome"), p.nome},
            {QStringLiteral("s_endereco"), NomeGravado(p.endereco)},
            {QStringLiteral("s_bairro"), NomeGravado(p.bairro)},
            {QStringLiteral("s_cep"), p.cep},
            {QStringLiteral("s_cidade"), p.cidade},
            {QStringLiteral("s_estado"), p.estado},
            {QStringLiteral("s_email"), p.email},
            {QStringLiteral("s_sexo"), p.sexo},
            {QStringLiteral("s_dtnasc"), Sql::dataOuNulo(p.dtnasc)},
            {QStringLiteral("s_nacionalidade"), p.nacionalidade},
            {QStringLiteral("s_rg"), p.rg},
            {QStringLiteral("s_emissaorg"), Sql::dataOuNulo(p.emissaorg)},
            {QStringLiteral("s_orgaorg"), p.orgaorg},
            {QStringLiteral("s_EstCivil"), p.estCivil},
            {QStringLiteral("s_profissao"), p.profissao},
            {QStringLiteral("s_Aposentado"), p.aposentado},
            {QStringLiteral("s_TempoServico"), p.tempoServico},
            {QStringLiteral("s_Invalidez"), p.invalidez},
            {QStringLiteral("s_mae"), p.mae},
            {QStringLiteral("s_peso"), p.peso},
            {QStringLiteral("s_altura"), p.altura}};
}

// Only the dependant's personal fields: no address, documents or work data, plus s_parentesco.
Sql::Argumentos ArgumentosTerceiroPme(const PessoaVida& p) {
    return {{QStringLiteral("s_cnpj_cpf"), p.cpf},
            {QStringLiteral("s_nome"), p.nome},
            {QStringLiteral("s_sexo"), p.sexo},
            {QStringLiteral("s_dtnasc"), Sql::dataOuNulo(p.dtnasc)},
            {QStringLiteral("s_EstCivil"), p.estCivil},
            {QStringLiteral("s_mae"), p.mae},
            {QStringLiteral("s_peso"), p.peso},
            {QStringLiteral("s_altura"), p.altura},
            {QStringLiteral("s_parentesco"), p.parentesco}};
}

// One row per titular of the contract, by name and then code; VinculoDaListaTitulares takes the
// link's columns from these rows.
QString SqlTitularesPme() {
    return QStringLiteral("SELECT C.codigo, C.cnpj_cpf, C.nome, C.sexo, C.dtnasc, C.rg, C.emissaorg, "
                          "I.seguro, I.favorecido, I.carencia, I.convenio, I.tipo "
                          "FROM seguros_clientes C JOIN seguros_idclientes I ON C.codigo = I.favorecido "
                          "WHERE I.seguro = ? ORDER BY C.nome, C.codigo");
}

// The dependants of one titular in one contract, by birth date (oldest first) and then code; the
// dependant's code comes as "codigo".
QString SqlTerceirosPme() {
    return QStringLiteral("SELECT T.codigo, T.cnpj_cpf, T.nome, T.sexo, T.dtnasc, T.mae, T.peso, T.altura, "
                          "T.parentesco, I.seguro, I.favorecido, T.estcivil, I.carencia, I.convenio "
                          "FROM seguros_clientes T JOIN seguros_idterceiros I ON T.codigo = I.terceiro "
                          "WHERE I.seguro = ? AND I.favorecido = ? ORDER BY T.dtnasc, T.codigo");
}

std::optional<PessoaVida> CarregaPessoaVida(int codigo) {
    // Every column is read, so the snapshot in carregada holds the whole row to compare at the
    // save.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    // A null column yields an empty text.
    const auto t = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
    PessoaVida p;
    p.codigo = codigo;
    p.carregada = PessoaCarregada(q.record());
    p.cpf = t("cnpj_cpf");
    LeEnderecoSegurado(q, p);
    p.sexo = t("sexo");
    p.dtnasc = Sql::data(q.value(QStringLiteral("dtnasc")));
    p.nacionalidade = t("nacionalidade");
    p.rg = t("rg");
    p.emissaorg = Sql::data(q.value(QStringLiteral("emissaorg")));
    p.orgaorg = t("orgaorg");
    p.estCivil = t("EstCivil");
    p.profissao = t("profissao");
    p.aposentado = t("Aposentado");
    p.tempoServico = t("TempoServico");
    p.invalidez = t("Invalidez");
    p.mae = t("mae");
    p.peso = t("peso");
    p.altura = t("altura");
    p.parentesco = t("parentesco");
    // A null matricula yields 0.
    p.matricula = q.value(QStringLiteral("matricula")).toInt();
    return p;
}

std::optional<int> PessoaPorCpf(const QString& cpf) {
    // A blank CPF returns nothing without a query; when several people share a CPF, the lowest
    // code wins.
    if (cpf.trimmed().isEmpty())
        return std::nullopt;
    const QVariant v = Sql::valor(
        QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = ? ORDER BY codigo LIMIT 1"),
        {cpf});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

// Only the stored mother's name is trimmed, so `mae` must come already trimmed, as
// vidaComNomeGravado makes it.
std::optional<int> PessoaPorNomeMae(const QString& nome, const QString& mae) {
    // The index finds the names equal under the collation; BINARY keeps only the exact ones. A mother's
    // name stored before it lost its blanks at the ends is the same mother.
    // Confirmed: under TravaPessoaPorNomeMae it also sees a row another station committed a moment ago.
    const QVariant v =
        Sql::valorConfirmado(QStringLiteral("SELECT codigo FROM seguros_clientes "
                                            "WHERE nome = ? AND BINARY nome = ? AND BINARY TRIM(mae) = ? "
                                            "ORDER BY codigo LIMIT 1"),
                             {nome, nome, mae});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

// The link as read now, keyed by (seguro, favorecido), with its whole row as the snapshot that a
// later save compares.
std::optional<VinculoVida> VinculoTitular(int contrato, int titular) {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT * FROM seguros_idclientes "
                                              "WHERE seguro = ? AND favorecido = ? LIMIT 1"),
                               {contrato, titular});
    if (!q.next())
        return std::nullopt;
    return VinculoVida{
        q.value(QStringLiteral("carencia")).toString(), q.value(QStringLiteral("convenio")).toString(),
        RegistroCarregado(kVinculosTitular, {QStringLiteral("seguro"), QStringLiteral("favorecido")},
                          q.record())};
}

RegistroCarregado PessoaDaListaTerceiros(const QSqlRecord& linha) {
    // The list row goes whole, with its link columns included.
    return PessoaCarregada(linha);
}

RegistroCarregado VinculoDaListaTitulares(const QSqlRecord& linha) {
    // The link's own columns: the list's "codigo" is the person's.
    QSqlRecord r;
    for (const char* coluna : {"seguro", "favorecido", "tipo", "carencia", "convenio"})
        AcrescentaColuna(r, QLatin1String(coluna), linha.value(QLatin1String(coluna)));
    return RegistroCarregado(kVinculosTitular, {QStringLiteral("seguro"), QStringLiteral("favorecido")}, r);
}

RegistroCarregado VinculoDaListaTerceiros(const QSqlRecord& linha) {
    // The list names the dependant's code "codigo"; its link, "terceiro".
    QSqlRecord r;
    for (const auto& [coluna, daLista] :
         {std::pair{"seguro", "seguro"}, std::pair{"favorecido", "favorecido"},
          std::pair{"terceiro", "codigo"}, std::pair{"carencia", "carencia"},
          std::pair{"convenio", "convenio"}})
        AcrescentaColuna(r, QLatin1String(coluna), linha.value(QLatin1String(daLista)));
    return RegistroCarregado(
        kVinculosTerceiro,
        {QStringLiteral("seguro"), QStringLiteral("favorecido"), QStringLiteral("terceiro")}, r);
}

// Confirmed read: called after TravaVinculoTitular, so it also sees a link another station has
// just committed.
bool EhTitularDoContrato(int contrato, int titular) {
    return Sql::valorConfirmado(
               QStringLiteral("SELECT 1 FROM seguros_idclientes WHERE seguro = ? AND favorecido = ? LIMIT 1"),
               {contrato, titular})
        .isValid();
}

ResultadoVida GravaTitularPme(int contrato, const PessoaVida& digitada, const VinculoVida& v, bool novo,
                              const ContextoSessao& sessao) {
    const PessoaVida p = vidaComNomeGravado(digitada);
    ResultadoVida r;
    Transacao t;
    // A new titular: the contract is checked before the person is looked up, following the
    // declared order of locks.
    if (novo) {
        confereContratoDoTitular(contrato);
        // When no person has this CPF, the lambda inserts one through sp_i_titulares with
        // matricula 0 and returns the new id.
        r.codigo = CodigoPessoaPorNumero(p.cpf,
                                         [&] {
                                             Sql::Argumentos a = ArgumentosTitularPme(p);
                                             a.append({QStringLiteral("s_matricula"), 0});
                                             Sql::chama(QStringLiteral("sp_i_titulares"), a);
                                             return int(Sql::ultimoId());
                                         },
                                         {"seguros_idclientes", "favorecido"});
        // The (contract, person) key is locked before the existence check, so two stations adding
        // the same titular cannot both insert the link.
        TravaVinculoTitular(contrato, r.codigo);
        if (EhTitularDoContrato(contrato, r.codigo)) {
            r.recusa = QStringLiteral("Titular já Vinculado à Proposta");
            r.codigo = 0;
            return r; // the guard undoes the lookup's work
        }
        // Without a waiting period, both carencia and convenio are NULL; otherwise carencia is the
        // first letter and convenio is NULL when left empty. The tipo is always 'P'.
        const bool sem = semCarencia(v);
        Sql::executa(QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia, "
                                    "convenio) VALUES (?, ?, 'P', ?, ?)"),
                     {contrato, r.codigo, sem ? textoOuNulo(QString()) : QVariant(v.carencia.left(1)),
                      sem ? textoOuNulo(QString()) : textoOuNulo(v.convenio)});
    } else {
        // A change: the link update stores letraCarencia, so no waiting period is written as "N",
        // not NULL as on insert, and the convenio is stored as typed, even when empty.
        confereVida(p, v, kTitular);
        r.codigo = p.codigo;
        Sql::Argumentos a = ArgumentosTitularPme(p);
        a.prepend({QStringLiteral("s_codigo"), p.codigo});
        Sql::chama(QStringLiteral("sp_a_titulares"), a);
        Sql::executa(QStringLiteral("UPDATE seguros_idclientes SET carencia = ?, convenio = ? "
                                    "WHERE seguro = ? AND favorecido = ?"),
                     {letraCarencia(v), v.convenio, contrato, p.codigo});
    }
    // Insert logs "I" and change logs "A"; the titular's trail carries the CPF, while the
    // dependant's carries `empresa`.
    RegistraRastro(sessao, kRotinaTitular, novo ? QStringLiteral("I") : QStringLiteral("A"), p.nome, 0, 0,
                   p.cpf);
    // Read back inside the transaction, after every write, so the snapshots match what commits.
    r.pessoa = PessoaGravada(r.codigo);
    r.vinculo = vinculoTitularGravado(contrato, r.codigo);
    t.commit();
    return r;
}

ResultadoVida GravaTerceiroPme(int contrato, int titular, const PessoaVida& digitada, const VinculoVida& v,
                               bool novo, const QString& empresa, const ContextoSessao& sessao) {
    const PessoaVida p = vidaComNomeGravado(digitada);
    ResultadoVida r;
    Transacao t;
    if (novo) {
        // A new dependant: the contract and the titular's link are checked before any person is
        // looked up or added.
        confereTitularDoDependente(contrato, titular);
        const auto insere = [&] {
            Sql::chama(QStringLiteral("sp_i_terceiros"), ArgumentosTerceiroPme(p));
            return int(Sql::ultimoId());
        };
        // With a CPF, the lookup and the insert happen inside PessoaDoTerceiroPorCpf, which also
        // compares the CPF with the titular's.
        if (!p.cpf.trimmed().isEmpty()) {
            // The titular's own CPF, or one stored under another name, is refused: nothing is written.
            const PessoaDoTerceiro achada = PessoaDoTerceiroPorCpf(p.cpf, p.nome, titular, insere);
            if (!achada.aceita())
                throw Recusa(achada.recusa, QStringLiteral("mecpfT"));
            r.codigo = achada.codigo;
        } else {
            // No number to lock on: the name and the mother, under a lock of their own.
            TravaPessoaPorNomeMae(p.nome, p.mae);
            const auto achada = PessoaPorNomeMae(p.nome, p.mae);
            // A person found by name and mother is checked as seguros_idterceiros.terceiro would
            // name it, like the contract and titular above.
            if (achada)
                Referencias::confere(kVinculosTerceiro, {{"terceiro", *achada}});
            // With no match, insere adds the person through sp_i_terceiros and takes the new id.
            r.codigo = achada ? *achada : insere();
        }
        // The lock is keyed by contract and person, not by titular, and is taken before the
        // duplicate check.
        TravaVinculoDependente(contrato, r.codigo);
        if (existeVinculoTerceiro(contrato, titular, r.codigo)) {
            r.recusa = QStringLiteral("Dependente já Vinculado ao Titular");
            r.codigo = 0;
            return r;
        }
        const bool sem = semCarencia(v);
        insereVinculoTerceiro(contrato, titular, r.codigo,
                              sem ? textoOuNulo(QString()) : QVariant(v.carencia.left(1)),
                              sem ? textoOuNulo(QString()) : textoOuNulo(v.convenio));
    } else {
        // A change: the person goes through sp_a_terceiros and the link through
        // sp_a_seguros_idterceiros, with the carencia as a letter ("N" when there is none).
        confereVida(p, v, kDependente);
        r.codigo = p.codigo;
        Sql::Argumentos a = ArgumentosTerceiroPme(p);
        a.prepend({QStringLiteral("s_codigo"), p.codigo});
        Sql::chama(QStringLiteral("sp_a_terceiros"), a);
        Sql::chama(QStringLiteral("sp_a_seguros_idterceiros"),
                   {{QStringLiteral("s_seguro"), contrato},
                    {QStringLiteral("s_favorecido"), titular},
                    {QStringLiteral("s_terceiro"), p.codigo},
                    {QStringLiteral("s_carencia"), letraCarencia(v)},
                    {QStringLiteral("s_convenio"), v.convenio}});
    }
    RegistraRastro(sessao, kRotinaTerceiro, novo ? QStringLiteral("I") : QStringLiteral("A"), p.nome, 0, 0,
                   empresa);
    r.pessoa = PessoaGravada(r.codigo);
    r.vinculo = vinculoTerceiroGravado(contrato, titular, r.codigo);
    t.commit();
    return r;
}

// The link is compared with the snapshot before the delete, which removes only the link row; the
// person in seguros_clientes is kept.
void ExcluiTitularPme(int contrato, int titular, const QString& nome, const QString& cpf,
                      const ContextoSessao& sessao, const RegistroCarregado& vinculo) {
    Transacao t;
    ConfereCarregado(vinculo, MensagemPessoaAlterada(kTitular, nome));
    Sql::executa(QStringLiteral("DELETE FROM seguros_idclientes WHERE seguro = ? AND favorecido = ?"),
                 {contrato, titular});
    RegistraRastro(sessao, kRotinaTitular, QStringLiteral("E"), nome, 0, 0, cpf);
    t.commit();
}

// The link is compared with its snapshot as well; only this dependant's link to this titular is
// deleted, and the person is kept.
void ExcluiTerceiroPme(int contrato, int titular, int terceiro, const QString& nome, const QString& cpf,
                       const ContextoSessao& sessao, const RegistroCarregado& vinculo) {
    Transacao t;
    ConfereCarregado(vinculo, MensagemPessoaAlterada(kDependente, nome));
    Sql::executa(QStringLiteral("DELETE FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ? "
                                "AND terceiro = ?"),
                 {contrato, titular, terceiro});
    RegistraRastro(sessao, kRotinaTerceiro, QStringLiteral("E"), nome, 0, 0, cpf);
    t.commit();
}

// Makes the selected titular also a dependant of another titular of the same contract, typed by
// code, copying the selected titular's own carencia and convenio.
ResultadoVida ConjugaTerceiroPme(int contrato, const QString& codigoDigitado, int selecionado) {
    ResultadoVida r;
    const QString naoTitular = QStringLiteral("Código não é Titular desta Proposta");
    bool ok = false;
    const QString texto = codigoDigitado.trimmed();
    const int titular = texto.toInt(&ok);
    // " 42 " parses to 42; text that is not a number, 0, a negative, or the selected code itself
    // is refused before any transaction opens.
    if (!ok || titular <= 0 || titular == selecionado) {
        r.recusa = naoTitular;
        return r;
    }
    Transacao t;
    // The dependant's link is added once: two stations joining the same person at once find each other's.
    TravaVinculoDependente(contrato, selecionado);
    // The titular it joins, as a dependant's link names it, locked shared until the link is written: one
    // another station removed from the contract meanwhile is no titular of it.
    Referencias::confere(kVinculosTerceiro, {{"seguro", contrato}});
    // Absent when seguros_idterceiros has no titular link (contract, typed code) to refer to: the
    // typed code is no titular of this contract.
    if (Referencias::ausente(
            kVinculosTerceiro,
            {{QStringList{QStringLiteral("seguro"), QStringLiteral("favorecido")}, {contrato, titular}}})) {
        r.recusa = naoTitular;
        return r;
    }
    // The selected person is checked as the dependant the new link names.
    Referencias::confere(kVinculosTerceiro, {{"terceiro", selecionado}});
    if (existeVinculoTerceiro(contrato, titular, selecionado)) {
        r.recusa = QStringLiteral("Dependente já Vinculado ao Titular");
        return r;
    }
    // The selected person's own titular link supplies the values; when it has no row, both stay
    // typed nulls.
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT carencia, convenio FROM seguros_idclientes "
                                              "WHERE seguro = ? AND favorecido = ? LIMIT 1"),
                               {contrato, selecionado});
    QVariant carencia(QMetaType(QMetaType::QString));
    QVariant convenio(QMetaType(QMetaType::QString));
    if (q.next()) {
        carencia = q.value(0);
        convenio = q.value(1);
    }
    insereVinculoTerceiro(contrato, titular, selecionado, carencia, convenio);
    t.commit();
    // The code is set only after commit; every refusal above returns with 0.
    r.codigo = selecionado;
    return r;
}

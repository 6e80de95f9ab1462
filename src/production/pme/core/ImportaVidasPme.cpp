#include "production/pme/core/ImportaVidasPme.h"

#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/RegistroEmUso.h"
#include "data/Sql.h"
#include "production/pme/core/VidasPme.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QSqlQuery>

namespace {

// A text cell that must fit its column: longer is a cell that cannot be stored.
QString cabe(const QString& texto, int tamanho, int linha, int coluna) {
    if (texto.size() > tamanho)
        throw ErroCelula(linha, coluna);
    return texto;
}

struct Leitor {
    const PlanilhaLeitura& p;
    int linha;
    QString texto(int coluna) const { return p.cellText(linha, coluna).trimmed(); }
    QString campo(int coluna, int tamanho) const { return cabe(texto(coluna), tamanho, linha, coluna); }
};

// The contract the rows go into, locked shared until the row's transaction ends, first thing in it: a
// deletion of the contract at the same moment waits and takes the row's links with it, or comes first and
// the import stops with its message, nothing of the row written.
void confereContratoVidas(int contrato) {
    Referencias::confere(
        QStringLiteral("seguros_idclientes"),
        {{"seguro", contrato, RegistroEmUso::mensagemExcluido(QStringLiteral("Proposta"), contrato, true)}});
}

// Layout A's birth date: eight digits day, month, year; seven get their leading zero back.
QDate dataOitoDigitos(const Leitor& l, int coluna) {
    QString t = l.texto(coluna);
    if (t.isEmpty())
        return QDate();
    if (t.size() < 8)
        t.prepend(QLatin1Char('0'));
    bool ok = true;
    for (QChar c : t)
        ok = ok && c.isDigit();
    const QDate d =
        ok && t.size() == 8 ? QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt()) : QDate();
    if (!d.isValid())
        throw ErroCelula(l.linha, coluna);
    return d;
}

// A titular a workbook brings is stored as not retired, without service time and not disabled.
Sql::Argumentos argumentosTitular(PessoaVida p) {
    p.aposentado = p.tempoServico = p.invalidez = QStringLiteral("N");
    Sql::Argumentos a = ArgumentosTitularPme(p);
    a.append({QStringLiteral("s_matricula"), p.matricula});
    return a;
}

int insereTerceiro(const PessoaVida& p) {
    Sql::chama(QStringLiteral("sp_i_terceiros"), ArgumentosTerceiroPme(p));
    return int(Sql::ultimoId());
}

// A person by CPF, or (without CPF) by exact name and mother, else created by `insere`; one found is
// confirmed as the link's column `coluna` names it (data/Referencias.h).
int localizaOuInsere(const PessoaVida& p, const char* tabela, const char* coluna,
                     const std::function<int()>& insere) {
    if (!p.cpf.isEmpty())
        return CodigoPessoaPorNumero(p.cpf, insere, {tabela, coluna});
    TravaPessoaPorNomeMae(p.nome, p.mae);
    if (const auto achada = PessoaPorNomeMae(p.nome, p.mae)) {
        Referencias::confere(QString::fromLatin1(tabela), {{coluna, *achada}});
        return *achada;
    }
    return insere();
}

int localizaOuInsereTitular(const PessoaVida& p, const std::function<int()>& insere) {
    return localizaOuInsere(p, "seguros_idclientes", "favorecido", insere);
}
int localizaOuInsereTerceiro(const PessoaVida& p) {
    return localizaOuInsere(p, "seguros_idterceiros", "terceiro", [&] { return insereTerceiro(p); });
}

// What a line's links name before its person (the declaration's order): the contract, and for a
// dependant its titular's link to it; a proposal deleted, or a titular removed from it, by another
// station during the import stops it at the line (nothing of the line written).
void confereContrato(int contrato) {
    Referencias::confere(QStringLiteral("seguros_idclientes"), {{"seguro", contrato}});
}
void confereTitular(int contrato, int titular) {
    Referencias::confere(
        QStringLiteral("seguros_idterceiros"),
        {{"seguro", contrato},
         {QStringList{QStringLiteral("seguro"), QStringLiteral("favorecido")}, {contrato, titular}}});
}

// The links are checked and added under their lock: the same workbook imported on two stations at
// once links each person once.
void vinculaTitular(int contrato, int titular) {
    TravaVinculoTitular(contrato, titular);
    if (EhTitularDoContrato(contrato, titular))
        return;
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo) VALUES (?, ?, 'P')"),
        {contrato, titular});
}

void vinculaTerceiro(int contrato, int titular, int terceiro) {
    if (terceiro == titular)
        return;
    TravaVinculoDependente(contrato, terceiro);
    if (Sql::valorConfirmado(
            QStringLiteral("SELECT 1 FROM seguros_idterceiros WHERE seguro = ? AND favorecido = ? "
                           "AND terceiro = ? LIMIT 1"),
            {contrato, titular, terceiro})
            .isValid())
        return;
    Sql::executa(
        QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro) VALUES (?, ?, ?)"),
        {contrato, titular, terceiro});
}

void linhaLayoutA(ImportacaoVidasPme& imp, const Leitor& l) {
    PessoaVida p;
    p.nome = l.campo(2, 70);
    p.cpf = l.campo(3, 14);
    p.dtnasc = dataOitoDigitos(l, 5);
    p.sexo = l.campo(8, 1);
    p.mae = l.texto(10).left(50);
    p.cep = l.campo(14, 8);
    p.endereco = cabe(l.texto(15) + QStringLiteral(", ") + l.texto(16) + QLatin1Char(' ') + l.texto(17), 70,
                      l.linha, 15);
    p.cidade = l.campo(18, 40);
    p.estado = l.campo(19, 2);
    p.bairro = l.campo(20, 30);
    const bool titular = l.texto(1) == QLatin1String("T");
    if (!titular && imp.titularAtual <= 0) {
        ++imp.ignoradas;
        return;
    }
    Transacao t;
    confereContratoVidas(imp.contrato);
    if (titular) {
        confereContrato(imp.contrato);
        const int codigo = localizaOuInsereTitular(p, [&] {
            Sql::chama(QStringLiteral("sp_i_titulares"), argumentosTitular(p));
            return int(Sql::ultimoId());
        });
        vinculaTitular(imp.contrato, codigo);
        t.commit();
        imp.titularAtual = codigo;
        return;
    }
    confereTitular(imp.contrato, imp.titularAtual);
    const int dependente = localizaOuInsereTerceiro(p);
    vinculaTerceiro(imp.contrato, imp.titularAtual, dependente);
    t.commit();
}

void linhaLayoutB(ImportacaoVidasPme& imp, const Leitor& l) {
    const std::optional<qlonglong> matricula = Celulas::inteiro(l.p, l.linha, 23);
    if (!matricula) {
        ++imp.ignoradas;
        return;
    }
    if (*matricula < 0 || *matricula > std::numeric_limits<int>::max())
        throw ErroCelula(l.linha, 23);
    PessoaVida p;
    p.nome = l.campo(10, 70);
    p.dtnasc = Celulas::data(l.p, l.linha, 11).value_or(QDate());
    p.sexo = l.campo(12, 1);
    p.estCivil = l.texto(13).left(1);
    p.matricula = int(*matricula);
    p.mae = l.texto(25).left(50);
    p.cpf = l.campo(26, 14);
    p.endereco = cabe(l.texto(37) + QLatin1Char(',') + l.texto(38), 70, l.linha, 37);
    p.bairro = l.campo(40, 30);
    p.cidade = l.campo(41, 40);
    p.estado = l.campo(42, 2);
    const QString cep = l.texto(43);
    p.cep = cabe(cep.left(5) + cep.mid(6, 3), 8, l.linha, 43);

    Transacao t;
    confereContratoVidas(imp.contrato);
    const auto familia = imp.familias.constFind(*matricula);
    if (familia == imp.familias.constEnd()) {
        // The family's first row: its titular. A titular of this contract with that number already is it.
        const QVariant ja = Sql::valor(QStringLiteral("SELECT C.codigo FROM seguros_idclientes I "
                                                      "JOIN seguros_clientes C ON C.codigo = I.favorecido "
                                                      "WHERE I.seguro = ? AND C.matricula = ? "
                                                      "ORDER BY C.codigo LIMIT 1"),
                                       {imp.contrato, p.matricula});
        int codigo = 0;
        if (ja.isValid()) {
            codigo = ja.toInt();
        } else {
            p.rg = l.campo(28, 15);
            confereContrato(imp.contrato);
            codigo = localizaOuInsereTitular(p, [&] {
                Sql::chama(QStringLiteral("sp_i_titulares"), argumentosTitular(p));
                return int(Sql::ultimoId());
            });
            vinculaTitular(imp.contrato, codigo);
        }
        t.commit();
        imp.familias.insert(*matricula, codigo);
        return;
    }
    p.parentesco = l.texto(50).left(15);
    confereTitular(imp.contrato, familia.value());
    const int dependente = localizaOuInsereTerceiro(p);
    vinculaTerceiro(imp.contrato, familia.value(), dependente);
    t.commit();
}

} // namespace

std::optional<LayoutVidasPme> LayoutVidasDaSeguradora(int seguradora) {
    switch (seguradora) {
    case 3:
        return LayoutVidasPme{false, 2, 4};
    case 12:
        return LayoutVidasPme{true, 2, 3};
    case 4:
        return LayoutVidasPme{true, 10, 2};
    default:
        return std::nullopt;
    }
}

QString ArquivoVidasPme(int seguradora, const QString& apolice, const QString& proposta) {
    if (seguradora == 3)
        return apolice + QStringLiteral(".xlsx");
    const QString t = proposta.trimmed();
    if (t.isEmpty() || t.size() > 10)
        return QString();
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return t.rightJustified(10, QLatin1Char('0')) + QStringLiteral(".xlsx");
}

void ImportaLinhaVidasPme(ImportacaoVidasPme& importacao, const PlanilhaLeitura& planilha, int linha) {
    const Leitor l{planilha, linha};
    if (importacao.layout.layoutB)
        linhaLayoutB(importacao, l);
    else
        linhaLayoutA(importacao, l);
}

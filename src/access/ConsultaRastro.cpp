#include "access/ConsultaRastro.h"

#include "data/PadraoLike.h"
#include "data/Sql.h"

namespace {

// The report's keys are read in the order of the index of date and operator (the audit key last, as the
// index holds it): through it they come in order from the first, with no sort of the whole period. Run
// again as a prepared statement, it was seen to scan the table and sort it instead, its first row
// waiting for the sort.
const QString kIndiceDaOrdem = QStringLiteral(" force index (ix_rastro_data_operador)");

// The conditions of a filter: fixed fragments with their values.
QString condicoesRastro(const FiltroRastro& f, QVariantList& valores) {
    QString texto = QStringLiteral(" where (data between ? and ?)");
    valores << f.inicio << f.fim;
    if (!f.operador.isEmpty()) {
        texto += QStringLiteral(" and (operador = ?)");
        valores << f.operador;
    }
    if (!f.rotina.isEmpty()) {
        texto += QStringLiteral(" and (rotina = ?)");
        valores << f.rotina;
    }
    if (!f.operacao.isEmpty()) {
        texto += QStringLiteral(" and (operacao = ?)");
        valores << f.operacao;
    }
    if (!f.historico.isEmpty()) {
        texto += QStringLiteral(" and (historico like ?") + EscapeLike + QStringLiteral(")");
        valores << LikeContem(f.historico);
    }
    if (!f.obs.isEmpty()) {
        texto += QStringLiteral(" and (obs like ?") + EscapeLike + QStringLiteral(")");
        valores << LikeContem(f.obs);
    }
    if (f.valor) {
        // Amounts are compared to the cent, as they are shown.
        texto += QStringLiteral(" and (round(valor, 2) = round(?, 2))");
        valores << *f.valor;
    }
    return texto;
}

} // namespace

QPair<QString, QVariantList> SqlConsultaRastro(const FiltroRastro& f, int limite) {
    QVariantList valores;
    QString texto =
        QStringLiteral("select data, hora, operador, rotina, favorecido, valor, operacao, historico, obs "
                       "from rastro") +
        condicoesRastro(f, valores) + QStringLiteral(" order by data, operador, codigo");
    if (limite > 0) {
        texto += QStringLiteral(" limit ?");
        valores << limite;
    }
    return {texto, valores};
}

QSqlQuery LeRastro(const FiltroRastro& f, int limite) {
    const auto [texto, valores] = SqlConsultaRastro(f, limite);
    return Sql::executa(texto, valores);
}

ConsultaEmLotes ConsultaRastroEmLotes(const FiltroRastro& f) {
    ConsultaEmLotes c;
    c.chaves = QStringLiteral("select codigo, data, operador from rastro") + kIndiceDaOrdem +
               condicoesRastro(f, c.valoresChaves) + QStringLiteral(" order by data, operador, codigo");
    c.lote =
        QStringLiteral("select codigo, hora, rotina, favorecido, valor, operacao, historico, obs from rastro "
                       "where codigo in (%1)");
    return c;
}

QStringList NomesOperadores() {
    QStringList nomes;
    QSqlQuery q = Sql::executa(QStringLiteral("select nome from usuarios order by nome"));
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

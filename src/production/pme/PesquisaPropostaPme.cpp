#include "production/pme/PesquisaPropostaPme.h"

#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"

#include <QBrush>
#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

QList<ComandoPesquisaPme> SqlPesquisaPme(OpcaoPesquisaPme opcao, const QString& texto, int limite) {
    // Each search starts from an index and stops at the limit. "Geral", "Proposta" and "Apólice" read
    // the proposals first: "Geral" walks the type and listing-order index, so the join order is forced
    // (the optimizer would otherwise start from the small tables and sort every proposal). "CNPJ"
    // finds the company first and reaches its proposals through `segurado`.
    // "Nome" looks inside every name, so it runs in two steps. The first reads the first proposals in
    // listing order and keeps those of matching companies: when that fills the limit, they are the
    // answer (any later match comes after them). Otherwise the second finds the matching companies
    // first, reaches their proposals through `segurado`, sorts only their keys and reads the columns
    // of the rows it shows.
    static const QString colunas = QStringLiteral(
        "S.codigo, S.segurado, S.operador, S.data_operacao, S.produto, S.proposta, S.apolice, "
        "S.seguradora, S.vendedor, S.status_prop, S.producao, S.efetivacao, V.apelido, C.fantasia, "
        "P.nome, F.nome AS nomesegurado ");
    static const QString juncoes = QStringLiteral(
        "JOIN fornecedores V ON S.vendedor = V.codigo "
        "JOIN clientes C ON S.seguradora = C.codigo "
        "JOIN produtos P ON S.produto = P.codigo "
        "JOIN seguros_clientes F ON S.segurado = F.codigo ");
    static const QString ordem = QStringLiteral(" ORDER BY S.proposta, S.codigo LIMIT ?");
    const int n = limite > 0 ? limite : LimitePesquisaPme;
    const QString selecao = QStringLiteral("SELECT STRAIGHT_JOIN ") + colunas;
    switch (opcao) {
    case OpcaoPesquisaPme::Geral:
        return {{selecao + QStringLiteral("FROM seguros S FORCE INDEX (ix_seguros_tipo_proposta) ") + juncoes +
                     QStringLiteral("WHERE S.tipo = '01'") + ordem,
                 {n}}};
    case OpcaoPesquisaPme::Proposta:
        return {{selecao + QStringLiteral("FROM seguros S ") + juncoes +
                     QStringLiteral("WHERE S.tipo = '01' AND S.proposta = ?") + ordem,
                 {texto, n}}};
    case OpcaoPesquisaPme::Apolice:
        return {{selecao + QStringLiteral("FROM seguros S ") + juncoes +
                     QStringLiteral("WHERE S.tipo = '01' AND S.apolice = ?") + ordem,
                 {texto, n}}};
    case OpcaoPesquisaPme::Cnpj:
        return {{selecao +
                     QStringLiteral("FROM seguros_clientes F JOIN seguros S ON S.segurado = F.codigo "
                                    "JOIN fornecedores V ON S.vendedor = V.codigo "
                                    "JOIN clientes C ON S.seguradora = C.codigo "
                                    "JOIN produtos P ON S.produto = P.codigo "
                                    "WHERE F.cnpj_cpf = ? AND S.tipo = '01'") +
                     ordem,
                 {texto, n}}};
    case OpcaoPesquisaPme::Nome:
        break;
    }
    const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    const ComandoPesquisaPme inicio{
        selecao +
            QStringLiteral("FROM (SELECT codigo FROM seguros FORCE INDEX (ix_seguros_tipo_proposta) "
                           "WHERE tipo = '01' ORDER BY proposta, codigo LIMIT ?) W "
                           "JOIN seguros S ON S.codigo = W.codigo ") +
            juncoes + QStringLiteral("WHERE F.nome LIKE ?") + ordem,
        {JanelaNomePme, padrao, n}};
    const ComandoPesquisaPme todas{
        selecao +
            QStringLiteral("FROM (SELECT STRAIGHT_JOIN S2.codigo FROM seguros_clientes F2 "
                           "JOIN seguros S2 FORCE INDEX (ix_seguros_segurado_tipo_proposta) "
                           "ON S2.segurado = F2.codigo "
                           "JOIN fornecedores V2 ON S2.vendedor = V2.codigo "
                           "JOIN clientes C2 ON S2.seguradora = C2.codigo "
                           "JOIN produtos P2 ON S2.produto = P2.codigo "
                           "WHERE F2.nome LIKE ? AND S2.tipo = '01' "
                           "ORDER BY S2.proposta, S2.codigo LIMIT ?) K "
                           "JOIN seguros S ON S.codigo = K.codigo ") +
            juncoes.trimmed() + ordem,
        {padrao, n, n}};
    return {inicio, todas};
}

QColor CorStatusPme(int status) {
    switch (status) {
    case 1:
        return QColor(128, 0, 0);
    case 2:
        return QColor(255, 128, 64);
    case 3:
        return QColor(128, 128, 0);
    case 4:
        return QColor(128, 255, 128);
    case 5:
        return QColor(128, 128, 255);
    case 6:
        return QColor(0, 0, 255);
    case 7:
    case 8:
        return QColor(255, 0, 0);
    default:
        return QColor();
    }
}

QList<QPair<QColor, QString>> LegendaStatusPme() {
    return {
        {CorStatusPme(1), QStringLiteral("Aguardando Retorno Processo")},
        {CorStatusPme(2), QStringLiteral("Proposta com Pendência")},
        {CorStatusPme(3), QStringLiteral("Aguardando CCB")},
        {CorStatusPme(4), QStringLiteral("Aguardando Pagamento 1ª Parcela")},
        {CorStatusPme(5), QStringLiteral("Aguardando Implantação")},
        {CorStatusPme(6), QStringLiteral("Processo Finalizado")},
        {CorStatusPme(7), QStringLiteral("Declinio/Cancelada")},
    };
}

QVariant ModeloPme::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::ForegroundRole && !m_colunaStatus.isEmpty()) {
        const QVariant status = valor(indice.row(), m_colunaStatus);
        const QColor cor = status.isNull() ? QColor() : CorStatusPme(status.toInt());
        return cor.isValid() ? QVariant(QBrush(cor)) : QVariant();
    }
    const QVariant v = ModeloRegistro::data(indice, papel);
    if (papel != Qt::DisplayRole)
        return v;
    // Date columns (the zero date may come back as text) show dd/mm/yyyy, or nothing.
    const int tipo = record().field(indice.column()).metaType().id();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return DataParaTexto(Sql::data(v));
    return v;
}

ModeloPesquisaPme::ModeloPesquisaPme(QObject* pai) : ModeloPme(pai) {
    defineColunaStatus(QStringLiteral("status_prop"));
}

void ModeloPesquisaPme::pesquisa(OpcaoPesquisaPme opcao, const QString& texto, int limite) {
    const int n = limite > 0 ? limite : LimitePesquisaPme;
    const QList<ComandoPesquisaPme> comandos = SqlPesquisaPme(opcao, texto, n);
    m_limitado = false;
    m_executados = 0;
    for (const ComandoPesquisaPme& c : comandos) {
        abre(c.texto, c.valores);
        ++m_executados;
        if (rowCount() >= n)
            break;
    }
    m_limitado = rowCount() >= n;
}

int ModeloPesquisaPme::codigo(int linha) const {
    return valor(linha, QStringLiteral("codigo")).toInt();
}

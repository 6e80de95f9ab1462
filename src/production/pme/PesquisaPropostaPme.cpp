#include "production/pme/PesquisaPropostaPme.h"

#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"

#include <QBrush>
#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

ComandoPesquisaPme SqlPesquisaPme(OpcaoPesquisaPme opcao, const QString& texto, int limite) {
    ComandoPesquisaPme c;
    c.texto = QStringLiteral(
        "SELECT S.codigo, S.segurado, S.operador, S.data_operacao, S.produto, S.proposta, S.apolice, "
        "S.seguradora, S.vendedor, S.status_prop, S.producao, S.efetivacao, V.apelido, C.fantasia, "
        "P.nome, F.nome AS nomesegurado "
        "FROM seguros S "
        "JOIN fornecedores V ON S.vendedor = V.codigo "
        "JOIN clientes C ON S.seguradora = C.codigo "
        "JOIN produtos P ON S.produto = P.codigo "
        "JOIN seguros_clientes F ON S.segurado = F.codigo "
        "WHERE S.tipo = '01'");
    switch (opcao) {
    case OpcaoPesquisaPme::Proposta:
        c.texto += QStringLiteral(" AND S.proposta = ?");
        c.valores << texto;
        break;
    case OpcaoPesquisaPme::Apolice:
        c.texto += QStringLiteral(" AND S.apolice = ?");
        c.valores << texto;
        break;
    case OpcaoPesquisaPme::Nome:
        c.texto += QStringLiteral(" AND F.nome LIKE ?") + EscapeLike;
        c.valores << LikeContem(texto);
        break;
    case OpcaoPesquisaPme::Cnpj:
        c.texto += QStringLiteral(" AND F.cnpj_cpf = ?");
        c.valores << texto;
        break;
    case OpcaoPesquisaPme::Geral:
        break;
    }
    c.texto += QStringLiteral(" ORDER BY S.proposta, S.codigo LIMIT ?");
    c.valores << (limite > 0 ? limite : LimitePesquisaPme);
    return c;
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
    const ComandoPesquisaPme c = SqlPesquisaPme(opcao, texto, limite);
    m_limitado = false;
    abre(c.texto, c.valores);
    m_limitado = rowCount() >= (limite > 0 ? limite : LimitePesquisaPme);
}

int ModeloPesquisaPme::codigo(int linha) const {
    return valor(linha, QStringLiteral("codigo")).toInt();
}

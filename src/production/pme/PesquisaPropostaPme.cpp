#include "production/pme/PesquisaPropostaPme.h"

#include "data/NomeSegurado.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"

#include <QBrush>
#include <QDate>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

QColor CorStatusPme(int status) {
    // The colours of statuses 1 to 8, in order (7 and 8 both red).
    static const QColor cores[] = {{128, 0, 0},     {255, 128, 64}, {128, 128, 0}, {128, 255, 128},
                                   {128, 128, 255}, {0, 0, 255},    {255, 0, 0},   {255, 0, 0}};
    return status >= 1 && status <= 8 ? cores[status - 1] : QColor();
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

void ModeloPesquisaPme::executa(const ComandoPesquisaPme& comando) {
    m_executados << comando;
    abre(comando.texto, comando.valores);
}

void ModeloPesquisaPme::pesquisa(OpcaoPesquisaPme opcao, const QString& texto, int limite) {
    const int n = limite > 0 ? limite : LimitePesquisaPme;
    m_limitado = false;
    m_executados.clear();
    if (opcao != OpcaoPesquisaPme::Nome) {
        executa(SqlPesquisaPme(opcao, texto, n));
        m_limitado = rowCount() >= n;
        return;
    }
    // By name: when the text's pieces are not all common (NomeSegurado::planeja), the proposals of the
    // companies holding its rarest piece, in one statement. Otherwise the matching companies first,
    // stopping past LimiteEmpresas, from the name index; when there are no more than that, their
    // proposals are read directly. Many matching companies mean the name is common: the first proposals
    // in listing order then usually fill the limit; the whole search by name answers otherwise. When
    // the text's pieces were counted, those first proposals are tried before the companies are read.
    const NomeSegurado::Plano plano = NomeSegurado::planeja(texto, PesquisaNomePme::LimiteEmpresas + 1);
    for (const NomeSegurado::Comando& c : plano.executados)
        m_executados << ComandoPesquisaPme{c.texto, c.valores};
    if (plano.pelosPedacos()) {
        executa(PesquisaNomePme::pelosPedacos(texto, plano, n));
        m_limitado = rowCount() >= n;
        return;
    }
    const bool tentouPasso = !plano.executados.isEmpty();
    if (tentouPasso) {
        // Every piece of the text is common: so, usually, is the name. The first proposals in listing
        // order are tried before the companies are counted: when they fill the limit they are the first
        // matching proposals, which is what either way below would list.
        executa(PesquisaNomePme::passo(texto, n));
        if (rowCount() >= n) {
            m_limitado = true;
            return;
        }
    }
    const ComandoPesquisaPme emp = PesquisaNomePme::empresas(texto, plano);
    m_executados << emp;
    int quantas = 0;
    const QString codigos = PesquisaNomePme::codigosEmpresas(emp, &quantas);
    if (quantas <= PesquisaNomePme::LimiteEmpresas) {
        executa(PesquisaNomePme::dasEmpresas(codigos, n));
    } else {
        if (!tentouPasso)
            executa(PesquisaNomePme::passo(texto, n));
        if (rowCount() < n)
            executa(SqlPesquisaPme(opcao, texto, n));
    }
    m_limitado = rowCount() >= n;
}

int ModeloPesquisaPme::codigo(int linha) const {
    return valor(linha, QStringLiteral("codigo")).toInt();
}

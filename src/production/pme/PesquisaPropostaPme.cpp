#include "production/pme/PesquisaPropostaPme.h"

#include "data/NomeSegurado.h"
#include "data/PadraoLike.h"
#include "data/Sql.h"
#include "routines/Documentos.h"
#include "routines/TextoValor.h"

#include <QBrush>
#include <QDate>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <limits>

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

void ModeloPesquisaPme::pesquisa(OpcaoPesquisaPme opcao, const QString& digitado, int limite,
                                 int inicioRaro) {
    const int n = limite > 0 ? limite : LimitePesquisaPme;
    m_limitado = false;
    m_executados.clear();
    if (opcao != OpcaoPesquisaPme::Nome) {
        executa(SqlPesquisaPme(opcao, digitado, n));
        m_limitado = rowCount() >= n;
        return;
    }
    // The names are stored without blanks at their ends: so is the name looked for.
    const QString texto = NomeGravado(digitado);
    // By name, a text of three characters or more: the proposals holding the text's rarest piece (and
    // the piece checked beside it) in listing order, from the pieces of the company names beside the
    // proposals; a text of three or four characters is the start of pieces, read from them when they are
    // few, and from the proposals in listing order when they are many (the first ones then fill the
    // limit).
    const qsizetype tamanho = texto.toUcs4().size();
    if (tamanho >= 3) {
        if (tamanho < NomeSegurado::Tamanho) {
            const ComandoPesquisaPme conta = PesquisaNomePme::contaInicio(texto, inicioRaro);
            m_executados << conta;
            if (Sql::valor(conta.texto, conta.valores).toInt() < inicioRaro)
                executa(PesquisaNomePme::pelosPedacos(texto, texto, true, QString(), n));
            else
                executa(PesquisaNomePme::emOrdem(texto, n));
        } else {
            // The pieces ranked by the names holding them (an estimate, persons' names counted too).
            const NomeSegurado::Plano plano =
                NomeSegurado::planeja(texto, n, std::numeric_limits<int>::max());
            for (const NomeSegurado::Comando& c : plano.executados)
                m_executados << ComandoPesquisaPme{c.texto, c.valores};
            executa(PesquisaNomePme::pelosPedacos(texto, plano.pedaco, false, plano.outro, n));
        }
        m_limitado = rowCount() >= n;
        return;
    }
    // Shorter: the matching companies first, stopping past LimiteEmpresas, from the name index; when
    // there are no more than that, their proposals are read directly. Many matching companies mean the
    // name is common: the first proposals in listing order then usually fill the limit; the whole search
    // by name answers otherwise.
    const NomeSegurado::Plano plano;
    const ComandoPesquisaPme emp = PesquisaNomePme::empresas(texto, plano);
    m_executados << emp;
    int quantas = 0;
    const QString codigos = PesquisaNomePme::codigosEmpresas(emp, &quantas);
    if (quantas <= PesquisaNomePme::LimiteEmpresas) {
        executa(PesquisaNomePme::dasEmpresas(codigos, n));
    } else {
        executa(PesquisaNomePme::passo(texto, n));
        if (rowCount() < n)
            executa(SqlPesquisaPme(opcao, texto, n));
    }
    m_limitado = rowCount() >= n;
}

int ModeloPesquisaPme::codigo(int linha) const {
    return valor(linha, QStringLiteral("codigo")).toInt();
}

#include "finance/MovimentoFinanceiro.h"

#include "data/Sql.h"
#include "finance/ValorColuna.h"

#include <QDateTime>

OperadorMovimento OperadorMovimento::agora(const QString& usuario) {
    const QDateTime agora = QDateTime::currentDateTime();
    return {usuario, agora.date(), agora.time().toString(QStringLiteral("hh:mm:ss"))};
}

int GravaMovimento(const MovimentoFinanceiro& m) {
    if (m.conta.trimmed().isEmpty())
        throw ErroBanco(QStringLiteral("Movimento financeiro sem conta"), QString());
    if (!m.data.isValid())
        throw ErroBanco(QStringLiteral("Movimento financeiro sem data"), QString());
    using namespace ValorColuna;
    const QVariant nenhum(QMetaType::fromType<double>());
    const QVariant quantia(m.valor.paraDouble());
    const bool debito = m.tipo == TipoMovimento::Debito;
    const QVariant semData(QMetaType::fromType<QDate>());
    const QVariant semTexto(QMetaType::fromType<QString>());
    Sql::executa(QStringLiteral("INSERT INTO financeiro (conta, data, tipo, credito, debito, historico, doc, "
                                "docorigem, planoconta, Operador, Data_Operacao, Hora_Operacao) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {textoObrigatorio(m.conta, 5), m.data, QString(QChar::fromLatin1(static_cast<char>(m.tipo))),
                  debito ? nenhum : quantia, debito ? quantia : nenhum, texto(m.historico, 80),
                  texto(m.doc, 15), texto(m.docorigem, 15), texto(m.planoconta, 10),
                  m.operador ? texto(m.operador->usuario, 30) : semTexto,
                  m.operador ? Sql::dataOuNulo(m.operador->data) : semData,
                  m.operador ? texto(m.operador->hora, 8) : semTexto});
    return static_cast<int>(Sql::ultimoId());
}

QString DocumentoDaData(const QDate& data) {
    return data.toString(QStringLiteral("yyyyMMdd"));
}

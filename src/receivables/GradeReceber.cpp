/*
 * Backs the receivables search grid with an in-memory Qt table model. abreDocumentos reads the
 * rows under a TravaEncargos lock, and defineLinhas swaps them in with one model reset, keeping
 * the statement and charges target so that reabre can repeat that read later. Row colours come
 * from each document's state against the reference date, and the session's closed signal empties
 * the grid. Each cell is taken from a field of LinhaReceber by a fixed column index that has to
 * match the order of kColunasGrade.
 */
#include "receivables/GradeReceber.h"

#include "data/Dm.h"
#include "routines/TextoValor.h"

namespace {

// An absent amount gives an empty cell, not a formatted zero.
QString valorOuVazio(const std::optional<Dinheiro>& v) {
    return v ? v->formata() : QString();
}

} // namespace

namespace {

// The grid's columns: statement name and caption.
const char* const kColunasGrade[][2] = {
    {"nome", "Seguradora"}, {"doc", "Documento/Proposta"}, {"nf", "Apólice"},     {"emissao", "Emissão"},
    {"valor", "Valor"},     {"vencto", "Vencto"},          {"pgto", "Pagamento"}, {"valorpago", "Vlr Pago"},
};
// Derived from the table, so it is 8 here. columnCount, headerData and data are all bounded by it,
// and a new column also needs its own case in data().
const int kNumColunasGrade = int(sizeof(kColunasGrade) / sizeof(kColunasGrade[0]));

} // namespace

DocReceberGeral::DocReceberGeral(QObject* pai) : QAbstractTableModel(pai) {
    // A closed session leaves no rows of it on screen.
    connect(dm().avisos(), &AvisosConexao::fechada, this, [this] {
        // Resetting only when something is shown avoids an empty model reset for every closed
        // session.
        if (m_aberto || !m_linhas.isEmpty())
            fecha();
    });
}

void DocReceberGeral::abreDocumentos(const QString& condicao, const QVariantList& valores,
                                     const QDate& referencia) {
    // The lock is held only for the read, inside the block, so it is released before the model
    // reset. If the read throws, the model keeps its old rows.
    const SqlReceber sql{condicao, valores};
    QList<LinhaReceber> linhas;
    {
        TravaEncargos trava;
        linhas = LeGradeReceber(sql);
    }
    defineLinhas(std::move(linhas), sql, referencia);
}

void DocReceberGeral::defineLinhas(QList<LinhaReceber> linhas, const SqlReceber& condicao,
                                   const QDate& referencia,
                                   const std::optional<AlvoEncargosReceber>& encargos) {
    beginResetModel();
    // Rows, statement, charges target and reference date all change inside one reset, so views
    // never see a mix of old and new.
    m_linhas = std::move(linhas);
    m_condicao = condicao;
    m_encargos = encargos;
    m_referencia = referencia;
    m_aberto = true;
    endResetModel();
}

void DocReceberGeral::reabre() {
    // An empty statement text means no statement was ever stored, so there is nothing to repeat.
    // fecha() keeps the statement, so reabre still works after it.
    if (m_condicao.texto.isEmpty())
        return;
    if (!m_encargos) {
        // A plain statement goes back through abreDocumentos, which takes the charges lock itself.
        abreDocumentos(m_condicao.texto, m_condicao.valores, DataServidor());
        return;
    }
    // A search's statement: its charges are computed in the read again, as the search left them.
    const SqlReceber condicao = m_condicao;
    // Local copies keep defineLinhas from being handed references to the same members it assigns.
    const std::optional<AlvoEncargosReceber> encargos = m_encargos;
    defineLinhas(LeGradeReceber(condicao, encargos), condicao, DataServidor(), encargos);
}

void DocReceberGeral::fecha() {
    beginResetModel();
    // The statement, charges target and reference date are kept for reabre().
    m_linhas.clear();
    m_aberto = false;
    endResetModel();
}

SituacaoDocumento DocReceberGeral::situacao(int linha) const {
    // The row must be valid: at() is not range-checked here, unlike valor().
    const LinhaReceber& l = m_linhas.at(linha);
    return SituacaoDoDocumento(l.vencto, l.pgto, l.nossoNumero, m_referencia);
}

QVariant DocReceberGeral::valor(int linha, const QString& coluna) const {
    if (linha < 0 || linha >= m_linhas.size())
        return QVariant();
    return m_linhas.at(linha).valorColuna(coluna);
}

int DocReceberGeral::rowCount(const QModelIndex& pai) const {
    // The table is flat, so any valid parent has no children.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int DocReceberGeral::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : kNumColunasGrade;
}

QVariant DocReceberGeral::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < kNumColunasGrade)
        return QString::fromUtf8(kColunasGrade[secao][1]);
    return QAbstractTableModel::headerData(secao, o, papel);
}

QColor DocReceberGeral::cor(SituacaoDocumento s) {
    switch (s) {
    case SituacaoDocumento::Vencido:
        return QColor(Qt::red);
    case SituacaoDocumento::Pago:
        return QColor(Qt::blue);
    case SituacaoDocumento::BoletoGerado:
        return QColor(128, 0, 0); // maroon
    case SituacaoDocumento::AVencer:
        // A document not yet due keeps the default black.
        break;
    }
    return QColor(Qt::black);
}

QVariant DocReceberGeral::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= kNumColunasGrade)
        return QVariant();
    // The colour is answered before the display check, so every column of a row shares its state's
    // colour.
    if (papel == Qt::ForegroundRole)
        return cor(situacao(indice.row()));
    if (papel != Qt::DisplayRole)
        return QVariant();
    const LinhaReceber& l = m_linhas.at(indice.row());
    switch (indice.column()) {
    case 0:
        return l.nome;
    case 1:
        return l.doc;
    case 2:
        return l.nf;
    case 3:
        return DataParaTexto(l.emissao);
    case 4:
        return valorOuVazio(l.valor);
    case 5:
        return DataParaTexto(l.vencto);
    case 6:
        return DataParaTexto(l.pgto);
    case 7:
        return valorOuVazio(l.valorpago);
    }
    return QVariant();
}

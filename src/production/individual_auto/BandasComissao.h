#pragma once
// Pieces the commission reports of the individual and auto lines share.
#include "production/individual_auto/core/RelatoriosComissao.h"
#include "reports/FonteEmLotes.h"
#include "reports/Relatorio.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// The footer "QUORVEL", "Data/Hora:" date "/" time, "Pág:" page, "Halven Sistemas".
inline Relatorio::Banda RodapeComissao(double w) {
    using namespace Relatorio;
    return Banda(6) << Elemento::linha({0, 0.5}, {w, 0.5})
                    << Elemento::texto(QStringLiteral("QUORVEL"), {0, 1, 30, 0}).pontos(8)
                    << Elemento::texto(QStringLiteral("Data/Hora:"), {w / 2 - 45, 1, 18, 0}).pontos(8)
                    << Elemento::sistema(Sistema::DataHora, {w / 2 - 27, 1, 35, 0}).pontos(8)
                    << Elemento::texto(QStringLiteral("Pág:"), {w / 2 + 15, 1, 8, 0}).pontos(8)
                    << Elemento::sistema(Sistema::Pagina, {w / 2 + 23, 1, 10, 0}).pontos(8)
                    << Elemento::texto(QStringLiteral("Halven Sistemas"), {w - 40, 1, 40, 0})
                           .pontos(8)
                           .alinhamento(Qt::AlignRight | Qt::AlignVCenter);
}

// A column of a commission listing: its title, its field, its width (mm), the alignment of both and the
// field's format (nullptr: the value as it comes).
struct ColunaComissao {
    const char* titulo;
    const char* campo;
    double largura;
    Qt::Alignment alinhamento;
    const char* formato;
};

// Where each field's column stands: its x and the width its texts take (one less than the column's).
using PosicoesComissao = QHash<QString, QPair<double, double>>;

// Lays `colunas` side by side from the left margin: each title bold in 8 points on `titulos` at height
// `yTitulo`, each field in 8 points on `detalhe`, as high as the band (a long name goes on on the lines
// below).
PosicoesComissao ColunasComissao(const QList<ColunaComissao>& colunas, Relatorio::Banda& titulos,
                                 double yTitulo, Relatorio::Banda& detalhe);

// The summary: a rule, "QTD:" with the count, "Total . . . :" from the column of `campoTotal` on, and the
// sum of each field of `somas` under its column.
Relatorio::Banda ResumoComissao(double w, const PosicoesComissao& posicoes, const char* campoTotal,
                                const QList<const char*>& somas);

// What sets one commission listing apart from the others.
struct ModeloComissao {
    QString tituloDocumento;  // the document's name; empty: the report's title
    double alturaTitulos = 0; // the column header's height
    double yTitulos = 0;      // where the columns' titles stand in it
    QList<double> reguas;     // the heights of the rules across the column header, drawn after the titles
    QList<ColunaComissao> colunas;
    // The detail line's height: three lines of the smallest print, for the longest names.
    double alturaDetalhe = 7.5;
    const char* campoTotal = nullptr; // the summary's "Total . . . :" and sums (ResumoComissao)
    QList<const char*> somas;
};

// A commission listing on A4 landscape: the standard page header with `titulo`, the columns' titles and
// fields, the summary and the footer.
Relatorio::Definicao DefinicaoComissao(const QString& titulo, const ModeloComissao& modelo);

// A sorted, upper-case list that accepts typed text, starting empty.
inline void EncheListaRelatorio(QComboBox* c, QStringList itens) {
    itens.sort();
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// Builds a commission report's statement. The core refuses a branch or insurer name that matches no row
// with std::invalid_argument carrying its message; these screens' lists have no object name for a
// Recusa to focus, so the refusal is caught here: the focus goes to the list it names and the message is
// shown. Nothing when refused.
template <class Monta>
std::optional<RelatoriosComissao::Consulta> ConsultaComissao(QWidget* form, QComboBox* filial,
                                                             QComboBox* seguradora, Monta monta) {
    try {
        return monta();
    } catch (const std::invalid_argument& e) {
        // The core names the unknown branch or insurer; the focus goes to that list, which has no name.
        const QString msg = QString::fromStdString(e.what());
        (msg == RelatoriosComissao::MsgFilialNaoCadastrada ? filial : seguradora)->setFocus();
        Mensagens::informa(form, msg);
        return std::nullopt;
    }
}

// A commission listing over its rows read as its pages need them (from the consulta's `emLotes`), with
// each row's split (comissao, produtor, imposto, gerente, corretora) computed from its kept columns by
// `divisao` with the parameters read at the listing's moment, and `fixas` (columns of one value on every
// row). Throws ErroBanco.
Relatorio::Documento
DocumentoComissao(const Relatorio::Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                  std::function<RelatoriosComissao::Divisao(const LinhasEmLotes&, qsizetype,
                                                            const RelatoriosComissao::Parametros&)>
                      divisao,
                  const QList<QPair<QString, QVariant>>& fixas = {},
                  const QDateTime& momento = QDateTime::currentDateTime());

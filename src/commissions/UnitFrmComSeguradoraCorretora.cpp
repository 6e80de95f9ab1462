/*
 * Keeps the broker's commission schedule, one row per insurer, branch and type, with eight rates
 * and a lifetime flag. The grid model formats the stored rows for display. A click copies a row
 * into the controls and records it in m_carregado, and the next save passes that record along, so
 * the write goes through only while the stored row is still as shown. Gravar checks the fields,
 * writes through GravaComissaoCorretora, reads the grid again and empties the type and rates; a
 * double click deletes a row after confirmation. A write refused because another station changed
 * the row reaches mostraComoGravada through AoRegistroAlterado.
 */
#include "commissions/UnitFrmComSeguradoraCorretora.h"

#include "access/ContextoSessao.h"
#include "commissions/LinhaTaxas.h"
#include "commissions/core/CadastrosComissao.h"
#include "commissions/core/ComissaoCorretora.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Labels are one-based: index 0 gives "Com. 1ª" and index 7 gives "Com. 8ª". The same text labels
// the edit and is passed to its rate check.
QString rotuloTaxaCorretora(int indice) {
    return QStringLiteral("Com. %1ª").arg(indice + 1);
}

} // namespace

// Only the display role of a valid index is rewritten; every other role goes to the base model
// unchanged. The column is matched by its field name. "tipoD" shows the type as text, and a
// four-character name starting with "com" (com1 to com8) shows its rate formatted, so a longer
// name such as "comissao" passes through raw.
QVariant GradeComissaoCorretora::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::DisplayRole && indice.isValid()) {
        const QString coluna = record().fieldName(indice.column());
        const QVariant v = ModeloRegistro::data(indice, papel);
        if (coluna == QLatin1String("tipoD"))
            return TextoTipoCorretora(v.toString());
        // A null rate is shown empty rather than as zero.
        if (coluna.size() == 4 && coluna.startsWith(QLatin1String("com")))
            return v.isNull() ? QVariant(QString()) : QVariant(Taxa::deDouble(v.toDouble()).formata());
        return v;
    }
    return ModeloRegistro::data(indice, papel);
}

TFrmComSeguradoraCorretora::TFrmComSeguradoraCorretora(QWidget* pai, ContextoSessao& contexto)
    : FormTaxasComissao(pai, contexto, "TFrmComSeguradoraCorretora",
                        QStringLiteral("Comissão de Seguradora/Corretora")) {
    montaTela();
    ligaEventos();
}

void TFrmComSeguradoraCorretora::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    cbfilial = ListaEditavel(this, "cbfilial", true);
    cbseguradora = ListaEditavel(this, "cbseguradora", true);
    cbtipo = ListaEditavel(this, "cbtipo", true);
    cbtipo->addItems(ItensTipoCorretora());
    // No type is preselected, so Gravar refuses until one is chosen.
    cbtipo->setCurrentIndex(-1);
    campos->addWidget(new QLabel(QStringLiteral("Filial"), this), 0, 0);
    campos->addWidget(cbfilial, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Seguradora"), this), 0, 1);
    campos->addWidget(cbseguradora, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Tipo"), this), 0, 2);
    campos->addWidget(cbtipo, 1, 2);

    auto* taxas = new QGridLayout;
    raiz->addLayout(taxas);
    QStringList rotulos;
    for (int i = 0; i < 8; ++i)
        rotulos << rotuloTaxaCorretora(i);
    edcom = LinhaTaxasComissao(this, taxas, rotulos);
    chvitalicio = new QCheckBox(QStringLiteral("Vitalício"), this);
    chvitalicio->setObjectName(QStringLiteral("chvitalicio"));
    taxas->addWidget(chvitalicio, 1, 8);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = new QPushButton(QStringLiteral("Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btgravar->setAutoDefault(false);
    botoes->addWidget(btgravar);
    botoes->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Dê um duplo clique para Excluir o Registro"));
    m_grade = new GradeComissaoCorretora(this);
    DBGrid1->setModel(m_grade);
    QList<QPair<QString, QString>> colunas{{QStringLiteral("nomefilial"), QStringLiteral("Filial")},
                                           {QStringLiteral("fantasia"), QStringLiteral("Seguradora")},
                                           {QStringLiteral("tipoD"), QStringLiteral("Tipo")}};
    // Grid columns com1 to com8 follow the three text columns; their four-character names are what
    // GradeComissaoCorretora::data formats as rates.
    for (int i = 1; i <= 8; ++i)
        colunas.append({QStringLiteral("com%1").arg(i), QStringLiteral("%1ª Com").arg(i)});
    colunas.append({QStringLiteral("vitalicio"), QStringLiteral("Vitalício")});
    ConfiguraGrade(DBGrid1, colunas);
    raiz->addWidget(DBGrid1, 1);
    resize(900, 520);
}

void TFrmComSeguradoraCorretora::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    // The names' own checks first, with their messages; then the list takes only its items.
    m_conv->campoCadastrado(cbfilial, QStringLiteral("empresas"), QStringLiteral("fantasia"),
                            QStringLiteral("Filial não Cadastrada!"));
    m_conv->campo(cbfilial, TipoCampo::Lista, QStringLiteral("Filial"));
    // The insurer as the save finds it (the placeholder row 0 is no insurer).
    m_conv->aoSair(cbseguradora, [this] {
        // An empty insurer is accepted here, and Gravar refuses it later. A name is accepted only
        // when CodigoSeguradoraPorNome finds a code. If the lookup itself fails, ExecutaSlot
        // returns false and the exit is refused without this field's message.
        bool aceito = false;
        if (!ExecutaSlot(this, [&] {
                const QString texto = cbseguradora->currentText();
                aceito = texto.isEmpty() || CodigoSeguradoraPorNome(texto).has_value();
            }))
            return false;
        if (!aceito) {
            cbseguradora->setFocus();
            Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
        }
        return aceito;
    });
    m_conv->campo(cbseguradora, TipoCampo::Lista, QStringLiteral("Seguradora"));
    m_conv->campo(cbtipo, TipoCampo::Lista, QStringLiteral("Tipo"));
    // Each rate edit gets its kind's check first and then saiTaxa with its own index, captured by
    // value.
    for (int i = 0; i < edcom.size(); ++i) {
        m_conv->campoTaxa(edcom.at(i), rotuloTaxaCorretora(i));
        m_conv->aoSair(edcom.at(i), [this, i] { return saiTaxa(i); });
    }
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(DBGrid1, &QTableView::clicked, this,
                [this](const QModelIndex& i) { PreencheComissaoCorretora(i.row()); });
    ConectaSlot(DBGrid1, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { excluiLinha(i.row()); });
    AoRegistroAlterado(this, [this] { mostraComoGravada(); });
}

void TFrmComSeguradoraCorretora::mostraComoGravada() {
    // Copied before the grid is read again, so the row the controls showed can be sought among the
    // rows as stored now.
    const RegistroCarregado mostrada = m_carregado;
    ReleGradeNaMesmaLinha(DBGrid1,
                          {QStringLiteral("seguradora"), QStringLiteral("filial"), QStringLiteral("tipo")});
    // With no row shown there is nothing to restore, and only the grid is refreshed.
    if (mostrada.vazio())
        return;
    // The row the fields showed, as stored now; its rates emptied when it is gone.
    const int linha = LinhaDoRegistro(m_grade, mostrada);
    if (linha >= 0) {
        PosicionaLinha(DBGrid1, linha);
        PreencheComissaoCorretora(linha);
        return;
    }
    esvaziaTaxas();
    chvitalicio->setChecked(false);
}

void TFrmComSeguradoraCorretora::carrega() {
    cbfilial->clear();
    cbfilial->addItems(NomesFiliais());
    // The lists are refilled but no name is left in the edit text.
    cbfilial->setEditText(QString());
    cbseguradora->clear();
    cbseguradora->addItems(NomesSeguradoras());
    cbseguradora->setEditText(QString());
    abreGrade();
}

void TFrmComSeguradoraCorretora::abreGrade() {
    m_grade->abre(SqlGradeCorretora());
}

bool TFrmComSeguradoraCorretora::saiTaxa(int indice) {
    // The rate itself was checked and shown "0,00" by its kind; an empty one becomes "0".
    QLineEdit* e = edcom.at(indice);
    // A text of spaces only counts as empty too.
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    return true;
}

void TFrmComSeguradoraCorretora::PreencheComissaoCorretora(int linha) {
    // Out-of-range rows, such as -1 from an invalid index, are ignored.
    if (linha < 0 || linha >= m_grade->rowCount())
        return;
    // This snapshot is what the next save sends, so a change is written only while the stored row
    // still matches it.
    m_carregado = ComissaoCorretoraCarregada(m_grade->record(linha));
    cbfilial->setEditText(m_grade->valor(linha, QStringLiteral("nomefilial")).toString());
    cbseguradora->setEditText(m_grade->valor(linha, QStringLiteral("fantasia")).toString());
    const QString item = ItemTipoCorretora(m_grade->valor(linha, QStringLiteral("tipo")).toString());
    // findText gives -1 when the stored code maps to no item, which leaves no selection; an empty
    // item also clears any leftover edit text.
    cbtipo->setCurrentIndex(cbtipo->findText(item));
    if (item.isEmpty())
        cbtipo->setEditText(QString());
    for (int i = 0; i < edcom.size(); ++i) {
        const double c = m_grade->valor(linha, QStringLiteral("com%1").arg(i + 1)).toDouble();
        // Zero, negative and null rates (null reads as 0.0) all show "0"; only positive rates are
        // formatted.
        if (c > 0)
            MostraTaxaCampo(edcom.at(i), Taxa::deDouble(c));
        else
            MostraTaxaCampo(edcom.at(i), Taxa(), QStringLiteral("0"));
    }
    // Only the stored value "S" checks the box.
    chvitalicio->setChecked(m_grade->valor(linha, QStringLiteral("vitalicio")).toString() ==
                            QLatin1String("S"));
}

void TFrmComSeguradoraCorretora::gravar() {
    // Only the first rate is required; the other seven may stay empty. The focus goes to the
    // insurer whichever field is missing.
    if (cbfilial->currentText().isEmpty() || cbseguradora->currentText().isEmpty() ||
        cbtipo->currentText().isEmpty() || edcom.first()->text().trimmed().isEmpty()) {
        cbseguradora->setFocus();
        Mensagens::informa(this, QStringLiteral("Preencha: Seguradora, Tipo e 1ª Comissão!"));
        return;
    }
    const std::optional<int> filial = CodigoFilialPorNome(cbfilial->currentText());
    if (!filial) {
        cbfilial->setFocus();
        Mensagens::informa(this, QStringLiteral("Filial não Cadastrada!"));
        return;
    }
    const std::optional<int> seguradora = CodigoSeguradoraPorNome(cbseguradora->currentText());
    if (!seguradora) {
        cbseguradora->setFocus();
        Mensagens::informa(this, QStringLiteral("Seguradora não Cadastrada!"));
        return;
    }
    // The names were refused above with their own messages; now every field's kind, before anything is
    // written (a type that is not one of the list's items, a rate that is none).
    ConfereCampos(this);
    GravacaoCorretora g;
    g.filial = *filial;
    g.seguradora = *seguradora;
    // The stored type is the first two characters of the chosen item's text.
    g.tipo = cbtipo->currentText().left(2);
    for (int i = 0; i < edcom.size(); ++i) {
        // Checked by ConfereCampos above: empty or a rate.
        const QString texto = TextoTaxaCampo(edcom.at(i)).trimmed();
        // An empty rate leaves its slot in g.com at its default.
        if (!texto.isEmpty())
            g.com[size_t(i)] = *Taxa::deTexto(texto);
    }
    g.vitalicio = chvitalicio->isChecked();
    // What the screen shows of the triple typed: the row the controls were filled from, else the grid's
    // row, else no row. After a refusal the controls show that triple as stored now.
    if (!EhComissaoCorretora(m_carregado, g.seguradora, g.filial, g.tipo)) {
        const int listada =
            LinhaDoRegistro(m_grade, ComissaoCorretoraAusente(g.seguradora, g.filial, g.tipo));
        m_carregado = listada >= 0 ? ComissaoCorretoraCarregada(m_grade->record(listada))
                                   : ComissaoCorretoraAusente(g.seguradora, g.filial, g.tipo);
    }
    g.carregado = m_carregado;
    // Refused (another station's change since): mostraComoGravada shows the rows as stored now.
    GravaComissaoCorretora(g);
    // After the write the grid is read again, and the cursor goes to the first row listing the
    // same branch name, if there is one.
    abreGrade();
    const QString nomeFilial = cbfilial->currentText();
    for (int linha = 0; linha < m_grade->rowCount(); ++linha)
        if (m_grade->valor(linha, QStringLiteral("nomefilial")).toString() == nomeFilial) {
            PosicionaLinha(DBGrid1, linha);
            break;
        }
    // The type and rates are emptied for the next row and m_carregado is forgotten. A following
    // save of another triple therefore takes its snapshot from the grid again.
    esvaziaTaxas();
    cbseguradora->setFocus();
}

void TFrmComSeguradoraCorretora::esvaziaTaxas() {
    // The branch and the insurer stay for the next row; the controls no longer show a row.
    m_carregado = RegistroCarregado();
    cbtipo->setCurrentIndex(-1);
    cbtipo->setEditText(QString());
    for (QLineEdit* e : edcom)
        e->clear();
}

void TFrmComSeguradoraCorretora::excluiLinha(int linha) {
    if (linha < 0 || linha >= m_grade->rowCount())
        return;
    // Sim is the default button; any other answer leaves the row in place.
    if (Mensagens::mostra(this, QStringLiteral("Quorvel"), QStringLiteral("Deseja excluir o registro?"),
                          Mensagens::Icone::Pergunta, Mensagens::Sim | Mensagens::Nao,
                          Mensagens::Sim) != Mensagens::Sim)
        return;
    // Every value comes from the grid's row, not from the controls, which may show a different
    // row.
    const QString tipo = m_grade->valor(linha, QStringLiteral("tipo")).toString();
    // Refused (another station's change since): mostraComoGravada shows the rows as stored now.
    ExcluiComissaoCorretora(m_grade->valor(linha, QStringLiteral("seguradora")).toInt(),
                            m_grade->valor(linha, QStringLiteral("filial")).toInt(), tipo,
                            m_grade->valor(linha, QStringLiteral("fantasia")).toString(),
                            TextoTipoCorretora(tipo) + QStringLiteral(" - ") +
                                m_grade->valor(linha, QStringLiteral("nomefilial")).toString(),
                            m_ctx.usuario(), ComissaoCorretoraCarregada(m_grade->record(linha)));
    // The grid is read again with no row under its cursor: the controls show none.
    esvaziaTaxas();
    abreGrade();
    cbfilial->setFocus();
}

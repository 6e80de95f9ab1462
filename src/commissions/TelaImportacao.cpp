/*
 * Base dialog for workbook imports. montaTela builds the file row, the screen's optional middle
 * widgets, the two buttons and the progress panel, and the subclass's Importar hands its work to
 * importa. importa trims the chosen name and checks the field kinds. When asked, it also checks
 * that the file is in the work folder, and then it runs the body inside ExecutaSlot with a
 * progress callback that writes to the panel.
 */
#include "commissions/TelaImportacao.h"

#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/Mensagens.h"
#include "workbooks/PlanilhaImportacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormImportacao::FormImportacao(QWidget* pai, const QString& titulo) : QDialog(pai) {
    setWindowTitle(titulo);
}

void FormImportacao::montaTela(const Tela& tela) {
    auto* raiz = new QVBoxLayout(this);
    auto* linhaArquivo = new QHBoxLayout;
    // File names keep their letters: the file system tells "a.xlsx" from "A.XLSX".
    cb1 = ListaEditavel(this, "cb1");
    // A width of 0 leaves the list sized by its items.
    if (tela.larguraArquivo > 0)
        cb1->setMinimumWidth(tela.larguraArquivo);
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this));
    linhaArquivo->addWidget(cb1, 1);
    raiz->addLayout(linhaArquivo);
    if (tela.meio)
        tela.meio(raiz);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btrelatorio = BotaoRegistro(this, "btrelatorio", QStringLiteral("Importar"), tela.dicaImportar, botoes);
    BitBtn1 = BotaoRegistro(this, "BitBtn1", QStringLiteral("Sair"), tela.dicaSair, botoes);
    raiz->addLayout(botoes);
    Panel1 = PainelAndamento(this);
    raiz->addWidget(Panel1);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    m_conv = new FiltroConvencoes(this);
    // The list shows the folder's workbooks as they were when listed; a name typed is the import's to
    // check (a plain name of a workbook there).
    m_conv->campo(cb1, TipoCampo::Texto, QStringLiteral("Nome do Arquivo"));
    connect(btrelatorio, &QPushButton::clicked, this, [this] { Importar(); });
}

void FormImportacao::importa(const std::function<void(const QString&, const Progresso&)>& corpo,
                             bool naPasta) {
    const QString arquivo = cb1->currentText().trimmed();
    // A blank or whitespace-only name ends here with no message.
    if (arquivo.isEmpty())
        return;
    ExecutaSlot(this, [&] {
        ConfereCampos(this);
        // When naPasta is set, an empty path from caminho ends the run before the body is called.
        if (naPasta && PlanilhaImportacao::caminho(this, PlanilhaImportacao::pasta(), arquivo).isEmpty())
            return;
        corpo(arquivo, [this](const QString& texto) {
            Panel1->setText(texto);
            // repaint draws the text at once, because the body runs inside this slot without
            // returning to the event loop.
            Panel1->repaint();
        });
    });
}

void FormImportacao::falhou(const QString& texto) {
    // The progress text is cleared first, so it does not stand beside the warning.
    Panel1->clear();
    Mensagens::aviso(this, texto);
}

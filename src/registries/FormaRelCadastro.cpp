/*
 * Builds the three printed layouts of the registry listings and the dialog that both listing
 * screens share. The record sheet stacks caption and value pairs down one detail band per row. The
 * analytic and synthetic lists both go through lista, which places columns left to right under
 * heads repeated on every page. DocumentoListaCadastro feeds those lists rows read in batches.
 * FormaRelCadastro lays out the output box, layout box, Excel box and buttons. A subclass adds its
 * filters through filtros() and implements ok(), which can end in imprimeLayout or geraPlanilha.
 */
#include "registries/FormaRelCadastro.h"

#include "reports/FonteEmLotes.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/EsqueletoRegistro.h"
#include "workbooks/PlanilhaListagem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Relatorio;

namespace {

// Point size of every caption and value made by rotulo and valor.
const double kPontos = 8;

Elemento rotulo(const QString& texto, const QRectF& ret) {
    return Elemento::texto(texto, ret).pontos(kPontos).negrito();
}

Elemento valor(const QString& campo, const QRectF& ret, const QString& formato = QString()) {
    return Elemento::campo(campo, ret, formato).pontos(kPontos);
}

// One list column: its head and its field.
struct ColunaLista {
    QString titulo;
    QString campo;
    // Measured in the same units as larguraUtil. Each element of the column is one unit narrower
    // than this, which leaves a gap before the next column.
    double largura;
    QString formato;
};

// A list: the shared heading with the title once (title band), the column heads on every page, one
// line per row, the shared footer.
Definicao lista(const QString& titulo, Papel papel, Orientacao orientacao,
                const QList<ColunaLista>& colunas) {
    Definicao rel;
    rel.papel(papel, orientacao).tituloDocumento(titulo);
    // Columns sit at cumulative offsets from x = 0 and are not scaled to w. For example, both
    // analytic variants sum to 258, and the synthetic list sums to 72+29+27+27+35 = 190.
    const double w = rel.larguraUtil();
    rel.titulo(cabecalhoPadrao(titulo, w));
    Banda cabecalho(6);
    Banda detalhe(5);
    double x = 0;
    for (const ColunaLista& c : colunas) {
        cabecalho << rotulo(c.titulo, {x, 1, c.largura - 1, 0});
        // A long name or address goes on on a second line of its column.
        detalhe << valor(c.campo, {x, 0, c.largura - 1, detalhe.altura()}, c.formato);
        x += c.largura;
    }
    // The rule under the heads sits at 5.8, just inside the heading band's height of 6.
    cabecalho << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cabecalho);
    rel.detalhe(detalhe);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

} // namespace

Definicao DefinicaoFichaCadastro(const QString& titulo) {
    Definicao rel;
    rel.papel(Papel::Carta, Orientacao::Retrato).tituloDocumento(titulo);
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    // Each call to linha puts one pair at y and then moves y down by passo, so the order of the
    // calls below is the order printed.
    const double passo = 5.5;
    const double xValor = 28;
    // Room for 16 steps plus 3, against the 15 pairs added below. y starts at 1 and ends at 1 + 15
    // × 5.5 = 83.5, so the closing rule falls at 84.5, inside the band's 91.
    Banda bloco(16 * passo + 3);
    double y = 1;
    const auto linha = [&](const Elemento& r, const Elemento& v) {
        bloco << r << v;
        y += passo;
    };
    const auto fixo = [&](const char* texto, const char* campo, const QString& formato = QString()) {
        linha(rotulo(QString::fromUtf8(texto), {0, y, xValor - 1, 0}),
              valor(QString::fromLatin1(campo), {xValor, y, w - xValor, 0}, formato));
    };
    fixo("Código:", "codigo", QStringLiteral("00000"));
    fixo("Nome:", "nome");
    fixo("Endereço:", "endereco");
    fixo("Bairro:", "bairro");
    fixo("Cidade:", "cidade");
    fixo("Estado:", "estado");
    fixo("Cep:", "cep");
    fixo("Telefone:", "fone1");
    fixo("Celular:", "fone2");
    fixo("Fax:", "fone3");
    // The captions of the two document lines come from the row's rotulodoc1 and rotulodoc2 fields,
    // so each row sets its own caption.
    linha(Elemento::campo(QStringLiteral("rotulodoc1"), {0, y, xValor - 1, 0}).pontos(kPontos).negrito(),
          valor(QStringLiteral("doc1"), {xValor, y, w - xValor, 0}));
    linha(Elemento::campo(QStringLiteral("rotulodoc2"), {0, y, xValor - 1, 0}).pontos(kPontos).negrito(),
          valor(QStringLiteral("doc2"), {xValor, y, w - xValor, 0}));
    fixo("E-mail:", "email");
    fixo("Home Page:", "homepage");
    fixo("Observação:", "obs");
    bloco << Elemento::linha({0, y + 1}, {w, y + 1});
    rel.detalhe(bloco);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

// Both variants total 258 wide. The people variant takes 10 from Nome (80 to 70) and 11 from
// Endereço (74 to 63) to make room for the 21-wide Tipo/Pessoa column.
Definicao DefinicaoAnaliticoCadastro(const QString& titulo, bool pessoas) {
    QList<ColunaLista> c;
    if (pessoas) {
        c << ColunaLista{QStringLiteral("Nome"), QStringLiteral("nome"), 70, {}}
          << ColunaLista{QStringLiteral("Tipo/Pessoa"), QStringLiteral("tipo"), 21, {}}
          << ColunaLista{QStringLiteral("Endereço"), QStringLiteral("endereco"), 63, {}};
    } else {
        c << ColunaLista{QStringLiteral("Nome"), QStringLiteral("nome"), 80, {}}
          << ColunaLista{QStringLiteral("Endereço"), QStringLiteral("endereco"), 74, {}};
    }
    c << ColunaLista{QStringLiteral("Bairro"), QStringLiteral("bairro"), 37, {}}
      << ColunaLista{QStringLiteral("Cidade"), QStringLiteral("cidade"), 37, {}}
      << ColunaLista{QStringLiteral("UF"), QStringLiteral("estado"), 10, {}}
      << ColunaLista{QStringLiteral("Cep"), QStringLiteral("cep"), 20, {}};
    return lista(titulo, Papel::Carta, Orientacao::Paisagem, c);
}

// Only the last column differs: cpf for people, cnpj_cpf otherwise, both 35 wide. Birth dates
// print as dd/MM/yyyy.
Definicao DefinicaoSinteticoCadastro(const QString& titulo, bool pessoas) {
    const QList<ColunaLista> c = {
        {QStringLiteral("Nome"), QStringLiteral("nome"), 72, {}},
        {QStringLiteral("Data Nascimento"), QStringLiteral("dtnasc"), 29, QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("Telefone"), QStringLiteral("fone1"), 27, {}},
        {QStringLiteral("Celular"), QStringLiteral("fone2"), 27, {}},
        pessoas ? ColunaLista{QStringLiteral("CPF"), QStringLiteral("cpf"), 35, {}}
                : ColunaLista{QStringLiteral("CNPJ/CPF"), QStringLiteral("cnpj_cpf"), 35, {}},
    };
    return lista(titulo, Papel::A4, Orientacao::Retrato, c);
}

Documento DocumentoListaCadastro(const Definicao& definicao, std::shared_ptr<const LinhasEmLotes> linhas,
                                 const QDateTime& momento) {
    // The column names are read before linhas is moved into montaEmLotes, because after the move
    // the pointer is empty. Each row index is then turned into a report line by
    // LinhaListaCadastro.
    const QStringList colunas = linhas->colunas();
    return montaEmLotes(
        definicao, std::move(linhas), colunas,
        [](const LinhasEmLotes& l, qsizetype i) { return Relatorio::Linha(LinhaListaCadastro(l, i)); },
        momento);
}

// --- The screen -------------------------------------------------------------------------------------

FormaRelCadastro::FormaRelCadastro(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado)
    : QDialog(pai), m_ctx(ctx), m_codigo(codigoMostrado) {
    auto* raiz = new QVBoxLayout(this);
    // The screen's own filters go into this layout, added first so that they sit above the two
    // option boxes.
    m_filtros = new QVBoxLayout;
    raiz->addLayout(m_filtros);

    GroupBox2 = Cria<QGroupBox>("GroupBox2", QStringLiteral("Opções de Impressão"), this);
    auto* l2 = new QHBoxLayout(GroupBox2);
    rb1 = Cria<QRadioButton>("rb1", QStringLiteral("&Tela"), GroupBox2);
    rb2 = Cria<QRadioButton>("rb2", QStringLiteral("&Imprimir"), GroupBox2);
    // By default the output goes to the screen and the layout is the record sheet.
    rb1->setChecked(true);
    l2->addWidget(rb1);
    l2->addWidget(rb2);
    raiz->addWidget(GroupBox2);

    GroupBox1 = Cria<QGroupBox>("GroupBox1", QStringLiteral("Opções de Relatório"), this);
    auto* l1 = new QVBoxLayout(GroupBox1);
    rbficha = Cria<QRadioButton>("rbficha", QStringLiteral("&Ficha"), GroupBox1);
    rbanalitico = Cria<QRadioButton>("rbanalitico", QStringLiteral("&Analítico"), GroupBox1);
    rbsintetico = Cria<QRadioButton>("rbsintetico", QStringLiteral("&Sintético"), GroupBox1);
    rbficha->setChecked(true);
    for (QRadioButton* r : {rbficha, rbanalitico, rbsintetico})
        l1->addWidget(r);
    raiz->addWidget(GroupBox1);

    chExcel = Cria<QCheckBox>("chExcel", QStringLiteral("Excel"), this);
    raiz->addWidget(chExcel);

    auto* lb = new QHBoxLayout;
    bt1 = Cria<QPushButton>("bt1", QStringLiteral("&Ok"), this);
    bt2 = Cria<QPushButton>("bt2", QStringLiteral("Sai&r"), this);
    for (QPushButton* b : {bt1, bt2}) {
        // With autoDefault off, neither button becomes the dialog's default through focus, so
        // Enter in a filter does not press it.
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    raiz->addLayout(lb);

    m_conv = new FiltroConvencoes(this);
    // Ok runs the subclass's ok() through ConectaSlot, while Sair closes the dialog directly.
    ConectaSlot(bt1, &QPushButton::clicked, this, [this] { ok(); });
    connect(bt2, &QPushButton::clicked, this, &QDialog::close);
}

LayoutCadastro FormaRelCadastro::layoutEscolhido() const {
    // The choice gets both radio states and the shown code, so the layout that results can depend
    // on whether a record is shown.
    return EscolheLayoutCadastro(rbficha->isChecked(), rbanalitico->isChecked(), m_codigo);
}

void FormaRelCadastro::imprime(const Documento& doc) {
    // Tela previews with this dialog as parent; otherwise the document is printed straight away.
    if (rb1->isChecked())
        visualiza(doc, this);
    else
        imprimeDireto(doc, this);
}

void FormaRelCadastro::imprimeLayout(const QString& tituloFicha, const QString& titulo, bool pessoas,
                                     const FontesCadastro& fontes) {
    const LayoutCadastro layout = layoutEscolhido();
    if (layout == LayoutCadastro::Ficha) {
        // The shown code text must parse, because the optional returned here is dereferenced
        // directly.
        const int codigo = *CodigoMostrado(codigoMostrado());
        imprime(DefinicaoFichaCadastro(tituloFicha).monta(fontes.ficha(codigo)));
        return;
    }
    const Relatorio::Definicao def = layout == LayoutCadastro::Analitico
                                         ? DefinicaoAnaliticoCadastro(titulo, pessoas)
                                         : DefinicaoSinteticoCadastro(titulo, pessoas);
    // The list statement is wrapped in a shared LinhasEmLotes, so the document reads its rows a
    // batch at a time as pages are laid out.
    imprime(DocumentoListaCadastro(def, std::make_shared<const LinhasEmLotes>(fontes.lista())));
}

// Cells are 1-based. Three titles fill row 1 in columns 1 to 3, and the first data row is row 2.
// The message appears only when gera reports success.
void FormaRelCadastro::geraPlanilha(const QStringList& titulos, const QList<QVariantList>& linhas) {
    PlanilhaListagem planilha(QStringLiteral("base.xlsx"));
    for (int i = 0; i < titulos.size(); ++i)
        planilha.escreveTexto(1, i + 1, titulos.at(i));
    int linha = 2;
    for (const QVariantList& valores : linhas)
        planilha.escreveLinha(linha++, valores);
    if (planilha.gera(this))
        MensagemSimples(this, QStringLiteral("Planilha Gerada"));
}

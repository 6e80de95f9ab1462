#include "production/pme/UnitFrmPMEInadimp.h"

#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "production/pme/FormaRelatorioPme.h"
#include "production/pme/core/RelatoriosPme.h"
#include "ui/ErrosSlot.h"
#include "ui/FiltroRelatorio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

Relatorio::Linhas LinhasInadimplentesPme(const ConsultaInadimplenciaPme& c) {
    const qlonglong total = ContaLinhasConsultaPme(c.sql, c.valores);
    if (total > Relatorio::LimiteLinhasRelatorio)
        throw std::length_error("relatório grande demais");
    return Relatorio::linhasDe(Sql::executa(c.sql, c.valores));
}

Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        const char* formato;
        bool direita;
    };
    const QList<Coluna> colunas = {{"Seguradora", "fantasia", 28, "", false},
                                   {"Proposta", "doc", 20, "", false},
                                   {"Apólice", "nf", 20, "", false},
                                   {"Parc", "parc", 9, "0", true},
                                   {"Cliente", "obs", 50, "", false},
                                   {"Emissão", "emissao", 18, "dd/MM/yyyy", false},
                                   {"Valor R$", "valor", 24, "#,##0.00", true},
                                   {"Vencto", "vencto", 21, "dd/MM/yyyy", false}};
    Banda cab(6), det(5);
    double x = 0, xValor = 0;
    for (const Coluna& c : colunas) {
        // A column aligned at its right keeps a gap before the next one, so that two values never meet.
        const double largura = c.direita ? c.largura - 2 : c.largura - 1;
        Elemento t = Elemento::texto(QString::fromUtf8(c.titulo), {x + 1, 1, largura, 0}).negrito().pontos(8);
        Elemento d =
            Elemento::campo(QLatin1String(c.campo), {x + 1, 0.5, largura, 0}, QLatin1String(c.formato))
                .pontos(8);
        cab << (c.direita ? t.direita() : t);
        det << (c.direita ? d.direita() : d);
        if (QLatin1String(c.campo) == QLatin1String("valor"))
            xValor = x;
        x += c.largura;
    }
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                        << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 40, 0}).negrito()
                        << Elemento::soma(QStringLiteral("valor"), {xValor + 1, 1.5, 22, 0})
                               .nome(QStringLiteral("valor"))
                               .direita());
    return rel;
}

TFrmPMEInadimp::TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setWindowTitle(QStringLiteral("Relatório - Inadimplência PME"));
    FormaRelatorioPme forma(this, ctx.usuario());
    m_filtro = forma.filtro();
    using T = ListaCadastro::Tipo;
    forma.periodo(QStringLiteral("Vencimento"), QStringLiteral("medtinicial"), QStringLiteral("medtfinal"),
                  &medtinicial, &medtfinal, false);
    cbseguradora = forma.lista(QStringLiteral("Seguradora"), T::Seguradora, QStringLiteral("cbseguradora"));
    cbfilial = forma.lista(QStringLiteral("Filial"), T::Filial, QStringLiteral("cbfilial"));
    cbvendedor = forma.lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"));
    forma.botoes(&btrelatorio, &BitBtn1);
    ConectaSlot(btrelatorio, &QPushButton::clicked, this, [this] { visualizar(); });
}

void TFrmPMEInadimp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ExecutaSlot(this, [this] { m_filtro->carrega(false); });
}

void TFrmPMEInadimp::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosInadimplenciaPme f;
    f.inicio = m_filtro->inicio();
    f.fim = m_filtro->fim();
    f.textoInicio = m_filtro->textoInicio();
    f.textoFim = m_filtro->textoFim();
    f.seguradora = m_filtro->codigo(cbseguradora);
    f.textoSeguradora = FiltroRelatorio::texto(cbseguradora);
    f.textoFilial = FiltroRelatorio::texto(cbfilial);
    f.vendedor = m_filtro->codigo(cbvendedor);
    f.textoVendedor = FiltroRelatorio::texto(cbvendedor);
    f.usuario = m_ctx.usuario();
    const ConsultaInadimplenciaPme c = ConsultaInadimplentesPme(f);
    // More rows than a report holds (counted before reading them): the report layer's size warning.
    if (ContaLinhasConsultaPme(c.sql, c.valores) > Relatorio::LimiteLinhasRelatorio) {
        Relatorio::confereTamanho(Relatorio::LimiteLinhasRelatorio + 1, this);
        return;
    }
    const Relatorio::Linhas linhas = LinhasInadimplentesPme(c);
    Relatorio::visualiza(DefinicaoInadimplentesPme(c.titulo).monta(linhas), this);
}

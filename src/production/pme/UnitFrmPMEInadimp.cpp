#include "production/pme/UnitFrmPMEInadimp.h"

#include "data/Sql.h"
#include "production/pme/core/RelatoriosPme.h"
#include "reports/ColunasRelatorio.h"
#include "ui/FiltroRelatorio.h"

#include <QLineEdit>
#include <stdexcept>

namespace {
// The rows, read without counting them first (the caller has counted).
Relatorio::Linhas leInadimplentesPme(const ConsultaInadimplenciaPme& c) {
    return Relatorio::linhasDe(Sql::executa(c.sql, c.valores));
}
} // namespace

Relatorio::Linhas LinhasInadimplentesPme(const ConsultaInadimplenciaPme& c) {
    const qlonglong total = ContaLinhasConsultaPme(c.sql, c.valores);
    if (total > Relatorio::LimiteLinhasRelatorio)
        throw std::length_error("relatório grande demais");
    return leInadimplentesPme(c);
}

Relatorio::Definicao DefinicaoInadimplentesPme(const QString& titulo) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("Relatório - Recebimento"));
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(titulo, w));
    Banda cab(6), det(5);
    const QHash<QString, double> x = colunasLadoALado({{"Seguradora", "fantasia", 28},
                                                       {"Proposta", "doc", 20},
                                                       {"Apólice", "nf", 20},
                                                       {"Parc", "parc", 9, "0", true},
                                                       {"Cliente", "obs", 50},
                                                       {"Emissão", "emissao", 18, "dd/MM/yyyy"},
                                                       {"Valor R$", "valor", 24, "#,##0.00", true},
                                                       {"Vencto", "vencto", 21, "dd/MM/yyyy"}},
                                                      cab, det, {8, 1, 2});
    cab << Elemento::linha({0, 5.8}, {w, 5.8});
    rel.cabecalhoColunas(cab);
    rel.detalhe(det);
    rel.resumo(
        Banda(7) << Elemento::linha({0, 0.5}, {w, 0.5})
                 << Elemento::texto(QStringLiteral("Total Geral"), {0, 1.5, 40, 0}).negrito()
                 << Elemento::soma(QStringLiteral("valor"), {x.value(QStringLiteral("valor")), 1.5, 22, 0})
                        .nome(QStringLiteral("valor"))
                        .direita());
    return rel;
}

TFrmPMEInadimp::TFrmPMEInadimp(QWidget* parent, ContextoSessao& ctx)
    : TelaRelatorioPme(parent, ctx, QStringLiteral("Relatório - Inadimplência PME"), false) {
    using T = ListaCadastro::Tipo;
    forma().periodo(QStringLiteral("Vencimento"), QStringLiteral("medtinicial"), QStringLiteral("medtfinal"),
                    &medtinicial, &medtfinal, false);
    listasSeguradoraFilial(true);
    cbvendedor = forma().lista(QStringLiteral("Produtor"), T::Produtor, QStringLiteral("cbvendedor"));
    concluiForma();
}

void TFrmPMEInadimp::visualizar() {
    if (!m_filtro->confere())
        return;
    FiltrosInadimplenciaPme f = filtros<FiltrosInadimplenciaPme>();
    escolha(cbvendedor, f.vendedor, f.textoVendedor);
    const ConsultaInadimplenciaPme c = ConsultaInadimplentesPme(f);
    // More rows than a report holds (counted before reading them): the report layer's size warning.
    if (ContaLinhasConsultaPme(c.sql, c.valores) > Relatorio::LimiteLinhasRelatorio) {
        Relatorio::confereTamanho(Relatorio::LimiteLinhasRelatorio + 1, this);
        return;
    }
    const Relatorio::Linhas linhas = leInadimplentesPme(c);
    Relatorio::visualiza(DefinicaoInadimplentesPme(c.titulo).monta(linhas), this);
}

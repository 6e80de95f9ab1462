// The client sheet ("Ficha do Cliente") printed from the auto clients form.
#include "production/individual_auto/UnitFrmClientesAuto.h"

#include "data/Sql.h"
#include "production/individual_auto/core/ClientesAuto.h"

// The client's sheet rows come from the query ClientesAuto::FichaCliente builds for that code, run
// with its bound values and turned into report lines.
Relatorio::Linhas LinhasFichaClienteAuto(int codigo) {
    const ClientesAuto::ConsultaSql c = ClientesAuto::FichaCliente(codigo);
    return Relatorio::linhasDe(Sql::executa(c.texto, c.valores));
}

Relatorio::Definicao DefinicaoFichaClienteAuto() {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::Carta, Orientacao::Retrato).tituloDocumento(QStringLiteral("Ficha do Cliente"));
    // The usable width depends on the paper chosen just above, so papel must come first; the
    // header and footer are both sized to it.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(QStringLiteral("Ficha do Cliente"), w));
    Banda d(80);
    // One line a field, 6 apart: caption in bold, then the value.
    struct Linha {
        const char* rotulo;
        const char* campo;
        const char* formato;
    };
    static const Linha linhas[] = {
        {"Código:", "codigo", "00000"},     {"Nome:", "nome", nullptr},
        {"Endereço:", "endereco", nullptr}, {"Bairro:", "bairro", nullptr},
        {"Cidade:", "cidade", nullptr},     {"Estado:", "estado", nullptr},
        {"Cep:", "cep", nullptr},           {"Telefone:", "fone1", nullptr},
        {"Celular:", "fone2", nullptr},     {"Fax:", "fone3", nullptr},
        {"CPF/CNPJ:", "cnpj_cpf", nullptr}, {"Data de Nascimento:", "dtnasc", "dd/MM/yyyy"}};
    // Twelve lines that start at y 2 and step by 6 put the last one at y 68, inside the band's
    // height of 80.
    double y = 2;
    for (const Linha& l : linhas) {
        // A null format becomes an empty QString; only the code and the birth date carry one.
        const QString formato = l.formato ? QString::fromLatin1(l.formato) : QString();
        // The caption is 38 wide at x 0, and the value starts at x 40 and is 120 wide.
        d << Elemento::texto(QString::fromUtf8(l.rotulo), {0, y, 38, 0}).negrito()
          << Elemento::campo(QString::fromLatin1(l.campo), {40, y, 120, 0}, formato);
        y += 6;
    }
    rel.detalhe(d);
    rel.rodapePagina(rodapePadrao(w));
    return rel;
}

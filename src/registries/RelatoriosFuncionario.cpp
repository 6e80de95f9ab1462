/*
 * Builds the rows and the layouts of the two employee papers. Each Linhas function turns the data
 * into rows keyed by field name. Each Definicao function places texts, fields, lines and images in
 * bands on an A4 portrait page. The detail bands read the same keys the row functions write (data,
 * credito, debito, saldo; nome, departamento, ctps), so renaming a key on one side needs the other
 * changed too. The caller joins a pair with Definicao::monta and shows the result, as the registry
 * form does with the notice letter.
 */
#include "registries/RelatoriosFuncionario.h"

namespace {

// A zero amount becomes a null QVariant, so its cell stays blank instead of showing a formatted
// zero; any other amount goes as a double. An entry that is only a credit has a zero debit, so its
// debit cell prints empty.
QVariant valorOuNulo(const Dinheiro& d) {
    return d.zero() ? QVariant() : QVariant(d.paraDouble());
}

} // namespace

// One Linha per entry, in the list's order. The balance is converted even when it is zero, so
// unlike the credit and the debit it always prints. An empty list gives no rows.
Relatorio::Linhas LinhasExtratoEmprestimo(const QList<LancamentoEmprestimo>& lancamentos) {
    Relatorio::Linhas r;
    for (const LancamentoEmprestimo& l : lancamentos)
        r << Relatorio::Linha{{QStringLiteral("data"), l.data},
                              {QStringLiteral("credito"), valorOuNulo(l.credito)},
                              {QStringLiteral("debito"), valorOuNulo(l.debito)},
                              {QStringLiteral("saldo"), l.saldo.paraDouble()}};
    return r;
}

Relatorio::Definicao DefinicaoExtratoEmprestimo(const QString& funcionario) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato)
        .tituloDocumento(QStringLiteral("Relatório - Recebimento"))
        .imprimeSeVazio(false);
    // The usable width is read after papel has set the paper and orientation, and it sizes every
    // element that spans the page.
    const double w = rel.larguraUtil();
    rel.cabecalhoPagina(cabecalhoPadrao(QStringLiteral("EXTRATO EMPRÉSTIMO"), w));
    // The band is 13 high. It has the employee's name on its first line, the captions at offset 7
    // and a rule at 12. Each caption's x and width (0/25, 30/35, 70/35, 110/35) match its detail
    // field below, so each heading sits over its values.
    rel.cabecalhoColunas(
        Banda(13)
        << Elemento::texto(funcionario, {0, 1, w, 0}).negrito().nome(QStringLiteral("qrfuncionario"))
        << Elemento::texto(QStringLiteral("Data"), {0, 7, 25, 0}).negrito()
        << Elemento::texto(QStringLiteral("Crédito"), {30, 7, 35, 0}).negrito().direita()
        << Elemento::texto(QStringLiteral("Débito"), {70, 7, 35, 0}).negrito().direita()
        << Elemento::texto(QStringLiteral("Saldo"), {110, 7, 35, 0}).negrito().direita()
        << Elemento::linha({0, 12}, {w, 12}));
    // One amount pattern is shared by the three money columns; the date column has its own
    // day/month/year pattern.
    const QString f = QStringLiteral("#,##0.00");
    rel.detalhe(
        Banda(5) << Elemento::campo(QStringLiteral("data"), {0, 0.5, 25, 0}, QStringLiteral("dd/MM/yyyy"))
                 << Elemento::campo(QStringLiteral("credito"), {30, 0.5, 35, 0}, f).direita()
                 << Elemento::campo(QStringLiteral("debito"), {70, 0.5, 35, 0}, f).direita()
                 << Elemento::campo(QStringLiteral("saldo"), {110, 0.5, 35, 0}, f).direita());
    // After the last row, the summary repeats the employee's name under a rule across the page.
    rel.resumo(Banda(7) << Elemento::linha({0, 1}, {w, 1})
                        << Elemento::texto(funcionario, {0, 2, w, 0}).nome(QStringLiteral("resumo.nome")));
    rel.rodapePagina(rodapePadrao(w, QStringLiteral("HALVEN SISTEMAS")));
    return rel;
}

Relatorio::Linhas LinhasAvisoPrevio(const FuncionarioAviso& funcionario) {
    return {Relatorio::Linha{{QStringLiteral("nome"), funcionario.nome},
                             {QStringLiteral("departamento"), funcionario.departamento},
                             {QStringLiteral("ctps"), funcionario.ctps}}};
}

// The whole letter sits in the page-header band, 175 high, so it prints above the single detail
// row. That row then adds the employee's name, department and work card, and the employer's
// acknowledgement and signature line.
Relatorio::Definicao DefinicaoAvisoPrevio(const QString& texto, const TimbreFilial& timbre) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(QStringLiteral("AVISO PREVIO DO EMPREGADO"));
    const double w = rel.larguraUtil();
    // Half the usable width centres both signature lines. Each runs from meio-45 to meio+45, and
    // its caption sits in a 90-wide box starting at the same x.
    const double meio = w / 2;
    Banda carta(175);
    // The logo is drawn at both top corners; the right one starts at w-36, so its 36 width ends at
    // the margin. The title box starts at 40 and is w-80 wide, leaving equal room before each
    // logo. The paragraph is a memo 40 high, so a long text wraps inside it.
    carta << Elemento::imagem(logotipo(), {0, 0, 36, 15}) << Elemento::imagem(logotipo(), {w - 36, 0, 36, 15})
          << Elemento::texto(QStringLiteral("AVISO PREVIO DO EMPREGADO"), {40, 4, w - 80, 0})
                 .pontos(13)
                 .negrito()
                 .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
                 .nome(QStringLiteral("titulo"))
          << Elemento::linha({0, 18}, {w, 18}, 0.3) << Elemento::texto(QStringLiteral("À"), {0, 28, w, 0})
          << Elemento::texto(timbre.nome, {0, 34, w, 0}).negrito().nome(QStringLiteral("empresa"))
          << Elemento::texto(QStringLiteral("NESTA"), {0, 40, w, 0})
          << Elemento::texto(QStringLiteral("Prezados Senhores,"), {0, 54, w, 0})
          << Elemento::memo(texto, {0, 64, w, 40}).pontos(11).nome(QStringLiteral("qrtexto"))
          << Elemento::texto(QStringLiteral("Atenciosamente"), {0, 110, w, 0})
          << Elemento::texto(timbre.cidade + QStringLiteral(", _____ de ____________________ de ________"),
                             {0, 124, w, 0})
                 .nome(QStringLiteral("localdata"))
          << Elemento::linha({meio - 45, 152}, {meio + 45, 152})
          << Elemento::texto(QStringLiteral("Funcionário(a)"), {meio - 45, 153, 90, 0})
                 .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter);
    rel.cabecalhoPagina(carta);
    // Every label is 62 wide and every value starts at 63 and takes the rest of the width, so the
    // three values line up in one column.
    rel.detalhe(
        Banda(60) << Elemento::texto(QStringLiteral("Nome completo do funcionário(a) :"), {0, 2, 62, 0})
                  << Elemento::campo(QStringLiteral("nome"), {63, 2, w - 63, 0}).negrito()
                  << Elemento::texto(QStringLiteral("Departamento                                  :"),
                                     {0, 9, 62, 0})
                  << Elemento::campo(QStringLiteral("departamento"), {63, 9, w - 63, 0})
                  << Elemento::texto(QStringLiteral("CTPS / Série :"), {0, 16, 62, 0})
                  << Elemento::campo(QStringLiteral("ctps"), {63, 16, w - 63, 0})
                  << Elemento::texto(QStringLiteral("ciente da empresa: _____ / _____ / ________"),
                                     {0, 28, w, 0})
                  << Elemento::linha({meio - 45, 48}, {meio + 45, 48})
                  << Elemento::texto(QStringLiteral("ass. empregador"), {meio - 45, 49, 90, 0})
                         .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter));
    return rel;
}

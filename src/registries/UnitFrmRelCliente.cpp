#include "registries/UnitFrmRelCliente.h"

#include "registries/ConsultaF10.h"

#include <QCheckBox>

TFrmRelCliente::TFrmRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado)
    : FormaRelCadastro(pai, ctx, codigoMostrado) {
    setObjectName(QStringLiteral("FrmRelCliente"));
    setWindowTitle(QStringLiteral("Relatório - Cliente"));
}

void TFrmRelCliente::ok() {
    if (chExcel->isChecked()) {
        geraPlanilha(TitulosPlanilhaClientes(), PlanilhaClientes());
        return;
    }
    const LayoutCadastro layout = layoutEscolhido();
    if (layout == LayoutCadastro::Ficha) {
        const int codigo = *CodigoMostrado(codigoMostrado());
        imprime(DefinicaoFichaCadastro(QStringLiteral("Ficha - Seguradora")).monta(FichaCliente(codigo)));
        return;
    }
    if (!Relatorio::confereTamanho(ContaClientes(), this))
        return;
    const QString titulo = QStringLiteral("Relatório de Clientes");
    const Relatorio::Definicao def = layout == LayoutCadastro::Analitico
                                         ? DefinicaoAnaliticoCadastro(titulo, false)
                                         : DefinicaoSinteticoCadastro(titulo, false);
    imprime(def.monta(ListaClientes()));
}

void AbreRelCliente(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado) {
    TFrmRelCliente form(pai, ctx, codigoMostrado);
    ExecutaConsulta(form);
}

/*
 * Builds the main window's menu bar from a flat list of items and runs each menu action through an
 * access check before opening anything. ItensMenuPrincipal returns the list in order: each Menu
 * item opens a submenu that a later FimMenu closes, and separators and entries fall into the
 * innermost submenu still open. The MenuPrincipal constructor walks that list once with a stack of
 * open submenus, creating menus, separators and actions, and connects each action to executa by
 * the entry's name. On a trigger, executa finds the entry in its stored copy of the list, tests
 * the session's user against the entry's rule, and calls the entry's opening only when access is
 * permitted. defineAbertura lets other code give an entry its opening after the menu exists.
 */
#include "callcenter/UnitFrmCallCenterABC.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "callcenter/UnitFrmCallCenterCons.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "commissions/UnitFrmAlterarComissoes.h"
#include "commissions/UnitFrmBaixarParcAut.h"
#include "commissions/UnitFrmBaixarParcManual.h"
#include "commissions/UnitFrmBaixarQualicorp.h"
#include "commissions/UnitFrmBaseImperat.h"
#include "commissions/UnitFrmComPersonal.h"
#include "commissions/UnitFrmComSeguradoraCorretora.h"
#include "commissions/UnitFrmContaVendedor.h"
#include "commissions/UnitFrmDebitoVendedores.h"
#include "commissions/UnitFrmPgtoVendedores.h"
#include "commissions/UnitFrmPgtoVendedoresProd.h"
#include "data/Sql.h"
#include "ledger/UnitFrmCentroCusto.h"
#include "ledger/UnitFrmContasCorrentes.h"
#include "ledger/UnitFrmFinanceiro.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "ledger/UnitFrmResumoGerenciais.h"
#include "payables/UnitFrmPagar.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/UnitFrmComissaoAutoRE.h"
#include "production/individual_auto/UnitFrmComissaoInd.h"
#include "production/individual_auto/UnitFrmControlPropostas.h"
#include "production/individual_auto/UnitFrmCurvaABCAuto.h"
#include "production/individual_auto/UnitFrmCurvaABCInd.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/individual_auto/UnitFrmPlanoSaudeIndRel.h"
#include "production/individual_auto/UnitFrmProducao.h"
#include "production/individual_auto/UnitFrmProducaoConfRel.h"
#include "production/individual_auto/UnitFrmProducaoGeralRel.h"
#include "production/individual_auto/UnitFrmSegurosAutoRel.h"
#include "production/pme/UnitFrmComissaoPME.h"
#include "production/pme/UnitFrmComissaoPMECampan.h"
#include "production/pme/UnitFrmCurvaABCPME.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "production/pme/UnitFrmPMEInadimp.h"
#include "production/pme/UnitFrmPMEMesAno.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/UnitFrmPlanoSaudeEmpRel.h"
#include "production/pme/UnitFrmRelPMEVidasSeg.h"
#include "receivables/UnitFrmDocVencVend.h"
#include "receivables/UnitFrmReceber.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmConsSegurado.h"
#include "registries/UnitFrmEmpresas.h"
#include "registries/UnitFrmMetas.h"
#include "registries/UnitFrmProdutos.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "shell/ImportacoesMenu.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmAlterarSenha.h"
#include "shell/UnitFrmBemVindo.h"
#include "shell/UnitFrmParametros.h"
#include "shell/UnitFrmPrincipal.h"
#include "shell/UnitFrmRastro.h"
#include "ui/AcessoTela.h"
#include "ui/Conexao.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using Tipo = ItemMenu::Tipo;

// Opens a submenu under this object name and caption; entries that follow go into it until the
// matching fim().
ItemMenu menu(const char* nome, const char* texto) {
    ItemMenu i;
    i.tipo = Tipo::Menu;
    i.nome = QLatin1String(nome);
    i.texto = QString::fromUtf8(texto);
    return i;
}

// Closes the innermost open submenu; the constructor pops its stack here, so each fim() must
// follow an earlier menu().
ItemMenu fim() {
    ItemMenu i;
    i.tipo = Tipo::FimMenu;
    return i;
}

// A separator in the current submenu; with oculto the constructor makes it both invisible and
// disabled.
ItemMenu separador(bool oculto = false) {
    ItemMenu i;
    i.tipo = Tipo::Separador;
    i.oculto = oculto;
    return i;
}

// An action with its access rule; with the default empty abre the constructor leaves it disabled
// until defineAbertura supplies an opening.
ItemMenu entrada(const char* nome, const char* texto, RegraAcesso regra, AberturaMenu abre = {}) {
    ItemMenu i;
    i.tipo = Tipo::Entrada;
    i.nome = QLatin1String(nome);
    i.texto = QString::fromUtf8(texto);
    i.regra = regra;
    i.abre = std::move(abre);
    return i;
}

// Marks an entry hidden, which keeps its action invisible and disabled even when it has an
// opening.
ItemMenu oculta(ItemMenu i) {
    i.oculto = true;
    return i;
}

// Tests, as the entries name them.
RegraAcesso livre() {
    return {Regra::Livre};
}
RegraAcesso nao0(const char* area) {
    return {Regra::Nao0, area};
}
RegraAcesso algumaNao0(const char* a, const char* b) {
    return {Regra::AlgumaNao0, a, b};
}
RegraAcesso cinco(const char* area) {
    return {Regra::Cinco, area};
}
RegraAcesso cincoSilencioso(const char* area) {
    return {Regra::CincoSilencioso, area};
}
RegraAcesso tresOuCinco(const char* area) {
    return {Regra::TresOuCinco, area};
}
RegraAcesso usuarioListado(const char* area) {
    return {Regra::UsuarioListado, area};
}

// The people registry in one of its three modes (caption, search rules and level area).
AberturaMenu abreCadFornecedores(ModoCadastro modo) {
    // modo is captured by value, so the three entries built here (producers, employees, suppliers)
    // each keep their own mode on the same form type.
    return abreForm<TFrmCadFornecedores>([modo](TFrmCadFornecedores& f) { f.defineModo(modo); });
}

} // namespace

// The main menu, in order. An entry whose form exists gets its opening as the fourth value, e.g.
//     entrada("Administradoras1", "Administradoras", nao0(Acesso::Cadastro),
//     abreForm<TFrmAdministradoras>()),
// (with the form's header included above); entries without one stay disabled. Notes in brackets say
// what an opening must set before showing.
std::vector<ItemMenu> ItensMenuPrincipal() {
    using namespace Acesso;
    // The order of this list is the structure of the menu: the constructor reads it top to bottom,
    // so every menu() needs a later fim() and nested submenus close innermost first. For example,
    // Produção opens "Plano de Saúde - Empresarial", which its first fim() closes; its last two
    // fim() calls close the inner Relatórios submenu and then Produção itself. Separators must sit
    // inside some submenu, since the constructor adds them to the innermost one. Sair comes after
    // every fim(), so it lands on the bar itself. The object names are also the keys that executa,
    // item and defineAbertura look up.
    return {
        menu("Cadastro1", "Cadastro"),
        entrada("Administradoras1", "Administradoras", nao0(Cadastro), abreForm<TFrmAdministradoras>()),
        entrada("Clientes1", "Clientes/Seguradoras", algumaNao0(Tabelas, Cadastro), abreForm<TFrmClientes>()),
        entrada("Entidades1", "Entidades", nao0(Cadastro), abreForm<TFrmEntidades>()),
        entrada("Fornecedores1", "Produtores/Vendedores", algumaNao0(Tabelas, Cadastro),
                abreCadFornecedores(ModoCadastro::Produtores)),
        entrada("MatrizFiliais1", "Matriz/Filiais", nao0(Tabelas), abreForm<TFrmEmpresas>()),
        entrada("Produtos1", "Produtos", nao0(Tabelas), abreForm<TFrmProdutos>()),
        entrada("Regies1", "Regiões", nao0(Cadastro), abreForm<TFrmRegioes>()),
        entrada("StatusPropostas1", "Status Propostas", nao0(Cadastro), abreForm<TFrmStatusProp>()),
        separador(),
        entrada("Usurios1", "Usuários", nao0(Usuarios), abreForm<TFrmCadUsuarios>()),
        entrada("Parmetros1", "Parâmetros", nao0(Parametros), abreForm<TFrmParametros>()),
        fim(),

        menu("Produo1", "Produção"),
        entrada("ControledePropostas1", "Controle de Propostas", nao0(Producao),
                abreForm<TFrmControlPropostas>()),
        menu("PlanodeSadeEmpresarial1", "Plano de Saúde - Empresarial"),
        entrada("Cadastro2", "Cadastro - PME", nao0(Pme), abreForm<TFrmPlanoSaudeEmp>()),
        entrada("Relatrios3", "Relatório - PME", nao0(Pme), abreForm<TFrmPlanoSaudeEmpRel>()),
        entrada("RelatriodeComissoIndividualAdeso1", "Relatório de Comissão PME", nao0(Pme),
                abreForm<TFrmComissaoPME>()),
        entrada("RelatriodeComissoPMECampanha1", "Relatório de Comissão PME (Campanha)", nao0(Pme),
                abreForm<TFrmComissaoPMECampan>()),
        entrada("RelatrioCurva1", "Relatório - Curva ABC PME", nao0(Pme), abreForm<TFrmCurvaABCPME>()),
        entrada("RelatrioInadimplnciaPME1", "Relatório - Inadimplência PME", nao0(Pme),
                abreForm<TFrmPMEInadimp>()),
        entrada("RelatrioPMEVidasporSeguradora1", "Relatório de Vidas por Seguradora PME", nao0(Pme),
                abreForm<TFrmRelPMEVidasSeg>()),
        entrada("RelatriodeProduoPMEMsAno1", "Relatório de Produção PME (Mês/Ano)", nao0(Pme),
                abreForm<TFrmPMEMesAno>()),
        separador(true),
        oculta(entrada("AtualizarAplicesEmpresarial1", "Importar - Apólices - PME", nao0(Producao))),
        fim(),
        menu("PlanodeSadeIndividualAdeso1", "Plano de Saúde - Individual/Adesão"),
        entrada("CadastroIndividual1", "Cadastro - Individual/Adesão", nao0(Individual),
                abreForm<TFrmPlanoSaudeInd>()),
        entrada("RelatrioIndividual1", "Relatório - Individual/Adesão", nao0(Individual),
                abreForm<TFrmPlanoSaudeIndRel>()),
        entrada("RelatriodeComissoAutoREConsrcio1", "Relatório de Comissão Individual/Adesão",
                nao0(Individual), abreForm<TFrmComissaoInd>()),
        entrada("RelatrioCurvaABCPME1", "Relatório - Curva ABC Individual/Adesão", nao0(Individual),
                abreForm<TFrmCurvaABCInd>()),
        fim(),
        menu("SeguroAutoREConsrcioVidas1", "Seguro Auto/RE/Consórcio/Vidas"),
        entrada("CadastroAuto1", "Cadastro - Auto/RE/Consórcio/Vidas", nao0(Auto), abreForm<TFrmProducao>()),
        entrada("ClientesSegurosAuto1", "Clientes Seguros Auto", nao0(Auto), abreForm<TFrmClientesAuto>()),
        separador(),
        entrada("RelatrioAuto1", "Relatório de Produção Auto/RE/Consórcio/Vidas", nao0(Auto),
                abreForm<TFrmSegurosAutoRel>()),
        entrada("RelatriodeComissoAutoRE1", "Relatório de Comissão Auto/RE/Consórcio/Vidas", nao0(Auto),
                abreForm<TFrmComissaoAutoRE>()),
        entrada("RelatrioCurvaABCIndividualAdeso1", "Relatório - Curva ABC Auto/RE/Consórcio/Vidas",
                nao0(Auto), abreForm<TFrmCurvaABCAuto>()),
        fim(),
        separador(),
        entrada("ConsultarSeguradoTerceiro1", "Consultar Segurado/Terceiro", nao0(Producao),
                abreForm<TFrmConsSegurado>()),
        separador(),
        entrada("Metas1", "Metas", nao0(Producao), abreForm<TfrmMetas>()),
        entrada("CanaldasVendas1", "Canal das Vendas", nao0(Producao), abreForm<TFrmCanalVendas>()),
        entrada("OrigemdeVendas1", "Origem das Vendas", nao0(Producao), abreForm<TFrmOrigemVendas>()),
        separador(),
        menu("Relatrios1", "Relatórios"),
        entrada("ProduoGeral1", "Produção Geral", nao0(Producao), abreForm<TFrmProducaoGeralRel>()),
        entrada("ProduoConfirmao1", "Produção/Confirmação", nao0(Producao), abreForm<TFrmProducaoConfRel>()),
        fim(),
        fim(),

        menu("PsVenda1", "Pós-Venda"),
        entrada("InclusoExclusodeVida1", "Inclusão / Exclusão de Vida", nao0(PosVenda),
                abreForm<TFrmIncExcVidas>()),
        entrada("DocumentosaReceber2", "Documentos a Receber", nao0(PosVenda), abreForm<TFrmReceber>()),
        fim(),

        menu("Movimentao1", "Movimentação"),
        entrada("ContadoVendedor1", "Conta do Vendedor", cincoSilencioso(Movimentacao),
                abreForm<TFrmContaVendedor>()),
        separador(),
        entrada("AlterarComisses1", "Alterar Comissões", cincoSilencioso(Movimentacao),
                abreForm<TFrmAlterarComissoes>()),
        entrada("BaixarExtratodeComisses1", "Baixar Extrato de Comissões", cincoSilencioso(Movimentacao),
                abreForm<TFrmBaixarParcAut>()),
        entrada("BaixarExtratodeComissesQualicorp1", "Baixar Extrato de Comissões - Qualicorp",
                nao0(Individual), abreForm<TFrmBaixarQualicorp>()),
        entrada("BaixarParcelaManualmente1", "Baixar/Antecipar Parcela Manualmente",
                cincoSilencioso(Movimentacao), abreForm<TFrmBaixarParcManual>()),
        entrada("ComissodeSeguradoraCorretora1", "Comissão de Seguradora/Corretora",
                cincoSilencioso(Movimentacao), abreForm<TFrmComSeguradoraCorretora>()),
        entrada("ComissionamentoPersonalizado1", "Comissionamento Personalizado",
                cincoSilencioso(Movimentacao), abreForm<TFrmComPersonal>()),
        separador(),
        menu("Relatrios2", "Relatórios"),
        entrada("DbitodosVendedores1", "Débito dos Produtores", cincoSilencioso(Movimentacao),
                abreForm<TFrmDebitoVendedores>()),
        entrada("PagamentoVendedores1", "Pagamento dos Produtores", nao0(Movimentacao),
                abreForm<TFrmPgtoVendedores>()),
        entrada("PagamentodosProdutoresporProduto1", "Pagamento dos Produtores por Produto",
                nao0(Movimentacao), abreForm<TFrmPgtoVendedoresProd>()),
        fim(),
        fim(),

        menu("RecursosHumanos1", "Recursos Humanos"),
        entrada("Funcionrios1", "Funcionários", nao0(Rh), abreCadFornecedores(ModoCadastro::Funcionarios)),
        fim(),

        menu("Financeiro1", "Financeiro"),
        entrada("DocumentosaReceber1", "Documentos a Receber", nao0(Financeiro), abreForm<TFrmReceber>()),
        entrada("DocumentosaPagar1", "Documentos a Pagar", nao0(Financeiro), abreForm<TFrmPagar>()),
        entrada("FluxodeCaixa1", "Fluxo de Caixa", nao0(Financeiro), abreForm<TFrmFinanceiro>()),
        entrada("Fornecedores2", "Fornecedores", nao0(Financeiro),
                abreCadFornecedores(ModoCadastro::Fornecedores)),
        entrada("PlanodeContas1", "Plano de Contas", nao0(Financeiro), abreForm<TFrmPlanoContas>()),
        entrada("ContasCorrente1", "Contas Corrente", nao0(Financeiro), abreForm<TFrmContasCorrentes>()),
        entrada("CentrodeCusto1", "Centro de Custo", nao0(Financeiro), abreForm<TFrmCentroCusto>()),
        separador(),
        menu("Relatrios4", "Relatórios"),
        entrada("DocumentosVencidosporVendedor1", "Documentos Vencidos por Vendedor", nao0(Financeiro),
                abreForm<TFrmDocVencVend>()),
        entrada("ResumoFinanceiro1", "Resumo Financeiro", nao0(Financeiro), abreForm<TFrmResumoGerenciais>()),
        fim(),
        menu("Importar1", "Importar"),
        // The imports and the branch-linking batch run inside the main window.
        entrada("Adiantamentos1", "Adiantamentos", nao0(Financeiro), abreImportaAdiantamentos()),
        entrada("Fornecedores3", "Fornecedores", nao0(Financeiro), abreImportaFornecedores()),
        entrada("PlanodeContas2", "Plano de Contas", nao0(Financeiro), abreImportaPlanoContas()),
        entrada("Pagamentos1", "Pagamentos", usuarioListado(Financeiro), abreImportaPagamentos()),
        separador(),
        entrada("BaseImperatriz1", "Base Imperatriz", nao0(Financeiro), abreForm<TFrmBaseImperat>()),
        fim(),
        separador(),
        entrada("VincularFilaisdasPropostasaoDocaReceber1", "Vincular Filais das Propostas ao Doc. a Receber",
                nao0(Financeiro), abreVinculaFiliais()),
        fim(),

        menu("CallCenter1", "Call Center"),
        menu("Atendimentos1", "Atendimentos"),
        entrada("Cadastrar1", "Cadastrar", nao0(CallCenter), abreForm<TFrmCallCenterAtend>()),
        entrada("Consultar1", "Consultar", tresOuCinco(CallCenter), abreForm<TFrmCallCenterCons>()),
        fim(),
        entrada("GerarComissoCallCenter1", "Gerar Comissão", cinco(CallCenter),
                abreForm<TFrmComCallCenter>()),
        entrada("MetasCallCenter1", "Metas", cinco(CallCenter), abreForm<TFrmMetasCallCenter>()),
        entrada("iposdeSolicitao1", "Tipos de Solicitação", cinco(CallCenter), abreForm<TFrmTipoSolCall>()),
        separador(),
        menu("Relatrios5", "Relatórios"),
        entrada("CurvaABCCallCenter1", "Curva ABC", cinco(CallCenter), abreForm<TFrmCallCenterABC>()),
        entrada("GrficoporOrigem1", "Gráfico por Origem", cinco(CallCenter),
                abreForm<TFrmCallCenterGrafco>()),
        fim(),
        fim(),

        menu("Ferramentas1", "Ferramentas"),
        entrada("AlterarSenha1", "Alterar Senha", livre(), abreForm<TFrmAlterarSenha>()),
        entrada("Auditoria1", "Auditoria", cinco(Usuarios), abreForm<TFrmRastro>()),
        separador(),
        entrada("ConectaraoServidor1", "Conectar ao Servidor", livre(),
                [](TFrmPrincipal& janela) { ReconectaBanco(&janela); }),
        fim(),

        entrada("Sair1", "Sair", livre(), [](TFrmPrincipal& janela) { janela.close(); }),
    };
}

// The menu is a QObject child of the window, so the window owns it; m_itens is filled before the
// loop so the actions can be resolved later by name.
MenuPrincipal::MenuPrincipal(TFrmPrincipal& janela)
    : QObject(&janela), m_janela(janela), m_itens(ItensMenuPrincipal()) {
    // de() finds the menu again by this name among the window's direct children.
    setObjectName(QStringLiteral("MenuPrincipal"));
    QMenuBar* barra = janela.menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    // The submenus still open, innermost last; when it is empty, menus and entries go straight
    // onto the menu bar.
    std::vector<QMenu*> pilha;
    // Numbers separators in list order, so the first becomes N1, the second N2.
    int separadores = 0;
    for (const ItemMenu& i : m_itens) {
        switch (i.tipo) {
        case Tipo::Menu: {
            // A submenu opened at top level becomes a bar menu; one opened inside another nests
            // under the innermost open submenu.
            QMenu* m = pilha.empty() ? barra->addMenu(i.texto) : pilha.back()->addMenu(i.texto);
            m->setObjectName(i.nome);
            // The submenu's own action gets the name with an "Acao" suffix, so its name differs
            // from the submenu's.
            m->menuAction()->setObjectName(i.nome + QStringLiteral("Acao"));
            pilha.push_back(m);
            break;
        }
        case Tipo::FimMenu:
            // The list must keep menus and fims balanced: pop_back on an empty stack is undefined.
            pilha.pop_back();
            break;
        case Tipo::Separador: {
            // A separator needs an open submenu; back() on an empty stack is undefined, so the
            // list puts none at top level.
            QAction* s = pilha.back()->addSeparator();
            s->setObjectName(QStringLiteral("N%1").arg(++separadores));
            // A hidden separator is both invisible and disabled, as with separador(true) before
            // the hidden PME import entry.
            if (i.oculto) {
                s->setVisible(false);
                s->setEnabled(false);
            }
            break;
        }
        case Tipo::Entrada: {
            QAction* a = pilha.empty() ? barra->addAction(i.texto) : pilha.back()->addAction(i.texto);
            a->setObjectName(i.nome);
            // Enabled only when the entry is not hidden and has an opening;
            // AtualizarAplicesEmpresarial1, hidden and with none, ends up invisible and disabled.
            a->setEnabled(!i.oculto && bool(i.abre));
            a->setVisible(!i.oculto);
            // The lambda captures the name, not the item, and executa looks the entry up when
            // triggered, so an opening set later by defineAbertura is the one that runs.
            const QString nome = i.nome;
            connect(a, &QAction::triggered, this, [this, nome] { executa(nome); });
            break;
        }
        }
    }
}

// Returns null when montaMenu has not run; only direct children are searched, by the name the
// constructor sets.
MenuPrincipal* MenuPrincipal::de(const TFrmPrincipal& janela) {
    return janela.findChild<MenuPrincipal*>(QStringLiteral("MenuPrincipal"), Qt::FindDirectChildrenOnly);
}

// Searches the whole window tree for an action with this object name; null when none exists.
QAction* MenuPrincipal::acao(const QString& nome) const {
    return m_janela.findChild<QAction*>(nome);
}

// Only entries match, so the name of a submenu or separator returns null, as does an unknown name;
// with repeated names the first entry in list order wins.
const ItemMenu* MenuPrincipal::item(const QString& nome) const {
    for (const ItemMenu& i : m_itens)
        if (i.tipo == Tipo::Entrada && i.nome == nome)
            return &i;
    return nullptr;
}

// Gives the named entry its opening and recomputes the enabled state the same way the constructor
// did, so a hidden entry stays disabled even with an opening; an unknown name changes nothing.
void MenuPrincipal::defineAbertura(const QString& nome, AberturaMenu abre) {
    for (ItemMenu& i : m_itens)
        if (i.tipo == Tipo::Entrada && i.nome == nome) {
            i.abre = std::move(abre);
            if (QAction* a = acao(nome))
                a->setEnabled(!i.oculto && bool(i.abre));
        }
}

// An unknown name returns Recusado without showing any message.
ResultadoAcesso MenuPrincipal::executa(const QString& nome) {
    const ItemMenu* i = item(nome);
    if (!i)
        return ResultadoAcesso::Recusado;
    // The opening is copied first, so the call below runs from a local copy rather than from the
    // item stored in m_itens.
    const AberturaMenu abre = i->abre; // the opening may rebuild nothing, but keep our own copy
    // The check and the opening run through ExecutaSlotOu, with Recusado given as its fallback
    // result.
    return ExecutaSlotOu(&m_janela, ResultadoAcesso::Recusado, [&] {
        // The rule is tested against the session's user at the moment of the click, not when the
        // menu was built, so a later change of user needs no rebuilt menu.
        const ResultadoAcesso r = VerificaAcesso(m_janela.contexto().usuario(), i->regra);
        // Only Recusado shows the refusal message; Permitido opens when there is an opening; any
        // other result does nothing here and is just returned to the caller.
        if (r == ResultadoAcesso::Recusado)
            MostraAcessoNegado(&m_janela);
        else if (r == ResultadoAcesso::Permitido && abre)
            abre(m_janela);
        return r;
    });
}

// The constructor parents the menu to this window, so the window owns the object made here, and
// MenuPrincipal::de finds it later.
void TFrmPrincipal::montaMenu() {
    new MenuPrincipal(*this);
}

// Shows the login dialog modally; if the user did not get in, the program is told to end and false
// is returned, so the caller must stop there.
bool TFrmPrincipal::executaLogin() {
    TFrmBemVindo login(this, contexto());
    login.exec();
    if (login.entrou())
        return true;
    encerraPrograma();
    return false;
}

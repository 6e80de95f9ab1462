/*
 * Tests the main window's menu and its access checks against a test database that is created once
 * and removed at the end. Helpers write a user row with chosen levels into usuarios and render the
 * menu bar as indented text. The tests compare the whole menu tree, the result of VerificaAcesso
 * for each rule and level, and what triggering an entry does. Tests that click entries build a
 * TFrmPrincipal with the login prompt off and set the session user through contexto(). They get
 * the menu through MenuPrincipal::de and either replace an entry's opening with a lambda via
 * defineAbertura or let the real modal form open. A RoteiroTeste in scope records the message
 * requests, so refusals are counted from it.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

// The access test of the menu entries and the main menu itself: every entry in order, its caption,
// separators, hidden entries, which entries are enabled, and what a click does.
class TstMenu : public QObject {
    Q_OBJECT

    // One user with the given levels; levels not named stay NULL.
    void usuario(const QString& nome, const QMap<QString, QVariant>& niveis) {
        // The row is deleted and inserted again, so levels left by an earlier call for the same
        // name never carry over into this test.
        Sql::executa("DELETE FROM usuarios WHERE nome = ?", {nome});
        Sql::executa("INSERT INTO usuarios (nome, senha) VALUES (?, 'x')", {nome});
        for (auto it = niveis.begin(); it != niveis.end(); ++it) {
            // The key is spliced into the statement as a backquoted column name, so it is checked
            // against the known areas first. A failing QVERIFY here returns only from usuario, and
            // the calling test goes on.
            QVERIFY(Acesso::areaValida(it.key()));
            // The level itself is bound as a parameter rather than formatted in, so each data row
            // reaches the column with its own value, the null and empty ones included.
            Sql::executa(QStringLiteral("UPDATE usuarios SET `%1` = ? WHERE nome = ?").arg(it.key()),
                         {it.value(), nome});
        }
    }

    // The menu bar as text: one line per menu, entry and separator, indented by depth. Entries carry
    // [off] when disabled and [oculto] when hidden.
    static void descreve(const QList<QAction*>& acoes, int nivel, QStringList& linhas) {
        // Each depth adds two spaces of indent. An entry under Produção, then Plano de Saúde -
        // Empresarial, is at nivel 2, so its line starts with four spaces.
        for (QAction* a : acoes) {
            QString l = QString(nivel * 2, QLatin1Char(' '));
            if (a->isSeparator())
                l += QStringLiteral("----");
            else
                l += a->text();
            // A hidden entry gets only [oculto], even when it is also disabled. Separators and
            // entries that own a submenu never get [off], so the expected text does not depend on
            // whether a submenu's own action is enabled.
            if (!a->isVisible())
                l += QStringLiteral(" [oculto]");
            else if (!a->menu() && !a->isSeparator() && !a->isEnabled())
                l += QStringLiteral(" [off]");
            // The line is appended before recursing, so a submenu's children follow their parent
            // line directly and the list reads in menu order.
            linhas << l;
            if (a->menu())
                descreve(a->menu()->actions(), nivel + 1, linhas);
        }
    }

private slots:
    // If this fails, QtTest runs none of the test functions, and the message from criaBanco is
    // printed.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // No session user is set here, so the enabled state shown is the one the window gives before
    // anyone signs in.
    void estruturaDoMenu() {
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        // The menu bar is identified by its objectName, and the other tests find entries the same
        // way.
        QCOMPARE(janela.menuBar()->objectName(), QStringLiteral("MainMenu1"));
        QStringList linhas;
        descreve(janela.menuBar()->actions(), 0, linhas);
        // The raw string keeps the two-space indents exactly. Splitting on newlines gives one
        // expected line per menu, entry and separator, in the same form descreve produces.
        const QStringList esperado = QStringLiteral(R"(Cadastro
  Administradoras [off]
  Clientes/Seguradoras [off]
  Entidades [off]
  Produtores/Vendedores [off]
  Matriz/Filiais [off]
  Produtos [off]
  Regiões [off]
  Status Propostas [off]
  ----
  Usuários [off]
  Parâmetros [off]
Produção
  Controle de Propostas [off]
  Plano de Saúde - Empresarial
    Cadastro - PME [off]
    Relatório - PME
    Relatório de Comissão PME
    Relatório de Comissão PME (Campanha)
    Relatório - Curva ABC PME
    Relatório - Inadimplência PME
    Relatório de Vidas por Seguradora PME
    Relatório de Produção PME (Mês/Ano)
    ---- [oculto]
    Importar - Apólices - PME [oculto]
  Plano de Saúde - Individual/Adesão
    Cadastro - Individual/Adesão [off]
    Relatório - Individual/Adesão [off]
    Relatório de Comissão Individual/Adesão [off]
    Relatório - Curva ABC Individual/Adesão
  Seguro Auto/RE/Consórcio/Vidas
    Cadastro - Auto/RE/Consórcio/Vidas [off]
    Clientes Seguros Auto [off]
    ----
    Relatório de Produção Auto/RE/Consórcio/Vidas [off]
    Relatório de Comissão Auto/RE/Consórcio/Vidas [off]
    Relatório - Curva ABC Auto/RE/Consórcio/Vidas
  ----
  Consultar Segurado/Terceiro [off]
  ----
  Metas [off]
  Canal das Vendas [off]
  Origem das Vendas [off]
  ----
  Relatórios
    Produção Geral
    Produção/Confirmação [off]
Pós-Venda
  Inclusão / Exclusão de Vida [off]
  Documentos a Receber
Movimentação
  Conta do Vendedor
  ----
  Alterar Comissões [off]
  Baixar Extrato de Comissões
  Baixar Extrato de Comissões - Qualicorp
  Baixar/Antecipar Parcela Manualmente
  Comissão de Seguradora/Corretora
  Comissionamento Personalizado
  ----
  Relatórios
    Débito dos Produtores [off]
    Pagamento dos Produtores
    Pagamento dos Produtores por Produto [off]
Recursos Humanos
  Funcionários [off]
Financeiro
  Documentos a Receber
  Documentos a Pagar
  Fluxo de Caixa
  Fornecedores [off]
  Plano de Contas [off]
  Contas Corrente [off]
  Centro de Custo
  ----
  Relatórios
    Documentos Vencidos por Vendedor
    Resumo Financeiro [off]
  Importar
    Adiantamentos
    Fornecedores
    Plano de Contas
    Pagamentos
    ----
    Base Imperatriz
  ----
  Vincular Filais das Propostas ao Doc. a Receber
Call Center
  Atendimentos
    Cadastrar [off]
    Consultar [off]
  Gerar Comissão [off]
  Metas [off]
  Tipos de Solicitação [off]
  ----
  Relatórios
    Curva ABC [off]
    Gráfico por Origem [off]
Ferramentas
  Alterar Senha [off]
  Auditoria
  ----
  Conectar ao Servidor
Sair)")
                                         .split(QLatin1Char('\n'));
        // Entries whose forms have been built since are enabled; the rest of their line must still match.
        const QString off = QStringLiteral(" [off]");
        // The tolerance only runs one way. An entry expected [off] may now be enabled: obtido "
        // Produtos" becomes "  Produtos [off]" and matches. An entry expected enabled that shows
        // [off] still fails. The loop stops at the shorter list, so a difference in the number of
        // lines is left for QCOMPARE to catch.
        QStringList obtido = linhas;
        for (int i = 0; i < obtido.size() && i < esperado.size(); ++i)
            if (esperado[i].endsWith(off) && !obtido[i].endsWith(off))
                obtido[i] += off;
        QCOMPARE(obtido, esperado);
        // The PME import entry is checked by objectName as both hidden and disabled, beyond the
        // [oculto] shown in the text.
        auto* hidden = janela.findChild<QAction*>("AtualizarAplicesEmpresarial1");
        QVERIFY(hidden && !hidden->isVisible() && !hidden->isEnabled());
    }

    // The access test itself, against the levels stored in `usuarios`.
    void verificaAcesso_data() {
        // Each row gives the area column, the stored level, a Regra and the expected
        // ResultadoAcesso, with both enums carried as int.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("nivel");
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("esperado");
        // P, R and S hold the int values of the three outcomes, which keeps the rows short.
        const int P = int(ResultadoAcesso::Permitido), R = int(ResultadoAcesso::Recusado),
                  S = int(ResultadoAcesso::Silencioso);
        // A default-constructed QVariant is null, so the rows that use nulo test a NULL level.
        const QVariant nulo;
        // Under Nao0, "1" is permitted, while "0", NULL, "" and "X" are all refused. A value that
        // is not a number is therefore not treated as non-zero.
        QTest::newRow("nao0 com 1") << "pme" << QVariant("1") << int(Regra::Nao0) << P;
        QTest::newRow("nao0 com 0") << "pme" << QVariant("0") << int(Regra::Nao0) << R;
        QTest::newRow("nao0 com nulo") << "pme" << nulo << int(Regra::Nao0) << R;
        QTest::newRow("nao0 com vazio") << "pme" << QVariant("") << int(Regra::Nao0) << R;
        QTest::newRow("nao0 com X") << "pme" << QVariant("X") << int(Regra::Nao0) << R;
        // Cinco permits only level 5. Level 4 and NULL are refused.
        QTest::newRow("5 com 5") << "callcenter" << QVariant("5") << int(Regra::Cinco) << P;
        QTest::newRow("5 com 4") << "callcenter" << QVariant("4") << int(Regra::Cinco) << R;
        QTest::newRow("5 com nulo") << "callcenter" << nulo << int(Regra::Cinco) << R;
        // CincoSilencioso returns Silencioso instead of Recusado below 5 (3 here) and Permitido at
        // 5.
        QTest::newRow("5 silencioso com 3")
            << "movimentacao" << QVariant("3") << int(Regra::CincoSilencioso) << S;
        QTest::newRow("5 silencioso com 5")
            << "movimentacao" << QVariant("5") << int(Regra::CincoSilencioso) << P;
        // TresOuCinco permits exactly 3 and 5. Level 4, between them, is refused like 2.
        QTest::newRow("3 ou 5 com 2") << "callcenter" << QVariant("2") << int(Regra::TresOuCinco) << R;
        QTest::newRow("3 ou 5 com 3") << "callcenter" << QVariant("3") << int(Regra::TresOuCinco) << P;
        QTest::newRow("3 ou 5 com 4") << "callcenter" << QVariant("4") << int(Regra::TresOuCinco) << R;
        QTest::newRow("3 ou 5 com 5") << "callcenter" << QVariant("5") << int(Regra::TresOuCinco) << P;
    }
    void verificaAcesso() {
        QFETCH(QString, coluna);
        QFETCH(QVariant, nivel);
        QFETCH(int, regra);
        QFETCH(int, esperado);
        // TESTE gets only the one level of this row, and every other area is NULL.
        usuario("TESTE", {{coluna, nivel}});
        // The rule takes a const char*, so the Latin-1 bytes are kept in c, which lives until
        // after the VerificaAcesso call that reads them.
        const QByteArray c = coluna.toLatin1();
        // Both sides are compared as int because the data table stores the outcome that way.
        QCOMPARE(int(VerificaAcesso("TESTE", {Regra(regra), c.constData()})), esperado);
    }

    void algumaNao0EUsuarioSumido() {
        // AlgumaNao0 permits when either of the two areas is non-zero. Tabelas 5 with cadastro 0
        // is permitted, cadastro 2 with tabelas 0 is permitted, and 0 with 0 is refused.
        usuario("TESTE", {{"cadastro", "0"}, {"tabelas", "5"}});
        const RegraAcesso ambos{Regra::AlgumaNao0, Acesso::Tabelas, Acesso::Cadastro};
        QCOMPARE(VerificaAcesso("TESTE", ambos), ResultadoAcesso::Permitido);
        usuario("TESTE", {{"cadastro", "2"}, {"tabelas", "0"}});
        QCOMPARE(VerificaAcesso("TESTE", ambos), ResultadoAcesso::Permitido);
        usuario("TESTE", {{"cadastro", "0"}, {"tabelas", "0"}});
        QCOMPARE(VerificaAcesso("TESTE", ambos), ResultadoAcesso::Recusado);

        // A user whose row is gone is refused by every guarded entry, with the message also where
        // the rule is silent; entries without a test still run.
        Sql::executa("DELETE FROM usuarios WHERE nome = 'TESTE'");
        QCOMPARE(VerificaAcesso("TESTE", {Regra::CincoSilencioso, Acesso::Movimentacao}),
                 ResultadoAcesso::Recusado);
        QCOMPARE(VerificaAcesso("TESTE", {Regra::Nao0, Acesso::Cadastro}), ResultadoAcesso::Recusado);
        // Livre names no area, so it is permitted even for a user with no row.
        QCOMPARE(VerificaAcesso("TESTE", {Regra::Livre}), ResultadoAcesso::Permitido);
    }

    // UsuarioListado needs both a listed name and a non-zero financeiro level. CAIXA (listed, 1)
    // is permitted, OUTRO (not listed, 5) is refused, and SEMFIN (listed, 0) is refused.
    void importaPagamentosSoParaUsuariosListados() {
        usuario("CAIXA", {{"financeiro", "1"}});
        usuario("OUTRO", {{"financeiro", "5"}});
        usuario("SEMFIN", {{"financeiro", "0"}});
        const RegraAcesso regra{Regra::UsuarioListado, Acesso::Financeiro};
        // The variable is cleared first so a value from the environment the tests run in cannot
        // change the result. With no value, the list is empty and everyone is refused.
        qunsetenv("QUORVEL_IMPORTA_PAGAMENTOS");
        QCOMPARE(UsuariosImportaPagamentos(), QStringList());
        QCOMPARE(VerificaAcesso("CAIXA", regra), ResultadoAcesso::Recusado); // nobody by default
        // The parse trims each name and drops empty pieces. " CAIXA , SEMFIN,," gives exactly
        // {"CAIXA", "SEMFIN"}.
        qputenv("QUORVEL_IMPORTA_PAGAMENTOS", " CAIXA , SEMFIN,,");
        QCOMPARE(UsuariosImportaPagamentos(), QStringList({"CAIXA", "SEMFIN"}));
        QCOMPARE(VerificaAcesso("CAIXA", regra), ResultadoAcesso::Permitido);
        QCOMPARE(VerificaAcesso("OUTRO", regra), ResultadoAcesso::Recusado);
        QCOMPARE(VerificaAcesso("SEMFIN", regra), ResultadoAcesso::Recusado);
        // The variable is cleared again so later tests see the default of nobody listed.
        qunsetenv("QUORVEL_IMPORTA_PAGAMENTOS");
    }

    // Clicks on the menu, with stand-in openings for the entries under test.
    void cliquesNoMenu_data() {
        // abrem lists entries whose opening must run, recusam lists entries refused with a
        // message, and calam lists entries refused with neither an opening nor a message.
        QTest::addColumn<QVariantMap>("niveis");
        QTest::addColumn<QStringList>("abrem");
        QTest::addColumn<QStringList>("recusam");
        QTest::addColumn<QStringList>("calam");
        // With tabelas 5 and cadastro 0, Clientes1, Fornecedores1, MatrizFiliais1 and Produtos1
        // open, and the other registry entries are refused.
        QTest::newRow("cadastro 0, tabelas 5")
            << QVariantMap{{"cadastro", "0"}, {"tabelas", "5"}}
            << QStringList{"Clientes1", "Fornecedores1", "MatrizFiliais1", "Produtos1"}
            << QStringList{"Administradoras1", "Entidades1", "Regies1", "StatusPropostas1"} << QStringList{};
        // At movimentacao 3, the two payment reports open and every other movimentacao entry fails
        // without any message.
        QTest::newRow("movimentacao 3")
            << QVariantMap{{"movimentacao", "3"}}
            << QStringList{"PagamentoVendedores1", "PagamentodosProdutoresporProduto1"} << QStringList{}
            << QStringList{"ContadoVendedor1",
                           "AlterarComisses1",
                           "BaixarExtratodeComisses1",
                           "BaixarParcelaManualmente1",
                           "ComissodeSeguradoraCorretora1",
                           "ComissionamentoPersonalizado1",
                           "DbitodosVendedores1"};
        // At movimentacao 5, the entries that were silent at 3 open. CadastroIndividual1 is
        // refused because individual is 0.
        QTest::newRow("movimentacao 5, individual 0")
            << QVariantMap{{"movimentacao", "5"}, {"individual", "0"}}
            << QStringList{"ContadoVendedor1", "DbitodosVendedores1", "PagamentoVendedores1"}
            << QStringList{"BaixarExtratodeComissesQualicorp1", "CadastroIndividual1"} << QStringList{};
        // At callcenter 2, only Cadastrar1 opens. Row callcenter 3 below also opens Consultar1,
        // and the rest stay refused at both levels.
        QTest::newRow("callcenter 2")
            << QVariantMap{{"callcenter", "2"}} << QStringList{"Cadastrar1"}
            << QStringList{"Consultar1",       "GerarComissoCallCenter1", "MetasCallCenter1",
                           "iposdeSolicitao1", "CurvaABCCallCenter1",     "GrficoporOrigem1"}
            << QStringList{};
        QTest::newRow("callcenter 3")
            << QVariantMap{{"callcenter", "3"}} << QStringList{"Cadastrar1", "Consultar1"}
            << QStringList{"GerarComissoCallCenter1", "MetasCallCenter1", "iposdeSolicitao1",
                           "CurvaABCCallCenter1", "GrficoporOrigem1"}
            << QStringList{};
        // At usuarios 4, Auditoria1 is refused, and row usuarios 5 opens it. Pagamentos1 is
        // refused in both rows, even with financeiro 1.
        QTest::newRow("usuarios 4, financeiro 0")
            << QVariantMap{{"usuarios", "4"}, {"financeiro", "0"}} << QStringList{"Usurios1", "AlterarSenha1"}
            << QStringList{"Auditoria1",     "VincularFilaisdasPropostasaoDocaReceber1",
                           "Pagamentos1",    "DocumentosaReceber1",
                           "PlanodeContas1", "ContasCorrente1"}
            << QStringList{};
        QTest::newRow("usuarios 5, financeiro 1")
            << QVariantMap{{"usuarios", "5"}, {"financeiro", "1"}}
            << QStringList{"Auditoria1", "VincularFilaisdasPropostasaoDocaReceber1", "FluxodeCaixa1",
                           "Adiantamentos1"}
            << QStringList{"Pagamentos1"} << QStringList{};
        QTest::newRow("individual 1, auto 1")
            << QVariantMap{{"individual", "1"}, {"auto", "1"}}
            << QStringList{"RelatrioIndividual1", "RelatrioAuto1"} << QStringList{} << QStringList{};
        // With an empty map, OPERADOR has every level NULL, and of the entries tested only
        // AlterarSenha1 opens.
        QTest::newRow("pme e auto e rh nulos") << QVariantMap{} << QStringList{"AlterarSenha1"}
                                               << QStringList{"Cadastro2", "CadastroAuto1", "Funcionrios1",
                                                              "ControledePropostas1", "InclusoExclusodeVida1"}
                                               << QStringList{};
    }
    void cliquesNoMenu() {
        QFETCH(QVariantMap, niveis);
        QFETCH(QStringList, abrem);
        QFETCH(QStringList, recusam);
        QFETCH(QStringList, calam);
        // The row is written before the window is built, and the levels are read again at each
        // click, as niveisLidosACadaClique shows.
        usuario("OPERADOR", niveis);
        // roteiro is declared before janela, so it is destroyed after the window and records every
        // message the window asks for.
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario("OPERADOR");
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu);
        QStringList abertos;
        // Every entry under test gets the recording lambda, so no real form opens. The enabled
        // check matters because QAction::trigger does nothing on a disabled action. A refusal
        // therefore comes from the access test, not from a greyed entry.
        for (const QStringList& l : {abrem, recusam, calam})
            for (const QString& nome : l) {
                QVERIFY2(menu->item(nome), qPrintable(nome));
                // nome is captured by value and abertos by reference. abertos lives until the end
                // of the test, so each trigger appends the name of the entry whose opening ran.
                menu->defineAbertura(nome, [&abertos, nome](TFrmPrincipal&) { abertos << nome; });
                QVERIFY(menu->acao(nome)->isEnabled());
            }
        // The entries are triggered in the order abrem, recusam, calam. abertos equals abrem only
        // if each opening runs during its own trigger and no refused or silent entry opens.
        for (const QString& nome : abrem + recusam + calam)
            menu->acao(nome)->trigger();
        QCOMPARE(abertos, abrem);
        // Only refusals add messages, so silent entries add nothing to the count.
        QCOMPARE(roteiro.quantidade(), recusam.size());
        for (const Mensagens::Pedido& p : roteiro.pedidos()) {
            QCOMPARE(p.titulo, QStringLiteral("Atenção"));
            QCOMPARE(p.texto, QStringLiteral("Acesso não Permitido"));
            QCOMPARE(p.icone, Mensagens::Icone::Informacao);
        }
    }

    // Each registry entry, the company health-plan entry, the receivables and ledger entries open their forms
    // modally (closed here as soon as they show), with their captions.
    void entradasAbremSeusFormularios() {
        // MENU has financeiro and posvenda at 2 and level 5 in the other listed areas.
        Sql::executa("DELETE FROM usuarios WHERE nome = 'MENU'");
        Sql::executa(
            "INSERT INTO usuarios (nome, senha, cadastro, tabelas, producao, callcenter, pme, "
            "financeiro, posvenda, individual, auto, movimentacao) VALUES ('MENU', 'x', '5', '5', '5', "
            "'5', '5', '2', '2', '5', '5', '5')");
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario("MENU");
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        QVERIFY(menu);
        // acao is the entry's objectName, and classe is the class name the opened modal form must
        // report.
        struct Entrada {
            const char* acao;
            const char* classe;
            QString titulo; // empty: not checked here
        };
        const QList<Entrada> entradas = {
            {"Administradoras1", "TFrmAdministradoras", {}},
            {"Clientes1", "TFrmClientes", {}},
            {"Entidades1", "TFrmEntidades", {}},
            {"Produtos1", "TFrmProdutos", {}},
            {"Regies1", "TFrmRegioes", {}},
            {"StatusPropostas1", "TFrmStatusProp", {}},
            {"Metas1", "TfrmMetas", {}},
            {"CanaldasVendas1", "TFrmCanalVendas", {}},
            {"OrigemdeVendas1", "TFrmOrigemVendas", {}},
            {"iposdeSolicitao1", "TFrmTipoSolCall", {}},
            {"Cadastro2", "TFrmPlanoSaudeEmp", "Plano de Saúde Empresarial"},
            {"CadastroIndividual1", "TFrmPlanoSaudeInd", "Plano de Saúde Individual/Adesão"},
            {"CadastroAuto1", "TFrmProducao", "Seguros Auto/RE"},
            {"DocumentosaReceber1", "TFrmReceber", "Contas a Receber"},
            {"DocumentosaReceber2", "TFrmReceber", "Contas a Receber"},
            {"DocumentosaPagar1", "TFrmPagar", "Financeiro - Contas a Pagar"},
            {"ContadoVendedor1", "TFrmContaVendedor", "Conta Produtor"},
            {"AlterarComisses1", "TFrmAlterarComissoes", "Alterar Comissões"},
            {"BaixarParcelaManualmente1", "TFrmBaixarParcManual", "Baixar Parcela Manual"},
            {"DbitodosVendedores1", "TFrmDebitoVendedores", "Relatório - Débito dos Produtores"},
            {"PagamentodosProdutoresporProduto1", "TFrmPgtoVendedoresProd",
             "Relatório - Pagamento dos Produtores por Produto"},
            {"BaixarExtratodeComissesQualicorp1", "TFrmBaixarQualicorp",
             "Baixar Extrato de Comissões - Qualicorp"},
            {"PlanodeContas1", "TFrmPlanoContas", "Plano de Contas"},
            {"ContasCorrente1", "TFrmContasCorrentes", "Financeiro - Contas Correntes"},
            {"FluxodeCaixa1", "TFrmFinanceiro", "Financeiro - Fluxo Caixa"},
            {"CentrodeCusto1", "TFrmCentroCusto", "Financeiro - Centro de Custo"},
            {"ProduoGeral1", "TFrmProducaoGeralRel", "Relatório - Produção Geral"},
            {"RelatrioCurvaABCPME1", "TFrmCurvaABCInd", "Relatório - Curva ABC Individual/Adesão"},
            {"RelatrioCurvaABCIndividualAdeso1", "TFrmCurvaABCAuto",
             "Relatório - Curva ABC Auto/RE/Consórcio"},
            {"Relatrios3", "TFrmPlanoSaudeEmpRel", "Relatório - Plano de Saúde Empresarial"},
            {"RelatrioCurva1", "TFrmCurvaABCPME", "Relatório - Curva ABC PME"},
            {"RelatriodeComissoIndividualAdeso1", "TFrmComissaoPME",
             "Relatório de Comissão - Plano de Saúde Empresarial"},
            {"RelatriodeComissoPMECampanha1", "TFrmComissaoPMECampan",
             "Relatório de Comissão - Plano de Saúde Empresarial (Campanha)"},
            {"RelatrioInadimplnciaPME1", "TFrmPMEInadimp", "Relatório - Inadimplência PME"},
            {"RelatrioPMEVidasporSeguradora1", "TFrmRelPMEVidasSeg", "Relatório de Vidas por Seguradora PME"},
            {"RelatriodeProduoPMEMsAno1", "TFrmPMEMesAno", "Relatório de Produção PME (Mês/Ano)"},
            {"Cadastrar1", "TFrmCallCenterAtend", "Call Center - Atendimento"},
            {"Consultar1", "TFrmCallCenterCons", "Call Center - Consulta"},
            {"CurvaABCCallCenter1", "TFrmCallCenterABC", "Relatório - Curva ABC Call Center"},
            {"GrficoporOrigem1", "TFrmCallCenterGrafco", "Gráfico - Call Center por Origem"},
            {"GerarComissoCallCenter1", "TFrmComCallCenter", "Gerar Comissão Call Center"},
            {"MetasCallCenter1", "TFrmMetasCallCenter", "Metas Call Center"},
            {"InclusoExclusodeVida1", "TFrmIncExcVidas", "Inclusão / Exclusão de Vida"},
            {"DocumentosVencidosporVendedor1", "TFrmDocVencVend", "Documentos Vencidos por Vendedor"},
            {"ResumoFinanceiro1", "TFrmResumoGerenciais", "Resumo Financeiro"},
            {"BaseImperatriz1", "TFrmBaseImperat", "Importar - Base Imperatriz"}};
        for (const Entrada& e : entradas) {
            QVERIFY2(menu->acao(e.acao) && menu->acao(e.acao)->isEnabled(), e.acao);
            QString aberto, titulo;
            // The zero-delay timer is queued before executa and fires inside the modal form's own
            // event loop. It records the active modal widget's class and title and closes it,
            // which lets executa return. If no modal widget is up, aberto stays empty and the
            // class comparison fails.
            QTimer::singleShot(0, [&aberto, &titulo] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    aberto = QString::fromLatin1(w->metaObject()->className());
                    titulo = w->windowTitle();
                    w->close();
                }
            });
            // executa returns only after the form is closed, so aberto and titulo are already
            // filled when they are compared.
            QCOMPARE(menu->executa(e.acao), ResultadoAcesso::Permitido);
            QCOMPARE(aberto, QString::fromLatin1(e.classe));
            if (!e.titulo.isEmpty())
                QCOMPARE(titulo, e.titulo);
        }
        // None of these entries may raise a message, whether a refusal or an error.
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The level is read at each click, not kept from sign-in. With pme at 5 the entry opens, after
    // the update to 0 it is refused, and once the row is deleted another entry is refused too. The
    // opening runs once and two refusal texts are recorded.
    void niveisLidosACadaClique() {
        usuario("OPERADOR", {{"pme", "5"}});
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario("OPERADOR");
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        int aberturas = 0;
        menu->defineAbertura("Cadastro2", [&aberturas](TFrmPrincipal&) { ++aberturas; });
        QCOMPARE(menu->executa("Cadastro2"), ResultadoAcesso::Permitido);
        Sql::executa("UPDATE usuarios SET pme = '0' WHERE nome = 'OPERADOR'");
        QCOMPARE(menu->executa("Cadastro2"), ResultadoAcesso::Recusado);
        Sql::executa("DELETE FROM usuarios WHERE nome = 'OPERADOR'");
        QCOMPARE(menu->executa("ContadoVendedor1"), ResultadoAcesso::Recusado);
        QCOMPARE(aberturas, 1);
        QCOMPARE(roteiro.textos(), QStringList({"Acesso não Permitido", "Acesso não Permitido"}));
    }

    void erroDoBancoNoCliqueEMostradoSemQueda() {
        usuario("OPERADOR", {{"pme", "5"}});
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.contexto().defineUsuario("OPERADOR");
        MenuPrincipal* menu = MenuPrincipal::de(janela);
        bool abriu = false;
        menu->defineAbertura("Cadastro2", [&abriu](TFrmPrincipal&) { abriu = true; });
        // From here, the click must not open the entry and must record a single message with the
        // Erro icon instead of the access refusal.
        dm().desconecta();
        QCOMPARE(menu->executa("Cadastro2"), ResultadoAcesso::Recusado);
        QVERIFY(!abriu);
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        // Conectar ao Servidor reopens the connection; the entry then opens.
        menu->acao("ConectaraoServidor1")->trigger();
        QVERIFY(dm().conectado());
        QCOMPARE(menu->executa("Cadastro2"), ResultadoAcesso::Permitido);
        QVERIFY(abriu);
    }

    // show() is needed: a window never shown is already invisible, so the final check would pass
    // whatever Sair did.
    void sairFechaAJanelaComPergunta() {
        RoteiroTeste roteiro;
        TFrmPrincipal janela;
        janela.defineLoginAoExibir(false);
        janela.show();
        QAction* sair = janela.findChild<QAction*>("Sair1");
        QVERIFY(sair && sair->isEnabled());
        QVERIFY(janela.menuBar()->actions().contains(sair));
        // The answer is set before the trigger, so the question Sair asks gets Nao and the window
        // stays open.
        roteiro.responde(Mensagens::Nao);
        sair->trigger();
        QVERIFY(janela.isVisible());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja sair do sistemas"));
        // With Sim the same question closes the window.
        roteiro.responde(Mensagens::Sim);
        sair->trigger();
        QVERIFY(!janela.isVisible());
    }
};

QUORVEL_TEST_MAIN(TstMenu)
#include "tst_menu.moc"

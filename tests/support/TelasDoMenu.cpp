/*
 * Helpers for tests that drive the forms as a user does, and that seed the database with an
 * office's data. SemDialogo queues a zero-delay timer before running an action, so a modal dialog
 * the action opens is closed from that dialog's own event loop instead of blocking the test.
 * EscolhePrimeiraLinha builds on it: it presses a page's search button, tries its radio options
 * and opens the first row of a grid, and moves on to the form's other tabs when the current page
 * yields none. SemeiaEscritorio inserts related rows across many tables, with dates relative to
 * today. EntradaSemFormulario names the menu entries that open no form.
 */
#include "TelasDoMenu.h"

#include "data/Sql.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// "&&" is parked as \x01 before the single '&' shortcut markers are removed, so a literal
// ampersand survives. Example: "&Filtrar && Sair" becomes "Filtrar & Sair".
QString semMnemonicoTela(QString t) {
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

} // namespace

// Closes a dialog that `acao` opens over the form.
void SemDialogo(QWidget* form, const std::function<void()>& acao) {
    // The timer fires only when an event loop runs, that is, inside the exec of a modal the action
    // opens or at the processEvents below. The form itself is spared, because it may be the active
    // modal. Parenting the timer to the form drops it if the form is destroyed first.
    QTimer::singleShot(0, form, [form] {
        QWidget* outro = QApplication::activeModalWidget();
        if (outro && outro != form)
            outro->close();
    });
    acao();
    // Lets the timer fire even when nothing modal opened, so it cannot stay pending and close a
    // dialog of a later step.
    QApplication::processEvents();
}

// As a user picks a record: on the page where the form searches, "Geral", the search button, then
// a double click on the first row of the grid (a dialog that opens is closed). True when a row was
// there.
static QTableView* gradeComLinhas(QWidget* pagina) {
    // The first grid in findChildren order that is visible, has a model and lists at least one
    // row; nullptr otherwise.
    for (QTableView* g : pagina->findChildren<QTableView*>())
        if (g->isVisible() && g->model() && g->model()->rowCount() > 0)
            return g;
    return nullptr;
}
static bool escolheNaPagina(QWidget* form, QWidget* pagina) {
    // Clicks the first visible, enabled button reading "Filtrar" or "Consultar", ignoring shortcut
    // markers; it does nothing when there is none.
    const auto pesquisa = [form, pagina] {
        for (QPushButton* b : pagina->findChildren<QPushButton*>()) {
            const QString t = semMnemonicoTela(b->text());
            if (b->isVisible() && b->isEnabled() &&
                (t == QLatin1String("Filtrar") || t == QLatin1String("Consultar"))) {
                SemDialogo(form, [b] { b->click(); });
                return;
            }
        }
    };
    // "Geral" first, then the other options, until the grid lists something.
    QList<QRadioButton*> opcoes;
    // Only options the user could click are kept, with "Geral" moved to the front.
    for (QRadioButton* r : pagina->findChildren<QRadioButton*>())
        if (r->isVisible() && r->isEnabled())
            (semMnemonicoTela(r->text()) == QLatin1String("Geral") ? opcoes.prepend(r) : opcoes.append(r));
    // A first search with the options as they stand, which may already list rows.
    pesquisa();
    // For each option: stop as soon as a grid has rows. Otherwise click the option, which may
    // refresh the grid by itself, and search only when it did not.
    for (QRadioButton* r : opcoes) {
        if (gradeComLinhas(pagina))
            break;
        SemDialogo(form, [r] { r->click(); });
        if (!gradeComLinhas(pagina))
            pesquisa();
    }
    QTableView* g = gradeComLinhas(pagina);
    if (!g)
        return false;
    // The first shown column, so the double click below aims at a cell that is on screen.
    int coluna = 0;
    while (coluna < g->model()->columnCount() && g->isColumnHidden(coluna))
        ++coluna;
    const QModelIndex idx = g->model()->index(0, coluna);
    // Made current so the Enter below acts on the same row.
    g->setCurrentIndex(idx);
    SemDialogo(form, [g, idx] {
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(idx).center());
    });
    // A grid still shown is taken as the double click having opened nothing.
    if (g->isVisible()) // the form opens a row with Enter
        SemDialogo(form, [g] { QTest::keyClick(g, Qt::Key_Return); });
    // True means only that a row was there, not that either gesture opened it.
    return true;
}
void EscolhePrimeiraLinha(QWidget* form) {
    // Only visible controls count, so this covers just the tab on screen; the loop below visits
    // the other tabs.
    if (escolheNaPagina(form, form))
        return;
    for (QTabWidget* t : form->findChildren<QTabWidget*>()) {
        if (!t->isVisible())
            continue;
        for (int i = 0; i < t->count(); ++i) {
            // The current tab was already tried by the first call.
            if (!t->isTabEnabled(i) || i == t->currentIndex())
                continue;
            t->setCurrentIndex(i);
            // Lets pending events run before the page's controls are checked.
            QApplication::processEvents();
            if (escolheNaPagina(form, t->widget(i)))
                return;
        }
    }
}

void SemeiaEscritorio() {
    // Runs each statement with its bound values through Sql::executa.
    const auto x = [](const char* sql, const QVariantList& v = {}) {
        Sql::executa(QString::fromUtf8(sql), v);
    };
    // Read once so every relative date below agrees, even if the run crosses midnight.
    const QDate hoje = QDate::currentDate();
    // Updates the existing parameters row. Accounts '001' and '002' are inserted into
    // contascorrente further down.
    x("UPDATE parametros SET cnpj = '12345678000195', razaosocial = 'QUORVEL CORRETORA E ADMINISTRADORA "
      "DE "
      "SEGUROS LTDA', Endereco = 'AVENIDA BRIGADEIRO FARIA LIMA', Fantasia = 'QUORVEL CORRETORA', Cidade "
      "= "
      "'SÃO JOSÉ DOS CAMPOS', Estado = 'SP', ContaCaixa = '001', ContaCorrente = '002', ContaBanco = "
      "'002', "
      "Juros1 = 2.5, Multa1 = 2, percImp = 11.33, pathcomvend = '/home/quorvel/comissoes'");
    x("INSERT INTO empresas (codigo, nome, fantasia, cnpj_cpf, cidade, estado, ativo, cadastro) VALUES "
      "(2, 'QUORVEL CORRETORA DE SEGUROS - FILIAL SÃO JOSÉ DOS CAMPOS', 'EL CORRETORA DE SEGUROS', "
      "'12345678000276', 'SÃO JOSÉ DOS CAMPOS', 'SP', 'S', CURDATE()), "
      "(3, 'QUORVEL CORRETORA DE SEGUROS - FILIAL RIBEIRÃO PRETO', 'FILIAL RIBEIRÃO PRETO - CENTRO', "
      "'12345678000357', 'RIBEIRÃO PRETO', 'SP', 'S', CURDATE())");
    // Codes 2 and 3 ('S') are the insurers referenced by the seguradora columns below; code 4
    // ('C') is the client of callcenter and docreceber.
    x("INSERT INTO clientes (codigo, nome, fantasia, cnpj_cpf, cnpj, endereco, bairro, cidade, estado, "
      "cep, "
      "fone1, email, cadastro, tipo, taxaPME, taxaInd, obs) VALUES "
      "(2, 'BRADESCO SAÚDE S.A. - OPERADORA DE PLANOS PRIVADOS DE ASSISTÊNCIA', 'BRADESCO SAÚDE', "
      "'92693118000160', '92693118000160', 'RUA BARÃO DE ITAPAGIPE, 225 - RIO COMPRIDO', 'RIO COMPRIDO', "
      "'RIO DE JANEIRO', 'RJ', '20261901', '2125031000', 'atendimento.corretores@bradescosaude.com.br', "
      "CURDATE(), 'S', 3.5, 4.25, 'CONTRATO DE CORRETAGEM RENOVADO EM JANEIRO'), "
      "(3, 'SUL AMÉRICA COMPANHIA DE SEGURO SAÚDE', 'SULAMÉRICA SEGUROS', '01685053000156', "
      "'01685053000156', 'RUA BEATRIZ LARRAGOITI LUCAS, 121', 'CIDADE NOVA', 'RIO DE JANEIRO', 'RJ', "
      "'20211903', '2125062000', 'corretor@sulamerica.com.br', CURDATE(), 'S', 2, 2, ''), "
      "(4, 'INDÚSTRIA METALÚRGICA VALE DO PARAÍBA LTDA', 'METALÚRGICA VALE DO PARAÍBA', "
      "'45987654000123', "
      "'45987654000123', 'RODOVIA PRESIDENTE DUTRA, KM 145', 'JARDIM CALIFÓRNIA', 'SÃO JOSÉ DOS CAMPOS', "
      "'SP', "
      "'12240420', '1239451234', 'rh@metalurgicavale.com.br', CURDATE(), 'C', 0, 0, '')");
    // Suppliers 1 and 2 ('F') carry commissions and act as vendedor 1; supplier 3 ('J') is the
    // payee of docpagar. The doubled quote in D''ÁVILA is SQL's escape for an apostrophe.
    x("INSERT INTO fornecedores (codigo, tipo, nome, fantasia, apelido, cpf, cnpj, endereco, bairro, "
      "cidade, "
      "estado, fone1, email, funcao, situacao, empresa, banco, agencia, cc, com1, com2, com3, ativo, "
      "dtadmissao, "
      "departamento, salario) VALUES "
      "(1, 'F', 'MARIA APARECIDA DOS SANTOS OLIVEIRA', 'MARIA APARECIDA', 'MARIA APARECIDA', "
      "'52998224725', "
      "NULL, 'RUA DOUTOR NELSON D''ÁVILA, 389 - APTO 112', 'CENTRO', 'SÃO JOSÉ DOS CAMPOS', 'SP', "
      "'12981234567', 'maria.oliveira@quorvel.com.br', 'VENDEDOR', 'A', 2, 'BANCO DO BRASIL', '1234-5', "
      "'12345-6', 10, 5, 2.5, 'S', '2019-03-01', 'COMERCIAL', 3250.5), "
      "(2, 'F', 'JOSÉ CARLOS FERREIRA DA SILVA JÚNIOR', 'JOSÉ CARLOS', 'ZÉ CARLOS', '11144477735', NULL, "
      "'AVENIDA ANDRÔMEDA, 2000', 'JARDIM SATÉLITE', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12991234567', "
      "'jose.silva@quorvel.com.br', 'VENDEDOR EXTERNO', 'A', 2, 'CAIXA ECONÔMICA FEDERAL', '0321', "
      "'012345-9', 12, 6, 3, 'S', '2020-08-15', 'COMERCIAL', 2800), "
      "(3, 'J', 'PAPELARIA E INFORMÁTICA CENTRAL DO VALE LTDA', 'PAPELARIA CENTRAL DO VALE', '', NULL, "
      "'23456789000155', 'RUA SETE DE SETEMBRO, 45', 'CENTRO', 'TAUBATÉ', 'SP', '1236321234', "
      "'vendas@papelariacentral.com.br', 'FORNECEDOR', NULL, 2, '', '', '', 0, 0, 0, 'S', NULL, '', 0)");
    x("INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora, comissao) VALUES "
      "(1, 'BRADESCO SAÚDE EMPRESARIAL TOP NACIONAL', 'S', '01', 2, 12.5), "
      "(2, 'SULAMÉRICA INDIVIDUAL ESPECIAL 100 APTO', 'S', '02', 3, 10), "
      "(3, 'BRADESCO AUTO/RE - AUTOMÓVEL PASSEIO', 'S', '03', 2, 15)");
    x("INSERT INTO regiao (nome, ativo) VALUES ('VALE DO PARAÍBA E LITORAL NORTE', 'S')");
    x("INSERT INTO entidades (nome, ativo) VALUES ('ASSOCIAÇÃO DOS ENGENHEIROS DO VALE', 'S')");
    x("INSERT INTO adma (nome, ativo) VALUES ('QUALICORP ADMINISTRADORA DE BENEFÍCIOS', 'S')");
    x("INSERT INTO canalvendas (descricao, ativo) VALUES ('INDICAÇÃO DE CLIENTE DA CARTEIRA', 'S')");
    x("INSERT INTO tiposolcall (nome, ativo) VALUES ('COTAÇÃO DE PLANO EMPRESARIAL', 'S')");
    x("INSERT INTO contascorrente (conta, descricao, banco, agencia, contacorrente, empresa, SaldoAnt) "
      "VALUES "
      "('001', 'CAIXA GERAL DA MATRIZ', NULL, NULL, NULL, 1, 1250.75), "
      "('002', 'BANCO DO BRASIL - CC MOVIMENTO', 1, 1234, 123456, 1, 15876.4), "
      "('003', 'BRADESCO - CONTA COBRANÇA', 237, 456, 987654, 2, 0)");
    x("INSERT INTO planocontas (codigo, descricao, resumo) VALUES ('1', 'RECEITAS OPERACIONAIS', 'S'), "
      "('1.1.01', 'COMISSÕES DE SEGUROS E PLANOS DE SAÚDE', 'N'), ('2', 'DESPESAS ADMINISTRATIVAS', "
      "'S'), "
      "('2.1.01', 'MATERIAL DE ESCRITÓRIO E INFORMÁTICA', 'N')");
    x("INSERT INTO seguros_clientes (codigo, nome, cnpj_cpf, endereco, bairro, cidade, estado, cep, "
      "fone1, "
      "email, dtnasc, sexo) VALUES (1, 'ANA BEATRIZ CAVALCANTI DE ALBUQUERQUE', '39053344705', "
      "'RUA EMÍLIO MARELLI, 300 - CASA 4', 'JARDIM AQUARIUS', 'SÃO JOSÉ DOS CAMPOS', 'SP', '12242000', "
      "'12988887777', 'ana.albuquerque@gmail.com', '1985-07-14', 'F'), (2, 'INDÚSTRIA METALÚRGICA VALE "
      "DO PARAÍBA LTDA', "
      "'45987654000123', 'RODOVIA PRESIDENTE DUTRA, KM 145', 'JARDIM CALIFÓRNIA', 'SÃO JOSÉ DOS CAMPOS', "
      "'SP', "
      "'12240420', '1239451234', 'rh@metalurgicavale.com.br', NULL, NULL)");
    // The dates step back 20 days per policy: i = 1 gives today-40, i = 2 gives today-20, i = 3
    // gives today. vencto1a falls a month after each date. Segurado is 2 only for i = 1,
    // seguradora is 3 only for i = 2, and proposta and apolice end in i.
    for (int i = 1; i <= 3; ++i) {
        const QDate d = hoje.addDays(-20 * (3 - i)); // the auto policy (3) produced today
        x("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, apolice, seguradora, "
          "vendedor, "
          "producao, efetivacao, vencto1a, valor1a, vlrparcelas, empresa, com1, com2, com3, comA, descA, "
          "parcA, "
          "vlrcomissionado, status_prop, ntitular, acomodacao, veiculo) VALUES "
          "(?, ?, 'ADMIN', ?, ?, ?, ?, 1, ?, ?, ?, 5156.77, 1250.5, 2, 10, 5, 2.5, 15, 2.5, 4, 5156.77, "
          "1, '3', 'A', 'VOLKSWAGEN GOLF COMFORTLINE 1.4 TSI 2021')",
          {QStringLiteral("0%1").arg(i), i == 1 ? 2 : 1, i, QStringLiteral("PROP-2026-00%1").arg(i),
           QStringLiteral("APOL-77120%1").arg(i), i == 2 ? 3 : 2, d, d, d.addMonths(1)});
    }
    // Tied to APOL-771203, the third policy from the loop above.
    x("INSERT INTO segurosauto (chassi, cliente, placa, modelo, apolice, franquia, inicio, termino, "
      "vendedor, "
      "seguradora) VALUES ('9BWAB45U0MT012345', 1, 'FGH1J23', 'VOLKSWAGEN GOLF COMFORTLINE 1.4 TSI', "
      "'APOL-771203', 2500, CURDATE(), DATE_ADD(CURDATE(), INTERVAL 1 YEAR), 1, 2)");
    x("INSERT INTO control_propostas (data, hora, vendedor, seguradora, numero, status, administradora) "
      "VALUES (CURDATE(), '09:15', 1, 2, 1001, '1', 1)");
    // Binds data = today, dataN = today+4 and dataA = yesterday.
    x("INSERT INTO callcenter (data, hora, vendedor, cliente, produto, vidas, seguradora, tipo, dataN, "
      "horaN, "
      "valor, proposta, cpf_cnpj, obs, origem, resultado, turno, empresa, dataA, tiposol) VALUES "
      "(?, '1015', 1, 4, 1, 45, 2, '2', ?, '1430', 18750.9, "
      "'PROP-2026-001', '45987654000123', 'CLIENTE PEDIU COTAÇÃO PARA 45 VIDAS COM COPARTICIPAÇÃO', '1', "
      "'1', "
      "'1', 2, ?, 1)",
      {hoje, hoje.addDays(4), hoje.addDays(-1)});
    // Due dates are 15 days apart: today-15, today and today+15. Only i = 1 is settled, on its due
    // date and for its full value (10229411.12 received, 500000.5 paid); the others get null pgto
    // and valorpago.
    for (int i = 1; i <= 3; ++i) {
        const QDate v = hoje.addDays(15 * (i - 2));
        x("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, conta, "
          "planoconta, obs, "
          "vendedor, empresa, parc, pgto, valorpago, desconto, juros, multa) VALUES "
          "(4, 'BB', ?, ?, ?, ?, ?, '002', '1.1.01', 'COMISSÃO SOBRE PRÊMIO DO CONTRATO EMPRESARIAL', 1, "
          "2, ?, ?, "
          "?, 0, 0, 0)",
          {QStringLiteral("DOC-90%1").arg(i), hoje.addDays(-30), v, 10000000.0 * i + 229411.12,
           10000000.0 * i + 229411.12, i, i == 1 ? QVariant(v) : QVariant(),
           i == 1 ? QVariant(10229411.12) : QVariant()});
        x("INSERT INTO docpagar (fornecedor, fixa, tipo, doc, emissao, vencto, valor, empresa, plconta, "
          "planoconta, obs, conta, centrocusto, pgto, valorpago) VALUES "
          "(3, 'N', 'BB', ?, ?, ?, ?, 2, '2.1.01', '2.1.01', 'MATERIAL DE ESCRITÓRIO - PEDIDO DE COMPRA "
          "MENSAL', "
          "'002', 1, ?, ?)",
          {QStringLiteral("NF-45%1").arg(i), hoje.addDays(-10), v, 500000.0 * i + 0.5,
           i == 1 ? QVariant(v) : QVariant(), i == 1 ? QVariant(500000.5) : QVariant()});
    }
    // Records the same two settlements as bank movements on account '002', with matching amounts
    // and documents.
    x("INSERT INTO financeiro (conta, data, historico, tipo, credito, debito, empresa, Operador, doc, "
      "planoconta) "
      "VALUES ('002', CURDATE(), 'RECEBIMENTO DOC. DOC-901 - INDÚSTRIA METALÚRGICA VALE DO PARAÍBA', "
      "'C', "
      "10229411.12, 0, 2, 'ADMIN', 'DOC-901', '1.1.01'), ('002', CURDATE(), 'PAGAMENTO NF-451 - PAPELARIA "
      "CENTRAL', "
      "'D', 0, 500000.5, 2, 'ADMIN', 'NF-451', '2.1.01')");
    x("INSERT INTO centrocusto (data, historico, entrada, saida, favorecido, documento, tipo) VALUES "
      "(CURDATE(), 'MATERIAL DE ESCRITÓRIO - PEDIDO DE COMPRA MENSAL', 0, 500000.5, 3, 'NF-451', 'D')");
    // The credit 515.68 is 10% of the premium 5156.77 (515.677), rounded.
    x("INSERT INTO conta_produtor (producao, data, segurado, seguradora, vendedor, comissao, premio, "
      "historico, "
      "credito, debito, proposta, apolice, parcelas, tiposeg) VALUES (1, CURDATE(), 4, 2, 1, 10, "
      "5156.77, "
      "'COMISSÃO PARCELA 1 - BRADESCO SAÚDE EMPRESARIAL', 515.68, 0, 'PROP-2026-001', 'APOL-771201', 1, "
      "'01')");
    x("INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, cpf, dtnasc, idade, "
      "status) "
      "VALUES (CURDATE(), 'I', 'PROP-2026-001', 'PEDRO HENRIQUE CAVALCANTI DE ALBUQUERQUE', 2, 356.4, "
      "'ANA BEATRIZ CAVALCANTI DE ALBUQUERQUE', '11144477735', '2010-02-01', 16, 'A')");
    // Every access level, every branch.
    x("INSERT INTO usuarios (nome, senha, cadastro, movimentacao, financeiro, usuarios, parametros, rh, "
      "filial, "
      "producao, auto, pme, individual, tabelas, matriz, callcenter, reladesao, posvenda) VALUES ('MARIA "
      "APARECIDA', "
      "'x', '5', '5', '5', '5', '5', '5', 2, '5', '5', '5', '5', '5', '5', '5', '5', '5')");
    // The key of the user just inserted, read before any other insert. It links that user to
    // branches 1 to 3.
    const QVariant usuario = Sql::ultimoId();
    for (int f = 1; f <= 3; ++f)
        x("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, 'S')", {usuario, f});
}

// Entries that run inside the main window or do not open a form.
bool EntradaSemFormulario(const QString& nome) {
    // Built once and compared exactly, letter case included.
    static const QStringList l = {"Adiantamentos1",
                                  "Fornecedores3",
                                  "PlanodeContas2",
                                  "Pagamentos1",
                                  "VincularFilaisdasPropostasaoDocaReceber1",
                                  "ConectaraoServidor1",
                                  "Sair1"};
    return l.contains(nome);
}

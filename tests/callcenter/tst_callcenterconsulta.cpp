/*
 * Exercises the call-center consult screen and its reports against a test database that
 * initTestCase creates once and that init empties of contacts and audit rows before every test or
 * data row. Helpers insert registry rows and contacts (insere, contato, semeia) and open the
 * screen (abre). RoteiroTeste records the messages raised while it lives and answers them as each
 * test scripts beforehand. Every report sent to output is captured into m_previas through the hook
 * installed at start, so tests inspect bands and texts instead of a window. The batched-report
 * tests compare documents built over LinhasEmLotes with deTodasAsLinhas, which builds the same
 * document from the list's whole statement.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/ModeloAtendimentos.h"
#include "callcenter/UnitFrmCallCenterABC.h"
#include "callcenter/UnitFrmCallCenterCons.h"
#include "callcenter/core/ConsultaAtendimento.h"
#include "data/LinhasEmLotes.h"
#include "data/Sql.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "workbooks/PlanilhaListagem.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

// The consult screen (list, colours, delete, update, the printed list read a batch at a time as built
// from every row, and the workbook) and the two reports over the contacts (the sellers' ranking and
// the chart per origin).
class TstCallCenterConsulta : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Temporary work folder, exported as QUORVEL_WORK_DIR in initTestCase; it holds the copied
    // workbook template and the PDFs the tests write.
    QTemporaryDir m_trabalho;
    // Every document handed to the report output while the capturing hook from initTestCase is
    // installed; init clears it so each test counts only its own previews.
    QList<Relatorio::Documento> m_previas;
    // Codes of the registry rows made in initTestCase. init deletes only callcenter and rastro
    // rows, so these stay valid for every test, and tests that change a registry row must put it
    // back.
    int m_ana = 0, m_beto = 0, m_alfa = 0, m_plano = 0, m_centro = 0, m_cli = 0, m_cli2 = 0;
    // Fixed once when the object is built and used as "today" both for contact dates and for the
    // expected appointment colour, so every test compares against the same day.
    QDate m_hoje = QDate::currentDate();

    // Runs a one-value query and returns it as int; used for COUNT(*) checks and for reading back
    // a single stored code.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    // Returns the id reported after the insert; nomesInteiros relies on the id of a two-row INSERT
    // being that of its first row.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // One contact row as tests build it. Unset fields give seller and caller 0, result "N", origin
    // "1", turn "M", time "0800" and no dates; copies are changed field by field between inserts.
    struct Contato {
        QDate data;
        QString hora = QStringLiteral("0800");
        int vendedor = 0;
        int cliente = 0;
        QString resultado = QStringLiteral("N");
        QString origem = QStringLiteral("1");
        QDate dataN, dataA;
        int vidas = 0;
        double valor = 0;
        int empresa = 0;
        QString turno = QStringLiteral("M");
        int seguradora = 0;
        int produto = 0;
        QVariant tiposol, formapagto; // none: NULL
    };
    // Writes one contact with tipo '2' and horaN '1015' fixed (atualizarRegistro checks horaN
    // survives an update). empresa 0 is stored as NULL, invalid dates go through Sql::dataOuNulo,
    // and the new code is returned.
    static int contato(const Contato& c) {
        return insere(
            QStringLiteral("INSERT INTO callcenter (data, hora, vendedor, cliente, resultado, origem, dataN, "
                           "dataA, vidas, valor, empresa, turno, seguradora, produto, tiposol, formapagto, "
                           "tipo, horaN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2', '1015')"),
            {c.data, c.hora, c.vendedor, c.cliente, c.resultado, c.origem, Sql::dataOuNulo(c.dataN),
             Sql::dataOuNulo(c.dataA), c.vidas, c.valor, c.empresa ? QVariant(c.empresa) : QVariant(),
             c.turno, c.seguradora, c.produto, c.tiposol, c.formapagto});
    }
    // Opens the consult screen for the given session; excluir passes a second session to try the
    // lower access level.
    std::unique_ptr<TFrmCallCenterCons> abre(ContextoSessao& ctx) {
        return abreAtivo<TFrmCallCenterCons>(nullptr, ctx);
    }
    // Collects the grid's "codigo" column in row order, so a comparison checks both which contacts
    // are listed and their order.
    QList<int> codigos(const TFrmCallCenterCons& f) const {
        QList<int> r;
        for (int i = 0; i < f.lista()->rowCount(); ++i)
            r << f.lista()->valor(i, QStringLiteral("codigo")).toInt();
        return r;
    }
    // Contacts of March and April 2024 with every kind of value the printed list converts: times empty
    // and repeated, sellers, callers, products and insurers missing from their registries, no lives or
    // amount, amounts below a cent, unknown plan types and origins, no result.
    void semeia(int quantidade) {
        // A request type used by every even seq row below; the table is not cleared by init, so
        // each seeding adds another such row.
        const int tiposol = insere(QStringLiteral("INSERT INTO tiposolcall (nome) VALUES ('COTAÇÃO')"));
        // Generates one contact per seq from 1 to quantidade, each column cycling on its own
        // modulus. For seq = 7: date 2024-03-08, hora ELT(3) = '', seller ELT(2) = m_beto, caller
        // ELT(4) = m_cli, product ELT(4) = 7777, lives 7 % 12 = 7, value NULL (7 % 7 = 0). seq %
        // 61 days from March 1 spans exactly March 1 to April 30. The ten bound values fill the
        // placeholders in order: two sellers, three callers, product, two insurers, branch,
        // request type.
        Sql::executa(
            QStringLiteral(
                "INSERT INTO callcenter (data, hora, vendedor, cliente, produto, vidas, seguradora, tipo, "
                "dataN, horaN, formapagto, valor, proposta, cpf_cnpj, obs, origem, resultado, turno, "
                "empresa, dataA, tiposol) "
                "SELECT DATE_ADD('2024-03-01', INTERVAL seq % 61 DAY), "
                "ELT(1 + seq % 5, '0800', '1015', '', '2359', '0800'), ELT(1 + seq % 3, ?, ?, 9999), "
                "ELT(1 + seq % 4, ?, ?, 8888, ?), ELT(1 + seq % 4, ?, 0, NULL, 7777), "
                "IF(seq % 6 = 0, NULL, seq % 12), ELT(1 + seq % 4, ?, 0, NULL, ?), "
                "ELT(1 + seq % 9, '1', '2', '3', '4', '5', '6', '7', 'X', NULL), "
                "IF(seq % 3 = 0, NULL, DATE_ADD('2024-03-05', INTERVAL seq % 50 DAY)), '1015', "
                "ELT(1 + seq % 3, 'BO', NULL, 'ZZ'), "
                "CASE seq % 7 WHEN 0 THEN NULL WHEN 1 THEN 0.005 WHEN 2 THEN 0 "
                "ELSE (seq * 137) % 90000 / 1000 END, "
                "IF(seq % 5 = 0, NULL, CONCAT('P', seq)), IF(seq % 4 = 0, NULL, LPAD(seq, 11, '0')), "
                "ELT(1 + seq % 3, NULL, '', CONCAT('OBS ', seq % 17)), "
                "ELT(1 + seq % 7, '1', '2', '3', '4', '5', '9', NULL), "
                "ELT(1 + seq % 4, 'V', 'N', 'E', NULL), ELT(1 + seq % 5, 'M', 'T', 'N', 'P', NULL), "
                "IF(seq % 3 = 0, ?, NULL), IF(seq % 5 = 0, '2024-04-01', NULL), IF(seq % 2 = 0, ?, NULL) "
                "FROM seq_1_to_") +
                QString::number(quantidade),
            {m_ana, m_beto, m_cli, m_cli2, m_cli, m_plano, m_alfa, m_alfa, m_centro, tiposol});
    }
    // The printed list as it was built before: every row of the list's statement read first.
    static Relatorio::Documento deTodasAsLinhas(const FiltroConsultaAtendimento& f, const QString& titulo,
                                                const QDateTime& momento) {
        // Hands the list's SQL statement to LinhasRelatorioAtendimento, which reads all of it,
        // then builds with the caller's title and moment so its pages can be compared text for
        // text with the batched document.
        return DefinicaoRelatorioCallCenter(titulo).monta(
            LinhasRelatorioAtendimento(SqlConsultaAtendimentos(f)), momento);
    }
    // Prefers the system interpreter at its usual path, otherwise leaves the lookup to PATH; it
    // runs the openpyxl script that reads the workbook back.
    static QString python() {
        return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
    }

private slots:
    // Creation order matters: the insurer (a clientes row) comes before the product that refers to
    // it. Users ANA and BETO get callcenter levels '5' and '3', which excluir relies on, and m_ctx
    // is logged in as ANA.
    void initTestCase() {
        QString erro;
        // Without the database no test can run, so a failure here stops the suite with the reason.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, callcenter) VALUES ('ANA', 'x', '5'), "
                           "('BETO', 'x', '3')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // The sellers' short names ANA and BETO are what the tests type into seller filters and
        // expect in the ranking.
        m_ana = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                      "VALUES ('F', 'ANA LIMA', 'ANA', 'VENDEDOR', 'S')"));
        m_beto = insere(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                       "VALUES ('F', 'BETO REIS', 'BETO', 'VENDEDOR', 'S')"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SAUDE', 'ALFA')"));
        m_plano = insere(QStringLiteral("INSERT INTO produtos (nome, seguradora, tipo, ativo) "
                                        "VALUES ('PLANO COM NOME BEM COMPRIDO', ?, '01', 'S')"),
                         {m_alfa});
        m_centro = insere(
            QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL CENTRO', 'CENTRO')"));
        // Payment form 'BO' is registered; the seeded rows also use 'ZZ', which is not.
        Sql::executa(QStringLiteral("INSERT INTO formapagto (codigo, descricao) VALUES ('BO', 'BOLETO')"));
        // This phone, stored bare, is the one the grid shows as "(11)98765-4321" and the update
        // writes into the audit history.
        m_cli = insere(QStringLiteral("INSERT INTO seguros_clientes (nome, email, fone1) "
                                      "VALUES ('CLIENTE UM', 'um@x.y', '11987654321')"));
        m_cli2 = insere(QStringLiteral(
            "INSERT INTO seguros_clientes (nome, fone1) VALUES ('CLIENTE DOIS', '1133334444')"));
        QVERIFY(m_trabalho.isValid());
        // Set before any workbook is generated, so output goes under the temporary folder rather
        // than a real one.
        qputenv("QUORVEL_WORK_DIR", m_trabalho.path().toLocal8Bit());
        // The workbook listing needs its template in the work folder; QUORVEL_SOURCE_DIR is a
        // compile-time path.
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_SOURCE_DIR "/templates/base.xlsx"),
                            m_trabalho.path() + QStringLiteral("/base.xlsx")));
        // Replaces the opener with one that accepts every URL without acting on it, so generating
        // a workbook does not leave the test.
        PlanilhaListagem::defineAbridor([](const QUrl&) { return true; });
        // Captures every report into m_previas instead of showing it; the destination argument is
        // ignored.
        Relatorio::instalaSaida(
            [this](const Relatorio::Documento& d, Relatorio::Destino) { m_previas << d; });
    }
    // Hooks are reset to empty before the database goes, so nothing after the suite reaches this
    // object's captured list.
    void cleanupTestCase() {
        Relatorio::instalaSaida({});
        PlanilhaListagem::defineAbridor({});
        TestSupport::removeBanco();
    }
    // Runs before each test and each data row; registries, users and request types are left as
    // they are.
    void init() {
        Sql::executa(QStringLiteral("DELETE FROM callcenter"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        m_previas.clear();
    }

    void coresDoAgendamento_data() {
        QTest::addColumn<int>("diasN"); // next contact, days from today (99: none)
        QTest::addColumn<bool>("atendido");
        QTest::addColumn<int>("cor");
        // Appointment today or tomorrow and not yet attended: orange.
        QTest::newRow("hoje, não atendido") << 0 << false << int(CorAgendamento::Laranja);
        QTest::newRow("amanhã") << 1 << false << int(CorAgendamento::Laranja);
        // An appointment already past and not attended: red.
        QTest::newRow("ontem") << -1 << false << int(CorAgendamento::Vermelho);
        // An attended contact is blue even when its appointment is five days past.
        QTest::newRow("atendido") << -5 << true << int(CorAgendamento::Azul);
        QTest::newRow("sem agendamento") << 99 << false << int(CorAgendamento::Preto);
        // With no appointment the colour is black whether or not the contact was attended.
        QTest::newRow("atendido sem agendamento") << 99 << true << int(CorAgendamento::Preto);
        // Two days ahead gets no special colour; the grid then sets no foreground at all.
        QTest::newRow("em dois dias") << 2 << false << int(CorAgendamento::Normal);
    }
    void coresDoAgendamento() {
        QFETCH(int, diasN);
        QFETCH(bool, atendido);
        QFETCH(int, cor);
        // 99 stands for no appointment and becomes an invalid QDate.
        const QDate n = diasN == 99 ? QDate() : m_hoje.addDays(diasN);
        const QDate a = atendido ? m_hoje : QDate();
        // Checks the pure colour function first, then that the grid applies the same result to a
        // real row.
        QCOMPARE(int(CorDoAgendamento(n, a, m_hoje)), cor);
        // The grid paints the row so.
        Contato c;
        c.data = m_hoje;
        c.dataN = n;
        c.dataA = a;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        // Reads the foreground of the first cell of the only row listed.
        const QVariant brush = f->lista()->index(0, 0).data(Qt::ForegroundRole);
        // Maps each expected colour to the QColor the grid paints; Normal maps to an invalid
        // colour.
        const QColor esperada = cor == int(CorAgendamento::Laranja)    ? QColor(255, 128, 64)
                                : cor == int(CorAgendamento::Vermelho) ? QColor(Qt::red)
                                : cor == int(CorAgendamento::Azul)     ? QColor(Qt::blue)
                                : cor == int(CorAgendamento::Preto)    ? QColor(Qt::black)
                                                                       : QColor();
        // For Normal the role must be empty rather than a default brush.
        if (esperada.isValid())
            QCOMPARE(brush.value<QBrush>().color(), esperada);
        else
            QVERIFY(!brush.isValid());
    }

    // The list: today's contacts by record date; by appointment; "ME LIGUE"; order by date and time.
    void listaEFiltros() {
        Contato c;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        c.data = m_hoje;
        c.hora = QStringLiteral("1000");
        // ANA at 10:00 with origin "1"; the next contact is inserted later but at 09:00 for BETO
        // with origin "3".
        const int hoje10 = contato(c);
        c.hora = QStringLiteral("0900");
        c.origem = QStringLiteral("3");
        c.vendedor = m_beto;
        const int hoje9 = contato(c);
        // Recorded three days ago but due today: hidden from the default list by record date,
        // shown only when filtering by appointment.
        c.data = m_hoje.addDays(-3);
        c.dataN = m_hoje;
        c.origem = QStringLiteral("5");
        const int antigoAgendadoHoje = contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        // Ordered by time, so 09:00 comes first despite being inserted second.
        QCOMPARE(codigos(*f), (QList<int>{hoje9, hoje10}));
        const QSqlRecord r = f->lista()->record();
        // Origin "3" is labelled "Me Ligue" in the grid and the bare phone is shown formatted.
        QCOMPARE(f->lista()->index(0, r.indexOf(QStringLiteral("nomeorigem"))).data().toString(),
                 QStringLiteral("Me Ligue"));
        QCOMPARE(f->lista()->index(0, r.indexOf(QStringLiteral("telefone"))).data().toString(),
                 QStringLiteral("(11)98765-4321"));
        // Typing the origin's name keeps only the origin "3" contact.
        f->cborigem->setEditText(QStringLiteral("ME LIGUE"));
        f->filtrar();
        QCOMPARE(codigos(*f), QList<int>{hoje9});
        f->cborigem->setEditText(QString());
        // Switching to appointment date with today's period keeps only the contact due today.
        f->rbAgendamento->setChecked(true);
        f->filtrar();
        QCOMPARE(codigos(*f), QList<int>{antigoAgendadoHoje});
        // Back on record date with seller ANA: only the 10:00 contact.
        f->rbCadastro->setChecked(true);
        f->cbvendedor->setEditText(QStringLiteral("ANA"));
        f->filtrar();
        QCOMPARE(codigos(*f), QList<int>{hoje10});
        // An empty period date: nothing happens.
        f->medatainicial->clear();
        f->cbvendedor->setEditText(QString());
        f->filtrar();
        // With the start date empty the filter does not run: the previous ANA result stays and no
        // message is shown.
        QCOMPARE(codigos(*f), QList<int>{hoje10});
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void filtroSemCadastroRecusado_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("mensagem");
        // Each row names a combobox by object name and the message shown when its typed text
        // matches no registry row.
        QTest::newRow("filial") << "cbfilial"
                                << "Filial não Cadastrada!";
        QTest::newRow("produto") << "cbprodutoII"
                                 << "Produto não Cadastrado!";
        QTest::newRow("seguradora") << "cbcia"
                                    << "Seguradora não Cadastrada!";
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "Vendedor não Cadastrado!";
    }
    void filtroSemCadastroRecusado() {
        QFETCH(QString, caixa);
        QFETCH(QString, mensagem);
        Contato c;
        c.data = m_hoje;
        c.cliente = m_cli;
        contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        // A name with a quote and an always-true clause must count as unregistered: the message
        // appears and the list keeps its row.
        f->findChild<QComboBox*>(caixa)->setEditText(QStringLiteral("NINGUÉM ' OR 1=1"));
        f->filtrar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(f->lista()->rowCount(), 1); // the list stays as it was
        // The ranking refuses the same.
        roteiro.limpa();
        // The ranking screen has comboboxes with the same object names and refuses an unknown name
        // with the same message, producing no preview.
        TFrmCallCenterABC abc(nullptr, m_ctx);
        abc.show();
        abc.findChild<QComboBox*>(caixa)->setEditText(QStringLiteral("NINGUÉM"));
        abc.visualizar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(m_previas.isEmpty());
    }

    // Delete: level "3" is refused; at "5" Yes deletes with its audit row, No (the default) keeps the row.
    void excluir() {
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        c.resultado = QStringLiteral("E");
        c.origem = QStringLiteral("5");
        // Result "E" and origin "5" are later written, as labels, into the audit note.
        const int cod = contato(c);
        {
            // A separate session as BETO, whose level '3' may not delete.
            ContextoSessao beto;
            beto.defineUsuario(QStringLiteral("BETO"));
            RoteiroTeste roteiro;
            auto f = abre(beto);
            QCOMPARE(f->lista()->rowCount(), 1);
            f->excluir(0);
            // The refusal names management and leaves the row in the table.
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Contate a Gerência para Exclusão")});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção! Acesso não Permitido"));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter")), 1);
        }
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        // The answer is set before the call; the question then gets No.
        roteiro.responde(Mensagens::Nao);
        f->excluir(0);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Deseja excluir o registro?"));
        // Enter on the question keeps the contact.
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        roteiro.responde(Mensagens::Sim);
        f->excluir(0);
        // Yes removes the contact and writes one audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM callcenter WHERE codigo = ?"), {cod}), 0);
        // The audit row holds routine "CALL CENTER", operation "E", the seller and caller names,
        // and the date followed by the origin and result labels.
        QSqlQuery r = Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("CALL CENTER"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("E"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("ANA CLIENTE UM"));
        QCOMPARE(r.value(3).toString(), DataParaTexto(m_hoje) + QStringLiteral(" Smartzap Em Negociação"));
        // The grid is reloaded after the delete and is now empty.
        QCOMPARE(f->lista()->rowCount(), 0);
    }

    // "Atualizar Registro": audit "A", caller and contact updated; "E"/"5" kept; hora, vendedor,
    // cliente and empresa unchanged; the product's whole name keeps its code; an emptied date reads back
    // empty.
    void atualizarRegistro() {
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        c.resultado = QStringLiteral("E");
        c.origem = QStringLiteral("5");
        c.dataA = m_hoje;
        c.dataN = m_hoje.addDays(3);
        c.empresa = m_centro;
        c.hora = QStringLiteral("0715");
        c.produto = m_plano;
        c.seguradora = m_alfa;
        // A contact with every field the update must keep or change: attended today, due in three
        // days, branch, odd time 07:15, product and insurer.
        const int cod = contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        // Shows the detail panel in place of the grid.
        f->visualizar();
        QVERIFY(f->P_Dados->isVisible());
        QVERIFY(!f->DBGrid1->isVisible());
        // The caller code is shown zero-padded to four digits, e.g. code 7 reads "0007".
        QCOMPARE(f->lbcliente->text(), QStringLiteral("%1").arg(m_cli, 4, 10, QLatin1Char('0')));
        QCOMPARE(f->mefone1S->text(), QStringLiteral("11987654321")); // focused: typed bare
        QVERIFY(f->rbEmNegocia->isChecked());
        QVERIFY(f->rbSmartzap->isChecked());
        QCOMPARE(f->cbproduto->currentText(), QStringLiteral("PLANO COM NOME BEM COMPRIDO")); // whole
        // No: nothing written.
        roteiro.responde(Mensagens::Nao);
        // Answering No writes no audit row; the question's default button is No.
        f->atualizar();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atualizar Registro"));
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        // A number of lives that is no number: refused before anything is asked or written.
        f->edvidas->setText(QStringLiteral("dez"));
        f->atualizar();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'dez' não é um número inteiro válido no campo Nº Vidas"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        // Yes.
        f->edvidas->setText(QStringLiteral("7"));
        f->ednome->setText(QStringLiteral("CLIENTE UM CORRIGIDO"));
        f->edemailS->setText(QStringLiteral("novo@x.y"));
        // A comma decimal, read as 250.75 in both the audit row and the contact.
        f->edvalor->setText(QStringLiteral("250,75"));
        // Emptying the attended date must store it as empty.
        f->medataA->clear();
        f->edobs->setText(QStringLiteral("retornar"));
        roteiro.responde(Mensagens::Sim);
        f->atualizar();
        // Three messages since this script began: the question answered No, the invalid number,
        // and the confirmation answered Yes.
        QCOMPARE(roteiro.quantidade(), 3);
        QCOMPARE(roteiro.textos().last(), QStringLiteral("Confirma Operação?"));
        QSqlQuery r = Sql::executa(
            QStringLiteral("SELECT rotina, operacao, historico, favorecido, valor, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(1).toString(), QStringLiteral("A"));
        // History is the phone followed by the new caller name; favorecido holds the caller code
        // and obs the result label in capitals.
        QCOMPARE(r.value(2).toString(), QStringLiteral("11987654321 CLIENTE UM CORRIGIDO"));
        QCOMPARE(r.value(3).toInt(), m_cli);
        QCOMPARE(r.value(4).toDouble(), 250.75);
        QCOMPARE(r.value(5).toString(), QStringLiteral("EM NEGOCIAÇÃO"));
        QSqlQuery q = Sql::executa(
            QStringLiteral("SELECT resultado, origem, hora, vendedor, cliente, empresa, produto, "
                           "seguradora, vidas, valor, dataA, obs, dataN, horaN FROM callcenter "
                           "WHERE codigo = ?"),
            {cod});
        QVERIFY(q.next());
        // Result, origin, time, seller, caller, branch, product and insurer come back as inserted,
        // lives and value as typed.
        QCOMPARE(q.value(0).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("5"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0715"));
        QCOMPARE(q.value(3).toInt(), m_ana);
        QCOMPARE(q.value(4).toInt(), m_cli);
        QCOMPARE(q.value(5).toInt(), m_centro);
        QCOMPARE(q.value(6).toInt(), m_plano);
        QCOMPARE(q.value(7).toInt(), m_alfa);
        QCOMPARE(q.value(8).toInt(), 7);
        QCOMPARE(q.value(9).toDouble(), 250.75);
        // The emptied attended date reads back as no date, while the appointment keeps its value.
        QVERIFY(!Sql::data(q.value(10)).isValid());
        QCOMPARE(q.value(11).toString(), QStringLiteral("retornar"));
        QCOMPARE(Sql::data(q.value(12)), m_hoje.addDays(3));
        QCOMPARE(q.value(13).toString(), QStringLiteral("1015"));
        // The caller's name is written to its registry as well as the audit row.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT nome FROM seguros_clientes WHERE codigo = ?"), {m_cli})
                     .toString(),
                 QStringLiteral("CLIENTE UM CORRIGIDO"));
        // The registry outlives the test, and later tests expect "CLIENTE UM" in audit history and
        // workbook rows.
        Sql::executa(QStringLiteral("UPDATE seguros_clientes SET nome = 'CLIENTE UM' WHERE codigo = ?"),
                     {m_cli});
        // Back on the list, on the same contact; the emptied attended date shows empty again.
        QVERIFY(!f->P_Dados->isVisible());
        // Reopening the panel shows the same contact, with the attended date blank.
        f->visualizar();
        QCOMPARE(f->lbcodigo->text().toInt(), cod);
        QVERIFY(isBlankDate(f->medataA->text()));
    }

    // "Tipo de Solicitação" offers the request types registered and active, what a save can store (no item
    // of a fixed list the registry may not hold): the one picked is saved.
    void tiposDeSolicitacaoCadastrados() {
        // One active and one inactive request type; the guard below deletes both on any exit,
        // since init does not clear this table.
        const int ja =
            insere(QStringLiteral("INSERT INTO tiposolcall (nome, ativo) VALUES ('JÁ É CLIENTE', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO tiposolcall (nome, ativo) VALUES ('SEM INTERESSE', 'N')"));
        const auto remove = qScopeGuard([] {
            Sql::executa(
                QStringLiteral("DELETE FROM tiposolcall WHERE nome IN ('JÁ É CLIENTE', 'SEM INTERESSE')"));
        });
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        const int cod = contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        f->visualizar();
        QStringList itens;
        for (int i = 0; i < f->cbtiposolicitacao->count(); ++i)
            itens << f->cbtiposolicitacao->itemText(i);
        // The combobox offers exactly the active registry names, ordered by name.
        QCOMPARE(itens,
                 Sql::textos(QStringLiteral("SELECT nome FROM tiposolcall WHERE ativo = 'S' ORDER BY nome")));
        QVERIFY(itens.contains(QStringLiteral("JÁ É CLIENTE")));
        // A name from a fixed list that is not in the registry must not be offered, nor an
        // inactive one.
        QVERIFY(!itens.contains(QStringLiteral("SEM CONTATO/CONTATO INVÁLIDO")));
        QVERIFY(!itens.contains(QStringLiteral("SEM INTERESSE")));
        f->cbtiposolicitacao->setCurrentText(QStringLiteral("JÁ É CLIENTE"));
        roteiro.responde(Mensagens::Sim);
        f->atualizar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Operação?")});
        // The stored request type is the code of the row picked.
        QCOMPARE(conta(QStringLiteral("SELECT tiposol FROM callcenter WHERE codigo = ?"), {cod}), ja);
    }

    // A product, an insurer, a request type and a payment form whose names are longer than the grid's
    // columns (other rows bearing the names the grid cuts them to): the grid shows them cut, the panel's
    // lists whole, and "Atualizar Registro" with only the note changed writes the same four codes back;
    // the printed list prints them whole.
    void nomesInteiros() {
        const QString produto = QStringLiteral("PLANO EMPRESARIAL SAÚDE TOTAL NACIONAL"),
                      seguradora = QStringLiteral("SEGURADORA NACIONAL DE SAÚDE E PREVIDÊNCIA S.A."),
                      tiposol = QStringLiteral("PRESTADOR BUSCANDO SE CREDENCIAR"),
                      formapagto = QStringLiteral("CARTÃO DE CRÉDITO RECORRENTE");
        // Two products: the long name and a second whose name equals the long one cut to 20
        // characters, "PLANO EMPRESARIAL SA".
        const int codProduto = insere(QStringLiteral("INSERT INTO produtos (nome, seguradora, tipo, ativo) "
                                                     "VALUES (?, ?, '01', 'S'), ('PLANO EMPRESARIAL SA', ?, "
                                                     "'01', 'S')"),
                                      {produto, m_alfa, m_alfa});
        // Likewise for insurers: the long fantasia and another row whose fantasia is that name cut
        // short.
        const int codSeguradora =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA NACIONAL', ?), "
                                  "('OUTRA SEGURADORA', 'SEGURADORA NACIONAL DE SAÚDE E')"),
                   {seguradora});
        const int codTiposol = insere(
            QStringLiteral("INSERT INTO tiposolcall (nome) VALUES (?), ('PRESTADOR BUSCA')"), {tiposol});
        // 'CR' has the long description and 'XC' the 15-character cut "CARTÃO DE CRÉDI".
        Sql::executa(QStringLiteral("INSERT INTO formapagto (codigo, descricao) VALUES ('CR', ?), "
                                    "('XC', 'CARTÃO DE CRÉDI')"),
                     {formapagto});
        // Deletes both rows of each pair by pattern, whether the test passes or fails.
        const auto remove = qScopeGuard([] {
            Sql::executa(QStringLiteral("DELETE FROM produtos WHERE nome LIKE 'PLANO EMPRESARIAL%'"));
            Sql::executa(QStringLiteral("DELETE FROM clientes WHERE fantasia LIKE 'SEGURADORA NACIONAL%'"));
            Sql::executa(QStringLiteral("DELETE FROM tiposolcall WHERE nome LIKE 'PRESTADOR%'"));
            Sql::executa(QStringLiteral("DELETE FROM formapagto WHERE codigo IN ('CR', 'XC')"));
        });
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        c.produto = codProduto;
        c.seguradora = codSeguradora;
        c.tiposol = codTiposol;
        c.formapagto = QStringLiteral("CR");
        const int cod = contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        // The grid shows the product cut to 20 characters, which is exactly the second product's
        // name.
        QCOMPARE(f->lista()->valor(0, QStringLiteral("nomeproduto")).toString(),
                 QStringLiteral("PLANO EMPRESARIAL SA"));
        // The payment form is cut to 15 characters, matching 'XC'.
        QCOMPARE(f->lista()->valor(0, QStringLiteral("pagtorm")).toString(),
                 QStringLiteral("CARTÃO DE CRÉDI"));

        f->visualizar();
        // The panel resolves each field from the contact's code, so it shows the long name rather
        // than the row matching the cut text.
        QCOMPARE(f->cbproduto->currentText(), produto);
        QCOMPARE(f->cbseguradora->currentText(), seguradora);
        QCOMPARE(f->cbtiposolicitacao->currentText(), tiposol);
        QCOMPARE(f->cbformapagto->currentText(), formapagto);
        f->edobs->setText(QStringLiteral("LIGAR APÓS AS 18H"));
        roteiro.responde(Mensagens::Sim);
        // With only the note changed, an update that matched on shown text would store the other
        // row of each pair; the four codes must come back unchanged.
        f->atualizar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Operação?")});
        QSqlQuery q = Sql::executa(QStringLiteral("SELECT produto, seguradora, tiposol, formapagto, obs "
                                                  "FROM callcenter WHERE codigo = ?"),
                                   {cod});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), codProduto);
        QCOMPARE(q.value(1).toInt(), codSeguradora);
        QCOMPARE(q.value(2).toInt(), codTiposol);
        QCOMPARE(q.value(3).toString(), QStringLiteral("CR"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("LIGAR APÓS AS 18H"));

        // "1" picks the preview in the report choice.
        roteiro.respondeTexto(QStringLiteral("1"));
        f->relatorio();
        QCOMPARE(m_previas.size(), 1);
        const auto detalhe = m_previas.first().bandas(Relatorio::TipoBanda::Detalhe);
        // The single contact yields one detail band.
        QCOMPARE(detalhe.size(), 1);
        // A long name goes on on a second line of its column: its lines, in order, make it whole.
        const QString impresso = detalhe.first().textos().join(QLatin1Char(' '));
        for (const QString& nome : {produto, seguradora, tiposol, formapagto})
            QVERIFY2(impresso.contains(nome), qPrintable(impresso));
        QVERIFY(Relatorio::excedentes(m_previas.first()).isEmpty());
    }

    // "Relatório": "3" does nothing, "1" previews, "2" fills the workbook.
    void relatorioEPlanilha() {
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        // Two contacts in the MANHÃ turn: 3 lives and 100.10, then 2 lives and 0.20, so the
        // summary must show count 2, lives 5 and value "100,30".
        c.vidas = 3;
        c.valor = 100.10;
        c.produto = m_plano;
        contato(c);
        c.produto = 0;
        c.cliente = m_cli2;
        c.hora = QStringLiteral("0930");
        c.vidas = 2;
        c.valor = 0.20;
        c.resultado = QStringLiteral("V");
        c.origem = QStringLiteral("5"); // "Smartzap", the widest origin, beside the result
        contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        // Both contacts keep the default turn 'M', so this filter keeps both and adds "- Turno:
        // MANHÃ" to the title.
        f->cbturnoII->setEditText(QStringLiteral("MANHÃ"));
        f->filtrar();
        // "3" only asks the question and produces nothing.
        roteiro.respondeTexto(QStringLiteral("3"));
        f->relatorio();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Relatório Call Center"));
        QVERIFY(m_previas.isEmpty());
        roteiro.respondeTexto(QStringLiteral("1"));
        f->relatorio();
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first();
        // The printed list is landscape.
        QCOMPARE(d.orientacao, Relatorio::Orientacao::Paisagem);
        const QStringList textos = d.textos();
        const QString hoje = DataParaTexto(m_hoje);
        QVERIFY(textos.contains(QStringLiteral("Relatório de Cadastros do Call Center em ") + hoje +
                                QStringLiteral(" à ") + hoje + QStringLiteral(" - Turno: MANHÃ")));
        QCOMPARE(d.bandas(Relatorio::TipoBanda::Detalhe).size(), 2);
        const auto resumo = d.bandas(Relatorio::TipoBanda::Resumo);
        QCOMPARE(resumo.size(), 1);
        QVERIFY(resumo.first().textos().contains(QStringLiteral("QTD:")));
        QVERIFY(resumo.first().textos().contains(QStringLiteral("Total Geral")));
        QCOMPARE(resumo.first().texto(QStringLiteral("qtd")), QStringLiteral("2"));
        QCOMPARE(resumo.first().texto(QStringLiteral("totalvidas")), QStringLiteral("5"));
        QCOMPARE(resumo.first().texto(QStringLiteral("totalvalor")), QStringLiteral("100,30"));
        QVERIFY(textos.contains(QStringLiteral("QUORVEL")));
        QVERIFY(textos.contains(QStringLiteral("Halven Sistemas")));
        const QString pdf = m_trabalho.path() + QStringLiteral("/callcenter.pdf");
        QString erro;
        // Writing the PDF must succeed, and a size above 1000 bytes loosely shows content was
        // rendered.
        QVERIFY2(Relatorio::gravaPdf(d, pdf, &erro), qPrintable(erro));
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // "2" writes the workbook and confirms with a message.
        roteiro.respondeTexto(QStringLiteral("2"));
        f->relatorio();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Planilha Gerada"));
        // Sorted by time, so the first entry is the workbook just written.
        const QStringList arquivos = QDir(PlanilhaListagem::pastaSaida())
                                         .entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        QVERIFY(!arquivos.isEmpty());
        QProcess p;
        // Prints the first sheet's rows 1 to 4, columns 1 to 17, joined by '|', with empty cells
        // as empty text.
        p.start(python(),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl,sys\n"
                                "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "for r in ws.iter_rows(min_row=1,max_row=4,max_col=17,values_only=True):\n"
                                "  print('|'.join('' if v is None else str(v) for v in r))\n"),
                 PlanilhaListagem::pastaSaida() + arquivos.first()});
        // Waits up to 30 seconds for the interpreter.
        QVERIFY(p.waitForFinished(30000));
        const QStringList linhas =
            QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        // Four lines: titles, two contacts, and row 4 as pipes only, which trimming the whole
        // output does not remove.
        QCOMPARE(linhas.size(), 4);
        QCOMPARE(linhas.at(0).split(QLatin1Char('|')), TitulosRelatorioAtendimento());
        const QStringList l1 = linhas.at(1).split(QLatin1Char('|'));
        QCOMPARE(l1.size(), 17);
        // The 08:00 contact comes first, and its time is written as "08:00".
        QCOMPARE(l1.at(1), QStringLiteral("08:00"));
        QCOMPARE(l1.at(3), QStringLiteral("CLIENTE UM"));
        QCOMPARE(l1.at(4), QStringLiteral("(11)98765-4321"));
        QCOMPARE(l1.at(6), QStringLiteral("3"));
        QCOMPARE(l1.at(5), QStringLiteral("PLANO COM NOME BEM COMPRIDO")); // whole, as the printed list
        // The value is a number in the sheet, so Python prints 100.1, not "100,10".
        QCOMPARE(l1.at(11), QStringLiteral("100.1"));
        // Result "N" is written as "Não Vendido".
        QCOMPARE(l1.at(15), QStringLiteral("Não Vendido"));
        // Row 4 is empty: only the two contacts were written.
        QVERIFY(linhas.at(3).split(QLatin1Char('|')).join(QString()).isEmpty());
    }

    void relatorioEmLotes_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("agendamento");
        QTest::addColumn<QStringList>("filtros"); // filial, produto, seguradora, vendedor, resultado,
                                                  // turno, origem
        const QStringList nenhum(7, QString());
        QTest::newRow("cadastro") << "2024-03-01"
                                  << "2024-04-30" << false << nenhum;
        QTest::newRow("agendamento") << "2024-03-01"
                                     << "2024-04-30" << true << nenhum;
        QTest::newRow("parte do período") << "2024-03-10"
                                          << "2024-03-20" << false << nenhum;
        QTest::newRow("vendedor") << "2024-03-01"
                                  << "2024-04-30" << false << QStringList{"", "", "", "ANA", "", "", ""};
        QTest::newRow("filial, produto e seguradora")
            << "2024-03-01"
            << "2024-04-30" << false
            << QStringList{"CENTRO", "PLANO COM NOME BEM COMPRIDO", "ALFA", "", "", "", ""};
        QTest::newRow("resultado e turno")
            << "2024-03-01"
            << "2024-04-30" << false << QStringList{"", "", "", "", "VENDIDO", "MANHÃ", ""};
        QTest::newRow("origem") << "2024-03-01"
                                << "2024-04-30" << true << QStringList{"", "", "", "", "", "", "SMARTZAP"};
        // A period in which semeia inserts nothing.
        QTest::newRow("nenhum") << "2025-01-01"
                                << "2025-01-31" << false << nenhum;
    }
    // The printed list read a batch at a time (here of 100 rows) shows, page after page, the pages of
    // the list built from every row of the list's statement: the same rows in the same order, every
    // value converted as before, the count and the totals.
    void relatorioEmLotes() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(bool, agendamento);
        QFETCH(QStringList, filtros);
        // Seeded again per data row, since init empties callcenter before each one.
        semeia(3500);
        FiltroConsultaAtendimento f;
        f.inicio = QDate::fromString(inicio, Qt::ISODate);
        f.fim = QDate::fromString(fim, Qt::ISODate);
        f.agendamento = agendamento;
        f.filial = filtros.at(0);
        f.produto = filtros.at(1);
        f.seguradora = filtros.at(2);
        f.vendedor = filtros.at(3);
        f.resultado = filtros.at(4);
        f.turno = filtros.at(5);
        f.origem = filtros.at(6);
        // Built from the ISO strings as given; both documents use the same title, so it cannot
        // differ between them.
        const QString titulo = TituloRelatorioAtendimento(agendamento, inicio, fim, f.turno);
        // A fixed moment, so both documents print the same timestamp.
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Reads the batched statement 100 rows at a time.
        const auto linhas = std::make_shared<const LinhasEmLotes>(ConsultaAtendimentosEmLotes(f), 100);
        const Relatorio::Documento emLotes = DocumentoRelatorioCallCenter(linhas, titulo, momento);
        const Relatorio::Documento deTodas = deTodasAsLinhas(f, titulo, momento);
        // Same number of pages and, page by page, the same texts.
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        for (qsizetype p = 0; p < emLotes.paginas.size(); ++p)
            QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
        // The empty period gives no rows; every other case exceeds one batch, so at least two were
        // read.
        if (QTest::currentDataTag() == QLatin1String("nenhum"))
            QCOMPARE(linhas->size(), 0);
        else
            QVERIFY(linhas->size() > 100);
        // The full period holds all 3500 seeded rows, and reading them takes at least 3500 / 100 =
        // 35 batches.
        if (QTest::currentDataTag() == QLatin1String("cadastro")) {
            QCOMPARE(linhas->size(), 3500);
            QVERIFY(linhas->lotesLidos() >= 35);
        }
    }

    // Over more rows than the batches a report holds: pages read from the end and out of order are those
    // of the list built from every row, the report holds a few batches, and its rows are gone with it;
    // the same through the preview, its last page shown and closed.
    void relatorioEmLotesDevolveMemoria() {
        semeia(3500);
        FiltroConsultaAtendimento f;
        f.inicio = QDate(2024, 3, 1);
        f.fim = QDate(2024, 4, 30);
        // Same title for both documents, so the comparison depends only on the rows.
        const QString titulo = TituloRelatorioAtendimento(false, QStringLiteral("01/03/2024"),
                                                          QStringLiteral("30/04/2024"), QString());
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Removes the capturing hook for this test only; the guard puts it back on any exit so
        // later tests capture again.
        Relatorio::instalaSaida(nullptr);
        const auto volta = qScopeGuard([this] {
            Relatorio::instalaSaida(
                [this](const Relatorio::Documento& d, Relatorio::Destino) { m_previas << d; });
        });
        // The reference document is built from every row with the same title and moment the
        // builder passed below uses.
        ConfereRelatorioEmLotes(
            ConsultaAtendimentosEmLotes(f), deTodasAsLinhas(f, titulo, momento), 60,
            [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                // Each call builds the report over the batched rows it is handed, so rows are held
                // only as long as that report.
                return DocumentoRelatorioCallCenter(std::move(linhas), titulo, momento);
            },
            {QStringLiteral("callcenter"), QStringLiteral("codigo"), QStringLiteral("codigo % 97 = 5"),
             QStringLiteral("codigo % 89 = 7"),
             QStringLiteral("vidas = COALESCE(vidas, 0) + 100, valor = COALESCE(valor, 0) + "
                            "1000, proposta = CONCAT('R', COALESCE(proposta, ''))"),
             QStringLiteral("codigo % 83 = 11")});
    }

    // A list longer than a report was once allowed to be (100 000 rows) previews whole from the screen,
    // with no refusal: every contact counted and summed on the last page. (The contacts come after the
    // list was filtered: the report reads the list's statement again, and the grid need not hold them.)
    void relatorioLongo() {
        Contato c;
        c.data = m_hoje;
        c.vendedor = m_ana;
        c.cliente = m_cli;
        c.vidas = 1;
        c.valor = 0.5;
        // One contact exists before the screen filters, so the grid holds just it.
        contato(c);
        RoteiroTeste roteiro;
        auto f = abre(m_ctx);
        QCOMPARE(f->lista()->rowCount(), 1);
        // 100 000 more contacts, inserted after filtering, with times from seq % 2400 (seq 905
        // gives '0905'), lives alternating 0 and 1, and 0.5 each.
        Sql::executa(
            QStringLiteral("INSERT INTO callcenter (data, hora, vendedor, cliente, vidas, valor) "
                           "SELECT ?, LPAD(seq % 2400, 4, '0'), ?, ?, seq % 2, 0.5 FROM seq_1_to_100000"),
            {m_hoje, m_ana, m_cli});
        roteiro.respondeTexto(QStringLiteral("1"));
        f->relatorio();
        // Only the report question is asked: the size brings no refusal.
        QCOMPARE(roteiro.quantidade(), 1); // the question only
        QCOMPARE(m_previas.size(), 1);
        const auto resumo = m_previas.first().bandas(Relatorio::TipoBanda::Resumo);
        QCOMPARE(resumo.size(), 1);
        // Count 1 + 100 000 = 100001; lives 1 + 50 000 = 50001; value 100001 × 0.5 = 50 000,50.
        QCOMPARE(resumo.first().texto(QStringLiteral("qtd")), QStringLiteral("100001"));
        QCOMPARE(resumo.first().texto(QStringLiteral("totalvidas")), QStringLiteral("50001"));
        QCOMPARE(resumo.first().texto(QStringLiteral("totalvalor")), QStringLiteral("50.000,50"));
    }

    // The ranking: origin lines largest first with the total; lives per seller whatever the result;
    // "SMARTZAP" typed selects code 5, named "N/I".
    void curvaAbc() {
        const QDate d = QDate(2024, 5, 10);
        Contato c;
        c.data = d;
        c.cliente = m_cli;
        c.vendedor = m_ana;
        c.origem = QStringLiteral("1");
        c.vidas = 2;
        // In May: ANA has two origin "1" contacts with 2 lives each and one origin "5" sold with
        // 10; BETO has three origin "3" sold with 1 each.
        contato(c);
        contato(c);
        c.origem = QStringLiteral("5");
        c.resultado = QStringLiteral("V");
        c.vidas = 10;
        contato(c);
        c.vendedor = m_beto;
        c.origem = QStringLiteral("3");
        c.vidas = 1;
        contato(c);
        contato(c);
        contato(c);
        c.data = QDate(2024, 6, 1); // outside the period
        // A June contact; counted, BETO's line would read 4.
        contato(c);
        FiltroCurvaAbc f;
        f.inicio = QStringLiteral("01/05/2024");
        f.fim = QStringLiteral("31/05/2024");
        CurvaAbc r = MontaCurvaAbc(f);
        QCOMPARE(r.titulo, QStringLiteral("Curva ABC do Call Center em 01/05/2024 à 31/05/2024 por Origem"));
        QVERIFY(r.segundaColuna);
        // By origin, largest first: BETO's "3" with 3, then "1" as CHAT with 2, then "5" as N/I
        // with 1.
        QCOMPARE(r.linhas.size(), 3);
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("vendedor")).toString(), QStringLiteral("BETO"));
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("segunda")).toString(), QStringLiteral("ME LIGUE"));
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("qtd")).toInt(), 3);
        QCOMPARE(r.linhas.at(1).value(QStringLiteral("segunda")).toString(), QStringLiteral("CHAT"));
        QCOMPARE(r.linhas.at(2).value(QStringLiteral("segunda")).toString(), QStringLiteral("N/I"));
        // The summary totals the three lines: 3 + 2 + 1 = 6, with "Produtor" among the headers.
        Relatorio::Documento doc = DefinicaoCurvaAbcCallCenter(r.titulo, r.segundaColuna).monta(r.linhas);
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::Resumo).first().texto(QStringLiteral("total")),
                 QStringLiteral("6"));
        QVERIFY(doc.textos().contains(QStringLiteral("Produtor")));

        // By seller the lives count whatever the result: ANA 2 + 2 + 10 = 14, BETO 1 + 1 + 1 = 3,
        // and no second column.
        f.opcao = OpcaoCurvaAbc::Vendido;
        r = MontaCurvaAbc(f);
        QVERIFY(!r.segundaColuna);
        QCOMPARE(r.linhas.size(), 2);
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("vendedor")).toString(), QStringLiteral("ANA"));
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("qtd")).toInt(), 14);
        QCOMPARE(r.linhas.at(1).value(QStringLiteral("qtd")).toInt(), 3);

        f.opcao = OpcaoCurvaAbc::Origem;
        // A typed origin name keeps only code "5"'s line and appends the filter to the title.
        f.origem = QStringLiteral("SMARTZAP");
        r = MontaCurvaAbc(f);
        QCOMPARE(r.linhas.size(), 1);
        QCOMPARE(r.linhas.at(0).value(QStringLiteral("segunda")).toString(), QStringLiteral("N/I"));
        QCOMPARE(r.titulo,
                 QStringLiteral(
                     "Curva ABC do Call Center em 01/05/2024 à 31/05/2024 por Origem - Origem: SMARTZAP"));

        // The screen: without a date, "Preencha o Período!".
        RoteiroTeste roteiro;
        TFrmCallCenterABC abc(nullptr, m_ctx);
        abc.show();
        // The screen opens with the period starting on the first day of the current month.
        QCOMPARE(abc.meproducaoini->text(), DataParaTexto(QDate(m_hoje.year(), m_hoje.month(), 1)));
        // With the end date empty the only message is the request to fill the period.
        abc.meproducaofin->clear();
        abc.visualizar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Preencha o Período!")});
        abc.meproducaoini->setText(QStringLiteral("01/05/2024"));
        abc.meproducaofin->setText(QStringLiteral("31/05/2024"));
        // With May filled it previews three detail bands, the three origin lines above.
        abc.visualizar();
        QCOMPARE(m_previas.size(), 1);
        QCOMPARE(m_previas.first().bandas(Relatorio::TipoBanda::Detalhe).size(), 3);
    }

    // The chart: one bar per origin code with its count, "N/I" for 5 and unknown codes; an empty
    // period gives an empty chart.
    void graficoPorOrigem() {
        // Labels follow the codes and the input order is kept, not sorted by count: "9", unknown,
        // is N/I and keeps its 7.
        const QList<BarraOrigem> barras = BarrasOrigem({{QStringLiteral("1"), 4},
                                                        {QStringLiteral("3"), 2},
                                                        {QStringLiteral("5"), 1},
                                                        {QStringLiteral("9"), 7}});
        QCOMPARE(barras.size(), 4);
        QCOMPARE(barras.at(0).rotulo, QStringLiteral("CHAT"));
        QCOMPARE(barras.at(1).rotulo, QStringLiteral("ME LIGUE"));
        QCOMPARE(barras.at(2).rotulo, QStringLiteral("N/I"));
        QCOMPARE(barras.at(3).rotulo, QStringLiteral("N/I"));
        QCOMPARE(barras.at(3).quantidade, 7);

        Contato c;
        c.data = QDate(2024, 5, 10);
        c.cliente = m_cli;
        c.origem = QStringLiteral("2");
        // Contacts without a seller: two of origin "2", one of them sold, then one sold of origin
        // "5".
        contato(c);
        c.resultado = QStringLiteral("V");
        contato(c);
        c.origem = QStringLiteral("5");
        contato(c);
        const QDate ini(2024, 5, 1), fim(2024, 5, 31);
        // Overall counts per code: "2" has 2 and "5" has 1; sold only: 1 each.
        QCOMPARE(ContagemPorOrigem(ini, fim, OpcaoGraficoOrigem::Geral),
                 (QList<QPair<QString, int>>{{QStringLiteral("2"), 2}, {QStringLiteral("5"), 1}}));
        QCOMPARE(ContagemPorOrigem(ini, fim, OpcaoGraficoOrigem::Vendido),
                 (QList<QPair<QString, int>>{{QStringLiteral("2"), 1}, {QStringLiteral("5"), 1}}));
        // A period without contacts gives an empty count.
        QVERIFY(
            ContagemPorOrigem(QDate(2023, 1, 1), QDate(2023, 1, 31), OpcaoGraficoOrigem::Geral).isEmpty());
        QCOMPARE(TituloGraficoOrigem(QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"),
                                     OpcaoGraficoOrigem::Geral),
                 QStringLiteral("Gráfico do Call Center em 01/05/2024 à 31/05/2024 por Origem"));

        RoteiroTeste roteiro;
        TFrmCallCenterGrafco g(nullptr, m_ctx);
        g.show();
        g.meproducaoini->setText(QStringLiteral("01/05/2024"));
        g.meproducaofin->setText(QStringLiteral("31/05/2024"));
        // The chart for May is previewed with its title and "CONTRATE", which the empty chart
        // below lacks.
        g.visualizar();
        QCOMPARE(m_previas.size(), 1);
        QVERIFY(m_previas.first().textos().contains(
            QStringLiteral("Gráfico do Call Center em 01/05/2024 à 31/05/2024 por Origem")));
        QVERIFY(m_previas.first().textos().contains(QStringLiteral("CONTRATE")));
        const QString pdf = m_trabalho.path() + QStringLiteral("/grafico.pdf");
        QString erro;
        QVERIFY2(Relatorio::gravaPdf(m_previas.first(), pdf, &erro), qPrintable(erro));
        // An empty period: the chart without bars.
        g.meproducaoini->setText(QStringLiteral("01/01/2023"));
        g.meproducaofin->setText(QStringLiteral("31/01/2023"));
        // An empty period still produces a document, without that text and without any message.
        g.visualizar();
        QCOMPARE(m_previas.size(), 2);
        QVERIFY(!m_previas.last().textos().contains(QStringLiteral("CONTRATE")));
        QCOMPARE(roteiro.quantidade(), 0);
    }
};

// The test class is declared with Q_OBJECT inside this .cpp, which is why the generated moc file
// is included right after.
QUORVEL_TEST_MAIN(TstCallCenterConsulta)
#include "tst_callcenterconsulta.moc"

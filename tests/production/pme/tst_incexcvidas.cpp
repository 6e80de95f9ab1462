/*
 * Checks the inclusion and exclusion screen and its core functions: listing and filters, grid
 * columns and colours, the checks of Gravar, saves and deletes with their audit rows, the printed
 * list and the commission anticipation. initTestCase creates the database, users ANA (posvenda
 * '5') and BETO ('2'), a session for ANA at branch 3 and the insurers ALFA and BETA. It also
 * installs a report output that keeps each document in m_previas instead of showing it. init runs
 * before every slot: it clears requests, audit rows, producer account and producers, puts back
 * producers 245 and 77, and unsets the producer setting, so each slot inserts its own requests
 * through pedido, or 5 500 through semeia.
 */
#include "PreviaEmLotes.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/LinhasEmLotes.h"
#include "data/Sql.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "production/pme/core/IncExcVidas.h"
#include "reports/Relatorio.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

// Inclusion and exclusion of lives: the list and its filters, the checks and saves with their audit
// rows, the delete, the colours, the printed list (read a batch at a time, as built from every row) and
// the commission anticipation.
class TstIncExcVidas : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    // Documents handed to the report output since init; relatorio inspects the one printed.
    QList<Relatorio::Documento> m_previas;
    // Client codes of the insurers ALFA and BETA, set in initTestCase.
    int m_alfa = 0, m_beta = 0;
    // Taken once when the object is built; the requests and filters of a run use this date.
    QDate m_hoje = QDate::currentDate();

    // First column of the first row, as an int.
    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }
    // Runs an insert and gives the key it generated.
    static int insere(const QString& sql, const QVariantList& v = {}) {
        Sql::executa(sql, v);
        return int(Sql::ultimoId());
    }
    // Inserts a request for process PROC1 and holder TITULAR and returns its code; a negative
    // insurer means ALFA.
    int pedido(const QString& tipo, const QDate& data, const QString& empresa,
               const QString& status = QStringLiteral("E"), double valor = 100, int seguradora = -1,
               const QString& nome = QStringLiteral("BENEFICIARIO")) {
        return insere(
            QStringLiteral(
                "INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, status, "
                "nomeempresa) VALUES (?, ?, 'PROC1', ?, ?, ?, 'TITULAR', ?, ?)"),
            {data, tipo, nome, seguradora < 0 ? m_alfa : seguradora, valor, status, empresa});
    }
    // The screen, opened as the active one for ANA's session.
    std::unique_ptr<TFrmIncExcVidas> abre() { return abreAtivo<TFrmIncExcVidas>(nullptr, m_ctx); }
    // 5 500 requests from 01/03/2024 over 40 days, a fifth of them exclusions, with ties in date, company,
    // holder and name; an insurer missing from the clients or none (the list leaves them out), amounts,
    // CPFs and birth dates missing, zero birth dates, ages missing or below 1, every status and an unknown
    // one.
    void semeia() {
        // Rows come from the sequence table seq_1_to_5500, each value picking its fields by
        // remainders. For seq 20: day 20 of the 40, an exclusion (20 % 5 = 0), process PR20, name
        // BENEFICIARIO 20, the fifth insurer of the list (ALFA), value 2740 / 100 = 27.40, holder
        // TITULAR 9, CPF 00000000020, birth 20 days before the base, age -1, status 'E', company
        // 'OUTRA' and card C20.
        Sql::executa(
            QStringLiteral(
                "INSERT INTO incexc (data, tipo, proposta, nome, seguradora, valor, titular, cpf, dtnasc, "
                "idade, status, nomeempresa, ncartao) "
                "SELECT DATE_ADD('2024-03-01', INTERVAL seq % 40 DAY), IF(seq % 5 = 0, 'E', 'I'), "
                "CONCAT('PR', seq % 700), CONCAT('BENEFICIARIO ', seq % 37), "
                "ELT(1 + seq % 8, ?, ?, ?, ?, ?, ?, 77, NULL), "
                "IF(seq % 13 = 0, NULL, ROUND((seq * 137) % 90000 / 100, 2)), "
                "IF(seq % 17 = 0, NULL, CONCAT('TITULAR ', seq % 11)), "
                "IF(seq % 7 = 0, NULL, LPAD(seq, 11, '0')), "
                "CASE seq % 6 WHEN 0 THEN NULL WHEN 1 THEN '0000-00-00' "
                "ELSE DATE_SUB('1990-01-01', INTERVAL seq DAY) END, "
                "CASE seq % 9 WHEN 0 THEN NULL WHEN 1 THEN 0 WHEN 2 THEN -1 ELSE seq % 90 END, "
                "ELT(1 + seq % 7, 'C', 'E', 'N', 'X', NULL, 'C', 'E'), "
                "ELT(1 + seq % 6, 'ACME 10% LTDA', 'ACME 100 LTDA', 'OUTRA', 'ACME 10% LTDA', NULL, ''), "
                "CONCAT('C', seq) FROM seq_1_to_5500"),
            {m_alfa, m_beta, m_alfa, m_beta, m_alfa, m_beta});
    }
    // The printed list as it was built before: every row of the list's statement read first.
    static Relatorio::Documento deTodasAsLinhas(const FiltroIncExc& f, const QString& titulo,
                                                const QDateTime& momento) {
        // Reads every row of the list's statement at once: the reference the batched report is
        // compared with.
        const ComandoIncExc c = SqlListaIncExc(f);
        Relatorio::Linhas linhas = Relatorio::linhasDe(Sql::executa(c.texto, c.valores));
        // The same conversions the printed list makes: status described, dates in display form,
        // ages below 1 left blank.
        for (Relatorio::Linha& l : linhas) {
            l[QStringLiteral("descricao")] =
                DescricaoStatusIncExc(l.value(QStringLiteral("status")).toString());
            l[QStringLiteral("data")] = Sql::data(l.value(QStringLiteral("data")));
            l[QStringLiteral("dtnasc")] = Sql::data(l.value(QStringLiteral("dtnasc")));
            if (l.value(QStringLiteral("idade")).toInt() < 1)
                l[QStringLiteral("idade")] = QVariant();
        }
        // Built with the caller's title and moment, so the two documents differ only in how their
        // rows were read.
        return DefinicaoRelatorioIncExc(titulo).monta(linhas, momento);
    }
    // Fills each required field with a value Gravar accepts: a registered insurer, a valid date, a
    // status of the list and a comma amount; the optional fields stay empty.
    static void preenche(TFrmIncExcVidas& f) {
        f.cbseguradora->setEditText(QStringLiteral("ALFA"));
        f.edprocesso->setText(QStringLiteral("P-77"));
        f.ednomeempresa->setText(QStringLiteral("EMPRESA X"));
        f.edtitular->setText(QStringLiteral("TITULAR X"));
        f.medata->setText(QStringLiteral("10/05/2024"));
        f.ednome->setText(QStringLiteral("BENEFICIARIO X"));
        f.cbstatus->setEditText(QStringLiteral("EM ANDAMENTO"));
        f.edvalor->setText(QStringLiteral("150,55"));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, posvenda) VALUES ('ANA', 'x', '5'), "
                                    "('BETO', 'x', '2')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(3, QStringLiteral("FILIAL TRES"));
        m_alfa =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SAUDE', 'ALFA')"));
        m_beta =
            insere(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SAUDE', 'BETA')"));
        // Documents go to m_previas instead of a preview, so the slots can inspect them.
        Relatorio::instalaSaida(
            [this](const Relatorio::Documento& d, Relatorio::Destino) { m_previas << d; });
    }
    void cleanupTestCase() {
        Relatorio::instalaSaida({});
        TestSupport::removeBanco();
    }
    void init() {
        // Producers are cleared too, so a slot that deletes producer 245 does not affect the next.
        for (const char* t : {"incexc", "rastro", "conta_produtor", "fornecedores"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The producer the anticipations go to by default, and another one.
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
                           "(245, 'F', 'POS VENDA', 'POSVENDA', 'VEND', 'S'), "
                           "(77, 'F', 'OUTRO PRODUTOR', 'OUTRO', 'VEND', 'S')"));
        m_previas.clear();
        // Without the setting the anticipation goes to 245.
        qunsetenv("QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO");
    }

    // Opening lists today's inclusions; "Exclusão" waits for Filtrar; a period needs both dates; the
    // company filter is a "contains" match with wildcards taken literally; an unknown insurer is refused.
    void listaEFiltros() {
        // Today's inclusion with a % in its company, yesterday's inclusion, and today's exclusion
        // of BETA.
        const int hoje = pedido(QStringLiteral("I"), m_hoje, QStringLiteral("ACME 10% LTDA"));
        pedido(QStringLiteral("I"), m_hoje.addDays(-1), QStringLiteral("ACME 100 LTDA"));
        const int exc =
            pedido(QStringLiteral("E"), m_hoje, QStringLiteral("OUTRA"), QStringLiteral("N"), 1, m_beta);
        RoteiroTeste roteiro;
        auto f = abre();
        // The period starts today.
        QCOMPARE(f->medatainicial->text(), DataParaTexto(m_hoje));
        QCOMPARE(f->cbseguradora->count(), 3); // N/I, ALFA, BETA
        // Only today's inclusion is listed on opening.
        QCOMPARE(f->lista()->rowCount(), 1);
        QCOMPARE(f->lista()->valor(0, QStringLiteral("codigo")).toInt(), hoje);
        // Choosing Exclusão alone keeps the list as it was.
        f->rbexc->setChecked(true);
        QCOMPARE(f->lista()->valor(0, QStringLiteral("codigo")).toInt(), hoje);
        f->filtrar();
        QCOMPARE(f->lista()->valor(0, QStringLiteral("codigo")).toInt(), exc);
        f->rbinc->setChecked(true);
        // Without a final date the period is not applied, and both inclusions are listed.
        f->medatafinal->clear();
        f->filtrar();
        QCOMPARE(f->lista()->rowCount(), 2);
        // "10%" matches "ACME 10% LTDA" only; as a LIKE pattern it would also match "ACME 100
        // LTDA".
        f->ednomeempresaII->setText(QStringLiteral("10%"));
        f->filtrar();
        QCOMPARE(f->lista()->rowCount(), 1);
        QCOMPARE(f->lista()->valor(0, QStringLiteral("codigo")).toInt(), hoje);
        f->ednomeempresaII->clear();
        // BETA has only an exclusion, so the inclusion list is empty, with no message since BETA
        // is registered.
        f->cbseguradoraII->setEditText(QStringLiteral("BETA"));
        f->filtrar();
        QCOMPARE(f->lista()->rowCount(), 0);
        QCOMPARE(roteiro.quantidade(), 0);
        f->cbseguradoraII->setEditText(QStringLiteral("GAMA"));
        f->filtrar();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Seguradora não Cadastrada!")});
    }

    // Columns, the status description and the colours.
    void gradeECores() {
        // Four exclusions of ALFA, one per status: C, N, E and the unknown X.
        pedido(QStringLiteral("E"), m_hoje, QStringLiteral("A"), QStringLiteral("C"));
        pedido(QStringLiteral("E"), m_hoje, QStringLiteral("B"), QStringLiteral("N"));
        pedido(QStringLiteral("E"), m_hoje, QStringLiteral("C"), QStringLiteral("E"));
        pedido(QStringLiteral("E"), m_hoje, QStringLiteral("D"), QStringLiteral("X"));
        RoteiroTeste roteiro;
        auto f = abre();
        f->rbexc->setChecked(true);
        f->filtrar();
        QCOMPARE(f->lista()->rowCount(), 4);
        QStringList titulos;
        const QHeaderView* cab = f->DBGrid1->horizontalHeader();
        // Titles are taken in visual order, skipping hidden columns.
        for (int v = 0; v < cab->count(); ++v) {
            const int c = cab->logicalIndex(v);
            if (!f->DBGrid1->isColumnHidden(c))
                titulos << f->lista()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(titulos.first(), QStringLiteral("TP"));
        QCOMPARE(titulos.last(), QStringLiteral("Nº Cartão"));
        // Thirteen visible columns, from TP to the card number.
        QCOMPARE(titulos.size(), 13);
        const int st = f->lista()->record().indexOf(QStringLiteral("dstatus"));
        const QStringList descricoes = {QStringLiteral("CONCLUIDO"), QStringLiteral("NEGADO"),
                                        QStringLiteral("EM ANDAMENTO"), QString()};
        // Text colour by status: blue for C, purple for N, orange for E, none for X; every one of
        // these rows has a red background.
        const QList<QColor> cores = {QColor(Qt::blue), QColor(128, 0, 128), QColor(255, 128, 0), QColor()};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f->lista()->index(i, st).data().toString(), descricoes.at(i));
            const QVariant texto = f->lista()->index(i, 0).data(Qt::ForegroundRole);
            if (cores.at(i).isValid())
                QCOMPARE(texto.value<QBrush>().color(), cores.at(i));
            else
                QVERIFY(!texto.isValid());
            QCOMPARE(f->lista()->index(i, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                     QColor(Qt::red));
        }
    }

    // ValidaIncExc stops at the first failure in its order.
    void validacao_data() {
        // The rows follow the order of the checks, each with the message of its field.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "Seguradora Deve Ser Preenchida";
        QTest::newRow("processo") << "edprocesso"
                                  << "Nº do Processo Deve Ser Preenchido";
        QTest::newRow("empresa") << "ednomeempresa"
                                 << "Nome da Empresa Deve Ser Preenchida";
        QTest::newRow("titular") << "edtitular"
                                 << "Nome do Titular Deve Ser Preenchido";
        QTest::newRow("data") << "medata"
                              << "Data Deve Ser Preenchida";
        QTest::newRow("beneficiário") << "ednome"
                                      << "Nome do Beneficiário Deve Ser Preenchido";
        QTest::newRow("status") << "cbstatus"
                                << "Status Deve Ser Preenchido";
        QTest::newRow("valor") << "edvalor"
                               << "Valor Deve Ser Preenchido";
    }
    void validacao() {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        // Yes to "Limpar Campos?", which novo asks.
        roteiro.responde(Mensagens::Sim);
        f->novo();
        preenche(*f);
        // This field and every later one empty: the message is this field's.
        const QStringList ordem = {QStringLiteral("cbseguradora"),  QStringLiteral("edprocesso"),
                                   QStringLiteral("ednomeempresa"), QStringLiteral("edtitular"),
                                   QStringLiteral("medata"),        QStringLiteral("ednome"),
                                   QStringLiteral("cbstatus"),      QStringLiteral("edvalor")};
        // Every field from the given one to the end is emptied, so the first empty field is the
        // given one; combo boxes get two spaces, which count as empty.
        for (int i = int(ordem.indexOf(campo)); i < ordem.size(); ++i) {
            QWidget* w = f->findChild<QWidget*>(ordem.at(i));
            if (auto* c = qobject_cast<QComboBox*>(w))
                c->setEditText(QStringLiteral("  "));
            else
                static_cast<QLineEdit*>(w)->clear();
        }
        // Drops the "Limpar Campos?" question so that only Gravar's message is compared.
        roteiro.limpa();
        f->gravar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Erro de Preenchimento de Campo"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        // The refusal leaves the screen editing and writes nothing.
        QVERIFY(f->modo()->emEdicao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc")), 0);
    }

    // The checks of Gravar after the required fields: nothing written, still editing.
    void gravarRecusado_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each row puts one bad value into an otherwise valid form, with the message Gravar shows
        // for it.
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "GAMA"
                                    << "Seguradora não Cadastrada!";
        QTest::newRow("data") << "medata"
                              << "31/02/2024"
                              << "Data Inválida!";
        QTest::newRow("nascimento") << "medtnasc"
                                    << "99/99/2000"
                                    << "Data Inválida!";
        QTest::newRow("idade") << "edidade"
                               << "151"
                               << "Idade Inválida!";
        QTest::newRow("valor") << "edvalor"
                               << "abc"
                               << "Valor Inválido!";
        // An amount is taken as typed or refused: "15.00" was stored as 1.500,00.
        QTest::newRow("valor com ponto") << "edvalor"
                                         << "15.00"
                                         << "Valor Inválido!";
        QTest::newRow("valor negativo")
            << "edvalor"
            << "-5,00"
            << "'-5,00' não é um valor válido no campo Valor R$ (não pode ser negativo)";
        QTest::newRow("status fora da lista") << "cbstatus"
                                              << "SA"
                                              << "'SA' não é um item da lista do campo Status";
        // Tomorrow, computed when the data is built, is refused as later than today.
        QTest::newRow("nascimento futuro")
            << "medtnasc" << QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"))
            << QStringLiteral("'%1' não é uma data válida no campo Dt Nasc. (posterior a hoje)")
                   .arg(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    }
    void gravarRecusado() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        RoteiroTeste roteiro;
        auto f = abre();
        roteiro.responde(Mensagens::Sim);
        f->novo();
        preenche(*f);
        QWidget* w = f->findChild<QWidget*>(campo);
        // Combo boxes take the text as edit text, the other fields as line edit text.
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setEditText(texto);
        else
            static_cast<QLineEdit*>(w)->setText(texto);
        roteiro.limpa();
        f->gravar();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QVERIFY(f->modo()->emEdicao());
        // Neither a request nor an audit row is written.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
    }

    // Novo stores empty optional fields as NULL and the status's first letter; Alterar keeps the kind;
    // the audit rows; "Limpar Campos?" No keeps the shown request.
    void novoEAlterar() {
        RoteiroTeste roteiro;
        auto f = abre();
        roteiro.responde(Mensagens::Sim);
        f->novo();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Limpar Campos?"));
        preenche(*f);
        // Today's date, so the saved request appears in the list opened for today's inclusions.
        f->medata->setText(DataParaTexto(m_hoje));
        f->gravar();
        // Only the question: a save that succeeds shows no message.
        QCOMPARE(roteiro.quantidade(), 1);
        QVERIFY(!f->modo()->emEdicao());
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT codigo, tipo, status, cpf, dtnasc, idade, ncartao, valor, "
                                        "seguradora FROM incexc"));
        QVERIFY(q.next());
        const int codigo = q.value(0).toInt();
        // The kind comes from Inclusão, chosen on opening; "EM ANDAMENTO" is stored as 'E'.
        QCOMPARE(q.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        // CPF, birth date, age and card number were left empty and are stored as NULL.
        for (int i : {3, 4, 5, 6})
            QVERIFY(q.value(i).isNull());
        QCOMPARE(q.value(7).toDouble(), 150.55);
        QCOMPARE(q.value(8).toInt(), m_alfa);
        // The audit row holds the insurer's short name and the beneficiary as history, the amount,
        // and the process and holder as note.
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, valor, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("INC/EXC"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("ALFA BENEFICIARIO X"));
        QCOMPARE(r.value(3).toDouble(), 150.55);
        QCOMPARE(r.value(4).toString(), QStringLiteral("P-77 TITULAR X"));
        QCOMPARE(f->lista()->rowCount(), 1);

        // No to "Limpar Campos?": the shown request is the template of a second one.
        roteiro.responde(Mensagens::Nao);
        // No keeps the fields, so saving right away stores a copy.
        f->novo();
        QCOMPARE(f->edprocesso->text(), QStringLiteral("P-77"));
        f->gravar();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc")), 2);

        // Alterar with "Exclusão" chosen: the kind stays.
        PosicionaLinha(f->DBGrid1, 0);
        const int atual = f->lista()->valor(0, QStringLiteral("codigo")).toInt();
        f->alterar();
        f->rbexc->setChecked(true);
        f->cbstatus->setEditText(QStringLiteral("CONCLUIDO"));
        f->edidade->setText(QStringLiteral("40"));
        f->gravar();
        QCOMPARE(Sql::valor(QStringLiteral("SELECT tipo FROM incexc WHERE codigo = ?"), {atual}).toString(),
                 QStringLiteral("I"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT status FROM incexc WHERE codigo = ?"), {atual}).toString(),
                 QStringLiteral("C"));
        QCOMPARE(conta(QStringLiteral("SELECT idade FROM incexc WHERE codigo = ?"), {atual}), 40);
        // Two inclusions and one change, one audit row each.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 3);
        Q_UNUSED(codigo);
    }

    // The core takes one of the three statuses, whatever screen sent it: a typed status is refused,
    // never stored as its first letter.
    void statusForaDaListaRecusado() {
        // Fields as typed on the screen, passed straight to the core through GravaIncExc.
        IncExcDigitado d;
        d.seguradora = QStringLiteral("ALFA");
        d.processo = QStringLiteral("P-1");
        d.nomeEmpresa = QStringLiteral("EMPRESA");
        d.titular = QStringLiteral("TITULAR");
        d.data = QStringLiteral("10/05/2024");
        d.nome = QStringLiteral("BENEFICIARIO");
        d.valor = QStringLiteral("10,00");
        // 'N', a stored status code, is refused like any text that is not one of the descriptions.
        for (const QString& s : {QStringLiteral("SA"), QStringLiteral("CONCLUSO"), QStringLiteral("N")}) {
            d.status = s;
            // A refusal is thrown as Recusa, carrying its message and the field it names.
            try {
                GravaIncExc(d, 0, QStringLiteral("I"), QStringLiteral("ANA"));
                QFAIL(qPrintable(QStringLiteral("status '%1' gravado").arg(s)));
            } catch (const Recusa& r) {
                QCOMPARE(r.mensagem(), QStringLiteral("'%1' não é um item da lista do campo Status").arg(s));
                QCOMPARE(r.campo(), QStringLiteral("cbstatus"));
            }
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc")), 0);
        // The description in lower case is accepted and stored as its code, 'N'.
        d.status = QStringLiteral("negado");
        const int c = GravaIncExc(d, 0, QStringLiteral("I"), QStringLiteral("ANA"));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT status FROM incexc WHERE codigo = ?"), {c}).toString(),
                 QStringLiteral("N"));
    }

    // With an empty list, Alterar and Excluir each show the same message and no editing starts.
    void alterarEExcluirSemSelecao() {
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->lista()->rowCount(), 0);
        f->alterar();
        f->excluir();
        QCOMPARE(roteiro.textos(), (QStringList{QStringLiteral("Selecione um Registro"),
                                                QStringLiteral("Selecione um Registro")}));
        QVERIFY(!f->modo()->emEdicao());
    }

    // Excluir: only Yes deletes; the audit row.
    void excluir() {
        const int c = pedido(QStringLiteral("I"), m_hoje, QStringLiteral("EMPRESA"), QStringLiteral("E"), 80);
        RoteiroTeste roteiro;
        auto f = abre();
        // Cancel leaves the request; the question offers Yes, No and Cancel.
        roteiro.responde(Mensagens::Cancelar);
        f->excluir();
        QCOMPARE(roteiro.pedidos().last().botoes, int(Mensagens::Sim | Mensagens::Nao | Mensagens::Cancelar));
        // No leaves it too.
        roteiro.responde(Mensagens::Nao);
        f->excluir();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc")), 1);
        roteiro.responde(Mensagens::Sim);
        f->excluir();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM incexc WHERE codigo = ?"), {c}), 0);
        // The delete's audit row: operation 'E', insurer and beneficiary, the value, and process
        // and holder.
        QSqlQuery r =
            Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, valor, obs FROM rastro"));
        QVERIFY(r.next());
        QCOMPARE(r.value(1).toString(), QStringLiteral("E"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("ALFA BENEFICIARIO"));
        QCOMPARE(r.value(3).toDouble(), 80.0);
        QCOMPARE(r.value(4).toString(), QStringLiteral("PROC1 TITULAR"));
        // The list is read again and is empty.
        QCOMPARE(f->lista()->rowCount(), 0);
    }

    void relatorio() {
        // Two of today's inclusions: 100.10 + 0.25 gives the total 100,35.
        pedido(QStringLiteral("I"), m_hoje, QStringLiteral("A"), QStringLiteral("E"), 100.10);
        pedido(QStringLiteral("I"), m_hoje, QStringLiteral("B"), QStringLiteral("C"), 0.25);
        RoteiroTeste roteiro;
        auto f = abre();
        // The document reaches m_previas through the output installed in initTestCase.
        f->relatorio();
        QCOMPARE(m_previas.size(), 1);
        const Relatorio::Documento& d = m_previas.first();
        QCOMPARE(d.orientacao, Relatorio::Orientacao::Paisagem);
        const QString hoje = DataParaTexto(m_hoje);
        // The title gives the screen's period, today to today.
        QVERIFY(d.textos().contains(QStringLiteral("Relatório de Inclusão do Período de ") + hoje +
                                    QStringLiteral(" à ") + hoje));
        QVERIFY(d.textos().contains(QStringLiteral("Nome do Beneficiário")));
        // Status 'E' is printed as its description.
        QVERIFY(d.textos().contains(QStringLiteral("EM ANDAMENTO")));
        const auto resumo = d.bandas(Relatorio::TipoBanda::Resumo).first();
        QCOMPARE(resumo.texto(QStringLiteral("qtd")), QStringLiteral("2"));
        QCOMPARE(resumo.texto(QStringLiteral("total")), QStringLiteral("100,35"));
        QVERIFY(d.textos().contains(QStringLiteral("QUORVEL")));
        QVERIFY(d.textos().contains(QStringLiteral("Halven Sistemas")));
        QTemporaryDir dir;
        QString erro;
        // The same document can also be written to a PDF file.
        QVERIFY2(Relatorio::gravaPdf(d, dir.filePath(QStringLiteral("incexc.pdf")), &erro), qPrintable(erro));
    }

    void relatorioEmLotes_data() {
        QTest::addColumn<bool>("exclusao");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("seguradora");
        QTest::addColumn<QString>("empresa");
        // Empty dates give invalid QDates, so no period, and an empty insurer or company means no
        // filter. "empresa com %" looks for a literal %, and "nenhuma" picks a period with no
        // rows.
        QTest::newRow("inclusões") << false << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("exclusões") << true << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("inclusões do período") << false << "2024-03-10"
                                              << "2024-03-20"
                                              << ""
                                              << "";
        QTest::newRow("exclusões do período") << true << "2024-03-10"
                                              << "2024-03-20"
                                              << ""
                                              << "";
        QTest::newRow("seguradora") << false << "2024-03-10"
                                    << "2024-03-20"
                                    << "BETA"
                                    << "";
        QTest::newRow("empresa com %") << false << ""
                                       << ""
                                       << ""
                                       << "10%";
        QTest::newRow("todos os filtros") << true << "2024-03-01"
                                          << "2024-03-25"
                                          << "ALFA"
                                          << "ACME";
        QTest::newRow("nenhuma") << false << "2025-01-01"
                                 << "2025-01-31"
                                 << ""
                                 << "";
    }
    // The printed list read a batch at a time (here of 100 rows, so that every filter spans several)
    // shows, page after page, the pages of the list built from every row of the list's statement: the
    // same rows in the same order, the status described, dates and ages as shown before, the count and
    // the total.
    void relatorioEmLotes() {
        QFETCH(bool, exclusao);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, seguradora);
        QFETCH(QString, empresa);
        // 5 500 requests, so that each filter but the empty one gives more rows than a batch.
        semeia();
        FiltroIncExc f;
        f.exclusao = exclusao;
        f.inicio = QDate::fromString(inicio, Qt::ISODate);
        f.fim = QDate::fromString(fim, Qt::ISODate);
        f.seguradora = seguradora;
        f.empresa = empresa;
        // A fixed title and moment, so the header and footer texts of both documents match.
        const QString titulo = QStringLiteral("Relatório de Inclusão do Período de 01/03/2024 à 31/03/2024");
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // Batches of 100 rows, shared with the document that reads them.
        const auto linhas = std::make_shared<const LinhasEmLotes>(ConsultaIncExcEmLotes(f), 100);
        const Relatorio::Documento emLotes = DocumentoRelatorioIncExc(linhas, titulo, momento);
        const Relatorio::Documento deTodas = deTodasAsLinhas(f, titulo, momento);
        // The same page count, then the same texts page by page.
        QCOMPARE(emLotes.paginas.size(), deTodas.paginas.size());
        for (qsizetype p = 0; p < emLotes.paginas.size(); ++p)
            QCOMPARE(emLotes.paginas.at(p).textos(), deTodas.paginas.at(p).textos());
        // About four in five requests are inclusions and six in eight of those have a listed
        // insurer: roughly 3 300 rows, more than 30 batches of 100.
        if (QTest::currentDataTag() == QLatin1String("inclusões")) {
            QVERIFY(linhas->size() > 3000);
            QVERIFY(linhas->lotesLidos() > 30);
        }
        // The empty period lists nothing; every other filter spans more than one batch.
        if (QTest::currentDataTag() == QLatin1String("nenhuma"))
            QCOMPARE(linhas->size(), 0);
        else
            QVERIFY(linhas->size() > 100);
    }

    // Over more rows than the batches a report holds: pages read from the end and out of order are those
    // of the list built from every row, the report holds a few batches, and its rows are gone with it;
    // the same through the preview, its last page shown and closed.
    void relatorioEmLotesDevolveMemoria() {
        semeia();
        FiltroIncExc f;
        const QString titulo = QStringLiteral("Relatório de Inclusão do Período de 01/03/2024 à 31/03/2024");
        const QDateTime momento(QDate(2026, 5, 4), QTime(10, 11, 12));
        // The collecting output is removed so that the preview is really built; the guard puts it
        // back when the slot ends, failed or not.
        Relatorio::instalaSaida(nullptr);
        const auto volta = qScopeGuard([this] {
            Relatorio::instalaSaida(
                [this](const Relatorio::Documento& d, Relatorio::Destino) { m_previas << d; });
        });
        // Batches of 60 rows; the lambda builds the report from the batched rows handed to it, and
        // the reference is built from every row.
        ConfereRelatorioEmLotes(ConsultaIncExcEmLotes(f), deTodasAsLinhas(f, titulo, momento), 60,
                                [&](std::shared_ptr<const LinhasEmLotes> linhas) {
                                    return DocumentoRelatorioIncExc(std::move(linhas), titulo, momento);
                                },
                                {QStringLiteral("incexc"), QStringLiteral("codigo"),
                                 QStringLiteral("codigo % 97 = 5"), QStringLiteral("codigo % 89 = 7"),
                                 QStringLiteral("valor = COALESCE(valor, 0) + 1000, titular = 'MUDADO'"),
                                 QStringLiteral("codigo % 83 = 11")});
    }

    // "Antecipar Comissão": the stored request's value to the configured producer, once.
    void antecipacao() {
        const QString nome = QStringLiteral("BENEFICIARIO COM NOME MAIS LONGO QUE O LIMITE"); // 45
        // Today's inclusion of 300, with a name too long for the credit's history.
        const int c =
            pedido(QStringLiteral("I"), m_hoje, QStringLiteral("EMP"), QStringLiteral("E"), 300, -1, nome);
        RoteiroTeste roteiro;
        auto f = abre();
        // ANA's level enables the button.
        QVERIFY(f->btcalcular->isEnabled());
        // While editing: refused.
        roteiro.responde(Mensagens::Nao);
        // No to "Limpar Campos?": the screen is now editing a new request.
        f->novo();
        f->anteciparComissao();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Grave a Solicitação antes de Antecipar"));
        // Leaves editing and selects the stored request.
        f->modo()->CancelaOuSai();
        PosicionaLinha(f->DBGrid1, 0);
        // The panel's unsaved amount does not count.
        f->edvalor->setText(QStringLiteral("999,00"));
        roteiro.limpa();
        // No to the question credits nothing; No is also the question's default button.
        roteiro.responde(Mensagens::Nao);
        f->anteciparComissao();
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Liberar Comissão"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confirma Liberação?"));
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Nao));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        roteiro.responde(Mensagens::Sim);
        // Yes credits the stored request.
        f->anteciparComissao();
        QSqlQuery q =
            Sql::executa(QStringLiteral("SELECT vendedor, historico, credito, premio, comissao, proposta, "
                                        "apolice, corretora, seguradora, parcelas FROM conta_produtor"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 245);
        // The history prefix "ANTECIPAÇÃO INC " has 16 characters, so the name is cut to 34 and
        // the history is 50 long.
        QCOMPARE(q.value(1).toString(), QStringLiteral("ANTECIPAÇÃO INC ") + nome.left(34));
        QCOMPARE(q.value(1).toString().size(), 50);
        // Credit and premium are the stored 300, not the 999 typed into the panel.
        QCOMPARE(q.value(2).toDouble(), 300.0);
        QCOMPARE(q.value(3).toDouble(), 300.0);
        QCOMPARE(q.value(4).toDouble(), 100.0);
        QCOMPARE(q.value(5).toString(), QStringLiteral("PROC1"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("PROC1"));
        QCOMPARE(q.value(7).toInt(), 3);
        QCOMPARE(q.value(8).toInt(), m_alfa);
        QCOMPARE(q.value(9).toInt(), 1);
        QSqlQuery r = Sql::executa(QStringLiteral("SELECT rotina, operacao, historico, obs FROM rastro"));
        QVERIFY(r.next());
        // The audit row goes under CONTA_PRODUTOR, with the whole name, uncut, in its note.
        QCOMPARE(r.value(0).toString(), QStringLiteral("CONTA_PRODUTOR"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("PÓS VENDA - INCLUSÃO DE VIDAS"));
        QCOMPARE(r.value(3).toString(), QStringLiteral("CRED. - ") + nome);
        // A second one: nothing added, nothing shown after the question.
        const int mensagens = roteiro.quantidade();
        roteiro.responde(Mensagens::Sim);
        f->anteciparComissao();
        QCOMPARE(roteiro.quantidade(), mensagens + 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 1);
        // The anticipation leaves the request's value unchanged.
        QCOMPARE(conta(QStringLiteral("SELECT valor FROM incexc WHERE codigo = ?"), {c}), 300);

        // The configured producer.
        Sql::executa(QStringLiteral("DELETE FROM conta_produtor"));
        // The setting names producer 77, who then receives the credit when AntecipaIncExc is
        // called directly.
        qputenv("QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO", "77");
        QCOMPARE(AntecipaIncExc(c, 1, QStringLiteral("ANA")), ResultadoAntecipacao::Creditada);
        QCOMPARE(conta(QStringLiteral("SELECT vendedor FROM conta_produtor")), 77);
    }

    void antecipacaoRecusada_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensagem");
        // A denied request and one with a zero value are refused with these messages.
        QTest::newRow("negado") << "N" << 100.0 << "Proposta Cancelada ou Declinada";
        QTest::newRow("valor zero") << "E" << 0.0 << "Preencha: a Seguradora, o Processo e o Valor";
    }
    void antecipacaoRecusada() {
        QFETCH(QString, status);
        QFETCH(double, valor);
        QFETCH(QString, mensagem);
        pedido(QStringLiteral("I"), m_hoje, QStringLiteral("EMP"), status, valor);
        RoteiroTeste roteiro;
        auto f = abre();
        // The panel's 50,00 does not count: the stored value is checked.
        f->edvalor->setText(QStringLiteral("50,00"));
        f->anteciparComissao();
        // Only the refusal is shown; the question is never asked.
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
    }

    // The producer of the setting must exist: otherwise the anticipation is refused, naming the setting,
    // before the question and again as it is written, and nothing is credited.
    void antecipacaoSemProdutorCadastrado() {
        const int c = pedido(QStringLiteral("I"), m_hoje, QStringLiteral("EMP"), QStringLiteral("E"), 300);
        // Producer 99 is not among those init inserts.
        qputenv("QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO", "99");
        const QString mensagem = QStringLiteral("A configuração [pme] produtor_antecipacao_inclusao indica o "
                                                "produtor 99, que não está cadastrado: a antecipação não foi "
                                                "lançada.");
        RoteiroTeste roteiro;
        auto f = abre();
        PosicionaLinha(f->DBGrid1, 0);
        // The screen refuses before the question: this message is the only one.
        f->anteciparComissao();
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QString recusa;
        // Called directly, past the question, the write refuses with the same text, given back
        // through the last parameter.
        QCOMPARE(AntecipaIncExc(c, 1, QStringLiteral("ANA"), m_hoje, &recusa),
                 ResultadoAntecipacao::Recusada);
        QCOMPARE(recusa, mensagem);
        // The default producer, 245, removed: the same.
        qunsetenv("QUORVEL_PRODUTOR_ANTECIPACAO_INCLUSAO");
        // Without the setting the default 245 is used; once deleted, it is refused the same way.
        Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE codigo = 245"));
        QCOMPARE(AntecipaIncExc(c, 1, QStringLiteral("ANA"), m_hoje, &recusa),
                 ResultadoAntecipacao::Recusada);
        QVERIFY(recusa.contains(QStringLiteral("produtor 245")));
        // None of the three attempts left a credit or an audit row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
    }

    void antecipacaoSoNoNivel5() {
        ContextoSessao beto;
        beto.defineUsuario(QStringLiteral("BETO"));
        RoteiroTeste roteiro;
        // Built directly for BETO's session, since abre uses ANA's; BETO's posvenda '2' disables
        // the anticipation button while Novo stays enabled.
        TFrmIncExcVidas f(nullptr, beto);
        f.show();
        QVERIFY(!f.btcalcular->isEnabled());
        QVERIFY(f.btnovo->isEnabled());
    }
};

QUORVEL_TEST_MAIN(TstIncExcVidas)
#include "tst_incexcvidas.moc"

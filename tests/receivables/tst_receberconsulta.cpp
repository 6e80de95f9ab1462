#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/core/DocReceber.h"
#include "receivables/core/PesquisaReceber.h"
#include "routines/TextoValor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

namespace {

// A script whose other station (the mariadb client) runs `outra` while the clerk types a reason.
class RoteiroComOutraEstacao : public RoteiroTeste {
public:
    QString outra;
    using RoteiroTeste::responde;
    int responde(const Mensagens::Pedido& pedido, QString* texto, int* indice) override {
        if (pedido.tipo == Mensagens::Pedido::Tipo::Texto && !outra.isEmpty()) {
            TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()));
            outra.clear();
        }
        return RoteiroTeste::responde(pedido, texto, indice);
    }
};

} // namespace

// The receivables search tab: its unfiltered searches and totals, the grid's commands (Enter, F5, F12,
// the popup deletion), the tax field, the field exits and the policy search.
class TstReceberConsulta : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_alfa = 0, m_beta = 0;
    QDate m_hoje;

    static int conta(const QString& sql, const QVariantList& v = {}) { return Sql::valor(sql, v).toInt(); }

    static void nivel(const QVariant& financeiro) {
        Sql::executa(QStringLiteral("UPDATE usuarios SET financeiro = ?, posvenda = '0' WHERE nome = 'ANA'"),
                     {financeiro});
    }

    std::unique_ptr<TFrmReceber> abre() {
        auto f = std::make_unique<TFrmReceber>(nullptr, m_ctx);
        mostraAtivo(f.get());
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        return f;
    }

    static void digitaESai(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        proximo->setFocus();
        QCoreApplication::processEvents();
    }

    // One document: client, number, policy, due date (days from today), net amount, installment,
    // branch; settled on its due date when `pago`.
    int doc(int cliente, const QString& numero, int dias, double liquido, int parc = 1, int empresa = 1,
            bool pago = false, const QString& nf = QString()) {
        const QDate vencto = m_hoje.addDays(dias);
        Sql::executa(
            QStringLiteral("INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, "
                           "valoratraso, pgto, valorpago, parc, empresa, nf) "
                           "VALUES (?, 'OU', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {cliente, numero, vencto.addDays(-30), vencto, liquido, liquido, liquido,
             pago ? QVariant(vencto) : QVariant(QMetaType(QMetaType::QDate)),
             pago ? QVariant(liquido) : QVariant(QMetaType(QMetaType::Double)), parc, empresa,
             nf.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(nf)});
        return int(Sql::ultimoId());
    }

    static QStringList docsDaGrade(TFrmReceber& f) {
        QStringList l;
        for (const LinhaReceber& r : f.docReceberGeral()->linhas())
            l << r.doc;
        return l;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha) VALUES ('ANA', 'x')"));
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA ZETA SA', 'ZETA')"));
        m_alfa = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('BETA SEGUROS SA', 'BETA')"));
        m_beta = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO empresas (codigo, nome, fantasia, ativo) VALUES "
                           "(2, 'FILIAL NORTE LTDA', 'NORTE', 'S'), (3, 'FILIAL SUL LTDA', 'SUL', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) "
                                    "SELECT codigo, 1 FROM usuarios WHERE nome = 'ANA'"));
        Sql::executa(QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial) "
                                    "SELECT codigo, 2 FROM usuarios WHERE nome = 'ANA'"));
        Sql::executa(QStringLiteral("UPDATE parametros SET Juros1 = 3, Multa1 = 2"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        m_hoje = DataServidor();
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void init() {
        nivel(QStringLiteral("5"));
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // The tab as it opens: "&Geral", empty totals and a closed grid, the captions and colours.
    void abertura() {
        RoteiroTeste roteiro;
        auto f = abre();
        QVERIFY(f->rbgeral->isChecked());
        QVERIFY(f->rbmenor->isChecked());
        QVERIFY(!f->docReceberGeral()->aberto());
        for (QLabel* l : {f->lbvencidos, f->lbvencer, f->lbaberto, f->lbliquidados, f->lbtotal})
            QVERIFY(l->text().isEmpty());
        const QList<QPair<QLabel*, QColor>> cores{{f->lbvencidos, Qt::red},
                                                  {f->lbvencer, QColor(0, 0, 128)},
                                                  {f->lbaberto, QColor(0, 128, 128)},
                                                  {f->lbliquidados, Qt::blue},
                                                  {f->lbtotal, Qt::black}};
        for (const auto& c : cores)
            QCOMPARE(c.first->palette().color(QPalette::WindowText), c.second);
        QStringList titulos;
        for (int c = 0; c < f->docReceberGeral()->columnCount(); ++c)
            titulos << f->docReceberGeral()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Seguradora", "Documento/Proposta", "Apólice", "Emissão", "Valor",
                                       "Vencto", "Pagamento", "Vlr Pago"}));
        QCOMPARE(f->btconsultar->text(), QStringLiteral("Con&sultar"));
        QCOMPARE(f->ExcluirDocumentosaReceberdaAplice1->text(),
                 QStringLiteral("Excluir Documentos a Receber da Apólice"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // "V&encidas" with no filter: the charges of every open overdue document, their total; none: "0,00".
    void vencidasSemFiltro() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->rb1->setChecked(true);
        f->btconsultar->click();
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("0,00"));
        QVERIFY(f->docReceberGeral()->aberto());
        QCOMPARE(f->docReceberGeral()->rowCount(), 0);

        doc(m_alfa, "V1", -30, 100);
        doc(m_beta, "V2", -10, 250.5, 1, 2);
        doc(m_alfa, "P1", -5, 999, 1, 1, true);
        doc(m_alfa, "F1", 10, 70);
        f->btconsultar->click();
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("350,50"));
        QCOMPARE(docsDaGrade(*f), (QStringList{"V1", "V2"}));
        QCOMPARE(f->totalVencidos(), Dinheiro::deDouble(350.5));
        // The grid shows the charges at once: 30 days at 3 % a month plus 2 % fine.
        QCOMPARE(f->docReceberGeral()->valor(0, QStringLiteral("atraso")).toDouble(), 30.0);
        QCOMPARE(std::round(f->docReceberGeral()->valor(0, QStringLiteral("valoratraso")).toDouble() * 100) /
                     100,
                 105.0);
        // They are stored on the overdue open documents only, after the search, as the screen goes on.
        QTRY_VERIFY(!f->encargosEmSegundoPlano()->pendente());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE juros1 IS NOT NULL")), 2);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT ROUND(valoratraso, 2) FROM docreceber WHERE doc = 'V1'"))
                     .toDouble(),
                 105.0);
        for (QLabel* l : {f->lbvencer, f->lbaberto, f->lbliquidados, f->lbtotal})
            QVERIFY(l->text().isEmpty());

        // "À Ve&ncer": the charges reset, the to-come total.
        f->rb2->setChecked(true);
        f->btconsultar->click();
        QCOMPARE(f->lbvencer->text(), QStringLiteral("70,00"));
        QVERIFY(f->lbvencidos->text().isEmpty());
        QCOMPARE(docsDaGrade(*f), QStringList{"F1"});
        QTRY_VERIFY(!f->encargosEmSegundoPlano()->pendente());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE encargos_pendentes = 1")), 0);

        // "&Geral" clicked: totals and grid emptied.
        f->rbgeral->click();
        QVERIFY(f->lbvencer->text().isEmpty());
        QVERIFY(!f->docReceberGeral()->aberto());
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The charges of a search are stored after it shows its rows, a batch at a time: while another
    // station writes its own they wait for it (no warning, the rows already shown), a newer search's
    // target replaces one not yet written, and closing the screen writes what is left.
    void encargosGravadosDepoisDaPesquisa() {
        RoteiroTeste roteiro;
        doc(m_alfa, "V1", -30, 100);
        doc(m_beta, "V2", -10, 250.5, 1, 2);
        doc(m_alfa, "F1", 10, 70);
        const QString comEncargos =
            QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE juros1 IS NOT NULL");
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(dm().conexao(), QStringLiteral("outra_estacao"));
        QVERIFY(outra.open());
        {
            QSqlQuery q(outra);
            QVERIFY(
                q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'), 20)")));
            auto f = abre();
            f->rb1->setChecked(true);
            f->btconsultar->click();
            QCOMPARE(docsDaGrade(*f), (QStringList{"V1", "V2"}));
            QVERIFY(!f->docReceberGeral()->valor(0, QStringLiteral("juros1")).isNull());
            QTest::qWait(400);
            QVERIFY(f->encargosEmSegundoPlano()->pendente());
            QCOMPARE(conta(comEncargos), 0);
            // "À Ve&ncer" before anything was written: the reset is what stays.
            f->rb2->setChecked(true);
            f->btconsultar->click();
            QVERIFY(f->docReceberGeral()->valor(0, QStringLiteral("juros1")).isNull());
            QVERIFY(
                q.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.docreceber_encargos'))")));
            QTRY_VERIFY(!f->encargosEmSegundoPlano()->pendente());
            QCOMPARE(conta(comEncargos), 0);
            // "V&encidas" and the screen closed at once.
            f->rb1->setChecked(true);
            f->btconsultar->click();
            QVERIFY(f->encargosEmSegundoPlano()->pendente());
        }
        QCOMPARE(conta(comEncargos), 2);
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    void aVencerSemDocumentos() {
        RoteiroTeste roteiro;
        auto f = abre();
        doc(m_alfa, "V1", -3, 100);
        f->rb2->setChecked(true);
        f->btconsultar->click();
        QCOMPARE(f->lbvencer->text(), QStringLiteral("0,00"));
    }

    // "Em Aberto" with a branch: overdue + to come = open, all of that branch.
    void emAbertoPorFilial() {
        RoteiroTeste roteiro;
        doc(m_alfa, "A1", -3, 100, 1, 2);
        doc(m_alfa, "A2", 3, 40.25, 1, 2);
        doc(m_beta, "A3", -3, 1000, 1, 1);
        doc(m_beta, "A4", 3, 2000, 1, 1);
        doc(m_beta, "A5", -3, 7, 1, 2, true);
        auto f = abre();
        f->rb5->setChecked(true);
        f->cbfilial->setEditText(QStringLiteral("NORTE"));
        f->btconsultar->click();
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("100,00"));
        QCOMPARE(f->lbvencer->text(), QStringLiteral("40,25"));
        QCOMPARE(f->lbaberto->text(), QStringLiteral("140,25"));
        QCOMPARE(docsDaGrade(*f), (QStringList{"A1", "A2"}));
        // A branch text that names none is refused.
        f->cbfilial->setEditText(QStringLiteral("NENHUMA"));
        roteiro.responde(Mensagens::Ok);
        f->btconsultar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Filial não Cadastrada!"));
        QCOMPARE(f->lbaberto->text(), QStringLiteral("140,25"));
    }

    // Installment below 2 in "V&encidas"; insurer first with "Quebrar/Seguradora".
    void parcelaEQuebra() {
        RoteiroTeste roteiro;
        doc(m_alfa, "Z1", -20, 10, 1);
        doc(m_alfa, "Z2", -10, 20, 2);
        doc(m_beta, "B1", -15, 30, 1);
        doc(m_beta, "B3", -5, 40, 3);
        auto f = abre();
        f->rb1->setChecked(true);
        f->edparc->setText(QStringLiteral("2"));
        f->btconsultar->click();
        QCOMPARE(docsDaGrade(*f), (QStringList{"Z1", "B1"}));
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("40,00"));
        f->edparc->clear();
        f->chquebrar->setChecked(true);
        f->btconsultar->click();
        QCOMPARE(docsDaGrade(*f), (QStringList{"B1", "B3", "Z1", "Z2"}));
        // An installment that is no number runs nothing and changes no label.
        f->edparc->setText(QStringLiteral("2a"));
        roteiro.responde(Mensagens::Ok);
        f->btconsultar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Parcela Inválida!"));
        QCOMPARE(f->lbvencidos->text(), QStringLiteral("100,00"));
        f->edparc->clear();
        f->edclienteI->setText(QStringLiteral("12x"));
        roteiro.responde(Mensagens::Ok);
        f->btconsultar->click();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cliente não Localizado"));
    }

    // Enter or a double click loads the row into "Lançamento".
    void enterCarregaDocumento() {
        RoteiroTeste roteiro;
        doc(m_alfa, "E1", -20, 10);
        doc(m_alfa, "E2", -10, 20);
        auto f = abre();
        f->rb1->setChecked(true);
        f->btconsultar->click();
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentIndex(f->docReceberGeral()->index(1, 0));
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        QCOMPARE(f->PageControl1->currentWidget(), f->tabLancamento);
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("E2"));
        f->PageControl1->setCurrentWidget(f->tabConsulta);
        const QModelIndex i = f->docReceberGeral()->index(0, 1);
        f->DBGrid1->setCurrentIndex(i);
        emit f->DBGrid1->activated(i);
        QCOMPARE(f->EdDocumento->text(), QStringLiteral("E1"));
    }

    // F5: the listed documents to another branch, one audit row each, the search again.
    void f5MudaFilial() {
        RoteiroTeste roteiro;
        for (const char* d : {"M1", "M2", "M3"})
            doc(m_alfa, d, -5, 10, 1, 1);
        doc(m_beta, "OUTRO", 5, 10, 1, 1);
        auto f = abre();
        f->rb1->setChecked(true);
        f->cbfilial->setEditText(QStringLiteral("MATRIZ"));
        f->btconsultar->click();
        QCOMPARE(f->docReceberGeral()->rowCount(), 3);

        // A code that is no number, and an unknown branch: nothing changes.
        f->DBGrid1->setFocus();
        roteiro.respondeTexto(QStringLiteral("X"));
        roteiro.responde(Mensagens::Ok);
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Código de Filial Inválido!"));
        roteiro.respondeTexto(QStringLiteral("99"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE empresa = 1")), 4);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        QCOMPARE(f->docReceberGeral()->rowCount(), 3);

        // Below the change level, F5 asks nothing.
        nivel(QStringLiteral("2"));
        const int antes = roteiro.quantidade();
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(roteiro.quantidade(), antes);
        nivel(QStringLiteral("5"));

        roteiro.respondeTexto(QStringLiteral("2"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(roteiro.pedidos().last().titulo, QStringLiteral("Alterar Filial dos Documentos"));
        QCOMPARE(roteiro.pedidos().last().texto, QStringLiteral("Digite o Código da Nova Filial"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE empresa = 2")), 3);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE rotina = 'DOC. RECEBER' AND operacao = 'A' "
                     "AND historico = 'Nova Filial: NORTE' AND obs = 'Filial Anterior: MATRIZ'")),
                 3);
        // The search ran again: the MATRIZ grid is now empty.
        QCOMPARE(f->docReceberGeral()->rowCount(), 0);
    }

    // F5 moves the documents as listed: one moved to another branch, changed or deleted by another
    // station while the clerk typed the new branch refuses the whole move, and the search runs again.
    void f5DaLinhaListada_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("listadas");
        QTest::newRow("movido para outra filial")
            << QStringLiteral("UPDATE %1.docreceber SET empresa = 3 WHERE doc = 'M2'") << 2;
        QTest::newRow("vencimento mudado")
            << QStringLiteral("UPDATE %1.docreceber SET vencto = vencto + INTERVAL 1 DAY WHERE doc = 'M2'")
            << 3;
        QTest::newRow("excluído") << QStringLiteral("DELETE FROM %1.docreceber WHERE doc = 'M2'") << 2;
    }
    void f5DaLinhaListada() {
        QFETCH(QString, outra);
        QFETCH(int, listadas);
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        for (const char* d : {"M1", "M2", "M3"})
            doc(m_alfa, d, -5, 10, 1, 1);
        RoteiroComOutraEstacao roteiro;
        auto f = abre();
        f->rb1->setChecked(true);
        f->cbfilial->setEditText(QStringLiteral("MATRIZ"));
        f->btconsultar->click();
        QCOMPARE(f->docReceberGeral()->rowCount(), 3);
        f->DBGrid1->setFocus();
        roteiro.outra = outra;
        roteiro.respondeTexto(QStringLiteral("2"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O documento M2 foi alterado em outra estação: consulte-o de novo."));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE empresa = 2")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro")), 0);
        QCOMPARE(f->docReceberGeral()->rowCount(), listadas);

        // From the list read again, the move goes through.
        roteiro.respondeTexto(QStringLiteral("2"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber WHERE empresa = 2")), listadas);
        QCOMPARE(f->docReceberGeral()->rowCount(), 0);
    }

    // F12 on the grid: fiscal note of an invoice, branch of a policy, or nothing; F12 in "Fatura".
    void f12() {
        RoteiroTeste roteiro;
        const int a = doc(m_alfa, "N1", 5, 10, 1, 1, false, QStringLiteral("AP-77/1"));
        const int b = doc(m_alfa, "N2", 5, 10, 1, 1, false, QStringLiteral("AP-7%"));
        Sql::executa(QStringLiteral("UPDATE docreceber SET docorigem = 'FAT9' WHERE cod = ?"), {a});
        auto f = abre();
        f->DBGrid1->setFocus();

        // Invoice only: the fiscal note, with its audit row.
        f->edfatura->setText(QStringLiteral("FAT9"));
        roteiro.respondeTexto(QStringLiteral("NF123"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Vincular Nota Fiscal a Fatura"));
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Digite o Nº da Nota Fiscal"));
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT notafiscal FROM docreceber WHERE cod = ?"), {a}).toString(),
            QStringLiteral("NF123"));
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE historico = 'N.F: NF123 - Fatura: FAT9'")),
                 1);

        // Invoice and branch: nothing.
        f->cbfilial->setEditText(QStringLiteral("NORTE"));
        const int antes = roteiro.quantidade();
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(roteiro.quantidade(), antes);

        // Policy and branch: the branch of the policy's documents (the typed "%" is no wildcard).
        f->edfatura->clear();
        f->edapolice->setText(QStringLiteral("AP-7%"));
        QTest::keyClick(f->DBGrid1, Qt::Key_F12);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT empresa FROM docreceber WHERE cod = ?"), {b}).toInt(), 2);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT empresa FROM docreceber WHERE cod = ?"), {a}).toInt(), 1);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM rastro WHERE historico = 'Apólice: AP-7%' AND obs = 'NORTE'")),
                 1);
        QCOMPARE(roteiro.quantidade(), antes);

        // F12 in an empty "Fatura"; then in a filled one (no audit row).
        f->edfatura->setFocus();
        roteiro.responde(Mensagens::Ok);
        QTest::keyClick(f->edfatura, Qt::Key_F12);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Digite o Nº da Fatura!"));
        f->edfatura->setText(QStringLiteral("FAT9"));
        roteiro.respondeTexto(QStringLiteral("NF555"));
        QTest::keyClick(f->edfatura, Qt::Key_F12);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT notafiscal FROM docreceber WHERE cod = ?"), {a}).toString(),
            QStringLiteral("NF555"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico LIKE 'N.F: NF555%'")), 0);
    }

    // The policy's documents as the list showed them are deleted only while each is still so: one
    // settled, changed or deleted by another station (the mariadb client) since the list was read refuses
    // the whole deletion, nothing deleted.
    void excluiDaApoliceComoListada_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("restam");
        QTest::newRow("nada") << QString() << 0;
        QTest::newRow("recebido")
            << "UPDATE %1.docreceber SET pgto = CURDATE(), valorpago = 10 WHERE doc = 'E1'" << 2;
        QTest::newRow("recebido em parte")
            << "UPDATE %1.docreceber SET pgto = CURDATE(), valorpago = 4, liquido = 4 WHERE doc = 'E1'" << 2;
        QTest::newRow("vencimento mudado")
            << "UPDATE %1.docreceber SET vencto = vencto + INTERVAL 1 DAY WHERE doc = 'E2'" << 2;
        QTest::newRow("excluído") << "DELETE FROM %1.docreceber WHERE doc = 'E2'" << 1;
        QTest::newRow("encargos refeitos")
            << "UPDATE %1.docreceber SET atraso = 9, juros1 = 1, valoratraso = 11" << 0;
    }
    void excluiDaApoliceComoListada() {
        QFETCH(QString, outra);
        QFETCH(int, restam);
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        doc(m_alfa, "E1", -5, 10, 1, 1, false, QStringLiteral("POL7"));
        doc(m_alfa, "E2", 5, 20, 2, 1, false, QStringLiteral("POL7"));
        const QList<LinhaReceber> listadas = LeGradeReceber(SqlReceber{
            QStringLiteral("where (D.cliente=C.codigo) and (D.nf like ?)"), {QStringLiteral("POL7%")}});
        QCOMPARE(listadas.size(), 2);
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco())), 0);
        try {
            ExcluiDocumentosListados(listadas, QStringLiteral("POL7"), QStringLiteral("CANCELADA"),
                                     QStringLiteral("ANA"));
            QVERIFY(outra.isEmpty() || restam == 0);
        } catch (const RegistroAlterado& r) {
            QVERIFY(
                r.mensagem().endsWith(QStringLiteral(" foi alterado em outra estação: consulte-o de novo.")));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE historico = 'POL7'")), 0);
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), restam);
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
    }

    // The popup's deletion refused because another station settled a listed document while the clerk typed
    // the reason: the refusal, nothing deleted, and the list read again shows the document settled.
    void excluiDaApoliceRecusadaMostraALista() {
        Sql::executa(QStringLiteral("DELETE FROM docreceber"));
        doc(m_alfa, "F1", -5, 10, 1, 1, false, QStringLiteral("POL9"));
        doc(m_alfa, "F2", 5, 20, 2, 1, false, QStringLiteral("POL9"));
        RoteiroComOutraEstacao roteiro;
        auto f = abre();
        f->edapolice->setText(QStringLiteral("POL9"));
        roteiro.outra =
            QStringLiteral("UPDATE %1.docreceber SET pgto = CURDATE(), valorpago = 10 WHERE doc = 'F1'");
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("APÓLICE CANCELADA"));
        f->ExcluirDocumentosaReceberdaAplice1->trigger();
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O documento F1 foi alterado em outra estação: consulte-o de novo."));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 2);
        QCOMPARE(f->docReceberGeral()->rowCount(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(f->docReceberGeral()->valor(i, QStringLiteral("pgto")).toDate().isValid(),
                     f->docReceberGeral()->valor(i, QStringLiteral("doc")).toString() == QLatin1String("F1"));
    }

    // The popup: the search, the question, the reason, every listed document deleted with its audit row.
    void excluiDaApolice() {
        RoteiroTeste roteiro;
        doc(m_alfa, "D1", 5, 10, 1, 1, false, QStringLiteral("POL1"));
        doc(m_beta, "D2", -5, 20.5, 1, 1, true, QStringLiteral("POL1-B"));
        doc(m_beta, "D3", 5, 30, 1, 1, false, QStringLiteral("POL2"));
        auto f = abre();
        f->edapolice->setText(QStringLiteral("POL1"));
        // Cancel on the reason: nothing deleted.
        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QString(), Mensagens::Cancelar);
        f->ExcluirDocumentosaReceberdaAplice1->trigger();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 3);
        QCOMPARE(f->docReceberGeral()->rowCount(), 2);

        roteiro.responde(Mensagens::Sim);
        roteiro.respondeTexto(QStringLiteral("APÓLICE CANCELADA"));
        f->ExcluirDocumentosaReceberdaAplice1->trigger();
        QCOMPARE(roteiro.pedidos().at(roteiro.quantidade() - 2).titulo,
                 QStringLiteral("Excluir Documentos a Receber da Apolice"));
        QCOMPARE(roteiro.pedidos().at(roteiro.quantidade() - 2).texto, QStringLiteral("Confirma Operação?"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM docreceber")), 1);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E' AND historico = 'POL1' "
                                 "AND obs = 'APÓLICE CANCELADA'")),
            2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE favorecido = ? AND valor = 20.5"),
                       {m_beta}),
                 1);
        QCOMPARE(f->docReceberGeral()->rowCount(), 0);

        // Below the delete level nothing is asked.
        nivel(QStringLiteral("3"));
        const int antes = roteiro.quantidade();
        f->ExcluirDocumentosaReceberdaAplice1->trigger();
        QCOMPARE(roteiro.quantidade(), antes);
    }

    // "Imposto (%)": stored at the full finance level when typed, a text that is no rate refused naming
    // the field, read-only below. Passing through it stores nothing.
    void imposto() {
        RoteiroTeste roteiro;
        auto f = abre();
        QVERIFY(!f->edimposto->isReadOnly());
        digitaESai(f->edimposto, QStringLiteral("7,5"), f->eddoc);
        QCOMPARE(PercentualImposto().paraDouble(), 7.5);
        QCOMPARE(f->edimposto->text(), QStringLiteral("7,50"));
        roteiro.responde(Mensagens::Ok);
        digitaESai(f->edimposto, QStringLiteral("abc"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("'abc' não é uma taxa válida no campo Imposto (%) (use a vírgula: 1,5)"));
        QCOMPARE(QApplication::focusWidget(), f->edimposto);
        QCOMPARE(PercentualImposto().paraDouble(), 7.5);
        f->edimposto->setText(QStringLiteral("7,50"));
        // Another station stores 9%: this one passing through the field leaves it.
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 9"));
        f->edimposto->setFocus();
        f->eddoc->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(PercentualImposto().paraDouble(), 9.0);
        f.reset();
        nivel(QStringLiteral("3"));
        auto g = abre();
        QVERIFY(g->edimposto->isReadOnly());
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 0"));
    }

    // "Imposto (%)" typed over a rate another station stored since the field showed it (the mariadb client
    // as that station): refused with the rule's wording, the other station's rate kept and shown; typed
    // again from there, it is stored.
    void impostoDeOutraEstacao() {
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 5"));
        RoteiroTeste roteiro;
        auto f = abre();
        QCOMPARE(f->edimposto->text(), QStringLiteral("5"));
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("UPDATE %1.parametros SET percImp = 7").arg(TestSupport::nomeBanco())),
                 0);
        digitaESai(f->edimposto, QStringLiteral("6"), f->eddoc);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("O percentual de imposto foi alterado em outra "
                                                              "estação: consulte-o de novo.")});
        roteiro.limpa();
        QCOMPARE(PercentualImposto().paraDouble(), 7.0);
        QCOMPARE(f->edimposto->text(), QStringLiteral("7"));
        digitaESai(f->edimposto, QStringLiteral("6"), f->eddoc);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(PercentualImposto().paraDouble(), 6.0);
        Sql::executa(QStringLiteral("UPDATE parametros SET percImp = 0"));
    }

    // Field exits: dates, the insurer's name, today's date on entering the emission range.
    void saidasDosCampos() {
        RoteiroTeste roteiro;
        auto f = abre();
        f->MeDataInicial->setFocus();
        QCOMPARE(TextoParaData(f->MeDataInicial->text()), QDate::currentDate());
        f->medtinicial->clear();
        // With the start date still empty the end date lets the user go on to fill it; an impossible end
        // date is refused.
        digitaESai(f->medtfinal, QStringLiteral("10032024"), f->eddoc);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(QApplication::focusWidget(), f->eddoc);
        roteiro.responde(Mensagens::Ok);
        digitaESai(f->medtfinal, QStringLiteral("31022024"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data Inválida!"));
        f->medtfinal->clear();
        f->medtinicial->setText(QStringLiteral("10/03/2024"));
        roteiro.responde(Mensagens::Ok);
        digitaESai(f->medtfinal, QStringLiteral("01032024"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Data inferior à data inicial de pesquisa!!"));
        f->medtfinal->clear();
        f->medtinicial->clear();

        digitaESai(f->edclienteI, QString::number(m_beta), f->eddoc);
        QCOMPARE(f->lbclienteI->text(), QStringLiteral("BETA SEGUROS SA"));
        roteiro.responde(Mensagens::Ok);
        digitaESai(f->edclienteI, QStringLiteral("99999"), f->eddoc);
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Cliente não Localizado"));
        QVERIFY(f->lbclienteI->text().isEmpty());
    }

    // "Consulta Seguros": the search by option, the double click into the search tab's fields.
    void consultaSeguros() {
        RoteiroTeste roteiro;
        Sql::executa(QStringLiteral(
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido) VALUES (70, 'F', 'VENDEDORA', 'VEN')"));
        Sql::executa(QStringLiteral("INSERT INTO produtos (codigo, nome) VALUES (80, 'SAUDE')"));
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (codigo, nome) VALUES (90, 'JOSE_DA SILVA'), "
                           "(91, 'JOSEXDA SOUZA')"));
        Sql::executa(
            QStringLiteral(
                "INSERT INTO seguros (segurado, produto, proposta, apolice, seguradora, vendedor, producao) "
                "VALUES (90, 80, 'PR-1', NULL, ?, 70, CURDATE()), "
                "(91, 80, 'PR-2', 'APX-2', ?, 70, CURDATE())"),
            {m_alfa, m_alfa});
        auto f = abre();
        f->PageControl1->setCurrentWidget(f->tabSeguros);
        f->rbnome->click();
        digitaESai(f->edpesquisa, QStringLiteral("JOSE_DA"), f->DBGrid3);
        QCOMPARE(f->seguros()->rowCount(), 1); // "_" is no wildcard
        f->DBGrid3->setCurrentIndex(f->seguros()->index(0, 0));
        emit f->DBGrid3->doubleClicked(f->seguros()->index(0, 0));
        QCOMPARE(f->eddoc->text(), QStringLiteral("PR-1"));
        QCOMPARE(f->PageControl1->currentWidget(), f->tabConsulta);

        f->PageControl1->setCurrentWidget(f->tabSeguros);
        f->rbProposta->click();
        digitaESai(f->edpesquisa, QStringLiteral("PR-2"), f->DBGrid3);
        QCOMPARE(f->seguros()->rowCount(), 1);
        f->DBGrid3->setCurrentIndex(f->seguros()->index(0, 0));
        emit f->DBGrid3->doubleClicked(f->seguros()->index(0, 0));
        QCOMPARE(f->edapolice->text(), QStringLiteral("APX-2"));
        QCOMPARE(roteiro.quantidade(), 0);
        Sql::executa(QStringLiteral("DELETE FROM seguros"));
    }
};

QUORVEL_TEST_MAIN(TstReceberConsulta)
#include "tst_receberconsulta.moc"

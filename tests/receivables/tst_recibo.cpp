/*
 * Tests receipt issue and the overdue-documents-per-seller report against a test database built
 * once in initTestCase. Plain functions are checked directly first: number and text formatting,
 * EmiteRecibo, ProximoRecibo and LinhasVencidosVendedor. The same paths are then driven through
 * the TFrmRecibo, TFrmReceber and TFrmDocVencVend forms. RoteiroTeste captures message boxes, the
 * hook set with instalaExecucaoConsulta captures modal dialogs, and the report output hook
 * captures printed documents into m_vistos, so no test waits on the screen. init sets the receipt
 * counter to 41 and the finance level to 5, and empties the receivables, audit and movement tables
 * before each test.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "finance/NumeroRecibo.h"
#include "receivables/UnitFrmDocVencVend.h"
#include "receivables/UnitFrmReceber.h"
#include "receivables/UnitFrmRecibo.h"
#include "receivables/core/DocVencVend.h"
#include "receivables/core/Recibo.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "reports/PdfPorPessoa.h"
#include "routines/Extenso.h"
#include "routines/Recusa.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <memory>
#include <thread>

namespace {

// Stores a finance level for the session user. TFrmRecibo reads it when the form is built, so
// level 2 opens on Entrada in dialogo. EmiteRecibo instead receives the level as an argument.
void nivel(const QString& financeiro) {
    Sql::executa("UPDATE usuarios SET financeiro = ? WHERE nome = 'ANA'", {financeiro});
}

} // namespace

// The numbered receipt and the overdue documents per seller.
class TstRecibo : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Temporary folder stored as parametros.pathcomvend, where the per-seller PDFs are written.
    // arquivos lists it by name and init empties it.
    QTemporaryDir m_pasta;
    // Every document the report output hook receives, in order. Tests inspect its pages and bands
    // instead of anything being printed or shown.
    QList<Relatorio::Documento> m_vistos;
    // Codes from initTestCase: the client all documento rows are billed to, a seller registered
    // with a CPF and a seller registered with a CNPJ.
    int m_alfa = 0, m_joao = 0, m_maria = 0;

    // Runs pending events after moving the focus, so the left field's focus-out work, such as the
    // tax number lookup, is done before the next check.
    static void foco(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    QStringList arquivos() const { return QDir(m_pasta.path()).entryList(QDir::Files, QDir::Name); }
    // Inserts one receivable for m_alfa due on vencto and returns its code. Emission is 30 days
    // before the due date and gross equals net. The default invalid pgto leaves the document
    // unpaid, which is what lets it count as overdue in vencidosNaTela.
    int documento(int vendedor, const QDate& vencto, double valor, const QDate& pgto = QDate(),
                  int parc = 1) {
        Sql::executa(
            "INSERT INTO docreceber (cliente, tipo, doc, emissao, vencto, valor, liquido, pgto, vendedor, "
            "parc, "
            "obs, empresa) VALUES (?, 'OU', 'P1', ?, ?, ?, ?, ?, ?, ?, 'CLIENTE X', 1)",
            {m_alfa, vencto.addDays(-30), vencto, valor, valor, Sql::dataOuNulo(pgto), vendedor, parc});
        return int(Sql::ultimoId());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Level 5 is the default every test starts from; nivel changes it and init restores it.
        Sql::executa("INSERT INTO usuarios (nome, senha, financeiro) VALUES ('ANA', 'x', '5')");
        // The cash account the receipts' movements go to, as the office registers it.
        Sql::executa("INSERT INTO contascorrente (conta, descricao) VALUES ('CX', 'CAIXA')");
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        // Firm name, CNPJ and PDF folder read by the receipt texts and the per-seller PDFs. The
        // payer and signer expected in emissao are this firm and its formatted CNPJ.
        Sql::executa("UPDATE parametros SET razaosocial = 'CORRETORA QUORVEL LTDA', cnpj = '11222333000144', "
                     "pathcomvend = ?",
                     {m_pasta.path()});
        Sql::executa("INSERT INTO clientes (nome, fantasia, cnpj_cpf) VALUES ('ALFA SEGUROS SA', 'ALFA', "
                     "'99888777000166')");
        m_alfa = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao, cpf) VALUES "
                     "('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', '12345678901')");
        m_joao = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao, cnpj) VALUES "
                     "('J', 'MARIA LTDA', 'MARIA', 'VENDEDOR', '12345678000199')");
        m_maria = int(Sql::ultimoId());
        // From here on, report output lands in m_vistos instead of reaching a printer or viewer;
        // cleanupTestCase removes the hook.
        Relatorio::instalaSaida([this](const Relatorio::Documento& d, Relatorio::Destino) { m_vistos << d; });
    }
    void cleanupTestCase() {
        Relatorio::instalaSaida(nullptr);
        TestSupport::removeBanco();
    }
    // Runs before every test. With the counter at 41 the next receipt is always 42, and rastro and
    // financeiro counts start from zero.
    void init() {
        Sql::executa("DELETE FROM financeiro");
        Sql::executa("DELETE FROM rastro");
        Sql::executa("DELETE FROM docreceber");
        Sql::executa("UPDATE parametros SET recibo = 41");
        nivel("5");
        m_vistos.clear();
        for (const QString& a : arquivos())
            QFile::remove(m_pasta.path() + QLatin1Char('/') + a);
    }
    // Clears the fake dialog run so one test's answer cannot reach a later test.
    void cleanup() { instalaExecucaoConsulta({}); }

    // --- Texts -----------------------------------------------------------------------------------------

    void textos() {
        // Numbers are zero-padded to five digits before the year. A sixth digit is kept whole, so
        // 100000 gives 100000/2026.
        QCOMPARE(NumeroReciboTexto(42, 2026), QStringLiteral("00042/2026"));
        QCOMPARE(NumeroReciboTexto(100000, 2026), QStringLiteral("100000/2026"));
        QCOMPARE(TituloRecibo(1, 2025), QStringLiteral("RECIBO - Nº: 00001/2025"));
        // Eleven digits take the CPF mask. Twelve and fourteen digits both take the CNPJ mask; the
        // twelve-digit text runs out at the hyphen.
        QCOMPARE(DocumentoParteRecibo("12345678901"), QStringLiteral("CPF: 123.456.789-01"));
        QCOMPARE(DocumentoParteRecibo("123456789012"), QStringLiteral("CNPJ: 12.345.678/9012-"));
        QCOMPARE(DocumentoParteRecibo("12345678000199"), QStringLiteral("CNPJ: 12.345.678/0001-99"));
        QCOMPARE(DocumentoFirmaRecibo("11222333000144"), QStringLiteral("11.222.333/0001-44"));
        QCOMPARE(LinhaDataRecibo(QDate(2024, 5, 31)), QStringLiteral("Vuz Eved, 31 de maio de 2024"));
        // The overdue PDF name ending carries month and year as MMyyyy, with the extension in
        // capitals.
        QCOMPARE(TerminacaoVencidos(QDate(2026, 5, 31)), QStringLiteral(" Vencidos em 052026.PDF"));
    }

    // --- The issue -------------------------------------------------------------------------------------

    // At finance "5": number 42, the audit rows "RECIBO" and "FINANCEIRO", the "CX" movement; at other
    // levels one audit row only. Saida and Entrada paragraphs.
    void emissao_data() {
        // Only level 5 posts a cash movement. The two level-5 rows check direction: Saida debits
        // and Entrada credits. The level-4 row checks that the movement and its audit row are
        // absent.
        QTest::addColumn<QString>("nivelFin");
        QTest::addColumn<bool>("entrada");
        QTest::newRow("saida 5") << "5" << false;
        QTest::newRow("entrada 5") << "5" << true;
        QTest::newRow("saida 4") << "4" << false;
    }
    void emissao() {
        QFETCH(QString, nivelFin);
        QFETCH(bool, entrada);
        DadosRecibo d;
        d.entrada = entrada;
        d.nome = QStringLiteral("JOAO DA SILVA");
        d.documento = QStringLiteral("12345678901");
        d.referente = QString(75, QLatin1Char('R'));
        d.valor = Dinheiro::deDouble(1234.56);
        const QDate hoje = QDate::currentDate();
        // Draws the next number from parametros. From init's 41 the receipt gets 42 and the stored
        // counter becomes 42.
        const ReciboEmitido r = EmiteRecibo(d, nivelFin.at(0), QStringLiteral("ANA"), hoje);
        QCOMPARE(r.numero, 42);
        QCOMPARE(r.titulo, QStringLiteral("RECIBO - Nº: 00042/%1").arg(hoje.year()));
        QCOMPARE(conta("SELECT recibo FROM parametros"), 42);
        QCOMPARE(r.linhaValor, QStringLiteral("Valor R$ 1.234,56"));
        const QString meio = QStringLiteral(", a importância de R$ 1.234,56 (") + ValorPorExtenso(1234.56) +
                             QStringLiteral("), referente ao ") + d.referente;
        // Under Entrada the named person pays the firm and the firm signs. Under Saida the roles
        // swap: the firm pays and the person signs with the CPF.
        if (entrada) {
            QCOMPARE(r.paragrafo, "Recebi do(a) Sr(a). JOAO DA SILVA, CPF: 123.456.789-01" + meio);
            QCOMPARE(r.assinatura, QStringLiteral("CORRETORA QUORVEL LTDA"));
            QCOMPARE(r.documentoAssinatura, QStringLiteral("11.222.333/0001-44"));
        } else {
            QCOMPARE(r.paragrafo, "Recebi do(a) Sr(a). CORRETORA QUORVEL LTDA, 11.222.333/0001-44" + meio);
            QCOMPARE(r.assinatura, QStringLiteral("JOAO DA SILVA"));
            QCOMPARE(r.documentoAssinatura, QStringLiteral("CPF: 123.456.789-01"));
        }
        // The RECIBO audit row keeps the whole name in historico but only the first 70 of the 75
        // referente characters in obs.
        const QString historico = (entrada ? "Vlr ref rec " : "Vlr ref pagto ") + d.nome;
        QCOMPARE(Sql::valor(
                     "SELECT CONCAT(rotina, '|', operacao, '|', historico, '|', valor, '|', obs) FROM rastro "
                     "WHERE rotina = 'RECIBO'")
                     .toString(),
                 "RECIBO|I|" + historico + "|1234.56|" + QString(70, QLatin1Char('R')));
        if (nivelFin == "5") {
            // The movement history is cut to 80 characters. Here "Vlr. ref pagto " is 15
            // characters and "Vlr. ref rec " is 13; adding the 75-character referente already
            // passes 80 (90 or 88), so the name is cut off in both cases.
            const QString hist =
                ((entrada ? QStringLiteral("Vlr. ref rec ") : QStringLiteral("Vlr. ref pagto ")) +
                 d.referente + QStringLiteral(" - ") + d.nome)
                    .left(80);
            // Entrada puts the amount in credito and Saida in debito, with the other column null
            // and shown as "-". The movement's doc is the receipt's formatted number.
            QCOMPARE(Sql::valor("SELECT CONCAT(conta, '|', doc, '|', tipo, '|', IFNULL(credito, '-'), '|', "
                                "IFNULL(debito, '-'), '|', historico) FROM financeiro")
                         .toString(),
                     QStringLiteral("CX|00042/%1|%2|%3|%4|")
                             .arg(hoje.year())
                             .arg(entrada ? "C" : "D", entrada ? "1234.56" : "-", entrada ? "-" : "1234.56") +
                         hist);
            // Posting the movement writes its own FINANCEIRO audit row carrying the RECIBO row's
            // history.
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro WHERE rotina = 'FINANCEIRO' AND historico = ?",
                           {historico}),
                     1);
        } else {
            QCOMPARE(conta("SELECT COUNT(*) FROM financeiro"), 0);
            // Below level 5, the RECIBO audit row is the only row written apart from the counter.
            QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 1);
        }
    }

    // An amount outside the range consumes no number and writes nothing; it is refused on the amount's
    // field with the range (not starting with the amount: "0 Valor fora ...").
    void foraDaFaixa() {
        const QString faixa = QStringLiteral("Valor fora da faixa 0,01..4294967295,99");
        // Zero, a negative amount and one unit above the upper bound are each refused with the
        // same message and field.
        for (const double v : {0.0, -5.0, 4294967296.0}) {
            DadosRecibo d;
            d.nome = QStringLiteral("X");
            d.valor = Dinheiro::deDouble(v);
            try {
                EmiteRecibo(d, '5', QStringLiteral("ANA"));
                // Reached only if EmiteRecibo returns instead of throwing Recusa.
                QFAIL("receipt issued");
            } catch (const Recusa& r) {
                QCOMPARE(r.mensagem(), faixa);
                QCOMPARE(r.campo(), QStringLiteral("edvalor"));
            }
        }
        // On the screen: its box, the focus on the amount.
        RoteiroTeste roteiro;
        TFrmRecibo r(nullptr, m_ctx);
        mostraAtivo(&r);
        r.edsacado->setText(QStringLiteral("MARIA LTDA"));
        r.edvalor->setText(QStringLiteral("0,00"));
        // The form catches the refusal, shows its text as an error box and moves the focus to the
        // field named by Recusa::campo.
        r.btgravar->click();
        QCOMPARE(roteiro.textos(), QStringList{faixa});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Erro);
        QCOMPARE(QApplication::focusWidget(), r.edvalor);
        QVERIFY(m_vistos.isEmpty());
        // Counter still 41 and no audit rows: the refusal came before a number was drawn.
        QCOMPARE(conta("SELECT recibo FROM parametros"), 41);
        QCOMPARE(conta("SELECT COUNT(*) FROM rastro"), 0);
    }

    // Two stations at once: the second waits for the first's transaction and gets the next number.
    void doisRecibosAoMesmoTempo() {
        // The clone opens under a new name with this connection's settings, acting as a second
        // station with its own session.
        const QString nome = dm().conexao().connectionName();
        int outro = 0;
        // Keeps ProximoRecibo's update of parametros uncommitted, so the second station's update
        // of the same row has to wait for t.commit().
        Transacao t;
        const int primeiro = ProximoRecibo();
        std::thread estacao([&] {
            {
                // The inner scope destroys db and q before removeDatabase runs, since Qt expects
                // no copy of a connection to be alive when its name is removed.
                QSqlDatabase db = QSqlDatabase::cloneDatabase(nome, QStringLiteral("estacao2"));
                if (db.open()) {
                    QSqlQuery q(db);
                    // LAST_INSERT_ID with an argument keeps the incremented value for this
                    // connection only. The SELECT that follows therefore reads this station's own
                    // number.
                    if (q.exec("UPDATE parametros SET recibo = LAST_INSERT_ID(IFNULL(recibo, 0) + 1)") &&
                        q.exec("SELECT LAST_INSERT_ID()") && q.next())
                        outro = q.value(0).toInt();
                    db.close();
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
        });
        // Gives the thread time to reach its waiting UPDATE before the commit. Without the pause
        // it could run after the commit and never test the wait.
        QTest::qWait(300);
        t.commit();
        estacao.join();
        // The first station turns 41 into 42. The second station waits, then turns the committed
        // 42 into 43.
        QCOMPARE(primeiro, 42);
        QCOMPARE(outro, 43);
        QCOMPARE(conta("SELECT recibo FROM parametros"), 43);
    }

    // --- The dialog ------------------------------------------------------------------------------------

    // "Recibo" on the receivables form presets the dialog (only with a net amount).
    void aberturaPeloReceber() {
        RoteiroTeste roteiro;
        TFrmReceber receber(nullptr, m_ctx);
        receber.edliquido->setText(QStringLiteral("150,00"));
        receber.lbcliente->setText(QStringLiteral("ALFA SEGUROS SA"));
        receber.EdDocumento->setText(QStringLiteral("DOC-9"));
        QStringList visto;
        // Stands in for the modal run. It records the title, amount, payer and referente preset by
        // the receivables form, then rejects so no receipt is issued.
        instalaExecucaoConsulta([&](QDialog& d) {
            auto* r = qobject_cast<TFrmRecibo*>(&d);
            if (r)
                visto << r->windowTitle() << r->edvalor->text() << r->edsacado->text()
                      << r->Memo1->toPlainText();
            return int(QDialog::Rejected);
        });
        receber.btRecibo->setEnabled(true);
        receber.btRecibo->click();
        QCOMPARE(visto, QStringList({"Recibo", "150,00", "ALFA SEGUROS SA", "Quitação do documento DOC-9"}));
        visto.clear();
        // With the net amount cleared the dialog still opens, but none of the document's data is
        // passed.
        receber.edliquido->clear();
        receber.btRecibo->click();
        QCOMPARE(visto, QStringList({"Recibo", "", "", ""}));
    }

    // Level "2" starts on Entrada without the name lookup; others on Saida, whose tax number finds the
    // person; leaving the tax number clears "Referente"; Confirmar with an empty amount does nothing.
    void dialogo() {
        RoteiroTeste roteiro;
        // The level is read when the form is built, so it is set before construction; level 5 is
        // restored before the second form.
        nivel("2");
        {
            TFrmRecibo r(nullptr, m_ctx);
            r.show();
            QVERIFY(r.rbentrada->isChecked());
            r.Memo1->setPlainText("PRESET");
            foco(r.mecpf);
            // At level 2 there is no name lookup, so a client CNPJ finds no name. Leaving the
            // field still clears the preset referente.
            QTest::keyClicks(r.mecpf, "99888777000166");
            foco(r.edvalor);
            QVERIFY(r.Memo1->toPlainText().isEmpty());
            QVERIFY(r.edsacado->text().isEmpty());
        }
        nivel("5");
        TFrmRecibo r(nullptr, m_ctx);
        r.show();
        QVERIFY(r.rbsaida->isChecked());
        r.rbentrada->click();
        QCOMPARE(r.lbcons->text(), QStringLiteral("F10 para Consultar Cliente"));
        r.rbsaida->click();
        QCOMPARE(r.lbcons->text(), QStringLiteral("F10 para Consultar Fornecedor"));
        foco(r.mecpf);
        // The letter is dropped on input, leaving the 14 digits of the firm seller's CNPJ.
        QTest::keyClicks(r.mecpf, "12a345678000199");
        QCOMPARE(r.mecpf->text(), QStringLiteral("12345678000199")); // digits only
        // Leaving the field under Saida looks the number up among the suppliers and fills in the
        // name.
        foco(r.edvalor);
        QCOMPARE(r.edsacado->text(), QStringLiteral("MARIA LTDA"));
        // After switching to Entrada, the same lookup searches the clients.
        r.rbentrada->click();
        r.mecpf->setText("99888777000166");
        foco(r.edvalor);
        QCOMPARE(r.edsacado->text(), QStringLiteral("ALFA SEGUROS SA"));

        // No amount: the click draws no number and shows no box. The message count checked after
        // both clicks is still zero.
        r.btgravar->click(); // no amount
        QCOMPARE(conta("SELECT recibo FROM parametros"), 41);
        r.edvalor->setText("10,00");
        r.Memo1->setPlainText("SERVIÇO");
        r.btgravar->click();
        QCOMPARE(roteiro.quantidade(), 0);
        // ultimo() returns the receipt just issued. The printed title band carries the same
        // number, and the text opens with the payer's formatted CNPJ.
        QCOMPARE(r.ultimo().numero, 42);
        QCOMPARE(m_vistos.size(), 1);
        const Relatorio::Documento& doc = m_vistos.first();
        QCOMPARE(doc.paginas.size(), 1);
        const Relatorio::BandaImpressa b = doc.bandas(Relatorio::TipoBanda::Titulo).first();
        QCOMPARE(b.texto("titulo"), QStringLiteral("RECIBO - Nº: 00042/%1").arg(QDate::currentDate().year()));
        QCOMPARE(b.texto("valor"), QStringLiteral("Valor R$ 10,00"));
        QVERIFY(b.texto("texto").startsWith("Recebi do(a) Sr(a). ALFA SEGUROS SA, CNPJ: 99.888.777/0001-66"));
        // After issuing, the focus goes back to the tax number, ready for the next receipt.
        QVERIFY(r.mecpf->hasFocus());
        QTemporaryDir d;
        // Writing the captured document to a PDF checks that it renders, not only that its bands
        // hold the right texts.
        QVERIFY(Relatorio::gravaPdf(doc, d.path() + "/recibo.pdf"));
    }

    // F10 in the tax number opens the people registry under Saida (its double click on a firm writes the
    // CNPJ here, and leaving the field brings the name) and the clients registry under Entrada.
    void f10NoDocumento() {
        RoteiroTeste roteiro;
        TFrmRecibo r(nullptr, m_ctx);
        r.show();
        QStringList abertas;
        // Records each registry F10 opens. For the supplier registry it passes RetornoConsulta a
        // record as a double click would, and accepts only when that record was written back.
        instalaExecucaoConsulta([&](QDialog& d) {
            abertas << QString::fromLatin1(d.metaObject()->className());
            if (qobject_cast<TFrmCadFornecedores*>(&d)) {
                QSqlRecord firma;
                // A record with only codigo, tipo, cnpj and cpf, filled as a type-J firm with the
                // firm seller's code and CNPJ and an empty cpf.
                for (const char* c : {"codigo", "tipo", "cnpj", "cpf"})
                    firma.append(QSqlField(QString::fromLatin1(c), QMetaType(QMetaType::QString)));
                firma.setValue("codigo", QString::number(m_maria));
                firma.setValue("tipo", "J");
                firma.setValue("cnpj", "12345678000199");
                if (RetornoConsulta(Consulta::CadFornecedores, Gesto::DuploClique, &firma) ==
                    RetornoPick::Escrito)
                    return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(r.rbsaida->isChecked());
        foco(r.mecpf);
        QTest::keyClick(r.mecpf, Qt::Key_F10);
        QCOMPARE(r.mecpf->text(), QStringLiteral("12345678000199"));
        foco(r.edvalor);
        QCOMPARE(r.edsacado->text(), QStringLiteral("MARIA LTDA"));
        r.rbentrada->click();
        foco(r.mecpf);
        QTest::keyClick(r.mecpf, Qt::Key_F10);
        // Saida opened the supplier registry and Entrada the client registry, once each.
        QCOMPARE(abertas, QStringList({"TFrmCadFornecedores", "TFrmClientes"}));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // --- Overdue documents per seller --------------------------------------------------------------------

    void vencidosNaTela() {
        const QDate hoje = QDate::currentDate();
        documento(m_joao, hoje.addDays(-1), 100);
        documento(m_joao, hoje.addDays(-10), 50, QDate(), 3);
        documento(m_joao, hoje, 70);                   // due today: not overdue
        documento(m_joao, hoje.addDays(-5), 80, hoje); // paid
        documento(m_maria, hoje.addDays(-3), 20);
        FiltroVencidos f;
        // Here the rows come per seller short name, the 10-days-late 50 before the 1-day-late 100.
        // The document due today and the paid one are left out.
        QList<QVariantMap> l = LinhasVencidosVendedor(f);
        QStringList r;
        for (const QVariantMap& m : l)
            r << m.value("apelido").toString() + ":" + m.value("valor").toString();
        QCOMPARE(r, QStringList({"JOAO:50", "JOAO:100", "MARIA:20"}));
        // Only the 50 document has installment 3. With the filter at 3 the default call gives 2 of
        // the 3 overdue rows, and passing false as the second argument gives all 3.
        f.parcela = 3;
        QCOMPARE(LinhasVencidosVendedor(f).size(), 2);
        QCOMPARE(LinhasVencidosVendedor(f, false).size(), 3);

        RoteiroTeste roteiro;
        TFrmDocVencVend v(nullptr, m_ctx);
        QCOMPARE(v.windowTitle(), QStringLiteral("Documentos Vencidos por Vendedor"));
        // The form's default filter prints the same three rows. The first seller's group footer
        // sums 50 + 100 = 150,00 and the document has two pages.
        v.btrelatorio->click();
        QCOMPARE(m_vistos.size(), 1);
        const Relatorio::Documento& doc = m_vistos.first();
        QCOMPARE(doc.paginas.size(), 2);
        QCOMPARE(doc.bandas(Relatorio::TipoBanda::RodapeGrupo).first().texto("total"),
                 QStringLiteral("150,00"));
        QVERIFY(doc.textos().contains("Documentos Vencidos por Vendedor(a)"));
        QVERIFY(doc.textos().contains("Total:"));
        QTemporaryDir d;
        QVERIFY(Relatorio::gravaPdf(doc, d.path() + "/v.pdf"));
        QCOMPARE(roteiro.quantidade(), 0);
    }

    // The lists offer whole names: a name chosen finds its own row, also when another name containing it
    // comes first in code order ("SUL" before "SUL VIDA" but after "VIDA SUL"); a part of a name still
    // finds the first row containing it.
    void nomeDaListaAchaOProprio() {
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('VIDA SUL SA', 'VIDA SUL')");
        const int vidaSul = int(Sql::ultimoId());
        Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES ('SUL SEGUROS SA', 'SUL')");
        const int sul = int(Sql::ultimoId());
        Sql::executa("INSERT INTO fornecedores (tipo, nome, apelido, funcao) VALUES "
                     "('F', 'JOAO PEDRO', 'JOAO PEDRO', 'VENDEDOR')");
        const int joaoPedro = int(Sql::ultimoId());
        // The text matching a whole trade name finds that client, though another client containing
        // it was inserted first. Case is ignored. A part of a name finds the first client
        // containing it.
        QCOMPARE(SeguradoraVencidos("SUL"), std::optional<int>(sul));
        QCOMPARE(SeguradoraVencidos("sul"), std::optional<int>(sul));
        QCOMPARE(SeguradoraVencidos("VIDA"), std::optional<int>(vidaSul));
        // A short name equal to one seller's finds that seller even though a longer short name
        // starts with it. A word found only inside the longer name finds that one.
        QCOMPARE(VendedorVencidos("JOAO"), std::optional<int>(m_joao));
        QCOMPARE(VendedorVencidos("JOAO PEDRO"), std::optional<int>(joaoPedro));
        QCOMPARE(VendedorVencidos("PEDRO"), std::optional<int>(joaoPedro));
        // Removes the extra rows so the later tests see the clients and sellers initTestCase left.
        Sql::executa("DELETE FROM clientes WHERE codigo IN (?, ?)", {vidaSul, sul});
        Sql::executa("DELETE FROM fornecedores WHERE codigo = ?", {joaoPedro});
    }

    // Refusals: a text matching nothing, an installment that is no whole number, a half or reversed period,
    // "PDF" without the end date.
    void recusas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("seguradora") << "cbseguradora"
                                    << "ZZZ" << false << "Seguradora não Cadastrada!";
        QTest::newRow("filial") << "cbfilial"
                                << "ZZZ" << false << "Filial não Cadastrada!";
        QTest::newRow("vendedor") << "cbvendedor"
                                  << "ZZZ" << false << "Vendedor não Cadastrado!";
        // "%" is refused like any unknown seller, so the text is not taken as a pattern matching
        // everyone.
        QTest::newRow("vendedor curinga") << "cbvendedor"
                                          << "%" << false << "Vendedor não Cadastrado!";
        // A non-integer installment is refused with the field's own message quoting the text.
        QTest::newRow("parcela") << "edparc"
                                 << "2a" << false << "'2a' não é um número inteiro válido no campo Parc.";
        // A start date without an end date is refused as an invalid date.
        QTest::newRow("metade do periodo") << "meinicial"
                                           << "01/05/2026" << false << "Data Inválida!";
        // PDF checked with no period filled is refused before anything is written.
        QTest::newRow("pdf sem fim") << ""
                                     << "" << true << "Preencha o Período!";
    }
    void recusas() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, pdf);
        QFETCH(QString, mensagem);
        // One overdue document exists, so a refusal is the only reason nothing is printed or
        // written.
        documento(m_joao, QDate::currentDate().addDays(-1), 100);
        RoteiroTeste roteiro;
        TFrmDocVencVend v(nullptr, m_ctx);
        v.rbPDF->setChecked(pdf);
        if (auto* c = v.findChild<QComboBox*>(campo))
            c->setCurrentText(texto);
        else if (auto* e = v.findChild<QLineEdit*>(campo))
            e->setText(texto);
        v.btrelatorio->click();
        if (mensagem.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
            return;
        }
        // Exactly one box with the expected text, and neither a captured document nor a PDF file.
        QCOMPARE(roteiro.textos(), QStringList({mensagem}));
        QVERIFY(m_vistos.isEmpty());
        QVERIFY(arquivos().isEmpty());
    }

    // "PDF": one file per seller named after the short name and the end date's month; "Parc." ignored;
    // a second run overwrites; no seller writes nothing.
    void vencidosEmPdf() {
        const QDate fim = QDate::currentDate().addDays(-1);
        // Installment 5 while Parc. is 2: this document still gets its PDF, showing the
        // installment filter is not applied in PDF mode.
        documento(m_joao, fim, 100, QDate(), 5);
        documento(m_maria, fim, 20);
        RoteiroTeste roteiro;
        TFrmDocVencVend v(nullptr, m_ctx);
        v.rbPDF->setChecked(true);
        v.meinicial->setText(fim.addMonths(-1).toString("dd/MM/yyyy"));
        v.mefinal->setText(fim.toString("dd/MM/yyyy"));
        v.edparc->setText("2");
        v.btrelatorio->click();
        // File names join the seller short name with the end date's month as MMyyyy; QDir returns
        // them sorted by name.
        const QString mes = fim.toString("MMyyyy");
        QCOMPARE(arquivos(),
                 QStringList({"JOAO Vencidos em " + mes + ".PDF", "MARIA Vencidos em " + mes + ".PDF"}));
        // A second run rewrites the same two names instead of adding files.
        v.btrelatorio->click();
        QCOMPARE(arquivos().size(), 2);
        QCOMPARE(roteiro.quantidade(), 0);
        Sql::executa("DELETE FROM docreceber");
        for (const QString& a : arquivos())
            QFile::remove(m_pasta.path() + QLatin1Char('/') + a);
        // With no documents, no file is written.
        v.btrelatorio->click();
        QVERIFY(arquivos().isEmpty());
        // ArquivoPorPessoa joins folder and short name with a slash, then appends the ending
        // unchanged.
        QCOMPARE(ArquivoPorPessoa("/srv/quorvel/pdf", "JOAO", TerminacaoVencidos(QDate(2026, 5, 31))),
                 QStringLiteral("/srv/quorvel/pdf/JOAO Vencidos em 052026.PDF"));
    }
};

QUORVEL_TEST_MAIN(TstRecibo)
#include "tst_recibo.moc"

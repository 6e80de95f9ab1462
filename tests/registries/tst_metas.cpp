/*
 * Exercises the goals form TfrmMetas against a test database created once for the whole run. It
 * covers the pure helpers on Metas (reference text to its stored form, product lines,
 * descriptions, number text) and then the form's two tabs: monthly goals by product line, and
 * campaign grades per insurer. Each slot opens a fresh form through abre() with the shared session
 * context. A RoteiroTeste records, and where told answers, the messages the form shows, while
 * conta() reads the tables directly to check what was written, including the rows in rastro. The
 * database lives across slots, so slots that count rows either clear metas or metas_campanha first
 * or compare against a count taken before acting.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmMetas.h"
#include "routines/Digitado.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace {

// Writes a client whose nome is the fantasia plus " SA" and returns its generated code; the form's
// insurer combo is searched by the fantasia text.
int insereSeguradora(const QString& fantasia) {
    Sql::executa("INSERT INTO clientes (nome, fantasia) VALUES (?, ?)", {fantasia + " SA", fantasia});
    return int(Sql::ultimoId());
}

} // namespace

class TstMetas : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;
    // Codes of the two insurers written in initTestCase, bound into metas_campanha rows and count
    // queries.
    int m_alfa = 0;
    int m_beta = 0;

    // The returned unique_ptr owns the form, so each slot's form is destroyed when the slot
    // returns.
    std::unique_ptr<TfrmMetas> abre() { return abreAtivo<TfrmMetas>(nullptr, m_ctx); }

    // The text the grid shows in a column, by caption order.
    static QString celula(QTableView* grade, int linha, const QString& coluna) {
        // The column is found by field name in the model's record, and data() gives the display
        // text, e.g. "1.250,50" rather than 1250.5; the grid's model must be a ModeloRegistro for
        // the cast to hold.
        auto* m = static_cast<ModeloRegistro*>(grade->model());
        const int c = m->record().indexOf(coluna);
        return m->index(linha, c).data().toString();
    }

private slots:
    // Any failure to build the database stops every slot and reports erro; the user is named
    // before any form is opened.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario("OPERADOR");
        m_alfa = insereSeguradora("ALFA SAUDE");
        m_beta = insereSeguradora("BETA SAUDE");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // The masked "MM/YYYY" text is stored as "MMYYYY" without the slash; a year cut short or an
    // empty mask gives an empty string, which the form does not save.
    void referencia_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("mes e ano") << "03/2025"
                                   << "032025";
        QTest::newRow("incompleto") << "03/20"
                                    << "";
        QTest::newRow("vazio") << "/"
                               << "";
    }
    void referencia() {
        QFETCH(QString, texto);
        QFETCH(QString, gravado);
        QCOMPARE(Metas::referenciaDoTexto(texto), gravado);
    }

    // descricaoOpcao takes the two-digit code and returns the text after the dash, but for "06"
    // the expected text carries an accent the list item lacks; an unknown code gives an empty
    // string. numeroSimples uses a decimal comma, no thousands separator and no trailing zeros:
    // 12.5 gives "12,5", 1500 gives "1500".
    void linhasDasMetas() {
        QCOMPARE(Metas::itensProduto(),
                 QStringList({"01-PME", "02-INDIVIDUAL", "03-AUTO", "04-RE", "05-ADESÃO", "06-CONSORCIO",
                              "07-VIDAS", "08-CARTÃO CREDITO"}));
        QCOMPARE(Metas::descricaoOpcao("06"), QStringLiteral("CONSÓRCIO"));
        QCOMPARE(Metas::descricaoOpcao("08"), QStringLiteral("CARTÃO CREDITO"));
        QCOMPARE(Metas::descricaoOpcao("09"), QString());
        QCOMPARE(Metas::numeroSimples(12.5), QStringLiteral("12,5"));
        QCOMPARE(Metas::numeroSimples(1500), QStringLiteral("1500"));
    }

    void abreNaCampanhaComAsMetasOrdenadas() {
        Sql::executa("DELETE FROM metas");
        // Rows inserted out of order, one with opcao '09' that is not among the product lines.
        Sql::executa(
            "INSERT INTO metas (referencia, opcao, qtd) VALUES ('022025', '01', 5), ('012026', '09', 3), "
            "('022025', '03', 7)");
        auto f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Metas"));
        QCOMPARE(controle<QTabWidget>(f, "PageControl1")->currentWidget(),
                 controle<QWidget>(f, "tsCampanha"));
        // The campaign grid stays empty until an insurer is chosen.
        QCOMPARE(f->campanha()->rowCount(), 0); // no insurer chosen yet
        QVERIFY(controle<QComboBox>(f, "cbseguradora")->findText("ALFA SAUDE") >= 0);
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->findText("N/I"),
                 -1); // the placeholder row 0 is no insurer
        // By the text of the month: January of any year before February.
        QCOMPARE(f->metas()->rowCount(), 3);
        // The order compares the stored text, so "012026" comes before "022025" although 2026 is
        // the later year.
        QCOMPARE(f->metas()->valor(0, "referencia").toString(), QStringLiteral("012026"));
        QCOMPARE(celula(controle<QTableView>(f, "DBGrid1"), 0, "descricao"),
                 QString()); // a line outside the list
        QCOMPARE(celula(controle<QTableView>(f, "DBGrid1"), 1, "descricao"), QStringLiteral("PME"));
        QCOMPARE(celula(controle<QTableView>(f, "DBGrid1"), 2, "descricao"), QStringLiteral("AUTO"));
        // After opening, the current row is the last one.
        QCOMPARE(LinhaAtual(controle<QTableView>(f, "DBGrid1")), 2); // placed on the last row
    }

    void incluiEExcluiMeta() {
        Sql::executa("DELETE FROM metas");
        RoteiroTeste roteiro;
        auto f = abre();
        controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(controle<QWidget>(f, "tsMetaGeral"));
        // Baseline count, so only this slot's writes to rastro are checked.
        const int rastros = conta("SELECT count(*) FROM rastro");

        // Missing fields: nothing.
        controle<QLineEdit>(f, "mereferencia")->setText("03/2025");
        controle<QComboBox>(f, "cbproduto")
            ->setCurrentIndex(controle<QComboBox>(f, "cbproduto")->findText("05-ADESÃO"));
        // This first click lacks a quantity and the next has an incomplete month; neither writes a
        // row nor shows a message.
        controle<QPushButton>(f, "btgravar")->click();
        controle<QLineEdit>(f, "edqtd")->setText("12,5");
        controle<QLineEdit>(f, "mereferencia")->setText("03/20");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(conta("SELECT count(*) FROM metas"), 0);
        QCOMPARE(roteiro.quantidade(), 0);

        controle<QLineEdit>(f, "mereferencia")->setText("03/2025");
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(
            conta("SELECT count(*) FROM metas WHERE referencia = '032025' AND opcao = '05' AND qtd = 12.5"),
            1);
        // The history joins the reference, the product item text and the quantity in numeroSimples
        // form, with favorecido and valor zero.
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'METAS' AND operacao = 'I' "
                       "AND historico = '032025 - 05-ADESÃO - 12,5' AND favorecido = 0 AND valor = 0"),
                 1);
        // The month stays for the next line.
        QCOMPARE(Metas::referenciaDoTexto(controle<QLineEdit>(f, "mereferencia")->text()),
                 QStringLiteral("032025"));
        // After a save, product and quantity are cleared and focus goes to the product, ready for
        // the next line of the same month.
        QCOMPARE(controle<QComboBox>(f, "cbproduto")->currentText(), QString());
        QCOMPARE(controle<QLineEdit>(f, "edqtd")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbproduto"));
        QCOMPARE(f->metas()->rowCount(), 1);

        // A second line of the same month; then the same pair again: refused in the program's words, what
        // was typed kept, nothing written.
        controle<QComboBox>(f, "cbproduto")
            ->setCurrentIndex(controle<QComboBox>(f, "cbproduto")->findText("03-AUTO"));
        controle<QLineEdit>(f, "edqtd")->setText("40");
        controle<QPushButton>(f, "btgravar")->click();
        controle<QComboBox>(f, "cbproduto")
            ->setCurrentIndex(controle<QComboBox>(f, "cbproduto")->findText("03-AUTO"));
        controle<QLineEdit>(f, "edqtd")->setText("41");
        // Same reference and opcao as the row just saved: refused under the title "Atenção", the
        // typed values kept and the stored quantity still 40.
        controle<QPushButton>(f, "btgravar")->click();
        QCOMPARE(roteiro.textos(), QStringList{"Meta já cadastrada"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(controle<QComboBox>(f, "cbproduto")->currentText(), QStringLiteral("03-AUTO"));
        QCOMPARE(controle<QLineEdit>(f, "edqtd")->text(), QStringLiteral("41"));
        QCOMPARE(conta("SELECT qtd FROM metas WHERE referencia = '032025' AND opcao = '03'"), 40);
        // Two saves logged; the refused one adds nothing.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros + 2);

        // Double click: the question, then only that month and line go.
        roteiro.limpa();
        // Both rows share the month, so the row holding opcao "05" is looked up instead of
        // assumed.
        int linha = -1;
        for (int i = 0; i < f->metas()->rowCount(); ++i)
            if (f->metas()->valor(i, "opcao").toString() == "05")
                linha = i;
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linha);
        // Answering No leaves both rows; the same call is then repeated with Yes.
        roteiro.responde(Mensagens::Nao);
        f->excluiMeta();
        QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Pergunta);
        QCOMPARE(conta("SELECT count(*) FROM metas"), 2);
        roteiro.responde(Mensagens::Sim);
        f->excluiMeta();
        QCOMPARE(conta("SELECT count(*) FROM metas WHERE opcao = '05'"), 0);
        QCOMPARE(conta("SELECT count(*) FROM metas WHERE opcao = '03'"), 1);
        // The deletion history uses the description "ADESÃO" where the insertion used the item
        // text "05-ADESÃO".
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'METAS' AND operacao = 'E' "
                       "AND historico = '032025 - ADESÃO - 12,5'"),
                 1);
        QCOMPARE(f->metas()->rowCount(), 1);
    }

    void quantidadeInvalida() {
        RoteiroTeste roteiro;
        auto f = abre();
        // Earlier slots leave rows in metas, so the check compares against this count.
        const int antes = conta("SELECT count(*) FROM metas");
        controle<QLineEdit>(f, "mereferencia")->setText("04/2025");
        controle<QComboBox>(f, "cbproduto")->setCurrentIndex(0);
        controle<QLineEdit>(f, "edqtd")->setText("dez");
        controle<QPushButton>(f, "btgravar")->click();
        // The message names the field caption "QTD", focus returns to the quantity and nothing is
        // written.
        QCOMPARE(roteiro.textos(), QStringList{MensagemValorInvalido("dez", "QTD")});
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edqtd"));
        QCOMPARE(conta("SELECT count(*) FROM metas"), antes);
    }

    // What each field does not take is refused when it is left, naming it; a quantity stays as typed.
    void camposAoSair_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        QTest::addColumn<QString>("fica");
        // The comma is the decimal separator, so "1.5" is refused. An accepted commission is
        // rewritten with a thousands dot and two decimals ("1500,5" becomes "1.500,50"), while an
        // accepted quantity stays as typed.
        QTest::newRow("qtd com ponto") << "edqtd"
                                       << "1.5" << MensagemValorInvalido("1.5", "QTD") << "1.5";
        QTest::newRow("qtd negativa") << "edqtd"
                                      << "-3" << MensagemValorNegativo("-3", "QTD") << "-3";
        QTest::newRow("qtd como digitada") << "edqtd"
                                           << "12,5" << QString() << "12,5";
        QTest::newRow("propostas") << "edqtdprop"
                                   << "1,5" << MensagemInteiroInvalido("1,5", "QTD Propostas") << "1,5";
        QTest::newRow("vidas") << "edqtdvidas"
                               << "abc" << MensagemInteiroInvalido("abc", "QTD Vidas") << "abc";
        QTest::newRow("comissão com ponto")
            << "edvlrcomis"
            << "15.00" << MensagemValorInvalido("15.00", "Valor Comissão") << "15.00";
        QTest::newRow("comissão negativa")
            << "edvlrcomis"
            << "-5,00" << MensagemValorNegativo("-5,00", "Valor Comissão") << "-5,00";
        QTest::newRow("comissão") << "edvlrcomis"
                                  << "1500,5" << QString() << "1.500,50";
    }
    void camposAoSair() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        RoteiroTeste roteiro;
        auto f = abre();
        auto* ed = controle<QLineEdit>(f, campo.toLatin1().constData());
        // The tab shown is the line edit's parent widget, so that the field can take focus before
        // the keys are sent.
        controle<QTabWidget>(f, "PageControl1")->setCurrentWidget(ed->parentWidget());
        ed->setFocus();
        QTest::keyClicks(ed, texto);
        // Tab leaves the field; on a refusal focus stays in it, on acceptance it moves on.
        QTest::keyClick(ed, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(ed->text(), fica);
        QCOMPARE(ed->hasFocus(), !mensagem.isEmpty());
    }

    void gradesDaCampanha() {
        Sql::executa("DELETE FROM metas_campanha");
        // A grade for BETA only, so choosing ALFA must show none of it.
        Sql::executa("INSERT INTO metas_campanha (seguradora, qtd_propostas, vidas, vlrcomissao) VALUES (?, "
                     "1, 30, 100)",
                     {m_beta});
        RoteiroTeste roteiro;
        auto f = abre();
        const int rastros = conta("SELECT count(*) FROM rastro");
        controle<QComboBox>(f, "cbseguradora")->setFocus();
        // Typing a name that matches no insurer and pressing Return shows an information message
        // and keeps focus in the combo.
        QTest::keyClicks(controle<QComboBox>(f, "cbseguradora"), "gama");
        QTest::keyClick(controle<QComboBox>(f, "cbseguradora"), Qt::Key_Return);
        QCOMPARE(roteiro.textos(), QStringList{"Seguradora não Cadastrada!"});
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbseguradora"));

        roteiro.limpa();
        controle<QComboBox>(f, "cbseguradora")->setEditText("ALFA SAUDE");
        QTest::keyClick(controle<QComboBox>(f, "cbseguradora"), Qt::Key_Return);
        QCOMPARE(f->campanha()->rowCount(), 0); // only this insurer's grades
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, "edqtdprop"));
        // Return on an empty proposals field fills in "1" and moves on.
        QTest::keyClick(controle<QLineEdit>(f, "edqtdprop"), Qt::Key_Return); // empty: 1
        QCOMPARE(controle<QLineEdit>(f, "edqtdprop")->text(), QStringLiteral("1"));
        QTest::keyClicks(controle<QLineEdit>(f, "edqtdvidas"), "10");
        QTest::keyClick(controle<QLineEdit>(f, "edqtdvidas"), Qt::Key_Return);
        QTest::keyClicks(controle<QLineEdit>(f, "edvlrcomis"), "1250,5");
        QTest::keyClick(controle<QLineEdit>(f, "edvlrcomis"), Qt::Key_Return);
        QCOMPARE(controle<QLineEdit>(f, "edvlrcomis")->text(), QStringLiteral("1.250,50"));
        controle<QPushButton>(f, "BitBtn1")->click();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT count(*) FROM metas_campanha WHERE seguradora = ? AND qtd_propostas = 1 AND "
                       "vidas = 10 "
                       "AND vlrcomissao = 1250.5",
                       {m_alfa}),
                 1);
        // The history is "fantasia - proposals - lives", with the commission in valor.
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'METAS CAMP.' AND operacao = 'I' "
                       "AND historico = 'ALFA SAUDE - 1 - 10' AND valor = 1250.5"),
                 1);
        QCOMPARE(f->campanha()->rowCount(), 1);
        QCOMPARE(celula(controle<QTableView>(f, "DBGrid2"), 0, "fantasia"), QStringLiteral("ALFA SAUDE"));
        QCOMPARE(celula(controle<QTableView>(f, "DBGrid2"), 0, "vlrcomissao"), QStringLiteral("1.250,50"));
        // After a save the three fields are cleared and focus returns to the insurer combo.
        QCOMPARE(controle<QLineEdit>(f, "edqtdprop")->text(), QString());
        QCOMPARE(controle<QLineEdit>(f, "edqtdvidas")->text(), QString());
        QCOMPARE(controle<QLineEdit>(f, "edvlrcomis")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), controle<QComboBox>(f, "cbseguradora"));

        // A second grade with the same lives is kept; lives that are no whole number are refused.
        controle<QLineEdit>(f, "edqtdprop")->setText("2");
        controle<QLineEdit>(f, "edqtdvidas")->setText("10");
        controle<QLineEdit>(f, "edvlrcomis")->setText("900,00");
        controle<QPushButton>(f, "BitBtn1")->click();
        controle<QLineEdit>(f, "edqtdprop")->setText("3");
        controle<QLineEdit>(f, "edqtdvidas")->setText("10,5");
        controle<QLineEdit>(f, "edvlrcomis")->setText("900,00");
        controle<QPushButton>(f, "BitBtn1")->click();
        QCOMPARE(roteiro.textos(), QStringList{MensagemInteiroInvalido("10,5", "QTD Vidas")});
        QCOMPARE(conta("SELECT count(*) FROM metas_campanha WHERE seguradora = ?", {m_alfa}), 2);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros + 2);

        // Double click on a grade: only that grade goes.
        roteiro.limpa();
        // Row 0 is the first grade saved (1250.5), as the deletion history checked below shows;
        // its code is kept to prove that only that row went.
        PosicionaLinha(controle<QTableView>(f, "DBGrid2"), 0);
        const int codigo = f->campanha()->valor(0, "codigo").toInt();
        roteiro.responde(Mensagens::Sim);
        f->excluiCampanha();
        QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(conta("SELECT count(*) FROM metas_campanha WHERE codigo = ?", {codigo}), 0);
        QCOMPARE(conta("SELECT count(*) FROM metas_campanha"), 2); // the other grade of ALFA and BETA's
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = 'METAS CAMP.' AND operacao = 'E' "
                       "AND historico = 'ALFA SAUDE - 1 - 10' AND valor = 1250.5"),
                 1);
        QCOMPARE(f->campanha()->rowCount(), 1);
    }

    // Both BitBtn2 and btcancelar hide the form; each gets its own fresh form.
    void saiFecha() {
        auto f = abre();
        controle<QPushButton>(f, "BitBtn2")->click();
        QVERIFY(!f->isVisible());
        auto g = abre();
        controle<QPushButton>(g, "btcancelar")->click();
        QVERIFY(!g->isVisible());
    }
};

QUORVEL_TEST_MAIN(TstMetas)
#include "tst_metas.moc"

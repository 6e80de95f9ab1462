/*
 * Checks that Del on a proposal's list of people (company titulars and their dependants,
 * individual third parties) deletes a link only while the stored row still matches what the list
 * showed. Each data row inserts an insured client, a proposal and the link rows, then loads the
 * proposal on the company or individual screen. It may then run an UPDATE or DELETE through the
 * external mariadb client, and triggers Del with "Sim" scripted as the answer. It then compares
 * the messages shown, the count of rastro rows with operacao 'E', the stored carencia and the
 * number of rows the list holds. The session in m_ctx (user ANA, filial 1) and the static case
 * counter are shared across rows, because the database is not cleared between them.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "ui/ConvencoesDados.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

// The lists of the people of a proposal (the company proposal's titulars and their dependants, the
// individual proposal's third parties) beside another station: Del deletes a link only while it is as the
// list showed it. The other station is the mariadb client, a process of its own, writing the link as its
// screen's save does (the waiting period and the agreement) or deleting it.
namespace {

// Inserts a client with the given name and returns its generated id; Sql::ultimoId must be read
// right after this INSERT, before any other insert.
int pessoaVinculos(const QString& nome) {
    Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome, mae) VALUES (?, 'MAE')"), {nome});
    return int(Sql::ultimoId());
}

// Tipo "01" picks product 102 (the PME product of the fixture) and any other value picks 202. The
// fixed insurer 2, seller 7, operator ANA and company 1 match the rows initTestCase inserts.
// Returns the new proposal's id, used as `seguro` in the link tables.
int propostaVinculos(const QString& tipo, const QString& proposta, int segurado) {
    Sql::executa(
        QStringLiteral("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, seguradora, "
                       "vendedor, status_prop, producao, empresa) VALUES (?, ?, 'ANA', ?, ?, 2, 7, 1, "
                       "'2024-01-10', 1)"),
        {tipo, segurado, tipo == QLatin1String("01") ? 102 : 202, proposta});
    return int(Sql::ultimoId());
}

// The proposal `proposta` loaded on the screen (the search by its number, a double click on it).
template <class Tela> void carregaVinculos(Tela& f, const QString& proposta) {
    // Checking rbProposta makes the search use edpesquisa as a proposal number; the search must
    // find exactly one row, which row 0 and the double click then load onto the screen.
    f.rbProposta->setChecked(true);
    f.edpesquisa->setText(proposta);
    f.PesquisaSeguro();
    QCOMPARE(f.seguros()->rowCount(), 1);
    PosicionaLinha(f.DBGrid1, 0);
    f.DBGrid1DblClick();
}

} // namespace

class TstVinculosEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

private slots:
    // Creates the test database and the session (user ANA, filial 1); the fixture rows supply the
    // insurer 2, the products 102 and 202, the seller 7 and the user ANA that propostaVinculos and
    // the screens rely on.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        const QStringList fixture = {
            "INSERT INTO clientes (codigo, nome, fantasia) VALUES (2, 'BRADESCO SAUDE S/A', 'BRADESCO')",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2), (202, 'INDIVIDUAL TOP', 'S', '02', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, pme, individual) VALUES (1, 'ANA', 'x', '5', '5')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    // Drops the test database once all rows have run.
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Del on a listed titular, dependant or third party: nothing done elsewhere, the link goes; its waiting
    // period changed, or the link deleted, on the other station since the list showed it: refused naming
    // the person, nothing written (the other station's link as it left it), and the list shows the link as
    // stored now.
    void exclusaoDaLinhaListada_data() {
        // "lista" picks the list (titular, dependente or terceiro). "outra" is the SQL the other
        // station runs, or empty for none; its %1 is the database name, %2 the link table and %3
        // the proposal id.
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("outra");
        // Three lists times three cases of the other station give nine rows.
        for (const char* lista : {"titular", "dependente", "terceiro"}) {
            QTest::addRow("%s: nada", lista) << lista << QString();
            QTest::addRow("%s: carência mudada", lista)
                << lista << "UPDATE %1.%2 SET carencia = 'S' WHERE seguro = %3";
            QTest::addRow("%s: excluído", lista) << lista << "DELETE FROM %1.%2 WHERE seguro = %3";
        }
    }
    void exclusaoDaLinhaListada() {
        QFETCH(QString, lista);
        QFETCH(QString, outra);
        // The counter gives each row its own proposal number (V1, V2, …), so the search in
        // carregaVinculos finds exactly one proposal although earlier rows' data stays in the
        // database.
        static int caso = 0;
        const QString proposta = QStringLiteral("V%1").arg(++caso);
        const bool titular = lista == QLatin1String("titular");
        const bool empresa = lista != QLatin1String("terceiro");
        // Titular links live in seguros_idclientes; dependants of a company titular and third
        // parties of an individual proposal both live in seguros_idterceiros.
        const QString tabela =
            titular ? QStringLiteral("seguros_idclientes") : QStringLiteral("seguros_idterceiros");
        const int segurado = pessoaVinculos(QStringLiteral("SEGURADO ") + proposta);
        const int contrato =
            propostaVinculos(empresa ? QStringLiteral("01") : QStringLiteral("02"), proposta, segurado);
        const int tit = pessoaVinculos(QStringLiteral("TITULAR ") + proposta);
        const int dep = pessoaVinculos(QStringLiteral("DEPENDENTE ") + proposta);
        // Only a company proposal gets a titular link. The seguros_idterceiros row hangs off that
        // titular as favorecido, or off the insured on an individual proposal, and in every case
        // names `dep` as the terceiro.
        if (empresa)
            Sql::executa(QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia) "
                                        "VALUES (?, ?, 'P', 'N')"),
                         {contrato, tit});
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro, carencia) "
                           "VALUES (?, ?, ?, 'N')"),
            {contrato, empresa ? tit : segurado, dep});
        // The person the refusal message must name: the titular for the titular list, otherwise
        // the `dep` person, who is both the dependant and the third party.
        const QString nome =
            titular ? QStringLiteral("TITULAR ") + proposta : QStringLiteral("DEPENDENTE ") + proposta;

        // RoteiroTeste records the texts shown and supplies the scripted answers, so the
        // confirmation asked by Del gets "Sim" without a user.
        RoteiroTeste roteiro;
        std::unique_ptr<QDialog> tela;
        QTableView* grade = nullptr;
        std::function<void()> exclui;
        std::function<int()> listadas;
        // On the company screen, clicking titular row 0 fills DBGrid2 with that titular's
        // dependants; `grade` is the list Del acts on, and `listadas` counts the model behind it.
        if (empresa) {
            auto f = std::make_unique<TFrmPlanoSaudeEmp>(nullptr, m_ctx);
            carregaVinculos(*f, proposta);
            PosicionaLinha(f->DBGrid4, 0);
            f->DBGrid4CellClick();
            grade = titular ? f->DBGrid4 : f->DBGrid2;
            PosicionaLinha(grade, 0);
            auto* p = f.get();
            // One branch is wrapped in std::function explicitly because two lambdas have distinct
            // types and the conditional operator could not otherwise pick a common one.
            exclui = titular ? std::function<void()>([p] { p->DBGrid4Del(); }) : [p] { p->DBGrid2Del(); };
            listadas = [p, titular] { return (titular ? p->titulares() : p->terceiros())->rowCount(); };
            // Ownership moves to `tela`, which keeps the dialog alive for the rest of the test
            // while the lambdas hold only the raw pointer `p`.
            tela = std::move(f);
        } else {
            auto f = std::make_unique<TFrmPlanoSaudeInd>(nullptr, m_ctx);
            carregaVinculos(*f, proposta);
            // The individual screen shows its third parties on TabSheet1, so that tab is made
            // current before its grid row is positioned.
            f->PageControl1->setCurrentWidget(f->TabSheet1);
            grade = f->DBGrid2;
            PosicionaLinha(grade, 0);
            auto* p = f.get();
            exclui = [p] { p->ExcluiTerceiroDaLista(); };
            listadas = [p] { return p->terceiros()->rowCount(); };
            tela = std::move(f);
        }
        // Exactly one link must be listed before the other station acts, so a later count of 1 or
        // 0 reflects what Del did.
        QCOMPARE(listadas(), 1);
        // The client process must exit with 0. For example, "UPDATE %1.%2 SET carencia = 'S' WHERE
        // seguro = %3" becomes an UPDATE on <database>.seguros_idterceiros for this proposal's id.
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco(), tabela).arg(contrato)),
                     0);
        // Deletions in rastro are counted before Del so the checks below can tell whether it
        // logged one.
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'"));
        roteiro.responde(Mensagens::Sim);
        exclui();
        // Reads the link's stored carencia; an invalid QVariant means the row no longer exists.
        const auto guardado = [&] {
            return Sql::valor(QStringLiteral("SELECT carencia FROM %1 WHERE seguro = ?").arg(tabela),
                              {contrato});
        };
        // With no change elsewhere, only the confirmation is shown, the row is gone, one rastro
        // 'E' row is added and the list is empty.
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Deseja excluir o registro?")});
            QVERIFY(!guardado().isValid());
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'")), rastros + 1);
            QCOMPARE(listadas(), 0);
            return;
        }
        // The message's subject follows the list: "O titular", a company dependant "O dependente",
        // an individual third party "O terceiro".
        const QString registro = titular   ? QStringLiteral("O titular")
                                 : empresa ? QStringLiteral("O dependente")
                                           : QStringLiteral("O terceiro");
        const QString alterado =
            QStringLiteral("%1 %2 foi alterado em outra estação: consulte-o de novo.").arg(registro, nome);
        // When the other station deleted the link, the expected text is the refusal wrapped by
        // MensagemDoExcluido; after an UPDATE it is the plain refusal.
        QCOMPARE(roteiro.ultimoTexto(),
                 outra.startsWith(QLatin1String("DELETE")) ? MensagemDoExcluido(alterado) : alterado);
        // A refused Del adds no rastro deletion.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operacao = 'E'")), rastros);
        const bool mudada = outra.startsWith(QLatin1String("UPDATE"));
        // After the UPDATE the stored carencia is the other station's 'S'; after the DELETE
        // `guardado` is invalid, whose toString is empty.
        QCOMPARE(guardado().toString(), mudada ? QStringLiteral("S") : QString());
        // The list shows the link as stored now.
        QCOMPARE(listadas(), mudada ? 1 : 0);
        // The reloaded grid row carries the other station's carencia, not the 'N' first listed.
        if (mudada)
            QCOMPARE(
                static_cast<ModeloRegistro*>(grade->model())->valor(0, QStringLiteral("carencia")).toString(),
                QStringLiteral("S"));
    }
};

// Generates the program entry that runs this test class; the moc include that follows is needed
// because Q_OBJECT is declared in this .cpp.
QUORVEL_TEST_MAIN(TstVinculosEstacoes)
#include "tst_vinculosestacoes.moc"

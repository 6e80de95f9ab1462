/*
 * Checks, for eight editing screens, what each does when a save is refused because the row changed
 * after the screen loaded it. A table of TelaAposRecusa entries describes each screen through
 * lambdas: seed its row, open and position the screen, save a typed value, read the shown value
 * and reload the row. The single data-driven test walks each entry in a fixed order. It seeds and
 * opens the screen, lets a separate database client process change or replace the row, saves and
 * expects the refusal message, checks that the screen and a fresh click show the stored value,
 * then checks that a second save goes through. initTestCase seeds the user, insurer, branch and
 * vendor rows that several entries' inserts look up by their short names, so it must run first.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "callcenter/UnitFrmComCallCenter.h"
#include "commissions/UnitFrmComSeguradoraCorretora.h"
#include "data/Sql.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmMetas.h"
#include "registries/UnitFrmProdutos.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

// After a save refused because another station changed the row since the screen loaded it, the screen
// shows the row as it is stored now (its list read again): the clerk sees the other station's change, a
// click on the row loads it as stored, and the next save is written. The other station is the mariadb
// client, a process of its own.
namespace {

// Login name of the session user: initTestCase inserts a user with this name and then makes the
// session context use it.
const QString kTelaAposRecusa = QStringLiteral("ANA");

// A click on the row of `grade` whose `coluna` holds `valor`.
void clicaAposRecusa(QTableView* grade, const QString& coluna, const QVariant& valor) {
    // The model is cast to ModeloRegistro and a column is read by name; values are compared as
    // text, so an int key matches a column stored as text, such as the account code '7' against
    // the int 7.
    auto* modelo = static_cast<ModeloRegistro*>(grade->model());
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->valor(i, coluna).toString() == valor.toString()) {
            // The click goes to the first column that is not hidden, so that it lands on a cell
            // that is actually drawn on the grid.
            int c = 0;
            while (grade->isColumnHidden(c))
                ++c;
            // The row is made current before the mouse click at the centre of its first visible
            // cell, so the screen receives both the current-row change and the click.
            PosicionaLinha(grade, i);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grade->visualRect(modelo->index(i, c)).center());
            return;
        }
    // QFAIL returns only from this helper: the failure is recorded and the calling test goes on
    // with the screen unchanged.
    QFAIL("linha não listada");
}

// The value of `coluna` in the current row of `grade`.
QString naLinhaAtual(QTableView* grade, const QString& coluna) {
    // Reads through the same ModeloRegistro cast, at whatever row LinhaAtual reports as current.
    return static_cast<ModeloRegistro*>(grade->model())->valor(LinhaAtual(grade), coluna).toString();
}

// The auto line's client of the test on the panel (a double click on the clients list), `veiculo`: its
// vehicle on the vehicle panel too.
void mostraClienteAposRecusa(TFrmClientesAuto& f, bool veiculo) {
    // Searches clients by name for the one row each auto entry inserts, makes the first result
    // current and double-clicks it to load the client; carregaVeiculo(0) then loads that client's
    // first vehicle.
    controle<QRadioButton>(f, "rbnome")->setChecked(true);
    controle<QLineEdit>(f, "edpesquisa")->setText(QStringLiteral("SEGURADO APOS RECUSA"));
    f.pesquisa();
    PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
    f.duploCliqueClientes();
    if (veiculo)
        f.carregaVeiculo(0);
}

// One screen: its row (the key), the screen showing it, the save of a value typed into one field (a goal,
// never changed, is deleted), the field showing it, the click that loads the row again, the other station's
// change to "outro" (%1 the database, %2 the key) and the stored value ("excluído" when gone).
struct TelaAposRecusa {
    // Data tag of the test row.
    const char* nome;
    // Seeds the row and returns its key; it runs at the start of each test row, so entries with a
    // fixed key or a single-row table delete before inserting.
    std::function<int()> insere;
    // Opens the screen for the session and brings the seeded row onto it, so the screen holds the
    // row as it was before the other station's change.
    std::function<std::unique_ptr<QDialog>(ContextoSessao&, int)> abre;
    // Saves the given text through the screen's own buttons or methods; the two goal entries
    // ignore the text.
    std::function<void(QDialog&, const QString&)> grava;
    // Reads the value the screen currently shows for the field being changed.
    std::function<QString(QDialog&)> mostrado;
    // Reloads the row on the screen by its key, as a user's click or double click would.
    std::function<void(QDialog&, int)> clica;
    // SQL run by the separate client process: %1 receives the database name and %2 the key, in
    // that order.
    const char* outra;
    const char* outro; // the other station's value, as the screen shows it
    // Query with one ? bound to the key that reads the stored value; when no row comes back the
    // test reads it as "excluído".
    const char* guardado;
    const char* digitado; // what the screen saves
    const char* depois;   // stored after the screen's second save
};

// Built once, on the first call, as a function-local static, and shared by the _data function and
// every test row, which index it by position.
const QList<TelaAposRecusa>& telasAposRecusa() {
    static const QList<TelaAposRecusa> t = {
        {"produto",
         [] {
             // The product's insurer is the client row with fantasia SEGREC that initTestCase
             // inserts; without that row the SELECT inserts nothing and ultimoId gives no product.
             Sql::executa(QStringLiteral("INSERT INTO produtos (nome, tipo, seguradora, comissao, ativo) "
                                         "SELECT 'PRODUTO APOS RECUSA', '01', codigo, 2, 'S' FROM clientes "
                                         "WHERE fantasia = 'SEGREC'"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmProdutos>(nullptr, ctx);
             clicaAposRecusa(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, const QString& v) {
             controle<QPushButton>(f, "btalterar")->click();
             controle<QLineEdit>(f, "ednome")->setText(v);
             controle<QPushButton>(f, "btgravar")->click();
         },
         [](QDialog& f) { return controle<QLineEdit>(f, "ednome")->text(); },
         [](QDialog& f, int codigo) {
             clicaAposRecusa(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
         },
         "UPDATE %1.produtos SET nome = 'DA OUTRA' WHERE codigo = %2", "DA OUTRA",
         "SELECT nome FROM produtos WHERE codigo = ?", "DA TELA", "DA TELA"},
        {"usuário",
         [] {
             Sql::executa(QStringLiteral(
                 "INSERT INTO usuarios (nome, senha, cadastro) VALUES ('USUARIO APOS RECUSA', 'x', '1')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmCadUsuarios>(nullptr, ctx);
             clicaAposRecusa(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, const QString& v) {
             controle<QPushButton>(f, "btalterar")->click();
             controle<QLineEdit>(f, "edcadastro")->setText(v);
             controle<QPushButton>(f, "btgravar")->click();
         },
         [](QDialog& f) { return controle<QLineEdit>(f, "edcadastro")->text(); },
         [](QDialog& f, int codigo) {
             clicaAposRecusa(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
         },
         "UPDATE %1.usuarios SET cadastro = '3' WHERE codigo = %2", "3",
         "SELECT cadastro FROM usuarios WHERE codigo = ?", "4", "4"},
        {"conta do plano",
         [] {
             // The account code is fixed, so any earlier row with code '7' is deleted first; the
             // key is returned as the int 7 and quoted back into the other station's SQL as '7'.
             Sql::executa(QStringLiteral("DELETE FROM planocontas WHERE codigo = '7'"));
             Sql::executa(QStringLiteral(
                 "INSERT INTO planocontas (codigo, descricao) VALUES ('7', 'CONTA APOS RECUSA')"));
             return 7;
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmPlanoContas>(nullptr, ctx);
             clicaAposRecusa(f->DBGrid1, QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, const QString& v) {
             auto& p = static_cast<TFrmPlanoContas&>(f);
             p.btalterar->click();
             p.eddescricao->setText(v);
             p.btgravar->click();
         },
         [](QDialog& f) { return static_cast<TFrmPlanoContas&>(f).eddescricao->text(); },
         [](QDialog& f, int codigo) {
             clicaAposRecusa(static_cast<TFrmPlanoContas&>(f).DBGrid1, QStringLiteral("codigo"), codigo);
         },
         "UPDATE %1.planocontas SET descricao = 'DA OUTRA' WHERE codigo = '%2'", "DA OUTRA",
         "SELECT descricao FROM planocontas WHERE codigo = ?", "DA TELA", "DA TELA"},
        {"comissão da corretora",
         [] {
             // The table is emptied so that its only row is the SEGREC insurer's for the FILREC
             // branch; the insurer's code is the key the grid is searched by.
             Sql::executa(QStringLiteral("DELETE FROM com_segur_corretora"));
             Sql::executa(QStringLiteral(
                 "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, vitalicio) "
                 "SELECT C.codigo, '01', E.codigo, 100, 10, 'N' FROM clientes C, empresas E "
                 "WHERE C.fantasia = 'SEGREC' AND E.fantasia = 'FILREC'"));
             return Sql::valor(QStringLiteral("SELECT codigo FROM clientes WHERE fantasia = 'SEGREC'"))
                 .toInt();
         },
         [](ContextoSessao& ctx, int seguradora) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmComSeguradoraCorretora>(nullptr, ctx);
             clicaAposRecusa(f->DBGrid1, QStringLiteral("seguradora"), seguradora);
             return f;
         },
         [](QDialog& f, const QString& v) {
             auto& c = static_cast<TFrmComSeguradoraCorretora&>(f);
             // edcom.at(1) is the second commission field; by the entry's values it maps to com2,
             // so "20,00" typed is stored as 20 and the other station's 45 is shown as "45,00".
             c.edcom.at(1)->setText(v);
             c.btgravar->click();
         },
         [](QDialog& f) { return static_cast<TFrmComSeguradoraCorretora&>(f).edcom.at(1)->text(); },
         [](QDialog& f, int seguradora) {
             clicaAposRecusa(static_cast<TFrmComSeguradoraCorretora&>(f).DBGrid1,
                             QStringLiteral("seguradora"), seguradora);
         },
         "UPDATE %1.com_segur_corretora SET com2 = 45 WHERE seguradora = %2", "45,00",
         "SELECT com2 FROM com_segur_corretora WHERE seguradora = ?", "20,00", "20"},
        // A goal is never changed: the other station deletes it and includes the month again; the screen
        // deletes it.
        {"meta",
         [] {
             Sql::executa(QStringLiteral("DELETE FROM metas"));
             Sql::executa(
                 QStringLiteral("INSERT INTO metas (referencia, opcao, qtd) VALUES ('032025', '01', 10)"));
             // Only one goal exists, for reference 032025; the key 1 appears only in the "AND %2 >
             // 0" and "? > 0" conditions, which hold for 1, so the goal entries take the same two
             // arguments as the other entries.
             return 1;
         },
         [](ContextoSessao& ctx, int) -> std::unique_ptr<QDialog> {
             // Selects the first tab and makes the grid's first row current, the row that
             // excluiMeta acts on.
             auto f = abreAtivo<TfrmMetas>(nullptr, ctx);
             controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
             PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
             return f;
         },
         [](QDialog& f, const QString&) { static_cast<TfrmMetas&>(f).excluiMeta(); },
         [](QDialog& f) { return naLinhaAtual(controle<QTableView>(f, "DBGrid1"), QStringLiteral("qtd")); },
         [](QDialog& f, int) {
             clicaAposRecusa(controle<QTableView>(f, "DBGrid1"), QStringLiteral("referencia"),
                             QStringLiteral("032025"));
         },
         "DELETE FROM %1.metas WHERE referencia = '032025' AND %2 > 0; "
         "INSERT INTO %1.metas (referencia, opcao, qtd) VALUES ('032025', '01', 3)",
         "3", "SELECT qtd FROM metas WHERE referencia = '032025' AND ? > 0", "", "excluído"},
        {"meta do call center",
         [] {
             // Emptied so that the grid's first row is the single goal for reference 052024.
             Sql::executa(QStringLiteral("DELETE FROM metas_callcenter"));
             Sql::executa(
                 QStringLiteral("INSERT INTO metas_callcenter (referencia, opcao, qtd, vlrbb, vlrcc, "
                                "vlrmeta) VALUES ('052024', '01', 10, 1, 2, 3)"));
             return 1;
         },
         [](ContextoSessao& ctx, int) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmMetasCallCenter>(nullptr, ctx);
             PosicionaLinha(f->DBGrid1, 0);
             return f;
         },
         [](QDialog& f, const QString&) {
             auto* grade = static_cast<TFrmMetasCallCenter&>(f).DBGrid1;
             // The save step is a double click on the current row, emitted as the grid's
             // doubleClicked signal at column 0 rather than as a mouse event.
             emit grade->doubleClicked(grade->model()->index(LinhaAtual(grade), 0));
         },
         [](QDialog& f) {
             return naLinhaAtual(static_cast<TFrmMetasCallCenter&>(f).DBGrid1, QStringLiteral("qtd"));
         },
         [](QDialog& f, int) {
             clicaAposRecusa(static_cast<TFrmMetasCallCenter&>(f).DBGrid1, QStringLiteral("referencia"),
                             QStringLiteral("052024"));
         },
         "UPDATE %1.metas_callcenter SET qtd = 99 WHERE referencia = '052024' AND %2 > 0", "99",
         "SELECT qtd FROM metas_callcenter WHERE referencia = '052024' AND ? > 0", "", "excluído"},
        {"cliente auto",
         [] {
             // Emptied so that the name search in mostraClienteAposRecusa finds this client as its
             // first row; the generated code is the key.
             Sql::executa(QStringLiteral("DELETE FROM seguros_clientes"));
             Sql::executa(QStringLiteral(
                 "INSERT INTO seguros_clientes (nome, cnpj_cpf, endereco, bairro, cidade, estado, cep, "
                 "dtnasc, "
                 "sexo) VALUES ('SEGURADO APOS RECUSA', '12345678909', 'RUA A', 'CENTRO', 'SAO LUIS', 'MA', "
                 "'65000000', '1980-05-17', 'M')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmClientesAuto>(nullptr, ctx);
             mostraClienteAposRecusa(*f, false);
             return f;
         },
         [](QDialog& f, const QString& v) {
             auto& c = static_cast<TFrmClientesAuto&>(f);
             // The field is set between alterar and gravar, so the save carries the typed value.
             c.alterar();
             controle<QLineEdit>(f, "EdBairro")->setText(v);
             c.gravar();
         },
         [](QDialog& f) { return controle<QLineEdit>(f, "EdBairro")->text(); },
         [](QDialog& f, int) {
             // Reloads by making the first search result current and double-clicking it again,
             // which reads the client as stored.
             PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
             static_cast<TFrmClientesAuto&>(f).duploCliqueClientes();
         },
         "UPDATE %1.seguros_clientes SET bairro = 'DA OUTRA' WHERE codigo = %2", "DA OUTRA",
         "SELECT bairro FROM seguros_clientes WHERE codigo = ?", "DA TELA", "DA TELA"},
        {"veículo do cliente auto",
         [] {
             Sql::executa(QStringLiteral("DELETE FROM seguros_clientes"));
             // Both tables are emptied so that the client is the first search result and its
             // vehicle is index 0 for carregaVeiculo.
             Sql::executa(QStringLiteral("DELETE FROM segurosauto"));
             Sql::executa(QStringLiteral(
                 "INSERT INTO seguros_clientes (nome, cnpj_cpf, endereco, bairro, cidade, estado, cep, "
                 "dtnasc, "
                 "sexo) VALUES ('SEGURADO APOS RECUSA', '12345678909', 'RUA A', 'CENTRO', 'SAO LUIS', 'MA', "
                 "'65000000', '1980-05-17', 'M')"));
             const int cliente = int(Sql::ultimoId());
             // The vehicle takes its vendor and insurer from the rows initTestCase inserts
             // (VENDREC, SEGREC); the client code is bound to the ?, and it is also the key the
             // other station's update filters vehicles by.
             Sql::executa(
                 QStringLiteral(
                     "INSERT INTO segurosauto (cliente, apolice, placa, chassi, modelo, franquia, inicio, "
                     "termino, vendedor, seguradora) SELECT ?, 'AP9', 'ABC1234', '9BWAP9', 'GOL', 1000, "
                     "'2024-01-01', '2024-12-31', V.codigo, C.codigo FROM fornecedores V, clientes C "
                     "WHERE V.apelido = 'VENDREC' AND C.fantasia = 'SEGREC'"),
                 {cliente});
             return cliente;
         },
         [](ContextoSessao& ctx, int) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmClientesAuto>(nullptr, ctx);
             mostraClienteAposRecusa(*f, true);
             return f;
         },
         [](QDialog& f, const QString& v) {
             auto& c = static_cast<TFrmClientesAuto&>(f);
             // Vehicle edits go through alterarVeiculo and confirmarVeiculo, not through the
             // client's alterar and gravar.
             c.alterarVeiculo();
             controle<QLineEdit>(f, "edmodelo")->setText(v);
             c.confirmarVeiculo();
         },
         [](QDialog& f) { return controle<QLineEdit>(f, "edmodelo")->text(); },
         [](QDialog& f, int) { static_cast<TFrmClientesAuto&>(f).carregaVeiculo(0); },
         "UPDATE %1.segurosauto SET modelo = 'DA OUTRA' WHERE cliente = %2", "DA OUTRA",
         "SELECT modelo FROM segurosauto WHERE cliente = ?", "DA TELA", "DA TELA"},
    };
    return t;
}

} // namespace

// Runs the table under one session context whose user and branch initTestCase sets.
class TstGravadoAposRecusa : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

private slots:
    void initTestCase() {
        QString erro;
        // Each run creates its own database; TestSupport::nomeBanco names it for the other
        // station's SQL, and cleanupTestCase removes it.
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // Gives the session user level '5' in each permission column the insert names.
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, financeiro, movimentacao, rh, "
                           "tabelas, usuarios, auto, callcenter) VALUES (?, 'x', '5', '5', '5', '5', '5', "
                           "'5', '5', '5')"),
            {kTelaAposRecusa});
        m_ctx.defineUsuario(kTelaAposRecusa);
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        // These three rows are found by their short names (SEGREC, FILREC, VENDREC) in the
        // entries' inserts.
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA REC', 'SEGREC')"));
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL REC', 'FILREC')"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                    "VALUES ('F', 'VENDEDOR REC', 'VENDREC', 'VENDEDOR', 'S')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // Each screen: the row loaded, changed on the other station, saved on the screen: refused, and then the
    // screen shows the other station's value, a click on the row shows it again, and the next save is
    // written.
    void mostraOGravadoAposARecusa_data() {
        // The data column carries only an index into telasAposRecusa(); the row's tag is the
        // entry's nome.
        QTest::addColumn<int>("tela");
        for (int i = 0; i < telasAposRecusa().size(); ++i)
            QTest::addRow("%s", telasAposRecusa().at(i).nome) << i;
    }
    void mostraOGravadoAposARecusa() {
        QFETCH(int, tela);
        const TelaAposRecusa& t = telasAposRecusa().at(tela);
        const int chave = t.insere();
        // Reads the stored value through the entry's query with the key bound; an invalid
        // QVariant, as when the row is gone, reads as "excluído", which matches the goal entries'
        // depois.
        const auto guardado = [consulta = t.guardado, chave] {
            const QVariant v = Sql::valor(QLatin1String(consulta), {chave});
            return v.isValid() ? v.toString() : QStringLiteral("excluído");
        };
        // Records the messages the screens show and answers their questions as queued with
        // responde.
        RoteiroTeste roteiro;
        // The screen is opened and loaded before the other station changes the row, so its copy is
        // stale when it saves.
        auto f = t.abre(m_ctx, chave);
        // The other station's SQL runs in a separate client process with %1 and %2 filled in; exit
        // code 0 means the statement succeeded.
        QCOMPARE(
            TestSupport::executaCliente(QString::fromUtf8(t.outra).arg(TestSupport::nomeBanco()).arg(chave)),
            0);
        roteiro.responde(Mensagens::Sim); // a goal's delete asks first
        t.grava(*f, QString::fromUtf8(t.digitado));
        // The refusal must be the latest message, with the "consulte-" wording that tells the
        // clerk to look the row up again.
        QVERIFY2(roteiro.ultimoTexto().contains(QStringLiteral("em outra estação: consulte-")),
                 qPrintable(roteiro.ultimoTexto()));
        // The stored value after the refusal, kept so that the checks below prove neither the
        // refusal nor the reload click writes anything.
        const QString daOutra = guardado();
        // The screen shows the row as stored now, and so does a click on it.
        QCOMPARE(t.mostrado(*f), QString::fromUtf8(t.outro));
        // A reload click after the refusal must show the same stored value, not the screen's typed
        // one.
        t.clica(*f, chave);
        QCOMPARE(t.mostrado(*f), QString::fromUtf8(t.outro));
        QCOMPARE(guardado(), daOutra);
        // The next save is written.
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        t.grava(*f, QString::fromUtf8(t.digitado));
        for (const QString& texto : roteiro.textos())
            QVERIFY2(!texto.contains(QStringLiteral("outra estação")), qPrintable(texto));
        // For example, the commission entry reads com2 back as "20" after "20,00" was typed, and
        // both goal entries end with no row, read as "excluído".
        QCOMPARE(guardado(), QString::fromUtf8(t.depois));
    }
};

QUORVEL_TEST_MAIN(TstGravadoAposRecusa)
#include "tst_gravadoaposrecusa.moc"

/*
 * Tests the forms that edit the small lookup tables against a test database. Typing a name and
 * pressing Return adds it once, in upper case and active. F12 on the grid switches a row's `ativo`
 * flag. A double click or Del deletes a row after a confirmation, unless a proposal in `seguros`
 * uses its code or it is one of the fixed statuses. Audit rows in `rastro` appear only where the
 * table has a routine name. The database is built once, `m_ctx` carries the operator written to
 * `rastro`, and `init` empties `seguros` before each test. `RoteiroTeste` records every message
 * box and answers it with the replies queued on it.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "routines/Recusa.h"
#include "ui/ConvencoesDados.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <memory>

namespace {

// The form's name field, by the name its table gives it.
QLineEdit* nome(const std::unique_ptr<TFrmTabelaAuxiliar>& f) {
    // Looks the field up by the name the form's own table definition gives it, so the tests follow
    // that definition rather than a fixed object name.
    return controle<QLineEdit>(f, qPrintable(f->definicao().nomeCampo));
}

// An unknown class name gives null; `abre` passes it on unchanged, and the test that fetched the
// name fails on `QVERIFY(f)`.
std::unique_ptr<TFrmTabelaAuxiliar> criaForm(const QString& classe, ContextoSessao& ctx) {
    if (classe == "TFrmRegioes")
        return std::make_unique<TFrmRegioes>(nullptr, ctx);
    if (classe == "TFrmOrigemVendas")
        return std::make_unique<TFrmOrigemVendas>(nullptr, ctx);
    if (classe == "TFrmCanalVendas")
        return std::make_unique<TFrmCanalVendas>(nullptr, ctx);
    if (classe == "TFrmEntidades")
        return std::make_unique<TFrmEntidades>(nullptr, ctx);
    if (classe == "TFrmAdministradoras")
        return std::make_unique<TFrmAdministradoras>(nullptr, ctx);
    if (classe == "TFrmStatusProp")
        return std::make_unique<TFrmStatusProp>(nullptr, ctx);
    if (classe == "TFrmTipoSolCall")
        return std::make_unique<TFrmTipoSolCall>(nullptr, ctx);
    return nullptr;
}

// Scans the form's model row by row for the `codigo` column and returns the first match. For
// example, codes 3, 5 and 9 with `codigo` 9 give 2. It returns -1 when the code is absent, which
// is how the delete tests show that a row has left the grid.
int linhaDe(TFrmTabelaAuxiliar& f, int codigo) {
    for (int i = 0; i < f.modelo()->rowCount(); ++i)
        if (f.modelo()->valor(i, "codigo").toInt() == codigo)
            return i;
    return -1;
}

// A proposal that uses `codigo` in `coluna`.
void usa(const QString& coluna, int codigo) {
    // The column name is spliced into the SQL text because a placeholder cannot name a column;
    // only the code is bound. The proposal stays until `init` deletes it before the next test.
    Sql::executa(
        QStringLiteral("INSERT INTO seguros (produto, proposta, seguradora, vendedor, producao, `%1`) "
                       "VALUES (1, 'P1', 1, 1, CURDATE(), ?)")
            .arg(coluna),
        {codigo});
}

} // namespace

class TstTabelas : public QObject {
    Q_OBJECT
    ContextoSessao m_ctx;

    // The form goes through `mostraAtivo` before it is returned, so the focus checks and key
    // clicks that follow act on a shown form.
    std::unique_ptr<TFrmTabelaAuxiliar> abre(const QString& classe) {
        auto f = criaForm(classe, m_ctx);
        if (!f)
            return f;
        mostraAtivo(f.get());
        return f;
    }

    // Writes straight into the table, behind the form's back. Nothing is uppercased, no audit row
    // is written, and a form that is already open sees the row only after `modelo()->reabre()`.
    // Leaving `ativo` at its default stores a null, which the F12 cases use. The returned code is
    // the database's last insert id.
    int insere(const DefinicaoTabelaAuxiliar& d, const QString& nome, const QVariant& ativo = QVariant()) {
        Sql::executa(
            QStringLiteral("INSERT INTO `%1` (`%2`, ativo) VALUES (?, ?)").arg(d.tabela, d.colunaNome),
            {nome, ativo});
        return int(Sql::ultimoId());
    }

    // One row per form: its class, window title, table, the object name of its name field and the
    // routine expected in `rastro` on an insert. An empty routine means the insert writes no audit
    // row.
    void formularios() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("rotinaInclusao");
        QTest::newRow("regioes") << "TFrmRegioes"
                                 << "Cadastro de Regiões"
                                 << "regiao"
                                 << "ednome"
                                 << "";
        QTest::newRow("origem") << "TFrmOrigemVendas"
                                << "Origem das Vendas"
                                << "origemvendas"
                                << "eddescricao"
                                << "";
        QTest::newRow("canal") << "TFrmCanalVendas"
                               << "Canal das Vendas"
                               << "canalvendas"
                               << "eddescricao"
                               << "CANAL VENDA";
        QTest::newRow("entidades") << "TFrmEntidades"
                                   << "Cadastro de Entidades"
                                   << "entidades"
                                   << "ednome"
                                   << "ENTIDADE";
        QTest::newRow("administradoras") << "TFrmAdministradoras"
                                         << "Administradoras"
                                         << "adma"
                                         << "ednome"
                                         << "";
        QTest::newRow("status") << "TFrmStatusProp"
                                << "Status Propostas"
                                << "statusprop"
                                << "ednome"
                                << "STATUS";
        QTest::newRow("tipo solicitacao") << "TFrmTipoSolCall"
                                          << "Tipo de Solicitação - Call Center"
                                          << "tiposolcall"
                                          << "ednome"
                                          << "";
    }

private slots:
    // The database is created once for the whole class, and a failure reports the text `criaBanco`
    // filled in. "OPERADOR" is the operator every `rastro` check below expects.
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario("OPERADOR");
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    // Runs before every test, so a code that one test marked as used does not block a delete in
    // the next. Only rows with `codigo > 0` are removed.
    void init() { Sql::executa("DELETE FROM seguros WHERE codigo > 0"); }

    void nomeEntraUmaVezEmMaiusculas_data() { formularios(); }
    void nomeEntraUmaVezEmMaiusculas() {
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, rotinaInclusao);
        RoteiroTeste roteiro;
        auto f = abre(classe);
        QVERIFY(f);
        QCOMPARE(QString(f->metaObject()->className()), classe);
        QCOMPARE(f->windowTitle(), titulo);
        // The name field carries its name and has the focus.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(f, qPrintable(campo)));
        // The same column serves the SQL count and the grid scan below.
        const QString coluna = f->definicao().colunaNome;
        const QString contagem =
            QStringLiteral("SELECT count(*) FROM `%1` WHERE `%2` = 'nova opção'").arg(tabela, coluna);
        // A baseline count, so the audit check below does not depend on earlier tests' rows.
        const int rastros = conta("SELECT count(*) FROM rastro");

        digita(nome(f), "nova opção");
        // Return ends the edit, and that is what triggers the insert; typing alone adds nothing.
        QTest::keyClick(nome(f), Qt::Key_Return); // leaves the field: added
        QCOMPARE(conta(contagem), 1);
        const QString gravado =
            Sql::valor(
                QStringLiteral("SELECT `%2` FROM `%1` ORDER BY codigo DESC LIMIT 1").arg(tabela, coluna))
                .toString();
        // The text was typed in lower case, "nova opção", and is stored as "NOVA OPÇÃO", with the
        // accented letter uppercased too.
        QCOMPARE(gravado, QStringLiteral("NOVA OPÇÃO"));
        // Active at once: the lists of active rows offer it.
        QCOMPARE(Sql::valor(QStringLiteral("SELECT ativo FROM `%1` ORDER BY codigo DESC LIMIT 1").arg(tabela))
                     .toString(),
                 QStringLiteral("S"));
        QCOMPARE(nome(f)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), nome(f)); // back in the field for the next name
        // The new row must already be in the form's model: the insert refreshes the grid without
        // the test reopening it.
        bool naGrade = false;
        for (int i = 0; i < f->modelo()->rowCount(); ++i)
            naGrade = naGrade || f->modelo()->valor(i, coluna).toString() == gravado;
        QVERIFY(naGrade);

        // The same name again adds nothing, without a word.
        digita(nome(f), "NOVA OPÇÃO");
        QTest::keyClick(nome(f), Qt::Key_Return);
        QCOMPARE(conta(contagem), 1);
        // A duplicate shows no message box at all; the count above only proves that no row was
        // added.
        QCOMPARE(roteiro.quantidade(), 0);

        // The audit row only where the table has one.
        if (rotinaInclusao.isEmpty()) {
            QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
        } else {
            QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros + 1);
            QCOMPARE(
                conta("SELECT count(*) FROM rastro WHERE rotina = ? AND operacao = 'I' AND historico = ? "
                      "AND operador = 'OPERADOR' AND favorecido = 0 AND valor = 0",
                      {rotinaInclusao, gravado}),
                1);
        }
    }

    // Calls the shared add routine directly. "REGIÃO NORTE" after "região norte" is refused
    // because only the case differs. "REGIAO NORTE" is accepted because the accent differs. A name
    // of blanks only is refused. The SQL count of 'REGIAO NORTE' still finds 2 rows, so the
    // column's comparison ignores the accent that the add check tells apart.
    void nomeExatoContaAcentos() {
        const auto& d = TabelasAuxiliares::regioes();
        QVERIFY(AdicionaItemTabela(d, "região norte", "OPERADOR"));
        QVERIFY(!AdicionaItemTabela(d, "REGIÃO NORTE", "OPERADOR"));
        QVERIFY(AdicionaItemTabela(d, "REGIAO NORTE", "OPERADOR")); // another name without the accent
        QVERIFY(!AdicionaItemTabela(d, "   ", "OPERADOR"));
        QCOMPARE(conta("SELECT count(*) FROM regiao WHERE nome = 'REGIAO NORTE'"),
                 2); // the table's own collation
        // Longer than the column: cut to it.
        QVERIFY(AdicionaItemTabela(d, QString(45, QLatin1Char('x')), "OPERADOR"));
        QCOMPARE(conta("SELECT count(*) FROM regiao WHERE nome = ?", {QString(40, QLatin1Char('X'))}), 1);
    }

    // Null, empty and "N" all become "S"; only "S" becomes "N".
    void f12AlternaAtivo_data() {
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("depois");
        QTest::newRow("vazio") << QVariant() << "S";
        QTest::newRow("branco") << QVariant(QString("")) << "S";
        QTest::newRow("N") << QVariant(QString("N")) << "S";
        QTest::newRow("S") << QVariant(QString("S")) << "N";
    }
    void f12AlternaAtivo() {
        QFETCH(QVariant, antes);
        QFETCH(QString, depois);
        // The row is inserted before the form opens, so the form's first load already holds it.
        const int codigo =
            insere(TabelasAuxiliares::canalVendas(), "CANAL F12 " + depois + antes.toString(), antes);
        const int rastros = conta("SELECT count(*) FROM rastro");
        auto f = abre("TFrmCanalVendas");
        // The grid must have the focus for the F12 key click to reach its handler.
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, codigo));
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_F12);
        QCOMPARE(Sql::valor("SELECT ativo FROM canalvendas WHERE codigo = ?", {codigo}).toString(), depois);
        QCOMPARE(f->modelo()->valor(linhaDe(*f, codigo), "ativo").toString(), depois); // reopened
        // Switching the flag writes no audit row.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }

    // `emUso` is the refusal text for a used row, and `texto`, `titulo` and `padrao` describe the
    // confirmation box. `rotina` is the audit routine on deletion, and `mantemNome` says whether
    // the name field keeps its text afterwards. Entities differ: a used row is refused silently,
    // the confirmation defaults to Yes, and the field keeps its text.
    void duploCliqueExclui_data() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("colunaSeguros");
        QTest::addColumn<QString>("emUso"); // empty: refused without a message
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("padrao");
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<bool>("mantemNome");
        QTest::newRow("regioes") << "TFrmRegioes"
                                 << "regiao"
                                 << "Região com Movimentação"
                                 << "Confima Operação?"
                                 << "Excluir Item?" << int(Mensagens::Nao) << "REGIÃO" << false;
        QTest::newRow("origem") << "TFrmOrigemVendas"
                                << "origemV"
                                << "Origem da Venda com Movimentação"
                                << "Confima Operação?"
                                << "Excluir Origem da Venda" << int(Mensagens::Nao) << "ORIGEM VENDA"
                                << false;
        QTest::newRow("canal") << "TFrmCanalVendas"
                               << "canalV"
                               << "Canal da Venda com Movimentação"
                               << "Confima Operação?"
                               << "Excluir Canal da Venda" << int(Mensagens::Nao) << "CANAL VENDA" << false;
        QTest::newRow("entidades") << "TFrmEntidades"
                                   << "entidade"
                                   << ""
                                   << "Deseja excluir o registro?"
                                   << "Quorvel" << int(Mensagens::Sim) << "ENTIDADE" << true;
        QTest::newRow("administradoras") << "TFrmAdministradoras"
                                         << "administradora"
                                         << "Administradora com Movimentação"
                                         << "Confima Operação?"
                                         << "Excluir Item?" << int(Mensagens::Nao) << "ADMA" << false;
        QTest::newRow("status") << "TFrmStatusProp"
                                << "status_prop"
                                << "Status com Movimentação"
                                << "Confima Operação?"
                                << "Excluir Item?" << int(Mensagens::Nao) << "statusprop" << false;
    }
    void duploCliqueExclui() {
        QFETCH(QString, classe);
        QFETCH(QString, colunaSeguros);
        QFETCH(QString, emUso);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(int, padrao);
        QFETCH(QString, rotina);
        QFETCH(bool, mantemNome);
        RoteiroTeste roteiro;
        auto f = abre(classe);
        const auto& d = f->definicao();
        // Two rows: `usado` is then referenced by a proposal through the table's own column in
        // `seguros`, and `livre` is not.
        const int usado = insere(d, "ITEM USADO", "S");
        const int livre = insere(d, "ITEM LIVRE", "S");
        usa(colunaSeguros, usado);
        // Reopen the grid the way F12 does (the rows were inserted behind the form's back).
        controle<QTableView>(f, "DBGrid1")->setFocus();
        f->modelo()->reabre();
        // Text left in the name field checks whether a delete clears it. Only the entities form
        // keeps it.
        nome(f)->setText("ABC"); // a name in the field, not left yet
        const int rastros = conta("SELECT count(*) FROM rastro");

        // In use: refused.
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, usado));
        f->excluiDuploClique();
        // A used row is refused either silently or with one informational box titled "Atenção",
        // depending on the table.
        if (emUso.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 0);
        } else {
            QCOMPARE(roteiro.textos(), QStringList{emUso});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Informacao);
        }
        // Whichever way it was refused, the used row is still in the table.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM `%1` WHERE codigo = ?").arg(d.tabela), {usado}),
                 1);

        // Declined: nothing deleted, no audit row.
        roteiro.limpa();
        // The queued "No" answers the confirmation that the next delete asks.
        roteiro.responde(Mensagens::Nao);
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, livre));
        f->excluiDuploClique();
        QCOMPARE(roteiro.textos(), QStringList{texto});
        QCOMPARE(roteiro.ultimoTitulo(), titulo);
        // The confirmation offers Yes and No, and the default button is the one each table's data
        // row names.
        QCOMPARE(roteiro.pedidos().last().botoes, Mensagens::Sim | Mensagens::Nao);
        QCOMPARE(roteiro.pedidos().last().padrao, padrao);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM `%1` WHERE codigo = ?").arg(d.tabela), {livre}),
                 1);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);

        // Accepted: the audit row and the delete.
        roteiro.responde(Mensagens::Sim);
        f->excluiDuploClique();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM `%1` WHERE codigo = ?").arg(d.tabela), {livre}),
                 0);
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros + 1);
        QCOMPARE(conta("SELECT count(*) FROM rastro WHERE rotina = ? AND operacao = 'E' AND historico = "
                       "'ITEM LIVRE' "
                       "AND operador = 'OPERADOR'",
                       {rotina}),
                 1);
        // The deleted row is gone from the form's model as well as from the database.
        QCOMPARE(linhaDe(*f, livre), -1);
        QCOMPARE(nome(f)->text(), mantemNome ? QStringLiteral("ABC") : QString());
    }

    // Drives the grid with real mouse events on the centre of the selected cell. A single click
    // comes before the double click, as a user's would, and the queued Yes lets the delete go
    // through.
    void duploCliqueNaGradeReal() {
        // The grid's own double click reaches the delete.
        RoteiroTeste roteiro;
        auto f = abre("TFrmRegioes");
        const int codigo = insere(TabelasAuxiliares::regioes(), "REGIAO DO CLIQUE");
        f->modelo()->reabre();
        const int linha = linhaDe(*f, codigo);
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linha);
        const QRect r = controle<QTableView>(f, "DBGrid1")
                            ->visualRect(controle<QTableView>(f, "DBGrid1")->currentIndex());
        roteiro.responde(Mensagens::Sim);
        QTest::mouseClick(controle<QTableView>(f, "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                          r.center());
        QTest::mouseDClick(controle<QTableView>(f, "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                           r.center());
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Confima Operação?"));
        QCOMPARE(conta("SELECT count(*) FROM regiao WHERE codigo = ?", {codigo}), 0);
    }

    // Request types can be deleted neither by a double click nor by Del, no box appears, and the
    // grid has no tooltip inviting a double click.
    void tiposDeSolicitacaoNaoExcluem() {
        RoteiroTeste roteiro;
        auto f = abre("TFrmTipoSolCall");
        const int codigo = insere(TabelasAuxiliares::tipoSolCall(), "RECLAMACAO");
        f->modelo()->reabre();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, codigo));
        f->excluiDuploClique();
        controle<QTableView>(f, "DBGrid1")->setFocus();
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT count(*) FROM tiposolcall WHERE codigo = ?", {codigo}), 1);
        QVERIFY(controle<QTableView>(f, "DBGrid1")->toolTip().isEmpty());
    }

    // Del and Ctrl+Del must act the same on the status grid.
    void teclaDelNoStatus_data() {
        QTest::addColumn<int>("modificador");
        QTest::newRow("Del") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Del") << int(Qt::ControlModifier);
    }
    // On the status grid the refusal of a used status carries the warning icon, where the
    // double-click refusals above carry the informational one. The Del confirmation, "Deseja
    // excluir o registro?", defaults to Yes, and its audit row uses routine 'STATUS'.
    void teclaDelNoStatus() {
        QFETCH(int, modificador);
        const auto mods = Qt::KeyboardModifiers(modificador);
        RoteiroTeste roteiro;
        auto f = abre("TFrmStatusProp");
        // Status 9 is used by a proposal.
        usa("status_prop", 9);
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, 9));
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete, mods);
        QCOMPARE(roteiro.textos(), QStringList{"Status com Movimentação"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
        QCOMPARE(conta("SELECT count(*) FROM statusprop WHERE codigo = 9"), 1);

        // The data tag goes into the name because audit rows are not cleared between the two runs;
        // the name keeps each run's `historico` count at exactly one.
        const QString nome = QStringLiteral("99-STATUS LIVRE ") + QTest::currentDataTag();
        const int livre = insere(TabelasAuxiliares::statusProp(), nome, "S");
        f->modelo()->reabre();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, livre));
        roteiro.limpa();
        roteiro.responde(Mensagens::Nao);
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete, mods);
        QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
        QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
        QCOMPARE(roteiro.pedidos().last().padrao, int(Mensagens::Sim));
        QCOMPARE(conta("SELECT count(*) FROM statusprop WHERE codigo = ?", {livre}), 1);
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete, mods);
        QCOMPARE(conta("SELECT count(*) FROM statusprop WHERE codigo = ?", {livre}), 0);
        QCOMPARE(
            conta("SELECT count(*) FROM rastro WHERE rotina = 'STATUS' AND operacao = 'E' AND historico = ?",
                  {nome}),
            1);
    }

    // The statuses the program tests by their code (7 declined, 8 cancelled, 10 and 11) are never
    // deleted, by either path, even unused and with the confirmation's default answer: added again, they
    // would get other codes and the production and commission runs would count declined proposals.
    void statusFixosNaoSaoExcluidos_data() {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("Del") << "Del";
        QTest::newRow("Ctrl+Del") << "Ctrl+Del";
        QTest::newRow("duplo clique") << "duplo clique";
    }
    // Each fixed status is tried through one path per data row: Del, Ctrl+Del or a double click.
    void statusFixosNaoSaoExcluidos() {
        QFETCH(QString, caminho);
        const QString recusa =
            QStringLiteral("Status Usado pelas Rotinas do Sistema: Não Pode Ser Excluído!");
        const QString rastroExclusao = QStringLiteral(
            "SELECT count(*) FROM rastro WHERE operacao = 'E' AND rotina IN ('STATUS', 'statusprop')");
        const int rastros = conta(rastroExclusao);
        RoteiroTeste roteiro;
        auto f = abre("TFrmStatusProp");
        auto* grade = controle<QTableView>(f, "DBGrid1");
        grade->setFocus();
        // Codes 7, 8, 10 and 11 must exist in the freshly built database; an empty name would mean
        // the row is missing and the checks below would prove nothing.
        for (int codigo : {7, 8, 10, 11}) {
            const QString nome =
                Sql::valor("SELECT nome FROM statusprop WHERE codigo = ?", {codigo}).toString();
            QVERIFY(!nome.isEmpty());
            roteiro.limpa();
            PosicionaLinha(grade, linhaDe(*f, codigo));
            if (caminho == QLatin1String("duplo clique")) {
                roteiro.responde(Mensagens::Sim); // a confirmation, were it asked, would be answered Yes
                f->excluiDuploClique();
            } else {
                // No answer queued: a confirmation would take its default, Yes, as Enter does.
                QTest::keyClick(grade, Qt::Key_Delete,
                                caminho == QLatin1String("Del") ? Qt::NoModifier : Qt::ControlModifier);
            }
            // Exactly one box, the refusal, whatever answer was queued; no confirmation was asked
            // first.
            QCOMPARE(roteiro.textos(), QStringList{recusa});
            QCOMPARE(roteiro.ultimoTitulo(), QStringLiteral("Atenção"));
            QCOMPARE(roteiro.pedidos().last().icone, Mensagens::Icone::Aviso);
            QCOMPARE(Sql::valor("SELECT nome FROM statusprop WHERE codigo = ?", {codigo}).toString(), nome);
            QVERIFY(linhaDe(*f, codigo) >= 0);

            // Nor through the core, whoever calls it.
            QVERIFY_THROWS_EXCEPTION(Recusa,
                                     ExcluiItemTabela(TabelasAuxiliares::statusProp(), codigo, nome,
                                                      QStringLiteral("STATUS"), QStringLiteral("OPERADOR")));
            QCOMPARE(conta("SELECT count(*) FROM statusprop WHERE codigo = ?", {codigo}), 1);
        }
        // Across all four codes no deletion audit row was written.
        QCOMPARE(conta(rastroExclusao), rastros);
    }

    // On the administrators grid neither Ctrl+Del nor Del asks or deletes anything; deletion there
    // goes only through the double click.
    void ctrlDelNasOutrasGradesNaoFazNada() {
        RoteiroTeste roteiro;
        auto f = abre("TFrmAdministradoras");
        const int codigo = insere(TabelasAuxiliares::administradoras(), "ADM CTRL DEL");
        f->modelo()->reabre();
        controle<QTableView>(f, "DBGrid1")->setFocus();
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, codigo));
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Delete);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta("SELECT count(*) FROM adma WHERE codigo = ?", {codigo}), 1);
    }

    // Each `abre` here builds a temporary form that is destroyed at the end of its statement,
    // after its label or tooltip has been read.
    void dicasEEtiquetas() {
        QCOMPARE(controle<QLabel>(abre("TFrmEntidades"), "lbF12")->text(),
                 QStringLiteral("Pressione: F12 para Ativar/Desativar o Produto"));
        QCOMPARE(controle<QLabel>(abre("TFrmRegioes"), "lbF12")->text(),
                 QStringLiteral("Pressione: F12 para Ativar/Desativar"));
        QCOMPARE(controle<QTableView>(abre("TFrmCanalVendas"), "DBGrid1")->toolTip(),
                 QStringLiteral("Dê um duplo clique para Excluir o Registro"));
        QVERIFY(controle<QTableView>(abre("TFrmAdministradoras"), "DBGrid1")->toolTip().isEmpty());
    }

    // The two `FalhaNaTabela` objects make the database refuse inserts into `canalvendas` and
    // deletes from `entidades` while they live. Both must be installed, or the test would pass
    // without exercising a failure.
    void falhaNaoDeixaRastro() {
        // An insert or delete that the database refuses leaves no audit row behind.
        FalhaNaTabela falhaInclusao(QStringLiteral("canalvendas"), QStringLiteral("INSERT"),
                                    QStringLiteral("inclusao bloqueada"));
        FalhaNaTabela falhaExclusao(QStringLiteral("entidades"), QStringLiteral("DELETE"),
                                    QStringLiteral("exclusao bloqueada"));
        QVERIFY(falhaInclusao.instalada() && falhaExclusao.instalada());
        const int rastros = conta("SELECT count(*) FROM rastro");
        RoteiroTeste roteiro;
        {
            auto f = abre("TFrmCanalVendas");
            QTest::keyClicks(nome(f), "canal recusado");
            QTest::keyClick(nome(f), Qt::Key_Return);
            // A failed insert shows one box, which carries the database's error text, and stores
            // nothing.
            QCOMPARE(roteiro.quantidade(), 1);
            QVERIFY(roteiro.ultimoTexto().contains("inclusao bloqueada"));
            QCOMPARE(conta("SELECT count(*) FROM canalvendas WHERE descricao = 'CANAL RECUSADO'"), 0);
        }
        {
            auto f = abre("TFrmEntidades");
            const int codigo = insere(TabelasAuxiliares::entidades(), "ENTIDADE PRESA");
            f->modelo()->reabre();
            PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDe(*f, codigo));
            roteiro.limpa();
            roteiro.responde(Mensagens::Sim);
            f->excluiDuploClique();
            // Two boxes: the confirmation answered Yes, then the error carrying the database's
            // text. The row stays.
            QCOMPARE(roteiro.quantidade(), 2);
            QVERIFY(roteiro.ultimoTexto().contains("exclusao bloqueada"));
            QCOMPARE(conta("SELECT count(*) FROM entidades WHERE codigo = ?", {codigo}), 1);
        }
        // Neither failure left an audit row.
        QCOMPARE(conta("SELECT count(*) FROM rastro"), rastros);
    }
};

QUORVEL_TEST_MAIN(TstTabelas)
#include "tst_tabelas.moc"

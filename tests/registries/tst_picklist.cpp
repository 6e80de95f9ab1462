#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmClientes.h"
#include "ui/Convencoes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

// Pick lists: which open caller receives a pick, in which field, and what the people registry does
// with Enter and a double click when it is opened as a lookup or from the menu.
class TstPickList : public QObject {
    Q_OBJECT

    // A caller form: a window with one field per lookup it calls, registered under a caller's name.
    struct Chamadora {
        QWidget janela;
        QLineEdit* campo;
        std::unique_ptr<ChamadorConsulta> registro;
        explicit Chamadora(const QString& nome) {
            campo = new QLineEdit(&janela);
            campo->setObjectName(nome);
            registro = std::make_unique<ChamadorConsulta>(&janela, nome);
            for (Consulta c : {Consulta::CadFornecedores, Consulta::Clientes, Consulta::ConsSegurado,
                               Consulta::PlanoContas, Consulta::ClientesAuto})
                registro->destino(c, campo);
            janela.show();
        }
    };

    static QSqlRecord linha(const QVariant& codigo, const QString& tipo = QString(),
                            const QString& cnpj = QString(), const QString& cpf = QString()) {
        QSqlRecord r;
        const QList<QPair<QString, QVariant>> campos = {{QStringLiteral("codigo"), codigo},
                                                        {QStringLiteral("tipo"), tipo},
                                                        {QStringLiteral("cnpj"), cnpj},
                                                        {QStringLiteral("cpf"), cpf}};
        for (const auto& c : campos) {
            QSqlField f(c.first, c.second.metaType());
            f.setValue(c.second);
            r.append(f);
        }
        return r;
    }

    static int fornecedor(const QString& nome, const QString& tipo, const QString& cnpj, const QString& cpf) {
        Sql::executa(QStringLiteral(
                         "INSERT INTO fornecedores (tipo, nome, cnpj, cpf, ativo) VALUES (?, ?, ?, ?, 'S')"),
                     {tipo, nome, cnpj, cpf});
        return int(Sql::ultimoId());
    }

    // The people registry as a lookup: the runner searches for `nome`, then runs `gesto` on the grid.
    struct Escolha {
        explicit Escolha(const QString& n, bool duplo = false) : nome(n), duploClique(duplo) {}
        QString nome;
        bool duploClique = false;
        int resultado = -1;
        int abaDepois = -1;
        QString codigoNaAba;
    };
    static void instalaEscolha(Escolha* e) {
        instalaExecucaoConsulta([e](QDialog& d) {
            auto& f = static_cast<TFrmCadFornecedores&>(d);
            mostraAtivo(&f);
            auto* edpesquisa = f.findChild<QLineEdit*>(QStringLiteral("edpesquisa"));
            auto* grade = f.findChild<QTableView*>(QStringLiteral("DBGrid1"));
            f.findChild<QWidget*>(QStringLiteral("rbnome"))->setProperty("checked", true);
            edpesquisa->setFocus();
            edpesquisa->setText(e->nome);
            grade->setFocus(); // leaving the search text runs the search
            if (e->duploClique) {
                const QModelIndex i = grade->currentIndex();
                if (i.isValid())
                    emit grade->doubleClicked(i);
            } else {
                QTest::keyClick(grade, Qt::Key_Return);
            }
            e->resultado = f.isVisible() ? -1 : f.result();
            e->abaDepois = f.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex();
            e->codigoNaAba = f.findChild<QLineEdit*>(QStringLiteral("EdCodigo"))->text();
            f.close();
            return e->resultado;
        });
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh) VALUES "
                                    "('ANA', '', '5', '5', '5')"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }
    void cleanup() { instalaExecucaoConsulta({}); }

    // The pick goes to the first open caller of the lookup's list for the gesture; when it closes, the
    // next one receives; with none open the lookup does its own action.
    void primeiroChamadorAberto_data() {
        QTest::addColumn<int>("consulta");
        QTest::addColumn<int>("gesto");
        QTest::addColumn<QStringList>("ordem");
        using namespace Chamador;
        const auto lista = [](std::initializer_list<const char*> nomes) {
            QStringList r;
            for (const char* n : nomes)
                r << QString::fromLatin1(n);
            return r;
        };
        const int enter = int(Gesto::Enter), duplo = int(Gesto::DuploClique);
        QTest::newRow("pessoas, Enter")
            << int(Consulta::CadFornecedores) << enter << lista({Pagar, ComPersonal, Parametros});
        QTest::newRow("pessoas, duplo clique")
            << int(Consulta::CadFornecedores) << duplo << lista({Pagar, Recibo});
        QTest::newRow("clientes, Enter") << int(Consulta::Clientes) << enter << lista({Receber});
        QTest::newRow("clientes, duplo clique") << int(Consulta::Clientes) << duplo << QStringList();
        QTest::newRow("segurado, Enter") << int(Consulta::ConsSegurado) << enter << lista({ContaVendedor});
        QTest::newRow("plano de contas, duplo clique")
            << int(Consulta::PlanoContas) << duplo << lista({CadFornecedores, Pagar, Receber, Financeiro});
        QTest::newRow("plano de contas, Enter") << int(Consulta::PlanoContas) << enter << QStringList();
        QTest::newRow("clientes auto, Enter") << int(Consulta::ClientesAuto) << enter << lista({Producao});
        QTest::newRow("clientes auto, duplo clique")
            << int(Consulta::ClientesAuto) << duplo << lista({Producao});
    }
    void primeiroChamadorAberto() {
        QFETCH(int, consulta);
        QFETCH(int, gesto);
        QFETCH(QStringList, ordem);
        const auto c = Consulta(consulta);
        const auto g = Gesto(gesto);
        QCOMPARE(ChamadoresConsulta(c, g), ordem);

        // Every caller form of the program is open, registered in reverse order, so registration order
        // cannot be what decides.
        const QStringList todos = {Chamador::Financeiro,      Chamador::Receber,       Chamador::Recibo,
                                   Chamador::Parametros,      Chamador::ComPersonal,   Chamador::Pagar,
                                   Chamador::CadFornecedores, Chamador::ContaVendedor, Chamador::Producao};
        std::vector<std::unique_ptr<Chamadora>> formas;
        for (const QString& n : todos)
            formas.push_back(std::make_unique<Chamadora>(n));
        const auto forma = [&formas](const QString& nome) -> Chamadora* {
            for (auto& f : formas)
                if (f->registro->nome() == nome)
                    return f.get();
            return nullptr;
        };

        int codigo = 100;
        for (const QString& esperado : ordem) {
            const QSqlRecord r =
                linha(++codigo, QStringLiteral("F"), QString(), QStringLiteral("12345678909"));
            QCOMPARE(RetornoConsulta(c, g, &r), RetornoPick::Escrito);
            for (auto& f : formas) {
                const bool recebeu = f->registro->nome() == esperado;
                if (recebeu && consulta == int(Consulta::CadFornecedores) &&
                    esperado == QLatin1String(Chamador::Recibo))
                    QCOMPARE(f->campo->text(), QStringLiteral("12345678909"));
                else if (recebeu)
                    QCOMPARE(f->campo->text(), QString::number(codigo));
                else
                    QVERIFY2(f->campo->text().isEmpty(), qPrintable(f->registro->nome()));
            }
            // Closing the receiving form hands the next pick to the next caller of the list.
            Chamadora* vencedora = forma(esperado);
            vencedora->janela.hide();
            vencedora->campo->clear();
        }
        const QSqlRecord r = linha(999);
        QCOMPARE(RetornoConsulta(c, g, &r), RetornoPick::SemChamador);
        for (auto& f : formas)
            QVERIFY(f->campo->text().isEmpty());
    }

    // A caller counts while its registration lives and its form is visible.
    void registroAcompanhaAForma() {
        const QSqlRecord r = linha(7);
        {
            Chamadora parametros(QString::fromLatin1(Chamador::Parametros));
            QVERIFY(ChamadorAberto(QString::fromLatin1(Chamador::Parametros)));
            parametros.janela.hide();
            QVERIFY(!ChamadorAberto(QString::fromLatin1(Chamador::Parametros)));
            QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &r), RetornoPick::SemChamador);
            parametros.janela.show();
            QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &r), RetornoPick::Escrito);
        }
        QVERIFY(!ChamadorAberto(QString::fromLatin1(Chamador::Parametros)));
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &r), RetornoPick::SemChamador);
    }

    // With the lookup's dataset closed or empty nothing is written, and later callers are not tried.
    void semLinhaNadaEscrito() {
        Chamadora pagar(QString::fromLatin1(Chamador::Pagar));
        Chamadora parametros(QString::fromLatin1(Chamador::Parametros));
        pagar.campo->setText(QStringLiteral("55"));
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, nullptr), RetornoPick::NadaEscrito);
        QCOMPARE(pagar.campo->text(), QStringLiteral("55"));
        QVERIFY(parametros.campo->text().isEmpty());
    }

    // The written value is whole-selected with the caret at the start; the field is chosen at the moment
    // of the pick (the payables form: search field while browsing, entry field while editing).
    void campoEscolhidoNoMomento() {
        QWidget janela;
        auto* edfornecedor = new QLineEdit(&janela);
        auto* edfornecedorI = new QLineEdit(&janela);
        auto* btnovo = new QPushButton(&janela);
        ChamadorConsulta pagar(&janela, QString::fromLatin1(Chamador::Pagar));
        pagar.destino(Consulta::CadFornecedores,
                      [=] { return btnovo->isEnabled() ? edfornecedorI : edfornecedor; });
        janela.show();
        const QSqlRecord r = linha(4321);
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::DuploClique, &r), RetornoPick::Escrito);
        QCOMPARE(edfornecedorI->text(), QStringLiteral("4321"));
        QVERIFY(edfornecedor->text().isEmpty());
        QCOMPARE(edfornecedorI->selectedText(), QStringLiteral("4321"));
        btnovo->setEnabled(false);
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &r), RetornoPick::Escrito);
        QCOMPARE(edfornecedor->text(), QStringLiteral("4321"));
    }

    // The receipt takes a taxpayer number from a double click: the CNPJ of a company, the CPF of a person.
    void reciboRecebeCnpjOuCpf() {
        Chamadora recibo(QString::fromLatin1(Chamador::Recibo));
        const QSqlRecord empresa =
            linha(1, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("x"));
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::DuploClique, &empresa),
                 RetornoPick::Escrito);
        QCOMPARE(recibo.campo->text(), QStringLiteral("11222333000181"));
        const QSqlRecord pessoa =
            linha(2, QStringLiteral("F"), QStringLiteral("x"), QStringLiteral("12345678909"));
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::DuploClique, &pessoa),
                 RetornoPick::Escrito);
        QCOMPARE(recibo.campo->text(), QStringLiteral("12345678909"));
        // Enter is not the receipt's gesture.
        recibo.campo->clear();
        QCOMPARE(RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, &pessoa), RetornoPick::SemChamador);
        QVERIFY(recibo.campo->text().isEmpty());
    }

    // F10 in a caller's field opens the lookup (through the runner tests replace); other keys do not.
    void f10AbreAConsulta() {
        QWidget janela;
        auto* campo = new QLineEdit(&janela);
        auto* outro = new QLineEdit(&janela);
        auto* conv = new FiltroConvencoes(&janela);
        int aberturas = 0;
        ConsultaF10(conv, campo, [&aberturas] { ++aberturas; });
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F9);
        QCOMPARE(aberturas, 0);
        QTest::keyClick(campo, Qt::Key_F10);
        QCOMPARE(aberturas, 1);
        outro->setFocus();
        QTest::keyClick(outro, Qt::Key_F10);
        QCOMPARE(aberturas, 1);
    }

    // The people registry as a lookup over the payables form: Enter and a double click write the code
    // and close it; an empty result writes nothing and the lookup stays open.
    void cadastroComoConsulta() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        const int codigo = fornecedor(QStringLiteral("PAPELARIA CENTRAL"), QStringLiteral("J"),
                                      QStringLiteral("11222333000181"), QString());
        Chamadora pagar(QString::fromLatin1(Chamador::Pagar));

        Escolha e{QStringLiteral("PAPELARIA")};
        instalaEscolha(&e);
        AbreConsulta<TFrmCadFornecedores>(&pagar.janela, ctx);
        QCOMPARE(e.resultado, int(QDialog::Accepted));
        QCOMPARE(pagar.campo->text(), QString::number(codigo));

        pagar.campo->clear();
        e = Escolha(QStringLiteral("PAPELARIA"), true);
        AbreConsulta<TFrmCadFornecedores>(&pagar.janela, ctx);
        QCOMPARE(e.resultado, int(QDialog::Accepted));
        QCOMPARE(pagar.campo->text(), QString::number(codigo));

        pagar.campo->clear();
        e = Escolha(QStringLiteral("NINGUEM COM ESSE NOME"));
        AbreConsulta<TFrmCadFornecedores>(&pagar.janela, ctx);
        QCOMPARE(e.resultado, -1); // still open
        QVERIFY(pagar.campo->text().isEmpty());
    }

    // Opened from the menu (no caller open), and for a gesture its open caller does not take, Enter and
    // the double click show the row in "Dados Gerais" instead of picking it.
    void semChamadorMostraOsDados() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        const int codigo = fornecedor(QStringLiteral("GRAFICA NORTE"), QStringLiteral("F"), QString(),
                                      QStringLiteral("12345678909"));
        Escolha e{QStringLiteral("GRAFICA NORTE")};
        instalaEscolha(&e);
        AbreConsulta<TFrmCadFornecedores>(nullptr, ctx);
        QCOMPARE(e.resultado, -1);
        QCOMPARE(e.abaDepois, 1);
        QCOMPARE(e.codigoNaAba, QString::number(codigo));

        // The parameters form takes Enter only: a double click shows the row.
        Chamadora parametros(QString::fromLatin1(Chamador::Parametros));
        e = Escolha(QStringLiteral("GRAFICA NORTE"), true);
        AbreConsulta<TFrmCadFornecedores>(&parametros.janela, ctx);
        QCOMPARE(e.resultado, -1);
        QCOMPARE(e.codigoNaAba, QString::number(codigo));
        QVERIFY(parametros.campo->text().isEmpty());
    }

    // The clients registry serves the receivables form on Enter only; a double click, or Enter with no
    // receivables form open, shows the row in its own data tab.
    void clientesComoConsulta() {
        ContextoSessao ctx;
        ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, cnpj_cpf, fantasia) VALUES"
                                    " ('SEGURADORA PICK', '11222333000181', 'PICK')"));
        const int codigo = int(Sql::ultimoId());
        struct Resultado {
            int r = -1;
            bool dados = false;
        } res;
        bool duplo = false;
        instalaExecucaoConsulta([&](QDialog& d) {
            auto& f = static_cast<TFrmClientes&>(d);
            if (!mostraAtivo(&f))
                return -1;
            controle<QRadioButton>(f, "rbnome")->setChecked(true);
            controle<QLineEdit>(f, "edpesquisa")->setFocus();
            controle<QLineEdit>(f, "edpesquisa")->setText(QStringLiteral("SEGURADORA PICK"));
            controle<QTableView>(f, "DBGrid1")->setFocus();
            QCoreApplication::processEvents();
            if (duplo) {
                QModelIndex i;
                for (int c = 0;
                     c < controle<QTableView>(f, "DBGrid1")->model()->columnCount() && !i.isValid(); ++c)
                    if (!controle<QTableView>(f, "DBGrid1")->isColumnHidden(c))
                        i = controle<QTableView>(f, "DBGrid1")->model()->index(0, c);
                // What a double click on a row emits.
                emit controle<QTableView>(f, "DBGrid1")->doubleClicked(i);
                emit controle<QTableView>(f, "DBGrid1")->activated(i);
            } else {
                QTest::keyClick(controle<QTableView>(f, "DBGrid1"), Qt::Key_Return);
            }
            res.r = f.isVisible() ? -1 : f.result();
            res.dados = controle<QTabWidget>(f, "PageControl1")->currentWidget() ==
                        controle<QWidget>(f, "tabCadastro");
            f.close();
            return res.r;
        });
        Chamadora receber(QString::fromLatin1(Chamador::Receber));
        AbreConsulta<TFrmClientes>(&receber.janela, ctx);
        QCOMPARE(res.r, int(QDialog::Accepted));
        QCOMPARE(receber.campo->text(), QString::number(codigo));

        receber.campo->clear();
        duplo = true;
        AbreConsulta<TFrmClientes>(&receber.janela, ctx);
        QCOMPARE(res.r, -1);
        QVERIFY(res.dados);
        QVERIFY(receber.campo->text().isEmpty());

        receber.janela.hide();
        duplo = false;
        AbreConsulta<TFrmClientes>(nullptr, ctx);
        QCOMPARE(res.r, -1);
        QVERIFY(res.dados);
    }
};

QUORVEL_TEST_MAIN(TstPickList)
#include "tst_picklist.moc"

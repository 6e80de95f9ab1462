#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/ComissoesSeguro.h"
#include "data/ChaveTrava.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/individual_auto/core/ConsultaPropostaInd.h"
#include "production/individual_auto/core/ControlePropostas.h"
#include "production/individual_auto/core/GravaPropostaInd.h"
#include "production/individual_auto/core/TerceirosInd.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "routines/TextoValor.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QThread>
#include <stdexcept>

// The individual proposal screen beside another station: a proposal loaded on the screen (with its
// holder, and the dependant of its "Terceiro(s)" panel) is written back or deleted only while it is
// still as loaded. The other station is a process of its own (this executable started with
// "--estacao"), with its own connection, doing what its own screen's core does.
namespace {

// The other station, one operation on proposal CODIGO:
//   status CODIGO STATUS        loaded and saved with that status ("06-..." with an effective date:
//                               the insurer's commission installments)
//   valor CODIGO VALOR          loaded and saved with another commissioned value, nothing else
//   taxa CODIGO C1 C2 C3 C4 D   the commission rates form writes com1..com4 and desccom
//   tipo CODIGO TIPO            the type switch of the search list (F3)
//   segurado CODIGO FONE        loaded and saved with another second phone of its holder
//   exclui CODIGO               deleted
//   terceiro CODIGO PESSOA PARENTESCO   the "Terceiro(s)" panel: the dependant saved with another
//                                       relationship
//   baixa                       F11 of "Controle de Propostas": the numbers handed over whose proposal
//                               exists written off; prints how many
//   novoterceiro CODIGO CPF NOME  the "Terceiro(s)" panel: a new dependant of that CPF and name
int estacaoInd(const QStringList& a) {
    ContextoSessao sessao;
    sessao.defineUsuario(QStringLiteral("OUTRA"));
    sessao.defineFilial(1, QStringLiteral("MATRIZ"));
    const QString op = a.value(0);
    const int codigo = a.value(1).toInt();
    const auto grava = [&](const std::function<void(PropostaInd&)>& muda) {
        PropostaInd p = *CarregaPropostaInd(codigo);
        muda(p);
        const ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Alteracao, sessao);
        if (!r.gravado)
            throw std::runtime_error(r.mensagem.toStdString());
    };
    try {
        if (op == QLatin1String("status")) {
            grava([&](PropostaInd& p) {
                p.status = a.value(2);
                if (p.status.startsWith(QLatin1String("06")))
                    p.efetivacao = QStringLiteral("01/02/2024");
            });
        } else if (op == QLatin1String("valor")) {
            grava([&](PropostaInd& p) { p.valor = a.value(2); });
        } else if (op == QLatin1String("taxa")) {
            AlteraComissoesSeguro(codigo, a.mid(2, 5));
        } else if (op == QLatin1String("tipo")) {
            TrocaTipoPropostaInd(codigo, a.value(2), PropostaGravada(codigo));
        } else if (op == QLatin1String("segurado")) {
            grava([&](PropostaInd& p) { p.fone2 = a.value(2); });
        } else if (op == QLatin1String("exclui")) {
            if (!ExcluiPropostaInd(codigo, sessao, CarregaPropostaInd(codigo)->carregada))
                return 1;
        } else if (op == QLatin1String("novoterceiro")) {
            TerceiroInd t;
            t.cpf = a.value(2);
            t.nome = a.value(3);
            t.sexo = QStringLiteral("FEMININO");
            t.dtnasc = QStringLiteral("04/03/2010");
            t.mae = QStringLiteral("MAE");
            t.parentesco = QStringLiteral("FILHA");
            if (IncluiTerceiro(codigo, t, sessao) != ResultadoTerceiro::Gravado)
                return 1;
        } else if (op == QLatin1String("baixa")) {
            QTextStream(stdout) << ControlePropostas::baixaCadastradas(sessao.usuario()).baixadas << Qt::endl;
        } else if (op == QLatin1String("terceiro")) {
            QSqlQuery q = Sql::executa(QStringLiteral("SELECT cnpj_cpf, nome, sexo, dtnasc, mae FROM "
                                                      "seguros_clientes WHERE codigo = ?"),
                                       {a.value(2).toInt()});
            q.next();
            TerceiroInd t;
            t.codigo = a.value(2).toInt();
            t.cpf = q.value(0).toString();
            t.nome = q.value(1).toString();
            t.sexo = TextoSexo(q.value(2).toString());
            t.dtnasc = DataParaTexto(q.value(3).toDate());
            t.mae = q.value(4).toString();
            t.parentesco = a.value(3);
            if (AlteraTerceiro(codigo, t, sessao) != ResultadoTerceiro::Gravado)
                return 1;
        } else {
            return 1;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Every column of the rows of a statement, "coluna=valor", in the table's order.
QStringList linhasInd(const QString& sql, const QVariantList& chave) {
    QSqlQuery q = Sql::executa(sql, chave);
    QStringList l;
    while (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            l << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
    }
    return l;
}

// The columns whose value differs between two rows of linhasInd.
QStringList mudadasInd(const QStringList& antes, const QStringList& depois) {
    QStringList m;
    for (int i = 0; i < std::min(antes.size(), depois.size()); ++i)
        if (antes.at(i) != depois.at(i))
            m << antes.at(i).section(QLatin1Char('='), 0, 0);
    return m;
}

// Waits until a station of this database waits for a table a connection of the test holds; false after a
// minute. (The server's list of sessions is read as it is; its list of InnoDB transactions is refreshed
// only when nobody asked for it a tenth of a second, which tests polling it at once can keep old.)
bool esperaTabelaInd() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                 "AND STATE = 'Waiting for table metadata lock'")) > 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Waits until a station of this database waits for a named lock a connection of the test holds; false
// after a minute.
bool esperaTravaNomeadaInd() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                 "AND STATE = 'User lock'")) > 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Waits until the station `p` has ended or waits for a row lock another holds; false after a minute.
bool terminaOuEsperaLinhaInd(QProcess& p) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        // What the server tells of its transactions may be a moment old (pausaEntreLeituras).
        if (p.waitForFinished(pausaEntreLeituras()) ||
            conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX T "
                                 "JOIN information_schema.PROCESSLIST P ON P.ID = T.trx_mysql_thread_id "
                                 "WHERE P.DB = DATABASE() AND T.trx_state = 'LOCK WAIT'")) > 0)
            return true;
    }
    return false;
}

// A CPF with its check digits, from its first nine digits.
QString cpfInd(const QString& nove) {
    QString c = nove;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += c.at(i).digitValue() * (n + 1 - i);
        c += QString::number(soma * 10 % 11 % 10);
    }
    return c;
}

} // namespace

class TstPropostaIndEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_sequencia = 0;

    // A stored proposal of a holder of its own, saved once more as the screen saves it (so that what the
    // other station's save writes is only what it changed), with a dependant; an adhesion one of the
    // administrator "ADM BENEFICIOS" when `adesao`.
    int proposta(const QString& numero, bool adesao = false) {
        ++m_sequencia;
        PropostaInd p;
        p.cpf = cpfInd(QStringLiteral("111444%1").arg(m_sequencia, 3, 10, QLatin1Char('0')));
        p.nome = QStringLiteral("SEGURADO ") + numero;
        p.endereco = QStringLiteral("RUA B, 2");
        p.bairro = QStringLiteral("CENTRO");
        p.cidade = QStringLiteral("RAV IRUZ");
        p.estado = QStringLiteral("MA");
        p.cep = QStringLiteral("65000000");
        p.email = QStringLiteral("s@b.com");
        p.fone1 = QStringLiteral("98999990000");
        p.fone2 = QStringLiteral("9833330000");
        p.dtnasc = QStringLiteral("17/05/1980");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("INDIVIDUAL TOP");
        p.rede = QStringLiteral("HOSPITALAR");
        p.proposta = numero;
        p.producao = QStringLiteral("15/01/2024");
        p.taxa = QStringLiteral("150,00");
        p.valor = QStringLiteral("1.000,00");
        p.efetivacao = QStringLiteral("  /  /    ");
        p.vendedor = QStringLiteral("JOAO");
        p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("APARTAMENTO");
        p.reembolso = QStringLiteral("0");
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("CORRETORA");
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        if (adesao)
            p.administradora = QStringLiteral("ADM BENEFICIOS");
        ResultadoGravacaoInd r = GravaPropostaInd(p, ModoGravacaoInd::Novo, m_ctx);
        if (!r.gravado)
            qFatal("proposta não gravada: %s", qPrintable(r.mensagem));
        p.codigo = r.codigo;
        r = GravaPropostaInd(p, ModoGravacaoInd::Alteracao, m_ctx);
        if (!r.gravado)
            qFatal("proposta não gravada: %s", qPrintable(r.mensagem));
        // The rates form writes the fourth rate too: it holds one already.
        Sql::executa(QStringLiteral("UPDATE seguros SET com4 = 0 WHERE codigo = ?"), {p.codigo});
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (nome, sexo, dtnasc, mae, parentesco, "
                           "EstCivil, peso, altura) VALUES (?, 'F', '2010-03-04', 'MAE', 'FILHA', '', "
                           "'', '')"),
            {QStringLiteral("TERCEIRO ") + numero});
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro, carencia) "
                           "VALUES (?, (SELECT segurado FROM seguros WHERE codigo = ?), ?, 'S')"),
            {p.codigo, p.codigo, Sql::ultimoId()});
        return p.codigo;
    }

    static std::unique_ptr<TFrmPlanoSaudeInd> tela(ContextoSessao& ctx, const QString& numero) {
        auto f = abreAtivo<TFrmPlanoSaudeInd>(nullptr, ctx);
        f->rbProposta->setChecked(true);
        f->edpesquisa->setText(numero);
        f->PesquisaSeguro();
        if (f->seguros()->rowCount() != 1)
            qFatal("proposta %s não listada", qPrintable(numero));
        PosicionaLinha(f->DBGrid1, 0);
        f->DBGrid1DblClick();
        return f;
    }

    // The window on proposal `numero`, its "Terceiro(s)" panel showing the first dependant listed.
    static std::unique_ptr<TFrmPlanoSaudeInd> telaNoTerceiro(ContextoSessao& ctx, const QString& numero) {
        auto f = tela(ctx, numero);
        f->PageControl1->setCurrentWidget(f->TabSheet1);
        PosicionaLinha(f->DBGrid2, 0);
        f->DBGrid2Click(0);
        return f;
    }

    static void gravaReembolso(TFrmPlanoSaudeInd& f, const QString& reembolso) {
        f.btalterar->click();
        f.edreembolso->setText(reembolso);
        f.btgravar->click();
    }

    static QStringList seguro(int codigo) {
        return linhasInd(QStringLiteral("SELECT * FROM seguros WHERE codigo = ?"), {codigo});
    }

    // What the proposal's save or deletion may write, as stored: the proposal, its holder, its
    // dependant's person and link, its history, its installments and the audit rows.
    static QStringList retrato(int codigo, const QString& numero) {
        QStringList r = seguro(codigo);
        r << linhasInd(QStringLiteral("SELECT * FROM seguros_clientes WHERE nome IN (?, ?) ORDER BY codigo"),
                       {QStringLiteral("SEGURADO ") + numero, QStringLiteral("TERCEIRO ") + numero});
        r << linhasInd(QStringLiteral("SELECT * FROM seguros_idterceiros WHERE seguro = ?"), {codigo});
        r << linhasInd(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {codigo});
        r << parcelas(numero);
        r << linhasInd(QStringLiteral("SELECT COUNT(*) FROM rastro"), {});
        return r;
    }

    static QStringList parcelas(const QString& numero) {
        return linhasInd(QStringLiteral("SELECT * FROM docreceber WHERE doc = ? ORDER BY parc"), {numero});
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = 'BB01'",
            "INSERT INTO clientes (codigo, nome, fantasia, taxaInd) VALUES (2, 'BRADESCO SAUDE S/A', "
            "'BRADESCO', 5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
            "(202, 'INDIVIDUAL TOP', 'S', '02', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO adma (codigo, nome, ativo) VALUES (4, 'ADM BENEFICIOS', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, individual) VALUES (1, 'ANA', 'x', '5'), "
            "(2, 'OUTRA', 'x', '5')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (2, 1, 'S')",
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3) VALUES "
            "(2, 7, 1, 202, 30, 20, 10)",
            "INSERT INTO com_segur_corretora (seguradora, tipo, filial, com1, com2, com3, com4, com5, com6, "
            "vitalicio) VALUES (2, '02', 1, 100, 10, 0, 5, 0, 0, 'N')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A proposal loaded on the screen, then changed, finished with its installments, retyped or deleted
    // on the other station, then saved (its reimbursement changed) or deleted on the screen: refused with
    // nothing written, the other station's work as it left it. `mudadas` are the proposal's columns the
    // other station changed (its holder's change leaves them all, a change of the premium or of a rate
    // only that money column). With nothing done on the other station, the screen's save is written, and
    // so is its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("mudadas");
        QTest::addColumn<QString>("recusa"); // "" written, else the record named in the refusal
        const QString proposta = QStringLiteral("A proposta %1");
        const QStringList nada;
        QTest::newRow("nada, grava") << "I01" << nada << false << nada << "";
        QTest::newRow("nada, exclui") << "I02" << nada << true << nada << "";
        QTest::newRow("status, grava") << "I03" << QStringList{"status", "02-PROPOSTA COM PENDÊNCIA"} << false
                                       << QStringList{"status_prop"} << proposta;
        QTest::newRow("finalizada com parcelas, grava")
            << "I04" << QStringList{"status", "06-PROCESSO FINALIZADO"} << false
            << QStringList{"efetivacao", "status_prop"} << proposta;
        QTest::newRow("valor, grava") << "I05" << QStringList{"valor", "1.234,56"} << false
                                      << QStringList{"vlrcomissionado"} << proposta;
        QTest::newRow("valor, exclui") << "I06" << QStringList{"valor", "1.234,56"} << true
                                       << QStringList{"vlrcomissionado"} << proposta;
        QTest::newRow("taxa, grava") << "I07"
                                     << QStringList{"taxa", "32,50", "20,00", "10,00", "0,00", "5,00"}
                                     << false << QStringList{"com1"} << proposta;
        QTest::newRow("tipo, grava") << "I08" << QStringList{"tipo", "05"} << false << QStringList{"tipo"}
                                     << proposta;
        QTest::newRow("segurado, grava") << "I09" << QStringList{"segurado", "9832320000"} << false << nada
                                         << QStringLiteral("O segurado SEGURADO I09");
        QTest::newRow("excluída, grava") << "I10" << QStringList{"exclui"} << false << nada << proposta;
        QTest::newRow("excluída, exclui") << "I11" << QStringList{"exclui"} << true << nada << proposta;
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, numero);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, mudadas);
        QFETCH(QString, recusa);
        const int codigo = proposta(numero);
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        QCOMPARE(f->edproposta->text(), numero);

        const QStringList antes = seguro(codigo);
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(codigo)};
            op << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (!outra.contains(QStringLiteral("exclui")))
            QCOMPARE(mudadasInd(antes, seguro(codigo)), mudadas);
        if (numero == QLatin1String("I04"))
            QVERIFY(!parcelas(numero).isEmpty());
        const QStringList daOutra = retrato(codigo, numero);

        if (exclui) {
            roteiro.responde(Mensagens::Sim);
            f->btexcluir->click();
        } else {
            gravaReembolso(*f, QStringLiteral("7"));
        }
        const bool excluida = outra.value(0) == QLatin1String("exclui");
        if (!recusa.isEmpty()) {
            QCOMPARE(roteiro.ultimoTexto(),
                     excluida ? recusa.arg(numero) + QStringLiteral(" foi excluída em outra estação.")
                     : recusa.startsWith(QLatin1String("A proposta"))
                         ? recusa.arg(numero) +
                               QStringLiteral(" foi alterada em outra estação: consulte-a de novo.")
                         : recusa + QStringLiteral(" foi alterado em outra estação: consulte-o de novo."));
            QCOMPARE(retrato(codigo, numero), daOutra);
            // The screen shows the proposal as stored now, browsing, nothing typed kept (nothing when it is
            // gone); its next save, or deletion, is written over the other station's work.
            QVERIFY(!f->modo()->emEdicao());
            if (excluida) {
                QCOMPARE(f->codigoAtual(), 0);
                QVERIFY(f->edproposta->text().isEmpty());
                return;
            }
            QCOMPARE(f->codigoAtual(), codigo);
            QCOMPARE(f->edreembolso->text(),
                     Sql::valor(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo})
                         .toString());
            if (outra.value(0) == QLatin1String("status"))
                QCOMPARE(f->cbstatus->currentText(), outra.at(1));
            roteiro.limpa();
            const QStringList antesDaTela = seguro(codigo);
            if (exclui) {
                roteiro.responde(Mensagens::Sim);
                f->btexcluir->click();
                QCOMPARE(roteiro.quantidade(), 1);
                QVERIFY(seguro(codigo).isEmpty());
                return;
            }
            gravaReembolso(*f, QStringLiteral("7"));
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 7);
            for (const QString& coluna : mudadas) {
                // The type is what the save makes of the administrator the panel shows.
                if (coluna == QLatin1String("tipo"))
                    continue;
                const auto valor = [&](const QStringList& linha) {
                    return linha.filter(QRegularExpression(QStringLiteral("^%1=").arg(coluna)));
                };
                QCOMPARE(valor(seguro(codigo)), valor(antesDaTela));
            }
            return;
        }
        QCOMPARE(roteiro.quantidade(), exclui ? 1 : 0);
        if (exclui) {
            QVERIFY(seguro(codigo).isEmpty());
            return;
        }
        QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 7);
        // The screen's own save is no other station's: its next one is written too.
        gravaReembolso(*f, QStringLiteral("8"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 8);
    }

    // The screen's own type switch (F3 of the search list) of the loaded proposal is no other station's:
    // the panel shows the proposal without its administrator, and its next save is written and keeps
    // the switch.
    void trocaDeTipoDaPropriaTela() {
        const int codigo = proposta(QStringLiteral("I20"), true);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT tipo FROM seguros WHERE codigo = ?"), {codigo}).toString(),
                 QStringLiteral("05"));
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, QStringLiteral("I20"));
        QCOMPARE(f->cbadministradora->currentText(), QStringLiteral("ADM BENEFICIOS"));
        roteiro.respondeTexto(QStringLiteral("02"));
        f->TrocaTipo();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(f->cbadministradora->currentText(), QString());
        gravaReembolso(*f, QStringLiteral("7"));
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 7);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT tipo FROM seguros WHERE codigo = ?"), {codigo}).toString(),
                 QStringLiteral("02"));
        QCOMPARE(conta(QStringLiteral("SELECT COALESCE(administradora, 0) FROM seguros WHERE codigo = ?"),
                       {codigo}),
                 0);
    }

    // The type switch (F3) of a listed proposal that another station switched or saved since the list
    // showed it: refused naming the proposal, nothing written (the other station's type and administrator
    // stay); the list then shows it as stored. With nothing done elsewhere it is written.
    void trocaDeTipoDaLinhaListada_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("outra");
        QTest::newRow("nada") << "I30" << QStringList();
        QTest::newRow("tipo trocado") << "I31" << QStringList{"tipo", "05"};
        QTest::newRow("status") << "I32" << QStringList{"status", "02-PROPOSTA COM PENDÊNCIA"};
    }
    void trocaDeTipoDaLinhaListada() {
        QFETCH(QString, numero);
        QFETCH(QStringList, outra);
        // An adhesion switched to individual; an individual one, which another station switches to adhesion.
        const int codigo = proposta(numero, outra.isEmpty());
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        if (!outra.isEmpty())
            QCOMPARE(
                EstacaoDeTeste::executa(QStringList{outra.first(), QString::number(codigo)} + outra.mid(1)),
                0);
        const QStringList daOutra = seguro(codigo);
        roteiro.respondeTexto(QStringLiteral("02"));
        f->TrocaTipo();
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT CONCAT(tipo, COALESCE(administradora, '-')) FROM seguros "
                                          "WHERE codigo = ?"),
                           {codigo})
                    .toString(),
                QStringLiteral("02-"));
            return;
        }
        QCOMPARE(
            roteiro.ultimoTexto(),
            QStringLiteral("A proposta %1 foi alterada em outra estação: consulte-a de novo.").arg(numero));
        QCOMPARE(seguro(codigo), daOutra);
        QCOMPARE(f->seguros()->valor(LinhaAtual(f->DBGrid1), QStringLiteral("status_prop")).toString(),
                 Sql::valor(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {codigo})
                     .toString());
    }

    // The "Terceiro(s)" panel: the dependant loaded on it, then saved on the other station with another
    // relationship, then saved on the screen (another mother's name): refused naming the dependant as
    // loaded, nothing written. With nothing done on the other station, the panel's save is written, and
    // so is its next one.
    void terceiroCarregadoAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("outra");
        QTest::newRow("nada") << "T01" << false;
        QTest::newRow("parentesco mudado") << "T02" << true;
    }
    void terceiroCarregadoAntesDaOutraEstacao() {
        QFETCH(QString, numero);
        QFETCH(bool, outra);
        const int codigo = proposta(numero);
        const int terceiro = conta(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome = ?"),
                                   {QStringLiteral("TERCEIRO ") + numero});
        RoteiroTeste roteiro;
        auto f = telaNoTerceiro(m_ctx, numero);
        QCOMPARE(f->terceiroAtual(), terceiro);
        if (outra)
            QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("terceiro"), QString::number(codigo),
                                              QString::number(terceiro), QStringLiteral("ENTEADA")}),
                     0);
        const QStringList daOutra = retrato(codigo, numero);
        const auto grava = [&](const QString& mae) {
            f->AlterarTerceiro();
            f->edmaeT->setText(mae);
            f->GravarTerceiro();
        };
        grava(QStringLiteral("MARIA"));
        const QString mae = QStringLiteral("SELECT mae FROM seguros_clientes WHERE codigo = ?");
        if (outra) {
            QCOMPARE(
                roteiro.ultimoTexto(),
                QStringLiteral("O terceiro TERCEIRO T02 foi alterado em outra estação: consulte-o de novo."));
            QCOMPARE(retrato(codigo, numero), daOutra);
            // The panel shows the dependant as stored now, browsing, the typed mother's name gone; its next
            // save is written and keeps the other station's relationship.
            QVERIFY(f->modoTerceiro() == TFrmPlanoSaudeInd::ModoTerceiro::Consulta);
            QCOMPARE(f->terceiroAtual(), terceiro);
            QCOMPARE(f->edparentesco->text(), QStringLiteral("ENTEADA"));
            QVERIFY(f->edmaeT->text() != QStringLiteral("MARIA"));
            roteiro.limpa();
            grava(QStringLiteral("MARTA"));
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(Sql::valor(mae, {terceiro}).toString(), QStringLiteral("MARTA"));
            QCOMPARE(Sql::valor(QStringLiteral("SELECT parentesco FROM seguros_clientes WHERE codigo = ?"),
                                {terceiro})
                         .toString(),
                     QStringLiteral("ENTEADA"));
            return;
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor(mae, {terceiro}).toString(), QStringLiteral("MARIA"));
        grava(QStringLiteral("MARTA"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor(mae, {terceiro}).toString(), QStringLiteral("MARTA"));
    }

    // The "Terceiro(s)" panel after another station (the mariadb client) removed the dependant listed from
    // the proposal (Alterar + Gravar), or deleted the proposal (a new dependant): refused naming what is
    // gone, nothing written, the window showing what is stored (browsing, the dependant no longer
    // listed). With nothing done on the other station, the panel's save is written.
    void terceiroDeRegistroExcluido_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("alterar: nada") << "T41" << false << false;
        QTest::newRow("alterar: retirado da proposta") << "T42" << false << true;
        QTest::newRow("novo: nada") << "T43" << true << false;
        QTest::newRow("novo: proposta excluída") << "T44" << true << true;
    }
    void terceiroDeRegistroExcluido() {
        QFETCH(QString, numero);
        QFETCH(bool, novo);
        QFETCH(bool, exclui);
        const int codigo = proposta(numero);
        const int terceiro = conta(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome = ?"),
                                   {QStringLiteral("TERCEIRO ") + numero});
        RoteiroTeste roteiro;
        auto f = telaNoTerceiro(m_ctx, numero);
        if (novo) {
            f->NovoTerceiro();
            f->medtnascT->setText(QStringLiteral("04/03/2012"));
            f->ednomeT->setText(QStringLiteral("NOVO ") + numero);
            f->cbsexoT->setCurrentIndex(f->cbsexoT->findText(QStringLiteral("MASCULINO")));
            f->edmaeT->setText(QStringLiteral("MAE"));
            f->edparentesco->setText(QStringLiteral("FILHO"));
        } else {
            f->AlterarTerceiro();
            f->edmaeT->setText(QStringLiteral("MARIA"));
        }
        const QString banco = TestSupport::nomeBanco();
        if (exclui)
            QCOMPARE(TestSupport::executaCliente(
                         novo ? QStringLiteral("DELETE FROM %1.seguros_idterceiros WHERE seguro = %2; "
                                               "DELETE FROM %1.seguros WHERE codigo = %2")
                                    .arg(banco)
                                    .arg(codigo)
                              : QStringLiteral("DELETE FROM %1.seguros_idterceiros WHERE seguro = %2")
                                    .arg(banco)
                                    .arg(codigo)),
                     0);
        const QStringList antes = retrato(codigo, numero);
        const auto novos = [&] {
            return conta(QStringLiteral("SELECT COUNT(*) FROM seguros_clientes WHERE nome = ?"),
                         {QStringLiteral("NOVO ") + numero});
        };
        f->GravarTerceiro();
        if (!exclui) {
            QCOMPARE(roteiro.quantidade(), 0);
            if (novo)
                QCOMPARE(novos(), 1);
            else
                QCOMPARE(Sql::valor(QStringLiteral("SELECT mae FROM seguros_clientes WHERE codigo = ?"),
                                    {terceiro})
                             .toString(),
                         QStringLiteral("MARIA"));
            return;
        }
        QCOMPARE(
            roteiro.textos(),
            QStringList{
                // The proposal named as the panel shows it ("Proposta:"), not by its internal code.
                novo
                    ? QStringLiteral("Proposta %1 não cadastrada: foi excluída em outra estação.").arg(numero)
                    : QStringLiteral("O terceiro TERCEIRO %1 foi excluído em outra estação.").arg(numero)});
        QCOMPARE(retrato(codigo, numero), antes);
        QCOMPARE(novos(), 0);
        QVERIFY(f->modoTerceiro() == TFrmPlanoSaudeInd::ModoTerceiro::Consulta);
        QCOMPARE(f->terceiros()->rowCount(), 0);
        QCOMPARE(f->terceiroAtual(), 0);
    }

    // A new dependant of the "Terceiro(s)" panel while another station deletes the proposal: the link is
    // written only while the proposal is there. The dependant's station has read the proposal and waits
    // (the test holds the lock of the dependant's CPF) while the other station deletes it; let go, no link
    // is left naming a proposal that is gone, and the deletion is done. Alone, the dependant is linked.
    void terceiroDePropostaExcluida_data() {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("sozinho") << false;
        QTest::newRow("proposta excluída") << true;
    }
    void terceiroDePropostaExcluida() {
        QFETCH(bool, exclui);
        const QString numero = exclui ? QStringLiteral("T31") : QStringLiteral("T30");
        const int codigo = proposta(numero);
        const QString cpf = cpfInd(exclui ? QStringLiteral("222555031") : QStringLiteral("222555030"));
        const QString nome = QStringLiteral("DEPENDENTE ") + numero;
        const QString programa = QCoreApplication::applicationFilePath();
        QProcess inclui, exclusao;
        {
            Transacao t;
            Sql::travaAteFimDaTransacao(QStringLiteral("pessoa:") + ChaveTrava(cpf));
            inclui.start(programa, {QStringLiteral("--estacao"), QStringLiteral("novoterceiro"),
                                    QString::number(codigo), cpf, nome});
            QVERIFY(esperaTravaNomeadaInd());
            if (exclui) {
                exclusao.start(programa, {QStringLiteral("--estacao"), QStringLiteral("exclui"),
                                          QString::number(codigo)});
                QVERIFY(terminaOuEsperaLinhaInd(exclusao));
            }
        } // the CPF's lock let go
        const auto terminou = [](QProcess& p) {
            return (p.state() == QProcess::NotRunning || p.waitForFinished(120000)) &&
                   p.exitStatus() == QProcess::NormalExit;
        };
        QVERIFY(terminou(inclui));
        QCOMPARE(inclui.exitCode(), 0);
        if (exclui) {
            QVERIFY(terminou(exclusao));
            QCOMPARE(exclusao.exitCode(), 0);
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros I WHERE NOT EXISTS "
                                      "(SELECT 1 FROM seguros S WHERE S.codigo = I.seguro)")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {codigo}),
                 exclui ? 0 : 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros I JOIN seguros_clientes C "
                                      "ON C.codigo = I.terceiro WHERE I.seguro = ? AND C.nome = ?"),
                       {codigo, nome}),
                 exclui ? 0 : 1);
    }

    // F11 of "Controle de Propostas" (the numbers handed over whose proposal exists are written off) while
    // another station spoils one of them (F12) after the batch read them: the spoiled number stays spoiled,
    // and the batch counts and audits only what it wrote off. A connection of the test holds the proposals'
    // table, so that the batch, having read the numbers, waits there while the other station spoils one.
    void baixaDasCadastradasComRasura() {
        Sql::executa(QStringLiteral("DELETE FROM control_propostas"));
        Sql::executa(QStringLiteral("DELETE FROM rastro"));
        QList<int> codigos;
        for (const char* numero : {"501", "502"}) {
            Sql::executa(QStringLiteral("INSERT INTO seguros (tipo, segurado, operador, produto, proposta, "
                                        "seguradora, vendedor, status_prop, producao, empresa) VALUES "
                                        "('02', 0, 'ANA', 202, ?, 2, 7, 1, '2024-01-10', 1)"),
                         {QLatin1String(numero)});
            Sql::executa(QStringLiteral("INSERT INTO control_propostas (data, hora, vendedor, seguradora, "
                                        "numero, status) VALUES (CURDATE(), '08:00', 7, 2, ?, 'E')"),
                         {QLatin1String(numero)});
            codigos << int(Sql::ultimoId());
        }
        OutraEstacao retem;
        retem.executa(QStringLiteral("LOCK TABLES seguros WRITE"));
        QProcess baixa;
        baixa.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--estacao"), QStringLiteral("baixa")});
        const bool esperou = esperaTabelaInd();
        // F12 on the other station: the spoil and its audit row.
        QSqlQuery listada =
            Sql::executa(QStringLiteral("SELECT * FROM control_propostas WHERE codigo = ?"), {codigos.at(1)});
        QVERIFY(listada.next());
        ControlePropostas::rasura(QStringLiteral("OUTRA"), ControlePropostas::linhaListada(listada.record()),
                                  QStringLiteral("JOAO - BRADESCO"));
        retem.executa(QStringLiteral("UNLOCK TABLES"));
        QVERIFY(esperou);
        QVERIFY(baixa.waitForFinished(120000) && baixa.exitStatus() == QProcess::NormalExit);
        QCOMPARE(baixa.exitCode(), 0);
        QCOMPARE(baixa.readAllStandardOutput().trimmed(), QByteArray("1"));
        QCOMPARE(
            linhasInd(QStringLiteral("SELECT numero, status FROM control_propostas ORDER BY codigo"), {}),
            (QStringList{"numero=501", "status=B", "numero=502", "status=R"}));
        QCOMPARE(linhasInd(QStringLiteral("SELECT historico FROM rastro WHERE operacao = 'B'"), {}),
                 QStringList{"historico=Proposta Nº 501"});
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoInd, [](int n, char** a) {
        TstPropostaIndEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_propostaindestacoes.moc"

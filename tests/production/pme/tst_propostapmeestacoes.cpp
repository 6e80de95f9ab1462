#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/ComissoesSeguro.h"
#include "data/ChaveTrava.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "production/pme/PesquisaPropostaPme.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/core/CarregaPropostaPme.h"
#include "production/pme/core/ContratosPme.h"
#include "production/pme/core/ExcluiPropostaPme.h"
#include "production/pme/core/GravaPropostaPme.h"
#include "production/pme/core/ImportaVidasPme.h"
#include "production/pme/core/PropostaCarregada.h"
#include "production/pme/core/VidasPme.h"
#include "ui/ConvencoesDados.h"
#include "ui/ConvencoesModo.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <stdexcept>

// The company proposal screen beside another station: a proposal loaded on the screen (with its company,
// and the titulars and dependants of its lives' panels) is written back or deleted only while it is still
// as loaded. The other station is a process of its own (this executable started with "--estacao"), with
// its own connection, doing what its own screens' cores do.
namespace {

const QString kStatusPendencia = QStringLiteral("02-PROPOSTA COM PENDÊNCIA");

// The other station, one operation on proposal CODIGO:
//   status CODIGO                  loaded and saved with the status "02-PROPOSTA COM PENDÊNCIA"
//   premio CODIGO CENTAVOS         loaded and saved with another commissioned value, nothing else
//   taxa CODIGO COM1               the commission rates form: the first rate changed, the others kept
//   cancela CODIGO                 F3 of the search grid: cancelled from 15/03/2024
//   parcelas CODIGO APOLICE        F5 of the search grid: the installments of that policy
//   empresa CODIGO FONE            loaded and saved with another second phone of its company
//   exclui CODIGO                  deleted
//   titular CODIGO PESSOA RG       the titular's panel: the person saved with another RG
//   carencia CODIGO PESSOA         the titular's panel: its link saved with carência "SIM"
//   dependente CODIGO TITULAR PESSOA PESO   the dependants' panel: the person saved with another weight
//   conjuga CODIGO TITULAR PESSOA  F12 "Conjugar Terceiro" of the titulars' list: PESSOA becomes a
//                                  dependant of TITULAR (exit code 3 when the link was there already)
//   vidas CODIGO ARQUIVO           F11 of the contracts grid: the lives of the workbook ARQUIVO (layout A)
//                                  imported into the contract
int estacaoPme(const QStringList& a) {
    ContextoSessao sessao;
    sessao.defineUsuario(QStringLiteral("OUTRA"));
    sessao.defineFilial(1, QStringLiteral("MATRIZ"));
    const QString op = a.value(0);
    const int codigo = a.value(1).toInt();
    const auto grava = [&](const std::function<void(PropostaPme&)>& muda) {
        PropostaPme p = *CarregaPropostaPme(codigo);
        muda(p);
        const ResultadoGravacaoPme r = GravaPropostaPme(p, ModoGravacaoPme::Alteracao, sessao);
        if (!r.gravado)
            throw std::runtime_error(r.mensagem.toStdString());
    };
    const auto titular = [&](const std::function<void(PessoaVida&, VinculoVida&)>& muda) {
        const int pessoa = a.value(2).toInt();
        PessoaVida p = *CarregaPessoaVida(pessoa);
        VinculoVida v = *VinculoTitular(codigo, pessoa);
        muda(p, v);
        GravaTitularPme(codigo, p, v, false, sessao);
    };
    try {
        if (op == QLatin1String("status")) {
            grava([](PropostaPme& p) { p.status = kStatusPendencia; });
        } else if (op == QLatin1String("premio")) {
            grava([&](PropostaPme& p) { p.vlrComissionado = Dinheiro::centavos(a.value(2).toLongLong()); });
        } else if (op == QLatin1String("taxa")) {
            AlteraComissoesSeguro(codigo, {a.value(2), QStringLiteral("9,00"), QStringLiteral("8,00"),
                                           QStringLiteral("7,00"), QStringLiteral("5,00")});
        } else if (op == QLatin1String("cancela")) {
            CancelaContratoPme(codigo, QDate(2024, 3, 15), QStringLiteral("15/03/2024"), sessao,
                               PropostaGravada(codigo));
        } else if (op == QLatin1String("parcelas")) {
            AtualizaParcelasPme(a.value(2), sessao.usuario());
        } else if (op == QLatin1String("empresa")) {
            grava([&](PropostaPme& p) { p.fone2 = a.value(2); });
        } else if (op == QLatin1String("exclui")) {
            if (ExcluiPropostaPme(codigo, sessao, CarregaPropostaPme(codigo)->carregada) !=
                SituacaoExclusaoPme::Permitida)
                return 1;
        } else if (op == QLatin1String("titular")) {
            titular([&](PessoaVida& p, VinculoVida&) { p.rg = a.value(3); });
        } else if (op == QLatin1String("carencia")) {
            titular([](PessoaVida&, VinculoVida& v) {
                v.carencia = QStringLiteral("SIM");
                v.convenio = QStringLiteral("outra");
            });
        } else if (op == QLatin1String("conjuga")) {
            const ResultadoVida r = ConjugaTerceiroPme(codigo, a.value(2), a.value(3).toInt());
            if (r.recusa == QStringLiteral("Dependente já Vinculado ao Titular"))
                return 3;
            if (!r.recusa.isEmpty())
                throw std::runtime_error(r.recusa.toStdString());
        } else if (op == QLatin1String("vidas")) {
            PlanilhaLeitura planilha;
            if (!planilha.abre(a.value(2)))
                throw std::runtime_error(planilha.erro().toStdString());
            ImportacaoVidasPme importacao;
            importacao.contrato = codigo;
            importacao.layout = *LayoutVidasDaSeguradora(3);
            for (int l = importacao.layout.primeiraLinha;
                 !planilha.cellText(l, importacao.layout.colunaChave).isEmpty(); ++l)
                ImportaLinhaVidasPme(importacao, planilha, l);
        } else if (op == QLatin1String("dependente")) {
            PessoaVida p = *CarregaPessoaVida(a.value(3).toInt());
            p.peso = a.value(4);
            GravaTerceiroPme(codigo, a.value(2).toInt(), p, VinculoVida{QStringLiteral("NÃO"), QString()},
                             false, QStringLiteral("EMPRESA"), sessao);
        } else {
            return 1;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Waits until `quantas` stations of this database are held: waiting for a table a connection of the test
// holds, or for a named lock; false after a minute. (The server's list of sessions is read as it is; its
// list of InnoDB transactions is refreshed only when nobody asked for it a tenth of a second, which tests
// polling it at once can keep old.)
bool esperaParadasPme(int quantas) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (conta(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                 "AND STATE IN ('Waiting for table metadata lock', 'User lock')")) >= quantas)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Waits until the station `p` has ended or waits for a row lock another holds; false after a minute.
bool terminaOuEsperaLinhaPme(QProcess& p) {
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

// Every column of a row, "coluna=valor", in the table's order; empty when there is none.
QStringList linhaPme(const QString& sql, const QVariantList& chave) {
    QSqlQuery q = Sql::executa(sql, chave);
    QStringList l;
    while (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            l << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
    }
    return l;
}

// A CPF with its check digits, from its first nine digits.
QString cpfPme(const QString& nove) {
    QString c = nove;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += c.at(i).digitValue() * (n + 1 - i);
        c += QString::number(soma * 10 % 11 % 10);
    }
    return c;
}

// The columns whose value differs between two rows of linhaPme.
QStringList mudadasPme(const QStringList& antes, const QStringList& depois) {
    QStringList m;
    for (int i = 0; i < std::min(antes.size(), depois.size()); ++i)
        if (antes.at(i) != depois.at(i))
            m << antes.at(i).section(QLatin1Char('='), 0, 0);
    return m;
}

} // namespace

class TstPropostaPmeEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_sequencia = 0;

    // A stored proposal of a company of its own, saved once more as the screen saves it (so that what the
    // other station's save writes is only what it changed); with a policy and an effective date when
    // `apolice`, its installments removed again.
    int proposta(const QString& numero, bool apolice = false) {
        ++m_sequencia;
        PropostaPme p;
        p.cnpj = QStringLiteral("11222333%1").arg(m_sequencia, 6, 10, QLatin1Char('0'));
        p.nome = QStringLiteral("EMPRESA %1 LTDA").arg(numero);
        p.fantasia = QStringLiteral("EMPRESA");
        p.endereco = QStringLiteral("RUA DAS FLORES, 10");
        p.bairro = QStringLiteral("CENTRO");
        p.cep = QStringLiteral("65000000");
        p.cidade = QStringLiteral("RAV IRUZ");
        p.estado = QStringLiteral("MA");
        p.fone1 = QStringLiteral("98999990000");
        p.fone2 = QStringLiteral("9833330000");
        p.contato = QStringLiteral("MARCOS");
        p.seguradora = QStringLiteral("BRADESCO");
        p.produto = QStringLiteral("PME MASTER");
        p.rede = QStringLiteral("HOSPITALAR");
        p.proposta = numero;
        p.producao = QDate(2024, 1, 15);
        p.vendedor = QStringLiteral("JOAO");
        p.status = QStringLiteral("01-AGUARDANDO RETORNO PROCESSO");
        p.regiao = QStringLiteral("CAPITAL");
        p.acomodacao = QStringLiteral("APARTAMENTO");
        p.vidas = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
        p.vlrComissionado = Dinheiro::centavos(100000);
        p.vencto1a = QDate(2024, 1, 31);
        p.valor1a = Dinheiro::centavos(95050);
        p.vlrParcelas = Dinheiro::centavos(90025);
        p.canalVenda = QStringLiteral("INDICAÇÃO");
        p.origemVenda = QStringLiteral("CORRETORA");
        p.filial = 1;
        p.filialNome = QStringLiteral("MATRIZ");
        if (apolice) {
            p.apolice = QStringLiteral("AP") + numero;
            p.efetivacao = QDate(2024, 2, 1);
        }
        ResultadoGravacaoPme r = GravaPropostaPme(p, ModoGravacaoPme::Novo, m_ctx);
        if (!r.gravado)
            qFatal("proposta não gravada: %s", qPrintable(r.mensagem));
        p.codigo = r.codigo;
        r = GravaPropostaPme(p, ModoGravacaoPme::Alteracao, m_ctx);
        if (!r.gravado)
            qFatal("proposta não gravada: %s", qPrintable(r.mensagem));
        Sql::executa(QStringLiteral("DELETE FROM docreceber WHERE doc = ?"), {numero});
        return p.codigo;
    }

    // The form over a search by proposal number, with that proposal loaded.
    static std::unique_ptr<TFrmPlanoSaudeEmp> tela(ContextoSessao& ctx, const QString& numero) {
        auto f = abreAtivo<TFrmPlanoSaudeEmp>(nullptr, ctx);
        f->rbProposta->setChecked(true);
        f->edpesquisa->setText(numero);
        f->PesquisaSeguro();
        if (f->seguros()->rowCount() != 1)
            qFatal("proposta %s não listada", qPrintable(numero));
        PosicionaLinha(f->DBGrid1, 0);
        f->DBGrid1DblClick();
        return f;
    }

    static void gravaReembolso(TFrmPlanoSaudeEmp& f, const QString& reembolso) {
        f.btalterar->click();
        f.edreembolso->setText(reembolso);
        f.btgravar->click();
    }

    static QStringList seguro(int codigo) {
        return linhaPme(QStringLiteral("SELECT * FROM seguros WHERE codigo = ?"), {codigo});
    }

    // What the proposal's save or deletion may write, as stored: the proposal, its company, its history,
    // its installments, its producer-account entries and the audit rows.
    static QStringList retrato(int codigo, const QString& numero) {
        QStringList r = seguro(codigo);
        r << linhaPme(QStringLiteral("SELECT * FROM seguros_clientes WHERE nome = ?"),
                      {QStringLiteral("EMPRESA %1 LTDA").arg(numero)});
        r << linhaPme(QStringLiteral("SELECT COUNT(*) FROM historico_seguros WHERE seguro = ?"), {codigo});
        r << parcelas(numero);
        r << linhaPme(QStringLiteral("SELECT COUNT(*) FROM rastro"), {});
        return r;
    }

    static QStringList parcelas(const QString& numero) {
        return linhaPme(QStringLiteral("SELECT * FROM docreceber WHERE doc = ? ORDER BY parc"), {numero});
    }

    // A person of the lives' panels, every field the titular's panel needs filled.
    static int pessoa(const QString& cpf, const QString& nome) {
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_clientes (cnpj_cpf, nome, endereco, bairro, cep, cidade, "
                           "estado, email, sexo, dtnasc, nacionalidade, rg, emissaorg, orgaorg, EstCivil, "
                           "profissao, Aposentado, TempoServico, Invalidez, mae, peso, altura, parentesco) "
                           "VALUES (?, ?, 'RUA C, 3', 'CENTRO', '65000000', 'RAV IRUZ', 'MA', 'p@q.com', "
                           "'M', '1980-05-10', 'BRA', '1234567', '2000-01-10', 'SSP', 'C', 'PEDREIRO', "
                           "'N', 'N', 'N', 'MARIA DAS DORES', '80', '1,75', 'FILHO')"),
            {cpf, nome});
        return int(Sql::ultimoId());
    }

    // The titular "TITULAR <numero>" of contract `contrato` (the one proposta() made last), without
    // dependants.
    int titularDe(int contrato, const QString& numero) {
        const int titular =
            pessoa(cpfPme(QStringLiteral("529982%1").arg(m_sequencia, 3, 10, QLatin1Char('0'))),
                   QStringLiteral("TITULAR ") + numero);
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia, convenio) "
                           "VALUES (?, ?, 'P', 'N', '')"),
            {contrato, titular});
        return titular;
    }

    static QStringList vida(int contrato, int pessoa) {
        QStringList l = linhaPme(QStringLiteral("SELECT * FROM seguros_clientes WHERE codigo = ?"), {pessoa});
        l << linhaPme(QStringLiteral("SELECT * FROM seguros_idclientes WHERE seguro = ? AND favorecido = ?"),
                      {contrato, pessoa});
        l << linhaPme(QStringLiteral("SELECT * FROM seguros_idterceiros WHERE seguro = ? AND terceiro = ?"),
                      {contrato, pessoa});
        return l;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
        const QStringList fixture = {
            "UPDATE parametros SET ContaBanco = '341'",
            "INSERT INTO clientes (codigo, nome, fantasia, taxaPME) VALUES (2, 'BRADESCO SAUDE S/A', "
            "'BRADESCO', 5)",
            "INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES (102, 'PME MASTER', 'S', "
            "'01', 2)",
            "INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) VALUES "
            "(7, 'F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')",
            "INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1, com2, com3, com4, "
            "com5, com6, "
            "com7, com8) VALUES (2, 7, 1, 102, 10, 9, 8, 7, 6, 5, 4, 3)",
            "INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')",
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')",
            "INSERT INTO usuarios (codigo, nome, senha, pme, posvenda) VALUES (1, 'ANA', 'x', '5', '1'), "
            "(2, 'OUTRA', 'x', '5', '1')",
            "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S'), (2, 1, 'S')",
        };
        for (const QString& s : fixture)
            Sql::executa(s);
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A proposal loaded on the screen, then changed, cancelled, given its installments or deleted on the
    // other station, then saved (its reimbursement changed) or deleted on the screen: refused with nothing
    // written, the other station's work as it left it. `mudadas` are the proposal's columns the other
    // station changed (its company's change leaves them all, a change of the premium or of a rate only
    // that money column). Installments written by the other station change nothing the screen writes
    // back: the save is written and leaves them as they are. With nothing done on the other station, the
    // screen's save is written, and so is its next one.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("apolice");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QStringList>("mudadas");
        QTest::addColumn<QString>("recusa"); // "" written, else the record named in the refusal
        const QString proposta = QStringLiteral("A proposta %1");
        const QStringList nada;
        QTest::newRow("nada, grava") << "E01" << false << nada << false << nada << "";
        QTest::newRow("nada, exclui") << "E02" << false << nada << true << nada << "";
        QTest::newRow("status, grava")
            << "E03" << false << QStringList{"status"} << false << QStringList{"status_prop"} << proposta;
        QTest::newRow("status, exclui")
            << "E04" << false << QStringList{"status"} << true << QStringList{"status_prop"} << proposta;
        QTest::newRow("prêmio, grava") << "E05" << false << QStringList{"premio", "123456"} << false
                                       << QStringList{"vlrcomissionado"} << proposta;
        QTest::newRow("taxa, grava") << "E06" << false << QStringList{"taxa", "12,50"} << false
                                     << QStringList{"com1"} << proposta;
        QTest::newRow("taxa, exclui")
            << "E07" << false << QStringList{"taxa", "12,50"} << true << QStringList{"com1"} << proposta;
        QTest::newRow("cancelada, grava") << "E08" << false << QStringList{"cancela"} << false
                                          << QStringList{"dtcancel", "status_prop"} << proposta;
        QTest::newRow("empresa, grava") << "E09" << false << QStringList{"empresa", "9832320000"} << false
                                        << nada << QStringLiteral("O estipulante EMPRESA E09 LTDA");
        QTest::newRow("parcelas, grava")
            << "E10" << true << QStringList{"parcelas", "APE10"} << false << nada << "";
        QTest::newRow("excluída, grava")
            << "E11" << false << QStringList{"exclui"} << false << nada << proposta;
        QTest::newRow("excluída, exclui")
            << "E12" << false << QStringList{"exclui"} << true << nada << proposta;
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, numero);
        QFETCH(bool, apolice);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QStringList, mudadas);
        QFETCH(QString, recusa);
        const int codigo = proposta(numero, apolice);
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
            QCOMPARE(mudadasPme(antes, seguro(codigo)), mudadas);
        const QStringList daOutra = retrato(codigo, numero);
        const QStringList parcelasDaOutra = parcelas(numero);
        if (outra.value(0) == QLatin1String("parcelas"))
            QVERIFY(!parcelasDaOutra.isEmpty());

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
                QCOMPARE(f->cbstatus->currentText(), kStatusPendencia);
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
        QCOMPARE(parcelas(numero), parcelasDaOutra);
        // The screen's own save is no other station's: its next one is written too.
        gravaReembolso(*f, QStringLiteral("8"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 8);
    }

    // The screen's own cancellation (F3) of the loaded contract is no other station's: the panel shows
    // the contract as cancelled, and its next save is written and keeps the cancellation.
    void cancelamentoDaPropriaTela() {
        const int codigo = proposta(QStringLiteral("E20"));
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, QStringLiteral("E20"));
        roteiro.respondeTexto(QStringLiteral("15/03/2024"));
        f->DBGrid1F3();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {codigo}), 8);
        QCOMPARE(f->cbstatus->currentText(), QStringLiteral("08-PROPOSTA CANCELADA"));
        gravaReembolso(*f, QStringLiteral("7"));
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT reembolso FROM seguros WHERE codigo = ?"), {codigo}), 7);
        QCOMPARE(conta(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {codigo}), 8);
        QCOMPARE(
            Sql::valor(QStringLiteral("SELECT dtcancel FROM seguros WHERE codigo = ?"), {codigo}).toDate(),
            QDate(2024, 3, 15));
    }

    // The cancellation (F3) of a listed contract that another station cancelled or saved since the grid
    // showed it: refused naming the proposal, nothing written (the other station's cancellation date, its
    // installments and its status as it left them); the grid then shows the contract as stored. With
    // nothing done elsewhere it is written.
    // "Antecipar Comissão" credits the producer with what the screen shows: after the other station saved
    // another commissioned value, it is refused with the rule's wording and nothing is credited. With the
    // proposal as shown, the producer is credited the value shown, once: pressed again, the screen says
    // the contract has its entry already.
    void antecipacaoDaPropostaMostrada_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("mudada");
        QTest::newRow("proposta mostrada") << "E40" << false;
        QTest::newRow("valor comissionado mudado na outra estação") << "E41" << true;
    }
    void antecipacaoDaPropostaMostrada() {
        QFETCH(QString, numero);
        QFETCH(bool, mudada);
        const int codigo = proposta(numero);
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        QCOMPARE(f->edvlrcomissionado->text(), QStringLiteral("1.000,00"));
        if (mudada)
            QCOMPARE(EstacaoDeTeste::executa(
                         {QStringLiteral("premio"), QString::number(codigo), QStringLiteral("300000")}),
                     0);
        const QString credito = QStringLiteral(
            "SELECT CAST(ROUND(SUM(credito) * 100) AS SIGNED) FROM conta_produtor WHERE producao = ?");
        roteiro.responde(Mensagens::Sim);
        f->btcalcularClick();
        if (mudada) {
            QCOMPARE(roteiro.textos(),
                     (QStringList{
                         QStringLiteral("Confirma Liberação?"),
                         QStringLiteral("A proposta %1 foi alterada em outra estação: consulte-a de novo.")
                             .arg(numero)}));
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(*) FROM conta_produtor WHERE producao = ?"), {codigo}), 0);
            QCOMPARE(
                conta(QStringLiteral("SELECT ROUND(vlrcomissionado * 100) FROM seguros WHERE codigo = ?"),
                      {codigo}),
                300000);
            return;
        }
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Confirma Liberação?")});
        QCOMPARE(conta(credito, {codigo}), 100000);
        roteiro.limpa();
        roteiro.responde(Mensagens::Sim);
        f->btcalcularClick();
        QCOMPARE(roteiro.textos(),
                 (QStringList{QStringLiteral("Confirma Liberação?"),
                              QStringLiteral("A proposta %1 já tem lançamento na conta do produtor: nada foi "
                                             "antecipado.")
                                  .arg(numero)}));
        QCOMPARE(conta(credito, {codigo}), 100000);
    }

    void cancelamentoDaLinhaListada_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("outra");
        QTest::newRow("nada") << "E30" << QString();
        QTest::newRow("cancelado") << "E31"
                                   << "cancela";
        QTest::newRow("status") << "E32"
                                << "status";
    }
    void cancelamentoDaLinhaListada() {
        QFETCH(QString, numero);
        QFETCH(QString, outra);
        const int codigo = proposta(numero);
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        if (!outra.isEmpty())
            QCOMPARE(EstacaoDeTeste::executa({outra, QString::number(codigo)}), 0);
        const QStringList daOutra = retrato(codigo, numero);
        roteiro.respondeTexto(QStringLiteral("01/02/2024"));
        f->DBGrid1F3();
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(status_prop, ' ', dtcancel) FROM seguros "
                                               "WHERE codigo = ?"),
                                {codigo})
                         .toString(),
                     QStringLiteral("8 2024-02-01"));
            return;
        }
        QCOMPARE(
            roteiro.ultimoTexto(),
            QStringLiteral("A proposta %1 foi alterada em outra estação: consulte-a de novo.").arg(numero));
        QCOMPARE(retrato(codigo, numero), daOutra);
        QCOMPARE(f->seguros()->valor(LinhaAtual(f->DBGrid1), QStringLiteral("status_prop")).toString(),
                 Sql::valor(QStringLiteral("SELECT status_prop FROM seguros WHERE codigo = ?"), {codigo})
                     .toString());
    }

    // The lives' panels: a titular or a dependant loaded on its panel, then saved on the other station
    // (the person with another RG or weight, or the titular's link with another carência), then saved
    // on the screen: refused naming the person as loaded, nothing written, the other station's work as it
    // left it. With nothing done on the other station, the panel's save is written, and so is its next.
    void vidaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("dependente");
        QTest::addColumn<QStringList>("outra"); // the operation, its arguments after the person's
        QTest::addColumn<QString>("recusa");
        QTest::newRow("titular: nada") << "V01" << false << QStringList() << "";
        QTest::newRow("titular: RG mudado")
            << "V02" << false << QStringList{"titular", "7654321"} << "O titular TITULAR V02";
        QTest::newRow("titular: carência mudada")
            << "V03" << false << QStringList{"carencia"} << "O titular TITULAR V03";
        QTest::newRow("dependente: nada") << "V04" << true << QStringList() << "";
        QTest::newRow("dependente: peso mudado")
            << "V05" << true << QStringList{"dependente", "95"} << "O dependente DEPENDENTE V05";
    }
    void vidaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, numero);
        QFETCH(bool, dependente);
        QFETCH(QStringList, outra);
        QFETCH(QString, recusa);
        const int contrato = proposta(numero);
        const int titular = titularDe(contrato, numero);
        const int terceiro = pessoa(QString(), QStringLiteral("DEPENDENTE ") + numero);
        Sql::executa(
            QStringLiteral("INSERT INTO seguros_idterceiros (seguro, favorecido, terceiro, carencia, "
                           "convenio) VALUES (?, ?, ?, 'N', '')"),
            {contrato, titular, terceiro});
        const int vidaDaTela = dependente ? terceiro : titular;

        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        f->PageControl1->setCurrentWidget(f->TabSheet1);
        PosicionaLinha(f->DBGrid4, 0);
        f->DBGrid4CellClick();
        QCOMPARE(f->titularAtual(), titular);
        // The dependant's height, or the titular's profession, changed and saved; the dependant first
        // loaded from its row of the list (`carrega`), or else the one the panel shows.
        const auto gravaVida = [&](const QString& texto, bool carrega) {
            if (dependente) {
                PosicionaLinha(f->DBGrid2, 0);
                if (carrega)
                    f->DBGrid2CellClick();
                f->btAlterarTClick();
                f->edalturaT->setText(texto);
                f->btgravarTClick();
            } else {
                f->btAlterarPClick();
                f->edprofissao->setText(texto);
                f->btgravarPClick();
            }
        };
        if (!outra.isEmpty()) {
            QStringList op{outra.first(), QString::number(contrato)};
            if (dependente)
                op << QString::number(titular);
            op << QString::number(vidaDaTela) << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        const QStringList daOutra = vida(contrato, vidaDaTela);
        const QStringList textos =
            dependente ? QStringList{"1,80", "1,81"} : QStringList{"PINTOR", "ELETRICISTA"};
        gravaVida(textos.at(0), true);
        if (!recusa.isEmpty()) {
            QCOMPARE(roteiro.ultimoTexto(),
                     recusa + QStringLiteral(" foi alterado em outra estação: consulte-o de novo."));
            QCOMPARE(vida(contrato, vidaDaTela), daOutra);
            // The panel shows the life as stored now, browsing, what was typed gone; its next save (the
            // panel as it shows it) is written, the other station's work kept.
            QVERIFY(!f->modoTitular()->emEdicao());
            QVERIFY(!f->modoTerceiro()->emEdicao());
            if (outra.first() == QLatin1String("titular"))
                QCOMPARE(f->edrg->text(), outra.at(1));
            else if (outra.first() == QLatin1String("carencia"))
                QCOMPARE(f->cbcarenciaP->currentText(), QStringLiteral("SIM"));
            else
                QCOMPARE(f->edpesoT->text(), outra.at(1));
            QVERIFY(dependente ? f->edalturaT->text() != textos.at(0)
                               : f->edprofissao->text() != textos.at(0));
            roteiro.limpa();
            gravaVida(textos.at(1), false);
            QCOMPARE(roteiro.quantidade(), 0);
            const QStringList depois = vida(contrato, vidaDaTela);
            QCOMPARE(mudadasPme(daOutra, depois),
                     QStringList{QLatin1String(dependente ? "altura" : "profissao")});
            return;
        }
        QCOMPARE(roteiro.quantidade(), 0);
        const char* coluna = dependente ? "altura" : "profissao";
        QCOMPARE(
            Sql::valor(
                QStringLiteral("SELECT %1 FROM seguros_clientes WHERE codigo = ?").arg(QLatin1String(coluna)),
                {vidaDaTela})
                .toString(),
            textos.at(0));
        gravaVida(textos.at(1), false);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(
            Sql::valor(
                QStringLiteral("SELECT %1 FROM seguros_clientes WHERE codigo = ?").arg(QLatin1String(coluna)),
                {vidaDaTela})
                .toString(),
            textos.at(1));
    }

    // A new life for a contract another station deleted (the titular's panel), or under a titular it
    // removed from the contract (the dependants' panel), since the window showed it: refused naming what is
    // gone, nothing written, and the window shows what is stored now: both panels browsing, the header and
    // the titulars' list without what is gone. With nothing done on the other station, the life is written.
    void vidaNovaDeRegistroExcluido_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("dependente");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("titular: nada") << "X01" << false << false;
        QTest::newRow("titular: proposta excluída") << "X02" << false << true;
        QTest::newRow("dependente: nada") << "X03" << true << false;
        QTest::newRow("dependente: titular retirado") << "X04" << true << true;
    }
    void vidaNovaDeRegistroExcluido() {
        QFETCH(QString, numero);
        QFETCH(bool, dependente);
        QFETCH(bool, exclui);
        const int contrato = proposta(numero);
        const int titular = titularDe(contrato, numero);
        // The new life: a person registered already, filled as the CPF's lookup fills the panel.
        const int nova =
            pessoa(dependente ? QString()
                              : cpfPme(QStringLiteral("631%1").arg(m_sequencia, 6, 10, QLatin1Char('0'))),
                   QStringLiteral("NOVA VIDA ") + numero);
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, numero);
        f->PageControl1->setCurrentWidget(f->TabSheet1);
        PosicionaLinha(f->DBGrid4, 0);
        f->DBGrid4CellClick();
        const PessoaVida p = *CarregaPessoaVida(nova);
        if (dependente) {
            f->btnovoTClick();
            f->PreencheTerceiro(p);
        } else {
            f->btnovoPClick();
            f->PreencheTitular(p);
        }
        if (exclui)
            QCOMPARE(TestSupport::executaCliente(
                         dependente ? QStringLiteral("DELETE FROM %1.seguros_idclientes WHERE seguro = %2")
                                          .arg(TestSupport::nomeBanco())
                                          .arg(contrato)
                                    : QStringLiteral("DELETE FROM %1.seguros_idclientes WHERE seguro = %2; "
                                                     "DELETE FROM %1.seguros WHERE codigo = %2")
                                          .arg(TestSupport::nomeBanco())
                                          .arg(contrato)),
                     0);
        const auto vidasDaNova = [&] {
            return conta(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM seguros_idclientes WHERE favorecido = ?) + "
                               "(SELECT COUNT(*) FROM seguros_idterceiros WHERE terceiro = ?)"),
                {nova, nova});
        };
        if (dependente)
            f->btgravarTClick();
        else
            f->btgravarPClick();
        if (!exclui) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(vidasDaNova(), 1);
            return;
        }
        QCOMPARE(
            roteiro.textos(),
            QStringList{
                dependente
                    ? QStringLiteral("Titular %1 não cadastrado: foi excluído em outra estação.").arg(titular)
                    : QStringLiteral("Seguro %1 não cadastrado: foi excluído em outra estação.")
                          .arg(contrato)});
        QCOMPARE(vidasDaNova(), 0);
        QVERIFY(!f->modoTitular()->emEdicao());
        QVERIFY(!f->modoTerceiro()->emEdicao());
        QCOMPARE(f->titulares()->rowCount(), 0);
        QCOMPARE(f->lbnomeseguradoT->text().isEmpty(), !dependente);
        QCOMPARE(f->ednome->text(), QString());
    }

    // F12 "Conjugar Terceiro" typing a titular another station (the mariadb client) removed from the
    // contract since the list showed it: refused ("Código não é Titular desta Proposta"), and the list then
    // shows the titulars as stored, still on the row the F12 was given on.
    void conjugaTitularRemovidoEmOutraEstacao() {
        const int contrato = proposta(QStringLiteral("CJR"));
        const int titular = pessoa(QString(), QStringLiteral("A TITULAR CJR"));
        const int selecionado = pessoa(QString(), QStringLiteral("B SELECIONADO CJR"));
        Sql::executa(QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia, "
                                    "convenio) VALUES (?, ?, 'P', 'N', ''), (?, ?, 'P', 'N', '')"),
                     {contrato, titular, contrato, selecionado});
        RoteiroTeste roteiro;
        auto f = tela(m_ctx, QStringLiteral("CJR"));
        f->PageControl1->setCurrentWidget(f->TabSheet1);
        QCOMPARE(f->titulares()->rowCount(), 2);
        PosicionaLinha(f->DBGrid4, 1);
        QCOMPARE(f->titulares()->valor(1, QStringLiteral("favorecido")).toInt(), selecionado);
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("DELETE FROM %1.seguros_idclientes WHERE seguro = %2 AND favorecido = %3")
                         .arg(TestSupport::nomeBanco())
                         .arg(contrato)
                         .arg(titular)),
                 0);
        roteiro.respondeTexto(QString::number(titular));
        f->DBGrid4F12();
        QCOMPARE(roteiro.ultimoTexto(), QStringLiteral("Código não é Titular desta Proposta"));
        QCOMPARE(f->titulares()->rowCount(), 1);
        QCOMPARE(f->titulares()->valor(LinhaAtual(f->DBGrid4), QStringLiteral("favorecido")).toInt(),
                 selecionado);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idterceiros WHERE seguro = ?"), {contrato}),
            0);
    }

    // F12 "Conjugar Terceiro" of the same titular under the same holder on two stations at the same
    // moment: the link is added once, and the second station is told it is there. A connection of the
    // test lets the links be read but not written until both stations are held (at the insert, or waiting
    // for the other's lock on the link), then lets them go together.
    void conjugaNasDuasEstacoes() {
        for (int rodada = 1; rodada <= 3; ++rodada) {
            const QString numero = QStringLiteral("CJ%1").arg(rodada);
            const int contrato = proposta(numero);
            const int titular = pessoa(QString(), QStringLiteral("TITULAR ") + numero);
            const int conjuge = pessoa(QString(), QStringLiteral("CONJUGE ") + numero);
            Sql::executa(QStringLiteral("INSERT INTO seguros_idclientes (seguro, favorecido, tipo, carencia, "
                                        "convenio) VALUES (?, ?, 'P', 'N', ''), (?, ?, 'P', 'S', 'X')"),
                         {contrato, titular, contrato, conjuge});
            OutraEstacao retem;
            retem.executa(QStringLiteral("LOCK TABLES seguros_idterceiros READ"));
            const QStringList op{QStringLiteral("--estacao"), QStringLiteral("conjuga"),
                                 QString::number(contrato), QString::number(titular),
                                 QString::number(conjuge)};
            QProcess estacoes[2];
            for (QProcess& p : estacoes)
                p.start(QCoreApplication::applicationFilePath(), op);
            const bool paradas = esperaParadasPme(2);
            retem.executa(QStringLiteral("UNLOCK TABLES"));
            QVERIFY(paradas);
            QList<int> saidas;
            for (QProcess& p : estacoes) {
                QVERIFY(p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit);
                saidas << p.exitCode();
                if (p.exitCode() != 0 && p.exitCode() != 3)
                    qWarning("estação: %s", p.readAllStandardError().constData());
            }
            std::sort(saidas.begin(), saidas.end());
            QCOMPARE(saidas, (QList<int>{0, 3}));
            QCOMPARE(linhaPme(QStringLiteral("SELECT favorecido, carencia, convenio FROM seguros_idterceiros "
                                             "WHERE seguro = ? AND terceiro = ?"),
                              {contrato, conjuge}),
                     (QStringList{QStringLiteral("favorecido=%1").arg(titular), "carencia=S", "convenio=X"}));
        }
    }

    // A workbook's lives imported into a contract (F11 of the contracts grid) while another station
    // deletes the contract: a row's link is written only while the contract is there. "durante": the import
    // has come to its titular's row and waits (the test holds the lock of the titular's CPF) while the
    // other station deletes the contract; let go, no link is left naming a contract that is gone, and the
    // deletion is done. "antes": the contract deleted first, the import is refused with nothing written.
    // Alone, the titular is linked.
    void vidasDeContratoExcluido_data() {
        QTest::addColumn<QString>("exclusao");
        QTest::newRow("sozinho") << QString();
        QTest::newRow("durante") << "durante";
        QTest::newRow("antes") << "antes";
    }
    void vidasDeContratoExcluido() {
        QFETCH(QString, exclusao);
        static int vez = 0;
        const QString numero = QStringLiteral("V4%1").arg(++vez);
        const int contrato = proposta(numero);
        const QString cpf = cpfPme(QStringLiteral("33366604%1").arg(vez));
        const QString nome = QStringLiteral("TITULAR ") + numero;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("vidas.xlsx"));
        QJsonArray celulas;
        for (const auto& [coluna, valor] :
             {std::pair{1, QStringLiteral("T")}, std::pair{2, nome}, std::pair{3, cpf},
              std::pair{4, QStringLiteral("K")}, std::pair{5, QStringLiteral("03041980")},
              std::pair{8, QStringLiteral("M")}, std::pair{10, QStringLiteral("MAE")}})
            celulas << QJsonArray{2, coluna, valor};
        QString erro;
        QVERIFY2(escreveXlsx(arquivo, celulas, &erro), qPrintable(erro));
        const QString programa = QCoreApplication::applicationFilePath();
        const QStringList importacao = {QStringLiteral("--estacao"), QStringLiteral("vidas"),
                                        QString::number(contrato), arquivo};
        const QStringList exclui = {QStringLiteral("--estacao"), QStringLiteral("exclui"),
                                    QString::number(contrato)};
        const auto terminou = [](QProcess& p) {
            return (p.state() == QProcess::NotRunning || p.waitForFinished(120000)) &&
                   p.exitStatus() == QProcess::NormalExit;
        };
        QProcess importa, outra;
        if (exclusao == QLatin1String("antes")) {
            outra.start(programa, exclui);
            QVERIFY(terminou(outra));
            QCOMPARE(outra.exitCode(), 0);
            importa.start(programa, importacao);
            QVERIFY(terminou(importa));
            QCOMPARE(importa.exitCode(), 1);
            // What the import's screen shows, the last line of the station's error output.
            QVERIFY(QString::fromUtf8(importa.readAllStandardError())
                        .trimmed()
                        .endsWith(QStringLiteral("Proposta %1 não cadastrada: foi excluída em outra estação.")
                                      .arg(contrato)));
        } else {
            {
                Transacao t;
                Sql::travaAteFimDaTransacao(QStringLiteral("pessoa:") + ChaveTrava(cpf));
                importa.start(programa, importacao);
                QVERIFY(esperaParadasPme(1));
                if (!exclusao.isEmpty()) {
                    outra.start(programa, exclui);
                    QVERIFY(terminaOuEsperaLinhaPme(outra));
                }
            } // the CPF's lock let go
            QVERIFY(terminou(importa));
            QCOMPARE(importa.exitCode(), 0);
            if (!exclusao.isEmpty()) {
                QVERIFY(terminou(outra));
                QCOMPARE(outra.exitCode(), 0);
            }
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes I WHERE NOT EXISTS "
                                      "(SELECT 1 FROM seguros S WHERE S.codigo = I.seguro)")),
                 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros WHERE codigo = ?"), {contrato}),
                 exclusao.isEmpty() ? 1 : 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM seguros_idclientes I JOIN seguros_clientes C "
                                      "ON C.codigo = I.favorecido WHERE I.seguro = ? AND C.nome = ?"),
                       {contrato, nome}),
                 exclusao.isEmpty() ? 1 : 0);
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoPme, [](int n, char** a) {
        TstPropostaPmeEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_propostapmeestacoes.moc"

#include "BrechaAposGravacao.h"
#include "EstacaoDeTeste.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Dm.h"
#include "data/RegistroCarregado.h"
#include "data/Sql.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>

// The auto line's clients registry beside another station: a client or a vehicle the screen loaded is
// written back or deleted only while it is still as loaded. The other station is a process of its own
// (this executable started with "--estacao"), with its own connection, working on its own copy of the
// screen.
namespace {

const QString kNomeClienteAuto = QStringLiteral("SEGURADO DAS ESTACOES");

// The client on the screen's panel, as a double click on the clients list brings it.
void mostraClienteAuto(TFrmClientesAuto& f) {
    controle<QRadioButton>(f, "rbnome")->setChecked(true);
    controle<QLineEdit>(f, "edpesquisa")->setText(kNomeClienteAuto);
    f.pesquisa();
    f.duploCliqueClientes();
}

// The change of the screen (the client's district, or the model of the vehicle it loaded), or its delete
// (answered "Sim").
void mudaNaTelaAuto(TFrmClientesAuto& f, const QString& registro, const QString& valor) {
    if (registro == QLatin1String("cliente")) {
        f.alterar();
        controle<QLineEdit>(f, "EdBairro")->setText(valor);
        f.gravar();
    } else {
        f.alterarVeiculo();
        controle<QLineEdit>(f, "edmodelo")->setText(valor);
        f.confirmarVeiculo();
    }
}
void excluiNaTelaAuto(TFrmClientesAuto& f, const QString& registro, RoteiroTeste& roteiro) {
    roteiro.responde(Mensagens::Sim);
    if (registro == QLatin1String("cliente"))
        f.excluir();
    else
        f.excluiVeiculo(0);
}

// The other station: `cliente|veiculo altera|exclui`, through its own screen.
int estacaoClientesAuto(const QStringList& a) {
    if (BrechaAposGravacao::operacao(a))
        return BrechaAposGravacao::estacao(a);
    ContextoSessao ctx;
    ctx.defineUsuario(QStringLiteral("OUTRA"));
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    auto f = abreAtivo<TFrmClientesAuto>(nullptr, ctx);
    mostraClienteAuto(*f);
    if (a.value(0) == QLatin1String("veiculo"))
        f->carregaVeiculo(0);
    if (a.value(1) == QLatin1String("altera"))
        mudaNaTelaAuto(*f, a.value(0), QStringLiteral("DA OUTRA"));
    else
        excluiNaTelaAuto(*f, a.value(0), roteiro);
    QStringList avisos = roteiro.textos();
    avisos.removeAll(QStringLiteral("Deseja excluir o registro?"));
    if (!avisos.isEmpty()) {
        QTextStream(stderr) << avisos.join(QStringLiteral(" | ")) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

class TstClientesAutoEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;
    int m_vendedor = 0, m_seguradora = 0;

    // What is stored of the client (its district) or of its vehicle (the model), "excluído" when gone.
    static QString guardadoAuto(const QString& registro, int cliente) {
        const QVariant v =
            registro == QLatin1String("cliente")
                ? Sql::valor(QStringLiteral("SELECT bairro FROM seguros_clientes WHERE codigo = ?"),
                             {cliente})
                : Sql::valor(
                      QStringLiteral("SELECT modelo FROM segurosauto WHERE cliente = ? AND apolice = 'AP1'"),
                      {cliente});
        return v.isValid() ? v.toString() : QStringLiteral("excluído");
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, auto) VALUES ('ANA', 'x', '5'), "
                                    "('OUTRA', 'x', '5')"));
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                    "VALUES ('F', 'JOAO DA SILVA', 'JOAO', 'VENDEDOR', 'S')"));
        m_vendedor = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('ALFA SA', 'ALFA')"));
        m_seguradora = int(Sql::ultimoId());
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A client (or its vehicle) loaded on the screen, then changed or deleted on the other station, then
    // changed or deleted on the screen: refused with nothing written, the other station's work as it left
    // it. With nothing done on the other station the screen's change is written, and so is its next one.
    // The vehicle's delete reads the vehicle again and shows it before asking: a vehicle changed since is
    // deleted as shown then, one deleted since is refused.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("recusa");
        for (const char* r : {"cliente", "veiculo"}) {
            const QString registro = QLatin1String(r);
            const bool veiculo = registro == QLatin1String("veiculo");
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::addRow("%s: %s", r, caso) << registro;
            };
            linha("nada, muda") << QString() << false << "DA TELA 2" << false;
            linha("nada, exclui") << QString() << true << "excluído" << false;
            linha("mudado, muda") << "altera" << false << "DA OUTRA" << true;
            linha("mudado, exclui") << "altera" << true << (veiculo ? "excluído" : "DA OUTRA") << !veiculo;
            linha("excluído, muda") << "exclui" << false << "excluído" << true;
            linha("excluído, exclui") << "exclui" << true << "excluído" << true;
        }
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, registro);
        QFETCH(QString, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, depois);
        QFETCH(bool, recusa);
        for (const char* t : {"seguros_clientes", "segurosauto", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome, cnpj_cpf, endereco, bairro, cidade, "
                                    "estado, cep, dtnasc, sexo) VALUES (?, '12345678901', 'RUA A', 'CENTRO', "
                                    "'SAO LUIS', 'MA', '65000000', '1980-05-17', 'M')"),
                     {kNomeClienteAuto});
        const int cliente = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO segurosauto (cliente, apolice, placa, chassi, modelo, franquia, "
                           "inicio, termino, vendedor, seguradora) VALUES (?, 'AP1', 'ABC1234', "
                           "'9BWAP1', 'GOL', 1000, '2024-01-01', '2024-12-31', ?, ?)"),
            {cliente, m_vendedor, m_seguradora});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmClientesAuto>(nullptr, m_ctx);
        mostraClienteAuto(*f);
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QString::number(cliente));
        if (registro == QLatin1String("veiculo"))
            f->carregaVeiculo(0);
        if (!outra.isEmpty())
            QCOMPARE(EstacaoDeTeste::executa({registro, outra}), 0);
        if (exclui) {
            excluiNaTelaAuto(*f, registro, roteiro);
        } else {
            mudaNaTelaAuto(*f, registro, QStringLiteral("DA TELA"));
            if (!recusa) {
                QCOMPARE(guardadoAuto(registro, cliente), QStringLiteral("DA TELA"));
                // The screen's own change is no other station's: its next one is written too (a vehicle
                // is clicked again: the saved one left the fields).
                if (registro == QLatin1String("veiculo"))
                    f->carregaVeiculo(0);
                mudaNaTelaAuto(*f, registro, QStringLiteral("DA TELA 2"));
            }
        }
        const int operacoes = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = 'ANA'"));
        if (recusa) {
            const QString alterado =
                registro == QLatin1String("cliente")
                    ? QStringLiteral("O cliente %1 - %2 foi alterado em outra estação: consulte-o de novo.")
                          .arg(cliente)
                          .arg(kNomeClienteAuto)
                    : QStringLiteral("O veículo da apólice AP1 foi alterado em outra estação: consulte-o de "
                                     "novo.");
            QCOMPARE(roteiro.ultimoTexto(),
                     outra == QLatin1String("exclui") ? MensagemDoExcluido(alterado) : alterado);
            QCOMPARE(operacoes, 0);
        } else {
            QCOMPARE(roteiro.textos(), exclui ? QStringList{"Deseja excluir o registro?"} : QStringList());
            QCOMPARE(operacoes, exclui ? 1 : 2);
        }
        QCOMPARE(guardadoAuto(registro, cliente), depois);
    }

    // The vehicles list read when the client was shown, then another station gives the vehicle another
    // seller and plate (mariadb client), then the clerk clicks the vehicle: the panel shows the seller and
    // insurer of the row it compares with, the list's line shows the same (the list read again, the
    // vehicle in its new place), and the change of the model keeps the other station's seller. A panel
    // loaded before the other station's change is refused (above). A delete from a line of a list read
    // before another station's change acts on that line's vehicle, wherever the list read again puts it.
    void vendedorDoVeiculoComoGravado() {
        for (const char* t : {"seguros_clientes", "segurosauto", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome, cnpj_cpf, endereco, bairro, cidade, "
                                    "estado, cep, dtnasc, sexo) VALUES (?, '12345678901', 'RUA A', 'CENTRO', "
                                    "'SAO LUIS', 'MA', '65000000', '1980-05-17', 'M')"),
                     {kNomeClienteAuto});
        const int cliente = int(Sql::ultimoId());
        Sql::executa(
            QStringLiteral("INSERT INTO segurosauto (cliente, apolice, placa, chassi, modelo, franquia, "
                           "inicio, termino, vendedor, seguradora) VALUES (?, 'AP1', 'ABC1234', "
                           "'9BWAP1', 'GOL', 1000, '2024-01-01', '2024-12-31', ?, ?)"),
            {cliente, m_vendedor, m_seguradora});
        Sql::executa(
            QStringLiteral("INSERT INTO segurosauto (cliente, apolice, placa, chassi, modelo, franquia, "
                           "inicio, termino, vendedor, seguradora) VALUES (?, 'AP2', 'BBB1234', "
                           "'9BWAP2', 'UNO', 1000, '2024-01-01', '2024-12-31', ?, ?)"),
            {cliente, m_vendedor, m_seguradora});
        Sql::executa(QStringLiteral("DELETE FROM fornecedores WHERE apelido = 'MARIA'"));
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, apelido, funcao, ativo) "
                                    "VALUES ('F', 'MARIA SOUZA', 'MARIA', 'VENDEDOR', 'S')"));
        const int outroVendedor = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmClientesAuto>(nullptr, m_ctx);
        mostraClienteAuto(*f);
        QCOMPARE(f->modeloVeiculos()->valor(0, QStringLiteral("apelido")).toString(), QStringLiteral("JOAO"));
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("UPDATE %1.segurosauto SET vendedor = %2, placa = 'CCC1234' "
                                    "WHERE apolice = 'AP1'")
                         .arg(TestSupport::nomeBanco())
                         .arg(outroVendedor)),
                 0);
        auto* veiculos = controle<QTableView>(f, "DBGrid2");
        PosicionaLinha(veiculos, 0); // the click on the vehicle's line
        f->carregaVeiculo(0);
        QCOMPARE(controle<QComboBox>(f, "cbvendedor")->currentText(), QStringLiteral("MARIA"));
        QCOMPARE(controle<QComboBox>(f, "cbseguradora")->currentText(), QStringLiteral("ALFA"));
        const int linha = LinhaAtual(veiculos);
        QCOMPARE(f->modeloVeiculos()->valor(linha, QStringLiteral("apolice")).toString(),
                 QStringLiteral("AP1"));
        QCOMPARE(f->modeloVeiculos()->valor(linha, QStringLiteral("apelido")).toString(),
                 QStringLiteral("MARIA"));
        QCOMPARE(f->modeloVeiculos()->valor(linha, QStringLiteral("placa")).toString(),
                 QStringLiteral("CCC1234"));
        mudaNaTelaAuto(*f, QStringLiteral("veiculo"), QStringLiteral("DA TELA"));
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(vendedor, ' ', modelo) FROM segurosauto "
                                           "WHERE cliente = ? AND apolice = 'AP1'"),
                            {cliente})
                     .toString(),
                 QStringLiteral("%1 DA TELA").arg(outroVendedor));

        // The list shows AP2 first; another station moves it after AP1, then the clerk deletes the first
        // line.
        QCOMPARE(f->modeloVeiculos()->valor(0, QStringLiteral("apolice")).toString(), QStringLiteral("AP2"));
        QCOMPARE(TestSupport::executaCliente(
                     QStringLiteral("UPDATE %1.segurosauto SET placa = 'DDD1234' WHERE apolice = 'AP2'")
                         .arg(TestSupport::nomeBanco())),
                 0);
        roteiro.responde(Mensagens::Sim);
        f->excluiVeiculo(0);
        QCOMPARE(roteiro.textos(), QStringList{"Deseja excluir o registro?"});
        QCOMPARE(Sql::valor(QStringLiteral("SELECT GROUP_CONCAT(apolice) FROM segurosauto WHERE cliente = ?"),
                            {cliente})
                     .toString(),
                 QStringLiteral("AP1"));
    }

    // The other station changes the client's e-mail right after the screen's save commits, before the
    // screen reads its list again: what the panel holds as loaded is the client as its own save left it,
    // so its next save (which would write the e-mail it shows) is refused and the other station's stays.
    void mudadoLogoAposAGravacao() {
        for (const char* t : {"seguros_clientes", "segurosauto", "rastro"})
            Sql::executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Sql::executa(QStringLiteral("INSERT INTO seguros_clientes (nome, cnpj_cpf, endereco, bairro, cidade, "
                                    "estado, cep, dtnasc, sexo, email) VALUES (?, '12345678901', 'RUA A', "
                                    "'CENTRO', 'SAO LUIS', 'MA', '65000000', '1980-05-17', 'M', 'um@x.y')"),
                     {kNomeClienteAuto});
        const int cliente = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmClientesAuto>(nullptr, m_ctx);
        mostraClienteAuto(*f);
        {
            BrechaAposGravacao brecha(QStringLiteral("seguros_clientes"), cliente, QStringLiteral("email"),
                                      QStringLiteral("outra@x.y"));
            QVERIFY(brecha.pronta());
            mudaNaTelaAuto(*f, QStringLiteral("cliente"), QStringLiteral("DA TELA"));
            QVERIFY(brecha.termina());
        }
        QCOMPARE(roteiro.quantidade(), 0);
        mudaNaTelaAuto(*f, QStringLiteral("cliente"), QStringLiteral("DA TELA 2"));
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O cliente %1 - %2 foi alterado em outra estação: consulte-o de novo.")
                     .arg(cliente)
                     .arg(kNomeClienteAuto));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(bairro, '|', email) FROM seguros_clientes "
                                           "WHERE codigo = ?"),
                            {cliente})
                     .toString(),
                 QStringLiteral("DA TELA|outra@x.y"));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoClientesAuto, [](int n, char** a) {
        TstClientesAutoEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_clientesautoestacoes.moc"

#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "data/Sql.h"
#include "registries/AbasFuncionario.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmEmpresas.h"
#include "registries/UnitFrmProdutos.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "ui/ConvencoesDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

// The commands a registry screen runs on a row its grid lists (F12's active flag, F11's commission, the
// branch tab's "Atualizar") beside another station: written only while the row is still as the grid showed
// it. The other station is the mariadb client, a process of its own, writing what its screen would. After a
// refusal the grid shows the row as stored now, and the same command on it is written.
namespace {

const QString kTelaComandos = QStringLiteral("ANA");

// The other station's statement, %1 the database and %2 the row's key.
int outraEstacaoComandos(const QString& sql, int chave) {
    return TestSupport::executaCliente(sql.arg(TestSupport::nomeBanco()).arg(chave));
}

// The grid `grade` on the row whose `coluna` holds `valor`, with the focus, as a clerk leaves it.
void gradeNaLinhaComandos(QTableView* grade, const QString& coluna, const QVariant& valor) {
    auto* modelo = static_cast<ModeloRegistro*>(grade->model());
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->valor(i, coluna).toString() == valor.toString()) {
            grade->setFocus();
            PosicionaLinha(grade, i);
            QCoreApplication::processEvents();
            return;
        }
    QFAIL("linha não listada");
}

// A registry searched by code on its search tab, the grid on the row.
void pesquisaCodigoComandos(QDialog& f, int codigo) {
    controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
    controle<QRadioButton>(f, "rbcodigo")->click();
    auto* pesquisa = controle<QLineEdit>(f, "edpesquisa");
    pesquisa->setFocus();
    QCoreApplication::processEvents();
    pesquisa->setText(QString::number(codigo));
    controle<QTableView>(f, "DBGrid1")->setFocus();
    QCoreApplication::processEvents();
    gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
}

// One screen's F12: the row it lists (its key), the screen with the grid on it, the F12 of that grid, the
// flag as stored, and the refusal (%1 the key).
struct TelaF12 {
    const char* nome;
    std::function<int()> insere;
    std::function<std::unique_ptr<QDialog>(ContextoSessao&, int)> abre;
    std::function<QTableView*(QDialog&)> grade;
    const char* outra;  // the other station's F12: the flag from its first value to the other
    const char* estado; // the flag as stored (? the key)
    const char* recusa;
};

const QList<TelaF12>& telasF12() {
    static const QList<TelaF12> t = {
        {"regiao",
         [] {
             Sql::executa(QStringLiteral("INSERT INTO regiao (nome, ativo) VALUES ('REGIAO F12', 'S')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmRegioes>(nullptr, ctx);
             gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid1"); },
         "UPDATE %1.regiao SET ativo = 'N' WHERE codigo = %2", "SELECT ativo FROM regiao WHERE codigo = ?",
         "O registro %1 - REGIAO F12 foi alterado em outra estação: consulte-o de novo."},
        {"canal de vendas",
         [] {
             Sql::executa(
                 QStringLiteral("INSERT INTO canalvendas (descricao, ativo) VALUES ('CANAL F12', 'S')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmCanalVendas>(nullptr, ctx);
             gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid1"); },
         "UPDATE %1.canalvendas SET ativo = 'N' WHERE codigo = %2",
         "SELECT ativo FROM canalvendas WHERE codigo = ?",
         "O registro %1 - CANAL F12 foi alterado em outra estação: consulte-o de novo."},
        {"produto",
         [] {
             Sql::executa(
                 QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEG F12 SA', 'SEGF12')"));
             Sql::executa(QStringLiteral("INSERT INTO produtos (nome, tipo, seguradora, comissao, ativo) "
                                         "VALUES ('PRODUTO F12', '01', ?, 2, 'S')"),
                          {Sql::ultimoId()});
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmProdutos>(nullptr, ctx);
             gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid1"); },
         "UPDATE %1.produtos SET ativo = 'N' WHERE codigo = %2",
         "SELECT ativo FROM produtos WHERE codigo = ?",
         "O produto %1 - PRODUTO F12 foi alterado em outra estação: consulte-o de novo."},
        {"filial",
         [] {
             Sql::executa(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES ('FILIAL F12', "
                                         "'F12', 'S')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmEmpresas>(nullptr, ctx);
             pesquisaCodigoComandos(*f, codigo);
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid1"); },
         "UPDATE %1.empresas SET ativo = 'N' WHERE codigo = %2",
         "SELECT ativo FROM empresas WHERE codigo = ?",
         "A filial %1 - FILIAL F12 foi alterada em outra estação: consulte-a de novo."},
        {"produtor",
         [] {
             Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, apelido, ativo) "
                                         "VALUES ('F', 'PRODUTOR F12', 'VENDEDOR', 'F12', 'S')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = std::make_unique<TFrmCadFornecedores>(nullptr, ctx);
             f->defineModo(ModoCadastro::Produtores);
             mostraAtivo(f.get());
             pesquisaCodigoComandos(*f, codigo);
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid1"); },
         "UPDATE %1.fornecedores SET ativo = 'N' WHERE codigo = %2",
         "SELECT ativo FROM fornecedores WHERE codigo = ?",
         "O produtor %1 - PRODUTOR F12 foi alterado em outra estação: consulte-o de novo."},
        // The users screen's branch links: F12 makes a link the main one or takes it back. The user has
        // another link listed before it, so that the links read again after a refusal must stand on the
        // link the F12 was given on.
        {"filial do usuário",
         [] {
             Sql::executa(QStringLiteral(
                 "INSERT INTO usuarios (nome, senha, cadastro) VALUES ('USUARIO F12', 'x', '1')"));
             const int usuario = int(Sql::ultimoId());
             for (const char* fantasia : {"AAAF12", "LINKF12"}) {
                 Sql::executa(
                     QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL DO LINK', ?)"),
                     {QLatin1String(fantasia)});
                 Sql::executa(QStringLiteral(
                                  "INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, 'S')"),
                              {usuario, Sql::ultimoId()});
             }
             return usuario;
         },
         [](ContextoSessao& ctx, int usuario) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmCadUsuarios>(nullptr, ctx);
             gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), usuario);
             f->PreencheUsuario();
             gradeNaLinhaComandos(controle<QTableView>(f, "DBGrid2"), QStringLiteral("fantasia"),
                                  QStringLiteral("LINKF12"));
             return f;
         },
         [](QDialog& f) { return controle<QTableView>(f, "DBGrid2"); },
         "UPDATE %1.usuarios_empresa L JOIN %1.empresas E ON E.codigo = L.filial SET L.opcao = 'N' "
         "WHERE L.usuario = %2 AND E.fantasia = 'LINKF12'",
         "SELECT L.opcao FROM usuarios_empresa L JOIN empresas E ON E.codigo = L.filial "
         "WHERE L.usuario = ? AND E.fantasia = 'LINKF12'",
         "A filial LINKF12 do usuário USUARIO F12 foi alterada em outra estação: consulte-a de novo."},
    };
    return t;
}

// The scripted answers, with the other station's statement run while the question `pergunta` is on the
// screen (between the list the screen read and the clerk's answer).
class RoteiroComOutraEstacao : public RoteiroTeste {
public:
    RoteiroComOutraEstacao(const QString& pergunta, const QString& sql) : m_pergunta(pergunta), m_sql(sql) {}
    int responde(const Mensagens::Pedido& pedido, QString* texto, int* indice) override {
        if (pedido.texto == m_pergunta && !m_sql.isEmpty())
            m_codigoSaida = TestSupport::executaCliente(m_sql);
        return RoteiroTeste::responde(pedido, texto, indice);
    }
    using RoteiroTeste::responde;
    int codigoSaida() const { return m_codigoSaida; }

private:
    QString m_pergunta, m_sql;
    int m_codigoSaida = 0;
};

} // namespace

class TstComandosEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    static QString guardado(const char* sql, int chave) {
        return Sql::valor(QLatin1String(sql), {chave}).toString();
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, rh, tabelas, usuarios) "
                                    "VALUES (?, 'x', '5', '5', '5', '5')"),
                     {kTelaComandos});
        m_ctx.defineUsuario(kTelaComandos);
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // F12 on a listed row sets the opposite of the flag the grid showed. Switched by another station since,
    // it is refused with nothing written (the other station's value stays), and the grid then shows the row
    // as stored: F12 again switches what it shows now. With nothing done elsewhere it is written.
    void f12DaLinhaListada_data() {
        QTest::addColumn<int>("tela");
        QTest::addColumn<bool>("outra");
        for (int i = 0; i < telasF12().size(); ++i) {
            QTest::addRow("%s: nada", telasF12().at(i).nome) << i << false;
            QTest::addRow("%s: trocada em outra estação", telasF12().at(i).nome) << i << true;
        }
    }
    void f12DaLinhaListada() {
        QFETCH(int, tela);
        QFETCH(bool, outra);
        const TelaF12& t = telasF12().at(tela);
        const int chave = t.insere();
        RoteiroTeste roteiro;
        auto f = t.abre(m_ctx, chave);
        QTableView* grade = t.grade(*f);
        if (outra)
            QCOMPARE(outraEstacaoComandos(QLatin1String(t.outra), chave), 0);
        QTest::keyClick(grade, Qt::Key_F12);
        if (!outra) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(guardado(t.estado, chave), QStringLiteral("N"));
            return;
        }
        QCOMPARE(roteiro.ultimoTexto(), QString::fromUtf8(t.recusa).arg(chave));
        QCOMPARE(guardado(t.estado, chave), QStringLiteral("N"));
        // The grid now shows the other station's value; F12 on it is written.
        roteiro.limpa();
        grade = t.grade(*f);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_F12);
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(guardado(t.estado, chave), QStringLiteral("S"));
    }

    // F11 "Alterar Comissão" on a listed product: a commission another station saved since (9) is not
    // overwritten by the one typed (6); the grid then shows 9 and F11 on it is written.
    void f11DoProdutoListado_data() {
        QTest::addColumn<bool>("outra");
        QTest::newRow("nada") << false;
        QTest::newRow("comissão salva em outra estação") << true;
    }
    void f11DoProdutoListado() {
        QFETCH(bool, outra);
        const TelaF12& produto = telasF12().at(2);
        const int codigo = produto.insere();
        RoteiroTeste roteiro;
        auto f = produto.abre(m_ctx, codigo);
        auto* grade = controle<QTableView>(f, "DBGrid1");
        if (outra)
            QCOMPARE(outraEstacaoComandos(
                         QStringLiteral("UPDATE %1.produtos SET comissao = 9 WHERE codigo = %2"), codigo),
                     0);
        const auto f11 = [&] {
            roteiro.respondeTexto(QStringLiteral("6"));
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_F11);
        };
        const auto comissao = [codigo] {
            return guardado("SELECT comissao FROM produtos WHERE codigo = ?", codigo);
        };
        f11();
        if (!outra) {
            QCOMPARE(roteiro.quantidade(), 1); // the commission asked
            QCOMPARE(comissao(), QStringLiteral("6"));
            return;
        }
        QCOMPARE(
            roteiro.ultimoTexto(),
            QStringLiteral("O produto %1 - PRODUTO F12 foi alterado em outra estação: consulte-o de novo.")
                .arg(codigo));
        QCOMPARE(comissao(), QStringLiteral("9"));
        auto* modelo = static_cast<ModeloProdutos*>(grade->model());
        QCOMPARE(modelo->valor(LinhaAtual(grade), QStringLiteral("comissao")).toString(),
                 QStringLiteral("9"));
        roteiro.limpa();
        f11();
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(comissao(), QStringLiteral("6"));
    }

    // "Atualizar" of the tab "Funcionário/Filial": a producer another station gave a branch since the list
    // showed it keeps that branch; the list then shows it, and "Atualizar" on it is written.
    void filialDoProdutorListado_data() {
        QTest::addColumn<bool>("outra");
        QTest::newRow("nada") << false;
        QTest::newRow("filial dada em outra estação") << true;
    }
    void filialDoProdutorListado() {
        QFETCH(bool, outra);
        Sql::executa(QStringLiteral("DELETE FROM empresas WHERE nome IN ('FILIAL NORTE', 'FILIAL SUL')"));
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL NORTE', 'NORTE'), "
                                    "('FILIAL SUL', 'SUL')"));
        const int sul =
            Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE nome = 'FILIAL SUL'")).toInt();
        const int norte =
            Sql::valor(QStringLiteral("SELECT codigo FROM empresas WHERE nome = 'FILIAL NORTE'")).toInt();
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, apelido, ativo, empresa) "
                                    "VALUES ('F', 'PRODUTOR DA FILIAL', 'VENDEDOR', 'PF', 'S', NULL)"));
        const int produtor = int(Sql::ultimoId());
        RoteiroTeste roteiro;
        auto f = std::make_unique<TFrmCadFornecedores>(nullptr, m_ctx);
        f->defineModo(ModoCadastro::Produtores);
        mostraAtivo(f.get());
        auto* abas = f->findChild<AbasFuncionario*>();
        abas->listaProdutores();
        auto* lista = controle<QTableView>(f, "DBGrid5");
        gradeNaLinhaComandos(lista, QStringLiteral("codigo"), produtor);
        if (outra)
            QCOMPARE(outraEstacaoComandos(
                         QStringLiteral("UPDATE %1.fornecedores SET empresa = %3 WHERE codigo = %2")
                             .replace(QLatin1String("%3"), QString::number(norte)),
                         produtor),
                     0);
        const auto atualiza = [&] {
            controle<QComboBox>(f, "cbfilial2")->setEditText(QStringLiteral("FILIAL SUL"));
            abas->atualizaFilial();
        };
        const auto filial = [produtor] {
            return Sql::valor(QStringLiteral("SELECT empresa FROM fornecedores WHERE codigo = ?"), {produtor})
                .toInt();
        };
        atualiza();
        if (!outra) {
            QCOMPARE(roteiro.quantidade(), 0);
            QCOMPARE(filial(), sul);
            return;
        }
        QCOMPARE(
            roteiro.ultimoTexto(),
            QStringLiteral("O produtor %1 - PRODUTOR DA FILIAL foi alterado em outra estação: consulte-o "
                           "de novo.")
                .arg(produtor));
        QCOMPARE(filial(), norte);
        // The list stands on the producer, with the branch the other station gave it.
        auto* modelo = static_cast<ModeloRegistro*>(lista->model());
        QCOMPARE(modelo->valor(LinhaAtual(lista), QStringLiteral("codigo")).toInt(), produtor);
        QCOMPARE(modelo->valor(LinhaAtual(lista), QStringLiteral("empresa")).toInt(), norte);
        roteiro.limpa();
        atualiza();
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(filial(), sul);
    }

    // F5 "Finalizar Atendimento" lists the inactive producers and, on Sim, removes their commission
    // schedules: one another station made active again while the question was on the screen keeps its
    // schedule; the others' go.
    void finalizaAtendimentoDeOutraEstacao_data() {
        QTest::addColumn<bool>("outra");
        QTest::newRow("nada") << false;
        QTest::newRow("reativado em outra estação") << true;
    }
    void finalizaAtendimentoDeOutraEstacao() {
        QFETCH(bool, outra);
        Sql::executa(QStringLiteral("DELETE FROM com_prod_filial"));
        Sql::executa(QStringLiteral("UPDATE fornecedores SET ativo = 'S'"));
        QList<int> inativos;
        for (const char* nome : {"INATIVO UM", "INATIVO DOIS"}) {
            Sql::executa(QStringLiteral("INSERT INTO fornecedores (tipo, nome, funcao, apelido, ativo) "
                                        "VALUES ('F', ?, 'VENDEDOR', 'IN', 'N')"),
                         {QLatin1String(nome)});
            inativos << int(Sql::ultimoId());
            Sql::executa(
                QStringLiteral("INSERT INTO com_prod_filial (seguradora, vendedor, filial, produto, com1) "
                               "VALUES (1, ?, 1, 1, 10)"),
                {inativos.last()});
        }
        RoteiroComOutraEstacao roteiro(
            QStringLiteral("Finalizar Atendimento ?"),
            outra ? QStringLiteral("UPDATE %1.fornecedores SET ativo = 'S' WHERE codigo = %2")
                        .arg(TestSupport::nomeBanco())
                        .arg(inativos.first())
                  : QString());
        auto f = std::make_unique<TFrmCadFornecedores>(nullptr, m_ctx);
        f->defineModo(ModoCadastro::Produtores);
        mostraAtivo(f.get());
        auto* grade = controle<QTableView>(f, "DBGrid1");
        grade->setFocus();
        roteiro.responde(Mensagens::Sim);
        QTest::keyClick(grade, Qt::Key_F5);
        QCOMPARE(roteiro.codigoSaida(), 0);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Finalizar Atendimento ?")});
        const auto comissoes = [](int v) {
            return conta(QStringLiteral("SELECT COUNT(*) FROM com_prod_filial WHERE vendedor = ?"), {v});
        };
        QCOMPARE(comissoes(inativos.first()), outra ? 1 : 0);
        QCOMPARE(comissoes(inativos.last()), 0);
    }
};

QUORVEL_TEST_MAIN(TstComandosEstacoes)
#include "tst_comandosestacoes.moc"

#include "BrechaAposGravacao.h"
#include "EstacaoDeTeste.h"
#include "Largada.h"
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "commissions/core/RelatoriosProdutores.h"
#include "data/Dm.h"
#include "data/Sql.h"
#include "ledger/UnitFrmPlanoContas.h"
#include "registries/AbasFuncionario.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmEmpresas.h"
#include "registries/UnitFrmMetas.h"
#include "registries/UnitFrmProdutos.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "ui/ConvencoesDados.h"

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

// The registries beside another station: a row a registry screen loaded is written back or deleted only
// while it is still as loaded. The other station is a process of its own (this executable started with
// "--estacao"), with its own connection, working on its own copy of the same screen.
namespace {

const QString kTela = QStringLiteral("ANA");
const QString kOutra = QStringLiteral("OUTRA");

using DefinicaoTabela = const DefinicaoTabelaAuxiliar& (*)();
// The lookup tables whose rows their form deletes.
const DefinicaoTabela kTabelasEstacoes[] = {
    &TabelasAuxiliares::regioes,   &TabelasAuxiliares::origemVendas,    &TabelasAuxiliares::canalVendas,
    &TabelasAuxiliares::entidades, &TabelasAuxiliares::administradoras, &TabelasAuxiliares::statusProp,
};

void focaCadastro(QWidget* w) {
    w->setFocus();
    QCoreApplication::processEvents();
}

// The row of code `codigo` on the data tab, as a clerk brings it: "Código", the code, Enter on the grid.
void mostraCodigoNaTela(QDialog& f, int codigo) {
    controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
    controle<QRadioButton>(f, "rbcodigo")->click();
    auto* pesquisa = controle<QLineEdit>(f, "edpesquisa");
    focaCadastro(pesquisa);
    pesquisa->setText(QString::number(codigo));
    auto* grade = controle<QTableView>(f, "DBGrid1");
    focaCadastro(grade);
    PosicionaLinha(grade, 0);
    QTest::keyClick(grade, Qt::Key_Return);
}

// Alterar, the note, Gravar.
void gravaNota(QDialog& f, const QString& nota) {
    controle<QPushButton>(f, "btalterar")->click();
    controle<QPlainTextEdit>(f, "Memo1")->setPlainText(nota);
    controle<QPushButton>(f, "btgravar")->click();
}

// Excluir, answered "Sim".
void excluiNaTela(QDialog& f, RoteiroTeste& roteiro) {
    roteiro.responde(Mensagens::Sim);
    controle<QPushButton>(f, "btexcluir")->click();
}

std::unique_ptr<QDialog> telaCadastro(const QString& registro, ContextoSessao& ctx) {
    if (registro == QLatin1String("cliente"))
        return abreAtivo<TFrmClientes>(nullptr, ctx);
    auto f = std::make_unique<TFrmCadFornecedores>(nullptr, ctx);
    f->defineModo(ModoCadastro::Produtores);
    mostraAtivo(f.get());
    return f;
}

// A click on the row of `grade` whose `coluna` holds `valor`.
void clicaLinhaDe(QTableView* grade, const QString& coluna, const QVariant& valor) {
    auto* modelo = static_cast<QSqlQueryModel*>(grade->model());
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->record(i).value(coluna).toString() == valor.toString()) {
            PosicionaLinha(grade, i);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grade->visualRect(grade->currentIndex()).center());
            return;
        }
    QFAIL("linha não encontrada");
}

// The other registries, each as its screen loads a row (`abre`), changes it and saves (`grava`: on the
// other station the change it makes; on the screen the one it is refused) or deletes it (`exclui`).
struct CadastroEstacao {
    const char* nome;
    const char* estado;   // the changed column of the row of key "?" ("excluído" when there is none)
    const char* mensagem; // the refusal (%1: the key)
    std::function<int()> insere;
    std::function<std::unique_ptr<QDialog>(ContextoSessao&, int)> abre;
    std::function<void(QDialog&, RoteiroTeste&, const QString&)> grava;
    std::function<void(QDialog&, RoteiroTeste&)> exclui;
};

const QList<CadastroEstacao>& cadastrosEstacoes() {
    static const QList<CadastroEstacao> c = {
        {"filial", "SELECT contato FROM empresas WHERE codigo = ?",
         "A filial %1 - FILIAL DAS ESTACOES foi alterada em outra estação: consulte-a de novo.",
         [] {
             Sql::executa(
                 QStringLiteral("INSERT INTO empresas (nome, cnpj_cpf, endereco, bairro, cidade, contato) "
                                "VALUES ('FILIAL DAS ESTACOES', '11222333000181', 'RUA A', 'CENTRO', "
                                "'CAXIAS', 'NINGUEM')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmEmpresas>(nullptr, ctx);
             mostraCodigoNaTela(*f, codigo);
             return f;
         },
         [](QDialog& f, RoteiroTeste&, const QString& valor) {
             controle<QPushButton>(f, "btalterar")->click();
             controle<QLineEdit>(f, "EdContato")->setText(valor);
             controle<QPushButton>(f, "btgravar")->click();
         },
         [](QDialog& f, RoteiroTeste& roteiro) { excluiNaTela(f, roteiro); }},
        {"produto", "SELECT nome FROM produtos WHERE codigo = ?",
         "O produto %1 - PRODUTO DAS ESTACOES foi alterado em outra estação: consulte-o de novo.",
         [] {
             Sql::executa(
                 QStringLiteral("INSERT INTO clientes (nome, fantasia) VALUES ('SEGURADORA EST', 'SEGEST')"));
             const QVariant seguradora = Sql::ultimoId();
             Sql::executa(QStringLiteral("INSERT INTO produtos (nome, tipo, seguradora, comissao, ativo) "
                                         "VALUES ('PRODUTO DAS ESTACOES', '01', ?, 2, 'S')"),
                          {seguradora});
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmProdutos>(nullptr, ctx);
             clicaLinhaDe(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, RoteiroTeste&, const QString& valor) {
             controle<QPushButton>(f, "btalterar")->click();
             controle<QLineEdit>(f, "ednome")->setText(valor);
             controle<QPushButton>(f, "btgravar")->click();
         },
         [](QDialog& f, RoteiroTeste& roteiro) {
             roteiro.responde(Mensagens::Sim);
             controle<QPushButton>(f, "btexcluir")->click();
         }},
        {"usuário", "SELECT cadastro FROM usuarios WHERE codigo = ?",
         "O usuário %1 - USUARIO EST foi alterado em outra estação: consulte-o de novo.",
         [] {
             Sql::executa(QStringLiteral("DELETE FROM usuarios WHERE nome = 'USUARIO EST'"));
             Sql::executa(QStringLiteral(
                 "INSERT INTO usuarios (nome, senha, cadastro) VALUES ('USUARIO EST', 'x', '1')"));
             return int(Sql::ultimoId());
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmCadUsuarios>(nullptr, ctx);
             clicaLinhaDe(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, RoteiroTeste& roteiro, const QString& valor) {
             controle<QPushButton>(f, "btalterar")->click();
             controle<QLineEdit>(f, "edcadastro")->setText(valor);
             roteiro.responde(Mensagens::Ok);
             controle<QPushButton>(f, "btgravar")->click();
         },
         [](QDialog& f, RoteiroTeste& roteiro) {
             roteiro.responde(Mensagens::Sim);
             controle<QPushButton>(f, "btexcluir")->click();
         }},
        {"conta", "SELECT descricao FROM planocontas WHERE codigo = ?",
         "A conta %1 - CONTA DAS ESTACOES foi alterada em outra estação: consulte-a de novo.",
         [] {
             Sql::executa(QStringLiteral(
                 "INSERT INTO planocontas (codigo, descricao) VALUES ('9', 'CONTA DAS ESTACOES')"));
             return 9;
         },
         [](ContextoSessao& ctx, int codigo) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TFrmPlanoContas>(nullptr, ctx);
             clicaLinhaDe(f->DBGrid1, QStringLiteral("codigo"), codigo);
             return f;
         },
         [](QDialog& f, RoteiroTeste&, const QString& valor) {
             auto& p = static_cast<TFrmPlanoContas&>(f);
             p.btalterar->click();
             p.eddescricao->setText(valor);
             p.btgravar->click();
         },
         [](QDialog& f, RoteiroTeste& roteiro) {
             roteiro.responde(Mensagens::Sim);
             static_cast<TFrmPlanoContas&>(f).btexcluir->click();
         }},
        // A goal is never changed: the other station deletes it and includes the month's line again.
        {"meta", "SELECT qtd FROM metas WHERE referencia = '032025' AND opcao = '01' AND ? > 0",
         "A meta 03/2025 - PME foi alterada em outra estação: consulte-a de novo.",
         [] {
             Sql::executa(
                 QStringLiteral("INSERT INTO metas (referencia, opcao, qtd) VALUES ('032025', '01', 10)"));
             return 1;
         },
         [](ContextoSessao& ctx, int) -> std::unique_ptr<QDialog> {
             auto f = abreAtivo<TfrmMetas>(nullptr, ctx);
             controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
             PosicionaLinha(controle<QTableView>(f, "DBGrid1"), 0);
             return f;
         },
         [](QDialog& f, RoteiroTeste& roteiro, const QString& valor) {
             auto& m = static_cast<TfrmMetas&>(f);
             roteiro.responde(Mensagens::Sim);
             m.excluiMeta();
             controle<QLineEdit>(f, "mereferencia")->setText(QStringLiteral("03/2025"));
             controle<QComboBox>(f, "cbproduto")->setCurrentText(QStringLiteral("01-PME"));
             controle<QLineEdit>(f, "edqtd")->setText(valor);
             m.incluiMeta();
         },
         [](QDialog& f, RoteiroTeste& roteiro) {
             roteiro.responde(Mensagens::Sim);
             static_cast<TfrmMetas&>(f).excluiMeta();
         }},
    };
    return c;
}

int linhaDaTabela(TFrmTabelaAuxiliar& f, int codigo) {
    for (int i = 0; i < f.modelo()->rowCount(); ++i)
        if (f.modelo()->valor(i, QStringLiteral("codigo")).toInt() == codigo)
            return i;
    return -1;
}

// The month of round `rodada` of the goals included at one moment: "01/2031", "02/2031", ...
QString mesDaRodada(int rodada) {
    return QStringLiteral("%1/2031").arg(rodada + 1, 2, 10, QLatin1Char('0'));
}

// The other station, one operation through its own screen:
//   cliente|produtor obs COD TEXTO   the row's note changed and saved
//   cliente|produtor exclui COD      the row deleted
//   debitos                           the producers' debit report run (it rewrites every producer's balance)
//   tabela ativo|exclui I COD         F12 or the delete of row COD of the I-th lookup table
//   outro I COD VALOR                 the change of the I-th of cadastrosEstacoes()
//   metas ESTACAO N                   N rounds of the goal of a month included with the other station
int estacaoCadastros(const QStringList& a) {
    if (BrechaAposGravacao::operacao(a))
        return BrechaAposGravacao::estacao(a);
    ContextoSessao ctx;
    ctx.defineUsuario(kOutra);
    ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
    const QString registro = a.value(0), op = a.value(1);
    if (registro == QLatin1String("debitos")) {
        DebitosProdutores(std::nullopt);
    } else if (registro == QLatin1String("metas")) {
        auto f = abreAtivo<TfrmMetas>(nullptr, ctx);
        controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
        for (int i = 0; i < a.value(2).toInt(); ++i) {
            controle<QLineEdit>(f, "mereferencia")->setText(mesDaRodada(i));
            controle<QComboBox>(f, "cbproduto")->setCurrentText(QStringLiteral("01-PME"));
            controle<QLineEdit>(f, "edqtd")->setText(QStringLiteral("5"));
            Largada::chega(op, i);
            f->incluiMeta();
        }
    } else if (registro == QLatin1String("outro")) {
        const CadastroEstacao& c = cadastrosEstacoes().at(op.toInt());
        auto f = c.abre(ctx, a.value(2).toInt());
        c.grava(*f, roteiro, a.value(3));
    } else if (registro == QLatin1String("tabela")) {
        auto f = abreAtivo<TFrmTabelaAuxiliar>(nullptr, ctx, kTabelasEstacoes[a.value(2).toInt()]());
        auto* grade = controle<QTableView>(f, "DBGrid1");
        focaCadastro(grade);
        PosicionaLinha(grade, linhaDaTabela(*f, a.value(3).toInt()));
        if (op == QLatin1String("ativo")) {
            QTest::keyClick(grade, Qt::Key_F12);
        } else {
            roteiro.responde(Mensagens::Sim);
            f->excluiDuploClique();
        }
    } else {
        auto f = telaCadastro(registro, ctx);
        mostraCodigoNaTela(*f, a.value(2).toInt());
        if (op == QLatin1String("obs"))
            gravaNota(*f, a.value(3));
        else
            excluiNaTela(*f, roteiro);
    }
    // Only the delete's question is asked.
    QStringList avisos = roteiro.textos();
    avisos.removeAll(QStringLiteral("Deseja excluir o registro?"));
    avisos.removeAll(TabelasAuxiliares::regioes().textoConfirma);
    avisos.removeAll(TabelasAuxiliares::entidades().textoConfirma);
    avisos.removeAll(QStringLiteral("Gravação efetuada"));
    avisos.removeAll(QStringLiteral("Meta já cadastrada"));
    if (!avisos.isEmpty()) {
        QTextStream(stderr) << avisos.join(QStringLiteral(" | ")) << "\n";
        return 1;
    }
    return 0;
}

// The note of the row, or "excluído" when it is gone.
QString notaGuardada(const QString& tabela, int codigo) {
    const QVariant obs =
        Sql::valor(QStringLiteral("SELECT obs FROM %1 WHERE codigo = ?").arg(tabela), {codigo});
    return obs.isValid() ? obs.toString() : QStringLiteral("excluído");
}

// The audit rows the screen's user wrote of the row.
int rastrosDaTela(const QString& rotina, int codigo) {
    return conta(
        QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ? AND rotina = ? AND favorecido = ?"),
        {kTela, rotina, codigo});
}

} // namespace

class TstCadastrosEstacoes : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    static int cliente(const QString& nome) {
        Sql::executa(
            QStringLiteral("INSERT INTO clientes (nome, cnpj_cpf, fantasia, endereco, bairro, cidade, obs) "
                           "VALUES (?, '11222333000181', 'ALFA', 'RUA A', 'CENTRO', 'CAXIAS', 'NOTA')"),
            {nome});
        return int(Sql::ultimoId());
    }
    static int produtor(const QString& nome) {
        Sql::executa(
            QStringLiteral("INSERT INTO fornecedores (tipo, nome, cpf, funcao, apelido, empresa, ativo, obs) "
                           "VALUES ('F', ?, '52998224725', 'VENDEDOR', 'VEND', 1, 'S', 'NOTA')"),
            {nome});
        return int(Sql::ultimoId());
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro, financeiro, rh, tabelas) VALUES "
                           "(?, 'x', '5', '5', '5', '5'), (?, 'x', '5', '5', '5', '5')"),
            {kTela, kOutra});
        m_ctx.defineUsuario(kTela);
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    // A client or a producer loaded on the screen, then changed or deleted on the other station, then
    // saved (a note) or deleted on the screen: refused with nothing written, the other station's work as
    // it left it. With nothing done on the other station the screen's save is written, and so is its next
    // one; the producers' debit report rewriting every producer's balance is nobody's change of the row.
    void telaCarregadaAntesDaOutraEstacao_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QStringList>("outra");
        QTest::addColumn<bool>("exclui");
        QTest::addColumn<QString>("depois");
        for (const char* r : {"cliente", "produtor"}) {
            const QString registro = QLatin1String(r);
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::addRow("%s: %s", r, caso) << registro;
            };
            linha("nada, grava") << QStringList() << false << "NOTA DA TELA 2";
            linha("nada, exclui") << QStringList() << true << "excluído";
            linha("nota mudada, grava") << QStringList{"obs", "DA OUTRA"} << false << "DA OUTRA";
            linha("nota mudada, exclui") << QStringList{"obs", "DA OUTRA"} << true << "DA OUTRA";
            linha("excluído, grava") << QStringList{"exclui"} << false << "excluído";
            linha("excluído, exclui") << QStringList{"exclui"} << true << "excluído";
        }
        QTest::newRow("produtor: débitos dos produtores, grava")
            << "produtor" << QStringList{"debitos"} << false << "NOTA DA TELA 2";
    }
    void telaCarregadaAntesDaOutraEstacao() {
        QFETCH(QString, registro);
        QFETCH(QStringList, outra);
        QFETCH(bool, exclui);
        QFETCH(QString, depois);
        const bool ehCliente = registro == QLatin1String("cliente");
        const QString tabela = ehCliente ? QStringLiteral("clientes") : QStringLiteral("fornecedores");
        const QString rotina = ehCliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
        static int caso = 0;
        const QString nome = QStringLiteral("%1 DAS ESTACOES %2").arg(registro.toUpper()).arg(++caso);
        const int codigo = ehCliente ? cliente(nome) : produtor(nome);
        RoteiroTeste roteiro;
        auto f = telaCadastro(registro, m_ctx);
        mostraCodigoNaTela(*f, codigo);
        QCOMPARE(controle<QLineEdit>(f, "EdCodigo")->text(), QString::number(codigo));
        if (!outra.isEmpty()) {
            QStringList op{outra.first() == QLatin1String("debitos") ? QStringLiteral("debitos") : registro};
            if (outra.first() != QLatin1String("debitos"))
                op << outra.first() << QString::number(codigo) << outra.mid(1);
            QCOMPARE(EstacaoDeTeste::executa(op), 0);
        }
        if (exclui)
            excluiNaTela(*f, roteiro);
        else
            gravaNota(*f, QStringLiteral("NOTA DA TELA"));
        if (outra.isEmpty() || outra.first() == QLatin1String("debitos")) {
            QCOMPARE(roteiro.textos(), exclui ? QStringList{"Deseja excluir o registro?"} : QStringList());
            if (!exclui) {
                QCOMPARE(notaGuardada(tabela, codigo), QStringLiteral("NOTA DA TELA"));
                // The screen's own save is no other station's: its next one is written too.
                gravaNota(*f, QStringLiteral("NOTA DA TELA 2"));
                QCOMPARE(roteiro.quantidade(), 0);
            }
            QCOMPARE(rastrosDaTela(rotina, codigo), exclui ? 1 : 2);
        } else {
            QCOMPARE(roteiro.ultimoTexto(),
                     QStringLiteral("%1 %2 - %3 foi %4 em outra estação%5.")
                         .arg(ehCliente ? QStringLiteral("O cliente") : QStringLiteral("O produtor"))
                         .arg(codigo)
                         .arg(nome)
                         .arg(outra.first() == QLatin1String("exclui") ? QStringLiteral("excluído")
                                                                       : QStringLiteral("alterado"))
                         .arg(outra.first() == QLatin1String("exclui")
                                  ? QString()
                                  : QStringLiteral(": consulte-o de novo")));
            QCOMPARE(rastrosDaTela(rotina, codigo), 0);
        }
        QCOMPARE(notaGuardada(tabela, codigo), depois);
    }

    // Every lookup table's form has the check of its delete with no code of its own: a row switched
    // inactive or deleted on the other station since the grid showed it is not deleted (nor its audit row
    // written); with nothing done there, it is.
    void tabelaAuxiliarSemCodigoProprio_data() {
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("outra");
        for (int i = 0; i < int(std::size(kTabelasEstacoes)); ++i)
            QTest::addRow("%s: F12", qPrintable(kTabelasEstacoes[i]().tabela)) << i << "ativo";
        QTest::newRow("regiao: nada") << 0 << QString();
        QTest::newRow("regiao: excluída") << 0 << "exclui";
    }
    void tabelaAuxiliarSemCodigoProprio() {
        QFETCH(int, tabela);
        QFETCH(QString, outra);
        const DefinicaoTabelaAuxiliar& d = kTabelasEstacoes[tabela]();
        Sql::executa(QStringLiteral("INSERT INTO `%1` (`%2`, ativo) VALUES ('ITEM DAS ESTACOES', 'S')")
                         .arg(d.tabela, d.colunaNome));
        const int codigo = int(Sql::ultimoId());
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ?"), {kTela});
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmTabelaAuxiliar>(nullptr, m_ctx, d);
        PosicionaLinha(controle<QTableView>(f, "DBGrid1"), linhaDaTabela(*f, codigo));
        if (!outra.isEmpty())
            QCOMPARE(EstacaoDeTeste::executa(
                         {QStringLiteral("tabela"), outra, QString::number(tabela), QString::number(codigo)}),
                     0);
        roteiro.responde(Mensagens::Sim);
        f->excluiDuploClique();
        const QString guardado =
            Sql::valor(QStringLiteral("SELECT ativo FROM `%1` WHERE codigo = ?").arg(d.tabela), {codigo})
                .toString();
        if (outra.isEmpty()) {
            QCOMPARE(roteiro.quantidade(), 1);
            QCOMPARE(guardado, QString());
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ?"), {kTela}),
                     rastros + 1);
            return;
        }
        QCOMPARE(roteiro.ultimoTexto(),
                 (outra == QLatin1String("exclui")
                      ? QStringLiteral("O registro %1 - ITEM DAS ESTACOES foi excluído em outra estação.")
                      : QStringLiteral("O registro %1 - ITEM DAS ESTACOES foi alterado em outra estação: "
                                       "consulte-o de novo."))
                     .arg(codigo));
        QCOMPARE(guardado, outra == QLatin1String("ativo") ? QStringLiteral("N") : QString());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ?"), {kTela}), rastros);
    }

    // The other registries: a branch, a product, a user, an account of the chart and a goal loaded on
    // their screens, then changed on the other station (a goal: deleted and included again), then saved
    // or deleted on the screen: refused with nothing written, the other station's change as it left it.
    void outrosCadastrosRecusados_data() {
        QTest::addColumn<int>("cadastro");
        QTest::addColumn<bool>("exclui");
        for (int i = 0; i < cadastrosEstacoes().size(); ++i) {
            const char* nome = cadastrosEstacoes().at(i).nome;
            if (qstrcmp(nome, "meta") != 0)
                QTest::addRow("%s: grava", nome) << i << false;
            QTest::addRow("%s: exclui", nome) << i << true;
        }
    }
    void outrosCadastrosRecusados() {
        QFETCH(int, cadastro);
        QFETCH(bool, exclui);
        const CadastroEstacao& c = cadastrosEstacoes().at(cadastro);
        Sql::executa(QStringLiteral("DELETE FROM metas"));
        Sql::executa(QStringLiteral("DELETE FROM planocontas WHERE codigo = '9'"));
        const int chave = c.insere();
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ?"), {kTela});
        RoteiroTeste roteiro;
        auto f = c.abre(m_ctx, chave);
        QCOMPARE(EstacaoDeTeste::executa({QStringLiteral("outro"), QString::number(cadastro),
                                          QString::number(chave), QStringLiteral("3")}),
                 0);
        if (exclui)
            c.exclui(*f, roteiro);
        else
            c.grava(*f, roteiro, QStringLiteral("4"));
        QString mensagem = QString::fromUtf8(c.mensagem);
        if (mensagem.contains(QLatin1String("%1")))
            mensagem = mensagem.arg(chave);
        QCOMPARE(roteiro.ultimoTexto(), mensagem);
        QCOMPARE(Sql::valor(QString::fromLatin1(c.estado), {chave}).toString(), QStringLiteral("3"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE operador = ?"), {kTela}), rastros);
    }

    // Two stations including the same month's goal of a line at one moment, round after round: one goal
    // is written and the other station is told "Meta já cadastrada" (never the server's duplicate key).
    void metaIncluidaAoMesmoTempo() {
        Sql::executa(QStringLiteral("DELETE FROM metas"));
        const int rastros = conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'METAS'"));
        constexpr int rodadas = 8;
        const QStringList papeis = {QStringLiteral("A"), QStringLiteral("B")};
        Largada::Portao portao;
        QList<QStringList> argumentos;
        for (const QString& papel : papeis)
            argumentos << QStringList{QStringLiteral("--estacao"), QStringLiteral("metas"), papel,
                                      QString::number(rodadas)};
        Largada::Estacoes estacoes(argumentos);
        const QString largada = estacoes.corre(portao, rodadas, papeis);
        QVERIFY2(largada.isEmpty(), qPrintable(largada));
        const QString fim = estacoes.terminam();
        QVERIFY2(fim.isEmpty(), qPrintable(fim));
        for (int i = 0; i < rodadas; ++i)
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM metas WHERE referencia = ? AND opcao = '01'"),
                           {Metas::referenciaDoTexto(mesDaRodada(i))}),
                     1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'METAS'")),
                 rastros + rodadas);
    }

    // The screens' own writes of a row besides Gravar (F12's active flag, F11's commission, the branch
    // tab's "Atualizar") are no other station's: the save of the row shown after them is written.
    void escritasDaPropriaTelaNaoRecusam_data() {
        QTest::addColumn<QString>("tela");
        QTest::newRow("produtor: F12 e Atualizar da filial") << "produtor";
        QTest::newRow("filial: F12") << "filial";
        QTest::newRow("produto: F11 e F12") << "produto";
    }
    void escritasDaPropriaTelaNaoRecusam() {
        QFETCH(QString, tela);
        RoteiroTeste roteiro;
        if (tela == QLatin1String("produtor")) {
            const int codigo = produtor(QStringLiteral("PRODUTOR DA PROPRIA TELA"));
            Sql::executa(
                QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL PROPRIA', 'PROPRIA')"));
            const int filial = int(Sql::ultimoId());
            auto p = telaCadastro(tela, m_ctx);
            mostraCodigoNaTela(*p, codigo);
            auto* grade = controle<QTableView>(p, "DBGrid1");
            focaCadastro(grade);
            QTest::keyClick(grade, Qt::Key_F12);
            auto* abas = p->findChild<AbasFuncionario*>();
            abas->listaProdutores();
            controle<QComboBox>(p, "cbfilial2")->setEditText(QStringLiteral("FILIAL PROPRIA"));
            clicaLinhaDe(controle<QTableView>(p, "DBGrid5"), QStringLiteral("codigo"), codigo);
            abas->atualizaFilial();
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT CONCAT(ativo, empresa) FROM fornecedores WHERE codigo = ?"),
                           {codigo})
                    .toString(),
                QStringLiteral("N%1").arg(filial));
            controle<QTabWidget>(p, "PageControl1")->setCurrentIndex(1);
            gravaNota(*p, QStringLiteral("NOTA DA TELA"));
            QCOMPARE(roteiro.textos(), QStringList());
            QCOMPARE(notaGuardada(QStringLiteral("fornecedores"), codigo), QStringLiteral("NOTA DA TELA"));
        } else if (tela == QLatin1String("filial")) {
            const CadastroEstacao& e = cadastrosEstacoes().at(0);
            const int empresa = e.insere();
            auto f = e.abre(m_ctx, empresa);
            auto* grade = controle<QTableView>(f, "DBGrid1");
            focaCadastro(grade);
            QTest::keyClick(grade, Qt::Key_F12);
            controle<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
            e.grava(*f, roteiro, QStringLiteral("DA TELA"));
            QCOMPARE(roteiro.textos(), QStringList());
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT CONCAT(ativo, contato) FROM empresas WHERE codigo = ?"),
                           {empresa})
                    .toString(),
                QStringLiteral("NDA TELA"));
        } else {
            const CadastroEstacao& pr = cadastrosEstacoes().at(1);
            const int produto = pr.insere();
            auto f = pr.abre(m_ctx, produto);
            auto* grade = controle<QTableView>(f, "DBGrid1");
            focaCadastro(grade);
            roteiro.respondeTexto(QStringLiteral("7,5"));
            QTest::keyClick(grade, Qt::Key_F11);
            QTest::keyClick(grade, Qt::Key_F12);
            QCOMPARE(roteiro.quantidade(), 1); // the commission asked
            roteiro.limpa();
            pr.grava(*f, roteiro, QStringLiteral("PRODUTO RENOMEADO"));
            QCOMPARE(roteiro.textos(), QStringList());
            QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(nome, ' ', ativo, ' ', comissao) FROM produtos "
                                               "WHERE codigo = ?"),
                                {produto})
                         .toString(),
                     QStringLiteral("PRODUTO RENOMEADO N 7.5"));
        }
    }

    // A branch link of the users screen (its lower grid), switched or removed by another station (the
    // mariadb client, a process of its own) after the screen listed it: its removal on the screen is
    // refused, the other's link intact, and the links then show what is stored; the removal from there is
    // written. With nothing done elsewhere the link is removed.
    void filialDoUsuarioDeOutraEstacao_data() {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("mostrada"); // the link's opcao the grid shows after the refusal
        QTest::newRow("nada") << QString() << QString() << QString();
        QTest::newRow("principal trocada")
            << "UPDATE %1.usuarios_empresa SET opcao = 'S' WHERE usuario = %2"
            << "A filial LINK do usuário USUARIO LINK foi alterada em outra estação: consulte-a de novo."
            << "S";
        QTest::newRow("removida") << "DELETE FROM %1.usuarios_empresa WHERE usuario = %2"
                                  << "A filial LINK do usuário USUARIO LINK foi excluída em outra estação."
                                  << QString();
    }
    void filialDoUsuarioDeOutraEstacao() {
        QFETCH(QString, outra);
        QFETCH(QString, recusa);
        QFETCH(QString, mostrada);
        Sql::executa(QStringLiteral("DELETE FROM usuarios WHERE nome = 'USUARIO LINK'"));
        Sql::executa(QStringLiteral("DELETE FROM empresas WHERE nome = 'FILIAL LINK'"));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios (nome, senha, cadastro) VALUES ('USUARIO LINK', 'x', '1')"));
        const int usuario = int(Sql::ultimoId());
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome, fantasia) VALUES ('FILIAL LINK', 'LINK')"));
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (?, ?, 'N')"),
            {usuario, Sql::ultimoId()});
        const auto rastros = [] {
            return conta(QStringLiteral("SELECT COUNT(*) FROM rastro WHERE rotina = 'USUARIO/EMP.'"));
        };
        const int antes = rastros();
        RoteiroTeste roteiro;
        auto f = abreAtivo<TFrmCadUsuarios>(nullptr, m_ctx);
        clicaLinhaDe(controle<QTableView>(f, "DBGrid1"), QStringLiteral("codigo"), usuario);
        QCOMPARE(controle<QTableView>(f, "DBGrid2")->model()->rowCount(), 1);
        if (!outra.isEmpty())
            QCOMPARE(TestSupport::executaCliente(outra.arg(TestSupport::nomeBanco()).arg(usuario)), 0);
        roteiro.responde(Mensagens::Sim);
        f->ExcluiFilialSelecionada();
        auto* links = static_cast<ModeloRegistro*>(controle<QTableView>(f, "DBGrid2")->model());
        if (!outra.isEmpty()) {
            QCOMPARE(roteiro.ultimoTexto(), recusa);
            QCOMPARE(rastros(), antes);
            QCOMPARE(
                Sql::valor(QStringLiteral("SELECT opcao FROM usuarios_empresa WHERE usuario = ?"), {usuario})
                    .toString(),
                mostrada);
            QCOMPARE(links->rowCount(), mostrada.isEmpty() ? 0 : 1);
            if (mostrada.isEmpty())
                return;
            QCOMPARE(links->valor(0, QStringLiteral("opcao")).toString(), mostrada);
            roteiro.limpa();
            roteiro.responde(Mensagens::Sim);
            f->ExcluiFilialSelecionada();
        }
        QCOMPARE(roteiro.quantidade(), 1);
        QCOMPARE(rastros(), antes + 1);
        QCOMPARE(links->rowCount(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM usuarios_empresa WHERE usuario = ?"), {usuario}),
                 0);
    }

    // The other station renames the client right after the screen's save commits, before the screen reads
    // its list again (which then no longer lists it, and the fields keep what was typed): what the screen
    // holds as loaded is the client as its own save left it, so its next save is refused and the other
    // station's name stays.
    void renomeadoLogoAposAGravacao() {
        const int codigo = cliente(QStringLiteral("CLIENTE DA BRECHA"));
        RoteiroTeste roteiro;
        auto f = telaCadastro(QStringLiteral("cliente"), m_ctx);
        mostraCodigoNaTela(*f, codigo);
        {
            BrechaAposGravacao brecha(QStringLiteral("clientes"), codigo, QStringLiteral("nome"),
                                      QStringLiteral("NOME DA OUTRA"));
            QVERIFY(brecha.pronta());
            gravaNota(*f, QStringLiteral("NOTA DA TELA"));
            QVERIFY(brecha.termina());
        }
        QCOMPARE(roteiro.quantidade(), 0);
        QCOMPARE(controle<QLineEdit>(f, "ednome")->text(), QStringLiteral("CLIENTE DA BRECHA"));
        gravaNota(*f, QStringLiteral("NOTA DA TELA 2"));
        QCOMPARE(roteiro.ultimoTexto(),
                 QStringLiteral("O cliente %1 - CLIENTE DA BRECHA foi alterado em outra estação: consulte-o "
                                "de novo.")
                     .arg(codigo));
        QCOMPARE(Sql::valor(QStringLiteral("SELECT CONCAT(nome, '|', obs) FROM clientes WHERE codigo = ?"),
                            {codigo})
                     .toString(),
                 QStringLiteral("NOME DA OUTRA|NOTA DA TELA"));
    }
};

int main(int argc, char* argv[]) {
    return EstacaoDeTeste::principal(argc, argv, estacaoCadastros, [](int n, char** a) {
        TstCadastrosEstacoes tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, n, a);
    });
}

#include "tst_cadastrosestacoes.moc"
